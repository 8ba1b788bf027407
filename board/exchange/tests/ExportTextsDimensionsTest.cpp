// Golden lines of the Protel/Altium writer's text, fill, region, dimension and
// embedded dimension sections, written by hand from the record layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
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
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Canvas.h"
#include "platform/CodePage936.h"

namespace board {
namespace {

using TSection = void (TExportPcbToAsscii::*)(TAsciiOutput&);

// Runs one section of the writer and returns its output as lines without their CR LF. Writer and
// output are made anew for each call, so the result holds the records of the chosen section alone.
// Empty output gives an empty vector.
std::vector<std::string> TextSectionLines(const TBrevanDatabase& db, TSection section) {
  TExportPcbToAsscii writer(&db);
  TAsciiOutput out;
  (writer.*section)(out);
  std::vector<std::string> lines;
  const std::string& text = out.GetText();
  // The loop header has no step: the position moves on only at the end of the body, past the line
  // just taken.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      // ADD_FAILURE marks the test failed but goes on running, and unlike the ASSERT macros it may
      // stand in a function that returns a value. The break is needed because without a line end
      // there is no next position to move to.
      ADD_FAILURE() << "a line without CR LF";
      break;
    }
    lines.push_back(text.substr(at, end - at));
    // The two characters skipped are the CR and LF; skipping fewer would leave the LF at the head
    // of the next line.
    at = end + 2;
  }
  return lines;
}

// Makes a footprint, lets the callback put shapes into it, and places a new component that uses
// it. The callers also pass rectangles and polygons, not just texts. Side 1 comes out on the top
// layers and side 0 on the bottom ones; rotation counts ten-thousandths of a degree, so 900000 is
// 90. The returned reference points into the database, and the text test goes on using the first
// one after adding a second component.
template <class Fill>
TPCBComponent& NewTextComponent(TBrevanDatabase& db, TPoint at, std::uint8_t side, std::int32_t rotation, Fill fill) {
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t id = library.NewFootprint();
  fill(*library.FindFootprintByID(id));
  TPCBComponent& component = *db.GetComponentSystem().AllComponents()->AddNewComponent();
  component.SetFootprintID(id);
  component.MoveTo(at);
  component.SetSide(side);
  component.SetRotation(rotation);
  return component;
}

// Sets the fields the text records depend on. Positions and heights are in units of which 10000
// make one mil, so a location of 1000000 is written as 100. The box height is one mil for every
// text, so differences between the expected positions come from the other settings.
void SetText(TPCBText& text, std::int32_t layer, TPoint at, std::int32_t height, std::int32_t rotation,
             const std::string& string) {
  text.SetLayer(layer);
  text.SetLocation(at);
  text.SetHeight(height);
  text.SetRotation(rotation);
  text.SetBoxHeight(10000);
  text.SetText(string);
}

