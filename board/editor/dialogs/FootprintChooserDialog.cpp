/*
 * Shows the footprints of one library at a time, draws the highlighted one into a picture, and
 * turns the user's pick into a footprint held by an installed library. The constructor builds the
 * widgets, but nothing is listed until Init has stored the settings holder and filled the library
 * box. ListLibrary then loads the rows and keeps a copy of them in StoredRows, from which
 * FilterByMask rebuilds the list as the mask changes. Rows carry plain footprint pointers, so
 * previews and the final choice all go through RowFootprint. ChooseSelected sets Chosen just
 * before the dialog closes, and the cancelling paths clear it.
 */
#include "board/editor/dialogs/FootprintChooserDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/LibrarySearchDialog.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/qt/QtCanvas.h"

namespace board {

namespace {

// The names repeat the object names given in the constructor, odd spellings included, so a renamed
// widget needs its entry changed too. Id 697 serves both the library label and column 1 of the
// list.
constexpr TCaptionTarget kFootprintChooserCaptions[] = {
    {3152, ""},
    {697, "LibraryLabel"},
    {697, "LibraryListView", 1},
    {3621, "MaskLabel"},
    {3622, "FindButton"},
    {1068, "LibraryListView", 0},
    {1805, "LibraryListView", 2},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancleButton"},
};

// Serves both as the text of the extra combo item and as the key ShowQueryResult finds it by.
constexpr const char* kQueryResult = "Query Result";
constexpr const char* kChooseMessage = " Please Choose One FootPrint !";
constexpr int kRowRole = Qt::UserRole;

// Where the piece occurs in the text, any letter case: at the start only when
// `anchored`; npos when it does not.
std::size_t FindPiece(const std::string& text, const std::string& piece, std::size_t from, bool anchored) {
  // The start position plays no part here. A text shorter than the piece simply compares unequal,
  // so no length check is needed.
  if (anchored) return text.compare(0, piece.size(), piece) == 0 ? 0 : std::string::npos;
  return text.find(piece, from);
}

// Looks for the extension anywhere in the case-folded file name, so "Parts.FOTREL" is accepted.
bool IsFootprintLibrary(const std::string& name) {
  return platform::FoldedText(name).find(".fotrel") != std::string::npos;
}

// Keys of the list preview the row they move to before the list moves there.
class TFootprintListView : public QTreeWidget {
 public:
  explicit TFootprintListView(TFrmFootPrintDlg* dialog) : Dialog(dialog) {}

 protected:
  // The preview is drawn before the base class moves the current row, so the target row is worked
  // out here. With no current row, or at either end of the list, the target is out of range and
  // the picture stays as it is.
  void keyPressEvent(QKeyEvent* event) override {
    const int row = currentItem() != nullptr ? indexOfTopLevelItem(currentItem()) : -1;
    int target = row;
    if (event->key() == Qt::Key_Up) target = row - 1;
    else if (event->key() == Qt::Key_Down) target = row + 1;
    if (row >= 0 && target >= 0 && target < topLevelItemCount()) Dialog->PreviewFootprint(Dialog->RowFootprint(target));
    // The base class still has to see the key, since it does the actual move.
    QTreeWidget::keyPressEvent(event);
  }

