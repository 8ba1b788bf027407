#pragma once
// "Pad": one pad of a footprint with its pad stack. The dialog edits a copy of
// the pad and a working copy of its pad stack. OK writes the location, number
// and designator into the pad copy; a changed pad stack, when it has a shape of
// positive size or a hole, goes into the footprint's pad-stack table (an equal
// one found there, or a new entry) and the pad copy is bound to it. Result()
// then says how far the edit reaches: 0 nothing, 1 this pad, n > 1 all n pads
// of the footprint that share the pad's pad stack (the user's answer). OK
// without any change ends as Cancel.
//
// Boxes that were not edited read back as the exact value they were set up
// with, so OK without edits never moves anything by the shown rounding.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "board/editor/dialogs/PadStackControls.h"
#include "board/editor/rules/RuleListRows.h"
#include "board/model/shapes/ShapeOwnership.h"

class QGroupBox;
class QLineEdit;

namespace board {
class TLayerStack;
class TPad;
class TPadModule;
class TPan;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
}  // namespace board

namespace fotrel {

class TFrmPadDialog : public QDialog, public board::TPadStackControls {
 public:
  // The error of a pad stack without a usable shape or hole.
  static constexpr const char* kNoShapeText =
      " At Least One Layer Pan XSize And YSize or Hole Size More than Zero";
  // The question when several pads share the pad stack.
  static constexpr const char* kChangeAllText = "Do you Want to Modify All PadModules Or Only One,Yes or No? ";

  explicit TFrmPadDialog(QWidget* owner = nullptr);
  ~TFrmPadDialog() override;

  void Setup(board::TPad* pad, std::int32_t unitFactor, std::string_view languageName, board::TFootprint* footprint,
             const board::TLayerStack* layers);
  // 0 nothing, 1 this pad, n > 1 all n pads that share the pad stack.
  std::int32_t Result() const { return ResultValue; }

  void OkButtonClick();
  void SimpleRadioButtonClick() { ApplyStackMode(1); }
  void TopMiddleBottomRadioButtonClick() { ApplyStackMode(2); }
  void FullStackRadioButtonClick() { ApplyStackMode(3); }
  void SMDCheckBoxClick();
  void EditFullPadLayerDefinitionButtonClick();
  board::TPadModule& Working() { return *WorkingStack; }
  // Runs the full-stack editor (exec unless set).
  std::function<int(QDialog&)> RunNested;

  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  QGroupBox* PropertiesGroupBox = nullptr;
  QLineEdit* DesignatorEdit = nullptr;
  QLineEdit* NumberEdit = nullptr;

 private:
  void BuildForm();
  void ApplyStackMode(std::uint8_t mode);
  void ReadPadFields();
  void ReadStackFields();
  bool StackUsable() const;
  // The largest X (Y) size of the working pad stack's shapes of layers 0..48.
  std::int32_t LargestSize(bool x) const;

  board::TPad* Pad = nullptr;
  board::TFootprint* Footprint = nullptr;
  const board::TLayerStack* Layers = nullptr;
  std::int32_t UnitFactor = 10000;
  board::TDisplayUnit Unit;
  std::unique_ptr<board::TPadModule> WorkingStack;
  std::uint8_t SMDAtOpening = 0;
  std::uint8_t ModeAtOpening = 1;
  std::uint8_t Changed = 0;
  std::int32_t ResultValue = 0;
};

}  // namespace fotrel
