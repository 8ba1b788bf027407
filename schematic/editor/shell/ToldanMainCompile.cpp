// Compiling a project or a document and what shows the result: the message
// panel, the report "Compile.txt" and the Navigator with the compiled hierarchy,
// its components, nets and pins. Also the commands built on a compile or on the
// sheets' components: netlists, bills of materials, project options, Annotate
// and ReAnnotate.
#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "outside/Wordane/Wordane.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "plugins/reports/ReportListView.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/AnnotateDialogs.h"
#include "schematic/editor/dialogs/ProjectOptionsDialog.h"
#include "schematic/editor/shell/DockPanes.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/SheetHierarchy.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/CompClass.h"
#include "schematic/model/CompInfo.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/NetClass.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PinNet.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetNetlist.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/SingleNet.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// The order of the two entries matters: CreateNetlist writes the text netlist when the save dialog
// returns filter index 2 and the binary one otherwise.
constexpr const char* kNetlistFilter = "Zentrio File(*.Net)|*.Net|Protel File(*.Net)|*.Net";
constexpr std::string_view kNetlistExtension = ".Net";
// Fatal errors listed in the question before a netlist is written; the rest are counted.
constexpr std::size_t kFatalErrorsListed = 10;
// How long the status bar says that a compile found nothing, in milliseconds.
constexpr int kCompileNoteTime = 10000;
// Names the group whose nets ShowProjectNets lists one by one. NetBusInfoViewClick also tests for
// this text first, so the group counts as kind 1 without a call to GetNetlabelKind.
constexpr const char* kAllNets = "All Nets";
// Text of the tree's fixed first node. NetBusInfoViewClick also compares a row's Document cell
// with it to choose the project's merged documents instead of a single sheet.
constexpr const char* kWholeProject = "All Documents";
// The sheet a Navigator tree node shows.
constexpr int kSheetRole = Qt::UserRole + 1;

// Makes a flat list out of a tree widget: without root decoration its top-level items look like
// table rows. The parent owns the view, and the click handlers read cells by column number, so the
// order of the columns passed in matters.
QTreeWidget* MakeNavigatorView(QWidget* parent, const char* name, const QStringList& columns) {
  auto* view = new QTreeWidget(parent);
  view->setObjectName(name);
  view->setRootIsDecorated(false);
  view->setColumnCount(static_cast<int>(columns.size()));
  view->setHeaderLabels(columns);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  return view;
}

// " (" + names n-1 .. 0 joined by "_" + ")", or nothing without names.
template <typename TPaths>
std::string InstanceSuffix(const TPaths& owner) {
  // The names run from the last index down to 0: with "A" at 0, "B" at 1 and "C" at 2 the result
  // is "(C_B_A)". No space precedes the bracket, so the click handlers get the plain name back by
  // cutting the row's text at the first "(".
  const std::int32_t count = owner.GetPathCount();
  if (count < 1) return {};
  std::string text = "(";
  for (std::int32_t i = count - 1; i >= 0; --i) {
    text += owner.GetPath(i);
    if (i > 0) text += "_";
  }
  return text + ")";
}

// A type beyond the table is shown as its number instead of being read past the end: 0 gives
// "InPut", 7 gives "Power" and 8 gives "8".
std::string PinTypeText(std::uint8_t type) {
  static const char* const kTypes[] = {"InPut",   "Bidirectional", "OutPut",  "OpenCollector",
                                       "Passive", "Hiz",           "Emitter", "Power"};
  return type < std::size(kTypes) ? kTypes[type] : std::to_string(type);
}

// Same fallback as PinTypeText, with four names: 3 gives "Bidirectional" and 4 gives "4". Sheet
// entries and ports share this table.
std::string IOKindText(std::uint8_t kind) {
  static const char* const kKinds[] = {"Unspecified", "Output", "Input", "Bidirectional"};
  return kind < std::size(kKinds) ? kKinds[kind] : std::to_string(kind);
}

// The item's constructor appends it to the view, which then owns it. Cell i goes into column i, so
// the callers must list the cells in the order of that view's headers.
void AddViewRow(QTreeWidget* view, const std::vector<std::string>& cells) {
  auto* row = new QTreeWidgetItem(view);
  for (std::size_t i = 0; i < cells.size(); ++i) row->setText(static_cast<int>(i), QString::fromStdString(cells[i]));
}

// The size is settled before the move, because the offset to the middle is taken from the dialog's
// own rectangle. Without a primary screen the dialog stays where it is.
void CentreCompileDialog(QDialog& dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dialog.adjustSize();
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
  }
}

// Compares addresses and does not look inside the project, so it can be asked about a pointer kept
// from an earlier compile whose project may have been closed since. Null gives false, which lets
// callers use the project right after a true answer.
bool IsOpenProject(const TFilesystem& workspace, const TSchProject* project) {
  if (project == nullptr) return false;
  for (std::int32_t p = 0; p < workspace.GetProjectCount(); ++p)
    if (workspace.GetProject(p) == project) return true;
  return false;
}

// A count of zero or less gives an empty text. The check must come before the cast, as a negative
// count turned into size_t would ask for a huge string.
std::string ReportSpaces(std::int64_t count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : "";
}

// The components whose designator holds no "?", in sheet order.
void CollectNumbered(const TToldanDataBase& sheet, std::vector<TSchComponent*>& list) {
  // "R1" is taken and "R?" is not. The pointers go to the end of the list, which is not cleared
  // here, so one list can gather several sheets; the components still belong to their sheets.
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    TSchComponent* component = sheet.GetComponent(i);
    if (component->GetDesignatorText().GetText().find('?') == std::string::npos) list.push_back(component);
  }
}

}  // namespace

// ---- the panes ----

void TfrmMain::BuildNavigatorPanes() {
  // Fills the two dock panes and connects the clicks. It has to run before any compile, since
  // RefreshNavigator, the Fill methods and WriteCompileReport use the views created here without
  // checking them for null.
  QDockWidget* navigator = Pane(TSchPane::Navigator);
  auto* body = new QSplitter(Qt::Vertical, navigator);
  body->setObjectName("NavigatorBody");
  ToldanTreeView = new QTreeWidget(body);
  ToldanTreeView->setObjectName("ToldanTreeView");
  ToldanTreeView->setHeaderHidden(true);
  // This first node is permanent: RefreshNavigator and ClearStaleNavigator delete its children but
  // keep the node itself, and both fetch it as top-level item 0 without a null check.
  new QTreeWidgetItem(ToldanTreeView, {kWholeProject});
  // CompInfoViewClick reads columns 0, 2 and 3 of this view, so changing the order here means
  // changing the handler and FillComponentView too.
  CompInfoView = MakeNavigatorView(body, "NavigatorComponents", {"Instance", "Comment", "Type", "Document"});
  NetBusInfoView = MakeNavigatorView(body, "NavigatorNets", {"Net/Bus", "Document"});
  // Six blank headers reserve the columns; SetPinViewColumns writes the real captions once it is
  // known what kind of object is shown.
  PinEntryPortInfoView = MakeNavigatorView(body, "PinEntryPortInfoView", {"", "", "", "", "", ""});
  // The pane's former content is deleted first, because setWidget only puts the new widget in its
  // place and the old one would stay behind as a hidden child. Deleting null does nothing.
  delete navigator->widget();
  navigator->setWidget(body);
  connect(ToldanTreeView, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node) { ToldanTreeViewClick(node); });
  connect(CompInfoView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { CompInfoViewClick(row); });
  connect(NetBusInfoView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { NetBusInfoViewClick(row); });

  QDockWidget* messages = Pane(TSchPane::Message);
  // Column 6, "No", is the key with which MessageListViewClick finds the message again.
  // WriteCompileReport takes its captions from this header and reads eight of them.
  MessageListView = MakeNavigatorView(messages, "MessageListView",
                                      {"Class", "Document", "Source", "Message", "Time", "Date", "No", "Path"});
  delete messages->widget();
  messages->setWidget(MessageListView);
  connect(MessageListView, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row) { MessageListViewClick(row); });
}

