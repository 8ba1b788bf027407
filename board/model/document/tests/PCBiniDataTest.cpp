/*
 * Tests how editor settings move between a live TPCBiniData object, a 132-byte binary profile and
 * the brevan element of the XML file Library/SysConf.xml. The builders spell the profile out byte
 * by byte and SetProfileValues puts the same values into an object, so a change to one must be
 * made in the other. The fixture gives each test its own temporary folder and a scripted message
 * box whose messages can be counted. Tests of the settings file write it before making an object,
 * since construction reads it; objects made with mode 3 or 4 can write it again when destroyed.
 */
#include "board/model/document/PCBiniData.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/SysConf.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

// The banner is 46 bytes long. After the 4 bytes of ".BRV" it fills offsets 4 to 49, which puts
// the zero byte at 50 and the line feed at 51, the offset that the damaged-profile test
// overwrites. A banner of another length would move both.
constexpr const char* kBanner = "No--1.0.0 File Structure Is Designed By Kelmir";

TRecordBytes ProfileHead() { return TRecordBytes().Raw(".BRV").Raw(kBanner).U8(0).U8(0x0A); }

// The 58 settings bytes of the profile that SetProfileValues gives.
TRecordBytes ProfileSettings() {
  // Seven 4-byte values and thirty single bytes give 28 + 30 = 58. The reserved fields all hold
  // different values, so two of them swapped or shifted would show in the comparison, and the
  // negative ones check that the sign is kept.
  return TRecordBytes()
      .U8(1).U8(0).U8(1).U8(0).U8(1)      // online check, snap, nudge, protect, click clears
      .I32(-7).I32(450000)                // reserved value 1, rotation step
      .U8(1).U8(9).U8(1).U8(2)            // plow, reserved byte 1, 90/45, re-pour
      .I32(123456)                        // reserved value 2
      .U8(5).U8(6).U8(7).U8(8)            // reserved bytes 2..5
      .U8(1).U8(1)                        // single layer, transparent layer
      .U8(10).U8(11).U8(12).U8(13)        // reserved bytes 6..9
      .U8(0).U8(0).U8(1)                  // pad nets, pad numbers, via nets
      .U8(0).U8(1).U8(0).U8(14)           // test points, origin, status, reserved byte 10
      .I32(-3).I32(99)                    // reserved values 3 and 4
      .U8(2).U8(0).U8(0)                  // cursor, teardrops shown, auto adjust
      .I32(500).I32(60).U8(2);            // teardrop length and width ratio, style
}

// The cycle 1, 2, 0 gives neighbouring kinds different modes, so a table read one entry too early
// or too late is noticed.
constexpr std::array<std::uint8_t, 14> kModes = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};

// Bytes 151 and 152 enclose the draw modes, as 155 and 156 enclose the whole section around them.
// Record puts a two-byte length before the body, which makes 1 + 2 + 14 + 1 = 18 bytes.
TRecordBytes DrawModeRecord() {
  TRecordBytes body;
  for (std::uint8_t mode : kModes) body.U8(mode);
  return TRecordBytes().U8(151).Record(body).U8(152);
}

// The whole 132-byte profile.
TRecordBytes Profile() {
  // The sum is 52 bytes of head, 1 for the opening 155, 2 + 58 for the settings record, 18 for the
  // draw modes and 1 for the closing 156: 132 in all.
  return ProfileHead().U8(155).Record(ProfileSettings()).Append(DrawModeRecord()).U8(156);
}

