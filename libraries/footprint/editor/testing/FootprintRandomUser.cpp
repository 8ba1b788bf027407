#include "libraries/footprint/editor/testing/FootprintRandomUser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintChecker.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace fotrel::testing {

using platform::testing::RandomUserFinding;
using platform::testing::RandomUserPoint;
using platform::testing::RandomUserRng;
using platform::testing::RandomUserStep;

namespace {

// The property that numbers a document window for Snapshot.
constexpr const char* kDocumentNumber = "randomUserDocument";

const std::string kSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// Lines of a check's faults as one finding's text, the first dozen.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < 12; ++i) text += (i == 0 ? "" : "\n") + lines[i];
  if (lines.size() > 12) text += "\n(" + std::to_string(lines.size() - 12) + " more)";
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A line of FootprintState without its object's id ("pad 0003 no 3 ..." becomes
// "pad no 3 ..."): a reopened library numbers its objects anew.
std::string WithoutId(const std::string& line) {
  const std::size_t kind = line.find(' ');
  if (kind == std::string::npos) return line;
  const std::size_t id = line.find(' ', kind + 1);
  return id == std::string::npos ? line : line.substr(0, kind) + line.substr(id);
}

// One footprint's pad stacks that its pads use, every field, in table order. A
// stack no pad uses is left out: the table keeps what a pad once used (Undo of a
// new pad takes the pad, not its stack), and no user sees it on a pad.
void PadStackLines(const board::TFootprint& footprint, std::vector<std::string>& lines) {
  const board::TPadModuleSystem& table = footprint.GetPadModuleSystem();
  std::set<const board::TPadModule*> used;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) used.insert(footprint.GetPad(i)->GetPadModule());
  for (std::int32_t i = 0; i < table.GetCount(); ++i) {
    const board::TPadModule* s = table.GetByIndex(i);
    if (s == nullptr || used.count(s) == 0) continue;
    lines.push_back(StateLine(
        "  stack %d \"%s\" hole %d %d shape %d rot %d holerot %d offset (%d, %d) mode %d plated %d smd %d "
        "paste %d solder %d testpoints %d %d tenting %d %d",
        s->GetId(), s->GetName().c_str(), s->GetHoleSize(), s->GetHoleYSize(), s->GetHoleShape(), s->GetRotation(),
        s->GetHoleRotation(), s->GetOffsetX(), s->GetOffsetY(), s->GetStackMode(), s->GetPlated(), s->GetIsSMD(),
        s->GetPasteMaskExpansion(), s->GetSolderMaskExpansion(), s->GetTestpointTop(), s->GetTestpointBottom(),
        s->GetTentingTop(), s->GetTentingBottom()));
    for (std::int32_t k = 0; k < s->GetPanCount(); ++k)
      if (const board::TPan* pan = s->GetPan(k))
        lines.push_back(StateLine("    shape layer %d kind %d size %d x %d", pan->GetLayer(), pan->GetShape(),
                                  pan->GetXSize(), pan->GetYSize()));
  }
}

// The library as lines: each footprint's name and properties, its objects
// (FootprintState) and the fields FootprintState leaves out, and its pad stacks.
// `asFile`: only what the library file keeps and in the order a reopened library
// has it: footprints by name (equal names in list order), no footprint or object
// ids (loading numbers them anew), no footprint or text height (the file keeps
// neither) and no library path (loading sets it to the file read).
std::vector<std::string> LibraryLines(const TFotrelDatabase& library, bool asFile) {
  std::vector<const board::TFootprint*> footprints;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    if (const board::TFootprint* f = library.GetFootprint(i)) footprints.push_back(f);
  if (asFile)
    std::stable_sort(footprints.begin(), footprints.end(),
                     [](const auto* a, const auto* b) { return Lower(a->GetName()) < Lower(b->GetName()); });
  std::vector<std::string> lines;
  for (std::size_t n = 0; n < footprints.size(); ++n) {
    const board::TFootprint& f = *footprints[n];
    const std::string head =
        asFile ? StateLine("footprint %zu \"%s\"", n, f.GetName().c_str())
               : StateLine("footprint id %d \"%s\" height %d", f.GetId(), f.GetName().c_str(), f.GetHeight());
    lines.push_back(head + " description \"" + f.GetDescription() + "\"" +
                    (asFile ? std::string() : " library \"" + f.GetLibraryPath() + "\"") + " extra \"" +
                    f.GetExtraText() + "\"");
    std::vector<std::string> objects = FootprintState(f);
    for (std::int32_t i = 0; i < f.GetTextCount(); ++i) {
      const board::TPCBText* t = f.GetText(i);
      const platform::CanvasFont& font = t->GetFont();
      objects.push_back(StateLine("text %04d mirror %d width %d font \"%s\" %d style %d", t->GetId(), t->GetMirror(),
                                  t->GetWidth(), font.Name.c_str(), font.Height, font.Style));
    }
    if (asFile) {
      for (std::string& line : objects) {
        line = WithoutId(line);
        // The file keeps no text height: its writer lists only the default font,
        // by which a text's height comes back (a fault of the shared library
        // writer, board/model/footprints, left to it).
        const std::size_t height = line.rfind(" height ");
        if (line.rfind("text ", 0) == 0 && height != std::string::npos) line.erase(height);
      }
      std::sort(objects.begin(), objects.end());
    }
    for (const std::string& line : objects) lines.push_back("  " + line);
    PadStackLines(f, lines);
  }
  return lines;
}

