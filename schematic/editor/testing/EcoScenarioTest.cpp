// Design > Read ECO File as a user reaches it: a sheet opened from its file, the
// ECO file chosen in the open dialog, the report shown, the sheet whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace eco_scenario {

// Takes one saved sheet through the Design menu's ECO command from end to end. The sheet, with R1,
// C1 and the net label NETA, is written to disk and opened again through File > Open, then an ECO
// file of three records is read into it. The checks compare the report text, the file shown last,
// the changed objects and the whole sheet. Each path is pushed to s.Files() before the menu
// command that takes it.
constexpr std::int32_t M = 1000000;

TEST(EcoScenario, ReadEcoFileFromTheDesignMenu) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  {
    TBaseToldanDataBase sheet;
    FillSampleSheet(sheet);
    for (const char* designator : {"R1", "C1"}) {
      TSchComponent component;
      component.AddNewPart();
      component.SetLibraryRef(designator[0] == 'R' ? "RES" : "CAP");
      component.SetLocation({(designator[0] == 'R' ? 60 : 90) * M, 100 * M});
      component.GetDesignatorText().SetText(designator);
      component.GetCommentText().SetText(designator[0] == 'R' ? "10k" : "100n");
      component.AddFootprint("A", "");
      component.AddFootprint("B", "");
      sheet.AddComponent(&component);
    }
    TNetLabel label;
    label.SetNetName("NETA");
    label.SetLocation({40 * M, 40 * M});
    sheet.AddNetLabel(&label);
    ASSERT_TRUE(SaveSheetFile(sheet, folder, "Eco.Toldan"));
  }
  s.Files().Push(folder + "Eco.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  // Exactly two parts means the sample sheet brought none of its own, so index 0 below is R1 and
  // index 1 is C1.
  ASSERT_EQ(s.Sheet().GetComponentCount(), 2);

  const std::string eco = folder + "Eco.eco";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it. Binary mode keeps each \r\n as written.
  std::ofstream(eco, std::ios::binary) << "ECOHEAD=Zentrio Eco File|FileName=x.Brevan|DateTime=2026|\r\n"
                                          "MODIFYCOMPONENTDESIGNATOR\r\nR1|R7\r\n\r\n"
                                          "SWAPFOOTPRINT\r\nC1|A|C\r\n\r\n"
                                          "MODIFYNETNAME\r\nNETA|VIN\r\n\r\n";
  s.Files().Push(eco);
  ASSERT_TRUE(s.Trigger("Design", "Read ECO File"));
  std::ifstream report(folder + "Eco_success.txt", std::ios::binary);
  std::stringstream text;
  text << report.rdbuf();
  EXPECT_EQ(text.str(),
            "Modify Component Designator R1 to R7 Success\n"
            " Modify Component(C1) FootPrint AtoC\n"
            " Modify NetName  NETA to VIN\n");
  // Fatal on purpose, because back() on an empty list in the next check would be undefined.
  ASSERT_FALSE(s.Files().Opened().empty());
  EXPECT_EQ(s.Files().Opened().back(), folder + "Eco_success.txt");
  EXPECT_EQ(s.Sheet().GetComponent(0)->GetDesignatorText().GetText(), "R7");
  // Footprints count from 1: C is expected in the first place, which A held before.
  EXPECT_EQ(s.Sheet().GetComponent(1)->GetFootprint(1), "C");
  EXPECT_EQ(s.Sheet().GetNetLabel(0)->GetNetName(), "VIN");
  EXPECT_EQ(s.Sheet().GetModified(), 1);
  const TSheetReport checked = CheckSheet(s.Sheet());
  EXPECT_TRUE(checked.Clean()) << checked.Text();
}

}  // namespace eco_scenario
}  // namespace schematic::testing
