// The click steps of the placement tools and their end. A completed object goes to
// the sheet as a copy of the object being placed, which takes the copy's id; the add
// is recorded as the object was placed, before its name is stepped for the next one,
// so that redo gives back exactly what undo took.
#include <limits>

#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/WireOptimize.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {
// Passed as the first argument of the text and graphic adds below, so those objects go to the
// sheet's own graphics.
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// The empty test has to come first, because back() on an empty string is undefined; an empty name
// gives false.
bool EndsWithQuestionMark(const std::string& text) { return !text.empty() && text.back() == '?'; }
}  // namespace

// Steps the trailing decimal digits of a name and keeps what stands before them: "NET9" with step
// 1 gives "NET10". The number is written back without padding, so "A007" gives "A8". A name
// without trailing digits, a step of 0 or a number out of range gives the name back unchanged.
std::string TSchPCBFrame::StepName(std::string_view name, std::int32_t step) {
  std::string text(name);
  if (step == 0) return text;
  // Walks back from the end to the first digit of the trailing run; "R2C15" stops at index 3, so
  // only 15 is stepped and "R2C" stays.
  std::size_t start = text.size();
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  if (start == text.size()) return text;
  // A run of more than ten digits never fits; leading zeros count as digits here.
  std::size_t first = start;
  while (first + 1 < text.size() && text[first] == '0') ++first;
  // Leading zeros are left out of this count, and the scan before it keeps at least one digit, so
  // "N000" still reads as 0. Ten digits at most keep the sum below well inside 64 bits.
  if (text.size() - first > 10) return text;
  std::int64_t value = 0;
  for (std::size_t i = first; i < text.size(); ++i) value = value * 10 + (text[i] - '0');
  const std::int64_t next = value + step;
  // Both the number read and the stepped one must fit 32 bits: "N2147483647" with step 1 stays as
  // it is. The lower bound matters for negative steps.
  if (value > std::numeric_limits<std::int32_t>::max() || next > std::numeric_limits<std::int32_t>::max() ||
      next < std::numeric_limits<std::int32_t>::min())
    return text;
  return text.substr(0, start) + std::to_string(next);
}

// ---- one-click tools ----

