// The re-pour of the kept 1,000-part synthetic board: filled on several threads
// it gives, piece by piece and element by element, what one thread gives; with
// its pours cut into tiles of two nets that keep clear of each other, one thread
// and eight give what preparing the pours one by one in board order and filling
// copies gives, and that is the copper the driver poured before it prepared
// pours on several threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/testing/PourInvariant.h"
#include "bench/SynthBoard.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"

namespace bench {
namespace {

using board::testing::CheckPourInvariants;
using board::testing::TPourInvariantOptions;
using board::testing::TPourInvariantReport;

TSynthDescription Description() {
  TSynthDescription d;
  std::string error;
  EXPECT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  return d;
}

void Repour(const TSynthDescription& d, board::TBrevanDatabase& db, unsigned threads) {
  BuildSynthBoard(d, db);
  board::TDealSmartCopper(&db).RepourBoard(threads);
}

// Preparing the pours one by one in board order, each copied as soon as it is
// prepared (its work lists handed to the copy), then filling the copies.
void PrepareOneByOne(const TSynthDescription& d, board::TBrevanDatabase& db) {
  BuildSynthBoard(d, db);
  board::TDealSmartCopper driver(&db);
  board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  std::vector<std::pair<board::TSmartCopper*, std::unique_ptr<board::TRun_SmartCopper>>> copies;
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    board::TSmartCopper* pour = pours.GetSmartCopper(i);
    if (driver.PreparePour(pour) == 0) continue;
    copies.emplace_back(pour, std::make_unique<board::TRun_SmartCopper>());
    copies.back().second->Assign(pour);
    copies.back().second->TakeWorkLists(*pour);
  }
  for (auto& [pour, copy] : copies) {
    board::TDealSmartCopper::FillPourCopy(*copy, nullptr);
    pour->Assign(copy.get());
  }
}

void ExpectSamePours(const board::TBrevanDatabase& one, const board::TBrevanDatabase& other, const std::string& run) {
  const board::TSmartCopperSystem& a = one.GetSmartCopperSystem();
  const board::TSmartCopperSystem& b = other.GetSmartCopperSystem();
  ASSERT_EQ(a.GetSmartCopperCount(), b.GetSmartCopperCount()) << run;
  for (std::int32_t p = 0; p < a.GetSmartCopperCount(); ++p) {
    const board::TSmartCopper& x = *a.GetSmartCopper(p);
    const board::TSmartCopper& y = *b.GetSmartCopper(p);
    ASSERT_EQ(x.GetId(), y.GetId()) << run;
    ASSERT_EQ(x.GetSmallCopperCount(), y.GetSmallCopperCount()) << run << ", pour " << x.GetId();
    EXPECT_EQ(x.GetObstacleCount(), y.GetObstacleCount()) << run << ", pour " << x.GetId();
    EXPECT_EQ(x.GetPieceCounter(), y.GetPieceCounter()) << run << ", pour " << x.GetId();
    for (std::int32_t i = 0; i < x.GetSmallCopperCount(); ++i) {
      const board::TSmallCopper& u = *x.GetSmallCopper(i);
      const board::TSmallCopper& v = *y.GetSmallCopper(i);
      const std::string where = run + ", pour " + std::to_string(x.GetId()) + ", piece " + std::to_string(i);
      EXPECT_EQ(u.GetOutlineNumber(), v.GetOutlineNumber()) << where;
      EXPECT_EQ(u.GetFirstFlag(), v.GetFirstFlag()) << where;
      EXPECT_EQ(u.GetSecondFlag(), v.GetSecondFlag()) << where;
      EXPECT_EQ(u.GetThirdFlag(), v.GetThirdFlag()) << where;
      EXPECT_EQ(u.GetConnection(), v.GetConnection()) << where;
      EXPECT_EQ(u.GetLineWidth(), v.GetLineWidth()) << where;
      ASSERT_EQ(u.GetLineCount(), v.GetLineCount()) << where;
      for (std::int32_t k = 0; k < u.GetLineCount(); ++k) {
        const board::TBasicLine& e = *u.GetLine(k);
        const board::TBasicLine& f = *v.GetLine(k);
        const bool same = e.GetNumber() == f.GetNumber() && e.GetStartPoint() == f.GetStartPoint() &&
                          e.GetEndPoint() == f.GetEndPoint() && e.GetIsArc() == f.GetIsArc() &&
                          e.GetCenterPoint() == f.GetCenterPoint() && e.GetRadius() == f.GetRadius() &&
                          e.GetArcDirection() == f.GetArcDirection() && e.GetFillDirection() == f.GetFillDirection();
        ASSERT_TRUE(same) << where << ", element " << k;
      }
    }
  }
}

// A 64-bit FNV-1a digest of every pour's pieces, their numbers, flags, widths
// and elements, with the counts of pieces and elements.
struct TDigest {
  std::uint64_t Hash = 14695981039346656037ULL;
  std::int64_t Pieces = 0, Elements = 0;
  void Mix(std::int64_t value) { Hash = (Hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ULL; }
};
TDigest Digest(const board::TBrevanDatabase& db) {
  TDigest digest;
  const board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t p = 0; p < pours.GetSmartCopperCount(); ++p) {
    const board::TSmartCopper& pour = *pours.GetSmartCopper(p);
    digest.Mix(pour.GetId());
    digest.Mix(pour.GetSmallCopperCount());
    for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i) {
      const board::TSmallCopper& piece = *pour.GetSmallCopper(i);
      for (const std::int64_t v : {std::int64_t{piece.GetOutlineNumber()}, std::int64_t{piece.GetFirstFlag()},
                                   std::int64_t{piece.GetConnection()}, std::int64_t{piece.GetLineWidth()},
                                   std::int64_t{piece.GetLineCount()}})
        digest.Mix(v);
      for (std::int32_t k = 0; k < piece.GetLineCount(); ++k) {
        const board::TBasicLine& e = *piece.GetLine(k);
        for (const std::int64_t v : {std::int64_t{e.GetNumber()}, std::int64_t{e.GetStartPoint().X},
                                     std::int64_t{e.GetStartPoint().Y}, std::int64_t{e.GetEndPoint().X},
                                     std::int64_t{e.GetEndPoint().Y}, std::int64_t{e.GetIsArc()},
                                     std::int64_t{e.GetCenterPoint().X}, std::int64_t{e.GetCenterPoint().Y},
                                     std::int64_t{e.GetRadius()}, std::int64_t{e.GetArcDirection()},
                                     std::int64_t{e.GetFillDirection()}})
          digest.Mix(v);
      }
      ++digest.Pieces;
      digest.Elements += piece.GetLineCount();
    }
  }
  return digest;
}

