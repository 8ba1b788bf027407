#include "libraries/symbol/editor/testing/SymbolRandomUser.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QVariant>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/editor/testing/SymbolChecker.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDocumentWindow.h"
#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace symvar::testing {

using platform::testing::RandomUserFinding;
using platform::testing::RandomUserPoint;
using platform::testing::RandomUserRng;
using platform::testing::RandomUserStep;

namespace {

// The canvas popup's items, as TriggerPopup takes them.
const std::vector<std::string> kPopupItems = {"Move",       "Rotate (90°)", "Delete",       "Align/Left",
                                              "Align/Right", "Align/Top",   "Align/Bottom", "Properties"};
// The library panel's buttons.
const std::vector<std::string> kPanelButtons = {"AddComponentButton", "ComponentDeleteButton", "EditComponentButton",
                                                "AddAliasesButton",   "PinDeleteButton",       "EditAliasesButton"};

TPoint Middle(TPoint a, TPoint b) {
  return {static_cast<std::int32_t>((std::int64_t{a.X} + b.X) / 2),
          static_cast<std::int32_t>((std::int64_t{a.Y} + b.Y) / 2)};
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ParseInt(const std::string& text, std::int32_t& value) {
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<std::int32_t>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// The points of one object of a part, each with what it is.
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TPin& pin) {
  const std::string name = "pin " + pin.GetDesignatorText().GetText();
  points.push_back({pin.GetLocation(), name + " end"});
  points.push_back({pin.GetEndPoint(), name + " body end"});
  points.push_back({Middle(pin.GetLocation(), pin.GetEndPoint()), name});
  points.push_back({pin.GetNameText().GetLocation(), name + " name"});
  points.push_back({pin.GetDesignatorText().GetLocation(), name + " number"});
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TLine& line) {
  points.push_back({line.GetStartPoint(), "line start"});
  points.push_back({line.GetEndPoint(), "line end"});
  points.push_back({Middle(line.GetStartPoint(), line.GetEndPoint()), "line middle"});
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TArc& arc) {
  points.push_back({arc.GetCenter(), "arc centre"});
  points.push_back({arc.GetStartPoint(), "arc start"});
  points.push_back({arc.GetEndPoint(), "arc end"});
  points.push_back({arc.GetRadiusPoint(), "arc radius"});
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TEllipticalArc& arc) {
  points.push_back({arc.GetCenter(), "elliptical arc centre"});
  points.push_back({arc.GetStartPoint(), "elliptical arc start"});
  points.push_back({arc.GetEndPoint(), "elliptical arc end"});
  points.push_back({arc.GetXRadiusPoint(), "elliptical arc x radius"});
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TPieChart& pie) {
  points.push_back({pie.GetCenter(), "pie centre"});
  points.push_back({pie.GetStartPoint(), "pie start"});
  points.push_back({pie.GetEndPoint(), "pie end"});
}
template <class Rectangle>
void AddCorners(std::vector<RandomUserPoint>& points, const Rectangle& r, const std::string& name) {
  const TPoint a = r.GetLocation(), b = r.GetCorner();
  points.push_back({a, name + " corner"});
  points.push_back({b, name + " opposite corner"});
  points.push_back({{a.X, b.Y}, name + " corner"});
  points.push_back({{b.X, a.Y}, name + " corner"});
  points.push_back({Middle(a, b), name + " middle"});
  points.push_back({Middle(a, {a.X, b.Y}), name + " edge"});
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TRectangle& r) { AddCorners(points, r, "rectangle"); }
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TRoundRectangle& r) {
  AddCorners(points, r, "round rectangle");
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TPolygon& polygon) {
  for (std::int32_t i = 0; i < polygon.GetVertexCount() && i < 16; ++i) {
    TPoint p{0, 0};
    polygon.GetVertex(i, p);
    points.push_back({p, "polygon vertex " + std::to_string(i + 1)});
  }
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TText& text) {
  const TRect box = text.GetBoundRect();
  points.push_back({text.GetLocation(), "text \"" + text.GetText().substr(0, 16) + "\""});
  points.push_back({Middle({box.Left, box.Bottom}, {box.Right, box.Top}), "text \"" + text.GetText().substr(0, 16) + "\" middle"});
}
void AddPoints(std::vector<RandomUserPoint>& points, const schematic::TElliptical& ellipse) {
  points.push_back({ellipse.GetCenter(), "ellipse centre"});
  points.push_back({ellipse.GetXRadiusPoint(), "ellipse x radius"});
  points.push_back({ellipse.GetYRadiusPoint(), "ellipse y radius"});
}

}  // namespace

