// The main window's project tree, project commands, hierarchy, compile and
// Navigator through its own API, offscreen, on sheets written into the
// scenario's program folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/SchCompileSheets.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SheetHierarchy.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/dialogs/AnnotateDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

using platform::MsgResult;
using testing::TScenario;

std::string Folder(const TScenario& s) { return s.ProgramFolder() + "sheets/"; }

bool WriteSample(const TScenario& s, const std::string& name) {
  std::filesystem::create_directories(Folder(s));
  return testing::SaveSampleSheet(Folder(s), name);
}

// Opens a file of the sheets folder through File > Open.
bool OpenFile(TScenario& s, const std::string& name) {
  s.Files().Push(Folder(s) + name);
  return s.Trigger("File", "Open");
}

// The tree as text: one line per node, indented by two per level.
std::string TreeText(const QTreeWidget& tree) {
  std::string text;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it != nullptr; ++it) {
    int depth = 0;
    for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
    text += std::string(static_cast<std::size_t>(depth) * 2, ' ') + (*it)->text(0).toStdString() + "\n";
  }
  return text;
}

QTreeWidgetItem* Node(const TfrmMain& form, const std::string& text, int occurrence = 0) {
  for (QTreeWidgetItemIterator it(form.ProjectTreeView); *it != nullptr; ++it)
    if ((*it)->text(0).toStdString() == text && occurrence-- == 0) return *it;
  return nullptr;
}

std::vector<std::string> BoxTexts(TScenario& s) {
  std::vector<std::string> texts;
  for (const platform::MessageRequest& asked : s.Boxes().Asked()) texts.push_back(asked.Text);
  s.Boxes().Clear();
  return texts;
}

// Free documents A, B and the template Frame.Toldot, and an empty new project.
struct TTreeFixture {
  TScenario S{""};
  TfrmMain& Form = S.Form();
  TTreeFixture() {
    for (const char* name : {"A.Toldan", "B.Toldan", "Frame.Toldot"}) {
      EXPECT_TRUE(WriteSample(S, name));
      EXPECT_TRUE(OpenFile(S, name));
    }
    EXPECT_TRUE(S.Trigger("File/Project", "New"));
    S.Boxes().Clear();
  }
  void Drop(const std::string& document, const std::string& project) {
    const int source = project == "Free Documents" ? 0 : 1;
    Form.ProjectTreeViewDragDrop(Node(Form, document), Node(Form, "Source Documents", source));
  }
};

TEST(ProjectTree, RebuiltFromTheWorkspaceAndDropsWithTheirRefusals) {
  TTreeFixture f;
  EXPECT_EQ(TreeText(*f.Form.ProjectTreeView),
            "Free Documents\n  Source Documents\n    A.Toldan\n    B.Toldan\n    Frame.Toldot\n"
            "PrjPCB1.pcf\n  Source Documents\n");
  EXPECT_EQ(f.Form.CurrentProject->GetName(), "PrjPCB1.pcf");
  EXPECT_TRUE(f.Form.Pane(TSchPane::Project)->isVisible());
  // A node is no target for itself or what lies below it.
  QTreeWidgetItem* free = Node(f.Form, "Free Documents");
  EXPECT_FALSE(TfrmMain::ProjectTreeViewDragOver(free, free->child(0)));
  EXPECT_FALSE(TfrmMain::ProjectTreeViewDragOver(Node(f.Form, "A.Toldan"), Node(f.Form, "A.Toldan")));
  EXPECT_TRUE(TfrmMain::ProjectTreeViewDragOver(Node(f.Form, "A.Toldan"), Node(f.Form, "PrjPCB1.pcf")));

  f.Drop("A.Toldan", "PrjPCB1.pcf");
  EXPECT_EQ(TreeText(*f.Form.ProjectTreeView),
            "Free Documents\n  Source Documents\n    B.Toldan\n    Frame.Toldot\n"
            "PrjPCB1.pcf\n  Source Documents\n    A.Toldan\n");
  EXPECT_EQ(f.Form.CurrentProject->GetName(), "PrjPCB1.pcf");
  EXPECT_TRUE(BoxTexts(f.S).empty());

  // Onto its own project: the name is there already. A template is refused;
  // a template whose name is there gets both messages.
  f.Drop("A.Toldan", "PrjPCB1.pcf");
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"File name is already  exist !"});
  f.Drop("Frame.Toldot", "PrjPCB1.pcf");
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"Dot File Cannot be Added to Project"});
  EXPECT_EQ(f.Form.GetWorkspace().FindProject("", "Free Documents")->GetEntryCount(), 2);

  // Onto "Free Documents" without a name check; a drop on anything but a
  // "Source Documents" node only rebuilds the tree.
  f.Drop("A.Toldan", "Free Documents");
  EXPECT_TRUE(BoxTexts(f.S).empty());
  EXPECT_EQ(f.Form.GetWorkspace().FindProject("", "Free Documents")->GetEntryCount(), 3);
  f.Form.ProjectTreeViewDragDrop(Node(f.Form, "B.Toldan"), Node(f.Form, "PrjPCB1.pcf"));
  EXPECT_EQ(f.Form.GetWorkspace().FindProject("", "Free Documents")->GetEntryCount(), 3);
  // The documents keep their windows wherever they go.
  EXPECT_EQ(f.Form.DocumentCount(), 3);
}

