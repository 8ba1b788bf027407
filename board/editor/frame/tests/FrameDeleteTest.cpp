// Deleting selected copper, pads leaving their nets and Remove Connection, on
// small nets: a chain, a star, a net with vias and a net ending on a copper
// fill. Each edit is checked by the records it commits (one group, in order),
// by what becomes of the nets, and by one Undo giving back every net field for
// field.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/CommandManger.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using FrameDeleteTest = testing::FrameTest;
using Codes = std::vector<int>;

// A one-pad component at a point, by designator.
TElecPad* AddPart(TBrevanDatabase& db, const std::string& designator, TPoint at) {
  TPCBComponent& c = *db.AddNewComponent();
  c.GetDesignator().SetText(designator);
  // The component itself is not returned; the cases that select one find it again through the
  // component id of this pad.
  TElecPad* pad = c.AddNewFreePad();
  pad->SetPosition(at);
  pad->UpdateOutline();
  return pad;
}

// Moves the pads, in the order given, from net 0 into a new net. No tracks are made here, so a net
// is unconnected until AddTrack links its pads.
TSingleNet& AddNet(TBrevanDatabase& db, const std::string& name, const std::vector<TElecPad*>& pads) {
  TSingleNet& net = *db.GetNetSystem().AllNets()->AddNewNet();
  net.SetName(name);
  for (TElecPad* pad : pads) {
    // The pad leaves net 0 before the new net takes it, so that two nets do not list it at once. A
    // pad that an edit cuts off later is back at net id 0, which is what the cases check.
    db.FindNetById(0)->RemovePad(pad);
    net.AddPad(pad);
  }
  return net;
}

// One figure of a track under construction: a segment on a layer, a via, or a
// flying line, each up to a point.
struct TFig {
  // AddTrack takes any letter other than 's' and 'v' as a flying line. For a via it does not read
  // To: the via sits at the point the track has reached, so a via should follow the figure that
  // leads to it.
  char Kind;  // 's' segment, 'v' via, 'f' flying line
  TPoint To;
  std::int32_t Layer = 1;
};

// A track from pad a through the figures, ending at pad b or on a fill.
TTrack* AddTrack(TBrevanDatabase& db, TSingleNet& net, TElecPad* a, TElecPad* b, const std::vector<TFig>& figs,
                 TPCBRectangle* fill = nullptr) {
  // Walks the figures with a running point: each segment or flying line starts where the last one
  // ended and moves the point on, while a via leaves it in place. The net must exist already,
  // since the figures carry its id and that of the new track.
  TTrack* t = net.AddNewTrack();
  t->SetStartPad(a);
  // A track ends either on a pad or on a fill. With b null the caller has to pass the fill, and
  // the end pad stays unset, which Key later writes as "-".
  if (b != nullptr) t->SetEndPad(b);
  else t->SetEndRectangle(fill);
  TPoint at = a->GetPosition();
  t->SetStartPoint(at);
  // Segments, vias and flying lines share one numbering from 1 without gaps. Nets looks the
  // figures up by these numbers, and so does the via case when it asks for figure 2.
  std::int32_t seq = 0;
  for (const TFig& f : figs) {
    ++seq;
    if (f.Kind == 's') {
      TTrackSeg s;
      s.SetNetID(net.GetNetID());
      s.SetTrackID(t->GetTrackID());
      s.SetSeqNo(seq);
      s.SetLayer(f.Layer);
      s.SetWidth(10 * kMil);
      s.SetStartPoint(at);
      s.SetEndPoint(f.To);
      t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
      at = f.To;
    } else if (f.Kind == 'v') {
      TElecVia v;
      v.SetViaGroup(&db.GetViaGroup());
      v.SetNetID(net.GetNetID());
      v.SetTrackID(t->GetTrackID());
      v.SetSeqNo(seq);
      v.SetPosition(at);
      t->AddVia(static_cast<const TBaseElecVia*>(&v));
    } else {
      TSigFly fly;
      fly.SetNetID(net.GetNetID());
      fly.SetTrackID(t->GetTrackID());
      fly.SetSeqNo(seq);
      fly.SetStartPoint(at);
      fly.SetEndPoint(f.To);
      fly.UpdateOutline();
      t->AddFly(static_cast<const TBaseSigFly*>(&fly));
      at = f.To;
    }
  }
  t->SetFigCount(t->GetFigCount());
  // The end is the point the last figure reached, not the position of pad b, so the last figure
  // given has to lead to the pad or the fill.
  t->SetEndPoint(at);
  return t;
}

