#pragma once
// The board editor's footprint library: footprints with dense ids, plus the board
// option, colours, layer stack and object filter that go with them. A board
// document owns one (the footprints its components use), and so does every
// installed library entry. It is filled from a footprint library file through the
// data-only snapshot (TPureFotrelDatabase) and turned back into one for saving.
// The footprint editor's library of the same name lives in the namespace fotrel.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/GeoTypes.h"
#include "board/model/footprints/Footprint.h"

namespace board {

class TDFontSystem;
class TPureFootprint;
class TPureFotrelDatabase;
class TPurePCBPlanarSystem;

class TFotrelDatabase {
 public:
  static constexpr const char* kDefaultFileName = "Fotrel.Fotrel";

  // Mode 1 holds an empty footprint of id 0 (LastFootprintId 0), any other mode
  // none (LastFootprintId 0). Board option of kind 3, new colours and layer stack,
  // file name "Fotrel.Fotrel", not loaded, new, the work area from the board
  // option, reference point (0, 0), the filter bound to the layer stack.
  explicit TFotrelDatabase(std::uint8_t mode);
  // The settings go, then every footprint from the last.
  ~TFotrelDatabase();
  TFotrelDatabase(const TFotrelDatabase&) = delete;
  TFotrelDatabase& operator=(const TFotrelDatabase&) = delete;

  TPCBBoardOption& GetBoardOption() { return BoardOption; }
  TPCBsystemColor& GetColors() { return Colors; }
  TLayerStack& GetLayerStack() { return LayerStack; }
  TFigFilter& GetFilter() { return Filter; }

  std::uint8_t GetIsNew() const { return IsNew; }
  std::uint8_t GetIsLoaded() const { return IsLoaded; }
  std::uint8_t GetMode() const { return Mode; }
  TPoint GetReferencePoint() const { return ReferencePoint; }
  std::int32_t GetLastFootprintId() const { return LastFootprintId; }
  // Left, top, right, bottom of the board option's area (Top the larger y).
  const TRect& GetWorkArea() const { return WorkArea; }
  const std::string& GetFileName() const { return FileName; }
  const std::string& GetFolder() const { return Folder; }

  // Each stores only a changed value (texts compared case-sensitively).
  void SetFileName(std::string_view value);
  void SetFolder(std::string_view value);
  void SetIsLoaded(std::uint8_t flag);
  void SetIsNew(std::uint8_t flag);
  void SetReferencePoint(const TPoint& point);
  // (origin x, origin y + height, origin x + width, origin y) of the board option's
  // area; sums beyond 32 bits are held at the limits.
  void UpdateWorkArea();

  // ---- footprints ----
  std::int32_t GetFootprintCount() const { return static_cast<std::int32_t>(Footprints.size()); }
  // Nil outside 0..count-1.
  TFootprint* GetFootprint(std::int32_t index) const;
  // The first footprint of that id; nil when none.
  TFootprint* FindFootprintByID(std::int32_t id) const;
  // The first footprint in list order with the name among its alternative names or
  // as its Name, ignoring case; nil when none.
  TFootprint* FindFootprintByName(std::string_view name) const;
  // The first footprint whose Name equals the text cut to 32 characters, ignoring case.
  TFootprint* FindFootprintByShortName(std::string_view name) const;

  // Appends a new empty footprint with id LastFootprintId + 1; returns the id.
  std::int32_t NewFootprint();
  // Appends an empty footprint of id 0 and sets LastFootprintId 0.
  void AddEmptyFootprint();
  // Nothing for nil, or when uniqueName is 1 and a footprint of the same Name
  // (ignoring case) is in the list. Otherwise appends a copy (the footprint's
  // Assign) with id LastFootprintId + 1.
  void AddFootprint(TFootprint* footprint, std::uint8_t uniqueName);
  // Takes the footprint over with id LastFootprintId + 1. Nothing for nil.
  void AddFootprintObject(std::unique_ptr<TFootprint> footprint);
  // 0 for nil; the id of an equal footprint (FindSameFootprint) when there is one;
  // otherwise appends a copy (CopyWithIds with 0) that takes the id
  // LastFootprintId + 1 and the given Name, and returns that id.
  std::int32_t AddOrFindFootprint(const TFootprint* footprint);
  // The id of the first footprint in list order that IsSameFootprint finds equal to
  // the given one, else 0.
  std::int32_t FindSameFootprint(const TFootprint* footprint) const;
  // The footprint of id `id` is compared with those of ids 1 .. count-1 other than 0
  // and itself (IsSameFootprint(other, target)); at the first equal one `id` becomes
  // its id and the answer is true. False, `id` unchanged, when none is equal or
  // fewer than two footprints exist.
  bool FindDuplicateOf(std::int32_t& id) const;
  // Equal Names ignoring case, a has pads, both have as many, and for every pad of a
  // the pad of b found by a's designator (first 32 characters, ignoring case) is
  // the same pad (TPad::IsSamePad). False for nil.
  static bool IsSameFootprint(const TFootprint* a, const TFootprint* b);