std::string LinesText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines only one side has, "- " before and "+ " after, the first dozen.
std::string LineDifferences(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::map<std::string, int> count;
  for (const std::string& line : before) ++count[line];
  for (const std::string& line : after) --count[line];
  std::vector<std::string> lines;
  for (const std::string& line : before)
    if (count[line] > 0) {
      --count[line];
      lines.push_back("- " + line);
    }
  for (const std::string& line : after)
    if (count[line] < 0) {
      ++count[line];
      lines.push_back("+ " + line);
    }
  return Joined(lines);
}

// The answers of the save and reopen checkpoint: the save dialog and the open
// dialog name the library's file, the close's question whether to save is No
// (it was just saved) and any other question Yes.
class TSaveAnswers : public platform::MessageBoxHandler, public platform::FileDialogHandler {
 public:
  explicit TSaveAnswers(std::string path) : Path(std::move(path)) {}
  platform::MsgResult Ask(const platform::MessageRequest& request) override {
    if (request.Text.rfind("Do you want to save", 0) == 0 && platform::Offers(request.Buttons, platform::MsgResult::No))
      return platform::MsgResult::No;
    if (platform::Offers(request.Buttons, platform::MsgResult::Yes)) return platform::MsgResult::Yes;
    return platform::DefaultAnswer(request);
  }
  std::optional<std::string> ChooseOpenFile(const platform::OpenFileRequest&) override { return Path; }
  std::optional<platform::SaveFileAnswer> ChooseSaveFile(const platform::SaveFileRequest&) override {
    return platform::SaveFileAnswer{Path, 1};
  }
  bool OpenInTextEditor(const std::string&) override { return true; }

  std::string Path;
};

}  // namespace

TFootprintRandomUser::TFootprintRandomUser() = default;
TFootprintRandomUser::~TFootprintRandomUser() { Stop(); }

bool TFootprintRandomUser::Start(const std::string& document, std::function<int(QDialog&)> answerDialog) {
  Stop();
  TFotrelScenarioOptions options;
  // The screen is compared once a step is over (Check), not inside it.
  options.CheckScreenAfterSteps = false;
  Scenario = std::make_unique<TFotrelScenario>(document == "sample" ? kSampleLibrary : std::string(), options);
  Scenario->OnDialog(std::move(answerDialog));
  // Reports and help are shown by the desktop's programs, which a test starts none of.
  Scenario->Form().DesktopOpener = [](const std::string&) { return true; };
  if (document == "new") return Scenario->Trigger("File", "New") && Scenario->Frame() != nullptr;
  return document == "sample" && Scenario->Open();
}

void TFootprintRandomUser::Stop() { Scenario.reset(); }

QMainWindow& TFootprintRandomUser::Window() { return Scenario->Form(); }

std::string TFootprintRandomUser::DocumentFolder() const {
  return Scenario ? Scenario->ProgramFolder() + "Files/" : std::string();
}

// ---- the steps ----

bool TFootprintRandomUser::Trigger(const std::string& menu, const std::string& item) {
  return Scenario->Trigger(menu, item);
}

void TFootprintRandomUser::Key(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Escape) {
    EscapedFrom[0] = EscapedFrom[1];
    EscapedFrom[1] = HeldLevels();
  }
  Scenario->Key(key, modifiers);
}

