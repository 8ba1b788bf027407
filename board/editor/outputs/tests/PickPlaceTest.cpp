// The pick-and-place list against lines written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/editor/outputs/PickPlaceWriter.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"

namespace board {
namespace {

// The column titles end in CR LF, and the blank line after them is CR CR LF, so the extra CR is
// part of the expected bytes.
const std::string kHeader =
    "Designator Footprint          Mid X         Mid Y         Ref X         Ref Y         Pad X         Pad Y TB  "
    "    Rotation Comment\r\n\r\r\n";

// The scale is the number of board units in one output unit: 10000 for a mil, 393700 for a
// millimetre. Mils keep three decimals and millimetres four, with trailing zeros dropped. The
// value 5 is 0.0005 mil and rounds to the even 0, while 15 is 0.0015 and rounds to 0.002.
TEST(PickPlaceWriter, NumberColumnsRoundHalvesToEvenInTheBoardUnit) {
  const struct {
    std::int32_t scale, value;
    const char* text;
  } rows[] = {
      {10000, 1234567, "123.457mils"}, {10000, 0, "0mils"},          {10000, 5, "0mils"},
      {10000, 15, "0.002mils"},        {10000, -1234567, "-123.457mils"}, {10000, 10000000, "1000mils"},
      {393700, 393700, "1mm"},         {393700, 19685, "0.05mm"},    {393700, 10000000, "25.4001mm"},
  };
  auto db = testing::DrillBoard();
  for (const auto& r : rows) {
    TWritePickFiles writer;
    // Called only to hand the writer its scale, since NumberText takes just the value; the text
    // itself is dropped.
    writer.FileText(*db->GetComponentSystem().AllComponents(), r.scale);
    EXPECT_EQ(writer.NumberText(r.value), r.text) << r.value;
  }
}

// J1 must be missing because its pads have the surface-mount flag off. The 28 blanks are the two
// mid columns of 14 characters each.
TEST(PickPlaceWriter, SurfaceMountComponentsOnlyAndEmptyPadColumnsWithoutPads) {
  auto db = testing::DrillBoard();
  const std::string before = testing::BoardBytes(*db);
  TWritePickFiles writer;
  const std::string text = writer.FileText(*db->GetComponentSystem().AllComponents(), 10000);
  EXPECT_EQ(text,
            kHeader +
                // U1: no outline points, so the mid columns are blank.
                "U1         SM               " + std::string(28, ' ') +
                "2000mils      1000mils      1990mils      1000mils T           0.00 10k\r\n" +
                // L1 has no pads (passes as surface mount): blank pad columns; bottom side is "F".
                "L1         NP               " + std::string(28, ' ') + "0mils         0mils         " +
                std::string(14 + 9, ' ') + "F          90.00 \r\n");
  EXPECT_EQ(testing::BoardBytes(*db), before);
}

TEST(PickPlaceWriter, TextsKeptAsTheyAreAndPaddedByBytes) {
  auto db = testing::DrillBoard();
  TPCBComponent* u1 = db->GetComponentSystem().AllComponents()->GetComponent(2);
  u1->GetDesignator().SetText("R*%\"[x]'\xC3\xA9");  // é is two bytes in code page 936 too
  u1->GetComment().SetText("%*\"<>[]");
  // Turning the part this way does not move its pads, so pad X below still reads 1990mils.
  u1->SetRotation(1800000);
  TWritePickFiles writer;
  // A writer that has not run FileText reports in mils, and a single line comes without its CR LF.
  // The designator is 8 ASCII bytes plus 2 for the accented letter, which fills the 10-byte column
  // exactly.
  const std::string line = writer.ComponentLine(*u1);
  EXPECT_EQ(line, std::string("R*%\"[x]'\xA8\xA6 SM               ") + std::string(28, ' ') +
                      "2000mils      1000mils      1990mils      1000mils T          180.00 %*\"<>[]");
}

TEST(PickPlaceWriter, FileNameFolderAndWriteErrors) {
  EXPECT_EQ(TWritePickFiles::FileName("Board1.Brevan"), "Pick Place for Board1.Txt");
  auto db = testing::DrillBoard();
  // The process ID keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("pick-" + std::to_string(::getpid()));
  // The folder must not exist beforehand, so that WriteFile has to create it.
  std::filesystem::remove_all(folder);
  TWritePickFiles writer;
  std::string error;
  ASSERT_TRUE(writer.WriteFile(db->GetComponentSystem().AllComponents(), folder.string(), 10000, "Board1.Brevan",
                               &error))
      << error;
  // Binary mode keeps the CR LF pairs as written, so the comparison covers the line ends too.
  std::ifstream in(folder / "Pick Place for Board1.Txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), writer.FileText(*db->GetComponentSystem().AllComponents(), 10000));
  // A plain file in the middle of the path makes it impossible to create the output folder below
  // it.
  std::ofstream(folder / "file") << "x";
  EXPECT_FALSE(writer.WriteFile(db->GetComponentSystem().AllComponents(), (folder / "file" / "out").string(), 10000,
                                "Board1.Brevan", &error));
  EXPECT_NE(error.find("Pick Place for Board1.Txt"), std::string::npos) << error;
  // Having no component list counts as success, and not even the folder is made.
  EXPECT_TRUE(writer.WriteFile(nullptr, (folder / "none").string(), 10000, "Board1.Brevan", &error));
  EXPECT_FALSE(std::filesystem::exists(folder / "none"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace board
