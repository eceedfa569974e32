// Splits ADIF tagged text into tags, honouring each field's declared length.
#pragma once

#include <QByteArrayView>

namespace vq {

struct AdifToken
{
    enum Kind {
        Field,       // <NAME:LENGTH[:TYPE]>value
        EndOfRecord, // <EOR> in any letter case
        EndOfHeader, // <EOH> in any letter case
        BadLength,   // a field tag whose length has no digits: the rest cannot be read
    };
    Kind kind = Field;
    QByteArrayView name;  // as written
    QByteArrayView type;  // the data type indicator after the length ("D" of <QSO_DATE:8:D>)
    QByteArrayView value; // the declared number of bytes, or up to the end of the text
    qsizetype begin = 0;  // offset of the tag's "<"
    qsizetype end = 0;    // offset after the value
    bool pastEnd = false; // the declared length runs past the end of the text
};

// Reads tags one by one. Text outside tags is skipped, so is a marker without a colon other
// than EOR and EOH (such as <APP_LoTW_EOF>). A value keeps every byte it declares, line breaks
// and "<" included. Never reads outside the text.
class AdifTokenizer
{
public:
    // Reads from offset `start` of the text; token offsets are offsets in the whole text.
    explicit AdifTokenizer(QByteArrayView text, qsizetype start = 0)
        : mText(text)
        , mPos(start)
    {}

    // The next tag; false at the end of the text (and after a BadLength token).
    bool next(AdifToken& token);
    qsizetype position() const { return mPos; }

private:
    QByteArrayView mText;
    qsizetype mPos = 0;
};

// Case-insensitive comparison of a tag name with an upper-case ASCII name.
bool adifNameIs(QByteArrayView name, QByteArrayView upperName);
// Offset of the first <EOR> (any letter case) in the text at or after `from`, -1 when none.
qsizetype findEndOfRecord(QByteArrayView text, qsizetype from);
// A damaged length makes a value run past the end of the text, or over an <EOR> and on into the
// fields of the next record, so that the records it swallows would vanish without a word. Returns
// where the damaged record ends (its first <EOR>, else the end of the text), -1 for a sound value.
// Record ends and markers written in a value, as a comment may hold them, are no sign of damage.
qsizetype damagedValueEnd(QByteArrayView text, const AdifToken& token);
// Whether `text` begins with a complete tag: "<", a name, and ">" or ":" and a length digit.
bool startsWithTag(QByteArrayView text);

} // namespace vq
