// The *LINES* and *POUR* sections: drawn items and pour outlines read into
// pieces of corners, then free graphics and copper shapes on the board or on a
// net, board outlines and keep-out contours, copper pours and split planes.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

std::string LineTokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

TPoint Shifted(TPoint p, TPoint origin) {
  return {platform::ClampToInt32(static_cast<std::int64_t>(p.X) + origin.X),
          platform::ClampToInt32(static_cast<std::int64_t>(p.Y) + origin.Y)};
}

struct TLinesCorner {
  TPoint Point{0, 0};
  std::int32_t StartAngle = 0;  // 1/10000 degree
  std::int32_t EndAngle = 0;
  platform::Extended Sweep = 0;  // tenths of a degree; its sign gives the sense
  TPoint ArcBox1{0, 0};
  TPoint ArcBox2{0, 0};
  bool IsArc = false;
};

// One piece of an item; corners relative to the item's origin.
struct TPADSCpsObject {
  std::vector<TLinesCorner> Corners;
  std::uint8_t Kind = 0;  // 0 other, 1 copper, 2 board, 3 keep-out, 4 lines
  std::int32_t Width = 100000;
  TPoint Origin{0, 0};
  std::string NetName;
  std::int32_t Layer = 0;  // PADS level
  std::string PieceType;

  bool HasArc() const {
    for (const TLinesCorner& c : Corners) {
      if (c.IsArc) return true;
    }
    return false;
  }
  void ShiftByOrigin() {
    for (TLinesCorner& c : Corners) {
      c.Point = Shifted(c.Point, Origin);
      c.ArcBox1 = Shifted(c.ArcBox1, Origin);
      c.ArcBox2 = Shifted(c.ArcBox2, Origin);
    }
  }
};

platform::Extended TenthsOf(const std::string& text) {
  platform::Extended value = 0;
  return platform::TryStrToFloat(text, value) ? value : platform::Extended(0);
}

// The begin angle and sweep of an arc corner, tenths of a degree: a positive
// sweep runs from the begin angle, any other is stored the other way round.
void ReadCornerArc(TLinesCorner& corner, const std::string& begin, const std::string& sweep) {
  corner.IsArc = true;
  const platform::Extended a = TenthsOf(begin);
  const platform::Extended s = TenthsOf(sweep);
  platform::Extended start = a;
  platform::Extended end = a;
  if (s > 0) {
    end = a + s;
    end = TPadsIntake::ReduceAngle(end, 3600, false);
  } else {
    start = a + s;
    start = TPadsIntake::ReduceAngle(start, 3600, true);
  }
  corner.Sweep = s;
  corner.StartAngle = platform::RoundToInt(start * 1000);
  corner.EndAngle = platform::RoundToInt(end * 1000);
}

TPoint MiddleOf(TPoint a, TPoint b) {
  return {platform::RoundToInt((static_cast<platform::Extended>(a.X) + b.X) / 2),
          platform::RoundToInt((static_cast<platform::Extended>(a.Y) + b.Y) / 2)};
}

platform::Extended DistanceOf(TPoint a, TPoint b) {
  const platform::Extended dx = static_cast<platform::Extended>(a.X) - b.X;
  const platform::Extended dy = static_cast<platform::Extended>(a.Y) - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

void AddLineElement(TPCBBoardOutLine& contour, TPoint from, TPoint to) {
  TBasicLine element;
  element.SetStartPoint(from);
  element.SetEndPoint(to);
  contour.AddLine(&element);
}

void AddArcElement(TPCBBoardOutLine& contour, TPoint from, TPoint to, TPoint centre, bool clockwise) {
  TBasicLine element;
  element.SetStartPoint(from);
  element.SetEndPoint(to);
  element.SetIsArc(1);
  element.SetCenterPoint(centre);
  element.SetRadius(platform::RoundToInt(DistanceOf(from, centre)));
  element.SetArcDirection(clockwise ? TBasicLine::kClockwise : TBasicLine::kCounterClockwise);
  contour.AddLine(&element);
}

// A board or keep-out contour of shifted corners: an arc corner of *LINES* holds
// the arc's start point, its sweep and the box of its circle, and the arc runs
// to the next corner.
void BuildLinesContour(const std::vector<TLinesCorner>& corners, TPCBBoardOutLine& contour) {
  for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
    const TLinesCorner& p = corners[k];
    const TLinesCorner& q = corners[k + 1];
    if (!p.IsArc) {
      AddLineElement(contour, p.Point, q.Point);
      continue;
    }
    AddArcElement(contour, p.Point, q.Point, MiddleOf(p.ArcBox1, p.ArcBox2), p.Sweep < 0);
  }
}

