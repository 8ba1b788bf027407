/*
 * Converts between the text netlist and the netlist records. Reading is a small state machine: it
 * cuts the bytes into lines, collects the lines of the open block, and hands them to
 * ComponentOfLines or NetOfLines when the closing bracket comes. Writing goes the other way, with
 * each line passing through AddLine, which converts it and checks its length. Both directions work
 * on a local result first, so a refused input or an unwritable record leaves no half-filled
 * contents and no half-written file.
 */
#include "board/editor/netlist/TextNetList.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

enum class TBlock { None, Component, Net };

// The lines of a component block, the empty ones included. Both editors end a block
// with the comment line and three empty lines: the board editor writes one footprint
// line between the designator and the comment, the schematic editor one per footprint
// name, none when the component has none. A block in that layout is read by it;
// any other by its lines that are not empty: designator, footprint, comment.
TNetListComponent ComponentOfLines(const std::vector<std::string>& lines) {
  TNetListComponent component;
  const std::size_t n = lines.size();
  if (n >= 5 && !lines[0].empty() && lines[n - 1].empty() && lines[n - 2].empty() && lines[n - 3].empty()) {
    component.Designator = NetListShortText(lines[0]);
    // Written as i + 4 < n to stop before the comment line without subtracting from an unsigned
    // value.
    for (std::size_t i = 1; i + 4 < n; ++i)
      if (!lines[i].empty()) component.Footprints.push_back(NetListShortText(lines[i]));
    component.Comment = NetListShortText(lines[n - 4]);
    return component;
  }
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!line.empty()) kept.push_back(line);
  if (kept.empty()) return component;
  // Here position among the non-empty lines decides, so a second line counts as the footprint even
  // if no third one follows; lines after the third are ignored.
  component.Designator = NetListShortText(kept[0]);
  if (kept.size() > 1) component.Footprints.push_back(NetListShortText(kept[1]));
  if (kept.size() > 2) component.Comment = NetListShortText(kept[2]);
  return component;
}

TNetListReadNet NetOfLines(const std::vector<std::string>& lines) {
  TNetListReadNet net;
  // Needs at least one line; the reader calls this after checking that the list is not empty.
  net.Name = NetListShortText(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) net.PinTexts.push_back(NetListShortText(lines[i]));
  return net;
}

// Appends one line in code page 936 with its line end; false when it is too long.
bool AddLine(std::string& out, std::string_view text, const std::string& owner, std::string* message) {
  const std::string bytes = platform::Utf8ToCp936(text);
  // The length is measured after conversion, since a Chinese character takes two bytes in code
  // page 936 but usually three in UTF-8. A line of exactly 2048 bytes still passes. On failure the
  // lines appended earlier remain in the output, so the caller has to discard it.
  if (bytes.size() > kMaxNetListLine) {
    if (message)
      *message = "The " + owner + " cannot be written: a line of its text netlist block takes " +
                 std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(kMaxNetListLine) +
                 " bytes a line holds.";
    return false;
  }
  out += bytes;
  out += "\r\n";
  return true;
}

}  // namespace

