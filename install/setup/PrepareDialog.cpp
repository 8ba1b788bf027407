/*
 * Shows the module and shortcut choices as check boxes and carries them between the screen and the
 * wizard state. ShowState fills the boxes when the page is initialized; Next and Prev both run
 * StoreChoices before the base class changes the step and closes the page.
 */
#include "install/setup/PrepareDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace setup {

TPrePareFrm::TPrePareFrm(QWidget* parent) : TSetupPage(parent) {
  setObjectName("TPrePareFrm");
  ModuleGroupBox = new QGroupBox(this);
  ModuleGroupBox->setObjectName("ModuleGroupBox");
  auto* modules = new QVBoxLayout(ModuleGroupBox);
  // Takes the member pointer by reference, so the new box is stored in the field itself. The order
  // of the calls below is the order on screen.
  const auto add = [&](QCheckBox*& box, const char* name) {
    box = new QCheckBox(ModuleGroupBox);
    box->setObjectName(name);
    modules->addWidget(box);
  };
  add(ToldanCheckBox, "ToldanCheckBox");
  add(SymvarCheckBox, "SymvarCheckBox");
  add(BrevanCheckBox, "BrevanCheckBox");
  add(FotrelCheckBox, "FotrelCheckBox");
  Body->addWidget(ModuleGroupBox);
  Body->addStretch(1);
  DesktopCheckBox = new QCheckBox(this);
  DesktopCheckBox->setObjectName("DesktopCheckBox");
  Body->addWidget(DesktopCheckBox);
  ToldanCheckBox->setFocus();
}

void TPrePareFrm::SetLanguage(const std::string& language) {
  // The base call comes first because it sets the language that Texts() reads.
  TSetupPage::SetLanguage(language);
  const TSetupTexts& texts = Texts();
  ModuleGroupBox->setTitle(QString::fromUtf8(texts.Modules));
  ToldanCheckBox->setText(QString::fromUtf8(texts.Toldan));
  SymvarCheckBox->setText(QString::fromUtf8(texts.Symvar));
  BrevanCheckBox->setText(QString::fromUtf8(texts.Brevan));
  FotrelCheckBox->setText(QString::fromUtf8(texts.Fotrel));
  DesktopCheckBox->setText(QString::fromUtf8(texts.Desktop));
}

void TPrePareFrm::ShowState() {
  // Any nonzero flag shows as ticked; StoreChoices writes back exactly 1 or 0.
  ToldanCheckBox->setChecked(State->Toldan != 0);
  SymvarCheckBox->setChecked(State->Symvar != 0);
  BrevanCheckBox->setChecked(State->Brevan != 0);
  FotrelCheckBox->setChecked(State->Fotrel != 0);
  DesktopCheckBox->setChecked(State->DesktopShortcut != 0);
}

void TPrePareFrm::StoreChoices() {
  State->Toldan = ToldanCheckBox->isChecked() ? 1 : 0;
  State->Symvar = SymvarCheckBox->isChecked() ? 1 : 0;
  State->Brevan = BrevanCheckBox->isChecked() ? 1 : 0;
  State->Fotrel = FotrelCheckBox->isChecked() ? 1 : 0;
  State->DesktopShortcut = DesktopCheckBox->isChecked() ? 1 : 0;
}

void TPrePareFrm::NextButtonClick() {
  StoreChoices();
  TSetupPage::NextButtonClick();
}

void TPrePareFrm::PreButtonClick() {
  // Going back stores the ticks too, so they are still in the state when the page is next
  // initialized.
  StoreChoices();
  TSetupPage::PreButtonClick();
}

}  // namespace setup
