// The Protel dimension records: the simple Dimension, the Coordinate marker and
// the Embedded record's nine dimension kinds. Each record fills a temporary
// dimension of its kind, which the board copies when every value converted.
// Keys are matched with letter case; an imported dimension always lies on a
// mechanical layer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The keys the dimension kinds share; each kind names those it reads.
enum TSharedKey : std::uint32_t {
  // Each key has a bit of its own, so a reader can name its keys in one mask. A key whose bit is
  // missing is passed on to the reader's own handler.
  kLayerKey = 1u << 0,
  kSelectionKey = 1u << 1,
  kLockedKey = 1u << 2,
  kTextHeightKey = 1u << 3,
  kFontKey = 1u << 4,
  // Two word lists exist for TEXTPOSITION, and they give the same word different codes: "Manual"
  // is 9 in the full list and 2 in the short one. The bit chooses the list; if both were set, the
  // full one would be used.
  kPositionFull = 1u << 5,
  kPositionShort = 1u << 6,
  // Either bit makes TEXTDIMENSIONUNIT a shared key; the second one also makes its words match in
  // any letter case.
  kUnitExact = 1u << 7,
  kUnitCaseless = 1u << 8,
  kArrowPositionKey = 1u << 9,
  kPrecisionKey = 1u << 10,
  kPrefixKey = 1u << 11,
  kSuffixKey = 1u << 12,
  kFormatKey = 1u << 13,
  kTextGapKey = 1u << 14,
  kPickGapKey = 1u << 15,
  kExtensionOffsetKey = 1u << 16,
  kExtensionWidthKey = 1u << 17,
  kArrowSizeKey = 1u << 18,
  kArrowLengthKey = 1u << 19,
  kArrowWidthKey = 1u << 20,
  kTextLineWidthKey = 1u << 21,
};
constexpr std::uint32_t kFrame = kLayerKey | kSelectionKey | kLockedKey;
constexpr std::uint32_t kValueTexts = kPrecisionKey | kPrefixKey | kSuffixKey | kFormatKey;
// Arrow length is not included, since some kinds that read size and line width do not take it; the
// others add its bit themselves.
constexpr std::uint32_t kArrows = kArrowSizeKey | kArrowWidthKey;

struct TWordCode {
  std::string_view Word;
  std::uint8_t Code;
};

// The code of a listed word; false when the value is not listed.
template <std::size_t N>
bool CodeOf(const TWordCode (&words)[N], std::string_view value, bool caseless, std::uint8_t& code) {
  // When no word matches, code keeps its old value. Callers set the property only on true, so an
  // unknown word leaves the dimension's default and does not fail the record.
  for (const TWordCode& word : words) {
    if (caseless ? platform::SameText(word.Word, value) : word.Word == value) {
      code = word.Code;
      return true;
    }
  }
  return false;
}

const TWordCode kPositionsFull[] = {{"Automatic", 0},         {"Aligned - Center", 1},      {"Aligned - Top", 2},
                                    {"Aligned - Bottom", 3},  {"Aligned - Right", 4},       {"Aligned - Left", 5},
                                    {"Aligned - Inside Right", 6}, {"Aligned - Inside Left", 7}, {"Unidirectional", 8},
                                    {"Manual", 9}};
const TWordCode kPositionsShort[] = {{"Aligned", 0}, {"Unidirectional", 1}, {"Manual", 2}};
const TWordCode kUnits[] = {{"Mils", 0}, {"Millimeters", 1}, {"Inches", 2}, {"Centimeters", 3}, {"Automatic", 4}};
const TWordCode kArrowPositions[] = {{"Inside", 0}, {"Outside", 1}};
const TWordCode kFonts[] = {{"DEFAULT", 0}, {"SANSSERIF", 1}, {"SERIF", 2}};

// Only the word "false", in any letter case, switches a flag off. Flags read through this function
// are on for every other value.
bool IsFalse(std::string_view value) { return platform::SameText(value, "false"); }

// The reading of one dimension record: the failure flag and what the finishing
// steps need besides the dimension itself.
struct TDimensionRead {
  // Held by reference, so reading a field moves the cursor of the reader that handles the record.
  TReadPCBStream& Reader;
  // Goes from true to false and never back. It ends the field pass and keeps the dimension from
  // being added to the board.
  bool Ok = true;
  // Stays 0 when the record has no TEXTHEIGHT, and the finishing steps then hand on that 0.
  std::int32_t TextHeight = 0;

