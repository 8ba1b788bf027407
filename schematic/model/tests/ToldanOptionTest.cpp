/*
 * Checks the sheet options, their grid group and the list of named parameters. The options tests
 * set a few fields and read back derived values such as sheet size and unit factor, where the
 * order of the setters can matter because the size is stored and not worked out on each read. The
 * parameter tests follow a value from the list into the text bound to it and back to its
 * placeholder.
 */
#include <gtest/gtest.h>

#include "schematic/model/Text.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {
namespace {

TEST(ToldanOptionTest, ANewOptionsObjectIsALandscapeA4InMils) {
  TToldanOption option;
  EXPECT_EQ(option.GetStandardStyle(), 0);
  EXPECT_EQ(option.GetOrientation(), 0);
  EXPECT_EQ(option.GetSheetWidth(), 115000000);
  EXPECT_EQ(option.GetSheetHeight(), 76000000);
  // All lengths share this scale: at 10000 units a mil, the width of 115000000 is 11500 mils and
  // the snap grid of 100000 is 10 mils.
  EXPECT_EQ(option.GetUnitFactor(), 10000);
  EXPECT_EQ(option.GetGridGroup()->GetSnapGrid(), 100000);
  EXPECT_EQ(option.GetGridGroup()->GetVisibleGrid(), 1000000);
  EXPECT_EQ(option.GetGridGroup()->GetElectricalGridRange(), 1000000);
  EXPECT_EQ(option.GetTemplateFile(), "Templates\\A4.Toldot");
  EXPECT_EQ(option.GetFont()->Size(), 10);
  EXPECT_EQ(option.GetRemarkInfo()->GetCount(), 0);
}

TEST(ToldanOptionTest, SheetSizeFollowsTheStyleAndTheCustomSwitch) {
  TToldanOption option;
  // Each switch of the flag recomputes the size at once, from the custom fields when on and from
  // the style's table row when off.
  option.SetUseCustomStyle(1);
  EXPECT_EQ(option.GetSheetWidth(), 35000000);
  EXPECT_EQ(option.GetSheetHeight(), 6000000);
  option.SetUseCustomStyle(0);
  EXPECT_EQ(option.GetSheetWidth(), 115000000);
  // Style 17 is the last row of the table, which makes 18 below the first value past its end.
  option.SetStandardStyle(17);
  EXPECT_EQ(option.GetSheetWidth(), 428000000);
  EXPECT_EQ(option.GetSheetHeight(), 328000000);
  // Changing the orientation leaves the stored width as it was.
  option.SetOrientation(1);
  EXPECT_EQ(option.GetSheetWidth(), 428000000);
  option.SetStandardStyle(18);  // outside the table: the size stays
  EXPECT_EQ(option.GetSheetWidth(), 428000000);
  option.SetUseCustomStyle(1);
  option.SetStandardSize(1);  // the table row, whatever the switch
  EXPECT_EQ(option.GetSheetWidth(), 155000000);
  EXPECT_EQ(option.GetStandardStyle(), 1);
}

TEST(ToldanOptionTest, UnitFactorMetricWinsWhenBothAreOn) {
  struct Case {
    std::uint8_t useImperial, imperialUnit, useMetric, metricUnit;
    std::int32_t factor;
  };
  // A known metric unit overrides the imperial factor. An unknown one does not: with metric unit 9
  // the imperial 10000000 stands. With no known unit switched on the factor is 0, so code that
  // divides by it has to check first.
  const Case cases[] = {{1, 0, 0, 0, 10000},     {1, 1, 0, 0, 10000000}, {1, 0, 1, 1, 3937000},
                        {0, 7, 1, 1, 3937000},   {1, 1, 1, 2, 393700000}, {0, 0, 1, 0, 393700},
                        {0, 0, 0, 0, 0},         {1, 5, 0, 0, 0},         {1, 1, 1, 9, 10000000}};
  for (const Case& c : cases) {
    TToldanOption option;
    option.SetUseImperial(c.useImperial);
    option.SetImperialUnit(c.imperialUnit);
    option.SetUseMetric(c.useMetric);
    option.SetMetricUnit(c.metricUnit);
    EXPECT_EQ(option.GetUnitFactor(), c.factor) << int(c.useImperial) << int(c.imperialUnit) << int(c.useMetric)
                                                << int(c.metricUnit);
  }
}

TEST(ToldanOptionTest, GridGroupSnapZeroAndDefaultsKeepThePreset) {
  TGridGroup grid;
  // A snap of 0 is not stored, so a reader does not get a zero step from this setter.
  grid.SetSnapGrid(0);
  EXPECT_EQ(grid.GetSnapGrid(), 100000);
  grid.SetSnapGrid(5);
  grid.SetCode(3);
  grid.SetVisibleEnabled(0);
  // Restores the snap step and the visible flag, but the preset code 3 survives.
  grid.SetDefaults();
  EXPECT_EQ(grid.GetSnapGrid(), 100000);
  EXPECT_EQ(grid.GetVisibleEnabled(), 1);
  EXPECT_EQ(grid.GetCode(), 3);
}

TEST(ToldanOptionTest, AssignCopiesTheFieldsAndRecomputesTheSizeOnlyOnAStyleChange) {
  TToldanOption source;
  source.SetShowTemplateGraphics(0);
  source.SetImperialUnit(1);
  source.SetCustomWidth(50000000);
  source.SetUseCustomStyle(1);
  source.SetStandardStyle(3);
  source.GetFont()->Name = "Arial";
  source.GetFont()->SetSize(14);
  source.GetFont()->Style = platform::fsBold;
  source.GetGridGroup()->SetSnapGrid(250000);
  source.SetTemplateFile("templates\\a4.toldot");
  source.SetSystemFontId(4);
  TRemarkText parameter;
  parameter.SetName("Title");
  parameter.SetValue("Amp");
  parameter.SetFromTemplate(1);
  source.GetRemarkInfo()->AddCopy(parameter);

  TToldanOption target;
  // The target starts at style 0 and the source has style 3, so the size is recomputed, and the
  // custom width copied along with it gives 50000000.
  target.Assign(&source);
  EXPECT_EQ(target.GetShowTemplateGraphics(), 0);
  EXPECT_EQ(target.GetImperialUnit(), 1);
  EXPECT_EQ(target.GetSheetWidth(), 50000000);  // the style changed: recomputed with the custom size
  EXPECT_EQ(target.GetFont()->Name, platform::CanvasFont().Name);  // only size and style
  EXPECT_EQ(target.GetFont()->Size(), 14);
  EXPECT_EQ(target.GetFont()->Style, platform::fsBold);
  EXPECT_EQ(target.GetGridGroup()->GetSnapGrid(), 250000);
  EXPECT_EQ(target.GetTemplateFile(), "templates\\a4.toldot");  // letter case counts here
  EXPECT_EQ(target.GetSystemFontId(), 4);
  ASSERT_EQ(target.GetRemarkInfo()->GetCount(), 1);
  EXPECT_EQ(target.GetRemarkInfo()->GetItem(0)->GetValue(), "Amp");
  EXPECT_EQ(target.GetRemarkInfo()->GetItem(0)->GetFromTemplate(), 1);

  // Same style: the size keeps its former value.
  TToldanOption same;
  source.SetStandardStyle(0);
  // Both styles are 0 now, so the stored size is left alone although the custom switch is copied.
  // Afterwards the switch reads 1 while the width is still the standard 115000000.
  same.Assign(&source);
  EXPECT_EQ(same.GetSheetWidth(), 115000000);
  EXPECT_EQ(same.GetUseCustomStyle(), 1);
}

TEST(RemarkInfoTest, NamesMatchWithoutCaseAndTemplateParametersAreNotRemoved) {
  TRemarkInfo info;
  TRemarkText user, fromTemplate;
  user.SetName("Checked");
  fromTemplate.SetName("Title");
  fromTemplate.SetFromTemplate(1);
  info.AddCopy(fromTemplate);
  // The text must be bound through the returned pointer, which is the entry in the list; binding
  // the local parameter would not affect the list.
  TRemarkText* added = info.AddCopy(user);
  TText placeholder;
  placeholder.SetText("Ann");
  added->SetBoundText(&placeholder);

  EXPECT_EQ(info.FindByName("TITLE"), info.GetItem(0));
  EXPECT_EQ(info.GetItem(2), nullptr);
  EXPECT_EQ(info.GetItem(-1), nullptr);
  // The name matches, but an entry that came from the template stays, so the count is still 2.
  info.RemoveByName("title");
  EXPECT_EQ(info.GetCount(), 2);
  info.RemoveByName("CHECKED");
  EXPECT_EQ(info.GetCount(), 1);
  // Removing a bound parameter turns its text back into the placeholder, an equals sign and the
  // name as stored, not as spelled in the call.
  EXPECT_EQ(placeholder.GetText(), "=Checked");

  TRemarkText* title = info.GetItem(0);
  title->SetName("TITLE");  // only letter case differs: kept
  EXPECT_EQ(title->GetName(), "Title");
  // The explicit length of 5 carries the zero byte and the "x" into the setter, which cuts the
  // value at the zero byte.
  title->SetValue(std::string_view("Amp\0x", 5));
  EXPECT_EQ(title->GetValue(), "Amp");
  title->SetBoundText(&placeholder);
  info.RestorePlaceholders();
  EXPECT_EQ(placeholder.GetText(), "=Title");
  info.UnbindAll();
  EXPECT_EQ(title->GetBoundText(), nullptr);
}

TEST(RemarkInfoTest, DateAndTimeFillTheirParametersAndBoundTexts) {
  TRemarkInfo info;
  TRemarkText date, time;
  date.SetName("date");
  time.SetName("Time");
  info.AddCopy(date);
  TText shown;
  info.AddCopy(time)->SetBoundText(&shown);
  // Parameters are found by name in either letter case, here "date" and "Time".
  info.UpdateDateTime();
  EXPECT_NE(info.GetItem(0)->GetValue(), "*");
  const std::string value = info.GetItem(1)->GetValue();
  // The clock differs on each run, so only the shape is checked: two digits each for hours,
  // minutes and seconds, as in 09:05:07.
  ASSERT_EQ(value.size(), 8u);
  EXPECT_EQ(value[2], ':');
  EXPECT_EQ(value[5], ':');
  EXPECT_EQ(shown.GetText(), value);
}


}  // namespace
}  // namespace schematic
