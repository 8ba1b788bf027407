#include <gtest/gtest.h>

#include <functional>

#include "board/model/check/tests/CommitFixtures.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"

namespace board {
namespace {

// Every component's place and every track's elements in order with its end
// pads and points.
std::string BoardText(CommitBoard& b) {
  std::string text;
  const auto pt = [](TPoint p) { return "(" + std::to_string(p.X / kMil) + "," + std::to_string(p.Y / kMil) + ")"; };
  const TPCBComponentClass* all = b.doc.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent* c = all->GetComponent(i);
    text += "U" + std::to_string(c->GetID()) + " " + pt(c->GetPosition()) + "\n";
  }
  const TNetClass* nets = b.doc.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
      const TTrack* t = net->GetTrack(i);
      const auto pad = [](const TElecPad* p) {
        return p == nullptr ? std::string("-") : std::to_string(p->GetComponentID()) + "." + std::to_string(p->GetPadID());
      };
      text += "T" + std::to_string(t->GetTrackID()) + " " + pad(t->GetStartPad()) + pt(t->GetStartPoint()) + ">" +
              pad(t->GetEndPad()) + pt(t->GetEndPoint()) + ":";
      for (const std::string& e : Elements(t)) text += " " + e;
      text += "\n";
    }
  }
  return text;
}

// What the controller does to the board before the check: moves the edited
// objects by a sign (+1 the edit, -1 back).
using MoveEdited = std::function<void(std::int32_t sign)>;

MoveEdited SelectComponent(CommitBoard& b, TPCBComponent* c, TPoint by) {
  c->SetSelected(1);
  b.sel.AddSelectedComponent(c);
  return [c, by](std::int32_t sign) {
    c->MoveBy(sign * by.X * kMil, sign * by.Y * kMil);
    c->UpdateOutlines();
  };
}

struct UndoRow {
  const char* name;
  std::uint8_t mode;
  std::uint8_t stretch;
  std::vector<platform::MsgResult> answers;
  std::function<MoveEdited(CommitBoard&)> make;
  std::vector<int> codes;  // what the commit records, so the row shows which codes it replays
};

