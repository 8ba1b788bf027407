// The Fabrication Outputs commands that write beside the Gerber files (NC drill,
// pick and place) and the test-point entries of the Tools menu.

#include <filesystem>

#include "board/editor/dialogs/NCDrillSetupDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/NCDrillSetUp.h"
#include "board/editor/outputs/NCDrillWriter.h"
#include "board/editor/outputs/PickPlaceWriter.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace board {

std::string TImgBrevanFrame::ManufacturingOutputFolder() const {
  if (GerberSetup != nullptr && !GerberSetup->GetCamPath().empty()) return GerberSetup->GetCamPath();
  const std::string folder = Database != nullptr ? Database->GetDocumentFolder() : std::string();
  if (!folder.empty()) return folder + "CamFiles/";
  return (std::filesystem::path(platform::ProgramFolder()) / "Files" / "CamFiles").string() + "/";
}

namespace {

bool ReportWriteFailure(bool written, const std::string& what, const std::string& error) {
  if (!written)
    platform::ShowMessageBox("The " + what + " could not be written: " + error, "", platform::MsgIcon::Error,
                             platform::MsgButtons::OK);
  return written;
}

}  // namespace

bool TImgBrevanFrame::WriteNCDrillFiles() {
  if (Database == nullptr) return false;
  TNCDrillSetUp setUp;
  TNCDrillSetupDialog dialog(MainWindowHandle);
  dialog.LoadSetUp(&setUp, Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"));
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  TWriteNCDrillFiles writer;
  std::string error;
  const bool written = writer.WriteFiles(Database->GetNetSystem().AllNets(),
                                         Database->GetComponentSystem().AllComponents(), Database->GetOrigin(),
                                         Database->GetDocumentName(), ManufacturingOutputFolder(),
                                         &Database->GetLayerStack(), &setUp, &error);
  return ReportWriteFailure(written, "NC drill files", error);
}

bool TImgBrevanFrame::WritePickAndPlaceFiles() {
  if (Database == nullptr) return false;
  TWritePickFiles writer;
  std::string error;
  const bool written = writer.WriteFile(Database->GetComponentSystem().AllComponents(), ManufacturingOutputFolder(),
                                        Database->GetUnitScale(), Database->GetDocumentName(), &error);
  return ReportWriteFailure(written, "pick and place file", error);
}

void TImgBrevanFrame::ClearAllTestpoints() {
  if (DocumentReady != 1 || Database == nullptr) return;
  if (platform::ShowMessageBox("Do you want to Clear All Testpoints?", "", platform::MsgIcon::Question,
                               platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  Database->ClearViaTestPoints();
  RedrawBoard(1);
}

void TImgBrevanFrame::SelectViolationObjects(std::int32_t id) {
  if (id == 0 || Database == nullptr || ErrorSystem == nullptr) return;
  const TErrorInfo* v = ErrorSystem->FindViolation(id);
  if (v == nullptr) return;
  TBrevanSelection& s = *SelectDatabase;
  TFigFilter& filter = Database->GetFilter();
  DropSelection();
  auto take = [&](auto* object, auto add, auto enable) {
    if (object == nullptr) return;
    object->SetSelected(1);
    (s.*add)(object);
    enable();
  };
  auto component = [&](TPCBComponent* c) {
    take(c, &TBrevanSelection::AddSelectedComponent, [&] { filter.SetComponentEn(1); });
  };
  auto pad = [&](TElecPad* p) { take(p, &TBrevanSelection::AddSelectedPad, [&] { filter.SetPadEn(1); }); };
  auto via = [&](TElecVia* p) { take(p, &TBrevanSelection::AddSelectedVia, [&] { filter.SetViaEn(1); }); };
  auto segment = [&](TTrackSeg* p) {
    take(p, &TBrevanSelection::AddSelectedTrackSeg, [&] { filter.SetTraceEn(1); });
  };
  auto line = [&](TPCBLine* p) { take(p, &TBrevanSelection::AddLineRef, [&] { filter.SetLine(1); }); };
  auto arc = [&](TPCBArc* p) { take(p, &TBrevanSelection::AddArcRef, [&] { filter.SetArc(1); }); };
  auto circle = [&](TPCBCircle* p) { take(p, &TBrevanSelection::AddCircleRef, [&] { filter.SetCircle(1); }); };
  auto polygon = [&](TPCBPolygon* p) { take(p, &TBrevanSelection::AddPolygonRef, [&] { filter.SetPolygon(1); }); };
  auto fill = [&](TPCBRectangle* p) {
    take(p, &TBrevanSelection::AddRectangleRef, [&] { filter.SetRectangle(1); });
  };
  // The partner objects every clearance kind takes after its own.
  auto partners = [&] {
    line(v->Line2);
    arc(v->Arc2);
    circle(v->Circle2);
    polygon(v->Polygon2);
    fill(v->Rectangle2);
  };
  switch (v->GetKind()) {
    case kErrorUnrouted:
      take(v->Track, &TBrevanSelection::AddSelectedTrack, [&] { filter.SetTraceEn(1); });
      break;
    case kErrorComponent:
      component(v->Component1);
      component(v->Component2);
      break;
    case kErrorPad:
      pad(v->Pad1);
      pad(v->Pad2);
      via(v->Via2);
      segment(v->Segment2);
      partners();
      break;
    case kErrorVia:
      via(v->Via1);
      via(v->Via2);
      segment(v->Segment2);
      partners();
      break;
    case kErrorSegment:
      segment(v->Segment1);
      segment(v->Segment2);
      partners();
      break;
    case kErrorLine:
      line(v->Line1);
      partners();
      break;
    case kErrorArc:
      arc(v->Arc1);
      partners();
      break;
    case kErrorCircle:
      circle(v->Circle1);
      partners();
      break;
    case kErrorRectangle:
      fill(v->Rectangle1);
      partners();
      break;
    case kErrorPolygon:
      polygon(v->Polygon1);
      partners();
      break;
    default:
      break;
  }
  ZoomToSelection(1);
  JumpToPoint(v->GetMarker());
}

}  // namespace board
