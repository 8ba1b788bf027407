// The Protel/Altium line: fields, keys and values, and the hand-over of a line
// to the reader of its record kind.
#include <cctype>
#include <cstring>

#include "board/exchange/ReadPCBStream.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Cuts a line of Protel text into fields, splits them into key and value, and hands the line to
// the reader of its record kind. ReadProtelLine takes the first field through ReadNextField and
// SplitKeyValue, then DispatchRecord looks its value up in a table and calls the matching reader.
// Cursor is shared state: by then it stands just past the first field. The other methods turn
// value and key text into numbers, board units, layer codes and list indices.
bool StartsWithNoCase(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && platform::SameText(text.substr(0, head.size()), head);
}

// The number after head (compared without regard to case) when it lies in
// [low, high]; -1 otherwise.
std::int32_t NumberAfter(std::string_view name, std::string_view head, std::int32_t low, std::int32_t high) {
  if (!StartsWithNoCase(name, head)) return -1;
  std::int32_t number = 0;
  if (!platform::TryStrToInt(name.substr(head.size()), number)) return -1;
  return number >= low && number <= high ? number : -1;
}

}  // namespace

// Consumes the closing bar but does not return it, so "a||b" gives "a", "" and "b". An empty
// result can therefore mean an empty field or the end of the line; only Cursor > LastIndex tells
// them apart. LastIndex is inclusive and must lie inside LineBytes.
std::string TReadPCBStream::ReadNextField() {
  std::string field;
  if (Cursor > LastIndex) return field;
  while (Cursor <= LastIndex) {
    const std::uint8_t byte = LineBytes[static_cast<std::size_t>(Cursor)];
    ++Cursor;
    if (byte == '|') break;
    field.push_back(static_cast<char>(byte));
  }
  return field;
}

// Text from the first zero byte on is dropped before the split. Only the first '=' divides, so
// "NAME=A=B" gives the value "A=B"; a field without '=' becomes a key with an empty value.
TKeyValue TReadPCBStream::SplitKeyValue(std::string_view field) {
  const std::size_t zero = field.find('\0');
  if (zero != std::string_view::npos) field = field.substr(0, zero);
  TKeyValue result;
  const std::size_t equals = field.find('=');
  if (equals == std::string_view::npos) {
    result.Key.assign(field);
  } else {
    result.Key.assign(field.substr(0, equals));
    result.Value.assign(field.substr(equals + 1));
  }
  return result;
}

// On failure result is overwritten with 0, so a caller that wants to keep an earlier value must
// parse into a local, as ReadBoardLength does.
bool TReadPCBStream::ParseReal(std::string_view value, double& result) {
  platform::Extended number = 0;
  if (!platform::TryStrToFloat(value, number)) {
    result = 0;
    return false;
  }
  result = static_cast<double>(number);
  return true;
}

bool TReadPCBStream::ParseLength(std::string_view value, double& result) {
  // Cuts the unit off at the first M of either case: "10.5mil" is parsed as "10.5". Without one,
  // unit is npos and substr keeps the whole text.
  const std::size_t unit = value.find_first_of("Mm");
  return ParseReal(value.substr(0, unit), result);
}

bool TReadPCBStream::ParseInteger(std::string_view value, std::int32_t& result) {
  std::int32_t number = 0;
  if (!platform::TryStrToInt(value, number)) {
    result = 0;
    return false;
  }
  result = number;
  return true;
}

bool TReadPCBStream::IsOverlongNumber(std::string_view value) {
  return value.size() >= 17 || value.find_first_of("Ee") != std::string_view::npos;
}

bool TReadPCBStream::ParseBoardLength(std::string_view value, std::int32_t& result) {
  double length = 0;
  const bool ok = ParseLength(value, length);
  // The product is taken in extended precision and truncated; a length beyond
  // the board's range is held at its ends rather than wrapped.
  const platform::Extended product = static_cast<platform::Extended>(length) * 10000;
  result = ok ? platform::ClampToInt32(platform::Trunc(product)) : 0;
  // Tests the product itself, so the end chosen does not depend on what Trunc gives for a huge
  // value. A length of 10.5 becomes 105000, while 300000 would be 3000000000 and is held at
  // INT32_MAX.
  if (ok && (product > INT32_MAX || product < INT32_MIN)) result = product > 0 ? INT32_MAX : INT32_MIN;
  return ok;
}

// Uses the same scale of 10000 as lengths but rounds instead of truncating. The range is tested
// before Round, so the final cast fits in 32 bits.
bool TReadPCBStream::ParseAngle(std::string_view value, std::int32_t& result) {
  double angle = 0;
  const bool ok = ParseReal(value, angle);
  const platform::Extended product = static_cast<platform::Extended>(angle) * 10000;
  if (!ok) {
    result = 0;
  } else if (product > INT32_MAX || product < INT32_MIN) {
    result = product > 0 ? INT32_MAX : INT32_MIN;
  } else {
    result = static_cast<std::int32_t>(platform::Round(product));
  }
  return ok;
}