// A pour contour of shifted corners: an arc corner of *POUR* is the arc's centre,
// the arc running from the corner before it to the one after it.
void BuildPourContour(const std::vector<TLinesCorner>& corners, TPCBBoardOutLine& contour) {
  const std::size_t n = corners.size();
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const TLinesCorner& p = corners[k];
    const TLinesCorner& q = corners[k + 1];
    if (q.IsArc) continue;
    if (!p.IsArc) {
      AddLineElement(contour, p.Point, q.Point);
      continue;
    }
    const TLinesCorner& before = k > 0 ? corners[k - 1] : corners[n >= 2 ? n - 2 : 0];
    AddArcElement(contour, before.Point, q.Point, p.Point, p.Sweep < 0);
  }
}

std::uint8_t KindOf(const std::string& type) {
  if (platform::SameText(type, "COPPER")) return 1;
  if (platform::SameText(type, "BOARD")) return 2;
  if (platform::SameText(type, "KEEPOUT")) return 3;
  if (platform::SameText(type, "LINES")) return 4;
  return 0;
}

// Where the shapes of a piece go: a net, or the board's planar system when null.
template <class Shape>
void Place(TBrevanDatabase& database, TSingleNet* net, const Shape& shape) {
  if (net != nullptr) {
    if constexpr (std::is_same_v<Shape, TPCBLine>) net->AddLine(&shape, 0);
    if constexpr (std::is_same_v<Shape, TPCBArc>) net->AddArc(&shape, 0);
    if constexpr (std::is_same_v<Shape, TPCBCircle>) net->AddCircle(&shape, 0);
    if constexpr (std::is_same_v<Shape, TPCBPolygon>) net->AddPolygon(&shape, 0);
    return;
  }
  auto& planar = database.GetPlanarSystem();
  if constexpr (std::is_same_v<Shape, TPCBLine>) planar.AddLine(&shape, 0);
  if constexpr (std::is_same_v<Shape, TPCBArc>) planar.AddArc(&shape, 0);
  if constexpr (std::is_same_v<Shape, TPCBCircle>) planar.AddCircle(&shape, 0);
  if constexpr (std::is_same_v<Shape, TPCBPolygon>) planar.AddPolygon(&shape, 0);
}

// A board piece: "BRDCLS" a new board outline cut, any other word the main
// board outline; a keep-out piece ("KPTCLS") a cut. Keep-out arcs take the
// geometry their corner data holds, as board arcs do: start point, sweep, box.
void AddPadsContour(TBrevanDatabase& database, const TPADSCpsObject& source) {
  if (source.Kind == 3 && !platform::SameText(source.PieceType, "KPTCLS")) return;
  TPADSCpsObject piece = source;
  piece.ShiftByOrigin();
  TPCBBoardOutLine contour;
  BuildLinesContour(piece.Corners, contour);
  TBoardSystem& board = database.GetBoardSystem();
  if (piece.Kind == 3 || platform::SameText(piece.PieceType, "BRDCLS")) {
    board.AddCut(&contour);
    return;
  }
  // The main outline keeps its own number, width and colour; its elements are replaced.
  TPCBBoardOutLine* outline = board.GetBoardOutLine();
  outline->ClearAndFree();
  for (std::int32_t k = 0; k < contour.GetLineCount(); ++k) outline->AddLine(contour.GetLine(k));
}

}  // namespace

