// Macro expansion of figure texts: card fields, sample values, program and page macros.
#include "Macros.h"

#include "utils/CodePage.h"
#include "utils/Version.h"

namespace vq {
namespace {

// Appends as much of `piece` as fits below `limit`; false when the result is full.
bool appendUpTo(QByteArray& out, QByteArrayView piece, qsizetype limit)
{
    out.append(piece.first(qMin(piece.size(), limit - out.size())));
    return out.size() < limit;
}

// Replaces every `macro` in `text` by `value`. Values may hold macros of later steps, so chained
// values could multiply the text step by step: the result ends where it reaches the expansion
// limit (or the text's own size, when that is larger), and the work stays linear in it.
void replaceAll(QByteArray& text, QByteArrayView macro, QByteArrayView value)
{
    qsizetype at = text.indexOf(macro);
    if (at < 0)
        return;
    const qsizetype limit = qMax(kMaxExpandedText, text.size());
    QByteArray out;
    out.reserve(qMin(limit, text.size() + value.size()));
    qsizetype from = 0;
    bool room = true;
    for (; at >= 0 && room; at = text.indexOf(macro, from)) {
        room = appendUpTo(out, QByteArrayView(text).sliced(from, at - from), limit) &&
               appendUpTo(out, value, limit);
        from = at + macro.size();
    }
    if (room)
        appendUpTo(out, QByteArrayView(text).sliced(from), limit);
    text = std::move(out);
}

// Line `row` (from 0) of a text whose lines are separated by LF; empty when it has fewer lines.
QByteArrayView lineOf(QByteArrayView text, int row)
{
    qsizetype start = 0;
    for (int line = 0; line < row; ++line) {
        const qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            return {};
        start = end + 1;
    }
    const qsizetype end = text.indexOf('\n', start);
    return text.sliced(start, (end < 0 ? text.size() : end) - start);
}

QByteArray qslWord(QByteArrayView received)
{
    return received == "Y" ? QByteArrayLiteral("TNX") : QByteArrayLiteral("PSE");
}

// The smallest field number above `after` and not above `last` whose bracketed name occurs in
// `text`; -1 when there is none. Finding the fields this way gives what replacing every field's
// macro in field order gives, without a search per field. One pass, linear in the text however
// its brackets stand: a text longer than any field name between a "[" and its "]" is no name,
// so no "[" costs more than the longest name.
int nextFieldMacro(const QByteArray& text, const CardFields& fields, int after, int last)
{
    int found = -1;
    qsizetype close = -1;
    for (qsizetype open = text.indexOf('['); open >= 0; open = text.indexOf('[', open + 1)) {
        // Every "[" before the same "]" shares it: one search for "]" however many "[".
        if (close < open)
            close = text.indexOf(']', open + 1);
        if (close < 0)
            break;
        const qsizetype length = close - open - 1;
        if (length > fields.longestName)
            continue;
        // The name is looked up where it stands, without a copy.
        const QByteArray name = QByteArray::fromRawData(text.constData() + open + 1, length);
        const int number = fields.numbers.value(name, -1);
        if (number > after && number <= last && (found < 0 || number < found))
            found = number;
    }
    return found;
}

void expandFieldMacros(QByteArray& text, const CardRecord& card, const CardFields& fields, int row)
{
    const int last = int(fields.names.size()) - 2;
    if (fields.names.size() < 4)
        return;
    for (int field = nextFieldMacro(text, fields, 1, last); field >= 0;
         field = nextFieldMacro(text, fields, field, last)) {
        const QByteArray value = card.text(field);
        const QByteArrayView shown =
            card.qsoCount == 1 ? QByteArrayView(value) : lineOf(value, row);
        replaceAll(text, '[' + fields.names[field] + ']', shown);
    }
}

void expandQslMacro(QByteArray& text, const CardRecord& card, const CardFields& fields, int row)
{
    if (!text.contains("[QSL]"))
        return;
    const QByteArray received = card.text(fields.qslRcvd);
    // A missing line maps to "PSE" like any line that is not "Y".
    replaceAll(text, "[QSL]",
               qslWord(card.qsoCount == 1 ? QByteArrayView(received) : lineOf(received, row)));
}

void expandSampleMacros(QByteArray& text, const SampleQso& sample)
{
    replaceAll(text, "[CALL]", sample.call);
    replaceAll(text, "[QSL_VIA]", sample.via);
    replaceAll(text, "[QSL_VIA:]", "Via: " + sample.via);
    replaceAll(text, "[QSO_DATE]", sample.date);
    replaceAll(text, "[TIME_ON]", sample.time);
    replaceAll(text, "[TIME_OFF]", sample.time);
    replaceAll(text, "[BAND]", sample.band);
    replaceAll(text, "[FREQ]", sample.frequency);
    replaceAll(text, "[MODE]", sample.mode);
    replaceAll(text, "[RST_RCVD]", sample.report);
    replaceAll(text, "[RST_SENT]", sample.report);
    replaceAll(text, "[OPERATOR]", sample.operatorCall);
    replaceAll(text, "[QSL]", sample.qslWord);
}

} // namespace

void SetSampleQso(SampleQso& sample, const SampleQsoSettings& settings, int dateFormat,
                  int freqFormat)
{
    static const char* const kDates[] = {"09 Nov 2011", "09-11-2011", "09-11-11"};
    static const char* const kFrequencies[] = {"14.125", "14.1", "14"};
    sample.call = toCodePage(settings.Call);
    if (dateFormat >= 0 && dateFormat <= 2)
        sample.date = kDates[dateFormat];
    sample.time = "10:15";
    if (freqFormat >= 0 && freqFormat <= 2)
        sample.frequency = kFrequencies[freqFormat];
    sample.band = "20M";
    sample.mode = toCodePage(settings.Mode);
    sample.via = toCodePage(settings.Via);
    sample.operatorCall = toCodePage(settings.Operator);
    sample.report = "599";
    sample.qslWord = "TNX";
    sample.note = toCodePage(settings.Note);
}

MacroContext MacroContextFromSettings(const Settings& settings)
{
    MacroContext macros;
    macros.UseQsoTemplate = settings.UseQsoTemplate;
    SetSampleQso(macros.sample, settings.SampleQso, settings.DateFormat, settings.FreqFormat);
    macros.programVersionText = toCodePage(ProgramVersionText());
    return macros;
}

QByteArray ExpandQsoMacros(const QByteArray& text, const CardRecord* card, const CardFields& fields,
                           int row)
{
    if (text.isEmpty() || !text.contains('[') || !card)
        return text;
    QByteArray result = text;
    replaceAll(result, "[CALL]", card->text(fields.call));
    replaceAll(result, "[COUNTRY]", card->text(fields.country));
    const QByteArray via = card->text(fields.qslVia);
    replaceAll(result, "[QSL_VIA]", via);
    replaceAll(result, "[QSL_VIA:]", via.isEmpty() ? QByteArray() : "via: " + via);
    expandFieldMacros(result, *card, fields, row);
    expandQslMacro(result, *card, fields, row);
    return result;
}

QByteArray ExpandMacros(const QByteArray& text, int row, int qsoIndex, int pageIndex,
                        int lastPageIndex, const MacroContext& context, const CardRecord* card)
{
    if (!text.contains('['))
        return text;
    const bool sample = qsoIndex == -1 && context.UseQsoTemplate;
    QByteArray result = text;
    replaceAll(result, "[PROGRAMID]",
               sample ? QByteArrayLiteral("Velloquart") : context.AdifProgramId);
    replaceAll(result, "[PROGRAMVERSION]",
               sample ? context.programVersionText : context.AdifProgramVersion);

    CardRecord fetched;
    if (!card && qsoIndex >= 0 && context.cards && qsoIndex < context.cards->recordCount()) {
        fetched = context.cards->record(qsoIndex);
        card = &fetched;
    }
    if (qsoIndex >= 0 && card && context.cards)
        result = ExpandQsoMacros(result, card, context.cards->fields(), row);

    if (context.replacePageMacros) {
        replaceAll(result, "[PAGENUM]", QByteArray::number(pageIndex + 1));
        replaceAll(result, "[PAGES]", QByteArray::number(lastPageIndex + 1));
    }
    if (sample)
        expandSampleMacros(result, context.sample);
    return result;
}

} // namespace vq
