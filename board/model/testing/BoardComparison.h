#pragma once
// Two live boards compared object for object, for the tests that save a board and
// open it again. Each object is compared by what it stores (its record bytes as the
// board file's writers write them) and by the state a live board builds from that:
// boxes and outlines, contour vertices, rule links, the pads and shapes a track ends
// at, the pads a net lists, the footprint pad and via style an object is bound to,
// the pieces of a pour. Objects are paired by their place in their lists; links to
// other objects are compared by the identifiers of what they link to.
//
// Not compared: the document's name, folder and saved/modified/kept flags (an opened
// board takes the file's), selection and working marks of one operation, and the
// test-point settings (not in the file).

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "board/model/document/BrevanDatabase.h"

namespace board::testing {

struct TBoardDifferences {
  // The first differences, one line each: "path: what: first | second".
  std::vector<std::string> Lines;
  // How many there were in all.
  std::size_t Count = 0;
  // How many of each kind: the path without its list positions and what differs.
  std::map<std::string, std::size_t> Kinds;

  bool Empty() const { return Count == 0; }
  // The count, the kinds and the kept lines, for a test's failure message.
  std::string Text() const;
};

// `first` and `second` are not changed, but reading a dimension's box computes it.
TBoardDifferences CompareBoards(TBrevanDatabase& first, TBrevanDatabase& second, std::size_t keep = 40);

// The pours alone: settings, both outlines and every poured piece, element for element.
TBoardDifferences ComparePours(const TBrevanDatabase& first, const TBrevanDatabase& second, std::size_t keep = 40);

}  // namespace board::testing
