// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets share: taking numbers and choices from the front of the fuzzer's bytes
// (the rest stays for text), and the rule check that turns a broken rule into a crash the
// fuzzer reports with its input.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ribcraft::fuzz {

[[noreturn]] inline void Broken(const char* target, const char* rule) {
    std::fprintf(stderr, "%s: %s\n", target, rule);
    std::abort();
}

inline void Require(bool held, const char* target, const char* rule) {
    if (!held) Broken(target, rule);
}

// Reads the input from the front; past its end every value is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t word() { return uint16_t(byte() | (byte() << 8)); }
    // One of n choices (n >= 1).
    int choice(int n) { return int(byte() % unsigned(n)); }
    // A value in [low, high] in 65536 steps.
    double in(double low, double high) { return low + (high - low) * word() / 65535.0; }
    // Sometimes an extreme, else a value in the range: the edges are where faults live.
    double wide(double low, double high) {
        switch (byte() % 16) {
        case 0:
            return 0.0;
        case 1:
            return -low;
        case 2:
            return 1e300;
        case 3:
            return -1e-300;
        case 4:
            return NAN;
        default:
            return in(low, high);
        }
    }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(m_data) + std::min(m_at, m_size), m_size - std::min(m_at, m_size)};
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A NACA section the program accepts, chosen by two bytes: 4 digits (camber 0-9, its place 1-9,
// thickness 06-30) or 5 digits of the 230xx family.
inline std::string NacaDigits(Bytes& in) {
    const int a = in.byte(), b = in.byte();
    const int thickness = 6 + b % 25;
    char text[8];
    if (a % 5 == 4)
        std::snprintf(text, sizeof text, "230%02d", thickness);
    else
        std::snprintf(text, sizeof text, "%d%d%02d", a % 10, 1 + (a / 10) % 9, thickness);
    return text;
}

} // namespace ribcraft::fuzz
