// The library panel: the component list with its filter and history, its buttons
// and pop-up menu, and the pin list's buttons. The panel reads the active frame's
// library; every change goes through a frame operation, then the lists are refilled.

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/MainFormCommands.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"

namespace symvar {

namespace {

// Builds the library panel and keeps its rows, the filter and the component on the canvas in step.
// RefreshComponentList reads the active frame's library into four parallel arrays, and both it and
// FilterComponentList make their rows from those arrays through AddComponentRows. A click goes the
// other way: the row gives back a component id and part number, which ShowListedComponent stores
// and passes to the frame. After a change to the library the arrays must be refilled before the
// filter is used, since filtering does not look at the library itself.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The row's image role: 35 a component of several parts, 0 a part row, -1 none.
constexpr int kImageRole = Qt::UserRole + 1;

}  // namespace

// Cuts the pattern at its stars into lower-case pieces. "AB*c" gives "ab" and "c", anchored at the
// start; "*ls*0" gives "ls" and "0", not anchored. An empty pattern, or one of stars alone, leaves
// no pieces and matches every text.
TSymvarFilterPattern::TSymvarFilterPattern(std::string_view pattern) {
  if (pattern.empty() || pattern == "*") return;
  std::size_t start = 0;
  // start may equal the size after a closing star: the search then finds no star, the empty piece
  // is dropped and the loop ends.
  while (start <= pattern.size()) {
    const std::size_t star = pattern.find('*', start);
    const std::size_t end = star == std::string_view::npos ? pattern.size() : star;
    if (end > start) Pieces.push_back(Lower(pattern.substr(start, end - start)));
    if (star == std::string_view::npos) break;
    start = star + 1;
  }
  Anchored = pattern.front() != '*';
}

// Nothing ties the last piece to the end of the text, so "74" matches "74LS00". With "*ls*0" on
// "74LS00", "ls" is found at 2, the search goes on from 4 and finds "0" there.
bool TSymvarFilterPattern::Matches(std::string_view text) const {
  if (Pieces.empty()) return true;
  // Only the text's character is lowered, as the pieces were lowered when the pattern was cut.
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  };
  // Each piece after the previous one's first occurrence; the first at the start
  // of the text unless the pattern began with a star.
  auto from = text.begin();
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    const auto at = std::search(from, text.end(), Pieces[i].begin(), Pieces[i].end(), same);
    if (at == text.end() && !Pieces[i].empty()) return false;
    if (i == 0 && Anchored && at != text.begin()) return false;
    from = at + static_cast<std::ptrdiff_t>(Pieces[i].size());
  }
  return true;
}

// Cuts the pattern anew at each call. For many texts, build one TSymvarFilterPattern and reuse it,
// as FilterComponentList does.
bool SymvarFilterMatches(std::string_view pattern, std::string_view text) {
  return TSymvarFilterPattern(pattern).Matches(text);
}

