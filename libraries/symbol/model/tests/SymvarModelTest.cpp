/*
 * Exercises the symbol library's data: sheet options, the numbered component list, unit sizes, the
 * sheet rectangle and its drawing, the component report and the prototype objects. Each test
 * builds its own library, option or prototype set, so no test relies on objects another one left
 * behind. Inside a test the order of steps does matter: the component test carries one library
 * through adding, deleting, finding, sorting and assigning, and its later ids and counts hold only
 * after the earlier steps. Starting values are picked so that a missed effect shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libraries/symbol/model/SchfigParameter.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "platform/RecordingCanvas.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace {

using namespace symvar;
using schematic::TSchComponent;

TEST(SymvarOption, SheetSizesAndCustomSize) {
  TSymvarOption option;
  // Sizes count 10000000 units to the inch, so this is 11.5 by 7.6 inches. Width and height stay
  // as in the table although the orientation is 1; the sides are swapped later, in the sheet
  // rectangle.
  EXPECT_EQ(option.GetSheetWidth(), 115000000);
  EXPECT_EQ(option.GetSheetHeight(), 76000000);
  EXPECT_EQ(option.GetSheetOrientation(), 1);
  EXPECT_EQ(option.GetDescription(), "   ");
  option.SetSheetSize(17);
  EXPECT_EQ(option.GetSheetWidth(), 428000000);
  EXPECT_EQ(option.GetSheetHeight(), 328000000);
  EXPECT_EQ(TSymvarOption::SheetSizeName(17), "OrCAD E");
  option.SetSheetSize(18);
  EXPECT_EQ(option.GetSheetSize(), 17) << "an index beyond the table is refused";
  EXPECT_EQ(option.GetSheetWidth(), 428000000);

  // The custom width is stored apart from the size in use. Switching the custom size on brings it
  // in together with the custom height, which still has its initial 9000000.
  option.SetCustomWidth(2000000);
  EXPECT_EQ(option.GetSheetWidth(), 428000000) << "the custom size is not in use";
  option.SetUseCustomSize(1);
  EXPECT_EQ(option.GetSheetWidth(), 2000000);
  EXPECT_EQ(option.GetSheetHeight(), 9000000);
  option.SetCustomWidth(3000000);
  EXPECT_EQ(option.GetSheetWidth(), 3000000);
  option.SetUseCustomSize(0);
  EXPECT_EQ(option.GetSheetWidth(), 3000000) << "switching off keeps the size until the next table size";
  // A table size replaces the sheet width but not the stored custom width, so the copy below still
  // reports 3000000.
  option.SetSheetSize(1);
  EXPECT_EQ(option.GetSheetWidth(), 155000000);

  option.SetDescription("");
  EXPECT_EQ(option.GetDescription(), "");
  TSymvarOption copy;
  copy.Assign(&option);
  EXPECT_EQ(copy.GetSheetWidth(), 155000000);
  EXPECT_EQ(copy.GetCustomWidth(), 3000000);
  // Null leaves the target as it was, with size 1 from the first Assign.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetSheetSize(), 1);
}

// A library component with two parts, each with one pin, at (5000000, 0), turned to 90.
std::unique_ptr<TSchComponent> MakeComponent(const char* reference, const char* description) {
  auto component = std::make_unique<TSchComponent>();
  component->SetLibraryRef(reference);
  component->SetDescription(description);
  schematic::TPart part;
  schematic::TPin pin;
  pin.GetNameText().SetText("A");
  part.AddCopyPin(&pin);
  schematic::TRectangle body;
  body.SetLocation({0, 1000000});
  body.SetCorner({2000000, -1000000});
  part.AddCopyRectangle(&body);
  // One local part is added twice. The component has to hold two copies of its own, because the
  // local is gone once the function returns.
  component->AddPartCopy(&part);
  component->AddPartCopy(&part);
  component->SetPartCount(2);
  // Starting on part 2 makes a later reset to part 1 visible.
  component->SetCurrentPart(2);
  return component;
}

TEST(SymvarDataBase, ComponentsIdsAndCopies) {
  TBaseSymvarDataBase library;
  EXPECT_EQ(library.GetFileName(), "Symvar.Symvar");
  EXPECT_EQ(library.GetStored(), 0);
  EXPECT_EQ(library.GetModified(), 1);
  EXPECT_EQ(library.GetComponentCounter(), 0);
  // The temporary component dies at the end of each call, so the reads below work only if the
  // library keeps its own copy. Ids count from 1 and indexes from 0: "D" at index 3 has id 4.
  for (const char* reference : {"R", "C", "L", "D"}) library.AddComponent(MakeComponent(reference, "x").get(), 0);
  ASSERT_EQ(library.GetComponentCount(), 4);
  EXPECT_EQ(library.GetComponent(3)->GetId(), 4);
  EXPECT_EQ(library.GetComponent(3)->GetDesignatorText().GetOwnerId(), 4);
  EXPECT_EQ(library.GetComponent(3)->GetCurrentPartNo(), 2);
  // The argument is an id, not an index: 2 removes "C" and leaves R, L, D. L and D move from ids 3
  // and 4 to 2 and 3 and fall back to part 1, while R keeps id 1 and part 2. The counter drops to
  // 3, so "Q" gets id 4 again.
  library.DeleteComponent(2);
  ASSERT_EQ(library.GetComponentCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(library.GetComponent(i)->GetId(), i + 1);
  EXPECT_EQ(library.GetComponentCounter(), 3);
  EXPECT_EQ(library.GetComponent(2)->GetCurrentPartNo(), 1) << "renumbered components show part 1";
  EXPECT_EQ(library.GetComponent(0)->GetCurrentPartNo(), 2);
  library.AddComponent(MakeComponent("Q", "x").get(), 0);
  EXPECT_EQ(library.GetComponent(3)->GetId(), 4);
  // No component has id 9, so nothing is removed.
  library.DeleteComponent(9);
  EXPECT_EQ(library.GetComponentCount(), 4);
  // The lookup takes an id and a part number and also selects that part: "D" was left on part 1 by
  // the renumbering and shows part 2 after this call. An unknown id gives null.
  EXPECT_EQ(library.FindComponent(3, 2)->GetLibraryRef(), "D");
  EXPECT_EQ(library.GetComponent(2)->GetCurrentPartNo(), 2);
  EXPECT_EQ(library.FindComponent(7, 1), nullptr);

  auto turned = MakeComponent("r", "x");
  library.AddComponentUnique(turned.get());
  EXPECT_EQ(library.GetComponentCount(), 4) << "a reference differing only in case is there already";
  turned->SetLibraryRef("U7");
  turned->SetLocation({5000000, 0});
  // Location and orientation are now both away from their library values, so the checks on the
  // added component cover both, down to the pin inside its part.
  turned->Rotate({0, 0}, 90, 1);
  library.AddComponentUnique(turned.get());
  ASSERT_EQ(library.GetComponentCount(), 5);
  const TSchComponent* added = library.GetComponent(4);
  EXPECT_EQ(added->GetLocation(), (TPoint{0, 0})) << "mode 1 brings it back to library form";
  EXPECT_EQ(added->GetOrientation(), 0);
  EXPECT_EQ(added->GetPart(1)->GetPin(0)->GetOrientation(), 0);

  library.SortComponents();
  std::string order;
  for (int i = 0; i < library.GetComponentCount(); ++i) order += library.GetComponent(i)->GetLibraryRef() + " ";
  EXPECT_EQ(order, "D L Q R U7 ");

  library.SetPath("/lib/");
  library.SetStored(1);
  library.SetModified(0);
  library.GetOption().SetSnapGrid(50000);
  TSymvarDataBase live;
  // Assign takes the components in list order together with the path, the flags and the option.
  // Modified has to end as the source's 0, although a new base library starts with 1.
  live.Assign(&library);
  ASSERT_EQ(live.GetComponentCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(live.GetComponent(i)->GetId(), i + 1) << "fresh ids in the sorted order";
  EXPECT_EQ(live.GetComponent(0)->GetLibraryRef(), "D");
  EXPECT_EQ(live.GetComponent(0)->GetPartListCount(), 2);
  EXPECT_EQ(live.GetComponent(0)->GetPart(1)->GetPinCount(), 1);
  EXPECT_EQ(live.GetPath(), "/lib/");
  EXPECT_EQ(live.GetStored(), 1);
  EXPECT_EQ(live.GetModified(), 0);
  EXPECT_EQ(live.GetOption().GetSnapGrid(), 50000);
  live.Assign(nullptr);
  EXPECT_EQ(live.GetComponentCount(), 5);
  // A name of 300 characters is cut to 255.
  library.SetFileName(std::string(300, 'n'));
  EXPECT_EQ(library.GetFileName().size(), 255u);
}

TEST(SymvarDataBase, UnitSizes) {
  struct Case {
    std::uint8_t imperial, imperialUnit, metric, metricUnit;
    std::int32_t size;
  };
  // With both systems on, a known metric unit wins: imperial 0 with metric 1 gives 3937000. The
  // unknown metric unit 7 leaves the imperial size, 10000000. An unknown imperial unit alone, or
  // no system at all, gives 0.
  const Case cases[] = {
      {1, 0, 0, 0, 10000},   {1, 1, 0, 0, 10000000}, {1, 2, 0, 0, 0},       {0, 0, 1, 0, 393700},
      {1, 0, 1, 1, 3937000}, {0, 0, 1, 2, 393700000}, {1, 1, 1, 7, 10000000}, {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TBaseSymvarDataBase library;
    library.GetOption().SetUseImperial(c.imperial);
    library.GetOption().SetImperialUnit(c.imperialUnit);
    library.GetOption().SetUseMetric(c.metric);
    library.GetOption().SetMetricUnit(c.metricUnit);
    EXPECT_EQ(library.GetUnitSize(), c.size) << int(c.imperial) << int(c.imperialUnit) << int(c.metric)
                                             << int(c.metricUnit);
  }
  TBaseSymvarDataBase library;
  library.ToggleUnitSystem();
  EXPECT_EQ(library.GetOption().GetUseImperial(), 0);
  EXPECT_EQ(library.GetOption().GetUseMetric(), 1);
}

TEST(SymvarDataBase, SheetAxesAndTexts) {
  TSymvarDataBase library;
  // Orientation 1 swaps the sides, and the rectangle is centred on the origin with y upwards:
  // 76000000 / 2 = 38000000 to each side, 115000000 / 2 = 57500000 up and down.
  library.UpdateSheetRect();
  // Portrait A4: 7.6 inches wide, 11.5 high.
  EXPECT_EQ(library.GetSheetRect(), (TRect{-38000000, 57500000, 38000000, -57500000}));
  // Orientation 0 keeps the sides as they are. 3 / 2 = 1.5 and 5 / 2 = 2.5 both become 2; rounding
  // halves up would turn the second into 3.
  library.GetOption().SetSheetOrientation(0);
  library.GetOption().SetUseCustomSize(1);
  library.GetOption().SetCustomWidth(3);
  library.GetOption().SetCustomHeight(5);
  library.UpdateSheetRect();
  EXPECT_EQ(library.GetSheetRect(), (TRect{-2, 2, 2, -2})) << "halves round to even";
  // Orientation 2 leaves the rectangle alone. Had it been worked out again, the new width 100
  // would reach 50 to each side.
  library.GetOption().SetSheetOrientation(2);
  library.GetOption().SetCustomWidth(100);
  library.UpdateSheetRect();
  EXPECT_EQ(library.GetSheetRect(), (TRect{-2, 2, 2, -2}));

  schematic::ClearDrawWindowRect();
  schematic::TSchPCBView view;
  view.Init(1000, 1000);
  // 10000000 units over 1000 pixels make 10000 units a pixel, with the origin at pixel (500, 500).
  // The 2000000 by 1000000 sheet then spans x 400 to 600 and y 450 to 550, and the fill stays a
  // pixel inside it.
  view.SetViewArea(-5000000, 5000000, 5000000, -5000000);
  view.SetClientSize(1000, 1000);
  platform::RecordingCanvas canvas(1000, 1000);
  library.GetOption().SetSheetOrientation(0);
  library.GetOption().SetCustomWidth(2000000);
  library.GetOption().SetCustomHeight(1000000);
  library.SetCanvas(&canvas, &view, nullptr);
  library.DrawSheet();
  library.DrawAxes(1);
  const std::vector<std::string> wanted = {"Brush 16777215 Solid", "FillRect 401 451 599 549", "Pen 0 1 Solid Copy",
                                           "Polygon 400 550 600 550 600 450 400 450 400 550", "MoveTo 500 550",
                                           "LineTo 500 450", "MoveTo 600 500", "LineTo 400 500"};
  // The wanted lines must appear in this order, but other canvas calls may lie between them. The
  // index stops at the first line not found, so a failure shows how far the match came.
  std::size_t at = 0;
  for (const auto& line : canvas.Lines())
    if (at < wanted.size() && line == wanted[at]) ++at;
  EXPECT_EQ(at, wanted.size()) << canvas.Text();

  library.AddComponent(MakeComponent("R", "x").get(), 0);
  // The body spans y 1000000 to -1000000 with its right edge at x 2000000. Both texts start at
  // that edge, the designator 1000000 above the top and the comment level with the bottom.
  library.PlaceComponentTexts();
  EXPECT_EQ(library.GetComponent(0)->GetDesignatorText().GetLocation(), (TPoint{2000000, 2000000}));
  EXPECT_EQ(library.GetComponent(0)->GetCommentText().GetLocation(), (TPoint{2000000, -1000000}));
}

TEST(SymvarDataBase, ComponentReport) {
  TSymvarDataBase library;
  EXPECT_EQ(library.ComponentReportText(),
            "CSV text has been written to file :Symvar2.txt \r\n"
            " \r\n"
            "Library Component Count :0 \r\n"
            " \r\n"
            "Name   Description \r\n"
            "---------------------------------------------------\r\n");
  library.AddComponent(MakeComponent("R1", "Resistor").get(), 0);
  library.AddComponent(MakeComponent("LM7805CT", "Regulator").get(), 0);
  // The name column is as wide as the longest name plus three spaces, measured when the report is
  // made: nine letters now give 12, so "R1" is followed by ten spaces. The empty report above
  // falls back on the heading, 4 + 3 = 7.
  library.GetComponent(1)->SetLibraryRef("LM7805CTX");
  const std::string text = library.ComponentReportText();
  EXPECT_NE(text.find("Library Component Count :2 \r\n"), std::string::npos);
  EXPECT_NE(text.find("Name        Description \r\n"), std::string::npos);
  EXPECT_NE(text.find("R1          Resistor \r\n"), std::string::npos);
  EXPECT_NE(text.find("LM7805CTX   Regulator \r\n"), std::string::npos);

  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("symvar_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(library.WriteComponentReport(folder.string() + "/"));
  // Binary mode keeps the "\r\n" pairs as written, so the comparison is exact on any platform.
  std::ifstream in(folder / "Symvar2.txt", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), text);
  std::string error;
  // The empty last element gives the path its closing separator. The folder was never created, so
  // the write fails and fills the error text.
  EXPECT_FALSE(library.WriteComponentReport((folder / "missing" / "").string(), &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(folder);
}

TEST(SchfigParameter, PrototypesResetInPlace) {
  TSchfigParameter prototypes;
  EXPECT_EQ(prototypes.GetTextProto()->GetText(), "Text");
  EXPECT_EQ(prototypes.GetPinProto()->GetLength(), 3000000);
  EXPECT_EQ(prototypes.GetBusEntryProto()->GetEndPoint(), (TPoint{1000000, -1000000}));
  EXPECT_EQ(prototypes.GetJunctionProto()->GetColor(), 128u);
  EXPECT_EQ(prototypes.GetComponentProto()->GetPartListCount(), 0);

  // This pointer is held across the resets below to show that the object itself is kept.
  schematic::TLine* line = prototypes.GetLineProto();
  line->SetLineWidth(3);
  prototypes.GetSecondLineProto()->SetLineWidth(0);
  prototypes.GetNoErcProto()->SetColor(1);
  prototypes.GetComponentProto()->AddNewPart();
  prototypes.GetComponentProto()->SetLibraryRef("X");
  prototypes.GetWireProto()->SetWidth(3);

  prototypes.Reset(45);
  EXPECT_EQ(line->GetLineWidth(), 3) << "an unknown code changes nothing";
  // Code 12 resets both line prototypes and no others checked here: the changed colour stays 1,
  // and the wire width 3 lives on to be copied below.
  prototypes.Reset(12);
  EXPECT_EQ(prototypes.GetLineProto(), line) << "reset in place: handed-out prototypes stay valid";
  EXPECT_EQ(line->GetLineWidth(), 1);
  EXPECT_EQ(prototypes.GetSecondLineProto()->GetLineWidth(), 1);
  EXPECT_EQ(prototypes.GetNoErcProto()->GetColor(), 1u);

  TSchfigParameter copy;
  copy.Assign(&prototypes);
  EXPECT_EQ(copy.GetWireProto()->GetWidth(), 3);
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetWireProto()->GetWidth(), 3);

  prototypes.Reset(TSchfigParameter::kResetAll);
  EXPECT_EQ(prototypes.GetNoErcProto()->GetColor(), 255u);
  EXPECT_EQ(prototypes.GetWireProto()->GetWidth(), 1);
  EXPECT_EQ(prototypes.GetComponentProto()->GetPartListCount(), 0);
  EXPECT_EQ(prototypes.GetComponentProto()->GetLibraryRef(), "Component_1");
}

TEST(SymvarDataBase, SheetComponentsGoInWithTheirLetters) {
  schematic::TToldanDataBase sheet;
  for (const char* designator : {"R12", "R3", "U1"}) {
    auto component = schtest::MakeComponent({{0, 0}});
    component->GetDesignatorText().SetText(designator);
    component->GetCommentText().SetText("");
    sheet.AddComponent(component.get());
  }
  sheet.GetComponent(0)->SetLibraryRef("RES");
  sheet.GetComponent(1)->SetLibraryRef("res");
  sheet.GetComponent(2)->SetLibraryRef("7400");
  TBaseSymvarDataBase library;
  std::vector<std::string> seen;
  // The callback sees each component while its designator is cut to the letters and a question
  // mark, "R12" as "R?". The library's copy keeps that form, while the sheet's own text returns
  // afterwards.
  sheet.AddComponentsToLibrary([&](const TSchComponent* component) {
    seen.push_back(component->GetDesignatorText().GetText());
    library.AddComponentUnique(component);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"R?", "R?", "U?"}));
  // All three components reach the callback; "RES" and "res" count as one reference, so the
  // library takes two.
  EXPECT_EQ(library.GetComponentCount(), 2);
  EXPECT_EQ(library.GetComponent(0)->GetDesignatorText().GetText(), "R?");
  EXPECT_EQ(sheet.GetComponent(0)->GetDesignatorText().GetText(), "R12") << "the designator is given back";
}

}  // namespace
