// The program's message boxes: MSG and the sink that shows them on the current platform.
#pragma once

#include <QString>

namespace vq {

// Button and icon flags of MSG (the Windows values; stored nowhere, but callers pass them).
inline constexpr int kMbOk = 0;
inline constexpr int kMbYesNo = 4;
inline constexpr int kMbIconError = 16;
inline constexpr int kMbSystemError = 331792; // OK, error icon, system-modal, on top
// Results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

inline const QString kCaptionError = QStringLiteral("Error!");
inline const QString kCaptionWarning = QStringLiteral("Warning!");

// Shows one message box. `text` is the full text (program path, ":", empty line, message).
// Returns the pressed button (kIdOk, kIdYes, kIdNo). Called on the main thread only.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual int show(const QString& text, const QString& caption, int flags) = 0;
};

// Installs the sink MSG uses (not owned; nullptr restores the standard-error sink).
void setMessageSink(MessageSink* sink);

// Shows `message` with the program's full path in front. On a worker thread the box runs on the
// main thread: with `synchronize` the caller waits for the answer, otherwise it returns 0 at once.
int MSG(const QString& message, const QString& caption, int flags, bool synchronize = true);

// The text MSG shows for `message`: the program's full path, ":", an empty line, the message.
QString messageBoxText(const QString& message);

} // namespace vq
