// Fuzz target for the pattern language: compiling any mask and matching it against any text.
// Input: one byte of flags and decimal separator, then the mask, a NUL byte, and the text (UTF-8).
#include "utils/MaskScanner.h"
#include "utils/Messages.h"

#include <cstdint>
#include <cstdlib>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentSink sink;
    vq::setMessageSink(&sink);
    if (size < 1)
        return 0;
    const int flags = data[0] & 7;
    const QChar separator = (data[0] & 8) ? u',' : u'.';
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = rest.indexOf('\0');
    const QString mask = QString::fromUtf8(split < 0 ? rest : rest.left(split));
    const QString text = split < 0 ? QString() : QString::fromUtf8(rest.mid(split + 1));

    // Targets of every type, in an order that also gives captures targets of the wrong type.
    QString text1, text2;
    qint32 int1 = 0;
    qint64 long1 = 0;
    double double1 = 0;
    QChar char1;
    const vq::ScanValue targets[] = {
        &text1, &int1, &double1, &text2, &long1, &char1, static_cast<QString*>(nullptr)};

    const vq::CompiledMask compiled(mask);
    const int result = compiled.match(text, targets, flags, separator);
    if (result < 0 || result > text.size())
        std::abort();
    // A compiled mask gives the same answer every time and agrees with the one-shot scanner.
    if (compiled.match(text, targets, flags, separator) != result ||
        vq::ScanStringZk(text, mask, targets, separator, flags) != result)
        std::abort();
    return 0;
}
