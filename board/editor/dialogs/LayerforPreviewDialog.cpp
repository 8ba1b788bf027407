/*
 * Builds a dialog of four tabs whose rows pair a layer with a Show and a Mirror check box, and
 * moves those flags between a layer stack and the boxes. The constructor creates the rows with
 * fixed captions; InitInfo then binds the stack and the two hole flags and loads the boxes from
 * them. The buttons under the tabs change boxes only, and ModifyInfo, run by OK, carries the boxes
 * back. What ties loading and storing together is position: row i of a list stands for the list's
 * first layer code plus i, so the order and number of captions must match the codes.
 */
#include "board/editor/dialogs/LayerforPreviewDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/display/LayerStack.h"

namespace board {

namespace {

// Layer kinds as the layer stack keeps them.
constexpr std::uint8_t kKindTop = 1, kKindMid = 2, kKindPlane = 3, kKindSplitPlane = 4, kKindBottom = 48,
                       kKindMechanical = 49;

// The mid layer codes have a row in both the Signal and the Plane list. These two tests share no
// kind, so at most one of the two rows ever exchanges flags with the layer.
bool IsSignalKind(std::uint8_t kind) { return kind == kKindTop || kind == kKindMid || kind == kKindBottom; }
bool IsPlaneKind(std::uint8_t kind) { return kind == kKindPlane || kind == kKindSplitPlane; }

// The box has no text of its own, because the column header above it says what it switches.
QCheckBox* Box(const std::string& name) {
  auto* box = new QCheckBox;
  box->setObjectName(QString::fromStdString(name));
  return box;
}

// A group of rows under its three column headers, added to `grid` from `row` on.
// The mechanical group has Show before Mirror, the others Mirror before Show.
void AddRows(QGridLayout* grid, int& row, const char* header, bool showFirst, std::vector<TLayerforPreview::TRow>& rows,
             const std::vector<std::string>& captions, const std::string& prefix, const char* mirrorWord) {
  // With showFirst the columns run label, Show, Mirror (0, 1, 2); without it Show moves to 2 and
  // Mirror to 1. Headers and boxes use the same two numbers, so they cannot drift apart.
  const int showColumn = showFirst ? 1 : 2, mirrorColumn = showFirst ? 2 : 1;
  for (auto [text, column] : {std::pair{header, 0}, {"Show", showColumn}, {"Mirror", mirrorColumn}}) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    grid->addWidget(label, row, column);
  }
  // The caller's counter is advanced past the header and then once per caption, so a following
  // group can go into the same grid. Four captions starting at row 0 fill rows 1 to 4 and leave
  // the counter at 5.
  ++row;
  for (std::size_t i = 0; i < captions.size(); ++i, ++row) {
    // Object names count from 1 while the list counts from 0: rows[0] of the prefix "Signal" gets
    // "SignalLabel1", "SignalShow1CheckBox" and "SignalMirror1CheckBox".
    const std::string n = std::to_string(i + 1);
    TLayerforPreview::TRow r;
    r.Label = Named(new QLabel(QString::fromStdString(captions[i])), (prefix + "Label" + n).c_str());
    r.Show = Box(prefix + "Show" + n + "CheckBox");
    r.Mirror = Box(prefix + mirrorWord + n + "CheckBox");
    // Adding the controls to the grid gives them to the widget that holds it, so the pointers kept
    // in the row need no delete.
    grid->addWidget(r.Label, row, 0);
    grid->addWidget(r.Show, row, showColumn);
    grid->addWidget(r.Mirror, row, mirrorColumn);
    rows.push_back(r);
  }
}

// A tab: its rows in a scroll area and the four buttons under them.
QGridLayout* AddTab(QTabWidget* tabs, const char* name, const char* caption, const char* prefix,
                    TLayerforPreview& dialog, void (TLayerforPreview::*const handlers[4])()) {
  // The handlers must come in the order of the captions below: mirror on, mirror off, show on,
  // show off. The returned grid is still empty and is filled by the caller.
  auto* page = Named(new QWidget, name);
  auto* layout = new QVBoxLayout(page);
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  column->addLayout(grid);
  // The rows keep their height; the space left over stays below them.
  column->addStretch(1);
  // The scroll area takes ownership of the inner widget. Its layout is already in place here,
  // which Qt requires before setWidget; rows added later are picked up because the widget is
  // resizable.
  scroll->setWidget(inner);
  layout->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout;
  static const char* const kCaptions[4] = {"Mirror All On", "Mirror All Off", "Show All On", "Show All Off"};
  static const char* const kNames[4] = {"MirrorAllOn", "MirrorAllOff", "ShowAllOn", "ShowAllOff"};
  for (int i = 0; i < 4; ++i) {
    auto* button = Named(new QPushButton(QString::fromLatin1(kCaptions[i])),
                         (std::string(prefix) + kNames[i]).c_str());
    // Push buttons in a QDialog are auto-default, so Enter would press the one with the focus;
    // switching that off leaves Enter free for accepting the dialog.
    button->setAutoDefault(false);
    // The member pointer is copied into the lambda, so the handler array need not outlive this
    // call. The dialog as context object ends the connection when it is destroyed.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, h = handlers[i]] { (dialog.*h)(); });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  tabs->addTab(page, QString::fromLatin1(caption));
  return grid;
}

// Numbers run from 1 to count inclusive, and a count of 0 gives an empty list.
std::vector<std::string> Numbered(const char* stem, int count) {
  std::vector<std::string> captions;
  for (int i = 1; i <= count; ++i) captions.push_back(stem + std::to_string(i));
  return captions;
}

// The layer must not be null; callers test it first.
void Fill(const TLayerforPreview::TRow& row, const TLayer* layer) {
  row.Show->setChecked(layer->GetVisible() != 0);
  row.Mirror->setChecked(layer->GetMirror() != 0);
}

// Counterpart of Fill with the same precondition; the flags are written as exactly 1 or 0.
void Store(const TLayerforPreview::TRow& row, TLayer* layer) {
  layer->SetMirror(row.Mirror->isChecked() ? 1 : 0);
  layer->SetVisible(row.Show->isChecked() ? 1 : 0);
}

}  // namespace

TLayerforPreview::TLayerforPreview(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("LayerforPreview"));
  setWindowTitle(QStringLiteral("Board Layers and  Colors"));
  auto* layout = new QVBoxLayout(this);
  PageControl = Named(new QTabWidget(this), "PageControl");
  layout->addWidget(PageControl, 1);

