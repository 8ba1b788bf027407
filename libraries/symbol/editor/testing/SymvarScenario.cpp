/*
 * Runs the symbol editor's real main window for tests, from a program folder of its own that the
 * constructor fills before the window is made. Row, filter, button, toolbar, tab and popup steps
 * send Qt events to the window's widgets and then call AfterStep, which redraws the canvas and
 * reports a test failure where the shown picture differs from the fresh one. Steps that return
 * bool give false when their target cannot be found or used. Two free functions serve library
 * checks: one lists a library's objects as sorted text, the other writes a sample file once per
 * process.
 */
#include "libraries/symbol/editor/testing/SymvarScenario.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SampleLibrary.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/qt/testing/ScreenCheck.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace symvar::testing {

// Opened is set here only after the file has gone through the File menu, and then only if a frame
// is active. An empty libraryFile leaves the window up with nothing loaded by the constructor.
TSymvarScenario::TSymvarScenario(const std::string& libraryFile, TSymvarScenarioOptions options)
    : SurfaceScenario("symvar_scenario", "symvar-scenario"), Options(std::move(options)) {
  // Passed to the filesystem calls so that they report through it and do not throw; a source
  // folder that cannot be opened gives an empty loop.
  std::error_code error;
  // System/ holds links to the build's modules and caption tables, so that a test
  // may add or take away a table of its own.
  const std::filesystem::path system = std::filesystem::path(SUITE_PROGRAM_DIR) / "System";
  std::filesystem::create_directories(std::filesystem::path(Folder) / "System" / "languages", error);
  for (const auto& entry : std::filesystem::directory_iterator(system, error)) {
    // This folder is a real directory in the scenario, created above, so it must not be linked
    // like its neighbours.
    if (entry.path().filename() == "languages") continue;
    std::filesystem::create_symlink(entry.path(), std::filesystem::path(Folder) / "System" / entry.path().filename(),
                                    error);
  }
  // The tables are copied, not linked: a test that rewrites one through a link would change the
  // build's own table.
  for (const auto& entry : std::filesystem::directory_iterator(system / "languages", error))
    std::filesystem::copy_file(entry.path(),
                               std::filesystem::path(Folder) / "System" / "languages" / entry.path().filename(), error);
  std::filesystem::create_directory(std::filesystem::path(Folder) / "Library", error);
  // The dialogs' pictures, which the schematic editor's dialogs share.
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "Images" / "Toldan",
                                            std::filesystem::path(Folder) / "Images" / "Toldan", error);
  platform::testing::UseProgramFolder(Folder);

  QStringList arguments;
  for (const std::string& argument : Options.Arguments) arguments << QString::fromStdString(argument);
  MainForm = std::make_unique<TfrmMain>(arguments, false, Folder);
  // Dialogs go to AnswerDialog instead of waiting for a person, and the two openers below only
  // note the path and report success. All three hooks capture this, so the window must not outlive
  // the scenario.
  MainForm->RunModal = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  MainForm->DesktopOpener = [this](const std::string& path) {
    OpenedFiles.push_back(path);
    return true;
  };
  MainForm->HelpOpener = [this](const std::string& path, std::uint32_t, std::uint32_t) {
    OpenedFiles.push_back(path);
    return true;
  };
  ShowWindow(*MainForm, Options.Width, Options.Height);
  if (libraryFile.empty() || !OpenThroughFileMenu(libraryFile)) return;
  Opened = Frame() != nullptr;
  ProcessEvents();
}

TSymvarScenario::~TSymvarScenario() {
  // Questions at the close are answered No.
  for (int i = 0; i < 16; ++i) MessageBoxes.Push(platform::MsgResult::No);
  // The window is closed before it is destroyed, so that questions asked on closing meet the
  // queued answers while the hooks still point at a living scenario.
  if (MainForm) MainForm->close();
  MainForm.reset();
}

TImgSymvarFrame* TSymvarScenario::Frame() const { return MainForm->ActiveFrame(); }

// Null when no document window is active.
TSymvarDataBase* TSymvarScenario::Library() const {
  TImgSymvarFrame* frame = Frame();
  return frame == nullptr ? nullptr : frame->GetLibrary();
}

// Needs an active document, since the result of Document() is dereferenced unchecked; AfterStep
// calls this only once it has found a frame.
platform::QtDocumentSurface& TSymvarScenario::Canvas() const {
  return MainForm->Document(MainForm->ActiveDocumentIndex())->Canvas();
}

QWidget& TSymvarScenario::Surface() const { return Canvas(); }

