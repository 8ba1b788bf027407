#pragma once
// The schematic editor's workspace: the open projects (the pseudo-project "Free
// Documents" among them), the settings objects and the clipboard sheet that every
// document frame copies into and pastes from. The main window makes one at start and
// frees it at exit.
//
// A document belongs to at most one named project at a time; a document open among
// the free documents moves, with its sheet and window, into a project that lists it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"

namespace symvar {
class TSchfigParameter;
}

namespace schematic {

class TEFotrelStack;
class TGridStack;
class TInidata;
class TSchProject;
class TSchUserSettings;
class TToldanCon;
class TToldanDataBase;

// The texts of the refusals, shown as they stand ("CannotOpenFile" runs into the name).
inline constexpr std::string_view kCannotOpenFile = "CannotOpenFile";
inline constexpr std::string_view kCannotOpenThisFile = "CannotOpenThisFile";

class TFilesystem {
 public:
  // The folder settings and the user settings, both with mode (which decides what they
  // read and write), and an empty clipboard sheet.
  explicit TFilesystem(std::uint8_t mode);
  // The clipboard sheet, the projects last first, then the folder and user settings,
  // which write themselves back as their mode says.
  ~TFilesystem();
  TFilesystem(const TFilesystem&) = delete;
  TFilesystem& operator=(const TFilesystem&) = delete;

  // The user settings' language name, at most 32 characters.
  std::string GetLanguageName() const;
  // Cut to 32 characters and handed to the user settings.
  void SetLanguageName(std::string_view name);

  TSchProject* GetCurrentProject() const { return Current; }
  TToldanDataBase* GetClipboardSheet() const { return ClipboardSheet.get(); }
  // The clipboard sheet's reference point, which every sheet's frame pastes by.
  TPoint& GetClipboardAnchor() { return ClipboardAnchor; }
  TInidata* GetIniData() const { return IniData.get(); }
  TSchUserSettings* GetSettings() const { return Settings.get(); }
  std::int32_t GetProjectCount() const { return static_cast<std::int32_t>(Projects.size()); }
  // Nil outside 0 .. count - 1.
  TSchProject* GetProject(std::int32_t index) const;
  TEFotrelStack* GetLibraryStack() const;
  symvar::TSchfigParameter* GetDefaultParameters() const;
  TGridStack* GetImperialGrids() const;
  TGridStack* GetMetricGrids() const;

  // "PrjPCB" + n + ".pcf" for the smallest n no open project bears (letter case
  // ignored), without a folder; appended and made current.
  TSchProject* NewProject();
  // "Free Documents" without a folder, appended and made current.
  TSchProject* AddFreeDocuments();
  // The first project of the folder and name (letter case ignored); nil when none.
  TSchProject* FindProject(std::string_view folder, std::string_view name) const;
  // The first project holding a document of the name and folder, whose entry becomes
  // that project's current entry; nil when none.
  TSchProject* FindProjectOfDocument(std::string_view folder, std::string_view name) const;
  // An open project of the folder and name becomes current. Otherwise its file is read
  // and its documents opened, and it is appended, bound to its file, unmodified and
  // current. Nil, with nothing opened, when the file cannot be read (the reason in
  // error) or is refused.
  TSchProject* OpenProject(const std::string& folder, const std::string& name, std::string* error = nullptr);
  // The project's entries from the last to the first: one missing in its folder is
  // looked for in the project's folder; one missing there too is dropped with the box
  // "CannotOpenFile" + name; the others are opened with OpenEntry.
  void OpenProjectEntries(TSchProject& project);
  // Reads the entry's document, unless an open project holds it: a document of the free
  // documents moves, as it is, into the project in place of the entry; one of a named
  // project leaves the entry dropped with the box "CannotOpenThisFile".
  void OpenEntry(TToldanCon* entry, TSchProject& project);
  // Frees the first project of the folder and name (letter case ignored); the first
  // remaining project becomes current, or none.
  void CloseProject(std::string_view folder, std::string_view name);

 private:
  TSchProject* Append(std::unique_ptr<TSchProject> project);

  std::vector<std::unique_ptr<TSchProject>> Projects;
  TSchProject* Current = nullptr;
  std::unique_ptr<TToldanDataBase> ClipboardSheet;
  TPoint ClipboardAnchor{0, 0};
  std::unique_ptr<TInidata> IniData;
  std::unique_ptr<TSchUserSettings> Settings;
};

}  // namespace schematic