// Must match ProfileSettings value for value, because the round-trip test compares what such an
// object saves with the bytes built by hand. The return type stays void because ASSERT_TRUE
// returns from the function without a value.
void SetProfileValues(TPCBiniData& s) {
  s.SetOnlineDRCMode(1);
  s.SetSnapToCenter(0);
  s.SetSmartComponentNudge(1);
  s.SetProtectLockedObjects(0);
  s.SetClickClearsSelection(1);
  s.SetReservedValue1(-7);
  s.SetRotationStep(450000);
  s.SetPlowThroughPolygons(1);
  s.SetReservedByte1(9);
  s.SetRestrictTo9045(1);
  s.SetRepourMode(2);
  s.SetReservedValue2(123456);
  // Adding 3 gives reserved bytes 2 to 5 the values 5 to 8. The later loop adds 4, giving bytes 6
  // to 9 the values 10 to 13, because 9 is already used by reserved byte 1.
  for (int i = 2; i <= 5; ++i) s.SetReservedByte(i, static_cast<std::uint8_t>(i + 3));
  s.SetSingleLayerMode(1);
  s.SetTransparentLayer(1);
  for (int i = 6; i <= 9; ++i) s.SetReservedByte(i, static_cast<std::uint8_t>(i + 4));
  s.SetDisplayPadsNet(0);
  s.SetDisplayPadsNumber(0);
  s.SetDisplayViasNet(1);
  s.SetShowTestPoints(0);
  s.SetShowOriginMarker(1);
  s.SetShowStatusInfo(0);
  s.SetReservedByte10(14);
  s.SetReservedValue3(-3);
  s.SetReservedValue4(99);
  s.SetCursorType(2);
  s.SetDisplayTeardrop(0);
  s.SetTeardropAutoAdjust(0);
  s.SetTeardropLengthRatio(500);
  s.SetTeardropWidthRatio(60);
  s.SetTeardropStyle(2);
  // The draw modes through their own record: the two spare kinds have no setters.
  const TRecordBytes record = DrawModeRecord();
  platform::RecordReader reader(record.Data, "The File Format Is Error ");
  // LoadFromFile starts at the record's length, so the opening byte 151 has to be passed over
  // first.
  reader.Skip(1);
  // A failure here leaves only this helper; the calling test carries on.
  ASSERT_TRUE(s.GetDrawMode()->LoadFromFile(reader));
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class PCBiniDataTest : public ::testing::Test {
 protected:
  PCBiniDataTest() : scoped_(&messages_) { std::filesystem::create_directories(dir_.Path / "Library"); }

  std::string SettingsFile() const { return dir_.File("Library/SysConf.xml"); }
  void WriteSettings(const std::string& bytes) { dir_.Write("Library/SysConf.xml", Bytes(bytes)); }
  std::string ReadSettings() const {
    const auto bytes = dir_.Read("Library/SysConf.xml");
    return {bytes.begin(), bytes.end()};
  }
  // The folder passed is the fixture's, so settings are looked for under its Library folder. Mode
  // 0 serves the tests that only read; those that expect a write on destruction pass 3 or 4.
  std::unique_ptr<TPCBiniData> Make(std::uint8_t mode = 0) {
    return std::make_unique<TPCBiniData>(mode, dir_.Folder());
  }

  // The order of these members matters: scoped_ takes the address of messages_, so it is built
  // after it and destroyed before it. Objects made inside a test body die before all three, so a
  // save on their destruction still finds the folder and the message box.
  TTempFolder dir_;
  platform::ScriptedMessageBox messages_;
  platform::ScopedMessageBoxHandler scoped_;
};

TEST_F(PCBiniDataTest, ANewObjectHasTheTableDefaults) {
  auto s = Make();
  EXPECT_EQ(s->GetLanguageName(), "English");
  EXPECT_EQ(s->GetOnlineDRCMode(), 3);
  EXPECT_EQ(s->GetRotationStep(), 900000);
  EXPECT_EQ(s->GetCursorType(), 1);
  EXPECT_EQ(s->GetReservedValue2(), 5000);
  // Entry 0 belongs to reserved byte 2, hence the index i - 2 below. Byte 10 has its own getter
  // and is checked separately.
  const std::array<std::uint8_t, 8> reserved = {0, 1, 1, 1, 1, 0, 1, 1};
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(s->GetReservedByte(i), reserved[i - 2]) << i;
  EXPECT_EQ(s->GetReservedByte10(), 2);
  EXPECT_EQ(s->GetLeftBackgroundColor(), RGB(255, 255, 255));
  EXPECT_EQ(s->GetDisplayPadsNet(), 1);
  EXPECT_EQ(s->GetDisplayViasNet(), 0);
  EXPECT_EQ(s->GetDisplayPadsNumber(), 1);
  EXPECT_EQ(s->GetTeardropLengthRatio(), 100);

  // SetDefaults leaves StretchTraces and the colours.
  s->SetStretchTraces(1);
  s->GetSystemColor()->SetBoardAreaColor(77);
  // The step is moved off its default so that its return to 900000 shows SetDefaults did its work;
  // otherwise the two values that survive would prove little.
  s->SetRotationStep(1);
  s->SetDefaults();
  EXPECT_EQ(s->GetStretchTraces(), 1);
  EXPECT_EQ(s->GetSystemColor()->GetBoardAreaColor(), 77);
  EXPECT_EQ(s->GetRotationStep(), 900000);
}

TEST_F(PCBiniDataTest, TheProfileIsWrittenAndReadByteForByte) {
  auto written = Make();
  SetProfileValues(*written);
  const std::string path = dir_.File("my.PCBProf");
  ASSERT_TRUE(written->SaveProfile(path));
  // Comparing with bytes built by hand, not with a second load, catches a writer and a reader that
  // are wrong in the same way.
  EXPECT_EQ(dir_.Read("my.PCBProf"), Profile().Data);
  EXPECT_EQ(Profile().Size(), kProfileSize);

  // Loading leaves what the profile does not hold.
  auto read = Make();
  // These five settings lie outside the profile. Each gets a value of its own before the load, so
  // a load that reset it would be seen.
  read->SetLanguageName("SimpleChinese");
  read->SetDragScreen(1);
  read->GetSystemColor()->SetBoardAreaColor(77);
  read->GetLayerStack()->GetLayer(1)->SetColor(88);
  read->SetCreateImportReport(1);
  // The file read here is built by hand and not the one saved above, so reading is tested
  // independently of writing.
  ASSERT_TRUE(read->LoadProfile(dir_.Write("hand.PCBProf", Profile().Data)));
  EXPECT_TRUE(messages_.Asked().empty());
  const std::vector<std::uint8_t> profile = Profile().Data;
  EXPECT_EQ(read->ProfileBytes(), std::string(profile.begin(), profile.end()));
  EXPECT_EQ(read->GetRotationStep(), 450000);
  EXPECT_EQ(read->GetReservedValue3(), -3);
  EXPECT_EQ(read->GetDisplayViasNet(), 1);
  EXPECT_EQ(read->GetDrawMode()->GetCirclesMode(), 0);
  EXPECT_EQ(read->GetDrawMode()->GetSmartCopperMode(), 2);
  EXPECT_EQ(read->GetLanguageName(), "SimpleChinese");
  EXPECT_EQ(read->GetDragScreen(), 1);
  EXPECT_EQ(read->GetCreateImportReport(), 1);
  EXPECT_EQ(read->GetSystemColor()->GetBoardAreaColor(), 77);
  EXPECT_EQ(read->GetLayerStack()->GetLayer(1)->GetColor(), 88);

  // Saving again over the file leaves no temporary file beside it.
  ASSERT_TRUE(read->SaveProfile(path));
  // The iterator does not descend into folders, so Library counts as one entry whatever it holds.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.Path)) ++files;
  EXPECT_EQ(files, 3u);  // Library, my.PCBProf, hand.PCBProf
}

TEST_F(PCBiniDataTest, ProfileFramesThatStillRead) {
  // The rotation step starts at offset 9, after five switches and a 4-byte value. These three
  // bytes end before it, so it loads as 0 and does not keep its default of 900000.
  TRecordBytes shortSettings = TRecordBytes().U8(1).U8(0).U8(1);  // the rest counts as 0
  TRecordBytes longSettings = ProfileSettings().U8(0xEE).U8(0xEE);
  // Only the first two modes are given: arcs, the first, becomes 2, and polygons, beyond the end,
  // becomes 0. The stray 7 between the record and the closing 152 is passed over.
  TRecordBytes shortModes = TRecordBytes().U8(151).Record(TRecordBytes().U8(2).U8(1)).U8(7).U8(152);
  struct Row {
    const char* name;
    TRecordBytes bytes;
    std::int32_t rotationStep;
    std::uint8_t arcsMode;
    std::uint8_t polygonsMode;  // 2 before the load
  };
  const Row rows[] = {
      {"a settings record shorter than 58 bytes", ProfileHead().U8(155).Record(shortSettings).U8(156), 0, 0, 2},
      {"a longer one, its extra bytes passed over",
       ProfileHead().U8(155).Record(longSettings).Append(DrawModeRecord()).U8(156), 450000, 1, 0},
      {"stray bytes outside and inside the section",
       ProfileHead().U8(1).U8(2).U8(155).Record(ProfileSettings()).U8(3).Append(DrawModeRecord()).U8(4).U8(156).U8(5),
       450000, 1, 0},
      {"a short draw-mode record", ProfileHead().U8(155).Record(ProfileSettings()).Append(shortModes).U8(156), 450000,
       2, 0},
      {"no section at all", ProfileHead(), 900000, 0, 2},
  };
  for (const Row& r : rows) {
    auto s = Make();
    // Starting polygons at 2 tells a mode that was loaded from one left alone: rows without a
    // draw-mode record keep the 2, the others end at 0.
    s->GetDrawMode()->SetPolygonsMode(2);
    const std::string bytes(r.bytes.Data.begin(), r.bytes.Data.end());
    EXPECT_TRUE(s->LoadProfileBytes(bytes, "p.PCBProf")) << r.name;
    EXPECT_EQ(s->GetRotationStep(), r.rotationStep) << r.name;
    EXPECT_EQ(s->GetDrawMode()->GetArcsMode(), r.arcsMode) << r.name;
    EXPECT_EQ(s->GetDrawMode()->GetPolygonsMode(), r.polygonsMode) << r.name;
  }
  EXPECT_TRUE(messages_.Asked().empty());
}

TEST_F(PCBiniDataTest, ADamagedProfileIsRefusedAndChangesNothing) {
  TRecordBytes wrongLineFeed = Profile();
  wrongLineFeed.Data[51] = 0x0D;
  // The body really holds the 10241 bytes that its length announces, and the closing 156 follows.
  // What gets it refused is therefore the limit of 10240, not an early end of the data.
  TRecordBytes overlong = ProfileHead().U8(155).U16(10241);
  overlong.Data.resize(overlong.Data.size() + 10241, 0);
  overlong.U8(156);
  TRecordBytes cut = Profile();
  // The byte removed is the closing 156; both records before it are still whole.
  cut.Data.pop_back();  // ends inside the settings section
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;  // empty: refused silently
  };
  // The wrong-magic row is 4 + 128 = 132 bytes long, the size of a real profile, so its length
  // cannot be the reason for the refusal.
  const Row rows[] = {
      {"wrong magic", Bytes(".BRX" + std::string(128, '\0')), "The File Format Is Error "},
      {"empty file", {}, "The File Format Is Error "},
      {"no line feed at offset 51", wrongLineFeed.Data, ""},
      {"ends before its line feed", Bytes(".BRV No--1.0.0"), "The File Format Is Error "},
      {"ends inside the settings section", cut.Data, "The File Format Is Error "},
      {"a settings record over 10240 bytes", overlong.Data, "The File Format Is Error "},
  };
  for (const Row& r : rows) {
    messages_.Clear();
    auto s = Make();
    // The state is compared through the 132 bytes the object would save, so a load that stored
    // some fields before it failed would be noticed.
    const std::string before = s->ProfileBytes();
    EXPECT_FALSE(s->LoadProfile(dir_.Write("bad.PCBProf", r.bytes))) << r.name;
    EXPECT_EQ(s->ProfileBytes(), before) << r.name;
    if (std::string(r.message).empty()) {
      EXPECT_TRUE(messages_.Asked().empty()) << r.name;
    } else {
      ASSERT_EQ(messages_.Asked().size(), 1u) << r.name;
      EXPECT_EQ(messages_.Asked()[0].Text, r.message) << r.name;
    }
  }
  messages_.Clear();
  auto s = Make();
  EXPECT_FALSE(s->LoadProfile(dir_.File("missing.PCBProf")));
  ASSERT_EQ(messages_.Asked().size(), 1u);
  // The messages are not cleared after the failed load, so the count of 2 below is one for the
  // load and one for this save.
  EXPECT_FALSE(s->SaveProfile(dir_.File("no-such-folder/p.PCBProf")));
  EXPECT_EQ(messages_.Asked().size(), 2u);
}