  // The value is converted into a local first, so a failed conversion leaves the target as it was.
  // The return statement also records the failure in Ok.
  bool Length(std::string_view value, std::int32_t& target) {
    std::int32_t length = 0;
    if (!TReadPCBStream::ParseBoardLength(value, length)) return Ok = false;
    target = length;
    return true;
  }
  bool Integer(std::string_view value, std::int32_t& target) {
    std::int32_t number = 0;
    if (!TReadPCBStream::ParseInteger(value, number)) return Ok = false;
    target = number;
    return true;
  }
  bool Degrees(std::string_view value, double& target) {
    double degrees = 0;
    if (!TReadPCBStream::ParseReal(value, degrees)) return Ok = false;
    target = degrees;
    return true;
  }
  // A key pair ending in X and Y gives one point.
  bool Point(const TKeyValue& field, std::string_view stem, TPoint& point) {
    // The key must be exactly one character longer than the stem: "TEXT" accepts TEXTX but not
    // TEXT1X, which is a different field.
    if (field.Key.size() != stem.size() + 1 || field.Key.compare(0, stem.size(), stem) != 0) return false;
    const char axis = field.Key.back();
    if (axis == 'X') Length(field.Value, point.X);
    else if (axis == 'Y') Length(field.Value, point.Y);
    else return false;
    // True means that the key was recognised, not that its value converted; the latter shows in
    // Ok.
    return true;
  }
  // Keys whose values must convert though they are not used.
  bool Unused(const TKeyValue& field, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
      if (field.Key != key) continue;
      std::int32_t ignored = 0;
      Length(field.Value, ignored);
      // The field counts as handled even when its value failed, so the caller returns at once and
      // the pass ends through Ok.
      return true;
    }
    return false;
  }
};

// Degrees in 1/10000 degree, rounded.
std::int32_t AngleUnits(double degrees) {
  // 45.5 degrees becomes 455000. The clamp holds a huge angle at the limits of the 32-bit range,
  // where a plain cast could not represent it.
  return platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(degrees) * 10000));
}

// The index n of "REFERENCE" n "POINTX"/"POINTY" (axis 'X' or 'Y'), or of
// head n for the text-location keys; -1 when the key is not of that form.
std::int32_t IndexedKey(std::string_view key, std::string_view head, std::string_view tail) {
  // The comparison demands at least one character between head and tail, so "REFERENCEPOINTX"
  // gives -1 while "REFERENCE12POINTX" gives 12. It also keeps the substr calls below within the
  // key.
  if (key.size() <= head.size() + tail.size() || key.substr(0, head.size()) != head ||
      key.substr(key.size() - tail.size()) != tail)
    return -1;
  const std::string_view digits = key.substr(head.size(), key.size() - head.size() - tail.size());
  // Checking the characters first keeps out signs and blanks, whatever TryStrToInt itself would
  // accept. Digits that it refuses give -1 too.
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
  }
  std::int32_t index = -1;
  return platform::TryStrToInt(digits, index) ? index : -1;
}

