// The board in PDF and the board prepared for DXF: page and outline tables, the
// pad shapes and teardrops of the DXF preparation, the board left as it was, and
// the files read back by outside readers (qpdf, poppler, ezdxf), which are
// skipped with a message where a reader is missing.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <cmath>
#include <map>
#include <sstream>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/PCBExportCad.h"
#include "board/editor/outputs/PcbPDF.h"
#include "board/editor/outputs/tests/GerberPictureBoard.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TearDrop.h"
#include "board/model/tracks/TearDropRounds.h"
#include "output/PDF.h"
#include "platform/ProgramFolder.h"

namespace board {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and PDF bytes as they are. A file that cannot be opened reads as an
// empty text, not as an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a command line of fixed, quoted arguments; its exit code and output.
int RunCommand(const std::string& command, std::string* output = nullptr) {
  // Standard error joins the captured output, so a reader's complaint shows up in the message of
  // the failing check.
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  // Reads to the end before closing, since a command still writing into a closed pipe would be cut
  // off and its exit code lost.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (output != nullptr) *output = text;
  // -1 also stands for a command ended by a signal, which keeps it apart from real exit codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks in /usr/bin alone, not along the PATH: a reader installed elsewhere counts as missing and
// its checks are skipped.
bool Have(const char* program) { return fs::exists(std::string("/usr/bin/") + program); }

// Turns the fixture's snapshot into the live database that the PDF and DXF outputs take;
// BoardBytes converts the other way. The caller owns the result.
std::unique_ptr<TBrevanDatabase> EveryKindLiveBoard() {
  auto snapshot = testing::EveryKindBoard();
  auto db = std::make_unique<TBrevanDatabase>();
  CopySnapshotToDatabase(db.get(), snapshot.get());
  return db;
}

// The saved bytes of a board: equal before and after an output that only reads it.
std::string BoardBytes(TBrevanDatabase& db, const fs::path& path) {
  // Goes through a snapshot because that is the form SaveBoardFile takes. A failed save is
  // recorded as a test failure, but the function still returns what it can read.
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  std::string error;
  EXPECT_TRUE(SaveBoardFile(snapshot, path.string(), &error)) << error;
  return ReadAll(path);
}

// Layer codes start at 1 and run up to the count inclusive. The names come out in code order, the
// order in which the PDF has its pages.
std::vector<std::string> ShownLayerNames(const TBrevanDatabase& db) {
  std::vector<std::string> names;
  const TLayerStack& stack = db.GetLayerStack();
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code)
    if (stack.GetLayer(code) != nullptr && stack.IsLayerShown(code)) names.push_back(stack.GetLayer(code)->GetName());
  return names;
}

// Gives each test a folder of its own and clears up the process-wide program folder after it.
class DocumentOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and neighbouring tests out of each
    // other's files.
    Folder = fs::temp_directory_path() /
             ("doc_out_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override {
    fs::remove_all(Folder);
    // The program folder outlives a test object, so without this a test that sets it would pass
    // its value on to the next one.
    platform::SetProgramFolder("");
  }
  fs::path Folder;
};

// The view the frame shows the whole board in.
TSchPCBView FramedView(TBrevanDatabase& db, std::int32_t width = 800, std::int32_t height = 600) {
  TSchPCBView view(1);
  view.Init(width, height);
  // A starting area of 4000 by 3000 mil, which GetBox receives by reference. Y grows upward, so
  // Top holds the larger value.
  TRect box{0, 30000000, 40000000, 0};
  db.GetBoardSystem().GetBox(box);
  view.SetViewArea(box.Left, box.Top, box.Right, box.Bottom);
  view.SetClientSize(width, height);
  return view;
}

