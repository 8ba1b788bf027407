// The frame's popup menus as data: their items by the form's names, the captions
// read from the interface language's caption table, the edit popup's two pin
// display toggles, and the main window's edit items switched by the selection and
// the shared clipboard.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// One menu item as constant data, turned into a TSchMenuItemState by BuildPopupItems.
struct TItem {
  // The key by which FindPopupItem and the caption table find the item.
  const char* Name;
  // The English text, which stays in place until a language table supplies another.
  const char* Caption;
  // The name of the menu, or of the item whose submenu this one belongs to, as "ObjLeft" belongs
  // to "objAlign".
  const char* Parent;
};

// The edit popup in form order: every item visible and enabled until the popup
// state sets them.
constexpr TItem kEditPopup[] = {
    {"ObjProperties", "Properties", "EditPopupMenu"},
    {"EditPart1", "Edit Part", "EditPopupMenu"},
    {"ObjMove", "Move", "EditPopupMenu"},
    {"ObjRotate", "Rotate (90°)", "EditPopupMenu"},
    {"RotateGroup1", "Rotate Group(90°)", "EditPopupMenu"},
    {"mirroredX1", "mirroredX", "EditPopupMenu"},
    {"mirroredY1", "mirroredY", "EditPopupMenu"},
    {"ObjDelete", "Delete", "EditPopupMenu"},
    {"objAlign", "Align", "EditPopupMenu"},
    {"ObjLeft", "Left", "objAlign"},
    {"ObjRight", "Right", "objAlign"},
    {"ObjTop", "Top", "objAlign"},
    {"ObjBottom", "Bottom", "objAlign"},
    {"OpenSymvar1", "Open Symvar", "EditPopupMenu"},
    {"FindAllCompsSameLibRef1", "Find All Comps Same  Lib Ref", "EditPopupMenu"},
    {"FindAllCompsSameComment1", "Find All Comps Same  Comment", "EditPopupMenu"},
    {"-", "-", "EditPopupMenu"},
    {"DisplayDesignator", "Display Pin Designator", "EditPopupMenu"},
    {"DisplayName", "Display Pin Name", "EditPopupMenu"},
    {"FindNet", "Find Complete Net", "EditPopupMenu"},
    {"AddFootPrint", "Add FootPrint", "EditPopupMenu"},
    {"EditComment1", "EditComment", "EditPopupMenu"},
    {"FindCompInPcb", "Find Comp In Pcb", "EditPopupMenu"},
    {"Cancel1", "Cancel", "EditPopupMenu"},
};

// The place tools in caption order (ids 122 to 132, then the text at 134): the
// form's names without their suffix 1 (OtherPopupMenu) or 2 (PlaceMenue).
constexpr std::array<std::pair<const char*, const char*>, 11> kPlaceTools{{{"Bus", "Bus"},
                                                                           {"BusEntry", "BusEntry"},
                                                                           {"Part", "Part"},
                                                                           {"MannualJunction", "MannualJunction"},
                                                                           {"PowerPort", "PowerPort"},
                                                                           {"Wire", "Wire"},
                                                                           {"NetLabel", "NetLabel"},
                                                                           {"Port", "Port"},
                                                                           {"SheetSymbol", "SheetSymbol"},
                                                                           {"AddSheetEntry", "AddSheetEntry"},
                                                                           {"NoERC", "NoERC"}}};
// The drawing tools (ids 136 to 143).
constexpr std::array<std::pair<const char*, const char*>, 8> kDrawingTools{{{"Arc", "Arc"},
                                                                            {"EllipticalArc", "EllipticalArc"},
                                                                            {"Elliptical", "Elliptical"},
                                                                            {"PieChart", "PieChart"},
                                                                            {"Line", "Line"},
                                                                            {"Rectangle", "Rectangle"},
                                                                            {"RoundRectangle", "RoundRectangle"},
                                                                            {"Polygon", "Polygon"}}};

