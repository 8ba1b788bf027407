#include "platform/Numerics.h"

#include <cmath>

namespace platform {

namespace {
constexpr Extended kTwo63 = 9223372036854775808.0L;

bool OutOfInt64(Extended value) {
  return std::isnan(value) || value >= kTwo63 || value < -kTwo63;
}
}  // namespace

std::int64_t Trunc(Extended value) {
  if (OutOfInt64(value)) return INT64_MIN;
  return static_cast<std::int64_t>(std::trunc(value));
}

// The processor's own sine and cosine (x87 fsin/fcos): fast, with the
// processor's range reduction.
Extended Sin(Extended x) {
  if (!(std::fabs(x) < kTwo63)) return std::isnan(x) ? x : 0.0L;
  Extended r;
  asm("fsin" : "=t"(r) : "0"(x));
  return r;
}

Extended Cos(Extended x) {
  if (!(std::fabs(x) < kTwo63)) return std::isnan(x) ? x : 0.0L;
  Extended r;
  asm("fcos" : "=t"(r) : "0"(x));
  return r;
}

}  // namespace platform
