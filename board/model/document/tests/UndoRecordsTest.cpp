// Undo payload records: pad layer flags through a placed pad, net snapshots and
// their pad records, and the plain track copy.
#include <gtest/gtest.h>

#include "board/model/document/PureTrack.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "board/model/tracks/tests/TrackFixtures.h"
#pragma GCC diagnostic pop

namespace board {
namespace {

// The flags travel both ways here: ApplyLayerFlags hands the record's flags to a live pad, which
// keeps those its shapes allow, and FillFromPad reads the pad back into a second record. All flags
// set on the record therefore come back as layer 1 set and layer 5 clear.
TEST(ElecPadInfo, LayerFlagsFollowThePadsShapes) {
  TElecPadInfo record;
  EXPECT_FALSE(record.HasLayerFlag());
  record.SetAllLayerFlags(1);
  EXPECT_TRUE(record.HasLayerFlag());

  // A surface-mount pad on top has a shape on layer 1 only: the flag on layer 5
  // does not stick.
  FootprintPad smd({0, 0}, 200000, 200000, kPanRound, 0);
  // Set before Place derives the electrical pad from this one, since the flag checks below depend
  // on the pad having a shape on layer 1 only.
  smd.table.FindById(1)->SetSMD(1);
  TElecPad pad;
  Place(pad, smd.pad, {0, 0}, 0, 1);
  pad.SetComponentID(4);
  pad.SetNetID(9);
  record.ApplyLayerFlags(&pad);
  EXPECT_EQ(pad.GetPlaneFlag(1), 1);
  EXPECT_EQ(pad.GetPlaneFlag(5), 0);

  TElecPadInfo filled;
  // The first net id comes from the pad itself (9) and the second is the number the caller passes
  // (3).
  filled.FillFromPad(&pad, 3);
  EXPECT_EQ(filled.GetComponentID(), 4);
  EXPECT_EQ(filled.GetPadID(), pad.GetPadID());
  EXPECT_EQ(filled.GetFirstNetID(), 9);
  EXPECT_EQ(filled.GetSecondNetID(), 3);
  EXPECT_EQ(filled.GetLayerFlag(1), 1);
  EXPECT_EQ(filled.GetLayerFlag(5), 0);
  filled.FillFromPad(nullptr, 7);  // nothing for nil
  EXPECT_EQ(filled.GetSecondNetID(), 3);
}

TEST(StackNet, AssignReplacesPadRecordsWithCopies) {
  TStackNet source;
  source.SetNetID(5);
  source.SetName("GND");
  // Six different values, so a counter copied into the wrong slot shows: after Assign the
  // rectangle counter must read 3 and the circle counter 6.
  source.SetCounters(1, 2, 3, 4, 5, 6);
  TElecPadInfo pad;
  pad.SetPadID(11);
  source.AddPadRecord(&pad);
  pad.SetPadID(12);  // the snapshot holds its own copy
  source.AddPadRecord(&pad);
  source.AddPadRecord(nullptr);
  ASSERT_EQ(source.GetPadRecordCount(), 2);
  EXPECT_EQ(source.GetPadRecord(0)->GetPadID(), 11);
  EXPECT_EQ(source.GetPadRecord(2), nullptr);
  EXPECT_EQ(source.GetPadRecord(-1), nullptr);

  TStackNet target;
  // Three records against the source's two: an Assign that appended would end with five, and one
  // that only overwrote would leave three.
  target.AddPadRecord(&pad);
  target.AddPadRecord(&pad);
  target.AddPadRecord(&pad);
  target.Assign(&source);
  EXPECT_EQ(target.GetPadRecordCount(), 2);
  // Different addresses show that the two snapshots do not share their pad records.
  EXPECT_NE(target.GetPadRecord(0), source.GetPadRecord(0));
  EXPECT_EQ(target.GetName(), "GND");
  EXPECT_EQ(target.GetLastCircleID(), 6);
  EXPECT_EQ(target.GetLastRectangleID(), 3);
}

TEST(StackNet, FillFromNetReplacesOldRecords) {
  TSingleNet net;
  net.SetNetID(6);
  net.SetName("VCC");
  TStackNet snapshot;
  TElecPadInfo old;
  snapshot.AddPadRecord(&old);
  snapshot.FillFromNet(&net);
  EXPECT_EQ(snapshot.GetPadRecordCount(), 0);  // a net without pads
  EXPECT_EQ(snapshot.GetNetID(), 6);
  EXPECT_EQ(snapshot.GetName(), "VCC");

  TElecPad a, b;
  a.SetPadID(1);
  b.SetPadID(2);
  a.SetNetID(6);
  b.SetNetID(6);
  net.AddPad(&a);
  net.AddPad(&b);
  snapshot.FillFromNet(&net);
  ASSERT_EQ(snapshot.GetPadRecordCount(), 2);
  EXPECT_EQ(snapshot.GetPadRecord(1)->GetPadID(), 2);
  EXPECT_EQ(snapshot.GetPadRecord(1)->GetFirstNetID(), 6);
  // FillFromNet has no other net to name, so the second net id stays 0.
  EXPECT_EQ(snapshot.GetPadRecord(1)->GetSecondNetID(), 0);
}

TDataTrackSeg Seg(std::int32_t seqNo, std::int32_t width) {
  TDataTrackSeg seg;
  seg.SetSeqNo(seqNo);
  seg.SetWidth(width);
  return seg;
}

TEST(PureTrack, CopiesKeepNumbersAndTheStoredCount) {
  TPureTrack plain;
  const TDataTrackSeg first = Seg(2, 100);
  // The same number as the first segment; the widths 100 and 200 tell which one a lookup returns.
  const TDataTrackSeg second = Seg(2, 200);
  plain.AddSeg(&first);
  plain.AddSeg(&second);
  plain.AddSeg(nullptr);
  TDataSigFly fly;
  fly.SetSeqNo(1);
  plain.AddFly(&fly);
  EXPECT_EQ(plain.GetFigCount(), 3);
  // Two segments share a number: the earlier one in list order.
  ASSERT_NE(plain.FindSegBySeqNo(2), nullptr);
  EXPECT_EQ(plain.FindSegBySeqNo(2)->GetWidth(), 100);
  EXPECT_EQ(plain.FindSegBySeqNo(7), nullptr);

  // Set to disagree with the three figures held, so the checks below can tell the stored count
  // from GetFigTotal.
  plain.SetFigCount(9);
  plain.SetFirstFlag(1);
  TPureTrack copy;
  copy.Assign(&plain);
  EXPECT_EQ(copy.GetFigCount(), 9);  // kept though three figures were copied
  EXPECT_EQ(copy.GetFigTotal(), 3);
  EXPECT_EQ(copy.GetFirstFlag(), 1);
  EXPECT_EQ(copy.GetSeg(1)->GetWidth(), 200);

  copy.ClearFigures();
  // Clearing resets the stored count as well, from 9 to 0.
  EXPECT_EQ(copy.GetFigCount(), 0);
  EXPECT_EQ(copy.GetSeg(0), nullptr);
}

TEST(PureTrack, FillFromLiveTrackCountsItsFigures) {
  TTrack track(TEmptyTrack{});
  track.SetNetID(3);
  track.SetTrackID(8);
  const TDataTrackSeg seg = Seg(1, 100);
  track.AddSeg(&seg);
  TDataSigFly fly;
  fly.SetSeqNo(2);
  track.AddFly(&fly);
  TPureTrack plain;
  plain.SetFirstFlag(4);
  plain.FillFromTrack(track);
  EXPECT_EQ(plain.GetNetID(), 3);
  EXPECT_EQ(plain.GetTrackID(), 8);
  // No count is set on the live track here; 2 is its one segment plus its one flying line.
  EXPECT_EQ(plain.GetFigCount(), 2);
  EXPECT_EQ(plain.GetFirstFlag(), 4);  // not taken from the live track
}

}  // namespace
}  // namespace board
