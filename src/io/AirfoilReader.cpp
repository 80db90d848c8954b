// SPDX-License-Identifier: MIT
#include "io/AirfoilReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>

namespace ribcraft {
namespace {

// Plausibility limits, as fractions of the chord (see docs/decisions.md).
constexpr double kMaxEndMismatch = 0.1;      // the two surfaces' ends differ in x by more: refused
constexpr double kCrossingTolerance = 0.002; // lower above upper by more: the surfaces cross
constexpr double kMaxTrailingEdgeGap = 0.25; // an open trailing edge wider than this: refused
constexpr double kThickTrailingEdge = 0.02;  // wider than this: a warning
constexpr double kSpikeCosine = 0.866;       // two legs meeting at less than 30 degrees ...
constexpr double kSpikeHeight = 0.005;       // ... both longer than this, tip not forward: a spike
constexpr int kFewPoints = 10;               // fewer points on a surface: a warning

struct Field {
    std::string text;
    int line = 0; // 0 = first line after the name
};

// Splits the text after the name line into fields; blanks, tabs, commas and line ends separate them.
std::vector<Field> splitFields(std::string_view body) {
    std::vector<Field> fields;
    int line = 0;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) fields.push_back({current, line});
        current.clear();
    };
    for (char c : body) {
        if (c == '\n') {
            flush();
            ++line;
        } else if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\f' || c == '\v') {
            flush();
        } else {
            current.push_back(c);
        }
    }
    flush();
    return fields;
}

// The whole field as a number, or nothing ("0.5x", "abc", "nan", "inf" are not numbers).
std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    if (text[0] == '+' && (text.size() < 2 || text[1] == '-' || text[1] == '+')) return std::nullopt;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double v = 0.0;
    auto res = std::from_chars(first, last, v); // independent of the C locale
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool isIntegerText(const std::string& text) {
    size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return i < text.size() && std::all_of(text.begin() + static_cast<long>(i), text.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Any line end (CR LF, or CR alone as old Macintosh files have) becomes LF.
std::string unifiedLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
            continue;
        }
        out.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// The length of the well-formed UTF-8 sequence at text[i] (2 to 4), or 0.
size_t utf8Length(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// The name as text that is safe to print and write: control characters (C0, DEL and the C1
// range, in UTF-8 or as single bytes) become blanks, so a name can never move the cursor,
// ring the bell or start an escape sequence in a terminal. Other bytes are kept.
std::string printableName(std::string_view raw) {
    std::string name;
    for (size_t i = 0; i < raw.size();) {
        const auto b = static_cast<unsigned char>(raw[i]);
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) {
            name.push_back(' ');
            ++i;
        } else if (const size_t n = b >= 0x80 ? utf8Length(raw, i) : 0; n > 0) {
            const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(raw[i + 1]) <= 0x9F;
            if (c1)
                name.push_back(' ');
            else
                name.append(raw.substr(i, n));
            i += n;
        } else {
            name.push_back(raw[i]);
            ++i;
        }
    }
    return name;
}

std::string_view trimmed(std::string_view line) {
    const size_t a = line.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return line.substr(a, line.find_last_not_of(" \t") - a + 1);
}

// The Save command's listing heads each block with "Upper Surface Coordinates (x,y) 60 Points"
// (and "Lower ..."): such a line is replaced by its count, which makes the listing a file of the
// Counted layout. Returns whether both headings were found.
bool countsFromHeadings(std::string& body) {
    std::string out;
    bool upper = false, lower = false;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string_view line = trimmed(std::string_view(body).substr(start, end - start));
        const bool isUpper = line.starts_with("Upper Surface "), isLower = line.starts_with("Lower Surface ");
        constexpr std::string_view Tail = " Points";
        if ((isUpper || isLower) && line.ends_with(Tail)) {
            line.remove_suffix(Tail.size());
            line = line.substr(line.find_last_of(' ') + 1);
            (isUpper ? upper : lower) = true;
        }
        out.append(line);
        if (end < body.size()) out.push_back('\n');
        start = end + 1;
    }
    if (upper && lower) body = std::move(out);
    return upper && lower;
}

