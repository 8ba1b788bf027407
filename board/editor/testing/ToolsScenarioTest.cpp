// Tools and outputs that must answer the user: File > Fabrication Outputs >
// Gerber Files with nothing chosen to plot; Tools > Measure Distance; the right
// click that ends Design > Board OutLine; the Component dialog's Mirror boxes
// and its number boxes; the print menu without a printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/StatusBarTexts.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/qt/QtMessageBox.h"

namespace board::testing {
namespace {

namespace fs = std::filesystem;

// The Gerber files written under the board's folder.
int GerberFilesUnder(const std::string& folder) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.path().extension() == ".gtl" || entry.path().extension() == ".gbl") ++count;
  return count;
}

// The set-up dialog answered with OK: as it opens (every layer off, "All off"),
// or with "All on" chosen under Plot Layers. Nothing to plot is said in the
// window, never passed over as a success; with layers chosen the files come.
TEST(ToolsScenario, GerberFilesWithNothingChosenSaySoAndWriteNothing) {
  const struct {
    const char* name;
    int plotLayers;  // the item chosen under Plot Layers, -1 none
    bool told;
  } rows[] = {{"as the dialog opens", -1, true}, {"all layers on", 0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TBoardFile file("gerber.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    s.OnDialog([&](QDialog& dialog) {
      if (row.plotLayers >= 0)
        if (auto* plot = dialog.findChild<QComboBox*>(QStringLiteral("PlotlayersComboBox"))) {
          // As a pick from the list: the index, then its activation.
          plot->setCurrentIndex(row.plotLayers);
          emit plot->activated(row.plotLayers);
        }
      return TScenario::ClickChild(dialog, "OkButton") ? QDialog::Accepted : QDialog::Rejected;
    });
    ASSERT_TRUE(s.Trigger("File/Fabrication Outputs", "Gerber Files"));
    EXPECT_EQ(s.DialogsSeen().size(), 1u);
    const std::string folder = fs::path(s.BoardPath()).parent_path().string();
    if (row.told) {
      ASSERT_EQ(s.Boxes().Asked().size(), 1u);
      EXPECT_NE(s.Boxes().Asked()[0].Text.find("no layer is chosen to plot"), std::string::npos);
      EXPECT_EQ(GerberFilesUnder(folder), 0);
    } else {
      EXPECT_TRUE(s.Boxes().Asked().empty());
      EXPECT_GT(GerberFilesUnder(folder), 0);
    }
    EXPECT_TRUE(s.CheckScreen("after the Gerber command"));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  }
}