// ---- compiling ----

void TfrmMain::CompileProject1Click() {
  // Pins the compile to the project that is current now. The Navigator's handlers go on using
  // ShownProject afterwards, even when another project becomes current.
  ShownProject = CurrentProject;
  QTreeWidgetItem* node = ProjectTreeView->currentItem();
  if (node == nullptr || ShownProject == nullptr) return;
  // Node kind 3 compiles the document behind the node and kind 1 the whole project. Other nodes
  // compile with kind 0 and no name. A document node without an entry does nothing.
  switch (GetTreeNodeKind(node)) {
    case 3: {
      const TToldanCon* entry = EntryOfNode(node);
      if (entry != nullptr) CompileScope(1, entry->GetFolder(), entry->GetName());
      break;
    }
    case 1:
      CompileScope(2, ShownProject->GetFolder(), ShownProject->GetName());
      break;
    default:
      CompileScope(0, {}, {});
      break;
  }
}

// Notes what is being compiled so that ClearStaleNavigator can later tell whether it still exists.
// Names and folders are stored rather than pointers, as the project may be gone by then. Needs a
// non-null ShownProject, which CompileScope has checked.
void TfrmMain::RememberCompiledScope(std::int32_t kind, const std::string& name) {
  TSchProject& project = *ShownProject;
  const TToldanCon* current = project.GetCurrent();
  const std::string currentFolder = current != nullptr ? current->GetFolder() : std::string();
  // The stored kind is not the compile kind: compile kind 1 is kept as 2 and compile kind 2 as 1,
  // while free documents are kept as 3 whatever was compiled. ClearStaleNavigator tests these
  // stored values.
  if (project.IsFreeDocuments()) {
    CompiledScope = {3, project.GetName(), project.GetFolder(), name, currentFolder, project.GetEntryCount()};
  } else if (kind == 1) {
    CompiledScope = {2, project.GetName(), project.GetFolder(), name, currentFolder, project.GetEntryCount()};
  } else if (kind == 2) {
    CompiledScope = {1, project.GetName(), project.GetFolder(), name, {}, project.GetEntryCount()};
  }
}

void TfrmMain::OpenAllProjectDocuments(TSchProject& project) {
  // Opening a window makes its project current; the list is read by index as
  // the entries stay where they are.
  const std::string folder = project.GetFolder();
  // Folder and name are copied once, before the first window opens, and the same two values are
  // used for each entry.
  const std::string name = project.GetName();
  for (std::int32_t i = 0; i < project.GetEntryCount(); ++i) {
    const TToldanCon* entry = project.GetEntry(i);
    ShowProjectDocument(folder, name, entry->GetName(), entry->GetFolder());
  }
}

// The common path of the compile commands: note the scope, open the documents, compile, hand the
// messages to the windows, then refresh the Navigator and write the report. Callers set
// ShownProject first; a null or closed project ends the call before anything changes.
void TfrmMain::CompileScope(std::int32_t kind, const std::string& folder, const std::string& name) {
  if (!IsOpenProject(*Workspace, ShownProject)) return;
  // Noted before the windows open, so the folder kept for a document is that of the entry current
  // when the command was given.
  RememberCompiledScope(kind, name);
  TSchProject& project = *ShownProject;
  OpenAllProjectDocuments(project);
  const TSchUserSettings* settings = Workspace->GetSettings();
  // Without user settings the duplicate-names flag falls back to 0. CreateNetlist reads the same
  // setting for its pin paths, so the compile and the netlist follow one choice.
  project.Compile(kind, folder, settings != nullptr ? settings->GetAllowDuplicateNames() : 0, name);
  for (std::int32_t i = 0; i < project.GetEntryCount(); ++i)
    if (TToldanForm* window = DocumentWindow(project.GetEntry(i)->GetWindowIndex())) {
      // The frame receives the address of the project's own list, not a separate one, and is then
      // redrawn with the new messages. Entries without a window are passed over.
      window->Frame().SetMessageList(&project.GetMessages());
      window->Frame().Redraw();
    }
  RefreshNavigator();
  WriteCompileReport(project.GetMessages());
  // An empty message panel alone would not tell a clean design from a compile
  // that did not run: the status bar says so for a while.
  if (project.GetMessages().empty())
    statusBar()->showMessage(QStringLiteral("The compile found no warnings, errors or fatal errors"), kCompileNoteTime);
  else
    statusBar()->clearMessage();
}

// Rebuilds the panel from ShownProject. The view is cleared before the project is checked, so a
// closed project leaves the panel empty instead of showing its old messages.
void TfrmMain::FillMessagePanel() {
  MessageListView->clear();
  if (!IsOpenProject(*Workspace, ShownProject)) return;
  std::vector<TMessageRow> rows;
  ShownProject->FillMessageView(rows);
  for (const TMessageRow& row : rows) {
    // The caption becomes column 0 and the row's columns follow it, so Columns[5] ends up in view
    // column 6, the number that MessageListViewClick reads.
    std::vector<std::string> cells{row.Caption};
    cells.insert(cells.end(), row.Columns.begin(), row.Columns.end());
    AddViewRow(MessageListView, cells);
  }
}

