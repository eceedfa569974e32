/*
 * Gives the version numbers from build-time macros and the build moment in UTC, and caches the two
 * texts built from them on first use.
 */
#include "Version.h"

#include "BuildStamp.h"
#include "DateMask.h"

namespace vq {

ProgramVersion programVersion()
{
    return {VQ_VERSION_MAJOR, VQ_VERSION_MINOR, VQ_VERSION_BUILD};
}

QDateTime GetProgramBuildDate()
{
    return QDateTime::fromSecsSinceEpoch(buildEpochSeconds(), Qt::UTC);
}

QString programBuildDateText()
{
    // The function-local static is built once, on the first call; the build date cannot change
    // while the program runs.
    static const QString text = FormatDateMask(QStringLiteral("YYYY-MM-DD"), GetProgramBuildDate());
    return text;
}

QString ProgramVersionText()
{
    static const QString text = formatVersionText(programVersion(), GetProgramBuildDate());
    return text;
}

QString formatVersionText(const ProgramVersion& version, const QDateTime& built)
{
    return QStringLiteral("%1.%2 build %3 (%4)")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.build)
        .arg(FormatDateMask(QStringLiteral("DD-MMM-YYYY"), built));
}

} // namespace vq