// The shared keys a kind reads (its mask); true when the field was one of them.
template <class D>
bool ReadSharedKey(D& d, const TKeyValue& field, std::uint32_t keys, TDimensionRead& read) {
  const std::string& key = field.Key;
  const std::string& value = field.Value;
  std::uint8_t code = 0;
  std::int32_t number = 0;
  // For a combination of bits this is true as soon as one of them is in the mask.
  const auto has = [keys](std::uint32_t bit) { return (keys & bit) != 0; };
  if (has(kLayerKey) && key == "DIMENSIONLAYER") {
    d.SetLayer(static_cast<std::uint16_t>(TReadPCBStream::LayerNameToCode(value)));
  } else if (has(kSelectionKey) && key == "SELECTION") {
    d.SetSelected(IsFalse(value) ? 0 : 1);
  } else if (has(kLockedKey) && key == "DIMENSIONLOCKED") {
    d.SetLocked(IsFalse(value) ? 0 : 1);
  } else if (has(kTextHeightKey) && key == "TEXTHEIGHT") {
    // The height is only remembered here; the readers give it to the dimension's text after the
    // field pass.
    read.Length(value, read.TextHeight);
  } else if (has(kFontKey) && key == "FONT") {
    // The requires test lets one function serve classes that lack a setter. For such a class the
    // key still counts as handled, but its value is neither looked at nor converted.
    if constexpr (requires { d.SetFontKind(code); }) {
      if (CodeOf(kFonts, value, true, code)) d.SetFontKind(code);
    }
  } else if (has(kPositionFull | kPositionShort) && key == "TEXTPOSITION") {
    if constexpr (requires { d.SetTextPosition(code); }) {
      // The full list is used whenever its bit is set, otherwise the short one.
      const bool listed = has(kPositionFull) ? CodeOf(kPositionsFull, value, false, code)
                                             : CodeOf(kPositionsShort, value, false, code);
      if (listed) d.SetTextPosition(code);
    }
  } else if (has(kUnitExact | kUnitCaseless) && key == "TEXTDIMENSIONUNIT") {
    // The third argument is true only for kinds with the caseless bit, so for the others "mils"
    // would not match "Mils".
    if (CodeOf(kUnits, value, has(kUnitCaseless), code)) d.SetUnit(code);
  } else if (has(kArrowPositionKey) && key == "ARROWPOSITION") {
    if constexpr (requires { d.SetArrowPosition(code); }) {
      if (CodeOf(kArrowPositions, value, false, code)) d.SetArrowPosition(code);
    }
  } else if (has(kPrecisionKey) && key == "TEXTPRECISION") {
    if constexpr (requires { d.SetPrecision(code); }) {
      if (read.Integer(value, number)) d.SetPrecision(static_cast<std::uint8_t>(number));
    }
  } else if (has(kPrefixKey) && key == "TEXTPREFIX") {
    if constexpr (requires { d.SetPrefix(value); }) d.SetPrefix(value);
  } else if (has(kSuffixKey) && key == "TEXTSUFFIX") {
    if constexpr (requires { d.SetSuffix(value); }) d.SetSuffix(value);
  } else if (has(kFormatKey) && key == "TEXTFORMAT") {
    if constexpr (requires { d.SetTextFormat(value); }) d.SetTextFormat(value);
  } else if (has(kTextGapKey) && key == "TEXTGAP") {
    if constexpr (requires { d.SetTextGap(number); }) {
      if (read.Length(value, number)) d.SetTextGap(number);
    }
  } else if (has(kPickGapKey) && key == "EXTENSIONPICKGAP") {
    if constexpr (requires { d.SetPickGap(number); }) {
      if (read.Length(value, number)) d.SetPickGap(number);
    }
  } else if (has(kExtensionOffsetKey) && key == "EXTENSIONOFFSET") {
    if constexpr (requires { d.SetExtensionOffset(number); }) {
      if (read.Length(value, number)) d.SetExtensionOffset(number);
    }
  } else if (has(kExtensionWidthKey) && key == "EXTENSIONLINEWIDTH") {
    if constexpr (requires { d.SetExtensionLineWidth(number); }) {
      if (read.Length(value, number)) d.SetExtensionLineWidth(number);
    }
  } else if (has(kArrowSizeKey) && key == "ARROWSIZE") {
    if constexpr (requires { d.SetArrowSize(number); }) {
      if (read.Length(value, number)) d.SetArrowSize(number);
    }
  } else if (has(kArrowLengthKey) && key == "ARROWLENGTH") {
    if constexpr (requires { d.SetArrowLength(number); }) {
      if (read.Length(value, number)) d.SetArrowLength(number);
    }
  } else if (has(kArrowWidthKey) && key == "ARROWLINEWIDTH") {
    if constexpr (requires { d.SetArrowLineWidth(number); }) {
      if (read.Length(value, number)) d.SetArrowLineWidth(number);
    }
  } else if (has(kTextLineWidthKey) && key == "TEXTLINEWIDTH") {
    if constexpr (requires { d.SetTextLineWidth(number); }) {
      if (read.Length(value, number)) d.SetTextLineWidth(number);
    }
  } else {
    // Also reached for a shared key name whose bit is not in the mask. Readers rely on this to
    // treat such a key in their own way, as the angular one does with TEXTHEIGHT.
    return false;
  }
  return true;
}

// The field pass of every dimension reader: shared keys first, then the kind's
// own; a value that does not convert ends the pass after its field.
template <class D, class Own>
void ReadDimensionFields(TDimensionRead& read, D& d, std::uint32_t keys, Own own) {
  TReadPCBStream& reader = read.Reader;
  // Ok is tested before each field, so no further field is read after a failure. The finishing
  // steps of the reader still run; only the copy to the board is left out.
  while (read.Ok && reader.Cursor <= reader.LastIndex) {
    const TKeyValue field = TReadPCBStream::SplitKeyValue(reader.ReadNextField());
    // The kind's own handler sees a field only when the shared keys did not take it.
    if (!ReadSharedKey(d, field, keys, read)) own(field);
  }
}

// The point list of a leader, datum or baseline as its count and point keys
// give it; a point key only counts below the count read so far.
struct TPointList {
  // Its size is the count last read, and that is what point indices are checked against.
  std::vector<TPoint> Points;
  bool Count(TDimensionRead& read, std::string_view value) {
    std::int32_t count = 0;
    if (!read.Integer(value, count)) return false;
    // A negative count gives an empty list, and a repeated count key resets all points to (0,0).
    Points.assign(static_cast<std::size_t>(count > 0 ? count : 0), TPoint{0, 0});
    return true;
  }
  // The sign is tested before the cast, because a negative index would turn into a very large
  // unsigned one.
  bool Contains(std::int32_t index) const { return index >= 0 && static_cast<std::size_t>(index) < Points.size(); }
};

}  // namespace

void TReadPCBStream::FixDimensionLayer(std::uint16_t& layer) {
  // 49 to 64 are kept and everything else goes to 49: layer 57 stays, layer 1 becomes 49.
  if (layer < 49 || layer > 64) layer = 49;
  if (TLayer* shown = Db.GetLayerStack().GetLayer(layer)) {
    // If the layer is either disabled or hidden, both flags are switched on, so that the imported
    // dimension can be seen.
    if (shown->GetEnabled() == 0 || shown->GetVisible() == 0) {
      shown->SetEnabled(1);
      shown->SetVisible(1);
    }
  }
}

