#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace tw::assets {

/// Calls `work` on every item, on at most `threads` threads (by default one a core). An exception reaches the
/// caller once all threads have ended.
template <class Items, class Work>
void forEachInParallel(Items& items, const Work& work, unsigned threads = std::thread::hardware_concurrency()) {
    std::atomic<size_t> next = 0;
    const auto drain = [&] {
        for (size_t index = next++; index < items.size(); index = next++)
            work(items[index]);
    };
    std::vector<std::future<void>> workers(std::clamp(threads, 1U, std::max(1U, std::thread::hardware_concurrency())));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, drain);
    for (auto& worker : workers)
        worker.get();
}

} // namespace tw::assets