// Rebuilds the tree from the compiled hierarchy, then the component and net lists, then the
// messages. The messages come last and outside the condition, so the panel is refreshed even when
// the project is no longer open.
void TfrmMain::RefreshNavigator() {
  QTreeWidgetItem* first = ToldanTreeView->topLevelItem(0);
  // takeChildren detaches the children before they are deleted, and the fixed first node stays.
  // The loop below runs from the end down to 1, so removing an item does not shift those still to
  // be visited.
  qDeleteAll(first->takeChildren());
  for (int i = ToldanTreeView->topLevelItemCount() - 1; i > 0; --i) delete ToldanTreeView->takeTopLevelItem(i);
  if (IsOpenProject(*Workspace, ShownProject)) {
    // Each node of the hierarchy under its parent's tree node; the included
    // children follow in order.
    std::function<void(TFileHier&, QTreeWidgetItem*)> add = [&](TFileHier& element, QTreeWidgetItem* parent) {
      const TToldanDataBase* sheet = element.GetSheet();
      const std::string sheetName = sheet != nullptr ? sheet->GetFileName() : element.GetFileName();
      // A root shows the sheet name alone, while a child adds its own name: sheet "Power.Toldan"
      // under the name "U1" reads "Power.Toldan(U1)". Without a loaded sheet the element's file
      // name stands in.
      const std::string text = element.GetParent() == nullptr ? sheetName : sheetName + "(" + element.GetName() + ")";
      auto* node = new QTreeWidgetItem(parent, {QString::fromStdString(text)});
      // The node stores a plain pointer that owns nothing and is null for an element without a
      // sheet. ToldanTreeViewClick compares it with the project's sheets before showing one.
      node->setData(0, kSheetRole, QVariant::fromValue(static_cast<void*>(element.GetSheet())));
      element.SetTreeNode(node);
      for (std::int32_t c = 0; c < element.GetChildCount(); ++c)
        if (TFileHier* child = element.GetChild(c); child != nullptr && child->GetFound() == 1) add(*child, node);
    };
    TPrjHierSystem& hierarchy = ShownProject->GetHierarchy();
    for (std::int32_t r = 0; r < hierarchy.GetRootCount(); ++r) add(*hierarchy.GetRoot(r), first);
    // Expanding comes after the nodes are in place, because it acts on the items present at the
    // time of the call.
    ToldanTreeView->expandAll();
    ShowProjectNets();
  }
  FillMessagePanel();
}

// ---- the Navigator's views ----

void TfrmMain::FillComponentView(const TCompSystem& components) {
  CompInfoView->clear();
  for (std::int32_t c = 0; c < components.GetClassCount(); ++c) {
    const TCompClass* group = components.GetClassAt(c);
    if (group == nullptr) continue;
    // Three passes over each class give a fixed order: its components first, then its sheet
    // symbols, then its ports, whatever order the entries are stored in.
    for (const std::uint8_t kind : {kCompInfoComponent, kCompInfoSheetSymbol, kCompInfoPort})
      for (std::int32_t i = 0; i < group->GetEntryCount(); ++i) {
        const TCompInfo* info = group->GetEntry(i);
        if (info->GetKind() != kind) continue;
        if (kind == kCompInfoComponent) {
          const TSchComponent* component = info->GetComponent();
          // The suffix tells instances of one designator apart. CompInfoViewClick cuts it off
          // again before searching by designator.
          AddViewRow(CompInfoView, {info->GetDesignator() + InstanceSuffix(*info),
                                    component != nullptr ? component->GetCommentText().GetText() : std::string(),
                                    "Component", info->GetDocumentName()});
        } else if (kind == kCompInfoSheetSymbol) {
          const TSheetSymbol* symbol = info->GetSheetSymbol();
          AddViewRow(CompInfoView,
                     {info->GetDesignator(), symbol != nullptr ? symbol->GetFileNameText().GetText() : std::string(),
                      "SheetSymbol", info->GetDocumentName()});
        } else {
          const TPort* port = info->GetPort();
          // A port has its id in the Instance column instead of a designator. CompInfoViewClick
          // turns this text back into a number to find the port, so the cell must hold the id
          // alone.
          AddViewRow(CompInfoView, {port != nullptr ? std::to_string(port->GetId()) : std::string(),
                                    port != nullptr ? port->GetNameText().GetText() : std::string(), "Port",
                                    info->GetDocumentName()});
        }
      }
  }
}

// Writes one row for each net class and, directly below the class that matches both the given name
// and document, one row for each of its nets. The other classes stay closed, which makes the flat
// list act like a tree with one open branch. Letter case is ignored in both comparisons.
void TfrmMain::FillNetView(const TNetSystem& nets, const std::string& expanded, const std::string& document) {
  NetBusInfoView->clear();
  for (std::int32_t g = 0; g < nets.GetGroupCount(); ++g) {
    const TNetClass* group = nets.GetGroupAt(g);
    if (group == nullptr) continue;
    AddViewRow(NetBusInfoView, {group->GetName() + InstanceSuffix(*group), group->GetDocumentName()});
    if (!platform::SameText(platform::CutShortText(group->GetName(), 64), expanded) ||
        !platform::SameText(group->GetDocumentName(), document))
      continue;
    for (std::int32_t n = 0; n < group->GetNetCount(); ++n) {
      const TSingleNet* net = group->GetNet(n);
      AddViewRow(NetBusInfoView, {net->GetName() + InstanceSuffix(*net), net->GetDocumentName()});
    }
  }
}

// Shows the project as a whole, taken from the merged documents of the hierarchy, with the "All
// Nets" class opened. ShownProject must be open; the callers check that.
void TfrmMain::ShowProjectNets() {
  const TToldanDataBase* all = ShownProject->GetHierarchy().GetAllDocuments();
  FillComponentView(*all->GetCompSystem());
  FillNetView(*all->GetNetSystem(), kAllNets, all->GetFileName());
  PinEntryPortInfoView->clear();
  // PinRowIds runs parallel to the rows of PinEntryPortInfoView, so clearing the one without the
  // other would leave ids that belong to no row.
  PinRowIds.clear();
}

void TfrmMain::ShowDocumentNets(TToldanDataBase& sheet) {
  CompInfoView->clear();
  NetBusInfoView->clear();
  FillComponentView(*sheet.GetCompSystem());
  // The sheet's own all-nets class is opened by the name it carries, where the project view uses
  // the fixed text.
  FillNetView(*sheet.GetNetSystem(), sheet.GetNetSystem()->AllNets().GetName(), sheet.GetFileName());
  PinEntryPortInfoView->clear();
  PinRowIds.clear();
}

// Empties the pin view and sets the captions for what is shown next: 1 for a net class, 6 for a
// single net, 3 for a component and 42 for a sheet symbol. It must be called before rows are
// added, since it clears them along with PinRowIds.
void TfrmMain::SetPinViewColumns(std::int32_t kind) {
  PinEntryPortInfoView->clear();
  PinRowIds.clear();
  const char* second = nullptr;
  const char* third = nullptr;
  const char* fifth = nullptr;
  switch (kind) {
    case 1:
      second = "SheetEntry/Port Name";
      third = "Electrical Type";
      fifth = "Component/SheetSymbol";
      break;
    case 3:
      second = "Pin Name";
      third = "Net Name";
      fifth = "Component";
      break;
    case 6:
      second = "Pin/SheetEntry/Port Name";
      third = "Electrical Type";
      fifth = "Component/SheetSymbol";
      break;
    case 42:
      second = "SheetEntry Name";
      third = "Net Name";
      fifth = "SheetSymbol";
      break;
    default:
      // An unlisted kind leaves the view empty under its previous captions and avoids passing the
      // null captions on.
      return;
  }
  PinEntryPortInfoView->setHeaderLabels({"Designator", second, third, "Type", fifth, "Document"});
}

