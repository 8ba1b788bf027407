/*
 * Turns a project and its rule levels into the bytes of a project file and back. Writing builds
 * all bytes in memory, then saves them in one step. Reading goes from the file to its bytes, then
 * to a separate TProjectFileContent, and project and rules change only once the parse is accepted.
 * The helpers at the top hold the record framing for both directions, so a change to one side
 * needs its counterpart.
 */
#include "schematic/editor/shell/ProjectFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "schematic/editor/shell/BaseSchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/RuleSystem.h"

namespace schematic {

namespace {

using TTagField = std::array<std::uint8_t, kProjectTagField>;

// The two reserved values that open the "Project" body.
constexpr std::size_t kFirstLevel = 8;

void WriteTag(platform::RecordWriter& writer, std::string_view tag) {
  writer.ShortText(tag, platform::TextCoding::Raw);
  // The length byte, the characters and these zeros fill the field: "Project" takes 1 + 7 + 25 =
  // 33. A tag may have at most 32 characters, or the unsigned subtraction wraps.
  writer.Zeros(kProjectTagField - 1 - tag.size());
}

// The body's length field, then the body less its last byte.
void WriteBody(platform::RecordWriter& writer, const std::vector<std::uint8_t>& body) {
  // The length counts the byte that is left out: a 124-byte body writes 124 and then 123 bytes.
  // The body must not be empty and its size must fit 16 bits.
  writer.U16(static_cast<std::uint16_t>(body.size()));
  writer.Bytes(std::span(body).first(body.size() - 1));
}

// Compared over the known tag's length byte and characters, as the file's readers do.
bool IsTag(const TTagField& field, std::string_view tag) {
  // Comparing the length byte first keeps "ToldanCon" (9) from matching "ToldanConEnd" (12), which
  // starts with the same characters.
  return field[0] == tag.size() && std::memcmp(field.data() + 1, tag.data(), tag.size()) == 0;
}

// Reads a record's length L and its L - 1 stored bytes into the zero-filled buffer;
// the number stored, or nothing after a fault. A length of 0, above the buffer or past
// the end of the file fails the reader.
std::size_t ReadRecordBody(platform::RecordReader& reader, std::string_view kind, std::vector<std::uint8_t>& buffer) {
  const std::uint16_t length = reader.U16();
  if (reader.Failed()) return 0;
  // 0 must be refused before the subtraction below, which would wrap to a huge count.
  if (length == 0 || length > buffer.size()) {
    reader.Fail(std::string(kind) + " record: body length " + std::to_string(length) + " outside 1.." +
                std::to_string(buffer.size()));
    return 0;
  }
  const std::size_t stored = length - 1u;
  if (stored > reader.BytesLeft()) {
    reader.Fail(std::string(kind) + " record: body of " + std::to_string(stored) + " bytes past the end of the file");
    return 0;
  }
  // The buffer is reused from record to record; clearing it removes the previous body and makes
  // each byte that is not stored read as 0.
  std::fill(buffer.begin(), buffer.end(), 0);
  reader.Bytes(std::span(buffer).first(stored));
  return reader.Failed() ? 0 : stored;
}

std::int32_t ReadInt32(const std::vector<std::uint8_t>& body, std::size_t offset) {
  std::uint32_t value = 0;
  // Runs from the highest byte down: 10 02 00 00 in hex builds 0, 0, 2, then 0x210, which is 528.
  // The buffer must reach at least offset + 4.
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | body[offset + i];
  return static_cast<std::int32_t>(value);
}

void ShowWrongType() {
  platform::ShowMessageBox(kWrongProjectFile, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
}

}  // namespace

// Defined here, where TToldanCon is a complete type; the header only declares it, and destroying
// the entries' unique_ptrs needs the full type.
TProjectFileContent::TProjectFileContent() = default;
TProjectFileContent::~TProjectFileContent() = default;

std::vector<std::uint8_t> BuildProjectFile(const TRuleSystem& rules, const TBaseSchProject& project) {
  platform::RecordWriter writer;
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kProjectFileMagic.data()), kProjectFileMagic.size()));
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kProjectFileBanner.data()), kProjectFileBanner.size()));
  // Magic and banner take 4 + 46 = 50 bytes, so this zero lands at offset 50, the line feed at 51
  // and the first record at 52.
  writer.U8(0);
  writer.U8(0x0A);

  platform::RecordWriter body;
  body.I32(0);
  body.I32(0);
  // The order of the levels is their only identity in the file, so reordering them would assign
  // stored values to other rules.
  for (const std::int32_t level : rules.GetProjectFileLevels()) body.I32(level);
  WriteTag(writer, kProjectTag);
  WriteBody(writer, body.Data());

  for (std::int32_t i = 0; i < project.GetEntryCount(); ++i) {
    const TToldanCon* entry = project.GetEntry(i);
    // Such an entry leaves no trace in the file and is gone when the project is read again.
    if (entry->GetFolder().empty()) continue;
    platform::RecordWriter entryBody;
    entry->WriteBody(entryBody);
    entryBody.U8(0);  // the body's last byte, never stored
    WriteTag(writer, kEntryTag);
    WriteBody(writer, entryBody.Data());
    WriteTag(writer, kEntryEndTag);
  }
  return writer.Data();
}

