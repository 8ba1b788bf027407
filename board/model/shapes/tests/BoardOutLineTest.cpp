/*
 * Exercises a contour, an ordered list of line and arc elements that also carry numbers, through
 * its element list, ownership, orientation, point tests and selection. Contour builds one from a
 * table of pieces, and Starts and Numbers read it back in list order, so an edit is checked by
 * comparing short lists. List order and number order are separate, and several tests give numbers
 * out of order to show which of them a method follows. Elements may be owned, borrowed from
 * another contour or taken from a shared store, and the tests also check who frees them.
 */
#include "board/model/shapes/BoardOutLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

struct Piece {
  TPoint start, end;
  std::uint8_t isArc = 0;
  TPoint centre{0, 0};
  std::int32_t radius = 0;
  std::uint8_t direction = 1;
};

// A contour of the pieces in list order, numbered 1..n unless numbers are given.
std::unique_ptr<TPCBBoardOutLine> Contour(const std::vector<Piece>& pieces, std::vector<std::int32_t> numbers = {}) {
  // AddLine copies the element, so one scratch object serves all pieces; each pass sets every arc
  // field again, or a line after an arc would inherit its values.
  auto contour = std::make_unique<TPCBBoardOutLine>();
  TBasicLine scratch;
  for (const Piece& p : pieces) {
    scratch.SetStartPoint(p.start);
    scratch.SetEndPoint(p.end);
    scratch.SetIsArc(p.isArc);
    scratch.SetCenterPoint(p.centre);
    scratch.SetRadius(p.radius);
    scratch.SetArcDirection(p.direction);
    contour->AddLine(&scratch);
  }
  // Numbers come after the adding because AddLine numbers the copies itself. The list may be
  // shorter than the pieces but not longer, since GetLine gives null past the end.
  for (std::size_t i = 0; i < numbers.size(); ++i) contour->GetLine(static_cast<std::int32_t>(i))->SetNumber(numbers[i]);
  return contour;
}

constexpr std::int32_t M = 1000000;

// Left edge upward, top edge rightward: clockwise with y up.
const std::vector<Piece> kClockwiseSquare = {
    {{0, 0}, {0, M}}, {{0, M}, {M, M}}, {{M, M}, {M, 0}}, {{M, 0}, {0, 0}}};
const std::vector<Piece> kCounterClockwiseSquare = {
    {{0, 0}, {M, 0}}, {{M, 0}, {M, M}}, {{M, M}, {0, M}}, {{0, M}, {0, 0}}};
// The clockwise square whose right edge bulges outward as a clockwise half circle.
const std::vector<Piece> kBulgingSquare = {{{0, 0}, {0, M}},
                                           {{0, M}, {M, M}},
                                           {{M, M}, {M, 0}, 1, {M, M / 2}, M / 2, 0},
                                           {{M, 0}, {0, 0}}};

std::vector<TPoint> Starts(const TPCBBoardOutLine& c) {
  std::vector<TPoint> starts;
  for (std::int32_t i = 0; i < c.GetLineCount(); ++i) starts.push_back(c.GetLine(i)->GetStartPoint());
  return starts;
}

std::vector<std::int32_t> Numbers(const TPCBBoardOutLine& c) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < c.GetLineCount(); ++i) numbers.push_back(c.GetLine(i)->GetNumber());
  return numbers;
}

TEST(BoardOutLineTest, NewContourDefaults) {
  const TPCBBoardOutLine c;
  EXPECT_EQ(c.GetLineCount(), 0);
  EXPECT_EQ(c.GetLineWidth(), 10000);
  EXPECT_EQ(c.GetColor(), 0xFFFFFF);
  EXPECT_EQ(c.GetSelected(), 0);
  EXPECT_EQ(c.GetSpareLine()->GetStartPoint(), c.GetSpareLine()->GetEndPoint());
  EXPECT_EQ(c.GetLine(0), nullptr);
}