// Opening, saving under a new name and closing documents keep the tree in step.
TEST(ProjectTree, FollowsTheDocumentCommands) {
  TScenario s("");
  TfrmMain& form = s.Form();
  ASSERT_TRUE(WriteSample(s, "A.Toldan"));
  ASSERT_TRUE(OpenFile(s, "A.Toldan"));
  EXPECT_EQ(TreeText(*form.ProjectTreeView), "Free Documents\n  Source Documents\n    A.Toldan\n");
  ASSERT_TRUE(s.Trigger("File", "New"));
  EXPECT_EQ(TreeText(*form.ProjectTreeView), "Free Documents\n  Source Documents\n    A.Toldan\n    Sheet1.TOLDAN\n");
  s.Files().PushSave(platform::SaveFileAnswer{Folder(s) + "Renamed.Toldan", 1});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_EQ(TreeText(*form.ProjectTreeView), "Free Documents\n  Source Documents\n    A.Toldan\n    Renamed.Toldan\n");
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  TScenario::ProcessEvents();
  EXPECT_EQ(form.DocumentCount(), 0);
  EXPECT_EQ(TreeText(*form.ProjectTreeView), "");
}

TEST(ProjectTree, TheLastDocumentDraggedOutRemovesTheFreeDocuments) {
  TScenario s("");
  ASSERT_TRUE(WriteSample(s, "A.Toldan"));
  ASSERT_TRUE(OpenFile(s, "A.Toldan"));
  ASSERT_TRUE(s.Trigger("File/Project", "New"));
  TfrmMain& form = s.Form();
  form.ProjectTreeViewDragDrop(Node(form, "A.Toldan"), Node(form, "Source Documents", 1));
  EXPECT_EQ(TreeText(*form.ProjectTreeView), "PrjPCB1.pcf\n  Source Documents\n    A.Toldan\n");
  EXPECT_EQ(form.GetWorkspace().GetProjectCount(), 1);
  EXPECT_EQ(form.CurrentProject, form.GetWorkspace().GetProject(0));
}

TEST(ProjectTree, PopupFollowsTheSelectedNode) {
  TTreeFixture f;
  f.Drop("A.Toldan", "PrjPCB1.pcf");
  struct TCase {
    const char* Node;
    int Occurrence;
    bool Opens;
    int Target;
    const char* Compile;
    bool CompileEnabled;
    bool RemoveVisible;
    bool RemoveEnabled;
    const char* Save;
    bool SaveEnabled;
    const char* Close;
  };
  const TCase cases[] = {
      {"Free Documents", 0, true, 1, nullptr, false, false, false, "Save  Project", false, "Close  Project"},
      {"PrjPCB1.pcf", 0, true, 2, "Compile PrjPCB1.pcf", true, false, false, "Save  Project", true, "Close  Project"},
      {"Free Documents", 0, true, 1, nullptr, false, false, false, "Save  Project", false, "Close  Project"},
      {"A.Toldan", 0, true, 4, "Compile A.Toldan", true, true, true, "Save  Document", true, "Close Document"},
      {"B.Toldan", 0, true, 3, "Compile B.Toldan", true, true, false, "Save  Document", true, "Close Document"},
      {"Source Documents", 0, false, 3, nullptr, false, false, false, nullptr, false, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Node);
    f.Form.ProjectTreeView->setCurrentItem(Node(f.Form, c.Node, c.Occurrence));
    ASSERT_EQ(f.Form.PreparePrjPopup(), c.Opens);
    EXPECT_EQ(f.Form.TreeCommandTarget, c.Target);
    if (!c.Opens) continue;
    const QList<QAction*> items = f.Form.PrjPopupMenu->actions();
    ASSERT_EQ(items.size(), 8);
    for (int separator : {1, 3, 6}) EXPECT_TRUE(items[separator]->isSeparator());
    if (c.Compile != nullptr) EXPECT_EQ(items[0]->text().toStdString(), c.Compile);
    EXPECT_EQ(items[0]->isEnabled(), c.CompileEnabled);
    EXPECT_EQ(items[2]->isVisible(), c.RemoveVisible);
    if (c.RemoveVisible) EXPECT_EQ(items[2]->isEnabled(), c.RemoveEnabled);
    EXPECT_EQ(items[4]->text().toStdString(), c.Save);
    EXPECT_EQ(items[4]->isEnabled(), c.SaveEnabled);
    EXPECT_EQ(items[5]->isEnabled(), c.SaveEnabled);
    EXPECT_EQ(items[7]->text().toStdString(), c.Close);
    EXPECT_TRUE(items[7]->isEnabled());
  }
}

