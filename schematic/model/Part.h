#pragma once
// One part of a symbol (one gate of a package): its own graphics container, its pins,
// its reference point and orientation and three stored flags. Parts are numbered 1..n
// in their component and the number is the part's id. TBasePart is the data side that
// the file libraries fill; TPart draws, hit-tests, snaps and selects on a canvas.
//
// A part made with TListOwnership::Refers is a selection set: its pin and graphic
// lists point at objects of another part and it frees none of them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"

namespace schematic {

class TSchPCBView;
class TFindTextsys;

class TBasePart : public TBaseShape {
 public:
  explicit TBasePart(TListOwnership ownership = TListOwnership::Owns);
  TBasePart(const TBasePart&) = delete;
  TBasePart& operator=(const TBasePart&) = delete;
  ~TBasePart();

  // Shape flags, origin (0, 0), hidden pins not shown, flags A, B, C = 0, 1, 1. The
  // orientation is kept.
  void Init();

  TPoint GetLocation() const { return Location; }
  std::int32_t GetOrientation() const { return Orientation; }
  void SetOrientation(std::int32_t value) { Orientation = value; }
  std::uint8_t GetShowHiddenPins() const { return ShowHiddenPins; }
  void SetShowHiddenPins(std::uint8_t value) { ShowHiddenPins = value; }
  std::uint8_t GetPartFlagA() const { return PartFlagA; }
  void SetPartFlagA(std::uint8_t value) { PartFlagA = value; }
  std::uint8_t GetPartFlagB() const { return PartFlagB; }
  void SetPartFlagB(std::uint8_t value) { PartFlagB = value; }
  std::uint8_t GetPartFlagC() const { return PartFlagC; }
  void SetPartFlagC(std::uint8_t value) { PartFlagC = value; }
  TSchPlanarSystem& GetPlanarSystem() { return Graphics; }
  const TSchPlanarSystem& GetPlanarSystem() const { return Graphics; }
  // Borrowed; the part moves and draws it but never frees it.
  TParameterText* GetParameterText() const { return ParameterText; }
  void SetParameterText(TParameterText* text) { ParameterText = text; }

  // Pins.
  // A copy numbered from the pin counter.
  void AddCopyPin(const TPin* pin);
  // The pin itself (ownership passes to an owning part).
  void AddPin(TPin* pin);
  TPin* FindPin(std::int32_t id) const;
  TPin* GetPin(std::int32_t index) const;
  void DeletePin(std::int32_t id);
  void RemoveAtPin(std::int32_t index);
  // Swaps the whole contents of the part's pin of the same id with the given pin.
  void UpdatePin(TPin& pin);
  std::int32_t GetPinCount() const { return static_cast<std::int32_t>(Pins.size()); }
  std::int32_t GetPinCounter() const { return PinCounter; }
  const std::vector<TPin*>& GetPins() const { return Pins; }

  // The graphics, passed through to the container.
#define SCH_PART_KIND(Kind, Type, List)                                                              \
  void AddCopy##Kind(const Type* object) { Graphics.Add##Kind(object); }                              \
  void Add##Kind(Type* object) { Graphics.Attach##Kind(object); }                                     \
  Type* Find##Kind(std::int32_t id) const { return Graphics.Find##Kind##ById(id); }                   \
  Type* Get##Kind(std::int32_t index) const { return Graphics.Get##Kind(index); }                     \
  void Delete##Kind(std::int32_t id) { Graphics.Delete##Kind##ById(id); }                             \
  void RemoveAt##Kind(std::int32_t index) { Graphics.Detach##Kind##At(index); }                       \
  void Update##Kind(const Type* object) { Graphics.Update##Kind(object); }                            \
  std::int32_t Get##Kind##Count() const { return Graphics.Get##Kind##Count(); }                       \
  std::int32_t Get##Kind##Counter() const { return Graphics.GetLast##Kind##Id(); }
  SCH_PLANAR_KINDS(SCH_PART_KIND)
#undef SCH_PART_KIND

  // Nothing at the origin; else MoveBy the difference.
  void SetLocation(const TPoint& point);
  // The origin, every pin, the graphics and the parameter text.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // By 90, 180 or 270 about the origin (aboutOwn 1) or the point: the origin, the
  // orientation (less 360 once it reaches 360), every pin and the graphics.
  void Rotate(const TPoint& center, std::int32_t angle, std::uint8_t aboutOwn);
  // Pins and graphics mirrored about the origin (aboutOwn 1) or the point: axis code
  // 0 left to right, 1 top to bottom. Origin and orientation stay.
  void Mirror(const TPoint& center, std::uint8_t axis, std::uint8_t aboutOwn);
  // Location and orientation stored without moving anything.
  void SetPlacement(const TPoint& point, std::int32_t angle) {
    Location = point;
    Orientation = angle;
  }
  // Back to the origin (0, 0), then every pin and graphic freed; the counters stay.
  void FreeAll();
  // Forget the pins / every object without freeing.
  void ClearPins() { Pins.clear(); }
  void ClearAll();
  // Graphics, pins and the parameter text.
  std::int32_t ObjectCount() const;
  // Pins numbered 1..n afresh, graphics with their ids; the parameter text is not copied.
  void Assign(const TBasePart* source);
  // Each pin's length set again, which places its texts.
  void RefreshPins();

