#pragma once
// The board's component classes. Class 0, "All Components", owns every placed
// component, the placeholder of identifier 0 (the board's free pads) first, and
// hands out component identifiers; user classes (1, 2, ...) only refer to
// components of class 0 and must drop a reference before class 0 frees the
// component. Only class 0 creates, copies, frees, renumbers or annotates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/model/components/PCBComponent.h"
#include "board/model/nets/ListEntry.h"

namespace board {

class TFotrelDatabase;
class TPCBDesignRuleSet;
struct TPickScope;
class TRuteObject;

inline constexpr std::string_view kAllComponentsClassName = "All Components";

using TComponentEntry = TListEntry<TPCBComponent>;

class TPCBComponentClass {
 public:
  explicit TPCBComponentClass(TFotrelDatabase* library) : Library(library) {}
  ~TPCBComponentClass();
  TPCBComponentClass(const TPCBComponentClass&) = delete;
  TPCBComponentClass& operator=(const TPCBComponentClass&) = delete;

  bool IsAllComponents() const { return ID == 0; }
  std::int32_t GetID() const { return ID; }
  const std::string& GetName() const { return Name; }
  std::int32_t GetLastComponentID() const { return LastComponentID; }
  // Also names the class "$$$" + identifier until the caller names it.
  void SetID(std::int32_t id);
  void SetName(std::string_view name) { Name = name; }
  void SetLibDatabase(TFotrelDatabase* library);

  void Clear();
  void ForgetMembers();
  std::int32_t GetComponentCount() const { return static_cast<std::int32_t>(Members.size()); }
  TPCBComponent* GetComponent(std::int32_t index) const;
  TPCBComponent* FindComponentByID(std::int32_t id) const;
  TPCBComponent* FindComponentByDesignator(std::string_view designator) const;
  bool HasComponentID(std::int32_t id) const { return FindComponentByID(id) != nullptr; }
  bool HasDesignator(std::string_view designator) const { return FindComponentByDesignator(designator) != nullptr; }
  void GetDesignators(std::vector<std::string>& list) const;
  void AddMember(TPCBComponent* component);
  // The member at `index` (clamped to the list).
  void InsertMember(TPCBComponent* component, std::int32_t index);
  // The member's index, -1 when the class holds no component of the id.
  std::int32_t IndexOfID(std::int32_t id) const;
  // The member of the id moves to `index` (clamped), the others keeping their order.
  void MoveMemberTo(std::int32_t id, std::int32_t index);
  // False when the class (or class 0) held no component of the id.
  bool RemoveMemberByID(std::int32_t id);
  void DeleteComponentByID(std::int32_t id);
  TPCBComponent* AddNewComponent();
  TPCBComponent* AddComponentWithNewFootprint();
  void CreatePlaceholder();
  TPCBComponent* AddCopy(const TPCBComponent* component, std::uint8_t keepFootprint);
  void AssignAllComponents(const TPCBComponentClass& other);
  void AssignMembers(const TPCBComponentClass& other);
  void MoveAllBy(std::int32_t dx, std::int32_t dy);
  void UpdateAllOutlines();
  void Renumber();
  // "All Components" only, with at least two components besides the free-pad
  // holder: lays them out in rows from the start point (x, y), 100 mil apart.
  // The component placed highest goes first, with every other one of its
  // footprint in its row; a component without an outline box stays where it
  // is. Kind 0 runs the rows to the right and stacks them upward (each box's
  // bottom-left corner on the running point), 1 right and downward (top-left
  // corner), 2 left and upward (bottom-right), 3 left and downward (top-right);
  // another kind does nothing.
  void Arrange(std::int32_t kind, std::int32_t x, std::int32_t y);
  // The text, or in class 0 when some member carries it, the stem followed by the
  // least free number (R3 next to R1, R2, R3 becomes R4).
  std::string MakeUniqueDesignator(std::string_view text) const;
  void MakeFootprintNamesUnique();
  void MergeEqualFootprints();

