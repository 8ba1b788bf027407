// Scenarios of the property dialogs: opened as a user opens them (a double click
// on an object, the popup's Properties, Edit > Change, the choose dialog on
// overlapping objects, Tools > Component Properties), answered by filling the
// real dialogs' boxes and pressing their buttons, each ending in a check of the
// whole library and, where the edit is recorded, undo back to the footprint as
// it was opened and redo.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/editor/dialogs/StringDialog.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "libraries/footprint/editor/FotrelChooseDialog.h"
#include "libraries/footprint/editor/FotrelFootprintForm.h"
#include "libraries/footprint/editor/FotrelPadDialog.h"
#include "libraries/footprint/editor/FotrelPrimitiveDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintChecker.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {
namespace dialog_scenarios {

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

using TLibraryState = std::map<std::string, std::vector<std::string>>;

// Every footprint's state by its identifier and name.
TLibraryState LibraryState(const TFotrelDatabase& library) {
  TLibraryState state;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const board::TFootprint& footprint = *library.GetFootprint(i);
    state[std::to_string(footprint.GetId()) + " " + footprint.GetName()] = FootprintState(footprint);
  }
  return state;
}

// What differs between two library states, line by line; empty when equal.
std::string Differences(const TLibraryState& actual, const TLibraryState& expected) {
  std::string out;
  for (const auto& [key, lines] : expected) {
    const auto found = actual.find(key);
    if (found == actual.end()) {
      out += "missing footprint " + key + "\n";
      continue;
    }
    for (const std::string& line : lines)
      if (std::find(found->second.begin(), found->second.end(), line) == found->second.end())
        out += key + " lost: " + line + "\n";
    for (const std::string& line : found->second)
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) out += key + " gained: " + line + "\n";
  }
  for (const auto& [key, lines] : actual)
    if (expected.count(key) == 0) out += "extra footprint " + key + "\n";
  return out;
}

// The dialogs the scenario expects, in order, each answered by its step.
class DialogScript {
 public:
  void Then(std::function<int(QDialog&)> step) { Steps.push_back(std::move(step)); }
  int operator()(QDialog& dialog) {
    ++Shown;
    if (Steps.empty()) {
      ADD_FAILURE() << "an unexpected dialog " << dialog.objectName().toStdString();
      return QDialog::Rejected;
    }
    auto step = std::move(Steps.front());
    Steps.pop_front();
    return step(dialog);
  }
  bool Done() const { return Steps.empty(); }
  int Shown = 0;

 private:
  std::deque<std::function<int(QDialog&)>> Steps;
};

template <class Dialog>
Dialog* As(QDialog& dialog) {
  auto* typed = dynamic_cast<Dialog*>(&dialog);
  EXPECT_NE(typed, nullptr) << dialog.objectName().toStdString();
  return typed;
}

void Type(QDialog& dialog, const char* edit, const QString& text) {
  auto* box = dialog.findChild<QLineEdit*>(edit);
  ASSERT_NE(box, nullptr) << edit;
  box->setText(text);
}

// The footprint of the sample with the most pads that share one pad stack, of
// those that also have a pad of another pad stack.
struct SharedPads {
  std::string Footprint;
  std::int32_t StackId = 0;
  std::int32_t Count = 0;
};

SharedPads MostSharedPads(const TFotrelDatabase& library) {
  SharedPads best;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const board::TFootprint& footprint = *library.GetFootprint(i);
    for (std::int32_t k = 0; k < footprint.GetPadCount(); ++k) {
      const std::int32_t stack = footprint.GetPad(k)->GetPadStackId();
      const std::int32_t count = footprint.CountPadsOfPadModule(stack);
      // A pad of another pad stack must be there too, to lend its name.
      if (count < footprint.GetPadCount() && count > best.Count) best = {footprint.GetName(), stack, count};
    }
  }
  return best;
}