void TPadsIntake::ReadPadsLines() {
  const std::vector<std::string>& lines = SectionLines[psLines];
  if (lines.size() <= 7) return;
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  // A piece of a version 9 file has its line style where older files have the
  // level; a piece line of the older form in such a file (four words) is read as
  // written.
  const bool styled = PiecesHaveLineStyle();
  std::vector<TPADSCpsObject> pieces;
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const std::vector<std::string> header = LineTokens(lines[i]);
    const std::uint8_t kind = KindOf(LineTokenAt(header, 1));
    const TPoint origin{length(LineTokenAt(header, 2)), length(LineTokenAt(header, 3))};
    const std::string signal = LineTokenAt(header, 6);
    bool first = true;
    for (++i; i < lines.size() && !lines[i].empty();) {
      const std::string& line = lines[i];
      const std::vector<std::string> t = LineTokens(line);
      std::int32_t number = 0;
      platform::Extended decimal = 0;
      if (line.size() >= 2 && line[0] == ' ' &&
          (platform::TryStrToInt(LineTokenAt(t, 0), number) || platform::TryStrToFloat(LineTokenAt(t, 0), decimal))) {
        i += 3;  // an item text: its line, font line and text line
        continue;
      }
      TPADSCpsObject piece;
      piece.Kind = kind;
      piece.Origin = origin;
      if (first) piece.NetName = signal;
      first = false;
      piece.PieceType = LineTokenAt(t, 0);
      std::int32_t count = 0;
      if (!platform::TryStrToInt(LineTokenAt(t, 1), count)) count = 0;
      piece.Width = length(LineTokenAt(t, 2));
      std::int32_t level = 0;
      piece.Layer = platform::TryStrToInt(LineTokenAt(t, styled && t.size() >= 5 ? 4 : 3), level) ? level : 0;
      ++i;
      for (std::int32_t k = 0; k < count && i < lines.size(); ++k, ++i) {
        const std::vector<std::string> c = LineTokens(lines[i]);
        TLinesCorner corner;
        corner.Point = {length(LineTokenAt(c, 0)), length(LineTokenAt(c, 1))};
        if (c.size() > 2) {
          ReadCornerArc(corner, LineTokenAt(c, 2), LineTokenAt(c, 3));
          corner.ArcBox1 = {length(LineTokenAt(c, 4)), length(LineTokenAt(c, 5))};
          corner.ArcBox2 = {length(LineTokenAt(c, 6)), length(LineTokenAt(c, 7))};
        }
        piece.Corners.push_back(corner);
      }
      pieces.push_back(std::move(piece));
    }
  }

  TNetClass* allNets = Database.GetNetSystem().AllNets();
  TSingleNet* noNet = allNets != nullptr ? allNets->FindNetByID(0) : nullptr;
  for (const TPADSCpsObject& piece : pieces) {
    if (piece.Corners.size() < 2) continue;
    if (piece.Kind == 2 || piece.Kind == 3) {
      AddPadsContour(Database, piece);
      continue;
    }
    std::int32_t layer = 0;
    if (!PadsLevelToLayer(piece.Layer, layer)) layer = kFirstMechanical;
    const std::string& word = piece.PieceType;
    TSingleNet* net = nullptr;
    // Items of type LINES are drawn like free graphics: nothing of the file is lost.
    const bool free = piece.Kind != 1;
    if (free) {
      if (layer >= 1 && layer <= 48) net = noNet;
    } else if (layer <= 48) {
      net = allNets != nullptr ? allNets->FindNetByName(piece.NetName) : nullptr;
      if (net == nullptr) net = noNet;
    }
    const bool open = platform::SameText(word, free ? "OPEN" : "COPOPN");
    const bool closed = platform::SameText(word, free ? "CLOSED" : "COPCLS");
    const bool circle = platform::SameText(word, free ? "CIRCLE" : "COPCIR");
    if (circle) {
      const TPoint a = piece.Corners[0].Point;
      const TPoint b = piece.Corners[1].Point;
      const platform::Extended dx = static_cast<platform::Extended>(b.X) - a.X;
      const platform::Extended dy = static_cast<platform::Extended>(b.Y) - a.Y;
      TPCBCircle shape;
      shape.SetCenter(piece.Origin);
      shape.SetRadius(platform::RoundToInt(std::sqrt(dx * dx + dy * dy) / 2));
      shape.SetLayer(layer);
      Place(Database, net, shape);
      continue;
    }
    if (closed && !piece.HasArc()) {
      TPCBPolygon shape;
      shape.SetPointCount(static_cast<std::int32_t>(piece.Corners.size()) - 1);
      for (std::size_t k = 0; k + 1 < piece.Corners.size(); ++k) {
        shape.GetPoints()[k] = Shifted(piece.Corners[k].Point, piece.Origin);
      }
      shape.SetLayer(layer);
      Place(Database, net, shape);
      continue;
    }
    if (!open && !closed) continue;
    for (std::size_t k = 0; k + 1 < piece.Corners.size(); ++k) {
      const TLinesCorner& c = piece.Corners[k];
      const TPoint p = Shifted(c.Point, piece.Origin);
      if (c.IsArc) {
        const TPoint b1 = Shifted(c.ArcBox1, piece.Origin);
        const TPoint b2 = Shifted(c.ArcBox2, piece.Origin);
        const TPoint centre{platform::RoundToInt((static_cast<platform::Extended>(b1.X) + b2.X) / 2),
                            platform::RoundToInt((static_cast<platform::Extended>(b1.Y) + b2.Y) / 2)};
        const platform::Extended dx = static_cast<platform::Extended>(p.X) - centre.X;
        const platform::Extended dy = static_cast<platform::Extended>(p.Y) - centre.Y;
        TPCBArc shape;
        shape.SetGeometry(centre, platform::RoundToInt(std::sqrt(dx * dx + dy * dy)), c.StartAngle, c.EndAngle);
        shape.SetWidth(piece.Width);
        shape.SetLayer(layer);
        Place(Database, net, shape);
        continue;
      }
      TPCBLine shape;
      shape.SetStartPoint(p);
      shape.SetEndPoint(Shifted(piece.Corners[k + 1].Point, piece.Origin));
      shape.SetWidth(piece.Width);
      shape.SetLayer(layer);
      Place(Database, net, shape);
    }
  }
}

