// The outside libraries loaded from System/ of the program folder as the editor loads
// them: the sheet DXF exporter read back by ezdxf, the foreign ASCII exporter read
// back by the suite's own foreign import.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "plugins/import/intaker/IntakerFile.h"
#include "schematic/editor/shell/ExportToCad.h"
#include "schematic/exports/OutsideExports.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

namespace fs = std::filesystem;

// Runs the command through the shell with its error output merged into the normal one. Returns the
// exit code, or -1 when the command cannot be started or does not exit by itself, for instance
// when a signal ends it. If the pipe cannot be opened, the output is left untouched.
int RunCommand(const std::string& command, std::string* output) {
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  // Reads until the command closes its end; the status is collected after that, so a long output
  // cannot block the command on a full pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = ::pclose(pipe);
  *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TFolder {
 public:
  TFolder() {
    // mkdtemp replaces the X characters in place, so the pattern is kept in a string of its own
    // with writable data.
    std::string pattern = (fs::temp_directory_path() / "outside-libs-XXXXXX").string();
    Path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TFolder() {
    std::error_code ignored;
    fs::remove_all(Path, ignored);
  }
  fs::path Path;
};

// The program folder of the build, for the time of one test.
class OutsideLibraries : public ::testing::Test {
 protected:
  // The tests name their libraries relative to the program folder, so it has to be set before a
  // test body loads one.
  void SetUp() override { platform::SetProgramFolder(SUITE_PROGRAM_DIR); }
  void TearDown() override { platform::SetProgramFolder({}); }
  TFolder Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
};

// ---------------------------------------------------------------------------------
// The DXF file, read by ezdxf.

// One entity of the file as ezdxf reads it: its type, layer, text and points (mm).
struct TEntity {
  // The layout of the numbers depends on the type. A polyline has its closed flag (1 or 0) at
  // index 0 and then x and y in turn, so the y values are at the even indexes from 2. A circle has
  // its centre and radius, and an arc adds the start and end angles.
  std::string Type, Layer, Text;
  std::vector<double> Numbers;
};

// The DXF tests are skipped when this is false, so a machine without the Python module does not
// report failures.
bool HaveEzdxf() {
  std::string out;
  return fs::exists("/usr/bin/python3") && RunCommand("/usr/bin/python3 -c 'import ezdxf'", &out) == 0;
}

// Exports the prepared sheet through System/Morvane.so and reads the file back.
std::vector<TEntity> ExportAndRead(const TBaseToldanDataBase& sheet, std::uint8_t withTemplate,
                                   const fs::path& file) {
  std::string error;
  // Held until the function returns, because the export function looked up below lives in this
  // library.
  const auto library = platform::PluginLibrary::Load("System\\Morvane.dll", &error);
  EXPECT_TRUE(library) << error;
  // A function that returns a value cannot use the ASSERT macros, so a failed check is followed by
  // a return of no entities.
  if (!library) return {};
  auto* exportDxf = library->Find<outside::TExportAutoCadInfoExport>(outside::kExportAutoCadInfo);
  EXPECT_NE(exportDxf, nullptr);
  if (exportDxf == nullptr) return {};
  TBaseSchPlanarSystem planar;
  // The exporter does not take the sheet itself: Prepare first flattens it into the planar
  // container, with or without the template graphics.
  TExportToCad().Prepare(&sheet, &planar, withTemplate);
  // The exporter returns 1 for a file written and 0 for a failure.
  EXPECT_EQ(exportDxf(file.c_str(), 0, &planar), 1);
  std::string out;
  // Each entity on one line: type, layer, then its text or its numbers in mm.
  const int status = RunCommand(
      "/usr/bin/python3 -c 'import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace():\n"
      "    t = e.dxftype()\n"
      "    if t == \"TEXT\":\n"
      "        print(t, e.dxf.layer, \"|\" + e.dxf.text)\n"
      "    elif t == \"POLYLINE\":\n"
      "        v = [c for p in e.points() for c in (p[0], p[1])]\n"
      "        print(t, e.dxf.layer, int(e.is_closed), *[round(c, 4) for c in v])\n"
      "    elif t == \"CIRCLE\":\n"
      "        print(t, e.dxf.layer, round(e.dxf.center[0], 4), round(e.dxf.center[1], 4), round(e.dxf.radius, 4))\n"
      "    elif t == \"ARC\":\n"
      "        print(t, e.dxf.layer, round(e.dxf.center[0], 4), round(e.dxf.center[1], 4), round(e.dxf.radius, 4),\n"
      "              e.dxf.start_angle, e.dxf.end_angle)\n"
      "    else:\n"
      "        print(t, e.dxf.layer)\n"
      "' '" + file.string() + "'",
      &out);
  // The output is shown on failure and includes Python's error text, since RunCommand merges the
  // two streams.
  EXPECT_EQ(status, 0) << out;
  std::vector<TEntity> entities;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    TEntity entity;
    std::istringstream words(line);
    words >> entity.Type >> entity.Layer;
    if (entity.Type == "TEXT") {
      // A text may contain spaces, so the rest of the line is taken whole. The first "|" is the
      // mark the script puts in front, and a later one belongs to the text.
      std::getline(words, entity.Text);
      entity.Text = entity.Text.substr(entity.Text.find('|') + 1);
    } else {
      for (double number; words >> number;) entity.Numbers.push_back(number);
    }
    entities.push_back(entity);
  }
  return entities;
}

// A multiset, so the order of drawing does not matter but a text drawn twice is noticed.
std::multiset<std::string> Texts(const std::vector<TEntity>& entities) {
  std::multiset<std::string> texts;
  for (const TEntity& e : entities)
    if (e.Type == "TEXT") texts.insert(e.Text);
  return texts;
}

// A type that does not occur has no entry at all, so an unexpected kind of entity also fails a
// comparison with a complete map.
std::map<std::string, int> CountByType(const std::vector<TEntity>& entities) {
  std::map<std::string, int> counts;
  for (const TEntity& e : entities) ++counts[e.Type];
  return counts;
}

TText NamedText(const char* name, TPoint at) {
  TText text;
  text.SetText(name);
  text.SetLocation(at);
  return text;
}

// The length is the same for all pins made here, and the orientation is given in degrees.
TPin MakePin(const char* name, const char* number, TPoint at, std::int32_t orientation, std::uint8_t hidden) {
  TPin pin;
  pin.SetLocation(at);
  pin.SetOrientation(orientation);
  pin.SetLength(3000000);
  pin.GetNameText().SetText(name);
  pin.GetDesignatorText().SetText(number);
  pin.SetHidden(hidden);
  return pin;
}

// Adds a component with one part, whose body is a rectangle 6000000 wide and 2000000 high with its
// top left corner at the given point. The pins keep the sheet positions they were made with; they
// are not moved to the component.
void AddComponent(TBaseToldanDataBase& sheet, const char* designator, const char* comment, TPoint at,
                  const std::vector<TPin>& pins) {
  TSchComponent component;
  component.SetLocation(at);
  // A part has to exist before the current one is taken and dereferenced in the next step.
  component.AddNewPart();
  TPart& part = *component.GetCurrentPart();
  part.SetLocation(at);
  TRectangle body;
  body.SetLocation(at);
  body.SetCorner({at.X + 6000000, at.Y - 2000000});
  part.AddCopyRectangle(&body);
  for (const TPin& pin : pins) part.AddCopyPin(&pin);
  component.GetDesignatorText().SetText(designator);
  // The designator sits above the body and the comment below it, since y grows upwards on a sheet.
  component.GetDesignatorText().SetLocation({at.X, at.Y + 1000000});
  component.GetCommentText().SetText(comment);
  component.GetCommentText().SetLocation({at.X, at.Y - 3000000});
  component.AddFootprint("AXIAL0.4", "");
  // Footprints are numbered from 1, so this selects the one just added.
  component.SetCurrentFootprint(1);
  component.SetLibraryRef("RES2");
  sheet.AddComponent(&component);
}

TEST_F(OutsideLibraries, DxfOfASheetHoldsTheFlattenedObjects) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing (scripts/setup.sh installs it)";
  TBaseToldanDataBase sheet;
  TNoERC mark;
  mark.SetLocation({0, 0});
  sheet.AddNoERC(&mark);
  // One power port of each style from 0 to 6, placed 5000000 apart so that they do not overlap,
  // and named after the style to tell which names get drawn.
  for (std::uint8_t style = 0; style <= 6; ++style) {
    TPowerPort power;
    power.SetStyle(style);
    power.SetLocation({20000000 + style * 5000000, 0});
    power.GetNameText().SetText("P" + std::to_string(style));
    power.GetNameText().SetVisible(1);
    sheet.AddPowerPort(&power);
  }
  // The hidden pin lies 10000000 below the shown one, in a row that nothing else on the sheet
  // uses, so a stray stroke of it can be recognised by its y alone.
  AddComponent(sheet, "U1", "CHIP", {0, 30000000},
               {MakePin("SHOWN", "1", {-3000000, 30000000}, 0, 0),
                MakePin("HIDDEN", "2", {-3000000, 20000000}, 0, 1)});
  const std::vector<TEntity> entities = ExportAndRead(sheet, 0, Folder.Path / "sheet.dxf");

  // The no-ERC mark at (0, 0): (-400000, 400000)-(400000, -400000) and
  // (400000, 400000)-(-400000, -400000), in millimetres.
  const double k = 1.016;
  std::vector<std::vector<double>> crossing;
  // Five numbers are the closed flag and two points, which means a single stroke. Of these, the
  // ones that start within 1.1 mm of the origin belong to the mark; the other objects lie further
  // away.
  for (const TEntity& e : entities)
    if (e.Type == "POLYLINE" && e.Numbers.size() == 5 && std::abs(e.Numbers[1]) < 1.1 && std::abs(e.Numbers[2]) < 1.1)
      crossing.push_back(e.Numbers);
  // The leading 0 says that the stroke is open. The half size of 400000 units comes out as 1.016
  // mm, and the strokes must come in this order.
  EXPECT_EQ(crossing, (std::vector<std::vector<double>>{{0, -k, k, k, -k}, {0, k, k, -k, -k}}));

  const std::multiset<std::string> texts = Texts(entities);
  // All seven ports have a visible name, but it is drawn for styles 0 to 3 and left out for 4 to
  // 6. The "1" is the number of the shown pin.
  for (const char* shown : {"P0", "P1", "P2", "P3", "SHOWN", "1", "U1", "CHIP"})
    EXPECT_EQ(texts.count(shown), 1u) << shown;
  for (const char* absent : {"P4", "P5", "P6", "HIDDEN", "2"}) EXPECT_EQ(texts.count(absent), 0u) << absent;
  // Nothing of the hidden pin: no stroke reaches its row (y 20000000 world units).
  for (const TEntity& e : entities)
    if (e.Type == "POLYLINE")
      for (std::size_t i = 2; i < e.Numbers.size(); i += 2) EXPECT_GT(std::abs(e.Numbers[i] - 50.8), 0.5);
}