// A name line of exactly two numbers: the first point of a Selig loop written without a name.
bool lineIsAPoint(std::string_view line) {
    const std::vector<Field> f = splitFields(line);
    return f.size() == 2 && number(f[0].text) && number(f[1].text);
}

Status fail(std::string_view detail) {
    return Status::Error(ErrorKind::BadFile, AirfoilReadMessage(detail));
}

bool countInRange(double v) {
    return v == std::floor(v) && v >= 2 && v <= MaxAirfoilFilePoints;
}

// Reads `count` pairs starting at fields[pos] into xs and ys, or says why they cannot be read.
Status readPairs(const std::vector<Field>& fields, size_t& pos, int count, std::vector<double>& xs,
                 std::vector<double>& ys) {
    for (int i = 0; i < count; ++i) {
        if (pos + 2 > fields.size()) return fail("The file ends before the last point of a surface.");
        auto x = number(fields[pos].text);
        auto y = number(fields[pos + 1].text);
        if (!x || !y) return fail("\"" + fields[x ? pos + 1 : pos].text + "\" is not a number.");
        xs.push_back(*x);
        ys.push_back(*y);
        pos += 2;
    }
    return Status::Ok();
}

// Reads the number of points at fields[pos] (2 to MaxAirfoilFilePoints) into count, or says why
// it is not one.
Status readCount(const std::vector<Field>& fields, size_t& pos, int& count) {
    if (pos >= fields.size()) return fail("A number of points is missing.");
    auto v = number(fields[pos].text);
    if (!v || !countInRange(*v))
        return fail("\"" + fields[pos].text + "\" is not a number of points from 2 to " +
                    std::to_string(MaxAirfoilFilePoints) + ".");
    count = static_cast<int>(*v);
    ++pos;
    return Status::Ok();
}

// Counted layout: count, pairs, count, pairs. Text after the lower list is ignored (with a
// warning); numbers there are refused.
Result<AirfoilFileData> readCounted(const std::vector<Field>& fields) {
    AirfoilFileData d;
    d.layout = AirfoilFileLayout::Counted;
    size_t pos = 0;
    Status st = readCount(fields, pos, d.NUpper);
    if (st) st = readPairs(fields, pos, d.NUpper, d.XUpper, d.YUpper);
    if (st) st = readCount(fields, pos, d.NLower);
    if (st) st = readPairs(fields, pos, d.NLower, d.XLower, d.YLower);
    if (!st) return st;
    // More numbers than the counts say mean a count is wrong: the section would be cut short.
    for (size_t i = pos; i < fields.size(); ++i)
        if (number(fields[i].text)) return fail("There are more points after the lower surface than its count says.");
    if (pos < fields.size()) d.warnings.push_back("The text after the lower surface is ignored.");
    return d;
}

// Lednicer layout: the two counts on the first data line, then both lists; nothing may follow.
Result<AirfoilFileData> readLednicer(const std::vector<Field>& fields) {
    AirfoilFileData d;
    d.layout = AirfoilFileLayout::Lednicer;
    size_t pos = 0;
    Status st = readCount(fields, pos, d.NUpper);
    if (st) st = readCount(fields, pos, d.NLower);
    if (st) st = readPairs(fields, pos, d.NUpper, d.XUpper, d.YUpper);
    if (st) st = readPairs(fields, pos, d.NLower, d.XLower, d.YLower);
    if (!st) return st;
    if (pos != fields.size()) return fail("There is data after the lower surface.");
    return d;
}

