#include "CliCommand.h"

namespace vq::cli {

int runLookup(const QStringList&, const GlobalOptions&)
{
    printUsageError(QStringLiteral("this command is not available yet"));
    return kExitUsage;
}

} // namespace vq::cli
