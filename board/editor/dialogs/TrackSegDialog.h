#pragma once
// The properties of one track segment: its end points relative to the board
// origin, its width (held within the net's width rule while the online check
// prevents or warns), its copper layer; its net and length shown. Everything is
// written into the segment on OK only.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace board {

class TLayerStack;
class TPCBDesignRuleSet;
class TSingleNet;
class TTrackSeg;

class TFrmTrackSegDialog : public QDialog {
 public:
  explicit TFrmTrackSegDialog(QWidget* owner = nullptr);

  // The rule set is kept but not used. `onlineCheckMode`: 0 prevent errors, 1
  // warn errors, 2 ignore errors, 3 off.
  void Init(TTrackSeg* segment, std::int32_t unitScale, std::string_view language,
            TBrevanDatabase* database, std::uint8_t onlineCheckMode,
            TPCBDesignRuleSet* rules, TPoint origin, const TSingleNet* net, const TLayerStack* layers);
  // The OK processing: every box written into the segment. False, with the
  // segment unchanged, when a box was refused.
  bool ApplyChanges();
  void LayerComboBoxChange();
  void RulesBitBtnClick();

  QLineEdit* StartXEdit = nullptr;
  QLineEdit* StartYEdit = nullptr;
  QLineEdit* EndXEdit = nullptr;
  QLineEdit* EndYEdit = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QLineEdit* LengthEdit = nullptr;
  QLineEdit* NetNameEdit = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QPushButton* RulesBitBtn = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void SegmentToControls();

  TTrackSeg* Segment = nullptr;
  const TSingleNet* Net = nullptr;
  const TLayerStack* Layers = nullptr;
  TBrevanDatabase* Database = nullptr;
  std::string Language;
  std::uint8_t Mode = 0;
  TPoint Origin{0, 0};
  TDisplayUnit Unit;
};

}  // namespace board
