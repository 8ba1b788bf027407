#pragma once
// Three small dialogs of netlist and library work: the pad mapping of a component
// whose footprint is replaced ("Set Pad Net"), the pairing of the components of a
// second board with the board's ("Match Component"), and the ECO log's settings
// ("Eco Preference").

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/editor/connectivity/FootprintReplace.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace board {

class TNetSystem;
class TPCBComponent;
class TWriteEco;

// The modal results of "Set Pad Net".
inline constexpr int kSetPadNetAccepted = 2;
inline constexpr int kSetPadNetRefused = 3;

class TFrmSetPadNet : public QDialog {
 public:
  explicit TFrmSetPadNet(QWidget* owner = nullptr);

  // Nothing unless the component and the footprint are given.
  void Setup(TNetSystem* nets, TPCBComponent* component, const TFootprint* footprint);
  void FillPadRows();
  void RefreshUnassigned();
  void AssignClick();
  void UnAssignClick();
  void OkClick();
  bool AllNettedPadsAssigned() const;

  // The target footprint pad number of each placed pad, by pad index (0: none).
  TPadTargets Targets;

  QLabel* UnassignedLabel = nullptr;
  QLabel* ComponentLabel = nullptr;
  QTreeWidget* PadList = nullptr;
  QListWidget* FreeList = nullptr;
  QPushButton* AssignButton = nullptr;
  QPushButton* UnAssignButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TNetSystem* Nets = nullptr;
  TPCBComponent* Component = nullptr;
  const TFootprint* Footprint = nullptr;
};

// The form as the footprint swap asks it: shown modally (by `run` when given,
// else by exec), true when it ended with its Ok, the targets then filled.
bool AskSetPadNet(TNetSystem* nets, TPCBComponent& component, const TFootprint& footprint, TPadTargets& targets,
                  const std::function<int(QDialog&)>& run = nullptr);

class TMatchCompForm : public QDialog {
 public:
  explicit TMatchCompForm(QWidget* owner = nullptr);

  void Setup(const std::vector<TPCBComponent*>& cache, const std::vector<TPCBComponent*>& source);
  void FillCacheRows();
  // The unmatched source components of the cache component's footprint.
  std::vector<TPCBComponent*> Candidates(const TPCBComponent* cacheComponent) const;
  void CacheRowClick();
  void AssignClick();
  void UnAssignClick();
  void OkClick();
  bool AllMatched() const;

  QLabel* CacheLabel = nullptr;
  QLabel* SourceLabel = nullptr;
  QTreeWidget* CacheList = nullptr;
  QListWidget* CandidateList = nullptr;
  QPushButton* AssignButton = nullptr;
  QPushButton* UnAssignButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TPCBComponent* SourceByID(std::int32_t id) const;
  void FillCandidates();

  std::vector<TPCBComponent*> Cache;
  std::vector<TPCBComponent*> Source;
  std::vector<TPCBComponent*> Shown;  // the candidates in the list, in order
};

class TEcoPreferenceFrm : public QDialog {
 public:
  explicit TEcoPreferenceFrm(QWidget* owner = nullptr);

  void Bind(TWriteEco* writer, std::string_view languageName);
  void ShowState();
  void WriteCheckClick();
  void BrowseClick();
  void ApplySettings();

  // The save-file dialog (filter in the suite's form, initial folder, file name):
  // the chosen path, or nothing when cancelled. The toolkit's unless replaced.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>
      ChooseSaveFile;

  QGroupBox* EcoFileGroup = nullptr;
  QCheckBox* WriteCheck = nullptr;
  QCheckBox* AppendCheck = nullptr;
  QGroupBox* FileNameGroup = nullptr;
  QLineEdit* PathEdit = nullptr;
  QPushButton* BrowseButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void EnableByWriteCheck();
  TWriteEco* Writer = nullptr;
};

}  // namespace board
