// The Project pane's tree of the open projects and their documents, the project
// commands of File > Project and of the tree's popup, dragging documents between
// projects, and the way down into a sheet symbol's sheet and up to its parent.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <filesystem>

#include "libraries/symbol/model/SchfigParameter.h"
#include "outside/Wordane/Wordane.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/shell/DockPanes.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/Port.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// How long the status bar shows what a paste renumbered, in milliseconds.
constexpr int kPasteNoticeTime = 15000;
constexpr const char* kProjectFilter = "Project  File(*.PCF)|*.PCF|All Files Format(*.*)|*.*";
// This caption and the next also mark level 2 of the tree: GetTreeNodeKind recognises such a node
// by its text, so building and testing must share these constants.
constexpr const char* kSourceDocuments = "Source Documents";
constexpr const char* kNoDocuments = "No DocuMents Add";
constexpr const char* kDotFileRefused = "Dot File Cannot be Added to Project";
constexpr const char* kTreeNameExists = "File name is already  exist !";
constexpr const char* kCannotSaveFree = "Sorry,Cannot save free document";
constexpr const char* kProjectAlreadyOpened = "Sorry,The File is already opened with that path";
constexpr const char* kSaveDocumentsFirst = "First,Need to save all documents in this Project!";

// What a node of the tree stands for: a project (level 1) or a document entry (level 3).
constexpr int kObjectRole = Qt::UserRole + 1;

// A notice in spite of its caption and icon: OK is the one button and no answer comes back.
void ConfirmTree(const std::string& text) {
  platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
}

// Splits at the last separator of either kind, and the folder keeps it: "C:\work\amp.PCF" gives
// "C:\work\" and "amp.PCF". A path without a separator gives an empty folder and the whole text as
// the name.
void SplitProjectPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a frame marks once its document has left the project that compiled it.
const std::vector<std::unique_ptr<TErrorInfo>>& NoMessages() {
  // Static because LeaveCompiledProject hands its address to a frame, which may hold on to it long
  // after the call.
  static const std::vector<std::unique_ptr<TErrorInfo>> none;
  return none;
}

// The raw pointer stored by RebuildProjectTree, or null for a node that stores none. It may
// outlive its object, so compare it with the live projects or entries, as ProjectOfNode and
// EntryOfNode do, and do not follow it directly.
void* NodeObject(const QTreeWidgetItem* node) {
  return node != nullptr ? node->data(0, kObjectRole).value<void*>() : nullptr;
}

// The project tree: a press arms the drag of a selected document node, the right
// button opens the popup, and drops go to the main window's rules.
class TProjectTree : public QTreeWidget {
 public:
  TProjectTree(TfrmMain& form, QWidget* parent) : QTreeWidget(parent), Form(form) {
    setObjectName("ProjectTreeView");
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The base class goes first, because it makes the pressed node the current one, and
    // PreparePrjPopup sets up the menu for the current node.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton && Form.PreparePrjPopup())
      Form.PrjPopupMenu->popup(event->globalPosition().toPoint());
  }
  void startDrag(Qt::DropActions actions) override {
    // Only document nodes (kind 3) can be dragged, not projects or their "Source Documents" nodes.
    if (TfrmMain::GetTreeNodeKind(currentItem()) != 3) return;
    // The base call returns when the drag is over, so Dragged is set exactly as long as a drag
    // runs and no pointer is left to an item that a rebuild deletes.
    Dragged = currentItem();
    QTreeWidget::startDrag(actions);
    Dragged = nullptr;
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The source test turns away drags from other widgets and programs, for which Dragged says
    // nothing.
    if (event->source() == this && TfrmMain::ProjectTreeViewDragOver(Dragged, target))
      event->acceptProposedAction();
    else
      event->ignore();
  }
  void dropEvent(QDropEvent* event) override {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Copied because the queued call below runs after startDrag has set Dragged back to null.
    QTreeWidgetItem* dragged = Dragged;
    // The tree is rebuilt from the workspace; Qt must not move the item itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // Queued because handling the drop rebuilds the tree and deletes its items, which must not
    // happen while Qt's own drag code is still working with them.
    if (dragged != nullptr && TfrmMain::ProjectTreeViewDragOver(dragged, target))
      QMetaObject::invokeMethod(
          &Form, [this, dragged, target] { Form.ProjectTreeViewDragDrop(dragged, target); }, Qt::QueuedConnection);
  }

 private:
  TfrmMain& Form;
  // Not owned; null except while startDrag runs.
  QTreeWidgetItem* Dragged = nullptr;
};

}  // namespace

// ---- the tree ----

