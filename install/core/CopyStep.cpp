/*
 * Installs the chosen zip packages in two stages, so that a failed or cancelled extraction leaves
 * the installed files as they were. RunCopyStep unpacks the packages into a staging folder and
 * collects the entries in a TCopyState, which also carries progress and failure from one package
 * to the next. When all were read, PlaceStagedEntries checks the whole list against the
 * destination, saves the uninstall records and then renames each file into place. Files that the
 * user changed are kept, and the new version goes beside them. Folders below the two roots are
 * opened one component at a time through descriptors, so that no symbolic link leads out of them.
 */
#include "install/core/CopyStep.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "install/core/TextFiles.h"
#include "install/core/UninstallRecords.h"
#include "platform/CodePage936.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace setup {

void TCopySink::ShowMessage(const std::string& text) { platform::ShowMessage(text); }

namespace {

// Counted in code page 936, where a Chinese character takes two bytes, so ten of them fill a
// label.
constexpr std::size_t kLabelBytes = 20;

struct ZipCloser {
  // Discarding closes the archive without writing anything back, which suits archives that are
  // just read.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// A file descriptor closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    // Without this test, assigning an object to itself would close the descriptor it is about to
    // keep.
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  void Reset() {
    if (fd_ >= 0) close(fd_);
    // Cleared after closing: the system may hand the same number to another file, and a second
    // close would hit that one.
    fd_ = -1;
  }
  int fd_;
};

std::string Join(const std::string& folder, const std::string& name) { return platform::IniFilePath(folder, name); }

// Gives a null pointer when the file cannot be opened as an archive; the error code is dropped, so
// callers can say no more than that it is unreadable.
ZipArchive OpenArchive(const std::string& path) {
  int error = 0;
  return ZipArchive(zip_open(path.c_str(), ZIP_RDONLY, &error));
}

std::string SystemReason(int code) { return std::generic_category().message(code); }

// The components of an entry name split on '/', "." and empty ones dropped. False
// for a name that may not be extracted: empty, absolute, or with a ".." component.
bool EntryComponents(const std::string& name, std::vector<std::string>& components, std::string& reason) {
  components.clear();
  if (name.empty() || name.front() == '/') {
    reason = "an absolute path";
    return false;
  }
  // "UnInstall.Ini" holds one path a line: a name with a line break would be
  // recorded cut at it, and the uninstaller would leave this file and remove another.
  if (name.find_first_of("\r\n") != std::string::npos) {
    reason = "a name with a line break";
    return false;
  }
  // For "docs/./a.txt" this yields "docs" and "a.txt". A trailing slash gives one last empty part,
  // which is dropped, and start then passes the end of the name and stops the loop.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      reason = "a path leaving the destination folder";
      return false;
    }
    components.push_back(part);
  }
  // Reached by names such as "./". The callers take the last component without asking, so a true
  // result has to promise at least one.
  if (components.empty()) {
    reason = "an empty path";
    return false;
  }
  return true;
}

