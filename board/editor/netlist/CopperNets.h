#pragma once
// Nets derived from copper for the netlist export of a board drawn without a netlist,
// whose copper and pads all lie in "No Net": every set of "No Net" copper shapes that
// touch one another, with the pads they touch, becomes a temporary net "NewNet n".
// Two groups touch when the clash test between nets finds their copper overlapping
// on a common enabled copper layer (clearance 0; the records are discarded and no
// object is marked).
//
// While the groups exist, their pads carry the group's identifier and name; the
// groups hand both back ("No Net", 0) when they are freed, which the destructor does
// on every path, so no pad keeps a temporary net.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/netlist/ExportPcbNetList.h"
#include "board/model/check/ClashTest.h"
#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TSingleNet;

class TCopperNets {
 public:
  // `settings` gives the enabled copper layers the touch test looks at.
  explicit TCopperNets(const TCheckSettings& settings) : Settings(settings) {}
  TCopperNets(const TCopperNets&) = delete;
  TCopperNets& operator=(const TCopperNets&) = delete;
  ~TCopperNets() { FreeCopperNets(); }

  // Builds the groups of the source net (any earlier groups are freed first). None
  // when the source is not "No Net" or holds no copper shape. Shapes are taken kind by
  // kind (lines, arcs, rectangles, circles, polygons), then the pads from the last to
  // the first; a pad that touches no group stays in "No Net"; groups without a pad are
  // dropped; the rest are numbered NewNet 1, 2, ... in list order.
  void BuildCopperNets(TSingleNet* source);
  // Hands identifier 0 and "No Net" back to every group's pads and frees the groups
  // from the last to the first.
  void FreeCopperNets();

  // The groups in list order, as the export takes them.
  std::vector<TSingleNet*> Nets() const;

 private:
  struct TGroup {
    std::unique_ptr<TSingleNet> Net;
    TNetCopper Copper;  // gathered once the group's copper is complete
  };

  std::unique_ptr<TGroup> NewGroup();
  // Takes out every listed group that touches `group`, scanning from the last, merges
  // them into it (the last taken first) and gathers its copper again.
  void MergeTouching(TGroup& group);
  bool Touch(const TGroup& a, const TGroup& b) const;

  TCheckSettings Settings;
  std::vector<std::unique_ptr<TGroup>> Groups;
  TSingleNet* Source = nullptr;
  std::int32_t Counter = 0;
};

// The export command of nets derived from copper: finds "All Components" and "No
// Net" (nothing to do without either), builds the groups, then asks `chooseFile` for
// the file and its form (false: the user cancelled), writes the components and the
// groups as TExportPcbNetList::SaveGiven does, and frees the groups on every path,
// a failed or cancelled write included.
TNetListSave ExportCopperNetList(TBrevanDatabase& database,
                                 const std::function<bool(std::string& path, bool& asText)>& chooseFile,
                                 std::string* message = nullptr);

}  // namespace board
