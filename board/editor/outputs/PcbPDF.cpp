/*
 * Goes through the layer stack once and, for each shown layer, adds a page and draws on it what
 * the board has there. WritePDF drives the order: open the file, write the header, fill the pages,
 * end the document. For each page it makes a Painter, which turns board coordinates into page
 * units, tests the layer and issues the drawing calls. Within a page the order is pads, plane
 * regions, nets, component texts and graphics, free primitives, pours and the board outline, and
 * later figures paint over earlier ones. Colour, line width and fill mode are state of the page,
 * so they are set again before a figure is drawn.
 */
#include "board/editor/outputs/PcbPDF.h"

#include <algorithm>
#include <cmath>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "output/PDF.h"
#include "platform/Numerics.h"

namespace board {

namespace {

using output::Extended;
using output::TPDFPoint;

constexpr TColorValue kCrossColor = 8421504;  // grey
constexpr std::int32_t kCircleLineWidth = 50000;
constexpr std::int32_t kClosedLineWidth = 100000;
constexpr std::int32_t kNewLineWidth = 100000;

// Tenths of a thousandth of a degree brought into 0..360 degrees.
Extended DegreesOf(std::int64_t angle) {
  // The remainder keeps the sign of the angle, so a negative one needs the extra turn: -900000
  // stays -900000, becomes 2700000 and returns 270. A full 3600000 returns 0, so the result is
  // below 360.
  angle %= 3600000;
  if (angle < 0) angle += 3600000;
  return angle / static_cast<Extended>(10000);
}

TPoint Turned(TPoint p, TPoint about, std::int32_t rotation) {
  // Whole turns hand the point back untouched, without going through the rotation arithmetic.
  if (rotation % 3600000 == 0) return p;
  TPoint r{};
  // The rotation is stored in ten-thousandths of a degree and passed on in degrees: 900000 becomes
  // 90.0.
  RotatePoint(&r, p.X, p.Y, about.X, about.Y, rotation / 10000.0);
  return r;
}

TPoint Mirrored(TPoint p, TPoint about) {
  TPoint r{};
  FlipPoint(&r, p.X, p.Y, about.X, about.Y);
  return r;
}

// A component's placement of its footprint's figures.
struct Placement {
  TPoint Position{};
  std::int32_t Rotation = 0;
  bool Bottom = false;
  // Footprint points are relative to the component's origin, so they are shifted first and then
  // turned and mirrored about Position. With Position {1000, 2000} the point {100, 0} becomes
  // {1100, 2000}, and a quarter turn leaves it 100 above or below Position. The mirror comes last:
  // it reverses the sense of turning, so the other order would put a turned bottom part elsewhere.
  TPoint Apply(TPoint p) const {
    TPoint q = Turned({p.X + Position.X, p.Y + Position.Y}, Position, Rotation);
    return Bottom ? Mirrored(q, Position) : q;
  }
};

}  // namespace

// Draws the figures of one page in device units.
class TPcbPDF::Painter {
 public:
  // One painter serves one page, and code is that page's layer. It keeps references only, so
  // board, view and page must outlive it.
  Painter(const TBrevanDatabase& board, const TSchPCBView& view, output::TPDFPage& page, std::int32_t code)
      : Board(board), View(view), Stack(board.GetLayerStack()), Page(page), Code(code) {}

  Extended X(std::int32_t x) const { return View.ToScreenXFloat(x); }
  // Drawing calls take this y, counted from the opposite edge to the view's: with a client height
  // of 800, a screen y of 200 becomes 600.
  Extended Y(std::int32_t y) const { return View.GetClientHeight() - View.ToScreenYFloat(y); }
  // The unreversed y, used for the outline's jump destinations. Mixing it up with Y would send the
  // reader to the mirrored height on the page.
  Extended UpY(std::int32_t y) const { return View.ToScreenYFloat(y); }
  Extended Len(std::int64_t length) const { return View.ToScreenLengthFloat(static_cast<double>(length)); }

  bool Shown(std::int32_t code) const { return Stack.IsLayerShown(code); }
  // Stricter than Shown: the figure's layer must also be the page's own. The drawing methods below
  // test only Shown, so callers with layer-bound figures must ask OnPage first, while texts and
  // the board outline can deliberately appear on other layers' pages.
  bool OnPage(std::int32_t code) const { return code == Code && Shown(code); }

