/*
 * Edits a private copy of the board's design rules and writes it back to the database on OK or
 * Apply. BuildForm creates a rule tree and a stack of pages whose indexes come from the rule
 * kinds' table. Setup copies the database's rules into Working and has to run before the dialog is
 * shown, because showing it fills the list and tree from that copy. A tree selection picks a page
 * by the node's depth; check marks, the popup menu and the priority buttons change Working.
 * RunDesignRuleDialog runs the whole sequence and then has the database apply its rules.
 */
#include "board/editor/rules/DesignRuleDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/rules/RuleKindTable.h"
#include "board/editor/rules/RuleRadioGroup.h"
#include "board/editor/rules/RuleSetFile.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The length is passed explicitly because a string_view need not end in a zero byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toStdString(); }

// The column order is relied on elsewhere: OpenRuleFromListItem, UpdateListChecks and
// MoveRulePriority read the name back from column 1, the priority from 2 and the type from 3. The
// seven headings also have to match the column count and the widths in BuildListPage.
constexpr const char* kListColumns[] = {"Enabel", "Name", "priority", "Type", "Category", "Scope", "Attributes"};

}  // namespace

// Pairs a caption number with the code that puts the caption on its widget. A number may occur in
// several entries, so one text can reach several widgets.
struct TDesignRuleDialog::TCaptionTarget {
  std::uint32_t Id;
  std::function<void(const QString&)> Apply;
};

// The order of the steps matters. Each kind page gets its table entry first because BuildForm
// reads page indexes and widget names from Desc. The caption targets come last because they are
// collected by searching the finished form for object names.
TDesignRuleDialog::TDesignRuleDialog(QWidget* owner) : QDialog(owner), Working(std::make_unique<TPCBDesignRuleSet>()) {
  for (std::int32_t kind = 1; kind <= kRuleKindCount; ++kind) Page(kind).Desc = RuleKindDesc(kind);
  BuildForm();
  BuildCaptionTargets();
}

TDesignRuleDialog::~TDesignRuleDialog() = default;

void TDesignRuleDialog::BuildForm() {
  setObjectName(QStringLiteral("DesignRuleDialog"));
  setWindowTitle(QStringLiteral("Design Rule"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  resize(884, 675);

  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  layout->addWidget(splitter, 1);

  LeftTreeView = new QTreeWidget(splitter);
  LeftTreeView->setObjectName(QStringLiteral("LeftTreeView"));
  LeftTreeView->setHeaderHidden(true);
  LeftTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
  LeftTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LeftTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  RPageControl = new QStackedWidget(splitter);
  RPageControl->setObjectName(QStringLiteral("RPageControl"));
  splitter->setSizes({272, 612});
  splitter->setStretchFactor(1, 1);

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("BottomPanel"));
  auto* buttons = new QHBoxLayout(panel);
  const auto button = [panel, buttons](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), panel);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press
    // whichever of them has the focus. With that off, OK stays the default of this row.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  SaveFile = button("SaveFile", "Save...");
  LoadFile = button("LoadFile", "Load...");
  buttons->addStretch(1);
  PriorityUp = button("PriorityUp", "Up");
  PriorityDown = button("PriorityDown", "Down");
  buttons->addStretch(1);
  OkBtn = button("OkBtn", "OK");
  OkBtn->setDefault(true);
  ApplyBitBtn = button("ApplyBitBtn", "Apply");
  CancelBitBtn = button("CancelBitBtn", "Cancel");
  layout->addWidget(panel);

  // The pages in their fixed order: the category lists, the list of all rules, and
  // each kind's list and property page at the indexes of the kinds' table.
  std::vector<QWidget*> pages(kRulePageCount, nullptr);
  // Indexed by the category's Code, so codes have to stay within 0 to 7. An entry whose code no
  // category uses stays null and is skipped when the lists are bound below.
  std::array<QTreeWidget*, 8> categoryViews{};
  for (const TRuleCategoryDesc& category : RuleCategories()) {
    const std::string name(category.ListViewName);
    pages[category.ListPage] = BuildListPage(category.ListPage, name.c_str(), &categoryViews[category.Code]);
  }
  pages[kAllRulesPage] = BuildListPage(kAllRulesPage, "AllRuleListView", &AllRuleListView);
  for (TKindPage& page : Kinds) {
    const std::string name(page.Desc->ListViewName);
    pages[page.Desc->ListPage] = BuildListPage(page.Desc->ListPage, name.c_str(), &page.ListView);
    auto* widget = new QWidget;
    BuildPropertyPage(page, widget);
    pages[page.Desc->PropertyPage] = widget;
  }
  // Adding the pages in index order makes a page's position in the stack equal to its index in the
  // tables, which SetActivePage and the lookups by ActivePage count on. The steps above therefore
  // have to fill every slot. The stack takes ownership of the pages, which were created without a
  // parent.
  for (QWidget* page : pages) RPageControl->addWidget(page);

  // The tree is built before its signals are connected, so adding nodes cannot call
  // LeftTreeViewClick.
  BuildTree();

  LPopupMenu = new QMenu(this);
  LPopupMenu->setObjectName(QStringLiteral("LPopupMenu"));
  NewRule1 = LPopupMenu->addAction(QStringLiteral("New Rule"));
  NewRule1->setObjectName(QStringLiteral("NewRule1"));
  DeleteRule1 = LPopupMenu->addAction(QStringLiteral("Delete Rule"));
  DeleteRule1->setObjectName(QStringLiteral("DeleteRule1"));
  LPopupMenu->addSeparator();
  Report1 = LPopupMenu->addAction(QStringLiteral("Report"));
  Report1->setObjectName(QStringLiteral("Report1"));

  connect(NewRule1, &QAction::triggered, this, [this] { NewRule1Click(); });
  connect(DeleteRule1, &QAction::triggered, this, [this] { DeleteRule1Click(); });
  connect(LeftTreeView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    // The menu commands act on the current node, so the node under the pointer is made current
    // first, which also shows its page. A right click on empty space keeps the node that was
    // current.
    if (QTreeWidgetItem* item = LeftTreeView->itemAt(point)) LeftTreeView->setCurrentItem(item);
    LPopupMenu->exec(LeftTreeView->viewport()->mapToGlobal(point));
  });
  // The page follows the node that becomes current, by a click or by the arrow keys;
  // a click on the current node shows its page again.
  connect(LeftTreeView, &QTreeWidget::currentItemChanged, this, [this] { LeftTreeViewClick(); });
  connect(LeftTreeView, &QTreeWidget::itemClicked, this, [this] { LeftTreeViewClick(); });

  // OK copies the rules to the database before it closes the dialog, while Cancel just closes it.
  // Rules already written by Apply stay in the database after a Cancel.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    OkBtnClick();
    accept();
  });
  connect(ApplyBitBtn, &QPushButton::clicked, this, [this] { ApplyBitBtnClick(); });
  connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(SaveFile, &QPushButton::clicked, this, [this] { SaveFileClick(); });
  connect(PriorityUp, &QPushButton::clicked, this, [this] { PriorityUpClick(); });
  connect(PriorityDown, &QPushButton::clicked, this, [this] { PriorityDownClick(); });

  for (QTreeWidget* view : categoryViews) {
    if (view != nullptr) BindListView(view);
  }
  BindListView(AllRuleListView);
  for (TKindPage& page : Kinds) BindListView(page.ListView);
  SetActivePage(kAllRulesPage);
  SetPriorityButtons(false);
}

