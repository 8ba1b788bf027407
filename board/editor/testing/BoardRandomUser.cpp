#include "board/editor/testing/BoardRandomUser.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "bench/SynthBoard.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace board::testing {

namespace {

using platform::testing::RandomUserFinding;
using platform::testing::RandomUserPoint;
using platform::testing::RandomUserRng;
using platform::testing::RandomUserStep;

// The snapshot of a window with no board open.
const std::string kNoBoard = "no board";

// Points kept at most on a board whose view holds more.
constexpr std::size_t kMostPoints = 3000;

// The 25,000-part synthetic board (9 x 9 pour tiles), built, poured and written
// once per process; empty when it could not be.
const std::string& LargeBoardFile() {
  static const std::string path = [] {
    const std::string file = bench::ScratchFolder("board-scenario") + "synth-25000.Brevan";
    return bench::SavePouredSynthBoard(25000, 9, file) ? file : std::string();
  }();
  return path;
}

std::string BoardFileOf(const std::string& document) {
  if (document == "sample") return std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan";
  std::string error;
  if (document == "medium") return Synth1000BoardFile(error);
  if (document == "large") return LargeBoardFile();
  return {};
}

TPoint Middle(TPoint a, TPoint b) {
  return {static_cast<std::int32_t>((std::int64_t{a.X} + b.X) / 2), static_cast<std::int32_t>((std::int64_t{a.Y} + b.Y) / 2)};
}

TPoint Centre(const TRect& r) { return Middle({r.Left, r.Top}, {r.Right, r.Bottom}); }

bool Meets(const TRect& r, const TRect& view) {
  return std::min(r.Left, r.Right) <= view.Right && std::max(r.Left, r.Right) >= view.Left &&
         std::min(r.Top, r.Bottom) <= view.Top && std::max(r.Top, r.Bottom) >= view.Bottom;
}

bool Inside(TPoint p, const TRect& view) {
  return p.X >= view.Left && p.X <= view.Right && p.Y >= view.Bottom && p.Y <= view.Top;
}

// The items of a popup as PopupChoose names them ("Submenu/Item"), those a
// user could pick as the popup last showed them.
void PopupItems(const QMenu& menu, const std::string& prefix, std::vector<std::string>& items) {
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
    const std::string caption = prefix + CleanCaption(a->text());
    if (a->menu() != nullptr)
      PopupItems(*a->menu(), caption + "/", items);
    else
      items.push_back(caption);
  }
}

// Why a popup item is never chosen (empty: it may be).
std::string PopupExcluded(std::string_view item) {
  // The footprint editor is started as a program of its own and the board stays
  // locked until it answers.
  if (item.find("Fotrel") != std::string_view::npos) return "starts the footprint editor and waits for it";
  return {};
}

// The words of a step, read back: a number, or nullopt.
std::optional<std::int32_t> Number(const std::vector<std::string>& args, std::size_t i) {
  if (i >= args.size()) return std::nullopt;
  try {
    std::size_t used = 0;
    const long long v = std::stoll(args[i], &used);
    if (used != args[i].size()) return std::nullopt;
    return static_cast<std::int32_t>(v);
  } catch (...) {
    return std::nullopt;
  }
}

// The board's layer tabs (not the documents' tab strip).
std::vector<QTabBar*> LayerTabBars(TMainForm& form) {
  std::vector<QTabBar*> bars;
  for (QTabBar* bar : form.findChildren<QTabBar*>())
    if (bar != form.GetTabStrip() && bar->isVisible()) bars.push_back(bar);
  return bars;
}

// Runs `body` with the gtest failures it raises taken, not reported: their texts.
template <class F>
std::vector<std::string> FailuresOf(F&& body) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    body();
  }
  std::vector<std::string> texts;
  for (int i = 0; i < results.size(); ++i)
    if (results.GetTestPartResult(i).failed()) texts.push_back(results.GetTestPartResult(i).message());
  return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += (all.empty() ? "" : "\n") + t;
  return all;
}

}  // namespace

