#include "install/uninstall/UnInstallRun.h"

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
  // program folder, say): nothing is removed, not even the uninstaller.
  if (!std::filesystem::is_regular_file(std::filesystem::path(destination) / setup::kUninstallIniName)) {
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
