#pragma once
// A schematic project: its documents (TToldanCon, owned, in the order they were
// added), the entry the user works in, and (TSchProject) the report column
// catalogue, the compiler with the rule levels the project file stores, and the sheet
// hierarchy that merges the compiled sheets. The pseudo-project "Free Documents" (with
// an empty folder) holds the documents opened without a project.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/model/ErrorInfo.h"

namespace reports {
class TReportListView;
}

namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic {

class TToldanCon;
class TSchErrorInfoSys;
class TRuleSystem;
class TPrjHierSystem;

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

class TSchProject : public TBaseSchProject {
 public:
  TSchProject();
  // The compiler, the column catalogue, the hierarchy, then the entries last first.
  ~TSchProject() override;

  TRuleSystem& GetRuleSystem();
  reports::TReportListView& GetColumns() { return *Columns; }
  TPrjHierSystem& GetHierarchy() { return *Hierarchy; }
  const std::vector<std::unique_ptr<TErrorInfo>>& GetMessages() const;
  void FillMessageView(std::vector<TMessageRow>& view) const;
  TErrorInfo* FindMessage(std::int32_t number) const;
  void ClearMessages();

  // Clears the hierarchy first when an entry goes: its tree points at the sheets.
  void DeleteEntry(const TToldanCon* entry) override;
  // DeleteEntry of the first entry of the name and folder (letter case ignored), then
  // the net and component systems of the hierarchy's "All Documents" sheet are cleared.
  void DeleteEntryByName(std::string_view name, std::string_view folder);
  // With two or more entries: the entry whose sheet holds the first sheet symbol naming
  // the document (letter case ignored), that symbol selected; nil otherwise.
  TToldanCon* FindParentDocument(std::string_view documentName);
  // Every entry's sheet, in entry order, adds its components the library lacks.
  void CollectComponents(symvar::TBaseSymvarDataBase* library);

  // Compiles the project's sheets (the free documents: only the document of that name
  // and folder) with the sheet-only flag, builds the hierarchy (mode 1 below the named
  // document, mode 2 of every document no other includes, otherwise none) and merges
  // it into the "All Documents" sheet.
  void Compile(std::int32_t mode, const std::string& folder, std::uint8_t sheetOnly, const std::string& name);

  // The project file at folder + name, written atomically; the modified flag is
  // cleared when it is written. False, with the reason in error, when it is not.
  bool WriteProjectFile(const std::string& folder, const std::string& name, std::string* error = nullptr);
  // Reads the project file into this fresh project (see ProjectFile.h). False when the
  // file cannot be read, is not a project file or is damaged: the project is then left
  // as it was.
  bool ReadProjectFile(const std::string& folder, const std::string& name, std::string* error = nullptr);

 private:
  std::unique_ptr<reports::TReportListView> Columns;
  std::unique_ptr<TSchErrorInfoSys> Compiler;
  std::unique_ptr<TPrjHierSystem> Hierarchy;
};

}  // namespace schematic
