// A finished wizard run in a library: the tidying of the new footprint and its
// name, and every generated footprint written to a library file and read back.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/pads/PadModule.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/RecordBytes.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/tests/WizardTesting.h"
#include "platform/MessageBox.h"

namespace fotrel {
namespace {

using namespace fotrel::testing;

// A library of four footprints and the fifth the wizard run added, generated.
struct TFinishedRun {
  // The library holds the footprint that the pointer below refers to, so that pointer is good only
  // as long as this run lives.
  TFotrelDatabase Library{0};
  TFootprint* Footprint = nullptr;

  // Five calls to NewFootprint in a fresh library give the ids 1 to 5: the clash name sits at id 2
  // and the generated footprint at id 5. Generation is all that happens here; each test calls
  // FinishWizardFootprint itself, so it can change the footprint or the library first.
  explicit TFinishedRun(std::int32_t kind, const std::string& clash = "DIP") {
    for (const char* name : {"SO8", clash.c_str(), "TO92", "SOT23"}) {
      const std::int32_t id = Library.NewFootprint();
      Library.FindFootprintByID(id)->SetName(name);
    }
    Footprint = Library.FindFootprintByID(Library.NewFootprint());
    TWizardComp wizard;
    wizard.SetKind(kind);
    wizard.SetUnits(kImperialUnits);
    GenerateWizardFootprint(Footprint, wizard);
  }
};

// The library holds "dip" while the DIP wizard ran, so the expected "DIP_5" shows that names are
// compared without regard to case. Ids are expected to start at 1 for each kind of item on its
// own: the first line, the first arc and the first pad all have id 1.
TEST(FinishWizardFootprint, OutlineOnTheOverlayEverythingNumberedAndTheNameMadeUnique) {
  TFinishedRun run(wkDIP, "dip");
  TFootprint& footprint = *run.Footprint;
  board::TPCBCircle circle;
  footprint.AddCircle(&circle);
  board::TPCBText text;
  // The text gets a layer other than 69, so the check further down can tell that finishing moves
  // lines, arcs and circles but leaves texts where they are.
  text.SetLayer(3);
  footprint.AddText(&text);
  FinishWizardFootprint(run.Library, &footprint);

  EXPECT_EQ(footprint.GetName(), "DIP_5");
  ASSERT_EQ(footprint.GetLineCount(), 5);
  for (std::int32_t i = 0; i < footprint.GetLineCount(); ++i) {
    EXPECT_EQ(footprint.GetLine(i)->GetLayer(), 69);
    EXPECT_EQ(footprint.GetLine(i)->GetId(), i + 1);
  }
  EXPECT_EQ(footprint.GetArc(0)->GetLayer(), 69);
  EXPECT_EQ(footprint.GetArc(0)->GetId(), 1);
  EXPECT_EQ(footprint.GetCircle(0)->GetLayer(), 69);
  EXPECT_EQ(footprint.GetCircle(0)->GetKeepout(), 1);
  EXPECT_EQ(footprint.GetText(0)->GetLayer(), 3);
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) EXPECT_EQ(footprint.GetPad(i)->GetId(), i + 1);
}

// None of SO8, DIP, TO92 and SOT23 equals "SOP", so no suffix is added. The second half covers a
// clash whose made name is taken as well.
TEST(FinishWizardFootprint, ANameNoOtherFootprintHasStays) {
  TFinishedRun run(wkSOP);
  FinishWizardFootprint(run.Library, run.Footprint);
  EXPECT_EQ(run.Footprint->GetName(), "SOP");
  // The made name is not tested again: a library already holding "DIP_5" gets a second.
  TFinishedRun clash(wkDIP);
  // Id 3 is the entry created as TO92. Now both "DIP" and "DIP_5" are taken before the run is
  // finished.
  clash.Library.FindFootprintByID(3)->SetName("DIP_5");
  FinishWizardFootprint(clash.Library, clash.Footprint);
  EXPECT_EQ(clash.Footprint->GetName(), "DIP_5");
  // A null footprint must be accepted; getting past this call is the whole check.
  FinishWizardFootprint(clash.Library, nullptr);
}

// The wizard's kind is left unset, and the expected name and ten pads show that a fresh input
// makes the default DIP. The last argument chooses between finishing (true) and cancelling
// (false).
TEST(CompleteWizardRun, FinishGeneratesAndTidiesCancelDeletesTheNewFootprint) {
  TFotrelDatabase library(0);
  for (const char* name : {"SO8", "DIP", "TO92", "SOT23"}) library.FindFootprintByID(library.NewFootprint())->SetName(name);
  TWizardComp wizard;
  wizard.SetUnits(kImperialUnits);
  TFootprint* added = library.FindFootprintByID(library.NewFootprint());
  // Cleared after the setup calls, so that the 1 expected below can only come from
  // CompleteWizardRun.
  library.SetModified(0);
  CompleteWizardRun(library, added, wizard, true);
  EXPECT_EQ(added->GetName(), "DIP_5");
  EXPECT_EQ(added->GetPadCount(), 10);
  EXPECT_EQ(added->GetLine(0)->GetLayer(), 69);
  EXPECT_EQ(library.GetModified(), 1);

  // A cancelled run: its footprint goes and the id counter comes back.
  TFootprint* cancelled = library.FindFootprintByID(library.NewFootprint());
  // A name of its own lets the loop below prove that this footprint was removed and not one of the
  // other five.
  cancelled->SetName("FootPrint6");
  library.SetModified(0);
  CompleteWizardRun(library, cancelled, wizard, false);
  EXPECT_EQ(library.GetFootprintCount(), 5);
  // The cancelled footprint had taken id 6; with the counter back at 5 the next new footprint gets
  // 6 again. The library still counts as modified, although its contents are as before.
  EXPECT_EQ(library.GetLastFootprintId(), 5);
  EXPECT_EQ(library.GetModified(), 1);
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    EXPECT_NE(library.GetFootprint(i)->GetName(), "FootPrint6");
  }
}