// Lists the sheet entries of a net class and then its ports. The pins of its nets are not listed
// here; ShowNetMembers does that for one net.
void TfrmMain::ShowNetClassMembers(const TNetClass& group) {
  SetPinViewColumns(1);
  for (std::int32_t i = 0; i < group.GetSheetEntryCount(); ++i) {
    const TSheetEntry* entry = group.GetSheetEntry(i);
    AddViewRow(PinEntryPortInfoView, {{},
                                      entry->GetNameText().GetText(),
                                      IOKindText(entry->GetIOType()),
                                      "SheetEntry",
                                      entry->GetOwnerDesignator(),
                                      group.GetDocumentName()});
    // Each row needs its id to keep PinRowIds in step with the view. Rows that stand for no pin
    // get -1.
    PinRowIds.push_back(-1);
  }
  for (std::int32_t i = 0; i < group.GetPortCount(); ++i) {
    const TPort* port = group.GetPort(i);
    AddViewRow(PinEntryPortInfoView,
               {std::to_string(port->GetId()), port->GetNameText().GetText(), IOKindText(port->GetIOType()), "Port",
                port->GetNameText().GetText(), group.GetDocumentName()});
    PinRowIds.push_back(-1);
  }
}

// Lists a net's pins, sheet entries and ports, in that order. With select 1 the same objects, and
// the net's wires too, are marked as selected. A click in the net list passes 0 and so marks
// nothing, while ShowNetInNavigator passes 1.
void TfrmMain::ShowNetMembers(const TSingleNet& net, std::uint8_t select) {
  SetPinViewColumns(6);
  for (std::int32_t i = 0; i < net.GetPinCount(); ++i) {
    const TPinNet* member = net.GetPin(i);
    TPin* pin = member->GetPin();
    AddViewRow(PinEntryPortInfoView,
               {member->GetPinDesignator(), pin != nullptr ? pin->GetNameText().GetText() : std::string(),
                pin != nullptr ? PinTypeText(pin->GetElectricalType()) : std::string(), "Pin",
                member->GetComponentDesignator(), net.GetDocumentName()});
    PinRowIds.push_back(pin != nullptr ? pin->GetId() : -1);
    if (select == 1 && pin != nullptr) pin->SetSelected(1);
  }
  for (std::int32_t i = 0; i < net.GetSheetEntryCount(); ++i) {
    TSheetEntry* entry = net.GetSheetEntry(i);
    AddViewRow(PinEntryPortInfoView, {{},
                                      entry->GetNameText().GetText(),
                                      IOKindText(entry->GetIOType()),
                                      "SheetEntry",
                                      entry->GetOwnerDesignator(),
                                      net.GetDocumentName()});
    PinRowIds.push_back(-1);
    if (select == 1) entry->SetSelected(1);
  }
  for (std::int32_t i = 0; i < net.GetPortCount(); ++i) {
    TPort* port = net.GetPort(i);
    AddViewRow(PinEntryPortInfoView,
               {std::to_string(port->GetId()), port->GetNameText().GetText(), IOKindText(port->GetIOType()), "Port",
                port->GetNameText().GetText(), net.GetDocumentName()});
    PinRowIds.push_back(-1);
    if (select == 1) port->SetSelected(1);
  }
  // Wires are marked in a loop of their own because they have no row in the pin view.
  if (select == 1)
    for (std::int32_t i = 0; i < net.GetWireCount(); ++i) net.GetWire(i)->SetSelected(1);
}

void TfrmMain::ToldanTreeViewClick(QTreeWidgetItem* node) {
  if (node == nullptr || !IsOpenProject(*Workspace, ShownProject)) return;
  // The first node stands for the whole project. Without children no hierarchy has been listed, so
  // the click changes nothing.
  if (node == ToldanTreeView->topLevelItem(0)) {
    if (node->childCount() > 0) ShowProjectNets();
    return;
  }
  const auto* sheet = static_cast<const TToldanDataBase*>(node->data(0, kSheetRole).value<void*>());
  if (sheet == nullptr) return;
  // The sheet is looked up again among the shown project's documents: the node
  // may outlive it.
  TToldanCon* entry = nullptr;
  // The stored pointer is only compared here, not followed. From here on the sheet is reached
  // through the entry found, and a node whose sheet is no longer in the project ends the click.
  for (std::int32_t i = 0; i < ShownProject->GetEntryCount() && entry == nullptr; ++i)
    if (ShownProject->GetEntry(i)->GetSheet() == sheet) entry = ShownProject->GetEntry(i);
  if (entry == nullptr) return;
  ShowProjectDocument(ShownProject->GetFolder(), ShownProject->GetName(), entry->GetName(), entry->GetFolder());
  ShowDocumentNets(*entry->GetSheet());
}

// A class row opens that class in the list and shows its entries and ports; a net row shows the
// net's members. The row's text is read before anything else, because FillNetView deletes the row
// that was clicked.
void TfrmMain::NetBusInfoViewClick(QTreeWidgetItem* row) {
  if (row == nullptr || !IsOpenProject(*Workspace, ShownProject)) return;
  std::string name = row->text(0).toStdString();
  // Cuts off the instance suffix, so "GND(U2_U1)" is searched as "GND".
  if (const std::size_t bracket = name.find('('); bracket != std::string::npos) name.resize(bracket);
  const std::string document = row->text(1).toStdString();
  // The click makes the compiled project the current one, even if the user had moved to another
  // since the compile.
  CurrentProject = ShownProject;
  TToldanDataBase* sheet = nullptr;
  if (platform::SameText(document, kWholeProject)) {
    sheet = ShownProject->GetHierarchy().GetAllDocuments();
  } else if (TToldanCon* entry = ShownProject->FindEntry(document, {})) {
    sheet = entry->GetSheet();
  }
  if (sheet == nullptr) return;
  // Kind 1 is handled as a net class and kind 6 as a single net; for other kinds the views stay as
  // they are.
  const std::int32_t kind = platform::SameText(name, kAllNets) ? 1 : GetNetlabelKind(name.c_str());
  if (kind == 1) {
    FillNetView(*sheet->GetNetSystem(), name, sheet->GetFileName());
    PinEntryPortInfoView->clear();
    PinRowIds.clear();
    const TNetSystem& nets = *sheet->GetNetSystem();
    for (std::int32_t g = 0; g < nets.GetGroupCount(); ++g)
      if (const TNetClass* group = nets.GetGroupAt(g); group != nullptr && platform::SameText(group->GetName(), name)) {
        ShowNetClassMembers(*group);
        // Stops at the first class of that name, as each further call would clear the pin view and
        // replace the members just listed.
        break;
      }
  } else if (kind == 6) {
    if (const TSingleNet* net = sheet->GetNetSystem()->AllNets().FindNetNamed(name)) ShowNetMembers(*net, 0);
  }
}

namespace {

// The name of the net of the sheet that holds the pin; empty when none does.
std::string NetNameOfPin(const TToldanDataBase& sheet, const TPin* pin) {
  // A linear search through the sheet's nets that compares pin addresses, so the pin must come
  // from this same sheet. ShowObjectPins calls it once for each pin, and the first net holding the
  // pin wins.
  const TNetClass& nets = sheet.GetNetSystem()->AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet* net = nets.GetNet(n);
    for (std::int32_t p = 0; p < net->GetPinCount(); ++p)
      if (net->GetPin(p)->GetPin() == pin) return net->GetName();
  }
  return {};
}

}  // namespace