// Covers the order of the text records as well as their fields: free texts first, then the
// footprint texts of both components, then designator and comment of the first component followed
// by those of the second. INDEXFORSAVE counts from 0 to 7 across all these groups without
// restarting.
TEST(ExportTextRecords, PositionsSizesAndOwners) {
  TBrevanDatabase db;
  // Names with the record's separators and a letter outside ASCII go in unchanged
  // (converted to the file's code page).
  const std::string name = "A=B\"C\" \xe4\xb8\xad";
  TPCBText free;
  SetText(free, 69, {1000000, 2000000}, 360000, 0, name);
  db.GetPlanarSystem().AddText(&free, 0);
  TPCBText small;
  // This text covers two limits at once. Its 300 characters are expected cut to 255, and its
  // rotation of 123.4567 degrees is written with three decimals. The expected anchor fits a shift
  // of 0.7 times the sine on X and minus 0.65 times the cosine on Y: 100 + 0.7 * 0.8343 = 100.584
  // and 200 + 0.65 * 0.5513 = 200.3583.
  SetText(small, 69, {1000000, 2000000}, 100000, 1234567, std::string(300, 'x'));
  db.GetPlanarSystem().AddText(&small, 0);

  auto footprintText = [](TFootprint& f) {
    TPCBText text;
    SetText(text, 69, {100000, 0}, 360000, 0, "F");
    f.GetPlanarSystem().AddText(&text, 0);
  };
  // One component is turned on the top side and one lies unturned on the bottom side, so rotation
  // and mirroring of a footprint text show up in separate records.
  TPCBComponent& turned = NewTextComponent(db, {5000000, 5000000}, 1, 900000, footprintText);
  TPCBComponent& under = NewTextComponent(db, {0, 0}, 0, 0, footprintText);
  // Designator and comment hold board positions, not offsets from the component. Although this
  // component sits at (500, 500) mil and is turned by 90 degrees, both records are expected at
  // X=100 with ROTATION=0.
  SetText(turned.GetDesignator(), 69, {1000000, 2000000}, 360000, 0, "R1");
  SetText(turned.GetComment(), 69, {1000000, 2000000}, 360000, 0, "10k");
  // Layer 70 is written as BOTTOMOVERLAY just as it stands. The footprint text of the same
  // component reaches that name from layer 69, through the flip to the other side.
  SetText(under.GetDesignator(), 70, {0, 0}, 360000, 0, "R2");
  // The mirror flags of designator and comment differ on purpose. MIRROR in these two records
  // follows the text's own flag, true here and false for the comment, while the footprint text is
  // mirrored because its component is on the bottom side.
  under.GetDesignator().SetMirror(1);
  // An empty string still gets its record, with nothing between TEXT= and the next field.
  SetText(under.GetComment(), 70, {0, 0}, 50000, 0, "");
  under.GetComment().SetMirror(0);

  // The records refer to a component by its ID less one; the fill and region tests expect the same
  // of components and nets.
  const std::string c1 = "|COMPONENT=" + std::to_string(turned.GetID() - 1);
  const std::string c2 = "|COMPONENT=" + std::to_string(under.GetID() - 1);
  const std::vector<std::string> expected = {
      "|RECORD=Text|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=100|Y=199.35|HEIGHT=24.75mil"
      "|WIDTH=4mil|ROTATION=0|FONT=SERIF|TEXT=" + platform::Utf8ToCp936(name) + "|MIRROR=false",
      // t = 1, so P = 0: negative height; the anchor moved along 123.4567 degrees.
      "|RECORD=Text|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=100.584|Y=200.3583"
      "|HEIGHT=-5.25mil|WIDTH=4mil|ROTATION=123.457|FONT=SERIF|TEXT=" + std::string(255, 'x') + "|MIRROR=false",
      // Offset (100000, 0) turned by 90 degrees about (5000000, 5000000).
      "|RECORD=Text" + c1 +
          "|INDEXFORSAVE=2|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=500.7|Y=510|HEIGHT=37mil|WIDTH=4mil"
          "|ROTATION=90|FONT=SERIF|TEXT=F|MIRROR=false",
      // Mirrored on the bottom side, on the flipped layer.
      "|RECORD=Text" + c2 +
          "|INDEXFORSAVE=3|SELECTION=FALSE|LAYER=BOTTOMOVERLAY|LOCKED=FALSE|X=-10|Y=-0.6|HEIGHT=37mil|WIDTH=4mil"
          "|ROTATION=0|FONT=SERIF|TEXT=F|MIRROR=true",
      "|RECORD=Text" + c1 +
          "|INDEXFORSAVE=4|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=100|Y=199.4|HEIGHT=37mil|WIDTH=4mil"
          "|ROTATION=0|FONT=SERIF|TEXT=R1|DESIGNATOR=TRUE|MIRROR=false",
      "|RECORD=Text" + c1 +
          "|INDEXFORSAVE=5|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=100|Y=199.4|HEIGHT=37mil|WIDTH=4mil"
          "|ROTATION=0|FONT=SERIF|TEXT=10k|COMMENT=TRUE|MIRROR=false",
      "|RECORD=Text" + c2 +
          "|INDEXFORSAVE=6|SELECTION=FALSE|LAYER=BOTTOMOVERLAY|LOCKED=FALSE|X=0|Y=-0.6|HEIGHT=37mil|WIDTH=4mil"
          "|ROTATION=0|FONT=SERIF|TEXT=R2|DESIGNATOR=TRUE|MIRROR=true",
      // Height 50000: t = 0 gives the values of t = 1.
      "|RECORD=Text" + c2 +
          "|INDEXFORSAVE=7|SELECTION=FALSE|LAYER=BOTTOMOVERLAY|LOCKED=FALSE|X=0|Y=-0.6|HEIGHT=-3mil|WIDTH=4mil"
          "|ROTATION=0|FONT=SERIF|TEXT=|COMMENT=TRUE|MIRROR=false",
  };
  // Comparing whole vectors checks the number and order of the records along with their text.
  EXPECT_EQ(TextSectionLines(db, &TExportPcbToAsscii::WriteTexts), expected);
}

