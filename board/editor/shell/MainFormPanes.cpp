// The main window's panes: the board browser, the library pane and the message
// list, and the captions the interface language gives the window.
//
// The browser's rows never hold pointers into a board: edits and undo delete and
// recreate nets, components, pads and tracks, so a row keeps the ids that name
// its object and every click finds the object again on the board of the
// document that filled the list. A row whose object is gone does nothing.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QDockWidget>
#include <QEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "board/editor/dialogs/AvailableLibrariesDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/CaptionTable.h"
#include "platform/ProgramFolder.h"

namespace board {
namespace {

// What a browser row keeps: the id of its net or component (SecListView), or
// for ThirdListView its kind and the ids that find the pad or track again.
constexpr int kIdRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;   // kPadRow or kTrackRow
constexpr int kOwnerRole = Qt::UserRole + 2;  // pad: its component id
constexpr int kItemRole = Qt::UserRole + 3;   // pad: pad id (net mode) or index; track: track id
constexpr int kPadRow = 0;
constexpr int kTrackRow = 1;
// Has the same value as kIdRole. The two don't clash because this one is written only on rows of
// LibComListView and kIdRole only on rows of the browser lists.
constexpr int kLibraryRole = Qt::UserRole;    // footprint list: index in the library

QString Q(const std::string& text) { return QString::fromStdString(text); }

QTreeWidget* NewList(QWidget* parent, const char* name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// Columns of a report list: titles centred, widths in pixels (0 hides one).
void SetColumns(QTreeWidget* list, const QStringList& titles, const std::vector<int>& widths) {
  // clear() removes the rows but not the header, so the column count and the titles are set again
  // each time a list changes its shape.
  list->clear();
  list->setColumnCount(static_cast<int>(titles.size()));
  list->setHeaderLabels(titles);
  for (int i = 0; i < titles.size(); ++i) {
    list->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    // A title with no matching width counts as width 0 and is hidden, so a short widths vector is
    // allowed.
    const int w = i < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(i)] : 0;
    // Set in both directions because lists are reused: column 3 of ThirdListView is the hidden
    // CodeOrIndex for nets and the visible Layer for components. Calling this only to hide would
    // leave Layer hidden after a switch.
    list->setColumnHidden(i, w == 0);
    if (w > 0) list->setColumnWidth(i, w);
  }
}

// The text is looked for anywhere in the file name and in any letter case, so "parts.FOTREL"
// passes as well as "parts.Fotrel".
bool IsFootprintLibrary(const TEFotrel& entry) {
  return QString::fromStdString(entry.GetFileName()).contains(QLatin1String(".Fotrel"), Qt::CaseInsensitive);
}

// The routed length in the board's unit: rounded to the unit's factor (a half
// to the even neighbour), in the shortest decimal form, then the unit text.
std::string RoutedText(double length, std::int32_t scale) {
  // The starting value is replaced by GetUnitNameAndRounding, which takes both variables by
  // reference along with the scale.
  std::int32_t rounding = 1000;
  std::string unit;
  TBrevanDatabase::GetUnitNameAndRounding(scale, rounding, unit);
  // The scale must not be 0. With a length of 25400, a scale of 10000 and a rounding of 1000, 2.54
  // becomes 2540 and then 2.54 again. With a rounding of 1, 2.5 gives 2 and 3.5 gives 4.
  const double value = std::nearbyint(length / scale * rounding) / rounding;
  std::array<char, 64> buffer{};
  // to_chars without a precision writes the shortest digits that read back as the same value, with
  // no trailing zeros and a point whatever the locale. It adds no terminating zero, so the string
  // is built from the returned end.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end) + unit;
}

TPoint BoxMiddle(const TRect& box) { return TPoint{(box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2}; }

// Grows running to cover box. The first box is copied, not merged, because running starts as all
// zeros: merging a box from 100 to 200 into it would give 0 to 200 and pull the centre towards the
// origin.
void Unite(TRect& running, bool& set, const TRect& box) {
  if (!set) {
    running = box;
    set = true;
    return;
  }
  running.Left = std::min(running.Left, box.Left);
  running.Right = std::max(running.Right, box.Right);
  // Top is the larger vertical value and Bottom the smaller, so the maximum belongs to Top and the
  // minimum to Bottom.
  running.Top = std::max(running.Top, box.Top);
  running.Bottom = std::min(running.Bottom, box.Bottom);
}

// Empties the selection set, marks nothing; the caller adds the new objects.
void ClearSelectionSet(TImgBrevanFrame& frame) {
  // Callers run this before they mark and add the new objects. Run afterwards, it would undo their
  // work.
  TBrevanSelection* set = frame.GetSelectDatabase();
  set->SetSelectionState(0, frame.GetDatabase()->GetNetSystem().AllNets());
  set->ClearLists(1);
}

}  // namespace

// Needs the menu bar's entries, the three docks with their inner widgets and MaskComboBox to exist
// already. It must run before ConnectPaneDocking, which connects buttons made here, and before
// ApplyLanguage, which uses MenuCaptionIds and the list headers.
void TMainForm::BuildPaneContents() {
  // The main menu's entries by their built-in titles, before a language renames them.
  const std::vector<std::pair<QString, std::uint32_t>> menuIds{
      {"&File", 1}, {"&Edit", 41}, {"&View", 91}, {"&Place", 131}, {"D&imension", 161},
      {"&Design", 181}, {"&Tools", 211}, {"&Reports", 251}, {"&Window", 261}, {"&Help", 281}};
  // Titles are compared exactly, ampersand included. An entry that matches no pair gets no id, so
  // ApplyLanguage has no caption target for it.
  for (QAction* entry : menuBar()->actions())
    for (const auto& [title, id] : menuIds)
      if (entry->text() == title) MenuCaptionIds.emplace_back(entry, id);

  // Library pane: selector, mask, footprint list, buttons.
  QWidget* lib = LibScrollBox->widget();
  auto* libColumn = new QVBoxLayout(lib);
  libColumn->setContentsMargins(2, 2, 2, 2);
  LibrarySelector = new QComboBox(lib);
  LibrarySelector->setObjectName("LibrarySelector");
  libColumn->addWidget(LibrarySelector);
  // MaskComboBox exists before this point; adding it to the layout also makes it a child of the
  // pane's widget.
  libColumn->addWidget(MaskComboBox);
  LibComListView = NewList(lib, "LibComListView");
  SetColumns(LibComListView, {"Component Name", "Source", "Description", "Code"}, {80, 80, 80, 20});
  libColumn->addWidget(LibComListView, 1);
  auto* buttons = new QHBoxLayout();
  LSpeedButton = new QPushButton("Libraries...", lib);
  SSpeedButton = new QPushButton("Search...", lib);
  PSpeedButton = new QPushButton("Place", lib);
  LSpeedButton->setObjectName("LSpeedButton");
  SSpeedButton->setObjectName("SSpeedButton");
  PSpeedButton->setObjectName("PSpeedButton");
  buttons->addWidget(LSpeedButton);
  buttons->addWidget(SSpeedButton);
  buttons->addWidget(PSpeedButton);
  libColumn->addLayout(buttons);
  // activated is sent only when the user picks an entry. The clear, addItem and setCurrentIndex
  // calls that rebuild the selector therefore don't run LibrarySelectorChange while
  // SelectorLibraries is only partly filled.
  connect(LibrarySelector, &QComboBox::activated, this, [this](int entry) { LibrarySelectorChange(entry); });

  // Board browser: mode, class list, nets or components, their pads and tracks.
  QWidget* pcb = PcbScrollBox->widget();
  auto* pcbColumn = new QVBoxLayout(pcb);
  pcbColumn->setContentsMargins(2, 2, 2, 2);
  PcbComboBox = new QComboBox(pcb);
  PcbComboBox->setObjectName("PcbComboBox");
  PcbComboBox->addItems({"Nets", "Components"});
  pcbColumn->addWidget(PcbComboBox);
  // Button and list are references to the member pointers, so the lambda both creates the widgets
  // and stores them in the form. The stretch values 1, 3 and 3 give the class list the smallest
  // share of the spare height.
  auto section = [&](QPushButton*& button, QTreeWidget*& list, const char* name, int stretch) {
    button = new QPushButton(pcb);
    button->setFlat(true);
    list = NewList(pcb, name);
    pcbColumn->addWidget(button);
    pcbColumn->addWidget(list, stretch);
  };
  section(FirstTypeButton, FirstClassListView, "FirstClassListView", 1);
  section(SecTypeButton, SecListView, "SecListView", 3);
  section(ThirdTypeButton, ThirdListView, "ThirdListView", 3);
  // Connected after addItems on purpose: adding the first entry moves the index from -1 to 0 and
  // would call PcbComboBoxChange before its buttons and lists exist. The direct call below does
  // the first setup instead.
  connect(PcbComboBox, &QComboBox::currentIndexChanged, this, [this](int) { PcbComboBoxChange(); });
  // itemClicked is sent for mouse clicks, not for setCurrentItem, so the code that restores a
  // current row in these lists doesn't set off the click handlers.
  connect(FirstClassListView, &QTreeWidget::itemClicked, this, [this] { FirstClassListViewClick(); });
  connect(SecListView, &QTreeWidget::itemClicked, this, [this] { SecListViewClick(); });
  connect(ThirdListView, &QTreeWidget::itemClicked, this, [this] { ThirdListViewClick(); });
  PcbComboBoxChange();

  // Message pane.
  QWidget* mess = MessageScrollBox->widget();
  auto* messColumn = new QVBoxLayout(mess);
  messColumn->setContentsMargins(2, 2, 2, 2);
  MessageListView = NewList(mess, "MessageListView");
  // The order of the columns matters twice: MessageListViewClick reads columns 1, 6 and 7 by
  // position, and ApplyLanguage gives column i the caption with id 3600 + i.
  SetColumns(MessageListView, {"Class", "Document", "Source", "Message", "Time", "Date", "No", "FilePath", "Test"},
             {60, 80, 60, 160, 60, 60, 30, 80, 40});
  messColumn->addWidget(MessageListView);
  connect(MessageListView, &QTreeWidget::itemClicked, this, [this] { MessageListViewClick(); });
}

// ---- message list ----

void TMainForm::MessageListViewClick() {
  // The row's texts: "Document" (column 1), "No" (6) and "FilePath" (7).
  const QTreeWidgetItem* row = MessageListView->currentItem();
  if (row == nullptr) return;
  const std::string document = row->text(1).left(255).toStdString();
  const std::string folder = row->text(7).left(255).toStdString();
  const std::int32_t position = FindOpenDocumentExact(folder, document);
  TBrevanImgForm* window = Document(position);
  // A tool under way holds the selection as its own.
  if (window == nullptr || !window->Frame().IsIdle()) return;
  // Stays false when the "No" text is empty or not a whole number. The document is then still
  // activated and its selection dropped, but no violation is looked up.
  bool numbered = false;
  const std::int32_t number = row->text(6).trimmed().toInt(&numbered);
  // Comes after the checks above, so a click on a document that isn't open, or whose board is
  // busy, leaves the active document as it was.
  ActivateDocument(position);
  TImgBrevanFrame& frame = window->Frame();
  frame.DeselectAllCommand();
  if (numbered) frame.LocateViolation(number);
}

// ---- board browser ----

void TMainForm::ClearBrowserLists() {
  BrowserDocument = nullptr;
  SecListView->clear();
  ThirdListView->clear();
}

void TMainForm::PcbComboBoxChange() {
  const int mode = PcbComboBox->currentIndex();
  // The index is -1 when the combo box has no current entry.
  if (mode != 0 && mode != 1) return;
  const bool nets = mode == 0;
  // At least 3, so that width / 3 is at least 1 for the columns of SecListView; SetColumns takes a
  // width of 0 as an order to hide the column.
  const int width = std::max(SecListView->width(), 3);
  FirstTypeButton->setText(nets ? "Net Classes" : "Component Classes");
  // SetColumns also removes the old rows, so the single class row is added again for the new mode.
  SetColumns(FirstClassListView, {""}, {FirstClassListView->width()});
  FirstClassListView->setHeaderHidden(true);
  new QTreeWidgetItem(FirstClassListView, {nets ? "All Nets" : "All Components"});
  // This caption is also the browser's mode: FillBrowserClass and both click handlers compare it
  // with "Components" or "Nets". Translating or rewording it without changing those comparisons
  // would break the browser.
  SecTypeButton->setText(nets ? "Nets" : "Components");
  ThirdTypeButton->setText(nets ? "Net Items" : "Component Primitives");
  if (nets) {
    SetColumns(SecListView, {"Name", "NodeCount", "Routed"}, {width / 3, width / 3, width / 3});
    SetColumns(ThirdListView, {"Type", "Name", "Layer", "CodeOrIndex"}, {width / 3, width / 3, width / 3, 0});
  } else {
    SetColumns(SecListView, {"Designator", "Comment", "FootPrint"}, {width / 3, width / 3, width / 3});
    SetColumns(ThirdListView, {"Type", "Name", "Net", "Layer", "ElecPadIndex", "CompCode"},
               {width / 4, width / 4, width / 4, width / 4, 0, 0});
  }
  // SetColumns has emptied both lists, so they no longer show any board. Null makes the next
  // BrowserFollowDocument call fill them instead of returning early for the same window.
  BrowserDocument = nullptr;
}

void TMainForm::FirstClassListViewClick() {
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (window == nullptr || FirstClassListView->currentItem() == nullptr) return;
  TImgBrevanFrame& frame = window->Frame();
  if (!frame.IsIdle()) return;
  frame.GetSelectDatabase()->SetSelectionState(0, frame.GetDatabase()->GetNetSystem().AllNets());
  // A click on the class also moves the view to its objects; BrowserFollowDocument and
  // BrowserFollowBoard pass false to leave the view alone.
  FillBrowserClass(*window, true);
}

void TMainForm::RefreshBrowserAfterImport() {
  // The imported board's members are listed afresh, the view left where the
  // import put it.
  BrowserDocument = nullptr;
  // BrowserFollowDocument returns at once for the window already listed, so it refills here only
  // because BrowserDocument was reset first. With no active window it clears the lists.
  BrowserFollowDocument(Document(FindActiveDocument()));
}

// Lists the nets or components of the window's board, by the mode in SecTypeButton's caption, and
// gathers the box around them for centring. It empties ThirdListView too, because its rows belong
// to the row picked earlier.
void TMainForm::FillBrowserClass(TBrevanImgForm& window, bool centreView) {
  TImgBrevanFrame& frame = window.Frame();
  SecListView->clear();
  ThirdListView->clear();
  // Set before the database is checked: a window without one counts as listed, with empty lists.
  BrowserDocument = &window;
  if (frame.GetDatabase() == nullptr) return;
  TBrevanDatabase& db = *frame.GetDatabase();
  // BrowserFollowBoard compares this count with the board's current one to tell whether the rows
  // are out of date.
  BrowserChangeCount = db.GetChangeCount();
  TRect box{};
  bool boxSet = false;
  // The rows go into the list at once: one insertion, not one per row.
  QList<QTreeWidgetItem*> rows;
  if (SecTypeButton->text().compare("Components", Qt::CaseInsensitive) == 0) {
    const TPCBComponentClass* all = db.GetComponentSystem().FindClassByID(0);
    if (all == nullptr) return;
    QSet<QString> listed;
    // Entry 0 is the class's placeholder.
    for (std::int32_t i = 1; i < all->GetComponentCount(); ++i) {
      const TPCBComponent* c = all->GetComponent(i);
      if (c == nullptr) continue;
      // Done before the duplicate check, so a component that gets no row of its own still counts
      // in the box the view is centred on.
      Unite(box, boxSet, c->GetBox());
      const QString designator = Q(c->GetDesignator().GetText());
      // Only the first component with a given designator is listed. If entries 1 and 2 are both
      // "R1", the one row carries the id of entry 1, and a click selects that one.
      if (listed.contains(designator)) continue;
      listed.insert(designator);
      auto* row = new QTreeWidgetItem({designator, Q(c->GetComment().GetText()), Q(c->GetFootprintName())});
      row->setData(0, kIdRole, c->GetID());
      rows.append(row);
    }
  } else {
    const TNetClass* all = db.GetNetSystem().AllNets();
    if (all == nullptr) return;
    const std::int32_t scale = db.GetUnitScale();
    // Net 0 is "No Net".
    for (std::int32_t i = 1; i < all->GetNetCount(); ++i) {
      const TSingleNet* net = all->GetNet(i);
      if (net == nullptr) continue;
      // Only tracks add to the box here. When no net has a track, boxSet stays false and the view
      // isn't moved, even if pads exist.
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        if (net->GetTrack(t) == nullptr) continue;
        TRect trackBox{};
        net->GetTrack(t)->GetBox(trackBox);
        Unite(box, boxSet, trackBox);
      }
      auto* row = new QTreeWidgetItem(
          {Q(net->GetName()), QString::number(net->GetPadCount()), Q(RoutedText(net->GetRoutedLength(), scale))});
      row->setData(0, kIdRole, net->GetNetID());
      rows.append(row);
    }
  }
  // The list takes ownership of the rows here; until then nothing else owns them. The early
  // returns above all come before the first row is made, and a new one placed after that point
  // would leak rows.
  SecListView->addTopLevelItems(rows);
  // Names sort as text, so "R10" comes before "R2". A row's position says nothing about the
  // object's index on the board, which is another reason to look objects up by id.
  SecListView->sortItems(0, Qt::AscendingOrder);
  if (centreView && SecListView->topLevelItemCount() > 0 && boxSet) frame.CenterViewOn(BoxMiddle(box));
}

void TMainForm::BrowserFollowDocument(TBrevanImgForm* window) {
  if (window == nullptr) {
    ClearBrowserLists();
    return;
  }
  // An empty class list means PcbComboBoxChange hasn't set up the browser yet, so there is no
  // class to fill from.
  if (window == BrowserDocument || FirstClassListView->topLevelItemCount() == 0) return;
  // The class list holds the one class of all nets or all components: the board
  // now shown is listed as a click on it lists it, chosen or not, the board's
  // view left where it was.
  if (FirstClassListView->currentItem() == nullptr)
    FirstClassListView->setCurrentItem(FirstClassListView->topLevelItem(0));
  FillBrowserClass(*window, false);
}

void TMainForm::BrowserFollowBoard(const TBrevanImgForm& window) {
  if (&window != BrowserDocument) return;
  // Refilling the list of a large board costs a noticeable time after every
  // command: only a list the user can see is kept up to date at once, a hidden
  // one when its pane comes into view.
  if (!SecListView->isVisible()) return;
  // The same window as the parameter, reached through the member because the parameter is const
  // and FillBrowserClass needs to change things through it.
  TBrevanImgForm& browsed = *BrowserDocument;
  const TBrevanDatabase* db = browsed.Frame().GetDatabase();
  // Equal counts mean the board hasn't changed since the list was filled, so the rows are kept and
  // the cost of a refill is avoided.
  if (db == nullptr || db->GetChangeCount() == BrowserChangeCount) return;
  const QTreeWidgetItem* current = SecListView->currentItem();
  // The id is copied out because FillBrowserClass deletes every row, after which current would
  // dangle. An invalid QVariant stands for "no row was current".
  const QVariant currentId = current != nullptr ? current->data(0, kIdRole) : QVariant();
  FillBrowserClass(browsed, false);
  if (!currentId.isValid()) return;
  // The refilled list is sorted again and may have gained or lost rows, so the old row is searched
  // by id, not by position. If its object is gone, no row is made current.
  for (int i = 0; i < SecListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = SecListView->topLevelItem(i);
    if (row->data(0, kIdRole) != currentId) continue;
    // This doesn't run SecListViewClick, so the board's selection and view stay as they are and
    // ThirdListView stays empty until the user clicks.
    SecListView->setCurrentItem(row);
    break;
  }
}

// Gives the frame a browser click may act on, or null if there is no active window or current row,
// the rows belong to another window, or a tool is under way. It may delete the rows, so callers
// must read currentItem only after it returns a frame.
TImgBrevanFrame* TMainForm::BrowserFrameForClick(const QTreeWidget* list) {
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (window == nullptr || list->currentItem() == nullptr) return nullptr;
  if (window != BrowserDocument) {
    // The rows name objects of another board (or of a closed one).
    ClearBrowserLists();
    return nullptr;
  }
  TImgBrevanFrame& frame = window->Frame();
  // A busy frame refuses the click but keeps the rows, so the same click works once the tool has
  // ended.
  return frame.IsIdle() ? &frame : nullptr;
}

void TMainForm::SecListViewClick() {
  TImgBrevanFrame* browsed = BrowserFrameForClick(SecListView);
  if (browsed == nullptr) return;
  TImgBrevanFrame& frame = *browsed;
  const QTreeWidgetItem* picked = SecListView->currentItem();
  TBrevanDatabase& db = *frame.GetDatabase();
  // Emptied before the lookup, so that a row whose object is gone doesn't leave the items of an
  // earlier pick on show.
  ThirdListView->clear();
  const std::int32_t id = picked->data(0, kIdRole).toInt();
  const TNetClass* nets = db.GetNetSystem().AllNets();
  const TPCBComponentClass* components = db.GetComponentSystem().FindClassByID(0);
  if (SecTypeButton->text() == "Components") {
    TPCBComponent* c = components != nullptr ? components->FindComponentByID(id) : nullptr;
    // Returns before ClearSelectionSet: when the component is gone, the board's present selection
    // is kept.
    if (c == nullptr) return;
    ClearSelectionSet(frame);
    c->SetSelected(1);
    frame.GetSelectDatabase()->AddSelectedComponent(c);
    const QString designator = Q(c->GetDesignator().GetText());
    for (std::int32_t i = 0; i < c->GetPadCount(); ++i) {
      const TElecPad* pad = c->GetPad(i);
      if (pad == nullptr) continue;
      const TSingleNet* net = nets != nullptr ? nets->FindNetByID(pad->GetNetID()) : nullptr;
      // The last two texts go into columns of width 0, so the user doesn't see them.
      // ThirdListViewClick works from the role data below, not from these texts.
      auto* row = new QTreeWidgetItem(ThirdListView, {"Pad", designator + "-" + Q(pad->GetPadName()),
                                                      net != nullptr ? Q(net->GetName()) : QString(), "MultiLayer",
                                                      QString::number(i), QString::number(c->GetID())});
      row->setData(0, kKindRole, kPadRow);
      row->setData(0, kOwnerRole, c->GetID());
      // The pad's index in the component, not the row number: if pad 1 is null, the rows hold 0
      // and 2. ThirdListViewClick passes this value back to GetPad.
      row->setData(0, kItemRole, i);
    }
    frame.CenterViewOn(c->GetPosition());
  } else if (SecTypeButton->text() == "Nets") {
    TSingleNet* net = nets != nullptr ? nets->FindNetByID(id) : nullptr;
    ClearSelectionSet(frame);
    // A net with neither pads nor tracks has no box to centre on. The selection has just been
    // emptied and no CenterViewOn follows on this path, so the board is redrawn here.
    if (net == nullptr || (net->GetTrackCount() == 0 && net->GetPadCount() == 0)) {
      frame.RedrawBoard(1);
      return;
    }
    net->SetSelected(1);
    frame.GetSelectDatabase()->AddSelectedNet(net);
    for (std::int32_t i = 0; i < net->GetPadCount(); ++i) {
      const TElecPad* pad = net->GetPad(i);
      if (pad == nullptr) continue;
      // A pad whose component isn't found is still listed, with an empty designator: pad "3" then
      // reads " - 3" instead of "U1 - 3".
      const TPCBComponent* owner = components != nullptr ? components->FindComponentByID(pad->GetComponentID()) : nullptr;
      const QString designator = owner != nullptr ? Q(owner->GetDesignator().GetText()) : QString();
      auto* row = new QTreeWidgetItem(ThirdListView, {"Pad", designator + " - " + Q(pad->GetPadName()), "MultiLayer",
                                                      QString::number(i)});
      row->setData(0, kKindRole, kPadRow);
      row->setData(0, kOwnerRole, pad->GetComponentID());
      // Here the value is the pad's id, unlike in component mode. FindPad needs it together with
      // the owner's component id and the net id stored beside it.
      row->setData(0, kItemRole, pad->GetPadID());
      row->setData(0, kIdRole, net->GetNetID());
    }
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (track == nullptr) continue;
      auto* row = new QTreeWidgetItem(ThirdListView,
                                      {"Track", Q(net->GetName()), "MultiLayer", QString::number(track->GetTrackID())});
      row->setData(0, kKindRole, kTrackRow);
      row->setData(0, kItemRole, track->GetTrackID());
      row->setData(0, kIdRole, net->GetNetID());
    }
    TRect box{};
    net->GetPadsAndTracksBox(box);
    frame.CenterViewOn(BoxMiddle(box));
  }
}