// Returns a page without a parent, so the caller has to place it in the stack, and hands its list
// out through listView. The page holds exactly one tree widget, which lets ShowCategoryList and
// BuildCaptionTargets find the list by its type alone.
QWidget* TDesignRuleDialog::BuildListPage(std::int32_t index, const char* listViewName, QTreeWidget** listView) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Page%1").arg(index));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new QTreeWidget(page);
  view->setObjectName(QString::fromLatin1(listViewName));
  view->setColumnCount(7);
  QStringList headers;
  for (const char* column : kListColumns) headers << QString::fromLatin1(column);
  view->setHeaderLabels(headers);
  view->setRootIsDecorated(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const int widths[] = {52, 130, 50, 110, 75, 120, 260};
  for (int column = 0; column < 7; ++column) view->setColumnWidth(column, widths[column]);
  layout->addWidget(view);
  *listView = view;
  return page;
}

void TDesignRuleDialog::BindListView(QTreeWidget* listView) {
  // A changed check mark is what a click on the list writes back; rows filled from
  // code never reach here (the fills block the list's signals).
  connect(listView, &QTreeWidget::itemChanged, this, [this, listView] { UpdateListChecks(listView); });
  connect(listView, &QTreeWidget::itemDoubleClicked, this,
          [this, listView] { OpenRuleFromListItem(listView, listView->currentItem()); });
}

// Creates the three fixed levels: the root, the categories and their kinds. Rules form a fourth
// level that RebuildRuleTree adds later under the kind nodes.
void TDesignRuleDialog::BuildTree() {
  auto* root = new QTreeWidgetItem(LeftTreeView, QStringList(Q(kRootCaption)));
  for (const TRuleCategoryDesc& category : RuleCategories()) {
    auto* node = new QTreeWidgetItem(root, QStringList(Q(category.Caption)));
    for (std::uint8_t kind : category.TreeKinds) {
      new QTreeWidgetItem(node, QStringList(Q(RuleKindDesc(kind)->TreeCaption)));
    }
  }
  LocateKindNodes();
}

void TDesignRuleDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimized window is
  // restored. Refilling then would throw the user back to the list of all rules.
  if (event->spontaneous()) return;
  LocateKindNodes();
  ShowAllRulesList();
  RebuildRuleTree();
  if (QTreeWidgetItem* root = LeftTreeView->topLevelItem(0)) root->setExpanded(true);
}

