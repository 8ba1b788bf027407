#pragma once
// The components and nets that a netlist file carries: texts only, no geometry. The
// files read into these records and write from them; checking them against the
// footprint libraries and building board objects is the import's.
//
// Texts are UTF-8 in memory; the files hold them in code page 936. A text read is a
// short text: at most 255 bytes in its code page 936 form, cut there.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

inline constexpr std::size_t kNetListShortText = 255;
// The format message of both netlist readers when they refuse a file.
inline constexpr const char* kNetListFormatError = "The File Format Is Error ";

// One component: its designator, comment and footprint names (the board editor
// writes exactly one; the schematic editor every name of the component). As read,
// the names are in the order they are to be tried: the one the schematic editor
// chose for the component first.
struct TNetListComponent {
  std::string Designator;
  std::string Comment;
  std::vector<std::string> Footprints;
  bool operator==(const TNetListComponent&) const = default;
};

// One pin of a net: the designator of its component and its pad name.
struct TNetListPin {
  std::string Designator;
  std::string PadName;
  bool operator==(const TNetListPin&) const = default;
};

// A net to be written: its name and its pins in the order they were added.
struct TNetListNet {
  std::string Name;
  std::vector<TNetListPin> Pins;
  bool operator==(const TNetListNet&) const = default;
};

// A net as read: its name and its pin texts as the file gives them (designator,
// separator, pad name), in file order.
struct TNetListReadNet {
  std::string Name;
  std::vector<std::string> PinTexts;
  bool operator==(const TNetListReadNet&) const = default;
};

// What a netlist file gave, components and nets each in file order. For each net,
// ComponentsBeforeNet holds how many of the components the file gives before it (the
// binary netlist gives every component first; a text netlist may mix the blocks), so
// an import can take the records in the order of the file.
struct TNetListContents {
  std::vector<TNetListComponent> Components;
  std::vector<TNetListReadNet> Nets;
  std::vector<std::size_t> ComponentsBeforeNet;
};

// Whether a footprint of that name can be had (the import asks its libraries); it
// settles a footprint text that can be read more than one way.
using TKnownFootprint = std::function<bool(std::string_view)>;

// The designator without the sheet paths that the schematic editor writes behind
// it, each as "(" path ")"; a text that is nothing but parentheses stays whole.
std::string WithoutSheetPaths(std::string_view designator);

// The schematic editor qualifies the designators of components on sub-sheets with
// their sheet paths, so that two instances of a sheet stay apart. Where a designator
// without its paths still names one component of the file (letter case ignored), the
// paths are dropped from it and from the pins that name it (split at their last
// `separator`); where two components would meet, they keep their paths. Net names
// are left alone: the schematic editor qualifies only nets that would meet.
void DropUniqueSheetPaths(TNetListContents& contents, char separator);

// Splits a pin text at its last `separator` ('.' in binary files, '-' in text files):
// the part before is the designator, the part after the pad name. Without a
// separator the designator is empty and the whole text is the pad name.
TNetListPin SplitPinText(std::string_view text, char separator);

// The bytes of a netlist file; false with the file and the system's reason in `detail`.
bool ReadNetListFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* detail);

// A text from a file cut to a short text (kNetListShortText bytes in code page 936).
std::string NetListShortText(std::string_view text);

}  // namespace board
