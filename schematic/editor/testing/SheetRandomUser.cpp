/*
 * Plays a random user on the schematic editor and judges the sheet after the steps. Propose draws
 * a step as a kind with text arguments, and Perform acts from that text alone, looking its target
 * up afresh in the running editor. Start builds the scenario, the dialog watch and the popup
 * answerer that the steps share, and Stop takes them down again. Check collects faults and moves
 * the undo history on; Snapshot writes that history's number into its text, and Differences reads
 * it to decide what an undo can be held to. SaveAndReopen compares the same kind of text across a
 * save, a close and an open.
 */
#include "schematic/editor/testing/SheetRandomUser.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <iterator>
#include <sstream>

#include "bench/SchWiredSheet.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/FrameChecker.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

using platform::testing::RandomUserFinding;
using platform::testing::RandomUserPoint;
using platform::testing::RandomUserRng;
using platform::testing::RandomUserStep;

namespace {

// The popups the canvas runs with exec() (the frame's edit and canvas popups,
// the single keys' place, view and align popups): each blocks its caller
// until it closes.
bool IsCanvasPopup(const QMenu& menu) {
  // Matched against the popups' object names letter by letter, so the spelling here has to follow
  // those names, PlaceMenue included.
  static const std::set<QString> names = {"EditPopupMenu", "OtherPopupMenu", "AlignMenu", "PlaceMenue", "ViewMenu"};
  // A submenu carries its own name, so the walk goes up through the parent menus until one of the
  // listed names turns up. A parent that is no menu, such as a window, ends the walk with false.
  for (const QWidget* w = &menu; w != nullptr; w = w->parentWidget()) {
    const auto* level = qobject_cast<const QMenu*>(w);
    if (level == nullptr) return false;
    if (names.count(level->objectName()) != 0) return true;
  }
  return false;
}

// PopupPaths cleans the captions it proposes in the same way, so a caption kept in a step can be
// compared with the live menu's.
std::string Caption(const QAction& action) { return platform::testing::CleanMenuCaption(action.text()); }

// The enabled, shown item of the menu with that caption; nil when none.
QAction* ItemOf(const QMenu& menu, const std::string& caption) {
  // The first match wins when two items share a caption. A disabled item counts as absent, and the
  // callers then close the menu by Esc.
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->isVisible() && action->isEnabled() && Caption(*action) == caption)
      return action;
  return nullptr;
}

TPoint Middle(const TRect& box) {
  // Added in 64 bits: edges at 1500000000 and 1700000000 sum to 3200000000, past the 32-bit limit
  // of 2147483647, while their half, 1600000000, fits again.
  return {static_cast<std::int32_t>((std::int64_t{box.Left} + box.Right) / 2),
          static_cast<std::int32_t>((std::int64_t{box.Top} + box.Bottom) / 2)};
}

// Some shapes return their box and others fill one passed in. The choice is made at compile time
// by whether the call without arguments compiles, so one macro can serve both kinds.
template <class Shape>
TRect BoxOf(const Shape& shape) {
  if constexpr (requires { shape.GetBoundRect(); }) {
    return shape.GetBoundRect();
  } else {
    // Zeroed so that the box has defined values before the call fills it.
    TRect box{0, 0, 0, 0};
    shape.GetBoundRect(box);
    return box;
  }
}

std::string PointText(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// A line for each object of the sheet with its place, turn and texts (and its
// id, when asked), written by code of its own: what Differences names when two
// snapshots differ.
std::string ObjectLines(const TBaseToldanDataBase& sheet, bool ids) {
  // The space belongs to the id, so a line without ids has no double gap. SaveAndReopen compares
  // without ids, and objects numbered anew by loading do not count as changed there.
  const auto id = [ids](std::int32_t value) { return ids ? " " + std::to_string(value) : std::string(); };
  std::ostringstream o;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const TSchComponent& c = *sheet.GetComponent(i);
    // The braces make an int of the flag, so that a byte-sized type prints as a number and not as
    // a character.
    o << "component" << id(c.GetId()) << " " << c.GetDesignatorText().GetText() << " " << c.GetLibraryRef() << " at "
      << PointText(c.GetLocation()) << " turned " << c.GetOrientation() << " mirrored " << int{c.GetMirrored()}
      << " part " << c.GetCurrentPartNo() << " designator at " << PointText(c.GetDesignatorText().GetLocation())
      << " comment '" << c.GetCommentText().GetText() << "' at " << PointText(c.GetCommentText().GetLocation())
      << "\n";
  }
  // Writes the first start point and then each segment's end: segments 0,0 to 10,0 and 10,0 to
  // 10,5 give "0,0 10,0 10,5". A line with no segments leaves just its kind and id.
  auto line = [&](const char* kind, const TSegmentedLine& l, std::int32_t number) {
    o << kind << id(number);
    for (std::int32_t s = 0; s < l.GetSegmentCount(); ++s) {
      if (s == 0) o << " " << PointText(l.GetSegment(0)->GetStartPoint());
      o << " " << PointText(l.GetSegment(s)->GetEndPoint());
    }
    o << "\n";
  };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) line("wire", *sheet.GetWire(i), sheet.GetWire(i)->GetId());
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) line("bus", *sheet.GetBus(i), sheet.GetBus(i)->GetId());
  for (std::int32_t i = 0; i < sheet.GetJunctionCount(); ++i)
    o << "junction" << id(sheet.GetJunction(i)->GetId()) << " " << PointText(sheet.GetJunction(i)->GetLocation()) << "\n";
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) {
    const TNetLabel& l = *sheet.GetNetLabel(i);
    o << "label" << id(l.GetId()) << " '" << l.GetNetName() << "' " << PointText(l.GetLocation()) << " turned "
      << l.GetOrientation() << "\n";
  }
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) {
    const TPort& p = *sheet.GetPort(i);
    o << "port" << id(p.GetId()) << " '" << p.GetNameText().GetText() << "' " << PointText(p.GetLocation()) << " to "
      << PointText(p.GetEndPoint()) << "\n";
  }
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) {
    const TPowerPort& p = *sheet.GetPowerPort(i);
    o << "power port" << id(p.GetId()) << " '" << p.GetNameText().GetText() << "' " << PointText(p.GetLocation())
      << " turned " << p.GetOrientation() << " style " << int{p.GetStyle()} << "\n";
  }
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& s = *sheet.GetSheetSymbol(i);
    o << "sheet symbol" << id(s.GetId()) << " '" << s.GetDesignatorText().GetText() << "' "
      << PointText(s.GetLocation()) << " to " << PointText(s.GetBottomRight());
    // The entries share the symbol's line, so an entry that moves or is renamed shows up as a
    // change of its symbol.
    for (std::int32_t e = 0; e < s.GetEntryCount(); ++e)
      o << " entry '" << s.GetEntry(e)->GetNameText().GetText() << "' side " << int{s.GetEntry(e)->GetSide()} << " at "
        << s.GetEntry(e)->GetPosition();
    o << "\n";
  }
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i)
    o << "bus entry" << id(sheet.GetBusEntry(i)->GetId()) << " " << PointText(sheet.GetBusEntry(i)->GetStartPoint())
      << " to " << PointText(sheet.GetBusEntry(i)->GetEndPoint()) << "\n";
  for (std::int32_t i = 0; i < sheet.GetNoERCCount(); ++i)
    o << "no-ERC" << id(sheet.GetNoERC(i)->GetId()) << " " << PointText(sheet.GetNoERC(i)->GetLocation()) << "\n";
  const auto sheetGraphics = TBaseToldanDataBase::kSheetGraphics;
  for (std::int32_t i = 0; i < sheet.GetSheetTextCount(); ++i) {
    const TText& t = *sheet.GetGraphicText(sheetGraphics, i);
    o << "text" << id(t.GetId()) << " '" << t.GetText() << "' " << PointText(t.GetLocation()) << " turned "
      << t.GetOrientation() << "\n";
  }
