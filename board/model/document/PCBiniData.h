#pragma once
// The board editor's user preferences: interface language, editing and display
// switches, the display colours, the layer colours, the draw modes and the
// teardrop options. The board editor and the footprint library editor keep them in
// the "brevan" element of "SysConf.xml"; the board preferences dialog also saves
// and loads a part of them as a binary profile ("*.PCBProf", 132 bytes, ".BRV").
//
// The settings holder owns the live instance; the preferences dialog edits a copy
// of its own (mode 0, which never writes the settings file).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/model/display/Layer.h"
#include "platform/SysConf.h"

namespace board {

class TLayerStack;
class TPCBsystemColor;
class TPCBDrawMode;

enum TPCBLanguage : std::uint8_t { plEnglish = 0, plSimpleChinese = 1, plTraditionalChinese = 2 };

inline constexpr const auto& kPCBLanguageNames = platform::kLanguageNames;

// The binary profile's frame.
inline constexpr std::string_view kProfileMagic = ".BRV";
inline constexpr std::string_view kProfileBanner = "No--1.0.0 File Structure Is Designed By Kelmir";
inline constexpr std::uint8_t kProfileSettingsTag = 155;
inline constexpr std::uint8_t kProfileSettingsEndTag = 156;
inline constexpr std::uint16_t kProfileSettingsLength = 58;
inline constexpr std::size_t kProfileLineFeedOffset = 51;
inline constexpr std::size_t kProfileSize = 132;
inline constexpr std::string_view kProfileFormatError = "The File Format Is Error ";

class TPCBiniData {
 public:
  // Defaults, then the board element of the program folder's settings file (the
  // folder ends with a path separator; empty: the process's program folder).
  // Mode 0 never writes the file; any other mode writes the element back on
  // destruction.
  explicit TPCBiniData(std::uint8_t mode, std::string programFolder = {});
  ~TPCBiniData();
  TPCBiniData(const TPCBiniData&) = delete;
  TPCBiniData& operator=(const TPCBiniData&) = delete;

  // The defaults of every setting but the layer colours, the display colours and
  // StretchTraces, which stay as they are.
  void SetDefaults();
  // Every setting, the layer and display colours included, but ReservedValue3 and
  // ReservedValue4. Nothing for nil.
  void Assign(const TPCBiniData* source);

  // The board element of the settings file. A missing file leaves the settings
  // (reading) or writes nothing (writing); a damaged one shows its message and
  // changes nothing, neither the settings nor the file. Save returns false when it
  // wrote nothing.
  void LoadFromSysConf();
  bool SaveToSysConf() const;
  // The same on a document in memory (the board element is appended when missing).
  void ReadBoardElement(const platform::SysConfDocument& document);
  void WriteBoardElement(platform::SysConfDocument& document) const;
  std::string SettingsPath() const;

  // The binary profile. Save writes the 132 bytes atomically; false (and a message)
  // when it cannot. Load: a wrong magic shows "The File Format Is Error "; a byte
  // at offset 51 that is not a line feed changes nothing, silently; a file that
  // cannot be read or ends inside its settings section shows the reason. In each
  // of these cases nothing changes and the result is false.
  bool SaveProfile(const std::string& path) const;
  bool LoadProfile(const std::string& path);
  // The profile's bytes, and the reading of them (`source` names the file in messages).
  std::string ProfileBytes() const;
  bool LoadProfileBytes(std::string_view bytes, const std::string& source);

  std::string GetLanguageName() const;
  // Takes "English", "SimpleChinese" or "TraditionalChinese" in any case; any
  // other name (after the cut to 32 characters) leaves the language.
  void SetLanguageName(std::string_view name);

  TPCBDrawMode* GetDrawMode(TPCBDrawMode* fallback = nullptr) const;
  TPCBsystemColor* GetSystemColor() const { return SystemColor.get(); }
  TLayerStack* GetLayerStack() const { return LayerStack.get(); }

