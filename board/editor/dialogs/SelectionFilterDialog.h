#pragma once
// "Selection filter item": edits the board's object filter in place, one box per
// kind of object and one row per enabled and visible layer. Whole nets (NetEn)
// and whole connections (ConnectionEn) exclude each other and the picking of
// single routing objects (vias, tracks, flying lines, poured copper).

#include <QDialog>

#include <string_view>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace board {

class TFigFilter;

class TFilterDialog : public QDialog {
 public:
  explicit TFilterDialog(QWidget* owner = nullptr);
  ~TFilterDialog() override;

  void Init(TFigFilter* filter, std::string_view languageName);
  void SetActiveLanguage(std::string_view languageName);
  // Every object box into its flag, every layer row's mark into its layer.
  void ApplyToFilter();
  void NetEnCheckBoxClick();
  void ConnectionEnCheckBoxClick();
  void SetRoutingItemsChecked(bool checked);
  void AnythingButtonClick();
  void NothingButtonClick();
  void OKButtonClick();

  QTabWidget* PageControl = nullptr;
  QCheckBox* DesignatorEnCheckBox = nullptr;
  QCheckBox* CommentEnCheckBox = nullptr;
  QCheckBox* PadEnCheckBox = nullptr;
  QCheckBox* ViaEnCheckBox = nullptr;
  QCheckBox* ComponentEnCheckBox = nullptr;
  QCheckBox* TraceEnCheckBox = nullptr;
  QCheckBox* CopperEnCheckBox = nullptr;
  QCheckBox* ConnectionEnCheckBox = nullptr;
  QCheckBox* NetEnCheckBox = nullptr;
  QCheckBox* SigFlyEnCheckBox = nullptr;
  QCheckBox* ShapeEnCheckBox = nullptr;
  QCheckBox* DimensionEnCheckBox = nullptr;
  QCheckBox* KeepOutEnCheckBox = nullptr;
  QCheckBox* PCBTextCheckBox = nullptr;
  QCheckBox* PCBArcCheckBox = nullptr;
  QCheckBox* PCBCircleCheckBox = nullptr;
  QCheckBox* PCBLineCheckBox = nullptr;
  QCheckBox* PCBRectangleCheckBox = nullptr;
  QCheckBox* PCBPolygonCheckBox = nullptr;
  QTreeWidget* SelLayerListView = nullptr;
  QPushButton* AnythingButton = nullptr;
  QPushButton* NothingButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TFigFilter* Filter = nullptr;  // the board's; not owned
  // True while the dialog sets its own boxes: the Net and Connection rules rest.
  bool Filling = true;
};

}  // namespace board
