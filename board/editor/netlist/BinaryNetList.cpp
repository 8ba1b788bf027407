#include "board/editor/netlist/BinaryNetList.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

struct TSectionTags {
  std::uint8_t SectionStart;
  std::uint8_t SectionEnd;
  std::uint8_t RecordStart;
  std::uint8_t RecordEnd;
  const char* Kind;  // names the records in the error detail
};

constexpr TSectionTags kComponentTags{netlisttags::kComponentSectionStart, netlisttags::kComponentSectionEnd,
                                      netlisttags::kComponentRecordStart, netlisttags::kComponentRecordEnd,
                                      "component"};
constexpr TSectionTags kNetTags{netlisttags::kNetSectionStart, netlisttags::kNetSectionEnd,
                                netlisttags::kNetRecordStart, netlisttags::kNetRecordEnd, "net"};

std::string Hex(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Reads `tag` where the layout puts it; anything else, or the end, fails the reader.
void Expect(platform::RecordReader& reader, std::uint8_t tag, const std::string& what) {
  if (reader.Failed()) return;
  const auto next = reader.Peek();
  if (!next) {
    reader.Fail("the file ends before " + what + " (" + Hex(tag) + ")");
  } else if (*next != tag) {
    reader.Fail("byte " + Hex(*next) + " where " + what + " (" + Hex(tag) + ") belongs");
  } else {
    reader.U8();
  }
}

// After the opening tag: the lengths, the text and the closing tag. Keeps the text's
// bytes up to the first zero byte; an empty text contributes nothing.
void ReadRecord(platform::RecordReader& reader, const TSectionTags& tags, std::vector<std::string>& texts) {
  const std::string kind = tags.Kind;
  const std::int32_t payload = reader.I32();
  if (reader.Failed()) return;
  if (payload < 4 || payload > kNetListRecordBuffer) {
    reader.Fail(kind + " record: payload length " + std::to_string(payload) + " outside 4.." +
                std::to_string(kNetListRecordBuffer));
    return;
  }
  if (!reader.CheckCount(payload, 1, kind + " record payload bytes")) return;
  const std::int32_t length = reader.I32();
  if (length != payload - 4) {
    reader.Fail(kind + " record: text length " + std::to_string(length) + " does not fill its payload of " +
                std::to_string(payload) + " bytes");
    return;
  }
  const std::vector<std::uint8_t> bytes = reader.Bytes(static_cast<std::size_t>(length));
  Expect(reader, tags.RecordEnd, "the end of the " + kind + " record");
  if (reader.Failed()) return;
  const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  if (zero != bytes.begin()) texts.emplace_back(bytes.begin(), zero);
}

void ReadSection(platform::RecordReader& reader, const TSectionTags& tags, std::vector<std::string>& texts) {
  const std::string kind = tags.Kind;
  Expect(reader, tags.SectionStart, "the " + kind + " section");
  while (!reader.Failed()) {
    const auto next = reader.Peek();
    if (!next) {
      reader.Fail("the file ends inside the " + kind + " section");
      return;
    }
    if (*next == tags.SectionEnd) {
      reader.U8();
      return;
    }
    if (*next != tags.RecordStart) {
      reader.Fail("byte " + Hex(*next) + " in the " + kind + " section, where a record or the section's end belongs");
      return;
    }
    reader.U8();
    ReadRecord(reader, tags, texts);
  }
}

// Why a record text cannot be stored, naming its component or net; empty when it fits.
std::string TooLong(const TSectionTags& tags, const std::string& bytes, const std::string& name) {
  if (bytes.size() <= static_cast<std::size_t>(kMaxNetListText)) return {};
  return std::string("The ") + tags.Kind + " " + name + " cannot be written: its netlist record text takes " +
         std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(kMaxNetListText) +
         " bytes a record holds.";
}

// The records of one section in the order given. The layout has no form for a
// longer record, so a text that does not fit fails the whole write (nothing is left
// out of the file); the message names every such component or net.
bool WriteRecords(platform::RecordWriter& writer, const TSectionTags& tags,
                  const std::vector<std::pair<std::string, std::string>>& named, std::string* message) {
  std::vector<std::string> texts;
  texts.reserve(named.size());
  std::string why;
  for (const auto& [text, name] : named) {
    texts.push_back(platform::Utf8ToCp936(text));
    const std::string refused = TooLong(tags, texts.back(), name);
    if (!refused.empty()) why += (why.empty() ? "" : " ") + refused;
  }
  if (!why.empty()) {
    if (message) *message = why;
    writer.Fail(why);
    return false;
  }
  writer.U8(tags.SectionStart);
  for (const std::string& bytes : texts) {
    if (bytes.empty()) continue;
    const auto n = static_cast<std::int32_t>(bytes.size());
    writer.U8(tags.RecordStart);
    writer.I32(n + 4);
    writer.I32(n);
    writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    writer.U8(tags.RecordEnd);
  }
  writer.U8(tags.SectionEnd);
  return true;
}

// The readings of a record's footprint names, most likely first. The schematic editor
// writes its component's names joined by "@" and then, with no separator, the name it
// chose, so that the last name read is the list's last name followed by the chosen
// one: "DIP8@SO8SO8" is DIP8 and SO8 with SO8 chosen; "FF" may be the name F chosen.
// The board editor writes its one name as it is. Each reading lists the chosen name
// first.
std::vector<std::vector<std::string>> FootprintReadings(const std::vector<std::string>& names) {
  std::vector<std::vector<std::string>> readings;
  if (names.empty()) return {names};
  const std::string& last = names.back();
  const auto chosenFirst = [&](std::string head, const std::string& chosen) {
    std::vector<std::string> reading{chosen};
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
      if (names[i] != chosen) reading.push_back(names[i]);
    if (head != chosen) reading.push_back(std::move(head));
    readings.push_back(std::move(reading));
  };
  // The last name chosen: the text is that name twice.
  const std::size_t half = last.size() / 2;
  if (half > 0 && last.size() % 2 == 0 && last.compare(0, half, last, half, half) == 0)
    chosenFirst(last.substr(0, half), last.substr(half));
  // An earlier name chosen: the text ends with it.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    const std::string& chosen = names[i];
    if (!chosen.empty() && last.size() > chosen.size() &&
        last.compare(last.size() - chosen.size(), chosen.size(), chosen) == 0)
      chosenFirst(last.substr(0, last.size() - chosen.size()), chosen);
  }
  // No name chosen, or a name as the board editor writes it.
  readings.push_back(names);
  return readings;
}

}  // namespace