  std::uint8_t GetLanguage() const { return Language; }
  std::uint8_t GetLineAngleMode() const { return LineAngleMode; }
  std::uint8_t GetOnlineDRCMode() const { return OnlineDRCMode; }
  std::uint8_t GetSnapToCenter() const { return SnapToCenter; }
  std::uint8_t GetSmartComponentNudge() const { return SmartComponentNudge; }
  std::uint8_t GetRemoveDuplicates() const { return RemoveDuplicates; }
  std::uint8_t GetProtectLockedObjects() const { return ProtectLockedObjects; }
  std::uint8_t GetClickClearsSelection() const { return ClickClearsSelection; }
  std::int32_t GetReservedValue1() const { return ReservedValue1; }
  std::int32_t GetRotationStep() const { return RotationStep; }
  std::uint8_t GetCursorType() const { return CursorType; }
  std::uint8_t GetStretchTraces() const { return StretchTraces; }
  std::uint8_t GetPlowThroughPolygons() const { return PlowThroughPolygons; }
  std::uint8_t GetReservedByte1() const { return ReservedByte1; }
  std::uint8_t GetRestrictTo9045() const { return RestrictTo9045; }
  std::uint8_t GetRepourMode() const { return RepourMode; }
  std::int32_t GetReservedValue2() const { return ReservedValue2; }
  // Index 2..9 of ReservedByte2 .. ReservedByte9; 0 for any other.
  std::uint8_t GetReservedByte(int index) const;
  std::uint8_t GetSingleLayerMode() const { return SingleLayerMode; }
  std::uint8_t GetTransparentLayer() const { return TransparentLayer; }
  std::uint8_t GetDragScreen() const { return DragScreen; }
  std::uint8_t GetShowTestPoints() const { return ShowTestPoints; }
  std::uint8_t GetShowOriginMarker() const { return ShowOriginMarker; }
  std::uint8_t GetShowStatusInfo() const { return ShowStatusInfo; }
  std::uint8_t GetReservedByte10() const { return ReservedByte10; }
  std::int32_t GetReservedValue3() const { return ReservedValue3; }
  std::int32_t GetReservedValue4() const { return ReservedValue4; }
  TColorValue GetLeftBackgroundColor() const { return LeftBackgroundColor; }
  std::uint8_t GetCreateImportReport() const { return CreateImportReport; }
  std::uint8_t GetDisplayTeardrop() const { return DisplayTeardrop; }
  std::uint8_t GetTeardropAutoAdjust() const { return TeardropAutoAdjust; }
  std::int32_t GetTeardropLengthRatio() const { return TeardropLengthRatio; }
  std::int32_t GetTeardropWidthRatio() const { return TeardropWidthRatio; }
  std::uint8_t GetTeardropStyle() const { return TeardropStyle; }
  // Switches kept in the draw modes; 0 when there are none.
  std::uint8_t GetDisplayPadsNet() const;
  std::uint8_t GetDisplayViasNet() const;
  std::uint8_t GetDisplayPadsNumber() const;
  std::uint8_t GetShowAllPins() const;
  std::uint8_t GetDefaultColorEnable() const;

