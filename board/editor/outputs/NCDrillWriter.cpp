/*
 * Turns the holes of a board's nets into drill file texts and a report, then saves them. Holes are
 * gathered into tools that share size, layer pair and kind; the tools are sorted into sections and
 * numbered, and each section becomes one file. Begin resets the run, collecting follows, and
 * FormSections must come before the report or a drill file, since both print the tool numbers it
 * gives. Sections point at the tools without owning them. Every text is formed in memory before
 * the first is written, so a coordinate that does not fit stops the run before it touches the
 * output folder.
 */
#include "board/editor/outputs/NCDrillWriter.h"

#include <map>
#include <tuple>

#include "board/editor/outputs/OutputText.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "platform/CodePage936.h"

namespace board {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// 360 degrees in units of 1/10000 degree.
constexpr std::int32_t kFullTurn = 3600000;
constexpr std::uint8_t kHoleShapeRound = 1;
constexpr std::uint8_t kHoleShapeRectangle = 2;
const std::string kRule(75, '-');

// Brings an angle into the range from 0 up to, but not including, a full turn: -900000 becomes
// 2700000 and 3600000 becomes 0. It takes 64 bits because the caller passes a sum of several
// angles.
std::int32_t NormalAngle(std::int64_t angle) {
  while (angle < 0) angle += kFullTurn;
  while (angle >= kFullTurn) angle -= kFullTurn;
  return static_cast<std::int32_t>(angle);
}

const char* KindWord(std::uint8_t kind) {
  switch (kind) {
    case hkSquare:
      return "Square";
    case hkSlot:
      return "Slot";
    default:
      return "Round";
  }
}

// Both ends must match in this order; a pair stored from bottom to top does not count as through.
bool ThroughAll(const THoleStyle& s) { return s.StartLayer == kTopLayer && s.EndLayer == kBottomLayer; }

// Pads the number to two digits: 7 gives "T07", 12 gives "T12".
std::string ToolSelection(std::int32_t number) {
  return (number < 10 ? "T0" : "T") + std::to_string(number) + std::string(kLineEnd);
}

// Remembers the last X and Y words of a file for the optimise option.
class TLocationMemory {
 public:
  explicit TLocationMemory(bool optimise) : Optimise(optimise) {}
  // Appends the prefix, the words the option keeps and the line end to `text`.
  void Line(std::string& text, std::string_view prefix, const TWord& x, const TWord& y) {
    text += prefix;
    // A repeated position keeps both words: a line without a coordinate would
    // drill nothing, and the same position can follow under another tool.
    const bool repeated = x == LastX && y == LastY;
    // With the option on, a hole at the same X as the one before gets only its Y word, and the
    // other way round.
    if (!Optimise || repeated || !(x == LastX)) text += x.View();
    if (!Optimise || repeated || !(y == LastY)) text += y.View();
    LastX = x;
    LastY = y;
    text += kLineEnd;
  }

 private:
  bool Optimise;
  TWord LastX, LastY;  // no words before the first line
};

}  // namespace

// Applied before a position is stored in a tool, so the tools, the drill files and the error texts
// all work in placed coordinates. The subtraction is done in 64 bits so that it cannot overflow on
// the way.
TPoint TWriteNCDrillFiles::Placed(TPoint p) const {
  if (SetUp.GetReference() == 1) return p;
  return {static_cast<std::int32_t>(static_cast<std::int64_t>(p.X) - Origin.X),
          static_cast<std::int32_t>(static_cast<std::int64_t>(p.Y) - Origin.Y)};
}

// The nets, components and layers are kept as pointers and must outlive the forming of the texts;
// the set-up and the document name are copied. A null set-up is remembered in HaveSetUp, which
// makes the later steps produce nothing.
void TWriteNCDrillFiles::Begin(const TNetClass* nets, const TPCBComponentClass* components, TPoint origin, std::string_view documentName,
                               const TLayerStack* layers, const TNCDrillSetUp* setUp) {
  Nets = nets;
  Origin = origin;
  DocumentName = std::string(documentName);
  Layers = layers;
  HaveSetUp = setUp != nullptr;
  SetUp = setUp != nullptr ? *setUp : TNCDrillSetUp{};
  Components = components;
  // Sections hold pointers into Tools, so the two lists are emptied together.
  Tools.clear();
  Sections.clear();
}

