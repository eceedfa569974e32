// Folders the tests read from, fixed at build time (never the working directory).
#pragma once

#include <QDir>
#include <QString>

namespace vq::test {

// The project's own fixtures, tests/data.
inline QString dataPath(const QString& relative)
{
    return QStringLiteral(VQ_TEST_DATA_DIR "/") + relative;
}

// The shared read-only folder beside the project (real ADIF files, enumeration tables);
// tests that use it skip themselves when it is absent.
inline QString sharedPath(const QString& relative)
{
    return QDir::cleanPath(QStringLiteral(VQ_SHARED_DIR "/") + relative);
}

// The folder of the built programs with the run-time data copied beside them.
inline QString runtimePath(const QString& relative)
{
    return QStringLiteral(VQ_RUNTIME_DIR "/") + relative;
}

} // namespace vq::test