// The object names given here are also keys: the language code finds the buttons and pop-up items
// by them to set their captions, so a renamed control would keep its English text.
void TfrmMain::BuildLibraryPanel() {
  DockPanel = new QDockWidget(this);
  DockPanel->setObjectName("DockPanel");
  DockPanel->setWindowTitle("Sch Library");
  PanelTitle = new QWidget(DockPanel);
  PanelTitle->setObjectName("PanelTitle");
  PanelTitle->setFixedHeight(21);
  PanelTitle->setStyleSheet("#PanelTitle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0a246a, "
                            "stop:1 #a6caf0); }");
  auto* titleRow = new QHBoxLayout(PanelTitle);
  titleRow->setContentsMargins(4, 0, 2, 0);
  PanelTitleLabel = new QLabel("Sch Library", PanelTitle);
  PanelTitleLabel->setObjectName("PanelTitleLabel");
  PanelTitleLabel->setStyleSheet("color: white;");
  titleRow->addWidget(PanelTitleLabel, 1);
  auto* closeButton = new QToolButton(PanelTitle);
  closeButton->setObjectName("PanelCloseButton");
  closeButton->setText("x");
  // Hiding the panel leaves the dock area's width to be settled again, hence the second call.
  connect(closeButton, &QToolButton::clicked, this, [this] {
    DockPanel->hide();
    UpdateDockWidth();
  });
  titleRow->addWidget(closeButton);
  DockPanel->setTitleBarWidget(PanelTitle);

  auto* content = new QWidget(DockPanel);
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(2, 2, 2, 2);
  TopComboBox = new QComboBox(content);
  TopComboBox->setObjectName("TopComboBox");
  TopComboBox->setEditable(true);
  // Enter adds nothing to the box by itself; FilterHistoryAdd decides what enters the history.
  TopComboBox->setInsertPolicy(QComboBox::NoInsert);
  // In an editable box the keys go to the inner line edit, so the filter is set on both.
  TopComboBox->installEventFilter(this);
  TopComboBox->lineEdit()->installEventFilter(this);
  // Fires for typing and for picking a history entry alike, so the list follows each change of the
  // text.
  connect(TopComboBox, &QComboBox::editTextChanged, this,
          [this](const QString& text) { FilterComponentList(text.toStdString()); });
  rows->addWidget(TopComboBox);

  const auto list = [&](const char* name, const QStringList& headers) {
    auto* view = new QTreeWidget(content);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHeaderLabels(headers);
    view->installEventFilter(this);
    return view;
  };
  // The "code" columns of the form are kept as each row's data.
  ComponentListView = list("ComponentListView", {"Component", "Description"});
  ComponentListView->setColumnWidth(0, 100);
  ComponentListView->setColumnWidth(1, 97);
  connect(ComponentListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) { ComponentListViewClick(); });
  // The first click of the pair has already put the row's component on the canvas, so the command
  // finds it there.
  connect(ComponentListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
    if (const TSymvarCommand* command = FindMenuCommand("ComponentProperties1")) RunCommand(*command);
  });
  // The numbers 170 here and 330 for the pin list are stretch factors: they share out the height
  // in that ratio and are not pixels.
  rows->addWidget(ComponentListView, 170);
  ComponentPopupMenu = new QMenu(ComponentListView);
  ComponentPopupMenu->setObjectName("PartPopupMenu");
  // The command is looked up by name when the item is chosen, and an unknown name does nothing.
  // The lambda keeps the bare pointer, so the name must be a literal or live as long as the menu.
  // With a null command the caller connects the item.
  const auto popupItem = [&](const char* name, const char* caption, const char* command) {
    QAction* item = ComponentPopupMenu->addAction(caption);
    item->setObjectName(name);
    if (command == nullptr) return item;
    connect(item, &QAction::triggered, this, [this, command] {
      if (const TSymvarCommand* row = FindMenuCommand(command)) RunCommand(*row);
    });
    return item;
  };
  QAction* selectAll = popupItem("PartSelectAll", "Select All", nullptr);
  selectAll->setVisible(false);
  connect(selectAll, &QAction::triggered, this, [this] { ComponentListView->selectAll(); });
  popupItem("PartCopy", "Copy", "CopyComponent1");
  popupItem("PartPaste", "Paste", "PasteComponent1");
  popupItem("PartDelete", "Delete", "RemoveComponent1");
  popupItem("PartProperties", "Properties...", "ComponentProperties1");
  ComponentListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ComponentListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A scroll area reports this point in its viewport's coordinates. Mapping it from the view
    // itself would put the menu too high by the header's height.
    ComponentPopupMenu->popup(ComponentListView->viewport()->mapToGlobal(at));
  });

  // Captions go by position, so the entries must come as Add, Delete, Edit, and there may be three
  // at most.
  const auto buttons = [&](std::initializer_list<std::pair<const char*, void (TfrmMain::*)()>> list) {
    auto* strip = new QWidget(content);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"Add", "Delete", "Edit"};
    int index = 0;
    for (const auto& [name, handler] : list) {
      auto* button = new QPushButton(captions[index++], strip);
      button->setObjectName(name);
      button->setFixedSize(50, 25);
      connect(button, &QPushButton::clicked, this, handler);
      row->addWidget(button);
      PanelButtons.push_back(button);
    }
    row->addStretch(1);
    return strip;
  };
  rows->addWidget(buttons({{"AddComponentButton", &TfrmMain::AddComponentButtonClick},
                           {"ComponentDeleteButton", &TfrmMain::ComponentDeleteButtonClick},
                           {"EditComponentButton", &TfrmMain::ComponentPropertiesClick}}));

  AliasesListView = list("AliasesListView", {"Pins", "Name", "Type", "Hide"});
  AliasesListView->headerItem()->setTextAlignment(3, Qt::AlignRight);
  // the four columns share the panel's width, so that Type and Hide show beside the pins
  AliasesListView->setColumnWidth(0, 40);
  AliasesListView->setColumnWidth(1, 60);
  AliasesListView->setColumnWidth(2, 55);
  AliasesListView->setColumnWidth(3, 48);
  // The action numbers are 0 for a click, 1 for editing and 2 for deleting; the buttons below the
  // list use the same ones.
  connect(AliasesListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) { PinRowCommand(0); });
  connect(AliasesListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { PinRowCommand(1); });
  rows->addWidget(AliasesListView, 330);
  rows->addWidget(buttons({{"AddAliasesButton", &TfrmMain::AddAliasesButtonClick},
                           {"PinDeleteButton", &TfrmMain::PinDeleteButtonClick},
                           {"EditAliasesButton", &TfrmMain::EditAliasesButtonClick}}));
  DockPanel->setWidget(content);
  DockPanel->setMinimumWidth(206);
  addDockWidget(Qt::LeftDockWidgetArea, DockPanel);
  // Passing null takes the custom title bar off without deleting it, so PanelTitle can be put back
  // when the panel is docked again.
  connect(DockPanel, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    // Floating, the panel shows its caption in its own frame; docked, the title bar.
    DockPanel->setTitleBarWidget(floating ? nullptr : PanelTitle);
    PanelTitle->setVisible(!floating);
    UpdateDockWidth();
  });
  // Also covers showing and hiding from outside the close button.
  connect(DockPanel, &QDockWidget::visibilityChanged, this, [this](bool) { UpdateDockWidth(); });
}

