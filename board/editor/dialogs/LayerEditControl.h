#pragma once
// One copper row of the layer stack manager: the name label, the picture of the
// layer kind, the code and kind the row stands for and the nets tied to it.
// The labels are children of the manager's scroll box, which frees them with the
// row.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QWidget;

namespace board {

// Row kinds: the kinds of the layer.
constexpr std::int16_t kRowTop = 1;
constexpr std::int16_t kRowSignal = 2;
constexpr std::int16_t kRowPlane = 3;
constexpr std::int16_t kRowMixedPlane = 4;
constexpr std::int16_t kRowBottom = 48;

// Width of every row picture.
constexpr int kLayerPictureWidth = 345;

class TLayerEditControl {
 public:
  // The label and the picture (345 wide) on `parent`, and no nets.
  explicit TLayerEditControl(QWidget* parent);
  ~TLayerEditControl();
  TLayerEditControl(const TLayerEditControl&) = delete;
  TLayerEditControl& operator=(const TLayerEditControl&) = delete;

  void SetCode(std::int16_t code) { Code = code; }
  void SetType(std::int16_t type) { Type = type; }
  std::int16_t GetCode() const { return Code; }
  std::int16_t GetType() const { return Type; }

  std::string Text() const;
  void SetText(std::string_view text);

  // Appends a name unless an equal one (without regard to case) is there.
  void AddNetName(std::string_view name);
  void ClearNetNames() { NetNames.clear(); }
  // Empty for an index out of range.
  std::string GetNetName(std::int32_t index) const;
  std::int32_t GetNetCount() const { return static_cast<std::int32_t>(NetNames.size()); }

  // The selection mark: a red label when selected, black otherwise.
  bool IsSelected() const { return Selected; }
  void SetSelected(bool selected);

  QLabel* Label = nullptr;
  QLabel* Picture = nullptr;

 private:
  std::int16_t Code = 0;
  std::int16_t Type = 0;
  bool Selected = false;
  std::vector<std::string> NetNames;
};

}  // namespace board
