#include "plugins/reports/MailSettings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace reports {

namespace {
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

void TIniFile::Parse(std::string_view text) {
  sections_.clear();
  Section* current = nullptr;
  std::size_t start = 0;
  if (text.starts_with("\xEF\xBB\xBF")) start = 3;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view bare = Trimmed(line);
    if (bare.empty() || bare.front() == ';' || bare.front() == '#') continue;
    if (bare.front() == '[') {
      const std::size_t close = bare.find(']');
      if (close == std::string_view::npos) continue;
      const std::string_view name = Trimmed(bare.substr(1, close - 1));
      current = const_cast<Section*>(FindSection(name));
      if (!current) {
        sections_.push_back({std::string(name), {}});
        current = &sections_.back();
      }
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!current || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    if (key.empty()) continue;
    WriteString(current->Name, key, line.substr(equals + 1));
    current = const_cast<Section*>(FindSection(current->Name));
  }
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
  for (const Section& section : sections_)
    if (platform::SameText(section.Name, name)) return &section;
  return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  if (const Section* found = FindSection(section))
    for (const auto& [name, value] : found->Entries)
      if (platform::SameText(name, key)) return value;
  return std::string(fallback);
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
  if (const Section* found = FindSection(section))
    for (const auto& entry : found->Entries)
      if (platform::SameText(entry.first, key)) return true;
  return false;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* found = const_cast<Section*>(FindSection(section));
  if (!found) {
    sections_.push_back({std::string(section), {}});
    found = &sections_.back();
  }
  // A line break in a value would start a new line of the file: the value ends there.
  const std::string_view stored = value.substr(0, value.find_first_of("\r\n"));
  for (auto& entry : found->Entries)
    if (platform::SameText(entry.first, key)) {
      entry.second = std::string(stored);
      return;
    }
  found->Entries.emplace_back(std::string(key), std::string(stored));
}

void TIniFile::EraseKey(std::string_view section, std::string_view key) {
  if (Section* found = const_cast<Section*>(FindSection(section)))
    std::erase_if(found->Entries, [&](const auto& entry) { return platform::SameText(entry.first, key); });
}

std::vector<std::pair<std::string, std::string>> TIniFile::Entries(std::string_view section) const {
  const Section* found = FindSection(section);
  return found ? found->Entries : std::vector<std::pair<std::string, std::string>>{};
}

std::string TIniFile::Text() const {
  std::string out;
  for (const Section& section : sections_) {
    out += "[" + section.Name + "]\r\n";
    for (const auto& [key, value] : section.Entries) out += key + "=" + value + "\r\n";
    out += "\r\n";
  }
  return out;
}

bool TIniFile::Load(const std::string& path) {
  sections_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text(kMailSetMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMailSetMaxBytes) return false;
  Parse(text);
  return true;
}

bool TIniFile::Save(const std::string& path, std::string* error) const {
  const std::string text = Text();
  return platform::SaveFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::string MailSetPath(std::string_view settingsFolder) {
  std::string folder(settingsFolder);
  if (folder.empty()) folder = platform::ProgramFolder();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + std::string(kMailSetFileName);
}

void ReadMailSettings(const TIniFile& ini, TMailSender& settings) {
  settings.SmtpServer = ini.ReadString("MailSet", "SmtpServer");
  std::int32_t port = 25;
  const std::string portText = ini.ReadString("MailSet", "SmtpPort");
  const std::string_view digits = Trimmed(portText);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      !platform::TryStrToInt(digits, port))
    port = 25;
  settings.SmtpPort = port;
  settings.SenderMail = ini.ReadString("MailSet", "SenderMail");
  settings.SenderName = ini.ReadString("MailSet", "SenderName");
  settings.UserName = ini.ReadString("MailSet", "UserName");
  std::int32_t needAuth = 1;
  settings.NeedAuth = !(platform::TryStrToInt(ini.ReadString("MailSet", "NeedAuth", "1"), needAuth) && needAuth == 0);
}

void LoadMailSettings(std::string_view settingsFolder, TMailSender& settings) {
  TIniFile ini;
  if (!ini.Load(MailSetPath(settingsFolder))) return;
  ReadMailSettings(ini, settings);
}

std::vector<TRecipient> ReadRecipients(const TIniFile& ini) {
  std::int32_t count = 0;
  if (!platform::TryStrToInt(Trimmed(ini.ReadString("MailListCount", "MailCount")), count) || count < 0) count = 0;
  // The keys "Num1" to "Num<count>" in number order, found from the keys there
  // are, so that a huge count costs nothing.
  std::vector<std::pair<std::int32_t, std::string>> numbered;
  for (const auto& [key, value] : ini.Entries("MailReceve")) {
    if (key.size() < 4 || !platform::SameText(key.substr(0, 3), "Num") || key[3] == '0') continue;
    const std::string digits = key.substr(3);
    std::int32_t k = 0;
    if (digits.find_first_not_of("0123456789") != std::string::npos || !platform::TryStrToInt(digits, k)) continue;
    if (k >= 1 && k <= count) numbered.emplace_back(k, value);
  }
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TRecipient> recipients;
  for (const auto& [k, value] : numbered) {
    if (Trimmed(value).empty()) continue;
    const std::size_t mark = value.find(kCheckedMark);
    if (mark != std::string::npos)
      recipients.push_back({value.substr(0, mark), true});
    else
      recipients.push_back({value, false});
  }
  return recipients;
}

void WriteRecipients(TIniFile& ini, const std::vector<TRecipient>& recipients) {
  ini.WriteString("MailListCount", "MailCount", std::to_string(recipients.size()));
  for (std::size_t i = 0; i < recipients.size(); ++i)
    ini.WriteString("MailReceve", "Num" + std::to_string(i + 1),
                    recipients[i].Address + (recipients[i].Checked ? std::string(kCheckedMark) : std::string()));
}

}  // namespace reports
