#pragma once
// The properties of one placed component ("Component"): side, rotation,
// location and locked flag; its designator and comment texts, edited on working
// copies taken over on OK; three texts of its footprint. Cancel leaves the
// component untouched.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace board {

class TLayerStack;
class TPCBComponent;
class TPCBDesignRuleSet;
class TPCBText;

class TFrmComponentDialog : public QDialog {
 public:
  explicit TFrmComponentDialog(QWidget* owner = nullptr);
  ~TFrmComponentDialog() override;

  // `severalSelected` 1 disables the boxes that make sense for one component
  // only. The rule set and the layer stack are accepted but not used;
  // `designators` (the board's without this component's) must outlive the dialog.
  void Init(TPCBComponent* component, std::int32_t unitScale, std::uint8_t severalSelected,
            const std::vector<std::string>* designators, std::string_view language, TBrevanDatabase* database,
            TPCBDesignRuleSet* rules, TPoint origin, const TLayerStack* layers);
  // What leaving the component's rotation, X or Y box does: the text boxes
  // follow a changed value. A text that is no angle or no length stays as
  // typed, for OK to refuse, and an emptied location box stays empty (OK keeps
  // the location).
  void RotationEditExit();
  void XLocationEditExit();
  void YLocationEditExit();
  // OK's reading of the boxes: every location and rotation reads as one; at
  // the first that does not, the refusal (RefuseBox) and false.
  bool BoxesRead();
  void ApplyChanges();
  void DesignatorTextEditMouseDown();
  void RulesBitBtnClick();
  TPCBText& DesignatorWorkingText() { return *DesignatorText; }
  TPCBText& CommentWorkingText() { return *CommentText; }

  QComboBox* LayerComboBox = nullptr;
  QLineEdit* RotationEdit = nullptr;
  QLineEdit* XLocationEdit = nullptr;
  QLineEdit* yLocationEdit = nullptr;
  QCheckBox* LockPrimsCheckBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QLineEdit* DesignatorTextEdit = nullptr;
  QLineEdit* DeHeightEdit = nullptr;
  QLineEdit* DeWidthEdit = nullptr;
  QComboBox* DeLayerComboBox = nullptr;
  QLineEdit* DeRotationEdit = nullptr;
  QLineEdit* DexlocationEdit = nullptr;
  QLineEdit* DeYLocationEdi = nullptr;
  QCheckBox* DeHideCheckBox = nullptr;
  QCheckBox* DeMirrorCheckBox = nullptr;
  QPushButton* FontDesButton = nullptr;
  QLineEdit* CoTextEdit = nullptr;
  QLineEdit* CoHeightEdit = nullptr;
  QLineEdit* CoWidthEdit = nullptr;
  QComboBox* ComLayerComboBox = nullptr;
  QLineEdit* ComRotationEdit = nullptr;
  QLineEdit* ComXLocationEdit = nullptr;
  QLineEdit* ComYLocationEdit = nullptr;
  QCheckBox* ComHideCheckBox = nullptr;
  QCheckBox* ComMirrorCheckBox = nullptr;
  QPushButton* FontCommButton = nullptr;
  QLineEdit* FootNameEdit = nullptr;
  QLineEdit* FootLibraryEdit = nullptr;
  QLineEdit* DesctiptionEdit = nullptr;
  QLineEdit* FootDefaultEdit = nullptr;
  QPushButton* RulesBitBtn = nullptr;
  QPushButton* OkBrn = nullptr;
  QPushButton* CanceBtn = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TTextOffsets {
    TPoint Location{0, 0};  // the text's location minus the component's
    double Rotation = 0;    // degrees, the text's rotation minus the component's
  };
  void ComponentToControls();
  void LocationEditExit(bool x);
  void ApplyText(TPCBText& text, QLineEdit* textBox, QLineEdit* xBox, QLineEdit* yBox, QLineEdit* rotationBox,
                 TPoint moveOffset);

  TPCBComponent* Component = nullptr;
  std::unique_ptr<TPCBText> DesignatorText;
  std::unique_ptr<TPCBText> CommentText;
  const std::vector<std::string>* Designators = nullptr;
  TBrevanDatabase* Database = nullptr;
  std::string Language;
  TDisplayUnit Unit;
  TPoint Origin{0, 0};
  TTextOffsets DesignatorOffsets;
  TTextOffsets CommentOffsets;
  QString LastRotation;
  QString LastX;
  QString LastY;
  bool HasLastRotation = false;
  bool HasLastX = false;
  bool HasLastY = false;
};

}  // namespace board