TEST(SynthBoardPour, SeveralThreadsPourWhatOneThreadPours) {
  const TSynthDescription d = Description();
  board::TBrevanDatabase one, several;
  Repour(d, one, 1);
  Repour(d, several, 4);
  ExpectSamePours(one, several, "4 threads");
  // Both pours of the board are filled.
  const TDigest digest = Digest(one);
  EXPECT_GT(digest.Pieces, 2);
  EXPECT_GT(digest.Elements, digest.Pieces);
}

TEST(SynthBoardPour, TiledPoursOnOneAndEightThreadsPourAsPreparingOneByOne) {
  const TSynthDescription d = TileSynthPours(Description());
  ASSERT_EQ(d.Pours.size(), 18u);
  board::TBrevanDatabase serial, one, eight;
  PrepareOneByOne(d, serial);
  Repour(d, one, 1);
  Repour(d, eight, 8);
  ExpectSamePours(serial, one, "1 thread");
  ExpectSamePours(serial, eight, "8 threads");
  // The copper of the preparation one by one as the driver poured it before
  // it prepared pours on several threads, the pieces in the order the final
  // check against the check obstacles leaves them (largest box first); sound
  // by the invariant checker.
  const TDigest digest = Digest(serial);
  EXPECT_EQ(digest.Pieces, 252);
  EXPECT_EQ(digest.Elements, 83898);
  EXPECT_EQ(digest.Hash, 0x736e71094f3a9f9aULL) << std::hex << digest.Hash;
  const TPourInvariantReport report = CheckPourInvariants(serial);
  EXPECT_EQ(report.Pieces, 252);
  EXPECT_EQ(report.Faults(), 0) << report.Text();
}

}  // namespace
}  // namespace bench