TBoardRandomUser::TBoardRandomUser() = default;
TBoardRandomUser::~TBoardRandomUser() { Stop(); }

std::vector<std::string> TBoardRandomUser::Documents() const { return {"sample", "medium", "large"}; }

bool TBoardRandomUser::Start(const std::string& document, std::function<int(QDialog&)> answerDialog) {
  Stop();
  const std::string file = BoardFileOf(document);
  if (file.empty()) return false;
  Document = document;
  Scenario = std::make_unique<TScenario>(file);
  Scenario->OnDialog(std::move(answerDialog));
  return Scenario->Open();
}

void TBoardRandomUser::Stop() {
  Scenario.reset();
  Held = Qt::NoButton;
  Kept = 0;
  LastKept = {};
  KeptBoards.clear();
}

QMainWindow& TBoardRandomUser::Window() { return Scenario->Form(); }

std::string TBoardRandomUser::DocumentFolder() const { return Scenario->ProgramFolder() + "boards/"; }

bool TBoardRandomUser::Trigger(const std::string& menu, const std::string& item) {
  const bool triggered = Scenario->Trigger(menu, item);
  // The connections it lays anew are not part of the undo history: Undo of the
  // steps before it does not take them back.
  if (triggered && menu == "Tools" && item == "Length Minimization") ++UnrecordedEdits;
  return triggered;
}

bool TBoardRandomUser::HasBoard() const {
  return Scenario && Scenario->Form().ActiveFrame() != nullptr && Scenario->Frame().GetDatabase() != nullptr;
}

void TBoardRandomUser::Key(int key, Qt::KeyboardModifiers modifiers) {
  if (HasBoard()) {
    Scenario->Key(key, modifiers);
    return;
  }
  // No board open (the last one closed): the key goes to the window alone.
  platform::testing::KeyClickWhereFocused(Scenario->Form(), Scenario->Form(), key, modifiers);
  TScenario::ProcessEvents();
}

// With no board open there is no canvas: the mouse has nothing to point at.
void TBoardRandomUser::MoveTo(TPoint at, Qt::KeyboardModifiers modifiers) {
  if (HasBoard()) Scenario->MoveTo(at, modifiers);
}

void TBoardRandomUser::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!HasBoard()) return;
  Held |= button;
  Scenario->Press(at, button, modifiers);
}

void TBoardRandomUser::DragTo(TPoint at, Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
  // The scenario sends a move with the buttons it holds.
  if (HasBoard()) Scenario->MoveTo(at, modifiers);
}

void TBoardRandomUser::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!HasBoard()) return;
  Held &= ~Qt::MouseButtons(button);
  Scenario->Release(at, button, modifiers);
}

void TBoardRandomUser::DoubleClick(TPoint at, Qt::KeyboardModifiers modifiers) {
  if (HasBoard()) Scenario->DoubleClick(at, modifiers);
}

void TBoardRandomUser::Wheel(TPoint at, int delta, Qt::KeyboardModifiers modifiers) {
  if (HasBoard()) Scenario->Wheel(at, delta, modifiers);
}

