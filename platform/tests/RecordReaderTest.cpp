/*
 * Checks a byte-record format by writing records with RecordWriter, or laying out their bytes by
 * hand, and reading them back with RecordReader. A record here is an opening tag, a two-byte
 * little-endian body length, the body and often a closing tag. Both classes remember a failure, so
 * a test can run a chain of calls and look at Failed() afterwards. Reading past a body's end gives
 * zeros until its fixed buffer runs out, and only then a fault. The AtomicSave tests take such
 * bytes through real files, covering replacement, failed saves and reading in pieces.
 */
#include "platform/RecordReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/RecordWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// The general message handed to every reader. Error() gives it back unchanged after a fault, while
// the offset and cause go to ErrorDetail().
constexpr const char* kMessage = "The File Format Is Error ";

// A layer-like record: opening tag, body, closing tag.
void WriteLayerRecord(platform::RecordWriter& w, std::int32_t code, const std::string& name) {
  w.U8(0x01);
  // The length is not known yet; EndRecord fills it in and then writes the closing tag, which the
  // length does not count. For the name "Top" the body is 4 + 4 + 1 + (1 + 3) = 13 bytes.
  w.BeginRecord();
  w.I32(code);
  w.I32(0x00FF00FF);
  w.U8(1);
  w.ShortText(name);
  w.EndRecord(0x02);
}

// Compares against literal bytes instead of reading back, because a writer and reader that shared
// the same mistake, such as a swapped byte order, would still agree with each other.
TEST(RecordWriter, WritesLittleEndianBytesExactly) {
  platform::RecordWriter w;
  WriteLayerRecord(w, 5, "Top");
  w.U16(0xBEEF);
  w.I16(-2);
  w.U32(0x01020304);
  w.I8(-1);
  w.F64(1.0);
  w.LongText("ab");
  // The count byte in front holds the converted length, so three UTF-8 bytes go out as 02 D6 D0.
  w.ShortText("\xE4\xB8\xAD");  // one CJK character: two bytes in code page 936
  const Bytes expected = {
      0x01, 0x0D, 0x00,                                   // tag, body length 13
      0x05, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00,     // code, colour
      0x01, 0x03, 'T',  'o',  'p',                        // byte, short text
      0x02,                                               // closing tag
      0xEF, 0xBE, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,     // 1.0
      0x02, 0x00, 0x00, 0x00, 'a',  'b',                  // long text
      0x02, 0xD6, 0xD0};
  EXPECT_EQ(w.Data(), expected);
  EXPECT_FALSE(w.Failed());
}

TEST(RecordReader, ReadsBackWhatTheWriterWrote) {
  platform::RecordWriter w;
  w.U8(0x39);
  w.BeginRecord();  // container body
  w.ShortText("Name \xE4\xB8\xAD");
  w.LongText("long text");
  w.F64(-2.5e-300);
  w.I16(-300);
  w.U32(0xFFFFFFFF);
  // EndBody fixes the length but writes no closing tag, unlike EndRecord, so the next byte already
  // lies outside the container.
  w.EndBody();
  w.U8(0x77);  // a stray byte between records is skipped
  WriteLayerRecord(w, 48, "BottomLayer");
  w.U8(0x3A);
  ASSERT_FALSE(w.Failed());

  platform::RecordReader r(w.Data(), kMessage);
  EXPECT_EQ(r.U8(), 0x39);
  ASSERT_TRUE(r.OpenRecord("footprint"));
  EXPECT_EQ(r.ShortText(), "Name \xE4\xB8\xAD");
  std::int32_t stored = -1;
  // The out parameter receives the length stored in front of the text, here 9, which can differ
  // from the size of the text returned.
  EXPECT_EQ(r.LongText(platform::TextCoding::Cp936, &stored), "long text");
  EXPECT_EQ(stored, 9);
  EXPECT_EQ(r.F64(), -2.5e-300);
  EXPECT_EQ(r.I16(), -300);
  EXPECT_EQ(r.U32(), 0xFFFFFFFFu);
  EXPECT_EQ(r.BytesLeft(), 0u);
  r.EndBody();
  int layers = 0;
  for (;;) {
    const std::uint8_t tag = r.U8();
    // The Failed() test is what ends the loop on bad data: after a fault U8() keeps giving 0,
    // which is neither tag, so the loop would otherwise spin forever.
    if (r.Failed() || tag == 0x3A) break;
    if (tag != 0x01) continue;
    ASSERT_TRUE(r.OpenRecord("layer"));
    EXPECT_EQ(r.I32(), 48);
    // The writer stored this field with I32; signed and unsigned calls share the same four bytes,
    // so either may read it.
    EXPECT_EQ(r.U32(), 0x00FF00FFu);
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.ShortText(), "BottomLayer");
    EXPECT_EQ(r.CloseRecord(0x02), 0x02);
    ++layers;
  }
  // With no body open, CloseRecord() gives 0 and raises no fault, as the next check confirms.
  EXPECT_EQ(r.CloseRecord(), 0);
  EXPECT_FALSE(r.Failed()) << r.ErrorDetail();
  EXPECT_EQ(layers, 1);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Depth(), 0u);
  EXPECT_EQ(r.Error(), "");
}

