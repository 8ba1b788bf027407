/*
 * Builds the search window and steers one background worker from the window thread. A search runs
 * from SpeedButtonClick, which swaps in a new worker, empties the result library, passes the input
 * over and starts the thread; from then on the timer polls for the end while the Stop button
 * switches between pause and resume. Init has to supply the settings holder and the result library
 * before a search can find and store anything. The state of the worker, not a flag in the dialog,
 * decides what a click on Stop does.
 */
#include "board/editor/dialogs/LibrarySearchDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/LibrarySearchWorker.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "platform/ProgramFolder.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The names are the object names that the constructor gives through Named and NamedLabel, so a
// renamed control must be renamed here too. The path label and the path group share caption 3630;
// SpeedButton has no entry.
constexpr TCaptionTarget kLibrarySearchCaptions[] = {
    {3620, ""},
    {3624, "NameLabel"},
    {3627, "ScopeRadioGroup"},
    {3628, "ScopeAvailable"},
    {3629, "ScopeOnPath"},
    {3630, "PathLabel"},
    {3630, "PathGroupBox"},
    {3625, "TypeRadioGroup"},
    {3626, "TypeFootprints"},
    {3632, "StopButton"},
    {3633, "CloseButton"},
};

// This dialog names a missing table in a plain box.
constexpr platform::CaptionFailureTexts kSearchCaptionFailures{" Not Find", false, {}};

// The text may stand anywhere in the name, not just at its end: "parts.fotrel.bak" passes as well.
bool IsFootprintLibraryName(const std::string& name) {
  return platform::FoldedText(name).find(".fotrel") != std::string::npos;
}

}  // namespace

