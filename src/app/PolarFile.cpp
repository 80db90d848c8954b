// SPDX-License-Identifier: MIT
#include "app/PolarFile.h"

#include "app/PolarSweep.h"
#include "io/AtomicFile.h"

namespace ribcraft {

std::vector<PolarTable> PolarTablesOf(std::span<const StoredPolar> polars) {
    // Builds one table per stored polar, in store order. Ncrit and trips are set only for coupled
    // polars, so a described-method table keeps the table's defaults for them.
    std::vector<PolarTable> tables;
    for (const StoredPolar& p : polars) {
        PolarTable& t = tables.emplace_back();
        t.section = p.Key.SectionName;
        t.flapDeflection = p.Key.FlapDeflection;
        t.flapLength = p.Key.FlapLength;
        t.re = p.Key.re;
        if (p.coupled()) {
            t.coupled = true;
            t.ncrit = p.Key.Ncrit;
            t.tripUpper = p.Key.TripUpper;
            t.tripLower = p.Key.TripLower;
        }
        for (size_t i = 0; i < p.PolarData.size(); ++i) {
            const PolarRow& r = p.PolarData[i];
            PolarTableRow& row =
                t.rows.emplace_back(PolarTableRow{r[PolarAngle], r[PolarCl], r[PolarCd] / 1000, r[PolarCm],
                                                  r[PolarUpperTransition], r[PolarLowerTransition], p.stalled(i)});
            if (p.coupled()) {
                // Rows beyond the Cdf or Cdp lists get 0 instead of reading past them.
                row.cdf = i < p.Cdf.size() ? p.Cdf[i] / 1000 : 0;
                row.cdp = i < p.Cdp.size() ? p.Cdp[i] / 1000 : 0;
                row.converged = p.converged(i);
            }
        }
    }
    return tables;
}

Status WritePolarFile(const SharedState& s, const std::string& path) {
    const auto polars = ActivePolars(s);
    // With no active polar, nothing is written and the caller gets NotAvailable.
    if (polars.empty())
        return Status::Error(ErrorKind::NotAvailable, "There is no stored polar to write: show a polar view first.");
    return WriteTextFile(path, PolarTableText(PolarTablesOf(polars)));
}

Status WriteTextFile(const std::string& path, const std::string& text) {
    return WriteFileAtomically(path, text);
}

} // namespace ribcraft
