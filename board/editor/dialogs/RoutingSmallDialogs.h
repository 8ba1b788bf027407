#pragma once
// The small dialogs of the frame and the router that edit one value given by
// reference: a location to jump to, the routing width, the routing layer, the
// preferred via style of the net being routed, and the net of a split plane.
// Each is created for one use, set up by Init, run modally and freed; OK stores
// into the caller's variable, Cancel stores nothing.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/rules/RuleListRows.h"
#include "geometry/GeoTypes.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace board {

class TLayer;
class TPCBBoardOption;
class TSingleNet;
class TVia;

// "Jump To Location": a point in the board option's unit, without origin.
class TFrmJumpdialog : public QDialog {
 public:
  explicit TFrmJumpdialog(QWidget* owner = nullptr);
  void Init(TPoint& point, const TPCBBoardOption* boardOption, std::string_view language);
  // Reads both boxes as signed lengths into the point (an empty box keeps its
  // coordinate) and closes with OK.
  void StorePoint();

  QLineEdit* XEdit = nullptr;
  QLineEdit* YEdit = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TPoint* Point = nullptr;
  TDisplayUnit Unit;
};

// "Width": the routing width of a net, shown with the net's width rule.
class TFrmWidthDialog : public QDialog {
 public:
  explicit TFrmWidthDialog(QWidget* owner = nullptr);
  void Init(const TSingleNet* net, std::int32_t& width, std::string_view language, std::int32_t unitScale);
  // Reads "Current Width" into the width (an unsigned length).
  void StoreWidth();

  QLineEdit* NetNameEdit = nullptr;
  QLineEdit* MinEdit = nullptr;
  QLineEdit* PreferEdit = nullptr;
  QLineEdit* MaxEdit = nullptr;
  QLineEdit* FillEdit = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::int32_t* Width = nullptr;
  TDisplayUnit Unit;
};

// What the router's "Width..." command makes of the width the dialog left: in
// online-check modes 0 and 1 a width within the net's width rule is taken;
// outside it mode 1 asks and takes it on Yes, mode 0 drops it; modes 2 and 3 take
// any width. A net without a width rule sets no bound. True when taken.
bool AcceptRoutingWidth(std::uint8_t onlineCheckMode, const TSingleNet* net, std::int32_t width);
// A width typed into the segment, track or net dialog's box: taken as
// AcceptRoutingWidth takes it. Not taken, the dialog stays open with the box
// focused; when no question was asked (mode 0) an error names the rule's range.
bool TakeDialogWidth(QLineEdit* box, std::uint8_t onlineCheckMode, const TSingleNet* net, std::int32_t width,
                     const TDisplayUnit& unit);

// "Layer": a layer number.
class TFrmLayerDialog : public QDialog {
 public:
  explicit TFrmLayerDialog(QWidget* owner = nullptr);
  void Init(std::int32_t& number, std::string_view language);
  void StoreLayer();

  QLineEdit* LayerCodeEdit = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::int32_t* Number = nullptr;
};

// "ViaType": the preferred via style among those the net's via rule allows.
class TFrmViaTypeDiaog : public QDialog {
 public:
  explicit TFrmViaTypeDiaog(QWidget* owner = nullptr);
  void Init(const std::vector<TVia*>& styles, std::int32_t& currentId, std::string_view language);
  // Mode 0 Automatic, 1 Partial, 2 Through.
  void FillViaList();
  void ApplyButtonClick();
  void OKButtonClick();

  QButtonGroup* ViaModeRadioGroup = nullptr;
  QListWidget* ViaListBox = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::vector<TVia*> Styles;
  std::int32_t* CurrentId = nullptr;
};

// "Choose Split Net": one of a plane layer's nets.
class TChooseSplitFrm : public QDialog {
 public:
  explicit TChooseSplitFrm(QWidget* owner = nullptr);
  void Init(const TLayer* layer, std::string& netName);
  void StoreNet();

  QLabel* LayerValueLabel = nullptr;
  QComboBox* NetComboBox = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  std::string* NetName = nullptr;
};

}  // namespace board
