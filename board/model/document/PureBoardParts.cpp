/*
 * Copies, moves and renumbers the contours, pours, planes and via styles of a board snapshot.
 * Copies nest: a pour copies its outlines, obstacles and pieces, each of these copies its contour
 * part, and the container then overwrites the copied number with its own next one. A contour keeps
 * its elements either in a vector or in a block, and the block counts whenever it is not empty, so
 * code that adds elements has to move the block into the vector first. The TakeFrom methods give
 * the same result as Assign by emptying the source.
 */
#include "board/model/document/PureBoardParts.h"

#include <algorithm>
#include <type_traits>

#include "platform/Texts.h"

namespace board {

// Contours copy their elements whole.
static_assert(std::is_trivially_copyable_v<TDataBasicLine>);

// Walks both stores, since the elements sit in whichever one is in use and the other loop does
// nothing.
void TPurePCBBoardOutLine::SetSelected(std::uint8_t value) {
  Selected = value;
  for (TDataBasicLine& line : Lines) line.SetSelected(value);
  for (std::size_t i = 0; i < Block.Size(); ++i) Block.Data()[i].SetSelected(value);
}

void TPurePCBBoardOutLine::AddLineCopy(const TDataBasicLine* line) {
  if (line == nullptr) return;
  // Must come before the push: while a block is held, GetLineCount reads its size and would miss
  // the new element.
  CopyBlockApart();
  Lines.push_back(*line);
  // The count already includes the new element, so one added to three gets number 4.
  Lines.back().SetNumber(GetLineCount());
}

// The capacity is for the total element count, those already held included.
void TPurePCBBoardOutLine::ReserveLines(std::size_t n) {
  CopyBlockApart();
  Lines.reserve(n);
}

void TPurePCBBoardOutLine::SetLineBlock(TLineBlock block) {
  Lines.clear();
  Block = std::move(block);
}

void TPurePCBBoardOutLine::CopyBlockApart() {
  if (Block.Size() == 0) return;
  Lines.reserve(Block.Size());
  for (std::size_t i = 0; i < Block.Size(); ++i) Lines.push_back(Block.Data()[i]);
  // Released last, as the loop reads from it; from here on the count and GetLine use the vector.
  Block = {};
}

void TPurePCBBoardOutLine::Assign(const TPurePCBBoardOutLine* other) {
  // Copying from itself has to stop here, because clearing the block below would destroy the
  // source's elements.
  if (other == nullptr || other == this) return;
  Number = other->Number;
  OwnerNumber = other->OwnerNumber;
  Width = other->Width;
  Color = other->Color;
  Selected = other->Selected;
  // The elements are plain data, copied whole (AssignData copies every field): a
  // poured piece of a large board holds thousands.
  Block = {};
  // A copy never holds a block: elements from either store of the source land in the vector.
  if (other->Block.Size() > 0) {
    Lines.clear();
    Lines.reserve(other->Block.Size());
    for (std::size_t i = 0; i < other->Block.Size(); ++i) Lines.push_back(other->Block.Data()[i]);
  } else {
    Lines.assign(other->Lines.begin(), other->Lines.end());
  }
  // An empty source array leaves the vertices already here in place.
  if (!other->Vertices.empty()) Vertices = other->Vertices;
}

void TPurePCBBoardOutLine::TakeFrom(TPurePCBBoardOutLine& other) {
  if (&other == this) return;
  Number = other.Number;
  OwnerNumber = other.OwnerNumber;
  Width = other.Width;
  Color = other.Color;
  Selected = other.Selected;
  Lines = std::move(other.Lines);
  // A moved-from vector is only promised to be valid, so it is cleared to make the source surely
  // empty.
  other.Lines.clear();
  Block = std::move(other.Block);
  if (!other.Vertices.empty()) Vertices = std::move(other.Vertices);
  other.Vertices.clear();
}

void TPureObstacle::Assign(const TPureObstacle* other) {
  if (other == nullptr) return;
  // The base method is named in full because this Assign hides it. Given the object itself, it
  // returns at once and the lines below store each field onto itself.
  TPurePCBBoardOutLine::Assign(other);
  KeepClear = other->KeepClear;
  Isolated = other->Isolated;
  OwnNet = other->OwnNet;
  Spare = other->Spare;
  Rect = other->Rect;
}

void TPureSmallCopper::Assign(const TPureSmallCopper* other) {
  if (other == nullptr) return;
  TPurePCBBoardOutLine::Assign(other);
  FirstFlag = other->FirstFlag;
  SecondFlag = other->SecondFlag;
  Connection = other->Connection;
  Aperture = other->Aperture;
  ThirdFlag = other->ThirdFlag;
}

void TPurePCBSplitMixPlane::Assign(const TPurePCBSplitMixPlane* other) {
  if (other == nullptr) return;
  TPurePCBBoardOutLine::Assign(other);
  NetId = other->NetId;
  Layer = other->Layer;
  NetName = other->NetName;
  RemapMark = other->RemapMark;
}

void TPureBoardSystem::Clear() {
  // Only the elements go; the outline keeps its number, width and colour.
  MainOutline.ClearLines();
  Cuts.Clear();
  CutCounter = 0;
}

void TPureBoardSystem::AddCutCopy(const TPurePCBBoardOutLine* cut) {
  if (cut == nullptr) return;
  auto copy = std::make_unique<TPurePCBBoardOutLine>();
  copy->Assign(cut);
  copy->SetNumber(++CutCounter);
  Cuts.Add(std::move(copy));
}

void TPureBoardSystem::Assign(const TPureBoardSystem* other) {
  if (other == nullptr || other == this) return;
  MainOutline.Assign(&other->MainOutline);
  Cuts.Clear();
  CutCounter = 0;
  // The counter was just reset, so cuts numbered 3 and 7 in the source become 1 and 2 here.
  for (std::int32_t i = 0; i < other->Cuts.Count(); ++i) AddCutCopy(other->Cuts.At(i));
}

void TPureSplitMixPlaneSystem::AddPlaneCopy(const TPurePCBSplitMixPlane* plane) {
  if (plane == nullptr) return;
  auto copy = std::make_unique<TPurePCBSplitMixPlane>();
  copy->Assign(plane);
  copy->SetNumber(++Counter);
  Planes.Add(std::move(copy));
}

void TPureSmartCopper::SetColor(std::int32_t value) {
  Color = value;
  OutLine.SetColor(value);
  PourOutLine.SetColor(value);
  for (std::int32_t i = 0; i < Pieces.Count(); ++i) Pieces.At(i)->SetColor(value);
  for (std::int32_t i = 0; i < Obstacles.Count(); ++i) Obstacles.At(i)->SetColor(value);
}

void TPureSmartCopper::SetNumber(std::int32_t value) {
  Number = value;
  // Owner numbers link the contours to their pour and must change with it; obstacles get none.
  OutLine.SetOwnerNumber(value);
  PourOutLine.SetOwnerNumber(value);
  for (std::int32_t i = 0; i < Pieces.Count(); ++i) Pieces.At(i)->SetOwnerNumber(value);
}

void TPureSmartCopper::SetTrackWidth(std::int32_t value) {
  // The parts below get the limited value, not the argument: 30000 is stored and passed on as
  // 50000.
  TrackWidth = std::max(value, kMinimumWidth);
  OutLine.SetWidth(TrackWidth);
  PourOutLine.SetWidth(TrackWidth);
  for (std::int32_t i = 0; i < Pieces.Count(); ++i) Pieces.At(i)->SetWidth(TrackWidth);
  for (std::int32_t i = 0; i < Obstacles.Count(); ++i) Obstacles.At(i)->SetWidth(TrackWidth);
}

void TPureSmartCopper::SetGridSize(std::int32_t value) { GridSize = std::max(value, kMinimumWidth); }

void TPureSmartCopper::SetNetName(std::string_view value) {
  // A name that differs only in letter case is dropped: with GND stored, setting gnd leaves GND.
  if (!platform::SameText(NetName, value)) NetName = value;
}

void TPureSmartCopper::ClearAll() {
  OutLine.ClearLines();
  PourOutLine.ClearLines();
  Obstacles.Clear();
  Pieces.Clear();
  PieceCounter = 0;
  ObstacleCounter = 0;
}

void TPureSmartCopper::AddPieceCopy(const TPureSmallCopper* piece) {
  if (piece == nullptr) return;
  auto copy = std::make_unique<TPureSmallCopper>();
  copy->Assign(piece);
  copy->SetNumber(++PieceCounter);
  Pieces.Add(std::move(copy));
}

void TPureSmartCopper::AddPieceFromContour(const TPurePCBBoardOutLine* contour) {
  if (contour == nullptr) return;
  auto copy = std::make_unique<TPureSmallCopper>();
  // Only the contour part is filled, so the piece's own flags and aperture stay 0.
  copy->TPurePCBBoardOutLine::Assign(contour);
  AddPiece(std::move(copy));
}

void TPureSmartCopper::AddPiece(std::unique_ptr<TPureSmallCopper> piece) {
  if (piece == nullptr) return;
  piece->SetNumber(++PieceCounter);
  Pieces.Add(std::move(piece));
}

void TPureSmartCopper::AddObstacleCopy(const TPureObstacle* obstacle) {
  if (obstacle == nullptr) return;
  auto copy = std::make_unique<TPureObstacle>();
  copy->Assign(obstacle);
  copy->SetNumber(++ObstacleCounter);
  Obstacles.Add(std::move(copy));
}

void TPureSmartCopper::Assign(const TPureSmartCopper* other) {
  if (other == nullptr || other == this) return;
  // Restarts both counters too, so the copies added below are numbered from 1.
  ClearAll();
  Value1 = other->Value1;
  Value2 = other->Value2;
  Color = other->Color;
  NetName = other->NetName;
  Number = other->Number;
  TrackWidth = other->TrackWidth;
  Layer = other->Layer;
  NetId = other->NetId;
  GridSize = other->GridSize;
  MinimumArea = other->MinimumArea;
  AreaOption = other->AreaOption;
  DeadCopperOption = other->DeadCopperOption;
  HatchMode = other->HatchMode;
  SameNetOption = other->SameNetOption;
  OutLine.Assign(&other->OutLine);
  PourOutLine.Assign(&other->PourOutLine);
  for (std::int32_t i = 0; i < other->Obstacles.Count(); ++i) AddObstacleCopy(other->Obstacles.At(i));
  for (std::int32_t i = 0; i < other->Pieces.Count(); ++i) AddPieceCopy(other->Pieces.At(i));
}

void TPureSmartCopper::TakeFrom(TPureSmartCopper& other) {
  if (&other == this) return;
  ClearAll();
  Value1 = other.Value1;
  Value2 = other.Value2;
  Color = other.Color;
  NetName = other.NetName;
  Number = other.Number;
  TrackWidth = other.TrackWidth;
  Layer = other.Layer;
  NetId = other.NetId;
  GridSize = other.GridSize;
  MinimumArea = other.MinimumArea;
  AreaOption = other.AreaOption;
  DeadCopperOption = other.DeadCopperOption;
  HatchMode = other.HatchMode;
  SameNetOption = other.SameNetOption;
  OutLine.TakeFrom(other.OutLine);
  PourOutLine.TakeFrom(other.PourOutLine);
  // Assign numbers the copies 1, 2, 3 ... by position; the lists taken keep theirs,
  // so they are numbered the same way here.
  Obstacles.Swap(other.Obstacles);
  Pieces.Swap(other.Pieces);
  for (std::int32_t i = 0; i < Obstacles.Count(); ++i) Obstacles.At(i)->SetNumber(i + 1);
  for (std::int32_t i = 0; i < Pieces.Count(); ++i) Pieces.At(i)->SetNumber(i + 1);
  // The counters must match the lists, so that after five pieces the next one added gets 6.
  ObstacleCounter = Obstacles.Count();
  PieceCounter = Pieces.Count();
  other.ClearAll();
}

void TPureSmartCopperSystem::Clear() {
  Pours.Clear();
  Counter = 0;
}

void TPureSmartCopperSystem::AddPourCopy(const TPureSmartCopper* pour) {
  if (pour == nullptr) return;
  auto copy = std::make_unique<TPureSmartCopper>();
  copy->Assign(pour);
  // Has to follow Assign, which copies the source's number; it also stamps the new number on the
  // outlines and pieces as their owner.
  copy->SetNumber(++Counter);
  Pours.Add(std::move(copy));
}

void TPureSmartCopperSystem::AdoptPour(std::unique_ptr<TPureSmartCopper> pour) {
  if (pour == nullptr) return;
  pour->SetNumber(++Counter);
  Pours.Add(std::move(pour));
}

TPureVia::TPureVia() { Pans.Add(std::make_unique<TBasePan>()); }

void TPureVia::AddPanCopy(const TBasePan* pan) {
  if (pan == nullptr) return;
  auto copy = std::make_unique<TBasePan>();
  copy->AssignBase(pan);
  Pans.Add(std::move(copy));
}

void TPureVia::AddPanCopyOnLayer(const TBasePan* pan, std::int32_t layer) {
  if (pan == nullptr) return;
  auto copy = std::make_unique<TBasePan>();
  copy->AssignBase(pan);
  copy->SetLayer(layer);
  Pans.Add(std::move(copy));
}

void TPureVia::Assign(const TPureVia* other) {
  if (other == nullptr || other == this) return;
  // Drops the shape made by the constructor as well, which would otherwise stand before the
  // copies.
  ClearPans();
  TDataVia::Assign(other);
  Name = other->Name;
  for (std::int32_t i = 0; i < other->Pans.Count(); ++i) AddPanCopy(other->Pans.At(i));
}

TPureViaGroup::TPureViaGroup() { Vias.Add(std::make_unique<TPureVia>()); }

void TPureViaGroup::AddViaCopy(const TPureVia* via) {
  if (via == nullptr) return;
  auto copy = std::make_unique<TPureVia>();
  copy->Assign(via);
  // Taken before the copy is added: in a new group, which holds its default style, the first copy
  // gets 2. Call Clear first to number from 1.
  copy->SetID(Vias.Count() + 1);
  Vias.Add(std::move(copy));
}

}  // namespace board