TEST(BoardOutLineTest, AddLineCopiesStoredFieldsAndNumbersInOrder) {
  TPCBBoardOutLine c;
  TBasicLine scratch;
  scratch.SetNumber(9);
  scratch.SetListIndex(7);
  scratch.SetUsed(1);
  scratch.GetCrossPoints() = {{1, 1}};
  for (std::int32_t x : {10, 20, 30}) {
    scratch.SetStartPoint({x, 0});
    c.AddLine(&scratch);
  }
  c.AddLine(nullptr);
  ASSERT_EQ(c.GetLineCount(), 3);
  EXPECT_EQ(Numbers(c), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(Starts(c), (std::vector<TPoint>{{10, 0}, {20, 0}, {30, 0}}));
  const TBasicLine* copy = c.GetLine(0);
  EXPECT_NE(copy, &scratch);
  EXPECT_EQ(copy->GetListIndex(), -1);  // tracing state stays behind
  EXPECT_EQ(copy->GetUsed(), 0);
  EXPECT_TRUE(copy->GetCrossPoints().empty());
  EXPECT_EQ(scratch.GetNumber(), 9);
}

TEST(BoardOutLineTest, AttachLineTakesTheElementItself) {
  TPCBBoardOutLine c;
  auto line = std::make_unique<TBasicLine>();
  line->SetNumber(4);
  TBasicLine* raw = line.get();
  // The contour now owns the very object, so raw stays usable for as long as the contour keeps it,
  // and its number 4 must survive, unlike with AddLine.
  c.AttachLine(std::move(line));
  c.AttachLine(nullptr);
  ASSERT_EQ(c.GetLineCount(), 1);
  EXPECT_EQ(c.GetLine(0), raw);
  EXPECT_EQ(raw->GetNumber(), 4);  // not renumbered
}

TEST(BoardOutLineTest, ReferencesAreDroppedNotFreed) {
  auto owner = Contour(kClockwiseSquare);
  {
    TPCBBoardOutLine selection;
    for (std::int32_t i = 0; i < owner->GetLineCount(); ++i) selection.AddLineRef(owner->GetLine(i));
    selection.AddLineRef(nullptr);
    ASSERT_EQ(selection.GetLineCount(), 4);
    EXPECT_EQ(selection.GetLine(2), owner->GetLine(2));
    // DeleteLine and ClearLines take entries out of the selection without touching the elements.
    // Had they freed any, the owner would later free them a second time.
    selection.DeleteLine(0);
    selection.ClearLines();
    EXPECT_EQ(selection.GetLineCount(), 0);
    selection.AddLineRef(owner->GetLine(3));
  }  // the selection contour goes with a reference still in it
  EXPECT_EQ(owner->GetLineCount(), 4);
  EXPECT_EQ(Starts(*owner), (std::vector<TPoint>{{0, 0}, {0, M}, {M, M}, {M, 0}}));
}

// An entry is a pointer's size and carries its owned mark through moves, release and
// a change of owner; the sanitizer sees an element freed twice or never.
TEST(BoardOutLineTest, AnEntryFreesOnlyTheElementItOwns) {
  // With no room beside the pointer, the owned mark has to live inside it, so get must return the
  // address without the mark.
  static_assert(sizeof(TLineEntry) == sizeof(TBasicLine*));
  std::vector<TLineEntry> list;
  TBasicLine kept;  // someone else's element
  list.emplace_back(new TBasicLine(), TLineRelease{true});
  list.emplace_back(&kept, TLineRelease{false});
  list.emplace_back(nullptr, TLineRelease{true});
  EXPECT_TRUE(list[0].IsOwned());
  EXPECT_FALSE(list[1].IsOwned());
  EXPECT_FALSE(list[2].IsOwned()) << "an empty entry owns nothing";
  EXPECT_EQ(list[1].get(), &kept);
  EXPECT_TRUE(list[2] == nullptr);
  list[0]->SetNumber(7);
  for (int i = 0; i < 64; ++i) list.emplace_back(new TBasicLine(), TLineRelease{true});  // the list grows: moves
  EXPECT_EQ(list[0]->GetNumber(), 7);
  EXPECT_TRUE(list[0].IsOwned());
  std::unique_ptr<TBasicLine> taken(list[3].release());
  EXPECT_TRUE(list[3] == nullptr);
  EXPECT_FALSE(list[3].IsOwned());
  TBasicLine* handed = list[4].get();
  // Clearing the mark before other takes the element leaves a single owner. The list is destroyed
  // after other and kept, so its destructor must not touch elements it does not own.
  list[4].SetOwned(false);  // handed over to another owner
  std::unique_ptr<TBasicLine> other(handed);
  EXPECT_EQ(list[4].get(), handed);
  // The entry's earlier element has to be freed by the move, and the source left empty, or the
  // element numbered 7 would have two owners.
  list[5] = std::move(list[0]);  // frees the one it held, takes the other
  EXPECT_EQ(list[5]->GetNumber(), 7);
  EXPECT_TRUE(list[0] == nullptr);
}

TEST(BoardOutLineTest, ElementListEdits) {
  // Number 2 occurs twice, and the two lookups differ: GetLineByNumber returns the first in the
  // list, while DeleteLineByNumber removes the last, the edge starting at (M,M). FindElement
  // follows direction, so an edge asked for with its ends exchanged is not found. Positions
  // outside the list, and a removal from an empty one, are ignored.
  auto c = Contour(kClockwiseSquare, {1, 2, 2, 3});
  EXPECT_EQ(c->GetLineByNumber(2), c->GetLine(1));  // first in list order
  EXPECT_EQ(c->GetLineByNumber(7), nullptr);
  EXPECT_EQ(c->FindElement({M, M}, {M, 0}), c->GetLine(2));
  EXPECT_EQ(c->FindElement({M, 0}, {M, M}), nullptr);
  c->DeleteLineByNumber(2);  // the last one carrying it
  EXPECT_EQ(Starts(*c), (std::vector<TPoint>{{0, 0}, {0, M}, {M, 0}}));
  c->DeleteLine(5);
  c->DeleteLine(-1);
  c->DeleteLastLine();
  EXPECT_EQ(Starts(*c), (std::vector<TPoint>{{0, 0}, {0, M}}));
  EXPECT_FALSE(c->HasArc());
  EXPECT_TRUE(Contour(kBulgingSquare)->HasArc());
  c->ClearAndFree();
  c->DeleteLastLine();
  EXPECT_EQ(c->GetLineCount(), 0);
}

// Elements made side by side (as an open fills the poured copper) behave as
// elements added one by one under every edit: each case edits a contour filled both
// ways, and both must end alike, field for field. The block contours share a store
// too small for the last of them, which then takes a block of its own.
TEST(BoardOutLineTest, ElementBlockEditsAsSeparateElements) {
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    void (*edit)(TPCBBoardOutLine&);
  };
  const std::vector<Case> cases = {
      {"untouched", kBulgingSquare, [](TPCBBoardOutLine&) {}},
      {"insert a vertex", kBulgingSquare, [](TPCBBoardOutLine& c) { EXPECT_TRUE(c.InsertVertex({M / 2, M}, 10)); }},
      {"delete and delete by number", kBulgingSquare,
       [](TPCBBoardOutLine& c) {
         c.DeleteLine(1);
         c.DeleteLineByNumber(4);
         c.DeleteLastLine();
       }},
      {"reverse to clockwise", kCounterClockwiseSquare, [](TPCBBoardOutLine& c) { c.MakeClockwise(0); }},
      {"zero-length pieces removed", {{{0, 0}, {0, M}}, {{0, M}, {0, M}}, {{0, M}, {M, 0}}, {{M, 0}, {0, 0}}},
       [](TPCBBoardOutLine& c) { c.RemoveZeroLength(); }},
      {"split by a vertex, then reordered", kClockwiseSquare,
       [](TPCBBoardOutLine& c) {
         EXPECT_TRUE(c.InsertVertex({M, M / 3}, 10));
         c.GetLine(0)->SetNumber(9);
         c.SortByNumber();
         c.Renumber();
       }},
      {"emptied and filled again", kClockwiseSquare,
       [](TPCBBoardOutLine& c) {
         TBasicLine keep;
         keep.AssignData(c.GetLine(2));
         c.ClearLines();
         c.AddLine(&keep);
       }},
      {"moved and turned", kBulgingSquare,
       [](TPCBBoardOutLine& c) {
         c.MoveBy(7, -3);
         c.Rotate(0, 0, 90.0);
       }},
  };
  // Each of the eight cases takes four elements and the store holds 4 * 7 = 28, so the first seven
  // contours use it up and the last gets a block of its own.
  auto store = std::make_shared<TLineStore>(4 * (cases.size() - 1));
  std::vector<std::unique_ptr<TPCBBoardOutLine>> blocks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto separate = Contour(c.pieces);
    auto block = std::make_unique<TPCBBoardOutLine>();
    block->MakeLineBlock(separate->GetLineCount(), store);
    for (std::int32_t i = 0; i < separate->GetLineCount(); ++i) block->GetLine(i)->AssignData(separate->GetLine(i));
    c.edit(*separate);
    c.edit(*block);
    ASSERT_EQ(block->GetLineCount(), separate->GetLineCount());
    for (std::int32_t i = 0; i < block->GetLineCount(); ++i) {
      const TBasicLine& a = *separate->GetLine(i);
      const TBasicLine& b = *block->GetLine(i);
      EXPECT_EQ(b.GetNumber(), a.GetNumber()) << i;
      EXPECT_EQ(b.GetStartPoint(), a.GetStartPoint()) << i;
      EXPECT_EQ(b.GetEndPoint(), a.GetEndPoint()) << i;
      EXPECT_EQ(b.GetIsArc(), a.GetIsArc()) << i;
      EXPECT_EQ(b.GetCenterPoint(), a.GetCenterPoint()) << i;
      EXPECT_EQ(b.GetRadius(), a.GetRadius()) << i;
      EXPECT_EQ(b.GetArcDirection(), a.GetArcDirection()) << i;
    }
    TPCBBoardOutLine copy;
    copy.Assign(block.get());  // a copy owns elements of its own
    EXPECT_EQ(Starts(copy), Starts(*block));
    blocks.push_back(std::move(block));
  }
  // The store outlives the contours that took from it, whichever order they go in.
  store.reset();
  // The contours hold the remaining claims on the store. Dropping one of them must leave the
  // elements of the first readable.
  blocks.erase(blocks.begin() + 1);
  EXPECT_EQ(Starts(*blocks.front()), Starts(*Contour(kBulgingSquare)));
  blocks.front()->MakeLineBlock(0);
  EXPECT_EQ(blocks.front()->GetLineCount(), 0);
}

