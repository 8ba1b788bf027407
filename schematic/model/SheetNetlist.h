#pragma once
// The netlist files of a compiled sheet database (the project's merged one for a
// project), and the merges that fill the project's database from its sheets.
//
// Both files are written whole in memory and saved atomically: a failure leaves the
// old file as it was and returns false with its reason in `error`.

#include <cstdint>
#include <string>
#include <string_view>

namespace schematic {

class TCompSystem;
class TDesignatorMessages;
class TNetSystem;
class TToldanDataBase;

// The 26 characters and the line feed that open the binary netlist.
inline constexpr std::string_view kBinaryNetlistHeader{"*Tarnevo Netlist File 1.0#\n", 27};

// The binary netlist: the header, the component section (0xDE .. 0xDF) and the net
// section (0xE2 .. 0xE3). A record too long for the netlist reader fails the write
// with a message naming its component or net.
bool WriteBinaryNetlist(const TToldanDataBase& database, const std::string& fileName, std::uint8_t withSheetPaths,
                        std::uint8_t withPinPaths, std::string* error = nullptr);
// The text netlist: the component blocks, then the net blocks; CR LF line ends, code page 936.
bool WriteTextNetlist(const TToldanDataBase& database, const std::string& fileName, std::uint8_t withSheetPaths,
                      std::uint8_t withPinPaths, std::string* error = nullptr);

// The contents of the files, for the writers above and their callers.
bool BuildBinaryNetlist(const TNetSystem& nets, const TCompSystem& components, std::uint8_t withSheetPaths,
                        std::uint8_t withPinPaths, std::string& bytes, std::string* error = nullptr);
std::string BuildTextNetlist(const TNetSystem& nets, const TCompSystem& components, std::uint8_t withSheetPaths,
                             std::uint8_t withPinPaths);

// A sub-sheet reached through the sheet symbol whose designator is `path`: its
// component entries copied with the path, its nets and bus groups merged through it,
// then the buses of the database expanded.
void MergeSheetNetlist(TToldanDataBase& database, std::string_view path, const TNetSystem& nets,
                       const TCompSystem& components);
// The component entries of a sheet, with the designator checks at the given levels.
void MergeSheetComponents(TToldanDataBase& database, const TCompSystem& components, std::string_view documentName,
                          TDesignatorMessages* messages, std::int32_t& counter, std::int32_t duplicateLevel,
                          std::int32_t symbolNameLevel, std::int32_t symbolLevel);
// The nets and bus groups of a top-level sheet, then the buses expanded.
void MergeSheetNets(TToldanDataBase& database, const TNetSystem& nets);

}  // namespace schematic
