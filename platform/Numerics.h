#pragma once
// Delphi-style numerics: the one place where rounding, truncation, integer
// division and the extended-precision real are defined for the whole suite.

#include <cfloat>
#include <cstdint>

namespace platform {

// The 80-bit extended real (64-bit mantissa) that real arithmetic is carried in.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended needs the x87 80-bit long double");

using Integer = std::int32_t;
using Cardinal = std::uint32_t;

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). NaN and values outside the 64-bit range give INT64_MIN, the
// processor's integer-indefinite value. It is the processor's own store under the
// default rounding mode, which the suite never changes; inline, as it is on every
// hot path.
inline std::int64_t Round(Extended value) {
  std::int64_t result;
  asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

// Round, then keep the low 32 bits as a signed integer (a Delphi Integer store).
inline std::int32_t RoundToInt(Extended value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Round(value)));
}

// A 64-bit intermediate held at the ends of the 32-bit range, for results that
// would otherwise wrap into a far-away coordinate.
constexpr std::int32_t ClampToInt32(std::int64_t value) {
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(value);
}

// Truncate toward zero; out-of-range values as Round.
std::int64_t Trunc(Extended value);

// Integer division and remainder truncating toward zero (Delphi div and mod).
// The divisor must not be 0.
constexpr std::int64_t Div(std::int64_t a, std::int64_t b) { return a / b; }
constexpr std::int64_t Mod(std::int64_t a, std::int64_t b) { return a % b; }

// Half of an integer, truncating toward zero (x div 2).
constexpr std::int32_t Half(std::int32_t value) { return value / 2; }
constexpr std::int64_t Half64(std::int64_t value) { return value / 2; }

// Sine and cosine in extended precision; 0 for an argument too large for the
// processor's range reduction (|x| >= 2^63), as the x87 FPU gives.
Extended Sin(Extended x);
Extended Cos(Extended x);

// Bring a real to double precision, where a value is held as a double between steps.
inline double AsDouble(Extended value) { return static_cast<double>(value); }

}  // namespace platform
