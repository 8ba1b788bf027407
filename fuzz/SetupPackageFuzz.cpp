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

#include "fuzz/FolderSnapshot.h"
#include "fuzz/InputFile.h"
#include "install/core/CopyStep.h"
#include "install/core/SetupNames.h"
#include "install/core/UninstallRecords.h"

namespace {

namespace fs = std::filesystem;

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
  fuzz::PutFile(destination + "Toldan", "earlier");
  fuzz::PutFile(destination + std::string(setup::kUninstallIniName),
             "[Count]\r\nCount=1\r\n[File]\r\n1=" + destination + "Toldan\r\n");
  fuzz::PutFile(outside + "victim", "outside");
  fs::create_directory_symlink(outside, destination + "Out");
  fs::create_symlink(outside + "victim", destination + "Victim.txt");
  fuzz::PutFile(media + std::string(setup::kSetupIniName), "[File]\r\nnum1=Package.zip\r\n");
  std::ofstream(media + "Package.zip", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  setup::TInstallChoices choices;
  choices.SetupFolder = media;
  choices.Destination = destination;
  const std::map<std::string, std::string> before = fuzz::FolderSnapshot(root);
  QuietSink sink;
  setup::TCopyState state;
  const setup::TCopyOutcome outcome = setup::RunCopyStep(choices, sink, &state);
  const std::map<std::string, std::string> after = fuzz::FolderSnapshot(root);

  fuzz::Check(!fs::exists(fs::symlink_status(state.Staging, error)), "the staging folder was left");
  for (const auto& [path, content] : before)
    if (!fuzz::PathBelow(path, destination)) {
      const auto kept = after.find(path);
      fuzz::Check(kept != after.end() && kept->second == content, "the copy changed " + path);
    }
  for (const auto& [path, content] : after)
    fuzz::Check(before.count(path) != 0 || fuzz::PathBelow(path, destination), "the copy wrote " + path);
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
