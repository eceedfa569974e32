#include "StderrMessageSink.h"

#include <cstdio>

namespace vq {

int StderrMessageSink::show(const QString& text, const QString& caption, int flags)
{
    std::fprintf(stderr, "%s %s\n", qUtf8Printable(caption), qUtf8Printable(text));
    std::fflush(stderr);
    return (flags & 0xF) == kMbYesNo ? kIdYes : kIdOk;
}

} // namespace vq
