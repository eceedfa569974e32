// How velloquart-cli ends when it is interrupted, terminated or hung up.
#pragma once

namespace vq::cli {

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary files the program is writing
// (TemporaryFiles.h) and end it with exit status 128 + the signal's number. A signal the
// program was started with ignored (nohup, a background job) stays ignored. Call once, early.
void exitCleanlyOnSignals();

} // namespace vq::cli
