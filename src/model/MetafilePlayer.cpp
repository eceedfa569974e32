// Starting the metafile player, feeding it the metafile and reading its reply within the limits.
#include "model/MetafilePlayer.h"

#include "model/MetafileReply.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace vq {
namespace {

// Shows kMetafileMemoryLimit in whole megabytes: 2^30 bytes reads as 1024 MB.
constexpr qint64 kMegabyte = 1024 * 1024;

// Every failure of PlayMetafile returns through here: the reason goes to `error` only when a
// pointer was given, and the result is always a null image.
QImage refuse(const QString& reason, QString* error)
{
    if (error)
        *error = reason;
    return QImage();
}

// The folder of the running program (tests and benchmarks included), whatever started it.
QString programFolder()
{
    // /proc/self/exe is the Linux link to the running executable; canonicalFilePath follows it, so
    // the folder is the executable's real one rather than the working folder.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .absolutePath();
}

// Kills the player and waits for its end, so it has stopped before the caller goes on.
void stop(QProcess& player)
{
    player.kill();
    player.waitForFinished();
}

// Collects the player's reply until it ends. Returns why it did not end with a reply, or an
// empty text.
QString collectReply(QProcess& player, QByteArray& reply)
{
    // One deadline covers the whole collection: each wait below gets only the time that remains,
    // so the loop ends within kMetafileTimeLimitMs plus the kill.
    const QDeadlineTimer deadline(kMetafileTimeLimitMs);
    while (player.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            stop(player);
            return QStringLiteral("the metafile takes longer than %1 seconds to draw")
                .arg(kMetafileTimeLimitMs / 1000);
        }
        // Without output to wait for (its output closed), wait for the end instead.
        if (!player.waitForReadyRead(int(deadline.remainingTime())))
            player.waitForFinished(int(deadline.remainingTime()));
        reply += player.readAllStandardOutput();
        // Checked after every read, so a player that keeps writing is stopped as soon as it passes
        // the longest valid picture reply instead of filling memory.
        if (reply.size() > LongestReply()) {
            stop(player);
            return QStringLiteral("the metafile player gave a damaged answer");
        }
    }
    // Output written between the last read and the exit would otherwise be lost.
    reply += player.readAllStandardOutput();
    if (player.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the metafile reader stopped on this file (signal %1)")
            .arg(player.exitCode());
    if (player.exitCode() == kMetafileOutOfMemory)
        return QStringLiteral("the metafile needs more than %1 MB of memory to draw")
            .arg(kMetafileMemoryLimit / kMegabyte);
    if (player.exitCode() != 0)
        return QStringLiteral("the metafile reader stopped on this file (exit status %1)")
            .arg(player.exitCode());
    return QString();
}

} // namespace

QString MetafileKindArgument(MetafileKind kind)
{
    return kind == MetafileKind::Emf ? QStringLiteral("emf") : QStringLiteral("wmf");
}

// The folder beside the program is tried first; the first candidate that is a regular executable
// file wins, and cleanPath folds the "..", so /usr/bin gives
// /usr/libexec/velloquart/velloquart-metafile.
QString MetafilePlayerPath(const QString& programFolder)
{
    const QDir folder(programFolder);
    const QString name = QString::fromLatin1(kMetafilePlayerName);
    for (const QString& candidate :
         {folder.filePath(name),
          folder.filePath(QStringLiteral("../libexec/velloquart/") + name)}) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return QString();
}

QImage PlayMetafile(MetafileKind kind, const QByteArray& bytes, QString* error)
{
    const QString path = MetafilePlayerPath(programFolder());
    if (path.isEmpty())
        return refuse(QStringLiteral("the metafile player %1 is not installed beside the program")
                          .arg(QLatin1String(kMetafilePlayerName)),
                      error);
    QProcess player;
    // Standard output carries only the reply; the player's messages are dropped.
    player.setStandardErrorFile(QProcess::nullDevice());
    player.start(path, {MetafileKindArgument(kind)});
    if (!player.waitForStarted())
        return refuse(
            QStringLiteral("the metafile player cannot be started: %1").arg(player.errorString()),
            error);
    // The whole metafile is sent and the channel closed, so the player sees the end of its input.
    player.write(bytes);
    player.closeWriteChannel();
    QByteArray reply;
    const QString stopped = collectReply(player, reply);
    if (!stopped.isEmpty())
        return refuse(stopped, error);
    QString reason;
    // The process ended cleanly, but ReadReply still has to tell a refusal or a damaged reply from
    // a picture.
    const QImage picture = ReadReply(reply, reason);
    return picture.isNull() ? refuse(reason, error) : picture;
}

} // namespace vq
