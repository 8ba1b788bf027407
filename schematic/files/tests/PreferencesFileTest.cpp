/*
 * Checks writing and reading of the preferences file against bytes composed here field by field,
 * not by the writer under test. PrefFile turns a set of values into a complete file: a 123-byte
 * header, four sections of mark, 16-bit length and body, then an imperial and a metric grid table.
 * The tests compare the writer's output with it, or feed it to the reader whole, with a wrong
 * mark, cut short or with a patched count. The last test uses the plug-ins' exports instead of
 * direct calls.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "schematic/files/PreferencesFile.h"
#include "schematic/files/tests/ByteFixture.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/SchiniData.h"

namespace schematic::files {
namespace {

using testing::Bytes;

// Values a fixture carries; the defaults are those of a new settings object.
struct TPrefValues {
  int autoIncrement = 1;
  std::string power = "GND";
  int undo = 50;
  int allowDuplicates = 0;
  int gridStyle = 1;
  std::vector<int> imperialList = {1, 2, 3};  // codes of the user's grid settings
  std::vector<int> metricList = {1, 2, 3};
  // Another value than 3 spoils the mark of section three alone, so a test can see where reading
  // stops.
  int sectionThreeMark = 0x03;
};

struct TGridRow {
  int snap, range, visible, code;
};

// The fifteen presets of a new list, written out from the preset table.
const TGridRow kPresets[15] = {
    {100000, 400000, 1000000, 1}, {100000, 200000, 500000, 2},   {250000, 200000, 250000, 3},
    {500000, 500000, 500000, 1},  {2000000, 2000000, 2000000, 2}, {500000, 500000, 500000, 1},
    {1000000, 1000000, 1000000, 2}, {2000000, 2000000, 2000000, 3}, {100000, 100000, 100000, 1},
    {500000, 500000, 500000, 2},  {100000, 100000, 100000, 1},   {200000, 200000, 200000, 2},
    {500000, 500000, 500000, 3},  {100000, 1500000, 100000, 1},  {500000, 1500000, 500000, 2}};

// The metric list's presets: 1 mm is 393700.
const TGridRow kMetricPresets[15] = {
    {393700, 393700, 393700, 1},    {984250, 984250, 984250, 2},    {1968500, 1968500, 1968500, 3},
    {984250, 984250, 984250, 1},    {3937000, 3937000, 3937000, 2}, {984250, 984250, 984250, 1},
    {1968500, 1968500, 1968500, 2}, {3937000, 3937000, 3937000, 3}, {196850, 196850, 196850, 1},
    {787400, 787400, 787400, 2},    {196850, 196850, 196850, 1},    {393700, 393700, 393700, 2},
    {787400, 787400, 787400, 3},    {196850, 1968500, 196850, 1},   {787400, 1968500, 787400, 2}};

// One entry takes 20 bytes: the 0x21 mark, four 32-bit values and a byte of 1 before each value
// but the first.
Bytes& GridEntry(Bytes& b, const TGridRow& row) {
  return b.u8(0x21).i32(row.snap).u8(1).i32(row.range).u8(1).i32(row.visible).u8(1).i32(row.code);
}

// A grid table: the imperial flag, the presets, the user's list.
Bytes& GridTable(Bytes& b, const std::vector<int>& codes, bool imperial = true) {
  const TGridRow* presets = imperial ? kPresets : kMetricPresets;
  b.u8(0x20).u8(imperial ? 1 : 0);
  for (int i = 0; i < 15; ++i) GridEntry(b, presets[i]);
  b.i32(static_cast<std::int64_t>(codes.size()));
  // A user entry borrows its three sizes from the first three presets of the same unit: code 1
  // takes row 0, code 2 row 1, code 3 row 2. Codes start at 1, since (0 - 1) % 3 would index row
  // -1.
  for (int code : codes) GridEntry(b, {presets[(code - 1) % 3].snap, presets[(code - 1) % 3].range,
                                       presets[(code - 1) % 3].visible, code});
  return b;
}

// A preferences file written out from the layout; `ends` gets the offset after each
// section and each grid table.
std::vector<std::uint8_t> PrefFile(const TPrefValues& v, std::vector<std::size_t>* ends = nullptr) {
  Bytes b;
  // The header is 6 + 15 + 42 + 59 + 1 = 123 bytes, with the line feed last.
  b.raw("RIRUde").raw(std::string(15, '\0'));
  b.raw("No--1.0.0 File Structure Is Designed By vo").raw(std::string(59, '\0')).u8(0x0A);
  EXPECT_EQ(b.v.size(), 123u);
  // Notes the offset just past the part written last; with the default values the first one is 123
  // + 3 + 41 = 167.
  auto mark = [&] {
    if (ends != nullptr) ends->push_back(b.v.size());
  };
  // Each section body is built apart because its length has to be written ahead of it.
  Bytes s1;
  s1.u8(0).u8(1).u8(0).u8(1).u8(1).u8(0).u8(0).u8(1).i32(v.autoIncrement).u8(1).i32(500000).i32(800000);
  s1.text(v.power).text("SGND").text("EARTH").u8(1).u8(0);
  b.u8(0x01).u16(static_cast<int>(s1.v.size())).raw(s1.v);
  mark();
  Bytes s2;
  s2.u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).i32(10).i32(30).i32(100).u8(1).i32(v.undo).i32(0xE4);
  b.u8(0x02).u16(static_cast<int>(s2.v.size())).raw(s2.v);
  mark();
  Bytes s3;
  s3.u8(1).i32(0x0000FF).u8(1).i32(0xFF00FF).u8(0).i32(0x00FFFF).u8(v.allowDuplicates);
  b.u8(v.sectionThreeMark).u16(static_cast<int>(s3.v.size())).raw(s3.v);
  mark();
  Bytes s4;
  s4.u8(v.gridStyle).i32(0xC0C0C0);
  b.u8(0x04).u16(static_cast<int>(s4.v.size())).raw(s4.v);
  mark();
  GridTable(b, v.imperialList);
  mark();
  GridTable(b, v.metricList, false);
  mark();
  return b.v;
}

TEST(PreferencesFileTest, DefaultSettingsWriteTheFileByteForByte) {
  TSchiniData settings;
  const std::vector<std::uint8_t> expected = PrefFile({});
  const std::vector<std::uint8_t> written = WritePreferences(settings);
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_EQ(written, expected);
  // Section lengths 41, 27, 16 and 5.
  EXPECT_EQ(written[124] | written[125] << 8, 41);
  // Section one's body starts at 126, so 126 + 41 is section two's mark and the length lies in the
  // two bytes after it, low byte first.
  EXPECT_EQ(written[126 + 41 + 1] | written[126 + 41 + 2] << 8, 27);
}

TEST(PreferencesFileTest, APowerGroundNameKeepsItsFirst64Characters) {
  TSchiniData settings;
  settings.SetPowerGroundName(std::string(70, 'P'));
  const std::vector<std::uint8_t> written = WritePreferences(settings);
  TPrefValues values;
  values.power = std::string(64, 'P');
  EXPECT_EQ(written, PrefFile(values));
  // The name lies past the header (123), the mark and length (3) and 21 bytes of other fields, so
  // at 147. A text is stored as its length plus one, its length and its characters; 64 characters
  // give 65, then 64.
  const std::size_t name = 123 + 3 + 8 + 4 + 1 + 4 + 4;
  EXPECT_EQ(written[name], 65);
  EXPECT_EQ(written[name + 1], 64);
}

TEST(PreferencesFileTest, ReadsEveryFieldBack) {
  TPrefValues values;
  values.autoIncrement = 7;
  values.power = "VSS";
  values.undo = 99;
  values.allowDuplicates = 1;
  values.gridStyle = 0;
  values.imperialList = {1};
  values.metricList = {};
  TSchiniData settings;
  ReadPreferences(PrefFile(values), settings);
  EXPECT_EQ(settings.GetAutoIncrement(), 7);
  EXPECT_EQ(settings.GetPowerGroundName(), "VSS");
  EXPECT_EQ(settings.GetSignalGroundName(), "SGND");
  EXPECT_EQ(settings.GetPinNumberMargin(), 800000);
  EXPECT_EQ(settings.GetUndoStackSize(), 99);
  EXPECT_EQ(settings.GetSelectionColor(), 0xE4u);
  EXPECT_EQ(settings.GetAllowDuplicateNames(), 1);
  EXPECT_EQ(settings.GetErrorMarkers()->GetErrorColor(), 0xFF00FFu);
  EXPECT_EQ(settings.GetGridStyle(), 0);
  EXPECT_EQ(settings.GetImperialGrids()->GetCount(), 1);
  EXPECT_EQ(settings.GetMetricGrids()->GetCount(), 0) << "a count of 0 leaves the list empty";
  // A range of 1500000 with code 2 stands in the last imperial preset; the user's list here holds
  // one entry, with a range of 400000.
  EXPECT_EQ(settings.GetImperialGrids()->FindElectrical(2)->GetElectricalGridRange(), 1500000);
}

TEST(PreferencesFileTest, AWrongMarkStopsAfterTheSectionsRead) {
  TPrefValues values;
  values.autoIncrement = 7;
  values.undo = 99;
  values.allowDuplicates = 1;
  values.gridStyle = 0;
  values.sectionThreeMark = 0x05;
  TSchiniData settings;
  ReadPreferences(PrefFile(values), settings);
  EXPECT_EQ(settings.GetAutoIncrement(), 7);
  EXPECT_EQ(settings.GetUndoStackSize(), 99);
  // Sections are applied one at a time: one and two arrived as 7 and 99, while three and four keep
  // the defaults 0 and 1.
  EXPECT_EQ(settings.GetAllowDuplicateNames(), 0);
  EXPECT_EQ(settings.GetGridStyle(), 1);

  std::vector<std::uint8_t> header = PrefFile(values);
  // Spoils the fourth letter of RIRUde. The file still carries 7, so a 1 shows that no section was
  // applied.
  header[3] = 'X';
  TSchiniData untouched;
  ReadPreferences(header, untouched);
  EXPECT_EQ(untouched.GetAutoIncrement(), 1) << "a wrong magic reads nothing";
}

TEST(PreferencesFileTest, AFileCutShortKeepsTheWholeSectionsBeforeTheCut) {
  TPrefValues values;
  values.autoIncrement = 7;
  values.undo = 99;
  values.allowDuplicates = 1;
  values.gridStyle = 0;
  // One and two entries, since a new settings object starts with three and could not show whether
  // a list was read.
  values.imperialList = {1};
  values.metricList = {1, 2};
  std::vector<std::size_t> ends;
  const std::vector<std::uint8_t> whole = PrefFile(values, &ends);
  // Each check compares two truth values, so it fails both when a whole section is dropped and
  // when a cut one is applied. Section one ends at 167: the cut at 165 must not give 7, the cut at
  // 168 must.
  for (std::size_t cut = 0; cut <= whole.size(); cut += 3) {
    const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    TSchiniData settings;
    ReadPreferences(part, settings);
    EXPECT_EQ(settings.GetAutoIncrement() == 7, cut >= ends[0]) << cut;
    EXPECT_EQ(settings.GetUndoStackSize() == 99, cut >= ends[1]) << cut;
    EXPECT_EQ(settings.GetAllowDuplicateNames() == 1, cut >= ends[2]) << cut;
    EXPECT_EQ(settings.GetGridStyle() == 0, cut >= ends[3]) << cut;
    EXPECT_EQ(settings.GetImperialGrids()->GetCount() == 1, cut >= ends[4]) << cut;
    EXPECT_EQ(settings.GetMetricGrids()->GetCount() == 2, cut >= ends[5]) << cut;
  }
}

TEST(PreferencesFileTest, AGridCountBeyondTheFileOrNegativeReadsNoEntry) {
  for (std::int64_t count : {std::int64_t{1000000}, std::int64_t{-1}}) {
    TPrefValues values;
    values.imperialList = {1};
    values.metricList = {};
    std::vector<std::size_t> ends;
    std::vector<std::uint8_t> bytes = PrefFile(values, &ends);
    // The imperial table's count lies after its 2 + 15 x 20 bytes.
    const std::size_t at = ends[3] + 2 + 15 * 20;
    // Overwrites the count low byte first: 1000000 becomes 40 42 0F 00 and -1 becomes four FF
    // bytes.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    TSchiniData settings;
    // The list starts empty, because the three entries of a new object would hide whether the
    // reader added one.
    settings.GetImperialGrids()->Clear();
    ReadPreferences(bytes, settings);
    EXPECT_EQ(settings.GetImperialGrids()->GetCount(), 0) << count;
    EXPECT_EQ(settings.GetGridStyle(), 1) << "the sections before stay applied";
  }
}

using SavePrefFn = void (*)(const char*, const TSchiniData*);
using LoadPrefFn = void (*)(const char*, TSchiniData*);

TEST(PreferencesFileTest, ThePlugInsExportTheFileRoutines) {
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  const auto welmarPath = platform::ResolveModulePath("System\\Welmar.dll");
  const auto kelvanePath = platform::ResolveModulePath("System\\Kelvane.dll");
  ASSERT_TRUE(welmarPath && kelvanePath);
  void* welmar = dlopen(welmarPath->c_str(), RTLD_NOW | RTLD_LOCAL);
  void* kelvane = dlopen(kelvanePath->c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(welmar != nullptr && kelvane != nullptr) << dlerror();
  const auto save = reinterpret_cast<SavePrefFn>(dlsym(welmar, "SaveRIRUdeFile"));
  const auto load = reinterpret_cast<LoadPrefFn>(dlsym(kelvane, "LoadRIRUdeInfo"));
  ASSERT_TRUE(save && load);

  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped(&boxes);
  testing::TScratchFolder folder;
  const std::string path = folder.Path() + "Mine.RIRUde";
  TSchiniData settings;
  settings.SetUndoStackSize(123);
  save(path.c_str(), &settings);
  save((folder.Path() + "Nil").c_str(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "Nil"));
  TSchiniData loaded;
  load(path.c_str(), &loaded);
  EXPECT_EQ(loaded.GetUndoStackSize(), 123);
  // Null settings are ignored on both sides: the save creates no file and the load simply returns.
  // A missing file leaves the settings as they were, here 50 undo steps, and unlike the sheet
  // loader raises no box.
  load(path.c_str(), nullptr);
  TSchiniData fresh;
  load((folder.Path() + "Missing.RIRUde").c_str(), &fresh);
  EXPECT_EQ(fresh.GetUndoStackSize(), 50);
  EXPECT_TRUE(boxes.Asked().empty());
  // save and load point into the modules and must not be called after this.
  dlclose(welmar);
  dlclose(kelvane);
  platform::SetProgramFolder({});
}

}  // namespace
}  // namespace schematic::files
