// The point pick through the drawing index gives what the whole walk gives. Two
// copies of the kept 1,000-part synthetic board (connected and poured) take the
// same clicks, one copy walking the whole board, the other asking the index, at
// places of every kind: pad centres and edges of every pad shape, segment
// middles and ends, vias, flying lines, texts, pour edges and empty places. Each
// pick mode (replacing, adding, with and without the electrical range, whole
// tracks, whole nets, select and deselect all) takes its own share of the
// places, with selections small and large; then again after edits that move
// components and tracks (the index brought up to them), after a move preview
// that shifts and turns objects with no change announced, after the first
// moves undone, after tracks deleted and added, announced or not (those nets
// filed anew), and after deletes and adds (the index built again). After each
// click the set's lists, in their order, must agree, and now and then every
// object's selected flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace bench {
namespace {

using board::TBrevanDatabase;
using board::TBrevanSelection;

// One copy of the board with its set and the drawing context it picks in.
struct Copy {
  TBrevanDatabase Db;
  TBrevanSelection Set;
  board::TPCBDrawMode Mode;
  // Each object's name: its kind and places in the board's lists.
  std::unordered_map<const void*, std::string> Names;
  std::vector<std::pair<std::string, std::function<bool()>>> Flags;

  void Bind() {
    board::DrawingContext = board::TDrawingContext{};
    board::DrawingContext.CurrentLayerStack = &Db.GetLayerStack();
    board::DrawingContext.CurrentColors = &Db.GetSystemColor();
    board::DrawingContext.CurrentFilter = &Db.GetFilter();
    board::DrawingContext.CurrentBoardOption = &Db.GetBoardOption();
    board::DrawingContext.CurrentDrawMode = &Mode;
  }

