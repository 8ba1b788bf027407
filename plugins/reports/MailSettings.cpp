/*
 * Maps the mail settings and the recipient list to and from an INI document. MailSetPath gives the
 * file's place, LoadMailSettings loads it and passes the document to ReadMailSettings.
 * ReadRecipients and WriteRecipients work on a document the caller supplies and share one
 * numbering, from 1 up to the stored count.
 */
#include "plugins/reports/MailSettings.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/Texts.h"

namespace reports {

std::string MailSetPath(std::string_view settingsFolder) {
  std::string folder(settingsFolder);
  if (folder.empty()) folder = platform::ProgramFolder();
  // A separator is added only where none is there: "conf" and "conf/" both give
  // "conf/MailSet.Ini".
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + std::string(kMailSetFileName);
}

void ReadMailSettings(const TIniFile& ini, TMailSender& settings) {
  settings.SmtpServer = ini.ReadString("MailSet", "SmtpServer");
  std::int32_t port = 25;
  const std::string portText = ini.ReadString("MailSet", "SmtpPort");
  const std::string_view digits = platform::TrimBlanks(portText);
  // Only plain digits pass, so a sign or a hexadecimal form is refused before the conversion. The
  // port is then set again, whatever a failed conversion left in it.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      !platform::TryStrToInt(digits, port))
    port = 25;
  settings.SmtpPort = port;
  settings.SenderMail = ini.ReadString("MailSet", "SenderMail");
  settings.SenderName = ini.ReadString("MailSet", "SenderName");
  settings.UserName = ini.ReadString("MailSet", "UserName");
  std::int32_t needAuth = 1;
  // Only a value that reads as the number 0 turns authentication off; a missing or unreadable one
  // leaves it on.
  settings.NeedAuth = !(platform::TryStrToInt(ini.ReadString("MailSet", "NeedAuth", "1"), needAuth) && needAuth == 0);
}

void LoadMailSettings(std::string_view settingsFolder, TMailSender& settings) {
  TIniFile ini;
  if (!ini.Load(MailSetPath(settingsFolder))) return;
  ReadMailSettings(ini, settings);
}

std::vector<TRecipient> ReadRecipients(const TIniFile& ini) {
  std::int32_t count = 0;
  if (!platform::TryStrToInt(platform::TrimBlanks(ini.ReadString("MailListCount", "MailCount")), count) || count < 0)
    count = 0;
  // The keys "Num1" to "Num<count>" in number order, found from the keys there
  // are, so that a huge count costs nothing.
  std::vector<std::pair<std::int32_t, std::string>> numbered;
  for (const auto& [key, value] : ini.Entries("MailReceve")) {
    // The length test makes sure that there is a character after "Num". Refusing a leading 0 rules
    // out "Num0" and also "Num01", which would otherwise claim the same place as "Num1".
    if (key.size() < 4 || !platform::SameText(key.substr(0, 3), "Num") || key[3] == '0') continue;
    const std::string digits = key.substr(3);
    std::int32_t k = 0;
    if (digits.find_first_not_of("0123456789") != std::string::npos || !platform::TryStrToInt(digits, k)) continue;
    if (k >= 1 && k <= count) numbered.emplace_back(k, value);
  }
  // Sorted by number, not by text, so "Num10" comes after "Num2".
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TRecipient> recipients;
  for (const auto& [k, value] : numbered) {
    if (platform::TrimBlanks(value).empty()) continue;
    const std::size_t mark = value.find(kCheckedMark);
    // Everything from the mark on is cut off, so the address never contains it.
    if (mark != std::string::npos)
      recipients.push_back({value.substr(0, mark), true});
    else
      recipients.push_back({value, false});
  }
  return recipients;
}

// Does not remove old keys: after a shorter list is written, higher "Num" keys may remain, and the
// new count makes ReadRecipients pass over them.
void WriteRecipients(TIniFile& ini, const std::vector<TRecipient>& recipients) {
  ini.WriteString("MailListCount", "MailCount", std::to_string(recipients.size()));
  for (std::size_t i = 0; i < recipients.size(); ++i)
    ini.WriteString("MailReceve", "Num" + std::to_string(i + 1),
                    recipients[i].Address + (recipients[i].Checked ? std::string(kCheckedMark) : std::string()));
}

}  // namespace reports
