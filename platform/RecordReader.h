#pragma once
// The bounded little-endian reader that every binary record reader goes through.
//
// It reads from a byte span (a whole file in memory), or from a source that hands the
// bytes out in order as they are needed (a large file read as it is parsed, never
// held whole: only a window of it is kept, from the innermost open body's start or
// the position on). The first fault (a read past the end of the data, a body longer
// than kMaxRecordBody or than the data left, a read or count past a body's buffer, a
// record that ends before its closing tag) is kept with the owner's message and a
// detail of where; from then on every read returns zero values and nothing moves, so
// a loader checks Failed() once at the end and loads nothing.
//
// Record frame: an opening tag (read by the caller), a 2-byte body length N (at most
// kMaxRecordBody), N body bytes, then, after the body, nested records or stray bytes
// up to a closing tag byte. The stored formats read a body into a zero-filled buffer of
// kRecordBodyBuffer bytes, so a body shorter than its reader expects reads zeros for
// the fields past its end: inside an open body, reads may go past the body's end up to
// the end of that buffer and give zero bytes there; only a read beyond the buffer
// fails. BytesLeft() still counts the body's own bytes, which optional trailing fields
// test.
//
// A reader of a source answers as a reader of the source's whole bytes would, except
// that the data is the source's first Size() bytes, data the source cannot hand out
// (a read error, a file shortened meanwhile) is a fault, and outside any open body a
// Seek cannot go back before the position.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr std::size_t kMaxRecordBody = 10240;
// The zero-filled buffer a body is read into: reads inside a body stay within it.
constexpr std::size_t kRecordBodyBuffer = kMaxRecordBody + 1;
constexpr std::int32_t kMaxLongText = 102400;

// How stored text bytes become a text: Cp936 converts code page 936 to UTF-8; Raw
// keeps the stored bytes (enciphered texts, which are deciphered first).
enum class TextCoding : std::uint8_t { Cp936, Raw };

// Bytes handed out in order, a piece at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The length of the data.
  virtual std::size_t Size() const = 0;
  // Up to `count` of the next bytes into `out`: how many came, 0 at the end or on an error.
  virtual std::size_t Read(std::uint8_t* out, std::size_t count) = 0;
};

// A regular file's bytes as they are read; the data is the file as long as it was
// when opened.
class FileByteSource final : public ByteSource {
 public:
  // Nil, with the system's reason in `error`, when the file cannot be opened or is
  // not a regular file (a device or a pipe).
  static std::unique_ptr<FileByteSource> Open(const std::string& path, std::string* error = nullptr);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  std::size_t Size() const override { return size_; }
  std::size_t Read(std::uint8_t* out, std::size_t count) override;
  // Whether a read failed, or the file ended before Size() bytes.
  bool Failed() const { return failed_; }

 private:
  FileByteSource(int descriptor, std::size_t size) : descriptor_(descriptor), size_(size) {}
  int descriptor_;
  std::size_t size_;
  std::size_t read_ = 0;
  bool failed_ = false;
};

class RecordReader {
 public:
  // `message` is the reader's format message ("The File Format Is Error " on the board
  // side); `source` names the data (the file name) in the error detail. The reader
  // keeps a view of `data`: the bytes must outlive it.
  RecordReader(std::span<const std::uint8_t> data, std::string message, std::string source = {});
  // Reads `bytes` (which must outlive the reader) as it goes, taking at least `piece`
  // bytes from it at a time.
  static constexpr std::size_t kSourcePiece = std::size_t{1} << 20;
  RecordReader(ByteSource& bytes, std::string message, std::string source = {}, std::size_t piece = kSourcePiece);

