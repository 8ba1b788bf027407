#pragma once
// The seeds of the schematic project file harness, written by the project file writer.
#include "fuzz/SchematicFileSeeds.h"

namespace fuzz {

// A project of three documents (one never saved, so two are stored) with edited rule
// levels, a project without documents, one whose banner lacks its line feed, and the
// three-document file cut inside its last entry.
void ProjectFileSeeds(const SeedSink& add);

}  // namespace fuzz
