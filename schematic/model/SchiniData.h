#pragma once
// The schematic editor's user settings: every option of the preferences dialog with its
// default, the two grid preset lists and the rule-check marker settings. The settings
// file side and the default primitive values are added by the editor shell on top of
// these fields; the preferences file ("RIRUde") stores them through the setters.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "schematic/model/GridStack.h"

namespace schematic {

class TSchiniData {
 public:
  // Preferences pages of SetToDefaults.
  static constexpr std::uint8_t kAllPages = 0;
  static constexpr std::uint8_t kSchematicPage = 1;
  static constexpr std::uint8_t kGraphicalEditingPage = 2;
  static constexpr std::uint8_t kCompilerPage = 3;
  static constexpr std::uint8_t kDefaultPrimitivesPage = 4;
  static constexpr std::uint8_t kGridsPage = 5;

  // Language 0, the pane and report switches on, every page at its defaults.
  TSchiniData();
  TSchiniData(const TSchiniData&) = delete;
  TSchiniData& operator=(const TSchiniData&) = delete;
  virtual ~TSchiniData() = default;

  // One page's defaults (1 .. 5), or all five for 0. The language, full screen and the
  // pane and report switches are never reset. The default primitive values of page 4
  // belong to the editor shell's settings, which extend both calls.
  virtual void SetToDefaults(std::uint8_t page);
  // Every field but the language, full screen, the pane and report switches and the
  // permanent switch; nothing for nil.
  virtual void Assign(const TSchiniData* source);

  // "English", "SimpleChinese" or "TraditionalChinese" (English for a number that
  // names no language).
  std::string GetLanguageName() const;
  // The language of a name compared without regard to letter case on its first 32
  // bytes; an unknown name leaves the language as it is.
  void SetLanguageName(std::string_view name);

  // The switches as the settings file writes them: "True" for on, "False" for off
  // (the import report is "True" only for 1). A setter turns the switch off exactly
  // for the text "False" (letter case counts) and on for any other text.
  std::string GetFullScreenText() const { return SwitchText(FullScreen != 0); }
  void SetFullScreenText(std::string_view text) { FullScreen = SwitchValue(text); }
  std::string GetNavigatorPaneText() const { return SwitchText(NavigatorPane != 0); }
  void SetNavigatorPaneText(std::string_view text) { NavigatorPane = SwitchValue(text); }
  std::string GetLibraryPaneText() const { return SwitchText(LibraryPane != 0); }
  void SetLibraryPaneText(std::string_view text) { LibraryPane = SwitchValue(text); }
  std::string GetProjectPaneText() const { return SwitchText(ProjectPane != 0); }
  void SetProjectPaneText(std::string_view text) { ProjectPane = SwitchValue(text); }
  std::string GetMessagePaneText() const { return SwitchText(MessagePane != 0); }
  void SetMessagePaneText(std::string_view text) { MessagePane = SwitchValue(text); }
  std::string GetImportReportText() const { return SwitchText(ImportReport == 1); }
  void SetImportReportText(std::string_view text) { ImportReport = SwitchValue(text); }
  static std::string SwitchText(bool on) { return on ? "True" : "False"; }
  static std::uint8_t SwitchValue(std::string_view text) { return text == "False" ? 0 : 1; }

