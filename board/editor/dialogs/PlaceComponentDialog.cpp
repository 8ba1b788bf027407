/*
 * Collects what is needed to place a new component: a footprint from the chooser, and a designator
 * and comment for the template component. Init stores borrowed pointers and sets the captions, the
 * footprint button runs the chooser, and OK writes the texts into the template. The caller then
 * takes the footprint from GetChosenFootprint, which may be null even after OK.
 */
#include "board/editor/dialogs/PlaceComponentDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/FootprintChooserDialog.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/Footprint.h"

namespace board {

namespace {

// The LibRef entry names the label, not the edit box beside it, which is called LibRefEdit.
constexpr TCaptionTarget kPlaceComponentCaptions[] = {
    {511, ""},
    {512, "ComponentGroupBox"},
    {513, "ComponentFootprintLabel"},
    {514, "DesignatorLabel"},
    {515, "CommentLabel"},
    {516, "LibRef"},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"},
};

// The typed text cut to 255 characters, its trailing blanks removed.
std::string TypedText(const QLineEdit* box) {
  // The cut comes before the trimming, so the result can be shorter than 255. Just spaces are
  // removed, not tabs, and a text of nothing but spaces becomes empty.
  std::string text = S(box->text().left(255));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

TFrmPlaceComponentDialog::TFrmPlaceComponentDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Place Component"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Component Details")), "ComponentGroupBox");
  auto* grid = new QGridLayout(group);
  FootPrintEdit = Named(new QLineEdit, "FootPrintEdit");
  ComponentFootprintButton = Named(new QPushButton(QStringLiteral(".....")), "ComponentFootprintButton");
  // Push buttons in a Qt dialog are auto-default, so without this Enter could open the chooser
  // instead of confirming.
  ComponentFootprintButton->setAutoDefault(false);
  LibRefEdit = Named(new QLineEdit, "LibRefEdit");
  DesignatorEdit = Named(new QLineEdit, "DesignatorEdit");
  CommentEdit = Named(new QLineEdit, "CommentEdit");
  grid->addWidget(NamedLabel("ComponentFootprintLabel", "&Footprint"), 0, 0);
  grid->addWidget(FootPrintEdit, 0, 1);
  grid->addWidget(ComponentFootprintButton, 0, 2);
  grid->addWidget(NamedLabel("LibRef", "LibRef"), 1, 0);
  grid->addWidget(LibRefEdit, 1, 1, 1, 2);
  grid->addWidget(NamedLabel("DesignatorLabel", "&Designator"), 2, 0);
  grid->addWidget(DesignatorEdit, 2, 1, 1, 2);
  grid->addWidget(NamedLabel("CommentLabel", "&Comment"), 3, 0);
  grid->addWidget(CommentEdit, 3, 1, 1, 2);
  grid->setColumnMinimumWidth(1, 220);
  root->addWidget(group);
  AddOkCancelRow(*this, root, OkButton, "OkButton", "OK", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  connect(ComponentFootprintButton, &QPushButton::clicked, this, [this] { ComponentFootprintButtonClick(); });
  InstallDialogKeys(*this, "ESC1", "", nullptr);
}

TFrmPlaceComponentDialog::~TFrmPlaceComponentDialog() = default;

// The language name is copied, but the other objects are kept as pointers and must outlive the
// dialog's use.
void TFrmPlaceComponentDialog::Init(TLayerStack* layerStack, TPCBComponent* templateComponent,
                                    std::int32_t targetLibraryNumber, std::string_view languageName,
                                    TFilesystem* settingsHolder) {
  Language = languageName;
  LayerStack = layerStack;
  Template = templateComponent;
  TargetLibrary = targetLibraryNumber;
  SettingsHolder = settingsHolder;
  ApplyDialogCaptions(*this, languageName, kPlaceComponentCaptions);
}

void TFrmPlaceComponentDialog::ComponentFootprintButtonClick() {
  // The earlier choice is dropped before the chooser opens, so cancelling the chooser leaves no
  // footprint chosen, although the boxes still show the old names.
  Chosen = nullptr;
  TFrmFootPrintDlg chooser(this);
  chooser.Init(LayerStack, SettingsHolder, 1, Language, TargetLibrary);
  // The chooser is destroyed on return while the pointer lives on, so the footprint must belong to
  // something else.
  if (chooser.exec() == QDialog::Accepted) TakeFootprint(chooser.GetChosenFootprint());
}

// The pointer is the actual result. The two boxes just show its library and name, and text typed
// into them does not change the choice.
void TFrmPlaceComponentDialog::TakeFootprint(TFootprint* footprint) {
  Chosen = footprint;
  if (footprint == nullptr) return;
  LibRefEdit->setText(Q(footprint->GetLibrary()));
  FootPrintEdit->setText(Q(footprint->GetName()));
}

void TFrmPlaceComponentDialog::ApplyTexts() {
  if (Template == nullptr) return;
  std::string designator = TypedText(DesignatorEdit);
  if (!designator.empty() && designator.back() == '?') designator.pop_back();
  if (!designator.empty()) Template->GetDesignator().SetText(designator);
  const std::string comment = TypedText(CommentEdit);
  // An empty comment likewise leaves the template's own, so this dialog cannot clear it.
  if (!comment.empty()) Template->GetComment().SetText(comment);
}

// Closes as accepted without asking for a footprint, so the caller has to test the chosen one for
// null.
void TFrmPlaceComponentDialog::OkButtonClick() {
  ApplyTexts();
  done(QDialog::Accepted);
}

void TFrmPlaceComponentDialog::CancelButtonClick() {
  // Cleared so that a caller reading the choice after a cancel gets null.
  Chosen = nullptr;
  done(QDialog::Rejected);
}

}  // namespace board
