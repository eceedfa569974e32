// The moment of the build, written into a generated source file by the build system.
#pragma once

namespace vq {

// Seconds since 1970-01-01 00:00 UTC at the last build of the core library.
long long buildEpochSeconds();

} // namespace vq
