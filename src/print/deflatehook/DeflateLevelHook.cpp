// QPdfWriter starts its zlib streams through deflateInit_, which the dynamic linker resolves to
// the definition a program exports before zlib's own. Linked into the programs that write PDFs
// in parts, this one starts the streams of a FastDeflateScope at zlib's fastest level.
#include "print/FastDeflate.h"

#include <zlib.h>

namespace {

// zlib's own defaults for what deflateInit_ does not take: deflateInit_ is defined as
// deflateInit2_ with exactly these, so streams outside a scope come out as zlib makes them.
constexpr int kDefaultWindowBits = MAX_WBITS;
constexpr int kDefaultMemoryLevel = 8;

} // namespace

// deflateInit2_ is called directly rather than zlib's deflateInit_ looked up at run time: it is
// bound when the program is linked, so no lookup can fail and a stream is never refused here.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && vq::fastDeflateWanted())
        level = Z_BEST_SPEED;
    return deflateInit2_(stream, level, Z_DEFLATED, kDefaultWindowBits, kDefaultMemoryLevel,
                         Z_DEFAULT_STRATEGY, version, streamSize);
}
