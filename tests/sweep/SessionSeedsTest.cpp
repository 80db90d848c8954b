// SPDX-License-Identifier: MIT
// Every number shown belongs to the inputs shown: the random sessions of four
// more seeds (the app tests run the first).

#include "../app/Sessions.h"

namespace ribcraft {
namespace {

class EveryShownNumberLong : public ::testing::TestWithParam<unsigned> {};

TEST_P(EveryShownNumberLong, BelongsToTheShownInputs) {
    RunSessions(GetParam());
}

INSTANTIATE_TEST_SUITE_P(MoreSeeds, EveryShownNumberLong, ::testing::Values(2u, 3u, 4u, 5u));

} // namespace
} // namespace ribcraft