void TSchPCBFrame::ClickBusEntry() {
  // The placing object is missing when no tool has set one; the click then changes neither the
  // sheet nor the undo log.
  if (SheetDatabase == nullptr || PlacingBusEntry == nullptr) return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddBusEntryAndConnect(PlacingBusEntry);
  // The id is read back straight after the add, while the new copy is still the sheet's last bus
  // entry, and before the record is made, so that the record carries that id.
  PlacingBusEntry->SetId(SheetDatabase->GetLastBusEntryId());
  UndoLog->RecordAdded(PlacingBusEntry, 1);
  Repaint(true);
  // The tool is started again only after the record is made, so preparing the next bus entry
  // cannot alter what was recorded.
  StartBusEntryTool();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickJunction() {
  if (SheetDatabase == nullptr || PlacingJunction == nullptr) return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddJunctionAndConnect(PlacingJunction);
  // As with the bus entry, add, id and record must stay in this order; another junction added in
  // between would make the last id the wrong one.
  PlacingJunction->SetId(SheetDatabase->GetLastJunctionId());
  UndoLog->RecordAdded(PlacingJunction, 1);
  Repaint(true);
  StartJunctionTool();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickPowerPort() {
  if (SheetDatabase == nullptr || PlacingPowerPort == nullptr) return;
  UndoBudget = UndoLog->GetUndoLimit();
  // Unlike the other one-click tools, the object being placed is not given the new id here; the
  // copy is looked up by the last id instead.
  SheetDatabase->AddPowerPortAndConnect(PlacingPowerPort);
  // The sheet's copy is what is recorded; the default keeps its own id.
  UndoLog->RecordAdded(SheetDatabase->FindPowerPortById(SheetDatabase->GetLastPowerPortId()), 1);
  Repaint(true);
  StartPowerPortTool();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickNetLabel() {
  if (SheetDatabase == nullptr || PlacingNetLabel == nullptr) return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddNetLabelAndConnect(PlacingNetLabel);
  PlacingNetLabel->SetId(SheetDatabase->GetLastNetLabelId());
  UndoLog->RecordAdded(PlacingNetLabel, 1);
  // Stepping comes after the record, so a label placed as "D7" with step 1 is recorded as "D7" and
  // the next one starts as "D8".
  PlacingNetLabel->SetNetName(StepName(PlacingNetLabel->GetNetName(), AutoIncrementStep()));
  Repaint(true);
  StartNetLabelTool();
  SheetDatabase->SetModified(1);
}

// Takes two clicks: the first fixes the port and returns with nothing added, the second adds and
// records it. ToolStarted tells the two apart.
void TSchPCBFrame::ClickPort() {
  if (SheetDatabase == nullptr || PlacingPort == nullptr) return;
  if (ToolStarted == 0) {
    // The press puts the port where it is and sizes it from there, whether the
    // pointer moved before it or not: a second press in place keeps what shows.
    TrackPort();
    // TrackPort runs on both sides of this line because it depends on ToolStarted: the first call
    // places the port, the second sizes it from there.
    ToolStarted = 1;
    TrackPort();
    return;
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddPortAndConnect(PlacingPort);
  // The port counts at whatever meets its location (a wire's middle, a pin, a
  // port already there): those dots are worked out again, its own among them.
  SheetDatabase->RefreshAllDots();
  PlacingPort->SetId(SheetDatabase->GetLastPortId());
  UndoLog->RecordAdded(PlacingPort, 1);
  // Cleared before the tool starts again, so that the next click counts as a first press and not
  // as the end of another port.
  ToolStarted = 0;
  Repaint(true);
  StartPortTool();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickNoERC() {
  if (SheetDatabase == nullptr || PlacingNoERC == nullptr) return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddNoERCAndConnect(PlacingNoERC);
  PlacingNoERC->SetId(SheetDatabase->GetLastNoERCId());
  UndoLog->RecordAdded(PlacingNoERC, 1);
  Repaint(true);
  // Without default objects the same NoERC object stays in use for the next click, still holding
  // the id just given to it.
  if (DefaultObjects() != nullptr) PlacingNoERC = DefaultObjects()->GetNoErcProto();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickText() {
  if (SheetDatabase == nullptr || PlacingText == nullptr) return;
  // The limit comes from the user settings here and not from the undo log; without settings
  // UndoBudget keeps its earlier value.
  if (UserSettings() != nullptr) UndoBudget = UserSettings()->GetUndoStackSize();
  SheetDatabase->AddText(kSheet, PlacingText);
  PlacingText->SetId(SheetDatabase->GetSheetLastTextId());
  UndoLog->RecordAdded(PlacingText, 1);
  PlacingText->SetText(StepName(PlacingText->GetText(), AutoIncrementStep()));
  Repaint(true);
  // This has to read the location before PlacingText is replaced below, since the next text object
  // may lie elsewhere.
  WarpPointerTo(PlacingText->GetLocation());
  if (DefaultObjects() != nullptr) PlacingText = DefaultObjects()->GetTextProto();
  SheetDatabase->SetModified(1);
}

// ---- components ----

void TSchPCBFrame::ClickPart() {
  // Places the scratch component and prepares it for the next click. The scratch object lives on
  // between clicks, so its part number and designator carry the sequence forward.
  if (SheetDatabase == nullptr || ScratchComponent == nullptr) return;
  TSchComponent& scratch = *ScratchComponent;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddComponentAndConnect(&scratch);
  // The lookup of the placed copy below goes by this id, so it must be set first.
  scratch.SetId(SheetDatabase->GetLastComponentId());
  TSchComponent* placed = SheetDatabase->FindComponentById(scratch.GetId());
  const TSchUserSettings* settings = UserSettings();
  // Both settings must be 1 for wires to be cut under the component. That call then takes the
  // place of the plain add record, so exactly one of the two branches runs.
  if (settings != nullptr && settings->GetOptimizeWires() == 1 && settings->GetComponentsCutWires() == 1)
    CutWiresUnderComponent(placed, 0, 1, 0);
  else
    UndoLog->RecordAdded(placed, 1);
  // The designator of the next placement: the next part of a multi-part component,
  // else the first free designator of the prefix. One without a designator stays.
  const std::string designator = scratch.GetDesignatorText().GetText();
  const std::int32_t step = AutoIncrementStep();
  if (!designator.empty()) {
    // A component of four parts placed as "U1" part 2 goes on as "U1" part 3. A designator still
    // ending in "?" takes the other branch, which leaves the part number alone.
    if (scratch.GetPartCount() > 1 && !EndsWithQuestionMark(designator)) {
      std::int32_t next = scratch.GetCurrentPartNo() + 1;
      // Past the last part the count wraps to part 1 and a new designator is sought: after part 4
      // of 4, next is 5, so it becomes 1. Part numbers therefore run from 1 to the part count.
      if (next > scratch.GetPartCount()) {
        next = 1;
        scratch.GetDesignatorText().SetText(SheetDatabase->NextFreeDesignator(designator, step));
      }
      scratch.SetCurrentPart(next);
    } else {
      // The placed copy is already on the sheet at this point, so the search for a free designator
      // can take it into account.
      scratch.GetDesignatorText().SetText(SheetDatabase->NextFreeDesignator(designator, step));
    }
  }
  Repaint(true);
  SheetDatabase->SetModified(1);
  // Restarted last, once the scratch component holds its next designator and part number.
  StartPartTool();
}

// ---- sheet symbols and their entries ----

void TSchPCBFrame::ClickSheetSymbol() {
  // Takes two clicks: the first fixes the top left corner, the second adds the symbol if it has an
  // area.
  if (SheetDatabase == nullptr || PlacingSheetSymbol == nullptr) return;
  if (ToolStarted == 0) {
    ToolStarted = 1;
    return;
  }
  // A symbol without area (the second corner above or left of the first) waits.
  const TPoint topLeft = PlacingSheetSymbol->GetLocation();
  const TPoint bottomRight = PlacingSheetSymbol->GetBottomRight();
  // Y grows upward, so the top left corner has the larger Y. From (100, 200) a corner at (300, 50)
  // is accepted and one at (300, 250) is not. On a refused click ToolStarted stays 1, so the user
  // can go on sizing.
  if (!(bottomRight.X > topLeft.X && topLeft.Y > bottomRight.Y)) return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddSheetSymbolAndConnect(PlacingSheetSymbol);
  PlacingSheetSymbol->SetId(SheetDatabase->GetLastSheetSymbolId());
  UndoLog->RecordAdded(PlacingSheetSymbol, 1);
  TText& fileName = PlacingSheetSymbol->GetFileNameText();
  // Only digits at the very end are stepped: "Sheet1" becomes "Sheet2", while a name that ends in
  // an extension made of letters stays the same.
  fileName.SetText(StepName(fileName.GetText(), AutoIncrementStep()));
  ToolStarted = 0;
  Repaint(true);
  if (DefaultObjects() != nullptr) PlacingSheetSymbol = DefaultObjects()->GetSheetSymbolProto();
  SheetDatabase->SetModified(1);
}

// Adds an entry to the sheet symbol that the pointer last met. The entry's position along the
// symbol's side and its owner are worked out here from that host.
void TSchPCBFrame::ClickSheetEntry() {
  if (SheetDatabase == nullptr || PlacingSheetEntry == nullptr || EntryHostSymbol == nullptr) return;
  // The host found by the last move must still be one of the sheet's symbols.
  bool present = false;
  // The host is compared by address only and is not read until it has been found among the sheet's
  // symbols, because a symbol deleted since the last move would leave the pointer dangling.
  for (std::int32_t i = 0; i < SheetDatabase->GetSheetSymbolCount() && !present; ++i)
    present = SheetDatabase->GetSheetSymbol(i) == EntryHostSymbol;
  if (!present) {
    EntryHostSymbol = nullptr;
    return;
  }
  TSheetSymbol& host = *EntryHostSymbol;
  TSheetEntry& entry = *PlacingSheetEntry;
  UndoBudget = UndoLog->GetUndoLimit();
  const TPoint corner = host.GetLocation();
  const TPoint at = entry.GetLocation();
  // Sides 0 and 1 measure along Y, the others along X. With the host's corner at Y 5000 and the
  // entry at Y 4700 the difference is -300 and the position 300. The subtraction is done in 64
  // bits so that far apart coordinates do not overflow.
  const std::int64_t along = entry.GetSide() <= 1 ? std::int64_t{at.Y} - corner.Y : std::int64_t{at.X} - corner.X;
  entry.SetPosition(static_cast<std::int32_t>(along < 0 ? -along : along));
  // The add below is given only the entry, so its position and owner must be filled in before that
  // call.
  entry.SetOwnerId(host.GetId());
  entry.SetOwnerDesignator(host.GetDesignatorText().GetText());
  SheetDatabase->AddSheetEntryAndConnect(&entry);
  // Entry ids are taken from the host symbol's own counter, read after the add, and not from a
  // last id of the sheet.
  entry.SetId(host.GetEntryIdCounter());
  UndoLog->RecordAdded(&entry, 1);
  entry.GetNameText().SetText(StepName(entry.GetNameText().GetText(), AutoIncrementStep()));
  Repaint(true);
  if (DefaultObjects() != nullptr) PlacingSheetEntry = DefaultObjects()->GetSheetEntryProto();
  SheetDatabase->SetModified(1);
}

// ---- graphics ----

namespace {
// The click of a graphic tool of several handles: the pointer goes to each handle in
// turn; the first whose stage is not yet set takes this click. True when every
// stage was set before: the object is complete.
template <class Warp>
bool StepHandles(std::initializer_list<std::pair<std::uint8_t*, TPoint>> handles, Warp warp) {
  // Handles already set are passed again on each click, so the pointer ends on the first one not
  // yet set. With the first stage set, a click visits handles one and two, sets the second stage
  // and returns false.
  for (const auto& [stage, point] : handles) {
    warp(point);
    if (*stage == 0) {
      *stage = 1;
      return false;
    }
  }
  return true;
}
}  // namespace

// Three handles make four clicks: the first three fix radius, start and end, and the fourth finds
// every stage set and adds the arc.
void TSchPCBFrame::ClickArc() {
  if (SheetDatabase == nullptr || PlacingArc == nullptr) return;
  TArc& arc = *PlacingArc;
  const TPoint c = arc.GetCenter();
  // The handle points are computed from the arc as it stands at this click, so changes made since
  // the last click are already in them.
  if (!StepHandles({{&ToolStarted, {c.X + arc.GetRadius(), c.Y}},
                    {&ToolStage2, arc.GetStartPoint()},
                    {&ToolStage3, arc.GetEndPoint()}},
                   [this](const TPoint& p) { WarpPointerTo(p); }))
    return;
  // Equal angles are replaced before the add, so the sheet's copy and the undo record both hold
  // the pair 0 and 3600000.
  if (arc.GetStartAngle() == arc.GetEndAngle()) {
    arc.SetEndAngle(3600000);
    arc.SetStartAngle(0);
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddArc(kSheet, &arc);
  arc.SetId(SheetDatabase->GetSheetLastArcId());
  UndoLog->RecordAdded(&arc, 1);
  // The stage flags are shared by the graphic tools, so all four are cleared even though an arc
  // uses three. One left set would make the next object skip that handle.
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
  Repaint(true);
  PlacingArc = DefaultObjects()->GetArcProto();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickPie() {
  if (SheetDatabase == nullptr || PlacingPie == nullptr) return;
  TPieChart& pie = *PlacingPie;
  const TPoint c = pie.GetCenter();
  // The same stages as the arc: radius, start point, end point, with the pie added on the fourth
  // click.
  if (!StepHandles({{&ToolStarted, {c.X + pie.GetRadius(), c.Y}},
                    {&ToolStage2, pie.GetStartPoint()},
                    {&ToolStage3, pie.GetEndPoint()}},
                   [this](const TPoint& p) { WarpPointerTo(p); }))
    return;
  if (pie.GetStartAngle() == pie.GetEndAngle()) {
    pie.SetEndAngle(3600000);
    pie.SetStartAngle(0);
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddPieChart(kSheet, &pie);
  pie.SetId(SheetDatabase->GetSheetLastPieChartId());
  UndoLog->RecordAdded(&pie, 1);
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
  Repaint(true);
  PlacingPie = DefaultObjects()->GetPieProto();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickEllipse() {
  if (SheetDatabase == nullptr || PlacingEllipse == nullptr) return;
  TElliptical& ellipse = *PlacingEllipse;
  const TPoint c = ellipse.GetCenter();
  // Two handles, the X radius to the right of the centre and then the Y radius at larger Y, so the
  // third click completes the ellipse.
  if (!StepHandles({{&ToolStarted, {c.X + ellipse.GetXRadius(), c.Y}},
                    {&ToolStage2, {c.X, c.Y + ellipse.GetYRadius()}}},
                   [this](const TPoint& p) { WarpPointerTo(p); }))
    return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddElliptical(kSheet, &ellipse);
  ellipse.SetId(SheetDatabase->GetSheetLastEllipticalId());
  UndoLog->RecordAdded(&ellipse, 1);
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
  Repaint(true);
  PlacingEllipse = DefaultObjects()->GetEllipseProto();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickEllipticalArc() {
  if (SheetDatabase == nullptr || PlacingEllipticalArc == nullptr) return;
  TEllipticalArc& arc = *PlacingEllipticalArc;
  const TPoint c = arc.GetCenter();
  // The only tool here that uses all four stages: X radius, Y radius, start and end, with the add
  // on the fifth click. Unlike the arc, equal angles are not replaced.
  if (!StepHandles({{&ToolStarted, {c.X + arc.GetXRadius(), c.Y}},
                    {&ToolStage2, {c.X, c.Y + arc.GetYRadius()}},
                    {&ToolStage3, arc.GetStartPoint()},
                    {&ToolStage4, arc.GetEndPoint()}},
                   [this](const TPoint& p) { WarpPointerTo(p); }))
    return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddEllipticalArc(kSheet, &arc);
  arc.SetId(SheetDatabase->GetSheetLastEllipticalArcId());
  UndoLog->RecordAdded(&arc, 1);
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
  Repaint(true);
  PlacingEllipticalArc = DefaultObjects()->GetEllipticalArcProto();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickRectangle() {
  if (SheetDatabase == nullptr || PlacingRectangle == nullptr) return;
  // One handle only: the first click sends the pointer to the rectangle's corner and sets the
  // stage, the second adds it.
  if (!StepHandles({{&ToolStarted, PlacingRectangle->GetCorner()}}, [this](const TPoint& p) { WarpPointerTo(p); }))
    return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddRectangle(kSheet, PlacingRectangle);
  PlacingRectangle->SetId(SheetDatabase->GetSheetLastRectangleId());
  UndoLog->RecordAdded(PlacingRectangle, 1);
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
  Repaint(true);
  PlacingRectangle = DefaultObjects()->GetRectangleProto();
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::ClickRoundRectangle() {
  if (SheetDatabase == nullptr || PlacingRoundRectangle == nullptr) return;
  if (!StepHandles({{&ToolStarted, PlacingRoundRectangle->GetCorner()}},
                   [this](const TPoint& p) { WarpPointerTo(p); }))
    return;
  // Reached on the second click, once the corner stage was already set by the first.
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddRoundRectangle(kSheet, PlacingRoundRectangle);
  PlacingRoundRectangle->SetId(SheetDatabase->GetSheetLastRoundRectangleId());
  UndoLog->RecordAdded(PlacingRoundRectangle, 1);
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
  Repaint(true);
  PlacingRoundRectangle = DefaultObjects()->GetRoundRectangleProto();
  SheetDatabase->SetModified(1);
}

// Draws a chain of lines: after the first click, each click that has a leg showing adds one line
// and starts the next at its end. ToolStarted stays 1 throughout, until FinishTool clears it.
void TSchPCBFrame::ClickLine() {
  if (SheetDatabase == nullptr || PlacingLine1 == nullptr) return;
  if (ToolStarted == 0) {
    ToolStarted = 1;
    return;
  }
  // Without a leg on show there is nothing to add, so a repeated click in place does not put a
  // line of no length on the sheet.
  if (LineLegShown != 1) return;
  if (UserSettings() != nullptr) UndoBudget = UserSettings()->GetUndoStackSize();
  SheetDatabase->AddLine(kSheet, PlacingLine1);
  PlacingLine1->SetId(SheetDatabase->GetSheetLastLineId());
  UndoLog->RecordAdded(PlacingLine1, 1);
  SheetDatabase->SetModified(1);
  Repaint(true);
  // The next line starts at the corner and bends the other way.
  ToolAnchor = PlacingLine1->GetEndPoint();
  // The line was recorded above with its real ends; only now may both be folded onto the anchor
  // for the next leg.
  PlacingLine1->SetStartPoint(ToolAnchor);
  PlacingLine1->SetEndPoint(ToolAnchor);
  LineLegShown = 0;
  if (CornerMode == 1 || CornerMode == 2) LegOrder = LegOrder == 0 ? 1 : 0;
}

// Fixes the current last vertex and appends a copy of it to go on with: with 2 vertices the click
// gives 3, the last two equal. A polygon without vertices is treated as having one, whose point
// starts as (0, 0).
void TSchPCBFrame::ClickPolygon() {
  if (SheetDatabase == nullptr || PlacingPolygon == nullptr) return;
  TPolygon& polygon = *PlacingPolygon;
  const std::int32_t n = std::max(polygon.GetVertexCount(), 1);
  TPoint last{0, 0};
  polygon.GetVertex(n - 1, last);
  polygon.SetVertexCount(n + 1);
  polygon.SetVertex(n, last);
}

void TSchPCBFrame::FinishPolygon() {
  if (SheetDatabase == nullptr || PlacingPolygon == nullptr) return;
  UndoBudget = UndoLog->GetUndoLimit();
  // The last vertex is the loose one added by the latest click, so more than 3 means at least 3
  // fixed ones. With 4 vertices the loose one is dropped and a triangle is stored; with 3 nothing
  // is added.
  if (PlacingPolygon->GetVertexCount() > 3) {
    PlacingPolygon->SetVertexCount(PlacingPolygon->GetVertexCount() - 1);
    SheetDatabase->AddPolygon(kSheet, PlacingPolygon);
    PlacingPolygon->SetId(SheetDatabase->GetSheetLastPolygonId());
    UndoLog->RecordAdded(PlacingPolygon, 1);
    SheetDatabase->SetModified(1);
    if (DefaultObjects() != nullptr) PlacingPolygon = DefaultObjects()->GetPolygonProto();
    Repaint(true);
  }
  // Applies to whichever object is now being placed, the fresh default or the old one, so the next
  // polygon starts from a single vertex.
  PlacingPolygon->SetVertexCount(1);
}

// ---- the end of a tool ----

void TSchPCBFrame::FinishTool() {
  // Ends the current drawing step. Depending on the mode it leaves the tool, or keeps it ready for
  // another object; the pending edit command is ended only when no tool remains.
  AutoPanArmed = 0;
  auto endTool = [this] {
    ToolMode = 0;
    Repaint(true);
    SetCanvasCursor(0);
  };
  if (ToolMode == 15) FinishPolygon();
  // This sets ToolMode to 0, so the test and the switch below do nothing more and control goes on
  // to FinishEditState.
  if (ToolMode == 16) endTool();
  // Clearing the mode here sends the switch to its default, so the cases below run only when a
  // point had been fixed.
  if (ToolMode != 0 && ToolStarted == 0) {
    // No point was fixed: the sheet stays as drawn, only what followed the cursor goes.
    ToolMode = 0;
    SetCanvasCursor(0);
    CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
  }
  switch (ToolMode) {
    case 12:
      // The chain ends but ToolMode stays 12, so the next click begins a new line. Ending again
      // before that click finds ToolStarted 0 and leaves the tool.
      ToolStarted = 0;
      LineLegShown = 0;
      Repaint(true);
      break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
      ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
      endTool();
      break;
    case 1:
      // The bus is recorded here, once for its whole course, and only if it had been added to the
      // sheet.
      if (BusAdded == 1 && PlacingBus != nullptr) {
        // The end node back at the last segment's end, where the cursor left it.
        if (PlacingBus->GetSegmentCount() > 0)
          PlacingBus->SetSegmentEnd(PlacingBus->GetSegmentCount() - 1,
                                    PlacingBus->GetSegment(PlacingBus->GetSegmentCount() - 1)->GetEndPoint());
        PlacingBus->GetEndNode().SetMarked(0);
        const TSchUserSettings* settings = UserSettings();
        if (settings != nullptr && settings->GetOptimizeWires() == 1) {
          std::vector<TBus*> buses{PlacingBus};
          std::int32_t count = 0;
          std::vector<std::unique_ptr<TBus>> result = OptimizeBuses(buses, count);
          if (!result.empty())
            CommitOptimizedBuses(buses, result, 0, 0, count, 1, 1);
          else
            UndoLog->RecordAdded(PlacingBus, 1);
          SheetDatabase->RefreshBusDots();
        } else {
          UndoLog->RecordAdded(PlacingBus, 1);
          SheetDatabase->RefreshBusDots();
        }
        // Rebuilt after merging and dot refresh, so that the index describes the buses as they
        // finally are.
        SheetDatabase->BuildConnectionIndex();
      }
      ToolStarted = 0;
      BusAdded = 0;
      Repaint(true);
      StartBusTool();
      break;
    case 6: {
      ToolStarted = 0;
      // Kept in a local because WireAdded is reset before the last line of this case asks whether
      // to start the tool again.
      const bool added = WireAdded == 1 && PlacingWire != nullptr;
      if (added) {
        if (PlacingWire->GetSegmentCount() > 0)
          PlacingWire->SetSegmentEnd(PlacingWire->GetSegmentCount() - 1,
                                     PlacingWire->GetSegment(PlacingWire->GetSegmentCount() - 1)->GetEndPoint());
        PlacingWire->GetEndNode().SetMarked(0);
        const TSchUserSettings* settings = UserSettings();
        if (settings != nullptr && settings->GetOptimizeWires() == 1) {
          // This refreshes the wire dots itself; the branch without optimization has to do so
          // here.
          CommitFinishedWire();
        } else {
          UndoLog->RecordAdded(PlacingWire, 1);
          SheetDatabase->RefreshWireDots();
        }
        // The merged wire may now run past a port or a sheet entry that its
        // end met: their dots follow as the pins' do.
        SheetDatabase->RefreshPinDots();
        SheetDatabase->RefreshPowerPortDots();
        SheetDatabase->RefreshPortDots();
        SheetDatabase->RefreshSheetEntryDots();
        SheetDatabase->BuildConnectionIndex();
      }
      Repaint(true);
      WireAdded = 0;
      if (DefaultObjects() != nullptr) PlacingWire = DefaultObjects()->GetWireProto();
      if (added) StartWireTool();
      break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 43:
      endTool();
      break;
    case 41:
    case 42:
    case 44:
      ToolStarted = 0;
      endTool();
      break;
    default:
      break;
  }
  // A tool that stays active returns here, and the edit state, hot spots and cursor are left
  // alone.
  if (ToolMode != 0) return;
  FinishEditState();
  HotSpotsClear();
  SetCanvasCursor(0);
}

// The wire just drawn merged with the sheet's wires and recorded with them.
// A wire the optimization leaves as it is (no result) is recorded as added alone.
void TSchPCBFrame::CommitFinishedWire() {
  std::vector<TWire*> lines{PlacingWire};
  std::int32_t count = 0;
  TLineList<TWire> result;
  // Both a true return and a non-empty result are needed to commit a merge; otherwise the wire
  // gets the plain record.
  if (OptimizeWires(*SheetDatabase, lines, count, result) && !result.empty())
    CommitOptimizedWires(lines, result, 0, 0, count, 1, 1);
  else
    UndoLog->RecordAdded(PlacingWire, 1);
  SheetDatabase->RefreshWireDots();
}

// With no tool running, the pending edit command ends.
void TSchPCBFrame::FinishEditState() {
  if (SheetDatabase == nullptr) return;
  // A grip being dragged has no edit state of its own: it is known by the held button, the shown
  // grips and a single selected object.
  const bool gripEdit = EditState == 0 && LeftDown == 1 && GripsShown == 1 && SelectionSet->GetSelectionCount() == 1;
  // Cancels a drag: the stub wires are removed first, then the drag set is released and the sheet
  // is put back from the snapshot.
  if (EditState == 7 || gripEdit) {
    EditState = 0;
    ToolMode = 0;
    Carrying = 0;
    SetCanvasCursor(0);
    // The stub wires the drag made at pins go again.
    for (std::int32_t i = EditSnapshot->GetWireCount() - 1; i >= 0; --i) {
      // The snapshot is walked from the end, so that detaching a wire from the drag set does not
      // shift the indexes still to come. The same index is used for both sets, and the id finds
      // the wire on the sheet.
      const TWire& wire = *EditSnapshot->GetWire(i);
      if (wire.GetSegmentCount() != 1) continue;
      const TBaseSeg& segment = *wire.GetSegment(0);
      // A stub is a wire of exactly one segment whose two ends coincide; any other wire is kept.
      if (segment.GetStartPoint() != segment.GetEndPoint()) continue;
      // Detached before the sheet deletes it, so the drag set does not go on holding a deleted
      // wire.
      if (i < DragSet->GetWireCount()) DragSet->DetachWireAt(i);
      SheetDatabase->DeleteWireById(wire.GetId());
    }
    DragSet->DetachAll();
    DragPicked = 0;
    SheetDatabase->UpdateFrom(EditSnapshot.get());
    GripsShown = 0;
    // Cleared only after UpdateFrom has read the old state from it.
    EditSnapshot->Clear();
    Repaint(true);
  } else if (EditState == 2) {
    EditState = 0;
    if (ClipboardSet != nullptr) ClipboardSet->Clear();
  } else if (EditState == 18) {
    EditState = 0;
  }
}

}  // namespace schematic