// A row with no stored id reads as 0, which is no component: listed ids start at 1.
std::int32_t TfrmMain::RowComponentId(const QTreeWidgetItem& item) { return item.data(0, Qt::UserRole).toInt(); }

// Turns a row back into its part number. Anything but a part row counts as part 1. "Part C" leaves
// "C", and 67 - 64 = 3; with number suffixes "Part 12" gives 12. The text must be read under the
// same suffix setting that AddComponentRows wrote it with, so the list has to be refilled when
// that setting changes.
std::int32_t TfrmMain::RowPartNumber(const QTreeWidgetItem& item) const {
  if (item.data(0, kImageRole).toInt() != 0) return 1;
  const QString text = item.text(0).mid(5);  // after "Part "
  if (SchiniData->GetAlphaSuffix() == 1) return text.isEmpty() ? 1 : text.at(0).unicode() - 64;
  return text.toInt();
}

// A component of one part gives one row; one of two parts gives three: its own, "Part A" and "Part
// B". The part rows are siblings of the component's row, not children, so the top-level index
// counts them too. The new items belong to nobody until the caller adds them to the view.
void TfrmMain::AddComponentRows(QList<QTreeWidgetItem*>& rows, std::size_t index) const {
  const std::int32_t id = ComponentIds[index];
  const std::int32_t parts = ComponentPartCounts[index];
  // A slot whose identifier no component has.
  if (id == 0) return;
  auto* row = new QTreeWidgetItem(
      QStringList{QString::fromStdString(ComponentNames[index]), QString::fromStdString(ComponentDescriptions[index])});
  row->setData(0, Qt::UserRole, id);
  row->setData(0, kImageRole, parts == 1 ? -1 : 35);
  rows.append(row);
  if (parts == 1) return;
  for (std::int32_t k = 1; k <= parts; ++k) {
    const QString suffix = SchiniData->GetAlphaSuffix() == 1 ? QString(QChar(64 + k)) : QString::number(k);
    auto* part = new QTreeWidgetItem(QStringList{"Part " + suffix, QString()});
    // Part rows carry the component's id as well, so a click on one leads to the same component.
    part->setData(0, Qt::UserRole, id);
    part->setData(0, kImageRole, 0);
    rows.append(part);
  }
}