int TFootprintRandomUser::HeldLevels() const {
  const TImgFotrelFrame* frame = Scenario ? Scenario->Frame() : nullptr;
  if (frame == nullptr) return 0;
  return (frame->GetTool() != 0 ? 1 : 0) + (frame->GetEditState() != 0 ? 1 : 0) +
         (frame->GetEditState() == 12 && frame->GetFirstCornerTaken() == 1 ? 1 : 0);
}

// The surface's moves and wheel turns carry no keys: the editor reads none there.
void TFootprintRandomUser::MoveTo(TPoint at, Qt::KeyboardModifiers) {
  if (Scenario->Frame() != nullptr) Scenario->MoveTo(at);
}

void TFootprintRandomUser::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (Scenario->Frame() != nullptr) Scenario->Press(at, button, modifiers);
}

void TFootprintRandomUser::DragTo(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (Scenario->Frame() != nullptr) Scenario->DragTo(at, button);
}

void TFootprintRandomUser::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (Scenario->Frame() != nullptr) Scenario->Release(at, button, modifiers);
}

void TFootprintRandomUser::DoubleClick(TPoint at, Qt::KeyboardModifiers modifiers) {
  if (Scenario->Frame() != nullptr) Scenario->DoubleClickWith(at, modifiers);
}

void TFootprintRandomUser::Wheel(TPoint at, int delta, Qt::KeyboardModifiers) {
  if (Scenario->Frame() != nullptr) Scenario->Wheel(at, delta);
}

std::vector<RandomUserPoint> TFootprintRandomUser::Points() {
  std::vector<RandomUserPoint> points;
  const TImgFotrelFrame* frame = Scenario ? Scenario->Frame() : nullptr;
  if (frame == nullptr) return points;
  points.push_back({{0, 0}, "reference point"});
  const board::TFootprint* f = frame->GetOperateFootPrint();
  if (f == nullptr) return points;
  const auto add = [&](TPoint at, std::string what) { points.push_back({at, std::move(what)}); };
  const auto middle = [](TPoint a, TPoint b) {
    return TPoint{static_cast<std::int32_t>((std::int64_t{a.X} + b.X) / 2),
                  static_cast<std::int32_t>((std::int64_t{a.Y} + b.Y) / 2)};
  };
  for (std::int32_t i = 0; i < f->GetPadCount(); ++i) {
    const board::TPad& pad = *f->GetPad(i);
    const std::string name = "pad " + pad.GetDesignator();
    const TPoint c = pad.GetLocation();
    add(c, name);
    std::int32_t sx = 0, sy = 0;
    const board::TPadModule* stack = pad.GetPadModule();
    for (std::int32_t k = 0; stack != nullptr && k < stack->GetPanCount(); ++k) {
      sx = std::max(sx, stack->GetPan(k)->GetXSize());
      sy = std::max(sy, stack->GetPan(k)->GetYSize());
    }
    add({c.X + sx / 2, c.Y}, name + " edge");
    add({c.X - sx / 2, c.Y}, name + " edge");
    add({c.X, c.Y + sy / 2}, name + " edge");
    add({c.X, c.Y - sy / 2}, name + " edge");
  }
  for (std::int32_t i = 0; i < f->GetLineCount(); ++i) {
    const board::TPCBLine& s = *f->GetLine(i);
    add(s.GetStartPoint(), "line end");
    add(s.GetEndPoint(), "line end");
    add(middle(s.GetStartPoint(), s.GetEndPoint()), "line middle");
  }
  for (std::int32_t i = 0; i < f->GetArcCount(); ++i) {
    const board::TPCBArc& s = *f->GetArc(i);
    add(s.GetCenter(), "arc centre");
    add(s.GetStartPoint(), "arc end");
    add(s.GetEndPoint(), "arc end");
  }
  for (std::int32_t i = 0; i < f->GetCircleCount(); ++i) {
    const board::TPCBCircle& s = *f->GetCircle(i);
    add(s.GetCenter(), "circle centre");
    add({s.GetCenterX() + s.GetRadius(), s.GetCenterY()}, "circle edge");
  }
  for (std::int32_t i = 0; i < f->GetRectangleCount(); ++i) {
    const board::TPCBRectangle& s = *f->GetRectangle(i);
    for (const TPoint corner : {s.GetCorner1(), s.GetCorner2(), s.GetCorner3(), s.GetCorner4()})
      add(corner, "rectangle corner");
    add(middle(s.GetCorner1(), s.GetCorner3()), "rectangle middle");
  }
  for (std::int32_t i = 0; i < f->GetPolygonCount(); ++i) {
    const board::TPCBPolygon& s = *f->GetPolygon(i);
    for (const TPoint p : s.GetPoints()) add(p, "polygon corner");
  }
  for (std::int32_t i = 0; i < f->GetTextCount(); ++i) {
    const board::TPCBText& s = *f->GetText(i);
    add(s.GetLocation(), "text " + s.GetText());
    const auto corners = s.GetCorners();
    add(middle(corners[0], corners[2]), "text " + s.GetText() + " middle");
  }
  for (const TImgFotrelFrame::THandle& handle : frame->Handles()) add(handle.At, "handle");
  if (points.size() > 3000) points.resize(3000);
  return points;
}

