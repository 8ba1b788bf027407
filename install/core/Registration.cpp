/*
 * Registers the installed programs with the desktop and notes in the destination's uninstall
 * records what it made or replaced. Each step decides by the program files found in the
 * destination, not by the module flags of the choices. RegisterAfterFinish sets the order: the
 * menu entries come before the file types, which rewrite them, and the database updates come last,
 * once their input is written. The functions that edit mimeapps.list work on text alone;
 * RegisterFileTypes does the reading and saving.
 */
#include "install/core/Registration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "install/core/SpecialFolders.h"
#include "install/core/TextFiles.h"
#include "install/core/UninstallRecords.h"
#include "outside/ShortCut/ShortCut.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/Texts.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

// The subfolder has to stay named kSuiteName, because MenuEntryId builds its prefix from the same
// name.
std::string MenuFolder() { return GetSpecialFolder(TSpecialFolder::Programs) + "/" + std::string(kSuiteName); }

// A line of mimeapps.list without its blanks and a carriage return at its end.
std::string Trimmed(std::string_view text) {
  // Lines cuts at '\n' only, so a line of a CRLF file still carries its '\r', which would make
  // comparisons with a header or key fail.
  if (text.ends_with('\r')) text.remove_suffix(1);
  return std::string(platform::TrimBlanks(text));
}

// The lines of a text, each without its line end.
std::vector<std::string> Lines(std::string_view text) {
  // A last line without '\n' still counts, and a final '\n' adds no empty line: "a\nb" and
  // "a\nb\n" both give a and b.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Ends the last line with '\n' too, so a text that lacked it comes back from Lines and JoinLines
// one byte longer.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool IsSectionHeader(const std::string& line) {
  const std::string bare = Trimmed(line);
  return !bare.empty() && bare.front() == '[';
}

constexpr std::string_view kDefaultsHeader = "[Default Applications]";

// The program an entry's Exec value starts, as the registration writes it: the
// path in double quotes (a desktop entry string, '%' doubled); empty when the
// value is not of that form.
std::string ExecProgram(std::string_view value) {
  // Two layers come off in turn: first the escapes of a desktop entry string, then the quoting of
  // the Exec value. A backslash in the path, written as four, is two after the first loop and one
  // after the second.
  std::string text;  // the string unescaped
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  if (text.empty() || text.front() != '"') return {};
  std::string program;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    // Whatever follows the closing quote, such as arguments, is ignored; without a closing quote
    // the result is empty.
    if (c == '"') return program;
    // A backslash takes the next character literally, even a quote. A '%' is dropped only before
    // another one, so "/opt/50%%/Toldan" gives /opt/50%/Toldan.
    if ((c == '\\' || c == '%') && i + 1 < text.size() && (c == '\\' || text[i + 1] == '%')) ++i;
    program += text[i];
  }
  return {};
}

}  // namespace

std::string EntryProgram(std::string_view text) {
  std::string program;
  // The first line starting with "Exec=" decides, whatever section it is in; returning false stops
  // EachLine there, even when that line yields no program.
  EachLine(text, [&](std::string_view line) {
    if (!line.starts_with("Exec=")) return true;
    program = ExecProgram(line.substr(5));
    return false;
  });
  return program;
}

bool EntryStartsInstall(const std::string& path, const std::string& destination) {
  bool exists = false;
  const std::string text = ReadTextFile(path, exists);
  if (!exists) return false;
  const fs::path program(EntryProgram(text));
  // The entry and its program must share a name: Toldan.desktop has to start a file called Toldan.
  if (program.empty() || program.filename() != fs::path(path).stem()) return false;
  // parent_path() gives a folder without a slash at its end, while the destination ends with one;
  // the slashes come off so that the two can compare equal. A bare "/" is kept.
  std::string root = destination;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::error_code error, rootError;
  const fs::path folder = fs::weakly_canonical(program.parent_path(), error);
  const fs::path real = fs::weakly_canonical(root, rootError);
  // A folder that cannot be resolved counts as another installation.
  return !error && !rootError && folder == real;
}