// The tests run one after another and a later match overwrites code; a name that matches nothing
// keeps 1. Whole names must match in letter case, while the numbered heads ignore it: "mid3" gives
// 4, "MECHANICAL2" gives 50 and "PLANE2" gives 33.
std::int32_t TReadPCBStream::LayerNameToCode(std::string_view name) {
  if (name.size() > 64) name = name.substr(0, 64);
  std::int32_t code = 1;
  std::int32_t number = 0;
  if (name == "TOP") code = 1;
  if (name == "BOTTOM") code = 48;
  if ((number = NumberAfter(name, "MID", 1, 31)) > 0) code = number + 1;
  if ((number = NumberAfter(name, "MECHANICAL", 1, 16)) > 0) code = number + 48;
  if (name == "TOPOVERLAY") code = 69;
  if (name == "BOTTOMOVERLAY") code = 70;
  if (name == "TOPPASTE") code = 65;
  if (name == "BOTTOMPASTE") code = 66;
  if (name == "TOPSOLDER") code = 67;
  if (name == "BOTTOMSOLDER") code = 68;
  if (name == "DRILLGUIDE") code = 71;
  if (name == "KEEPOUT") code = 73;
  if (name == "DRILLDRAWING") code = 72;
  if ((number = NumberAfter(name, "PLANE", 1, 16)) > 0) code = number + 31;
  if (name == "MULTILAYER") code = 1;
  return code;
}

std::int32_t TReadPCBStream::LayerNumberToCode(std::int32_t number) {
  // Set for zero and negative numbers as well, and not cleared here, so one such number marks the
  // whole import.
  if (number <= 73) LayerNumberWasProtel = true;
  if (number >= 1 && number <= 31) return number;
  switch (number) {
    case 32: return 48;
    case 33: return 69;
    case 34: return 70;
    case 35: return 65;
    case 36: return 66;
    case 37: return 67;
    case 38: return 68;
    case 55: return 71;
    case 56: return 73;
    case 73: return 72;
    default: break;
  }
  // Moves two runs into the same code space that LayerNameToCode uses: 39 to 54 become 32 to 47,
  // and 57 to 72 become 49 to 64. Whatever is left, such as 0 or 74, falls back to 1.
  if (number >= 39 && number <= 54) return number - 7;
  if (number >= 57 && number <= 72) return number - 8;
  return 1;
}

std::int32_t TReadPCBStream::LayerKeyNumber(std::string_view key) {
  // Ten characters is the shortest key with one digit between "LAYER" and "NAME". "LAYER12NAME"
  // gives 12; 0 means that the key is not of this form.
  if (key.size() < 10 || key.substr(0, 5) != "LAYER" || key.substr(key.size() - 4) != "NAME") return 0;
  const std::string_view digits = key.substr(5, key.size() - 9);
  std::int32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
  }
  return platform::TryStrToInt(digits, number) ? number : 0;
}

bool TReadPCBStream::ReadBoardLength(std::string_view value, std::int32_t& target) {
  std::int32_t length = 0;
  if (!ParseBoardLength(value, length)) return false;
  target = length;
  return true;
}

std::int32_t* TReadPCBStream::VertexSlot(std::vector<std::int32_t>& list, std::int32_t index) const {
  // The index comes from the caller unchecked, so the line's own length caps how far the list can
  // grow. Index 5 on a list of two entries makes it six long with zeros in the gap. A later call
  // that grows the list can invalidate the returned pointer.
  if (index < 0 || static_cast<std::size_t>(index) > LineBytes.size()) return nullptr;
  if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1, 0);
  return &list[static_cast<std::size_t>(index)];
}

// Skips a three-character head, as IndexFromKey2 skips two. A missing or unreadable number gives
// 0, which looks the same as a real index 0.
std::int32_t TReadPCBStream::IndexFromKey3(std::string_view key) {
  std::int32_t index = 0;
  return key.size() > 3 && platform::TryStrToInt(key.substr(3), index) ? index : 0;
}

std::int32_t TReadPCBStream::IndexFromKey2(std::string_view key) {
  std::int32_t index = 0;
  return key.size() > 2 && platform::TryStrToInt(key.substr(2), index) ? index : 0;
}

void TReadPCBStream::ReadProtelLine() {
  const TKeyValue first = SplitKeyValue(ReadNextField());
  DispatchRecord(first.Key, first.Value);
}

}  // namespace board

namespace board {

void TReadPCBStream::DispatchRecord(const std::string& key, const std::string& value) {
  if (key != "RECORD" && key != "ECORD") return;
  using Reader = void (TReadPCBStream::*)();
  struct TKind {
    const char* Name;
    Reader Read;
  };
  // Kinds compare with letter case. A kind whose reader is nullptr is known
  // but its records are passed over.
  static const TKind kKinds[] = {
      {"Board", &TReadPCBStream::ReadBoardRecord}, {"Class", &TReadPCBStream::ReadClassRecord}, {"Component", &TReadPCBStream::ReadComponentRecord},
      {"Net", &TReadPCBStream::ReadNet},        {"Polygon", &TReadPCBStream::ReadPolygonRecord},    {"Track", &TReadPCBStream::ReadTrackRecord},     {"Text", &TReadPCBStream::ReadTextRecord},
      {"Arc", &TReadPCBStream::ReadArcRecord},        {"Region", &TReadPCBStream::ReadRegionRecord},     {"Fill", &TReadPCBStream::ReadFillRecord},      {"Pad", &TReadPCBStream::ReadPadRecord},
      {"Via", &TReadPCBStream::ReadVia},        {"Connection", &TReadPCBStream::ReadConnection}, {"Dimension", &TReadPCBStream::ReadDimensionRecord}, {"Coordinate", &TReadPCBStream::ReadCoordinateRecord},
      {"Embedded", &TReadPCBStream::ReadEmbeddedRecord},   {"DXPRule", &TReadPCBStream::ReadDXPRuleRecord},    {"Rule", &TReadPCBStream::ReadRuleRecord},
  };
  for (const TKind& kind : kKinds) {
    if (value != kind.Name) continue;
    if (kind.Read != nullptr) {
      // Counted before the reader runs, so the total includes records whatever their reader makes
      // of them.
      ++RecordsRead;
      (this->*kind.Read)();
    }
    return;
  }
}


}  // namespace board
