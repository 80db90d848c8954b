// SPDX-License-Identifier: MIT
#include "io/PolarTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ribcraft {

namespace {

// The base columns are the name, flap deflection, flap length, re, the six row values and stalled,
// as fields 0..10.
constexpr int kColumns = 11;
// These are fields 11..17 in the order cdf, cdp, converged, method, ncrit, trip_upper, trip_lower.
constexpr int kCoupledColumns = 7; // cdf, cdp, converged, method, ncrit, trip_upper, trip_lower

// Embedded quotes are doubled, so a"b becomes "a""b", and SplitFields undoes the doubling. Control
// characters and DEL become spaces, so a name cannot break a line.
std::string QuotedName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += "\"\"";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            out += ' ';
        else
            out += c;
    }
    return out + '"';
}

// Splits a line into fields; the first may be quoted. False when a quote is not closed.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    size_t i = 0;
    std::string field;
    // Only the first field may be quoted. Inside it, "" gives one quote, and the closing quote
    // must be followed by a comma or the end of the line.
    if (!line.empty() && line[0] == '"') {
        for (i = 1;; ++i) {
            if (i >= line.size()) return false;
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            field += line[i];
        }
        if (i < line.size() && line[i] != ',') return false;
        fields.push_back(field);
        // A line holding only a quoted name gives exactly one field.
        if (i == line.size()) return true;
        ++i; // the comma
    }
    // The remaining fields are split at every comma without quoting. A trailing comma gives an
    // empty last field, and an empty rest gives one empty field.
    for (;;) {
        const size_t comma = line.find(',', i);
        fields.emplace_back(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
        if (comma == std::string_view::npos) return true;
        i = comma + 1;
    }
}

bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so blanks, a leading '+' or an empty cell fail. Text such
    // as "inf" parses but is refused by isfinite.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

Status LineError(size_t line, const std::string& what) {
    return Status::Error(ErrorKind::BadFile, "line " + std::to_string(line) + ": " + what);
}

// The seven cells of the coupled solution's columns (fields 11..17).
Status ReadCoupledCells(const std::vector<std::string>& f, PolarTableRow& row, PolarTable& key) {
    // The caller has already checked that f holds all 18 fields. A described row needs empty
    // coupled cells and converged set to 1. A coupled row needs all five numbers and stores ncrit
    // and the trips on the key, so differing settings start a separate table.
    const std::string& method = f[14];
    const std::string& converged = f[13];
    if (converged != "0" && converged != "1") return Status::Error(ErrorKind::BadFile, "converged must be 0 or 1");
    row.converged = converged == "1";
    if (method == "described") {
        for (size_t c : {11u, 12u, 15u, 16u, 17u})
            if (!f[c].empty()) return Status::Error(ErrorKind::BadFile, "a described polar has no coupled cells");
        if (!row.converged) return Status::Error(ErrorKind::BadFile, "a described polar's points are converged");
        return Status::Ok();
    }
    if (method != "coupled") return Status::Error(ErrorKind::BadFile, "method must be coupled or described");
    key.coupled = true;
    double* values[] = {&row.cdf, &row.cdp, &key.ncrit, &key.tripUpper, &key.tripLower};
    const size_t cells[] = {11, 12, 15, 16, 17};
    for (size_t i = 0; i < 5; ++i)
        if (!ParseNumber(f[cells[i]], *values[i]))
            return Status::Error(ErrorKind::BadFile, "\"" + f[cells[i]] + "\" is not a number");
    return Status::Ok();
}

} // namespace