  // ---- annotation ----
  void ResetDesignators();
  // Orders 0 "Up Then Across", 1 "Down Then Across", 2 "Across Then Up",
  // 3 "Across Then Down"; tolerance in board units.
  void Annotate(std::int32_t order, std::int32_t startNumber, std::int32_t tolerance);
  void AnnotateUpThenAcross(const std::vector<TPCBComponent*>& list, std::int32_t start, std::int32_t tolerance);
  void AnnotateDownThenAcross(const std::vector<TPCBComponent*>& list, std::int32_t start, std::int32_t tolerance);
  void AnnotateAcrossThenUp(const std::vector<TPCBComponent*>& list, std::int32_t start, std::int32_t tolerance);
  void AnnotateAcrossThenDown(const std::vector<TPCBComponent*>& list, std::int32_t start, std::int32_t tolerance);

  // ---- drawing and selection ----
  // The placeholder draws only its pads (the board's free pads).
  void Draw(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerPass, std::uint8_t directText,
            std::uint8_t force);
  // Draw(target, 0, 0, 0, 0) for an area of the picture: a component's pads and
  // footprint only when its box meets the area, its texts only when the box of
  // one of them does (each text then culled as Draw culls it); the free pads
  // each culled by its own box.
  void DrawInArea(const TRect& area, std::uint8_t target);
  void SelectByBox(std::vector<TPCBComponent*>& components, std::vector<TElecPad*>& pads, std::uint8_t select,
                   std::uint8_t inside, const TRect& box, std::vector<TPCBText*>& comments,
                   std::vector<TPCBText*>& designators);
  // With a scope only the components at its places are visited.
  void ClickSelect(std::uint8_t force, TPoint point, std::int32_t tolerance, std::vector<TPCBText*>* designators,
                   std::vector<TPCBText*>* comments, std::vector<TPCBComponent*>* components, std::uint8_t single,
                   const TPickScope* scope = nullptr);
  // Whether a click at the point would take a component's body (as ClickSelect
  // with a component list would), nothing flagged.
  bool BodyAt(TPoint point, std::int32_t tolerance, const TPickScope* scope = nullptr) const;
  // Whether a click at the point would take a component's designator or comment
  // (as ClickSelect with text lists would), nothing flagged.
  bool TextAt(TPoint point, const TPickScope* scope = nullptr) const;

  // ---- rule links ----
  void BindRuleToMembers(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority);
  void ClearRuleLinks();
  void ClearTestedFlags();
  void SetViolationFlags(std::uint8_t value);

 private:
  std::int32_t ID = 0;
  std::string Name;
  std::int32_t LastComponentID = -1;
  std::vector<TComponentEntry> Members;
  TFotrelDatabase* Library = nullptr;  // not owned
};

// MakeUniqueDesignator for a run of components added one after another: each
// designator handed out counts as taken for the next, as when every component
// joins the class before the next is named. The class is walked once for the
// whole run, not once per component. Valid while nothing else renames or
// removes the class's members.
class TUniqueDesignators {
 public:
  explicit TUniqueDesignators(const TPCBComponentClass& members);
  // What the class's MakeUniqueDesignator gives for `text`.
  std::string Make(std::string_view text);
  // A designator a new member of the class carries.
  void Take(std::string_view designator);

 private:
  struct TStem {
    std::unordered_set<std::int64_t> Used;
    std::int64_t Least = 1;  // no number below it is free
  };
  bool AllComponents = false;
  std::unordered_set<std::string> Taken;           // folded designators
  std::unordered_map<std::string, TStem> Numbers;  // by folded stem
};

class TComponentSystem {
 public:
  // "All Components" with its placeholder, bound to the board's footprint library.
  explicit TComponentSystem(TFotrelDatabase* library);
  ~TComponentSystem();
  TComponentSystem(const TComponentSystem&) = delete;
  TComponentSystem& operator=(const TComponentSystem&) = delete;