// Opens the document of the clicked row, selects the object on its sheet and lists its pins or
// entries. The texts are copied from the row before the document is opened, so later steps do not
// depend on the row.
void TfrmMain::CompInfoViewClick(QTreeWidgetItem* row) {
  if (row == nullptr || !IsOpenProject(*Workspace, ShownProject)) return;
  const std::string document = row->text(3).toStdString();
  const std::string type = row->text(2).toStdString();
  std::string instance = row->text(0).toStdString();
  if (const std::size_t bracket = instance.find('('); bracket != std::string::npos) instance.resize(bracket);
  std::string folder;
  if (ShownProject->IsFreeDocuments())
    if (const QTreeWidgetItem* second = ToldanTreeView->topLevelItem(0)->child(0))
      if (const auto* sheet = static_cast<const TToldanDataBase*>(second->data(0, kSheetRole).value<void*>()))
        folder = sheet->GetFilePath();
  const TToldanCon* entry = ShownProject->FindEntry(document, folder);
  if (entry == nullptr) return;
  ShowProjectDocument(ShownProject->GetFolder(), ShownProject->GetName(), entry->GetName(), entry->GetFolder());
  TSchPCBFrame* frame = ActiveFrame();
  // The selection below goes to the active frame. If the document did not become the active one,
  // the object would land in another sheet's selection set, so the click ends here.
  if (frame == nullptr || frame->GetSheet() != entry->GetSheet()) return;
  TToldanDataBase& sheet = *entry->GetSheet();
  TCompSystem& components = *sheet.GetCompSystem();
  const TCompInfo* member = nullptr;
  if (type == "Port") {
    bool ok = false;
    // A text that is not a whole number leaves the member null, and the click then ends before the
    // current selection is touched.
    const int id = QString::fromStdString(instance).toInt(&ok);
    if (ok) member = components.FindByPortId(id);
  } else {
    member = components.FindByDesignator(instance);
  }
  if (member == nullptr) return;
  // The old selection goes first, then the object is put into the frame's selection set, and then
  // it is marked as selected. SelectedObjectsClick runs once the set and the mark agree.
  frame->ClearSelection();
  TToldanDataBase& selection = frame->GetSelectionSet();
  if (TSchComponent* component = member->GetComponent()) selection.AttachComponent(component);
  if (TPort* port = member->GetPort()) selection.AttachPort(port);
  if (TSheetSymbol* symbol = member->GetSheetSymbol()) selection.AttachSheetSymbol(symbol);
  member->SelectObject(1);
  SelectedObjectsClick();
  ShowObjectPins(sheet, *member);
}

// For a component it lists pins with the net each is on; for a sheet symbol, its entries with
// their net names. A member that is neither, such as a port, leaves the pin view as it was.
void TfrmMain::ShowObjectPins(TToldanDataBase& sheet, const TCompInfo& member) {
  if (const TSchComponent* component = member.GetComponent()) {
    SetPinViewColumns(3);
    // Lists the pins of the component's current part, not of all its parts. A component without a
    // current part gives headers and no rows.
    const TPart* part = component->GetCurrentPart();
    for (std::int32_t i = 0; part != nullptr && i < part->GetPinCount(); ++i) {
      const TPin* pin = part->GetPin(i);
      AddViewRow(PinEntryPortInfoView,
                 {pin->GetDesignatorText().GetText(), pin->GetNameText().GetText(), NetNameOfPin(sheet, pin), "Pin",
                  component->GetDesignatorText().GetText(), member.GetDocumentName()});
      PinRowIds.push_back(pin->GetId());
    }
  } else if (const TSheetSymbol* symbol = member.GetSheetSymbol()) {
    SetPinViewColumns(42);
    for (std::int32_t i = 0; i < symbol->GetEntryCount(); ++i) {
      const TSheetEntry* entry = symbol->GetEntry(i);
      AddViewRow(PinEntryPortInfoView, {{},
                                        entry->GetNameText().GetText(),
                                        entry->GetNetName(),
                                        "SheetEntry",
                                        symbol->GetDesignatorText().GetText(),
                                        member.GetDocumentName()});
      PinRowIds.push_back(-1);
    }
  }
}

// Goes from a message row to the objects it names: find the message by number, open its document,
// then select the objects there. Each failed step returns before the selection is changed.
void TfrmMain::MessageListViewClick(QTreeWidgetItem* row) {
  if (row == nullptr || !IsOpenProject(*Workspace, ShownProject)) return;
  bool ok = false;
  // The number finds the message in the project itself, so the row needs no pointer to a message
  // that a later compile may have replaced.
  const int number = row->text(6).toInt(&ok);
  if (!ok) return;
  const TErrorInfo* message = ShownProject->FindMessage(number);
  if (message == nullptr) return;
  const TToldanCon* entry = ShownProject->FindEntry(message->GetDocumentName(), {});
  if (entry == nullptr) return;
  ShowProjectDocument(ShownProject->GetFolder(), ShownProject->GetName(), entry->GetName(), entry->GetFolder());
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetSheet() != entry->GetSheet()) return;
  frame->ClearSelection();
  TToldanDataBase& selection = frame->GetSelectionSet();
  // The message's objects marked and put into the selection set by their kind.
  auto mark = [](auto* object) {
    // The result tells the caller whether there is an object to attach, so a null is neither
    // marked nor put into the selection set.
    if (object == nullptr) return false;
    object->SetSelected(1);
    return true;
  };
  if (mark(message->Bus)) selection.AttachBus(message->Bus);
  if (mark(message->Wire)) selection.AttachWire(message->Wire);
  if (mark(message->NetLabel)) selection.AttachNetLabel(message->NetLabel);
  if (mark(message->Port)) selection.AttachPort(message->Port);
  if (mark(message->PowerPort)) selection.AttachPowerPort(message->PowerPort);
  if (mark(message->NoERC)) selection.AttachNoERC(message->NoERC);
  if (mark(message->Component)) selection.AttachComponent(message->Component);
  if (mark(message->SheetSymbol)) selection.AttachSheetSymbol(message->SheetSymbol);
  // The pin, the sheet entry and the second component or sheet symbol are marked as selected but
  // not attached to the selection set, unlike the objects above.
  if (message->Pin != nullptr) message->Pin->SetSelected(1);
  if (message->SheetEntry != nullptr) message->SheetEntry->SetSelected(1);
  if (message->OtherComponent != nullptr) message->OtherComponent->SetSelected(1);
  if (message->OtherSheetSymbol != nullptr) message->OtherSheetSymbol->SetSelected(1);
  SelectedObjectsClick();
}

