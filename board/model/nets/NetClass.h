#pragma once
// A board net class. Class 0, "All Nets", owns every net of the board ("No Net" of
// identifier 0 first) and hands out net identifiers; the user classes (identifiers
// 1, 2, ...) only refer to nets of class 0, any number of times. Operations that
// create, copy, delete or renumber nets work only in class 0; name lookups ignore
// letter case.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/nets/ListEntry.h"
#include "board/model/nets/SingleNet.h"

namespace board {

class TPCBDesignRuleSet;
struct TPickScope;
struct TNetNameIndex;

inline constexpr std::string_view kAllNetsClassName = "All Nets";

using TNetEntry = TListEntry<TSingleNet>;

class TNetClass {
 public:
  TNetClass();
  ~TNetClass();
  TNetClass(const TNetClass&) = delete;
  TNetClass& operator=(const TNetClass&) = delete;

  bool IsAllNets() const { return ClassID == 0; }
  std::int32_t GetID() const { return ClassID; }
  const std::string& GetName() const { return Name; }
  std::uint8_t GetLocked() const { return Locked; }
  std::int32_t GetLastNetID() const { return LastNetID; }
  // A changed identifier names the class "Class" + identifier.
  void SetID(std::int32_t id);
  void SetName(std::string_view name) { Name = name; }
  void SetLastNetID(std::int32_t id) { LastNetID = id; }

  // Class 0 frees its nets (last first) and LastNetID becomes -1; any class
  // empties its list.
  void Clear();
  // Empties the list without freeing a net.
  void ClearNetList();
  // Class 0: "No Net" of identifier 0, LastNetID 0.
  void AddNoNet();

  std::int32_t GetNetCount() const { return static_cast<std::int32_t>(Nets.size()); }
  TSingleNet* GetNet(std::int32_t index) const;
  TSingleNet* FindNetByID(std::int32_t id) const;
  TSingleNet* FindNetByName(std::string_view name) const;
  bool HasNetID(std::int32_t id) const { return FindNetByID(id) != nullptr; }
  bool HasNetNamed(std::string_view name) const { return FindNetByName(name) != nullptr; }
  std::string MakeUniqueNetName() const;

  void AddNetRef(TSingleNet* net);
  void AddNetRefsFrom(const TNetClass& other);
  void DeleteAt(std::int32_t index);
  // User classes: unlinks the first net of that identifier.
  bool RemoveNetRefByID(std::int32_t id);
  // Class 0 only (nil elsewhere): a net of the next identifier named "$$$" + id.
  TSingleNet* AddNewNet();
  // Class 0 only (nil elsewhere, and when a net has the identifier): a net of
  // that identifier, named "$$$" + id, listed before the first net of a higher
  // identifier so that a net given back takes its place again; LastNetID is
  // raised to the identifier when below it.
  TSingleNet* AddNetWithID(std::int32_t id);
  TSingleNet* AddNetCopy(const TSingleNet* source);
  TSingleNet* AddNetCopyWithFigures(const TSingleNet* source);
  // Class 0, identifier 1 or more: its pads go to "No Net", then it is freed.
  void DeleteNetByID(std::int32_t id);
  void MovePadsToNoNet(TSingleNet* net);
  void RenumberNets();
  void CopyNetsFrom(const TNetClass& other);

  // Whole-class passes, in list order.
  void RenumberLayer(std::int32_t from, std::int32_t to);
  void SetLayerRenumberedMarks(std::uint8_t flag);
  void ApplyViaStyles(TViaGroup* table);
  void UpdateCopperOutlines();
  void ClearCheckedMarks();
  void ClearRuleLinks();
  void MoveTracksBy(std::int32_t dx, std::int32_t dy);
  void SetErrorMarks(std::uint8_t flag);
  void SetTearDropFlags(std::uint8_t flag);
  void SetTearDropValidFlags(std::uint8_t flag);
  void AddTearDrops(const TTearDropOptions& options);
  void DrawNets(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerOnly,
                std::uint8_t viaFlag) const;
  // DrawNets(target, 0, 0, 0) for an area of the picture: every net drawn into
  // the area as it draws there, each touching only the tracks that meet it
  // ("No Net" whole, as DrawNets draws it).
  void DrawNetsInArea(const TRect& area, std::uint8_t target) const;
  // Any net of the class has a via of that style (the whole list is walked).
  bool IsViaStyleUsed(std::int32_t styleID) const;
  // After the style of `deletedID` left the via-style table and the styles behind
  // it moved down by one, every via of the class that stored a greater identifier
  // takes one less and binds the style of it again, so it keeps the style it had.
  void FollowViaStyleDelete(std::int32_t deletedID);
  void CollectTracksAtPads(TTrackRefs* tracks, const TPadRefs& pads) const;
  void LinkRule(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority);

  // Each shape goes to the net of its net identifier, with a connection track.
#define BOARD_NET_CLASS_ADD_COPPER(Word, Live, Data, Code) void AddCopper##Word(const Live* shape);
  BOARD_NET_SHAPE_KINDS(BOARD_NET_CLASS_ADD_COPPER)
#undef BOARD_NET_CLASS_ADD_COPPER

  // Rebuilds the connections of every net but "No Net" by its topology.
  void ApplyTopologies();

  // ---- selection ----
  // Whole nets when the filter's net switch is on, else each net's figures.
  void SelectInBox(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies, std::vector<TTrackSeg*>& segs,
                   TTrackRefs& tracks, std::vector<TSingleNet*>& nets, std::uint8_t select, std::uint8_t inside,
                   const TRect& box, TPCBPlanarSelection* selection);
  static void SelectNetByBox(std::vector<TSingleNet*>& nets, TSingleNet& net, std::uint8_t select,
                             std::uint8_t inside, const TRect& box);
  void SelectAtPoint(std::uint8_t select, TPoint point, std::int32_t tolerance, TTrackRefs& tracks,
                     std::vector<TTrackSeg*>& segs, std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies,
                     TPadRefs& pads, TPCBPlanarSelection* selection, std::vector<TSingleNet*>& nets,
                     std::uint8_t exclusive, const TPickScope* scope = nullptr);
  // With a scope only the nets at its places are visited.
  void SelectNetsAtPoint(std::uint8_t select, TPoint point, std::int32_t tolerance, std::vector<TSingleNet*>& nets,
                         std::uint8_t exclusive, const TPickScope* scope = nullptr);

 private:
  template <class Pass>
  void ForEachNet(const Pass& pass) const {
    for (const TNetEntry& e : Nets) pass(*e.Get());
  }
  // Teardrop passes: only with two nets or more, and never on "No Net".
  template <class Pass>
  void ForEachTearDropNet(const Pass& pass) const;

  std::int32_t ClassID = 0;
  std::string Name;
  std::uint8_t Locked = 0;
  std::vector<TNetEntry> Nets;
  std::int32_t LastNetID = -1;
  // Folded name to the first net of that name, valid while NetNameGeneration()
  // has not moved since it was built (see FindNetByName).
  mutable std::unique_ptr<TNetNameIndex> NameIndex;
};

}  // namespace board