std::string SelfComponentText(const TNetListComponent& component) {
  std::string text = "*" + component.Designator + "/" + component.Comment + "$";
  const std::vector<std::string>& names = component.Footprints;
  // A list that a reader would take for the schematic editor's (its last name
  // ending with an earlier one, or doubled) is written in that editor's form: the
  // further names joined by "@" and the first, chosen name twice, so that it reads
  // back as it was.
  // One name that a reader would take for a name chosen ("5050" read as 50) is
  // written chosen, twice ("50505050"), and reads back whole.
  if (names.size() == 1 && !names.front().empty() && FootprintReadings(names).front() != names)
    return text + names.front() + names.front() + "#";
  const bool asChosen = names.size() > 1 && !names.front().empty() && FootprintReadings(names).front() != names;
  const std::size_t first = asChosen ? 1 : 0;
  for (std::size_t i = first; i < names.size(); ++i) {
    if (i > first) text += '@';
    text += names[i];
  }
  if (asChosen) text += '@' + names.front() + names.front();
  return text + "#";
}

std::string SelfNetText(const TNetListNet& net) {
  std::string text = "*" + net.Name + "/";
  for (std::size_t i = 0; i < net.Pins.size(); ++i) {
    text += net.Pins[i].Designator + "." + net.Pins[i].PadName;
    text += i + 1 < net.Pins.size() ? '@' : '#';
  }
  return text;
}

TNetListComponent SplitSelfComponentText(std::string_view text, const TKnownFootprint& known) {
  TNetListComponent component;
  std::vector<std::string> names;
  std::string collected;
  bool designatorSet = false;
  for (const char c : text) {
    if (c == '*') continue;
    if (c == '/' && !designatorSet) {
      component.Designator = NetListShortText(collected);
      designatorSet = true;
    } else if (c == '$') {
      component.Comment = NetListShortText(collected);
    } else if (c == '@' || c == '#') {
      // The joined last name is split before it is cut to a short text.
      names.push_back(c == '#' ? collected : NetListShortText(collected));
      if (c == '#') break;
    } else {
      collected += c;
      continue;
    }
    collected.clear();
  }
  std::vector<std::vector<std::string>> readings = FootprintReadings(names);
  // The first reading whose first name can be had; without one, the likeliest.
  std::size_t taken = 0;
  if (known)
    for (std::size_t i = 0; i < readings.size(); ++i)
      if (!readings[i].empty() && known(NetListShortText(readings[i].front()))) {
        taken = i;
        break;
      }
  for (const std::string& name : readings[taken]) component.Footprints.push_back(NetListShortText(name));
  return component;
}