TEST(ProjectTree, SaveProjectOfANeverSavedProjectAndItsRefusals) {
  TTreeFixture f;
  f.Drop("A.Toldan", "PrjPCB1.pcf");
  const std::string folder = Folder(f.S);
  // The free documents have no project file.
  f.Form.CurrentProject = f.Form.GetWorkspace().FindProject("", "Free Documents");
  ASSERT_TRUE(f.S.Trigger("File/Project", "Save"));
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"Sorry,Cannot save free document"});

  // Never saved: the documents first, then the project save dialog.
  f.Form.CurrentProject = f.Form.GetWorkspace().FindProject("", "PrjPCB1.pcf");
  f.S.Files().PushSave(platform::SaveFileAnswer{folder + "Design.PCF", 1});
  ASSERT_TRUE(f.S.Trigger("File/Project", "Save"));
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"First,Need to save all documents in this Project!"});
  ASSERT_FALSE(f.S.Files().SaveAsked().empty());
  const platform::SaveFileRequest asked = f.S.Files().SaveAsked().back();
  EXPECT_EQ(asked.Filter, "Project  File(*.PCF)|*.PCF|All Files Format(*.*)|*.*");
  EXPECT_EQ(asked.FileName, "PrjPCB1");
  ASSERT_TRUE(std::filesystem::exists(folder + "Design.PCF"));
  TSchProject* project = f.Form.GetWorkspace().FindProject(folder, "Design.PCF");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetFileBound(), 1);
  EXPECT_EQ(f.Form.CurrentProject, project);
  EXPECT_NE(Node(f.Form, "Design.PCF"), nullptr);

  // Saved under its own folder and name again (letter case aside): no replace
  // question. Another existing file asks; No keeps the project's name.
  const std::size_t dialogs = f.S.Files().SaveAsked().size();
  f.S.Files().PushSave(platform::SaveFileAnswer{folder + "design.pcf", 1});
  ASSERT_TRUE(f.S.Trigger("File/Project", "Save As"));
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"First,Need to save all documents in this Project!"});
  EXPECT_EQ(f.S.Files().SaveAsked().size(), dialogs + 1);
  EXPECT_EQ(project->GetName(), "design.pcf");
  std::ofstream(folder + "Other.PCF") << "x";
  f.S.Files().PushSave(platform::SaveFileAnswer{folder + "Other.PCF", 1});
  f.S.Boxes().Push(MsgResult::OK);
  f.S.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(f.S.Trigger("File/Project", "Save As"));
  EXPECT_EQ(BoxTexts(f.S), (std::vector<std::string>{"First,Need to save all documents in this Project!",
                                                     "Other.PCF already exist. \r\rDo you want to replace them?"}));
  EXPECT_EQ(project->GetName(), "design.pcf");
  // A name the file rules refuse is refused with a message that names it.
  f.S.Files().PushSave(platform::SaveFileAnswer{folder + "Bad|Name.PCF", 1});
  ASSERT_TRUE(f.S.Trigger("File/Project", "Save As"));
  const std::vector<std::string> refused = BoxTexts(f.S);
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_NE(refused[1].find("Bad|Name.PCF"), std::string::npos) << refused[1];
  EXPECT_FALSE(std::filesystem::exists(folder + "Bad|Name.PCF"));
  EXPECT_EQ(project->GetName(), "design.pcf");

  // Another open project (the first free number again) may not take the path
  // of this one.
  ASSERT_TRUE(f.S.Trigger("File/Project", "New"));
  f.S.Files().PushSave(platform::SaveFileAnswer{folder + "Design.PCF", 1});
  ASSERT_TRUE(f.S.Trigger("File/Project", "Save"));
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"Sorry,The File is already opened with that path"});
  EXPECT_EQ(f.Form.CurrentProject->GetName(), "PrjPCB1.pcf");
  EXPECT_EQ(f.Form.CurrentProject->GetFileBound(), 0);
}

