#pragma once
// A label that behaves as a link: it reports a click, the mouse moving over it
// and the mouse leaving it to its form, whose handlers show it hovered (blue,
// underlined, hand cursor) or at rest (black, default cursor). Used by the
// installer's pages for the maker's address and by the start menu's contact
// dialog for its values.

#include <QLabel>
#include <functional>

namespace setup {

class TLinkLabel : public QLabel {
 public:
  explicit TLinkLabel(QWidget* parent = nullptr);

  // Blue, underlined, hand cursor when `hovered`; else black, not underlined,
  // default cursor.
  void ShowHovered(bool hovered);
  bool Hovered() const { return IsHovered; }

  std::function<void()> OnClick;
  std::function<void()> OnMouseMove;
  std::function<void()> OnMouseLeave;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool IsHovered = false;
};

}  // namespace setup