  // The template of new sheets by default: the program folder's Templates\A4.Toldot.
  static std::string DefaultTemplateFileName();
  std::uint8_t GetLanguage() const { return Language; }
  void SetLanguage(std::uint8_t value) { Language = value; }
  std::uint8_t GetFullScreen() const { return FullScreen; }
  void SetFullScreen(std::uint8_t value) { FullScreen = value; }
  std::uint8_t GetNavigatorPane() const { return NavigatorPane; }
  void SetNavigatorPane(std::uint8_t value) { NavigatorPane = value; }
  std::uint8_t GetLibraryPane() const { return LibraryPane; }
  void SetLibraryPane(std::uint8_t value) { LibraryPane = value; }
  std::uint8_t GetProjectPane() const { return ProjectPane; }
  void SetProjectPane(std::uint8_t value) { ProjectPane = value; }
  std::uint8_t GetMessagePane() const { return MessagePane; }
  void SetMessagePane(std::uint8_t value) { MessagePane = value; }
  std::uint8_t GetImportReport() const { return ImportReport; }
  void SetImportReport(std::uint8_t value) { ImportReport = value; }
  std::uint8_t GetDragOrthogonal() const { return DragOrthogonal; }
  void SetDragOrthogonal(std::uint8_t value) { DragOrthogonal = value; }
  std::uint8_t GetOptimizeWires() const { return OptimizeWires; }
  void SetOptimizeWires(std::uint8_t value) { OptimizeWires = value; }
  std::uint8_t GetComponentsCutWires() const { return ComponentsCutWires; }
  void SetComponentsCutWires(std::uint8_t value) { ComponentsCutWires = value; }
  std::uint8_t GetInPlaceEditing() const { return InPlaceEditing; }
  void SetInPlaceEditing(std::uint8_t value) { InPlaceEditing = value; }
  std::uint8_t GetCtrlDoubleClickOpensSheet() const { return CtrlDoubleClickOpensSheet; }
  void SetCtrlDoubleClickOpensSheet(std::uint8_t value) { CtrlDoubleClickOpensSheet = value; }
  std::uint8_t GetConvertCrossJunctions() const { return ConvertCrossJunctions; }
  void SetConvertCrossJunctions(std::uint8_t value) { ConvertCrossJunctions = value; }
  std::uint8_t GetDisplayCrossOvers() const { return DisplayCrossOvers; }
  void SetDisplayCrossOvers(std::uint8_t value) { DisplayCrossOvers = value; }
  std::uint8_t GetNoERCInPrints() const { return NoERCInPrints; }
  void SetNoERCInPrints(std::uint8_t value) { NoERCInPrints = value; }
  std::int32_t GetAutoIncrement() const { return AutoIncrement; }
  void SetAutoIncrement(std::int32_t value) { AutoIncrement = value; }
  std::uint8_t GetAlphaSuffix() const { return AlphaSuffix; }
  void SetAlphaSuffix(std::uint8_t value) { AlphaSuffix = value; }
  std::int32_t GetPinNameMargin() const { return PinNameMargin; }
  void SetPinNameMargin(std::int32_t value) { PinNameMargin = value; }
  std::int32_t GetPinNumberMargin() const { return PinNumberMargin; }
  void SetPinNumberMargin(std::int32_t value) { PinNumberMargin = value; }
  std::uint8_t GetDocumentScope() const { return DocumentScope; }
  void SetDocumentScope(std::uint8_t value) { DocumentScope = value; }
  std::uint8_t GetClipboardReference() const { return ClipboardReference; }
  void SetClipboardReference(std::uint8_t value) { ClipboardReference = value; }
  std::uint8_t GetDoubleClickRunsInspector() const { return DoubleClickRunsInspector; }
  void SetDoubleClickRunsInspector(std::uint8_t value) { DoubleClickRunsInspector = value; }
  std::uint8_t GetClickClearsSelection() const { return ClickClearsSelection; }
  void SetClickClearsSelection(std::uint8_t value) { ClickClearsSelection = value; }
  std::uint8_t GetShiftClickToSelect() const { return ShiftClickToSelect; }
  void SetShiftClickToSelect(std::uint8_t value) { ShiftClickToSelect = value; }
  std::uint8_t GetAlwaysDrag() const { return AlwaysDrag; }
  void SetAlwaysDrag(std::uint8_t value) { AlwaysDrag = value; }
  std::int32_t GetAutoPanSpeed() const { return AutoPanSpeed; }
  void SetAutoPanSpeed(std::int32_t value) { AutoPanSpeed = value; }
  std::int32_t GetAutoPanStep() const { return AutoPanStep; }
  void SetAutoPanStep(std::int32_t value) { AutoPanStep = value; }
  std::int32_t GetAutoPanShiftStep() const { return AutoPanShiftStep; }
  void SetAutoPanShiftStep(std::int32_t value) { AutoPanShiftStep = value; }
  std::int32_t GetUndoStackSize() const { return UndoStackSize; }
  void SetUndoStackSize(std::int32_t value) { UndoStackSize = value; }
  std::uint32_t GetGridColor() const { return GridColor; }
  void SetGridColor(std::uint32_t value) { GridColor = value; }
  std::uint32_t GetSelectionColor() const { return SelectionColor; }
  void SetSelectionColor(std::uint32_t value) { SelectionColor = value; }
  std::uint8_t GetGridStyle() const { return GridStyle; }
  void SetGridStyle(std::uint8_t value) { GridStyle = value; }
  std::uint8_t GetCursorType() const { return CursorType; }
  void SetCursorType(std::uint8_t value) { CursorType = value; }
  std::uint8_t GetAutoPanStyle() const { return AutoPanStyle; }
  void SetAutoPanStyle(std::uint8_t value) { AutoPanStyle = value; }
  std::uint8_t GetSheetSize() const { return SheetSize; }
  void SetSheetSize(std::uint8_t value) { SheetSize = value; }
  std::uint8_t GetPermanent() const { return Permanent; }
  void SetPermanent(std::uint8_t value) { Permanent = value; }
  std::uint8_t GetAllowDuplicateNames() const { return AllowDuplicateNames; }
  void SetAllowDuplicateNames(std::uint8_t value) { AllowDuplicateNames = value; }
  const std::string& GetTemplateFileName() const { return TemplateFileName; }
  const std::string& GetPowerGroundName() const { return PowerGroundName; }
  const std::string& GetSignalGroundName() const { return SignalGroundName; }
  const std::string& GetEarthName() const { return EarthName; }
  // Letter case ignored: a path that differs only in case is kept.
  void SetTemplateFileName(std::string_view value);
  void SetPowerGroundName(std::string_view value) { PowerGroundName = std::string(value); }
  void SetSignalGroundName(std::string_view value) { SignalGroundName = std::string(value); }
  void SetEarthName(std::string_view value) { EarthName = std::string(value); }

