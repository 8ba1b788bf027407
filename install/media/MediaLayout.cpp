/*
 * Turns a program folder into the folder an installer runs from. LayOutMedia lists the program
 * folder once and derives two things from that list: a text of sizes, times and modes, and the
 * entries grouped by package key. If the text equals the one saved by the last run and the packed
 * media is still there, it stops; otherwise it writes the archives, the ini file naming them, and
 * the copied programs with their libraries, in that order. The new state text is saved last.
 * Helpers that write return false and leave the reason in the caller's string.
 */
#include "install/media/MediaLayout.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "install/core/SetupNames.h"
#include "platform/AtomicFileWriter.h"
#include "platform/IniFile.h"
#include "platform/Texts.h"

namespace media {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::SameText(text.substr(0, prefix.size()), prefix);
}

// The editors: each one's program and its sample documents ("Files/*.Toldan")
// make its own package.
struct EditorPackage {
  const char* Key;
  const char* Program;
};
// PackageKeyOf tries this table before kFolders, so "Files/Sample.Toldan" gets Num8 although it
// also lies under "Files/", the folder of Num11.
constexpr EditorPackage kEditors[] = {{"Num7", "Symvar"}, {"Num8", "Toldan"}, {"Num9", "Brevan"}, {"Num10", "Fotrel"}};

// The common packages by the folder their files lie in, the first match winning;
// everything else goes into the last package.
struct FolderPackage {
  const char* Key;
  const char* Folder;
};
// "System/languages/" has to stand before "System/": a caption file matches both prefixes, and the
// first match decides between num2 and num1.
constexpr FolderPackage kFolders[] = {{"num2", "System/languages/"}, {"num1", "System/"}, {"num3", "Library/"},
                                      {"Num4", "Templates/"},       {"Num5", "Images/"},  {"Num6", "help/"},
                                      {"Num11", "Files/"}};
constexpr const char* kUnInstallKey = "Num12";
constexpr const char* kRestKey = "Num15";

struct Stat {
  bool Ok = false;
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  mode_t Mode = 0;
};
Stat StatOf(const fs::path& path) {
  struct stat info {};
  // stat follows symbolic links, so a linked file is described by its target. On failure the
  // result has Ok false and zeros elsewhere.
  if (::stat(path.c_str(), &info) != 0) return {};
  return {true, static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, info.st_mode};
}

// A copy put in place by rename, with the source's permission bits.
bool CopyInto(const fs::path& from, const fs::path& to, std::string* error) {
  // The temporary file lies in the target's own folder, which keeps the rename within one file
  // system; there it replaces an existing target in one step.
  const fs::path temporary = to.string() + ".part";
  std::error_code code;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, code);
  if (!code) fs::rename(temporary, to, code);
  if (code) {
    fs::remove(temporary, code);
    return Fail(error, "cannot copy " + from.string() + " to " + to.string());
  }
  return true;
}