  template <class T>
  void Name(const T* object, std::string name) {
    Flags.emplace_back(name, [object] { return object->GetSelected() != 0; });
    Names[object] = std::move(name);
  }
  void NameObjects() {
    Names.clear();
    Flags.clear();
    board::TNetClass* nets = Db.GetNetSystem().AllNets();
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
      const board::TSingleNet* net = nets->GetNet(i);
      const std::string n = "net " + std::to_string(i);
      Name(net, n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const board::TTrack* track = net->GetTrack(t);
        const std::string tn = n + " track " + std::to_string(t);
        Name(track, tn);
        for (std::int32_t k = 0; k < track->GetSegCount(); ++k) Name(track->GetSeg(k), tn + " seg " + std::to_string(k));
        for (std::int32_t k = 0; k < track->GetViaCount(); ++k) Name(track->GetVia(k), tn + " via " + std::to_string(k));
        for (std::int32_t k = 0; k < track->GetFlyCount(); ++k) Name(track->GetFly(k), tn + " fly " + std::to_string(k));
      }
    }
    board::TPCBComponentClass* components = Db.GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const board::TPCBComponent* c = components->GetComponent(i);
      const std::string n = "component " + std::to_string(i);
      Name(c, n);
      Name(&c->GetDesignator(), n + " designator");
      Name(&c->GetComment(), n + " comment");
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p) Name(c->GetPad(p), n + " pad " + std::to_string(p));
    }
    board::TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      board::TSmartCopper* pour = pours.GetSmartCopper(i);
      Name(pour->GetOutLine(), "pour " + std::to_string(i));
      for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k)
        Name(static_cast<const board::TPCBBoardOutLine*>(pour->GetSmallCopper(k)),
             "pour " + std::to_string(i) + " piece " + std::to_string(k));
    }
  }

  std::string NameOf(const void* object) const {
    const auto it = Names.find(object);
    return it != Names.end() ? it->second : "unnamed";
  }
  // The set's lists in order, then (with flags) every selected object of the board.
  std::vector<std::string> State(bool flags) const {
    std::vector<std::string> state;
#define PICK_TEST_LIST(Word, Class)                                      \
  for (std::int32_t i = 0; i < Set.GetSelected##Word##Count(); ++i) \
    state.push_back(std::string(#Word " ") + NameOf(Set.GetSelected##Word(i)));
    BOARD_DB_HELD_LISTS(PICK_TEST_LIST)
#undef PICK_TEST_LIST
    state.push_back("objects " + std::to_string(Set.GetObjectCount()));
    if (flags)
      for (const auto& [name, selected] : Flags)
        if (selected()) state.push_back("selected " + name);
    return state;
  }
};

std::unique_ptr<Copy> MakeCopy(const TSynthDescription& d, bool whole) {
  auto copy = std::make_unique<Copy>();
  BuildSynthBoard(d, copy->Db);
  copy->Db.GetNetSystem().ApplyTopologies();
  board::TDealSmartCopper(&copy->Db).RepourBoard(4);
  copy->Db.SetPickWalksWhole(whole ? 1 : 0);
  copy->NameObjects();
  return copy;
}

// The places to click, taken from one copy (both have them at the same places).
std::vector<TPoint> ClickPoints(TBrevanDatabase& db) {
  std::vector<TPoint> points;
  board::TPCBComponentClass* components = db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < components->GetComponentCount(); i += 13) {
    const board::TPCBComponent* c = components->GetComponent(i);
    for (std::int32_t p = 0; p < c->GetPadCount(); p += 2) {
      const board::TElecPad* pad = c->GetPad(p);
      const TPoint at = pad->GetPosition();
      points.push_back(at);
      const TRect b = pad->GetBox();
      // Just inside and just outside the pad's box edges.
      points.push_back({b.Right - 1, at.Y});
      points.push_back({b.Right + 2, at.Y});
      points.push_back({at.X, b.Top + 2});
    }
    const TRect text = c->GetDesignator().GetBox();
    points.push_back({(text.Left + text.Right) / 2, (text.Top + text.Bottom) / 2});
    const TRect comment = c->GetComment().GetBox();
    points.push_back({comment.Left + 1, comment.Bottom + 1});
  }
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets->GetNetCount(); i += 5) {
    const board::TSingleNet* net = nets->GetNet(i);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const board::TTrack* track = net->GetTrack(t);
      for (std::int32_t k = 0; k < track->GetSegCount(); k += 2) {
        const board::TTrackSeg* seg = track->GetSeg(k);
        const TPoint a = seg->GetStartPoint(), b = seg->GetEndPoint();
        points.push_back({static_cast<std::int32_t>((std::int64_t{a.X} + b.X) / 2),
                          static_cast<std::int32_t>((std::int64_t{a.Y} + b.Y) / 2)});
        points.push_back(b);
      }
      for (std::int32_t k = 0; k < track->GetViaCount(); ++k) points.push_back(track->GetVia(k)->GetPosition());
      for (std::int32_t k = 0; k < track->GetFlyCount(); ++k) points.push_back(track->GetFly(k)->GetStartPoint());
    }
  }
  board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    board::TSmartCopper* pour = pours.GetSmartCopper(i);
    const auto edges = [&](const board::TPCBBoardOutLine& contour, std::int32_t step) {
      for (std::int32_t k = 0; k < contour.GetLineCount(); k += step) points.push_back(contour.GetLine(k)->GetStartPoint());
    };
    edges(*pour->GetOutLine(), 2);
    for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); k += 5) edges(*pour->GetSmallCopper(k), 17);
  }
  // Empty places: a grid over the board and beyond its edges.
  const TRect b = db.GetBoardRect();
  for (std::int32_t gx = -1; gx <= 11; ++gx)
    for (std::int32_t gy = -1; gy <= 11; ++gy)
      points.push_back({static_cast<std::int32_t>(b.Left + (std::int64_t{b.Right} - b.Left) * gx / 10 + 1234),
                        static_cast<std::int32_t>(b.Bottom + (std::int64_t{b.Top} - b.Bottom) * gy / 10 + 567)});
  return points;
}

// Each click costs a whole walk on the reference copy: a mode takes one place in kShare of those clicked first,
// fewer of the later stages' longer lists, some thirty places of each kind.
constexpr std::size_t kShare = 70;

struct PickMode {
  const char* Name;
  std::uint8_t Mode, Fresh, UseRange;
  bool Connections, WholeNets;
};

