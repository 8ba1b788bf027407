#pragma once
// A schematic project: its documents (BaseSchProject.h), the report column
// catalogue, the compiler with the rule levels the project file stores, and the sheet
// hierarchy that merges the compiled sheets.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/shell/BaseSchProject.h"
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
