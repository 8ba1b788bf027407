/*
 * Builds and runs the two mail dialogs, one for the server and sender settings, one for the
 * recipients and the message. Both work on one settings file and load it before they change it, so
 * neither drops what the other stored. The owner sets SettingsFolder before Init, which puts the
 * captions on the controls and then fills them from the file. Ok and Send write the edits back;
 * Cancel and Close leave the file as it was.
 */
#include "plugins/reports/qt/MailDialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "plugins/reports/SendMail.h"
#include "plugins/reports/qt/MailPassword.h"

namespace reports {

namespace {
constexpr std::string_view kNoticeCaption = "提示信息";

QString MailQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Push buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
// With that turned off, Enter neither sends a mail nor closes the dialog.
QPushButton* MailButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  button->setAutoDefault(false);
  return button;
}

void Notice(std::string_view text) {
  platform::ShowMessageBox(text, kNoticeCaption, platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

// Each kind of widget shows its caption through another property. What is not a button, label or
// group box gets a window title, which suits the dialog itself; a null widget is skipped.
void SetText(QWidget* widget, const QString& text) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
  else if (widget) widget->setWindowTitle(text);
}

// The settings keys in the order of the settings dialog's edits; the password
// has no key of the file.
constexpr std::array<const char*, 5> kSettingKeys = {"SmtpServer", "SmtpPort", "SenderMail", "SenderName",
                                                     "UserName"};
}  // namespace

TFrmMailSet::TFrmMailSet(QWidget* owner, platform::CaptionFamily family) : QDialog(owner), family_(family) {
  setObjectName("FrmMailSet");
  setWindowTitle("Mail Set Dialog");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(349, 301);
  group_ = Named(new QGroupBox("Mail Property", this), "MailPropertyGroupBox");
  // The index ties a label to its edit and, for 0 to 4, to the key in kSettingKeys: 0 is the
  // server, 1 the port, 2 the sender mail, 3 the sender name, 4 the user name. Index 5 is the
  // password. Reordering one table means reordering the others.
  static constexpr std::array<std::pair<const char*, const char*>, 6> kLabels = {
      {{"MailServerLabel", "Mail Server :"},
       {"MailPortLabel", "Mail   Port:"},
       {"SenderMialLabel", "Sender Mail"},
       {"Label1", "Sender Mail Name:"},
       {"SenderIDLabel", "Sender Id:"},
       {"Label2", "Sender Password:"}}};
  static constexpr std::array<const char*, 6> kEdits = {"MailServerEdit", "MailPortEdit",  "SenderMailEdit",
                                                        "SenderMailName", "SenderIdEdit", "SenderPasswordEdit"};
  auto* form = new QFormLayout(group_);
  for (std::size_t i = 0; i < 6; ++i) {
    labels_[i] = Named(new QLabel(kLabels[i].second, group_), kLabels[i].first);
    edits_[i] = Named(new QLineEdit(group_), kEdits[i]);
    form->addRow(labels_[i], edits_[i]);
  }
  edits_[5]->setEchoMode(QLineEdit::Password);
  ok_ = MailButton(this, "OkButton", "Ok");
  cancel_ = MailButton(this, "CancelButton", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] {
    OkButtonClick();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMailSet::Init(const std::string& languageName) {
  // The ids and the targets run in parallel: 1121 is the window title, 1122 the group box, 1123 to
  // 1128 the six labels, 231 Ok and 232 Cancel. A new caption needs an entry at the same place in
  // both.
  static constexpr std::array<std::uint32_t, 10> kIds = {1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 231, 232};
  QWidget* const targets[] = {this,       group_,     labels_[0], labels_[1], labels_[2],
                              labels_[3], labels_[4], labels_[5], ok_,        cancel_};
  platform::ApplyCaptions(
      family_, languageName, kIds,
      [&](std::size_t index, const std::string& caption) { SetText(targets[index], MailQString(caption)); },
      kReportCaptionFailures);
  Exchange('R');
}

// Any direction other than 'R' writes. A write changes only some keys of the loaded file, so the
// recipients in it go back with the save.
void TFrmMailSet::Exchange(char direction) {
  const std::string path = MailSetPath(SettingsFolder);
  TIniFile ini;
  ini.Load(path);
  if (direction == 'R') {
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i)
      edits_[i]->setText(MailQString(ini.ReadString("MailSet", kSettingKeys[i])));
    // The kept password is not shown. An empty edit on Ok therefore means no change, which the
    // check before KeepMailPassword relies on.
    edits_[5]->clear();
    return;
  }
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i)
    ini.WriteString("MailSet", kSettingKeys[i], edits_[i]->text().toStdString());
  // A password left in the file by an earlier version goes; a typed one is kept
  // in the secret store (or in memory).
  ini.EraseKey("MailSet", "Password");
  std::string error;
  if (!ini.Save(path, &error))
    platform::ShowMessageBox("Cannot write " + path + ". " + error, "Error", platform::MsgIcon::Error);
  // The account must come out as it does in SendButtonClick, or the password is not found when
  // mail is sent. The server is trimmed, so " host " and "host" give one account.
  if (!edits_[5]->text().isEmpty())
    KeepMailPassword(MailAccount(edits_[4]->text().toStdString(), edits_[0]->text().trimmed().toStdString()),
                     edits_[5]->text().toStdString());
}

// Only writes; the click handler closes the dialog, so a direct call leaves it open.
void TFrmMailSet::OkButtonClick() { Exchange('W'); }

TFrmSendMailDialog::TFrmSendMailDialog(QWidget* owner, platform::CaptionFamily family)
    : QDialog(owner), family_(family) {
  setObjectName("FrmSendMailDialog");
  setWindowTitle("Send Mail Dialog");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(566, 332);
  receverGroup_ = Named(new QGroupBox("Recever Property", this), "ReceverPropertyGroupBox");
  listLabel_ = Named(new QLabel("Recever List:", receverGroup_), "ReceverListLabel");
  mailList_ = Named(new QListWidget(receverGroup_), "MailCheckListBox");
  // Selecting and checking are separate: Delete removes the selected rows, several at once, and
  // Send mails to the checked ones.
  mailList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  receverEdit_ = Named(new QLineEdit(receverGroup_), "ReceverEdit");
  add_ = MailButton(receverGroup_, "AddButton", "Add ");
  delete_ = MailButton(receverGroup_, "DeleteButton", "Delete");
  auto* receverLayout = new QVBoxLayout(receverGroup_);
  receverLayout->addWidget(listLabel_);
  receverLayout->addWidget(mailList_);
  receverLayout->addWidget(receverEdit_);
  auto* receverButtons = new QHBoxLayout;
  receverButtons->addWidget(add_);
  receverButtons->addWidget(delete_);
  receverLayout->addLayout(receverButtons);

  mailGroup_ = Named(new QGroupBox("Mail Property", this), "MailPropertyGroupBox");
  titleLabel_ = Named(new QLabel("Mail Title:", mailGroup_), "MailTitleLabel");
  titleEdit_ = Named(new QLineEdit(mailGroup_), "MailTitleEdit");
  accessaryLabel_ = Named(new QLabel("Mail Accessary:", mailGroup_), "MailAccessaryLabel");
  filePathEdit_ = Named(new QLineEdit(mailGroup_), "FilePathEdit");
  openDialog_ = MailButton(mailGroup_, "OpenDialogButton", "...");
  contentLabel_ = Named(new QLabel("Mail Content:", mailGroup_), "MailContentLabel");
  memoContent_ = Named(new QPlainTextEdit(mailGroup_), "MemoContent");
  auto* mailLayout = new QVBoxLayout(mailGroup_);
  mailLayout->addWidget(titleLabel_);
  mailLayout->addWidget(titleEdit_);
  mailLayout->addWidget(accessaryLabel_);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(filePathEdit_);
  fileRow->addWidget(openDialog_);
  mailLayout->addLayout(fileRow);
  mailLayout->addWidget(contentLabel_);
  mailLayout->addWidget(memoContent_);

  send_ = MailButton(this, "SendButton", "Send ");
  close_ = MailButton(this, "CloseButton", "Close");
  auto* groups = new QHBoxLayout;
  groups->addWidget(receverGroup_);
  groups->addWidget(mailGroup_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(send_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  connect(add_, &QPushButton::clicked, this, [this] { AddButtonClick(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
  connect(openDialog_, &QPushButton::clicked, this, [this] { OpenDialogButtonClick(); });
  connect(send_, &QPushButton::clicked, this, [this] {
    SendButtonClick();
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSendMailDialog::Init(const std::string& languageName) {
  // Same order in both lists: 1091 is the window title, 1094 Add, 1095 Delete, 1096 the mail group
  // box, 1100 Send and 1101 Close. The file button has no id and keeps its "...".
  static constexpr std::array<std::uint32_t, 11> kIds = {1091, 1092, 1093, 1094, 1095, 1096,
                                                         1097, 1098, 1099, 1100, 1101};
  QWidget* const targets[] = {this,       receverGroup_,   listLabel_,    add_,  delete_, mailGroup_,
                              titleLabel_, accessaryLabel_, contentLabel_, send_, close_};
  platform::ApplyCaptions(
      family_, languageName, kIds,
      [&](std::size_t index, const std::string& caption) { SetText(targets[index], MailQString(caption)); },
      kReportCaptionFailures);
  LoadRecipients();
  // Attachments of an earlier message are dropped when Init runs again; the title and the content
  // stay.
  filePathEdit_->clear();
}

void TFrmSendMailDialog::LoadRecipients() {
  TIniFile ini;
  ini.Load(MailSetPath(SettingsFolder));
  // Without this a second Init would list the addresses twice. The list owns its items, so clear()
  // also deletes them.
  mailList_->clear();
  for (const TRecipient& recipient : ReadRecipients(ini)) {
    auto* item = new QListWidgetItem(MailQString(recipient.Address), mailList_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(recipient.Checked ? Qt::Checked : Qt::Unchecked);
  }
}

// Returns the unchecked rows too, in list order, because SaveRecipients must keep them;
// SendButtonClick skips them itself.
std::vector<TRecipient> TFrmSendMailDialog::Recipients() const {
  std::vector<TRecipient> recipients;
  for (int i = 0; i < mailList_->count(); ++i)
    recipients.push_back({mailList_->item(i)->text().toStdString(), mailList_->item(i)->checkState() == Qt::Checked});
  return recipients;
}

void TFrmSendMailDialog::SaveRecipients() {
  const std::string path = MailSetPath(SettingsFolder);
  TIniFile ini;
  ini.Load(path);
  WriteRecipients(ini, Recipients());
  std::string error;
  if (!ini.Save(path, &error))
    platform::ShowMessageBox("Cannot write " + path + ". " + error, "Error", platform::MsgIcon::Error);
}

// The new row starts checked, so the next Send includes it. The file is not touched here: Send
// stores the row through SaveRecipients, and Close leaves it unsaved.
void TFrmSendMailDialog::AddButtonClick() {
  if (receverEdit_->text().isEmpty()) {
    Notice("请输入收件人的邮箱！");
    receverEdit_->setFocus();
    return;
  }
  auto* item = new QListWidgetItem(receverEdit_->text(), mailList_);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  receverEdit_->clear();
}

// Deleting a QListWidgetItem takes it out of its list. selectedItems() returns a list of its own,
// so the loop is not disturbed by the rows that vanish.
void TFrmSendMailDialog::DeleteButtonClick() { qDeleteAll(mailList_->selectedItems()); }

void TFrmSendMailDialog::OpenDialogButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = "*.csv|*.csv|*.txt|*.txt";
  const auto chosen = platform::ChooseOpenFile(request);
  if (!chosen) return;
  const QString name = MailQString(*chosen);
  // Files add up, joined by a semicolon: choosing a.csv and then b.txt gives "a.csv;b.txt", which
  // goes to Send as one string.
  filePathEdit_->setText(filePathEdit_->text().isEmpty() ? name : filePathEdit_->text() + ";" + name);
}

// Settings, a checked recipient and the password are each required before the first mail goes out.
// The password comes last, so the user is not asked for it when nothing could be sent.
bool TFrmSendMailDialog::SendButtonClick() {
  // Saved before the checks, so an edited recipient list is kept even when nothing is sent.
  SaveRecipients();
  TSendMail mail(SettingsFolder);
  if (!CertificateAuthority.empty()) mail.SetCertificateAuthority(CertificateAuthority);
  if (!mail.Prepare()) {
    Notice("邮箱信息设置不正确");
    return false;
  }
  const std::vector<TRecipient> recipients = Recipients();
  if (std::none_of(recipients.begin(), recipients.end(), [](const TRecipient& r) { return r.Checked; })) {
    Notice("No recipient was chosen: check the recipients to send to.");
    return false;
  }
  const auto password = MailPasswordForSending(
      MailAccount(mail.Settings().UserName, std::string(mail.Settings().SmtpServer)), this);
  if (!password) return false;  // the user declined to give the password: nothing is sent
  mail.SetPassword(*password);
  std::vector<std::string> body;
  const QStringList lines = memoContent_->toPlainText().split('\n');
  // Splitting an empty text gives one empty string, so without this check an empty message would
  // get a blank line. Blank lines inside a text are kept: "a", a blank line and "b" give three
  // entries.
  if (!memoContent_->toPlainText().isEmpty())
    for (const QString& line : lines) body.push_back(line.toStdString());
  const std::string attachments = filePathEdit_->text().toStdString();
  const std::string subject = titleEdit_->text().toStdString();
  bool allSent = true;
  for (const TRecipient& recipient : recipients) {
    if (!recipient.Checked) continue;
    // Each checked recipient gets a separate message. A failure is reported with its address and
    // the loop goes on, so one bad address does not hold up the rest.
    if (!mail.Send(recipient.Address, subject, attachments, body)) {
      Notice("邮件发送到" + recipient.Address + "失败");
      allSent = false;
    }
  }
  // Failures were already reported one by one, so only full success is told here.
  if (allSent) Notice("邮件发送成功");
  return allSent;
}

}  // namespace reports