TEST(ProjectTree, ClosingTheFreeDocumentsRemovesThemWithTheirLastWindow) {
  TTreeFixture f;
  // Only a document with changes is asked about.
  for (std::int32_t i = 0; i < f.Form.DocumentCount(); ++i)
    f.Form.DocumentWindow(i)->Frame().GetSheet()->SetModified(1);
  f.Form.CurrentProject = f.Form.GetWorkspace().FindProject("", "Free Documents");
  // The first window asked keeps its document open: the project stays.
  f.S.Boxes().Push(MsgResult::Cancel);
  EXPECT_FALSE(f.Form.PrjCloseClick());
  EXPECT_EQ(f.Form.DocumentCount(), 3);
  EXPECT_NE(f.Form.GetWorkspace().FindProject("", "Free Documents"), nullptr);
  f.S.Boxes().Clear();
  f.Form.CurrentProject = f.Form.GetWorkspace().FindProject("", "Free Documents");
  for (int i = 0; i < 3; ++i) f.S.Boxes().Push(MsgResult::No);
  EXPECT_TRUE(f.Form.PrjCloseClick());
  EXPECT_EQ(f.Form.DocumentCount(), 0);
  EXPECT_EQ(TreeText(*f.Form.ProjectTreeView), "PrjPCB1.pcf\n  Source Documents\n");
  // A never-saved project asks; Cancel keeps it, No closes it.
  f.S.Boxes().Clear();
  f.S.Boxes().Push(MsgResult::Cancel);
  ASSERT_TRUE(f.S.Trigger("File/Project", "Close"));
  EXPECT_EQ(BoxTexts(f.S), std::vector<std::string>{"Do you want to save PrjPCB1.pcf"});
  EXPECT_EQ(f.Form.GetWorkspace().GetProjectCount(), 1);
  f.S.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(f.S.Trigger("File/Project", "Close"));
  EXPECT_EQ(f.Form.GetWorkspace().GetProjectCount(), 0);
  EXPECT_EQ(TreeText(*f.Form.ProjectTreeView), "");
}

// A top sheet with one sheet symbol naming "Child.Toldan" with the entries
// given, in a project of its own.
struct THierarchyFixture {
  TScenario S{""};
  TfrmMain& Form = S.Form();
  THierarchyFixture(const std::vector<std::pair<std::string, std::uint8_t>>& entries) {
    TToldanDataBase top;
    TSheetSymbol symbol;
    symbol.SetLocation({20000000, 80000000});
    symbol.SetBottomRight({40000000, 40000000});
    symbol.GetDesignatorText().SetText("S1");
    symbol.GetFileNameText().SetText("Child.Toldan");
    for (const auto& [name, kind] : entries) {
      TSheetEntry entry;
      entry.GetNameText().SetText(name);
      entry.SetIOType(kind);
      symbol.AddEntryCopy(&entry);
    }
    top.AddSheetSymbol(&symbol);
    std::filesystem::create_directories(Folder(S));
    EXPECT_TRUE(testing::SaveSheetFile(top, Folder(S), "Top.Toldan"));
    EXPECT_TRUE(OpenFile(S, "Top.Toldan"));
    EXPECT_TRUE(S.Trigger("File/Project", "New"));
    Form.ProjectTreeViewDragDrop(Node(Form, "Top.Toldan"), Node(Form, "Source Documents", 1));
  }
  TSheetSymbol* Symbol() const { return Form.ActiveFrame()->GetSheet()->GetSheetSymbol(0); }
};