void TPadsIntake::ReadPadsPours() {
  const std::vector<std::string>& lines = SectionLines[psPour];
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  std::vector<TPADSCpsObject> pieces;
  std::size_t i = 0;
  while (i < lines.size()) {
    // The empty lines ahead of the first item (after the header and the remarks)
    // are passed over; two empty lines after an item end the walk.
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const std::vector<std::string> header = LineTokens(lines[i]);
    TPADSCpsObject piece;
    piece.Origin = {length(LineTokenAt(header, 2)), length(LineTokenAt(header, 3))};
    piece.NetName = LineTokenAt(header, 7);
    ++i;
    if (i < lines.size() && !lines[i].empty()) {
      const std::vector<std::string> t = LineTokens(lines[i]);
      piece.PieceType = LineTokenAt(t, 0);
      piece.Width = length(LineTokenAt(t, 3));
      std::int32_t level = 0;
      piece.Layer = platform::TryStrToInt(LineTokenAt(t, 4), level) ? level : 0;
      ++i;
    }
    for (; i < lines.size() && !lines[i].empty(); ++i) {
      const std::vector<std::string> c = LineTokens(lines[i]);
      TLinesCorner corner;
      corner.Point = {length(LineTokenAt(c, 0)), length(LineTokenAt(c, 1))};
      if (c.size() > 2) ReadCornerArc(corner, LineTokenAt(c, 2), LineTokenAt(c, 3));
      piece.Corners.push_back(corner);
    }
    pieces.push_back(std::move(piece));
    if (i + 1 < lines.size() && lines[i + 1].empty()) break;
  }

  const TNetClass* allNets = Database.GetNetSystem().AllNets();
  for (TPADSCpsObject& piece : pieces) {
    std::int32_t layer = 0;
    if (!PadsLevelToLayer(piece.Layer, layer) || piece.Corners.size() < 2 || allNets == nullptr) continue;
    const TSingleNet* net = allNets->FindNetByName(piece.NetName);
    if (net == nullptr) continue;
    piece.ShiftByOrigin();
    if (layer == kTopLayer || layer == kBottomLayer) {
      TSmartCopper pour;
      pour.SetNetName(net->GetName());
      pour.SetNetId(net->GetNetID());
      pour.SetTrackWidth(piece.Width);
      pour.SetLayer(layer);
      BuildPourContour(piece.Corners, *pour.GetOutLine());
      pour.CopyOutLineToPourOutLine();
      TSmartCopperSystem& pours = Database.GetSmartCopperSystem();
      pours.AddSmartCopper(&pour);
      // The copy is renumbered by the list; its outlines must name it as their owner.
      if (TSmartCopper* added = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1)) added->UpdateNumbers();
      continue;
    }
    TPCBSplitMixPlane plane;
    plane.SetNetName(net->GetName());
    plane.SetNetId(net->GetNetID());
    plane.SetLineWidth(piece.Width);
    plane.SetLayer(layer);
    BuildPourContour(piece.Corners, plane);
    Database.GetSplitMixPlaneSystem().AddPlane(&plane);
  }
}

}  // namespace board
