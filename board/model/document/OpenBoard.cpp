#include "board/model/document/OpenBoard.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/LargeBlock.h"

namespace board {

namespace {

// The live board outline system numbers its main outline 1 (undo records name it
// so); the file's reader leaves it 0.
constexpr std::int32_t kMainOutlineNumber = 1;

// The heap a board's reading fills, about, for each byte of its file: its pads,
// tracks, nets and their outlines, first as read and then as the live board.
constexpr std::size_t kHeapBytesPerFileByte = 3;

// Groups of pads and copper shapes joined by tracks.
class TJoinedGroups {
 public:
  std::int32_t Node(std::uint64_t key) {
    const auto [it, added] = Nodes.try_emplace(key, static_cast<std::int32_t>(Parents.size()));
    if (added) Parents.push_back(it->second);
    return it->second;
  }
  std::int32_t Root(std::int32_t node) {
    while (Parents[static_cast<std::size_t>(node)] != node) {
      const std::int32_t up = Parents[static_cast<std::size_t>(Parents[static_cast<std::size_t>(node)])];
      Parents[static_cast<std::size_t>(node)] = up;
      node = up;
    }
    return node;
  }
  void Join(std::int32_t a, std::int32_t b) { Parents[static_cast<std::size_t>(Root(a))] = Root(b); }

 private:
  std::unordered_map<std::uint64_t, std::int32_t> Nodes;
  std::vector<std::int32_t> Parents;
};

std::uint64_t PadKey(const TElecPad& pad) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pad.GetComponentID())) << 32) |
         static_cast<std::uint32_t>(pad.GetPadID());
}

// Shape ends are kept apart from pads by the top bit and their kind.
std::uint64_t ShapeKey(const TTrack& track) {
  return (std::uint64_t{1} << 63) | (static_cast<std::uint64_t>(track.GetEndShapeKind()) << 32) |
         track.GetEndShapeID();
}

// Whether the net's tracks, routed or flying lines, join all its pads into one group;
// tracks ending at the same copper shape are joined through it.
bool ArePadsJoined(const TSingleNet& net) {
  if (net.GetPadCount() < 2) return true;
  TJoinedGroups groups;
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) groups.Node(PadKey(*net.GetPad(i)));
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack& track = *net.GetTrack(t);
    if (track.GetStartPad() == nullptr) continue;
    const std::int32_t start = groups.Node(PadKey(*track.GetStartPad()));
    if (track.GetEndPad() != nullptr) {
      groups.Join(start, groups.Node(PadKey(*track.GetEndPad())));
    } else if (track.GetEndShapeKind() != 0) {
      groups.Join(start, groups.Node(ShapeKey(track)));
    }
  }
  const std::int32_t first = groups.Root(groups.Node(PadKey(*net.GetPad(0))));
  for (std::int32_t i = 1; i < net.GetPadCount(); ++i)
    if (groups.Root(groups.Node(PadKey(*net.GetPad(i)))) != first) return false;
  return true;
}

// A net whose tracks leave some of its pads apart gets its connections from the
// connection builder by its topology, and the outlines of its figures; the other
// nets keep the connections the file holds as they were saved (building them again
// would re-point them).
void ConnectNetsLeftApart(TNetSystem& nets) {
  TNetClass* all = nets.AllNets();
  if (all == nullptr) return;
  TLengthMin_Net working;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    TSingleNet* net = all->GetNet(i);
    if (net == nullptr || net->GetNetID() == 0 || ArePadsJoined(*net)) continue;
    working.ApplyTopologyOf(*net);
    net->UpdateOutlines();
  }
}

}  // namespace

void PrepareOpenedDatabase(TBrevanDatabase& db) {
  const std::uint8_t modified = db.GetModified();
  db.GetBoardSystem().GetBoardOutLine()->SetOutlineNumber(kMainOutlineNumber);
  // Components and nets numbered by position, rule scopes bound to what they name,
  // the rules linked to every net and component, the board extents and grids.
  db.Renumber();
  db.RebindDimensionTargets();
  // The footprints' boxes, then the outlines and boxes of every component and pad,
  // free primitive, net figure and dimension.
  db.UpdateOutlines(nullptr, nullptr);
  // The file names the nets of pours and planes only by identifier.
  db.RefreshPourNetNames();
  db.GetSplitMixPlaneSystem().UpdateNetNamesById(db.GetNetSystem().AllNets());
  // In place of the net clean-up after an open, which is not built yet: nets left
  // with pads apart are connected by their topology.
  ConnectNetsLeftApart(db.GetNetSystem());
  // Binding the rules marks the board modified; that is no change of the board.
  db.SetModified(modified);
}

std::unique_ptr<TBrevanDatabase> ReadBoardFileToDatabase(const std::string& folder, const std::string& fileName,
                                                         TEFotrelStack* libraries) {
  std::error_code sizeError;
  const std::uintmax_t fileSize = std::filesystem::file_size(folder + fileName, sizeError);
  const platform::LargeHeapRoom heapRoom(sizeError ? 0 : static_cast<std::size_t>(fileSize) * kHeapBytesPerFileByte);
  std::unique_ptr<TPureBrevanDatabase> snapshot = LoadBoardFile(folder, fileName);
  if (snapshot == nullptr) return nullptr;
  const std::uint8_t modified = snapshot->GetModified();
  auto db = std::make_unique<TBrevanDatabase>();
  db->SetLibraryStack(libraries);
  MoveSnapshotToDatabase(db.get(), std::move(snapshot));
  db->SetModified(modified);
  return db;
}

std::unique_ptr<TBrevanDatabase> OpenBoardFile(const std::string& folder, const std::string& fileName,
                                               TEFotrelStack* libraries) {
  std::unique_ptr<TBrevanDatabase> db = ReadBoardFileToDatabase(folder, fileName, libraries);
  if (db == nullptr) return nullptr;
  // The passes keep the modified flag 0: the editor asks to save only after a change.
  PrepareOpenedDatabase(*db);
  return db;
}

}  // namespace board
