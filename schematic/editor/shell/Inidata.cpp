#include "schematic/editor/shell/Inidata.h"


#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "schematic/editor/shell/EFotrelStack.h"

namespace schematic {

namespace {
namespace preferences {

std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool ReadLibraryRecord(platform::RecordReader& reader, platform::SysPrfLibrary& library) {
  TEFotrel entry;
  if (!entry.ReadBody(reader)) return false;
  library = {entry.GetFileName(), entry.GetFolder(), entry.GetExtension()};
  return true;
}

}  // namespace preferences
}  // namespace

TInidata::TInidata(std::uint8_t mode, std::string programFolder)
    : BaseFolder(preferences::WithSeparator(std::move(programFolder))),
      LibraryStack(std::make_unique<TEFotrelStack>(mode, BaseFolder)) {
  SetDefaults();
}

// The font goes first, then the list, which writes itself back by its mode.
TInidata::~TInidata() = default;

void TInidata::SetDefaults() { Folders.SetDefaults(BaseFolder); }

void TInidata::Assign(const TInidata* source) {
  if (source == nullptr || source == this) return;
  Folders.Assign(source->Folders);
  SetDocumentFolder(source->GetDocumentFolder());
  SetLibraryFolder(source->GetLibraryFolder());
  SetRecoveryFolder(source->GetRecoveryFolder());
  LibraryStack->Assign(*source->LibraryStack);
}

std::string TInidata::FileBytes(std::string* error) const {
  return platform::SysPrfFileBytes(
      Folders.Record(), LibraryStack->GetCount(),
      [this](platform::RecordWriter& writer, std::int32_t number) {
        if (const TEFotrel* entry = LibraryStack->FindByNumber(number))
          entry->WriteBody(writer);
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
  if (!platform::LoadSysPrfSections(path, preferences::ReadLibraryRecord, sections)) return false;
  Apply(sections);
  return true;
}

bool TInidata::LoadFromBytes(std::string_view bytes, const std::string& source) {
  std::vector<platform::SysPrfSection> sections;
  if (!platform::ReadSysPrfSections(bytes, source, preferences::ReadLibraryRecord, sections)) return false;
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
      LibraryStack->AddCopy(entry);
      });
}

void TInidata::SetDocumentFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.DocumentFolder, folder);
}
void TInidata::SetLibraryFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.LibraryFolder, folder);
}
void TInidata::SetRecoveryFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.AutoSaveFolder, folder);
}

}  // namespace schematic
