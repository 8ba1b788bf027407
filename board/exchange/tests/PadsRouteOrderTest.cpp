// The signals of the PADS *ROUTE* section: one table of small nets, each built
// here track by track, against the lines written by hand from the ordering rules
// (collecting, roots, attaching, closing the ends, chaining, the point tree and
// its walk).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Model units run 10000 to the mil, and the expected lines show lengths multiplied by 3.81: 500000
// comes out as 1905000, and the 100000 width used by Seg as 381000.
constexpr std::int32_t kMil100 = 1000000;  // 100 mil: 3810000 basic units

// Six pads of U1 numbered 1..6, in two rows of three 100 mil apart (y 0 and
// 100 mil), all on the net "S"; the board's through via style named "STD".
struct TRouteBoard {
  TBrevanDatabase Db;
  // Net and the entries of Pads point at objects reached through Db, so they are good only while
  // this board lives, and nothing here deletes them.
  TSingleNet* Net = nullptr;
  std::vector<TElecPad*> Pads;

  TRouteBoard() {
    TFotrelDatabase& library = Db.GetFootprintLibrary();
    TFootprint& footprint = *library.FindFootprintByID(library.NewFootprint());
    footprint.SetName("ROW");
    // The pads get their numbers before the part takes the footprint, because the second loop
    // looks the part's own pads up by those numbers.
    for (int i = 1; i <= 6; ++i) {
      TPad& pad = *footprint.AddNewPad();
      pad.SetNumber(i);
      pad.SetDesignator(std::to_string(i));
    }
    TPCBComponent& part = *Db.GetComponentSystem().AllComponents()->AddNewComponent();
    part.SetFootprintID(footprint.GetId());
    part.GetDesignator().SetText("U1");
    Net = Db.GetNetSystem().AllNets()->AddNewNet();
    Net->SetName("S");
    for (int i = 0; i < 6; ++i) {
      TElecPad* pad = part.FindPadByNumber(i + 1);
      // The remainder gives the column and the quotient the row: pad 5 has i = 4, so it lands at
      // column 1, row 1, which is (1000000, 1000000).
      pad->SetPosition({(i % 3) * kMil100, (i / 3) * kMil100});
      Net->AddPad(pad);
      Pads.push_back(pad);
    }
    // A new database already has a style at index 0. Via() gives its vias the ID of this same
    // style, so the name set here is the one the expected via lines carry.
    Db.GetViaGroup().GetVia(0)->SetName("STD");
  }

  // Pad numbers start at 1 and the vector at 0. There is no range check, so the 0 that means "no
  // pad" in Track must not be passed here.
  TElecPad* P(int number) const { return Pads[static_cast<std::size_t>(number - 1)]; }

  // A track from the start pad (or point) to the end pad (none: 0), of figures
  // added by `figures` in order; its end point is the end pad's or the last
  // figure's end.
  TTrack& Track(int startPad, int endPad, const std::function<void(TTrack&)>& figures, TPoint start = {-1, -1}) {
    TTrack& track = *Net->AddNewTrack();
    if (startPad != 0) track.SetStartPad(P(startPad));
    if (endPad != 0) track.SetEndPad(P(endPad));
    // Only X is compared with -1 to tell that no start was given. A track without a start pad must
    // therefore pass its start, since the fallback asks P for the pad's position.
    track.SetStartPoint(start.X == -1 ? P(startPad)->GetPosition() : start);
    // The figures have to be added before the end point is set: they move LastEnd, which becomes
    // the end of a track without an end pad. Such a track needs at least one figure, or it would
    // take the last end of an earlier track.
    figures(track);
    track.SetEndPoint(endPad != 0 ? P(endPad)->GetPosition() : LastEnd);
    return track;
  }

