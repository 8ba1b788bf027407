// The sample library that a new user starts with, as read from the program folder:
// every pin of every part points out of its body, its electrical end a pin length
// outside the body and its other end on the body's outline, where a wire drawn to
// the pin cannot meet the body.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace symvar
