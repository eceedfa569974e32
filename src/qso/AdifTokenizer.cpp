// Tokenising of ADIF tagged text.
#include "qso/AdifTokenizer.h"

#include <cstring>

namespace vq {

bool adifNameIs(QByteArrayView name, QByteArrayView upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperName[i])
            return false;
    }
    return true;
}

qsizetype findEndOfRecord(QByteArrayView text, qsizetype from)
{
    for (qsizetype i = text.indexOf('<', from); i >= 0; i = text.indexOf('<', i + 1))
        if (i + 5 <= text.size() && adifNameIs(text.sliced(i + 1, 3), "EOR") && text[i + 4] == '>')
            return i;
    return -1;
}

bool startsWithTag(QByteArrayView text)
{
    qsizetype i = 1;
    while (i < text.size() && text[i] != ':' && text[i] != '>' && text[i] != '<' &&
           static_cast<unsigned char>(text[i]) > ' ')
        ++i;
    if (i == 1 || i >= text.size())
        return false;
    return text[i] == '>' ||
           (text[i] == ':' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9');
}

namespace {

// A tag that declares a length, "<NAME:12>": the start of a field. Markers such as <EOR> or
// <APP_X> written in a comment are text.
bool startsWithFieldTag(QByteArrayView text)
{
    if (!startsWithTag(text))
        return false;
    const qsizetype colon = text.indexOf(':');
    const qsizetype close = text.indexOf('>');
    return colon >= 0 && (close < 0 || colon < close);
}

} // namespace

qsizetype damagedValueEnd(QByteArrayView text, const AdifToken& token)
{
    const qsizetype valueStart = token.end - token.value.size();
    const qsizetype eor = findEndOfRecord(token.value, 0);
    if (eor >= 0) {
        const QByteArrayView rest = token.value.sliced(eor + 5);
        for (qsizetype lt = rest.indexOf('<'); lt >= 0; lt = rest.indexOf('<', lt + 1))
            if (startsWithFieldTag(rest.sliced(lt)))
                return valueStart + eor;
    }
    if (!token.pastEnd)
        return -1;
    return eor >= 0 ? valueStart + eor : text.size();
}

namespace {

// A log written with CR LF line breaks and declared lengths, whose breaks were later turned into
// bare LF, declares one byte too many per break: such a value runs into the next tag. When the
// value ends inside a tag, and counting each bare LF as two bytes makes it end before that tag,
// returns the length so counted; otherwise the declared length.
qsizetype lengthWithoutRunIn(QByteArrayView text, qsizetype start, qsizetype declared)
{
    const QByteArrayView value = text.sliced(start, declared);
    const qsizetype lt = value.lastIndexOf('<');
    if (lt < 0 || value.indexOf('>', lt) >= 0 || !startsWithTag(text.sliced(start + lt)))
        return declared;
    qsizetype counted = 0;
    qsizetype n = 0;
    while (n < value.size()) {
        const bool bareLineFeed = value[n] == '\n' && (n == 0 || value[n - 1] != '\r');
        const qsizetype width = bareLineFeed ? 2 : 1;
        if (counted + width > declared)
            break;
        counted += width;
        ++n;
    }
    return n <= lt ? n : declared;
}

} // namespace

bool AdifTokenizer::next(AdifToken& token)
{
    const char* text = mText.data();
    const qsizetype size = mText.size();
    while (mPos < size) {
        const auto* open =
            static_cast<const char*>(std::memchr(text + mPos, '<', size_t(size - mPos)));
        if (!open) {
            mPos = size;
            return false;
        }
        const qsizetype lt = open - text;
        const auto* close =
            static_cast<const char*>(std::memchr(open + 1, '>', size_t(size - lt - 1)));
        if (!close) {
            mPos = size;
            return false;
        }
        const qsizetype gt = close - text;
        // A stray "<" before the tag: the tag starts at the last "<" before its ">".
        qsizetype start = lt;
        for (qsizetype i = gt - 1; i > lt; --i) {
            if (text[i] == '<') {
                start = i;
                break;
            }
        }
        const QByteArrayView inside(text + start + 1, gt - start - 1);
        const qsizetype colon = inside.indexOf(':');
        token.begin = start;
        mPos = gt + 1;
        if (colon < 0) {
            token.name = inside;
            token.value = {};
            token.end = mPos;
            if (adifNameIs(inside, "EOR")) {
                token.kind = AdifToken::EndOfRecord;
                return true;
            }
            if (adifNameIs(inside, "EOH")) {
                token.kind = AdifToken::EndOfHeader;
                return true;
            }
            continue; // a marker such as <APP_LoTW_EOF>
        }
        token.name = inside.first(colon);
        qsizetype length = 0;
        qsizetype digits = 0;
        for (qsizetype i = colon + 1; i < inside.size() && inside[i] >= '0' && inside[i] <= '9';
             ++i, ++digits) {
            if (length <= size)
                length = length * 10 + (inside[i] - '0');
        }
        const qsizetype typeColon = colon + 1 + digits;
        token.type = typeColon < inside.size() && inside[typeColon] == ':'
                         ? inside.sliced(typeColon + 1)
                         : QByteArrayView();
        if (digits == 0) {
            token.kind = AdifToken::BadLength;
            token.value = {};
            token.end = mPos;
            mPos = size;
            return true;
        }
        const qsizetype available = size - mPos;
        qsizetype taken = length < available ? length : available;
        // Only a value that ends inside a tag (a ">" comes before the next "<") can have run in.
        qsizetype after = mPos + taken;
        while (after < size && text[after] != '<' && text[after] != '>')
            ++after;
        if (after < size && text[after] == '>')
            taken = lengthWithoutRunIn(mText, mPos, taken);
        token.kind = AdifToken::Field;
        token.pastEnd = length > available;
        token.value = QByteArrayView(text + mPos, taken);
        mPos += taken;
        token.end = mPos;
        return true;
    }
    return false;
}

} // namespace vq
