// QPdfWriter calls zlib's deflateInit_ through the dynamic linker, so the definition here,
// exported by the program, is the one it reaches; it hands every call on to zlib's own.
#include "FastDeflate.h"

#include <dlfcn.h>
#include <zlib.h>

namespace vq {
namespace {

thread_local int tFastScopes = 0;

} // namespace

FastDeflateScope::FastDeflateScope()
{
    ++tFastScopes;
}

FastDeflateScope::~FastDeflateScope()
{
    --tFastScopes;
}

} // namespace vq

extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    using Init = int (*)(z_streamp, int, const char*, int);
    static const Init zlibInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
    if (!zlibInit)
        return Z_VERSION_ERROR;
    if (level == Z_DEFAULT_COMPRESSION && vq::tFastScopes > 0)
        level = Z_BEST_SPEED;
    return zlibInit(stream, level, version, streamSize);
}
