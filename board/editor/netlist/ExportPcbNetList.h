#pragma once
// Writes the netlist of a board: every component of a class (its designator, comment
// and footprint) and every net of a list with the pads on it, as a binary netlist
// (BinaryNetList.h, nets from the last to the first) or a text netlist (TextNetList.h,
// nets in list order). The writer first collects the board into node records
// (NetListNodes.h) and frees them when the file is written or refused; each save
// collects anew. A pad whose component is not among the collected components (a free
// pad, component 0) is left out of its net.
//
// Files are written atomically: a failed save leaves an existing file as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/editor/netlist/NetListNodes.h"
#include "board/editor/netlist/NetListRecords.h"
#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TPCBComponentClass;

enum class TNetListSave : std::uint8_t {
  Written,
  Declined,  // the user kept the existing file
  Failed,    // nothing written; the reason was shown and is in the message
};

// The file filter of the export's file dialog: the first entry writes the text form,
// the second the binary form.
inline constexpr std::string_view kExportNetListFilter =
    "NetList Ascii File(*.net)|*.net|NetList Binary File(*.net)|*.net";

// The overwrite question: the file name without its folder, " already exist. ", two
// line breaks and "Do you want to replace them?".
std::string NetListOverwriteQuestion(const std::string& path);

class TExportPcbNetList {
 public:
  // The board whose netlist Save writes; none when only SaveGiven is used.
  explicit TExportPcbNetList(TBrevanDatabase* database = nullptr) : Database(database) {}

  TPCBComponentNode* FindComponentNode(std::int32_t componentID) const;
  TPCBPadNode* FindPadNode(const TElecPad& pad) const;
  // One node per component of the class other than the placeholder 0, in class order.
  void AddComponentNodes(const TPCBComponentClass& components);
  // A node for the net with the pad nodes of its pads, in the net's pad order; pads
  // of no collected component are left out. Appended even without pads.
  void AddNetNode(const TSingleNet& net);
  // The "All Components" class and every net of "All Nets" but "No Net".
  void CollectBoard();
  // The class and every net of the list but "No Net", in list order.
  void CollectGiven(const TPCBComponentClass& components, const std::vector<TSingleNet*>& nets);
  void FreeNodes();

  const TPCBComponentNodes& ComponentNodes() const { return Components; }
  const TPCBSingleNetNodes& NetNodes() const { return Nets; }

  // Collect the board, write the file, free the nodes. False with the reason in
  // `message` (nothing is shown).
  bool SaveBinary(const std::string& path, std::string* message = nullptr);
  bool SaveText(const std::string& path, std::string* message = nullptr);

  // As the export command runs them: asks before replacing an existing file, writes,
  // and shows a failure in an error box.
  TNetListSave Save(const std::string& path, bool asText, std::string* message = nullptr);
  TNetListSave SaveGiven(const TPCBComponentClass& components, const std::vector<TSingleNet*>& nets, bool asText,
                         const std::string& path, std::string* message = nullptr);

  // The collected nodes as the file records take them.
  std::vector<TNetListComponent> ComponentRecords() const;
  std::vector<TNetListNet> NetRecords() const;

 private:
  bool WriteCollected(const std::string& path, bool asText, std::string* message);
  TNetListSave Finish(bool written, const std::string& reason, std::string* message);

  TBrevanDatabase* Database = nullptr;
  TPCBComponentNodes Components;
  TPCBSingleNetNodes Nets;
  std::unordered_map<std::int32_t, TPCBComponentNode*> ComponentIndex;  // first node of each identifier
};

}  // namespace board
