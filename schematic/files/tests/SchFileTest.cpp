/*
 * Tests saving and loading of sheets, symbol libraries and templates on two levels: the byte
 * builders are compared with records written out by hand, and the file routines run over a scratch
 * folder and are checked field by field. Several round trips end by building the loaded document
 * again and comparing bytes, which also covers fields no check names. Building a file stores font
 * ids in the document's texts, so it changes the document. The later tests use damaged bytes and
 * failing saves and watch the message, the old file and the sheet's flags.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/RecordReader.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/SchFileLoader.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/files/tests/ByteFixture.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic::files {
namespace {

using testing::Bytes;
using testing::TScratchFolder;

// Makes 68 bytes: TLD. and 17 zero bytes, 46 characters of text and a line feed at offset 67. The
// tests of refused headers count on these offsets.
Bytes FileHeader() {
  Bytes b;
  b.raw("TLD.");
  for (int i = 0; i < 17; ++i) b.u8(0);
  return b.raw("No--1.0.0 File Structure Is Designed By Kelmir").u8(0x0A);
}

// The stream is a temporary, closed at the end of the statement, so a load that follows finds the
// complete file. Opening it discards earlier content, which lets the loops below reuse one path.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  platform::ReadFileBytes(path, bytes);
  return bytes;
}

// The sheet is not const because building it stores font ids in its texts. A failed build is
// reported with its reason, but the test goes on with whatever bytes there are.
std::vector<std::uint8_t> SheetBytes(TBaseToldanDataBase& sheet) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  EXPECT_TRUE(BuildSheetFile(sheet, bytes, &reason)) << reason;
  return bytes;
}

TEST(SchFileTest, AnEmptySheetIsTheHeaderTheFontsAndTheOptions) {
  TBaseToldanDataBase sheet;
  Bytes expected = FileHeader();
  // The second byte of each font record counts 1, 2, like the ids the texts get. This body has 12
  // bytes of fields and 2 + 15 for the name, 29 in all.
  expected.record(0xC8, Bytes().u8(0).u8(1).i32(500000).u8(50).i32(0).u8(0).text("Times New Roman"));
  // The options' font: 10 points of a new font object.
  expected.record(0xC8, Bytes().u8(0).u8(2).i32(1000000).u8(1).i32(0).u8(0).text("Arial"));
  Bytes options = Bytes()
                      .i32(0).i32(6000000).i32(200000).i32(35000000).i32(6).i32(4).u8(1).u8(0).i32(0xFFFFFF).i32(4)
                      .u8(1).u8(1).u8(1).u8(1).u8(0)
                      .u16(2)
                      .u8(1).i32(1000000).u8(1).i32(1000000).u8(1).i32(100000)
                      .u8(0).u8(0).u8(0).u8(0).u8(0)
                      .text("Templates\\A4.Toldot");
  // The options body is 61 bytes of fixed fields and 2 + 19 for the template name, 82 in all. The
  // bytes behind it are written for an empty sheet too: 0xDC with length 0, then 0xDD and 0x63.
  expected.u8(0x62).u16(82).raw(options.v).u8(0xDC).u16(0).u8(0xDD).u8(0x63);
  EXPECT_EQ(SheetBytes(sheet), expected.v);
}

// The header is enough for a sheet: no fonts, options or objects have to follow. Name, folder and
// flags come from the load itself, since these bytes hold none of them.
TEST(SchFileTest, AHeaderAloneLoadsAsAnEmptySheetWithItsNameAndFlags) {
  TScratchFolder folder;
  WriteFile(folder.Path() + "Empty.Toldan", FileHeader().v);
  TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Empty.Toldan");
  ASSERT_TRUE(loaded.Document);
  EXPECT_TRUE(loaded.Message.empty());
  EXPECT_EQ(loaded.Document->GetObjectCount(), 0);
  EXPECT_EQ(loaded.Document->GetFileName(), "Empty.Toldan");
  EXPECT_EQ(loaded.Document->GetFilePath(), folder.Path());
  EXPECT_EQ(loaded.Document->GetSaved(), 1);
  EXPECT_EQ(loaded.Document->GetModified(), 0);
}

TEST(SchFileTest, ASheetWithEveryKindReloadsFieldForFieldAndSavesAgainByteForByte) {
  TScratchFolder folder;
  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  std::string error;
  ASSERT_TRUE(SaveSheet(sheet, folder.Path(), "All.Toldan", &error)) << error;
  EXPECT_EQ(sheet.GetSaved(), 1);
  EXPECT_EQ(sheet.GetModified(), 0);
  const std::vector<std::uint8_t> saved = FileBytes(folder.Path() + "All.Toldan");

  TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "All.Toldan");
  ASSERT_TRUE(loaded.Document) << loaded.Message;
  TBaseToldanDataBase& back = *loaded.Document;
  EXPECT_EQ(back.GetBusCount(), 2);
  // The second bus has no segments and has to come back that way instead of being dropped.
  EXPECT_EQ(back.GetBus(1)->GetSegmentCount(), 0);
  ASSERT_EQ(back.GetWireCount(), 1);
  EXPECT_EQ(back.GetWire(0)->GetSegmentCount(), 3);
  EXPECT_EQ(back.GetWire(0)->GetColor(), 0x123456u);
  EXPECT_EQ(back.GetWire(0)->GetSegment(1)->GetNode().GetLocation(), (TPoint{1000000, 0}));
  EXPECT_EQ(back.GetBusEntry(0)->GetStartNode().GetLocation(), (TPoint{0, 1000000}));
  EXPECT_EQ(back.GetBusEntry(0)->GetStartNode().GetVisible(), 0);
  EXPECT_EQ(back.GetBusEntry(0)->GetOffset(), (TPoint{1000000, -2000000}));
  EXPECT_EQ(back.GetJunction(0)->GetRadius(), sheet.GetJunction(0)->GetRadius());
  EXPECT_EQ(back.GetPowerPort(0)->GetNameText().GetText(), "VCC");
  EXPECT_EQ(back.GetPowerPort(0)->GetOrientation(), 180);
  EXPECT_EQ(back.GetNetLabel(0)->GetNetName(), "CLK");
  EXPECT_EQ(back.GetNetLabel(0)->GetSize(), 800000);
  EXPECT_EQ(back.GetNetLabel(0)->GetFont().Name, "Times New Roman");
  EXPECT_EQ(back.GetSheetSymbol(0)->GetEntry(0)->GetNameText().GetText(), "VIN");
  EXPECT_EQ(back.GetSheetSymbol(0)->GetEntry(0)->GetOwnerId(), 1);
  EXPECT_EQ(back.GetNoERC(0)->GetLocation(), (TPoint{3000000, 0}));
  EXPECT_EQ(back.GetPort(0)->GetEndPoint(), (TPoint{0, 0}));
  const TSchComponent& component = *back.GetComponent(0);
  EXPECT_EQ(component.GetOrientation(), 90);
  EXPECT_EQ(component.GetPartListCount(), 2);
  EXPECT_EQ(component.GetPart(0)->GetPinCount(), 3);
  EXPECT_EQ(component.GetPart(0)->GetPin(2)->GetConnectTo(), "GND");
  EXPECT_EQ(component.GetPart(0)->GetPlanarSystem().GetObjectCount(), 9);
  EXPECT_EQ(component.GetParameterCount(), 2);  // the one kept out of sheets is not stored
  EXPECT_EQ(component.GetParameter(0)->GetValueLocked(), 1);
  EXPECT_EQ(component.GetParameter(0)->GetFont().Name, "Arial");
  EXPECT_EQ(component.GetParameter(0)->GetSize(), 700000);
  EXPECT_EQ(component.GetDesignatorText().GetText(), sheet.GetComponent(0)->GetDesignatorText().GetText());
  EXPECT_EQ(back.GetSheetGraphics()->GetObjectCount(), 9);
  EXPECT_EQ(back.GetSheetGraphics()->GetText(0)->GetFont().Name, "Courier New");
  EXPECT_EQ(back.GetSheetGraphics()->GetText(0)->GetOrientation(), 90);
  EXPECT_EQ(back.GetTemplateGraphics()->GetTextCount(), 1);
  EXPECT_EQ(back.GetOption()->GetStandardStyle(), 3);
  EXPECT_EQ(back.GetOption()->GetSheetWidth(), 315000000);
  EXPECT_EQ(back.GetOption()->GetGridGroup()->GetSnapGrid(), 50000);
  ASSERT_EQ(back.GetOption()->GetRemarkInfo()->GetCount(), 1);
  EXPECT_EQ(back.GetOption()->GetRemarkInfo()->GetItem(0)->GetValue(), "Amplifier");

  // Building the loaded sheet again has to give the saved file exactly, which catches fields,
  // record order and font ids that the checks above do not name.
  EXPECT_EQ(SheetBytes(back), saved);
}

TEST(SchFileTest, LoadedPinsHaveTheirNodeAndMarkAtTheirConnectionEnd) {
  TScratchFolder folder;
  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  std::string error;
  ASSERT_TRUE(SaveSheet(sheet, folder.Path(), "Pins.Toldan", &error)) << error;
  TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Pins.Toldan");
  ASSERT_TRUE(loaded.Document) << loaded.Message;
  std::int32_t pins = 0;
  for (std::int32_t c = 0; c < loaded.Document->GetComponentCount(); ++c) {
    const TSchComponent& component = *loaded.Document->GetComponent(c);
    for (std::int32_t p = 0; p < component.GetPartCount(); ++p) {
      const TPart* part = component.GetPart(p);
      // GetPart can give null for an index below GetPartCount, so such a gap is skipped.
      if (part == nullptr) continue;
      for (const TPin* pin : part->GetPins()) {
        // The node and the mark have locations of their own; after a load both have to agree with
        // the pin's.
        EXPECT_EQ(pin->GetJunction().GetLocation(), pin->GetLocation());
        EXPECT_EQ(pin->GetMark().GetLocation(), pin->GetLocation());
        ++pins;
      }
    }
  }
  // Guards the loops above: without a single pin they would pass with nothing checked.
  EXPECT_GT(pins, 0);
}

TEST(SchFileTest, ACustomSizeSheetReloadsWithItsCustomSize) {
  TScratchFolder folder;
  TBaseToldanDataBase sheet;
  // Only the width is set, and the custom style is switched on to make it count. The height comes
  // back as 6000000, the value a new sheet has.
  sheet.GetOption()->SetCustomWidth(50000000);
  sheet.GetOption()->SetUseCustomStyle(1);
  std::string error;
  ASSERT_TRUE(SaveSheet(sheet, folder.Path(), "Custom.Toldan", &error));
  TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Custom.Toldan");
  ASSERT_TRUE(loaded.Document);
  EXPECT_EQ(loaded.Document->GetOption()->GetSheetWidth(), 50000000);
  EXPECT_EQ(loaded.Document->GetOption()->GetSheetHeight(), 6000000);
}

TEST(SchFileTest, TenWiresAreTenWireRecordsAfterTheFontsAndOptions) {
  TBaseToldanDataBase sheet;
  TWire wire;
  TWireSeg segment;
  segment.SetEndPoint({1000000, 0});
  wire.AppendSegmentCopy(&segment);
  // The same wire object goes in ten times and has to come out as ten separate records.
  for (int i = 0; i < 10; ++i) sheet.AddWire(&wire);
  const std::vector<std::uint8_t> bytes = SheetBytes(sheet);
  TBaseToldanDataBase empty;
  const std::vector<std::uint8_t> head = SheetBytes(empty);
  // Wires bring no font and change no option, so the file starts with exactly the bytes of an
  // empty sheet and the wires can be compared as the remainder.
  ASSERT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  // For each wire: 0x9A with a 5-byte body (the colour 0x800000 and a 1), one 0x9C segment holding
  // both end points, and 0x9B to close the wire.
  Bytes wires;
  for (int i = 0; i < 10; ++i)
    wires.u8(0x9A).u16(5).i32(0x800000).u8(1).record(0x9C, Bytes().pt(0, 0).pt(1000000, 0)).u8(0x9B);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(head.size()), bytes.end()), wires.v);
}

TEST(SchFileTest, TheFontPassGivesEveryTextItsEntry) {
  TScratchFolder folder;
  symvar::TBaseSymvarDataBase library;
  TSchComponent component;
  component.AddNewPart();
  component.GetDesignatorText().SetSize(1000000);  // the default font at 10 points
  library.AddComponent(&component, 0);
  std::string error;
  ASSERT_TRUE(SaveLibrary(library, folder.Path(), "Ten.Symvar", &error));
  // Saving leaves the ids in the library it was given. The designator at 1000000 got entry 2 and
  // the untouched comment at 500000 entry 1; the loaded copy has to turn these ids back into the
  // same sizes.
  EXPECT_EQ(library.GetComponent(0)->GetDesignatorText().GetFontId(), 2);  // the library's second default
  EXPECT_EQ(library.GetComponent(0)->GetCommentText().GetFontId(), 1);
  TLoaded<symvar::TBaseSymvarDataBase> loaded = LoadLibrary(folder.Path(), "Ten.Symvar");
  ASSERT_TRUE(loaded.Document);
  EXPECT_EQ(loaded.Document->GetComponent(0)->GetDesignatorText().GetSize(), 1000000);
  EXPECT_EQ(loaded.Document->GetComponent(0)->GetCommentText().GetSize(), 500000);

  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  std::vector<std::uint8_t> first = SheetBytes(sheet);
  // Ids in the table start at 1, so a 0 would mean that the pass did not reach the text. Component
  // parameters, sheet graphics and ports are three separate places it has to visit.
  EXPECT_NE(sheet.GetComponent(0)->GetParameter(0)->GetFontId(), 0);
  EXPECT_NE(sheet.GetSheetGraphics()->GetText(0)->GetFontId(), 0);
  EXPECT_NE(sheet.GetPort(0)->GetFontId(), 0);
  EXPECT_EQ(SheetBytes(sheet), first);  // the pass gives the same ids again
}

TEST(SchFileTest, TheTextsOfPortsSymbolsAndEntriesKeepTheirFontsThroughSaveAndLoad) {
  struct Case {
    const char* name;
    // The accessor works on whichever sheet it is given, so the same one changes the text before
    // the save and finds it again in the loaded sheet.
    std::function<TText&(TBaseToldanDataBase&)> text;
  };
  // The lambdas name TText& as their result because a deduced type would be a copy, which this
  // std::function cannot return as a reference.
  const Case cases[] = {
      {"port", [](TBaseToldanDataBase& s) -> TText& { return s.GetPort(0)->GetNameText(); }},
      {"sheet symbol designator", [](TBaseToldanDataBase& s) -> TText& { return s.GetSheetSymbol(0)->GetDesignatorText(); }},
      {"sheet symbol file name", [](TBaseToldanDataBase& s) -> TText& { return s.GetSheetSymbol(0)->GetFileNameText(); }},
      {"sheet entry", [](TBaseToldanDataBase& s) -> TText& { return s.GetSheetSymbol(0)->GetEntry(0)->GetNameText(); }},
      {"power port", [](TBaseToldanDataBase& s) -> TText& { return s.GetPowerPort(0)->GetNameText(); }},
  };
  TScratchFolder folder;
  for (const Case& c : cases) {
    // A fresh sheet for each case keeps the change to one text, so a failure points to that kind
    // of text.
    TBaseToldanDataBase sheet;
    testing::FillSheet(sheet);
    TText& text = c.text(sheet);
    // Starts from the text's own font so that only the name differs; the size is set by its own
    // call.
    platform::CanvasFont font = text.GetFont();
    font.Name = "Arial";
    text.SetFont(font);
    text.SetSize(700000);
    std::string error;
    ASSERT_TRUE(SaveSheet(sheet, folder.Path(), "Fonts.Toldan", &error)) << error;
    TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Fonts.Toldan");
    ASSERT_TRUE(loaded.Document) << loaded.Message;
    const TText& back = c.text(*loaded.Document);
    EXPECT_EQ(back.GetFont().Name, "Arial") << c.name;
    EXPECT_EQ(back.GetSize(), 700000) << c.name;
    EXPECT_EQ(SheetBytes(*loaded.Document), FileBytes(folder.Path() + "Fonts.Toldan")) << c.name;
  }
}

TEST(SchFileTest, FontIdsMissingFromTheTableKeepTheTextsFonts) {
  TScratchFolder folder;
  Bytes file = FileHeader();
  // The file has no font record and no options record. The label asks for font 9, finds no entry
  // and stays with Times New Roman at 800000.
  file.record(0xA4, Bytes().i32(0).u16(9).pt(0, 0).u8(0).text("N1"));
  file.u8(0x55);  // a stray byte between records
  // This record and the next share one layout and differ in their tag: one arc ends up in the
  // sheet's own graphics, the other in the template's.
  file.record(0x6D, Bytes().i32(0).i32(1800000).u8(1).pt(0, 0).i32(0).i32(1000000).i32(1000000).pt(0, 0).pt(0, 0));
  file.record(0xD2, Bytes().i32(0).i32(1800000).u8(1).pt(5, 5).i32(0).i32(1000000).i32(1000000).pt(0, 0).pt(0, 0));
  // The two texts differ in how the string is stored. The bytes 1, 0 are a string that is present
  // but empty (length plus one, then length), and the text loads as empty. A single 0 stands for
  // no string, and the text comes back as "Text".
  file.record(0x67, Bytes().u16(1).pt(0, 0).u8(0).u8(1).u8(0).i32(0).u8(1).u8(0));
  file.record(0x67, Bytes().u16(1).pt(0, 0).u8(0).u8(1).u8(0).i32(0).u8(0));
  WriteFile(folder.Path() + "Fonts.Toldan", file.v);
  TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Fonts.Toldan");
  ASSERT_TRUE(loaded.Document) << loaded.Message;
  const TNetLabel& label = *loaded.Document->GetNetLabel(0);
  EXPECT_EQ(label.GetFont().Name, "Times New Roman");
  EXPECT_EQ(label.GetSize(), 800000);
  EXPECT_EQ(loaded.Document->GetSheetEllipticalArcCount(), 1);
  EXPECT_EQ(loaded.Document->GetTemplateGraphics()->GetEllipticalArcCount(), 1);
  EXPECT_EQ(loaded.Document->GetGraphicText(1, 0)->GetText(), "");
  EXPECT_EQ(loaded.Document->GetGraphicText(1, 1)->GetText(), "Text");
}

TEST(SchFileTest, LibrariesSortOnLoadAndTemplatesChooseTheirContainer) {
  TScratchFolder folder;
  symvar::TBaseSymvarDataBase library;
  for (const char* reference : {"U2", "u1", "R5"}) {
    TSchComponent component;
    testing::FillComponent(component, reference, 0);
    component.SetLibrary(folder.Path() + "Lib.Symvar");
    library.AddComponent(&component, 0);
  }
  std::string error;
  ASSERT_TRUE(SaveLibrary(library, folder.Path(), "Lib.Symvar", &error)) << error;
  EXPECT_EQ(library.GetFileName(), "Lib.Symvar");
  EXPECT_EQ(library.GetStored(), 1);
  TLoaded<symvar::TBaseSymvarDataBase> loaded = LoadLibrary(folder.Path(), "Lib.Symvar");
  ASSERT_TRUE(loaded.Document) << loaded.Message;
  ASSERT_EQ(loaded.Document->GetComponentCount(), 3);
  // The order after loading ignores case: R5, u1, U2. A plain byte comparison would put U2 before
  // u1, as U is 0x55 and u is 0x75.
  EXPECT_EQ(loaded.Document->GetComponent(0)->GetLibraryRef(), "R5");
  EXPECT_EQ(loaded.Document->GetComponent(1)->GetLibraryRef(), "u1");
  EXPECT_EQ(loaded.Document->GetComponent(2)->GetLibraryRef(), "U2");
  EXPECT_EQ(loaded.Document->GetComponent(0)->GetParameterCount(), 2);  // the library's filter
  EXPECT_EQ(loaded.Document->GetComponent(0)->GetLibrary(), folder.Path() + "Lib.Symvar");
  // Saved again in the loaded order, the file is the same as one saved in that order.
  symvar::TBaseSymvarDataBase sorted;
  // Indices 2, 1, 0 of the library are R5, u1 and U2, the order of the loaded one; saving did not
  // reorder the library itself.
  for (int i : {2, 1, 0}) sorted.AddComponent(library.GetComponent(i), 0);
  std::vector<std::uint8_t> first, second;
  ASSERT_TRUE(BuildLibraryFile(sorted, first, &error));
  ASSERT_TRUE(BuildLibraryFile(*loaded.Document, second, &error));
  EXPECT_EQ(first, second);

  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  for (std::int32_t flag : {0, 1}) {
    ASSERT_TRUE(SaveTemplate(sheet, folder.Path(), "A3.Toldot", flag, &error)) << error;
    EXPECT_EQ(sheet.GetSaved(), 0);  // a template save leaves the sheet's flags
    const std::vector<std::uint8_t> bytes = FileBytes(folder.Path() + "A3.Toldot");
    TLoaded<TBaseToldanDataBase> asTemplate = LoadTemplate(folder.Path(), "A3.Toldot", 1);
    ASSERT_TRUE(asTemplate.Document);
    // The save flag chooses what is stored: 0 gives nine objects, as many as the sheet's own
    // graphics hold, and 1 gives two. The load flag is separate and decides whether they land in
    // the template's graphics or in the sheet's.
    const std::int32_t expected = flag != 0 ? 2 : 9;
    EXPECT_EQ(asTemplate.Document->GetTemplateGraphics()->GetObjectCount(), expected) << flag;
    EXPECT_EQ(asTemplate.Document->GetSheetGraphics()->GetObjectCount(), 0);
    // Loading as a template also notes the file's full path in the options.
    EXPECT_EQ(asTemplate.Document->GetOption()->GetTemplateFile(), folder.Path() + "A3.Toldot");
    TLoaded<TBaseToldanDataBase> asSheet = LoadTemplate(folder.Path(), "A3.Toldot", 0);
    EXPECT_EQ(asSheet.Document->GetSheetGraphics()->GetObjectCount(), expected);
    EXPECT_EQ(asSheet.Document->GetSaved(), 1);
    std::vector<std::uint8_t> again;
    // Flag 0 fits both rounds: the loaded sheet already holds the chosen objects as its own
    // graphics, so storing those gives the same bytes again.
    ASSERT_TRUE(BuildTemplateFile(*asSheet.Document, 0, again, &error));
    EXPECT_EQ(again, bytes) << flag;
  }
}

TEST(SchFileTest, DamagedFilesAreRefusedWithTheFormatMessageAndNothingLoaded) {
  TScratchFolder folder;
  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  const std::vector<std::uint8_t> good = SheetBytes(sheet);
  const std::string path = folder.Path() + "Cut.Toldan";
  // Cuts after the header, every few bytes so that each record is cut somewhere: a cut
  // between records loads the part before it, any other is refused; none reads past
  // the data or loads half a record.
  int refused = 0, cuts = 0;
  for (std::size_t size = kHeaderSize + 1; size < good.size(); size += 5) {
    ++cuts;
    WriteFile(path, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
    TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Cut.Toldan");
    if (loaded.Document) continue;
    ++refused;
    EXPECT_EQ(loaded.Message, "Stream read error: " + path) << size;
  }
  // A loader that returned the part read so far for each cut would refuse none of them and fail
  // here.
  EXPECT_GT(refused, cuts / 2);

  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Each case has one defect behind a good header. The font announces 29 bytes and brings 5. The
  // 0xFFFF body has its bytes, since 70000 follow, and is refused for its length. The second 0xAA
  // record stops right after its body. The component announces 60000 bytes and brings 3. The wire
  // has its segment but no 0x9B.
  const Case cases[] = {
      {"inside the first font", Bytes().raw(FileHeader().v).u8(0xC8).u16(29).raw("Times")},
      {"body over the buffer", Bytes().raw(FileHeader().v).u8(0x65).u16(0xFFFF).raw(std::vector<std::uint8_t>(70000, 1))},
      {"no close tag", Bytes().raw(FileHeader().v).record(0xAA, Bytes().i32(255).pt(0, 0)).raw(
                           std::vector<std::uint8_t>{0xAA, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"component longer than the data", Bytes().raw(FileHeader().v).u8(0x78).u16(60000).raw("abc")},
      {"wire without its close tag", Bytes().raw(FileHeader().v).u8(0x9A).u16(5).i32(0).u8(1).record(0x9C, Bytes().pt(0, 0).pt(1, 1))},
  };
  for (const Case& c : cases) {
    WriteFile(path, c.bytes.v);
    TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Cut.Toldan");
    EXPECT_FALSE(loaded.Document) << c.name;
    EXPECT_EQ(loaded.Message, "Stream read error: " + path) << c.name;
  }

  // Bytes that are no sheet: a wrong magic, a missing line feed, a header cut short,
  // nothing at all. Refused like a damaged file, never an empty sheet under the name.
  const std::vector<std::uint8_t> header = FileHeader().v;
  // A whole sheet file follows the altered header, so the one wrong byte is the reason for the
  // refusal and not a lack of data. Offset 4 is the first zero after TLD., which shows that the
  // zeros count as part of the magic; 67 is the line feed.
  const auto headerWith = [&](std::size_t at) {
    Bytes file = FileHeader();
    file.v[at] = 'X';
    file.raw(good);
    return file.v;
  };
  const Case notSheets[] = {
      {"wrong magic", Bytes().raw(headerWith(4))},
      {"no line feed", Bytes().raw(headerWith(67))},
      {"header cut short", Bytes().raw(std::vector<std::uint8_t>(header.begin(), header.begin() + 10))},
      {"empty file", Bytes()},
  };
  for (const Case& c : notSheets) {
    WriteFile(path, c.bytes.v);
    TLoaded<TBaseToldanDataBase> loaded = LoadSheet(folder.Path(), "Cut.Toldan");
    EXPECT_FALSE(loaded.Document) << c.name;
    EXPECT_EQ(loaded.Message, "Stream read error: " + path) << c.name;
  }

  // A missing file differs from a damaged one: the caller gets an empty document together with the
  // message, so a document alone does not mean that a file was read.
  TLoaded<TBaseToldanDataBase> missing = LoadSheet(folder.Path(), "None.Toldan");
  ASSERT_TRUE(missing.Document);
  EXPECT_EQ(missing.Message, "Can not find " + folder.Path() + "None.Toldan");
}

TEST(SchFileTest, AFailedSaveKeepsTheOldFileAndTheFlags) {
  TScratchFolder folder;
  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  std::string error;
  ASSERT_TRUE(SaveSheet(sheet, folder.Path(), "Keep.Toldan", &error));
  const std::vector<std::uint8_t> before = FileBytes(folder.Path() + "Keep.Toldan");
  // Both flags are set against what a successful save leaves (saved 1, modified 0), so a failed
  // save that touched them would show.
  sheet.SetModified(1);
  sheet.SetSaved(0);

  TPolygon polygon;
  // A polygon of 1279 vertices cannot be stored, and the error names the kind of object. The
  // refusal has to come before the file is replaced: the bytes on disk stay those of the first
  // save.
  polygon.SetVertexCount(1279);
  sheet.AddPolygon(TBaseToldanDataBase::kSheetGraphics, &polygon);
  EXPECT_FALSE(SaveSheet(sheet, folder.Path(), "Keep.Toldan", &error));
  EXPECT_NE(error.find("polygon"), std::string::npos);
  EXPECT_EQ(FileBytes(folder.Path() + "Keep.Toldan"), before);
  EXPECT_EQ(sheet.GetSaved(), 0);
  EXPECT_EQ(sheet.GetModified(), 1);

  TBaseToldanDataBase manyFonts;
  TText text;
  // Sizes 1000 to 1299 need 300 different font entries, more than the 255 a file can hold. The
  // save must leave nothing under the new name, not even a partial file.
  for (int i = 0; i < 300; ++i) {
    text.SetSize(1000 + i);
    manyFonts.AddText(TBaseToldanDataBase::kSheetGraphics, &text);
  }
  EXPECT_FALSE(SaveSheet(manyFonts, folder.Path(), "Fonts.Toldan", &error));
  EXPECT_NE(error.find("255 fonts"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "Fonts.Toldan"));

  EXPECT_FALSE(SaveSheet(sheet, folder.Path() + "no/such/folder/", "X.Toldan", &error));
  EXPECT_EQ(sheet.GetSaved(), 0);
}

}  // namespace
}  // namespace schematic::files
