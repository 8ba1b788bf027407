// Writes the seed corpus of every harness with the project's own writers, so that
// the seeds follow the formats: after a change of a record layout, run it again.
//
//   fuzz_seed_maker <folder>    writes <folder>/<harness>/<seed> (fuzz/corpus/)
//
// Each seed is the harness's selector bytes followed by what a writer wrote, less
// the opening tag that the caller of the reader consumes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "board/model/display/Layer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/footprints/Save_PCBPlanarSystem.h"
#include "board/model/footprints/Save_PCBText.h"
#include "board/model/footprints/Save_Pad.h"
#include "board/model/footprints/Save_PadModule.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/DFont.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "fuzz/SchematicFileSeeds.h"
#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::RecordWriter;

Bytes Write(const std::function<void(RecordWriter&)>& write) {
  RecordWriter writer;
  write(writer);
  if (writer.Failed()) {
    std::fprintf(stderr, "fuzz_seed_maker: a writer failed: %s\n", writer.ErrorDetail().c_str());
    std::exit(1);
  }
  return writer.Data();
}

// The selector bytes, then the written bytes less the first `skip` (the opening tag).
Bytes Seed(std::initializer_list<std::uint8_t> selectors, const Bytes& written, std::size_t skip = 1) {
  Bytes seed(selectors);
  seed.insert(seed.end(), written.begin() + static_cast<std::ptrdiff_t>(skip), written.end());
  return seed;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

class Corpus {
 public:
  explicit Corpus(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void Add(const std::string& harness, const std::string& name, const Bytes& bytes) {
    const auto folder = folder_ / harness;
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "fuzz_seed_maker: cannot write %s\n", (folder / name).c_str());
      std::exit(1);
    }
  }

 private:
  std::filesystem::path folder_;
};

// A footprint with a pad stack of two shapes, two pads (one with a name too long for
// its short field) and one primitive of each kind.
std::unique_ptr<board::TPureFootprint> SampleFootprint() {
  auto footprint = std::make_unique<board::TPureFootprint>();
  footprint->SetName("SO8");
  footprint->SetLibrary("lib");
  footprint->SetDefaultName("U?");
  footprint->SetDescription("\xE4\xB8\xAD small outline");
  board::TPurePadModule stack;
  stack.SetName("P1");
  stack.SetHoleSize(300);
  stack.ClearPans();
  board::TBasePan shape;
  stack.AddPan(&shape);
  shape.SetLayer(48);
  shape.SetShape(2);
  stack.AddPan(&shape);
  footprint->GetPadStackTable().AddCopy(&stack);
  board::TBasePad pad;
  pad.SetNumber(1);
  pad.SetDesignator("A1");
  pad.SetLocation({100, -200});
  pad.StorePadModuleID(1);
  footprint->AddPad(&pad);
  pad.SetDesignator(std::string(140, 'D'));
  footprint->AddPad(&pad);
  board::TDataPCBText text;
  text.SetText("REF");
  text.SetLayer(69);
  footprint->GetPlanarSystem().AddText(&text);
  board::TDataPCBArc arc;
  arc.SetStoredEndAngle(900000);
  footprint->GetPlanarSystem().AddArc(&arc);
  board::TDataPCBCircle circle;
  footprint->GetPlanarSystem().AddCircle(&circle);
  board::TDataPCBLine line;
  footprint->GetPlanarSystem().AddLine(&line);
  board::TDataPCBRectangle rectangle;
  footprint->GetPlanarSystem().AddRectangle(&rectangle);
  board::TDataPCBPolygon polygon;
  polygon.SetPointCount(3);
  footprint->GetPlanarSystem().AddPolygon(&polygon);
  return footprint;
}

