// Writing ADX, the XML form, with QXmlStreamWriter.
#include "qso/AdifWriters.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace vq {
namespace {

// ASCII XML names only: the field names of ADIF are letters, digits and underscores.
bool isElementName(const QString& name)
{
    // The first character must be an ASCII letter or an underscore, and the rest ASCII letters,
    // digits, "_", "-" or ".". No colon is allowed, so names never look namespaced. "Seq (S)"
    // fails at its space and goes to USERDEF.
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == '_') || name[0].unicode() > 0x7F)
        return false;
    for (const QChar c : name)
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

// The first character XML 1.0 cannot carry, or -1.
qsizetype firstCharacterXmlCannotCarry(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A high surrogate followed by a low one is a character above U+FFFF, which XML allows. A
        // lone surrogate falls through and is refused.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // For example, U+0001 and U+FFFE are refused, while tab, line feed and carriage return
        // pass.
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            return i;
    }
    return -1;
}

// An XML reader turns a carriage return into a line feed: it is written as a reference.
void writeValue(QXmlStreamWriter& xml, const QString& value)
{
    // "a\r\nb" gives the parts "a" and "\nb", written as "a&#13;\nb". Empty parts are skipped, so
    // "\r\r" becomes two references only.
    const QStringList parts = value.split('\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            xml.writeCharacters(parts[i]);
    }
}

class AdxOutput
{
public:
    explicit AdxOutput(const AdifLog& log);
    bool write(QByteArray& out, QString& error);

private:
    bool writeField(const AdifField& field, bool inHeader);
    void writeDefinition(const AdifField& field);
    bool fail(const QString& reason);

    const AdifLog& mLog;
    // Record fields whose names appear here are written as USERDEF elements with FIELDNAME, so
    // that a reader maps them back to the definition.
    QStringList mUserFields; // names given by the USERDEF definitions, upper case
    QBuffer mBuffer;
    // The writer writes into mBuffer. mBuffer is declared first, so it exists before mXml is
    // constructed with its address.
    QXmlStreamWriter mXml;
    // The prefix of an error message: "header" or "record N", counting records from 1.
    QString mWhere;
    QString mError;
};

// True for "USERDEF" followed by one or more digits, in any letter case, such as "userdef12".
// "USERDEF" alone and "USERDEF1A" are not definitions.
bool isDefinition(const AdifField& field)
{
    if (!field.name.startsWith(QLatin1StringView("USERDEF"), Qt::CaseInsensitive) ||
        field.name.size() == 7)
        return false;
    for (const QChar c : QStringView(field.name).sliced(7))
        if (!c.isDigit())
            return false;
    return true;
}

// The defined name of a USERDEF definition, "SWEATERSIZE" of "SWEATERSIZE,{S,M,L}".
QString definedName(const AdifField& definition)
{
    const qsizetype brace = definition.value.indexOf(QLatin1StringView(",{"));
    return (brace < 0 ? definition.value : definition.value.first(brace)).trimmed();
}

AdxOutput::AdxOutput(const AdifLog& log)
    : mLog(log)
    , mXml(&mBuffer)
{
    // The defined names are collected before anything is written, so the first record already
    // knows which of its fields are user-defined.
    for (const AdifField& field : log.header)
        if (isDefinition(field))
            mUserFields << definedName(field).toUpper();
}

bool AdxOutput::fail(const QString& reason)
{
    mError = mWhere + QStringLiteral(": ") + reason;
    return false;
}

void AdxOutput::writeDefinition(const AdifField& field)
{
    mXml.writeStartElement(QStringLiteral("USERDEF"));
    // The digits after "USERDEF": "USERDEF3" gives FIELDID "3".
    mXml.writeAttribute(QStringLiteral("FIELDID"), field.name.sliced(7));
    if (!field.type.isEmpty())
        mXml.writeAttribute(QStringLiteral("TYPE"), field.type);
    const qsizetype brace = field.value.indexOf(QLatin1StringView(",{"));
    if (brace >= 0) {
        // brace + 1 skips the comma. "{5:20}" holds a colon and becomes RANGE; "{S,M,L}" becomes
        // ENUM. The element's text is then the defined name alone.
        const QString values = field.value.sliced(brace + 1).trimmed();
        mXml.writeAttribute(values.contains(':') ? QStringLiteral("RANGE") : QStringLiteral("ENUM"),
                            values);
    }
    writeValue(mXml, definedName(field));
    mXml.writeEndElement();
}