void TMainForm::ThirdListViewClick() {
  TImgBrevanFrame* browsed = BrowserFrameForClick(ThirdListView);
  if (browsed == nullptr) return;
  TImgBrevanFrame& frame = *browsed;
  const QTreeWidgetItem* picked = ThirdListView->currentItem();
  TBrevanDatabase& db = *frame.GetDatabase();
  const TNetClass* nets = db.GetNetSystem().AllNets();
  const TPCBComponentClass* components = db.GetComponentSystem().FindClassByID(0);
  const int kind = picked->data(0, kKindRole).toInt();
  const std::int32_t item = picked->data(0, kItemRole).toInt();
  TBrevanSelection& set = *frame.GetSelectDatabase();
  // Shared by both modes. A null pad returns before the selection is cleared, so a row whose pad
  // is gone changes nothing.
  auto selectPad = [&](TElecPad* pad) {
    if (pad == nullptr) return;
    ClearSelectionSet(frame);
    pad->SetSelected(1);
    set.AddSelectedPad(pad);
    frame.CenterViewOn(pad->GetPosition());
  };
  // Component rows carry neither a net id nor any kind but kPadRow, so this mode is handled
  // completely before those values are used.
  if (SecTypeButton->text().compare("Components", Qt::CaseInsensitive) == 0) {
    const TPCBComponent* c =
        components != nullptr ? components->FindComponentByID(picked->data(0, kOwnerRole).toInt()) : nullptr;
    // The component may have lost pads since the list was filled, so the stored index is checked
    // against its present pad count.
    if (c != nullptr && item >= 0 && item < c->GetPadCount()) selectPad(c->GetPad(item));
    return;
  }
  // Every row listed in net mode, pad or track, carries its net's id in kIdRole, because pads and
  // tracks are looked up within their net.
  TSingleNet* net = nets != nullptr ? nets->FindNetByID(picked->data(0, kIdRole).toInt()) : nullptr;
  if (net == nullptr) return;
  if (kind == kPadRow) {
    selectPad(net->FindPad(picked->data(0, kOwnerRole).toInt(), item));
    return;
  }
  TTrack* track = net->FindTrackByID(item);
  if (track == nullptr) return;
  track->UpdateOutlines();
  TRect box{};
  track->GetBox(box);
  // The track itself isn't added to the set. Its end pads, fly lines and segments are marked and
  // added one by one, so each part needs both SetSelected and its own Add call.
  ClearSelectionSet(frame);
  for (TElecPad* pad : {track->GetEndPad(), track->GetStartPad()}) {
    if (pad == nullptr) continue;
    pad->SetSelected(1);
    set.AddSelectedPad(pad);
  }
  for (std::int32_t i = 0; i < track->GetFlyCount(); ++i) {
    if (TSigFly* fly = track->GetFly(i)) {
      fly->SetSelected(1);
      set.AddSelectedSigFly(fly);
    }
  }
  for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
    if (TTrackSeg* seg = track->GetSeg(i)) {
      seg->SetSelected(1);
      set.AddSelectedTrackSeg(seg);
    }
  }
  frame.CenterViewOn(BoxMiddle(box));
}