// The word is pasted into both accessor names and also printed as the kind, so it must match
// GetSheet...Count and GetGraphic... exactly. Just the bounding box is written: a change inside an
// unchanged box leaves the line as it was, and Differences then falls back on the bytes of the
// sheet file.
#define SCH_RANDOM_USER_GRAPHIC(Word, Class)                                                      \
  for (std::int32_t i = 0; i < sheet.GetSheet##Word##Count(); ++i) {                              \
    const Class& g = *sheet.GetGraphic##Word(sheetGraphics, i);                                   \
    const TRect box = BoxOf(g);                                                                   \
    o << #Word << id(g.GetId()) << " " << box.Left << "," << box.Bottom << " to " << box.Right \
      << "," << box.Top << "\n";                                                                  \
  }
  SCH_RANDOM_USER_GRAPHIC(Arc, TArc)
  SCH_RANDOM_USER_GRAPHIC(EllipticalArc, TEllipticalArc)
  SCH_RANDOM_USER_GRAPHIC(Elliptical, TElliptical)
  SCH_RANDOM_USER_GRAPHIC(PieChart, TPieChart)
  SCH_RANDOM_USER_GRAPHIC(Line, TLine)
  SCH_RANDOM_USER_GRAPHIC(Rectangle, TRectangle)
  SCH_RANDOM_USER_GRAPHIC(RoundRectangle, TRoundRectangle)
  SCH_RANDOM_USER_GRAPHIC(Polygon, TPolygon)
#undef SCH_RANDOM_USER_GRAPHIC
  return o.str();
}

// Parts the sheet file's text from the object lines in SheetText. Differences searches for it and
// takes a text without it for one with no sheet. The closing newline lets the first object line
// start right behind the mark.
constexpr const char* kObjectsMark = "\n---- objects ----\n";

// The points where a connection junction shows its dot, in order.
std::string DotPlaces(const TBaseToldanDataBase& sheet) {
  // The set sorts the places by X, then Y, and merges equal ones: two wires that both show a dot
  // at 100,200 give one place, whichever of their junctions holds it.
  std::set<std::pair<std::int32_t, std::int32_t>> places;
  const auto add = [&](const TPoint& at, const TJunction& node) {
    if (node.GetVisible() != 0) places.insert({at.X, at.Y});
  };
  const auto line = [&](const TSegmentedLine& l) {
    // A segment's node stands at its start point, so the far end of the last segment has to be
    // added apart, with the line's end node.
    for (std::int32_t i = 0; i < l.GetSegmentCount(); ++i) add(l.GetSegment(i)->GetStartPoint(), l.GetSegment(i)->GetNode());
    if (l.GetSegmentCount() > 0) add(l.GetSegment(l.GetSegmentCount() - 1)->GetEndPoint(), l.GetEndNode());
  };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) line(*sheet.GetWire(i));
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) line(*sheet.GetBus(i));
  // Just the part now shown counts; the pins of a component's other parts are not on the sheet at
  // this place.
  for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c)
    if (const TPart* part = sheet.GetComponent(c)->GetCurrentPart())
      for (const TPin* pin : part->GetPins()) add(pin->GetLocation(), pin->GetJunction());
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
    add(sheet.GetPowerPort(i)->GetNode().GetLocation(), sheet.GetPowerPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) add(sheet.GetPort(i)->GetNode().GetLocation(), sheet.GetPort(i)->GetNode());
  for (std::int32_t s = 0; s < sheet.GetSheetSymbolCount(); ++s)
    for (std::int32_t e = 0; e < sheet.GetSheetSymbol(s)->GetEntryCount(); ++e) {
      const TJunction& node = sheet.GetSheetSymbol(s)->GetEntry(e)->GetNode();
      add(node.GetLocation(), node);
    }
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
    add(sheet.GetBusEntry(i)->GetStartPoint(), sheet.GetBusEntry(i)->GetStartNode());
    add(sheet.GetBusEntry(i)->GetEndPoint(), sheet.GetBusEntry(i)->GetEndNode());
  }
  // Each place is led by a space, as in " 100,200 300,0", which lets Differences split the text at
  // white space.
  std::string text;
  for (const auto& [x, y] : places) text += " " + std::to_string(x) + "," + std::to_string(y);
  return text;
}

// The dot check walks every wire for every point: on a sheet this many wires
// it alone would take seconds a step.
constexpr std::int32_t kDotCheckWires = 400;
// Points handed out at most a step: those in the view, thinned evenly.
constexpr std::size_t kMostPoints = 3000;

}  // namespace

// Answers the canvas's popups while they block: the one a step asked for walks
// its path of captions by the keyboard (a submenu's caption, then its item's);
// every other, and one that lacks the caption, is closed by Esc as a user
// closes it. The menu bar's menus and the other non-blocking popups are left
// to the keys that follow.
class TSheetRandomUser::TPopupAnswer {
 public:
  // A popup's exec() blocks the step that opened it but keeps an event loop running, so a timer
  // still fires and can answer from inside.
  TPopupAnswer() {
    Timer.setInterval(15);
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
    Timer.start();
  }
  // The next canvas popup walks `path`; Chosen() says whether it got there.
  void Arm(std::vector<std::string> path) {
    // Must run before the click or key that opens the popup, since that call does not return until
    // the popup has closed. Forgetting the last menu keeps a reused menu from being taken for one
    // that waits for its submenu.
    Path = std::move(path);
    Level = 0;
    Armed = true;
    Picked = false;
    Last = nullptr;
  }
  // Called once the step is over: if no popup came up, the path would otherwise stay armed and be
  // walked in a later step's popup. The result in Picked is kept.
  void Disarm() { Armed = false; }
  bool Chosen() const { return Picked; }

 private:
  void Poll() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || !IsCanvasPopup(*menu)) return;
    if (Armed && Level < Path.size()) {
      // A submenu asked to open shows after a moment: the menu that asked waits.
      if (menu == Last && ++Waits < 40) return;
      // Normally the opened submenu is the active popup by now. If it is not, the asking menu gets
      // here itself at the fortieth poll, about 0.6 seconds at 15 ms each, and is closed below
      // unless it happens to hold the next caption.
      if (QAction* item = ItemOf(*menu, Path[Level])) {
        Last = menu;
        Waits = 0;
        menu->setActiveAction(item);
        // Level, Armed and Picked are settled before the key is sent: Return can run a command
        // with an event loop of its own, and Poll may then be entered again from within that call.
        if (++Level == Path.size()) {
          Armed = false;
          // A path that ends on a submenu's caption has chosen no command.
          Picked = item->menu() == nullptr;
        }
        // Right opens the submenu of the active item, while Return runs a plain item.
        QTest::keyClick(menu, item->menu() != nullptr ? Qt::Key_Right : Qt::Key_Return);
        return;
      }
    }
    // Disarmed before the Esc, so when a submenu closes and its parent becomes the active popup,
    // the next poll closes the parent too instead of searching it again.
    Armed = false;
    QTest::keyClick(menu, Qt::Key_Escape);
  }

  QTimer Timer;
  std::vector<std::string> Path;
  // Index in Path of the caption looked for next; it equals the path's size once the walk is done.
  std::size_t Level = 0;
  bool Armed = false;
  bool Picked = false;
  // Turns null by itself when the menu is deleted, so a later menu at the same address is not
  // mistaken for it.
  QPointer<QMenu> Last;
  int Waits = 0;
};