// One fixed pixel format lets two pictures be compared whatever format the grab delivers, as
// QImage equality also compares formats.
QImage TSymvarScenario::Picture() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

std::vector<std::string> TSymvarScenario::Tabs() const {
  std::vector<std::string> tabs;
  for (int i = 0; i < MainForm->GetTabRow()->count(); ++i) tabs.push_back(MainForm->GetTabRow()->tabText(i).toStdString());
  return tabs;
}

// Needs an active frame, whose current zoom and position decide the pixel; the result holds only
// until the view changes.
QPoint TSymvarScenario::ToWidget(TPoint world) const {
  const platform::CanvasPoint p = Frame()->WorldToSurface(world);
  return {p.X, p.Y};
}

void TSymvarScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  // AfterStep masks the cross hair around this pixel, so it is stored before the press is sent.
  LastPixel = ToWidget(at);
  SurfacePress(Canvas(), LastPixel, button, keys);
}

bool TSymvarScenario::ClickComponentRow(std::string_view caption) {
  if (!ClickListRow(*MainForm->GetComponentListView(), caption)) return false;
  AfterStep("component row " + std::string(caption));
  return true;
}

// Finds the row by the exact text of its first column; with equal captions the first one is taken.
// A double click is played as a hand makes it: a full click, the second press, then its release.
bool TSymvarScenario::ClickPinRow(std::string_view caption, bool twice) {
  QTreeWidget& list = *MainForm->GetAliasesListView();
  if (!twice) {
    if (!ClickListRow(list, caption)) return false;
  } else {
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list.topLevelItemCount() && row == nullptr; ++i)
      if (list.topLevelItem(i)->text(0).toStdString() == caption) row = list.topLevelItem(i);
    if (row == nullptr) return false;
    // Scrolling comes first because visualItemRect is in viewport coordinates: a centre taken
    // earlier would point to where the row used to be.
    list.scrollToItem(row);
    const QPoint at = list.visualItemRect(row).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Qt's test double click is the second press alone: the hand's release ends it.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ProcessEvents();
  }
  AfterStep(std::string(twice ? "pin row twice " : "pin row ") + std::string(caption));
  return true;
}

std::vector<std::string> TSymvarScenario::ListedComponents() const { return ListRows(*MainForm->GetComponentListView()); }

std::vector<std::string> TSymvarScenario::ListedPins() const { return ListRows(*MainForm->GetAliasesListView()); }

void TSymvarScenario::TypeFilter(std::string_view text) {
  // The combo box must be editable, as lineEdit() is null otherwise.
  TypeInto(*MainForm->GetTopComboBox()->lineEdit(), text);
  AfterStep("filter " + std::string(text));
}

bool TSymvarScenario::ClickButton(const char* name) {
  auto* button = MainForm->findChild<QPushButton*>(name);
  // A hidden or disabled button is refused, so that the test learns of a click no user could have
  // made.
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  ProcessEvents();
  AfterStep(std::string("button ") + name);
  return true;
}

bool TSymvarScenario::ToolbarClick(std::string_view hint) {
  if (!ClickToolbarButton({MainForm->GetStandardToolbar(), MainForm->GetDrawToolbar()}, hint)) return false;
  AfterStep("toolbar " + std::string(hint));
  return true;
}

bool TSymvarScenario::ClickTab(std::string_view caption) {
  QTabBar& tabs = *MainForm->GetTabRow();
  for (int i = 0; i < tabs.count(); ++i) {
    // A hidden tab row matches nothing, so the method then returns false. Of several tabs with the
    // same caption the first is clicked.
    if (tabs.tabText(i).toStdString() != caption || !tabs.isVisible()) continue;
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(i).center());
    ProcessEvents();
    AfterStep("tab " + std::string(caption));
    return true;
  }
  return false;
}

