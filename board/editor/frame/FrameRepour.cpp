// The frame's side of a copper re-pour: preparing the pour, filling it at once
// or on a worker, and taking the worker's result over on the window thread.
//
// The worker fills a private copy of the pour and never touches the board or a
// window. Its progress texts and its end reach the window thread as events of
// this thread's event loop; the completion timer's first tick after the end
// takes the result over, exactly once. While a re-pour is recorded (PouringId)
// or its worker exists, no second one starts: the pours a re-pour cleared (it
// lies inside them) wait in a queue and are poured when it has been taken over.

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "board/editor/connectivity/NetComb.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BackgroundPourFill.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "platform/MessageBox.h"

namespace board {

void TImgBrevanFrame::ShowRepourStatus(const std::string& text) {
  RepourStatus = text;
  if (Main.MainStatusBar == nullptr) return;
  if (auto* panel = Main.MainStatusBar->findChild<QLabel*>(QStringLiteral("StatusPanel3")))
    panel->setText(QString::fromStdString(text));
}

bool TImgBrevanFrame::RepourBusy() const { return PouringId != 0 || RepourThread != nullptr; }

void TImgBrevanFrame::RepourSmartCopper(TSmartCopper* pour, std::uint8_t background) {
  if (pour == nullptr || RepourBusy()) return;
  RepourQueue.clear();
  RepourQueueDone.clear();
  RepourQueueBackground = background;
  RepourOneSmartCopper(pour);
  RepourQueued();
}

void TImgBrevanFrame::RepourOneSmartCopper(TSmartCopper* pour) {
  TDealSmartCopper driver(Database.get());
  pour->CopyOutLineToPourOutLine();
  const TRun_SmartCopper::TProgress status = [this](const std::string& text) { ShowRepourStatus(text); };
  std::vector<std::int32_t> cleared;
  const TDealSmartCopper::TClearing clearing = [this](TSmartCopper& other) { RecordClearedPour(other); };
  if (driver.PreparePour(pour, &status, &cleared, &clearing) != 1) return;
  RepourQueueDone.push_back(pour->GetId());
  // A pour already poured since the command is not poured again: two pours
  // each inside the other's grown outline would clear each other for ever.
  const auto listed = [](const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  if (RepourClearedPours)
    for (const std::int32_t id : cleared)
      if (!listed(RepourQueueDone, id) && !listed(RepourQueue, id)) RepourQueue.push_back(id);
  if (RepourQueueBackground == 1) {
    StartBackgroundRepour(pour);
    return;
  }
  PouringId = pour->GetId();
  driver.FillPour(pour, &status, 0);
  FinishRepour();
}

void TImgBrevanFrame::RepourQueued() {
  while (!RepourQueue.empty() && !RepourBusy()) {
    const std::int32_t id = RepourQueue.front();
    RepourQueue.erase(RepourQueue.begin());
    if (TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(id)) RepourOneSmartCopper(pour);
  }
}

bool TImgBrevanFrame::StartBackgroundRepour(TSmartCopper* pour) {
  if (pour == nullptr || RepourBusy()) return false;
  auto worker = std::make_unique<TBackgroundPourFill>(Database.get());
  // The worker's wake-ups are queued to the completion timer's thread (this
  // one); events still queued when the timer is freed are dropped with it.
  QTimer* timer = DrawSmartCopperTimer.get();
  worker->SetNotify([this, timer] {
    QMetaObject::invokeMethod(timer, [this] { RepourWorkerPosted(); }, Qt::QueuedConnection);
  });
  if (RepourFillRoutine) worker->SetFillRoutine(RepourFillRoutine);
  PouringId = pour->GetId();
  if (!worker->Start(pour)) {
    PouringId = 0;
    return false;
  }
  RepourThread = std::move(worker);
  return true;
}

void TImgBrevanFrame::RepourWorkerPosted() {
  if (RepourThread == nullptr) return;
  RepourThread->ShowProgress([this](const std::string& text) { ShowRepourStatus(text); });
  if (RepourThread->HasEnded() && !DrawSmartCopperTimer->isActive()) DrawSmartCopperTimer->start();
}

void TImgBrevanFrame::DrawSmartCopperTimerTimer() {
  if (TimersMustDefer()) {
    DrawSmartCopperTimer->start();
    return;
  }
  DrawSmartCopperTimer->stop();
  // Not yet ended: the worker's last wake-up starts the timer again.
  TakeOverRepour();
}

bool TImgBrevanFrame::TakeOverRepour() {
  if (RepourThread != nullptr) {
    if (!RepourThread->Poll([this](const std::string& text) { ShowRepourStatus(text); })) return false;
    const std::string failure = RepourThread->GetFailure();
    RepourThread.reset();
    if (!failure.empty())
      platform::ShowMessageBox("The copper pour could not be filled: " + failure, "Brevan", platform::MsgIcon::Error);
  }
  FinishRepour();
  RepourQueued();
  // The queue a moved pour started has run out: later pours are no part of the move.
  if (!RepourBusy()) MovedPourLog = 0;
  // The pour's net was built again over the new copper: flying lines came and
  // went with it, under and over the pour as a whole redraw lays them.
  if (DocumentReady == 1 && BackImage_ != nullptr) RedrawBoard(1);
  return true;
}

void TImgBrevanFrame::CompleteBackgroundRepour() {
  // The pours queued behind the running one are poured too, each taken over
  // before the next starts.
  while (RepourThread != nullptr) {
    RepourThread->Wait();
    if (DrawSmartCopperTimer != nullptr) DrawSmartCopperTimer->stop();
    if (!TakeOverRepour()) break;
  }
}

void TImgBrevanFrame::FinishRepour() {
  if (TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(PouringId)) {
    // The net's flying lines built again, then marked as the new copper joins
    // their ends, as a save marks them: a line between pads the pour joins is
    // not drawn.
    if (pour->GetNetId() > 0)
      if (TSingleNet* net = Database->FindNetById(pour->GetNetId())) {
        RebuildNet(net);
        RebuildNetConnections(net, 1);
      }
    TDealSmartCopper(Database.get()).DrawPour(pour, 1);
    ++RepourCommits;
  }
  PouringId = 0;
  ShowRepourStatus("Process Over ");
}

void TImgBrevanFrame::StopBackgroundRepour() {
  RepourQueue.clear();
  if (DrawSmartCopperTimer != nullptr) DrawSmartCopperTimer->stop();
  if (RepourThread != nullptr) {
    RepourThread->Cancel();
    RepourThread.reset();
  }
  PouringId = 0;
}

void TImgBrevanFrame::DeleteSmartCopper(std::int32_t id) {
  std::int32_t place = -1;
  TakeSmartCopper(id, place);
}

std::unique_ptr<TSmartCopper> TImgBrevanFrame::TakeSmartCopper(std::int32_t id, std::int32_t& place) {
  // The pours queued behind the one taken are still poured.
  std::vector<std::int32_t> queued = RepourQueue;
  std::erase(queued, id);
  if (id != 0 && id == PouringId) StopBackgroundRepour();
  RepourQueue = std::move(queued);
  std::unique_ptr<TSmartCopper> pour = Database->GetSmartCopperSystem().ReleaseSmartCopper(id, place);
  RepourQueued();
  return pour;
}

}  // namespace board
