// The wizard input: every record's defaults field by field, and the setters that
// keep a text whose case alone changed.

#include "libraries/footprint/wizards/WizardComp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

namespace fotrel {
namespace {

using TValue = std::variant<std::int32_t, std::string>;
using TFields = std::map<std::string, TValue>;

// Every field of a record by name.
TFields FieldsOf(const TWizardCompParameter& record) {
  // The field lists come from the same macros that name the record's fields, so a field added to a
  // list is compared here without a change to this function.
  TFields fields;
// For PadCount this expands to fields["PadCount"] = record.GetPadCount(). The getter's type
// decides whether the variant holds a number or a text.
#define FOTREL_COLLECT(Name) fields[#Name] = record.Get##Name();
  FOTREL_WIZARD_INT_FIELDS(FOTREL_COLLECT)
  FOTREL_WIZARD_TEXT_FIELDS(FOTREL_COLLECT)
#undef FOTREL_COLLECT
  return fields;
}

// Stays within 32 bits up to 214748 mil; the largest value used here, 600 mil, is 6000000.
constexpr std::int32_t Mil(std::int32_t value) { return value * 10000; }

// The fields a kind starts with; every field not named is 0 or empty.
TFields ThroughHolePads(std::int32_t holeMil, TFields fields) {
  // The same 50 mil applies to both directions of the top, middle and bottom pad. These
  // assignments replace an entry of the same name passed in fields, so a caller cannot use it for
  // another pad size.
  for (const char* name : {"PadXSize", "PadYSize", "MidPadXSize", "MidPadYSize", "BottomPadXSize", "BottomPadYSize"}) {
    fields[name] = Mil(50);
  }
  fields["HoleSize"] = Mil(holeMil);
  return fields;
}

// Named lists only what differs from an empty record; the test fills in the rest.
struct TDefaultsRow {
  TWizardComp::TRecord Record;
  TFields Named;
};

// Builds a complete expected field map for each record, by laying the row's named values over
// those of an empty record, and compares it with what a new TWizardComp holds. A default that
// appears in an unnamed field therefore fails too.
TEST(WizardComp, EveryRecordStartsWithTheDefaultsOfItsKind) {
  // The values QUAD and LCC have in common; their rows add the name, row offsets and pad counts.
  const TFields ring = {{"PadXSize", Mil(25)},          {"PadYSize", Mil(100)},      {"OutlineWidth", Mil(10)},
                        {"FirstPadShape", "Rounded"},   {"OtherPadShape", "Rectangular"},
                        {"PadSpacingX", Mil(50)},       {"PadSpacingY", Mil(50)},    {"NamingOrder", 1}};
  auto withRing = [&](TFields extra) {
    TFields fields = ring;
    // insert keeps an entry that is already there, so extra can add fields but not change one of
    // ring. Passing PadSpacingX as 70 mil would still expect 50.
    fields.insert(extra.begin(), extra.end());
    return fields;
  };
  // Each row names its record, so the order of the rows does not matter.
  const std::vector<TDefaultsRow> rows = {
      {TWizardComp::wrDIP,
       {{"PadCount", 10}, {"PadSpacingX", Mil(600)}, {"PadSpacingY", Mil(100)}, {"OutlineWidth", Mil(10)},
        {"HoleSize", Mil(25)}, {"PadXSize", Mil(100)}, {"PadYSize", Mil(50)}, {"MidPadXSize", Mil(100)},
        {"MidPadYSize", Mil(50)}, {"BottomPadXSize", Mil(100)}, {"BottomPadYSize", Mil(50)}, {"FootprintName", "DIP"}}},
      {TWizardComp::wrBGA,
       {{"PadCount", 10}, {"PadXSize", Mil(50)}, {"PadYSize", Mil(50)}, {"PadSpacingX", Mil(100)},
        {"PadSpacingY", Mil(100)}, {"OutlineWidth", Mil(10)}, {"PadNaming", "Alpha Numeric"},
        {"FootprintName", "BGA"}, {"CutoutSize", 8}, {"CornerSize", 2}, {"CenterSize", 2}}},
      {TWizardComp::wrSBGA,
       {{"PadCount", 11}, {"PadXSize", Mil(50)}, {"PadYSize", Mil(50)}, {"PadSpacingX", Mil(50)},
        {"PadSpacingY", Mil(50)}, {"OutlineWidth", Mil(10)}, {"PadNaming", "Numeric"}, {"FootprintName", "SBGA"},
        {"CutoutSize", 5}}},
      {TWizardComp::wrDiodeThroughHole,
       ThroughHolePads(28, {{"PadSpacingX", Mil(500)}, {"OutlineWidth", Mil(10)}, {"OutlineHeight", Mil(100)},
                            {"FootprintName", "Diode"}})},
      {TWizardComp::wrDiodeSurfaceMount,
       {{"PadXSize", Mil(100)}, {"PadYSize", Mil(50)}, {"PadSpacingX", Mil(500)}, {"OutlineWidth", Mil(10)},
        {"OutlineHeight", Mil(100)}, {"FootprintName", "Diode"}}},
      {TWizardComp::wrCapacitorThroughHole,
       ThroughHolePads(28, {{"Polarity", "No Polarised"}, {"LeadStyle", "Axial"}, {"OutlineGeometry", "Circle"},
                            {"PadSpacingX", Mil(500)}, {"OutlineHeight", Mil(100)}, {"OutlineWidth", Mil(10)},
                            {"FootprintName", "Capacitor"}, {"OutlineRadius", Mil(600)}})},
      {TWizardComp::wrCapacitorSurfaceMount,
       {{"OutlineDesign", "Non polarised outline"}, {"PadXSize", Mil(100)}, {"PadYSize", Mil(50)},
        {"PadSpacingX", Mil(500)}, {"OutlineHeight", Mil(100)}, {"OutlineWidth", Mil(10)},
        {"FootprintName", "Capacitor"}}},
      {TWizardComp::wrQUAD,
       withRing({{"FootprintName", "QUAD"}, {"RowOffsetX", Mil(150)}, {"RowOffsetY", Mil(150)}, {"PadCountY", 10},
                 {"PadCountX", 10}})},
      {TWizardComp::wrPGA,
       ThroughHolePads(25, {{"PadSpacingX", Mil(100)}, {"PadSpacingY", Mil(100)}, {"OutlineWidth", Mil(10)},
                            {"PadCount", 10}, {"CutoutSize", 8}, {"CornerSize", 2}, {"CenterSize", 2},
                            {"PadNaming", "Numeric"}, {"FootprintName", "PGA"}})},
      {TWizardComp::wrSPGA,
       ThroughHolePads(25, {{"FootprintName", "SPGA"}, {"PadSpacingX", Mil(50)}, {"PadSpacingY", Mil(50)},
                            {"OutlineWidth", Mil(10)}, {"PadNaming", "Numeric"}, {"CutoutSize", 5},
                            {"PadCount", 11}})},
      {TWizardComp::wrLCC,
       withRing({{"FootprintName", "LCC"}, {"RowOffsetX", Mil(70)}, {"RowOffsetY", Mil(70)}, {"PadCountY", 4},
                 {"PadCountX", 9}})},
      {TWizardComp::wrSOP,
       {{"PadXSize", Mil(100)}, {"PadYSize", Mil(50)}, {"PadSpacingX", Mil(600)}, {"PadSpacingY", Mil(100)},
        {"OutlineWidth", Mil(10)}, {"PadCount", 10}, {"FootprintName", "SOP"}}},
      {TWizardComp::wrResistorThroughHole,
       ThroughHolePads(25, {{"PadSpacingX", Mil(600)}, {"OutlineHeight", Mil(100)}, {"OutlineWidth", Mil(10)},
                            {"FootprintName", "Resistors"}})},
      {TWizardComp::wrResistorSurfaceMount,
       {{"PadXSize", Mil(100)}, {"PadYSize", Mil(50)}, {"PadSpacingX", Mil(600)}, {"OutlineHeight", Mil(100)},
        {"OutlineWidth", Mil(10)}, {"FootprintName", "Resistors"}}},
      {TWizardComp::wrEdgeConnector,
       {{"PadXSize", Mil(50)}, {"PadYSize", Mil(200)}, {"PadSpacingX", Mil(100)}, {"PadCount", 25},
        {"FootprintName", "Edge Connector"}}},
  };
  // A record added to the enumeration without a row here changes wrCount and stops the test.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(TWizardComp::wrCount));
  const TWizardComp wizard;
  // Supplies every field name with its starting value, which is what lets the rows stay short.
  const TFields empty = FieldsOf(TWizardCompParameter());
  for (const TDefaultsRow& row : rows) {
    // All rows fail on the same source lines, so the record's number is added to the messages.
    SCOPED_TRACE(row.Record);
    TFields expected = empty;
    for (const auto& [name, value] : row.Named) {
      // Catches a misspelt field name in a row. Without it the assignment below would add a new
      // key, and actual.at would then throw.
      ASSERT_TRUE(expected.count(name)) << name;
      expected[name] = value;
    }
    const TFields actual = FieldsOf(wizard.Record(row.Record));
    for (const auto& [name, value] : expected) EXPECT_EQ(actual.at(name), value) << name;
  }
  // The edge connector row does not name this field, so the loop only ties it to an empty record;
  // here the value 0 itself is fixed.
  EXPECT_EQ(wizard.GetEdgeConnector().GetOutlineWidth(), 0);
  // Compares addresses: the named getter and the indexed access must reach the same record, or a
  // change made through one would be lost to the other.
  EXPECT_EQ(&wizard.GetSOP(), &wizard.Record(TWizardComp::wrSOP));
}

TEST(WizardComp, StartsWithKindZeroAndTheUnitTextWithoutBlank) {
  TWizardComp wizard;
  EXPECT_EQ(wizard.GetKind(), wkDIP);
  // The starting text has no blank before the bracket, unlike the metric one set below, so the two
  // must not be assumed to share a format.
  EXPECT_EQ(wizard.GetUnits(), "Imperial(mil)");
  EXPECT_EQ(wizard.GetMounting(), "Through Hole");
  wizard.SetUnits(kMetricUnits);
  // Differs from the stored text in case alone and is therefore dropped. This matters to
  // GenerateCapacitor, which compares Mounting exactly and would take "through hole" for surface
  // mount.
  wizard.SetMounting("through hole");
  wizard.SetKind(wkLCC);
  EXPECT_EQ(wizard.GetUnits(), "Metric (mm)");
  EXPECT_EQ(wizard.GetMounting(), "Through Hole");
  EXPECT_EQ(wizard.GetKind(), wkLCC);
}

TEST(WizardCompParameter, TextSettersKeepTheStoredCaseAndIntegersStore) {
  TWizardComp wizard;
  // Must be a reference; on a copy the setters would leave the wizard's record unchanged.
  TWizardCompParameter& dip = wizard.GetDIP();
  dip.SetFootprintName("dip");
  EXPECT_EQ(dip.GetFootprintName(), "DIP");
  // Differs in more than case, so it replaces the stored text. The empty text below does too.
  dip.SetFootprintName("DIP8");
  EXPECT_EQ(dip.GetFootprintName(), "DIP8");
  dip.SetFootprintName("");
  EXPECT_EQ(dip.GetFootprintName(), "");
  dip.SetPadCount(10);
  EXPECT_EQ(dip.GetPadCount(), 10);
  // Integers are stored as given, with no lower limit: checking ranges is left to the wizard
  // pages.
  dip.SetPadCount(-3);
  EXPECT_EQ(dip.GetPadCount(), -3);
  // Each record is its own: the SOP kept its defaults.
  EXPECT_EQ(wizard.GetSOP().GetPadCount(), 10);
}

}  // namespace
}  // namespace fotrel