  using H = void (TLayerforPreview::*)();
  // These four tables follow the order AddTab expects; swapping two entries would put a button's
  // caption on another action.
  static constexpr H kSig[4] = {&TLayerforPreview::SigMirrorAllOnClick, &TLayerforPreview::SigMirrorAllOffClick,
                                &TLayerforPreview::SigShowAllOnClick, &TLayerforPreview::SigShowAllOffClick};
  static constexpr H kInt[4] = {&TLayerforPreview::IntMirrorAllOnClick, &TLayerforPreview::IntMirrorAllOffClick,
                                &TLayerforPreview::IntShowAllOnClick, &TLayerforPreview::IntShowAllOffClick};
  static constexpr H kMech[4] = {&TLayerforPreview::MechMirrorAllOnClick, &TLayerforPreview::MechMirrorAllOffClick,
                                 &TLayerforPreview::MechShowAllOnClick, &TLayerforPreview::MechShowAllOffClick};
  static constexpr H kOth[4] = {&TLayerforPreview::OthMirrorAllOnClick, &TLayerforPreview::OthMirrorAllOffClick,
                                &TLayerforPreview::OthShowAllOnClick, &TLayerforPreview::OthShowAllOffClick};

  // One top, 46 mid and one bottom caption make 48 rows. "Mid-Layer1" is at index 1 and so belongs
  // to the second signal code.
  std::vector<std::string> signal{"Top Layer"};
  for (const std::string& mid : Numbered("Mid-Layer", 46)) signal.push_back(mid);
  signal.push_back("Bottom Layer");
  int row = 0;
  AddRows(AddTab(PageControl, "SignalPage", "Signal Layers", "Sig", *this, kSig), row, "Signal Layers(S)", false,
          Signal, signal, "Signal", "Mirror");
  row = 0;
  AddRows(AddTab(PageControl, "PlanePage", "Internal Planes", "Int", *this, kInt), row, "Intenal Planes(P)", false,
          Plane, Numbered("Intenal Plane", 46), "Plane", "Mirror");
  row = 0;
  AddRows(AddTab(PageControl, "MechanicalPage", "Mechanical Layers", "Mech", *this, kMech), row,
          "Mechanical Layer(M)", true, Mechanical, Numbered("Mechanical", 16), "Mechanical", "Enable");
  row = 0;
  // The three groups share one grid, so the counter is not reset between them. With their headers
  // they take 5, 4 and 3 rows, which puts the hole row at 12.
  QGridLayout* other = AddTab(PageControl, "OtherPage", "Other Layers", "Oth", *this, kOth);
  AddRows(other, row, "Mask Layer(S)", false, Mask, {"Top Paste", "Bottom Paste", "Top Solder", "Bottom Solder"},
          "Mask", "Mirror");
  AddRows(other, row, "Other Layer(O)", false, Other, {"Drill Guide ", "Drill Drawing", "Keep-out Layer"}, "Other",
          "Mirror");
  AddRows(other, row, "Silkscreen Layer(K)", false, Silkscreen, {"Top Overlay", "Bottom Overlay"}, "Silkscreen",
          "Mirror");
  HoleSet = NamedLabel("HoleSet", "Hole");
  HoleMirrorCheck = Box("HoleMirrorCheck");
  HoleShowCheck = Box("HoleShowCheck");
  other->addWidget(HoleSet, row, 0);
  other->addWidget(HoleMirrorCheck, row, 1);
  other->addWidget(HoleShowCheck, row, 2);
  // Tabs are numbered in the order they were added, so index 3 opens the dialog on "Other Layers".
  PageControl->setCurrentIndex(3);

