#pragma once
// The project file (".PCF"), little-endian: the magic ".PCF", the 46-byte banner, 00
// and a line feed at offset 51, then records until the end of the file. A record is a
// 33-byte tag field (a length byte, the tag, zeros); "Project" and "ToldanCon" follow
// it with a 2-byte length L and L - 1 stored bytes (the body's last byte is never
// stored and reads as 0); "ToldanConEnd" has neither. The file stores one "Project"
// record of rule levels, then a "ToldanCon" record and a "ToldanConEnd" tag per
// document that has a folder. The project's own name and folder are the file's.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TBaseSchProject;
class TRuleSystem;
class TToldanCon;

inline constexpr std::string_view kProjectFileMagic = ".PCF";
inline constexpr std::string_view kProjectFileBanner = "No--1.0.0 File Structure Is Designed By Kelmir";
inline constexpr std::string_view kProjectTag = "Project";
inline constexpr std::string_view kEntryTag = "ToldanCon";
inline constexpr std::string_view kEntryEndTag = "ToldanConEnd";
// The refusal of a file that is no project file, or whose records are damaged.
inline constexpr std::string_view kWrongProjectFile = "The type of file is not right";
// Offset of the first record.
inline constexpr std::size_t kProjectRecordsStart = 52;
inline constexpr std::size_t kProjectTagField = 33;
// The "Project" body: two reserved values and the 29 levels, 4 bytes each.
inline constexpr std::size_t kProjectBodyLength = 124;

// The whole file for the rule levels and the project's entries that have a folder.
std::vector<std::uint8_t> BuildProjectFile(const TRuleSystem& rules, const TBaseSchProject& project);

enum class TProjectFileRead : std::uint8_t {
  Records,    // the records were read
  NoBanner,   // no line feed at offset 51: nothing read, not refused
  WrongType,  // not ".PCF": refused
  Damaged,    // a record's length is 0, above the 10240-byte body buffer or past the file's end: refused
};

// What a project file holds. Levels are set in the order the file stores them, each
// only when its first byte was stored; entries come in file order with empty sheets.
struct TProjectFileContent {
  std::vector<std::int32_t> Levels;
  std::vector<std::unique_ptr<TToldanCon>> Entries;
  TProjectFileContent();
  ~TProjectFileContent();
};

// Parses the bytes of a file; `content.Levels` starts as the levels to keep where the
// file stores none. `detail` receives where a damaged file is damaged.
TProjectFileRead ParseProjectFile(std::span<const std::uint8_t> bytes, TProjectFileContent& content,
                                  std::string* detail = nullptr);

// Writes folder + name atomically and clears the project's modified flag; false, with
// the reason in error and the flag kept, when the file cannot be written.
bool WriteProjectFile(TBaseSchProject& project, const TRuleSystem& rules, const std::string& folder,
                      const std::string& name, std::string* error = nullptr);
// Reads folder + name into a fresh project: the name and folder become the arguments,
// the rule levels and entries the file's. A file without the banner's line feed gives
// the named project without entries. A file that cannot be read (false, the reason in
// error), that is no project file or is damaged (false, the box "The type of file is
// not right") leaves the project and the rules as they were.
bool ReadProjectFile(TBaseSchProject& project, TRuleSystem& rules, const std::string& folder,
                     const std::string& name, std::string* error = nullptr);
// The same over the file's bytes.
bool ReadProjectBytes(TBaseSchProject& project, TRuleSystem& rules, std::span<const std::uint8_t> bytes,
                      const std::string& folder, const std::string& name, std::string* error = nullptr);

}  // namespace schematic
