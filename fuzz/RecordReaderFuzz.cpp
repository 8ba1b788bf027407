// The bounded record reader, driven by a script of calls and checked call by call
// against a small model of the data: the values read, the position, the bytes left
// in the innermost open body and in its buffer, the depth, and the first fault.
// After a fault every read gives zero and nothing moves. A second reader takes the
// same data from a source a few bytes at a time and must give the same answers,
// up to a seek back outside any body, which it refuses.
//
// Input: a byte s, then s bytes of script, then the data. Each script step is an
// operation byte and, for some operations, one argument byte.
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzContract.h"
#include "platform/CodePage936.h"

namespace {

using platform::RecordReader;

// What the reader should do, kept as plainly as possible. Inside an open body the
// reads may run on past the body's end to the end of its zero-filled buffer
// (kRecordBodyBuffer bytes from the body's start) and read zeros there; the body's
// own bytes are what is left, peeked and skipped to a tag.
class Model {
 public:
  explicit Model(std::span<const std::uint8_t> data) : data_(data) {}

  bool failed = false;
  std::size_t pos = 0;

  // The end of the real bytes: the innermost open body's, else the data's.
  std::size_t Limit() const {
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
      if (it->open) return it->end;
    return data_.size();
  }
  // The end of what may be read: the innermost open body's buffer, else the data's.
  std::size_t ReadLimit() const {
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
      if (it->open) return it->start + platform::kRecordBodyBuffer;
    return data_.size();
  }
  std::size_t Start() const {
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
      if (it->open) return it->start;
    return 0;
  }
  std::size_t Left() const { return failed || pos >= Limit() ? 0 : Limit() - pos; }
  std::size_t BufferLeft() const { return failed || pos >= ReadLimit() ? 0 : ReadLimit() - pos; }
  std::size_t Depth() const { return frames_.size(); }
  bool InBody() const {
    return std::any_of(frames_.begin(), frames_.end(), [](const Frame& frame) { return frame.open; });
  }
  // Whole records of `open`, a 2-byte length, that many bytes and `close`, side by
  // side from the position within the real bytes.
  std::size_t CountRecordsAhead(std::uint8_t open, std::uint8_t close) const {
    if (failed) return 0;
    std::size_t at = pos;
    std::size_t count = 0;
    while (at + 4 <= Limit() && data_[at] == open) {
      const std::size_t length = data_[at + 1] | std::size_t{data_[at + 2]} << 8;
      if (at + 4 + length > Limit() || data_[at + 3 + length] != close) break;
      at += 4 + length;
      ++count;
    }
    return count;
  }

