#pragma once
// The RS-274X writer: one photoplot file per layer whose Gerber plot flag is set
// (embedded apertures, or a layer file and an aperture list file), in the
// set-up's output folder. Objects are plotted by aperture: pads and vias flashed
// (or painted with strokes when turned by an odd angle), lines, tracks and poured
// copper stroked, arcs drawn as circular interpolation, teardrops, polygons and
// texts as regions. Texts are traced into paths through a canvas that can trace
// glyphs; without one no text is written.
//
// The writer only reads the board: footprint primitives are placed as copies.
// Each file is built in memory and saved through a temporary file renamed into
// place, so a failed run leaves no half-written file.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/editor/outputs/GerberFormat.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

#include "platform/Canvas.h"

namespace board {

template <TShapeOwnership>
class TBrevanDatabaseOf;
class TGerberBoardWalk;
class TLayer;
class TPCBText;
class TSmartCopper;

// Closed polygons kept one after another in blocks of many points, so that many
// small ones take no allocation each and the list grows without copying what it
// holds.
class TPolygonList {
 public:
  void Add(std::span<const TPoint> polygon);
  std::size_t Count() const { return Entries.size(); }
  std::span<const TPoint> operator[](std::size_t i) const {
    const Entry& e = Entries[i];
    return std::span<const TPoint>(Blocks[e.Block]).subspan(e.Begin, e.End - e.Begin);
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 16;  // points
  struct Entry {
    std::uint32_t Block, Begin, End;
  };
  std::vector<std::vector<TPoint>> Blocks;
  std::vector<Entry> Entries;
};

// Traces texts into glyph outlines through a canvas that can trace glyphs. Each
// character of a font is traced once and kept, with its counters joined in; a
// text is its characters' outlines set side by side by their advances and the
// font's kerning of each pair. Texts may be traced on several threads at once:
// the canvas and what is kept are used by one at a time, and the letters are
// placed outside that.
class TTextTracer {
 public:
  explicit TTextTracer(platform::Canvas& canvas) : Canvas(canvas) {}
  // The closed polygons of a text in board units, where and as large as the board
  // draws the text: an em of the font's pixels per inch over 72 times the text's
  // height (four thirds at 96), the line's top on the location and the letters
  // hanging below it, starting at the location. Each letter's outline has its
  // counters joined in by cut-ins that cross no outline, so that no polygon crosses
  // itself and a counter clears only its own letter. Curves are flattened finely
  // enough for the text's size; mirrored about the location's vertical when exactly
  // one of `mirror` and the text's own mirror flag is set, then turned by the
  // text's rotation about the location.
  std::vector<std::vector<TPoint>> Trace(const TPCBText& text, bool mirror);
  // The same polygons appended to `polygons`.
  void Trace(const TPCBText& text, bool mirror, TPolygonList& polygons);
  // The same polygons handed to `take` one after another; each is valid only
  // during its call.
  void Trace(const TPCBText& text, bool mirror, const std::function<void(std::span<const TPoint>)>& take);

 private:
  struct Glyph {
    std::vector<std::vector<platform::PathPoint>> Figures;  // from move-to to the figure's end
    std::int32_t Advance = 0;
  };
  const Glyph& GlyphOf(const std::string& fontKey, const std::string& character);
  // The letter's contours in traced pixels (y downwards from the line's top), curves
  // cut into pieces of at most about `piece` pixels, counters joined in.
  const std::vector<std::vector<TPoint>>& ContoursOf(const std::string& fontKey, const std::string& character,
                                                     std::int32_t piece);
  // The kerning between two characters, in traced pixels.
  std::int32_t KerningOf(const std::string& fontKey, const std::string& first, const std::string& second);
  // The canvas takes the font of the text being traced before its first use in
  // that trace: a trace whose letters are all kept does not set it.
  void UseFont();
  platform::Canvas& Canvas;
  const platform::CanvasFont* PendingFont = nullptr;
  std::mutex Lock;  // held while the canvas or what is kept is used
  std::map<std::pair<std::string, std::string>, Glyph> Glyphs;
  std::map<std::tuple<std::string, std::string, std::int32_t>, std::vector<std::vector<TPoint>>> Contours;
  std::map<std::tuple<std::string, std::string, std::string>, std::int32_t> Kernings;
  // What is kept of the ASCII letters of one font and piece, found again by the
  // letter's code: a text looks its font up once rather than each letter thrice.
  struct AsciiFont {
    static constexpr std::int32_t kUnknown = INT32_MIN;
    const std::vector<std::vector<TPoint>>* LetterContours[128] = {};
    std::int32_t Advance[128];
    std::vector<std::int32_t> Kerning = std::vector<std::int32_t>(128 * 128, kUnknown);
    AsciiFont() { std::fill(std::begin(Advance), std::end(Advance), kUnknown); }
  };
  std::map<std::pair<std::string, std::int32_t>, AsciiFont> AsciiFonts;
};

// Takes the bytes of one piece of a file; the piece's buffer is formed again after.
using TGerberPieceSink = std::function<void(std::string&)>;

class TWriteGerberFiles {
 public:
  explicit TWriteGerberFiles(platform::Canvas* textCanvas = nullptr);
  ~TWriteGerberFiles();

  // Writes every file. False with the reason in `error` when a folder or file
  // cannot be made or a coordinate does not fit the number format; files finished
  // before stay. The set-up's aperture list is built from the board when empty.
  bool WriteFiles(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, TGerberSetup& setup, std::string* error);

  // The paths written by the last run, in order.
  const std::vector<std::string>& GetWrittenFiles() const { return Written; }

  // The whole text of one layer's embedded-aperture file (for a caller that does
  // not write files). Throws TGerberError.
  std::string LayerFileText(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, TGerberSetup& setup,
                            const TLayer& layer);
  // The whole text of the "GD" (kind 1, drill drawing) or "GG" (kind 2, drill
  // guide) file of one drill layer pair, in the set-up's aperture form. Throws
  // TGerberError.
  std::string DrillFileText(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, const TGerberSetup& setup,
                            const TGerberLayerPairs& pair, int kind);
  // The "AD" / "AG" aperture list file of a drill plot in the separate form.
  static std::string DrillApertureListText();

 private:
  // The text of LayerFileText handed to `sink` in pieces, to be written one after
  // another: the first is the head up to and with the "%LPD*%" line. `walk` is the
  // board's walk of this set-up, shared by the layers of one run. Layers may be
  // formed on several threads at once once the tracer and the split plane copper
  // of the run are made.
  void LayerFilePieces(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, TGerberSetup& setup,
                       const TLayer& layer, const TGerberBoardWalk& walk, const TGerberPieceSink& sink);

  // The split plane copper of a layer, poured once and kept for every file that
  // draws the layer until the next WriteFiles starts afresh.
  const std::vector<std::unique_ptr<TSmartCopper>>& SplitPours(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board,
                                                               std::int32_t layer);

  // Waits for the file being saved; throws TGerberError when it failed, else adds
  // it to the written files.
  void FinishSave();

  platform::Canvas* TextCanvas = nullptr;
  std::unique_ptr<TTextTracer> Tracer;
  std::vector<std::string> Written;
  std::future<std::string> Saving;  // the failure of the save under way, empty when it succeeds
  std::string SavingPath;
  std::map<std::int32_t, std::vector<std::unique_ptr<TSmartCopper>>> SplitPourCache;
};


}  // namespace board
