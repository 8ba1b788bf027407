// The frame's popup captions from the caption table, the pin display toggles,
// the main window's edit items, the press on the selection by each kind's shape,
// and the grips of arcs and pies, through the frame's API on small sheets.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/Arc.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace popup_menus_test {

using testing::EnsureApplication;
constexpr std::int32_t M = 1000000;
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// A program folder of the test's own with a caption table per language written
// by the test; message boxes answered by a script.
struct TProgramFolder {
  std::filesystem::path Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  TProgramFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = std::filesystem::temp_directory_path() /
             ("toldan-popups-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder / "System" / "languages");
    platform::SetProgramFolder(Folder.string());
  }
  ~TProgramFolder() {
    platform::SetProgramFolder("");
    std::filesystem::remove_all(Folder);
  }
  std::string Table(const std::string& language) const {
    return (Folder / "System" / "languages" / ("Orvellianth_" + language + ".cap")).string();
  }
  void Write(const std::string& language, const std::string& lines) const { std::ofstream(Table(language)) << lines; }
};

// A component at x of two parts of two pins each; the pins' designators and names
// shown or hidden as given.
void AddComponent(TToldanDataBase& sheet, std::int32_t x, bool designators, bool names) {
  TSchComponent component;
  for (int p = 0; p < 2; ++p) {
    TPart part;
    for (int k = 0; k < 2; ++k) {
      TPin pin;
      pin.SetLocation({x, (10 + 2 * k) * M});
      pin.GetDesignatorText().SetVisible(designators ? 1 : 0);
      pin.GetNameText().SetVisible(names ? 1 : 0);
      part.AddCopyPin(&pin);
    }
    component.AddPartCopy(&part);
  }
  component.SetPartCount(2);
  component.SetCurrentPart(1);
  component.SetLibraryRef("RES");
  sheet.AddComponent(&component);
}

struct TPopupFrame {
  TFilesystem Workspace{0};
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TPopupFrame() {
    EnsureApplication();
    Sheet.GetOption()->SetOrientation(0);
    Sheet.GetOption()->SetStandardStyle(0);
    Sheet.GetOption()->GetGridGroup()->SetSnapEnabled(0);
    Sheet.ComputeSheetBox();
  }
  void Attach() {
    Frame = std::make_unique<TSchPCBFrame>(1000, 800);
    Frame->AttachSheet(&Sheet, &Workspace, nullptr, nullptr);
  }
  ~TPopupFrame() { Frame.reset(); }
  TToldanDataBase& Sel() { return Frame->GetSelectionSet(); }
  void SelectComponent(std::int32_t i) {
    Sheet.GetComponent(i)->SetSelected(1);
    Sel().AttachComponent(Sheet.GetComponent(i));
  }
  // Every pin's designator (or name) visibility of a component, all parts.
  std::string Pins(std::int32_t i, bool designator) {
    std::string out;
    const TSchComponent& component = *Sheet.GetComponent(i);
    for (std::int32_t p = 0; p < component.GetPartListCount(); ++p)
      for (std::int32_t k = 0; k < component.GetPart(p)->GetPinCount(); ++k) {
        const TPin& pin = *component.GetPart(p)->GetPin(k);
        out += (designator ? pin.GetDesignatorText() : pin.GetNameText()).GetVisible() != 0 ? '1' : '0';
      }
    return out;
  }
  const std::string& Caption(const char* name) { return Frame->FindPopupItem(name)->Caption; }
};

