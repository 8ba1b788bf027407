// Find and replace on one sheet through the frame's API: the replacement of every
// occurrence, the four answers of the question, the undo groups of Replace All on
// one and on two sheets, a hit that only differs in letter case, the net name
// limit and the footprint names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace {

constexpr std::int32_t kFindStep = 1000000;

struct TFindSheet {
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  explicit TFindSheet(const std::vector<std::string>& designators) {
    testing::EnsureApplication();
    std::int32_t x = 0;
    for (const std::string& designator : designators) {
      auto component = schtest::MakeComponent({{x, 0}});
      component->GetDesignatorText().SetText(designator);
      component->GetCommentText().SetText("-");
      Sheet.AddComponent(component.get());
      x += 2 * kFindStep;
    }
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(800, 600);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
  }
  std::vector<std::string> Designators() const {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i)
      out.push_back(Sheet.GetComponent(i)->GetDesignatorText().GetText());
    return out;
  }
  std::vector<std::int32_t> Groups() const {
    std::vector<std::int32_t> out;
    const TCommandManger& log = Frame->GetUndoLog();
    for (std::int32_t i = 0; i < log.GetCurrentPosition(); ++i) out.push_back(log.GetCommand(i)->Group);
    return out;
  }
};

// Every occurrence is replaced, letter case ignored as the search ignores it.
TEST(FrameFind, ReplacesEveryOccurrence) {
  struct TCase {
    std::string Before, Find, With, After;
  } cases[] = {{"R1", "R1", "R10", "R10"}, {"R11", "R1", "R10", "R101"}, {"AR1R1", "R1", "X", "AXX"},
                 {"aR1r1", "r1", "X", "aXX"}};
  for (const TCase& c : cases) {
    TFindSheet s({c.Before});
    TFindTextsys results;
    s.Frame->StartReplaceText(c.Find, c.With, 0, &results, 0);
    ASSERT_EQ(results.GetCount(), 1) << c.Before;
    s.Frame->ReplaceFoundText(0, 0);
    EXPECT_EQ(s.Designators(), std::vector<std::string>{c.After}) << c.Before;
    EXPECT_EQ(s.Groups(), std::vector<std::int32_t>{1}) << c.Before;
    s.Frame->Undo();
    EXPECT_EQ(s.Designators(), std::vector<std::string>{c.Before});
  }
}

// Yes replaces, No keeps the object highlighted and unchanged, Cancel and All are
// left to the caller; only Yes records.
TEST(FrameFind, TheQuestionAndItsAnswers) {
  struct TCase {
    std::uint16_t Answer;
    const char* After;
    std::size_t Records;
  } cases[] = {{6, "Q7", 1}, {7, "R7", 0}, {2, "R7", 0}, {8, "R7", 0}};
  for (const TCase& c : cases) {
    TFindSheet s({"R7"});
    TFindTextsys results;
    s.Frame->StartReplaceText("R", "Q", 0, &results, 0);
    std::vector<std::string> asked;
    std::vector<std::pair<int, int>> where;
    s.Frame->ReplaceQuestionHook = [&](const std::string& q, std::int32_t x, std::int32_t y) {
      asked.push_back(q);
      where.emplace_back(x, y);
      return c.Answer;
    };
    s.Frame->ReplaceFoundText(0, 1);
    EXPECT_EQ(asked, std::vector<std::string>{"Replace this occurrence R ?"});
    EXPECT_EQ(where, (std::vector<std::pair<int, int>>{{200, 300}}));
    EXPECT_EQ(s.Frame->ReplaceAnswer, c.Answer);
    EXPECT_EQ(s.Designators(), std::vector<std::string>{c.After}) << c.Answer;
    EXPECT_EQ(s.Groups().size(), c.Records) << c.Answer;
    EXPECT_EQ(s.Frame->HighlightKind, 3) << c.Answer;
    EXPECT_EQ(s.Frame->HighlightId, s.Sheet.GetComponent(0)->GetId());
  }
}

