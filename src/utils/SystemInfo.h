// What the about box tells about the machine: the platform line and the physical memory.
#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <optional>

namespace vq {

// A platform's name and version as the about box shows them.
struct PlatformVersion
{
    QString name; // "Linux"
    int major = 0;
    int minor = 0;
    int build = 0;
    QString servicePack; // empty when the platform reports none
    bool known = true;   // false: only name, major and minor are shown
};

// "%s %d.%d (Build %d: %s)" with a service-pack text, "%s %d.%d (Build %d)" without one, and
// "%s %d.%d" for a platform whose build is not known.
QString formatPlatformText(const PlatformVersion& version);

// The running platform: the kernel's name and its version numbers, with the distribution's
// name as the service-pack text.
PlatformVersion currentPlatformVersion();

// The "MemTotal:" value of a /proc/meminfo text in kilobytes; nullopt when it has none.
std::optional<qint64> parseMemTotalKb(QByteArrayView meminfo);

// The machine's total physical memory in kilobytes; 0 when it cannot be read.
qint64 totalPhysicalMemoryKb();

// "Available Windows Memory : " + the kilobytes with the locale's thousands separator + " KB".
QString memoryText(qint64 kilobytes, const QLocale& locale = QLocale());

} // namespace vq