// Builds a rectangle from its corners 1 and 2 as they lie on the board, that is, already turned.
// The rotation does not move them here; it tells the writer how far to turn them back.
TPCBRectangle MakeRectangle(std::int32_t layer, TPoint first, TPoint second, std::int32_t rotation) {
  TPCBRectangle rect;
  rect.SetLayer(layer);
  rect.SetCorner(first, 1);
  rect.SetCorner(second, 2);
  rect.SetRotation(rotation);
  return rect;
}

// A fill record holds the corners of the unturned rectangle plus an angle, so the writer has to
// undo the rotation about the centre. The free turned rectangle shows this: its corners lie above
// each other at X=50 mil, yet the record gives (0, 0) and (100, 100) with ROTATION=45. Free fills
// come first, then those of nets, then those of components.
TEST(ExportFillRecords, CornersTurnedBackAndFootprintRotations) {
  TBrevanDatabase db;
  const TPCBRectangle plain = MakeRectangle(1, {0, 0}, {1000000, 500000}, 0);
  db.GetPlanarSystem().AddRectangle(&plain, 0);
  // The 45-degree images of (0, 0) and (1000000, 1000000) about their centre.
  const TPCBRectangle turned = MakeRectangle(69, {500000, -207107}, {500000, 1207107}, 450000);
  db.GetPlanarSystem().AddRectangle(&turned, 0);
  TSingleNet& net = *db.GetNetSystem().AllNets()->AddNewNet();
  net.SetName("N1");
  TPCBRectangle copper = MakeRectangle(1, {0, 0}, {100000, 100000}, 0);
  copper.SetNetID(net.GetNetID());
  net.AddRectangle(&copper, 0);

  // Returns a callback for NewTextComponent that adds one 10 by 10 mil rectangle with the given
  // rotation of its own. The angle is captured by value because the callback runs after this outer
  // lambda has returned.
  auto rectangles = [](std::int32_t own) {
    return [own](TFootprint& f) {
      const TPCBRectangle rect = MakeRectangle(1, {0, 0}, {100000, 100000}, own);
      f.GetPlanarSystem().AddRectangle(&rect, 0);
    };
  };
  // Mirrored, this rectangle has corners (10, 10) and (0, 0) mil in some order; turning them back
  // by 90 degrees about the centre (5, 5) takes (0, 0) to (0, 10) and (10, 10) to (10, 0), the
  // values expected in the fourth record.
  const TPCBComponent& under = NewTextComponent(db, {0, 0}, 0, 900000, rectangles(0));
  // The rectangle's own 30 degrees add to the bottom side's angle: 30 - 90 + 180 = 120.
  const TPCBComponent& under2 = NewTextComponent(db, {0, 0}, 0, 900000, rectangles(300000));
  // On the top side the two rotations are simply added and brought back below a full turn: 90 +
  // 300 = 390, written as 30.
  const TPCBComponent& top = NewTextComponent(db, {0, 0}, 1, 3000000, rectangles(900000));

  const std::vector<std::string> lines = TextSectionLines(db, &TExportPcbToAsscii::WriteFills);
  // The assertion ends the test on a wrong count, since the checks below index the vector without
  // a bounds check.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "|RECORD=Fill|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|X1=0|Y1=0|X2=100|Y2=50"
                      "|ROTATION=0");
  EXPECT_EQ(lines[1], "|RECORD=Fill|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X1=0|Y1=0|X2=100"
                      "|Y2=100|ROTATION=45");
  EXPECT_EQ(lines[2], "|RECORD=Fill|Net=" + std::to_string(net.GetNetID() - 1) +
                          "|INDEXFORSAVE=2|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|X1=0|Y1=0|X2=10|Y2=10|ROTATION=0");
  // Bottom side, component rotation 90: the corners turned to (0, 0) and
  // (-100000, 100000), mirrored, then turned back by 0 - 90 + 180 degrees.
  EXPECT_EQ(lines[3], "|RECORD=Fill|COMPONENT=" + std::to_string(under.GetID() - 1) +
                          "|INDEXFORSAVE=3|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=FALSE|X1=0|Y1=10|X2=10|Y2=0"
                          "|ROTATION=90");
  // The closing bar in the searched text matters: without it, component 1 would also be found in a
  // record of component 12.
  EXPECT_NE(lines[4].find("|COMPONENT=" + std::to_string(under2.GetID() - 1) + "|"), std::string::npos);
  EXPECT_NE(lines[4].find("|ROTATION=120"), std::string::npos) << lines[4];
  EXPECT_NE(lines[5].find("|COMPONENT=" + std::to_string(top.GetID() - 1) + "|"), std::string::npos);
  EXPECT_NE(lines[5].find("|LAYER=TOP|"), std::string::npos) << lines[5];
  EXPECT_NE(lines[5].find("|ROTATION=30"), std::string::npos) << lines[5];
}

