/*
 * Reads and writes decimal text as int64 counts of 10^-decimals, with no float except in the range
 * test. parseScaled gathers digits into an unsigned magnitude so its overflow test is exact, and
 * only then applies the sign. The writers go back through the unsigned magnitude the same way.
 * shownCents strips caption decoration and then uses parseScaled; divideHalfUp rounds quotients of
 * these integers.
 */
#include "common/exact_decimal.h"

#include <cmath>
#include <limits>

namespace corvella {

ScaledDecimal parseScaled(std::string_view t, int decimals) {
    using Problem = ScaledDecimal::Problem;
    size_t i = 0;
    bool negative = false;
    // At most one sign, and only in front.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    uint64_t magnitude = 0;
    bool overflow = false, point = false, nonZeroBeyond = false;
    int digits = 0, fraction = 0;
    auto push = [&](unsigned digit) {
        // magnitude * 10 + digit fits exactly when magnitude <= (max - digit) / 10. Once set,
        // overflow stays set, and the text is still read to its end, so a later bad character
        // gives NotANumber rather than TooLarge.
        if (overflow || magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    };
    for (; i < t.size(); ++i) {
        const char c = t[i];
        // Only the first point is skipped. A second point fails the digit test, so "1.2.3" is
        // NotANumber.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return {0, Problem::NotANumber};
        ++digits;
        const auto digit = static_cast<unsigned>(c - '0');
        if (!point) {
            push(digit);
        } else if (fraction < decimals) {
            push(digit);
            ++fraction;
        } else if (digit != 0) {
            nonZeroBeyond = true;
        }
    }
    // "", "+", "-" and "." hold no digit.
    if (digits == 0) return {0, Problem::NotANumber};
    if (nonZeroBeyond) return {0, Problem::TooManyDecimals};
    // Scales a short fraction up: "6.2" with 4 decimals becomes 62000.
    for (; fraction < decimals; ++fraction) push(0);
    // Only magnitudes up to the int64 maximum pass, so the most negative int64 itself is TooLarge.
    if (overflow || magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return {0, Problem::TooLarge};
    const auto value = static_cast<int64_t>(magnitude);
    return {negative ? -value : value, Problem::None};
}

namespace {

std::string fixedText(int64_t value, int decimals, bool trimZeros) {
    // Through the unsigned magnitude, so that the most negative value has one too.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Pads to decimals + 1 digits so that at least one whole digit stays: 5 with 2 decimals
    // becomes "005", then "0.05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    std::string out = value < 0 ? "-" : "";
    const size_t whole = digits.size() - static_cast<size_t>(decimals);
    out.append(digits, 0, whole);
    std::string fraction = digits.substr(whole);
    if (trimZeros)
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) out.append(".").append(fraction);
    return out;
}

}  // namespace

std::string scaledText(int64_t value, int decimals) {
    return fixedText(value, decimals, true);
}

std::string centsText(int64_t cents) {
    // Zeros are trimmed only for whole dollars: 800 gives "8", while 850 keeps both cents as
    // "8.50".
    return fixedText(cents, kCentDecimals, cents % 100 == 0);
}

bool scaledWithin(int64_t value, int decimals, NumberRange r) {
    const double scale = std::pow(10.0, decimals);
    // Rounding a value beyond 2^53 to double never carries it across such a bound.
    const auto v = static_cast<double>(value);
    return v >= r.lo * scale && v <= r.hi * scale;
}

int64_t divideHalfUp(int64_t n, int64_t d) {
    // C++ division truncates toward zero. For n = -5, d = 2: q = -2, r = -1, then the floor gives
    // q = -3, r = 1. Since 1 >= 2 - 1, the result is -2, so -2.5 rounds up.
    int64_t q = n / d, r = n % d;
    if (r < 0) {  // to the floor first
        --q;
        r += d;
    }
    return r >= d - r ? q + 1 : q;
}

std::optional<int64_t> shownCents(std::string_view caption) {
    std::string plain;
    for (char c : caption)
        if (c != '$' && c != ',') plain += c;
    // A caption of only '$' and ',' also counts as 0.
    if (plain.empty()) return 0;
    // "-$3.10" reaches parseScaled as "-3.10" and gives -310.
    const ScaledDecimal d = parseScaled(plain, kCentDecimals);
    if (d.problem != ScaledDecimal::Problem::None) return std::nullopt;
    return d.value;
}

std::string plainCents(int64_t cents) {
    const bool negative = cents < 0;
    const uint64_t m = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string frac = std::to_string(m % 100);
    // Two cent digits always: 5 becomes "0.05".
    if (frac.size() < 2) frac.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(m / 100) + "." + frac;
}

}  // namespace corvella
