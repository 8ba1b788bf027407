/*
 * Builds the three canvas popups and decides which of their items can be seen and used. The Make
 * functions give each menu its items and default captions. For the object menu,
 * CollectObjectMenuFacts reduces the selection to counts and flags, and UpdatePopupItems turns
 * these into item states without looking at the board again. It starts from ResetPopupItems, lets
 * each kind of object present take items away, and ends with rules that override those groups.
 * UpdateTrackMenuChecks does a smaller job for the track menu. Items are addressed by name
 * throughout.
 */
#include "board/editor/frame/PopupMenus.h"

#include <stdexcept>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/SegmentCrossing.h"
#include "platform/NumberText.h"

namespace board {

// Items keep the order of the rows. Parent is a name and not a link, so a submenu is simply the
// set of items that name the same parent. Enabled and Checked are not part of a row and keep the
// defaults of TPopupItem.
TPopupMenu::TPopupMenu(std::string_view name, std::initializer_list<Row> rows) : Name(name) {
  Items.reserve(rows.size());
  for (const Row& row : rows) {
    TPopupItem item;
    item.Name = row.Name;
    item.Caption = row.Caption;
    item.Parent = row.Parent;
    item.Visible = row.Visible;
    item.Separator = row.Separator;
    Items.push_back(std::move(item));
  }
}

// A linear search with an exact, case-sensitive match, giving null when nothing matches. Names
// must be unique within a menu, because the first match wins. The pointer leads into Items and
// holds as long as that vector is neither resized nor replaced.
TPopupItem* TPopupMenu::Find(std::string_view name) {
  for (TPopupItem& item : Items)
    if (item.Name == name) return &item;
  return nullptr;
}

const TPopupItem* TPopupMenu::Find(std::string_view name) const {
  // Casting const away is valid here because the other overload only reads Items.
  return const_cast<TPopupMenu*>(this)->Find(name);
}

// A missing name throws, so a misspelt item in a rule or a caption row shows up at its first use
// and is not silently skipped.
TPopupItem& TPopupMenu::Item(std::string_view name) {
  if (TPopupItem* item = Find(name)) return *item;
  throw std::logic_error("popup " + Name + " has no item " + std::string(name));
}

const TPopupItem& TPopupMenu::Item(std::string_view name) const { return const_cast<TPopupMenu*>(this)->Item(name); }

// Changes Visible and nothing else: the item keeps its enabled state, and the items of its submenu
// keep their own flags.
void TPopupMenu::Hide(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) Item(name).Visible = false;
}

void TPopupMenu::Disable(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) Item(name).Enabled = false;
}

// Sets both flags because an earlier update may have cleared either one.
void TPopupMenu::ShowAndEnable(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    TPopupItem& item = Item(name);
    item.Visible = true;
    item.Enabled = true;
  }
}

// A row gives name, caption, parent, visible and separator, so Align2 sits in the submenu of
// Align1. The names are the keys used by the rules below and by the caption rows; renaming one
// here means renaming it there. Turn and SelecSmartShape start hidden and are shown by the outline
// and pour rules of UpdatePopupItems.
TPopupMenu MakeObjectMenu() {
  return TPopupMenu("Fig2OprateMenu", {
                                          {"QueryModify1", "Query/Modify..."},
                                          {"EditFootPrint1", "Edit FootPrint"},
                                          {"QMTeardrop1", "Q/M Teardrop..."},
                                          {"OpenFotrel", "Open  Fotrel"},
                                          {"FindCompInSch1", "Find Comp In Sch"},
                                          {"Delete1", "Delete"},
                                          {"Copy2", "Copy"},
                                          {"Cut2", "Cut"},
                                          {"RemoveConnection1", "Remove Connection"},
                                          {"Move1", "Move"},
                                          {"RotateComp1", "Rotate Comp"},
                                          {"Rotate2", "Self Location", "RotateComp1"},
                                          {"SpecialLocation1", "Special Location", "RotateComp1"},
                                          {"Spin2", "Spin"},
                                          {"FlipSide1", "Flip Side"},
                                          {"Align1", "Interactive Place..."},
                                          {"Align2", "Align", "Align1"},
                                          {"AlignLeft1", "Align Left", "Align1"},
                                          {"AlignRight1", "Align Right", "Align1"},
                                          {"AlignTop1", "Align Top", "Align1"},
                                          {"AlignBottom1", "Align Bottom", "Align1"},
                                          {"Nudge1", "Nudge..."},
                                          {"Disperse1", "Disperse"},
                                          {"ShowRules1", "Show Rules..."},
                                          {"Route1", "Route"},
                                          {"DynamicRoute1", "Dynamic Route"},
                                          {"RouteLoop1", "Route Loop"},
                                          {"Smooth1", "Smooth"},
                                          {"SnakeTrack1", "SnakeTrack"},
                                          {"UnRoute1", "UnRoute"},
                                          {"Stretch1", "Stretch"},
                                          {"Split1", "Split"},
                                          {"AddVia2", "Add Via"},
                                          {"AddViaonSMD1", "Add Via on SMD"},
                                          {"AddTestPoint1", "Add Test Point"},
                                          {"N9", "-", {}, true, true},
                                          {"SavetoLibrary1", "Save to Library..."},
                                          {"SelectRelativeComponent1", "Select Relative  Components"},
                                          {"SameFootPrint1", "Same FootPrint", "SelectRelativeComponent1"},
                                          {"SameComment1", "Same Comment", "SelectRelativeComponent1"},
                                          {"SelectComponent1", "Select Component"},
                                          {"SelectPinPair1", "Select Connection"},
                                          {"SelectNet1", "Select Net"},
                                          {"SelecSmartShape", "Selec Shape", {}, false},
                                          {"Turn", "Line And ArcTurn", {}, false},
                                          {"Cancel2", "Cancel"},
                                      });
}

