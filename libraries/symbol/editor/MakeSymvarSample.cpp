// Writes the small symbol library that the start line and the display tests open:
// "NAND2" (a body, two inputs and an output), "RES" and "U74" of three parts. It is
// written as the editor saves it (each component showing its first part, the
// designator and comment placed beside the first part), so that opening it and
// saving it unedited writes the same library.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"

namespace {

constexpr std::int32_t kSamplePinLength = 1000000;

// A pin on the body's edge at `edge`, pointing out of the body: its electrical end
// (the location) lies a pin length outside, and the orientation runs from there
// back toward the body (0 for a pin on the left edge, 180 on the right edge).
schematic::TPin Pin(const char* number, const char* name, TPoint edge, std::int32_t orientation, std::uint8_t type) {
  schematic::TPin pin;
  pin.GetDesignatorText().SetText(number);
  pin.GetNameText().SetText(name);
  const std::int32_t out = orientation == 0 ? -kSamplePinLength : kSamplePinLength;
  pin.SetLocation({edge.X + out, edge.Y});
  pin.SetOrientation(orientation);
  pin.SetLength(kSamplePinLength);
  pin.SetElectricalType(type);
  return pin;
}

void AddBody(schematic::TPart& part, std::int32_t width, std::int32_t height) {
  schematic::TRectangle body;
  body.SetLocation({0, height});
  body.SetCorner({width, 0});
  part.AddCopyRectangle(&body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_symvar_sample PATH\n");
    return 2;
  }
  const std::filesystem::path path(argv[1]);
  std::filesystem::create_directories(path.parent_path());
  symvar::TSymvarDataBase library;

  auto nand = std::make_unique<schematic::TSchComponent>();
  nand->SetLibraryRef("NAND2");
  nand->SetDescription("Two-input NAND gate");
  schematic::TPart gate;
  AddBody(gate, 3000000, 2000000);
  for (const schematic::TPin& pin : {Pin("1", "A", {0, 1500000}, 0, 0), Pin("2", "B", {0, 500000}, 0, 0),
                                     Pin("3", "Y", {3000000, 1000000}, 180, 2)})
    gate.AddCopyPin(&pin);
  nand->AddPartCopy(&gate);
  nand->SetPartCount(1);
  nand->SetCurrentPart(1);
  library.AddComponent(nand.get(), 0);

  auto res = std::make_unique<schematic::TSchComponent>();
  res->SetLibraryRef("RES");
  res->SetDescription("Resistor");
  schematic::TPart resistor;
  AddBody(resistor, 2000000, 500000);
  for (const schematic::TPin& pin : {Pin("1", "1", {0, 250000}, 0, 4), Pin("2", "2", {2000000, 250000}, 180, 4)})
    resistor.AddCopyPin(&pin);
  res->AddPartCopy(&resistor);
  res->SetPartCount(1);
  res->SetCurrentPart(1);
  library.AddComponent(res.get(), 0);

  auto quad = std::make_unique<schematic::TSchComponent>();
  quad->SetLibraryRef("U74");
  quad->SetDescription("Triple gate");
  for (int k = 0; k < 3; ++k) {
    schematic::TPart part;
    AddBody(part, 2000000, 2000000);
    const schematic::TPin pin = Pin(std::to_string(k + 1).c_str(), "A", {0, 1000000}, 0, 0);
    part.AddCopyPin(&pin);
    quad->AddPartCopy(&part);
  }
  quad->SetPartCount(3);
  quad->SetCurrentPart(1);
  library.AddComponent(quad.get(), 0);

  library.PlaceComponentTexts();
  std::string error;
  if (!schematic::files::SaveLibrary(library, path.parent_path().string() + "/", path.filename().string(), &error)) {
    std::fprintf(stderr, "make_symvar_sample: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