// Loads the dialog for one database, which has to outlive it because plain pointers into the
// database are kept. With a null database, Working keeps the rules it has, the net and component
// pointers are null, and OK and Apply write nothing.
void TDesignRuleDialog::Setup(TBrevanDatabase* database, std::int32_t focusId, std::string_view languageName,
                              std::uint8_t focusKind) {
  LoadLanguageCaptions(languageName);
  Database = database;
  Nets = database ? &database->GetNetSystem() : nullptr;
  Components = database ? &database->GetComponentSystem() : nullptr;
  FocusId = focusId;
  FocusKind = focusKind;
  if (database != nullptr) Working->Assign(&database->GetDesignRuleSet());
  // The copy replaced every rule the pages may still refer to.
  for (TKindPage& page : Kinds) page.Current = nullptr;
  // Needs Database to be set already. Without a database Unit keeps its earlier value.
  UpdateDisplayUnit();
}

void TDesignRuleDialog::UpdateDisplayUnit() {
  if (Database != nullptr) DisplayUnitOf(Database->GetBoardOption().GetUnit(), Unit);
}

// Kinds are numbered from 1 but stored from 0, so kind 17 is entry 16. A number outside 1 to
// kRuleKindCount gives null instead of reading past the array; KindListView and KindNode follow
// the same rule.
TRuleFrame* TDesignRuleDialog::CurrentRule(std::int32_t kind) const {
  return kind >= 1 && kind <= kRuleKindCount ? Kinds[static_cast<std::size_t>(kind - 1)].Current : nullptr;
}

// Finds the page from the kind number the rule itself reports. Null comes back for a null rule and
// for a kind number outside the table.
const TDesignRuleDialog::TKindPage* TDesignRuleDialog::PageOfRule(const TRuleFrame* rule) const {
  if (rule == nullptr) return nullptr;
  const std::int32_t kind = rule->Info().Number;
  return kind >= 1 && kind <= kRuleKindCount ? &Kinds[static_cast<std::size_t>(kind - 1)] : nullptr;
}

// Gathers what AppendRuleRows needs to turn rules into text. It is made anew for each fill, so it
// carries the current unit and focus. The layer, via, net and component pointers are null when
// there is no database.
TRuleListContext TDesignRuleDialog::ListContext() const {
  TRuleListContext context;
  context.Rules = Working.get();
  context.Nets = Nets;
  context.Components = Components;
  context.Layers = Database ? &Database->GetLayerStack() : nullptr;
  context.ViaStyles = Database ? &Database->GetViaGroup() : nullptr;
  context.Unit = Unit;
  context.FocusKind = FocusKind;
  context.FocusId = FocusId;
  return context;
}

std::int32_t TDesignRuleDialog::ActivePage() const { return RPageControl->currentIndex(); }

void TDesignRuleDialog::SetActivePage(std::int32_t index) { RPageControl->setCurrentIndex(index); }

// Showing and enabling go together. ShowKindList turns the buttons on, and the other list and
// property pages turn them off, because a priority is moved within a single kind.
void TDesignRuleDialog::SetPriorityButtons(bool shown) {
  PriorityUp->setVisible(shown);
  PriorityUp->setEnabled(shown);
  PriorityDown->setVisible(shown);
  PriorityDown->setEnabled(shown);
}

QTreeWidget* TDesignRuleDialog::KindListView(std::int32_t kind) const {
  return kind >= 1 && kind <= kRuleKindCount ? Kinds[static_cast<std::size_t>(kind - 1)].ListView : nullptr;
}

// ---- lists ----

void TDesignRuleDialog::FillRuleList(std::int32_t kind, QTreeWidget* listView) {
  // Rows are appended and the list is not cleared here. That lets ShowAllRulesList and
  // ShowCategoryList put several kinds into one list, and it leaves the clearing to the caller.
  if (listView == nullptr) return;
  std::vector<TRuleRow> rows;
  AppendRuleRows(kind, ListContext(), rows);
  // The row is already in the list when its check mark and texts are set, so each call would emit
  // itemChanged. UpdateListChecks would then run over a half-filled list and write to the rules.
  const QSignalBlocker blocker(listView);
  for (const TRuleRow& row : rows) {
    auto* item = new QTreeWidgetItem(listView);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, row.Enabled ? Qt::Checked : Qt::Unchecked);
    item->setText(1, Q(row.Name));
    item->setText(2, Q(row.Priority));
    item->setText(3, Q(row.Type));
    item->setText(4, Q(row.Category));
    item->setText(5, Q(row.Scope));
    item->setText(6, Q(row.Attributes));
  }
}

// Clears once, then appends the kinds in the order AllRulesOrder gives. A kind without rules adds
// no rows.
void TDesignRuleDialog::ShowAllRulesList() {
  {
    const QSignalBlocker blocker(AllRuleListView);
    AllRuleListView->clear();
  }
  for (std::uint8_t kind : AllRulesOrder()) {
    if (Working->GetRuleCount(kind) > 0) FillRuleList(kind, AllRuleListView);
  }
  SetActivePage(kAllRulesPage);
  SetPriorityButtons(false);
}