TSheetRandomUser::TSheetRandomUser() {
  // The application object has to exist before the documents and, later, the timers and widgets
  // are made.
  EnsureApplication();
  Sources = platform::testing::NewScenarioFolder("toldan-random-user", "documents") + "documents/";
  SaveUserSheet(Sources, "Sample.Toldan");
  TBaseToldanDataBase large;
  bench::FillWiredSheet(large, 1000, 4000);
  SaveSheetFile(large, Sources, "Large.Toldan");
  // The compile writes its report into the working folder, as the editor does:
  // the runs work in their own folder, not in the one the tests started from.
  WorkingFolderBefore = std::filesystem::current_path().string();
  // Sources ends in a slash, so the first parent_path merely drops that: "run/documents/" becomes
  // "run/documents" and then "run", the folder that holds the documents.
  std::filesystem::current_path(std::filesystem::path(Sources).parent_path().parent_path());
}

TSheetRandomUser::~TSheetRandomUser() {
  // The scenario closes while its folder still exists. The working folder is then moved back
  // before the removal, as the process would otherwise stand in a deleted folder, and some systems
  // refuse to delete it at all.
  Stop();
  // With an error code the two calls report a failure instead of throwing; an exception that
  // leaves a destructor ends the program.
  std::error_code error;
  std::filesystem::current_path(WorkingFolderBefore, error);
  std::filesystem::remove_all(std::filesystem::path(Sources).parent_path().parent_path(), error);
}

// Any name other than "large" opens the sample sheet. A running scenario is stopped first, so
// Start can be called again and again on the same object.
bool TSheetRandomUser::Start(const std::string& document, std::function<int(QDialog&)> answerDialog) {
  Stop();
  const std::string file = Sources + (document == "large" ? "Large.Toldan" : "Sample.Toldan");
  TScenarioOptions options;
  options.ShippedLibraries = true;
  Scenario = std::make_unique<TScenario>(file, options);
  AnswerDialog = std::move(answerDialog);
  // Every modal dialog, whether the window runs it through its hook or its own
  // exec(), shows and is answered once it is up.
  Scenario->Form().RunModal = [](QDialog& dialog) { return dialog.exec(); };
  // With no answerer given, a dialog is rejected, as if cancelled. The watch reads AnswerDialog at
  // the moment a dialog comes up and keeps no copy of it.
  DialogWatch = std::make_unique<platform::testing::ModalDialogAnswerer>([this](QDialog& dialog) {
    return AnswerDialog ? AnswerDialog(dialog) : static_cast<int>(QDialog::Rejected);
  });
  qApp->installEventFilter(DialogWatch.get());
  Popups = std::make_unique<TPopupAnswer>();
  // Taken before Open: if no sheet is up yet, the marker is null, and FollowHistory begins a new
  // history when it first sees the opened document.
  HistoryDocument = HasSheet() ? &Scenario->Sheet() : nullptr;
  ++HistoryNumber;
  HistoryBase = SheetText();
  return Scenario->Open();
}

void TSheetRandomUser::Stop() {
  // Does nothing without a scenario, so Start and the destructor can call it in any state.
  if (!Scenario) return;
  // What the last step left on screen was taken by its check; questions at the
  // close are the scenario's to answer (No).
  (void)Scenario->TakeScreenFaults();
  {
    // Closing may raise questions while the scenario is being taken down, so the handlers are in
    // place before the reset.
    platform::ScopedMessageBoxHandler boxes(&Scenario->Boxes());
    platform::ScopedFileDialogHandler files(&Scenario->Files());
    Scenario.reset();
  }
  // The dialog watch and the popup answerer outlast the scenario, so a dialog or popup that the
  // close brings up still gets its answer. The filter is taken off the application before its
  // object is deleted.
  if (DialogWatch) qApp->removeEventFilter(DialogWatch.get());
  DialogWatch.reset();
  Popups.reset();
  // Lets go of whatever the caller's function had captured.
  AnswerDialog = nullptr;
}

// Needs a Start before it; the reference belongs to the scenario and ends with the next Stop.
QMainWindow& TSheetRandomUser::Window() { return Scenario->Form(); }

std::string TSheetRandomUser::DocumentFolder() const { return Scenario->ProgramFolder() + "sheets/"; }

bool TSheetRandomUser::HasSheet() const {
  // Tested from the outside in, because each level can be absent: no scenario, no frame in front,
  // or a frame without a sheet. The other methods ask this before they touch the sheet or the
  // frame.
  return Scenario && Scenario->Form().ActiveFrame() != nullptr && Scenario->Form().ActiveFrame()->GetSheet() != nullptr;
}

// ---- the steps ----

bool TSheetRandomUser::Trigger(const std::string& menu, const std::string& item) {
  // With nothing to undo or redo the answer is false and the menu is left alone, so the caller can
  // tell an undo that took place from one that had no work.
  if (menu == "Edit" && (item == "Undo" || item == "Redo")) {
    if (!HasSheet()) return false;
    const TCommandManger& log = Scenario->Frame().GetUndoLog();
    if ((item == "Undo" ? log.GetCanUndo() : log.GetCanRedo()) == 0) return false;
  }
  return Scenario->Trigger(menu, item);
}

void TSheetRandomUser::Key(int key, Qt::KeyboardModifiers modifiers) { Scenario->Key(key, modifiers); }

void TSheetRandomUser::MoveTo(TPoint at, Qt::KeyboardModifiers) {
  // Without a sheet the pointer steps do nothing and report nothing, since their places are sheet
  // coordinates and need a canvas to be mapped to.
  if (HasSheet()) Scenario->MoveTo(at);
}

void TSheetRandomUser::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (HasSheet()) Scenario->Press(at, button, modifiers);
}

void TSheetRandomUser::DragTo(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (HasSheet()) Scenario->MoveTo(at, button);
}

void TSheetRandomUser::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (HasSheet()) Scenario->Release(at, button, modifiers);
}

void TSheetRandomUser::DoubleClick(TPoint at, Qt::KeyboardModifiers) {
  if (HasSheet()) Scenario->DoubleClick(at);
}

void TSheetRandomUser::Wheel(TPoint at, int delta, Qt::KeyboardModifiers modifiers) {
  // The wheel is given in widget coordinates, unlike the other pointer calls, so the sheet point
  // is converted first.
  if (HasSheet()) Scenario->Wheel(Scenario->ToWidget(at), delta, modifiers);
}