bool WriteArchive(const fs::path& suite, const std::vector<std::string>& entries, const fs::path& archive,
                  std::string* error) {
  const fs::path temporary = archive.string() + ".part";
  std::error_code code;
  fs::remove(temporary, code);
  int zipError = 0;
  zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
  if (!zip) return Fail(error, "cannot create " + temporary.string());
  for (const std::string& entry : entries) {
    // The mode is stored together with its file type: a regular file with mode 0100755 is 0x81ED
    // and becomes the attribute value 0x81ED0000.
    const Stat stat = StatOf(suite / entry);
    zip_int64_t index = -1;
    // A trailing '/' marks an empty folder, as ProgramFolderEntries writes it. It has no data, so
    // it gets neither a source nor a compression method.
    if (entry.back() == '/') {
      index = zip_dir_add(zip, entry.substr(0, entry.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // Length -1 means up to the end of the file. libzip reads the data only in zip_close, so the
      // files must stay in place until then.
      zip_source_t* source = zip_source_file(zip, (suite / entry).c_str(), 0, -1);
      if (source) {
        index = zip_file_add(zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
        // zip_file_add takes over the source only when it succeeds; after a failure it still
        // belongs to this function.
        if (index < 0) zip_source_free(source);
      }
    }
    // The upper half of the external attributes holds the Unix mode with its file type.
    const bool ok = index >= 0 && stat.Ok &&
                    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                     static_cast<zip_uint32_t>(stat.Mode & 0xFFFF) << 16) == 0 &&
                    (entry.back() == '/' ||
                     zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) == 0);
    if (!ok) {
      // The text belongs to the archive handle, so it is copied before zip_discard frees the
      // handle.
      const std::string reason = zip_strerror(zip);
      zip_discard(zip);
      return Fail(error, "cannot pack " + entry + " into " + archive.string() + ": " + reason);
    }
  }
  // A failed zip_close leaves the handle open, which is why it still has to be discarded here.
  if (zip_close(zip) != 0) {
    const std::string reason = zip_strerror(zip);
    zip_discard(zip);
    fs::remove(temporary, code);
    return Fail(error, "cannot write " + archive.string() + ": " + reason);
  }
  fs::rename(temporary, archive, code);
  if (code) return Fail(error, "cannot rename " + temporary.string() + ": " + code.message());
  return true;
}

// The names the dynamic section of the ELF file lists as needed; empty for a
// file that is not a 64-bit ELF object.
std::vector<std::string> NeededNames(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  Elf64_Ehdr header{};
  // A file that cannot be opened or is shorter than the header fails the read and ends up here
  // too. The entry size must equal Elf64_Shdr because the section table is read below as one array
  // of that type.
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return {};
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  in.seekg(static_cast<std::streamoff>(header.e_shoff));
  if (!in.read(reinterpret_cast<char*>(sections.data()),
               static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr))))
    return {};
  std::vector<std::string> names;
  for (const Elf64_Shdr& section : sections) {
    // For a dynamic section, sh_link is the index of the string table its names lie in; it is
    // checked against the table before it is used as an index.
    if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[section.sh_link];
    std::string table(strings.sh_size, '\0');
    std::vector<Elf64_Dyn> dynamic(section.sh_size / sizeof(Elf64_Dyn));
    in.seekg(static_cast<std::streamoff>(strings.sh_offset));
    if (!in.read(table.data(), static_cast<std::streamsize>(table.size()))) return {};
    in.seekg(static_cast<std::streamoff>(section.sh_offset));
    if (!in.read(reinterpret_cast<char*>(dynamic.data()),
                 static_cast<std::streamsize>(dynamic.size() * sizeof(Elf64_Dyn))))
      return {};
    // d_val is an offset into the string table: with "\0libc.so.6\0" the offset 1 gives
    // "libc.so.6". Offsets past the table are skipped, and the string's own terminator ends a name
    // that runs up to the table's end.
    for (const Elf64_Dyn& entry : dynamic)
      if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < table.size())
        names.emplace_back(table.c_str() + entry.d_un.d_val);
  }
  return names;
}

// One line per entry of the program folder and per file laid beside the packages:
// what a later run compares to know whether anything changed.
std::string StateOf(const MediaSources& sources, const std::vector<std::string>& entries) {
  std::ostringstream text;
  const auto line = [&text](const std::string& name, const fs::path& path) {
    // File contents are not read; a change shows through size, time or mode. A path that cannot be
    // examined still gets its line, with zeros.
    const Stat stat = StatOf(path);
    text << name << '\t' << stat.Size << '\t' << stat.ModifiedNs << '\t' << stat.Mode << '\n';
  };
  for (const std::string& entry : entries) line(entry, sources.Suite / entry);
  // The libraries copied along with the programs need no lines here: they come from the program
  // folder and are already among the entries.
  for (const fs::path& file : sources.Programs) line(file.string(), file);
  for (const fs::path& file : sources.Files) line(file.string(), file);
  // A new packer packs anew.
  line("packer", "/proc/self/exe");
  return text.str();
}

}  // namespace

// LayOutMedia walks this list to write the archives, so a key that PackageKeyOf returns must also
// stand here, or its files would be left out without an error.
const std::vector<Package>& Packages() {
  static const std::vector<Package> packages{
      {"num1", "System.zip"},     {"num2", "Languages.zip"}, {"num3", "Library.zip"}, {"Num4", "Templates.zip"},
      {"Num5", "Images.zip"},     {"Num6", "Help.zip"},      {"Num7", "Symvar.zip"},  {"Num8", "Toldan.zip"},
      {"Num9", "Brevan.zip"},     {"Num10", "Fotrel.zip"},   {"Num11", "Files.zip"},  {"Num12", "UnInstall.zip"},
      {"Num15", "Common.zip"}};
  return packages;
}

const std::vector<std::string>& InstallerPrograms() {
  static const std::vector<std::string> programs{"setup", "Launa"};
  return programs;
}

// The tests run from the most specific to the most general: installer programs, editors with their
// samples, the uninstaller, folders, and then the rest. Program names must match exactly, while
// folders and sample extensions match in any letter case.
std::string PackageKeyOf(std::string_view relative) {
  for (const std::string& program : InstallerPrograms())
    if (relative == program) return {};
  for (const EditorPackage& editor : kEditors) {
    if (relative == editor.Program) return editor.Key;
    const std::string extension = std::string(".") + editor.Program;
    const std::size_t slash = relative.rfind('/');
    // "Files/" has its slash at index 5, so a last slash at 5 means that the file lies directly in
    // that folder. "Files/Sub/Deep.Fotrel" has its last slash at 9 and falls through to Num11.
    if (StartsWithNoCase(relative, "Files/") && slash == 5 && relative.size() > extension.size() &&
        platform::SameText(relative.substr(relative.size() - extension.size()), extension))
      return editor.Key;
  }
  if (relative == "UnInstall") return kUnInstallKey;
  for (const FolderPackage& folder : kFolders)
    if (StartsWithNoCase(relative, folder.Folder)) return folder.Key;
  return kRestKey;
}