// A chain of stores as a large board's open fills it: blocks of every size past the
// first store (whose followers have their pages faulted in meanwhile) and one larger
// than a store. Each block's elements are new when taken, and none is shared with
// another block once all are filled.
// As a small source takes them (stores made as they fill) and as a large file does
// (the first store made and faulted in at once, each next one made ahead).
TEST(BoardOutLineTest, ChainBlocksStayApartAcrossStores) {
  // The number of elements that fill 32 MiB. The first four sizes, 1 + kStore / 3 + kStore / 2 +
  // 7, leave about a sixth of a store, so the next half-size block has to go to another one, and
  // kStore + 5 fits in none.
  constexpr std::size_t kStore = (std::size_t{32} << 20) / sizeof(TBasicLine);
  const std::size_t sizes[] = {1, kStore / 3, kStore / 2, 7, kStore / 2, kStore + 5, kStore / 4, kStore - 1, 3};
  for (const std::size_t sourceBytes : {std::size_t{0}, kStore * sizeof(TBasicLine)}) {
    SCOPED_TRACE(sourceBytes);
    std::vector<TLineBlock> blocks;
    {
      TLineStoreChain chain(sourceBytes);
      std::int32_t mark = 0;
      for (std::size_t size : sizes) {
        TLineBlock block = chain.Take(size);
        ASSERT_EQ(block.Size(), size);
        const TBasicLine fresh;
        EXPECT_EQ(block.Data()[0].GetNumber(), fresh.GetNumber());
        EXPECT_EQ(block.Data()[size - 1].GetStartPoint(), fresh.GetStartPoint());
        ++mark;
        // Blocks get the marks 1 to 9 over their whole length, so that after the chain is gone a
        // shared element shows the mark of the later block.
        for (std::size_t i = 0; i < size; ++i) block.Data()[i].SetNumber(mark);
        blocks.push_back(std::move(block));
      }
      EXPECT_EQ(chain.Take(0).Size(), 0u);
    }
    // The blocks outlive the chain.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      SCOPED_TRACE(b);
      const TBasicLine* data = blocks[b].Data();
      const auto mark = static_cast<std::int32_t>(b + 1);
      for (std::size_t i = 0; i < blocks[b].Size(); ++i) {
        if (data[i].GetNumber() != mark) {
          ADD_FAILURE() << "element " << i << " is marked " << data[i].GetNumber();
          break;
        }
      }
    }
  }
}