 private:
  TFrmFootPrintDlg* Dialog;
};

}  // namespace

// With the mask "SO*8" and the name "SOIC-8", "so" must stand at 0, the search goes on from 2 and
// "8" is found at 5. The end is open, so "SOIC-80" matches as well.
bool FootprintMaskMatches(std::string_view mask, std::string_view name, std::string_view description) {
  if (mask.empty() || mask == "*") return true;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t star = mask.find('*', start);
    // Stars at the ends or next to each other give empty pieces: "*A**B" is cut into "", "a", ""
    // and "b". The loop below skips the empty ones, so a mask made only of stars matches every
    // row.
    pieces.push_back(platform::FoldedText(mask.substr(start, star == std::string_view::npos ? mask.npos : star - start)));
    if (star == std::string_view::npos) break;
    start = star + 1;
  }
  const bool anchored = mask.front() != '*';
  const std::string texts[] = {platform::FoldedText(name), platform::FoldedText(description)};
  // Stays null until the first non-empty piece has picked a text. Later pieces read it without a
  // check, because a failed first piece has already returned.
  const std::string* chosen = nullptr;
  std::size_t position = 0;
  bool first = true;
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    if (first) {
      first = false;
      for (const std::string& text : texts) {
        const std::size_t at = FindPiece(text, piece, 0, anchored);
        if (at != std::string::npos) {
          chosen = &text;
          // The search goes on behind the piece just found, so pieces can't overlap: "AB*BC" does
          // not match "ABC", since "bc" is looked for from position 2.
          position = at + piece.size();
          break;
        }
      }
      if (chosen == nullptr) return false;
      continue;
    }
    const std::size_t at = chosen->find(piece, position);
    if (at == std::string::npos) return false;
    position = at + piece.size();
  }
  return true;
}

