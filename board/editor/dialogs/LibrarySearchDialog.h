#pragma once
// "Libraries Search": finds footprints by name in the installed footprint
// libraries or in every footprint library file under a folder, and copies them
// into the caller's result library. The search runs on a worker
// (TPcbFindComponentThread); a 200 ms timer closes the dialog with OK once the
// worker has finished. Stop pauses and resumes the worker; Cancel pauses it.
// Freeing the dialog stops and joins the worker, after which the caller may
// read the result library.

#include <QDialog>

#include <memory>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTimer;

namespace board {

class TFilesystem;
class TFotrelDatabase;
class TPcbFindComponentThread;

class TSearchComponentsDlg : public QDialog {
 public:
  explicit TSearchComponentsDlg(QWidget* owner = nullptr);
  ~TSearchComponentsDlg() override;

  void Init(std::string_view languageName, TFilesystem* settingsHolder, TFotrelDatabase* resultLibrary);

  void SpeedButtonClick();
  void StopButtonClick();
  void CloseButtonClick();
  void ScopeRadioGroupClick();
  void PathButtonClick();
  void ThreadOverTimeTimer();
  void SetInputsEnabled(bool flag);
  void CollectInstalledLibraries();
  void SetActiveLanguage(std::string_view languageName);
  int ScopeIndex() const;

  // The present worker (never nil).
  TPcbFindComponentThread& Worker() { return *Thread; }

  QLabel* NameLabel = nullptr;
  QLineEdit* NameEdit = nullptr;
  QGroupBox* ScopeRadioGroup = nullptr;
  QRadioButton* ScopeAvailable = nullptr;
  QRadioButton* ScopeOnPath = nullptr;
  QGroupBox* PathGroupBox = nullptr;
  QLabel* PathLabel = nullptr;
  QLineEdit* PathEdit = nullptr;
  QPushButton* PathButton = nullptr;
  QGroupBox* TypeRadioGroup = nullptr;
  QRadioButton* TypeFootprints = nullptr;
  QPushButton* SpeedButton = nullptr;
  QPushButton* StopButton = nullptr;
  QPushButton* CloseButton = nullptr;
  QLabel* SpeedLabel = nullptr;
  QTimer* ThreadOverTime = nullptr;

 private:
  // Stops and frees the present worker and puts a new, unstarted one in its place.
  void ReplaceWorker();

  TFilesystem* SettingsHolder = nullptr;    // not owned
  TFotrelDatabase* ResultLibrary = nullptr;  // the caller's
  std::vector<TFotrelDatabase*> SearchList;  // the installed entries' libraries
  std::unique_ptr<TPcbFindComponentThread> Thread;
};

}  // namespace board
