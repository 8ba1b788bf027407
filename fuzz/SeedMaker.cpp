// Writes the seed corpus of every harness with the project's own writers, so that
// the seeds follow the formats: after a change of a record layout, run it again.
//
//   fuzz_seed_maker <folder>    writes <folder>/<harness>/<seed> (fuzz/corpus/)
//
// Each seed is the harness's selector bytes followed by what a writer wrote, less
// the opening tag that the caller of the reader consumes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/TextNetList.h"
#include "board/editor/netlist/EcoFile.h"
#include "board/model/display/Layer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BoardRecordTags.h"
#include "board/model/document/BoardRecords.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/NetRecords.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/SnapshotRecords.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/display/StoredTextField.h"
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
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "fuzz/InstalledLibraryFiles.h"
#include "fuzz/StoredForms.h"
#include "fuzz/ProjectFileSeeds.h"
#include "fuzz/SchematicFileSeeds.h"
#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"
#include "platform/SysConf.h"
#include "platform/SysPrfFile.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Inidata.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::RecordWriter;

// Runs the callback on a fresh writer and returns all it wrote. The writer's failure state is
// asked once, after the last write, so the callbacks below need no checks of their own. A failure
// ends the program, and the seed is never stored.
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
  // The selectors tell the harness what to read, so they must come first and in its order. With
  // selectors 2 and 0 and the default skip, the seed is 2, 0, then the record from its second
  // byte. The skip must not exceed the size of the written bytes.
  Bytes seed(selectors);
  seed.insert(seed.end(), written.begin() + static_cast<std::ptrdiff_t>(skip), written.end());
  return seed;
}

