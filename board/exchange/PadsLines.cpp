// The *LINES* section: drawn items read into pieces of corners, then free
// graphics and copper shapes made of them, on the board or on a net.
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

std::string TokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

struct TLinesCorner {
  TPoint Point{0, 0};
  std::int32_t StartAngle = 0;  // 1/10000 degree
  std::int32_t EndAngle = 0;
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
};

std::uint8_t KindOf(const std::string& type) {
  if (platform::SameText(type, "COPPER")) return 1;
  if (platform::SameText(type, "BOARD")) return 2;
  if (platform::SameText(type, "KEEPOUT")) return 3;
  if (platform::SameText(type, "LINES")) return 4;
  return 0;
}

TPoint Shifted(TPoint p, TPoint origin) {
  return {platform::ClampToInt32(static_cast<std::int64_t>(p.X) + origin.X),
          platform::ClampToInt32(static_cast<std::int64_t>(p.Y) + origin.Y)};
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

}  // namespace

void TPadsIntake::ReadPadsLines() {
  const std::vector<std::string>& lines = SectionLines[psLines];
  if (lines.size() <= 7) return;
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  const auto tenths = [](const std::string& text) {
    platform::Extended value = 0;
    return platform::TryStrToFloat(text, value) ? value : platform::Extended(0);
  };
  std::vector<TPADSCpsObject> pieces;
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const std::vector<std::string> header = LineTokens(lines[i]);
    const std::uint8_t kind = KindOf(TokenAt(header, 1));
    const TPoint origin{length(TokenAt(header, 2)), length(TokenAt(header, 3))};
    const std::string signal = TokenAt(header, 6);
    bool first = true;
    for (++i; i < lines.size() && !lines[i].empty();) {
      const std::string& line = lines[i];
      const std::vector<std::string> t = LineTokens(line);
      std::int32_t number = 0;
      platform::Extended decimal = 0;
      if (line.size() >= 2 && line[0] == ' ' &&
          (platform::TryStrToInt(TokenAt(t, 0), number) || platform::TryStrToFloat(TokenAt(t, 0), decimal))) {
        i += 3;  // an item text: its line, font line and text line
        continue;
      }
      TPADSCpsObject piece;
      piece.Kind = kind;
      piece.Origin = origin;
      if (first) piece.NetName = signal;
      first = false;
      piece.PieceType = TokenAt(t, 0);
      std::int32_t count = 0;
      if (!platform::TryStrToInt(TokenAt(t, 1), count)) count = 0;
      piece.Width = length(TokenAt(t, 2));
      std::int32_t level = 0;
      piece.Layer = platform::TryStrToInt(TokenAt(t, 3), level) ? level : 0;
      ++i;
      for (std::int32_t k = 0; k < count && i < lines.size(); ++k, ++i) {
        const std::vector<std::string> c = LineTokens(lines[i]);
        TLinesCorner corner;
        corner.Point = {length(TokenAt(c, 0)), length(TokenAt(c, 1))};
        if (c.size() > 2) {
          corner.IsArc = true;
          const platform::Extended a = tenths(TokenAt(c, 2));
          const platform::Extended s = tenths(TokenAt(c, 3));
          platform::Extended start = a;
          platform::Extended end = a;
          if (s > 0) {
            end = a + s;
            while (end > 3600) end -= 3600;
          } else {
            start = a + s;
            while (start < 0) start += 3600;
            while (start > 3600) start -= 3600;
          }
          corner.StartAngle = platform::RoundToInt(start * 1000);
          corner.EndAngle = platform::RoundToInt(end * 1000);
          corner.ArcBox1 = {length(TokenAt(c, 4)), length(TokenAt(c, 5))};
          corner.ArcBox2 = {length(TokenAt(c, 6)), length(TokenAt(c, 7))};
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
    if (piece.Kind != 0 && piece.Kind != 1) continue;  // board outlines and keep-outs are not made here
    std::int32_t layer = 0;
    if (!PadsLevelToLayer(piece.Layer, layer)) layer = kFirstMechanical;
    const std::string& word = piece.PieceType;
    TSingleNet* net = nullptr;
    if (piece.Kind == 0) {
      if (layer >= 1 && layer <= 48) net = noNet;
    } else if (layer <= 48) {
      net = allNets != nullptr ? allNets->FindNetByName(piece.NetName) : nullptr;
      if (net == nullptr) net = noNet;
    }
    const bool open = piece.Kind == 0 ? platform::SameText(word, "OPEN") : platform::SameText(word, "COPOPN");
    const bool closed = piece.Kind == 0 ? platform::SameText(word, "CLOSED") : platform::SameText(word, "COPCLS");
    const bool circle = piece.Kind == 0 ? platform::SameText(word, "CIRCLE") : platform::SameText(word, "COPCIR");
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

}  // namespace board
