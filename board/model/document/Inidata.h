#pragma once
// The board programs' system preferences: the program's folders, the auto-save
// settings, a system font and the installed-library list. Nothing is read at
// creation but the list (from "SysConf.xml", by its mode): every folder starts under
// the program folder. The system preferences dialog saves and loads them as a
// system preferences file ("*.SysPrf", magic "iniCfg", 33-byte tagged sections).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/SysPrfFile.h"

namespace board {

class TEFotrelStack;

inline constexpr std::string_view kSysPrfFormatError = platform::kSysPrfFormatError;

class TInidata {
 public:
  // `programFolder` ends with a path separator (empty: the process's program
  // folder). The mode goes to the installed-library list: 3 reads it from the
  // settings file now and writes it back on destruction, 4 only makes sure the
  // file exists on destruction, 0 touches no file.
  explicit TInidata(std::uint8_t mode, std::string programFolder = {});
  ~TInidata();
  TInidata(const TInidata&) = delete;
  TInidata& operator=(const TInidata&) = delete;

  // The seven folders under the program folder, auto-save on every 30 minutes,
  // 5 versions kept. UseSystemFont and the font stay.
  void SetDefaults();
  // Each folder whose source text is not empty, the switches and counts, the
  // font's colour, character set, pitch and style, and the installed libraries.
  void Assign(const TInidata& source);

  // Writes the system preferences file atomically. False, with a message, when a
  // folder or library text does not fit its length byte or the file cannot be written.
  bool SaveToFile(const std::string& path) const;
  // Reads a system preferences file. A file that does not start with "iniCfg"
  // shows "This File is Wrong"; one whose byte 53 is not a line feed is passed
  // over silently; one that cannot be read or ends inside a section shows the
  // reason. In each of these cases nothing changes and the result is false.
  bool LoadFromFile(const std::string& path);
  std::string FileBytes(std::string* error = nullptr) const;
  bool LoadFromBytes(std::string_view bytes, const std::string& source);

  const std::string& GetProgramFolder() const { return Folders.ProgramFolder; }
  const std::string& GetTemplatesFolder() const { return Folders.TemplatesFolder; }
  const std::string& GetSystemFolder() const { return Folders.SystemFolder; }
  const std::string& GetImagesFolder() const { return Folders.ImagesFolder; }
  const std::string& GetDocumentFolder() const { return Folders.DocumentFolder; }
  const std::string& GetLibraryFolder() const { return Folders.LibraryFolder; }
  const std::string& GetAutoSaveFolder() const { return Folders.AutoSaveFolder; }
  std::uint8_t GetUseSystemFont() const { return Folders.UseSystemFont; }
  std::uint8_t GetAutoSaveOn() const { return Folders.AutoSaveOn; }
  std::int32_t GetAutoSaveInterval() const { return Folders.AutoSaveInterval; }
  std::int32_t GetVersionsKept() const { return Folders.VersionsKept; }
  const platform::CanvasFont& GetSystemFont() const { return Folders.SystemFont; }
  TEFotrelStack& GetLibraryStack() const { return *LibraryStack; }

  // The folder setters replace a text that differs without regard to case.
  void SetDocumentFolder(std::string_view folder);
  void SetLibraryFolder(std::string_view folder);
  void SetAutoSaveFolder(std::string_view folder);
  void SetUseSystemFont(std::uint8_t value);
  void SetAutoSaveOn(std::uint8_t value);
  void SetAutoSaveInterval(std::int32_t value);
  void SetVersionsKept(std::int32_t value);
  // The colour, character set, pitch and style of the font; its name and size stay.
  void SetSystemFont(const platform::CanvasFont& font);

 private:
  // The installed-library list as the system preferences file takes it.
  platform::SysPrfLibraryList Libraries() const;

  std::string BaseFolder;  // the program folder the defaults are made from
  platform::SysPrfFolders Folders;
  std::unique_ptr<TEFotrelStack> LibraryStack;
};

}  // namespace board
