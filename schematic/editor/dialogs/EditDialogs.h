#pragma once
// The small dialogs of the editing frame's commands: the paste array set-up,
// the align choice and the object chooser that lists the objects a click hit.

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/model/ArraySetup.h"

namespace schematic {

class TToldanDataBase;
class TToldanOption;

// "Setup Paste Array": the counts across and down and the steps between copies.
// It edits the caller's setup in place; a field whose text is not taken keeps
// its value.
class TPasteArrayDialog : public TSchPropertyDialog {
 public:
  explicit TPasteArrayDialog(QWidget* parent = nullptr);

  QGroupBox* HorizontalGroupBox;
  QLabel* HorizontalCountLabel;
  QLineEdit* HorizontalCountEdit;
  QLabel* HorizontalIncLabel;
  QLineEdit* HorizontalIncEdit;
  QGroupBox* VerticalGroupBox;
  QLabel* VerticalCountLabel;
  QLineEdit* VerticalCountEdit;
  QLabel* VerticalIncLabel;
  QLineEdit* VerticalIncEdit;
  QPushButton* Okbtn;
  QPushButton* Cancelbtn;

  // scale: world units per display unit of the sheet.
  void InitInfo(TArraySetup* setup, std::int32_t scale, std::string_view language);
  void ModifyInfo() override;
  void OkbtnClick() { OKButtonClick(); }
  // Refuses a count outside 1 to kCountLimit, and an increment whose last copy
  // lies farther than a typed coordinate reaches, each naming its box; the
  // dialog stays open.
  void OKButtonClick() override;

  // Copies each way: ten thousand of the selection at most, so that a typing
  // slip cannot take the machine's memory.
  static constexpr std::int32_t kCountLimit = 100;

 private:
  TArraySetup* Setup = nullptr;
  std::int32_t Scale = 10000;
};

// "Align Objects": the horizontal and vertical modes (0 no change, then left /
// top, centre, right / bottom) and whether the objects go onto the grid.
class TFrmAlign : public TSchPropertyDialog {
 public:
  explicit TFrmAlign(QWidget* parent = nullptr);

  QTabWidget* Notebook;
  QGroupBox* HorizontalAlignmentRadioGroup;
  QButtonGroup* HorizontalButtons;
  QGroupBox* VerticalAlignmentRadioGroup;
  QButtonGroup* VerticalButtons;
  QCheckBox* MovePrimitivestoGirdsCheckBox;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // Both groups start at "No Change", the check box cleared; OK writes the three.
  void InitInfo(std::int32_t* horizontalMode, std::int32_t* verticalMode, std::string_view language,
                std::uint8_t* moveToGrid);
  void ModifyInfo() override;

  // The position chosen in a group (0 .. 3).
  static int Position(const QButtonGroup* group);

 private:
  std::int32_t* HorizontalMode = nullptr;
  std::int32_t* VerticalMode = nullptr;
  std::uint8_t* MoveToGrid = nullptr;
};

// The object chooser: a borderless pop-up listing one line per object of a set
// (kind and defining points in the sheet's display unit). Choosing a line keeps
// only that object in the set; "All" keeps the set; "Cancel" and Esc empty it.
class TFormChooseDialog : public QDialog {
 public:
  explicit TFormChooseDialog(QWidget* parent = nullptr);

  QListWidget* SelectedListBox;
  QLabel* Label1;

  // Fills the list; withAll 1 appends the "All" and "Cancel" lines.
  void InitInfo(TToldanDataBase* set, const TToldanOption* options, std::uint8_t withAll);
  // The list line at the row becomes the set's only object (see the class).
  void ChooseLine(int row);
  void SelectedListBoxClick() { ChooseLine(SelectedListBox->currentRow()); }
  // Esc in the list: the set emptied, the pop-up closed.
  void SelectedListBoxKeyDown(int key);
  // Esc on the form: closed, the set kept.
  void FormKeyDown(int key);

  // The object of a line and the kind it was listed under (1 arc, 2 elliptical arc,
  // 3 ellipse, 4 pie, 5 rectangle, 6 round rectangle, 7 polygon, 8 text, 9 line,
  // 10 bus, 11 bus entry, 12 component, 13 junction, 14 power port, 15 wire, 16 net
  // label, 17 port, 18 sheet symbol, 19 no-ERC mark; 0 "All", -1 "Cancel").
  struct TEntry {
    void* Object = nullptr;
    int Kind = 0;
  };
  const std::vector<TEntry>& Entries() const { return EntryList; }
  std::vector<std::string> Lines() const;

  // Unit scale, rounding and text the lines use.
  std::int32_t UnitScale = 10000;
  std::int32_t RoundingFactor = 1000;
  std::string UnitText = "Mils";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The list takes the focus as the pop-up is shown.
  void showEvent(QShowEvent* event) override;

 private:
  std::string Coordinate(std::int32_t value) const;
  std::string Q(const TPoint& point) const;
  std::string P(const TPoint& point) const;
  void AddLine(const std::string& text, void* object, int kind);
  void EmptySet();

  TToldanDataBase* Set = nullptr;
  const TToldanOption* Options = nullptr;
  std::vector<TEntry> EntryList;
  std::string WidestLine;
  int ListHeight = 0;
  bool Choosing = false;
};

}  // namespace schematic
