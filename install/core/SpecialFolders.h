#pragma once
// The user's folders that the installer writes into, from HOME and the XDG base
// directory and user-dirs variables only, so that nothing is written outside the
// (possibly temporary) home the environment names. Paths come without a trailing '/'.

#include <string>

#include "install/core/SetupNames.h"

namespace setup {

enum class TSpecialFolder {
  ProgramFiles,  // the data folder: $XDG_DATA_HOME, else ~/.local/share
  Desktop,       // XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop
  Programs,      // the programs menu: <data folder>/applications
};

// The home folder: $HOME, else the password database's entry.
std::string HomeFolder();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string DataHome();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigHome();

std::string GetSpecialFolder(TSpecialFolder kind);

// The default destination: the data folder + "/" + "Halvorn" (no trailing '/';
// the destination page adds it).
std::string DefaultDestination();

// The MIME package's folder: <data folder>/mime/packages.
std::string MimePackagesFolder();
// The user's mimeapps.list: $XDG_CONFIG_HOME/mimeapps.list.
std::string MimeAppsListPath();
// What the database updates write: the MIME database's cache (beside the other
// files update-mime-database generates from mime/packages/) and the desktop
// database's cache <data folder>/applications/mimeinfo.cache.
std::string MimeDatabaseCache();
std::string DesktopDatabaseCache();

}  // namespace setup