// The dialog owns the Query database from the start, so a list of search results can be shown
// without any installed library behind it.
TFrmFootPrintDlg::TFrmFootPrintDlg(QWidget* owner) : QDialog(owner), Query(std::make_unique<TFotrelDatabase>(0)) {
  setWindowTitle(QStringLiteral("Modify FootPrint"));
  auto* root = new QGridLayout(this);
  LibraryLabel = NamedLabel("LibraryLabel", "Library: ");
  LibraryComboBox = Named(new QComboBox, "LibraryComboBox");
  root->addWidget(LibraryLabel, 0, 0);
  root->addWidget(LibraryComboBox, 0, 1, 1, 2);
  // This must be the derived list, or the arrow keys would move the row without changing the
  // picture.
  LibraryListView = Named(new TFootprintListView(this), "LibraryListView");
  LibraryListView->setRootIsDecorated(false);
  LibraryListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  LibraryListView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Libary "), QStringLiteral("Description")});
  for (int c = 0; c < 3; ++c) LibraryListView->header()->resizeSection(c, 80);
  // Sorting moves rows as they are added and when a header is clicked, so a row number says
  // nothing about a footprint's place in its library. That is why each item carries its own
  // pointer.
  LibraryListView->setSortingEnabled(true);
  LibraryListView->sortByColumn(0, Qt::AscendingOrder);
  root->addWidget(LibraryListView, 1, 0, 1, 3);
  FootPrintImage = Named(new QLabel, "FootPrintImage");
  // PreviewFootprint takes the picture size from this label, so this is the one place that sets
  // it.
  FootPrintImage->setFixedSize(240, 240);
  root->addWidget(FootPrintImage, 0, 3, 2, 1);
  MaskLabel = NamedLabel("MaskLabel", "MaskLabel:");
  MaskEdit = Named(new QLineEdit, "MaskEdit");
  root->addWidget(MaskLabel, 2, 0);
  root->addWidget(MaskEdit, 2, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  FindButton = Named(new QPushButton(QStringLiteral("Find..")), "FindButton");
  OkButton = Named(new QPushButton(QStringLiteral("Ok")), "OkButton");
  CancleButton = Named(new QPushButton(QStringLiteral("Cancle")), "CancleButton");
  buttons->addWidget(FindButton);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancleButton);
  root->addLayout(buttons, 2, 3);
  FindButton->setVisible(false);
  PreviewFootprint(nullptr);

  // activated fires for a user's choice only, so the setCurrentIndex calls in FillLibraries and
  // ShowQueryResult do not list a library a second time.
  connect(LibraryComboBox, &QComboBox::activated, this, [this] { LibraryComboBoxChange(); });
  connect(LibraryListView, &QTreeWidget::itemClicked, this, [this] {
    PreviewFootprint(RowFootprint(LibraryListView->indexOfTopLevelItem(LibraryListView->currentItem())));
  });
  connect(MaskEdit, &QLineEdit::textChanged, this, [this] { FilterByMask(); });
  connect(FindButton, &QPushButton::clicked, this, [this] { FindButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancleButton, &QPushButton::clicked, this, [this] { CancleButtonClick(); });
  InstallDialogKeys(*this, "FindFootPrintESC", "FindFootPrintOkEnter", [this] { FindFootPrintOkEnterClick(); });
}

TFrmFootPrintDlg::~TFrmFootPrintDlg() = default;

void TFrmFootPrintDlg::SetActiveLanguage(std::string_view languageName) {
  ApplyDialogCaptions(*this, languageName, kFootprintChooserCaptions);
}

// The captions are set even when a pointer is null, but then nothing else is stored and the list
// stays empty. The holder must be stored before FillLibraries, which reads it.
void TFrmFootPrintDlg::Init(TLayerStack* layerStack, TFilesystem* settingsHolder, std::uint8_t offerSearch,
                            std::string_view languageName, std::int32_t targetLibraryNumber) {
  SetActiveLanguage(languageName);
  Language = languageName;
  if (settingsHolder == nullptr || layerStack == nullptr) return;
  SettingsHolder = settingsHolder;
  LayerStack = layerStack;
  OfferSearch = offerSearch;
  TargetLibrary = targetLibraryNumber;
  FillLibraries();
  FindButton->setVisible(offerSearch == 1);
}

// Library numbers start at 1 and other kinds of library are left out, so a combo index is not a
// library number. With footprint libraries at 1 and 3, ComboNumbers is {1, 3} and combo index 1
// means library 3.
void TFrmFootPrintDlg::FillLibraries() {
  LibraryComboBox->clear();
  ComboNumbers.clear();
  const TEFotrelStack& libraries = SettingsHolder->GetLibraryStack();
  for (std::int32_t number = 1; number <= libraries.GetLibCount(); ++number) {
    const TEFotrel* entry = libraries.FindLibByNumber(number);
    if (entry == nullptr || !IsFootprintLibrary(entry->GetFileName())) continue;
    LibraryComboBox->addItem(Q(entry->GetFileName()));
    ComboNumbers.push_back(number);
  }
  if (ComboNumbers.empty()) return;
  CurrentLibrary = ComboNumbers.front();
  LibraryComboBox->setCurrentIndex(0);
  ListLibrary();
  PreviewFootprint(RowFootprint(0));
}

void TFrmFootPrintDlg::LibraryComboBoxChange() {
  const int index = LibraryComboBox->currentIndex();
  if (index < 0) return;
  // An index past the end of ComboNumbers is the "Query Result" item, which is appended after the
  // numbered ones and has no entry there.
  CurrentLibrary = index < static_cast<int>(ComboNumbers.size()) ? ComboNumbers[static_cast<std::size_t>(index)] : 0;
  ListLibrary();
}

void TFrmFootPrintDlg::AddRow(const TRow& row) {
  auto* item = new QTreeWidgetItem({Q(row.Name), Q(row.Library), Q(row.Description)});
  // The row does not own the footprint. The pointer holds only as long as the library keeps that
  // footprint.
  item->setData(0, kRowRole, QVariant::fromValue(static_cast<void*>(row.Footprint)));
  LibraryListView->addTopLevelItem(item);
}

// topLevelItem gives null for -1 and for rows past the end, so callers may pass the index of a
// missing item and get nil.
TFootprint* TFrmFootPrintDlg::RowFootprint(int row) const {
  const QTreeWidgetItem* item = LibraryListView->topLevelItem(row);
  return item != nullptr ? static_cast<TFootprint*>(item->data(0, kRowRole).value<void*>()) : nullptr;
}

// Number 0 lists the Query database, any other number the installed library. A number that no
// longer resolves gives an empty list and a blank picture.
void TFrmFootPrintDlg::ListLibrary() {
  LibraryListView->clear();
  TFotrelDatabase* library = Query.get();
  if (CurrentLibrary != 0 && SettingsHolder != nullptr) {
    TEFotrel* entry = SettingsHolder->GetLibraryStack().FindLibByNumber(CurrentLibrary);
    library = entry != nullptr ? &entry->GetFootprintLibrary() : nullptr;
  }
  for (std::int32_t i = 0; library != nullptr && i < library->GetFootprintCount(); ++i) {
    TFootprint* footprint = library->GetFootprint(i);
    AddRow({footprint->GetName(), footprint->GetLibrary(), footprint->GetDescription(), footprint});
  }
  if (library == nullptr || library->GetFootprintCount() == 0) PreviewFootprint(nullptr);
  // The copy is read back from the list after sorting. It must hold the full set, because
  // FilterByMask clears the list and has no other source.
  StoredRows.clear();
  for (int r = 0; r < LibraryListView->topLevelItemCount(); ++r) {
    const QTreeWidgetItem* item = LibraryListView->topLevelItem(r);
    StoredRows.push_back({S(item->text(0)), S(item->text(1)), S(item->text(2)), RowFootprint(r)});
  }
}

// Starts again from StoredRows on each change, so shortening the mask brings rows back without
// reading the library.
void TFrmFootPrintDlg::FilterByMask() {
  LibraryListView->clear();
  const std::string mask = S(MaskEdit->text());
  for (const TRow& row : StoredRows)
    if (FootprintMaskMatches(mask, row.Name, row.Description)) AddRow(row);
}

// A null footprint, or one without a box, leaves a plain white picture. Otherwise the footprint's
// box is fitted to the label and drawn on black.
void TFrmFootPrintDlg::PreviewFootprint(TFootprint* footprint) {
  const QSize size = FootPrintImage->size();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  TRect box{0, 0, 0, 0};
  if (footprint != nullptr && SettingsHolder != nullptr && footprint->GetBox(box)) {
    // A layer stack of its own keeps the preview independent of what is hidden on the board.
    // Layers 49 to 68 are not switched on here.
    TLayerStack fresh;
    for (std::int32_t code = 1; code <= 70; ++code) {
      if (code > 48 && code < 69) continue;
      if (TLayer* layer = fresh.GetLayer(code)) {
        layer->SetEnabled(1);
        layer->SetVisible(1);
      }
    }
    TSchPCBView view(0);  // a footprint lies about its origin, off the board square
    view.Init(size.width(), size.height());
    view.SetViewArea(box.Left, box.Top, box.Right, box.Bottom);
    view.SetClientSize(size.width(), size.height());
    image.fill(Qt::black);
    {
      // The inner block ends the canvas before the image is turned into a pixmap.
      platform::QtCanvas canvas(image);
      // The one drawing context is borrowed for the picture and given back.
      TDrawingContext& context = DrawingContext;
      const TDrawingContext saved{context.WindowCanvas, context.BufferCanvas, context.CurrentCanvas,
                                  context.CurrentView, context.CurrentLayerStack, context.CurrentColors,
                                  context.CurrentFilter, context.CurrentDrawMode, context.CurrentBoardOption,
                                  context.ViewEdges, context.StripMode, context.StripWindow};
      // From here the shared context points at local objects: the canvas, the view, the fresh
      // layers and the box. They die with this function, so each changed field must be put back
      // before it returns.
      context.WindowCanvas = context.BufferCanvas = context.CurrentCanvas = &canvas;
      context.CurrentView = &view;
      context.CurrentLayerStack = &fresh;
      context.CurrentColors = &Query->GetColors();
      // Without a draw mode in the settings, the mode already in the context stays in use.
      if (const TPCBDrawMode* mode = SettingsHolder->GetPCBiniData().GetDrawMode()) context.CurrentDrawMode = mode;
      context.ViewEdges = &box;
      context.StripMode = 0;
      TPlanarDrawArgs args;
      args.Shape.CanvasSel = 1;
      args.Shape.Force = 1;
      footprint->Draw(args, 0, 0);
      canvas.Flush();
      context.WindowCanvas = saved.WindowCanvas;
      context.BufferCanvas = saved.BufferCanvas;
      context.CurrentCanvas = saved.CurrentCanvas;
      context.CurrentView = saved.CurrentView;
      context.CurrentLayerStack = saved.CurrentLayerStack;
      context.CurrentColors = saved.CurrentColors;
      context.CurrentDrawMode = saved.CurrentDrawMode;
      context.ViewEdges = saved.ViewEdges;
      context.StripMode = saved.StripMode;
    }
  }
  FootPrintImage->setPixmap(QPixmap::fromImage(image));
}

// Chosen is cleared first, so each early return means that nothing was chosen.
void TFrmFootPrintDlg::ChooseSelected() {
  Chosen = nullptr;
  QTreeWidgetItem* item = LibraryListView->currentItem();
  // The current item alone is not enough: a list can have a current row that is not selected.
  if (item == nullptr || !item->isSelected() || SettingsHolder == nullptr) return;
  TFootprint* candidate = RowFootprint(LibraryListView->indexOfTopLevelItem(item));
  if (candidate == nullptr) return;
  const TEFotrelStack& libraries = SettingsHolder->GetLibraryStack();
  for (std::int32_t number = 1; number <= libraries.GetLibCount(); ++number) {
    TEFotrel* entry = libraries.FindLibByNumber(number);
    if (entry == nullptr || !platform::SameText(entry->GetExtension(), kFootprintLibraryExtension)) continue;
    // An id of 0 means no equal footprint. Libraries are tried in number order and the first match
    // is returned, so no second copy is added.
    const std::int32_t id = entry->GetFootprintLibrary().FindSameFootprint(candidate);
    if (id != 0) {
      Chosen = entry->GetFootprintLibrary().FindFootprintByID(id);
      if (Chosen != nullptr) return;
    }
  }
  // Reached only when no installed library has the footprint. It then goes into the caller's
  // target library if the search was offered, else into library 1.
  TEFotrel* target = libraries.FindLibByNumber(OfferSearch == 1 ? TargetLibrary : 1);
  if (target == nullptr) return;
  TFotrelDatabase& library = target->GetFootprintLibrary();
  library.AddFootprint(candidate, 0);
  // The result has to be the library's own entry, not the search result, so it is fetched by the
  // id just given out.
  Chosen = library.FindFootprintByID(library.GetLastFootprintId());
}

// With nothing chosen the dialog stays open and asks for a footprint.
void TFrmFootPrintDlg::OkButtonClick() {
  ChooseSelected();
  if (Chosen != nullptr) {
    done(QDialog::Accepted);
    return;
  }
  platform::ShowMessageBox(kChooseMessage, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
}

// Unlike the OK button, Enter accepts even when nothing was chosen, so a caller must still test
// GetChosenFootprint for nil.
void TFrmFootPrintDlg::FindFootPrintOkEnterClick() {
  ChooseSelected();
  done(QDialog::Accepted);
}

void TFrmFootPrintDlg::FindFootPrintESCClick() {
  Chosen = nullptr;
  done(QDialog::Rejected);
}

void TFrmFootPrintDlg::CancleButtonClick() {
  Chosen = nullptr;
  done(QDialog::Rejected);
}

void TFrmFootPrintDlg::FindButtonClick() {
  TSearchComponentsDlg search(this);
  // The search works on the same Query database that ListLibrary reads for number 0.
  search.Init(Language, SettingsHolder, Query.get());
  if (search.exec() == QDialog::Accepted) ShowQueryResult();
}

void TFrmFootPrintDlg::ShowQueryResult() {
  // The item is added once and found again by its text on later searches.
  if (LibraryComboBox->findText(QString::fromLatin1(kQueryResult)) < 0)
    LibraryComboBox->addItem(QString::fromLatin1(kQueryResult));
  LibraryComboBox->setCurrentIndex(LibraryComboBox->findText(QString::fromLatin1(kQueryResult)));
  // Setting the combo index does not trigger LibraryComboBoxChange, so the switch to the results
  // and the listing are done here.
  CurrentLibrary = 0;
  ListLibrary();
  if (QTreeWidgetItem* first = LibraryListView->topLevelItem(0)) {
    LibraryListView->setCurrentItem(first);
    first->setSelected(true);
    LibraryListView->setFocus();
    PreviewFootprint(RowFootprint(0));
  }
}

}  // namespace board
