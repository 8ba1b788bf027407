// The re-pour of the kept 1,000-part synthetic board: filled on several threads
// it gives, piece by piece and element by element, what one thread gives.
#include <gtest/gtest.h>

#include <string>

#include "bench/SynthBoard.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"

namespace bench {
namespace {

void Repour(board::TBrevanDatabase& db, unsigned threads) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  BuildSynthBoard(d, db);
  board::TDealSmartCopper(&db).RepourBoard(threads);
}

TEST(SynthBoardPour, SeveralThreadsPourWhatOneThreadPours) {
  board::TBrevanDatabase one, several;
  Repour(one, 1);
  Repour(several, 4);
  const board::TSmartCopperSystem& a = one.GetSmartCopperSystem();
  const board::TSmartCopperSystem& b = several.GetSmartCopperSystem();
  ASSERT_EQ(a.GetSmartCopperCount(), b.GetSmartCopperCount());
  std::int64_t pieces = 0, elements = 0;
  for (std::int32_t p = 0; p < a.GetSmartCopperCount(); ++p) {
    const board::TSmartCopper& x = *a.GetSmartCopper(p);
    const board::TSmartCopper& y = *b.GetSmartCopper(p);
    ASSERT_EQ(x.GetId(), y.GetId());
    ASSERT_EQ(x.GetSmallCopperCount(), y.GetSmallCopperCount()) << "pour " << x.GetId();
    EXPECT_EQ(x.GetObstacleCount(), y.GetObstacleCount()) << "pour " << x.GetId();
    for (std::int32_t i = 0; i < x.GetSmallCopperCount(); ++i) {
      const board::TSmallCopper& u = *x.GetSmallCopper(i);
      const board::TSmallCopper& v = *y.GetSmallCopper(i);
      const std::string where = "pour " + std::to_string(x.GetId()) + ", piece " + std::to_string(i);
      EXPECT_EQ(u.GetFirstFlag(), v.GetFirstFlag()) << where;
      EXPECT_EQ(u.GetSecondFlag(), v.GetSecondFlag()) << where;
      EXPECT_EQ(u.GetThirdFlag(), v.GetThirdFlag()) << where;
      EXPECT_EQ(u.GetConnection(), v.GetConnection()) << where;
      EXPECT_EQ(u.GetLineWidth(), v.GetLineWidth()) << where;
      ASSERT_EQ(u.GetLineCount(), v.GetLineCount()) << where;
      for (std::int32_t k = 0; k < u.GetLineCount(); ++k) {
        const board::TBasicLine& e = *u.GetLine(k);
        const board::TBasicLine& f = *v.GetLine(k);
        const bool same = e.GetStartPoint() == f.GetStartPoint() && e.GetEndPoint() == f.GetEndPoint() &&
                          e.GetIsArc() == f.GetIsArc() && e.GetCenterPoint() == f.GetCenterPoint() &&
                          e.GetRadius() == f.GetRadius() && e.GetArcDirection() == f.GetArcDirection();
        ASSERT_TRUE(same) << where << ", element " << k;
      }
      ++pieces;
      elements += u.GetLineCount();
    }
  }
  // Both pours of the board are filled.
  EXPECT_GT(pieces, 2);
  EXPECT_GT(elements, pieces);
}

}  // namespace
}  // namespace bench
