// Reading ADX with QXmlStreamReader into fields of the tagged form's names.
#include "qso/AdxReader.h"

#include "qso/AdifReader.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace vq {
namespace {

// The levels of an ADX log: ADX, then HEADER or RECORDS, then a header field or RECORD, then a
// record's field.
enum Level : int { kRoot = 1, kSection = 2, kHeaderFieldOrRecord = 3, kRecordField = 4 };

bool nameIs(QStringView name, QLatin1StringView upper)
{
    return name.compare(upper, Qt::CaseInsensitive) == 0;
}

QString attribute(const QXmlStreamAttributes& attributes, QLatin1StringView upper)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (nameIs(a.name(), upper))
            return a.value().toString();
    return {};
}

class Parser
{
public:
    Parser(QByteArrayView xml, const AdxHandlers& handlers)
        // The reader keeps the bytes it is given: the log stays where it is, not copied.
        : mXml(QByteArray::fromRawData(xml.data(), xml.size()))
        , mHandlers(handlers)
    {}

    // Empty when the whole log was read, else why it stopped.
    QString run();
    // True when the text ended before the log did (no error, or an unclosed element).
    bool endedEarly() const
    {
        return !mXml.hasError() || mXml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    }
    // The line of the record that could not be used, else where the reading stopped.
    qint64 line() const { return mFailedRecordLine > 0 ? mFailedRecordLine : mXml.lineNumber(); }

private:
    QString startElement();
    QString endElement();
    QString startField(const QXmlStreamAttributes& attributes, bool inHeader);
    QString takeText();

    QXmlStreamReader mXml;
    const AdxHandlers& mHandlers;
    int mDepth = 0;
    enum class Section { None, Header, Records, Other } mSection = Section::None;
    bool mInRecord = false;
    bool mInField = false;
    qint64 mRecordLine = 0;
    qint64 mFailedRecordLine = 0;
    AdifFields mFields;
    AdifField mField;
    QString mHeaderValueSuffix; // ",{S,M,L}" of a USERDEF definition
};

QString Parser::run()
{
    while (!mXml.atEnd()) {
        QString failure;
        switch (mXml.readNext()) {
        case QXmlStreamReader::DTD:
            return QStringLiteral("a document type declaration is not read");
        case QXmlStreamReader::EntityReference:
            return QStringLiteral("the entity &%1; is unknown").arg(mXml.name());
        case QXmlStreamReader::StartElement:
            failure = startElement();
            break;
        case QXmlStreamReader::EndElement:
            failure = endElement();
            break;
        case QXmlStreamReader::Characters:
            failure = takeText();
            break;
        default:
            break;
        }
        if (!failure.isEmpty())
            return failure;
    }
    if (mXml.hasError())
        return mXml.errorString();
    return {};
}

QString Parser::takeText()
{
    if (!mInField)
        return {};
    if (mField.value.size() + mXml.text().size() > AdxReader::kMaxValueLength)
        return QStringLiteral("a value is longer than %1 characters")
            .arg(AdxReader::kMaxValueLength);
    mField.value += mXml.text();
    return {};
}

QString Parser::startField(const QXmlStreamAttributes& attributes, bool inHeader)
{
    const QStringView element = mXml.name();
    mField = AdifField();
    mHeaderValueSuffix.clear();
    mInField = true;
    if (nameIs(element, QLatin1StringView("APP"))) {
        const QString program = attribute(attributes, QLatin1StringView("PROGRAMID"));
        const QString name = attribute(attributes, QLatin1StringView("FIELDNAME"));
        if (program.isEmpty() || name.isEmpty())
            return QStringLiteral("an APP element lacks PROGRAMID or FIELDNAME");
        mField.name = QStringLiteral("APP_") + program + '_' + name;
        mField.type = attribute(attributes, QLatin1StringView("TYPE"));
    } else if (nameIs(element, QLatin1StringView("USERDEF")) && inHeader) {
        const QString id = attribute(attributes, QLatin1StringView("FIELDID"));
        if (id.isEmpty())
            return QStringLiteral("a USERDEF definition lacks FIELDID");
        mField.name = QStringLiteral("USERDEF") + id;
        mField.type = attribute(attributes, QLatin1StringView("TYPE"));
        QString range = attribute(attributes, QLatin1StringView("ENUM"));
        if (range.isEmpty())
            range = attribute(attributes, QLatin1StringView("RANGE"));
        if (!range.isEmpty())
            mHeaderValueSuffix = ',' + range;
    } else if (nameIs(element, QLatin1StringView("USERDEF"))) {
        mField.name = attribute(attributes, QLatin1StringView("FIELDNAME"));
        if (mField.name.isEmpty())
            return QStringLiteral("a USERDEF field lacks FIELDNAME");
    } else {
        mField.name = element.toString().toUpper();
    }
    return {};
}

