/*
 * Builds sheets, a symbol library and preferences settings in memory, turns them into file bytes
 * with the schematic writers and hands each result to the caller's sink under a harness name and a
 * seed name. The Build routines report failure by a return value and a reason; Saved turns that
 * into an exit, so no partial file reaches the sink. One filled sheet serves the sheet seed and
 * both template seeds.
 */
#include "fuzz/SchematicFileSeeds.h"

#include <cstdio>
#include <cstdlib>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/files/PreferencesFile.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"

namespace fuzz {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes that `build(bytes, reason)` gives; the seed maker stops when it fails.
template <class Build>
Bytes Saved(Build&& build) {
  Bytes bytes;
  std::string reason;
  if (!build(bytes, &reason)) {
    std::fprintf(stderr, "fuzz_seed_maker: the schematic saver failed: %s\n", reason.c_str());
    std::exit(1);
  }
  return bytes;
}

}  // namespace

void SchematicFileSeeds(const SeedSink& add) {
  namespace files = schematic::files;
  schematic::TBaseToldanDataBase empty;
  add("schematic_sheet_file", "empty",
      Saved([&](Bytes& bytes, std::string* reason) { return files::BuildSheetFile(empty, bytes, reason); }));
  schematic::TBaseToldanDataBase sheet;
  files::testing::FillSheet(sheet);
  add("schematic_sheet_file", "every_kind",
      Saved([&](Bytes& bytes, std::string* reason) { return files::BuildSheetFile(sheet, bytes, reason); }));
  for (const std::int32_t templateFlag : {1, 0}) {
    add("schematic_template_file", templateFlag != 0 ? "template_graphics" : "sheet_graphics",
        Saved([&](Bytes& bytes, std::string* reason) {
          return files::BuildTemplateFile(sheet, templateFlag, bytes, reason);
        }));
  }

  symvar::TBaseSymvarDataBase library;
  for (const char* reference : {"7400", "R"}) {
    schematic::TSchComponent component;
    files::testing::FillComponent(component, reference, 0);
    library.AddComponent(&component, 0);
  }
  add("symbol_library_file", "two_components",
      Saved([&](Bytes& bytes, std::string* reason) { return files::BuildLibraryFile(library, bytes, reason); }));

  schematic::TSchiniData settings;
  add("schematic_preferences", "defaults", files::WritePreferences(settings));
  // One Chinese character in UTF-8, so the edited seed carries a text outside ASCII. The edits
  // below leave one grid table empty and give an entry of the other a snap grid of 0.
  settings.SetPowerGroundName("\xE5\x9C\xB0");
  settings.SetUndoStackSize(99);
  settings.GetImperialGrids()->Clear();
  settings.GetMetricGrids()->FindFineThree(2)->SetSnapGrid(0);
  const Bytes edited = files::WritePreferences(settings);
  add("schematic_preferences", "edited", edited);
  // Drops the last 30 bytes of the edited file. The subtraction needs a file of at least 30 bytes,
  // and the loss must stay inside a grid table for the seed to keep its meaning.
  add("schematic_preferences", "cut_in_a_grid_table", Bytes(edited.begin(), edited.end() - 30));
}

}  // namespace fuzz
