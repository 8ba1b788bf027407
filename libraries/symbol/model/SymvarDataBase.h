#pragma once
// A symbol library: a named file of library components with the library's options.
// TBaseSymvarDataBase is the data-only library that the file plug-ins build and read;
// TSymvarDataBase is the live library of one open document in the symbol editor, with
// its drawing context, its work sheet and the symbol round-trip flags.
//
// Component ids run 1..n without gaps and ComponentCounter is n: adding appends the
// next id, deleting closes the gap.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libraries/symbol/model/SymvarOption.h"
#include "platform/Canvas.h"
#include "schematic/model/SchComponent.h"

namespace schematic {
class TSchPCBView;
}

namespace symvar {

class TBaseSymvarDataBase {
 public:
  // No components, "Symvar.Symvar", not stored, modified.
  TBaseSymvarDataBase();
  TBaseSymvarDataBase(const TBaseSymvarDataBase&) = delete;
  TBaseSymvarDataBase& operator=(const TBaseSymvarDataBase&) = delete;
  ~TBaseSymvarDataBase();

  std::int32_t GetComponentCounter() const { return ComponentCounter; }
  const std::string& GetPath() const { return Path; }
  const std::string& GetFileName() const { return FileName; }
  std::uint8_t GetStored() const { return Stored; }
  std::uint8_t GetModified() const { return Modified; }
  // Short texts: cut to 255 bytes.
  void SetPath(std::string_view value);
  void SetFileName(std::string_view value);
  void SetStored(std::uint8_t value) { Stored = value; }
  void SetModified(std::uint8_t value) { Modified = value; }
  TSymvarOption& GetOption() { return Option; }
  const TSymvarOption& GetOption() const { return Option; }

  // Frees every component, last first; the counter becomes 0.
  void Clear();
  // The options, a copy of each component (ids 1..n), path, file name and both flags.
  void Assign(const TBaseSymvarDataBase* source);
  std::int32_t GetComponentCount() const { return static_cast<std::int32_t>(Components.size()); }
  // 0-based; nil outside.
  schematic::TSchComponent* GetComponent(std::int32_t index) const;
  // Appends a copy with the next id; mode 1 also brings it back to library form
  // (at the origin, orientation 0). The caller keeps its component.
  void AddComponent(const schematic::TSchComponent* component, std::uint8_t mode);
  // The first component of the id, showing the part given; nil when none has the id.
  schematic::TSchComponent* FindComponent(std::int32_t id, std::int32_t partNumber) const;
  // Mode 1 unless a component of the same library reference (letter case ignored) exists.
  void AddComponentUnique(const schematic::TSchComponent* component);
  // Frees the first component of the id and closes the gap in the ids.
  void DeleteComponent(std::int32_t id);
  // Mode 1 numbers the components above id one lower, mode 0 those from id up one
  // higher; each one touched shows its part 1.
  void RenumberComponents(std::int32_t id, std::uint8_t mode);
  // By library reference, letter case ignored; equal references keep their order.
  void SortComponents();
  // The display unit in world units: the metric unit when metric is on, else the
  // imperial one, 0 when both are off.
  std::int32_t GetUnitSize() const;
  // Both unit switches inverted.
  void ToggleUnitSystem();

 protected:
  std::int32_t ComponentCounter = 0;
  std::string Path;      // the folder, with its trailing separator
  std::string FileName;  // with its extension
  std::uint8_t Stored = 0;
  std::uint8_t Modified = 1;
  std::vector<std::unique_ptr<schematic::TSchComponent>> Components;
  TSymvarOption Option;
};

class TSymvarDataBase : public TBaseSymvarDataBase {
 public:
  void SetCanvas(platform::Canvas* canvas, const schematic::TSchPCBView* view, platform::Canvas* secondCanvas) {
    Canvas = canvas;
    View = view;
    SecondCanvas = secondCanvas;
  }
  std::uint8_t GetRoundTrip() const { return RoundTrip; }
  void SetRoundTrip(std::uint8_t value) { RoundTrip = value; }
  std::uint8_t GetRoundTripSaved() const { return RoundTripSaved; }
  void SetRoundTripSaved(std::uint8_t value) { RoundTripSaved = value; }
  // The work sheet, centred on the origin, top the larger y.
  TRect GetSheetRect() const { return {SheetLeft, SheetTop, SheetRight, SheetBottom}; }

  // From the options' sheet size: landscape lays the width along x, portrait along y;
  // another orientation keeps the rectangle.
  void UpdateSheetRect();
  // The sheet filled in the workspace colour, its border while shown.
  void DrawSheet();
  // The two axes through the origin across the sheet.
  void DrawAxes(std::uint8_t flag);
  // Each component's designator and comment to the right of its part 1's graphics.
  void PlaceComponentTexts();
  // "Symvar2.txt" in the folder: the count and each component's reference and
  // description in two columns. False, the old file left as it was, when it cannot be
  // written.
  bool WriteComponentReport(std::string_view folder, std::string* error = nullptr) const;
  // The report's text (code page 936 bytes).
  std::string ComponentReportText() const;

 private:
  platform::Canvas* Canvas = nullptr;        // borrowed: the back buffer
  platform::Canvas* SecondCanvas = nullptr;  // borrowed, kept only
  const schematic::TSchPCBView* View = nullptr;
  std::uint8_t RoundTrip = 0;       // opened for the schematic editor's symbol round trip
  std::uint8_t RoundTripSaved = 0;  // the round trip's answer byte
  std::int32_t SheetLeft = 0;
  std::int32_t SheetTop = 0;
  std::int32_t SheetRight = 0;
  std::int32_t SheetBottom = 0;
};

}  // namespace symvar