TProjectFileRead ParseProjectFile(std::span<const std::uint8_t> bytes, TProjectFileContent& content,
                                  std::string* detail) {
  if (bytes.size() < kProjectFileMagic.size() ||
      std::memcmp(bytes.data(), kProjectFileMagic.data(), kProjectFileMagic.size()) != 0)
    return TProjectFileRead::WrongType;
  // Only the line feed is checked; the banner's characters are not compared. A file with the magic
  // but fewer than 52 bytes also ends here.
  if (bytes.size() < kProjectRecordsStart || bytes[kProjectRecordsStart - 1] != 0x0A) return TProjectFileRead::NoBanner;

  platform::RecordReader reader(bytes, std::string(kWrongProjectFile), "project file");
  reader.Seek(kProjectRecordsStart);
  std::vector<std::uint8_t> body(platform::kMaxRecordBody);
  while (!reader.Failed() && reader.BytesLeft() > 0) {
    // A tag cut off by the end of the file reads as far as it goes, the rest zero.
    TTagField tag{};
    reader.Bytes(std::span(tag).first(std::min(tag.size(), reader.BytesLeft())));
    // A tag that matches neither kind, "ToldanConEnd" included, costs just its 33 bytes, and
    // reading goes on with the next field.
    if (IsTag(tag, kProjectTag)) {
      const std::size_t stored = ReadRecordBody(reader, kProjectTag, body);
      if (reader.Failed()) break;
      // A list of the right size keeps its values as defaults; any other size starts again from
      // zeros.
      if (content.Levels.size() != TRuleSystem::kProjectFileLevels)
        content.Levels.assign(TRuleSystem::kProjectFileLevels, 0);
      for (std::size_t i = 0; i < content.Levels.size(); ++i) {
        const std::size_t offset = kFirstLevel + 4 * i;
        // With 123 bytes stored the last level, at offset 120, is still read, its top byte as 0.
        // With 10 stored, the level at 8 is set and the one at 12 keeps its value.
        if (offset < stored) content.Levels[i] = ReadInt32(body, offset);
      }
    } else if (IsTag(tag, kEntryTag)) {
      ReadRecordBody(reader, kEntryTag, body);
      if (reader.Failed()) break;
      auto entry = std::make_unique<TToldanCon>();
      // The entry gets the whole zero-padded buffer and not the stored length, so fields past a
      // short body read as 0.
      entry->ReadBody(body);
      content.Entries.push_back(std::move(entry));
    }
  }
  // Records read before the fault are still in `content`, so a caller must drop it on Damaged.
  if (reader.Failed()) {
    if (detail != nullptr) *detail = reader.ErrorDetail();
    return TProjectFileRead::Damaged;
  }
  return TProjectFileRead::Records;
}

bool WriteProjectFile(TBaseSchProject& project, const TRuleSystem& rules, const std::string& folder,
                      const std::string& name, std::string* error) {
  const std::vector<std::uint8_t> bytes = BuildProjectFile(rules, project);
  if (!platform::SaveFileAtomic(folder + name, bytes, error)) return false;
  project.SetModified(0);
  return true;
}

bool ReadProjectFile(TBaseSchProject& project, TRuleSystem& rules, const std::string& folder,
                     const std::string& name, std::string* error) {
  std::vector<std::uint8_t> bytes;
  // An unreadable file fails with the reason in `error` alone; the box belongs to
  // ReadProjectBytes.
  if (!platform::ReadFileBytes(folder + name, bytes, error)) return false;
  return ReadProjectBytes(project, rules, bytes, folder, name, error);
}

bool ReadProjectBytes(TBaseSchProject& project, TRuleSystem& rules, std::span<const std::uint8_t> bytes,
                      const std::string& folder, const std::string& name, std::string* error) {
  TProjectFileContent content;
  // Seeded with the current levels, so a file that stores none, or only some, leaves the others as
  // they are.
  content.Levels = rules.GetProjectFileLevels();
  std::string detail;
  const TProjectFileRead read = ParseProjectFile(bytes, content, &detail);
  // NoBanner passes on purpose: the project then gets its name and folder, the seeded levels go
  // back unchanged, and there are no entries to add.
  if (read == TProjectFileRead::WrongType || read == TProjectFileRead::Damaged) {
    if (error != nullptr) *error = read == TProjectFileRead::Damaged ? detail : std::string(kWrongProjectFile);
    ShowWrongType();
    return false;
  }
  project.SetName(name);
  project.SetFolder(folder);
  rules.SetProjectFileLevels(content.Levels);
  // Entries are added to what the project already holds, hence the need for a fresh one; ownership
  // moves to the project.
  for (auto& entry : content.Entries) project.AddEntry(std::move(entry));
  return true;
}

}  // namespace schematic