TEST(FrameFind, ReplaceAllOnOneSheetIsOneUndoStep) {
  TFindSheet s({"R1", "R2", "R3", "R4", "R5", "C1"});
  TFindTextsys results;
  s.Frame->StartReplaceText("R", "RX", 0, &results, 0);
  ASSERT_EQ(results.GetCount(), 5);
  EXPECT_EQ(s.Frame->ReplaceAllFoundTexts(0), 5);
  EXPECT_EQ(s.Designators(), (std::vector<std::string>{"RX1", "RX2", "RX3", "RX4", "RX5", "C1"}));
  EXPECT_EQ(s.Groups(), std::vector<std::int32_t>(5, 5));
  s.Frame->Undo();
  EXPECT_EQ(s.Designators(), (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5", "C1"}));
  EXPECT_EQ(s.Frame->GetUndoLog().GetCurrentPosition(), 0);
}

// One result list over two sheets of three and two hits: each sheet's records
// carry its own count, so one undo on the smaller sheet keeps its older command.
TEST(FrameFind, ReplaceAllOverTwoSheetsGroupsEachSheetByItself) {
  TFindSheet a({"R1", "R2", "R3"});
  TFindSheet b({"Q1", "R4", "R5"});
  TFindTextsys earlier;
  b.Frame->StartReplaceText("Q1", "Q9", 1, &earlier, 1);
  b.Frame->ReplaceFoundText(0, 0);
  ASSERT_EQ(b.Designators()[0], "Q9");

  TFindTextsys results;
  a.Frame->StartReplaceText("R", "S", 0, &results, 0);
  b.Frame->StartReplaceText("R", "S", 1, &results, 0);
  ASSERT_EQ(results.GetCount(), 5);
  EXPECT_EQ(a.Frame->ReplaceAllFoundTexts(0), 3);
  EXPECT_EQ(b.Frame->ReplaceAllFoundTexts(1), 2);
  EXPECT_EQ(a.Groups(), std::vector<std::int32_t>(3, 3));
  EXPECT_EQ(b.Groups(), (std::vector<std::int32_t>{1, 2, 2}));
  a.Frame->Undo();
  b.Frame->Undo();
  EXPECT_EQ(a.Designators(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(b.Designators(), (std::vector<std::string>{"Q9", "R4", "R5"}));
}

// Found without regard to letter case, and so replaced: a text the search found
// is never left as it was.
TEST(FrameFind, AHitThatDiffersInLetterCaseIsReplaced) {
  TFindSheet s({"R1", "r1"});
  TFindTextsys results;
  s.Frame->StartReplaceText("r1", "r2", 0, &results, 1);
  ASSERT_EQ(results.GetCount(), 2);
  s.Frame->ReplaceFoundText(0, 0);
  EXPECT_EQ(s.Designators(), (std::vector<std::string>{"r2", "r1"}));
  EXPECT_EQ(s.Frame->ReplaceAllFoundTexts(0), 1);
  EXPECT_EQ(s.Designators(), (std::vector<std::string>{"r2", "r2"}));
  EXPECT_EQ(s.Groups(), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(s.Sheet.GetModified(), 1);
  // Replaced, the texts are found no more: nothing further is recorded.
  EXPECT_EQ(s.Frame->ReplaceAllFoundTexts(0), 0);
  EXPECT_EQ(s.Groups().size(), 2u);
}

TEST(FrameFind, NetLabelNameIsCutTo64) {
  TFindSheet s({});
  TNetLabel label;
  label.SetNetName(std::string(60, 'N') + "AB");
  s.Sheet.AddNetLabel(&label);
  TFindTextsys results;
  s.Frame->StartReplaceText("AB", "ABCDEFGH", 0, &results, 0);
  ASSERT_EQ(results.GetCount(), 1);
  s.Frame->ReplaceFoundText(0, 0);
  EXPECT_EQ(s.Sheet.GetNetLabel(0)->GetNetName(), std::string(60, 'N') + "ABCD");
  s.Frame->Undo();
  EXPECT_EQ(s.Sheet.GetNetLabel(0)->GetNetName(), std::string(60, 'N') + "AB");
}

TEST(FrameFind, EmptyResultsAndFootprints) {
  TFindSheet s({"U1", "U2", "U3"});
  TFindTextsys results;
  s.Frame->StartReplaceText("abc", "x", 0, &results, 0);
  EXPECT_EQ(results.GetCount(), 0);
  s.Frame->ReplaceFoundText(0, 1);  // nothing to ask about
  s.Frame->ShowFoundText(0);
  EXPECT_EQ(s.Frame->HighlightKind, 0);

  s.Sheet.GetComponent(0)->AddFootprint("DIP14", "");
  s.Sheet.GetComponent(1)->AddFootprint("dip14", "");
  s.Sheet.GetComponent(2)->AddFootprint("SO14", "");
  EXPECT_EQ(s.Frame->ReplaceFootprintText("Dip14", "SO14"), 2);
  EXPECT_EQ(s.Sheet.GetComponent(0)->GetFootprint(1), "SO14");
  EXPECT_EQ(s.Sheet.GetComponent(1)->GetFootprint(1), "SO14");
  EXPECT_EQ(s.Groups(), (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(s.Frame->ReplaceFootprintText("QFP", "X"), 0);
  s.Frame->Undo();
  EXPECT_EQ(s.Sheet.GetComponent(0)->GetFootprint(1), "DIP14");
  EXPECT_EQ(s.Sheet.GetComponent(1)->GetFootprint(1), "dip14");
}

}  // namespace
}  // namespace schematic
