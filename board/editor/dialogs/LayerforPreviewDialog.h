#pragma once
// The print preview's layer choice ("Board Layers and  Colors"): for every layer of
// the preview's own copy of the layer stack whether it is printed (Show) and
// whether it is printed mirrored (Mirror), and the two switches of the drilled
// holes. Nothing is written before OK (or Enter).

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace board {

class TLayerStack;

class TLayerforPreview : public QDialog {
 public:
  // One row of a tab: references to its controls, owning none of them.
  struct TRow {
    QLabel* Label = nullptr;
    QCheckBox* Show = nullptr;
    QCheckBox* Mirror = nullptr;
  };

  explicit TLayerforPreview(QWidget* owner = nullptr);
  ~TLayerforPreview() override;

  // Keeps the stack and the caller's two flags and fills every tab from them.
  void InitInfo(TLayerStack* layerStack, std::uint8_t* mirrorHoles, std::uint8_t* showHoles);
  // Writes every tab back into the stack and the hole boxes into the flags.
  void ModifyInfo();
  void OkButtonClick();

  void SigMirrorAllOnClick() { SetTab(Signal, nullptr, true, true); }
  void SigMirrorAllOffClick() { SetTab(Signal, nullptr, true, false); }
  void SigShowAllOnClick() { SetTab(Signal, nullptr, false, true); }
  void SigShowAllOffClick() { SetTab(Signal, nullptr, false, false); }
  void IntMirrorAllOnClick() { SetTab(Plane, nullptr, true, true); }
  void IntMirrorAllOffClick() { SetTab(Plane, nullptr, true, false); }
  void IntShowAllOnClick() { SetTab(Plane, nullptr, false, true); }
  void IntShowAllOffClick() { SetTab(Plane, nullptr, false, false); }
  void MechMirrorAllOnClick() { SetTab(Mechanical, nullptr, true, true); }
  void MechMirrorAllOffClick() { SetTab(Mechanical, nullptr, true, false); }
  void MechShowAllOnClick() { SetTab(Mechanical, nullptr, false, true); }
  void MechShowAllOffClick() { SetTab(Mechanical, nullptr, false, false); }
  void OthMirrorAllOnClick() { SetOtherTab(true, true); }
  void OthMirrorAllOffClick() { SetOtherTab(true, false); }
  void OthShowAllOnClick() { SetOtherTab(false, true); }
  void OthShowAllOffClick() { SetOtherTab(false, false); }

  QTabWidget* PageControl = nullptr;
  // Rows by list; a row's position follows the layer code (signal 1..48, plane
  // 2..47, mechanical 49..64, mask 65..68, silkscreen 69..70, other 71..73).
  std::vector<TRow> Signal, Plane, Mechanical, Mask, Silkscreen, Other;
  QLabel* HoleSet = nullptr;
  QCheckBox* HoleShowCheck = nullptr;
  QCheckBox* HoleMirrorCheck = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void SetTab(std::vector<TRow>& rows, QCheckBox* holeBox, bool mirror, bool on);
  void SetOtherTab(bool mirror, bool on);

  TLayerStack* LayerStack = nullptr;
  std::uint8_t* MirrorHoles = nullptr;
  std::uint8_t* ShowHoles = nullptr;
};

}  // namespace board
