// Registration after Finish into a temporary home (desktop and menu entries,
// the MIME package, mimeapps.list, the database updates) and the routines that
// undo it for the uninstaller.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "install/core/Registration.h"
#include "install/core/SpecialFolders.h"
#include "install/core/UninstallRecords.h"
#include "install/core/UninstallUndo.h"
#include "install/core/tests/SetupFixture.h"
#include "outside/ShortCut/ShortCut.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"

namespace setup {
namespace {

using namespace setup::testing;

// Asks the shell with `command -v`, so the result is true when the name resolves on PATH or as a
// shell builtin. The name goes into the command unquoted, so callers pass plain literals. A
// missing helper is reported as false, which lets tests skip checks that depend on it.
bool HaveProgram(const char* name) {
  return platform::RunProgram("sh", {"-c", std::string("command -v ") + name + " >/dev/null"}) == 0;
}

// desktop-file-validate's verdict on an entry: empty when it passes.
std::string ValidationErrors(const std::string& entry) {
  // Single quotes keep blanks, `;`, `$` and `(` in the path from the shell, which the folder names
  // used below contain. The path itself must hold no single quote. `2>&1` puts complaints from
  // both streams into the one pipe.
  const std::string command = "desktop-file-validate '" + entry + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // A pipe that could not be opened counts as status -1, so it is reported as a failure and not as
  // a valid entry.
  const int status = pipe ? pclose(pipe) : -1;
  // The exit status decides, not the text: anything printed with status 0 is dropped. A failing
  // run that prints nothing returns "failed", because an empty string would read as a pass.
  return status == 0 ? std::string() : output.empty() ? "failed" : output;
}

// Runs a command with its arguments in single quotes and returns its standard output without the
// line ends at the end, so a one-line answer compares directly with a literal. Errors are
// discarded and the exit status is not looked at; a failed start gives an empty string.
std::string Output(const std::vector<std::string>& argv) {
  std::string command;
  for (const std::string& argument : argv) command += "'" + argument + "' ";
  FILE* pipe = popen((command + "2>/dev/null").c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pipe) pclose(pipe);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// The tool is looked up once per test process, through the static. Where it is absent the entry is
// logged as not validated and the test goes on, so a pass on such a machine says nothing about
// validity. On failure the whole entry is printed with the errors.
void ExpectValid(const std::string& entry) {
  static const bool have = HaveProgram("desktop-file-validate");
  if (!have) {
    GTEST_LOG_(INFO) << "desktop-file-validate is not installed: " << entry << " not validated";
    return;
  }
  EXPECT_EQ(ValidationErrors(entry), "") << entry << ":\n" << ReadFile(entry);
}

std::string Key(const std::string& entry, const std::string& key) {
  const std::string text = ReadFile(entry);
  const std::size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<none>";
  // The 2 covers the line end before the key and the '=' after it. With "[Desktop
  // Entry]\nType=Application" and the key "Type", `at` is 15 and the value starts at 15 + 4 + 2 =
  // 21.
  const std::size_t start = at + key.size() + 2;
  // If the value runs to the end of the text, find gives npos; the length is then larger than what
  // is left and substr stops at the end.
  return text.substr(start, text.find('\n', start) - start);
}

// Two layers of escaping are expected, one for the quoted argument and one for the string value
// that holds it. `$` becomes `\$` in the first and `\\$` in the second. Blanks need nothing beyond
// the surrounding quotes, which are put round plain paths too, and '%' is doubled because a single
// one starts a field code.
TEST(ShortCut, ExecArgumentsAreQuotedAsTheDesktopReadsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/Toldan", "\"/opt/Toldan\""}, {"/home/u/Halvorn dir/Toldan", "\"/home/u/Halvorn dir/Toldan\""},
      {"/a\"b", "\"/a\\\\\"b\""},  // \" inside the quotes, its '\' doubled as a string
      {"/a$b`c", "\"/a\\\\$b\\\\`c\""},   {"/a\\b", "\"/a\\\\\\\\b\""},  // '\' escaped, then doubled again
      {"/100%/T", "\"/100%%/T\""},                                       // no field code
  };
  for (const auto& [argument, quoted] : cases) EXPECT_EQ(shortcut::QuoteExecArgument(argument), quoted) << argument;
}

TEST(ShortCut, EntryStartsTheTargetInItsFolderAndIsExecutableAndValid) {
  TempHome home;
  // The name mixes characters that matter to a shell, to the Exec quoting and to lists split at
  // ';'. Exec must escape some of them, while Path and Icon are expected to hold the same folder
  // unescaped.
  const fs::path folder = home.Home / "Halvorn dir; $(x) 100%";
  WriteFile(folder / "Toldan", "");
  // The expected Icon value is this picture, found by the program's name in the "Images" folder
  // beside it.
  WriteFile(folder / "Images/Toldan.png", "png");
  const std::string link = (home.Home / "Toldan.desktop").string();
  std::string error;
  ASSERT_TRUE(shortcut::CreateShortcut((folder / "Toldan").string(), link, folder.string() + "/",
                                       "application/x-toldan;", &error))
      << error;
  EXPECT_EQ(Key(link, "Type"), "Application");
  EXPECT_EQ(Key(link, "Name"), "Toldan");
  // Inside the quotes `$` turns into `\\$` and '%' into "%%", while the blank, ';' and the
  // brackets stay as they are. The "%f" stands after the closing quote with its single '%', so
  // that it remains a field code for the file to open.
  EXPECT_EQ(Key(link, "Exec"), "\"" + home.Home.string() + "/Halvorn dir; \\\\$(x) 100%%/Toldan\" %f");
  EXPECT_EQ(Key(link, "Path"), folder.string() + "/");
  EXPECT_EQ(Key(link, "Icon"), (folder / "Images/Toldan.png").string());
  EXPECT_EQ(Key(link, "MimeType"), "application/x-toldan;");
  EXPECT_EQ(fs::status(link).permissions() & fs::perms::all, fs::perms(0755));
  ExpectValid(link);
  // A path that is not UTF-8 cannot be written into an entry.
  EXPECT_FALSE(shortcut::CreateShortcut((folder / "T\xff").string(), link + "2", folder.string()));
  // The refused call must leave nothing behind, not even an empty entry.
  EXPECT_FALSE(fs::exists(link + "2"));
}

// The uninstaller reads back which installation an entry starts: the program of
// the Exec line, whatever the folder's name holds; a symbolic link to the folder
// is the same installation.
TEST(ShortCut, AnEntryReadsBackTheInstallationItStarts) {
  TempHome home;
  // The last name holds all the characters that need a backslash, and a literal "%%". Written to
  // Exec that becomes "%%%%", so reading it back has to halve the signs exactly once to arrive at
  // the same folder.
  for (const char* name : {"Halvorn", "Halvorn dir; $(x) 100%", "a \"b\" `c` \\d %%e"}) {
    SCOPED_TRACE(name);
    const std::string folder = (home.Home / name).string() + "/";
    WriteFile(folder + "Toldan", "");
    // The returned path names the entry that was written; an empty string means failure, so it is
    // ruled out before the entry is read.
    const std::string link = MakeShortcut(folder + "Toldan", home.Home.string());
    ASSERT_FALSE(link.empty());
    EXPECT_EQ(EntryProgram(ReadFile(link)), folder + "Toldan");
    EXPECT_TRUE(EntryStartsInstall(link, folder));
    fs::create_directory_symlink(home.Home / name, home.Home / "link");
    EXPECT_TRUE(EntryStartsInstall(link, (home.Home / "link").string()));
    // The next name in the loop creates a link with the same name, which would fail if this one
    // were still there.
    fs::remove(home.Home / "link");
    // The home is the parent of the installation folder. It must not match, so a mere common
    // beginning of the two paths is not enough.
    EXPECT_FALSE(EntryStartsInstall(link, home.Home.string()));
  }
  EXPECT_EQ(EntryProgram("[Desktop Entry]\nExec=toldan %f\n"), "") << "not of the form written";
}

TEST(SpecialFolders, ComeFromHomeAndTheXdgVariables) {
  TempHome home;
  const std::string h = home.Home.string();
  EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFiles), h + "/.local/share");
  EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Programs), h + "/.local/share/applications");
  EXPECT_EQ(DefaultDestination(), h + "/.local/share/Halvorn");
  EXPECT_EQ(MimeAppsListPath(), h + "/.config/mimeapps.list");
  struct Case {
    const char* Name;
    const char* UserDirs;  // nullptr: no user-dirs.dirs
    std::string Desktop;
  };
  // The desktop folder is accepted in two forms, both in quotes: one starting with "$HOME/", which
  // is replaced by the home, and an absolute one. In the second, `/srv/d\"esk/` loses its
  // backslash and its final slash and gives `/srv/d"esk`. A value without quotes is not taken, and
  // the result falls back to "Desktop" in the home.
  const Case cases[] = {
      {"no user-dirs.dirs", nullptr, h + "/Desktop"},
      {"relative to home", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", h + "/Schreibtisch"},
      {"absolute, with an escaped quote", "XDG_DESKTOP_DIR=\"/srv/d\\\"esk/\"\n", "/srv/d\"esk"},
      {"another form", "XDG_DESKTOP_DIR=Desk\n", h + "/Desktop"},
  };
  for (const Case& c : cases) {
    // Removes the file left by the previous case, so that a case with nullptr really runs without
    // one.
    fs::remove(home.Home / ".config/user-dirs.dirs");
    if (c.UserDirs) WriteFile(home.Home / ".config/user-dirs.dirs", c.UserDirs);
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Desktop), c.Desktop) << c.Name;
  }
  // A relative XDG_DATA_HOME is ignored, as every XDG reader ignores it.
  home.Set("XDG_DATA_HOME", "relative/share");
  EXPECT_EQ(DataHome(), h + "/.local/share");
}

