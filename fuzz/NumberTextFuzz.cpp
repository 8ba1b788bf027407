// Number texts as typed in a dialog. A text is taken exactly when it has the
// stated form (blanks, a sign, digits with a point, an exponent, blanks) and its
// value is finite; a refused text leaves the value alone, and StrToFloat throws
// exactly where TryStrToFloat refuses. A value written by FloatToStr reads back,
// and writing that again gives the same text.
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "platform/NumberText.h"

namespace {

bool HasNumberForm(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; digit(i); ++i) ++digits;
  if (i < n && text[i] == '.')
    for (++i; digit(i); ++i) ++digits;
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  while (i < n && text[i] == ' ') ++i;
  return i == n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::Extended untouched = -1234.5L;
  platform::Extended value = untouched;
  const bool ok = platform::TryStrToFloat(text, value);
  if (!HasNumberForm(text)) fuzz::Check(!ok, "a text that is no number was taken");
  if (!ok) fuzz::Check(value == untouched, "a refused text changed the value");
  if (ok) fuzz::Check(std::isfinite(value), "a taken text gave a value that is not finite");
  bool thrown = false;
  try {
    const platform::Extended same = platform::StrToFloat(text);
    fuzz::Check(!ok || same == value, "StrToFloat and TryStrToFloat disagree on the value");
  } catch (const std::invalid_argument&) {
    thrown = true;
  }
  fuzz::Check(thrown == !ok, "StrToFloat throws where TryStrToFloat takes the text, or the other way");
  if (!ok) return 0;

  const std::string shown = platform::FloatToStr(value);
  platform::Extended again = 0;
  fuzz::Check(platform::TryStrToFloat(shown, again), "FloatToStr wrote a text that does not read back");
  fuzz::Check(platform::FloatToStr(again) == shown, "FloatToStr of the value read back gives another text");
  return 0;
}
