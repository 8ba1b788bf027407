#pragma once
// The settings holder of the board editor and the footprint library editor: one
// per process, created by the main window with the program's mode (3 board editor,
// 4 footprint library editor). It owns the board user settings, the system
// preferences with the installed-library list, the shared paste-array settings and
// the clipboards. Settings reach "SysConf.xml" only when it is destroyed.
//
// The schematic objects that the original holder also keeps are not built: no board
// operation reads them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;

class TPCBiniData;
class TInidata;
class TEFotrelStack;
class TPCBsystemColor;
class TLayerStack;
struct TArraySetup;

enum TFilesystemMode : std::uint8_t { fsmBoardEditor = 3, fsmFootprintEditor = 4 };

class TFilesystem {
 public:
  // `programFolder` ends with a path separator (empty: the process's program folder).
  // Writes the default settings file when there is none, then creates the members,
  // which read it.
  explicit TFilesystem(std::uint8_t mode, std::string programFolder = {});
  // Writes the default settings file again when it is gone, then frees the members;
  // the installed-library list (mode 3) and the board settings write themselves back.
  ~TFilesystem();
  TFilesystem(const TFilesystem&) = delete;
  TFilesystem& operator=(const TFilesystem&) = delete;

  // The settings file with the default contents, written only when it does not exist.
  // False, with a message shown, when it cannot be written.
  bool EnsureSettingsFile() const;
  std::string SettingsPath() const;

  // "English", "SimpleChinese" or "TraditionalChinese".
  std::string GetLanguageName() const;
  // Cut to 32 characters; any other name than the three leaves the language.
  void SetLanguageName(std::string_view name);

  TPCBiniData& GetPCBiniData() const { return *PCBiniData; }
  TPCBsystemColor* GetSystemColor() const;
  TLayerStack* GetLayerStack() const;
  TInidata& GetInidata() const { return *Inidata; }
  TEFotrelStack& GetLibraryStack() const;
  TBrevanDatabase& GetClipboardDatabase() const { return *ClipboardDatabase; }
  TArraySetup& GetArraySetup() const { return *ArraySetup; }
  // The footprint library editor's clipboard; the board editor never reads it.
  TFootprint& GetClipboardFootprint() const { return *ClipboardFootprint; }

 private:
  std::string ProgramFolder;
  std::unique_ptr<TBrevanDatabase> ClipboardDatabase;
  std::unique_ptr<TInidata> Inidata;
  std::unique_ptr<TPCBiniData> PCBiniData;
  std::unique_ptr<TFootprint> ClipboardFootprint;
  std::unique_ptr<TArraySetup> ArraySetup;
};

}  // namespace board