TNetListReadNet SplitSelfNetText(std::string_view text) {
  TNetListReadNet net;
  std::string collected;
  for (const char c : text) {
    if (c == '*') continue;
    if (c == '/') {
      net.Name = NetListShortText(collected);
    } else if (c == '@' || c == '#') {
      net.PinTexts.push_back(NetListShortText(collected));
      if (c == '#') break;
    } else {
      collected += c;
      continue;
    }
    collected.clear();
  }
  return net;
}

bool ReadSelfNetList(std::span<const std::uint8_t> bytes, const std::string& source, TNetListContents& contents,
                     std::string* detail, const TKnownFootprint& known) {
  contents = {};
  platform::RecordReader reader(bytes, kNetListFormatError, source);
  const std::vector<std::uint8_t> header = reader.Bytes(kBinaryNetListHeader.size());
  if (!reader.Failed() && !std::equal(header.begin(), header.end(), kBinaryNetListHeader.begin())) {
    reader.Seek(0);
    reader.Fail("not a netlist file: the header is not \"*Tarnevo Netlist File 1.0#\" and a line feed");
  }
  std::vector<std::string> componentTexts;
  std::vector<std::string> netTexts;
  ReadSection(reader, kComponentTags, componentTexts);
  ReadSection(reader, kNetTags, netTexts);
  if (!reader.Failed() && !reader.AtEnd())
    reader.Fail(std::to_string(reader.BytesLeft()) + " stray bytes after the end of the net section");
  if (reader.Failed()) {
    if (detail) *detail = reader.ErrorDetail();
    return false;
  }
  // Texts are decoded before they are split: a trail byte of a double-byte character
  // may be "@", which must not end a name.
  for (const std::string& text : componentTexts)
    contents.Components.push_back(SplitSelfComponentText(platform::Cp936ToUtf8(text), known));
  for (const std::string& text : netTexts) contents.Nets.push_back(SplitSelfNetText(platform::Cp936ToUtf8(text)));
  contents.ComponentsBeforeNet.assign(contents.Nets.size(), contents.Components.size());
  return true;
}

bool ReadSelfNetListFile(const std::string& path, TNetListContents& contents, std::string* detail) {
  contents = {};
  std::vector<std::uint8_t> bytes;
  if (!ReadNetListFileBytes(path, bytes, detail)) return false;
  return ReadSelfNetList(bytes, path, contents, detail);
}

bool WriteComponentRecords(platform::RecordWriter& writer, const std::vector<TNetListComponent>& components,
                           std::string* message) {
  std::vector<std::pair<std::string, std::string>> named;
  named.reserve(components.size());
  for (const TNetListComponent& component : components)
    named.emplace_back(SelfComponentText(component), component.Designator);
  return WriteRecords(writer, kComponentTags, named, message);
}

bool WriteNetRecords(platform::RecordWriter& writer, const std::vector<TNetListNet>& nets, std::string* message) {
  std::vector<std::pair<std::string, std::string>> named;
  named.reserve(nets.size());
  for (auto net = nets.rbegin(); net != nets.rend(); ++net) named.emplace_back(SelfNetText(*net), net->Name);
  return WriteRecords(writer, kNetTags, named, message);
}

bool WriteBinaryNetList(platform::RecordWriter& writer, const std::vector<TNetListComponent>& components,
                        const std::vector<TNetListNet>& nets, std::string* message) {
  const auto* header = reinterpret_cast<const std::uint8_t*>(kBinaryNetListHeader.data());
  writer.Bytes(std::span(header, kBinaryNetListHeader.size()));
  return WriteComponentRecords(writer, components, message) && WriteNetRecords(writer, nets, message);
}

bool SaveBinaryNetList(const std::string& path, const std::vector<TNetListComponent>& components,
                       const std::vector<TNetListNet>& nets, std::string* message) {
  platform::RecordWriter writer;
  if (!WriteBinaryNetList(writer, components, nets, message)) return false;
  std::string reason;
  if (!writer.SaveToFile(path, &reason)) {
    if (message) *message = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace board
