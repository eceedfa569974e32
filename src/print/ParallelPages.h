// Running independent page tasks on all cores.
#pragma once

#include <functional>

namespace vq {

// Runs task(0) ... task(count - 1), in any order, on the global thread pool's threads and the
// calling thread. Returns when all are
// done; an exception thrown by a task is rethrown here once every task has ended.
void RunPageTasks(int count, const std::function<void(int)>& task);

} // namespace vq
