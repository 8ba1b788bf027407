/*
 * Checks what happens to an edit or a move when the online rule check runs on it. CheckEdit gets a
 * board, a selection, a scratch command log and the collected pad links, and returns 1 when the
 * edit is kept and 0 when it is refused; a scripted message box answers its questions. The move
 * cases call BeginMove first, which gives the checker its board and selection, and then
 * CollectMoveLinks, which fills the caller's list of pad records and the checker's own list of
 * attached tracks. The last case runs the teardrop check, which needs no selection. Boards are
 * built afresh for each row, since the checks may change them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/model/check/PushRecords.h"
#include "board/model/check/TrackRepair.h"
#include "board/model/check/tests/EditCheckFixtures.h"
#include "board/model/document/CommandManger.h"
#include "board/model/tracks/TearDrop.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using platform::MsgResult;

// Takes fractions of a mil; the cast drops whatever is left below one board unit.
constexpr std::int32_t Mils(double mils) { return static_cast<std::int32_t>(mils * kMil); }

// The two texts differ only in the space after the comma. That difference tells which check asked:
// the first belongs to containment, the second to clearance.
const std::string kFirstQuestion = "The operation violated design rules,whether to cancel this operation ?";
const std::string kSecondQuestion = "The operation violated design rules, whether to cancel this operation ?";

// An edit of one via of net A: inside the board or across its left edge, alone
// or 13 mil (3 mil of copper) beside a via of net B.
struct ViaEdit {
  EditBoard board;
  TBrevanSelection selection;
  TElecVia* via = nullptr;
  ViaEdit(bool outside, bool clash) {
    // Only X differs: 5 mil puts the via across the left edge, 500 mil well inside.
    const TPoint at{outside ? Mils(5) : Mils(500), Mils(500)};
    via = board.Via(board.A, at);
    // The via of net B is an obstacle only. It stays out of the selection, so the edit consists of
    // the first via alone.
    if (clash) board.Via(board.B, {at.X, at.Y + Mils(28)});
    selection.AddSelectedVia(via);
  }
};

TEST(OnlineCheck, ModeByQuestionMatrix) {
  // Failing is true, so a row's two values can be passed straight to ViaEdit as outside and clash.
  enum : bool { kPass = false, kFail = true };
  struct Row {
    std::uint8_t mode;
    bool containment, clearance;  // fails
    std::vector<MsgResult> answers;
    std::vector<std::string> asked;
    std::int32_t kept;
  };
  // Prevent refuses without asking. Warn asks a single question even when both checks fail,
  // containment first, and Yes means cancel, so it gives 0 while No gives 1. Ignore and off keep
  // the edit without a question.
  const Row rows[] = {
      {kOnlinePrevent, kFail, kFail, {}, {}, 0},
      {kOnlinePrevent, kFail, kPass, {}, {}, 0},
      {kOnlinePrevent, kPass, kFail, {}, {}, 0},
      {kOnlinePrevent, kPass, kPass, {}, {}, 1},
      {kOnlineWarn, kFail, kFail, {MsgResult::No}, {kFirstQuestion}, 1},
      {kOnlineWarn, kFail, kFail, {MsgResult::Yes}, {kFirstQuestion}, 0},
      {kOnlineWarn, kFail, kPass, {MsgResult::No}, {kFirstQuestion}, 1},
      {kOnlineWarn, kFail, kPass, {MsgResult::Yes}, {kFirstQuestion}, 0},
      {kOnlineWarn, kPass, kFail, {MsgResult::No}, {kSecondQuestion}, 1},
      {kOnlineWarn, kPass, kFail, {MsgResult::Yes}, {kSecondQuestion}, 0},
      {kOnlineWarn, kPass, kPass, {}, {}, 1},
      {kOnlineIgnore, kFail, kFail, {}, {}, 1},
      {kOnlineIgnore, kPass, kPass, {}, {}, 1},
      {kOnlineOff, kFail, kFail, {}, {}, 1},
      {kOnlineOff, kPass, kPass, {}, {}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << int(r.mode) << (r.containment ? " outside" : " inside")
                                    << (r.clearance ? " clash" : " clear"));
    ViaEdit edit(r.containment, r.clearance);
    platform::ScriptedMessageBox box;
    // The scripted box stands in for the real one for the length of this scope, so it must be in
    // place before CheckEdit runs.
    platform::ScopedMessageBoxHandler scope(&box);
    for (MsgResult a : r.answers) box.Push(a);
    TErrorSystem checker;
    TCommandManger scratch;
    TPadLinkList moves;
    EXPECT_EQ(checker.CheckEdit(&edit.board.db, &edit.selection, &scratch, &moves, r.mode, 1), r.kept);
    std::vector<std::string> asked;
    for (const platform::MessageRequest& q : box.Asked()) {
      asked.push_back(q.Text);
      EXPECT_EQ(q.Buttons, platform::MsgButtons::YesNo);
      EXPECT_EQ(q.Icon, platform::MsgIcon::Question);
    }
    EXPECT_EQ(asked, r.asked);
    // An answer left over would mean that a question expected by the row was never asked.
    EXPECT_EQ(box.Pending(), 0u);
  }
}

TEST(OnlineCheck, ScratchLogAroundTheCommit) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused before the commit" : "kept");
    // The refused case comes from the clash with net B; the via itself is inside the board in both
    // cases.
    ViaEdit edit(false, refused);
    TCommandManger scratch;
    scratch.RecordBoardOutlineMove(0, 0, 0, 0, 0, 1);  // left over from an earlier action
    TErrorSystem checker;
    // No pad links were collected for this edit, so the list may be null.
    EXPECT_EQ(checker.CheckEdit(&edit.board.db, &edit.selection, &scratch, nullptr, kOnlinePrevent, 1),
              refused ? 0 : 1);
    // Cleared before the commit, which then records its own follow-up work; left
    // as it was by a refusal that comes before it.
    if (refused) EXPECT_EQ(scratch.GetCommandCount(), 1);
    // The condition skips the loop for a refused edit. For a kept one the log may hold new
    // commands or none, but not the leftover.
    for (std::int32_t i = 0; !refused && i < scratch.GetCommandCount(); ++i)
      EXPECT_NE(scratch.GetCommand(i)->GetOperationCode(), 121);
    // Whatever the outcome, the checker stays bound to this board, and its track repair works on
    // all nets and all components of it.
    EXPECT_EQ(checker.GetDocument(), &edit.board.db);
    EXPECT_EQ(checker.GetTrackRepair()->GetNetClass(), edit.board.db.GetNetSystem().AllNets());
    EXPECT_EQ(checker.GetTrackRepair()->GetComponentClass(), edit.board.db.GetComponentSystem().AllComponents());
  }
}

// Net A joins the pad of component 1 to the pad of component 2 by a track that
// is only a flying line.
struct LinkBoard {
  // Members are initialised in the order they are declared: the components need the board, and the
  // link needs the board and both components. Reordering them would read objects not yet built.
  EditBoard board;
  TPCBComponent* first = board.Component({Mils(300), Mils(500)}, board.A);
  TPCBComponent* second = board.Component({Mils(600), Mils(500)}, board.A);
  TTrack* link = FlyTrack(first->GetPad(0), second->GetPad(0));
  TBrevanSelection selection;
  TErrorSystem checker;
  TPadLinkList moves;

  // Gives the track one figure, a flying line, and sets pads and points to agree at both ends. The
  // agreement matters: a track whose end point is away from its pad is not taken as joined there,
  // which other cases use by moving one point.
  TTrack* FlyTrack(TElecPad* from, TElecPad* to) {
    TTrack* track = board.A->AddNewTrack();
    if (track->GetFlyCount() == 0) track->AppendNewFly();
    track->SetFigCount(1);
    track->SetStartPad(from);
    track->SetEndPad(to);
    track->SetStartPoint(from->GetPosition());
    track->SetEndPoint(to->GetPosition());
    track->GetFly(0)->SetStartPoint(from->GetPosition());
    track->GetFly(0)->SetEndPoint(to->GetPosition());
    track->GetFly(0)->SetNetID(board.A->GetNetID());
    track->GetFly(0)->SetTrackID(track->GetTrackID());
    return track;
  }
  void Collect(std::uint8_t hide = 0) {
    // The move has to begin first, as collecting works on the selection given here. The list is
    // not cleared between calls, so a second call shows whether records are doubled.
    checker.BeginMove(&board.db, &selection);
    checker.CollectMoveLinks(&moves, hide);
  }
};

TEST(OnlineCheck, PadLinksOfMovedComponents) {
  {
    SCOPED_TRACE("one end moved: the far end follows the nearest candidate");
    LinkBoard b;
    // A third pad on net A, joined by no track, gives the moved pad a second candidate besides the
    // present far end.
    TPCBComponent* third = b.board.Component({Mils(800), Mils(500)}, b.board.A);
    b.selection.AddSelectedComponent(b.first);
    b.Collect();
    ASSERT_EQ(b.moves.size(), 1u);
    const TPadLocRecord& r = *b.moves[0];
    EXPECT_EQ(r.GetMode(), kLinkFollowNearest);
    EXPECT_EQ(r.GetMovedPad(), b.first->GetPad(0));
    EXPECT_EQ(r.GetFarPad(), b.second->GetPad(0));
    EXPECT_EQ(r.GetCandidates(), (std::vector<TElecPad*>{b.second->GetPad(0), third->GetPad(0)}));
    EXPECT_EQ(r.GetFly()->GetNetID(), b.board.A->GetNetID());
    EXPECT_EQ(r.GetFly()->GetTrackID(), b.link->GetTrackID());
    EXPECT_EQ(r.GetFly()->GetStartPoint(), b.first->GetPad(0)->GetPosition());
    // The record has a flying line of its own, with the ids of the track but both ends still on
    // the moved pad.
    EXPECT_EQ(r.GetFly()->GetEndPoint(), b.first->GetPad(0)->GetPosition());
    EXPECT_EQ(b.checker.GetPadLinks(), (std::vector<TElecPad*>{b.first->GetPad(0)}));
    b.Collect();  // a second collection finds the record and adds none
    EXPECT_EQ(b.moves.size(), 1u);
  }
  {
    SCOPED_TRACE("both ends moved: the far pads are fixed, one record at each end of the track");
    LinkBoard b;
    b.selection.AddSelectedComponent(b.first);
    b.selection.AddSelectedComponent(b.second);
    b.Collect();
    // There is one track but two moved pads, so each of its ends gets a record, in the order the
    // components were selected.
    ASSERT_EQ(b.moves.size(), 2u);
    for (const auto& r : b.moves) {
      EXPECT_EQ(r->GetMode(), kLinkFixed);
      EXPECT_TRUE(r->GetCandidates().empty());
    }
    EXPECT_EQ(b.moves[0]->GetMovedPad(), b.first->GetPad(0));
    EXPECT_EQ(b.moves[1]->GetMovedPad(), b.second->GetPad(0));
    b.Collect();  // a second collection adds none
    EXPECT_EQ(b.moves.size(), 2u);
  }
  {
    SCOPED_TRACE("two tracks leave the moved pad: both far pads are fixed");
    LinkBoard b;
    TPCBComponent* third = b.board.Component({Mils(800), Mils(500)}, b.board.A);
    // With a second flying line from the same pad, neither line may jump to the nearest pad, so
    // both keep their own far pad.
    b.FlyTrack(b.first->GetPad(0), third->GetPad(0));
    b.selection.AddSelectedComponent(b.first);
    b.Collect();
    ASSERT_EQ(b.moves.size(), 2u);
    EXPECT_EQ(b.moves[0]->GetMode(), kLinkFixed);
    EXPECT_EQ(b.moves[1]->GetMode(), kLinkFixed);
    EXPECT_EQ(b.moves[1]->GetFarPad(), third->GetPad(0));
  }
  {
    SCOPED_TRACE("a routed track: a record without mode");
    LinkBoard b;
    // One segment is enough for the track to count as routed. Its record still exists but has no
    // far pad.
    b.link->AppendNewSeg();
    b.selection.AddSelectedComponent(b.first);
    b.Collect();
    ASSERT_EQ(b.moves.size(), 1u);
    EXPECT_EQ(b.moves[0]->GetMode(), kLinkNone);
    EXPECT_EQ(b.moves[0]->GetFarPad(), nullptr);
  }
  // Each change alone is enough to stop a record from being made. The last one moves the start
  // point while the track still names the pad, so the point counts, not just the pad pointer.
  const std::pair<const char*, std::function<void(LinkBoard&)>> none[] = {
      {"a locked net", [](LinkBoard& b) { b.board.A->SetLocked(1); }},
      {"a selected track", [](LinkBoard& b) { b.link->SetSelected(1); }},
      {"a track not joined at the pad", [](LinkBoard& b) { b.link->SetStartPoint({0, 0}); }},
  };
  for (const auto& [name, change] : none) {
    SCOPED_TRACE(name);
    LinkBoard b;
    // The change goes in before collecting, which reads the state of net and track at that moment.
    change(b);
    b.selection.AddSelectedComponent(b.first);
    b.Collect();
    EXPECT_TRUE(b.moves.empty());
  }
}

TEST(OnlineCheck, RefusalPutsTheFlyingLinesBack) {
  LinkBoard b;
  b.selection.AddSelectedComponent(b.first);
  b.Collect(1);
  ASSERT_EQ(b.moves.size(), 1u);
  EXPECT_EQ(b.moves[0]->GetDisplayFlag(), 1);
  b.link->GetFly(0)->SetVisible(0);  // as the drag left it
  // The component goes from X 300 mil to -100 mil, so containment fails and prevent mode refuses
  // without a question.
  b.first->MoveBy(Mils(-400), 0);       // off the board
  TCommandManger scratch;
  EXPECT_EQ(b.checker.CheckEdit(&b.board.db, &b.selection, &scratch, &b.moves, kOnlinePrevent, 1), 0);
  // A refused move must not leave the line hidden, or the connection would vanish from view.
  EXPECT_EQ(b.link->GetFly(0)->GetVisible(), 1);
}

TEST(OnlineCheck, AttachedTracks) {
  struct Row {
    const char* name;
    std::function<void(LinkBoard&)> change;
    bool attached;
  };
  // The moved pad is the end pad of the link, so the last row breaks the joint by shifting the end
  // point. The link's flying line is its only figure and therefore also the one at that end.
  const Row rows[] = {
      {"joined at a moved free pad", [](LinkBoard&) {}, true},
      {"of a locked net", [](LinkBoard& b) { b.board.A->SetLocked(1); }, false},
      {"selected itself", [](LinkBoard& b) { b.link->SetSelected(1); }, false},
      {"its end figure selected", [](LinkBoard& b) { b.link->GetFly(0)->SetSelected(1); }, false},
      {"not joined there", [](LinkBoard& b) { b.link->SetEndPoint({0, 0}); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LinkBoard b;
    r.change(b);
    // Only a free pad is moved, no component: the tracks joined there are still collected.
    b.selection.AddSelectedPad(b.second->GetPad(0));
    b.Collect();
    EXPECT_TRUE(b.moves.empty());
    EXPECT_EQ(b.checker.GetAttachedTracks(), r.attached ? std::vector<TTrack*>{b.link} : std::vector<TTrack*>{});
  }
}

// A track of net A whose end is marked as lying on a netted primitive, its end
// point away from the primitive's own points: a track on a rectangle or polygon
// is attached by lying there, one on a line, arc or circle only when joined.
TEST(OnlineCheck, AttachedTracksOfPrimitives) {
  const std::pair<std::uint8_t, bool> rows[] = {
      {eskLine, false}, {eskArc, false}, {eskCircle, false}, {eskRectangle, true}, {eskPolygon, true}};
  for (const auto& [kind, attached] : rows) {
    SCOPED_TRACE(int(kind));
    EditBoard board;
    TBrevanSelection selection;
    std::uint32_t id = 0;
    // Puts each shape on the top layer and on net A, the net of the track. The parameter is
    // generic because the shapes are of different classes.
    const auto stamp = [&](auto& shape) {
      shape.SetLayer(kTopLayer);
      shape.SetNetID(board.A->GetNetID());
    };
    if (kind == eskLine) {
      TPCBLine shape;
      stamp(shape);
      shape.SetStartPoint({Mils(400), Mils(400)});
      shape.SetEndPoint({Mils(600), Mils(400)});
      // What gets selected is the object returned by the net, since the local shape is gone at the
      // end of the branch. The other branches do the same.
      TPCBLine* added = board.A->AddLine(&shape, 0);
      selection.AddLineRef(added);
      id = added->GetId();
    } else if (kind == eskArc) {
      TPCBArc shape;
      stamp(shape);
      shape.SetCenter({Mils(500), Mils(500)});
      shape.SetRadius(Mils(100));
      shape.SetEndAngle(900000);
      TPCBArc* added = board.A->AddArc(&shape, 0);
      selection.AddArcRef(added);
      id = added->GetId();
    } else if (kind == eskCircle) {
      TPCBCircle shape;
      stamp(shape);
      shape.SetCenter({Mils(500), Mils(500)});
      shape.SetRadius(Mils(100));
      TPCBCircle* added = board.A->AddCircle(&shape, 0);
      selection.AddCircleRef(added);
      id = added->GetId();
    } else if (kind == eskRectangle) {
      TPCBRectangle shape;
      stamp(shape);
      shape.SetCorner({Mils(400), Mils(400)}, 1);
      shape.SetCorner({Mils(600), Mils(600)}, 2);
      TPCBRectangle* added = board.A->AddRectangle(&shape, 0);
      selection.AddRectangleRef(added);
      id = added->GetId();
    } else {
      TPCBPolygon shape;
      stamp(shape);
      shape.SetPointCount(3);
      shape.GetPoints() = {{Mils(400), Mils(400)}, {Mils(600), Mils(400)}, {Mils(500), Mils(600)}};
      TPCBPolygon* added = board.A->AddPolygon(&shape, 0);
      selection.AddPolygonRef(added);
      id = added->GetId();
    }
    board.Seg(board.A, {Mils(100), Mils(500)}, {Mils(500), Mils(450)});
    TTrack* track = board.A->GetTrack(0);
    // The point (500, 450) mil is 50 mil above the line and 50 mil from the centre of the arc and
    // circle, whose radius is 100 mil, so it touches none of their own points. It does lie inside
    // the rectangle, and inside the triangle, which at that height spans 425 to 575 mil.
    track->SetEndPoint({Mils(500), Mils(450)});
    // Kind and id together name the shape the end lies on, so both must match the selected one.
    track->SetEndShapeKind(kind);
    track->SetEndShapeID(id);
    TErrorSystem checker;
    checker.BeginMove(&board.db, &selection);
    // Without a list for pad records the attached tracks are still collected.
    checker.CollectMoveLinks(nullptr, 0);
    EXPECT_EQ(checker.GetAttachedTracks(), attached ? std::vector<TTrack*>{track} : std::vector<TTrack*>{});
  }
}

// The teardrop fitting runs over the checker's document: a straight teardrop at
// the start of a segment of net A is taken away when a pad of net B comes within
// the clearance of its flank, and kept when the pad is far.
TEST(OnlineCheck, TeardropsFitOverTheDocument) {
  // Height in mils of the foreign pad above the segment: the first is close enough to clash, the
  // second is far away.
  for (const double padAbove : {48.0, 200.0}) {
    SCOPED_TRACE(padAbove);
    EditBoard board;
    const TPoint start{Mils(100), Mils(100)};
    TTrackSeg* seg = board.Seg(board.A, start, {Mils(200), Mils(100)});
    // Index 1 is the teardrop at the start of the segment. Its data and the flag set on the
    // segment below are separate, and the check clears that flag when the teardrop does not fit.
    TDataTearDrop* t = seg->GetTearDrop(1);
    t->SetPresent(1);
    t->SetKind(kTearDropStraight);
    t->SetWidth(Mils(40));
    t->SetLength(Mils(30));
    t->SetAnchor(start);
    t->SetStartPoint(start);
    t->SetEndPoint({start.X + Mils(30), start.Y});
    seg->SetTearDropAtStart(1);
    // The teardrop runs from X 100 to 130 mil, so the pad at 115 mil sits over the middle of its
    // length.
    board.Component({start.X + Mils(15), start.Y + Mils(padAbove)}, board.B);
    TErrorSystem checker;
    checker.CheckTeardrops(&board.db, 0);
    // The limit of 100 merely separates the two rows: 48 loses the teardrop, 200 keeps it.
    EXPECT_EQ(seg->GetTearDropAtStart(), padAbove < 100 ? 0 : 1);
  }
}

}  // namespace
}  // namespace board
