#pragma once
// The installer's texts in its two languages, and the language it chooses from
// the system's locale.

#include <string>
#include <string_view>

#include "install/core/SetupNames.h"

namespace setup {

struct TSetupTexts {
  const char* Caption;       // every page's window caption
  const char* Title;         // the title label
  const char* Prev;
  const char* Next;
  const char* Cancel;
  const char* Accept;        // read-me page: the accept box
  const char* ReadMe;        // read-me page: its heading
  const char* Path;          // destination page: the path label
  const char* Browse;        // destination page: the browse button
  const char* Modules;       // modules page: the group
  const char* Toldan;
  const char* Symvar;
  const char* Brevan;
  const char* Fotrel;
  const char* Desktop;       // modules page: the desktop shortcut
  const char* Copying;       // copy page: the group
  const char* Finish;        // completion page: the finish button
  const char* ExitQuestion;  // Cancel's question
  // The paragraphs of the welcome, destination, copy and completion pages.
  const char* WelcomeText;
  const char* DestinationText;
  const char* CopyText;
  const char* CompleteText;
  // The completion page's paragraph after a copy that failed.
  const char* FailedText;
  // The completion page: the heading of the files kept because they were changed.
  const char* KeptText;
};

// The texts of "Chinese"; of "English" for any other language.
const TSetupTexts& SetupTexts(const std::string& language);

// "Chinese" for a locale name of Chinese in the simplified script (zh_CN, zh_SG,
// zh_Hans, "zh_CN.UTF-8", ...), "English" for any other (zh_TW, zh_HK, en_US, C).
std::string LanguageOfLocale(std::string_view locale);

// The language of the process's locale: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, as the C library chooses a message language.
std::string SystemLanguage();

}  // namespace setup
