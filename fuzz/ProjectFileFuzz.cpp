// The project file (".PCF") as bytes from disk, read into a project holding an entry
// and edited levels. A refused file changes nothing; a file read, written again, reads
// into a fresh project that writes the same bytes; a file cut anywhere reads without
// going past its end.
#include <memory>
#include <string>

#include "fuzz/FuzzContract.h"
#include "platform/MessageBox.h"
#include "schematic/editor/shell/ProjectFile.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/RuleSystem.h"

namespace {

using namespace schematic;

// The refusal's box answered without a window.
struct TQuietBoxes {
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped{&boxes};
};

// Everything a read may change, as bytes.
fuzz::Bytes State(const TBaseSchProject& project, const TRuleSystem& rules) {
  fuzz::Bytes state = BuildProjectFile(rules, project);
  state.insert(state.end(), project.GetName().begin(), project.GetName().end());
  state.insert(state.end(), project.GetFolder().begin(), project.GetFolder().end());
  state.push_back(static_cast<std::uint8_t>(project.GetEntryCount()));
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TQuietBoxes quiet;
  const std::span<const std::uint8_t> input(data, size);
  TBaseSchProject project;
  auto entry = std::make_unique<TToldanCon>();
  entry->SetName("Open.Toldan");
  entry->SetFolder("/open/");
  project.AddEntry(std::move(entry));
  TRuleSystem rules;
  rules.Nets().SetLevel(TNetsRule::kFloatingPorts, 3);
  const fuzz::Bytes before = State(project, rules);
  const std::size_t boxes = quiet.boxes.Asked().size();
  if (!ReadProjectBytes(project, rules, input, "/folder/", "P.pcf")) {
    fuzz::Check(State(project, rules) == before, "a refused file changed the project");
    fuzz::Check(quiet.boxes.Asked().size() == boxes + 1, "a refusal without its box");
  } else {
    fuzz::Check(project.GetName() == "P.pcf" && project.GetFolder() == "/folder/", "a read file without its name");
    const fuzz::Bytes written = BuildProjectFile(rules, project);
    TBaseSchProject again;
    TRuleSystem againRules;
    fuzz::Check(ReadProjectBytes(again, againRules, written, "/folder/", "P.pcf"), "a written file is refused");
    fuzz::Check(BuildProjectFile(againRules, again) == written, "a written file reads back to other bytes");
  }
  if (size > 0) {
    TBaseSchProject cut;
    TRuleSystem cutRules;
    ReadProjectBytes(cut, cutRules, input.first(size - 1), "/folder/", "P.pcf");
  }
  quiet.boxes.Clear();
  return 0;
}