// Pages in layer-code order, one per shown layer; the hidden one and the disabled
// one get none; components and pads under "Components" of their side only.
TEST_F(DocumentOutputTest, PdfPagesAndOutlineFollowTheShownLayers) {
  auto db = EveryKindLiveBoard();
  TLayerStack& stack = db->GetLayerStack();
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    if (TLayer* layer = stack.GetLayer(code)) {
      // Code 2 is enabled but hidden, and the codes not named here are disabled. That leaves three
      // pages to expect: top, bottom and top overlay.
      layer->SetEnabled(code == kTopLayer || code == kBottomLayer || code == kTopOverlay || code == 2 ? 1 : 0);
      layer->SetVisible(code == 2 ? 0 : 1);
    }
  }
  const TSchPCBView view = FramedView(*db);
  TPcbPDF pdf(*db, view);
  std::string error;
  ASSERT_TRUE(pdf.WritePDF((Folder / "b.pdf").string(), &error)) << error;
  output::TPDF& writer = pdf.Writer();
  ASSERT_EQ(writer.GetPageCount(), 3);
  EXPECT_EQ(writer.GetPage(0)->GetTitle(), stack.GetLayer(kTopLayer)->GetName());
  EXPECT_EQ(writer.GetPage(1)->GetTitle(), stack.GetLayer(kBottomLayer)->GetName());
  EXPECT_EQ(writer.GetPage(2)->GetTitle(), stack.GetLayer(kTopOverlay)->GetName());
  // The page takes its size from the client area of the view, here 800 by 600.
  EXPECT_EQ(writer.GetPage(0)->GetWidth(), 800);
  EXPECT_EQ(writer.GetPage(0)->GetHeight(), 600);

  // Each component of a side under that side's page, with its pads.
  const TPCBComponentClass& all = *db->GetComponentSystem().GetClass(0);
  // Page 0 is the top layer and lists the components of side 1; page 1 is the bottom layer and
  // lists those of side 0.
  for (std::int32_t page = 0; page < 2; ++page) {
    const output::TPDFOutLines* entry = writer.GetPage(page)->GetOutLine();
    ASSERT_GE(entry->GetChildCount(), 1);
    const output::TPDFOutLines* group = entry->GetChild(0);
    EXPECT_EQ(group->GetTitle(), "Components");
    // Gathered in class order, so the comparison below checks the order of the entries as well as
    // their presence.
    std::vector<std::string> expected;
    for (std::int32_t c = 0; c < all.GetComponentCount(); ++c)
      if (all.GetComponent(c)->GetSide() == (page == 0 ? 1 : 0))
        expected.push_back(all.GetComponent(c)->GetDesignator().GetText());
    std::vector<std::string> titles;
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
      titles.push_back(group->GetChild(i)->GetTitle());
      EXPECT_EQ(group->GetChild(i)->GetChild(0)->GetTitle(), "Pads");
    }
    EXPECT_EQ(titles, expected) << "page " << page;
  }
  // The overlay page belongs to a side too, yet its outline entry must have no component group
  // under it.
  EXPECT_EQ(writer.GetPage(2)->GetOutLine()->GetChildCount(), 0);
  EXPECT_GT(writer.GetPage(0)->GetItemCount(), 0u);
}

TEST_F(DocumentOutputTest, OutputsNeverChangeTheBoard) {
  auto db = EveryKindLiveBoard();
  // A turned component on the bottom side: the placements are computed, not applied.
  TPCBComponentClass& all = *db->GetComponentSystem().GetClass(0);
  ASSERT_GT(all.GetComponentCount(), 0);
  // 33.3333 degrees lies off the axes, so a placement written back into the board in turned or
  // rounded form would show in the saved bytes. It is set before the first bytes are taken, as it
  // is itself a change.
  all.GetComponent(0)->SetRotation(333333);
  const std::string before = BoardBytes(*db, Folder / "before.Brevan");
  const TSchPCBView view = FramedView(*db);
  TPcbPDF pdf(*db, view);
  ASSERT_TRUE(pdf.WritePDF((Folder / "b.pdf").string()));
  TPCBPlanarSystem planar;
  TPCBExportCad().FlattenBoard(db.get(), &planar);
  // Flattening adds the parts of components to the free primitives. Without this check an output
  // that did nothing would pass the comparison below.
  EXPECT_GT(planar.GetObjectCount(), db->GetPlanarSystem().GetObjectCount());
  EXPECT_EQ(BoardBytes(*db, Folder / "after.Brevan"), before);
}

TEST_F(DocumentOutputTest, PdfWriteFailureIsReportedAndKeepsTheOldFile) {
  auto db = EveryKindLiveBoard();
  const TSchPCBView view = FramedView(*db);
  TPcbPDF pdf(*db, view);
  std::string error;
  // The parent folder does not exist, so the file cannot be created. Just the start of the message
  // is compared.
  EXPECT_FALSE(pdf.WritePDF((Folder / "missing" / "b.pdf").string(), &error));
  EXPECT_TRUE(error.starts_with("Cannot create file ")) << error;
}