// Returns the rectangle that AddRectangle hands back, not the local one. Tracks that end on the
// fill and the selection of it must use that pointer.
TPCBRectangle* AddFill(TSingleNet& net, TPoint a, TPoint b) {
  TPCBRectangle r;
  r.SetLayer(1);
  r.SetNetID(net.GetNetID());
  r.SetCorner(a, 1);
  r.SetSecondCorner(b);
  return net.AddRectangle(&r, 0);
}

// Names a pad by its component and pad ids instead of its address, so two texts can be compared
// even if an edit and its undo made the pad anew. A track ending on a fill has no end pad, hence
// the "-".
std::string Key(const TElecPad* pad) {
  return pad == nullptr ? "-" : std::to_string(pad->GetComponentID()) + ":" + std::to_string(pad->GetPadID());
}
std::string Pt(TPoint p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }

// Every net of the board as text, independent of list order: its fields, its
// pads, its fills and its tracks by id with their ends and figures.
std::string Nets(TBrevanDatabase& db) {
  // Keyed by net id, so a net that was deleted and given back at another place in the list still
  // yields the same text.
  std::map<std::int32_t, std::string> nets;
  TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n) {
    const TSingleNet& net = *all.GetNet(n);
    std::ostringstream o;
    o << net.GetNetID() << " " << net.GetName() << " pads";
    std::vector<std::string> pads;
    // The net id held by the pad is written beside its key. An undo that puts the pad back in the
    // list but leaves a wrong id on the pad therefore shows as a difference.
    for (const TElecPad* pad : net.GetPadList()) pads.push_back(Key(pad) + "@" + std::to_string(pad->GetNetID()));
    std::sort(pads.begin(), pads.end());
    for (const std::string& p : pads) o << " " << p;
    for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i) {
      const TPCBRectangle* r = net.GetRectangle(i);
      o << " fill" << r->GetId() << Pt(r->GetCorner1()) << Pt(r->GetCorner2()) << r->GetNetID();
    }
    std::map<std::int32_t, std::string> tracks;
    for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
      const TTrack& t = *net.GetTrack(i);
      std::ostringstream k;
      k << " [" << t.GetTrackID() << " " << Key(t.GetStartPad()) << "-" << Key(t.GetEndPad()) << " fill"
        << (t.GetEndRectangle() != nullptr ? t.GetEndRectangle()->GetId() : 0) << " " << Pt(t.GetStartPoint())
        << Pt(t.GetEndPoint()) << " n" << t.GetFigCount();
      // Goes by sequence number, not by the three figure lists, so the order along the track
      // counts. A number up to the figure count that no figure holds is written as "?", which
      // makes a gap visible in the comparison.
      for (std::int32_t q = 1; q <= t.GetFigCount(); ++q) {
        if (const TTrackSeg* s = t.FindSegBySeqNo(q))
          k << " s" << q << ":" << s->GetLayer() << Pt(s->GetStartPoint()) << Pt(s->GetEndPoint()) << s->GetWidth()
            << "/" << s->GetNetID() << "." << s->GetTrackID();
        else if (const TElecVia* v = t.FindViaBySeqNo(q))
          k << " v" << q << Pt(v->GetPosition()) << "/" << v->GetNetID() << "." << v->GetTrackID();
        else if (const TSigFly* f = t.FindFlyBySeqNo(q))
          k << " f" << q << Pt(f->GetStartPoint()) << Pt(f->GetEndPoint()) << "/" << f->GetNetID() << "."
            << f->GetTrackID();
        else
          k << " ?" << q;
      }
      k << "]";
      tracks[t.GetTrackID()] = k.str();
    }
    for (const auto& [id, text] : tracks) o << text;
    nets[net.GetNetID()] = o.str();
  }
  std::string text;
  for (const auto& [id, line] : nets) text += line + "\n";
  return text;
}

// Gives the operation codes in the order of the log. A command's action size must equal the size
// of the whole log, which holds only if a single group was committed; with seven records each must
// say 7. An empty log gives an empty list.
Codes Committed(const TImgBrevanFrame& frame) {
  Codes codes;
  for (std::int32_t i = 0; i < frame.UndoLog->GetCommandCount(); ++i) {
    const TR_Command* c = frame.UndoLog->GetCommand(i);
    EXPECT_EQ(c->GetActionSize(), frame.UndoLog->GetCommandCount()) << "one group";
    codes.push_back(c->GetOperationCode());
  }
  return codes;
}