  void Colors(TColorValue color) {
    // The low byte of the canvas colour is passed first, then the middle one, then the high one.
    // FillColor splits the value the same way but sets only the fill colour.
    const platform::TColor c = ToCanvasColor(color);
    Page.SetColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
  void FillColor(TColorValue color) {
    const platform::TColor c = ToCanvasColor(color);
    Page.SetFillColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
  TColorValue LayerColor(std::int32_t code) const {
    const TLayer* layer = Stack.GetLayer(code);
    // A code without a layer gives colour 0 instead of a null access.
    return layer != nullptr ? layer->GetColor() : 0;
  }

  void Line(std::int32_t code, TPoint a, TPoint b, std::int32_t width, TColorValue color) {
    if (!Shown(code)) return;
    Colors(color);
    // Widths arrive in board units and scale with the view like any other length.
    Page.SetLineWidth(Len(width));
    Page.Line(X(a.X), Y(a.Y), X(b.X), Y(b.Y));
  }
  // Angles in tenths of a thousandth of a degree, counter-clockwise on the board.
  void Arc(std::int32_t code, TPoint c, std::int32_t radius, std::int64_t start, std::int64_t end,
           std::int32_t width, TColorValue color) {
    if (!Shown(code)) return;
    Colors(color);
    Page.SetLineWidth(Len(width));
    const Extended r = Len(radius);
    // Both angles are reduced before they are compared, so 0 and 3600000 both become 0 and a whole
    // turn is recognised as a full circle. An arc whose two angles are equal takes the same
    // branch. The exact comparison works because equal reduced integers give equal quotients.
    Extended a1 = DegreesOf(start), a2 = DegreesOf(end);
    // A board arc runs counter-clockwise from its start; on the page, whose angles
    // turn clockwise, it runs from the negated end to the negated start.
    if (a1 == a2) {
      Page.Arc(X(c.X), Y(c.Y), r, r, 0, 360);
    } else {
      // A board arc from 30 to 120 degrees is handed over as -120 to -30, the same 90 degree
      // sweep.
      Page.Arc(X(c.X), Y(c.Y), r, r, -a2, -a1);
    }
  }
  void Disc(std::int32_t code, TPoint c, std::int32_t radius, TColorValue color, std::int32_t width) {
    if (!Shown(code)) return;
    Colors(color);
    Page.SetLineWidth(Len(width));
    Page.SetFillMode(1);
    Page.Ellipse(X(c.X), Y(c.Y), Len(radius), Len(radius));
  }
  void Polygon(std::int32_t code, const std::vector<TPoint>& points, TColorValue color) {
    if (!Shown(code) || points.empty()) return;
    Colors(color);
    Page.SetLineWidth(Len(kClosedLineWidth));
    Page.SetFillMode(1);
    std::vector<TPDFPoint> list;
    list.reserve(points.size());
    for (const TPoint& p : points) list.push_back({X(p.X), Y(p.Y)});
    Page.Polygon(std::span<const TPDFPoint>(list));
  }
  void Text(std::int32_t code, const TPCBText& text, TPoint location, std::int32_t rotation) {
    if (!Shown(code) || text.GetText().empty()) return;
    Colors(LayerColor(code));
    std::string shown;
    // Backslashes are dropped from the drawn text: A\B is written as AB.
    for (char ch : text.GetText())
      if (ch != '\\') shown += ch;
    const platform::CanvasFont& font = text.GetFont();
    // The font size is the text height in page units, rounded to a whole number.
    Page.SetFont(font.Name, font.Style, static_cast<Extended>(platform::Round(Len(text.GetHeight()))));
    // The text is shifted by 200000 board units, scaled and rounded, on the page's y axis whatever
    // its rotation.
    Page.TextOut(shown, X(location.X), Y(location.Y) + platform::Round(Len(200000)), DegreesOf(rotation));
  }

  // A pad shape: a round shape as a circle or a line between the end rounds, a
  // rectangle as its four corners; turned about the centre and mirrored.
  void PadShape(std::int32_t code, std::uint8_t kind, std::int32_t sx, std::int32_t sy, TPoint c,
                std::int32_t rotation, bool mirror, TColorValue color) {
    // A shape without extent draws nothing. WritePDF relies on this for pads without a hole, since
    // it passes the hole size here unchecked.
    if (sx <= 0 || sy <= 0) return;
    const auto place = [&](TPoint p) {
      TPoint q = Turned(p, c, rotation);
      return mirror ? Mirrored(q, c) : q;
    };
    if (kind == 2) {
      // The halves are rounded rather than cut off, and all four corners use the same two, so the
      // rectangle stays symmetric about its centre before it is turned.
      const std::int32_t hx = platform::RoundToInt(sx / 2.0L), hy = platform::RoundToInt(sy / 2.0L);
      Polygon(code, {place({c.X - hx, c.Y - hy}), place({c.X + hx, c.Y - hy}), place({c.X + hx, c.Y + hy}),
                     place({c.X - hx, c.Y + hy})},
              color);
      return;
    }
    // A circle looks the same turned or mirrored about its own centre, so place is not needed
    // here.
    if (sx == sy) {
      Disc(code, c, sx / 2, color, kCircleLineWidth);
      return;
    }
    // Half the distance between the centres of the end rounds. For 3000 by 1000 it is 1500 - 500 =
    // 1000, so the line runs from 1000 left to 1000 right of the centre with width 1000, and its
    // round ends bring the total length to 3000.
    const std::int32_t d = std::max(sx, sy) / 2 - std::min(sx, sy) / 2;
    const TPoint a = sx > sy ? TPoint{c.X - d, c.Y} : TPoint{c.X, c.Y - d};
    const TPoint b = sx > sy ? TPoint{c.X + d, c.Y} : TPoint{c.X, c.Y + d};
    Line(code, place(a), place(b), std::min(sx, sy), color);
  }

  void Contour(const TPCBBoardOutLine& contour, std::int32_t code, std::int32_t width, TColorValue color) {
    for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
      const TBasicLine* e = contour.GetLine(i);
      if (e->GetIsArc() == 0) {
        Line(code, e->GetStartPoint(), e->GetEndPoint(), width, color);
        continue;
      }
      const TPoint c = e->GetCenterPoint();
      TPoint s = e->GetStartPoint(), t = e->GetEndPoint();
      // Arc draws counter-clockwise from its first angle, so an edge stored the other way hands
      // over its ends in reverse. An edge from 90 down to 0 degrees goes in as 0 to 90; unswapped
      // it would be drawn as the remaining 270 degrees.
      if (e->GetArcDirection() == 0) std::swap(s, t);
      Arc(code, c, e->GetRadius(), platform::Round(GetAngle(c.X, c.Y, s.X, s.Y) * 10000),
          platform::Round(GetAngle(c.X, c.Y, t.X, t.Y) * 10000), width, color);
    }
  }

  // The Shapes overloads share one pattern. With a null placement the figure is already in board
  // coordinates; otherwise its points are placed and its layer turned over on values. The layer
  // must be turned over before OnPage is asked, or the graphics of a bottom component would land
  // on the page of the opposite side.
  void Shapes(const TPCBLine& l, const Placement* at) {
    TPoint a = l.GetStartPoint(), b = l.GetEndPoint();
    std::int32_t code = l.GetLayer();
    if (at != nullptr) a = at->Apply(a), b = at->Apply(b), code = Flip(code, at);
    if (OnPage(code)) Line(code, a, b, l.GetWidth(), LayerColor(code));
  }
  void Shapes(const TPCBArc& arc, const Placement* at) {
    std::int32_t code = arc.GetLayer();
    std::int64_t start = arc.GetStartAngle(), end = arc.GetEndAngle();
    TPoint c{arc.GetCenterX(), arc.GetCenterY()};
    if (at != nullptr) {
      code = Flip(code, at);
      // The angles of a partial arc are measured again from its placed ends about the placed
      // centre, which covers turning and mirroring in one step. The ends of a full circle coincide
      // and carry no angle, so there only the centre moves.
      if (!arc.IsFullCircle()) {
        const TPoint s = at->Apply({arc.GetStartX(), arc.GetStartY()});
        const TPoint e = at->Apply({arc.GetEndX(), arc.GetEndY()});
        c = at->Apply(c);
        start = platform::Round(GetAngle(c.X, c.Y, s.X, s.Y) * 10000);
        end = platform::Round(GetAngle(c.X, c.Y, e.X, e.Y) * 10000);
        // Mirroring reverses the sweep. A left-right mirror takes the ends of an arc from 0 to 90
        // degrees to 180 and 90, and after the swap it runs counter-clockwise from 90 to 180
        // again.
        if (at->Bottom) std::swap(start, end);
      } else {
        c = at->Apply(c);
      }
    }
    if (OnPage(code)) Arc(code, c, arc.GetRadius(), start, end, arc.GetWidth(), LayerColor(code));
  }
  void Shapes(const TPCBCircle& circle, const Placement* at) {
    std::int32_t code = circle.GetLayer();
    TPoint c = circle.GetCenter();
    if (at != nullptr) c = at->Apply(c), code = Flip(code, at);
    if (OnPage(code)) Disc(code, c, circle.GetRadius(), LayerColor(code), kCircleLineWidth);
  }
  void Shapes(const TPCBRectangle& rect, const Placement* at) {
    std::int32_t code = rect.GetLayer();
    // The corners are copied into a local list, so placing them leaves the board's rectangle
    // unchanged.
    std::vector<TPoint> corners{rect.GetCorner1(), rect.GetCorner2(), rect.GetCorner3(), rect.GetCorner4()};
    if (at != nullptr) {
      for (TPoint& p : corners) p = at->Apply(p);
      code = Flip(code, at);
    }
    if (OnPage(code)) Polygon(code, corners, LayerColor(code));
  }
  void Shapes(const TPCBPolygon& polygon, const Placement* at) {
    std::int32_t code = polygon.GetLayer();
    std::vector<TPoint> points = polygon.GetPoints();
    if (at != nullptr) {
      for (TPoint& p : points) p = at->Apply(p);
      code = Flip(code, at);
    }
    if (OnPage(code)) Polygon(code, points, LayerColor(code));
  }
  void Shapes(const TPCBText& text, const Placement* at) {
    std::int32_t code = text.GetLayer();
    TPoint location = text.GetLocation();
    // The sum with the component's rotation is formed in 64 bits, and the remainder fits 32 bits
    // again. It may still be negative; DegreesOf brings it into range when the text is drawn.
    std::int64_t rotation = text.GetRotation();
    if (at != nullptr) {
      location = at->Apply(location);
      rotation = (rotation + at->Rotation) % 3600000;
      code = Flip(code, at);
    }
    if (OnPage(code)) Text(code, text, location, static_cast<std::int32_t>(rotation));
  }

  // Reads the placement without a null test, so callers ask it only when they have one.
  std::int32_t Flip(std::int32_t code, const Placement* at) const {
    return at->Bottom ? Stack.GetFlipLayer(code) : code;
  }

  const TBrevanDatabase& Board;
  const TSchPCBView& View;
  const TLayerStack& Stack;
  output::TPDFPage& Page;
  // The layer code of the page being drawn, which OnPage compares with.
  std::int32_t Code;
};

// The page size is taken from the view here, but the painter asks the view again for every
// coordinate. The view must therefore keep its size and scale until WritePDF has returned, and it
// and the board must outlive this object.
TPcbPDF::TPcbPDF(const TBrevanDatabase& board, const TSchPCBView& view)
    : PageHeight(view.GetClientHeight()),
      PageWidth(view.GetClientWidth()),
      PDF(std::make_unique<output::TPDF>()),
      Board(board),
      View(view) {}

// Defined here because the header only forward-declares output::TPDF, and the unique_ptr needs the
// complete type to delete it.
TPcbPDF::~TPcbPDF() = default;

bool TPcbPDF::WritePDF(const std::string& fileName, std::string* error) {
  try {
    PDF->FileName = fileName;
    PDF->OpenFile();
    PDF->WriteHeader();
    const TLayerStack& stack = Board.GetLayerStack();
    const TPCBsystemColor& colors = Board.GetSystemColor();
    const TNetSystem& nets = Board.GetNetSystem();
    // The first net class is taken as the list of nets to draw. Without classes the pointer is
    // null and the net loop below does not run; the components are handled the same way.
    const TNetClass* allNets = nets.GetClassCount() > 0 ? nets.GetClass(0) : nullptr;
    const TComponentSystem& components = Board.GetComponentSystem();
    const TPCBComponentClass* allComponents = components.GetClassCount() > 0 ? components.GetClass(0) : nullptr;
    // Layer codes count from 1 up to and including the stack's count. A hidden layer gets no page
    // at all.
    for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
      const TLayer* layer = stack.GetLayer(code);
      if (layer == nullptr || !stack.IsLayerShown(code)) continue;
      // The page pointer is not owned here and is replaced for every shown layer.
      CurrentPage = PDF->AddPage(layer->GetName());
      CurrentPage->SetWidth(PageWidth);
      CurrentPage->SetHeight(PageHeight);
      Painter paint(Board, View, *CurrentPage, code);

      // Pads on every copper page where their stack has a shape: a drilled pad on
      // each of them, a surface-mount pad on its side's. The outline lists the
      // components of the page's side on the two outer pages.
      const bool copperPage = code >= kTopLayer && code <= kBottomLayer;
      if (copperPage && allComponents != nullptr) {
        // The group stays null on the inner copper pages. Their pads are drawn all the same, only
        // without outline entries.
        output::TPDFOutLines* group = code == kTopLayer || code == kBottomLayer
                                          ? CurrentPage->GetOutLine()->AddChild("Components")
                                          : nullptr;
        // Components carry side 1 on top and 0 on the bottom. The value counts only on the two
        // outer pages, where group is set.
        const std::uint8_t side = code == kTopLayer ? 1 : 0;
        for (std::int32_t c = 0; c < allComponents->GetComponentCount(); ++c) {
          const TPCBComponent* component = allComponents->GetComponent(c);
          output::TPDFOutLines* pads = nullptr;
          // The outline lists only the components mounted on this page's side, while the pads of
          // all components go through the drawing below.
          if (group != nullptr && component->GetSide() == side) {
            const TPCBText& designator = component->GetDesignator();
            output::TPDFOutLines* entry = group->AddChild(designator.GetText());
            entry->SetDestination(paint.X(designator.GetLocation().X), paint.UpY(designator.GetLocation().Y));
            pads = entry->AddChild("Pads");
          }
          for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
            const TElecPad* pad = component->GetPad(p);
            // The pad turns its own stack over on the bottom side.
            const TPan* pan = pad->GetLayerPan(code, stack);
            if (pan == nullptr || !pan->IsValid()) continue;
            const bool bottom = pad->GetSide() == 0;
            if (pads != nullptr) {
              output::TPDFOutLines* padEntry = pads->AddChild(pad->GetName());
              padEntry->SetDestination(paint.X(pad->GetPosition().X), paint.UpY(pad->GetPosition().Y));
            }
            paint.PadShape(code, pan->GetShape(), pan->GetXSize(), pan->GetYSize(), pad->GetPosition(),
                           pad->GetRotation(), bottom, layer->GetColor());
            // The hole is drawn after the copper so that it stays visible on top. Hole shape 2 is
            // a rectangle and any other value is treated as round; the hole has its own rotation,
            // separate from the pad's.
            paint.PadShape(code, pad->GetHoleShape() == 2 ? 2 : 1, pad->GetHoleSize(), pad->GetHoleYSize(),
                           pad->GetPosition(), pad->GetHoleRotation(), bottom, colors.GetPadHoleColor());
            // A pad whose plane flag is set for this layer gets a grey cross over its hole. Each
            // stroke spans the whole hole: a width of 600000 gives hx = 300000 and a stroke from
            // 300000 left to 300000 right of the centre. It must follow the hole, which would
            // otherwise cover it.
            if (pad->GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0 && pad->GetHoleSize() > 0 &&
                pad->GetHoleYSize() > 0) {
              const TPoint c = pad->GetPosition();
              const std::int32_t hx = platform::RoundToInt(pad->GetHoleSize() / 2.0L);
              const std::int32_t hy = platform::RoundToInt(pad->GetHoleYSize() / 2.0L);
              const std::int32_t turn = pad->GetHoleRotation();
              paint.Line(code, Turned({c.X, c.Y - hy}, c, turn), Turned({c.X, c.Y + hy}, c, turn), kNewLineWidth,
                         kCrossColor);
              paint.Line(code, Turned({c.X - hx, c.Y}, c, turn), Turned({c.X + hx, c.Y}, c, turn), kNewLineWidth,
                         kCrossColor);
            }
          }
        }
      }

      // Split and mixed plane regions of a plane layer shared by several nets.
      const TSplitMixPlaneSystem& planes = Board.GetSplitMixPlaneSystem();
      if (layer->GetLayerType() == 4 && planes.GetPlaneCount() > 0) {
        output::TPDFOutLines* group = CurrentPage->GetOutLine()->AddChild("MixPlanes");
        for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
          const TPCBSplitMixPlane* plane = planes.GetPlane(i);
          // Regions without edges are skipped here because the first edge is read right after.
          if (plane->GetLayer() != code || plane->GetLineCount() == 0) continue;
          // The box grows edge by edge from the first one. Only its middle is used, as the place
          // the outline entry jumps to.
          TRect box = plane->GetLine(0)->GetBoundRect();
          for (std::int32_t e = 1; e < plane->GetLineCount(); ++e) {
            const TRect r = plane->GetLine(e)->GetBoundRect();
            box.Left = std::min(box.Left, r.Left), box.Right = std::max(box.Right, r.Right);
            box.Bottom = std::min({box.Bottom, box.Top, r.Bottom, r.Top});
            box.Top = std::max({box.Top, r.Top, r.Bottom});
          }
          output::TPDFOutLines* entry = group->AddChild(plane->GetNetName());
          // The sum is formed in 64 bits: two coordinates of 1500000000 add up to 3000000000,
          // which does not fit 32 bits, while their middle does.
          const std::int32_t cx = static_cast<std::int32_t>((static_cast<std::int64_t>(box.Left) + box.Right) / 2);
          const std::int32_t cy = static_cast<std::int32_t>((static_cast<std::int64_t>(box.Top) + box.Bottom) / 2);
          entry->SetDestination(paint.X(cx), paint.UpY(cy));
          paint.Contour(*plane, code, plane->GetLineWidth(), layer->GetColor());
        }
      }