std::vector<std::string> ProgramFolderEntries(const fs::path& suite) {
  std::vector<std::string> entries;
  std::error_code code;
  for (auto it = fs::recursive_directory_iterator(suite, fs::directory_options::follow_directory_symlink, code);
       !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
    const std::string relative = it->path().lexically_relative(suite).generic_string();
    // A folder with content gets no entry, since the paths of its files imply it; an empty one
    // would otherwise be lost.
    if (it->is_directory()) {
      if (fs::is_empty(it->path(), code)) entries.push_back(relative + "/");
    } else if (it->is_regular_file()) {
      entries.push_back(relative);
    }
  }
  // Directory iteration has no fixed order. Without sorting, the state text could differ between
  // two runs over an unchanged folder.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Walks the dependencies with a list of files still to read, starting at the program. Names
// without a file in System/, such as those of system libraries, are passed over.
std::vector<std::string> SuiteLibrariesNeeded(const fs::path& program, const fs::path& suite) {
  std::set<std::string> found;
  std::vector<fs::path> pending{program};
  while (!pending.empty()) {
    const fs::path next = pending.back();
    pending.pop_back();
    for (const std::string& name : NeededNames(next)) {
      const std::string relative = "System/" + name;
      // A library is queued only the first time it is found, so libraries that need one another do
      // not keep the loop going.
      if (fs::is_regular_file(suite / relative) && found.insert(relative).second) pending.push_back(suite / relative);
    }
  }
  return {found.begin(), found.end()};
}

bool LayOutMedia(const MediaSources& sources, std::string* error) {
  if (!fs::is_directory(sources.Suite)) return Fail(error, "no program folder " + sources.Suite.string());
  const std::vector<std::string> entries = ProgramFolderEntries(sources.Suite);
  // Taken before packing: if a file changes while the archives are written, the saved text no
  // longer fits it and the next run packs again.
  const std::string state = StateOf(sources, entries);
  std::map<std::string, std::vector<std::string>> packed;
  for (const std::string& entry : entries) {
    const std::string key = PackageKeyOf(entry);
    // The installer's own programs have an empty key and are left out of every package.
    if (!key.empty()) packed[key].push_back(entry);
  }
  // The media is up to date when the state is the last run's and nothing of it is gone.
  bool complete = fs::exists(sources.Media / setup::kSetupIniName);
  for (const Package& package : Packages())
    complete = complete && (!packed.count(package.Key) || fs::exists(sources.Media / package.Archive));
  {
    // On the first run there is no state file; the stream then tests false and the media is laid
    // out.
    std::ifstream in(sources.State, std::ios::binary);
    std::ostringstream previous;
    previous << in.rdbuf();
    if (complete && in && previous.str() == state) return true;
  }

  std::error_code code;
  // Creating System/ creates the media folder above it as well, and folders that already exist are
  // no error.
  fs::create_directories(sources.Media / "System", code);
  if (code) return Fail(error, "cannot create " + sources.Media.string() + ": " + code.message());
  platform::TIniFile setUp;
  for (const Package& package : Packages()) {
    const auto files = packed.find(package.Key);
    const fs::path archive = sources.Media / package.Archive;
    if (files == packed.end()) {
      // An earlier run may have left an archive for a package that has since lost its last file;
      // it must not stay beside an empty value in the ini file.
      fs::remove(archive, code);
      setUp.WriteString("File", package.Key, "");
      continue;
    }
    if (!WriteArchive(sources.Suite, files->second, archive, error)) return false;
    setUp.WriteString("File", package.Key, package.Archive);
  }
  std::string reason;
  // Saved after the loop, so a failed archive leaves the earlier ini file untouched.
  if (!setUp.Save((sources.Media / setup::kSetupIniName).string(), &reason))
    return Fail(error, "cannot write " + std::string(setup::kSetupIniName) + ": " + reason);

  for (const fs::path& program : sources.Programs) {
    if (!CopyInto(program, sources.Media / program.filename(), error)) return false;
    // The names start with "System/", so each library lands at the same relative path in the
    // media. One needed by two programs is copied twice, with the same result.
    for (const std::string& library : SuiteLibrariesNeeded(program, sources.Suite))
      if (!CopyInto(sources.Suite / library, sources.Media / library, error)) return false;
  }
  for (const fs::path& file : sources.Files)
    if (!CopyInto(file, sources.Media / file.filename(), error)) return false;

  // The failures above return before this point, so the new state is not recorded for a layout
  // that broke off.
  platform::AtomicFileWriter stateFile;
  if (!stateFile.Open(sources.State.string()) || !stateFile.Write(state) || !stateFile.Commit())
    return Fail(error, "cannot write " + sources.State.string() + ": " + stateFile.Error());
  return true;
}

}  // namespace media