bool AdxOutput::writeField(const AdifField& field, bool inHeader)
{
    // The name, the type and the value are all checked before the field's element is started. The
    // message gives the code point in at least four upper-case hex digits, e.g. U+0001.
    for (const QString* text : {&field.name, &field.type, &field.value})
        if (const qsizetype bad = firstCharacterXmlCannotCarry(*text); bad >= 0)
            return fail(QStringLiteral("%1 holds the character U+%2, which XML cannot carry")
                            .arg(field.name)
                            .arg(QString::number((*text)[bad].unicode(), 16)
                                     .toUpper()
                                     .rightJustified(4, QLatin1Char('0'))));
    // The underscore ending the program id, searched from index 4. "APP_LOTW_RXQSL" gives 8, so
    // PROGRAMID is "LOTW" and FIELDNAME is "RXQSL". An empty program id or field name sends the
    // field to the other branches.
    const qsizetype programEnd = field.name.indexOf('_', 4);
    // Definitions are recognised only in the header; a USERDEFn field in a record is written like
    // any other name.
    if (inHeader && isDefinition(field)) {
        writeDefinition(field);
        return true;
    }
    if (field.name.startsWith(QLatin1StringView("APP_"), Qt::CaseInsensitive) && programEnd > 4 &&
        programEnd + 1 < field.name.size()) {
        mXml.writeStartElement(QStringLiteral("APP"));
        mXml.writeAttribute(QStringLiteral("PROGRAMID"), field.name.sliced(4, programEnd - 4));
        mXml.writeAttribute(QStringLiteral("FIELDNAME"), field.name.sliced(programEnd + 1));
        if (!field.type.isEmpty())
            mXml.writeAttribute(QStringLiteral("TYPE"), field.type);
    } else if (isElementName(field.name) &&
               (inHeader || !mUserFields.contains(field.name.toUpper()))) {
        mXml.writeStartElement(field.name.toUpper());
    } else if (!inHeader) {
        mXml.writeStartElement(QStringLiteral("USERDEF"));
        mXml.writeAttribute(QStringLiteral("FIELDNAME"), field.name);
    } else {
        return fail(QStringLiteral("the field name %1 is no XML name").arg(field.name));
    }
    writeValue(mXml, field.value);
    mXml.writeEndElement();
    return true;
}

bool AdxOutput::write(QByteArray& out, QString& error)
{
    mBuffer.open(QIODevice::WriteOnly);
    mXml.setAutoFormatting(true);
    mXml.writeStartDocument(QStringLiteral("1.0"));
    mXml.writeStartElement(QStringLiteral("ADX"));
    mXml.writeStartElement(QStringLiteral("HEADER"));
    // The version this writer declares always comes first; the log's own ADIF_VER is skipped
    // below, so it is never written twice.
    mXml.writeTextElement(QStringLiteral("ADIF_VER"), QLatin1StringView(kWrittenAdifVersion));
    mWhere = QStringLiteral("header");
    for (const AdifField& field : mLog.header)
        if (field.name.compare(QLatin1StringView("ADIF_VER"), Qt::CaseInsensitive) != 0 &&
            !writeField(field, true)) {
            error = mError;
            // On failure `out` is left as it was, and `error` reads like "record 3: ...".
            return false;
        }
    mXml.writeEndElement();
    mXml.writeStartElement(QStringLiteral("RECORDS"));
    for (qsizetype i = 0; i < mLog.records.size(); ++i) {
        mWhere = QStringLiteral("record %1").arg(i + 1);
        mXml.writeStartElement(QStringLiteral("RECORD"));
        for (const AdifField& field : mLog.records[i])
            if (!writeField(field, false)) {
                error = mError;
                return false;
            }
        mXml.writeEndElement();
    }
    mXml.writeEndDocument();
    // `out` gets the bytes only once the whole document has been written.
    out = mBuffer.data();
    return true;
}

} // namespace

bool writeAdx(const AdifLog& log, QByteArray& out, QString& error)
{
    // Each call uses a new AdxOutput, so the defined names and the buffer never carry over between
    // logs.
    return AdxOutput(log).write(out, error);
}

} // namespace vq