// Compiles afresh and shows the result in the Navigator. If the selection is exactly one net
// label, its net is also found, highlighted in the list and its objects marked on the sheets.
void TfrmMain::ShowNetInNavigator(TToldanDataBase& selection) {
  ShownProject = CurrentProject;
  if (!IsOpenProject(*Workspace, ShownProject)) return;
  TToldanCon* entry = ShownProject->GetCurrent();
  if (entry == nullptr) return;
  // Name and folder are copied before the compile, which opens the project's other documents; the
  // last step uses them to bring the starting document back to the front.
  const std::string name = entry->GetName();
  const std::string folder = entry->GetFolder();
  const bool free = ShownProject->IsFreeDocuments();
  // The label's name is read before the compile, which may change the selection.
  const bool oneLabel = selection.GetNetLabelCount() == 1 && selection.GetSelectionCount() == 1;
  const std::string netName = oneLabel ? selection.GetNetLabel(0)->GetNetName() : std::string();
  // Free documents form no common design, so the current document alone is compiled with kind 1; a
  // real project is compiled whole with kind 2. The net is then looked for in that sheet or in the
  // merged documents to match.
  CompileScope(free ? 1 : 2, free ? folder : ShownProject->GetFolder(), free ? name : ShownProject->GetName());
  if (oneLabel) {
    TToldanDataBase* sheet = free ? entry->GetSheet() : ShownProject->GetHierarchy().GetAllDocuments();
    if (const TSingleNet* net = sheet->GetNetSystem()->AllNets().FindNetNamed(netName)) {
      // The row is found by its full text, so this must be built just as FillNetView builds it. If
      // no row matches, the net's members are still shown below.
      const QString text = QString::fromStdString(net->GetName() + InstanceSuffix(*net));
      for (int i = 0; i < NetBusInfoView->topLevelItemCount(); ++i)
        if (NetBusInfoView->topLevelItem(i)->text(0) == text) {
          NetBusInfoView->setCurrentItem(NetBusInfoView->topLevelItem(i));
          NetBusInfoView->setFocus();
          break;
        }
      ShowNetMembers(*net, 1);
    }
  }
  ShowProjectDocument(ShownProject->GetFolder(), ShownProject->GetName(), name, folder);
  PageControl2Change(kNavigatorPane);
}

// Empties the Navigator and the messages when what they show no longer exists in the form in which
// it was compiled. As long as nothing is stale, it changes nothing.
void TfrmMain::ClearStaleNavigator() {
  bool stale = false;
  TSchProject* remembered = nullptr;
  if (CompiledScope.Kind == 1 || CompiledScope.Kind == 2) {
    remembered = Workspace->FindProject(CompiledScope.ProjectFolder, CompiledScope.ProjectName);
    // A changed number of documents is the sign that a project was altered: compiled with 3
    // documents and now holding 4, it counts as stale. Exchanging one document for another keeps
    // the number and is not noticed here.
    stale = remembered == nullptr || remembered->GetEntryCount() != CompiledScope.DocumentCount;
  } else if (CompiledScope.Kind == 3) {
    // The holder is looked up without changing its current entry.
    for (std::int32_t p = 0; p < Workspace->GetProjectCount() && remembered == nullptr; ++p)
      if (Workspace->GetProject(p)->FindEntry(CompiledScope.DocumentName, CompiledScope.DocumentFolder) != nullptr)
        remembered = Workspace->GetProject(p);
    // A compiled free document goes stale when no open project holds it any more, or when the
    // holder is now a real project.
    stale = remembered == nullptr || !remembered->IsFreeDocuments();
    // The messages to clear are those of the free-documents project in which the compile ran, so
    // that replaces the holder found above.
    if (stale) remembered = Workspace->FindProject("", kFreeDocuments);
  }
  if (!stale) return;
  if (remembered != nullptr) remembered->ClearMessages();
  MessageListView->clear();
  QTreeWidgetItem* first = ToldanTreeView->topLevelItem(0);
  qDeleteAll(first->takeChildren());
  CompInfoView->clear();
  NetBusInfoView->clear();
  PinEntryPortInfoView->clear();
  PinRowIds.clear();
  // Kind 0 matches neither branch above, so further calls do nothing until the next compile notes
  // a new scope.
  CompiledScope.Kind = 0;
  CompiledScope.DocumentCount = 0;
}

// ---- the compile report ----

bool TfrmMain::WriteCompileReport(const std::vector<std::unique_ptr<TErrorInfo>>& messages) {
  // The rows are made anew from the messages with the present time and date, in the same form the
  // message panel uses. The widths then hold the longest caption and the longest text of Columns
  // 0, 2 and 6.
  std::vector<TMessageRow> rows;
  FillMessageRows(messages, rows, CurrentTimeText(), CurrentDateText());
  std::size_t widths[4] = {0, 0, 0, 0};
  for (const TMessageRow& row : rows) {
    widths[0] = std::max(widths[0], row.Caption.size());
    widths[1] = std::max(widths[1], row.Columns[0].size());
    widths[2] = std::max(widths[2], row.Columns[2].size());
    widths[3] = std::max(widths[3], row.Columns[6].size());
  }
  const auto w = [&widths](int i) { return static_cast<std::int64_t>(widths[i]); };
  std::string captions[8];
  const QTreeWidgetItem* header = MessageListView->headerItem();
  for (int i = 0; i < 8; ++i) captions[i] = header->text(i).toStdString();
  std::string head = captions[0] + (w(0) >= 3 ? ReportSpaces(w(0) - 2) : "") + ReportSpaces(3);
  head += captions[1] + (w(1) >= 6 ? ReportSpaces(w(1) - 5) : "");
  head += captions[2] + ReportSpaces(6);
  head += captions[3] + (w(2) >= 3 ? ReportSpaces(w(2) - 2) : "");
  head += captions[4] + ReportSpaces(7);
  head += captions[5] + ReportSpaces(10);
  head += captions[6] + ReportSpaces(w(3) + 1 + 3);
  head += captions[7];
  const auto pad = [](const std::string& field, std::int64_t width) {
    // Fills the field up to the width, then adds one space and three more: "abc" at width 5 gets 2
    // + 1 + 3 = 6 spaces, so the column takes 9 characters. A field longer than the width still
    // gets the last three.
    return field + ReportSpaces(width - static_cast<std::int64_t>(field.size()) + 1) + ReportSpaces(3);
  };
  // Each compile replaces the previous report. Binary mode keeps the line ends as plain "\n" on
  // every platform.
  std::ofstream file(kCompileReportFile, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << head << '\n' << std::string(head.size() + 1, '_') << '\n';
  for (const TMessageRow& row : rows) {
    const std::vector<std::string>& c = row.Columns;
    file << pad(row.Caption, w(0)) << pad(c[0], w(1)) << c[1] << ReportSpaces(3) << pad(c[2], w(2)) << c[3]
         << ReportSpaces(3) << c[4] << ReportSpaces(3) << pad(c[6], w(3)) << c[5] << ' ' << '\n';
  }
  // The flush pushes buffered text out before the state is read, so a write that fails only at the
  // end is still reported as false.
  return static_cast<bool>(file.flush());
}

// Opens the report of the last compile. The error-code forms of the filesystem calls keep a
// failure from throwing out of the click handler.
void TfrmMain::ComplieReport1Click() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(kCompileReportFile, error);
  // The full path tells the user which folder is meant, since the report's name is resolved
  // against the current folder. If it cannot be worked out, the bare name is shown.
  const std::string shown = error ? std::string(kCompileReportFile) : path.string();
  // Before the first compile there is no report: the desktop's opener would fail
  // with nobody to see it.
  if (!std::filesystem::is_regular_file(kCompileReportFile, error)) {
    platform::ShowMessageBox("There is no compile report " + shown +
                                 " yet: compile the project or the document first (Compile in the project tree's menu).",
                             "", platform::MsgIcon::Information, platform::MsgButtons::OK);
    return;
  }
  if (!platform::OpenInTextEditor(shown))
    platform::ShowMessageBox("The compile report " + shown + " could not be opened.", "", platform::MsgIcon::Error,
                             platform::MsgButtons::OK);
}