// Without a frame or a library the old rows stay; with an empty library the list is left empty.
// Otherwise the arrays are rebuilt, the frame reloads its component and the row of that component
// is highlighted.
void TfrmMain::RefreshComponentList() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetLibrary() == nullptr) return;
  ComponentListView->clear();
  TSymvarDataBase& library = *frame->GetLibrary();
  const std::int32_t count = library.GetComponentCount();
  if (count == 0) return;
  // Slot i belongs to identifier i + 1 in all four arrays, and an id of 0 marks a free slot.
  ComponentNames.assign(static_cast<std::size_t>(count), {});
  ComponentDescriptions.assign(static_cast<std::size_t>(count), {});
  ComponentIds.assign(static_cast<std::size_t>(count), 0);
  ComponentPartCounts.assign(static_cast<std::size_t>(count), 0);
  // By identifier, 1 .. count; each component met once (a look-up per identifier
  // would walk the library once per row). The first of an identifier met twice
  // is the one listed, as a look-up would find it.
  for (std::int32_t i = 0; i < count; ++i) {
    schematic::TSchComponent* component = library.GetComponent(i);
    const std::int32_t id = component == nullptr ? 0 : component->GetId();
    // The range test keeps the index inside the arrays. With three components of ids 1, 3 and 3,
    // slots 0 and 2 are filled, the second 3 is passed over and slot 1 stays free, giving no row.
    if (id < 1 || id > count || ComponentIds[static_cast<std::size_t>(id - 1)] != 0) continue;
    // This changes the library's own component, not a copy: each listed component is left at part
    // 1.
    component->SetCurrentPart(1);
    ComponentNames[static_cast<std::size_t>(id - 1)] = component->GetLibraryRef();
    ComponentDescriptions[static_cast<std::size_t>(id - 1)] = component->GetDescription();
    ComponentIds[static_cast<std::size_t>(id - 1)] = id;
    ComponentPartCounts[static_cast<std::size_t>(id - 1)] = component->GetPartCount();
  }
  QList<QTreeWidgetItem*> rows;
  for (std::size_t i = 0; i < ComponentIds.size(); ++i) AddComponentRows(rows, i);
  ComponentListView->addTopLevelItems(rows);
  // Reloaded before the highlight, which asks the frame for its part number.
  frame->ReloadCurrentComponent(CurrentComponentId);
  HighlightCurrentRow(frame->GetCurrentPartNo());
}

// The row of the component (and part) on the canvas becomes the current, highlighted
// one, as a click on it makes it; no row is chosen by the program's own click.
void TfrmMain::HighlightCurrentRow(std::int32_t part) {
  for (int i = 0; i < ComponentListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ComponentListView->topLevelItem(i);
    // A part of 0 counts as 1. The component's own row also reads as part 1 and stands before
    // "Part A", so it is the one highlighted for the first part. If the filter hides the
    // component, no row matches and the selection stays as it was.
    if (RowComponentId(*item) != CurrentComponentId || RowPartNumber(*item) != std::max(part, 1)) continue;
    ComponentListView->clearSelection();
    // Setting the current item from code does not emit itemClicked, so the component is not shown
    // a second time.
    ComponentListView->setCurrentItem(item);
    item->setSelected(true);
    return;
  }
}

// Takes over the component the frame has moved to. A number of 0 means the frame has none, and the
// last one is kept.
void TfrmMain::FollowFrameComponent(const TImgSymvarFrame& frame) {
  if (frame.GetCurrentComponentNo() == 0) return;
  CurrentComponentId = frame.GetCurrentComponentNo();
  HighlightCurrentRow(frame.GetCurrentPartNo());
}

// Only the rows change: the canvas and CurrentComponentId stay as they are. The view is cleared
// first, so with no active frame it ends up empty.
void TfrmMain::FilterComponentList(const std::string& pattern) {
  ComponentListView->clear();
  if (ActiveFrame() == nullptr) return;
  const TSymvarFilterPattern filter(pattern);
  QList<QTreeWidgetItem*> rows;
  // A hit in the name or the description brings in the component with all its part rows; the
  // "Part" texts themselves are not searched.
  for (std::size_t i = 0; i < ComponentIds.size(); ++i)
    if (filter.Matches(ComponentNames[i]) || filter.Matches(ComponentDescriptions[i])) AddComponentRows(rows, i);
  ComponentListView->addTopLevelItems(rows);
}

// Text is kept only if it is not empty and the list has rows, so a filter that found nothing does
// not enter the history.
void TfrmMain::FilterHistoryAdd() {
  const QString text = TopComboBox->currentText();
  if (!text.isEmpty() && ComponentListView->topLevelItemCount() > 0) {
    // Adding the item and setting the text can both signal a text change, which would refilter the
    // list and lose its selection.
    const QSignalBlocker block(TopComboBox);
    TopComboBox->addItem(text);
    TopComboBox->setEditText(text);
  }
}

// Several rows may be selected; the current one, which a click sets, is shown, and the first
// selected one stands in if there is none.
void TfrmMain::ComponentListViewClick() {
  if (ActiveDocumentIndex() < 0 || ComponentListView->selectedItems().isEmpty()) return;
  QTreeWidgetItem* row = ComponentListView->currentItem();
  if (row == nullptr) row = ComponentListView->selectedItems().front();
  ShowListedComponent(ActiveDocumentIndex(), ComponentListView->indexOfTopLevelItem(row), RowPartNumber(*row));
}

