#pragma once
// The via-style table of a board: lists the styles in identifier order and adds,
// edits and deletes them in the table itself. A style that a via of the board
// uses, and the last style, cannot be deleted; deleting one moves the styles
// behind it down by one identifier, and the vias of those styles follow, so every
// via keeps its style. The dialog always ends with result 2.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

class QListWidget;
class QPushButton;

namespace board {

class TLayerStack;
class TNetClass;
class TViaGroup;

class TViaGroupDialog : public QDialog {
 public:
  explicit TViaGroupDialog(QWidget* owner = nullptr);
  ~TViaGroupDialog() override;

  void InitDialog(const TLayerStack* layers, TViaGroup* table, std::string_view languageName,
                  std::int32_t unitScale, TNetClass* allNets);
  void SetActiVeLanguage(std::string_view languageName);

  void AddViaButtonClick();
  void DelViaButtonClick();
  void EditViaButtonClick();
  void ViaListDblClick() { EditViaButtonClick(); }
  void CloseButtonClick() { done(QDialog::Rejected); }
  void FillViaList();

  QListWidget* ViaList = nullptr;
  QPushButton* AddViaButton = nullptr;
  QPushButton* DelViaButton = nullptr;
  QPushButton* EditViaButton = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* HelpButton = nullptr;

 private:
  const TLayerStack* Layers = nullptr;
  TViaGroup* Table = nullptr;
  TNetClass* AllNets = nullptr;
  std::int32_t UnitScale = 10000;
  std::string LanguageName;
};

}  // namespace board