TEST(RecordReader, OptionalTrailingFieldsAndStrayBytesBeforeTheClosingTag) {
  // Body: a 4-byte field and an optional 4-byte one; the second record lacks it.
  const Bytes data = {0x04, 0x00, 7, 0, 0, 0, 0x11, 0x22, 0x52,   // stray bytes, then tag 0x52
                      0x08, 0x00, 8, 0, 0, 0, 9, 0, 0, 0, 0x40};
  platform::RecordReader r(data, kMessage);
  // CloseRecord also accepts a set of tags and returns the one it met, so a caller can tell which
  // kind of record follows.
  const std::uint8_t shapeTags[] = {0x40, 0x52};
  std::vector<std::pair<std::int32_t, std::int32_t>> got;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(r.OpenRecord("pad shape"));
    const std::int32_t a = r.I32();
    // BytesLeft() must be asked before an optional field is read. Past the body's end I32() would
    // quietly give 0, and a missing field could not be told from a stored zero; here the first
    // record gives -1 and the second 9.
    const std::int32_t b = r.BytesLeft() > 0 ? r.I32() : -1;
    got.emplace_back(a, b);
    EXPECT_EQ(r.CloseRecord(shapeTags), i == 0 ? 0x52 : 0x40);
  }
  EXPECT_FALSE(r.Failed()) << r.ErrorDetail();
  EXPECT_EQ(got, (std::vector<std::pair<std::int32_t, std::int32_t>>{{7, -1}, {8, 9}}));
}

TEST(RecordReader, TextsRawCp936AndLongTextLimits) {
  platform::RecordWriter w;
  w.ShortText("\xD6\xD0", platform::TextCoding::Raw);  // stored bytes, kept as they are
  // A long text built by hand: length 5, then five bytes with a zero in the middle. The reader
  // returns "ab" but must still consume all five, or the following length would be read from the
  // wrong place.
  w.I32(5);
  w.Bytes(Bytes{'a', 'b', 0, 'c', 'd'});  // taken up to the first zero byte
  w.I32(0);
  w.I32(-7);  // no bytes follow a length of 0 or less
  w.ShortText("");
  platform::RecordReader r(w.Data(), kMessage);
  EXPECT_EQ(r.ShortText(platform::TextCoding::Raw), "\xD6\xD0");
  std::int32_t stored = 0;
  EXPECT_EQ(r.LongText(platform::TextCoding::Cp936, &stored), "ab");
  EXPECT_EQ(stored, 5);
  EXPECT_EQ(r.LongText(platform::TextCoding::Cp936, &stored), "");
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(r.LongText(platform::TextCoding::Cp936, &stored), "");
  // The stored length is reported as it stands, even when negative, while the text is empty and
  // nothing is skipped.
  EXPECT_EQ(stored, -7);
  EXPECT_EQ(r.ShortText(), "");
  EXPECT_FALSE(r.Failed());
  EXPECT_TRUE(r.AtEnd());

  // The longest long text reads; one byte more fails.
  platform::RecordWriter big;
  big.LongText(std::string(platform::kMaxLongText, 'x'));
  // Written as a bare length plus zeros because LongText itself refuses this size. The bytes
  // really follow, so the read fails on the limit and not because the data runs out.
  big.I32(platform::kMaxLongText + 1);
  big.Zeros(platform::kMaxLongText + 1);
  platform::RecordReader rb(big.Data(), kMessage);
  EXPECT_EQ(rb.LongText().size(), static_cast<std::size_t>(platform::kMaxLongText));
  EXPECT_FALSE(rb.Failed());
  EXPECT_EQ(rb.LongText(), "");
  EXPECT_TRUE(rb.Failed());
}

