/*
 * Turns a finding of the compiler or rule check into what the user sees: an English text, a marker
 * circle on the sheet and a row of the message list. Kind, the pointer that belongs to it, the
 * location and the unit must be set before Compose, because Compose writes them into the stored
 * text and later changes do not reach it. DrawMarker works from the level that Compose stored and
 * from the location, not from the text. FillMessageRows comes last, since it copies the finished
 * texts into the rows and keeps only a pointer back to each finding.
 */
#include "schematic/model/ErrorInfo.h"

#include <algorithm>
#include <ctime>

#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// Limit for the document name and the note, counted in bytes.
constexpr std::size_t kShortText = 255;
// World units per mil, and the rounding factor that keeps three decimals of it. SetUnit falls back
// on this pair.
constexpr std::int32_t kMilUnit = 10000;
constexpr std::int32_t kMilRounding = 1000;

std::string Cut(std::string_view value, std::size_t length) {
  return std::string(value.substr(0, std::min(value.size(), length)));
}

// The buffer has room for the two formats used below, 8 and 10 characters. A format whose result
// exceeds 31 characters needs a larger one, because strftime leaves the contents undefined when
// the result does not fit.
std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32] = {};
  std::strftime(buffer, sizeof buffer, format, &local);
  return buffer;
}

}  // namespace

std::string LevelName(std::int32_t level) {
  switch (level) {
    case 0: return "No Report";
    case 1: return "Warning";
    case 2: return "Error";
    case 3: return "Fatal Error";
    default: return platform::IntToStr(level);
  }
}

void TErrorInfo::SetDocumentName(std::string_view value) { DocumentName = Cut(value, kShortText); }

void TErrorInfo::SetNote(std::string_view value) { Note = Cut(value, kShortText); }

void TErrorInfo::SetUnit(std::int32_t unitValue, std::int32_t rounding) {
  // A sheet without a unit would divide by zero: its locations are written in mil.
  UnitValue = unitValue > 0 ? unitValue : kMilUnit;
  // The given rounding belongs to the given unit, so it is dropped along with a bad unit even when
  // it is positive itself. Both fields end up above 0, which LocationText needs because it divides
  // by each of them.
  Rounding = unitValue > 0 && rounding > 0 ? rounding : kMilRounding;
}

std::string TErrorInfo::LocationText() const {
  // Rounds by scaling up, rounding to a whole number and scaling down again. With 10000 and 1000,
  // the coordinate 1234567 becomes 123.4567 mil, then 123456.7, then 123457, and is written as
  // 123.457.
  const auto convert = [this](std::int32_t v) {
    // The cast comes before the division, so no fraction is lost to integer division and the
    // product cannot overflow 32 bits.
    const platform::Extended scaled =
        static_cast<platform::Extended>(v) / UnitValue * static_cast<platform::Extended>(Rounding);
    return platform::FloatToStr(static_cast<platform::Extended>(platform::Round(scaled)) / Rounding);
  };
  return ",Located on [" + convert(Location.X) + "," + convert(Location.Y) + "]";
}

std::string PinCalled(const TSchComponent* component, const TPin& pin) {
  // A missing part and a part with an empty designator end the same way: the text starts at "pin",
  // without a leading blank.
  const std::string part = component != nullptr ? component->GetDesignatorText().GetText() : std::string();
  return (part.empty() ? std::string() : part + " ") + "pin " + pin.GetDesignatorText().GetText();
}

