// SPDX-License-Identifier: MIT
// Sanitizer builds look for memory faults, not at the accuracy of every case, and run
// several times slower: there the slowest property sweeps take every k-th case of the
// whole sweep. A stride over all of the cases, not the first few: with a stride prime to
// the lengths of the inner loops, every value of every loop (each section, Reynolds
// number, angle) still comes up. Other builds run every case.
#pragma once

namespace ribcraft::test {

#ifdef RIBCRAFT_SANITIZED
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif

// Whether the case with this running number (counted over the whole sweep) runs here.
inline bool CaseRuns(int index, int stride) {
    return !Sanitized || index % stride == 0;
}

} // namespace ribcraft::test
