// The embedded dimension section of the Protel/Altium writer: one "Embedded"
// record per dimension of nine kinds (linear, centre mark, angular, radius,
// leader, datum, baseline, linear diameter, radial diameter). Every record of a
// kind carries the same INDEXFORSAVE; the number grows by one after each kind
// that has objects, but for the last kind.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"
#include "platform/NumberText.h"

namespace board {

namespace {

using platform::Extended;

// The keys that follow POLYGONOUTLINE, by kind.
enum class THeadOrder { Plain, Baseline, CentreMark, Diameter };

// The baseline flag changes nothing but the fallback word: code 0, or a code above 9, gives
// "Automatic" for a baseline record and "Auto" for the other kinds that use this table.
const char* TextPositionA(std::uint8_t code, bool baseline) {
  switch (code) {
    case 1: return "Aligned - Center";
    case 2: return "Aligned - Top";
    case 3: return "Aligned - Bottom";
    case 4: return "Aligned - Right";
    case 5: return "Aligned - Left";
    case 6: return "Aligned - Inside Right";
    case 7: return "Aligned - Inside Left";
    case 8: return "Unidirectional";
    case 9: return "Manual";
    default: return baseline ? "Automatic" : "Auto";
  }
}

// The shorter code set, used by the radial and datum records. The numbers do not match those of
// TextPositionA: code 1 is "Unidirectional" here and "Aligned - Center" there, so a writer has to
// call the function that fits its kind.
const char* TextPositionB(std::uint8_t code) {
  return code == 1 ? "Unidirectional" : code == 2 ? "Manual" : "Aligned";
}

// Code 0 and unknown codes come out as "Mils". The angular record does not use this table, because
// its unit code chooses between radians and degrees.
const char* UnitText(std::uint8_t unit) {
  switch (unit) {
    case 1: return "Millimeters";
    case 2: return "Inches";
    case 3: return "Centimeters";
    case 4: return "Automatic";
    default: return "Mils";
  }
}

// Code 1 alone gives "Outside"; other values count as "Inside".
const char* ArrowPositionText(std::uint8_t code) { return code == 1 ? "Outside" : "Inside"; }

// Angles are held in ten-thousandths of a degree. The long double divisor keeps the fraction, so
// 455000 becomes 45.5, where an integer division would cut it to 45.
std::string DegreesText(std::int64_t angle) { return platform::FloatToStr(angle / 10000.0L); }

// The kind's angle in degrees less 90; a wrapped one is brought to 0 or above.
std::string AngleMinus90(std::int32_t angle, bool wrapped) {
  // A stored 300000 is 30 degrees and gives -60; with wrapping it becomes 300. One turn is added
  // at most, which is enough for angles from 0 up.
  Extended degrees = angle / 10000.0L - 90;
  if (wrapped && degrees < 0) degrees += 360;
  return platform::FloatToStr(degrees);
}

// For the quarter turns this is the angle less 90, brought into one turn: 0 gives 270 and 1800000
// gives 90. The exception is 900000, which is written as "360" and not "0", so AngleMinus90 cannot
// stand in for this table.
std::string LinearDiameterAngle(std::int32_t angle) {
  switch (angle) {
    case 0: return "270";
    case 900000: return "360";
    case 1800000: return "90";
    case 2700000: return "180";
    case 3600000: return "270";
    default: return platform::IntToStr(angle);
  }
}

// Writes the records of the whole embedded section and holds the index they share. One object has
// to serve all nine kinds, since a new one would start again at 0. Each record writer builds its
// line with Head first, adds its own keys in the order they are to appear, and hands the line to
// File. Writer and File are held by reference and must outlive the object.
class TEmbeddedSection {
 public:
  TEmbeddedSection(const TExportPcbToAsscii& writer, TAsciiOutput& file) : Writer(writer), File(file) {}

