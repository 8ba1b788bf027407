#pragma once
// Loads a netlist file, binary or text, into node records (NetListNodes.h) for the
// netlist comparison. The kind is told by content: a zero byte among the first 40960
// bytes makes the file binary, else it is text.
//
// The files are read by the netlist readers (BinaryNetList.h, TextNetList.h); a file
// they refuse loads nothing and the reason is handed back. The loader then builds the
// nodes from what was read:
// - a component node per component, numbered by its position; its footprint is the
//   first footprint name read (the one the schematic editor chose, BinaryNetList.h);
// - a net node per net, numbered by its position; each pin names a designator and a
//   pin, split at the first separator ("." binary, "-" text) with every further
//   separator dropped from the pin name (U1-A-3 is pin A3 of U1). The pin becomes a
//   new pad node of the first component read with that designator (letter case
//   ignored); a pin of no such component is skipped.
// - In both forms every parenthesised part of a text ("(" up to the next ")", or to
//   the text's end) is dropped, so that the schematic editor's sheet paths take no
//   part in the comparison and both forms of one netlist load alike.

#include <cstdint>
#include <string>
#include <vector>

#include "board/editor/netlist/NetListNodes.h"
#include "board/editor/netlist/NetListRecords.h"

namespace board {

// The bytes a kind test looks at.
inline constexpr std::size_t kNetListKindProbe = 40960;

// The text with every parenthesised part removed.
std::string StripParenthesised(std::string_view text);

class TLoadPcbNetList {
 public:
  enum TKind : std::int32_t { Missing = -1, Text = 0, Binary = 1 };

  // Missing for an empty name or a file that is not there (or cannot be read).
  static TKind DetectNetlistKind(const std::string& path);

  // Reads the file into new nodes, freeing those of an earlier load first. A missing
  // file shows "Can not Find File Named " and the file name (without folder) in a
  // confirmation box. False, with the reason in `detail`, when nothing was loaded.
  bool LoadNetlist(const std::string& path, std::string* detail = nullptr);
  // Builds the nodes from contents already read; `binary` picks the pin separator.
  void LoadContents(const TNetListContents& contents, bool binary);

  // Fills the caller's lists (cleared first): components in reading order, nets in
  // the reverse of it. The nodes stay owned by the loader.
  void GetNodes(std::vector<TPCBComponentNode*>& components, std::vector<TPCBSingleNetNode*>& nets) const;

  const TPCBComponentNodes& ComponentNodes() const { return Components; }
  const TPCBSingleNetNodes& NetNodes() const { return Nets; }
  void FreeNodes();

 private:
  TPCBComponentNodes Components;
  TPCBSingleNetNodes Nets;
};

}  // namespace board
