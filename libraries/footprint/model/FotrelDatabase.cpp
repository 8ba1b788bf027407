/*
 * Holds the footprints of a library with their ids, settings and sheet extents, exchanges them
 * with files and paints the drawing sheet. Loading and saving go through a temporary pure
 * database: LoadFromFile reads into one that FillFromPure converts, while SaveToFile fills one by
 * CopyToPure and writes it. Ids come from LastFootprintId and are closed up after a deletion; they
 * do not follow list positions. DrawBackground refreshes Sheet from the board options, and the
 * grid and axis methods rely on that result.
 */
#include "libraries/footprint/model/FotrelDatabase.h"

#include <algorithm>
#include <cctype>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "libraries/footprint/model/ReportText.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"
#include "platform/Numerics.h"

namespace fotrel {


namespace {

constexpr std::uint8_t kMetricUnit = 0;
constexpr std::uint8_t kImperialUnit = 1;

// Pixel row of a world y on the view's surface (y downward).
std::int32_t PixelRow(const board::TSchPCBView& view, std::int32_t y) {
  return board::WorldToPixel(view, 0, y).Y;
}
std::int32_t PixelColumn(const board::TSchPCBView& view, std::int32_t x) {
  return board::WorldToPixel(view, x, 0).X;
}

// A pixel of a figure held within reach of any surface: an edge farther out is
// out of sight, and the canvas works with differences of a figure's corners.
constexpr std::int32_t kFarPixel = 1 << 24;
// The limit is 16777216, so the difference of two held corners is at most 33554432 and fits 32
// bits.
std::int32_t WithinReach(std::int32_t pixel) { return std::clamp(pixel, -kFarPixel, kFarPixel); }

// The grid line of `x` counted from `origin` (see AlignAreaToGrid).
std::int64_t AlignUp(std::int64_t x, std::int64_t origin, std::int64_t step) {
  // With origin 0 and step 10, 25 moves to 30 and -25 to -20. A value already on a line above the
  // origin goes on by a whole step, 30 to 40, whereas -30 stays. The step must be positive, as it
  // is the divisor.
  if (x > origin) return x + step - (x - origin) % step;
  if (x < origin) return x + (origin - x) % step;
  return x;
}

}  // namespace

TFotrelDatabase::TFotrelDatabase(std::uint8_t mode) : Mode(mode) {
  if (mode == 1) {
    LastFootprintId = -1;
    AddEmptyFootprint();
  }
  UpdateSheetExtents();
  // The filter is given the address of this object's own LayerStack, which FillFromPure fills in
  // place.
  Filter.SetLayerStack(&LayerStack);
}

TFotrelDatabase::~TFotrelDatabase() {
  while (!Footprints.empty()) Footprints.pop_back();
}

void TFotrelDatabase::SetFileName(std::string_view value) {
  if (FileName != value) FileName = value;
}
void TFotrelDatabase::SetFolder(std::string_view value) {
  if (Folder != value) Folder = value;
}
void TFotrelDatabase::SetHasFile(std::uint8_t flag) {
  if (HasFile != flag) HasFile = flag;
}
void TFotrelDatabase::SetRoundTripFlag(std::uint8_t flag) {
  if (RoundTripFlag != flag) RoundTripFlag = flag;
}
void TFotrelDatabase::SetRoundTripAnswer(std::uint8_t flag) {
  if (RoundTripAnswer != flag) RoundTripAnswer = flag;
}
void TFotrelDatabase::SetOrigin(const TPoint& point) {
  if (!(Origin == point)) Origin = point;
}

std::int32_t TFotrelDatabase::GetUnitFactor() const {
  return BoardOption.GetUnit() == kMetricUnit ? kMetricUnitFactor : kImperialUnitFactor;
}

std::string TFotrelDatabase::GetUnitText() const { return BoardOption.GetUnit() == kMetricUnit ? "mm" : "mil"; }

void TFotrelDatabase::ToggleUnit() {
  BoardOption.SetUnit(BoardOption.GetUnit() == kImperialUnit ? kMetricUnit : kImperialUnit);
}

void TFotrelDatabase::UpdateSheetExtents() {
  const std::int32_t x = BoardOption.GetAreaX();
  const std::int32_t y = BoardOption.GetAreaY();
  // Top is the larger y because world y grows upward: an area at (100, 200) of 1000 by 500 gives
  // Left 100, Top 700, Right 1100, Bottom 200. The sums are made in 64 bits and clamped, so large
  // options cannot overflow.
  Sheet = {x, platform::ClampToInt32(std::int64_t{y} + BoardOption.GetAreaHeight()), platform::ClampToInt32(std::int64_t{x} + BoardOption.GetAreaWidth()),
           y};
}

TFootprint* TFotrelDatabase::GetFootprint(std::int32_t index) const {
  if (index < 0 || index >= GetFootprintCount()) return nullptr;
  return Footprints[static_cast<std::size_t>(index)].get();
}

TFootprint* TFotrelDatabase::FindFootprintByID(std::int32_t id) const {
  for (const auto& footprint : Footprints)
    if (footprint->GetId() == id) return footprint.get();
  return nullptr;
}

std::int32_t TFotrelDatabase::NewFootprint() {
  AddFootprint(std::make_unique<TFootprint>());
  return LastFootprintId;
}

// Takes ownership and overwrites any id the footprint came with. A null pointer uses up no id.
void TFotrelDatabase::AddFootprint(std::unique_ptr<TFootprint> footprint) {
  if (footprint == nullptr) return;
  ++LastFootprintId;
  footprint->SetId(LastFootprintId);
  Footprints.push_back(std::move(footprint));
}

void TFotrelDatabase::AddFootprintCopy(const TFootprint* footprint) {
  if (footprint == nullptr) return;
  auto copy = std::make_unique<TFootprint>();
  copy->CopyFrom(*footprint, 0);
  AddFootprint(std::move(copy));
}

// Belongs on an empty list, as in the constructor: the counter goes to 0 whatever the list holds,
// and on a filled one AddFootprint would hand out id 1 again.
void TFotrelDatabase::AddEmptyFootprint() {
  Footprints.push_back(std::make_unique<TFootprint>());
  LastFootprintId = 0;
}

// Ids stay without gaps: 0, 1, 2, 3 without 1 become 0, 1, 2, and LastFootprintId drops from 3 to
// 2. An id kept elsewhere may then name another footprint. An unknown id changes nothing.
void TFotrelDatabase::DeleteFootprintById(std::int32_t id) {
  const auto it = std::find_if(Footprints.begin(), Footprints.end(),
                               [id](const std::unique_ptr<TFootprint>& footprint) { return footprint->GetId() == id; });
  if (it == Footprints.end()) return;
  Footprints.erase(it);
  CloseIdGap(id);
  --LastFootprintId;
}

void TFotrelDatabase::CloseIdGap(std::int32_t id) {
  for (const auto& footprint : Footprints)
    if (footprint->GetId() > id) footprint->SetId(footprint->GetId() - 1);
}

void TFotrelDatabase::DeleteEmptyFootprints() {
  // Runs from the back because a deletion moves the later entries down one place. The id is read
  // afresh at each step, as earlier deletions may have renumbered the footprint.
  for (std::int32_t i = GetFootprintCount() - 1; i >= 0; --i) {
    TFootprint* footprint = GetFootprint(i);
    if (footprint != nullptr && footprint->GetObjectCount() == 0) DeleteFootprintById(footprint->GetId());
  }
}

void TFotrelDatabase::ClearFootprints() {
  while (!Footprints.empty()) Footprints.pop_back();
  // AddFootprint raises this before use, so mode 1 numbers from 0 again and the other modes from
  // 1.
  LastFootprintId = Mode == 1 ? -1 : 0;
}

// Compares bytes in upper case, and a name that is the start of another comes first: "SOT" against
// "sot23" gives 3 - 5 = -2. Digits are compared as characters, so "R10" sorts before "R2".
int TFotrelDatabase::CompareFootprintNames(const TFootprint& a, const TFootprint& b) {
  const std::string& x = a.GetName();
  const std::string& y = b.GetName();
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    // toupper is undefined for most negative values, which a plain char may hold.
    const int cx = std::toupper(static_cast<unsigned char>(x[i]));
    const int cy = std::toupper(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx - cy;
  }
  return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

// Names that differ only in case keep their relative order. Ids stay with their footprints.
void TFotrelDatabase::SortByName() {
  std::stable_sort(Footprints.begin(), Footprints.end(),
                   [](const std::unique_ptr<TFootprint>& a, const std::unique_ptr<TFootprint>& b) {
                     return CompareFootprintNames(*a, *b) < 0;
                   });
}

// The last footprint is left out, so a name held by it alone gives false. The answer therefore
// depends on the list order and changes its meaning after a sort.
bool TFotrelDatabase::IsNameUsedBeforeLast(std::string_view name) const {
  if (GetFootprintCount() < 2) return false;
  for (std::int32_t i = 0; i + 1 < GetFootprintCount(); ++i)
    if (platform::SameText(GetFootprint(i)->GetName(), name)) return true;
  return false;
}

void TFotrelDatabase::CheckDuplicatePadNames(std::vector<std::unique_ptr<TCheckRuleError>>& findings) const {
  const std::int32_t factor = GetUnitFactor();
  const std::string unit = GetUnitText();
  for (const auto& footprint : Footprints) footprint->CheckDuplicatePadNames(factor, unit, findings);
}

void TFotrelDatabase::RefreshPrimitives() {
  for (const auto& footprint : Footprints) footprint->GetPlanarSystem().UpdateOutlines(nullptr, nullptr);
}

std::string TFotrelDatabase::BuildListing(const std::tm& when) const {
  // Every line ends with one space before its line break.
  TReportText report;
  report.Line("PCB Library:   " + FileName + ".Fotrel");
  report.Line(ShortDate(when) + " " + LongTime(when));
  report.Line("");
  report.Line("Component Count:  " + platform::IntToStr(GetFootprintCount()));
  report.Line("");
  report.Line("Component Name");
  report.Line(std::string(88, '-'));
  for (const auto& footprint : Footprints) report.Line(footprint->GetName());
  return report.Text();
}

bool TFotrelDatabase::WriteListing(std::string_view folder, std::string* error) const {
  TReportText report;
  report.Append(BuildListing(LocalNow()));
  // Folder and name are joined as they stand, so the folder must bring its closing separator.
  return report.Save(std::string(folder) + FileName + ".txt", error);
}

void TFotrelDatabase::CopyToPure(board::TPureFotrelDatabase& pure) const {
  pure.SetOrigin(Origin);
  pure.GetLayerStack().Assign(&LayerStack);
  pure.GetSystemColor().Assign(&SystemColor);
  pure.GetBoardOption().Assign(&BoardOption);
  for (const auto& footprint : Footprints) {
    auto copy = std::make_unique<board::TPureFootprint>();
    board::ConvertFootprintToPure(footprint.get(), copy.get());
    pure.AddFootprint(std::move(copy));
  }
}

// Clears first so that ids start over, and takes the board options before UpdateSheetExtents,
// which reads them. Ids follow the order in the source and the sort comes afterwards: in mode 0,
// "SOT23" then "C0402" get ids 1 and 2 but end up listed the other way round.
void TFotrelDatabase::FillFromPure(board::TPureFotrelDatabase& pure) {
  ClearFootprints();
  SetOrigin(pure.GetOrigin());
  LayerStack.Assign(&pure.GetLayerStack());
  SystemColor.Assign(&pure.GetSystemColor());
  BoardOption.Assign(&pure.GetBoardOption());
  UpdateSheetExtents();
  const board::TDFontSystem& fonts = pure.GetFontTable();
  for (std::int32_t i = 0; i < pure.GetFootprintCount(); ++i) {
    auto footprint = std::make_unique<TFootprint>();
    board::ConvertFootprintFromPure(footprint.get(), pure.GetFootprint(i));
    for (std::int32_t t = 0; t < footprint->GetTextCount(); ++t) {
      board::TPCBText* text = footprint->GetText(t);
      // The font id refers to the source's table, so the font is applied here while that table
      // exists. With an unknown id the text stays as converted.
      if (const board::TDFont* font = fonts.FindByID(text->GetFontID())) font->ApplyToText(text);
    }
    AddFootprint(std::move(footprint));
  }
  SortByName();
  SetHasFile(1);
  SetModified(0);
}

bool TFotrelDatabase::LoadFromFile(std::string_view folder, std::string_view fileName) {
  // Reads into a temporary, so a failed read leaves the current library, folder and file name as
  // they were.
  board::TPureFotrelDatabase pure(0);
  if (!board::ReadFootprintLibraryFile(pure, std::string(folder) + std::string(fileName), 1)) return false;
  SetFolder(folder);
  SetFileName(fileName);
  FillFromPure(pure);
  return true;
}

bool TFotrelDatabase::SaveToFile(std::string_view folder, std::string_view fileName, std::string* error) {
  board::TPureFotrelDatabase pure(0);
  CopyToPure(pure);
  // On failure Modified keeps its value, so unsaved changes stay marked. Folder and FileName are
  // not changed by a save.
  if (!board::SaveFotrelLibrary(pure, folder, fileName, error)) return false;
  SetModified(0);
  return true;
}

// The sheet goes first: it refreshes Sheet for the other two, and its fill would cover them if
// drawn later.
void TFotrelDatabase::DrawBackground(platform::Canvas& canvas, const board::TSchPCBView& view) {
  DrawSheet(canvas, view);
  DrawSheetGrid(canvas, view);
  DrawOriginAxes(canvas, view);
}

void TFotrelDatabase::DrawSheet(platform::Canvas& canvas, const board::TSchPCBView& view) {
  UpdateSheetExtents();
  const platform::CanvasRect rect{WithinReach(PixelColumn(view, Sheet.Left)), WithinReach(PixelRow(view, Sheet.Top)),
                                  WithinReach(PixelColumn(view, Sheet.Right)), WithinReach(PixelRow(view, Sheet.Bottom))};
  if (BoardOption.GetDisplaySheet() == 1) {
    canvas.SetPenColor(platform::clBlack);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(platform::PenStyle::Solid);
    canvas.SetBrushStyle(platform::BrushStyle::Clear);
    canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
  }
  const board::TPCBsystemColor* colors =
      board::DrawingContext.CurrentColors != nullptr ? board::DrawingContext.CurrentColors : &SystemColor;
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  canvas.SetBrushColor(board::ToCanvasColor(colors->GetWorkspaceStartColor()));
  canvas.FillRect(rect);
}

void TFotrelDatabase::DrawSheetGrid(platform::Canvas& canvas, const board::TSchPCBView& view) const {
  if (BoardOption.GetDisplaySheet() != 1) return;
  const std::int64_t step = BoardOption.GetVisibleGrid2();
  // A step of 0 cannot divide, and a negative one would make the loops run away from their end.
  if (step <= 0) return;
  const platform::TColor colour = board::ToCanvasColor(SystemColor.GetVisbleGrid2Color());
  // Lines lie on multiples of the step from world 0, not from Origin. Division cuts toward zero:
  // with step 10 a Left of 25 starts at 20 and one of -25 at -20.
  const std::int64_t firstX = Sheet.Left / step * step, lastX = Sheet.Right / step * step;
  const std::int64_t firstY = Sheet.Bottom / step * step, lastY = Sheet.Top / step * step;
  if (BoardOption.GetGridMarkers() == 0) {
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.SetBrushColor(colour);
    for (std::int64_t x = firstX; x <= lastX; x += step) {
      for (std::int64_t y = firstY; y <= lastY; y += step) {
        const platform::CanvasPoint dot = board::WorldToPixel(view, platform::ClampToInt32(x), platform::ClampToInt32(y));
        canvas.FillRect({dot.X, dot.Y, platform::ClampToInt32(std::int64_t{dot.X} + 2),
                         platform::ClampToInt32(std::int64_t{dot.Y} + 2)});
      }
    }
    return;
  }
  canvas.SetPenColor(colour);
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  const std::int32_t top = PixelRow(view, Sheet.Top), bottom = PixelRow(view, Sheet.Bottom);
  const std::int32_t left = PixelColumn(view, Sheet.Left), right = PixelColumn(view, Sheet.Right);
  for (std::int64_t x = firstX; x <= lastX; x += step) {
    const std::int32_t column = PixelColumn(view, platform::ClampToInt32(x));
    canvas.MoveTo(column, bottom);
    canvas.LineTo(column, top);
  }
  for (std::int64_t y = firstY; y <= lastY; y += step) {
    const std::int32_t row = PixelRow(view, platform::ClampToInt32(y));
    canvas.MoveTo(left, row);
    canvas.LineTo(right, row);
  }
}

// The axes cross at world (0, 0), whatever Origin holds, and run from edge to edge of the sheet.
void TFotrelDatabase::DrawOriginAxes(platform::Canvas& canvas, const board::TSchPCBView& view) const {
  canvas.SetPenColor(board::ToCanvasColor(kAxisColour));
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  const platform::CanvasPoint origin = board::WorldToPixel(view, 0, 0);
  canvas.MoveTo(origin.X, PixelRow(view, Sheet.Bottom));
  canvas.LineTo(origin.X, PixelRow(view, Sheet.Top));
  canvas.MoveTo(PixelColumn(view, Sheet.Right), origin.Y);
  canvas.LineTo(PixelColumn(view, Sheet.Left), origin.Y);
}

// The left and bottom edges move to a grid line, and the other two lie whole steps from them. With
// Origin 0 and step 10, 25 to 98 becomes 30 to 90. An area too narrow for a step collapses: 25 to
// 28 becomes 30 to 30.
TRect TFotrelDatabase::AlignAreaToGrid(const TRect& area) const {
  const std::int64_t step = BoardOption.GetVisibleGrid2();
  if (step <= 0) return area;
  const std::int64_t left = AlignUp(area.Left, Origin.X, step);
  const std::int64_t bottom = AlignUp(area.Bottom, Origin.Y, step);
  const std::int64_t right = left + step * ((area.Right - left) / step);
  const std::int64_t top = bottom + step * ((area.Top - bottom) / step);
  return {platform::ClampToInt32(left), platform::ClampToInt32(top), platform::ClampToInt32(right), platform::ClampToInt32(bottom)};
}

void TFotrelDatabase::DrawGridInArea(platform::Canvas& canvas, const board::TSchPCBView& view,
                                     const TRect& area) const {
  // The part of the area on the sheet; Top takes the smaller value since world y grows upward.
  // Sheet must be up to date, as it is not refreshed here.
  const TRect clamped{std::max(area.Left, Sheet.Left), std::min(area.Top, Sheet.Top),
                      std::min(area.Right, Sheet.Right), std::max(area.Bottom, Sheet.Bottom)};
  const platform::CanvasRect pixels{PixelColumn(view, clamped.Left), PixelRow(view, clamped.Top),
                                    PixelColumn(view, clamped.Right), PixelRow(view, clamped.Bottom)};
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  canvas.SetBrushColor(board::ToCanvasColor(SystemColor.GetWorkspaceStartColor()));
  canvas.FillRect(pixels);
  const std::int64_t step = view.ToScreenLength(BoardOption.GetVisibleGrid2());
  // At ten pixels or less only the background is painted; this also keeps a zero step out of the
  // loops.
  if (step <= 10) return;
  const board::TPCBsystemColor* colors =
      board::DrawingContext.CurrentColors != nullptr ? board::DrawingContext.CurrentColors : &SystemColor;
  const platform::TColor colour = board::ToCanvasColor(colors->GetVisbleGrid2Color());
  canvas.SetPenColor(colour);
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  const TRect aligned = AlignAreaToGrid(clamped);
  const std::int32_t firstColumn = PixelColumn(view, aligned.Left);
  // Pixel rows grow downward, so the walk starts at Top. Just this first line is converted from
  // world units; the rest follow at the pixel step.
  const std::int32_t firstRow = PixelRow(view, aligned.Top);
  if (BoardOption.GetGridMarkers() == 0) {
    canvas.SetBrushColor(colour);
    for (std::int64_t x = firstColumn; x <= pixels.Right; x += step)
      for (std::int64_t y = firstRow; y <= pixels.Bottom; y += step)
        canvas.FillRect({platform::ClampToInt32(x), platform::ClampToInt32(y), platform::ClampToInt32(x + 2), platform::ClampToInt32(y + 2)});
    return;
  }
  std::int32_t column = firstColumn;
  // A first line one pixel outside is pulled to the edge: -1 becomes 0 and, at a client width of
  // 800, 801 becomes 800. The later lines count from the moved column.
  if (column == -1) column = 0;
  if (column == view.GetClientWidth() + 1) column = view.GetClientWidth();
  for (std::int64_t x = column; x <= pixels.Right; x += step) {
    canvas.MoveTo(platform::ClampToInt32(x), pixels.Top);
    canvas.LineTo(platform::ClampToInt32(x), pixels.Bottom);
  }
  for (std::int64_t y = firstRow; y <= pixels.Bottom; y += step) {
    canvas.MoveTo(pixels.Left, platform::ClampToInt32(y));
    canvas.LineTo(pixels.Right, platform::ClampToInt32(y));
  }
}

}  // namespace fotrel