// Selig layout: one loop from the trailing edge over the upper surface and back along the lower.
Result<AirfoilFileData> readSelig(const std::vector<Field>& fields) {
    for (size_t i = 0; i < fields.size(); i += 2)
        if (i + 1 >= fields.size() || fields[i].line != fields[i + 1].line ||
            (i + 2 < fields.size() && fields[i + 2].line == fields[i].line))
            return fail("A line does not hold one x y pair.");
    std::vector<double> xs, ys;
    size_t pos = 0;
    if (Status st = readPairs(fields, pos, static_cast<int>(fields.size() / 2), xs, ys); !st) return st;
    if (xs.size() < 3) return fail("The file holds fewer than three points.");
    const size_t le = static_cast<size_t>(std::min_element(xs.begin(), xs.end()) - xs.begin());
    AirfoilFileData d;
    d.layout = AirfoilFileLayout::Selig;
    for (size_t i = le + 1; i-- > 0;) {
        d.XUpper.push_back(xs[i]);
        d.YUpper.push_back(ys[i]);
    }
    d.XLower.assign(xs.begin() + static_cast<long>(le), xs.end());
    d.YLower.assign(ys.begin() + static_cast<long>(le), ys.end());
    d.NUpper = static_cast<int>(d.XUpper.size());
    d.NLower = static_cast<int>(d.XLower.size());
    if (d.NUpper < 2 || d.NLower < 2) return fail("The leading edge is an end of the list of points.");
    // The loop starts and ends at the trailing edge (open or closed).
    const double span = *std::max_element(xs.begin(), xs.end()) - xs[le];
    const double te = xs[le] + 0.99 * span;
    if (!(xs.front() >= te && xs.back() >= te))
        return fail("The list of points does not start and end at the trailing edge.");
    return d;
}

// A surface must span some x range and start and end at its extremes, in either order.
Status checkSurface(const std::vector<double>& xs, const std::vector<double>& ys, const char* surface) {
    for (size_t i = 0; i < xs.size(); ++i)
        if (std::fabs(xs[i]) > MaxAirfoilCoordinate || std::fabs(ys[i]) > MaxAirfoilCoordinate)
            return fail(std::string("A coordinate of the ") + surface + " surface is out of range.");
    auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    const double span = *hi - *lo;
    if (!(span > 0)) return fail(std::string("All points of the ") + surface + " surface have the same x.");
    const double tol = 1e-9 * span;
    const bool forward = xs.front() <= *lo + tol && xs.back() >= *hi - tol;
    const bool backward = xs.front() >= *hi - tol && xs.back() <= *lo + tol;
    if (!forward && !backward)
        return fail(std::string("The ") + surface +
                    " surface does not run from the leading edge to the trailing edge.");
    return Status::Ok();
}

void reverseList(std::vector<double>& xs, std::vector<double>& ys) {
    std::reverse(xs.begin(), xs.end());
    std::reverse(ys.begin(), ys.end());
}

// y of a list running forward in x at x (clamped to the list's ends).
double yAt(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
    if (x <= xs.front()) return ys.front();
    if (x >= xs.back()) return ys.back();
    const size_t k = static_cast<size_t>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    const double x0 = xs[k - 1], x1 = xs[k];
    return x1 > x0 ? ys[k - 1] + (ys[k] - ys[k - 1]) * (x - x0) / (x1 - x0) : ys[k];
}

// Thickness (upper minus lower) at n + 1 even stations over the x range both lists share.
std::vector<double> thicknessSamples(const AirfoilFileData& d, int n) {
    const double a = std::max(d.XUpper.front(), d.XLower.front());
    const double b = std::min(d.XUpper.back(), d.XLower.back());
    std::vector<double> t;
    for (int k = 0; k <= n; ++k) {
        const double x = a + (b - a) * k / n;
        t.push_back(yAt(d.XUpper, d.YUpper, x) - yAt(d.XLower, d.YLower, x));
    }
    return t;
}

std::string format(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(3);
    out << v;
    return out.str();
}

