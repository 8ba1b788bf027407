/*
 * Forms a fixed-column text of component placements in memory and hands it to the file writer.
 * WriteFile calls FileText, which first sets the unit state through TakeScale and then appends a
 * ComponentLine for each component that Listed accepts. NumberText reads that stored scale,
 * rounding and unit text, so a line comes out in whatever unit was taken last. Column widths count
 * bytes after the conversion to code page 936, not characters.
 */
#include "board/editor/outputs/PickPlaceWriter.h"

#include <algorithm>

#include "board/editor/outputs/OutputText.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/CodePage936.h"

namespace board {

namespace {

constexpr std::string_view kPickPlaceLineEnd = "\r\n";
constexpr std::string_view kHeader =
    "Designator Footprint          Mid X         Mid Y         Ref X         Ref Y         Pad X         Pad Y TB  "
    "    Rotation Comment";

// Blanks after the text up to `width` bytes; a text of `width` or more gets one.
std::string Padded(std::string text, std::size_t width) {
  // At width 11 a 10-byte text and an 11-byte text both get one blank; the second makes the line a
  // byte longer and shifts the columns after it.
  if (text.size() >= width)
    text += ' ';
  else
    text.append(width - text.size(), ' ');
  return text;
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < count; ++n) {
    // Steps over the continuation bytes (binary 10xxxxxx) as well, so the cut cannot fall inside a
    // character.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

// Climbs 1, 10, 100 until the value is reached: 1000 gives exponent 3, 500 overshoots to 1000 and
// fails. Zero and negative values fail at once.
bool PowerOfTenValue(std::int32_t value, int& exponent) {
  exponent = 0;
  std::int64_t p = 1;
  while (p < value && exponent < 18) {
    p *= 10;
    ++exponent;
  }
  return p == value;
}

}  // namespace

std::string TWritePickFiles::FileName(std::string_view documentName) {
  return "Pick Place for " + OutputNameStem(documentName) + ".Txt";
}

bool TWritePickFiles::Listed(const TPCBComponent& component) {
  if (component.GetID() == 0) return false;
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const TElecPad* pad = component.GetPad(i);
    // A null pad entry drops the whole component, just as a pad without the surface-mount flag
    // does.
    if (pad == nullptr || pad->GetSurfaceMount() == 0) return false;
  }
  return true;
}

// Applies the same test as FileText, so the count equals the component lines of the file.
std::int32_t TWritePickFiles::ListedCount(const TPCBComponentClass& components) {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i)
    if (const TPCBComponent* component = components.GetComponent(i); component != nullptr && Listed(*component))
      ++count;
  return count;
}

void TWritePickFiles::TakeScale(std::int32_t unitScale) {
  Scale = unitScale > 0 ? unitScale : 10000;
  Rounding = 1;
  // Cleared first, so no text of an earlier unit can remain.
  UnitText.clear();
  TBrevanDatabase::GetUnitNameAndRounding(Scale, Rounding, UnitText);
  // NumberText divides by both Scale and Rounding, so neither may be zero.
  if (Rounding <= 0) Rounding = 1;
}

// With Scale 10000 and Rounding 1000, 123456 becomes 12345.6 steps, rounded to 12346 and shown
// with three decimals as 12.346. A Rounding that is no power of ten goes through millionths
// instead. The product is taken in 64 bits because it can exceed 32.
std::string TWritePickFiles::NumberText(std::int32_t value) const {
  const std::int64_t steps = RoundHalfEven(static_cast<std::int64_t>(value) * Rounding, Scale);
  int decimals = 0;
  std::string number = PowerOfTenValue(Rounding, decimals)
                           ? ShortDecimalText(steps, decimals)
                           : ShortDecimalText(RoundHalfEven(steps * 1000000, Rounding), 6);
  return number + UnitText;
}

std::string TWritePickFiles::ComponentLine(const TPCBComponent& component) const {
  auto bytes = [](const std::string& text) { return platform::Utf8ToCp936(text); };
  std::string line = Padded(bytes(component.GetDesignator().GetText()), 11);
  line += Padded(bytes(FirstCharacters(component.GetFootprintName(), 32)), 17);
  const auto& points = component.GetOutline().GetPoints();
  const auto count = static_cast<std::size_t>(std::max(0, component.GetOutline().GetPointCount()));
  if (count == 0 || points.empty()) {
    // Stands for the two 14-byte centre columns, which keeps the reference point in its place.
    line.append(28, ' ');
  } else {
    // 64-bit bounds, since the sum of two 32-bit coordinates taken for the centre may not fit in
    // 32 bits.
    std::int64_t left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (std::size_t i = 0; i < std::min(count, points.size()); ++i) {
      left = std::min<std::int64_t>(left, points[i].X);
      right = std::max<std::int64_t>(right, points[i].X);
      top = std::min<std::int64_t>(top, points[i].Y);
      bottom = std::max<std::int64_t>(bottom, points[i].Y);
    }
    line += Padded(NumberText(static_cast<std::int32_t>((left + right) / 2)), 14);
    line += Padded(NumberText(static_cast<std::int32_t>((top + bottom) / 2)), 14);
  }
  line += Padded(NumberText(component.GetPosition().X), 14);
  line += Padded(NumberText(component.GetPosition().Y), 14);
  // A component without pads has no first pad: its pad columns stay blank.
  const TElecPad* first = component.GetPadCount() > 0 ? component.GetPad(0) : nullptr;
  line += Padded(first != nullptr ? NumberText(first->GetPosition().X) : std::string(), 14);
  line += Padded(first != nullptr ? NumberText(first->GetPosition().Y) : std::string(), 9);
  line += component.GetSide() == 1 ? "T" : "F";
  line.append(9, ' ');
  // 900000 becomes 9000 hundredths, then "90", "90." and "90.00", right-aligned in six bytes.
  std::string rotation = ShortDecimalText(RoundHalfEven(component.GetRotation(), 100), 2);
  if (rotation.find('.') == std::string::npos) rotation += ".";
  rotation.append(2 - std::min<std::size_t>(2, rotation.size() - rotation.find('.') - 1), '0');
  line += rotation.size() < 6 ? std::string(6 - rotation.size(), ' ') + rotation : " " + rotation;
  line += " " + bytes(component.GetComment().GetText());
  return line;
}

std::string TWritePickFiles::FileText(const TPCBComponentClass& components, std::int32_t unitScale) {
  TakeScale(unitScale);
  // The second line holds one extra CR, so the header is followed by CR LF CR CR LF.
  std::string text = std::string(kHeader) + std::string(kPickPlaceLineEnd) + "\r" + std::string(kPickPlaceLineEnd);
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i) {
    const TPCBComponent* component = components.GetComponent(i);
    if (component != nullptr && Listed(*component)) text += ComponentLine(*component) + std::string(kPickPlaceLineEnd);
  }
  return text;
}

bool TWritePickFiles::WriteFile(const TPCBComponentClass* components, const std::string& outputFolder,
                                std::int32_t unitScale, std::string_view documentName, std::string* error) {
  // Without a class neither the folder nor the error text is touched.
  if (components == nullptr) return true;
  const std::string text = FileText(*components, unitScale);
  PrepareOutputFolder(outputFolder);
  return WriteOutputFile(OutputPath(outputFolder, FileName(documentName)), text, error);
}

}  // namespace board
