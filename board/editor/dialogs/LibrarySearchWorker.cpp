/*
 * Runs a footprint name search on its own thread, with one mutex and one condition variable
 * serving both directions: the window thread waits in Pause for the worker to settle, and the
 * worker waits in Checkpoint to be resumed or stopped. The pause, stop, waiting and ended flags
 * are touched under the lock. The search inputs are not locked; Init sets them before Start, and
 * the running worker then reads them. Finished is atomic, so it can be polled without the lock.
 */
#include "board/editor/dialogs/LibrarySearchWorker.h"

#include <filesystem>
#include <system_error>

#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "platform/FolderWalk.h"
#include "platform/Texts.h"

namespace board {

namespace fs = std::filesystem;

namespace {

// The caller folds the search text beforehand, as Init does, so just the name is folded here. A
// null footprint never matches.
bool NameMatches(const TFootprint* footprint, const std::string& foldedText) {
  return footprint != nullptr && platform::FoldedText(footprint->GetName()).find(foldedText) != std::string::npos;
}

// The path with links and "." / ".." resolved, so that one file reached along
// two paths is known as one; the path itself when it cannot be resolved.
std::string ResolvedPath(const fs::path& path) {
  std::error_code error;
  const fs::path resolved = fs::canonical(path, error);
  return error ? path.string() : resolved.string();
}

}  // namespace

TPcbFindComponentThread::~TPcbFindComponentThread() { Stop(); }

void TPcbFindComponentThread::Init(TFotrelDatabase* resultLibrary, std::vector<TFotrelDatabase*> libraryList,
                                   std::int32_t mode, ProgressFunc progress, std::string searchText,
                                   std::string startFolder) {
  // A running worker reads these fields without the lock, so they must not change under it.
  if (IsStarted()) return;
  ResultLibrary = resultLibrary;
  LibraryList = std::move(libraryList);
  Mode = mode;
  Progress = std::move(progress);
  SearchText = platform::FoldedText(searchText);
  StartFolder = std::move(startFolder);
  VisitedFiles.clear();
  Finished = 0;
}

void TPcbFindComponentThread::Start() {
  if (IsStarted()) return;
  Thread = std::thread([this] { Execute(); });
}

// No notify is needed: nobody waits for this flag to become true, and the worker reads it at its
// next checkpoint.
void TPcbFindComponentThread::RequestPause() {
  std::lock_guard<std::mutex> guard(Lock);
  PauseRequested = true;
}

void TPcbFindComponentThread::Pause() {
  std::unique_lock<std::mutex> guard(Lock);
  PauseRequested = true;
  // Without a thread nobody would set Waiting or Ended, and the wait would never return. The
  // request stays set, so a worker started later waits at its first checkpoint.
  if (!Thread.joinable()) return;
  Changed.wait(guard, [this] { return Waiting || Ended; });
}

void TPcbFindComponentThread::Resume() {
  {
    std::lock_guard<std::mutex> guard(Lock);
    PauseRequested = false;
  }
  Changed.notify_all();
}

bool TPcbFindComponentThread::IsPaused() const {
  std::lock_guard<std::mutex> guard(Lock);
  return Waiting;
}

void TPcbFindComponentThread::RequestStop() {
  {
    std::lock_guard<std::mutex> guard(Lock);
    StopRequested = true;
  }
  Changed.notify_all();
}

void TPcbFindComponentThread::Stop() {
  RequestStop();
  if (Thread.joinable()) Thread.join();
}

bool TPcbFindComponentThread::Checkpoint() {
  std::unique_lock<std::mutex> guard(Lock);
  // A stop outranks a pause, here and in the wait below; otherwise joining a paused worker would
  // hang.
  if (PauseRequested && !StopRequested) {
    Waiting = true;
    // Wakes a window thread blocked in Pause. The wait that follows releases the lock, so Pause
    // can go on.
    Changed.notify_all();
    Changed.wait(guard, [this] { return !PauseRequested || StopRequested; });
    Waiting = false;
  }
  return !StopRequested;
}

bool TPcbFindComponentThread::IsVisited(const std::string& path) const {
  return VisitedFiles.count(platform::FoldedText(path)) != 0;
}

void TPcbFindComponentThread::Execute() {
  bool whole = true;
  if (Checkpoint()) {
    if (Mode == 1) SearchLibraryList();
    else {
      std::string folder = StartFolder;
      // "Library" becomes "Library/". Emptiness is tested first because back() on an empty string
      // is undefined.
      if (folder.empty() || folder.back() != '/') folder += '/';
      whole = SearchFolder(folder);
    }
  }
  {
    std::lock_guard<std::mutex> guard(Lock);
    // A stopped run leaves Finished at 0, yet Ended is set in both cases, so Pause cannot wait for
    // a thread that is gone.
    if (whole && !StopRequested) Finished = 1;
    Ended = true;
  }
  Changed.notify_all();
}

void TPcbFindComponentThread::SearchLibraryList() {
  for (TFotrelDatabase* library : LibraryList) {
    if (library == nullptr) continue;
    for (std::int32_t i = 0; i < library->GetFootprintCount(); ++i) {
      if (!Checkpoint()) return;
      TFootprint* footprint = library->GetFootprint(i);
      if (ResultLibrary != nullptr && NameMatches(footprint, SearchText)) ResultLibrary->AddFootprint(footprint, 0);
    }
    if (Progress) Progress(library->GetFolder() + library->GetFileName());
    if (!Checkpoint()) return;
  }
}

bool TPcbFindComponentThread::SearchFolder(const std::string& folder) {
  return platform::WalkFolderTree(folder, [this] { return Checkpoint(); }, [this](const std::string& path) {
    // True means go on, so other files are passed over. The whole path is tested: a file in a
    // folder named "old.fotrel" is tried as well.
    return platform::FoldedText(path).find(".fotrel") == std::string::npos || SearchFile(path);
  });
}

bool TPcbFindComponentThread::SearchFile(const std::string& path) {
  const std::string resolved = ResolvedPath(path);
  // A file seen before counts as done, not as a stop. It is recorded before it is read, so an
  // unreadable file is not tried again.
  if (IsVisited(resolved)) return true;
  VisitedFiles.insert(platform::FoldedText(resolved));
  // One file in memory at a time; a file that is no footprint library adds
  // nothing, silently (there is no window on this thread).
  TPureFotrelDatabase snapshot(0);
  if (ReadFootprintLibraryFile(snapshot, path, 0)) {
    TFotrelDatabase library(0);
    library.LoadFromSnapshot(snapshot);
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
      if (!Checkpoint()) return false;
      TFootprint* footprint = library.GetFootprint(i);
      if (ResultLibrary != nullptr && NameMatches(footprint, SearchText)) ResultLibrary->AddFootprint(footprint, 0);
    }
  }
  if (Progress) Progress(path);
  return true;
}

}  // namespace board
