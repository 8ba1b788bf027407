#pragma once
// A class of the compiled component list. Class 0 ("All Comps") owns its entries;
// another class (the compiler's list of the entries of earlier sheets of a run) holds
// references. The entries are indexed by the case-folded designator of their object,
// so that the designator checks look only at entries of the same designator.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geometry/GeoTypes.h"
#include "schematic/model/CompInfo.h"

namespace platform {
class RecordWriter;
}

namespace schematic {

class TPort;
class TSchComponent;
class TSheetSymbol;

// A designator conflict found by the checks, for the compiler to turn into a message.
struct TDesignatorMessage {
  std::int32_t Number = 0;  // taken from the caller's counter
  std::uint8_t Kind = 0;    // 3 the component is reported, 42 the sheet symbol
  std::uint8_t Type = 0;    // 3 / 4 for a component, 2 / 3 for a sheet symbol
  std::int32_t Level = 0;   // the report level passed in (above 0)
  TSchComponent* Component = nullptr;  // the object reported (kind 3)
  TSheetSymbol* SheetSymbol = nullptr;  // the object reported (kind 42)
  TSchComponent* OtherComponent = nullptr;  // the entry it conflicts with
  TSheetSymbol* OtherSheetSymbol = nullptr;
  TPoint Location{0, 0};  // of the reported object's designator text
  std::string DocumentName;
};

// The compiler's message list as the designator checks see it.
class TDesignatorMessages {
 public:
  virtual ~TDesignatorMessages() = default;
  virtual void AddDesignatorMessage(const TDesignatorMessage& message) = 0;
};

// Whether two components of equal designators may coexist: the same number of parts
// above 1, library references equal ignoring case, different current parts. Components
// of different designators always may.
bool SameDesignatorAllowed(const TSchComponent& a, const TSchComponent& b);

class TCompClass {
 public:
  // Class 0 owns its entries; another number holds references.
  explicit TCompClass(std::int32_t number);
  TCompClass(const TCompClass&) = delete;
  TCompClass& operator=(const TCompClass&) = delete;
  ~TCompClass();

  std::int32_t GetNumber() const { return Number; }
  const std::string& GetName() const { return Name; }
  // Cut to 64.
  void SetName(std::string_view name);

  std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(Entries.size()); }
  // Nil outside the list.
  TCompInfo* GetEntry(std::int32_t index) const;
  // Appends the entry; class 0 takes ownership.
  void AddEntry(TCompInfo* entry);
  // Removes every entry (class 0 frees them).
  void Clear();

  // The first entry whose designator equals the text (cut to 64) ignoring case.
  TCompInfo* FindByDesignator(std::string_view designator) const;
  // The first entry with a port of that id.
  TCompInfo* FindByPortId(std::int32_t id) const;

  // Checks the component against this class and, when sameSheetOnly is 0, against
  // crossSheetList; unless it is reported then, appends its entry here and (when
  // sameSheetOnly is 0) to crossSheetList. Messages take numbers from `counter`.
  void AddComponent(TSchComponent* component, std::string_view documentName, std::int32_t symbolLevel,
                    std::int32_t duplicateLevel, std::uint8_t sameSheetOnly, TCompClass* crossSheetList,
                    std::int32_t& counter, TDesignatorMessages* messages);
  void AddSheetSymbol(TSheetSymbol* symbol, std::string_view documentName, std::int32_t symbolLevel,
                      std::int32_t symbolNameLevel, std::int32_t& counter, TDesignatorMessages* messages);
  void AddPort(TPort* port, std::string_view documentName);
  // An entry of a top-level sheet: checked here when it has no paths, then copied.
  void MergeInfo(const TCompInfo* info, TDesignatorMessages* messages, std::int32_t& counter,
                 std::int32_t duplicateLevel, std::int32_t symbolNameLevel, std::int32_t symbolLevel);
  // Class 0 only: a copy numbered with the entry count, `path` appended unless empty.
  // Components are copied unless reported; with an empty path also sheet symbols and ports.
  void AddInfoCopy(const TCompInfo* info, std::string_view path);

  // The component entries to write, chosen and sorted by designator ignoring case.
  std::vector<const TCompInfo*> EntriesToWrite(std::uint8_t withPinPaths) const;
  // The records; false (the writer failed, naming the component) when one is too long.
  bool WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;
  // The blocks, appended to `out` (UTF-8, CR LF line ends).
  void WriteText(std::string& out, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;

 private:
  void CheckComponent(TSchComponent* component, std::string_view documentName, std::int32_t symbolLevel,
                      std::int32_t duplicateLevel, std::int32_t& counter, TDesignatorMessages* messages) const;
  void CheckSheetSymbol(TSheetSymbol* symbol, std::string_view documentName, std::int32_t symbolLevel,
                        std::int32_t symbolNameLevel, std::int32_t& counter, TDesignatorMessages* messages) const;
  const std::vector<TCompInfo*>* EntriesOf(std::string_view objectDesignator) const;

  std::int32_t Number = 0;
  std::string Name;
  bool Owning = false;
  std::vector<TCompInfo*> Entries;  // owned in class 0
  // Entries by the case-folded designator of their object, each bucket in list order.
  std::unordered_map<std::string, std::vector<TCompInfo*>> ObjectIndex;
  std::unordered_map<std::string, std::vector<TCompInfo*>> DesignatorIndex;
  std::unordered_map<std::int32_t, TCompInfo*> PortIndex;  // the first entry of each port id
};

}  // namespace schematic
