#pragma once
// The records of a board's ECO file applied to the frames of the open sheets: the
// change records are dispatched to the frames they concern, and the designator sort
// block renames all at once. Each change appends its line to the report; the
// caller redraws and shows the report.

#include <istream>
#include <string>
#include <vector>

namespace schematic {

class TSchPCBFrame;

struct TEcoTargets {
  // The active sheet's frame: additions go to it (no run without it).
  TSchPCBFrame* Active = nullptr;
  // The frames of the project's sheets that have a window, in project order.
  std::vector<TSchPCBFrame*> ProjectFrames;
  // The project's documents are free documents (independent sheets): the changes
  // that name no sheet of their own stay on the active one, and the sort block
  // searches every frame; in a real project those changes go to each sheet and
  // the sort block searches the active one.
  bool FreeDocuments = false;
};

// Reads the file's records from `file` (lines without a trailing carriage return;
// a record's keyword without regard to case, its arguments on the next line) and
// applies them. Stops at the first report line that cannot be written.
void ApplyEcoRecords(std::istream& file, const TEcoTargets& targets, const std::string& reportPath);

}  // namespace schematic
