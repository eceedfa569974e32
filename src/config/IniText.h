// The text form of an ini file: lines to name/value records and records back to lines.
#pragma once

#include <QList>
#include <QString>

namespace vq {

// One stored value: FName is the section, "/" and the key (e.g. "General/QSOCountOnPaper").
struct TNameValueRec
{
    QString FName;
    QString FValue;

    friend bool operator==(const TNameValueRec&, const TNameValueRec&) = default;
};

// The records of an ini text in the order they stand. CR, LF and CR LF end a line; empty lines,
// lines starting with ";" and lines without "=" are skipped; "[name]" starts a section; keys
// before the first section belong to the empty section. Keys end at the first "=", and neither
// keys nor values are trimmed.
QList<TNameValueRec> parseIniText(QStringView text);

// The file text for `records`, which must be sorted by name: three header lines carrying
// `createdAt`, then every record as key=value, each new section introduced by an empty line and
// its "[section]" line. Records of the empty section come first when they sort first, without a
// section line. Every line ends in CR LF.
QString formatIniText(const QList<TNameValueRec>& records, const QString& createdAt);

} // namespace vq
