// SPDX-License-Identifier: MIT
// Sanitizer builds look for memory faults, not at the accuracy of every case, and run
// several times slower: there the slowest property sweeps take every k-th case of the
// whole sweep (a stride over all of its cases, not the first few, so that every section,
// Reynolds number and angle of the sweep is still met). Other builds run every case.
#pragma once

namespace ribcraft::test {

#ifdef RIBCRAFT_SANITIZED
inline constexpr int SweepStride = 3;
#else
inline constexpr int SweepStride = 1;
#endif

// Whether the case with this running number (counted over the whole sweep) runs here.
inline bool CaseRuns(int index) {
    return index % SweepStride == 0;
}

} // namespace ribcraft::test