// Every point clicked on both copies in the mode, the states compared each time.
void ClickEverywhere(Copy& whole, Copy& indexed, const std::vector<TPoint>& all, const PickMode& m, std::size_t share,
                     std::size_t every, const char* stage) {
  // The mode's share of the points: one in every, from its own first, so
  // every kind of place is still met in each mode.
  std::vector<TPoint> points;
  // Selecting everything visits and redraws every object whatever the place:
  // a few clicks of it are enough.
  const std::size_t step = m.Mode == 1 ? all.size() / 5 : every;
  for (std::size_t i = share * 7 % every; i < all.size(); i += step) points.push_back(all[i]);
  for (Copy* c : {&whole, &indexed}) {
    board::TFigFilter& filter = c->Db.GetFilter();
    filter.SetConnectionEn(m.Connections ? 1 : 0);
    filter.SetNetEn(m.WholeNets ? 1 : 0);
  }
  std::size_t differing = 0;
  std::size_t clicks = 0;
  for (const TPoint& p : points) {
    // Each 17th click selects everything (then the big selection is carried on)
    // in a mode of its own, and each 13th empties the set.
    const bool everything = m.Mode == 0 && clicks % 17 == 8;
    const bool none = m.Mode == 0 && clicks % 13 == 12;
    ++clicks;
    std::vector<std::string> states[2];
    for (int k = 0; k < 2; ++k) {
      Copy& c = k == 0 ? whole : indexed;
      c.Bind();
      if (everything)
        c.Db.PickAt(c.Set, 1, p, 0, m.UseRange);
      else if (none)
        c.Db.PickAt(c.Set, 1, p, 1, m.UseRange);
      else
        c.Db.PickAt(c.Set, m.Mode, p, m.Fresh, m.UseRange);
      // The flags of the whole board are compared now and then, and at the end.
      states[k] = c.State(clicks % 16 == 0 || clicks == points.size());
    }
    if (states[0] != states[1] && ++differing <= 3) {
      ADD_FAILURE() << stage << ", " << m.Name << ": the picks differ at (" << p.X << ", " << p.Y << ")";
      for (std::size_t i = 0; i < std::max(states[0].size(), states[1].size()); ++i) {
        const std::string a = i < states[0].size() ? states[0][i] : "-";
        const std::string b = i < states[1].size() ? states[1][i] : "-";
        if (a != b) {
          ADD_FAILURE() << "  whole: " << a << "  indexed: " << b;
          break;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0u) << stage << ", " << m.Name;
  board::DrawingContext = board::TDrawingContext{};
}

const PickMode kModes[] = {
    {"replacing", 0, 1, 0, false, false},
    {"adding", 0, 0, 0, false, false},
    {"replacing within the range", 0, 1, 1, false, false},
    {"adding within the range", 0, 0, 1, false, false},
    {"whole tracks, adding", 0, 0, 1, true, false},
    {"whole tracks, replacing", 0, 1, 0, true, false},
    {"whole nets, adding", 0, 0, 1, false, true},
    {"whole nets, replacing", 0, 1, 0, false, true},
    {"select all", 1, 0, 0, false, false},
};

TEST(PickIndex, SyntheticBoardPicksAsTheWholeWalk) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  std::unique_ptr<Copy> whole = MakeCopy(d, true);
  std::unique_ptr<Copy> indexed = MakeCopy(d, false);
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Db.GetBoardOption().SetElectricalGrid(1);
    c->Db.GetBoardOption().SetElectricalRange(80000);
  }
  std::vector<TPoint> points = ClickPoints(whole->Db);
  ASSERT_GT(points.size(), 1000u);
  for (std::size_t i = 0; i < std::size(kModes); ++i) ClickEverywhere(*whole, *indexed, points, kModes[i], i, kShare, "as built");

  // Edits: components and tracks moved, each copy marked changed; the index
  // of the indexed copy is brought up to the objects where they are now.
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    c->Db.PickAt(c->Set, 1, {0, 0}, 1, 0);
    board::TPCBComponentClass* components = c->Db.GetComponentSystem().AllComponents();
    for (std::int32_t i = 1; i < components->GetComponentCount(); i += 5) components->GetComponent(i)->MoveBy(250000, -130000);
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 1; i < nets->GetNetCount(); i += 4)
      if (nets->GetNet(i)->GetTrackCount() > 0) nets->GetNet(i)->GetTrack(0)->MoveBy(-70000, 40000);
    c->Db.SetModified(1);
    c->NameObjects();
  }
  // Clicks on the old places and on the new.
  std::vector<TPoint> moved = ClickPoints(whole->Db);
  points.insert(points.end(), moved.begin(), moved.end());
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 1, 2 * kShare, "after moves");

  // A move preview: a set's components and tracks shifted and turned as a drag
  // shifts them, with no change announced to the board (no SetModified).
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    c->Db.PickAt(c->Set, 1, {0, 0}, 1, 0);
    TBrevanSelection held;
    board::TPCBComponentClass* components = c->Db.GetComponentSystem().AllComponents();
    for (std::int32_t i = 3; i < components->GetComponentCount(); i += 7) held.AddSelectedComponent(components->GetComponent(i));
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 2; i < nets->GetNetCount(); i += 3)
      if (nets->GetNet(i)->GetTrackCount() > 0) held.AddSelectedTrack(nets->GetNet(i)->GetTrack(0));
    held.MoveSelection(-410000, 230000, 1, 1);
    const TRect b = c->Db.GetBoardRect();
    held.RotateSelection({static_cast<std::int32_t>((std::int64_t{b.Left} + b.Right) / 2),
                          static_cast<std::int32_t>((std::int64_t{b.Bottom} + b.Top) / 2)},
                         90.0, 0);
    held.ClearLists(0);
    c->NameObjects();
  }
  moved = ClickPoints(whole->Db);
  points.insert(points.end(), moved.begin(), moved.end());
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 2, 3 * kShare, "after a move preview");

  // The edits undone: what the first edits moved goes back, announced as the
  // undo announces it; the index follows the objects back to their places.
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    c->Db.PickAt(c->Set, 1, {0, 0}, 1, 0);
    board::TPCBComponentClass* components = c->Db.GetComponentSystem().AllComponents();
    for (std::int32_t i = 1; i < components->GetComponentCount(); i += 5) components->GetComponent(i)->MoveBy(-250000, 130000);
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 1; i < nets->GetNetCount(); i += 4)
      if (nets->GetNet(i)->GetTrackCount() > 0) nets->GetNet(i)->GetTrack(0)->MoveBy(70000, -40000);
    c->Db.SetModified(1);
  }
  for (std::size_t i = 0; i < std::size(kModes); i += 2)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 4, 3 * kShare, "after the moves undone");

  // Edits that change nets' tracks alone: a net's first track deleted (the
  // others move up a place), tracks added as shifted copies, a net's tracks all
  // deleted; the index keeps its other units and files those nets anew.
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    c->Db.PickAt(c->Set, 1, {0, 0}, 1, 0);
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 3; i < nets->GetNetCount(); i += 11) {
      board::TSingleNet* net = nets->GetNet(i);
      if (i % 4 == 3)
        while (net->GetTrackCount() > 0) net->DeleteTrack(0);
      else if (net->GetTrackCount() > 1)
        net->DeleteTrack(0);
      if (i % 3 == 0 && net->GetTrackCount() > 0)
        if (board::TTrack* copy = net->CopyTrackIn(net->GetTrack(0), 0)) copy->MoveBy(-220000, 90000);
    }
    c->Db.SetModified(1);
    c->NameObjects();
  }
  moved = ClickPoints(whole->Db);
  points.insert(points.end(), moved.begin(), moved.end());
  for (std::size_t i = 0; i < std::size(kModes); i += 2)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 3, 4 * kShare, "after tracks deleted and added");
  // Tracks added with no change announced: the counts each pick takes show them,
  // and the index is brought up for that pick; then moves past them.
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 5; i < nets->GetNetCount(); i += 13) {
      board::TSingleNet* net = nets->GetNet(i);
      if (net->GetTrackCount() > 0)
        if (board::TTrack* copy = net->CopyTrackIn(net->GetTrack(0), 0)) copy->MoveBy(150000, -260000);
    }
    c->NameObjects();
  }
  moved = ClickPoints(whole->Db);
  points.insert(points.end(), moved.begin(), moved.end());
  for (std::size_t i = 0; i < 3; ++i)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 4, 4 * kShare, "after tracks added unannounced");
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    board::TPCBComponentClass* components = c->Db.GetComponentSystem().AllComponents();
    for (std::int32_t i = 2; i < components->GetComponentCount(); i += 9) components->GetComponent(i)->MoveBy(-60000, 80000);
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 3; i < nets->GetNetCount(); i += 11)
      if (nets->GetNet(i)->GetTrackCount() > 0) nets->GetNet(i)->GetTrack(0)->MoveBy(30000, 30000);
    c->Db.SetModified(1);
  }
  for (std::size_t i = 0; i < std::size(kModes); i += 3)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 5, 4 * kShare, "after moves past the tracks filed anew");

  // Edits that change the lists: tracks deleted, components deleted with their
  // tracks, tracks added as shifted copies; one object moved after that.
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    c->Db.PickAt(c->Set, 1, {0, 0}, 1, 0);
    board::TNetClass* nets = c->Db.GetNetSystem().AllNets();
    for (std::int32_t i = 2; i < nets->GetNetCount(); i += 9) {
      board::TSingleNet* net = nets->GetNet(i);
      if (net->GetTrackCount() > 1) net->DeleteTrack(net->GetTrackCount() - 1);
      if (i % 2 == 0 && net->GetTrackCount() > 0)
        if (board::TTrack* copy = net->CopyTrackIn(net->GetTrack(0), 0)) copy->MoveBy(310000, 170000);
    }
    board::TPCBComponentClass* components = c->Db.GetComponentSystem().AllComponents();
    for (std::int32_t i = components->GetComponentCount() - 3; i > 0; i -= 61) c->Db.DeleteComponent(components->GetComponent(i));
    c->Db.SetModified(1);
    c->NameObjects();
  }
  moved = ClickPoints(whole->Db);
  points.insert(points.end(), moved.begin(), moved.end());
  for (std::size_t i = 0; i < std::size(kModes); i += 2)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 5, 4 * kShare, "after deletes and adds");
  for (Copy* c : {whole.get(), indexed.get()}) {
    c->Bind();
    c->Db.GetComponentSystem().AllComponents()->GetComponent(4)->MoveBy(-90000, 260000);
    c->Db.SetModified(1);
  }
  for (std::size_t i = 0; i < 2; ++i)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 6, 4 * kShare, "after a move past the deletes");

  // Pours whose track width is far wider than the pieces' contour lines: a
  // piece is hit from further off than its elements' boxes reach, and the
  // pieces a click visits must still hold every hit.
  for (Copy* c : {whole.get(), indexed.get()}) {
    board::TSmartCopperSystem& pours = c->Db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) pours.GetSmartCopper(i)->SetTrackWidth(900000);
  }
  for (std::size_t i = 0; i < 4; ++i)
    ClickEverywhere(*whole, *indexed, points, kModes[i], i + 3, 3 * kShare, "with wide pour tracks");
}

