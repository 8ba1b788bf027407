#pragma once
// The question the loop removal asks when a new connection closes several loops
// and none of them holds a flying line: which stretch to delete. The programs
// answer it with the "Delete Loop ?" dialog (router/qt/LoopDialog.h), tests with a
// scripted answer.

#include <cstdint>
#include <string_view>

#include "board/editor/connectivity/LoopChain.h"

namespace board {

class TSingleNet;

// The modal results of the question.
enum TLoopChoice : std::int32_t { lcDelete = 1, lcCancel = 2, lcCreateLoop = 5 };

class TLoopChooser {
 public:
  virtual ~TLoopChooser() = default;
  // Shows the candidates (two or more) modally; the result is lcDelete with the
  // index of the highlighted candidate in `current`, lcCancel or lcCreateLoop.
  virtual std::int32_t Choose(const TLoopChainList& candidates, const TSingleNet& net, std::string_view language,
                              std::int32_t& current) = 0;
};

}  // namespace board