// The row counts within the list as now filtered and is not a component id. A row out of range
// gives no item and nothing happens.
void TfrmMain::ShowListedComponent(std::int32_t document, std::int32_t row, std::int32_t part) {
  TSymvarImgForm* window = Document(document);
  QTreeWidgetItem* item = ComponentListView->topLevelItem(row);
  if (window == nullptr || item == nullptr) return;
  CurrentComponentId = RowComponentId(*item);
  window->Frame().ShowComponent(CurrentComponentId, part);
}

// Gives the first row whose text is the name, ignoring case and outer blanks, or -1. The number
// holds only until the list is next filled or filtered.
std::int32_t TfrmMain::FindComponentRow(const std::string& name) const {
  const QString wanted = QString::fromStdString(name).trimmed();
  for (int i = 0; i < ComponentListView->topLevelItemCount(); ++i)
    if (ComponentListView->topLevelItem(i)->text(0).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Selects the row and shows its component, as a click would. Case is ignored, but outer blanks
// count here, unlike in FindComponentRow. A name not in the list changes nothing.
void TfrmMain::SelectComponentByName(const std::string& name) {
  if (ActiveDocumentIndex() < 0) return;
  const QString wanted = QString::fromStdString(name);
  for (int i = 0; i < ComponentListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ComponentListView->topLevelItem(i);
    if (item->text(0).compare(wanted, Qt::CaseInsensitive) != 0) continue;
    ComponentListView->clearSelection();
    ComponentListView->setCurrentItem(item);
    item->setSelected(true);
    ShowListedComponent(ActiveDocumentIndex(), i, RowPartNumber(*item));
    return;
  }
}

void TfrmMain::AddComponentButtonClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->AddNewComponent();
  // The list is read from the library, so it can be refilled only once the component is in it.
  RefreshComponentList();
  frame->Refresh();
  frame->FillPinList();
}

// The menu's remove command goes through the same function, so both ask the same question.
void TfrmMain::ComponentDeleteButtonClick() {
  if (TImgSymvarFrame* frame = ActiveFrame()) RemoveCurrentComponentAsked(*frame);
}

// The component removed is the one on the canvas, which the question names: the
// list's highlight may have gone (a click beside the rows, a refill) without the
// canvas changing. A library keeps one component at least. The removal cannot
// be undone: Enter answers No.
void TfrmMain::RemoveCurrentComponentAsked(TImgSymvarFrame& frame) {
  const schematic::TSchComponent* component = frame.GetCurrentComponent();
  if (component == nullptr || frame.GetLibrary() == nullptr || frame.GetLibrary()->GetComponentCount() <= 1) return;
  // The name is read before the removal; the component pointer must not be used after it.
  if (platform::ShowMessageBox("Do you want to delete the component " + component->GetLibraryRef() +
                                   "? The deletion cannot be undone.",
                               "Confirm", platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                               platform::MsgResult::No) != platform::MsgResult::Yes)
    return;
  frame.RemoveCurrentComponent();
  RefreshComponentList();
  frame.FillPinList();
  frame.Refresh();
  UpdateUndoItems();
}

// Acts on one pin even if several rows are selected. A Ctrl-click can deselect a row and still
// leave it current, so the current row is taken only if it is selected, and otherwise the first
// selected one. With nothing selected nothing happens.
void TfrmMain::PinRowCommand(std::uint8_t action) {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  const QList<QTreeWidgetItem*> selected = AliasesListView->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* row = AliasesListView->currentItem();
  if (row == nullptr || !row->isSelected()) row = selected.front();
  // The number stored with the row, not its position in the list, tells the frame which pin is
  // meant.
  frame->PinListAction(action, row->data(0, Qt::UserRole).toInt());
  UpdateUndoItems();
}

void TfrmMain::PinDeleteButtonClick() { PinRowCommand(2); }
void TfrmMain::EditAliasesButtonClick() { PinRowCommand(1); }

void TfrmMain::AddAliasesButtonClick() {
  TSymvarImgForm* window = Document(ActiveDocumentIndex());
  if (window == nullptr) return;
  window->Frame().PlacePinCommand();
  // The click left the pointer over the panel, so it is moved to the middle of the document
  // window, where the pin is to be placed. The point is mapped to desktop coordinates for the
  // cursor call.
  const QPoint centre = window->mapToGlobal(window->rect().center());
  platform::SetCursorPos(centre.x(), centre.y());
}

}  // namespace symvar
