#include "CliCommand.h"

namespace vq::cli {

int runPrint(const QStringList&, const GlobalOptions&)
{
    printUsageError(QStringLiteral("this command is not available yet"));
    return kExitUsage;
}

} // namespace vq::cli

namespace vq::cli {

int runPrintTemplate(const QStringList&, const GlobalOptions&)
{
    printUsageError(QStringLiteral("this command is not available yet"));
    return kExitUsage;
}

} // namespace vq::cli
