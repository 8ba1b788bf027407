#pragma once
// The schematic compiler and electrical rule check. For one sheet at a time it walks
// every connection node, names the nets (from labels, ports, power ports, hidden pins
// and sheet entries, else with generated "NewNet" names), checks the rules, collects
// messages and fills the sheet's net and component systems; then it takes the
// pins, ports and sheet entries of each net pair by pair to the connection matrix.
//
// A name given at a node renames every object of the sheet that carried the old name;
// the objects are indexed by their case-folded names so that a rename touches only
// the objects it changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schematic/model/CompClass.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/RuleSystem.h"

namespace schematic {

class TToldanDataBase;
class TJunction;

class TSchErrorInfoSys : public TDesignatorMessages {
 public:
  TSchErrorInfoSys();
  ~TSchErrorInfoSys() override;
  TSchErrorInfoSys(const TSchErrorInfoSys&) = delete;
  TSchErrorInfoSys& operator=(const TSchErrorInfoSys&) = delete;

  // 1: designators are compared within each sheet only; 0: also against the sheets
  // compiled earlier in the run.
  void SetSheetOnly(std::uint8_t flag) { SheetOnly = flag; }
  std::uint8_t GetSheetOnly() const { return SheetOnly; }
  // Compiles one sheet into its net and component systems; nothing for nil.
  void CompileSheet(TToldanDataBase* sheet);
  // Forgets the entries of the sheets compiled in this run (they stay with their sheets).
  void EndRun();
  // Frees every message; the message, net and bus counters go back to 0.
  void ClearMessages();
  // Numbers the message (counter + 1) and appends it.
  void AddMessage(std::unique_ptr<TErrorInfo> message);
  const std::vector<std::unique_ptr<TErrorInfo>>& GetMessages() const { return Messages; }
  std::int32_t GetMessageCounter() const { return MessageCounter; }
  // The counter becomes the number of messages held.
  void SyncMessageCounter() { MessageCounter = static_cast<std::int32_t>(Messages.size()); }
  // The first message of the number; nil when none.
  TErrorInfo* FindMessage(std::int32_t number) const;
  TRuleSystem& GetRules() { return Rules; }
  const TRuleSystem& GetRules() const { return Rules; }
  // The message rows with the current time and date.
  void FillListView(std::vector<TMessageRow>& view) const;

  // Designator messages of the component system, numbered there.
  void AddDesignatorMessage(const TDesignatorMessage& message) override;

 private:
  struct TNamed;
  enum class TGroup : std::uint8_t { Net, Bus };

  void NodePass();
  void ComponentPass();
  void NetPass();
  // Every pair of connection points on each net against the connection matrix.
  void MatrixPass();
  void CheckNode(TJunction& node);
  std::string ResolveGivenName(TJunction& node, bool& conflict);
  void NameWireNode(TJunction& node, const std::string& given);
  void NameBusNode(TJunction& node, const std::string& given);
  void ReportNodeConflict(TJunction& node);
  void CheckComponent(class TSchComponent& component);
  void CheckSheetSymbol(class TSheetSymbol& symbol);

  // A new message about the object kind at the point; nil (nothing made) for a level
  // of 0 or below.
  TErrorInfo* Report(std::uint8_t kind, std::int32_t type, std::int32_t level, const TPoint& at,
                     const std::function<void(TErrorInfo&)>& fill);

  // The name index: every wire, bus, pin of a current part and sheet entry of the
  // sheet under its folded name (cut to 64).
  void IndexNames();
  void SetName(const TNamed& object, const std::string& name, std::uint8_t named);
  void Rename(TGroup group, const std::string& oldName, const std::string& newName, std::uint8_t named);
  std::string NewNetName(std::int32_t& counter) const;

  std::int32_t MessageCounter = 0;
  TToldanDataBase* Sheet = nullptr;
  TRuleSystem Rules;
  std::vector<std::unique_ptr<TErrorInfo>> Messages;
  std::int32_t NetCounter = 0;
  std::int32_t BusCounter = 0;
  std::uint8_t SheetOnly = 0;
  TCompClass CrossSheet{1};
  std::int32_t UnitValue = 0;
  std::int32_t Rounding = 0;
  // The objects under one folded name. While Uniform holds, every one of them carries
  // exactly UniformName with the named state UniformNamed, so that renaming the group
  // to that name again changes nothing and can be left out.
  struct TNameGroup {
    std::vector<TNamed> Members;
    bool Uniform = false;
    std::string UniformName;
    std::uint8_t UniformNamed = 0;
    // An object stored with the name and state joins: the group stays uniform only
    // when they are the group's own.
    void Joined(const std::string& name, std::uint8_t named) {
      if (Uniform && (named != UniformNamed || name != UniformName)) Uniform = false;
    }
  };
  std::unordered_map<std::string, TNameGroup> Names;
  // The groups of shared node lists (see TJunction::TouchGroup) already checked.
  std::vector<bool> CheckedGroups;
  void CheckNodeOnce(TJunction& node);
};

}  // namespace schematic