// Caption ids by item name; one text may serve several items.
struct TCaptionId {
  // The number of the text in the caption table. It may repeat: 86 serves both "ZoomInPopupItem"
  // and "ZoomIn1".
  std::uint32_t Id;
  std::string Name;
};

// Pairs each caption id with the item that shows it. SetActiveLanguage matches the texts it gets
// back by position in this list, so the ids it requests must keep the same order.
std::vector<TCaptionId> CaptionIds() {
  std::vector<TCaptionId> ids = {
      {41, "FindTextPopupItem"},   {42, "ReplaceTextPopupItem"},     {101, "Grids1"},
      {102, "ToggleSnapGrid1"},    {103, "ToggleVisibleGrid1"},      {104, "SetSnap1"},
      {105, "ToggleUnitsPopupItem"}, {81, "View1"},                  {86, "ZoomInPopupItem"},
      {86, "ZoomIn1"},             {87, "ZoomOut1"},                 {87, "ZoomOut2"},
      {82, "FitDocument1"},        {82, "FitDocument2"},             {83, "FitAllObjects1"},
      {83, "FitAllObject1"},       {121, "Place1"},                  {134, "TextString1"},
      {134, "TextString2"},        {135, "DrawingTools1"},           {135, "Draw1"},
      {164, "DocumentOption1"},    {1630, "ObjMove"},                {1631, "ObjRotate"},
      {1632, "ObjDelete"},         {1633, "objAlign"},               {1636, "ObjProperties"},
      {1637, "OpenSymvar1"},       {1638, "PopupMenuLeft"},          {1638, "ObjLeft1"},
      {1639, "PopupMenuRight"},    {1639, "ObjRight1"},              {1640, "PopupMenuTop"},
      {1640, "ObjTop1"},           {1641, "PopupMenuBottom"},        {1641, "ObjBottom1"},
      {1642, "AddFootPrint"},      {1643, "EditComment1"},           {1646, "mirroredX1"},
      {1647, "mirroredY1"},        {1648, "RotateGroup1"},           {73, "FindCompInPcb"},
      {2050, "FindAllCompsSameLibRef1"}, {2051, "FindAllCompsSameComment1"}, {2052, "EditPart1"},
      {2060, "Cancel1"},
  };
  // The id follows from the position in kPlaceTools, so the order of that array must not change:
  // index 0 gives 122 to "Bus1" and "Bus2", index 10 gives 132 to "NoERC1" and "NoERC2".
  for (std::uint32_t i = 0; i < kPlaceTools.size(); ++i)
    for (const char* suffix : {"1", "2"}) ids.push_back({122 + i, std::string(kPlaceTools[i].first) + suffix});
  // Counted the same way from 136: "Arc1" and "Arc2" take 136, and "Polygon1" and "Polygon2", at
  // index 7, take 143.
  for (std::uint32_t i = 0; i < kDrawingTools.size(); ++i)
    for (const char* suffix : {"1", "2"}) ids.push_back({136 + i, std::string(kDrawingTools[i].first) + suffix});
  return ids;
}

// The toggle texts' ids, read with the captions.
constexpr std::uint32_t kShowDesignatorId = 1644;
// The four toggle texts are kept apart from CaptionIds because they belong to no fixed item: the
// edit popup picks between show and hide each time it opens.
constexpr std::uint32_t kHideDesignatorId = 1634;
constexpr std::uint32_t kShowNameId = 1645;
constexpr std::uint32_t kHideNameId = 1635;

