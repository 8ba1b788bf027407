#pragma once
// A placed component: one footprint of the board's own footprint library placed
// at a position, side and rotation, with its designator and comment texts and one
// placed pad per footprint pad (owned). The footprint and the library are only
// referred to. Chain: TBasePCBComponent (data, footprint binding, pads, side) ->
// TDRPCBComponent (links to design rules) -> TPCBComponent (geometry, drawing,
// selection). Identifier 0 is the placeholder that holds the board's free pads.
// Rotation in 1/10000 degree, kept in 0..3599999 by the rotations.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/RuleLinks.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"

namespace board {

class TFotrelDatabase;
class TDFontSystem;

// The owner kind the component's texts carry.
inline constexpr std::uint8_t kComponentTextOwner = 36;

class TBasePCBComponent {
 public:
  TBasePCBComponent();
  ~TBasePCBComponent();
  TBasePCBComponent(const TBasePCBComponent&) = delete;
  TBasePCBComponent& operator=(const TBasePCBComponent&) = delete;

  // Frees the pads and puts the flags and numbers back to their defaults; texts,
  // outline, box, library and footprint stay.
  void Clear();
  // A copy of the source (not its selection); the footprint is the source's when
  // keepFootprint is 1, else footprintID, bound in this component's library.
  void Assign(const TBasePCBComponent* source, std::uint8_t keepFootprint, std::int32_t footprintID);

  std::int32_t GetID() const { return ID; }
  TPoint GetPosition() const { return Position; }
  std::uint8_t GetLocked() const { return Locked; }
  std::uint8_t GetSelected() const { return Selected; }
  const TRect& GetBox() const { return Box; }
  std::uint8_t GetSide() const { return Side; }
  std::int32_t GetRotation() const { return Rotation; }
  std::uint8_t GetDesignatorHidden() const { return DesignatorHidden; }
  std::uint8_t GetDesignatorAutoPosition() const { return DesignatorAutoPosition; }
  std::uint8_t GetCommentHidden() const { return CommentHidden; }
  std::uint8_t GetCommentAutoPosition() const { return CommentAutoPosition; }
  std::uint8_t GetExtraFlag1() const { return ExtraFlag1; }
  std::uint8_t GetExtraFlag2() const { return ExtraFlag2; }
  std::uint8_t GetExtraFlag3() const { return ExtraFlag3; }
  std::uint8_t GetPadLayerFlag() const { return PadLayerFlag; }
  std::int32_t GetMatchedID() const { return MatchedID; }
  TPCBText& GetDesignator() { return *Designator; }
  const TPCBText& GetDesignator() const { return *Designator; }
  TPCBText& GetComment() { return *Comment; }
  const TPCBText& GetComment() const { return *Comment; }
  const TExtendPolygon& GetOutline() const { return Outline; }
  TFotrelDatabase* GetLibDatabase() const { return Library; }
  TFootprint* GetFootprint() const { return Footprint; }

  // Also the pads' component identifier and the texts' owner identifier.
  void SetID(std::int32_t id);
  void SetSelected(std::uint8_t flag) { StoreChanged(Selected, flag); }
  void SetLocked(std::uint8_t flag) { StoreChanged(Locked, flag); }
  // Stored as given, not reduced.
  void SetRotation(std::int32_t rotation) { StoreChanged(Rotation, rotation); }
  void SetDesignatorHidden(std::uint8_t flag) { StoreChanged(DesignatorHidden, flag); }
  void SetCommentHidden(std::uint8_t flag) { StoreChanged(CommentHidden, flag); }
  void SetDesignatorAutoPosition(std::uint8_t code) { StoreChanged(DesignatorAutoPosition, code); }
  void SetCommentAutoPosition(std::uint8_t code) { StoreChanged(CommentAutoPosition, code); }
  void SetExtraFlag1(std::uint8_t flag) { StoreChanged(ExtraFlag1, flag); }
  void SetExtraFlag2(std::uint8_t flag) { StoreChanged(ExtraFlag2, flag); }
  void SetExtraFlag3(std::uint8_t flag) { StoreChanged(ExtraFlag3, flag); }
  void SetPadLayerFlag(std::uint8_t flag) { StoreChanged(PadLayerFlag, flag); }
  void SetMatchedID(std::int32_t id) { StoreChanged(MatchedID, id); }
  void SetLibDatabase(TFotrelDatabase* library) { Library = library; }
  // Pads, outline and texts turn to the other side about the vertical line through
  // the position; position and rotations stay.
  void SetSide(std::uint8_t side);