// The pointer stays on the drawing surface: a press or a release beyond its edge
// reaches no widget, as no user's can.
TPoint TSymbolRandomUser::OnSurface(TPoint at) {
  const auto [low, high] = ViewBox();
  // Two pixels inside the view's edges, whose far ones lie just past the surface.
  const std::int64_t inset = 2 * std::int64_t{UnitsPerPixel()};
  const auto clamp = [inset](std::int32_t v, std::int32_t a, std::int32_t b) {
    const std::int64_t lo = std::min<std::int64_t>(a, b) + inset, hi = std::max<std::int64_t>(a, b) - inset;
    return static_cast<std::int32_t>(lo > hi ? (lo + hi) / 2 : std::clamp<std::int64_t>(v, lo, hi));
  };
  return {clamp(at.X, low.X, high.X), clamp(at.Y, low.Y, high.Y)};
}

TSymbolRandomUser::TSymbolRandomUser() = default;

TSymbolRandomUser::~TSymbolRandomUser() { Stop(); }

bool TSymbolRandomUser::Start(const std::string& document, std::function<int(QDialog&)> answerDialog) {
  Stop();
  if (document == "sample") {
    Scenario = std::make_unique<TSymvarScenario>(ShortPinSampleFile());
    Scenario->OnDialog(std::move(answerDialog));
  } else if (document == "new") {
    Scenario = std::make_unique<TSymvarScenario>();
    Scenario->OnDialog(std::move(answerDialog));
    Scenario->Trigger("File", "New");
  } else {
    return false;
  }
  LastStructure = Structure();
  return HasDocument();
}

void TSymbolRandomUser::Stop() {
  if (!Scenario) return;
  // The close's questions are the scenario's own (No), not the run's.
  platform::ScopedMessageBoxHandler boxes(&Scenario->Boxes());
  platform::ScopedFileDialogHandler files(&Scenario->Files());
  Scenario.reset();
}

QMainWindow& TSymbolRandomUser::Window() { return Scenario->Form(); }

std::string TSymbolRandomUser::DocumentFolder() const { return Scenario ? Scenario->FilesFolder() : std::string(); }

bool TSymbolRandomUser::HasDocument() const {
  if (!Scenario) return false;
  const TImgSymvarFrame* frame = Scenario->Frame();
  return frame != nullptr && frame->GetLibrary() != nullptr && frame->GetDocumentLoaded() == 1;
}

// ---- the steps ----

bool TSymbolRandomUser::Trigger(const std::string& menu, const std::string& item) {
  return Scenario->Trigger(menu, item);
}

void TSymbolRandomUser::Key(int key, Qt::KeyboardModifiers modifiers) { Scenario->Key(key, modifiers); }

void TSymbolRandomUser::MoveTo(TPoint at, Qt::KeyboardModifiers) {
  if (HasDocument()) Scenario->MoveTo(OnSurface(at));
}

void TSymbolRandomUser::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (HasDocument()) Scenario->Press(OnSurface(at), button, modifiers);
}

void TSymbolRandomUser::DragTo(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (HasDocument()) Scenario->DragTo(OnSurface(at), button);
}

void TSymbolRandomUser::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (HasDocument()) Scenario->Release(OnSurface(at), button, modifiers);
}

// Qt's test double click on a widget is the second press alone; the release a
// user's hand makes after it ends it, as it ends the held button Qt keeps.
void TSymbolRandomUser::DoubleClick(TPoint at, Qt::KeyboardModifiers) {
  if (!HasDocument()) return;
  Scenario->DoubleClick(OnSurface(at));
  if (HasDocument()) Scenario->Release(OnSurface(at));
}

// The editor zooms on the wheel whatever keys are held.
void TSymbolRandomUser::Wheel(TPoint at, int delta, Qt::KeyboardModifiers) {
  if (HasDocument()) Scenario->Wheel(OnSurface(at), delta);
}

