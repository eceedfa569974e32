/*
 * Records every box shown while the sink lives and answers it: a Yes/No question gets `answer`,
 * any other box gets OK. The destructor clears the sink rather than restoring an earlier one.
 */
#include "RecordingMessageSink.h"

namespace vq::test {

RecordingMessageSink::RecordingMessageSink()
{
    setMessageSink(this);
}

RecordingMessageSink::~RecordingMessageSink()
{
    setMessageSink(nullptr);
}

int RecordingMessageSink::show(const QString& text, const QString& caption, int flags)
{
    // Formatting an empty message yields just the prefix every shown text starts with.
    const QString prefix = messageBoxText(QString());
    const QString message = text.startsWith(prefix) ? text.mid(prefix.size()) : text;
    messages.append({text, message, caption, flags});
    return (flags & 0xF) == kMbYesNo ? answer : kIdOk;
}

QStringList RecordingMessageSink::texts() const
{
    QStringList result;
    for (const RecordedMessage& m : messages)
        result << m.message;
    return result;
}

} // namespace vq::test
