#pragma once
// One design-rule violation of a board: the objects involved (only referred to;
// the board owns them and must drop the record before changing them), the rule
// value broken, the marker point, the layer and the one-line message. The "1"
// slots hold the main object, the "2" slots its partner. Coordinates and values
// in 1/10000 mil.

#include <cstdint>
#include <string>

#include "board/model/display/Layer.h"
#include "geometry/GeoTypes.h"

namespace board {

class TElecPad;
class TElecVia;
class TPCBArc;
class TPCBCircle;
class TPCBComponent;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TSmartCopper;
class TTrack;
class TTrackSeg;

// Kind codes of a record's main object.
enum : std::uint8_t {
  kErrorArc = 17,
  kErrorLine = 20,
  kErrorRectangle = 22,
  kErrorPolygon = 23,
  kErrorCircle = 25,
  kErrorPad = 26,
  kErrorVia = 27,
  kErrorSegment = 32,
  kErrorComponent = 36,
  kErrorUnrouted = 41,
};

// How numbers of a message read: board units per display unit, the rounding
// factor (1/factor of the display unit) and the unit text after each number.
struct TErrorUnit {
  std::string Text = "Mil";
  std::int32_t Factor = 1000;
  std::int32_t Scale = 10000;
};

// The unit that goes with a board's unit scale, as the board document names it:
// 10000 reads in "mils" to 1/1000, 393700 in "mm" to 1/10000; another scale
// keeps the record's default text and factor.
TErrorUnit ErrorUnitOfScale(std::int32_t scale);

class TErrorInfo {
 public:
  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetSequenceNumber() const { return SequenceNumber; }
  const std::string& GetMessage() const { return Message; }
  const std::string& GetSeverity() const { return Severity; }
  const std::string& GetFileName() const { return FileName; }
  const std::string& GetFolder() const { return Folder; }
  TPoint GetMarker() const { return Marker; }
  std::int32_t GetValue() const { return Value; }
  std::int32_t GetMaxValue() const { return MaxValue; }
  const TErrorUnit& GetUnit() const { return Unit; }
  std::uint8_t GetKind() const { return Kind; }

  void SetKind(std::uint8_t kind) { Kind = kind; }
  void SetLayer(std::int32_t layer) { Layer = layer; }
  void SetSequenceNumber(std::int32_t n) { SequenceNumber = n; }
  void SetMarker(TPoint p) { Marker = p; }
  void SetValue(std::int32_t value) { Value = value; }
  void SetMaxValue(std::int32_t value) { MaxValue = value; }
  void SetUnit(const TErrorUnit& unit) { Unit = unit; }
  // Short texts: cut at 255 bytes.
  void SetFileName(const std::string& name);
  void SetFolder(const std::string& folder);

  // Message and severity for the record's kind and the sub-type; a sub-type the
  // kind has no message for leaves the message empty (still a violation).
  void BuildText(std::int32_t subType);
  // Kind 41 and sub-type 1 only: "Net " name " Has Not Routed" (empty without a
  // track) and the severity "Error".
  void BuildNetText(std::int32_t subType, const std::string& netName);

  // The object is one the record names, compared by identifiers: a component by
  // its own, a track by its net (any track of the net), a pad by component and
  // pad, a via or segment by net, track and sequence number, a free primitive by
  // its net (any primitive of that kind and net). Other classes answer false.
  bool Involves(const TPCBComponent* object) const;
  bool Involves(const TTrack* object) const;
  bool Involves(const TElecPad* object) const;
  bool Involves(const TElecVia* object) const;
  bool Involves(const TTrackSeg* object) const;
  bool Involves(const TPCBLine* object) const;
  bool Involves(const TPCBArc* object) const;
  bool Involves(const TPCBCircle* object) const;
  bool Involves(const TPCBPolygon* object) const;
  bool Involves(const TPCBRectangle* object) const;
  template <class Other>
  bool Involves(const Other*) const {
    return false;
  }

  // An unfilled circle of radius 20 mil about the marker on the current view and
  // canvas, in `colour` (useColour 1) or the colour table's DRC colour; the pen and
  // brush are put back. Nothing without a view or canvas.
  void DrawMarker(TColorValue colour, std::uint8_t useColour) const;

  // Sets the error mark of every object the record names.
  void MarkObjects() const;

  // The object slots, filled by the tests.
  TTrack* Track = nullptr;
  TPCBComponent* Component1 = nullptr;
  TPCBComponent* Component2 = nullptr;
  TElecPad* Pad1 = nullptr;
  TElecPad* Pad2 = nullptr;
  TElecVia* Via1 = nullptr;
  TElecVia* Via2 = nullptr;
  TTrackSeg* Segment1 = nullptr;
  TTrackSeg* Segment2 = nullptr;
  TPCBLine* Line1 = nullptr;
  TPCBArc* Arc1 = nullptr;
  TPCBPolygon* Polygon1 = nullptr;
  TPCBRectangle* Rectangle1 = nullptr;
  TPCBCircle* Circle1 = nullptr;
  TPCBLine* Line2 = nullptr;
  TPCBArc* Arc2 = nullptr;
  TPCBPolygon* Polygon2 = nullptr;
  TPCBRectangle* Rectangle2 = nullptr;
  TPCBCircle* Circle2 = nullptr;
  // A pour whose poured copper is the main object or the partner: its record is
  // the copper polygon's, the polygon's point being the first vertex of the
  // pour's outline. Only the text is built from it.
  TSmartCopper* Pour1 = nullptr;
  TSmartCopper* Pour2 = nullptr;

 private:
  std::int32_t Layer = 0;
  std::int32_t SequenceNumber = 0;
  std::string Message;
  std::string Severity;
  std::string FileName;
  std::string Folder;
  TPoint Marker{0, 0};
  std::int32_t Value = 0;
  std::int32_t MaxValue = 0;
  TErrorUnit Unit;
  std::uint8_t Kind = 0;
};

}  // namespace board
