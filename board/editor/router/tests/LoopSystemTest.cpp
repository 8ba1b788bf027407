// The loop removal after a route: which stretch a new connection makes
// redundant, the question among several loops answered by a scripted chooser,
// and the net put back exactly when the question is cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/editor/router/LoopChooser.h"
#include "board/editor/router/LoopSystem.h"
#include "board/model/document/CommandManger.h"

namespace board {
namespace {

class ScriptedChooser : public TLoopChooser {
 public:
  ScriptedChooser(std::int32_t answer, std::int32_t index) : Answer(answer), Index(index) {}
  std::int32_t Choose(const TLoopChainList& candidates, const TSingleNet&, std::string_view language,
                      std::int32_t& current) override {
    ++Asked;
    Count = static_cast<std::int32_t>(candidates.size());
    Language = std::string(language);
    current = Index;
    return Answer;
  }
  std::int32_t Answer;
  std::int32_t Index;
  int Asked = 0;
  std::int32_t Count = 0;
  std::string Language;
};

// Every track of the net as "id:pads figures (points)".
std::string NetState(const TSingleNet& net) {
  std::string text;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack* t = net.GetTrack(i);
    text += std::to_string(t->GetTrackID()) + ":" + FigureKinds(*t);
    for (std::int32_t n = 1; n <= t->GetFigCount(); ++n) {
      if (const TTrackSeg* s = t->FindSegBySeqNo(n))
        text += " " + std::to_string(s->GetStartPoint().X) + "," + std::to_string(s->GetStartPoint().Y) + ">" +
                std::to_string(s->GetEndPoint().X) + "," + std::to_string(s->GetEndPoint().Y);
    }
    text += ";";
  }
  return text;
}

// A triangle p1-p3-p2 routed on two sides; the new track closes the third side,
// so both routed sides are candidates and none holds a flying line.
struct Triangle {
  NetBoard board;
  std::unique_ptr<TTrack> fresh;
  Triangle() {
    board.Net.SetNetID(2);
    fresh = LoopNetTriangle(board);
  }
};

std::int32_t RunLoops(TSingleNet& net, TTrack& fresh, TCommandManger& log, TLoopChooser* chooser,
                      std::uint8_t skip = 0) {
  TLoopSystem loops;
  loops.SetUndoLog(&log);
  loops.SetContext(nullptr, &net, &fresh);
  loops.SetLandings(nullptr, nullptr, nullptr, nullptr);
  loops.SetChooser(chooser);
  loops.SetSkipSearch(skip);
  return loops.Run("English");
}

TEST(LoopSystem, AnswersOfTheLoopQuestion) {
  struct Row {
    const char* name;
    std::int32_t answer;
    std::int32_t index;
    std::int32_t result;     // the run's track id
    std::int32_t tracks;     // tracks of the net afterwards
    std::int32_t commands;   // commands left in the log
    std::int32_t firstCode;  // the first command's code (0 none)
  };
  const Row rows[] = {
      {"Cancel rolls the route back", lcCancel, 0, -1, 2, 0, 0},
      {"Create Loop adds the new track and keeps the loop", lcCreateLoop, 0, 3, 3, 1, 41},
      {"Ok cuts the highlighted candidate (the first side)", lcDelete, 0, 1, 2, -1, 53},
      {"Ok on the other candidate", lcDelete, 1, 2, 2, -1, 53},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Triangle tri;
    const std::string before = NetState(tri.board.Net);
    TCommandManger log;
    ScriptedChooser chooser(row.answer, row.index);
    EXPECT_EQ(RunLoops(tri.board.Net, *tri.fresh, log, &chooser), row.result);
    EXPECT_EQ(chooser.Asked, 1);
    EXPECT_EQ(chooser.Count, 2);
    EXPECT_EQ(chooser.Language, "English");
    EXPECT_EQ(tri.board.Net.GetTrackCount(), row.tracks);
    if (row.commands >= 0) {
      EXPECT_EQ(log.GetCommandCount(), row.commands);
    } else {
      EXPECT_GT(log.GetCommandCount(), 0);
    }
    if (row.firstCode != 0 && log.GetCommandCount() > 0) {
      EXPECT_EQ(log.GetCommand(0)->GetOperationCode(), row.firstCode);
    }
    if (row.answer == lcCancel) {
      EXPECT_EQ(NetState(tri.board.Net), before);
    }
  }
}

TEST(LoopSystem, NoChooserCancels) {
  Triangle tri;
  const std::string before = NetState(tri.board.Net);
  TCommandManger log;
  EXPECT_EQ(RunLoops(tri.board.Net, *tri.fresh, log, nullptr), -1);
  EXPECT_EQ(NetState(tri.board.Net), before);
}

TEST(LoopSystem, SingleCandidatesAndNoLoop) {
  // A new track routing a single flying line: the line is cut without a question.
  {
    NetBoard b;
    b.Net.SetNetID(2);
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});
    auto fresh = b.LooseTrack(p1, p2, {{'S', At(0, 0), At(2, 2)}, {'S', At(2, 2), At(4, 0)}});
    TCommandManger log;
    ScriptedChooser chooser(lcCancel, 0);
    EXPECT_EQ(RunLoops(b.Net, *fresh, log, &chooser), 1);
    EXPECT_EQ(chooser.Asked, 0);
    ASSERT_EQ(log.GetCommandCount(), 1);
    EXPECT_EQ(log.GetCommand(0)->GetOperationCode(), 53);
  }
  // A new track between pads no copper reaches: nothing to remove, the track is added.
  {
    NetBoard b;
    b.Net.SetNetID(2);
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    TElecPad* p3 = b.Pad(At(0, 4));
    TElecPad* p4 = b.Pad(At(4, 4));
    b.Track(p1, p3, {{'S', At(0, 0), At(0, 4)}});
    auto fresh = b.LooseTrack(p2, p4, {{'S', At(4, 0), At(4, 4)}});
    TCommandManger log;
    ScriptedChooser chooser(lcCancel, 0);
    EXPECT_EQ(RunLoops(b.Net, *fresh, log, &chooser), 2);
    EXPECT_EQ(chooser.Asked, 0);
    EXPECT_EQ(b.Net.GetTrackCount(), 2);
    EXPECT_EQ(FigureKinds(*b.Net.FindTrackByID(2)), "2-4 S");
  }
  // With the route's complete flag the search is skipped and nothing is committed.
  {
    Triangle tri;
    TCommandManger log;
    ScriptedChooser chooser(lcDelete, 0);
    EXPECT_EQ(RunLoops(tri.board.Net, *tri.fresh, log, &chooser, 1), -1);
    EXPECT_EQ(chooser.Asked, 0);
    EXPECT_EQ(tri.board.Net.GetTrackCount(), 2);
  }
}

