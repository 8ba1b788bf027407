// The paste array, align and object chooser dialogs through their fields.
#include <QTest>
#include <QTimer>

#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

using EditDialogsTest = DialogTest;
// Passed to the sheet graphics calls (arc, polygon, line, round rectangle, elliptical arc). Parts,
// power ports and bus entries take no such argument.
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// Three dialogs work on one setup in turn, so the later ones start from what the first one wrote.
// A length is stored as 10000 units per mil.
TEST_F(EditDialogsTest, PasteArrayShowsTheSetupAndReadsBackWhatItTakes) {
  TArraySetup setup;
  TPasteArrayDialog dialog;
  dialog.InitInfo(&setup, kMil, "English");
  EXPECT_EQ(dialog.windowTitle(), "Setup Paste Array");
  EXPECT_EQ(dialog.Cancelbtn->text(), "Canel");
  EXPECT_EQ(dialog.HorizontalCountEdit->text(), "1");
  EXPECT_EQ(dialog.VerticalCountEdit->text(), "1");
  EXPECT_EQ(dialog.HorizontalIncEdit->text(), "0Mils");
  Show(dialog);
  // This length carries its own unit, while the "-150" below has none and is read in the unit
  // given to InitInfo: -150 * 10000 = -1500000.
  Type(dialog.HorizontalIncEdit, "100mil");
  Type(dialog.VerticalIncEdit, "-150");
  Type(dialog.HorizontalCountEdit, "3");
  Type(dialog.VerticalCountEdit, "2");
  dialog.Okbtn->click();
  EXPECT_TRUE(Script.Asked().empty());
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(setup.GetHorizontalIncrement(), 1000000);
  EXPECT_EQ(setup.GetVerticalIncrement(), -1500000);  // copies upwards
  EXPECT_EQ(setup.GetHorizontalCount(), 3);
  EXPECT_EQ(setup.GetVerticalCount(), 2);

  // What the dialog shows reads back as it is, fractions and signs included.
  setup.SetHorizontalIncrement(-12346);
  // The shown text, not the stored number, is what OK reads. -12346 units are -1.2346 mil, shown
  // with three decimals as -1.235, which reads back as -12350. The vertical increment is a whole
  // number of mils and comes back unchanged.
  TPasteArrayDialog shown;
  shown.InitInfo(&setup, kMil, "English");
  EXPECT_EQ(shown.HorizontalIncEdit->text(), "-1.235Mils");
  Show(shown);
  shown.Okbtn->click();
  EXPECT_EQ(shown.ModalResult(), mrOk);
  EXPECT_EQ(setup.GetHorizontalIncrement(), -12350);
  EXPECT_EQ(setup.GetVerticalIncrement(), -1500000);

  // Esc is pressed inside the edited box itself, so the box must pass the key on to the dialog.
  // The count stays at the 3 written by the first dialog, not the typed 9.
  TPasteArrayDialog cancelled;
  cancelled.InitInfo(&setup, kMil, "English");
  Show(cancelled);
  Type(cancelled.HorizontalCountEdit, "9");
  QTest::keyClick(cancelled.HorizontalCountEdit, Qt::Key_Escape);
  EXPECT_EQ(cancelled.ModalResult(), mrCancel);
  EXPECT_EQ(setup.GetHorizontalCount(), 3);
}