  // Writes every object of a kind, then moves the counter on when there was one.
  template <class Get, class Write>
  void WriteKind(std::int32_t count, Get get, Write write, bool advance = true) {
    // An absent kind uses up no number. With two linear dimensions, no centre marks and one
    // angular dimension, both linear records carry 0 and the angular one carries 1.
    if (count <= 0) return;
    for (std::int32_t i = 0; i < count; ++i) {
      // The getter returns a pointer, and an empty slot is passed over without a record.
      if (const auto* dimension = get(i)) write(*dimension);
    }
    // This stands after the loop, not inside it, so the records of one kind share their number.
    // The decision rests on the count, not on how many slots held an object.
    if (advance) ++Counter;
  }

  // The first measured point goes out twice, as X1/Y1 and as reference 0. The second appears as
  // reference 1 alone, because X2/Y2 are fixed at zero in this record.
  void WriteLinearRecord(const TLinear& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Plain, "1");
    const TPCBText* text = d.GetText();
    Point(line, "X1", "Y1", d.GetPoint1());
    Point(line, "X2", "Y2", {0, 0});
    Point(line, "TEXTX", "TEXTY", d.GetLocation());
    // The general line width is taken from the arrow lines, so LINEWIDTH and ARROWLINEWIDTH hold
    // the same value.
    line.AddMils("LINEWIDTH", d.GetArrowLineWidth());
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    line.Add("FONT", DimensionFontText(text));
    line.Add("TEXTPOSITION", TextPositionA(d.GetTextPosition(), false));
    line.AddMils("TEXTGAP", d.GetTextGap());
    AddValueFormat(line, *text, UnitText(d.GetUnit()), d.GetPrecision(), d.GetPrefix());
    line.Add("TEXTSUFFIX", d.GetSuffix());
    AddArrows(line, d.GetArrowSize(), d.GetArrowLineWidth(), d.GetArrowLength(), d.GetArrowPosition());
    line.AddMils("EXTENSIONOFFSET", d.GetExtensionOffset());
    line.AddMils("EXTENSIONLINEWIDTH", d.GetExtensionLineWidth());
    line.AddMils("PickGap", d.GetPickGap());
    // The two references are spelled out here because Reference would add an OBJECTID key to each,
    // which this record does not carry. The count must stay equal to the number of references that
    // follow.
    line.Add("REFERENCES_COUNT", "2");
    line.Add("REFERENCE0PRIM", "-1");
    Point(line, "REFERENCE0POINTX", "REFERENCE0POINTY", d.GetPoint1());
    line.Add("REFERENCE0ANCHOR", "-1");
    line.Add("REFERENCE1PRIM", "-1");
    Point(line, "REFERENCE1POINTX", "REFERENCE1POINTY", d.GetPoint2());
    line.Add("REFERENCE1ANCHOR", "-1");
    line.Add("TEXT1MIRROR", "FALSE");
    // Not wrapped, so a stored angle of 0 is written as -90, while the datum and baseline records
    // would write 270 for it.
    line.Add("ANGLE", AngleMinus90(d.GetAngle(), false));
    File.WriteLine(line);
  }

  // A centre mark has no value text, so the font, format and arrow keys are left out. Its one
  // point serves as both X1/Y1 and reference 0, and the reference is again written by hand to keep
  // OBJECTID out.
  void WriteCenterRecord(const TCenter& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::CentreMark, "7");
    Point(line, "X1", "Y1", d.GetCenter());
    Point(line, "X2", "Y2", {0, 0});
    line.AddMils("LINEWIDTH", d.GetLineWidth());
    line.AddMils("HEIGHT", d.GetSize());
    line.Add("REFERENCES_COUNT", "1");
    line.Add("REFERENCE0PRIM", "-1");
    Point(line, "REFERENCE0POINTX", "REFERENCE0POINTY", d.GetCenter());
    line.Add("REFERENCE0ANCHOR", "-1");
    // Written as stored, without the 90 degree shift that the linear, datum and baseline records
    // apply.
    line.Add("ANGLE", DegreesText(d.GetAngle()));
    File.WriteLine(line);
  }