  // Little-endian values; those within the real bytes are read inline (a large
  // board's file is millions of them), the rest through the checked path.
  std::uint8_t U8() { return static_cast<std::uint8_t>(Fixed<1>("a byte")); }
  std::int8_t I8() { return static_cast<std::int8_t>(Fixed<1>("a byte")); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Fixed<2>("a 2-byte value")); }
  std::int16_t I16() { return static_cast<std::int16_t>(Fixed<2>("a 2-byte value")); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Fixed<4>("a 4-byte value")); }
  std::int32_t I32() { return static_cast<std::int32_t>(Fixed<4>("a 4-byte value")); }
  double F64() { return std::bit_cast<double>(Fixed<8>("an 8-byte real")); }  // IEEE 754 double
  // A length byte and that many bytes.
  std::string ShortText(TextCoding coding = TextCoding::Cp936);
  // A 4-byte length M and M bytes (none when M <= 0), taken up to the first zero byte.
  // M above kMaxLongText fails. `storedLength`, when given, receives M (0 on failure).
  std::string LongText(TextCoding coding = TextCoding::Cp936, std::int32_t* storedLength = nullptr);
  // Raw bytes: fills `out` (zero-filled on failure), or returns `count` bytes (empty on failure).
  void Bytes(std::span<std::uint8_t> out);
  std::vector<std::uint8_t> Bytes(std::size_t count);
  void Skip(std::size_t count);

  // The next byte without reading it; nullopt when none is left (not a fault).
  std::optional<std::uint8_t> Peek();
  // Bytes left in the innermost open body, or in the data when no body is open; 0 after
  // a fault, and 0 once reads have gone past the body's end.
  std::size_t BytesLeft() const;
  // Bytes that may still be read: to the end of the innermost open body's buffer
  // (kRecordBodyBuffer bytes from its start; those past the body read as zero), or to
  // the end of the data when no body is open; 0 after a fault.
  std::size_t BufferLeft() const;
  bool AtEnd() const { return BytesLeft() == 0; }
  // Offset from the start of the data; past the body's end once reads have gone there.
  std::size_t Position() const { return pos_; }
  // Moves to an offset within the innermost open body (or the data); outside it fails.
  void Seek(std::size_t offset);

  // Reads the 2-byte body length and limits reading to the body. `kind` names the
  // record in the error detail ("layer"). A length above kMaxRecordBody or past the
  // bytes left fails. Returns false after a fault.
  bool OpenRecord(std::string_view kind);
  // Skips what is left of the innermost open body and lifts its limit; the record stays
  // open (its kind still names faults) until CloseRecord.
  void EndBody();
  // Ends the body when it is still open, then reads bytes until one of `closingTags`,
  // skipping any other byte, and closes the record. Returns the tag found; 0 on a fault,
  // including data that ends before the tag. With no tags, closes the record right after
  // its body (records without a closing tag).
  std::uint8_t CloseRecord(std::span<const std::uint8_t> closingTags);
  std::uint8_t CloseRecord(std::uint8_t closingTag) { return CloseRecord(std::span(&closingTag, 1)); }
  std::uint8_t CloseRecord() { return CloseRecord(std::span<const std::uint8_t>()); }
  // Reads bytes until one of `tags` and returns it (0 on a fault); other bytes are skipped.
  std::uint8_t SkipToTag(std::span<const std::uint8_t> tags);
  std::uint8_t SkipToTag(std::uint8_t tag) { return SkipToTag(std::span(&tag, 1)); }
  // How many records lie next to each other from here, each `openTag`, its 2-byte
  // length, its body and `closeTag`, within the innermost open body (or the data).
  // Nothing is read: a reader sizes its storage with it; the count stops at the
  // first byte that does not fit, so it may be short, never long.
  std::size_t CountRecordsAhead(std::uint8_t openTag, std::uint8_t closeTag);
  // Number of records open (OpenRecord without CloseRecord).
  std::size_t Depth() const { return frames_.size(); }

  // A count of elements of `bytesEach` bytes about to be read: fails when negative or
  // when the elements cannot fit in BufferLeft(). Returns false after a fault.
  bool CheckCount(std::int64_t count, std::size_t bytesEach, std::string_view what);
  // Records a fault found by the loader itself (kept only when it is the first).
  void Fail(std::string_view detail);

  bool Failed() const { return failed_; }
  // The owner's message, or empty while nothing failed.
  std::string Error() const { return failed_ ? message_ : std::string(); }
  // Where and what: "<source>: offset <n> in <kind> record: <what>".
  const std::string& ErrorDetail() const { return detail_; }

 private:
  struct Frame {
    std::string kind;
    std::size_t bodyStart;
    std::size_t bodyEnd;
    bool bodyOpen;
  };
  const Frame* OpenBody() const;  // the innermost record whose body is open, or nil
  void FindOpenBody();            // sets openBody_ after the frames changed
  std::size_t Limit() const { return limit_; }  // end of the real bytes: the open body's, else the data's
  std::size_t ReadLimit() const;  // end of what may be read: the open body's buffer, else the data
  // Checks count bytes, has their real ones in memory, advances, and gives the
  // offset they start at.
  bool Take(std::size_t count, std::string_view what, std::size_t* start = nullptr);
  // The byte at `offset`, which lies in memory.
  std::uint8_t At(std::size_t offset) const { return bytes_[offset - base_]; }
  // Has the data up to `end` in memory, keeping what lies from `from` (and the open
  // body) on; a fault when the source cannot hand it out.
  bool Have(std::size_t from, std::size_t end) {
    return end <= avail_ || Fetch(from, end);
  }
  bool Fetch(std::size_t from, std::size_t end);
  // Sets limit_ (and fast_ with it).
  void SetLimit(std::size_t limit) {
    limit_ = limit;
    fast_ = limit < avail_ ? limit : avail_;
  }
  // Copies bytes from an offset taken; those at or past Limit() are zero.
  void CopyOut(std::size_t start, std::size_t count, std::uint8_t* out) const;
  // A value of `width` bytes not wholly within the real bytes, or after a fault.
  std::uint64_t ReadLE(std::size_t width, std::string_view what);
  // A value of Width bytes: within the real bytes (the common case) no zero fill
  // and no fault is possible, since the body's end never lies past its buffer.
  template <std::size_t Width>
  std::uint64_t Fixed(std::string_view what) {
    if (failed_ || pos_ > fast_ || Width > fast_ - pos_) return ReadLE(Width, what);
    const std::uint8_t* bytes = bytes_ + (pos_ - base_);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < Width; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    pos_ += Width;
    return value;
  }

  // The data's bytes from base_ up to avail_ are in memory from bytes_ on: all of
  // them for a span; for a source, those of window_, read from feed_.
  const std::uint8_t* bytes_ = nullptr;
  std::size_t base_ = 0;
  std::size_t avail_ = 0;
  std::size_t total_ = 0;  // the data's length
  ByteSource* feed_ = nullptr;
  std::size_t piece_ = 0;
  std::vector<std::uint8_t> window_;
  std::string message_;
  std::string source_;
  std::size_t pos_ = 0;
  std::vector<Frame> frames_;
  // Index in frames_ of the innermost record whose body is open, kNoOpenBody when none:
  // every read asks for it, so it is kept rather than searched for.
  static constexpr std::size_t kNoOpenBody = static_cast<std::size_t>(-1);
  std::size_t openBody_ = kNoOpenBody;
  // Limit(), kept with openBody_: every read checks it.
  std::size_t limit_ = 0;
  // The end of the real bytes in memory, min(limit_, avail_): a read within it
  // needs no check.
  std::size_t fast_ = 0;
  bool failed_ = false;
  std::string detail_;
};

// Reads a whole file into memory. Returns false, with the system's reason in `error`,
// when it cannot be opened or read, or is not a regular file (a device or a pipe).
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

}  // namespace platform