  void Seg(TTrack& track, std::int32_t layer, TPoint a, TPoint b) {
    TDataTrackSeg seg;
    seg.SetLayer(layer);
    seg.SetWidth(100000);
    seg.SetStartPoint(a);
    seg.SetEndPoint(b);
    seg.SetNetID(Net->GetNetID());
    seg.SetTrackID(track.GetTrackID());
    // The count is read before the segment is added, so the figures of a track are numbered from 1
    // in the order they are built. Fly and Via number theirs the same way.
    seg.SetSeqNo(track.GetFigCount() + 1);
    track.AddSeg(&seg);
    LastEnd = b;
  }
  // A flying line gets no layer and no width here; in the expected lines it shows as layer 0 and
  // width 12.
  void Fly(TTrack& track, TPoint a, TPoint b) {
    TDataSigFly fly;
    fly.SetStartPoint(a);
    fly.SetEndPoint(b);
    fly.SetNetID(Net->GetNetID());
    fly.SetTrackID(track.GetTrackID());
    fly.SetSeqNo(track.GetFigCount() + 1);
    track.AddFly(&fly);
    LastEnd = b;
  }
  void Via(TTrack& track, TPoint at) {
    auto via = std::make_unique<TElecVia>();
    via->SetViaGroup(&Db.GetViaGroup());
    via->SetViaStyleID(Db.GetViaGroup().GetVia(0)->GetID());
    via->SetPosition(at);
    via->SetNetID(Net->GetNetID());
    via->SetTrackID(track.GetTrackID());
    via->SetSeqNo(track.GetFigCount() + 1);
    // The track takes over the via, and the local pointer is null from here on, so every property
    // has to be set above this call.
    track.AddViaObject(std::move(via));
    track.SetFigCount(track.GetFigCount());
    // A via has one point, so a track that finishes with a via and has no end pad ends where the
    // via sits.
    LastEnd = at;
  }

  // The lines the *ROUTE* section writes after its frame.
  std::vector<std::string> Signals() const {
    TExportPcbToAsscii writer(&Db);
    // Names and layers are prepared on this writer before the route section is written. A new
    // writer for each call keeps one export from affecting the next.
    writer.PreparePadsNames();
    writer.FillPadsLayers();
    std::string text;
    writer.WritePadsRoute(text);
    std::vector<std::string> lines;
    // The text is cut at each CR LF. An empty line is kept as an empty string, and a tail without
    // a line end would be dropped.
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    // The frame takes the first seven lines. The section must have written at least that many, or
    // the erase would run past the end; exactly seven leaves the empty list that the loose flying
    // line case expects.
    lines.erase(lines.begin(), lines.begin() + 7);
    return lines;
  }

  // End of the figure added last, on whichever track; it is not reset when a new track begins.
  TPoint LastEnd{0, 0};
};

struct TRouteCase {
  const char* Name;
  std::function<void(TRouteBoard&)> Build;
  std::vector<std::string> Expected;
};

// The gap is always 28 blanks and not a fixed column: the free-pad test expects the same 28 after
// the longer name component0.1.
const std::string kPins12 = "U1.1" + std::string(28, ' ') + "U1.2";

// A corner line's fourth token is the width of the segment to the next corner
// (10 mil: 381000 PADS units), 12 where a flying line or nothing follows.