// Pad shapes of the DXF preparation, in board units (10000 per mil).
TEST(DxfPreparation, PadShapes) {
  constexpr std::int32_t mil = 10000;
  {
    TPCBPlanarSystem planar;
    // A round pad with unequal sides becomes a rectangle with a circle at either end. For 60 by 20
    // the circles have radius 20 / 2 = 10 and sit (60 - 20) / 2 = 20 from the centre, where the
    // rectangle ends. The last argument is the layer.
    TPCBExportCad::AddPadShape(planar, 1, 60 * mil, 20 * mil, {0, 0}, 0, 1, 1);
    ASSERT_EQ(planar.GetPolygonCount(), 1);
    ASSERT_EQ(planar.GetCircleCount(), 2);
    const std::vector<TPoint> body = {{-20 * mil, -10 * mil}, {20 * mil, -10 * mil}, {20 * mil, 10 * mil},
                                      {-20 * mil, 10 * mil}};
    EXPECT_EQ(planar.GetPolygon(0)->GetPoints(), body);
    EXPECT_EQ(planar.GetCircle(0)->GetCenter(), (TPoint{-20 * mil, 0}));
    EXPECT_EQ(planar.GetCircle(1)->GetCenter(), (TPoint{20 * mil, 0}));
    EXPECT_EQ(planar.GetCircle(0)->GetRadius(), 10 * mil);
    EXPECT_EQ(planar.GetCircle(0)->GetLayer(), 1);
  }
  {
    TPCBPlanarSystem planar;
    // With equal sides a single circle of radius 25 mil is enough, and the turn of 45 degrees
    // makes no difference to it.
    TPCBExportCad::AddPadShape(planar, 1, 50 * mil, 50 * mil, {mil, mil}, 450000, 0, 48);
    EXPECT_EQ(planar.GetObjectCount(), 1);
    EXPECT_EQ(planar.GetCircle(0)->GetRadius(), 25 * mil);
    EXPECT_EQ(planar.GetCircle(0)->GetLayer(), 48);
  }
  {
    // A rectangle turned a quarter and mirrored: its corners swap sides.
    TPCBPlanarSystem planar;
    // The first corner (-5.5, -10) turns to (10, -5.5) and mirrors to (-10, -5.5). The half unit
    // of the odd width must come out as 6 on both sides of the centre; cutting it off would give
    // 5.
    TPCBExportCad::AddPadShape(planar, 2, 11, 20, {0, 0}, 900000, 0, 1);
    ASSERT_EQ(planar.GetPolygonCount(), 1);
    const auto& p = planar.GetPolygon(0)->GetPoints();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], (TPoint{-10, -6}));
    EXPECT_EQ(p[2], (TPoint{10, 6}));
  }
  // Kind 3 has valid sizes and the other two have one side of zero; none of them may leave an
  // object behind.
  for (auto [kind, x, y] : {std::tuple{3, 10, 10}, std::tuple{1, 0, 10}, std::tuple{2, 10, 0}}) {
    TPCBPlanarSystem planar;
    TPCBExportCad::AddPadShape(planar, static_cast<std::uint8_t>(kind), x, y, {0, 0}, 0, 1, 1);
    EXPECT_EQ(planar.GetObjectCount(), 0) << kind << " " << x << "x" << y;
  }
}

TEST(DxfPreparation, TeardropRoundsEndAndAbsentOnesAddNothing) {
  TDataTearDrop drop;
  drop.SetKind(kTearDropStraight);
  drop.SetAnchor({0, 0});
  drop.SetStartPoint({100000, 150000});
  drop.SetEndPoint({400000, 0});
  drop.SetWidth(300000);
  {
    // The geometry is filled in but the drop is not marked present yet, and that mark alone
    // decides that nothing is added.
    TPCBPlanarSystem planar;
    TPCBExportCad::AddTearDrop(planar, drop, 50000, 1);
    EXPECT_EQ(planar.GetObjectCount(), 0);
  }
  drop.SetPresent(1);
  // 7 is neither of the two named kinds; it has to stay within the same bound as they do.
  for (std::uint8_t kind : {kTearDropStraight, kTearDropArc, std::uint8_t{7}}) {
    drop.SetKind(kind);
    // The same value goes into MaxTearDropRounds, which gives the ceiling of rounds, at two
    // objects a round. 1 and 0 are the extremes, where an unbounded loop would run very long or
    // not end.
    for (std::int32_t h : {50000, 1, 0}) {
      TPCBPlanarSystem planar;
      TPCBExportCad::AddTearDrop(planar, drop, h, 1);
      EXPECT_LE(planar.GetObjectCount(), 2 * MaxTearDropRounds(drop.GetWidth(), h)) << int(kind) << " " << h;
      if (kind == kTearDropStraight) EXPECT_GE(planar.GetLineCount(), 2);
    }
  }
  // Edge points far outside the coordinate range: no crossing can be computed.
  drop.SetKind(kTearDropArc);
  // The two X values lie 4000000000 apart, more than a 32-bit integer holds, though each of them
  // fits by itself. The object count must still respect the ceiling.
  drop.SetStartPoint({2000000000, 1});
  drop.SetEndPoint({-2000000000, 0});
  TPCBPlanarSystem planar;
  TPCBExportCad::AddTearDrop(planar, drop, 1, 1);
  EXPECT_LE(planar.GetObjectCount(), 2 * MaxTearDropRounds(drop.GetWidth(), 1));
}

TEST(DxfPreparation, EmptyBoardYieldsItsFreePrimitives) {
  TBrevanDatabase db;
  TPCBLine line;
  line.SetLayer(69);
  line.SetStartPoint({0, 0});
  line.SetEndPoint({10, 10});
  db.GetPlanarSystem().AddLine(&line, 0);
  TPCBPlanarSystem planar;
  TPCBExportCad().FlattenBoard(&db, &planar);
  EXPECT_EQ(planar.GetObjectCount(), 1);
  // A free line passes through with its coordinates unchanged, even on a board without components.
  EXPECT_EQ(planar.GetLine(0)->GetEndPoint(), (TPoint{10, 10}));
  // A null board must leave the target as it is: the line from the call before is neither removed
  // nor doubled.
  TPCBExportCad().FlattenBoard(nullptr, &planar);
  EXPECT_EQ(planar.GetObjectCount(), 1);
}