  // Frees the first footprint of that id, lowers every greater id and
  // LastFootprintId by one; nothing when none has it.
  void DeleteFootprint(std::int32_t id);
  // As DeleteFootprint, but the footprint is handed to the caller, who owns it
  // now; nil when none has that id.
  [[nodiscard]] std::unique_ptr<TFootprint> TakeFootprint(std::int32_t id);
  // Frees every footprint, last first; LastFootprintId -1 in mode 1, else 0.
  void DeleteAll();
  // Empties the list and hands the footprints to the caller, who owns them now.
  [[nodiscard]] std::vector<std::unique_ptr<TFootprint>> ClearListOnly();
  // From the last list position to the first, deletes every footprint without
  // primitives and pads.
  void RemoveEmptyFootprints();
  // Mode 1 only: DeleteAll, then a copy of each footprint of the other library in
  // its list order (AddFootprint with 0).
  void CopyFrom(const TFotrelDatabase& other);
  // Sorts the list by Name ignoring case (equal names keep their order); ids stay.
  void SortByName();
  // Each footprint's bounding-box update with the flag.
  void UpdateBoundingBoxes(std::uint8_t flag);
  // Each footprint's RegisterFonts with the table.
  void RegisterFonts(TDFontSystem& fonts);
  // Every text of every footprint takes the table's font of its FontID; a text
  // without such a font is left as it is.
  void ApplyFonts(const TDFontSystem& fonts);

  // ---- snapshots and files ----
  // DeleteAll; the reference point, layer stack, colours and board option from the
  // snapshot; a live copy of each snapshot footprint in its list order, appended
  // with the next ids; ApplyFonts with the snapshot's font table; SortByName;
  // loaded, not new.
  void LoadFromSnapshot(TPureFotrelDatabase& snapshot);
  // The snapshot takes the reference point, layer stack, colours and board option,
  // then a data-only copy of each footprint in id order 0 .. LastFootprintId (the
  // first of an id in list order), each given the snapshot's next id. With
  // snapshotIds, (*snapshotIds)[id] is the snapshot id the footprint of that id
  // was given, -1 for an id no footprint has, so references can follow.
  void SaveToSnapshot(TPureFotrelDatabase& snapshot, std::vector<std::int32_t>* snapshotIds = nullptr) const;
  // Reads the file folder + fileName (a plain concatenation: the folder ends with a
  // separator) into a new snapshot with messages on, then takes the folder, file
  // name, loaded flag and the snapshot's contents. A file that cannot be read
  // (wrong magic or version, damaged) shows "The File Format Is Error ", leaves the
  // library and its flags as they were and gives false.
  bool OpenFile(std::string_view folder, std::string_view fileName);
  // Loaded, not new.
  void MarkLoaded();

 private:
  TLayerStack LayerStack;
  TPCBsystemColor Colors;
  TFigFilter Filter;  // bound to LayerStack, so the library never moves
  std::uint8_t IsNew = 1;
  TPoint ReferencePoint{0, 0};
  std::int32_t LastFootprintId = 0;
  std::uint8_t Mode = 0;
  TRect WorkArea{0, 0, 0, 0};
  std::string FileName = kDefaultFileName;
  std::string Folder;
  std::uint8_t IsLoaded = 0;
  TPCBBoardOption BoardOption{TPCBBoardOption::kLibraryKind};
  std::vector<std::unique_ptr<TFootprint>> Footprints;  // owned; list order, not id order
};

// Conversions between live and data-only objects; each does nothing when an
// argument is nil.
// Copies of the live container's arcs, lines, texts, circles, rectangles and
// polygons, kind by kind in that order, numbered anew.
void ConvertPlanarToPure(const TPCBPlanarSystem* live, TPurePCBPlanarSystem* pure);
// The same from the data-only container into the live one, numbered anew.
void ConvertPlanarFromPure(TPCBPlanarSystem* live, const TPurePCBPlanarSystem* pure);
// Clears the data-only footprint's primitives, pad stacks and pads; copies Id, the
// four texts and Height, the pad-stack table, every pad (numbered anew from 1, each
// with the id of the pad stack it is bound to) and the primitives.
void ConvertFootprintToPure(const TFootprint* live, TPureFootprint* pure);
// Clears the live footprint; copies Id, the four texts and Height, the pad-stack
// table, a pad of every stored pad (AddPad) and the primitives.
void ConvertFootprintFromPure(TFootprint* live, const TPureFootprint* pure);

}  // namespace board