// The caption is the key to the category, so an unknown one changes nothing, neither the list nor
// the active page.
void TDesignRuleDialog::ShowCategoryList(std::string_view caption) {
  const TRuleCategoryDesc* category = RuleCategoryByCaption(caption);
  if (category == nullptr) return;
  auto* view = RPageControl->widget(category->ListPage)->findChild<QTreeWidget*>();
  {
    const QSignalBlocker blocker(view);
    view->clear();
  }
  for (std::uint8_t kind : category->Kinds) {
    if (Working->GetRuleCount(kind) > 0) FillRuleList(kind, view);
  }
  SetActivePage(category->ListPage);
  SetPriorityButtons(false);
}

// Refills the list from Working, so any row pointer taken from it before the call is dangling
// afterwards. MoveRulePriority copies the name and priority out of the selected row for this
// reason.
void TDesignRuleDialog::ShowKindList(std::int32_t kind) {
  QTreeWidget* view = KindListView(kind);
  if (view == nullptr) return;
  {
    const QSignalBlocker blocker(view);
    view->clear();
  }
  if (Working->GetRuleCount(kind) > 0) FillRuleList(kind, view);
  SetActivePage(RuleKindDesc(kind)->ListPage);
  SetPriorityButtons(true);
}

// Null is accepted because callers pass lookup results straight in; the page then stays as it is.
// The fields are loaded before the page comes to the front.
void TDesignRuleDialog::ShowRulePage(TRuleFrame* rule) {
  if (rule == nullptr) return;
  LoadRulePage(rule);
  // A rule whose kind number is below 1 has no property page, so the list of all rules is shown
  // instead.
  SetActivePage(rule->Info().Number >= 1 ? RuleKindDesc(rule->Info().Number)->PropertyPage : kAllRulesPage);
  SetPriorityButtons(false);
}

// Goes back from a row's text to a rule: the type text gives the kind, then the name is compared
// exactly.
void TDesignRuleDialog::OpenRuleFromListItem(QTreeWidget* /*listView*/, QTreeWidgetItem* row) {
  if (row == nullptr) return;
  const TRuleKindDesc* kind = RuleKindByTypeText(platform::CutShortText(S(row->text(3)), 32));
  if (kind == nullptr) return;
  const std::string name = platform::CutShortText(S(row->text(1)), 64);
  TRuleFrame* found = nullptr;
  // Runs from the highest priority number down, so among rules with equal names the one with the
  // highest number is opened. With three rules it tries 3, 2 and 1.
  for (std::int32_t priority = Working->GetRuleCount(kind->Number); priority >= 1 && found == nullptr; --priority) {
    TRuleFrame* rule = Working->GetRuleByPriority(kind->Number, priority);
    if (rule != nullptr && rule->GetName() == name) found = rule;
  }
  // When no name matches, the rule with priority 1 of the same kind is opened.
  if (found == nullptr) found = Working->GetRuleByPriority(kind->Number, 1);
  ShowRulePage(found);
}

// Writes the check marks of all rows back, not just the changed one, finding each rule by its type
// and name. The change goes to Working, so the board sees it after OK or Apply. Rows with an
// unknown type or a name that is not found are skipped.
void TDesignRuleDialog::UpdateListChecks(QTreeWidget* listView) {
  for (int i = 0; i < listView->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = listView->topLevelItem(i);
    const TRuleKindDesc* kind = RuleKindByTypeText(S(row->text(3)));
    if (kind == nullptr) continue;
    if (TRuleFrame* rule = Working->FindRule(kind->Number, S(row->text(1)))) {
      rule->SetEnabled(row->checkState(0) == Qt::Checked ? 1 : 0);
    }
  }
}

// ---- tree ----

QTreeWidgetItem* TDesignRuleDialog::FindNode(std::string_view parentCaption, std::string_view caption) const {
  const QString parentText = Q(parentCaption);
  const QString text = Q(caption);
  // Walks the tree from the top and returns the first match. The parent's caption has to match as
  // well, so a rule named like a kind is not taken for the kind's node by its own caption alone.
  // The root has no parent and can never match.
  QTreeWidgetItemIterator it(LeftTreeView);
  for (; *it != nullptr; ++it) {
    QTreeWidgetItem* node = *it;
    if (node->text(0) == text && node->parent() != nullptr && node->parent()->text(0) == parentText) return node;
  }
  return nullptr;
}

// Caches the node of each kind, null where the tree has none. The category code of every kind has
// to be found in the category table, since its caption is read without a check.
void TDesignRuleDialog::LocateKindNodes() {
  for (std::int32_t kind = 1; kind <= kRuleKindCount; ++kind) {
    const TRuleKindDesc* desc = RuleKindDesc(kind);
    KindNodes[static_cast<std::size_t>(kind - 1)] =
        FindNode(RuleCategoryByCode(desc->Category)->Caption, desc->TreeCaption);
  }
}

QTreeWidgetItem* TDesignRuleDialog::KindNode(std::int32_t kind) const {
  return kind >= 1 && kind <= kRuleKindCount ? KindNodes[static_cast<std::size_t>(kind - 1)] : nullptr;
}

