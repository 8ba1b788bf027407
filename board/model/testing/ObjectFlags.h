#pragma once
// The flags of every object of a live board that no file holds: selection and
// error marks, the pour's and router's working marks, a track's held, dragged,
// carried and joined marks, a flying line's plane and copper marks. Read from
// the objects' own getters, keyed by identifiers (not list places), so that two
// readings of one board, taken before and after an edit and its undo, can be
// compared whatever order the undo left the lists in.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/testing/BoardComparison.h"

namespace board::testing {

struct TObjectFlags {
  // Object ("net[3]/track[12]/seg[2]") -> its flags by name, in a fixed order.
  std::map<std::string, std::vector<std::pair<const char*, std::int64_t>>> Objects;
};

TObjectFlags ReadObjectFlags(const TBrevanDatabase& board);

// One line per flag that differs ("object: flag: first | second") and per
// object only one reading has; kinds are the object's path without its
// identifiers and the flag's name.
TBoardDifferences CompareObjectFlags(const TObjectFlags& first, const TObjectFlags& second, std::size_t keep = 40);

}  // namespace board::testing
