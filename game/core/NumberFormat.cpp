#include "game/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace game::NumberFormat {

namespace {

// Shortest round-trip digits of |v| and its decimal exponent: v = 0.d1d2d3... x 10^(exp + 1).
struct Digits {
    std::string digits;  // no leading zeros (empty for zero)
    int exp = 0;         // exponent of the first digit
};

Digits shortestDigits(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string s(buf, r.ptr);  // "d.ddde+XX"
    Digits d;
    auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.exp = std::atoi(s.c_str() + e + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.digits.clear();
    return d;
}

// Fixed-point text of the digits with `decimals` places, rounded half away from zero.
std::string roundFixed(const Digits& d, int decimals) {
    // Integer digits and fraction digits as one digit string with a known point position.
    int intCount = d.exp + 1;  // may be <= 0
    std::string all;
    if (intCount <= 0) {
        all = std::string(static_cast<std::size_t>(1 - intCount), '0') + d.digits;
        intCount = 1;
    } else {
        all = d.digits;
        if (static_cast<int>(all.size()) < intCount)
            all.append(static_cast<std::size_t>(intCount) - all.size(), '0');
    }
    std::size_t keep = static_cast<std::size_t>(intCount + decimals);
    if (all.size() < keep) all.append(keep - all.size(), '0');
    bool roundUp = all.size() > keep && all[keep] >= '5';
    all.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++intCount;
        }
    }
    std::string intPart = all.substr(0, static_cast<std::size_t>(intCount));
    std::size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    std::string out = intPart;
    if (decimals > 0) out += "." + all.substr(static_cast<std::size_t>(intCount));
    return out;
}

}  // namespace

std::string plain(int v) {
    return std::to_string(v);
}

std::string plain(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    Digits d = shortestDigits(v);
    std::string sign = v < 0 ? "-" : "";
    if (d.exp >= 15 || d.exp < -4) {
        std::string m = d.digits.substr(0, 1);
        if (d.digits.size() > 1) m += "." + d.digits.substr(1);
        std::string e = std::to_string(std::abs(d.exp));
        if (e.size() < 2) e = "0" + e;
        return sign + m + "E" + (d.exp < 0 ? "-" : "+") + e;
    }
    // Plain fixed text with exactly the shortest digits.
    return sign + roundFixed(d, std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exp));
}

std::string fixed(float v, int decimals) {
    if (std::isnan(v) || std::isinf(v)) return plain(v);
    std::string body = roundFixed(shortestDigits(v), decimals < 0 ? 0 : decimals);
    bool zero = body.find_first_not_of("0.") == std::string::npos;
    return (v < 0 && !zero ? "-" : "") + body;
}

}  // namespace game::NumberFormat
