// Running velloquart-cli for a test: exit code, standard error and output.
#pragma once

#include "support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace vq::test {

struct Run
{
    bool finished = false; // false: still running after 30 s (a blocking open), then killed
    int exitCode = -1;
    QString errors;
    QByteArray output;
};

inline Run runCli(const QStringList& arguments)
{
    QProcess process;
    process.start(runtimePath(QStringLiteral("velloquart-cli")), arguments);
    Run run;
    run.finished = process.waitForFinished(30000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.output = process.readAllStandardOutput();
    return run;
}

inline bool writeFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace vq::test
