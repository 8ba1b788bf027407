/*
 * Ties a project's documents to the compiler that checks them and to the hierarchy that merges
 * them. Compile is the main path: it drops old messages and the old tree, compiles the chosen
 * sheets, builds roots from the entries and merges them into the project-wide sheet. The rule
 * levels live in the compiler, and the project file reads and writes that same rule system. The
 * tree holds plain pointers to sheets owned by the entries, so it has to be emptied before an
 * entry is freed.
 */
#include "schematic/editor/shell/SchProject.h"

#include "libraries/symbol/model/SymvarDataBase.h"
#include "plugins/reports/ReportListView.h"
#include "schematic/editor/shell/ProjectFile.h"
#include "schematic/editor/shell/SheetHierarchy.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

TSchProject::TSchProject()
    : Columns(std::make_unique<reports::TReportListView>()),
      Compiler(std::make_unique<TSchErrorInfoSys>()),
      Hierarchy(std::make_unique<TPrjHierSystem>()) {}

TSchProject::~TSchProject() {
  // The members are reset by hand because their automatic destruction would only start after this
  // body, when ClearEntries has already freed the sheets.
  Compiler.reset();
  Columns.reset();
  // The tree points at the entries' sheets: it goes before them.
  Hierarchy.reset();
  ClearEntries();
}

TRuleSystem& TSchProject::GetRuleSystem() { return Compiler->GetRules(); }

const std::vector<std::unique_ptr<TErrorInfo>>& TSchProject::GetMessages() const { return Compiler->GetMessages(); }

void TSchProject::FillMessageView(std::vector<TMessageRow>& view) const { Compiler->FillListView(view); }

TErrorInfo* TSchProject::FindMessage(std::int32_t number) const { return Compiler->FindMessage(number); }

void TSchProject::ClearMessages() { Compiler->ClearMessages(); }

void TSchProject::DeleteEntry(const TToldanCon* entry) {
  // The tree and the merged sheet may point into the sheet about to be freed.
  if (entry != nullptr && IndexOf(entry->GetName(), entry->GetFolder()) >= 0) Hierarchy->Clear();
  TBaseSchProject::DeleteEntry(entry);
}

void TSchProject::DeleteEntryByName(std::string_view name, std::string_view folder) {
  // The entry must be fetched and deleted in one step, since an index found here is stale once an
  // entry has gone.
  DeleteEntry(GetEntry(IndexOf(name, folder)));
  // The two clears below run whatever DeleteEntry did, so the merged nets and components are gone
  // until the next Compile.
  TToldanDataBase* all = Hierarchy->GetAllDocuments();
  all->GetNetSystem()->Clear();
  all->GetCompSystem()->Clear();
}

TToldanCon* TSchProject::FindParentDocument(std::string_view documentName) {
  if (GetEntryCount() < 2) return nullptr;
  for (std::int32_t i = 0; i < GetEntryCount(); ++i) {
    TToldanCon* entry = GetEntry(i);
    if (TSheetSymbol* symbol = entry->GetSheet()->FindSheetSymbolByFileName(documentName)) {
      // The search has a side effect: the symbol found is left selected, so a caller can show
      // where the document is used. The first match ends the search, and later parents are not
      // looked at.
      symbol->SetSelected(1);
      return entry;
    }
  }
  return nullptr;
}

void TSchProject::CollectComponents(symvar::TBaseSymvarDataBase* library) {
  if (library == nullptr) return;
  for (std::int32_t i = 0; i < GetEntryCount(); ++i)
    GetEntry(i)->GetSheet()->AddComponentsToLibrary(
        [library](const TSchComponent* component) { library->AddComponentUnique(component); });
}

void TSchProject::Compile(std::int32_t mode, const std::string& folder, std::uint8_t sheetOnly,
                          const std::string& name) {
  // Messages and tree go first, so that a run which compiles nothing or builds no root still
  // leaves no results of the run before.
  Compiler->ClearMessages();
  Hierarchy->Clear();
  const bool freeDocuments = IsFreeDocuments();
  Compiler->SetSheetOnly(sheetOnly);
  TToldanCon* named = FindEntry(name, folder);
  // A normal project compiles all its entries and ignores the name here. Free documents compile
  // just the named one, and none when the name and folder match no entry.
  if (!freeDocuments) {
    for (std::int32_t i = 0; i < GetEntryCount(); ++i) Compiler->CompileSheet(GetEntry(i)->GetSheet());
  } else if (named != nullptr) {
    Compiler->CompileSheet(named->GetSheet());
  }
  Compiler->EndRun();

  std::vector<THierDocument> documents;
  documents.reserve(static_cast<std::size_t>(GetEntryCount()));
  for (std::int32_t i = 0; i < GetEntryCount(); ++i)
    documents.push_back(THierDocument{GetEntry(i)->GetName(), GetEntry(i)->GetSheet()});
  // Mode 1 without a matching entry adds no root, so the merge below just leaves "All Documents"
  // empty. Compiling had to come first, as the merge reads the nets and components of the sheets.
  if (mode == 1) {
    if (named != nullptr)
      BuildHierarchyFor(*Hierarchy, THierDocument{named->GetName(), named->GetSheet()}, documents, freeDocuments);
  } else if (mode == 2) {
    BuildAllHierarchy(*Hierarchy, documents, freeDocuments);
  }

  const TRuleSystem& rules = Compiler->GetRules();
  // The merge takes the counter by reference and numbers on from this local copy, not from the
  // compiler's own.
  std::int32_t counter = Compiler->GetMessageCounter();
  Hierarchy->Merge(Compiler.get(), counter, rules.Components().GetLevel(TComponentsRule::kDuplicateDesignators),
                   rules.Documents().GetLevel(TDocumentsRule::kDuplicateSheetSymbolNames),
                   rules.Components().GetLevel(TComponentsRule::kDesignatorWithSheetSymbol));
  Compiler->SyncMessageCounter();
}

bool TSchProject::WriteProjectFile(const std::string& folder, const std::string& name, std::string* error) {
  // The namespace is spelled out because the method hides the free function of the same name.
  return schematic::WriteProjectFile(*this, Compiler->GetRules(), folder, name, error);
}

bool TSchProject::ReadProjectFile(const std::string& folder, const std::string& name, std::string* error) {
  return schematic::ReadProjectFile(*this, Compiler->GetRules(), folder, name, error);
}

}  // namespace schematic
