// SPDX-License-Identifier: MIT
#pragma once
// How a long computation that runs beside the window reports its progress
// and learns that it is no longer wanted. The computation only reads the
// flag and writes the counters; the window only writes the flag and reads
// the counters. Nothing here knows of threads beyond the atomics.

#include <atomic>

namespace ribcraft {

class WorkControl {
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // Steps done of the total; a total of 0 means the work cannot say how far it is.
    void progress(int done, int total) {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    int done() const { return m_done.load(std::memory_order_relaxed); }
    int total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_done{0}, m_total{0};
};

} // namespace ribcraft
