// A package of the install media, as bytes, through the copy step: the zip reader,
// the entry names and their stored modes. Whatever the package holds, nothing is
// written outside the installation folder (nor through the links it already
// holds), the staging folder is gone afterwards, a copy that is not "copied"
// leaves the installation folder and its records as they were, and a copied one
// records each path it put there.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "fuzz/InputFile.h"
#include "install/core/CopyStep.h"
#include "install/core/SetupNames.h"
#include "install/core/UninstallRecords.h"

namespace {

namespace fs = std::filesystem;

void PackagePut(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every path below `folder` (links not followed) with what it holds.
std::map<std::string, std::string> PackageSnapshot(const fs::path& folder) {
  std::map<std::string, std::string> paths;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& path = it->path();
    if (fs::is_symlink(it->symlink_status()))
      paths[path.string()] = "->" + fs::read_symlink(path, error).string();
    else if (it->is_directory())
      paths[path.string()] = "/";
    else {
      std::ifstream in(path, std::ios::binary);
      paths[path.string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return paths;
}

bool PackageBelow(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

class QuietSink : public setup::TCopySink {
 public:
  void SetSourceLabel(const std::string&) override {}
  void SetDestinationLabel(const std::string&) override {}
  void SetProgressPosition(std::int32_t position) override {
    fuzz::Check(position >= 0 && position <= 100, "the bar left 0..100");
  }
  bool Cancelled() override { return false; }
  void ShowMessage(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string root = fuzz::WorkFolder() + "package/";
  const std::string destination = root + "home/Halvorn/";
  const std::string outside = root + "outside/";
  const std::string media = root + "media/";
  std::error_code error;
  fs::remove_all(root, error);
  // An earlier installation with its records, a link out and a file link.
  PackagePut(destination + "Toldan", "earlier");
  PackagePut(destination + std::string(setup::kUninstallIniName),
             "[Count]\r\nCount=1\r\n[File]\r\n1=" + destination + "Toldan\r\n");
  PackagePut(outside + "victim", "outside");
  fs::create_directory_symlink(outside, destination + "Out");
  fs::create_symlink(outside + "victim", destination + "Victim.txt");
  PackagePut(media + std::string(setup::kSetupIniName), "[File]\r\nnum1=Package.zip\r\n");
  std::ofstream(media + "Package.zip", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  setup::TInstallChoices choices;
  choices.SetupFolder = media;
  choices.Destination = destination;
  const std::map<std::string, std::string> before = PackageSnapshot(root);
  QuietSink sink;
  setup::TCopyState state;
  const setup::TCopyOutcome outcome = setup::RunCopyStep(choices, sink, &state);
  const std::map<std::string, std::string> after = PackageSnapshot(root);

  fuzz::Check(!fs::exists(fs::symlink_status(state.Staging, error)), "the staging folder was left");
  for (const auto& [path, content] : before)
    if (!PackageBelow(path, destination)) {
      const auto kept = after.find(path);
      fuzz::Check(kept != after.end() && kept->second == content, "the copy changed " + path);
    }
  for (const auto& [path, content] : after)
    fuzz::Check(before.count(path) != 0 || PackageBelow(path, destination), "the copy wrote " + path);
  fuzz::Check(outcome != setup::TCopyOutcome::NoSetupIni && outcome != setup::TCopyOutcome::Cancelled,
              "an outcome the copy cannot have here");
  if (outcome != setup::TCopyOutcome::Copied) {
    fuzz::Check(after == before, "a copy that failed changed the installation folder");
    return 0;
  }
  // Every file put in place is recorded, and the earlier record kept.
  const std::vector<std::string> recorded = setup::RecordedFiles(destination);
  const std::set<std::string> records(recorded.begin(), recorded.end());
  fuzz::Check(records.count(destination + "Toldan") != 0, "the earlier record was lost");
  for (const auto& [path, content] : after) {
    if (before.count(path) != 0 && before.at(path) == content) continue;
    if (path == destination + std::string(setup::kUninstallIniName) || content == "/") continue;
    bool found = false;
    for (const std::string& record : records) found = found || fs::path(record).lexically_normal() == fs::path(path);
    fuzz::Check(found, "the copy put " + path + " in place without a record");
  }
  return 0;
}