// ---- library file round trip ----

template <class Stack>
std::string StackFields(const Stack& stack) {
  // A template, because the live pad stack and the one read from the file are different types with
  // the same getters. The int casts make byte-sized values print as numbers; a stream would write
  // them as characters.
  std::ostringstream out;
  out << stack.GetName() << " hole " << stack.GetHoleSize() << "x" << stack.GetHoleYSize() << " "
      << int(stack.GetHoleShape()) << " @" << stack.GetHoleRotation() << " mode " << int(stack.GetStackMode())
      << " smd " << int(stack.GetIsSMD()) << " rot " << stack.GetRotation() << " offset " << stack.GetOffsetX()
      << "," << stack.GetOffsetY() << " flags " << int(stack.GetTestpointTop()) << int(stack.GetTestpointBottom())
      << int(stack.GetPlated()) << int(stack.GetTentingTop()) << int(stack.GetTentingBottom()) << " masks "
      << stack.GetPasteMaskExpansion() << "," << stack.GetSolderMaskExpansion();
  // Pans are written in list order, so a changed order shows up as a difference just as a changed
  // size does.
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i) {
    const auto* shape = stack.GetPan(i);
    out << " | " << shape->GetLayer() << ":" << shape->GetXSize() << "x" << shape->GetYSize() << "/"
        << int(shape->GetShape());
  }
  return out.str();
}

std::string LineFields(const board::TDataPCBLine& line) {
  std::ostringstream out;
  out << line.GetId() << " L" << line.GetLayer() << " w" << line.GetWidth() << " (" << line.GetX1() << ","
      << line.GetY1() << ")-(" << line.GetX2() << "," << line.GetY2() << ")";
  return out.str();
}

// The file keeps angles in 0..3599999: an end angle of a whole turn reads back as
// 0, the same direction, so the arc is the same.
std::string ArcFields(const board::TDataPCBArc& arc) {
  // The DIP notch runs 1800000..3600000 and is written here as 1800000..0, which is also what the
  // values read back give. The circle capacitor's 0..3600000 becomes 0..0 on both sides.
  std::ostringstream out;
  out << arc.GetId() << " L" << arc.GetLayer() << " w" << arc.GetWidth() << " c(" << arc.GetCenterX() << ","
      << arc.GetCenterY() << ") r" << arc.GetRadius() << " " << arc.GetStartAngle() % 3600000 << ".." << arc.GetEndAngle() % 3600000
      << " s(" << arc.GetStartX() << "," << arc.GetStartY() << ") e(" << arc.GetEndX() << "," << arc.GetEndY() << ")";
  return out.str();
}

// The generated footprint as the file must give it back: pads with their own pad
// stacks' fields, lines and arcs.
std::vector<std::string> Described(const TFootprint& footprint) {
  // One string per item, so a failed comparison points at the item that differs. The wording and
  // the order (name, pads, lines, arcs) must stay the same as in the overload for the pure
  // footprint, since the two results are compared string by string.
  std::vector<std::string> lines = {footprint.GetName()};
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
    const board::TPad* pad = footprint.GetPad(i);
    lines.push_back(PlaceOf(*pad).Designator + " #" + std::to_string(pad->GetNumber()) + " " +
                    std::to_string(pad->GetLocationX()) + "," + std::to_string(pad->GetLocationY()) + " " +
                    StackFields(*pad->GetPadModule()));
  }
  for (std::int32_t i = 0; i < footprint.GetLineCount(); ++i) lines.push_back(LineFields(*footprint.GetLine(i)));
  for (std::int32_t i = 0; i < footprint.GetArcCount(); ++i) lines.push_back(ArcFields(*footprint.GetArc(i)));
  return lines;
}

