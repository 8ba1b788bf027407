// The text netlist as bytes from disk. A refused file hands on nothing; what a file
// gave is written and read back; once written, its records read back unchanged and
// are written to the same bytes.
#include <string>
#include <vector>

#include "board/editor/netlist/TextNetList.h"
#include "fuzz/FuzzContract.h"

namespace {

std::vector<board::TNetListNet> NetsToWrite(const std::vector<board::TNetListReadNet>& read) {
  std::vector<board::TNetListNet> nets;
  for (const board::TNetListReadNet& net : read) {
    board::TNetListNet written{net.Name, {}};
    for (const std::string& pin : net.PinTexts) written.Pins.push_back(board::SplitPinText(pin, '-'));
    nets.push_back(std::move(written));
  }
  return nets;
}

// The board editor writes one footprint name per component: the first one read
// (a block of the schematic editor's layout may give several).
std::vector<board::TNetListComponent> ComponentsToWrite(std::vector<board::TNetListComponent> components) {
  for (board::TNetListComponent& component : components)
    if (component.Footprints.size() > 1) component.Footprints.resize(1);
  return components;
}

std::string Written(const board::TNetListContents& contents) {
  std::string text;
  std::string message;
  fuzz::Check(board::WriteTextComponents(text, ComponentsToWrite(contents.Components), &message) &&
                  board::WriteTextNets(text, NetsToWrite(contents.Nets), &message),
              "what a text netlist gave cannot be written: " + message);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TNetListContents contents;
  contents.Components.push_back({"stale", "", {}});
  std::string detail;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!board::ReadProtelNetList(bytes, "Input.net", contents, &detail)) {
    fuzz::Check(contents.Components.empty() && contents.Nets.empty(), "a refused netlist handed something on");
    fuzz::Check(detail.rfind("Input.net: the file ends inside", 0) == 0, "a refused netlist does not say why");
    return 0;
  }
  // A pin text without its separator is written with one, and may then be cut again
  // at 255 bytes: the first writing settles the texts, from then on they hold.
  const std::string first = Written(contents);
  board::TNetListContents again;
  fuzz::Check(board::ReadProtelNetList(first, "Written.net", again, &detail), "a written netlist was refused");
  fuzz::Check(again.Components.size() == contents.Components.size() && again.Nets.size() == contents.Nets.size(),
              "a written netlist reads back to other counts");
  const std::string second = Written(again);
  board::TNetListContents third;
  fuzz::Check(board::ReadProtelNetList(second, "Again.net", third, &detail), "a netlist written again was refused");
  fuzz::Check(third.Components == again.Components && third.Nets == again.Nets,
              "a written netlist reads back to other records");
  fuzz::Check(Written(third) == second, "a written netlist reads back to other bytes");
  return 0;
}