std::string ShortestNumber(double value) {
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back to the same double, such
    // as 0.1 giving "0.1". This is why ReadPolarTable's exact != comparisons of keys still match
    // after a write and read.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string PolarTableText(std::span<const PolarTable> polars) {
    // If any table is coupled, every row gets the extended columns. Described tables then write
    // empty cdf and cdp, converged 1 and "described" with empty settings, which is what
    // ReadCoupledCells requires.
    const bool extended = std::any_of(polars.begin(), polars.end(), [](const PolarTable& p) { return p.coupled; });
    std::string text(PolarTableHeader);
    if (extended) text += CoupledPolarColumns;
    text += '\n';
    for (const PolarTable& p : polars) {
        const std::string key = QuotedName(p.section) + ',' + ShortestNumber(p.flapDeflection) + ',' +
                                ShortestNumber(p.flapLength) + ',' + ShortestNumber(p.re) + ',';
        const std::string settings = p.coupled ? ",coupled," + ShortestNumber(p.ncrit) + ',' +
                                                     ShortestNumber(p.tripUpper) + ',' + ShortestNumber(p.tripLower)
                                               : ",described,,,";
        for (const PolarTableRow& r : p.rows) {
            text += key;
            for (double v : {r.alpha, r.cl, r.cd, r.cmQuarter, r.transitionUpper, r.transitionLower})
                text += ShortestNumber(v) + ',';
            text += r.stalled ? "1" : "0";
            if (extended) {
                if (p.coupled)
                    text += ',' + ShortestNumber(r.cdf) + ',' + ShortestNumber(r.cdp) + (r.converged ? ",1" : ",0");
                else
                    text += ",,,1";
                text += settings;
            }
            text += '\n';
        }
    }
    return text;
}

// The first line must equal the header, or the header followed by the coupled columns, and a
// trailing '\r' is dropped so CRLF text reads. A final newline adds no line, but an empty line
// inside the text is refused. Only consecutive rows with equal keys share a table.
Result<std::vector<PolarTable>> ReadPolarTable(std::string_view text) {
    bool extended = false;
    size_t columns = kColumns;
    std::vector<PolarTable> polars;
    std::vector<std::string> fields;
    size_t number = 0, start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1) {
            extended = line.size() == PolarTableHeader.size() + CoupledPolarColumns.size() &&
                       line.starts_with(PolarTableHeader) && line.ends_with(CoupledPolarColumns);
            if (line != PolarTableHeader && !extended)
                return LineError(number, "not a polar table (the column names differ)");
            columns = extended ? kColumns + kCoupledColumns : kColumns;
            continue;
        }
        if (line.empty()) return LineError(number, "empty line");
        if (!SplitFields(line, fields)) return LineError(number, "the section name's quote is not closed");
        if (fields.size() != columns)
            return LineError(number,
                             std::to_string(columns) + " fields expected, " + std::to_string(fields.size()) + " found");
        // v[0..8] hold fields 1..9: the flap deflection, flap length and re, then the six row
        // values.
        double v[kColumns - 2];
        for (int c = 1; c < kColumns - 1; ++c)
            if (!ParseNumber(fields[size_t(c)], v[c - 1]))
                return LineError(number, "\"" + fields[size_t(c)] + "\" is not a number");
        const std::string& stalled = fields[kColumns - 1];
        if (stalled != "0" && stalled != "1") return LineError(number, "stalled must be 0 or 1");
        // This initializes by position, so PolarTableRow's members must be declared in the
        // writer's order: alpha, cl, cd, cmQuarter, transitionUpper, transitionLower, stalled.
        PolarTableRow row{v[3], v[4], v[5], v[6], v[7], v[8], stalled == "1"};
        PolarTable key{fields[0], v[0], v[1], v[2], {}};
        if (extended) {
            if (Status s = ReadCoupledCells(fields, row, key); !s.ok()) return LineError(number, s.message());
        }
        const PolarTable* last = polars.empty() ? nullptr : &polars.back();
        if (!last || last->section != key.section || last->flapDeflection != key.flapDeflection ||
            last->flapLength != key.flapLength || last->re != key.re || last->coupled != key.coupled ||
            last->ncrit != key.ncrit || last->tripUpper != key.tripUpper || last->tripLower != key.tripLower)
            polars.push_back(std::move(key));
        polars.back().rows.push_back(row);
    }
    // The count is zero only for empty text. A file with just the header gives an empty vector.
    if (number == 0) return LineError(1, "the file is empty");
    return polars;
}

} // namespace ribcraft