// A point the outline runs out to and straight back from, sideways: a point typed wrongly, not
// a shape any section has. Both legs are longer than kSpikeHeight chords and meet at less than
// 30 degrees; a sharp nose is no spike, because its tip points forward.
Status findSpike(const AirfoilFileData& d, double chord) {
    // The loop from the lower trailing edge round the nose to the upper trailing edge.
    std::vector<double> x(d.XLower.rbegin(), d.XLower.rend()), y(d.YLower.rbegin(), d.YLower.rend());
    const size_t from = (d.XUpper.front() == x.back() && d.YUpper.front() == y.back()) ? 1 : 0;
    x.insert(x.end(), d.XUpper.begin() + static_cast<long>(from), d.XUpper.end());
    y.insert(y.end(), d.YUpper.begin() + static_cast<long>(from), d.YUpper.end());
    for (size_t k = 1; k + 1 < x.size(); ++k) {
        const double ax = x[k - 1] - x[k], ay = y[k - 1] - y[k];
        const double bx = x[k + 1] - x[k], by = y[k + 1] - y[k];
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        if (!(std::min(la, lb) > kSpikeHeight * chord)) continue;
        const double ux = ax / la + bx / lb, uy = ay / la + by / lb; // into the spike's base
        const double cosLegs = (ax * bx + ay * by) / (la * lb);
        const double tipX = -ux / std::max(std::hypot(ux, uy), 1e-300); // x share of the tip's direction
        if (cosLegs > kSpikeCosine && tipX > -0.5)
            return fail("The outline has a spike at x = " + format(x[k]) + ", y = " + format(y[k]) + ".");
    }
    return Status::Ok();
}

bool runsForward(const std::vector<double>& xs) {
    return std::is_sorted(xs.begin(), xs.end());
}

// Puts a section that does not lie on the unit chord onto it (see the header). The lists are
// joined into one loop from the lower trailing edge round the nose, which is moved, turned and
// scaled, then split again at its point of least x, the new leading edge. A section already on
// the unit chord (within a ten-thousandth of the chord) is left as it was written; one whose
// turned loop would not split into two lists running forward is left unturned.
void normaliseOntoChord(AirfoilFileData& d) {
    constexpr double kOnChord = 1e-4;
    const double teX = 0.5 * (d.XUpper.back() + d.XLower.back());
    const double teY = 0.5 * (d.YUpper.back() + d.YLower.back());
    std::vector<double> x(d.XLower.rbegin(), d.XLower.rend()), y(d.YLower.rbegin(), d.YLower.rend());
    const size_t from = (d.XUpper.front() == x.back() && d.YUpper.front() == y.back()) ? 1 : 0;
    x.insert(x.end(), d.XUpper.begin() + static_cast<long>(from), d.XUpper.end());
    y.insert(y.end(), d.YUpper.begin() + static_cast<long>(from), d.YUpper.end());
    size_t le = 0;
    double far = -1;
    for (size_t i = 0; i < x.size(); ++i)
        if (const double r = std::hypot(x[i] - teX, y[i] - teY); r > far) far = r, le = i;
    const double leX = x[le], leY = y[le];
    if (std::hypot(leX, leY) <= kOnChord && std::hypot(teX - 1, teY) <= kOnChord) return;
    const double dx = teX - leX, dy = teY - leY, c2 = dx * dx + dy * dy;
    if (!(c2 > 0)) return;
    for (size_t i = 0; i < x.size(); ++i) {
        const double px = x[i] - leX, py = y[i] - leY;
        x[i] = (px * dx + py * dy) / c2;
        y[i] = (py * dx - px * dy) / c2;
    }
    // Every point lies at most one chord from the trailing edge, so the leading edge has the least x.
    const size_t split = static_cast<size_t>(std::min_element(x.begin(), x.end()) - x.begin());
    if (split == 0 || split + 1 >= x.size()) return;
    std::vector<double> xu(x.begin() + static_cast<long>(split), x.end());
    std::vector<double> yu(y.begin() + static_cast<long>(split), y.end());
    std::vector<double> xl(x.rend() - static_cast<long>(split) - 1, x.rend());
    std::vector<double> yl(y.rend() - static_cast<long>(split) - 1, y.rend());
    if (!runsForward(xu) || !runsForward(xl)) return;
    d.XUpper = std::move(xu);
    d.YUpper = std::move(yu);
    d.XLower = std::move(xl);
    d.YLower = std::move(yl);
    d.NUpper = static_cast<int>(d.XUpper.size());
    d.NLower = static_cast<int>(d.XLower.size());
    const double degrees = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    d.notices.push_back("The section is not on the unit chord: it is moved, turned by " + format(-degrees) +
                        " degrees and scaled by " + format(1 / std::sqrt(c2)) +
                        " to put its leading edge at (0, 0) and its trailing edge at (1, 0).");
}