// Compares the picture on the canvas with the same view drawn anew, to catch steps that leave
// stale pixels behind. It returns silently wherever the two cannot be compared fairly: under a
// modal dialog, without a loaded and visible document, or in the middle of a tool or drag.
void TSymvarScenario::AfterStep(std::string_view step) {
  if (!MainForm || QApplication::activeModalWidget() != nullptr) return;
  TImgSymvarFrame* frame = Frame();
  // The order of the tests matters: the frame is checked for null before it is used, and Canvas()
  // needs the active document that a frame implies.
  if (frame == nullptr || frame->GetDocumentLoaded() != 1 || !Canvas().isVisible()) return;
  // Something in hand is drawn over the picture until the step that ends it.
  if (frame->GetTool() != 0 || frame->GetState() != 0 || frame->GetCarryActive() != 0 ||
      frame->GetRubberBandShown() != 0 || frame->GetCursorCode() == -1 || frame->GetLeftPressArmed() != 0 ||
      QApplication::mouseButtons() != Qt::NoButton)
    return;
  platform::QtDocumentSurface& canvas = Canvas();
  // A canvas reaching out of the main window (its document window moved past the
  // window's edge) cannot be taken from the screen whole.
  if (!canvas.window()->rect().contains(QRect(canvas.mapTo(canvas.window(), QPoint(0, 0)), canvas.size()))) return;
  // The bands through the last pressed pixel are left out of the comparison; a negative x means
  // there is no such pixel and nothing is masked.
  std::vector<QRect> crossHair =
      LastPixel.x() < 0 ? std::vector<QRect>{} : platform::testing::CrossHairBands(LastPixel, canvas.size());
  // A selected text's aqua box is drawn from the cell measured at its previous
  // draw and measured again after it, so a redraw at a new zoom may place its
  // edges a pixel off until the next one: the edges are left out, the hatch kept.
  if (schematic::TPart* part = frame->GetCurrentPart())
    symvar::framekinds::ForEachObject(*part, [&](const auto& object) {
      // Only object kinds that have GetPixelWidth are compiled into this branch; for the others
      // the lambda does nothing.
      if constexpr (requires { object.GetPixelWidth(); }) {
        if (object.GetSelected() != 1) return;
        const TRect box = object.GetBoundRect();
        const platform::CanvasPoint a = frame->WorldToSurface({box.Left, box.Top});
        const platform::CanvasPoint b = frame->WorldToSurface({box.Right, box.Bottom});
        const QRect r = QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)).normalized();
        // Each strip is five pixels thick, centred on an edge. For a box from x 10 to 29 the left
        // strip covers 8 to 12, the right one 27 to 31, and the horizontal ones run from 8 to 32,
        // so the corners are masked too.
        crossHair.push_back(QRect(r.left() - 2, r.top() - 2, 5, r.height() + 5));
        crossHair.push_back(QRect(r.right() - 2, r.top() - 2, 5, r.height() + 5));
        crossHair.push_back(QRect(r.left() - 2, r.top() - 2, r.width() + 5, 5));
        crossHair.push_back(QRect(r.left() - 2, r.bottom() - 2, r.width() + 5, 5));
      }
    });
  const platform::testing::ScreenDifference d = platform::testing::CheckShownEqualsFresh(
      canvas,
      [frame] {
        // The same view drawn afresh (Refresh would first fit the view to the
        // client again, which may move it by a rounding). The grips are drawn
        // over it only while the editor has them in its picture: its own redraws
        // (a cancelled paste, a zoom, a dialog's close) leave them out although
        // the single selection keeps GripsShown.
        const bool grips = frame->GetGripsInBackImage() && frame->SelectedCount() == 1;
        // The grips' state has to be read before this call, because the redraw makes a picture
        // without them; DrawGrips then lays them on top.
        frame->Redraw(1, 0);
        if (grips) frame->DrawGrips();
      },
      crossHair, std::string(step));
  // The failure is not fatal: the test goes on, and the step's name in the message shows where the
  // picture first went wrong.
  if (!d.Equal()) ADD_FAILURE() << "the drawing surface after the step \"" << step << "\": " << d.Text();
}

// ==== the canvas popup ====

namespace {

// The popup is searched among the application's top-level widgets because an open QMenu is a
// window of its own. Visibility is part of the test, so once hidden the menu is no longer found.
QMenu* ShownPopup() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->objectName() == "PopupMenu1" && menu->isVisible())
      return menu;
  return nullptr;
}

// The item by caption; "Align/Left" goes through the submenu.
QAction* PopupItem(std::string_view path) {
  QMenu* menu = ShownPopup();
  if (menu == nullptr) return nullptr;
  const std::size_t slash = path.find('/');
  // For "Align/Left" the slash is at 5, so first is "Align" and the submenu is searched for
  // "Left". Without a slash, substr runs to the end and first is the whole path.
  const std::string_view first = path.substr(0, slash);
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || platform::testing::CleanMenuCaption(a->text()) != first) continue;
    if (slash == std::string_view::npos) return a;
    // An item below a disabled submenu counts as absent, since a user could not reach it.
    if (a->menu() == nullptr || !a->isEnabled()) return nullptr;
    for (QAction* b : a->menu()->actions())
      if (!b->isSeparator() && platform::testing::CleanMenuCaption(b->text()) == path.substr(slash + 1)) return b;
  }
  return nullptr;
}

}  // namespace