TEST(ProjectHierarchy, CreateSheetFromSymbolMakesTheSheetWithItsPortsOrOpensIt) {
  THierarchyFixture f({{"IN", 2}, {"OUT", 1}, {"BUS", 3}});
  ASSERT_EQ(f.Form.CurrentProject->GetName(), "PrjPCB1.pcf");
  f.Form.OpenHierarchyChild("Child.Toldan", 1, f.Symbol());
  ASSERT_EQ(f.Form.DocumentCount(), 2);
  const TToldanDataBase& child = *f.Form.ActiveFrame()->GetSheet();
  EXPECT_EQ(child.GetFileName(), "Child.Toldan");
  EXPECT_EQ(f.Form.GetPageControl()->tabText(1).toStdString(), "Child.Toldan");
  EXPECT_EQ(f.Form.DocumentWindow(1)->GetCaption().toStdString(), "Toldan---Child.Toldan");
  ASSERT_EQ(child.GetPortCount(), 3);
  const struct {
    const char* Name;
    std::uint8_t Kind;
    std::int32_t Y;
  } ports[] = {{"IN", 2, 9000000}, {"OUT", 1, 12000000}, {"BUS", 3, 15000000}};
  for (int i = 0; i < 3; ++i) {
    const TPort& port = *child.GetPort(i);
    EXPECT_EQ(port.GetNameText().GetText(), ports[i].Name);
    EXPECT_EQ(port.GetIOType(), ports[i].Kind);
    EXPECT_EQ(port.GetLocation(), (TPoint{8000000, ports[i].Y}));
    EXPECT_EQ(port.GetEndPoint(), (TPoint{16000000, ports[i].Y}));
  }
  EXPECT_EQ(TreeText(*f.Form.ProjectTreeView), "PrjPCB1.pcf\n  Source Documents\n    Top.Toldan\n    Child.Toldan\n");
  EXPECT_EQ(f.Form.ProjectTreeView->currentItem(), Node(f.Form, "Child.Toldan"));

  // Once the project holds the document, the symbol only brings it up; the way
  // up finds the sheet whose symbol names it.
  f.Form.ActivateDocumentWindow(0);
  f.Form.OpenHierarchyChild("CHILD.toldan", 1, f.Symbol());
  EXPECT_EQ(f.Form.DocumentCount(), 2);
  EXPECT_EQ(f.Form.GetActiveDocumentIndex(), 1);
  f.Symbol();
  f.Form.OpenHierarchyParent("IN", "Child.Toldan");
  EXPECT_EQ(f.Form.GetActiveDocumentIndex(), 0);
  EXPECT_EQ(f.Symbol()->GetSelected(), 1);
}

TEST(ProjectHierarchy, NothingInAOneDocumentProjectOrAmongTheFreeDocuments) {
  THierarchyFixture f({{"IN", 2}});
  TSheetSymbol* symbol = f.Symbol();
  f.Form.OpenHierarchyParent("IN", "Top.Toldan");
  EXPECT_EQ(f.Form.DocumentCount(), 1);
  EXPECT_EQ(symbol->GetSelected(), 0);
  // The same document among the free documents: no new sheet.
  f.Form.CurrentProject = f.Form.FreeDocumentsProject();
  f.Form.OpenHierarchyChild("Child.Toldan", 1, symbol);
  EXPECT_EQ(f.Form.DocumentCount(), 1);
  ASSERT_TRUE(f.S.Trigger("Tools", "Up/Down Hierarchy"));
  EXPECT_EQ(f.Form.ActiveFrame()->EditState, 0);
}

// ---- compile ----

// Runs a test body in a working folder of its own, where "Compile.txt" goes.
struct TWorkingFolder {
  std::filesystem::path Before = std::filesystem::current_path();
  explicit TWorkingFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  ~TWorkingFolder() { std::filesystem::current_path(Before); }
  static std::string Report() {
    std::ifstream file("Compile.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The time and the date of the run stand as fixed patterns.
    return QString::fromStdString(text.str())
        .replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "hh:mm:ss")
        .replace(QRegularExpression("\\d\\d\\d\\d-\\d\\d-\\d\\d"), "yyyy-mm-dd")
        .toStdString();
  }
};

std::string Rows(const QTreeWidget& view) {
  std::string text;
  for (int i = 0; i < view.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = view.topLevelItem(i);
    for (int c = 0; c < view.columnCount(); ++c) text += (c ? "|" : "") + row->text(c).toStdString();
    text += "\n";
  }
  return text;
}

TEST(ProjectCompile, AFreeDocumentAloneWithoutMessages) {
  TTreeFixture f;
  TWorkingFolder cwd(f.S.ProgramFolder() + "work");
  f.Form.ProjectTreeView->setCurrentItem(Node(f.Form, "B.Toldan"));
  f.Form.ProjectTreeViewClick();
  f.Form.CompileProject1Click();
  EXPECT_EQ(f.Form.CompiledScope.Kind, 3);
  EXPECT_EQ(f.Form.CompiledScope.DocumentName, "B.Toldan");
  EXPECT_EQ(TreeText(*f.Form.ToldanTreeView), "All Documents\n  B.Toldan\n");
  EXPECT_EQ(f.Form.MessageListView->topLevelItemCount(), 0);
  // The header of the panel's captions and an underline one longer.
  const std::string header = "Class   DocumentSource      MessageTime       Date          No    Path";
  EXPECT_EQ(TWorkingFolder::Report(), header + "\n" + std::string(header.size() + 1, '_') + "\n");
}

