#pragma once
// Launa's contact dialog: the maker's telephone number and home page, each after
// its label, and Ok. Neither is known, so both values are empty and a click on
// the home page opens nothing; the values still show the link's hover look.

#include <QDialog>

class QLabel;
class QPushButton;

namespace setup {
class TLinkLabel;
}

namespace launa {

class TContactForm : public QDialog {
 public:
  explicit TContactForm(QWidget* parent = nullptr);

  void HomePageLabelClick();

  QLabel* TelephoneLabel = nullptr;
  QLabel* HomePageLabel = nullptr;
  setup::TLinkLabel* TelephoneValue = nullptr;
  setup::TLinkLabel* HomePageValue = nullptr;
  QPushButton* OkButton = nullptr;
};

}  // namespace launa
