/*
 * Exercises the violation list, the text report built from it and the records that steer flying
 * lines during a drag. A record is built on the heap, handed over to the error system, which
 * numbers it, and then read back by position, by number, as a view row or as a report line. The
 * report cases compare exact bytes and also go through a real file in the temporary folder. The
 * push record cases check box shifts, the choice of candidate pads and the search for the nearest
 * one, the last against a plain walk over the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unordered_set>

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {
namespace {

// A value of 50000 with the unit taken from scale 10000 reads as 5mils in the message, which
// ReportBytes relies on. The file name is set after the text is built and does not appear in the
// report line.
std::unique_ptr<TErrorInfo> Record(const std::string& fileName) {
  auto e = std::make_unique<TErrorInfo>();
  e->SetKind(kErrorVia);
  e->SetValue(50000);
  e->SetUnit(ErrorUnitOfScale(10000));
  e->BuildText(4);
  e->SetFileName(fileName);
  return e;
}

TEST(ErrorSystem, NumbersFindsAndDeletesByNumber) {
  TErrorSystem s;
  // A null record is ignored and takes no place in the list.
  s.AddViolation(nullptr);
  EXPECT_EQ(s.GetViolationCount(), 0);
  for (int i = 0; i < 3; ++i) s.AddNumbered(Record("a"));
  // Numbers start at 1, so the three records held 1, 2, 3 and now hold 1, 2, 2.
  s.GetViolation(2)->SetSequenceNumber(2);  // two records share number 2
  EXPECT_EQ(s.GetViolationCount(), 3);
  // GetViolation takes a zero-based position, here 0 to 2, and gives null outside it, while
  // FindViolation looks up the sequence number.
  EXPECT_EQ(s.GetViolation(3), nullptr);
  EXPECT_EQ(s.GetViolation(-1), nullptr);
  EXPECT_EQ(s.FindViolation(-1), nullptr);
  EXPECT_EQ(s.FindViolation(1), s.GetViolation(0));

  s.DeleteViolation(9);
  EXPECT_EQ(s.GetViolationCount(), 3);
  // The pointer is taken before the deletion. Deleting number 2 removes just the first match, at
  // position 1, and the other record of that number must survive at the same address.
  TErrorInfo* second = s.GetViolation(2);
  s.DeleteViolation(2);
  EXPECT_EQ(s.GetViolationCount(), 2);
  EXPECT_EQ(s.FindViolation(2), second);
  s.ClearViolations();
  EXPECT_EQ(s.GetViolationCount(), 0);
}

TEST(ErrorSystem, AddingARecordMarksItsObjects) {
  TElecPad pad;
  TTrackSeg seg;
  auto e = std::make_unique<TErrorInfo>();
  // The record holds plain pointers to objects it does not own. Both are declared before the
  // system, so they outlive it.
  e->Pad1 = &pad;
  e->Segment2 = &seg;
  TErrorSystem s;
  // Ownership moves into the system, and the returned pointer is the way to reach the record
  // afterwards.
  EXPECT_EQ(s.AddNumbered(std::move(e))->GetSequenceNumber(), 1);
  EXPECT_EQ(pad.GetErrorMark(), 1);
  EXPECT_EQ(seg.GetErrorMark(), 1);
}

TEST(ErrorSystem, ViewItemsInListOrder) {
  TErrorSystem s;
  s.AddNumbered(Record("board.Brevan"))->SetFolder("/home/u/");
  // Three rows are there beforehand, so the size of 1 below shows that filling replaces the old
  // rows instead of adding to them.
  std::vector<TViolationViewItem> view(3);
  s.FillViolationView(view, "10:11:12", "2026-12-13");
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].Caption, "Error");
  EXPECT_EQ(view[0].SubItems,
            (std::vector<std::string>{"board.Brevan", "Compiler", s.GetViolation(0)->GetMessage(), "10:11:12",
                                      "2026-12-13", "1", "/home/u/", ""}));
}

TEST(ErrorSystem, ReportBytes) {
  TErrorSystem s;
  // An empty list still gives the full heading, with CRLF line ends.
  EXPECT_EQ(s.BuildReport("/p/Brevan.txt", "2026-12-13"),
            "           Check Route Report Information    \r\n\r\n"
            "      Date=2026-12-13     Name=/p/Brevan.txt\r\n\r\n"
            "       ErrorType                        ErrorMessage       \r\n\r\n");
  s.AddNumbered(Record("x"));
  s.AddNumbered(Record("y"));
  // The sequence number is written in front of this text, so the two rows differ in their first
  // character alone, although the records have different file names.
  const std::string line =
      ":    Type=Error                          Description=Via:Between To BoardOutLine  Distance Less Than+5mils\r\n";
  EXPECT_EQ(s.BuildReport("/p/Brevan.txt", "2026-12-13"),
            "           Check Route Report Information    \r\n\r\n"
            "      Date=2026-12-13     Name=/p/Brevan.txt\r\n\r\n"
            "       ErrorType                        ErrorMessage       \r\n\r\n"
            "1" + line + "2" + line);
}

TEST(ErrorSystem, ReportReplacesTheLastOneAndIsOpened) {
  // The process id keeps test runs that share the temporary folder apart.
  const auto folder = std::filesystem::temp_directory_path() / ("check_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string program = (folder / "Brevan.bin").string();
  std::string openedFolder, openedName;
  auto opener = [&](const std::string& f, const std::string& n) {
    openedFolder = f;
    openedName = n;
  };
  TErrorSystem s;
  // The first report has three rows and the second none, so any leftover of the longer file would
  // show up in the search for "Description=" below.
  for (int i = 0; i < 3; ++i) s.AddNumbered(Record("x"));
  ASSERT_TRUE(s.WriteReport(program, opener));
  s.ClearViolations();
  ASSERT_TRUE(s.WriteReport(program, opener));
  EXPECT_EQ(openedFolder, folder.string() + "/");
  EXPECT_EQ(openedName, "Brevan.txt");
  // Binary mode keeps the bytes as written, without line end translation.
  std::ifstream in(folder / "Brevan.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("Description="), std::string::npos);
  EXPECT_NE(text.str().find("Name=" + (folder / "Brevan.txt").string()), std::string::npos);

  // Emptied so that a call of the opener during the failing write would be noticed.
  openedName.clear();
  std::string error;
  // The folder "missing" is never created, so the report file cannot be opened. The failure must
  // come back as false with an error text.
  EXPECT_FALSE(s.WriteReport((folder / "missing" / "Brevan.bin").string(), opener, &error));
  EXPECT_TRUE(openedName.empty());
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(folder);
}

// A dot in a folder name does not count as an extension, and a name without one gets the new
// extension appended.
TEST(ErrorSystem, ChangeFileExtTakesTheLastDotOfTheName) {
  EXPECT_EQ(ChangeFileExt("/a.b/Brevan", ".txt"), "/a.b/Brevan.txt");
  EXPECT_EQ(ChangeFileExt("/a/Brevan.exe", ".txt"), "/a/Brevan.txt");
  EXPECT_EQ(ChangeFileExt("x.tar.gz", ".txt"), "x.tar.txt");
}

TEST(PushRecords, BoxShiftsByDirection) {
  struct Row {
    std::uint8_t direction;
    TRect box;
  };
  // Boxes are left, top, right, bottom with Y growing upwards: up by 100 turns top 50 and bottom 0
  // into 150 and 100. Direction 9 leaves the box alone.
  const Row rows[] = {{kPushUp, {0, 150, 10, 100}},
                      {kPushDown, {0, -50, 10, -100}},
                      {kPushLeft, {-100, 50, -90, 0}},
                      {kPushRight, {100, 50, 110, 0}},
                      {9, {0, 50, 10, 0}}};
  for (const Row& r : rows) {
    TBoxExtend b;
    b.SetBox(0, 50, 10, 0);
    b.Shift(r.direction, 100);
    EXPECT_EQ((TRect{b.Left, b.Top, b.Right, b.Bottom}), r.box) << int(r.direction);
  }
}

TEST(PushRecords, PadLinkCandidates) {
  std::vector<std::unique_ptr<TElecPad>> pads;
  // Each pad has its own heap object, so the returned pointers stay valid as the vector grows.
  auto pad = [&](std::int32_t component, TPoint at) {
    pads.push_back(std::make_unique<TElecPad>());
    pads.back()->SetComponentID(component);
    pads.back()->SetPadID(1);
    pads.back()->SetPosition(at);
    return pads.back().get();
  };
  TElecPad* moved = pad(1, {0, 0});
  TElecPad* far = pad(2, {100, 0});
  TElecPad* left = pad(3, {-100, 0});
  TElecPad* alsoMoved = pad(4, {5, 5});
  TSingleNet two;
  two.AddPad(moved);
  two.AddPad(far);
  {
    TPadLocRecord r;
    EXPECT_EQ(r.GetDistance(), 100000);
    EXPECT_EQ(r.GetDisplayFlag(), 1);
    ASSERT_NE(r.GetFly(), nullptr);
    r.SetMovedPad(moved);
    r.SetFarPad(far);
    // Setting null keeps the far pad already there.
    r.SetFarPad(nullptr);
    EXPECT_EQ(r.GetFarPad(), far);
    r.AddCandidates(far, {}, &two);
    EXPECT_EQ(r.GetCandidates(), (std::vector<TElecPad*>{far}));
  }
  TSingleNet four;
  for (TElecPad* p : {moved, far, left, alsoMoved}) four.AddPad(p);
  TPadLocRecord r;
  r.SetMovedPad(moved);
  r.SetFarPad(far);
  // Of the four pads, the moved one and the one whose key is in the set drop out. The far pad
  // comes first, which decides ties.
  r.AddCandidates(far, {alsoMoved->SamePadKey()}, &four);
  EXPECT_EQ(r.GetCandidates(), (std::vector<TElecPad*>{far, left}));
  // Equal distances: the earlier candidate; the excluded pad is passed over.
  EXPECT_EQ(r.NearestPad({0, 0}, nullptr), far);
  EXPECT_EQ(r.NearestPad({0, 0}, far), left);
  TTrackSeg seg;
  seg.SetWidth(1234);
  // The record keeps a copy with the same width, and null adds nothing.
  r.AddSegCopy(&seg);
  r.AddSegCopy(nullptr);
  EXPECT_EQ(r.GetSegCopyCount(), 1);
  EXPECT_EQ(r.GetSegCopy(0)->GetWidth(), 1234);
}

// A large net's candidates are searched through a grid: the answer must be the
// one a walk over the candidate list gives, ties (pads on the same spot) and
// points off the net's box included, also after the drag has re-aimed the
// flying line at another far pad.
TEST(PushRecords, NearestOfALargeNetMatchesTheWalk) {
  std::vector<std::unique_ptr<TElecPad>> pads;
  TSingleNet net;
  // A fixed seed repeats the same sequence of draws in each run.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::int32_t> spot(0, 40);
  for (std::int32_t i = 0; i < 600; ++i) {
    pads.push_back(std::make_unique<TElecPad>());
    // Two pads per component: indexes 0 and 1 become pads 1 and 2 of component 1, so no two pads
    // share a key.
    pads.back()->SetComponentID(i / 2 + 1);
    pads.back()->SetPadID(i % 2 + 1);
    pads.back()->SetPosition({spot(random) * 250, spot(random) * 250});
    net.AddPad(pads.back().get());
  }
  std::unordered_set<std::uint64_t> moved;
  // Every seventh pad counts as moved, among them pad 0, the record's moved pad, but not pad 3,
  // the far pad.
  for (std::size_t i = 0; i < pads.size(); i += 7) moved.insert(pads[i]->SamePadKey());
  TElecPad* movedPad = pads[0].get();
  TElecPad* far = pads[3].get();
  TPadLocRecord r;
  r.SetMovedPad(movedPad);
  r.SetFarPad(far);
  r.AddCandidates(far, moved, &net);
  // A copy, so that the walk and the last check use the order from before any re-aiming.
  const std::vector<TElecPad*> list = r.GetCandidates();
  ASSERT_EQ(list.front(), far);
  const auto walk = [&](TPoint p, const TElecPad* excluded) {
    TElecPad* best = nullptr;
    std::int32_t bestDistance = 0;
    for (TElecPad* pad : list) {
      if (excluded != nullptr && pad->IsSamePad(excluded)) continue;
      const std::int32_t d = ::GetDistance(p.X, p.Y, pad->GetPosition().X, pad->GetPosition().Y);
      // The strict comparison keeps the earlier pad on equal distances.
      if (best == nullptr || d < bestDistance) {
        best = pad;
        bestDistance = d;
      }
    }
    return best;
  };
  // Pads lie between 0 and 10000, so these points also fall outside their box on each side.
  std::uniform_int_distribution<std::int32_t> point(-3000, 13000);
  for (int i = 0; i < 3000; ++i) {
    const TPoint p = i % 3 == 0 ? TPoint{spot(random) * 250, spot(random) * 250} : TPoint{point(random), point(random)};
    // Excludes in turn the moved pad, which is not a candidate, the first far pad, and pads from
    // the whole net that may or may not be candidates.
    const TElecPad* excluded = i % 4 == 0 ? movedPad : i % 4 == 1 ? far : pads[static_cast<std::size_t>(i) % pads.size()].get();
    TElecPad* nearest = r.NearestPad(p, excluded);
    ASSERT_EQ(nearest, walk(p, excluded)) << p.X << "," << p.Y;
    r.SetFarPad(nearest);  // as the drag re-aims the line
  }
  EXPECT_EQ(r.GetCandidates(), list);
}

}  // namespace
}  // namespace board