TEST(FramePopupCaptions, ReadFromTheTableByIdOneTextServingSeveralItems) {
  TProgramFolder folder;
  folder.Write("English",
               "1630\tBewegen\n1638\tLinks\n122\tSammelschiene\n140\tStrich\n86\tGroesser\n2060\tAbbruch\n"
               "1644\tZeigen\n1634\tVerbergen\n1645\tNamen zeigen\n1635\tNamen verbergen\n");
  TPopupFrame f;
  f.Attach();
  f.Frame->SetActiveLanguage();
  EXPECT_TRUE(folder.Boxes.Asked().empty());
  struct TCase {
    const char* Item;
    const char* Caption;
  } cases[] = {
      {"ObjMove", "Bewegen"},         {"PopupMenuLeft", "Links"},      {"ObjLeft1", "Links"},
      {"ObjLeft", "Left"},            {"Bus1", "Sammelschiene"},       {"Bus2", "Sammelschiene"},
      {"Line1", "Strich"},            {"Line2", "Strich"},             {"ZoomInPopupItem", "Groesser"},
      {"ZoomIn1", "Groesser"},        {"Cancel1", "Abbruch"},          {"ObjProperties", "Properties"},
      {"FindNet", "Find Complete Net"}, {"ZoomOut1", "Zoom Out"},      {"PieChart2", "Pie Chart"},
  };
  for (const TCase& c : cases) EXPECT_EQ(f.Caption(c.Item), c.Caption) << c.Item;
  EXPECT_EQ(f.Frame->ShowDesignatorCaption, "Zeigen");
  EXPECT_EQ(f.Frame->HideDesignatorCaption, "Verbergen");
  EXPECT_EQ(f.Frame->ShowNameCaption, "Namen zeigen");
  EXPECT_EQ(f.Frame->HideNameCaption, "Namen verbergen");

  // The complete-net item's own texts in the two Chinese languages.
  folder.Write("SimpleChinese", "1630\tX\n");
  folder.Write("TraditionalChinese", "1630\tY\n");
  f.Workspace.SetLanguageName("simplechinese");
  f.Frame->SetActiveLanguage();
  EXPECT_EQ(f.Caption("FindNet"), "查询整个网络");
  f.Workspace.SetLanguageName("TraditionalChinese");
  f.Frame->SetActiveLanguage();
  EXPECT_EQ(f.Caption("FindNet"), "查詢整個網絡");
  EXPECT_EQ(f.Caption("ObjMove"), "Y");
}

TEST(FramePopupCaptions, AMissingTableIsNamedOnceAndKeepsEveryCaption) {
  TProgramFolder folder;
  TPopupFrame f;
  f.Attach();
  f.Workspace.SetLanguageName("TraditionalChinese");
  f.Frame->SetActiveLanguage();
  ASSERT_EQ(folder.Boxes.Asked().size(), 1u);
  EXPECT_EQ(folder.Boxes.Asked()[0].Text, folder.Table("TraditionalChinese") + " Not Find");
  EXPECT_EQ(f.Caption("FindNet"), "Find Complete Net");
  EXPECT_EQ(f.Caption("ObjMove"), "Move");
  EXPECT_EQ(f.Caption("Place1"), "&Place");
  // The toggles keep texts of their own, so the designator toggle still tells
  // showing from hiding.
  EXPECT_FALSE(f.Frame->ShowDesignatorCaption.empty());
  EXPECT_NE(f.Frame->ShowDesignatorCaption, f.Frame->HideDesignatorCaption);
}