// The text with every occurrence of `part` taken out.
std::string Without(std::string text, std::string_view part) {
  // The search resumes where the text was cut, so neighbouring matches go too: "a&&b" without "&"
  // is "ab". `part` must not be empty, as an empty one is found at every position and the loop
  // would not end.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace

// Fills the two item lists on the first call. Each is guarded by its own emptiness, so later
// calls, which FindPopupItem makes on every lookup, keep the captions and states set since.
void TSchPCBFrame::BuildPopupItems() {
  if (EditPopupItems.empty())
    for (const TItem& item : kEditPopup) EditPopupItems.push_back({item.Caption, true, true, item.Name, item.Parent});
  if (!FramePopupItems.empty()) return;
  // The item state takes its caption first and its name fourth, while this helper takes the name
  // first. Items start visible and enabled.
  const auto add = [this](const std::string& name, const std::string& caption, const std::string& parent) {
    FramePopupItems.push_back({caption, true, true, name, parent});
  };
  // Builds one set of place tools, the text item and the drawing submenu. The suffix keeps the
  // names of the two sets apart: "1" gives "Wire1" and "2" gives "Wire2", and both share one
  // caption id.
  const auto placeItems = [&](const char* suffix, const std::string& parent, const char* drawName) {
    for (const auto& [name, caption] : kPlaceTools) add(std::string(name) + suffix, caption, parent);
    add(std::string("TextString") + suffix, "Text String", parent);
    add(drawName, "Drawing Tools", parent);
    // The drawing tools hang under the submenu item just added, not under the place menu itself.
    // Only the set with suffix "2" spells the pie tool's caption as two words.
    for (const auto& [name, caption] : kDrawingTools)
      add(std::string(name) + suffix, std::string(suffix) == "2" && std::string(name) == "PieChart" ? "Pie Chart" : caption,
          drawName);
  };
  // The popup of the empty canvas.
  add("FindTextPopupItem", "Find Text", "OtherPopupMenu");
  add("ReplaceTextPopupItem", "Replace Text", "OtherPopupMenu");
  add("Grids1", "Grids", "OtherPopupMenu");
  add("ToggleSnapGrid1", "Toggle Snap Grid  ", "Grids1");
  add("ToggleVisibleGrid1", "Toggle Visible Grid", "Grids1");
  add("SetSnap1", "Set Snap", "Grids1");
  add("ToggleUnitsPopupItem", "Toggle Units", "Grids1");
  add("View1", "View", "OtherPopupMenu");
  add("ZoomInPopupItem", "Zoom In", "View1");
  add("ZoomOut1", "Zoom Out", "View1");
  add("FitDocument1", "Fit Document", "View1");
  add("FitAllObjects1", "Fit All Objects", "View1");
  add("Place1", "&Place", "OtherPopupMenu");
  placeItems("1", "Place1", "DrawingTools1");
  add("DocumentOption1", "DocumentOption", "OtherPopupMenu");
  // The place, view and align popups at the cursor; the align items start disabled.
  placeItems("2", "PlaceMenue", "Draw1");
  add("ZoomIn1", "Zoom In", "ViewMenu");
  add("ZoomOut2", "Zoom Out", "ViewMenu");
  add("FitDocument2", "Fit Document", "ViewMenu");
  add("FitAllObject1", "Fit All Objects", "ViewMenu");
  for (const auto& [name, caption] : {std::pair{"ObjLeft1", "Left"}, std::pair{"ObjRight1", "Right"},
                                      std::pair{"ObjTop1", "Top"}, std::pair{"ObjBottom1", "Bottom"}}) {
    add(name, caption, "AlignMenu");
    // Works on the last element, so it must directly follow the add of the same item.
    FramePopupItems.back().Enabled = false;
  }
  // The older popup: only its four align items take captions.
  add("PopupMenuLeft", "Left", "PopupMenu1");
  add("PopupMenuRight", "Right", "PopupMenu1");
  add("PopupMenuTop", "Top", "PopupMenu1");
  add("PopupMenuBottom", "Bottom", "PopupMenu1");
}

// Looks in the edit popup first, then in the frame's other popups, and leaves any other name to
// FindEditPopupItem. The result points into the list itself, so a caller's change is kept, and the
// pointer must not be held across a change to that list.
TSchMenuItemState* TSchPCBFrame::FindPopupItem(const std::string& name) {
  BuildPopupItems();
  for (TSchMenuItemState& item : EditPopupItems)
    if (item.Name == name) return &item;
  for (TSchMenuItemState& item : FramePopupItems)
    if (item.Name == name) return &item;
  return FindEditPopupItem(name);
}

// Puts the captions of the current language on the popup items. All ids go out in one request, and
// each text comes back with its index in that request, which decides where it is stored.
void TSchPCBFrame::SetActiveLanguage() {
  BuildPopupItems();
  // Without a workspace the language falls back to "English".
  const std::string language = Workspace != nullptr ? Workspace->GetLanguageName() : std::string("English");
  std::vector<TCaptionId> items = CaptionIds();
  std::vector<std::uint32_t> ids;
  ids.reserve(items.size() + 4);
  for (const TCaptionId& item : items) ids.push_back(item.Id);
  // The boundary between the two kinds of index: those below it belong to items, those from it on
  // to the toggle texts.
  const std::size_t toggles = ids.size();
  // The order here must match toggleTexts on the next line. Index toggles + 2, for instance, is
  // the id for showing names and lands in ShowNameCaption.
  for (std::uint32_t id : {kShowDesignatorId, kHideDesignatorId, kShowNameId, kHideNameId}) ids.push_back(id);
  std::string* toggleTexts[] = {&ShowDesignatorCaption, &HideDesignatorCaption, &ShowNameCaption, &HideNameCaption};
  // One read of the table: a missing one is named once and changes nothing.
  const platform::CaptionLoad loaded = ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& text) {
    if (index >= toggles) {
      *toggleTexts[index - toggles] = text;
    } else if (TSchMenuItemState* item = FindPopupItem(items[index].Name)) {
      // Repeated ids need no special care, because each item has its own index even where the
      // number is the same.
      item->Caption = text;
    }
  });
  // Unless the table was loaded, the complete-net caption is left alone as well, so the menu does
  // not end up in two languages.
  if (loaded != platform::CaptionLoad::Loaded) return;
  // The complete-net item has no numbered text; the two Chinese languages have their own.
  if (TSchMenuItemState* net = FindPopupItem("FindNet")) {
    if (platform::SameText(language, "SimpleChinese"))
      net->Caption = "查询整个网络";
    else if (platform::SameText(language, "TraditionalChinese"))
      net->Caption = "查詢整個網絡";
  }
}