void SettingsSeeds(Corpus& corpus) {
  board::TLayer layer;
  layer.SetCode(2);
  layer.SetName("Mid 1");
  layer.SetEnabled(1);
  layer.AddNetName("GND");
  layer.AddNetName("VCC");
  const Bytes layerRecord = Write([&](RecordWriter& w) { layer.SaveToFile(w); });
  corpus.Add("layer_record", "file", Seed({0}, layerRecord));
  corpus.Add("layer_record", "stream", Seed({2}, layerRecord));

  board::TPCBsystemColor colours;
  const Bytes colourRecord = Write([&](RecordWriter& w) { colours.SaveToFile(w); });
  corpus.Add("colour_record", "file", Seed({0}, colourRecord));
  // The stream form also takes the copper colour and its switch after the 63 bytes.
  const Bytes withCopper = Write([&](RecordWriter& w) {
    w.BeginRecord();
    w.Bytes(std::span(colourRecord).subspan(3, board::TPCBsystemColor::kBodyLength));
    w.I32(board::RGB(200, 100, 0));
    w.U8(1);
    w.EndRecord(board::TPCBsystemColor::kClosingTag);
  });
  corpus.Add("colour_record", "stream_copper", Seed({2}, withCopper, 0));

  std::unique_ptr<board::TDFont> font = board::CreateDefaultFont();
  const Bytes fontRecord = Write([&](RecordWriter& w) { font->WriteRecord(w); });
  corpus.Add("font_record", "stream", Seed({0}, fontRecord, 0));
  corpus.Add("font_record", "plain_body", Seed({2}, fontRecord, 0));
  font->Name = std::string(150, 'F');
  corpus.Add("font_record", "long_name", Seed({0}, Write([&](RecordWriter& w) { font->WriteRecord(w); }), 0));

  board::TPCBDrawMode modes;
  corpus.Add("draw_mode_record", "default", Seed({}, Write([&](RecordWriter& w) { modes.SaveToFile(w); })));

  board::TPCBBoardOption option(board::TPCBBoardOption::kBoardKind);
  corpus.Add("board_option_record", "board", Seed({}, Write([&](RecordWriter& w) { option.WriteRecord(w); })));

  // The contour element has no writer of its own: its fields in stored order.
  corpus.Add("contour_element_record", "arc", Write([](RecordWriter& w) {
               w.BeginRecord();
               for (std::int32_t value : {0, 0, 1000, 0}) w.I32(value);
               w.U8(1);
               w.I32(500);
               w.I32(0);
               w.U8(board::TDataBasicLine::kCounterClockwise);
               w.I32(500);
               w.U8(1);
               w.EndRecord(board::TBasicLine::kCloseTag);
             }));
}

void ObjectSeeds(Corpus& corpus) {
  const auto footprint = SampleFootprint();
  for (std::uint8_t set = 1; set <= 3; ++set) {
    const Bytes section = Write([&](RecordWriter& w) {
      board::TSave_PCBPlanarSystem::WriteBlockOf(footprint->GetPlanarSystem(), w, set);
    });
    corpus.Add("object_records", "set" + std::to_string(set), Seed({static_cast<std::uint8_t>(set - 1), 0}, section));
  }
  const Bytes set2 = Write(
      [&](RecordWriter& w) { board::TSave_PCBPlanarSystem::WriteBlockOf(footprint->GetPlanarSystem(), w, 2); });
  corpus.Add("object_records", "file_form", Seed({4, 1}, set2));
  const std::uint8_t referenceTags[] = {board::tags::kArcReference, board::tags::kLineReference,
                                        board::tags::kPolygonReference, board::tags::kCircleReference};
  for (std::uint8_t kind = 0; kind < 4; ++kind) {
    corpus.Add("object_records", "reference" + std::to_string(kind), Write([&](RecordWriter& w) {
                 w.U8(static_cast<std::uint8_t>(5 + kind));
                 w.U8(0);
                 w.I32(42);
                 w.U8(0x00);
                 w.U8(referenceTags[kind]);
               }));
  }
  // A text in layout B, read where another record embeds it.
  board::TSave_PCBText text;
  text.SetText("VALUE");
  const Bytes textRecord = Write([&](RecordWriter& w) { text.BuildRecord(w); });
  corpus.Add("object_records", "embedded_text", Seed({9, 0}, textRecord, 2));
}