// A natural cubic spline through (t[i], v[i]), t increasing; the second derivatives.
std::vector<double> splineMoments(const std::vector<double>& t, const std::vector<double>& v) {
    const size_t n = t.size();
    std::vector<double> m(n, 0.0), c(n, 0.0), r(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
        const double diag = 2 * (h0 + h1) - h0 * c[i - 1];
        c[i] = h1 / diag;
        r[i] = (6 * ((v[i + 1] - v[i]) / h1 - (v[i] - v[i - 1]) / h0) - h0 * r[i - 1]) / diag;
    }
    for (size_t i = n - 1; i-- > 1;)
        m[i] = r[i] - c[i] * m[i + 1];
    return m;
}

double splineAt(const std::vector<double>& t, const std::vector<double>& v, const std::vector<double>& m, double at) {
    size_t k = static_cast<size_t>(std::upper_bound(t.begin(), t.end(), at) - t.begin());
    k = std::clamp<size_t>(k, 1, t.size() - 1);
    const double h = t[k] - t[k - 1], a = (t[k] - at) / h, b = (at - t[k - 1]) / h;
    return a * v[k - 1] + b * v[k] + ((a * a * a - a) * m[k - 1] + (b * b * b - b) * m[k]) * h * h / 6;
}

// A surface with more points than a section keeps is re-splined to that many: a cubic spline in
// arc length through the file's points, sampled at evenly spaced fractional point numbers, so
// the file's own clustering (at the nose, at the trailing edge) is kept along with both ends.
// Should the spline turn back in x between dense points, every point is taken from the file
// instead (the nearest one to each fractional number).
void fitToCapacity(std::vector<double>& xs, std::vector<double>& ys, int& count, const char* surface,
                   std::vector<std::string>& notices) {
    constexpr size_t keep = MaxAirfoilSurfacePoints;
    const size_t n = xs.size();
    if (n <= keep) return;
    std::vector<double> t{0.0}, px{xs[0]}, py{ys[0]};
    std::vector<size_t> index{0};
    for (size_t i = 1; i < n; ++i)
        if (const double step = std::hypot(xs[i] - px.back(), ys[i] - py.back()); step > 0) {
            t.push_back(t.back() + step);
            px.push_back(xs[i]);
            py.push_back(ys[i]);
            index.push_back(i);
        }
    std::vector<double> nx, ny;
    if (t.size() >= keep) {
        const std::vector<double> mx = splineMoments(t, px), my = splineMoments(t, py);
        for (size_t k = 0; k < keep; ++k) {
            const double u = static_cast<double>(k) * static_cast<double>(t.size() - 1) / (keep - 1);
            const size_t i = std::min(static_cast<size_t>(u), t.size() - 2);
            const double at = k + 1 == keep ? t.back() : t[i] + (u - static_cast<double>(i)) * (t[i + 1] - t[i]);
            nx.push_back(k + 1 == keep ? px.back() : splineAt(t, px, mx, at));
            ny.push_back(k + 1 == keep ? py.back() : splineAt(t, py, my, at));
        }
        nx.front() = px.front();
        ny.front() = py.front();
    }
    if (nx.size() != keep || !runsForward(nx)) {
        nx.clear();
        ny.clear();
        for (size_t k = 0; k < keep; ++k) {
            const size_t i = static_cast<size_t>(
                std::lround(static_cast<double>(k) * static_cast<double>(n - 1) / static_cast<double>(keep - 1)));
            nx.push_back(xs[i]);
            ny.push_back(ys[i]);
        }
    }
    notices.push_back(std::string("The ") + surface + " surface has " + std::to_string(n) +
                      " points, more than a section holds: it is re-splined to " + std::to_string(keep) + ".");
    xs = std::move(nx);
    ys = std::move(ny);
    count = static_cast<int>(keep);
}