namespace {

// The layer rule on any dimension kind.
template <class D>
void PutOnMechanicalLayer(TReadPCBStream& reader, D& d) {
  // The layer passes through a local because the rule changes its argument, while the dimension
  // offers a getter and a setter.
  std::uint16_t layer = d.GetLayer();
  reader.FixDimensionLayer(layer);
  d.SetLayer(layer);
}

void ReadLinearFields(TDimensionRead& read, TLinear& d) {
  TPoint text{0, 0}, first{0, 0}, second{0, 0};
  double angle = 0;
  ReadDimensionFields(read, d,
                      kFrame | kTextHeightKey | kFontKey | kPositionFull | kValueTexts | kTextGapKey | kPickGapKey |
                          kExtensionWidthKey | kExtensionOffsetKey | kArrows | kArrowLengthKey | kUnitCaseless,
                      [&](const TKeyValue& f) {
                        // Here TEXT1X reaches the unused list, because Point rejects it for the
                        // stem "TEXT" by its length.
                        if (read.Point(f, "TEXT", text) || read.Point(f, "REFERENCE0POINT", first) ||
                            read.Point(f, "REFERENCE1POINT", second) ||
                            read.Unused(f, {"LX", "LY", "HX", "HY", "TEXT1X", "TEXT1Y"}))
                          return;
                        // Degrees stores the file's value and the quarter turn is added on top.
                        // Without an ANGLE field the angle stays 0 and gets no quarter turn.
                        if (f.Key == "ANGLE" && read.Degrees(f.Value, angle)) angle += 90;
                        // This kind leaves the arrow position out of its mask, so that any word
                        // but "Inside" means outside. The shared reading would ignore an unknown
                        // word.
                        if (f.Key == "ARROWPOSITION") d.SetArrowPosition(f.Value == "Inside" ? 0 : 1);
                      });
  PutOnMechanicalLayer(read.Reader, d);
  while (angle >= 360) angle -= 360;
  // An ANGLE of 300 became 390 and was brought back to 30, so 300000 is stored. A sum of exactly
  // 360 becomes 0, and negative angles are not changed.
  d.SetAngle(AngleUnits(angle));
  d.SetLocation(text);
  d.SetPoint1(first);
  d.SetPoint2(second);
  d.GetText()->SetTextHeight(read.TextHeight);
}

void ReadAngularFields(TDimensionRead& read, TAngular& d) {
  // These words have codes of their own, so the unit bits are missing from the mask and the field
  // is handled below.
  static const TWordCode kAngleUnits[] = {{"Degrees", 0}, {"Radians", 1}};
  TPoint points[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  ReadDimensionFields(read, d,
                      kFrame | kFontKey | kPositionFull | kValueTexts | kTextLineWidthKey | kTextGapKey |
                          kPickGapKey | kExtensionWidthKey | kExtensionOffsetKey | kArrows | kArrowLengthKey |
                          kArrowPositionKey,
                      [&](const TKeyValue& f) {
                        std::int32_t number = 0;
                        std::uint8_t code = 0;
                        for (std::int32_t i = 0; i < 4; ++i) {
                          // Builds the stems REFERENCE0POINT to REFERENCE3POINT; Point then checks
                          // for the final X or Y.
                          if (read.Point(f, "REFERENCE" + std::to_string(i) + "POINT", points[i])) return;
                        }
                        if (f.Key == "TEXTHEIGHT") {
                          // The value text takes it at once, and again at the end.
                          if (read.Length(f.Value, read.TextHeight)) d.GetText()->SetTextHeight(read.TextHeight);
                        } else if (f.Key == "RADIUS") {
                          if (read.Length(f.Value, number)) d.SetRadius(number);
                        } else if (f.Key == "SECTOR") {
                          if (read.Integer(f.Value, number)) d.SetSector(number);
                        } else if (f.Key == "TEXTDIMENSIONUNIT") {
                          if (CodeOf(kAngleUnits, f.Value, false, code)) d.SetUnit(code);
                        }
                      });
  PutOnMechanicalLayer(read.Reader, d);
  d.SetRef0(points[0]);
  d.SetRef1(points[1]);
  d.SetRef2(points[2]);
  d.SetRef3(points[3]);
  // The fourth reference point serves twice, as a reference and as the location of the text.
  d.SetLocation(points[3]);
  d.GetText()->SetTextHeight(read.TextHeight);
}

// The radius and the radial diameter dimensions read alike but for their
// shared keys.
template <class D>
void ReadRadialFields(TDimensionRead& read, D& d, std::uint32_t keys,
                      std::initializer_list<std::string_view> unused) {
  TPoint text{0, 0}, first{0, 0}, second{0, 0};
  ReadDimensionFields(read, d, keys, [&](const TKeyValue& f) {
    std::int32_t number = 0;
    double degrees = 0;
    // The list of unused keys comes from the caller, because the two kinds differ in which fields
    // have to convert.
    if (read.Point(f, "TEXT", text) || read.Point(f, "REFERENCE0POINT", first) ||
        read.Point(f, "REFERENCE1POINT", second) || read.Unused(f, unused))
      return;
    if (f.Key == "REFERENCE0PRIM") {
      if (read.Integer(f.Value, number)) d.SetReference(number);
    } else if (f.Key == "ANGLESTEP") {
      // The step goes into 1/10000 degree without the quarter turn that other kinds add to their
      // angle.
      if (read.Degrees(f.Value, degrees)) d.SetAngleStep(AngleUnits(degrees));
    }
  });
  PutOnMechanicalLayer(read.Reader, d);
  d.SetTextPoint(text);
  // Reference 0 is the point on the rim and reference 1 the pick point; swapping them would
  // exchange the two ends.
  d.SetRimPoint(first);
  d.SetPickPoint(second);
  d.GetText()->SetTextHeight(read.TextHeight);
}

// "REFERENCE" n "POINTX" sets the working point's x, "POINTY" its y and stores
// it as point n + 1.
template <class D>
bool ReadLeaderPoint(TDimensionRead& read, D& d, const TKeyValue& f, const TPointList& list, TPoint& working) {
  std::int32_t index = IndexedKey(f.Key, "REFERENCE", "POINTX");
  if (index >= 0) {
    // A point beyond the count is consumed without converting its value, so a bad value there does
    // not fail the record.
    if (list.Contains(index)) read.Length(f.Value, working.X);
    return true;
  }
  index = IndexedKey(f.Key, "REFERENCE", "POINTY");
  if (index < 0) return false;
  // The Y field completes the point, so X must come before Y for each index. REFERENCE2POINTY
  // stores the working point as point 3. The working point is carried from one index to the next,
  // so a missing X repeats the previous one.
  if (list.Contains(index) && read.Length(f.Value, working.Y)) d.SetPoint(working, index + 1);
  return true;
}

void ReadLeaderFields(TDimensionRead& read, TLeader& d) {
  static const TWordCode kShapes[] = {{"None", 0}, {"Round", 1}, {"Square", 2}};
  // Only the size of this list matters here: it says which indices exist, while the coordinates go
  // straight into the dimension.
  TPointList list;
  TPoint working{0, 0};
  ReadDimensionFields(read, d,
                      kFrame | kTextHeightKey | kFontKey | kPositionShort | kTextGapKey | kPickGapKey | kArrows,
                      [&](const TKeyValue& f) {
                        std::int32_t number = 0;
                        std::uint8_t code = 0;
                        if (ReadLeaderPoint(read, d, f, list, working) || read.Unused(f, {"TEXT1X", "TEXT1Y"})) return;
                        if (f.Key == "TEXTFORMAT") {
                          // For a leader this field holds the text itself and not a format, which
                          // is why the format bit is missing from the mask.
                          d.SetString(f.Value);
                        } else if (f.Key == "REFERENCES_COUNT") {
                          // The count has to come before the points in the record: until it is
                          // read the list is empty and point fields are passed over.
                          if (list.Count(read, f.Value)) d.SetPointCount(static_cast<std::uint16_t>(list.Points.size()));
                        } else if (f.Key == "HEIGHT") {
                          if (read.Length(f.Value, number)) d.SetHeight(number);
                        } else if (f.Key == "DOTSIZE") {
                          if (read.Length(f.Value, number)) d.SetDotSize(number);
                        } else if (f.Key == "DOT") {
                          d.SetDot(IsFalse(f.Value) ? 0 : 1);
                        } else if (f.Key == "SHAPE") {
                          if (CodeOf(kShapes, f.Value, false, code)) d.SetShape(code);
                        }
                      });
  PutOnMechanicalLayer(read.Reader, d);
  d.GetText()->SetTextHeight(read.TextHeight);
}

void ReadDatumFields(TDimensionRead& read, TDatum& d) {
  // As for a leader, the list only limits the indices; ReadLeaderPoint writes the points into the
  // dimension.
  TPointList list;
  TPoint working{0, 0}, location{0, 0};
  ReadDimensionFields(read, d,
                      kFrame | kTextHeightKey | kFontKey | kPositionShort | kUnitExact | kValueTexts | kTextGapKey |
                          kTextLineWidthKey | kExtensionWidthKey | kPickGapKey,
                      [&](const TKeyValue& f) {
                        double degrees = 0;
                        if (ReadLeaderPoint(read, d, f, list, working) || read.Point(f, "TEXT", location) ||
                            read.Unused(f, {"LX", "LY", "HX", "HY"}))
                          return;
                        if (f.Key == "REFERENCES_COUNT") {
                          if (list.Count(read, f.Value)) d.SetPointCount(static_cast<std::uint16_t>(list.Points.size()));
                        } else if (f.Key == "ANGLE" && read.Degrees(f.Value, degrees)) {
                          degrees += 90;
                          // At most one turn is taken off, and only above 360: a file angle of 300
                          // becomes 390 and then 30, while 270 becomes 360 and stays so.
                          if (degrees > 360) degrees -= 360;
                          d.SetAngle(AngleUnits(degrees));
                        }
                      });
  PutOnMechanicalLayer(read.Reader, d);
  // The TEXTX and TEXTY pair gives the base point of the datum.
  d.SetBase(location);
  d.GetText()->SetTextHeight(read.TextHeight);
}

void ReadBaselineFields(TDimensionRead& read, TBaseline& d) {
  // References and text locations are gathered separately, because their order in the dimension is
  // known only when both lists are complete.
  TPointList references, texts;
  ReadDimensionFields(
      read, d,
      kFrame | kFontKey | kPositionFull | kArrowPositionKey | kUnitExact | kValueTexts | kTextGapKey |
          kTextLineWidthKey | kPickGapKey | kExtensionWidthKey | kExtensionOffsetKey | kArrowLengthKey | kArrows,
      [&](const TKeyValue& f) {
        double degrees = 0;
        if (read.Unused(f, {"LX", "LY", "HX", "HY"})) return;
        std::int32_t index = IndexedKey(f.Key, "REFERENCE", "POINTX");
        if (index >= 0) {
          // An index outside the count read so far is skipped, as for leaders. Each coordinate has
          // its own place here, so X and Y may come in either order.
          if (references.Contains(index)) read.Length(f.Value, references.Points[static_cast<std::size_t>(index)].X);
        } else if ((index = IndexedKey(f.Key, "REFERENCE", "POINTY")) >= 0) {
          if (references.Contains(index)) read.Length(f.Value, references.Points[static_cast<std::size_t>(index)].Y);
        } else if ((index = IndexedKey(f.Key, "TEXTLOCATIONSX", "")) >= 0) {
          // The index stands at the end of these keys, hence the empty tail: "TEXTLOCATIONSX3"
          // gives 3.
          if (texts.Contains(index)) read.Length(f.Value, texts.Points[static_cast<std::size_t>(index)].X);
        } else if ((index = IndexedKey(f.Key, "TEXTLOCATIONSY", "")) >= 0) {
          if (texts.Contains(index)) read.Length(f.Value, texts.Points[static_cast<std::size_t>(index)].Y);
        } else if (f.Key == "REFERENCES_COUNT") {
          references.Count(read, f.Value);
        } else if (f.Key == "TEXTLOCATIONS_COUNT") {
          texts.Count(read, f.Value);
        } else if (f.Key == "TEXTHEIGHT") {
          // The height goes to the general text at once and to the linear text in the finishing
          // step, so both receive it.
          if (read.Length(f.Value, read.TextHeight)) d.GetText()->SetTextHeight(read.TextHeight);
        } else if (f.Key == "ANGLE" && read.Degrees(f.Value, degrees)) {
          d.SetAngle(AngleUnits(degrees + 90));
        }
      });
  PutOnMechanicalLayer(read.Reader, d);
  // The points alternate: reference 0, then each further reference followed
  // by the text location of the measure it ends.
  const std::size_t r = references.Points.size();
  const std::size_t t = texts.Points.size();
  // Three references and two text locations give five points: reference 0, reference 1, text 0,
  // reference 2, text 1. When the counts do not fit this pattern, no points are set at all.
  if (r > 0 && t > 0 && r == t + 1) {
    d.SetPointCount(static_cast<std::uint16_t>(r + t));
    d.SetPoint(references.Points[0], 1);
    for (std::size_t i = 1; i < r; ++i) {
      // References after the first take the even numbers and texts the odd ones from 3 up; for i =
      // 2 these are points 4 and 5.
      d.SetPoint(references.Points[i], static_cast<std::int32_t>(2 * i));
      d.SetPoint(texts.Points[i - 1], static_cast<std::int32_t>(2 * i + 1));
    }
  }
  d.GetLinearText()->SetTextHeight(read.TextHeight);
}

void ReadCenterFields(TDimensionRead& read, TCenter& d) {
  TPoint centre{0, 0};
  ReadDimensionFields(read, d, kFrame, [&](const TKeyValue& f) {
    std::int32_t number = 0;
    double degrees = 0;
    if (read.Point(f, "REFERENCE0POINT", centre) || read.Unused(f, {"LX", "LY", "HX", "HY"})) return;
    // ParseReal is called directly because read.Degrees would clear Ok and so drop the whole
    // record.
    if (f.Key == "ANGLE") {
      // An angle that does not convert is passed over.
      if (TReadPCBStream::ParseReal(f.Value, degrees)) d.SetAngle(AngleUnits(degrees));
    } else if (f.Key == "HEIGHT") {
      if (read.Length(f.Value, number)) d.SetSize(number);
    } else if (f.Key == "LINEWIDTH") {
      if (read.Length(f.Value, number)) d.SetLineWidth(number);
    }
  });
  PutOnMechanicalLayer(read.Reader, d);
  d.SetCenter(centre);
}

void ReadLinearDiameterFields(TDimensionRead& read, TLinearDiameter& d) {
  TPoint text{0, 0}, first{0, 0}, second{0, 0};
  // Kept in whole 1/10000 degree units, so that the switch below can compare quarter turns
  // exactly.
  std::int32_t angle = 0;
  ReadDimensionFields(read, d,
                      kFrame | kTextHeightKey | kFontKey | kPositionFull | kTextGapKey | kUnitExact | kValueTexts |
                          kArrows | kArrowLengthKey | kArrowPositionKey | kExtensionOffsetKey | kPickGapKey |
                          kExtensionWidthKey,
                      [&](const TKeyValue& f) {
                        std::int32_t number = 0;
                        double degrees = 0;
                        if (read.Point(f, "TEXT", text) || read.Point(f, "REFERENCE0POINT", first) ||
                            read.Point(f, "REFERENCE1POINT", second))
                          return;
                        if (f.Key == "REFERENCE0PRIM") {
                          if (read.Integer(f.Value, number)) d.SetReference(number);
                        } else if (f.Key == "ANGLE") {
                          if (read.Degrees(f.Value, degrees)) angle = AngleUnits(degrees);
                        }
                      });
  // The file measures along the other axis: a quarter turn on.
  switch (angle) {
    // Only the exact quarter turns move on: 900000 becomes 1800000 and 2700000 wraps to 0. A
    // slanted angle such as 450000 is kept, and a full turn counts as 0.
    case 0:
    case 3600000: angle = 900000; break;
    case 900000: angle = 1800000; break;
    case 1800000: angle = 2700000; break;
    case 2700000: angle = 0; break;
    default: break;
  }
  // The location read from the file is replaced by a point level with or straight above or below
  // the centre. With the centre at (100,100) and the text at (400,250), an angle of 0 or 180
  // degrees gives (400,100), and other angles give (100,250).
  second = angle == 0 || angle == 1800000 ? TPoint{text.X, first.Y} : TPoint{first.X, text.Y};
  PutOnMechanicalLayer(read.Reader, d);
  d.SetAngle(angle);
  d.SetCenter(first);
  d.SetLocation(second);
  d.GetText()->SetTextHeight(read.TextHeight);
}

}  // namespace

// Looks ahead for the kind, since the class to fill must be known before the fields are read. It
// returns 0, which no case handles, when the key is missing or its value does not convert.
std::int32_t TReadPCBStream::GetDimensionKind() {
  const std::int32_t start = Cursor;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (field.Key != "DIMENSIONKIND") continue;
    std::int32_t kind = 0;
    if (!ParseInteger(field.Value, kind)) return 0;
    // The rewind lets the chosen reader start at the first field again. It is done only for a kind
    // that was found; on the other paths nothing more is read from the record.
    Cursor = start;
    return kind;
  }
  return 0;
}

