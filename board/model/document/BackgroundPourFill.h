#pragma once
// The background refill of one pour. The window thread hands the prepared pour
// over; a worker thread fills a copy of it and posts its progress texts; the
// window thread takes the texts, in the order they were posted, and at the end
// the result, which it assigns to the pour itself. The worker never touches the
// board, the live pour or a screen.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/RunSmartCopper.h"

namespace board {

class TSmartCopper;

// Texts posted from any thread and taken by the window thread, oldest first.
class TProgressPost {
 public:
  void Post(std::string text);
  std::vector<std::string> Take();
  // A progress callback that posts.
  TRun_SmartCopper::TProgress Poster();

 private:
  std::mutex Lock;
  std::vector<std::string> Texts;
};

class TBackgroundPourFill {
 public:
  // The board whose pour list the result goes back to; read on the window
  // thread only.
  explicit TBackgroundPourFill(TBrevanDatabase* database) : Database(database) {}
  // Waits for the worker; a result not taken over is dropped.
  ~TBackgroundPourFill();
  TBackgroundPourFill(const TBackgroundPourFill&) = delete;
  TBackgroundPourFill& operator=(const TBackgroundPourFill&) = delete;

  // Window thread. Hides the prepared pour and fills a copy of it on a worker;
  // the copy takes the pour's work lists over.
  // False, and nothing started, for nil, without a board, or while a fill is
  // under way (started and not yet taken over).
  bool Start(TSmartCopper* pour);
  // Window thread. Hands the texts posted since the last call to `show`, in
  // order. Once the worker has ended, takes the result over: the pour of the
  // id started with, when the board still has it, receives the filled copy and
  // is shown and drawn again. True when the result was taken over (or dropped
  // because the pour is gone); the fill is then no longer under way.
  bool Poll(const std::function<void(const std::string&)>& show);
  bool IsBusy() const { return Copy != nullptr; }
  // Window thread. Hands the texts posted since the last call to `show`, in
  // order, and nothing else.
  void ShowProgress(const std::function<void(const std::string&)>& show);
  // True once the worker has ended (filled or failed) and not yet taken over.
  bool HasEnded() const { return IsBusy() && Ended.load(std::memory_order_acquire); }
  // Window thread. Waits until the worker has ended; its result stays to be
  // taken over by Poll, which then takes it at once.
  void Wait();
  // Window thread. Waits for the worker and drops its result: the pour, when
  // the board still has it, is shown again as prepared. What closes the board
  // or deletes the pour calls it first.
  void Cancel();
  // Why the last fill taken over failed; empty when it was filled. A failed
  // fill leaves the pour as prepared and still ends, so the window side never
  // waits for it forever.
  const std::string& GetFailure() const { return Failure; }
  // Called on the worker thread after every posted text and once at the end
  // (after HasEnded turns true): the window side posts itself a wake-up through
  // its event loop there. Set before Start.
  void SetNotify(std::function<void()> notify) { Notify = std::move(notify); }
  // The fill the worker runs; the engine's fill unless replaced (a test makes
  // it slow or fail). Set before Start.
  using TFillRoutine = std::function<void(TRun_SmartCopper&, const TRun_SmartCopper::TProgress*)>;
  void SetFillRoutine(TFillRoutine fill) { Fill = std::move(fill); }
  // The id of the pour being filled, 0 when none.
  std::int32_t GetPourId() const { return PourId; }

 private:
  void Run();

  TBrevanDatabase* Database = nullptr;
  std::int32_t PourId = 0;
  std::unique_ptr<TRun_SmartCopper> Copy;  // the worker's only data while it runs
  TProgressPost Progress;
  std::atomic<bool> Ended{false};
  std::string Failure;      // written by the worker before Ended, read after it
  std::function<void()> Notify;
  TFillRoutine Fill;
  std::thread Worker;
};

}  // namespace board
