// "Set Pad Net", "Match Component" and "Eco Preference".

#include "board/editor/dialogs/NetlistDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/Pad.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace board {

namespace {

// Pad 5 named A1 reads 5(A1). The text is for display only and is not parsed back: the number
// itself is kept in Targets or in the item's user data.
QString PadText(std::int32_t number, const std::string& name) {
  return Q(std::to_string(number) + "(" + name + ")");
}

// Auto default is switched off because Qt turns it on for push buttons inside a dialog, and Enter
// would then press whichever of them has the focus.
QPushButton* NetlistButton(QWidget* owner, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), owner);
  button->setObjectName(QString::fromUtf8(name));
  button->setAutoDefault(false);
  return button;
}

// The row of "Assign", "UnAssign", "Ok" and "Cancel" that both pairing forms have.
void AddAssignRow(QDialog* dialog, QBoxLayout* layout, QPushButton*& assign, QPushButton*& unassign,
                  QPushButton*& ok, QPushButton*& cancel) {
  // The button pointers come in by reference so that the form's own members are filled. The clicks
  // are left to the caller, since Ok and Cancel end the two forms with different results.
  auto* buttons = new QHBoxLayout;
  assign = NetlistButton(dialog, "AssignButton", "Assign");
  unassign = NetlistButton(dialog, "UnAssignButton", "UnAssign");
  ok = NetlistButton(dialog, "OkButton", "Ok");
  cancel = NetlistButton(dialog, "CancelButton", "Cancel");
  for (QPushButton* b : {assign, unassign, ok, cancel}) buttons->addWidget(b);
  layout->addLayout(buttons);
}

}  // namespace

// ---- Set Pad Net ----

TFrmSetPadNet::TFrmSetPadNet(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmSetPadNet"));
  setWindowTitle(QStringLiteral("Set Pad Net"));
  auto* layout = new QVBoxLayout(this);
  ComponentLabel = new QLabel(QStringLiteral("Compoent: "), this);
  layout->addWidget(ComponentLabel);
  auto* lists = new QHBoxLayout;
  PadList = new QTreeWidget(this);
  PadList->setColumnCount(3);
  PadList->setHeaderLabels({QStringLiteral("NetName"), QStringLiteral("Old"), QStringLiteral("New")});
  PadList->setRootIsDecorated(false);
  // Several rows can be selected, but Assign and UnAssign work on the current row alone.
  PadList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  PadList->setSelectionBehavior(QAbstractItemView::SelectRows);
  lists->addWidget(PadList, 2);
  auto* freeColumn = new QVBoxLayout;
  UnassignedLabel = new QLabel(QStringLiteral("Un Assigned Pins "), this);
  FreeList = new QListWidget(this);
  freeColumn->addWidget(UnassignedLabel);
  freeColumn->addWidget(FreeList);
  lists->addLayout(freeColumn, 1);
  layout->addLayout(lists);
  AddAssignRow(this, layout, AssignButton, UnAssignButton, OkButton, CancelButton);
  connect(AssignButton, &QPushButton::clicked, this, [this] { AssignClick(); });
  connect(UnAssignButton, &QPushButton::clicked, this, [this] { UnAssignClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  // Ends with 3 instead of the 0 that reject would give. AskSetPadNet compares with the accepted
  // value only, so closing the window counts as a refusal too.
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kSetPadNetRefused); });
}

// Keeps plain pointers, so the component and the footprint must outlive the form. After the early
// return Component stays null, which AllNettedPadsAssigned answers with true.
void TFrmSetPadNet::Setup(TNetSystem* nets, TPCBComponent* component, const TFootprint* footprint) {
  if (component == nullptr || footprint == nullptr) return;
  Nets = nets;
  Component = component;
  Footprint = footprint;
  FillPadRows();
}

