// Message sink of the command-line tool: writes each box to standard error as one line.
#pragma once

#include "Messages.h"

namespace vq {

// Writes the message of each box as one line (printMessageLine); the caption is left out. A
// Yes/No question takes the box's default button, Yes, since there is nobody to ask.
class StderrMessageSink : public MessageSink
{
public:
    int show(const QString& text, const QString& caption, int flags) override;
};

// `message` as one line: its lines, each without trailing blanks, joined by "; "; empty lines
// are dropped. The words stay as they are.
QString oneLineMessage(const QString& message);

// Writes "<program>: <message as one line>" to standard error, <program> being the executable's
// file name.
void printMessageLine(const QString& message);

} // namespace vq
