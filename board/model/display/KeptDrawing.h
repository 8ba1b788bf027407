#pragma once
// Kept drawing. The figures a step of a recording appended (a run of a pour
// piece's contour elements, the most of a board's drawing) are kept between
// recordings under the key of everything they were made from, and appended
// again in place of the step while the key is the same: a whole redraw after
// an edit converts again only what changed. A place keeps the steps of its last
// few keys, so that a view returned to (a zoom back, Fit Board) replays them. A key holds the object's own
// values and the drawing context's (AddDrawingContext): whatever changes what
// the step draws changes its key, so kept figures are never stale. The
// drawing layer (DrawingLayer.cpp) keeps them.

#include <cstddef>
#include <cstdint>

#include "board/model/display/ShowAllDoc.h"
#include "geometry/GeoTypes.h"

namespace board {

// A digest of values, folded in one by one.
class TDrawingDigest {
 public:
  void Add(std::uint64_t value) {
    State = (State ^ value) * 0x9E3779B97F4A7C15ULL;
    State ^= State >> 32;
  }
  void Add(TPoint p) { Add((std::uint64_t{static_cast<std::uint32_t>(p.X)} << 32) | static_cast<std::uint32_t>(p.Y)); }
  void AddDouble(double value);
  std::uint64_t Value() const { return State; }

 private:
  std::uint64_t State = 0xCBF29CE484222325ULL;
};

// A step's place (the object and the part of it drawn) and the digest of all
// that its figures depend on.
struct TRecordingKey {
  const void* Owner = nullptr;
  std::int32_t First = 0;
  std::int32_t Count = 0;
  std::uint64_t Digest = 0;
  bool operator==(const TRecordingKey&) const = default;
};

// Whether a step drawn now may be kept and replayed: while recording a whole
// view (not a strip) with DrawKeeping on.
bool DrawKeeping();
// Turns keeping on or off (on at start); off forgets what is kept.
void SetDrawKeeping(bool on);
// Folds in what a step's figures depend on beside the object's values: the
// view, the cull window, the selection colour and the pen and brush the
// current list has now (each figure starts from them).
void AddDrawingContext(TDrawingDigest& digest);
// Appends the figures kept under the key to the current list, which then has
// the pen and brush the step left; false, with nothing done, when none are kept
// under that key or a TFreshDrawing lives.
bool ReplayKeptFigures(const TRecordingKey& key);

// Records what a step appends to the current list from its construction on;
// Keep() keeps it under the key, beside what the key's place keeps under its
// other recent keys. A step that added texts or ended the recording is not kept.
class TFigureCapture {
 public:
  explicit TFigureCapture(const TRecordingKey& key);
  TFigureCapture(const TFigureCapture&) = delete;
  TFigureCapture& operator=(const TFigureCapture&) = delete;
  void Keep();

 private:
  TRecordingKey Key;
  const TShowAllDoc* List;
  // Where the list stood: its figures and their last figure's points (which a
  // line of its style may still extend), and its texts.
  std::size_t BaseFigures = 0, TopFigures = 0;
  std::uint32_t BaseLastPoints = 0, TopLastPoints = 0;
  std::size_t Texts = 0;
};

// While one lives, nothing kept is replayed: every step is drawn afresh (and
// kept anew). For View > Refresh, which must show the board as it is.
class TFreshDrawing {
 public:
  TFreshDrawing();
  ~TFreshDrawing();
  TFreshDrawing(const TFreshDrawing&) = delete;
  TFreshDrawing& operator=(const TFreshDrawing&) = delete;
};

}  // namespace board