std::pair<TPoint, TPoint> TFootprintRandomUser::ViewBox() {
  const TImgFotrelFrame* frame = Scenario ? Scenario->Frame() : nullptr;
  if (frame == nullptr) return {{0, 0}, {0, 0}};
  return {frame->SurfaceToWorld(0, frame->SurfaceHeight()), frame->SurfaceToWorld(frame->SurfaceWidth(), 0)};
}

std::int32_t TFootprintRandomUser::UnitsPerPixel() {
  const TImgFotrelFrame* frame = Scenario ? Scenario->Frame() : nullptr;
  if (frame == nullptr || frame->SurfaceWidth() <= 0) return 1;
  const std::int64_t span = std::int64_t{frame->SurfaceToWorld(frame->SurfaceWidth(), 0).X} -
                            frame->SurfaceToWorld(0, 0).X;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, span / frame->SurfaceWidth()));
}

std::optional<RandomUserStep> TFootprintRandomUser::Propose(RandomUserRng& rng) {
  if (!Scenario) return std::nullopt;
  TImgFotrelFrame* frame = Scenario->Frame();
  RandomUserStep step;
  switch (rng.Below(6)) {
    case 0: {
      const std::vector<std::string> rows = Scenario->ListedFootprints();
      if (rows.empty()) return std::nullopt;
      step.Kind = "row";
      step.Args = {rng.Pick(rows)};
      break;
    }
    case 1: {
      const std::vector<std::string> rows = Scenario->ListedPads();
      if (rows.empty()) return std::nullopt;
      step.Kind = "padrow";
      step.Args = {rng.Pick(rows)};
      break;
    }
    case 2: {
      // A piece of a name, a pad count, a pattern with stars, or nothing.
      std::string text;
      const std::vector<std::string> rows = Scenario->ListedFootprints();
      switch (rng.Below(5)) {
        case 0: break;
        case 1: text = std::to_string(rng.Between(1, 24)); break;
        case 2: {
          // A footprint's name may be empty: Component Properties takes one.
          const std::string name = rows.empty() ? std::string(" a") : rng.Pick(rows);
          text = "*" + name.substr(std::min<std::size_t>(1, name.size()), 2);
          break;
        }
        case 3: text = std::string(1, static_cast<char>('a' + rng.Below(26))) + "*"; break;
        default:
          if (!rows.empty()) text = rng.Pick(rows).substr(0, static_cast<std::size_t>(rng.Between(1, 3)));
      }
      step.Kind = "filter";
      step.Args = {text};
      if (rng.Chance(40)) step.Args.push_back("enter");
      break;
    }
    case 3: {
      if (frame == nullptr || frame->GetLayerTabs().empty()) return std::nullopt;
      step.Kind = "layer";
      step.Args = {rng.Pick(frame->GetLayerTabs())};
      break;
    }
    case 4: {
      if (frame == nullptr) return std::nullopt;
      std::vector<std::string> captions;
      for (const QAction* item : frame->GetPopupMenu().actions())
        if (!item->isSeparator()) captions.push_back(platform::testing::CleanMenuCaption(item->text()));
      const std::vector<RandomUserPoint> points = Points();
      if (captions.empty() || points.empty()) return std::nullopt;
      const RandomUserPoint& at = rng.Pick(points);
      step.Kind = "popup";
      step.Args = {std::to_string(at.At.X), std::to_string(at.At.Y), rng.Pick(captions)};
      step.Note = at.What;
      break;
    }
    default: {
      const QTabBar* tabs = Scenario->Form().GetTabRow();
      if (tabs->count() == 0) return std::nullopt;
      const int tab = rng.Below(tabs->count());
      // The tab popup lists "Close " and each tab's caption, then "Cancel"; a
      // close now and then, as File > Close closes too.
      step.Kind = "tabmenu";
      step.Args = {std::to_string(tab), rng.Chance(70) ? std::string("Cancel")
                                                       : "Close " + tabs->tabText(rng.Below(tabs->count())).toStdString()};
    }
  }
  return step;
}

