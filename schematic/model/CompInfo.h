#pragma once
// One entry of the compiled component list: a component, a sheet symbol or a port,
// with the document it lies on and the sheet paths it was merged through, and the
// component's binary record and text block.

#include <cstdint>
#include <string>
#include <string_view>

#include "schematic/model/PinNet.h"

namespace schematic {

class TPort;
class TSchComponent;
class TSheetSymbol;

// Entry kinds: the owner-kind codes of the sheet objects.
inline constexpr std::uint8_t kCompInfoComponent = 3;
inline constexpr std::uint8_t kCompInfoPort = 41;
inline constexpr std::uint8_t kCompInfoSheetSymbol = 42;

// A component entry's designator: the designator text cut to 32, and for a component
// of more than one part the letter 64 + current part (A for part 1) when it still fits
// within the 32.
std::string ComponentEntryDesignator(const TSchComponent& component);

class TCompInfo {
 public:
  std::int32_t GetNumber() const { return Number; }
  void SetNumber(std::int32_t number) { Number = number; }
  const std::string& GetDesignator() const { return Designator; }
  // Cut to 255; stored when it differs (letter case counts).
  void SetDesignator(std::string_view designator);
  const std::string& GetDocumentName() const { return DocumentName; }
  void SetDocumentName(std::string_view name);
  std::uint8_t GetKind() const { return Kind; }
  void SetKind(std::uint8_t kind) { Kind = kind; }
  std::int32_t GetPartNumber() const { return PartNumber; }
  void SetPartNumber(std::int32_t part) { PartNumber = part; }

  std::int32_t GetPathCount() const { return static_cast<std::int32_t>(Paths.size()); }
  std::string GetPath(std::int32_t index) const;
  const TSheetPaths& GetPaths() const { return Paths; }
  void SetPathCount(std::int32_t count);
  void AddPath(std::string_view path);

  TSchComponent* GetComponent() const { return Component; }
  void SetComponent(TSchComponent* component) { Component = component; }
  TSheetSymbol* GetSheetSymbol() const { return SheetSymbol; }
  void SetSheetSymbol(TSheetSymbol* symbol) { SheetSymbol = symbol; }
  TPort* GetPort() const { return Port; }
  void SetPort(TPort* port) { Port = port; }

  // The designator text of the entry's object (the component's without part letter,
  // the sheet symbol's, the port's name); empty without one.
  std::string ObjectDesignator() const;
  // 1 when the entry's object carries the compiler's reported mark.
  std::uint8_t ObjectReported() const;

  // Every field, the path list and the references; nothing for nil.
  void Assign(const TCompInfo* source);
  // Selects or deselects the entry's object.
  void SelectObject(std::uint8_t selected) const;

  // The record text of the binary netlist; empty unless a component entry with its
  // component. Paths only when both flags are 1.
  std::string BinaryText(std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;
  // The text netlist block (UTF-8, CR LF line ends); empty unless a component entry.
  std::string TextBlock(std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;

 private:
  std::int32_t Number = 0;
  std::string Designator;
  std::string DocumentName;
  TSheetPaths Paths;
  std::uint8_t Kind = 0;
  std::int32_t PartNumber = 0;
  TSchComponent* Component = nullptr;  // borrowed
  TSheetSymbol* SheetSymbol = nullptr;  // borrowed
  TPort* Port = nullptr;                // borrowed
};

}  // namespace schematic