std::vector<RandomUserPoint> TSymbolRandomUser::Points() {
  std::vector<RandomUserPoint> points;
  if (!HasDocument()) return points;
  const TImgSymvarFrame& frame = *Scenario->Frame();
  points.push_back({{0, 0}, "origin"});
  const TRect sheet = frame.GetLibrary()->GetSheetRect();
  points.push_back({{sheet.Left, sheet.Top}, "sheet corner"});
  points.push_back({{sheet.Right, sheet.Bottom}, "sheet corner"});
  if (const schematic::TPart* part = frame.GetCurrentPart()) {
#define SYMBOL_POINTS_KIND(Word, Class, Slot, Field) \
  for (std::int32_t i = 0; i < part->Get##Word##Count(); ++i) AddPoints(points, *part->Get##Word(i));
    SYMVAR_UNDO_KINDS(SYMBOL_POINTS_KIND)
#undef SYMBOL_POINTS_KIND
  }
  const std::pair<TPoint, TPoint> view = ViewBox();
  std::erase_if(points, [&view](const RandomUserPoint& p) {
    return p.At.X < view.first.X || p.At.X > view.second.X || p.At.Y < view.first.Y || p.At.Y > view.second.Y;
  });
  return points;
}

std::pair<TPoint, TPoint> TSymbolRandomUser::ViewBox() {
  if (!HasDocument()) return {{0, 0}, {0, 0}};
  const TRect view = Scenario->Frame()->GetViewWindow();
  return {{view.Left, view.Bottom}, {view.Right, view.Top}};
}

std::int32_t TSymbolRandomUser::UnitsPerPixel() {
  if (!HasDocument()) return 1;
  const TRect view = Scenario->Frame()->GetViewWindow();
  const int width = std::max(1, Scenario->Canvas().width());
  return std::max<std::int32_t>(1, static_cast<std::int32_t>((std::int64_t{view.Right} - view.Left) / width));
}

// ---- the editor's own steps ----
//   row "NAND2"                  a click on a component row
//   pinrow "1" / pinrow2 "1"     a click / a double click on a pin row
//   button AddAliasesButton      a panel button
//   filter "N*"                  the filter box's text typed
//   popup 120000 -34000 "Delete" a click on the point, a right click there, the popup's item
//   tab "Sample"                 a click on a document tab

std::optional<RandomUserStep> TSymbolRandomUser::Propose(RandomUserRng& rng) {
  if (!Scenario) return std::nullopt;
  RandomUserStep step;
  const int kind = rng.Below(100);
  if (kind < 22) {
    const std::vector<std::string> rows = Scenario->ListedComponents();
    if (rows.empty()) return std::nullopt;
    step.Kind = "row";
    step.Args = {rng.Pick(rows)};
  } else if (kind < 36) {
    const std::vector<std::string> rows = Scenario->ListedPins();
    if (rows.empty()) return std::nullopt;
    step.Kind = rng.Chance(40) ? "pinrow2" : "pinrow";
    step.Args = {rng.Pick(rows)};
  } else if (kind < 52) {
    step.Kind = "button";
    step.Args = {rng.Pick(kPanelButtons)};
  } else if (kind < 60) {
    std::vector<std::string> texts = {"", "*", "zz", "*2", "R*"};
    for (const std::string& row : Scenario->ListedComponents())
      if (!row.empty() && row.rfind("Part ", 0) != 0) texts.push_back(row.substr(0, 1 + rng.Below(static_cast<int>(row.size()))));
    step.Kind = "filter";
    step.Args = {rng.Pick(texts)};
  } else if (kind < 90) {
    const std::vector<RandomUserPoint> points = Points();
    if (points.empty()) return std::nullopt;
    const RandomUserPoint& at = rng.Pick(points);
    step.Kind = "popup";
    step.Args = {std::to_string(at.At.X), std::to_string(at.At.Y), rng.Pick(kPopupItems)};
    step.Note = at.What;
  } else {
    const std::vector<std::string> tabs = Scenario->Tabs();
    if (tabs.empty()) return std::nullopt;
    step.Kind = "tab";
    step.Args = {rng.Pick(tabs)};
  }
  return step;
}

bool TSymbolRandomUser::Perform(const RandomUserStep& step) {
  if (!Scenario) return false;
  const auto& a = step.Args;
  if (step.Kind == "row" && a.size() == 1) {
    Scenario->ClickComponentRow(a[0]);
    return true;
  }
  if ((step.Kind == "pinrow" || step.Kind == "pinrow2") && a.size() == 1) {
    Scenario->ClickPinRow(a[0], step.Kind == "pinrow2");
    return true;
  }
  if (step.Kind == "button" && a.size() == 1) {
    Scenario->ClickButton(a[0].c_str());
    return true;
  }
  if (step.Kind == "filter" && a.size() == 1) {
    Scenario->TypeFilter(a[0]);
    return true;
  }
  if (step.Kind == "tab" && a.size() == 1) {
    Scenario->ClickTab(a[0]);
    return true;
  }
  if (step.Kind == "popup" && a.size() == 3) {
    TPoint at{0, 0};
    if (!ParseInt(a[0], at.X) || !ParseInt(a[1], at.Y)) return false;
    if (!HasDocument()) return true;
    at = OnSurface(at);
    Scenario->Click(at);
    Scenario->ClickWith(at, Qt::NoModifier, Qt::RightButton);
    if (!Scenario->PopupShown()) return true;
    // An item that is disabled leaves the popup to be closed as a click elsewhere closes it.
    if (!Scenario->TriggerPopup(a[2]))
      if (TImgSymvarFrame* frame = Scenario->Frame(); frame != nullptr && frame->GetPopupMenu() != nullptr)
        frame->GetPopupMenu()->hide();
    return true;
  }
  return false;
}

std::vector<std::string> TSymbolRandomUser::ExtraKeys() const {
  // The editor's own item keys, and the one-key pop-up copies of its menus.
  return {"G", "Shift+G", "Q", "End", "F3", "Ctrl+F", "Ctrl+R", "Ctrl+N", "Ctrl+O", "Ctrl+F4",
          "Ctrl+Shift+L", "Ctrl+Shift+R", "F1", "F", "E", "V", "P", "T", "R", "W"};
}

// ---- the checks ----

std::vector<RandomUserFinding> TSymbolRandomUser::Check(const RandomUserStep&) {
  std::vector<RandomUserFinding> findings;
  if (!Scenario) return findings;
  // Components, parts and the library's settings change outside the undo log (the
  // editor says so of a removal): the undo cannot come back to a state before such
  // a change, so a new epoch starts.
  if (std::string structure = Structure(); structure != LastStructure) {
    LastStructure = std::move(structure);
    ++Epoch;
  }
  TfrmMain& form = Scenario->Form();
  for (std::int32_t i = 0; i < form.DocumentCount(); ++i) {
    const TSymvarDataBase* library = form.Document(i)->Frame().GetLibrary();
    if (library == nullptr) continue;
    for (const std::string& problem : CheckSymbolLibrary(*library))
      findings.push_back({"document", "document " + std::to_string(i + 1) + ": " + problem});
  }
  if (!HasDocument()) return findings;
  const TImgSymvarFrame& frame = *Scenario->Frame();
  for (const std::string& problem : CheckSymbolFrame(frame)) findings.push_back({"document", problem});
  // The pin list shows the current part's pins, in order.
  if (const schematic::TPart* part = frame.GetCurrentPart(); part != nullptr && QApplication::activeModalWidget() == nullptr) {
    std::vector<std::string> pins;
    for (const schematic::TPin* pin : part->GetPins()) pins.push_back(pin->GetDesignatorText().GetText());
    const std::vector<std::string> listed = Scenario->ListedPins();
    if (listed != pins) {
      std::ostringstream text;
      text << "the pin list shows " << listed.size() << " rows for the " << pins.size() << " pins of the part";
      findings.push_back({"screen", text.str()});
    }
  }
  return findings;
}

std::string TSymbolRandomUser::HalfArmed() {
  // A closed main window (File > Exit reached through a menu's letter) takes no key.
  if (!HasDocument() || !Scenario->Form().isVisible()) return {};
  const TImgSymvarFrame& frame = *Scenario->Frame();
  std::ostringstream out;
  if (frame.GetTool() != 0) out << "the placement tool " << int(frame.GetTool()) << " is armed; ";
  if (frame.GetState() != 0) out << "the frame is in state " << int(frame.GetState()) << "; ";
  if (frame.GetCarryActive() != 0) out << "the selection is carried; ";
  if (frame.GetRubberBandShown() != 0) out << "the rubber band shows; ";
  if (frame.GetLeftPressArmed() != 0) out << "a left press is armed; ";
  if (frame.GetAreaFirstCornerSet() != 0) out << "an area's first corner is set; ";
  if (frame.GetAutoPanActive() != 0) out << "auto-pan runs; ";
  if (QApplication::mouseButtons() != Qt::NoButton) out << "a mouse button is held; ";
  std::string text = out.str();
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

// The active document only, headed by its window's number: undo and redo work on
// that document, and the engine's base may have been taken in another window.
std::string TSymbolRandomUser::Snapshot() {
  if (!HasDocument()) return "no document\n";
  TfrmMain& form = Scenario->Form();
  QObject* window = form.Document(form.ActiveDocumentIndex());
  QVariant serial = window->property("randomUserWindow");
  if (!serial.isValid()) {
    serial = ++Windows;
    window->setProperty("randomUserWindow", serial);
  }
  // Objects carried or floating stand where the pointer took them, unrecorded until
  // the drop: such a state is no base for the undo to come back to.
  const TImgSymvarFrame& frame = *Scenario->Frame();
  const bool inHand = frame.GetCarryActive() != 0 || frame.GetState() == 2 || frame.GetState() == 3 ||
                      frame.GetLeftPressArmed() != 0;
  std::string text = "window " + std::to_string(serial.toInt()) + " epoch " + std::to_string(Epoch) +
                     (inHand ? " with objects in hand\n" : "\n");
  for (const std::string& line : SymbolLibraryLines(*Scenario->Frame()->GetLibrary())) text += line + '\n';
  return text;
}

// The library's settings, its components and their parts without the parts' objects.
std::string TSymbolRandomUser::Structure() const {
  if (!HasDocument()) return {};
  std::string text = std::to_string(reinterpret_cast<std::uintptr_t>(Scenario->Frame())) + '\n';
  for (const std::string& line : SymbolLibraryLines(*Scenario->Frame()->GetLibrary(), false)) text += line + '\n';
  return text;
}

std::string TSymbolRandomUser::Differences(const std::string& before, const std::string& after) {
  if (before == after) return {};
  std::vector<std::string> a = SplitLines(before), b = SplitLines(after);
  // Two windows' documents are not two states of one document, nor is a state
  // with objects in hand one to come back to.
  if (!a.empty() && !b.empty() && a.front() != b.front()) return {};
  std::map<std::string, int> count;
  for (const std::string& line : a) ++count[line];
  for (const std::string& line : b) --count[line];
  std::ostringstream out;
  int shown = 0, total = 0;
  for (const auto& [line, n] : count) {
    if (n == 0) continue;
    total += n < 0 ? -n : n;
    if (shown++ < 24) out << (n > 0 ? "- " : "+ ") << line << '\n';
  }
  if (total == 0) return {};
  if (shown > 24) out << "... " << total << " lines differ in all\n";
  return out.str();
}

std::optional<std::string> TSymbolRandomUser::SaveAndReopen() {
  if (!HasDocument()) return std::nullopt;
  TImgSymvarFrame* original = Scenario->Frame();
  TSymvarDataBase& library = *original->GetLibrary();
  platform::ScriptedMessageBox boxes;
  platform::ScriptedFileDialog files;
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  platform::ScopedFileDialogHandler fileScope(&files);
  // A library never saved asks for a name; a file of that name is replaced.
  files.PushSave(platform::SaveFileAnswer{DocumentFolder() + "Saved" + std::to_string(++Saves) + Extension(), 1});
  for (int i = 0; i < 4; ++i) boxes.Push(platform::MsgResult::Yes);
  if (!Scenario->Trigger("File", "Save")) return std::nullopt;
  if (Scenario->Frame() != original || library.GetStored() != 1 || library.GetModified() != 0) return std::nullopt;
  const std::string saved = library.GetPath() + library.GetFileName();
  std::error_code error;
  if (!std::filesystem::is_regular_file(saved, error)) return std::nullopt;
  std::string before;
  for (const std::string& line : SymbolLibraryLines(library)) before += line + '\n';

  // Closed (its question answered No: it is saved) and opened again through File > Open.
  boxes.Clear();
  boxes.Push(platform::MsgResult::No);
  if (!Scenario->Trigger("File", "Close")) return std::nullopt;
  TfrmMain& form = Scenario->Form();
  for (std::int32_t i = 0; i < form.DocumentCount(); ++i)
    if (&form.Document(i)->Frame() == original) return "the saved document did not close";
  files.Push(saved);
  if (!Scenario->Trigger("File", "Open") || !HasDocument() ||
      form.FindDocumentByPath(saved) != form.ActiveDocumentIndex())
    return "the saved file " + saved + " did not open again";
  std::string after;
  for (const std::string& line : SymbolLibraryLines(*Scenario->Frame()->GetLibrary())) after += line + '\n';
  // The document opened again is the base from now on.
  LastStructure = Structure();
  ++Epoch;
  return Differences(before, after);
}

std::unique_ptr<platform::testing::RandomUserTarget> MakeSymbolRandomUser() {
  return std::make_unique<TSymbolRandomUser>();
}

}  // namespace symvar::testing
