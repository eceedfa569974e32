// Message sink for tests: records every box and answers questions as told.
#pragma once

#include "utils/Messages.h"

#include <QList>

namespace vq::test {

struct RecordedMessage
{
    QString text;    // as shown: program path, ":", empty line, message
    QString message; // the message alone
    QString caption;
    int flags = 0;
};

// Installs itself as the message sink while it lives.
class RecordingMessageSink : public MessageSink
{
public:
    RecordingMessageSink();
    ~RecordingMessageSink() override;

    int show(const QString& text, const QString& caption, int flags) override;

    QList<RecordedMessage> messages;
    int answer = kIdYes; // what Yes/No questions return

    QStringList texts() const; // the messages alone, in order
    void clear() { messages.clear(); }
};

} // namespace vq::test
