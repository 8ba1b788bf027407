/*
 * Turns a program's system preferences into the bytes of a "*.SysPrf" file and back. Saving takes
 * a settings record from SysPrfFolders::Record, builds the whole file in memory and hands it to an
 * atomic write. Loading first parses the bytes into a list of sections, then walks that list,
 * giving settings to SysPrfFolders::Apply and library sections to the callbacks of
 * SysPrfLibraryList. A parse that fails therefore stops before the folders or the installed list
 * change.
 */
#include "platform/SysPrfFile.h"

#include <array>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace platform {

namespace {

void WriteSysPrfText(RecordWriter& writer, std::string_view text) {
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The name must be at most 32 bytes: the count of zeros is unsigned and would wrap round for a
// longer one. "iniData" gives the byte 7, its 7 letters and 33 - 1 - 7 = 25 zeros.
void WriteSysPrfTag(RecordWriter& writer, std::string_view name) {
  writer.U8(static_cast<std::uint8_t>(name.size()));
  WriteSysPrfText(writer, name);
  writer.Zeros(kSysPrfTagSize - 1 - name.size());
}

// The length byte must agree as well as the letters, so a tag that merely begins with `name` does
// not match. Bytes after the name play no part.
bool SysPrfTagIs(std::span<const std::uint8_t> tag, std::string_view name) {
  return tag[0] == name.size() && std::string_view(reinterpret_cast<const char*>(tag.data()) + 1, name.size()) == name;
}

// A section as read; the sections are applied only once the whole file has been read.
struct SysPrfClearLibraries {};
using SysPrfSection = std::variant<SysPrfSettings, SysPrfClearLibraries, SysPrfLibrary>;

bool ReadSysPrfSections(std::string_view bytes, const std::string& source, const SysPrfLibraryList& libraries,
                        std::vector<SysPrfSection>& sections) {
  // Checked on the raw text before a reader exists, so an empty or foreign file gets the format
  // message and not a reader's error.
  if (!bytes.starts_with(kSysPrfMagic)) {
    ShowMessage(kSysPrfFormatError);
    return false;
  }
  const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  RecordReader reader(data, std::string(kSysPrfFormatError), source);
  // The banner is stepped over unread: a file with other text there still loads as long as its
  // line feed stands at the same offset.
  reader.Skip(kSysPrfLineFeedOffset);
  const std::uint8_t lineFeed = reader.U8();
  if (reader.Failed()) {
    ShowMessage(reader.Error());
    return false;
  }
  if (lineFeed != 0x0A) return false;

  std::array<std::uint8_t, kSysPrfTagSize> tag{};
  // The end of the data is looked for before a tag is begun, so a file may end between two
  // sections, while a tag cut short counts as a failure.
  while (!reader.Failed() && reader.Peek()) {
    reader.Bytes(tag);
    if (reader.Failed()) break;
    if (SysPrfTagIs(tag, kSysPrfSettingsTag)) {
      if (!reader.OpenRecord("settings")) break;
      SysPrfSettings record;
      // The fields carry no names, so these reads must keep the order and widths of the writes in
      // SysPrfFileBytes; a field moved or added on one side alone would shift the values after it.
      record.FontColor = reader.U32();
      record.Charset = reader.U8();
      record.Pitch = reader.U8();
      record.Style = reader.U8();
      record.UseSystemFont = reader.U8();
      record.AutoSaveOn = reader.U8();
      record.AutoSaveInterval = reader.I32();
      record.VersionsKept = reader.I32();
      record.DocumentFolder = reader.ShortText();
      record.LibraryFolder = reader.ShortText();
      record.AutoSaveFolder = reader.ShortText();
      reader.CloseRecord();
      sections.emplace_back(std::move(record));
    } else if (SysPrfTagIs(tag, kSysPrfLibrariesTag)) {
      // Kept as a section of its own so that its place among the library sections survives until
      // they are applied.
      sections.emplace_back(SysPrfClearLibraries{});
    } else if (SysPrfTagIs(tag, kSysPrfLibraryTag)) {
      SysPrfLibrary entry;
      if (!libraries.Read(reader, entry)) {
        // The list's reader may refuse a record without marking a fault. The fault is set here
        // because the check after the loop looks at the reader alone and would otherwise take the
        // early exit for a complete file.
        if (!reader.Failed()) reader.Fail("an installed library record that cannot be read");
        break;
      }
      sections.emplace_back(std::move(entry));
    }
  }
  if (reader.Failed()) {
    ShowMessage(reader.Error());
    return false;
  }
  return true;
}

}  // namespace

// Faults are gathered by the writer and looked at once, at the end, so no partly built file is
// returned: the caller gets either the complete bytes or an empty string.
std::string SysPrfFileBytes(const SysPrfFolders& folders, const SysPrfLibraryList& libraries, std::string* error) {
  const SysPrfSettings settings = folders.Record();
  RecordWriter writer;
  WriteSysPrfText(writer, kSysPrfMagic);
  WriteSysPrfText(writer, kSysPrfBanner);
  // The magic takes 6 bytes and the banner 46, so this zero is byte 52 and the line feed byte 53,
  // where the reader expects it. A banner of another length would make saved files unreadable
  // here.
  writer.U8(0);
  writer.U8(0x0A);
  WriteSysPrfTag(writer, kSysPrfSettingsTag);
  writer.BeginRecord();
  writer.U32(settings.FontColor);
  writer.U8(settings.Charset);
  writer.U8(settings.Pitch);
  writer.U8(settings.Style);
  writer.U8(settings.UseSystemFont);
  writer.U8(settings.AutoSaveOn);
  writer.I32(settings.AutoSaveInterval);
  writer.I32(settings.VersionsKept);
  writer.ShortText(settings.DocumentFolder);
  writer.ShortText(settings.LibraryFolder);
  writer.ShortText(settings.AutoSaveFolder);
  writer.EndBody();
  WriteSysPrfTag(writer, kSysPrfLibrariesTag);
  // Library numbers start at 1. Count was fixed when the SysPrfLibraryList was made, so a list
  // that has shrunk since then fails the save instead of writing fewer libraries.
  for (std::int32_t number = 1; number <= libraries.Count; ++number) {
    WriteSysPrfTag(writer, kSysPrfLibraryTag);
    if (!libraries.Write(writer, number)) writer.Fail("no installed library numbered " + std::to_string(number));
  }
  // An unclosed record is an error of its own, since the writer itself may report no failure for
  // it.
  if (writer.Failed() || writer.OpenRecords() != 0) {
    if (error != nullptr) *error = writer.Failed() ? writer.ErrorDetail() : "a library record was left open";
    return {};
  }
  const auto& data = writer.Data();
  return std::string(data.begin(), data.end());
}

bool SaveSysPrfFile(const std::string& path, const SysPrfFolders& folders, const SysPrfLibraryList& libraries) {
  std::string why;
  const std::string bytes = SysPrfFileBytes(folders, libraries, &why);
  // Empty bytes can only mean failure, as a built file holds at least the magic. Either step
  // leaves its reason in `why`.
  if (bytes.empty() ||
      !SaveFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &why)) {
    ShowMessage("The file " + path + " cannot be written: " + why);
    return false;
  }
  return true;
}

