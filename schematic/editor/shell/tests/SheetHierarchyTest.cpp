// The sheet hierarchy on small projects built here and compiled by the real compiler:
// the trees the builders make (as one line of text each), and the merge into
// "All Documents" against counts taken from the sheets themselves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "schematic/editor/shell/SheetHierarchy.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/SingleNet.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::hierarchy_tests {

constexpr std::int32_t M = 1000000;  // 100 mil

// A project of documents in entry order, each with its own sheet.
class Project {
 public:
  TToldanDataBase& Add(const std::string& name) {
    Sheets.push_back(std::make_unique<TToldanDataBase>());
    Sheets.back()->ApplyFileName(name);
    Documents.push_back({name, Sheets.back().get()});
    return *Sheets.back();
  }
  TToldanDataBase& Sheet(const std::string& name) {
    for (auto& d : Documents)
      if (d.name == name) return *d.sheet;
    throw std::out_of_range(name);
  }
  // A sheet symbol of that designator naming the file, placed apart from the rest.
  void Symbol(const std::string& on, const std::string& designator, const std::string& fileName) {
    TSheetSymbol symbol;
    symbol.SetLocation({(++Placed) * 20 * M, 40 * M});
    symbol.SetWidth(5 * M);
    symbol.SetHeight(5 * M);
    symbol.GetDesignatorText().SetText(designator);
    symbol.GetFileNameText().SetText(fileName);
    Sheet(on).AddSheetSymbolAndConnect(&symbol);
  }
  // A two-pin component whose pins are joined by a wire: one net of two pins.
  void Resistor(const std::string& on, const std::string& designator) {
    const std::int32_t x = (++Placed) * 20 * M;
    TPart part;
    for (const auto& [dx, number] : {std::pair{0, "1"}, std::pair{2 * M, "2"}}) {
      TPin pin;
      pin.SetLocation({x + dx, 0});
      pin.GetDesignatorText().SetText(number);
      part.AddCopyPin(&pin);
    }
    TSchComponent component;
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    component.GetDesignatorText().SetText(designator);
    TToldanDataBase& sheet = Sheet(on);
    sheet.AddComponentAndConnect(&component);
    TWire wire;
    TBaseSeg segment;
    segment.SetStartPoint({x, 0});
    segment.SetEndPoint({x + 2 * M, 0});
    wire.AppendSegmentCopy(&segment);
    sheet.AddWireAndConnect(&wire);
  }
  // The compiler's own check of a symbol naming its sheet off, so that such a symbol
  // stays in the component list, as it does for a project whose rules allow it.
  void AllowSelfInclusion() { Compiler.GetRules().Documents().SetLevel(TDocumentsRule::kMultipleTopLevel, 0); }
  // Every sheet compiled in entry order, designators checked per sheet.
  void Compile() {
    Compiler.SetSheetOnly(1);
    Compiler.ClearMessages();
    for (auto& d : Documents) Compiler.CompileSheet(d.sheet);
    Compiler.EndRun();
  }

  std::vector<std::unique_ptr<TToldanDataBase>> Sheets;
  std::vector<THierDocument> Documents;
  TSchErrorInfoSys Compiler;
  int Placed = 0;
};

// "fileName(child child ...)"; a child is "designator:fileName", then "=sheet" when it
// points at a sheet, "?" when not found.
std::string Describe(const TFileHier& node) {
  std::string out;
  if (node.GetParent() != nullptr) out += node.GetName() + ":";
  out += node.GetFileName();
  if (node.GetParent() != nullptr) {
    if (node.GetFound() == 1 && node.GetSheet() != nullptr)
      out += "=" + node.GetSheet()->GetFileName();
    else if (node.GetFound() == 0 && node.GetSheet() == nullptr)
      out += "?";
    else
      out += "!inconsistent";
  }
  if (node.GetChildCount() > 0) {
    out += "(";
    for (std::int32_t i = 0; i < node.GetChildCount(); ++i) {
      if (i > 0) out += " ";
      EXPECT_EQ(node.GetChild(i)->GetParent(), &node);
      out += Describe(*node.GetChild(i));
    }
    out += ")";
  }
  return out;
}

std::vector<std::string> Roots(const TPrjHierSystem& system) {
  std::vector<std::string> roots;
  for (std::int32_t i = 0; i < system.GetRootCount(); ++i) {
    EXPECT_EQ(system.GetRoot(i)->GetParent(), nullptr);
    roots.push_back(Describe(*system.GetRoot(i)));
  }
  return roots;
}

