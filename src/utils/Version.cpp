#include "Version.h"

#include "BuildInfo.h"

namespace vq {

ProgramVersion programVersion()
{
    return {VQ_VERSION_MAJOR, VQ_VERSION_MINOR, VQ_VERSION_BUILD};
}

QDateTime GetProgramBuildDate()
{
    return QDateTime::fromSecsSinceEpoch(kBuildEpochSeconds, Qt::UTC);
}

QString ProgramVersionText()
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const ProgramVersion version = programVersion();
    const QDate built = GetProgramBuildDate().date();
    return QStringLiteral("%1.%2 build %3 (%4-%5-%6)")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.build)
        .arg(built.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[built.month() - 1]))
        .arg(built.year());
}

} // namespace vq
