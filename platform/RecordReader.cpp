/*
 * Reads little-endian numbers, texts and nested, length-prefixed records, either from bytes in
 * memory or from a ByteSource through a sliding window. ReadLE, the texts, Bytes and Skip go
 * through Take, which checks the room, has the bytes fetched and advances the position; CopyOut
 * then delivers them. A record goes through OpenRecord, EndBody and CloseRecord, with frames_ as
 * the stack of open records that sets the current limits. The first failure is kept and makes
 * later reads return empty or zero values, so a caller may check once after several reads. The
 * file functions at the end supply the bytes.
 */
#include "platform/RecordReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "platform/CodePage936.h"

namespace platform {

namespace {

std::string Decode(std::string bytes, TextCoding coding) {
  return coding == TextCoding::Cp936 ? Cp936ToUtf8(bytes) : bytes;
}

}  // namespace

// Nothing is copied: the reader points into `data`, which must outlive it.
RecordReader::RecordReader(std::span<const std::uint8_t> data, std::string message, std::string source)
    : bytes_(data.data()),
      avail_(data.size()),
      total_(data.size()),
      message_(std::move(message)),
      source_(std::move(source)) {
  SetLimit(total_);
}

// The total is taken from the source once, here, and `bytes` must outlive the reader. A piece of 0
// is raised to 1.
RecordReader::RecordReader(ByteSource& bytes, std::string message, std::string source, std::size_t piece)
    : total_(bytes.Size()),
      feed_(&bytes),
      piece_(std::max<std::size_t>(piece, 1)),
      message_(std::move(message)),
      source_(std::move(source)) {
  SetLimit(total_);
}

// Brings the data up to offset `end` into the window while keeping what is needed from `from` on.
// Offsets count from the start of the data, and base_ is the offset of the window's first byte.
// For data in memory there is nothing more to fetch, so the call fails.
bool RecordReader::Fetch(std::size_t from, std::size_t end) {
  if (failed_) return false;
  if (feed_ == nullptr || end > total_) {
    Fail("the data ends at offset " + std::to_string(avail_));
    return false;
  }
  // What is still needed moves to the window's start: from `from`, or from the
  // open body's start, which a seek may go back to.
  std::size_t keep = std::min(from, avail_);
  if (const Frame* body = OpenBody()) keep = std::min(keep, body->bodyStart);
  if (keep > base_) {
    std::memmove(window_.data(), window_.data() + (keep - base_), avail_ - keep);
    base_ = keep;
  }
  // At least a piece more than is kept: a look-ahead past a piece grows the window.
  const std::size_t want = std::min(std::max(end, avail_ + piece_) - base_, total_ - base_);
  // Growing to at least double, within what remains of the data, keeps a long look-ahead from
  // resizing on every piece.
  if (window_.size() < want) window_.resize(std::max(want, std::min(window_.size() * 2, total_ - base_)));
  bytes_ = window_.data();
  while (avail_ < end) {
    // A source may deliver less than asked for, so the loop goes on until `end` is reached or
    // nothing more comes.
    const std::size_t got = feed_->Read(window_.data() + (avail_ - base_), want - (avail_ - base_));
    if (got == 0) break;
    avail_ += got;
  }
  // The limit is the same, but it is set again because the window and the count of loaded bytes
  // have changed.
  SetLimit(limit_);
  if (avail_ < end) {
    Fail("the data could not be read past offset " + std::to_string(avail_) + " of " + std::to_string(total_));
    return false;
  }
  return true;
}

const RecordReader::Frame* RecordReader::OpenBody() const {
  return openBody_ < frames_.size() ? &frames_[openBody_] : nullptr;
}

// Searches from the innermost record outwards, since a record whose body has ended may still lie
// inside another's open body. That body's end becomes the limit, or the end of the data when no
// body is open.
void RecordReader::FindOpenBody() {
  openBody_ = kNoOpenBody;
  for (std::size_t i = frames_.size(); i > 0; --i) {
    if (frames_[i - 1].bodyOpen) {
      openBody_ = i - 1;
      SetLimit(frames_[i - 1].bodyEnd);
      return;
    }
  }
  SetLimit(total_);
}

// Within a body, reads may run past its real end up to the size of the body buffer, and get zeros
// there. A record shorter than its reader expects thus yields zero for the fields it lacks.
// BufferLeft counts this room, BytesLeft only the real bytes.
std::size_t RecordReader::ReadLimit() const {
  const Frame* body = OpenBody();
  return body != nullptr ? body->bodyStart + kRecordBodyBuffer : total_;
}

std::size_t RecordReader::BytesLeft() const {
  if (failed_) return 0;
  const std::size_t limit = Limit();
  return pos_ < limit ? limit - pos_ : 0;
}

std::size_t RecordReader::BufferLeft() const {
  if (failed_) return 0;
  const std::size_t limit = ReadLimit();
  return pos_ < limit ? limit - pos_ : 0;
}

// Only the first failure is recorded, with the position at that moment, so callers set pos_ to the
// offset they want reported before they call.
void RecordReader::Fail(std::string_view what) {
  if (failed_) return;
  failed_ = true;
  detail_ = source_.empty() ? std::string() : source_ + ": ";
  detail_ += "offset " + std::to_string(pos_);
  if (!frames_.empty()) detail_ += " in " + frames_.back().kind + " record";
  detail_ += ": ";
  detail_ += what;
}

// Claims `count` bytes at the position and gives their offset in `start`. It hands out an offset,
// not a pointer, because fetching can move or reallocate the window. On failure the position stays
// where it was.
bool RecordReader::Take(std::size_t count, std::string_view what, std::size_t* start) {
  if (failed_) return false;
  const std::size_t left = BufferLeft();
  if (count > left) {
    Fail(std::string(what) + " needs " + std::to_string(count) + " bytes, " + std::to_string(left) + " left" +
         (OpenBody() != nullptr ? " in the body's buffer" : ""));
    return false;
  }
  // Only the real part is fetched; the zeros past a body's end exist nowhere in the data.
  const std::size_t realEnd = std::min(pos_ + count, Limit());
  if (realEnd > pos_ && !Have(pos_, realEnd)) return false;
  if (start != nullptr) *start = pos_;
  pos_ += count;
  return true;
}

// With a body ending at offset 13, four bytes from offset 11 are two real ones and two zeros. If
// the real ones are 05 01, ReadLE makes 261 of them.
void RecordReader::CopyOut(std::size_t start, std::size_t count, std::uint8_t* out) const {
  const std::size_t limit = Limit();
  const std::size_t real = start < limit ? std::min(count, limit - start) : 0;
  if (real > 0) std::copy_n(bytes_ + (start - base_), real, out);
  std::fill(out + real, out + count, 0);
}

std::uint64_t RecordReader::ReadLE(std::size_t width, std::string_view what) {
  // Past the real bytes or after a fault (Fixed reads the rest): a body's buffer
  // reads as zero past its end, anything beyond fails.
  std::size_t start = 0;
  if (!Take(width, what, &start)) return 0;
  std::uint8_t bytes[8] = {};
  CopyOut(start, width, bytes);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return value;
}

std::string RecordReader::ShortText(TextCoding coding) {
  const std::size_t length = U8();
  std::size_t start = 0;
  if (!Take(length, "a short text", &start)) return {};
  // Room is made only after Take has accepted the length, so a length that cannot fit allocates
  // nothing.
  std::string bytes(length, '\0');
  CopyOut(start, length, reinterpret_cast<std::uint8_t*>(bytes.data()));
  return Decode(std::move(bytes), coding);
}

// `storedLength` receives the length as stored, even a negative one, which reads as an empty text;
// it is 0 after a failure.
std::string RecordReader::LongText(TextCoding coding, std::int32_t* storedLength) {
  const std::int32_t length = I32();
  if (storedLength) *storedLength = 0;
  if (failed_) return {};
  if (length > kMaxLongText) {
    Fail("long text length " + std::to_string(length) + " over " + std::to_string(kMaxLongText));
    return {};
  }
  if (storedLength) *storedLength = length;
  if (length <= 0) return {};
  const std::size_t count = static_cast<std::size_t>(length);
  std::size_t start = 0;
  if (!Take(count, "a long text", &start)) {
    if (storedLength) *storedLength = 0;
    return {};
  }
  std::string bytes(count, '\0');
  CopyOut(start, count, reinterpret_cast<std::uint8_t*>(bytes.data()));
  // The text ends at its first zero byte, though the position has moved past all of it: the five
  // bytes "ab", 0, "cd" give "ab" with a stored length of 5. This also drops the zeros read past a
  // body's end.
  bytes.resize(strnlen(bytes.data(), count));
  return Decode(std::move(bytes), coding);
}

void RecordReader::Bytes(std::span<std::uint8_t> out) {
  std::size_t start = 0;
  if (!Take(out.size(), "raw bytes", &start)) {
    std::fill(out.begin(), out.end(), 0);
    return;
  }
  CopyOut(start, out.size(), out.data());
}

std::vector<std::uint8_t> RecordReader::Bytes(std::size_t count) {
  std::size_t start = 0;
  if (!Take(count, "raw bytes", &start)) return {};
  std::vector<std::uint8_t> bytes(count);
  CopyOut(start, count, bytes.data());
  return bytes;
}

void RecordReader::Skip(std::size_t count) { Take(count, "skipped bytes"); }

// Sees only real bytes: at or past the end of an open body it gives nullopt, where a read would
// still give zeros.
std::optional<std::uint8_t> RecordReader::Peek() {
  if (BytesLeft() == 0 || !Have(pos_, pos_ + 1)) return std::nullopt;
  return At(pos_);
}

void RecordReader::Seek(std::size_t offset) {
  if (failed_) return;
  const Frame* body = OpenBody();
  const std::size_t start = body != nullptr ? body->bodyStart : 0;
  // The end itself is allowed, but not the zero-filled room past a body's end.
  if (offset < start || offset > Limit()) {
    Fail("seek to offset " + std::to_string(offset) + " outside " + std::to_string(start) + ".." +
         std::to_string(Limit()));
    return;
  }
  // A source's bytes before the position are gone, outside an open body.
  if (body == nullptr && feed_ != nullptr && offset < pos_) {
    Fail("seek back to offset " + std::to_string(offset) + " of data read as it comes");
    return;
  }
  pos_ = offset;
}

bool RecordReader::OpenRecord(std::string_view kind) {
  if (failed_) return false;
  // Pushed before the length is read so that a failure there names this record. The body is not
  // open yet, so the length is still read under the enclosing limits.
  frames_.push_back({std::string(kind), pos_, pos_, false});
  const std::size_t length = U16();
  if (failed_) return false;
  if (length > kMaxRecordBody) {
    // Steps back over the two length bytes so that the message gives the offset of the length
    // field.
    pos_ -= 2;
    Fail("body length " + std::to_string(length) + " over " + std::to_string(kMaxRecordBody));
    return false;
  }
  const std::size_t left = BytesLeft();
  if (length > left) {
    pos_ -= 2;
    Fail("body length " + std::to_string(length) + " runs past the " + std::to_string(left) + " bytes left");
    return false;
  }
  // The whole body is loaded now, and Fetch keeps it from its start while it is open, which is
  // what lets Seek go back inside it.
  if (length > 0 && !Have(pos_, pos_ + length)) return false;
  Frame& frame = frames_.back();
  frame.bodyStart = pos_;
  frame.bodyEnd = pos_ + length;
  frame.bodyOpen = true;
  openBody_ = frames_.size() - 1;
  SetLimit(frame.bodyEnd);
  return true;
}

void RecordReader::EndBody() {
  if (failed_) return;
  if (frames_.empty()) {
    Fail("a record body ended with no record open");
    return;
  }
  Frame& frame = frames_.back();
  if (!frame.bodyOpen) return;
  // Sets the position to the real end, forward over unread bytes or back from the zero-filled
  // room. The record itself stays open, so nested records can follow before its closing tag.
  pos_ = frame.bodyEnd;
  frame.bodyOpen = false;
  FindOpenBody();
}

std::uint8_t RecordReader::SkipToTag(std::span<const std::uint8_t> tags) {
  while (!failed_) {
    if (BytesLeft() == 0) {
      Fail("the data ends before the closing tag");
      return 0;
    }
    if (!Have(pos_, pos_ + 1)) return 0;
    const std::uint8_t byte = At(pos_++);
    if (std::find(tags.begin(), tags.end(), byte) != tags.end()) return byte;
  }
  return 0;
}

std::size_t RecordReader::CountRecordsAhead(std::uint8_t openTag, std::uint8_t closeTag) {
  if (failed_) return 0;
  const std::size_t limit = Limit();
  std::size_t at = pos_;
  // The position does not move; this only looks ahead and stops at the first thing that is not a
  // complete record.
  std::size_t count = 0;
  // Open tag, length, body, close tag: at least four bytes each. A source's records
  // counted stay in memory for the reads that follow.
  while (at < limit && limit - at >= 4 && Have(pos_, at + 3) && At(at) == openTag) {
    const std::size_t length = static_cast<std::size_t>(At(at + 1)) | static_cast<std::size_t>(At(at + 2)) << 8;
    // A body of 3 bytes at `at` 0 takes offsets 3 to 5, with the closing tag at 6, so the next
    // record starts at 7. The length is compared with the room left first, which keeps the sums
    // within the limit.
    if (length > limit - at - 4 || !Have(pos_, at + 4 + length) || At(at + 3 + length) != closeTag) break;
    at += 4 + length;
    ++count;
  }
  return count;
}

// Ends the body if it is still open, then skips to one of the closing tags and returns it. With no
// closing tags the record ends right after its body and the result is 0, as it is after a failure.
std::uint8_t RecordReader::CloseRecord(std::span<const std::uint8_t> closingTags) {
  if (failed_) return 0;
  if (frames_.empty()) {
    Fail("a record closed with no record open");
    return 0;
  }
  EndBody();
  const std::uint8_t tag = closingTags.empty() ? 0 : SkipToTag(closingTags);
  if (failed_) return 0;
  frames_.pop_back();
  // The enclosing body, if one is open, sets the limits again.
  FindOpenBody();
  return tag;
}

bool RecordReader::CheckCount(std::int64_t count, std::size_t bytesEach, std::string_view what) {
  if (failed_) return false;
  if (count < 0) {
    Fail("negative count " + std::to_string(count) + " of " + std::string(what));
    return false;
  }
  // Dividing avoids an overflow in count * bytesEach: with 100 bytes left and 8 each, 12 passes
  // and 13 fails. A bytesEach of 0 checks only the sign.
  if (bytesEach > 0 && static_cast<std::uint64_t>(count) > BufferLeft() / bytesEach) {
    Fail("count " + std::to_string(count) + " of " + std::string(what) + " cannot fit in the " +
         std::to_string(BufferLeft()) + " bytes left");
    return false;
  }
  return true;
}

namespace {

// Large pages for [data, data + size) where the system grants them on request; only
// worth it for a buffer of many of them.
void AdviseLargePages(void* data, std::size_t size) {
  constexpr std::size_t kWorthIt = std::size_t{8} << 20;
  if (size < kWorthIt) return;
  const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // madvise needs a page-aligned start, so the range shrinks to the whole pages inside the buffer:
  // with 4096-byte pages, data at 5000 begins at 8192. The result is ignored because the buffer
  // works without large pages too.
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) / pageSize * pageSize;
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / pageSize * pageSize;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Whether `path` names something other than a regular file (a device or a pipe
// could hand out bytes without end, or block the open itself); `error` then says so.
// `info` takes what the system says of the path (zero when it says nothing).
bool NotARegularFile(const std::string& path, struct stat& info, std::string* error) {
  info = {};
  // A failing stat counts as no objection, so the open that follows reports the reason.
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
  if (error) *error = "not a regular file";
  return true;
}

}  // namespace

std::unique_ptr<FileByteSource> FileByteSource::Open(const std::string& path, std::string* error) {
  struct stat info {};
  if (NotARegularFile(path, info, error)) return nullptr;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Checked again on the open descriptor, because the path may name another file by now. The size
  // also comes from this call.
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = descriptor < 0 ? std::strerror(errno) : "not a regular file";
    if (descriptor >= 0) ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<FileByteSource>(new FileByteSource(descriptor, static_cast<std::size_t>(info.st_size)));
}

FileByteSource::~FileByteSource() { ::close(descriptor_); }

std::size_t FileByteSource::Read(std::uint8_t* out, std::size_t count) {
  // Never reads past the size found at opening, so bytes appended later are left out.
  count = std::min(count, size_ - read_);
  std::size_t got = 0;
  while (got < count && !failed_) {
    const ssize_t n = ::read(descriptor_, out + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failed_ = true;  // an error, or the file was shortened meanwhile
    else got += static_cast<std::size_t>(n);
  }
  read_ += got;
  return got;
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error) {
  bytes.clear();
  struct stat info {};
  if (NotARegularFile(path, info, error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // The whole file in one read straight into its room; a file that grows meanwhile
  // is still read to its end. A large board's file is tens of megabytes: its room
  // is asked for in large pages, for taking the pages one by one costs more than
  // reading them.
  if (info.st_size > 0) {
    const auto expected = static_cast<std::size_t>(info.st_size);
    bytes.reserve(expected);
    // Must come between reserve and resize: resize writes the pages, and the advice should be in
    // place before they are first touched.
    AdviseLargePages(bytes.data(), bytes.capacity());
    bytes.resize(expected);
    // Cuts the buffer to what was really read, in case the file has become shorter.
    bytes.resize(std::fread(bytes.data(), 1, expected, file));
  }
  // Whatever the file holds beyond (it grew, or its size was not known).
  std::uint8_t buffer[65536];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (n < sizeof buffer) {
      if (std::ferror(file)) {
        ok = false;
        if (error) *error = std::strerror(errno);
      }
      break;
    }
  }
  std::fclose(file);
  // A read error leaves no partial content behind.
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace platform