// A settings file as the user may have left it, in code page 936 ("中文" in the
// schematic editor's element).
const std::string kSettings =
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
    "<halvorn>\n"
    "  <toldan><Title>\xD6\xD0\xCE\xC4</Title></toldan>\n"
    "  <brevan>\n"
    "    <Language>simplechinese</Language>\n"
    "    <DefaultColorEnable>TRUE</DefaultColorEnable>\n"
    "    <libref><libpath>/lib/a.Fotrel</libpath></libref>\n"
    "    <pcbinidata><CreateImportReport>true</CreateImportReport><displayPadsNet>false</displayPadsNet>"
    "<displayPadsNumber>yes</displayPadsNumber><displayViasNet>True</displayViasNet>"
    "<mousecusorType>258</mousecusorType><DragScreen>true</DragScreen><Other>1</Other></pcbinidata>\n"
    "    <SystemColor><SigflyColor>255</SigflyColor><PadHoleColor>red</PadHoleColor>"
    "<SheetLineColor>-16777180</SheetLineColor><CommentShow>false</CommentShow>"
    "<VisbleGrid2show>True</VisbleGrid2show><sigflycolor>7</sigflycolor></SystemColor>\n"
    "    <LayerStack><Layer0><Color>65280</Color></Layer0><Layer5><Color>255</Color></Layer5></LayerStack>\n"
    "  </brevan>\n"
    "</halvorn>\n";

