/*
 * Builds the about box's platform and memory lines from the kernel's reported type and version,
 * the distribution name and /proc/meminfo. currentPlatformVersion fills a PlatformVersion that
 * formatPlatformText turns into text. totalPhysicalMemoryKb reads the file and hands its bytes to
 * parseMemTotalKb, whose result memoryText formats.
 */
#include "SystemInfo.h"

#include <QFile>
#include <QSysInfo>
#include <QVersionNumber>

namespace vq {

QString formatPlatformText(const PlatformVersion& version)
{
    const QString numbers =
        QStringLiteral("%1 %2.%3").arg(version.name).arg(version.major).arg(version.minor);
    if (!version.known)
        return numbers;
    if (version.servicePack.isEmpty())
        return numbers + QStringLiteral(" (Build %1)").arg(version.build);
    return numbers + QStringLiteral(" (Build %1: %2)").arg(version.build).arg(version.servicePack);
}

PlatformVersion currentPlatformVersion()
{
    PlatformVersion version;
    QString name = QSysInfo::kernelType();
    // Kernel types are reported in lower case, so "linux" becomes "Linux".
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    version.name = name;
    // "6.1.0-13-amd64": the first three numbers are major, minor and build.
    const QVersionNumber numbers = QVersionNumber::fromString(QSysInfo::kernelVersion());
    version.major = numbers.majorVersion();
    version.minor = numbers.minorVersion();
    version.build = numbers.microVersion();
    // A version string with no leading number leaves every part 0 and marks the build unknown, so
    // only the name and "0.0" are shown.
    version.known = !numbers.isNull();
    version.servicePack = QSysInfo::prettyProductName();
    return version;
}

std::optional<qint64> parseMemTotalKb(QByteArrayView meminfo)
{
    static constexpr QByteArrayView kKey("MemTotal:");
    // Walks the text line by line, and the first MemTotal line decides even when its value does
    // not parse; "MemTotal:  16315000 kB" gives 16315000.
    for (QByteArrayView rest = meminfo; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (!line.startsWith(kKey))
            continue;
        QByteArrayView value = line.sliced(kKey.size()).trimmed();
        if (value.endsWith("kB"))
            value.chop(2);
        bool ok = false;
        const qint64 kilobytes = value.trimmed().toLongLong(&ok);
        // A negative count counts as no value.
        return ok && kilobytes >= 0 ? std::optional<qint64>(kilobytes) : std::nullopt;
    }
    return std::nullopt;
}

qint64 totalPhysicalMemoryKb()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A pseudo-file: its size is 0, so it is read until it ends, within a sane bound.
    return parseMemTotalKb(file.read(64 * 1024)).value_or(0);
}

QString memoryText(qint64 kilobytes, const QLocale& locale)
{
    return QStringLiteral("Available Windows Memory : ") + locale.toString(kilobytes) +
           QStringLiteral(" KB");
}

} // namespace vq
