// The frame's view on small sheets built here: scroll bars, scrolling, snapping,
// zooming, fitting and panning.
#include <gtest/gtest.h>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

TEST(FrameView, NothingHappensBeforeASheetIsAttached) {
  TSchPCBFrame frame(400, 300);
  frame.ZoomIn(true);
  frame.imgSchPCBFrameMouseDown(TSchButton::Right, {}, 10, 10);
  frame.imgSchPCBFrameMouseMove({}, 100, 100);
  frame.sbLeftRightScroll(5);
  EXPECT_EQ(frame.GetDocumentAttached(), 0);
  EXPECT_EQ(frame.Panning, 0);
  EXPECT_EQ(frame.ViewLeft, 0);
}

}  // namespace
}  // namespace schematic
