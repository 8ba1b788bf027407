#include "board/model/document/Inidata.h"

#include <span>
#include <variant>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/components/EFotrelStack.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void WriteText(platform::RecordWriter& writer, std::string_view text) {
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A section tag: a length byte, the name, zeros to 33 bytes.
void WriteTag(platform::RecordWriter& writer, std::string_view name) {
  writer.U8(static_cast<std::uint8_t>(name.size()));
  WriteText(writer, name);
  writer.Zeros(kSysPrfTagSize - 1 - name.size());
}

bool TagIs(std::span<const std::uint8_t> tag, std::string_view name) {
  return tag[0] == name.size() &&
         std::string_view(reinterpret_cast<const char*>(tag.data()) + 1, name.size()) == name;
}

void AssignFolder(std::string& field, const std::string& source) {
  if (!source.empty()) field = source;
}

void StoreFolder(std::string& field, std::string_view folder) {
  if (!platform::SameText(field, folder)) field = folder;
}

// One section of a file as read, applied only once the whole file has been read.
struct TSettingsRecord {
  platform::TColor FontColor = 0;
  std::uint8_t Charset = 0;
  std::uint8_t Pitch = 0;
  std::uint8_t Style = 0;
  std::uint8_t UseSystemFont = 0;
  std::uint8_t AutoSaveOn = 0;
  std::int32_t AutoSaveInterval = 0;
  std::int32_t VersionsKept = 0;
  std::string DocumentFolder;
  std::string LibraryFolder;
  std::string AutoSaveFolder;
};
struct TClearLibraries {};
struct TAddLibrary {
  std::string FileName;
  std::string Folder;
  std::string Extension;
};
using TSection = std::variant<TSettingsRecord, TClearLibraries, TAddLibrary>;

}  // namespace

TInidata::TInidata(std::uint8_t mode, std::string programFolder)
    : BaseFolder(WithSeparator(std::move(programFolder))),
      LibraryStack(std::make_unique<TEFotrelStack>(mode, BaseFolder)) {
  SetDefaults();
}

TInidata::~TInidata() = default;

void TInidata::SetDefaults() {
  TemplatesFolder = BaseFolder + "Templates/";
  SystemFolder = BaseFolder + "System/";
  ImagesFolder = BaseFolder + "Images/";
  ProgramFolder = BaseFolder;
  DocumentFolder = BaseFolder + "Files/";
  LibraryFolder = BaseFolder + "Library/";
  AutoSaveFolder = BaseFolder + "Recovery/";
  AutoSaveOn = 1;
  AutoSaveInterval = 30;
  VersionsKept = 5;
}

void TInidata::Assign(const TInidata& source) {
  if (&source == this) return;
  AssignFolder(TemplatesFolder, source.TemplatesFolder);
  AssignFolder(SystemFolder, source.SystemFolder);
  AssignFolder(ImagesFolder, source.ImagesFolder);
  AssignFolder(ProgramFolder, source.ProgramFolder);
  AssignFolder(DocumentFolder, source.DocumentFolder);
  AssignFolder(LibraryFolder, source.LibraryFolder);
  AssignFolder(AutoSaveFolder, source.AutoSaveFolder);
  UseSystemFont = source.UseSystemFont;
  AutoSaveOn = source.AutoSaveOn;
  AutoSaveInterval = source.AutoSaveInterval;
  VersionsKept = source.VersionsKept;
  SetSystemFont(source.SystemFont);
  LibraryStack->AssignFrom(*source.LibraryStack);
}

std::string TInidata::FileBytes(std::string* error) const {
  platform::RecordWriter writer;
  WriteText(writer, kSysPrfMagic);
  WriteText(writer, kSysPrfBanner);
  writer.U8(0);
  writer.U8(0x0A);
  WriteTag(writer, kSysPrfSettingsTag);
  writer.BeginRecord();
  writer.U32(SystemFont.Color);
  writer.U8(SystemFont.Charset);
  writer.U8(static_cast<std::uint8_t>(SystemFont.Pitch));
  writer.U8(SystemFont.Style);
  writer.U8(UseSystemFont);
  writer.U8(AutoSaveOn);
  writer.I32(AutoSaveInterval);
  writer.I32(VersionsKept);
  writer.ShortText(DocumentFolder);
  writer.ShortText(LibraryFolder);
  writer.ShortText(AutoSaveFolder);
  writer.EndBody();
  WriteTag(writer, kSysPrfLibrariesTag);
  for (std::int32_t number = 1; number <= LibraryStack->GetLibCount(); ++number) {
    const TEFotrel* entry = LibraryStack->FindLibByNumber(number);
    if (entry == nullptr) continue;
    WriteTag(writer, kSysPrfLibraryTag);
    entry->WriteRecord(writer);
  }
  if (writer.Failed()) {
    if (error != nullptr) *error = writer.ErrorDetail();
    return {};
  }
  const auto& data = writer.Data();
  return std::string(data.begin(), data.end());
}