// Properties of a pad opened by a double click, answered "change all": the pad
// is renamed onto another pad's number and designator and its hole changes. The
// pad clicked takes the edit, every pad of its pad stack the new pad stack, the
// pad whose name it took keeps its own fields; one undo gives the footprint as
// opened, one redo the edit again.
TEST(FotrelDialogScenario, PadPropertiesChangeAllByDoubleClickAndUndo) {
  TFotrelScenario s(kSample);
  ASSERT_TRUE(s.Open());
  const SharedPads shared = MostSharedPads(*s.Library());
  ASSERT_GE(shared.Count, 3);
  ASSERT_TRUE(s.ClickFootprintRow(shared.Footprint));
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  // The clicked pad shares the pad stack; the named-after pad is another one.
  board::TPad* clicked = nullptr;
  board::TPad* namesake = nullptr;
  for (std::int32_t k = 0; k < footprint.GetPadCount(); ++k) {
    board::TPad* pad = footprint.GetPad(k);
    if (clicked == nullptr && pad->GetPadStackId() == shared.StackId && k > 0)
      clicked = pad;
    else if (namesake == nullptr && pad->GetPadStackId() != shared.StackId)
      namesake = pad;
  }
  ASSERT_NE(clicked, nullptr);
  ASSERT_NE(namesake, nullptr);
  const std::int32_t clickedId = clicked->GetId();
  const TPoint at = clicked->GetLocation();
  const std::string namesakeName = namesake->GetDesignator();
  const std::int32_t namesakeNumber = namesake->GetNumber();
  const std::vector<std::string> namesakeState = {namesake->GetDesignator(), std::to_string(namesake->GetNumber()),
                                                  std::to_string(namesake->GetPadStackId())};
  const TLibraryState opened = LibraryState(*s.Library());

  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* pad = As<TFrmPadDialog>(dialog);
    if (pad == nullptr) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(pad->DesignatorEdit->text().toStdString(), footprint.FindPadById(clickedId)->GetDesignator());
    Type(dialog, "DesignatorEdit", QString::fromStdString(namesakeName));
    Type(dialog, "NumberEdit", QString::number(namesakeNumber));
    Type(dialog, "HoleSizeEdit", "33");
    s.Boxes().Push(platform::MsgResult::Yes);
    pad->OkButton->click();
    return pad->result();
  });
  s.OnDialog(std::ref(script));
  s.DoubleClick(at);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  ASSERT_FALSE(s.Boxes().Asked().empty());
  EXPECT_EQ(s.Boxes().Asked().back().Text, TFrmPadDialog::kChangeAllText);

  const board::TPad* edited = footprint.FindPadById(clickedId);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetDesignator(), namesakeName);
  EXPECT_EQ(edited->GetNumber(), namesakeNumber);
  EXPECT_EQ(edited->GetLocation(), at);
  ASSERT_NE(edited->GetPadModule(), nullptr);
  EXPECT_EQ(edited->GetPadModule()->GetHoleSize(), 330000);
  EXPECT_EQ(footprint.CountPadsOfPadModule(edited->GetPadStackId()), shared.Count);
  EXPECT_EQ(footprint.CountPadsOfPadModule(shared.StackId), 0);
  EXPECT_EQ((std::vector<std::string>{namesake->GetDesignator(), std::to_string(namesake->GetNumber()),
                                      std::to_string(namesake->GetPadStackId())}),
            namesakeState);
  EXPECT_EQ(s.Frame()->GetUndoLog().GetCommandCount(), shared.Count);
  EXPECT_EQ(s.Frame()->GetUndoLog().GetCommand(0)->Group, shared.Count);
  const TLibraryState changed = LibraryState(*s.Library());
  // Only the edited footprint changed.
  for (const auto& [name, state] : opened)
    if (name.find(shared.Footprint) == std::string::npos) EXPECT_EQ(changed.at(name), state) << name;

  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), opened), "");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), changed), "");
  EXPECT_EQ(s.Library()->GetModified(), 1);
}