// The seven items from SelAll1 to SelPolygon1 form the submenu of SelectPlanars1. Every item here
// has a row in the caption table of the select menu, so a new item needs a row there to be
// translated.
TPopupMenu MakeSelectMenu() {
  return TPopupMenu("SelFilterMenu", {
                                         {"SelectAnything", "Select Anything"},
                                         {"SelectComponents1", "Select Components"},
                                         {"SelectNets1", "Select Nets"},
                                         {"SelectConnection", "Select Connections"},
                                         {"SelectTracesPadsSigfly1", "Select Traces/Pads/Sigflies"},
                                         {"SelectTracesPads1", "Select Traces/Pads"},
                                         {"SelectSigfliesPads1", "Select Sigflies/Pads"},
                                         {"SelectPadsViasTraces1", "Select Pads/Vias/Traces"},
                                         {"SelectPlanars1", "Select Planars..."},
                                         {"SelAll1", "Sel All", "SelectPlanars1"},
                                         {"SelArc1", "Sel Arc", "SelectPlanars1"},
                                         {"SelText1", "Sel Text", "SelectPlanars1"},
                                         {"Selline1", "Sel line", "SelectPlanars1"},
                                         {"SelCircle1", "Sel Circle", "SelectPlanars1"},
                                         {"Selfill1", "Sel Fill", "SelectPlanars1"},
                                         {"SelPolygon1", "Sel Polygon", "SelectPlanars1"},
                                         {"SelectShape", "Select Shape"},
                                         {"SelectDimension1", "Select Dimension"},
                                         {"SelectCopper1", "Select Copper"},
                                         {"SelectKeepout1", "Select Keepout"},
                                         {"Filter1", "Filter..."},
                                         {"SelectAll1", "Select All"},
                                         {"PCBPreferences1", "PCBPreferences"},
                                         {"Cancel3", "Cancel"},
                                     });
}

// The four TrackLine rows are separators: the empty third field means no parent, and the last two
// mark them visible and a separator. IgnoreOnlineDRC and IgnoreTeardrop1 are the two items whose
// state UpdateTrackMenuChecks sets.
TPopupMenu MakeTrackMenu() {
  return TPopupMenu("TrackMenu", {
                                     {"AddCorner", "Add Corner"},
                                     {"AddVia1", "Add Via"},
                                     {"Complete1", "Complete"},
                                     {"Suspend1", "Suspend"},
                                     {"Backup1", "Backup"},
                                     {"LayerToggle1", "Layer Toggle"},
                                     {"TrackLine1", "-", {}, true, true},
                                     {"SuspendViaMode", "Suspend Via Mode"},
                                     {"SuspendNoVia", "Suspend No Via", "SuspendViaMode"},
                                     {"SuspendVia", "Suspend Via", "SuspendViaMode"},
                                     {"SuspendTestPoint", "Suspend Test Point", "SuspendViaMode"},
                                     {"TrackLine2", "-", {}, true, true},
                                     {"Width1", "Width..."},
                                     {"Layer1", "Layer..."},
                                     {"ViaType1", "Via Type..."},
                                     {"IgnoreOnlineDRC", "Ignore Online DRC"},
                                     {"TrackLine3", "-", {}, true, true},
                                     {"AngleMode1", "AngleMode"},
                                     {"Orthogonal1", "Orthogonal", "AngleMode1"},
                                     {"Diagonal1", "Diagonal", "AngleMode1"},
                                     {"Arc1", "Arc", "AngleMode1"},
                                     {"AnyAngle1", "Any Angle", "AngleMode1"},
                                     {"IgnoreTeardrop1", "Ignore Teardrop"},
                                     {"TrackLine4", "-", {}, true, true},
                                     {"Cancel1", "Cancel"},
                                 });
}