// ---- library pane ----

void TMainForm::FillLibrarySelector() {
  // The selector and SelectorLibraries are emptied and filled together: entry p of the selector
  // stands for library SelectorLibraries[p]. Changing one without the other would make a pick open
  // the wrong library.
  LibrarySelector->clear();
  SelectorLibraries.clear();
  LibComListView->clear();
  const TEFotrelStack& libraries = Filesystem->GetLibraryStack();
  for (std::int32_t number = 1; number <= libraries.GetLibCount(); ++number) {
    const TEFotrel* entry = libraries.FindLibByNumber(number);
    // Skipped entries make the numbers uneven: if libraries 1 and 3 qualify and 2 doesn't,
    // selector entries 0 and 1 stand for libraries 1 and 3.
    if (entry == nullptr || !IsFootprintLibrary(*entry)) continue;
    LibrarySelector->addItem(Q(entry->GetFileName()));
    SelectorLibraries.push_back(number);
    // Library numbers start at 1, so 0 means none has been chosen yet. A choice made earlier is
    // not replaced.
    if (CurrentLibrary == 0) CurrentLibrary = number;
  }
  if (LibrarySelector->count() > 0) LibrarySelector->setCurrentIndex(0);
  FillFootprintList(CurrentLibrary);
}

void TMainForm::FillFootprintList(std::int32_t number) {
  LibComListView->clear();
  const TEFotrelStack& libraries = Filesystem->GetLibraryStack();
  const TEFotrel* entry = libraries.FindLibByNumber(number);
  // An unknown number or a library of another kind leaves the list empty, since it was cleared
  // first.
  if (entry == nullptr || !IsFootprintLibrary(*entry)) return;
  for (std::int32_t i = 0; i < entry->GetFootprintCount(); ++i) {
    const TFootprint* footprint = entry->GetFootprint(i);
    if (footprint == nullptr) continue;
    // Three texts for four columns: "Code" stays empty. The stored index i counts null footprints
    // too, so it can differ from the row number.
    auto* row = new QTreeWidgetItem(LibComListView, {Q(footprint->GetName()), Q(footprint->GetExtraText()),
                                                     Q(footprint->GetDescription())});
    row->setData(0, kLibraryRole, i);
  }
}

