/*
 * Checks how text records of a Protel file become board texts. Each test sets up a fresh database,
 * feeds lines to a reader bound to it and then looks at what the database holds. Free texts end up
 * in its text list, while texts that name a component fill that component's designator or comment.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/exchange/ImportSequence.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

// The read works on the line set last, so each line has to be set and read before the next one is
// set.
void ReadLines(TReadPCBStream& reader, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
}

TEST(ProtelTextRecord, FreeTextsTheirLayerPlaceAndFont) {
  struct TCase {
    const char* Line;
    std::int32_t Layer;
    TPoint Location;
    std::int32_t Height;
    const char* Font;
  };
  // One mil is 10000 units. The place moves by 1.1 times the given HEIGHT: 60mil lifts Y by
  // 660000, and 10mil at 90 degrees moves X by -110000. The height kept is 400000 in the three
  // rows that check it, whatever HEIGHT says.
  const TCase cases[] = {
      {"|RECORD=Text|LAYER=TOP|X=1000mil|Y=1000mil|HEIGHT=60mil|TEXT=Hi", 49, {10000000, 10660000}, -1, nullptr},
      {"|RECORD=Text|LAYER=BOTTOM|X=0|Y=0|HEIGHT=0|FONT=SERIF", 48, {0, 0}, 400000, "Ms Serif"},
      {"|RECORD=Text|LAYER=TOPOVERLAY|X=0|Y=0|HEIGHT=10mil|ROTATION=90|FONT=sansserif", 69, {-110000, 0}, 400000,
       "Ms Sans Serif"},
      {"|RECORD=Text|LAYER=MECHANICAL2|X=0|Y=0|FONT=Default", 50, {0, 0}, 400000, "Times New Roman"},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    TReadPCBStream reader(db);
    const std::int32_t before = db.GetTextCount();
    ReadLines(reader, {c.Line});
    ASSERT_EQ(db.GetTextCount(), before + 1) << c.Line;
    const TPCBText* text = db.GetText(db.GetTextCount() - 1);
    EXPECT_EQ(text->GetLayer(), c.Layer) << c.Line;
    EXPECT_EQ(text->GetLocation(), c.Location) << c.Line;
    if (c.Height >= 0) EXPECT_EQ(text->GetHeight(), c.Height) << c.Line;
    if (c.Font != nullptr) EXPECT_EQ(text->GetFont().Name, c.Font) << c.Line;
  }
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  const std::int32_t before = db.GetTextCount();
  // An unreadable X drops the whole text.
  ReadLines(reader, {"|RECORD=Text|LAYER=TOP|X=abc|TEXT=dropped"});
  EXPECT_EQ(db.GetTextCount(), before);
}

TEST(ProtelTextRecord, DesignatorAndCommentGoToTheirComponent) {
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  // Records count components from 0 and the database from 1, so ID=0 is found as 1. There is no
  // component 7, so its text must not turn up as a designator.
  ReadLines(reader, {"|RECORD=Component|ID=0|X=0|Y=0|LAYER=BOTTOM",
                     "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|TEXT=U3|LAYER=BOTTOMOVERLAY|X=0|Y=0",
                     "|RECORD=Text|COMPONENT=0|COMMENT=TRUE|TEXT=LM358|X=0|Y=0",
                     "|RECORD=Text|COMPONENT=7|DESIGNATOR=True|TEXT=Nobody|X=0|Y=0"});
  const TPCBComponent* component = db.GetComponentSystem().FindComponentByID(1);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetDesignator().GetText(), "U3");
  EXPECT_EQ(component->GetDesignator().GetLayer(), 70);
  EXPECT_EQ(component->GetDesignator().GetMirror(), 1);
  EXPECT_EQ(component->GetComment().GetText(), "LM358");
  EXPECT_EQ(db.GetComponentSystem().FindComponentByDesignator("Nobody"), nullptr);
}

}  // namespace
}  // namespace board