// ---- netlists ----

namespace {

// The name typed, with ".Net" added when it does not end in it (letter case ignored).
std::string NetlistFileName(const std::string& typed) {
  // "board" becomes "board.Net" and "board.net" stays as typed. Another ending is kept and
  // extended, so "board.v2" becomes "board.v2.Net".
  const std::string extension = std::filesystem::path(typed).extension().string();
  return platform::SameText(extension, kNetlistExtension) ? typed : typed + std::string(kNetlistExtension);
}

// The compile's fatal errors, of one document or (empty name) of all, as the
// question before the netlist lists them; empty when there is none. A netlist
// written after one of them leaves out what it names (a component of a duplicate
// designator, the pins on a net of two names).
std::string FatalCompileErrors(const std::vector<std::unique_ptr<TErrorInfo>>& messages, const std::string& document) {
  // A finding the sheet's compile and the project merge both report is listed once.
  std::vector<std::string> fatal;
  // Level 3 marks a fatal error; lower levels do not hold up the netlist. The document is compared
  // without regard to letter case.
  for (const auto& message : messages) {
    if (message->GetLevel() != 3 || !(document.empty() || platform::SameText(message->GetDocumentName(), document)))
      continue;
    std::string line = message->GetDocumentName() + ": " + message->GetText();
    // Two findings count as the same when document and text agree, so the total in the heading
    // counts distinct lines, not messages.
    if (std::find(fatal.begin(), fatal.end(), line) == fatal.end()) fatal.push_back(std::move(line));
  }
  if (fatal.empty()) return {};
  std::string text = "The compile found " + std::to_string(fatal.size()) +
                     (fatal.size() == 1 ? " fatal error" : " fatal errors") +
                     "; the netlist leaves out what they name:\r";
  for (std::size_t i = 0; i < fatal.size() && i < kFatalErrorsListed; ++i) text += "\r" + fatal[i];
  // With 12 distinct errors, ten are listed and the last line says "... and 2 more"; with exactly
  // ten that line is left out.
  if (fatal.size() > kFatalErrorsListed)
    text += "\r... and " + std::to_string(fatal.size() - kFatalErrorsListed) + " more in the Messages panel";
  return text;
}

}  // namespace

// Asks for the options and the file first, then compiles, then warns of fatal errors, and only
// then writes. Cancelling either of the first two questions therefore leaves the design uncompiled
// and the file untouched.
void TfrmMain::CreateNetlist(bool project) {
  ShownProject = CurrentProject;
  TSchPCBFrame* frame = ActiveFrame();
  // A project netlist needs a real project, as free documents have no common hierarchy to write. A
  // document netlist needs an active window and, by the next check, a current project to compile
  // in.
  if (project ? ShownProject == nullptr || ShownProject->IsFreeDocuments() : frame == nullptr) return;
  if (!project && ShownProject == nullptr) return;
  const platform::MsgResult answer =
      platform::ShowMessageBox("Do you want to Create Son Doc NetList", "Confirm", platform::MsgIcon::Question,
                               platform::MsgButtons::YesNoCancel);
  if (answer == platform::MsgResult::Cancel) return;
  // Yes and No both go on and differ in this flag alone; Cancel has already returned.
  const std::uint8_t withSheetPaths = answer == platform::MsgResult::Yes ? 1 : 0;
  const std::optional<platform::SaveFileAnswer> chosen =
      platform::ChooseSaveFile({{}, kNetlistFilter, 1, SaveFolder, {}});
  if (!chosen || chosen->Path.empty()) return;
  const std::string path = NetlistFileName(chosen->Path);
  // The question about replacing is asked for the final name. The extension may have been added
  // after the dialog closed, so the dialog itself may have seen a different name.
  if (!ConfirmReplaceFile(path)) return;
  TToldanDataBase* source = nullptr;
  if (project) {
    CompileScope(2, ShownProject->GetFolder(), ShownProject->GetName());
    source = ShownProject->GetHierarchy().GetAllDocuments();
  } else {
    TToldanDataBase* sheet = frame->GetSheet();
    CompileScope(1, sheet->GetFilePath(), sheet->GetFileName());
    // The compile opened every document: the sheet asked for is the one that
    // was active.
    source = sheet;
  }
  // Checked again after the compile, which has opened windows, before the project's messages are
  // read.
  if (!IsOpenProject(*Workspace, ShownProject)) return;
  // A project netlist looks at the fatal errors of all documents, a document netlist at those of
  // its own sheet.
  const std::string fatal = FatalCompileErrors(ShownProject->GetMessages(), project ? "" : source->GetFileName());
  if (!fatal.empty() &&
      platform::ShowMessageBox(fatal + "\r\rWrite the netlist anyway?", "Fatal Errors", platform::MsgIcon::Warning,
                               platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  const TSchUserSettings* settings = Workspace->GetSettings();
  const std::uint8_t withPinPaths = settings != nullptr ? settings->GetAllowDuplicateNames() : 0;
  std::string error;
  const bool written = chosen->FilterIndex == 2
                           ? WriteTextNetlist(*source, path, withSheetPaths, withPinPaths, &error)
                           : WriteBinaryNetlist(*source, path, withSheetPaths, withPinPaths, &error);
  if (!written) platform::ShowMessage(error.empty() ? "Cannot write " + path : error);
}

// ---- bills of materials ----

namespace {

// The distinct non-empty parameter names of the components, letter case ignored,
// in the order first met.
std::vector<std::string> CollectParameterNames(const std::vector<TSchComponent*>& components) {
  // "Value" on one component and "value" on the next give a single column, spelled as first met.
  // Parameters without a name give none.
  std::vector<std::string> names;
  for (const TSchComponent* component : components)
    for (std::int32_t i = 0; i < component->GetParameterCount(); ++i) {
      const std::string& name = component->GetParameter(i)->GetName();
      if (name.empty()) continue;
      bool seen = false;
      for (const std::string& known : names) seen = seen || platform::SameText(known, name);
      if (!seen) names.push_back(name);
    }
  return names;
}

}  // namespace

// Yes reports on the project; any other answer reports on the active document.
void TfrmMain::Partova1Click() {
  if (CurrentProject == nullptr) return;
  if (platform::ConfirmYesNo("Do you Want To Create Project  Or Current Document Report ,Yes Or No") ==
      platform::MsgResult::Yes)
    ProjectBillOfMaterials();
  else
    DocumentBillOfMaterials();
}

void TfrmMain::DocumentBillOfMaterials() {
  TSchPCBFrame* frame = ActiveFrame();
  // CurrentProject is needed for a single document too, because ShowBillOfMaterialsFor takes the
  // column list from it.
  if (frame == nullptr || frame->GetSheet() == nullptr || CurrentProject == nullptr) return;
  const TToldanDataBase& sheet = *frame->GetSheet();
  std::vector<TSchComponent*> components;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) components.push_back(sheet.GetComponent(i));
  ShowBillOfMaterialsFor(components, sheet.GetFilePath() + sheet.GetFileName());
}

void TfrmMain::ProjectBillOfMaterials() {
  if (CurrentProject == nullptr) return;
  // Free documents do not make up one design, so the report falls back to the active sheet.
  if (CurrentProject->IsFreeDocuments()) {
    DocumentBillOfMaterials();
    return;
  }
  std::vector<TSchComponent*> components;
  std::string path;
  for (std::int32_t e = 0; e < CurrentProject->GetEntryCount(); ++e) {
    const TToldanCon* entry = CurrentProject->GetEntry(e);
    const TToldanDataBase& sheet = *entry->GetSheet();
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) components.push_back(sheet.GetComponent(i));
    // Overwritten on each pass, so the report goes by the path of the last document in the
    // project; a project without entries leaves it empty.
    path = entry->GetFolder() + entry->GetName();
  }
  ShowBillOfMaterialsFor(components, path);
}

