#pragma once
// The installed libraries of the board editor: footprint library files (".Fotrel")
// that the library pane shows and that components are placed from. Each entry keeps
// its file's name and folder and the library loaded from it; the list is kept in the
// "brevan" element of "SysConf.xml" ("libref" with one "libpath" per library).
// Entries are addressed by their 1-based Number; list order and number order agree
// except after MoveUp/MoveDown, which only exchange numbers.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/components/SymvarDataBase.h"
#include "board/model/footprints/FotrelDatabase.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

inline constexpr std::string_view kFootprintLibraryExtension = ".Fotrel";
inline constexpr std::string_view kSymbolLibraryExtension = ".Symvar";

class TEFotrel {
 public:
  TEFotrel();
  ~TEFotrel();
  TEFotrel(const TEFotrel&) = delete;
  TEFotrel& operator=(const TEFotrel&) = delete;

  std::int32_t GetNumber() const { return Number; }
  const std::string& GetFileName() const { return FileName; }
  const std::string& GetFolder() const { return Folder; }
  const std::string& GetExtension() const { return Extension; }
  void SetNumber(std::int32_t number) { Number = number; }
  void SetFileName(std::string_view name) { FileName = name; }
  // The folder ends with a path separator.
  void SetFolder(std::string_view folder) { Folder = folder; }
  void SetExtension(std::string_view extension) { Extension = extension; }
  // Folder followed by file name.
  std::string GetPath() const { return Folder + FileName; }

  TFotrelDatabase& GetFootprintLibrary() { return *FootprintLibrary; }
  TSymvarDataBase& GetSymbolLibrary() { return *SymbolLibrary; }
  std::int32_t GetFootprintCount() const { return FootprintLibrary->GetFootprintCount(); }
  TFootprint* GetFootprint(std::int32_t index) const { return FootprintLibrary->GetFootprint(index); }

  // By the extension (without regard to case): a symbol library loads nothing here;
  // a footprint library is read from its file (a file that cannot be read shows the
  // library reader's message and leaves the library empty) and loses its footprints
  // that have neither pads nor primitives.
  void LoadContents();

  // The entry's record in the system preferences file: a 2-byte body length, then
  // the file name, the folder and the extension, each a length byte and its code
  // page 936 bytes, and the number. A text over 255 bytes fails the writer: it is
  // never cut, since a cut path names another file.
  std::int32_t GetRecordSize() const;
  void WriteRecord(platform::RecordWriter& writer) const;
  // False (and the entry unchanged) when the record cannot be read.
  bool ReadRecord(platform::RecordReader& reader);

 private:
  std::int32_t Number = 0;
  std::string FileName;
  std::string Folder;
  std::string Extension;
  std::unique_ptr<TSymvarDataBase> SymbolLibrary;
  std::unique_ptr<TFotrelDatabase> FootprintLibrary;
};

// Kinds of a list: what it does with the settings file.
enum TEFotrelStackKind : std::uint8_t {
  efkScratch = 0,  // neither reads nor writes (the preference dialogs' copies)
  efkEditor = 3,   // reads at creation, writes at destruction (the running board editor)
  efkEnsureFile = 4,  // at destruction only makes sure the settings file exists
};

class TEFotrelStack {
 public:
  // The program folder ends with a path separator; kind efkEditor reads the list
  // from its settings file at once.
  TEFotrelStack(std::uint8_t kind, std::string programFolder);
  // SaveOnClose with the list's kind, then frees every entry.
  ~TEFotrelStack();
  TEFotrelStack(const TEFotrelStack&) = delete;
  TEFotrelStack& operator=(const TEFotrelStack&) = delete;

  void Clear();
  std::int32_t GetLibCount() const { return static_cast<std::int32_t>(Entries.size()); }
  TEFotrel* GetLib(std::int32_t index) const;
  // The first entry with that number; negative numbers match nothing.
  TEFotrel* FindLibByNumber(std::int32_t number) const;
  // A new entry numbered count + 1 with the given entry's name, folder and
  // extension, its contents loaded; the given entry stays the caller's.
  void Add(const TEFotrel& entry);
  void AddFile(std::string_view folder, std::string_view fileName);
  void AssignFrom(const TEFotrelStack& other);
  void DeleteByNumber(std::int32_t number);
  void MoveUp(std::int32_t number);
  void MoveDown(std::int32_t number);
  // Last to first: each footprint library whose file is there is read again, an
  // entry whose file is gone is removed; the rest are numbered 1 to n in list order.
  void ReloadLibraries();

  // The settings file of a program folder ("Library/SysConf.xml" in it).
  static std::string SettingsPath(const std::string& programFolder);
  void ReadFromSettings(const std::string& programFolder);
  void WriteToSettings(const std::string& programFolder) const;
  void SaveOnClose(std::uint8_t kind) const;

 private:
  std::uint8_t Kind;
  std::string ProgramFolder;
  std::vector<std::unique_ptr<TEFotrel>> Entries;
};

}  // namespace board
