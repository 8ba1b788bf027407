#pragma once
// Choosing a file to open and showing a text file to the user. Model code asks
// through the free functions below; the process's current handler answers: the
// Qt file dialog and the desktop's opener in the programs
// (platform/qt/QtFileDialog.h), a script in tests (ScriptedFileDialog).

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One choice of a file filter: the text the dialog shows and its patterns
// ("*.net", or several separated by ';').
struct FileFilterEntry {
  std::string Description;
  std::string Patterns;
  bool operator==(const FileFilterEntry&) const = default;
};

// A filter in the suite's form, descriptions and patterns alternating, each
// ended by '|' but the last ("Text File(*.txt)|*.txt|All Files|*.*"). A
// description without its pattern at the end is dropped.
std::vector<FileFilterEntry> SplitFileFilter(std::string_view filter);

struct OpenFileRequest {
  std::string Title;   // empty: the dialog's own
  std::string Filter;  // the suite's form
  int FilterIndex = 1;  // the entry selected first, counting from 1
  std::string Folder;   // empty: the dialog's own
  bool operator==(const OpenFileRequest&) const = default;
};

// A save dialog: the suite's filter with the entry selected first (counting from
// 1), the folder it opens in and the name it proposes.
struct SaveFileRequest {
  std::string Title;
  std::string Filter;
  int FilterIndex = 1;
  std::string Folder;
  std::string FileName;
  bool operator==(const SaveFileRequest&) const = default;
};

// The chosen path as typed (no extension added) and the filter entry chosen.
struct SaveFileAnswer {
  std::string Path;
  int FilterIndex = 1;
  bool operator==(const SaveFileAnswer&) const = default;
};

// The file a save dialog's path names: `extension` (".PCF") added to a file name
// typed without any ("Board" gives "Board.PCF"); a name with an extension of its
// own ("Board.pcf", "Board.v2") and an empty extension leave the path as it is. A
// leading dot does not start an extension (".PCF" gives ".PCF.PCF").
std::string AddMissingExtension(std::string_view path, std::string_view extension);

class FileDialogHandler {
 public:
  virtual ~FileDialogHandler() = default;
  // Shows an open-file dialog; the chosen file's path, or nullopt when the user
  // cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) = 0;
  // Shows a save-file dialog; nullopt when the user cancelled. A handler that
  // offers no save dialog cancels.
  virtual std::optional<SaveFileAnswer> ChooseSaveFile(const SaveFileRequest& /*request*/) { return std::nullopt; }
  // Opens the text file in the user's text editor without waiting for it; false
  // when no editor could be started.
  virtual bool OpenInTextEditor(const std::string& path) = 0;
};

// Makes the handler current for the whole process (nullptr: none) and returns the
// previous one. The caller keeps ownership and keeps the handler alive while current.
FileDialogHandler* SetFileDialogHandler(FileDialogHandler* handler);
FileDialogHandler* CurrentFileDialogHandler();

// Asks the current handler. Without one no file is chosen, as if the user cancelled.
std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request);
// Asks the current handler. Without one no file is chosen, as if the user cancelled.
std::optional<SaveFileAnswer> ChooseSaveFile(const SaveFileRequest& request);
// Asks the current handler. Without one the desktop's opener shows the file.
bool OpenInTextEditor(const std::string& path);

// Makes a handler current for a scope and puts the previous one back.
class ScopedFileDialogHandler {
 public:
  explicit ScopedFileDialogHandler(FileDialogHandler* handler) : previous_(SetFileDialogHandler(handler)) {}
  ~ScopedFileDialogHandler() { SetFileDialogHandler(previous_); }
  ScopedFileDialogHandler(const ScopedFileDialogHandler&) = delete;
  ScopedFileDialogHandler& operator=(const ScopedFileDialogHandler&) = delete;

 private:
  FileDialogHandler* previous_;
};

// For tests: answers the dialogs from a queue (nullopt is a cancel; with the queue
// empty the dialog is cancelled), keeps every request and the paths it was asked to
// open, and starts no editor.
class ScriptedFileDialog : public FileDialogHandler {
 public:
  void Push(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
  std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;
  bool OpenInTextEditor(const std::string& path) override;
  // The save dialogs' answers, a queue of their own (nullopt or none left: cancel).
  void PushSave(std::optional<SaveFileAnswer> answer) { saveAnswers_.push_back(std::move(answer)); }
  std::optional<SaveFileAnswer> ChooseSaveFile(const SaveFileRequest& request) override;
  const std::vector<SaveFileRequest>& SaveAsked() const { return saveAsked_; }

  const std::vector<OpenFileRequest>& Asked() const { return asked_; }
  const std::vector<std::string>& Opened() const { return opened_; }
  // From now on opening a file fails, as where no editor can be started (the
  // path is still kept).
  void FailOpening() { failOpening_ = true; }
  std::size_t Pending() const { return answers_.size(); }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::vector<OpenFileRequest> asked_;
  std::vector<std::string> opened_;
  std::deque<std::optional<SaveFileAnswer>> saveAnswers_;
  std::vector<SaveFileRequest> saveAsked_;
  bool failOpening_ = false;
};

}  // namespace platform