// Builds a polygon whose point count and point list agree. An empty list is allowed and gives a
// region with no vertices.
TPCBPolygon MakePolygon(std::int32_t layer, std::vector<TPoint> vertices) {
  TPCBPolygon polygon;
  polygon.SetLayer(layer);
  // The count has to be read before the next statement moves the list away, as a moved-from vector
  // has no guaranteed size.
  polygon.SetPointCount(static_cast<std::int32_t>(vertices.size()));
  polygon.GetPoints() = std::move(vertices);
  return polygon;
}

// Region vertices are written as the plain integers of the model, not in mils: 1000000 stays
// 1000000 here, while a fill would show 100. The free polygons come first, then the net's, then
// the component's, under one running index.
TEST(ExportRegionRecords, VerticesInBoardUnits) {
  TBrevanDatabase db;
  const TPCBPolygon free = MakePolygon(1, {{0, 0}, {1000000, 0}, {1000000, 1000000}});
  db.GetPlanarSystem().AddPolygon(&free, 0);
  // Without vertices the record ends at MAINCONTOURVERTEXCOUNT=0 and has no MVX or MVY fields.
  const TPCBPolygon empty = MakePolygon(69, {});
  db.GetPlanarSystem().AddPolygon(&empty, 0);
  TSingleNet& net = *db.GetNetSystem().AllNets()->AddNewNet();
  net.SetName("N1");
  // The tiny coordinates 1 and 2 would show any scaling or rounding at once. Layer 48 is expected
  // under the name BOTTOM.
  TPCBPolygon copper = MakePolygon(48, {{1, 2}});
  copper.SetNetID(net.GetNetID());
  net.AddPolygon(&copper, 0);
  // The vertex lies 100000 to the right of the origin in the footprint. On the bottom side it is
  // mirrored to the left, so the board position is 5000000 - 100000 = 4900000, and layer 1 becomes
  // BOTTOM.
  const TPCBComponent& under = NewTextComponent(db, {5000000, 0}, 0, 0, [](TFootprint& f) {
    const TPCBPolygon polygon = MakePolygon(1, {{100000, 0}});
    f.GetPlanarSystem().AddPolygon(&polygon, 0);
  });
  const std::vector<std::string> expected = {
      "|RECORD=Region|INDEXFORSAVE=0|SELECTION=FALSE|LOCKED=FALSE|LAYER=TOP|MAINCONTOURVERTEXCOUNT=3|MVX0=0|MVY0=0"
      "|MVX1=1000000|MVY1=0|MVX2=1000000|MVY2=1000000",
      "|RECORD=Region|INDEXFORSAVE=1|SELECTION=FALSE|LOCKED=FALSE|LAYER=TOPOVERLAY|MAINCONTOURVERTEXCOUNT=0",
      "|RECORD=Region|Net=" + std::to_string(net.GetNetID() - 1) +
          "|INDEXFORSAVE=2|SELECTION=FALSE|LOCKED=FALSE|LAYER=BOTTOM|MAINCONTOURVERTEXCOUNT=1|MVX0=1|MVY0=2",
      "|RECORD=Region|COMPONENT=" + std::to_string(under.GetID() - 1) +
          "|INDEXFORSAVE=3|SELECTION=FALSE|LOCKED=FALSE|LAYER=BOTTOM|MAINCONTOURVERTEXCOUNT=1|MVX0=4900000|MVY0=0",
  };
  EXPECT_EQ(TextSectionLines(db, &TExportPcbToAsscii::WriteRegions), expected);
}