  AddOkCancelRow(*this, layout, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  InstallDialogKeys(*this, "ESC1", "OkEnter1", [this] { OkButtonClick(); });
  resize(560, 540);
}

TLayerforPreview::~TLayerforPreview() = default;

// The three pointers are kept, not owned, and are used again on OK, so what they point to must
// live until then. Any of them may be null; its part is then neither loaded from nor stored to.
void TLayerforPreview::InitInfo(TLayerStack* layerStack, std::uint8_t* mirrorHoles, std::uint8_t* showHoles) {
  LayerStack = layerStack;
  MirrorHoles = mirrorHoles;
  ShowHoles = showHoles;
  if (LayerStack != nullptr) {
    // Rows of layers not in use (or of another kind) are hidden; the grid closes
    // the gaps they leave.
    const auto place = [this](std::vector<TRow>& rows, std::int32_t firstCode, auto shown, bool takeName,
                              auto takeFlags) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const TLayer* layer = LayerStack->GetLayer(firstCode + static_cast<std::int32_t>(i));
        const bool inUse = layer != nullptr && layer->GetEnabled() != 0;
        // The test for use comes first, so the predicates never receive a null layer.
        const bool show = inUse && shown(layer);
        rows[i].Label->setVisible(show);
        rows[i].Show->setVisible(show);
        rows[i].Mirror->setVisible(show);
        // Visibility and flags have separate predicates: an enabled layer in the mechanical range
        // shows its row whatever its kind, but loads flags only when the kind is mechanical. A
        // skipped row keeps the state its boxes had.
        if (!inUse || !takeFlags(layer)) continue;
        if (takeName) rows[i].Label->setText(Q(layer->GetName()));
        Fill(rows[i], layer);
      }
    };
    const auto always = [](const TLayer*) { return true; };
    const auto signal = [](const TLayer* l) { return IsSignalKind(l->GetLayerType()); };
    const auto plane = [](const TLayer* l) { return IsPlaneKind(l->GetLayerType()); };
    const auto mechanical = [](const TLayer* l) { return l->GetLayerType() == kKindMechanical; };
    // An enabled plane with code 5 hides Signal[4] (1 + 4) and shows Plane[3] (2 + 3) under the
    // layer's own name. Mechanical rows keep the captions they were built with.
    place(Signal, kTopLayer, signal, true, signal);
    place(Plane, kFirstMidLayer, plane, true, plane);
    place(Mechanical, kFirstMechanical, always, false, mechanical);
    // Mask, silkscreen and other rows are always shown, with their own labels.
    for (auto* rows : {&Mask, &Silkscreen, &Other}) {
      const std::int32_t first = rows == &Mask ? kTopPaste : rows == &Silkscreen ? kTopOverlay : kDrillGuide;
      for (std::size_t i = 0; i < rows->size(); ++i) {
        const TLayer* layer = LayerStack->GetLayer(first + static_cast<std::int32_t>(i));
        if (layer != nullptr && layer->GetEnabled() != 0) Fill((*rows)[i], layer);
      }
    }
  }
  HoleMirrorCheck->setChecked(MirrorHoles != nullptr && *MirrorHoles != 0);
  HoleShowCheck->setChecked(ShowHoles != nullptr && *ShowHoles != 0);
}