TEST(FramePinToggles, OneStateForEveryPinOfEverySelectedComponentInOneUndoStep) {
  TProgramFolder folder;
  folder.Write("English", "1644\tZeigen\n1634\tVerbergen\n1645\tNamen zeigen\n1635\tNamen verbergen\n");
  TPopupFrame f;
  AddComponent(f.Sheet, 10 * M, true, false);   // shown designators, hidden names
  AddComponent(f.Sheet, 30 * M, false, true);   // the other way round
  f.Attach();

  // Nothing selected: both toggles disabled.
  f.Frame->UpdateEditPopupMenu();
  f.Frame->EditPopupMenuPopup();
  EXPECT_FALSE(f.Frame->FindPopupItem("DisplayDesignator")->Enabled);
  EXPECT_FALSE(f.Frame->FindPopupItem("DisplayName")->Enabled);

  // The caption follows the first selected component's first pin.
  f.SelectComponent(0);
  f.SelectComponent(1);
  f.Frame->UpdateEditPopupMenu();
  f.Frame->EditPopupMenuPopup();
  const TSchMenuItemState& designator = *f.Frame->FindPopupItem("DisplayDesignator");
  EXPECT_TRUE(designator.Visible && designator.Enabled);
  EXPECT_EQ(designator.Caption, "Verbergen");
  EXPECT_EQ(f.Caption("DisplayName"), "Namen zeigen");

  // Hide: every designator of both components, both parts; one record per component.
  const std::int32_t before = f.Frame->GetUndoLog().GetCommandCount();
  f.Frame->DisplayDesignatorClick();
  EXPECT_EQ(f.Pins(0, true), "0000");
  EXPECT_EQ(f.Pins(1, true), "0000");
  ASSERT_EQ(f.Frame->GetUndoLog().GetCommandCount(), before + 2);
  for (std::int32_t i = before; i < before + 2; ++i) {
    EXPECT_EQ(f.Frame->GetUndoLog().GetCommand(i)->Code, 55);
    EXPECT_EQ(f.Frame->GetUndoLog().GetCommand(i)->Group, 2);
  }
  f.Frame->UndoStep();
  EXPECT_EQ(f.Pins(0, true), "1111");
  EXPECT_EQ(f.Pins(1, true), "0000");
  EXPECT_EQ(f.Frame->GetUndoLog().GetCurrentPosition(), before);

  // A caption with an accelerator still counts as the show text.
  struct TCase {
    bool Designator;
    std::string Caption;
    const char* After;
  } cases[] = {
      {true, "Zeigen(&V)", "1111"},
      {true, "&Zeigen", "1111"},
      {true, "Verbergen(&V)", "0000"},
      {false, "Namen zeigen(&W)", "1111"},
      {false, "Namen z&eigen", "1111"},
      {false, "Namen zeigen(&V)", "0000"},  // the other toggle's suffix is not taken off
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    f.Frame->ClearSelection();
    f.SelectComponent(0);
    f.SelectComponent(1);
    f.Frame->UpdateEditPopupMenu();
    f.Frame->EditPopupMenuPopup();
    TSchMenuItemState& item = *f.Frame->FindPopupItem(c.Designator ? "DisplayDesignator" : "DisplayName");
    item.Caption = c.Caption;
    const std::int32_t count = f.Frame->GetUndoLog().GetCurrentPosition();
    c.Designator ? f.Frame->DisplayDesignatorClick() : f.Frame->DisplayNameClick();
    EXPECT_EQ(f.Pins(0, c.Designator), c.After);
    EXPECT_EQ(f.Pins(1, c.Designator), c.After);
    // The name toggle takes one undo step as the designator toggle does.
    EXPECT_EQ(f.Frame->GetUndoLog().GetCurrentPosition(), count + 2);
    f.Frame->UndoStep();
    EXPECT_EQ(f.Pins(0, c.Designator), c.Designator ? "1111" : "0000");
    EXPECT_EQ(f.Pins(1, c.Designator), c.Designator ? "0000" : "1111");
  }
}

TEST(FramePinToggles, AComponentWithoutPinsLeavesTheToggles) {
  TProgramFolder folder;
  folder.Write("English", "1644\tZeigen\n");
  TPopupFrame f;
  TSchComponent bare;
  bare.AddNewPart();
  f.Sheet.AddComponent(&bare);
  f.Attach();
  f.SelectComponent(0);
  f.Frame->UpdateEditPopupMenu();
  f.Frame->EditPopupMenuPopup();
  const TSchMenuItemState& designator = *f.Frame->FindPopupItem("DisplayDesignator");
  EXPECT_FALSE(designator.Visible);
  EXPECT_EQ(designator.Caption, "Display Pin Designator");
}

