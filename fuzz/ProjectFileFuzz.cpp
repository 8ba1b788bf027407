// The project file (".PCF") as bytes from disk. A file read without refusal, written
// again, reads back to what writes the same bytes; a refused file is refused with
// where it is damaged; a file cut anywhere reads without going past its end.
#include <string>

#include "fuzz/FuzzContract.h"
#include "schematic/editor/shell/ProjectFile.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/RuleSystem.h"

namespace {

using namespace schematic;

// Parses the bytes over default levels; on success fills the project and rules.
TProjectFileRead Parse(std::span<const std::uint8_t> bytes, TBaseSchProject& project, TRuleSystem& rules) {
  TProjectFileContent content;
  content.Levels = rules.GetProjectFileLevels();
  std::string detail;
  const TProjectFileRead read = ParseProjectFile(bytes, content, &detail);
  fuzz::Check((read == TProjectFileRead::Damaged) == !detail.empty(), "a damaged file without its detail");
  fuzz::Check(content.Levels.size() == TRuleSystem::kProjectFileLevels, "levels lost");
  if (read == TProjectFileRead::Records) {
    fuzz::Check(rules.SetProjectFileLevels(content.Levels), "levels refused");
    for (auto& entry : content.Entries) project.AddEntry(std::move(entry));
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  TBaseSchProject project;
  TRuleSystem rules;
  if (Parse(input, project, rules) == TProjectFileRead::Records) {
    const fuzz::Bytes written = BuildProjectFile(rules, project);
    TBaseSchProject again;
    TRuleSystem againRules;
    fuzz::Check(Parse(written, again, againRules) == TProjectFileRead::Records, "a written file is refused");
    fuzz::Check(BuildProjectFile(againRules, again) == written, "a written file reads back to other bytes");
  }
  if (size > 0) {
    TBaseSchProject cut;
    TRuleSystem cutRules;
    Parse(input.first(size - 1), cut, cutRules);
  }
  return 0;
}
