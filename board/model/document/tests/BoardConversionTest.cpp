// A live board saved through its snapshot and the board file and opened into a new
// live board: components with their pads on nets, tracks bound to their end pads,
// via styles, free primitives; the "No Net" rule and the dissolving of weak nets.

#include "board/model/document/BoardConversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

std::vector<std::uint8_t> Saved(TBrevanDatabase& db) {
  TPureBrevanDatabase saved;
  CopyDatabaseToSnapshot(&db, &saved);
  platform::RecordWriter writer;
  EXPECT_TRUE(WriteBoardStream(saved, writer));
  return writer.Data();
}

std::unique_ptr<TBrevanDatabase> SaveAndOpen(TBrevanDatabase& db) {
  TPureBrevanDatabase read;
  std::string detail;
  EXPECT_TRUE(ReadBoardStream(read, Saved(db), "/b/", 0, "small.Brevan", &detail)) << detail;
  auto opened = std::make_unique<TBrevanDatabase>();
  CopySnapshotToDatabase(opened.get(), &read);
  return opened;
}

TEST(BoardConversion, ABoardSavedAndOpenedKeepsItsObjectsAndLinks) {
  const auto db = testing::SmallLiveBoard();
  const auto opened = SaveAndOpen(*db);
  EXPECT_EQ(opened->GetDocumentName(), "small.Brevan");
  ASSERT_EQ(opened->GetViaGroup().GetCount(), 2);
  EXPECT_EQ(opened->GetViaGroup().GetVia(1)->GetName(), "Blind");
  const TPCBComponentClass& components = *opened->GetComponentSystem().AllComponents();
  TPCBComponent* r2 = components.FindComponentByDesignator("R2");
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->GetPosition(), (TPoint{1000000, 0}));
  ASSERT_EQ(r2->GetPadCount(), 2);

  const TNetClass& nets = *opened->GetNetSystem().AllNets();
  TSingleNet* a = nets.FindNetByName("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetPadCount(), 2);
  EXPECT_EQ(r2->FindPadByName("1")->GetNetID(), a->GetNetID());
  ASSERT_EQ(a->GetTrackCount(), 1);
  const TTrack& track = *a->GetTrack(0);
  EXPECT_EQ(track.GetSegCount(), 1);
  EXPECT_EQ(track.GetEndPad(), r2->FindPadByName("1"));
  // A net of one pad goes back to "No Net".
  TSingleNet* b = nets.FindNetByName("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPadCount(), 0);
  EXPECT_EQ(components.FindComponentByDesignator("R1")->FindPadByName("2")->GetNetID(), 0);
}

TEST(BoardConversion, APadOfADissolvedNetLosesItsPlaneConnectionsAsOnNoNet) {
  const auto db = testing::SmallLiveBoard();
  db->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1")->FindPadByName("2")->SetAllPlaneFlags(1);
  const auto opened = SaveAndOpen(*db);
  const TElecPad& pad = *opened->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1")->FindPadByName("2");
  EXPECT_EQ(pad.GetNetID(), 0);
  EXPECT_EQ(pad.GetPlaneFlags(), TPlaneFlags{});
  // So the board opened once is saved as it is opened again.
  EXPECT_EQ(Saved(*SaveAndOpen(*opened)), Saved(*opened));
}

TEST(BoardConversion, ABaselineKeepsTheFontOfItsText) {
  TBrevanDatabase db;
  TDataBaseline baseline;
  db.GetDimensionSystem().AddBaseline(&baseline);
  TPCBText& text = *db.GetDimensionSystem().GetBaseline(0)->GetText();
  platform::CanvasFont face = text.GetFont();
  face.Name = "Arial";
  text.SetFont(face);
  const auto opened = SaveAndOpen(db);
  ASSERT_EQ(opened->GetDimensionSystem().GetBaselineCount(), 1);
  EXPECT_EQ(opened->GetDimensionSystem().GetBaseline(0)->GetText()->GetFont().Name, "Arial");
}

TEST(BoardConversion, AFontNumberedZeroIsNoTextsFont) {
  // The saver numbers fonts from 1, and a datum's value text, whose font its record
  // does not store, carries 0: a font 0 from elsewhere must not restyle it only at
  // the first open.
  TPureBrevanDatabase snapshot;
  TDFont font;
  font.SetDFontID(0);
  font.SetDFontSize(0);
  snapshot.GetFontSystem().AddCopy(&font);
  TDataDatum datum;
  snapshot.GetDimensionSystem().AddDatumCopy(&datum);
  TBrevanDatabase opened;
  CopySnapshotToDatabase(&opened, &snapshot);
  EXPECT_EQ(Saved(*SaveAndOpen(opened)), Saved(opened));
}

TEST(BoardConversion, ARealNetStoredAsZeroComesLastAfterNoNet) {
  TPureBrevanDatabase snapshot;
  TPureNetClass& nets = *snapshot.GetNetSystem().GetClass(0);
  TPureSingleNet& real = *nets.NewNet();  // identifier 0
  real.SetDataName("REAL");
  nets.NewNet()->SetDataName("OTHER");
  TBrevanDatabase opened;
  CopySnapshotToDatabase(&opened, &snapshot);
  const TNetClass& live = *opened.GetNetSystem().AllNets();
  ASSERT_EQ(live.GetNetCount(), 3);
  EXPECT_EQ(live.GetNet(0)->GetName(), "No Net");
  EXPECT_EQ(live.GetNet(2)->GetName(), "REAL");
}

}  // namespace
}  // namespace board
