/*
 * Measures a board before and after a trip through the exported file. The round trip writes a
 * board, keeps the raw bytes and returns a freshly imported database; the counting and place
 * functions run on either database, while the record counter works on the bytes alone. The walks
 * over nets and components go through two helpers that skip null entries. Place lists are sorted
 * because the comparison pairs them by index, so both lists must come from the same kind of
 * object. No state is kept between calls.
 */
#include "board/exchange/tests/ExportReadBack.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/ImportSequence.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {

namespace {

// The rule kinds the file carries, by the rule set's kind numbers.
constexpr std::int32_t kWrittenRuleKinds[] = {1, 16, 10, 9, 8, 2, 3, 4, 5, 7, 13, 11, 12, 15, 14, 18, 17};

// Net 0 is passed on like the others; a caller that doesn't want it must test the ID itself. A
// database without the list of all nets yields no calls.
template <class Pass>
void ForEachNet(const TBrevanDatabase& db, const Pass& pass) {
  const TNetClass* all = db.GetNetSystem().AllNets();
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
    if (const TSingleNet* net = all->GetNet(i)) pass(*net);
}

// Class 0 stands for the list of all components here. Component 0 is not filtered out, since its
// pads matter to the callers.
template <class Pass>
void ForEachComponent(const TBrevanDatabase& db, const Pass& pass) {
  const TPCBComponentClass* all = db.GetComponentSystem().FindClassByID(0);
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
    if (const TPCBComponent* component = all->GetComponent(i)) pass(*component);
}

}  // namespace

// A kind counted with ++ has no entry until one is found, while += and = create an entry even for
// 0. Read a missing key as zero.
std::map<std::string, std::int64_t> CountObjects(const TBrevanDatabase& db) {
  std::map<std::string, std::int64_t> count;
  ForEachNet(db, [&](const TSingleNet& net) {
    // Net 0 is not counted as a net, but its shapes and tracks still go into the sums below.
    if (net.GetNetID() != 0) ++count["nets"];
    count["net lines"] += net.GetShapeCount(1);
    count["net arcs"] += net.GetShapeCount(2);
    count["net circles"] += net.GetShapeCount(3);
    count["net fills"] += net.GetShapeCount(4);
    count["net regions"] += net.GetShapeCount(5);
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      if (track == nullptr) continue;
      count["vias"] += track->GetViaCount();
      for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
        const TTrackSeg* segment = track->GetSeg(s);
        // Arcs and straight segments have separate keys, so an arc that comes back as a straight
        // piece changes both numbers.
        if (segment != nullptr) ++count[segment->GetIsArc() == 1 ? "arc segments" : "segments"];
      }
    }
  });
  ForEachComponent(db, [&](const TPCBComponent& component) {
    if (component.GetID() != 0) ++count["components"];
    count["pads"] += component.GetPadCount();
  });
  const auto& planar = db.GetPlanarSystem();
  count["free lines"] = planar.GetLineCount();
  count["free arcs"] = planar.GetArcCount();
  count["free circles"] = planar.GetCircleCount();
  count["free fills"] = planar.GetRectangleCount();
  count["free regions"] = planar.GetPolygonCount();
  count["free texts"] = planar.GetTextCount();
  const TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  count["pours"] = pours.GetSmartCopperCount();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour == nullptr) continue;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p)
      if (const TSmallCopper* piece = pour->GetSmallCopper(p)) {
        ++count["pour pieces"];
        count["pour edges"] += piece->GetLineCount();
      }
  }
  count["split planes"] = db.GetSplitMixPlaneSystem().GetPlaneCount();
  // One sum over the listed kinds; a rule of a kind outside the list does not enter it, so it
  // cannot cause a difference.
  for (std::int32_t kind : kWrittenRuleKinds) count["rules"] += db.GetDesignRuleSet().GetRuleCount(kind);
  count["dimensions"] = db.GetDimensionSystem().GetObjectCount();
  return count;
}

// An unknown kind matches no branch and gives an empty list.
std::vector<TPoint> Places(const TBrevanDatabase& db, const std::string& kind) {
  std::vector<TPoint> places;
  if (kind == "component")
    ForEachComponent(db, [&](const TPCBComponent& c) {
      if (c.GetID() != 0) places.push_back(c.GetPosition());
    });
  if (kind == "pad")
    ForEachComponent(db, [&](const TPCBComponent& c) {
      for (std::int32_t i = 0; i < c.GetPadCount(); ++i)
        if (const TElecPad* pad = c.GetPad(i)) places.push_back(pad->GetPosition());
    });
  if (kind == "via")
    ForEachNet(db, [&](const TSingleNet& net) {
      for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
        if (const TTrack* track = net.GetTrack(t))
          for (std::int32_t v = 0; v < track->GetViaCount(); ++v)
            if (const TElecVia* via = track->GetVia(v)) places.push_back(via->GetPosition());
    });
  // Ties in X are broken by Y, so the order depends on the places alone and not on object order:
  // (5,9), (1,7), (5,2) becomes (1,7), (5,2), (5,9).
  std::sort(places.begin(), places.end(),
            [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
  return places;
}

std::map<std::string, std::int64_t> CountRecords(const std::string& fileBytes) {
  std::map<std::string, std::int64_t> count;
  std::size_t start = 0;
  while (start < fileBytes.size()) {
    std::size_t end = fileBytes.find('\n', start);
    // A last line without a line feed still counts; start then becomes size + 1 and ends the loop.
    if (end == std::string::npos) end = fileBytes.size();
    const std::string_view line(fileBytes.data() + start, end - start);
    const std::size_t at = line.find("RECORD=");
    if (at != std::string::npos) {
      // Skips the seven characters of "RECORD=". In "|RECORD=Net|ID=0" the match is at 1, the kind
      // starts at 8 and the bar at 11 ends it, giving "Net". Lines that begin without a bar work
      // too.
      const std::size_t kind = at + 7;
      const std::size_t stop = line.find_first_of("|\r", kind);
      ++count[std::string(line.substr(kind, stop == std::string::npos ? line.size() - kind : stop - kind))];
    }
    start = end + 1;
  }
  return count;
}

std::unique_ptr<TBrevanDatabase> ExportAndImport(const TBrevanDatabase& db, const std::string& folder,
                                                 std::string& fileBytes, std::string& message) {
  const std::string file = folder + "/board.Brevan";
  if (!ExportProtelAscii(db, 2, file, message)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Stored before the import, so the caller can still inspect the file when reading it back fails.
  fileBytes = bytes.str();
  return ImportProtelFile(file, false, message);
}

std::string PlaceDifferences(const std::vector<TPoint>& source, const std::vector<TPoint>& read,
                             std::int32_t tolerance) {
  std::ostringstream text;
  // One missing place shifts the pairs after it, so a count mismatch is reported ahead of them.
  if (source.size() != read.size()) text << "count " << source.size() << " | " << read.size() << "\n";
  int shown = 0;
  for (std::size_t i = 0; i < std::min(source.size(), read.size()) && shown < 10; ++i) {
    // Widened to 64 bits before subtracting, so coordinates far apart cannot overflow. A
    // difference equal to the tolerance still passes.
    if (std::abs(std::int64_t{source[i].X} - read[i].X) <= tolerance &&
        std::abs(std::int64_t{source[i].Y} - read[i].Y) <= tolerance)
      continue;
    text << "(" << source[i].X << ", " << source[i].Y << ") | (" << read[i].X << ", " << read[i].Y << ")\n";
    ++shown;
  }
  return text.str();
}

}  // namespace board::testing
