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

ProgramVersion programVersion();

// The moment the program was built (UTC, from the build system).
QDateTime GetProgramBuildDate();

// "%d.%d build %d (DD-MMM-YYYY)", e.g. "2.3 build 45 (05-Mar-2014)".
QString ProgramVersionText();

} // namespace vq
