// Whole-board passes of the database: the drill holes of printing (mirrored
// too), dimensions bound again to the arcs and circles their targets name,
// the font table of a save and the arrangement of the components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/DFont.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {
namespace {

std::vector<std::string> Ellipses(const platform::RecordingCanvas& canvas, std::size_t from = 0) {
  std::vector<std::string> found;
  for (std::size_t i = from; i < canvas.Lines().size(); ++i)
    if (canvas.Lines()[i].rfind("Ellipse", 0) == 0) found.push_back(canvas.Lines()[i]);
  return found;
}

// A component whose one pad (round hole of 250000) stands at (500000, 500000)
// and a free via (hole 300000) at (300000, 200000), printed through the test
// context's view (10000 units a pixel, row = 100 - y / 10000) whose board
// options mirror about x = 1000000.
TEST(BrevanDatabaseHoles, PrintedHolesOfPadsAndVias) {
  struct Row {
    const char* name;
    std::uint8_t mirror;
    std::vector<std::string> holes;
  };
  const std::vector<Row> rows = {
      {"as placed", 0, {"Ellipse 38 38 62 62", "Ellipse 38 38 62 62", "Ellipse 15 65 45 95"}},
      {"mirrored about the board centre", 1,
       {"Ellipse 138 38 162 62", "Ellipse 138 38 162 62", "Ellipse 155 65 185 95"}},
  };
  for (const Row& row : rows) {
    FillShapeTestContext context;
    TBrevanDatabase db;
    TFotrelDatabase& library = db.GetFootprintLibrary();
    const std::int32_t footprint = library.NewFootprint();
    library.FindFootprintByID(footprint)->AddNewPad();
    TPCBComponent* component = db.GetComponentSystem().FindClassByID(0)->AddNewComponent();
    component->SetFootprintID(footprint);
    component->MoveTo({500000, 500000});
    TElecVia via;
    via.SetPosition({300000, 200000});
    via.SetViaGroup(&db.GetViaGroup());  // the style "Standard"

    db.AddVia(&via, 1);

    // The editor's view looks elsewhere: the print draws the whole board all the same.
    const TRect* editorEdges = DrawingContext.ViewEdges;
    DrawingContext.ViewEdges = nullptr;
    platform::RecordingCanvas whole(200, 100);
    db.DrawTo(&whole, &context.view_, &context.stack_, row.mirror, 0);
    const TRect elsewhere{900000000, 900000010, 900000010, 900000000};
    DrawingContext.ViewEdges = &elsewhere;
    platform::RecordingCanvas print(200, 100);
    db.DrawTo(&print, &context.view_, &context.stack_, row.mirror, 0);
    EXPECT_EQ(print.Lines(), whole.Lines()) << row.name;
    const std::size_t withoutHoles = print.Lines().size();
    print.Clear();
    db.DrawTo(&print, &context.view_, &context.stack_, row.mirror, 1);
    EXPECT_EQ(Ellipses(print, withoutHoles), row.holes) << row.name;
    EXPECT_EQ(DrawingContext.BufferCanvas, &context.buffer_) << row.name << ": the context is put back";
    EXPECT_EQ(DrawingContext.ViewEdges, &elsewhere) << row.name;
    DrawingContext.ViewEdges = editorEdges;
  }
}

// A board with a free arc and circle (layer 57) and, in net 1, a copper arc and
// circle, each of id 1; the shapes measure 1000000 about the origin.
struct TargetBoard {
  TBrevanDatabase db;
  TSingleNet* net = nullptr;
  TargetBoard() {
    net = db.GetNetSystem().FindClassByID(0)->AddNewNet();
    for (const std::int32_t layer : {57, 1}) {
      TPCBArc arc;
      arc.SetLayer(layer);
      arc.SetNetID(layer == 1 ? net->GetNetID() : 0);
      arc.SetGeometry({0, 0}, 1000000, 0, 900000);
      db.AddArc(&arc);
      TPCBCircle circle;
      circle.SetLayer(layer);
      circle.SetNetID(layer == 1 ? net->GetNetID() : 0);
      circle.SetCenter({0, 0});
      circle.SetRadius(1000000);
      db.AddCircle(&circle);
    }
  }
  TPCBArc* FreeArc() const { return db.FindArcById(1); }
  TPCBCircle* FreeCircle() const { return db.FindCircleById(1); }
  TPCBArc* NetArc() const { return net->FindArcById(1); }
  TPCBCircle* NetCircle() const { return net->FindCircleById(1); }
};

// The stored target of a dimension, as a file gives it: kind, id and net id
// with no object attached.
template <class Dimension, class Shape>
void GiveTarget(Dimension& dimension, Shape* shape) {
  Dimension source;
  if constexpr (std::is_same_v<Shape, TPCBArc>) source.SetArc(shape);
  else source.SetCircle(shape);
  dimension.Assign(&source);
}

template <class Dimension>
void RebindRowsHold() {
  TargetBoard board;
  TPCBArc missingArc;
  missingArc.SetId(9);
  missingArc.SetLayer(57);
  TPCBArc strayNetArc;  // net 7 does not exist
  strayNetArc.SetId(1);
  strayNetArc.SetLayer(1);
  strayNetArc.SetNetID(7);
  struct Row {
    const char* name;
    TPCBArc* arcTarget;
    TPCBCircle* circleTarget;
    TPCBArc* arc;
    TPCBCircle* circle;
    std::uint8_t kind;
  };
  const std::vector<Row> rows = {
      {"free arc", board.FreeArc(), nullptr, board.FreeArc(), nullptr, 1},
      {"free circle", nullptr, board.FreeCircle(), nullptr, board.FreeCircle(), 2},
      {"arc of a net", board.NetArc(), nullptr, board.NetArc(), nullptr, 3},
      {"circle of a net", nullptr, board.NetCircle(), nullptr, board.NetCircle(), 4},
      {"an arc id the board lacks", &missingArc, nullptr, nullptr, nullptr, 0},
      {"a net the board lacks", &strayNetArc, nullptr, nullptr, nullptr, 0},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(row.arcTarget != nullptr || row.circleTarget != nullptr);
    Dimension dimension;
    if (row.arcTarget != nullptr) GiveTarget(dimension, row.arcTarget);
    else GiveTarget(dimension, row.circleTarget);
    ASSERT_EQ(dimension.GetMeasuredArc(), nullptr);
    if constexpr (std::is_same_v<Dimension, TRadial>) board.db.RebindRadial(&dimension);
    else if constexpr (std::is_same_v<Dimension, TLinearDiameter>) board.db.RebindLinearDiameter(&dimension);
    else board.db.RebindRadialDiameter(&dimension);
    EXPECT_EQ(dimension.GetMeasuredArc(), row.arc) << row.name;
    EXPECT_EQ(dimension.GetMeasuredCircle(), row.circle) << row.name;
    EXPECT_EQ(dimension.GetMeasuredKind(), row.kind) << row.name;
    EXPECT_EQ(dimension.GetMeasuredNetId(), row.kind >= 3 ? board.net->GetNetID() : 0) << row.name;
  }
}

TEST(BrevanDatabaseDimensionTargets, RebindFindsWhatTheTargetNames) {
  RebindRowsHold<TRadial>();
  RebindRowsHold<TLinearDiameter>();
  RebindRowsHold<TRadialDiameter>();
}

// A rebind lays the dimension out on what it found and keeps no other
// reference: a circle of another board, attached before the arc that the
// target names, is let go (it took precedence in the layout and might since
// have been freed).
TEST(BrevanDatabaseDimensionTargets, RebindLaysOutAndDropsForeignReferences) {
  TargetBoard board;
  TPCBCircle foreign;
  foreign.SetLayer(57);
  foreign.SetCenter({0, 0});
  foreign.SetRadius(3000000);
  TRadial radial;
  radial.SetCircle(&foreign);
  radial.SetArc(board.FreeArc());
  radial.SetPickPoint({0, 5000000});
  board.db.RebindRadial(&radial);
  EXPECT_EQ(radial.GetMeasuredCircle(), nullptr);
  EXPECT_EQ(radial.GetMeasuredArc(), board.FreeArc());
  EXPECT_EQ(radial.GetMeasuredKind(), 1);
  EXPECT_EQ(radial.GetRimPoint(), (TPoint{1000000, 0})) << "angle step 0 meets the rim at 0 degrees";
  EXPECT_EQ(radial.GetText()->GetText(), "100.00");
}

// Every radial, linear diameter and radial diameter of the board is bound; the
// refresh then follows the ids their objects carry now.
TEST(BrevanDatabaseDimensionTargets, WholeBoardRebindAndRefresh) {
  TargetBoard board;
  TRadial radial;
  GiveTarget(radial, board.NetCircle());
  board.db.AddRadial(static_cast<const TDataRadial*>(&radial));
  TLinearDiameter linear;
  GiveTarget(linear, board.FreeArc());
  board.db.AddLinearDiameter(static_cast<const TDataLinearDiameter*>(&linear));
  TRadialDiameter unbound;  // no target: stays unbound
  board.db.AddRadialDiameter(static_cast<const TDataRadialDiameter*>(&unbound));
  TRadialDiameter diameter;
  GiveTarget(diameter, board.FreeCircle());
  board.db.AddRadialDiameter(static_cast<const TDataRadialDiameter*>(&diameter));

  board.db.RebindDimensionTargets();
  EXPECT_EQ(board.db.GetRadial(0)->GetMeasuredCircle(), board.NetCircle());
  EXPECT_EQ(board.db.GetLinearDiameter(0)->GetMeasuredArc(), board.FreeArc());
  EXPECT_EQ(board.db.GetRadialDiameter(0)->GetMeasuredKind(), 0);
  EXPECT_EQ(board.db.GetRadialDiameter(1)->GetMeasuredCircle(), board.FreeCircle());
  EXPECT_EQ(board.db.GetRadialDiameter(1)->GetText()->GetText(), "200.00");

  board.FreeArc()->SetId(5);
  board.NetCircle()->SetId(6);
  board.db.RefreshDimensionTargets();
  EXPECT_EQ(board.db.GetLinearDiameter(0)->GetMeasuredId(), 5);
  EXPECT_EQ(board.db.GetRadial(0)->GetMeasuredId(), 6);
  EXPECT_EQ(board.db.GetRadial(0)->GetMeasuredKind(), 4);
  EXPECT_EQ(board.db.GetRadialDiameter(1)->GetMeasuredId(), 1);
  EXPECT_EQ(board.db.GetRadialDiameter(0)->GetMeasuredArc(), nullptr);
  EXPECT_EQ(board.db.GetRadialDiameter(0)->GetMeasuredCircle(), nullptr);
}

// The font table of a save: the default font, then the components' comments
// and designators (the free-pad holder's too), then the free texts; equal
// fonts share one entry.
TEST(BrevanDatabaseFonts, ComponentTextsComeBeforeTheFreeTexts) {
  TBrevanDatabase db;
  TPCBComponentClass& all = *db.GetComponentSystem().FindClassByID(0);
  TPCBComponent* holder = all.GetComponent(0);
  holder->GetComment().SetHeight(300000);
  holder->GetDesignator().SetHeight(300000);
  TPCBComponent* component = all.AddNewComponent();
  component->GetComment().SetHeight(300000);
  component->GetDesignator().SetHeight(400000);
  TPCBText text;
  text.SetLayer(69);
  text.SetHeight(400000);
  db.AddText(&text);
  text.SetHeight(500000);
  db.AddText(&text);

  const std::unique_ptr<TDFontSystem> fonts = db.CollectFonts();
  std::vector<std::int32_t> sizes;
  for (std::int32_t i = 0; i < fonts->GetCount(); ++i) sizes.push_back(fonts->GetFont(i)->GetDFontSize());
  EXPECT_EQ(sizes, (std::vector<std::int32_t>{1000000, 300000, 400000, 500000}));
  EXPECT_EQ(holder->GetDesignator().GetFontID(), 2);
  EXPECT_EQ(component->GetComment().GetFontID(), 2);
  EXPECT_EQ(component->GetDesignator().GetFontID(), 3);
  EXPECT_EQ(db.GetText(0)->GetFontID(), 3);
  EXPECT_EQ(db.GetText(1)->GetFontID(), 4);
}

// The database hands the arrangement to the class of all components.
TEST(BrevanDatabaseArrange, ForwardsToAllComponents) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t footprint = library.NewFootprint();
  library.FindFootprintByID(footprint)->AddNewPad();
  library.UpdateBoundingBoxes(1);
  TPCBComponentClass& all = *db.GetComponentSystem().FindClassByID(0);
  std::vector<TPCBComponent*> parts;
  for (const TPoint at : {TPoint{0, 0}, TPoint{0, 3000000}}) {
    parts.push_back(all.AddNewComponent());
    parts.back()->SetFootprintID(footprint);
    parts.back()->MoveTo(at);
    parts.back()->UpdateOutlines();
  }
  db.ArrangeComponents(0, 20000000, 10000000);
  TRect box{};
  ASSERT_TRUE(parts[0]->GetOutlineBox(0, box));
  EXPECT_EQ((TPoint{box.Left, box.Bottom}), (TPoint{20000000, 10000000})) << "the last of the row first";
}

}  // namespace
}  // namespace board