// The first copper shape decides, in the order lines, arcs, circles, rectangles, polygons. Its net
// id is looked up in the document and not in the selection. The result is null when no shape is on
// copper, and also when that first shape's id finds no net, even if a later shape has one.
TSingleNet* GetSelectedCopperNet(const TBrevanDatabase& doc, const TBrevanSelection& sel) {
  auto netOf = [&](const TBasePCBShape* shape) { return doc.FindNetById(shape->GetNetID()); };
// Word is pasted into the getter names, so Line yields GetLineCount and GetLine. The return inside
// the loop leaves the whole function, which is what makes the order of the expansions below the
// order of preference.
#define BOARD_FIRST_COPPER(Word)                                  \
  for (std::int32_t i = 0; i < sel.Get##Word##Count(); ++i)       \
    if (sel.Get##Word(i)->IsOnCopperLayer()) return netOf(sel.Get##Word(i));
  BOARD_FIRST_COPPER(Line)
  BOARD_FIRST_COPPER(Arc)
  BOARD_FIRST_COPPER(Circle)
  BOARD_FIRST_COPPER(Rectangle)
  BOARD_FIRST_COPPER(Polygon)
#undef BOARD_FIRST_COPPER
  return nullptr;
}

namespace {

// Passes the end points of both segments to IsColinear; any nonzero answer counts as lying on one
// line.
bool SameLine(const TTrackSeg& a, const TTrackSeg& b) {
  const TPoint p = a.GetStartPoint(), q = a.GetEndPoint(), r = b.GetStartPoint(), t = b.GetEndPoint();
  return IsColinear(p.X, p.Y, q.X, q.Y, r.X, r.Y, t.X, t.Y) != 0;
}

// A straight segment between two straight segments, neither on its line.
bool IsStretchable(const TBrevanDatabase& doc, const TTrackSeg& seg) {
  if (seg.GetIsArc() != 0) return false;
  const TSingleNet* net = doc.FindNetById(seg.GetNetID());
  // A segment stores only ids, so its neighbours have to be reached through the net and the track
  // in the document. Either lookup may fail, and the segment then counts as not stretchable.
  const TTrack* track = net != nullptr ? net->FindTrackByID(seg.GetTrackID()) : nullptr;
  if (track == nullptr) return false;
  // Neighbours are found by sequence number: segment 3 needs segments 2 and 4. The first and last
  // segments of a track lack one of them and are refused below.
  const TTrackSeg* before = track->FindSegBySeqNo(seg.GetSeqNo() - 1);
  const TTrackSeg* after = track->FindSegBySeqNo(seg.GetSeqNo() + 1);
  if (before == nullptr || after == nullptr || before->GetIsArc() != 0 || after->GetIsArc() != 0) return false;
  // A segment from (0,0) to (10,0) followed by one from (10,0) to (20,0) is refused, since both
  // lie on one line; followed by one to (20,10), it passes this half of the test.
  return !SameLine(seg, *before) && !SameLine(seg, *after);
}

}  // namespace

// Takes a snapshot of the selection for UpdatePopupItems. The document is needed for two facts
// that the selection cannot answer alone: the net of a copper shape and the neighbours of a
// segment. The snapshot does not follow later changes, so it must be collected again when the
// selection changes.
TObjectMenuFacts CollectObjectMenuFacts(const TBrevanDatabase& doc, const TBrevanSelection& sel,
                                        std::uint8_t onlineCheckMode, std::int32_t rotationStep) {
  TObjectMenuFacts f;
  f.Total = sel.GetObjectCount();
  f.Designators = sel.GetSelectedDesignatorCount();
  // Texts joins designators and comments, while Designators is also kept alone for the final
  // Rotate2 rule.
  f.Texts = f.Designators + sel.GetSelectedCommentCount();
  f.Components = sel.GetSelectedComponentCount();
  f.Tracks = sel.GetSelectedTrackCount();
  f.Pads = sel.GetSelectedPadCount();
  f.Nets = sel.GetSelectedNetCount();
  f.Segments = sel.GetSelectedTrackSegCount();
  f.Vias = sel.GetSelectedViaCount();
  f.FlyLines = sel.GetSelectedSigFlyCount();
  f.NonCopperPrimitives = sel.GetNonCopperPrimitiveCount();
  f.CopperPrimitives = sel.GetCopperPrimitiveCount();
  f.Dimensions = sel.GetDimensionCount();
  // A flag and not a count: an outline of 4 lines gives 1, and one without lines gives 0.
  f.BoardOutlines = sel.GetBoardSystem().GetBoardOutLine()->GetLineCount() > 0 ? 1 : 0;
  f.OutlineCuts = sel.GetBoardSystem().GetOutLineCutCount();
  f.PourOutlines = sel.GetSelectedPourOutlineCount();
  f.SplitPlanes = sel.GetSelectedSplitPlaneCount();
  f.Pours = sel.GetSelectedPourPieceCount();
  // Stops at the first pad with a nonzero component id, so a single such pad among many sets the
  // fact.
  for (std::int32_t i = 0; i < f.Pads && !f.PadInComponent; ++i)
    f.PadInComponent = sel.GetSelectedPad(i)->GetComponentID() != 0;
  f.ComponentsShareFootprint = sel.SelectedComponentsShareFootprint() != 0;
  // Looked up only when there is copper, and UpdatePopupItems reads it under the same condition.
  if (f.CopperPrimitives > 0) f.CopperNetFound = GetSelectedCopperNet(doc, sel) != nullptr;
  // The shape of a segment matters only when it is the whole selection. Otherwise SingleSegment
  // stays unset, and the two facts below are not read.
  if (f.Total == 1 && f.Segments == 1) {
    const TTrackSeg* seg = sel.GetSelectedTrackSeg(0);
    f.SingleSegment = true;
    // An exact comparison of coordinates: (0,0) to (100,0) is aligned, (0,0) to (100,1) is not.
    f.SegmentAxisAligned =
        seg->GetStartPoint().X == seg->GetEndPoint().X || seg->GetStartPoint().Y == seg->GetEndPoint().Y;
    f.SegmentStretchable = IsStretchable(doc, *seg);
  }
  f.OnlineCheckMode = onlineCheckMode;
  f.RotationStep = rotationStep;
  return f;
}

// The step is in ten-thousandths of a degree: 450000 gives 45 and 225000 gives 22.5. Converting
// before the division keeps the fraction, which an integer division would drop.
std::string RotateStepCaption(std::int32_t rotationStep) {
  return "Rotate " + platform::FloatToStr(static_cast<platform::Extended>(rotationStep) / 10000) + " Degree";
}

// The menu keeps its item states between calls, so the items listed here are brought back before
// the rules of the new selection take some away.
void ResetPopupItems(TPopupMenu& m, const TObjectMenuFacts& f) {
  m.ShowAndEnable({"OpenFotrel", "FindCompInSch1", "QueryModify1", "EditFootPrint1", "QMTeardrop1", "Delete1", "Copy2",
                   "Cut2", "RemoveConnection1", "Move1", "Rotate2", "SpecialLocation1", "RotateComp1", "Spin2",
                   "FlipSide1", "Align1", "Nudge1", "Disperse1", "ShowRules1", "Route1", "DynamicRoute1",
                   "RouteLoop1", "UnRoute1", "Split1", "Stretch1", "AddVia2", "AddViaonSMD1", "AddTestPoint1",
                   "SavetoLibrary1", "SelectRelativeComponent1", "SelectComponent1", "SelectPinPair1",
                   "SelectNet1"});
  // Replaces whatever caption Rotate2 has, including one from the caption table. A caption load
  // that runs after this call would put the table's text back over the step.
  m.Item("Rotate2").Caption = RotateStepCaption(f.RotationStep);
  // Left out of the list above because its visibility depends on the check mode: 0 shows it, any
  // other value hides it.
  m.Item("Smooth1").Visible = f.OnlineCheckMode == 0;
  m.Item("N9").Visible = false;
}

namespace {

// The item groups the rules name together.
#define G5 "SpecialLocation1", "Spin2", "FlipSide1", "Align1", "Nudge1", "Disperse1"
// These macros expand to comma-separated names inside the braces of Hide and Disable, so they work
// only in such lists; they are undefined again after UpdatePopupItems.
#define G6 G5, "ShowRules1"
#define R "Route1", "DynamicRoute1", "RouteLoop1"
// Overlaps G5 but has EditFootPrint1 and lacks SpecialLocation1 and Spin2. The copper rule
// therefore names those two itself, while the dimension rule leaves them visible.
#define E "EditFootPrint1", "FlipSide1", "Align1", "Nudge1", "Disperse1"

// The hides of the board outline (order 12), shared by the outline kinds.
void HideForOutline(TPopupMenu& m) {
  // Of the items that ResetPopupItems brings back, this leaves QueryModify1, Delete1 and Move1.
  m.Hide({"EditFootPrint1", "QMTeardrop1", "Copy2", "Cut2", "RemoveConnection1", "Rotate2", "RotateComp1", G6, R,
          "Smooth1", "UnRoute1", "Split1", "Stretch1", "AddVia2", "AddViaonSMD1", "AddTestPoint1", "SavetoLibrary1",
          "SelectComponent1", "SelectPinPair1", "SelectNet1", "SelectRelativeComponent1", "OpenFotrel",
          "FindCompInSch1"});
}

// One outline selected alone can be turned and split.
void OfferTurnAndSplit(TPopupMenu& m, const TObjectMenuFacts& f) {
  // Call this after HideForOutline, which hides Split1; in the other order the split offer would
  // be lost. Total counts the whole selection, so an outline picked together with anything else
  // gets neither item.
  if (f.Total != 1) return;
  m.Item("Turn").Visible = true;
  m.ShowAndEnable({"Split1"});
}

}  // namespace

// The groups are not exclusive: a mixed selection runs each one that matches, and an item hidden
// by one stays hidden unless a later line shows it again. A track selected with a via, for
// example, loses Smooth1 to the via group although the track group leaves it alone. New groups
// belong before the final rules, which must have the last word.
void UpdatePopupItems(TPopupMenu& m, const TObjectMenuFacts& f) {
  ResetPopupItems(m, f);
  const bool checkOn = f.OnlineCheckMode == 0;

  // Leaves QueryModify1, Move1 and SelectComponent1 of the items just reset.
  if (f.Texts > 0)
    m.Hide({"QMTeardrop1", "EditFootPrint1", "Rotate2", "RotateComp1", G5, "Delete1", "Copy2", "Cut2", R, "Smooth1",
            "UnRoute1", "Split1", "Stretch1", "AddVia2", "AddViaonSMD1", "AddTestPoint1", "SavetoLibrary1",
            "SelectRelativeComponent1", "SelectPinPair1", "SelectNet1", "RemoveConnection1", "ShowRules1",
            "OpenFotrel", "FindCompInSch1"});

  if (f.Components > 0) {
    m.Hide({"QMTeardrop1", "RemoveConnection1", R, "Smooth1", "Split1", "Stretch1", "AddVia2", "AddViaonSMD1",
            "AddTestPoint1", "SelectComponent1"});
    // A single component therefore shows Align1 greyed; the branch below enables it again for two
    // or more components with nothing else selected.
    m.Disable({"Align1"});
    if (!checkOn) m.Disable({"Nudge1"});
    if (f.Components >= 2) {
      const bool onlyComponents = f.Total == f.Components;
      // With 3 components of one footprint and 1 track, Total is 4 and Components is 3, so the
      // item goes grey; without the track both conditions hold and it stays enabled.
      m.Item("EditFootPrint1").Enabled = f.ComponentsShareFootprint && onlyComponents;
      if (onlyComponents) m.Item("Align1").Enabled = true;
      m.Disable({"Nudge1", "ShowRules1", "SelectRelativeComponent1"});
    }
  }

  if (f.Tracks > 0) {
    m.Hide({"EditFootPrint1", "QMTeardrop1", "Copy2", "Cut2", "Align1", "Rotate2", "RotateComp1", "SpecialLocation1",
            "Spin2", "FlipSide1", "Nudge1", "Disperse1", "AddViaonSMD1", "SavetoLibrary1", "SelectComponent1",
            "SelectRelativeComponent1", R, "Split1", "Stretch1", "OpenFotrel", "FindCompInSch1", "SelectPinPair1"});
    m.Disable({"Align1"});
    if (f.Tracks > 1) m.Disable({"AddVia2", "AddTestPoint1"});
  }

  if (f.Pads > 0) {
    // One pad that belongs to a component is enough to take these three away from the whole
    // selection.
    if (f.PadInComponent) m.Hide({"Delete1", "Copy2", "Cut2"});
    m.Hide({"RemoveConnection1", "EditFootPrint1", "QMTeardrop1", "Rotate2", "RotateComp1", G5, "SavetoLibrary1",
            "UnRoute1", "Smooth1", "Split1", "Stretch1", "AddVia2", "SelectRelativeComponent1", "OpenFotrel",
            "ShowRules1", "FindCompInSch1"});
    // Pads, segments and vias all need check mode 0 for DynamicRoute1; the net and flying-line
    // groups make no such demand.
    if (!checkOn) m.Disable({"DynamicRoute1"});
    if (f.Pads > 1) m.Disable({R, "ShowRules1"});
    // SelectComponent1 stays visible for free pads but is greyed, as there is no component to go
    // to.
    if (!f.PadInComponent) m.Disable({"SelectComponent1"});
  }

  if (f.Nets > 0) {
    m.Hide({"EditFootPrint1", "QMTeardrop1", "Copy2", "Cut2", "Align1", "RemoveConnection1", "Rotate2", "RotateComp1",
            "SpecialLocation1", "Spin2", "FlipSide1", "Nudge1", "Disperse1", "AddViaonSMD1", "SavetoLibrary1",
            "SelectComponent1", "SelectPinPair1", "SelectNet1", "SelectRelativeComponent1", "OpenFotrel",
            "FindCompInSch1"});
    m.Disable({"Align1"});
    // Several nets also grey QueryModify1, which the pad and via groups leave enabled for several
    // objects.
    if (f.Nets > 1)
      m.Disable({"OpenFotrel", "QueryModify1", "FindCompInSch1", R, "Split1", "Stretch1", "AddVia2", "AddTestPoint1"});
  }

  if (f.Segments > 0) {
    m.Hide({"EditFootPrint1", "QMTeardrop1", "Copy2", "Cut2", "Align1", "RemoveConnection1", "Rotate2", "RotateComp1",
            "SpecialLocation1", "Spin2", "FlipSide1", "Nudge1", "Disperse1", "AddViaonSMD1", "SavetoLibrary1",
            "SelectComponent1", "UnRoute1", "SelectRelativeComponent1", "OpenFotrel", "FindCompInSch1"});
    if (!checkOn) m.Disable({"DynamicRoute1"});
    if (f.Segments > 1) m.Disable({R, "Split1", "Stretch1", "AddVia2", "AddTestPoint1"});
  }

  if (f.Vias > 0) {
    m.Hide({"EditFootPrint1", "QMTeardrop1", "Copy2", "Cut2", "Align1", "RemoveConnection1", "Rotate2", "RotateComp1",
            G5, "Smooth1", "UnRoute1", "Split1", "Stretch1", "AddVia2", "AddViaonSMD1", "SavetoLibrary1",
            "SelectComponent1", "SelectRelativeComponent1", "OpenFotrel", "FindCompInSch1"});
    if (!checkOn) m.Disable({"DynamicRoute1"});
    if (f.Vias > 1) m.Disable({R, "ShowRules1"});
  }

  if (f.FlyLines > 0) {
    m.Hide({"EditFootPrint1", "QMTeardrop1", "Delete1", "Copy2", "Cut2", "RemoveConnection1", "Rotate2", "RotateComp1",
            G5, "Smooth1", "UnRoute1", "Split1", "Stretch1", "AddViaonSMD1", "SavetoLibrary1", "SelectComponent1",
            "SelectRelativeComponent1", "OpenFotrel", "FindCompInSch1"});
    // A single flying line keeps AddVia2 and AddTestPoint1 enabled; a second one greys them
    // together with the routing items.
    if (f.FlyLines > 1) m.Disable({R, "AddVia2", "AddTestPoint1"});
  }

  if (f.NonCopperPrimitives > 0)
    m.Hide({"QMTeardrop1", "EditFootPrint1", "Rotate2", "RotateComp1", G5, R, "Smooth1", "UnRoute1", "Split1",
            "Stretch1", "AddVia2", "AddViaonSMD1", "AddTestPoint1", "SavetoLibrary1", "SelectComponent1",
            "SelectPinPair1", "SelectNet1", "RemoveConnection1", "ShowRules1", "OpenFotrel", "FindCompInSch1",
            "SelectRelativeComponent1"});

  if (f.CopperPrimitives > 0) {
    m.Hide({"QMTeardrop1", E, "Rotate2", "RotateComp1", "SpecialLocation1", "Spin2", "AddTestPoint1", "AddVia2",
            "AddViaonSMD1", "Split1", "Stretch1", "SavetoLibrary1", "SelectComponent1", "SelectPinPair1", "SelectNet1",
            "RemoveConnection1", "ShowRules1", "OpenFotrel", "FindCompInSch1", "SelectRelativeComponent1"});
    // Unlike the non-copper group, this one keeps the routing items and UnRoute1 visible, but they
    // need a net to work on and go grey when GetSelectedCopperNet found none.
    if (!f.CopperNetFound) m.Disable({R, "UnRoute1", "SelectNet1"});
  }

  if (f.Dimensions > 0)
    m.Hide({"QMTeardrop1", E, R, "Smooth1", "UnRoute1", "Split1", "Stretch1", "AddVia2", "AddViaonSMD1",
            "AddTestPoint1", "SavetoLibrary1", "SelectComponent1", "SelectPinPair1", "SelectNet1",
            "SelectRelativeComponent1"});

  if (f.BoardOutlines > 0) {
    HideForOutline(m);
    if (f.Total == 1) {
      OfferTurnAndSplit(m, f);
      m.Hide({"QueryModify1"});
    }
  }
  // A cut loses QueryModify1 even within a larger selection, while a board outline loses it only
  // when selected alone. Pour outlines and split planes keep it.
  if (f.OutlineCuts > 0) {
    HideForOutline(m);
    m.Hide({"QueryModify1"});
    OfferTurnAndSplit(m, f);
  }
  if (f.PourOutlines > 0) {
    HideForOutline(m);
    OfferTurnAndSplit(m, f);
  }
  if (f.SplitPlanes > 0) {
    HideForOutline(m);
    OfferTurnAndSplit(m, f);
  }
  // Pour pieces get SelecSmartShape in place of Turn and Split1, whatever their number.
  if (f.Pours > 0) {
    HideForOutline(m);
    m.Item("SelecSmartShape").Visible = true;
  }

  // Final rules.
  if (f.Total > 0 && f.Designators == f.Total) m.Item("Rotate2").Visible = true;
  if (f.Total > 1) {
    m.Hide({"OpenFotrel", "FindCompInSch1"});
    m.Disable({"FindCompInSch1"});
  }
  // SnakeTrack1 appears in neither the reset nor the groups, so its visibility is settled here
  // alone. Stretch1 is settled here as well: it survives only for a lone segment that passed
  // IsStretchable.
  if (f.Total == 1 && f.SingleSegment) {
    m.Item("SnakeTrack1").Visible = f.SegmentAxisAligned;
    m.Item("Split1").Visible = true;
    m.Item("Stretch1").Visible = f.SegmentStretchable;
  } else {
    m.Hide({"SnakeTrack1", "Stretch1"});
  }
  // Runs last, so Move1 ends visible and enabled whatever was selected, even nothing.
  m.ShowAndEnable({"Move1"});
}

#undef G5
#undef G6
#undef R
#undef E

// Mode 2 checks IgnoreOnlineDRC, and mode 3 greys both items; modes 0 and 1 leave them enabled and
// unchecked. During dynamic routing the item is hidden and the function returns, so the check mark
// and both enabled states stay as the previous call left them.
void UpdateTrackMenuChecks(TPopupMenu& m, bool dynamicRoute, std::uint8_t onlineCheckMode) {
  TPopupItem& ignore = m.Item("IgnoreOnlineDRC");
  TPopupItem& teardrop = m.Item("IgnoreTeardrop1");
  if (dynamicRoute) {
    ignore.Visible = false;
    return;
  }
  ignore.Visible = true;
  ignore.Checked = onlineCheckMode == 2;
  ignore.Enabled = onlineCheckMode != 3;
  teardrop.Enabled = onlineCheckMode != 3;
}

}  // namespace board