TEST(LoopSystem, CancelPutsBackTheSegmentSplitForTheLanding) {
  NetBoard b;
  b.Net.SetNetID(2);
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  TElecPad* p3 = b.Pad(At(2, 4));
  TTrack* x = b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
  b.Track(p3, p2, {{'S', At(2, 4), At(4, 0)}});
  // From p3 down onto the middle of x's segment.
  auto fresh = b.LooseTrack(p3, p1, {{'S', At(2, 4), At(2, 0)}});
  const std::string before = NetState(b.Net);
  TCommandManger log;
  ScriptedChooser chooser(lcCancel, 0);
  TLoopSystem loops;
  loops.SetUndoLog(&log);
  loops.SetContext(nullptr, &b.Net, fresh.get());
  loops.SetLandings(nullptr, x->FindSegBySeqNo(1), nullptr, nullptr);
  loops.SetChooser(&chooser);
  EXPECT_EQ(loops.Run("English"), -1);
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(NetState(b.Net), before);
  EXPECT_EQ(x->GetFigCount(), 1);
  EXPECT_EQ(log.GetCommandCount(), 0);
}

// A new track from a pad joined to one track to a pad no copper reaches closes no
// loop: the track joined at the pad is left whole and the new track is committed.
TEST(LoopSystem, BranchToAFreePadClosesNoLoop) {
  NetBoard b;
  b.Net.SetNetID(2);
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  TElecPad* p3 = b.Pad(At(0, 4));
  b.Track(p1, p3, {{'S', At(0, 0), At(0, 4)}});
  auto fresh = b.LooseTrack(p1, p2, {{'S', At(0, 0), At(4, 0)}});
  TCommandManger log;
  EXPECT_EQ(RunLoops(b.Net, *fresh, log, nullptr), 2);
  EXPECT_EQ(b.Net.GetTrackCount(), 2);
}

