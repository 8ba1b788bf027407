#pragma once
// The drawing index of a board: the units of the whole-board drawing pass that
// are many on a large board (poured pieces, nets, components), in the order
// that pass draws them, filed in a grid by a box that holds everything each
// unit can draw. A redraw of a window asks the grid for the units whose box
// meets the window and draws just those, each through the routine the whole
// pass calls, in the whole pass's order; so what reaches the canvas is what
// the whole pass draws (units outside the window draw nothing there anyway).
//
// The index refers to the board's objects by their place in its lists and
// checks each one against its place before drawing it, so a board changed
// since the build is never read through a stale address; a change that keeps
// the lists (an object moved) must be announced: the owner rebuilds, or
// refreshes, whenever the board may have changed.

#include <cstdint>
#include <utility>
#include <vector>

#include "board/model/display/BoxGrid.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership O>
class TBrevanDatabaseOf;
struct TPickScope;

class TDrawIndex {
 public:
  // Files the units of the board as it is now.
  void Build(TBrevanDatabaseOf<TShapeOwnership::Owns>& board);
  void Clear();
  bool IsBuilt() const { return Board != nullptr; }
  // Brings the index up to the board as it is now without building it again:
  // every unit is checked at its place and its boxes taken anew, and a unit
  // whose boxes changed is filed again under the new ones (the old boxes stay
  // filed, so a query may meet it where it was too). A net whose tracks are no
  // longer those of its units (a track added, removed or replaced, the net's
  // shapes come or gone) has its units dropped and filed anew after all the
  // others: the units are then out of the drawing order, and the index serves
  // the pick alone (the drawing calls draw nothing and report a miss). False
  // when the board's other lists no longer hold the units (a pour, piece, net or
  // component added, removed or put in another place, a piece of another
  // length) or too many units were filed again: then the index, perhaps
  // refreshed in part, must be built again.
  bool Refresh(TBrevanDatabaseOf<TShapeOwnership::Owns>& board);
  // Built on that board (of either ownership; only a live board is ever indexed).
  bool IsBuiltOn(const void* board) const { return Board != nullptr && board == static_cast<const void*>(Board); }
  // The board's lists still have the lengths they had at the build.
  bool Fits(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board) const;

  // The pours, nets and components of the whole pass, each drawn only when its
  // unit meets the cull window (the view's edges, and the strip while
  // scrolling), contour elements with a margin of a few pixels. False when a
  // unit is no longer where the build found it: then nothing is drawn, Missed
  // is set, and the caller draws the whole pass.
  bool DrawPours(std::uint8_t displayMode) const;
  bool DrawNets(std::uint8_t target) const;
  bool DrawComponents(std::uint8_t target) const;
  bool GetMissed() const { return Missed; }

  std::int32_t GetUnitCount() const { return static_cast<std::int32_t>(Units.size()); }

  // For a point pick: the nets and components with a unit whose box, grown by
  // the margin, holds the point, and those of the units kept whatever the
  // window, into the scope: their places, the tracks of the net units (every
  // track of a whole net), the nets whose shapes unit was met, and every pad of
  // the components met with the nets listing it; and the pour pieces with a run
  // of elements whose box, grown by the pieces' margin, holds the point. False
  // when a unit is no longer where the build found it.
  bool CollectNear(TPoint point, std::int64_t margin, std::int64_t pieceMargin, TPickScope& scope) const;
  // Takes now what the first pick would take (the components' pick grid), so
  // that the first pick after an open finds it.
  void PrepareForPick() const { FillPickFiling(); }

 private:
  // The passes the units belong to; a net's units are its copper shapes (one
  // unit) and its tracks, or the whole net for "No Net", which draws unculled.
  enum class TKind : std::uint8_t { Piece, Net, Component };
  enum class TPart : std::uint8_t { Whole, Shapes, Track };
  struct TUnit {
    TKind Kind = TKind::Piece;
    TPart Part = TPart::Whole;
    bool Dropped = false;          // a net's unit replaced by a refresh: never met again
    std::int32_t Owner = 0;        // the pour, net or component's place in its list
    std::int32_t Item = 0;         // a piece's place in its pour (-1 the pour outline), a track's in its net
    std::int32_t From = 0;         // a piece's run of elements: the first of kElementRun
    const void* Object = nullptr;  // what stood at that place at the build
    const void* Sub = nullptr;     // the piece or track that stood at its place
  };
  // Elements of a piece per unit: hatch lines come in order across a region, so
  // a run of them covers a band, and a view meets few of a large piece's runs.
  static constexpr std::int32_t kElementRun = 32;

  // The units of one kind meeting the window grown by the margin, ascending
  // (drawing order), with the always-drawn units of that kind merged in.
  void Collect(TKind kind, std::int64_t margin) const;
  bool Miss() const {
    Missed = true;
    return false;
  }
  // Files the unit under each of its boxes (a component under its body and each
  // text); a unit with an odd box, or told so, is met by every window.
  void Add(const TUnit& unit, const std::vector<TRect>& boxes, bool always);
  void File(std::int32_t id, const std::vector<TRect>& boxes, bool always);
  // The boxes of the first units, the runs of the pours' contours (each at its place).
  std::vector<TRect> PieceBoxes(std::size_t count) const;
  // The boxes a unit is filed under, of the board as it is now; true when it is
  // met by every window whatever its boxes.
  bool UnitBoxes(const TUnit& unit, std::vector<TRect>& boxes) const;
  // The unit still stands at its place in the board's lists.
  bool UnitThere(const TUnit& unit) const;