// Top.Toldan with the symbol S1 for Child1.Toldan (entries IN and OUT), the
// child a chain of two resistors R1, R2 between the ports IN and OUT, in the
// project Design.PCF.
struct TCompileFixture {
  TScenario S{""};
  TfrmMain& Form = S.Form();
  TCompileFixture() {
    std::filesystem::create_directories(Folder(S));
    TToldanDataBase top;
    schbench::FillTopSheet(top, 1, "Child", ".Toldan");
    // A component bearing the symbol's designator.
    TSchComponent clash;
    clash.SetLocation({90000000, 20000000});
    clash.GetDesignatorText().SetText("S1");
    clash.GetCommentText().SetText("Clash");
    top.AddComponent(&clash);
    TToldanDataBase child;
    schbench::FillChainSheet(child, 2, "", true);
    EXPECT_TRUE(testing::SaveSheetFile(top, Folder(S), "Top.Toldan"));
    EXPECT_TRUE(testing::SaveSheetFile(child, Folder(S), "Child1.Toldan"));
    TSchProject project;
    for (const char* name : {"Top.Toldan", "Child1.Toldan"}) {
      auto entry = std::make_unique<TToldanCon>();
      entry->SetName(name);
      entry->SetFolder(Folder(S));
      project.AddEntry(std::move(entry));
    }
    EXPECT_TRUE(project.WriteProjectFile(Folder(S), "Design.PCF"));
    S.Files().Push(Folder(S) + "Design.PCF");
    EXPECT_TRUE(S.Trigger("File/Project", "Open"));
  }
};

TEST(ProjectCompile, AProjectNodeCompilesAndOpensEveryDocument) {
  TCompileFixture f;
  TWorkingFolder cwd(f.S.ProgramFolder() + "work");
  EXPECT_EQ(f.Form.DocumentCount(), 0);
  f.Form.ProjectTreeView->setCurrentItem(Node(f.Form, "Design.PCF"));
  f.Form.ProjectTreeViewClick();
  f.Form.CompileProject1Click();
  EXPECT_EQ(f.Form.DocumentCount(), 2);
  EXPECT_EQ(f.Form.CompiledScope.Kind, 1);
  EXPECT_EQ(f.Form.CompiledScope.DocumentCount, 2);
  // The component named like the symbol keeps the symbol out of the compiled
  // components: no sheet includes the child, which stands as a root of its own.
  EXPECT_EQ(TreeText(*f.Form.ToldanTreeView), "All Documents\n  Top.Toldan\n  Child1.Toldan\n");
  EXPECT_EQ(Rows(*f.Form.CompInfoView),
            "S1|Clash|Component|Top.Toldan\n"
            "R1|Text|Component|Child1.Toldan\n"
            "R2|Text|Component|Child1.Toldan\n"
            "1|IN|Port|Child1.Toldan\n"
            "2|OUT|Port|Child1.Toldan\n");
  EXPECT_EQ(Rows(*f.Form.NetBusInfoView),
            "All Nets|All Documents\nL0|All Documents\nL1|All Documents\nIN|All Documents\n"
            "N1|All Documents\nOUT|All Documents\n");
  const std::string message = "This SheetSymbol have Same Name with the other Component,Located on [0,100]";
  EXPECT_EQ(QString::fromStdString(Rows(*f.Form.MessageListView))
                .replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "hh:mm:ss")
                .replace(QRegularExpression("\\d\\d\\d\\d-\\d\\d-\\d\\d"), "yyyy-mm-dd")
                .toStdString(),
            "Error|Top.Toldan|Compiler|" + message + "|hh:mm:ss|yyyy-mm-dd|1|\n");
  // Widths: level 5, document 10, message 75, path 0. The header pads each
  // caption by its column's width; each field is followed by its width less its
  // length plus one, and three spaces.
  const std::string header = "Class" + std::string(6, ' ') + "Document" + std::string(5, ' ') + "Source" +
                             std::string(6, ' ') + "Message" + std::string(73, ' ') + "Time" + std::string(7, ' ') +
                             "Date" + std::string(10, ' ') + "No" + std::string(4, ' ') + "Path";
  ASSERT_EQ(header.size(), 151u);
  EXPECT_EQ(TWorkingFolder::Report(), header + "\n" + std::string(152, '_') + "\n" +
                                          "Error    Top.Toldan    Compiler   " + message +
                                          "    hh:mm:ss   yyyy-mm-dd       1 \n");
  EXPECT_EQ(f.Form.CompiledScope.ProjectName, "Design.PCF");

  // A click on the message brings up its sheet with its objects selected.
  f.Form.ActivateDocumentWindow(1);
  f.Form.MessageListViewClick(f.Form.MessageListView->topLevelItem(0));
  const TToldanDataBase& top = *f.Form.ActiveFrame()->GetSheet();
  EXPECT_EQ(top.GetFileName(), "Top.Toldan");
  EXPECT_EQ(top.GetSheetSymbol(0)->GetSelected() + top.GetComponent(0)->GetSelected(), 2);
  f.Form.ActiveFrame()->ClearSelection();

  // A net-view row "All nets" in any case is the row of all nets; a net row
  // lists its members.
  QTreeWidgetItem all({"aLL nETS", "All Documents"});
  f.Form.NetBusInfoViewClick(&all);
  EXPECT_EQ(f.Form.PinEntryPortInfoView->headerItem()->text(1).toStdString(), "SheetEntry/Port Name");
  EXPECT_EQ(f.Form.NetBusInfoView->topLevelItemCount(), 6);
  QTreeWidgetItem in({"IN", "All Documents"});
  f.Form.NetBusInfoViewClick(&in);
  EXPECT_EQ(f.Form.PinEntryPortInfoView->headerItem()->text(1).toStdString(), "Pin/SheetEntry/Port Name");
  EXPECT_NE(Rows(*f.Form.PinEntryPortInfoView).find("|IN|Input|Port|IN|"), std::string::npos)
      << Rows(*f.Form.PinEntryPortInfoView);

  // A component row brings up its sheet with the component selected, and
  // lists its pins (the pins of the chain all bear the name "1") with their nets.
  f.Form.ShowProjectNets();
  f.Form.CompInfoViewClick(f.Form.CompInfoView->topLevelItem(1));
  const TToldanDataBase& child = *f.Form.ActiveFrame()->GetSheet();
  EXPECT_EQ(child.GetFileName(), "Child1.Toldan");
  EXPECT_EQ(child.GetComponent(0)->GetSelected(), 1);
  EXPECT_EQ(f.Form.ActiveFrame()->GetSelectionSet().GetComponentCount(), 1);
  EXPECT_EQ(f.Form.PinEntryPortInfoView->headerItem()->text(1).toStdString(), "Pin Name");
  EXPECT_EQ(Rows(*f.Form.PinEntryPortInfoView), "1|1|IN|Pin|R1|Child1.Toldan\n2|1|N1|Pin|R1|Child1.Toldan\n");
  EXPECT_EQ(f.Form.PinRowIds.size(), 2u);
  f.Form.ActiveFrame()->ClearSelection();

  // A document leaving the project makes the results stale.
  f.Form.ProjectTreeView->setCurrentItem(Node(f.Form, "Child1.Toldan"));
  f.Form.ProjectTreeViewClick();
  ASSERT_TRUE(f.Form.PreparePrjPopup());
  f.Form.RemovefromProject1Click();
  EXPECT_EQ(f.Form.CompiledScope.Kind, 0);
  EXPECT_EQ(TreeText(*f.Form.ToldanTreeView), "All Documents\n");
  EXPECT_EQ(f.Form.MessageListView->topLevelItemCount(), 0);
  EXPECT_EQ(f.Form.CompInfoView->topLevelItemCount(), 0);
}

