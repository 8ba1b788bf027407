/*
 * Builds a small dialog of two rows, each a label and a link-style value, with a button below. The
 * constructor does all the work: it creates the widgets as children of the dialog, hooks hover and
 * click up through the link labels' callback members, and fills the grid. Ok ends the dialog with
 * the accepted result.
 */
#include "install/launa/ContactDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "install/setup/LinkLabel.h"

namespace launa {

TContactForm::TContactForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TContactForm");
  setWindowTitle(QStringLiteral("Contact US"));
  auto* layout = new QGridLayout(this);
  TelephoneLabel = new QLabel(QStringLiteral("Telephone :"), this);
  TelephoneLabel->setObjectName("TelephoneLabel");
  HomePageLabel = new QLabel(QStringLiteral("HomePage :"), this);
  HomePageLabel->setObjectName("HomePageLabel");
  TelephoneValue = new setup::TLinkLabel(this);
  TelephoneValue->setObjectName("TelephoneValue");
  HomePageValue = new setup::TLinkLabel(this);
  HomePageValue->setObjectName("HomePageValue");
  // The lambdas copy the pointer, since the loop variable is gone by the time the mouse moves.
  for (setup::TLinkLabel* value : {TelephoneValue, HomePageValue}) {
    value->setMinimumWidth(200);
    value->OnMouseMove = [value] { value->ShowHovered(true); };
    value->OnMouseLeave = [value] { value->ShowHovered(false); };
  }
  HomePageValue->OnClick = [this] { HomePageLabelClick(); };
  OkButton = new QPushButton(QStringLiteral("Ok"), this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  layout->addWidget(TelephoneLabel, 0, 0);
  layout->addWidget(TelephoneValue, 0, 1);
  layout->addWidget(HomePageLabel, 1, 0);
  layout->addWidget(HomePageValue, 1, 1);
  // Spans both columns of row 2, so the button is centred under labels and values together.
  layout->addWidget(OkButton, 2, 0, 1, 2, Qt::AlignHCenter);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setVerticalSpacing(10);
  setMinimumWidth(320);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The maker's home page is not known: there is nothing to open.
void TContactForm::HomePageLabelClick() {}

}  // namespace launa
