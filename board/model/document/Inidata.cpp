#include "board/model/document/Inidata.h"

#include <span>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/components/EFotrelStack.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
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

void TInidata::SetDefaults() { Folders.SetDefaults(BaseFolder); }

void TInidata::Assign(const TInidata& source) {
  if (&source == this) return;
  Folders.Assign(source.Folders);
  LibraryStack->AssignFrom(*source.LibraryStack);
}

std::string TInidata::FileBytes(std::string* error) const {
  // Every number from 1 to the count names an entry: the list's numbers have no gaps.
  return platform::SysPrfFileBytes(
      Folders.Record(), LibraryStack->GetLibCount(),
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
  platform::ApplySysPrfSections(
      sections, Folders, [this] { LibraryStack->Clear(); },
      [this](const platform::SysPrfLibrary& library) {
      TEFotrel entry;
      entry.SetFileName(library.FileName);
      entry.SetFolder(library.Folder);
      entry.SetExtension(library.Extension);
      // The list numbers it next; the stored number is not used.
      LibraryStack->Add(entry);
      });
}

void TInidata::SetDocumentFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.DocumentFolder, folder);
}
void TInidata::SetLibraryFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.LibraryFolder, folder);
}
void TInidata::SetAutoSaveFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.AutoSaveFolder, folder);
}
void TInidata::SetUseSystemFont(std::uint8_t value) { StoreChanged(Folders.UseSystemFont, value); }
void TInidata::SetAutoSaveOn(std::uint8_t value) { StoreChanged(Folders.AutoSaveOn, value); }
void TInidata::SetAutoSaveInterval(std::int32_t value) { StoreChanged(Folders.AutoSaveInterval, value); }
void TInidata::SetVersionsKept(std::int32_t value) { StoreChanged(Folders.VersionsKept, value); }
void TInidata::SetSystemFont(const platform::CanvasFont& font) { Folders.SetSystemFont(font); }

}  // namespace board
