/*
 * Builds one small in-memory board for the output tests and turns a board into its native bytes.
 * The helpers in the anonymous namespace build it from the bottom up: footprints with pads, then
 * components placed from those footprints, then nets, via styles and vias. DrillBoard runs them in
 * that order because each step uses IDs or pointers from the one before. Lengths are in units of
 * 10000 per mil and angles in units of 10000 per degree, so 300000 is 30 mil and 900000 is 90
 * degrees.
 */
#include "board/editor/outputs/tests/OutputBoardFixture.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "platform/RecordWriter.h"

namespace board::testing {

namespace {

std::int32_t NewFootprint(TBrevanDatabase& db, const char* name) {
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t id = library.NewFootprint();
  library.FindFootprintByID(id)->SetName(name);
  return id;
}

TPad* AddPad(TBrevanDatabase& db, std::int32_t footprint, const char* name, TPoint at) {
  TPad* pad = db.GetFootprintLibrary().FindFootprintByID(footprint)->AddNewPad();
  pad->SetDesignator(name);
  pad->SetLocation(at);
  return pad;
}

TPCBComponent* Place(TBrevanDatabase& db, std::int32_t footprint, const char* designator, TPoint at) {
  TPCBComponent* part = db.GetComponentSystem().AllComponents()->AddNewComponent();
  part->SetFootprintID(footprint);
  part->MoveTo(at);
  part->GetDesignator().SetText(designator);
  return part;
}

std::int32_t AddViaStyle(TBrevanDatabase& db, const char* name, std::int32_t hole, std::int32_t start,
                         std::int32_t end) {
  TVia style;
  style.SetName(name);
  style.SetHoleSize(hole);
  style.SetStartLayer(start);
  style.SetEndLayer(end);
  // Only a style spanning 1 to 48 is flagged through: "Through" gets 1, while "Blind" (1-2) and
  // "Buried" (3-4) get 0.
  style.SetThrough(start == 1 && end == 48 ? 1 : 0);
  db.GetViaGroup().AddCopy(&style);
  // The count right after the append serves as the new style's ID, so nothing may be added between
  // the two calls. AddVia passes this number on as its style.
  return db.GetViaGroup().GetCount();
}

void AddVia(TBrevanDatabase& db, TTrack& track, std::int32_t style, TPoint at) {
  auto via = std::make_unique<TElecVia>();
  via->SetViaGroup(&db.GetViaGroup());
  via->SetViaStyleID(style);
  via->SetPosition(at);
  // The track takes ownership here, so the via must be fully set up before the move.
  track.AddViaObject(std::move(via));
}

}  // namespace

std::unique_ptr<TBrevanDatabase> DrillBoard() {
  auto db = std::make_unique<TBrevanDatabase>();
  const std::int32_t th = NewFootprint(*db, "TH");
  TPad* round = AddPad(*db, th, "1", {0, 0});
  round->SetHoleSize(300000);
  round->SetHoleYSize(300000);
  TPad* oblong = AddPad(*db, th, "2", {1000000, 0});
  oblong->SetHoleSize(200000);
  oblong->SetHoleYSize(600000);
  TPad* square = AddPad(*db, th, "3", {2000000, 0});
  square->SetHoleSize(400000);
  square->SetHoleYSize(400000);
  // The two hole sizes are equal, as on a round hole, so only this shape tells pad 3 from a round
  // one.
  square->GetPadModule()->SetHoleShape(kPanRectangle);
  for (TPad* pad : {round, oblong, square}) pad->SetSMD(0);
  const std::int32_t sm = NewFootprint(*db, "SM");
  // Offsets of 10 mil either side of the origin put U1's pad 1 at 1990 mil once the part sits at
  // 2000 mil, which the pick-and-place test expects.
  for (auto [name, x] : {std::pair{"1", -100000}, std::pair{"2", 100000}}) {
    TPad* pad = AddPad(*db, sm, name, {x, 0});
    pad->SetSMD(1);
    pad->SetHoleSize(0);
    pad->SetHoleYSize(0);
  }
  const std::int32_t np = NewFootprint(*db, "NP");

  // The placing order fixes the positions in the component list; PickPlaceTest fetches U1 as
  // component 2.
  TPCBComponent* j1 = Place(*db, th, "J1", {10000000, 5000000});
  TPCBComponent* u1 = Place(*db, sm, "U1", {20000000, 10000000});
  u1->GetComment().SetText("10k");
  TPCBComponent* l1 = Place(*db, np, "L1", {0, 0});
  l1->SetSide(0);
  l1->SetRotation(900000);

  TNetClass& nets = *db->GetNetSystem().AllNets();
  TSingleNet& gnd = *nets.AddNewNet();
  gnd.SetName("GND");
  // The net takes the pads of the placed component, found by name on J1, not those of the library
  // footprint.
  for (const char* name : {"1", "2", "3"}) gnd.AddPad(j1->FindPadByName(name));
  const std::int32_t through = AddViaStyle(*db, "Through", 300000, 1, 48);
  const std::int32_t blind = AddViaStyle(*db, "Blind", 100000, 1, 2);
  const std::int32_t buried = AddViaStyle(*db, "Buried", 100000, 3, 4);
  TTrack& track = *gnd.AddNewTrack();
  AddVia(*db, track, through, {10000000, 5000000});
  AddVia(*db, track, through, {15000000, 5000000});
  AddVia(*db, track, blind, {3000000, 3000000});
  AddVia(*db, track, buried, {4000000, 4000000});
  db->SetDocumentName("Board1.Brevan");
  return db;
}

// Goes through a snapshot because WriteBoardStream takes that form, not the live board. Comparing
// the result from before and after an output shows whether the output changed anything that is
// saved.
std::string BoardBytes(TBrevanDatabase& db) {
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  platform::RecordWriter writer;
  WriteBoardStream(snapshot, writer);
  return std::string(writer.Data().begin(), writer.Data().end());
}

}  // namespace board::testing
