#pragma once
// "Place Component": the footprint of a new component, picked through the
// footprint chooser, and its designator and comment, written into the frame's
// template component on OK.

#include <QDialog>

#include <string>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"

class QLineEdit;
class QPushButton;

namespace board {

class TFilesystem;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TLayerStack;
class TPCBComponent;

class TFrmPlaceComponentDialog : public QDialog {
 public:
  explicit TFrmPlaceComponentDialog(QWidget* owner = nullptr);
  ~TFrmPlaceComponentDialog() override;

  void Init(TLayerStack* layerStack, TPCBComponent* templateComponent, std::int32_t targetLibraryNumber,
            std::string_view languageName, TFilesystem* settingsHolder);
  TFootprint* GetChosenFootprint() const { return Chosen; }

  void ComponentFootprintButtonClick();
  // Takes a chosen footprint into the boxes (what the chooser gave on OK).
  void TakeFootprint(TFootprint* footprint);
  void ApplyTexts();
  void OkButtonClick();
  void CancelButtonClick();

  QLineEdit* FootPrintEdit = nullptr;
  QPushButton* ComponentFootprintButton = nullptr;
  QLineEdit* LibRefEdit = nullptr;
  QLineEdit* DesignatorEdit = nullptr;
  QLineEdit* CommentEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::string Language;
  TLayerStack* LayerStack = nullptr;           // not owned
  TPCBComponent* Template = nullptr;           // the frame's; not owned
  std::int32_t TargetLibrary = 0;
  TFilesystem* SettingsHolder = nullptr;       // not owned
  TFootprint* Chosen = nullptr;                // not owned
};

}  // namespace board