// An unstarted worker exists from the start, so the handlers and the timer can use Thread without
// a null test.
TSearchComponentsDlg::TSearchComponentsDlg(QWidget* owner)
    : QDialog(owner), Thread(std::make_unique<TPcbFindComponentThread>()) {
  setWindowTitle(QStringLiteral("Libraries Search"));
  auto* root = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  NameLabel = NamedLabel("NameLabel", "Name:");
  NameEdit = Named(new QLineEdit, "NameEdit");
  nameRow->addWidget(NameLabel);
  nameRow->addWidget(NameEdit, 1);
  root->addLayout(nameRow);

  auto* groups = new QHBoxLayout;
  ScopeRadioGroup = Named(new QGroupBox(QStringLiteral("Scope")), "ScopeRadioGroup");
  auto* scopeLayout = new QVBoxLayout(ScopeRadioGroup);
  ScopeAvailable = Named(new QRadioButton(QStringLiteral("Available Libraries")), "ScopeAvailable");
  ScopeOnPath = Named(new QRadioButton(QStringLiteral("Libraries On Path")), "ScopeOnPath");
  ScopeAvailable->setChecked(true);
  scopeLayout->addWidget(ScopeAvailable);
  scopeLayout->addWidget(ScopeOnPath);
  groups->addWidget(ScopeRadioGroup);
  TypeRadioGroup = Named(new QGroupBox(QStringLiteral("Search Type")), "TypeRadioGroup");
  auto* typeLayout = new QVBoxLayout(TypeRadioGroup);
  TypeFootprints = Named(new QRadioButton(QStringLiteral("FootPrints")), "TypeFootprints");
  TypeFootprints->setChecked(true);
  typeLayout->addWidget(TypeFootprints);
  typeLayout->addStretch();
  groups->addWidget(TypeRadioGroup);
  root->addLayout(groups);

  PathGroupBox = Named(new QGroupBox(QStringLiteral("Path")), "PathGroupBox");
  auto* pathLayout = new QHBoxLayout(PathGroupBox);
  PathLabel = NamedLabel("PathLabel", "Path:");
  PathEdit = Named(new QLineEdit, "PathEdit");
  PathButton = Named(new QPushButton(QStringLiteral("....")), "PathButton");
  pathLayout->addWidget(PathLabel);
  pathLayout->addWidget(PathEdit, 1);
  pathLayout->addWidget(PathButton);
  root->addWidget(PathGroupBox);

  SpeedLabel = NamedLabel("SpeedLabel", "");
  SpeedLabel->setMinimumWidth(460);
  root->addWidget(SpeedLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  SpeedButton = Named(new QPushButton(QStringLiteral("Search")), "SpeedButton");
  StopButton = Named(new QPushButton(QStringLiteral("Stop")), "StopButton");
  CloseButton = Named(new QPushButton(QStringLiteral("Cancel")), "CloseButton");
  for (QPushButton* b : {SpeedButton, StopButton, CloseButton}) {
    // Otherwise Enter in one of the edit boxes could press a button of the dialog.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);
  CloseButton->setFocus();

  // The timer already runs before a search; its ticks do nothing until a started worker has
  // finished.
  ThreadOverTime = new QTimer(this);
  ThreadOverTime->setInterval(200);
  ThreadOverTime->start();

  PathEdit->setText(Q(platform::ResolvePath("Library").value_or("Library")));

  connect(SpeedButton, &QPushButton::clicked, this, [this] { SpeedButtonClick(); });
  connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
  // The clicked signal follows the user's clicks and is not sent by setChecked, so the preset
  // above does not run the handler.
  connect(ScopeAvailable, &QRadioButton::clicked, this, [this] { ScopeRadioGroupClick(); });
  connect(ScopeOnPath, &QRadioButton::clicked, this, [this] { ScopeRadioGroupClick(); });
  connect(PathButton, &QPushButton::clicked, this, [this] { PathButtonClick(); });
  connect(ThreadOverTime, &QTimer::timeout, this, [this] { ThreadOverTimeTimer(); });
}

// CloseButtonClick can leave the worker paused. Stop wakes it, lets it leave its checkpoint and
// joins it, so no progress callback runs while the base class is being torn down.
TSearchComponentsDlg::~TSearchComponentsDlg() {
  ThreadOverTime->stop();
  Thread->Stop();
}

void TSearchComponentsDlg::SetActiveLanguage(std::string_view languageName) {
  ApplyDialogCaptions(*this, languageName, kLibrarySearchCaptions, kSearchCaptionFailures);
}

// A null pointer keeps the holder or library set by an earlier call. The path controls start
// disabled to match the preset scope, the available libraries, which needs no folder.
void TSearchComponentsDlg::Init(std::string_view languageName, TFilesystem* settingsHolder,
                                TFotrelDatabase* resultLibrary) {
  SetActiveLanguage(languageName);
  if (settingsHolder != nullptr) SettingsHolder = settingsHolder;
  if (resultLibrary != nullptr) ResultLibrary = resultLibrary;
  PathEdit->setEnabled(false);
  PathButton->setEnabled(false);
  StopButton->setEnabled(false);
}

int TSearchComponentsDlg::ScopeIndex() const { return ScopeOnPath->isChecked() ? 1 : 0; }

// Stop and Cancel are left out, so they stay under the control of the handlers while the inputs
// are locked.
void TSearchComponentsDlg::SetInputsEnabled(bool flag) {
  NameEdit->setEnabled(flag);
  ScopeRadioGroup->setEnabled(flag);
  PathEdit->setEnabled(flag);
  PathButton->setEnabled(flag);
  SpeedButton->setEnabled(flag);
}

// Gathers pointers into the installed entries, not copies, so those entries must stay alive while
// the worker reads them. Without a settings holder the list is empty and the search ends at once
// with nothing found.
void TSearchComponentsDlg::CollectInstalledLibraries() {
  SearchList.clear();
  if (SettingsHolder == nullptr) return;
  const TEFotrelStack& libraries = SettingsHolder->GetLibraryStack();
  for (std::int32_t number = 1; number <= libraries.GetLibCount(); ++number) {
    TEFotrel* entry = libraries.FindLibByNumber(number);
    if (entry != nullptr && IsFootprintLibraryName(entry->GetFileName()))
      SearchList.push_back(&entry->GetFootprintLibrary());
  }
}

// A worker cannot be used again after Stop, because its stop request is never cleared and its
// first checkpoint would end the run. The timer is restarted because a pause may have stopped it.
void TSearchComponentsDlg::ReplaceWorker() {
  ThreadOverTime->stop();
  Thread->Stop();
  Thread = std::make_unique<TPcbFindComponentThread>();
  ThreadOverTime->start();
}

void TSearchComponentsDlg::SpeedButtonClick() {
  // The old worker is joined before the result library is emptied: it may be
  // paused or still running.
  ReplaceWorker();
  if (ResultLibrary != nullptr) ResultLibrary->DeleteAll();
  const std::string text = S(NameEdit->text());
  // An empty text would match every footprint name, so no search is started for it.
  if (text.empty()) return;
  // Progress texts are shown on the window thread; the label is never touched
  // from the worker. The dialog outlives the worker (it joins it), and a text
  // still queued when the dialog goes is dropped with it.
  QPointer<QLabel> label = SpeedLabel;
  auto progress = [this, label](const std::string& shown) {
    QMetaObject::invokeMethod(
        this, [label, shown] { if (label) label->setText(Q(shown)); }, Qt::QueuedConnection);
  };
  // The scope and the mode run opposite ways: scope 0, the installed libraries, is mode 1, and
  // scope 1, the folder, is mode 0.
  if (ScopeIndex() == 0) {
    CollectInstalledLibraries();
    Thread->Init(ResultLibrary, SearchList, 1, progress, text, std::string());
  } else {
    Thread->Init(ResultLibrary, {}, 0, progress, text, S(PathEdit->text()));
  }
  Thread->Start();
  // The worker has its own copies of the text, the folder and the pointer list, so later edits in
  // the boxes do not reach the running search.
  SpeedButton->setEnabled(false);
  StopButton->setEnabled(true);
}

// The finished state is tested first: the worker may have ended since the last timer tick, and an
// ended worker no longer counts as paused.
void TSearchComponentsDlg::StopButtonClick() {
  if (!Thread->IsStarted()) return;
  if (Thread->IsFinished()) {
    SetInputsEnabled(true);
    StopButton->setEnabled(false);
    ThreadOverTime->stop();
  } else if (Thread->IsPaused()) {
    Thread->Resume();
    ThreadOverTime->start();
    StopButton->setText(QStringLiteral("Stop"));
    SetInputsEnabled(false);
  } else {
    // This blocks the window thread until the worker waits at a checkpoint or has ended. The timer
    // can rest meanwhile, as a waiting worker cannot finish.
    Thread->Pause();
    StopButton->setText(QStringLiteral("Continue"));
    ThreadOverTime->stop();
    SetInputsEnabled(true);
  }
}

// A finished worker still counts as started until it is joined, so both tests hold at the end of a
// search. One that was stopped early never reports itself finished and so does not close the
// dialog with OK.
void TSearchComponentsDlg::ThreadOverTimeTimer() {
  if (Thread->IsStarted() && Thread->IsFinished()) {
    ThreadOverTime->stop();
    done(QDialog::Accepted);
  }
}

void TSearchComponentsDlg::CloseButtonClick() {
  // Pause returns once the worker waits or has ended, so the result library is no longer being
  // written when the dialog closes.
  if (Thread->IsStarted() && !Thread->IsFinished()) Thread->Pause();
  done(QDialog::Rejected);
}

void TSearchComponentsDlg::ScopeRadioGroupClick() {
  const bool onPath = ScopeIndex() == 1;
  PathEdit->setEnabled(onPath);
  PathButton->setEnabled(onPath);
}

void TSearchComponentsDlg::PathButtonClick() {
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), PathEdit->text());
  // Cancelling the folder chooser gives an empty string, which keeps the present path.
  if (!folder.isEmpty()) PathEdit->setText(folder);
}

}  // namespace board