TEST(FrameEditMenus, TheSelectionAndTheSharedClipboardSwitchTheItems) {
  TPopupFrame f;
  AddComponent(f.Sheet, 10 * M, true, true);
  AddComponent(f.Sheet, 30 * M, true, true);
  f.Attach();
  std::map<std::string, bool> switched;
  f.Frame->SwitchMenuItem = [&](const std::string& name, bool enabled) { switched[name] = enabled; };
  const auto on = [&](const char* name) { return f.Frame->EditMenuStates.at(name); };

  f.Frame->UpdateEditMenus();
  for (const char* name : {"MoveSelected1", "Cut1", "Copy1", "Clear1", "Align1", "AlignDialog1", "AlignLeft1",
                           "AlignToGrid1", "SelectedObjects1", "Paste1", "PasteArray1"})
    EXPECT_FALSE(on(name)) << name;
  EXPECT_EQ(switched, f.Frame->EditMenuStates);

  // Two components: everything but paste.
  f.SelectComponent(0);
  f.SelectComponent(1);
  f.Frame->UpdateEditMenus();
  for (const char* name : {"MoveSelected1", "Cut1", "Copy1", "Clear1", "Align1", "AlignDialog1", "AlignLeft1",
                           "AlignHorizontalCenter1", "AlignVerticalCenters1", "AlignToGrid1", "SelectedObjects1"})
    EXPECT_TRUE(on(name)) << name;
  EXPECT_FALSE(on("Paste1"));

  // One object: the align items keep the state they had (here, on).
  f.Sheet.GetComponent(1)->SetSelected(0);
  f.Sel().DetachComponentAt(1);
  switched.clear();
  f.Frame->UpdateEditMenus();
  EXPECT_TRUE(on("Cut1"));
  EXPECT_TRUE(on("AlignLeft1"));
  EXPECT_EQ(switched.count("AlignLeft1"), 0u);

  // A single selected pin: no cut, copy, clear, move or align.
  f.Frame->ClearSelection();
  f.Sel().PickedPin = f.Sheet.GetComponent(0)->GetCurrentPart()->GetPin(0);
  f.Frame->UpdateEditMenus();
  for (const char* name : {"MoveSelected1", "Cut1", "Copy1", "Clear1", "Align1", "AlignDialog1", "AlignLeft1",
                           "AlignBottom1", "SelectedObjects1"})
    EXPECT_FALSE(on(name)) << name;
  f.Sel().PickedPin = nullptr;

  // A copy on another sheet of the same workspace fills the shared clipboard: the
  // next update of this sheet offers paste.
  TToldanDataBase other;
  other.GetOption()->SetOrientation(0);
  other.ComputeSheetBox();
  AddComponent(other, 10 * M, true, true);
  {
    TSchPCBFrame second(1000, 800);
    second.AttachSheet(&other, &f.Workspace, nullptr, nullptr);
    other.GetComponent(0)->SetSelected(1);
    second.GetSelectionSet().AttachComponent(other.GetComponent(0));
    second.CopySelection();
    second.ReleaseSheet();
  }
  ASSERT_EQ(f.Frame->GetClipboardSet()->GetComponentCount(), 1);
  f.Frame->UpdateEditMenus();
  EXPECT_TRUE(on("Paste1"));
  EXPECT_TRUE(on("PasteArray1"));
}

