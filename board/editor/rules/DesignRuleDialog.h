#pragma once
// The design rule dialog: edits a working copy of a board's rule set kind by kind
// and category by category, and copies it back over the board's set on OK and
// Apply. A tree on the left names the categories, kinds and rules; a stack of
// pages on the right shows the list of all rules, a category's list, a kind's list
// or one rule's properties, each at its fixed page index. The pages are built from
// the kinds' table (RuleKindTable.h); controls carry their form names as object
// names, so callers and tests reach them through Control<T>(name).
//
// The dialog is created for one use, set up with the board, a focus and the
// language, shown modally and freed; the opener then binds the board's rules
// again (RunDesignRuleDialog does all of it).

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/rules/RuleKindTable.h"
#include "board/editor/rules/RuleListRows.h"
#include "board/model/document/BrevanDatabase.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace board {

class TPCBComponentClass;
class TPCBDesignRuleSet;
class TRuleFrame;
struct TRuleKindDesc;
class TRuleRadioGroup;

class TDesignRuleDialog : public QDialog {
 public:
  // A working set with the default rule of every kind; focus kind 6 (none), id 0.
  explicit TDesignRuleDialog(QWidget* owner = nullptr);
  ~TDesignRuleDialog() override;

  // Captions of the language, then the board, the focus and a copy of the board's
  // rules, and the display unit of the board options.
  void Setup(TBrevanDatabase* database, std::int32_t focusId, std::string_view languageName,
             std::uint8_t focusKind);
  // Takes the captions of the language's caption table.
  void LoadLanguageCaptions(std::string_view languageName);
  // The board options' unit: 0 millimetres, 1 mils; another value keeps the unit.
  void UpdateDisplayUnit();

  TPCBDesignRuleSet& WorkingSet() { return *Working; }
  const TDisplayUnit& DisplayUnit() const { return Unit; }
  // The rule shown last on the kind's property page; nil before one is shown and
  // after the rule set or the kind's rules lose it.
  TRuleFrame* CurrentRule(std::int32_t kind) const;

  // Pages and lists.
  QStackedWidget* Pages() const { return RPageControl; }
  std::int32_t ActivePage() const;
  void ShowAllRulesList();
  void ShowCategoryList(std::string_view caption);
  void ShowKindList(std::int32_t kind);
  void ShowRulePage(TRuleFrame* rule);
  void LoadRulePage(TRuleFrame* rule);
  void FillRuleList(std::int32_t kind, QTreeWidget* listView);
  void OpenRuleFromListItem(QTreeWidget* listView, QTreeWidgetItem* row);
  // Writes the check marks of a list's rows to the enabled flags of their rules.
  void UpdateListChecks(QTreeWidget* listView);
  QTreeWidget* KindListView(std::int32_t kind) const;

  // The tree.
  void LocateKindNodes();
  void RebuildRuleTree();
  QTreeWidgetItem* KindNode(std::int32_t kind) const;
  QTreeWidgetItem* FindNode(std::string_view parentCaption, std::string_view caption) const;
  void LeftTreeViewClick();
  void NewRule1Click();
  void DeleteRule1Click();
  void AddRule(std::int32_t kind);
  void DeleteRuleByName(std::int32_t kind, std::string_view name);

  // Buttons.
  void OkBtnClick();
  void ApplyBitBtnClick();
  void SaveFileClick();
  // Saves the working set to that file; false when it cannot be written.
  bool SaveRuleFile(const std::string& path);
  void PriorityUpClick();
  void PriorityDownClick();
  void MoveRulePriority(std::int32_t kind, bool up);