bool ReadProtelNetList(std::string_view bytes, const std::string& source, TNetListContents& contents,
                       std::string* detail) {
  contents = {};
  TNetListContents read;
  std::vector<std::string> lines;
  TBlock block = TBlock::None;
  std::size_t blockLine = 0;  // 1-based line of the open block's start
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A line ends at a carriage return, a line feed, or the pair.
    std::size_t end = bytes.find_first_of("\r\n", pos);
    // The last line may lack a line end. Searching raw bytes cannot split a character, because the
    // second byte of a code page 936 pair is 0x40 or higher.
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(pos, end - pos);
    pos = end;
    // A "\r\n" pair is taken as one line end, while "\n\n" yields an empty line; ComponentOfLines
    // depends on this count of empty lines.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    ++lineNumber;

    // "[" and "]" act anywhere; "(" and ")" are data inside a component block.
    if (line == "[") {
      // Clearing the lines here is what drops a block that was still open.
      block = TBlock::Component;
      blockLine = lineNumber;
      lines.clear();
    } else if (line == "]") {
      // A block of nothing but empty lines adds no component.
      if (std::any_of(lines.begin(), lines.end(), [](const std::string& kept) { return !kept.empty(); }))
        read.Components.push_back(ComponentOfLines(lines));
      block = TBlock::None;
      lines.clear();
    } else if (block == TBlock::Component) {
      // This branch has to come before the tests for "(" and ")", or a comment consisting of "("
      // would open a net. Empty lines are kept because the block layout is recognised by them.
      lines.push_back(platform::Cp936ToUtf8(line));
    } else if (line == "(") {
      block = TBlock::Net;
      blockLine = lineNumber;
      lines.clear();
    } else if (line == ")") {
      if (!lines.empty()) {
        read.Nets.push_back(NetOfLines(lines));
        // Pushed together with the net, so both lists keep the same length. Two components, a net,
        // a component and a net give 2 and 3.
        read.ComponentsBeforeNet.push_back(read.Components.size());
      }
      block = TBlock::None;
      lines.clear();
    } else if (block == TBlock::Net) {
      if (!line.empty()) lines.push_back(platform::Cp936ToUtf8(line));
    }
  }
  if (block != TBlock::None) {
    if (detail)
      *detail = source + ": the file ends inside the " + (block == TBlock::Component ? "component" : "net") +
                " block started at line " + std::to_string(blockLine);
    return false;
  }
  contents = std::move(read);
  return true;
}

bool ReadProtelNetListFile(const std::string& path, TNetListContents& contents, std::string* detail) {
  // Emptied here as well, because a failed file read returns before ReadProtelNetList can do it.
  contents = {};
  std::vector<std::uint8_t> bytes;
  if (!ReadNetListFileBytes(path, bytes, detail)) return false;
  return ReadProtelNetList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path,
                           contents, detail);
}

bool WriteTextComponents(std::string& out, const std::vector<TNetListComponent>& components, std::string* message) {
  for (const TNetListComponent& component : components) {
    const std::string owner = "component " + component.Designator;
    if (component.Footprints.size() > 1) {
      if (message)
        *message = "The " + owner + " cannot be written: a text netlist holds one footprint name, it has " +
                   std::to_string(component.Footprints.size()) + ".";
      return false;
    }
    // A named copy, since the views in the list below must refer to a string that lives through
    // the loop. A missing footprint becomes an empty line, which ComponentOfLines skips on
    // reading.
    const std::string footprint = component.Footprints.empty() ? std::string() : component.Footprints[0];
    for (const std::string_view line : {std::string_view("["), std::string_view(component.Designator),
                                        std::string_view(footprint), std::string_view(component.Comment),
                                        std::string_view(), std::string_view(), std::string_view(),
                                        std::string_view("]")})
      if (!AddLine(out, line, owner, message)) return false;
  }
  return true;
}

bool WriteTextNets(std::string& out, const std::vector<TNetListNet>& nets, std::string* message) {
  for (const TNetListNet& net : nets) {
    const std::string owner = "net " + net.Name;
    if (!AddLine(out, "(", owner, message) || !AddLine(out, net.Name, owner, message)) return false;
    for (const TNetListPin& pin : net.Pins)
      if (!AddLine(out, pin.Designator + "-" + pin.PadName, owner, message)) return false;
    if (!AddLine(out, ")", owner, message)) return false;
  }
  return true;
}

bool SaveTextNetList(const std::string& path, const std::vector<TNetListComponent>& components,
                     const std::vector<TNetListNet>& nets, std::string* message) {
  std::string text;
  // The whole text is built before the disk is touched, so a record that cannot be written leaves
  // the existing file alone.
  if (!WriteTextComponents(text, components, message) || !WriteTextNets(text, nets, message)) return false;
  std::string reason;
  if (!platform::SaveFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                &reason)) {
    if (message) *message = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace board
