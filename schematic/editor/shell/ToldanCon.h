#pragma once
// A document of a schematic project: its file name and folder, the index of its window
// while one shows it, and (TToldanCon) its own live sheet database, which lives as long
// as the entry, whether or not a window shows it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class RecordWriter;
}

namespace schematic {

class TToldanDataBase;

class TBaseToldanCon {
 public:
  // Names and folders are kept within what the project file stores: a length byte and
  // at most this many bytes of code page 936.
  static constexpr std::size_t kNameLimit = 64;
  static constexpr std::size_t kFolderLimit = 255;
  static constexpr std::int32_t kNoWindow = -1;

  TBaseToldanCon() = default;
  virtual ~TBaseToldanCon() = default;
  TBaseToldanCon(const TBaseToldanCon&) = delete;
  TBaseToldanCon& operator=(const TBaseToldanCon&) = delete;

  const std::string& GetName() const { return Name; }
  // Cut to kNameLimit; stored only when it differs without regard to letter case, so a
  // rename in case alone keeps the old spelling.
  void SetName(std::string_view name);
  // The folder ends with a path separator; empty for a document never saved.
  const std::string& GetFolder() const { return Folder; }
  // Cut to kFolderLimit; stored only when it differs without regard to letter case.
  void SetFolder(std::string_view folder);
  std::int32_t GetWindowIndex() const { return WindowIndex; }
  void SetWindowIndex(std::int32_t index) { WindowIndex = index; }

 private:
  std::string Name;
  std::string Folder;
  std::int32_t WindowIndex = kNoWindow;
};

class TToldanCon : public TBaseToldanCon {
 public:
  // The record body of the project file: 325 bytes, of which the last is never stored.
  static constexpr std::size_t kBodyLength = 325;

  // With an empty sheet.
  TToldanCon();
  ~TToldanCon() override;

  TToldanDataBase* GetSheet() const { return Sheet.get(); }

  // The logical sheet pass over the sheet: clears what a compile marked on it.
  void PostProcess();
  // Reads the document by the extension of name (".Toldan" a sheet, then PostProcess;
  // ".Toldot" a template; any other nothing); the window index becomes -1 in every case.
  // False when the file could not be read: the loader has told the user, and the sheet
  // is left as it was.
  bool LoadFromFile(const std::string& folder, const std::string& name);
  // The sheet becomes a copy of the sheet a foreign import returned; the pins of parts
  // whose pins all carry "1" are renumbered, and when that changed anything and
  // writeReport is 1 the report goes to path with the extension ".txt". Then the
  // junction dots are refreshed and PostProcess runs.
  void ImportForeign(const std::string& path, const TToldanDataBase* imported, std::uint8_t writeReport);

  // The stored part of the body (kBodyLength - 1 bytes): the name as a length byte and
  // 64 bytes, the folder as a length byte and 255 bytes, the low three bytes of the
  // window index.
  void WriteBody(platform::RecordWriter& writer) const;
  // From a body read into a zero-filled buffer of at least kBodyLength bytes.
  void ReadBody(std::span<const std::uint8_t> body);

 private:
  std::unique_ptr<TToldanDataBase> Sheet;
};

}  // namespace schematic