void FootprintSeeds(Corpus& corpus) {
  const auto footprint = SampleFootprint();
  const Bytes block = Write([&](RecordWriter& w) { board::WriteFootprintBlock(w, *footprint); });
  corpus.Add("footprint_records", "footprint_file", Seed({0, 0}, block));
  corpus.Add("footprint_records", "footprint_stream", Seed({1, 0}, block));
  board::TSave_PadModule stack;
  stack.AssignPure(footprint->GetPadStackTable().GetByIndex(0));
  corpus.Add("footprint_records", "pad_stack", Seed({2, 0}, Write([&](RecordWriter& w) { stack.WriteBlock(w); })));
  board::TSave_Pad pad;
  pad.Assign(footprint->GetPad(1));
  corpus.Add("footprint_records", "pad", Seed({3, 0}, Write([&](RecordWriter& w) { pad.WriteBlock(w); })));
  corpus.Add("footprint_records", "pad_shape",
             Seed({4, 0}, Write([&](RecordWriter& w) { board::WritePadShapeBlock(board::TBasePan(), w, 1); })));
}

void LibrarySeeds(Corpus& corpus) {
  board::TPureFotrelDatabase library(0);
  library.GetLayerStack().GetLayer(5)->SetEnabled(1);
  const Bytes empty = Write([&](RecordWriter& w) { board::WriteLibraryFile(w, library); });
  library.AddFootprint(SampleFootprint());
  auto second = SampleFootprint();
  second->SetName("DIP8");
  library.AddFootprint(std::move(second));
  const Bytes two = Write([&](RecordWriter& w) { board::WriteLibraryFile(w, library); });
  for (const char* harness : {"footprint_library_file", "library_open"}) {
    corpus.Add(harness, "no_footprints", empty);
    corpus.Add(harness, "two_footprints", two);
  }
}

void PlatformSeeds(Corpus& corpus) {
  const Bytes data = Write([](RecordWriter& w) {
    w.U8(0x01);
    w.BeginRecord();
    w.I32(-7);
    w.ShortText("name");
    w.LongText("a longer text");
    w.U16(0xBEEF);
    w.F64(2.5);
    w.EndBody();
    w.U8(0x3F);
    w.BeginRecord();
    w.U8(9);
    w.EndRecord(0x40);
    w.U8(0x02);
  });
  // U8, OpenRecord, I32, ShortText, LongText, U16, F64, Peek, EndBody, SkipToTag 0x3F,
  // OpenRecord, U8, CloseRecord 0x40, CloseRecord 0x02.
  Bytes walk = {0, 12, 3, 5, 7, 1, 4, 10, 13, 15, 0x3F, 12, 0, 14, 0x41, 14, 0x03};
  Bytes seed = {static_cast<std::uint8_t>(walk.size())};
  seed.insert(seed.end(), walk.begin(), walk.end());
  seed.insert(seed.end(), data.begin(), data.end());
  corpus.Add("record_reader", "walk", seed);
  // Seek, Skip, Bytes, CheckCount and the code page 936 text.
  walk = {11, 130, 9, 1, 8, 2, 16, 3, 4, 12, 6, 11, 120, 14, 0};
  seed = {static_cast<std::uint8_t>(walk.size())};
  seed.insert(seed.end(), walk.begin(), walk.end());
  seed.insert(seed.end(), data.begin(), data.end());
  corpus.Add("record_reader", "moves", seed);

  const std::string chinese = platform::Utf8ToCp936("\xE4\xB8\xAD\xE6\x96\x87 pads \xE2\x82\xAC");
  Bytes cut = {5};
  cut.insert(cut.end(), chinese.begin(), chinese.end());
  corpus.Add("code_page_936", "mixed", cut);
  cut[0] = 32;
  corpus.Add("code_page_936", "fits", cut);

  corpus.Add("number_text", "plain", Text("12.5"));
  corpus.Add("number_text", "blanks_sign_exponent", Text("  -3.25E+2 "));
  corpus.Add("number_text", "fraction", Text(".0001"));
  corpus.Add("number_text", "large", Text("1e4932"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  Corpus corpus(argv[1]);
  fuzz::SchematicFileSeeds([&](const std::string& harness, const std::string& name, const Bytes& bytes) {
    corpus.Add(harness, name, bytes);
  });
  PlatformSeeds(corpus);
  SettingsSeeds(corpus);
  ObjectSeeds(corpus);
  FootprintSeeds(corpus);
  LibrarySeeds(corpus);
  return 0;
}