void TfrmMain::BuildProjectPanes() {
  QDockWidget* pane = Pane(TSchPane::Project);
  ProjectTreeView = new TProjectTree(*this, pane);
  // setWidget does not delete the widget it replaces, so the dock's earlier content is deleted
  // here first.
  delete pane->widget();
  pane->setWidget(ProjectTreeView);
  connect(ProjectTreeView, &QTreeWidget::itemClicked, this, [this] { ProjectTreeViewClick(); });
  connect(ProjectTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ProjectTreeViewDblClick(); });

  PrjPopupMenu = new QMenu(this);
  PrjPopupMenu->setObjectName("PrjPopupMenu");
  // PreparePrjPopup finds these items by position, separators included: 0 compile, 2 remove, 4
  // save, 5 save as, 7 close. Inserting or moving a row means changing the indexes there.
  const std::pair<const char*, std::function<void()>> kItems[] = {
      {"Compile Project", [this] { CompileProject1Click(); }},
      {nullptr, {}},
      {"Remove from Project", [this] { RemovefromProject1Click(); }},
      {nullptr, {}},
      {"&Save", [this] { Save_TreeClick(); }},
      {"Save  As", [this] { SaveAs_TreeClick(); }},
      {nullptr, {}},
      {"Colse", [this] { Colse_TreeClick(); }}};
  for (const auto& [caption, handler] : kItems) {
    if (caption == nullptr) {
      PrjPopupMenu->addSeparator();
      continue;
    }
    QAction* item = PrjPopupMenu->addAction(caption);
    connect(item, &QAction::triggered, this, handler);
  }
  BuildNavigatorPanes();
}

// Returns 0 for no node, 1 for a project, 2 for a "Source Documents" node and 3 for a document. A
// project node always has its "Source Documents" child, so a node without children that is not of
// kind 2 must be a document.
int TfrmMain::GetTreeNodeKind(const QTreeWidgetItem* node) {
  if (node == nullptr) return 0;
  const QString text = node->text(0);
  if (text == kNoDocuments || text == kSourceDocuments) return 2;
  return node->childCount() == 0 ? 3 : 1;
}

void TfrmMain::RebuildProjectTree() {
  // Null until BuildProjectPanes has run.
  if (ProjectTreeView == nullptr) return;
  // Deletes every item, so node pointers taken before a rebuild must not be used after it.
  ProjectTreeView->clear();
  for (std::int32_t p = 0; p < Workspace->GetProjectCount(); ++p) {
    TSchProject* project = Workspace->GetProject(p);
    auto* root = new QTreeWidgetItem(ProjectTreeView, {QString::fromStdString(project->GetName())});
    // The node stores a plain pointer and owns nothing; closing the project leaves it stale until
    // the next rebuild.
    root->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(project)));
    auto* source = new QTreeWidgetItem(root, {kSourceDocuments});
    for (std::int32_t e = 0; e < project->GetEntryCount(); ++e) {
      TToldanCon* entry = project->GetEntry(e);
      auto* node = new QTreeWidgetItem(source, {QString::fromStdString(entry->GetName())});
      node->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(entry)));
    }
  }
  ProjectTreeView->expandAll();
  // A rebuild also resets CurrentProject, to the project holding the active sheet or else to the
  // workspace's current one. Callers that want another project keep a pointer to it and assign it
  // again after the call.
  TSchProject* holder = nullptr;
  if (const TSchPCBFrame* frame = ActiveFrame())
    if (const TToldanDataBase* sheet = frame->GetSheet())
      holder = Workspace->FindProjectOfDocument(sheet->GetFilePath(), sheet->GetFileName());
  CurrentProject = holder != nullptr ? holder : Workspace->GetCurrentProject();
}

// Rebuilds without losing the chosen project. The old pointer is only compared with the open
// projects, so it is harmless if its project has been closed, and CurrentProject then stays as the
// rebuild set it.
void TfrmMain::RefreshProjectTree() {
  TSchProject* kept = CurrentProject;
  RebuildProjectTree();
  for (std::int32_t p = 0; p < Workspace->GetProjectCount(); ++p)
    if (Workspace->GetProject(p) == kept) CurrentProject = kept;
}

// Counts nodes from the top, each parent before its children. For the first project the root is 0,
// "Source Documents" is 1 and the first document is 2. An index outside the tree gives null.
QTreeWidgetItem* TfrmMain::ProjectTreeNode(int index) const {
  int at = 0;
  for (QTreeWidgetItemIterator it(ProjectTreeView); *it != nullptr; ++it, ++at)
    if (at == index) return *it;
  return nullptr;
}

// Returns the first match in the order ProjectTreeNode counts in, looking at nodes of all levels,
// or -1. The index holds until the next rebuild.
int TfrmMain::FindProjectTreeIndex(const std::string& text) const {
  int at = 0;
  for (QTreeWidgetItemIterator it(ProjectTreeView); *it != nullptr; ++it, ++at)
    if (platform::SameText((*it)->text(0).toStdString(), text)) return at;
  return -1;
}

// The project a node of level 1 names, only while it is still open.
TSchProject* TfrmMain::ProjectOfNode(const QTreeWidgetItem* node) const {
  void* object = NodeObject(node);
  // A parent means the node is not a project, whatever object it stores.
  if (object == nullptr || node->parent() != nullptr) return nullptr;
  // The stored pointer is compared and not followed, so a node whose project has closed gives
  // null.
  for (std::int32_t p = 0; p < Workspace->GetProjectCount(); ++p)
    if (Workspace->GetProject(p) == object) return Workspace->GetProject(p);
  return nullptr;
}