// A body length of 10241 with that many bytes after it.
Bytes Oversized() {
  // Two length bytes plus one body byte more than the limit. All the bytes are present, so the
  // fault comes from the limit check and not from truncation. 01 28 is 0x2801, which is 10241.
  Bytes data(2 + platform::kMaxRecordBody + 1, 0);
  data[0] = 0x01;
  data[1] = 0x28;
  return data;
}

// One way to break a read: the bytes, the calls that trip over them, and the exact detail
// expected. The lambdas take auto& and are converted to the std::function type here.
struct FaultRow {
  const char* name;
  Bytes data;
  std::function<void(platform::RecordReader&)> read;
  const char* detail;  // the first fault's detail
};

TEST(RecordReader, FirstFaultIsKeptAndLaterReadsGiveZero) {
  const FaultRow rows[] = {
      {"read past the end of the data", {1, 2, 3}, [](auto& r) { r.I32(); },
       "test.bin: offset 0: a 4-byte value needs 4 bytes, 3 left"},
      {"read past the end of a body's buffer", {2, 0, 1, 2, 3, 4, 5},
       [](auto& r) {
         r.OpenRecord("line");
         // The skip passes both the body and the data without a fault, since the buffer of 10241
         // bytes is the bound. It ends at 2 + 10240 = 10242 with one byte left, too few for the
         // I16.
         r.Skip(platform::kRecordBodyBuffer - 1);
         r.I16();
       },
       "test.bin: offset 10242 in line record: a 2-byte value needs 2 bytes, 1 left in the body's buffer"},
      {"truncated body", {10, 0, 1, 2, 3, 4, 5}, [](auto& r) { r.OpenRecord("arc"); },
       "test.bin: offset 0 in arc record: body length 10 runs past the 5 bytes left"},
      {"body length over the record limit", Oversized(), [](auto& r) { r.OpenRecord("text"); },
       "test.bin: offset 0 in text record: body length 10241 over 10240"},
      {"nested body overruns its outer body", {4, 0, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       [](auto& r) {
         // The outer body covers offsets 2 to 6 and the inner length takes two of those bytes,
         // leaving 2. Nine bytes do follow in the data, but an inner body is bounded by its outer
         // one.
         r.OpenRecord("footprint");
         r.OpenRecord("pad");
       },
       "test.bin: offset 2 in pad record: body length 9 runs past the 2 bytes left"},
      {"missing closing tag", {1, 0, 5, 7, 7, 7},
       [](auto& r) {
         r.OpenRecord("layer");
         // The body ends at offset 3; the search passes over the three 7 bytes and reaches the end
         // of the data at 6 without meeting 0x02.
         r.CloseRecord(0x02);
       },
       "test.bin: offset 6 in layer record: the data ends before the closing tag"},
      {"long text overruns its body's buffer", {6, 0, 0x00, 0x28, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'},
       [](auto& r) {
         r.OpenRecord("pad");
         // The length 00 28 is 10240, within the long text limit, but its own four bytes have
         // already come out of the buffer: 10241 - 4 = 10237.
         r.LongText();
       },
       "test.bin: offset 6 in pad record: a long text needs 10240 bytes, 10237 left in the body's buffer"},
      {"count past a body's buffer", {4, 0, 0x01, 0x05, 0, 0},
       [](auto& r) {
         r.OpenRecord("polygon");
         // CheckCount compares the count times the smallest item size with the room left, before a
         // caller allocates for it. Here 1281 * 8 = 10248 is over 10237; inside a body the room is
         // that of the buffer, not of the stored length.
         r.CheckCount(r.I32(), 8, "points");
       },
       "test.bin: offset 6 in polygon record: count 1281 of points cannot fit in the 10237 bytes left"},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF},
       [](auto& r) { r.CheckCount(r.I32(), 8, "points"); },
       "test.bin: offset 4: negative count -1 of points"},
      {"count that cannot fit", {3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       [](auto& r) { r.CheckCount(r.I32(), 8, "points"); },
       "test.bin: offset 4: count 3 of points cannot fit in the 16 bytes left"},
      {"seek outside the body", {2, 0, 1, 2, 3},
       [](auto& r) {
         r.OpenRecord("circle");
         // Inside a body, a seek may only land between its start and its end as the length gives
         // it, here 2 to 4, even though the buffer reaches further.
         r.Seek(5);
       },
       "test.bin: offset 2 in circle record: seek to offset 5 outside 2..4"},
      {"only the first fault is kept", {1},
       [](auto& r) {
         r.I16();
         // Neither this call nor the failed OpenRecord after it may replace the first detail,
         // since later faults are usually just consequences of the first.
         r.Fail("second");
         r.OpenRecord("later");
       },
       "test.bin: offset 0: a 2-byte value needs 2 bytes, 1 left"},
  };
  for (const FaultRow& row : rows) {
    platform::RecordReader r(row.data, kMessage, "test.bin");
    row.read(r);
    ASSERT_TRUE(r.Failed()) << row.name;
    EXPECT_EQ(r.Error(), kMessage) << row.name;
    EXPECT_EQ(r.ErrorDetail(), row.detail) << row.name;
    // Everything after the fault is zero and stays put.
    const std::size_t at = r.Position();
    // Callers may run on after a fault and check once at the end. That holds only if each kind of
    // read gives zero or nothing, the position stays put and the first detail survives, so all of
    // it is checked for every row.
    EXPECT_EQ(r.U8(), 0) << row.name;
    EXPECT_EQ(r.I32(), 0) << row.name;
    EXPECT_EQ(r.F64(), 0.0) << row.name;
    EXPECT_EQ(r.ShortText(), "") << row.name;
    EXPECT_EQ(r.LongText(), "") << row.name;
    EXPECT_TRUE(r.Bytes(2).empty()) << row.name;
    EXPECT_FALSE(r.OpenRecord("again")) << row.name;
    EXPECT_EQ(r.CloseRecord(0x02), 0) << row.name;
    EXPECT_EQ(r.BytesLeft(), 0u) << row.name;
    EXPECT_FALSE(r.Peek().has_value()) << row.name;
    EXPECT_EQ(r.Position(), at) << row.name;
    EXPECT_EQ(r.ErrorDetail(), row.detail) << row.name;
  }
}

TEST(RecordReader, ShortBodyReadsZerosUpToItsBuffer) {
  // A body of 3 bytes read as if into a zero-filled buffer of 10241 bytes.
  const Bytes data = {3, 0, 0x11, 0x22, 0x33, 0x77, 0x02};
  platform::RecordReader r(data, kMessage);
  ASSERT_TRUE(r.OpenRecord("colour"));
  EXPECT_EQ(r.BufferLeft(), platform::kRecordBodyBuffer);
  EXPECT_EQ(r.U16(), 0x2211);
  // Takes 0x33 from the body and three zeros after it. The next byte in the data is 0x77, and it
  // must not leak into the value.
  EXPECT_EQ(r.I32(), 0x33) << "the byte after the body reads as zero";
  EXPECT_EQ(r.BytesLeft(), 0u);
  EXPECT_EQ(r.LongText(), "") << "a length of 0 from the zero bytes";
  EXPECT_EQ(r.Bytes(3), (Bytes{0, 0, 0}));
  EXPECT_FALSE(r.Peek().has_value());
  // Thirteen bytes of the buffer are used by now, so 10228 remain and 1000 * 8 = 8000 fits,
  // although the body itself has long ended.
  EXPECT_TRUE(r.CheckCount(1000, 8, "points"));
  EXPECT_FALSE(r.Failed()) << r.ErrorDetail();
  // The search starts at offset 5, the body's end, passes over 0x77 and finds the tag at 6,
  // whatever the reads above asked for.
  EXPECT_EQ(r.CloseRecord(0x02), 0x02) << "the body ends where its length says, not where reading stopped";
  EXPECT_EQ(r.Position(), data.size());
  // A long text that runs past the body is taken up to the body's end.
  const Bytes text = {6, 0, 5, 0, 0, 0, 'a', 'b', 0x02};
  platform::RecordReader t(text, kMessage);
  ASSERT_TRUE(t.OpenRecord("font"));
  // The length says 5 but only two bytes belong to the body. The closing tag behind them must not
  // become part of the text.
  EXPECT_EQ(t.LongText(), "ab");
  EXPECT_EQ(t.CloseRecord(0x02), 0x02);
  EXPECT_FALSE(t.Failed());
}

TEST(RecordReader, PeekSkipAndBytesStayInsideTheBody) {
  const Bytes data = {3, 0, 0xA1, 0xA2, 0xA3, 0x02, 0x99};
  platform::RecordReader r(data, kMessage);
  ASSERT_TRUE(r.OpenRecord("layer"));
  EXPECT_EQ(r.Peek(), std::optional<std::uint8_t>(0xA1));
  r.Skip(1);
  EXPECT_EQ(r.Bytes(2), (Bytes{0xA2, 0xA3}));
  EXPECT_FALSE(r.Peek().has_value()) << "the body has ended";
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.CloseRecord(0x02), 0x02);
  EXPECT_EQ(r.Peek(), std::optional<std::uint8_t>(0x99));
  std::uint8_t two[2] = {5, 5};
  // One byte is left and two are wanted. The array starts out as fives to show that a failed read
  // clears the caller's memory and leaves neither old values nor half a result.
  r.Bytes(two);
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(two[0], 0);
  EXPECT_EQ(two[1], 0);
}