TEST_F(OutsideLibraries, EveryObjectOfASmallSheetAppearsInTheDxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing (scripts/setup.sh installs it)";
  TBaseToldanDataBase sheet;
  TBus bus;
  TBusSeg busSegment;
  busSegment.SetStartPoint({0, 0});
  busSegment.SetEndPoint({0, 10000000});
  bus.AppendSegmentCopy(&busSegment);
  sheet.AddBus(&bus);
  TBusEntry entry;
  entry.Init();
  sheet.AddBusEntry(&entry);
  // Two and three points give one and two segments, so the two wires add three strokes.
  for (const std::vector<TPoint>& points : {std::vector<TPoint>{{1000000, 0}, {5000000, 0}},
                                            std::vector<TPoint>{{1000000, 2000000}, {5000000, 2000000}, {5000000, 6000000}}}) {
    TWire wire;
    // Starts at 1 because a segment joins a point to the one before it.
    for (std::size_t i = 1; i < points.size(); ++i) {
      TWireSeg segment;
      segment.SetStartPoint(points[i - 1]);
      segment.SetEndPoint(points[i]);
      wire.AppendSegmentCopy(&segment);
    }
    sheet.AddWire(&wire);
  }
  sheet.GetWire(1)->GetSegment(1)->SetVisible(0);  // a hidden stroke is kept, on its own layer
  for (const char* name : {"NET_A", "NET_B"}) {
    TNetLabel label;
    label.SetNetName(name);
    sheet.AddNetLabel(&label);
  }
  TNoERC mark;
  sheet.AddNoERC(&mark);
  TSheetSymbol symbol;
  symbol.SetLocation({40000000, 40000000});
  symbol.SetBottomRight({50000000, 30000000});
  symbol.GetDesignatorText().SetText("S1");
  symbol.GetFileNameText().SetText("child.Toldan");
  TSheetEntry sheetEntry;
  sheetEntry.GetNameText().SetText("IN1");
  sheetEntry.SetLocation({40000000, 38000000});
  symbol.AddEntryCopy(&sheetEntry);
  sheet.AddSheetSymbol(&symbol);
  TPort port;
  port.GetNameText().SetText("PORT1");
  port.SetLength(4000000);
  sheet.AddPort(&port);
  TPowerPort power;
  // This style gives the single circle of the drawing, next to the stroke of the port's stem.
  power.SetStyle(TBasePowerPort::kCircle);
  power.GetNameText().SetText("VCC");
  sheet.AddPowerPort(&power);
  AddComponent(sheet, "R1", "10k", {60000000, 0}, {MakePin("P", "1", {57000000, 0}, 0, 0)});
  TText note = NamedText("NOTE", {0, 50000000});
  sheet.AddText(TBaseToldanDataBase::kSheetGraphics, &note);
  TArc arc;
  arc.SetStartAngle(0);
  arc.SetEndAngle(900000);
  sheet.AddArc(TBaseToldanDataBase::kSheetGraphics, &arc);

  const std::vector<TEntity> entities = ExportAndRead(sheet, 0, Folder.Path / "every.dxf");
  // Counted here from the sheet by the flattening rules: strokes are polylines
  // (bus 1, bus entry 1, wire segments 3, no-ERC 2, power port stem 1, pin 1),
  // outlines are closed polylines (symbol box 1, entry 1, port 1, the part's body 1);
  // the power port's circle; the free arc; one text per net label, symbol text,
  // entry, port, power port (style 0), pin name and number, designator, comment and
  // the free note.
  EXPECT_EQ(CountByType(entities),
            (std::map<std::string, int>{{"POLYLINE", 13}, {"CIRCLE", 1}, {"ARC", 1}, {"TEXT", 12}}));
  // Two net labels, two symbol texts, the entry, two ports, two pin texts, designator, comment and
  // note make 12. The component's library reference and footprint are not drawn.
  EXPECT_EQ(Texts(entities), (std::multiset<std::string>{"NET_A", "NET_B", "S1", "child.Toldan", "IN1", "PORT1",
                                                          "VCC", "P", "1", "R1", "10k", "NOTE"}));
  int closed = 0, hidden = 0;
  for (const TEntity& e : entities) {
    // The first number of a polyline is its closed flag, so this counts the four outlines and
    // leaves out the nine open strokes.
    if (e.Type == "POLYLINE" && !e.Numbers.empty() && e.Numbers[0] == 1) ++closed;
    if (e.Layer == "Hidden") ++hidden;
  }
  EXPECT_EQ(closed, 4);
  EXPECT_EQ(hidden, 1);
}