// The exporter comes from System/ of the program folder, never the working folder.
TEST_F(DocumentOutputTest, DxfExporterLoadsOnlyFromTheProgramFolder) {
  auto db = EveryKindLiveBoard();
  // The program folder is now the empty test folder, while the working folder below is the one
  // that holds a usable exporter. A search that fell back to the working folder would succeed here
  // and fail the test.
  platform::SetProgramFolder(Folder.string());
  const fs::path cwd = fs::current_path();
  fs::current_path(SUITE_PROGRAM_DIR);
  std::string error;
  const bool written = ExportBoardToCad(*db, (Folder / "x.dxf").string(), &error);
  // The working folder belongs to the whole process, so it is put back before the results are
  // checked.
  fs::current_path(cwd);
  EXPECT_FALSE(written);
  EXPECT_FALSE(fs::exists(Folder / "x.dxf"));
  // The same export with the right program folder has to work, which shows that the failure above
  // came from the folder and not from the board.
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  EXPECT_TRUE(ExportBoardToCad(*db, (Folder / "x.dxf").string(), &error)) << error;
  // A DXF file opens with group code 0 and the word SECTION. "0", CR and LF take three bytes, so
  // nine bytes reach as far as "SECTIO".
  EXPECT_EQ(ReadAll(Folder / "x.dxf").substr(0, 9), "0\r\nSECTIO");
}

// --- outside readers

// Every page rendered, the outline listed, qpdf's check passed.
void CheckPdfWithReaders(const fs::path& file, const std::vector<std::string>& pageTitles,
                         const std::vector<std::string>& outlineTitles) {
  // The skip, like a failed ASSERT below, leaves just this helper: the calling test runs on, so
  // its later steps must not count on these checks having passed.
  if (!Have("qpdf") || !Have("pdfinfo") || !Have("pdftoppm")) {
    GTEST_SKIP() << "qpdf or poppler-utils is missing (scripts/setup.sh installs them)";
  }
  std::string out;
  // qpdf exits with 0 when it has neither errors nor warnings to report; the sentence looked for
  // next is its own wording.
  EXPECT_EQ(RunCommand("qpdf --check '" + file.string() + "'", &out), 0) << out;
  EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
  ASSERT_EQ(RunCommand("pdfinfo '" + file.string() + "'", &out), 0) << out;
  const std::size_t pages = out.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << out;
  // Skips the six characters of "Pages:"; stoul passes over the blanks that follow and stops after
  // the number.
  EXPECT_EQ(std::stoul(out.substr(pages + 6)), pageTitles.size()) << out;
  const fs::path prefix = file.parent_path() / "page";
  // Rendering makes poppler draw the content of the pages, which the structure check does not do.
  // It writes one numbered PNG per page, and a low resolution is enough for that.
  ASSERT_EQ(RunCommand("pdftoppm -r 10 -png '" + file.string() + "' '" + prefix.string() + "'", &out), 0) << out;
  std::size_t pngs = 0;
  // Counts the PNG files of the whole folder, so the folder must hold no others: call this once
  // per test folder.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().extension() == ".png" && fs::file_size(entry.path()) > 0) ++pngs;
  EXPECT_EQ(pngs, pageTitles.size());
  ASSERT_EQ(RunCommand("qpdf --json --json-key=outlines '" + file.string() + "'", &out), 0) << out;
  for (const std::string& title : outlineTitles) {
    std::string quoted;
    // JSON writes a quote and a backslash with a backslash before them, so the title is put in the
    // same form before the search. Other characters, non-ASCII ones included, are expected
    // unchanged.
    for (char c : title) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    // The title may stand anywhere in the outline; its level and its order are not checked here.
    EXPECT_NE(out.find("\"title\": \"" + quoted + "\""), std::string::npos) << title;
  }
}

TEST_F(DocumentOutputTest, BoardPdfPassesOutsideReadersWithAwkwardNames) {
  auto db = EveryKindLiveBoard();
  // Parentheses and the backslash delimit and escape PDF strings, percent starts a comment,
  // brackets enclose arrays, and the last two letters lie outside ASCII. Written unescaped,
  // several of these would break the file.
  const std::string designator = "R*%\"(1)[2]\\Äé";
  const std::string layerName = "Top*%\"(Ä)[x]";
  db->GetLayerStack().GetLayer(kTopLayer)->SetName(layerName);
  // The renamed layer has to be enabled and visible, or it would get no page and its name would
  // not appear in the outline.
  db->GetLayerStack().GetLayer(kTopLayer)->SetEnabled(1);
  db->GetLayerStack().GetLayer(kTopLayer)->SetVisible(1);
  TPCBComponentClass& all = *db->GetComponentSystem().GetClass(0);
  ASSERT_GT(all.GetComponentCount(), 0);
  TPCBComponent& part = *all.GetComponent(0);
  // Puts the part on the top side, so that its designator is listed under the page of the layer
  // just shown.
  part.SetSide(1);
  part.GetDesignator().SetText(designator);
  const TSchPCBView view = FramedView(*db);
  TPcbPDF pdf(*db, view);
  std::string error;
  ASSERT_TRUE(pdf.WritePDF((Folder / "board.pdf").string(), &error)) << error;
  CheckPdfWithReaders(Folder / "board.pdf", ShownLayerNames(*db), {layerName, "Components", designator, "Pads"});
}

