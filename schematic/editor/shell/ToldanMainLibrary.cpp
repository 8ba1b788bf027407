// The library pane of the main window's dock: the installed libraries'
// chooser, the filter box, the component list with one row per single-part
// component and a header and part rows per multi-part one, the preview of the
// selected part and its pin list; Place, Libraries and Search, and Tools >
// Update From Liberaries.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/AvailableDialog.h"
#include "schematic/editor/dialogs/LibraryDialogs.h"
#include "schematic/editor/dialogs/SearchComponentsDialog.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace schematic {

namespace {

// A row of the component list, as the snapshot keeps it.
enum class TRowKind : std::uint8_t { Single, Header, Part };
// Kept in the UserRole of a row's first column to tell the kinds apart: 35 for a header, 0 for a
// part, and nothing at all for a single-part component.
constexpr int kHeaderImage = 35;
constexpr int kPartImage = 0;
// The column that holds the component's number in its library. The selection handler reads it back
// from the row, so it must match the order of texts in AddRow.
constexpr int kCodeColumn = 4;

struct TListRow {
  std::string Caption;
  std::string Description;
  std::string Library;
  std::string Footprint;
  // The component's number, from 1, as text. Part rows carry the number of their component.
  std::string Code;
  TRowKind Kind = TRowKind::Single;
};

// Indexed by a pin's electrical type, 0 to 7; the reader checks the range before using it.
const char* const kPinTypes[] = {"Input", "IO", "OutPut", "OpenCollector", "Passive", "Hiz", "Emitter", "Power"};

QString Q8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Takes either kind of slash, whichever comes last: "lib\\sub/a.lib" gives "a.lib". A path without
// a slash comes back whole, and one that ends in a slash gives an empty name.
std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CentreLibraryDialog(QDialog& dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The size has to be settled first, because the position is worked out from the dialog's own
    // rectangle. Without a primary screen the dialog is neither sized nor moved.
    dialog.adjustSize();
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
  }
}

}  // namespace

// The widgets belong to their Qt parents, so these pointers own nothing.
struct TfrmMain::TLibraryPane {
  QComboBox* Chooser = nullptr;
  QLineEdit* Filter = nullptr;
  QTreeWidget* List = nullptr;
  QLabel* Preview = nullptr;
  QTreeWidget* Pins = nullptr;
  QImage Picture;
  // The rows of the listed library before any filter, each header directly followed by its parts.
  // The filter draws from here and does not go back to the library.
  std::vector<TListRow> Snapshot;
  TSchPlacePartForm* PlaceForm = nullptr;
  // Set while the list is cleared and refilled, so that the selection signals this raises are not
  // taken for the user's choice.
  bool Filling = false;
};

namespace {

// The filter box takes typing: the single-key shortcuts go while it has the focus.
class TFilterFocus : public QObject {
 public:
  explicit TFilterFocus(TfrmMain& form) : QObject(&form), Form(form) {}

 protected:
  // Returns false in each case, so the box still gets its focus events and works as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) Form.CancleTitleShortCut();
    if (event->type() == QEvent::FocusOut) Form.ResumeTitleShortCut();
    return false;
  }

 private:
  TfrmMain& Form;
};

// The list given to the constructor appends the item and owns it.
void AddRow(QTreeWidget* list, const TListRow& row) {
  auto* item = new QTreeWidgetItem(
      list, {Q8(row.Caption), Q8(row.Description), Q8(row.Library), Q8(row.Footprint), Q8(row.Code)});
  // A single row stays without data, and the selection handler relies on that to tell it from a
  // part row.
  if (row.Kind != TRowKind::Single) item->setData(0, Qt::UserRole, row.Kind == TRowKind::Header ? kHeaderImage : kPartImage);
}

}  // namespace