bool TInidata::SaveToFile(const std::string& path) const {
  std::string error;
  const std::string bytes = FileBytes(&error);
  if (bytes.empty()) {
    // A folder or library text longer than its length byte can hold is not cut:
    // the file would name another folder.
    platform::ShowMessage("The file " + path + " cannot be written: " + error);
    return false;
  }
  if (!platform::SaveFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                &error)) {
    platform::ShowMessage("The file " + path + " cannot be written: " + error);
    return false;
  }
  return true;
}

bool TInidata::LoadFromFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileBytes(path, bytes, &error)) {
    platform::ShowMessage("The file " + path + " cannot be read: " + error);
    return false;
  }
  return LoadFromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

bool TInidata::LoadFromBytes(std::string_view bytes, const std::string& source) {
  if (!bytes.starts_with(kSysPrfMagic)) {
    platform::ShowMessage(kSysPrfFormatError);
    return false;
  }
  const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  platform::RecordReader reader(data, std::string(kSysPrfFormatError), source);
  reader.Skip(kSysPrfLineFeedOffset);
  const std::uint8_t lineFeed = reader.U8();
  if (reader.Failed()) {
    platform::ShowMessage(reader.Error());
    return false;
  }
  if (lineFeed != 0x0A) return false;

  std::vector<TSection> sections;
  std::array<std::uint8_t, kSysPrfTagSize> tag{};
  while (!reader.Failed() && reader.Peek()) {
    reader.Bytes(tag);
    if (reader.Failed()) break;
    if (TagIs(tag, kSysPrfSettingsTag)) {
      if (!reader.OpenRecord("settings")) break;
      TSettingsRecord record;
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
    } else if (TagIs(tag, kSysPrfLibrariesTag)) {
      sections.emplace_back(TClearLibraries{});
    } else if (TagIs(tag, kSysPrfLibraryTag)) {
      TEFotrel entry;
      if (!entry.ReadRecord(reader)) break;
      sections.emplace_back(TAddLibrary{entry.GetFileName(), entry.GetFolder(), entry.GetExtension()});
    }
  }
  if (reader.Failed()) {
    platform::ShowMessage(reader.Error());
    return false;
  }

  for (const TSection& section : sections) {
    if (const auto* record = std::get_if<TSettingsRecord>(&section)) {
      SystemFont.Color = record->FontColor;
      SystemFont.Charset = record->Charset;
      SystemFont.Pitch = static_cast<platform::FontPitch>(record->Pitch);
      SystemFont.Style = record->Style;
      UseSystemFont = record->UseSystemFont;
      AutoSaveOn = record->AutoSaveOn;
      AutoSaveInterval = record->AutoSaveInterval;
      VersionsKept = record->VersionsKept;
      AssignFolder(DocumentFolder, record->DocumentFolder);
      AssignFolder(LibraryFolder, record->LibraryFolder);
      AssignFolder(AutoSaveFolder, record->AutoSaveFolder);
    } else if (std::holds_alternative<TClearLibraries>(section)) {
      LibraryStack->Clear();
    } else {
      const auto& add = std::get<TAddLibrary>(section);
      TEFotrel entry;
      entry.SetFileName(add.FileName);
      entry.SetFolder(add.Folder);
      entry.SetExtension(add.Extension);
      // The list numbers it next; the stored number is not used.
      LibraryStack->Add(entry);
    }
  }
  return true;
}

void TInidata::SetDocumentFolder(std::string_view folder) { StoreFolder(DocumentFolder, folder); }
void TInidata::SetLibraryFolder(std::string_view folder) { StoreFolder(LibraryFolder, folder); }
void TInidata::SetAutoSaveFolder(std::string_view folder) { StoreFolder(AutoSaveFolder, folder); }
void TInidata::SetUseSystemFont(std::uint8_t value) { StoreChanged(UseSystemFont, value); }
void TInidata::SetAutoSaveOn(std::uint8_t value) { StoreChanged(AutoSaveOn, value); }
void TInidata::SetAutoSaveInterval(std::int32_t value) { StoreChanged(AutoSaveInterval, value); }
void TInidata::SetVersionsKept(std::int32_t value) { StoreChanged(VersionsKept, value); }

void TInidata::SetSystemFont(const platform::CanvasFont& font) {
  SystemFont.Color = font.Color;
  SystemFont.Charset = font.Charset;
  SystemFont.Pitch = font.Pitch;
  SystemFont.Style = font.Style;
}

}  // namespace board