// Prepares the edit popup just before it shows. The first pin of the first selected component
// decides what both toggles offer, however many components are selected.
void TSchPCBFrame::EditPopupMenuPopup() {
  // Must come first: the show and hide texts chosen at the end of this method are read from the
  // caption table here.
  SetActiveLanguage();
  TSchMenuItemState* designator = FindPopupItem("DisplayDesignator");
  TSchMenuItemState* name = FindPopupItem("DisplayName");
  // Without a component there are no pins to switch, so both toggles are disabled; their
  // visibility is not changed.
  if (SelectionSet->GetComponentCount() == 0) {
    designator->Enabled = false;
    name->Enabled = false;
    return;
  }
  const TPart* part = SelectionSet->GetComponent(0)->GetPart(0);
  if (part == nullptr || part->GetPinCount() == 0) return;
  const TPin& pin = *part->GetPin(0);
  // Offered where they apply: a toggle the user cannot see could never be chosen.
  designator->Visible = designator->Enabled = true;
  name->Visible = name->Enabled = true;
  // The caption names what a click will do, not the present state: a visible designator gets the
  // hide text. TogglePinTexts reads the direction back from this caption.
  designator->Caption = pin.GetDesignatorText().GetVisible() != 0 ? HideDesignatorCaption : ShowDesignatorCaption;
  name->Caption = pin.GetNameText().GetVisible() != 0 ? HideNameCaption : ShowNameCaption;
}