// The first outline line of the footprint with the most lines, at its middle.
board::TPCBLine* OutlineLine(TFotrelScenario& s, std::string& name) {
  const TFotrelDatabase& library = *s.Library();
  std::int32_t best = -1;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    if (best < 0 || library.GetFootprint(i)->GetLineCount() > library.GetFootprint(best)->GetLineCount()) best = i;
  if (best < 0 || library.GetFootprint(best)->GetLineCount() == 0) return nullptr;
  name = library.GetFootprint(best)->GetName();
  if (!s.ClickFootprintRow(name)) return nullptr;
  s.Trigger("View", "Fit All Objects");
  return s.Frame()->GetOperateFootPrint()->GetLine(0);
}

// The popup's Properties on a selected line: the start point typed, the width
// left empty (kept), another layer picked; undo gives the line back.
TEST(FotrelDialogScenario, LinePropertiesFromThePopupAndUndo) {
  TFotrelScenario s(kSample);
  ASSERT_TRUE(s.Open());
  std::string name;
  board::TPCBLine* line = OutlineLine(s, name);
  ASSERT_NE(line, nullptr);
  const std::int32_t id = line->GetId();
  const std::int32_t width = line->GetWidth();
  const std::int32_t layer = line->GetLayer();
  const TPoint start = line->GetStartPoint();
  const TPoint middle{static_cast<std::int32_t>((std::int64_t{start.X} + line->GetEndPoint().X) / 2),
                      static_cast<std::int32_t>((std::int64_t{start.Y} + line->GetEndPoint().Y) / 2)};
  const TLibraryState opened = LibraryState(*s.Library());

  s.Click(middle);
  ASSERT_EQ(s.Frame()->GetSelectedCount(), 1);
  ASSERT_EQ(s.Frame()->GetSelection().GetLineCount(), 1);
  s.Click(middle, Qt::RightButton);
  QAction* properties = s.Frame()->GetPopupMenu().findChild<QAction*>("PopupMenuProperties");
  ASSERT_NE(properties, nullptr);
  ASSERT_TRUE(properties->isEnabled());

  std::string pickedName;
  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmLineDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    EXPECT_GE(d->LayerComboBox->currentIndex(), 0);
    Type(dialog, "StartxEdit", "-111");
    Type(dialog, "StartYEdit", "222");
    Type(dialog, "WidthEdit", "");
    const int other = d->LayerComboBox->currentIndex() == 0 ? 1 : 0;
    d->LayerComboBox->setCurrentIndex(other);
    pickedName = d->LayerComboBox->currentText().toStdString();
    d->OkButton->click();
    return d->result();
  });
  s.OnDialog(std::ref(script));
  properties->trigger();
  s.ProcessEvents();
  EXPECT_TRUE(script.Done());
  line = s.Frame()->GetOperateFootPrint()->FindLineById(id);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetStartPoint(), (TPoint{-1110000, 2220000}));
  EXPECT_EQ(line->GetWidth(), width);
  EXPECT_NE(line->GetLayer(), layer);
  EXPECT_EQ(s.Library()->GetLayerStack().FindCodeByName(pickedName), line->GetLayer());
  const TLibraryState changed = LibraryState(*s.Library());

  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), opened), "");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), changed), "");
}

