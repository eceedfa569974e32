// The program's version numbers, build date and version text.
#pragma once

#include <QDateTime>
#include <QString>

namespace vq {

struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int build = 0;
};

// Major, minor and build number of this program (the third of the usual four is not shown).
ProgramVersion programVersion();

// The moment the program was built, in UTC.
QDateTime GetProgramBuildDate();

// The build date as "YYYY-MM-DD".
QString programBuildDateText();

// "%d.%d build %d (DD-MMM-YYYY)" with the build date, e.g. "2.3 build 45 (05-Mar-2014)".
QString ProgramVersionText();

// The version text of any version numbers and build moment (ProgramVersionText's form).
QString formatVersionText(const ProgramVersion& version, const QDateTime& built);

} // namespace vq
