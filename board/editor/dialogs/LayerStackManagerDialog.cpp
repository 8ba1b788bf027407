/*
 * Lets the user add, move, delete and rename copper layers on a working copy of the board's stack,
 * which is copied back on OK and dropped on Cancel. Two structures change side by side: the
 * visible rows, with the top layer first and the bottom layer last, and the layer objects in the
 * working stack. They are tied by the layer code, so each edit shifts the codes in both and sorts
 * the stack again. Names, kinds and nets live in the rows until WriteBack moves them into the
 * layers. InitDialog must come first, as it fills the copy and builds the rows.
 */
#include "board/editor/dialogs/LayerStackManagerDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstring>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/EditLayerDialog.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "outside/Wordane/Wordane.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr const char* kTopPicture = "TopLayer.bmp";
constexpr const char* kBottomPicture = "BottomLayer.bmp";
constexpr const char* kSignalPicture = "MidLayeraSingle.bmp";
constexpr const char* kPlanePicture = "InternalPlaneThree.bmp";
constexpr const char* kMixedPlanePicture = "InternalPlaneTwo.bmp";

constexpr int kPictureLeft = 132;
constexpr int kLabelLeft = 56;
constexpr int kFirstTop = 32;

void Refuse(const char* text, platform::MsgIcon icon) {
  platform::ShowMessageBox(text, "", icon, platform::MsgButtons::OK);
}

// A stand-in when the installation lacks a picture: a band in the colour of the
// layer kind, so the stack still reads from top to bottom.
QPixmap StandInPicture(std::string_view picture) {
  QPixmap pixmap(kLayerPictureWidth, 22);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QColor band(200, 120, 40);
  // Top, bottom and signal rows keep the default band; only the two plane pictures change it.
  if (picture == kPlanePicture) band = QColor(60, 160, 60);
  if (picture == kMixedPlanePicture) band = QColor(150, 150, 40);
  painter.fillRect(48, 6, kLayerPictureWidth - 48, 10, band);
  painter.setPen(QColor(90, 90, 90));
  painter.drawLine(0, 21, kLayerPictureWidth, 21);
  return pixmap;
}

// The number at the end of a label, through the string library.
bool TrailingNumber(const std::string& label, std::int32_t& number) {
  // The extra byte ends the text with a zero, and working on a copy keeps the label unchanged
  // whatever the library does with the buffer.
  std::vector<char> buffer(label.size() + 1, '\0');
  std::memcpy(buffer.data(), label.data(), label.size());
  return GetNumberAndString(buffer.data(), &number) == 1;
}

}  // namespace

// Assigns the stack and then sets five more fields layer by layer, pairing source and target by
// index. It serves both ways, board to working copy and back. Copying a stack onto itself does
// nothing.
void CopyWholeLayerStack(const TLayerStack& from, TLayerStack& to) {
  if (&from == &to) return;
  to.Assign(&from);
  for (std::int32_t index = 0; index < from.GetCount(); ++index) {
    const TLayer* source = from.GetLayerByIndex(index);
    TLayer* layer = to.GetLayerByIndex(index);
    if (source == nullptr || layer == nullptr) continue;
    layer->SetSingleLayerMode(source->GetSingleLayerMode());
    layer->SetLayerTypeName(source->GetLayerTypeName());
    layer->SetPlaneName(source->GetPlaneName());
    layer->SetImportNumber(source->GetImportNumber());
    layer->SetOldCode(source->GetOldCode());
  }
}