void TMainForm::SelectLibrary(std::int32_t number) {
  CurrentLibrary = number;
  const auto at = std::find(SelectorLibraries.begin(), SelectorLibraries.end(), number);
  // With SelectorLibraries holding 1 and 3, number 3 selects entry 1, while number 2 isn't found
  // and gives -1, which shows no entry. Setting the index sends no activated signal, hence the
  // direct call to FillFootprintList below.
  LibrarySelector->setCurrentIndex(at != SelectorLibraries.end() ? static_cast<int>(at - SelectorLibraries.begin())
                                                                  : -1);
  FillFootprintList(number);
}

void TMainForm::LibrarySelectorChange(int entry) {
  if (entry < 0 || entry >= static_cast<int>(SelectorLibraries.size())) return;
  CurrentLibrary = SelectorLibraries[static_cast<std::size_t>(entry)];
  FillFootprintList(CurrentLibrary);
}

void TMainForm::LibrariesButtonClick() {
  // Switched on again in the last line of this method. A return added in between would leave it
  // off.
  SetActiveFrameKeyNudge(false);
  {
    TFrmAvailabledialog dialog(this);
    // The dialog gets the address of the library stack itself, so the selector is rebuilt from
    // that stack once the dialog has closed.
    dialog.Init(Filesystem->GetLanguageName(), &Filesystem->GetLibraryStack());
    RunModal(dialog);
  }
  // Every installed library now, in list order, whatever its kind.
  LibrarySelector->clear();
  SelectorLibraries.clear();
  const TEFotrelStack& libraries = Filesystem->GetLibraryStack();
  for (std::int32_t number = 1; number <= libraries.GetLibCount(); ++number) {
    const TEFotrel* entry = libraries.FindLibByNumber(number);
    LibrarySelector->addItem(entry != nullptr ? Q(entry->GetFileName()) : QString());
    // Null entries are kept as empty names, so here entry p always stands for library p + 1. That
    // is why entry 0 goes with CurrentLibrary = 1 below.
    SelectorLibraries.push_back(number);
  }
  if (LibrarySelector->count() > 0) {
    LibrarySelector->setCurrentIndex(0);
    CurrentLibrary = 1;
    FillFootprintList(1);
  } else {
    // The empty list also stops PlaceButtonClick, which needs a current row.
    LibComListView->clear();
  }
  SetActiveFrameKeyNudge(true);
}

