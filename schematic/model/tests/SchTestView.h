#pragma once
// What the schematic model tests share: a view of 10000 world units per pixel on a
// 1000 x 1000 client, world (0, 0) at pixel (500, 500); a recording canvas; and a
// search for lines in order in its log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"

namespace schtest {

inline schematic::TSchPCBView MakeView() {
  schematic::TSchPCBView view;
  view.Init(1000, 1000);
  view.SetViewArea(-5000000, 5000000, 5000000, -5000000);
  view.SetClientSize(1000, 1000);
  return view;
}

// True when every wanted line occurs in the log, in this order (others may lie between).
inline ::testing::AssertionResult HasInOrder(const std::vector<std::string>& lines,
                                             const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) {
      std::string log;
      for (const std::string& l : lines) log += "  " + l + "\n";
      return ::testing::AssertionFailure() << "missing \"" << w << "\" in order; the log:\n" << log;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// Each test draws with the view above and no drawing window, unless it sets one.
class SchDrawTest : public ::testing::Test {
 protected:
  SchDrawTest() : view(MakeView()) { schematic::ClearDrawWindowRect(); }
  ~SchDrawTest() override { schematic::ClearDrawWindowRect(); }
  const std::vector<std::string>& Log() const { return canvas.Lines(); }

  schematic::TSchPCBView view;
  platform::RecordingCanvas canvas{1000, 1000};
};

}  // namespace schtest