// A board text's DXF insertion point is its baseline's start where the editor draws
// it: the face's ascent below the anchor, the top-left corner of its box, the em
// being the height taken as points at 96 pixels to the inch; turned with the text.
// The ascents are those of the Liberation faces the programs draw with, per 2048
// units to the em, from the fonts' files.
TEST_F(DocumentOutputTest, DxfTextsStandOnTheBaselineTheEditorDrawsThem) {
  // Tries the import itself, because Python can be installed without the ezdxf module.
  if (!fs::exists("/usr/bin/python3") || RunCommand("/usr/bin/python3 -c 'import ezdxf'") != 0)
    GTEST_SKIP() << "python3-ezdxf is missing (scripts/setup.sh installs it)";
  struct TRow {
    const char* Text;
    const char* Face;
    double Ascent;          // per 2048 units to the em
    std::int32_t Rotation;  // 1/10000 degree
    double DownX, DownY;    // the text's downward direction
  };
  // Down is (0, -1) for an upright text. A counterclockwise quarter turn makes it (1, 0) and a
  // half turn (0, 1), and the baseline is expected to move from the anchor along that direction.
  const TRow rows[] = {{"UPRIGHT", "Arial", 1854, 0, 0, -1},
                       {"QUARTER", "Times New Roman", 1825, 900000, 1, 0},
                       {"HALF", "Courier New", 1705, 1800000, 0, 1}};
  constexpr std::int32_t kHeight = 1000000;  // 100 mil
  const TPoint anchor{20000000, 30000000};
  TBrevanDatabase db;
  // The texts share one anchor, so the differences between the insertion points come from face and
  // rotation alone. The text itself is the key by which a row is found again.
  for (const TRow& row : rows) {
    TPCBText text;
    text.SetText(row.Text);
    text.SetLayer(kTopOverlay);
    text.SetHeight(kHeight);
    text.SetRotation(row.Rotation);
    text.SetLocation(anchor);
    platform::CanvasFont face;
    face.Name = row.Face;
    text.SetFont(face);
    db.GetPlanarSystem().AddText(&text, 0);
  }
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  std::string error;
  ASSERT_TRUE(ExportBoardToCad(db, (Folder / "texts.dxf").string(), &error)) << error;
  std::string out;
  // The script stands in single quotes for the shell and so uses double quotes inside. The file
  // path follows as its first argument.
  ASSERT_EQ(RunCommand("/usr/bin/python3 -c 'import sys, ezdxf\n"
                       "for e in ezdxf.readfile(sys.argv[1]).modelspace().query(\"TEXT\"):\n"
                       "    print(e.dxf.text, e.dxf.insert[0], e.dxf.insert[1], e.dxf.height)\n' '" +
                           (Folder / "texts.dxf").string() + "'",
                       &out),
            0)
      << out;
  // 10000 units to the mil make 10000000 to the inch, and an inch is 25.4 mm; the values read back
  // are in millimetres.
  constexpr double kMmPerUnit = 25.4 / 10000000;
  std::map<std::string, std::vector<double>> read;
  std::istringstream lines(out);
  // Splitting at blanks works because none of the row texts contains one.
  for (std::string name; lines >> name;) {
    std::vector<double> values(3);
    lines >> values[0] >> values[1] >> values[2];
    read[name] = values;
  }
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Text);
    ASSERT_EQ(read.count(row.Text), 1u) << out;
    // For Arial: 1854 / 2048 of the em, the em being 96 / 72 of 2.54 mm, gives a drop of about
    // 3.066 mm. The tolerance below is a thousandth of a millimetre.
    const double drop = row.Ascent / 2048 * 96 / 72 * kHeight * kMmPerUnit;
    EXPECT_NEAR(read[row.Text][0], anchor.X * kMmPerUnit + drop * row.DownX, 0.001);
    EXPECT_NEAR(read[row.Text][1], anchor.Y * kMmPerUnit + drop * row.DownY, 0.001);
    EXPECT_NEAR(read[row.Text][2], kHeight * kMmPerUnit, 0.001);
  }
}

