#pragma once
// The two small dialogs of the Gerber set-up's aperture list: TDCodeDialog asks
// for a D number (a new aperture, or a new number for one of the list) and
// TApertureDialog edits the sizes, shape, usage and relief values of one
// aperture. Their captions are fixed English texts.
//
// Sizes are shown as the stored value / 10000 followed by the unit text the
// set-up dialog hands in ("Mils", or "mm" while its list holds 1/10000 mm).

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TDCode;

// value / 10000 in its shortest exact decimal form, then the unit text.
QString ApertureSizeText(std::int32_t value, const QString& unitText);
// True when the text ends with the unit text (letter case aside); `number` then
// receives the text before it.
bool SplitUnitText(const QString& text, const QString& unitText, QString& number);

// A typed size read by its unit: "mm" or "Mils"/"mil" after the number (any
// letter case), else the unit `bareMetric` names. Valid only for a number.
struct TSizeText {
  bool Valid = false;
  bool HasUnit = false;
  bool Metric = false;
  double Number = 0;  // without its sign
  bool Negative = false;
};
TSizeText ParseSizeText(const QString& text, bool bareMetric);

// Runs `onExit` for an edit each time it loses the focus.
void OnLeavingEdits(QObject* owner, std::initializer_list<QLineEdit*> edits, std::function<void(QLineEdit*)> onExit);

class TApertureDialog : public QDialog {
 public:
  explicit TApertureDialog(QWidget* owner = nullptr);
  ~TApertureDialog() override;

  void Initialize(TDCode* aperture, const QString& maxSizeText, const QString& unitText, bool allowRelief,
                  bool allowFlash);
  // OK: the edits, entries, shape and usage into the aperture, then close.
  void Button1Click();
  void StoreAperture();
  // The guards of a size edit while typing and on leaving it.
  void CheckSizeOnChange(QLineEdit* edit);
  void CheckSizeOnExit(QLineEdit* edit);

  QLineEdit* Edit1 = nullptr;  // X-Size
  QLineEdit* Edit2 = nullptr;  // Y-Size
  QLineEdit* Edit3 = nullptr;  // Hole-Size
  QLineEdit* Edit5 = nullptr;  // Relief Width
  QLineEdit* Edit4 = nullptr;  // Relief Gap
  QComboBox* ComboBox1 = nullptr;  // shape
  QComboBox* ComboBox2 = nullptr;  // usage
  QRadioButton* RadioButton1 = nullptr;  // two entries
  QRadioButton* RadioButton2 = nullptr;  // four entries
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  TDCode* Aperture = nullptr;  // not owned
  QString MaxSizeText;
  QString UnitText;
  bool AllowRelief = false;
  bool AllowFlash = false;

 private:
  // The aperture's stored value behind a size edit.
  std::int32_t StoredValue(const QLineEdit* edit) const;
  void Restore(QLineEdit* edit);
};

class TDCodeDialog : public QDialog {
 public:
  explicit TDCodeDialog(QWidget* owner = nullptr);
  ~TDCodeDialog() override;

  // With `isNew` the dialog makes a new aperture (the defaults) and edits that;
  // otherwise the given one, which stays in the list.
  void Initialize(std::vector<std::unique_ptr<TDCode>>* list, TDCode* aperture, const QString& maxSizeText,
                  const QString& unitText, bool isNew, bool allowRelief, bool allowFlash);
  // The check of the typed number: true when accepted, else ErrorText holds the
  // refusal.
  bool Edit1Change();
  // OK: a refused number shows ErrorText and the dialog stays. An accepted one
  // becomes the aperture's number; a new aperture is then edited in the
  // Aperture dialog and joins the list when that ends with OK.
  void Button1Click();

  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  TDCode* Aperture = nullptr;
  std::vector<std::unique_ptr<TDCode>>* ApertureList = nullptr;  // not owned
  bool IsNew = false;
  QString ErrorText;
  QString MaxSizeText;
  QString UnitText;
  bool AllowRelief = false;
  bool AllowFlash = false;

 private:
  std::unique_ptr<TDCode> NewAperture;  // the new aperture until the list takes it
  std::int32_t Entered = 0;
};

}  // namespace board