TEST(PadsRouteOrder, SmallNets) {
  // In a corner line the third token is the layer of the piece that follows: model layer 1 prints
  // as 1, layer 48 as 2, a flying line as 0. The last corner of each signal has 65 there, as no
  // piece follows it.
  const std::vector<TRouteCase> cases = {
      {"one routed pad-to-pad track, both ends on their pads",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) {
           b.Seg(t, 1, {0, 0}, {500000, 500000});
           b.Seg(t, 1, {500000, 500000}, {kMil100, 0});
         });
       },
       {"*SIGNAL* S 2 -2", kPins12, "0  0  1 381000 1280 THERMAL", "1905000  1905000  1 381000 1280 ",
        "3810000  0  65 12 1280 THERMAL", ""}},
      {"one flying line",
       [](TRouteBoard& b) { b.Track(1, 2, [&](TTrack& t) { b.Fly(t, {0, 0}, {kMil100, 0}); }); },
       {"*SIGNAL* S 2 -2", kPins12, "0  0  0 12 1280 THERMAL", "3810000  0  65 12 1280 THERMAL", ""}},
      {"two tracks between the same pads: the routed one replaces the flying line",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) { b.Fly(t, {0, 0}, {kMil100, 0}); });
         // The copper runs from pad 2 to pad 1, and the expected pin line names U1.2 first, so the
         // direction comes from the track that stays and not from the one built first.
         b.Track(2, 1, [&](TTrack& t) {
           b.Seg(t, 48, {kMil100, 0}, {500000, 0});
           b.Seg(t, 48, {500000, 0}, {0, 0});
         });
       },
       {"*SIGNAL* S 2 -2", "U1.2" + std::string(28, ' ') + "U1.1", "3810000  0  2 381000 1280 THERMAL",
        "1905000  0  2 381000 1280 ", "0  0  65 12 1280 THERMAL", ""}},
      {"two tracks between the same pads: the later flying line is dropped",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) { b.Seg(t, 1, {0, 0}, {kMil100, 0}); });
         // The same pair in the other order: the flying line comes second and changes neither the
         // pins nor the path, so copper wins whichever track was built first.
         b.Track(2, 1, [&](TTrack& t) { b.Fly(t, {kMil100, 0}, {0, 0}); });
       },
       {"*SIGNAL* S 2 -2", kPins12, "0  0  1 381000 1280 THERMAL", "3810000  0  65 12 1280 THERMAL", ""}},
      {"copper stopping short of its start pad: a flying line closes the gap",
       [](TRouteBoard& b) {
         // Pad 1 is at the origin and the copper starts 10 mil to its right. The expected path
         // opens with a layer 0 piece from 0 to 381000 and only then goes on in copper.
         b.Track(1, 2, [&](TTrack& t) { b.Seg(t, 1, {100000, 0}, {kMil100, 0}); }, {100000, 0});
       },
       {"*SIGNAL* S 2 -2", kPins12, "0  0  0 12 1280 THERMAL", "381000  0  1 381000 1280 ",
        "3810000  0  65 12 1280 THERMAL", ""}},
      {"copper stopping short of its start pad: another track's copper closes the gap",
       [](TRouteBoard& b) {
         b.Track(1, 4, [&](TTrack& t) {
           b.Seg(t, 1, {0, 0}, {100000, 0});
           b.Seg(t, 1, {100000, 0}, {0, kMil100});
         });
         // This start point is also a corner of the track to pad 4, so the first 10 mil are taken
         // from that track's copper and the opening line has layer 1 instead of 0. The signal to
         // pad 2 is expected first although its track was built second.
         b.Track(1, 2, [&](TTrack& t) { b.Seg(t, 1, {100000, 0}, {kMil100, 0}); }, {100000, 0});
       },
       {"*SIGNAL* S 2 -2", kPins12, "0  0  1 381000 1280 THERMAL", "381000  0  1 381000 1280 ",
        "3810000  0  65 12 1280 THERMAL", "", "*SIGNAL* S 2 -2", "U1.1" + std::string(28, ' ') + "U1.4",
        "0  0  1 381000 1280 THERMAL", "381000  0  1 381000 1280 ", "0  3810000  65 12 1280 THERMAL", ""}},
      {"a via on the path names the point after it",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) {
           b.Seg(t, 1, {0, 0}, {500000, 0});
           // The via adds no line of its own: three figures give three corners. Its style name
           // goes on the corner at 1905000, which already shows layer 2 for the segment leaving
           // the via.
           b.Via(t, {500000, 0});
           b.Seg(t, 48, {500000, 0}, {kMil100, 0});
         });
       },
       {"*SIGNAL* S 2 -2", kPins12, "0  0  1 381000 1280 THERMAL", "1905000  0  2 381000 1280 STD THERMAL",
        "3810000  0  65 12 1280 THERMAL", ""}},
      {"a via as the last figure names the end point",
       [](TRouteBoard& b) {
         b.Track(1, 3, [&](TTrack& t) {
           b.Seg(t, 1, {0, 0}, {2 * kMil100, 0});
           // No segment follows this via, so its style name goes on the closing line, the one with
           // 65.
           b.Via(t, {2 * kMil100, 0});
         });
       },
       {"*SIGNAL* S 2 -2", "U1.1" + std::string(28, ' ') + "U1.3", "0  0  1 381000 1280 THERMAL",
        "7620000  0  65 12 1280 STD THERMAL", ""}},
      {"a branch from the middle of the root: the walk returns over it",
       [](TRouteBoard& b) {
         b.Track(1, 3, [&](TTrack& t) {
           b.Seg(t, 1, {0, 0}, {kMil100, 0});
           b.Seg(t, 1, {kMil100, 0}, {2 * kMil100, 0});
         });
         // The tap has no pads and starts on the corner shared by the root's two segments. The
         // walk goes to pad 3, back to the middle, out along the tap, back again and home to pad
         // 1. That last hop is written as a flying line, although copper lies there.
         b.Track(0, 0, [&](TTrack& t) { b.Seg(t, 1, {kMil100, 0}, {kMil100, 500000}); }, {kMil100, 0});
       },
       {"*SIGNAL* S 3 -2", "U1.1" + std::string(28, ' ') + "U1.3", "0  0  1 381000 1280 THERMAL",
        "3810000  0  1 381000 1280 THERMAL", "7620000  0  1 381000 1280 THERMAL", "3810000  0  1 381000 1280 THERMAL",
        "3810000  1905000  1 381000 1280 ", "3810000  0  0 12 1280 THERMAL", "0  0  65 12 1280 THERMAL", ""}},
      {"a tap on a tap: attached in the second pass, placed in the second pass",
       [](TRouteBoard& b) {
         b.Track(1, 3, [&](TTrack& t) {
           b.Seg(t, 1, {0, 0}, {kMil100, 0});
           b.Seg(t, 1, {kMil100, 0}, {2 * kMil100, 0});
         });
         b.Track(0, 0, [&](TTrack& t) { b.Seg(t, 1, {kMil100, 0}, {kMil100, 500000}); }, {kMil100, 0});
         // This tap touches only the first tap, so it cannot be attached before that one is. The
         // corner at 3810000, 1905000 now carries THERMAL, which it lacks in the case above, where
         // nothing branches from it.
         b.Track(0, 0, [&](TTrack& t) { b.Seg(t, 1, {kMil100, 500000}, {1500000, 500000}); }, {kMil100, 500000});
       },
       {"*SIGNAL* S 3 -2", "U1.1" + std::string(28, ' ') + "U1.3", "0  0  1 381000 1280 THERMAL",
        "3810000  0  1 381000 1280 THERMAL", "7620000  0  1 381000 1280 THERMAL", "3810000  0  1 381000 1280 THERMAL",
        "3810000  1905000  1 381000 1280 THERMAL", "5715000  1905000  1 381000 1280 ", "3810000  1905000  1 381000 1280 THERMAL",
        "3810000  0  0 12 1280 THERMAL", "0  0  65 12 1280 THERMAL", ""}},
      // The walk ends on the end pad once it has come back there with every point seen.
      {"a track leaving the root's end pad hangs at its end",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) { b.Fly(t, {0, 0}, {kMil100, 0}); });
         // With no end pad the track ends at its last figure, 50 mil above pad 2. The walk passes
         // pad 2, visits that end and returns to finish on pad 2, again with a flying line as the
         // last hop.
         b.Track(2, 0, [&](TTrack& t) { b.Seg(t, 1, {kMil100, 0}, {kMil100, 500000}); });
       },
       {"*SIGNAL* S 3 -2", kPins12, "0  0  0 12 1280 THERMAL", "3810000  0  1 381000 1280 THERMAL",
        "3810000  1905000  0 12 1280 ", "3810000  0  65 12 1280 THERMAL", ""}},
      {"only loose flying lines: nothing",
       [](TRouteBoard& b) { b.Track(1, 0, [&](TTrack& t) { b.Fly(t, {0, 0}, {kMil100, 0}); }); },
       {}},
      {"roots that share no pad are chained all the same",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) { b.Fly(t, {0, 0}, {kMil100, 0}); });
         // Pads 4 and 5 appear in no other track here, yet the pair gets its own signal. The
         // expected order is 2-3, 1-2, 4-5, which differs from the order of building.
         b.Track(4, 5, [&](TTrack& t) { b.Fly(t, {0, kMil100}, {kMil100, kMil100}); });
         b.Track(2, 3, [&](TTrack& t) { b.Fly(t, {kMil100, 0}, {2 * kMil100, 0}); });
       },
       {"*SIGNAL* S 2 -2", "U1.2" + std::string(28, ' ') + "U1.3", "3810000  0  0 12 1280 THERMAL",
        "7620000  0  65 12 1280 THERMAL", "", "*SIGNAL* S 2 -2", kPins12, "0  0  0 12 1280 THERMAL",
        "3810000  0  65 12 1280 THERMAL", "", "*SIGNAL* S 2 -2", "U1.4" + std::string(28, ' ') + "U1.5",
        "0  3810000  0 12 1280 THERMAL", "3810000  3810000  65 12 1280 THERMAL", ""}},
      {"a start with nothing to bridge from writes the signal line only",
       [](TRouteBoard& b) {
         b.Track(1, 2, [&](TTrack& t) {
           // The start lies 10 mil off pad 1 as in the earlier gap case, but here a via comes
           // before the copper, and no flying line is put in to close the gap.
           b.Via(t, {100000, 0});
           b.Seg(t, 1, {100000, 0}, {kMil100, 0});
         }, {100000, 0});
       },
       {"*SIGNAL* S 2 -2", ""}},
  };
  for (const TRouteCase& c : cases) {
    // Every case gets a new board, since tracks stay on the net once added and would turn up in
    // the next case's lines.
    TRouteBoard board;
    c.Build(board);
    EXPECT_EQ(board.Signals(), c.Expected) << c.Name;
  }
}

