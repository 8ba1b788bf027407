/*
 * Checks the drawing modes of a board display: their defaults, setters, copying and binary record.
 * ModesOf flattens the modes into bytes in stored order, so an object compares directly with
 * record contents. Saving writes the opening tag but loading starts after it, so the round trip
 * strips that byte before reading and expects it back afterwards. The parameterized cases feed odd
 * or damaged records and expect either a full set of modes or the earlier ones untouched.
 */
#include "board/model/display/PCBDrawMode.h"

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
std::span<const std::uint8_t> ModesAfterTag(const Bytes& bytes) {
  // The span refers to the caller's vector, which must be non-empty and outlive it.
  return std::span<const std::uint8_t>(bytes).subspan(1);
}

// The order is that of the record body, so a getter moved here breaks the comparisons with stored
// bytes.
Bytes ModesOf(const TPCBDrawMode& mode) {
  return {mode.GetArcsMode(),     mode.GetFillsMode(),       mode.GetPolygonsMode(),
          mode.GetStringsMode(),  mode.GetLinesMode(),       mode.GetCirclesMode(),
          mode.GetSegmentsMode(), mode.GetTracksMode(),      mode.GetPadsMode(),
          mode.GetViasMode(),     mode.GetDimensionsMode(),  mode.GetCoordinatesMode(),
          mode.GetRoomsMode(),    mode.GetSmartCopperMode()};
}

TEST(PCBDrawModeTest, NewInstanceDrawsEverythingAndLabelsPads) {
  const TPCBDrawMode mode;
  // Parentheses matter: this is 14 copies of dmFinal, while braces would make a two-element
  // vector.
  EXPECT_EQ(ModesOf(mode), Bytes(14, dmFinal));
  EXPECT_EQ(mode.GetDisplayPadsNet(), 1);
  EXPECT_EQ(mode.GetDisplayViasNet(), 0);
  EXPECT_EQ(mode.GetDisplayPadsNumber(), 1);
  EXPECT_EQ(mode.GetLabelTextHeight(), 20000);
  EXPECT_EQ(mode.GetShowAllPins(), 0);
  EXPECT_EQ(mode.GetLayerDefaultColor(), 0);
}

TEST(PCBDrawModeTest, ModeNamesAndHiddenKinds) {
  EXPECT_STREQ(kDisplayModeNames[dmFinal], "Final");
  EXPECT_STREQ(kDisplayModeNames[dmDraft], "Draft");
  EXPECT_STREQ(kDisplayModeNames[dmHidden], "Hidden");
  TPCBDrawMode mode;
  mode.SetStringsMode(dmHidden);
  mode.SetArcsMode(dmDraft);
  EXPECT_FALSE(IsModeShown(mode.GetStringsMode()));
  // Draft still counts as shown; of the three modes only hidden does not.
  EXPECT_TRUE(IsModeShown(mode.GetArcsMode()));
  EXPECT_TRUE(IsModeShown(mode.GetLinesMode()));
}

TEST(PCBDrawModeTest, AssignCopiesEveryField) {
  TPCBDrawMode source;
  // Each value set here differs from its default, so a field that Assign missed would show up in
  // the target.
  source.SetPadsMode(dmDraft);
  source.SetDisplayPadsNet(0);
  source.SetDisplayViasNet(1);
  source.SetLayerDefaultColor(1);
  TPCBDrawMode target;
  target.Assign(&source);
  EXPECT_EQ(ModesOf(target), ModesOf(source));
  EXPECT_EQ(target.GetDisplayPadsNet(), 0);
  EXPECT_EQ(target.GetDisplayViasNet(), 1);
  EXPECT_EQ(target.GetLayerDefaultColor(), 1);
  // Assigning null must leave the earlier copy in place.
  target.Assign(nullptr);
  EXPECT_EQ(target.GetPadsMode(), dmDraft);
}

// Opening tag, length 14, modes ArcsMode..SmartCopperMode, closing tag.
const Bytes kStored = {0x97, 0x0E, 0x00, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 0x98};

