#pragma once
// The installed symbol libraries of the schematic and symbol editors: the library
// files components are placed from, each kept loaded in memory. Entries are addressed
// by their 1-based number, not their list position: MoveUp and MoveDown only exchange
// numbers, so every walk in number order looks each number up.
//
// The list lives in "SysConf.xml" of the program folder's Library folder, in
// "libref" under the element of the list's mode: 1 "toldan" (the schematic editor),
// 2 "symvar" (the symbol editor); mode 0 neither reads nor writes it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic {

class TSchComponent;

inline constexpr std::string_view kSymbolLibraryExtension = ".Symvar";

class TEFotrel {
 public:
  TEFotrel();
  ~TEFotrel();
  TEFotrel(const TEFotrel&) = delete;
  TEFotrel& operator=(const TEFotrel&) = delete;

  std::int32_t GetNumber() const { return Number; }
  void SetNumber(std::int32_t number) { Number = number; }
  const std::string& GetFileName() const { return FileName; }
  void SetFileName(std::string_view name) { FileName = name; }
  // Ends with a path separator.
  const std::string& GetFolder() const { return Folder; }
  void SetFolder(std::string_view folder) { Folder = folder; }
  // ".Symvar" for a symbol library; any other extension is never loaded.
  const std::string& GetExtension() const { return Extension; }
  void SetExtension(std::string_view extension) { Extension = extension; }
  std::string GetPath() const { return Folder + FileName; }

  symvar::TBaseSymvarDataBase& GetContents() const { return *Contents; }
  // Components after the last load.
  std::int32_t GetComponentCount() const;
  // The component of that id showing part partNo; nil when none has the id.
  TSchComponent* FindComponent(std::int32_t id, std::int32_t partNo) const;

  // Reads folder + file name through the loader library into the contents (a
  // missing library or export is said in a box).
  void LoadContents();
  // LoadContents for a ".Symvar" extension (any letter case); nothing otherwise.
  void Load();
  // True, unchanged, for any extension but ".Symvar". False when the file is gone;
  // otherwise the contents are read anew and the result is true.
  bool Reload();

  // The entry's record in the system preferences file: the 2-byte body length, three
  // 4-byte slots holding the byte counts of the file name, the folder and the
  // extension (code page 936), then those three texts in that order.
  void WriteBody(platform::RecordWriter& writer) const;
  // False, the entry unchanged, when the record cannot be read or a count runs past
  // the record.
  bool ReadBody(platform::RecordReader& reader);

 private:
  std::int32_t Number = 0;
  std::string FileName;
  std::string Folder;
  std::string Extension;
  std::unique_ptr<symvar::TBaseSymvarDataBase> Contents;
};

class TEFotrelStack {
 public:
  static constexpr std::uint8_t kNoSettings = 0;
  static constexpr std::uint8_t kSchematicSettings = 1;  // element "toldan"
  static constexpr std::uint8_t kSymbolSettings = 2;     // element "symvar"

  // `programFolder` ends with a path separator (empty: the process's program
  // folder). Reads the list from the settings file by the mode.
  explicit TEFotrelStack(std::uint8_t mode, std::string programFolder = {});
  // Writes the list to the settings file by the mode, then frees the entries.
  ~TEFotrelStack();
  TEFotrelStack(const TEFotrelStack&) = delete;
  TEFotrelStack& operator=(const TEFotrelStack&) = delete;

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Entries.size()); }
  // By list position (0-based); nil outside.
  TEFotrel* GetEntry(std::int32_t index) const;
  // The first entry in list order with that number; nil for a negative number or none.
  TEFotrel* FindByNumber(std::int32_t number) const;
  // Frees every entry, last first.
  void Clear();
  // A new entry numbered count + 1 with entry's file name, folder and extension is
  // loaded and appended when it then holds at least one component. entry stays the
  // caller's.
  void AddCopy(const TEFotrel& entry);
  // AddCopy of an entry for folder + name with the name's extension.
  void AddFile(std::string_view folder, std::string_view name);
  // Clear, then AddCopy of other's entries in number order.
  void Assign(const TEFotrelStack& other);
  // Frees the entry numbered n; the higher numbers move down by one.
  void RemoveByNumber(std::int32_t number);
  // Exchange the numbers of entry n and entry n - 1 (n + 1); nothing without such a
  // neighbour.
  void MoveUp(std::int32_t number);
  void MoveDown(std::int32_t number);
  // Last to first: an entry whose file is gone is freed, the others are read anew;
  // then the entries are numbered 1 to n in list order.
  void Refresh();

  const std::string& GetProgramFolder() const { return ProgramFolder; }
  // The settings file: a missing one is first written with the defaults.
  void ReadFromSettings(std::uint8_t mode);
  void WriteToSettings(std::uint8_t mode) const;

 private:
  std::uint8_t Mode;
  std::string ProgramFolder;
  std::vector<std::unique_ptr<TEFotrel>> Entries;
};

}  // namespace schematic