// Dimensions and coordinates share a section but are numbered apart: the coordinate's INDEXFORSAVE
// starts again at 0. The three expected text heights fit ten times the pixel height less 3: 25
// pixels give 247, 12 give 117 and 0 give -3.
TEST(ExportDimensionRecords, TextHeightsFontsAndStylesWithoutChangingTheBoard) {
  TBrevanDatabase db;
  auto& dims = db.GetDimensionSystem();
  for (std::int32_t i = 0; i < 2; ++i) {
    TDimension dimension;
    dimension.SetLayer(69);
    dimension.SetStart({0, 0});
    dimension.SetEnd({1000000, 0});
    dimension.SetHeight(500000);
    dimension.SetLineWidth(100000);
    // Styles 1 and 2 are the ones written as Normal and Brackets.
    dimension.SetStyle(static_cast<std::uint8_t>(i + 1));
    dims.AddDimension(&dimension);
  }
  // The text is changed on the dimension held by the database, after it was added, because the
  // writer reads that one and not the local object of the loop.
  TPCBText& first = *dims.GetDimension(0)->GetText();
  first.SetLocation({100000, 200000});
  // A 19-point font at 96 pixels per inch is 19 * 96 / 72 = 25.33 pixels, taken as 25.
  first.SetHeight(2000000);
  TPCBText& second = *dims.GetDimension(1)->GetText();
  second.SetLocation({100000, 200000});
  second.SetHeight(1000000);
  // Only the name is changed on a copy of the current font, so its other properties stay as they
  // were. The lower-case name is still expected as SERIF; the first dimension, whose font is left
  // alone, gives DEFAULT.
  platform::CanvasFont serif = second.GetFont();
  serif.Name = "ms serif";
  second.SetFont(serif);
  TCoordinate coordinate;
  coordinate.SetLayer(69);
  coordinate.SetLocation({1000000, 1000000});
  coordinate.SetSize(100000);
  coordinate.SetLineWidth(200000);
  coordinate.SetStyle(1);
  dims.AddCoordinate(&coordinate);
  TPCBText& marker = *dims.GetCoordinate(0)->GetText();
  marker.SetHeight(40000);
  platform::CanvasFont sans = marker.GetFont();
  sans.Name = "MS Sans Serif";
  marker.SetFont(sans);
  // Taken before the writer runs, so that the check at the end can tell whether writing altered
  // the font.
  const platform::CanvasFont before = first.GetFont();

  const std::string head = "|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|POLYGONOUTLINE=FALSE";
  const std::vector<std::string> expected = {
      // Height 2000000: a 19-point font, 25 pixels at 96 pixels per inch.
      "|RECORD=Dimension|INDEXFORSAVE=0" + head +
          "|DIMENSIONLAYER=TOPOVERLAY|X1=0|Y1=0|X2=100|Y2=0|TEXTX=10|TEXTY=20|HEIGHT=50|LINEWIDTH=10"
          "|TEXTHEIGHT=247mil|FONT=DEFAULT|STYLE=Normal",
      // Height 1000000: a 9-point font, 12 pixels.
      "|RECORD=Dimension|INDEXFORSAVE=1" + head +
          "|DIMENSIONLAYER=TOPOVERLAY|X1=0|Y1=0|X2=100|Y2=0|TEXTX=10|TEXTY=20|HEIGHT=50|LINEWIDTH=10"
          "|TEXTHEIGHT=117mil|FONT=SERIF|STYLE=Brackets",
      "|RECORD=Coordinate|INDEXFORSAVE=0" + head +
          "|USERROUTED=TRUE|X=100|Y=100|SIZE=10|LINEWIDTH=20|TEXTHEIGHT=-3mil|FONT=SANSSERIF|STYLE=Nomal",
  };
  EXPECT_EQ(TextSectionLines(db, &TExportPcbToAsscii::WriteDimensions), expected);
  // The heights are measured on a copy: the board's texts keep their fonts.
  EXPECT_EQ(first.GetFont(), before);
  EXPECT_EQ(second.GetFont(), serif);
}

