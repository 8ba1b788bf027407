/*
 * Checks how a basic shape stores, copies and resets its plain fields. Read turns the getter
 * results into one Fields snapshot, and the tests of setting, resetting and copying compare a
 * whole snapshot with an expected one, so a call that also disturbs a field it should leave alone
 * shows up. Expectations start from kNew or from a snapshot of the source shape and then change
 * just the fields that should differ.
 */
#include "board/model/shapes/BasePCBShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// A kind of shape: kinds set the box in their outline update.
class BoxedLine : public TLinePCBShape {
 public:
  void SetBoxForTest(const TRect& box) { Box = box; }
};

struct Fields {
  // Read and kNew fill these by position, so the order must match in the three places; two swapped
  // integers would still compile and compare the wrong values.
  std::int32_t Id, Layer, NetID, ApertureCode, Width;
  std::uint8_t Selected, Locked, Marked, ErrorMark;
  TRect Box;
  // Being memberwise, this takes in a new field by itself, but one appended here and left out of
  // Read and kNew is zero on both sides and would never show a difference.
  bool operator==(const Fields&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The unary plus
// widens the byte flags to int, since a stream would print them as characters.
void PrintTo(const Fields& f, std::ostream* os) {
  *os << "Id " << f.Id << ", Layer " << f.Layer << ", NetID " << f.NetID << ", Aperture " << f.ApertureCode
      << ", Width " << f.Width << ", Selected " << +f.Selected << ", Locked " << +f.Locked << ", Marked "
      << +f.Marked << ", ErrorMark " << +f.ErrorMark << ", Box ";
  ::PrintTo(f.Box, os);
}

Fields Read(const TLinePCBShape& s) {
  return {s.GetId(),       s.GetLayer(),    s.GetNetID(),  s.GetApertureCode(), s.GetWidth(), s.GetSelected(),
          s.GetLocked(),   s.GetMarked(),   s.GetErrorMark(), s.GetBox()};
}

constexpr Fields kNew{0, 1, 0, 0, 100000, 0, 0, 0, 0, {0, 0, 0, 0}};

TEST(BasePCBShapeTest, NewShapeDefaults) { EXPECT_EQ(Read(TLinePCBShape()), kNew); }

TEST(BasePCBShapeTest, EachSetterChangesOnlyItsField) {
  struct Row {
    const char* name;
    std::function<void(TLinePCBShape&)> set;
    std::function<void(Fields&)> expect;
  } rows[] = {
      {"Id", [](auto& s) { s.SetId(7); }, [](auto& f) { f.Id = 7; }},
      {"Selected", [](auto& s) { s.SetSelected(1); }, [](auto& f) { f.Selected = 1; }},
      {"LayerTakesAnyCode", [](auto& s) { s.SetLayer(-4); }, [](auto& f) { f.Layer = -4; }},
      {"Locked", [](auto& s) { s.SetLocked(1); }, [](auto& f) { f.Locked = 1; }},
      {"NetID", [](auto& s) { s.SetNetID(12); }, [](auto& f) { f.NetID = 12; }},
      {"ApertureCode", [](auto& s) { s.SetApertureCode(10); }, [](auto& f) { f.ApertureCode = 10; }},
      {"Marked", [](auto& s) { s.SetMarked(1); }, [](auto& f) { f.Marked = 1; }},
      {"ErrorMark", [](auto& s) { s.SetErrorMark(1); }, [](auto& f) { f.ErrorMark = 1; }},
      {"WidthTakesAnyValue", [](auto& s) { s.SetWidth(-5); }, [](auto& f) { f.Width = -5; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLinePCBShape shape;
    r.set(shape);
    Fields expected = kNew;
    r.expect(expected);
    EXPECT_EQ(Read(shape), expected);
  }
}

// Each field first gets a value other than its default, so one that Reset forgets still differs
// from kNew.
TEST(BasePCBShapeTest, ResetRestoresAllButBoxAndWidth) {
  BoxedLine shape;
  shape.SetId(3);
  shape.SetSelected(1);
  shape.SetLayer(48);
  shape.SetLocked(1);
  shape.SetNetID(2);
  shape.SetApertureCode(11);
  shape.SetMarked(1);
  shape.SetErrorMark(1);
  shape.SetWidth(5);
  shape.SetBoxForTest({1, 2, 3, 4});
  shape.Reset();
  Fields expected = kNew;
  expected.Width = 5;
  expected.Box = {1, 2, 3, 4};
  EXPECT_EQ(Read(shape), expected);
  shape.ResetWidth();
  EXPECT_EQ(shape.GetWidth(), 100000);
}

TEST(BasePCBShapeTest, CopperLayers) {
  const struct {
    std::int32_t layer;
    bool copper;
  } rows[] = {{0, false}, {1, true}, {2, true}, {48, true}, {49, false}, {73, false}, {-1, false}};
  for (const auto& r : rows) {
    TBasePCBShape shape;
    shape.SetLayer(r.layer);
    EXPECT_EQ(shape.IsOnCopperLayer(), r.copper) << "layer " << r.layer;
  }
}

TEST(BasePCBShapeTest, AssignCopiesAllButTheSelection) {
  BoxedLine source;
  source.SetId(9);
  source.SetSelected(1);
  source.SetLayer(69);
  source.SetLocked(1);
  source.SetNetID(4);
  source.SetApertureCode(15);
  source.SetMarked(1);
  source.SetErrorMark(1);
  source.SetWidth(250000);
  source.SetBoxForTest({-10, 20, 30, -40});

  TLinePCBShape target;
  target.Assign(&source);
  Fields expected = Read(source);
  expected.Selected = 0;
  EXPECT_EQ(Read(target), expected);

  // A selected target stays selected; the base Assign leaves the width alone.
  TLinePCBShape selected;
  selected.SetSelected(1);
  // The cast selects the base class's overload. expected still holds the source's values, the box
  // included, so just the target's own selection and default width are put back.
  static_cast<TBasePCBShape&>(selected).Assign(&source);
  expected.Selected = 1;
  expected.Width = 100000;
  EXPECT_EQ(Read(selected), expected);
}

TEST(BasePCBShapeTest, AssignFromNilChangesNothing) {
  BoxedLine shape;
  shape.SetId(5);
  shape.SetSelected(1);
  shape.SetWidth(7);
  shape.SetBoxForTest({1, 1, 1, 1});
  const Fields before = Read(shape);
  // A bare nullptr is cast to name the line overload; the next call goes through the base, so both
  // null paths are covered.
  shape.Assign(static_cast<const TLinePCBShape*>(nullptr));
  static_cast<TBasePCBShape&>(shape).Assign(nullptr);
  EXPECT_EQ(Read(shape), before);
}

}  // namespace
}  // namespace board
