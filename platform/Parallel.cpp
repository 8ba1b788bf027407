#include "platform/Parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

unsigned ParallelWorkers(std::size_t count, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, count)));
}

void RunInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t, unsigned)>& work) {
  const unsigned workers = ParallelWorkers(count, threads);
  std::atomic<std::size_t> next{0};
  auto run = [&](unsigned worker) {
    for (std::size_t i = next++; i < count; i = next++) work(i, worker);
  };
  // The calling thread is worker 0; a worker whose thread cannot be started
  // leaves its items to the others, which take the next item as they finish one.
  std::vector<std::thread> pool;
  for (unsigned w = 1; w < workers; ++w) {
    try {
      pool.emplace_back(run, w);
    } catch (const std::system_error&) {
      break;
    }
  }
  run(0);
  for (std::thread& worker : pool) worker.join();
}

}  // namespace platform
