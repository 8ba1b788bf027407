// The copy step: "SetUp.Ini" and its packages extracted into the destination,
// each entry recorded in "UnInstall.Ini", the progress bar's arithmetic, and
// nothing written outside the destination whatever a package holds.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "install/core/CopyStep.h"
#include "install/core/SetupNames.h"
#include "install/core/UninstallRecords.h"
#include "install/core/UninstallUndo.h"
#include "install/core/tests/SetupFixture.h"
#include "platform/IniFile.h"

namespace setup {
namespace {

using namespace setup::testing;

// A setup folder whose "SetUp.Ini" names `packages` (key, archive) with the
// archives written from `contents` (archive -> entries).
struct Media {
  TempHome Home;
  TInstallChoices Choices;

  Media() {
    Choices.SetupFolder = Home.Media.string();
    Choices.Destination = (Home.Home / ".local/share/Halvorn").string() + "/";
  }
  void Package(const std::string& key, const std::string& archive, const std::vector<ZipEntry>& entries) {
    Key(key, archive);
    MakeZip(Home.Media / archive, entries);
  }
  void Key(const std::string& key, const std::string& value) {
    setupIni_ += key + "=" + value + "\r\n";
    WriteFile(Home.Media / std::string(kSetupIniName), setupIni_);
  }
  fs::path Destination() const { return Choices.Destination; }
  // A "SetUp.Ini" naming no package yet.
  void Reset() {
    setupIni_ = "[File]\r\n";
    WriteFile(Home.Media / std::string(kSetupIniName), setupIni_);
  }

 private:
  std::string setupIni_ = "[File]\r\n";
};

TEST(CopyStep, MissingSetupIniEndsTheInstaller) {
  Media media;
  RecordingSink sink;
  EXPECT_EQ(RunCopyStep(media.Choices, sink), TCopyOutcome::NoSetupIni);
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"Can not Find File Named SetUp.Ini ?"});
  EXPECT_FALSE(fs::exists(media.Destination()));
}

TEST(CopyStep, PackagesFollowTheModulesKeysInAnyCaseAndSkipEmptyOrMissingOnes) {
  struct Case {
    const char* Name;
    bool Toldan, Symvar, Brevan, Fotrel;
    std::set<std::string> Installed;  // the keys whose packages were extracted
  };
  const std::set<std::string> common{"num1", "num2", "Num4", "Num5", "Num6", "Num11", "Num15"};
  auto with = [&](std::initializer_list<const char*> more) {
    std::set<std::string> keys = common;
    keys.insert(more.begin(), more.end());
    return keys;
  };
  const Case cases[] = {
      {"only Toldan", true, false, false, false, with({"Num8"})},
      {"all four", true, true, true, true, with({"Num7", "Num8", "Num9", "Num10"})},
      {"Brevan and Fotrel", false, false, true, true, with({"Num9", "Num10"})},
  };
  for (const Case& c : cases) {
    Media media;
    // Keys written in other letter cases than the table's; num3 is empty and
    // Num12 names no file.
    const std::pair<const char*, const char*> keys[] = {
        {"NUM1", "num1"}, {"Num2", "num2"}, {"Num4", "Num4"},   {"num5", "Num5"},   {"NUM6", "Num6"},  {"num7", "Num7"},
        {"nUm8", "Num8"}, {"NUM9", "Num9"}, {"num10", "Num10"}, {"NUM11", "Num11"}, {"num15", "Num15"}};
    for (const auto& [written, key] : keys)
      media.Package(written, std::string(key) + ".zip", {FileEntry(std::string(key) + ".txt")});
    media.Key("num3", "");
    media.Key("num12", "Missing.zip");
    media.Choices.Toldan = c.Toldan;
    media.Choices.Symvar = c.Symvar;
    media.Choices.Brevan = c.Brevan;
    media.Choices.Fotrel = c.Fotrel;
    RecordingSink sink;
    TCopyState state;
    ASSERT_EQ(RunCopyStep(media.Choices, sink, &state), TCopyOutcome::Copied) << c.Name;
    std::set<std::string> installed;
    for (const std::string& file : TempHome::Listing(media.Destination()))
      if (file.ends_with(".txt")) installed.insert(file.substr(0, file.size() - 4));
    EXPECT_EQ(installed, c.Installed) << c.Name;
    EXPECT_EQ(state.Total, static_cast<std::int64_t>(c.Installed.size())) << c.Name;
    EXPECT_EQ(RecordCount(media.Choices.Destination), static_cast<std::int64_t>(c.Installed.size())) << c.Name;
    EXPECT_TRUE(sink.Messages.empty()) << c.Name;
  }
}

