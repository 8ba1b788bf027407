// The property dialogs of the sheet's objects as the frame opens them: from the
// Properties command of the object popup (each object recorded for undo before its
// dialog), and from Tab on a running tool (the tool's default object, nothing
// recorded). Also the popup's Delete and the Align Objects command.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/ComponentDialogs.h"
#include "schematic/editor/dialogs/LabelDialogs.h"
#include "schematic/editor/dialogs/PrimitiveDialogs.h"
#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/dialogs/WiringDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"

#include "schematic/model/ToldanDataBase.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "platform/Texts.h"

namespace schematic {

namespace {

// Opens the property dialogs for the selected objects or for the running tool's object, and
// carries out what follows from an edit. The Edit methods run their dialogs through
// RunPropertyDialog, which holds auto-pan off meanwhile and marks the sheet modified on OK; a set
// entry in PropertyDialogs answers in place of the built-in dialog. ObjPropertiesClick goes
// through the selection kind by kind and pairs the dialogs with undo records, whose order
// ReplaceSameComments relies on to join them into one step. EditToolDefaults reaches the same Edit
// methods without writing records itself.
constexpr std::uint8_t kPropertyGraphics = TBaseToldanDataBase::kSheetGraphics;

}  // namespace

std::string TSchPCBFrame::DialogLanguage() const {
  return Workspace != nullptr ? Workspace->GetLanguageName() : std::string("English");
}

// Runs the callable and returns its answer, true meaning OK. The former AutoPanArmed value is put
// back rather than a plain 1, so auto-pan that was off before the dialog stays off after it.
// SheetDatabase is tested only once the dialog has ended, because the answer is not known earlier.
bool TSchPCBFrame::RunPropertyDialog(const std::function<bool()>& show) {
  const std::uint8_t armed = AutoPanArmed;
  AutoPanArmed = 0;
  const bool ok = show();
  EndPressTakenByDialog();
  if (ok && SheetDatabase != nullptr) SheetDatabase->SetModified(1);
  AutoPanArmed = armed;
  return ok;
}

// A set entry of the table answers; otherwise the editor's own dialog opens.
#define SCH_OWN_DIALOG(Entry, Object, Call)                                       \
  RunPropertyDialog([&] {                                                         \
    if (PropertyDialogs.Entry) return PropertyDialogs.Entry(Object);              \
    return (Call) == mrOk;                                                        \
  })

// A component's comment or designator, a sheet symbol's name or file name in the
// parameter dialog, its parameter name fixed.
bool TSchPCBFrame::ShowTextParameter(TText& text, const char* name) {
  return RunPropertyDialog([&] {
    if (PropertyDialogs.TextParameter) return PropertyDialogs.TextParameter(text, name);
    std::string parameter = name;
    TFrmParameterDialog dialog;
    dialog.InitInfo(text, parameter, 0, DialogLanguage(), nullptr, 0);
    return dialog.ShowModal() == mrOk;
  });
}

void TSchPCBFrame::EditParameterText(TParameterText& text) {
  SCH_OWN_DIALOG(ParameterText, text, schematic::EditParameter(text, SheetUnits, DialogLanguage()));
}

void TSchPCBFrame::EditText(TText& text) {
  const bool ok = SCH_OWN_DIALOG(Text, text, schematic::EditText(text, SheetUnits, DialogLanguage()));
  // The in-place editor shows what the dialog wrote.
  if (ok && TextMemo.Visible) {
    TextMemo.Text = text.GetText();
    Host->TextMemoChanged();
  }
}

void TSchPCBFrame::EditComponentComment(TText& comment) {
  // The dialog writes into the comment itself, so the old text has to be copied first: it is both
  // the test for a real change and the key by which ReplaceSameComments finds the other
  // components.
  const std::string kept = comment.GetText();
  const bool ok = ShowTextParameter(comment, "Comment");
  // Cancel, or an OK that leaves the text the same by SameText, ends here without the question.
  if (!ok || platform::SameText(kept, comment.GetText())) return;
  if (platform::ConfirmYesNo("Do you wanto to Modify All Same Comment?") == platform::MsgResult::Yes)
    ReplaceSameComments(kept, comment);
}

// ObjPropertiesClick also sends a sheet symbol's file name and designator through here; the undo
// record that tells them apart is written by the caller.
void TSchPCBFrame::EditDesignatorText(TText& text) { ShowTextParameter(text, "Designator"); }

void TSchPCBFrame::EditArc(TArc& arc) { SCH_OWN_DIALOG(Arc, arc, schematic::EditArc(arc, SheetUnits, DialogLanguage())); }

// With several set, the component passed must be the selection's first: after OK,
// SpreadComponentProperties reads from SelectionSet's component 0, not from this argument. With
// several false, no other component is touched, which lets the placing tool use the method for its
// own component.
bool TSchPCBFrame::EditComponent(TSchComponent& component, bool several) {
  const bool ok = RunPropertyDialog([&] {
    if (PropertyDialogs.Component) return PropertyDialogs.Component(component, several);
    return schematic::EditComponent(component, SheetUnits, several ? 1 : 0, DialogLanguage()) == mrOk;
  });
  if (ok && several) SpreadComponentProperties();
  return ok;
}

void TSchPCBFrame::EditEllipticalArc(TEllipticalArc& arc) {
  SCH_OWN_DIALOG(EllipticalArc, arc, schematic::EditEllipticalArc(arc, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditEllipse(TElliptical& ellipse) {
  SCH_OWN_DIALOG(Ellipse, ellipse, schematic::EditEllipse(ellipse, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditPie(TPieChart& pie) {
  SCH_OWN_DIALOG(Pie, pie, schematic::EditPieChart(pie, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditRectangle(TRectangle& rectangle) {
  SCH_OWN_DIALOG(Rectangle, rectangle, schematic::EditRectangle(rectangle, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditRoundRectangle(TRoundRectangle& rectangle) {
  SCH_OWN_DIALOG(RoundRectangle, rectangle, schematic::EditRoundRectangle(rectangle, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditPolygon(TPolygon& polygon) {
  SCH_OWN_DIALOG(Polygon, polygon, schematic::EditPolygon(polygon, DialogLanguage()));
}
void TSchPCBFrame::EditLine(TLine& line) { SCH_OWN_DIALOG(Line, line, schematic::EditLine(line, DialogLanguage())); }
void TSchPCBFrame::EditBus(TBus& bus) { SCH_OWN_DIALOG(Bus, bus, schematic::EditBus(bus, DialogLanguage())); }
void TSchPCBFrame::EditBusEntry(TBusEntry& entry) {
  SCH_OWN_DIALOG(BusEntry, entry, schematic::EditBusEntry(entry, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditJunction(TJunction& junction) {
  SCH_OWN_DIALOG(Junction, junction, schematic::EditJunction(junction, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditPowerPort(TPowerPort& port) {
  SCH_OWN_DIALOG(PowerPort, port, schematic::EditPowerPort(port, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditWire(TWire& wire) {
  SCH_OWN_DIALOG(Wire, wire, schematic::EditWire(wire, SheetUnits, DialogLanguage()));
}

// The dialog works on a copy and the label is written only on OK, so a cancelled dialog leaves it
// as it was whatever the dialog did to the copy.
bool TSchPCBFrame::EditNetLabel(TNetLabel& label, bool several) {
  auto copy = std::make_unique<TNetLabel>();
  copy->Assign(&label);
  const bool ok = RunPropertyDialog([&] {
    if (PropertyDialogs.NetLabel) return PropertyDialogs.NetLabel(*copy, several);
    return schematic::EditNetLabel(*copy, SheetUnits, several ? 1 : 0, DialogLanguage()) == mrOk;
  });
  if (ok) label.Assign(copy.get());
  return ok;
}

void TSchPCBFrame::EditSheetSymbol(TSheetSymbol& symbol) {
  SCH_OWN_DIALOG(SheetSymbol, symbol, schematic::EditSheetSymbol(symbol, SheetUnits, DialogLanguage()));
}
void TSchPCBFrame::EditPort(TPort& port) { SCH_OWN_DIALOG(Port, port, schematic::EditPort(port, SheetUnits, DialogLanguage())); }
void TSchPCBFrame::EditNoERC(TNoERC& mark) {
  SCH_OWN_DIALOG(NoERC, mark, schematic::EditNoERC(mark, SheetUnits, DialogLanguage()));
}

// After OK the entry is put back on the border of the sheet symbol that owns it, since the dialog
// may have changed its side or its position along that side. The owner is found by id among the
// sheet's symbols; if none matches, the entry stays where the dialog left it.
void TSchPCBFrame::EditSheetEntry(TSheetEntry& entry) {
  // Taken before the dialog, which edits the entry in place; afterwards the former side could no
  // longer be read.
  const std::uint8_t side = entry.GetSide();
  const bool ok = SCH_OWN_DIALOG(SheetEntry, entry, schematic::EditSheetEntry(entry, SheetUnits, DialogLanguage()));
  if (!ok || SheetDatabase == nullptr) return;
  for (std::int32_t i = 0; i < SheetDatabase->GetSheetSymbolCount(); ++i) {
    const TSheetSymbol* symbol = SheetDatabase->GetSheetSymbol(i);
    if (symbol->GetId() != entry.GetOwnerId()) continue;
    const TPoint corner = symbol->GetLocation();
    const TPoint opposite = symbol->GetBottomRight();
    const std::uint8_t newSide = entry.GetSide();
    if (newSide != side) entry.SetLocation(newSide == kSideLeft || newSide == kSideTop ? corner : opposite);
    // The symbol's two corners may lie either way round, so the edges are sorted out before the
    // position is measured from them.
    const std::int32_t xmin = std::min(corner.X, opposite.X);
    const std::int32_t xmax = std::max(corner.X, opposite.X);
    const std::int32_t ymin = std::min(corner.Y, opposite.Y);
    const std::int32_t ymax = std::max(corner.Y, opposite.Y);
    const std::int32_t d = entry.GetPosition();
    // The position counts down from the top edge on the left and right sides, and rightwards from
    // the left edge on the others. For a symbol spanning X 100 to 300 and Y 50 to 200 and a
    // position of 30, the entry lands at (100, 170) on the left, (300, 170) on the right, (130,
    // 200) on the top and (130, 50) for any other side value.
    switch (newSide) {
      case kSideLeft: entry.SetLocation({xmin, ymax - d}); break;
      case kSideRight: entry.SetLocation({xmax, ymax - d}); break;
      case kSideTop: entry.SetLocation({xmin + d, ymax}); break;
      default: entry.SetLocation({xmin + d, ymin}); break;
    }
  }
}

#undef SCH_OWN_DIALOG

// Gives the edited text to each component comment on the sheet that still has the old one, then
// groups the records so that undo takes them together. The edited comment is skipped by address,
// as it already holds the new text and has its own record.
void TSchPCBFrame::ReplaceSameComments(const std::string& oldComment, const TText& edited) {
  if (SheetDatabase == nullptr) return;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < SheetDatabase->GetComponentCount(); ++i) {
    TText& comment = SheetDatabase->GetComponent(i)->GetCommentText();
    if (&comment == &edited || !platform::SameText(comment.GetText(), oldComment)) continue;
    // Recorded before SetText, while the comment still holds the text that undo must bring back.
    UndoLog->RecordCommentChanged(&comment, 1);
    comment.SetText(edited.GetText());
    ++n;
  }
  if (n == 0) return;
  // The replaced comments and the edited one's record, taken back in one step.
  // The Properties command wrote that record just before them; without it the
  // step holds the replaced comments alone.
  const std::int32_t last = UndoLog->GetCurrentPosition() - 1;
  // Say two comments were replaced and the current position is 8: last is 7, the replacements are
  // records 6 and 7, and the edited comment's record is looked for at 5. If it is there, records 5
  // and 7 get group 3; if not, 6 and 7 get group 2. This holds only while nothing else is logged
  // between these records.
  TR_Command* editedRecord = UndoLog->GetCommand(last - n);
  const bool withEdited = editedRecord != nullptr && editedRecord->Code == kCodeCommentChanged;
  TR_Command* first = withEdited ? editedRecord : UndoLog->GetCommand(last - n + 1);
  const std::int32_t group = withEdited ? n + 1 : n;
  if (first != nullptr) first->SetGroup(group);
  // Only the first and last records of the step are given the new count; those between keep the
  // group of 1 they were recorded with.
  if (TR_Command* command = UndoLog->GetCommand(last)) command->SetGroup(group);
}

// Replaces the target's comment, footprints and parameters with those of the source. The two must
// be different components, because the target's lists are cleared before the source's are read.
void TSchPCBFrame::CopyComponentProperties(TSchComponent& target, const TSchComponent& source) {
  // The comment stays its owner's: the texts' records find it by its owner.
  TText& comment = target.GetCommentText();
  const std::int32_t owner = comment.GetOwnerId();
  comment.Assign(&source.GetCommentText());
  comment.SetOwnerId(owner);
  target.ClearFootprints();
  target.ClearParameters();
  // Footprints are numbered from 1, unlike the parameters below, which start at 0.
  for (std::int32_t i = 1; i <= source.GetFootprintCount(); ++i) {
    target.AddFootprint(source.GetFootprint(i), source.GetFootprintSecond(i));
    target.SetCurrentFootprint(source.GetCurrentFootprint());
  }
  for (std::int32_t i = 0; i < source.GetParameterCount(); ++i) target.AddParameterCopy(source.GetParameter(i));
}

// Component 0 is the one the dialog edited. The loop starts at 1, so it is never copied onto
// itself, and a selection of fewer than two components is left alone.
void TSchPCBFrame::SpreadComponentProperties() {
  if (SelectionSet->GetComponentCount() < 2) return;
  const TSchComponent& source = *SelectionSet->GetComponent(0);
  for (std::int32_t i = 1; i < SelectionSet->GetComponentCount(); ++i)
    CopyComponentProperties(*SelectionSet->GetComponent(i), source);
}

// Runs the Properties command, unless PropertiesHook is set and takes it over entirely. The tests
// below are independent, not alternatives: one bus and one wire selected together bring up the bus
// dialog and then the wire dialog. Only components and net labels are handled in numbers; two
// selected wires, for instance, open nothing.
void TSchPCBFrame::ObjPropertiesClick() {
  if (PropertiesHook) {
    PropertiesHook();
    return;
  }
  // Input stays off while the dialogs run, so every way out from here on has to switch it on
  // again, as the early return below does.
  InputEnabled = 0;
  PublishViewWindow();
  if (SheetDatabase == nullptr || DocumentAttached == 0) {
    InputEnabled = 1;
    return;
  }
  TToldanDataBase& sel = *SelectionSet;
  TToldanDataBase& sheet = *SheetDatabase;
  bool repaint = false;
  // Each handled object: its record, its dialog, then the undo budget refilled.
  auto done = [this] { UndoBudget = UndoLog->GetUndoLimit(); };

  if (sel.GetBusCount() == 1) {
    // The record comes first because EditBus changes the bus in place; written afterwards, it
    // would hold the new values. The single-object blocks below keep the same order.
    UndoLog->RecordChanged(sel.GetBus(0), 1);
    EditBus(*sel.GetBus(0));
    done();
    sheet.RefreshBusDots();
  }
  if (sel.GetComponentCount() == 1) {
    TSchComponent* component = sel.GetComponent(0);
    UndoLog->RecordChanged(component, 1);
    EditComponent(*component, false);
    done();
    repaint = true;
    sheet.RefreshPinDotsOf(component);
  } else if (const std::int32_t n = sel.GetComponentCount(); n > 1) {
    // The dialog edits the first in place and OK copies its properties to the
    // others: each is kept as it was, and recorded, one undo step, only on OK.
    std::vector<std::unique_ptr<TSchComponent>> before;
    for (std::int32_t i = 0; i < n; ++i) {
      const TSchComponent& component = *sel.GetComponent(i);
      auto& kept = before.emplace_back(std::make_unique<TSchComponent>());
      kept->Assign(&component);
      // Id, selection and visibility are set apart from Assign, so that the copy matches its
      // component in these too when it stands in for it in the undo record.
      kept->SetId(component.GetId());
      kept->SetSelected(component.GetSelected());
      kept->SetVisible(component.GetVisible());
    }
    // By the time this returns true, EditComponent has already spread the properties over the
    // selection, so the records can only be made from the copies. Three components give three
    // records, each with group 3.
    if (EditComponent(*sel.GetComponent(0), true))
      for (const auto& kept : before) UndoLog->RecordChanged(kept.get(), n);
    done();
    repaint = true;
  }
  if (const std::int32_t n = sel.GetNetLabelCount(); n > 0) {
    // One copy of the first label carries the edit for any number of them, one included; the
    // selected labels are not touched until OK.
    auto copy = std::make_unique<TNetLabel>();
    copy->Assign(sel.GetNetLabel(0));
    if (EditNetLabel(*copy, n > 1)) {
      for (std::int32_t i = 0; i < n; ++i) {
        // Each label keeps its own place: the dialog edits what they share.
        TNetLabel* label = sel.GetNetLabel(i);
        // Recorded ahead of Assign, with the number of labels as the group, so that the whole
        // change is one undo step.
        UndoLog->RecordChanged(label, n);
        const TPoint location = label->GetLocation();
        label->Assign(copy.get());
        label->SetLocation(location);
      }
    }
    done();
    repaint = true;
  }
  if (sel.GetNoERCCount() == 1) {
    UndoLog->RecordChanged(sel.GetNoERC(0), 1);
    EditNoERC(*sel.GetNoERC(0));
    done();
  }
  if (sel.GetPowerPortCount() == 1) {
    UndoLog->RecordChanged(sel.GetPowerPort(0), 1);
    EditPowerPort(*sel.GetPowerPort(0));
    done();
  }
  if (sel.GetPortCount() == 1) {
    UndoLog->RecordChanged(sel.GetPort(0), 1);
    EditPort(*sel.GetPort(0));
    done();
  }
  if (sel.GetBusEntryCount() == 1) {
    UndoLog->RecordChanged(sel.GetBusEntry(0), 1);
    EditBusEntry(*sel.GetBusEntry(0));
    done();
  }
  if (sel.GetJunctionCount() == 1) {
    UndoLog->RecordChanged(sel.GetJunction(0), 1);
    EditJunction(*sel.GetJunction(0));
    done();
    sheet.BuildConnectionNode(sel.GetJunction(0));
  }
  if (sel.GetWireCount() == 1) {
    UndoLog->RecordChanged(sel.GetWire(0), 1);
    EditWire(*sel.GetWire(0));
    done();
    sheet.RefreshWireDots();
    sheet.RefreshPinDots();
  }
  if (sel.GetSheetSymbolCount() == 1) {
    UndoLog->RecordChanged(sel.GetSheetSymbol(0), 1);
    EditSheetSymbol(*sel.GetSheetSymbol(0));
    done();
  }
  // The picked parts are held by pointer rather than counted, so null means that none is picked.
  if (sel.PickedSheetEntry != nullptr) {
    UndoLog->RecordChanged(sel.PickedSheetEntry, 1);
    EditSheetEntry(*sel.PickedSheetEntry);
    done();
  }
  if (sel.PickedComment != nullptr) {
    // ReplaceSameComments looks for this very record just before its own, so nothing else may be
    // logged between here and the end of EditComponentComment.
    UndoLog->RecordCommentChanged(sel.PickedComment, 1);
    EditComponentComment(*sel.PickedComment);
    done();
  }
  if (sel.PickedDesignator != nullptr) {
    UndoLog->RecordDesignatorChanged(sel.PickedDesignator, 1);
    EditDesignatorText(*sel.PickedDesignator);
    done();
  }
  if (sel.PickedFileName != nullptr) {
    UndoLog->RecordSymbolFileNameChanged(sel.PickedFileName, 1);
    EditDesignatorText(*sel.PickedFileName);
    done();
  }
  if (sel.PickedSymbolDesignator != nullptr) {
    UndoLog->RecordSymbolDesignatorChanged(sel.PickedSymbolDesignator, 1);
    EditDesignatorText(*sel.PickedSymbolDesignator);
    done();
  }
  // The graphic kinds, in the order of the object popup.
#define SCH_GRAPHIC_PROPERTIES(Word, Edit)                    \
  if (sel.GetSheet##Word##Count() == 1) {                      \
    auto* object = sel.GetGraphic##Word(kPropertyGraphics, 0);            \
    UndoLog->RecordChanged(object, 1);                         \
    Edit(*object);                                             \
    done();                                                    \
  }
  // The macro pastes its first argument into the names of the count and the getter: Arc, for
  // example, calls GetSheetArcCount and GetGraphicArc. A dialog opens only when exactly one object
  // of the kind is selected.
  SCH_GRAPHIC_PROPERTIES(Line, EditLine)
  SCH_GRAPHIC_PROPERTIES(Polygon, EditPolygon)
  SCH_GRAPHIC_PROPERTIES(RoundRectangle, EditRoundRectangle)
  SCH_GRAPHIC_PROPERTIES(Rectangle, EditRectangle)
  SCH_GRAPHIC_PROPERTIES(PieChart, EditPie)
  SCH_GRAPHIC_PROPERTIES(Elliptical, EditEllipse)
  SCH_GRAPHIC_PROPERTIES(EllipticalArc, EditEllipticalArc)
  SCH_GRAPHIC_PROPERTIES(Arc, EditArc)
  SCH_GRAPHIC_PROPERTIES(Text, EditText)
#undef SCH_GRAPHIC_PROPERTIES
  if (sel.PickedParameter != nullptr) {
    EditParameterText(*sel.PickedParameter);
    done();
  }
  (void)repaint;
  Repaint(true);
  InputEnabled = 1;
}

// Opens the dialog for the object held by the running tool, chosen by ToolMode. An object that
// does not exist is passed over, and a mode without a case does nothing.
void TSchPCBFrame::EditToolDefaults() {
  symvar::TSchfigParameter* defaults = DefaultObjects();
  switch (ToolMode) {
    case 16: if (PlacingText) EditText(*PlacingText); break;
    case 8: if (PlacingArc) EditArc(*PlacingArc); break;
    case 9: if (PlacingEllipticalArc) EditEllipticalArc(*PlacingEllipticalArc); break;
    case 10: if (PlacingEllipse) EditEllipse(*PlacingEllipse); break;
    case 11: if (PlacingPie) EditPie(*PlacingPie); break;
    case 14: if (PlacingRectangle) EditRectangle(*PlacingRectangle); break;
    case 13: if (PlacingRoundRectangle) EditRoundRectangle(*PlacingRoundRectangle); break;
    case 15: if (PlacingPolygon) EditPolygon(*PlacingPolygon); break;
    case 1: if (PlacingBus) EditBus(*PlacingBus); break;
    case 2: if (PlacingBusEntry) EditBusEntry(*PlacingBusEntry); break;
    case 4: if (PlacingJunction) EditJunction(*PlacingJunction); break;
    case 5: if (PlacingPowerPort) EditPowerPort(*PlacingPowerPort); break;
    case 6: if (PlacingWire) EditWire(*PlacingWire); break;
    case 7: if (PlacingNetLabel) EditNetLabel(*PlacingNetLabel, false); break;
    case 41: if (PlacingPort) EditPort(*PlacingPort); break;
    case 42: if (PlacingSheetSymbol) EditSheetSymbol(*PlacingSheetSymbol); break;
    case 43: if (PlacingSheetEntry) EditSheetEntry(*PlacingSheetEntry); break;
    case 44: if (PlacingNoERC) EditNoERC(*PlacingNoERC); break;
    case 12:
      if (defaults != nullptr) {
        EditLine(*defaults->GetLineProto());
        // The line tool has two prototypes; the dialog edits the first, and this copy keeps the
        // second equal to it.
        defaults->GetSecondLineProto()->Assign(defaults->GetLineProto());
      }
      break;
    // Passing false matters here: true would make OK spread properties within the selection, which
    // has nothing to do with the component being placed.
    case 3: if (ScratchComponent) EditComponent(*ScratchComponent, false); break;
    default: break;
  }
}

void TSchPCBFrame::ObjDeleteClick() { DeleteSelection(); }

void TSchPCBFrame::AlignObjectsDialog() {
  // Without a scripted answer the choices come from the align dialog itself.
  if (!PropertyDialogs.Align) {
    ShowAlignDialog();
    return;
  }
  TAlignChoice choice;
  // Only OK hands the choices back; Cancel leaves every one at "No Change".
  if (!PropertyDialogs.Align(choice)) choice = TAlignChoice{};
  // These turn a choice into the code Align takes, and the second and third choices swap places:
  // horizontal 2 becomes 3 and 3 becomes 2, vertical 2 becomes 6 and 3 becomes 5. Entry 0 stands
  // for "No Change" and is never read, because the range tests let only 1 to 3 through.
  static constexpr std::uint8_t kHorizontal[] = {0, 1, 3, 2};
  static constexpr std::uint8_t kVertical[] = {0, 4, 6, 5};
  bool aligned = false;
  if (choice.Horizontal > 0 && choice.Horizontal < 4) {
    Align(kHorizontal[choice.Horizontal], 1);
    aligned = true;
  }
  // The second argument is 1 unless a horizontal alignment has just run. Horizontal 1 with
  // vertical 2 calls Align(1, 1) and then Align(6, 0); vertical 2 alone calls Align(6, 1).
  if (choice.Vertical > 0 && choice.Vertical < 4) Align(kVertical[choice.Vertical], aligned ? 0 : 1);
  // The grid step comes last, so it works on the positions the alignments above have left.
  if (choice.ToGrid) Align(7, 1);
  if (SheetDatabase != nullptr) SheetDatabase->SetModified(1);
}

}  // namespace schematic
