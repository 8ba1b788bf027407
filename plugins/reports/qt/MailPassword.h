#pragma once
// The report mail's login password. It is kept in the desktop's secret store
// under the login name and server; where no store answers, it is asked for when
// mail is sent and kept in memory until the program ends. It is never written to
// "MailSet.Ini".

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace reports {

// The account a password is kept under: login name and server.
std::string MailAccount(const std::string& userName, const std::string& server);

// Keeps the password in memory and, when one answers, in the secret store.
void KeepMailPassword(const std::string& account, const std::string& password);

// The password of the account: from memory, else from the secret store, else
// asked for (then kept). nullopt when the user declined.
std::optional<std::string> MailPasswordForSending(const std::string& account, QWidget* parent);

// For tests: turns the secret store off, and answers the password question
// instead of the user (nullptr: the password dialog). Memory is emptied.
void SetMailSecretStoreEnabled(bool enabled);
void SetMailPasswordAsker(std::function<std::optional<std::string>(const std::string& account)> asker);

}  // namespace reports
