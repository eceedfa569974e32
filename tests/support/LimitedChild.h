// Running a piece of a test in a child process with limits on its time and memory, so that an
// input that once cost minutes or gigabytes, hung or killed the program fails the test instead
// of stalling the machine or ending the test program.
#pragma once

#include "utils/AddressSanitizer.h"

#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vq::test {

struct ChildLimits
{
    rlim_t cpuSeconds = 20;
    unsigned wallSeconds = 60;             // a child waiting (a blocking open) is ended too
    rlim_t addressSpace = rlim_t(2) << 30; // bytes
};

// Runs `work` in a forked child under `limits`; true when it returned true there. A child that
// ran out of time or memory (killed, or a failed allocation) or died of a signal gives false.
inline bool runLimited(const std::function<bool()>& work, ChildLimits limits = {})
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds};
        const rlimit memory{limits.addressSpace, limits.addressSpace};
        setrlimit(RLIMIT_CPU, &cpu);
        // The address sanitizer's shadow memory does not fit under any such limit: its build
        // keeps the time limits only.
        if (!kAddressSanitizer)
            setrlimit(RLIMIT_AS, &memory);
        alarm(limits.wallSeconds);
        bool passed = false;
        try {
            passed = work();
        } catch (...) {
        }
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace vq::test
