#pragma once
// One net of the compiled netlist: its name and sheet paths, its pins (owned) and the
// wires, ports and sheet entries that carry it (borrowed), with its binary record and
// its text block.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/model/PinNet.h"

namespace schematic {

class TCompInfo;
class TNetClass;
class TPin;
class TPort;
class TSheetEntry;
class TWire;

class TSingleNet {
 public:
  TSingleNet();
  TSingleNet(const TSingleNet&) = delete;
  TSingleNet& operator=(const TSingleNet&) = delete;
  ~TSingleNet();

  std::int32_t GetNumber() const { return Number; }
  // Stores the number and names the net "NewNet" and the number.
  void SetNumber(std::int32_t number);
  const std::string& GetName() const { return Name; }
  // Cut to 64; stored when it differs (letter case counts).
  void SetName(std::string_view name);
  std::uint8_t GetPowerFlag() const { return PowerFlag; }
  void SetPowerFlag(std::uint8_t flag) { PowerFlag = flag; }
  const std::string& GetDocumentName() const { return DocumentName; }
  // Stored when it differs (letter case counts); a change goes to every pin too.
  void SetDocumentName(std::string_view name);
  const std::string& GetDocumentPath() const { return DocumentPath; }
  // Stored when it differs (letter case counts); the pins keep theirs.
  void SetDocumentPath(std::string_view path);

  std::int32_t GetPathCount() const { return static_cast<std::int32_t>(Paths.size()); }
  std::string GetPath(std::int32_t index) const;
  const TSheetPaths& GetPaths() const { return Paths; }
  void SetPathCount(std::int32_t count);
  // Appends to the net's paths and to every pin's.
  void AddPath(std::string_view path);

  // A pin of the component of the component entry `info`: designator texts from the
  // component and the entry, document texts from the net, no paths. Nothing when the
  // pin or the entry's component is missing.
  void AddPin(TPin* pin, const TCompInfo* info);
  // A copy of the pin net, with `path` appended unless it is empty.
  void AddPinCopy(const TPinNet* pinNet, std::string_view path);
  void AddWire(TWire* wire) { Wires.push_back(wire); }
  void AddPort(TPort* port) { Ports.push_back(port); }
  void AddSheetEntry(TSheetEntry* entry) { SheetEntries.push_back(entry); }

  std::int32_t GetPinCount() const { return static_cast<std::int32_t>(Pins.size()); }
  std::int32_t GetWireCount() const { return static_cast<std::int32_t>(Wires.size()); }
  std::int32_t GetPortCount() const { return static_cast<std::int32_t>(Ports.size()); }
  std::int32_t GetSheetEntryCount() const { return static_cast<std::int32_t>(SheetEntries.size()); }
  // Nil outside the list.
  TPinNet* GetPin(std::int32_t index) const;
  TWire* GetWire(std::int32_t index) const;
  TPort* GetPort(std::int32_t index) const;
  TSheetEntry* GetSheetEntry(std::int32_t index) const;

  // The first sheet entry whose name (cut to 64) equals `entryName` and whose sheet
  // symbol's designator equals `ownerDesignator`, both ignoring case; nil when none.
  TSheetEntry* FindSheetEntry(std::string_view entryName, std::string_view ownerDesignator) const;

  // Name, power flag, document texts and paths, and a copy of every pin. The number,
  // wires, ports and sheet entries are not copied. Nothing for nil.
  void Assign(const TSingleNet* source);
  // Frees the pins, empties the reference lists.
  void Clear();

  // The record text of the binary netlist ("*" name ... "#"); empty when the net has
  // fewer than two pins (no record is written).
  std::string BinaryText(std::uint8_t nameTwin, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;
  // The text netlist block, lines ended by CR LF; empty when the net has no pin.
  std::string TextBlock(std::uint8_t nameTwin, std::uint8_t withPinPaths) const;

  // The group that owns the net and indexes it by name; set by that group.
  TNetClass* GetOwner() const { return Owner; }
  void SetOwner(TNetClass* owner) { Owner = owner; }
  // Position among the owner's nets in the order they were appended (kept by the owner).
  std::uint64_t GetSequence() const { return Sequence; }
  void SetSequence(std::uint64_t sequence) { Sequence = sequence; }

 private:
  std::int32_t Number = 0;
  std::string Name;
  TSheetPaths Paths;
  std::uint8_t PowerFlag = 0;
  std::string DocumentName;
  std::string DocumentPath;
  std::vector<std::unique_ptr<TPinNet>> Pins;
  std::vector<TWire*> Wires;               // borrowed
  std::vector<TPort*> Ports;               // borrowed
  std::vector<TSheetEntry*> SheetEntries;  // borrowed
  TNetClass* Owner = nullptr;
  std::uint64_t Sequence = 0;
};

}  // namespace schematic