// The entry a document node names, only while its project still holds it.
TToldanCon* TfrmMain::EntryOfNode(const QTreeWidgetItem* node) const {
  // The kind test comes first because it also covers a null node. The way up from a document is
  // "Source Documents" and then the project, hence parent()->parent() below.
  if (GetTreeNodeKind(node) != 3 || node->parent() == nullptr) return nullptr;
  const TSchProject* project = ProjectOfNode(node->parent()->parent());
  if (project == nullptr) return nullptr;
  for (std::int32_t e = 0; e < project->GetEntryCount(); ++e)
    if (project->GetEntry(e) == NodeObject(node)) return project->GetEntry(e);
  return nullptr;
}

void TfrmMain::SelectDocumentInTree(const TSchProject& project, const std::string& folder, const std::string& name) {
  if (ProjectTreeView == nullptr || ProjectTreeView->topLevelItemCount() == 0) return;
  // With the pane or the tree out of sight nothing is selected, and the focus stays where it is.
  if (!Pane(TSchPane::Project)->isVisible() || !ProjectTreeView->isVisible()) return;
  const int root = FindProjectTreeIndex(project.GetName());
  if (root < 0) return;
  for (int i = 0; i < project.GetEntryCount(); ++i) {
    // The documents follow the root and its "Source Documents" node in entry order: for a root at
    // index 4 and three entries they are nodes 6, 7 and 8.
    QTreeWidgetItem* node = ProjectTreeNode(root + 2 + i);
    if (node == nullptr) return;
    if (!platform::SameText(node->text(0).toStdString(), name)) continue;
    // "Free Documents" may hold documents of the same name from different folders, so there the
    // folder has to match as well.
    if (project.IsFreeDocuments()) {
      const TToldanCon* entry = EntryOfNode(node);
      if (entry == nullptr || !platform::SameText(entry->GetSheet()->GetFilePath(), folder)) continue;
    }
    ProjectTreeView->setFocus();
    ProjectTreeView->setCurrentItem(node);
    return;
  }
}

void TfrmMain::ProjectTreeViewClick() {
  QTreeWidgetItem* node = ProjectTreeView->currentItem();
  switch (GetTreeNodeKind(node)) {
    case 1:
      if (TSchProject* project = ProjectOfNode(node)) CurrentProject = project;
      break;
    case 2:
      if (TSchProject* project = ProjectOfNode(node->parent())) CurrentProject = project;
      break;
    case 3: {
      TSchProject* project = node->parent() != nullptr ? ProjectOfNode(node->parent()->parent()) : nullptr;
      TToldanCon* entry = EntryOfNode(node);
      if (project == nullptr || entry == nullptr) break;
      CurrentProject = project;
      project->SetCurrent(entry);
      // A negative index means the document has no window. A click then only makes it the current
      // entry; opening it takes a double click.
      if (entry->GetWindowIndex() >= 0) {
        ActivateDocumentWindow(entry->GetWindowIndex());
        // Set again after the activation, so that the tree keeps the selection and the focus.
        ProjectTreeView->setCurrentItem(node);
        ProjectTreeView->setFocus();
      }
      break;
    }
    default:
      break;
  }
}

void TfrmMain::ProjectTreeViewDblClick() {
  QTreeWidgetItem* node = ProjectTreeView->currentItem();
  if (GetTreeNodeKind(node) != 3) return;
  TSchProject* project = ProjectOfNode(node->parent()->parent());
  const TToldanCon* entry = EntryOfNode(node);
  // A node whose project or entry is gone does nothing.
  if (project == nullptr || entry == nullptr) return;
  CurrentProject = project;
  ShowProjectDocument(project->GetFolder(), project->GetName(), entry->GetName(), entry->GetFolder());
  // The index is read after ShowProjectDocument, so the caption is set on the window that call
  // leaves active.
  if (TToldanForm* window = DocumentWindow(GetActiveDocumentIndex())) {
    window->SetCaption({});
    ShowMainCaption();
  }
}

// Fits the popup to the current node and records in TreeCommandTarget what its commands act on.
// False means that no menu is to be opened, for no node or a "Source Documents" node.
bool TfrmMain::PreparePrjPopup() {
  QTreeWidgetItem* node = ProjectTreeView->currentItem();
  const int kind = GetTreeNodeKind(node);
  if (kind == 0 || kind == 2) return false;
  const QList<QAction*> items = PrjPopupMenu->actions();
  QAction* compile = items[0];
  QAction* remove = items[2];
  QAction* save = items[4];
  QAction* saveAs = items[5];
  QAction* close = items[7];
  // The menu is reused, so items disabled for an earlier node are enabled again before the cases
  // below.
  close->setEnabled(true);
  save->setEnabled(true);
  saveAs->setEnabled(true);
  const QString name = node->text(0);
  if (kind == 1) {
    const bool free = name == QString::fromLatin1(kFreeDocuments.data(), kFreeDocuments.size());
    compile->setEnabled(!free);
    if (!free) compile->setText("Compile " + name);
    remove->setVisible(false);
    save->setText("Save  Project");
    saveAs->setText("Save As Project");
    save->setEnabled(!free);
    saveAs->setEnabled(!free);
    close->setText("Close  Project");
    // 1 is "Free Documents", 2 a project with its own name, 3 a free document and 4 a project's
    // document. The popup handlers go by this number, not by the captions.
    TreeCommandTarget = free ? 1 : 2;
    return true;
  }
  const TSchProject* project = node->parent() != nullptr ? ProjectOfNode(node->parent()->parent()) : nullptr;
  const bool free = project != nullptr && project->IsFreeDocuments();
  compile->setEnabled(true);
  compile->setText("Compile " + name);
  remove->setVisible(true);
  // A free document is already where "Remove from Project" would put it.
  remove->setEnabled(!free);
  save->setText("Save  Document");
  saveAs->setText("Save As Document");
  close->setText("Close Document");
  TreeCommandTarget = free ? 3 : 4;
  return true;
}