void TMainForm::PlaceButtonClick() {
  TImgBrevanFrame* frame = ActiveFrame();
  const QTreeWidgetItem* row = LibComListView->currentItem();
  // In Qt a row can be current without being selected, so both are tested before anything is
  // placed.
  if (frame == nullptr || row == nullptr || !row->isSelected()) return;
  const TEFotrel* entry = Filesystem->GetLibraryStack().FindLibByNumber(CurrentLibrary);
  if (entry == nullptr) return;
  // The stored index has meaning only in the library that filled the list, so CurrentLibrary and
  // the footprint list must change together.
  const TFootprint* footprint = entry->GetFootprint(row->data(0, kLibraryRole).toInt());
  if (footprint != nullptr) frame->StartComponentWithFootprint(footprint);
}

// ---- pane docking ----

QDockWidget* TMainForm::Pane(TPaneId pane) const {
  return pane == kLibraryPane ? LibScrollBox : pane == kBoardPane ? PcbScrollBox : MessageScrollBox;
}

void TMainForm::ConnectPaneDocking() {
  // Sets the starting tab in the docking rules before any signal is connected; the widgets follow
  // at the next ApplyPaneDocking.
  PaneDocking.ChangeTab(kLibraryPane);
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane}) {
    QDockWidget* dock = Pane(pane);
    // Sends the dock's events through this window first, which PaneEvent relies on to catch Close.
    dock->installEventFilter(this);
    // Dragged out (floating) or dropped back onto the dock panel.
    connect(dock, &QDockWidget::topLevelChanged, this, [this, pane](bool floating) {
      // ApplyPaneDocking calls setFloating, which sends this same signal. Without the guard, the
      // program's own change would be reported to the docking rules as a drag by the user.
      if (ApplyingDocking) return;
      if (floating) {
        // Qt reports the whole move with one signal, so the start and the end of the drag are
        // passed to the rules together.
        PaneDocking.StartDrag(pane, true);
        PaneDocking.EndDrag(pane, false);
      } else {
        PaneDocking.Drop(pane);
        PaneDocking.EndDrag(pane, true);
      }
      ApplyPaneDocking();
    });
  }
  // A list left behind while the board pane was hidden is brought up to date
  // when the pane comes into view.
  connect(PcbScrollBox, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible && BrowserDocument) BrowserFollowBoard(*BrowserDocument);
  });
  connect(this, &QMainWindow::tabifiedDockWidgetActivated, this, [this](QDockWidget* dock) {
    // Raising or showing a tab in ApplyPaneDocking may activate it. The guard keeps that from
    // changing the rules and calling ApplyPaneDocking again from inside itself.
    if (ApplyingDocking) return;
    for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane})
      if (Pane(pane) == dock) PaneDocking.ChangeTab(pane);
    ApplyPaneDocking();
  });
  connect(LSpeedButton, &QPushButton::clicked, this, [this] { LibrariesButtonClick(); });
  connect(PSpeedButton, &QPushButton::clicked, this, [this] { PlaceButtonClick(); });
}