TEST_F(PCBiniDataTest, TheBoardElementIsReadWithDefaultsForWhatIsMissing) {
  WriteSettings(kSettings);
  auto s = Make();
  const TLayerStack defaults;
  const TPCBsystemColor colors;
  EXPECT_TRUE(messages_.Asked().empty());
  EXPECT_EQ(s->GetLanguageName(), "SimpleChinese");
  EXPECT_EQ(s->GetDefaultColorEnable(), 1);
  EXPECT_EQ(s->GetCreateImportReport(), 1);
  EXPECT_EQ(s->GetDisplayPadsNet(), 0);
  EXPECT_EQ(s->GetDisplayPadsNumber(), 0);  // only "true" is on
  EXPECT_EQ(s->GetDisplayViasNet(), 1);
  EXPECT_EQ(s->GetCursorType(), 2);         // the low byte of 258
  EXPECT_EQ(s->GetDragScreen(), 1);
  const TPCBsystemColor& c = *s->GetSystemColor();
  // The file also holds a lower-case sigflycolor of 7, which must not win: element names are
  // matched by case, while values such as TRUE and simplechinese are accepted in any case.
  EXPECT_EQ(c.GetSigflyColor(), 255);
  EXPECT_EQ(c.GetPadHoleColor(), colors.GetPadHoleColor());  // not a number
  // Colours are signed 32-bit numbers. This one is 0xFF000024, so its top byte must survive the
  // reading.
  EXPECT_EQ(c.GetSheetLineColor(), -16777180);
  EXPECT_EQ(c.GetCommentShow(), 0);
  EXPECT_EQ(c.GetVisbleGrid2Show(), 1);
  EXPECT_EQ(c.GetViaHoleColor(), colors.GetViaHoleColor());
  EXPECT_EQ(c.GetDesignatorShow(), 1);
  // Two children: k runs over 0 and 1, and "Layer1" is missing.
  EXPECT_EQ(s->GetLayerStack()->GetLayer(1)->GetColor(), 65280);
  // Element numbers are one below layer numbers, so Layer5 would colour layer 6. It is in the
  // file, but with two children k stops at 1 and the element is not looked up.
  EXPECT_EQ(s->GetLayerStack()->GetLayer(6)->GetColor(), defaults.GetLayer(6)->GetColor());
  EXPECT_EQ(s->GetLayerStack()->GetLayer(2)->GetColor(), defaults.GetLayer(2)->GetColor());
}