// ---- drag and drop ----

bool TfrmMain::ProjectTreeViewDragOver(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) {
  if (dragged == nullptr || target == nullptr) return false;
  // Walks from the target up to its root, so a node can be dropped neither on itself nor on
  // something below it. Other targets pass here, and ProjectTreeViewDragDrop decides whether they
  // can take a document.
  for (const QTreeWidgetItem* up = target; up != nullptr; up = up->parent())
    if (up == dragged) return false;
  return true;
}

void TfrmMain::ProjectTreeViewDragDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
  // The nodes are looked up again, since this runs from the event queue after the drop and the
  // project or entry may have gone in between.
  TToldanCon* entry = EntryOfNode(dragged);
  TSchProject* source = entry != nullptr ? ProjectOfNode(dragged->parent()->parent()) : nullptr;
  // Only a "Source Documents" node takes a drop. On a project's name or on another document the
  // entry stays where it is and the tree is just rebuilt.
  TSchProject* destination =
      GetTreeNodeKind(target) == 2 && target->parent() != nullptr ? ProjectOfNode(target->parent()) : nullptr;
  if (entry != nullptr && source != nullptr && destination != nullptr) {
    const std::string name = dragged->text(0).toStdString();
    bool refused = false;
    if (platform::SameText(std::filesystem::path(name).extension().string(), ".TOLDOT")) {
      ConfirmTree(kDotFileRefused);
      refused = true;
    }
    // "Free Documents" accepts equal names. In a named project they are refused, which also stops
    // a document dropped on its own project, because its own node is found here.
    if (!destination->IsFreeDocuments())
      for (int i = 0; i < target->childCount(); ++i)
        if (platform::SameText(target->child(i)->text(0).toStdString(), name)) {
          ConfirmTree(kTreeNameExists);
          refused = true;
          break;
        }
    if (!refused) {
      // Before the entry is detached, while the source project and the messages its frame may be
      // drawing still exist.
      LeaveCompiledProject(*entry);
      // Ownership moves from the source to the caller and on to the destination; the entry itself
      // is not recreated.
      std::unique_ptr<TToldanCon> moved = source->DetachEntry(entry);
      if (moved != nullptr) destination->AddEntry(std::move(moved));
      ClearStaleNavigator();
      // The last document has left "Free Documents", so that project is closed. The source pointer
      // must not be used after this.
      if (source->IsFreeDocuments() && source->GetEntryCount() == 0)
        Workspace->CloseProject(source->GetFolder(), source->GetName());
    }
    RebuildProjectTree();
    // After the rebuild, which would otherwise have set CurrentProject by the active sheet.
    if (!refused) CurrentProject = destination;
    return;
  }
  RebuildProjectTree();
}

// Call it before the entry leaves its project. An entry without an open window needs nothing.
void TfrmMain::LeaveCompiledProject(const TToldanCon& entry) {
  // The frame would go on drawing the messages of a project that may close.
  if (TToldanForm* window = DocumentWindow(entry.GetWindowIndex())) window->Frame().SetMessageList(&NoMessages());
}

// ---- File > Project ----

void TfrmMain::ProjectNewClick() {
  CurrentProject = Workspace->NewProject();
  // Kept because the rebuild makes the active sheet's project current, which need not be the new
  // one.
  TSchProject* made = CurrentProject;
  RebuildProjectTree();
  CurrentProject = made;
  PageControl2Change(kProjectPane);
}

void TfrmMain::ProjectOpenClick() {
  // The frame's keyboard cursor is off while the dialog is open and comes back below even if the
  // user cancels.
  SetFrameKeyboardCursor(false);
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kProjectFilter, 1, ProjectDialogFolder});
  if (chosen && !chosen->empty()) {
    std::string folder;
    std::string name;
    SplitProjectPath(*chosen, folder, name);
    OpenProjectFile(folder, name);
  }
  SetFrameKeyboardCursor(true);
  PageControl2Change(kProjectPane);
}

void TfrmMain::OpenProjectFile(const std::string& folder, const std::string& name) {
  ProjectDialogFolder = folder;
  // The save dialogs (netlist, PDF, Save As) start beside the project too.
  SaveFolder = folder;
  std::string error;
  // A null result without an error text passes silently.
  if (Workspace->OpenProject(folder, name, &error) == nullptr && !error.empty()) platform::ShowMessage(error);
  CurrentProject = Workspace->GetCurrentProject();
  // An empty "Free Documents" project is dropped once a project is opened; one that holds
  // documents stays open.
  if (TSchProject* free = Workspace->FindProject("", kFreeDocuments); free != nullptr && free->GetEntryCount() == 0)
    Workspace->CloseProject(free->GetFolder(), free->GetName());
  TSchProject* opened = Workspace->GetCurrentProject();
  RebuildProjectTree();
  // The opened project stays current even if the active sheet belongs to another one.
  if (opened != nullptr) CurrentProject = opened;
  ClearStaleNavigator();
}