// A double click where a new line crosses a pad: the choose dialog lists both
// and narrows to the pad picked from its list; the pad dialog then opens on it
// and is cancelled. Nothing of the footprint changes.
TEST(FotrelDialogScenario, DoubleClickOnOverlappingObjectsChoosesFirst) {
  TFotrelScenario s(kSample);
  ASSERT_TRUE(s.Open());
  const SharedPads shared = MostSharedPads(*s.Library());
  ASSERT_TRUE(s.ClickFootprintRow(shared.Footprint));
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  const board::TPad* pad = footprint.GetPad(0);
  const TPoint at = pad->GetLocation();
  // A line through the pad with the line tool.
  const std::int32_t lines = footprint.GetLineCount();
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  s.Click({at.X - 300000, at.Y});
  s.Click({at.X + 300000, at.Y});
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(footprint.GetLineCount(), lines + 1);
  const TLibraryState before = LibraryState(*s.Library());

  std::vector<std::string> rows;
  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* choose = As<TFormChooseDialog>(dialog);
    if (choose == nullptr) return static_cast<int>(QDialog::Rejected);
    rows = choose->RowTexts();
    for (int row = 0; row < choose->SelectedListBox->count(); ++row)
      if (choose->SelectedListBox->item(row)->text().startsWith("Pad")) {
        QListWidgetItem* item = choose->SelectedListBox->item(row);
        QTest::mouseClick(choose->SelectedListBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                          choose->SelectedListBox->visualItemRect(item).center());
        break;
      }
    return choose->result();
  });
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmPadDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    Type(dialog, "DesignatorEdit", "never");
    d->CancelButton->click();
    return d->result();
  });
  s.OnDialog(std::ref(script));
  s.DoubleClick(at);
  EXPECT_TRUE(script.Done());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[rows.size() - 2], "All");
  EXPECT_EQ(rows.back(), "Cancel");
  EXPECT_EQ(s.Frame()->GetSelection().GetPadCount(), 1);
  EXPECT_EQ(s.Frame()->GetSelection().GetLineCount(), 0);
  EXPECT_EQ(Differences(LibraryState(*s.Library()), before), "");
}

// Tools > Component Properties with the real form: another footprint's name is
// accepted, a height that is no integer shows its message and keeps the height;
// the list shows the new name, and the library is modified even after Cancel.
TEST(FotrelDialogScenario, ComponentPropertiesFromTheToolsMenu) {
  TFotrelScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_GE(s.Library()->GetFootprintCount(), 2);
  const std::string first = s.Library()->GetFootprint(0)->GetName();
  const std::string second = s.Library()->GetFootprint(1)->GetName();
  ASSERT_TRUE(s.ClickFootprintRow(second));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  const std::int32_t height = footprint.GetHeight();
  TLibraryState expected = LibraryState(*s.Library());

  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* form = As<TFotrelComponentForm>(dialog);
    if (form == nullptr) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(form->NameEdit->text().toStdString(), second);
    Type(dialog, "NameEdit", QString::fromStdString(first));
    Type(dialog, "HeightEdit", "12x");
    form->OkButton->click();
    return form->result();
  });
  script.Then([&](QDialog& dialog) {
    auto* form = As<TFotrelComponentForm>(dialog);
    if (form == nullptr) return static_cast<int>(QDialog::Rejected);
    Type(dialog, "NameEdit", "Never");
    form->CancelButton->click();
    return form->result();
  });
  s.OnDialog(std::ref(script));
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Tools", "Component Properties"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, TFotrelComponentForm::NotIntegerText("12x"));
  EXPECT_EQ(footprint.GetName(), first);
  EXPECT_EQ(footprint.GetHeight(), height);
  const std::vector<std::string> listed = s.ListedFootprints();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), first), 2);
  EXPECT_EQ(s.Library()->GetModified(), 1);

  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Tools", "Component Properties"));
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(footprint.GetName(), first);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  // The whole library: the second footprint renamed, nothing else changed.
  TLibraryState renamed;
  for (auto& [key, state] : expected) {
    std::string k = key;
    const std::string id = std::to_string(footprint.GetId()) + " ";
    if (k == id + second) k = id + first;
    renamed[k] = state;
  }
  EXPECT_EQ(Differences(LibraryState(*s.Library()), renamed), "");
}