// A count or increment the dialog cannot take (letters, a fraction of a copy),
// a count past a hundred copies (a billion would take the machine's memory) or
// an increment whose last copy lies past a typed coordinate's reach is refused
// at OK, naming its box; the dialog stays open and the setup as it was.
TEST_F(EditDialogsTest, PasteArrayRefusesWhatItCannotTakeOrAReachPastItsLimits) {
  // What is typed in the two horizontal boxes and the exact message expected. The vertical boxes
  // are left at their start values.
  struct Case {
    const char* Count;
    const char* Increment;
    const char* Message;
  };
  // Each row breaks one rule, so just one message is due. For the reach, 99 steps of 600 mil are
  // 59400 and 2 steps of 30000 are 60000, both above 50000, and the sign makes no difference. The
  // message quotes the text as typed, even when it is empty, and both spaces in "Horizontal
  // Increment" belong to it.
  const Case cases[] = {
      {"999999999", "100mil", "Horizontal Items Count: \"999999999\" is out of range (1 to 100)"},
      {"0", "100mil", "Horizontal Items Count: \"0\" is out of range (1 to 100)"},
      {"-3", "100mil", "Horizontal Items Count: \"-3\" is out of range (1 to 100)"},
      {"100", "600mil",
       "Horizontal  Increment: \"600mil\" puts the last of 100 copies farther than 50000Mils"},
      {"3", "30000mil", "Horizontal  Increment: \"30000mil\" puts the last of 3 copies farther than 50000Mils"},
      {"3", "-30000mil", "Horizontal  Increment: \"-30000mil\" puts the last of 3 copies farther than 50000Mils"},
      {"x", "100mil", "Horizontal Items Count: \"x\" is not a whole number"},
      {"2.5", "100mil", "Horizontal Items Count: \"2.5\" is not a whole number"},
      {"3", "abc", "Horizontal  Increment: \"abc\" is not a length"},
      {"3", "", "Horizontal  Increment: \"\" is not a length"},
  };
  for (const Case& c : cases) {
    // Script outlives the single case, so the messages of the row before are dropped first;
    // otherwise the size check below would count them too.
    Script.Clear();
    TArraySetup setup;
    TPasteArrayDialog dialog;
    dialog.InitInfo(&setup, kMil, "English");
    Show(dialog);
    Type(dialog.HorizontalCountEdit, c.Count);
    Type(dialog.HorizontalIncEdit, c.Increment);
    dialog.Okbtn->click();
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list. The typed values are streamed in to tell which row failed.
    ASSERT_EQ(Script.Asked().size(), 1u) << c.Count << " " << c.Increment;
    EXPECT_EQ(Script.Asked()[0].Text, c.Message);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(setup.GetHorizontalCount(), 1);
    // Compared with a fresh setup rather than a number, so this check holds whatever the default
    // increment is.
    EXPECT_EQ(setup.GetHorizontalIncrement(), TArraySetup().GetHorizontalIncrement());
  }
  // At the limits it is taken.
  Script.Clear();
  // The highest count together with an increment that just fits: even 100 whole steps of 500 mil
  // come to 50000, which is not farther than the limit.
  TArraySetup setup;
  TPasteArrayDialog dialog;
  dialog.InitInfo(&setup, kMil, "English");
  Show(dialog);
  Type(dialog.HorizontalCountEdit, "100");
  Type(dialog.HorizontalIncEdit, "500mil");
  dialog.Okbtn->click();
  EXPECT_TRUE(Script.Asked().empty());
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(setup.GetHorizontalCount(), 100);
}

TEST_F(EditDialogsTest, AlignWritesItsThreeValuesOnlyOnOk) {
  // 7 is none of the values expected after OK, so a 7 left in place proves that the dialog wrote
  // nothing.
  std::int32_t horizontal = 7, vertical = 7;
  std::uint8_t grid = 7;
  {
    // A button is clicked before Cancel, so the test would notice a dialog that writes at the
    // click instead of at OK.
    TFrmAlign dialog;
    dialog.InitInfo(&horizontal, &vertical, "English", &grid);
    EXPECT_EQ(dialog.windowTitle(), "Align Objects");
    Show(dialog);
    dialog.HorizontalButtons->button(3)->click();
    dialog.CancelButton->click();
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
    EXPECT_EQ(horizontal, 7);
    EXPECT_EQ(vertical, 7);
    EXPECT_EQ(grid, 7);
  }
  {
    // OK with nothing chosen writes 0 to all three. The dialog starts from its own defaults and
    // does not take over the 7s it was handed.
    TFrmAlign dialog;
    dialog.InitInfo(&horizontal, &vertical, "English", &grid);
    Show(dialog);
    dialog.OKButton->click();
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 0);
    EXPECT_EQ(grid, 0);
  }
  {
    // The numbers written are the ids of the checked buttons, 2 and 3, and 1 for the ticked box.
    // The targets hold 0 from the block before, so each of the three has to change.
    TFrmAlign dialog;
    dialog.InitInfo(&horizontal, &vertical, "English", &grid);
    Show(dialog);
    dialog.HorizontalButtons->button(2)->click();
    dialog.VerticalButtons->button(3)->click();
    dialog.MovePrimitivestoGirdsCheckBox->click();
    // Enter on the check box must act as OK; the results below are written without OK being
    // clicked.
    Enter(dialog.MovePrimitivestoGirdsCheckBox);
    EXPECT_EQ(horizontal, 2);
    EXPECT_EQ(vertical, 3);
    EXPECT_EQ(grid, 1);
  }
}