// A mirrored text (a bottom-side one) is a backward text in DXF: read back, each
// text covers the box the board draws it in, on its anchor's side, turned with it.
TEST_F(DocumentOutputTest, DxfTextsLieInTheBoxTheBoardDrawsThem) {
  if (!fs::exists("/usr/bin/python3") || RunCommand("/usr/bin/python3 -c 'import ezdxf'") != 0)
    GTEST_SKIP() << "python3-ezdxf is missing (scripts/setup.sh installs it)";
  struct TRow {
    const char* Text;
    std::int32_t Rotation;  // 1/10000 degree
    std::uint8_t Mirror;
    std::int32_t Flags;  // the DXF text generation flags read back
  };
  // In DXF the flag 2 marks a text as backward. The turn is kept apart from it, so mirrored rows
  // expect 2 whatever their rotation.
  const TRow rows[] = {{"FORWARD", 0, 0, 0},
                       {"BACKWARD", 0, 1, 2},
                       {"BACKQUARTER", 900000, 1, 2},
                       {"BACKHALF", 1800000, 1, 2},
                       {"BACKTHREE", 2700000, 1, 2}};
  constexpr std::int32_t kHeight = 1000000;  // 100 mil
  const TPoint anchor{20000000, 30000000};
  TBrevanDatabase db;
  std::map<std::string, std::array<TPoint, 4>> boxes;
  for (const TRow& row : rows) {
    TPCBText text;
    text.SetText(row.Text);
    text.SetLayer(kBottomOverlay);
    text.SetHeight(kHeight);
    text.SetRotation(row.Rotation);
    text.SetMirror(row.Mirror);
    text.SetLocation(anchor);
    // The box as the board measures Arial: some 0.7 em a letter, the em 96/72 of the height.
    text.SetBoxWidth(static_cast<std::int32_t>(std::strlen(row.Text)) * kHeight * 7 / 10);
    // Multiplying first keeps the fraction: 96 / 72 alone would be 1 in integers. The result is
    // 1533332, and the steps in between stay within 32 bits.
    text.SetBoxHeight(kHeight * 96 / 72 * 115 / 100);
    // Taken after rotation, mirror, location and box size are set, because the corners depend on
    // them.
    boxes[row.Text] = text.GetCorners();
    db.GetPlanarSystem().AddText(&text, 0);
  }
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  std::string error;
  ASSERT_TRUE(ExportBoardToCad(db, (Folder / "mirrored.dxf").string(), &error)) << error;
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 -c 'import sys, ezdxf, ezdxf.bbox\n"
                       "for e in ezdxf.readfile(sys.argv[1]).modelspace().query(\"TEXT\"):\n"
                       "    b = ezdxf.bbox.extents([e])\n"
                       "    print(e.dxf.text, e.dxf.text_generation_flag, b.center.x, b.center.y)\n' '" +
                           (Folder / "mirrored.dxf").string() + "'",
                       &out),
            0)
      << out;
  constexpr double kUnitsPerMm = 10000000 / 25.4;
  std::map<std::string, std::pair<std::int32_t, TPoint>> read;
  std::istringstream lines(out);
  for (std::string name; lines >> name;) {
    // Starts at -1, so a line that cannot be parsed does not pass for a text with flag 0.
    std::int32_t flags = -1;
    double x = 0, y = 0;
    lines >> flags >> x >> y;
    read[name] = {flags, {static_cast<std::int32_t>(std::lround(x * kUnitsPerMm)),
                          static_cast<std::int32_t>(std::lround(y * kUnitsPerMm))}};
  }
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Text);
    ASSERT_EQ(read.count(row.Text), 1u) << out;
    EXPECT_EQ(read[row.Text].first, row.Flags);
    const TPoint centre = read[row.Text].second;
    // The rotations are multiples of 90 degrees, so the box lies along the axes and the smallest
    // and largest corner values describe it exactly.
    std::int32_t left = INT32_MAX, right = INT32_MIN, bottom = INT32_MAX, top = INT32_MIN;
    for (const TPoint& p : boxes[row.Text]) {
      left = std::min(left, p.X), right = std::max(right, p.X);
      bottom = std::min(bottom, p.Y), top = std::max(top, p.Y);
    }
    // The box has the anchor at a corner. A text on the wrong side of the anchor has its centre
    // outside, whereas a small difference in letter widths leaves it inside; that is why the
    // centre is tested and not the edges.
    EXPECT_TRUE(centre.X > left && centre.X < right && centre.Y > bottom && centre.Y < top)
        << "centre (" << centre.X << ", " << centre.Y << ") outside the board's box x " << left << ".." << right
        << ", y " << bottom << ".." << top;
  }
}

