// The whole install and uninstall with real processes on a virtual X display, in a
// temporary home (HOME and the XDG folders point into it): the setup program of the
// install media that the build laid out, driven through its pages by keys with
// xdotool, all four modules, into the default destination and into one whose name
// holds a space. Then the registration as the desktop's own tools see it
// (desktop-file-validate, xdg-mime), each installed program found by its window
// class and caption through the link layer, started from its folder and through its
// entry's Exec line on a sample whose path holds spaces; in one case the default
// symbol library changed by the user and a setup again with one module, which keeps
// it and puts its own version beside it; then the uninstaller, started through its
// menu entry after the programs ran once: the home is as before but for the
// program folder that keeps what was saved there and the installed files changed
// since (the settings the programs wrote, the library), which the closing message
// names; a record edited to name files outside the install removes nothing outside.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "install/core/SetupNames.h"
#include "platform/IniFile.h"
#include "platform/tests/DisplayPicture.h"
#include "platform/tests/EditorOnDisplay.h"

namespace media {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kMedia = SUITE_INSTALL_MEDIA_DIR;
const fs::path kSuite = SUITE_PROGRAM_DIR;
const std::string kShots = "/work/shots/2026-12-15/";

// The editors by module: the window the link layer finds them by.
struct Editor {
  setup::TModule Module;
  const char* WindowClass;
  const char* Caption;
};
const Editor kEditors[] = {{setup::kToldan, "TfrmMain", "Toldan2.0"},
                           {setup::kSymvar, "TfrmMain", "Symvar2.0"},
                           {setup::kBrevan, "TMainForm", "Brevan2.0"},
                           {setup::kFotrel, "TMainForm", "Fotrel2.0"}};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every entry under `root` by its relative path, folders ending in '/'; links are
// not followed.
std::set<std::string> Listing(const fs::path& root) {
  std::set<std::string> entries;
  std::error_code code;
  for (auto it = fs::recursive_directory_iterator(root, code); !code && it != fs::recursive_directory_iterator();
       it.increment(code)) {
    const std::string relative = it->path().lexically_relative(root).generic_string();
    entries.insert(it->is_directory() && !it->is_symlink() ? relative + "/" : relative);
  }
  return entries;
}

// The value of `key` in the [Desktop Entry] group of a desktop entry file.
std::string EntryValue(const fs::path& entry, const std::string& key) {
  std::istringstream lines(ReadFile(entry));
  bool inGroup = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
    if (inGroup && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

// The argument vector of an Exec value as a desktop's launcher reads it: the string escapes of the value first, then arguments split at unquoted
// blanks, quoted ones with '\' escaping '"', '`', '$' and '\'; %f and %F become
// the file (none when there is no file), %% a percent, the other field codes drop
// out. Empty when malformed.
std::vector<std::string> ExecArguments(const std::string& value, const std::string& file) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    if (next != 's' && next != 'n' && next != 't' && next != 'r' && next != '\\') return {};
  }
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string argument;
    bool quoted = false;
    if (text[i] == '"') {
      quoted = true;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        argument += text[i];
      }
      if (i == text.size()) return {};
      ++i;
    } else {
      for (; i < text.size() && text[i] != ' '; ++i) argument += text[i];
    }
    if (!quoted && (argument == "%f" || argument == "%F")) {
      if (!file.empty()) arguments.push_back(file);
    } else if (!quoted && argument.size() == 2 && argument[0] == '%') {
      if (argument == "%%") arguments.push_back("%");
    } else {
      arguments.push_back(argument);
    }
  }
  return arguments;
}