TEST_F(OutsideLibraries, EmptySheetDxfHoldsItsGraphicsAndTheTemplateWhenAsked) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing (scripts/setup.sh installs it)";
  TBaseToldanDataBase sheet;
  TText own = NamedText("SHEET", {0, 0});
  sheet.AddText(TBaseToldanDataBase::kSheetGraphics, &own);
  TText title = NamedText("TEMPLATE", {0, 1000000});
  sheet.AddText(TBaseToldanDataBase::kTemplateGraphics, &title);
  TRectangle frame;
  sheet.AddRectangle(TBaseToldanDataBase::kTemplateGraphics, &frame);
  // The same sheet is exported twice with just the template flag changed, so the frame and the
  // title in the second file can come from nothing else.
  const std::vector<TEntity> without = ExportAndRead(sheet, 0, Folder.Path / "a.dxf");
  EXPECT_EQ(Texts(without), (std::multiset<std::string>{"SHEET"}));
  EXPECT_EQ(without.size(), 1u);
  const std::vector<TEntity> with = ExportAndRead(sheet, 1, Folder.Path / "b.dxf");
  EXPECT_EQ(Texts(with), (std::multiset<std::string>{"SHEET", "TEMPLATE"}));
  // The template rectangle is the polyline; the sheet's own text and the title are the two texts.
  EXPECT_EQ(CountByType(with), (std::map<std::string, int>{{"POLYLINE", 1}, {"TEXT", 2}}));
}

