#include "board/model/document/BackgroundPourFill.h"

#include <exception>
#include <utility>

#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"

namespace board {

void TProgressPost::Post(std::string text) {
  const std::lock_guard<std::mutex> guard(Lock);
  Texts.push_back(std::move(text));
}

std::vector<std::string> TProgressPost::Take() {
  const std::lock_guard<std::mutex> guard(Lock);
  return std::exchange(Texts, {});
}

TRun_SmartCopper::TProgress TProgressPost::Poster() {
  return [this](const std::string& text) { Post(text); };
}

TBackgroundPourFill::~TBackgroundPourFill() {
  if (Worker.joinable()) Worker.join();
}

bool TBackgroundPourFill::Start(TSmartCopper* pour) {
  if (pour == nullptr || Database == nullptr || IsBusy()) return false;
  if (Worker.joinable()) Worker.join();
  Copy = std::make_unique<TRun_SmartCopper>();
  Copy->Assign(pour);
  Copy->TakeWorkLists(*pour);
  PourId = pour->GetId();
  // Hidden until the result is back: the window side neither draws nor edits it.
  pour->SetShown(0);
  Ended.store(false, std::memory_order_relaxed);
  Failure.clear();
  Worker = std::thread([this] { Run(); });
  return true;
}

void TBackgroundPourFill::Run() {
  const TRun_SmartCopper::TProgress post = [this](const std::string& text) {
    Progress.Post(text);
    if (Notify) Notify();
  };
  // Whatever happens inside the fill, the worker ends with its signal: an
  // exception escaping a thread would end the program, and a worker that never
  // signals would leave its frame busy for good.
  try {
    if (Fill)
      Fill(*Copy, &post);
    else
      TDealSmartCopper::FillPourCopy(*Copy, &post);
    Progress.Post(" Draw Smart ....");
    Progress.Post("Analysing Nets ");
  } catch (const std::exception& error) {
    Failure = error.what();
    if (Failure.empty()) Failure = "unknown error";
  } catch (...) {
    Failure = "unknown error";
  }
  Ended.store(true, std::memory_order_release);
  if (Notify) Notify();
}

void TBackgroundPourFill::ShowProgress(const std::function<void(const std::string&)>& show) {
  for (const std::string& text : Progress.Take())
    if (show) show(text);
}

void TBackgroundPourFill::Wait() {
  if (Worker.joinable()) Worker.join();
}

void TBackgroundPourFill::Cancel() {
  if (Worker.joinable()) Worker.join();
  if (!IsBusy()) return;
  Progress.Take();
  if (TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(PourId)) pour->SetShown(1);
  Copy.reset();
  PourId = 0;
}

bool TBackgroundPourFill::Poll(const std::function<void(const std::string&)>& show) {
  if (!IsBusy()) return false;
  // Read the end first: every text posted before it is then in this take.
  const bool ended = Ended.load(std::memory_order_acquire);
  for (const std::string& text : Progress.Take())
    if (show) show(text);
  if (!ended) return false;
  if (Worker.joinable()) Worker.join();
  if (TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(PourId)) {
    if (Failure.empty()) pour->Assign(Copy.get());
    pour->SetShown(1);
    TDealSmartCopper(Database).DrawPour(pour, 1);
  }
  Copy.reset();
  PourId = 0;
  return true;
}

}  // namespace board