void TErrorInfo::Compose(std::int32_t type, std::int32_t level) {
  // Stored before any return below, so a type or kind outside the table still changes the level,
  // and with it the caption and the marker, while the old text stays.
  Level = level;
  // Tested ahead of Kind because this type comes with any kind. None of the tables below has a
  // type 9, so the switch would return without using Detail.
  if (type == kConnectionType) {
    Text = Detail + LocationText();
    return;
  }
  std::string text;
  // Type numbers start again at 1 in each kind, so the same type means different things: 2 is a
  // bus on a pin for kBus and a nil label for kNetLabel. Only the pointer that belongs to the kind
  // is read, and a null one leaves the name empty instead of stopping the message.
  switch (Kind) {
    case kBus: {
      const std::string n = Bus != nullptr ? Bus->GetNetName() : std::string();
      switch (type) {
        case 1: text = "This Bus is connected on Wire"; break;
        case 2: text = "This Bus " + n + " is connected on Pin"; break;
        case 3: text = "This Bus " + n + " is connected on PowerPort"; break;
        case 4: text = "This Bus " + n + " is connected on NetName"; break;
        case 5: text = "This Bus " + n + " has different BusName"; break;
        case 6: text = "This Bus have no BusName"; break;
        default: return;
      }
      break;
    }
    // These texts name no object, so Component may be null here.
    case kComponent:
      switch (type) {
        case 1: text = "This Component Duplicate Part"; break;
        case 2: text = "Two Pin have same Designator Name"; break;
        case 3: text = "This Component have Same Name with the other Component"; break;
        case 4: text = "This Component have Same Name with the other SheetSymbol"; break;
        default: return;
      }
      break;
    case kPowerPort: {
      const std::string n = PowerPort != nullptr ? PowerPort->GetNameText().GetText() : std::string();
      switch (type) {
        case 1: text = "This PowerPort Name is nil"; break;
        case 2: text = "This PowerPort " + n + " is on different NetName"; break;
        case 3: text = "This PowerPort " + n + " is Bus Name"; break;
        case 4: text = "This PowerPort " + n + "Cannot be Placed on Bus"; break;
        default: return;
      }
      break;
    }
    case kWire: {
      const std::string n = Wire != nullptr ? Wire->GetNetName() : std::string();
      switch (type) {
        case 1: text = "This Wire " + n + " has different Name"; break;
        case 2: text = "This Wire " + n + " is connected on BusName"; break;
        case 3: text = "This Wire " + n + " is connected on Bus"; break;
        default: return;
      }
      break;
    }
    case kNetLabel: {
      const std::string n = NetLabel != nullptr ? NetLabel->GetNetName() : std::string();
      switch (type) {
        case 1: text = "This NetLabel " + n + " is Floating"; break;
        case 2: text = "This NetLabel is nil"; break;
        case 3: text = "This NetLabel " + n + " is on different Name"; break;
        default: return;
      }
      break;
    }
    case kPort: {
      const std::string n = Port != nullptr ? Port->GetNameText().GetText() : std::string();
      switch (type) {
        case 1: text = "This Port Name is nil"; break;
        case 2: text = "This Port " + n + " is on different Net/Bus Name"; break;
        case 3: text = "This Port " + n + " is Floating"; break;
        default: return;
      }
      break;
    }
    case kSheetSymbol:
      switch (type) {
        case 1: text = "Two SheetEntry have same EntryName"; break;
        case 2: text = "This SheetSymbol have Same Name with the other SheetSymbol"; break;
        case 3: text = "This SheetSymbol have Same Name with the other Component"; break;
        case 4: text = "This SheetSymbol have Same Name with the Document"; break;
        default: return;
      }
      break;
    case kSheetEntry: {
      const std::string n = SheetEntry != nullptr ? SheetEntry->GetNameText().GetText() : std::string();
      // Only type 5 uses the net name, to set it against the entry's own name.
      const std::string net = SheetEntry != nullptr ? SheetEntry->GetNetName() : std::string();
      switch (type) {
        case 1: text = "This SheetEntry have not Net/Bus Name"; break;
        case 2: text = "This SheetEntry has no EntryName"; break;
        case 3: text = "This SheetEntry " + n + " is not Same Kind with the Net/Bus on the SheetEntry"; break;
        case 4: text = "This SheetEntry " + n + " has different Name"; break;
        case 5: text = "This SheetEntry " + n + " has different Bus Length with " + net; break;
        default: return;
      }
      break;
    }
    case kNoERC:
      if (type != 1) return;
      text = "This NoERC is Floating";
      break;
    case kPin: {
      const std::string n = Pin != nullptr ? Pin->GetDesignatorText().GetText() : std::string();
      switch (type) {
        // The pin by its part and number, which the location alone leaves to a search.
        case 1:
          // PinCalled takes the pin by reference, so Pin is tested first; Component may be null.
          // With part U1 and pin 3 the text reads "This Pin have not NetName (U1 pin 3)", followed
          // by the location.
          text = "This Pin have not NetName" + (Pin != nullptr ? " (" + PinCalled(Component, *Pin) + ")" : std::string());
          break;
        case 2: text = "This Pin " + n + " is connected on Bus"; break;
        case 3: text = "This Pin " + n + " has different Name"; break;
        case 4: text = "This Pin " + n + " is connected on BusName"; break;
        default: return;
      }
      break;
    }
    default: return;
  }
  // Reached only when a fragment was chosen, since each default above returns. This is what keeps
  // the old text for an unknown type.
  Text = text + LocationText();
}

void TErrorInfo::DrawMarker(platform::Canvas& canvas, const TSchPCBView& view, const TERRWarn& settings) const {
  std::uint8_t shown = 0;
  std::uint32_t color = 0;
  // The level selects switch and colour together. Level 0 and levels outside 1..3 have no marker
  // settings and draw nothing.
  switch (Level) {
    case 3: shown = settings.GetFatalShown(); color = settings.GetFatalColor(); break;
    case 2: shown = settings.GetErrorShown(); color = settings.GetErrorColor(); break;
    case 1: shown = settings.GetWarningShown(); color = settings.GetWarningColor(); break;
    default: return;
  }
  if (shown != 1) return;
  const platform::CanvasPoint c = ScreenPoint(view, Location);
  // The radius is in world units and follows the zoom of the view, while the pen width below stays
  // at 2.
  const std::int32_t r = view.ToScreenLength(kMarkerRadius);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetPenMode(platform::PenMode::Copy);
  canvas.SetPenWidth(2);
  canvas.SetPenColor(static_cast<platform::TColor>(color));
  // A clear brush keeps the object inside the circle visible.
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  canvas.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
}

// The entries of messages must not be null, as each is dereferenced. The rows are rebuilt from
// scratch on every call.
void FillMessageRows(const std::vector<std::unique_ptr<TErrorInfo>>& messages, std::vector<TMessageRow>& rows,
                     const std::string& time, const std::string& date) {
  rows.clear();
  rows.reserve(messages.size());
  for (const auto& m : messages) {
    TMessageRow row;
    // Not owned: the row may be used only as long as the finding lives. Reordering the message
    // vector does no harm, because the finding itself stays where it is.
    row.Message = m.get();
    row.Caption = LevelName(m->GetLevel());
    // The order is that of the list's columns, so a new value in the middle shifts the ones behind
    // it.
    row.Columns = {m->GetDocumentName(), "Compiler", m->GetText(), time, date,
                   Cut(platform::IntToStr(m->GetNumber()), 32), m->GetNote()};
    rows.push_back(std::move(row));
  }
}

// The clock is read at each call, on a 24-hour scale with leading zeros, such as 09:05:07.
std::string CurrentTimeText() { return LocalTimeText("%H:%M:%S"); }

std::string CurrentDateText() { return LocalTimeText("%Y-%m-%d"); }

}  // namespace schematic