// The boards of the cases: pads 100 mil apart on a row.
struct TBoard {
  // In the order the board builder made them; the checks rely on it, for example the hub of Star
  // is Pads[0].
  std::vector<TElecPad*> Pads;
  TSingleNet* Net = nullptr;
  TPCBRectangle* Fill = nullptr;
};

// Position i of the row: At(0) is at 1000 mil and At(4) at 1400 mil, both at a height of 1000 mil.
TPoint At(std::int32_t i) { return {(1000 + 100 * i) * kMil, 1000 * kMil}; }

// A - B - C - D, each link one segment.
TBoard Chain(TBrevanDatabase& db) {
  TBoard b;
  for (int i = 0; i < 4; ++i) b.Pads.push_back(AddPart(db, "U" + std::to_string(i + 1), At(i)));
  b.Net = &AddNet(db, "CHAIN", b.Pads);
  // Track i joins pad i to pad i + 1, so track 1 is the middle link B - C that the cases pick.
  for (int i = 0; i < 3; ++i) AddTrack(db, *b.Net, b.Pads[i], b.Pads[i + 1], {{'s', At(i + 1)}});
  return b;
}

// A - B - C and C back to A: every pad joined twice.
TBoard Loop(TBrevanDatabase& db) {
  TBoard b;
  for (int i = 0; i < 3; ++i) b.Pads.push_back(AddPart(db, "L" + std::to_string(i + 1), At(i)));
  b.Net = &AddNet(db, "LOOP", b.Pads);
  // The remainder closes the ring: for i = 2 the end is pad 0, so track 2 is the link from C back
  // to A.
  for (int i = 0; i < 3; ++i)
    AddTrack(db, *b.Net, b.Pads[i], b.Pads[(i + 1) % 3], {{'s', b.Pads[(i + 1) % 3]->GetPosition()}});
  return b;
}

// H in the middle of A, B, C (H at the start of each link).
TBoard Star(TBrevanDatabase& db) {
  TBoard b;
  b.Pads.push_back(AddPart(db, "H", At(5)));
  // Pads[1] to Pads[3] are the outer ones at places 0, 2 and 8, with the hub at 5. They are joined
  // through the hub alone, so taking it away leaves them without a link.
  for (int i : {0, 2, 8}) b.Pads.push_back(AddPart(db, "P" + std::to_string(i), At(i)));
  b.Net = &AddNet(db, "STAR", b.Pads);
  for (int i = 1; i <= 3; ++i) AddTrack(db, *b.Net, b.Pads[0], b.Pads[i], {{'s', b.Pads[i]->GetPosition()}});
  return b;
}

// A to B on layer 1, a via, then layer 2 (the via halfway).
TBoard Vias(TBrevanDatabase& db) {
  TBoard b;
  b.Pads = {AddPart(db, "A", At(0)), AddPart(db, "B", At(4))};
  b.Net = &AddNet(db, "VIAS", b.Pads);
  // The figures get the numbers 1, 2 and 3, so the via is number 2 of the track.
  AddTrack(db, *b.Net, b.Pads[0], b.Pads[1], {{'s', At(2), 1}, {'v', At(2)}, {'s', At(4), 2}});
  return b;
}

// Two pads each joined to one copper fill by a flying line.
TBoard Pour(TBrevanDatabase& db) {
  TBoard b;
  b.Pads = {AddPart(db, "A", At(0)), AddPart(db, "B", At(6))};
  b.Net = &AddNet(db, "POUR", b.Pads);
  // The fill runs from 1200 to 1400 mil, and each flying line ends on the corner nearer its pad,
  // 200 mil away.
  b.Fill = AddFill(*b.Net, At(2), At(4));
  AddTrack(db, *b.Net, b.Pads[0], nullptr, {{'f', At(2)}}, b.Fill);
  AddTrack(db, *b.Net, b.Pads[1], nullptr, {{'f', At(4)}}, b.Fill);
  return b;
}

struct TCase {
  const char* Name;
  std::function<TBoard(TBrevanDatabase&)> Make;
  // Selects what the edit works on and runs it.
  std::function<void(TImgBrevanFrame&, TBoard&)> Edit;
  // Operation codes in the order they are committed; both their order and their number are
  // compared.
  Codes Records;
  // What must hold afterwards.
  std::function<void(TImgBrevanFrame&, TBoard&)> Check;
};