// Edit > Change on a new footprint: a full circle and a polygon placed with the
// tools, then a click on each opens its dialog; the circle takes the typed
// radius and keeps its centre (its edits left empty), the polygon moves to the
// picked layer, a Cancel changes nothing. Two undos give the placed footprint.
TEST(FotrelDialogScenario, ChangeOnACircleAndAPolygonAndUndo) {
  TFotrelScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_NE(s.Frame(), nullptr);
  ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
  ASSERT_TRUE(s.Trigger("View", "Fit Document"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  constexpr std::int32_t u = 1000000;  // 100 mil
  ASSERT_TRUE(s.Trigger("Place", "Full Circle"));
  s.Click({2 * u, 2 * u});
  s.Click({2 * u, 3 * u});
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.Trigger("Place", "Polygon"));
  for (TPoint at : {TPoint{-3 * u, -u}, TPoint{-u, -u}, TPoint{-u, -3 * u}}) s.Click(at);
  s.MoveTo({-3 * u, -3 * u});
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(footprint.GetCircleCount(), 1);
  ASSERT_EQ(footprint.GetPolygonCount(), 1);
  const std::int32_t radius = footprint.GetCircle(0)->GetRadius();
  const TPoint centre = footprint.GetCircle(0)->GetCenter();
  const std::int32_t polygonLayer = footprint.GetPolygon(0)->GetLayer();
  const std::int32_t records = s.Frame()->GetUndoLog().GetCommandCount();
  const TLibraryState placed = LibraryState(*s.Library());

  std::string pickedName;
  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmFullCircleDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    Type(dialog, "RadiusEdit", "55");
    Type(dialog, "LocationXEdit", "");
    Type(dialog, "LocationYEdit", " ");
    d->OkButton->click();
    return d->result();
  });
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmPolygonDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    EXPECT_GE(d->LayerComboBox->currentIndex(), 0);
    d->LayerComboBox->setCurrentIndex(d->LayerComboBox->currentIndex() == 0 ? 1 : 0);
    pickedName = d->LayerComboBox->currentText().toStdString();
    d->OkButton->click();
    return d->result();
  });
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmFullCircleDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    Type(dialog, "RadiusEdit", "1");
    d->CancelButton->click();
    return d->result();
  });
  s.OnDialog(std::ref(script));
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  s.Click({2 * u, 3 * u});
  s.Click({-u - u / 2, -u - u / 4});
  // The circle's rim where it is now.
  s.Click({centre.X, centre.Y + 550000});
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(footprint.GetCircle(0)->GetRadius(), 550000);
  EXPECT_EQ(footprint.GetCircle(0)->GetCenter(), centre);
  EXPECT_NE(footprint.GetPolygon(0)->GetLayer(), polygonLayer);
  EXPECT_EQ(s.Library()->GetLayerStack().FindCodeByName(pickedName), footprint.GetPolygon(0)->GetLayer());
  // One modified record for each dialog opened, the cancelled one included.
  EXPECT_EQ(s.Frame()->GetUndoLog().GetCommandCount(), records + 3);
  const TLibraryState changed = LibraryState(*s.Library());

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), placed), "");
  EXPECT_EQ(footprint.GetCircle(0)->GetRadius(), radius);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), changed), "");
}

// A text of a new footprint, its dialog by Edit > Change and a click on it:
// the footprint lies about its reference point (0, 0), so a Location X left
// of it is taken; one farther than the board square's edge is refused naming
// the box, the dialog staying open and the text where it was.
TEST(FotrelDialogScenario, TheTextDialogTakesALocationLeftOfTheReference) {
  TFotrelScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_NE(s.Frame(), nullptr);
  ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
  ASSERT_TRUE(s.Trigger("View", "Fit Document"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  constexpr std::int32_t u = 1000000;  // 100 mil
  ASSERT_TRUE(s.Trigger("Place", "Text"));
  s.MoveTo({u, u});
  s.Click({u, u});
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(footprint.GetTextCount(), 1);
  const board::TPCBText& text = *footprint.GetText(0);
  const TPoint placed = text.GetLocation();
  const auto corners = text.GetCorners();
  const TPoint inside{(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};

  int resultAfterRefusal = -1;
  TPoint whileOpen{};
  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* d = As<board::TFrmStringDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    Type(dialog, "LocationXEdit", "-200000mil");
    d->OkButton->click();
    resultAfterRefusal = d->result();
    whileOpen = text.GetLocation();
    Type(dialog, "LocationXEdit", "-150mil");
    d->OkButton->click();
    return d->result();
  });
  s.OnDialog(std::ref(script));
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  s.Click(inside);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(resultAfterRefusal, static_cast<int>(QDialog::Rejected)) << "the dialog closed on a location off the world";
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text.rfind("Location X: \"-200000mil\" is out of range (", 0), 0u)
      << s.Boxes().Asked()[0].Text;
  EXPECT_EQ(whileOpen, placed);
  EXPECT_EQ(footprint.GetText(0)->GetLocation(), (TPoint{-1500000, placed.Y}));
}