  // This record has no X1/Y1 or X2/Y2 pair. The geometry is carried by four references together
  // with RADIUS and SECTOR.
  void WriteAngularRecord(const TAngular& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Plain, "2");
    const TPCBText* text = d.GetText();
    Point(line, "TextX", "TEXTY", d.GetLocation());
    line.Add("FONT", DimensionFontText(text));
    // Here LINEWIDTH comes from the extension lines, not from the arrow lines as in the linear
    // record.
    line.AddMils("LINEWIDTH", d.GetExtensionLineWidth());
    line.Add("TEXTPOSITION", TextPositionA(d.GetTextPosition(), false));
    line.AddMils("TEXTGAP", d.GetTextGap());
    // UnitText would turn code 1 into "Millimeters", so the angular unit is chosen on the spot: 1
    // is radians and other codes are degrees.
    AddValueFormat(line, *text, d.GetUnit() == 1 ? "Radians" : "Degrees", d.GetPrecision(), d.GetPrefix());
    line.Add("TEXTSUFFIX", d.GetSuffix());
    AddArrows(line, d.GetArrowSize(), d.GetArrowLineWidth(), d.GetArrowLength(), d.GetArrowPosition());
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    line.AddMils("EXTENSIONOFFSET", d.GetExtensionOffset());
    line.AddMils("EXTENSIONLINEWIDTH", d.GetExtensionLineWidth());
    line.AddMils("EXTENSIONPICKGAP", d.GetPickGap());
    line.Add("REFERENCES_COUNT", "4");
    // The points are gathered into an array so that the loop can number them 0 to 3. The array
    // size, the loop bound and the "4" written for REFERENCES_COUNT have to change together.
    const TPoint refs[4] = {d.GetRef0(), d.GetRef1(), d.GetRef2(), d.GetRef3()};
    for (std::int32_t n = 0; n < 4; ++n) Reference(line, n, "-1", refs[n]);
    // This is the rotation of the value text itself, not an angle of the dimension.
    line.Add("TEXT1ANGLE", DegreesText(text->GetRotation()));
    line.AddMils("RADIUS", d.GetRadius());
    line.AddInt("SECTOR", d.GetSector());
    File.WriteLine(line);
  }

  // The text point goes out twice, as TextX/TEXTY near the front and as TEXT1X/TEXT1Y after the
  // references; both have to come from the same getter.
  void WriteRadialRecord(const TRadial& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Plain, "3");
    const TPCBText* text = d.GetText();
    Point(line, "TextX", "TEXTY", d.GetTextPoint());
    line.AddMils("LINEWIDTH", d.GetArrowLineWidth());
    line.Add("FONT", DimensionFontText(text));
    line.Add("TEXTPOSITION", TextPositionB(d.GetTextPosition()));
    line.AddMils("TEXTGAP", d.GetTextGap());
    AddValueFormat(line, *text, UnitText(d.GetUnit()), d.GetPrecision(), d.GetPrefix());
    line.Add("TEXTSUFFIX", d.GetSuffix());
    // The arrow keys are added singly because AddArrows would also write ARROWLENGTH, which this
    // record lacks, and would spell the line width key in capitals.
    line.AddMils("ARROWSIZE", d.GetArrowSize());
    line.AddMils("ArrowLineWidth", d.GetArrowLineWidth());
    line.Add("ARROWPOSITION", ArrowPositionText(d.GetArrowPosition()));
    line.Add("REFERENCES_COUNT", "2");
    // The rim point belongs to reference 0, the one that may name the measured arc or circle; the
    // pick point becomes reference 1.
    MeasuredReferences(line, d.GetMeasuredArc(), d.GetMeasuredCircle(), d.GetRimPoint(), d.GetPickPoint());
    Point(line, "TEXT1X", "TEXT1Y", d.GetTextPoint());
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    line.Add("ANGLESTEP", DegreesText(d.GetAngleStep()));
    File.WriteLine(line);
  }

  // A leader shows free text and not a measured value, so of the value keys it writes TEXTFORMAT
  // alone, with no unit, precision, prefix or suffix.
  void WriteLeaderRecord(const TLeader& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Plain, "4");
    const TPCBText* text = d.GetText();
    const std::int32_t n = d.GetPointCount();
    // A leader without points gets no X1/Y1 or X2/Y2 keys, and its REFERENCES_COUNT is 0 with no
    // references after it.
    if (n > 0) {
      Point(line, "X1", "Y1", d.GetPoint(1));
      Point(line, "X2", "Y2", {0, 0});
    }
    Point(line, "TextX", "TEXTY", text->GetLocation());
    line.AddMils("LINEWIDTH", d.GetArrowLineWidth());
    line.Add("FONT", DimensionFontText(text));
    line.AddMils("TEXTGAP", d.GetTextGap());
    line.Add("TEXTFORMAT", text->GetText());
    line.AddMils("ARROWSIZE", d.GetArrowSize());
    line.AddMils("ARROWLINEWIDTH", d.GetArrowLineWidth());
    line.AddInt("REFERENCES_COUNT", n);
    // Points are numbered from 1 and references from 0, hence the shift: with three points,
    // references 0, 1 and 2 take points 1, 2 and 3.
    for (std::int32_t i = 0; i < n; ++i) Reference(line, i, "-1", d.GetPoint(i + 1));
    const std::uint8_t shape = d.GetShape();
    line.Add("SHAPE", shape == 1 ? "Round" : shape == 2 ? "Square" : "None");
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    line.Add("Dot", d.GetDot() == 1 ? "TRUE" : "False");
    line.AddMils("DOTSIZE", d.GetDotSize());
    File.WriteLine(line);
  }

  // The point list supplies both positions: the first point is X1/Y1 and the last is where the
  // text stands. With a single point the two pairs are equal, and with none they are left out.
  void WriteDatumRecord(const TDatum& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Plain, "5");
    const TPCBText* text = d.GetText();
    const std::int32_t n = d.GetPointCount();
    if (n > 0) {
      Point(line, "X1", "Y1", d.GetPoint(1));
      Point(line, "TEXTX", "TEXTY", d.GetPoint(n));
    }
    line.AddMils("LINEWIDTH", d.GetExtensionLineWidth());
    line.Add("FONT", DimensionFontText(text));
    line.Add("TEXTPOSITION", TextPositionB(d.GetTextPosition()));
    line.AddMils("TEXTGAP", d.GetTextGap());
    AddValueFormat(line, *text, UnitText(d.GetUnit()), d.GetPrecision(), d.GetPrefix());
    line.Add("TEXTSUFFIX", d.GetSuffix());
    line.AddMils("EXTENSIONPICKGAP", d.GetPickGap());
    line.AddInt("REFERENCES_COUNT", n);
    // The same shift as in the leader record: reference i takes point i + 1, so the last index
    // read is n and stays inside the list.
    for (std::int32_t i = 0; i < n; ++i) Reference(line, i, "-1", d.GetPoint(i + 1));
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    // Wrapped, so a stored angle of 0 is written as 270.
    line.Add("ANGLE", AngleMinus90(d.GetAngle(), true));
    File.WriteLine(line);
  }

  // Point 1 is the base; then each measure has its measured point (2m) and the
  // point where its value text stands (2m + 1).
  void WriteBaselineRecord(const TBaseline& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Baseline, "6");
    // The value text belongs to the inner dimension, while the format, arrow and extension values
    // are read from the baseline itself.
    const TPCBText* text = d.GetInner().GetText();
    const std::int32_t n = d.GetPointCount();
    // The number of measures. Five points give k = 2: point 1 is the base, points 2 and 4 are
    // measured, and points 3 and 5 hold the texts. Four points also give 2, with no text point for
    // the last measure.
    const std::int32_t k = n / 2;
    if (n > 0) Point(line, "X1", "Y1", d.GetPoint(1));
    line.AddMils("LINEWIDTH", d.GetExtensionLineWidth());
    line.Add("FONT", DimensionFontText(text));
    line.Add("TEXTPOSITION", TextPositionA(d.GetTextPosition(), true));
    line.AddMils("TextGap", d.GetTextGap());
    AddValueFormat(line, *text, UnitText(d.GetUnit()), d.GetPrecision(), d.GetPrefix());
    line.Add("TEXTSUFFIX", d.GetSuffix());
    AddArrows(line, d.GetArrowSize(), d.GetArrowLineWidth(), d.GetArrowLength(), d.GetArrowPosition());
    line.AddMils("EXTENSIONOFFSET", d.GetExtensionOffset());
    line.AddMils("EXTENSIONLINEWIDTH", d.GetExtensionLineWidth());
    line.AddMils("EXTENSIONPICKGAP", d.GetPickGap());
    line.AddInt("REFERENCES_COUNT", n - k);
    if (n > 0) Reference(line, 0, "-1", d.GetPoint(1));
    // Starts at 1 because the base has already taken reference 0. Measure m reads point 2m, which
    // is at most n since k is n / 2 rounded down.
    for (std::int32_t m = 1; m <= k; ++m) Reference(line, m, "-1", d.GetPoint(2 * m));
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    line.Add("ANGLE", AngleMinus90(d.GetAngle(), true));
    // With no measures the whole TEXTLOCATIONS group is left out, its count included.
    if (k > 0) {
      line.AddInt("TEXTLOCATIONS_COUNT", k);
      // Here t counts from 0, so the text point of an entry is 2t + 3. With n = 4, entry 0 takes
      // point 3, while entry 1 would need point 5 and so falls back to point 4. The fallback 2t +
      // 2 is at most 2k and cannot pass n.
      for (std::int32_t t = 0; t < k; ++t) {
        // A last measure without its own text point keeps its text at the measure.
        const std::int32_t at = 2 * t + 3 <= n ? 2 * t + 3 : 2 * t + 2;
        const std::string number = platform::IntToStr(t);
        Point(line, "TEXTLOCATIONSX" + number, "TEXTLOCATIONSY" + number, d.GetPoint(at));
      }
    }
    File.WriteLine(line);
  }

  // Both X/Y pairs are fixed at zero in this kind. The position is carried by the text location
  // and the two references, the centre first and the dimension's location second.
  void WriteLinearDiameterRecord(const TLinearDiameter& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Diameter, "9");
    const TPCBText* text = d.GetText();
    Point(line, "X1", "Y1", {0, 0});
    Point(line, "X2", "Y2", {0, 0});
    Point(line, "TEXTX", "TEXTY", text->GetLocation());
    line.AddMils("LINEWIDTH", d.GetArrowLineWidth());
    line.Add("FONT", DimensionFontText(text));
    line.Add("TEXTPOSITION", TextPositionA(d.GetTextPosition(), false));
    line.AddMils("TEXTGAP", d.GetTextGap());
    AddValueFormat(line, *text, UnitText(d.GetUnit()), d.GetPrecision(), d.GetPrefix());
    line.Add("TEXTSUFFIX", d.GetSuffix());
    AddArrows(line, d.GetArrowSize(), d.GetArrowLineWidth(), d.GetArrowLength(), d.GetArrowPosition());
    line.AddMils("EXTENSIONOFFSET", d.GetExtensionOffset());
    line.AddMils("EXTENSIONLINEWIDTH", d.GetExtensionLineWidth());
    line.Add("REFERENCES_COUNT", "2");
    // These references go through the shared helper, so unlike those of the linear record they
    // include OBJECTID, and reference 0 can name a measured arc or circle.
    MeasuredReferences(line, d.GetMeasuredArc(), d.GetMeasuredCircle(), d.GetCenter(), d.GetLocation());
    line.Add("ANGLE", LinearDiameterAngle(d.GetAngle()));
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    File.WriteLine(line);
  }

  // This record differs from the linear diameter in what it omits: it has no X1/Y1 or X2/Y2, no
  // TEXTPOSITION and no TEXTSUFFIX. The arrow keys are added singly because AddArrows would bring
  // in ARROWLENGTH.
  void WriteRadialDiameterRecord(const TRadialDiameter& d) {
    TAsciiRecordLine line;
    Head(line, d, THeadOrder::Diameter, "10");
    const TPCBText* text = d.GetText();
    Point(line, "TEXTX", "TEXTY", d.GetTextPoint());
    line.AddMils("LINEWIDTH", d.GetArrowLineWidth());
    line.Add("FONT", DimensionFontText(text));
    line.AddMils("TEXTGAP", d.GetTextGap());
    AddValueFormat(line, *text, UnitText(d.GetUnit()), d.GetPrecision(), d.GetPrefix());
    line.AddMils("ARROWSIZE", d.GetArrowSize());
    line.AddMils("ARROWLINEWIDTH", d.GetArrowLineWidth());
    line.Add("ARROWPOSITION", ArrowPositionText(d.GetArrowPosition()));
    // The arrow line width is used for the extension lines as well, so LINEWIDTH, ARROWLINEWIDTH
    // and this key are equal.
    line.AddMils("EXTENSIONLINEWIDTH", d.GetArrowLineWidth());
    line.Add("REFERENCES_COUNT", "2");
    MeasuredReferences(line, d.GetMeasuredArc(), d.GetMeasuredCircle(), d.GetRimPoint(), d.GetPickPoint());
    line.Add("TEXTHEIGHT", DimensionTextHeight(text));
    line.Add("ANGLESTEP", DegreesText(d.GetAngleStep()));
    File.WriteLine(line);
  }

 private:
  // Has to be the first call on a new line, since it starts the record and adds the keys that come
  // before the kind's own. The kind is the DIMENSIONKIND number as text, passed in by each writer,
  // and the order argument settles the few places where the heads differ.
  void Head(TAsciiRecordLine& line, const TBaseDimenShape& d, THeadOrder order, const char* kind) {
    const std::string layer = Writer.LayerKeyText(d.GetLayer());
    const char* locked = UpperFlagText(d.GetLocked());
    line.Start("Embedded");
    line.AddInt("INDEXFORSAVE", Counter);
    line.Add("SELECTION", UpperFlagText(d.GetSelected()));
    line.Add("LAYER", layer);
    line.Add("LOCKED", locked);
    line.Add("POLYGONOUTLINE", "FALSE");
    // USERROUTED stands between POLYGONOUTLINE and DIMENSIONLAYER. Centre marks write FALSE and
    // the two diameter kinds TRUE; the plain and baseline heads have no such key.
    if (order == THeadOrder::CentreMark) line.Add("USERROUTED", "FALSE");
    if (order == THeadOrder::Diameter) line.Add("USERROUTED", "TRUE");
    line.Add("DIMENSIONLAYER", layer);
    // The baseline head holds the same two keys with the same values as the others, but in the
    // opposite order.
    if (order == THeadOrder::Baseline) {
      line.Add("OBJECTID", "12");
      line.Add("DIMENSIONLOCKED", locked);
    } else {
      line.Add("DIMENSIONLOCKED", locked);
      line.Add("OBJECTID", "12");
    }
    line.Add("DIMENSIONKIND", kind);
  }

  // TEXTFORMAT (the value text's string), TEXTDIMENSIONUNIT, TEXTPRECISION and TEXTPREFIX.
  static void AddValueFormat(TAsciiRecordLine& line, const TPCBText& text, std::string_view unit,
                             std::uint8_t precision, std::string_view prefix) {
    line.Add("TEXTFORMAT", text.GetText());
    line.Add("TEXTDIMENSIONUNIT", unit);
    line.AddInt("TEXTPRECISION", precision);
    line.Add("TEXTPREFIX", prefix);
  }

  // For the kinds that write the full set of four arrow keys: linear, angular, baseline and linear
  // diameter. The radial, leader and radial diameter writers add a smaller set themselves.
  static void AddArrows(TAsciiRecordLine& line, std::int32_t size, std::int32_t lineWidth, std::int32_t length,
                        std::uint8_t position) {
    line.AddMils("ARROWSIZE", size);
    line.AddMils("ARROWLINEWIDTH", lineWidth);
    line.AddMils("ARROWLENGTH", length);
    line.Add("ARROWPOSITION", ArrowPositionText(position));
  }

  // The caller passes both key names because their spelling varies between records, such as TEXTX
  // in one and TextX in another.
  static void Point(TAsciiRecordLine& line, std::string_view xKey, std::string_view yKey, TPoint point) {
    line.AddMils(xKey, point.X);
    line.AddMils(yKey, point.Y);
  }

  // REFERENCEnPRIM, REFERENCEnOBJECTID, REFERENCEnPOINTX/Y and REFERENCEnANCHOR.
  static void Reference(TAsciiRecordLine& line, std::int32_t n, std::string_view prim, TPoint point,
                        std::string_view objectID = "-1") {
    // The number goes in the middle of the key, so n = 2 gives REFERENCE2PRIM, REFERENCE2POINTX
    // and so on.
    const std::string key = "REFERENCE" + platform::IntToStr(n);
    line.Add(key + "PRIM", prim);
    line.Add(key + "OBJECTID", objectID);
    Point(line, key + "POINTX", key + "POINTY", point);
    line.Add(key + "ANCHOR", "-1");
  }

  // Reference 0 names the Arc record of the measured arc or circle, when there is one.
  void MeasuredReferences(TAsciiRecordLine& line, const TPCBArc* arc, const TPCBCircle* circle, TPoint first,
                          TPoint second) {
    // The arc comes first; the circle is looked up when there is no arc. If both are null, the
    // lookup is still made with two nulls, and its result decides what is written below.
    const std::int32_t primitive = arc != nullptr ? Writer.PrimitiveIndex(arc, nullptr)
                                                  : Writer.PrimitiveIndex(nullptr, circle);
    // Index 0 is a valid record number, so the test is for 0 or above. An index of 12 gives PRIM
    // 12 with OBJECTID 1, while -1 gives -1 for both.
    Reference(line, 0, platform::IntToStr(primitive), first, primitive >= 0 ? "1" : "-1");
    Reference(line, 1, "-1", second);
  }

  const TExportPcbToAsscii& Writer;
  TAsciiOutput& File;
  // Head writes this number and WriteKind moves it on; the record writers themselves leave it
  // alone.
  std::int32_t Counter = 0;
};

}  // namespace