// Null once no net has the name, which is how the cases see that a net is gone.
TSingleNet* NetNamed(TImgBrevanFrame& f, const std::string& name) {
  return f.GetDatabase()->GetNetSystem().AllNets()->FindNetByName(name);
}

TEST_F(FrameDeleteTest, EachDeleteAndRemovalCommitsItsRecordsAsOneGroupAndUndoGivesTheNetsBack) {
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scoped(&box);
  const std::vector<TCase> cases = {
      {"segment between two pads becomes a flying line", Chain,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedTrackSeg(b.Net->GetTrack(1)->GetSeg(0));
         f.DeleteSelection();
       },
       {53},
       [](TImgBrevanFrame&, TBoard& b) {
         // The link keeps its place in the net and its single figure, now a flying line between
         // the same two points. Without it C and D would be cut off from A and B.
         const TTrack& t = *b.Net->GetTrack(1);
         ASSERT_EQ(t.GetFigCount(), 1);
         ASSERT_EQ(t.GetFlyCount(), 1);
         EXPECT_EQ(t.GetFly(0)->GetStartPoint(), At(1));
         EXPECT_EQ(t.GetFly(0)->GetEndPoint(), At(2));
       }},
      {"a segment whose pads the net joins otherwise takes its track with it", Loop,
       [](TImgBrevanFrame& f, TBoard& b) {
         // The closing link C - A. The two pads stay joined by way of B, so no flying line has to
         // stand in for it and the track goes as well.
         f.GetSelectDatabase()->AddSelectedTrackSeg(b.Net->GetTrack(2)->GetSeg(0));
         f.DeleteSelection();
       },
       {53, 73},
       [](TImgBrevanFrame&, TBoard& b) { EXPECT_EQ(b.Net->GetTrackCount(), 2); }},
      {"a selected track is unrouted and kept as the net needs it", Chain,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedTrack(b.Net->GetTrack(0));
         f.DeleteSelection();
       },
       {53},
       [](TImgBrevanFrame&, TBoard& b) {
         EXPECT_EQ(b.Net->GetTrackCount(), 3);
         EXPECT_EQ(b.Net->GetTrack(0)->GetFlyCount(), 1);
       }},
      {"a selected net is unrouted as one record", Star,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedNet(b.Net);
         f.DeleteSelection();
       },
       {139},
       [](TImgBrevanFrame&, TBoard& b) {
         // Each outer pad hangs on the hub by one link, so the three tracks stay and only their
         // segments go.
         ASSERT_EQ(b.Net->GetTrackCount(), 3);
         for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(b.Net->GetTrack(i)->GetSegCount(), 0);
       }},
      {"a via between two layers leaves a flying line between its segments", Vias,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedVia(b.Net->GetTrack(0)->GetVia(0));
         f.DeleteSelection();
       },
       {53},
       [](TImgBrevanFrame&, TBoard& b) {
         // The segments on layers 1 and 2 are untouched; the flying line takes over number 2, the
         // place of the via between them.
         const TTrack& t = *b.Net->GetTrack(0);
         EXPECT_EQ(t.GetViaCount(), 0);
         EXPECT_EQ(t.GetSegCount(), 2);
         ASSERT_NE(t.FindFlyBySeqNo(2), nullptr);
       }},
      {"the hub of a star is deleted: its pads are paired from the first", Star,
       [](TImgBrevanFrame& f, TBoard& b) {
         TPCBComponentClass& all = *f.GetDatabase()->GetComponentSystem().FindClassByID(0);
         f.GetSelectDatabase()->AddSelectedComponent(all.FindComponentByID(b.Pads[0]->GetComponentID()));
         f.DeleteSelection();
       },
       {73, 73, 73, 41, 41, 112, 113},
       [](TImgBrevanFrame&, TBoard& b) {
         // Both new links start at the pad at place 0: one goes to place 2, the other to place 8.
         // The pads are not chained one to the next.
         ASSERT_EQ(b.Net->GetTrackCount(), 2);
         EXPECT_TRUE(b.Net->GetTrack(0)->GetStartPad()->IsSamePad(b.Pads[1]));
         EXPECT_TRUE(b.Net->GetTrack(0)->GetEndPad()->IsSamePad(b.Pads[2]));
         EXPECT_TRUE(b.Net->GetTrack(1)->GetStartPad()->IsSamePad(b.Pads[1]));
         EXPECT_TRUE(b.Net->GetTrack(1)->GetEndPad()->IsSamePad(b.Pads[3]));
       }},
      {"a pad on a fill leaves: the net keeps one open link and is dissolved", Pour,
       [](TImgBrevanFrame& f, TBoard& b) {
         TPCBComponentClass& all = *f.GetDatabase()->GetComponentSystem().FindClassByID(0);
         f.GetSelectDatabase()->AddSelectedComponent(all.FindComponentByID(b.Pads[0]->GetComponentID()));
         f.DeleteSelection();
       },
       {73, 112, 73, 63, 110, 113},
       [](TImgBrevanFrame& f, TBoard& b) {
         // With A gone, B is the one pad left and its link ends on the fill, so the net is given
         // up and B goes back to net 0.
         EXPECT_EQ(NetNamed(f, "POUR"), nullptr);
         EXPECT_EQ(b.Pads[1]->GetNetID(), 0);
       }},
      {"the fill two tracks end on is deleted: they are joined into one", Pour,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedCopperRectangle(b.Fill);
         f.DeleteSelection();
       },
       {51, 51, 50, 43, 50, 73, 63},
       [](TImgBrevanFrame&, TBoard& b) {
         // The links A - fill and B - fill become a single track from A to B, so the pads remain
         // joined without the copper.
         ASSERT_EQ(b.Net->GetTrackCount(), 1);
         const TTrack& t = *b.Net->GetTrack(0);
         EXPECT_TRUE(t.GetStartPad()->IsSamePad(b.Pads[0]));
         EXPECT_TRUE(t.GetEndPad()->IsSamePad(b.Pads[1]));
         EXPECT_EQ(b.Net->GetShapeCount(4), 0);
       }},
      {"removing the middle of a chain splits off the start side", Chain,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedTrack(b.Net->GetTrack(1));
         f.RemoveConnections();
       },
       {53, 73, 73, 114, 112, 112, 41},
       [](TImgBrevanFrame& f, TBoard& b) {
         // The old net keeps C and D with their link. A and B go to a new net, found below through
         // the net id of A because its name is not known here.
         EXPECT_EQ(b.Net->GetPadCount(), 2);
         EXPECT_EQ(b.Net->GetTrackCount(), 1);
         const TSingleNet* other = f.GetDatabase()->FindNetById(b.Pads[0]->GetNetID());
         ASSERT_NE(other, b.Net);
         ASSERT_NE(other, nullptr);
         EXPECT_EQ(other->GetPadCount(), 2);
         EXPECT_EQ(b.Pads[1]->GetNetID(), other->GetNetID());
         ASSERT_EQ(other->GetTrackCount(), 1);
         // The link A - B is still a segment in the new net: the split carries the routing over
         // and does not turn it into a flying line.
         EXPECT_EQ(other->GetTrack(0)->GetSegCount(), 1);
       }},
      {"removing the only link of a two-pad net deletes the net", Vias,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedTrack(b.Net->GetTrack(0));
         f.RemoveConnections();
       },
       {53, 73, 110},
       [](TImgBrevanFrame& f, TBoard& b) {
         EXPECT_EQ(NetNamed(f, "VIAS"), nullptr);
         EXPECT_EQ(b.Pads[0]->GetNetID(), 0);
         EXPECT_EQ(b.Pads[1]->GetNetID(), 0);
       }},
      {"removing a pad's link to a fill another link ends on cuts the pad off", Pour,
       [](TImgBrevanFrame& f, TBoard& b) {
         f.GetSelectDatabase()->AddSelectedTrack(b.Net->GetTrack(0));
         f.RemoveConnections();
       },
       {53, 73, 112},
       [](TImgBrevanFrame&, TBoard& b) {
         // A has no other link and leaves the net, while B, its link and the fill stay. Unlike the
         // deletion of a component on this board, the net survives with one pad.
         EXPECT_EQ(b.Pads[0]->GetNetID(), 0);
         EXPECT_EQ(b.Net->GetTrackCount(), 1);
         EXPECT_EQ(b.Net->GetShapeCount(4), 1);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs an empty log and board, since Committed reads the whole log. These calls
    // come on top of the pair gtest makes round the test body, so the fixture has to bear being
    // set up and torn down repeatedly.
    SetUp();
    // Drops an answer the case before did not use, then readies a Yes for the question asked when
    // components are deleted.
    box.Clear();
    box.Push(platform::MsgResult::Yes);
    TBoard b = c.Make(Db());
    const std::string before = Nets(Db());
    c.Edit(*Frame, b);
    EXPECT_EQ(Committed(*Frame), c.Records);
    // Runs before Undo, while pads and nets are as the edit left them. An ASSERT that fails in the
    // lambda ends only the lambda, so the undo and redo below are still checked.
    c.Check(*Frame, b);
    const std::string after = Nets(Db());
    // An edit that did nothing would pass the undo comparison too; this rules it out.
    EXPECT_NE(after, before);
    Frame->Undo();
    EXPECT_EQ(Nets(Db()), before);
    Frame->Redo();
    EXPECT_EQ(Nets(Db()), after);
    TearDown();
  }
}