std::vector<RandomUserPoint> TBoardRandomUser::Points() {
  std::vector<RandomUserPoint> points;
  if (!HasBoard()) return points;
  TBrevanDatabase& db = Scenario->Board();
  const auto [low, high] = ViewBox();
  // A margin round the view: a drag may start just outside it.
  const std::int64_t margin = (std::int64_t{high.X} - low.X) / 10;
  const auto grown = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const TRect view{grown(low.X - margin), grown(high.Y + margin), grown(high.X + margin), grown(low.Y - margin)};
  const auto add = [&](TPoint p, std::string what) {
    if (Inside(p, view)) points.push_back({p, std::move(what)});
  };

  if (TPCBComponentClass* all = db.GetComponentSystem().AllComponents())
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
      TPCBComponent* c = all->GetComponent(i);
      if (c == nullptr) continue;
      TRect box{0, 0, 0, 0};
      c->GetBoxWithTexts(box);
      if (!Meets(box, view)) continue;
      const std::string name = c->GetID() == 0 ? "free" : c->GetDesignator().GetText();
      add(c->GetPosition(), "origin " + name);
      add(Centre(c->GetBox()), "body " + name);
      add({c->GetBox().Right, c->GetBox().Top}, "body corner " + name);
      if (c->GetID() != 0) {
        add(Centre(c->GetDesignator().GetBox()), "designator " + name);
        add(Centre(c->GetComment().GetBox()), "comment " + name);
      }
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
        const TElecPad* pad = c->GetPad(p);
        const std::string padName = "pad " + name + "-" + pad->GetName();
        add(pad->GetPosition(), padName);
        TRect padBox{0, 0, 0, 0};
        if (pad->GetLayerBox(kTopLayer, padBox) || pad->GetLayerBox(kBottomLayer, padBox)) {
          add({padBox.Right, pad->GetPosition().Y}, padName + " edge");
          add({pad->GetPosition().X, padBox.Top}, padName + " edge");
        }
      }
    }

  if (TNetClass* nets = db.GetNetSystem().AllNets())
    for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
      const TSingleNet* net = nets->GetNet(n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
          const TTrackSeg* seg = track->GetSeg(s);
          add(seg->GetStartPoint(), "track end " + net->GetName());
          add(seg->GetEndPoint(), "track end " + net->GetName());
          add(Middle(seg->GetStartPoint(), seg->GetEndPoint()), "track middle " + net->GetName());
        }
        for (std::int32_t v = 0; v < track->GetViaCount(); ++v) add(track->GetVia(v)->GetPosition(), "via " + net->GetName());
      }
    }

  const auto& planar = db.GetPlanarSystem();
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i)
    add(Centre(planar.GetText(i)->GetBox()), "text " + planar.GetText(i)->GetText());
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
    const TPCBLine* line = planar.GetLine(i);
    add({line->GetX1(), line->GetY1()}, "line end");
    add({line->GetX2(), line->GetY2()}, "line end");
  }

  const auto corners = [&](const TPCBBoardOutLine* outline, const std::string& what) {
    for (std::int32_t i = 0; outline != nullptr && i < outline->GetLineCount(); ++i) {
      add(outline->GetLine(i)->GetStartPoint(), what + " corner");
      add(Middle(outline->GetLine(i)->GetStartPoint(), outline->GetLine(i)->GetEndPoint()), what + " edge");
    }
  };
  TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    if (TSmartCopper* pour = pours.GetSmartCopper(i)) corners(pour->GetOutLine(), "pour outline");
  corners(db.GetBoardSystem().GetBoardOutLine(), "board outline");

  if (points.size() > kMostPoints) {
    // Every k-th, so that the kept points spread over the view.
    std::vector<RandomUserPoint> some;
    const std::size_t step = (points.size() + kMostPoints - 1) / kMostPoints;
    for (std::size_t i = 0; i < points.size(); i += step) some.push_back(std::move(points[i]));
    points = std::move(some);
  }
  return points;
}

std::pair<TPoint, TPoint> TBoardRandomUser::ViewBox() {
  if (!HasBoard()) return {{0, 0}, {0, 0}};
  const QWidget& canvas = Scenario->Canvas();
  const TPoint a = Scenario->ToBoard(QPoint(0, canvas.height() - 1));
  const TPoint b = Scenario->ToBoard(QPoint(canvas.width() - 1, 0));
  return {{std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.X, b.X), std::max(a.Y, b.Y)}};
}

std::int32_t TBoardRandomUser::UnitsPerPixel() { return HasBoard() ? Scenario->UnitsPerPixel() : 1; }