// Uses the same first codes as InitInfo. The kind tests matter here: without them the hidden row
// of a code's other list would write its stale boxes into the layer.
void TLayerforPreview::ModifyInfo() {
  if (LayerStack != nullptr) {
    for (std::size_t i = 0; i < Signal.size(); ++i) {
      TLayer* layer = LayerStack->GetLayer(kTopLayer + static_cast<std::int32_t>(i));
      if (layer != nullptr && layer->GetEnabled() != 0 && IsSignalKind(layer->GetLayerType())) Store(Signal[i], layer);
    }
    for (std::size_t i = 0; i < Plane.size(); ++i) {
      TLayer* layer = LayerStack->GetLayer(kFirstMidLayer + static_cast<std::int32_t>(i));
      if (layer != nullptr && IsPlaneKind(layer->GetLayerType())) Store(Plane[i], layer);
    }
    for (std::size_t i = 0; i < Mechanical.size(); ++i) {
      TLayer* layer = LayerStack->GetLayer(kFirstMechanical + static_cast<std::int32_t>(i));
      if (layer != nullptr && layer->GetLayerType() == kKindMechanical) Store(Mechanical[i], layer);
    }
    const std::pair<std::vector<TRow>*, std::int32_t> fixed[] = {
        {&Mask, kTopPaste}, {&Silkscreen, kTopOverlay}, {&Other, kDrillGuide}};
    for (const auto& [rows, first] : fixed)
      for (std::size_t i = 0; i < rows->size(); ++i)
        if (TLayer* layer = LayerStack->GetLayer(first + static_cast<std::int32_t>(i))) Store((*rows)[i], layer);
  }
  if (MirrorHoles != nullptr) *MirrorHoles = HoleMirrorCheck->isChecked() ? 1 : 0;
  if (ShowHoles != nullptr) *ShowHoles = HoleShowCheck->isChecked() ? 1 : 0;
}

// The boxes are stored before the dialog closes, so a caller that sees Accepted finds the stack
// and flags already updated. Cancel calls done alone and leaves them untouched.
void TLayerforPreview::OkButtonClick() {
  ModifyInfo();
  done(QDialog::Accepted);
}

// Hidden rows are passed over, so layers without a displayed row are not changed unseen. isHidden
// reports the row's own hidden state, whereas isVisible would also be false while the tab or the
// dialog is off screen.
void TLayerforPreview::SetTab(std::vector<TRow>& rows, QCheckBox* holeBox, bool mirror, bool on) {
  for (const TRow& row : rows)
    if (!row.Label->isHidden()) (mirror ? row.Mirror : row.Show)->setChecked(on);
  if (holeBox != nullptr) holeBox->setChecked(on);
}

// The hole box is handed to just one of the three calls, since it is a single control outside the
// lists. Mirror on, for example, checks the Mirror box of 4 + 2 + 3 rows and HoleMirrorCheck.
void TLayerforPreview::SetOtherTab(bool mirror, bool on) {
  SetTab(Mask, nullptr, mirror, on);
  SetTab(Silkscreen, nullptr, mirror, on);
  SetTab(Other, mirror ? HoleMirrorCheck : HoleShowCheck, mirror, on);
}

}  // namespace board
