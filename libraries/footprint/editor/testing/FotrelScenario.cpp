#include "libraries/footprint/editor/testing/FotrelScenario.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>

#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/ProgramFolder.h"

namespace fotrel::testing {

TFotrelScenario::TFotrelScenario(const std::string& libraryFile, TFotrelScenarioOptions options)
    : MainWindowScenario("fotrel_scenario", "fotrel-scenario"), Options(options) {
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  platform::SetProgramFolder(Folder);

  MainForm = std::make_unique<TMainForm>(QStringList{}, false, Folder);
  MainForm->RunModal = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  ShowWindow(*MainForm, Options.Width, Options.Height);
  if (libraryFile.empty() || !OpenThroughFileMenu(libraryFile)) return;
  Opened = Frame() != nullptr;
  ProcessEvents();
}

TFotrelScenario::~TFotrelScenario() {
  // Questions at the close are answered No.
  for (int i = 0; i < 8; ++i) MessageBoxes.Push(platform::MsgResult::No);
  MainForm.reset();
}

TImgFotrelFrame* TFotrelScenario::Frame() const { return MainForm->ActiveFrame(); }

TFotrelDatabase* TFotrelScenario::Library() const {
  TImgFotrelFrame* frame = Frame();
  return frame == nullptr ? nullptr : &frame->GetLibrary();
}

TFotrelCanvas& TFotrelScenario::Canvas() const {
  return MainForm->Document(MainForm->ActiveDocumentIndex())->Canvas();
}

QImage TFotrelScenario::Picture() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

QPoint TFotrelScenario::ToWidget(TPoint world) const {
  const platform::CanvasPoint p = Frame()->WorldToSurface(world);
  return {p.X, p.Y};
}

void TFotrelScenario::MoveTo(TPoint at) { SurfaceMove(Canvas(), ToWidget(at)); }

void TFotrelScenario::Click(TPoint at, Qt::MouseButton button) { ClickWith(at, Qt::NoModifier, button); }

void TFotrelScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  MoveTo(at);
  SurfacePress(Canvas(), ToWidget(at), button, keys);
}

void TFotrelScenario::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  SurfaceRelease(Canvas(), ToWidget(at), button, keys);
}

void TFotrelScenario::DragTo(TPoint at, Qt::MouseButtons held) { SurfaceMove(Canvas(), ToWidget(at), held); }

void TFotrelScenario::ClickWith(TPoint at, Qt::KeyboardModifiers keys, Qt::MouseButton button) {
  MoveTo(at);
  SurfaceClick(Canvas(), ToWidget(at), button, keys);
}

void TFotrelScenario::DoubleClick(TPoint at) {
  MoveTo(at);
  SurfaceDoubleClick(Canvas(), ToWidget(at));
}

void TFotrelScenario::Wheel(TPoint at, int delta) {
  MoveTo(at);
  SurfaceWheel(Canvas(), ToWidget(at), delta);
}

bool TFotrelScenario::ClickFootprintRow(std::string_view name) { return ClickListRow(*MainForm->GetFootprintList(), name); }

std::vector<std::string> TFotrelScenario::ListedFootprints() const { return ListRows(*MainForm->GetFootprintList()); }

void TFotrelScenario::TypeFilter(std::string_view text) { TypeInto(*MainForm->GetFilterBox()->lineEdit(), text); }

bool TFotrelScenario::ToolbarClick(std::string_view hint) {
  return ClickToolbarButton({MainForm->GetInitToolbar(), MainForm->GetDrawToolbar()}, hint);
}

}  // namespace fotrel::testing
