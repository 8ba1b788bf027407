// The install media's packer: which package each file of the program folder goes
// into, and the media laid out from a small program folder: "SetUp.Ini", the
// archives' paths and permission bits, every file in exactly one package, the
// installer's programs beside them, and no repacking while nothing changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "install/core/CopyStep.h"
#include "install/media/MediaLayout.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/SysConf.h"
#include "platform/SysConfLibraries.h"
#include "schematic/files/SchFileLoader.h"

namespace media {
namespace {

namespace fs = std::filesystem;

// The rows cover the places where two rules compete: a sample against its folder, "Toldan.txt"
// against the program's name, and captions against the rest of System/.
TEST(MediaLayoutTest, EachFileGoesIntoOnePackage) {
  const struct {
    const char* Path;
    const char* Key;
  } cases[] = {
      {"Toldan", "Num8"},
      {"Symvar", "Num7"},
      {"Brevan", "Num9"},
      {"Fotrel", "Num10"},
      {"Files/Sample.Toldan", "Num8"},
      {"Files/Other.SYMVAR", "Num7"},          // the extension in any letter case
      {"files/Sample.Brevan", "Num9"},
      {"Files/Sub/Deep.Fotrel", "Num11"},      // only the samples at the top of Files/
      {"Files/Readme.txt", "Num11"},
      {"Toldan.txt", "Num15"},
      {"System/libSuitePlatform.so", "num1"},
      {"System/Welmar.so", "num1"},
      {"System/languages/Tessaravonk_English.cap", "num2"},
      {"Library/SysConf.xml", "num3"},
      {"Templates/A4.Toldan", "Num4"},
      {"Images/Toldan/Pin.bmp", "Num5"},
      {"help/Brevan.chm", "Num6"},
      {"UnInstall", "Num12"},
      {"SysConf.xml", "Num15"},
      {"Recovery/", "Num15"},
      {"setup", ""},
      {"Launa", ""},
  };
  for (const auto& row : cases) EXPECT_EQ(PackageKeyOf(row.Path), row.Key) << row.Path;
  std::set<std::string> keys;
  for (const Package& package : Packages()) keys.insert(package.Key);
  for (const auto& row : cases)
    if (*row.Key) EXPECT_TRUE(keys.count(row.Key)) << "a key that SetUp.Ini names: " << row.Key;
}

// The packages are the copy step's keys in its order, and each editor's package is
// the one the copy step installs with that editor's module.
TEST(MediaLayoutTest, PackagesAreTheCopyStepsKeys) {
  // An assertion rather than an expectation, because the loop below uses one index for both lists.
  ASSERT_EQ(Packages().size(), std::size(setup::kPackageKeys));
  const std::map<setup::TPackageCondition, std::string> programs{{setup::TPackageCondition::Symvar, "Symvar"},
                                                                 {setup::TPackageCondition::Toldan, "Toldan"},
                                                                 {setup::TPackageCondition::Brevan, "Brevan"},
                                                                 {setup::TPackageCondition::Fotrel, "Fotrel"}};
  for (std::size_t i = 0; i < Packages().size(); ++i) {
    const setup::TPackageKey& key = setup::kPackageKeys[i];
    EXPECT_EQ(Packages()[i].Key, key.Key);
    // Packages installed unconditionally belong to no editor and have no entry in the map, where
    // at() would throw.
    if (key.Condition == setup::TPackageCondition::Always) continue;
    const std::string& program = programs.at(key.Condition);
    EXPECT_EQ(PackageKeyOf(program), key.Key) << program;
    EXPECT_EQ(PackageKeyOf("Files/Sample." + program), key.Key) << program;
  }
  EXPECT_NE(PackageKeyOf(std::string(setup::kUninstallProgram)), "") << "the uninstaller is packed";
  // Finds the package that holds the uninstaller and checks its condition: tied to an editor's
  // module, it would be absent from installs without that module.
  for (const setup::TPackageKey& key : setup::kPackageKeys)
    if (key.Key == PackageKeyOf(std::string(setup::kUninstallProgram)))
      EXPECT_EQ(key.Condition, setup::TPackageCondition::Always) << "in a package installed whatever is chosen";
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch in the comparisons below.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text, fs::perms mode) {
  fs::create_directories(path.parent_path());
  // The unnamed stream is closed at the end of this statement, so the text is on file before the
  // mode changes; a mode without write permission would otherwise get in the way of opening it.
  std::ofstream(path, std::ios::binary) << text;
  // Set explicitly, since the mode of a newly created file depends on the process's umask.
  fs::permissions(path, mode);
}

// The entries of an archive with their Unix modes and contents.
struct Entry {
  // Permission bits and file type as packed; 0 when the archive does not mark the entry as made on
  // Unix.
  unsigned Mode = 0;
  std::string Bytes;
};
std::map<std::string, Entry> ReadArchive(const fs::path& path) {
  std::map<std::string, Entry> entries;
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  // An archive that cannot be opened gives an empty map, which callers see as missing entries.
  if (!zip) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    Entry entry;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(zip, index, 0, &system, &attributes);
    // The reverse of the packer's shift: 0x81ED0000 gives 0x81ED, which is 0100755.
    entry.Mode = system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
    zip_stat_t stat;
    zip_stat_index(zip, index, 0, &stat);
    if (zip_file_t* file = zip_fopen_index(zip, index, 0)) {
      // stat.size is the uncompressed size, so a single read can take the whole entry.
      entry.Bytes.resize(stat.size);
      zip_fread(file, entry.Bytes.data(), stat.size);
      zip_fclose(file);
    }
    entries[zip_get_name(zip, index, 0)] = entry;
  }
  zip_close(zip);
  return entries;
}

// Builds a small program folder for each test and points Sources at it. The media folder and the
// state file lie beside the program folder, not in it; inside, they would be listed as entries and
// change the state with each run.
class MediaLayoutFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; the removal that
    // follows clears what an earlier process with the same id may have left.
    Root = fs::temp_directory_path() / ("media-layout-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    Suite = Root / "suite";
    // These bits make 0755 for programs and libraries, and the next set makes 0644 for data, so
    // that a lost mode shows in the comparison.
    const auto exe = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                     fs::perms::others_exec;
    const auto data = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    WriteFile(Suite / "Toldan", "toldan program", exe);
    WriteFile(Suite / "Brevan", "brevan program", exe);
    WriteFile(Suite / "UnInstall", "uninstall program", exe);
    // Lies in the program folder and is also named in Sources.Programs, so it has to be copied
    // beside the packages and kept out of them. Its 13 bytes are shorter than an ELF header, so no
    // libraries are looked up for it.
    WriteFile(Suite / "setup", "setup program", exe);
    WriteFile(Suite / "System/libSuitePlatform.so", "library", exe);
    WriteFile(Suite / "System/languages/English.cap", "captions", data);
    // Both samples go to their editors' packages, which leaves the package of the Files/ folder
    // empty.
    WriteFile(Suite / "Files/Sample.Toldan", "sheet", data);
    WriteFile(Suite / "Files/Sample.Brevan", "board", data);
    WriteFile(Suite / "Images/Toldan/Pin.bmp", "picture", data);
    WriteFile(Suite / "SysConf.xml", "<settings/>", data);
    // Stays empty on purpose of the listing: it is the one folder that gets an entry of its own,
    // "Recovery/".
    fs::create_directories(Suite / "Recovery");
    WriteFile(Root / "EnglishAccept.txt", "read me", data);
    Sources = {Suite, Root / "install-media", Root / "media.state", {Suite / "setup"}, {Root / "EnglishAccept.txt"}};
  }
  void TearDown() override { fs::remove_all(Root); }