bool TSymvarScenario::PopupShown() const { return ShownPopup() != nullptr; }

// False alike for no popup, an unknown item and a disabled one; PopupShown tells the first case
// apart.
bool TSymvarScenario::PopupEnabled(std::string_view item) const {
  const QAction* a = PopupItem(item);
  return a != nullptr && a->isEnabled();
}

bool TSymvarScenario::TriggerPopup(std::string_view item) {
  QAction* a = PopupItem(item);
  if (a == nullptr || !a->isEnabled()) return false;
  // Fetched before hide(), after which ShownPopup would return null.
  QMenu* menu = ShownPopup();
  // The click on the item ends with its release, after which the main window
  // brings Edit > Undo and Redo up to date as it does after any click.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), menu->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
  menu->hide();
  // Triggered only after the popup is hidden, so that a dialog opened by the action does not run
  // with the menu still up.
  a->trigger();
  ProcessEvents();
  AfterStep("popup " + std::string(item));
  return true;
}

// ==== the whole library ====

TSymvarLibraryPicture PictureOfLibrary(const TSymvarDataBase& library) {
  // Gives one text line per object, so that two states of a library can be compared as lists.
  // Empty part slots are skipped.
  TSymvarLibraryPicture picture;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPartCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      if (part == nullptr) continue;
      const auto add = [&](const char* kind, std::int32_t count, auto get) {
        std::set<std::int32_t> ids;
        for (std::int32_t i = 0; i < count; ++i) {
          const auto& object = *get(i);
          // The set is new for each kind in each part, so equal ids count as duplicates only
          // there. Ids 4, 4, 4 add 2.
          if (!ids.insert(object.GetId()).second) ++picture.DuplicateIds;
          TRect b{0, 0, 0, 0};
          // The kinds declare GetBoundRect in different forms, and the compiler picks the one that
          // fits: with a byte argument, without arguments, or filling a rectangle passed in.
          if constexpr (requires { object.GetBoundRect(std::uint8_t{0}); })
            b = object.GetBoundRect(0);
          else if constexpr (requires { object.GetBoundRect(); })
            b = object.GetBoundRect();
          else
            object.GetBoundRect(b);
          std::ostringstream line;
          // Id 3 in the first part of RES, with bounds 0,0,100,50, gives "RES/0", the kind's word,
          // then "3 0,0,100,50". The part index counts from zero.
          line << component->GetLibraryRef() << '/' << p << ' ' << kind << ' ' << object.GetId() << ' ' << b.Left
               << ',' << b.Top << ',' << b.Right << ',' << b.Bottom;
          picture.Objects.push_back(line.str());
        }
      };
// Builds the getter names from Word, so each kind in SYMVAR_UNDO_KINDS needs a Get...Count and a
// Get... taking an index. Kinds added to that list are then covered here as well.
#define SYMVAR_PICTURE_KIND(Word, Class, Slot, Field) \
  add(#Word, part->Get##Word##Count(), [&](std::int32_t i) { return part->Get##Word(i); });
      SYMVAR_UNDO_KINDS(SYMVAR_PICTURE_KIND)
#undef SYMVAR_PICTURE_KIND
    }
  }
  // Sorting makes the result independent of the order in which parts store their objects.
  std::sort(picture.Objects.begin(), picture.Objects.end());
  return picture;
}

// The file is written on the first call and shared by later calls in the process, then removed
// with its folder at exit. The process id in the folder name keeps test programs running side by
// side apart. Callers share the one file, so a test that saves over it changes it for the others.
const std::string& ShortPinSampleFile() {
  struct TShortPinSample {
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("symvar-short-pin-sample-" + std::to_string(getpid()));
    // Must stay declared after Folder: members are initialised in declaration order and this one
    // reads Folder.
    std::string Path = (Folder / "Sample.Symvar").string();
    TShortPinSample() {
      std::filesystem::create_directories(Folder);
      TSymvarDataBase library;
      FillSampleLibrary(library, 1000000);
      std::string error;
      // A failed save is reported as a test failure, but the path is still returned, so the caller
      // may then find no file there.
      if (!schematic::files::SaveLibrary(library, Folder.string() + "/", "Sample.Symvar", &error))
        ADD_FAILURE() << "the short-pin sample: " << error;
    }
    ~TShortPinSample() {
      // The error code keeps remove_all from throwing out of a destructor during program exit.
      std::error_code ignored;
      std::filesystem::remove_all(Folder, ignored);
    }
  };
  static const TShortPinSample sample;
  return sample.Path;
}

}  // namespace symvar::testing
