#pragma once
// What every harness checks, whatever it reads: the result agrees with the
// reader's failure flag, a refused input changes nothing, and what the writer
// writes reads back to the same bytes. A broken contract aborts, so libFuzzer
// keeps the input as a crash; the message says which contract broke.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "contract broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool condition, std::string_view what) {
  if (!condition) Broken(what);
}

// The first fault of the reader is what makes a load fail, and nothing else.
inline void CheckAgrees(bool ok, const platform::RecordReader& reader, std::string_view what) {
  if (ok == reader.Failed()) Broken(std::string(what) + ": result disagrees with the reader's failure flag");
  if (reader.Failed() && reader.Error().empty()) Broken(std::string(what) + ": a failure without its message");
}

// The bytes that `write(writer)` appends to an empty writer; the writer must not fail.
template <class Write>
Bytes Written(Write&& write) {
  platform::RecordWriter writer;
  write(writer);
  Check(!writer.Failed(), "the writer failed on what a reader accepted: " + writer.ErrorDetail());
  Check(writer.OpenRecords() == 0, "the writer left a record open");
  return writer.Data();
}

// Takes a fuzz input apart from the front; past the end it hands out zeros.
class Input {
 public:
  explicit Input(std::span<const std::uint8_t> data) : rest_(data) {}
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t value = rest_.front();
    rest_ = rest_.subspan(1);
    return value;
  }
  std::span<const std::uint8_t> Take(std::size_t count) {
    count = count < rest_.size() ? count : rest_.size();
    const auto taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }
  std::span<const std::uint8_t> Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::span<const std::uint8_t> rest_;
};

inline constexpr const char* kBoardFormatError = "The File Format Is Error ";

// A new object as its constructor leaves it.
inline constexpr auto kAsNew = [](auto&) {};

// What the writer wrote reads back into a new object, to its last byte, and that
// object writes the same bytes. `written` starts with `tagBytes` bytes that a caller
// reads before `read`. `prepare` sets what a new object holds before a read where
// the record keeps a field it leaves out.
template <class Object, class Read, class Write, class Prepare = decltype(kAsNew)>
void CheckReadsBack(const Bytes& written, Read&& read, Write&& write, std::size_t tagBytes, std::string_view what,
                    const Prepare& prepare = kAsNew) {
  Object again;
  prepare(again);
  platform::RecordReader back(written, kBoardFormatError);
  back.Skip(tagBytes);
  Check(read(again, back), std::string(what) + ": its writer's bytes were refused: " + back.ErrorDetail());
  Check(back.AtEnd(), std::string(what) + ": its writer's bytes were not all read back");
  Check(write(again) == written, std::string(what) + ": written bytes read back to other bytes");
}

// The contract of a record reader that either loads or leaves its object as it was.
// `read(object, reader)` reads one record from just after its opening tag;
// `state(object)` gives the bytes of everything a read may change; `write(object)`
// gives the bytes that `read` takes back, as CheckReadsBack (empty when the record
// has no writer), into a new object that `prepare` sets.
template <class Object, class Read, class State, class Write, class Prepare = decltype(kAsNew)>
void CheckRecordReader(std::span<const std::uint8_t> data, Object& object, Read&& read, State&& state, Write&& write,
                       std::size_t tagBytes, std::string_view what, const Prepare& prepare = kAsNew) {
  const Bytes before = state(object);
  platform::RecordReader reader(data, kBoardFormatError);
  const bool ok = read(object, reader);
  CheckAgrees(ok, reader, what);
  if (!ok) {
    Check(state(object) == before, std::string(what) + ": a refused record changed the object");
    return;
  }
  const Bytes written = write(object);
  if (!written.empty()) CheckReadsBack<Object>(written, read, write, tagBytes, what, prepare);
}

// The contract of a reader that fills a new object, which is discarded when the
// reader refuses: the result agrees with the reader, and what it took, written,
// reads back through `readBack` (its plain form) to the same bytes.
template <class Object, class Read, class ReadBack, class Write>
void CheckNewObjectReader(std::span<const std::uint8_t> data, Read&& read, ReadBack&& readBack, Write&& write,
                          std::size_t tagBytes, std::string_view what) {
  Object object;
  platform::RecordReader reader(data, kBoardFormatError);
  const bool ok = read(object, reader);
  CheckAgrees(ok, reader, what);
  if (ok) CheckReadsBack<Object>(write(object), readBack, write, tagBytes, what);
}

}  // namespace fuzz