// Finds the tool that matches in size, both layers and kind, or adds one. The tool number takes no
// part in the match, as it is only given once all tools are known.
THoleGroup& TWriteNCDrillFiles::ToolFor(const THoleStyle& style) {
  for (const auto& tool : Tools) {
    const THoleStyle& s = tool->GetStyle();
    if (s.HoleSize == style.HoleSize && s.StartLayer == style.StartLayer && s.EndLayer == style.EndLayer &&
        s.Kind == style.Kind)
      return *tool;
  }
  // Each tool has its own allocation, so references and section pointers to it stay valid while
  // the list grows.
  Tools.push_back(std::make_unique<THoleGroup>(&style));
  return *Tools.back();
}

void TWriteNCDrillFiles::AddViaHole(const TElecVia& via) {
  if (via.GetHoleSize() <= 0) return;
  THoleStyle style;
  style.HoleSize = via.GetHoleSize();
  style.StartLayer = via.GetStartLayer();
  style.EndLayer = via.GetEndLayer();
  style.Kind = hkRound;
  // A via from top to bottom shares its tool with round pad holes of the same size, because pads
  // are given that same layer pair.
  ToolFor(style).AddHole(Placed(via.GetPosition()));
}

// Reduces a pad's hole to a tool and either a point or a slot. The smaller of the two sizes
// becomes the tool's width and the larger the slot's length, so that slots differing only in
// length or direction share one tool.
void TWriteNCDrillFiles::AddPadHole(const TElecPad& pad) {
  const std::int32_t x = pad.GetHoleSize();
  const std::int32_t y = pad.GetHoleYSize();
  const std::uint8_t shape = pad.GetHoleShape();
  THoleStyle style;
  style.StartLayer = kTopLayer;
  style.EndLayer = kBottomLayer;
  std::int64_t angle = pad.GetHoleRotation();
  std::int32_t length = 0;
  if (x == y) {
    style.HoleSize = x;
  } else if (x < y) {
    style.HoleSize = x;
    length = y;
    // A slot is laid out along X before it is turned, so a hole longer in Y needs another 90
    // degrees. With X 300000 and Y 600000 the tool is 300000 wide, and the slot is 600000 long and
    // starts from an angle of 900000.
    angle += 900000;
    if (angle > kFullTurn - 1) angle -= kFullTurn;
  } else {
    style.HoleSize = y;
    length = x;
  }
  const TPad* stack = pad.GetPad();
  angle += pad.GetRotation();
  // The stack's own rotation is taken off the sum of the hole's and the pad's; without a stack
  // nothing is taken off.
  angle -= stack != nullptr ? stack->GetRotation() : 0;
  std::int32_t turned = NormalAngle(angle);
  // Equal sizes keep the shape's own kind, while unequal ones make a slot for round and
  // rectangular holes alike. Any other shape code is drilled round at the smaller size.
  if (shape == kHoleShapeRound)
    style.Kind = x == y ? hkRound : hkSlot;
  else if (shape == kHoleShapeRectangle)
    style.Kind = x == y ? hkSquare : hkSlot;
  else
    style.Kind = hkRound;
  // On side 0 the direction is mirrored about the vertical: 300000 becomes 1500000. As the angle
  // is already below a full turn, one added turn is enough to bring a negative result back:
  // 2700000 gives -900000, then 2700000 again. Round holes have no direction and skip this.
  if (style.Kind != hkRound && pad.GetSide() == 0) {
    turned = 1800000 - turned;
    if (turned < 0) turned += kFullTurn;
  }
  THoleGroup& tool = ToolFor(style);
  if (style.Kind == hkSlot)
    tool.AddSlot(Placed(pad.GetPosition()), length, turned);
  else
    tool.AddHole(Placed(pad.GetPosition()));
}

// Walks the nets for pads and for the vias of their tracks, so a hole is found only through a net.
// The order of this walk fixes the order in which tools are made, and with it their later
// numbering.
void TWriteNCDrillFiles::CollectHoles() {
  if (Nets == nullptr || !HaveSetUp) return;
  for (std::int32_t n = 0; n < Nets->GetNetCount(); ++n) {
    const TSingleNet* net = Nets->GetNet(n);
    if (net == nullptr) continue;
    for (std::int32_t p = 0; p < net->GetPadCount(); ++p) {
      const TElecPad* pad = net->GetPad(p);
      // Surface-mount pads are left out even when they carry a hole size.
      if (pad != nullptr && pad->GetHoleSize() > 0 && pad->GetSurfaceMount() == 0) AddPadHole(*pad);
    }
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (track == nullptr) continue;
      // A via met on two tracks is still drilled once, because its tool refuses a point it already
      // holds.
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v)
        if (const TElecVia* via = track->GetVia(v)) AddViaHole(*via);
    }
  }
}

