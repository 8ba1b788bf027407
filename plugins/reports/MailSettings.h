#pragma once
// "MailSet.Ini": the report mail's server and sender settings and its recipient
// list, an INI file of the suite's own in the program folder. Section "MailSet"
// holds the server settings, "MailListCount" the number of recipients and
// "MailReceve" the recipients as "Num1", "Num2", ..., a checked one marked by
// "@-True-@" after its address. The login password is never kept in this file
// (see MailPassword.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IniFile.h"

namespace reports {

inline constexpr std::string_view kMailSetFileName = "MailSet.Ini";
inline constexpr std::string_view kCheckedMark = "@-True-@";
// The INI document of the platform layer: names without regard to case, raw values.
using platform::TIniFile;

// The path of "MailSet.Ini" for a settings folder; an empty folder means the
// program folder, never the working folder.
std::string MailSetPath(std::string_view settingsFolder);

// The settings as read for sending.
struct TMailSender {
  std::string SmtpServer;
  std::int32_t SmtpPort = 0;
  std::string SenderMail;
  std::string SenderName;
  std::string UserName;
  bool NeedAuth = false;
};

// Reads the settings of a folder's "MailSet.Ini"; a missing file leaves `settings`
// as it is. A port that is absent or no decimal number reads as 25.
void LoadMailSettings(std::string_view settingsFolder, TMailSender& settings);
void ReadMailSettings(const TIniFile& ini, TMailSender& settings);

struct TRecipient {
  std::string Address;
  bool Checked = false;
  bool operator==(const TRecipient&) const = default;
};

// The recipient list: "MailCount" entries, blank ones skipped.
std::vector<TRecipient> ReadRecipients(const TIniFile& ini);
void WriteRecipients(TIniFile& ini, const std::vector<TRecipient>& recipients);

}  // namespace reports