TEST_F(OutsideLibraries, DxfExportToAnUnwritableTargetFailsAndLeavesNothingBehind) {
  std::string error;
  const auto library = platform::PluginLibrary::Load("System\\Morvane.dll", &error);
  ASSERT_TRUE(library) << error;
  auto* exportDxf = library->Find<outside::TExportAutoCadInfoExport>(outside::kExportAutoCadInfo);
  ASSERT_NE(exportDxf, nullptr);
  TBaseSchPlanarSystem planar;
  // A plain file where the first target needs a folder, and below it a folder with the name of the
  // second target. Neither can be written, whatever rights the test runs with.
  std::ofstream(Folder.Path / "file") << "x";
  fs::create_directory(Folder.Path / "taken.dxf");
  // Below a file, and over a folder.
  EXPECT_EQ(exportDxf((Folder.Path / "file" / "a.dxf").c_str(), 0, &planar), 0);
  EXPECT_EQ(exportDxf((Folder.Path / "taken.dxf").c_str(), 0, &planar), 0);
  EXPECT_TRUE(fs::is_directory(Folder.Path / "taken.dxf"));
  // Still just the two entries made above, so the failed exports left no partial or temporary file
  // in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder.Path), fs::directory_iterator()), 2);
  EXPECT_TRUE(Boxes.Asked().empty());  // the caller tells the user
  // A null path is refused like a target that cannot be written.
  EXPECT_EQ(exportDxf(nullptr, 0, &planar), 0);
  // Written: a nil container is an empty drawing.
  EXPECT_EQ(exportDxf((Folder.Path / "empty.dxf").c_str(), 17, nullptr), 1);
  EXPECT_TRUE(fs::exists(Folder.Path / "empty.dxf"));
}

