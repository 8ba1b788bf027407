/*
 * Edits the net classes and component classes of a board on working copies and puts them into the
 * board only on OK. Init fills the copies and the tree; a click in the tree first saves edited
 * names and then shows the node, and the move buttons shift nets or components between the shown
 * class and the non-member lists. A class node's position in its group is its class index, so tree
 * and working classes must change together. The working classes only refer to the board's objects,
 * which is why members are dropped before a class is deleted.
 */
#include "board/editor/dialogs/ObjectClassDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The names repeat the object names given in the constructor; change both together.
constexpr TCaptionTarget kObjectClassCaptions[] = {
    {1431, ""}, {1432, "Label1"}, {1433, "Label2"}, {kOkCaptionId, "OKButton"}, {1434, "CloseButton"},
};

const std::string& Designator(const TPCBComponent* component) { return component->GetDesignator().GetText(); }

// The button starts without a parent and gets one when its layout joins the dialog. Auto default
// is off so that Enter does not press a focused button.
QPushButton* ClassButton(const char* name, const char* text) {
  auto* button = Named(new QPushButton(QString::fromUtf8(text)), name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// WorkNets exists from the start, while WorkComponents needs the board's footprint library and is
// made in Init. That is why the methods test WorkComponents for null but not WorkNets.
TObjectClassDialog::TObjectClassDialog(QWidget* owner)
    : QDialog(owner), WorkNets(std::make_unique<TNetSystem>()) {
  setWindowTitle(QStringLiteral("Object Class Explorer"));
  auto* root = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  LeftTreeView = Named(new QTreeWidget, "LeftTreeView");
  LeftTreeView->setHeaderHidden(true);
  // Names cannot be edited until RenameClassClick opens the triggers.
  LeftTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LeftTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  LeftTreeView->setMinimumWidth(200);
  body->addWidget(LeftTreeView);

  // The order of the pages matters: ShowNode selects index 0 for the overview list and index 1 for
  // the two member boxes.
  ObjectClassPageControl = Named(new QStackedWidget, "ObjectClassPageControl");
  NetListView = Named(new QTreeWidget, "NetListView");
  NetListView->setRootIsDecorated(false);
  NetListView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Class Type")});
  ObjectClassPageControl->addWidget(NetListView);
  auto* members = Named(new QWidget, "SonTabSheet");
  auto* memberLayout = new QGridLayout(members);
  memberLayout->addWidget(NamedLabel("Label1", "Non-Members"), 0, 0);
  memberLayout->addWidget(NamedLabel("Label2", "Members"), 0, 2);
  NonMemberListBox = Named(new QListWidget, "NonMemberListBox");
  MemberListBox = Named(new QListWidget, "MemberListBox");
  memberLayout->addWidget(NonMemberListBox, 1, 0);
  auto* moves = new QVBoxLayout;
  RightBitBtn = ClassButton("RightBitBtn", ">");
  LeftBitBtn = ClassButton("LeftBitBtn", "<");
  AllRightBitBtn = ClassButton("AllRightBitBtn", ">>");
  AllLeftBitBtn = ClassButton("AllLeftBitBtn", "<<");
  moves->addStretch();
  for (QPushButton* b : {RightBitBtn, LeftBitBtn, AllRightBitBtn, AllLeftBitBtn}) moves->addWidget(b);
  moves->addStretch();
  memberLayout->addLayout(moves, 1, 1);
  memberLayout->addWidget(MemberListBox, 1, 2);
  ObjectClassPageControl->addWidget(members);
  ObjectClassPageControl->setCurrentIndex(1);
  body->addWidget(ObjectClassPageControl, 1);
  root->addLayout(body);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = ClassButton("OKButton", "OK");
  CloseButton = ClassButton("CloseButton", "Close");
  buttons->addWidget(OKButton);
  buttons->addWidget(CloseButton);
  root->addLayout(buttons);

  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("PopupMenu1"));
  connect(Named(popup->addAction(QStringLiteral("Add  Class")), "AddClass1"), &QAction::triggered, this,
          [this] { AddClassClick(); });
  connect(Named(popup->addAction(QStringLiteral("Delete Class")), "DeleteClass1"), &QAction::triggered, this,
          [this] { DeleteClassClick(); });
  connect(Named(popup->addAction(QStringLiteral("Rename  Class")), "OperatonClass"), &QAction::triggered, this,
          [this] { RenameClassClick(); });
  connect(LeftTreeView, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) {
    // The menu actions work on the current item, so the node under the pointer is made current
    // first. On an empty spot the earlier node stays current.
    if (QTreeWidgetItem* item = LeftTreeView->itemAt(at)) LeftTreeView->setCurrentItem(item);
    popup->popup(LeftTreeView->viewport()->mapToGlobal(at));
  });
  connect(LeftTreeView, &QTreeWidget::itemClicked, this, [this] { LeftTreeViewClick(); });
  connect(RightBitBtn, &QPushButton::clicked, this, [this] { RightBitBtnClick(); });
  connect(LeftBitBtn, &QPushButton::clicked, this, [this] { LeftBitBtnClick(); });
  connect(AllRightBitBtn, &QPushButton::clicked, this, [this] { AllRightBitBtnClick(); });
  connect(AllLeftBitBtn, &QPushButton::clicked, this, [this] { AllLeftBitBtnClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  InstallDialogKeys(*this, "ESC1", "", nullptr);
}

TObjectClassDialog::~TObjectClassDialog() {
  // The working classes only refer to the board's nets and components.
  if (WorkComponents) {
    for (std::int32_t i = 1; i < WorkComponents->GetClassCount(); ++i) WorkComponents->GetClass(i)->ForgetMembers();
  }
  for (std::int32_t i = 1; i < WorkNets->GetClassCount(); ++i) WorkNets->GetClass(i)->ClearNetList();
}

// Serves both directions: board to working copy in Init, working copy to board on OK. Classes from
// index 1 on are replaced by new objects, not updated, so pointers to the target's classes must
// not be kept across a call. Index 0 is left alone on both sides.
void TObjectClassDialog::CopyNetClasses(TNetSystem& target, const TNetSystem& source) {
  // Runs backwards so that a deletion does not shift the indexes still to be visited.
  for (std::int32_t i = target.GetClassCount() - 1; i >= 1; --i) {
    target.GetClass(i)->ClearNetList();
    target.DeleteClassAt(i);
  }
  for (std::int32_t i = 1; i < source.GetClassCount(); ++i) {
    const TNetClass* from = source.GetClass(i);
    TNetClass* added = target.AddNewClass();
    // The class comes with an ID and name of its own; both are overwritten so that the copy keeps
    // its identity on the way to the working system and back.
    added->SetID(from->GetID());
    added->SetName(from->GetName());
    for (std::int32_t n = 0; n < from->GetNetCount(); ++n) added->AddNetRef(from->GetNet(n));
    // The copied ID did not come from the target's own numbering, so the target is told of it.
    target.RaiseLastClassID(from->GetID());
  }
}

// The component twin of CopyNetClasses, with the same rules: members are forgotten before a class
// is deleted, index 0 stays, and the copied IDs are reported to the target.
void TObjectClassDialog::CopyComponentClasses(TComponentSystem& target, const TComponentSystem& source) {
  for (std::int32_t i = target.GetClassCount() - 1; i >= 1; --i) {
    target.GetClass(i)->ForgetMembers();
    target.DeleteClassAt(i);
  }
  for (std::int32_t i = 1; i < source.GetClassCount(); ++i) {
    const TPCBComponentClass* from = source.GetClass(i);
    TPCBComponentClass* added = target.AddClass();
    added->SetID(from->GetID());
    added->SetName(from->GetName());
    for (std::int32_t n = 0; n < from->GetComponentCount(); ++n) added->AddMember(from->GetComponent(n));
    target.RaiseLastClassID(from->GetID());
  }
}

// Without a board only the captions are set, and ShowNode then does nothing. Otherwise the copies
// must be filled before the tree, which is built from them.
void TObjectClassDialog::Init(TBrevanDatabase* board, std::string_view languageName) {
  ApplyDialogCaptions(*this, languageName, kObjectClassCaptions);
  Board = board;
  if (Board == nullptr) return;
  WorkComponents = std::make_unique<TComponentSystem>(&Board->GetFootprintLibrary());
  CopyNetClasses(*WorkNets, Board->GetNetSystem());
  CopyComponentClasses(*WorkComponents, Board->GetComponentSystem());
  BuildTree(std::string());
  FillOverview(true, true);
}

// Rebuilds the whole tree with one node per class in index order, index 0 included. WriteTreeNames
// and DeleteClassClick turn node positions back into class indexes, so the order must stay. All
// earlier item pointers are invalid afterwards.
void TObjectClassDialog::BuildTree(const std::string& selectName) {
  LeftTreeView->clear();
  auto* rootNode = new QTreeWidgetItem(LeftTreeView, {QStringLiteral("Object Classes")});
  auto* components = new QTreeWidgetItem(rootNode, {QStringLiteral("Component Classes")});
  auto* nets = new QTreeWidgetItem(rootNode, {QStringLiteral("Net Class")});
  QTreeWidgetItem* select = nullptr;
  if (WorkComponents) {
    for (std::int32_t i = 0; i < WorkComponents->GetClassCount(); ++i) {
      auto* node = new QTreeWidgetItem(components, {Q(WorkComponents->GetClass(i)->GetName())});
      // The class at index 0 is not picked by name. With an empty name no node is made current.
      if (i > 0 && !selectName.empty() && WorkComponents->GetClass(i)->GetName() == selectName) select = node;
    }
  }
  for (std::int32_t i = 0; i < WorkNets->GetClassCount(); ++i) {
    auto* node = new QTreeWidgetItem(nets, {Q(WorkNets->GetClass(i)->GetName())});
    if (i > 0 && !selectName.empty() && WorkNets->GetClass(i)->GetName() == selectName) select = node;
  }
  LeftTreeView->expandAll();
  if (select != nullptr) LeftTreeView->setCurrentItem(select);
}

// Finds the role from the depth of the node and its text. No parent means the root, a parent
// without a parent means a group, and anything deeper is a class. A node POWER under "Net Class"
// gives cnrNetClass, while one with the text of kAllNetsClassName there gives cnrAllNets.
int TObjectClassDialog::GetNodeRole(const QTreeWidgetItem* node) const {
  if (node == nullptr) return cnrNone;
  const QTreeWidgetItem* parent = node->parent();
  if (parent == nullptr) return cnrRoot;
  const std::string text = S(node->text(0));
  if (parent->parent() == nullptr) {
    // Compares with the literal that BuildTree writes, here and for the parent below. If that text
    // changes in one place only, net nodes are taken for component nodes.
    if (platform::SameText(text, "Net Class")) return cnrNetGroup;
    return cnrComponentGroup;
  }
  if (platform::SameText(S(parent->text(0)), "Net Class"))
    return platform::SameText(text, kAllNetsClassName) ? cnrAllNets : cnrNetClass;
  return platform::SameText(text, kAllComponentsClassName) ? cnrAllComponents : cnrComponentClass;
}

// A name edited in the tree exists only as item text until this copies it into the working class
// at the same index. It must run before classes are added or deleted, while positions still agree,
// and before BuildTree, which throws the items away.
void TObjectClassDialog::WriteTreeNames() {
  QTreeWidgetItem* rootNode = LeftTreeView->topLevelItem(0);
  if (rootNode == nullptr) return;
  for (int g = 0; g < rootNode->childCount(); ++g) {
    QTreeWidgetItem* group = rootNode->child(g);
    const bool nets = GetNodeRole(group) == cnrNetGroup;
    for (int i = 0; i < group->childCount(); ++i) {
      const std::string name = S(group->child(i)->text(0));
      if (nets) {
        if (TNetClass* c = WorkNets->GetClass(i)) c->SetName(name);
      } else if (WorkComponents) {
        if (TPCBComponentClass* c = WorkComponents->GetClass(i)) c->SetName(name);
      }
    }
  }
}

// Lists the board's own nets and components, not the working copies, since editing classes does
// not change which of them exist. The second column shows the name of the class they were read
// from.
void TObjectClassDialog::FillOverview(bool nets, bool components) {
  NetListView->clear();
  if (Board == nullptr) return;
  if (nets) {
    const TNetClass* all = Board->GetNetSystem().AllNets();
    // Starts at 1 and also passes over entries with ID 0, so neither the first entry nor an entry
    // without an ID is shown.
    for (std::int32_t i = 1; all != nullptr && i < all->GetNetCount(); ++i) {
      const TSingleNet* net = all->GetNet(i);
      if (net == nullptr || net->GetNetID() == 0) continue;
      new QTreeWidgetItem(NetListView, {Q(net->GetName()), Q(all->GetName())});
    }
  }
  if (components) {
    const TPCBComponentClass* all = Board->GetComponentSystem().AllComponents();
    for (std::int32_t i = 1; all != nullptr && i < all->GetComponentCount(); ++i) {
      const TPCBComponent* component = all->GetComponent(i);
      if (component == nullptr || component->GetID() == 0) continue;
      new QTreeWidgetItem(NetListView, {Q(Designator(component)), Q(all->GetName())});
    }
  }
}

// Draws both boxes from the current state. ShowNode leaves at most one side set, nets or
// components, so the loops of the other side add nothing. Needs a board; the callers get here only
// after ShowNode has found one.
void TObjectClassDialog::FillMemberBoxes() {
  NonMemberListBox->clear();
  MemberListBox->clear();
  // Entries with ID 0 may be in the list but are not shown, so a box row is not an index into
  // NonMemberNets. The same holds for the components.
  for (const TSingleNet* net : NonMemberNets)
    if (net->GetNetID() != 0) NonMemberListBox->addItem(Q(net->GetName()));
  for (const TPCBComponent* component : NonMemberComponents)
    if (component->GetID() != 0) NonMemberListBox->addItem(Q(Designator(component)));
  const TNetClass* allNets = Board->GetNetSystem().AllNets();
  const TPCBComponentClass* allComponents = Board->GetComponentSystem().AllComponents();
  // For the class of all nets there is no working class to show, so the board's own one supplies
  // the members.
  const TNetClass* netMembers = Role == cnrAllNets ? allNets : ShownNetClass;
  const TPCBComponentClass* componentMembers = Role == cnrAllComponents ? allComponents : ShownComponentClass;
  for (std::int32_t i = 0; netMembers != nullptr && i < netMembers->GetNetCount(); ++i)
    if (netMembers->GetNet(i)->GetNetID() != 0) MemberListBox->addItem(Q(netMembers->GetNet(i)->GetName()));
  for (std::int32_t i = 0; componentMembers != nullptr && i < componentMembers->GetComponentCount(); ++i)
    if (componentMembers->GetComponent(i)->GetID() != 0)
      MemberListBox->addItem(Q(Designator(componentMembers->GetComponent(i))));
}

// Sets Role and the state the move buttons depend on, then fills the page. For the two "all" roles
// the shown class stays null and the non-member lists stay empty, so everything stands under
// Members and the move buttons have no effect.
void TObjectClassDialog::ShowNode(int role, const std::string& name) {
  if (Board == nullptr) return;
  Role = role;
  // Everything is reset first, so that nothing of the node shown before, perhaps of the other
  // kind, is left in the boxes.
  ShownNetClass = nullptr;
  ShownComponentClass = nullptr;
  NonMemberNets.clear();
  NonMemberComponents.clear();
  if (role == cnrRoot || role == cnrNetGroup || role == cnrComponentGroup) {
    ObjectClassPageControl->setCurrentIndex(0);
    // The root shows both kinds; a group switches off the other one. For cnrNetGroup the arguments
    // are true and false.
    FillOverview(role != cnrComponentGroup, role != cnrNetGroup);
    return;
  }
  ObjectClassPageControl->setCurrentIndex(1);
  if (role == cnrNetClass) {
    ShownNetClass = WorkNets->FindClassByName(name);
    const TNetClass* all = Board->GetNetSystem().AllNets();
    // The non-members are all nets of the board less those of the class: with nets GND and VCC and
    // a class holding GND, VCC is left. Nets are compared by ID, components below by designator.
    for (std::int32_t i = 0; ShownNetClass != nullptr && all != nullptr && i < all->GetNetCount(); ++i)
      if (!ShownNetClass->HasNetID(all->GetNet(i)->GetNetID())) NonMemberNets.push_back(all->GetNet(i));
  } else if (role == cnrComponentClass && WorkComponents) {
    ShownComponentClass = WorkComponents->FindClassByName(name);
    const TPCBComponentClass* all = Board->GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; ShownComponentClass != nullptr && all != nullptr && i < all->GetComponentCount(); ++i)
      if (!ShownComponentClass->HasDesignator(Designator(all->GetComponent(i))))
        NonMemberComponents.push_back(all->GetComponent(i));
  }
  FillMemberBoxes();
}

void TObjectClassDialog::LeftTreeViewClick() {
  QTreeWidgetItem* node = LeftTreeView->currentItem();
  if (node == nullptr) return;
  // Must come before ShowNode, which looks the class up by the node's text; a class just renamed
  // would not be found under its new name.
  WriteTreeNames();
  ShowNode(GetNodeRole(node), S(node->text(0)));
  // Ends the editing that RenameClassClick allowed.
  LeftTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Does from code what a click does. Making an item current does not emit itemClicked, so the
// handler is called directly. The search covers the whole tree, root and groups included, and
// takes the first exact match.
bool TObjectClassDialog::SelectNode(const std::string& text) {
  const QList<QTreeWidgetItem*> found =
      LeftTreeView->findItems(Q(text), Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) return false;
  LeftTreeView->setCurrentItem(found.front());
  LeftTreeViewClick();
  return true;
}

// Any node on the net or component side is enough to say which kind to add; the root or no node
// adds nothing.
void TObjectClassDialog::AddClassClick() {
  // The role is read first because BuildTree deletes the current item.
  const int role = GetNodeRole(LeftTreeView->currentItem());
  // Saves pending names, or the rebuild below would bring back the old ones.
  WriteTreeNames();
  std::string name;
  if (role == cnrNetGroup || role == cnrNetClass || role == cnrAllNets) {
    name = WorkNets->AddNewClass()->GetName();
    BuildTree(name);
    ShowNode(cnrNetClass, name);
  } else if ((role == cnrComponentGroup || role == cnrComponentClass || role == cnrAllComponents) && WorkComponents) {
    name = WorkComponents->AddClass()->GetName();
    BuildTree(name);
    ShowNode(cnrComponentClass, name);
  }
}

// Root, groups and the two "all" classes cannot be deleted. Names are saved before the deletion,
// while node positions and class indexes still match.
void TObjectClassDialog::DeleteClassClick() {
  QTreeWidgetItem* node = LeftTreeView->currentItem();
  const int role = GetNodeRole(node);
  if (role != cnrNetClass && role != cnrComponentClass) return;
  WriteTreeNames();
  const int index = node->parent()->indexOfChild(node);
  if (role == cnrNetClass) {
    // Lets go of the board's nets before the class object is deleted.
    WorkNets->GetClass(index)->ClearNetList();
    WorkNets->DeleteClassAt(index);
  } else {
    WorkComponents->GetClass(index)->ForgetMembers();
    WorkComponents->DeleteClassAt(index);
  }
  // The shown class may be the one just deleted, so both pointers are dropped without comparing.
  // Role none keeps the move buttons without effect until another node is shown.
  if (ShownNetClass != nullptr || ShownComponentClass != nullptr) {
    ShownNetClass = nullptr;
    ShownComponentClass = nullptr;
    Role = cnrNone;
    NonMemberListBox->clear();
    MemberListBox->clear();
  }
  // Deleting the item also takes it out of its group, so later nodes move up by one just as the
  // classes did.
  delete node;
}

// Only opens the editor in the tree. The class gets the new name at the next WriteTreeNames, and
// editing stays allowed until the next click in the tree.
void TObjectClassDialog::RenameClassClick() {
  QTreeWidgetItem* node = LeftTreeView->currentItem();
  const int role = GetNodeRole(node);
  if (role != cnrNetClass && role != cnrComponentClass) return;
  // Tree items are not editable by default, so the flag has to be added.
  node->setFlags(node->flags() | Qt::ItemIsEditable);
  LeftTreeView->setEditTriggers(QAbstractItemView::AllEditTriggers);
  LeftTreeView->editItem(node, 0);
}

// Moves one entry into the shown class. It is looked up by name and not by box row, because
// entries with ID 0 are hidden: if the list holds a hidden entry followed by GND, GND stands in
// row 0 but at index 1.
void TObjectClassDialog::RightBitBtnClick() {
  QListWidgetItem* item = NonMemberListBox->currentItem();
  if (item == nullptr || (Role != cnrNetClass && Role != cnrComponentClass)) return;
  const std::string name = S(item->text());
  if (Role == cnrNetClass && ShownNetClass != nullptr) {
    auto it = std::find_if(NonMemberNets.begin(), NonMemberNets.end(),
                           [&](const TSingleNet* n) { return platform::SameText(n->GetName(), name); });
    if (it == NonMemberNets.end()) return;
    // The entry is used before the erase, which makes the iterator invalid.
    ShownNetClass->AddNetRef(*it);
    NonMemberNets.erase(it);
  } else if (Role == cnrComponentClass && ShownComponentClass != nullptr) {
    auto it = std::find_if(NonMemberComponents.begin(), NonMemberComponents.end(),
                           [&](const TPCBComponent* c) { return platform::SameText(Designator(c), name); });
    if (it == NonMemberComponents.end()) return;
    ShownComponentClass->AddMember(*it);
    NonMemberComponents.erase(it);
  }
  FillMemberBoxes();
}

// Moves one entry out of the shown class. The boxes are adjusted by hand here instead of being
// refilled, and the entry goes to the end of both the non-member list and its box.
void TObjectClassDialog::LeftBitBtnClick() {
  QListWidgetItem* item = MemberListBox->currentItem();
  if (item == nullptr || (Role != cnrNetClass && Role != cnrComponentClass)) return;
  // A copy is needed, since the item is deleted before the name is added to the other box.
  const std::string name = S(item->text());
  if (Role == cnrNetClass && ShownNetClass != nullptr) {
    TSingleNet* net = ShownNetClass->FindNetByName(name);
    if (net == nullptr) return;
    ShownNetClass->RemoveNetRefByID(net->GetNetID());
    // The pointer is still good after the removal, because the class merely refers to the board's
    // net.
    NonMemberNets.push_back(net);
  } else if (Role == cnrComponentClass && ShownComponentClass != nullptr) {
    TPCBComponent* component = ShownComponentClass->FindComponentByDesignator(name);
    if (component == nullptr) return;
    ShownComponentClass->RemoveMemberByID(component->GetID());
    NonMemberComponents.push_back(component);
  }
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete MemberListBox->takeItem(MemberListBox->row(item));
  NonMemberListBox->addItem(Q(name));
}

// Puts every net or component of the board into the shown class. The class is emptied first so
// that present members are not added a second time.
void TObjectClassDialog::AllRightBitBtnClick() {
  if (Role == cnrNetClass && ShownNetClass != nullptr) {
    ShownNetClass->ClearNetList();
    const TNetClass* all = Board->GetNetSystem().AllNets();
    for (std::int32_t i = 0; all != nullptr && i < all->GetNetCount(); ++i) ShownNetClass->AddNetRef(all->GetNet(i));
    NonMemberNets.clear();
  } else if (Role == cnrComponentClass && ShownComponentClass != nullptr) {
    ShownComponentClass->ForgetMembers();
    const TPCBComponentClass* all = Board->GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i)
      ShownComponentClass->AddMember(all->GetComponent(i));
    NonMemberComponents.clear();
  } else {
    // No editable class is shown, so the boxes stay as they are.
    return;
  }
  FillMemberBoxes();
}

// Empties the shown class. The non-members are read afresh from the board's full list instead of
// appending the removed ones, which gives the board's order and no duplicates.
void TObjectClassDialog::AllLeftBitBtnClick() {
  if (Role == cnrNetClass && ShownNetClass != nullptr) {
    ShownNetClass->ClearNetList();
    NonMemberNets.clear();
    const TNetClass* all = Board->GetNetSystem().AllNets();
    for (std::int32_t i = 0; all != nullptr && i < all->GetNetCount(); ++i) NonMemberNets.push_back(all->GetNet(i));
  } else if (Role == cnrComponentClass && ShownComponentClass != nullptr) {
    ShownComponentClass->ForgetMembers();
    NonMemberComponents.clear();
    const TPCBComponentClass* all = Board->GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i)
      NonMemberComponents.push_back(all->GetComponent(i));
  } else {
    return;
  }
  FillMemberBoxes();
}

// The only place where the board's classes change; Close leaves them alone and the working copies
// go with the dialog.
void TObjectClassDialog::OKButtonClick() {
  // Takes in names edited since the last click before they are copied to the board.
  WriteTreeNames();
  if (Board != nullptr) {
    CopyNetClasses(Board->GetNetSystem(), *WorkNets);
    if (WorkComponents) CopyComponentClasses(Board->GetComponentSystem(), *WorkComponents);
  }
  done(QDialog::Accepted);
}

}  // namespace board