// Saves the documents of the current project that have open windows, after a notice the user can
// only confirm. An empty project skips the notice too.
void TfrmMain::SaveProjectDocuments() {
  TSchProject* project = CurrentProject;
  if (project == nullptr || project->GetEntryCount() == 0) return;
  ConfirmTree(kSaveDocumentsFirst);
  for (std::int32_t i = 0; i < project->GetEntryCount(); ++i) {
    const std::int32_t window = project->GetEntry(i)->GetWindowIndex();
    // An entry without a window has nothing to save from here.
    if (DocumentWindow(window) == nullptr) continue;
    // menuSaveClick works on the active document, so each window is brought forward before it is
    // saved.
    ActivateDocumentWindow(window);
    SaveFilterIndex = 1;
    menuSaveClick();
  }
  // Activating and saving windows can change CurrentProject, and the callers go on with this one.
  CurrentProject = project;
}

void TfrmMain::ProjectSaveClick() {
  if (CurrentProject == nullptr) return;
  if (CurrentProject->IsFreeDocuments()) {
    ConfirmTree(kCannotSaveFree);
    return;
  }
  TSchProject* project = CurrentProject;
  SaveProjectDocuments();
  CurrentProject = project;
  // A project not yet bound to a file has no path to write to, so the user chooses one.
  if (project->GetFileBound() != 1) {
    ShowProjectSaveDialog();
    return;
  }
  std::string error;
  if (!project->WriteProjectFile(project->GetFolder(), project->GetName(), &error)) platform::ShowMessage(error);
}

void TfrmMain::ProjectSaveAsClick() {
  // The menu command does nothing for "Free Documents", where ProjectSaveClick shows a notice.
  if (CurrentProject == nullptr || CurrentProject->IsFreeDocuments()) return;
  TSchProject* project = CurrentProject;
  SaveProjectDocuments();
  CurrentProject = project;
  ShowProjectSaveDialog();
}

