/*
 * Fills the input of a wizard run with starting values and defines the setters that change it
 * afterwards. The constructor writes into the records in place, first through helpers that hold
 * what related package kinds share, then with the values peculiar to one kind. Helpers and wizard
 * pages go through the same setters, so a write that changes nothing is dropped everywhere. A
 * field that no step sets stays 0 or empty.
 */
#include "libraries/footprint/wizards/WizardComp.h"

#include "board/model/ModelHelpers.h"
#include "platform/Texts.h"

namespace fotrel {

namespace {

// The texts of the wizard keep their first spelling when only the case changes.
void StoreChangedText(std::string& field, std::string_view value) {
  // After "Rounded", a call with "ROUNDED" leaves "Rounded" in place.
  if (!platform::SameText(field, value)) field = value;
}

// Mil(25) gives 250000; above 214748 mil the product no longer fits in 32 bits.
constexpr std::int32_t Mil(std::int32_t value) { return value * 10000; }

// The six pad sizes of a through-hole kind, one value in mil.
void SetAllPadSizes(TWizardCompParameter& record, std::int32_t mil) {
  record.SetPadXSize(Mil(mil));
  record.SetPadYSize(Mil(mil));
  record.SetMidPadXSize(Mil(mil));
  record.SetMidPadYSize(Mil(mil));
  record.SetBottomPadXSize(Mil(mil));
  record.SetBottomPadYSize(Mil(mil));
}

// What the grid arrays share: pad sizes, pitches, outline width, layout, naming.
void SetGridArray(TWizardCompParameter& record, std::int32_t rows, std::int32_t pitchMil, std::int32_t cutout,
                  std::int32_t corner, std::int32_t centre, std::string_view naming, std::string_view name) {
  // Only the pitch is in mil; rows, cutout, corner and centre are stored unscaled. All are plain
  // integers, so the compiler won't notice swapped arguments.
  record.SetPadCount(rows);
  record.SetPadXSize(Mil(50));
  record.SetPadYSize(Mil(50));
  record.SetPadSpacingX(Mil(pitchMil));
  record.SetPadSpacingY(Mil(pitchMil));
  record.SetOutlineWidth(Mil(10));
  record.SetCutoutSize(cutout);
  record.SetCornerSize(corner);
  record.SetCenterSize(centre);
  record.SetPadNaming(naming);
  record.SetFootprintName(name);
}

// What the quad pack and the leadless chip carrier share.
void SetPadRing(TWizardCompParameter& record, std::int32_t offsetMil, std::int32_t countY, std::int32_t countX,
                std::string_view name) {
  record.SetPadXSize(Mil(25));
  record.SetPadYSize(Mil(100));
  record.SetOutlineWidth(Mil(10));
  // MakePadRing compares both texts ignoring case, with opposite fallbacks: an unknown first shape
  // gives a rectangle, an unknown other shape a round pad.
  record.SetFirstPadShape("Rounded");
  record.SetOtherPadShape("Rectangular");
  record.SetPadSpacingX(Mil(50));
  record.SetPadSpacingY(Mil(50));
  // The offset counts at both ends of a row: QUAD's columns stand 2 * 150 + 9 * 50 = 750 mil
  // apart, LCC's 2 * 70 + 8 * 50 = 540.
  record.SetRowOffsetX(Mil(offsetMil));
  record.SetRowOffsetY(Mil(offsetMil));
  record.SetNamingOrder(1);
  record.SetPadCountY(countY);
  record.SetPadCountX(countX);
  record.SetFootprintName(name);
}

// The two-pad kinds: spacing, outline and name. A through-hole record (a hole
// given) has the hole and six pad sizes of 50 mil; a surface-mount one (hole 0)
// a 100 x 50 mil pad.
void SetTwoPads(TWizardCompParameter& record, std::int32_t holeMil, std::int32_t spacingMil, std::string_view name) {
  // A surface-mount record keeps hole, middle and bottom sizes at 0.
  if (holeMil > 0) {
    record.SetHoleSize(Mil(holeMil));
    SetAllPadSizes(record, 50);
  } else {
    record.SetPadXSize(Mil(100));
    record.SetPadYSize(Mil(50));
  }
  record.SetPadSpacingX(Mil(spacingMil));
  record.SetOutlineWidth(Mil(10));
  // The generators draw this far above and below the pad axis, so 100 mil makes a body 200 mil
  // high.
  record.SetOutlineHeight(Mil(100));
  record.SetFootprintName(name);
}

}  // namespace

#define FOTREL_DEFINE_INT(Name) \
  void TWizardCompParameter::Set##Name(std::int32_t value) { board::StoreChanged(Name, value); }
#define FOTREL_DEFINE_TEXT(Name) \
  void TWizardCompParameter::Set##Name(std::string_view value) { StoreChangedText(Name, value); }
// The field lists in the header also produce the members and getters, so a field added there gets
// its setter here.
FOTREL_WIZARD_INT_FIELDS(FOTREL_DEFINE_INT)
FOTREL_WIZARD_TEXT_FIELDS(FOTREL_DEFINE_TEXT)
#undef FOTREL_DEFINE_INT
#undef FOTREL_DEFINE_TEXT

TWizardComp::TWizardComp() {
  TWizardCompParameter& dip = GetDIP();
  dip.SetPadCount(10);
  dip.SetPadSpacingX(Mil(600));
  dip.SetPadSpacingY(Mil(100));
  dip.SetOutlineWidth(Mil(10));
  dip.SetHoleSize(Mil(25));
  dip.SetPadXSize(Mil(100));
  dip.SetPadYSize(Mil(50));
  dip.SetMidPadXSize(Mil(100));
  dip.SetMidPadYSize(Mil(50));
  dip.SetBottomPadXSize(Mil(100));
  dip.SetBottomPadYSize(Mil(50));
  dip.SetFootprintName("DIP");

  SetGridArray(GetBGA(), 10, 100, 8, 2, 2, kAlphaNumeric, "BGA");
  SetGridArray(GetSBGA(), 11, 50, 5, 0, 0, kNumeric, "SBGA");
  SetGridArray(GetPGA(), 10, 100, 8, 2, 2, kNumeric, "PGA");
  // SetGridArray sets only the top pad size; the middle and bottom sizes would otherwise stay 0.
  SetAllPadSizes(GetPGA(), 50);
  GetPGA().SetHoleSize(Mil(25));
  SetGridArray(GetSPGA(), 11, 50, 5, 0, 0, kNumeric, "SPGA");
  SetAllPadSizes(GetSPGA(), 50);
  GetSPGA().SetHoleSize(Mil(25));

  SetTwoPads(GetDiodeThroughHole(), 28, 500, "Diode");
  SetTwoPads(GetDiodeSurfaceMount(), 0, 500, "Diode");
  TWizardCompParameter& capacitor = GetCapacitorThroughHole();
  SetTwoPads(capacitor, 28, 500, "Capacitor");
  capacitor.SetPolarity("No Polarised");
  // With "Axial" the geometry and radius below go unread; they take effect once the style becomes
  // "Radial".
  capacitor.SetLeadStyle("Axial");
  capacitor.SetOutlineGeometry("Circle");
  capacitor.SetOutlineRadius(Mil(600));
  SetTwoPads(GetCapacitorSurfaceMount(), 0, 500, "Capacitor");
  // The generator draws no outline for a text it doesn't know, so an empty default would leave
  // bare pads.
  GetCapacitorSurfaceMount().SetOutlineDesign("Non polarised outline");
  SetTwoPads(GetResistorThroughHole(), 25, 600, "Resistors");
  SetTwoPads(GetResistorSurfaceMount(), 0, 600, "Resistors");

  SetPadRing(GetQUAD(), 150, 10, 10, "QUAD");
  SetPadRing(GetLCC(), 70, 4, 9, "LCC");

  TWizardCompParameter& sop = GetSOP();
  sop.SetPadXSize(Mil(100));
  sop.SetPadYSize(Mil(50));
  sop.SetPadSpacingX(Mil(600));
  sop.SetPadSpacingY(Mil(100));
  sop.SetOutlineWidth(Mil(10));
  sop.SetPadCount(10);
  sop.SetFootprintName("SOP");

  TWizardCompParameter& edge = GetEdgeConnector();
  edge.SetPadXSize(Mil(50));
  edge.SetPadYSize(Mil(200));
  edge.SetPadSpacingX(Mil(100));
  edge.SetPadCount(25);
  edge.SetFootprintName("Edge Connector");
  edge.SetNamingOrder(0);
}

void TWizardComp::SetKind(std::int32_t value) { board::StoreChanged(Kind, value); }
// GenerateQUAD compares the units letter for letter, so pass the header's constants. The initial
// text lacks a space that kImperialUnits has, so storing that constant does replace it.
void TWizardComp::SetUnits(std::string_view value) { StoreChangedText(Units, value); }
void TWizardComp::SetMounting(std::string_view value) { StoreChangedText(Mounting, value); }

}  // namespace fotrel