// File > Create PDF on a board with a through-hole part on the top side, the page
// of the bottom layer read by poppler: the part's pads show on it, as the
// bottom layer's Gerber holds them (the page once held only bottom-side parts).
TEST(ToolsScenario, CreatePdfShowsDrilledPadsOnTheBottomPage) {
  if (!fs::exists("/usr/bin/pdftoppm")) GTEST_SKIP() << "poppler-utils is missing (scripts/setup.sh installs them)";
  TBoardFile file("disc.Brevan", SmallBoard({kR0603Pads}, R"(footprint DISC
  pad 1 -1.25 0 circle 1.6 1.6 0 0.8
  pad 2 1.25 0 circle 1.6 1.6 0 0.8
end
part J1 DISC 20 15
)"));
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const TLayerStack& stack = s.Board().GetLayerStack();
  int page = 0, bottomPage = 0;
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code)
    if (stack.GetLayer(code) != nullptr && stack.IsLayerShown(code)) {
      ++page;
      if (code == kBottomLayer) bottomPage = page;
    }
  ASSERT_GT(bottomPage, 0) << "the bottom layer is not shown";
  const fs::path pdf = fs::path(file.Path()).parent_path() / "disc.pdf";
  s.Files().PushSave(platform::SaveFileAnswer{pdf.string()});
  ASSERT_TRUE(s.Trigger("File", "Create PDF"));
  ASSERT_TRUE(fs::exists(pdf)) << "no PDF written";
  const fs::path picture = pdf.parent_path() / "bottom";
  const std::string command = "pdftoppm -r 72 -singlefile -f " + std::to_string(bottomPage) + " -l " +
                              std::to_string(bottomPage) + " '" + pdf.string() + "' '" + picture.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const QImage image(QString::fromStdString(picture.string() + ".ppm"));
  ASSERT_FALSE(image.isNull());
  // On the copper ring of each pad, 0.6 mm below its centre (the hole 0.8 mm, the pad 1.6 mm).
  for (const double x : {18.75, 21.25}) {
    const QPoint at = s.ToWidget(MmPoint(x, 15.6));
    ASSERT_TRUE(image.rect().contains(at));
    int inked = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) inked += (image.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(inked, 0) << "no pad at x " << x << " mm on the bottom page";
  }
  EXPECT_TRUE(s.CheckScreen("after the PDF"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// Two clicks some 150 by 200 board steps apart: the status bar's measure panel
// shows both spans and the distance between the points the tool took (the
// snapped cursor at each click), each in the board's unit, while the line is
// there; the tool ended by a right click, by Esc or by its menu item again
// empties the panel.
TEST(ToolsScenario, MeasureDistanceShowsTheDistanceInTheStatusBar) {
  TBoardFile file("measure.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const TPCBBoardOption& options = s.Board().GetBoardOption();
  const auto panel = [&s] { return s.Form().GetStatusPanel(2)->text().toStdString(); };
  const bool mil = options.GetUnit() != 0;
  const long double scale = mil ? 10000.0L : 393700.0L;
  const int decimals = mil ? 3 : 4;
  const std::string unit = mil ? "mil" : "mm";
  const auto shown = [&](long double units) { return FormatStatusNumber(units / scale, decimals) + unit; };
  const auto expected = [&](TPoint p, TPoint q) {
    const double dx = std::abs(double(q.X) - p.X), dy = std::abs(double(q.Y) - p.Y);
    return "  X=" + shown(dx) + " , Y=" + shown(dy) + " , T=" + shown(std::nearbyint(std::hypot(dx, dy)));
  };
  const struct {
    const char* Name;
    std::function<void()> End;
  } enders[] = {
      {"a right click", [&] { s.Click(MmPoint(12, 12), Qt::RightButton); }},
      {"Esc", [&] { s.Key(Qt::Key_Escape); }},
      {"the menu item", [&] { EXPECT_TRUE(s.Trigger("Tools", "Measure Distance")); }},
  };
  for (const auto& ender : enders) {
    SCOPED_TRACE(ender.Name);
    ASSERT_TRUE(s.Trigger("Tools", "Measure Distance"));
    EXPECT_EQ(panel(), "");
    s.Click(MmPoint(5, 5));
    const TPoint first = s.Frame().CursorPoint;
    s.MoveTo(MmPoint(9, 10));
    const TPoint second = s.Frame().CursorPoint;
    ASSERT_NE(first.X, second.X);
    ASSERT_NE(first.Y, second.Y);
    EXPECT_EQ(panel(), expected(first, second)) << "while the line follows the pointer";
    s.Click(MmPoint(9, 10));
    EXPECT_EQ(panel(), expected(first, second)) << "once the second point is taken";
    ender.End();
    EXPECT_EQ(s.Frame().GetPlaceTool(), 0) << "the tool did not end";
    EXPECT_EQ(panel(), "") << "the distance stayed after the tool";
    EXPECT_TRUE(s.CheckScreen("after the measuring"));
  }
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// Design > Board OutLine on a new board, corners clicked, then a right click:
// an outline of enough corners closes as a double click closes it and the tool
// ends; one leg alone is discarded only when the user says so, and No goes on
// drawing it (a third corner, then a right click, closes it). Undo takes the
// outline back and Redo brings it again.
TEST(ToolsScenario, ARightClickFinishesTheBoardOutlineAndNeverDropsItUnasked) {
  constexpr std::int32_t kMil = 10000;
  const TPoint corners[] = {{2000 * kMil, 2000 * kMil}, {4000 * kMil, 2000 * kMil}, {4000 * kMil, 3500 * kMil},
                            {2000 * kMil, 3500 * kMil}};
  const struct {
    const char* name;
    int clicked;                 // corners clicked before the right click
    const char* answer;          // the answer to the discard question, "" when none is asked
    int clickedAfter;            // corners clicked after a No, then a right click
    std::int32_t outlineLines;  // the board outline's elements at the end
  } rows[] = {{"four corners", 4, "", 0, 4}, {"one leg, Yes", 2, "Yes", 0, 0}, {"one leg, No", 2, "No", 1, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TScenarioOptions options;
    options.FitBoard = false;
    TScenario s("", options);
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(s.Board().GetBoardSystem().GetBoardOutLine()->GetLineCount(), 0);
    ASSERT_TRUE(s.Trigger("Design", "Board OutLine"));
    int next = 0;
    for (; next < row.clicked; ++next) s.Click(corners[next]);
    const std::string answer = row.answer;
    if (!answer.empty()) s.Boxes().Push(answer == "Yes" ? platform::MsgResult::Yes : platform::MsgResult::No);
    s.Click(corners[next - 1], Qt::RightButton);
    EXPECT_EQ(s.Boxes().Asked().size(), answer.empty() ? 0u : 1u);
    if (answer == "No") {
      EXPECT_NE(s.Frame().GetPlaceTool(), 0) << "the tool goes on";
      for (int k = 0; k < row.clickedAfter; ++k, ++next) s.Click(corners[next]);
      s.Click(corners[next - 1], Qt::RightButton);
      EXPECT_EQ(s.Boxes().Asked().size(), 1u);
    }
    EXPECT_EQ(s.Frame().GetPlaceTool(), 0);
    const TPCBBoardOutLine& outline = *s.Board().GetBoardSystem().GetBoardOutLine();
    ASSERT_EQ(outline.GetLineCount(), row.outlineLines);
    // Each element from its corner to the next, within a snap step and a pixel
    // of the point clicked; the last one back to the first corner.
    const std::int64_t near = std::int64_t{s.Board().GetBoardOption().GetSnapX()} + s.UnitsPerPixel();
    const auto at = [near](TPoint p, TPoint q) {
      return std::abs(std::int64_t{p.X} - q.X) <= near && std::abs(std::int64_t{p.Y} - q.Y) <= near;
    };
    for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
      const std::int32_t following = (i + 1) % outline.GetLineCount();
      EXPECT_TRUE(at(outline.GetLine(i)->GetStartPoint(), corners[i])) << i;
      EXPECT_EQ(outline.GetLine(i)->GetEndPoint(), outline.GetLine(following)->GetStartPoint()) << i;
    }
    EXPECT_TRUE(s.CheckScreen("after the right click"));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    if (row.outlineLines > 0) {
      const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
      EXPECT_TRUE(replay.Clean()) << replay.Text();
    }
  }
}

// A double click on a part opens its Component dialog: each text group shows
// its Mirror box (owned by the group, so freed with the dialog), not editable,
// unchecked for a part on the top side and checked once Bottom Layer is chosen.
// Cancel leaves the board as it was.
TEST(ToolsScenario, TheComponentDialogShowsTheTextsMirrorBoxes) {
  TBoardFile file("component.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  int checked = 0, opened = 0;
  s.OnDialog([&](QDialog& dialog) {
    if (dialog.findChild<QGroupBox*>(QStringLiteral("DesignatorGroupBox")) == nullptr) return int(QDialog::Rejected);
    ++opened;
    for (const auto& [group, box] : {std::pair{"DesignatorGroupBox", "DeMirrorCheckBox"},
                                     std::pair{"CommentGroupBox", "ComMirrorCheckBox"}}) {
      auto* owner = dialog.findChild<QGroupBox*>(QString::fromLatin1(group));
      auto* mirror = dialog.findChild<QCheckBox*>(QString::fromLatin1(box));
      EXPECT_NE(owner, nullptr) << group;
      EXPECT_NE(mirror, nullptr) << box;
      if (owner == nullptr || mirror == nullptr) continue;
      EXPECT_TRUE(owner->isAncestorOf(mirror)) << box;
      EXPECT_TRUE(mirror->isVisibleTo(&dialog)) << box;
      EXPECT_FALSE(mirror->isEnabled()) << box;
      EXPECT_FALSE(mirror->isChecked()) << box;
    }
    if (auto* side = dialog.findChild<QComboBox*>(QStringLiteral("LayerComboBox"))) {
      side->setCurrentIndex(1);
      emit side->activated(1);
    }
    for (const char* box : {"DeMirrorCheckBox", "ComMirrorCheckBox"})
      if (auto* mirror = dialog.findChild<QCheckBox*>(QString::fromLatin1(box)); mirror && mirror->isChecked())
        ++checked;
    return int(QDialog::Rejected);
  });
  s.DoubleClick(MmPoint(5, 15));
  ASSERT_EQ(s.DialogsSeen().size(), 1u);
  ASSERT_EQ(opened, 1) << "the Component dialog";
  EXPECT_EQ(checked, 2) << "both texts mirrored on the bottom side";
  EXPECT_TRUE(s.CheckScreen("after the dialog"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// Where a part and its two texts stand and how they are turned.
struct TPartPlace {
  TPoint At, DesignatorAt, CommentAt;
  std::int32_t Rotation = 0, DesignatorRotation = 0, CommentRotation = 0;
};

TPartPlace PlaceOf(const TPCBComponent& part) {
  return {part.GetPosition(),          part.GetDesignator().GetLocation(), part.GetComment().GetLocation(),
          part.GetRotation(),          part.GetDesignator().GetRotation(), part.GetComment().GetRotation()};
}

// A length in millimetres as typed, with its unit.
std::string MmText(std::int32_t units) {
  std::ostringstream text;
  text << double(units) / bench::MmToUnits(1) << "mm";
  return text.str();
}

// A double click on a part opens its Component dialog. Each number box in
// turn takes a text it cannot read, an empty text or a number, typed as a user
// types it, and OK is clicked with the mouse (the box loses the focus first).
// A text it cannot read is refused by the program's own box, which names the
// box; the dialog stays open, and Cancel leaves the board as it was. An empty
// box keeps its value. A number moves or turns what it belongs to, and only
// that; Undo gives the board back.
TEST(ToolsScenario, TheComponentDialogRefusesANumberItCannotRead) {
  TBoardFile file("component.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  const TPCBComponent* part = s.Board().GetComponentSystem().FindComponentByDesignator("R1");
  ASSERT_NE(part, nullptr);
  const TPartPlace opened = PlaceOf(*part);
  const TPoint origin = s.Board().GetOrigin();
  const std::int32_t step = bench::MmToUnits(1);
  const auto moved = [step](TPoint p, int dx, int dy) { return TPoint{p.X + dx * step, p.Y + dy * step}; };
  // A quarter turn counter-clockwise about the part.
  const auto turned = [&opened](TPoint p) {
    return TPoint{opened.At.X - (p.Y - opened.At.Y), opened.At.Y + (p.X - opened.At.X)};
  };
  const auto quarter = [](std::int32_t rotation) { return (rotation + 900000) % 3600000; };

  const char* kCoordinate = "a coordinate on the board";
  const char* kAngle = "an angle in degrees";
  struct TField {
    const char* Box;
    const char* Name;  // as the refusal names it
    const char* What;
    std::string Good;
    TPartPlace Expected;  // after the good number
  };
  const auto with = [&opened](const std::function<void(TPartPlace&)>& change) {
    TPartPlace p = opened;
    change(p);
    return p;
  };
  const TField fields[] = {
      {"RotationEdit", "Rotation", kAngle, "90", with([&](TPartPlace& p) {
         p.Rotation = 900000;
         p.DesignatorAt = turned(opened.DesignatorAt);
         p.CommentAt = turned(opened.CommentAt);
         p.DesignatorRotation = quarter(opened.DesignatorRotation);
         p.CommentRotation = quarter(opened.CommentRotation);
       })},
      {"XLocationEdit", "X Location", kCoordinate, MmText(opened.At.X - origin.X + step), with([&](TPartPlace& p) {
         p.At = moved(p.At, 1, 0);
         p.DesignatorAt = moved(p.DesignatorAt, 1, 0);
         p.CommentAt = moved(p.CommentAt, 1, 0);
       })},
      {"yLocationEdit", "Y Location", kCoordinate, MmText(opened.At.Y - origin.Y + step), with([&](TPartPlace& p) {
         p.At = moved(p.At, 0, 1);
         p.DesignatorAt = moved(p.DesignatorAt, 0, 1);
         p.CommentAt = moved(p.CommentAt, 0, 1);
       })},
      {"DeRotationEdit", "Designator Rotation", kAngle, "90",
       with([&](TPartPlace& p) { p.DesignatorRotation = 900000; })},
      {"DexlocationEdit", "Designator X", kCoordinate, MmText(opened.DesignatorAt.X - origin.X + step),
       with([&](TPartPlace& p) { p.DesignatorAt = moved(p.DesignatorAt, 1, 0); })},
      {"DeYLocationEdi", "Designator Y", kCoordinate, MmText(opened.DesignatorAt.Y - origin.Y + step),
       with([&](TPartPlace& p) { p.DesignatorAt = moved(p.DesignatorAt, 0, 1); })},
      {"ComRotationEdit", "Comment Rotation", kAngle, "90", with([&](TPartPlace& p) { p.CommentRotation = 900000; })},
      {"ComXLocationEdit", "Comment X", kCoordinate, MmText(opened.CommentAt.X - origin.X + step),
       with([&](TPartPlace& p) { p.CommentAt = moved(p.CommentAt, 1, 0); })},
      {"ComYLocationEdit", "Comment Y", kCoordinate, MmText(opened.CommentAt.Y - origin.Y + step),
       with([&](TPartPlace& p) { p.CommentAt = moved(p.CommentAt, 0, 1); })},
  };
  // OK with nothing typed puts both texts on the overlay of the part's side
  // (the comment of the board's parts stands on another layer): the rows
  // compare the board with the one after that.
  s.OnDialog([](QDialog& dialog) {
    return TScenario::ClickChild(dialog, "OkBrn") ? dialog.result() : int(QDialog::Rejected);
  });
  s.DoubleClick(opened.At);
  ASSERT_EQ(s.DialogsSeen().size(), 1u);
  ASSERT_EQ(PlaceOf(*s.Board().GetComponentSystem().FindComponentByDesignator("R1")).At, opened.At);
  ASSERT_TRUE(s.KeepBoard("settled"));
  // A location typed in the display unit's precision lands within a step of it.
  const std::int32_t near = bench::MmToUnits(0.0001);
  for (const TField& field : fields) {
    for (const std::string& typed : {std::string("abc"), std::string("12x34"), std::string(), field.Good}) {
      SCOPED_TRACE(std::string(field.Box) + " \"" + typed + "\"");
      const bool good = typed == field.Good;
      const bool refused = !good && !typed.empty();
      std::vector<std::string> asked;
      bool worked = false, openAfterOk = false;
      s.OnDialog([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
          QAbstractButton* ok = box->button(QMessageBox::Ok);
          if (ok == nullptr) return int(QDialog::Rejected);
          asked.push_back(box->text().toStdString());
          QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
          return dialog.result();
        }
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field.Box));
        auto* okButton = dialog.findChild<QPushButton*>(QStringLiteral("OkBrn"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("CanceBtn"));
        if (edit == nullptr || okButton == nullptr || cancel == nullptr) return int(QDialog::Rejected);
        // The frame hands the dialog over before it shows: it runs modally,
        // as the program runs it, and is worked once it is up, where a box
        // that loses the focus runs its exit handling.
        if (!dialog.isVisible()) return dialog.exec();
        dialog.activateWindow();
        if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, 1000))
          QApplication::setActiveWindow(&dialog);
        worked = true;
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (typed.empty())
          QTest::keyClick(edit, Qt::Key_Backspace);
        else
          QTest::keyClicks(edit, QString::fromStdString(typed));
        QTest::mouseClick(okButton, Qt::LeftButton, Qt::NoModifier, okButton->rect().center());
        openAfterOk = dialog.isVisible();
        if (openAfterOk) QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
        return dialog.result();
      });
      s.DoubleClick(opened.At);
      ASSERT_TRUE(worked) << "the Component dialog did not come up";
      EXPECT_EQ(openAfterOk, refused);
      if (refused)
        EXPECT_EQ(asked, std::vector<std::string>{std::string(field.Name) + ": \"" + typed + "\" is not " + field.What});
      else
        EXPECT_EQ(asked, std::vector<std::string>{});
      const TBoardCheckReport report = CheckBoard(s.Board());
      EXPECT_TRUE(report.Clean()) << report.Text();
      EXPECT_TRUE(s.CheckScreen("after the dialog"));
      part = s.Board().GetComponentSystem().FindComponentByDesignator("R1");
      ASSERT_NE(part, nullptr);
      if (!good) {
        const std::string changed = s.DifferencesFromKept("settled");
        EXPECT_EQ(changed, "");
        // The next row starts from the board as it was.
        if (!changed.empty()) s.Trigger("Edit", "Undo");
        continue;
      }
      const TPartPlace now = PlaceOf(*part);
      const TPartPlace& expected = field.Expected;
      for (const auto& [at, want, what] : {std::tuple{now.At, expected.At, "part"},
                                           std::tuple{now.DesignatorAt, expected.DesignatorAt, "designator"},
                                           std::tuple{now.CommentAt, expected.CommentAt, "comment"}}) {
        EXPECT_LE(std::abs(at.X - want.X), near) << what;
        EXPECT_LE(std::abs(at.Y - want.Y), near) << what;
      }
      EXPECT_EQ(now.Rotation, expected.Rotation);
      EXPECT_EQ(now.DesignatorRotation, expected.DesignatorRotation);
      EXPECT_EQ(now.CommentRotation, expected.CommentRotation);
      ASSERT_TRUE(s.Trigger("Edit", "Undo"));
      EXPECT_EQ(s.DifferencesFromKept("settled"), "");
    }
  }
}

// On a system without a printer, File > Print/Preview says why it cannot show
// a preview, as File > Print /Preview > Final does; the print items that have
// nothing behind them (the other previews, Page Setup) are shown disabled.
TEST(ToolsScenario, ThePrintMenuAnswersWithoutAPrinter) {
  platform::FakePrinter printer(8500, 11000, 1000);
  printer.Names.clear();
  platform::ScopedPrinterService scope(&printer);
  TBoardFile file("print.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const struct {
    const char* menu;
    const char* item;
  } rows[] = {{"File/Print /Preview", "Final"}, {"File", "Print/Preview"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    s.Boxes().Clear();
    ASSERT_TRUE(s.Trigger(row.menu, row.item));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u);
    EXPECT_EQ(s.Boxes().Asked()[0].Text, "Please InStall Printer");
  }
  EXPECT_EQ(s.EnabledItems("File/Print /Preview"), std::vector<std::string>{"Final"});
  EXPECT_FALSE(s.Enabled("File", "Page Setup"));
  EXPECT_TRUE(s.CheckScreen("after the print menu"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

}  // namespace
}  // namespace board::testing