// The circle dialog refuses at OK a centre farther than the board's edge about the
// reference point and a radius longer than that edge, naming the box and its range;
// the dialog stays open, the circle unchanged, and then takes values within.
TEST(FotrelDialogScenario, TheCircleDialogRefusesValuesPastTheEdge) {
  TFotrelScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_NE(s.Frame(), nullptr);
  ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
  ASSERT_TRUE(s.Trigger("View", "Fit Document"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  constexpr std::int32_t u = 1000000;  // 100 mil
  ASSERT_TRUE(s.Trigger("Place", "Full Circle"));
  s.Click({2 * u, 2 * u});
  s.Click({2 * u, 3 * u});
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(footprint.GetCircleCount(), 1);
  const TPoint centre = footprint.GetCircle(0)->GetCenter();
  const std::int32_t radius = footprint.GetCircle(0)->GetRadius();

  struct Row {
    const char* box;
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      {"LocationXEdit", "-100001mil", "Location X: \"-100001mil\" is out of range ("},
      {"LocationYEdit", "200000mil", "Location Y: \"200000mil\" is out of range ("},
      {"RadiusEdit", "999999999", "Radius: \"999999999\" is out of range ("},
      {"RadiusEdit", "-5", "Radius: \"-5\" is not a length of 0 or more"},
  };
  std::vector<int> results;
  std::vector<bool> unchanged;
  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmFullCircleDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    for (const Row& row : rows) {
      Type(dialog, row.box, row.text);
      d->OkButton->click();
      results.push_back(d->result());
      unchanged.push_back(footprint.GetCircle(0)->GetCenter() == centre &&
                          footprint.GetCircle(0)->GetRadius() == radius);
      Type(dialog, row.box, "");
    }
    Type(dialog, "LocationXEdit", "-99999mil");
    Type(dialog, "RadiusEdit", "100000mil");
    d->OkButton->click();
    return d->result();
  });
  s.OnDialog(std::ref(script));
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  s.Click({2 * u, 3 * u});
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(s.Boxes().Asked().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(results[i], static_cast<int>(QDialog::Rejected)) << rows[i].text;
    EXPECT_TRUE(unchanged[i]) << rows[i].text;
    EXPECT_EQ(s.Boxes().Asked()[i].Text.rfind(rows[i].message, 0), 0u) << s.Boxes().Asked()[i].Text;
  }
  EXPECT_EQ(footprint.GetCircle(0)->GetCenter(), (TPoint{-999990000, centre.Y}));
  EXPECT_EQ(footprint.GetCircle(0)->GetRadius(), 1000000000);
}

