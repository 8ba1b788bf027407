#pragma once
// The binary netlist file ("*.net"): the 27-byte header, a component section and a net
// section of tagged records. A record is its opening tag, the payload length L = n + 4
// and the text length n (little-endian signed 32-bit), the n text bytes (code page 936)
// and its closing tag.
//
// Component text: "*" designator "/" comment "$" footprint names separated by "@",
// the last closed by "#". The schematic editor writes the name it chose for the
// component directly behind the last name, before the "#". Net text: "*" name "/" then each pin as designator "." pad
// name, followed by "@", or "#" after the last; a net without pins ends at "/".
//
// The reader takes exactly this layout: a wrong header, a byte out of place, a length
// that does not fit its record, the data or the reader's buffer, a file that ends
// before the net section's end or goes on after it refuses the whole file, and nothing
// is handed on.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/netlist/NetListRecords.h"

namespace platform {
class RecordWriter;
}

namespace board {

// The 26 characters and the line feed that open every binary netlist.
inline constexpr std::string_view kBinaryNetListHeader{"*Tarnevo Netlist File 1.0#\n", 27};

namespace netlisttags {
inline constexpr std::uint8_t kComponentSectionStart = 0xDE;
inline constexpr std::uint8_t kComponentSectionEnd = 0xDF;
inline constexpr std::uint8_t kComponentRecordStart = 0xE0;
inline constexpr std::uint8_t kComponentRecordEnd = 0xE1;
inline constexpr std::uint8_t kNetSectionStart = 0xE2;
inline constexpr std::uint8_t kNetSectionEnd = 0xE3;
inline constexpr std::uint8_t kNetRecordStart = 0xE4;
inline constexpr std::uint8_t kNetRecordEnd = 0xE5;
}  // namespace netlisttags

// A record's n and L fields and its text are assembled in a buffer of this many bytes:
// a reader takes a payload length L up to it, a writer a text of at most
// kMaxNetListText bytes.
inline constexpr std::int32_t kNetListRecordBuffer = 10241;
inline constexpr std::int32_t kMaxNetListText = kNetListRecordBuffer - 8;

// The record texts the board editor writes (UTF-8; the file holds them in code page 936).
std::string SelfComponentText(const TNetListComponent& component);
std::string SelfNetText(const TNetListNet& net);

// The reading grammar of the record texts (UTF-8): every "*" is dropped; texts are cut
// to short texts. Component: the text before the first "/" is the designator, "$" ends
// the comment, "@" ends a footprint name, "#" the last one and the text. Net: "/" ends
// the name (a later "/" replaces it with what came since), "@" ends a pin text, "#"
// the last one and the text. What is left unterminated at the end is dropped.
// The footprint names come chosen name first: where the last name ends with a name
// of the record or is one name twice, it is read as the schematic editor's list and
// choice, unless `known` says only the name as written can be had.
TNetListComponent SplitSelfComponentText(std::string_view text, const TKnownFootprint& known = {});
TNetListReadNet SplitSelfNetText(std::string_view text);

// Reads the bytes of a binary netlist. True with `contents` filled, components then
// nets in file order; false with `contents` empty and where and why in `detail`
// (`source` names the file there). The message to show is kNetListFormatError.
// `known` settles the footprint texts that read more than one way (see above).
bool ReadSelfNetList(std::span<const std::uint8_t> bytes, const std::string& source, TNetListContents& contents,
                     std::string* detail = nullptr, const TKnownFootprint& known = {});
// The same for a file; a file that cannot be read is refused with the system's reason.
bool ReadSelfNetListFile(const std::string& path, TNetListContents& contents, std::string* detail = nullptr);

// The component section: its start tag, one record per component in list order, its
// end tag. The net section: one record per net from the last net to the first. A text
// longer than kMaxNetListText bytes cannot be stored (the layout has no longer form):
// nothing of the section is written, the writer is failed and the message, naming
// every component or net that does not fit, goes to `message`.
bool WriteComponentRecords(platform::RecordWriter& writer, const std::vector<TNetListComponent>& components,
                           std::string* message = nullptr);
bool WriteNetRecords(platform::RecordWriter& writer, const std::vector<TNetListNet>& nets,
                     std::string* message = nullptr);

// The whole file into `writer`: header, components, nets.
bool WriteBinaryNetList(platform::RecordWriter& writer, const std::vector<TNetListComponent>& components,
                        const std::vector<TNetListNet>& nets, std::string* message = nullptr);
// Writes the file atomically: on any failure (a record too long, the disk) the old file
// stays as it was and `message` says why.
bool SaveBinaryNetList(const std::string& path, const std::vector<TNetListComponent>& components,
                       const std::vector<TNetListNet>& nets, std::string* message = nullptr);

}  // namespace board