// Returns true when the event has been dealt with and must go no further, and false for every
// other event.
bool TMainForm::PaneEvent(QObject* watched, QEvent* event) {
  // The close image of a pane's header toggles it through the docking rules.
  if (event->type() != QEvent::Close || ApplyingDocking) return false;
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane})
    if (watched == Pane(pane)) {
      // Refuses Qt's own closing of the dock; PaneCloseClick then hides or shows it as the docking
      // rules decide.
      event->ignore();
      PaneCloseClick(pane);
      return true;
    }
  return false;
}

// Copies the state held in PaneDocking onto the dock widgets. Handlers change PaneDocking first
// and then call this, so the widgets follow the rules and not the other way round.
void TMainForm::ApplyPaneDocking() {
  // Makes the dock handlers ignore signals caused here. It must be cleared on every way out, or
  // later drags and tab changes by the user would be ignored.
  ApplyingDocking = true;
  std::vector<QDockWidget*> docked;
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane}) {
    QDockWidget* dock = Pane(pane);
    const TPaneView& view = PaneDocking.View(pane);
    if (dock->isFloating() != view.Floating) dock->setFloating(view.Floating);
    // A docked pane keeps its tab while its shown flag is 1; the one the rules
    // show is the tab in front.
    dock->setVisible(view.Floating ? view.Visible : PaneDocking.Shown(pane));
    if (!view.Floating && PaneDocking.Shown(pane)) docked.push_back(dock);
  }
  // Runs after all docks have been shown or hidden. Only the first match is raised, because
  // raising another would put it in front.
  for (TPaneId pane : PaneDocking.TopOrder())
    if (PaneDocking.Docked(pane) && PaneDocking.Shown(pane) && PaneDocking.View(pane).Visible) {
      Pane(pane)->raise();
      break;
    }
  // A width not above kClosedWidth means the panel is closed, so the docks aren't resized. The
  // first docked pane is enough to set the panel's width where panes share a tab area.
  if (PaneDocking.Width() > TPaneDocking::kClosedWidth && !docked.empty())
    resizeDocks({docked.front()}, {PaneDocking.Width()}, Qt::Horizontal);
  ApplyingDocking = false;
}

