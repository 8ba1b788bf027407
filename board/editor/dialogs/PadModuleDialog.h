#pragma once
// The pad stack dialog: edits one pad stack of a footprint's pad-stack table
// through a working copy - name, hole, rotation, offsets, mask expansions, flags,
// the stack mode and the shapes of its Top, Middle and Bottom rows, or of every
// layer through the layer editor in Full Stack mode. OK checks the name against
// the table and asks for a shape of positive size before the pad stack takes the
// working copy; Cancel leaves it as it was.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/editor/dialogs/PadStackControls.h"
#include "board/editor/rules/RuleListRows.h"

class QLineEdit;

namespace board {

class TLayerStack;
class TPadModule;
class TPadModuleSystem;

class TPadModuleDialog : public QDialog, public TPadStackControls {
 public:
  explicit TPadModuleDialog(QWidget* owner = nullptr);
  ~TPadModuleDialog() override;

  // Captions, the arguments, the working copy of the pad stack and the fields.
  void InitDialog(TPadModule* padStack, const TPadModuleSystem* table, std::string_view languageName,
                  std::int32_t unitScale, const TLayerStack* layers);

  // The OK handling: true when the pad stack took the edited values and the
  // dialog closed with result 1; false when it refused and stays open.
  bool OkButtonClick();
  void SimpleRadioButtonClick() { ApplyStackMode(1); }
  void TopMiddleBottomRadioButtonClick() { ApplyStackMode(2); }
  void FullStackRadioButtonClick() { ApplyStackMode(3); }
  void SMDCheckBoxClick();
  void EditFullPadLayerDefinitionButtonClick();

  // Another pad stack of the table (another identifier) has the name, ignoring case.
  bool NameExists(std::string_view name) const;
  // Some shape has positive X and Y sizes; true for a pad stack without shapes.
  bool HasSizedShape() const;
  TPadModule& Working() { return *WorkingCopy; }

  QLineEdit* NameEdit = nullptr;

 private:
  void BuildForm();
  void ApplyStackMode(std::uint8_t mode);

  TPadModule* PadStack = nullptr;             // edited; not owned
  const TPadModuleSystem* Table = nullptr;    // for the name check; not owned
  const TLayerStack* Layers = nullptr;        // not owned
  std::int32_t UnitScale = 10000;
  TDisplayUnit Unit;
  std::string LanguageName;
  std::unique_ptr<TPadModule> WorkingCopy;
};

}  // namespace board