  fs::path Root, Suite;
  MediaSources Sources;
};

TEST_F(MediaLayoutFolderTest, LaysOutPackagesThatRecreateTheProgramFolder) {
  std::string error;
  ASSERT_TRUE(LayOutMedia(Sources, &error)) << error;
  const fs::path& media = Sources.Media;
  // Compared as a whole, which fixes the order of the keys, the line ends and the empty values of
  // the six packages that have no files here.
  EXPECT_EQ(ReadFile(media / "SetUp.Ini"),
            "[File]\r\nnum1=System.zip\r\nnum2=Languages.zip\r\nnum3=\r\nNum4=\r\nNum5=Images.zip\r\nNum6=\r\n"
            "Num7=\r\nNum8=Toldan.zip\r\nNum9=Brevan.zip\r\nNum10=\r\nNum11=\r\nNum12=UnInstall.zip\r\n"
            "Num15=Common.zip\r\n\r\n");
  EXPECT_EQ(ReadFile(media / "setup"), "setup program");
  // The copy beside the packages must be executable as well, since it is started from the media
  // folder.
  EXPECT_TRUE((fs::status(media / "setup").permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_EQ(ReadFile(media / "EnglishAccept.txt"), "read me");

  // Every entry of the program folder but the installer's in exactly one archive,
  // under its path in the program folder, with its content and mode.
  std::map<std::string, std::string> packedIn;
  for (const Package& package : Packages()) {
    // A package without files has no archive.
    if (!fs::exists(media / package.Archive)) continue;
    for (const auto& [name, entry] : ReadArchive(media / package.Archive)) {
      SCOPED_TRACE(name);
      // emplace refuses a name that is already there, so an entry found in a second archive fails
      // here.
      EXPECT_TRUE(packedIn.emplace(name, package.Key).second) << "packed twice";
      EXPECT_EQ(PackageKeyOf(name), package.Key);
      struct stat info {};
      ASSERT_EQ(::stat((Suite / name).c_str(), &info), 0);
      // The lower 16 bits hold the file type as well as the permissions, so a folder packed as a
      // file would fail too.
      EXPECT_EQ(entry.Mode, info.st_mode & 0xFFFF);
      if (name.back() != '/') EXPECT_EQ(entry.Bytes, ReadFile(Suite / name));
    }
  }
  std::set<std::string> expected;
  // The list comes from the same function the packer uses, so this checks the split into packages
  // and not the listing itself.
  for (const std::string& entry : ProgramFolderEntries(Suite))
    if (entry != "setup") expected.insert(entry);
  std::set<std::string> packed;
  for (const auto& [name, key] : packedIn) packed.insert(name);
  // Comparing the sets checks both directions: no entry is lost and none is added.
  EXPECT_EQ(packed, expected);
  EXPECT_TRUE(packed.count("Recovery/")) << "an empty folder is carried as a folder entry";
  // 0111 are the three execute bits, for owner, group and others.
  EXPECT_EQ(ReadArchive(media / "Toldan.zip").at("Toldan").Mode & 0111, 0111u) << "executables stay executable";
}

TEST_F(MediaLayoutFolderTest, PacksAgainOnlyWhenTheProgramFolderChanged) {
  std::string error;
  ASSERT_TRUE(LayOutMedia(Sources, &error)) << error;
  const fs::path archive = Sources.Media / "Toldan.zip";
  const auto first = fs::last_write_time(archive);
  // Gives a rewritten archive a later time than the first; without the pause, two quick writes
  // could carry the same time and hide a repacking.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(LayOutMedia(Sources, &error)) << error;
  EXPECT_EQ(fs::last_write_time(archive), first) << "nothing changed, nothing packed";

  // A new file of an editor's package, and a package that lost its last file.
  WriteFile(Suite / "Files/Second.Toldan", "second sheet", fs::perms::owner_read | fs::perms::owner_write);
  // The program and its sample are the package's only files here, so both must go before Num9 is
  // empty.
  fs::remove(Suite / "Brevan");
  fs::remove(Suite / "Files/Sample.Brevan");
  ASSERT_TRUE(LayOutMedia(Sources, &error)) << error;
  EXPECT_TRUE(ReadArchive(archive).count("Files/Second.Toldan"));
  // The archive of the earlier run has to be removed, not merely left unnamed in the ini file.
  EXPECT_FALSE(fs::exists(Sources.Media / "Brevan.zip"));
  EXPECT_NE(ReadFile(Sources.Media / "SetUp.Ini").find("Num9=\r\n"), std::string::npos);

  // The media lost its SetUp.Ini or a package: laid out again although the program folder is the same.
  for (const char* lost : {"SetUp.Ini", "Toldan.zip"}) {
    // The program folder and its state stay the same, so only the check for missing media can
    // cause the new layout. Each pass restores what it removed, so the two losses are tested
    // separately.
    fs::remove(Sources.Media / lost);
    ASSERT_TRUE(LayOutMedia(Sources, &error)) << error;
    EXPECT_TRUE(fs::exists(Sources.Media / lost)) << lost;
  }
}

TEST_F(MediaLayoutFolderTest, AMissingProgramFolderFails) {
  Sources.Suite = Root / "missing";
  std::string error;
  EXPECT_FALSE(LayOutMedia(Sources, &error));
  // The message holds the path that was looked for, whose last part is "missing".
  EXPECT_NE(error.find("missing"), std::string::npos);
}

// The packer's own executable needs the platform library of the program folder.
TEST(MediaLayoutTest, FindsTheSuiteLibrariesAProgramNeeds) {
  // In this process /proc/self/exe is the test program itself, so the check relies on it being
  // linked against that library.
  const std::vector<std::string> needed = SuiteLibrariesNeeded("/proc/self/exe", SUITE_PROGRAM_DIR);
  EXPECT_NE(std::find(needed.begin(), needed.end(), "System/libSuitePlatform.so"), needed.end());
  // A program that cannot be read yields no names and therefore no libraries, not an error.
  EXPECT_TRUE(SuiteLibrariesNeeded("/nonexistent", SUITE_PROGRAM_DIR).empty());
}

// A fresh start has parts to place: every library that a new settings file names
// for each program lies in the program folder, goes into a package that every
// install extracts, and reads as a library that holds parts.
TEST(MediaLayoutTest, TheDefaultLibrariesOfAFreshSettingsFileAreShippedWithParts) {
  const fs::path fresh = fs::temp_directory_path() / ("media-defaults-" + std::to_string(getpid()));
  ASSERT_TRUE(platform::WriteDefaultSysConf(fresh.string() + "/"));
  int libraries = 0;
  for (const char* program : {"toldan", "symvar", "brevan", "fotrel"}) {
    // Reads back the settings file written above; each program must name at least one library, or
    // the loop below would check nothing for it.
    const std::vector<std::string> named = platform::ReadLibraryRefs(platform::SysConfPathIn(fresh.string() + "/"), program);
    ASSERT_FALSE(named.empty()) << program;
    for (const std::string& path : named) {
      SCOPED_TRACE(std::string(program) + ": " + path);
      ++libraries;
      // Only the path text is used: a library named as Library/X below the fresh folder becomes
      // "Library/X" and is looked up in the program folder, so it need not exist in the fresh one.
      const std::string relative = fs::path(path).lexically_relative(fresh).generic_string();
      const fs::path shipped = fs::path(SUITE_PROGRAM_DIR) / relative;
      ASSERT_TRUE(fs::is_regular_file(shipped));
      const std::string key = PackageKeyOf(relative);
      // A package bound to an editor's module would be missing from installs without it, although
      // the settings file names the library regardless.
      const bool always = std::any_of(std::begin(setup::kPackageKeys), std::end(setup::kPackageKeys), [&](const auto& k) {
        return k.Key == key && k.Condition == setup::TPackageCondition::Always;
      });
      EXPECT_TRUE(always) << "package " << key;
      // The extension picks the reader: symbol libraries go through the schematic loader, and
      // everything else is read as a footprint library.
      if (relative.ends_with(".Symvar")) {
        const auto loaded = schematic::files::LoadLibrary(shipped.parent_path().string() + "/", shipped.filename().string());
        // Stops here when loading failed, since the next line goes through the document.
        ASSERT_TRUE(loaded.Document) << loaded.Message;
        EXPECT_GT(loaded.Document->GetComponentCount(), 0);
      } else {
        board::TPureFotrelDatabase library(0);
        ASSERT_TRUE(board::ReadFootprintLibraryFile(library, shipped.string(), 0));
        EXPECT_GT(library.GetFootprintCount(), 0);
      }
    }
  }
  // Each of the four programs names at least one library, so a total of 4 means exactly one each.
  // A library named by two programs would count twice.
  EXPECT_EQ(libraries, 4);
  fs::remove_all(fresh);
}

}  // namespace
}  // namespace media
