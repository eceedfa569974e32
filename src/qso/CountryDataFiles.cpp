// Loading the three country data files in their order, each only after the one before.
#include "CountryDataFiles.h"

#include "qso/CountryResolver.h"

#include <QDir>

namespace vq {

bool LoadCountryDataFiles(CountryResolver& resolver, const QString& folder, QString* errorString)
{
    struct CountryFile
    {
        const char* name;
        int flags;
    };
    static constexpr CountryFile kFiles[] = {{"cty.dat", 0},
                                             {"country_district.dat", kCountryFileDistrict},
                                             {"country_user.dat", kCountryFileOverrides}};
    const QDir dir(folder);
    for (const CountryFile& file : kFiles) {
        if (!resolver.LoadCountryFile(dir.filePath(QString::fromLatin1(file.name)), file.flags,
                                      errorString))
            return false;
    }
    return true;
}

} // namespace vq