TEST_F(PCBiniDataTest, ReadingRowsOfSingleElements) {
  struct Row {
    const char* name;
    const char* brevan;
    std::uint8_t cursor;
    const char* language;
  };
  // A missing element and an empty one differ: without mousecusorType the cursor keeps its default
  // of 1, while an empty mousecusorType gives 0.
  const Row rows[] = {
      {"no board element", "", 1, "English"},
      {"an empty cursor text gives 0", "<pcbinidata><mousecusorType/></pcbinidata>", 0, "English"},
      {"a negative cursor keeps its low byte", "<pcbinidata><mousecusorType>-1</mousecusorType></pcbinidata>", 255,
       "English"},
      {"an unknown language is English", "<Language>French</Language>", 1, "English"},
      {"traditional in capitals", "<Language>TRADITIONALCHINESE</Language>", 1, "TraditionalChinese"},
  };
  for (const Row& r : rows) {
    // An empty brevan text leaves the whole element out instead of writing an empty one, which is
    // what the first row needs.
    WriteSettings(std::string("<?xml version=\"1.0\" encoding=\"GB2312\"?><halvorn>") +
                  (*r.brevan != 0 ? std::string("<brevan>") + r.brevan + "</brevan>" : std::string()) +
                  "</halvorn>");
    auto s = Make();
    EXPECT_EQ(s->GetCursorType(), r.cursor) << r.name;
    EXPECT_EQ(s->GetLanguageName(), r.language) << r.name;
  }
}

