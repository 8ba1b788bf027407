/*
 * Compiles a small in-memory project and checks what is left behind: the roots and children of the
 * hierarchy, the components of the merged sheet and the nets of single sheets. FillProject adds
 * the top sheet first and its two children after it, so the tests reach them as entries 0, 1 and
 * 2. Counts above zero show that a compile filled a sheet, and zero counts that it was passed over
 * or cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/SchCompileSheets.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SheetHierarchy.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

std::int32_t Components(const TToldanDataBase* sheet) { return sheet->GetCompSystem()->AllComps().GetEntryCount(); }
std::int32_t Nets(const TToldanDataBase* sheet) { return sheet->GetNetSystem()->AllNets().GetNetCount(); }

// Top.Toldan with sheet symbols for Child1.Toldan and Child2.Toldan, each child a chain
// of five components between the ports IN and OUT.
void FillProject(TSchProject& project, std::string_view name) {
  project.SetName(name);
  auto top = std::make_unique<TToldanCon>();
  top->SetName("Top.Toldan");
  top->SetFolder("/design/");
  schbench::FillTopSheet(*top->GetSheet(), 2, "Child", ".Toldan");
  project.AddEntry(std::move(top));
  // These names must match the ones the top sheet's symbols refer to, or the compile would find no
  // document for a symbol.
  for (const char* child : {"Child1.Toldan", "Child2.Toldan"}) {
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(child);
    entry->SetFolder("/design/");
    schbench::FillChainSheet(*entry->GetSheet(), 5, "", true);
    project.AddEntry(std::move(entry));
  }
}

TEST(ProjectCompileTest, CompileBuildsTheHierarchyTheModeAsksFor) {
  const struct Case {
    const char* what;
    const char* project;
    std::int32_t mode;
    const char* document;
    std::int32_t roots;
    std::int32_t firstRootChildren;
    bool merged;
  } cases[] = {
      {"all documents", "P.pcf", 2, "", 1, 2, true},
      {"below one document", "P.pcf", 1, "Child1.Toldan", 1, 0, true},
      {"no hierarchy", "P.pcf", 0, "", 0, 0, false},
      {"free documents: roots without children", "Free Documents", 2, "Child2.Toldan", 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSchProject project;
    FillProject(project, c.project);
    // The second run must replace the result of the first: if roots were added up, the first case
    // would end with 2 instead of 1.
    for (int run = 0; run < 2; ++run) project.Compile(c.mode, "/design/", 1, c.document);
    TPrjHierSystem& hierarchy = project.GetHierarchy();
    ASSERT_EQ(hierarchy.GetRootCount(), c.roots);
    if (c.roots > 0) EXPECT_EQ(hierarchy.GetRoot(0)->GetChildCount(), c.firstRootChildren);
    EXPECT_EQ(Components(hierarchy.GetAllDocuments()) > 0, c.merged);
    const bool free = project.IsFreeDocuments();
    // The free documents compile only the named document.
    EXPECT_EQ(Nets(project.GetEntry(0)->GetSheet()) > 0, !free);
    // Entry 2 is Child2.Toldan, which the free-documents case names, so it has nets in each case,
    // even in mode 0 where no hierarchy is built.
    EXPECT_GT(Nets(project.GetEntry(2)->GetSheet()), 0);
  }
}

TEST(ProjectCompileTest, DeletingADocumentClearsTheHierarchyThatPointsAtIt) {
  TSchProject project;
  FillProject(project, "P.pcf");
  project.Compile(2, "", 1, "");
  ASSERT_GT(Components(project.GetHierarchy().GetAllDocuments()), 0);
  // The spelling differs from Child1.Toldan on purpose: the lookup ignores letter case.
  project.DeleteEntryByName("CHILD1.toldan", "/design/");
  EXPECT_EQ(project.GetEntryCount(), 2);
  EXPECT_EQ(project.GetHierarchy().GetRootCount(), 0);
  EXPECT_EQ(Components(project.GetHierarchy().GetAllDocuments()), 0);
  EXPECT_EQ(Nets(project.GetHierarchy().GetAllDocuments()), 0);
  project.Compile(2, "", 1, "");
  EXPECT_EQ(project.GetHierarchy().GetRoot(0)->GetChildCount(), 2);
  // The top sheet keeps both symbols, so the recompile still gives two children, but the first no
  // longer has a document and its found value is 0.
  EXPECT_EQ(project.GetHierarchy().GetRoot(0)->GetChild(0)->GetFound(), 0);
}

}  // namespace
}  // namespace schematic
