// "adif export LOG --output FILE": a log converted between the tagged form and ADX.
#include "CliCommand.h"

#include "qso/AdifLogFile.h"
#include "qso/AdifWriters.h"
#include "utils/FileSnapshot.h"
#include "utils/SaveFileCommit.h"
#include "utils/TemporaryFiles.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vq::cli {
namespace {

// ADX for a name ending in ".adx", the tagged form otherwise.
bool writesAdx(const QString& fileName)
{
    // Compares case-insensitively, so "log.ADX" gets ADX. "log.adi" or a name without a suffix
    // gets the tagged form.
    return QFileInfo(fileName).suffix().compare(QLatin1String("adx"), Qt::CaseInsensitive) == 0;
}

bool writeFile(const QString& fileName, const QByteArray& bytes)
{
    // QSaveFile replaces the target only when committed. On any failure, cancelWriting leaves an
    // existing file as it was. The helpers' reason is preferred, with the file's own error string
    // as the fallback.
    QSaveFile file(fileName);
    TemporaryFileGuard temporary;
    QString reason;
    if (openSaveFile(file, temporary, &reason) && file.write(bytes) == bytes.size() &&
        commitSaveFile(file, &reason))
        return true;
    if (reason.isEmpty())
        reason = file.errorString();
    file.cancelWriting();
    printError(QStringLiteral("cannot write %1: %2").arg(fileName, reason));
    return false;
}

int exportLog(const QString& input, const QString& output)
{
    // Checked before the log is read; a refusal ends with the usage status.
    if (refuseOverwrite(output, input))
        return kExitUsage;
    FileSnapshot snapshot;
    QString reason;
    if (!snapshot.read(input, &reason)) {
        printError(QStringLiteral("cannot read %1: %2").arg(input, reason));
        return kExitInput;
    }
    AdifLog log;
    QByteArray bytes;
    // The whole conversion happens in memory first, so nothing is written when reading or
    // converting fails.
    const bool written =
        readAdifLog(snapshot.bytes(), log, reason) &&
        (writesAdx(output) ? writeAdx(log, bytes, reason) : writeAdi(log, bytes, reason));
    if (!written) {
        printError(QStringLiteral("cannot convert %1: %2").arg(input, reason));
        return kExitInput;
    }
    return writeFile(output, bytes) ? kExitOk : kExitInput;
}

} // namespace

int runAdif(const QStringList& args, const GlobalOptions&)
{
    const qsizetype output = args.indexOf(QLatin1String("--output"));
    // Accepts exactly "export", the log, "--output" and the file, with the log either before or
    // after the option. For ["export", "a.adi", "--output", "b.adx"], output is 2 and the log is
    // args[1]; for output 1 the log is args[3].
    if (args.size() != 4 || args.first() != QLatin1String("export") ||
        (output != 1 && output != 2)) {
        printError(QStringLiteral("adif export takes one log and --output FILE"));
        return kExitUsage;
    }
    const QString input = output == 2 ? args[1] : args[3];
    return exportLog(input, args[output + 1]);
}

} // namespace vq::cli