void TMainForm::PaneCloseClick(TPaneId pane) {
  PaneDocking.ToggleClose(pane);
  ApplyPaneDocking();
}

void TMainForm::NavigationClick() {
  PaneDocking.Navigation();
  ApplyPaneDocking();
}

void TMainForm::BrowseComponentsClick() {
  PaneDocking.BrowseComponents();
  ApplyPaneDocking();
}

// ---- language ----

QStringList TMainForm::ListLanguages() const {
  const QString prefix = QStringLiteral("Tessaravonk_");
  const QDir folder(Q(platform::InProgramFolder(platform::kCaptionFolder)));
  QStringList names;
  // The filter uses the first three letters of the prefix, "Tes*.cap". The entries come unsorted,
  // so callers can't rely on their order.
  for (const QString& file : folder.entryList({prefix.left(3) + "*.cap"}, QDir::Files | QDir::Hidden | QDir::System,
                                              QDir::Unsorted)) {
    const QString base = file.left(file.lastIndexOf('.'));
    // "Tessaravonk_English" loses the 12 characters of the prefix and gives "English". A name of
    // 12 characters or fewer has no language part and is skipped.
    if (base.size() > prefix.size()) names << base.mid(prefix.size());
  }
  return names;
}

void TMainForm::LoadPaneCaptions(std::vector<TCaptionSetter>& targets) {
  auto pane = [&](std::uint32_t id, QDockWidget* dock) {
    // The pointer is captured by value because the setter runs later, from ApplyLanguage, when the
    // parameter no longer exists.
    targets.push_back({id, [dock](const QString& text) { dock->setWindowTitle(text); }});
  };
  pane(31, LibScrollBox);
  pane(32, PcbScrollBox);
  pane(33, MessageScrollBox);
  auto button = [&](std::uint32_t id, QPushButton* b) {
    targets.push_back({id, [b](const QString& text) { b->setText(text); }});
  };
  button(34, LSpeedButton);
  button(35, SSpeedButton);
  button(36, PSpeedButton);
}

