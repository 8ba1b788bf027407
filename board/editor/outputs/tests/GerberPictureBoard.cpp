/*
 * Builds a small board in memory for the Gerber tests, with an outline, an internal plane, parts
 * on both sides, free graphics, nets, a track and vias. The helpers in the unnamed namespace each
 * make one kind of object, and PictureBoard calls them in order of dependence: layers and rules,
 * then footprints, then parts placed from those footprints, then nets that take the placed pads. A
 * last pass over the finished database updates the outlines and applies the rules. The database
 * owns what is built, and the caller owns the database.
 */
#include "board/editor/outputs/tests/GerberPictureBoard.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board::testing {

namespace {

constexpr std::int32_t M = kPictureMil;

// Takes whole mil and returns board units. The helpers below expect points already scaled this
// way, but sizes, heights and radii as plain mil.
TPoint At(std::int32_t x, std::int32_t y) { return {x * M, y * M}; }

// The library hands out an ID, so the new footprint is looked up by it. PictureBoard holds on to
// the returned reference while it adds further footprints.
TFootprint& NewFootprint(TBrevanDatabase& db, const char* name) {
  TFotrelDatabase& library = db.GetFootprintLibrary();
  TFootprint& f = *library.FindFootprintByID(library.NewFootprint());
  f.SetName(name);
  return f;
}

// A pad whose first shape is `kind` of w x h mil, with a round hole of `hole` mil
// (0: surface mount).
TPad& AddPad(TFootprint& f, const char* name, TPoint at, std::uint8_t kind, std::int32_t w, std::int32_t h,
             std::int32_t hole) {
  TPad& pad = *f.AddNewPad();
  pad.SetDesignator(name);
  pad.SetLocation(at);
  TPadModule& stack = *pad.GetPadModule();
  if (hole == 0) {
    stack.SetSMD(1);
  } else {
    stack.SetSMD(0);
    stack.SetHoleSize(hole * M);
    stack.SetHoleYSize(hole * M);
  }
  TPan& shape = *stack.GetPan(0);
  shape.SetShape(kind);
  shape.SetXSize(w * M);
  shape.SetYSize(h * M);
  return pad;
}

// The part goes to its side before it is turned, so the angle meets a part that is already on the
// bottom. Side 0 is the bottom; any other value leaves the part on the side it was created on. The
// angle is in degrees, unlike the arc angles.
TPCBComponent& Place(TBrevanDatabase& db, const TFootprint& f, const char* designator, TPoint at,
                     std::uint8_t side, double degrees) {
  TPCBComponent& part = *db.GetComponentSystem().AllComponents()->AddNewComponent();
  part.SetFootprintID(f.GetId());
  part.MoveTo(at);
  part.GetDesignator().SetText(designator);
  // The designator is put on the mechanical layer, which keeps its text out of the overlay
  // drawing.
  part.GetDesignator().SetLayer(kFirstMechanical);
  part.GetDesignator().SetHeight(50 * M);
  part.GetDesignator().SetLocation({at.X - 60 * M, at.Y + 90 * M});
  part.SetCommentHidden(1);
  if (side == 0) part.SetSide(0);
  if (degrees != 0) part.Rotate(0, 0, 1, degrees);
  return part;
}

void Outline(TBrevanDatabase& db) {
  TPCBBoardOutLine& outline = *db.GetBoardSystem().GetBoardOutLine();
  const TPoint corners[] = {At(1000, 1000), At(3000, 1000), At(3000, 2600), At(1000, 2600)};
  for (int k = 0; k < 4; ++k) {
    TBasicLine edge;
    edge.SetStartPoint(corners[k]);
    // The remainder closes the outline: for k = 3 the edge runs from corner 3 back to corner 0.
    edge.SetEndPoint(corners[(k + 1) % 4]);
    outline.AddLine(&edge);
  }
}

// The copy goes into the board's via group, and the count after adding serves as the ID of the new
// style, which is what AddVia expects.
std::int32_t ViaStyle(TBrevanDatabase& db, const char* name, std::uint8_t openTop) {
  TVia style;
  style.SetName(name);
  style.SetTentTop(openTop);
  style.SetHoleSize(12 * M);
  style.SetStartLayer(kTopLayer);
  style.SetEndLayer(kBottomLayer);
  style.SetThrough(1);
  if (TPan* shape = style.GetPan(0)) {
    shape->SetShape(kPanRound);
    shape->SetXSize(24 * M);
    shape->SetYSize(24 * M);
  }
  db.GetViaGroup().AddCopy(&style);
  return db.GetViaGroup().GetCount();
}

TElecVia& AddVia(TBrevanDatabase& db, TTrack& track, std::int32_t style, TPoint at) {
  auto via = std::make_unique<TElecVia>();
  via->SetViaGroup(&db.GetViaGroup());
  via->SetViaStyleID(style);
  via->SetPosition(at);
  // The reference is taken before the move, because the local pointer is null afterwards. The
  // track then holds the via, and callers may still set flags on it.
  TElecVia& kept = *via;
  track.AddViaObject(std::move(via));
  return kept;
}

// The end points follow the radius, so it is set last.
void SetArc(TPCBArc& arc, TPoint centre, std::int32_t radius, std::int32_t from, std::int32_t to) {
  // Centre comes in board units and radius in mil. Angles count 10000 to the degree, so 900000 is
  // 90 degrees.
  arc.SetCenter(centre);
  arc.SetStartAngle(from);
  arc.SetEndAngle(to);
  arc.SetRadius(radius * M);
}

// The silkscreen of "TURN": lines round the pads, an arc, a circle and a rectangle.
void TurnGraphics(TFootprint& f) {
  TPCBPlanarSystem& planar = f.GetPlanarSystem();
  // The pads of this footprint reach 70 mil sideways and 40 mil up and down from the origin, so
  // the box stands 20 mil off them on each side.
  const TPoint box[] = {At(-90, -60), At(90, -60), At(90, 60), At(-90, 60)};
  for (int k = 0; k < 4; ++k) {
    TPCBLine line;
    line.SetLayer(kTopOverlay);
    line.SetWidth(6 * M);
    line.SetStartPoint(box[k]);
    line.SetEndPoint(box[(k + 1) % 4]);
    planar.AddLine(&line, 0);
  }
  TPCBArc arc;
  arc.SetLayer(kTopOverlay);
  arc.SetWidth(8 * M);
  SetArc(arc, At(-90, 0), 30, 900000, 2700000);  // the pin-1 notch, a half circle
  planar.AddArc(&arc, 0);
  TPCBCircle circle;
  circle.SetLayer(kTopOverlay);
  // The circle above the box and the rectangle below its right half make the drawing
  // unsymmetrical, so a turned part and a mirrored one look different.
  circle.SetCenter(At(0, 100));
  circle.SetRadius(20 * M);
  planar.AddCircle(&circle, 0);
  TPCBRectangle rectangle;
  rectangle.SetLayer(kTopOverlay);
  rectangle.SetCorner(At(60, -110), 1);
  rectangle.SetSecondCorner(At(100, -80));
  planar.AddRectangle(&rectangle, 0);
}

}  // namespace