// The entries of the media's packages as "SetUp.Ini" names them.
std::set<std::string> PackedEntries() {
  std::set<std::string> entries;
  platform::TIniFile ini;
  if (!ini.Load((kMedia / "SetUp.Ini").string())) return entries;
  for (const auto& [key, archive] : ini.Entries("File")) {
    if (archive.empty()) continue;
    int error = 0;
    zip_t* zip = zip_open((kMedia / archive).c_str(), ZIP_RDONLY, &error);
    if (!zip) continue;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
      entries.insert(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
    zip_close(zip);
  }
  return entries;
}

// One install into a destination, then its uninstall.
struct Case {
  const char* Name;
  // Typed on the destination page, relative to the data folder; empty: the default kept.
  const char* Typed;
  // A library saved into the program folder, the default symbol library changed,
  // and a setup again with the default module alone, before the uninstall.
  bool SaveLibrary;
  bool EditRecords;      // "UnInstall.Ini" edited to name files outside the install
};

class WholeInstallTest : public suite_testing::EditorOnDisplayTest {
 protected:
  void SetUp() override {
    EditorOnDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RequireXdotool();
    if (IsSkipped()) return;
    for (const char* tool : {"desktop-file-validate", "xdg-mime", "gio", "update-mime-database"})
      if (!suite_testing::FindProgram(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(fs::exists(kMedia / "setup") && fs::exists(kMedia / "SetUp.Ini"))
        << "no install media: build the target install_media";
    Root = fs::temp_directory_path() / ("suite-install-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    Home = Root / "home";
    Data = Home / ".local/share";
    // A lived-in home: a desktop folder, a mimeapps.list with a line of the user's
    // own, a file of the user's beside the install and a desktop entry of the user's.
    fs::create_directories(Home / "Desktop");
    fs::create_directories(Home / ".config");
    std::ofstream(Home / ".config/mimeapps.list") << "[Default Applications]\ntext/plain=gedit.desktop\n";
    std::ofstream(Home / "Outside.txt") << "the user's";
    std::ofstream(Home / "Desktop/UserApp.desktop") << "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n";
    // The user's documents, opened through the entries later.
    fs::create_directories(Home / "My Files");
    for (const Editor& editor : kEditors)
      fs::copy_file(kSuite / "Files" / ("Sample" + std::string(editor.Module.Extension)),
                    Home / "My Files" / ("A Sample" + std::string(editor.Module.Extension)));
    Environment = {"HOME=" + Home.string(),
                   "XDG_DATA_HOME=" + Data.string(),
                   "XDG_CONFIG_HOME=" + (Home / ".config").string(),
                   "XDG_CACHE_HOME=" + (Home / ".cache").string(),
                   "XDG_STATE_HOME=" + (Home / ".local/state").string(),
                   "XDG_DATA_DIRS=/usr/local/share:/usr/share",
                   "XDG_CONFIG_DIRS=/etc/xdg",
                   "LANG=C.UTF-8",
                   "LC_ALL=C.UTF-8",
                   "DISPLAY=" + Display,
                   "QT_QPA_PLATFORM=xcb",
                   "XDG_RUNTIME_DIR=" + Runtime.string()};
  }
  void TearDown() override {
    EditorOnDisplayTest::TearDown();
    if (!Root.empty()) fs::remove_all(Root);
  }

  // Starts a program in the temporary home on the display; its standard output
  // goes to `output` when given.
  pid_t StartInHome(const std::vector<std::string>& arguments, const std::vector<std::string>& extra = {},
                    const fs::path& output = {}) {
    std::vector<std::string> environment = Environment;
    environment.insert(environment.end(), extra.begin(), extra.end());
    int fd = -1;
    if (!output.empty()) fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = suite_testing::SpawnProcess(arguments, environment, fd, fd >= 0 ? STDOUT_FILENO : -1);
    if (fd >= 0) ::close(fd);
    Started.push_back(pid);
    return pid;
  }
  // Runs a tool (looked up in PATH) in the home to its end: its exit status (-1: it
  // did not start or end) and output.
  std::pair<int, std::string> Run(std::vector<std::string> arguments, const std::vector<std::string>& extra = {}) {
    const std::optional<std::string> tool = suite_testing::FindProgram(arguments[0]);
    if (!tool) return {-1, arguments[0] + " not found"};
    arguments[0] = *tool;
    const fs::path output = Root / "tool-output";
    const pid_t pid = StartInHome(arguments, extra, output);
    if (pid <= 0) return {-1, arguments[0] + " did not start"};
    const std::optional<int> status = WaitFor(pid, 60s);
    return {status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, ReadFile(output)};
  }

  // Keys (xdotool's names, one per element) typed into the visible window of the
  // process: there is no window manager, so the window gets the focus first.
  void KeysTo(pid_t pid, const std::vector<std::string>& keys) {
    bool focused = false;
    for (int tries = 0; tries < 50 && !focused; ++tries) {
      siginfo_t ended{};
      ASSERT_FALSE(::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid)
          << "process " << pid << " ended";
      const pid_t search = suite_testing::SpawnProcess(
          {*Xdotool, "search", "--onlyvisible", "--pid", std::to_string(pid), "--name", ".+", "windowfocus", "--sync"},
          {"DISPLAY=" + Display});
      const std::optional<int> status = suite_testing::WaitForProcess(search, 10s);
      focused = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
      if (!focused) std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(focused) << "no visible window of process " << pid;
    std::this_thread::sleep_for(300ms);
    std::vector<std::string> command{*Xdotool, "key", "--delay", "120"};
    command.insert(command.end(), keys.begin(), keys.end());
    EXPECT_TRUE(suite_testing::WaitForProcess(suite_testing::SpawnProcess(command, {"DISPLAY=" + Display}), 20s));
    std::this_thread::sleep_for(700ms);
  }
  void TypeTo(pid_t pid, const std::string& text) {
    KeysTo(pid, {"ctrl+a"});
    const pid_t typing =
        suite_testing::SpawnProcess({*Xdotool, "type", "--delay", "40", text}, {"DISPLAY=" + Display});
    EXPECT_TRUE(suite_testing::WaitForProcess(typing, 30s));
    std::this_thread::sleep_for(500ms);
  }
  void Shot(const std::string& name) {
    if (!Shots) return;
    const QImage picture = suite_testing::GrabDisplay(Display, "install_whole_tests", 800ms);
    std::error_code error;
    fs::create_directories(kShots, error);
    if (!error) picture.save(QString::fromStdString(kShots + name + ".png"));
  }

  // The setup program run through its pages with all four modules (else the
  // default one alone); `copied` tells when the copy step is done (by default,
  // once every packed entry lies in the destination).
  void Install(const Case& row, const fs::path& destination, bool everyModule = true,
               std::function<bool()> copied = nullptr) {
    const pid_t setupPid = StartInHome({(kMedia / "setup").string()});
    ASSERT_GT(setupPid, 0);
    KeysTo(setupPid, {"Return"});                   // welcome: Next
    KeysTo(setupPid, {"space", "Return"});          // read-me: accept, Next
    if (*row.Typed) TypeTo(setupPid, destination.string());
    KeysTo(setupPid, {"Return"});                   // destination: Next
    if (everyModule) {
      KeysTo(setupPid, {"Tab", "space", "Tab", "space", "Tab", "space"});  // modules: the other three
      Shot("install_modules");
    }
    KeysTo(setupPid, {"Return"});                   // modules: Next
    KeysTo(setupPid, {"Return"});                   // copy: Next copies
    // The copy step is done once every packed entry lies in the destination.
    const std::set<std::string> packed = PackedEntries();
    ASSERT_FALSE(packed.empty());
    if (!copied)
      copied = [&] {
        const std::set<std::string> installed = Listing(destination);
        return std::includes(installed.begin(), installed.end(), packed.begin(), packed.end());
      };
    for (int tries = 0; tries < 600; ++tries) {
      if (copied()) break;
      ASSERT_FALSE(WaitFor(setupPid, 0ms)) << "setup ended during the copy";
      std::this_thread::sleep_for(200ms);
    }
    std::this_thread::sleep_for(1s);
    if (!everyModule) Shot("setup_again_completion");
    KeysTo(setupPid, {"Return"});                   // completion: Finish
    KeysTo(setupPid, {"Return"});                   // the restart notice
    const std::optional<int> status = WaitFor(setupPid, 60s);
    ASSERT_TRUE(status) << "setup did not end after Finish";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }

  // The installed folder holds what the packages hold, modes kept; every entry
  // passes the validator; the types and defaults are the desktop's.
  void CheckInstalled(const fs::path& destination) {
    std::set<std::string> expected;
    for (const std::string& entry : PackedEntries()) {
      expected.insert(entry);
      for (std::size_t slash = entry.find('/'); slash != std::string::npos && slash + 1 < entry.size();
           slash = entry.find('/', slash + 1))
        expected.insert(entry.substr(0, slash + 1));
    }
    expected.insert(std::string(setup::kUninstallIniName));
    EXPECT_EQ(Listing(destination), expected);
    for (const std::string& entry : expected) {
      if (entry.back() == '/' || !fs::exists(kSuite / entry) || entry == setup::kUninstallIniName) continue;
      struct stat installed {}, built {};
      ASSERT_EQ(::stat((destination / entry).c_str(), &installed), 0) << entry;
      ASSERT_EQ(::stat((kSuite / entry).c_str(), &built), 0) << entry;
      EXPECT_EQ(installed.st_mode & 0777, built.st_mode & 0777) << entry;
    }
    for (const Editor& editor : kEditors)
      EXPECT_EQ(::access((destination / editor.Module.Program).c_str(), X_OK), 0) << editor.Module.Program;

    std::vector<fs::path> entries;
    for (const fs::path& folder : {Home / "Desktop", Data / "applications" / setup::kSuiteName})
      for (const auto& file : fs::directory_iterator(folder))
        if (file.path().extension() == ".desktop" && file.path().filename() != "UserApp.desktop")
          entries.push_back(file.path());
    EXPECT_EQ(entries.size(), 4u + 5u) << "four desktop entries, five menu entries";
    for (const fs::path& entry : entries) {
      const auto [status, output] = Run({"desktop-file-validate", entry.string()});
      EXPECT_EQ(status, 0) << entry << "\n" << output;
      EXPECT_EQ(output.find("error"), std::string::npos) << entry << "\n" << output;
    }

    // xdg-mime asks gio (GLib's shared-mime-info) as on a GNOME desktop.
    const std::vector<std::string> gnome{"XDG_CURRENT_DESKTOP=GNOME"};
    for (const Editor& editor : kEditors) {
      SCOPED_TRACE(editor.Module.Program);
      const fs::path sample = Home / "My Files" / ("A Sample" + std::string(editor.Module.Extension));
      EXPECT_EQ(Run({"xdg-mime", "query", "filetype", sample.string()}, gnome).second,
                std::string(editor.Module.MimeType) + "\n");
      EXPECT_EQ(Run({"xdg-mime", "query", "default", std::string(editor.Module.MimeType)}, gnome).second,
                setup::MenuEntryId(editor.Module.Program) + "\n");
    }
  }

  // Each program started from the installed folder and through its menu entry's
  // Exec line on a sample: found by class and caption, the sample opened, ended by
  // a termination request.
  void RunPrograms(const fs::path& destination) {
    for (const Editor& editor : kEditors) {
      SCOPED_TRACE(editor.Module.Program);
      const fs::path sample = Home / "My Files" / ("A Sample" + std::string(editor.Module.Extension));
      const std::string exec =
          EntryValue(Data / "applications" / setup::kSuiteName / (std::string(editor.Module.Program) + ".desktop"),
                     "Exec");
      const std::vector<std::string> arguments = ExecArguments(exec, sample.string());
      ASSERT_EQ(arguments.size(), 2u) << exec;
      EXPECT_EQ(arguments[0], (destination / editor.Module.Program).string()) << exec;
      for (const bool throughEntry : {false, true}) {
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, sample.c_str(), IN_OPEN), 0);
        const pid_t pid = throughEntry ? StartInHome(arguments)
                                       : StartInHome({(destination / editor.Module.Program).string()});
        ASSERT_GT(pid, 0);
        std::optional<platform::LinkPeer> window = WaitForLinkWindow(pid, editor.WindowClass, editor.Caption);
        ASSERT_TRUE(window) << "no window " << editor.WindowClass << " " << editor.Caption;
        char events[4096];
        bool opened = false;
        for (int tries = 0; tries < 50 && !opened; ++tries) {
          opened = ::read(watch, events, sizeof events) > 0;
          if (!opened) std::this_thread::sleep_for(100ms);
        }
        ::close(watch);
        EXPECT_EQ(opened, throughEntry) << (throughEntry ? "the entry's Exec line opens the sample"
                                                         : "started without a file, it opens none");
        if (throughEntry) Shot("installed_" + std::string(editor.Module.Program));
        window.reset();
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        const std::optional<int> status = WaitFor(pid, 30s);
        ASSERT_TRUE(status) << "the program did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
      }
    }
  }

  // The uninstaller started through its menu entry, answered Yes; its closing text.
  std::string Uninstall(const fs::path& destination) {
    const fs::path entry = Data / "applications" / setup::kSuiteName / "UnInstall.desktop";
    const std::vector<std::string> arguments = ExecArguments(EntryValue(entry, "Exec"), "");
    EXPECT_EQ(arguments, std::vector<std::string>{(destination / "UnInstall").string()});
    if (arguments.empty()) return {};
    const fs::path output = Root / "uninstall-output";
    const pid_t pid = StartInHome(arguments, {}, output);
    KeysTo(pid, {"y"});
    Shot("uninstall_closing_message");
    KeysTo(pid, {"Return"});
    const std::optional<int> status = WaitFor(pid, 60s);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the uninstaller did not end well";
    return ReadFile(output);
  }

  void InstallAndUninstall(const Case& row) {
    const fs::path destination =
        *row.Typed ? Data / row.Typed : Data / std::string(setup::kDefaultFolderName);
    const std::set<std::string> before = Listing(Home);
    const std::string mimeApps = ReadFile(Home / ".config/mimeapps.list");

    ASSERT_NO_FATAL_FAILURE(Install(row, destination));
    ASSERT_NO_FATAL_FAILURE(CheckInstalled(destination));
    ASSERT_NO_FATAL_FAILURE(RunPrograms(destination));

    const std::string records = (destination / setup::kUninstallIniName).string();
    const fs::path library = destination / "Library/Miscellaneous Devices.Symvar";
    const fs::path shipped = library.string() + std::string(setup::kShippedSuffix);
    if (row.SaveLibrary) {
      fs::create_directories(destination / "My Libraries");
      fs::copy_file(kSuite / "Files/Sample.Fotrel", destination / "My Libraries/Mine.Fotrel");
      // The user's parts saved into the default symbol library, then the setup again
      // with the schematic editor alone: the library stays the user's, and the
      // setup's version lies beside it.
      const std::string saved = ReadFile(library) + "the user's part";
      std::ofstream(library, std::ios::binary | std::ios::trunc) << saved;
      const fs::path staging = destination.parent_path() / ("." + destination.filename().string() + ".setup-staging");
      ASSERT_NO_FATAL_FAILURE(Install(row, destination, false, [&] {
        return fs::exists(shipped) && !fs::exists(staging);
      }));
      EXPECT_EQ(ReadFile(library), saved);
      EXPECT_EQ(ReadFile(shipped), ReadFile(kSuite / "Library/Miscellaneous Devices.Symvar"));
    }
    if (row.EditRecords) {
      platform::TIniFile ini;
      ASSERT_TRUE(ini.Load(records));
      int count = std::stoi(ini.ReadString("Count", "Count"));
      for (const std::string& outside :
           {(Home / "Outside.txt").string(),
            destination.string() + "/" + fs::relative(Home / "Outside.txt", destination).string(),
            (Home / "Desktop/UserApp.desktop").string(), (Home / ".config/mimeapps.list").string()})
        ini.WriteString("File", std::to_string(++count), outside);
      ini.WriteString("Count", "Count", std::to_string(count));
      ASSERT_TRUE(ini.Save(records));
    }
    platform::TIniFile recorded;
    ASSERT_TRUE(recorded.Load(records));

    const std::string closing = Uninstall(destination);

    // The home as before, but for the program folder kept for the files written
    // there after the install: the databases the install made went too.
    const std::string kept = destination.lexically_relative(Home).generic_string() + "/";
    std::set<std::string> extra;
    std::set<std::string> after = Listing(Home);
    for (const std::string& path : after)
      if (!before.count(path) && path.rfind(kept, 0) != 0 && kept.rfind(path, 0) != 0) extra.insert(path);
    EXPECT_TRUE(extra.empty()) << "left in the home: " << ::testing::PrintToString(extra);
    for (const std::string& path : before) EXPECT_TRUE(after.count(path)) << "removed from the home: " << path;
    EXPECT_EQ(ReadFile(Home / ".config/mimeapps.list"), mimeApps);
    EXPECT_EQ(ReadFile(Home / "Outside.txt"), "the user's");

    // Nothing the install recorded inside the program folder is left there but the
    // files changed since, which the closing message names.
    const std::string changed = "These files were changed after the installation and were kept:";
    const std::string lines = closing + "\n";
    const std::size_t changedAt = lines.find(changed);
    for (const auto& [key, path] : recorded.Entries("File"))
      if (path.rfind(destination.string() + "/", 0) == 0 && path.find("..") == std::string::npos && fs::exists(path))
        EXPECT_NE(lines.find("\n" + path + "\n", changedAt), std::string::npos)
            << path << " is left and not named as changed: " << closing;
    EXPECT_FALSE(fs::exists(records));
    EXPECT_FALSE(fs::exists(destination / "UnInstall"));
    if (row.SaveLibrary) {
      EXPECT_TRUE(fs::exists(destination / "My Libraries/Mine.Fotrel"));
      EXPECT_TRUE(fs::exists(library));
      EXPECT_FALSE(fs::exists(shipped));
      EXPECT_NE(lines.find("\n" + library.string() + "\n", changedAt), std::string::npos) << closing;
    }
    if (fs::exists(destination)) {
      EXPECT_NE(closing.find(destination.string()), std::string::npos) << "the kept folder is named: " << closing;
    } else {
      EXPECT_EQ(closing.find(destination.string()), std::string::npos) << closing;
    }
  }

  fs::path Root, Home, Data;
  std::vector<std::string> Environment;
  bool Shots = false;  // pictures kept for one of the cases
};

TEST_F(WholeInstallTest, InstallsRegistersRunsAndUninstalls) {
  const Case cases[] = {
      {"default", "", false, false},
      {"space", "Zentrio Suite/Hal vorn", true, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Name);
    Shots = row.SaveLibrary;
    InstallAndUninstall(row);
    if (HasFatalFailure()) return;
  }
}

TEST(ExecArgumentsTest, ReadsTheLaunchersQuoting) {
  const struct {
    const char* Exec;
    std::vector<std::string> Arguments;
  } cases[] = {
      {R"("/a b/Toldan" %f)", {"/a b/Toldan", "/f"}},
      {R"(/ab/Toldan %F)", {"/ab/Toldan", "/f"}},
      {R"("/a \\"q\\" b/T" %u %%)", {"/a \"q\" b/T", "%"}},
      {R"("/a \\$b" %f)", {"/a $b", "/f"}},
      {R"("/open)", {}},
  };
  for (const auto& row : cases) EXPECT_EQ(ExecArguments(row.Exec, "/f"), row.Arguments) << row.Exec;
  EXPECT_EQ(ExecArguments(R"("/a b/UnInstall" %f)", ""), std::vector<std::string>{"/a b/UnInstall"}) << "no file";
}

}  // namespace
}  // namespace media