void TfrmMain::ShowProjectSaveDialog() {
  if (CurrentProject == nullptr) return;
  // The dialog is offered the name without its extension: "amp.PCF" is proposed as "amp".
  const std::string stem = std::filesystem::path(CurrentProject->GetName()).stem().string();
  const std::optional<platform::SaveFileAnswer> chosen =
      platform::ChooseSaveFile({{}, kProjectFilter, 1, ProjectDialogFolder, stem});
  if (!chosen || chosen->Path.empty()) return;
  // A project file is always a ".PCF" file, whichever entry of the filter was
  // chosen: a name typed without an extension gets it.
  const std::string path = platform::AddMissingExtension(chosen->Path, ".PCF");
  // Checked after the extension has been added, so the test is made on the name that would be
  // written.
  if (IsLegalFileName(path.c_str(), ".PCF") != 1) {
    platform::ShowMessageBox("The project was not saved: \"" + std::filesystem::path(path).filename().string() +
                                 "\" cannot be the name of a project file (*.PCF)",
                             "Error", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  CheckProjectSavePath(path);
}

void TfrmMain::CheckProjectSavePath(const std::string& path) {
  if (CurrentProject == nullptr) return;
  std::string folder;
  std::string name;
  SplitProjectPath(path, folder, name);
  ProjectDialogFolder = folder;
  SaveFolder = folder;
  // Saving a project under its own folder and name skips both the test for an open project and the
  // question about replacing the file.
  const bool own =
      platform::SameText(folder, CurrentProject->GetFolder()) && platform::SameText(name, CurrentProject->GetName());
  if (!own) {
    // FindProject looks projects up by folder and name, so two open projects must not share both.
    if (Workspace->FindProject(folder, name) != nullptr) {
      ConfirmTree(kProjectAlreadyOpened);
      return;
    }
    if (!ConfirmReplaceFile(path)) return;
  }
  SaveProjectToPath(folder, name);
}

void TfrmMain::SaveProjectToPath(const std::string& folder, const std::string& name) {
  TSchProject* project = CurrentProject;
  if (project == nullptr) return;
  project->SetName(name);
  project->SetFolder(folder);
  project->SetFileBound(1);
  std::string error;
  if (!project->WriteProjectFile(folder, name, &error)) platform::ShowMessage(error);
  RebuildProjectTree();
  // Looked up by its new folder and name, because the rebuild has just reset CurrentProject.
  TSchProject* found = Workspace->FindProject(folder, name);
  CurrentProject = found != nullptr ? found : Workspace->GetCurrentProject();
}

// Returns false if the user kept a document open or cancelled, and then the project stays open;
// true if it is closed or there was none to close.
bool TfrmMain::PrjCloseClick() {
  TSchProject* project = CurrentProject != nullptr ? CurrentProject : Workspace->GetCurrentProject();
  if (project == nullptr) return true;
  // Copied because closing windows may destroy the project object. From here on it is found again
  // by folder and name instead of through the old pointer.
  const std::string folder = project->GetFolder();
  const std::string name = project->GetName();
  const bool free = project->IsFreeDocuments();
  // Each open document window of the project, the last first, asks about its
  // document and closes.
  for (std::int32_t i = project->GetEntryCount() - 1; i >= 0; --i) {
    project = Workspace->FindProject(folder, name);
    if (project == nullptr) break;
    // Closing a window can take entries out of the project. If three entries shrink to one after
    // the first close, i = 1 is past the end and is skipped, and i = 0 comes next.
    if (i >= project->GetEntryCount()) continue;
    TToldanForm* window = DocumentWindow(project->GetEntry(i)->GetWindowIndex());
    if (window == nullptr) continue;
    const std::int32_t before = DocumentCount();
    CurrentProject = project;
    ActivateDocumentWindow(window->DocIndex);
    window->FormClose();
    CurrentProject = Workspace->FindProject(folder, name);
    // FormClose gives no result here, so the window count tells: unchanged means the document
    // stayed open, and closing the project stops there.
    if (DocumentCount() == before) return false;
    // "Free Documents" can disappear along with its documents, and then nothing is left to close.
    if (free && CurrentProject == nullptr) {
      RebuildProjectTree();
      return true;
    }
  }
  project = Workspace->FindProject(folder, name);
  if (project == nullptr) {
    RebuildProjectTree();
    return true;
  }
  // "Free Documents" has no file to save to: it closes without the question.
  if (!free && (project->GetFileBound() != 1 || project->GetModified() == 1)) {
    // ProjectSaveClick saves CurrentProject, so it has to be this project before the question is
    // answered.
    CurrentProject = project;
    const platform::MsgResult answer = platform::ShowMessageBox(
        "Do you want to save " + name, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
    // Cancel keeps the project open, although its document windows have been closed by now. No
    // goes on and closes it without saving.
    if (answer == platform::MsgResult::Cancel) return false;
    if (answer == platform::MsgResult::Yes) ProjectSaveClick();
    // The save may have renamed the project.
    project = CurrentProject;
  }
  // Uses the project's present folder and name, because the copies taken above are out of date
  // after a save under another name.
  if (project != nullptr) Workspace->CloseProject(project->GetFolder(), project->GetName());
  CurrentProject = Workspace->GetCurrentProject();
  RebuildProjectTree();
  ClearStaleNavigator();
  return true;
}

// ---- the tree popup ----

void TfrmMain::Save_TreeClick() {
  // Target 1, "Free Documents", does nothing, as it has no project file.
  if (TreeCommandTarget == 2)
    ProjectSaveClick();
  else if (TreeCommandTarget == 3 || TreeCommandTarget == 4)
    menuSaveClick();
}

void TfrmMain::SaveAs_TreeClick() {
  if (TreeCommandTarget == 2)
    ProjectSaveAsClick();
  else if (TreeCommandTarget == 3 || TreeCommandTarget == 4)
    menuSaveAsClick();
}

void TfrmMain::Colse_TreeClick() {
  if (TreeCommandTarget == 3 || TreeCommandTarget == 4) {
    const TToldanCon* entry = CurrentProject != nullptr ? CurrentProject->GetCurrent() : nullptr;
    // Close1Click acts on the active window, so the command goes ahead only if that window shows
    // the project's current document.
    if (entry != nullptr && entry->GetWindowIndex() >= 0 && entry->GetWindowIndex() == GetActiveDocumentIndex())
      Close1Click();
  } else if (TreeCommandTarget == 1 || TreeCommandTarget == 2) {
    PrjCloseClick();
  }
}

void TfrmMain::RemovefromProject1Click() {
  // Only a document of a named project can be removed.
  if (TreeCommandTarget != 4 || CurrentProject == nullptr) return;
  TSchProject* project = CurrentProject;
  TToldanCon* entry = project->GetCurrent();
  if (entry == nullptr) return;
  // A document without a window is simply deleted from the project. One with a window moves to
  // "Free Documents" below, so that its window stays open with the sheet in it.
  if (entry->GetWindowIndex() < 0) {
    project->DeleteEntry(entry);
    RebuildProjectTree();
    CurrentProject = project;
    ClearStaleNavigator();
    if (const TToldanCon* first = project->GetCurrent())
      SelectDocumentInTree(*project, first->GetSheet()->GetFilePath(), first->GetName());
    return;
  }
  // Folder and name are read before the move and find the node again in the rebuilt tree, where
  // "Free Documents" may hold equal names.
  const std::string folder = entry->GetSheet()->GetFilePath();
  const std::string name = entry->GetName();
  LeaveCompiledProject(*entry);
  std::unique_ptr<TToldanCon> moved = project->DetachEntry(entry);
  TSchProject* free = FreeDocumentsProject();
  free->AddEntry(std::move(moved));
  RebuildProjectTree();
  CurrentProject = free;
  ClearStaleNavigator();
  SelectDocumentInTree(*free, folder, name);
}

// ---- the sheet hierarchy ----

bool TfrmMain::HierarchyAllowed() const {
  return GetActiveDocumentIndex() >= 0 && CurrentProject != nullptr && !CurrentProject->IsFreeDocuments();
}

// The hierarchy commands' check: a document outside a project has no other sheets to
// reach, and the user is told so rather than left with a command that does nothing.
bool TfrmMain::HierarchyCommandAllowed(const std::string& command) {
  // No active document is passed over silently; the message is meant for a document that is
  // outside a project.
  if (GetActiveDocumentIndex() < 0) return false;
  if (HierarchyAllowed()) return true;
  platform::ShowMessageBox(command + " works on the sheets of a project: this document is not in one. "
                           "Add it to a project first.", "Information", platform::MsgIcon::Information,
                           platform::MsgButtons::OK);
  return false;
}

void TfrmMain::CreateSheetfromSymbol1Click() {
  // The check has made sure that a document is active, and for that reason the frame is used
  // without a null test, as in the next method.
  if (HierarchyCommandAllowed("Create Sheet from Symbol")) ActiveFrame()->StartCreateSheetFromSymbol();
}

void TfrmMain::UpDownHierarchy1Click() {
  if (HierarchyCommandAllowed("Up/Down Hierarchy")) ActiveFrame()->StartUpDownHierarchy();
}

// Gives a frame its ways back to the main window: opening a symbol's sheet, showing a net,
// reporting a paste and going up to the parent sheet.
void TfrmMain::ConnectFrameHooks(TSchPCBFrame& frame) {
  frame.OpenSymbolDocumentHook = [this](const std::string& fileName, std::uint8_t create, TSheetSymbol* symbol) {
    OpenHierarchyChild(fileName, create, symbol);
  };
  frame.FindNetHook = [this](TToldanDataBase& selection) { ShowNetInNavigator(selection); };
  frame.PasteNoticeHook = [this](const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text), kPasteNoticeTime);
  };
  // The hook is stored in the frame it points to, so the pointer is valid for as long as the hook
  // exists.
  frame.GoUpHierarchyHook = [this, target = &frame] {
    const TToldanDataBase* sheet = target->GetSheet();
    if (sheet != nullptr) OpenHierarchyParent({}, sheet->GetFileName());
  };
}

void TfrmMain::OpenHierarchyChild(const std::string& fileName, std::uint8_t create, TSheetSymbol* symbol) {
  if (!HierarchyAllowed()) return;
  TSchProject* project = CurrentProject;
  // A sheet the project already holds is shown, in a new window or its present one, and is never
  // created a second time.
  if (TToldanCon* entry = project->FindEntry(fileName, {})) {
    if (entry->GetWindowIndex() < 0)
      ShowProjectDocument(project->GetFolder(), project->GetName(), entry->GetName(), entry->GetFolder());
    else
      ActivateDocumentWindow(entry->GetWindowIndex());
    return;
  }
  // A new sheet needs create to be 1 and a symbol to take the ports from.
  if (create != 1 || symbol == nullptr) return;
  // The symbol lies on the sheet the new window leaves behind; its entries are
  // read before anything else changes.
  TToldanDataBase ports;
  AddPortsForEntries(ports, *symbol);
  TToldanCon* made = NewDocument(false, {}, {});
  // The name goes to the entry and to its sheet, since both are used for lookups: the tree shows
  // the entry's name, and projects are searched by the sheet's file name.
  made->SetName(fileName);
  made->GetSheet()->ApplyFileName(fileName);
  for (std::int32_t i = 0; i < ports.GetPortCount(); ++i) made->GetSheet()->AddPortAndConnect(ports.GetPort(i));
  // The new document's window is the last one, so its index is the count less one.
  const std::int32_t last = DocumentCount() - 1;
  if (TToldanForm* window = DocumentWindow(last)) {
    window->Frame().Redraw();
    PageControl1->setTabText(last, QString::fromStdString(fileName));
    window->SetCaption(QString::fromStdString("Toldan---" + fileName));
  }
  RebuildProjectTree();
  CurrentProject = project;
  if (Pane(TSchPane::Project)->isVisible() && ProjectTreeView->isVisible()) {
    const int root = FindProjectTreeIndex(project->GetName());
    // The node of the project's last document: with the root at 0 and three entries the documents
    // are nodes 2, 3 and 4, and 0 + 3 + 1 = 4.
    if (QTreeWidgetItem* node = ProjectTreeNode(root + project->GetEntryCount() + 1)) {
      ProjectTreeView->setFocus();
      ProjectTreeView->setCurrentItem(node);
    }
  }
}

// Makes one port for each entry of the symbol, with the entry's name and I/O type, so that the new
// sheet's ports correspond to the symbol above it.
void TfrmMain::AddPortsForEntries(TToldanDataBase& sheet, const TSheetSymbol& symbol) {
  for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) {
    const TSheetEntry* entry = symbol.GetEntry(i);
    TPort port;
    port.GetNameText().SetText(entry->GetNameText().GetText());
    port.SetIOType(entry->GetIOType());
    // The ports stand in a column 3000000 apart: the first at y = 9000000, the third at 15000000.
    // Each runs from x = 8000000 to 16000000.
    const std::int32_t y = 9000000 + i * 3000000;
    port.SetLocation({8000000, y});
    port.SetEndPoint({16000000, y});
    sheet.AddPortAndConnect(&port);
  }
}

