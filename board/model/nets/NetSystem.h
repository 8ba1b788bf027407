#pragma once
// The board's net classes: class 0 "All Nets" first (it owns every net), then the
// user classes. The net system hands out class identifiers and forwards the
// whole-board operations to class 0.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/model/nets/NetClass.h"

namespace board {

class TPCBDesignRuleSet;
struct TPickScope;
class TRuteObject;

class TNetSystem {
 public:
  // "All Nets" with "No Net".
  TNetSystem();
  ~TNetSystem();
  TNetSystem(const TNetSystem&) = delete;
  TNetSystem& operator=(const TNetSystem&) = delete;

  // Frees every class, last first; LastClassID -1.
  void Clear();
  void AddAllNetsClass();
  std::int32_t GetLastClassID() const { return LastClassID; }
  // The counter is raised to `id` when below it, so that a new class never
  // takes the identifier of a class copied in with its own identifier.
  void RaiseLastClassID(std::int32_t id) {
    if (id > LastClassID) LastClassID = id;
  }
  // The counter as a record of the classes kept it (their undo).
  void SetLastClassID(std::int32_t id) { LastClassID = id; }

  std::int32_t GetClassCount() const { return static_cast<std::int32_t>(Classes.size()); }
  TNetClass* GetClass(std::int32_t index) const;
  TNetClass* FindClassByID(std::int32_t id) const;
  TNetClass* FindClassByName(std::string_view name) const;
  TNetClass* AllNets() const { return FindClassByID(0); }
  TNetClass* AddNewClass();
  void DeleteClassAt(std::int32_t index);
  void DeleteClassByName(std::string_view name);
  // Forgets every object without freeing it (scratch systems that lent them).
  void DetachAll();
  void CopyFrom(const TNetSystem* other);

  TSingleNet* FindNetByID(std::int32_t id) const;
  std::int32_t GetNetCount() const;
  TSingleNet* AddNewNet();
  void RenumberNets();
  // Every user class loses every reference to the net, then class 0 deletes it.
  void DeleteNet(TSingleNet* net);
  void ApplyTopologies();
  // Clears every net's rule links and links the rules in force by scope and priority.
  void BindDesignRules(const TPCBDesignRuleSet* rules);
  void ClearRuleLinks();

  // Whole-board operations, passed to class 0 (nothing without it).
  void RenumberLayer(std::int32_t from, std::int32_t to);
  void SetLayerRenumberedMarks(std::uint8_t flag);
  void ApplyViaStyles(TViaGroup* table);
  void UpdateCopperOutlines();
  void ClearCheckedMarks();
  void MoveTracksBy(std::int32_t dx, std::int32_t dy);
  void SetErrorMarks(std::uint8_t flag);
  void SetTearDropFlags(std::uint8_t flag);
  void SetTearDropValidFlags(std::uint8_t flag);
  void AddTearDrops(const TTearDropOptions& options);
  void DrawNets(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerOnly,
                std::uint8_t viaFlag) const;
#define BOARD_NET_SYSTEM_ADD_COPPER(Word, Live, Data, Code) void AddCopper##Word(const Live* shape);
  BOARD_NET_SHAPE_KINDS(BOARD_NET_SYSTEM_ADD_COPPER)
#undef BOARD_NET_SYSTEM_ADD_COPPER
  void SelectInBox(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies, std::vector<TTrackSeg*>& segs,
                   TTrackRefs& tracks, std::vector<TSingleNet*>& nets, std::uint8_t select, std::uint8_t inside,
                   const TRect& box, TPCBPlanarSelection* selection);
  void SelectAtPoint(std::uint8_t select, TPoint point, std::int32_t tolerance, TTrackRefs& tracks,
                     std::vector<TTrackSeg*>& segs, std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies,
                     TPadRefs& pads, TPCBPlanarSelection* selection, std::vector<TSingleNet*>& nets,
                     std::uint8_t exclusive, const TPickScope* scope = nullptr);

 private:
  void BindScope(const TPCBDesignRuleSet* rules, const TRuteObject* scope, std::uint8_t code, std::int32_t priority,
                 bool bindsNoNet);

  std::vector<std::unique_ptr<TNetClass>> Classes;
  std::int32_t LastClassID = 0;
};

}  // namespace board
