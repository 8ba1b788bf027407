#pragma once
// The report mail dialogs: TFrmMailSet edits the server and sender settings of
// "MailSet.Ini" (the password goes to the secret store, never to the file), and
// TFrmSendMailDialog keeps the recipient list and sends a message with subject,
// body and attachments to each checked recipient.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/CaptionTable.h"
#include "plugins/reports/MailSettings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

namespace reports {

// A missing caption table: its path followed by " Not Find".
inline constexpr platform::CaptionFailureTexts kReportCaptionFailures{" Not Find", true, {}};

class TFrmMailSet : public QDialog {
  Q_OBJECT
 public:
  TFrmMailSet(QWidget* owner, platform::CaptionFamily family);
  std::string SettingsFolder;
  void Init(const std::string& languageName);
  // Moves the settings between the file and the edits ('R' or 'W').
  void Exchange(char direction);
  void OkButtonClick();

 private:
  platform::CaptionFamily family_;
  QGroupBox* group_;
  QLabel* labels_[6];
  QLineEdit* edits_[6];
  QPushButton* ok_;
  QPushButton* cancel_;
};

class TFrmSendMailDialog : public QDialog {
  Q_OBJECT
 public:
  TFrmSendMailDialog(QWidget* owner, platform::CaptionFamily family);
  std::string SettingsFolder;
  // A certificate authority trusted besides the system's (a local test server).
  std::string CertificateAuthority;
  void Init(const std::string& languageName);
  void LoadRecipients();
  void SaveRecipients();
  std::vector<TRecipient> Recipients() const;
  void AddButtonClick();
  void DeleteButtonClick();
  void OpenDialogButtonClick();
  // Sends to every checked recipient; true when every message went out.
  bool SendButtonClick();

 private:
  platform::CaptionFamily family_;
  QGroupBox* receverGroup_;
  QGroupBox* mailGroup_;
  QLabel* listLabel_;
  QListWidget* mailList_;
  QLineEdit* receverEdit_;
  QPushButton* add_;
  QPushButton* delete_;
  QLabel* titleLabel_;
  QLineEdit* titleEdit_;
  QLabel* accessaryLabel_;
  QLineEdit* filePathEdit_;
  QPushButton* openDialog_;
  QLabel* contentLabel_;
  QPlainTextEdit* memoContent_;
  QPushButton* send_;
  QPushButton* close_;
};

}  // namespace reports
