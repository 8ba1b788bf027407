/*
 * Works out the user's folders from the environment at each call; nothing is cached and no folder
 * is created here. BaseFolder settles the data and config folders, and the paths below them are
 * put together from those. HomeFolder is the fallback for both and for the desktop folder.
 */
#include "install/core/SpecialFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace setup {

namespace {

// An unset variable and an empty one look the same to the callers, which then use their fallback.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// "/data//" becomes "/data", while "/" stays as it is.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An XDG base directory: the variable when it holds an absolute path (a relative one
// is ignored, as every XDG reader does), else the home's fallback.
std::string BaseFolder(const char* variable, std::string_view fallback) {
  const std::string value = Environment(variable);
  if (!value.empty() && value.front() == '/') return WithoutTrailingSlash(value);
  return HomeFolder() + "/" + std::string(fallback);
}

// The value of XDG_DESKTOP_DIR in user-dirs.dirs text: "$HOME/..." or an absolute
// path in double quotes, '\' escaping the next character. Empty when absent or of
// another form.
std::string DesktopDirFromUserDirs(std::string_view text) {
  std::size_t start = 0;
  // A later usable line replaces an earlier one; a malformed line leaves the earlier value
  // standing.
  std::string found;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    static constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    // The opening quote is part of the key, so an unquoted value is skipped.
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    std::string value;
    bool closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    // "$HOME" is five characters long, so with the home /home/u the value "$HOME/Desk" gives
    // /home/u/Desk. "$HOMEX" matches neither form and is ignored.
    if (value == "$HOME" || value.starts_with("$HOME/"))
      found = HomeFolder() + value.substr(5);
    else if (!value.empty() && value.front() == '/')
      found = value;
  }
  return WithoutTrailingSlash(found);
}

}  // namespace

std::string HomeFolder() {
  std::string home = Environment("HOME");
  // The password database is asked only when HOME is unset or empty.
  if (home.empty())
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  return WithoutTrailingSlash(home);
}

std::string DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

std::string GetSpecialFolder(TSpecialFolder kind) {
  switch (kind) {
    case TSpecialFolder::ProgramFiles:
      return DataHome();
    case TSpecialFolder::Desktop: {
      std::ifstream in(ConfigHome() + "/user-dirs.dirs", std::ios::binary);
      std::string text;
      // A file that cannot be opened leaves the text empty, which leads to the Desktop folder in
      // the home below.
      if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      const std::string desktop = DesktopDirFromUserDirs(text);
      return desktop.empty() ? HomeFolder() + "/Desktop" : desktop;
    }
    case TSpecialFolder::Programs:
      return DataHome() + "/applications";
  }
  return {};
}

std::string DefaultDestination() {
  return GetSpecialFolder(TSpecialFolder::ProgramFiles) + "/" + std::string(kDefaultFolderName);
}

std::string MimePackagesFolder() { return DataHome() + "/mime/packages"; }

std::string MimeAppsListPath() { return ConfigHome() + "/mimeapps.list"; }

std::string MimeDatabaseCache() { return DataHome() + "/mime/mime.cache"; }

std::string DesktopDatabaseCache() { return DataHome() + "/applications/mimeinfo.cache"; }

}  // namespace setup