TEST(Registration, MimeAppsListGetsAndLosesOnlyTheSuiteDefaults) {
  // The order counts: types that have no line yet are added at the end of the defaults section in
  // the order of this list.
  const std::vector<std::pair<std::string, std::string>> ours{{"application/x-toldan", "Zentrio-Toldan.desktop"},
                                                              {"application/x-brevan", "Zentrio-Brevan.desktop"}};
  // `After` is the text with the defaults set in `Before`, and `Undone` is what removing them from
  // `After` gives. `Undone` need not equal `Before`: a section header that was added stays, and a
  // default that was replaced does not come back, since the removal sees only the current text.
  struct Case {
    const char* Name;
    const char* Before;
    const char* After;
    const char* Undone;
  };
  // In the last case the type's existing line is rewritten where it stands and the other type goes
  // to the end of the section. Its input has no line end after "v.desktop"; one is put there
  // before the new line is added.
  const Case cases[] = {
      {"no file", "",
       "[Default "
       "Applications]\napplication/x-toldan=Zentrio-Toldan.desktop\napplication/x-brevan=Zentrio-Brevan.desktop\n",
       "[Default Applications]\n"},
      {"other sections and lines kept",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\ntext/plain=gedit.desktop\n\n[Removed "
       "Associations]\nx/y=z.desktop\n",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default "
       "Applications]\ntext/plain=gedit.desktop\napplication/x-toldan=Zentrio-Toldan.desktop\napplication/"
       "x-brevan=Zentrio-Brevan.desktop\n\n[Removed Associations]\nx/y=z.desktop\n",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\ntext/plain=gedit.desktop\n\n[Removed "
       "Associations]\nx/y=z.desktop\n"},
      {"a list without the defaults section gets it at its end",
       "[Added Associations]\ntext/plain=a.desktop;\n",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default "
       "Applications]\napplication/x-toldan=Zentrio-Toldan.desktop\napplication/x-brevan=Zentrio-Brevan.desktop\n",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"},
      {"a type's line replaced in place",
       "[Default Applications]\napplication/x-toldan=old.desktop\nimage/png=v.desktop",
       "[Default "
       "Applications]\napplication/x-toldan=Zentrio-Toldan.desktop\nimage/png=v.desktop\napplication/"
       "x-brevan=Zentrio-Brevan.desktop\n",
       "[Default Applications]\nimage/png=v.desktop\n"},
  };
  for (const Case& c : cases) {
    const std::string after = SetDefaultApplications(c.Before, ours);
    EXPECT_EQ(after, c.After) << c.Name;
    EXPECT_EQ(RemoveDefaultApplications(after, ours), c.Undone) << c.Name;
  }
  // A line the user changed since, or our line in another section, stays.
  const std::string changed =
      "[Default Applications]\napplication/x-toldan=mine.desktop\n[Added "
      "Associations]\napplication/x-brevan=Zentrio-Brevan.desktop\n";
  // A line is removed when type, program and section all match. Here the first line names another
  // program and the second stands under another section, so the text must come back unchanged.
  EXPECT_EQ(RemoveDefaultApplications(changed, ours), changed);
}

// An install from hand-made packages into a temporary home whose destination
// holds a blank, then the registration after Finish.
struct Installed {
  TempHome Home;
  TInstallChoices Choices;
  std::set<std::string> Before;  // the home's listing before the install
  std::string ExistingMimeApps =
      "[Default Applications]\ntext/plain=gedit.desktop\n\n[Added Associations]\ntext/plain=gedit.desktop;\n";

  Installed() {
    // Names a desktop folder that does not exist yet, so the install has to make it, and the undo
    // tests can check what becomes of it.
    WriteFile(Home.Home / ".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    WriteFile(Home.Home / ".config/mimeapps.list", ExistingMimeApps);
    // Taken after the two files of the user are written, so that they count as part of the home
    // before the install.
    Before = TempHome::Listing(Home.Home);
    Choices.SetupFolder = Home.Media.string();
    // The final slash is part of the value: file names are appended to it directly, here and in
    // the tests.
    Choices.Destination = (Home.Home / ".local/share/Halvorn dir").string() + "/";
    // Toldan has no switch here; it is installed even when these three are off.
    Choices.Symvar = Choices.Brevan = Choices.Fotrel = true;
    // The keys are spelled both "num" and "Num" and the lines end in CR LF; the copy has to find
    // the packages all the same.
    WriteFile(
        Home.Media / "SetUp.Ini",
        "[File]\r\nnum1=Common.zip\r\nNum7=Symvar.zip\r\nNum8=Toldan.zip\r\nNum9=Brevan.zip\r\nNum10=Fotrel.zip\r\n");
    // "Library/" has an entry of its own in the package and is recorded as a folder. "Images"
    // exists just through the file in it and gets no record. Only Brevan has a picture, which the
    // icon check relies on.
    MakeZip(Home.Media / "Common.zip", {FileEntry("UnInstall", "#!/bin/sh\n", 0755), FolderEntry("Library/"),
                                        FileEntry("Library/Std.lib"), FileEntry("Images/Brevan.png", "png")});
    for (const char* program : {"Symvar", "Toldan", "Brevan", "Fotrel"})
      MakeZip(Home.Media / (std::string(program) + ".zip"), {FileEntry(program, "#!/bin/sh\n", 0755)});
  }

  // `removed`: a program taken out of the destination before the registration.
  void Install(const char* removed = nullptr) {
    RecordingSink sink;
    ASSERT_EQ(RunCopyStep(Choices, sink), TCopyOutcome::Copied);
    ASSERT_TRUE(sink.Messages.empty());
    // Done between copy and registration: the copy has already recorded the file, but the
    // registration no longer finds it.
    if (removed) fs::remove(Choices.Destination + removed);
    platform::ScriptedMessageBox box;
    // While this scope lasts the message box goes to the script, so the restart notice is recorded
    // for the checks below.
    platform::ScopedMessageBoxHandler scope(&box);
    RegisterAfterFinish(Choices);
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, "Please Restart Computer After Installed");
  }

  std::string Desktop() const { return (Home.Home / "Schreibtisch").string(); }
  std::string Menu() const { return (Home.Home / ".local/share/applications/Zentrio").string(); }
};

TEST(Registration, RecordsEntriesThenDesktopThenMenuEntriesWithTheUninstallersNumberUnrecorded) {
  Installed install;
  install.Install();
  const std::string dest = install.Choices.Destination;
  const std::string desktop = install.Desktop(), menu = install.Menu();
  const std::vector<std::string> files = RecordedFiles(dest);
  // The position in this list is the record's number less one, so the gap at index 12 is number
  // 13. Eight copied files, four desktop entries and five menu entries, the gap included, make the
  // count of 17.
  const std::vector<std::string> expected{dest + "UnInstall",
                                          dest + "Library/",
                                          dest + "Library/Std.lib",
                                          dest + "Images/Brevan.png",
                                          dest + "Symvar",
                                          dest + "Toldan",
                                          dest + "Brevan",
                                          dest + "Fotrel",
                                          desktop + "/Toldan.desktop",
                                          desktop + "/Symvar.desktop",
                                          desktop + "/Brevan.desktop",
                                          desktop + "/Fotrel.desktop",
                                          "",  // the uninstaller's menu entry: counted, not recorded
                                          menu + "/Toldan.desktop",
                                          menu + "/Symvar.desktop",
                                          menu + "/Brevan.desktop",
                                          menu + "/Fotrel.desktop"};
  EXPECT_EQ(files, expected);
  EXPECT_EQ(RecordCount(dest), 17);
  platform::TIniFile records;
  records.Load(dest + "UnInstall.Ini");
  // The empty string above could also come from a record with an empty value; this shows that the
  // number has no key at all.
  EXPECT_FALSE(records.HasKey("File", "13"));

  // Every entry is valid, starts its program in the destination and is executable.
  std::vector<std::string> entries{menu + "/UnInstall.desktop"};
  // Skips the eight copied files and keeps the desktop and menu entries. The gap is erased next,
  // and the uninstaller's entry was put in by hand because no record names it.
  entries.insert(entries.end(), expected.begin() + 8, expected.end());
  std::erase(entries, "");
  for (const std::string& entry : entries) {
    ExpectValid(entry);
    EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all, fs::perms(0755)) << entry;
    // The entry's file name without ".desktop" is the program's name, so one expected Exec line
    // serves for them all.
    const std::string program = fs::path(entry).stem().string();
    EXPECT_EQ(Key(entry, "Exec"), "\"" + dest + program + "\" %f") << entry;
    EXPECT_EQ(Key(entry, "Path"), dest) << entry;
  }
  EXPECT_EQ(Key(desktop + "/Brevan.desktop", "Icon"), dest + "Images/Brevan.png");
  // The menu entries name the types they open; the desktop's and the
  // uninstaller's name none.
  for (const char* program : {"Toldan", "Symvar", "Brevan", "Fotrel"}) {
    std::string type = "application/x-" + std::string(program);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can have.
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Key(menu + "/" + program + ".desktop", "MimeType"), type + ";") << program;
    EXPECT_EQ(Key(desktop + "/" + program + ".desktop", "MimeType"), "<none>") << program;
  }
  EXPECT_EQ(Key(menu + "/UnInstall.desktop", "MimeType"), "<none>");

  // A setup again into the folder records no path twice.
  install.Install();
  // Compares the whole list, so the second setup must also keep the numbers and the gap as they
  // were.
  EXPECT_EQ(RecordedFiles(dest), expected);
}

TEST(Registration, FileTypesBecomeAMimePackageAndTheUsersDefaults) {
  Installed install;
  install.Install();
  const fs::path data = install.Home.Home / ".local/share";
  const std::string package = ReadFile(data / "mime/packages/Zentrio.xml");
  EXPECT_EQ(package, MimePackageText());
  // Holds the position of the previous declaration. Each one must start no earlier than the one
  // before, which fixes the order in the package. The type name is in lower case while the file
  // pattern keeps the program's capital, as in "*.Toldan".
  std::size_t last = 0;
  for (const char* type : {"Brevan", "Fotrel", "Toldan", "Symvar"}) {
    std::string lower = type;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string declaration = "<mime-type type=\"application/x-" + lower +
                                    "\">\n    <comment>Zentrio</comment>\n    <glob pattern=\"*." + type + "\"/>";
    const std::size_t at = package.find(declaration);
    EXPECT_NE(at, std::string::npos) << type;
    EXPECT_GE(at, last) << type << " out of order";
    last = at;
  }
  // The new defaults join the existing section after the user's own line and before the blank
  // line, in the order of the package. The section that follows is untouched.
  EXPECT_EQ(ReadFile(install.Home.Home / ".config/mimeapps.list"),
            "[Default Applications]\ntext/plain=gedit.desktop\napplication/x-brevan=Zentrio-Brevan.desktop\n"
            "application/x-fotrel=Zentrio-Fotrel.desktop\napplication/x-toldan=Zentrio-Toldan.desktop\n"
            "application/x-symvar=Zentrio-Symvar.desktop\n\n[Added Associations]\ntext/plain=gedit.desktop;\n");
  if (HaveProgram("update-mime-database")) {
    // The pattern was declared as "*.Toldan" and is looked for in lower case in the built
    // database.
    EXPECT_NE(ReadFile(data / "mime/globs2").find("application/x-toldan:*.toldan"), std::string::npos);
  }
  if (HaveProgram("update-desktop-database")) {
    EXPECT_NE(ReadFile(data / "applications/mimeinfo.cache").find("application/x-fotrel=Zentrio-Fotrel.desktop;"),
              std::string::npos);
  }
  if (HaveProgram("xdg-mime")) {
    // Asks the desktop's own tool, which shows that the list is understood by a reader other than
    // this code.
    EXPECT_EQ(Output({"xdg-mime", "query", "default", "application/x-symvar"}), "Zentrio-Symvar.desktop");
  }
}

TEST(Registration, ProgramsMissingFromTheDestinationGetNoEntriesAndNoTypes) {
  Installed install;
  install.Choices.Symvar = install.Choices.Brevan = install.Choices.Fotrel = false;
  install.Choices.DesktopShortcut = false;
  install.Install("UnInstall");
  // Without shortcuts the desktop folder must not even be made.
  EXPECT_FALSE(fs::exists(install.Desktop()));
  EXPECT_EQ(TempHome::Listing(install.Menu()), std::set<std::string>{"Toldan.desktop"});
  const std::string list = ReadFile(install.Home.Home / ".config/mimeapps.list");
  EXPECT_NE(list.find("application/x-toldan=Zentrio-Toldan.desktop"), std::string::npos);
  EXPECT_EQ(list.find("x-brevan"), std::string::npos);
  // Five entries and Toldan's menu entry; no number for the missing uninstaller.
  EXPECT_EQ(RecordCount(install.Choices.Destination), 6);
}

TEST(Registration, RestartNoticeInBothLanguages) {
  EXPECT_EQ(RestartNoticeText("English"), "Please Restart Computer After Installed");
  EXPECT_EQ(RestartNoticeText("Chinese"), "安装完成后，请重新启动一下系统");
}

TEST(Undo, RemovesOnlyWhatTheInstallWroteAndLeavesTheHomeAsItWas) {
  Installed install;
  install.Install();
  const std::string dest = install.Choices.Destination;
  // The user's library saved into the program folder after the install.
  WriteFile(dest + "Library/Mine.lib", "mine");
  // "UnInstall.Ini" edited to name files outside the install, and a folder the
  // install did not make.
  const fs::path outside = install.Home.Outside;
  WriteFile(outside / "victim", "v");
  WriteFile(install.Home.Home / "Documents/keep.txt", "k");
  fs::create_directories(outside / "empty");
  // A link inside the program folder that leads out of it: a path through it begins with the
  // destination but names a file elsewhere.
  fs::create_directory_symlink(outside, dest + "Escape");
  // Five ways to name a file the install did not write: directly, by climbing out with "..",
  // through the link, in the user's documents, and beside the suite's own desktop entries. The
  // four ".." lead from "Halvorn dir" through "share", ".local" and the home to the folder above
  // it, where "outside" lies.
  const std::vector<std::string> planted{(outside / "victim").string(), dest + "../../../../outside/victim",
                                         dest + "Escape/victim", (install.Home.Home / "Documents/keep.txt").string(),
                                         install.Desktop() + "/Other.desktop"};
  WriteFile(install.Desktop() + "/Other.desktop", "theirs");
  std::int64_t count = RecordCount(dest);
  for (const std::string& path : planted) {
    ++count;
    platform::WriteIniValue("File", std::to_string(count), path, "UnInstall.Ini", dest);
  }
  // The count rises with the added records, from 17 to 22, so that they fall within the numbered
  // range.
  platform::WriteIniValue("Count", "Count", std::to_string(count), "UnInstall.Ini", dest);
  // The folder is empty on purpose: a plain removal would succeed, so only a check of the path can
  // keep it. The home is recorded as made in the same way.
  AddMadeRecord(dest, (outside / "empty").string());
  AddMadeRecord(dest, install.Home.Home.string());

  // The set names the running uninstaller's own file, which is left until the end of the undo.
  const TUndoReport report = UndoInstall(dest, {dest + "UnInstall"});

  EXPECT_EQ(ReadFile(outside / "victim"), "v");
  EXPECT_TRUE(fs::exists(outside / "empty"));
  EXPECT_TRUE(fs::exists(install.Home.Home / "Documents/keep.txt"));
  EXPECT_TRUE(fs::exists(install.Desktop() + "/Other.desktop"));
  std::set<std::string> refused(report.Refused.begin(), report.Refused.end());
  // Compared as sets, so the order does not matter, but the match is exact: all planted paths are
  // refused, spelled as recorded, and none of the install's own.
  EXPECT_EQ(refused, std::set<std::string>(planted.begin(), planted.end()));
  // The program folder keeps the user's library with its folder (and the link
  // the test put there), and is named.
  EXPECT_EQ(TempHome::Listing(dest), (std::set<std::string>{"Escape", "Library", "Library/Mine.lib"}));
  // The destination ends in a slash, so parent_path takes off just that slash and gives the folder
  // itself, not the one above.
  EXPECT_EQ(report.KeptFolders, std::vector<std::string>{fs::path(dest).lexically_normal().parent_path().string()});
  // Removes the link, not the folder it points to.
  fs::remove(dest + "Escape");
  // The desktop folder the install made stayed for the file put there.
  fs::remove(install.Desktop() + "/Other.desktop");
  // Removing a folder this way works only when it is empty, so success also shows that the suite's
  // desktop entries are gone.
  EXPECT_TRUE(fs::remove(install.Desktop()));
  fs::remove_all(install.Home.Home / "Documents");

  // Apart from the program folder the user still uses (and its parents, which the
  // copy made here without a wizard to record them), the home is as it was before
  // the install: the databases the install made went too.
  EXPECT_EQ(ReadFile(install.Home.Home / ".config/mimeapps.list"), install.ExistingMimeApps);
  // Looks for paths that have appeared since the first listing; what was there before the install
  // is passed over.
  for (const std::string& path : TempHome::Listing(install.Home.Home)) {
    if (install.Before.count(path)) continue;
    const bool programFolder =
        path == ".local" || path == ".local/share" || path.starts_with(".local/share/Halvorn dir");
    EXPECT_TRUE(programFolder) << path;
  }
}

// The databases that the registration brings up to date: made by the install, they
// go with the uninstaller; there before, they stay, made anew without the suite's
// types. Either way the home is as it was before the install.
TEST(Undo, DatabasesTheInstallMadeGoThoseThatWereThereStay) {
  if (!HaveProgram("update-mime-database") || !HaveProgram("update-desktop-database"))
    GTEST_SKIP() << "the database updates are not installed";
  for (const bool there : {false, true}) {
    SCOPED_TRACE(there ? "databases there before" : "no databases before");
    Installed install;
    const fs::path data = install.Home.Home / ".local/share";
    if (there) {
      WriteFile(data / "mime/packages/Other.xml",
                "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                "  <mime-type type=\"application/x-other\"><glob pattern=\"*.other\"/></mime-type>\n</mime-info>\n");
      WriteFile(data / "applications/other.desktop",
                "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=application/x-other;\n");
      // Both databases are built before the listing is taken, so their generated files belong to
      // the state that must come back.
      ASSERT_EQ(platform::RunProgram("update-mime-database", {(data / "mime").string()}), 0);
      ASSERT_EQ(platform::RunProgram("update-desktop-database", {(data / "applications").string()}), 0);
    }
    const std::set<std::string> before = TempHome::Listing(install.Home.Home);
    // The folders made for the destination, as the wizard hands them to the copy.
    ASSERT_TRUE(MakeFolder(install.Choices.Destination, install.Choices.MadeFolders));
    install.Install();
    // Without these checks the comparison after the undo could hold simply because the databases
    // had not been built.
    ASSERT_TRUE(fs::exists(data / "mime/mime.cache"));
    ASSERT_TRUE(fs::exists(data / "applications/mimeinfo.cache"));

    UndoInstall(install.Choices.Destination, {install.Choices.Destination + "UnInstall"});
    // Compares names only. Whether kept databases were rebuilt without the suite's types is
    // checked from their contents below.
    EXPECT_EQ(TempHome::Listing(install.Home.Home), before);
    if (there) {
      const std::string globs = ReadFile(data / "mime/globs2");
      EXPECT_NE(globs.find("application/x-other"), std::string::npos) << globs;
      EXPECT_EQ(globs.find("x-toldan"), std::string::npos) << globs;
      const std::string cache = ReadFile(data / "applications/mimeinfo.cache");
      EXPECT_NE(cache.find("application/x-other=other.desktop;"), std::string::npos) << cache;
      EXPECT_EQ(cache.find("Zentrio"), std::string::npos) << cache;
    }
  }
}

// The user's mimeapps.list after an install and the uninstaller: as the install
// found it, byte for byte, while no one has changed it since; else with only the
// suite's lines gone.
TEST(Undo, GivesMimeAppsListBackAsTheInstallFoundIt) {
  struct Case {
    const char* Name;
    std::optional<std::string> Before;  // none: no list
    bool AlsoBrevan;                    // a second setup adds the board editor
    const char* UserAdds;               // appended by the user after the install
    std::optional<std::string> After;
  };
  const std::string plain = "[Default Applications]\ntext/plain=gedit.desktop\n";
  // The list must come back byte for byte, including a missing last line end, CR LF and another
  // program's default that the install had replaced. Taking out the suite's lines cannot give that
  // default back, so the earlier text has to be kept. Once the user has added a line, the current
  // text counts and loses the suite's lines alone.
  const Case cases[] = {
      {"no list", std::nullopt, false, "", std::nullopt},
      {"no list, set up again with another module", std::nullopt, true, "", std::nullopt},
      {"a plain list", plain, false, "", plain},
      {"no line end at its end", "[Default Applications]\ntext/plain=gedit.desktop", false, "",
       "[Default Applications]\ntext/plain=gedit.desktop"},
      {"no defaults section", "[Added Associations]\ntext/plain=a.desktop;\n", false, "",
       "[Added Associations]\ntext/plain=a.desktop;\n"},
      {"another program's default for a type of the suite", "[Default Applications]\napplication/x-toldan=o.desktop\n",
       false, "", "[Default Applications]\napplication/x-toldan=o.desktop\n"},
      {"CR LF and a backslash", "[Default Applications]\r\nx/y=a\\b.desktop\r\n", false, "",
       "[Default Applications]\r\nx/y=a\\b.desktop\r\n"},
      {"set up again with another module", plain, true, "", plain},
      {"changed since: only the suite's lines go", plain, false, "image/png=v.desktop\n",
       plain + "image/png=v.desktop\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempHome home;
    const fs::path list = home.Home / ".config/mimeapps.list";
    if (c.Before) WriteFile(list, *c.Before);
    TInstallChoices choices;
    choices.Destination = (home.Home / "Halvorn").string() + "/";
    // An empty file is enough: the type is registered because the program is present in the
    // destination.
    WriteFile(choices.Destination + "Toldan", "");
    RegisterFileTypes(choices);
    if (c.AlsoBrevan) {
      WriteFile(choices.Destination + "Brevan", "");
      // The second registration finds a list that the first has already changed. It must not take
      // that for the user's original.
      RegisterFileTypes(choices);
    }
    ASSERT_NE(ReadFile(list).find("application/x-toldan=Zentrio-Toldan.desktop"), std::string::npos);
    // Tests the first character, so an empty string leaves the list as the install wrote it.
    if (*c.UserAdds) WriteFile(list, ReadFile(list) + c.UserAdds);
    TUndoReport report;
    RemoveFileTypes(choices.Destination, report);
    // Comes after the file types: once the list is gone, the folder made for it is empty and can
    // go too.
    RemoveMadeFolders(choices.Destination, report);
    if (c.After)
      EXPECT_EQ(ReadFile(list), *c.After);
    else
      EXPECT_FALSE(fs::exists(list.parent_path()));
  }
}

TEST(Undo, MadeFoldersAndMimeAppsListGoWhenTheInstallMadeThem) {
  TempHome home;
  TInstallChoices choices;
  choices.SetupFolder = home.Media.string();
  // The destination page made the destination and its parent.
  choices.Destination = (home.Home / "Programs/Halvorn").string() + "/";
  // Makes the folder and records, in the destination itself, which folders had to be made for it.
  // The last check of this test depends on that record to remove "Programs".
  ASSERT_TRUE(MakeFolderRecorded(choices.Destination, choices.Destination));
  WriteFile(home.Media / "SetUp.Ini", "[File]\nnum8=T.zip\n");
  MakeZip(home.Media / "T.zip", {FileEntry("Toldan", "", 0755), FileEntry("UnInstall", "", 0755)});
  RecordingSink sink;
  ASSERT_EQ(RunCopyStep(choices, sink), TCopyOutcome::Copied);
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  RegisterAfterFinish(choices);
  ASSERT_TRUE(fs::exists(home.Home / ".config/mimeapps.list"));
  ASSERT_TRUE(fs::exists(home.Home / "Desktop/Toldan.desktop"));
  const std::vector<std::string> made = MadeRecords(choices.Destination);
  // Neither folder existed before, so both must be recorded as made; the removal of folders below
  // goes by these records.
  EXPECT_NE(std::find(made.begin(), made.end(), (home.Home / ".config").string()), made.end());
  EXPECT_NE(std::find(made.begin(), made.end(), (home.Home / "Desktop").string()), made.end());

  TUndoReport report;
  // The steps are run one by one to show what they leave. Folders come last, because they can be
  // removed only after the files, entries and lists in them are gone.
  RemoveRecordedFiles(choices.Destination, {choices.Destination + "UnInstall"}, report);
  RemoveMenuEntries(choices.Destination, report);
  RemoveFileTypes(choices.Destination, report);
  RemoveMadeFolders(choices.Destination, report);
  EXPECT_TRUE(report.Refused.empty());
  EXPECT_FALSE(fs::exists(home.Home / ".config"));
  EXPECT_FALSE(fs::exists(home.Home / "Desktop"));
  EXPECT_FALSE(fs::exists(home.Home / ".local/share/applications/Zentrio"));
  EXPECT_FALSE(fs::exists(home.Home / ".local/share/mime/packages"));
  // Left for the uninstaller's own end: itself and "UnInstall.Ini".
  EXPECT_EQ(TempHome::Listing(choices.Destination), (std::set<std::string>{"UnInstall", "UnInstall.Ini"}));

  // The whole undo ends with them, the destination and the parent made for it.
  report = UndoInstall(choices.Destination, {choices.Destination + "UnInstall"});
  EXPECT_TRUE(report.KeptFolders.empty());
  EXPECT_FALSE(fs::exists(home.Home / "Programs"));
}

}  // namespace
}  // namespace setup
