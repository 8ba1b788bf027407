// The editing frame of a symbol library: construction, the document's lifecycle,
// the current component and part, drawing and the view.
#include "libraries/symbol/editor/ImgSymvarFrame.h"

#include <QTimer>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/qt/QtCanvas.h"

namespace symvar {

TImgSymvarFrame::TImgSymvarFrame() = default;

TImgSymvarFrame::~TImgSymvarFrame() { delete Library; }

void TImgSymvarFrame::NewDocument(schematic::TInidata* iniData, schematic::TSchiniData* settings) {
  IniData = iniData;
  Settings = settings;
  if (Library == nullptr) Library = new TSymvarDataBase();
  DocumentLoaded = 1;
}

bool TImgSymvarFrame::OpenLibrary(const std::string& /*path*/) { return false; }
bool TImgSymvarFrame::SaveLibrary(const std::string& /*path*/) { return false; }
bool TImgSymvarFrame::CombineLibrary(const std::string& /*path*/) { return false; }

void TImgSymvarFrame::ShowComponent(std::int32_t /*id*/, std::int32_t /*part*/) {}
void TImgSymvarFrame::ReloadCurrentComponent(std::int32_t& number) { number = CurrentComponentNo; }
void TImgSymvarFrame::SyncCurrentPart() {}
void TImgSymvarFrame::BindCurrentPart() {}
void TImgSymvarFrame::AddNewComponent() {}
void TImgSymvarFrame::RemoveCurrentComponent() {}
void TImgSymvarFrame::AddNewPart() {}

void TImgSymvarFrame::SetKeyMovesEnabled(std::uint8_t value) {
  if (KeyMovesEnabled != value) KeyMovesEnabled = value;
}
void TImgSymvarFrame::ToggleUnits() {}
void TImgSymvarFrame::ToggleShowHiddenPins() {}
void TImgSymvarFrame::SuspendShortcuts() {}
void TImgSymvarFrame::RestoreShortcuts() {}

void TImgSymvarFrame::ClearBackBitmap(std::uint8_t /*copy*/) {}
void TImgSymvarFrame::RefreshView() {}
void TImgSymvarFrame::panelSchPCBFrameResize(std::int32_t /*width*/, std::int32_t /*height*/) {}
void TImgSymvarFrame::PublishViewWindow() {}
TPoint TImgSymvarFrame::CursorToWorld(platform::CanvasPoint /*pixel*/) const { return CursorPoint; }
platform::CanvasPoint TImgSymvarFrame::WorldToDesktop(TPoint /*point*/) const { return {0, 0}; }
platform::CanvasPoint TImgSymvarFrame::WorldToSurface(TPoint /*point*/) const { return {0, 0}; }
void TImgSymvarFrame::ZoomIn(std::uint8_t /*atCursor*/) {}
void TImgSymvarFrame::ZoomOut(std::uint8_t /*atCursor*/) {}
void TImgSymvarFrame::FitDocument() {}
void TImgSymvarFrame::sbLeftRightScroll(std::int32_t /*position*/) {}
void TImgSymvarFrame::sbUpDownScroll(std::int32_t /*position*/) {}

void TImgSymvarFrame::MouseDown(int /*button*/, platform::CanvasPoint /*pixel*/, std::uint32_t /*modifiers*/) {}
void TImgSymvarFrame::MouseMove(platform::CanvasPoint /*pixel*/, std::uint32_t /*buttons*/) {}
void TImgSymvarFrame::MouseUp(int /*button*/, platform::CanvasPoint /*pixel*/) {}
void TImgSymvarFrame::KeyDown(std::int16_t /*key*/) {}
void TImgSymvarFrame::KeyUp() { ClearHeldKey(); }

void TImgSymvarFrame::FillPinList() {}
void TImgSymvarFrame::PinListAction(std::uint8_t /*action*/, std::int32_t /*pinId*/) {}
void TImgSymvarFrame::PlacePinCommand() {}
std::vector<std::int32_t> TImgSymvarFrame::SelectedPinIds() const { return {}; }

void TImgSymvarFrame::UndoStep() {}
void TImgSymvarFrame::RedoStep() {}
void TImgSymvarFrame::FitAllObjects() {}
void TImgSymvarFrame::FitSelection() {}
void TImgSymvarFrame::ZoomAreaCommand() {}
void TImgSymvarFrame::Refresh() {}
void TImgSymvarFrame::KeepCursorOnSelection() {}
void TImgSymvarFrame::CentreViewOn(TPoint /*point*/) {}
void TImgSymvarFrame::SetSnapGrid(std::int32_t /*step*/) {}
void TImgSymvarFrame::EscapeCommand() {}
void TImgSymvarFrame::RemoveDuplicateComponents() {}
void TImgSymvarFrame::RenameComponentDialog() {}
void TImgSymvarFrame::CopyComponent() {}
void TImgSymvarFrame::PasteComponent() {}
void TImgSymvarFrame::RemovePart() {}
void TImgSymvarFrame::EditDocumentOptions() {}
bool TImgSymvarFrame::WriteComponentPinReport(const std::string& /*folder*/) { return false; }
bool TImgSymvarFrame::WriteLibraryReport(const std::string& /*folder*/) { return false; }

}  // namespace symvar
