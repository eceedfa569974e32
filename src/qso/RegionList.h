// The region list: region names of oblast.dat and their region codes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vq {

class RegionList
{
public:
    // Reads "name=value" lines; false (list left empty) when the file is missing.
    bool load(const QString& fileName);
    void loadText(QByteArrayView text);
    // The code of the first line whose name equals `name` without regard to letter case.
    bool find(QByteArrayView name, QByteArray& code) const;

private:
    QHash<QString, QByteArray> mCodes; // by upper-case name
};

} // namespace vq