bool LoadSysPrfBytes(std::string_view bytes, const std::string& source, SysPrfFolders& folders,
                     const SysPrfLibraryList& libraries) {
  std::vector<SysPrfSection> sections;
  if (!ReadSysPrfSections(bytes, source, libraries, sections)) return false;
  // File order matters: a clear drops the libraries added before it, and without one the file's
  // libraries join those already listed. Of two settings records the later wins, except where its
  // folder texts are empty.
  for (const SysPrfSection& section : sections) {
    if (const auto* record = std::get_if<SysPrfSettings>(&section))
      folders.Apply(*record);
    else if (std::holds_alternative<SysPrfClearLibraries>(section))
      libraries.Clear();
    else
      libraries.Add(std::get<SysPrfLibrary>(section));
  }
  return true;
}

bool LoadSysPrfFile(const std::string& path, SysPrfFolders& folders, const SysPrfLibraryList& libraries) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(path, bytes, &error)) {
    ShowMessage("The file " + path + " cannot be read: " + error);
    return false;
  }
  return LoadSysPrfBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path, folders,
                         libraries);
}

// The names are simply appended, so `programFolder` must end with its separator: "/app/" gives
// "/app/Files/", but "/app" would give "/appFiles/".
void SysPrfFolders::SetDefaults(const std::string& programFolder) {
  TemplatesFolder = programFolder + "Templates/";
  SystemFolder = programFolder + "System/";
  ImagesFolder = programFolder + "Images/";
  ProgramFolder = programFolder;
  DocumentFolder = programFolder + "Files/";
  LibraryFolder = programFolder + "Library/";
  AutoSaveFolder = programFolder + "Recovery/";
  AutoSaveOn = 1;
  AutoSaveInterval = 30;
  VersionsKept = 5;
}