      // Nets: tracks figure by figure, then the free copper shapes.
      for (std::int32_t n = 0; allNets != nullptr && n < allNets->GetNetCount(); ++n) {
        const TSingleNet* net = allNets->GetNet(n);
        for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
          const TTrack* track = net->GetTrack(t);
          // Exactly one of the three pointers is set and tells what the figure is. They point into
          // the track, which keeps ownership.
          struct Figure {
            std::int32_t SeqNo;
            const TTrackSeg* Seg;
            const TSigFly* Fly;
            const TElecVia* Via;
          };
          std::vector<Figure> figures;
          figures.reserve(static_cast<std::size_t>(track->GetFigCount()));
          for (std::int32_t i = 0; i < track->GetSegCount(); ++i)
            figures.push_back({track->GetSeg(i)->GetSeqNo(), track->GetSeg(i), nullptr, nullptr});
          for (std::int32_t i = 0; i < track->GetFlyCount(); ++i)
            figures.push_back({track->GetFly(i)->GetSeqNo(), nullptr, track->GetFly(i), nullptr});
          for (std::int32_t i = 0; i < track->GetViaCount(); ++i)
            figures.push_back({track->GetVia(i)->GetSeqNo(), nullptr, nullptr, track->GetVia(i)});
          // The three lists are merged into the track's own sequence: segments 1 and 3 with via 2
          // are drawn as segment, via, segment. The sort is stable, so figures with equal numbers
          // keep the order segment, fly line, via.
          std::stable_sort(figures.begin(), figures.end(),
                           [](const Figure& a, const Figure& b) { return a.SeqNo < b.SeqNo; });
          for (const Figure& f : figures) {
            if (f.Seg != nullptr) {
              const TTrackSeg& seg = *f.Seg;
              if (!paint.OnPage(seg.GetLayer())) continue;
              if (seg.GetIsArc() != 0) {
                // An arc segment is drawn as its arc, not as the chord between its ends.
                const TPoint c = seg.GetArcCenter();
                TPoint s = seg.GetStartPoint(), e = seg.GetEndPoint();
                // For track segments direction 1 is the one that needs its ends swapped, while
                // contour edges swap on 0, so the two tests cannot be shared as they stand.
                if (seg.GetArcDirection() == 1) std::swap(s, e);
                paint.Arc(code, c, seg.GetRadius(), platform::Round(GetAngle(c.X, c.Y, s.X, s.Y) * 10000),
                          platform::Round(GetAngle(c.X, c.Y, e.X, e.Y) * 10000), seg.GetWidth(),
                          paint.LayerColor(code));
              } else {
                paint.Line(code, seg.GetStartPoint(), seg.GetEndPoint(), seg.GetWidth(), paint.LayerColor(code));
              }
            } else if (f.Fly != nullptr) {
              // Fly lines have no layer test here, so a visible one that is not plane-connected
              // appears on every page.
              if (f.Fly->GetVisible() == 0 || f.Fly->GetPlaneConnected() != 0) continue;
              paint.Colors(colors.GetSigflyColor());
              CurrentPage->SetLineWidth(0);
              CurrentPage->Line(paint.X(f.Fly->GetStartPoint().X), paint.Y(f.Fly->GetStartPoint().Y),
                                paint.X(f.Fly->GetEndPoint().X), paint.Y(f.Fly->GetEndPoint().Y));
            } else {
              // A via is copper: on the copper pages where its stack has a shape.
              const TElecVia& via = *f.Via;
              if (!copperPage) continue;
              const TPan* pan = via.GetLayerPan(code, stack);
              if (pan == nullptr || !pan->IsValid()) continue;
              const TPoint c = via.GetPosition();
              // Vias go to the page directly instead of through Disc, so they set line width, fill
              // mode and fill colour themselves.
              CurrentPage->SetLineWidth(0);
              CurrentPage->SetFillMode(1);
              paint.FillColor(layer->GetColor());
              // Both radii come from the x size, so a via is drawn as a circle. The hole follows
              // and covers its middle.
              CurrentPage->Ellipse(paint.X(c.X), paint.Y(c.Y), paint.Len(pan->GetXSize() / 2),
                                   paint.Len(pan->GetXSize() / 2));
              paint.FillColor(colors.GetViaHoleColor());
              CurrentPage->Ellipse(paint.X(c.X), paint.Y(c.Y), paint.Len(via.GetHoleSize() / 2),
                                   paint.Len(via.GetHoleSize() / 2));
              // The same cross as on pads, without any turning because the via's hole is drawn
              // round.
              if (via.GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0 && via.GetHoleSize() > 0) {
                const std::int32_t h = via.GetHoleSize() / 2;
                paint.Line(code, {c.X, c.Y - h}, {c.X, c.Y + h}, kNewLineWidth, kCrossColor);
                paint.Line(code, {c.X - h, c.Y}, {c.X + h, c.Y}, kNewLineWidth, kCrossColor);
              }
            }
          }
        }
        // The numbers 1 to 5 select lines, arcs, circles, rectangles and polygons, and each must
        // match the getter beside it, as the count bounds the index. Net shapes are in board
        // coordinates, hence the null placement.
        for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i) paint.Shapes(*net->GetLine(i), nullptr);
        for (std::int32_t i = 0; i < net->GetShapeCount(2); ++i) paint.Shapes(*net->GetArc(i), nullptr);
        for (std::int32_t i = 0; i < net->GetShapeCount(3); ++i) paint.Shapes(*net->GetCircle(i), nullptr);
        for (std::int32_t i = 0; i < net->GetShapeCount(4); ++i) paint.Shapes(*net->GetRectangle(i), nullptr);
        for (std::int32_t i = 0; i < net->GetShapeCount(5); ++i) paint.Shapes(*net->GetPolygon(i), nullptr);
      }

      // Components: designator and comment on every page while their layer is
      // shown, then the footprint graphics placed on values.
      for (std::int32_t c = 0; allComponents != nullptr && c < allComponents->GetComponentCount(); ++c) {
        const TPCBComponent* component = allComponents->GetComponent(c);
        // A component with ID 0 gets neither texts nor graphics here; the pad loop above does not
        // make this test.
        if (component->GetID() == 0) continue;
        if (component->GetDesignatorHidden() == 0) {
          const TPCBText& t = component->GetDesignator();
          // The text's own location and rotation are used as they are, without the component's
          // placement.
          paint.Text(t.GetLayer(), t, t.GetLocation(), t.GetRotation());
        }
        if (component->GetCommentHidden() == 0) {
          const TPCBText& t = component->GetComment();
          paint.Text(t.GetLayer(), t, t.GetLocation(), t.GetRotation());
        }
        const TFootprint* footprint = component->GetFootprint();
        if (footprint == nullptr) continue;
        // Built anew for each component from copies of its position, rotation and side, with side
        // 0 meaning bottom. The Shapes calls below use it only while they run.
        const Placement at{component->GetPosition(), component->GetRotation(), component->GetSide() == 0};
        const auto& fp = footprint->GetPlanarSystem();
        for (std::int32_t i = 0; i < fp.GetLineCount(); ++i) paint.Shapes(*fp.GetLine(i), &at);
        for (std::int32_t i = 0; i < fp.GetArcCount(); ++i) paint.Shapes(*fp.GetArc(i), &at);
        for (std::int32_t i = 0; i < fp.GetCircleCount(); ++i) paint.Shapes(*fp.GetCircle(i), &at);
        for (std::int32_t i = 0; i < fp.GetRectangleCount(); ++i) paint.Shapes(*fp.GetRectangle(i), &at);
        for (std::int32_t i = 0; i < fp.GetPolygonCount(); ++i) paint.Shapes(*fp.GetPolygon(i), &at);
        for (std::int32_t i = 0; i < fp.GetTextCount(); ++i) paint.Shapes(*fp.GetText(i), &at);
      }

      // The board's free primitives.
      const auto& free = Board.GetPlanarSystem();
      for (std::int32_t i = 0; i < free.GetLineCount(); ++i) paint.Shapes(*free.GetLine(i), nullptr);
      for (std::int32_t i = 0; i < free.GetTextCount(); ++i) paint.Shapes(*free.GetText(i), nullptr);
      for (std::int32_t i = 0; i < free.GetPolygonCount(); ++i) paint.Shapes(*free.GetPolygon(i), nullptr);
      for (std::int32_t i = 0; i < free.GetRectangleCount(); ++i) paint.Shapes(*free.GetRectangle(i), nullptr);
      for (std::int32_t i = 0; i < free.GetArcCount(); ++i) paint.Shapes(*free.GetArc(i), nullptr);
      for (std::int32_t i = 0; i < free.GetCircleCount(); ++i) paint.Shapes(*free.GetCircle(i), nullptr);

      // Copper pours of the layer, as outlines.
      const TSmartCopperSystem& pours = Board.GetSmartCopperSystem();
      for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
        TSmartCopper* pour = pours.GetSmartCopper(i);
        if (pour->GetLayer() != code) continue;
        // A pour is drawn as strokes of its track width along its outline and then along each of
        // its smaller pieces; the area between is not filled.
        paint.Contour(*pour->GetPourOutLine(), code, pour->GetTrackWidth(), layer->GetColor());
        for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k)
          paint.Contour(*pour->GetSmallCopper(k), code, pour->GetTrackWidth(), layer->GetColor());
      }

      // The board outline and its cuts, drawn while the top layer is shown.
      TBoardSystem& outlines = Board.GetBoardSystem();
      const TPCBBoardOutLine* main = outlines.GetBoardOutLine();
      // Passing kTopLayer instead of code makes the outline depend on the top layer being shown
      // rather than on the current page, so it appears on every page. It is drawn in colour 0.
      paint.Contour(*main, kTopLayer, main->GetLineWidth(), 0);
      for (std::int32_t i = 0; i < outlines.GetOutLineCutCount(); ++i) {
        const TPCBBoardOutLine* cut = outlines.GetOutLineCut(i);
        paint.Contour(*cut, kTopLayer, cut->GetLineWidth(), 0);
      }
    }
    // Ends the document once all pages are filled, still inside the try block, so a file error
    // raised here is reported like an earlier one.
    PDF->EndDoc();
    return true;
  } catch (const output::PdfFileError& e) {
    // The caller may pass no string and then gets just the false result. Only PDF file errors are
    // turned into a result; any other exception passes through to the caller.
    if (error != nullptr) *error = e.what();
    return false;
  }
}

}  // namespace board