// A compiled document taken out of its project (to the free documents), the
// project then closed: its window still draws, without the closed project's
// messages.
TEST(ProjectCompile, ADocumentLeavingTheProjectStopsMarkingItsMessages) {
  TCompileFixture f;
  TWorkingFolder cwd(f.S.ProgramFolder() + "work");
  f.Form.ProjectTreeView->setCurrentItem(Node(f.Form, "Design.PCF"));
  f.Form.ProjectTreeViewClick();
  f.Form.CompileProject1Click();
  ASSERT_EQ(f.Form.DocumentCount(), 2);
  ASSERT_EQ(f.Form.MessageListView->topLevelItemCount(), 1);
  f.Form.ProjectTreeView->setCurrentItem(Node(f.Form, "Top.Toldan"));
  f.Form.ProjectTreeViewClick();
  ASSERT_TRUE(f.Form.PreparePrjPopup());
  f.Form.RemovefromProject1Click();
  EXPECT_EQ(TreeText(*f.Form.ProjectTreeView),
            "Design.PCF\n  Source Documents\n    Child1.Toldan\nFree Documents\n  Source Documents\n    Top.Toldan\n");
  f.Form.CurrentProject = f.Form.GetWorkspace().FindProject(Folder(f.S), "Design.PCF");
  f.S.Boxes().Push(MsgResult::No);
  f.S.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(f.Form.PrjCloseClick());
  ASSERT_EQ(f.Form.DocumentCount(), 1);
  f.Form.ActivateDocumentWindow(0);
  ASSERT_EQ(f.Form.ActiveFrame()->GetSheet()->GetFileName(), "Top.Toldan");
  f.Form.ActiveFrame()->Redraw();
  EXPECT_EQ(f.Form.MessageListView->topLevelItemCount(), 0);
}

