// zlib's fastest level for the PDF writer's streams, which QPdfWriter offers no setting for.
#pragma once

namespace vq {

// While one lives on a thread, zlib streams that the thread starts at zlib's default level
// (as QPdfWriter starts every page stream) start at its fastest level instead, in programs
// that link the deflate level hook (vq_fast_deflate); elsewhere it changes nothing. On page
// descriptions that makes compressing about three times as fast for files about a quarter
// larger. Streams started with a level of their own keep it.
class FastDeflateScope
{
public:
    FastDeflateScope();
    ~FastDeflateScope();
    FastDeflateScope(const FastDeflateScope&) = delete;
    FastDeflateScope& operator=(const FastDeflateScope&) = delete;
};

// Whether a FastDeflateScope lives on the calling thread.
bool fastDeflateWanted();

} // namespace vq