std::vector<RandomUserPoint> TSheetRandomUser::Points() {
  std::vector<RandomUserPoint> points;
  if (!HasSheet()) return points;
  const TToldanDataBase& sheet = Scenario->Sheet();
  const std::pair<TPoint, TPoint> view = ViewBox();
  const TPoint low = view.first, high = view.second;
  // The view and a margin of a tenth of it around.
  const std::int64_t marginX = (std::int64_t{high.X} - low.X) / 10, marginY = (std::int64_t{high.Y} - low.Y) / 10;
  // A view from 0 to 1000 has a margin of 100 and takes places from -100 to 1100. The margins are
  // 64-bit, so the sums cannot wrap at the edge of the 32-bit coordinates.
  const auto near = [&](TPoint p) {
    return p.X >= low.X - marginX && p.X <= high.X + marginX && p.Y >= low.Y - marginY && p.Y <= high.Y + marginY;
  };
  // The description travels with the point; Propose puts it into a popup step's note.
  const auto add = [&](TPoint p, std::string what) {
    if (near(p)) points.push_back({p, std::move(what)});
  };
  const auto box = [&](const TRect& r, const std::string& what) {
    add({r.Left, r.Top}, what + " corner");
    add({r.Right, r.Bottom}, what + " corner");
    add({r.Left, r.Bottom}, what + " corner");
    add({r.Right, r.Top}, what + " corner");
    add(Middle(r), what);
  };
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const TSchComponent& c = *sheet.GetComponent(i);
    const std::string name = c.GetDesignatorText().GetText();
    const TRect body = c.GetBoundRect();
    // Decided by the middle of the body for the whole component: when that is out of range, its
    // pins and texts are passed over too, even one that lies in the view. This saves walking the
    // pins of distant parts on a large sheet.
    if (!near(Middle(body))) continue;
    add(Middle(body), "part " + name);
    add({body.Left, body.Top}, "part corner " + name);
    add(c.GetDesignatorText().GetLocation(), "designator " + name);
    if (!c.GetCommentText().GetText().empty()) add(c.GetCommentText().GetLocation(), "comment " + name);
    for (std::int32_t k = 0; k < c.GetParameterCount(); ++k)
      if (const TParameterText* p = c.GetParameter(k); p != nullptr && p->GetValueVisible() != 0)
        add(p->GetLocation(), "parameter " + p->GetName() + " " + name);
    if (const TPart* part = c.GetCurrentPart())
      for (std::int32_t p = 0; p < part->GetPinCount(); ++p)
        add(part->GetPin(p)->GetLocation(), "pin " + name + "-" + part->GetPin(p)->GetDesignatorText().GetText());
  }
  const auto segmented = [&](const char* kind, const TSegmentedLine& l) {
    // Two segments give five points: end, middle, corner, middle, end. A joint is added once, as
    // the start of the later segment.
    for (std::int32_t s = 0; s < l.GetSegmentCount(); ++s) {
      const TPoint a = l.GetSegment(s)->GetStartPoint(), b = l.GetSegment(s)->GetEndPoint();
      add(a, std::string(kind) + (s == 0 ? " end" : " corner"));
      add({static_cast<std::int32_t>((std::int64_t{a.X} + b.X) / 2), static_cast<std::int32_t>((std::int64_t{a.Y} + b.Y) / 2)},
          std::string(kind) + " middle");
      if (s + 1 == l.GetSegmentCount()) add(b, std::string(kind) + " end");
    }
  };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) segmented("wire", *sheet.GetWire(i));
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) segmented("bus", *sheet.GetBus(i));
  for (std::int32_t i = 0; i < sheet.GetJunctionCount(); ++i) add(sheet.GetJunction(i)->GetLocation(), "junction");
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
    add(sheet.GetNetLabel(i)->GetLocation(), "net label " + sheet.GetNetLabel(i)->GetNetName());
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) {
    const TPort& p = *sheet.GetPort(i);
    add(p.GetLocation(), "port " + p.GetNameText().GetText());
    add(p.GetEndPoint(), "port end " + p.GetNameText().GetText());
  }
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
    add(sheet.GetPowerPort(i)->GetLocation(), "power port " + sheet.GetPowerPort(i)->GetNameText().GetText());
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& s = *sheet.GetSheetSymbol(i);
    box(s.GetBoundRect(), "sheet symbol " + s.GetDesignatorText().GetText());
    for (std::int32_t e = 0; e < s.GetEntryCount(); ++e)
      add(s.GetEntry(e)->GetNode().GetLocation(), "sheet entry " + s.GetEntry(e)->GetNameText().GetText());
  }
  for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i) {
    add(sheet.GetBusEntry(i)->GetStartPoint(), "bus entry end");
    add(sheet.GetBusEntry(i)->GetEndPoint(), "bus entry end");
  }
  for (std::int32_t i = 0; i < sheet.GetNoERCCount(); ++i) add(sheet.GetNoERC(i)->GetLocation(), "no-ERC mark");
  const auto graphics = TBaseToldanDataBase::kSheetGraphics;
  for (std::int32_t i = 0; i < sheet.GetSheetTextCount(); ++i)
    add(sheet.GetGraphicText(graphics, i)->GetLocation(), "text " + sheet.GetGraphicText(graphics, i)->GetText());
  for (std::int32_t i = 0; i < sheet.GetSheetLineCount(); ++i) {
    add(sheet.GetGraphicLine(graphics, i)->GetStartPoint(), "line end");
    add(sheet.GetGraphicLine(graphics, i)->GetEndPoint(), "line end");
  }
// The accessors differ just in the word within their names, so the word is pasted in. The second
// argument is the description, which need not equal the word, as with Elliptical and "ellipse".
#define SCH_RANDOM_USER_OUTLINE(Word, What)                                                                   \
  for (std::int32_t i = 0; i < sheet.GetSheet##Word##Count(); ++i) box(BoxOf(*sheet.GetGraphic##Word(graphics, i)), What);
  SCH_RANDOM_USER_OUTLINE(Rectangle, "rectangle")
  SCH_RANDOM_USER_OUTLINE(RoundRectangle, "round rectangle")
  SCH_RANDOM_USER_OUTLINE(Polygon, "polygon")
  SCH_RANDOM_USER_OUTLINE(Arc, "arc")
  SCH_RANDOM_USER_OUTLINE(EllipticalArc, "elliptical arc")
  SCH_RANDOM_USER_OUTLINE(Elliptical, "ellipse")
  SCH_RANDOM_USER_OUTLINE(PieChart, "pie")
#undef SCH_RANDOM_USER_OUTLINE
  box({sheet.GetSheetLeft(), sheet.GetSheetTop(), sheet.GetSheetRight(), sheet.GetSheetBottom()}, "sheet border");
  if (points.size() > kMostPoints) {
    std::vector<RandomUserPoint> thinned;
    // 4500 points give a step of 1.5 and the indices 0, 1, 3, 4, 6 and so on up to 4498. The step
    // is above 1 here, so no point is taken twice and the last index stays below the size.
    const double every = static_cast<double>(points.size()) / kMostPoints;
    for (std::size_t k = 0; k < kMostPoints; ++k) thinned.push_back(points[static_cast<std::size_t>(k * every)]);
    points.swap(thinned);
  }
  return points;
}

std::pair<TPoint, TPoint> TSheetRandomUser::ViewBox() {
  if (!HasSheet()) return {{0, 0}, {0, 0}};
  const TSchPCBFrame& frame = Scenario->Frame();
  // Left and bottom come first, right and top second. Points and Propose rely on this order, low
  // before high on both axes.
  return {{frame.ViewLeft, frame.ViewBottom}, {frame.ViewRight, frame.ViewTop}};
}