TLayerStackManagerForm::TLayerStackManagerForm(QWidget* owner)
    : QDialog(owner), Working(std::make_unique<TLayerStack>()), ImagesFolder("Image-LayerStack\\") {
  // The folder text set above is joined directly to the picture name in MakeRow, so it has to end
  // with its separator.
  setObjectName(QStringLiteral("LayerStackManagerForm"));
  setWindowTitle(QStringLiteral("Layer Stack Manager"));
  auto* layout = new QHBoxLayout(this);

  LayerStackManagerScrollBox = new QScrollArea(this);
  LayerStackManagerScrollBox->setObjectName(QStringLiteral("LayerStackManagerScrollBox"));
  // This widget has no layout: LayoutRows places the labels by coordinates and sets its size, and
  // the scroll area owns it from setWidget on.
  RowHost = new QWidget;
  RowHost->setAutoFillBackground(true);
  QPalette palette = RowHost->palette();
  palette.setColor(QPalette::Window, Qt::white);
  RowHost->setPalette(palette);
  LayerStackManagerScrollBox->setWidget(RowHost);
  LayerStackManagerScrollBox->setMinimumSize(kPictureLeft + kLayerPictureWidth + 40, 360);
  layout->addWidget(LayerStackManagerScrollBox, 1);

  auto* side = new QVBoxLayout;
  // Each button goes into the side column in the order of the calls, and the object name given
  // here is the one SetActiVeLanguage uses to find it for its caption.
  const auto button = [this, side](const char* name, const char* caption) {
    auto* made = new QPushButton(QString::fromLatin1(caption), this);
    made->setObjectName(QString::fromLatin1(name));
    side->addWidget(made);
    return made;
  };
  AddSignal = button("AddSignal", "Add &Signal");
  AddPlaneButton = button("AddPlaneButton", "Add &Plane");
  MixedPlane = button("MixedPlane", "Add Mixed Plane");
  MoveUpButton = button("MoveUpButton", "Move &Up");
  MoveDownButton = button("MoveDownButton", "Move Do&wn");
  DeleteButton = button("DeleteButton", "&Delete");
  PropertiesButton = button("PropertiesButton", "Pr&operties...");
  ConfigureDrillPairsButton = button("ConfigureDrillPairsButton", "Configure Drill Pa&irs...");
  side->addStretch();
  OkButton = button("OkButton", "OK");
  CancelButton = button("CancelButton", "Cancel");
  layout->addLayout(side);

  connect(AddSignal, &QPushButton::clicked, this, [this] { AddSignalClick(); });
  connect(AddPlaneButton, &QPushButton::clicked, this, [this] { AddPlaneButtonClick(); });
  connect(MixedPlane, &QPushButton::clicked, this, [this] { MixedPlaneClick(); });
  connect(MoveUpButton, &QPushButton::clicked, this, [this] { MoveUpButtonClick(); });
  connect(MoveDownButton, &QPushButton::clicked, this, [this] { MoveDownButtonClick(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
  connect(PropertiesButton, &QPushButton::clicked, this, [this] { PropertiesButtonClick(); });
  connect(ConfigureDrillPairsButton, &QPushButton::clicked, this, [this] { ConfigureDrillPairsButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { ESC1Click(); });
  InstallDialogKeys(*this, "ESC1", "layerOkEnter", [this] { layerOkEnterClick(); });
}

// The rows go while RowHost, the parent of their labels, still exists; the base class frees the
// child widgets only after this body has run. Otherwise each row would delete labels that are
// already gone.
TLayerStackManagerForm::~TLayerStackManagerForm() {
  Working.reset();
  while (!RowList.empty()) RowList.pop_back();
}

void TLayerStackManagerForm::SetActiVeLanguage(std::string_view languageName) {
  static constexpr TCaptionTarget kTargets[] = {
      {901, ""},           {902, "AddSignal"},      {903, "AddPlaneButton"},   {909, "MixedPlane"},
      {904, "MoveUpButton"}, {905, "MoveDownButton"}, {906, "DeleteButton"},   {907, "PropertiesButton"},
      {908, "ConfigureDrillPairsButton"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
}

// Keeps the stack and net pointers without owning them, so both must outlive the dialog. The row
// limit counts the top and bottom rows too.
void TLayerStackManagerForm::InitDialog(TLayerStack* boardStack, const TNetSystem* nets, std::int32_t maxRowCount,
                                        std::string_view languageName) {
  SetActiVeLanguage(languageName);
  Nets = nets;
  BoardStack = boardStack;
  // More rows than copper codes would hand out codes past the mid layers.
  MaxRowCount = std::min<std::int32_t>(maxRowCount, kBottomLayer);
  // From here on edits touch only the copy; the board's stack is written again in WriteBack.
  if (BoardStack != nullptr) CopyWholeLayerStack(*BoardStack, *Working);
  BuildRows();
}

std::unique_ptr<TLayerEditControl> TLayerStackManagerForm::MakeRow(std::string_view name, std::int16_t code,
                                                                   std::int16_t type, std::string_view picture) {
  auto row = std::make_unique<TLayerEditControl>(RowHost);
  row->SetText(name);
  row->SetCode(code);
  row->SetType(type);
  QPixmap pixmap = LoadDialogPicture(ImagesFolder + std::string(picture));
  // A picture that cannot be loaded is replaced by a drawn one, so a row has a height for
  // LayoutRows in either case.
  if (pixmap.isNull()) pixmap = StandInPicture(picture);
  row->Picture->setPixmap(pixmap);
  row->Picture->setFixedSize(kLayerPictureWidth, pixmap.height());
  // The label has no click signal, so its mouse events are sent to this dialog's eventFilter,
  // which finds the row by comparing label pointers.
  row->Label->installEventFilter(this);
  // A child added to a parent that is already visible stays hidden until shown, which matters for
  // rows added while the dialog is open. Raising the label keeps a long name readable where it
  // reaches over the picture.
  row->Picture->show();
  row->Label->show();
  row->Label->raise();
  return row;
}

// Makes the top and bottom rows first and then inserts each enabled mid layer just before the
// bottom one, so the rows end up in ascending code order. An empty stack gives no rows at all.
void TLayerStackManagerForm::BuildRows() {
  RowList.clear();
  if (Working->GetCount() == 0) return;
  const auto netsOf = [](TLayerEditControl& row, const TLayer* layer) {
    if (layer == nullptr) return;
    for (std::int32_t index = 0; index < layer->GetNetCount(); ++index) {
      std::string name;
      layer->GetNetName(index, name);
      row.AddNetName(name);
    }
  };
  const TLayer* top = Working->GetLayer(kTopLayer);
  const TLayer* bottom = Working->GetLayer(kBottomLayer);
  // The row is made even when the stack has no such layer, with an empty name. The other methods
  // rely on the first and last rows being the top and the bottom.
  RowList.push_back(MakeRow(top != nullptr ? top->GetName() : "", kTopLayer, kRowTop, kTopPicture));
  netsOf(*RowList.back(), top);
  RowList.push_back(MakeRow(bottom != nullptr ? bottom->GetName() : "", kBottomLayer, kRowBottom, kBottomPicture));
  netsOf(*RowList.back(), bottom);
  for (std::int32_t code = kFirstMidLayer; code <= kLastMidLayer; ++code) {
    const TLayer* layer = Working->GetLayer(code);
    // The stack also holds mid layers that are switched off; they are spare places that AddLayer
    // enables when it needs them.
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    const std::int16_t type = layer->GetLayerType();
    auto row = MakeRow(layer->GetName(), static_cast<std::int16_t>(code), type,
                       type == kRowSignal ? kSignalPicture : kPlanePicture);
    netsOf(*row, layer);
    RowList.insert(RowList.end() - 1, std::move(row));
  }
  LayoutRows();
}

// Stacks the rows without gaps by their picture heights. Three pictures 22 high start at 32, 54
// and 76, and the host becomes 98 + 32 = 130 high. Must run after each change to the row list.
void TLayerStackManagerForm::LayoutRows() {
  int top = kFirstTop;
  for (const auto& row : RowList) {
    row->Picture->move(kPictureLeft, top);
    row->Label->move(kLabelLeft, top);
    top += row->Picture->height();
  }
  RowHost->resize(kPictureLeft + kLayerPictureWidth + 20, top + kFirstTop);
}

bool TLayerStackManagerForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    for (const auto& row : RowList) {
      if (row->Label != watched) continue;
      if (event->type() == QEvent::MouseButtonPress) {
        SrcLabelClick(row.get());
      } else {
        SrcLabelDblClick(row.get());
      }
      // True keeps the event from the label. Leaving at once also means the loop does not go on
      // after a double click has run the properties dialog, which was handed the row list.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::int32_t TLayerStackManagerForm::SelectedIndex() const {
  for (std::size_t index = 0; index < RowList.size(); ++index) {
    if (RowList[index]->IsSelected()) return static_cast<std::int32_t>(index);
  }
  return -1;
}

// An index that matches no row, such as -1, clears the selection.
void TLayerStackManagerForm::SelectRow(std::int32_t index) {
  for (std::size_t position = 0; position < RowList.size(); ++position) {
    RowList[position]->SetSelected(static_cast<std::int32_t>(position) == index);
  }
}

void TLayerStackManagerForm::SrcLabelClick(TLayerEditControl* row) {
  for (const auto& held : RowList) held->SetSelected(held.get() == row);
}

void TLayerStackManagerForm::SrcLabelDblClick(TLayerEditControl* row) {
  SrcLabelClick(row);
  PropertiesButtonClick();
}

void TLayerStackManagerForm::PropertiesButtonClick() {
  const std::int32_t selected = SelectedIndex();
  if (selected < 0) return;
  TFrmEditLayerDialog dialog(this);
  // The dialog gets the row and the whole list but not the layer stack, so what it changes in a
  // row reaches the layers only through WriteBack.
  dialog.InitDialog(RowList[static_cast<std::size_t>(selected)].get(), Nets, &RowList);
  dialog.exec();
}

// Takes one more than the largest number among labels that contain the prefix, ignoring case. With
// MidLayer1 and MidLayer3 present the next name is MidLayer4, so gaps are not filled; with no
// match the result is MidLayer1.
std::string TLayerStackManagerForm::NewLayerName(std::string_view prefix) const {
  const std::string folded = platform::FoldedText(prefix);
  bool found = false;
  std::int32_t largest = 0;  // a full integer: names past 255 must not wrap
  for (const auto& row : RowList) {
    const std::string label = row->Text();
    if (platform::FoldedText(label).find(folded) == std::string::npos) continue;
    found = true;
    // A label equal to the bare prefix carries no number, but it has already counted as found; if
    // it is the only one, the new name still ends in 1.
    if (platform::SameText(label, prefix)) continue;
    std::int32_t number = 0;
    if (TrailingNumber(label, number)) largest = std::max(largest, number);
  }
  if (!found) return std::string(prefix) + "1";
  // Added in 64 bits, so a label that carries the largest 32-bit number does not overflow.
  const std::int64_t next = static_cast<std::int64_t>(largest) + 1;
  return std::string(prefix) + std::to_string(next);
}

// Gives the rows from start down to the last one above the bottom consecutive codes beginning at
// firstCode. The top and bottom codes stay fixed: a start at 0, or at the bottom row or beyond,
// changes nothing.
void TLayerStackManagerForm::Renumber(std::int32_t start, std::int32_t firstCode) {
  const std::int32_t count = static_cast<std::int32_t>(RowList.size());
  if (start == 0 || start >= count - 1) return;
  std::int32_t code = firstCode;
  for (std::int32_t position = start; position <= count - 2; ++position) {
    RowList[static_cast<std::size_t>(position)]->SetCode(static_cast<std::int16_t>(code++));
  }
  // After the loop code is one past the last code given. That last code may belong to a layer that
  // was switched off until now, so it is enabled.
  if (TLayer* last = Working->GetLayer(code - 1)) last->SetEnabled(1);
}

// Puts a new row below the selected one, or above the bottom row when that is selected. The rows
// below move up one code, and the layer objects then have their codes rotated so that each keeps
// its own row.
void TLayerStackManagerForm::AddLayer(std::int16_t type, std::string_view prefix, std::string_view picture,
                                      bool visible) {
  const std::int32_t s = SelectedIndex();
  if (s < 0) {
    Refuse("No Signal or Plane or Mixed Plane Layer has been selected!", platform::MsgIcon::Error);
    return;
  }
  const std::int32_t n = static_cast<std::int32_t>(RowList.size());
  if (n >= MaxRowCount) {
    Refuse("The LayerStack is Full !", platform::MsgIcon::Warning);
    return;
  }
  const bool bottomSelected = s == n - 1;
  // The new row takes the code after its upper neighbour; with the bottom selected, that neighbour
  // is the last row above it.
  const std::int32_t c = bottomSelected ? RowList[static_cast<std::size_t>(n - 2)]->GetCode()
                                        : RowList[static_cast<std::size_t>(s)]->GetCode();
  auto row = MakeRow(NewLayerName(prefix), static_cast<std::int16_t>(c + 1), type, picture);
  if (TLayer* layer = Working->GetLayer(c + 1)) {
    layer->SetEnabled(1);
    if (visible) layer->SetVisible(1);
  }
  // Runs before the insertion, so s + 1 is still the row that will follow the new one. With mid
  // codes 2, 3, 4 and code 2 selected, the new row gets 3 and the old rows 3 and 4 become 4 and 5.
  Renumber(s + 1, c + 2);
  const std::int32_t at = bottomSelected ? n - 1 : s + 1;
  RowList.insert(RowList.begin() + at, std::move(row));
  SelectRow(at);
  LayoutRows();

  const std::int32_t count = n + 1;
  // Needed only when existing mid rows were pushed down. With the new row directly above the
  // bottom, enabling its layer was enough.
  if (count >= 4 && s < count - 3) {
    const std::int32_t e = count - 2;
    TLayer* first = Working->GetLayerByIndex(s + 1);
    const std::int32_t firstCode = first != nullptr ? first->GetCode() : 0;
    // Each layer takes the code of the next one, going upwards so that the code is read before it
    // is overwritten. In the example the layers 3 and 4 become 4 and 5, and the newly enabled
    // layer 5 takes code 3 for the new row.
    for (std::int32_t position = s + 1; position <= e - 1; ++position) {
      TLayer* layer = Working->GetLayerByIndex(position);
      const TLayer* next = Working->GetLayerByIndex(position + 1);
      if (layer != nullptr && next != nullptr) layer->SetCode(next->GetCode());
    }
    if (TLayer* last = Working->GetLayerByIndex(e)) last->SetCode(firstCode);
    // The loop leaves the objects out of code order, while later edits find layers by index, so
    // the order has to be restored.
    Working->SortByCode();
  }
}

void TLayerStackManagerForm::AddSignalClick() { AddLayer(kRowSignal, "MidLayer", kSignalPicture, true); }
void TLayerStackManagerForm::AddPlaneButtonClick() { AddLayer(kRowPlane, "InternalPlane", kPlanePicture, false); }
void TLayerStackManagerForm::MixedPlaneClick() { AddLayer(kRowMixedPlane, "MixedPlane", kMixedPlanePicture, false); }

void TLayerStackManagerForm::MoveSelected(bool up) {
  const std::int32_t s = SelectedIndex();
  if (s < 0) {
    Refuse("No Signal or Plane or Mixed Plane Layer has been selected!", platform::MsgIcon::Error);
    return;
  }
  const std::int32_t count = static_cast<std::int32_t>(RowList.size());
  const bool midRow = s >= 1 && s <= count - 2;
  // Two mid rows are needed, and the move must not cross the top or bottom. With four rows, row 1
  // can only go down and row 2 only up.
  const bool allowed = count > 3 && midRow && (up ? s > 1 : s < count - 2);
  if (!allowed) {
    Refuse("You can only adjust the location of the two middle layers", platform::MsgIcon::Warning);
    return;
  }
  const std::int32_t t = up ? s - 1 : s + 1;
  TLayer* a = Working->GetLayerByIndex(s);
  TLayer* b = Working->GetLayerByIndex(t);
  // Exchanging the codes and sorting moves the layer objects with all they hold, so each stays
  // with its row.
  if (a != nullptr && b != nullptr) {
    const std::int32_t code = a->GetCode();
    a->SetCode(b->GetCode());
    b->SetCode(code);
    Working->SortByCode();
  }
  TLayerEditControl& moved = *RowList[static_cast<std::size_t>(s)];
  TLayerEditControl& other = *RowList[static_cast<std::size_t>(t)];
  // The rows exchange codes as well as places, so the codes still ascend down the list. The two
  // references name the row objects, not the list slots, and remain valid when the pointers are
  // swapped.
  const std::int16_t code = moved.GetCode();
  moved.SetCode(other.GetCode());
  other.SetCode(code);
  std::swap(RowList[static_cast<std::size_t>(s)], RowList[static_cast<std::size_t>(t)]);
  SelectRow(t);
  LayoutRows();
}

void TLayerStackManagerForm::MoveUpButtonClick() { MoveSelected(true); }
void TLayerStackManagerForm::MoveDownButtonClick() { MoveSelected(false); }

void TLayerStackManagerForm::DeleteButtonClick() {
  const std::int32_t s = SelectedIndex();
  if (s < 0) return;
  TLayerEditControl& row = *RowList[static_cast<std::size_t>(s)];
  // Judged by code, not by position. Once both ends are ruled out there is a row above and a row
  // below the selected one.
  if (row.GetCode() == kTopLayer) {
    Refuse("You Can't Delete TopLayer!", platform::MsgIcon::Warning);
    return;
  }
  if (row.GetCode() == kBottomLayer) {
    Refuse("You Can't Delete BottomLayer!", platform::MsgIcon::Warning);
    return;
  }
  if (platform::ShowMessageBox("Confirm Remove Layer " + row.Text(), "Confirm", platform::MsgIcon::Question,
                               platform::MsgButtons::OKCancel) != platform::MsgResult::OK) {
    return;
  }
  // Read before the erase, which destroys the row and leaves the reference to it dangling. The row
  // below moves into its place and becomes the selected one.
  const std::int32_t c = row.GetCode();
  TLayerEditControl* below = RowList[static_cast<std::size_t>(s + 1)].get();
  RowList.erase(RowList.begin() + s);
  // The rows that followed close the gap: with mid codes 2, 3, 4, deleting 2 turns 3 and 4 into 2
  // and 3.
  Renumber(s, c);
  // Switches off the deleted layer itself, which still has its old code because the layer objects
  // are renumbered only below.
  if (TLayer* layer = Working->GetLayer(c)) layer->SetEnabled(0);
  for (const auto& held : RowList) held->SetSelected(held.get() == below);
  LayoutRows();

  const std::int32_t e = static_cast<std::int32_t>(RowList.size()) - 1;
  TLayer* end = Working->GetLayerByIndex(e);
  if (end == nullptr) return;
  const std::int32_t d = end->GetCode();
  // The reverse of the rotation in AddLayer, going downwards so that each code is read before it
  // is overwritten. In the example the layers 3 and 4 become 2 and 3, and the disabled layer gets
  // code 4, behind the layers in use.
  for (std::int32_t position = e; position >= s + 1; --position) {
    TLayer* layer = Working->GetLayerByIndex(position);
    const TLayer* before = Working->GetLayerByIndex(position - 1);
    if (layer != nullptr && before != nullptr) layer->SetCode(before->GetCode());
  }
  if (TLayer* layer = Working->GetLayerByIndex(s)) layer->SetCode(d);
  Working->SortByCode();
}

// Moves the texts, kinds and nets of the rows into the layers with the same codes, then copies the
// whole working stack to the board's. A row whose code has no layer is passed over.
void TLayerStackManagerForm::WriteBack() {
  for (const auto& row : RowList) {
    TLayer* layer = Working->GetLayer(row->GetCode());
    if (layer == nullptr) continue;
    layer->SetName(platform::CutShortText(row->Text(), kLayerNameSize));
    layer->SetLayerType(static_cast<std::uint8_t>(row->GetType()));
    // Cleared first, so nets taken off the row do not survive in the layer.
    layer->ClearNetNames();
    for (std::int32_t index = 0; index < row->GetNetCount(); ++index) layer->AddNetName(row->GetNetName(index));
  }
  if (BoardStack != nullptr) CopyWholeLayerStack(*Working, *BoardStack);
}

void TLayerStackManagerForm::OkButtonClick() {
  WriteBack();
  done(QDialog::Accepted);
}

void TLayerStackManagerForm::layerOkEnterClick() {
  WriteBack();
  done(QDialog::Accepted);
}

// The working copy is left unused; the board's stack has not been touched since InitDialog read
// it.
void TLayerStackManagerForm::ESC1Click() { done(QDialog::Rejected); }

}  // namespace board