  void Clear();
  void ForgetAll();
  std::int32_t GetLastClassID() const { return LastClassID; }
  // The counter is raised to `id` when below it, so that a new class never
  // takes the identifier of a class copied in with its own identifier.
  void RaiseLastClassID(std::int32_t id) {
    if (id > LastClassID) LastClassID = id;
  }
  // The counter as a record of the classes kept it (their undo).
  void SetLastClassID(std::int32_t id) { LastClassID = id; }
  TPCBComponentClass* AddClass();
  std::int32_t GetClassCount() const { return static_cast<std::int32_t>(Classes.size()); }
  TPCBComponentClass* GetClass(std::int32_t index) const;
  TPCBComponentClass* FindClassByID(std::int32_t id) const;
  TPCBComponentClass* FindClassByName(std::string_view name) const;
  TPCBComponentClass* AllComponents() const;
  void DeleteClassAt(std::int32_t index);
  void DeleteClassByName(std::string_view name);
  void SetLibDatabase(TFotrelDatabase* library);
  void Assign(const TComponentSystem* other);
  bool IsInAnyClass(std::int32_t componentID) const;
  // The component's places: for class 0 and each user class that holds it, in
  // class order, the class's id followed by the component's index in it.
  std::vector<std::int32_t> PlacesOf(std::int32_t componentID) const;
  // Takes the component out of every user class; returns the ids of the classes
  // that held it, in class order.
  std::vector<std::int32_t> RemoveFromUserClasses(std::int32_t componentID);
  // A component put back on the board goes back to its places (PlacesOf): in
  // class 0 it moves to its index, and it joins each user class of the list
  // that exists and does not hold it yet at its index.
  void PutBackAtPlaces(TPCBComponent* component, const std::vector<std::int32_t>& places);

  TPCBComponent* FindComponentByID(std::int32_t id) const;
  TPCBComponent* FindComponentByDesignator(std::string_view designator) const;
  TPCBComponent* AddComponentCopy(const TPCBComponent* component);
  TPCBComponent* AddComponentWithNewFootprint();
  void MoveAllBy(std::int32_t dx, std::int32_t dy);
  void UpdateAllOutlines();
  void Renumber();
  void Arrange(std::int32_t kind, std::int32_t x, std::int32_t y);
  void MakeFootprintNamesUnique();
  void MergeEqualFootprints();
  void Annotate(std::int32_t order, std::int32_t startNumber, std::int32_t tolerance);
  bool GetComponentsBox(TRect& box) const;

  void Draw(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerPass, std::uint8_t directText,
            std::uint8_t force);
  void SelectByBox(std::vector<TPCBComponent*>& components, std::vector<TElecPad*>& pads, std::uint8_t select,
                   std::uint8_t inside, const TRect& box, std::vector<TPCBText*>& comments,
                   std::vector<TPCBText*>& designators);
  // With a scope only the components at its places are visited.
  void ClickSelect(std::uint8_t force, TPoint point, std::int32_t tolerance, std::vector<TPCBText*>* designators,
                   std::vector<TPCBText*>* comments, std::vector<TPCBComponent*>* components, std::uint8_t single,
                   const TPickScope* scope = nullptr);
  bool BodyAt(TPoint point, std::int32_t tolerance, const TPickScope* scope = nullptr) const;
  bool TextAt(TPoint point, const TPickScope* scope = nullptr) const;

  void BindRules(const TPCBDesignRuleSet* rules);
  // The links of one component of class 0 as BindRules leaves them, without
  // visiting the other components (for a component added back to the board).
  void BindRulesOf(TPCBComponent& component, const TPCBDesignRuleSet* rules) const;
  void BindRule(const TRuteObject* scope, const TPCBDesignRuleSet* rules, std::int32_t priority, std::uint8_t code);
  void BindClearanceRule(const TRuteObject* scope, const TPCBDesignRuleSet* rules, std::int32_t priority);
  void ClearRuleLinks();
  void ClearTestedFlags();
  void SetViolationFlags(std::uint8_t value);

 private:
  std::vector<std::unique_ptr<TPCBComponentClass>> Classes;
  TFotrelDatabase* Library = nullptr;  // not owned
  std::int32_t LastClassID = 0;
};

}  // namespace board