TEST(PCBDrawModeTest, RecordWrittenAndReadBackByteForByte) {
  TPCBDrawMode loaded;
  platform::RecordReader reader(ModesAfterTag(kStored), "The File Format Is Error ");
  ASSERT_TRUE(loaded.LoadFromFile(reader));
  // Skips the tag and the two length bytes in front, and the closing tag behind.
  EXPECT_EQ(ModesOf(loaded), Bytes(kStored.begin() + 3, kStored.end() - 1));
  platform::RecordWriter writer;
  loaded.SaveToFile(writer);
  EXPECT_EQ(writer.Data(), kStored);

  TPCBDrawMode set;
  set.SetFillsMode(dmDraft);
  set.SetSmartCopperMode(dmHidden);
  platform::RecordWriter setWriter;
  set.SaveToFile(setWriter);
  // Fills is the second mode and smart copper the fourteenth, so 1 and 2 land there among zeros
  // for dmFinal.
  EXPECT_EQ(setWriter.Data(),
            (Bytes{0x97, 0x0E, 0x00, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0x98}));
}

struct DrawModeLoadCase {
  const char* name;
  Bytes data;  // after the opening tag
  bool loads;
  // Expected modes in ModesOf order; left empty in failing rows, where the test compares with the
  // state before loading.
  Bytes modes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name.
void PrintTo(const DrawModeLoadCase& c, std::ostream* os) { *os << c.name; }

class PCBDrawModeLoadTest : public ::testing::TestWithParam<DrawModeLoadCase> {};

TEST_P(PCBDrawModeLoadTest, LoadsOrChangesNothing) {
  const DrawModeLoadCase& c = GetParam();
  TPCBDrawMode mode;
  // A non-default mode makes a failed load that reset the object distinguishable from one that
  // left it alone.
  mode.SetViasMode(dmHidden);
  const Bytes before = ModesOf(mode);
  platform::RecordReader reader(c.data, "The File Format Is Error ");
  EXPECT_EQ(mode.LoadFromFile(reader), c.loads);
  EXPECT_EQ(ModesOf(mode), c.loads ? c.modes : before);
  if (c.loads) {
    // A successful load must also consume the closing tag and whatever was skipped before it.
    EXPECT_TRUE(reader.AtEnd());
  }
}

const Bytes kModes = {2, 2, 2, 1, 1, 1, 0, 0, 0, 2, 2, 2, 1, 1};

Bytes CatBytes(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Lengths are low byte first: 0x01, 0x28 is 0x2801 = 10241, exactly the body supplied, so that row
// fails on size and not on truncation. Row names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, PCBDrawModeLoadTest,
    ::testing::Values(
        DrawModeLoadCase{"FourteenModes", CatBytes({{0x0E, 0x00}, kModes, {0x98}}), true, kModes},
        DrawModeLoadCase{"LongerBodyLoadsTheFirstFourteen", CatBytes({{0x10, 0x00}, kModes, {7, 7}, {0x98}}),
                 true, kModes},
        DrawModeLoadCase{"BytesBeforeClosingTagSkipped", CatBytes({{0x0E, 0x00}, kModes, {0x01, 0x97, 0x98}}),
                 true, kModes},
        // A short body reads as a zero-filled buffer: the missing mode is 0.
        DrawModeLoadCase{"ShortBodyReadsZeros", CatBytes({{0x0D, 0x00}, Bytes(kModes.begin(), kModes.end() - 1), {0x98}}),
                 true, CatBytes({Bytes(kModes.begin(), kModes.end() - 1), {0}})},
        DrawModeLoadCase{"TruncatedBodyFails", CatBytes({{0x0E, 0x00}, Bytes(kModes.begin(), kModes.begin() + 5)}),
                 false, {}},
        DrawModeLoadCase{"MissingClosingTagFails", CatBytes({{0x0E, 0x00}, kModes, {0x01}}), false, {}},
        DrawModeLoadCase{"OversizedBodyFails", CatBytes({{0x01, 0x28}, Bytes(10241, 1), {0x98}}), false, {}},
        DrawModeLoadCase{"NoLengthFails", {0x0E}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board