// Replaces the rule nodes under every kind with the rules in Working, in rising priority. Kind,
// category and root nodes survive, so pointers to them stay valid, but a pointer to a rule node is
// dangling after this call. Callers copy a rule node's caption first.
void TDesignRuleDialog::RebuildRuleTree() {
  {
    // Removing the current rule node moves the current item, and without the blocker that would
    // call LeftTreeViewClick and switch pages in the middle of the rebuild.
    const QSignalBlocker blocker(LeftTreeView);
    for (std::int32_t kind = 1; kind <= kRuleKindCount; ++kind) {
      QTreeWidgetItem* node = KindNode(kind);
      if (node == nullptr) continue;
      // The children are detached first, so deleting them does not change the list being walked.
      qDeleteAll(node->takeChildren());
      const std::int32_t count = Working->GetRuleCount(kind);
      for (std::int32_t priority = 1; priority <= count; ++priority) {
        if (const TRuleFrame* rule = Working->GetRuleByPriority(kind, priority)) {
          new QTreeWidgetItem(node, QStringList(Q(rule->GetName())));
        }
      }
    }
  }
  LocateKindNodes();
}

void TDesignRuleDialog::ExpandKindNode(std::int32_t kind) {
  if (QTreeWidgetItem* node = KindNode(kind)) node->setExpanded(true);
}

namespace {

// The kind whose node this is: its caption a kind caption under that kind's category.
const TRuleKindDesc* KindOfNode(const QTreeWidgetItem* node) {
  // Null and the root both give null, which lets callers pass a node's parent without testing it
  // first.
  if (node == nullptr || node->parent() == nullptr) return nullptr;
  return RuleKindByTreeCaption(S(node->parent()->text(0)), S(node->text(0)));
}

bool IsRoot(const QTreeWidgetItem* node) { return node != nullptr && node->parent() == nullptr; }

}  // namespace

// The node's depth decides what is shown: the root gives all rules, the first level a category
// list, the second a kind list and the third a single rule's page. The caption is copied before
// any page is changed.
void TDesignRuleDialog::LeftTreeViewClick() {
  QTreeWidgetItem* selected = LeftTreeView->currentItem();
  if (selected == nullptr) return;
  const std::string caption = S(selected->text(0));
  if (IsRoot(selected)) {
    if (platform::CutShortText(caption, 32) == kRootCaption) ShowAllRulesList();
    return;
  }
  QTreeWidgetItem* parent = selected->parent();
  if (IsRoot(parent)) {
    ShowCategoryList(caption);
  } else if (IsRoot(parent->parent())) {
    if (const TRuleKindDesc* kind = KindOfNode(selected)) ShowKindList(kind->Number);
  }
  // A rule node: the rule of its caption, letter case aside, on its kind's page.
  if (const TRuleKindDesc* kind = KindOfNode(parent)) {
    ShowRulePage(Working->FindRule(kind->Number, caption));
  }
}

// Adds a rule to Working; the caller has to rebuild the tree and lists.
void TDesignRuleDialog::AddRule(std::int32_t kind) {
  if (RuleKindDesc(kind) == nullptr) return;
  Working->AddNewRule(kind);
  // The new rule is taken to be the last one of its kind, so with four rules index 3 is read. This
  // relies on AddNewRule appending.
  if (kind == 17) SetRoomToSheet(Working->GetRule(17, Working->GetRuleCount(17) - 1));
}

// Gives the room the rectangle of the board's area. The cast is unchecked, so the rule passed in
// has to be a TRoomDefinition, which AddRule ensures by calling this for kind 17.
void TDesignRuleDialog::SetRoomToSheet(TRuleFrame* room) const {
  if (room == nullptr || Database == nullptr) return;
  const TPCBBoardOption& options = Database->GetBoardOption();
  auto& definition = static_cast<TRoomDefinition&>(*room);
  const std::int32_t x = options.GetAreaX();
  const std::int32_t y = options.GetAreaY();
  definition.SetFirstCorner({x, y});
  // The sum is made in 64 bits because position plus width can exceed 32 bits: 2,000,000,000 +
  // 1,000,000,000 gives 3,000,000,000, above the int32 limit of 2,147,483,647. The clamp brings it
  // back into range before it is stored.
  definition.SetSecondCorner({platform::ClampToInt32(std::int64_t{x} + options.GetAreaWidth()),
                              platform::ClampToInt32(std::int64_t{y} + options.GetAreaHeight())});
}

void TDesignRuleDialog::DeleteRuleByName(std::int32_t kind, std::string_view name) {
  if (RuleKindDesc(kind) == nullptr) return;
  // The rule shown on the kind's page may be the one freed: no handler may reach it.
  Page(kind).Current = nullptr;
  Working->DeleteRuleByName(kind, name);
}

