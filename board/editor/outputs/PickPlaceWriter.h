#pragma once
// The pick-and-place list of a board: one line per surface-mount component with
// its designator, footprint, outline centre, reference point, first pad, side,
// rotation and comment, in the board's display unit. The text is formed in
// memory and written through a temporary file; the board is only read.

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

class TPCBComponent;
class TPCBComponentClass;

class TWritePickFiles {
 public:
  // Set up for a board in mils until a file is formed.
  TWritePickFiles() { TakeScale(10000); }

  // Writes "Pick Place for <document name without extension>.Txt" into
  // `outputFolder` (created, one level, when missing). Nothing without a class
  // (true). False with `error` when the file cannot be written.
  bool WriteFile(const TPCBComponentClass* components, const std::string& outputFolder, std::int32_t unitScale,
                 std::string_view documentName, std::string* error);

  // The file's bytes (8-bit text, CR LF) for a class in a unit scale.
  std::string FileText(const TPCBComponentClass& components, std::int32_t unitScale);
  // One component's line without its line end.
  std::string ComponentLine(const TPCBComponent& component) const;
  // A board coordinate in the unit, rounded to its precision, followed by the unit text.
  std::string NumberText(std::int32_t value) const;

  static std::string FileName(std::string_view documentName);
  // A component gets a line when its identifier is not 0 and all its pads are
  // surface-mount (none at all passes).
  static bool Listed(const TPCBComponent& component);
  // How many components of the class get a line.
  static std::int32_t ListedCount(const TPCBComponentClass& components);

 private:
  void TakeScale(std::int32_t unitScale);

  std::int32_t Scale = 10000;
  std::int32_t Rounding = 1000;
  std::string UnitText;
};

}  // namespace board
