// Writing the tagged ADIF form.
#include "qso/AdifWriters.h"

namespace vq {
namespace {

// A tag name ends at ":" and the tag at ">"; a "<" would start another tag.
bool isTagName(const QString& name)
{
    // Example: "CALL" and "QSO_DATE" pass, while "" and "A:B" fail; the same test is applied to
    // data type indicators.
    return !name.isEmpty() && !name.contains(':') && !name.contains('<') && !name.contains('>');
}

void writeField(const AdifField& field, QByteArray& out)
{
    // The length is counted in UTF-8 bytes, not characters: a value of one "Ö" is written with
    // length 2.
    const QByteArray value = field.value.toUtf8();
    out += '<' + field.name.toUtf8() + ':' + QByteArray::number(value.size());
    // Example: the name "QSO_DATE", type "D" and value "20111109" give "<QSO_DATE:8:D>20111109";
    // with no type the middle part is left out.
    if (!field.type.isEmpty())
        out += ':' + field.type.toUtf8();
    out += '>' + value;
}

// The fields, each followed by `separator`.
bool writeFields(const AdifFields& fields, char separator, QByteArray& out, QString& error,
                 const QString& where)
{
    for (const AdifField& field : fields) {
        // The first field with a bad name or type stops the writing and returns false; `out` then
        // already holds everything written before it.
        if (!isTagName(field.name) || (!field.type.isEmpty() && !isTagName(field.type))) {
            error = QStringLiteral("%1: the field name %2 cannot be written as a tag")
                        .arg(where, field.name);
            return false;
        }
        writeField(field, out);
        out += separator;
    }
    return true;
}

} // namespace

bool writeAdi(const AdifLog& log, QByteArray& out, QString& error)
{
    // `out` is replaced, not appended to, and ADIF_VER is always written first with
    // kWrittenAdifVersion.
    out = "ADIF export\n";
    writeField({QStringLiteral("ADIF_VER"), {}, QLatin1StringView(kWrittenAdifVersion)}, out);
    out += '\n';
    AdifFields header = log.header;
    // Any ADIF_VER in the header is dropped, in any letter case, so the version tag appears only
    // once.
    header.removeIf([](const AdifField& f) {
        return f.name.compare(QLatin1StringView("ADIF_VER"), Qt::CaseInsensitive) == 0;
    });
    if (!writeFields(header, '\n', out, error, QStringLiteral("header")))
        return false;
    out += "<EOH>\n";
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        // Records are numbered from 1 in the error text.
        if (!writeFields(log.records[i], ' ', out, error, QStringLiteral("record %1").arg(i + 1)))
            return false;
        out += "<EOR>\n";
    }
    return true;
}

} // namespace vq
