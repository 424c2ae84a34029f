// The game's float trigonometry (see Trig.h). Every step is a double-precision +, -, *, / or
// square root of the one before, so the result is the same on every IEEE machine as long as no
// two of them are fused into one (this file is compiled with -ffp-contract=off for that).
//
// This file includes no C library header on purpose: it defines the C library's names below,
// and a header's declaration of them would carry that library's own `noexcept`/`throw()` marking.
#include "engine/core/Trig.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 as the sum of its first 33 bits and the rest: a quarter-turn count k under 2^19 times the
// first part is exact, so x - k * pi/2 loses nothing to cancellation.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiLow = 0x1.0b4611a626331p-34;
// Past this magnitude a float holds too many quarter turns for the split above.
constexpr float kLargeAngle = 0x1p19f;

// The first 256 bits of 2/pi's binary fraction (bit 1 is the halves place), for the quarter
// turns in a large angle; computed with integer arithmetic from Machin's formula for pi.
constexpr std::uint32_t kTwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                            0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

// The compilers' own forms of these, which need no C library header.
bool IsNan(double x) {
    return __builtin_isnan(x);
}
bool IsInfinite(double x) {
    return __builtin_isinf(x);
}
bool SignBit(double x) {
    return __builtin_signbit(x);
}
double Abs(double x) {
    return __builtin_fabs(x);
}
double Sqrt(double x) {
    return __builtin_sqrt(x);
}
// To the nearest integer, ties to even, for |x| < 2^51: adding 1.5 * 2^52 leaves no fraction bits.
double RoundToInteger(double x) {
    constexpr double kShift = 0x1.8p52;
    return (x + kShift) - kShift;
}

// An angle as q quarter turns (mod 4) and a remainder r in [-pi/4, pi/4].
struct QuarterTurns {
    int q;
    double r;
};

// Both compilers have 128-bit integers, as an extension.
__extension__ using Uint128 = unsigned __int128;
__extension__ using Int128 = __int128;

// Bits first .. first+63 of 2/pi's fraction, with the integer places (first < 1) all zero.
std::uint64_t TwoOverPiBitsFrom(int first) {
    std::uint64_t bits = 0;
    for (int i = first; i < first + 64; ++i) {
        const bool set = i >= 1 && (kTwoOverPiBits[(i - 1) / 32] >> (31 - (i - 1) % 32) & 1u) != 0;
        bits = bits << 1 | (set ? 1u : 0u);
    }
    return bits;
}

// For |x| >= kLargeAngle: x = m * 2^k with a 24-bit integer m; x * 2/pi modulo 4 needs only the
// 128 bits of 2/pi from the 2^1 place of the product down, since earlier bits add whole
// multiples of four turns. The low 128 bits of m times that window are x * 2/pi mod 4 in units
// of 2^-126.
QuarterTurns ReduceLarge(float magnitude) {
    const auto bits = __builtin_bit_cast(std::uint32_t, magnitude);
    const int k = static_cast<int>(bits >> 23) - 127 - 23;
    const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int first = k - 1;
    const Uint128 window =
        static_cast<Uint128>(TwoOverPiBitsFrom(first)) << 64 | TwoOverPiBitsFrom(first + 64);
    const Uint128 product = window * m;
    int q = static_cast<int>(product >> 126);
    constexpr Uint128 kOne = static_cast<Uint128>(1) << 126;
    Int128 fraction = static_cast<Int128>(product & (kOne - 1));
    if (fraction >= static_cast<Int128>(kOne >> 1)) {
        fraction -= static_cast<Int128>(kOne);
        ++q;
    }
    return {q & 3, static_cast<double>(fraction) * 0x1p-126 * kHalfPi};
}

QuarterTurns Reduce(float x) {
    const float magnitude = __builtin_fabsf(x);
    if (magnitude >= kLargeAngle) {
        const QuarterTurns turns = ReduceLarge(magnitude);
        return x < 0 ? QuarterTurns{-turns.q & 3, -turns.r} : turns;
    }
    const double k = RoundToInteger(x * kTwoOverPi);
    return {static_cast<int>(k) & 3, (x - k * kHalfPiHigh) - k * kHalfPiLow};
}

// c[0] + z * (c[1] + z * (c[2] + ...)), from the innermost term out.
template <std::size_t N>
double Polynomial(double z, const double (&c)[N]) {
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        sum = c[i] + z * sum;
    return sum;
}

// Taylor series on [-pi/4, pi/4], in r^2 after the first term: the first term left out is
// about 2^-54 of the result for the sine, 2^-59 for the cosine.
constexpr double kSinTerms[] = {-1.0 / 6,        1.0 / 120,        -1.0 / 5040,         1.0 / 362880,
                                -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000};
constexpr double kCosTerms[] = {-1.0 / 2,       1.0 / 24,        -1.0 / 720,         1.0 / 40320,
                                -1.0 / 3628800, 1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};
// atan's series, in t^2 after the first term.
constexpr double kAtanTerms[] = {-1.0 / 3,  1.0 / 5,  -1.0 / 7,  1.0 / 9,
                                 -1.0 / 11, 1.0 / 13, -1.0 / 15, 1.0 / 17};

double SinKernel(double r) {
    const double z = r * r;
    return r + r * z * Polynomial(z, kSinTerms);
}