// ---------------------------------------------------------------------------------
// Foreign ASCII, read back by the foreign import.

// A sheet of every kind the round trip compares.
void FillRoundTripSheet(TBaseToldanDataBase& sheet) {
  // The two pins stand at opposite ends of the body, with orientations 0 and 180.
  AddComponent(sheet, "R1", "10k", {10000000, 10000000},
               {MakePin("A", "1", {7000000, 10000000}, 0, 0), MakePin("B", "2", {19000000, 10000000}, 180, 0)});
  // The pin has no name, which must come back as an empty text. The x of 30000050 is not a
  // multiple of 100, so its last digits must survive both formats.
  AddComponent(sheet, "C1", "100n", {30000050, 20000000}, {MakePin("", "1", {30000050, 23000000}, 270, 0)});
  TWire wire;
  // The segments share the point (5000000, 0), where the junction is placed further down. The end
  // at 5000050 checks the last digits of y in the same way as above.
  for (const auto& [from, to] : {std::pair<TPoint, TPoint>{{0, 0}, {5000000, 0}}, {{5000000, 0}, {5000000, 5000050}}}) {
    TWireSeg segment;
    segment.SetStartPoint(from);
    segment.SetEndPoint(to);
    wire.AppendSegmentCopy(&segment);
  }
  sheet.AddWire(&wire);
  TNetLabel label;
  label.SetNetName("CLK");
  label.SetLocation({2000000, 0});
  label.SetOrientation(90);
  sheet.AddNetLabel(&label);
  // One port for each of three directions, one of them turned by 90 degrees, so that direction and
  // rotation are both compared.
  const struct {
    const char* Name;
    std::uint8_t Type;
    std::int32_t Rotation;
    TPoint At;
  } ports[] = {{"BI", kIOBidirectional, 0, {0, 40000000}},
               {"IN", kIOInPut, 90, {10000000, 40000000}},
               {"OUT", kIOOutPut, 0, {20000000, 40000000}}};
  for (const auto& p : ports) {
    TPort port;
    port.GetNameText().SetText(p.Name);
    port.SetIOType(p.Type);
    port.SetOrientation(p.Rotation);
    port.SetLocation(p.At);
    port.SetLength(3000000);
    sheet.AddPort(&port);
  }
  for (const auto& [style, rotation, name] :
       {std::tuple<std::uint8_t, std::int32_t, const char*>{TBasePowerPort::kBar, 90, "VCC"},
        {TBasePowerPort::kPowerGround, 270, "GND"}}) {
    TPowerPort power;
    power.SetStyle(style);
    power.SetOrientation(rotation);
    // The x depends on the style, which keeps the two power ports apart.
    power.SetLocation({1000000 + style * 1000000, 20000000});
    power.GetNameText().SetText(name);
    sheet.AddPowerPort(&power);
  }
  TNoERC mark;
  mark.SetLocation({3000000, 3000000});
  sheet.AddNoERC(&mark);
  TBus bus;
  TBusSeg busSegment;
  busSegment.SetStartPoint({-10000000, 0});
  busSegment.SetEndPoint({-10000000, 20000000});
  bus.AppendSegmentCopy(&busSegment);
  sheet.AddBus(&bus);
  TBusEntry entry;
  entry.Init();
  entry.SetStartPoint({-10000000, 5000000});
  entry.SetEndPoint({-9000000, 4000000});
  sheet.AddBusEntry(&entry);
  TJunction junction;
  junction.SetLocation({5000000, 0});
  sheet.AddJunction(&junction);
  TSheetSymbol symbol;
  symbol.SetLocation({50000000, 30000000});
  symbol.SetBottomRight({60000000, 20000000});
  symbol.GetDesignatorText().SetText("Power");
  // The two texts get places of their own, above and below the box, because Describe() compares
  // where they are.
  symbol.GetDesignatorText().SetLocation({50000000, 31000000});
  symbol.GetFileNameText().SetText("power.Toldan");
  symbol.GetFileNameText().SetLocation({50000000, 19000000});
  // The entries lie on the left and right edges of the box, at x 50000000 and 60000000, and their
  // y stays between its bottom and top. Side and location therefore agree.
  for (const auto& [side, io, at, name] :
       {std::tuple<std::uint8_t, std::uint8_t, TPoint, const char*>{kSideLeft, kIOOutPut, {50000000, 28000000}, "EN"},
        {kSideRight, kIOInPut, {60000000, 25000000}, "VOUT"}}) {
    TSheetEntry sheetEntry;
    sheetEntry.SetSide(side);
    sheetEntry.SetIOType(io);
    sheetEntry.SetLocation(at);
    sheetEntry.GetNameText().SetText(name);
    symbol.AddEntryCopy(&sheetEntry);
  }
  sheet.AddSheetSymbol(&symbol);
}

