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

void AssignFolder(std::string& field, const std::string& source) {
  if (!source.empty()) field = source;
}

void StoreFolder(std::string& field, std::string_view folder) {
  if (!platform::SameText(field, folder)) field = folder;
}

bool ReadLibraryRecord(platform::RecordReader& reader, platform::SysPrfLibrary& library) {
  TEFotrel entry;
  if (!entry.ReadRecord(reader)) return false;
  library = {entry.GetFileName(), entry.GetFolder(), entry.GetExtension()};
  return true;
}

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
  platform::SysPrfSettings settings;
  settings.FontColor = SystemFont.Color;
  settings.Charset = SystemFont.Charset;
  settings.Pitch = static_cast<std::uint8_t>(SystemFont.Pitch);
  settings.Style = SystemFont.Style;
  settings.UseSystemFont = UseSystemFont;
  settings.AutoSaveOn = AutoSaveOn;
  settings.AutoSaveInterval = AutoSaveInterval;
  settings.VersionsKept = VersionsKept;
  settings.DocumentFolder = DocumentFolder;
  settings.LibraryFolder = LibraryFolder;
  settings.AutoSaveFolder = AutoSaveFolder;
  // Every number from 1 to the count names an entry: the list's numbers have no gaps.
  return platform::SysPrfFileBytes(
      settings, LibraryStack->GetLibCount(),
      [this](platform::RecordWriter& writer, std::int32_t number) {
        if (const TEFotrel* entry = LibraryStack->FindLibByNumber(number))
          entry->WriteRecord(writer);
        else
          writer.Fail("no installed library numbered " + std::to_string(number));
      },
      error);
}

bool TInidata::SaveToFile(const std::string& path) const {
  std::string error;
  const std::string bytes = FileBytes(&error);
  return platform::SaveSysPrfBytes(path, bytes, error);
}

bool TInidata::LoadFromFile(const std::string& path) {
  std::vector<platform::SysPrfSection> sections;
  if (!platform::LoadSysPrfSections(path, ReadLibraryRecord, sections)) return false;
  Apply(sections);
  return true;
}

bool TInidata::LoadFromBytes(std::string_view bytes, const std::string& source) {
  std::vector<platform::SysPrfSection> sections;
  if (!platform::ReadSysPrfSections(bytes, source, ReadLibraryRecord, sections)) return false;
  Apply(sections);
  return true;
}

void TInidata::Apply(const std::vector<platform::SysPrfSection>& sections) {
  for (const platform::SysPrfSection& section : sections) {
    if (const auto* record = std::get_if<platform::SysPrfSettings>(&section)) {
      platform::ApplySysPrfFont(*record, SystemFont);
      UseSystemFont = record->UseSystemFont;
      AutoSaveOn = record->AutoSaveOn;
      AutoSaveInterval = record->AutoSaveInterval;
      VersionsKept = record->VersionsKept;
      AssignFolder(DocumentFolder, record->DocumentFolder);
      AssignFolder(LibraryFolder, record->LibraryFolder);
      AssignFolder(AutoSaveFolder, record->AutoSaveFolder);
    } else if (std::holds_alternative<platform::SysPrfClearLibraries>(section)) {
      LibraryStack->Clear();
    } else {
      const auto& add = std::get<platform::SysPrfLibrary>(section);
      TEFotrel entry;
      entry.SetFileName(add.FileName);
      entry.SetFolder(add.Folder);
      entry.SetExtension(add.Extension);
      // The list numbers it next; the stored number is not used.
      LibraryStack->Add(entry);
    }
  }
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