// Puts both lists from the leading edge to the trailing edge, the upper one above, and checks
// that they can describe a section at all. Adds warnings for shapes a real file may have.
Result<AirfoilFileData> validated(AirfoilFileData d) {
    if (Status upper = checkSurface(d.XUpper, d.YUpper, "upper"); !upper) return upper;
    if (Status lower = checkSurface(d.XLower, d.YLower, "lower"); !lower) return lower;

    // Lists from the trailing edge are turned round.
    if (d.XUpper.front() > d.XUpper.back()) reverseList(d.XUpper, d.YUpper);
    if (d.XLower.front() > d.XLower.back()) reverseList(d.XLower, d.YLower);
    for (const auto* list : {&d.XUpper, &d.XLower})
        for (size_t i = 1; i < list->size(); ++i)
            if ((*list)[i] < (*list)[i - 1])
                return fail(std::string("The ") + (list == &d.XUpper ? "upper" : "lower") +
                            " surface turns back at x = " + format((*list)[i - 1]) + ".");

    const double le = std::min(d.XUpper.front(), d.XLower.front());
    const double chord = std::max(d.XUpper.back(), d.XLower.back()) - le;
    if (std::fabs(d.XUpper.back() - d.XLower.back()) > kMaxEndMismatch * chord ||
        std::fabs(d.XUpper.front() - d.XLower.front()) > kMaxEndMismatch * chord)
        return fail("The upper and lower surfaces do not cover the same chord.");

    // The list that lies below is the lower surface, whichever came first in the file.
    std::vector<double> t = thicknessSamples(d, 200);
    double area = 0;
    for (double v : t)
        area += v;
    if (area < 0) {
        std::swap(d.XUpper, d.XLower);
        std::swap(d.YUpper, d.YLower);
        std::swap(d.NUpper, d.NLower);
        for (double& v : t)
            v = -v;
    }
    if (*std::min_element(t.begin(), t.end()) < -kCrossingTolerance * chord)
        return fail("The upper and lower surfaces cross.");

    if (Status spike = findSpike(d, chord); !spike) return spike;

    const double gap = std::hypot(d.XUpper.back() - d.XLower.back(), d.YUpper.back() - d.YLower.back()) / chord;
    if (gap > kMaxTrailingEdgeGap) return fail("The trailing edge is open by " + format(gap) + " chords.");
    if (gap > kThickTrailingEdge)
        d.warnings.push_back("The trailing edge is " + format(100 * gap) + "% of the chord thick.");
    if (std::min(d.NUpper, d.NLower) < kFewPoints)
        d.warnings.push_back("A surface has only " + std::to_string(std::min(d.NUpper, d.NLower)) +
                             " points; the section follows straight lines between them.");
    normaliseOntoChord(d);
    fitToCapacity(d.XUpper, d.YUpper, d.NUpper, "upper", d.notices);
    fitToCapacity(d.XLower, d.YLower, d.NLower, "lower", d.notices);
    return d;
}