// Shows or hides one kind of pin text on all selected components. The direction comes from the
// toggle's caption, so one click gives every pin the same state, even if they differed before.
void TSchPCBFrame::TogglePinTexts(bool designator) {
  const TSchMenuItemState* item = FindPopupItem(designator ? "DisplayDesignator" : "DisplayName");
  const std::string& showText = designator ? ShowDesignatorCaption : ShowNameCaption;
  const std::string caption = item != nullptr ? item->Caption : std::string();
  // The caption is compared once without its "&" marks and once without the bracketed shortcut, so
  // "Name(&W)" matches a show text of "Name". If neither form matches, the texts are hidden.
  const bool show = platform::SameText(Without(caption, "&"), showText) ||
                    platform::SameText(Without(caption, designator ? "(&V)" : "(&W)"), showText);
  const std::int32_t count = SelectionSet->GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i) {
    TSchComponent& component = *SelectionSet->GetComponent(i);
    // Recorded before the pins are touched, so that the log is given the component in its old
    // state. Each record is passed the full count of changed components, where a single add passes
    // 1.
    UndoLog->RecordChanged(&component, count);
    // Goes through every part of the component, not only the one on show, so its other parts have
    // the same setting when they are used.
    for (std::int32_t p = 0; p < component.GetPartListCount(); ++p) {
      TPart* part = component.GetPart(p);
      if (part == nullptr) continue;
      for (std::int32_t k = 0; k < part->GetPinCount(); ++k) {
        TPin& pin = *part->GetPin(k);
        (designator ? pin.GetDesignatorText() : pin.GetNameText()).SetVisible(show ? 1 : 0);
      }
    }
  }
  // With nothing selected no undo limit is taken over and the sheet is not marked as modified;
  // only the redraw below still happens.
  if (count > 0) {
    UndoBudget = UndoLog->GetUndoLimit();
    if (SheetDatabase != nullptr) SheetDatabase->SetModified(1);
  }
  Redraw();
}

void TSchPCBFrame::DisplayDesignatorClick() { TogglePinTexts(true); }

// Recorded as the designator toggle is: without a record the next undo would take
// back the action before it and leave the names as toggled.
void TSchPCBFrame::DisplayNameClick() { TogglePinTexts(false); }

// Switches the main window's edit items from the selection, and its paste items from the clipboard
// alone.
void TSchPCBFrame::UpdateEditMenus() {
  const auto set = [this](const char* name, bool enabled) {
    // The state is stored even when no SwitchMenuItem callback is set, so it can still be read
    // from EditMenuStates.
    EditMenuStates[name] = enabled;
    if (SwitchMenuItem) SwitchMenuItem(name, enabled);
  };
  const std::int32_t n = SelectionSet->GetSelectionCount();
  static constexpr const char* kAlignItems[] = {"AlignLeft1",   "AlignRight1",           "AlignHorizontalCenter1",
                                                "AlignTop1",    "AlignBottom1",          "AlignVerticalCenters1",
                                                "AlignToGrid1"};
  // A picked pin counts as no selection here, whatever the number of selected objects, so moving,
  // cutting, copying and aligning are all off.
  if (n == 0 || SelectionSet->PickedPin != nullptr) {
    for (const char* name : {"MoveSelected1", "Cut1", "Copy1", "Clear1", "Align1", "AlignDialog1", "SelectedObjects1"})
      set(name, false);
    for (const char* name : kAlignItems) set(name, false);
  } else {
    for (const char* name : {"MoveSelected1", "Cut1", "Copy1", "Clear1", "Align1", "AlignDialog1", "SelectedObjects1"})
      set(name, true);
    // Aligning compares objects with one another, so its items are switched on only from two
    // selected objects up.
    if (n >= 2)
      for (const char* name : kAlignItems) set(name, true);
  }
  // Independent of the selection: pasting needs a clipboard that exists and holds at least one
  // object.
  const bool pasting = ClipboardSet != nullptr && ClipboardSet->GetSelectionCount() > 0;
  for (const char* name : {"Paste1", "PasteArray1"}) set(name, pasting);
}

}  // namespace schematic