// The state object is made first because all that follows writes into it, and the signals are
// connected last so that the setup itself starts no handler. The object names matter beyond this
// method: the language change finds the buttons and lists by them.
void TfrmMain::BuildLibraryPane() {
  LibraryPaneState = std::make_shared<TLibraryPane>();
  TLibraryPane& pane = LibraryPane();
  QDockWidget* dock = Pane(TSchPane::Library);
  auto* body = new QWidget(dock);
  body->setObjectName("SchLibBody");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(2, 2, 2, 2);
  // The dock keeps the width the pane rules give it; the body does not widen it.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  body->setMinimumSize(1, 1);
  pane.Chooser = new QComboBox(body);
  pane.Chooser->setObjectName("SchFileComboBox");
  pane.Filter = new QLineEdit(body);
  pane.Filter->setObjectName("FilterEdit");
  pane.Filter->installEventFilter(new TFilterFocus(*this));
  pane.List = new QTreeWidget(body);
  pane.List->setObjectName("ComponentList");
  pane.List->setColumnCount(5);
  pane.List->setHeaderLabels({"Component Name", "Description", "Library", "FootPrint", "code"});
  pane.List->setRootIsDecorated(false);
  pane.List->setSelectionBehavior(QAbstractItemView::SelectRows);
  pane.List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The header would otherwise raise the code column's width of 1 to its own default minimum.
  pane.List->header()->setMinimumSectionSize(1);
  pane.List->setColumnWidth(kCodeColumn, 1);
  pane.Preview = new QLabel(body);
  pane.Preview->setObjectName("PreviewImage");
  pane.Preview->setAlignment(Qt::AlignCenter);
  pane.Preview->setFixedHeight(150);
  pane.Picture = QImage(230, 150, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it needs a fill before its first use.
  pane.Picture.fill(Qt::white);
  pane.Pins = new QTreeWidget(body);
  pane.Pins->setObjectName("PinList");
  pane.Pins->setColumnCount(4);
  pane.Pins->setHeaderLabels({"Pins", "Name", "Type", "Hide"});
  pane.Pins->setRootIsDecorated(false);
  pane.Pins->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* buttons = new QHBoxLayout;
  auto* librariesButton = new QPushButton("Libraries", body);
  librariesButton->setObjectName("LibrariesButton");
  auto* searchButton = new QPushButton("Search", body);
  searchButton->setObjectName("SearchButton");
  auto* placeButton = new QPushButton("Place", body);
  placeButton->setObjectName("PlaceButton");
  buttons->addWidget(librariesButton);
  buttons->addWidget(searchButton);
  buttons->addWidget(placeButton);
  column->addWidget(pane.Chooser);
  column->addWidget(pane.Filter);
  column->addWidget(pane.List, 2);
  column->addLayout(buttons);
  column->addWidget(pane.Preview);
  column->addWidget(pane.Pins, 1);
  // The dock may already hold a body; that one is destroyed here, since setWidget would not do it.
  delete dock->widget();
  dock->setWidget(body);
  // One form serves the placements started from the list as well as those from Part1Click, and the
  // window owns it.
  pane.PlaceForm = new TSchPlacePartForm(this);
  pane.PlaceForm->hide();

  // This signal comes from the user's choice and not from setCurrentIndex, so code that changes
  // the chooser has to build the list itself.
  connect(pane.Chooser, &QComboBox::activated, this, [this] { SchFileComboBoxChange(); });
  connect(pane.Filter, &QLineEdit::textChanged, this, [this] { FilterComponentList(); });
  connect(pane.List, &QTreeWidget::currentItemChanged, this, [this] { ComponentListViewSelectItem(); });
  connect(pane.List, &QTreeWidget::itemDoubleClicked, this, [this] { PlaceSpeedButtonClick(); });
  connect(librariesButton, &QPushButton::clicked, this, [this] { LibSpeedButtonClick(); });
  connect(searchButton, &QPushButton::clicked, this, [this] { SearchSpeedButtonClick(); });
  connect(placeButton, &QPushButton::clicked, this, [this] { PlaceSpeedButtonClick(); });

  // These menu commands run the same handlers as the buttons, so a change to a handler reaches
  // both.
  AddCommand("Design", "Add/Remove &Library....", "AddRemoveLibrary1", {}, [this] { LibSpeedButtonClick(); });
  AddCommand("Tools", "Find Component...", "FindComponent1", {}, [this] { SearchSpeedButtonClick(); });
  AddCommand("Tools", "Update From Liberaries", "UpdateFromLibraries1", {}, [this] { UpdateFromLibraries1Click(); });
}

// Starts the pane afresh with the first library listed and no row selected. It does nothing before
// the pane is built or while there is no workspace, and leaves the pane empty when there are no
// libraries.
void TfrmMain::FillLibraryPane() {
  if (!LibraryPaneState || !Workspace) return;
  TLibraryPane& pane = LibraryPane();
  const TEFotrelStack* libraries = Workspace->GetLibraryStack();
  pane.Chooser->clear();
  pane.List->clear();
  pane.Snapshot.clear();
  if (libraries == nullptr || libraries->GetCount() == 0) return;
  // Libraries are numbered from 1 and the chooser from 0, so index 0 stands for library 1. This
  // holds as long as each number finds an entry.
  for (std::int32_t n = 1; n <= libraries->GetCount(); ++n)
    if (const TEFotrel* entry = libraries->FindByNumber(n)) pane.Chooser->addItem(Q8(entry->GetFileName()));
  pane.Chooser->setCurrentIndex(0);
  SelectedLibrary = 1;
  BuildComponentList(1);
}

// Takes a library number counted from 1, writes the snapshot first and then draws all of it. A
// number that finds no library gives an empty list.
void TfrmMain::BuildComponentList(std::int32_t library) {
  TLibraryPane& pane = LibraryPane();
  pane.Filling = true;
  pane.List->clear();
  pane.Snapshot.clear();
  const TEFotrelStack* libraries = Workspace->GetLibraryStack();
  const TEFotrel* entry = libraries != nullptr ? libraries->FindByNumber(library) : nullptr;
  if (entry != nullptr) {
    const TSchUserSettings* settings = Workspace->GetSettings();
    const bool lettered = settings != nullptr && settings->GetAlphaSuffix() != 0;
    for (std::int32_t id = 1; id <= entry->GetComponentCount(); ++id) {
      const TSchComponent* component = entry->FindComponent(id, 1);
      if (component == nullptr) continue;
      TListRow row{component->GetLibraryRef(), component->GetDescription(), FileNamePart(component->GetLibrary()),
                   component->GetFootprintCount() > 0 ? component->GetCurrentFootprintName() : std::string(),
                   std::to_string(id), TRowKind::Single};
      const std::int32_t parts = component->GetPartListCount();
      // A count of 0 is treated like 1: one row, no header.
      if (parts <= 1) {
        pane.Snapshot.push_back(row);
        continue;
      }
      row.Kind = TRowKind::Header;
      pane.Snapshot.push_back(row);
      // A component with three parts gives four rows: the header, then "Part A", "Part B" and
      // "Part C", or "Part 1" to "Part 3" without the letter setting.
      for (std::int32_t part = 1; part <= parts; ++part) {
        // The copy keeps the code, so a part row leads back to its component.
        TListRow partRow = row;
        partRow.Kind = TRowKind::Part;
        partRow.Caption = "Part " + (lettered ? std::string(1, static_cast<char>('A' + part - 1)) : std::to_string(part));
        pane.Snapshot.push_back(partRow);
      }
    }
  }
  for (const TListRow& row : pane.Snapshot) AddRow(pane.List, row);
  pane.Filling = false;
}

void TfrmMain::SchFileComboBoxChange() {
  TLibraryPane& pane = LibraryPane();
  if (pane.Chooser->currentIndex() < 0) return;
  SelectedLibrary = pane.Chooser->currentIndex() + 1;
  BuildComponentList(SelectedLibrary);
  // Selecting the row runs ComponentListViewSelectItem, which sets the selected numbers and draws
  // the preview and pins.
  if (QTreeWidgetItem* first = pane.List->topLevelItem(0)) pane.List->setCurrentItem(first);
}

// Turns the current row into the numbers that Place works with, then shows that component. The
// numbers are set before the lookup, so they change even if no component is found.
void TfrmMain::ComponentListViewSelectItem() {
  TLibraryPane& pane = LibraryPane();
  if (pane.Filling || pane.List->topLevelItemCount() == 0) return;
  const QTreeWidgetItem* row = pane.List->currentItem();
  if (row == nullptr) return;
  SelectedComponentId = row->text(kCodeColumn).toInt();
  // Single and header rows stand for the first part.
  SelectedPartNo = 1;
  const QString caption = row->text(0);
  // The check for valid data is needed because a single row has none, and missing data reads as 0,
  // the same as kPartImage.
  if (row->data(0, Qt::UserRole).toInt() == kPartImage && row->data(0, Qt::UserRole).isValid() &&
      caption.startsWith("Part ") && caption.size() > 5) {
    const QChar mark = caption.at(5);
    if (mark.isLetter())
      SelectedPartNo = mark.toUpper().unicode() - 'A' + 1;
    else if (mark.isDigit())
      SelectedPartNo = mark.digitValue();
  }
  const TEFotrelStack* libraries = Workspace->GetLibraryStack();
  const TEFotrel* entry = libraries != nullptr ? libraries->FindByNumber(SelectedLibrary) : nullptr;
  TSchComponent* component = entry != nullptr ? entry->FindComponent(SelectedComponentId, SelectedPartNo) : nullptr;
  if (component == nullptr) return;
  DrawComponentPreview(pane.Picture, *component, 0);
  pane.Preview->setPixmap(QPixmap::fromImage(pane.Picture));
  pane.Pins->clear();
  // Lists the pins of the component's current part, so the lookup above has to be made with the
  // part number.
  if (const TPart* part = component->GetCurrentPart())
    for (std::int32_t i = 0; i < part->GetPinCount(); ++i) {
      const TPin* pin = part->GetPin(i);
      if (pin == nullptr) continue;
      const std::uint8_t type = pin->GetElectricalType();
      new QTreeWidgetItem(pane.Pins, {Q8(pin->GetDesignatorText().GetText()), Q8(pin->GetNameText().GetText()),
                                      type < 8 ? kPinTypes[type] : QString(), pin->GetHidden() != 0 ? "true" : "false"});
    }
}

// Redraws the list from the snapshot. Selection signals are held off meanwhile, so the numbers
// chosen before stay in force until another row is selected.
void TfrmMain::FilterComponentList() {
  TLibraryPane& pane = LibraryPane();
  const std::string pattern = pane.Filter->text().toStdString();
  pane.Filling = true;
  pane.List->clear();
  const bool all = MaskListsAll(pattern);
  bool listing = false;
  for (const TListRow& row : pane.Snapshot) {
    // Part rows are not matched themselves; they follow the decision made for the header before
    // them. If the header's name or description fits the mask, its parts are listed with it,
    // otherwise they drop out together.
    if (row.Kind != TRowKind::Part)
      listing = all || TextMatchesMask(row.Caption, pattern) || TextMatchesMask(row.Description, pattern);
    if (listing) AddRow(pane.List, row);
  }
  pane.Filling = false;
}

void TfrmMain::PlaceSpeedButtonClick() {
  TSchPCBFrame* frame = ActiveFrame();
  // Libraries and components count from 1, so 0 means that nothing has been chosen.
  if (frame == nullptr || SelectedLibrary == 0 || SelectedComponentId == 0) return;
  const TEFotrelStack* libraries = Workspace->GetLibraryStack();
  const TEFotrel* entry = libraries != nullptr ? libraries->FindByNumber(SelectedLibrary) : nullptr;
  // Looked up anew from the stored numbers, so no pointer into a library has to stay valid between
  // the selection and the placement.
  const TSchComponent* component = entry != nullptr ? entry->FindComponent(SelectedComponentId, SelectedPartNo) : nullptr;
  if (component == nullptr) return;
  frame->StartPartPlacement(component, LibraryPane().PlaceForm);
}

void TfrmMain::Part1Click() {
  TSchPCBFrame* frame = ActiveFrame();
  TEFotrelStack* libraries = Workspace->GetLibraryStack();
  if (frame == nullptr || libraries == nullptr || libraries->GetCount() == 0) return;
  TSchComponent component;
  TSchPlacePartForm& form = *LibraryPane().PlaceForm;
  form.Setup(libraries, &component, Workspace->GetLanguageName());
  // RunModal, when it is set, runs the dialog in place of exec and gives the same kind of result.
  const int result = RunModal ? RunModal(form) : form.exec();
  if (result == QDialog::Accepted) frame->StartPartPlacement(&component, &form);
  // The form outlives this component (its buttons still take keys): it lets go of it.
  form.Setup(libraries, nullptr, Workspace->GetLanguageName());
}

// The pane is rebuilt however the dialog was closed, because its result is not looked at.
void TfrmMain::LibSpeedButtonClick() {
  TEFotrelStack* libraries = Workspace->GetLibraryStack();
  if (libraries == nullptr) return;
  {
    TFrmAvailabledialog dialog(this);
    dialog.InitInfo(libraries, Workspace->GetLanguageName());
    CentreLibraryDialog(dialog);
    RunModal ? RunModal(dialog) : dialog.exec();
  }
  TLibraryPane& pane = LibraryPane();
  pane.Chooser->clear();
  if (libraries->GetCount() > 0) {
    for (std::int32_t n = 1; n <= libraries->GetCount(); ++n)
      if (const TEFotrel* entry = libraries->FindByNumber(n)) pane.Chooser->addItem(Q8(entry->GetFileName()));
    // Lists the last library. Setting the index does not raise the activated signal, hence the
    // direct call after it.
    pane.Chooser->setCurrentIndex(pane.Chooser->count() - 1);
    SchFileComboBoxChange();
  } else {
    pane.Filling = true;
    pane.List->clear();
    pane.Snapshot.clear();
    pane.Filling = false;
    pane.Picture.fill(Qt::white);
    pane.Preview->setPixmap(QPixmap::fromImage(pane.Picture));
    pane.Pins->clear();
    // Zero in both makes Place return at once until a row is selected again.
    SelectedLibrary = 0;
    SelectedComponentId = 0;
  }
}

void TfrmMain::SearchSpeedButtonClick() {
  // Switched off for as long as the dialog runs and on again after it; a return added in between
  // would leave it off.
  SetFrameKeyboardCursor(false);
  {
    TSearchComponentsDlg dialog(this);
    dialog.Setup(Workspace->GetLibraryStack(), nullptr, Workspace->GetLanguageName(), nullptr);
    // Libraries added from the results: the box refilled, the last one listed.
    dialog.LibrariesAdded = [this] {
      const TEFotrelStack* libraries = Workspace->GetLibraryStack();
      TLibraryPane& pane = LibraryPane();
      pane.Chooser->clear();
      for (std::int32_t n = 1; n <= libraries->GetCount(); ++n)
        if (const TEFotrel* entry = libraries->FindByNumber(n)) pane.Chooser->addItem(Q8(entry->GetFileName()));
      pane.Chooser->setCurrentIndex(pane.Chooser->count() - 1);
      SchFileComboBoxChange();
    };
    CentreLibraryDialog(dialog);
    RunModal ? RunModal(dialog) : dialog.exec();
  }
  SetFrameKeyboardCursor(true);
}

void TfrmMain::UpdateFromLibraries1Click() {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  // The stack is refreshed before the pane is filled, so that the rows come from the new contents,
  // and the update dialog opens last. Without an active frame none of this happens.
  if (TEFotrelStack* libraries = Workspace->GetLibraryStack()) libraries->Refresh();
  FillLibraryPane();
  frame->UpdateFromLibrariesDialog();
}

// Gives the frame two calls that open dialogs on this window's libraries. Both hold a pointer to
// the window, so it has to outlive their use.
void TfrmMain::HandLibraryHooks(TSchPCBFrame& frame) {
  frame.UpdateFromLibDialogHook = [this](std::vector<TSchComponent*>& components, TFilesystem*,
                                         const std::string& language) {
    // Paths in library order; without a stack the dialog gets an empty list.
    std::vector<std::string> paths;
    if (const TEFotrelStack* libraries = Workspace->GetLibraryStack())
      for (std::int32_t n = 1; n <= libraries->GetCount(); ++n)
        if (const TEFotrel* entry = libraries->FindByNumber(n)) paths.push_back(entry->GetPath());
    TUpdateFromLibDlg dialog(this);
    dialog.Setup(components, paths, language);
    RunModal ? RunModal(dialog) : dialog.exec();
    // Reports whether anything was updated, not how the dialog was closed.
    return dialog.WasUpdated() != 0;
  };
  frame.BrowseForPartHook = [this](TSchComponent& part) {
    TEFotrelStack* libraries = Workspace->GetLibraryStack();
    if (libraries == nullptr) return false;
    TBrowseLibDlg dialog(this);
    dialog.Setup(libraries, &part, Workspace->GetLanguageName());
    // True just when the dialog is accepted; a missing stack has already answered false.
    return (RunModal ? RunModal(dialog) : dialog.exec()) == QDialog::Accepted;
  };
}

}  // namespace schematic