  // ---- footprint and pads ----
  std::int32_t GetFootprintID() const;
  // Binds the library's footprint of that identifier (none when it has none);
  // a found one creates or updates the pads.
  void SetFootprintID(std::int32_t id);
  std::string GetFootprintName() const;
  std::int32_t GetFootprintPadCount() const;
  void CreateOrUpdatePads();
  void AddPadFromFootprintPad(TPad* footprintPad);
  void UpdatePadsFromFootprintPad(TPad* footprintPad);
  std::int32_t GetPadCount() const { return static_cast<std::int32_t>(Pads.size()); }
  TElecPad* GetPad(std::int32_t index) const;
  TElecPad* FindPadByID(std::int32_t id) const;
  TElecPad* FindPadByName(std::string_view name) const;
  TElecPad* FindPadByNumber(std::int32_t number) const;
  std::int32_t GetMaxPadID() const;
  // Takes the pad at a valid index out of the list and hands it to the caller.
  std::unique_ptr<TElecPad> DeletePad(std::int32_t index);
  void RemovePadByID(std::int32_t id);
  void FreePads();
  void RenumberPads();
  void SetPadsNetID(std::int32_t netID);
  // The first own pad of the same name takes every stored field of the given pad.
  void CopyPadData(const TElecPad* pad);
  void UpdateBox();
  void GetBoxWithTexts(TRect& box) const;

 protected:
  void OwnTexts(std::int32_t id, TPoint linkPoint);
  TPoint PlacePadPoint(const TPad& footprintPad) const;

  std::int32_t ID = 0;
  TPoint Position{0, 0};
  std::uint8_t Locked = 0;
  std::uint8_t Selected = 0;
  TRect Box{0, 0, 0, 0};
  std::uint8_t Side = 1;       // 1 top, 0 bottom
  std::int32_t Rotation = 0;
  std::uint8_t DesignatorHidden = 0;
  std::uint8_t DesignatorAutoPosition = 1;
  std::uint8_t CommentHidden = 0;
  std::uint8_t CommentAutoPosition = 1;
  std::uint8_t ExtraFlag1 = 1;
  std::uint8_t ExtraFlag2 = 1;
  std::uint8_t PadLayerFlag = 0;
  std::uint8_t ExtraFlag3 = 1;
  std::int32_t MatchedID = 0;  // partner while two boards' components are matched; not stored
  std::unique_ptr<TPCBText> Designator;
  std::unique_ptr<TPCBText> Comment;
  std::vector<std::unique_ptr<TElecPad>> Pads;
  TExtendPolygon Outline;
  TFotrelDatabase* Library = nullptr;  // not owned
  TFootprint* Footprint = nullptr;     // not owned; belongs to Library
};

class TDRPCBComponent : public TBasePCBComponent {
 public:
  void ClearRuleLinks() { Links.Clear(); }
  // The rule of that link kind and priority; kinds that are not the components'
  // are ignored.
  void LinkRule(const class TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority);
  void AddClearanceRule(TRuleFrame* rule) { Links.AddClearance(rule); }
  std::int32_t GetClearanceRuleCount() const { return static_cast<std::int32_t>(Links.Clearances.size()); }
  TRuleFrame* GetClearanceRule(std::int32_t index) const { return Links.GetClearanceRule(index); }
  TRuleFrame* GetLink(std::uint8_t code) const { return Links.Get(code); }
  // The rules whose scope is "All Components" (a clearance: either scope).
  void BindAllComponentsRules(const class TPCBDesignRuleSet* rules);
  // The paste and solder mask expansions of the linked rules, 0 without.
  std::int32_t GetPasteExpansion() const;
  std::int32_t GetSolderExpansion() const;

  std::uint8_t GetTested() const { return Tested; }
  std::uint8_t GetViolation() const { return Violation; }
  void SetTested(std::uint8_t flag) { StoreChanged(Tested, flag); }
  void SetViolation(std::uint8_t flag) { StoreChanged(Violation, flag); }

