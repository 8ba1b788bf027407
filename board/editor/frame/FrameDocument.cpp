// Reading a native board file into the frame and saving the frame's board.

#include <memory>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/ElecVia.h"
#include "outside/Tovrin/Tovrin.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"

namespace board {

namespace {

// The live board's main outline is number 1 (undo records name it so); the file's
// reader leaves it 0.
constexpr std::int32_t kMainOutlineNumber = 1;
constexpr std::int32_t kBoardFileKind = 0;

}  // namespace

bool TImgBrevanFrame::LoadNativeBoard(const std::string& folder, const std::string& fileName) {
  DocumentReady = 0;
  // The reader shows its message; the frame keeps the board it has (a new frame's
  // empty board), so nothing is bound to a file that was not read.
  std::unique_ptr<TBrevanDatabase> board = ReadBoardFileToDatabase(folder, fileName, Database->GetLibraryStack());
  if (board == nullptr) {
    DocumentReady = 1;
    return false;
  }
  const std::uint8_t modified = board->GetModified();
  board->GetBoardSystem().GetBoardOutLine()->SetOutlineNumber(kMainOutlineNumber);
  {
    TLogicalPBDataBase post(board.get());
    post.Process(nullptr, 1);
  }
  // Binding the rules marks a board modified; an opened board is not.
  board->SetModified(modified);

  // The new board takes the old one's place: whatever referred to the old one
  // lets go of it first; a worker filling a pour of the old board ends first.
  ReleaseBoardReferences();
  UndoLog->Clear();
  CleanUndoGeneration = UndoLog->GetGeneration();
  Database = std::move(board);
  IndexCurrent = false;
  MoveBox = std::make_unique<TMoveMacroBox>(Database.get(), SelectDatabase.get());
  CurrentVia->SetViaGroup(&Database->GetViaGroup());
  BindDrawingContext();

  RouteModule->Bind(Database.get(), Database.get(), UndoLog.get(), PCBiniData);
  Database->RefreshBoardExtents();
  DocumentReady = 1;
  RebuildLayerTabs();
  return true;
}

void TImgBrevanFrame::ReleaseBoardReferences() {
  StopBackgroundRepour();
  MovedPourLog = 0;
  MoveBox->Clear();
  MoveBox->ClearFlyRecords();
  SelectDatabase->ClearLists(0);
  TouchedTracks.clear();
  SplitSegments.clear();
  StretchSegments.clear();
  PendingLog->Clear();
}

bool TImgBrevanFrame::SaveToFile(const std::string& folder, const std::string& fileName) {
  if (DocumentReady != 1) return false;
  // A pour being filled on a worker holds no fill until the result is taken
  // over: the file gets the filled pour.
  CompleteBackgroundRepour();
  TBrevanDatabase& db = *Database;
  // What the file keeps must be current: every net's flying lines and their plane
  // marks as its pours and planes join them, the dimensions' targets, the pours'
  // and planes' nets by the names they store.
  if (TNetClass* all = db.GetNetSystem().AllNets(); all != nullptr) RefreshNetClass(*all);
  RebuildCopperConnections(0);
  db.RefreshDimensionTargets();
  db.RefreshPourNetIds();
  db.GetSplitMixPlaneSystem().UpdateNetIdsByName(db.GetNetSystem().AllNets());
  // The flying lines as they were brought up to date show as the file keeps them.
  RedrawBoard(1);

  auto snapshot = std::make_unique<TPureBrevanDatabase>();
  CopyDatabaseToSnapshot(&db, snapshot.get());

  // A save that wrote nothing says so: the board stays modified with its undo
  // history, and whatever file was there stays whole.
  std::string error;
  std::optional<platform::PluginLibrary> saver = platform::PluginLibrary::Load("System\\Tovrin.dll", &error);
  auto* save = saver ? saver->Find<decltype(SaveBrevanToFile)>("SaveBrevanToFile") : nullptr;
  if (save == nullptr) {
    platform::ShowMessage("The board could not be written to " + folder + fileName + ": the board saver is missing");
    return false;
  }
  const std::uint8_t written = save(snapshot.get(), kBoardFileKind, folder.c_str(), fileName.c_str(), 0, 0);
  if (written != 1) {
    platform::ShowMessage("The board could not be written to " + folder + fileName);
    return false;
  }
  // The undo history does not survive a save.
  UndoLog->Clear();
  CleanUndoGeneration = UndoLog->GetGeneration();
  db.SetDocumentFolder(folder);
  db.SetDocumentName(fileName);
  db.SetSaved(1);
  db.SetModified(0);
  return true;
}

bool TImgBrevanFrame::HasUnsavedChanges() const {
  if (Database == nullptr) return false;
  return Database->GetModified() != 0 || UndoLog->GetCommandCount() > 0 ||
         UndoLog->GetGeneration() != CleanUndoGeneration;
}

bool TImgBrevanFrame::SaveToOwnFile() {
  return SaveToFile(Database->GetDocumentFolder(), Database->GetDocumentName());
}

}  // namespace board
