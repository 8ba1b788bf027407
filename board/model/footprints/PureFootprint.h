#pragma once
// The data-only footprint: the form in which a footprint library is read from and
// written to a file. Stored pads (TBasePad), a data-only pad-stack table and a
// data-only container of free primitives, all owned.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/PurePCBPlanarSystem.h"
#include "board/model/pads/PurePadModuleSystem.h"
#include "board/model/pads/BasePad.h"

namespace board {

class TDFontSystem;

class TPureFootprint {
 public:
  // Id 0, empty texts, Height 0, pad counter 0, empty containers.
  TPureFootprint() = default;
  // Clear, then the containers go.
  ~TPureFootprint() { Clear(); }
  TPureFootprint(const TPureFootprint&) = delete;
  TPureFootprint& operator=(const TPureFootprint&) = delete;

  // Frees the free primitives, the pad stacks and the pads (last first). The id,
  // texts, Height and the pad counter are kept.
  void Clear();

  std::int32_t GetId() const { return Id; }
  const std::string& GetName() const { return Name; }
  const std::string& GetLibraryPath() const { return LibraryPath; }
  const std::string& GetDescription() const { return Description; }
  const std::string& GetExtraText() const { return ExtraText; }
  std::int32_t GetHeight() const { return Height; }
  std::int32_t GetPadCounter() const { return PadCounter; }

  // Each stores only a changed value (texts compared case-sensitively).
  void SetId(std::int32_t value);
  void SetName(std::string_view value);
  void SetLibraryPath(std::string_view value);
  void SetDescription(std::string_view value);
  void SetExtraText(std::string_view value);
  void SetHeight(std::int32_t value);
  // The board side's names of the library path and the extra (fourth) text.
  const std::string& GetLibrary() const { return LibraryPath; }
  void SetLibrary(std::string_view value) { SetLibraryPath(value); }
  const std::string& GetDefaultName() const { return ExtraText; }
  void SetDefaultName(std::string_view value) { SetExtraText(value); }

  // Nil outside 0..count-1.
  TBasePad* GetPad(std::int32_t index) const;
  std::int32_t GetPadCount() const { return static_cast<std::int32_t>(Pads.size()); }
  // The first pad of that id, else nil.
  TBasePad* FindPadById(std::int32_t id) const;
  // Nothing for nil; otherwise appends a copy numbered with the pad counter grown by
  // one, so pads are numbered 1, 2, 3 in the order they come, whatever their ids.
  void AddPad(const TBasePad* pad);
  // Frees the pad at that position; nothing out of range. The other pads keep
  // their ids and the pad counter stays.
  void DeletePadAt(std::int32_t index);

  TPurePadModuleSystem& GetPadModuleSystem() { return PadModuleSystem; }
  const TPurePadModuleSystem& GetPadModuleSystem() const { return PadModuleSystem; }
  TPurePadModuleSystem& GetPadStackTable() { return PadModuleSystem; }
  TPurePCBPlanarSystem& GetPlanarSystem() { return PlanarSystem; }
  const TPurePCBPlanarSystem& GetPlanarSystem() const { return PlanarSystem; }

  // Nothing for nil. Otherwise Clear, then the id and Height, each text that is not
  // empty in the source (an empty one leaves this footprint's text), the pad-stack
  // table (ids 1..n in the source's id order), a copy of every pad in list order
  // with the next pad ids, and the free primitives with new ids per kind.
  void Assign(const TPureFootprint* source);

  // The per-footprint step of building a library's font list: adds nothing.
  void CollectFonts(TDFontSystem& fonts) const;

 private:
  std::int32_t Id = 0;
  std::string Name;
  std::string LibraryPath;  // the library file the footprint was read from
  std::string Description;
  std::string ExtraText;    // a fourth text, carried unchanged
  std::int32_t Height = 0;  // component height; not stored in the library file
  std::int32_t PadCounter = 0;  // last pad id given; Clear keeps it
  std::vector<std::unique_ptr<TBasePad>> Pads;
  TPurePadModuleSystem PadModuleSystem;
  TPurePCBPlanarSystem PlanarSystem;
};

}  // namespace board