 protected:
  std::uint8_t Tested = 0;
  std::uint8_t Violation = 0;
  TRuleLinks Links;
};

class TPCBComponent : public TDRPCBComponent {
 public:
  TElecPad* AddNewFreePad();
  // A placed pad made from the pad's fields on a new copy of its footprint pad
  // in this component's footprint, with the largest pad id plus 1. Nil for nil,
  // without a footprint or without a footprint pad.
  TElecPad* AddPadCopy(const TElecPad* pad);
  // The same for a pad given back (undo of a deletion, redo of a placement): a
  // footprint pad of this footprint that the pad names and no placed pad of the
  // component is bound to takes it again, so that taking a pad away and giving
  // it back does not grow the footprint; any other is copied as AddPadCopy does.
  TElecPad* ReAddPad(const TElecPad* pad);
  TElecPad* FindOtherPadAt(const TElecPad* pad) const;
  void CollectNettedPads(std::vector<TElecPad*>& list) const;
  void MergeEqualFootprint();
  void Swap(TPCBComponent* other);

  bool GetOutlineBox(std::int32_t distance, TRect& box) const;
  bool GetOutlinePoints(std::vector<TPoint>& points) const;
  void SetPosition(TPoint p) { StoreChanged(Position, p); }
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MoveTo(TPoint p);
  // Degrees, counter-clockwise, about (cx, cy) or the own position.
  void Rotate(std::int32_t cx, std::int32_t cy, std::uint8_t aboutOwn, double angle);
  void RotatePads(std::int32_t cx, std::int32_t cy, double angle);
  void UpdateOutlines();
  void UpdateOutlineFromFootprint();
  void UpdatePadOutlines();
  void AddOutlinesTo(std::vector<std::unique_ptr<TExtendPolygon>>* polygons,
                     std::vector<std::unique_ptr<TElecPadOutLine>>* padOutlines) const;
  // The comment's and the designator's fonts join the board's font table (an
  // equal font is shared), and the texts take their fonts' identifiers.
  void RegisterTextFonts(TDFontSystem& fonts);
  // Trailing digits become "?" (R12 -> R?); an empty designator stays.
  void ResetDesignator();

  // ---- drawing and selection ----
  // Target 0 the window canvas, 1 the back buffer. Pads and graphics only when the
  // box meets the view (or force); the texts always.
  void Draw(std::uint8_t target, std::uint8_t skipSelected, TColorValue colour, std::uint8_t useColour,
            std::uint8_t drag, std::uint8_t currentLayerPass, std::uint8_t directText, std::uint8_t force);
  void DrawPads(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t fullyInView);
  void DrawTexts(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerPass,
                 std::uint8_t directText, std::uint8_t force);
  void DrawDesignator(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t directText, std::uint8_t force);
  void DrawComment(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t directText, std::uint8_t force);
  // Every pad's hole at its place, side and rotation, mirrored about the board
  // area's centre when asked (printing mirrored layers).
  void DrawPadHoles(std::uint8_t mirrored);
  // Copies the outline's and the texts' screen areas from the back buffer.
  void RefreshScreenArea(std::int32_t clientHeight);
  void SelectByBox(std::vector<TPCBComponent*>& components, std::vector<TElecPad*>& pads, std::uint8_t select,
                   std::uint8_t inside, const TRect& box, std::vector<TPCBText*>& comments,
                   std::vector<TPCBText*>& designators);
  void ClickSelect(std::uint8_t force, TPoint point, std::int32_t tolerance, std::vector<TPCBText*>* designators,
                   std::vector<TPCBText*>* comments, std::vector<TPCBComponent*>* components, std::uint8_t single);
  // Text kind 39 the designator, 40 the comment; the text selected or kept, or nil.
  TPCBText* ClickSelectText(std::uint8_t force, TPoint point, std::int32_t tolerance, std::uint8_t code,
                            std::uint8_t single);
  // Whether a click at the point would take its designator or its comment (as
  // ClickSelect with text lists would), nothing flagged.
  bool TextAt(TPoint point) const;
  // The outline's four corners grown by the tolerance hold the point.
  bool HitTestBody(TPoint point, std::uint8_t closedOnly, std::int32_t tolerance) const;
  // The side's overlay layer is shown and selectable, or some pad is.
  bool IsSelectable() const;

 private:
  // A placed pad bound to the footprint pad with the pad's fields, appended;
  // nil for a nil footprint pad.
  TElecPad* AppendPadOn(TPad* footprintPad, const TElecPad& pad);
  void DrawText(TPCBText& text, std::uint8_t target, std::uint8_t directText, std::uint8_t force);
  void RedrawBody(std::uint8_t target);
};

}  // namespace board