// The order of these calls fixes both the order of the records and the index of each kind, so
// moving a call renumbers the kinds around it. The lambdas capture by reference, which holds
// because WriteKind runs them before it returns.
void TExportPcbToAsscii::WriteEmbeddedDimensions(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const auto& dims = Database->GetDimensionSystem();
  TEmbeddedSection s(*this, file);
  s.WriteKind(dims.GetLinearCount(), [&](std::int32_t i) { return dims.GetLinear(i); },
              [&](const TLinear& d) { s.WriteLinearRecord(d); });
  s.WriteKind(dims.GetCenterCount(), [&](std::int32_t i) { return dims.GetCenter(i); },
              [&](const TCenter& d) { s.WriteCenterRecord(d); });
  s.WriteKind(dims.GetAngularCount(), [&](std::int32_t i) { return dims.GetAngular(i); },
              [&](const TAngular& d) { s.WriteAngularRecord(d); });
  s.WriteKind(dims.GetRadialCount(), [&](std::int32_t i) { return dims.GetRadial(i); },
              [&](const TRadial& d) { s.WriteRadialRecord(d); });
  s.WriteKind(dims.GetLeaderCount(), [&](std::int32_t i) { return dims.GetLeader(i); },
              [&](const TLeader& d) { s.WriteLeaderRecord(d); });
  s.WriteKind(dims.GetDatumCount(), [&](std::int32_t i) { return dims.GetDatum(i); },
              [&](const TDatum& d) { s.WriteDatumRecord(d); });
  s.WriteKind(dims.GetBaselineCount(), [&](std::int32_t i) { return dims.GetBaseline(i); },
              [&](const TBaseline& d) { s.WriteBaselineRecord(d); });
  s.WriteKind(dims.GetLinearDiameterCount(), [&](std::int32_t i) { return dims.GetLinearDiameter(i); },
              [&](const TLinearDiameter& d) { s.WriteLinearDiameterRecord(d); });
  // The last kind passes false, so the counter stays on the number its records carry. A kind added
  // after this one would share that number unless the flag is changed.
  s.WriteKind(dims.GetRadialDiameterCount(), [&](std::int32_t i) { return dims.GetRadialDiameter(i); },
              [&](const TRadialDiameter& d) { s.WriteRadialDiameterRecord(d); }, false);
}

}  // namespace board
