/*
 * Fills the editor settings with their defaults, page by page, and copies one settings object into
 * another. The constructor and the all-pages reset share one path, a loop that calls SetToDefaults
 * once per page, so a default is decided in that method's switch. The marker settings and the grid
 * lists are held by value and reset or copied through their own methods. The template path and the
 * language name are resolved by platform calls.
 */
#include "schematic/model/SchiniData.h"

#include "platform/ProgramFolder.h"
#include "platform/SysConf.h"
#include "platform/Texts.h"

namespace schematic {

TSchiniData::TSchiniData() {
  TemplateFileName = DefaultTemplateFileName();
  // A virtual call made during construction stays in this class, so a derived class must apply its
  // own page defaults in its own constructor.
  SetToDefaults(kAllPages);
}

std::string TSchiniData::DefaultTemplateFileName() {
  // A path that cannot be resolved becomes an empty name, not an error.
  return platform::ResolvePath("Templates\\A4.Toldot").value_or(std::string());
}

std::string TSchiniData::GetLanguageName() const { return platform::LanguageName(Language); }

void TSchiniData::SetLanguageName(std::string_view name) { platform::FindLanguage(name, Language); }

void TSchiniData::SetTemplateFileName(std::string_view value) {
  // With "a4.toldot" stored, setting "A4.Toldot" keeps the old spelling. SetToDefaults and Assign
  // write the field directly and so do take over a change of case.
  if (!platform::SameText(TemplateFileName, value)) TemplateFileName = std::string(value);
}

void TSchiniData::SetToDefaults(std::uint8_t page) {
  if (page == kAllPages) {
    // The inner call is virtual: on a derived object, page 0 comes back to the override once for
    // each of 1 to 5, including page 4, which does nothing here.
    for (std::uint8_t each = kSchematicPage; each <= kGridsPage; ++each) SetToDefaults(each);
    return;
  }
  // These values win over the member initializers in the header, because the constructor runs this
  // switch after them. Change a default in both places to keep them in step.
  switch (page) {
    case kSchematicPage:
      DragOrthogonal = 0;
      OptimizeWires = 1;
      ComponentsCutWires = 0;
      InPlaceEditing = 1;
      CtrlDoubleClickOpensSheet = 1;
      ConvertCrossJunctions = 0;
      DisplayCrossOvers = 0;
      NoERCInPrints = 1;
      AutoIncrement = 1;
      AlphaSuffix = 1;
      PinNameMargin = 500000;
      PinNumberMargin = 800000;
      PowerGroundName = "GND";
      SignalGroundName = "SGND";
      EarthName = "EARTH";
      DocumentScope = 1;
      SheetSize = 0;
      TemplateFileName = DefaultTemplateFileName();
      break;
    case kGraphicalEditingPage:
      ClipboardReference = 0;
      DoubleClickRunsInspector = 0;
      ClickClearsSelection = 1;
      ShiftClickToSelect = 0;
      AlwaysDrag = 0;
      AutoPanStyle = 0;
      AutoPanSpeed = 10;
      AutoPanStep = 30;
      AutoPanShiftStep = 100;
      UndoStackSize = 50;
      SelectionColor = 0x0000E4;
      CursorType = 1;
      break;
    case kCompilerPage:
      ErrorMarkers.SetDefaults();
      AllowDuplicateNames = 0;
      break;
    case kGridsPage:
      GridStyle = 1;
      GridColor = 0xC0C0C0;
      ImperialGrids.ResetToDefaults();
      MetricGrids.ResetToDefaults();
      break;
    default:  // page 4: the default primitive values are the editor shell's
      break;
  }
}

// Copying is field by field, so a new setting must be added here by hand or it is silently left
// behind. Assigning an object to itself changes nothing.
void TSchiniData::Assign(const TSchiniData* source) {
  if (source == nullptr || source == this) return;
  DragOrthogonal = source->DragOrthogonal;
  OptimizeWires = source->OptimizeWires;
  ComponentsCutWires = source->ComponentsCutWires;
  InPlaceEditing = source->InPlaceEditing;
  CtrlDoubleClickOpensSheet = source->CtrlDoubleClickOpensSheet;
  ConvertCrossJunctions = source->ConvertCrossJunctions;
  DisplayCrossOvers = source->DisplayCrossOvers;
  NoERCInPrints = source->NoERCInPrints;
  AutoIncrement = source->AutoIncrement;
  AlphaSuffix = source->AlphaSuffix;
  PinNameMargin = source->PinNameMargin;
  PinNumberMargin = source->PinNumberMargin;
  DocumentScope = source->DocumentScope;
  ClipboardReference = source->ClipboardReference;
  DoubleClickRunsInspector = source->DoubleClickRunsInspector;
  ClickClearsSelection = source->ClickClearsSelection;
  ShiftClickToSelect = source->ShiftClickToSelect;
  AlwaysDrag = source->AlwaysDrag;
  AutoPanSpeed = source->AutoPanSpeed;
  AutoPanStep = source->AutoPanStep;
  AutoPanShiftStep = source->AutoPanShiftStep;
  UndoStackSize = source->UndoStackSize;
  GridColor = source->GridColor;
  SelectionColor = source->SelectionColor;
  GridStyle = source->GridStyle;
  CursorType = source->CursorType;
  AutoPanStyle = source->AutoPanStyle;
  SheetSize = source->SheetSize;
  TemplateFileName = source->TemplateFileName;
  ErrorMarkers.Assign(&source->ErrorMarkers);
  AllowDuplicateNames = source->AllowDuplicateNames;
  PowerGroundName = source->PowerGroundName;
  SignalGroundName = source->SignalGroundName;
  EarthName = source->EarthName;
  MetricGrids.Assign(&source->MetricGrids);
  ImperialGrids.Assign(&source->ImperialGrids);
}

}  // namespace schematic
