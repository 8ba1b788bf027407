#pragma once
// The worker of the library search: copies every footprint whose name contains
// the search text (any letter case) into a result library, either from a list
// of installed libraries or from every footprint library file under a folder.
//
// It runs on a thread of its own. The window thread pauses, resumes and stops
// it; the worker honours those requests only between two footprints or two
// files, so a paused or stopped worker never holds a half-copied footprint and
// the result library is whole whenever the window thread looks at it. The
// worker is joined before it is freed. Progress texts go through the callback,
// on the worker's thread: the caller passes them on to its own thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace board {

class TFotrelDatabase;

class TPcbFindComponentThread {
 public:
  using ProgressFunc = std::function<void(const std::string&)>;

  TPcbFindComponentThread() = default;
  // Stops the worker and joins it.
  ~TPcbFindComponentThread();
  TPcbFindComponentThread(const TPcbFindComponentThread&) = delete;
  TPcbFindComponentThread& operator=(const TPcbFindComponentThread&) = delete;

  // Mode 1 searches the library list; any other mode walks the start folder.
  // Empties the visited files; not finished. Only before Start.
  void Init(TFotrelDatabase* resultLibrary, std::vector<TFotrelDatabase*> libraryList, std::int32_t mode,
            ProgressFunc progress, std::string searchText, std::string startFolder);
  // Starts the thread (once).
  void Start();
  bool IsStarted() const { return Thread.joinable(); }
  std::uint8_t IsFinished() const { return Finished.load(); }

  // Asks the worker to wait at its next stop point; returns at once.
  void RequestPause();
  // Asks and waits until the worker waits (or has ended).
  void Pause();
  void Resume();
  // True while the worker waits at a stop point.
  bool IsPaused() const;
  // Asks the worker to end at its next stop point; returns at once.
  void RequestStop();
  // Asks and joins. Safe on a worker that never started or has ended.
  void Stop();

  // The path was searched in this run (compared ignoring letter case).
  bool IsVisited(const std::string& path) const;

 private:
  void Execute();
  void SearchLibraryList();
  // Every footprint library file below the folder, each real folder once
  // (platform/FolderWalk.h). False when stopped.
  bool SearchFolder(const std::string& folder);
  bool SearchFile(const std::string& path);
  // The stop point: waits while paused; false when the worker is to end.
  bool Checkpoint();

  TFotrelDatabase* ResultLibrary = nullptr;  // not owned
  std::vector<TFotrelDatabase*> LibraryList;  // not owned
  std::int32_t Mode = 0;
  ProgressFunc Progress;
  std::string SearchText;  // folded
  std::string StartFolder;
  std::unordered_set<std::string> VisitedFiles;  // folded, resolved paths
  std::atomic<std::uint8_t> Finished{0};

  mutable std::mutex Lock;
  std::condition_variable Changed;
  bool PauseRequested = false;
  bool StopRequested = false;
  bool Waiting = false;
  bool Ended = false;
  std::thread Thread;
};

}  // namespace board