// Opens (making it when missing) the folder `components` below `root`, never
// following a symbolic link: a link or a file in the way fails with its reason.
Fd OpenFolderBelow(int root, const std::vector<std::string>& components, std::size_t count, std::string& reason) {
  // A duplicate, because the loop closes each folder as it moves on and must not close the
  // caller's root. With a count of 0 the duplicate itself is returned.
  Fd current(fcntl(root, F_DUPFD_CLOEXEC, 0));
  for (std::size_t i = 0; i < count && current.Valid(); ++i) {
    const char* part = components[i].c_str();
    // EEXIST covers a folder, a file and a link alike; the open that follows sorts them out, since
    // it accepts nothing but a real folder.
    if (mkdirat(current.Get(), part, 0755) != 0 && errno != EEXIST) {
      reason = "cannot make the folder " + components[i] + ": " + SystemReason(errno);
      return Fd();
    }
    Fd next(openat(current.Get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Valid()) {
      reason = errno == ELOOP || errno == ENOTDIR
                   ? "the path passes through " + components[i] + ", which is no folder"
                   : "cannot open the folder " + components[i] + ": " + SystemReason(errno);
      return Fd();
    }
    current = std::move(next);
  }
  return current;
}

// The stored Unix mode of an entry (0 when none is stored).
mode_t StoredMode(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return 0;
  if (system != ZIP_OPSYS_UNIX) return 0;
  // Zip files made on Unix keep the mode in the upper half of the attributes: 0x81ED0000 gives
  // 0x81ED, which is a regular file with permissions 0755.
  return static_cast<mode_t>(attributes >> 16);
}

// Copies the entry's bytes into `fd`, counting them into `sum`.
bool CopyEntry(zip_t* archive, zip_uint64_t index, int fd, TFileSum& sum, std::string& reason) {
  ZipFile file(zip_fopen_index(archive, index, 0));
  if (!file) {
    reason = std::string("cannot read it: ") + zip_strerror(archive);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
    if (read < 0) {
      reason = std::string("cannot read it: ") + zip_file_strerror(file.get());
      return false;
    }
    if (read == 0) return true;
    sum.Add(buffer.data(), static_cast<std::size_t>(read));
    // A write may take less than it was given, so the rest is offered again until the whole block
    // is out; an interrupted write is simply repeated.
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(read)) {
      const ssize_t written = write(fd, buffer.data() + done, static_cast<std::size_t>(read) - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        reason = "cannot write it: " + SystemReason(errno);
        return false;
      }
      done += static_cast<std::size_t>(written);
    }
  }
}

// Writes the entry as `leaf` in the folder `folder`: into a new file beside it,
// renamed over it, so an existing file (read-only or a symbolic link) is replaced
// and never written through.
bool WriteEntryFile(zip_t* archive, zip_uint64_t index, int folder, const std::string& leaf, mode_t mode,
                    TFileSum& sum, std::string& reason) {
  // In the same folder as the target, since a rename works within one file system. The process
  // number keeps two running setups apart.
  const std::string temporary = "." + leaf + ".setup-" + std::to_string(getpid());
  // Removes a leftover of the same name; O_EXCL below would otherwise refuse to create the file.
  unlinkat(folder, temporary.c_str(), 0);
  Fd out(openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.Valid()) {
    reason = "cannot create it: " + SystemReason(errno);
    return false;
  }
  sum = TFileSum();
  bool ok = CopyEntry(archive, index, out.Get(), sum, reason);
  // The file starts as 0600 and gets its final mode when the content is complete. Setting it on
  // the descriptor also avoids the umask, which would cut a mode given to openat.
  if (ok && fchmod(out.Get(), mode) != 0) {
    reason = "cannot set its permissions: " + SystemReason(errno);
    ok = false;
  }
  if (ok && renameat(folder, temporary.c_str(), folder, leaf.c_str()) != 0) {
    reason = "cannot replace it: " + SystemReason(errno);
    ok = false;
  }
  // After a failure the half-written file goes away and whatever stood under the real name is
  // unchanged.
  if (!ok) unlinkat(folder, temporary.c_str(), 0);
  return ok;
}

std::string ProblemsText(const std::string& heading, const std::vector<std::string>& problems) {
  std::string text = heading;
  for (const std::string& problem : problems) text += "\n" + problem;
  return text;
}

// A copy that fails installs nothing, so the bar goes back to the start before the
// message says why.
void ReportFailure(TCopyState& state, TCopySink& sink, const std::string& text) {
  state.Failed = true;
  if (state.Position != 0) {
    state.Position = 0;
    sink.SetProgressPosition(0);
  }
  sink.ShowMessage(text);
}

bool ConditionHolds(TPackageCondition condition, const TInstallChoices& choices) {
  switch (condition) {
    case TPackageCondition::Always:
      return true;
    case TPackageCondition::Symvar:
      return choices.Symvar;
    case TPackageCondition::Toldan:
      return choices.Toldan;
    case TPackageCondition::Brevan:
      return choices.Brevan;
    case TPackageCondition::Fotrel:
      return choices.Fotrel;
  }
  // Reached for a value outside the enumeration: an unknown condition selects no package.
  return false;
}

}  // namespace