// In this section INDEXFORSAVE counts kinds of dimension, not records: both linear dimensions
// carry 0 and the centre mark carries 1.
TEST(ExportEmbeddedRecords, OneCounterStepPerKind) {
  TBrevanDatabase db;
  auto& dims = db.GetDimensionSystem();
  // The two linear dimensions are identical, so one expected body serves both. Nearly every length
  // differs from its neighbours in the record only where the scale allows; the values are all
  // whole mils.
  for (std::int32_t i = 0; i < 2; ++i) {
    TLinear linear;
    linear.SetLayer(69);
    linear.SetPoint1({100000, 200000});
    linear.SetPoint2({1100000, 200000});
    linear.SetLocation({600000, 400000});
    linear.SetTextGap(100000);
    linear.SetTextPosition(0);
    linear.SetPrecision(3);
    linear.SetArrowSize(2000000);
    linear.SetArrowLineWidth(50000);
    linear.SetArrowLength(2000000);
    linear.SetArrowPosition(1);
    linear.SetExtensionOffset(100000);
    linear.SetExtensionLineWidth(100000);
    linear.SetPickGap(50000);
    linear.SetAngle(0);
    dims.AddLinear(&linear);
    // Only linear dimensions made in this loop are in the list, so the one just added has index i.
    dims.GetLinear(i)->GetText()->SetHeight(1000000);
  }
  // A centre mark has no text fields in its record. Its size of 3000000 is written as HEIGHT=300
  // and its centre is the single reference point.
  TCenter centre;
  centre.SetLayer(69);
  centre.SetCenter({0, 0});
  centre.SetLineWidth(200000);
  centre.SetSize(3000000);
  centre.SetAngle(450000);
  dims.AddCenter(&centre);

  // The text format is read back from the model instead of being spelled out, so this test checks
  // that the writer passes it on, not how the measured value is worded.
  const std::string value = dims.GetLinear(0)->GetText()->GetText();
  // The two measured points appear as references 0 and 1, and the first also as X1 and Y1, while
  // X2 and Y2 stay 0. An angle of 0 is expected as -90 here, whereas the datum and baseline
  // records of the next test write the same angle as 270.
  const std::string linearBody =
      "|POLYGONOUTLINE=FALSE|DIMENSIONLAYER=TOPOVERLAY|DIMENSIONLOCKED=FALSE|OBJECTID=12|DIMENSIONKIND=1|X1=10"
      "|Y1=20|X2=0|Y2=0|TEXTX=60|TEXTY=40|LINEWIDTH=5|TEXTHEIGHT=117mil|FONT=DEFAULT|TEXTPOSITION=Auto|TEXTGAP=10"
      "|TEXTFORMAT=" + value +
      "|TEXTDIMENSIONUNIT=Mils|TEXTPRECISION=3|TEXTPREFIX=|TEXTSUFFIX=|ARROWSIZE=200|ARROWLINEWIDTH=5"
      "|ARROWLENGTH=200|ARROWPOSITION=Outside|EXTENSIONOFFSET=10|EXTENSIONLINEWIDTH=10|PickGap=5"
      "|REFERENCES_COUNT=2|REFERENCE0PRIM=-1|REFERENCE0POINTX=10|REFERENCE0POINTY=20|REFERENCE0ANCHOR=-1"
      "|REFERENCE1PRIM=-1|REFERENCE1POINTX=110|REFERENCE1POINTY=20|REFERENCE1ANCHOR=-1|TEXT1MIRROR=FALSE"
      "|ANGLE=-90";
  const std::string head = "|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE";
  const std::vector<std::string> expected = {
      "|RECORD=Embedded|INDEXFORSAVE=0" + head + linearBody,
      "|RECORD=Embedded|INDEXFORSAVE=0" + head + linearBody,
      "|RECORD=Embedded|INDEXFORSAVE=1" + head +
          "|POLYGONOUTLINE=FALSE|USERROUTED=FALSE|DIMENSIONLAYER=TOPOVERLAY|DIMENSIONLOCKED=FALSE|OBJECTID=12"
          "|DIMENSIONKIND=7|X1=0|Y1=0|X2=0|Y2=0|LINEWIDTH=20|HEIGHT=300|REFERENCES_COUNT=1|REFERENCE0PRIM=-1"
          "|REFERENCE0POINTX=0|REFERENCE0POINTY=0|REFERENCE0ANCHOR=-1|ANGLE=45",
  };
  EXPECT_EQ(TextSectionLines(db, &TExportPcbToAsscii::WriteEmbeddedDimensions), expected);
}

