/*
 * Builds three small demonstration components in memory and adds them to a library. Each part gets
 * a rectangular body with its corner at the origin, then pins whose edge points are given in the
 * same coordinates, so body size and pin positions must be changed together. A finished part goes
 * into its component, and the finished component into the library. Component texts are placed
 * once, after the last addition.
 */
#include "libraries/symbol/model/SampleLibrary.h"

#include <memory>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"

namespace symvar {

namespace {

// A pin on the body's edge at `edge`, pointing out of the body: its electrical end
// (the location) lies a pin length outside, and the orientation runs from there
// back toward the body (0 for a pin on the left edge, 180 on the right edge).
schematic::TPin Pin(std::int32_t length, const char* number, const char* name, TPoint edge, std::int32_t orientation,
                    std::uint8_t type) {
  schematic::TPin pin;
  pin.GetDesignatorText().SetText(number);
  pin.GetNameText().SetText(name);
  // Any orientation other than 0 counts as the right edge, and only X shifts, so this suits
  // horizontal pins alone. With length 100000, a left pin at X 0 lands at -100000 and a right one
  // at 3000000 lands at 3100000.
  const std::int32_t out = orientation == 0 ? -length : length;
  pin.SetLocation({edge.X + out, edge.Y});
  pin.SetOrientation(orientation);
  pin.SetLength(length);
  pin.SetElectricalType(type);
  return pin;
}

// The reference is used twice, as the library key and as the visible comment text.
void Name(schematic::TSchComponent& component, const char* reference, const char* designator, const char* description) {
  component.SetLibraryRef(reference);
  component.SetDescription(description);
  component.GetDesignatorText().SetText(designator);
  component.GetCommentText().SetText(reference);
}

void AddBody(schematic::TPart& part, std::int32_t width, std::int32_t height) {
  schematic::TRectangle body;
  // Two opposite corners, so the body covers 0 to width and 0 to height; pins on the right edge
  // therefore use X equal to width.
  body.SetLocation({0, height});
  body.SetCorner({width, 0});
  part.AddCopyRectangle(&body);
}

}  // namespace

void FillSampleLibrary(TSymvarDataBase& library, std::int32_t pinLength) {
  auto nand = std::make_unique<schematic::TSchComponent>();
  Name(*nand, "NAND2", "U?", "Two-input NAND gate");
  schematic::TPart gate;
  AddBody(gate, 3000000, 2000000);
  // Inputs sit at a quarter and three quarters of the body height, the output at the middle.
  for (const schematic::TPin& pin :
       {Pin(pinLength, "1", "A", {0, 1500000}, 0, 0), Pin(pinLength, "2", "B", {0, 500000}, 0, 0),
        Pin(pinLength, "3", "Y", {3000000, 1000000}, 180, 2)})
    gate.AddCopyPin(&pin);
  // Added only once body and pins are complete, as the part is handed over as a copy.
  nand->AddPartCopy(&gate);
  // Set by hand, so it has to agree with the number of parts added.
  nand->SetPartCount(1);
  nand->SetCurrentPart(1);
  library.AddComponent(nand.get(), 0);

  auto res = std::make_unique<schematic::TSchComponent>();
  Name(*res, "RES", "R?", "Resistor");
  schematic::TPart resistor;
  AddBody(resistor, 2000000, 500000);
  for (const schematic::TPin& pin :
       {Pin(pinLength, "1", "1", {0, 250000}, 0, 4), Pin(pinLength, "2", "2", {2000000, 250000}, 180, 4)})
    resistor.AddCopyPin(&pin);
  res->AddPartCopy(&resistor);
  res->SetPartCount(1);
  res->SetCurrentPart(1);
  library.AddComponent(res.get(), 0);

  auto quad = std::make_unique<schematic::TSchComponent>();
  Name(*quad, "U74", "U?", "Triple gate");
  // Three parts alike except for the pin number, which runs from 1 to 3 so that it stays unique
  // within the component.
  for (int k = 0; k < 3; ++k) {
    schematic::TPart part;
    AddBody(part, 2000000, 2000000);
    const schematic::TPin pin = Pin(pinLength, std::to_string(k + 1).c_str(), "A", {0, 1000000}, 0, 0);
    part.AddCopyPin(&pin);
    quad->AddPartCopy(&part);
  }
  // Must match the loop's limit.
  quad->SetPartCount(3);
  quad->SetCurrentPart(1);
  library.AddComponent(quad.get(), 0);

  library.PlaceComponentTexts();
}

}  // namespace symvar