// Adds one row per placed pad in pad order. Row index, pad index and Targets index are therefore
// the same number, and the click handlers rely on that; sorting the rows would break it.
void TFrmSetPadNet::FillPadRows() {
  ComponentLabel->setText(ComponentLabel->text() + Q(Component->GetDesignator().GetText()));
  PadList->clear();
  // Starts with no target for any pad, so that pads skipped below are already correct.
  Targets.assign(static_cast<std::size_t>(Component->GetPadCount()), 0);
  for (std::int32_t i = 0; i < Component->GetPadCount(); ++i) {
    const TElecPad* pad = Component->GetPad(i);
    const bool netted = pad->GetNetID() != 0;
    auto* row = new QTreeWidgetItem(PadList);
    row->setText(0, netted ? Q(pad->GetNetName()) : QString());
    row->setText(1, PadText(pad->GetPadNumber(), pad->GetPadName()));
    // A pad without a net keeps target 0 and an empty "New" column; Ok does not ask for one.
    if (!netted) continue;
    // Proposes the first footprint pad with the same number. Placed pad 3 gets footprint pad 3; if
    // the footprint has no pad 3, the target stays 0 and the user has to pick one from the free
    // list.
    for (std::int32_t p = 0; p < Footprint->GetPadCount(); ++p) {
      const TPad* target = Footprint->GetPad(p);
      if (target->GetNumber() != pad->GetPadNumber()) continue;
      row->setText(2, PadText(target->GetNumber(), target->GetDesignator()));
      Targets[static_cast<std::size_t>(i)] = target->GetNumber();
      break;
    }
  }
  RefreshUnassigned();
}

// Rebuilds the free list from Targets instead of moving single items. With footprint pads 1, 2 and
// 3 and Targets 1, 0, 3, only pad 2 is listed.
void TFrmSetPadNet::RefreshUnassigned() {
  if (PadList->topLevelItemCount() == 0) return;
  FreeList->clear();
  for (std::int32_t p = 0; p < Footprint->GetPadCount(); ++p) {
    const TPad* pad = Footprint->GetPad(p);
    if (std::find(Targets.begin(), Targets.end(), pad->GetNumber()) != Targets.end()) continue;
    auto* item = new QListWidgetItem(PadText(pad->GetNumber(), pad->GetDesignator()), FreeList);
    // AssignClick reads the number from here, so the caption can change without harm.
    item->setData(Qt::UserRole, pad->GetNumber());
  }
}

// Gives the current free pad to the current row; without both it does nothing. A target the row
// had before needs no release, because once its number is overwritten in Targets the refresh lists
// it as free again.
void TFrmSetPadNet::AssignClick() {
  QTreeWidgetItem* row = PadList->currentItem();
  QListWidgetItem* free = FreeList->currentItem();
  if (row == nullptr || free == nullptr) return;
  const int index = PadList->indexOfTopLevelItem(row);
  // Text and number must be taken from the free item before the refresh, which clears the list and
  // deletes the item.
  row->setText(2, free->text());
  Targets[static_cast<std::size_t>(index)] = free->data(Qt::UserRole).toInt();
  RefreshUnassigned();
}

void TFrmSetPadNet::UnAssignClick() {
  QTreeWidgetItem* row = PadList->currentItem();
  if (row == nullptr) return;
  // Zero takes the number out of Targets, and so the refresh offers that footprint pad again.
  Targets[static_cast<std::size_t>(PadList->indexOfTopLevelItem(row))] = 0;
  row->setText(2, QString());
  RefreshUnassigned();
}

// Only pads with a net count. With Targets 1, 0 the answer is false if the second pad has a net
// and true if it has none.
bool TFrmSetPadNet::AllNettedPadsAssigned() const {
  if (Component == nullptr) return true;
  for (std::int32_t i = 0; i < Component->GetPadCount(); ++i)
    if (Component->GetPad(i)->GetNetID() != 0 && Targets[static_cast<std::size_t>(i)] == 0) return false;
  return true;
}

// Closes as accepted only when no netted pad lacks a target. Otherwise Yes gives up the
// replacement, and any other answer leaves the form open so that the user can go on assigning.
void TFrmSetPadNet::OkClick() {
  if (AllNettedPadsAssigned()) {
    done(kSetPadNetAccepted);
    return;
  }
  const std::string question = "Sorroy  Set Pad Net Error,Do you  Want to Cancel Replace " +
                               (Component != nullptr ? Component->GetDesignator().GetText() : std::string());
  if (platform::ShowMessageBox(question, "", platform::MsgIcon::Error, platform::MsgButtons::YesNo) ==
      platform::MsgResult::Yes)
    done(kSetPadNetRefused);
}

