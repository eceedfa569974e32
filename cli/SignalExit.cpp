// The handler only writes the signal's number into a pipe: a thread of its own reads it and does
// the work, which takes a lock and so cannot run inside a handler.
#include "SignalExit.h"

#include "utils/TemporaryFiles.h"

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace vq::cli {
namespace {

int gSignalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &number, 1);
}

[[noreturn]] void exitOnSignal()
{
    unsigned char number = 0;
    while (::read(gSignalPipe[0], &number, 1) != 1) {
    }
    removeTemporaryFilesForExit();
    ::_exit(128 + number);
}

void catchUnlessIgnored(int signal)
{
    struct sigaction previous = {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void exitCleanlyOnSignals()
{
    if (::pipe2(gSignalPipe, O_CLOEXEC) != 0)
        return; // the signals keep their default action
    std::thread(exitOnSignal).detach();
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        catchUnlessIgnored(signal);
}

} // namespace vq::cli