// Has to run before MakeShortcut writes to the same path, since the old text is read from the file
// itself.
void RecordReplacedEntry(const std::string& destination, const std::string& path) {
  bool exists = false;
  const std::string text = ReadTextFile(path, exists);
  // Nothing is recorded when there is no entry, when its Exec value names no quoted program, or
  // when it already starts this installation.
  if (!exists || EntryProgram(text).empty() || EntryStartsInstall(path, destination)) return;
  const std::string records = platform::IniFilePath(destination, kUninstallIniName);
  platform::TIniFile ini;
  ini.Load(records);
  const auto entries = ini.Entries(kReplacedSection);
  for (const auto& [key, value] : entries)
    if (value == path) return;  // the entry as the first setup here found it
  // Keys count up from 1, so with two entries recorded the next key is "3". The same key in both
  // sections ties the path to its text.
  const std::string key = std::to_string(entries.size() + 1);
  ini.WriteString(kReplacedSection, key, path);
  ini.WriteString(kReplacedTextSection, key, EscapeLineBreaks(text));
  ini.Save(records);
}

// Finds the key whose value is the path, then reads the text under that key. Paths are compared as
// strings, so the caller must spell the path as it was recorded.
std::string ReplacedEntryText(const std::string& destination, const std::string& path) {
  platform::TIniFile ini;
  ini.Load(platform::IniFilePath(destination, kUninstallIniName));
  for (const auto& [key, value] : ini.Entries(kReplacedSection))
    if (value == path) return UnescapeLineBreaks(ini.ReadString(kReplacedTextSection, key));
  return {};
}

std::string ProgramPath(const std::string& destination, std::string_view program) {
  std::string path = destination;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(program);
}

// For the target /a/Halvorn/Toldan and the folder /m this writes /m/Toldan.desktop with the
// working folder /a/Halvorn/.
std::string MakeShortcut(const std::string& target, const std::string& folder, std::string_view mimeTypes) {
  const std::filesystem::path program(target);
  std::string link = folder;
  if (!link.empty() && link.back() != '/') link += '/';
  link += program.stem().string() + ".desktop";
  std::string working = program.parent_path().string();
  if (!working.empty() && working.back() != '/') working += '/';
  return shortcut::CreateShortcut(target, link, working, mimeTypes) ? link : std::string();
}

void CreateDesktopShortcuts(const TInstallChoices& choices) {
  if (!choices.DesktopShortcut) return;
  const std::string desktop = GetSpecialFolder(TSpecialFolder::Desktop);
  for (const TModule& module : kShortcutOrder) {
    const std::string target = ProgramPath(choices.Destination, module.Program);
    if (!IsFile(target)) continue;
    // The folder is made only once a program is found, so an install without programs creates no
    // desktop folder.
    if (!MakeFolderRecorded(choices.Destination, desktop)) return;
    // The path built here must equal the one MakeShortcut derives from the target, or the wrong
    // file would be looked at before the overwrite.
    RecordReplacedEntry(choices.Destination, desktop + "/" + std::string(module.Program) + ".desktop");
    const std::string link = MakeShortcut(target, desktop);
    if (!link.empty()) AddRecord(choices.Destination, link);
  }
}

void CreateMenuShortcuts(const TInstallChoices& choices) {
  const std::string folder = MenuFolder();
  if (!MakeFolderRecorded(choices.Destination, folder)) return;
  // The uninstaller's own entry is counted but not recorded: it removes it itself.
  const std::string uninstaller = ProgramPath(choices.Destination, kUninstallProgram);
  if (IsFile(uninstaller)) {
    RecordReplacedEntry(choices.Destination, folder + "/" + std::string(kUninstallProgram) + ".desktop");
    if (!MakeShortcut(uninstaller, folder).empty()) AddRecord(choices.Destination, {});
  }
  for (const TModule& module : kShortcutOrder) {
    const std::string target = ProgramPath(choices.Destination, module.Program);
    if (!IsFile(target)) continue;
    RecordReplacedEntry(choices.Destination, folder + "/" + std::string(module.Program) + ".desktop");
    const std::string link = MakeShortcut(target, folder);
    if (!link.empty()) AddRecord(choices.Destination, link);
  }
}

