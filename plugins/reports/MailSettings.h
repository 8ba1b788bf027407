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

namespace reports {

inline constexpr std::string_view kMailSetFileName = "MailSet.Ini";
inline constexpr std::string_view kCheckedMark = "@-True-@";
// The most bytes of "MailSet.Ini" that are read; a larger file is taken as empty.
inline constexpr std::size_t kMailSetMaxBytes = 1u << 20;

// A small INI document: sections of key=value lines. Section and key names are
// matched without regard to ASCII case; the order of the file is kept on writing.
class TIniFile {
 public:
  // Reads INI text: "[section]" lines, "key=value" lines (blanks around the key
  // dropped, the value as it stands), comments starting with ';' or '#'. Lines of
  // no such form, and keys before the first section, are ignored.
  void Parse(std::string_view text);
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void EraseKey(std::string_view section, std::string_view key);
  // The keys and values of a section in file order (none without the section).
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
  // The document as INI text, CR LF line ends.
  std::string Text() const;

  // Reads `path` (missing or unreadable: an empty document); writes it atomically.
  bool Load(const std::string& path);
  bool Save(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Section {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Entries;
  };
  const Section* FindSection(std::string_view name) const;
  std::vector<Section> sections_;
};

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