// What is added depends on the depth of the current node: kind 1 at the root, the category's first
// kind on a category, the node's own kind on a kind, and the same kind on a rule. In the first
// three cases the selected node outlives the rebuild, so it can still be used afterwards.
void TDesignRuleDialog::NewRule1Click() {
  QTreeWidgetItem* selected = LeftTreeView->currentItem();
  if (selected == nullptr) return;
  const std::string caption = platform::CutShortText(S(selected->text(0)), 64);
  if (IsRoot(selected)) {
    AddRule(1);
    RebuildRuleTree();
    ExpandKindNode(1);
    KindNode(1)->parent()->setExpanded(true);
    selected->setExpanded(true);
    ShowAllRulesList();
    return;
  }
  if (IsRoot(selected->parent())) {
    const TRuleCategoryDesc* category = RuleCategoryByCaption(caption);
    if (category == nullptr) return;
    AddRule(category->FirstKind);
    RebuildRuleTree();
    ExpandKindNode(category->FirstKind);
    selected->setExpanded(true);
    ShowCategoryList(category->Caption);
    return;
  }
  if (const TRuleKindDesc* kind = KindOfNode(selected)) {
    AddRule(kind->Number);
    RebuildRuleTree();
    ExpandKindNode(kind->Number);
    ShowKindList(kind->Number);
    return;
  }
  if (const TRuleKindDesc* kind = KindOfNode(selected->parent())) {
    // The rebuild deletes the selected rule node, so its caption has to be copied before that and
    // the node must not be touched again.
    const QString ruleCaption = selected->text(0);
    AddRule(kind->Number);
    RebuildRuleTree();
    ExpandKindNode(kind->Number);
    // The rule node that was selected is selected again in the rebuilt tree; the
    // page stays as it is.
    QTreeWidgetItem* node = KindNode(kind->Number);
    for (int i = 0; i < node->childCount(); ++i) {
      if (node->child(i)->text(0) == ruleCaption) {
        // Signals stay blocked while the node is selected, otherwise currentItemChanged would open
        // the rule's page.
        const QSignalBlocker blocker(LeftTreeView);
        LeftTreeView->setCurrentItem(node->child(i));
        break;
      }
    }
  }
}

// Acts on rule nodes: the root, categories and kinds fail the checks and nothing is deleted. After
// the rebuild the selected node is gone, while kind points into the table and remains usable.
void TDesignRuleDialog::DeleteRule1Click() {
  QTreeWidgetItem* selected = LeftTreeView->currentItem();
  if (selected == nullptr || selected->parent() == nullptr) return;
  const TRuleKindDesc* kind = KindOfNode(selected->parent());
  if (kind == nullptr) return;
  DeleteRuleByName(kind->Number, S(selected->text(0)));
  RebuildRuleTree();
  ExpandKindNode(kind->Number);
  ShowKindList(kind->Number);
}

// ---- buttons ----

void TDesignRuleDialog::SetDefaultViaStyles(TPCBDesignRuleSet& rules) const {
  for (std::int32_t i = 0; i < rules.GetRouteViaCount(); ++i) {
    // The first style in a via rule's list becomes its current one. A rule with an empty list
    // keeps the current style it has, since there is no entry 0 to read.
    TRouteVia* via = rules.GetRouteVia(i);
    if (via->GetViaStyleCount() > 0) via->SetCurrentViaStyle(static_cast<std::int16_t>(via->GetViaStyle(0)));
  }
}

// The via styles are set in Working first, so that the copy made for the database already contains
// them.
void TDesignRuleDialog::OkBtnClick() {
  SetDefaultViaStyles(*Working);
  if (Database != nullptr) Database->GetDesignRuleSet().Assign(Working.get());
}

// Copies the rules and leaves the dialog open. Later edits again go to Working and reach the
// database with the next Apply or OK.
void TDesignRuleDialog::ApplyBitBtnClick() {
  if (Database != nullptr) Database->GetDesignRuleSet().Assign(Working.get());
}

