#pragma once
// The PADS tests' driver: a fresh database with its intake, fed a hand-written
// file line by line as the import sequence does.

#include <memory>
#include <sstream>
#include <string>

#include "board/exchange/PadsIntake.h"
#include "board/model/document/BrevanDatabase.h"

namespace board::testing {

// Feeds the text line by line as the reader does, "*REMARK*" lines left out.
inline void Feed(TPadsIntake& intake, const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 8, "*REMARK*") == 0) continue;
    intake.ParsePadsLine(line.data(), line.size());
  }
}

struct Import {
  std::unique_ptr<TBrevanDatabase> Database = std::make_unique<TBrevanDatabase>();
  std::unique_ptr<TPadsIntake> Intake = std::make_unique<TPadsIntake>(*Database);
};

}  // namespace board::testing