// An edit kept by the online check leaves its follow-up work in the scratch
// log; replaying that log backwards gives the board before the edit back and
// replaying it forwards the board after it. The edited objects themselves are
// moved by the controller, which records their move on its own: the test moves
// them back after the undo and forwards again before the redo, as the
// controller's own command would.
TEST(CommitUndo, UndoAndRedoOfTheScratchLogRestoreTheBoard) {
  const auto dragU1 = [](CommitBoard& b) {
    const auto j = b.JoinTwo();
    return SelectComponent(b, j.u1, {0, 50});
  };
  // U1's end of the track is a flying line to (100,0), then a segment to U2.
  const auto flyFirst = [](std::int32_t dx) {
    return [dx](CommitBoard& b) {
      const auto j = b.JoinTwo();
      j.track->DeleteSegBySeqNo(1);
      TSigFly* fly = j.track->AppendNewFly();
      fly->SetNetID(j.net->GetNetID());
      fly->SetTrackID(j.track->GetTrackID());
      fly->SetSeqNo(1);
      fly->SetStartPoint(Mil(0, 0));
      fly->SetEndPoint(Mil(100, 0));
      return SelectComponent(b, j.u1, {dx, 0});
    };
  };
  // The middle one of three segments from U1 to U2 is dragged 50 mils up.
  const auto middleSegment = [](CommitBoard& b) {
    const auto j = b.JoinTwo({{0, 0}, {50, 0}, {150, 0}, {200, 0}});
    TTrackSeg* s = j.track->FindSegBySeqNo(2);
    s->SetSelected(1);
    b.sel.AddSelectedTrackSeg(s);
    return MoveEdited([s](std::int32_t sign) {
      s->MoveBy(0, sign * 50 * kMil);
      s->UpdateOutline();
    });
  };
  // A component dragged next to U1 pushes it along its track.
  const auto pushU1 = [](CommitBoard& b) {
    b.JoinTwo();
    return SelectComponent(b, b.Place({-300, 0}), {270, 0});
  };
  const UndoRow rows[] = {
      {"component moved, stretch off, prevent", kOnlinePrevent, 0, {}, dragU1, {51, 146, 144, 43}},
      // The new segment's corner is smoothed: the track is recorded whole.
      {"component moved, stretch on, prevent (smoothed)", kOnlinePrevent, 1, {}, dragU1, {53}},
      {"component moved, stretch off, warn", kOnlineWarn, 0, {}, dragU1, {51, 146, 144, 43}},
      {"component moved, stretch on, warn", kOnlineWarn, 1, {}, dragU1, {51, 146, 144, 47}},
      {"component moved onto its track: cut back past a via", kOnlineIgnore, 1, {},
       [](CommitBoard& b) {
         const auto j = b.JoinTwo({{0, 0}, {100, 0}, {200, 0}});
         j.track->ShiftSeqNos(2, 1);
         TDataElecVia via;
         via.SetPosition(Mil(100, 0));
         via.SetNetID(j.net->GetNetID());
         via.SetTrackID(j.track->GetTrackID());
         via.SetSeqNo(2);
         j.track->AddVia(&via);
         j.track->SetViaGroup(&b.doc.GetViaGroup());
         j.track->SetFigCount(j.track->GetFigCount());
         return SelectComponent(b, j.u1, {100, 0});
       },
       {51, 46, 71, 144}},
      {"a push, prevent, Yes", kOnlinePrevent, 1, {platform::MsgResult::Yes}, pushU1, {52, 53}},
      {"a push, prevent, Yes, stretch off", kOnlinePrevent, 0, {platform::MsgResult::Yes}, pushU1, {52, 51, 146}},
      {"a middle segment moved off its track, its neighbours stretched", kOnlinePrevent, 1, {}, middleSegment,
       {146, 146}},
      {"a middle segment moved off its track, flying lines added", kOnlinePrevent, 0, {}, middleSegment,
       {144, 43, 144, 43}},
      {"a flying line between two pads laid again", kOnlineWarn, 1, {},
       [](CommitBoard& b) {
         const auto j = b.JoinTwo({{0, 0}, {200, 0}}, true);
         return SelectComponent(b, j.u1, {0, 50});
       },
       {53}},
      {"moved onto its first flying line: the line's start follows", kOnlineIgnore, 1, {}, flyFirst(100),
       {51, 145}},
      {"cut back past its first flying line", kOnlineIgnore, 1, {}, flyFirst(150), {51, 50, 146, 144}},
      {"cut back: another track's loose end joined to its pad", kOnlineIgnore, 1, {},
       [](CommitBoard& b) {
         const auto j = b.JoinTwo();
         TPCBComponent* u3 = b.Place({0, -100});
         j.net->AddPad(u3->GetPad(0));
         b.Track(j.net, u3->GetPad(0), j.u2->GetPad(0), {Mil(0, 0), Mil(200, 0)});
         return SelectComponent(b, j.u1, {100, 0});
       },
       {51, 51, 144, 43, 46, 144}},
      {"cut back, prevent, stretch on: the joined track has a corner", kOnlinePrevent, 1, {},
       [](CommitBoard& b) {
         const auto j = b.JoinTwo();
         TPCBComponent* u3 = b.Place({0, -100});
         j.net->AddPad(u3->GetPad(0));
         b.Track(j.net, u3->GetPad(0), j.u2->GetPad(0), {Mil(0, 0), Mil(100, 0), Mil(100, 60), Mil(200, 60)});
         return SelectComponent(b, j.u1, {100, 0});
       },
       {53, 53}},
  };
  for (const UndoRow& r : rows) {
    SCOPED_TRACE(r.name);
    CommitBoard b;
    const MoveEdited move = r.make(b);
    for (platform::MsgResult a : r.answers) b.box.Push(a);
    // The drag starts: the links of the moved pads are collected before the move.
    b.checker.BeginMove(&b.doc, &b.sel);
    b.checker.CollectMoveLinks(&b.moves, 0);
    const std::string before = BoardText(b);
    move(1);
    ASSERT_EQ(b.checker.CheckEdit(&b.doc, &b.sel, &b.log, &b.moves, r.mode, r.stretch), 1);
    EXPECT_EQ(b.box.Pending(), 0u);
    EXPECT_EQ(b.Codes(), r.codes) << BoardText(b);
    const std::string after = BoardText(b);
    ASSERT_NE(after, before);
    // The commit's commands become one group of the document's history, which
    // the document's replay takes back and applies again. The moved objects
    // themselves are put back by hand around it, so the records are replayed
    // without chaining the touched tracks again in between.
    TCommandManger history;
    ASSERT_EQ(MoveAsOneGroup(b.log, history), static_cast<std::int32_t>(r.codes.size()));
    TUndoReplay replay(b.doc);
    ASSERT_TRUE(replay.UndoGroup(history));
    EXPECT_FALSE(history.GetCanUndo());
    move(-1);
    EXPECT_EQ(BoardText(b), before);
    move(1);
    ASSERT_TRUE(replay.RedoGroup(history));
    EXPECT_FALSE(history.GetCanRedo());
    EXPECT_EQ(BoardText(b), after);
  }
}

}  // namespace
}  // namespace board