std::unique_ptr<TBrevanDatabase> PictureBoard() {
  auto db = std::make_unique<TBrevanDatabase>();
  db->SetDocumentName("picture.Brevan");
  Outline(*db);
  TLayerStack& stack = db->GetLayerStack();
  TLayer& plane = *stack.GetLayer(kPicturePlane);
  plane.SetEnabled(1);
  // Type 3 is a negative internal plane: what is drawn on it is left free of copper. The net name
  // listed next is the net the plane carries.
  plane.SetLayerType(3);
  plane.AddNetName("GND");
  stack.GetLayer(kFirstMechanical)->SetEnabled(1);
  // Each layer's plot flag is set one way or the other, so no default remains. The mask and
  // overlay test relies on the codes from kTopPaste to kBottomOverlay lying next to each other.
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    TLayer* layer = stack.GetLayerByIndex(i);
    const std::int32_t code = layer->GetCode();
    const bool plotted = code == kTopLayer || code == kBottomLayer || code == kPicturePlane ||
                         (code >= kTopPaste && code <= kBottomOverlay) || code == kFirstMechanical;
    layer->SetPlot(plotted ? 1 : 0);
  }

  TPCBDesignRuleSet& rules = db->GetDesignRuleSet();
  // The expansion moves each side of an opening. A 40 x 80 mil pad gets 120 x 160, and since the
  // two pads of "TURN" are 100 mil apart, their solder openings overlap by 20 mil.
  rules.GetDefaultSolderMaskExp()->SetExpansion(40 * M);
  // A paste rule that shrinks the opening by 20 mil or more would leave nothing
  // of the 40 mil pads; this one opens the paste 30 mil beyond the copper.
  rules.GetDefaultPasteMaskExp()->SetExpansion(-30 * M);

  TFootprint& turn = NewFootprint(*db, "TURN");
  for (auto [name, x] : {std::pair{"1", -50}, std::pair{"2", 50}}) AddPad(turn, name, At(x, 0), kPanRectangle, 40, 80, 0);
  TurnGraphics(turn);
  TFootprint& offs = NewFootprint(*db, "OFFS");
  for (auto [name, x] : {std::pair{"1", 0}, std::pair{"2", 150}}) {
    TPadModule& stack1 = *AddPad(offs, name, At(x, 0), kPanRound, 60, 60, 32).GetPadModule();
    // Moves the copper 50 mil right of the hole. The 60 mil round copper then starts 20 mil from
    // the hole's centre, while the 32 mil hole reaches only 16, so the two do not touch.
    stack1.SetOffsetX(50 * M);
  }
  // Index 1 is pad "2": its round hole becomes a slot 20 mil wide and 50 mil high.
  offs.GetPad(1)->GetPadModule()->SetHoleYSize(50 * M);
  offs.GetPad(1)->GetPadModule()->SetHoleSize(20 * M);
  TFootprint& th = NewFootprint(*db, "TH");
  for (auto [name, x] : {std::pair{"1", 0}, std::pair{"2", 100}, std::pair{"3", 200}})
    AddPad(th, name, At(x, 0), kPanRound, 60, 60, 32);
  {
    TPadModule& full = *th.GetPad(2)->GetPadModule();
    full.SetStackMode(kStackFull);
    full.AddPanForLayer(full.GetPan(0), kPicturePlane);
    // The shape just added for the plane is taken as the last of the stack. At 0 x 0 it leaves pad
    // "3" a drill without copper on that layer, while its other shape keeps its size.
    TPan& empty = *full.GetPan(full.GetPanCount() - 1);
    empty.SetXSize(0);
    empty.SetYSize(0);
  }

  // These pointers are kept while more parts are added, so the component list must not move its
  // parts in memory.
  std::vector<TPCBComponent*> turned;
  // Both sides at 30 and 150 degrees. Neither angle is a multiple of 90, so the rectangular pads
  // stand askew in the layer files.
  turned.push_back(&Place(*db, turn, "U1", At(1300, 2300), 1, 30));
  turned.push_back(&Place(*db, turn, "U2", At(1700, 2300), 1, 150));
  turned.push_back(&Place(*db, turn, "U3", At(1300, 1300), 0, 30));
  turned.push_back(&Place(*db, turn, "U4", At(1700, 1300), 0, 150));
  for (TPCBComponent* part : turned) {
    for (std::int32_t p = 0; p < part->GetPadCount(); ++p) {
      part->GetPad(p)->SetSolderFromRules(1);
      part->GetPad(p)->SetPasteFromRules(1);
    }
  }
  TPCBComponent& j1 = Place(*db, offs, "J1", At(2200, 2300), 1, 0);
  TPCBComponent& j2 = Place(*db, th, "J2", At(2200, 1600), 1, 0);

  TPCBPlanarSystem& free = db->GetPlanarSystem();
  // The letters of the second text hang below the baseline, those of the first do not.
  for (auto [text, height, at] : {std::tuple{"HEH", 100, At(1150, 1800)}, std::tuple{"gyp", 80, At(1550, 1800)}}) {
    TPCBText t;
    t.SetLayer(kFirstMechanical);
    t.SetText(text);
    t.SetHeight(height * M);
    t.SetLocation(at);
    free.AddText(&t, 0);
  }
  {
    TPCBLine line;
    line.SetLayer(kTopLayer);
    line.SetWidth(8 * M);
    line.SetStartPoint(At(1100, 1600));
    line.SetEndPoint(At(1900, 1650));
    free.AddLine(&line, 0);
    TPCBArc arc;
    arc.SetLayer(kTopLayer);
    arc.SetWidth(10 * M);
    SetArc(arc, At(2600, 1200), 80, 0, 1800000);
    free.AddArc(&arc, 0);
  }

  TNetClass& nets = *db->GetNetSystem().AllNets();
  // As on an opened board, the pads of no net are listed on "No Net".
  TSingleNet& none = *nets.AddNewNet();
  none.SetName("No Net");
  for (std::int32_t p = 0; p < 2; ++p) none.AddPad(j1.GetPad(p));
  TSingleNet& gnd = *nets.AddNewNet();
  gnd.SetName("GND");
  TSingleNet& sig = *nets.AddNewNet();
  sig.SetName("SIG");
  TElecPad& ground = *j2.FindPadByName("1");
  gnd.AddPad(&ground);
  // Joins the pad to the plane, which carries the same net. The pads of "SIG" get no such flag.
  ground.SetPlaneFlag(kPicturePlane, 1);
  TElecPad& signal = *j2.FindPadByName("2");
  sig.AddPad(&signal);
  sig.AddPad(j2.FindPadByName("3"));
  const std::int32_t through = ViaStyle(*db, "Through", 0), openTop = ViaStyle(*db, "Open top", 1);
  AddVia(*db, *gnd.AddNewTrack(), through, At(2700, 2000)).SetPlaneFlag(kPicturePlane, 1);
  TTrack& track = *sig.AddNewTrack();
  track.SetStartPad(&signal);
  TDataTrackSeg segment;
  segment.SetSeqNo(1);
  segment.SetLayer(kTopLayer);
  segment.SetWidth(12 * M);
  // Read from the placed pad, so the track still starts on it if J2 is moved: here 100 mil right
  // of the part, at (2300, 1600).
  segment.SetStartPoint(signal.GetPosition());
  segment.SetEndPoint(At(2700, 1800));
  track.AddSeg(&segment);
  // The track holds its own ends besides those of its segments, so both must be kept the same. The
  // via below stands on the end point.
  track.SetStartPoint(signal.GetPosition());
  track.SetEndPoint(At(2700, 1800));
  AddVia(*db, track, openTop, At(2700, 1800));

  // Both calls come after the parts, nets and vias are in place; anything added later would need
  // them again.
  db->UpdateOutlines(nullptr, nullptr);
  db->ApplyRules();
  return db;
}

}  // namespace board::testing
