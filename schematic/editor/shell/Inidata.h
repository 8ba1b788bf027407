#pragma once
// The schematic editor's system preferences: the program's folders, the document,
// library and recovery folders, the system font, the auto-save settings and the
// installed symbol libraries. Every start begins from the defaults under the program
// folder; only the installed libraries come from "SysConf.xml" (by the mode). The
// system preferences dialog saves and loads them as a system preferences file
// ("*.SysPrf", magic "iniCfg"), laid out as the board programs' one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/SysPrfFile.h"

namespace schematic {

class TEFotrelStack;

class TInidata {
 public:
  // `programFolder` ends with a path separator (empty: the process's program
  // folder). The mode goes to the installed-library list: 1 reads it from the
  // settings file now and writes it back on destruction, 0 touches no file.
  explicit TInidata(std::uint8_t mode, std::string programFolder = {});
  ~TInidata();
  TInidata(const TInidata&) = delete;
  TInidata& operator=(const TInidata&) = delete;

  // The folders under the program folder, auto-save on every 30 minutes, 5 versions
  // kept; the system font and its switch stay.
  void SetDefaults();
  // The document, library and recovery folders through their setters, each other
  // folder whose source text is not empty, the switches, the numbers, the font's
  // colour, character set, pitch and style, and the installed libraries. Nothing for nil.
  void Assign(const TInidata* source);

  // Written atomically. False, after a message, when a text does not fit its field
  // or the file cannot be written.
  bool SaveToFile(const std::string& path) const;
  // A file that does not start with "iniCfg" shows "This File is Wrong"; one whose
  // byte 53 is not a line feed is passed over silently; one that cannot be read or
  // ends inside a section shows why. Nothing changes then and the result is false.
  // Each listed library is installed only when it loads with components.
  bool LoadFromFile(const std::string& path);
  std::string FileBytes(std::string* error = nullptr) const;
  bool LoadFromBytes(std::string_view bytes, const std::string& source);

  const std::string& GetTemplatesFolder() const { return Folders.TemplatesFolder; }
  const std::string& GetSystemFolder() const { return Folders.SystemFolder; }
  const std::string& GetImagesFolder() const { return Folders.ImagesFolder; }
  const std::string& GetProgramFolder() const { return Folders.ProgramFolder; }
  const std::string& GetDocumentFolder() const { return Folders.DocumentFolder; }
  const std::string& GetLibraryFolder() const { return Folders.LibraryFolder; }
  const std::string& GetRecoveryFolder() const { return Folders.AutoSaveFolder; }
  std::uint8_t GetSystemFontSwitch() const { return Folders.UseSystemFont; }
  std::uint8_t GetAutoSave() const { return Folders.AutoSaveOn; }
  std::int32_t GetAutoSaveInterval() const { return Folders.AutoSaveInterval; }  // minutes
  // The auto-save timer's interval: the minutes in milliseconds.
  std::int64_t GetAutoSaveTimerInterval() const { return std::int64_t{Folders.AutoSaveInterval} * 60000; }
  std::int32_t GetVersionsToKeep() const { return Folders.VersionsKept; }
  const platform::CanvasFont& GetSystemFont() const { return Folders.SystemFont; }
  TEFotrelStack& GetLibraryStack() const { return *LibraryStack; }

  // Stored when they differ without regard to letter case; an empty text clears.
  void SetDocumentFolder(std::string_view folder);
  void SetLibraryFolder(std::string_view folder);
  void SetRecoveryFolder(std::string_view folder);
  void SetSystemFontSwitch(std::uint8_t value) { Folders.UseSystemFont = value; }
  void SetAutoSave(std::uint8_t value) { Folders.AutoSaveOn = value; }
  void SetAutoSaveInterval(std::int32_t value) { Folders.AutoSaveInterval = value; }
  void SetVersionsToKeep(std::int32_t value) { Folders.VersionsKept = value; }
  // The colour, character set, pitch and style of the font; its name and size stay.
  void SetSystemFont(const platform::CanvasFont& font) { Folders.SetSystemFont(font); }

 private:
  // The installed-library list as the system preferences file takes it.
  platform::SysPrfLibraryList Libraries() const;

  std::string BaseFolder;  // the program folder the defaults are made from
  platform::SysPrfFolders Folders;
  std::unique_ptr<TEFotrelStack> LibraryStack;
};

}  // namespace schematic