// What the round trip compares, one line per object.
std::vector<std::string> Describe(const TBaseToldanDataBase& sheet) {
  // Objects are listed kind by kind and by index within a kind, so equal results also mean that
  // the order was kept. Whatever is not written into a line is not compared, for example the
  // position of a component's designator or comment.
  std::vector<std::string> out;
  const auto point = [](TPoint p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; };
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const TSchComponent& c = *sheet.GetComponent(i);
    std::string line = "component " + c.GetDesignatorText().GetText() + " " + c.GetCommentText().GetText() + " " +
                       point(c.GetLocation()) + " " + c.GetLibraryRef();
    // The import lists the footprints without choosing a current one.
    for (std::int32_t k = 1; k <= c.GetFootprintCount(); ++k) line += " footprint " + c.GetFootprint(k);
    // A component without a current part is described by its own line alone, so a lost part shows
    // up as missing pins and body.
    if (const TPart* part = c.GetCurrentPart()) {
      // The body is compared by the number of its rectangles, not by their corners.
      line += " body " + std::to_string(part->GetRectangleCount());
      for (const TPin* pin : part->GetPins())
        line += " pin " + pin->GetDesignatorText().GetText() + ":" + pin->GetNameText().GetText() +
                point(pin->GetLocation()) + "@" + std::to_string(pin->GetOrientation()) + "/" +
                std::to_string(pin->GetLength());
    }
    out.push_back(line);
  }
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    std::string line = "wire";
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k)
      line += " " + point(wire.GetSegment(k)->GetStartPoint()) + "-" + point(wire.GetSegment(k)->GetEndPoint());
    out.push_back(line);
  }
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) {
    const TNetLabel& label = *sheet.GetNetLabel(i);
    out.push_back("label " + label.GetNetName() + " " + point(label.GetLocation()) + "@" +
                  std::to_string(label.GetOrientation()));
  }
  // Location and end point are compared in place of length and rotation; a change in either of
  // those would move the end point.
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) {
    const TPort& port = *sheet.GetPort(i);
    out.push_back("port " + port.GetNameText().GetText() + " io " + std::to_string(port.GetIOType()) + " " +
                  point(port.GetLocation()) + "-" + point(port.GetEndPoint()));
  }
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) {
    const TPowerPort& power = *sheet.GetPowerPort(i);
    out.push_back("power " + power.GetNameText().GetText() + " style " + std::to_string(power.GetStyle()) + " " +
                  point(power.GetLocation()) + "@" + std::to_string(power.GetOrientation()));
  }
  for (std::int32_t i = 0; i < sheet.GetNoERCCount(); ++i) out.push_back("noerc " + point(sheet.GetNoERC(i)->GetLocation()));
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) {
    const TBus& bus = *sheet.GetBus(i);
    std::string line = "bus";
    for (std::int32_t k = 0; k < bus.GetSegmentCount(); ++k)
      line += " " + point(bus.GetSegment(k)->GetStartPoint()) + "-" + point(bus.GetSegment(k)->GetEndPoint());
    out.push_back(line);
  }
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i)
    out.push_back("bus entry " + point(sheet.GetBusEntry(i)->GetStartPoint()) + "-" +
                  point(sheet.GetBusEntry(i)->GetEndPoint()));
  for (std::int32_t i = 0; i < sheet.GetJunctionCount(); ++i)
    out.push_back("junction " + point(sheet.GetJunction(i)->GetLocation()));
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& symbol = *sheet.GetSheetSymbol(i);
    std::string line = "symbol " + symbol.GetDesignatorText().GetText() + point(symbol.GetDesignatorText().GetLocation()) +
                       " " + symbol.GetFileNameText().GetText() + point(symbol.GetFileNameText().GetLocation()) + " " +
                       point(symbol.GetLocation()) + "-" + point(symbol.GetBottomRight());
    for (std::int32_t k = 0; k < symbol.GetEntryCount(); ++k) {
      const TSheetEntry& entry = *symbol.GetEntry(k);
      line += " entry " + entry.GetNameText().GetText() + " side " + std::to_string(entry.GetSide()) + " io " +
              std::to_string(entry.GetIOType()) + " " + point(entry.GetLocation());
    }
    out.push_back(line);
  }
  return out;
}