// Lists all the types whichever programs are present. The values go into the XML unescaped, so the
// constants must hold no '&', '<' or double quote.
std::string MimePackageText() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const TModule& module : kFileTypeOrder) {
    text += "  <mime-type type=\"" + std::string(module.MimeType) + "\">\n";
    text += "    <comment>" + std::string(kSuiteName) + "</comment>\n";
    text += "    <glob pattern=\"*" + std::string(module.Extension) + "\"/>\n";
    text += "  </mime-type>\n";
  }
  text += "</mime-info>\n";
  return text;
}

std::string SetDefaultApplications(std::string_view text,
                                   const std::vector<std::pair<std::string, std::string>>& defaults) {
  std::vector<std::string> lines = Lines(text);
  std::vector<bool> done(defaults.size(), false);
  // The line count stands for "not found" until a header matches; only the first section of that
  // name is edited.
  std::size_t section = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (Trimmed(lines[i]) == kDefaultsHeader) {
      section = i;
      break;
    }
  if (section == lines.size()) {
    // A blank line sets the new section off from the text before it, unless one is there already
    // or the text is empty.
    if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
    lines.emplace_back(kDefaultsHeader);
    section = lines.size() - 1;
  }
  // The section's end: its last line before the next header, blank lines at its
  // end left after the new lines.
  std::size_t end = section + 1;
  while (end < lines.size() && !IsSectionHeader(lines[end])) ++end;
  for (std::size_t i = section + 1; i < end; ++i) {
    const std::size_t equals = lines[i].find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(std::string_view(lines[i]).substr(0, equals));
    // Each line with a matching key is rewritten, so duplicates of a type all end up with the same
    // value.
    for (std::size_t d = 0; d < defaults.size(); ++d)
      if (key == defaults[d].first) {
        lines[i] = defaults[d].first + "=" + defaults[d].second;
        done[d] = true;
      }
  }
  // With the header at 0, one entry at 1, a blank line at 2 and the next header at 3, end is 3 and
  // insert becomes 2. The bound section + 1 keeps new lines below the header.
  std::size_t insert = end;
  while (insert > section + 1 && Trimmed(lines[insert - 1]).empty()) --insert;
  std::vector<std::string> added;
  for (std::size_t d = 0; d < defaults.size(); ++d)
    if (!done[d]) added.push_back(defaults[d].first + "=" + defaults[d].second);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), added.begin(), added.end());
  return JoinLines(lines);
}

std::string RemoveDefaultApplications(std::string_view text,
                                      const std::vector<std::pair<std::string, std::string>>& defaults) {
  std::vector<std::string> lines = Lines(text);
  std::vector<std::string> kept;
  bool inDefaults = false;
  for (const std::string& line : lines) {
    // The flag follows each header, so sections that repeat the name are searched too. A type the
    // user has since given to another program does not match and stays.
    if (IsSectionHeader(line)) inDefaults = Trimmed(line) == kDefaultsHeader;
    bool ours = false;
    if (inDefaults)
      for (const auto& [type, id] : defaults)
        if (Trimmed(line) == type + "=" + id) ours = true;
    if (!ours) kept.push_back(line);
  }
  // With nothing removed the text goes back byte for byte; JoinLines could add a final line end.
  if (kept.size() == lines.size()) return std::string(text);
  return JoinLines(kept);
}

// A program left in the destination by an earlier setup counts too, even when it was not chosen
// this time.
std::vector<std::pair<std::string, std::string>> DefaultApplications(const std::string& destination) {
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const TModule& module : kFileTypeOrder)
    if (IsFile(ProgramPath(destination, module.Program)))
      defaults.emplace_back(std::string(module.MimeType), MenuEntryId(module.Program));
  return defaults;
}