void TfrmMain::OpenHierarchyParent(const std::string& /*portName*/, const std::string& sheetName) {
  // A project with a single sheet cannot have a parent for it.
  if (!HierarchyAllowed() || CurrentProject->GetEntryCount() <= 1) return;
  TToldanCon* entry = CurrentProject->FindParentDocument(sheetName);
  if (entry == nullptr) return;
  if (entry->GetWindowIndex() >= 0) {
    ActivateDocumentWindow(entry->GetWindowIndex());
    return;
  }
  AddDocumentWindow(entry->GetName(), entry->GetSheet());
  // The window just added is the last one. Without this index the entry would still count as not
  // open, and going up again would add a second window for the same sheet.
  entry->SetWindowIndex(DocumentCount() - 1);
}

void TfrmMain::CreateSheetSymbolfromsheet1Click() {
  if (!HierarchyCommandAllowed("Create Sheet Symbol from Sheet")) return;
  TSchPCBFrame* frame = ActiveFrame();
  const TToldanDataBase* sheet = frame->GetSheet();
  if (sheet == nullptr) return;
  // Handed to the dialog through InitInfo; it stays 0, and nothing is placed, unless the dialog
  // sets it to 1.
  std::uint8_t chosen = 0;
  std::string name;
  SetFrameKeyboardCursor(false);
  {
    TChooseDocumentToPlaceForm dialog(this);
    dialog.InitInfo(*CurrentProject, sheet->GetFileName(), Workspace->GetLanguageName(), chosen, sheet->GetFilePath());
    RunModal(dialog);
    // Copied out because the dialog is gone at the end of this block.
    name = dialog.ChosenName;
  }
  SetFrameKeyboardCursor(true);
  if (chosen != 1) return;
  const TToldanCon* entry = CurrentProject->FindEntry(name, {});
  const symvar::TSchfigParameter* defaults = Workspace->GetDefaultParameters();
  if (entry == nullptr || defaults == nullptr) return;
  // The frame places the symbol without owning it: it is kept for the window's life.
  auto symbol = std::make_shared<TSheetSymbol>();
  PreparedSymbols.push_back(symbol);
  symbol->Assign(defaults->GetSheetSymbolProto());
  TSheetEntry entryProto;
  entryProto.Assign(defaults->GetSheetEntryProto());
  // The prototype supplies the look. Entries copied along with it are dropped, so that those on
  // the symbol come from the chosen sheet's ports.
  symbol->ClearEntries();
  symbol->SetWidth(10000000);
  // The width is set before this call, which fills the symbol from the sheet's ports with
  // entryProto as the pattern for the entries.
  entry->GetSheet()->FillSheetSymbolFromPorts(*symbol, entryProto);
  frame->StartPlacePreparedSheetSymbol(symbol.get());
}