using TIntakerInfo = TBaseToldanDataBase*(const char*, intaker::TIntakerProgress*, std::uint8_t);

TEST_F(OutsideLibraries, ForeignAsciiExportsReadBackThroughTheForeignImport) {
  TToldanDataBase sheet;
  FillRoundTripSheet(sheet);
  // Taken before the first export, so an exporter that altered the sheet could not make the
  // comparison pass.
  const std::vector<std::string> expected = Describe(sheet);
  // The export writes the record format for "a.txt" and the token format for "b.SCH"
  // (kind 1); a ".asc" target gets kind 0 from the binding but is read in the token
  // format, and is written in it.
  for (const char* name : {"a.txt", "b.SCH", "c.asc"}) {
    // The name decides the format, since no kind is passed to the binding here.
    const std::string file = (Folder.Path / name).string();
    ExportForeignSchematic(file, &sheet);
    ASSERT_TRUE(fs::exists(file)) << name;
    // The import returns a new sheet, which the test owns and frees before the next file.
    const std::unique_ptr<TBaseToldanDataBase> back = ImportForeignSchematic(file, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Describe(*back), expected) << name;
  }
  // Only the import's notice each time.
  ASSERT_EQ(Boxes.Asked().size(), 3u);
  // The exports and the comparison stay silent, so three files give three boxes with the same
  // text.
  for (const platform::MessageRequest& box : Boxes.Asked()) EXPECT_EQ(box.Text, kForeignImportWait);
}

