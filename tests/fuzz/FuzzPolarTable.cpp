// SPDX-License-Identifier: MIT
// Fuzz target: the reader of the comma-separated polar table. Whatever the text:
//  - a refused text names the line at fault;
//  - an accepted one holds finite numbers, and written out again it reads back as the same
//    polars, and the written text is a fixed point (written once more it does not change).

#include <cmath>

#include "FuzzBytes.h"
#include "io/PolarTable.h"

namespace {

constexpr const char* Target = "fuzz_polar_table";

void require(bool held, const char* rule) {
    ribcraft::fuzz::Require(held, Target, rule);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ribcraft::Result<std::vector<ribcraft::PolarTable>> read = ribcraft::ReadPolarTable(text);
    if (!read) {
        require(read.status().kind() == ribcraft::ErrorKind::BadFile, "a refused table is a bad file");
        require(read.status().message().starts_with("line "), "a refusal names its line");
        return 0;
    }
    for (const ribcraft::PolarTable& t : *read) {
        require(std::isfinite(t.re) && std::isfinite(t.flapDeflection) && std::isfinite(t.flapLength),
                "a polar's keys are finite");
        require(!t.rows.empty(), "a polar has points");
        for (const ribcraft::PolarTableRow& r : t.rows)
            require(std::isfinite(r.alpha) && std::isfinite(r.cl) && std::isfinite(r.cd) &&
                        std::isfinite(r.cmQuarter) && std::isfinite(r.transitionUpper) &&
                        std::isfinite(r.transitionLower),
                    "every number is finite");
    }
    const std::string written = ribcraft::PolarTableText(*read);
    const ribcraft::Result<std::vector<ribcraft::PolarTable>> again = ribcraft::ReadPolarTable(written);
    require(again.ok(), "a written table reads back");
    require(ribcraft::PolarTableText(*again) == written, "writing what was read back changes nothing");
    return 0;
}