void SysPrfFolders::Assign(const SysPrfFolders& source) {
  if (&source == this) return;
  // Pointers to members let one rule serve the seven folders; a new folder field must be added to
  // this list to be copied.
  for (auto field : {&SysPrfFolders::TemplatesFolder, &SysPrfFolders::SystemFolder, &SysPrfFolders::ImagesFolder,
                     &SysPrfFolders::ProgramFolder, &SysPrfFolders::DocumentFolder, &SysPrfFolders::LibraryFolder,
                     &SysPrfFolders::AutoSaveFolder})
    if (!(source.*field).empty()) this->*field = source.*field;
  UseSystemFont = source.UseSystemFont;
  AutoSaveOn = source.AutoSaveOn;
  AutoSaveInterval = source.AutoSaveInterval;
  VersionsKept = source.VersionsKept;
  SetSystemFont(source.SystemFont);
}

// The templates, system, images and program folders have no place in the record, so saving leaves
// them out and loading a file keeps the current ones.
SysPrfSettings SysPrfFolders::Record() const {
  SysPrfSettings record;
  record.FontColor = SystemFont.Color;
  record.Charset = SystemFont.Charset;
  record.Pitch = static_cast<std::uint8_t>(SystemFont.Pitch);
  record.Style = SystemFont.Style;
  record.UseSystemFont = UseSystemFont;
  record.AutoSaveOn = AutoSaveOn;
  record.AutoSaveInterval = AutoSaveInterval;
  record.VersionsKept = VersionsKept;
  record.DocumentFolder = DocumentFolder;
  record.LibraryFolder = LibraryFolder;
  record.AutoSaveFolder = AutoSaveFolder;
  return record;
}

void SysPrfFolders::Apply(const SysPrfSettings& record) {
  SystemFont.Color = record.FontColor;
  SystemFont.Charset = record.Charset;
  SystemFont.Pitch = static_cast<FontPitch>(record.Pitch);
  SystemFont.Style = record.Style;
  UseSystemFont = record.UseSystemFont;
  AutoSaveOn = record.AutoSaveOn;
  AutoSaveInterval = record.AutoSaveInterval;
  VersionsKept = record.VersionsKept;
  // Each pair ties a folder to its text in the record, so an unset text cannot wipe out a folder
  // in use.
  for (auto [field, text] : {std::pair{&DocumentFolder, &record.DocumentFolder},
                             std::pair{&LibraryFolder, &record.LibraryFolder},
                             std::pair{&AutoSaveFolder, &record.AutoSaveFolder}})
    if (!text->empty()) *field = *text;
}

// A folder that differs in ASCII letter case alone keeps its present spelling: "/Lib/" stays when
// "/lib/" is given.
void SysPrfFolders::StoreFolder(std::string& field, std::string_view folder) {
  if (!SameText(field, folder)) field = folder;
}

void SysPrfFolders::SetSystemFont(const CanvasFont& font) {
  SystemFont.Color = font.Color;
  SystemFont.Charset = font.Charset;
  SystemFont.Pitch = font.Pitch;
  SystemFont.Style = font.Style;
}

}  // namespace platform
