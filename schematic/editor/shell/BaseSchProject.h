#pragma once
// A schematic project's documents: its entries (TToldanCon, owned, in the order they
// were added) and the entry the user works in, which the project file stores. The
// pseudo-project "Free Documents" (with an empty folder) holds the documents opened
// without a project.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TToldanCon;

inline constexpr std::string_view kFreeDocuments = "Free Documents";

class TBaseSchProject {
 public:
  // No entries, modified 1, empty name and folder, not bound to a file.
  TBaseSchProject();
  virtual ~TBaseSchProject();
  TBaseSchProject(const TBaseSchProject&) = delete;
  TBaseSchProject& operator=(const TBaseSchProject&) = delete;

  // The project file's name with extension, or "Free Documents".
  const std::string& GetName() const { return Name; }
  // Stored only when it differs byte by byte.
  void SetName(std::string_view name);
  // The project file's folder, ending with a path separator; empty without a file.
  const std::string& GetFolder() const { return Folder; }
  void SetFolder(std::string_view folder);
  std::uint8_t GetModified() const { return Modified; }
  void SetModified(std::uint8_t value) { Modified = value; }
  // 1 once the project was read from or written to its file (open, Save As).
  std::uint8_t GetFileBound() const { return FileBound; }
  void SetFileBound(std::uint8_t value) { FileBound = value; }
  // The "Free Documents" name and an empty folder.
  bool IsFreeDocuments() const;

  TToldanCon* GetCurrent() const { return Current; }
  void SetCurrent(TToldanCon* entry) { Current = entry; }
  std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(Entries.size()); }
  // Nil outside 0 .. count - 1.
  TToldanCon* GetEntry(std::int32_t index) const;

  // Appends the entry, makes it current and marks the project modified.
  void AddEntry(std::unique_ptr<TToldanCon> entry);
  // The first entry of the name and, when folder is not empty, of the folder (letter
  // case ignored); nil when none.
  TToldanCon* FindEntry(std::string_view name, std::string_view folder) const;
  // Frees the first entry whose name and folder equal the entry's (letter case
  // ignored); the current entry becomes the first. Marks the project modified.
  virtual void DeleteEntry(const TToldanCon* entry);
  // Takes out the first entry whose folder and name equal the entry's (letter case
  // ignored) and hands it over; nil when none. The current entry becomes the first.
  // Marks the project modified.
  std::unique_ptr<TToldanCon> DetachEntry(const TToldanCon* entry);
  // The current entry becomes the first entry, or nil; marks the project modified.
  void ResetCurrent();
  // Frees every entry, the last first.
  void ClearEntries();

 protected:
  // The index of the first entry of that name and folder (letter case ignored), or -1.
  std::int32_t IndexOf(std::string_view name, std::string_view folder) const;
  // Frees the entry at the index, then ResetCurrent.
  void EraseEntry(std::int32_t index);

 private:
  std::uint8_t Modified = 1;
  std::string Name;
  std::string Folder;
  std::uint8_t FileBound = 0;
  std::vector<std::unique_ptr<TToldanCon>> Entries;
  TToldanCon* Current = nullptr;
};

}  // namespace schematic
