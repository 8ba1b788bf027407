/*
 * Two modal settings forms are built here, and their choices are read back through getters.
 * InitInfo sets the unit scale, shows the stored error range and applies the captions, so
 * SetErrorRange must come before it. The order is the id of the checked radio button, and that one
 * number also picks the caption and the picture. ModifyInfo turns the error text into the stored
 * range, while scope and start number are read straight from their controls when asked for.
 */
#include "schematic/editor/dialogs/AnnotateDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/ProgramFolder.h"

namespace schematic {

namespace {

constexpr const char* kOrderNames[4] = {"Up Then Across", "Down Then Across", "Across Then Up", "Across Then Down"};
// Parallel to kOrderNames: entry n of both belongs to the radio button with id n, so a reordering
// has to touch both arrays.
constexpr const char* kOrderFiles[4] = {"UpThenAcross.bmp", "DownThenAcross.bmp", "AcrossThenUp.bmp",
                                        "AcrossThenDown.bmp"};

void FillScopes(QComboBox* list) {
  // GetScope returns the position in this list, so the order of the texts is what callers depend
  // on: 0 sheet, 1 project, 2 open sheets.
  list->addItems({QStringLiteral("Current Sheet"), QStringLiteral("Current Project"), QStringLiteral("All Open Sheet")});
  list->setCurrentIndex(0);
}

// Strips spaces from the end only; leading spaces and tabs stay.
QString Trimmed(QString text) {
  while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
  return text;
}

}  // namespace

std::string AnnotateOrderPicture(int order) {
  // The check guards the array index. Order 2 gives the path ending in AcrossThenUp.bmp, order 4
  // an empty string.
  if (order < 0 || order > 3) return {};
  return std::string("Images\\Toldan\\CompAnnotate\\") + kOrderFiles[order];
}

TCompAnnotateDlg::TCompAnnotateDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle(QStringLiteral("Annotate"));
  rgSelDir = Named(new QGroupBox(QStringLiteral("Dir"), this), "rgSelDir");
  Orders = new QButtonGroup(this);
  auto* dirs = new QVBoxLayout(rgSelDir);
  for (int order = 0; order < 4; ++order) {
    OrderButtons[order] = new QRadioButton(QString::fromLatin1(kOrderNames[order]), rgSelDir);
    // The explicit id makes checkedId() equal the order; without it Qt hands out negative ids.
    Orders->addButton(OrderButtons[order], order);
    dirs->addWidget(OrderButtons[order]);
  }
  OrderButtons[0]->setChecked(true);
  imgCompAnnotate = Named(new QLabel(this), "imgCompAnnotate");
  imgCompAnnotate->setFixedSize(120, 90);
  ScopeLabel = NewLabel(this, "ScopeLabel", "Scope");
  ComboBox1 = NewList(this, "ComboBox1");
  FillScopes(ComboBox1);
  NumberLabel = NewLabel(this, "NumberLabel", "Start No.");
  NumberEidt = NewEdit(this, "NumberEidt");
  NumberEidt->setText(QStringLiteral("1"));
  AccuracyLabel = NewLabel(this, "AccuracyLabel", "Error Range");
  Accuracy = NewEdit(this, "Accuracy");
  Accuracy->setText(QStringLiteral("0"));
  OKBtn = NewButton(this, "OKBtn", "OK");
  CancelBtn = NewButton(this, "CancelBtn", "Cancel");
  SetButtons(OKBtn, CancelBtn);

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(rgSelDir);
  top->addWidget(imgCompAnnotate);
  outer->addLayout(top);
  auto* rows = new QGridLayout;
  rows->addWidget(ScopeLabel, 0, 0);
  rows->addWidget(ComboBox1, 0, 1);
  rows->addWidget(NumberLabel, 1, 0);
  rows->addWidget(NumberEidt, 1, 1);
  rows->addWidget(AccuracyLabel, 2, 0);
  rows->addWidget(Accuracy, 2, 1);
  outer->addLayout(rows);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  outer->addLayout(buttons);

  QObject::connect(Orders, &QButtonGroup::idClicked, this, [this](int) { rgSelDirClick(); });
  // Checking button 0 in code does not emit idClicked, so the first picture has to be loaded by
  // hand.
  ShowOrderPicture();
}

void TCompAnnotateDlg::InitInfo(std::string_view language, std::int32_t unitScale) {
  // The scale must be set before ShowLength, which writes the range in the dialog's unit.
  SetUnitScale(unitScale);
  ShowLength(Accuracy, errorRange_);
  SetActiVeLanguage(language);
  ComboBox1->setCurrentIndex(0);
}

void TCompAnnotateDlg::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {
      {1270, nullptr},         {1271, rgSelDir},        {1272, OrderButtons[0]}, {1273, OrderButtons[1]},
      {1274, OrderButtons[2]}, {1275, OrderButtons[3]}, {1276, ScopeLabel},      {1280, NumberLabel},
      {1281, AccuracyLabel},
  };
  ApplyCaptions(language, targets);
}

// checkedId() is -1 when no button is checked; that counts as order 0.
int TCompAnnotateDlg::GetOrder() const { return Orders->checkedId() < 0 ? 0 : Orders->checkedId(); }

void TCompAnnotateDlg::rgSelDirClick() { ShowOrderPicture(); }

void TCompAnnotateDlg::ShowOrderPicture() {
  const std::string path = AnnotateOrderPicture(GetOrder());
  // A missing picture keeps the one shown.
  const std::optional<std::string> file = platform::ResolvePath(path);
  // The resolved path serves only this existence test; LoadPicture is given the relative one.
  if (!file || !std::filesystem::is_regular_file(*file)) return;
  LoadPicture(imgCompAnnotate, path);
}

void TCompAnnotateDlg::ModifyInfo() {
  // Cut to 255 characters first, then trimmed. A blank field leaves the stored range as it was.
  const QString text = Trimmed(Accuracy->text().left(255));
  if (text.isEmpty()) return;
  errorRange_ = ReadLength(text, Unit(), errorRange_);
}

std::int32_t TCompAnnotateDlg::GetStartNumber() const {
  const QString text = NumberEidt->text();
  if (text.isEmpty()) return 1;
  bool ok = false;
  // " 12 " gives 12 and "-5" gives -5. A field of spaces alone is not empty, so it fails here and
  // throws, as does a number beyond the int range.
  const int number = text.trimmed().toInt(&ok);
  if (!ok) throw std::invalid_argument("'" + text.toStdString() + "' is not a valid integer value");
  return number;
}

TCompReAnnotateDlg::TCompReAnnotateDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle(QStringLiteral("CompReAnnotateDlg"));
  ScopeLabel = NewLabel(this, "ScopeLabel", "Scope");
  ComboBox1 = NewList(this, "ComboBox1");
  FillScopes(ComboBox1);
  OKBtn = NewButton(this, "OKBtn", "OK");
  CancelBtn = NewButton(this, "CancelBtn", "Cancel");
  SetButtons(OKBtn, CancelBtn);
  LayOutForm(*this, nullptr, {{ScopeLabel, ComboBox1}}, OKBtn, CancelBtn);
}

void TCompReAnnotateDlg::InitInfo(std::string_view language) {
  const TCaptionTarget targets[] = {{1270, nullptr}, {1276, ScopeLabel}};
  ApplyCaptions(language, targets);
  ComboBox1->setCurrentIndex(0);
}

}  // namespace schematic