  // Boxes filed for window queries: the small ones in a grid, the few over a
  // large share of all the boxes' extent (a pour's piece over a whole region, a
  // long connection) tested one by one so that they do not fill most cells, and
  // the owners met by every window. An owner may be filed under several boxes.
  struct TFiling {
    static constexpr double kLargeShare = 512;
    TBoxGrid Grid;
    std::vector<std::int32_t> Filed;  // the owner of each box of the grid
    std::vector<std::int32_t> Large;  // the owner of each large box
    std::vector<TRect> LargeBoxes;
    std::vector<std::int32_t> Always;
    // Boxes and owners gathered before the build.
    std::vector<TRect> Boxes;
    std::vector<std::int32_t> Owners;
    // The boxes each owner is filed under now, owner by owner (none for those
    // met by every window): what a refresh compares the new boxes with.
    std::vector<std::int32_t> First;
    std::vector<TRect> FiledBoxes;
    std::size_t LargeAtBuild = 0;

    void Clear();
    void Build(std::int32_t owners);
    // Files the owner under its boxes of now when they differ from those it is
    // filed under: as large boxes tested one by one, or met by every window
    // when odd. False when the owner had another number of boxes, or the boxes
    // filed again grew too many.
    bool Refile(std::int32_t owner, const std::vector<TRect>& boxes, bool always);
    // The owner's boxes of now differ from those it is filed under (a refile
    // would file it again, or find it filed under another number of boxes).
    bool Differs(std::int32_t owner, const std::vector<TRect>& boxes) const;
    // Files a new owner, the next after the last, as a refile files one: false
    // when the boxes filed again grew too many.
    bool Append(std::int32_t owner, const std::vector<TRect>& boxes, bool always);
    // The owners with a box touching the window, and those met by every window,
    // ascending, each once.
    void Query(const TRect& window, TBoxGrid::TScratch& scratch, std::vector<std::int32_t>& owners) const;
    // The query's marks of the owners met.
    mutable std::vector<std::uint8_t> Marks;
  };

  const TBrevanDatabaseOf<TShapeOwnership::Owns>* Board = nullptr;
  mutable bool Missed = false;
  std::vector<TUnit> Units;
  TFiling Filing;  // owners: the units
  // Lengths of the lists at the build: pours (and each pour's pieces), nets, components.
  std::vector<std::int32_t> PieceCounts;
  std::int32_t NetCount = 0;
  std::int32_t ComponentCount = 0;
  // At the build, what gives a pour or net its units: the number of elements of
  // each contour filed in runs, pour by pour; each net's form (0 drawn whole, 1
  // with a unit of its shapes, 2 without shapes).
  std::vector<std::int32_t> ContourLines;
  std::vector<std::uint8_t> NetForms;
  // Each net's track units (none for a net drawn whole).
  std::vector<std::int32_t> NetTracks;
  // The units stand in the drawing order (false once a refresh filed a net anew).
  bool DrawingOrder = true;
  // Files the units of the net at that place as it is now after the others: at
  // the build, or appended by a refresh (false when too many were filed again).
  bool AddNet(std::int32_t place, const void* net, bool appended, std::vector<TRect>& boxes);
  mutable TBoxGrid::TScratch Scratch;
  mutable std::vector<std::int32_t> Found;
  // The units the last window met (grown by its margin), until the filing changes.
  mutable std::vector<std::int32_t> WindowHits;
  mutable TRect QueriedWindow{0, 0, 0, 0};
  mutable bool WindowQueried = false;
  // Filled by the first pick query after a build: the grid of the components
  // for the pick, filed by the boxes a pick tests (the body with its pads, each
  // text by its corners) rather than the boxes the drawing culls by, which take
  // in texts whose box was never laid out.
  void FillPickFiling() const;
  // The boxes a pick tests for the component at that place, each text's box
  // taken again only when the text was moved, turned, flipped or resized.
  void PickBoxesAt(std::int32_t place, const void* component, std::vector<TRect>& boxes) const;
  // What a text's corners are made of, and the box of those corners.
  struct TTextBox {
    std::int32_t X = 0, Y = 0, Width = 0, Height = 0, Rotation = 0;
    std::uint8_t Mirror = 0;
    bool Taken = false;
    TRect Box{0, 0, 0, 0};
  };
  mutable std::vector<TTextBox> TextBoxes;  // two per component: designator, comment
  mutable TFiling PickFiling;  // owners: the components' places
  mutable bool PickFilled = false;
  // Into the scope, the places of the nets listing the pads.
  void AddPadNets(const std::vector<const void*>& pads, TPickScope& scope) const;
  // Each net's number and place, by number, taken with the pick grid (each
  // checked at its place when used).
  mutable std::vector<std::pair<std::int32_t, std::int32_t>> NetPlaces;
  void TakeNetPlaces() const;
};

}  // namespace board