void TReadPCBStream::ReadDimensionRecord() {
  static const TWordCode kStyles[] = {{"None", 0}, {"Normal", 1}, {"Brackets", 2}};
  TDimension d;
  TDimensionRead read{*this};
  TPoint start{0, 0}, end{0, 0};
  // The mask holds just the frame and the text height; this record's other fields have keys of
  // their own, handled in the lambda.
  ReadDimensionFields(read, d, kFrame | kTextHeightKey, [&](const TKeyValue& f) {
    std::int32_t number = 0;
    std::uint8_t code = 0;
    if (read.Unused(f, {"LX", "LY", "HX", "HY"})) return;
    if (f.Key == "X1") read.Length(f.Value, start.X);
    else if (f.Key == "Y1") read.Length(f.Value, start.Y);
    else if (f.Key == "X2") read.Length(f.Value, end.X);
    else if (f.Key == "Y2") read.Length(f.Value, end.Y);
    else if (f.Key == "STYLE" && CodeOf(kStyles, f.Value, false, code)) d.SetStyle(code);
    else if (f.Key == "HEIGHT" && read.Length(f.Value, number)) d.SetHeight(number);
    else if (f.Key == "LINEWIDTH" && read.Length(f.Value, number)) d.SetLineWidth(number);
  });
  PutOnMechanicalLayer(*this, d);
  // The unit text comes from the board and not from the record.
  d.SetUnitText(Db.GetUnitText());
  d.SetStart(start);
  d.SetEnd(end);
  d.GetText()->SetTextHeight(read.TextHeight);
  // The finishing steps above work on the temporary alone, apart from the layer, which may be
  // switched on in the board's stack; the dimension itself is added only if all values converted.
  if (read.Ok) Db.AddDimension(&d);
}