// Collects every text with a caption id, checks that the language has a table, then lets
// ApplyCaptions call the setters. Returns true only if the captions were loaded; ApplyProgramTexts
// runs only in that case.
bool TMainForm::ApplyLanguage(const std::string& language) {
  std::vector<TCaptionSetter> targets;
  for (const auto& [entry, id] : MenuCaptionIds)
    targets.push_back({id, [e = entry](const QString& text) { e->setText(text); }});
  LoadPaneCaptions(targets);
  for (int i = 0; i < 9; ++i)
    targets.push_back({3600u + static_cast<std::uint32_t>(i),
                       [this, i](const QString& text) { MessageListView->headerItem()->setText(i, text); }});
  for (int i = 0; i < 4; ++i)
    targets.push_back({3610u + static_cast<std::uint32_t>(i),
                       [this, i](const QString& text) { LibComListView->headerItem()->setText(i, text); }});

  // Without a table nothing changes, the help file name included.
  std::string path;
  // Serves only to find out whether a table exists; the captions themselves come through
  // ApplyCaptions below.
  platform::CaptionTable probe;
  if (platform::LoadCaptionTable(platform::CaptionFamily::Board, language, probe, &path) ==
      platform::CaptionLoad::Missing) {
    std::vector<std::uint32_t> none;
    platform::ApplyCaptions(platform::CaptionFamily::Board, language, none, {});
    return false;
  }
  // A language other than these three keeps the present help file name.
  const QString name = Q(language);
  if (name.compare("English", Qt::CaseInsensitive) == 0)
    HelpFileName = "help\\PCB_EnglishHelp.chm";
  else if (name.compare("SimpleChinese", Qt::CaseInsensitive) == 0 ||
           name.compare("TraditionalChinese", Qt::CaseInsensitive) == 0)
    HelpFileName = "help\\PCB_ChineseHelp.chm";
  std::vector<std::uint32_t> ids;
  // Ids and targets must stay in the same order, because the callback uses the index it is given
  // to pick the setter in targets.
  for (const TCaptionSetter& target : targets) ids.push_back(target.Id);
  const platform::CaptionLoad loaded = platform::ApplyCaptions(
      platform::CaptionFamily::Board, language, ids,
      [&](std::size_t index, const std::string& caption) { targets[index].Set(Q(caption)); },
      platform::CaptionFailureTexts{" Not Find! The Dialog will use the default language", true,
                                    "Load Language dll Fail !"});
  if (loaded != platform::CaptionLoad::Loaded) return false;
  ApplyProgramTexts(language);
  return true;
}

void TMainForm::ApplyProgramTexts(const std::string& language) {
  // The texts the caption tables do not carry: English, Simplified and
  // Traditional Chinese; another language leaves them as they are.
  struct TProgramText {
    const char* Item;  // a command-table item, or "via" / "connection" for the two toolbar hints
    // English, Simplified Chinese, Traditional Chinese, in the order of the column numbers 0, 1
    // and 2 chosen below.
    const char* Texts[3];
  };
  static const TProgramText kTexts[] = {
      {"ModuleCopy", {"Module Copy", "模块复制", "模塊複制"}},
      {"via", {"Place Via", "放置过孔", "放置過孔"}},
      {"connection", {"Add Connection", "加飞线(管脚对)", "加飛線(管腳對)"}},
      {"GeneratepickandplaceFiles1",
       {"&Generate pick and place Files", "产生贴装元器件的贴片数据文件", "產生貼裝元器件的貼片數據文件"}},
      {"JumpComponentLocation", {"&Component", "元器件", "元器件"}},
      {"PCBLayerOut", {"PCB LayerOut", "PCB布局布线", "PCB布局布線"}},
      {"RemveAllNets1", {"&Remve All Nets…", "清除全部网络", "清除全部網絡"}},
      {"ResetErrorMarkers1", {"Clear Error &Markers", "清除错误标记", "清除錯誤標記"}},
      {"DisperseComponents1", {"Disperse C&omponents", "打散元器件", "打散元器件"}},
      {"NetlistFCopper",
       {"Create Netlist From Connected Copper...", "根据连接的铜创建网络表...", "根据连接的铜创建网络表..."}},
  };
  const QString name = Q(language);
  int column = -1;
  if (name.compare("English", Qt::CaseInsensitive) == 0) column = 0;
  if (name.compare("SimpleChinese", Qt::CaseInsensitive) == 0) column = 1;
  if (name.compare("TraditionalChinese", Qt::CaseInsensitive) == 0) column = 2;
  // An unlisted language leaves here, before column could be used as an index of -1.
  if (column < 0) return;
  for (const TProgramText& entry : kTexts) {
    // The literals are read as UTF-8, so this source must be compiled with UTF-8 string literals
    // for the Chinese texts to come out right.
    const QString text = QString::fromUtf8(entry.Texts[column]);
    // The two hints are set by position in their toolbars, where separators count as actions too.
    // Inserting or moving an action before these positions would put the hint on another button.
    // Any other item goes through MenuAction, and one it doesn't find is skipped.
    if (std::string_view(entry.Item) == "via")
      ToolbarDraw->actions()[1]->setToolTip(text);
    else if (std::string_view(entry.Item) == "connection")
      TooBarLayerOut->actions()[4]->setToolTip(text);
    else if (QAction* item = MenuAction(entry.Item))
      item->setText(text);
  }
  if (column == 0) {
    const QList<QAction*> draw = ToolbarDraw->actions();
    // Again by position: ToolbarDraw must have at least eight actions, with the arc, full circle
    // and polygon buttons at 5, 6 and 7.
    draw[5]->setToolTip(QStringLiteral("Place Arc"));
    draw[6]->setToolTip(QStringLiteral("Place Full Circle"));
    draw[7]->setToolTip(QStringLiteral("Place Polygon"));
  }
}

}  // namespace board