std::optional<RandomUserStep> TBoardRandomUser::Propose(RandomUserRng& rng) {
  if (!HasBoard()) return std::nullopt;
  RandomUserStep step;
  const int kind = rng.Below(10);
  if (kind < 7) {
    // A right click at a point of the board, and an item of the popups as they
    // last showed (the item may not be there this time: the popup then closes).
    TImgBrevanFrame& frame = Scenario->Frame();
    std::vector<std::string> items;
    for (const QMenu* menu : {frame.TrackMenu.get(), frame.Fig2OprateMenu.get(), frame.SelFilterMenu.get()})
      if (menu != nullptr) PopupItems(*menu, "", items);
    std::erase_if(items, [](const std::string& item) { return !PopupExcluded(item).empty(); });
    const std::vector<RandomUserPoint> points = Points();
    if (items.empty() || points.empty()) return std::nullopt;
    const RandomUserPoint& at = rng.Pick(points);
    step.Kind = "popup";
    step.Args = {std::to_string(at.At.X), std::to_string(at.At.Y), rng.Pick(items)};
    step.Note = at.What;
  } else if (kind < 9) {
    std::vector<std::string> tabs;
    for (const QTabBar* bar : LayerTabBars(Scenario->Form()))
      for (int i = 0; i < bar->count(); ++i) tabs.push_back(bar->tabText(i).toStdString());
    if (tabs.empty()) return std::nullopt;
    step.Kind = "layer";
    step.Args = {rng.Pick(tabs)};
  } else {
    step.Kind = "pane";
    step.Args = {rng.Chance(50) ? "nets" : "components"};
  }
  return step;
}

bool TBoardRandomUser::Perform(const RandomUserStep& step) {
  if (!HasBoard()) return step.Kind == "popup" || step.Kind == "layer" || step.Kind == "pane";
  if (step.Kind == "popup") {
    const auto x = Number(step.Args, 0), y = Number(step.Args, 1);
    if (!x || !y || step.Args.size() < 3 || !PopupExcluded(step.Args[2]).empty()) return false;
    Scenario->PopupChoose({*x, *y}, step.Args[2]);
    return true;
  }
  if (step.Kind == "layer") {
    if (step.Args.empty()) return false;
    Scenario->ClickLayerTab(step.Args[0]);
    return true;
  }
  if (step.Kind == "pane") {
    if (step.Args.empty() || (step.Args[0] != "nets" && step.Args[0] != "components")) return false;
    ChooseBrowserClass(Scenario->Form(), step.Args[0] == "nets" ? 0 : 1);
    return true;
  }
  return false;
}

std::vector<std::string> TBoardRandomUser::ExtraKeys() const {
  // The via and layer keys, the display switches and the one-key popups of
  // the main window (MainFormKeys.cpp).
  return {"*",       "L", "Shift+S", "Shift+E", "G", "Q",    "Shift+Space", "Backspace", "Home", "End",
          "Shift+V", "A", "D",       "E",       "F", "J",    "M",           "O",         "P",    "R",
          "S",       "T", "U",       "V",       "W", "F2",   "F3",          "Ctrl+M",    "Ctrl+F", "Ctrl+G",
          "Ctrl+Home", "Alt+B", "Alt+V", "Shift+F4"};
}

std::string TBoardRandomUser::Excluded(const std::string& menu, const std::string& item) const {
  // Its report of the two netlists is shown by the desktop's viewer (xdg-open).
  if (menu == "Design/Netlist" && item == "Compare NetList") return "opens the report in the desktop's viewer";
  // The editor takes the nets away without recording them: Undo is not meant to bring them back.
  if (menu == "Design/Netlist" && item == "Remve All Nets") return "removes the nets outside the undo history";
  return {};
}

std::vector<RandomUserFinding> TBoardRandomUser::Check(const RandomUserStep&) {
  std::vector<RandomUserFinding> findings;
  if (!HasBoard()) return findings;
  TScenario::ProcessEvents();
  // With the online check off (as a new user has it) a move may bring copper
  // of two nets together and leave a pour unpoured: the user's work, not a
  // fault. The lists and the tracks' ends hold whatever the user does.
  TBoardCheckOptions options;
  options.Clearances = false;
  options.Pours = false;
  // A spin under way turns the components themselves (a move carries copies):
  // the ends of the tracks on their pads are stretched or joined by flying
  // lines as the spin is committed, and checked then.
  const TImgBrevanFrame& frame = Scenario->Frame();
  options.Ends = !(frame.EditTool == SpinSelection && frame.SelectionLifted == 1);
  const TBoardCheckReport report = CheckBoard(Scenario->Board(), options);
  if (!report.Clean()) findings.push_back({"document", report.Text()});
  const std::vector<std::string> screen = FailuresOf([&] { Scenario->CheckScreen("the check after the step"); });
  if (!screen.empty()) findings.push_back({"screen", Joined(screen)});
  return findings;
}

