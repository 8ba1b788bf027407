/*
 * Keeps the system preferences in memory and moves them to and from a file. Folders holds the
 * paths, switches and font, LibraryStack the installed libraries, and each save or load hands both
 * to the platform functions and passes their result back. BaseFolder is set once at construction
 * and feeds SetDefaults, so the defaults stay the same after a load or an Assign.
 */
#include "board/model/document/Inidata.h"

#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/components/EFotrelStack.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// Makes the folder end in '/': "/opt/app" becomes "/opt/app/", which itself stays as it is. The
// second empty test keeps back() off an empty string when ProgramFolder() gives nothing; the
// result is then "/".
std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// BaseFolder must stay declared before LibraryStack: members are initialised in declaration order,
// and the stack is built from BaseFolder.
TInidata::TInidata(std::uint8_t mode, std::string programFolder)
    : BaseFolder(WithSeparator(std::move(programFolder))),
      LibraryStack(std::make_unique<TEFotrelStack>(mode, BaseFolder)) {
  SetDefaults();
}

// Defined here because the header only forward-declares TEFotrelStack, and unique_ptr needs the
// complete type to delete it.
TInidata::~TInidata() = default;

void TInidata::SetDefaults() { Folders.SetDefaults(BaseFolder); }

void TInidata::Assign(const TInidata& source) {
  if (&source == this) return;
  Folders.Assign(source.Folders);
  LibraryStack->AssignFrom(*source.LibraryStack);
}

// The library count is taken when the list is made, so each save or load builds a fresh one.
platform::SysPrfLibraryList TInidata::Libraries() const {
  // The list numbers each entry read next; the stored number is not used.
  return platform::MakeSysPrfLibraryList(*LibraryStack, LibraryStack->GetLibCount(), &TEFotrelStack::FindLibByNumber,
                                         &TEFotrel::WriteRecord, &TEFotrel::ReadRecord, &TEFotrelStack::Add);
}

std::string TInidata::FileBytes(std::string* error) const {
  return platform::SysPrfFileBytes(Folders, Libraries(), error);
}

bool TInidata::SaveToFile(const std::string& path) const {
  return platform::SaveSysPrfFile(path, Folders, Libraries());
}

bool TInidata::LoadFromFile(const std::string& path) { return platform::LoadSysPrfFile(path, Folders, Libraries()); }

bool TInidata::LoadFromBytes(std::string_view bytes, const std::string& source) {
  return platform::LoadSysPrfBytes(bytes, source, Folders, Libraries());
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