// Which pads copper joins, worked out from the figures' points alone: pads and
// segment ends that share a point are one node, a segment joins its two ends.
// The answer lists, for every pad in net order, the index of the first pad
// joined to it.
std::vector<std::size_t> LoopCopperGroups(const TSingleNet& net, const TTrack* extra) {
  std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> node;
  std::vector<std::size_t> parent;
  const auto id = [&](TPoint p) {
    const auto [it, added] = node.try_emplace({p.X, p.Y}, parent.size());
    if (added) parent.push_back(parent.size());
    return it->second;
  };
  const auto root = [&](std::size_t n) {
    while (parent[n] != n) n = parent[n] = parent[parent[n]];
    return n;
  };
  std::vector<std::pair<TPoint, TPoint>> segments;
  const auto takeTrack = [&](const TTrack& t) {
    for (const auto& s : t.Segments()) segments.emplace_back(s->GetStartPoint(), s->GetEndPoint());
  };
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) takeTrack(*net.GetTrack(i));
  if (extra != nullptr) takeTrack(*extra);
  // A point on a straight segment (ends included).
  const auto onSegment = [](TPoint p, TPoint a, TPoint b) {
    const std::int64_t cross = std::int64_t{b.X - a.X} * (p.Y - a.Y) - std::int64_t{b.Y - a.Y} * (p.X - a.X);
    return cross == 0 && p.X >= std::min(a.X, b.X) && p.X <= std::max(a.X, b.X) && p.Y >= std::min(a.Y, b.Y) &&
           p.Y <= std::max(a.Y, b.Y);
  };
  const auto join = [&](TPoint a, TPoint b) {
    const std::size_t ra = root(id(a));
    parent[ra] = root(id(b));
  };
  const std::vector<TElecPad*>& pads = net.GetPadList();
  for (const TElecPad* pad : pads) id(pad->GetPosition());
  for (const auto& [a, b] : segments) {
    join(a, b);
    // Ends landing on the segment (a T-joint) join it as well.
    for (const auto& [c, d] : segments)
      for (const TPoint end : {c, d})
        if (onSegment(end, a, b)) join(end, a);
  }
  std::vector<std::size_t> groups;
  for (const TElecPad* pad : pads) {
    const std::size_t r = root(id(pad->GetPosition()));
    std::size_t first = 0;
    while (root(id(pads[first]->GetPosition())) != r) ++first;
    groups.push_back(first);
  }
  return groups;
}

// Whatever the loop removal cuts, every pad the new track and the copper joined
// stays joined: a branch closes no loop and cuts nothing, a real loop loses one
// redundant side only.
TEST(LoopSystem, LoopRemovalKeepsEveryCopperJoin) {
  struct Row {
    const char* name;
    std::unique_ptr<TTrack> (*build)(NetBoard&);
    std::int32_t tracksAfter;
    bool landsOnFirstTrack = false;  // the new track ends on the first segment of the net's first track
  };
  const Row rows[] = {
      {"a branch from a pad of a partly routed connection to a pad of its own",
       LoopNetPartlyRoutedBranch,
       2},
      {"a branch from the end of a routed daisy chain to a pad of its own",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(8, 0));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p2, p3, {{'S', At(4, 0), At(8, 0)}});
         return b.LooseTrack(p3, b.Pad(At(8, 4)), {{'S', At(8, 0), At(8, 4)}});
       },
       3},
      {"two routed connections of the same pads: one goes",
       LoopNetRoutedTwice,
       1},
      {"a T-joint from a pad of its own onto the middle of a routed connection",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(2, 4));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         return b.LooseTrack(p3, p1, {{'S', At(2, 4), At(2, 0)}});
       },
       2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard b;
    b.Net.SetNetID(2);
    auto fresh = row.build(b);
    const std::vector<std::size_t> joined = LoopCopperGroups(b.Net, fresh.get());
    TCommandManger log;
    ScriptedChooser chooser(lcCancel, 0);
    TLoopSystem loops;
    loops.SetUndoLog(&log);
    loops.SetContext(nullptr, &b.Net, fresh.get());
    loops.SetLandings(nullptr, row.landsOnFirstTrack ? b.Net.GetTrack(0)->FindSegBySeqNo(1) : nullptr, nullptr, nullptr);
    loops.SetChooser(&chooser);
    EXPECT_GT(loops.Run("English"), 0);
    EXPECT_EQ(chooser.Asked, 0);
    EXPECT_EQ(b.Net.GetTrackCount(), row.tracksAfter);
    EXPECT_EQ(LoopCopperGroups(b.Net, nullptr), joined);
  }
}

}  // namespace
}  // namespace board