TEST(BoardOutLineTest, AssignCopiesContentsButNotActiveNumber) {
  auto source = Contour(kBulgingSquare);
  source->SetOutlineNumber(3);
  source->SetOwnerId(4);
  source->SetLineWidth(5);
  source->SetColor(6);
  source->SetApertureCode(7);
  source->SetSelected(1);
  source->GetVertices() = {{1, 1}, {2, 2}};
  source->GetSpareLine()->SetStartPoint({8, 8});
  // HitTest stores the number of the hit edge in the source, 1 here, so that the target's 0 later
  // proves that the active number is not copied.
  ASSERT_TRUE(source->HitTest({0, M / 2}, 10));

  TPCBBoardOutLine target;
  target.Assign(source.get());
  EXPECT_EQ(target.GetOutlineNumber(), 3);
  EXPECT_EQ(target.GetOwnerId(), 4);
  EXPECT_EQ(target.GetLineWidth(), 5);
  EXPECT_EQ(target.GetColor(), 6);
  EXPECT_EQ(target.GetApertureCode(), 7);
  EXPECT_EQ(target.GetSelected(), 1);
  EXPECT_EQ(target.GetActiveNumber(), 0);
  EXPECT_EQ(target.GetVertices(), source->GetVertices());
  EXPECT_EQ(target.GetSpareLine()->GetStartPoint(), (TPoint{8, 8}));
  ASSERT_EQ(target.GetLineCount(), 4);
  EXPECT_NE(target.GetLine(2), source->GetLine(2));
  EXPECT_EQ(target.GetLine(2)->GetRadius(), M / 2);

  // Vertices of an empty source keep the target's; AssignShape keeps number and aperture.
  TPCBBoardOutLine shape;
  shape.SetOutlineNumber(11);
  shape.SetApertureCode(12);
  source->GetVertices().clear();
  shape.GetVertices() = {{5, 5}};
  shape.AssignShape(source.get());
  EXPECT_EQ(shape.GetOutlineNumber(), 11);
  EXPECT_EQ(shape.GetApertureCode(), 12);
  EXPECT_EQ(shape.GetOwnerId(), 4);
  EXPECT_EQ(shape.GetVertices(), (std::vector<TPoint>{{5, 5}}));

  // A null source empties the element list but keeps the contour's own number and width.
  target.Assign(nullptr);
  EXPECT_EQ(target.GetLineCount(), 0);
  EXPECT_EQ(target.GetOutlineNumber(), 3);
  EXPECT_EQ(target.GetLineWidth(), 5);
}