std::int32_t TSheetRandomUser::UnitsPerPixel() {
  if (!HasSheet()) return 1;
  const TSchPCBFrame& frame = Scenario->Frame();
  // At least 1, so a canvas that has no width yet does not divide by zero. A view 12000000 units
  // wide on 800 pixels gives 15000; a view closer than one unit a pixel still gives 1, so a
  // caller's step does not shrink to nothing.
  const std::int64_t width = std::max<std::int32_t>(1, frame.CanvasWidth());
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, (std::int64_t{frame.ViewRight} - frame.ViewLeft) / width));
}

// ---- the editor's own steps ----

namespace {

// The captions of the frame's popup items under `parent`, each with the
// captions of the submenus on its way.
void PopupPaths(const std::vector<TSchMenuItemState>& items, const std::string& parent,
                std::vector<std::string> prefix, std::vector<std::vector<std::string>>& paths) {
  // The items are a flat list tied together by parent names, and the recursion rebuilds the tree
  // from it. A Place item with a Wire item under it yields the path Place, Wire, and no path for
  // Place alone. Whether an item is enabled is not asked: the popup answerer finds no such item
  // when it is disabled and closes the popup.
  for (const TSchMenuItemState& item : items) {
    if (item.Parent != parent || item.Name == "-" || item.Caption.empty()) continue;
    std::vector<std::string> path = prefix;
    path.push_back(platform::testing::CleanMenuCaption(QString::fromStdString(item.Caption)));
    const bool sub = std::any_of(items.begin(), items.end(), [&](const TSchMenuItemState& c) { return c.Parent == item.Name; });
    if (sub)
      PopupPaths(items, item.Name, path, paths);
    else
      paths.push_back(path);
  }
}

std::vector<QTreeWidgetItem*> ShownRows(const QTreeWidget& tree) {
  std::vector<QTreeWidgetItem*> rows;
  std::vector<QTreeWidgetItem*> open;
  // Pushed from last to first, so that the stack gives the rows back from top to bottom, as they
  // stand on screen.
  for (int i = tree.topLevelItemCount() - 1; i >= 0; --i) open.push_back(tree.topLevelItem(i));
  while (!open.empty()) {
    QTreeWidgetItem* item = open.back();
    open.pop_back();
    // A hidden row takes its children along, as they are not pushed. Those of a collapsed row are
    // left out below.
    if (item->isHidden()) continue;
    rows.push_back(item);
    if (item->isExpanded())
      for (int i = item->childCount() - 1; i >= 0; --i) open.push_back(item->child(i));
  }
  return rows;
}

QTreeWidgetItem* RowOfText(const QTreeWidget& tree, const std::string& text) {
  // The first shown row wins when several carry the same text, so a step names a row by text and
  // cannot tell equal ones apart.
  for (QTreeWidgetItem* row : ShownRows(tree))
    if (row->text(0).toStdString() == text) return row;
  return nullptr;
}

void ClickRow(QTreeWidget& tree, QTreeWidgetItem& row, Qt::MouseButton button, bool twice) {
  // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
  // it. The place is computed before the click, so the row is not read afterwards, when a handler
  // may have rebuilt the tree.
  tree.scrollToItem(&row);
  TScenario::ProcessEvents();
  const QPoint at = tree.visualItemRect(&row).center();
  QTest::mouseClick(tree.viewport(), button, {}, at);
  // The double click follows a complete single click, the order a user's hand gives, and the
  // release leaves no button held.
  if (twice) {
    QTest::mouseDClick(tree.viewport(), button, {}, at);
    QTest::mouseRelease(tree.viewport(), button, {}, at);
  }
  TScenario::ProcessEvents();
}

// A text without leading digits gives 0, since strtol stops at the first character it cannot use.
std::int32_t Number(const std::string& text) { return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

std::optional<RandomUserStep> TSheetRandomUser::Propose(RandomUserRng& rng) {
  if (!Scenario) return std::nullopt;
  TfrmMain& form = Scenario->Form();
  RandomUserStep step;
  // Draws 0 to 44 make a canvas popup step, 45 to 59 a single key with its popup, 60 to 79 a
  // library row, 80 to 92 the project tree and 93 to 99 a tab. Without a sheet the first two bands
  // fall through, so the library gets 80 draws of 100. An empty result means the drawn kind has
  // nothing to offer now.
  const int kind = rng.Below(100);
  if (kind < 45 && HasSheet()) {
    const std::vector<RandomUserPoint> points = Points();
    // On an object the edit popup, on the empty sheet the canvas popup.
    const bool empty = points.empty() || rng.Chance(25);
    TPoint at{0, 0};
    std::string what = "the empty sheet";
    // The drawn place is not compared with the objects. If it meets one after all, the edit popup
    // may open instead, and the answerer closes it when it lacks the caption.
    if (empty) {
      const std::pair<TPoint, TPoint> view = ViewBox();
      at = {static_cast<std::int32_t>(rng.Between(view.first.X, view.second.X)),
            static_cast<std::int32_t>(rng.Between(view.first.Y, view.second.Y))};
    } else {
      const RandomUserPoint& point = rng.Pick(points);
      at = point.At;
      what = point.What;
    }
    std::vector<std::vector<std::string>> paths;
    const TSchPCBFrame& frame = Scenario->Frame();
    if (empty)
      PopupPaths(frame.FramePopupItems, "OtherPopupMenu", {}, paths);
    else
      PopupPaths(frame.EditPopupItems, "EditPopupMenu", {}, paths);
    if (paths.empty()) return std::nullopt;
    step.Kind = "popup";
    // The place takes the first two arguments and the captions follow; PerformPopup reads them by
    // these positions.
    step.Args = {std::to_string(at.X), std::to_string(at.Y)};
    for (const std::string& caption : rng.Pick(paths)) step.Args.push_back(caption);
    step.Note = what;
    return step;
  }
  if (kind < 60 && HasSheet()) {
    // Each key goes with the object name of the popup it opens. The name serves as the parent from
    // which PopupPaths starts.
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"P", "PlaceMenue"}, {"Z", "ViewMenu"}, {"A", "AlignMenu"}};
    const auto& [key, menu] = rng.Pick(keys);
    std::vector<std::vector<std::string>> paths;
    PopupPaths(Scenario->Frame().FramePopupItems, menu, {}, paths);
    if (paths.empty()) return std::nullopt;
    step.Kind = "keys";
    step.Args = {key};
    for (const std::string& caption : rng.Pick(paths)) step.Args.push_back(caption);
    return step;
  }
  if (kind < 80) {
    auto* list = form.findChild<QTreeWidget*>("ComponentList");
    if (list == nullptr || !list->isVisible() || list->topLevelItemCount() == 0) return std::nullopt;
    const int index = rng.Below(list->topLevelItemCount());
    QTreeWidgetItem* row = list->topLevelItem(index);
    step.Kind = "library";
    // A part row is named with the component row above it.
    if (row->text(0).startsWith("Part ")) {
      // Part rows stand below their component's row in a flat list, so the walk goes upwards to
      // the first row that is not a part. Rows "Gate", "Part A", "Part B" with index 2 give the
      // arguments "Gate" and "Part B".
      int header = index;
      while (header > 0 && list->topLevelItem(header)->text(0).startsWith("Part ")) --header;
      step.Args = {list->topLevelItem(header)->text(0).toStdString(), row->text(0).toStdString()};
    } else {
      step.Args = {row->text(0).toStdString()};
    }
    return step;
  }
  if (kind < 93) {
    QTreeWidget* tree = form.ProjectTreeView;
    if (tree == nullptr || !tree->isVisible()) return std::nullopt;
    const std::vector<QTreeWidgetItem*> rows = ShownRows(*tree);
    if (rows.empty()) return std::nullopt;
    step.Kind = "tree";
    step.Args = {rng.Pick(rows)->text(0).toStdString()};
    // 0 is a click, 1 a double click and 2 an item of the project popup. If the window has no such
    // popup, 2 becomes a double click.
    const int how = rng.Below(3);
    if (how == 2 && form.PrjPopupMenu != nullptr) {
      std::vector<std::string> items;
      for (const QAction* action : form.PrjPopupMenu->actions())
        if (!action->isSeparator() && !action->text().isEmpty()) items.push_back(Caption(*action));
      if (items.empty()) return std::nullopt;
      step.Args.push_back("popup");
      step.Args.push_back(rng.Pick(items));
    } else {
      step.Args.push_back(how == 0 ? "click" : "double");
    }
    return step;
  }
  QTabBar* tabs = form.GetPageControl();
  // With fewer than two tabs there is nothing to switch to.
  if (tabs == nullptr || !tabs->isVisible() || tabs->count() < 2) return std::nullopt;
  step.Kind = "tab";
  step.Args = {std::to_string(rng.Below(tabs->count()))};
  return step;
}