  // A control of the form by its name; nil when there is none of that type.
  template <class T>
  T* Control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }

  QTreeWidget* LeftTreeView = nullptr;
  QStackedWidget* RPageControl = nullptr;
  QTreeWidget* AllRuleListView = nullptr;
  QPushButton* SaveFile = nullptr;
  QPushButton* LoadFile = nullptr;
  QPushButton* PriorityUp = nullptr;
  QPushButton* PriorityDown = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* ApplyBitBtn = nullptr;
  QPushButton* CancelBitBtn = nullptr;
  QMenu* LPopupMenu = nullptr;
  QAction* NewRule1 = nullptr;
  QAction* DeleteRule1 = nullptr;
  QAction* Report1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One kind's property page: the controls every page has, the loads of its value
  // controls, and the rule it shows.
  struct TKindPage {
    const TRuleKindDesc* Desc = nullptr;
    QTreeWidget* ListView = nullptr;
    QLineEdit* NameEdit = nullptr;
    QLineEdit* CommentEdit = nullptr;
    TRuleRadioGroup* Radio[2] = {nullptr, nullptr};
    QComboBox* Combo[2] = {nullptr, nullptr};
    std::vector<std::function<void(TRuleFrame&)>> Loads;
    TRuleFrame* Current = nullptr;
  };
  struct TCaptionTarget;

  void BuildForm();
  QWidget* BuildListPage(std::int32_t index, const char* listViewName, QTreeWidget** listView);
  void BuildPropertyPage(TKindPage& page, QWidget* widget);
  void BuildValueControls(TKindPage& page, QGroupBox* constraints);
  void BindListView(QTreeWidget* listView);
  void BuildTree();
  void BuildCaptionTargets();

  TKindPage& Page(std::int32_t kind) { return Kinds[static_cast<std::size_t>(kind - 1)]; }
  const TKindPage* PageOfRule(const TRuleFrame* rule) const;
  TRuleListContext ListContext() const;
  void SetPriorityButtons(bool shown);
  void SetActivePage(std::int32_t index);
  void ExpandKindNode(std::int32_t kind);

  // Property page edits.
  void NameEditChange(TKindPage& page);
  void CommentEditChange(TKindPage& page);
  void LoadScope(TKindPage& page, std::int32_t slot, const TRuleFrame& rule);
  void ScopeRadioClick(TKindPage& page, std::int32_t slot, std::int32_t item);
  void ScopeComboChange(TKindPage& page, std::int32_t slot);
  // Clears the combo box and lists the objects of a scope kind 1, 2, 4 or 5.
  void FillScopeCombo(QComboBox* combo, std::uint8_t scopeKind, TNetList nets) const;
  void FillNetCombo(QComboBox* combo, bool withNoNet) const;
  void FillNetClassCombo(QComboBox* combo) const;
  void FillComponentCombo(QComboBox* combo) const;
  void FillComponentClassCombo(QComboBox* combo) const;
  // The object a scope combo box's text names, its trailing blanks removed and
  // compared ignoring case; nil when none. FindAnyNetByComboText may give "No
  // Net"; the others give nil for an object of id 0, and the component lookups
  // nil for an empty text.
  const TSingleNet* FindAnyNetByComboText(const QComboBox* combo) const;
  const TSingleNet* FindNetByComboText(const QComboBox* combo) const;
  const TNetClass* FindNetClassByComboText(const QComboBox* combo) const;
  const TPCBComponent* FindComponentByComboText(const QComboBox* combo) const;
  const TPCBComponentClass* FindComponentClassByComboText(const QComboBox* combo) const;
  void SetRoomToSheet(TRuleFrame* room) const;
  void SetDefaultViaStyles(TPCBDesignRuleSet& rules) const;

  std::unique_ptr<TPCBDesignRuleSet> Working;  // owned
  TBrevanDatabase* Database = nullptr;         // the board being edited, not owned
  TNetSystem* Nets = nullptr;
  TComponentSystem* Components = nullptr;
  std::int32_t FocusId = 0;
  std::uint8_t FocusKind = kFocusNone;
  TDisplayUnit Unit;
  std::array<TKindPage, 30> Kinds;
  std::array<QTreeWidgetItem*, 30> KindNodes{};
  std::vector<TCaptionTarget> CaptionTargets;
};

// Opens the dialog modally over `owner` for the board with that focus, then binds
// the board's rules to its nets and components again and marks the board
// modified, whichever button closed it.
void RunDesignRuleDialog(QWidget* owner, TBrevanDatabase& database, std::int32_t focusId,
                         std::string_view languageName, std::uint8_t focusKind);

}  // namespace board