// A free pad is named by the designator the file gives the free-pad component:
// "Component" and the first number no other designator has, ignoring case.
TEST(PadsRouteOrder, AFreePadIsNamedByTheFreePadComponent) {
  TRouteBoard board;
  // Component 0 exists in a new database and holds the free pads, which is why U1, the first part
  // added, is found under ID 1 below.
  TPCBComponent& placeholder = *board.Db.GetComponentSystem().FindComponentByID(0);
  TElecPad& free = *placeholder.AddNewFreePad();
  free.GetPad()->SetNumber(7);
  free.SetPosition({0, -kMil100});
  board.Net->AddPad(&free);
  // With this name in use, Component0 counts as taken despite the different case, so the free-pad
  // component has to become Component1. The pad number 7 completes the pin name Component1.7.
  board.Db.GetComponentSystem().AllComponents()->FindComponentByID(1)->GetDesignator().SetText("component0");
  // The track is put together by hand because Track finds its pads through P, which knows only the
  // six pads of U1.
  TTrack& track = *board.Net->AddNewTrack();
  track.SetStartPad(board.P(1));
  track.SetEndPad(&free);
  track.SetStartPoint({0, 0});
  board.Fly(track, {0, 0}, {0, -kMil100});
  track.SetEndPoint({0, -kMil100});
  const std::vector<std::string> expected = {"*SIGNAL* S 2 -2", "component0.1" + std::string(28, ' ') + "Component1.7",
                                             "0  0  0 12 1280 THERMAL", "0  -3810000  65 12 1280 THERMAL", ""};
  EXPECT_EQ(board.Signals(), expected);
  // The name is made up for the file alone; the export must not store it in the component.
  EXPECT_EQ(placeholder.GetDesignator().GetText(), "");
}

}  // namespace
}  // namespace board