// The align dialog's captions from the language's table, the page tab among them.
TEST_F(EditDialogsTest, AlignTakesItsCaptionsFromTheLanguageTable) {
  // Each row is a caption id, a tab and the caption. Id 1984 is listed once but captions button 0
  // in both groups, so "Keine" is expected twice below.
  WriteCaptions("German", "1980\tAusrichten\n1981\tOptionen\n1982\tWaagerecht\n1983\tSenkrecht\n"
                          "1984\tKeine\n1985\tLinks\n1989\tOben\n1988\tAufs Raster\n231\tJa\n");
  std::int32_t horizontal = 0, vertical = 0;
  std::uint8_t grid = 0;
  TFrmAlign dialog;
  dialog.InitInfo(&horizontal, &vertical, "German", &grid);
  EXPECT_EQ(dialog.windowTitle(), "Ausrichten");
  EXPECT_EQ(dialog.Notebook->tabText(0), "Optionen");
  EXPECT_EQ(dialog.HorizontalAlignmentRadioGroup->title(), "Waagerecht");
  EXPECT_EQ(dialog.VerticalAlignmentRadioGroup->title(), "Senkrecht");
  EXPECT_EQ(dialog.HorizontalButtons->button(0)->text(), "Keine");
  EXPECT_EQ(dialog.VerticalButtons->button(0)->text(), "Keine");
  EXPECT_EQ(dialog.HorizontalButtons->button(1)->text(), "Links");
  EXPECT_EQ(dialog.VerticalButtons->button(1)->text(), "Oben");
  EXPECT_EQ(dialog.MovePrimitivestoGirdsCheckBox->text(), "Aufs Raster");
  EXPECT_EQ(dialog.OKButton->text(), "Ja");
  // A dialog set up for English after the German one must show its own caption again; the German
  // table may not stick between dialogs.
  TFrmAlign english;
  english.InitInfo(&horizontal, &vertical, "English", &grid);
  EXPECT_EQ(english.Notebook->tabText(0), "Options");
}

// A sheet with one object of several kinds, and a set referring to them all.
struct ChooserSheet {
  // Holds the objects themselves. Set below only refers to them, which is why the test can look at
  // a part in Sheet after the chooser has dropped it from Set.
  TToldanDataBase Sheet;
  TToldanDataBase Set;
  ChooserSheet() {
    // Chosen so that both ends fall on round numbers. The centre is at 1250 mil with a radius of
    // 250, and angles count 10000 to a degree, so 1800000 is 180 degrees. The arc runs from x =
    // 1250 - 250 = 1000 to x = 1250 + 250 = 1500, both at y = 2000.
    TArc arc;
    arc.SetCenter({12500000, 20000000});
    arc.SetRadius(2500000);
    arc.SetStartAngle(1800000);
    arc.SetEndAngle(0);
    Sheet.AddArc(kSheet, &arc);
    // The chooser shows a polygon by its number of vertices, here as "Polygon(5)"; the coordinates
    // do not appear in its line.
    TPolygon polygon;
    polygon.SetVertexCount(5);
    for (int i = 0; i < 5; ++i) polygon.SetVertex(i, {i * 100000, i * 50000});
    Sheet.AddPolygon(kSheet, &polygon);
    TLine line;
    line.SetStartPoint({0, 0});
    line.SetEndPoint({10000, 0});
    Sheet.AddLine(kSheet, &line);
    // Left at its defaults, like the elliptical arc, bus entry and power port below. The tests
    // therefore compare just the start of their lines, not the coordinates.
    TRoundRectangle round;
    Sheet.AddRoundRectangle(kSheet, &round);
    TEllipticalArc elliptical;
    Sheet.AddEllipticalArc(kSheet, &elliptical);
    TBusEntry entry;
    Sheet.AddBusEntry(&entry);
    TPowerPort power;
    Sheet.AddPowerPort(&power);
    TSchComponent component;
    // Texts naming other kinds must not steer the choice.
    component.GetDesignatorText().SetText("U3 PowerPort Arc");
    component.SetLocation({30000000, 10000000});
    Sheet.AddComponent(&component);
    // The locals above die with the constructor, so Set is attached to the objects fetched back
    // from Sheet. The attaching order differs on purpose from the order expected in the list,
    // where the arc comes first although it is attached last.
    Set.AttachLine(kSheet, Sheet.GetGraphicLine(kSheet, 0));
    Set.AttachComponent(Sheet.GetComponent(0));
    Set.AttachPowerPort(Sheet.GetPowerPort(0));
    Set.AttachBusEntry(Sheet.GetBusEntry(0));
    Set.AttachPolygon(kSheet, Sheet.GetGraphicPolygon(kSheet, 0));
    Set.AttachRoundRectangle(kSheet, Sheet.GetGraphicRoundRectangle(kSheet, 0));
    Set.AttachEllipticalArc(kSheet, Sheet.GetGraphicEllipticalArc(kSheet, 0));
    Set.AttachArc(kSheet, Sheet.GetGraphicArc(kSheet, 0));
  }
  // Set must let go of the objects before the members are destroyed. They go in reverse order of
  // declaration, Set first and then Sheet, which holds the objects.
  ~ChooserSheet() { Set.DetachAll(); }
};

