#pragma once
// One open footprint library of the footprint editor: its footprints with the id
// counter that names them, file name and folder, board option, colours, layer
// stack and object filter, and the sheet and origin its editing frame draws on.
// The board editor's footprint library (board/model/footprints) is another class of the same
// name; this one lives in the namespace fotrel.

#include <cstdint>
#include <ctime>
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

namespace platform {
class Canvas;
}

namespace board {
class TPureFotrelDatabase;
class TSchPCBView;
}

namespace fotrel {

using board::TCheckRuleError;
using board::TFootprint;

class TFotrelDatabase {
 public:
  static constexpr const char* kDefaultFileName = "Fotrel.Fotrel";
  static constexpr std::int32_t kMetricUnitFactor = 393700;    // units per mm
  static constexpr std::int32_t kImperialUnitFactor = 10000;   // units per mil
  // The colour of the origin axes.
  static constexpr board::TColorValue kAxisColour = board::RGB(192, 192, 192);

  // Mode 1 starts with one empty footprint of id 0 (counter 0); any other mode with
  // none (counter 0). Board option of kind 3, new colours and layer stack, file
  // name "Fotrel.Fotrel", has-file and round-trip bytes 0, modified 1, origin (0,
  // 0), the sheet from the board option, the filter bound to the layer stack.
  explicit TFotrelDatabase(std::uint8_t mode);
  // Frees the settings, then every footprint from the last.
  ~TFotrelDatabase();
  TFotrelDatabase(const TFotrelDatabase&) = delete;
  TFotrelDatabase& operator=(const TFotrelDatabase&) = delete;

  std::uint8_t GetMode() const { return Mode; }
  std::uint8_t GetModified() const { return Modified; }
  TPoint GetOrigin() const { return Origin; }
  std::int32_t GetLastFootprintId() const { return LastFootprintId; }
  std::uint8_t GetRoundTripFlag() const { return RoundTripFlag; }
  std::uint8_t GetRoundTripAnswer() const { return RoundTripAnswer; }
  const TRect& GetSheet() const { return Sheet; }
  const std::string& GetFileName() const { return FileName; }
  const std::string& GetFolder() const { return Folder; }
  std::uint8_t GetHasFile() const { return HasFile; }

  // Each stores only a changed value (SetModified stores it always).
  void SetFileName(std::string_view value);
  void SetFolder(std::string_view value);
  void SetModified(std::uint8_t flag) { Modified = flag; }
  void SetHasFile(std::uint8_t flag);
  void SetRoundTripFlag(std::uint8_t flag);
  void SetRoundTripAnswer(std::uint8_t flag);
  void SetOrigin(const TPoint& point);

  board::TPCBBoardOption& GetBoardOption() { return BoardOption; }
  board::TPCBsystemColor& GetSystemColor() { return SystemColor; }
  board::TLayerStack& GetLayerStack() { return LayerStack; }
  board::TFigFilter& GetFilter() { return Filter; }

  // Coordinate units per display unit: 393700 for the metric unit (0), else 10000.
  std::int32_t GetUnitFactor() const;
  // "mm" for the metric unit, "mil" otherwise.
  std::string GetUnitText() const;
  // The unit becomes 1 unless it is 1, then 0.
  void ToggleUnit();
  // The sheet from the board option: left = area x, right = x + width, bottom =
  // area y, top = y + height.
  void UpdateSheetExtents();

  // ---- footprints ----
  std::int32_t GetFootprintCount() const { return static_cast<std::int32_t>(Footprints.size()); }
  // Nil outside 0..count-1.
  TFootprint* GetFootprint(std::int32_t index) const;
  // The first footprint of that id, else nil.
  TFootprint* FindFootprintByID(std::int32_t id) const;
  // Appends an empty footprint numbered with the counter grown by one; returns its id.
  std::int32_t NewFootprint();
  // Takes the footprint over, numbered with the counter grown by one. Nothing for nil.
  void AddFootprint(std::unique_ptr<TFootprint> footprint);
  // Appends a copy (CopyFrom, primitives numbered anew) numbered with the counter
  // grown by one. Nothing for nil.
  void AddFootprintCopy(const TFootprint* footprint);
  // Appends an empty footprint of id 0 and sets the counter to 0.
  void AddEmptyFootprint();
  // Frees the first footprint of that id, lowers every id above it and the counter
  // by one. Nothing when none has it.
  void DeleteFootprintById(std::int32_t id);
  // Lowers by one every footprint id greater than the given id.
  void CloseIdGap(std::int32_t id);
  // From the last footprint to the first, deletes every one without pads and primitives.
  void DeleteEmptyFootprints();
  // Frees every footprint from the last; the counter becomes -1 in mode 1, else 0.
  void ClearFootprints();
  // Sorts the list by name ignoring case (equal names keep their order); ids stay.
  void SortByName();
  // Negative, 0 or positive as a's name sorts before, with or after b's, ignoring case.
  static int CompareFootprintNames(const TFootprint& a, const TFootprint& b);
  // A footprint other than the last one in the list has the name (ignoring case);
  // false for fewer than two footprints.
  bool IsNameUsedBeforeLast(std::string_view name) const;
  // Every footprint's duplicate pad name check, in the board option's unit, into
  // the one findings list.
  void CheckDuplicatePadNames(std::vector<std::unique_ptr<TCheckRuleError>>& findings) const;
  // Every footprint's primitives recompute their outlines without a canvas.
  void RefreshPrimitives();
  // The library listing with the given date and time: the library's name (with
  // ".Fotrel" added to it), the date and time, the footprint count and the names
  // in list order, each line ended by a space and CR LF.
  std::string BuildListing(const std::tm& when) const;
  // Writes the listing of now to folder + file name + ".txt", replacing the file
  // atomically. False, the reason in `error` and no partial file, when it cannot
  // be written.
  bool WriteListing(std::string_view folder, std::string* error = nullptr) const;