  // The `count` bytes at the position, zeros past the body's end, or nothing (a
  // fault) when they run past the buffer.
  std::optional<std::vector<std::uint8_t>> Take(std::size_t count) {
    if (failed || count > BufferLeft()) {
      failed = true;
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(count, 0);
    for (std::size_t i = 0; i < count && pos + i < Limit(); ++i) bytes[i] = data_[pos + i];
    pos += count;
    return bytes;
  }
  std::uint64_t Value(std::size_t width) {
    const auto bytes = Take(width);
    std::uint64_t value = 0;
    if (bytes)
      for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{(*bytes)[i]} << (8 * i);
    return value;
  }
  std::string ShortText() {
    const std::size_t length = Value(1);
    const auto bytes = Take(length);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  std::string LongText(std::int32_t& stored) {
    const auto length = static_cast<std::int32_t>(Value(4));
    stored = 0;
    if (failed) return {};
    if (length > platform::kMaxLongText) return failed = true, std::string();
    stored = length;
    if (length <= 0) return {};
    const auto bytes = Take(static_cast<std::size_t>(length));
    if (!bytes) return stored = 0, std::string();
    const auto zero = std::find(bytes->begin(), bytes->end(), 0);
    return std::string(bytes->begin(), zero);
  }
  // Only to the body's own bytes (or the data's), not into its buffer.
  void Seek(std::size_t offset) {
    if (failed) return;
    if (offset < Start() || offset > Limit()) failed = true;
    else pos = offset;
  }
  // The length itself may read as zeros past a body's end; the body must fit in
  // the real bytes left.
  void OpenRecord() {
    if (failed) return;
    const std::size_t length = Value(2);
    if (failed || length > platform::kMaxRecordBody || length > Left()) {
      failed = true;
      return;
    }
    frames_.push_back({pos, pos + length, true});
  }
  void EndBody() {
    if (failed) return;
    if (frames_.empty()) failed = true;
    else if (frames_.back().open) pos = frames_.back().end, frames_.back().open = false;
  }
  // Only the real bytes: the zeros past a body's end hold no tag.
  std::uint8_t SkipToTag(std::uint8_t tag) {
    while (!failed) {
      if (Left() == 0) return failed = true, 0;
      if (data_[pos++] == tag) return tag;
    }
    return 0;
  }
  std::uint8_t CloseRecord(std::optional<std::uint8_t> tag) {
    if (failed || frames_.empty()) return failed = true, 0;
    EndBody();
    const std::uint8_t found = tag ? SkipToTag(*tag) : 0;
    if (failed) return 0;
    frames_.pop_back();
    return found;
  }
  bool CheckCount(std::int64_t count, std::size_t each) {
    if (failed) return false;
    if (count < 0 || (each > 0 && static_cast<std::uint64_t>(count) > BufferLeft() / each))
      return failed = true, false;
    return true;
  }
  std::optional<std::uint8_t> Peek() const {
    if (Left() == 0) return std::nullopt;
    return data_[pos];
  }

 private:
  struct Frame {
    std::size_t start;
    std::size_t end;
    bool open;
  };
  std::span<const std::uint8_t> data_;
  std::vector<Frame> frames_;
};

// The data handed out at most `most` bytes at a time.
class PieceSource final : public platform::ByteSource {
 public:
  PieceSource(std::span<const std::uint8_t> data, std::size_t most) : data_(data), most_(most) {}
  std::size_t Size() const override { return data_.size(); }
  std::size_t Read(std::uint8_t* out, std::size_t count) override {
    const std::size_t n = std::min({count, most_, data_.size() - at_});
    std::copy_n(data_.data() + at_, n, out);
    at_ += n;
    return n;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t most_;
  std::size_t at_ = 0;
};

// Widths and counts from one argument byte: mostly small, sometimes large.
std::size_t Count(std::uint8_t argument) { return argument < 0xF0 ? argument : std::size_t{1} << (argument - 0xE0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  fuzz::Input script(input.Take(input.Byte()));
  const auto bytes = input.Rest();
  RecordReader reader(bytes, "format message", "fuzz data");
  Model model(bytes);
  std::size_t faultPosition = 0;
  // Pieces of 1 to 16 bytes, the reader asking for 1 to 64 at a time.
  PieceSource source(bytes, 1 + size % 16);
  RecordReader streamed(source, "format message", "fuzz data", 1 + size % 64);
  bool twin = true;  // the streamed reader still follows the script
  // The streamed reader's answer, which must be the span reader's while it follows.
  const auto same = [&twin](const auto& a, const auto& b, const char* what) {
    if (twin) fuzz::Check(a == b, std::string("the streamed reader's ") + what);
  };
  // One read by both readers: the span reader's answer must be `expected`, the
  // streamed reader's the same.
  const auto both = [&](auto read, const auto& expected, const char* what) {
    const auto value = read(reader);
    fuzz::Check(value == expected, what);
    same(read(streamed), value, what);
  };

  while (!script.Empty()) {
    const std::uint8_t operation = script.Byte() % 18;
    const bool wasFailed = model.failed;
    switch (operation) {
      case 0: both([](RecordReader& r) { return r.U8(); }, model.Value(1), "U8"); break;
      case 1: both([](RecordReader& r) { return r.U16(); }, model.Value(2), "U16"); break;
      case 2: both([](RecordReader& r) { return r.U32(); }, model.Value(4), "U32"); break;
      case 3: both([](RecordReader& r) { return r.I32(); }, static_cast<std::int32_t>(model.Value(4)), "I32"); break;
      case 4:
        both([](RecordReader& r) { return std::bit_cast<std::uint64_t>(r.F64()); }, model.Value(8), "F64");
        break;
      case 5:
        both([](RecordReader& r) { return r.ShortText(platform::TextCoding::Raw); }, model.ShortText(), "ShortText");
        break;
      case 6:
        both([](RecordReader& r) { return r.ShortText(); }, platform::Cp936ToUtf8(model.ShortText()),
             "ShortText in code page 936");
        break;
      case 7: {
        std::int32_t stored = -1;
        std::int32_t expectedStored = -1;
        const std::string text = reader.LongText(platform::TextCoding::Raw, &stored);
        fuzz::Check(text == model.LongText(expectedStored), "LongText");
        fuzz::Check(stored == expectedStored, "LongText's stored length");
        std::int32_t streamedStored = -1;
        same(streamed.LongText(platform::TextCoding::Raw, &streamedStored), text, "LongText");
        same(streamedStored, stored, "LongText's stored length");
        break;
      }
      case 8: {
        const std::size_t count = Count(script.Byte());
        const auto expected = model.Take(count);
        const std::vector<std::uint8_t> got = reader.Bytes(count);
        fuzz::Check(expected ? std::equal(got.begin(), got.end(), expected->begin(), expected->end()) : got.empty(),
                    "Bytes");
        same(streamed.Bytes(count), got, "Bytes");
        break;
      }
      case 9: {
        const std::size_t count = Count(script.Byte());
        reader.Skip(count);
        model.Take(count);
        streamed.Skip(count);
        break;
      }
      case 10: both([](RecordReader& r) { return r.Peek(); }, model.Peek(), "Peek"); break;
      case 11: {
        const std::size_t offset = reader.Position() + script.Byte() - 128;
        // Outside a body the streamed reader cannot go back: it refuses, and
        // follows the script no further.
        const bool back = offset < reader.Position() && !model.InBody();
        reader.Seek(offset);
        model.Seek(offset);
        streamed.Seek(offset);
        if (twin && back && !model.failed) {
          fuzz::Check(streamed.Failed(), "the streamed reader went back outside a body");
          twin = false;
        }
        break;
      }
      case 12: {
        const bool opened = reader.OpenRecord("scripted");
        fuzz::Check(opened == !(model.OpenRecord(), model.failed), "OpenRecord");
        same(streamed.OpenRecord("scripted"), opened, "OpenRecord");
        break;
      }
      case 13:
        reader.EndBody();
        model.EndBody();
        streamed.EndBody();
        break;
      case 14: {
        const std::uint8_t argument = script.Byte();
        const std::optional<std::uint8_t> tag =
            argument == 0 ? std::nullopt : std::optional<std::uint8_t>(static_cast<std::uint8_t>(argument - 1));
        const std::uint8_t found = tag ? reader.CloseRecord(*tag) : reader.CloseRecord();
        fuzz::Check(found == model.CloseRecord(tag), "CloseRecord");
        same(tag ? streamed.CloseRecord(*tag) : streamed.CloseRecord(), found, "CloseRecord");
        break;
      }
      case 15: {
        const std::uint8_t tag = script.Byte();
        both([tag](RecordReader& r) { return r.SkipToTag(tag); }, model.SkipToTag(tag), "SkipToTag");
        break;
      }
      case 16: {
        const std::int64_t count = static_cast<std::int8_t>(script.Byte()) * std::int64_t{37};
        const std::size_t each = script.Byte() % 9;
        both([&](RecordReader& r) { return r.CheckCount(count, each, "things"); }, model.CheckCount(count, each),
             "CheckCount");
        break;
      }
      case 17: {
        const std::uint8_t open = script.Byte();
        const std::uint8_t close = script.Byte();
        both([&](RecordReader& r) { return r.CountRecordsAhead(open, close); }, model.CountRecordsAhead(open, close),
             "CountRecordsAhead");
        break;
      }
    }
    if (twin) {
      same(streamed.Failed(), reader.Failed(), "fault");
      same(streamed.ErrorDetail(), reader.ErrorDetail(), "fault detail");
      same(streamed.Position(), reader.Position(), "position");
      same(streamed.BytesLeft(), reader.BytesLeft(), "bytes left");
      same(streamed.BufferLeft(), reader.BufferLeft(), "bytes left in the buffer");
      same(streamed.Depth(), reader.Depth(), "depth");
    }
    fuzz::Check(reader.Failed() == model.failed, "the reader and the model disagree on a fault");
    if (model.failed) {
      fuzz::Check(!reader.Error().empty() && !reader.ErrorDetail().empty(), "a fault without its message");
      if (!wasFailed) faultPosition = reader.Position();
      fuzz::Check(reader.Position() == faultPosition, "the position moved after a fault");
      fuzz::Check(reader.BytesLeft() == 0 && reader.BufferLeft() == 0 && !reader.Peek(), "bytes left after a fault");
    } else {
      fuzz::Check(reader.Position() == model.pos, "position");
      fuzz::Check(reader.BytesLeft() == model.Left(), "bytes left");
      fuzz::Check(reader.BufferLeft() == model.BufferLeft(), "bytes left in the buffer");
      fuzz::Check(reader.Depth() == model.Depth(), "depth");
    }
  }
  return 0;
}