bool TSheetRandomUser::Perform(const RandomUserStep& step) {
  // False means that the step cannot be carried out as written: no scenario, an unknown kind or
  // too few arguments. A well-formed step whose row, tab or sheet is not there returns true and
  // does nothing, so a list of steps can still be played when the editor stands differently.
  if (!Scenario) return false;
  if (step.Kind == "popup") return PerformPopup(step);
  if (step.Kind == "keys") return PerformKeys(step);
  if (step.Kind == "library") return PerformLibrary(step);
  if (step.Kind == "tree") return PerformTree(step);
  if (step.Kind == "tab") return PerformTab(step);
  return false;
}

bool TSheetRandomUser::PerformPopup(const RandomUserStep& step) {
  if (step.Args.size() < 3) return false;
  if (!HasSheet()) return true;
  const TPoint at{Number(step.Args[0]), Number(step.Args[1])};
  // Arguments "100", "200", "Place", "Wire" arm the path Place, Wire. Arming comes before the
  // right click, because the popup blocks inside that call and is answered there by the timer.
  Popups->Arm({step.Args.begin() + 2, step.Args.end()});
  Scenario->MoveTo(at);
  Scenario->Click(at, Qt::NoModifier, Qt::RightButton);
  Popups->Disarm();
  return true;
}

bool TSheetRandomUser::PerformKeys(const RandomUserStep& step) {
  if (step.Args.size() < 2 || step.Args[0].size() != 1) return false;
  Popups->Arm({step.Args.begin() + 1, step.Args.end()});
  // Qt numbers the letter keys in a row from Key_A: "P" is 15 letters after "A" and gives Key_P.
  // The argument therefore has to be a single capital letter.
  Scenario->Key(Qt::Key_A + (step.Args[0][0] - 'A'), Qt::NoModifier);
  Popups->Disarm();
  return true;
}

bool TSheetRandomUser::PerformLibrary(const RandomUserStep& step) {
  if (step.Args.empty()) return false;
  auto* list = Scenario->Form().findChild<QTreeWidget*>("ComponentList");
  auto* place = Scenario->Form().findChild<QPushButton*>("PlaceButton");
  if (list == nullptr || place == nullptr || !list->isVisible()) return true;
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; i < list->topLevelItemCount() && row == nullptr; ++i) {
    if (list->topLevelItem(i)->text(0).toStdString() != step.Args[0]) continue;
    row = list->topLevelItem(i);
    if (step.Args.size() < 2) break;
    // The component's row is given up once a part is named, so a part that is not found clicks
    // nothing rather than placing the component's own row. The search stops at the next row that
    // is not a part, which keeps it within this component.
    row = nullptr;
    for (int k = i + 1; k < list->topLevelItemCount() && list->topLevelItem(k)->text(0).startsWith("Part "); ++k)
      if (list->topLevelItem(k)->text(0).toStdString() == step.Args[1]) row = list->topLevelItem(k);
    break;
  }
  if (row == nullptr) return true;
  ClickRow(*list, *row, Qt::LeftButton, false);
  if (place->isVisible() && place->isEnabled()) QTest::mouseClick(place, Qt::LeftButton);
  TScenario::ProcessEvents();
  // The screen is checked by the scenario against a sheet's canvas, so the check waits until one
  // is in front.
  if (HasSheet()) Scenario->CheckScreen("library " + step.Args[0]);
  return true;
}

bool TSheetRandomUser::PerformTree(const RandomUserStep& step) {
  if (step.Args.size() < 2) return false;
  QTreeWidget* tree = Scenario->Form().ProjectTreeView;
  QTreeWidgetItem* row = tree != nullptr && tree->isVisible() ? RowOfText(*tree, step.Args[0]) : nullptr;
  if (row == nullptr) return true;
  if (step.Args[1] == "popup") {
    if (step.Args.size() < 3) return false;
    ClickRow(*tree, *row, Qt::RightButton, false);
    // The popup answerer acts on the canvas popups alone, so this menu is answered here, after the
    // click has returned.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      if (QAction* item = ItemOf(*menu, step.Args[2])) {
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        // Closed when the item is gone or disabled, so that the open menu does not swallow the
        // input of the next step.
        QTest::keyClick(menu, Qt::Key_Escape);
      }
    }
  } else {
    ClickRow(*tree, *row, Qt::LeftButton, step.Args[1] == "double");
  }
  TScenario::ProcessEvents();
  if (HasSheet()) Scenario->CheckScreen("tree " + step.Args[0] + " " + step.Args[1]);
  return true;
}

bool TSheetRandomUser::PerformTab(const RandomUserStep& step) {
  if (step.Args.empty()) return false;
  QTabBar* tabs = Scenario->Form().GetPageControl();
  const int index = Number(step.Args[0]);
  // The index was drawn for an earlier state of the window, and tabs may have closed since.
  if (tabs == nullptr || !tabs->isVisible() || index < 0 || index >= tabs->count()) return true;
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  TScenario::ProcessEvents();
  if (HasSheet()) Scenario->CheckScreen("tab " + step.Args[0]);
  return true;
}

std::vector<std::string> TSheetRandomUser::ExtraKeys() const {
  // The main window's single keys (the menus' copies at the pointer, the
  // frame's popups, turns and the corner mode) and the items' own keys.
  return {"P", "Z", "A", "F", "E", "V", "D", "T", "R", "W", "S", "Shift+R", "Shift+Space", "Backspace", "F6",
          "Ctrl+Tab", "F3", "Ctrl+F", "Ctrl+R", "Ctrl+G", "Alt+C", "Alt+V", "Ctrl+N", "Ctrl+F4", "Ctrl+P"};
}

// ---- the checks ----

