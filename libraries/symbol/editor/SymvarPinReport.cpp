/*
 * Presents a component's pins in two forms: a text report with aligned columns, which can be saved
 * to a file, and plain rows for a list. The report converts texts to code page 936 before
 * measuring them, so its widths count the bytes that end up in the file, while the list rows keep
 * the model's texts unconverted. Both forms take the type's wording from PinTypeText.
 */
#include "libraries/symbol/editor/SymvarPinReport.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/AtomicFileWriter.h"
#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace symvar {

// The type is the place in the table: 2 gives "OutPut", while 8 or a negative number gives an
// empty view. The views refer to literals, so they stay valid after the call.
std::string_view PinTypeText(int type) {
  static constexpr std::array<std::string_view, 8> kTypes = {"Input",   "IO",  "OutPut",  "OpenCollector",
                                                            "Passive", "Hiz", "Emitter", "Power"};
  if (type < 0 || type >= static_cast<int>(kTypes.size())) return {};
  return kTypes[static_cast<std::size_t>(type)];
}

namespace {
namespace pinreport {

void TextLine(std::string& out, std::string_view text) {
  out += text;
  // The blank before the line end is part of each line, so an empty line is written as " \r\n".
  out += " \r\n";
}

struct TPinTexts {
  std::string Name;
  std::string Designator;
  std::string_view Type;
  bool Hidden;
};

// Both widths must be at least as long as this pin's texts, as the unsigned subtraction would
// otherwise wrap to a huge padding. With nameMax 4, the name "A0" is followed by 4 - 2 + 3 = 5
// blanks, and the designator starts at offset 6 + 4 + 3 = 13.
void PinLine(std::string& out, const TPinTexts& pin, std::size_t nameMax, std::size_t numberMax) {
  std::string line(6, ' ');
  line += pin.Name;
  line.append(nameMax - pin.Name.size() + 3, ' ');
  line += pin.Designator;
  line.append(numberMax - pin.Designator.size() + 3, ' ');
  line += pin.Type;
  TextLine(out, line);
}

}  // namespace pinreport
}  // namespace

std::string ComponentPinReportText(const schematic::TBaseSchComponent& component) {
  std::string out;
  pinreport::TextLine(out, "Comment Name:  " + platform::Utf8ToCp936(component.GetLibraryRef()));
  pinreport::TextLine(out, "");
  pinreport::TextLine(out, "Part Count: " + platform::IntToStr(component.GetPartCount()));
  pinreport::TextLine(out, "");
  const std::string description = platform::Utf8ToCp936(component.GetDescription());
  // Parts are looked up by number from 1. One that is missing or has no pins still gets its
  // heading and blank lines.
  for (std::int32_t k = 1; k <= component.GetPartCount(); ++k) {
    const schematic::TPart* part = component.FindPart(k);
    pinreport::TextLine(out, "Part:" + description);
    pinreport::TextLine(out, "");
    if (part != nullptr && part->GetPinCount() > 0) {
      std::vector<pinreport::TPinTexts> pins;
      std::size_t nameMax = 0;
      std::size_t numberMax = 0;
      // No pin line can be written until the widest texts are known. Visible and hidden pins are
      // measured together, so both tables share the same columns.
      for (const schematic::TPin* pin : part->GetPins()) {
        pins.push_back({platform::Utf8ToCp936(pin->GetNameText().GetText()),
                        platform::Utf8ToCp936(pin->GetDesignatorText().GetText()),
                        PinTypeText(pin->GetElectricalType()), pin->GetHidden() != 0});
        nameMax = std::max(nameMax, pins.back().Name.size());
        numberMax = std::max(numberMax, pins.back().Designator.size());
      }
      pinreport::TextLine(out, "  Pin-(Normal): " + platform::IntToStr(part->GetPinCount()));
      pinreport::TextLine(out, "");
      for (const auto& pin : pins)
        if (!pin.Hidden) pinreport::PinLine(out, pin, nameMax, numberMax);
      pinreport::TextLine(out, "      Hidden Pins:");
      pinreport::TextLine(out, "");
      for (const auto& pin : pins)
        if (pin.Hidden) pinreport::PinLine(out, pin, nameMax, numberMax);
    }
    pinreport::TextLine(out, "");
    pinreport::TextLine(out, "");
  }
  return out;
}

bool WriteComponentPinReport(const schematic::TBaseSchComponent& component, std::string_view folder,
                             std::string* error) {
  const std::string text = ComponentPinReportText(component);
  // The span borrows the storage of text, which has to live until the save returns.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // The folder is joined to the name as it stands, so it must end with a separator: "out/" gives
  // "out/Symvar2.txt".
  return platform::SaveFileAtomic(std::string(folder) + "Symvar2" + ".txt", bytes, error);
}

std::vector<TPinListRow> PinListRows(const schematic::TBasePart* part) {
  std::vector<TPinListRow> rows;
  // No part gives no rows. Otherwise hidden pins are listed too, in the part's own order, and told
  // apart by the "true" in their fourth column.
  if (part == nullptr) return rows;
  for (const schematic::TPin* pin : part->GetPins())
    rows.push_back({pin->GetDesignatorText().GetText(), pin->GetNameText().GetText(),
                    std::string(PinTypeText(pin->GetElectricalType())), pin->GetHidden() != 0 ? "true" : "false",
                    platform::IntToStr(pin->GetId())});
  return rows;
}

}  // namespace symvar
