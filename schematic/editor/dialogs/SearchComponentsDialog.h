#pragma once
// "Libraries Search": finds components by a text in symbol library files, either
// the installed libraries or every library below a folder, in a worker thread
// so that the window stays responsive and the user can stop it. The worker
// never touches a widget: it posts each result row, each status text and any
// loader message to the dialog's thread, and ends with an end message that
// carries its search number. The dialog sets the stop flag and joins its worker
// before it closes or goes, so no worker outlives the dialog it posts to.

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;

namespace schematic {

class TEFotrelStack;
class TSchComponent;

inline constexpr std::string_view kSearchingText = "正在搜索中......";
inline constexpr std::string_view kSearchDoneText = "搜索完成！";
inline constexpr std::string_view kSearchStoppedText = "搜索被终止。";

// Every plain file below folder (sub-folders walked first where they come, each
// real folder once: platform/FolderWalk.h) whose extension equals `extension`
// without regard to case, or any file for ".*". A missing folder gives none; the
// walk ends early once stopFlag is set.
std::vector<std::string> FindFiles(std::string folder, std::string_view extension,
                                   const std::atomic<std::uint8_t>& stopFlag);
// A path as the status bar shows it: whole up to 50 characters, otherwise its
// first 35, seven full stops and the part from its last separator.
std::string ShortSearchPath(std::string_view path);

class TSearchComponentsDlg;

// The worker of one search. Posts to the dialog only through queued calls; the
// dialog joins it before the dialog is freed.
class TSearchComponentThread {
 public:
  // Starts at once. libraryFiles: the installed libraries' paths in number order
  // (used when useInstalled is 1), taken on the window thread.
  TSearchComponentThread(std::string searchText, std::string path, std::uint8_t useInstalled,
                         std::vector<std::string> libraryFiles, TSearchComponentsDlg* dialog, std::int32_t id);
  ~TSearchComponentThread();
  TSearchComponentThread(const TSearchComponentThread&) = delete;
  TSearchComponentThread& operator=(const TSearchComponentThread&) = delete;

  std::int32_t Id() const { return Id_; }
  void Join();

 private:
  void Execute();

  std::string SearchText;
  std::string Path;
  std::uint8_t UseInstalled;
  std::vector<std::string> LibraryFiles;
  TSearchComponentsDlg* Dialog;
  std::int32_t Id_;
  std::thread Worker;
};

class TSearchComponentsDlg : public QDialog {
 public:
  explicit TSearchComponentsDlg(QWidget* parent = nullptr);
  // Stops and joins a running worker.
  ~TSearchComponentsDlg() override;

  QLineEdit* SearchEdit;
  QRadioButton* AvailableButton;  // "  Available libraries "
  QRadioButton* OnPathButton;     // "  Libraries On Parh"
  QLineEdit* PathEdit;
  QPushButton* PathButton;  // "..."
  QPushButton* SearchButton;
  QPushButton* StopButton;
  QPushButton* AddToLibButton;
  QPushButton* CloseButton;
  QTreeWidget* ResultList;
  QStatusBar* StatusBar;

  void Setup(TEFotrelStack* libraries, std::vector<TSchComponent*>* componentList, std::string_view language,
             std::vector<TSchComponent*>* secondList);
  void ScopeChanged();
  void PathButtonClick();
  void SearchButtonClick();
  void StopButtonClick();
  void AddToLibButtonClick();
  // The end message of the worker numbered id; a late one of an older worker is ignored.
  void SearchEnded(std::int32_t id);

  // What the worker posts (window thread).
  void AddResultRow(const std::string& name, const std::string& description, const std::string& path);
  void ShowStatus(const std::string& text);
  void ShowLoaderMessage(const std::string& text);

  const std::atomic<std::uint8_t>& StopFlag() const { return stopFlag_; }
  std::uint8_t Running() const { return running_; }
  std::string StatusText() const;
  // The main window's library box refilled after AddToLib added libraries.
  std::function<void()> LibrariesAdded;
  // The folder chooser of "..." (the toolkit's unless replaced).
  std::function<std::string(const std::string& start)> ChooseFolder;
  // Waits for the running worker, if any (tests; the dialog does it on close).
  void WaitForWorker();

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void StopAndJoin();

  TEFotrelStack* libraries_ = nullptr;
  std::vector<TSchComponent*>* componentList_ = nullptr;
  std::vector<TSchComponent*>* secondList_ = nullptr;
  std::atomic<std::uint8_t> stopFlag_{0};
  std::uint8_t running_ = 0;
  std::int32_t lastId_ = 0;
  std::unique_ptr<TSearchComponentThread> thread_;
};

}  // namespace schematic
