// A pour run by a caller of the model alone (the outputs' driver, a program
// that opened the board itself, the tests) sees each pad on the side its part
// is placed on, as a pour run in a board window does: the layer flip comes
// from the board poured, not from what a window left in the drawing context.
// Checked on a board with turned parts on both sides under a top and a bottom
// pour, by the pours' invariants (their own geometry and their own reading of
// a bottom pad's layers) and against the same pour with the board's stack in
// the drawing context, as a window has it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/testing/PourInvariant.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/testing/BoardComparison.h"

namespace board::testing {
namespace {

// Six two-pad parts, R4 to R6 to be put on the bottom; one pad of a top part
// and one of a bottom part on the pours' net, the rest on no net; GND poured
// over the whole board on both copper layers.
const std::string kSidesBoard = SmallBoard({kR0603Pads, kR0603Courtyard}, R"(net GND
part R1 R0603 7 9
part R2 R0603 20 9
part R3 R0603 33 9
part R4 R0603 7 22
part R5 R0603 20 22
part R6 R0603 33 22
pin R2 1 GND
pin R5 2 GND
pour top GND 1 1 39 29
pour bottom GND 1 1 39 29
)");

struct TSidePlacement {
  const char* Ref;
  double Turn;  // degrees, counter-clockwise
  bool Bottom;
};
constexpr TSidePlacement kSides[] = {{"R2", 90, false}, {"R3", 30, false}, {"R4", 0, true},
                                     {"R5", 90, true},  {"R6", 45, true}};

std::unique_ptr<TBrevanDatabase> SidesBoard() {
  bench::TSynthDescription description;
  std::string error;
  EXPECT_TRUE(bench::ReadSynthDescription(kSidesBoard, description, error)) << error;
  auto db = std::make_unique<TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  TPCBComponentClass& all = *db->GetComponentSystem().AllComponents();
  for (const TSidePlacement& p : kSides) {
    TPCBComponent* c = all.FindComponentByDesignator(p.Ref);
    EXPECT_NE(c, nullptr) << p.Ref;
    if (c == nullptr) continue;
    if (p.Turn != 0) c->Rotate(0, 0, 1, p.Turn);
    if (p.Bottom) c->SetSide(0);
    c->UpdateOutlines();
  }
  db->GetNetSystem().ApplyTopologies();
  return db;
}

// The drawing context's layer stack for one pour, restored after.
class TContextStack {
 public:
  explicit TContextStack(const TLayerStack* stack) : Before(DrawingContext.CurrentLayerStack) {
    DrawingContext.CurrentLayerStack = stack;
  }
  ~TContextStack() { DrawingContext.CurrentLayerStack = Before; }

 private:
  const TLayerStack* Before;
};

TEST(PourBoardSide, APourWithoutAWindowKeepsToThePartsSidesAsInOne) {
  const auto alone = SidesBoard();
  {
    const TContextStack none(nullptr);
    TDealSmartCopper(alone.get()).RepourBoard(1);
  }
  const auto windowed = SidesBoard();
  {
    const TContextStack window(&windowed->GetLayerStack());
    TDealSmartCopper(windowed.get()).RepourBoard(1);
  }
  const TSmartCopperSystem& pours = alone->GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) ASSERT_GT(pours.GetSmartCopper(i)->GetSmallCopperCount(), 0) << i;

  const TContextStack none(nullptr);
  const TPourInvariantReport report = CheckPourInvariants(*alone);
  EXPECT_EQ(report.Faults(), 0) << report.Text();
  EXPECT_EQ(report.Pours, 2);
  // Both GND pads were to be joined, each on its own side, and every pad of
  // the board lay under one pour or the other.
  EXPECT_EQ(report.OwnPads, 2) << report.Text();
  EXPECT_GE(report.ObjectsNear, 12) << report.Text();
  // The colours are the drawing's: a pour erased in a window took the board
  // area's on the way.
  for (std::int32_t i = 0; i < 2; ++i) {
    TSmartCopper& drawn = *windowed->GetSmartCopperSystem().GetSmartCopper(i);
    TSmartCopper& plain = *pours.GetSmartCopper(i);
    drawn.GetOutLine()->SetColor(plain.GetOutLine()->GetColor());
    drawn.GetPourOutLine()->SetColor(plain.GetPourOutLine()->GetColor());
  }
  const TBoardDifferences differences = ComparePours(*alone, *windowed);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
}

}  // namespace
}  // namespace board::testing
