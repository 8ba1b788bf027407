#include "install/uninstall/UnInstallRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "install/core/SetupNames.h"
#include "platform/MessageBox.h"

namespace uninstall {

namespace {

bool IsChinese(std::string_view language) { return language == setup::kChinese; }

void AddLines(std::string& text, std::string_view heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  text += "\n\n";
  text += heading;
  for (const std::string& line : lines) text += "\n" + line;
}

// The lock of one run on the records it undoes: an exclusive flock on the open
// "UnInstall.Ini", held until the run ends (the file is removed meanwhile; the
// lock stays on what is open).
class TRecordsLock {
 public:
  enum class TState { Held, Busy, Missing };

  explicit TRecordsLock(const std::string& path) {
    Descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (Descriptor < 0) return;
    if (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
      State = TState::Busy;
      return;
    }
    // The records still lie at their path: not removed (or replaced) by a run
    // that held the lock before this one took it.
    struct stat opened {}, named {};
    if (::fstat(Descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino && S_ISREG(named.st_mode))
      State = TState::Held;
  }
  ~TRecordsLock() {
    if (Descriptor >= 0) ::close(Descriptor);
  }
  TRecordsLock(const TRecordsLock&) = delete;
  TRecordsLock& operator=(const TRecordsLock&) = delete;

  TState Get() const { return State; }

 private:
  int Descriptor = -1;
  TState State = TState::Missing;
};

}  // namespace

std::string QuestionText(std::string_view language) {
  return IsChinese(language) ? "是否要卸载Zentrio软件及其全部组件？"
                             : "Do you want to remove Zentrio software and all of its components?";
}

std::string CaptionText(std::string_view language) {
  return IsChinese(language) ? "Zentrio软件卸载" : "The uninstallation of Zentrio software";
}

std::string MissingRecordsText(std::string_view language) {
  return IsChinese(language) ? "找不到文件 UnInstall.Ini，没有删除任何内容。"
                             : "Can not Find File Named UnInstall.Ini: nothing was removed.";
}

std::string RunningText(std::string_view language) {
  return IsChinese(language) ? "Zentrio软件的另一个卸载程序正在运行，没有删除任何内容。"
                             : "Another uninstallation of Zentrio software is running: nothing was removed.";
}

std::string ClosingText(std::string_view language, const setup::TUndoReport& report) {
  std::string text = IsChinese(language) ? "Zentrio软件已卸载。" : "Zentrio software has been removed.";
  AddLines(text,
           IsChinese(language) ? "以下文件在安装后被修改过，已保留："
                               : "These files were changed after the installation and were kept:",
           report.Changed);
  AddLines(text,
           IsChinese(language) ? "安装后保存的文件已连同其文件夹一起保留："
                               : "Files saved after the installation were kept with their folder:",
           report.KeptFolders);
  AddLines(text,
           IsChinese(language) ? "以下记录的文件不属于本次安装，未被删除："
                               : "These recorded files are not part of the installation and were left in place:",
           report.Refused);
  return text;
}

TRunResult RunUninstall(const std::string& destination, const std::string& self, std::string_view language,
                        std::string* closing) {
  // Without its records the folder is not an install of ours (the build's own
  // program folder, say, or one a run has undone already): nothing is removed,
  // not even the uninstaller.
  const TRecordsLock lock((std::filesystem::path(destination) / setup::kUninstallIniName).string());
  if (lock.Get() == TRecordsLock::TState::Busy) {
    platform::ShowMessageBox(RunningText(language), CaptionText(language), platform::MsgIcon::Error);
    return TRunResult::Running;
  }
  if (lock.Get() == TRecordsLock::TState::Missing) {
    platform::ShowMessageBox(MissingRecordsText(language), CaptionText(language), platform::MsgIcon::Error);
    return TRunResult::NoRecords;
  }
  if (platform::ShowMessageBox(QuestionText(language), CaptionText(language), platform::MsgIcon::Question,
                               platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return TRunResult::Declined;
  const setup::TUndoReport report = setup::UndoInstall(destination, {self});
  const std::string text = ClosingText(language, report);
  if (closing) *closing = text;
  platform::ShowMessageBox(text, CaptionText(language), platform::MsgIcon::Information);
  return TRunResult::Removed;
}

}  // namespace uninstall