// Sorts the tools into sections and numbers them. The returned list is the member itself; its
// pointers hold until the tools are cleared, and the next call rebuilds it.
const std::vector<TDrillSection>& TWriteNCDrillFiles::FormSections() {
  Sections.clear();
  TDrillSection square{{}, "Square"}, slot{{}, "Slot"}, round{{}, "Round"};
  std::vector<THoleGroup*> buried;
  // Tools are taken newest first, so within the square, slot and through sections the last tool
  // made gets the lowest number.
  for (auto it = Tools.rbegin(); it != Tools.rend(); ++it) {
    THoleGroup* tool = it->get();
    const THoleStyle& s = tool->GetStyle();
    if (s.Kind == hkSquare)
      square.Tools.push_back(tool);
    else if (s.Kind == hkSlot)
      slot.Tools.push_back(tool);
    else if (ThroughAll(s))
      round.Tools.push_back(tool);
    else
      buried.push_back(tool);
  }
  std::vector<TDrillSection> pairs;
  while (!buried.empty()) {
    TDrillSection section{{buried.front()}, "Round"};
    const THoleStyle first = buried.front()->GetStyle();
    std::vector<THoleGroup*> rest;
    // Gathers the other tools of the first one's layer pair, from the back down to index 1, as
    // index 0 is already in the section. With A and C on one pair and B on another, the list A, B,
    // C gives the section A, C and leaves B. Inserting at the front keeps the leftover tools in
    // their order for the next round.
    for (std::size_t i = buried.size(); i-- > 1;) {
      const THoleStyle& s = buried[i]->GetStyle();
      if (s.StartLayer == first.StartLayer && s.EndLayer == first.EndLayer)
        section.Tools.push_back(buried[i]);
      else
        rest.insert(rest.begin(), buried[i]);
    }
    pairs.push_back(std::move(section));
    buried = std::move(rest);
  }
  // This order sets the tool numbers only; FormTexts writes the files in an order of its own.
  for (TDrillSection* section : {&round, &slot, &square})
    if (!section->Tools.empty()) Sections.push_back(*section);
  for (auto& section : pairs) Sections.push_back(std::move(section));
  // The count runs on from section to section, so no two files of a run use the same tool number:
  // three round tools take 1 to 3 and the first slot tool takes 4.
  std::int16_t number = 0;
  for (auto& section : Sections)
    for (THoleGroup* tool : section.Tools) tool->GetStyle().ToolNumber = ++number;
  return Sections;
}

TFixedDigits TWriteNCDrillFiles::CoordinateDigits() const {
  // Leading zeros suppressed (1): no padding; trailing (2): padded, the decimals'
  // trailing zeros dropped; none (0): padded.
  const std::uint8_t zeros = SetUp.GetZeroSuppression();
  return TFixedDigits(SetUp.GetUnits() == 1 ? 1 : 0, SetUp.DigitsBefore(), SetUp.DigitsAfter(), zeros != 1,
                      zeros == 2);
}

bool TWriteNCDrillFiles::CoordinateText(char axis, std::int32_t value, std::string& text) const {
  TWord word;
  if (!FormWord(CoordinateDigits(), axis, value, word)) return false;
  text.assign(word.View());
  return true;
}

std::string TWriteNCDrillFiles::SizeText(std::int32_t size) const {
  return ExactLengthText(size, SetUp.GetUnits() == 1 ? 1 : 0);
}

// Takes the layer pair from the section's first tool, which stands for all of them because a
// section never mixes pairs. A round section from layer 1 to 2 ends in "_Round_1_2.Txt"; a through
// section carries no layer codes.
std::string TWriteNCDrillFiles::DrillFileName(const TDrillSection& section) const {
  const THoleStyle& s = section.Tools.front()->GetStyle();
  std::string name = OutputNameStem(DocumentName) + "_" + section.Word;
  if (!ThroughAll(s)) name += "_" + std::to_string(s.StartLayer) + "_" + std::to_string(s.EndLayer);
  return name + ".Txt";
}