void TReadPCBStream::ReadCoordinateRecord() {
  // "Nomal" is the word the format writes for the normal style.
  static const TWordCode kStyles[] = {{"None", 0}, {"Nomal", 1}, {"Brackets", 2}};
  TCoordinate d;
  TDimensionRead read{*this};
  TPoint location{0, 0};
  // The mask has only the font, because this record writes LAYER and LOCKED where the others write
  // DIMENSIONLAYER and DIMENSIONLOCKED.
  ReadDimensionFields(read, d, kFontKey, [&](const TKeyValue& f) {
    std::int32_t number = 0;
    std::uint8_t code = 0;
    if (f.Key == "SELECTION") d.SetSelected(IsFalse(f.Value) ? 0 : 1);
    else if (f.Key == "LAYER") d.SetLayer(static_cast<std::uint16_t>(LayerNameToCode(f.Value)));
    else if (f.Key == "LOCKED") d.SetLocked(IsFalse(f.Value) ? 0 : 1);
    else if (f.Key == "X") read.Length(f.Value, location.X);
    else if (f.Key == "Y") read.Length(f.Value, location.Y);
    else if (f.Key == "SIZE" && read.Length(f.Value, number)) d.SetSize(number);
    else if (f.Key == "LINEWIDTH" && read.Length(f.Value, number)) d.SetLineWidth(number);
    else if (f.Key == "STYLE" && CodeOf(kStyles, f.Value, false, code)) d.SetStyle(code);
  });
  PutOnMechanicalLayer(*this, d);
  d.SetUnitText(Db.GetUnitText());
  d.SetLocation(location);
  if (read.Ok) Db.AddCoordinate(&d);
}

