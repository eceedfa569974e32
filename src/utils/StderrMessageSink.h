// Message sink of the command-line tool: writes each box to standard error.
#pragma once

#include "Messages.h"

namespace vq {

// Writes "caption: text" to standard error. A Yes/No question takes the box's default button,
// Yes, since there is nobody to ask.
class StderrMessageSink : public MessageSink
{
public:
    int show(const QString& text, const QString& caption, int flags) override;
};

} // namespace vq
