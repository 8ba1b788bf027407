// Report mail against a real SMTP server (aiosmtpd) started on a local port:
// STARTTLS with a certificate made for the test, LOGIN, attachments, refused
// recipients, and a server without TLS that must never see the password.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/qt/tests/QtTestApp.h"
#include "plugins/reports/SendMail.h"
#include "plugins/reports/qt/MailDialogs.h"
#include "plugins/reports/qt/MailPassword.h"
#include "plugins/reports/tests/ReportsFixtures.h"

namespace reports {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// Port 0 in the zeroed address lets the kernel pick an unused port, and getsockname reads back
// which one. The socket is closed before the return so that the server process can bind the same
// number.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

// The server of one test, in a folder of its own; stopped when the test ends.
struct SmtpServer {
  // Members go only after the destructor body has run, so the folder still exists while "stop" is
  // written and the server shuts down.
  testing::TempFolder Folder;
  int Port = FreePort();
  // Stays false when the server never reports in; each test asserts it first, so that a server
  // that did not start is not mistaken for a mail failure.
  bool Ready = false;

  // The server is a separate process, so the two sides talk through files in the folder. "ready"
  // is polled 300 times at 50 ms, about 15 seconds at most, and the loop ends as soon as it
  // appears.
  explicit SmtpServer(bool tls) {
    platform::StartProgram("/usr/bin/python3",
                           {SUITE_SMTP_SERVER, Folder.Path.string(), std::to_string(Port), tls ? "tls" : "plain"});
    for (int i = 0; i < 300 && !Ready; ++i) {
      Ready = fs::exists(Folder.Path / "ready");
      if (!Ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Asks for the stop through a file, then waits up to 100 times 50 ms, about 5 seconds, until no
  // started program is left to reap.
  ~SmtpServer() {
    WriteFile(Folder / "stop", "");
    for (int i = 0; i < 100 && platform::ReapStartedPrograms() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::string Certificate() const { return Folder / "cert.pem"; }
  // Takes the folder of the settings, not the server's own. No password is written: a test has to
  // supply it through SetPassword or the password asker.
  void WriteSettings(const std::string& folder) const {
    WriteFile(folder + "/MailSet.Ini", "[MailSet]\r\nSmtpServer=127.0.0.1\r\nSmtpPort=" + std::to_string(Port) +
                                           "\r\nSenderMail=bom@example.org\r\nSenderName=Report Desk\r\n"
                                           "UserName=desk\r\n");
  }
};

TEST(SendMail, StartTlsLoginBodyAndTheExistingAttachment) {
  SmtpServer server(true);
  ASSERT_TRUE(server.Ready);
  testing::TempFolder settings;
  server.WriteSettings(settings.Path.string());
  const std::string attachment = settings / "bom.csv";
  // The encoded text expected in the message below stands for exactly these bytes, CRLFs included,
  // so the two must be changed together.
  WriteFile(attachment, "\"Designator\",Quantity\r\n\"R1\",\"1\",\r\n");
  TSendMail mail(settings.Path.string());
  ASSERT_TRUE(mail.Prepare());
  mail.SetPassword("secret");
  mail.SetCertificateAuthority(server.Certificate());
  std::string error;
  // The attachment list is split at the semicolon and the blanks around each path are dropped. The
  // second path does not exist: Send must still succeed, and the message must not name that file.
  ASSERT_TRUE(mail.Send("buyer@example.org", "Bill of materials", " " + attachment + " ; " + (settings / "gone.csv"),
                        {"Hello,", ".", "the list is attached."}, &error))
      << error;
  // Compares the whole log, so a second login or another user would fail the test too.
  EXPECT_EQ(ReadFile(server.Folder / "auth.log"), "LOGIN desk secret\n");
  EXPECT_EQ(ReadFile(server.Folder / "mail-1.env"), "from=bom@example.org\nto=buyer@example.org\nuser=desk\n");
  const std::string message = ReadFile(server.Folder / "mail-1.eml");
  EXPECT_NE(message.find("Subject: Bill of materials\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("From: Report Desk <bom@example.org>\r\n"), std::string::npos);
  // A line holding a single dot ends the data in SMTP. The sender has to escape it, and finding it
  // here with the line after it shows that the body was not cut short.
  EXPECT_NE(message.find("Hello,\r\n.\r\nthe list is attached.\r\n"), std::string::npos);
  EXPECT_NE(message.find("filename=\"bom.csv\""), std::string::npos);
  EXPECT_NE(message.find("IkRlc2lnbmF0b3IiLFF1YW50aXR5DQoiUjEiLCIxIiwNCg=="), std::string::npos);  // the CSV
  EXPECT_EQ(message.find("gone.csv"), std::string::npos);
}

// Send must fail with an error text. The missing auth.log shows that no login was made, and the
// missing mail-1.eml that no message was accepted.
TEST(SendMail, AServerWithoutTlsGetsNoPassword) {
  SmtpServer server(false);
  ASSERT_TRUE(server.Ready);
  testing::TempFolder settings;
  server.WriteSettings(settings.Path.string());
  TSendMail mail(settings.Path.string());
  mail.SetPassword("secret");
  std::string error;
  EXPECT_FALSE(mail.Send("buyer@example.org", "s", "", {"b"}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(server.Folder / "auth.log"));
  EXPECT_FALSE(fs::exists(server.Folder / "mail-1.eml"));
}

// Runs the send dialog with scripted message boxes and a fixed password. Members are destroyed in
// reverse order: the dialog first, while the box handler is still in place, then the handler
// before the boxes it points to.
struct SendDialog {
  testing::TempFolder Settings;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  std::unique_ptr<TFrmSendMailDialog> Dialog;

  // The application object must exist before any widget is made. With the secret store off, the
  // password comes from the asker and not from the machine running the test.
  SendDialog() {
    EnsureQtApp();
    SetMailSecretStoreEnabled(false);
    SetMailPasswordAsker([](const std::string&) { return std::optional<std::string>("secret"); });
  }
  // The asker is global to the process, so it is taken back to keep it out of the tests that
  // follow.
  ~SendDialog() { SetMailPasswordAsker(nullptr); }
  // The folder is set before Init so that the dialog loads its settings from there. Boxes raised
  // by Init, such as the one for the unknown language, are cleared, so Texts() begins with what
  // the test itself causes. A second call replaces the dialog and reads the file again.
  void Open() {
    Dialog = std::make_unique<TFrmSendMailDialog>(nullptr, platform::CaptionFamily::Schematic);
    Dialog->SettingsFolder = Settings.Path.string();
    Dialog->Init("NoSuchLanguage");
    Boxes.Clear();
  }
  template <class T>
  T* Field(const char* name) {
    // Looks the widget up by object name; the result is null when the name or the type does not
    // match.
    return Dialog->findChild<T*>(name);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : Boxes.Asked()) texts.push_back(box.Text);
    return texts;
  }
};

TEST(SendMailDialog, EachCheckedRecipientGetsItsOwnMessageAndARefusalIsReported) {
  SmtpServer server(true);
  ASSERT_TRUE(server.Ready);
  SendDialog d;
  server.WriteSettings(d.Settings.Path.string());
  // The old text is read in full before the file is replaced, so the recipients are added after
  // the server settings. Entries ending in "@-True-@" are the checked ones; Num2 has no such mark
  // and must get nothing.
  WriteFile(d.Settings / "MailSet.Ini", ReadFile(d.Settings / "MailSet.Ini") +
                                            "[MailListCount]\r\nMailCount=3\r\n[MailReceve]\r\n"
                                            "Num1=refused@example.org@-True-@\r\nNum2=skip@example.org\r\n"
                                            "Num3=buyer@example.org@-True-@\r\n");
  d.Open();
  d.Dialog->CertificateAuthority = server.Certificate();
  ASSERT_EQ(d.Field<QListWidget>("MailCheckListBox")->count(), 3);
  d.Field<QLineEdit>("MailTitleEdit")->setText("BOM");
  d.Field<QPlainTextEdit>("MemoContent")->setPlainText("see attached");
  // One refusal makes the whole result false, although the later recipient is still served.
  EXPECT_FALSE(d.Dialog->SendButtonClick());
  EXPECT_EQ(d.Texts(), (std::vector<std::string>{"邮件发送到refused@example.org失败"}));
  EXPECT_EQ(d.Boxes.Asked()[0].Caption, "提示信息");
  // The first stored message is the buyer's: the refused recipient took no number, and the skipped
  // one left no second message.
  EXPECT_EQ(ReadFile(server.Folder / "mail-1.env"), "from=bom@example.org\nto=buyer@example.org\nuser=desk\n");
  EXPECT_FALSE(fs::exists(server.Folder / "mail-2.env"));
  // Sending must keep the recipients with their check marks in the file, and must not add the
  // password to it.
  const std::string ini = ReadFile(d.Settings / "MailSet.Ini");
  EXPECT_NE(ini.find("Num1=refused@example.org@-True-@\r\nNum2=skip@example.org\r\n"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("Password"), std::string::npos);
}

TEST(SendMailDialog, NothingCheckedOrNoSettingsSaysSoAndSendsNothing) {
  SendDialog d;
  d.Open();
  EXPECT_FALSE(d.Dialog->SendButtonClick());
  EXPECT_EQ(d.Texts(), (std::vector<std::string>{"邮箱信息设置不正确"}));
  // Complete enough to pass the settings check, so the next refusal is about the recipients.
  // Nothing has to listen on port 1, as no message gets that far.
  WriteFile(d.Settings / "MailSet.Ini",
            "[MailSet]\r\nSmtpServer=127.0.0.1\r\nSmtpPort=1\r\nSenderMail=a@b\r\nSenderName=A\r\n");
  d.Open();
  d.Field<QLineEdit>("ReceverEdit")->setText("x@example.org");
  d.Dialog->AddButtonClick();
  d.Field<QListWidget>("MailCheckListBox")->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(d.Dialog->SendButtonClick());
  EXPECT_EQ(d.Texts(), (std::vector<std::string>{"No recipient was chosen: check the recipients to send to."}));
  // The successful add above emptied the field, so this click finds no address. The boxes were not
  // cleared in between, hence back().
  d.Dialog->AddButtonClick();  // an empty address is asked for
  EXPECT_EQ(d.Texts().back(), "请输入收件人的邮箱！");
}

TEST(MailSetDialog, SettingsGoToTheFileAndThePasswordNever) {
  EnsureQtApp();
  SetMailSecretStoreEnabled(false);
  testing::TempFolder settings;
  // Password and NeedAuth are both already in the file: saving must remove the first and keep the
  // second.
  WriteFile(settings / "MailSet.Ini", "[MailSet]\r\nSmtpServer=old\r\nPassword=clear\r\nNeedAuth=1\r\n");
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  TFrmMailSet dialog(nullptr, platform::CaptionFamily::Board);
  dialog.SettingsFolder = settings.Path.string();
  dialog.Init("NoSuchLanguage");
  ASSERT_EQ(boxes.Asked().size(), 1u);  // the missing caption table
  EXPECT_TRUE(boxes.Asked()[0].Text.ends_with("Tessaravonk_NoSuchLanguage.cap Not Find")) << boxes.Asked()[0].Text;
  EXPECT_EQ(dialog.findChild<QLineEdit*>("MailServerEdit")->text(), "old");
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("SenderPasswordEdit")->text().isEmpty());
  dialog.findChild<QLineEdit*>("MailServerEdit")->setText("smtp.example.org");
  // Not a number on purpose: the text is saved as typed, and LoadMailSettings then falls back to
  // port 25.
  dialog.findChild<QLineEdit*>("MailPortEdit")->setText("5x87");
  dialog.findChild<QLineEdit*>("SenderIdEdit")->setText("desk");
  dialog.findChild<QLineEdit*>("SenderPasswordEdit")->setText("typed");
  dialog.OkButtonClick();
  const std::string ini = ReadFile(settings / "MailSet.Ini");
  EXPECT_EQ(ini.find("Password"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("typed"), std::string::npos);
  EXPECT_NE(ini.find("SmtpPort=5x87\r\n"), std::string::npos);
  EXPECT_NE(ini.find("NeedAuth=1\r\n"), std::string::npos);
  TMailSender read;
  LoadMailSettings(settings.Path.string(), read);
  EXPECT_EQ(read.SmtpPort, 25);
  // The asker would answer "asked", so getting "typed" proves that OK kept the password for this
  // account and that nobody was asked, even with the secret store off.
  SetMailPasswordAsker([](const std::string&) { return std::optional<std::string>("asked"); });
  EXPECT_EQ(MailPasswordForSending(MailAccount("desk", "smtp.example.org"), nullptr), "typed");
  SetMailPasswordAsker(nullptr);
}

}  // namespace
}  // namespace reports
