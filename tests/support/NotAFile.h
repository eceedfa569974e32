// Names that reach no regular file, for the tests of readers that must refuse them before they
// open them: a folder, a FIFO without a writer (an open would wait for good), a device (a read
// would never end).
#pragma once

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace vq::test {

// Rows with the columns "kind" (give it to makeNotAFile) and "reason" (what the readers say).
inline void addNotAFileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a file";
    QTest::newRow("FIFO without a writer") << "fifo"
                                           << "is a named pipe (FIFO), not a file";
    QTest::newRow("device") << "device"
                            << "is a device, not a file";
}

// A name of that kind inside `folder` (made there when missing), or a device of the system.
inline QString makeNotAFile(const QString& kind, const QString& folder)
{
    if (kind == QLatin1String("device"))
        return QStringLiteral("/dev/zero");
    const QString name = folder + QLatin1Char('/') + kind;
    if (!QFileInfo::exists(name)) {
        if (kind == QLatin1String("folder"))
            QDir().mkpath(name);
        else
            mkfifo(QFile::encodeName(name).constData(), 0600);
    }
    return name;
}

} // namespace vq::test
