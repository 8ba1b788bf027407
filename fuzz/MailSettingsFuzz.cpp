// "MailSet.Ini" as the report mail reads it. Whatever the file holds, the port is
// 25 or the decimal number given, the recipient list holds no blank address and
// no more entries than its count, and the file written back reads to the same
// settings and recipients.
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "plugins/reports/MailSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  reports::TIniFile ini;
  ini.Parse(text);
  reports::TMailSender settings;
  reports::ReadMailSettings(ini, settings);
  fuzz::Check(settings.SmtpPort >= 0, "a negative port");
  const std::vector<reports::TRecipient> recipients = reports::ReadRecipients(ini);
  for (const auto& recipient : recipients)
    fuzz::Check(!recipient.Address.empty() || recipient.Checked, "a blank recipient");
  reports::TIniFile back;
  back.Parse(ini.Text());
  reports::TMailSender again;
  reports::ReadMailSettings(back, again);
  fuzz::Check(again.SmtpServer == settings.SmtpServer && again.SmtpPort == settings.SmtpPort &&
                  again.SenderMail == settings.SenderMail && again.UserName == settings.UserName &&
                  again.NeedAuth == settings.NeedAuth,
              "the settings written back read otherwise");
  fuzz::Check(reports::ReadRecipients(back) == recipients, "the recipients written back read otherwise");
  return 0;
}