// Calls the two libraries directly and not through the binding, so the kind can be chosen freely
// and no notice is shown.
TEST_F(OutsideLibraries, ForeignAsciiRecordAndTokenFormatsBothReadBack) {
  std::string error;
  const auto vantrel = platform::PluginLibrary::Load("System\\Vantrel.dll", &error);
  ASSERT_TRUE(vantrel) << error;
  const auto intaker = platform::PluginLibrary::Load("System\\Intaker.dll", &error);
  ASSERT_TRUE(intaker) << error;
  auto* exportFile = vantrel->Find<outside::TExportProtelFileExport>(outside::kExportProtelFile);
  auto* importFile = intaker->Find<TIntakerInfo>("IntakerInfo");
  // Both functions are needed below, so the test stops here if either library lacks its own.
  ASSERT_TRUE(exportFile != nullptr && importFile != nullptr);
  TBaseToldanDataBase sheet;
  FillRoundTripSheet(sheet);
  for (const std::int32_t kind : {0, 1}) {
    // The names have no extension, which leaves the kind alone to tell the format.
    const fs::path file = Folder.Path / ("sheet" + std::to_string(kind));
    ASSERT_EQ(exportFile(file.c_str(), &sheet, kind), 1) << kind;
    // The import gets the kind the file was written with. It hands over a raw pointer, and the
    // smart pointer takes ownership of the sheet at once.
    std::unique_ptr<TBaseToldanDataBase> back(importFile(file.c_str(), nullptr, static_cast<std::uint8_t>(kind)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Describe(*back), Describe(sheet)) << "kind " << kind;
  }
  // The wait notice comes from the binding and not from the import library, so nothing has been
  // asked.
  EXPECT_TRUE(Boxes.Asked().empty());
}

// The library reports a failed export by its return value alone, and the binding turns that into a
// message. A successful export must stay silent.
TEST_F(OutsideLibraries, DxfExportThroughTheBindingTellsWhenTheFileIsTaken) {
  TBaseSchPlanarSystem planar;
  TLine line;
  planar.AddLine(&line);
  ExportDxfDrawing((Folder.Path / "sheet.dxf").string(), 0, &planar);
  EXPECT_TRUE(fs::exists(Folder.Path / "sheet.dxf"));
  EXPECT_TRUE(Boxes.Asked().empty());
  // A folder of the target's name stands in for a file that cannot be replaced.
  fs::create_directory(Folder.Path / "taken.dxf");
  ExportDxfDrawing((Folder.Path / "taken.dxf").string(), 0, &planar);
  // Counts from the start of the test, so this also confirms that the first export showed nothing.
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, kDxfExportOccupied);
}

// Unlike the DXF library, this one shows the message itself: it is called directly here, and the
// box names the target and carries the error icon.
TEST_F(OutsideLibraries, ForeignAsciiExportToAnUnwritableTargetTellsTheUser) {
  std::string error;
  const auto vantrel = platform::PluginLibrary::Load("System\\Vantrel.dll", &error);
  ASSERT_TRUE(vantrel) << error;
  auto* exportFile = vantrel->Find<outside::TExportProtelFileExport>(outside::kExportProtelFile);
  ASSERT_NE(exportFile, nullptr);
  TBaseToldanDataBase sheet;
  std::ofstream(Folder.Path / "file") << "x";
  // The parent of the target is a plain file, so the path cannot be created.
  const fs::path target = Folder.Path / "file" / "a.Sch";
  EXPECT_EQ(exportFile(target.c_str(), &sheet, 1), 0);
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_NE(Boxes.Asked()[0].Text.find(target.string()), std::string::npos) << Boxes.Asked()[0].Text;
  EXPECT_EQ(Boxes.Asked()[0].Icon, platform::MsgIcon::Error);
  // A null sheet is refused with the same result but without a message, so the count of boxes
  // stays at one.
  EXPECT_EQ(exportFile(target.c_str(), nullptr, 1), 0);
  EXPECT_EQ(Boxes.Asked().size(), 1u);
}

}  // namespace
}  // namespace schematic