TEST(BoardOutLineTest, SwapAndCopyTo) {
  auto a = Contour(kClockwiseSquare);
  a->SetOutlineNumber(1);
  auto b = Contour({{{5, 5}, {6, 6}}});
  b->SetOutlineNumber(2);
  // Swap exchanges the outline numbers together with the elements and ignores null. AddCopyTo
  // below appends a new contour to the list and leaves b as it is.
  a->Swap(b.get());
  a->Swap(nullptr);
  EXPECT_EQ(a->GetOutlineNumber(), 2);
  EXPECT_EQ(a->GetLineCount(), 1);
  EXPECT_EQ(b->GetOutlineNumber(), 1);
  EXPECT_EQ(b->GetLineCount(), 4);

  std::vector<std::unique_ptr<TPCBBoardOutLine>> list;
  b->AddCopyTo(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Starts(*list[0]), Starts(*b));
}

TEST(BoardOutLineTest, OrderingByNumberKeepsEveryElement) {
  auto c = Contour({{{3, 0}, {0, 0}}, {{1, 0}, {0, 0}}, {{5, 0}, {0, 0}}}, {3, 1, 5});
  c->SortByNumber();  // 1, 3 found; 5 is beyond the count and stays behind
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{1, 3, 5}));
  // The walk goes down from the count, 3, to 1: it finds 3 and 1, skips the absent 2, and leaves 5
  // at the end, because 5 is never looked up.
  c->ReverseByNumber();
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{3, 1, 5}));
  c->Renumber();
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{1, 2, 3}));

  // Numbers from 2 upward rise by one, which frees 2: 1, 2, 3 become 1, 3, 4. The static form does
  // the same but just to the listed elements, here those numbered 1 and 4, so the 3 between them
  // stays.
  c->ShiftNumbers(2);
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{1, 3, 4}));
  std::vector<TBasicLine*> pieces = {c->GetLine(0), c->GetLine(2)};
  TPCBBoardOutLine::ShiftNumbers(pieces, 1);
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{2, 3, 5}));
}