std::string TBoardRandomUser::HalfArmed() {
  if (!HasBoard()) return {};
  const TImgBrevanFrame& f = Scenario->Frame();
  std::vector<std::string> left;
  // A tool whose Escape steps back a stage keeps itself through it (PolygonCrossed):
  // a polygon that crosses itself ("Sorry! Have Cross Point"), a datum dimension
  // and a connection taken back point by point; a further Escape or a right
  // click ends it.
  const bool steppedBack = f.PolygonCrossed == 1;
  if (f.PlaceTool != 0 && !steppedBack) left.push_back("placing tool " + std::to_string(f.PlaceTool) + " armed");
  // The rotate picks stay through Escape, each click turning what it picks; a right click ends them.
  const bool rotatePick = f.EditTool == RotateComponentPick || f.EditTool == RotateAboutPointPick;
  // A pick mode a placing tool was started over ends with that tool, so it
  // stays while the tool keeps itself through a step back.
  const bool keptWithTool = steppedBack && f.PlaceTool != 0;
  if (f.EditTool != 0 && !rotatePick && !keptWithTool) left.push_back("editing tool " + std::to_string(f.EditTool) + " armed");
  if (f.MoveBox != nullptr && f.MoveBox->GetActive() != 0) left.push_back("a block floats with the pointer");
  if (f.SelectionLifted != 0) left.push_back("the selection is lifted");
  if (f.DragMoving != 0) left.push_back("a drag moves objects");
  if (f.AreaPickActive != 0) left.push_back("an area pick is under way");
  if (f.DragSelectActive != 0) left.push_back("a selection band is drawn");
  if (f.PanActive != 0) left.push_back("a pan is under way");
  if (Held != Qt::NoButton) left.push_back("a mouse button is held");
  if (QApplication::activePopupWidget() != nullptr) left.push_back("a popup is up");
  return Joined(left);
}

std::uint64_t TBoardRandomUser::HistoryMark() {
  if (!HasBoard() || !Scenario->Frame().UndoLog) return 0;
  const TCommandManger& log = *Scenario->Frame().UndoLog;
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&log)) * 1000003u + log.GetClearCount() +
         UnrecordedEdits * 7919u;
}

std::string TBoardRandomUser::Snapshot() {
  if (!HasBoard()) return kNoBoard;
  // The large board's file is some 90 MB: while no edit marked it modified since
  // the last one kept (the engine asks before every step while nothing is to
  // undo), that one stands.
  const TBrevanDatabase* db = &Scenario->Board();
  if (Document == "large" && db == LastKept.Board && db->GetChangeCount() == LastKept.Changes &&
      !LastKept.Name.empty())
    return LastKept.Name;
  const std::string name = "snapshot-" + std::to_string(++Kept);
  if (!Scenario->KeepBoard(name)) return {};
  LastKept = {db, db->GetChangeCount(), name};
  KeptBoards[name] = db;
  return name;
}