// Copies the characters as they are, without a terminating zero and without a change of code page,
// so the caller's string must already be in the form the harness reads.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The output folder, with one subfolder for each harness and one file for each seed. The seed
// functions share a single instance and write through it at once, so seeds stored before a failure
// stay on disk.
class Corpus {
 public:
  explicit Corpus(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void Add(const std::string& harness, const std::string& name, const Bytes& bytes) {
    const auto folder = folder_ / harness;
    std::filesystem::create_directories(folder);
    // Truncation lets a new run replace the seeds of an earlier one. It also means that two seeds
    // with the same harness and name leave just the later one, so names must differ within a
    // harness.
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers the open as well: writing to a stream that did not open leaves it failed.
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
  // Each call builds a separate footprint that the caller owns. That lets LibrarySeeds give two of
  // them away and rename one without touching the other.
  auto footprint = std::make_unique<board::TPureFootprint>();
  footprint->SetName("SO8");
  footprint->SetLibrary("lib");
  footprint->SetDefaultName("U?");
  footprint->SetDescription("\xE4\xB8\xAD small outline");
  board::TPurePadModule stack;
  stack.SetName("P1");
  stack.SetHoleSize(300);
  // Empties the stack first, so that it holds just the two shapes added below, whatever a new
  // stack starts with. The first is passed as constructed, the second with layer 48 and shape 2.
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
  // The same pad object is passed a second time, so number, location and pad module ID repeat and
  // the designator alone differs: 2 characters before, 140 now.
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
  // A polygon gets its point count here and no coordinates, so its three points keep whatever
  // values the count gives them.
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
  // The same record goes in under selectors 0 and 2, so both ways of reading start from equal
  // bytes. The default skip drops the opening tag.
  corpus.Add("layer_record", "file", Seed({0}, layerRecord));
  corpus.Add("layer_record", "stream", Seed({2}, layerRecord));

  board::TPCBsystemColor colours;
  const Bytes colourRecord = Write([&](RecordWriter& w) { colours.SaveToFile(w); });
  corpus.Add("colour_record", "file", Seed({0}, colourRecord));
  // The stream form also takes the copper colour and its switch after the 63 bytes.
  const Bytes withCopper = Write([&](RecordWriter& w) {
    // No tag byte is written ahead of this record, which is why the seed below is made with a skip
    // of 0 where the plain colour record uses 1.
    w.BeginRecord();
    // Takes the stored body out of the record made above, from index 3: the opening tag and the
    // two bytes after it stay behind. The BeginRecord above starts a frame of its own, because
    // this body is longer by a colour and a switch.
    w.Bytes(std::span(colourRecord).subspan(3, board::TPCBsystemColor::kBodyLength));
    w.I32(board::RGB(200, 100, 0));
    w.U8(1);
    w.EndRecord(board::TPCBsystemColor::kClosingTag);
  });
  corpus.Add("colour_record", "stream_copper", Seed({2}, withCopper, 0));

  std::unique_ptr<board::TDFont> font = board::CreateDefaultFont();
  const Bytes fontRecord = Write([&](RecordWriter& w) { font->WriteRecord(w); });
  // Both font seeds pass the record whole, with a skip of 0, since its first byte belongs to what
  // the harness reads.
  corpus.Add("font_record", "stream", Seed({0}, fontRecord, 0));
  corpus.Add("font_record", "plain_body", Seed({2}, fontRecord, 0));
  // Safe to change here because the first two seeds were taken from bytes already written. Moved
  // above the write, this would give all three seeds the long name.
  font->Name = std::string(150, 'F');
  corpus.Add("font_record", "long_name", Seed({0}, Write([&](RecordWriter& w) { font->WriteRecord(w); }), 0));

  board::TPCBDrawMode modes;
  // The selector list is empty: this harness gets the record straight away, from the byte after
  // its opening tag. The board option record below is passed in the same way.
  corpus.Add("draw_mode_record", "default", Seed({}, Write([&](RecordWriter& w) { modes.SaveToFile(w); })));

  board::TPCBBoardOption option(board::TPCBBoardOption::kBoardKind);
  corpus.Add("board_option_record", "board", Seed({}, Write([&](RecordWriter& w) { option.WriteRecord(w); })));

  // The contour element has no writer of its own: its fields in stored order.
  corpus.Add("contour_element_record", "arc", Write([](RecordWriter& w) {
               // No opening tag is written, so this needs no call of Seed. The body is 31 bytes:
               // four 32-bit values (16), a byte (17), two values (25), the direction byte (26), a
               // value (30) and a last byte (31). A change in the element's stored order must be
               // repeated here by hand.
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
  // The writer counts its sets from 1 and the harness its selectors from 0, so set 3 is stored
  // under selector 2. The second selector byte is 0 for these three and 1 for the file form below.
  for (std::uint8_t set = 1; set <= 3; ++set) {
    const Bytes section = Write([&](RecordWriter& w) {
      board::TSave_PCBPlanarSystem::WriteBlockOf(footprint->GetPlanarSystem(), w, set);
    });
    corpus.Add("object_records", "set" + std::to_string(set), Seed({static_cast<std::uint8_t>(set - 1), 0}, section));
  }
  const Bytes set2 = Write(
      [&](RecordWriter& w) { board::TSave_PCBPlanarSystem::WriteBlockOf(footprint->GetPlanarSystem(), w, 2); });
  // The bytes are those of the set 2 seed; just the two selectors differ.
  corpus.Add("object_records", "file_form", Seed({4, 1}, set2));
  const std::uint8_t referenceTags[] = {board::tags::kArcReference, board::tags::kLineReference,
                                        board::tags::kPolygonReference, board::tags::kCircleReference};
  // Kinds 0 to 3 take selectors 5 to 8, and the tag table above must stay in that order. The
  // selectors go through the writer together with the record: kind 2 gives 7, 0, the number 42 in
  // 32 bits, a zero byte and the polygon tag.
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
  // Skips two bytes where other seeds skip one, because an embedded text is read from after its
  // second leading byte.
  corpus.Add("object_records", "embedded_text", Seed({9, 0}, textRecord, 2));
}

// Takes one sample footprint apart: the whole block first, then a pad stack, a pad and a single
// pad shape. The first selector picks the reader, 0 to 4 in the order below, and the second byte
// is 0 throughout.
void FootprintSeeds(Corpus& corpus) {
  const auto footprint = SampleFootprint();
  const Bytes block = Write([&](RecordWriter& w) { board::WriteFootprintBlock(w, *footprint); });
  // One block serves selectors 0 and 1, so the file reader and the stream reader can be compared
  // on the same footprint.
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
  // Done before either write, so the enabled layer is in both library files and they differ in
  // their footprints alone.
  library.GetLayerStack().GetLayer(5)->SetEnabled(1);
  // Must stay ahead of the first AddFootprint: the bytes are fixed here, while the library goes on
  // to be filled for the second seed.
  const Bytes empty = Write([&](RecordWriter& w) { board::WriteLibraryFile(w, library); });
  library.AddFootprint(SampleFootprint());
  auto second = SampleFootprint();
  // The sample always comes with the name SO8, so the second one is renamed to keep the two
  // library entries apart. Ownership passes to the library with the move, and the pointer is empty
  // afterwards.
  second->SetName("DIP8");
  library.AddFootprint(std::move(second));
  const Bytes two = Write([&](RecordWriter& w) { board::WriteLibraryFile(w, library); });
  // These three harnesses take a complete library file, so the bytes go in with no selector and
  // with their opening tag.
  for (const char* harness : {"footprint_library_file", "library_open", "footprint_editor_library"}) {
    corpus.Add(harness, "no_footprints", empty);
    corpus.Add(harness, "two_footprints", two);
  }
}

void PlatformSeeds(Corpus& corpus) {
  // An outer record from 0x01 to 0x02 holds one field of several types and then an inner record
  // from 0x3F to 0x40. EndBody closes the outer fields without a closing tag, which leaves room
  // for the inner record before 0x02. A change here must be followed in the steps below.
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
  // The first byte gives the number of step bytes, so the harness knows where the data starts:
  // here 17, then the 17 steps, then the record. The operand of a CloseRecord step is one above
  // its tag, 0x41 for 0x40 and 0x03 for 0x02.
  Bytes seed = {static_cast<std::uint8_t>(walk.size())};
  seed.insert(seed.end(), walk.begin(), walk.end());
  seed.insert(seed.end(), data.begin(), data.end());
  corpus.Add("record_reader", "walk", seed);
  // Seek, Skip, Bytes, CheckCount and the code page 936 text.
  walk = {11, 130, 9, 1, 8, 2, 16, 3, 4, 12, 6, 11, 120, 14, 0};
  // Assigning replaces the first seed completely. The layout is the same, now with 15 step bytes
  // ahead of the same record.
  seed = {static_cast<std::uint8_t>(walk.size())};
  seed.insert(seed.end(), walk.begin(), walk.end());
  seed.insert(seed.end(), data.begin(), data.end());
  corpus.Add("record_reader", "moves", seed);

  // The text takes 11 bytes in code page 936: two Chinese characters of two bytes, six ASCII
  // characters and the euro sign in one byte. The number put in front is 5 in the first seed, less
  // than the text, and 32 in the second, more than it.
  const std::string chinese = platform::Utf8ToCp936("\xE4\xB8\xAD\xE6\x96\x87 pads \xE2\x82\xAC");
  Bytes cut = {5};
  cut.insert(cut.end(), chinese.begin(), chinese.end());
  corpus.Add("code_page_936", "mixed", cut);
  cut[0] = 32;
  corpus.Add("code_page_936", "fits", cut);
  // Codes of the user-defined areas and codes GBK leaves unassigned, then 0x80 and a
  // lead byte cut off by the end.
  corpus.Add("code_page_936", "private_use",
             Bytes{7, 0xAA, 0xA1, 0xFE, 0xFE, 0xA1, 0x40, 'R', 0xA2, 0xE3, 0xFE, 0x51, 0x80, 0xD6});

  corpus.Add("number_text", "plain", Text("12.5"));
  corpus.Add("number_text", "blanks_sign_exponent", Text("  -3.25E+2 "));
  corpus.Add("number_text", "fraction", Text(".0001"));
  // Far beyond a 64-bit double, which ends near 1.8e308, yet still inside the 80-bit extended
  // range, which ends near 1.19e4932.
  corpus.Add("number_text", "large", Text("1e4932"));

  // One table mixes the forms a line can take: a byte order mark, a comment, CRLF and LF ends, an
  // empty line, blanks before a caption, Chinese text, a byte that is not valid UTF-8, the largest
  // 16-bit number as key, and a last line without a line end.
  corpus.Add("caption_table", "board",
             Text("\xEF\xBB\xBF# board captions\n501\tOK\r\n502\tCancel\n\n973\t  Locked\n"
                  "1382\t\xE5\xAD\x97\xE4\xBD\x93\n1383\tFont\xFF name\n65535\tlast"));
  // In the second caption 252 letters and a three-byte character fill exactly 255 bytes, the most
  // a one-byte length can count, and two letters follow. The literal is split before them because
  // a hex escape takes in every hex digit that follows, and c is one.
  corpus.Add("caption_table", "long", Text("1\t" + std::string(300, 'a') + "\n2\t" + std::string(252, 'b') +
                                           "\xE5\xAD\x97" "cc\n"));
  // The same number twice with different captions, to reach the handling of a duplicate.
  corpus.Add("caption_table", "twice", Text("501\tOK\n501\tAgain\n"));
  corpus.Add("wordane_routines", "shown_mils", Text("214748.365Mils"));
  corpus.Add("wordane_routines", "typed_mm", Text(" -0.005 mm"));
  corpus.Add("wordane_routines", "exponent", Text("1.5E-3in"));
  corpus.Add("wordane_routines", "no_number", Text("abc"));
  // Link packets, each behind its 2-byte length: the hello naming the harness's
  // listener ("TFrmBrevanMain", "Brevan 2.0"), a send of WM_USER+4 and a post of
  // WM_USER+3; then a hello for another caption.
  Bytes hello = {36, 0, 'S', 'L', 'K', '1', 1, 0, 0, 0, 14, 0, 10, 0};
  // The caption texts follow each other without separators, so the reader depends on the lengths
  // 14 and 10 in the header. The packet length is 36: 12 header bytes and 24 characters. The
  // 2-byte prefix does not count itself.
  for (const char c : std::string_view("TFrmBrevanMainBrevan 2.0")) hello.push_back(static_cast<std::uint8_t>(c));
  // 32 bytes after the prefix. Numbers are stored low byte first: WM_USER is 0x0400, so WM_USER+4
  // appears as 0x04, 0x04. The last two fields take 8 bytes each and hold 5 and, with all bits
  // set, -1.
  const Bytes send = {32, 0, 'S', 'L', 'K', '1', 3, 0, 0, 0, 1, 0, 0, 0, 0x04, 0x04, 0, 0,
                      5, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Same layout as the send, with packet kind 2 in place of 3, zeros in the fields after it and
  // message 0x0403.
  const Bytes post = {32, 0, 'S', 'L', 'K', '1', 2, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x04, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes session = hello;
  session.insert(session.end(), send.begin(), send.end());
  session.insert(session.end(), post.begin(), post.end());
  corpus.Add("link_frame", "session", session);
  Bytes stranger = hello;
  // Three changes that belong together: the packet length falls from 36 to 35, the caption length
  // at index 12 from 10 to 9, and the last character goes. The packet stays well formed and
  // differs only in its caption, now "Brevan 2.".
  stranger[0] = 35;
  stranger[12] = 9;
  stranger.pop_back();
  corpus.Add("link_frame", "other_caption", stranger);
}


// The kinds in the order the design-rule harness counts them.
#define SEED_RULE_KIND(Word, Number) &board::T##Word::Kind,
// The position in this array is the third input byte of the single-rule seeds, so it must follow
// the harness's own list. Both stay in step as long as they expand BOARD_RULE_KINDS.
constexpr const board::TRuleKindInfo* kRuleKinds[] = {BOARD_RULE_KINDS(SEED_RULE_KIND)};
#undef SEED_RULE_KIND

// A rule's fields in its kind's table order, with its texts as short texts or as
// long texts: the body of a kind that has no writer.
void WriteRuleBody(const board::TRuleFrame& rule, bool longTexts, RecordWriter& w) {
  using board::TRuleFieldType;
  // The kind's field table drives the order, so a new field in that table is written without a
  // change here, as long as its type has a case below.
  for (const board::TRuleField& field : rule.Info().Fields) {
    switch (field.Type) {
      case TRuleFieldType::Enabled: w.U8(rule.GetEnabled()); break;
      case TRuleFieldType::AddedRule: w.U8(rule.GetAddedRule()); break;
      case TRuleFieldType::ScopeKind: w.U8(rule.GetScopeAt(field.Index)->GetKind()); break;
      // One table entry stands for several texts: the rule's name, its comment, then the name of
      // each scope. A rule with two scopes writes four texts in a row.
      case TRuleFieldType::Texts: {
        std::vector<std::string> texts = {rule.GetName(), rule.GetComment()};
        for (std::int32_t i = 0; i < rule.GetScopeCount(); ++i) texts.push_back(rule.GetScopeAt(i)->GetName());
        for (const std::string& text : texts) {
          // The long form takes the text as it is. The short form is given bytes, so the
          // conversion to code page 936 is done before the call.
          if (longTexts) w.LongText(text);
          else board::WriteShortFieldBytes(w, platform::Utf8ToCp936(text));
        }
        break;
      }
      case TRuleFieldType::Byte: w.U8(rule.*field.ByteField); break;
      case TRuleFieldType::Int16: w.I16(rule.*field.Int16Field); break;
      case TRuleFieldType::Int32: w.I32(rule.*field.Int32Field); break;
      case TRuleFieldType::Real: w.F64(rule.*field.RealField); break;
      case TRuleFieldType::Point:
        w.I32((rule.*field.PointField).X);
        w.I32((rule.*field.PointField).Y);
        break;
      case TRuleFieldType::RangeMinimum: w.I32((rule.*field.RangeField).GetMinimum()); break;
      case TRuleFieldType::RangeMaximum: w.I32((rule.*field.RangeField).GetMaximum()); break;
      case TRuleFieldType::RangePreferred: w.I32((rule.*field.RangeField).GetPreferred()); break;
      case TRuleFieldType::Int32List:
        // A list is stored as a 32-bit count followed by its values, so an empty list is a single
        // zero.
        w.I32(static_cast<std::int32_t>((rule.*field.Int32ListField).size()));
        for (std::int32_t value : rule.*field.Int32ListField) w.I32(value);
        break;
      case TRuleFieldType::UInt32List:
        w.I32(static_cast<std::int32_t>((rule.*field.UInt32ListField).size()));
        for (std::uint32_t value : rule.*field.UInt32ListField) w.U32(value);
        break;
    }
  }
}

// The record of a rule from just after its opening tag, or the body of a long-text rule.
Bytes RuleRecordOrBody(const board::TRuleFrame& rule) {
  // Kinds with a writer use it, so that their seeds follow its format. The rest go through
  // WriteRuleBody, framed by hand below.
  if (rule.Info().Writable) return fuzz::RuleRecord(rule);
  const bool longText = rule.Info().LongTextType != 0;
  return Write([&](RecordWriter& w) {
    // A long-text rule gets neither frame nor closing tag: its bytes are placed inside another
    // record, which states their length. Other kinds get the frame but no opening tag.
    if (!longText) w.BeginRecord();
    WriteRuleBody(rule, longText, w);
    if (!longText) w.EndRecord(rule.Info().CloseTag);
  });
}

void RuleSeeds(Corpus& corpus) {
  // Input: mode (0 section, 1 rule), enciphered flag, kind index, then the bytes.
  board::TPCBDesignRuleSet set;
  corpus.Add("design_rules", "section_defaults",
             Seed({0, 0, 0}, Write([&](RecordWriter& w) { fuzz::WriteRuleSetSection(set, w); }), 0));
  // Rule kinds count from 1, so the last one is included. The default section was written above,
  // before these rules were added, and must stay there.
  for (std::int32_t kind = 1; kind <= board::TPCBDesignRuleSet::kKindCount; ++kind) set.AddNewRule(kind);
  // 300 characters, more than a length of one byte can state; the rule of kind 16 gets a name with
  // a Chinese character and a comment.
  set.GetRule(1, 1)->SetName(std::string(300, 'W'));
  set.GetRule(16, 1)->SetName("\xE4\xB8\xAD clearance");
  set.GetRule(16, 1)->SetComment("between the planes");
  set.SetMaxErrors(1000);
  corpus.Add("design_rules", "section_added_rules",
             Seed({0, 0, 0}, Write([&](RecordWriter& w) { fuzz::WriteRuleSetSection(set, w); }), 0));
  // An options record that carries a long-text rule, then no rule records.
  const board::TRulePtr length(board::RuleKindInfo(22)->Create());
  // Written ahead of the section because its size has to be known before the body goes in.
  const Bytes lengthBody = RuleRecordOrBody(*length);
  corpus.Add("design_rules", "section_long_text_rule", Write([&](RecordWriter& w) {
               // The three selector bytes are put through the writer, in front of the record, in
               // place of a call of Seed.
               for (std::uint8_t selector : {0, 0, 0}) w.U8(selector);
               w.BeginRecord();
               for (std::uint8_t option : {1, 0, 1}) w.U8(option);
               w.I32(500);
               w.I32(length->Info().LongTextType);
               // The body is passed with a 16-bit length, so it must stay below 65,536 bytes. The
               // type number before it tells the reader which long-text rule to expect.
               w.U16(static_cast<std::uint16_t>(lengthBody.size()));
               w.Bytes(lengthBody);
               // Ends the options without a closing tag, because rule records would stand between
               // the options and the tag of the section. Here the tag follows at once.
               w.EndBody();
               w.U8(board::TPCBDesignRuleSet::kSectionCloseTag);
             }));
  for (std::size_t index = 0; index < std::size(kRuleKinds); ++index) {
    const board::TRulePtr rule(kRuleKinds[index]->Create());
    std::string name = "rule_" + std::string(kRuleKinds[index]->KindText);
    // The kind's text becomes part of a file name, so its spaces are replaced: a kind called "a b"
    // gives "rule_a_b".
    std::replace(name.begin(), name.end(), ' ', '_');
    // The index counts from 0 and travels in one byte, so the array may hold at most 256 kinds.
    // The skip is 0 because neither form from RuleRecordOrBody has an opening tag.
    corpus.Add("design_rules", name,
               Seed({1, 0, static_cast<std::uint8_t>(index)}, RuleRecordOrBody(*rule), 0));
  }
}

void TrackSeeds(Corpus& corpus) {
  board::TDataTearDrop drop;
  drop.SetVisible(1);
  drop.SetLength(120000);
  drop.SetWidth(80000);
  drop.SetKind(board::kTearDropArc);
  drop.SetAnchor({1000, -2000});
  drop.SetStartPoint({1500, -2000});
  // Lies 120000 from the anchor along x (1000 + 120000 = 121000), which agrees with the length set
  // above.
  drop.SetEndPoint({121000, -2000});
  corpus.Add("teardrop_record", "start", Write([&](RecordWriter& w) { fuzz::WriteTearDrop(drop, w); }));
  // The same drop with the other closing tag, so the tag alone tells the two ends apart.
  corpus.Add("teardrop_record", "far_end", Write([&](RecordWriter& w) {
               fuzz::WriteTearDrop(drop, w, board::TDataTearDrop::kEndCloseTag);
             }));
  // A body that stops after the width, and one with stray bytes before its tag.
  corpus.Add("teardrop_record", "short_body", Write([](RecordWriter& w) {
               w.BeginRecord();
               w.U8(1);
               for (std::int32_t value : {0, 5000, 3000}) w.I32(value);
               w.EndRecord(board::TDataTearDrop::kStartCloseTag);
             }));
  Bytes stray = Write([&](RecordWriter& w) { fuzz::WriteTearDrop(drop, w); });
  // The closing tag is the last byte, so inserting at end minus one keeps it last and puts the
  // three bytes between the fields and the tag.
  stray.insert(stray.end() - 1, {0x00, 0xAB, 0x11});
  corpus.Add("teardrop_record", "stray_bytes", stray);
}

void InstalledLibrarySeeds(Corpus& corpus) {
  board::TEFotrel entry;
  entry.SetNumber(1);
  entry.SetFolder("/opt/suite/Library/");
  entry.SetFileName("Miscellaneous Devices.Fotrel");
  entry.SetExtension(".Fotrel");
  corpus.Add("installed_library_record", "footprints", Write([&](RecordWriter& w) { entry.WriteRecord(w); }));
  // The entry is used again, and each of its four fields is set anew so that nothing of the
  // footprint library remains in the symbol record.
  entry.SetNumber(12);
  entry.SetFolder("/home/\xE4\xB8\xAD\xE6\x96\x87/libraries/");
  entry.SetFileName("Parts.Symvar");
  entry.SetExtension(".Symvar");
  corpus.Add("installed_library_record", "symbols", Write([&](RecordWriter& w) { entry.WriteRecord(w); }));
}

void SettingsFileSeeds(Corpus& corpus) {
  const auto add = [&corpus](const std::string& name, const platform::SysConfDocument& document) {
    const std::string bytes = document.ToBytes();
    corpus.Add("sysconf_document", name, Text(bytes));
  };
  platform::SysConfDocument document;
  // Taken before any element is added. The document is changed in place afterwards, so this call
  // cannot move down.
  add("defaults", document);
  pugi::xml_node libref = document.Element("brevan").append_child("libref");
  platform::SetElementText(libref.append_child("libpath"), "/opt/suite/Library/Miscellaneous Devices.Fotrel");
  // The ampersand and the angle brackets have to be escaped in XML and the folder is Chinese, so
  // the path tests both on the way back. The attribute below does the same for quotation marks.
  platform::SetElementText(libref.append_child("libpath"), "/home/\xE4\xB8\xAD\xE6\x96\x87/A & B <1>.Fotrel");
  pugi::xml_node window = document.Element("toldan").append_child("window");
  window.append_attribute("left") = 10;
  window.append_attribute("title") = "\xE5\x8E\x9F\xE7\x90\x86\xE5\x9B\xBE \"main\"";
  add("libraries_and_attributes", document);
}

// Settings files whose "brevan" element lists libraries that the installed-library
// harness holds (one a footprint library, one not), a path that names nothing, a
// child of another name and a comment; one without libraries, one cut short.
void InstalledListSeeds(Corpus& corpus) {
  const auto add = [&corpus](const std::string& name, const std::string& bytes) {
    corpus.Add("installed_library_list", name, Text(bytes));
  };
  // A single document grows through this function, and each add stores its state at that moment.
  // The order of the calls therefore decides which libraries a seed lists.
  platform::SysConfDocument document;
  add("no_libraries", document.ToBytes());
  pugi::xml_node libref = document.Element("brevan").append_child("libref");
  platform::SetElementText(libref.append_child("libpath"), fuzz::kInstalledLibraryPath);
  add("one_library", document.ToBytes());
  libref.append_child(pugi::node_comment).set_value(" installed by hand ");
  platform::SetElementText(libref.append_child("libpath"), fuzz::kDamagedLibraryPath);
  platform::SetElementText(libref.append_child("libpath"), "/opt/suite/Library/Gone.Fotrel");
  // Holds the path of an installed library, so that only the element's name can keep it from being
  // taken as one more entry.
  platform::SetElementText(libref.append_child("lib"), fuzz::kInstalledLibraryPath);
  const std::string several = document.ToBytes();
  add("several_libraries", several);
  // Half of the bytes end the file before its closing elements, so the XML is not well formed.
  add("cut_short", several.substr(0, several.size() / 2));
}

// The board preference profile and the system preferences file, as their writers
// write them, from a program folder without a settings file.
void PreferenceFileSeeds(Corpus& corpus) {
  const std::string noFolder = "/nonexistent-suite-fuzz/";
  board::TPCBiniData settings(0, noFolder);
  // The settings are captured by reference, so each call writes what they hold at that time: the
  // defaults first, then the edited values.
  const auto profile = [&](const std::string& name) {
    corpus.Add("pcb_profile", name, Text(settings.ProfileBytes()));
  };
  profile("defaults");
  settings.SetOnlineDRCMode(0);
  settings.SetRotationStep(450000);
  settings.SetTeardropStyle(2);
  settings.SetDisplayViasNet(1);
  settings.GetDrawMode()->SetPolygonsMode(1);
  settings.GetDrawMode()->SetSmartCopperMode(2);
  profile("edited");

  board::TInidata preferences(0, noFolder);
  const auto file = [&](const std::string& name) {
    std::string error;
    const std::string bytes = preferences.FileBytes(&error);
    // The writer signals failure by an empty result and puts the cause in the error text, so an
    // empty file can never be a valid seed here.
    if (bytes.empty()) {
      std::fprintf(stderr, "fuzz_seed_maker: the preferences %s cannot be written: %s\n", name.c_str(), error.c_str());
      std::exit(1);
    }
    corpus.Add("system_preferences", name, Text(bytes));
  };
  file("no_libraries");
  preferences.SetDocumentFolder("/home/\xE4\xB8\xAD\xE6\x96\x87/boards/");
  preferences.SetAutoSaveOn(0);
  // The folder and the file name are passed apart, and no such files need to exist: only their
  // entries in the written record matter.
  preferences.GetLibraryStack().AddFile("/opt/suite/Library/", "Parts.Symvar");
  preferences.GetLibraryStack().AddFile("/opt/suite/Library/", "Connectors.Symvar");
  file("two_libraries");
}

// The schematic editor's system preferences file: the defaults, and edited settings
// with three symbol libraries as the installed list writes them (the harness cannot
// load them, so they exercise the record and not the library).
void SchematicPreferenceFileSeeds(Corpus& corpus) {
  const std::string noFolder = "/nonexistent-suite-fuzz/";
  schematic::TInidata preferences(0, noFolder);
  corpus.Add("schematic_system_preferences", "defaults", Text(preferences.FileBytes()));

  platform::SysPrfFolders folders;
  // Fills every folder first, so that the lines below need to name just what differs. The cleared
  // auto-save folder gives the record an empty text.
  folders.SetDefaults(noFolder);
  folders.DocumentFolder = "/home/\xE4\xB8\xAD\xE6\x96\x87/sheets/";
  folders.AutoSaveFolder.clear();
  folders.AutoSaveOn = 0;
  folders.AutoSaveInterval = 45;
  std::vector<std::unique_ptr<schematic::TEFotrel>> entries;
  for (const char* name : {"Parts.Symvar", "Connectors.Symvar", "\xE5\x85\x83\xE4\xBB\xB6.Symvar"}) {
    entries.push_back(std::make_unique<schematic::TEFotrel>());
    entries.back()->SetFolder("/opt/suite/Library/");
    entries.back()->SetFileName(name);
    entries.back()->SetExtension(".Symvar");
  }
  std::string error;
  platform::SysPrfLibraryList libraries;
  libraries.Count = static_cast<std::int32_t>(entries.size());
  // The list asks for entries by number, counting from 1, so number 1 is entries[0]. The entries
  // are captured by reference and must stay alive until SysPrfFileBytes has returned.
  libraries.Write = [&](platform::RecordWriter& writer, std::int32_t number) {
    entries[static_cast<std::size_t>(number - 1)]->WriteBody(writer);
    return true;
  };
  const std::string bytes = platform::SysPrfFileBytes(folders, libraries, &error);
  if (bytes.empty()) {
    std::fprintf(stderr, "fuzz_seed_maker: the schematic preferences cannot be written: %s\n", error.c_str());
    std::exit(1);
  }
  corpus.Add("schematic_system_preferences", "three_libraries", Text(bytes));
}

// The first `parts` parts of a synthetic board with their pins, the nets these pins
// and the pours name, and the segments and vias of those nets.
bench::TSynthDescription FirstParts(const bench::TSynthDescription& whole, std::size_t parts) {
  // Works on a copy, so the caller's description stays whole. The steps build on each other: parts
  // decide the pins, pins and pours decide the nets, and nets decide segments and vias.
  bench::TSynthDescription cut = whole;
  // The smaller of the two sizes keeps resize from adding empty parts when fewer are there than
  // asked for.
  cut.Parts.resize(std::min(parts, whole.Parts.size()));
  std::set<std::string> refs, nets;
  for (const bench::TSynthPart& part : cut.Parts) refs.insert(part.Ref);
  // Must come before the nets are collected; otherwise the nets of dropped parts would be kept,
  // with their segments and vias.
  std::erase_if(cut.Pins, [&](const bench::TSynthPin& pin) { return !refs.contains(pin.Ref); });
  for (const bench::TSynthPin& pin : cut.Pins) nets.insert(pin.Net);
  // Pours are not cut down, so the nets they name have to remain even when no pin of the kept
  // parts is on them.
  for (const bench::TSynthPour& pour : cut.Pours) nets.insert(pour.Net);
  std::erase_if(cut.Nets, [&](const std::string& net) { return !nets.contains(net); });
  std::erase_if(cut.Segs, [&](const bench::TSynthSeg& seg) { return !nets.contains(seg.Net); });
  std::erase_if(cut.Vias, [&](const bench::TSynthVia& via) { return !nets.contains(via.Net); });
  return cut;
}

// Boards written by the board file writer: a new board, the board of every object
// kind, a live board with components, nets and a routed track saved through its
// snapshot, and the first 30 parts of the synthetic benchmark board: the whole board
// of 1,000 parts gives a seed of 500 kB, and the time of one run grows with the size.
void BoardFileSeeds(Corpus& corpus) {
  const auto add = [&corpus](const std::string& name, const board::TPureBrevanDatabase& snapshot) {
    RecordWriter writer;
    std::string detail;
    // A refused board ends the program with the writer's detail, before anything is stored under
    // its name.
    if (!board::WriteBoardStream(snapshot, writer, &detail)) {
      std::fprintf(stderr, "fuzz_seed_maker: the board %s cannot be written: %s\n", name.c_str(), detail.c_str());
      std::exit(1);
    }
    corpus.Add("board_file", name, writer.Data());
  };
  const auto saved = [&add](const std::string& name, board::TBrevanDatabase& live) {
    board::TPureBrevanDatabase snapshot;
    // The file writer takes a snapshot and not a live board, so the live ones are copied first.
    // The two boards above are passed without this step because they are snapshots already.
    board::CopyDatabaseToSnapshot(&live, &snapshot);
    add(name, snapshot);
  };
  add("new_board", board::TPureBrevanDatabase());
  add("every_kind", *board::testing::EveryKindBoard());
  saved("two_resistors", *board::testing::SmallLiveBoard());

  bench::TSynthDescription description;
  std::string error;
  if (!bench::ReadSynthFile(SUITE_SYNTH_BOARD_FILE, description, error)) {
    std::fprintf(stderr, "fuzz_seed_maker: %s\n", error.c_str());
    std::exit(1);
  }
  board::TBrevanDatabase synthetic;
  // The cut description exists only for the length of this call, so the board must be complete
  // when BuildSynthBoard returns.
  bench::BuildSynthBoard(FirstParts(description, 30), synthetic);
  saved("synthetic_30_parts", synthetic);
}

// Each object record of the board with every kind, behind its harness's selector.
void BoardRecordSeeds(Corpus& corpus) {
  const auto board = board::testing::EveryKindBoard();
  // The component and the track are references into the board above, which owns them. It has to
  // stay alive until the last record here is written.
  const board::TPurePCBComponent& component = *board->GetComponentSystem().GetClass(0)->GetComponent(1);
  const board::TPureTrack& track = *board->GetNetSystem().GetClass(0)->GetNet(1)->GetTrack(0);
  const auto add = [&corpus](const std::string& name, std::uint8_t selector,
                             const std::function<void(RecordWriter&)>& write) {
    // The selector goes in front and the opening tag is dropped. The numbers 0 to 9 below must
    // match the order in which the harness counts its readers; the names serve only as file names.
    corpus.Add("board_records", name, Seed({selector}, Write(write)));
  };
  add("dimensions", 0, [&](RecordWriter& w) { board::WriteDimensionSystemBlock(w, board->GetDimensionSystem(), board::TAttachedShapesAsStored()); });
  add("board_outline", 1, [&](RecordWriter& w) { board::WriteBoardSystemBlock(w, board->GetBoardSystem()); });
  add("copper_pour", 2, [&](RecordWriter& w) {
    board::WriteSmartCopperBlock(w, *board->GetSmartCopperSystem().GetPour(0), 1);
  });
  add("split_plane", 3, [&](RecordWriter& w) {
    board::WriteSplitMixPlaneBlock(w, *board->GetSplitMixPlaneSystem().GetPlane(0), 2);
  });
  add("via_style", 4, [&](RecordWriter& w) { board::WriteViaStyleBlock(w, *board->GetViaGroup().GetVia(1)); });
  add("component", 5, [&](RecordWriter& w) { board::WriteComponentBlock(w, component, board::TIdPositions(), 0); });
  add("track_segment", 6, [&](RecordWriter& w) { board::WriteTrackSegBlock(w, *track.GetSeg(0)); });
  add("placed_pad", 7, [&](RecordWriter& w) { board::WriteElecPadBlock(w, *component.GetPad(0), 1); });
  add("via", 8, [&](RecordWriter& w) { board::WriteElecViaBlock(w, *track.GetVia(0), 1); });
  add("flying_line", 9, [&](RecordWriter& w) { board::WriteSigFlyBlock(w, *track.GetFly(0)); });
}

// The net records of the board with every kind, behind the net harness's selector:
// a net with copper and a track, that track, class 0 with its nets, and a class of
// references.
void NetRecordSeeds(Corpus& corpus) {
  const auto board = board::testing::EveryKindBoard();
  const board::TPureNetSystem& system = board->GetNetSystem();
  const board::TPureNetClass& all = *system.GetClass(0);
  const board::TPureSingleNet& net = *all.GetNet(1);
  // A default context is passed to each net and track, where a save could hand over one of its
  // own.
  const board::TNetWriteContext asStored;
  const auto add = [&corpus](const std::string& name, std::uint8_t selector,
                             const std::function<void(RecordWriter&)>& write) {
    corpus.Add("net_records", name, Seed({selector}, Write(write)));
  };
  add("net", 0, [&](RecordWriter& w) { board::WriteNetBlock(w, net, 1, asStored); });
  add("track", 1, [&](RecordWriter& w) { board::WriteTrackBlock(w, net, *net.GetTrack(0), asStored); });
  add("class_of_nets", 2, [&](RecordWriter& w) {
    // A class has no single call here: its header, its nets one by one with their positions, and
    // its closing tag are written in turn. Without the tag at the end the reader would find no end
    // to the class.
    board::WriteNetClassHeader(w, all, 0);
    for (std::int32_t i = 0; i < all.GetNetCount(); ++i) board::WriteNetBlock(w, *all.GetNet(i), i, asStored);
    w.U8(board::tags::kNetClassClose);
  });
  add("class_of_references", 3, [&](RecordWriter& w) {
    board::WriteNetClassHeader(w, *system.GetClass(1), 1);
    // Class 1 refers to a net by the number 2 and does not store it again, unlike class 0 above
    // with its full nets.
    board::WriteNetRefBlock(w, 2);
    w.U8(board::tags::kNetClassClose);
  });
}

// Both netlist files of a small board (a component of two footprint names and texts
// in code page 936 in the binary one, a net without pins), and of an empty board.
void NetListSeeds(Corpus& corpus) {
  const std::vector<board::TNetListComponent> components{
      {"R1", "10K", {"AXIAL0.4"}}, {"U1", "OPAMP/DUAL", {"SO8"}}, {"C3", "\xE4\xB8\xAD", {"RAD0.1"}}};
  const std::vector<board::TNetListNet> nets{
      {"GND", {{"R1", "2"}, {"C3", "1"}, {"U1", "4"}}}, {"VCC", {{"R1", "1"}, {"J1.A", "3"}}}, {"NC", {}}};
  auto binaryComponents = components;
  // Added to a copy, so the text netlist below still gets one footprint name for each component.
  // NetListSeeds also names J1.A in a net although no such component is listed, in both files.
  binaryComponents[1].Footprints.push_back("DIP8");
  const auto binary = [&corpus](const std::string& name, const std::vector<board::TNetListComponent>& parts,
                                const std::vector<board::TNetListNet>& links) {
    corpus.Add("binary_netlist", name, Write([&](RecordWriter& w) { board::WriteBinaryNetList(w, parts, links); }));
  };
  binary("small_board", binaryComponents, nets);
  binary("empty_board", {}, {});
  const auto text = [&corpus](const std::string& name, const std::vector<board::TNetListComponent>& parts,
                              const std::vector<board::TNetListNet>& links) {
    std::string out;
    // Both writers append to the same text, components first and nets after them. If the first
    // fails, the second is not called and the program ends.
    if (!board::WriteTextComponents(out, parts) || !board::WriteTextNets(out, links)) {
      std::fprintf(stderr, "fuzz_seed_maker: the text netlist %s cannot be written\n", name.c_str());
      std::exit(1);
    }
    corpus.Add("text_netlist", name, Bytes(out.begin(), out.end()));
  };
  text("small_board", components, nets);
  text("empty_board", {}, {});
}

// ECO files: every kind of record and a renumbering block as the layout writes them,
// a header alone, and the forms the reader also takes (keywords in other letter
// case, LF line ends, empty lines between records).
void EcoFileSeeds(Corpus& corpus) {
  board::TEcoFile file;
  file.DocumentPath = "/home/ann/boards/amp.Brevan";
  file.DateTime = "2026-12-14";
  const auto record = [](std::uint8_t objectKind, std::uint8_t changeKind, std::initializer_list<const char*> fields) {
    board::TEcoModifyData data;
    data.SetObjectKind(objectKind);
    data.SetChangeKind(changeKind);
    // The layout is found by the pair of kinds and used without a test, so each pair below must
    // have one.
    const board::TEcoRecordLayout* layout = board::FindEcoLayout(objectKind, changeKind);
    std::size_t i = 0;
    // Values are matched to fields by position, so their order is that of the layout: for R1 and
    // R10, R1 goes to Fields[0] and R10 to Fields[1]. There may be fewer values than fields but
    // not more.
    for (const char* field : fields) data.SetField(layout->Fields[i++], field);
    return data;
  };
  const auto add = [&](board::TEcoModifyData data) {
    board::TEcoEntry entry;
    entry.Record = std::move(data);
    file.Entries.push_back(std::move(entry));
  };
  corpus.Add("eco_file", "header_only", Text(board::EcoHeaderBytes(file.DocumentPath, file.DateTime)));
  add(record(1, 1, {"U1", "10k", "R0805"}));
  // An empty text in the middle keeps its place, so the next value still lands in the third field.
  add(record(1, 2, {"U2", "", "SO8"}));
  add(record(1, 3, {"R1", "R10"}));
  add(record(1, 4, {"R10", "10k", "4k7"}));
  add(record(1, 5, {"R10", "R0805", "R0603"}));
  add(record(2, 1, {"VCC"}));
  add(record(2, 2, {"NetR1_2"}));
  add(record(2, 3, {"GND", "COMPONENT0", "1", "R1", "2"}));
  add(record(2, 4, {"SDA", "U1", "5", "R7", "1"}));
  add(record(2, 5, {"N1", "\u4E85\u7535"}));
  board::TEcoEntry block;
  block.IsSortBlock = true;
  // The two lines exchange R1 and R3, so each name is both an old and a new one inside the block.
  block.SortLines = {record(1, 6, {"R3", "R1"}), record(1, 6, {"R1", "R3"})};
  // Goes into the file directly, because the add above makes entries of single records and this
  // one is a block of lines.
  file.Entries.push_back(block);
  corpus.Add("eco_file", "every_kind", Text(board::EcoFileBytes(file)));
  corpus.Add("eco_file", "other_forms",
             Text(board::EcoHeaderBytes("a|b.Brevan", "14/12/2026") +
                  "addComponent\nU1|10k|R0805\n\n\r\nstartsortcomponentdesignator\r\nA|B\r\n"
                  "EndSortComponentDesignator\r\n\r\n"));
}

}  // namespace

// The import harnesses take outside files as they are: the hand-written schematic
// fixtures of the import tests and the DXF drawings kept beside them (written by
// ezdxf and by hand).
void ImportSeeds(Corpus& corpus) {
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::filesystem::path data = SUITE_IMPORT_TEST_DATA;
  corpus.Add("intaker_record", "every_record", read(data / "record_sheet.txt"));
  corpus.Add("intaker_token", "every_section", read(data / "token_sheet.sch"));
  std::vector<std::filesystem::path> drawings;
  for (const auto& entry : std::filesystem::directory_iterator(data / "seeds")) drawings.push_back(entry.path());
  // The order in which a directory is listed is unspecified; sorting gives the same sequence on
  // every machine. It also settles which file wins if two share a name up to the extension, since
  // that stem names the seed.
  std::sort(drawings.begin(), drawings.end());
  for (const auto& drawing : drawings) {
    const Bytes bytes = read(drawing);
    // Each drawing is read once and stored three times, because the three harnesses take the same
    // kind of file.
    for (const char* harness : {"dxf_file_read", "duvessa_import", "draxel_import"})
      corpus.Add(harness, drawing.stem().string(), bytes);
  }
}

int main(int argc, char** argv) {
  // A wrong call returns 2, while a writer or file failure further down exits with 1, so a script
  // can tell them apart.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  Corpus corpus(argv[1]);
  // The functions in other sources know only a sink, so a small function passes their seeds on to
  // the corpus, which outlives both calls.
  fuzz::SchematicFileSeeds([&](const std::string& harness, const std::string& name, const Bytes& bytes) {
    corpus.Add(harness, name, bytes);
  });
  fuzz::ProjectFileSeeds([&](const std::string& harness, const std::string& name, const Bytes& bytes) {
    corpus.Add(harness, name, bytes);
  });
  // Each of these functions builds its own objects and shares nothing but the corpus, so a new one
  // can be added anywhere. A failure in one ends the run and the seeds of those after it are not
  // written.
  PlatformSeeds(corpus);
  SettingsSeeds(corpus);
  ObjectSeeds(corpus);
  FootprintSeeds(corpus);
  LibrarySeeds(corpus);
  RuleSeeds(corpus);
  TrackSeeds(corpus);
  InstalledLibrarySeeds(corpus);
  SettingsFileSeeds(corpus);
  PreferenceFileSeeds(corpus);
  SchematicPreferenceFileSeeds(corpus);
  BoardFileSeeds(corpus);
  BoardRecordSeeds(corpus);
  InstalledListSeeds(corpus);
  NetRecordSeeds(corpus);
  NetListSeeds(corpus);
  EcoFileSeeds(corpus);
  ImportSeeds(corpus);
  return 0;
}
