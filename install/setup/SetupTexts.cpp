/*
 * Holds one table of texts per language and decides which language the installer starts from.
 * SystemLanguage picks a locale name out of the environment, LanguageOfLocale reduces it to one of
 * two language names, and SetupTexts maps such a name to its table. Whatever isn't recognized ends
 * in English at each of these steps.
 */
#include "install/setup/SetupTexts.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

namespace setup {

namespace {

// The values are matched to the fields of TSetupTexts by position alone, so a new text must be
// added at the same place in the struct and in both tables. Neighbouring literals without a comma
// form one text; a comma lost between two entries would shift all the later ones, and fields left
// over at the end would be null.
const TSetupTexts kEnglishTexts = {
    "The installtion of Zentrio software",
    "The installation wizard of Zentrio software",
    "Prev",
    "Next",
    "Cancel",
    "Accept",
    "Read me",
    "Path",
    "Brouse...",
    "Please choose the installtion of software module(s)",
    "Toldan",
    "Symvar",
    "Brevan",
    "Fotrel",
    "Create a shortcut on the desktop after the installation is completed",
    "Copying",
    "Finish",
    "Do you want to exit",
    "Welcome to the installation of the Zentrio software.\n\n"
    "Please close all other programs before you go on.\n\n"
    "Click Cancel to leave the installation, or Next to continue.",
    "The Zentrio software will be installed into the folder shown below.\n\n"
    "To install it into another folder, click Browse and choose one.",
    "The Zentrio software will now be installed on this computer.\n\n"
    "Click Cancel to stop the installation.",
    "The Zentrio software has been installed successfully.\n\n"
    "Click Finish to leave the installer.",
    "The Zentrio software could not be installed: some of its files could not be copied.\n\n"
    "Nothing was installed, and an earlier installation in this folder was left as it was.\n\n"
    "Click Finish to leave the installer.",
    "These files were changed after they were installed and were kept as they are; the version of this "
    "installation lies beside each, under its name followed by \".shipped\":",
};

// The texts are UTF-8, which is why the pages convert them with QString::fromUtf8.
const TSetupTexts kChineseTexts = {
    "Zentrio软件安装",
    "Zentrio软件安装向导",
    "上一步",
    "下一步",
    "取消",
    "接受",
    "自述文件",
    "路径",
    "浏览...",
    "请选择安装软件模块",
    "原理图",
    "原理图元器件库",
    "PCB",
    "PCB元器件库",
    "安装完成后在桌面创建快捷方式",
    "拷贝文件",
    "完成",
    "是否要退出安装程序",
    "欢迎安装Zentrio软件。\n\n"
    "继续之前，请关闭其他所有正在运行的程序。\n\n"
    "单击“取消”退出安装，单击“下一步”继续。",
    "Zentrio软件将安装到下面所示的文件夹中。\n\n"
    "如要安装到其他文件夹，请单击“浏览...”另选一个。",
    "现在将在本机上安装Zentrio软件。\n\n"
    "单击“取消”停止安装。",
    "Zentrio软件已成功安装。\n\n"
    "单击“完成”退出安装程序。",
    "Zentrio软件未能安装：有些文件无法拷贝。\n\n"
    "没有安装任何内容，此文件夹中原有的安装保持不变。\n\n"
    "单击“完成”退出安装程序。",
    "以下文件在安装后被修改过，已原样保留；本次安装的版本放在各文件旁边，文件名后加“.shipped”：",
};

}  // namespace

const TSetupTexts& SetupTexts(const std::string& language) {
  // The tables are static, so the reference stays valid for the whole run.
  return language == kChinese ? kChineseTexts : kEnglishTexts;
}

std::string LanguageOfLocale(std::string_view locale) {
  // The code set and the modifier ("zh_CN.UTF-8@pinyin") say nothing of the
  // language; QLocale gives a locale without a script its likely one (zh_SG:
  // simplified, zh_TW and zh_HK: traditional).
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  // The length is passed because a cut string_view isn't ended by a zero: for "zh_CN.UTF-8" the
  // name is the first 5 characters.
  const QLocale parsed(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  // Also covers short names such as "C", whatever QLocale made of them.
  if (name.size() < 2 || name.substr(0, 2) != "zh") return std::string(kEnglish);
  const bool simplified = parsed.language() == QLocale::Chinese && parsed.script() == QLocale::SimplifiedHanScript;
  return std::string(simplified ? kChinese : kEnglish);
}

std::string SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable with a value decides, even when it isn't Chinese: LC_ALL=C with
    // LANG=zh_CN gives English.
    if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
  }
  return std::string(kEnglish);
}

}  // namespace setup