void TReadPCBStream::ReadEmbeddedRecord() {
  TDimensionRead read{*this};
  // Each kind: a temporary of its class, its reader, and a copy for the board
  // when every value converted.
  const auto import = [&read](auto& d, auto readFields, auto add) {
    // The reader fills the caller's temporary, which lives until the end of its case, so the
    // address passed to add is valid during that call.
    readFields(read, d);
    if (read.Ok) add(&d);
  };
  // The kind is looked up before any reader runs. A number without a case, such as 0 or 8, leaves
  // the record unimported.
  switch (GetDimensionKind()) {
    case 1: {
      TLinear d;
      return import(d, ReadLinearFields, [this](const TLinear* x) { Db.AddLinear(x); });
    }
    case 2: {
      TAngular d;
      return import(d, ReadAngularFields, [this](const TAngular* x) { Db.AddAngular(x); });
    }
    case 3: {
      TRadial d;
      // ReadRadialFields also needs a mask and a list of unused keys, so a small lambda supplies
      // them and gives import the two-argument form it calls.
      const auto fields = [](TDimensionRead& r, TRadial& x) {
        ReadRadialFields(r, x,
                         kFrame | kTextHeightKey | kFontKey | kPositionShort | kArrowPositionKey | kUnitExact |
                             kValueTexts | kTextGapKey | kArrows,
                         {"LX", "LY", "HX", "HY", "TEXT1X", "TEXT1Y"});
      };
      return import(d, fields, [this](const TRadial* x) { Db.AddRadial(x); });
    }
    case 4: {
      TLeader d;
      return import(d, ReadLeaderFields, [this](const TLeader* x) { Db.AddLeader(x); });
    }
    case 5: {
      TDatum d;
      return import(d, ReadDatumFields, [this](const TDatum* x) { Db.AddDatum(x); });
    }
    case 6: {
      TBaseline d;
      return import(d, ReadBaselineFields, [this](const TBaseline* x) { Db.AddBaseline(x); });
    }
    case 7: {
      TCenter d;
      return import(d, ReadCenterFields, [this](const TCenter* x) { Db.AddCenter(x); });
    }
    case 9: {
      TLinearDiameter d;
      return import(d, ReadLinearDiameterFields, [this](const TLinearDiameter* x) { Db.AddLinearDiameter(x); });
    }
    case 10: {
      TRadialDiameter d;
      const auto fields = [](TDimensionRead& r, TRadialDiameter& x) {
        // The position bit chooses the short word list. LX, LY, HX and HY are not listed as unused
        // here, so they are passed over without having to convert.
        ReadRadialFields(r, x,
                         kFrame | kTextHeightKey | kFontKey | kPositionShort | kTextGapKey | kUnitExact |
                             kValueTexts | kArrows | kArrowLengthKey | kArrowPositionKey,
                         {"TEXT1X", "TEXT1Y"});
      };
      return import(d, fields, [this](const TRadialDiameter* x) { Db.AddRadialDiameter(x); });
    }
    default:
      return;
  }
}

}  // namespace board
