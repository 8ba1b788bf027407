#include "board/model/display/Layer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes after the opening tag, which the caller reads to dispatch.
std::span<const std::uint8_t> AfterTag(const Bytes& bytes) {
  return std::span<const std::uint8_t>(bytes).subspan(1);
}

const char kFormatError[] = "The File Format Is Error ";

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
Bytes Str(std::string_view text) { return Bytes(text.begin(), text.end()); }
// A short text field: the count n + 1, the length n and the n bytes.
Bytes Short(std::string_view text) {
  return Cat({{static_cast<std::uint8_t>(text.size() + 1), static_cast<std::uint8_t>(text.size())}, Str(text)});
}
Bytes Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}
// A long entry: 4-byte length and the bytes.
Bytes Long(std::string_view bytes) { return Cat({Le32(static_cast<std::uint32_t>(bytes.size())), Str(bytes)}); }
// Length, body and the tail (the closing tag unless given).
Bytes Record(const Bytes& body, const Bytes& tail = {0x02}) {
  return Cat({{static_cast<std::uint8_t>(body.size()), static_cast<std::uint8_t>(body.size() >> 8)}, body, tail});
}

// Code 1, colour 0x0000FF, visible, enabled, class 3, type 1, extra flag 7, plot,
// not mirrored, selectable.
const Bytes kFixedFields = {0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x01,
                            0x03, 0x00, 0x00, 0x00, 0x01, 0x07, 0x01, 0x00, 0x01};

// "TopLayer" with the nets GND and VCC, written out by hand from the layer record's layout:
// v = n + 21 + (1 + 4) + (1 + 4) + 4 + (4 + 0) + (4 + 0) = 52 for the name's count n = 9.
const Bytes kTopLayerRecord = {
    0x01, 0x34, 0x00,                                       // opening tag, body length 52
    0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,         // code, colour
    0x01, 0x01, 0x03, 0x00, 0x00, 0x00,                     // visible, enabled, class
    0x01, 0x07, 0x01, 0x00, 0x01,                           // type, extra, plot, mirror, selectable
    0x09, 0x08, 'T', 'o', 'p', 'L', 'a', 'y', 'e', 'r',     // name: count 9, length 8, text
    0x02,                                                   // two short net names
    0x04, 0x03, 'G', 'N', 'D', 0x04, 0x03, 'V', 'C', 'C',
    0x02, 0x00, 0x00, 0x00,                                 // two extensions, both empty
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x02};                                                  // closing tag

// Everything a layer holds, for comparing before and after.
struct Snapshot {
  std::int32_t OldCode, Code, Color;
  std::uint8_t Visible, Enabled, LayerType, Plot, Mirror, Selectable, SingleLayerMode;
  std::int32_t LayerClass, ImportNumber, PrevLayer;
  std::string Name, LayerTypeName, PlaneName;
  std::vector<std::string> Nets;
  bool operator==(const Snapshot&) const = default;
};

std::vector<std::string> NetsOf(const TLayer& layer) {
  std::vector<std::string> nets;
  for (std::int32_t i = 0; i < layer.GetNetCount(); ++i) {
    std::string name;
    layer.GetNetName(i, name);
    nets.push_back(name);
  }
  return nets;
}

Snapshot Snap(const TLayer& l) {
  return {l.GetOldCode(),   l.GetCode(),         l.GetColor(),      l.GetVisible(),
          l.GetEnabled(),   l.GetLayerType(),    l.GetPlot(),       l.GetMirror(),
          l.GetSelectable(), l.GetSingleLayerMode(), l.GetLayerClass(), l.GetImportNumber(),
          l.GetPrevLayer(), l.GetName(),         l.GetLayerTypeName(), l.GetPlaneName(),
          NetsOf(l)};
}

Bytes Saved(const TLayer& layer) {
  platform::RecordWriter writer;
  layer.SaveToFile(writer);
  EXPECT_FALSE(writer.Failed()) << writer.ErrorDetail();
  return writer.Data();
}

