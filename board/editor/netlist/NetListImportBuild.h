#pragma once
// Turning the nodes of a netlist import into board objects of a fresh target
// database: the footprints the nodes name are copied into the target's footprint
// library, one placed component is made per component node and one net per net
// node, and the pads of those components take the ids of their nets. The binary
// and the text netlist differ only in the separator of a pin text ("." and "-").
//
// Also what the import checks against (TImportSources): the footprint libraries in
// the order of search and the components of the board that is open, with their
// lookups by name held in hashes, so an import costs what its file holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/editor/netlist/NetListImportNodes.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TComponentSystem;
class TFotrelDatabase;
class TNetSystem;
class TPCBComponent;

// The footprint libraries an import searches, in the order of search.
using TFootprintLibraries = std::vector<TFotrelDatabase*>;

// A footprint's position: every imported component is put there, on the top side
// and unrotated (1000 mil by 3000 mil); placing them is left to the user.
inline constexpr TPoint kImportedComponentPosition{10000000, 30000000};

class TImportSources {
 public:
  // Any argument may be nil: no libraries, no board components.
  TImportSources(const TFootprintLibraries* libraries, const TComponentSystem* openBoard, std::uint8_t matchByDesignator);

  // 1 when the user agreed to match components by their designators.
  std::uint8_t GetMatchByDesignator() const { return MatchByDesignator; }
  const TFootprintLibraries& GetLibraries() const { return Libraries; }
  // The footprint of that name from the first library that holds one (each
  // library's lookup: the name cut to 32 characters, without regard to case), or nil;
  // nil for an empty name.
  TFootprint* FindLibraryFootprint(std::string_view name) const;
  // The first component of the board's "All Components" with that designator
  // (without regard to case), or nil.
  const TPCBComponent* FindBoardComponent(std::string_view designator) const;
  // The footprint has a pad whose number in decimal, or whose name without regard
  // to case, is the text.
  bool FootprintHasPad(const TFootprint* footprint, std::string_view padText) const;

 private:
  TFootprintLibraries Libraries;
  std::uint8_t MatchByDesignator = 0;
  std::unordered_map<std::string, const TPCBComponent*> BoardComponents;  // folded designator -> first
  mutable std::unordered_map<std::string, TFootprint*> Footprints;       // folded cut name -> found or nil
  mutable std::unordered_map<const TFootprint*, std::unordered_set<std::string>> PadTexts;
};

// The designator and the comment texts of an unrotated component put apart beside
// its outline (the designator at the outline's left, above its lower edge, the
// comment at its upper edge), as a part placed from the library or from a netlist
// shows them; nothing for a component without an outline.
void PutTextsBesideOutline(TPCBComponent& component);

// For each node in list order and each of its footprint names in order: the
// footprint from the first library that holds it is copied into the target under
// the next footprint id, unless the target holds a footprint of that name already.
void CopyNodeFootprints(const TComponentNodeList& nodes, const TImportSources& sources, TFotrelDatabase& target);

// One component per node whose first footprint name the target library holds
// (after CopyNodeFootprints), its designator and comment texts on the top overlay
// put beside its outline, at kImportedComponentPosition, appended to the target's "All Components" under
// the next id; a node whose footprint is not there is skipped and uses no id. On
// the binary path, with matching by designator, a node whose footprint is not found
// takes the footprint named like that of the board component of its designator.
// Nothing without nodes, target system, its "All Components" or target library.
void BuildSelfComponents(const TImportSources& sources, const TComponentNodeList& nodes, TComponentSystem* target,
                         TFotrelDatabase* targetLibrary);
void BuildProtelComponents(const TImportSources& sources, const TComponentNodeList& nodes, TComponentSystem* target,
                           TFotrelDatabase* targetLibrary);

// A net per node name that the target's "All Nets" does not hold yet (without
// regard to case), under the next free id; then the pads are assigned
// (AssignSelfPadNets, AssignProtelPadNets). Nothing without nodes or target system.
void BuildSelfNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components);
void BuildProtelNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components);

// For each node, the first net of its name, unless none or "No Net": each pin text
// is split at its last separator, and the first pad of the first target component
// of that designator whose name is the pad text (without regard to case), else the
// first whose number in decimal is, takes the net's id. Only pad net ids are set;
// the nets' pad lists are the merge's to rebuild.
void AssignSelfPadNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components);
void AssignProtelPadNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components);

}  // namespace board
