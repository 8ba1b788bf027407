// The component dialog (part buttons, models, parameters, colours), the
// parameter dialog and the pin list, driven through their fields offscreen.
#include <QAction>
#include <QTimer>

#include <functional>
#include <tuple>

#include "schematic/editor/dialogs/ComponentDialogs.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"

namespace schematic {
namespace {

using testing::DialogTest;

// Runs `answer` on the next modal dialog that opens (the nested forms of the
// component dialog and the pin list) and records whether one opened.
struct ModalAnswer {
  // Stays false when no modal dialog was active at the time the timer fired, so a test can also
  // check that nothing opened.
  bool Opened = false;
  QObject Guard;  // a dialog that never opened takes the answer with it
  explicit ModalAnswer(std::function<void(QDialog&)> answer) {
    // A zero timer fires once an event loop runs, here the nested loop of the modal dialog. The
    // object therefore has to be created before the click that opens the dialog. Guard is the
    // timer's context: when it is destroyed the call is dropped, so the captured this is not used
    // after its lifetime.
    QTimer::singleShot(0, &Guard, [this, answer] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      Opened = true;
      // The answer has to close the dialog. Otherwise the nested loop goes on and the click that
      // opened it does not return.
      answer(*dialog);
    });
  }
};

template <class T>
T* Field(QDialog& dialog, const char* name) {
  // Finds a control by its object name and type. The result is null when either does not match,
  // and the tests use it without a check, so the name must be spelled as the form spells it.
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Two parts with two pins each, three rectangles and a line in part 1.
std::unique_ptr<TSchComponent> MakeComponent(std::int32_t parts = 2) {
  auto c = std::make_unique<TSchComponent>();
  for (std::int32_t n = 1; n <= parts; ++n) {
    // The lines below fill GetCurrentPart, so they rely on the new part becoming the current one.
    c->AddNewPart();
    TPart* part = c->GetCurrentPart();
    for (int k = 0; k < 2; ++k) {
      TPin pin;
      pin.SetLocation({1000000 * k, 0});
      // The two pins differ in colour, so a test can tell that the form took the first pin's and
      // not the second's.
      pin.SetColor(k == 0 ? 0x0000FF : 0xFF0000);
      pin.GetNameText().SetText(k == 0 ? "IN" : "OUT");
      pin.GetDesignatorText().SetText(std::to_string(k + 1));
      // The pin list test expects type 0 to read "InPut" and type 7 to read "Power".
      pin.SetElectricalType(k == 0 ? 0 : 7);
      // The component gets a copy, so the local pin may go out of scope.
      part->AddCopyPin(&pin);
    }
    for (int k = 0; k < 3; ++k) {
      TRectangle rectangle;
      rectangle.SetFillColor(0x111111);
      rectangle.SetBorderColor(0x222222);
      part->AddCopyRectangle(&rectangle);
    }
    TLine line;
    line.SetColor(0x333333);
    part->AddCopyLine(&line);
  }
  // Back to part 1, since the loop leaves the last part current. Part numbers count from 1,
  // although GetPart takes an index from 0.
  c->SetCurrentPart(1);
  c->GetDesignatorText().SetText("U1");
  c->GetCommentText().SetText("74HC00");
  c->SetLibraryRef("NAND2");
  c->SetLibrary("Logic.Symvar");
  c->SetDescription("Quad NAND");
  c->SetLocation({1000000, 2000000});
  c->AddFootprint("DIP14", "dip-14.pcblib");
  c->AddFootprint("SO14", "so-14.pcblib");
  c->AddFootprint("TSSOP14", "tssop.pcblib");
  // Footprints count from 1, so this is SO14, the middle one. That leaves a row on either side for
  // the move and remove tests.
  c->SetCurrentFootprint(2);
  TParameterText parameter;
  parameter.SetName("Value");
  parameter.SetValue("10k");
  parameter.SetValueVisible(1);
  // Ten points: text sizes hold 100000 units per point, as the parameter dialog test shows with
  // 1200000 for 12.
  parameter.SetSize(1000000);
  c->AddParameterCopy(&parameter);
  // The same object is reused after the copy, so Tolerance inherits the size of Value. The two
  // differ in visibility, which gives one ticked and one clear box in the list.
  parameter.SetName("Tolerance");
  parameter.SetValue("5%");
  parameter.SetValueVisible(0);
  c->AddParameterCopy(&parameter);
  return c;
}

// What the dialog may change of a component, for before-and-after comparison.
struct ComponentState {
  // The comparison covers these members and nothing else. Line colours and the type and location
  // of parameters are not among them, so tests that care check them directly.
  std::string Designator, Comment, LibraryRef, Library, Description;
  std::uint8_t DesignatorVisible, CommentVisible, Locked, Mirrored, ShowAll, LocalColors, LockPins;
  TPoint Location;
  std::int32_t Orientation, PartNo;
  std::vector<std::tuple<std::string, std::string>> Footprints;
  std::uint8_t CurrentFootprint;
  std::vector<std::tuple<std::string, std::string, std::uint8_t, std::int32_t>> Parameters;
  std::vector<std::tuple<TPoint, platform::TColor>> Pins;
  std::vector<std::tuple<platform::TColor, platform::TColor>> Rectangles;
  bool operator==(const ComponentState&) const = default;
};

ComponentState StateOf(const TSchComponent& c) {
  // Positional initialisation: the values have to follow the order of the members above. Two
  // neighbours of the same type, such as Locked and Mirrored, could be swapped without an error
  // from the compiler.
  ComponentState s{c.GetDesignatorText().GetText(), c.GetCommentText().GetText(), c.GetLibraryRef(), c.GetLibrary(),
                   c.GetDescription(), c.GetDesignatorText().GetVisible(), c.GetCommentText().GetVisible(),
                   c.GetLocked(), c.GetMirrored(), c.GetShowAllPins(), c.GetLocalColors(), c.GetLockPins(),
                   c.GetLocation(), c.GetOrientation(), c.GetCurrentPartNo(), {}, c.GetCurrentFootprint(), {}, {}, {}};
  // Footprints are numbered from 1 up to and including the count, while parameters, parts and
  // rectangles below run from 0.
  for (std::int32_t n = 1; n <= c.GetFootprintCount(); ++n)
    s.Footprints.emplace_back(c.GetFootprint(n), c.GetFootprintSecond(n));
  for (std::int32_t i = 0; i < c.GetParameterCount(); ++i) {
    const TParameterText* p = c.GetParameter(i);
    s.Parameters.emplace_back(p->GetName(), p->GetValue(), p->GetValueVisible(), p->GetSize());
  }
  // Goes through all parts and not just the current one, so a change to a part that is not shown
  // is noticed too.
  for (std::int32_t k = 0; k < c.GetPartListCount(); ++k) {
    const TPart* part = c.GetPart(k);
    for (const TPin* pin : part->GetPins()) s.Pins.emplace_back(pin->GetLocation(), pin->GetColor());
    for (std::int32_t i = 0; i < part->GetRectangleCount(); ++i)
      s.Rectangles.emplace_back(part->GetRectangle(i)->GetFillColor(), part->GetRectangle(i)->GetBorderColor());
  }
  return s;
}

// Collects one column from top to bottom, so a single comparison checks the texts, their order and
// the number of rows.
QStringList Column(const QTreeWidget* view, int column) {
  QStringList texts;
  for (int i = 0; i < view->topLevelItemCount(); ++i) texts << view->topLevelItem(i)->text(column);
  return texts;
}

// Makes the row both current and selected, so it does not matter which of the two a button handler
// looks at. The row has to exist, as topLevelItem returns null past the end.
void Select(QTreeWidget* view, int row) {
  view->setCurrentItem(view->topLevelItem(row));
  view->topLevelItem(row)->setSelected(true);
}

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class ComponentDialogTest : public DialogTest {};

// Goes through the opening state, then both ways of cancelling, then OK with a range of typed
// texts, and last the comment with its visibility box.
TEST_F(ComponentDialogTest, SetUpShowsTheComponentOkWritesTheFieldsCancelAndEscWriteNothing) {
  auto c = MakeComponent();
  {
    TComponentPropertiesForm form;
    // 10000 is the number of internal units in a mil, so the location (1000000, 2000000) shows as
    // 100 and 200 mils. The 0 stands for a single component; the test of several components passes
    // 1.
    form.InitInfo(*c, 10000, 0, "English");
    EXPECT_EQ(form.DesignatorEdit->text(), "U1");
    EXPECT_EQ(form.CommentComboBox->currentText(), "74HC00");
    EXPECT_EQ(form.LibraryRefEdit->text(), "NAND2");
    EXPECT_EQ(form.ModelsButton->text(), "NAND2");
    EXPECT_EQ(form.LibraryEdit->text(), "Logic.Symvar");
    EXPECT_EQ(form.DescriptionEdit->text(), "Quad NAND");
    EXPECT_EQ(form.UniqueIDEdit->text(), "1");
    EXPECT_EQ(form.LocationXEdit->text(), "100Mils");
    EXPECT_EQ(form.LocationYEdit->text(), "200Mils");
    EXPECT_EQ(form.OrientationComboBox->currentText(), "0");
    EXPECT_EQ(form.PartLabel->text(), "Part1/2");
    // The rows are in the component's own order, footprint 1 first.
    EXPECT_EQ(Column(form.ModelsListView, 0), QStringList({"DIP14", "SO14", "TSSOP14"}));
    EXPECT_EQ(Column(form.ModelsListView, 1), QStringList({"FootPrint", "FootPrint", "FootPrint"}));
    EXPECT_EQ(Column(form.ParametersListView, 1), QStringList({"Value", "Tolerance"}));
    EXPECT_EQ(Column(form.ParametersListView, 3), QStringList({"STRING", "STRING"}));
    EXPECT_EQ(form.ParametersListView->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(form.ParametersListView->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form.PinsPanel->Color(), 0x0000FFu) << "the first pin's colour";
    EXPECT_TRUE(form.PinsPanel->isHidden()) << "local colours are off";
  }

  // Cancel and Esc, after editing every kind of field: nothing written.
  for (const bool esc : {false, true}) {
    // Both passes use the same component, so anything the first one wrote would already upset the
    // second.
    const ComponentState before = StateOf(*c);
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    Show(form);
    Type(form.DesignatorEdit, "U9");
    form.CommentComboBox->setEditText("X");
    form.OrientationComboBox->setCurrentIndex(2);
    form.MirroredCheckBox->setChecked(true);
    Select(form.ParametersListView, 0);
    // A removed row is part of the check, because parameters are held as copies and have to come
    // back with the component unchanged.
    form.removeParameterButton->click();
    if (esc) {
      // The key goes to an edit, not to the form, so this also checks that the edit lets Esc
      // through.
      QTest::keyClick(form.DesignatorEdit, Qt::Key_Escape);
    } else {
      form.CancelButton->click();
    }
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_TRUE(form.ParameterCopies().empty()) << "Cancel frees the row copies";
    EXPECT_EQ(StateOf(*c), before) << (esc ? "Esc" : "Cancel");
  }

  // Enter in an edit is OK: the typed fields written, trimmed.
  struct Case {
    const char* Field;
    const char* Typed;
    std::function<std::string(const TSchComponent&)> Stored;
    const char* Expected;
  };
  // Blank text is not treated alike: a blank designator is stored as empty, while a blank
  // description keeps the old one. A length without a unit is read in mils, so 250 becomes
  // 2500000, and text that is no length keeps the old 1000000.
  const Case cases[] = {
      {"DesignatorEdit", "U7  ", [](const TSchComponent& x) { return x.GetDesignatorText().GetText(); }, "U7"},
      {"DesignatorEdit", "   ", [](const TSchComponent& x) { return x.GetDesignatorText().GetText(); }, ""},
      {"DescriptionEdit", "Gate ", [](const TSchComponent& x) { return x.GetDescription(); }, "Gate"},
      {"DescriptionEdit", "  ", [](const TSchComponent& x) { return x.GetDescription(); }, "Quad NAND"},
      {"LocationXEdit", "250", [](const TSchComponent& x) { return std::to_string(x.GetLocation().X); }, "2500000"},
      {"LocationXEdit", "abc", [](const TSchComponent& x) { return std::to_string(x.GetLocation().X); }, "1000000"},
  };
  for (const Case& k : cases) {
    // A new component for each case, so that no earlier OK can supply the expected value.
    auto fresh = MakeComponent();
    TComponentPropertiesForm form;
    form.InitInfo(*fresh, 10000, 0, "English");
    Show(form);
    auto* edit = Field<QLineEdit>(form, k.Field);
    Type(edit, k.Typed);
    Enter(edit);
    EXPECT_EQ(form.ModalResult(), mrOk) << k.Field;
    EXPECT_EQ(k.Stored(*fresh), k.Expected) << k.Field << " '" << k.Typed << "'";
  }

  // The comment: typed with trailing blanks stored without; blank clears it.
  auto fresh = MakeComponent();
  TComponentPropertiesForm form;
  form.InitInfo(*fresh, 10000, 0, "English");
  // A blank comment clears the stored one, like the designator and unlike the description.
  form.CommentComboBox->setEditText("   ");
  form.CommentVisbleCheckBox->setChecked(false);
  form.OkButton->click();
  EXPECT_EQ(fresh->GetCommentText().GetText(), "");
  EXPECT_EQ(fresh->GetCommentText().GetVisible(), 0);
}

// The part is changed on the component itself as soon as a button is clicked, not at OK, and the
// caller's action is triggered to redraw.
TEST_F(ComponentDialogTest, PartButtonsChangeThePartAtOnceAndRedraw) {
  struct Case {
    std::int32_t Parts;
    std::int32_t Shown;
    const char* Button;
    std::int32_t After;
    int Redraws;
  };
  // BackButton steps one part back and PrevButton one forward; BackBottomButton goes to the first
  // part and PrevTopButton to the last. The single steps do nothing at an end and cause no redraw.
  // The jumps redraw even when the part stays the same, as the two cases with one part show.
  const Case cases[] = {
      {1, 1, "BackButton", 1, 0},       {1, 1, "PrevButton", 1, 0},   {1, 1, "BackBottomButton", 1, 1},
      {1, 1, "PrevTopButton", 1, 1},    {3, 2, "BackButton", 1, 1},   {3, 2, "PrevButton", 3, 1},
      {3, 3, "PrevButton", 3, 0},       {3, 2, "BackBottomButton", 1, 1}, {3, 1, "PrevTopButton", 3, 1},
  };
  for (const Case& k : cases) {
    auto c = MakeComponent(k.Parts);
    // Set before InitInfo, so the form opens on this part.
    c->SetCurrentPart(k.Shown);
    // Declared before the form, so it is destroyed after it and the form's pointer to it stays
    // valid.
    QAction refresh;
    int redraws = 0;
    QObject::connect(&refresh, &QAction::triggered, [&] { ++redraws; });
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    // The caller supplies the action; the form triggers it after a change of part.
    form.Refresh1 = &refresh;
    Show(form);
    Field<QPushButton>(form, k.Button)->click();
    EXPECT_EQ(c->GetCurrentPartNo(), k.After) << k.Parts << " " << k.Button;
    EXPECT_EQ(form.PartLabel->text(), QStringLiteral("Part%1/%2").arg(k.After).arg(k.Parts));
    EXPECT_EQ(redraws, k.Redraws) << k.Parts << " " << k.Button;
    form.CancelButton->click();
    EXPECT_EQ(c->GetCurrentPartNo(), k.After) << "Cancel keeps the part shown";
  }
}

// The form reaches an orientation by turning the component, which moves its pins, so the test
// compares pin locations as well as the angle.
TEST_F(ComponentDialogTest, OrientationTurnsOnlyForwardAndMirrorFlipsOnce) {
  // 270 to 0: one quarter turn (270 + 90), not three back.
  auto c = MakeComponent(1);
  // Three quarter turns about the component's own location give the starting angle of 270.
  for (int i = 0; i < 3; ++i) c->Rotate(c->GetLocation(), 90, 1);
  ASSERT_EQ(c->GetOrientation(), 270);
  auto expected = MakeComponent(1);
  // The expected pins come from four real turns and not from an untouched component, so both sides
  // go through the same arithmetic in Rotate.
  for (int i = 0; i < 4; ++i) expected->Rotate(expected->GetLocation(), 90, 1);
  TComponentPropertiesForm form;
  form.InitInfo(*c, 10000, 0, "English");
  EXPECT_EQ(form.OrientationComboBox->currentText(), "270");
  form.OrientationComboBox->setCurrentIndex(0);
  form.OkButton->click();
  // Compared modulo 360, so a full turn stored as 360 counts the same as 0.
  EXPECT_EQ(c->GetOrientation() % 360, 0);
  const auto locations = [](const TSchComponent& x) {
    std::vector<TPoint> points;
    for (const TPin* pin : x.GetCurrentPart()->GetPins()) points.push_back(pin->GetLocation());
    return points;
  };
  EXPECT_EQ(locations(*c), locations(*expected));
  EXPECT_EQ(c->GetCurrentPart()->GetOrientation() % 360, 0);

  // Mirrored: set once flips the parts once; plain OK flips nothing.
  auto m = MakeComponent(1);
  const ComponentState unmirrored = StateOf(*m);
  {
    TComponentPropertiesForm mirror;
    mirror.InitInfo(*m, 10000, 0, "English");
    mirror.MirroredCheckBox->setChecked(true);
    mirror.OkButton->click();
  }
  EXPECT_EQ(m->GetMirrored(), 1);
  // The flag alone would not show that the parts were flipped; the pin locations have to differ as
  // well.
  EXPECT_NE(StateOf(*m).Pins, unmirrored.Pins);
  const ComponentState mirrored = StateOf(*m);
  TComponentPropertiesForm plain;
  plain.InitInfo(*m, 10000, 0, "English");
  // The box is already ticked when this form opens. If OK flipped for a ticked box and not for a
  // changed one, the pins would return to where they began.
  plain.OkButton->click();
  EXPECT_EQ(StateOf(*m), mirrored);
}

TEST_F(ComponentDialogTest, SeveralComponentsLockTheFieldsTheCallerCopies) {
  auto c = MakeComponent(3);
  // The middle one of three parts, so a disabled step button cannot be put down to standing at the
  // first or last part.
  c->SetCurrentPart(2);
  TComponentPropertiesForm form;
  // The 1 marks an edit of several components at once. The fields that belong to one component are
  // then locked, while comment and models stay open.
  form.InitInfo(*c, 10000, 1, "English");
  for (QWidget* w : std::initializer_list<QWidget*>{form.DesignatorEdit, form.LibraryRefEdit, form.OrientationComboBox,
                                                    form.LocationXEdit, form.LocationYEdit, form.MirroredCheckBox,
                                                    form.BackBottomButton, form.BackButton, form.PrevButton,
                                                    form.PrevTopButton, form.ConnentLockedCheckBox})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The form for the same component below opens unlocked, so this tick comes from the argument and
  // not from the component.
  EXPECT_TRUE(form.ConnentLockedCheckBox->isChecked());
  EXPECT_TRUE(form.CommentComboBox->isEnabled());
  EXPECT_TRUE(form.ModelsListView->isEnabled());

  // With one component the lock box is the user's: it locks and frees the buttons.
  TComponentPropertiesForm one;
  one.InitInfo(*c, 10000, 0, "English");
  Show(one);
  EXPECT_TRUE(one.PrevButton->isEnabled());
  // Takes effect at once: the buttons follow the box with no OK in between.
  one.ConnentLockedCheckBox->click();
  EXPECT_FALSE(one.PrevButton->isEnabled());
  one.ConnentLockedCheckBox->click();
  EXPECT_TRUE(one.PrevButton->isEnabled());
}

// Figure colours are written when local colours are on, pin colours in both cases. The two halves
// use new components, so the second starts from the original colours.
TEST_F(ComponentDialogTest, LocalColoursPaintTheClosedFiguresAndEveryPinTakesThePinsPanel) {
  // On: three rectangles take the Fills and Lines colours, the line the Lines colour.
  {
    auto c = MakeComponent(1);
    // Handed out one per click in this order, so the loop below gives them to Fills, Lines and
    // Pins.
    Choosers.Colors = {0x00AA00, 0x0000BB, 0xCC0000};
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    Show(form);
    // Ticking the box makes the panels visible, which the mouse clicks on them need.
    form.LocalColorsCheckBox->click();
    EXPECT_TRUE(form.FillsPanel->isVisible());
    for (TColorPanel* panel : {form.FillsPanel, form.LinesPanel, form.PinsPanel})
      QTest::mouseClick(panel, Qt::LeftButton);
    // Each preset is the answer before it: the first panel opens at 0, the second at 0x00AA00 and
    // the third at 0x0000BB. The last choice, 0xCC0000, is preset for nothing.
    EXPECT_EQ(Choosers.ColorPresets, (std::vector<platform::TColor>{0, 0x00AA00, 0x0000BB}))
        << "one colour dialog for the three panels, opening at the last choice";
    form.OkButton->click();
    EXPECT_EQ(c->GetLocalColors(), 1);
    const TPart* part = c->GetCurrentPart();
    ASSERT_EQ(part->GetRectangleCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(part->GetRectangle(i)->GetFillColor(), 0x00AA00u);
      EXPECT_EQ(part->GetRectangle(i)->GetBorderColor(), 0x0000BBu);
    }
    // An open figure has no fill, so it takes the Lines colour alone.
    EXPECT_EQ(part->GetLine(0)->GetColor(), 0x0000BBu);
    for (const TPin* pin : part->GetPins()) EXPECT_EQ(pin->GetColor(), 0xCC0000u);
  }
  // Off: figures keep their colours; all pins still take the Pins panel, which
  // started at the first pin's colour.
  auto c = MakeComponent(1);
  TComponentPropertiesForm form;
  form.InitInfo(*c, 10000, 0, "English");
  // This form is never shown, so isVisible would be false in any case. isVisibleTo asks whether
  // the panel would appear if the form did.
  EXPECT_FALSE(form.FillsPanel->isVisibleTo(&form));
  form.OkButton->click();
  const TPart* part = c->GetCurrentPart();
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(part->GetRectangle(i)->GetFillColor(), 0x111111u);
  EXPECT_EQ(part->GetLine(0)->GetColor(), 0x333333u);
  // The second pin started as 0xFF0000, so a plain OK does change it: the panel opens with the
  // first pin's colour and writes that to all pins.
  for (const TPin* pin : part->GetPins()) EXPECT_EQ(pin->GetColor(), 0x0000FFu);
}

// The list shows the name and the type of a model but not its second text, so the form has to
// carry that text through edits of the list by other means.
TEST_F(ComponentDialogTest, FootprintModelsKeepTheirSecondTextsAndTheCurrentFootprint) {
  // Plain OK: every model keeps its second text and the current one stays current.
  {
    auto c = MakeComponent();
    const ComponentState before = StateOf(*c);
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    form.OkButton->click();
    EXPECT_EQ(StateOf(*c).Footprints, before.Footprints);
    // Checked by number and by name, since either could be right while the other has shifted.
    EXPECT_EQ(c->GetCurrentFootprint(), 2);
    EXPECT_EQ(c->GetCurrentFootprintName(), "SO14");
  }
  // Moved down: the names travel with what they keep; the current one is
  // found again by its name.
  {
    auto c = MakeComponent();
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    Show(form);
    // Rows count from 0, so this is footprint 2, the current one.
    Select(form.ModelsListView, 1);
    form.MoveDownButton->click();
    EXPECT_EQ(Column(form.ModelsListView, 0), QStringList({"DIP14", "TSSOP14", "SO14"}));
    // The selection moves with the row, so a second click acts on the same model and meets the end
    // of the list.
    EXPECT_EQ(form.ModelsListView->currentItem(), form.ModelsListView->topLevelItem(2));
    form.MoveDownButton->click();  // at the end: nothing
    form.OkButton->click();
    using FP = std::tuple<std::string, std::string>;
    EXPECT_EQ(StateOf(*c).Footprints, (std::vector<FP>{{"DIP14", "dip-14.pcblib"}, {"TSSOP14", "tssop.pcblib"},
                                                       {"SO14", "so-14.pcblib"}}));
    // Its number is now 3. Had the form kept the old number 2, TSSOP14 would have become current.
    EXPECT_EQ(c->GetCurrentFootprintName(), "SO14");
  }
  // Removed with Yes: the current footprint goes with it; No keeps the row.
  {
    auto c = MakeComponent();
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    Show(form);
    Select(form.ModelsListView, 1);
    // The answer is queued before the click, because the question is asked and answered while
    // click is running.
    Script.Push(platform::MsgResult::No);
    form.ModRemoveSpeedButton->click();
    EXPECT_EQ(form.ModelsListView->topLevelItemCount(), 3);
    Script.Push(platform::MsgResult::Yes);
    form.ModRemoveSpeedButton->click();
    ASSERT_EQ(Script.Asked().size(), 2u);
    // The question names the model, so its text is the row's name.
    EXPECT_EQ(Script.Asked()[1].Text, "SO14");
    EXPECT_EQ(Script.Asked()[1].Buttons, platform::MsgButtons::YesNo);
    form.OkButton->click();
    EXPECT_EQ(c->GetFootprintCount(), 2);
    // 0 means that no footprint is current; the form does not move on to a neighbour.
    EXPECT_EQ(c->GetCurrentFootprint(), 0);
    // With SO14 gone TSSOP14 moves from number 3 to 2 and brings its second text along.
    EXPECT_EQ(c->GetFootprintSecond(2), "tssop.pcblib");
  }
  // Renamed through Edit: another model, nothing of the old one kept.
  auto c = MakeComponent();
  TComponentPropertiesForm form;
  form.InitInfo(*c, 10000, 0, "English");
  Show(form);
  Select(form.ModelsListView, 0);
  // Created before the click, as the edit form runs its own modal loop and has to be answered from
  // inside it.
  ModalAnswer rename([](QDialog& d) {
    EXPECT_EQ(Field<QLineEdit>(d, "FootPrintNameEdit")->text(), "DIP14");
    Field<QLineEdit>(d, "FootPrintNameEdit")->setText("DIP14W");
    Field<QPushButton>(d, "OkButton")->click();
  });
  form.EditButton1->click();
  EXPECT_TRUE(rename.Opened);
  form.OkButton->click();
  EXPECT_EQ(c->GetFootprint(1), "DIP14W");
  // The second text belongs to the old name, so the new name starts with none. The other rows and
  // the current footprint are unaffected.
  EXPECT_EQ(c->GetFootprintSecond(1), "");
  EXPECT_EQ(c->GetFootprintSecond(2), "so-14.pcblib");
  EXPECT_EQ(c->GetCurrentFootprintName(), "SO14");
}

// Refusals are silent, so the test watches the row count and whether the name form opened at all.
TEST_F(ComponentDialogTest, AddingModelsRefusesTwinsEmptyNamesAndATwelfthRowSilently) {
  auto c = MakeComponent();
  TComponentPropertiesForm form;
  form.InitInfo(*c, 10000, 0, "English");
  Show(form);
  // Tries to add one model and returns whether the name form opened. When it did not, the answer
  // object is destroyed on return and takes its pending timer with it, so it cannot fire in a
  // later dialog.
  const auto add = [&](const QString& name) {
    ModalAnswer answer([name](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Add FootPrint");
      EXPECT_EQ(Field<QComboBox>(d, "ModeTypeComboBox")->currentText(), "Footprint");
      Field<QLineEdit>(d, "FootPrintNameEdit")->setText(name);
      Field<QPushButton>(d, "OkButton")->click();
    });
    form.ModAddSpeedButton->click();
    return answer.Opened;
  };
  // Here the form opens and is accepted, but the name equals SO14 apart from case, so no row is
  // added. The empty name next is dropped the same way.
  EXPECT_TRUE(add("so14"));  // a case-only twin
  EXPECT_TRUE(add(""));
  EXPECT_EQ(form.ModelsListView->topLevelItemCount(), 3);
  // Three rows are there already, so M4 to M11 bring the list to eleven.
  for (int n = 4; n <= 11; ++n) EXPECT_TRUE(add(QStringLiteral("M%1").arg(n)));
  EXPECT_EQ(form.ModelsListView->topLevelItemCount(), 11);
  // An added row takes its type text from the form's list, "Footprint", while rows loaded from the
  // component read "FootPrint".
  EXPECT_EQ(form.ModelsListView->topLevelItem(10)->text(1), "Footprint");
  EXPECT_FALSE(add("M12")) << "the twelfth is refused before the dialog opens";
  EXPECT_EQ(form.ModelsListView->topLevelItemCount(), 11);
  EXPECT_TRUE(Script.Asked().empty());
  form.OkButton->click();
  EXPECT_EQ(c->GetFootprintCount(), 11);
  // The old models keep their second texts, and the added ones have an empty one.
  EXPECT_EQ(c->GetFootprintSecond(1), "dip-14.pcblib");
  EXPECT_EQ(c->GetFootprintSecond(11), "");
}

// The list holds copies of the parameters. Edits, ticks and removals change the copies, and OK
// replaces the component's parameters with them.
TEST_F(ComponentDialogTest, ParametersLiveInTheListUntilOk) {
  // Removed and cancelled: the component's parameters as they were.
  auto c = MakeComponent();
  const ComponentState before = StateOf(*c);
  {
    TComponentPropertiesForm form;
    form.InitInfo(*c, 10000, 0, "English");
    Show(form);
    Select(form.ParametersListView, 0);
    form.removeParameterButton->click();
    // Works without a new Select, so the remaining row has to be picked by the form after the
    // first removal. The count of 0 shows that both clicks took a row.
    form.removeParameterButton->click();
    EXPECT_EQ(form.ParametersListView->topLevelItemCount(), 0);
    form.CancelButton->click();
  }
  EXPECT_EQ(StateOf(*c), before);

  // Edited, added, unchecked and removed, then OK.
  TComponentPropertiesForm form;
  form.InitInfo(*c, 10000, 0, "English");
  Show(form);
  Select(form.ParametersListView, 0);
  ModalAnswer edit([](QDialog& d) {
    EXPECT_EQ(Field<QLineEdit>(d, "NameEdit")->text(), "Value");
    Field<QLineEdit>(d, "ValueEdit")->setText("22k  ");
    Field<QCheckBox>(d, "valueVisibleCheckBox")->setChecked(false);
    Field<QPushButton>(d, "OkButton")->click();
  });
  form.EditParameterButton->click();
  EXPECT_TRUE(edit.Opened);
  // The trailing blanks are still in the row here; the comparison after OK expects "22k" without
  // them.
  EXPECT_EQ(form.ParametersListView->topLevelItem(0)->text(2), "22k  ") << "the row shows the edit as it stands";
  EXPECT_EQ(form.ParametersListView->topLevelItem(0)->checkState(0), Qt::Unchecked);
  // Cancel in the parameter form must not leave a half-made row behind, so the count stays at 2.
  ModalAnswer cancelled([](QDialog& d) { Field<QPushButton>(d, "CancelButton")->click(); });
  form.AddParameterButton->click();
  EXPECT_EQ(form.ParametersListView->topLevelItemCount(), 2);
  ModalAnswer added([](QDialog& d) {
    EXPECT_EQ(Field<QLineEdit>(d, "LocationXEdit")->text(), "100Mils") << "at the component's location";
    Field<QLineEdit>(d, "NameEdit")->setText("Power");
    Field<QLineEdit>(d, "ValueEdit")->setText("1/4W");
    // Index 3 is FLOAT, which is also the number stored as the parameter type below.
    Field<QComboBox>(d, "typeComboBox")->setCurrentIndex(3);
    Field<QPushButton>(d, "OkButton")->click();
  });
  form.AddParameterButton->click();
  EXPECT_EQ(Column(form.ParametersListView, 3), QStringList({"STRING", "STRING", "FLOAT"}));
  // The box in column 0 is the visibility of the value: ticking it turns Tolerance from 0 to 1 in
  // the stored result.
  form.ParametersListView->topLevelItem(1)->setCheckState(0, Qt::Checked);
  Select(form.ParametersListView, 0);
  // Cancels an edit of a row that was edited before; the earlier 22k has to survive, not the
  // original 10k.
  ModalAnswer cancelEdit([](QDialog& d) {
    Field<QLineEdit>(d, "ValueEdit")->setText("changed");
    Field<QPushButton>(d, "CancelButton")->click();
  });
  form.EditParameterButton->click();
  form.OkButton->click();
  using P = std::tuple<std::string, std::string, std::uint8_t, std::int32_t>;
  // The size of Power is read from the component itself, because this test does not fix the
  // default text size.
  EXPECT_EQ(StateOf(*c).Parameters, (std::vector<P>{{"Value", "22k", 0, 1000000},
                                                    {"Tolerance", "5%", 1, 1000000},
                                                    {"Power", "1/4W", 0, c->GetParameter(2)->GetSize()}}));
  EXPECT_EQ(c->GetParameter(2)->GetParameterType(), 3);
  EXPECT_EQ(c->GetParameter(2)->GetLocation(), (TPoint{1000000, 2000000}));
}

TEST_F(ComponentDialogTest, ParameterDialogShowsWritesAndKeepsTheTextSize) {
  TParameterText p;
  p.SetName("Value");
  p.SetValue("10k");
  p.SetNameVisible(1);
  // A locked value disables its edit; the lock box is cleared further down to free it.
  p.SetValueLocked(1);
  p.SetLocation({1000000, 2000000});
  p.SetOrientation(90);
  p.SetParameterType(2);
  p.SetColor(0x123456);
  // Shown as 12 points, at 100000 units per point.
  p.SetSize(1200000);
  p.SetAllowLibrarySync(1);
  TParameterFormDlg dialog;
  dialog.InitInfo(p, 10000, "English");
  EXPECT_EQ(dialog.NameEdit->text(), "Value");
  EXPECT_TRUE(dialog.nameVisibleCheckBox->isChecked());
  EXPECT_FALSE(dialog.ValueEdit->isEnabled()) << "a locked value";
  EXPECT_EQ(dialog.LocationXEdit->text(), "100Mils");
  EXPECT_EQ(dialog.OrientationComboBox->currentText(), "90 Degrees");
  EXPECT_EQ(dialog.typeComboBox->currentText(), "INTEGER");
  EXPECT_EQ(dialog.ColorPanel->Color(), 0x123456u);
  EXPECT_EQ(dialog.FontDialog.Points, 12);
  EXPECT_TRUE(dialog.AllowLibararyCheckBox->isChecked());
  Show(dialog);
  dialog.valueLockCheckBox->click();
  EXPECT_TRUE(dialog.ValueEdit->isEnabled());
  Type(dialog.NameEdit, "   ");      // blank: the name stays
  Type(dialog.LocationYEdit, "  ");  // empty: the coordinate stays
  // Read with the scale given to InitInfo: 50 times 10000 is 500000. X changes while the blank Y
  // keeps its 2000000.
  Type(dialog.LocationXEdit, "50");
  Enter(dialog.LocationXEdit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(p.GetName(), "Value");
  EXPECT_EQ(p.GetLocation(), (TPoint{500000, 2000000}));
  EXPECT_EQ(p.GetValueLocked(), 0);
  EXPECT_EQ(p.GetOrientation(), 90);
  EXPECT_EQ(p.GetSize(), 1200000) << "OK without touching the font keeps the size";
  EXPECT_EQ(p.GetColor(), 0x123456u);

  // A font choice: size and face from the font dialog.
  Choosers.Fonts = {TFontChoice{platform::CanvasFont{"Courier New"}, 14}};
  TParameterFormDlg font;
  font.InitInfo(p, 10000, "English");
  font.FontPanel->click();
  // The font dialog has to open at the parameter's present size and not at a default.
  EXPECT_EQ(Choosers.FontPresets.back().Points, 12);
  font.OkButton->click();
  EXPECT_EQ(p.GetSize(), 1400000);
  EXPECT_EQ(p.GetFont().Name, "Courier New");

  // Cancel: nothing.
  const std::int32_t size = p.GetSize();
  TParameterFormDlg cancel;
  cancel.InitInfo(p, 10000, "English");
  Type(cancel.ValueEdit, "99");
  QTest::keyClick(cancel.ValueEdit, Qt::Key_Escape);
  EXPECT_EQ(p.GetValue(), "10k");
  EXPECT_EQ(p.GetSize(), size);
}

TEST_F(ComponentDialogTest, PinListShowsHiddenPinsWithTheirNetAndEditsAPin) {
  auto c = MakeComponent(1);
  TPin* hidden = c->GetCurrentPart()->GetPin(1);
  hidden->SetHidden(1);
  hidden->SetConnectTo("VCC");
  // A net name on a pin that is not hidden; the list has to leave its net column empty, as the
  // check of column 4 shows.
  c->GetCurrentPart()->GetPin(0)->SetConnectTo("IGNORED");
  TFrmComponentPinSchEditor list;
  list.InitInfo(*c->GetCurrentPart(), 10000, "English", c->GetLibraryRef());
  const QTreeWidget* view = list.ComponentPinSchListView;
  EXPECT_EQ(Column(view, 0), QStringList({"1", "2"}));
  EXPECT_EQ(Column(view, 1), QStringList({"IN", "OUT"}));
  EXPECT_EQ(Column(view, 2), QStringList({"InPut", "Power"}));
  EXPECT_EQ(Column(view, 3), QStringList({"False", "True"}));
  EXPECT_EQ(Column(view, 4), QStringList({"", "VCC"}));
  EXPECT_EQ(view->headerItem()->text(4), "NetName");

  // A double-click edits the pin at once and refills the list; Cancel of the
  // list keeps the edit.
  Show(list);
  ModalAnswer edit([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Pin Properties");
    Field<QLineEdit>(d, "DisplayNameEdit")->setText("CLK");
    Field<QPushButton>(d, "OKButton")->click();
  });
  // Calls the handler with the row number and does not imitate the mouse. The pin form runs inside
  // this call, so the list is refilled when it returns.
  list.ComponentPinSchListViewDblClick(0);
  EXPECT_TRUE(edit.Opened);
  EXPECT_EQ(Column(view, 1), QStringList({"CLK", "OUT"}));
  list.CancelButton->click();
  // The pin form wrote to the pin directly, so Cancel of the list has nothing left to undo.
  EXPECT_EQ(c->GetCurrentPart()->GetPin(0)->GetNameText().GetText(), "CLK");

  TFrmComponentPinSchEditor chinese;
  // Written after the dialog is constructed but before InitInfo, which is when the table is read.
  WriteCaptions("SimpleChinese", "414\tPins\n");
  chinese.InitInfo(*c->GetCurrentPart(), 10000, "SimpleChinese", "");
  // The table written above has no entry but 414, so this heading comes from the language name and
  // not from the table.
  EXPECT_EQ(chinese.ComponentPinSchListView->headerItem()->text(4), QString::fromUtf8("\xE7\xBD\x91\xE7\xBB\x9C\xE5\x90\x8D"));
  EXPECT_EQ(chinese.windowTitle(), "Pins");
}

}  // namespace
}  // namespace schematic

namespace schematic {
namespace {

// A caption table is plain text with one number, a tab and a text per line. Number 371 has to
// reach two places, the group box and the parameters button.
TEST_F(ComponentDialogTest, CaptionTableReachesTheListColumnsAndTheParametersHeading) {
  WriteCaptions("German", "413\tBauteil\n371\t&Eigenschaften\n403\tName\n406\tModelltyp\n448\tWert\n");
  auto c = MakeComponent();
  TComponentPropertiesForm form;
  form.InitInfo(*c, 10000, 0, "German");
  EXPECT_EQ(form.windowTitle(), "Bauteil");
  EXPECT_EQ(form.PropertiesGroupBox->title(), "&Eigenschaften");
  EXPECT_EQ(form.ParametersButton->text(), "&Eigenschaften");
  EXPECT_EQ(form.ModelsListView->headerItem()->text(1), "Modelltyp");
  EXPECT_EQ(form.ParametersListView->headerItem()->text(2), "Wert");
  EXPECT_EQ(form.PartLabel->text(), "Part1/2") << "the part text replaces the caption";
  // The table covers five numbers and the form uses more, yet nothing is reported: a missing table
  // raises a message, a missing entry does not.
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace schematic