// A page rendered by poppler at one pixel per PDF unit (a pixel of the view).
struct TRenderedPage {
  std::int32_t Width = 0, Height = 0;
  std::string Rgb;
  // Whether anything but the white paper lies within one pixel of (x, y).
  bool Inked(std::int32_t x, std::int32_t y) const {
    // The three by three neighbourhood absorbs a pixel of rounding between the view's coordinates
    // and the rendered ones.
    for (std::int32_t dy = -1; dy <= 1; ++dy)
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        const std::int32_t px = x + dx, py = y + dy;
        // Points beyond the edge count as paper.
        if (px < 0 || py < 0 || px >= Width || py >= Height) continue;
        // Three bytes a pixel, row after row from the top: in a page 800 wide, pixel (2, 1) starts
        // at 3 * (800 + 2) = 2406.
        const std::size_t at = 3 * (static_cast<std::size_t>(py) * Width + px);
        if (Rgb.compare(at, 3, "\xff\xff\xff") != 0) return true;
      }
    return false;
  }
};

std::vector<TRenderedPage> RenderPages(const fs::path& file, std::size_t pages) {
  std::vector<TRenderedPage> rendered;
  for (std::size_t i = 1; i <= pages; ++i) {
    const fs::path out = file.parent_path() / ("page" + std::to_string(i));
    std::string log;
    // At 72 dots to the inch a PDF unit is one pixel. The singlefile option leaves the page number
    // off the name, so the file read next is exactly the given name with ".ppm".
    EXPECT_EQ(RunCommand("pdftoppm -r 72 -singlefile -f " + std::to_string(i) + " -l " + std::to_string(i) + " '" +
                             file.string() + "' '" + out.string() + "'",
                         &log),
              0)
        << log;
    std::istringstream ppm(ReadAll(out.string() + ".ppm"));
    std::string magic;
    TRenderedPage page;
    int depth = 0;
    ppm >> magic >> page.Width >> page.Height >> depth;
    // A single blank character ends the PPM header and the pixels follow directly. Skipping blanks
    // in general would swallow pixel bytes that happen to look like them.
    ppm.get();
    EXPECT_EQ(magic, "P6");
    // The buffer starts out as zeros, so pixels lacking from a short file read as black and count
    // as ink.
    page.Rgb.resize(3 * static_cast<std::size_t>(page.Width) * page.Height);
    ppm.read(page.Rgb.data(), static_cast<std::streamsize>(page.Rgb.size()));
    rendered.push_back(std::move(page));
  }
  return rendered;
}