std::vector<RandomUserFinding> TSheetRandomUser::Check(const RandomUserStep& step) {
  std::vector<RandomUserFinding> findings;
  if (!Scenario) return findings;
  for (const std::string& fault : Scenario->TakeScreenFaults()) findings.push_back({"screen", fault});
  // Runs before the early returns, so the history also follows a step that closed the sheet or
  // left a tool under way.
  FollowHistory(step);
  if (!HasSheet()) return findings;
  // The checks hold between commands: a tool under way has its wire on the
  // sheet with the end still following the cursor, carries what it places (the
  // snapping follows its pins) and moves ends before the dots follow.
  if (!Scenario->BetweenCommands()) return findings;
  TToldanDataBase& sheet = Scenario->Sheet();
  const TSheetReport records = CheckSheet(sheet);
  if (!records.Clean()) findings.push_back({"document", records.Text()});
  const TSheetReport references = CheckFrameReferences(Scenario->Frame());
  if (!references.Clean()) findings.push_back({"document", "the frame refers to what the sheet lacks: " + references.Text()});
  // A sheet of exactly 400 wires is still checked; from 401 on just the dots are skipped, and the
  // other checks run as before.
  if (sheet.GetWireCount() <= kDotCheckWires) {
    const TSheetReport dots = CheckDots(sheet);
    if (!dots.Clean()) findings.push_back({"document", dots.Text()});
  }
  return findings;
}