TEST_F(PCBiniDataTest, WritingTheBoardElementKeepsEverythingElseInTheCodePage) {
  WriteSettings(kSettings);
  {
    // Nothing here saves explicitly. The object reads the file when made and writes it when the
    // block ends, so the file may only be examined after the closing brace.
    auto s = Make(3);
    s->SetLanguageName("TraditionalChinese");
    s->GetSystemColor()->SetVisbleGrid1Color(-16777212);
    s->GetLayerStack()->GetLayer(73)->SetColor(12345);
  }
  const std::string bytes = ReadSettings();
  EXPECT_NE(bytes.find("encoding=\"GB2312\""), std::string::npos);
  EXPECT_NE(bytes.find("<Title>\xD6\xD0\xCE\xC4</Title>"), std::string::npos);
  EXPECT_NE(bytes.find("<libpath>/lib/a.Fotrel</libpath>"), std::string::npos);
  EXPECT_NE(bytes.find("<Language>TraditionalChinese</Language>"), std::string::npos);
  // The file said TRUE; a switch is written back in lower case. In the same way the cursor, read
  // from 258 as 2, is written as 2.
  EXPECT_NE(bytes.find("<DefaultColorEnable>true</DefaultColorEnable>"), std::string::npos);
  EXPECT_NE(bytes.find("<mousecusorType>2</mousecusorType>"), std::string::npos);
  EXPECT_NE(bytes.find("<VisbleGrid1Color>-16777212</VisbleGrid1Color>"), std::string::npos);
  // The search text includes the indentation: Color lies four levels deep at two spaces each, so a
  // change of the output format fails here too. Layer72 holds the colour of layer 73.
  EXPECT_NE(bytes.find("<Layer72>\n        <Color>12345</Color>"), std::string::npos);
  EXPECT_NE(bytes.find("<Other>1</Other>"), std::string::npos);

  platform::SysConfDocument document;
  ASSERT_EQ(document.Load(SettingsFile()), platform::SysConfState::Loaded);
  const pugi::xml_node brevan = document.FindElement("brevan");
  std::size_t colorChildren = 0;
  // Names are compared by case here as well, so the lower-case sigflycolor in the file is not
  // counted.
  for ([[maybe_unused]] pugi::xml_node child : brevan.child("SystemColor").children("SigflyColor")) ++colorChildren;
  EXPECT_EQ(colorChildren, 1u);  // the one present is updated, not doubled
  std::size_t layers = 0;
  for ([[maybe_unused]] pugi::xml_node child : brevan.child("LayerStack").children()) ++layers;
  // Layer0 and Layer5 were there before, so the write reuses those two and adds 71; doubling them
  // would give 75.
  EXPECT_EQ(layers, 73u);

  // What was written reads back to the same settings.
  auto again = Make();
  EXPECT_EQ(again->GetLanguageName(), "TraditionalChinese");
  EXPECT_EQ(again->GetSystemColor()->GetVisbleGrid1Color(), -16777212);
  EXPECT_EQ(again->GetSystemColor()->GetCommentShow(), 0);
  EXPECT_EQ(again->GetSystemColor()->GetVisbleGrid2Show(), 1);
  EXPECT_EQ(again->GetDragScreen(), 1);
  EXPECT_EQ(again->GetDisplayViasNet(), 1);
  // With 73 children in the file, k now runs up to 72 and reaches the last layer, which the two
  // children of the original text would not have allowed.
  EXPECT_EQ(again->GetLayerStack()->GetLayer(73)->GetColor(), 12345);
}