// The pad dialog refuses what no board can hold, a size of 0 and what is no
// length, naming the box; it stays open with the library untouched, and then
// takes a sound value.
TEST(FotrelDialogScenario, ThePadDialogRefusesSizesNoBoardHolds) {
  TFotrelScenario s(kSample);
  ASSERT_TRUE(s.Open());
  // The first drilled pad of a Simple or Top-Middle-Bottom stack in the sample.
  const auto simpleDrilled = [](const board::TPad* p) {
    const board::TPadModule* stack = p->GetPadModule();
    return stack != nullptr && stack->GetIsSMD() != 1 &&
           (stack->GetStackMode() == board::kStackSimple || stack->GetStackMode() == board::kStackTopMiddleBottom);
  };
  std::string name;
  for (std::int32_t i = 0; i < s.Library()->GetFootprintCount() && name.empty(); ++i) {
    const board::TFootprint& f = *s.Library()->GetFootprint(i);
    for (std::int32_t k = 0; k < f.GetPadCount() && name.empty(); ++k)
      if (simpleDrilled(f.GetPad(k))) name = f.GetName();
  }
  ASSERT_FALSE(name.empty()) << "no drilled pad with size rows";
  ASSERT_TRUE(s.ClickFootprintRow(name));
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  const board::TPad* pad = nullptr;
  for (std::int32_t k = 0; k < footprint.GetPadCount() && pad == nullptr; ++k)
    if (simpleDrilled(footprint.GetPad(k))) pad = footprint.GetPad(k);
  ASSERT_NE(pad, nullptr);
  const std::int32_t padId = pad->GetId();
  const TLibraryState opened = LibraryState(*s.Library());

  // The size rows are named by their layer in Top-Middle-Bottom.
  const std::string top = pad->GetPadModule()->GetStackMode() == board::kStackSimple ? "" : "Top ";
  const std::string topX0 = top + "X-Size: \"0\" is not a length of more than 0";
  const std::string topY = top + "Y-Size: \"99999999mil\" is out of range (";
  const std::string topWide = top + "X-Size: \"wide\" is not a length of 0 or more";
  struct Row {
    const char* box;
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      {"HoleSizeEdit", "99999999mil", "Hole Size: \"99999999mil\" is out of range ("},
      {"HoleSizeEdit", "12 apples", "Hole Size: \"12 apples\" is not a length of 0 or more"},
      {"HoleYSizeEdit", "-5", "Hole Y-Size: \"-5\" is not a length of 0 or more"},
      {"TopXSizeEdit", "0", topX0.c_str()},
      {"TopYSizeEdit", "99999999mil", topY.c_str()},
      {"TopXSizeEdit", "wide", topWide.c_str()},
      {"MiddleXSizeEdit", "0", top.empty() ? nullptr : "Middle X-Size: \"0\" is not a length of more than 0"},
      {"OfferXEdit", "-99999999mil", "Offset X: \"-99999999mil\" is out of range ("},
      {"SolderSpecifyEdit", "99999999mil", "Solder Mask Expansion: \"99999999mil\" is out of range ("},
  };
  std::vector<std::string> problems;
  DialogScript script;
  script.Then([&](QDialog& dialog) {
    auto* d = As<TFrmPadDialog>(dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    for (const Row& row : rows) {
      if (row.message == nullptr) continue;
      const QString kept = dialog.findChild<QLineEdit*>(row.box)->text();
      Type(dialog, row.box, row.text);
      d->OkButton->click();
      if (d->result() != QDialog::Rejected) problems.push_back(std::string(row.text) + " closed the dialog");
      if (!Differences(LibraryState(*s.Library()), opened).empty())
        problems.push_back(std::string(row.text) + " changed the library");
      Type(dialog, row.box, kept);
    }
    Type(dialog, "TopXSizeEdit", "77mil");
    s.Boxes().Push(platform::MsgResult::No);
    d->OkButton->click();
    return d->result();
  });
  s.OnDialog(std::ref(script));
  s.DoubleClick(pad->GetLocation());
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(problems, std::vector<std::string>{});
  std::size_t asked = 0;
  for (const Row& row : rows) {
    if (row.message == nullptr) continue;
    ASSERT_LT(asked, s.Boxes().Asked().size()) << row.text << " refused without a word";
    EXPECT_EQ(s.Boxes().Asked()[asked].Text.rfind(row.message, 0), 0u) << s.Boxes().Asked()[asked].Text;
    ++asked;
  }
  const board::TPad* edited = footprint.FindPadById(padId);
  ASSERT_NE(edited, nullptr);
  ASSERT_NE(edited->GetPadModule(), nullptr);
  EXPECT_EQ(edited->GetPadModule()->GetPan(top.empty() ? 0 : 1)->GetXSize(), 770000);
  std::vector<std::string> faults = CheckFootprintLibrary(*s.Library());
  for (const std::string& fault : CheckFrameReferences(*s.Frame())) faults.push_back(fault);
  EXPECT_TRUE(faults.empty()) << faults.front();
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Differences(LibraryState(*s.Library()), opened), "");
}

}  // namespace dialog_scenarios
}  // namespace fotrel::testing