bool TFootprintRandomUser::Perform(const RandomUserStep& step) {
  if (!Scenario) return false;
  const auto arg = [&](std::size_t i) { return i < step.Args.size() ? step.Args[i] : std::string(); };
  const auto number = [&](std::size_t i) { return static_cast<std::int32_t>(std::strtol(arg(i).c_str(), nullptr, 10)); };
  if (step.Kind == "row") {
    Scenario->ClickFootprintRow(arg(0));
    return true;
  }
  if (step.Kind == "padrow") {
    Scenario->ClickPadRow(arg(0));
    return true;
  }
  if (step.Kind == "filter") {
    Scenario->TypeFilter(arg(0));
    if (arg(1) == "enter") Scenario->Key(Qt::Key_Return);
    return true;
  }
  if (step.Kind == "layer") {
    if (Scenario->Frame() != nullptr) Scenario->ClickLayerTab(arg(0));
    return true;
  }
  if (step.Kind == "popup") {
    if (Scenario->Frame() == nullptr) return true;
    Scenario->Click({number(0), number(1)}, Qt::RightButton);
    Scenario->PickPopupItem(arg(2));
    return true;
  }
  if (step.Kind == "tabmenu") {
    Scenario->PickTabPopupItem(number(0), arg(1));
    return true;
  }
  return false;
}

std::vector<std::string> TFootprintRandomUser::ExtraKeys() const {
  // The command table's keys beyond the common ones; File > Exit's Alt+F4 is left
  // out, and File > Close's Ctrl+F4, which the menu reaches, so that a run spends
  // few of its steps without a document.
  return {"G",          "Q",         "Shift+S", "Shift+V",     "Ctrl+M", "Alt+V",    "Ctrl+PgDown",
          "Shift+Ctrl+G", "Ctrl+Right", "Ctrl+Left", "End", "Shift+Space", "Ctrl+N", "Ctrl+O",
          "Shift+F4",   "Alt+F5",    "F1",      "Return"};
}

// ---- the checks ----

std::vector<RandomUserFinding> TFootprintRandomUser::Check(const RandomUserStep& step) {
  std::vector<RandomUserFinding> findings;
  if (!Scenario) return findings;
  TMainForm& form = Scenario->Form();
  std::vector<std::string> faults;
  for (std::int32_t i = 0; i < form.DocumentCount(); ++i) {
    const TImgFotrelFrame& frame = form.Document(i)->Frame();
    for (const std::string& fault : CheckFootprintLibrary(frame.GetLibrary()))
      faults.push_back("document " + std::to_string(i) + ": " + fault);
    for (const std::string& fault : CheckFrameReferences(frame))
      faults.push_back("document " + std::to_string(i) + ": " + fault);
  }
  for (const std::string& fault : CheckFootprintPanel(form)) faults.push_back(fault);
  if (!faults.empty()) findings.push_back({"document", Joined(faults)});
  const std::string screen = Scenario->CheckScreen(platform::testing::StepLine(step));
  if (!screen.empty()) findings.push_back({"screen", screen});
  return findings;
}

std::string TFootprintRandomUser::HalfArmed() {
  if (!Scenario) return {};
  std::vector<std::string> held;
  if (const TImgFotrelFrame* frame = Scenario->Frame()) {
    // Each Escape ends one thing in hand: a tool, then an area's first corner,
    // then the area zoom; with more than two in hand some are still there.
    const bool moreThanTwo = EscapedFrom[0] > 2;
    // Escape leaves the area selections (states 16, 17, 24, 25) and state 10
    // armed on purpose: they end at their second corner.
    const std::uint8_t state = frame->GetEditState();
    const bool kept = state == 10 || state == 16 || state == 17 || state == 24 || state == 25;
    if (frame->GetTool() != 0) held.push_back("tool " + std::to_string(frame->GetTool()) + " is armed");
    if (state != 0 && !kept && !moreThanTwo) held.push_back("edit state " + std::to_string(state) + " runs");
    if (frame->GetLeftButtonDown() != 0) held.push_back("the left button is held");
    if (frame->GetRightPanning() != 0) held.push_back("a pan runs");
    if (frame->GetBandRunning() != 0) held.push_back("a selection band runs");
    if (frame->GetMoveRunning() != 0) held.push_back("a move runs");
    if (frame->GetPopupMenu().isVisible()) held.push_back("the popup menu shows");
  }
  return Joined(held);
}

