#pragma once
// The three canvas popup menus of a board frame as data: their items with
// captions, visibility, enabled and checked states, and the rules that choose
// which items of the selection menu apply to what is selected. The window layer
// builds its menus from these items; the frame changes only the data.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
using TBrevanSelection = TBrevanDatabaseOf<TShapeOwnership::Refers>;
class TSingleNet;

struct TPopupItem {
  std::string Name;     // the item's published name ("QueryModify1")
  std::string Caption;  // as shown
  std::string Parent;   // the submenu item it belongs to; empty for the top level
  bool Separator = false;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
};

class TPopupMenu {
 public:
  struct Row {
    std::string_view Name;
    std::string_view Caption;
    std::string_view Parent = {};
    bool Visible = true;
    bool Separator = false;
  };
  TPopupMenu(std::string_view name, std::initializer_list<Row> rows);

  const std::string& GetName() const { return Name; }
  const std::vector<TPopupItem>& GetItems() const { return Items; }
  // The item of that name, or nil.
  TPopupItem* Find(std::string_view name);
  const TPopupItem* Find(std::string_view name) const;
  // The item of that name; a name the menu does not have is a programming
  // error (std::logic_error).
  TPopupItem& Item(std::string_view name);
  const TPopupItem& Item(std::string_view name) const;

  void Hide(std::initializer_list<std::string_view> names);
  void Disable(std::initializer_list<std::string_view> names);
  void ShowAndEnable(std::initializer_list<std::string_view> names);

 private:
  std::string Name;
  std::vector<TPopupItem> Items;
};

// The menus as the frame's form creates them, with their form captions.
TPopupMenu MakeObjectMenu();     // "Fig2OprateMenu"
TPopupMenu MakeSelectMenu();     // "SelFilterMenu"
TPopupMenu MakeTrackMenu();      // "TrackMenu"

// What the selection menu's rules look at, gathered from the selection.
struct TObjectMenuFacts {
  std::int32_t Total = 0;  // every selected object
  std::int32_t Texts = 0;  // component designator and comment texts
  std::int32_t Designators = 0;
  std::int32_t Components = 0;
  std::int32_t Tracks = 0;
  std::int32_t Pads = 0;
  std::int32_t Nets = 0;
  std::int32_t Segments = 0;
  std::int32_t Vias = 0;
  std::int32_t FlyLines = 0;
  std::int32_t NonCopperPrimitives = 0;
  std::int32_t CopperPrimitives = 0;
  std::int32_t Dimensions = 0;
  std::int32_t BoardOutlines = 0;  // 1 when the board outline with elements is selected
  std::int32_t OutlineCuts = 0;
  std::int32_t PourOutlines = 0;
  std::int32_t SplitPlanes = 0;
  std::int32_t Pours = 0;
  bool PadInComponent = false;       // some selected pad belongs to a component
  bool ComponentsShareFootprint = false;
  bool CopperNetFound = true;        // the net of the first selected copper primitive exists
  // Exactly one object selected and it is a track segment:
  bool SingleSegment = false;
  bool SegmentAxisAligned = false;   // horizontal or vertical
  bool SegmentStretchable = false;   // straight neighbours on both sides, neither collinear
  std::uint8_t OnlineCheckMode = 3;  // 0 Prevent, 1 Warn, 2 Ignore, 3 Off
  std::int32_t RotationStep = 900000;  // 1/10000 degree
};

// The facts of the selection of `document`, with the board settings' online
// check mode and rotation step.
TObjectMenuFacts CollectObjectMenuFacts(const TBrevanDatabase& document, const TBrevanSelection& selection,
                                        std::uint8_t onlineCheckMode, std::int32_t rotationStep);
// The net of the first selected copper primitive (lines, arcs, circles, fills,
// polygons, in that order) when the document has it; nil otherwise.
TSingleNet* GetSelectedCopperNet(const TBrevanDatabase& document, const TBrevanSelection& selection);

// Every selection item visible and enabled, the rotate caption, Smooth by the
// check mode, the separator hidden.
void ResetPopupItems(TPopupMenu& menu, const TObjectMenuFacts& facts);
// ResetPopupItems, then one rule per kind present, then the final rules.
void UpdatePopupItems(TPopupMenu& menu, const TObjectMenuFacts& facts);
// "Rotate " + the rotation step in degrees + " Degree".
std::string RotateStepCaption(std::int32_t rotationStep);

// The online-check items of the track menu: for dynamic routing
// IgnoreOnlineDRC is hidden; for manual routing it is shown and checked in mode
// 2, and it and IgnoreTeardrop1 are disabled in mode 3.
void UpdateTrackMenuChecks(TPopupMenu& menu, bool dynamicRoute, std::uint8_t onlineCheckMode);

}  // namespace board
