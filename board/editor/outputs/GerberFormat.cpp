#include "board/editor/outputs/GerberFormat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/editor/outputs/GerberSetup.h"

namespace board {

namespace {

std::string PadLeft(std::string text, std::size_t width, char fill) {
  if (text.size() < width) text.insert(0, width - text.size(), fill);
  return text;
}

}  // namespace

TGerberNumberFormat TGerberNumberFormat::FromSetup(const TGerberSetup& setup) {
  TGerberNumberFormat format;
  format.Units = setup.GetUnits() == 1 ? 1 : 0;
  const std::uint8_t index = std::min<std::uint8_t>(setup.GetFormat(), 2);
  format.IntegerDigits = format.Units == 1 ? 4 : 2;
  format.DecimalDigits = static_cast<std::uint8_t>(format.Units == 1 ? 2 + index : 3 + index);
  format.ZeroSuppression = setup.GetZeroSuppression();
  return format;
}

std::string TGerberNumberFormat::Number(std::int64_t units) const {
  std::string text;
  AppendNumber(text, units);
  return text;
}

TFixedDigits TGerberNumberFormat::Digits() const {
  // Leading zeros suppressed (1): no padding; trailing (any other but 0): padded,
  // the decimals' trailing zeros dropped.
  return TFixedDigits(Units, IntegerDigits, DecimalDigits, ZeroSuppression != 1,
                      ZeroSuppression != 0 && ZeroSuppression != 1);
}

namespace {

[[noreturn]] void ThrowDoesNotFit(const TGerberNumberFormat& format, std::int64_t units) {
  throw TGerberError("the coordinate " + std::to_string(units) + " does not fit the number format " +
                     std::to_string(format.IntegerDigits) + ":" + std::to_string(format.DecimalDigits));
}

}  // namespace

void TGerberNumberFormat::AppendNumber(std::string& out, std::int64_t units) const {
  char digits[TFixedDigits::kMaxSize];
  const std::size_t n = Digits().Write(digits, units);
  if (n == 0) ThrowDoesNotFit(*this, units);
  out.append(digits, n);
}

void MakeWord(const TFixedDigits& digits, const TGerberNumberFormat& format, char axis, std::int64_t units,
              TWord& word) {
  if (!FormWord(digits, axis, units, word)) ThrowDoesNotFit(format, units);
}

const TWord& TWords::Word(const TGerberNumberFormat& format, char axis, std::int64_t units) {
  if (!Digits.has_value() || !(DigitsFormat == format)) {
    Digits.emplace(format.Digits());
    DigitsFormat = format;
    FormedX.Size = FormedY.Size = 0;
  }
  TWord& formed = axis == 'X' ? FormedX : FormedY;
  if (formed.Size == 0 || formed.Value != units || formed.Text[0] != axis) MakeWord(*Digits, format, axis, units, formed);
  return formed;
}

std::string TGerberNumberFormat::FormatStatement() const {
  const char zero = ZeroSuppression == 0 ? 'D' : ZeroSuppression == 1 ? 'L' : 'T';
  const std::string digits = std::to_string(IntegerDigits) + std::to_string(DecimalDigits);
  return std::string("%FS") + zero + "AX" + digits + "Y" + digits + "*%";
}

std::string TGerberNumberFormat::ModeStatement() const { return Units == 1 ? "%MOMM*%" : "%MOIN*%"; }

std::string ListLengthText(std::int64_t units) {
  const std::int64_t thousandths = std::llabs(units) / 10;  // 1/1000 mil, truncated
  std::string whole = std::to_string(thousandths / 1000);
  if (units < 0 && thousandths != 0) whole.insert(0, 1, '-');
  return PadLeft(whole, 6, ' ') + "." + PadLeft(std::to_string(thousandths % 1000), 3, '0');
}

std::string GerberSafeText(std::string_view text) {
  std::string safe(text);
  for (char& c : safe) {
    if (c == '*' || c == '%') c = '_';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return safe;
}

std::string LayerShortCode(std::int32_t code, std::uint8_t kind) {
  switch (kind) {
    case 2: return std::to_string(code - 1);
    case 3: return "p" + std::to_string(code - 1);
    case 4: return "mix" + std::to_string(code - 1);
    case 49: return "m" + std::to_string(code - 48);
    default: break;
  }
  switch (code) {
    case 1: return "tl";
    case 48: return "bl";
    case 65: return "tp";
    case 66: return "bp";
    case 67: return "ts";
    case 68: return "bs";
    case 69: return "to";
    case 70: return "bo";
    case 71: return "dg";
    case 72: return "dd";
    case 73: return "ko";
    default: return {};
  }
}

std::string ApertureDefinition(const TDCode& a, std::uint8_t outputUnits) {
  const std::string d = std::to_string(a.GetDCodeNumber());
  const auto size = [&](std::int32_t v) { return ExactLengthText(v, outputUnits); };
  std::string out;
  const auto line = [&](const std::string& text) {
    out += text;
    out += kGerberLineEnd;
  };
  if (a.GetIsRelief() == 0) {
    if (a.GetShape() == 'C') {
      line("%ADD" + d + "C," + size(a.GetDiameter()) + "*%");
    } else if (a.GetShape() == 'R' || a.GetShape() == 'O') {
      line("%ADD" + d + a.GetShape() + "," + size(a.GetXSize()) + "X" + size(a.GetYSize()) + "*%");
    }
    return out;
  }
  line("%AMTHD" + d + "*");
  if (a.GetReliefSpokes() == 2) {
    line("1,1," + size(a.GetDiameter()) + ",0,0*");
    line("1,0," + size(a.GetXSize()) + ",0,0*");
    line("21,0," + size(a.GetReliefBarLength()) + "," + size(a.GetYSize()) + ",0,0, 45*");
  } else {
    line("7,0,0," + size(a.GetDiameter()) + "," + size(a.GetXSize()) + "," + size(a.GetYSize()) + ",45*");
  }
  line("%");
  line("%ADD" + d + "THD" + d + "*%");
  return out;
}

std::string ApertureListLine(const TDCode& a) {
  std::string out = "D" + std::to_string(a.GetDCodeNumber()) + "   ";
  switch (a.GetShape()) {
    case 'C': out += "ROUNDED       "; break;
    case 'O': out += "OCTAGONAL      "; break;
    case 'R': out += "RECTANGULAR   "; break;
    default: break;
  }
  for (std::int32_t v : {a.GetXSize(), a.GetYSize(), a.GetHoleSize()}) out += ListLengthText(v) + "  ";
  switch (a.GetUsage()) {
    case 'D': out += "LINE  "; break;
    case 'A': out += "MULTI "; break;
    case 'F': out += "FLASH "; break;
    default: break;
  }
  out += kGerberLineEnd;
  return out;
}

// One coordinate line, appended in place: with the set-up's optimisation and not
// first, the X and Y words left out when they repeat the last ones and a repeated
// D word written as "*". The line is formed in a buffer and appended whole.
void WriteCoordinate(const TGerberSetup& setup, const TGerberNumberFormat& format, TWords& w, TPoint p,
                     std::string_view d, bool first) {
  if (d.size() > sizeof(w.LastD)) throw TGerberError("a D word longer than a coordinate line allows");
  const TWord& x = w.Word(format, 'X', p.X);
  const TWord& y = w.Word(format, 'Y', p.Y);
  char line[2 * sizeof(TWord::Text) + sizeof(TWords::LastD) + 4];
  std::size_t n = 0;
  // A word is copied whole, its buffer's fixed size (the line has room for two),
  // and counted by its length: copies of a known size take no library call.
  const auto putWord = [&](const TWord& word) {
    std::memcpy(line + n, word.Text, sizeof(word.Text));
    n += word.Size;
  };
  const bool optimise = setup.GetOptimizeChangeLocations() == 1;
  if (!optimise || first || !(x == w.LastX)) putWord(x);
  if (!optimise || first || !(y == w.LastY)) putWord(y);
  // The D word compared in place: a few characters, no library call.
  bool sameD = optimise && !first && d.size() == w.LastDSize;
  for (std::size_t i = 0; sameD && i < d.size(); ++i) sameD = d[i] == w.LastD[i];
  if (!sameD) {
    if (d.size() == 4) {
      std::memcpy(line + n, d.data(), 4);
    } else {
      std::memcpy(line + n, d.data(), d.size());
    }
    n += d.size();
  } else {
    line[n++] = '*';
  }
  static_assert(kGerberLineEnd.size() == 2);
  std::memcpy(line + n, kGerberLineEnd.data(), 2);
  n += 2;
  w.Out->append(line, n);
  if (!optimise) return;
  w.LastX = x;
  w.LastY = y;
  std::memcpy(w.LastD, d.data(), d.size());
  w.LastDSize = static_cast<std::uint8_t>(d.size());
}

// A filled region: its outline closed back to the first vertex. Its lines are the
// ones WriteCoordinate gives (the first whole, "D02*"; then "D01*" once and "*"
// after it, the words that repeat left out with the optimisation), formed in one
// buffer of the thread and appended at once; a word's digits are formed only when
// its value changes.
void WriteRegion(const TGerberSetup& setup, const TGerberNumberFormat& format, TWords& w,
                 std::span<const TPoint> region) {
  if (!w.Digits.has_value() || !(w.DigitsFormat == format)) {
    w.Digits.emplace(format.Digits());
    w.DigitsFormat = format;
    w.FormedX.Size = w.FormedY.Size = 0;
  }
  const TFixedDigits& digits = *w.Digits;
  const bool optimise = setup.GetOptimizeChangeLocations() == 1;
  // The longest line: two words, a D word and the line end.
  constexpr std::size_t kLine = 2 * (TFixedDigits::kMaxSize + 1) + 4 + 2;
  constexpr std::string_view kOpen = "G36*\r\n", kClose = "G37*\r\n";
  thread_local std::vector<char> buffer;
  const std::size_t room = (region.size() + 1) * kLine + kOpen.size() + kClose.size();
  if (buffer.size() < room) buffer.resize(std::max(room, 2 * buffer.size()));
  char* const begin = buffer.data();
  char* at = begin;
  std::memcpy(at, kOpen.data(), kOpen.size());
  at += kOpen.size();
  // The word of `units` at `at` unless it repeats `last` (with the optimisation and
  // not on the first line); with the optimisation `last` then holds it.
  const auto putWord = [&](char axis, std::int64_t units, TWord& last, bool whole) {
    if (!whole && last.Value == units) return;
    const std::size_t n = digits.Write(at + 1, units);
    if (n == 0) MakeWord(digits, format, axis, units, last);  // throws: it does not fit
    at[0] = axis;
    const auto size = static_cast<std::uint8_t>(n + 1);
    if (!optimise) {
      at += size;
      return;
    }
    last.Value = units;
    // A few characters: compared in place and copied as the word's whole buffer
    // (the line has room for it), so that neither takes a library call.
    if (!whole && size == last.Size) {
      std::uint8_t i = 0;
      while (i < size && at[i] == last.Text[i]) ++i;
      if (i == size) return;
    }
    std::memcpy(last.Text, at, sizeof(last.Text));
    last.Size = size;
    at += size;
  };
  TWord& lastX = w.LastX;
  TWord& lastY = w.LastY;
  const auto put = [&](TPoint p, std::size_t line) {
    const bool whole = !optimise || line == 0;
    putWord('X', p.X, lastX, whole);
    putWord('Y', p.Y, lastY, whole);
    if (!optimise || line <= 1) {
      std::memcpy(at, line == 0 ? "D02*" : "D01*", 4);
      at += 4;
    } else {
      *at++ = '*';
    }
    std::memcpy(at, kGerberLineEnd.data(), 2);
    at += 2;
  };
  for (std::size_t k = 0; k < region.size(); ++k) put(region[k], k);
  put(region[0], region.size());
  std::memcpy(at, kClose.data(), kClose.size());
  at += kClose.size();
  w.Out->append(begin, static_cast<std::size_t>(at - begin));
  if (!optimise) return;
  std::memcpy(w.LastD, "D01*", 4);
  w.LastDSize = 4;
}

}  // namespace board
