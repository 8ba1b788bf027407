#pragma once
// Every dialog that the editing frame opens goes through one object of this
// interface: the properties of each kind of object (also for a placement tool's
// template), the choose dialog for overlapping objects, paste array, align and
// the footprint's own properties. The default (TFotrelDialogs itself) builds the
// real dialog, sets it up and shows it modally through the frame's ShowDialog,
// that is with the arrow-key moves off and through RunDialog when one is set.
// Tests derive from it and answer a call with scripted values in place of the
// window; what they leave alone still opens the real dialog.
//
// Each property call edits the object it is given in place and returns true on
// the confirming result; the caller records the undo steps and redraws.

#include <cstdint>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"
#include "platform/Canvas.h"

namespace board {
class TPad;
class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TPCBText;
class TLayerStack;
class TPCBBoardOption;
struct TArraySetup;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
using TFootprintSelection = TFootprintOf<TShapeOwnership::Refers>;
}  // namespace board

namespace fotrel {

class TImgFotrelFrame;

class TFotrelDialogs {
 public:
  explicit TFotrelDialogs(TImgFotrelFrame& frame) : Frame(frame) {}
  virtual ~TFotrelDialogs() = default;
  TFotrelDialogs(const TFotrelDialogs&) = delete;
  TFotrelDialogs& operator=(const TFotrelDialogs&) = delete;

  // The pad dialog on a working pad bound to `footprint`'s pad-stack table. The
  // answer: 0 cancelled (or nothing changed), 1 this pad only, n > 1 all n pads
  // of the footprint that share the pad's former pad stack. The working pad then
  // carries the edited fields and the identifier of its new pad stack.
  virtual std::int32_t EditPad(board::TPad& pad, board::TFootprint& footprint, std::int32_t unitFactor,
                               const board::TLayerStack& layers, std::string_view language);
  virtual bool EditLine(board::TPCBLine& line, const board::TLayerStack& layers, std::int32_t unitFactor,
                        std::string_view language);
  virtual bool EditCircle(board::TPCBCircle& circle, const board::TLayerStack& layers, std::int32_t unitFactor,
                          std::string_view language);
  virtual bool EditPolygon(board::TPCBPolygon& polygon, const board::TLayerStack& layers,
                           std::string_view language);
  // The board editor's rectangle, arc and text dialogs (the text in its
  // footprint-text mode with no designator list).
  virtual bool EditRectangle(board::TPCBRectangle& rectangle, const board::TLayerStack& layers,
                             std::int32_t unitFactor, std::string_view language);
  virtual bool EditArc(board::TPCBArc& arc, const board::TLayerStack& layers, std::int32_t unitFactor,
                       std::string_view language);
  virtual bool EditText(board::TPCBText& text, const board::TLayerStack& layers, std::int32_t unitFactor,
                        std::string_view language);
  // The choose dialog at the screen point `at`: leaves in `selection` what the
  // user picks (all of it with "All", nothing with "Cancel" or Esc).
  virtual void Choose(board::TFootprintSelection& selection, const board::TPCBBoardOption& option,
                      std::uint8_t withAll, platform::CanvasPoint at);
  // The paste-array settings; true on OK (the setup then holds the entries).
  virtual bool PasteArray(board::TArraySetup& setup, std::int32_t unitFactor, std::string_view language);
  // The align dialog: true on OK with the horizontal and vertical choices (0 none).
  virtual bool Align(std::int32_t& horizontal, std::int32_t& vertical, std::string_view language);
  // The footprint's name, height and description; true on the confirming result.
  virtual bool EditFootprint(board::TFootprint& footprint, std::string_view language);

 protected:
  TImgFotrelFrame& Frame;
};

}  // namespace fotrel
