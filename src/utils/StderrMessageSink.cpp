// Messages on standard error, one line each, named after the program.
#include "StderrMessageSink.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace vq {

QString oneLineMessage(const QString& message)
{
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& line : message.split(kLineBreak)) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        if (end > 0)
            lines << line.first(end);
    }
    return lines.join(QStringLiteral("; "));
}

void printMessageLine(const QString& message)
{
    const QString program = QCoreApplication::instance()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                : QStringLiteral("velloquart");
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program),
                 qUtf8Printable(oneLineMessage(message)));
    std::fflush(stderr);
}

int StderrMessageSink::show(const QString& text, const QString& caption, int flags)
{
    Q_UNUSED(caption);
    // MSG puts the program's path in front of every message; the line names the program itself.
    const QString prefix = messageBoxText(QString());
    printMessageLine(text.startsWith(prefix) ? text.mid(prefix.size()) : text);
    return (flags & 0xF) == kMbYesNo ? kIdYes : kIdOk;
}

} // namespace vq