// Annotate over the current project opens every document and numbers past the
// designators any of them holds; among the free documents the project scope
// does nothing.
TEST(ProjectCompile, AnnotateTheWholeProject) {
  TCompileFixture f;
  TSchProject* project = f.Form.CurrentProject;
  ASSERT_NE(project, nullptr);
  TToldanDataBase& top = *project->FindEntry("Top.Toldan", {})->GetSheet();
  TSchComponent unnumbered;
  unnumbered.SetLocation({10000000, 10000000});
  unnumbered.GetDesignatorText().SetText("R?");
  top.AddComponent(&unnumbered);
  f.Form.ShowProjectDocument(project->GetFolder(), project->GetName(), "Top.Toldan", project->GetFolder());
  ASSERT_EQ(f.Form.DocumentCount(), 1);
  testing::TNextModal<TCompAnnotateDlg> annotate{[](TCompAnnotateDlg& d) {
    d.ComboBox1->setCurrentIndex(1);
    d.NumberEidt->setText("1");
    d.OKBtn->click();
  }};
  annotate.Arm();
  ASSERT_TRUE(f.S.Trigger("Tools", "Annotate"));
  ASSERT_TRUE(annotate.Seen);
  EXPECT_EQ(f.Form.DocumentCount(), 2);
  EXPECT_EQ(top.GetComponent(top.GetComponentCount() - 1)->GetDesignatorText().GetText(), "R3");
}

// Find Complete Net on a label: the whole project compiles, its net row is
// chosen and its members listed and selected, the Navigator comes up.
TEST(ProjectCompile, ShowNetInNavigatorFindsTheLabelsNet) {
  TCompileFixture f;
  TWorkingFolder cwd(f.S.ProgramFolder() + "work");
  TSchProject* project = f.Form.CurrentProject;
  ASSERT_NE(project, nullptr);
  f.Form.ShowProjectDocument(project->GetFolder(), project->GetName(), "Child1.Toldan", project->GetFolder());
  TSchPCBFrame& frame = *f.Form.ActiveFrame();
  ASSERT_GT(frame.GetSheet()->GetNetLabelCount(), 0);
  TNetLabel* label = frame.GetSheet()->GetNetLabel(0);
  frame.GetSelectionSet().AttachNetLabel(label);
  f.Form.ShowNetInNavigator(frame.GetSelectionSet());
  EXPECT_EQ(f.Form.CompiledScope.Kind, 1);
  EXPECT_EQ(f.Form.ActiveFrame()->GetSheet()->GetFileName(), "Child1.Toldan");
  ASSERT_NE(f.Form.NetBusInfoView->currentItem(), nullptr);
  EXPECT_EQ(f.Form.NetBusInfoView->currentItem()->text(0).toStdString(), label->GetNetName());
  EXPECT_EQ(f.Form.PinEntryPortInfoView->headerItem()->text(1).toStdString(), "Pin/SheetEntry/Port Name");
  EXPECT_GT(f.Form.PinEntryPortInfoView->topLevelItemCount(), 0);
  std::int32_t selectedWires = 0;
  for (std::int32_t i = 0; i < frame.GetSheet()->GetWireCount(); ++i)
    selectedWires += frame.GetSheet()->GetWire(i)->GetSelected();
  EXPECT_GT(selectedWires, 0);
  EXPECT_TRUE(f.Form.Pane(TSchPane::Navigator)->isVisible());
  frame.ClearSelection();
}

// The project's bill of materials is named after its last document, the
// document's after the active sheet; the column list takes the parameter names.
TEST(ProjectCompile, BillOfMaterialsReportPaths) {
  TCompileFixture f;
  TSchProject* project = f.Form.CurrentProject;
  ASSERT_NE(project, nullptr);
  f.Form.ShowProjectDocument(project->GetFolder(), project->GetName(), "Top.Toldan", project->GetFolder());
  testing::TModalAnswer close([](QDialog& dialog) { dialog.reject(); });
  f.S.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(f.S.Trigger("Reports", "Bill Material"));
  EXPECT_EQ(f.Form.LastBillOfMaterialsPath, Folder(f.S) + "Child1.Toldan");
  f.S.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(f.S.Trigger("Reports", "Bill Material"));
  EXPECT_EQ(f.Form.LastBillOfMaterialsPath, Folder(f.S) + "Top.Toldan");
  EXPECT_EQ(BoxTexts(f.S),
            (std::vector<std::string>{"Do you Want To Create Project  Or Current Document Report ,Yes Or No",
                                      "Do you Want To Create Project  Or Current Document Report ,Yes Or No"}));
  // The library showed its dialog both times.
  EXPECT_EQ(close.Titles.size(), 2);
}

}  // namespace
}  // namespace schematic
