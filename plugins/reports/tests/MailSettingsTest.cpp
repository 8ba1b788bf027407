// "MailSet.Ini": the settings as the sender reads them and the recipient list.

#include <gtest/gtest.h>

#include "plugins/reports/MailSettings.h"
#include "plugins/reports/tests/ReportsFixtures.h"

namespace reports {
namespace {

// Runs the mail settings through an ini text in memory, and through a real folder only where the
// file itself is loaded. The recipient list spans two sections: MailCount in MailListCount bounds
// the numbered keys in MailReceve, so reading needs both. What is written is turned into text and
// parsed again before it is compared, so the checks cover the whole round trip.
TEST(MailSettings, SenderReadsTheSettingsWithTheirDefaults) {
  struct Case {
    const char* Name;
    const char* Text;
    std::int32_t Port;
    bool NeedAuth;
  };
  // Port 25 and authentication on are the defaults. Section and key names match in any case. A
  // port must be decimal throughout: 5x87 is not cut to 5, and $24B is not read as 587.
  const Case cases[] = {
      {"all keys", "[MailSet]\r\nSmtpServer=mail.example\r\nSmtpPort=587\r\nNeedAuth=0\r\n", 587, false},
      {"no port key", "[MailSet]\r\nSmtpServer=mail.example\r\n", 25, true},
      {"a port that is no number", "[mailset]\nsmtpport=5x87\n", 25, true},
      {"a hexadecimal port", "[MailSet]\nSmtpPort=$24B\n", 25, true},
  };
  for (const Case& c : cases) {
    TIniFile ini;
    ini.Parse(c.Text);
    TMailSender settings;
    ReadMailSettings(ini, settings);
    EXPECT_EQ(settings.SmtpPort, c.Port) << c.Name;
    EXPECT_EQ(settings.NeedAuth, c.NeedAuth) << c.Name;
  }
  testing::TempFolder folder;
  TMailSender untouched;
  // Without a file the port stays 0; the default of 25 is applied only once a file has been read,
  // as the last check shows.
  LoadMailSettings(folder.Path.string(), untouched);  // no file: as made
  EXPECT_EQ(untouched.SmtpPort, 0);
  testing::WriteFile(folder / "MailSet.Ini", "[MailSet]\r\nSmtpServer=h\r\nSenderMail=a@b\r\nSenderName=A\r\n");
  TMailSender read;
  // The folder is accepted with a trailing slash as well as without one.
  LoadMailSettings(folder.Path.string() + "/", read);
  EXPECT_EQ(read.SmtpServer, "h");
  EXPECT_EQ(read.SenderMail, "a@b");
  EXPECT_EQ(read.SmtpPort, 25);
}

TEST(MailSettings, RecipientsStoredWithTheirCheckMarksAndReadBack) {
  TIniFile ini;
  ini.Parse("[MailSet]\r\nSmtpServer=h\r\n[MailReceve]\r\nNum3=old@left\r\n");
  const std::vector<TRecipient> list = {{"first@example", true}, {"second@example", false}};
  WriteRecipients(ini, list);
  EXPECT_EQ(ini.ReadString("MailListCount", "MailCount"), "2");
  // The check mark is stored as a suffix of the address, and an unchecked recipient is stored
  // without it.
  EXPECT_EQ(ini.ReadString("MailReceve", "Num1"), "first@example@-True-@");
  EXPECT_EQ(ini.ReadString("MailReceve", "Num2"), "second@example");
  EXPECT_EQ(ini.ReadString("MailReceve", "Num3"), "old@left");  // left, but beyond the count
  TIniFile back;
  back.Parse(ini.Text());
  EXPECT_EQ(ReadRecipients(back), list);
  EXPECT_EQ(back.ReadString("MailSet", "SmtpServer"), "h");
}

TEST(MailSettings, RecipientListEdges) {
  struct Case {
    const char* Name;
    const char* Text;
    std::vector<TRecipient> Expected;
  };
  // Blank or absent numbers are passed over, not taken as the end. The huge count is the largest
  // signed 32-bit value, so a loop counter running past it would overflow; Num01 does not stand in
  // for Num1.
  const std::vector<Case> cases = {
      {"blank entries skipped", "[MailListCount]\nMailCount=3\n[MailReceve]\nNum1=a@b\nNum2=  \nNum3=c@d@-True-@\n",
       {{"a@b", false}, {"c@d", true}}},
      {"the count bounds the reading", "[MailListCount]\nMailCount=1\n[MailReceve]\nNum1=a@b\nNum2=c@d\n",
       {{"a@b", false}}},
      {"no count", "[MailReceve]\nNum1=a@b\n", {}},
      {"count no number", "[MailListCount]\nMailCount=x\n[MailReceve]\nNum1=a@b\n", {}},
      {"huge count", "[MailListCount]\nMailCount=2147483647\n[MailReceve]\nNum2=b@c\nNum01=x@y\n", {{"b@c", false}}},
  };
  for (const Case& c : cases) {
    TIniFile ini;
    ini.Parse(c.Text);
    EXPECT_EQ(ReadRecipients(ini), c.Expected) << c.Name;
  }
}

TEST(MailSettings, AValueWithALineBreakCannotAddKeys) {
  TIniFile ini;
  // Only the text before the line break comes back as the value, and the lines after it must not
  // turn into a section or a key.
  ini.WriteString("MailSet", "SenderName", "A\r\n[MailSet]\r\nSmtpServer=evil");
  TIniFile back;
  back.Parse(ini.Text());
  EXPECT_EQ(back.ReadString("MailSet", "SenderName"), "A");
  EXPECT_FALSE(back.HasKey("MailSet", "SmtpServer"));
}

}  // namespace
}  // namespace reports