// The form is filled before it is run, so a given run function can work on its rows and buttons
// without a modal loop. On a refusal the caller's targets are left as they were.
bool AskSetPadNet(TNetSystem* nets, TPCBComponent& component, const TFootprint& footprint, TPadTargets& targets,
                  const std::function<int(QDialog&)>& run) {
  TFrmSetPadNet form;
  form.Setup(nets, &component, &footprint);
  if ((run ? run(form) : form.exec()) != kSetPadNetAccepted) return false;
  targets = form.Targets;
  return true;
}

// ---- Match Component ----

TMatchCompForm::TMatchCompForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Match Component"));
  auto* layout = new QVBoxLayout(this);
  auto* labels = new QHBoxLayout;
  CacheLabel = new QLabel(QStringLiteral("Cache Compoent "), this);
  SourceLabel = new QLabel(QStringLiteral("Source Component"), this);
  labels->addWidget(CacheLabel, 2);
  labels->addWidget(SourceLabel, 1);
  layout->addLayout(labels);
  auto* lists = new QHBoxLayout;
  CacheList = new QTreeWidget(this);
  CacheList->setColumnCount(3);
  CacheList->setHeaderLabels(
      {QStringLiteral("Component"), QStringLiteral("Old Designator "), QStringLiteral("New Designator")});
  CacheList->setRootIsDecorated(false);
  CacheList->setSelectionBehavior(QAbstractItemView::SelectRows);
  CandidateList = new QListWidget(this);
  lists->addWidget(CacheList, 2);
  lists->addWidget(CandidateList, 1);
  layout->addLayout(lists);
  AddAssignRow(this, layout, AssignButton, UnAssignButton, OkButton, CancelButton);
  connect(CacheList, &QTreeWidget::itemClicked, this, [this] { CacheRowClick(); });
  connect(AssignButton, &QPushButton::clicked, this, [this] { AssignClick(); });
  connect(UnAssignButton, &QPushButton::clicked, this, [this] { UnAssignClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// The pairing is stored in the components' matched IDs, not in the form. IDs left from an earlier
// pairing must be cleared on both sides first, or Candidates would pass over those sources and
// AllMatched would count those cache components as done.
void TMatchCompForm::Setup(const std::vector<TPCBComponent*>& cache, const std::vector<TPCBComponent*>& source) {
  Cache = cache;
  Source = source;
  for (TPCBComponent* c : Cache) c->SetMatchedID(0);
  for (TPCBComponent* c : Source) c->SetMatchedID(0);
  FillCacheRows();
}

// Keeps the order of Source. A matched ID of 0 means free, so a source drops out of the result as
// soon as it is paired.
std::vector<TPCBComponent*> TMatchCompForm::Candidates(const TPCBComponent* cacheComponent) const {
  std::vector<TPCBComponent*> list;
  for (TPCBComponent* s : Source)
    if (s->GetMatchedID() == 0 && TFotrelDatabase::IsSameFootprint(s->GetFootprint(), cacheComponent->GetFootprint()))
      list.push_back(s);
  return list;
}

// Pairs a component by itself only when exactly one candidate is left. Two cache components facing
// two free sources of the same footprint both see 2 candidates and stay open for the user; facing
// a single source, the first row takes it and the second sees none.
void TMatchCompForm::FillCacheRows() {
  CacheList->clear();
  for (TPCBComponent* c : Cache) {
    auto* row = new QTreeWidgetItem(CacheList);
    row->setText(0, QStringLiteral("Component"));
    row->setText(1, Q(c->GetDesignator().GetText()));
    const std::vector<TPCBComponent*> candidates = Candidates(c);
    if (candidates.size() != 1) continue;
    // Both sides are marked: the source's ID takes it out of later candidate lists, the cache
    // component's ID is what AllMatched tests.
    c->SetMatchedID(candidates[0]->GetID());
    candidates[0]->SetMatchedID(c->GetID());
    row->setText(2, Q(candidates[0]->GetDesignator().GetText()));
  }
}

TPCBComponent* TMatchCompForm::SourceByID(std::int32_t id) const {
  for (TPCBComponent* s : Source)
    if (s->GetID() == id) return s;
  return nullptr;
}

// Shown and the visible list are cleared and filled together, so list row n is Shown[n]. Both end
// up empty when no cache row is current.
void TMatchCompForm::FillCandidates() {
  CandidateList->clear();
  Shown.clear();
  QTreeWidgetItem* row = CacheList->currentItem();
  if (row == nullptr) return;
  // The row index serves as the Cache index, because FillCacheRows adds one row per component in
  // order.
  Shown = Candidates(Cache[static_cast<std::size_t>(CacheList->indexOfTopLevelItem(row))]);
  for (const TPCBComponent* s : Shown) CandidateList->addItem(Q(s->GetDesignator().GetText()));
}

void TMatchCompForm::CacheRowClick() { FillCandidates(); }

// Pairs the current cache component with the chosen candidate, replacing an earlier partner. The
// candidate row is checked against Shown because it is used as an index into it.
void TMatchCompForm::AssignClick() {
  QTreeWidgetItem* row = CacheList->currentItem();
  const int candidate = CandidateList->currentRow();
  if (row == nullptr || candidate < 0 || candidate >= static_cast<int>(Shown.size())) return;
  TPCBComponent* c = Cache[static_cast<std::size_t>(CacheList->indexOfTopLevelItem(row))];
  // The earlier partner is freed first; otherwise it would stay marked as taken and not be offered
  // again.
  if (TPCBComponent* previous = c->GetMatchedID() != 0 ? SourceByID(c->GetMatchedID()) : nullptr)
    previous->SetMatchedID(0);
  TPCBComponent* s = Shown[static_cast<std::size_t>(candidate)];
  c->SetMatchedID(s->GetID());
  s->SetMatchedID(c->GetID());
  row->setText(2, Q(s->GetDesignator().GetText()));
  // The refill drops the source just paired and brings back the one just freed, which has the same
  // footprint if it came from this list.
  FillCandidates();
}

// Frees both sides of the pair and then refills the list, so that the former partner can be chosen
// again.
void TMatchCompForm::UnAssignClick() {
  QTreeWidgetItem* row = CacheList->currentItem();
  if (row == nullptr) return;
  TPCBComponent* c = Cache[static_cast<std::size_t>(CacheList->indexOfTopLevelItem(row))];
  if (TPCBComponent* partner = c->GetMatchedID() != 0 ? SourceByID(c->GetMatchedID()) : nullptr) {
    partner->SetMatchedID(0);
    row->setText(2, QString());
  }
  // Cleared even if no partner was found, so that AllMatched sees the component as open.
  c->SetMatchedID(0);
  FillCandidates();
}

// An empty cache counts as matched, so Ok then accepts.
bool TMatchCompForm::AllMatched() const {
  return std::all_of(Cache.begin(), Cache.end(), [](const TPCBComponent* c) { return c->GetMatchedID() != 0; });
}

// A single unmatched cache component makes Ok end like Cancel, without a question.
void TMatchCompForm::OkClick() { AllMatched() ? accept() : reject(); }

// ---- Eco Preference ----

namespace {

// The names repeat the object names set in the constructor below; change both together.
constexpr TCaptionTarget kEcoCaptions[] = {
    {3533, ""},           {3534, "EcoFileGroup"}, {3535, "WriteCheck"}, {3536, "AppendCheck"},
    {3537, "FileNameGroup"}, {3538, "BrowseButton"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
};

// A missing table is named in an error box, a damaged one reported; either way
// the built-in captions stay.
constexpr platform::CaptionFailureTexts kEcoCaptionFailures{platform::kDefaultCaptionFailures.MissingSuffix, true,
                                                            "Load Language dll Fail !"};

}  // namespace

TEcoPreferenceFrm::TEcoPreferenceFrm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Eco Preference"));
  auto* layout = new QVBoxLayout(this);
  EcoFileGroup = new QGroupBox(QStringLiteral("Eco File"), this);
  EcoFileGroup->setObjectName(QStringLiteral("EcoFileGroup"));
  auto* checks = new QVBoxLayout(EcoFileGroup);
  WriteCheck = new QCheckBox(QStringLiteral("Write Eco File"), EcoFileGroup);
  WriteCheck->setObjectName(QStringLiteral("WriteCheck"));
  AppendCheck = new QCheckBox(QStringLiteral("Append to File"), EcoFileGroup);
  AppendCheck->setObjectName(QStringLiteral("AppendCheck"));
  checks->addWidget(WriteCheck);
  checks->addWidget(AppendCheck);
  layout->addWidget(EcoFileGroup);
  FileNameGroup = new QGroupBox(QStringLiteral("File Name"), this);
  FileNameGroup->setObjectName(QStringLiteral("FileNameGroup"));
  auto* path = new QHBoxLayout(FileNameGroup);
  PathEdit = new QLineEdit(FileNameGroup);
  BrowseButton = NetlistButton(FileNameGroup, "BrowseButton", "Browse");
  path->addWidget(PathEdit);
  path->addWidget(BrowseButton);
  layout->addWidget(FileNameGroup);
  AddOkCancelRow(*this, layout, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  // The OK key action runs ApplySettings, just as the button does, so that the settings are stored
  // on both ways.
  InstallDialogKeys(*this, "EscAction", "OkAction", [this] { ApplySettings(); });
  connect(WriteCheck, &QCheckBox::clicked, this, [this] { WriteCheckClick(); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { ApplySettings(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
  // The default can be replaced from outside, which lets BrowseClick run without a real file
  // dialog.
  ChooseSaveFile = [this](const std::string& filter, const std::string& folder, const std::string& name)
      -> std::optional<std::string> {
    QString patterns;
    // Turns the suite's filter into Qt's form: each entry becomes its description followed by the
    // patterns in brackets, and entries are joined by two semicolons.
    for (const platform::FileFilterEntry& e : platform::SplitFileFilter(filter))
      patterns += (patterns.isEmpty() ? "" : ";;") + Q(e.Description) + " (" + Q(e.Patterns) + ")";
    // Folder and name are joined as they are, so the folder has to bring its own trailing
    // separator.
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), Q(folder + name), patterns);
    if (chosen.isEmpty()) return std::nullopt;
    return S(chosen);
  };
}

// A null writer keeps the one bound earlier and only renews the captions. The writer is not owned
// and must outlive its use here.
void TEcoPreferenceFrm::Bind(TWriteEco* writer, std::string_view languageName) {
  if (writer != nullptr) Writer = writer;
  ApplyDialogCaptions(*this, languageName, kEcoCaptions, kEcoCaptionFailures);
  ShowState();
}

// The disabled controls keep their values, so clearing and ticking the write box again brings back
// the earlier choice.
void TEcoPreferenceFrm::EnableByWriteCheck() {
  const bool on = WriteCheck->isChecked();
  AppendCheck->setEnabled(on);
  PathEdit->setEnabled(on);
  BrowseButton->setEnabled(on);
}

// Spreads the one mode over two boxes: off ticks neither, a new file ticks only the write box,
// appending ticks both.
void TEcoPreferenceFrm::ShowState() {
  if (Writer == nullptr) return;
  PathEdit->setText(Q(Writer->GetEcoFileName()));
  WriteCheck->setChecked(Writer->GetMode() != kEcoOff);
  AppendCheck->setChecked(Writer->GetMode() == kEcoAppend);
  // Needed because setChecked does not emit clicked, so WriteCheckClick does not run here.
  EnableByWriteCheck();
}

void TEcoPreferenceFrm::WriteCheckClick() { EnableByWriteCheck(); }

void TEcoPreferenceFrm::BrowseClick() {
  const std::string name = Writer != nullptr ? Writer->GetEcoFileName() : std::string();
  // An empty function is treated like a cancelled dialog.
  const std::optional<std::string> chosen =
      ChooseSaveFile ? ChooseSaveFile("Eco File(*.eco)| *.eco|", platform::ProgramFolder(), name) : std::nullopt;
  if (!chosen) return;
  // Forces the extension: both log and log.txt become log.eco. Only the edit field changes; the
  // writer gets the name in ApplySettings.
  PathEdit->setText(Q(std::filesystem::path(*chosen).replace_extension(".eco").string()));
}

void TEcoPreferenceFrm::ApplySettings() {
  if (Writer != nullptr) {
    std::uint8_t mode = kEcoOff;
    // A ticked append box counts only together with the write box; without that the mode stays
    // off.
    if (WriteCheck->isChecked()) mode = AppendCheck->isChecked() ? kEcoAppend : kEcoNewFile;
    Writer->SetMode(mode);
    // The name is stored in the off mode too, so it is there again when writing is switched on
    // later.
    Writer->SetEcoFileName(S(PathEdit->text()));
  }
  accept();
}

}  // namespace board
