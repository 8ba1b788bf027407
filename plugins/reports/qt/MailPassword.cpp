/*
 * Looks for a mail password in memory, then in the desktop's secret store through a keychain job,
 * and last asks the user. What a later step finds is put in memory, so further mails of the same
 * run need neither the store nor the question. The steps share the one State().
 */
#include "plugins/reports/qt/MailPassword.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <map>

namespace reports {

namespace {
const QString kService = QStringLiteral("Report mail");

struct PasswordState {
  std::map<std::string, std::string> memory;
  bool secretStore = true;
  std::function<std::optional<std::string>(const std::string&)> asker;
};

PasswordState& State() {
  static PasswordState state;
  return state;
}

// Turns the asynchronous job into a waiting call: finished is connected before start, and a local
// event loop runs until it comes. Auto-delete is off because the callers keep the job on their
// stack.
template <class Job>
bool RunJob(Job& job) {
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}
}  // namespace

std::string MailAccount(const std::string& userName, const std::string& server) { return userName + "@" + server; }

void KeepMailPassword(const std::string& account, const std::string& password) {
  State().memory[account] = password;
  if (!State().secretStore) return;
  QKeychain::WritePasswordJob job(kService);
  job.setKey(QString::fromStdString(account));
  job.setTextData(QString::fromStdString(password));
  RunJob(job);  // without a store the password stays in memory only
}

std::optional<std::string> MailPasswordForSending(const std::string& account, QWidget* parent) {
  PasswordState& state = State();
  if (const auto found = state.memory.find(account); found != state.memory.end()) return found->second;
  if (state.secretStore) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(QString::fromStdString(account));
    if (RunJob(job)) {
      const std::string password = job.textData().toStdString();
      state.memory[account] = password;
      return password;
    }
  }
  std::optional<std::string> answer;
  if (state.asker) {
    answer = state.asker(account);
  } else {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("Mail Password"),
                                               QStringLiteral("Password of ") + QString::fromStdString(account),
                                               QLineEdit::Password, QString(), &ok);
    // Cancel leaves the answer unset, while an empty text confirmed with OK counts as a password.
    if (ok) answer = text.toStdString();
  }
  if (answer) state.memory[account] = *answer;
  return answer;
}

void SetMailSecretStoreEnabled(bool enabled) {
  State().secretStore = enabled;
  // Emptied so that the next lookup is not answered from an earlier password.
  State().memory.clear();
}

void SetMailPasswordAsker(std::function<std::optional<std::string>(const std::string&)> asker) {
  State().asker = std::move(asker);
}

}  // namespace reports
