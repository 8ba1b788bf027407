/*
 * Takes a snapshot of the flags on a board's nets, components and free shapes, and compares two
 * such snapshots. The reading walks from the board down through each owner and writes its objects
 * into one map, under a path that starts with the owner's path. The comparison then steps through
 * both maps together, which works because a std::map hands out its keys in sorted order. Lists
 * that hold the same objects in another order therefore give the same result, as long as the
 * identifiers in the paths stand.
 */
#include "board/model/testing/ObjectFlags.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {

namespace {

using TFlagMap = decltype(TObjectFlags::Objects);

// An owner "net[3]" with kind "track" and id 12 gives "net[3]/track[12]"; an empty owner gives no
// leading slash, so a net's own path is just "net[3]".
std::string Key(const std::string& owner, const char* kind, std::int64_t id) {
  return (owner.empty() ? owner : owner + "/") + kind + "[" + std::to_string(id) + "]";
}

// Assigning through the key replaces what stood there, so of two shapes with the same path the one
// read last remains.
void ReadShape(TFlagMap& out, const std::string& key, const TBasePCBShape& s) {
  out[key] = {{"selected", s.GetSelected()}, {"marked", s.GetMarked()}, {"error", s.GetErrorMark()}};
}

// Figures are keyed by sequence number under their track, so an edit that renumbers them shows up
// as missing objects or changed flags.
void ReadTrack(TFlagMap& out, const std::string& net, const TTrack& t) {
  const std::string track = Key(net, "track", t.GetTrackID());
  out[track] = {{"selected", t.GetSelected()},         {"error", t.GetErrorMark()},
                {"start held", t.GetStartHeld()},      {"end held", t.GetEndHeld()},
                {"drag ends", t.GetDragEnds()},        {"merge mark", t.GetMergeMark()},
                {"carried byte", t.GetCarriedByte()},  {"carried value", t.GetCarriedValue()},
                {"start joined", t.GetStartJoined()},  {"end joined", t.GetEndJoined()}};
  for (std::int32_t i = 0; i < t.GetSegCount(); ++i) {
    const TTrackSeg& s = *t.GetSeg(i);
    out[Key(track, "seg", s.GetSeqNo())] = {{"selected", s.GetSelected()},         {"error", s.GetErrorMark()},
                                            {"pour mark", s.GetPourMark()},        {"route mark", s.GetRouteMark()},
                                            {"renumbered", s.GetLayerRenumbered()}};
  }
  for (std::int32_t i = 0; i < t.GetViaCount(); ++i) {
    const TElecVia& v = *t.GetVia(i);
    out[Key(track, "via", v.GetSeqNo())] = {{"selected", v.GetSelected()},
                                            {"error", v.GetErrorMark()},
                                            {"pour mark", v.GetPourMark()},
                                            {"route mark", v.GetRouteMark()}};
  }
  for (std::int32_t i = 0; i < t.GetFlyCount(); ++i) {
    const TSigFly& f = *t.GetFly(i);
    out[Key(track, "fly", f.GetSeqNo())] = {{"selected", f.GetSelected()},   {"error", f.GetErrorMark()},
                                            {"pour mark", f.GetPourMark()},  {"visible", f.GetVisible()},
                                            {"plane", f.GetPlaneConnected()}, {"copper", f.GetCopperConnected()}};
  }
}

// The net's path is built once and handed down, which keeps equal track or shape identifiers of
// two nets apart.
void ReadNet(TFlagMap& out, const TSingleNet& n) {
  const std::string net = Key("", "net", n.GetNetID());
  out[net] = {{"selected", n.GetSelected()}, {"error", n.GetErrorMark()}, {"checked", n.GetClearanceChecked()}};
  for (std::int32_t k = 0; k < n.GetTrackCount(); ++k) ReadTrack(out, net, *n.GetTrack(k));
#define BOARD_FLAGS_NET_SHAPES(Word, Live, Data, Code)                    \
  for (std::int32_t i = 0; i < n.GetShapeCount(Code); ++i) {             \
    const Live& s = *n.Get##Word(i);                                     \
    ReadShape(out, Key(net, #Word, s.GetId()), s);                       \
  }
  // The kind list expands the macro once per shape kind; the kind's word serves both as part of
  // the getter's name and as the kind in the path.
  BOARD_NET_SHAPE_KINDS(BOARD_FLAGS_NET_SHAPES)
#undef BOARD_FLAGS_NET_SHAPES
}

void ReadComponent(TFlagMap& out, const TPCBComponent& c) {
  const std::string part = Key("", "component", c.GetID());
  out[part] = {{"selected", c.GetSelected()}, {"tested", c.GetTested()}, {"violation", c.GetViolation()}};
  // The two texts have one fixed place each in a component, so their paths need no identifier in
  // brackets.
  ReadShape(out, part + "/designator", c.GetDesignator());
  ReadShape(out, part + "/comment", c.GetComment());
  for (std::int32_t j = 0; j < c.GetPadCount(); ++j) {
    const TElecPad& p = *c.GetPad(j);
    // Pads are keyed by their index in the component, so two readings match pad for pad while the
    // pad order stays the same.
    out[Key(part, "pad", j)] = {{"selected", p.GetSelected()}, {"error", p.GetErrorMark()}, {"pour mark", p.GetPourMark()}};
  }
}

// The path without what stands in brackets.
std::string KindOf(const std::string& path) {
  // "net[3]/track[12]/seg[2]" becomes "net/track/seg": the opening bracket sets the flag before
  // the test and the closing one clears it after, so both brackets are dropped too.
  std::string kind;
  bool inside = false;
  for (char ch : path) {
    if (ch == '[') inside = true;
    if (!inside) kind += ch;
    if (ch == ']') inside = false;
  }
  return kind;
}

}  // namespace

TObjectFlags ReadObjectFlags(const TBrevanDatabase& board) {
  TObjectFlags flags;
  TFlagMap& out = flags.Objects;
  // A null class leaves its part of the map empty; the other parts are still read.
  if (const TNetClass* nets = board.GetNetSystem().AllNets())
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) ReadNet(out, *nets->GetNet(i));
  if (const TPCBComponentClass* parts = board.GetComponentSystem().AllComponents())
    for (std::int32_t i = 0; i < parts->GetComponentCount(); ++i) ReadComponent(out, *parts->GetComponent(i));
// The "free" owner keeps these paths apart from shapes of the same kind that belong to a net.
#define BOARD_FLAGS_FREE(Word, Class, DataClass) \
  for (std::int32_t i = 0; i < board.Get##Word##Count(); ++i) ReadShape(out, Key("free", #Word, board.Get##Word(i)->GetId()), *board.Get##Word(i));
  BOARD_DB_PRIMITIVES(BOARD_FLAGS_FREE)
#undef BOARD_FLAGS_FREE
  return flags;
}

// The limit applies to the text lines alone. With keep at 40 and 100 differences, Lines holds 40
// entries while Count is 100 and Kinds adds up to 100.
TBoardDifferences CompareObjectFlags(const TObjectFlags& first, const TObjectFlags& second, std::size_t keep) {
  TBoardDifferences out;
  const auto add = [&](const std::string& path, const std::string& what, const std::string& values) {
    if (out.Lines.size() < keep) out.Lines.push_back(path + ": " + what + ": " + values);
    ++out.Count;
    ++out.Kinds[KindOf(path) + ": " + what];
  };
  auto a = first.Objects.begin();
  auto b = second.Objects.begin();
  while (a != first.Objects.end() || b != second.Objects.end()) {
    // The smaller path is the one the other reading lacks, so only that side moves on. The end
    // tests come first, since an end iterator must not be dereferenced.
    if (b == second.Objects.end() || (a != first.Objects.end() && a->first < b->first)) {
      add(a->first, "object", "there | missing");
      ++a;
    } else if (a == first.Objects.end() || b->first < a->first) {
      add(b->first, "object", "missing | there");
      ++b;
    } else {
      // Flags are matched by position, which relies on both readings having listed them in the
      // same order; the name is taken from the first.
      for (std::size_t i = 0; i < a->second.size() && i < b->second.size(); ++i)
        if (a->second[i].second != b->second[i].second)
          add(a->first, a->second[i].first,
              std::to_string(a->second[i].second) + " | " + std::to_string(b->second[i].second));
      ++a;
      ++b;
    }
  }
  return out;
}

}  // namespace board::testing