// Searches the nets again for the pad or via at a position, for the error text only, since the
// tools keep no link back to their source. Within a net pads are tried before vias, and a point
// matching neither is called just "a hole".
std::string TWriteNCDrillFiles::DescribeHole(TPoint at) const {
  if (Nets != nullptr) {
    for (std::int32_t n = 0; n < Nets->GetNetCount(); ++n) {
      const TSingleNet* net = Nets->GetNet(n);
      if (net == nullptr) continue;
      for (std::int32_t p = 0; p < net->GetPadCount(); ++p) {
        const TElecPad* pad = net->GetPad(p);
        // The point looked for is already placed, so each position must be placed the same way
        // before the two are compared.
        if (pad == nullptr || Placed(pad->GetPosition()) != at) continue;
        std::string owner;
        for (std::int32_t c = 0; Components != nullptr && c < Components->GetComponentCount(); ++c) {
          const TPCBComponent* component = Components->GetComponent(c);
          if (component != nullptr && component->GetID() == pad->GetComponentID())
            owner = component->GetDesignator().GetText() + "-";
        }
        return "the hole of pad " + owner + pad->GetPadName() + " of net " + net->GetName();
      }
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        for (std::int32_t v = 0; track != nullptr && v < track->GetViaCount(); ++v)
          if (const TElecVia* via = track->GetVia(v); via != nullptr && Placed(via->GetPosition()) == at)
            return "the hole of a via of net " + net->GetName();
      }
    }
  }
  return "a hole";
}

// Forms one file: the header with its tool table up to "%", then each tool's selection followed by
// its coordinates. On failure `text` holds an unfinished file, which the caller must throw away.
bool TWriteNCDrillFiles::DrillFileText(const TDrillSection& section, std::string& text, std::string* error) const {
  const std::string eol(kLineEnd);
  text = "M48" + eol + ";Layer_Color=15461320" + eol + ";FILE_FORMAT=" + std::to_string(SetUp.DigitsBefore()) + ":" +
         std::to_string(SetUp.DigitsAfter()) + eol;
  // The zero form as Excellon readers take it: "LZ" when the coordinates carry
  // their leading zeros (zeros kept, or only trailing ones left out; such a number
  // reads from its left), "TZ" when the leading zeros are left out and the
  // trailing ones carried (it reads from its right). A bare "INCH," names none.
  text += SetUp.GetUnits() == 1 ? "METRIC," : "INCH,";
  text += SetUp.GetZeroSuppression() == 1 ? "TZ" : "LZ";
  text += eol + ";TYPE=PLATED" + eol;
  for (const THoleGroup* tool : section.Tools)
    text += "T" + std::to_string(tool->GetStyle().ToolNumber) + "F00S00C" + SizeText(tool->GetStyle().HoleSize) + eol;
  text += "%" + eol;
  // The first tool speaks for the whole section, because slots are never mixed with other kinds.
  const bool slots = section.Tools.front()->GetStyle().Kind == hkSlot;
  if (slots) text += "G90" + eol + "G05" + eol;
  // Made afresh for each file, so its first line always has both words, but kept across tool
  // changes, so a word may be left out right after a tool selection.
  TLocationMemory memory(SetUp.GetOptimize() == 1);
  const TFixedDigits digits = CoordinateDigits();
  TWord x, y;
  // Forms both words of a point into the shared `x` and `y`, which the next memory.Line call
  // reads. The closing sentence of the error text relies on FormTexts forming every file before
  // any is written.
  auto place = [&](const THoleGroup& tool, TPoint p) {
    if (FormWord(digits, 'X', p.X, x) && FormWord(digits, 'Y', p.Y, y)) return true;
    if (error != nullptr) {
      const char* unit = SetUp.GetUnits() == 1 ? " mm" : " in";
      const std::uint8_t units = SetUp.GetUnits() == 1 ? 1 : 0;
      *error = "NC drill output refused: " + DescribeHole(p) + " at X " +
               ExactLengthText(p.X, units) + unit + ", Y " + ExactLengthText(p.Y, units) +
               unit + " (tool T" + std::to_string(tool.GetStyle().ToolNumber) +
               ") does not fit the drill format " + std::to_string(SetUp.DigitsBefore()) + ":" +
               std::to_string(SetUp.DigitsAfter()) + ". No drill file was written.";
    }
    return false;
  };
  for (const THoleGroup* tool : section.Tools) {
    text += ToolSelection(tool->GetStyle().ToolNumber);
    if (slots) {
      for (const THoleSlot& slot : tool->Slots()) {
        if (!place(*tool, slot.Start)) return false;
        // Each slot is one cut: move to the start with the tool up, lower it (M15), cut in a
        // straight line to the end, raise it (M16).
        memory.Line(text, "G00", x, y);
        text += "M15";
        text += eol;
        if (!place(*tool, slot.End)) return false;
        memory.Line(text, "G01", x, y);
        text += "M16";
        text += eol;
      }
    } else {
      for (const TPoint& hole : tool->Holes()) {
        if (!place(*tool, hole)) return false;
        memory.Line(text, "", x, y);
      }
    }
  }
  if (slots) text += "M17" + eol;
  text += "M30" + eol;
  return true;
}