TEST(CopyStep, ProgressPlanRoundsHalvesToEven) {
  struct Case {
    std::int64_t Total;
    std::int32_t Step, Interval;
  };
  const Case cases[] = {
      {0, 0, 1},   {1, 100, 1}, {30, 3, 1},  {40, 2, 1},   // 100/40 = 2.5 -> 2
      {100, 1, 1}, {101, 1, 1}, {150, 1, 2}, {250, 1, 2},  // 2.5 -> 2
      {66, 2, 1},  {320, 1, 3}, {350, 1, 4},               // 3.5 -> 4
  };
  for (const Case& c : cases) {
    const TProgressPlan plan = PlanProgress(c.Total);
    EXPECT_EQ(plan.Step, c.Step) << c.Total;
    EXPECT_EQ(plan.Interval, c.Interval) << c.Total;
  }
  // The bar stops at 100 and never goes beyond it.
  EXPECT_EQ(AdvancedPosition({3, 1}, 99), 100);
  EXPECT_EQ(AdvancedPosition({3, 1}, 100), 100);
}

TEST(CopyStep, ProgressAdvancesPerEntryOrPerIntervalCountedAcrossPackages) {
  {
    // Three packages of 10 entries: step 3 on each of the thirty entries, to 90.
    Media media;
    for (const char* key : {"num1", "num2", "num3"})
      media.Package(key, std::string(key) + ".zip", NumberedFiles(key, 10));
    RecordingSink sink;
    ASSERT_EQ(RunCopyStep(media.Choices, sink), TCopyOutcome::Copied);
    ASSERT_EQ(sink.Positions.size(), 30u);
    for (int i = 0; i < 30; ++i)
      EXPECT_EQ(sink.Positions[static_cast<std::size_t>(i)], std::make_pair(i + 1, 3 * (i + 1)));
  }
  {
    // 320 entries in packages of 10, 10 and 300: interval 3 over the entries of all
    // packages, so the second package advances at its entries 12, 15 and 18 of
    // the whole, not at its own 0, 3, 6 and 9.
    Media media;
    media.Package("num1", "a.zip", NumberedFiles("a", 10));
    media.Package("num2", "b.zip", NumberedFiles("b", 10));
    media.Package("num3", "c.zip", NumberedFiles("c", 300));
    RecordingSink sink;
    TCopyState state;
    ASSERT_EQ(RunCopyStep(media.Choices, sink, &state), TCopyOutcome::Copied);
    EXPECT_EQ(state.Plan.Step, 1);
    EXPECT_EQ(state.Plan.Interval, 3);
    std::vector<int> advancedAt;
    for (const auto& [entry, position] : sink.Positions) advancedAt.push_back(entry);
    ASSERT_EQ(advancedAt.size(), 100u);  // then the bar is full
    for (std::size_t i = 0; i < advancedAt.size(); ++i) {
      EXPECT_EQ(advancedAt[i], static_cast<int>(3 * i + 1)) << i;
      EXPECT_EQ(sink.Positions[i].second, static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(state.Recorded, 320);
  }
}

TEST(CopyStep, EntriesAreRecordedAsDestinationAndStoredPathCountedOnAcrossRuns) {
  Media media;
  media.Package("num1", "a.zip",
                {FolderEntry("System/"), FileEntry("System/Plugins/Glimra.so", "so", 0755), FileEntry("Readme.txt")});
  media.Package("Num9", "b.zip", {FileEntry("Brevan", "elf", 0755)});
  media.Choices.Brevan = true;
  RecordingSink sink;
  ASSERT_EQ(RunCopyStep(media.Choices, sink), TCopyOutcome::Copied);
  const std::string dest = media.Choices.Destination;
  const std::vector<std::string> firstRun{dest + "System/", dest + "System/Plugins/Glimra.so", dest + "Readme.txt",
                                          dest + "Brevan"};
  EXPECT_EQ(RecordedFiles(dest), firstRun);
  EXPECT_EQ(ReadFile(dest + "System/Plugins/Glimra.so"), "so");
  EXPECT_EQ(fs::status(dest + "System/Plugins/Glimra.so").permissions() & fs::perms::all, fs::perms(0755));
  EXPECT_EQ(fs::status(dest + "Readme.txt").permissions() & fs::perms::all, fs::perms(0644));

  // A second setup into the same folder with fewer modules and a new file: the
  // copy overwrites (a read-only file too), keeps the first run's records, records
  // each path once and counts the new one on.
  fs::permissions(dest + "Readme.txt", fs::perms(0444));
  WriteFile(dest + "Readme.txt.keep", "");
  media.Package("num2", "c.zip", {FileEntry("New.txt")});
  media.Choices.Brevan = false;
  RecordingSink again;
  ASSERT_EQ(RunCopyStep(media.Choices, again), TCopyOutcome::Copied);
  std::vector<std::string> bothRuns = firstRun;
  bothRuns.push_back(dest + "New.txt");
  EXPECT_EQ(RecordCount(dest), 5);
  EXPECT_EQ(RecordedFiles(dest), bothRuns);
  EXPECT_EQ(ReadFile(dest + "Readme.txt"), "x");
  EXPECT_EQ(fs::status(dest + "Readme.txt").permissions() & fs::perms::all, fs::perms(0644));

  // The uninstaller then removes what either run installed, and only that.
  const TUndoReport report = UndoInstall(dest, {});
  EXPECT_EQ(TempHome::Listing(media.Destination()), std::set<std::string>{"Readme.txt.keep"});
  EXPECT_TRUE(report.Refused.empty());
}

// A setup again into the same folder replaces a file only while it is still as an
// earlier setup installed it; a file the user changed (or that no setup installed)
// is kept and the new version goes beside it. The uninstaller then removes only
// what is still as installed, and names the changed files it kept.
TEST(CopyStep, ASetupAgainKeepsFilesTheUserChangedAndTheUninstallerToo) {
  using Contents = std::map<std::string, std::string>;
  struct Case {
    const char* Name;
    bool InstalledFirst;                          // the first setup installed Library/Lib.Symvar
    std::function<void(const std::string&)> Change;  // what the user did in the folder since
    int Runs;                                     // setups after the first: "v2", then "v3"
    Contents Library;                             // Library/ afterwards
    bool Kept;                                    // the copy names Lib.Symvar as kept
    Contents LeftByUndo;                          // Library/ after the uninstaller
    bool NamedByUndo;                             // the uninstaller names Lib.Symvar as changed
  };
  const auto write = [](Contents files) {
    return [files](const std::string& dest) {
      for (const auto& [name, content] : files) WriteFile(dest + "Library/" + name, content);
    };
  };
  const auto none = [](const std::string&) {};
  const Case cases[] = {
      {"unchanged: replaced", true, none, 1, {{"Lib.Symvar", "v2"}}, false, {}, false},
      {"changed: kept, the new version beside it", true, write({{"Lib.Symvar", "mine"}}), 1,
       {{"Lib.Symvar", "mine"}, {"Lib.Symvar.shipped", "v2"}}, true, {{"Lib.Symvar", "mine"}}, true},
      {"changed, set up twice: the version beside it replaced", true, write({{"Lib.Symvar", "mine"}}), 2,
       {{"Lib.Symvar", "mine"}, {"Lib.Symvar.shipped", "v3"}}, true, {{"Lib.Symvar", "mine"}}, true},
      {"changed to the new version's bytes", true, write({{"Lib.Symvar", "v2"}}), 1, {{"Lib.Symvar", "v2"}}, false,
       {}, false},
      {"the name beside it is the user's too", true, write({{"Lib.Symvar", "mine"}, {"Lib.Symvar.shipped", "notes"}}),
       1, {{"Lib.Symvar", "mine"}, {"Lib.Symvar.shipped", "notes"}, {"Lib.Symvar.shipped-2", "v2"}}, true,
       {{"Lib.Symvar", "mine"}, {"Lib.Symvar.shipped", "notes"}}, true},
      {"a file no setup installed", false, write({{"Lib.Symvar", "mine"}}), 1,
       {{"Lib.Symvar", "mine"}, {"Lib.Symvar.shipped", "v2"}}, true, {{"Lib.Symvar", "mine"}}, false},
      {"recorded without a sum by an earlier setup: taken as installed", true,
       [](const std::string& dest) {
         platform::TIniFile records;
         records.Load(dest + "UnInstall.Ini");
         for (const auto& [key, value] : records.Entries("Sum")) records.EraseKey("Sum", key);
         ASSERT_TRUE(records.Save(dest + "UnInstall.Ini"));
         WriteFile(dest + "Library/Lib.Symvar", "an older build");
       },
       1, {{"Lib.Symvar", "v2"}}, false, {}, false},
  };
  const auto library = [](const std::string& dest) {
    Contents files;
    for (const std::string& name : TempHome::Listing(dest + "Library")) files[name] = ReadFile(dest + "Library/" + name);
    return files;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Media media;
    const std::string dest = media.Choices.Destination;
    std::vector<ZipEntry> first{FolderEntry("Library/")};
    if (c.InstalledFirst) first.push_back(FileEntry("Library/Lib.Symvar", "v1"));
    media.Package("num1", "v1.zip", first);
    RecordingSink sink;
    ASSERT_EQ(RunCopyStep(media.Choices, sink), TCopyOutcome::Copied);
    c.Change(dest);
    TCopyState state;
    for (int run = 0; run < c.Runs; ++run) {
      const std::string version = "v" + std::to_string(run + 2);
      media.Reset();
      media.Package("num1", version + ".zip", {FolderEntry("Library/"), FileEntry("Library/Lib.Symvar", version)});
      ASSERT_EQ(RunCopyStep(media.Choices, sink, &state), TCopyOutcome::Copied);
    }
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(library(dest), c.Library);
    EXPECT_EQ(state.Kept, c.Kept ? std::vector<std::string>{dest + "Library/Lib.Symvar"} : std::vector<std::string>{});

    const TUndoReport report = UndoInstall(dest, {});
    EXPECT_EQ(library(dest), c.LeftByUndo);
    EXPECT_EQ(report.Changed,
              c.NamedByUndo ? std::vector<std::string>{dest + "Library/Lib.Symvar"} : std::vector<std::string>{});
  }
}

TEST(CopyStep, LabelsShowLongPathsCutToTwentyBytes) {
  struct Case {
    const char* Path;
    bool Changes;
    const char* Label;
  };
  const Case cases[] = {
      {"/a/b/c/d/e/f/g/h/i/j", false, ""},  // 20 bytes: left as it was
      {"/a/b/c/d/e/f/g/h/i/jk", true, "/a/b/c/d/e/f/g/h/i/j..."},
      {"/home/用户/软件/Halvorn/", true, "/home/用户/软件/Halv..."},  // 2 bytes each in code page 936
      {"/home/用户/软件/abc用户", true, "/home/用户/软件/abc..."},    // no character split
  };
  for (const Case& c : cases) {
    std::string label = "old";
    EXPECT_EQ(LabelText(c.Path, label), c.Changes) << c.Path;
    if (c.Changes) EXPECT_EQ(label, c.Label) << c.Path;
  }
}

TEST(CopyStep, CancellingStopsBeforeTheNextEntryAndInstallsNothing) {
  Media media;
  media.Package("num1", "a.zip", NumberedFiles("a", 5));
  media.Package("num2", "b.zip", NumberedFiles("b", 5));
  RecordingSink sink;
  sink.CancelAfter = 3;
  EXPECT_EQ(RunCopyStep(media.Choices, sink), TCopyOutcome::Cancelled);
  EXPECT_EQ(sink.Entries, 4);
  EXPECT_EQ(RecordCount(media.Choices.Destination), 0);
  EXPECT_EQ(TempHome::Listing(media.Destination()), std::set<std::string>{});
  EXPECT_EQ(TempHome::Listing(media.Destination().parent_path().parent_path()), std::set<std::string>{"Halvorn"});
}

TEST(CopyStep, DamagedPackagesAreNamedAndFailTheCopyMissingOnesAreSkippedSilently) {
  Media media;
  WriteFile(media.Home.Media / "Damaged.zip", "PK no archive");
  EXPECT_EQ(CountPackageEntries(media.Choices.SetupFolder, "Damaged.zip"), 0);
  EXPECT_EQ(CountPackageEntries(media.Choices.SetupFolder, "Missing.zip"), 0);
  EXPECT_EQ(CountPackageEntries(media.Choices.SetupFolder, ""), 0);
  EXPECT_EQ(CountPackageEntries("", "Damaged.zip"), 0);
  MakeZip(media.Home.Media / "Two.zip", NumberedFiles("t", 2));
  EXPECT_EQ(CountPackageEntries(media.Choices.SetupFolder, "Two.zip"), 2);
  media.Key("num1", "Missing.zip");
  media.Key("num2", "Two.zip");
  RecordingSink sink;
  ASSERT_EQ(RunCopyStep(media.Choices, sink), TCopyOutcome::Copied);
  EXPECT_EQ(RecordCount(media.Choices.Destination), 2);
  EXPECT_TRUE(sink.Messages.empty());
  // A damaged package fails the whole copy and says so.
  media.Key("num3", "Damaged.zip");
  RecordingSink damaged;
  ASSERT_EQ(RunCopyStep(media.Choices, damaged), TCopyOutcome::Failed);
  EXPECT_EQ(RecordCount(media.Choices.Destination), 2);
  ASSERT_EQ(damaged.Messages.size(), 1u);
  EXPECT_NE(damaged.Messages[0].find("Damaged.zip is no readable zip archive"), std::string::npos)
      << damaged.Messages[0];
}

// Every way a copy can end without installing leaves the destination, an earlier
// installation in it and its records as they were, and no staging folder.
TEST(CopyStep, ACopyThatDoesNotInstallEveryEntryInstallsNothing) {
  struct Case {
    const char* Name;
    std::function<void(Media&)> Make;  // the packages of the second setup
    int CancelAfter;
    TCopyOutcome Outcome;
    std::vector<std::string> Named;  // what the messages name
  };
  const auto damaged = [](Media& media) {
    // An entry whose stored bytes were damaged after the archive was written.
    media.Package("num1", "a.zip", {FileEntry("Readme.txt", "new"), FileEntry("Big.txt", "PAYLOAD-PAYLOAD")});
    std::string bytes = ReadFile(media.Home.Media / "a.zip");
    const std::size_t at = bytes.find("PAYLOAD-PAYLOAD");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'Q';
    WriteFile(media.Home.Media / "a.zip", bytes);
  };
  const Case cases[] = {
      {"an entry that fails its check", damaged, -1, TCopyOutcome::Failed, {"Big.txt: cannot read it"}},
      {"a package that is no archive",
       [](Media& media) {
         media.Package("num1", "a.zip", {FileEntry("Readme.txt", "new")});
         media.Key("num2", "Damaged.zip");
         WriteFile(media.Home.Media / "Damaged.zip", "PK no archive");
       },
       -1, TCopyOutcome::Failed, {"Damaged.zip is no readable zip archive"}},
      {"cancelled", [](Media& media) { media.Package("num1", "a.zip", {FileEntry("Readme.txt", "new"),
                                                                        FileEntry("Big.txt", "new")}); },
       1, TCopyOutcome::Cancelled, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Media media;
    media.Package("num1", "old.zip", {FileEntry("Readme.txt", "old"), FileEntry("Old.txt", "old")});
    RecordingSink first;
    ASSERT_EQ(RunCopyStep(media.Choices, first), TCopyOutcome::Copied);
    const std::string dest = media.Choices.Destination;
    const std::string records = ReadFile(dest + std::string(kUninstallIniName));
    const std::set<std::string> before = TempHome::Listing(media.Home.Home);

    Media& second = media;
    second.Reset();
    c.Make(second);
    RecordingSink sink;
    sink.CancelAfter = c.CancelAfter;
    EXPECT_EQ(RunCopyStep(second.Choices, sink), c.Outcome);
    EXPECT_EQ(TempHome::Listing(media.Home.Home), before);
    EXPECT_EQ(ReadFile(dest + "Readme.txt"), "old");
    EXPECT_EQ(ReadFile(dest + std::string(kUninstallIniName)), records);
    for (const std::string& named : c.Named) {
      ASSERT_FALSE(sink.Messages.empty());
      EXPECT_NE(sink.Messages[0].find(named), std::string::npos) << sink.Messages[0];
    }
  }
}

TEST(CopyStep, NothingIsWrittenOutsideTheDestination) {
  struct Case {
    const char* Name;
    std::vector<ZipEntry> Entries;
    TCopyOutcome Outcome;
    std::vector<std::string> Named;
  };
  Media media;
  const fs::path outside = media.Home.Outside;
  WriteFile(outside / "victim", "mine");
  // The destination already holds links out: a folder link and a file link.
  fs::create_directories(media.Destination());
  fs::create_directory_symlink(outside, media.Destination() / "Linked");
  fs::create_symlink(outside / "victim", media.Destination() / "Victim.txt");
  const Case cases[] = {
      {"names that leave the folder and a link entry",
       {FileEntry("../x", "up"), FileEntry("System/../../y", "up"), FileEntry((outside / "abs").string(), "abs"),
        FileEntry("/tmp/x-setup-core-test", "abs"), LinkEntry("Out", outside.string()),
        FileEntry("Out/z", "through the link entry"), FileEntry("Good.txt", "good")},
       TCopyOutcome::Failed,
       {"../x", "System/../../y", "/tmp/x-setup-core-test", "Out: a symbolic link"}},
      {"a path through a link in the destination",
       {FileEntry("Linked/w", "through a link"), FileEntry("Good.txt", "good")},
       TCopyOutcome::Failed,
       {"Linked/w: the path passes through Linked, which is no folder"}},
      {"a file over a link in the destination", {FileEntry("Victim.txt", "beside the link")}, TCopyOutcome::Copied,
       {}},
      {"a name with a line break", {FileEntry("A\rB", "cut"), FileEntry("C\nD", "cut"), FileEntry("Good.txt", "good")},
       TCopyOutcome::Failed,
       {"A\rB: a name with a line break", "C\nD: a name with a line break"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    media.Reset();
    media.Package("num1", "bad.zip", c.Entries);
    RecordingSink sink;
    ASSERT_EQ(RunCopyStep(media.Choices, sink), c.Outcome);
    EXPECT_EQ(TempHome::Listing(outside), std::set<std::string>{"victim"});
    EXPECT_EQ(ReadFile(outside / "victim"), "mine");
    EXPECT_FALSE(fs::exists("/tmp/x-setup-core-test"));
    EXPECT_FALSE(fs::exists(media.Home.Root / "x"));
    EXPECT_FALSE(fs::exists(media.Home.Home / ".local/y"));
    EXPECT_FALSE(fs::exists(media.Destination() / "Good.txt"));
    ASSERT_EQ(sink.Messages.size(), c.Named.empty() ? 0u : 1u);
    for (const std::string& named : c.Named)
      EXPECT_NE(sink.Messages[0].find(named), std::string::npos) << named << "\n" << sink.Messages[0];
  }
  // The file link in the destination is no file the setup installed: it was kept,
  // not written through, the entry put beside it, and only what was written is
  // recorded.
  const std::string dest = media.Choices.Destination;
  EXPECT_TRUE(fs::is_symlink(dest + "Victim.txt"));
  EXPECT_EQ(ReadFile(dest + "Victim.txt.shipped"), "beside the link");
  EXPECT_EQ(RecordedFiles(dest), std::vector<std::string>{dest + "Victim.txt.shipped"});
  EXPECT_FALSE(fs::exists(media.Destination() / "A"));
  EXPECT_FALSE(fs::exists(media.Destination() / "C"));
}

}  // namespace
}  // namespace setup