// Each printed layer holds what its Gerber holds: a drilled pad on both copper
// pages, whichever side its part is on; a surface-mount pad on its side's page;
// a via on the copper pages and on no other.
TEST_F(DocumentOutputTest, PdfPagesHoldThePadsAndViasOfTheirLayer) {
  if (!Have("pdftoppm")) GTEST_SKIP() << "poppler-utils is missing (scripts/setup.sh installs them)";
  auto db = testing::PictureBoard();
  TLayerStack& stack = db->GetLayerStack();
  // The Drawn columns below follow this order, and so do the pages of the PDF, which come by layer
  // code. Another layer has to be added at the matching place in both.
  const std::vector<std::int32_t> pages{kTopLayer, kBottomLayer, kTopOverlay, kKeepoutLayer};
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    if (TLayer* layer = stack.GetLayer(code)) {
      layer->SetEnabled(std::find(pages.begin(), pages.end(), code) != pages.end() ? 1 : 0);
      layer->SetVisible(1);
    }
  }
  const auto padOf = [&](const char* part, const char* pad) {
    const TPCBComponentClass& all = *db->GetComponentSystem().GetClass(0);
    for (std::int32_t c = 0; c < all.GetComponentCount(); ++c)
      if (all.GetComponent(c)->GetDesignator().GetText() == part)
        return all.GetComponent(c)->FindPadByName(pad)->GetPosition();
    // A part that is not found fails the test and yields the origin, so the remaining rows are
    // still checked.
    ADD_FAILURE() << part;
    return TPoint{};
  };
  constexpr std::int32_t M = testing::kPictureMil;
  // Moves the sampled point down from the centre, off the drill hole and onto the copper. The via
  // at (2700, 2000) mil is sampled at (2700, 1991).
  const auto below = [](TPoint p, std::int32_t mil) { return TPoint{p.X, p.Y - mil * M}; };
  struct TRow {
    const char* Name;
    TPoint At;  // on the copper ring of a drilled pad or via, the middle of a surface-mount pad
    std::vector<bool> Drawn;  // per page: top, bottom, top overlay, keepout
  };
  const TRow rows[] = {
      {"drilled pad of a top part", below(padOf("J2", "1"), 23), {true, true, false, false}},
      {"drilled pad on a net", below(padOf("J2", "2"), 23), {true, true, false, false}},
      {"surface-mount pad of a top part", padOf("U1", "1"), {true, false, false, false}},
      {"surface-mount pad of a bottom part", padOf("U3", "2"), {false, true, false, false}},
      {"via", below({2700 * M, 2000 * M}, 9), {true, true, false, false}},
  };
  // Whichever layer is current, a page draws its own layer's copper.
  const TSchPCBView view = FramedView(*db, 1600, 1280);
  // The PDF is written and rendered again for either current layer under the same file name, and
  // the expectations stay the same.
  for (const std::int32_t current : {kTopLayer, kTopOverlay}) {
    SCOPED_TRACE("current layer " + stack.GetLayer(current)->GetName());
    stack.SetCurrentLayer(current);
    TPcbPDF pdf(*db, view);
    std::string error;
    ASSERT_TRUE(pdf.WritePDF((Folder / "layers.pdf").string(), &error)) << error;
    const std::vector<TRenderedPage> rendered = RenderPages(Folder / "layers.pdf", pages.size());
    // Guards the indexing below, which takes one rendered page per listed layer.
    ASSERT_EQ(rendered.size(), pages.size());
    for (const TRow& row : rows) {
      const std::int32_t x = static_cast<std::int32_t>(std::lround(view.ToScreenXFloat(row.At.X)));
      // The writer's page coordinates, which a reader shows from the top down.
      const std::int32_t y =
          static_cast<std::int32_t>(std::lround(view.GetClientHeight() - view.ToScreenYFloat(row.At.Y)));
      // Checks the pages where nothing may be drawn as well as the others, so a pad that strays
      // onto a further layer fails too.
      for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_EQ(rendered[page].Inked(x, y), row.Drawn[page])
            << row.Name << " on " << stack.GetLayer(pages[page])->GetName() << " at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(DocumentOutputTest, SynthBoardPdfAndDxfPassOutsideReaders) {
  bench::TSynthDescription description;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthFile(std::string(SYNTH_DATA_DIR) + "/synth-1000-tiles1.txt", description, error)) << error;
  TBrevanDatabase db;
  bench::BuildSynthBoard(description, db);
  TDealSmartCopper(&db).RepourBoard(4);
  const TSchPCBView view = FramedView(db, 1200, 900);
  {
    TPcbPDF pdf(db, view);
    ASSERT_TRUE(pdf.WritePDF((Folder / "synth.pdf").string(), &error)) << error;
    std::vector<std::string> titles = ShownLayerNames(db);
    // The layer names serve twice: their number must equal the page count, and each must appear in
    // the outline.
    CheckPdfWithReaders(Folder / "synth.pdf", titles, titles);
  }
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  // Exporting is checked before the skip, so it is covered even where ezdxf is missing.
  ASSERT_TRUE(ExportBoardToCad(db, (Folder / "synth.dxf").string(), &error)) << error;
  if (!fs::exists("/usr/bin/python3") || RunCommand("/usr/bin/python3 -c 'import ezdxf'") != 0)
    GTEST_SKIP() << "python3-ezdxf is missing (scripts/setup.sh installs it)";
  // The counts of entities per layer in the file, against the flattened board.
  std::string out;
  // The script stops with an error if an entity names a layer that the layer table lacks. It
  // prints the count before the name, because a name may contain blanks.
  ASSERT_EQ(RunCommand("/usr/bin/python3 -c 'import sys, ezdxf, collections\n"
                "doc = ezdxf.readfile(sys.argv[1])\n"
                "c = collections.Counter(e.dxf.layer for e in doc.modelspace())\n"
                "names = set(l.dxf.name for l in doc.layers)\n"
                "for k, v in sorted(c.items()):\n"
                "    assert k in names, k\n"
                "    print(v, k)\n' '" +
                    (Folder / "synth.dxf").string() + "'",
                &out),
            0)
      << out;
  TPCBPlanarSystem planar;
  TPCBExportCad().FlattenBoard(&db, &planar);
  std::map<std::int32_t, std::int32_t> perLayer;
  // Tallies one kind of object by layer; the accessor passed in hides which kind it is.
  const auto count = [&](auto get, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) ++perLayer[get(i)->GetLayer()];
  };
  count([&](std::int32_t i) { return planar.GetLine(i); }, planar.GetLineCount());
  count([&](std::int32_t i) { return planar.GetArc(i); }, planar.GetArcCount());
  count([&](std::int32_t i) { return planar.GetCircle(i); }, planar.GetCircleCount());
  count([&](std::int32_t i) { return planar.GetRectangle(i); }, planar.GetRectangleCount());
  count([&](std::int32_t i) { return planar.GetPolygon(i); }, planar.GetPolygonCount());
  // Empty texts are left out of the expected count, so the file must hold no entity for them.
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i)
    if (!planar.GetText(i)->GetText().empty()) ++perLayer[planar.GetText(i)->GetLayer()];
  std::int32_t total = 0;
  for (auto [code, n] : perLayer) total += n;
  std::int32_t listed = 0;
  std::istringstream lines(out);
  // stoi reads the leading count and ignores the layer name after it.
  for (std::string line; std::getline(lines, line);) listed += std::stoi(line);
  // Compares sums over the layers: one object of the flattened board must give exactly one entity
  // in the file. Splitting a polygon into lines, for instance, would raise the listed number.
  EXPECT_EQ(listed, total) << out;
  // Makes sure the board really spreads over several layers, as a nearly empty one could match too
  // easily.
  EXPECT_GE(perLayer.size(), 2u);
}

}  // namespace
}  // namespace board
