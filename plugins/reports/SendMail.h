#pragma once
// Sending one report mail by SMTP: the sender and server of "MailSet.Ini", LOGIN
// authentication, the body as text and each existing attachment as a MIME part.
// The login happens only over TLS: implicit TLS on port 465, STARTTLS on any
// other port. A server that offers no TLS gets no password; the mail to it fails.

#include <string>
#include <string_view>
#include <vector>

#include "plugins/reports/MailSettings.h"

namespace reports {

class TSendMail {
 public:
  // Reads the settings of the folder's "MailSet.Ini".
  explicit TSendMail(std::string_view settingsFolder);

  // False when the sender address, the sender name or the server is blank.
  bool Prepare() const;
  // The login password, kept only in memory.
  void SetPassword(std::string password) { password_ = std::move(password); }
  // A certificate authority file trusted besides the system's (a local test server).
  void SetCertificateAuthority(std::string path) { certificateAuthority_ = std::move(path); }

  // Sends one message to the recipients text (addresses separated by ',' or ';').
  // `attachments` are file names separated by ';'; missing files are skipped.
  // False, with the reason in `error`, on any failure to connect, log in or send.
  bool Send(std::string_view recipients, std::string_view subject, std::string_view attachments,
            const std::vector<std::string>& body, std::string* error = nullptr) const;

  const TMailSender& Settings() const { return settings_; }

 private:
  TMailSender settings_;
  std::string password_;
  std::string certificateAuthority_;
};

// The pieces of an attachments text: split at ';', blanks trimmed, empty ones dropped.
std::vector<std::string> SplitAttachments(std::string_view attachments);

}  // namespace reports