QString Parser::startElement()
{
    ++mDepth;
    const QStringView element = mXml.name();
    const QXmlStreamAttributes attributes = mXml.attributes();
    switch (mDepth) {
    case kRoot:
        if (!nameIs(element, QLatin1StringView("ADX")))
            return QStringLiteral("the log begins with <%1>, not <ADX>").arg(element);
        return {};
    case kSection:
        mSection = nameIs(element, QLatin1StringView("HEADER"))    ? Section::Header
                   : nameIs(element, QLatin1StringView("RECORDS")) ? Section::Records
                                                                   : Section::Other;
        mFields.clear();
        return {};
    case kHeaderFieldOrRecord:
        if (mSection == Section::Header)
            return startField(attributes, true);
        mInRecord = mSection == Section::Records && nameIs(element, QLatin1StringView("RECORD"));
        mRecordLine = mXml.lineNumber();
        mFields.clear();
        return {};
    case kRecordField:
        if (mInRecord)
            return startField(attributes, false);
        if (mSection == Section::Header)
            return QStringLiteral("<%1> inside a header field").arg(element);
        return {};
    default:
        return QStringLiteral("<%1> nested deeper than a field").arg(element);
    }
}

QString Parser::endElement()
{
    QString failure;
    const bool fieldEnds =
        mInField &&
        (mDepth == kRecordField || (mDepth == kHeaderFieldOrRecord && mSection == Section::Header));
    if (fieldEnds) {
        mField.value += mHeaderValueSuffix;
        mFields.append(std::move(mField));
        mInField = false;
    } else if (mDepth == kHeaderFieldOrRecord && mInRecord) {
        failure = mHandlers.record ? mHandlers.record(mFields, mRecordLine) : QString();
        if (!failure.isEmpty())
            mFailedRecordLine = mRecordLine;
        mInRecord = false;
    } else if (mDepth == kSection && mSection == Section::Header && mHandlers.header) {
        mHandlers.header(mFields);
    }
    --mDepth;
    return failure;
}

// UTF-8 unless a byte-order mark, the bytes of "<" in UTF-16 or UTF-32, or the XML declaration
// say otherwise.
bool isUtf8(QByteArrayView xml)
{
    if (const auto encoding =
            QStringConverter::encodingForData(xml.first(qMin(xml.size(), qsizetype(4))), u'<'))
        return *encoding == QStringConverter::Utf8;
    const QByteArrayView head = xml.first(qMin(xml.size(), qsizetype(256)));
    const qsizetype end = head.indexOf("?>");
    if (!head.startsWith("<?xml") || end < 0)
        return true;
    const QByteArrayView declaration = head.first(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    const QByteArray name = declaration.sliced(at + 8).toByteArray().toLower();
    return name.contains("utf-8") || name.contains("utf8");
}

} // namespace

bool looksLikeAdx(QByteArrayView text)
{
    // The first characters, whatever the encoding; a log in the tagged form is read as bytes,
    // which decode as UTF-8 or as the code page alike for "<" and letters.
    const QByteArrayView head = text.first(qMin(text.size(), qsizetype(512)));
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(head, char16_t('<'));
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString start = decoder(head);
    if (start.startsWith(QChar(0xFEFF)))
        start.remove(0, 1);
    start = start.trimmed();
    return start.startsWith(QLatin1StringView("<?xml"), Qt::CaseInsensitive) ||
           start.startsWith(QLatin1StringView("<ADX"), Qt::CaseInsensitive);
}

bool AdxReader::read(const AdxHandlers& handlers)
{
    // The XML reader decodes all it is given before it reads any of it, so a byte that is no
    // UTF-8 would cost every record before it: those are read first, and the byte is reported.
    const qsizetype valid = isUtf8(mXml) ? validUtf8Length(mXml) : mXml.size();
    Parser parser(mXml.first(valid), handlers);
    mErrorString = parser.run();
    mErrorLine = parser.line();
    if (valid < mXml.size() && parser.endedEarly()) {
        mErrorString = QStringLiteral("Encountered incorrectly encoded content.");
        mErrorLine = mXml.first(valid).count('\n') + 1;
    }
    return mErrorString.isEmpty();
}

} // namespace vq
