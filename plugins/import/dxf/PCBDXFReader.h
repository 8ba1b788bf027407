#pragma once
// The board DXF reader: the HEADER, TABLES (layer names), BLOCKS and ENTITIES
// sections of a drawing into the free primitives of a board planar system, in board
// units (1/10000 mil) and 1/10000-degree angles. A primitive's layer is the index of
// its DXF layer in the layer-name list.
//
// Every entity reader is entered with its "0" group current and returns with the
// next "0" group current, never consuming it. A drawing that ends inside a section
// or holds a value that is no number throws TDXFImportError.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/shapes/PCBPlanarSystem.h"
#include "plugins/import/dxf/DXFDrawing.h"
#include "plugins/import/dxf/DXFFileRead.h"
#include "plugins/import/dxf/PCBEntityFill.h"

namespace dxfimport {

class TPCBDXFReader {
 public:
  // Twenty progress steps over the file. Throws TDXFImportError when the file
  // cannot be opened.
  TPCBDXFReader(const std::string& fileName, TDXFProgress* progress);
  ~TPCBDXFReader();

  // Set to 1 before the second reading, which refuses a length still too large.
  void SetReducedScale(std::uint8_t flag) {
    ReducedScale = flag;
    Rereading = flag == 1;
  }
  std::uint8_t GetReducedScale() const { return ReducedScale; }

  // Reads the whole file. False when the header refused the version (both messages
  // shown, nothing read). The layer list is borrowed.
  bool ReadFile(board::TPCBPlanarSystem& planar, std::vector<std::string>& layers);

  // Kind 0 a length, 4 a text height (as a length), 1 degrees, 2 radians; other
  // kinds give 0. A length too large for 32 bits sets the reduced-scale flag on the
  // first reading and is refused at reduced scale.
  std::int32_t ConvertValue(std::int32_t kind, platform::Extended value);
  // The index of the first layer of that name (letter case ignored), 0 for none.
  std::int32_t LayerIndex(const std::string& name) const;

  const TDXFHeaderInfo& GetHeader() const { return Header; }

 private:
  bool ReadHeader();
  void ReadTables();
  void ReadBlocks();
  void ReadEntities();
  // Target 0 the planar system, 1 the current block.
  void ReadLine(std::int32_t target);
  void ReadCircle(std::int32_t target);
  void ReadArc(std::int32_t target);
  void ReadLwPolyline(std::int32_t target);
  void ReadPolyline(std::int32_t target);
  void ReadText(std::int32_t target);
  void ReadSolid(std::int32_t target);
  void ReadInsert();
  // Calls the reader of the current "0" group when it is a kind read in a block
  // (inside_block) or in ENTITIES; false when it is none of them.
  bool ReadEntity(std::int32_t target, bool insideBlock);

  void BuildPolyline(std::int32_t target, const std::vector<TDXFVertex>& vertices, bool closed, bool bulged,
                     std::int32_t layer, std::int32_t width);
  std::int32_t Length() { return ConvertValue(0, File->NumberValue()); }
  // The line weight (370): a length when not negative, else 0.
  std::int32_t LineWeight();
  void RequireMore() const;

  TDXFHeaderInfo Header;
  std::unique_ptr<TDXF_FileRead> File;
  std::vector<std::string>* Layers = nullptr;
  // Folded layer name to its first index.
  std::unordered_map<std::string, std::int32_t> LayerLookup;
  std::unique_ptr<TPCBEntityFill> Fill;
  std::uint8_t ReducedScale = 0;
  bool Rereading = false;
};

}  // namespace dxfimport