TEST_F(EditDialogsTest, ChooserListsOneLinePerObjectInKindOrder) {
  ChooserSheet s;
  TFormChooseDialog dialog;
  // The last argument set to 1 adds the "All" and "Cancel" rows after the objects: 8 + 2 = 10
  // lines.
  dialog.InitInfo(&s.Set, s.Sheet.GetOption(), 1);
  const std::vector<std::string> lines = dialog.Lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Arc     PointStart(1000Mils,2000Mils)     PointEnd(1500Mils,2000Mils)");
  // rfind with position 0 can match only at the very start, so a result of 0 means that the line
  // begins with this text.
  EXPECT_EQ(lines[1].rfind("EllipticalArc     PointStart(", 0), 0u);
  EXPECT_EQ(lines[2].rfind("RoundRectangle     Location1(", 0), 0u);
  EXPECT_EQ(lines[3], "Polygon(5)");
  EXPECT_EQ(lines[4], "Line     PointStart(0Mils,0Mils)     PointEnd(1Mils,0Mils)");
  EXPECT_EQ(lines[5].rfind("BusEntry     PointStart(", 0), 0u);
  EXPECT_EQ(lines[6].rfind("Part :(U3 PowerPort Arc)Location:(", 0), 0u);
  EXPECT_EQ(lines[7].rfind("PowerPort     Location(", 0), 0u);
  EXPECT_EQ(lines[8], "All");
  EXPECT_EQ(lines[9], "Cancel");
  EXPECT_EQ(dialog.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
  // 13 pixels for each of the ten lines and 10 more for the whole pop-up, 140 in all.
  EXPECT_EQ(dialog.height(), 10 * 13 + 10);

  // With 0 as the last argument the list ends at the last object, here the power port.
  TFormChooseDialog without;
  without.InitInfo(&s.Set, s.Sheet.GetOption(), 0);
  EXPECT_EQ(without.Lines().back().rfind("PowerPort", 0), 0u);

  // The unit comes from the sheet's option when InitInfo runs, so it is changed before the third
  // dialog is set up. 10000 units are 1 mil, which is 0.0254 mm.
  s.Sheet.GetOption()->SetUseMetric(1);
  s.Sheet.GetOption()->SetMetricUnit(0);
  TFormChooseDialog metric;
  metric.InitInfo(&s.Set, s.Sheet.GetOption(), 0);
  EXPECT_EQ(metric.Lines()[4], "Line     PointStart(0mm,0mm)     PointEnd(0.0254mm,0mm)");
}

TEST_F(EditDialogsTest, ChoosingALineKeepsOnlyItsObject) {
  // row -> the kind of the one object left in the set
  struct Case {
    // Row counts from 0 in the order checked by the test above. The flags tell whether the set
    // still holds exactly one object of that kind. Row 8 is "All" and keeps all 8 objects; row 9
    // is "Cancel" and empties the set.
    int Row;
    std::int32_t Objects;
    bool PowerPort, Component, RoundRectangle, EllipticalArc, BusEntry;
  };
  const Case cases[] = {{1, 1, false, false, false, true, false}, {2, 1, false, false, true, false, false},
                        {5, 1, false, false, false, false, true}, {6, 1, false, true, false, false, false},
                        {7, 1, true, false, false, false, false}, {8, 8, true, true, true, true, true},
                        {9, 0, false, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    ChooserSheet s;
    // Parts start out selected, so the check on GetSelected below shows that dropping a part from
    // the set also clears its selection, while keeping it leaves the selection alone.
    for (int i = 0; i < s.Sheet.GetComponentCount(); ++i) s.Sheet.GetComponent(i)->SetSelected(1);
    TFormChooseDialog dialog;
    dialog.InitInfo(&s.Set, s.Sheet.GetOption(), 1);
    Show(dialog);
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list box. The dialog must be shown by then for the rows to have their places. One click
    // both chooses and closes.
    QTest::mouseClick(dialog.SelectedListBox->viewport(), Qt::LeftButton, {},
                      dialog.SelectedListBox->visualItemRect(dialog.SelectedListBox->item(c.Row)).center());
    EXPECT_EQ(s.Set.GetObjectCount(), c.Objects);
    EXPECT_EQ(s.Set.GetPowerPortCount() == 1, c.PowerPort);
    EXPECT_EQ(s.Set.GetComponentCount() == 1, c.Component);
    EXPECT_EQ(s.Set.GetSheetRoundRectangleCount() == 1, c.RoundRectangle);
    EXPECT_EQ(s.Set.GetSheetEllipticalArcCount() == 1, c.EllipticalArc);
    EXPECT_EQ(s.Set.GetBusEntryCount() == 1, c.BusEntry);
    EXPECT_EQ(s.Sheet.GetComponent(0)->GetSelected(), c.Component ? 1 : 0);
    EXPECT_FALSE(dialog.isVisible());
  }
  // Esc in the list does the same as the "Cancel" row: the set ends up empty and the pop-up
  // closes.
  ChooserSheet s;
  TFormChooseDialog dialog;
  dialog.InitInfo(&s.Set, s.Sheet.GetOption(), 1);
  Show(dialog);
  dialog.SelectedListBox->setFocus();
  QTest::keyClick(dialog.SelectedListBox, Qt::Key_Escape);
  EXPECT_EQ(s.Set.GetObjectCount(), 0);
  EXPECT_FALSE(dialog.isVisible());
}

// Shown as the frame shows it (run until closed), the chooser's list takes the
// focus and waits: nothing is chosen until the user presses a key. Down makes the
// first line the choice, Esc empties the set; neither is undone by what the
// closing pop-up still receives.
TEST_F(EditDialogsTest, TheChooserWaitsForTheUsersKey) {
  // A fresh sheet and dialog for each key, because either key changes the set for good.
  for (const int key : {int(Qt::Key_Down), int(Qt::Key_Escape)}) {
    SCOPED_TRACE(key);
    ChooserSheet s;
    const std::int32_t all = s.Set.GetObjectCount();
    TFormChooseDialog dialog;
    dialog.InitInfo(&s.Set, s.Sheet.GetOption(), 1);
    bool focused = false, waited = false;
    // exec blocks until the dialog closes, so the key press is queued beforehand and runs inside
    // exec's own event loop. The results go to locals captured by reference, which are still alive
    // because exec returns within their scope.
    QTimer::singleShot(0, &dialog, [&] {
      // Focus arrives only after the window system has activated the pop-up, hence a wait of up to
      // two seconds instead of a direct check.
      focused = QTest::qWaitFor([&] { return dialog.SelectedListBox->hasFocus(); }, 2000);
      // Gives events that come with showing and focusing time to arrive; a choice wrongly made by
      // one of them would show in the next line.
      QTest::qWait(50);
      // No current row is part of waiting: with none set, Down lands on row 0, the arc. The key is
      // sent even if a check here fails, so that exec still gets its closing key and the failure
      // is reported afterwards.
      waited = dialog.isVisible() && s.Set.GetObjectCount() == all && dialog.SelectedListBox->currentRow() < 0;
      QTest::keyClick(dialog.SelectedListBox, Qt::Key(key));
    });
    dialog.exec();
    // Lets late events reach the closed pop-up before the set is counted, since they must not
    // change the choice any more.
    QTest::qWait(50);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(dialog.isVisible());
    // After Down the single object left has to be the arc, which the next line confirms; after Esc
    // both counts are 0.
    EXPECT_EQ(s.Set.GetObjectCount(), key == Qt::Key_Down ? 1 : 0);
    EXPECT_EQ(s.Set.GetSheetArcCount(), key == Qt::Key_Down ? 1 : 0);
  }
}

}  // namespace
}  // namespace schematic::testing
