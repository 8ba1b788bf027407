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
#include <vector>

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

  const std::string& GetProgramFolder() const { return ProgramFolder; }
  const std::string& GetTemplatesFolder() const { return TemplatesFolder; }
  const std::string& GetSystemFolder() const { return SystemFolder; }
  const std::string& GetImagesFolder() const { return ImagesFolder; }
  const std::string& GetDocumentFolder() const { return DocumentFolder; }
  const std::string& GetLibraryFolder() const { return LibraryFolder; }
  const std::string& GetAutoSaveFolder() const { return AutoSaveFolder; }
  std::uint8_t GetUseSystemFont() const { return UseSystemFont; }
  std::uint8_t GetAutoSaveOn() const { return AutoSaveOn; }
  std::int32_t GetAutoSaveInterval() const { return AutoSaveInterval; }
  std::int32_t GetVersionsKept() const { return VersionsKept; }
  const platform::CanvasFont& GetSystemFont() const { return SystemFont; }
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
  void Apply(const std::vector<platform::SysPrfSection>& sections);

  std::string BaseFolder;  // the program folder the defaults are made from
  std::string TemplatesFolder;
  std::string SystemFolder;
  std::string ImagesFolder;
  std::string ProgramFolder;
  std::string DocumentFolder;
  std::string LibraryFolder;
  std::string AutoSaveFolder;
  std::uint8_t UseSystemFont = 0;
  std::uint8_t AutoSaveOn = 1;
  std::int32_t AutoSaveInterval = 30;  // minutes
  std::int32_t VersionsKept = 5;
  platform::CanvasFont SystemFont;
  std::unique_ptr<TEFotrelStack> LibraryStack;
};

}  // namespace board