TEST(BoardOutLineTest, RemoveZeroLength) {
  // The two zero-length pieces, numbered 2 and 5, go. The others are put in number order, 1, 3, 4,
  // rather than their list order 4, 1, 3, and then numbered 1 to 3.
  auto c = Contour({{{M, 0}, {0, 0}}, {{0, 0}, {0, M}}, {{0, M}, {0, M}}, {{0, M}, {M, 0}}, {{M, 0}, {M, 0}}},
                   {4, 1, 2, 3, 5});
  c->RemoveZeroLength();
  EXPECT_EQ(Starts(*c), (std::vector<TPoint>{{0, 0}, {0, M}, {M, 0}}));
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(BoardOutLineTest, Orientation) {
  // Both neighbours of the leftmost point lie above it: the tie-break decides.
  const TPoint p{0, 0}, a{M, 2 * M}, b{2 * M, M}, low{M, 1100000};
  // This arc runs counter-clockwise from b to p. At x = M it stands at 1224745, above low at
  // 1100000, whereas the straight edge from b to p stands at 500000, below it. That swaps which
  // edge at p is the upper one, and so the answer: going out on the upper edge is clockwise, going
  // out on the lower is not.
  const Piece arcBack{b, p, 1, {1250000, 0}, 1250000, 1};  // bulges up through (M, 1224745)
  struct Row {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<std::int32_t> numbers;
    bool clockwise;
  };
  // Numbers, not list positions, give the walk: 3, 4, 1, 2 is the same ring begun elsewhere. With
  // 1, 2, 3, 5 the four elements have no number 4 and the result is false, as for a single
  // element, so false does not by itself mean counter-clockwise.
  const Row rows[] = {
      {"clockwise square", kClockwiseSquare, {}, true},
      {"counter-clockwise square", kCounterClockwiseSquare, {}, false},
      {"square listed out of number order", kClockwiseSquare, {3, 4, 1, 2}, true},
      {"a number without an element", kClockwiseSquare, {1, 2, 3, 5}, false},
      {"a single element", {{{0, 0}, {M, 0}}}, {}, false},
      {"tie-break, clockwise triangle", {{p, a}, {a, b}, {b, p}}, {}, true},
      {"tie-break, counter-clockwise triangle", {{p, b}, {b, a}, {a, p}}, {}, false},
      {"tie-break on a straight edge", {{p, low}, {low, b}, {b, p}}, {}, true},
      {"tie-break cut on the arc edge", {{p, low}, {low, b}, arcBack}, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Contour(row.pieces, row.numbers)->IsClockwise(0), row.clockwise);
  }
}

TEST(BoardOutLineTest, MakeClockwiseReversesElementsAndArcs) {
  std::vector<Piece> pieces = kCounterClockwiseSquare;
  // Reversing the contour swaps the ends of each element, so the arc must also change its sense
  // from 1 to 0 to stay on the same curve.
  pieces[1] = {{M, 0}, {M, M}, 1, {M, M / 2}, M / 2, 1};  // bulging outward
  auto c = Contour(pieces);
  c->MakeClockwise(0);
  EXPECT_TRUE(c->IsClockwise(0));
  EXPECT_EQ(Numbers(*c), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Starts(*c), (std::vector<TPoint>{{0, 0}, {0, M}, {M, M}, {M, 0}}));
  EXPECT_EQ(c->GetLine(2)->GetEndPoint(), (TPoint{M, 0}));
  EXPECT_EQ(c->GetLine(2)->GetArcDirection(), 0);
  EXPECT_EQ(c->GetLine(0)->GetArcDirection(), 1);  // lines keep theirs

  auto already = Contour(kClockwiseSquare);
  already->MakeClockwise(0);
  EXPECT_EQ(Starts(*already), (std::vector<TPoint>{{0, 0}, {0, M}, {M, M}, {M, 0}}));
}

TEST(BoardOutLineTest, InsertVertex) {
  auto square = Contour(kClockwiseSquare);
  EXPECT_FALSE(square->InsertVertex({0, 0}, 1000));  // a corner
  EXPECT_FALSE(square->InsertVertex({3 * M, 3 * M}, 1000));
  EXPECT_EQ(square->GetLineCount(), 4);

  // The new vertex goes to the projection of the point on the edge, (0, M / 2), not to the point
  // itself 3000 units inside, and the elements after it move up one number.
  ASSERT_TRUE(square->InsertVertex({3000, M / 2}, 10000));
  EXPECT_EQ(Starts(*square), (std::vector<TPoint>{{0, 0}, {0, M / 2}, {0, M}, {M, M}, {M, 0}}));
  EXPECT_EQ(Numbers(*square), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  auto bulging = Contour(kBulgingSquare);
  ASSERT_TRUE(bulging->InsertVertex({3 * M / 2 - 100, M / 2}, 10000));
  ASSERT_EQ(bulging->GetLineCount(), 5);
  const TBasicLine* first = bulging->GetLine(2);
  const TBasicLine* second = bulging->GetLine(3);
  EXPECT_EQ(first->GetStartPoint(), (TPoint{M, M}));
  EXPECT_EQ(first->GetEndPoint(), (TPoint{3 * M / 2, M / 2}));
  EXPECT_EQ(second->GetStartPoint(), (TPoint{3 * M / 2, M / 2}));
  EXPECT_EQ(second->GetEndPoint(), (TPoint{M, 0}));
  // Both halves must keep centre, radius and sense, since they are parts of one circle; the split
  // point is the projection onto the arc at x = 1500000.
  for (const TBasicLine* half : {first, second}) {
    EXPECT_EQ(half->GetIsArc(), 1);
    EXPECT_EQ(half->GetCenterPoint(), (TPoint{M, M / 2}));
    EXPECT_EQ(half->GetRadius(), M / 2);
    EXPECT_EQ(half->GetArcDirection(), 0);
  }
}

TEST(BoardOutLineTest, PointInContour) {
  struct Row {
    const char* name;
    TPoint point;
    bool inStarts, inArcs, contains;
  };
  // The starts alone form the plain square; the tests with arcs add what an outward arc cuts
  // beyond its chord. The point (1300000, 500000) is 300000 from the arc's centre, less than the
  // radius 500000, but to the right of the chord x = M, so just the starts tests reject it.
  // Corners count as inside.
  const Row rows[] = {
      {"inside the square", {M / 2, M / 2}, true, true, true},
      {"a corner", {M, M}, true, true, true},
      {"the arc's end", {M, 0}, true, true, true},
      {"between the outward arc and its chord", {1300000, M / 2}, false, true, true},
      {"outside everything", {2 * M, M / 2}, false, false, false},
  };
  auto c = Contour(kBulgingSquare, {2, 3, 4, 1});  // list order and number order differ
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(c->IsPointInStarts(row.point), row.inStarts);
    EXPECT_EQ(c->IsPointInStartsByNumber(row.point), row.inStarts);
    EXPECT_EQ(c->IsPointInArcs(row.point), row.inArcs);
    EXPECT_EQ(c->IsPointInArcsByNumber(row.point), row.inArcs);
    EXPECT_EQ(c->ContainsPoint(row.point), row.contains);
    EXPECT_EQ(c->ContainsPointByNumber(row.point), row.contains);
  }
  EXPECT_TRUE(c->IsVertex({0, M}));
  EXPECT_FALSE(c->IsVertex({0, M / 2}));
  TPCBBoardOutLine empty;
  EXPECT_FALSE(empty.ContainsPoint({0, 0}));
  EXPECT_FALSE(empty.IsPointInStarts({0, 0}));
}

TEST(BoardOutLineTest, BoxesOverlap) {
  struct Row {
    const char* name;
    TRect a, b;
    bool overlap;
  };
  // Limits count as part of a box, so a shared edge overlaps at x = 10 while a gap of one unit, 10
  // against 11, does not.
  const Row rows[] = {
      {"sharing an edge", {0, 10, 10, 0}, {10, 10, 20, 0}, true},
      {"sharing an edge, other order", {10, 10, 20, 0}, {0, 10, 10, 0}, true},
      {"sharing a horizontal edge", {0, 20, 10, 10}, {0, 10, 10, 0}, true},
      {"nested", {0, 10, 10, 0}, {2, 8, 8, 2}, true},
      {"apart in x", {0, 10, 10, 0}, {11, 10, 20, 0}, false},
      {"apart in y", {0, 10, 10, 0}, {0, 30, 10, 11}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TPCBBoardOutLine::BoxesOverlap(row.a, row.b), row.overlap);
  }
}

TEST(BoardOutLineTest, BoxNearestStartAndHit) {
  auto c = Contour(kBulgingSquare);
  TRect box{};
  ASSERT_TRUE(c->GetBoundRect(box));
  // The right side is 1500000 and not M because the half circle of radius 500000 reaches out from
  // x = M.
  EXPECT_EQ(box, (TRect{0, M, 3 * M / 2, 0}));
  TPCBBoardOutLine empty;
  EXPECT_FALSE(empty.GetBoundRect(box));

  TPoint nearest{};
  ASSERT_TRUE(c->GetNearestStart({M / 2, M / 2}, nearest));  // all four at one distance
  EXPECT_EQ(nearest, (TPoint{0, 0}));
  EXPECT_FALSE(empty.GetNearestStart({0, 0}, nearest));

  EXPECT_FALSE(c->HitTest({M / 2, M / 2}, 10));
  // A point 5 units above the top edge is within 10, and the hit records that edge's number, 2,
  // which GetActiveLine then resolves.
  ASSERT_TRUE(c->HitTest({M / 2, M + 5}, 10));
  EXPECT_EQ(c->GetActiveNumber(), 2);
  EXPECT_EQ(c->GetActiveLine(), c->GetLine(1));

  c->MoveBy(10, 20);
  c->Rotate(0, 0, 180.0);
  EXPECT_EQ(c->GetLine(2)->GetCenterPoint(), (TPoint{-M - 10, -M / 2 - 20}));
  c->SetSelected(1);
  EXPECT_EQ(c->GetLine(3)->GetSelected(), 1);
}

class BoardOutLineSelectTest : public ::testing::Test {
 protected:
  // ClickSelect reads the filter through the global context, so the fixture resets it and points
  // it at its own filter_, and clears it again before that member is gone.
  BoardOutLineSelectTest() {
    DrawingContext = TDrawingContext{};
    DrawingContext.CurrentFilter = &filter_;
  }
  ~BoardOutLineSelectTest() override { DrawingContext = TDrawingContext{}; }

  TFigFilter filter_;
};

TEST_F(BoardOutLineSelectTest, ClickSelect) {
  const TPoint onTop{M / 2, M};
  const TPoint nearTop{M / 2, M + 9000};  // within the line width only
  const TPoint away{5 * M, 5 * M};
  struct Row {
    const char* name;
    std::uint8_t all, exclusive;
    TPoint point;
    std::uint8_t selectedBefore;
    std::uint8_t selectedAfter, elementsAfter;
    std::int32_t gathered;
  };
  // With all set the point is ignored, which the rows show by passing one far away. Otherwise the
  // hit decides: 9000 above the edge still counts because the default line width of 10000 is
  // larger than the click distance 10. A miss with exclusive clears the contour's flag but leaves
  // the elements selected, and a miss without it gathers a selected contour again.
  const Row rows[] = {
      {"all, exclusive: deselects", 1, 1, away, 1, 0, 0, 0},
      {"all, exclusive, unselected: nothing", 1, 1, away, 0, 0, 0, 0},
      {"all: selects and gathers", 1, 0, away, 0, 1, 1, 4},
      {"all, already selected: nothing", 1, 0, away, 1, 1, 1, 0},
      {"hit, selected: deselects", 0, 0, onTop, 1, 0, 0, 0},
      {"hit, unselected: selects", 0, 0, onTop, 0, 1, 1, 4},
      {"hit within the line width", 0, 0, nearTop, 0, 1, 1, 4},
      {"hit, exclusive, selected: stays selected", 0, 1, onTop, 1, 1, 1, 4},
      {"missed, exclusive, selected: the contour's flag only", 0, 1, away, 1, 0, 1, 0},
      {"missed, selected: gathered again", 0, 0, away, 1, 1, 1, 4},
      {"missed, unselected: nothing", 0, 0, away, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto c = Contour(kClockwiseSquare);
    c->SetSelected(row.selectedBefore);
    TPCBBoardOutLine target;
    c->ClickSelect(row.all, row.point, 10, &target, row.exclusive);
    EXPECT_EQ(c->GetSelected(), row.selectedAfter);
    EXPECT_EQ(c->GetLine(0)->GetSelected(), row.elementsAfter);
    EXPECT_EQ(target.GetLineCount(), row.gathered);
    if (row.gathered > 0) {
      EXPECT_EQ(target.GetLine(0), c->GetLine(0));
    }
    if (row.all == 0 && row.point == onTop && row.gathered > 0) {
      EXPECT_EQ(target.GetActiveNumber(), 2);
    }
  }
}

TEST_F(BoardOutLineSelectTest, ClickSelectNeedsTheOutlineFilter) {
  auto c = Contour(kClockwiseSquare);
  TPCBBoardOutLine target;
  filter_.SetShapeEn(0);
  c->ClickSelect(0, {M / 2, M}, 10, &target, 0);
  EXPECT_EQ(c->GetSelected(), 0);
  // Without a filter even the call that ignores the point does nothing.
  DrawingContext.CurrentFilter = nullptr;
  c->ClickSelect(1, {M / 2, M}, 10, &target, 0);
  EXPECT_EQ(c->GetSelected(), 0);
  EXPECT_EQ(target.GetLineCount(), 0);
}

TEST_F(BoardOutLineSelectTest, SelectByRect) {
  const TRect around{-1, 2 * M, 2 * M, -1};
  const TRect small{0, 10, 10, 0};
  auto c = Contour(kClockwiseSquare);
  std::vector<TPCBBoardOutLine*> list;
  // The last two arguments are the mode, 1 for inside and 0 for outside, and whether to select or
  // deselect. The small rectangle just meets the corner at (0,0), so inside mode passes the square
  // over, while outside mode takes it. The list gets the contour again even if it is in there, so
  // a caller may meet duplicates.
  c->SelectByRect(list, small, 1, 1);
  EXPECT_TRUE(list.empty());
  c->SelectByRect(list, around, 1, 1);
  EXPECT_EQ(c->GetSelected(), 1);
  c->SelectByRect(list, small, 0, 1);  // outside mode; listed again, already selected
  EXPECT_EQ(list, (std::vector<TPCBBoardOutLine*>{c.get(), c.get()}));
  c->SelectByRect(list, around, 1, 0);
  EXPECT_EQ(c->GetSelected(), 0);
  EXPECT_EQ(c->GetLine(0)->GetSelected(), 0);

  TPCBBoardOutLine gathered;
  c->SelectElementsByRect(&gathered, around, 1, 1);
  EXPECT_EQ(c->GetSelected(), 1);
  ASSERT_EQ(gathered.GetLineCount(), 4);
  EXPECT_EQ(gathered.GetLine(3), c->GetLine(3));
}

}  // namespace
}  // namespace board