// The order of kPackageKeys is the order of installation. Where two packages hold the same entry,
// the later one replaces it.
std::vector<std::string> ChosenPackages(const TInstallChoices& choices) {
  std::vector<std::string> packages;
  for (const TPackageKey& key : kPackageKeys) {
    if (!ConditionHolds(key.Condition, choices)) continue;
    std::string name = platform::ReadIniValue("File", key.Key, choices.SetupFolder, kSetupIniName);
    if (!name.empty()) packages.push_back(std::move(name));
  }
  return packages;
}

// Turns the number of entries into a step size and a spacing. With 30 entries each one adds 3,
// ending at 90; with 60 entries each adds 2, and the cap in AdvancedPosition stops the bar at 100.
// With 300 entries every third one adds 1. Nothing to copy leaves the plan as constructed.
TProgressPlan PlanProgress(std::int64_t total) {
  TProgressPlan plan;
  if (total <= 0) return plan;
  if (total <= 100) {
    plan.Step = static_cast<std::int32_t>(platform::Round(100.0L / static_cast<platform::Extended>(total)));
    plan.Interval = 1;
  } else {
    plan.Step = 1;
    plan.Interval = static_cast<std::int32_t>(
        std::max<std::int64_t>(1, platform::Round(static_cast<platform::Extended>(total) / 100.0L)));
  }
  return plan;
}

// Counts across packages, so the spacing does not start afresh with each archive. Index 0 of the
// first package already advances the bar.
bool AdvancesAt(const TProgressPlan& plan, std::int64_t index, std::int64_t earlier) {
  return plan.Step > 0 && plan.Interval > 0 && (index + earlier) % plan.Interval == 0;
}

std::int32_t AdvancedPosition(const TProgressPlan& plan, std::int32_t position) {
  if (position >= 100) return position;
  return std::min<std::int32_t>(100, position + plan.Step);
}

// A path that fits within the limit returns false and leaves the label untouched, so the sink is
// called for long paths alone.
bool LabelText(const std::string& path, std::string& label) {
  if (platform::Utf8ToCp936(path).size() <= kLabelBytes) return false;
  label = platform::CutShortText(path, kLabelBytes) + "...";
  return true;
}

// A missing or unreadable package counts as 0 without a message; ExtractPackage meets the same
// file later and does the reporting.
std::int64_t CountPackageEntries(const std::string& folder, const std::string& archiveName) {
  if (folder.empty() || archiveName.empty()) return 0;
  const std::string path = Join(folder, archiveName);
  if (!IsFile(path)) return 0;
  const ZipArchive archive = OpenArchive(path);
  if (!archive) return 0;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  return count < 0 ? 0 : count;
}

// For "/opt/app/" this gives "/opt/.app.setup-staging/". The trailing slashes go first, because
// otherwise the part after the last slash would be empty.
std::string StagingFolderOf(const std::string& destination) {
  std::string clean = destination;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  const std::size_t slash = clean.rfind('/');
  const std::string parent = slash == std::string::npos ? std::string() : clean.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? clean : clean.substr(slash + 1);
  return parent + "." + leaf + ".setup-staging/";
}