// A layer with state in every field, so that a load that fails can show it changed nothing.
TLayer BusyLayer() {
  TLayer layer;
  layer.SetOldCode(5);
  layer.SetCode(9);
  layer.SetColor(SysColor(12));
  layer.SetVisible(1);
  layer.SetName("Busy");
  layer.SetLayerType(3);
  layer.SetPlot(1);
  layer.SetMirror(1);
  layer.SetSelectable(0);
  layer.SetLayerClass(4);
  layer.SetSingleLayerMode(1);
  layer.SetLayerTypeName("SIGNAL");
  layer.SetPlaneName("PLANE1");
  layer.SetImportNumber(6);
  layer.SetPrevLayer(2);
  layer.AddNetName("OLD");
  return layer;
}

TEST(LayerTest, NewLayerDefaults) {
  const TLayer layer;
  EXPECT_EQ(Snap(layer), (Snapshot{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, "", "", "", {}}));
}

TEST(LayerTest, NameIsCutToThirtyTwoStoredBytes) {
  struct Row {
    const char* name;
    std::string given;
    std::string kept;
  } rows[] = {
      {"Short", "Mechanical1", "Mechanical1"},
      {"FortyBytes", std::string(32, 'a') + "bcdefghi", std::string(32, 'a')},
      {"DoubleByteFits", std::string(30, 'a') + "地", std::string(30, 'a') + "地"},
      {"DoubleByteNotSplit", std::string(31, 'a') + "地", std::string(31, 'a')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TLayer layer;
    layer.SetName(row.given);
    EXPECT_EQ(layer.GetName(), row.kept);
  }
}

TEST(LayerTest, NetNamesAreUniqueWithoutRegardToCase) {
  TLayer layer;
  layer.AddNetName("gnd");
  layer.AddNetName("GND");
  layer.AddNetName("VCC");
  EXPECT_EQ(NetsOf(layer), (std::vector<std::string>{"gnd", "VCC"}));
  EXPECT_TRUE(layer.HasNetName("Gnd"));
  EXPECT_FALSE(TLayer().HasNetName("Gnd"));
  EXPECT_EQ(layer.IndexOfNetName("vcc"), 1);
  EXPECT_EQ(layer.IndexOfNetName("AGND"), -1);

  std::string out = "kept";
  layer.GetNetName(2, out);
  layer.GetNetName(-1, out);
  EXPECT_EQ(out, "kept");
  layer.SetNetName(0, "");
  layer.SetNetName(5, "X");
  layer.SetNetName(1, "VDD");
  layer.DeleteNetName(7);
  EXPECT_EQ(NetsOf(layer), (std::vector<std::string>{"gnd", "VDD"}));
  layer.DeleteNetName(0);
  EXPECT_EQ(NetsOf(layer), (std::vector<std::string>{"VDD"}));
  layer.ClearNetNames();
  EXPECT_EQ(layer.GetNetCount(), 0);
}

TEST(LayerTest, ImportTextsKeepTheirCaseWhenEqualIgnoringCase) {
  TLayer layer;
  layer.SetLayerTypeName("Signal");
  layer.SetLayerTypeName("SIGNAL");
  layer.SetPlaneName("Plane");
  layer.SetPlaneName("pLANE");
  EXPECT_EQ(layer.GetLayerTypeName(), "Signal");
  EXPECT_EQ(layer.GetPlaneName(), "Plane");
  layer.SetPlaneName("GND plane");
  EXPECT_EQ(layer.GetPlaneName(), "GND plane");
}

TEST(LayerTest, ClearAndResetSettings) {
  TLayer layer = BusyLayer();
  layer.Clear();
  EXPECT_EQ(layer.GetNetCount(), 0);
  EXPECT_EQ(layer.GetSingleLayerMode(), 0);
  EXPECT_EQ(layer.GetLayerTypeName(), "");
  EXPECT_EQ(layer.GetPlaneName(), "");
  EXPECT_EQ(layer.GetImportNumber(), 6);
  EXPECT_EQ(layer.GetSelectable(), 0);
  layer.ResetSettings();
  EXPECT_EQ(layer.GetImportNumber(), 0);
  EXPECT_EQ(layer.GetSelectable(), 1);
  EXPECT_EQ(layer.GetName(), "Busy");
}

TEST(LayerTest, AssignCopiesSettingsButNotCodeOrImportData) {
  TLayer source = BusyLayer();
  source.AddNetName("");
  source.AddNetName("AGND");
  TLayer target;
  target.SetCode(33);
  target.SetImportNumber(1);
  target.AddNetName("STALE");
  target.Assign(&source);
  Snapshot expected = Snap(source);
  expected.Code = 33;
  expected.SingleLayerMode = 0;
  expected.LayerTypeName = "";
  expected.PlaneName = "";
  expected.ImportNumber = 1;
  expected.Nets = {"OLD", "AGND"};
  EXPECT_EQ(Snap(target), expected);
  // The extra flag, which only the record shows, goes with the rest.
  TLayer loaded;
  platform::RecordReader reader(AfterTag(kTopLayerRecord), kFormatError);
  ASSERT_TRUE(loaded.LoadFromFile(reader));
  TLayer copy;
  copy.Assign(&loaded);
  copy.SetCode(1);
  EXPECT_EQ(Saved(copy), kTopLayerRecord);
  copy.Assign(nullptr);
  EXPECT_EQ(Saved(copy), kTopLayerRecord);
}

TEST(LayerRecordTest, WrittenAndReadBackByteForByte) {
  TLayer layer;
  platform::RecordReader reader(AfterTag(kTopLayerRecord), kFormatError);
  ASSERT_TRUE(layer.LoadFromFile(reader));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(Snap(layer), (Snapshot{0, 1, 0xFF, 1, 1, 1, 1, 0, 1, 0, 3, 0, 0, "TopLayer", "", "",
                                   {"GND", "VCC"}}));
  EXPECT_EQ(Saved(layer), kTopLayerRecord);

  // The same layer built through its setters writes the same bytes, but for the
  // extra flag, which no setter reaches.
  TLayer built;
  built.SetCode(1);
  built.SetColor(RGB(255, 0, 0));
  built.SetVisible(1);
  built.SetEnabled(1);
  built.SetLayerClass(3);
  built.SetLayerType(1);
  built.SetPlot(1);
  built.SetName("TopLayer");
  built.AddNetName("GND");
  built.AddNetName("VCC");
  Bytes expected = kTopLayerRecord;
  expected[18] = 0x00;
  EXPECT_EQ(Saved(built), expected);
}

TEST(LayerRecordTest, LongNetNameIsCutAndCarriedWhole) {
  const std::string longName(130, 'N');
  TLayer layer;
  layer.SetCode(2);
  layer.SetName("MidLayer1");
  layer.AddNetName(longName);
  layer.AddNetName("A");
  const Bytes expected = Cat({{0x01},
                              Record(Cat({{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                          Short("MidLayer1"),
                                          {0x02},
                                          Short(std::string(126, 'N')),
                                          Short("A"),
                                          Le32(2),
                                          Le32(131),
                                          Str(longName),
                                          {0x00},
                                          Le32(0)}))});
  EXPECT_EQ(Saved(layer), expected);
}

// Write, read back, write again: the layer and the bytes come back unchanged.
TEST(LayerRecordTest, RoundTrips) {
  struct Row {
    const char* name;
    TLayer layer;
  };
  std::vector<Row> rows;
  {
    TLayer plain;
    plain.SetCode(73);
    plain.SetName("Keepout Layer");
    plain.SetColor(RGB(255, 0, 255));
    rows.push_back({"NoNets", plain});
  }
  {
    TLayer plane;
    plane.SetCode(12);
    plane.SetName("内电层");
    plane.SetColor(SysColor(30));
    plane.SetLayerType(4);
    plane.SetLayerClass(-1);
    plane.SetMirror(1);
    plane.SetSelectable(0);
    plane.AddNetName("地线");
    plane.AddNetName(std::string(126, 'x'));
    plane.AddNetName(std::string(127, 'y'));
    plane.AddNetName(std::string(125, 'z') + "电源");  // the cut splits the last character
    rows.push_back({"SplitPlane", plane});
  }
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Bytes written = Saved(row.layer);
    TLayer read;
    platform::RecordReader reader(AfterTag(written), kFormatError);
    ASSERT_TRUE(read.LoadFromFile(reader)) << reader.ErrorDetail();
    EXPECT_EQ(Snap(read), Snap(row.layer));
    EXPECT_EQ(Saved(read), written);
  }
}

TEST(LayerRecordTest, WriterKeepsWithinTheFormat) {
  // Empty names are not written (the reader would drop them and shift the long entries).
  TLayer withEmpty;
  withEmpty.AddNetName("");
  withEmpty.AddNetName(std::string(140, 'L'));
  const Bytes written = Saved(withEmpty);
  TLayer read;
  platform::RecordReader reader(AfterTag(written), kFormatError);
  ASSERT_TRUE(read.LoadFromFile(reader));
  EXPECT_EQ(NetsOf(read), (std::vector<std::string>{std::string(140, 'L')}));

  // The count of names is one byte: a layer with more names than it holds is not
  // written in part, it fails the writer with the layer named.
  struct ManyRow {
    const char* name;
    int names;
    bool withEmpty;  // an empty name besides, which is not written
    const char* failure;
  };
  const ManyRow manyRows[] = {
      {"255 names", 255, false, nullptr},
      {"255 names and an empty one", 255, true, nullptr},
      {"256 names", 256, false,
       "offset 0: layer \"MidLayer1\" (code 2) has 256 plane net names, more than the 255 a saved layer holds"},
  };
  for (const ManyRow& row : manyRows) {
    SCOPED_TRACE(row.name);
    TLayer many;
    many.SetCode(2);
    many.SetName("MidLayer1");
    if (row.withEmpty) many.AddNetName("");
    for (int i = 0; i < row.names; ++i) many.AddNetName("N" + std::to_string(i));
    platform::RecordWriter manyWriter;
    many.SaveToFile(manyWriter);
    if (row.failure != nullptr) {
      EXPECT_TRUE(manyWriter.Failed());
      EXPECT_EQ(manyWriter.ErrorDetail(), row.failure);
      EXPECT_EQ(manyWriter.Size(), 0u);
      EXPECT_EQ(manyWriter.OpenRecords(), 0u);
      continue;
    }
    ASSERT_FALSE(manyWriter.Failed()) << manyWriter.ErrorDetail();
    TLayer manyRead;
    platform::RecordReader manyReader(AfterTag(manyWriter.Data()), kFormatError);
    ASSERT_TRUE(manyRead.LoadFromFile(manyReader)) << manyReader.ErrorDetail();
    ASSERT_EQ(manyRead.GetNetCount(), row.names);
    EXPECT_TRUE(manyRead.HasNetName("N0"));
    EXPECT_TRUE(manyRead.HasNetName("N" + std::to_string(row.names - 1)));
  }

  // A record over the body limit fails the writer rather than writing what no reader takes.
  TLayer huge;
  for (int i = 0; i < 90; ++i) huge.AddNetName(std::to_string(i) + std::string(120, 'h'));
  platform::RecordWriter writer;
  huge.SaveToFile(writer);
  EXPECT_TRUE(writer.Failed());
}

struct LoadCase {
  const char* name;
  Bytes data;  // after the opening tag
  bool loads;
  std::string layerName;
  std::vector<std::string> nets;  // after loading into a layer that held "OLD"
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LayerLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LayerLoadTest, LoadsOrChangesNothing) {
  const LoadCase& c = GetParam();
  TLayer layer = BusyLayer();
  const Snapshot before = Snap(layer);
  const Bytes savedBefore = Saved(layer);
  platform::RecordReader reader(c.data, kFormatError);
  ASSERT_EQ(layer.LoadFromFile(reader), c.loads) << reader.ErrorDetail();
  if (!c.loads) {
    EXPECT_EQ(reader.Error(), kFormatError);
    EXPECT_EQ(Snap(layer), before);
    EXPECT_EQ(Saved(layer), savedBefore);
    return;
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(layer.GetName(), c.layerName);
  EXPECT_EQ(NetsOf(layer), c.nets);
  EXPECT_EQ(layer.GetCode(), 1);
  // The file form clears the net names and the settings that are not stored.
  EXPECT_EQ(layer.GetSingleLayerMode(), 0);
  EXPECT_EQ(layer.GetPlaneName(), "");
  EXPECT_EQ(layer.GetImportNumber(), 6);
  EXPECT_EQ(layer.GetOldCode(), 5);
}

const Bytes kTopName = Short("TopLayer");

INSTANTIATE_TEST_SUITE_P(
    Table, LayerLoadTest,
    ::testing::Values(
        LoadCase{"Fixture", Bytes(kTopLayerRecord.begin() + 1, kTopLayerRecord.end()), true,
                 "TopLayer", {"GND", "VCC"}},
        LoadCase{"WithoutLongSection",
                 Record(Cat({kFixedFields, kTopName, {2}, Short("GND"), Short("VCC")})), true,
                 "TopLayer", {"GND", "VCC"}},
        // An entry of length 0 still counts for the index of the next one.
        LoadCase{"LongEntryReplacesByIndex",
                 Record(Cat({kFixedFields, kTopName, {2}, Short("GN"), Short("VC"), Le32(2), Le32(0),
                             Long(std::string("VCC_FULL\0", 9))})),
                 true, "TopLayer", {"GN", "VCC_FULL"}},
        LoadCase{"LongEntryTakenToFirstZero",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(1),
                             Long(std::string("ABC\0XYZ", 7))})),
                 true, "TopLayer", {"ABC"}},
        LoadCase{"LongEntryWithoutNetIgnored",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(2), Le32(0), Long("B")})),
                 true, "TopLayer", {"A"}},
        LoadCase{"NegativeLongLengthCarriesNoBytes",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(1), Le32(0xFFFFFFFF)})),
                 true, "TopLayer", {"A"}},
        LoadCase{"EmptyShortEntrySkipped",
                 Record(Cat({kFixedFields, kTopName, {3}, Short(""), Short("A"), Short("B")})), true,
                 "TopLayer", {"A", "B"}},
        LoadCase{"DuplicateShortNamesAddedOnce",
                 Record(Cat({kFixedFields, kTopName, {2}, Short("gnd"), Short("GND")})), true,
                 "TopLayer", {"gnd"}},
        LoadCase{"NameCutToThirtyTwo",
                 Record(Cat({kFixedFields, Short(std::string(32, 'n') + "CUT"), {0}})), true,
                 std::string(32, 'n'), {}},
        LoadCase{"CodePage936Texts",
                 Record(Cat({kFixedFields, Short("\xB6\xA5\xB2\xE3"), {1}, Short("\xB5\xD8\xCF\xDF")})),
                 true, "顶层", {"地线"}},
        LoadCase{"BytesBeforeClosingTagSkipped",
                 Record(Cat({kFixedFields, kTopName, {0}}), {0x55, 0x01, 0x03, 0x02}), true,
                 "TopLayer", {}},
        // Bytes after a long block start another block: a count (its missing bytes zero) and entries.
        LoadCase{"TrailingBodyBytesReadAsABlock",
                 Record(Cat({kFixedFields, kTopName, {0}, Le32(0), {1, 0, 0}})), true, "TopLayer", {}},
        LoadCase{"TrailingBodyBytesAsACountPastTheBuffer",
                 Record(Cat({kFixedFields, kTopName, {0}, Le32(0), {9, 9, 9}})), false, "", {}},
        // Long entries come in blocks while the body has bytes left; each block counts from 0.
        LoadCase{"SecondLongBlockRead",
                 Record(Cat({kFixedFields, kTopName, {2}, Short("GN"), Short("VC"), Le32(1), Le32(0), Le32(2),
                             Long(std::string("GND_FULL\0", 9)), Long(std::string("VCC_FULL\0", 9))})),
                 true, "TopLayer", {"GND_FULL", "VCC_FULL"}},
        LoadCase{"EmptyBlockThenBlock",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(0), Le32(0xFFFFFFFF), Le32(1),
                             Long(std::string("ALL\0", 4))})),
                 true, "TopLayer", {"ALL"}},
        // A long entry that repeats another net's name changes nothing: names stay unique.
        LoadCase{"LongEntryRepeatingANameKeepsNamesUnique",
                 Record(Cat({kFixedFields, Short("L1"), {2}, Short("A"), Short("B"), Le32(2), Le32(0),
                             Long(std::string("a\0", 2))})),
                 true, "L1", {"A", "B"}},
        // Short bodies read as a zero-filled buffer: the fields past the end read as zero.
        LoadCase{"BodyShorterThanFixedFields",
                 Record(Bytes(kFixedFields.begin(), kFixedFields.begin() + 10)), true, "", {}},
        LoadCase{"NameFieldRunsPastTheBody", Record(Cat({kFixedFields, {200, 8}, Str("TopLayer")})), true,
                 "TopLayer", {}},
        // A length byte that claims more than its field holds is cut to the field.
        LoadCase{"NameLengthOverItsField", Record(Cat({kFixedFields, {4, 8}, Str("Top"), {0}})), true, "Top", {}},
        LoadCase{"EmptyNameAsCountZero", Record(Cat({kFixedFields, {0}, {0}})), true, "", {}},
        LoadCase{"ShortNetNameRunsPastTheBody",
                 Record(Cat({kFixedFields, kTopName, {1}, {40, 3}, Str("GND")})), true, "TopLayer", {"GND"}},
        LoadCase{"MissingNetCount", Record(Cat({kFixedFields, kTopName})), true, "TopLayer", {}},
        LoadCase{"PartialLongCount",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), {1, 0}})), true, "TopLayer", {"A"}},
        LoadCase{"NegativeLongCount",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(0xFFFFFFFF)})), true, "TopLayer",
                 {"A"}},
        LoadCase{"LongCountBeyondBody",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(1000), Le32(0)})), true, "TopLayer",
                 {"A"}},
        LoadCase{"LongEntryRunsPastTheBody",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(1), Le32(50), Str("ABC")})), true,
                 "TopLayer", {"ABC"}},
        // What cannot be read safely is refused and changes nothing.
        LoadCase{"EmptyData", {}, false, "", {}},
        LoadCase{"TruncatedBody", Bytes(kTopLayerRecord.begin() + 1, kTopLayerRecord.begin() + 30),
                 false, "", {}},
        LoadCase{"MissingClosingTag", Record(Cat({kFixedFields, kTopName, {0}}), {0x55}), false, "",
                 {}},
        LoadCase{"OversizedBody", Cat({{0x01, 0x28}, kFixedFields, kTopName, {0}, Bytes(10300, 0), {0x02}}),
                 false, "", {}},
        LoadCase{"LongCountPastTheBuffer",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(3000), Le32(0)})), false, "", {}},
        LoadCase{"LongEntryPastTheBuffer",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(1), Le32(20000), Str("ABC")})),
                 false, "", {}},
        LoadCase{"LongEntryOverLimit",
                 Record(Cat({kFixedFields, kTopName, {1}, Short("A"), Le32(1), Le32(102401), Str("ABC")})),
                 false, "", {}},
        // Found by fuzzing: two names cut to the same short one were read back as one
        // net, the second whole name lost.
        LoadCase{"NamesCutAlikeStayTwo",
                 Record(Cat({kFixedFields, kTopName, {2}, Short(std::string(126, 'P')), Short(std::string(126, 'P')),
                             Le32(2), Long(std::string(126, 'P') + "A" + '\0'), Long(std::string(126, 'P') + "B" + '\0')})),
                 true, "TopLayer", {std::string(126, 'P') + "A", std::string(126, 'P') + "B"}},
        // Found by fuzzing: a short name is taken up to its first zero byte, as its
        // long form is, so a name written back reads back the same.
        LoadCase{"ShortNameTakenToFirstZero",
                 Record(Cat({kFixedFields, kTopName, {1}, Short(std::string("AB\0C", 4))})), true, "TopLayer",
                 {"AB"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 44-byte record: short names "A" and "B", long entries of length 0 and
// "A" (here in lower case): the second entry would make two nets of one name.
TEST(LayerRecordTest, RepeatedLongNameLeavesNamesUnique) {
  const Bytes body = Cat({kFixedFields, {0x03, 0x02}, Str("L1"), {0x02}, {0x02, 0x01}, Str("A"), {0x02, 0x01}, Str("B"),
                          {0x02, 0, 0, 0}, {0, 0, 0, 0}, {0x02, 0, 0, 0}, Str("a"), {0x00}});
  ASSERT_EQ(body.size(), 44u);
  TLayer layer;
  const Bytes record = Record(body);
  platform::RecordReader reader(record, kFormatError);
  ASSERT_TRUE(layer.LoadFromFile(reader)) << reader.ErrorDetail();
  EXPECT_EQ(NetsOf(layer), (std::vector<std::string>{"A", "B"}));
  // The same rule for SetNetName itself: another entry's name, in any case, changes nothing;
  // the entry's own name in another case is taken.
  layer.SetNetName(1, "a");
  layer.SetNetName(0, "a");
  EXPECT_EQ(NetsOf(layer), (std::vector<std::string>{"a", "B"}));
}

TEST(LayerRecordTest, StreamFormKeepsNamesAndDeciphersThroughHushel) {
  const Bytes record = Record(Cat({kFixedFields, Short("Plane"), {2}, Short("GND"), Short(std::string(126, 'P')),
                                   Le32(2), Le32(0), Long(std::string(130, 'P') + '\0')}));
  for (std::uint8_t enciphered : {0, 1}) {
    SCOPED_TRACE(enciphered);
    TLayer layer = BusyLayer();
    platform::RecordReader reader(record, kFormatError);
    ASSERT_TRUE(layer.LoadFromStream(reader, enciphered));
    EXPECT_EQ(layer.GetName(), "Plane");
    // "OLD" stays; the long entry 1 completes the name that short entry 1 cut, not
    // the layer's net 1 ("GND").
    EXPECT_EQ(NetsOf(layer), (std::vector<std::string>{"OLD", "GND", std::string(130, 'P')}));
    EXPECT_EQ(layer.GetPlaneName(), "PLANE1");
    EXPECT_EQ(layer.GetSingleLayerMode(), 1);
  }
  TLayer failed = BusyLayer();
  platform::RecordReader truncated(std::span<const std::uint8_t>(record).first(record.size() - 5), kFormatError);
  EXPECT_FALSE(failed.LoadFromStream(truncated, 1));
  EXPECT_EQ(Snap(failed), Snap(BusyLayer()));
}

}  // namespace
}  // namespace board
