// The per-thread switch that the deflate level hook reads.
#include "FastDeflate.h"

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

bool fastDeflateWanted()
{
    return tFastScopes > 0;
}

} // namespace vq