// Counting the records ahead reads nothing and never counts one that is not whole:
// it stops at another tag, a wrong closing tag, a length past the data, or the end
// of the open body.
TEST(RecordReader, CountRecordsAheadStopsAtTheFirstRecordThatDoesNotFit) {
  // The expected counts show that counting is stricter than CloseRecord: the closing tag must
  // follow the body at once. The length 00 01 is 256, so a count that looked at its low byte alone
  // would wrongly accept that record as an empty one.
  struct Case {
    const char* name;
    Bytes data;
    std::size_t expected;
  };
  const std::vector<Case> cases = {
      {"three then the closing tag", {0x95, 1, 0, 7, 0x96, 0x95, 0, 0, 0x96, 0x95, 2, 0, 1, 2, 0x96, 0x97}, 3},
      {"nothing ahead", {}, 0},
      {"another tag first", {0x97, 0x95, 0, 0, 0x96}, 0},
      {"a stray byte before the closing tag", {0x95, 0, 0, 0x96, 0x95, 1, 0, 7, 0x00, 0x96}, 1},
      {"a length past the data", {0x95, 0, 0, 0x96, 0x95, 9, 0, 1, 0x96}, 1},
      {"a length over 255", {0x95, 0, 1, 0x96}, 0},
      {"cut after the length", {0x95, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    platform::RecordReader r(c.data, kMessage);
    EXPECT_EQ(r.CountRecordsAhead(0x95, 0x96), c.expected) << c.name;
    EXPECT_EQ(r.Position(), 0u) << c.name;
    EXPECT_FALSE(r.Failed()) << c.name;
  }
  // Within an open body only: the record after the body is not counted.
  const Bytes nested = {5, 0, 0x95, 1, 0, 7, 0x96, 0x95, 0, 0, 0x96, 0x02};
  platform::RecordReader r(nested, kMessage);
  ASSERT_TRUE(r.OpenRecord("contour"));
  // The open body's five bytes hold exactly one record. The one behind it is whole too, but
  // belongs to the data outside.
  EXPECT_EQ(r.CountRecordsAhead(0x95, 0x96), 1u);
}

TEST(RecordWriter, RefusesWhatTheFormatCannotHold) {
  struct Row {
    const char* name;
    std::function<void(platform::RecordWriter&)> write;
  };
  const Row rows[] = {
      {"short text over 255 bytes", [](auto& w) { w.ShortText(std::string(256, 'x')); }},
      {"long text over the limit", [](auto& w) { w.LongText(std::string(platform::kMaxLongText + 1, 'x')); }},
      {"body over the record limit",
       [](auto& w) {
         w.BeginRecord();
         w.Zeros(platform::kMaxRecordBody + 1);
         w.EndBody();
       }},
      {"body ended without one begun", [](auto& w) { w.EndRecord(0x02); }},
  };
  for (const Row& row : rows) {
    platform::RecordWriter w;
    row.write(w);
    EXPECT_TRUE(w.Failed()) << row.name;
    std::string error;
    // The path cannot be written either, so an error equal to ErrorDetail() shows that the
    // writer's own failure is reported first.
    EXPECT_FALSE(w.SaveToFile("/nonexistent-folder/never", &error)) << row.name;
    EXPECT_EQ(error, w.ErrorDetail()) << row.name;
  }
  // The limits themselves are fine.
  platform::RecordWriter w;
  w.ShortText(std::string(255, 'x'));
  w.BeginRecord();
  w.Zeros(platform::kMaxRecordBody);
  w.EndBody();
  EXPECT_FALSE(w.Failed()) << w.ErrorDetail();
  w.BeginRecord();
  std::string error;
  EXPECT_FALSE(w.SaveToFile("/nonexistent-folder/never", &error));
  // An unfinished body has no final length, so saving is refused here too, before the path
  // matters.
  EXPECT_EQ(error, "a record body is still open");
}

// Gives each test an empty folder. The process id and test name keep parallel runs apart, and
// clearing the folder first removes what an interrupted run may have left. EntryCount() counts its
// direct entries, which is how a forgotten temporary file shows up.
class AtomicSave : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("record-writer-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }
  std::filesystem::path folder_;
};

TEST_F(AtomicSave, WritesAndReplacesKeepingThePermissions) {
  const std::string path = (folder_ / "board.bin").string();
  const Bytes first = {1, 2, 3};
  ASSERT_TRUE(platform::SaveFileAtomic(path, first));
  Bytes read;
  ASSERT_TRUE(platform::ReadFileBytes(path, read));
  EXPECT_EQ(read, first);

  // Saving replaces the file by renaming a new one over it, and a new file has its own mode; 0640
  // must therefore be carried over from the old one. The mask 07777 below drops the file type
  // bits.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  platform::RecordWriter w;
  WriteLayerRecord(w, 1, "TopLayer");
  std::string error;
  ASSERT_TRUE(w.SaveToFile(path, &error)) << error;
  ASSERT_TRUE(platform::ReadFileBytes(path, read));
  EXPECT_EQ(read, w.Data());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(), 1u) << "no temporary file is left";

  platform::RecordReader r(read, kMessage, path);
  EXPECT_EQ(r.U8(), 0x01);
  ASSERT_TRUE(r.OpenRecord("layer"));
  EXPECT_EQ(r.I32(), 1);
}

TEST_F(AtomicSave, ReadFileBytesReadsEveryByteOfFilesOfAnySize) {
  // Empty, small, and large enough to be read into large pages.
  for (const std::size_t size : {std::size_t{0}, std::size_t{70000}, std::size_t{9} << 20}) {
    Bytes written(size);
    // i * 7 alone repeats every 256 bytes. The added i / 4099 shifts the pattern as the file goes
    // on, so a block read twice or put in the wrong place does not match.
    for (std::size_t i = 0; i < size; ++i) written[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
    const std::string path = (folder_ / ("file" + std::to_string(size))).string();
    ASSERT_TRUE(platform::SaveFileAtomic(path, written));
    // Starts with old contents, which must be replaced even when the file is empty.
    Bytes read = {9, 9};
    ASSERT_TRUE(platform::ReadFileBytes(path, read)) << size;
    EXPECT_TRUE(read == written) << size;
  }
  Bytes read = {9};
  std::string error;
  EXPECT_FALSE(platform::ReadFileBytes((folder_ / "missing").string(), read, &error));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::ReadFileBytes(folder_.string(), read, &error));
  EXPECT_EQ(error, "not a regular file");
}

// A file read as it is parsed, a few bytes at a time, gives what the reader of its
// whole bytes gives: records that straddle the pieces, a count of records ahead
// longer than a piece, a seek inside a body. Outside a body it cannot seek back, and
// a file shortened after it was opened is a fault, not zeros.
TEST_F(AtomicSave, AFileReadAsItIsParsedReadsAsItsWholeBytes) {
  platform::RecordWriter w;
  WriteLayerRecord(w, 7, "BottomLayer");
  w.U8(0x39);
  w.BeginRecord();
  w.I32(-5);
  w.EndBody();
  // Each record takes 9 to 17 bytes, about 39,000 in all, so records fall at changing places
  // across the piece boundaries and the count ahead spans many 4096-byte pieces.
  for (std::int32_t i = 0; i < 3000; ++i) {
    w.U8(0x95);
    w.BeginRecord();
    w.I32(i * 31);
    w.ShortText(std::string(static_cast<std::size_t>(i % 9), 'a'));
    w.EndRecord(0x96);
  }
  w.U8(0x3A);
  const std::string path = (folder_ / "board.bin").string();
  ASSERT_TRUE(platform::SaveFileAtomic(path, w.Data()));

  // Collects what it reads instead of asserting, so the same steps serve for the whole bytes, the
  // pieces and the shortened file. The last entry is "whole" or the fault's detail.
  const auto read = [](platform::RecordReader& r, std::vector<std::string>& seen) {
    seen.push_back(std::to_string(r.U8()));
    r.OpenRecord("layer");
    seen.push_back(std::to_string(r.I32()) + " " + std::to_string(r.I32()) + " " + std::to_string(r.U8()));
    seen.push_back(r.ShortText());
    // Rereads the last four letters of the name as a number, which leaves the position at the
    // body's end again.
    r.Seek(r.Position() - 4);  // back inside the body
    seen.push_back(std::to_string(r.U32()));
    r.CloseRecord(0x02);
    seen.push_back(std::to_string(r.U8()));
    r.OpenRecord("container");
    seen.push_back(std::to_string(r.I32()));
    r.EndBody();
    seen.push_back(std::to_string(r.CountRecordsAhead(0x95, 0x96)));
    // Peek() gives no value after a fault, so this loop also ends on a damaged file.
    while (r.Peek() == 0x95) {
      r.U8();
      r.OpenRecord("element");
      seen.push_back(std::to_string(r.I32()) + r.ShortText() + std::to_string(r.U32()));
      r.CloseRecord(0x96);
    }
    seen.push_back(std::to_string(r.U8()) + " " + std::to_string(r.BytesLeft()) + " " + std::to_string(r.Position()));
    seen.push_back(r.Failed() ? r.ErrorDetail() : "whole");
  };
  std::vector<std::string> whole;
  platform::RecordReader all(w.Data(), kMessage, "board.bin");
  read(all, whole);
  ASSERT_EQ(whole.back(), "whole");
  // Entry 6 is the count ahead. Checking it here keeps the comparison below from passing on two
  // equally wrong counts.
  ASSERT_EQ(whole[6], "3000");
  // With pieces of one byte even a two-byte length is split, and 7 lines up with none of the
  // record sizes for long.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, platform::RecordReader::kSourcePiece}) {
    std::string error;
    const auto file = platform::FileByteSource::Open(path, &error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(file->Size(), w.Data().size());
    platform::RecordReader r(*file, kMessage, "board.bin", piece);
    std::vector<std::string> seen;
    read(r, seen);
    EXPECT_EQ(seen, whole) << piece;
    EXPECT_FALSE(file->Failed());
  }

  // Back outside a body: refused, where the whole bytes' reader goes back.
  {
    const auto file = platform::FileByteSource::Open(path);
    platform::RecordReader r(*file, kMessage, "board.bin", 5);
    r.Skip(40);
    r.Seek(39);
    EXPECT_TRUE(r.Failed());
  }
  // Shortened after it was opened: a fault where the bytes stop coming.
  {
    const auto file = platform::FileByteSource::Open(path);
    // Comes after the other uses of this file's contents, since it destroys them. The source was
    // opened at full size, so the loss shows only when the bytes fail to arrive.
    ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
    platform::RecordReader r(*file, kMessage, "board.bin", 64);
    std::vector<std::string> seen;
    read(r, seen);
    EXPECT_TRUE(r.Failed());
    EXPECT_NE(seen.back().find("could not be read past offset 1000"), std::string::npos) << seen.back();
    EXPECT_TRUE(file->Failed());
  }
  std::string error;
  EXPECT_EQ(platform::FileByteSource::Open((folder_ / "missing").string(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(platform::FileByteSource::Open(folder_.string(), &error), nullptr);
  EXPECT_EQ(error, "not a regular file");
}

TEST_F(AtomicSave, FailureLeavesTheOldContentsAndNoTemporaryFile) {
  // A folder in the way: the rename fails after the temporary file was written.
  const std::filesystem::path target = folder_ / "in-the-way";
  // The target is a folder that is not empty, which a rename cannot replace with a file. The count
  // of 1 afterwards is that folder itself.
  std::filesystem::create_directories(target / "keep");
  std::string error;
  EXPECT_FALSE(platform::SaveFileAtomic(target.string(), Bytes{1, 2}, &error));
  EXPECT_NE(error.find("cannot replace the file"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(target / "keep"));
  EXPECT_EQ(EntryCount(), 1u);

  // The temporary file is made beside its target, so a missing parent folder already fails at that
  // step and not at the rename.
  EXPECT_FALSE(platform::SaveFileAtomic((folder_ / "missing" / "x.bin").string(), Bytes{1}, &error));
  EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;

  Bytes read = {9};
  EXPECT_FALSE(platform::ReadFileBytes((folder_ / "absent").string(), read, &error));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(error.empty());

  // A device that never ends, and a folder, are refused before they are read.
  for (const char* path : {"/dev/zero", "/tmp"}) {
    // Reset for each path, so that both refusals must clear the old contents themselves.
    read = {9};
    EXPECT_FALSE(platform::ReadFileBytes(path, read, &error)) << path;
    EXPECT_TRUE(read.empty()) << path;
    EXPECT_EQ(error, "not a regular file") << path;
  }
}

}  // namespace