// Lists every section with its tools and counts. It reads the sections and tool numbers as they
// stand, so FormSections must have run.
std::string TWriteNCDrillFiles::ReportText(std::string_view dateTime) const {
  const std::string eol(kLineEnd);
  std::string text = kRule + eol + "NCDrill File Report For: " + OutputNameStem(DocumentName) + "   " +
                     std::string(dateTime) + eol + kRule + eol + eol + eol + eol;
  auto layerName = [this](std::int32_t code) {
    // A missing stack or layer leaves the name blank rather than stopping the report.
    const TLayer* layer = Layers != nullptr ? Layers->GetLayer(code) : nullptr;
    return layer != nullptr ? layer->GetName() : std::string();
  };
  for (const TDrillSection& section : Sections) {
    const THoleStyle& first = section.Tools.front()->GetStyle();
    text += "Layer Pair : " + layerName(first.StartLayer) + " to " + layerName(first.EndLayer) + eol;
    text += "ASCII File : " + DrillFileName(section) + eol + eol;
    text += "Tool         Hole Size          Hole Type          Hole Count" + eol + kRule + eol;
    std::int64_t total = 0;
    for (const THoleGroup* tool : section.Tools) {
      const THoleStyle& s = tool->GetStyle();
      // Sizes are shown in both units whatever the set-up chose; a HoleSize of 200000 is 20 mil,
      // or 0.508 mm.
      text += "T" + std::to_string(s.ToolNumber) + "        " + ShortDecimalText(s.HoleSize, 4) + "mil (" +
              ExactLengthText(s.HoleSize, 1) + "mm)        " + KindWord(s.Kind) +
              "        " + std::to_string(tool->GetCount()) + eol;
      total += tool->GetCount();
    }
    text += kRule + eol + "Totals                             " + std::to_string(total) + eol + eol;
  }
  // Converted once at the end, because names of layers and documents may hold characters outside
  // ASCII.
  return platform::Utf8ToCp936(text);
}

// Forms the report and then each drill file, the report always first. Having no set-up or no holes
// is a success with an empty list, not an error.
bool TWriteNCDrillFiles::FormTexts(std::string_view dateTime, std::vector<TDrillFileText>& files, std::string* error) {
  files.clear();
  if (!HaveSetUp || Tools.empty()) return true;
  FormSections();
  files.push_back({OutputNameStem(DocumentName) + ".DRR", ReportText(dateTime)});
  // Written: square, slot, round through, then the layer pairs from the last formed.
  std::vector<const TDrillSection*> order;
  for (const char* word : {"Square", "Slot"})
    for (const auto& s : Sections)
      if (std::string_view(s.Word) == word) order.push_back(&s);
  for (const auto& s : Sections)
    if (std::string_view(s.Word) == "Round" && ThroughAll(s.Tools.front()->GetStyle()) &&
        s.Tools.front()->GetStyle().Kind == hkRound)
      order.push_back(&s);
  // Sections went into the list in the order they were formed, so walking backwards gives the
  // layer pairs last formed first.
  for (auto it = Sections.rbegin(); it != Sections.rend(); ++it)
    if (std::string_view(it->Word) == "Round" && !ThroughAll(it->Tools.front()->GetStyle())) order.push_back(&*it);
  for (const TDrillSection* section : order) {
    TDrillFileText file{DrillFileName(*section), {}};
    if (!DrillFileText(*section, file.Bytes, error)) {
      // One failed file drops them all, the report included, so the caller never sees part of a
      // set.
      files.clear();
      return false;
    }
    files.push_back(std::move(file));
  }
  return true;
}

// Runs the whole job for one command, taking the steps in the order they depend on each other.
bool TWriteNCDrillFiles::WriteFiles(const TNetClass* nets, const TPCBComponentClass* components, TPoint origin,
                                    std::string_view documentName, const std::string& outputFolder,
                                    const TLayerStack* layers, const TNCDrillSetUp* setUp, std::string* error) {
  Begin(nets, components, origin, documentName, layers, setUp);
  CollectHoles();
  std::vector<TDrillFileText> files;
  if (!FormTexts(CurrentDateText() + " " + CurrentTimeText(), files, error)) return false;
  // With nothing to drill the output folder is not even prepared.
  if (files.empty()) return true;
  PrepareOutputFolder(outputFolder);
  // Stops at the first file that cannot be saved; the ones saved before it are not removed here.
  for (const TDrillFileText& file : files)
    if (!WriteOutputFile(OutputPath(outputFolder, file.Name), file.Bytes, error)) return false;
  return true;
}

}  // namespace board