// Adds the menu entries that lead to the methods above and to the netlist, annotation and report
// commands.
void TfrmMain::BuildProjectCommands() {
  AddCommand("File/Project", "&New", "PrjNew1", {}, [this] { ProjectNewClick(); });
  AddCommand("File/Project", "&Open", "PrjOpen1", {}, [this] { ProjectOpenClick(); });
  AddCommand("File/Project", "&Save", "PrjSave1", {}, [this] { ProjectSaveClick(); });
  AddCommand("File/Project", "Save &As", "PrjSaveAs1", {}, [this] { ProjectSaveAsClick(); });
  // The result is dropped: if the user refuses to close, the menu command has nothing more to do.
  AddCommand("File/Project", "&Close", "PrjClose1", {}, [this] { PrjCloseClick(); });
  // The flag selects the scope: true for the whole project, false in the next command for the
  // document alone.
  AddCommand("Design", "&NetList for Project", "NetListForProject1", {}, [this] { CreateNetlist(true); });
  AddCommand("Design", "N&etList of Document", "NetListOfDocument1", {}, [this] { CreateNetlist(false); });
  AddCommand("Design", "&Create Sheet from Symbol", "CreateSheetFromSymbol1", {},
             [this] { CreateSheetfromSymbol1Click(); });
  AddCommand("Design", "Create Sheet S&ymbol from sheet", "CreateSheetSymbolFromSheet1", {},
             [this] { CreateSheetSymbolfromsheet1Click(); });
  AddCommand("Design", "Project Option", "ProjectOption1", {}, [this] { ProjectOption1Click(); });
  AddCommand("Tools", "Up/Down &Hierarchy", "UpDownHierarchy1", {}, [this] { UpDownHierarchy1Click(); });
  AddCommand("Tools", "Annotate", "Annotate1", {}, [this] { mniAnnotateClick(); });
  AddCommand("Tools", "ReAnnotate", "ReAnnotate1", {}, [this] { ReAnnotate1Click(); });
  AddCommand("Reports", "B&ill Material", "BillMaterial1", {}, [this] { Partova1Click(); });
  AddCommand("Reports", "&Simple BOM", "SimpleBOM1", {}, [this] { ComponentClick(); });
  AddCommand("Reports", "Complie Report", "ComplieReport1", {}, [this] { ComplieReport1Click(); });
}

}  // namespace schematic