// "No" to the components question leaves everything selected where it is: the
// question comes before anything is deleted.
TEST_F(FrameDeleteTest, TheComponentQuestionAnsweredNoChangesNothing) {
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scoped(&box);
  box.Push(platform::MsgResult::No);
  TBoard b = Chain(Db());
  TPCBComponentClass& all = *Db().GetComponentSystem().FindClassByID(0);
  Frame->GetSelectDatabase()->AddSelectedComponent(all.FindComponentByID(b.Pads[3]->GetComponentID()));
  // A plain line outside the net, selected along with the component. It would be gone if the
  // deletion of other shapes ran ahead of the question.
  TPCBLine line;
  line.SetLayer(57);
  line.SetEndPoint({100 * kMil, 0});
  Db().AddLine(&line);
  Frame->GetSelectDatabase()->AddLineRef(Db().GetLine(0));
  Frame->DeleteSelection();
  ASSERT_EQ(box.Asked().size(), 1u);
  EXPECT_EQ(box.Asked()[0].Text,
            "Delete components may be changes in the morning network data! Whether to proceed with the operation ?");
  EXPECT_EQ(Committed(*Frame), Codes({}));
  EXPECT_EQ(Db().GetLineCount(), 1);
  EXPECT_NE(all.FindComponentByID(b.Pads[3]->GetComponentID()), nullptr);
  EXPECT_EQ(Frame->GetSelectDatabase()->GetSelectedComponentCount(), 1);
  EXPECT_EQ(Frame->GetSelectDatabase()->GetLineCount(), 1);
}

