#pragma once
// The components of one sheet (or of a project's merged database) as the netlist
// compiler gathers them: class 0 "All Comps" holds every entry. Writes the component
// section of the binary netlist and the component blocks of the text netlist.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "schematic/model/CompClass.h"

namespace platform {
class RecordWriter;
}

namespace schematic {

class TCompSystem {
 public:
  TCompSystem();
  TCompSystem(const TCompSystem&) = delete;
  TCompSystem& operator=(const TCompSystem&) = delete;
  ~TCompSystem();

  std::int32_t GetClassCount() const { return static_cast<std::int32_t>(Classes.size()); }
  // The first class of the number; nil when none.
  TCompClass* GetClass(std::int32_t number) const;
  TCompClass* GetClassAt(std::int32_t index) const;
  TCompClass& AllComps() const { return *Classes.front(); }

  // Removes the classes other than 0 and empties class 0 (its entries freed).
  void Clear();

  TCompInfo* FindByDesignator(std::string_view designator) const { return AllComps().FindByDesignator(designator); }
  TCompInfo* FindByPortId(std::int32_t id) const { return AllComps().FindByPortId(id); }

  // The operations of class 0.
  void AddComponent(TSchComponent* component, std::string_view documentName, std::int32_t symbolLevel,
                    std::int32_t duplicateLevel, std::uint8_t sameSheetOnly, TCompClass* crossSheetList,
                    std::int32_t& counter, TDesignatorMessages* messages) {
    AllComps().AddComponent(component, documentName, symbolLevel, duplicateLevel, sameSheetOnly, crossSheetList,
                            counter, messages);
  }
  void AddSheetSymbol(TSheetSymbol* symbol, std::string_view documentName, std::int32_t symbolLevel,
                      std::int32_t symbolNameLevel, std::int32_t& counter, TDesignatorMessages* messages) {
    AllComps().AddSheetSymbol(symbol, documentName, symbolLevel, symbolNameLevel, counter, messages);
  }
  void AddPort(TPort* port, std::string_view documentName) { AllComps().AddPort(port, documentName); }
  void MergeInfo(const TCompInfo* info, TDesignatorMessages* messages, std::int32_t& counter,
                 std::int32_t duplicateLevel, std::int32_t symbolNameLevel, std::int32_t symbolLevel) {
    AllComps().MergeInfo(info, messages, counter, duplicateLevel, symbolNameLevel, symbolLevel);
  }
  void AddInfoCopy(const TCompInfo* info, std::string_view path) { AllComps().AddInfoCopy(info, path); }

  // 0xDE, the records of class 0, 0xDF. False (the writer failed, naming the
  // component) when a record is too long.
  bool WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;
  // The component blocks of class 0, appended to `out` (UTF-8, CR LF line ends).
  void WriteText(std::string& out, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;

 private:
  std::vector<std::unique_ptr<TCompClass>> Classes;  // class 0 first
};

}  // namespace schematic
