#pragma once
// The drill drawing and drill guide plots of one drill layer pair: every hole of
// the pair marked with one fixed 5 mil round aperture (D10). The drawing marks each
// hole by its size group (a graphic symbol, the size in mils or a letter) and draws
// a legend table where the board carries a ".Legend" text on the drill drawing
// layer; the guide marks each hole with a cross. It only reads the board.

#include <cstdint>
#include <string>
#include <vector>

#include "board/editor/outputs/GerberFormat.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership>
class TBrevanDatabaseOf;
class TGerberSetup;
class TPCBText;
class TTextTracer;

// One drilled hole.
struct TPadOrViaInfo {
  std::int32_t HoleSize = 0;
  TPoint Position{};
};

class TDrillPlot {
 public:
  // Text marks are traced through `tracer`; without one they are left out.
  TDrillPlot(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, const TGerberSetup& setup,
             const TGerberNumberFormat& format, TTextTracer* tracer);

  // Appends the plot of the pair to `out`: kind 1 the drawing, 2 the guide. With
  // `mirror` every drawn point is mirrored about the vertical line through the
  // centre of the holes' box. Throws TGerberError for a coordinate beyond the format.
  void PlotDrillDrawing(std::string& out, std::int32_t first, std::int32_t second, bool mirror, int kind);

  // The holes of the last plot: pad holes (only for the pair of the outer layers),
  // via holes (vias from the first layer to the second), and both grouped by size,
  // largest first.
  const std::vector<TPadOrViaInfo>& PadHoles() const { return Pads; }
  const std::vector<TPadOrViaInfo>& ViaHoles() const { return Vias; }
  const std::vector<std::vector<TPadOrViaInfo>>& HoleGroups() const { return Groups; }

 private:
  void CollectHoles(std::int32_t first, std::int32_t second);
  void GroupHolesBySize();
  TPoint Placed(TPoint p) const;
  void Move(TPoint p, bool first);
  void Draw(TPoint p);
  void PlotSymbol(TPoint centre, std::size_t number);
  void PlotText(TPCBText& text, TPoint at, const std::string& string);
  void PlotDrawing();
  void PlotLegend();
  void PlotGuide();

  const TBrevanDatabaseOf<TShapeOwnership::Owns>& Board;
  const TGerberSetup& Setup;
  const TGerberNumberFormat& Format;
  TTextTracer* Tracer;
  std::vector<TPadOrViaInfo> Pads, Vias;
  std::vector<std::vector<TPadOrViaInfo>> Groups;
  TWords Words;
  bool Mirror = false;
  std::int32_t AxisX = 0;
};

// The corners of drill symbol `number` (1 to 38) as offsets from the hole centre,
// for the half size h and the quarter size q; empty for the circle (13) and for
// any other number.
std::vector<TPoint> DrillSymbolOffsets(std::size_t number, std::int32_t h, std::int32_t q);

// The character mark of hole group `group` (counted from 1): "a" to "z", then a
// label of its own for every further group.
std::string DrillGroupLetter(std::size_t group);

}  // namespace board