  // ---- the data-only form and files ----
  // The data-only library takes the origin, layer stack, colours and board option,
  // then a data-only copy of every footprint in list order, each numbered with its
  // next id.
  void CopyToPure(board::TPureFotrelDatabase& pure) const;
  // Frees every footprint; takes the origin, layer stack, colours and board option
  // of the data-only library and a live copy of each of its footprints, numbered
  // with the next ids; every text whose font id is in the data-only font table
  // takes that font; sorted by name; has-file 1, modified 0.
  void FillFromPure(board::TPureFotrelDatabase& pure);
  // Reads folder + fileName (the folder ends with a separator) into a data-only
  // library and fills this one from it; then the folder and name are the file's.
  // A file that cannot be read shows "The File Format Is Error " and gives false,
  // with the library, its name, folder and flags as they were.
  bool LoadFromFile(std::string_view folder, std::string_view fileName);
  // Writes a fresh data-only copy to folder + fileName, replacing the file
  // atomically. Only a successful write clears the modified flag; a failure gives
  // false, the reason in `error`, and leaves the flag and the old file as they were.
  bool SaveToFile(std::string_view folder, std::string_view fileName, std::string* error = nullptr);

  // ---- drawing on the editing frame's canvas through its view ----
  // DrawSheet, DrawSheetGrid, DrawOriginAxes.
  void DrawBackground(platform::Canvas& canvas, const board::TSchPCBView& view);
  // Updates the sheet; its border in black (display-sheet on), then its fill in the
  // workspace-start colour of the current system colours.
  void DrawSheet(platform::Canvas& canvas, const board::TSchPCBView& view);
  // With the display-sheet switch on: visible grid 2 over the sheet, at its
  // multiples counted from 0, as lines or 2-pixel dots in the library's colour.
  void DrawSheetGrid(platform::Canvas& canvas, const board::TSchPCBView& view) const;
  // Grey lines through (0, 0) across the sheet.
  void DrawOriginAxes(platform::Canvas& canvas, const board::TSchPCBView& view) const;
  // Fills the area (clamped to the sheet) with the library's workspace-start
  // colour, then, when visible grid 2 is more than 10 pixels, its grid aligned to
  // the origin.
  void DrawGridInArea(platform::Canvas& canvas, const board::TSchPCBView& view, const TRect& area) const;
  // The area's left and bottom edges moved up onto the grid of visible grid 2
  // counted from the origin (an edge above the origin already on a line moves a
  // whole step), its right and top edges onto whole steps from them, remainders
  // dropped. Unchanged for a grid step that is not positive.
  TRect AlignAreaToGrid(const TRect& area) const;

 private:
  board::TLayerStack LayerStack;
  board::TPCBsystemColor SystemColor;
  board::TFigFilter Filter;
  std::uint8_t Modified = 1;
  TPoint Origin{0, 0};
  std::int32_t LastFootprintId = 0;
  std::uint8_t Mode = 0;
  std::uint8_t RoundTripFlag = 0;
  std::uint8_t RoundTripAnswer = 0;
  TRect Sheet{0, 0, 0, 0};
  std::string FileName = kDefaultFileName;
  std::string Folder;
  std::uint8_t HasFile = 0;
  board::TPCBBoardOption BoardOption{board::TPCBBoardOption::kLibraryKind};
  std::vector<std::unique_ptr<TFootprint>> Footprints;
};

}  // namespace fotrel
