#pragma once
// A group of nets of the compiled netlist. Group 0 ("All Nets") owns the plain nets
// and indexes them by their case-folded names; the other groups are buses that hold
// references to nets of group 0.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schematic/model/PinNet.h"

namespace platform {
class RecordWriter;
}

namespace schematic {

class TBus;
class TPort;
class TSheetEntry;
class TSingleNet;

// The longest record text the board's binary netlist reader takes (its payload, the
// text length plus 4, fits its 10241-byte buffer).
inline constexpr std::size_t kMaxNetlistRecordText = 10237;

// Writes one binary netlist record: the opening tag, the text length plus 4 and the
// text length (32-bit little-endian), the text in code page 936, the closing tag.
// Nothing for an empty text. A text longer than kMaxNetlistRecordText bytes fails
// the writer with a message naming `what`, and nothing of the record is written.
bool WriteNetlistRecord(platform::RecordWriter& file, std::uint8_t openTag, std::uint8_t closeTag,
                        std::string_view text, std::string_view what);

class TNetClass {
 public:
  // Group 0 owns its nets; any other number holds references. Named "NewNet" and the number.
  explicit TNetClass(std::int32_t number);
  TNetClass(const TNetClass&) = delete;
  TNetClass& operator=(const TNetClass&) = delete;
  ~TNetClass();

  std::int32_t GetNumber() const { return Number; }
  // Stores the number and names the group "NewNet" and the number.
  void SetNumber(std::int32_t number);
  const std::string& GetName() const { return Name; }
  // Cut to 64.
  void SetName(std::string_view name);
  bool OwnsNets() const { return Owning; }
  std::int32_t GetNetCounter() const { return NetCounter; }
  const std::string& GetDocumentName() const { return DocumentName; }
  const std::string& GetDocumentPath() const { return DocumentPath; }
  // Stored when they differ ignoring case; in group 0 given to every net too.
  void SetDocumentName(std::string_view name);
  void SetDocumentPath(std::string_view path);

  std::int32_t GetPathCount() const { return static_cast<std::int32_t>(Paths.size()); }
  std::string GetPath(std::int32_t index) const;
  const TSheetPaths& GetPaths() const { return Paths; }
  void SetPathCount(std::int32_t count);
  // Ignored for an index outside the list.
  void SetPath(std::int32_t index, std::string_view path);
  // Appends to the group's paths and to those of every net of the group.
  void AddPath(std::string_view path);

  // The first net without paths named `name` (cut to 64) ignoring case. When none,
  // in group 0 with create 1 a new net numbered from the advanced net counter, with
  // the group's document texts, is appended and returned. Else nil.
  TSingleNet* FindOrAddNet(std::string_view name, std::uint8_t create);
  // The first net named `name` with exactly the given paths, all ignoring case.
  TSingleNet* FindNetWithPaths(std::string_view name, const TSheetPaths& paths) const;
  TSingleNet* FindNetByNumber(std::int32_t number) const;
  // The first net of the name ignoring case, whatever its paths.
  TSingleNet* FindNetNamed(std::string_view name) const;
  // Removes the first net of the number; group 0 frees it.
  void DeleteNetByNumber(std::int32_t number);
  // Removes the net; group 0 frees it. Nothing when it is not in the group.
  void DeleteNet(TSingleNet* net);
  // Over the group's own sheet-entry list, as TSingleNet::FindSheetEntry.
  TSheetEntry* FindSheetEntry(std::string_view entryName, std::string_view ownerDesignator) const;
  // From the last net to the first, the first net holding such a sheet entry.
  TSingleNet* FindNetBySheetEntry(std::string_view entryName, std::string_view ownerDesignator) const;
  // 1 when another net of the group has another number and the same name ignoring case.
  std::uint8_t HasNameTwin(const TSingleNet* net) const;

  // Appends the net itself; group 0 takes ownership.
  void AddNet(TSingleNet* net);
  // Group 0: a copy (TSingleNet::Assign) numbered from the advanced net counter (so
  // named "NewNet" and that number until the caller renames it). Other groups: the
  // net itself. Returns what was appended.
  TSingleNet* AddNetCopy(const TSingleNet* net);
  void AddBus(TBus* bus) { Buses.push_back(bus); }
  void AddPort(TPort* port) { Ports.push_back(port); }
  void AddSheetEntry(TSheetEntry* entry) { SheetEntries.push_back(entry); }

  std::int32_t GetNetCount() const { return static_cast<std::int32_t>(Nets.size()); }
  std::int32_t GetBusCount() const { return static_cast<std::int32_t>(Buses.size()); }
  std::int32_t GetPortCount() const { return static_cast<std::int32_t>(Ports.size()); }
  std::int32_t GetSheetEntryCount() const { return static_cast<std::int32_t>(SheetEntries.size()); }
  // Nil outside the list.
  TSingleNet* GetNet(std::int32_t index) const;
  TBus* GetBus(std::int32_t index) const;
  TPort* GetPort(std::int32_t index) const;
  TSheetEntry* GetSheetEntry(std::int32_t index) const;

  // Removes every net (group 0 frees them), empties the other lists. The net counter stays.
  void Clear();

  // The records of the nets with more than one pin, sorted by name ignoring case.
  // False (the writer failed, naming the net) when a record is too long.
  bool WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;
  // The blocks of the nets with a pin, sorted by name ignoring case, appended to `out`
  // (UTF-8, CR LF line ends).
  void WriteText(std::string& out, std::uint8_t withPinPaths) const;

  // Called by an owned net whose name changed, to keep the name index.
  void NetRenamed(TSingleNet* net, std::string_view oldName);

 private:
  std::vector<TSingleNet*> SortedNets() const;
  void IndexNet(TSingleNet* net);
  void UnindexNet(TSingleNet* net, std::string_view name);

  std::int32_t Number = 0;
  std::string Name;
  TSheetPaths Paths;
  std::int32_t NetCounter = 0;
  std::string DocumentName;
  std::string DocumentPath;
  bool Owning = false;
  std::vector<TSingleNet*> Nets;  // owned in group 0
  std::vector<TBus*> Buses;
  std::vector<TPort*> Ports;
  std::vector<TSheetEntry*> SheetEntries;
  // Group 0: the nets by case-folded name, each bucket in list order.
  std::unordered_map<std::string, std::vector<TSingleNet*>> NameIndex;
  std::uint64_t NextSequence = 0;
};

}  // namespace schematic