void RegisterFileTypes(const TInstallChoices& choices) {
  const std::vector<std::pair<std::string, std::string>> defaults = DefaultApplications(choices.Destination);
  if (defaults.empty()) return;
  // The types: a package of the user's MIME database.
  const std::string packages = MimePackagesFolder();
  if (MakeFolderRecorded(choices.Destination, packages)) {
    SaveTextFile(packages + "/" + std::string(kMimePackageName), MimePackageText());
  }
  // Each program's menu entry names the type it opens.
  const std::string menu = MenuFolder();
  // CreateMenuShortcuts has to run first, as only entries that exist are rewritten. The path stays
  // the same, so no further record is added.
  for (const TModule& module : kFileTypeOrder) {
    const std::string target = ProgramPath(choices.Destination, module.Program);
    if (IsFile(target) && IsFile(menu + "/" + std::string(module.Program) + ".desktop"))
      MakeShortcut(target, menu, std::string(module.MimeType) + ";");
  }
  // The user's defaults for them.
  const std::string list = MimeAppsListPath();
  bool exists = false;
  const std::string old = ReadTextFile(list, exists);
  if (!exists) {
    if (!MakeFolderRecorded(choices.Destination, ConfigHome())) return;
  }
  const std::string text = SetDefaultApplications(old, defaults);
  // When the defaults already read as wanted, the list is neither written nor recorded.
  if (text == old || !SaveTextFile(list, text)) return;
  // A list an earlier setup into this folder made is the install's own: the
  // uninstaller removes it once it holds no line of the user's.
  const std::vector<std::string> made = MadeRecords(choices.Destination);
  if (!exists)
    AddMadeRecord(choices.Destination, list);
  else if (std::find(made.begin(), made.end(), list) == made.end())
    RecordMimeAppsEdit(choices.Destination, old, text);
}

void RecordMimeAppsEdit(const std::string& destination, const std::string& before, const std::string& after) {
  const std::string records = platform::IniFilePath(destination, kUninstallIniName);
  platform::TIniFile ini;
  ini.Load(records);
  // A setup again over the list as an earlier one left it keeps the list that one found.
  const bool ours = ini.ReadString(kMimeAppsSection, kAfterKey) == SumText(SumOf(before)) &&
                    ini.HasKey(kMimeAppsSection, kBeforeKey);
  // For a list over the limit both keys go, so that no copy from an earlier setup is left to be
  // taken for the current one.
  if (before.size() > kMimeAppsKeptBytes) {
    ini.EraseKey(kMimeAppsSection, kBeforeKey);
    ini.EraseKey(kMimeAppsSection, kAfterKey);
  } else {
    // ours means the list still has the sum the earlier setup stored, so `before` already holds
    // the install's lines and the older copy is the user's. After a change in between, `before`
    // becomes the new copy.
    if (!ours) ini.WriteString(kMimeAppsSection, kBeforeKey, EscapeLineBreaks(before));
    ini.WriteString(kMimeAppsSection, kAfterKey, SumText(SumOf(after)));
  }
  ini.Save(records);
}

// Any language other than kChinese gets the English text.
std::string RestartNoticeText(std::string_view language) {
  return language == kChinese ? "安装完成后，请重新启动一下系统" : "Please Restart Computer After Installed";
}

void ShowRestartNotice(const TInstallChoices& choices) { platform::ShowMessage(RestartNoticeText(choices.Language)); }

void NotifyShell() {
  const std::string data = DataHome();
  const std::pair<const char*, std::string> updates[] = {
      {"update-mime-database", data + "/mime"},
      {"update-desktop-database", data + "/applications"},
  };
  for (const auto& [program, folder] : updates)
    if (IsFolder(folder)) platform::RunProgram(program, {folder});
}

void RegisterAfterFinish(const TInstallChoices& choices) {
  CreateDesktopShortcuts(choices);
  CreateMenuShortcuts(choices);
  RegisterFileTypes(choices);
  ShowRestartNotice(choices);
  // A database the updates make where there was none is recorded as made, so that
  // the uninstaller removes it instead of leaving it regenerated.
  const std::string caches[] = {MimeDatabaseCache(), DesktopDatabaseCache()};
  bool had[std::size(caches)];
  // This has to be noted before NotifyShell, as afterwards a new cache looks the same as one that
  // was there before.
  for (std::size_t i = 0; i < std::size(caches); ++i) had[i] = IsFile(caches[i]);
  NotifyShell();
  for (std::size_t i = 0; i < std::size(caches); ++i)
    if (!had[i] && IsFile(caches[i])) AddMadeRecord(choices.Destination, caches[i]);
}

}  // namespace setup