  // Each stores a value that differs.
  void SetLanguage(std::uint8_t value);
  void SetLineAngleMode(std::uint8_t value);
  void SetOnlineDRCMode(std::uint8_t value);
  void SetSnapToCenter(std::uint8_t value);
  void SetSmartComponentNudge(std::uint8_t value);
  void SetRemoveDuplicates(std::uint8_t value);
  void SetProtectLockedObjects(std::uint8_t value);
  void SetClickClearsSelection(std::uint8_t value);
  void SetReservedValue1(std::int32_t value);
  void SetRotationStep(std::int32_t value);
  void SetCursorType(std::uint8_t value);
  void SetStretchTraces(std::uint8_t value);
  void SetPlowThroughPolygons(std::uint8_t value);
  void SetReservedByte1(std::uint8_t value);
  void SetRestrictTo9045(std::uint8_t value);
  void SetRepourMode(std::uint8_t value);
  void SetReservedValue2(std::int32_t value);
  void SetReservedByte(int index, std::uint8_t value);
  void SetSingleLayerMode(std::uint8_t value);
  void SetTransparentLayer(std::uint8_t value);
  void SetDragScreen(std::uint8_t value);
  void SetShowTestPoints(std::uint8_t value);
  void SetShowOriginMarker(std::uint8_t value);
  void SetShowStatusInfo(std::uint8_t value);
  void SetReservedByte10(std::uint8_t value);
  void SetReservedValue3(std::int32_t value);
  void SetReservedValue4(std::int32_t value);
  void SetLeftBackgroundColor(TColorValue value);
  void SetCreateImportReport(std::uint8_t value);
  void SetDisplayTeardrop(std::uint8_t value);
  void SetTeardropAutoAdjust(std::uint8_t value);
  void SetTeardropLengthRatio(std::int32_t value);
  void SetTeardropWidthRatio(std::int32_t value);
  void SetTeardropStyle(std::uint8_t value);
  void SetDisplayPadsNet(std::uint8_t value);
  void SetDisplayViasNet(std::uint8_t value);
  void SetDisplayPadsNumber(std::uint8_t value);
  void SetShowAllPins(std::uint8_t value);
  void SetDefaultColorEnable(std::uint8_t value);

 private:
  using TProfileRecord = std::array<std::uint8_t, kProfileSettingsLength>;
  TProfileRecord GetProfileRecord() const;
  void ApplyProfileRecord(const TProfileRecord& record);

  std::uint8_t Mode;
  std::string ProgramFolder;  // empty: the process's program folder

  std::uint8_t Language = plEnglish;
  std::uint8_t LineAngleMode = 0;
  std::uint8_t OnlineDRCMode = 3;
  std::uint8_t SnapToCenter = 1;
  std::uint8_t SmartComponentNudge = 0;
  std::uint8_t RemoveDuplicates = 1;
  std::uint8_t ProtectLockedObjects = 1;
  std::uint8_t ClickClearsSelection = 0;
  std::int32_t ReservedValue1 = 300;
  std::int32_t RotationStep = 900000;  // 1/10000 degree
  std::uint8_t CursorType = 1;
  std::uint8_t StretchTraces = 0;
  std::uint8_t PlowThroughPolygons = 0;
  std::uint8_t ReservedByte1 = 0;
  std::uint8_t RestrictTo9045 = 0;
  std::uint8_t RepourMode = 0;
  std::int32_t ReservedValue2 = 5000;
  std::array<std::uint8_t, 8> ReservedBytes2To9{0, 1, 1, 1, 1, 0, 1, 1};
  std::uint8_t SingleLayerMode = 0;
  std::uint8_t TransparentLayer = 0;
  std::uint8_t DragScreen = 0;
  std::unique_ptr<TLayerStack> LayerStack;
  std::unique_ptr<TPCBsystemColor> SystemColor;
  std::uint8_t ShowTestPoints = 1;
  std::uint8_t ShowOriginMarker = 0;
  std::uint8_t ShowStatusInfo = 1;
  std::uint8_t ReservedByte10 = 2;
  std::int32_t ReservedValue3 = 2;
  std::int32_t ReservedValue4 = 4;
  std::unique_ptr<TPCBDrawMode> DrawMode;
  TColorValue LeftBackgroundColor = RGB(255, 255, 255);
  std::uint8_t CreateImportReport = 0;
  std::uint8_t DisplayTeardrop = 1;
  std::uint8_t TeardropAutoAdjust = 1;
  std::int32_t TeardropLengthRatio = 100;
  std::int32_t TeardropWidthRatio = 100;
  std::uint8_t TeardropStyle = 0;
};

}  // namespace board