// Here a pad holds only the id of its pad stack, which is looked up in the footprint's own pad
// stack list, and lines and arcs come from the planar system. An id without a stack gives the text
// "no pad stack", which fails the comparison instead of dereferencing null.
std::vector<std::string> Described(const board::TPureFootprint& footprint) {
  std::vector<std::string> lines = {footprint.GetName()};
  const board::TPurePCBPlanarSystem& planar = footprint.GetPlanarSystem();
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
    const board::TBasePad* pad = footprint.GetPad(i);
    const board::TPurePadModule* stack = footprint.GetPadModuleSystem().FindById(pad->GetStoredPadStackId());
    lines.push_back(pad->GetDesignator() + " #" + std::to_string(pad->GetNumber()) + " " +
                    std::to_string(pad->GetLocationX()) + "," + std::to_string(pad->GetLocationY()) + " " +
                    (stack != nullptr ? StackFields(*stack) : std::string("no pad stack")));
  }
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) lines.push_back(LineFields(*planar.GetLine(i)));
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) lines.push_back(ArcFields(*planar.GetArc(i)));
  return lines;
}

// Each variant is generated and finished in a live library, converted into a pure one, saved and
// read back. The live footprints then serve as the expected values.
TEST(WizardLibrary, EveryGeneratedFootprintIsWrittenAndReadBackUnchanged) {
  // Stands in for the message box while the test runs, so any question asked during saving or
  // reading is recorded, and the test can require that there was none.
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler handler(&box);
  struct TVariant {
    std::int32_t Kind;
    TSetup Setup;
  };
  // The returned lambda copies the two pointers, not the text. That holds because the callers pass
  // string literals, which outlive it.
  auto capacitor = [](const char* style, const char* geometry) {
    return [=](TWizardComp& w) {
      w.GetCapacitorThroughHole().SetLeadStyle(style);
      w.GetCapacitorThroughHole().SetOutlineGeometry(geometry);
      w.GetCapacitorThroughHole().SetPolarity("Polarised");
    };
  };
  auto surfaceMount = [](TWizardComp& w) { w.SetMounting(kSurfaceMount); };
  const std::vector<TVariant> variants = {
      {wkDIP, {}},
      {wkBGA, {}},
      {wkSBGA, [](TWizardComp& w) { w.GetSBGA().SetPadNaming(kAlphaNumeric); }},
      {wkDiode, {}},
      {wkDiode, surfaceMount},
      {wkCapacitor, capacitor("Axial", "Circle")},
      {wkCapacitor, capacitor("Radial", "Circle")},
      {wkCapacitor, capacitor("Radial", "Oval")},
      {wkCapacitor, capacitor("Radial", "Rectangle")},
      {wkCapacitor, surfaceMount},
      {wkQUAD, {}},
      {wkPGA, {}},
      {wkSPGA, {}},
      {wkLCC, {}},
      {wkSOP, {}},
      {wkResistor, {}},
      {wkResistor, surfaceMount},
      {wkEdgeConnector, {}},
  };
  // Both libraries are filled in the order of the variants, so index i means the same footprint in
  // each; the final comparison depends on this.
  TFotrelDatabase live(0);
  board::TPureFotrelDatabase written(0);
  for (const TVariant& variant : variants) {
    TWizardComp wizard;
    wizard.SetKind(variant.Kind);
    wizard.SetUnits(kImperialUnits);
    // Calling an empty std::function throws, so variants written with {} skip this and run on the
    // kind's defaults.
    if (variant.Setup) variant.Setup(wizard);
    TFootprint* footprint = live.FindFootprintByID(live.NewFootprint());
    GenerateWizardFootprint(footprint, wizard);
    FinishWizardFootprint(live, footprint);
    auto pure = std::make_unique<board::TPureFootprint>();
    // Converted only after finishing, so that the copy carries the final name, layers and ids; an
    // earlier conversion would not match the live footprint.
    board::ConvertFootprintToPure(footprint, pure.get());
    written.AddFootprint(std::move(pure));
  }

  board::testing::TTempFolder folder;
  std::string error;
  ASSERT_TRUE(board::SaveFotrelLibrary(written, folder.Folder(), "wizard.Fotrel", &error)) << error;
  board::TPureFotrelDatabase read(0);
  ASSERT_TRUE(board::ReadFootprintLibraryFile(read, folder.File("wizard.Fotrel"), 1));
  EXPECT_TRUE(box.Asked().empty());
  // An assertion that ends the test, because the loop uses the same index for the live library.
  ASSERT_EQ(read.GetFootprintCount(), static_cast<std::int32_t>(variants.size()));
  for (std::int32_t i = 0; i < read.GetFootprintCount(); ++i) {
    const TFootprint& generated = *live.GetFootprint(i);
    SCOPED_TRACE(generated.GetName());
    // Without this, a generator that made nothing would pass: two empty footprints describe alike.
    EXPECT_GT(generated.GetPadCount(), 0);
    EXPECT_EQ(Described(*read.GetFootprint(i)), Described(generated));
  }
}

}  // namespace
}  // namespace fotrel