void TDesignRuleDialog::SaveFileClick() {
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Added when the typed name has no extension, so "board" is saved as "board.Drs".
  dialog.setDefaultSuffix(QStringLiteral("Drs"));
  dialog.setNameFilters({QStringLiteral("RuleSet File(*.Drs)"), QStringLiteral("All Files Format(*.*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveRuleFile(S(dialog.selectedFiles().first()));
}

// Saves Working, which includes edits not yet applied to the board. On failure the user sees the
// path with the error text, and the caller gets false.
bool TDesignRuleDialog::SaveRuleFile(const std::string& path) {
  std::string error;
  if (SaveRuleSetFile(path, *Working, &error)) return true;
  platform::ShowMessageBox(path + ": " + error, "", platform::MsgIcon::Error);
  return false;
}

void TDesignRuleDialog::PriorityUpClick() {
  // The lookup finds a kind when that kind's own list is the active page; on other pages the click
  // does nothing.
  if (const TRuleKindDesc* kind = RuleKindByListPage(ActivePage())) MoveRulePriority(kind->Number, true);
}

void TDesignRuleDialog::PriorityDownClick() {
  if (const TRuleKindDesc* kind = RuleKindByListPage(ActivePage())) MoveRulePriority(kind->Number, false);
}

// Swaps the selected rule's priority with that of its neighbour. Up means a larger number: with
// three rules, moving priority 2 up makes it 3 and the former 3 becomes 2. The limit is the rule
// count going up and 1 going down, and at the limit nothing is swapped.
void TDesignRuleDialog::MoveRulePriority(std::int32_t kind, bool up) {
  QTreeWidget* view = KindListView(kind);
  if (view == nullptr) return;
  const QList<QTreeWidgetItem*> selection = view->selectedItems();
  if (selection.isEmpty()) return;
  const QString name = Q(platform::CutShortText(S(selection.first()->text(1)), 64));
  const std::int32_t bound = up ? Working->GetRuleCount(kind) : 1;
  const std::int32_t priority = selection.first()->text(2).toInt();
  if (priority != bound) {
    const std::int32_t neighbour = up ? priority + 1 : priority - 1;
    // Both rules are fetched before either is changed, because after the first SetPriority two
    // rules share a number and a lookup by priority would be ambiguous.
    TRuleFrame* rule = Working->GetRuleByPriority(kind, priority);
    TRuleFrame* other = Working->GetRuleByPriority(kind, neighbour);
    if (rule != nullptr && other != nullptr) {
      rule->SetPriority(neighbour);
      other->SetPriority(priority);
      RebuildRuleTree();
      ShowKindList(kind);
    }
  }
  // The refill made new rows, so the moved rule is found again by name and selected. This lets the
  // user press the button repeatedly to move the same rule further.
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = view->topLevelItem(i);
    if (row->text(1) != name) continue;
    view->setFocus();
    view->setCurrentItem(row);
    row->setSelected(true);
    break;
  }
}

// ---- captions ----

void TDesignRuleDialog::BuildCaptionTargets() {
  // The stored functions run long after this method has returned, so they capture widget pointers
  // by value.
  const auto add = [this](std::uint32_t id, std::function<void(const QString&)> apply) {
    CaptionTargets.push_back({id, std::move(apply)});
  };
  const auto text = [this, &add](std::uint32_t id, const char* name) {
    // A name that is not found, or that belongs to another type of widget, adds no entry, so its
    // caption is silently left out.
    QWidget* widget = findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      add(id, [label](const QString& caption) { label->setText(caption); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      add(id, [button](const QString& caption) { button->setText(caption); });
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      add(id, [group](const QString& caption) { group->setTitle(caption); });
    }
  };
  const auto items = [&add](std::uint32_t first, TRuleRadioGroup* group, int count) {
    for (int i = 0; i < count; ++i) {
      // Items take consecutive numbers: a first number of 1456 with three items uses 1456, 1457
      // and 1458.
      add(first + static_cast<std::uint32_t>(i), [group, i](const QString& caption) { group->SetItemText(i, caption); });
    }
  };

  add(1441, [this](const QString& caption) { setWindowTitle(caption); });
  std::vector<QTreeWidget*> lists{AllRuleListView};
  for (const TRuleCategoryDesc& category : RuleCategories()) {
    lists.push_back(RPageControl->widget(category.ListPage)->findChild<QTreeWidget*>());
  }
  for (const TKindPage& page : Kinds) {
    // The lists of kinds 29 and 30 keep the headings from kListColumns in every language.
    if (page.Desc->Number != 29 && page.Desc->Number != 30) lists.push_back(page.ListView);
  }
  for (int column = 0; column < 7; ++column) {
    // Seven columns use 1442 to 1448. The list of views is captured by value because it is local
    // to this method.
    add(1442 + static_cast<std::uint32_t>(column), [lists, column](const QString& caption) {
      for (QTreeWidget* view : lists) view->headerItem()->setText(column, caption);
    });
  }
  // Shares its number with the priority column, which is 1442 + 2.
  text(1444, "PriorityLabel");
  // The permitted-layers and orientations pages keep the form's texts in every language.
  for (const TKindPage& page : Kinds) {
    const std::int32_t kind = page.Desc->Number;
    if (kind == 29 || kind == 30) continue;
    const std::string name(page.Desc->NameEditName);
    const std::string comment(page.Desc->CommentEditName);
    text(1449, (name + "Label").c_str());
    text(1450, (comment + "Label").c_str());
    if (auto* constraints = findChild<QGroupBox*>(Q(name + "Constraints"))) {
      add(1451, [constraints](const QString& caption) { constraints->setTitle(caption); });
    }
    // Each kind that gets this far needs its first radio group, because the stored function uses
    // the pointer without a check.
    TRuleRadioGroup* first = page.Radio[0];
    add(1455, [first](const QString& caption) { first->setTitle(caption); });
  }
  for (std::int32_t kind : {1, 2, 3, 4, 5, 6, 8, 9, 10, 19, 21, 22, 23, 24, 26, 27, 28}) items(1456, Page(kind).Radio[0], 3);
  for (std::int32_t kind : {21, 28}) items(1456, Page(kind).Radio[1], 3);
  for (std::int32_t kind : {12, 13, 14, 15, 7, 18, 20}) items(1459, Page(kind).Radio[0], 3);
  items(1459, Page(18).Radio[1], 3);
  for (std::int32_t kind : {11, 25}) items(1503, Page(kind).Radio[0], 3);
  for (std::int32_t kind : {18, 21, 16, 27, 28}) {
    TRuleRadioGroup* second = Page(kind).Radio[1];
    add(1502, [second](const QString& caption) { second->setTitle(caption); });
  }
  const std::pair<std::uint32_t, const char*> named[] = {
      {1452, "MinWidthLabel"}, {1453, "PreferredWidth"}, {1454, "MaxWidth"}, {1462, "SaveFile"},
      {1463, "LoadFile"}, {1464, "PriorityUp"}, {1465, "PriorityDown"}, {1466, "ApplyBitBtn"},
      {501, "OkBtn"}, {502, "CancelBitBtn"}, {1467, "Label47"}, {1468, "Label8"}, {1468, "Label12"},
      {1469, "Label16"}, {1470, "Label24"}, {1470, "Label20"}, {1470, "Label33"}, {1471, "Label34"},
      {1471, "Label36"}, {1472, "Label31"}, {1473, "PlaneConnectConductorRadioGroup"},
      {1473, "PolygonConnectConductorRadioGroup"}, {1476, "Label32"}, {1477, "Label35"}, {1478, "CondWidth"},
      {1479, "GroupBox21"}, {1480, "Label40"}, {1481, "Label41"}, {1482, "GroupBox22"}, {1483, "Label43"},
      {1484, "Label42"}, {1485, "Label48"}, {1486, "GroupBox38"}, {1489, "Label7"}, {1490, "RouteViaAddBitBtn"},
      {1491, "RouteViaRemoveBitBtn"}, {1492, "Label11"}, {1493, "Label75"}, {1494, "Label68"}, {1495, "Label74"},
      {1496, "Label69"}, {1497, "Label70"}, {1498, "Label72"}, {1499, "Label71"}, {1500, "Label73"},
      {1501, "MinimumClearance"}, {1501, "MinimumClearance2"}, {1501, "MinimumClearance3"}, {1506, "setback"},
      {1507, "toLabel23"}, {1508, "differentialPairsLayerCheckingLabel"}, {1508, "ParallelSegmentLayerCheckingLabel"},
      {1509, "differentialPairsdistanceLabel"}, {1509, "ParallelSegmentGapLabel"},
      {1509, "MatchedLengthsToleranceLabel"}, {2179, "RuleShieldGapLabel"}, {2179, "MatchedLengthsGapLabel"},
      {1510, "StubLengthMaximumLabel"}, {1515, "Label79"}, {2111, "ViasUnderSMDAllowedPadsCheckBox"},
      {1512, "MatchedLengthsAmplituedLabel"}, {1074, "MatchedLengthsStyleLabel"}, {1516, "MaximumViaCountLabel"},
      {1513, "LengthMinimumLabel"}, {1514, "LengthMaximumLabel"},
  };
  for (const auto& [id, name] : named) text(id, name);
  for (const char* name : {"PlaneConnectConductorRadioGroup", "PolygonConnectConductorRadioGroup"}) {
    if (auto* group = findChild<TRuleRadioGroup*>(QString::fromLatin1(name))) items(1474, group, 2);
  }
  if (auto* layers = findChild<QTreeWidget*>(QStringLiteral("RouteLayerShowEnabledListView"))) {
    for (int column = 0; column < 2; ++column) {
      add(1487 + static_cast<std::uint32_t>(column),
          [layers, column](const QString& caption) { layers->headerItem()->setText(column, caption); });
    }
  }
}

// The numbers are collected in the order of CaptionTargets, so the index passed to the callback
// picks the matching entry. The two have to stay parallel until ApplyCaptions returns.
void TDesignRuleDialog::LoadLanguageCaptions(std::string_view languageName) {
  std::vector<std::uint32_t> ids;
  ids.reserve(CaptionTargets.size());
  for (const TCaptionTarget& target : CaptionTargets) ids.push_back(target.Id);
  platform::ApplyCaptions(platform::CaptionFamily::Board, languageName, ids,
                          [this](std::size_t index, const std::string& caption) {
                            CaptionTargets[index].Apply(Q(caption));
                          });
}

void RunDesignRuleDialog(QWidget* owner, TBrevanDatabase& database, std::int32_t focusId,
                         std::string_view languageName, std::uint8_t focusKind) {
  {
    // The inner scope destroys the dialog, with its pointers into the database, before the
    // database rebinds its rules.
    TDesignRuleDialog dialog(owner);
    dialog.Setup(&database, focusId, languageName, focusKind);
    dialog.exec();
  }
  // Both calls run however the dialog was closed, since Apply may have replaced the database's
  // rules before a Cancel.
  database.BindRuleScopes();
  database.ApplyRules();
}

}  // namespace board