bool looksLikeLednicerCounts(const std::vector<Field>& fields) {
    if (fields.size() < 2 || fields[0].line != fields[1].line) return false;
    if (fields.size() > 2 && fields[2].line == fields[0].line) return false;
    auto a = number(fields[0].text);
    auto b = number(fields[1].text);
    return a && b && countInRange(*a) && countInRange(*b);
}

} // namespace

Result<AirfoilFileData> ParseAirfoilText(std::string_view raw) {
    if (raw.size() > static_cast<size_t>(MaxAirfoilFileBytes)) return fail("The file is larger than 1 MiB.");
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    if (raw.empty()) return fail("The file is empty.");
    const std::string text = unifiedLineEnds(raw);
    const size_t eol = text.find('\n');
    std::string name = text.substr(0, eol);
    std::string body = eol == std::string::npos ? std::string() : text.substr(eol + 1);
    const bool listing = countsFromHeadings(body);
    if (listing && name.starts_with("Coordinates for ")) name.erase(0, std::string_view("Coordinates for ").size());
    const std::vector<Field> fields = splitFields(body);
    if (fields.empty() && !lineIsAPoint(name)) return fail("The file holds no coordinates.");

    // When no layout fits, the reason given is that of a layout that read the lists whole but
    // found no section in them, else that of the first layout the file looked like.
    std::optional<Status> firstRead, firstShape;
    auto attempt = [&](Result<AirfoilFileData> read) {
        const bool whole = read.ok();
        Result<AirfoilFileData> d = whole ? validated(std::move(read).value()) : std::move(read);
        std::optional<Status>& keep = whole ? firstShape : firstRead;
        if (!d && !keep) keep = d.status();
        return d;
    };
    Result<AirfoilFileData> result = fail("No layout fits.");
    const bool countFirst = !fields.empty() && (isIntegerText(fields[0].text) ||
                                                (number(fields[0].text) && countInRange(*number(fields[0].text)) &&
                                                 (fields.size() < 2 || fields[1].line != fields[0].line)));
    if (countFirst) {
        Result<AirfoilFileData> counted = readCounted(fields);
        // The listing ends its upper block one point short of the trailing edge, where the lower ends.
        if (counted && listing && counted->XUpper.back() < counted->XLower.back()) {
            AirfoilFileData& c = counted.value();
            c.XUpper.push_back(c.XLower.back());
            c.YUpper.push_back(c.YLower.back());
            ++c.NUpper;
        }
        result = attempt(std::move(counted));
    }
    if (!result && looksLikeLednicerCounts(fields)) result = attempt(readLednicer(fields));
    if (!result) result = attempt(readSelig(fields));
    // A Selig loop whose first line is a point, not a name: read with that point, without a name.
    if ((!result || result->layout == AirfoilFileLayout::Selig) && lineIsAPoint(name)) {
        Result<AirfoilFileData> whole = readSelig(splitFields(text));
        if (whole) whole = validated(std::move(whole).value());
        if (whole) {
            whole.value().warnings.push_back("The file has no name line: its first line is read as the first point.");
            return whole;
        }
    }
    if (!result) return firstShape ? *firstShape : firstRead ? *firstRead : result.status();
    AirfoilFileData d = std::move(result).value();
    d.name = printableName(name);
    return d;
}

std::string AirfoilReadMessage(std::string_view detail) {
    std::string text(AirfoilReadError);
    if (!detail.empty()) text += "\n" + std::string(detail);
    return text;
}

Result<AirfoilFileData> ReadAirfoilFile(const std::string& path) {
    // Opened without waiting for a writer: a named pipe is refused at once instead of hanging.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("The file cannot be opened.");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "It is a folder, not a file." : "It is not a regular file.");
    }
    std::string text;
    text.resize(static_cast<size_t>(MaxAirfoilFileBytes) + 1);
    size_t got = 0;
    bool bad = false;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) bad = true;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (bad) return fail("The file cannot be read.");
    text.resize(got);
    return ParseAirfoilText(text);
}

} // namespace ribcraft
