/*
 * Builds project files in memory with BuildProjectFile and hands each to the sink; the two damaged
 * seeds are altered copies of the three-document bytes, so each departs from a well-formed file in
 * one place.
 */
#include "fuzz/ProjectFileSeeds.h"

#include <memory>

#include "schematic/editor/shell/ProjectFile.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/RuleSystem.h"

namespace fuzz {

namespace {

void AddEntry(schematic::TBaseSchProject& project, const char* name, const char* folder, std::int32_t window) {
  auto entry = std::make_unique<schematic::TToldanCon>();
  entry->SetName(name);
  entry->SetFolder(folder);
  entry->SetWindowIndex(window);
  project.AddEntry(std::move(entry));
}

}  // namespace

void ProjectFileSeeds(const SeedSink& add) {
  schematic::TRuleSystem rules;
  schematic::TBaseSchProject empty;
  // Built before the levels below are edited, so this seed carries those of a new TRuleSystem.
  add("project_file", "no_documents", BuildProjectFile(rules, empty));

  rules.Components().SetLevel(schematic::TComponentsRule::kDuplicateDesignators, 3);
  rules.Nets().SetLevel(schematic::TNetsRule::kFloatingPorts, 0);
  schematic::TBaseSchProject project;
  AddEntry(project, "Top.Toldan", "/home/user/design/", -1);
  AddEntry(project, "Unsaved.Toldan", "", 0);
  AddEntry(project, "\xE7\x94\xB5\xE6\xBA\x90.Toldot", "/home/user/design/power/", 2);
  const std::vector<std::uint8_t> three = BuildProjectFile(rules, project);
  add("project_file", "three_documents", three);
  // The written file must hold at least 100 bytes, or the end iterator would fall before the
  // start.
  add("project_file", "cut_in_an_entry", std::vector<std::uint8_t>(three.begin(), three.end() - 100));
  std::vector<std::uint8_t> noLineFeed = three;
  // Replaced, not erased, so the records after it keep their offsets.
  noLineFeed[schematic::kProjectRecordsStart - 1] = ' ';
  add("project_file", "banner_without_line_feed", noLineFeed);
}

}  // namespace fuzz