std::string TBoardRandomUser::Differences(const std::string& before, const std::string& after) {
  if (before == kNoBoard || after == kNoBoard)
    return before == after ? std::string() : "a board is open in one of the two states only";
  if (before.empty() || after.empty()) return "a board was not written";
  // The run keeps one board as its base while the user may work on another
  // window's (File > New, a click on the other window): two boards, not two
  // states of one, and nothing to compare.
  if (KeptBoards[before] != KeptBoards[after]) return {};
  const std::string folder = Scenario->ProgramFolder() + "replay/";
  const std::unique_ptr<TBrevanDatabase> a = OpenBoardFile(folder, "kept-" + before + ".Brevan");
  const std::unique_ptr<TBrevanDatabase> b = OpenBoardFile(folder, "kept-" + after + ".Brevan");
  if (!a || !b) return "a kept board could not be read back";
  // The unit, grids, snap, origin and the layers' settings (current layer,
  // display, the flags the tools and the layer dialogs set) are settings the
  // history does not hold (they change from the View and Edit > Origin menus,
  // the layer tabs, the dialogs and keys between edits): not compared, nor the
  // grid lines drawn from them.
  a->GetBoardOption() = b->GetBoardOption();
  a->SetOrigin(b->GetOrigin());
  a->GetLayerStack().Assign(&b->GetLayerStack());
  a->GetLayerStack().SetCurrentLayer(b->GetLayerStack().GetCurrentLayerCode());
  a->GetLayerStack().SetOption(b->GetLayerStack().GetOption());
  // Whether a flying line is shown is a view setting too (View > Connections
  // shows and hides them between edits, outside the history).
  TNetClass* netsA = a->GetNetSystem().AllNets();
  const TNetClass* netsB = b->GetNetSystem().AllNets();
  for (std::int32_t n = 0; netsA != nullptr && netsB != nullptr && n < std::min(netsA->GetNetCount(), netsB->GetNetCount()); ++n) {
    TSingleNet& netA = *netsA->GetNet(n);
    const TSingleNet& netB = *netsB->GetNet(n);
    for (std::int32_t t = 0; t < std::min(netA.GetTrackCount(), netB.GetTrackCount()); ++t)
      for (std::int32_t f = 0; f < std::min(netA.GetTrack(t)->GetFlyCount(), netB.GetTrack(t)->GetFlyCount()); ++f)
        netA.GetTrack(t)->GetFly(f)->SetVisible(netB.GetTrack(t)->GetFly(f)->GetVisible());
  }
  a->RefreshBoardExtents();
  b->RefreshBoardExtents();
  const TBoardDifferences differences = CompareBoards(*a, *b);
  return differences.Empty() ? std::string() : differences.Text();
}

std::optional<std::string> TBoardRandomUser::SaveAndReopen() {
  if (!HasBoard()) return std::nullopt;
  TMainForm& form = Scenario->Form();
  TImgBrevanFrame* edited = form.ActiveFrame();
  const std::string kept = "before-save-" + std::to_string(++Saves);
  TBrevanDatabase& db = *edited->GetDatabase();
  namespace fs = std::filesystem;
  // A board never saved is saved where the opened one lies.
  const bool named = !db.GetDocumentName().empty() && !db.GetDocumentFolder().empty();
  const std::string path = named ? db.GetDocumentFolder() + db.GetDocumentName() : DocumentFolder() + kept + Extension();
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler fileScope(&files);
  if (!named) files.PushSave(platform::SaveFileAnswer{path, 1});
  std::error_code error;
  const auto writtenBefore = fs::last_write_time(path, error);
  const bool existed = !error;
  if (!Scenario->Trigger("File", "Save")) return std::nullopt;
  const auto writtenAfter = fs::last_write_time(path, error);
  if (error || (existed && writtenAfter == writtenBefore)) return std::nullopt;
  // Kept once saved: the save brings the flying lines and their plane marks up
  // to date before it writes (an edit may leave them behind), and the file
  // holds the board as that made it.
  if (!Scenario->KeepBoard(kept)) return std::nullopt;

  // The saved file opened again beside it, under a name of its own (the same
  // path would only bring the open board forward).
  const std::string copy = DocumentFolder() + "reopened-" + std::to_string(Saves) + Extension();
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error);
  if (error) return std::nullopt;
  files.Push(copy);
  if (!Scenario->Trigger("File", "Open") || form.ActiveFrame() == edited || form.ActiveFrame() == nullptr ||
      form.ActiveFrame()->GetDatabase() == nullptr)
    return std::nullopt;
  const std::string differences = Scenario->DifferencesFromKept(kept);
  // The copy closed again.
  platform::ScriptedMessageBox boxes;
  for (int i = 0; i < 4; ++i) boxes.Push(platform::MsgResult::No);
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  Scenario->Trigger("File", "Close");
  return differences;
}

}  // namespace board::testing
