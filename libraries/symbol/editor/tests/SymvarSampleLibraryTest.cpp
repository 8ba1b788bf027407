// The sample library that a new user starts with, as read from the program folder:
// every pin of every part points out of its body, its electrical end a pin length
// outside the body and its other end on the body's outline, where a wire drawn to
// the pin cannot meet the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/files/SchFileLoader.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"

namespace symvar {
namespace {

TEST(SymvarSampleLibrary, PinsPointOutOfTheBodyWithTheirElectricalEndOutside) {
  const auto loaded = schematic::files::LoadLibrary(std::string(SUITE_PROGRAM_DIR) + "/Files/", "Sample.Symvar");
  ASSERT_TRUE(loaded.Document) << loaded.Message;
  const TBaseSymvarDataBase& library = *loaded.Document;
  ASSERT_GT(library.GetComponentCount(), 0);
  int pins = 0;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent& component = *library.GetComponent(c);
    for (std::int32_t p = 0; p < component.GetPartCount(); ++p) {
      const schematic::TPart& part = *component.GetPart(p);
      SCOPED_TRACE(component.GetLibraryRef() + " part " + std::to_string(p + 1));
      ASSERT_EQ(part.GetRectangleCount(), 1);
      const schematic::TRectangle& body = *part.GetRectangle(0);
      const std::int32_t left = std::min(body.GetLocation().X, body.GetCorner().X);
      const std::int32_t right = std::max(body.GetLocation().X, body.GetCorner().X);
      const std::int32_t bottom = std::min(body.GetLocation().Y, body.GetCorner().Y);
      const std::int32_t top = std::max(body.GetLocation().Y, body.GetCorner().Y);
      for (const schematic::TPin* pin : part.GetPins()) {
        ++pins;
        const TPoint end = pin->GetLocation();
        // From the electrical end toward the body by the orientation.
        const std::int32_t length = pin->GetLength();
        TPoint inner = end;
        switch (pin->GetOrientation()) {
          case 0: inner.X += length; break;
          case 90: inner.Y += length; break;
          case 180: inner.X -= length; break;
          case 270: inner.Y -= length; break;
          default: FAIL() << "orientation " << pin->GetOrientation();
        }
        const bool endOutside = end.X < left || end.X > right || end.Y < bottom || end.Y > top;
        const bool innerOnOutline = inner.X >= left && inner.X <= right && inner.Y >= bottom && inner.Y <= top &&
                                    (inner.X == left || inner.X == right || inner.Y == bottom || inner.Y == top);
        EXPECT_TRUE(endOutside) << "pin " << pin->GetDesignatorText().GetText() << " at " << end.X << ", " << end.Y;
        EXPECT_TRUE(innerOnOutline) << "pin " << pin->GetDesignatorText().GetText() << " reaches " << inner.X
                                    << ", " << inner.Y;
      }
    }
  }
  EXPECT_GE(pins, 8);
}

// Each shipped part is named for the sheet: a designator prefix that Annotate
// numbers (letters and "?") and a comment. And each pin's number stands clear of
// the pin's marks: along the pin it lies beyond the hot mark at the electrical end
// (400000 each side, and the 40000 of its pen) and short of the electrical type's
// arrow at the body (750000 long for an input or an output, 1600000 for the pair of
// an input-output); the number's length is three fifths of its size a character.
TEST(SymvarSampleLibrary, PartsHaveADesignatorPrefixAndACommentAndPinNumbersStandClear) {
  const auto loaded = schematic::files::LoadLibrary(std::string(SUITE_PROGRAM_DIR) + "/Files/", "Sample.Symvar");
  ASSERT_TRUE(loaded.Document) << loaded.Message;
  const TBaseSymvarDataBase& library = *loaded.Document;
  ASSERT_GT(library.GetComponentCount(), 0);
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent& component = *library.GetComponent(c);
    SCOPED_TRACE(component.GetLibraryRef());
    const std::string designator = component.GetDesignatorText().GetText();
    ASSERT_GE(designator.size(), 2u);
    EXPECT_EQ(designator.back(), '?');
    EXPECT_TRUE(std::all_of(designator.begin(), designator.end() - 1, [](char ch) { return std::isalpha(ch) != 0; }))
        << designator;
    EXPECT_FALSE(component.GetCommentText().GetText().empty());
    for (std::int32_t p = 0; p < component.GetPartCount(); ++p)
      for (const schematic::TPin* pin : component.GetPart(p)->GetPins()) {
        const schematic::TText& number = pin->GetDesignatorText();
        SCOPED_TRACE("pin " + number.GetText());
        const bool across = pin->GetOrientation() == 90 || pin->GetOrientation() == 270;
        auto along = [across](TPoint point) { return static_cast<std::int64_t>(across ? point.Y : point.X); };
        const std::int64_t end = along(pin->GetLocation());
        const std::int64_t first = along(number.GetLocation());
        const std::int64_t last = first + number.GetSize() * 3 / 5 * static_cast<std::int64_t>(number.GetText().size());
        const std::int64_t nearest = std::min(std::llabs(first - end), std::llabs(last - end));
        const std::int64_t farthest = std::max(std::llabs(first - end), std::llabs(last - end));
        const std::uint8_t type = pin->GetElectricalType();
        const std::int64_t arrow = type == 0 || type == 2 ? 750000 : type == 1 ? 1600000 : 0;
        EXPECT_GT(nearest, 440000) << "on the hot mark";
        EXPECT_LT(farthest, pin->GetLength() - arrow) << "on the type arrow";
      }
  }
}

}  // namespace
}  // namespace symvar