// Whether the line holds the text.
bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// Adds one dimension of each remaining kind. Their indexes run from 0 to 6 without a gap, so the
// linear and centre kinds, absent here, use up no number. Most objects get only a layer, so the
// checks look at the start of a record and at chosen fields rather than at the whole line.
TEST(ExportEmbeddedRecords, EveryOtherKind) {
  TBrevanDatabase db;
  auto& dims = db.GetDimensionSystem();
  TAngular angular;
  angular.SetLayer(69);
  dims.AddAngular(&angular);
  TRadial radial;
  radial.SetLayer(69);
  dims.AddRadial(&radial);
  TLeader leader;
  leader.SetLayer(69);
  dims.AddLeader(&leader);
  TDatum datum;
  datum.SetLayer(69);
  datum.SetAngle(0);
  // Points are numbered from 1, so a count of 3 makes 1, 2 and 3 the valid numbers for the loop
  // that follows.
  datum.SetPointCount(3);
  // The points fall at X = 10, 20 and 30 mil. The record takes X1 from the first and TEXTX from
  // the last.
  for (std::int32_t i = 1; i <= 3; ++i) datum.SetPoint({i * 100000, 0}, i);
  dims.AddDatum(&datum);
  TBaseline baseline;
  baseline.SetLayer(69);
  baseline.SetAngle(0);
  baseline.SetPointCount(5);
  // X and Y both grow with the point number, giving (10, 1) up to (50, 5) mil, so each expected
  // field shows which point it came from.
  for (std::int32_t i = 1; i <= 5; ++i) baseline.SetPoint({i * 100000, i * 10000}, i);
  dims.AddBaseline(&baseline);
  TLinearDiameter linearDiameter;
  linearDiameter.SetLayer(69);
  dims.AddLinearDiameter(&linearDiameter);
  TRadialDiameter radialDiameter;
  radialDiameter.SetLayer(69);
  dims.AddRadialDiameter(&radialDiameter);

  const std::vector<std::string> lines = TextSectionLines(db, &TExportPcbToAsscii::WriteEmbeddedDimensions);
  ASSERT_EQ(lines.size(), 7u);
  const std::string head = "|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|POLYGONOUTLINE=FALSE";
  // Two openings are needed because the diameter kinds have USERROUTED=TRUE ahead of
  // DIMENSIONLAYER and the others do not. The kind number is added by each check.
  const std::string plain = head + "|DIMENSIONLAYER=TOPOVERLAY|DIMENSIONLOCKED=FALSE|OBJECTID=12|DIMENSIONKIND=";
  const std::string diameter = head + "|USERROUTED=TRUE|DIMENSIONLAYER=TOPOVERLAY|DIMENSIONLOCKED=FALSE|OBJECTID=12"
                                      "|DIMENSIONKIND=";
  // A search by rfind that starts at position 0 can match only there, so a result of 0 means that
  // the line begins with the given text.
  EXPECT_EQ(lines[0].rfind("|RECORD=Embedded|INDEXFORSAVE=0" + plain + "2|TextX=", 0), 0u) << lines[0];
  EXPECT_TRUE(Has(lines[0], "|REFERENCES_COUNT=4|REFERENCE0PRIM=-1|REFERENCE0OBJECTID=-1|"));
  EXPECT_EQ(lines[1].rfind("|RECORD=Embedded|INDEXFORSAVE=1" + plain + "3|TextX=", 0), 0u) << lines[1];
  // Measuring nothing, the radius names no primitive.
  EXPECT_TRUE(Has(lines[1], "|REFERENCES_COUNT=2|REFERENCE0PRIM=-1|REFERENCE0OBJECTID=-1|")) << lines[1];
  // A leader without points: no X1 .. Y2 and no references.
  EXPECT_EQ(lines[2].rfind("|RECORD=Embedded|INDEXFORSAVE=2" + plain + "4|TextX=", 0), 0u) << lines[2];
  EXPECT_FALSE(Has(lines[2], "|X1="));
  EXPECT_TRUE(Has(lines[2], "|REFERENCES_COUNT=0|SHAPE=")) << lines[2];
  EXPECT_TRUE(Has(lines[2], "|Dot=False|DOTSIZE=")) << lines[2];
  EXPECT_EQ(lines[3].rfind("|RECORD=Embedded|INDEXFORSAVE=3" + plain + "5|X1=10|Y1=0|TEXTX=30|TEXTY=0|", 0), 0u)
      << lines[3];
  EXPECT_TRUE(Has(lines[3], "|REFERENCES_COUNT=3|REFERENCE0PRIM=-1|REFERENCE0OBJECTID=-1|REFERENCE0POINTX=10"
                            "|REFERENCE0POINTY=0|REFERENCE0ANCHOR=-1|"));
  EXPECT_TRUE(Has(lines[3], "|REFERENCE2POINTX=30|REFERENCE2POINTY=0|REFERENCE2ANCHOR=-1|TEXTHEIGHT="));
  // The angle has to be the last field of a datum record, and a model angle of 0 is written as
  // 270.
  EXPECT_TRUE(lines[3].ends_with("|ANGLE=270")) << lines[3];
  // Baseline: OBJECTID before DIMENSIONLOCKED; references on points 1, 2 and 4, the
  // texts of the two measures at points 3 and 5.
  EXPECT_EQ(lines[4].rfind("|RECORD=Embedded|INDEXFORSAVE=4" + head +
                               "|DIMENSIONLAYER=TOPOVERLAY|OBJECTID=12|DIMENSIONLOCKED=FALSE|DIMENSIONKIND=6"
                               "|X1=10|Y1=1|",
                           0),
            0u)
      << lines[4];
  EXPECT_TRUE(Has(lines[4], "|TEXTPOSITION=Automatic|TextGap="));
  EXPECT_TRUE(Has(lines[4], "|REFERENCES_COUNT=3|REFERENCE0PRIM=-1|REFERENCE0OBJECTID=-1|REFERENCE0POINTX=10"
                            "|REFERENCE0POINTY=1|REFERENCE0ANCHOR=-1|REFERENCE1PRIM=-1|REFERENCE1OBJECTID=-1"
                            "|REFERENCE1POINTX=20|REFERENCE1POINTY=2|REFERENCE1ANCHOR=-1|REFERENCE2PRIM=-1"
                            "|REFERENCE2OBJECTID=-1|REFERENCE2POINTX=40|REFERENCE2POINTY=4|REFERENCE2ANCHOR=-1"
                            "|TEXTHEIGHT="))
      << lines[4];
  // Five points make two measures: point 1 is the common base, and each measure adds a reference
  // point and a text point, (5 - 1) / 2 = 2. Their text positions, points 3 and 5, follow the
  // angle at the end of the record.
  EXPECT_TRUE(lines[4].ends_with("|ANGLE=270|TEXTLOCATIONS_COUNT=2|TEXTLOCATIONSX0=30|TEXTLOCATIONSY0=3"
                                 "|TEXTLOCATIONSX1=50|TEXTLOCATIONSY1=5"))
      << lines[4];
  EXPECT_EQ(lines[5].rfind("|RECORD=Embedded|INDEXFORSAVE=5" + diameter + "9|X1=0|Y1=0|X2=0|Y2=0|TEXTX=", 0), 0u)
      << lines[5];
  // With no angle set on the object, the record is expected to say 360 rather than 0.
  EXPECT_TRUE(Has(lines[5], "|ANGLE=360|TEXTHEIGHT=")) << lines[5];
  // The last kind does not move the counter on, so nothing follows it.
  EXPECT_EQ(lines[6].rfind("|RECORD=Embedded|INDEXFORSAVE=6" + diameter + "10|TEXTX=", 0), 0u) << lines[6];
  // A radial diameter record has no text position field at all, so even the name must be missing.
  EXPECT_FALSE(Has(lines[6], "TEXTPOSITION"));
}

}  // namespace
}  // namespace board
