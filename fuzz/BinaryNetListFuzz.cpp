// The binary netlist as bytes from disk. A refused file hands on nothing and says
// where; what a file gave is written and read back; once written, its records read
// back unchanged and are written to the same bytes.
#include <vector>

#include "board/editor/netlist/BinaryNetList.h"
#include "fuzz/FuzzContract.h"

namespace {

// The writer puts the nets from the last to the first: handed over reversed, the file
// keeps the order they were read in.
std::vector<board::TNetListNet> NetsToWrite(const std::vector<board::TNetListReadNet>& read) {
  std::vector<board::TNetListNet> nets;
  for (auto net = read.rbegin(); net != read.rend(); ++net) {
    board::TNetListNet written{net->Name, {}};
    for (const std::string& pin : net->PinTexts) written.Pins.push_back(board::SplitPinText(pin, '.'));
    nets.push_back(std::move(written));
  }
  return nets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TNetListContents contents;
  contents.Components.push_back({"stale", "", {}});
  std::string detail;
  if (!board::ReadSelfNetList(std::span(data, size), "Input.net", contents, &detail)) {
    fuzz::Check(contents.Components.empty() && contents.Nets.empty(), "a refused netlist handed something on");
    fuzz::Check(detail.rfind("Input.net: offset ", 0) == 0, "a refused netlist does not say where");
    return 0;
  }
  platform::RecordWriter first;
  std::string message;
  // A text read may grow past what a writer stores ("*", "/" and "$" added): refused.
  if (!board::WriteBinaryNetList(first, contents.Components, NetsToWrite(contents.Nets), &message)) {
    fuzz::Check(message.find("bytes a record holds") != std::string::npos, "a netlist was refused for no length");
    return 0;
  }
  board::TNetListContents again;
  fuzz::Check(board::ReadSelfNetList(first.Data(), "Written.net", again, &detail), "a written netlist was refused");
  fuzz::Check(again.Components.size() == contents.Components.size() && again.Nets.size() == contents.Nets.size(),
              "a written netlist reads back to other counts");
  // A pin text without its separator is written with one, and may then be cut again
  // at 255 bytes: the first writing settles the texts, from then on they hold.
  platform::RecordWriter second;
  fuzz::Check(board::WriteBinaryNetList(second, again.Components, NetsToWrite(again.Nets)),
              "a netlist read back cannot be written");
  board::TNetListContents third;
  fuzz::Check(board::ReadSelfNetList(second.Data(), "Again.net", third, &detail), "a netlist written again was refused");
  fuzz::Check(third.Components == again.Components && third.Nets == again.Nets,
              "a written netlist reads back to other records");
  platform::RecordWriter last;
  fuzz::Check(board::WriteBinaryNetList(last, third.Components, NetsToWrite(third.Nets)),
              "a netlist read back cannot be written");
  fuzz::Check(last.Data() == second.Data(), "a written netlist reads back to other bytes");
  return 0;
}