std::string TSheetRandomUser::HalfArmed() {
  if (!HasSheet()) return {};
  const TSchPCBFrame& f = Scenario->Frame();
  std::string armed;
  // Joins the findings with commas, such as "tool 3 armed, a pan". An empty result means nothing
  // was left under way, which is also the answer without a sheet.
  const auto add = [&](bool on, const std::string& what) {
    if (on) armed += (armed.empty() ? "" : ", ") + what;
  };
  add(f.ToolMode != 0, "tool " + std::to_string(f.ToolMode) + " armed");
  // Copy's pick of its reference point (edit state 1) outlasts Esc, as the
  // editor's cancel is made: the clipboard holds the copy already.
  add(f.EditState != 0 && f.EditState != 1, "edit state " + std::to_string(f.EditState));
  add(f.Carrying != 0, "the selection carried");
  add(f.MovePending != 0, "a move pending");
  add(f.AreaSelecting != 0, "an area band");
  add(f.Panning != 0, "a pan");
  add(f.DragPicked != 0, "a drag picked");
  add(f.CommandRectStarted != 0, "a command's rectangle");
  add(f.LeftDown != 0, "the left button held");
  // A visible widget directly on the canvas is taken for the text editor, so another permanent
  // child widget there would be reported as well.
  for (const QWidget* child : Scenario->Canvas().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    add(child->isVisible(), "the in-place text editor open");
  add(QApplication::activePopupWidget() != nullptr, "a menu open");
  return armed;
}

std::string TSheetRandomUser::SheetText(bool ids) {
  if (!HasSheet()) return "(no sheet open)";
  // The sheet's objects alone: its options (the sheet's size, grids, units) and
  // its template are the document's settings, which no undo takes back.
  TBaseToldanDataBase objects;
  // The clearing below works on this copy, so the open sheet keeps its options, template and
  // marks.
  objects.Assign(&Scenario->Sheet());
  const TBaseToldanDataBase defaults;
  objects.GetOption()->Assign(defaults.GetOption());
  objects.GetTemplateGraphics()->Clear();
  // A compile marks the hidden pins whose net it joined; a mark of the last
  // compile, not an edit.
  for (std::int32_t c = 0; c < objects.GetComponentCount(); ++c) {
    // Goes through the component's whole part list, not just the part shown, since the mark can
    // sit on a pin of any of them.
    const TSchComponent& component = *objects.GetComponent(c);
    for (std::int32_t p = 0; p < component.GetPartListCount(); ++p)
      if (const TPart* part = component.GetPart(p))
        for (TPin* pin : part->GetPins()) pin->SetConnectToUsed(0);
  }
  // The dots as the user sees them, by place: which of the connection junctions
  // met at a point shows the dot is the editor's own affair.
  std::string file = WholeSheet(objects);
  // When there is no dots line, rfind gives npos, and erase would throw at that position. The
  // smaller of the two is then the text's size, and nothing is erased.
  file.erase(std::min(file.size(), file.rfind("\ndots:")));
  return file + "\ndots:" + DotPlaces(objects) + kObjectsMark + ObjectLines(objects, ids);
}

namespace {

bool IsUndoStep(const RandomUserStep& step) {
  if (step.Kind == "checkpoint") return true;
  if (step.Kind == "key") return !step.Args.empty() && step.Args[0] == "Ctrl+Z";
  if (step.Kind == "menu") return step.Args.size() == 2 && step.Args[0] == "Edit" && step.Args[1] == "Undo";
  // The last argument holds the item's own caption, behind a popup step's place and submenus; a
  // part match is enough, as a caption may hold more than the word.
  if (step.Kind == "toolbar" || step.Kind == "popup")
    return !step.Args.empty() && step.Args.back().find("Undo") != std::string::npos;
  return false;
}

constexpr const char* kHistoryWord = "history ";

// The history a snapshot was taken in, and the sheet's text after it.
std::pair<int, std::string> SplitSnapshot(const std::string& snapshot) {
  // Asks whether the text starts with the word: "history 3", a newline and the text give 3 and the
  // text. A plain sheet text gives -1 and stays whole, so two of them count as the same history.
  if (snapshot.rfind(kHistoryWord, 0) != 0) return {-1, snapshot};
  const std::size_t end = snapshot.find('\n');
  return {std::atoi(snapshot.c_str() + std::string(kHistoryWord).size()),
          end == std::string::npos ? std::string() : snapshot.substr(end + 1)};
}

}  // namespace

void TSheetRandomUser::FollowHistory(const RandomUserStep& step) {
  // Kept as a bare address for comparing, and not followed, because the document it named may be
  // closed by now.
  const void* document = HasSheet() ? &Scenario->Sheet() : nullptr;
  // Only a sheet between commands is a state of the history: a carried
  // selection is put back by Esc.
  const bool empty = document != nullptr && Scenario->Frame().GetUndoLog().GetCanUndo() == 0 &&
                     Scenario->BetweenCommands();
  if (document != HistoryDocument) {
    // Another document in front: its history begins here only when it has
    // nothing to undo; else where it began is not known.
    HistoryDocument = document;
    ++HistoryNumber;
    HistoryBase = empty ? SheetText() : std::string();
    return;
  }
  // An empty log after some other step means that the undos now begin at this state, so it becomes
  // the new base. After an undo it means the old base was reached, and taking a new one would hide
  // a sheet that came back wrong. An unknown base is filled in either way.
  if (empty && (!IsUndoStep(step) || HistoryBase.empty())) {
    ++HistoryNumber;
    HistoryBase = SheetText();
  }
}

// The number moves in Start, FollowHistory and SaveAndReopen, so a snapshot belongs to the history
// as the latest Check left it.
std::string TSheetRandomUser::Snapshot() { return kHistoryWord + std::to_string(HistoryNumber) + "\n" + SheetText(); }

std::string TSheetRandomUser::Differences(const std::string& before, const std::string& after) {
  auto [historyBefore, textBefore] = SplitSnapshot(before);
  const auto [historyAfter, textAfter] = SplitSnapshot(after);
  // A snapshot of an earlier history: the undos can go back no further than
  // where the present one begins.
  if (historyBefore != historyAfter && historyAfter == HistoryNumber) {
    // Say the earlier snapshot is of history 2, and a command then emptied the log and began
    // history 3. Undoing from there leads back to the base of 3, so that base is compared instead.
    // With the base unknown nothing can be claimed, and the result is empty.
    if (HistoryBase.empty()) return {};
    textBefore = HistoryBase;
  }
  if (textBefore == textAfter) return {};
  const std::size_t markBefore = textBefore.find(kObjectsMark), markAfter = textAfter.find(kObjectsMark);
  if (markBefore == std::string::npos || markAfter == std::string::npos)
    return "one of the two has no sheet: " + textBefore.substr(0, 40) + " / " + textAfter.substr(0, 40);
  const std::string fileBefore = textBefore.substr(0, markBefore), fileAfter = textAfter.substr(0, markAfter);
  std::istringstream a(textBefore.substr(markBefore + std::string(kObjectsMark).size()));
  std::istringstream b(textAfter.substr(markAfter + std::string(kObjectsMark).size()));
  std::vector<std::string> linesBefore, linesAfter;
  for (std::string line; std::getline(a, line);) linesBefore.push_back(line);
  for (std::string line; std::getline(b, line);) linesAfter.push_back(line);
  std::string text;
  int shown = 0;
  // Compared as collections first, so a line that just changed its place in the list is not
  // reported as gone and come.
  const std::multiset<std::string> setBefore(linesBefore.begin(), linesBefore.end());
  const std::multiset<std::string> setAfter(linesAfter.begin(), linesAfter.end());
  // One counter serves both loops and also counts gone lines beyond the eight printed. With 3
  // lines gone, up to 13 new ones follow; the two together stay within 16.
  for (const std::string& line : linesBefore)
    if (setAfter.count(line) == 0 && shown++ < 8) text += "  was: " + line + "\n";
  for (const std::string& line : linesAfter)
    if (setBefore.count(line) == 0 && shown++ < 16) text += "  now: " + line + "\n";
  // The order of the objects is part of the comparison: equal lines in another sequence are a
  // difference of their own.
  if (text.empty() && linesBefore != linesAfter) text = "  the same objects in another order\n";
  if (!text.empty()) return text;
  // Reached when the object lines agree in content and order. If the sheet file agrees up to the
  // dots as well, the dots must be what differs, and they are named by place.
  const std::size_t dotsBefore = fileBefore.rfind("\ndots:"), dotsAfter = fileAfter.rfind("\ndots:");
  if (dotsBefore != std::string::npos && dotsAfter != std::string::npos &&
      fileBefore.substr(0, dotsBefore) == fileAfter.substr(0, dotsAfter)) {
    // The places whose dot came or went.
    const auto places = [](const std::string& text) {
      // The text starts at the word "dots:", and what follows its colon splits at white space:
      // "dots: 1,2 3,4" gives the places 1,2 and 3,4.
      std::istringstream words(text.substr(text.find(':') + 1));
      return std::set<std::string>(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    };
    const std::set<std::string> was = places(fileBefore.substr(dotsBefore + 1)), now = places(fileAfter.substr(dotsAfter + 1));
    std::string dots;
    int listed = 0;
    for (const std::string& place : was)
      if (now.count(place) == 0 && listed++ < 10) dots += "  a dot gone at " + place + "\n";
    for (const std::string& place : now)
      if (was.count(place) == 0 && listed++ < 20) dots += "  a dot come at " + place + "\n";
    return dots;
  }
  // What remains is a field that no object line prints, for instance a polygon's inner corner
  // within an unchanged box. If one text is the start of the other, the place is the shorter one's
  // length.
  std::size_t at = 0;
  while (at < fileBefore.size() && at < fileAfter.size() && fileBefore[at] == fileAfter[at]) ++at;
  return "  the sheet file differs from byte " + std::to_string(at) + " of " + std::to_string(fileBefore.size()) +
         " (" + std::to_string(fileAfter.size()) + " now), in fields the object lines do not show\n";
}

std::optional<std::string> TSheetRandomUser::SaveAndReopen() {
  // No value means the round trip could not be made; an empty text means it was made and nothing
  // differed. Callers have to keep the two apart.
  if (!HasSheet() || !Scenario->Frame().BetweenCommands()) return std::nullopt;
  // The file's objects and, apart, the whole file up to the dots (which the
  // objects' text holds by place).
  const auto wholeFile = [this] {
    std::string file = WholeSheet(Scenario->Sheet());
    return file.substr(0, file.rfind("\ndots:"));
  };
  const std::string before = SheetText(false);
  const std::string settingsBefore = wholeFile();
  // Used up to the save alone: the close may destroy this sheet, so the path is copied out before,
  // and the sheet is asked for again after the open.
  TToldanDataBase& sheet = Scenario->Sheet();
  const bool named = sheet.GetSaved() != 0 && !sheet.GetFileName().empty();
  // A document never saved gets a name of its own: a window may still hold an
  // earlier one, which File > Open would bring to the front instead.
  const std::string path = named ? sheet.GetFilePath() + sheet.GetFileName()
                                 : DocumentFolder() + "Reopened" + std::to_string(++Reopened) + ".Toldan";
  // The save's questions (a file to replace) answered Yes, the close's No; the
  // file dialogs name the document's own file.
  platform::ScopedMessageBoxHandler boxes(&Scenario->Boxes());
  platform::ScopedFileDialogHandler files(&Scenario->Files());
  // Drops answers left over from earlier steps, which would otherwise be given ahead of the ones
  // queued here.
  Scenario->Boxes().Clear();
  if (!named) Scenario->Files().PushSave(platform::SaveFileAnswer{path, 1});
  // Four are queued because the number of questions depends on the save; the unused ones are
  // cleared below, so that no Yes reaches the close.
  for (int i = 0; i < 4; ++i) Scenario->Boxes().Push(platform::MsgResult::Yes);
  // Picking the menu item is not enough: the modified mark must be down and the file must be on
  // disk, or the reopened file would not be this sheet.
  const bool saved = Scenario->Trigger("File", "Save") && HasSheet() && Scenario->Sheet().GetModified() == 0 &&
                     std::filesystem::exists(path);
  Scenario->Boxes().Clear();
  if (!saved) return std::nullopt;
  for (int i = 0; i < 4; ++i) Scenario->Boxes().Push(platform::MsgResult::No);
  if (!Scenario->Trigger("File", "Close")) return std::nullopt;
  Scenario->Files().Push(path);
  if (!Scenario->Trigger("File", "Open") || !HasSheet()) return std::nullopt;
  std::string differences = Differences(before, SheetText(false));
  const std::string settingsAfter = wholeFile();
  // SheetText resets the options and leaves out the template, so those are compared here from the
  // whole file. Object differences go first, as they would make the files differ as well.
  if (differences.empty() && settingsAfter != settingsBefore) {
    std::size_t at = 0;
    while (at < settingsBefore.size() && at < settingsAfter.size() && settingsBefore[at] == settingsAfter[at]) ++at;
    differences = "  the sheet's options or template differ from byte " + std::to_string(at) + " of the file\n";
  }
  // The reopened document's history begins here.
  HistoryDocument = &Scenario->Sheet();
  // The reopened sheet has an undo log of its own. With the new number, Differences holds earlier
  // snapshots to the base taken here and not to states that can no longer be reached by undo.
  ++HistoryNumber;
  HistoryBase = SheetText();
  return differences;
}

}  // namespace schematic::testing