// The object made with mode 4 is a temporary: it reads the file and writes it within one
// statement. SystemColor is missing at the reading, so the colours written are the defaults.
TEST_F(PCBiniDataTest, AnElementWithoutSystemColorGetsAllTwentyFourChildrenOnExit) {
  WriteSettings("<?xml version=\"1.0\" encoding=\"GB2312\"?><halvorn><brevan><Language>English</Language>"
                "</brevan></halvorn>");
  const TPCBsystemColor defaults;
  { Make(4); }
  platform::SysConfDocument document;
  ASSERT_EQ(document.Load(SettingsFile()), platform::SysConfState::Loaded);
  std::size_t children = 0;
  for ([[maybe_unused]] pugi::xml_node child : document.FindElement("brevan").child("SystemColor").children())
    ++children;
  EXPECT_EQ(children, 24u);
  auto again = Make();
  EXPECT_EQ(again->GetSystemColor()->GetHightlightColor(), defaults.GetHightlightColor());
}

TEST_F(PCBiniDataTest, ADamagedSettingsFileIsNeitherReadNorOverwritten) {
  // Neither brevan nor halvorn is closed, so the text is not well-formed XML. Its language must
  // not be picked up even though that element itself is complete.
  const std::string damaged = "<?xml version=\"1.0\"?><halvorn><brevan><Language>SimpleChinese</Language>";
  WriteSettings(damaged);
  {
    auto s = Make(3);
    EXPECT_EQ(s->GetLanguageName(), "English");
    ASSERT_EQ(messages_.Asked().size(), 1u);
    // The language is changed so that a save which went ahead would alter the file; the comparison
    // of its bytes below would then fail.
    s->SetLanguageName("TraditionalChinese");
    EXPECT_FALSE(s->SaveToSysConf());
  }
  EXPECT_EQ(ReadSettings(), damaged);
  EXPECT_EQ(messages_.Asked().size(), 3u);  // the load, the explicit save, the save on destruction

  // With no file, neither reading nor writing does anything.
  std::filesystem::remove(SettingsFile());
  messages_.Clear();
  { Make(3); }
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_TRUE(messages_.Asked().empty());
}

TEST_F(PCBiniDataTest, AssignCopiesAllButTheLastTwoReservedValues) {
  auto source = Make();
  SetProfileValues(*source);
  source->SetLanguageName("SimpleChinese");
  source->SetStretchTraces(1);
  source->SetDragScreen(1);
  source->SetDefaultColorEnable(1);
  source->GetSystemColor()->SetSigflyShow(0);
  source->GetLayerStack()->GetLayer(3)->SetColor(4242);
  auto copy = Make();
  copy->Assign(source.get());
  EXPECT_EQ(copy->GetLanguageName(), "SimpleChinese");
  EXPECT_EQ(copy->GetStretchTraces(), 1);
  EXPECT_EQ(copy->GetDragScreen(), 1);
  EXPECT_EQ(copy->GetDefaultColorEnable(), 1);
  EXPECT_EQ(copy->GetSystemColor()->GetSigflyShow(), 0);
  EXPECT_EQ(copy->GetLayerStack()->GetLayer(3)->GetColor(), 4242);
  // The source holds -3 and 99 here. The copy still has its own defaults of 2 and 4, which shows
  // that Assign passes over these two.
  EXPECT_EQ(copy->GetReservedValue3(), 2);
  EXPECT_EQ(copy->GetReservedValue4(), 4);
  copy->SetReservedValue3(-3);
  copy->SetReservedValue4(99);
  // Once the two values are set by hand the profiles must agree in every byte, which covers the
  // remaining profile fields without naming them. The language, the trace and drag switches and
  // the colours are not in the profile, so they are checked one by one above.
  EXPECT_EQ(copy->ProfileBytes(), source->ProfileBytes());
}

}  // namespace
}  // namespace board