double CosKernel(double r) {
    return 1 + r * r * Polynomial(r * r, kCosTerms);
}

double SinOf(QuarterTurns a) {
    switch (a.q) {
        case 0:
            return SinKernel(a.r);
        case 1:
            return CosKernel(a.r);
        case 2:
            return -SinKernel(a.r);
        default:
            return -CosKernel(a.r);
    }
}

double CosOf(QuarterTurns a) {
    return SinOf({(a.q + 1) & 3, a.r});
}

// atan of t >= 0 (infinity included).
double AtanOfNonNegative(double t) {
    if (t > 1) return kHalfPi - AtanOfNonNegative(1 / t);
    // Three halvings of the angle, tan(a/2) = tan a / (1 + sqrt(1 + tan^2 a)), bring it under
    // 0.1, where the series' first term left out is under 2^-60 of the result.
    for (int i = 0; i < 3; ++i)
        t = t / (1 + Sqrt(1 + t * t));
    const double z = t * t;
    return 8 * (t + t * z * Polynomial(z, kAtanTerms));
}

double Atan2OfFinite(double y, double x) {
    const bool below = SignBit(y);
    double angle;
    if (y == 0) {
        angle = SignBit(x) ? kPi : 0;
    } else if (x == 0) {
        angle = kHalfPi;
    } else {
        angle = AtanOfNonNegative(Abs(y) / Abs(x));
        if (x < 0) angle = kPi - angle;
    }
    return below ? -angle : angle;
}

}  // namespace

namespace engine {

float Sin(float radians) {
    if (radians == 0 || IsNan(radians)) return radians + radians;
    if (IsInfinite(radians)) return radians - radians;
    return static_cast<float>(SinOf(Reduce(radians)));
}

float Cos(float radians) {
    if (IsNan(radians)) return radians + radians;
    if (IsInfinite(radians)) return radians - radians;
    return static_cast<float>(CosOf(Reduce(radians)));
}

float Tan(float radians) {
    if (radians == 0 || IsNan(radians)) return radians + radians;
    if (IsInfinite(radians)) return radians - radians;
    const QuarterTurns a = Reduce(radians);
    const double s = SinKernel(a.r), c = CosKernel(a.r);
    return static_cast<float>((a.q & 1) != 0 ? -c / s : s / c);
}

float Asin(float x) {
    if (x == 0 || IsNan(x)) return x + x;
    const double d = x;
    if (Abs(d) > 1) return static_cast<float>((d - d) / (d - d));
    // 1 - x^2 is exact: x has 24 bits, its square 48.
    return static_cast<float>(Atan2OfFinite(d, Sqrt(1 - d * d)));
}

float Acos(float x) {
    if (IsNan(x)) return x + x;
    const double d = x;
    if (Abs(d) > 1) return static_cast<float>((d - d) / (d - d));
    return static_cast<float>(Atan2OfFinite(Sqrt(1 - d * d), d));
}

float Atan(float x) {
    if (x == 0 || IsNan(x)) return x + x;
    const double angle = AtanOfNonNegative(Abs(x));
    return static_cast<float>(x < 0 ? -angle : angle);
}

float Atan2(float y, float x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    if (IsInfinite(x) || IsInfinite(y)) {
        // Only the directions count: an infinite coordinate as 1, a finite one beside it as 0.
        const double ty = IsInfinite(y) ? (y < 0 ? -1.0 : 1.0) : (SignBit(y) ? -0.0 : 0.0);
        const double tx = IsInfinite(x) ? (x < 0 ? -1.0 : 1.0) : (SignBit(x) ? -0.0 : 0.0);
        return static_cast<float>(Atan2OfFinite(ty, tx));
    }
    return static_cast<float>(Atan2OfFinite(y, x));
}

}  // namespace engine

// The C library's names for the same functions. The physics library calls sinf, cosf, sincosf,
// atan2f, acosf and asinf from inside its own code, and the navigation library cosf and sinf; a
// definition here is the one they get:
// - On the desktop they are shared libraries. The linker exports a definition in the executable
//   that a shared library in the link refers to, and the dynamic linker looks a symbol up in the
//   executable before any library, so their calls bind here, not to the C library's math
//   library (an unversioned definition answers their versioned references).
// - In the page everything is one static link, and the linker takes a symbol from the first
//   object that defines it: this file is pulled in by the game's own calls to the functions
//   above, before the C library's archive is searched.
// They live in this file, not one of their own, so that whatever calls the game's trigonometry
// also brings them into the link. Every other library in the process gets them too; they are
// full replacements, zeros, infinities and NaNs included.
extern "C" {
float sinf(float x) {
    return engine::Sin(x);
}
float cosf(float x) {
    return engine::Cos(x);
}
// The compilers turn a sine and a cosine of one angle into this.
void sincosf(float x, float* s, float* c) {
    *s = engine::Sin(x);
    *c = engine::Cos(x);
}
float tanf(float x) {
    return engine::Tan(x);
}
float asinf(float x) {
    return engine::Asin(x);
}
float acosf(float x) {
    return engine::Acos(x);
}
float atanf(float x) {
    return engine::Atan(x);
}
float atan2f(float y, float x) {
    return engine::Atan2(y, x);
}
}
