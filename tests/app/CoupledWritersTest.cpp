// SPDX-License-Identifier: MIT
// What the writers make of a coupled polar: a point that did not converge is
// written with converged 0, left out of the listing and of the summary's
// extremes, and never counted as a result; the file names the method and
// reads back as it was written, beside a polar of the described methods.

#include <gtest/gtest.h>

#include <string>

#include "app/CoupledDriver.h"
#include "app/FileCommands.h"
#include "app/FolderPolars.h"
#include "app/PolarFile.h"
#include "app/PolarSweep.h"
#include "base/ViewCodes.h"

namespace ribcraft {
namespace {

// A coupled polar of three points whose middle one did not converge (with a
// lift above the others, as a diverging iteration may leave), and a described one.
SharedState StateWithPolars() {
    SharedState s;
    StoredPolar coupled;
    coupled.Key.SectionName = "2412";
    coupled.Key.re = 2e5;
    coupled.Key.Viscous = 1;
    coupled.Key.Ncrit = 7;
    coupled.Key.TripUpper = 1;
    coupled.Key.TripLower = 0.3;
    coupled.PolarData = {{8, 1.1, 12, -0.05, 0.1, 0.3}, {9, 3.5, 4, -0.2, 0.05, 0.3}, {10, 1.2, 15, -0.04, 0.05, 0.3}};
    coupled.Stalled = {false, false, true};
    coupled.Cdf = {5, 2, 6};
    coupled.Cdp = {7, 2, 9};
    coupled.Converged = {true, false, true};
    StoredPolar described;
    described.Key.SectionName = "2412";
    described.Key.re = 2e5;
    described.Key.PolarSolution = 1;
    described.PolarData = {{0, 0.25, 8, -0.05, 0.6, 0.8}};
    described.Stalled = {false};
    s.Polars.Polars = {coupled, described};
    s.PolarCount = 2;
    return s;
}

TEST(CoupledWriters, AnUnconvergedPointIsNeverWrittenAsConverged) {
    const SharedState s = StateWithPolars();
    ASSERT_EQ(s.Polars.Polars[0].unconvergedCount(), 1);
    EXPECT_EQ(s.Polars.Polars[1].unconvergedCount(), 0); // the described methods have no such points

    // The polar table: extended columns, the method named, converged 0 on the middle row, and the
    // described polar's coupled cells empty.
    const std::string text = PolarTableText(PolarTablesOf(ActivePolars(s)));
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string(PolarTableHeader) + std::string(CoupledPolarColumns));
    EXPECT_NE(text.find("\"2412\",0,0,2e+05,9,3.5,0.004,-0.2,0.05,0.3,0,0.002,0.002,0,coupled,7,1,0.3\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(",10,1.2,0.015,-0.04,0.05,0.3,1,0.006,0.009,1,coupled,7,1,0.3\n"), std::string::npos);
    EXPECT_NE(text.find(",0,0.25,0.008,-0.05,0.6,0.8,0,,,1,described,,,\n"), std::string::npos);
    const auto back = ReadPolarTable(text);
    ASSERT_TRUE(back.ok()) << back.status().message();
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(*back, PolarTablesOf(ActivePolars(s)));
    EXPECT_FALSE((*back)[0].rows[1].converged);
    EXPECT_EQ(PolarTableText(*back), text);
    // A file of the described methods only keeps its eleven columns.
    SharedState plain = s;
    plain.Polars.Polars.erase(plain.Polars.Polars.begin());
    plain.PolarCount = 1;
    const std::string old = PolarTableText(PolarTablesOf(ActivePolars(plain)));
    EXPECT_EQ(old.substr(0, old.find('\n')), PolarTableHeader);

    // The listing of the Save command names the method, counts the point and leaves it out.
    SharedState listing = s;
    listing.VFlag = ViewCode::Polar;
    const std::string saved = AsciiFileText(listing);
    EXPECT_NE(saved.find(CoupledPolarLabel(s.Polars.Polars[0]) + ", 1 unconverged points left out"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("3.50000"), std::string::npos) << saved;
    EXPECT_NE(saved.find("1.20000"), std::string::npos);

    // The folder summary's extremes come from converged points only (and keep the coupled
    // solution's stalled points, which it predicts).
    FolderPolarsReport report;
    SectionPolars& section = report.sections.emplace_back();
    section.file = "2412.dat";
    section.section = "2412";
    section.polars.push_back(PolarTablesOf(ActivePolars(s))[0]);
    const std::string summary = FolderSummaryText(report);
    EXPECT_NE(summary.find("\"2412.dat\",\"2412\",2e+05,3,1.2,10,0.012,"), std::string::npos) << summary;
}

// Damaged coupled cells are refused with the line named, as the described columns are.
TEST(CoupledWriters, DamagedCoupledCellsAreRefused) {
    const std::string head = std::string(PolarTableHeader) + std::string(CoupledPolarColumns) + "\n";
    const std::string row = "\"2412\",0,0,1e+06,2,0.3,0.007,-0.05,0.5,0.75,0,";
    for (const std::string& bad :
         {row + "0.004,0.003,2,coupled,9,1,1\n", row + "0.004,0.003,1,other,9,1,1\n", row + "x,0.003,1,coupled,9,1,1\n",
          row + "0.004,0.003,1,described,,,\n", row + ",,0,described,,,\n", row + "0.004,0.003,1,coupled,9,1\n"}) {
        const auto r = ReadPolarTable(head + bad);
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_EQ(r.status().message().rfind("line 2: ", 0), 0u) << r.status().message();
    }
}

} // namespace
} // namespace ribcraft