// Deselecting everything visits only what holds a selected flag; the whole
// walk (the reference) visits every object. Objects of every kind are selected
// on both copies by clicks, by windows (inside and touching), by whole tracks
// and nets, and by the setters the commands write directly (tracks, their
// figures, pads, nets, components, their texts and pour pieces, also on objects
// no set lists); after the clear every flag and every list must agree.
TEST(PickIndex, DeselectingEverythingClearsWhatTheWholeWalkClears) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  std::unique_ptr<Copy> whole = MakeCopy(d, true);
  std::unique_ptr<Copy> scoped = MakeCopy(d, false);
  const std::vector<TPoint> points = ClickPoints(whole->Db);
  const TRect b = whole->Db.GetBoardRect();
  const std::int32_t w = (b.Right - b.Left) / 12, h = (b.Top - b.Bottom) / 12;
  // Each step selects on both copies; then both clear everything and compare.
  const std::vector<std::pair<const char*, std::function<void(Copy&)>>> steps = {
      {"clicks",
       [&](Copy& c) {
         for (std::size_t i = 0; i < points.size(); i += points.size() / 40) c.Db.PickAt(c.Set, 0, points[i], 0, 1);
       }},
      {"a window inside",
       [&](Copy& c) { c.Db.SelectInRect(c.Set, {b.Left + w, b.Bottom + 3 * h, b.Left + 3 * w, b.Bottom + h}, 1, 1, 0); }},
      {"a window touching",
       [&](Copy& c) {
         c.Db.SelectInRect(c.Set, {b.Right - 3 * w, b.Top - h, b.Right - 2 * w, b.Top - 2 * h}, 0, 1, 0);
       }},
      {"whole tracks and nets by clicks",
       [&](Copy& c) {
         for (const bool nets : {false, true}) {
           c.Db.GetFilter().SetConnectionEn(nets ? 0 : 1);
           c.Db.GetFilter().SetNetEn(nets ? 1 : 0);
           for (std::size_t i = 3; i < points.size(); i += points.size() / 25) c.Db.PickAt(c.Set, 0, points[i], 0, 1);
         }
         c.Db.GetFilter().SetConnectionEn(0);
         c.Db.GetFilter().SetNetEn(0);
       }},
      {"setters",
       [&](Copy& c) {
         board::TNetClass* nets = c.Db.GetNetSystem().AllNets();
         // One kind of flag per net or track, so that a kind the clear misses
         // is not cleared along with another of the same net or track.
         for (std::int32_t i = 1; i < nets->GetNetCount(); i += 3) {
           board::TSingleNet* net = nets->GetNet(i);
           if (i % 4 == 0) {  // the net alone: its tracks' flags taken back
             net->SetSelected(1);
             for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) net->GetTrack(t)->SetSelected(0);
             continue;
           }
           if (i % 4 == 1) {
             if (net->GetPadCount() > 0) net->GetPad(net->GetPadCount() - 1)->SetSelected(1);
             continue;
           }
           for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
             board::TTrack* track = net->GetTrack(t);
             switch ((i + t) % 5) {
               case 0:  // the track alone: its figures' flags taken back
                 track->SetSelected(1);
                 for (std::int32_t k = 0; k < track->GetSegCount(); ++k) track->GetSeg(k)->SetSelected(0);
                 for (std::int32_t k = 0; k < track->GetViaCount(); ++k) track->GetVia(k)->SetSelected(0);
                 for (std::int32_t k = 0; k < track->GetFlyCount(); ++k) track->GetFly(k)->SetSelected(0);
                 break;
               case 1:
                 if (track->GetSegCount() > 1) track->GetSeg(1)->SetSelected(1);
                 break;
               case 2:
                 if (track->GetViaCount() > 0) track->GetVia(track->GetViaCount() - 1)->SetSelected(1);
                 break;
               case 3:
                 if (track->GetFlyCount() > 0) track->GetFly(track->GetFlyCount() - 1)->SetSelected(1);
                 break;
               default:
                 break;
             }
           }
         }
         board::TPCBComponentClass* components = c.Db.GetComponentSystem().AllComponents();
         for (std::int32_t i = 1; i < components->GetComponentCount(); i += 11) {
           board::TPCBComponent* component = components->GetComponent(i);
           if (i % 2 == 1) component->SetSelected(1);
           component->GetDesignator().SetSelected(i % 3 == 0 ? 1 : 0);
           component->GetComment().SetSelected(i % 5 == 0 ? 1 : 0);
         }
         board::TSmartCopperSystem& pours = c.Db.GetSmartCopperSystem();
         for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
           for (std::int32_t k = 0; k < pours.GetSmartCopper(i)->GetSmallCopperCount(); k += 3)
             static_cast<board::TPCBBoardOutLine*>(pours.GetSmartCopper(i)->GetSmallCopper(k))->SetSelected(1);
       }},
  };
  for (std::size_t upTo = 0; upTo <= steps.size(); ++upTo) {
    // Each step alone, then all of them together.
    const std::size_t first = upTo < steps.size() ? upTo : 0;
    const std::size_t last = upTo < steps.size() ? upTo + 1 : steps.size();
    std::vector<std::string> states[2];
    std::size_t flagged = 0;
    for (int k = 0; k < 2; ++k) {
      Copy& c = k == 0 ? *whole : *scoped;
      c.Bind();
      for (std::size_t s = first; s < last; ++s) steps[s].second(c);
      if (k == 0) flagged = c.State(true).size();
      // Cleared while whole nets are picked (the nets' flags), then whole
      // tracks (the tracks' own flags), then as usual; the state after each.
      states[k].clear();
      for (const int pass : {0, 1, 2}) {
        c.Db.GetFilter().SetNetEn(pass == 0 ? 1 : 0);
        c.Db.GetFilter().SetConnectionEn(pass == 1 ? 1 : 0);
        c.Db.PickAt(c.Set, 1, points[upTo], 1, 0);
        for (const std::string& line : c.State(true)) states[k].push_back(line);
        states[k].push_back("then");
      }
    }
    const char* name = upTo < steps.size() ? steps[upTo].first : "every step";
    EXPECT_GT(flagged, 30u) << name << ": too few objects selected to tell";
    EXPECT_EQ(states[0], states[1]) << name;
  }
  board::DrawingContext = board::TDrawingContext{};
}

}  // namespace
}  // namespace bench
