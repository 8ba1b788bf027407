/*
 * Holds the system preferences as two pieces, a record of folders and switches and a list of
 * installed libraries, and passes both together to the platform's preferences file code for saving
 * and loading. The base folder is settled first, since the default folders and the library list
 * are both built from it.
 */
#include "schematic/editor/shell/Inidata.h"

#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "schematic/editor/shell/EFotrelStack.h"

namespace schematic {

namespace {
namespace preferences {

// An empty folder becomes the program folder, and a missing separator is added: "/opt/sch" gives
// "/opt/sch/". If the program folder is empty too, the result is "/".
std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace preferences
}  // namespace

// Members are initialised in the order of their declaration, so BaseFolder must stay declared
// before LibraryStack, which takes it here.
TInidata::TInidata(std::uint8_t mode, std::string programFolder)
    : BaseFolder(preferences::WithSeparator(std::move(programFolder))),
      LibraryStack(std::make_unique<TEFotrelStack>(mode, BaseFolder)) {
  SetDefaults();
}

// The font goes first, then the list, which writes itself back by its mode.
TInidata::~TInidata() = default;

// Only the folder record is reset; the installed libraries stay.
void TInidata::SetDefaults() { Folders.SetDefaults(BaseFolder); }

void TInidata::Assign(const TInidata* source) {
  if (source == nullptr || source == this) return;
  Folders.Assign(source->Folders);
  SetDocumentFolder(source->GetDocumentFolder());
  SetLibraryFolder(source->GetLibraryFolder());
  SetRecoveryFolder(source->GetRecoveryFolder());
  LibraryStack->Assign(*source->LibraryStack);
}

// Built anew for each save or load, so the count is the list's present one. It works on the live
// list through the member functions given, which is how loading adds libraries.
platform::SysPrfLibraryList TInidata::Libraries() const {
  // An entry read is installed only when it loads with components.
  return platform::MakeSysPrfLibraryList(*LibraryStack, LibraryStack->GetCount(), &TEFotrelStack::FindByNumber,
                                         &TEFotrel::WriteBody, &TEFotrel::ReadBody, &TEFotrelStack::AddCopy);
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
void TInidata::SetRecoveryFolder(std::string_view folder) {
  platform::SysPrfFolders::StoreFolder(Folders.AutoSaveFolder, folder);
}

}  // namespace schematic