TEST_F(FrameDeleteTest, RemoveConnectionEndsWhenAPassRemovesNothing) {
  // Two pads each tied to two fills: every link goes on at both ends, so no pass
  // of the net removal takes one.
  TBoard b;
  b.Pads = {AddPart(Db(), "A", At(0)), AddPart(Db(), "B", At(6))};
  b.Net = &AddNet(Db(), "RING", b.Pads);
  TPCBRectangle* f1 = AddFill(*b.Net, At(2), At(3));
  TPCBRectangle* f2 = AddFill(*b.Net, At(3), At(4));
  // Four links in all. Taking one away leaves its pad tied to the other fill and its fill tied to
  // the other pad.
  for (TElecPad* pad : b.Pads)
    for (TPCBRectangle* fill : {f1, f2})
      AddTrack(Db(), *b.Net, pad, nullptr, {{'f', fill->GetCorner1()}}, fill);
  Frame->GetSelectDatabase()->AddSelectedNet(b.Net);
  const auto start = std::chrono::steady_clock::now();
  Frame->RemoveConnections();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The selection is emptied even though the net keeps its four links.
  EXPECT_EQ(Frame->GetSelectDatabase()->GetSelectedNetCount(), 0);
  EXPECT_EQ(b.Net->GetTrackCount(), 4);
}

TEST_F(FrameDeleteTest, TheEcoLogHearsOfTheConnectionAndTheNetARemovalDeletes) {
  const std::filesystem::path eco = std::filesystem::path(Folder.Folder()) / "brevan.eco";
  // The log is named, set to a new file and started before the edit, so that it is open when the
  // removal reports to it.
  Frame->EcoLog->SetEcoFileName(eco.string());
  Frame->EcoLog->SetMode(kEcoNewFile);
  ASSERT_TRUE(Frame->EcoLog->StartEcoFile());
  TBoard b = Vias(Db());
  Frame->GetSelectDatabase()->AddSelectedTrack(b.Net->GetTrack(0));
  Frame->RemoveConnections();
  // The log is not closed first, so the removal's text must have reached the file by the time
  // RemoveConnections returns.
  std::ifstream in(eco);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("DELETETRACK"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("VIAS"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace board
