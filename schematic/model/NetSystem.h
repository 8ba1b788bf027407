#pragma once
// The nets of one sheet (or of a project's merged database) as the netlist compiler
// finds them: group 0 "All Nets" owns the plain nets, the further groups are buses.
// Holds the merges that join sub-sheets into their parents, the expansion of bus
// names into member nets, and writes the net section of both netlists.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/model/NetClass.h"
#include "schematic/model/SingleNet.h"

namespace platform {
class RecordWriter;
}

namespace schematic {

// A name split as a bus range by DisposeBusName: base name and both indices as written.
struct TBusRange {
  std::string Base;
  std::int32_t First = 0;
  std::int32_t Last = 0;
};
// True with the range for a bus range name.
bool SplitBusRange(std::string_view name, TBusRange& range);

class TNetSystem {
 public:
  TNetSystem();
  TNetSystem(const TNetSystem&) = delete;
  TNetSystem& operator=(const TNetSystem&) = delete;
  ~TNetSystem();

  // Stored when they differ ignoring case, and given to every group from the last to
  // the first. Paths are kept whole up to 255: a Linux path is never cut further.
  void SetDocumentPath(std::string_view value);
  void SetDocumentName(std::string_view value);
  const std::string& GetDocumentPath() const { return DocumentPath; }
  const std::string& GetDocumentName() const { return DocumentName; }

  std::int32_t GetGroupCount() const { return static_cast<std::int32_t>(Groups.size()); }
  // By list position; nil outside.
  TNetClass* GetGroupAt(std::int32_t index) const;
  // The first group of the number; nil when none.
  TNetClass* GetGroup(std::int32_t number) const;
  TNetClass& AllNets() const { return *Groups.front(); }

  TSingleNet* FindOrAddNet(std::string_view name, std::uint8_t create) { return AllNets().FindOrAddNet(name, create); }
  TSingleNet* FindNetWithPaths(std::string_view name, const TSheetPaths& paths) const {
    return AllNets().FindNetWithPaths(name, paths);
  }
  // The first group without paths named `name` (cut to 64) ignoring case; with create
  // 1 a new group numbered with the group count is appended when none.
  TNetClass* FindOrAddBusGroup(std::string_view name, std::uint8_t create);
  TNetClass* FindGroupBySheetEntry(std::string_view entryName, std::string_view ownerDesignator) const;

  // Forgets every net: the bus groups are removed, group 0 is emptied (its nets
  // freed). The document's folder and name stay.
  void Clear();

  // Each bus group named by a bus range gets the nets of its members appended.
  void ExpandBuses();
  void AttachBusMember(std::string_view name, TNetClass& group);

  // The merges of a sheet's nets and bus groups into this (the parent's) system.
  void MergeNet(const TSingleNet& net);
  void MergeNetWithPath(const TSingleNet& net, std::string_view path);
  void MergeBusGroup(const TNetClass& group);
  void MergeBusGroupWithPath(const TNetClass& group, std::string_view path);
  void JoinBusMembers(const TNetClass& child, TNetClass& parent, std::string_view path);
  void JoinBusMember(const TSingleNet& childNet, std::string_view path, std::int32_t position, TNetClass& parent);

  // 0xE2, the records of group 0, 0xE3. False (the writer failed, naming the net)
  // when a record is too long.
  bool WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;
  // The net blocks of group 0, appended to `out` (UTF-8, CR LF line ends).
  void WriteText(std::string& out, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const;

 private:
  void JoinMember(const TSingleNet& childNet, std::string_view path, std::int32_t position, TNetClass& parent,
                  const TBusRange& parentRange);

  std::string DocumentPath;
  std::string DocumentName;
  std::vector<std::unique_ptr<TNetClass>> Groups;  // group 0 first
};

}  // namespace schematic