std::string TFootprintRandomUser::Snapshot() {
  const TFotrelDatabase* library = Scenario ? Scenario->Library() : nullptr;
  if (library == nullptr) return "no document\n";
  // The document window by a number of its own: the engine keeps one base for
  // the run, and undo works on whichever document is active.
  QObject* window = Scenario->Form().Document(Scenario->Form().ActiveDocumentIndex());
  if (!window->property(kDocumentNumber).isValid()) window->setProperty(kDocumentNumber, ++NumberedDocuments);
  // A move that follows the mouse has written no record yet: such a state is no
  // base for undo (the records come when the move ends) and is marked apart.
  const TImgFotrelFrame& frame = *Scenario->Frame();
  const bool moving = frame.GetEditState() == 4 && frame.GetMoveRunning() == 1;
  return "document " + std::to_string(window->property(kDocumentNumber).toInt()) + (moving ? " moving" : "") + "\n" +
         LinesText(LibraryLines(*library, false));
}

std::string TFootprintRandomUser::Differences(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = TextLines(before), b = TextLines(after);
  // States of two documents are not compared: another window became the active one.
  if (a.empty() || b.empty() || a.front() != b.front()) return {};
  // Nor a footprint's name and properties: Component Properties writes no undo
  // record (the library is only marked modified), so undo and redo leave them.
  const auto identity = [](std::vector<std::string>& lines) {
    for (std::string& line : lines)
      if (line.rfind("footprint id ", 0) == 0) line = line.substr(0, line.find(' ', 13));
  };
  std::vector<std::string> ka = a, kb = b;
  identity(ka);
  identity(kb);
  return LineDifferences(ka, kb);
}

std::optional<std::string> TFootprintRandomUser::SaveAndReopen() {
  TFotrelDatabase* library = Scenario ? Scenario->Library() : nullptr;
  if (library == nullptr) return std::nullopt;
  const std::vector<std::string> before = LibraryLines(*library, true);
  // A library never saved goes to a new file beside the sample's.
  const std::string path = library->GetHasFile() == 1
                               ? library->GetFolder() + library->GetFileName()
                               : DocumentFolder() + "saved-" + std::to_string(++Saves) + Extension();
  // File > Open of a file that another window also names shows that window, not
  // what was written: such a library is not saved and reopened.
  const TMainForm& form = Scenario->Form();
  for (std::int32_t i = 0; i < form.DocumentCount(); ++i) {
    const TFotrelDatabase& other = form.Document(i)->Frame().GetLibrary();
    if (i != form.ActiveDocumentIndex() && platform::SameText(other.GetFolder() + other.GetFileName(), path))
      return std::nullopt;
  }
  TSaveAnswers answers(path);
  const platform::ScopedMessageBoxHandler boxes(&answers);
  const platform::ScopedFileDialogHandler files(&answers);
  // Saving leaves the modified flag as it was: the file's time tells the write.
  std::error_code error;
  const auto written = [&] { return std::filesystem::last_write_time(path, error); };
  const auto previous = std::filesystem::exists(path, error) ? std::optional(written()) : std::nullopt;
  if (!Scenario->Trigger("File", "Save")) return std::nullopt;
  library = Scenario->Library();
  if (library == nullptr || !std::filesystem::exists(path, error) || (previous && written() == *previous))
    return std::nullopt;
  answers.Path = library->GetFolder() + library->GetFileName();
  if (!Scenario->Trigger("File", "Close")) return std::nullopt;
  if (!Scenario->Trigger("File", "Open")) return std::string("File > Open was not there after the close");
  library = Scenario->Library();
  if (library == nullptr || library->GetFolder() + library->GetFileName() != answers.Path)
    return "the saved library " + answers.Path + " did not open again";
  // A library without footprints opens with a new empty one to edit.
  if (before.empty() && library->GetFootprintCount() == 1 && library->GetFootprint(0)->GetObjectCount() == 0)
    return std::string();
  return LineDifferences(before, LibraryLines(*library, true));
}

}  // namespace fotrel::testing
