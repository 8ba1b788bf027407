/*
 * Turns the nets and components of a compiled database into netlist files, and combines the data
 * of single sheets into one database. Writing takes two steps: a Build function makes the whole
 * content in memory, then Save puts it on disk, so a failed build leaves the file untouched.
 * Merging only reads the sheet's systems and changes those of the database; nets go in first, then
 * bus groups, and the bus expansion runs last. A sub-sheet is merged in one call, a top-level
 * sheet in separate calls for components and nets.
 */
#include "schematic/model/SheetNetlist.h"

#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool Save(const std::string& fileName, const std::string& bytes, std::string* error) {
  std::string reason;
  if (platform::SaveFileAtomic(fileName, AsBytes(bytes), &reason)) return true;
  if (error != nullptr) *error = "Cannot write the netlist \"" + fileName + "\": " + reason;
  return false;
}

}  // namespace

bool BuildBinaryNetlist(const TNetSystem& nets, const TCompSystem& components, std::uint8_t withSheetPaths,
                        std::uint8_t withPinPaths, std::string& bytes, std::string* error) {
  platform::RecordWriter file;
  // The span points into a temporary string that dies at the end of this statement.
  file.Bytes(AsBytes(std::string(kBinaryNetlistHeader)));
  // If the component section fails, the net section is not attempted. `bytes` is assigned after
  // both succeed, so on failure it keeps its former value.
  if (!components.WriteBinary(file, withSheetPaths, withPinPaths) ||
      !nets.WriteBinary(file, withSheetPaths, withPinPaths)) {
    if (error != nullptr) *error = file.ErrorDetail();
    return false;
  }
  bytes.assign(file.Data().begin(), file.Data().end());
  return true;
}

std::string BuildTextNetlist(const TNetSystem& nets, const TCompSystem& components, std::uint8_t withSheetPaths,
                             std::uint8_t withPinPaths) {
  std::string text;
  components.WriteText(text, withSheetPaths, withPinPaths);
  nets.WriteText(text, withSheetPaths, withPinPaths);
  // The text is collected as UTF-8 and converted once, as a whole.
  return platform::Utf8ToCp936(text);
}

bool WriteBinaryNetlist(const TToldanDataBase& database, const std::string& fileName, std::uint8_t withSheetPaths,
                        std::uint8_t withPinPaths, std::string* error) {
  std::string bytes;
  std::string reason;
  // The database must hold both systems, as the pointers are dereferenced here.
  if (!BuildBinaryNetlist(*database.GetNetSystem(), *database.GetCompSystem(), withSheetPaths, withPinPaths, bytes,
                          &reason)) {
    if (error != nullptr) *error = "Cannot write the netlist \"" + fileName + "\": " + reason;
    return false;
  }
  return Save(fileName, bytes, error);
}

bool WriteTextNetlist(const TToldanDataBase& database, const std::string& fileName, std::uint8_t withSheetPaths,
                      std::uint8_t withPinPaths, std::string* error) {
  return Save(fileName,
              BuildTextNetlist(*database.GetNetSystem(), *database.GetCompSystem(), withSheetPaths, withPinPaths),
              error);
}

void MergeSheetNetlist(TToldanDataBase& database, std::string_view path, const TNetSystem& nets,
                       const TCompSystem& components) {
  TCompSystem& target = *database.GetCompSystem();
  const TCompClass& entries = components.AllComps();
  for (std::int32_t i = 0; i < entries.GetEntryCount(); ++i) target.AddInfoCopy(entries.GetEntry(i), path);
  TNetSystem& netTarget = *database.GetNetSystem();
  const TNetClass& all = nets.AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i) netTarget.MergeNetWithPath(*all.GetNet(i), path);
  // Group 0 is passed over: with a group count of 3, groups 1 and 2 are merged.
  for (std::int32_t g = 1; g < nets.GetGroupCount(); ++g) netTarget.MergeBusGroupWithPath(*nets.GetGroupAt(g), path);
  netTarget.ExpandBuses();
}

void MergeSheetComponents(TToldanDataBase& database, const TCompSystem& components, std::string_view,
                          TDesignatorMessages* messages, std::int32_t& counter, std::int32_t duplicateLevel,
                          std::int32_t symbolNameLevel, std::int32_t symbolLevel) {
  TCompSystem& target = *database.GetCompSystem();
  const TCompClass& entries = components.AllComps();
  // `counter` is passed by reference, so its value runs on from entry to entry and back to the
  // caller.
  for (std::int32_t i = 0; i < entries.GetEntryCount(); ++i)
    target.MergeInfo(entries.GetEntry(i), messages, counter, duplicateLevel, symbolNameLevel, symbolLevel);
}

void MergeSheetNets(TToldanDataBase& database, const TNetSystem& nets) {
  TNetSystem& target = *database.GetNetSystem();
  const TNetClass& all = nets.AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i) target.MergeNet(*all.GetNet(i));
  for (std::int32_t g = 1; g < nets.GetGroupCount(); ++g) target.MergeBusGroup(*nets.GetGroupAt(g));
  // Runs after both loops, so that the expansion sees this sheet's nets and groups together.
  target.ExpandBuses();
}

}  // namespace schematic