TEST(SheetHierarchyTest, TreesOfProjects) {
  struct Case {
    const char* Name;
    std::vector<std::string> Documents;
    std::function<void(Project&)> Build;
    bool Free;
    std::vector<std::string> Roots;
  };
  const std::vector<Case> cases = {
      {"A with symbols for B and C, in the order of A's components",
       {"A", "B", "C"},
       [](Project& p) {
         p.Symbol("A", "S2", "C");
         p.Symbol("A", "S1", "B");
       },
       false,
       {"A(S2:C=C S1:B=B)"}},
      {"two symbols naming B both use B's sheet",
       {"A", "B"},
       [](Project& p) {
         p.Symbol("A", "S1", "B");
         p.Symbol("A", "S2", "B");
       },
       false,
       {"A(S1:B=B S2:B=B)"}},
      {"file names found without regard to case",
       {"Top.Toldan", "Sub.Toldan"},
       [](Project& p) { p.Symbol("Top.Toldan", "S1", "SUB.toldan"); },
       false,
       {"Top.Toldan(S1:SUB.toldan=Sub.Toldan)"}},
      {"a file that is no document of the project is not found",
       {"A"},
       [](Project& p) { p.Symbol("A", "S1", "Missing"); },
       false,
       {"A(S1:Missing?)"}},
      {"two levels, and a second top-level document",
       {"B", "A", "C", "E"},
       [](Project& p) {
         p.Symbol("A", "S1", "B");
         p.Symbol("B", "S2", "C");
       },
       false,
       {"A(S1:B=B(S2:C=C))", "E"}},
      {"free documents are roots without children, in entry order",
       {"B", "A", "C"},
       [](Project& p) {
         p.Symbol("A", "S1", "B");
         p.Symbol("A", "S2", "C");
       },
       true,
       {"B", "A", "C"}},
      {"a sheet including itself",
       {"A"},
       [](Project& p) {
         p.AllowSelfInclusion();
         p.Symbol("A", "S1", "a");
       },
       false,
       {"A(S1:a?)"}},
      {"a ring of two sheets stands under its first document",
       {"A", "B"},
       [](Project& p) {
         p.Symbol("A", "S1", "B");
         p.Symbol("B", "S2", "A");
       },
       false,
       {"A(S1:B=B(S2:A?))"}},
      {"a ring of three below a root ends where it closes",
       {"Top", "A", "B", "C"},
       [](Project& p) {
         p.Symbol("Top", "S0", "A");
         p.Symbol("A", "S1", "B");
         p.Symbol("B", "S2", "C");
         p.Symbol("C", "S3", "A");
       },
       false,
       {"Top(S0:A=A(S1:B=B(S2:C=C(S3:A?))))"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Project project;
    for (const auto& name : c.Documents) project.Add(name);
    c.Build(project);
    project.Compile();
    TPrjHierSystem system;
    BuildAllHierarchy(system, project.Documents, c.Free);
    EXPECT_EQ(Roots(system), c.Roots);
    system.Clear();
    EXPECT_EQ(system.GetRootCount(), 0);
    EXPECT_EQ(system.GetRoot(0), nullptr);
  }
}

TEST(SheetHierarchyTest, BuildForOneDocument) {
  Project project;
  for (const char* name : {"A", "B", "C"}) project.Add(name);
  project.Symbol("A", "S1", "B");
  project.Symbol("B", "S2", "C");
  project.Symbol("B", "S3", "b");
  project.AllowSelfInclusion();
  project.Compile();
  TPrjHierSystem system;
  BuildHierarchyFor(system, project.Documents[1], project.Documents, false);
  BuildHierarchyFor(system, project.Documents[0], project.Documents, true);
  EXPECT_EQ(Roots(system), (std::vector<std::string>{"B(S2:C=C S3:b?)", "A"}));
  EXPECT_EQ(system.GetRoot(0)->GetSheet(), project.Documents[1].sheet);
}

TEST(SheetHierarchyTest, NodesAndSystem) {
  TFileHier node;
  EXPECT_EQ(node.GetFound(), 0);
  EXPECT_EQ(node.GetSheet(), nullptr);
  EXPECT_EQ(node.GetTreeNode(), nullptr);
  EXPECT_EQ(node.AddChild(nullptr), nullptr);
  EXPECT_EQ(node.GetChildCount(), 0);
  EXPECT_EQ(node.GetChild(-1), nullptr);
  node.SetFileName(std::string(300, 'x'));
  EXPECT_EQ(node.GetFileName().size(), 255u);
  TFileHier* child = node.AddChild(std::make_unique<TFileHier>());
  EXPECT_EQ(node.GetChild(0), child);
  EXPECT_EQ(node.GetChild(1), nullptr);

  TPrjHierSystem system;
  EXPECT_EQ(system.GetAllDocuments()->GetFileName(), "All Documents");
  EXPECT_EQ(system.GetAllDocuments()->GetFilePath(), "All Documents Path");
  EXPECT_EQ(system.AddRoot(nullptr), nullptr);
  EXPECT_EQ(system.GetRootCount(), 0);
}

// Components and pins on nets of a sheet as compiled, before any merge.
struct Counts {
  int Components = 0;
  int NetPins = 0;
};

Counts CountOwn(const TToldanDataBase& sheet) {
  Counts c;
  const TCompClass& entries = sheet.GetCompSystem()->AllComps();
  for (std::int32_t i = 0; i < entries.GetEntryCount(); ++i)
    if (entries.GetEntry(i)->GetKind() == kCompInfoComponent) ++c.Components;
  const TNetClass& nets = sheet.GetNetSystem()->AllNets();
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) c.NetPins += nets.GetNet(i)->GetPinCount();
  return c;
}

// Top holds R1 and the symbols S1 and S2 naming Mid; Mid holds R1, R2 and S3 naming
// Leaf; Leaf holds R5. Other is a second root; Loop includes itself.
TEST(SheetHierarchyTest, MergeIntoAllDocumentsCountsEveryInstanceOnce) {
  Project project;
  for (const char* name : {"Top", "Mid", "Leaf", "Other", "Loop"}) project.Add(name);
  project.Resistor("Top", "R1");
  project.Symbol("Top", "S1", "Mid");
  project.Symbol("Top", "S2", "MID");
  project.Resistor("Mid", "R1");
  project.Resistor("Mid", "R2");
  project.Symbol("Mid", "S3", "Leaf");
  project.Resistor("Leaf", "R5");
  project.Resistor("Other", "R8");
  project.Resistor("Loop", "R7");
  project.Symbol("Loop", "S9", "Loop");
  project.AllowSelfInclusion();
  project.Compile();
  ASSERT_TRUE(project.Compiler.GetMessages().empty());

  std::map<std::string, Counts> own;
  for (const auto& d : project.Documents) own[d.name] = CountOwn(*d.sheet);
  ASSERT_EQ(own["Mid"].Components, 2);
  ASSERT_EQ(own["Mid"].NetPins, 4);
  // Every instance of a sheet once: Top, two of Mid each with its Leaf, Other, Loop.
  const int components = own["Top"].Components + 2 * (own["Mid"].Components + own["Leaf"].Components) +
                         own["Other"].Components + own["Loop"].Components;
  const int netPins = own["Top"].NetPins + 2 * (own["Mid"].NetPins + own["Leaf"].NetPins) + own["Other"].NetPins +
                      own["Loop"].NetPins;

  TPrjHierSystem system;
  BuildAllHierarchy(system, project.Documents, false);
  ASSERT_EQ(Roots(system), (std::vector<std::string>{"Top(S1:Mid=Mid(S3:Leaf=Leaf) S2:MID=Mid(S3:Leaf=Leaf))",
                                                      "Other", "Loop(S9:Loop?)"}));
  std::int32_t messageCount = 0;
  system.Merge(&project.Compiler, messageCount, 2, 2, 2);
  EXPECT_EQ(messageCount, 0);

  const TToldanDataBase& all = *system.GetAllDocuments();
  EXPECT_EQ(CountOwn(all).Components, components);
  EXPECT_EQ(CountOwn(all).NetPins, netPins);
  // Leaf's R5 once under each path, the inner designator first.
  std::vector<TSheetPaths> paths;
  const TCompClass& entries = all.GetCompSystem()->AllComps();
  for (std::int32_t i = 0; i < entries.GetEntryCount(); ++i)
    if (entries.GetEntry(i)->ObjectDesignator() == "R5") paths.push_back(entries.GetEntry(i)->GetPaths());
  EXPECT_EQ(paths, (std::vector<TSheetPaths>{{"S3", "S1"}, {"S3", "S2"}}));

  // The next compile and merge give the same project.
  project.Compile();
  system.Merge(&project.Compiler, messageCount, 2, 2, 2);
  EXPECT_EQ(CountOwn(all).Components, components);
  EXPECT_EQ(CountOwn(all).NetPins, netPins);

  system.Clear();
  EXPECT_EQ(CountOwn(all).Components, 0);
  EXPECT_EQ(all.GetNetSystem()->AllNets().GetNetCount(), 0);
}

// Designators of top-level sheets are checked against each other at the levels given,
// the messages numbered on from the count handed in.
TEST(SheetHierarchyTest, MergeChecksTopLevelDesignators) {
  Project project;
  for (const char* name : {"A", "B"}) project.Add(name);
  project.Resistor("A", "R1");
  project.Resistor("B", "r1");
  project.Compile();
  ASSERT_TRUE(project.Compiler.GetMessages().empty());
  TPrjHierSystem system;
  BuildAllHierarchy(system, project.Documents, false);
  ASSERT_EQ(system.GetRootCount(), 2);
  std::int32_t messageCount = 5;
  system.Merge(&project.Compiler, messageCount, 2, 2, 2);
  EXPECT_EQ(messageCount, 6);
  ASSERT_EQ(project.Compiler.GetMessages().size(), 1u);
  EXPECT_EQ(project.Compiler.GetMessages()[0]->GetNumber(), 6);
  EXPECT_EQ(project.Compiler.GetMessages()[0]->GetDocumentName(), "B");
}

}  // namespace schematic::hierarchy_tests
