#pragma once
// "Object Class Explorer": adds, renames and deletes the board's net and
// component classes and moves nets and components in and out of them. It works
// on copies of the classes and writes them back only on OK. The first class of
// each kind ("All Nets", "All Components") is shown but never changed.

#include <QDialog>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TComponentSystem;
class TNetClass;
class TNetSystem;
class TPCBComponent;
class TPCBComponentClass;
class TSingleNet;

// Node roles of the tree: 1 root, 2 "Net Class", 3 "Component Classes", 4 a
// user net class, 5 a user component class, 6 "All Nets", 7 "All Components";
// 0 no node.
enum TClassNodeRole : int {
  cnrNone = 0, cnrRoot = 1, cnrNetGroup = 2, cnrComponentGroup = 3, cnrNetClass = 4,
  cnrComponentClass = 5, cnrAllNets = 6, cnrAllComponents = 7
};

class TObjectClassDialog : public QDialog {
 public:
  explicit TObjectClassDialog(QWidget* owner = nullptr);
  ~TObjectClassDialog() override;

  void Init(TBrevanDatabase* board, std::string_view languageName);

  // Every class but the first of `target` goes; each class of `source` from the
  // second on is added with its identifier, name and member references. The
  // target's class counter is raised to the largest identifier copied.
  static void CopyNetClasses(TNetSystem& target, const TNetSystem& source);
  static void CopyComponentClasses(TComponentSystem& target, const TComponentSystem& source);

  int GetNodeRole(const QTreeWidgetItem* node) const;
  void ShowNode(int role, const std::string& name);
  void LeftTreeViewClick();
  void AddClassClick();
  void DeleteClassClick();
  void RenameClassClick();
  void RightBitBtnClick();
  void LeftBitBtnClick();
  void AllRightBitBtnClick();
  void AllLeftBitBtnClick();
  void OKButtonClick();

  // Selects the tree node of that text (first in tree order) and clicks it.
  bool SelectNode(const std::string& text);

  TNetSystem& WorkingNets() { return *WorkNets; }
  TComponentSystem& WorkingComponents() { return *WorkComponents; }

  QTreeWidget* LeftTreeView = nullptr;
  QStackedWidget* ObjectClassPageControl = nullptr;
  QTreeWidget* NetListView = nullptr;
  QListWidget* NonMemberListBox = nullptr;
  QListWidget* MemberListBox = nullptr;
  QPushButton* RightBitBtn = nullptr;
  QPushButton* LeftBitBtn = nullptr;
  QPushButton* AllRightBitBtn = nullptr;
  QPushButton* AllLeftBitBtn = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CloseButton = nullptr;

 private:
  void BuildTree(const std::string& selectName);
  void WriteTreeNames();
  void FillOverview(bool nets, bool components);
  void FillMemberBoxes();

  TBrevanDatabase* Board = nullptr;  // not owned
  std::unique_ptr<TNetSystem> WorkNets;
  std::unique_ptr<TComponentSystem> WorkComponents;
  TNetClass* ShownNetClass = nullptr;
  TPCBComponentClass* ShownComponentClass = nullptr;
  std::vector<TSingleNet*> NonMemberNets;
  std::vector<TPCBComponent*> NonMemberComponents;
  int Role = cnrNone;
};

}  // namespace board
