#pragma once
// Independent items of work shared among the machine's cores.

#include <cstddef>
#include <functional>

namespace platform {

// The number of workers RunInParallel gives `count` items on `threads` threads (0:
// as many as the machine has cores): never more than there are items, at least one.
unsigned ParallelWorkers(std::size_t count, unsigned threads);
// Runs work(item, worker) once for every item below `count` on ParallelWorkers
// workers numbered from 0, each taking the next item as it finishes one; worker 0
// is the calling thread (the only one when no other thread can be started). The
// items must not depend on each other.
void RunInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t, unsigned)>& work);

}  // namespace platform