TEST(FramePopupChoice, ThePopupFollowsTheStateOfTheRightPress) {
  TPopupFrame f;
  AddComponent(f.Sheet, 10 * M, true, true);
  f.Attach();
  struct THost : TSchFrameHost {
    int Popups = 0;
    void ShowCanvasPopup(const platform::CanvasPoint&) override { ++Popups; }
  } host;
  f.Frame->SetHost(&host);
  // Zoomed in, so that the right button can pan.
  f.Frame->ZoomIn(true);
  f.Frame->ZoomIn(true);
  const auto rightClick = [&](const TPoint& at, bool pan) {
    const platform::CanvasPoint p = f.Frame->SheetToClient(at);
    TSchShift held;
    held.RightHeld = true;
    f.Frame->imgSchPCBFrameMouseDown(TSchButton::Right, held, p.X, p.Y);
    if (pan) f.Frame->imgSchPCBFrameMouseMove(held, p.X + 60, p.Y + 40);
    f.Frame->imgSchPCBFrameMouseUp(TSchButton::Right, {}, p.X + (pan ? 60 : 0), p.Y + (pan ? 40 : 0));
  };
  struct TCase {
    const char* What;
    bool Select;
    std::uint8_t State;
    bool Pan;
    std::uint8_t Popup;  // CanvasPopup after the press
    int Shown;
  } cases[] = {
      {"empty canvas", false, 0, false, 2, 1},
      {"on a selection", true, 0, false, 1, 1},
      {"a pan with the right button", true, 0, true, 0, 0},
      {"moving the selection", true, 3, false, 1, 1},
      {"the change state with nothing selected", false, 6, false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    f.Frame->ClearSelection();
    if (c.Select) f.SelectComponent(0);
    f.Frame->CanvasPopup = 1;  // what an earlier right press left
    f.Frame->EditState = c.State;
    host.Popups = 0;
    rightClick({50 * M, 50 * M}, c.Pan);
    EXPECT_EQ(f.Frame->EditState, 0);  // the frame is idle afterwards
    EXPECT_EQ(host.Popups, c.Shown);
    if (!c.Pan) EXPECT_EQ(f.Frame->CanvasPopup, c.Popup);
  }
  f.Frame->SetHost(nullptr);
}

TEST(FrameHitSelection, EachKindByItsOwnShape) {
  TPopupFrame f;
  // An L-shaped wire: (10, 10) to (30, 10) to (30, 30).
  {
    TWire wire;
    for (const auto& [a, b] : {std::pair<TPoint, TPoint>{{10 * M, 10 * M}, {30 * M, 10 * M}},
                               std::pair<TPoint, TPoint>{{30 * M, 10 * M}, {30 * M, 30 * M}}}) {
      TWireSeg segment;
      segment.SetStartPoint(a);
      segment.SetEndPoint(b);
      wire.AppendSegmentCopy(&segment);
    }
    f.Sheet.AddWire(&wire);
  }
  {
    TJunction junction;
    junction.SetLocation({60 * M, 60 * M});
    f.Sheet.AddJunction(&junction);
  }
  f.Attach();
  f.Sheet.GetWire(0)->SetSelected(1);
  f.Sel().AttachWire(f.Sheet.GetWire(0));
  f.Sheet.GetJunction(0)->SetSelected(1);
  f.Sel().AttachJunction(f.Sheet.GetJunction(0));
  struct TCase {
    TPoint At;
    bool Hit;
  } cases[] = {
      {{20 * M, 10 * M}, true},   // on the first segment
      {{30 * M, 20 * M}, true},   // on the second
      {{10 * M, 10 * M}, true},   // an end, the box's edge
      {{15 * M, 25 * M}, false},  // inside the wire's whole box, off both segments
      {{20 * M, 10 * M + 1}, false},
      {{60 * M, 60 * M}, true},   // the selected junction
  };
  for (const TCase& c : cases) EXPECT_EQ(f.Frame->HitSelection(c.At), c.Hit) << c.At.X << "," << c.At.Y;
}

TEST(FrameGrips, ArcsAndPiesShowTheirMidpoint) {
  TPopupFrame f;
  TArc arc;
  arc.SetCenter({50 * M, 50 * M});
  arc.SetRadius(20 * M);
  arc.SetStartAngle(0);
  arc.SetEndAngle(900000);
  f.Sheet.AddArc(kSheet, &arc);
  TPieChart pie;
  pie.SetCenter({120 * M, 50 * M});
  pie.SetRadius(20 * M);
  pie.SetStartAngle(0);
  pie.SetEndAngle(1800000);
  f.Sheet.AddPieChart(kSheet, &pie);
  f.Attach();
  f.Frame->FitAllObjects();
  // The marker is a green square of a 5-pixel pen drawn about the midpoint's pixel.
  const auto markerAt = [&](const TPoint& at) {
    const platform::CanvasPoint p = f.Frame->SheetToClient(at);
    return f.Frame->FrontImage().pixelColor(p.X - 1, p.Y - 1).rgb() == QColor(0, 0x80, 0).rgb();
  };
  struct TCase {
    const char* What;
    TPoint Middle;
  } cases[] = {
      {"arc", {50 * M + 14142136, 50 * M + 14142136}},
      {"pie", {120 * M, 70 * M}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    f.Frame->ClearSelection();
    if (std::string(c.What) == "arc") {
      f.Sheet.GetGraphicArc(kSheet, 0)->SetSelected(1);
      f.Sel().AttachArc(kSheet, f.Sheet.GetGraphicArc(kSheet, 0));
    } else {
      f.Sheet.GetGraphicPieChart(kSheet, 0)->SetSelected(1);
      f.Sel().AttachPieChart(kSheet, f.Sheet.GetGraphicPieChart(kSheet, 0));
    }
    // The grips of the one selected object are drawn by a redraw of the view too.
    f.Frame->Redraw();
    EXPECT_TRUE(markerAt(c.Middle));
    f.Frame->DrawGrips();
    EXPECT_TRUE(markerAt(c.Middle));
  }
}

}  // namespace popup_menus_test
}  // namespace schematic