// The last step of both reports. CurrentProject must not be null, which the two callers check. The
// column list belongs to the project, so the names added here are there again for its next report.
void TfrmMain::ShowBillOfMaterialsFor(std::vector<TSchComponent*>& components, const std::string& path) {
  LastBillOfMaterialsPath = path;
  const std::vector<std::string> names = CollectParameterNames(components);
  reports::TReportListView& columns = CurrentProject->GetColumns();
  columns.AddNames(&names);
  ShowBillOfMaterials(&columns, &components, Workspace->GetIniData()->GetProgramFolder(), path,
                      Workspace->GetLanguageName(), this);
}

// The quick list for the active sheet. Unlike DocumentBillOfMaterials it does not use the
// project's column list and so works without a current project.
void TfrmMain::ComponentClick() {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetSheet() == nullptr) return;
  const TToldanDataBase& sheet = *frame->GetSheet();
  std::vector<TSchComponent*> components;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) components.push_back(sheet.GetComponent(i));
  ShowQuickBom(DocumentWindow(GetActiveDocumentIndex()), &components, sheet.GetFilePath(), sheet.GetFileName());
}

// ---- project options and annotation ----

void TfrmMain::ProjectOption1Click() {
  if (CurrentProject == nullptr) return;
  // The frame's keyboard cursor is off while the dialog runs. The inner block destroys the dialog
  // before the cursor is switched on again.
  SetFrameKeyboardCursor(false);
  {
    TOptionsForPCBProjectForm dialog(this);
    dialog.InitInfo(CurrentProject->GetRuleSystem(), Workspace->GetLanguageName());
    CentreCompileDialog(dialog);
    RunModal(dialog);
  }
  SetFrameKeyboardCursor(true);
}

// Numbers the components of the active sheet (scope 0), of the current project (1) or of all open
// windows (2). The choices are copied out of the dialog before it is destroyed.
void TfrmMain::mniAnnotateClick() {
  TSchPCBFrame* active = ActiveFrame();
  if (active == nullptr || active->GetSheet() == nullptr) return;
  std::int32_t order = 0;
  std::int32_t scope = 0;
  std::int32_t start = 1;
  std::int32_t range = 0;
  SetFrameKeyboardCursor(false);
  int result = QDialog::Rejected;
  {
    TCompAnnotateDlg dialog(this);
    dialog.SetErrorRange(AnnotateErrorRange);
    dialog.InitInfo(Workspace->GetLanguageName(), active->GetSheet()->GetUnitFactor());
    result = RunModal(dialog);
    if (result == QDialog::Accepted) {
      order = dialog.GetOrder();
      scope = dialog.GetScope();
      range = dialog.GetErrorRange();
      try {
        start = dialog.GetStartNumber();
      } catch (const std::invalid_argument& error) {
        platform::ShowMessage(error.what());
        // An unusable start number is treated like a cancel. Catching it here lets the keyboard
        // cursor be switched back on below and keeps the remembered range as it was.
        result = QDialog::Rejected;
      }
    }
  }
  SetFrameKeyboardCursor(true);
  if (result != QDialog::Accepted) return;
  // Kept for the next time the dialog opens, and only after an accepted dialog with a valid start
  // number.
  AnnotateErrorRange = range;
  std::vector<TSchComponent*> numbered;
  if (scope == 0) {
    CollectNumbered(*active->GetSheet(), numbered);
    active->AnnotateSheet(order, numbered, range, start);
  } else if (scope == 1) {
    TSchProject* project = CurrentProject;
    if (project == nullptr || project->IsFreeDocuments()) return;
    // Annotation works through the frame of a window, so a document that stayed closed would be
    // skipped in the loop below.
    OpenAllProjectDocuments(*project);
    // The numbered components of all the sheets are gathered before the first sheet is annotated.
    // With one loop for both, the earlier sheets would be numbered without knowing the designators
    // used on the later ones.
    for (std::int32_t e = 0; e < project->GetEntryCount(); ++e)
      CollectNumbered(*project->GetEntry(e)->GetSheet(), numbered);
    for (std::int32_t e = 0; e < project->GetEntryCount(); ++e)
      if (TToldanForm* window = DocumentWindow(project->GetEntry(e)->GetWindowIndex()))
        window->Frame().AnnotateSheet(order, numbered, range, start);
  } else if (scope == 2) {
    for (std::int32_t i = 0; i < DocumentCount(); ++i)
      if (const TToldanDataBase* sheet = DocumentWindow(i)->Frame().GetSheet()) CollectNumbered(*sheet, numbered);
    for (std::int32_t i = 0; i < DocumentCount(); ++i)
      DocumentWindow(i)->Frame().AnnotateSheet(order, numbered, range, start);
  }
}

// Resets designators over the same three scopes as mniAnnotateClick: active sheet, current project
// or all open windows. No list of numbered components is needed, as each frame resets its own
// sheet.
void TfrmMain::ReAnnotate1Click() {
  if (ActiveFrame() == nullptr) return;
  std::int32_t scope = 0;
  SetFrameKeyboardCursor(false);
  int result = QDialog::Rejected;
  {
    TCompReAnnotateDlg dialog(this);
    dialog.InitInfo(Workspace->GetLanguageName());
    result = RunModal(dialog);
    scope = dialog.GetScope();
  }
  SetFrameKeyboardCursor(true);
  if (result != QDialog::Accepted) return;
  if (scope == 0) {
    ActiveFrame()->ResetDesignators();
  } else if (scope == 1) {
    TSchProject* project = CurrentProject;
    if (project == nullptr || project->IsFreeDocuments()) return;
    // As with annotation, the reset acts on a document's window, so each document needs one first.
    OpenAllProjectDocuments(*project);
    for (std::int32_t e = 0; e < project->GetEntryCount(); ++e)
      if (TToldanForm* window = DocumentWindow(project->GetEntry(e)->GetWindowIndex()))
        window->Frame().ResetDesignators();
  } else if (scope == 2) {
    for (std::int32_t i = 0; i < DocumentCount(); ++i) DocumentWindow(i)->Frame().ResetDesignators();
  }
}

}  // namespace schematic
