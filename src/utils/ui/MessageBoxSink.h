// Message sink of the desktop program: a modal QMessageBox kept on top.
#pragma once

#include "utils/Messages.h"

namespace vq {

class MessageBoxSink : public MessageSink
{
public:
    int show(const QString& text, const QString& caption, int flags) override;
};

} // namespace vq