// Unpacks one archive into the staging folder. A package that is not there returns false without
// marking a failure, while refused entries still return true; whether the copy may go on is told
// by state.Failed and state.Cancelled. Bad entries are collected, so that one message names them
// all.
bool ExtractPackage(const std::string& folder, const std::string& archiveName, TCopyState& state, TCopySink& sink) {
  const std::string path = Join(folder, archiveName);
  if (folder.empty() || archiveName.empty() || !IsFile(path)) return false;
  const ZipArchive archive = OpenArchive(path);
  if (!archive) {
    ReportFailure(state, sink, "The package " + path + " is no readable zip archive; nothing of it was installed.");
    return false;
  }
  std::error_code made;
  std::filesystem::create_directories(state.Staging, made);
  const Fd root(open(state.Staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root.Valid()) {
    ReportFailure(state, sink, "Cannot open the folder " + state.Staging + ": " + SystemReason(errno));
    return false;
  }
  const zip_int64_t count = std::max<zip_int64_t>(0, zip_get_num_entries(archive.get(), 0));
  std::vector<std::string> problems;
  std::vector<std::string> components;
  for (zip_int64_t index = 0; index < count; ++index) {
    // Asked between entries, so a file that has been started is finished first.
    if (sink.Cancelled()) {
      state.Cancelled = true;
      break;
    }
    const zip_uint64_t at = static_cast<zip_uint64_t>(index);
    const char* stored = zip_get_name(archive.get(), at, ZIP_FL_ENC_GUESS);
    const std::string name = stored ? stored : std::string();
    std::string label;
    if (LabelText(Join(folder, name), label)) sink.SetSourceLabel(label);
    if (LabelText(state.Destination + name, label)) sink.SetDestinationLabel(label);

    const mode_t mode = StoredMode(archive.get(), at);
    const bool isFolder = !name.empty() && name.back() == '/';
    std::string reason;
    bool ok = EntryComponents(name, components, reason);
    // A link could point anywhere, and later entries could be written through it, so links are
    // refused altogether.
    if (ok && S_ISLNK(mode)) {
      reason = "a symbolic link";
      ok = false;
    }
    Fd parent;
    if (ok) {
      // A folder entry makes its whole path; a file entry makes all but the last component, which
      // is the file itself.
      parent = OpenFolderBelow(root.Get(), components, isFolder ? components.size() : components.size() - 1, reason);
      ok = parent.Valid();
    }
    // Keeps the plain permission bits and drops set-user-ID, set-group-ID and sticky. A file
    // without stored permissions gets 0644.
    const mode_t permissions = mode & 0777;
    TFileSum sum;
    if (ok && !isFolder)
      ok = WriteEntryFile(archive.get(), at, parent.Get(), components.back(), permissions ? permissions : 0644, sum,
                          reason);
    if (ok) {
      const auto same = [&](const TStagedEntry& entry) {
        return entry.Components == components && entry.IsFolder == isFolder;
      };
      // Two entries may lead to the same place, as "a/b" and "a/./b" do. The file on disk is then
      // already the later one, so its permissions and sum replace the earlier values instead of
      // adding a second record.
      auto staged = std::find_if(state.Staged.begin(), state.Staged.end(), same);
      if (staged == state.Staged.end()) {
        state.Staged.push_back({name, components, isFolder, static_cast<std::uint32_t>(permissions), sum, {}});
      } else {
        staged->Permissions = static_cast<std::uint32_t>(permissions);
        staged->Sum = sum;
      }
    } else {
      problems.push_back(name + ": " + reason);
    }
    // Refused entries move the bar too, since they were counted in the total.
    if (AdvancesAt(state.Plan, index, state.EarlierEntries)) {
      const std::int32_t position = AdvancedPosition(state.Plan, state.Position);
      if (position != state.Position) {
        state.Position = position;
        sink.SetProgressPosition(position);
      }
    }
  }
  state.EarlierEntries += count;
  if (!problems.empty())
    ReportFailure(state, sink, ProblemsText("These entries of the package " + path + " were not installed:", problems));
  return true;
}

namespace {

// Why the entry cannot be put in place below `root` without following a link:
// empty when it can. Looks only; makes nothing. `parent` receives the entry's
// folder when it exists already.
std::string PlacingProblem(int root, const TStagedEntry& entry, Fd& parent) {
  Fd current(fcntl(root, F_DUPFD_CLOEXEC, 0));
  const std::size_t folders = entry.IsFolder ? entry.Components.size() : entry.Components.size() - 1;
  for (std::size_t i = 0; i < folders; ++i) {
    const char* part = entry.Components[i].c_str();
    struct stat status {};
    if (fstatat(current.Get(), part, &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return {};
      return "cannot look at " + entry.Components[i] + ": " + SystemReason(errno);
    }
    if (!S_ISDIR(status.st_mode)) return "the path passes through " + entry.Components[i] + ", which is no folder";
    Fd next(openat(current.Get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Valid()) return "cannot open the folder " + entry.Components[i] + ": " + SystemReason(errno);
    current = std::move(next);
  }
  if (entry.IsFolder) return {};
  struct stat status {};
  // A rename cannot put a file over a folder. Finding this now stops the run while nothing has
  // been moved.
  if (fstatat(current.Get(), entry.Components.back().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(status.st_mode))
    return "a folder is in its place";
  parent = std::move(current);
  return {};
}

// The path recorded for the staged entry placed as `leaf` in its folder.
std::string RecordPath(const std::string& destination, const TStagedEntry& entry, const std::string& leaf) {
  if (leaf.empty()) return destination + entry.Name;
  const std::string& own = entry.Components.back();
  // Keeps the spelling of the archive, so "docs//a.txt" becomes "docs//a.txt.shipped". A name like
  // "docs/a.txt/." does not end with its last component and is rebuilt from the components below.
  if (entry.Name.ends_with(own)) return destination + entry.Name.substr(0, entry.Name.size() - own.size()) + leaf;
  std::string path = destination;
  for (std::size_t i = 0; i + 1 < entry.Components.size(); ++i) path += entry.Components[i] + "/";
  return path + leaf;
}

// The earlier runs' records: each path's number, and the sums by number.
struct TRecords {
  std::map<std::string, std::size_t> NumberOf;
  std::vector<std::string> Sums;

  explicit TRecords(const std::string& destination) : Sums(RecordedSums(destination)) {
    const std::vector<std::string> files = RecordedFiles(destination);
    for (std::size_t i = 0; i < files.size(); ++i)
      if (!files[i].empty()) NumberOf.emplace(files[i], i + 1);
  }
  // Whether the file `leaf` in `folder` (the file at `path`) may be replaced by the
  // staged entry: there is none, it holds what the entry holds, or it is recorded
  // and still as installed.
  bool MayReplace(int folder, const std::string& leaf, const std::string& path, const TFileSum& shipped) const {
    struct stat status {};
    // Just a missing file is free to take. On another error nothing is known about what is there,
    // so it counts as not replaceable.
    if (fstatat(folder, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    TFileSum now;
    if (!FileSumAt(folder, leaf, now)) return false;
    if (now == shipped) return true;
    const auto number = NumberOf.find(path);
    if (number == NumberOf.end()) return false;
    const std::string& sumText = Sums[number->second - 1];
    TFileSum installed;
    // A record without a sum cannot show a change, so the file counts as still ours. With a sum,
    // the file must match it exactly.
    return sumText.empty() || (ParseSum(sumText, installed) && installed == now);
  }
};

// The most names tried beside a kept file (".shipped", ".shipped-2", ...).
constexpr int kShippedNames = 100;

// Decides where each staged file goes: a file in its place that the user changed
// since it was installed (or that no setup installed) is kept, and the entry goes
// beside it under the first name ending in ".shipped" (then "-2", ...) that is
// free or ours to replace. The kept files' paths go to state.Kept.
bool ChooseShippedNames(int root, const TRecords& records, TCopyState& state, std::vector<std::string>& problems) {
  for (TStagedEntry& entry : state.Staged) {
    entry.PlacedLeaf.clear();
    if (entry.IsFolder) continue;
    Fd parent;
    const std::string problem = PlacingProblem(root, entry, parent);
    if (!problem.empty()) {
      problems.push_back(entry.Name + ": " + problem);
      continue;
    }
    if (!parent.Valid()) continue;  // its folder is new
    const std::string& leaf = entry.Components.back();
    if (records.MayReplace(parent.Get(), leaf, RecordPath(state.Destination, entry, {}), entry.Sum)) continue;
    // If "a.txt" was changed, "a.txt.shipped" is tried first. When an earlier run put that file
    // there and it is unchanged, it is replaced; when the user changed it too, "a.txt.shipped-2"
    // is next.
    for (int n = 1; n <= kShippedNames && entry.PlacedLeaf.empty(); ++n) {
      const std::string name = leaf + std::string(kShippedSuffix) + (n > 1 ? "-" + std::to_string(n) : "");
      struct stat status {};
      const bool folder = fstatat(parent.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISDIR(status.st_mode);
      if (!folder && records.MayReplace(parent.Get(), name, RecordPath(state.Destination, entry, name), entry.Sum))
        entry.PlacedLeaf = name;
    }
    if (entry.PlacedLeaf.empty()) {
      problems.push_back(entry.Name + ": changed since it was installed, and no free name beside it");
      continue;
    }
    state.Kept.push_back(RecordPath(state.Destination, entry, {}));
  }
  return problems.empty();
}

}  // namespace

// Works in three steps whose order matters: check every entry, save the records, move the files.
// Up to the save, a failure leaves the installed files untouched. After it, a failed move does not
// stop the others, and what was moved stays in place with a record that lets the uninstaller find
// it.
bool PlaceStagedEntries(TCopyState& state, TCopySink& sink) {
  const std::string& destination = state.Destination;
  std::error_code made;
  std::filesystem::create_directories(destination, made);
  // The destination itself may be a symbolic link, since the user chose it; links are refused
  // below it.
  const Fd root(open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const Fd staging(open(state.Staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root.Valid() || !staging.Valid()) {
    ReportFailure(state, sink, "Cannot open the destination folder " + destination + ": " + SystemReason(errno));
    return false;
  }
  std::vector<std::string> problems;
  for (const TStagedEntry& entry : state.Staged) {
    if (!entry.IsFolder) continue;
    Fd parent;
    const std::string problem = PlacingProblem(root.Get(), entry, parent);
    if (!problem.empty()) problems.push_back(entry.Name + ": " + problem);
  }
  // Read before anything is written, because the decisions below compare the files with what the
  // earlier runs installed.
  const TRecords earlier(destination);
  state.Kept.clear();
  if (!ChooseShippedNames(root.Get(), earlier, state, problems) || !problems.empty()) {
    state.Kept.clear();
    ReportFailure(state, sink,
                  ProblemsText("These entries cannot be put into " + destination + "; nothing was installed:", problems));
    return false;
  }

  // The records first, in one save, so that whatever is put in place is recorded:
  // counted on from the earlier runs' records, each path once, with the sum of
  // what is put there.
  const std::string recordsPath = platform::IniFilePath(destination, kUninstallIniName);
  platform::TIniFile records;
  records.Load(recordsPath);
  std::int32_t count = 0;
  // A count that is missing, unreadable or negative starts the numbering from the beginning.
  if (!platform::TryStrToInt(records.ReadString(kCountSection, kCountKey), count) || count < 0) count = 0;
  std::map<std::string, std::size_t> numberOf = earlier.NumberOf;
  std::int64_t next = count;
  for (const TStagedEntry& entry : state.Staged) {
    const std::string path = RecordPath(destination, entry, entry.PlacedLeaf);
    // With a count of 12, a path already recorded as number 5 keeps 5 and gets a new sum, while a
    // new path becomes 13. The map also catches a path that appears twice within this run.
    auto [at, added] = numberOf.emplace(path, static_cast<std::size_t>(next + 1));
    if (added) {
      ++next;
      records.WriteString(kFileSection, std::to_string(next), path);
    }
    if (!entry.IsFolder) records.WriteString(kSumSection, std::to_string(at->second), SumText(entry.Sum));
  }
  records.WriteString(kCountSection, kCountKey, std::to_string(next));
  // The folders the wizard made for this destination go with its records.
  const std::vector<std::string> madeBefore = MadeRecords(destination);
  std::int32_t madeCount = static_cast<std::int32_t>(madeBefore.size());
  const std::filesystem::path target = std::filesystem::path(destination).lexically_normal();
  for (const std::string& folder : state.MadeFolders) {
    const std::filesystem::path madePath = std::filesystem::path(folder).lexically_normal();
    const auto relative = target.lexically_relative(madePath);
    // For the destination "/srv/app", the folder "/srv" gives "app" and is recorded, while
    // "/srv/other" gives "../app" and is left out, because it does not contain the destination.
    if (relative.empty() || *relative.begin() == "..") continue;
    if (std::find(madeBefore.begin(), madeBefore.end(), folder) != madeBefore.end()) continue;
    ++madeCount;
    records.WriteString(kMadeSection, std::to_string(madeCount), folder);
  }
  if (madeCount != static_cast<std::int32_t>(madeBefore.size()))
    records.WriteString(kMadeSection, kCountKey, std::to_string(madeCount));
  std::string error;
  if (!records.Save(recordsPath, &error)) {
    state.Kept.clear();
    ReportFailure(state, sink,
                  "Cannot record the installation in " + recordsPath + ": " + error + "; nothing was installed.");
    return false;
  }
  // Set once the save has succeeded, so the number matches what the file on disk says.
  state.Recorded = next;

  for (const TStagedEntry& entry : state.Staged) {
    std::string reason;
    const std::size_t folders = entry.IsFolder ? entry.Components.size() : entry.Components.size() - 1;
    const Fd parent = OpenFolderBelow(root.Get(), entry.Components, folders, reason);
    if (!parent.Valid()) {
      problems.push_back(entry.Name + ": " + reason);
      continue;
    }
    if (entry.IsFolder) {
      // The owner's rights are added to the stored mode: a folder shipped as 0555 becomes 0755.
      // Otherwise the files that follow could not be moved into it.
      if (entry.Permissions != 0) fchmod(parent.Get(), static_cast<mode_t>(entry.Permissions) | S_IRWXU);
      continue;
    }
    const Fd from = OpenFolderBelow(staging.Get(), entry.Components, folders, reason);
    const std::string& leaf = entry.Components.back();
    const std::string& placed = entry.PlacedLeaf.empty() ? leaf : entry.PlacedLeaf;
    // Source and target must be on one file system, which the choice of the staging folder
    // provides for. The rename replaces an old file in one step.
    if (!from.Valid() || renameat(from.Get(), leaf.c_str(), parent.Get(), placed.c_str()) != 0)
      problems.push_back(entry.Name + ": " + (from.Valid() ? "cannot put it in place: " + SystemReason(errno) : reason));
  }
  if (!problems.empty()) {
    ReportFailure(state, sink, ProblemsText("These entries could not be put into " + destination + ":", problems));
    return false;
  }
  return true;
}

// Runs the whole step and cleans up after it. Without the setup file it returns at once, before it
// creates or removes anything, and `stateOut` is not filled. A chosen package that is missing does
// not count as a failure.
TCopyOutcome RunCopyStep(const TInstallChoices& choices, TCopySink& sink, TCopyState* stateOut) {
  if (!IsFile(Join(choices.SetupFolder, std::string(kSetupIniName)))) {
    sink.ShowMessage(kNoSetupIniMessage);
    return TCopyOutcome::NoSetupIni;
  }
  TCopyState state;
  state.Destination = choices.Destination;
  if (!state.Destination.empty() && state.Destination.back() != '/') state.Destination += '/';
  state.Staging = StagingFolderOf(state.Destination);
  state.MadeFolders = choices.MadeFolders;
  const std::vector<std::string> packages = ChosenPackages(choices);
  // The total has to be known before the first package is unpacked, since the progress plan is
  // made from it.
  for (const std::string& package : packages) state.Total += CountPackageEntries(choices.SetupFolder, package);
  TCopyOutcome outcome = TCopyOutcome::Copied;
  std::error_code error;
  // A staging folder left by an earlier run that did not end is no one's.
  std::filesystem::remove_all(state.Staging, error);
  // Beside the destination when its parent takes a folder, else inside it; on the
  // same file system either way, so that each entry is put in place by a rename.
  std::filesystem::create_directories(state.Destination, error);
  if (!std::filesystem::create_directory(state.Staging, error)) {
    state.Staging = state.Destination + ".setup-staging/";
    // Clears a leftover in the second place as well. The folder itself is made by ExtractPackage.
    std::filesystem::remove_all(state.Staging, error);
  }
  state.Plan = PlanProgress(state.Total);
  for (const std::string& package : packages) {
    ExtractPackage(choices.SetupFolder, package, state, sink);
    // A failed package fails the copy: the rest need not be read.
    if (state.Cancelled || state.Failed) break;
  }
  // The number from earlier runs, valid when nothing gets placed; PlaceStagedEntries overwrites it
  // after saving its own.
  state.Recorded = RecordCount(state.Destination);
  // Cancelling comes first, so a run that was cancelled and also had bad entries ends as
  // cancelled. In both cases nothing is placed.
  if (state.Cancelled)
    outcome = TCopyOutcome::Cancelled;
  else if (state.Failed)
    outcome = TCopyOutcome::Failed;
  else if (!state.Staged.empty() && !PlaceStagedEntries(state, sink))
    outcome = TCopyOutcome::Failed;
  // Done for each outcome from here on; after a successful run just emptied folders are left in
  // it.
  std::filesystem::remove_all(state.Staging, error);
  if (stateOut) *stateOut = state;
  return outcome;
}

}  // namespace setup