  TERRWarn* GetErrorMarkers() { return &ErrorMarkers; }
  const TERRWarn* GetErrorMarkers() const { return &ErrorMarkers; }
  TGridStack* GetImperialGrids() { return &ImperialGrids; }
  const TGridStack* GetImperialGrids() const { return &ImperialGrids; }
  TGridStack* GetMetricGrids() { return &MetricGrids; }
  const TGridStack* GetMetricGrids() const { return &MetricGrids; }

 private:
  std::uint8_t Language = 0;
  std::uint8_t FullScreen = 0;
  std::uint8_t NavigatorPane = 1;
  std::uint8_t LibraryPane = 1;
  std::uint8_t ProjectPane = 1;
  std::uint8_t MessagePane = 1;
  std::uint8_t ImportReport = 1;
  std::uint8_t DragOrthogonal = 0;
  std::uint8_t OptimizeWires = 1;
  std::uint8_t ComponentsCutWires = 0;
  std::uint8_t InPlaceEditing = 1;
  std::uint8_t CtrlDoubleClickOpensSheet = 1;
  std::uint8_t ConvertCrossJunctions = 0;
  std::uint8_t DisplayCrossOvers = 0;
  std::uint8_t NoERCInPrints = 1;
  std::int32_t AutoIncrement = 1;
  std::uint8_t AlphaSuffix = 1;
  std::int32_t PinNameMargin = 500000;
  std::int32_t PinNumberMargin = 800000;
  std::uint8_t DocumentScope = 1;
  std::uint8_t ClipboardReference = 0;
  std::uint8_t DoubleClickRunsInspector = 0;
  std::uint8_t ClickClearsSelection = 1;
  std::uint8_t ShiftClickToSelect = 0;
  std::uint8_t AlwaysDrag = 0;
  std::int32_t AutoPanSpeed = 10;
  std::int32_t AutoPanStep = 30;
  std::int32_t AutoPanShiftStep = 100;
  std::int32_t UndoStackSize = 50;
  std::uint32_t GridColor = 0xC0C0C0;
  std::uint32_t SelectionColor = 0x0000E4;
  std::uint8_t GridStyle = 1;
  std::uint8_t CursorType = 1;
  std::uint8_t AutoPanStyle = 0;
  std::uint8_t SheetSize = 0;
  std::string TemplateFileName;
  TERRWarn ErrorMarkers;
  std::uint8_t AllowDuplicateNames = 0;
  std::uint8_t Permanent = 0;  // only while the preferences dialog runs
  std::string PowerGroundName = "GND";
  std::string SignalGroundName = "SGND";
  std::string EarthName = "EARTH";
  TGridStack MetricGrids{0};
  TGridStack ImperialGrids{1};
};

}  // namespace schematic