 protected:
  TPoint Location{0, 0};
  std::int32_t Orientation = 0;  // 0, 90, 180, 270
  std::uint8_t PartFlagA = 0;    // stored and copied only
  std::uint8_t ShowHiddenPins = 0;
  std::uint8_t PartFlagB = 1;
  std::uint8_t PartFlagC = 1;
  TSchPlanarSystem Graphics;
  std::vector<TPin*> Pins;
  std::int32_t PinCounter = 0;
  TParameterText* ParameterText = nullptr;
  TListOwnership Ownership;
};

class TPart : public TBasePart {
 public:
  explicit TPart(TListOwnership ownership = TListOwnership::Owns) : TBasePart(ownership) {}

  // Stores both and hands them to the graphics; gives the graphics back.
  TSchPlanarSystem& SetCanvas(platform::Canvas* canvas, const TSchPCBView* view);
  std::uint8_t GetDrawMode() const { return DrawMode; }

  // The pins shown (all of them when the part shows hidden pins), each with its mark;
  // found is 1 when any took part.
  void GetPinsBoundRect(std::uint8_t& found, TRect& rect) const;
  // Parameter text, pins and graphics; the rectangle is left alone when none exists.
  void GetBoundRect(TRect& rect) const;
  void GetGraphicsBoundRect(TRect& rect) const { Graphics.GetBoundRect(rect); }
  // Inside the union of every pin (hidden ones too) and every graphic's box.
  bool HitTest(std::int32_t x, std::int32_t y) const;
  // Within the part's box widened by the distance, the first pin that captures.
  bool Snap(TPoint& point, std::int32_t& pinId, std::int32_t distance, std::uint8_t snapFlag,
            std::uint8_t kind) const;
  // Culled; graphics in the mode (text flag 0), then the pin outlines.
  void Draw(std::uint8_t mode, std::uint8_t pinFlag);
  // Culled; parameter text, graphics with the text flag, then the pins: with the
  // override, marks and the given show-hidden value; else the part's own.
  void DrawFull(std::uint8_t mode, std::uint8_t showHidden, std::uint8_t override, std::uint8_t textFlag);
  // The symbol editor's form of DrawFull.
  void Draw(std::uint8_t mode, std::uint8_t showHidden, std::uint8_t textBox, std::uint8_t override) {
    DrawFull(mode, showHidden, override, textBox);
  }
  void DrawPinOutlines(std::uint8_t showHidden, std::uint8_t pinFlag);
  void DrawPins(std::uint8_t marks, std::uint8_t showHidden, std::uint8_t textFlag);
  // Shown pins forget the net they joined by name; every pin its reported and netted marks.
  void ResetPinsCheckState();
  void FlagAllPins();

  // Graphics first, then the pins: a click at client pixel (x, y) (see
  // TSchPlanarSystem::ClickSelect); selected objects join the selection part and
  // are drawn highlighted unless draw is 0.
  void SelectAt(TPart& selection, std::uint8_t mode, std::int32_t x, std::int32_t y, std::uint8_t exclusive,
                std::uint8_t draw = 1);
  // Objects strictly inside (inside 1) or outside the world area.
  void SelectInRect(TPart& selection, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::uint8_t select, std::uint8_t inside);
  void DeselectAll();
  // Pin texts: exact 1 equal (number, then name; which text 1 or 2), else containing
  // (name, then number; which text 0), letter case ignored; kind 46.
  void FindPinTexts(std::string_view pattern, std::uint8_t exact, std::int32_t partId, std::int32_t documentIndex,
                    TFindTextsys& results) const;
  void FindGraphicTexts(std::string_view pattern, std::uint8_t exact, std::int32_t partId,
                        std::int32_t documentIndex, TFindTextsys& results) const {
    Graphics.FindText(pattern, exact, partId, documentIndex, results);
  }

 private:
  void DrawPinHighlighted(TPin& pin);

  platform::Canvas* Canvas = nullptr;  // borrowed
  const TSchPCBView* View = nullptr;   // borrowed
  std::uint8_t DrawMode = 0;
};

}  // namespace schematic
