/*
 * Splits filter texts, completes typed file names and passes each dialog request to the handler
 * held in one process-wide atomic pointer. Each asking function loads that pointer once, so the
 * handler it tested is the one it calls. The scripted handler logs a request before it looks for
 * an answer, so cancelled dialogs are recorded too.
 */
#include "platform/FileDialog.h"

#include <atomic>

#include "platform/ProgramStart.h"

namespace platform {

namespace {

std::atomic<FileDialogHandler*> g_fileDialogHandler{nullptr};

}  // namespace

std::vector<FileFilterEntry> SplitFileFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // With `<=` a text ending in '|' still gives one last empty part: "A|" gives "A" and "", which
  // pair up as an entry with empty patterns.
  while (start <= filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
    parts.emplace_back(filter.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::vector<FileFilterEntry> entries;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back({parts[i], parts[i + 1]});
  return entries;
}

std::string AddMissingExtension(std::string_view path, std::string_view extension) {
  const std::size_t slash = path.find_last_of('/');
  // Judged by the part after the last '/': "v1.2/Board" has no dot in its name and gets the
  // extension, and a path ending in '/' has no name and comes back unchanged.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (name.empty() || (dot != std::string_view::npos && dot > 0)) return std::string(path);
  return std::string(path) + std::string(extension);
}

FileDialogHandler* SetFileDialogHandler(FileDialogHandler* handler) { return g_fileDialogHandler.exchange(handler); }

FileDialogHandler* CurrentFileDialogHandler() { return g_fileDialogHandler.load(); }

std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) {
  if (FileDialogHandler* handler = g_fileDialogHandler.load()) return handler->ChooseOpenFile(request);
  return std::nullopt;
}

std::optional<SaveFileAnswer> ChooseSaveFile(const SaveFileRequest& request) {
  if (FileDialogHandler* handler = g_fileDialogHandler.load()) return handler->ChooseSaveFile(request);
  return std::nullopt;
}

bool OpenInTextEditor(const std::string& path) {
  if (FileDialogHandler* handler = g_fileDialogHandler.load()) return handler->OpenInTextEditor(path);
  return ShowWithDesktop(path, kDesktopOpenerAnswerMilliseconds);
}

std::optional<std::string> ScriptedFileDialog::ChooseOpenFile(const OpenFileRequest& request) {
  asked_.push_back(request);
  if (answers_.empty()) return std::nullopt;
  // Moved out before pop_front destroys the element; a queued nullopt is used up as a cancel of
  // its own.
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<SaveFileAnswer> ScriptedFileDialog::ChooseSaveFile(const SaveFileRequest& request) {
  saveAsked_.push_back(request);
  if (saveAnswers_.empty()) return std::nullopt;
  std::optional<SaveFileAnswer> answer = std::move(saveAnswers_.front());
  saveAnswers_.pop_front();
  return answer;
}

bool ScriptedFileDialog::OpenInTextEditor(const std::string& path) {
  opened_.push_back(path);
  return !failOpening_;
}

}  // namespace platform
