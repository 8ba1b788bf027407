#pragma once
// The offscreen application, a program folder of its own (a caption table of the
// language "English" and an Images folder), the scripted message box and the
// scripted colour and font choosers, for every dialog test of this folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"
#include "schematic/editor/dialogs/DialogFrame.h"

namespace schematic::testing {

// The unit scale of mil, the default of a new sheet.
constexpr std::int32_t kMil = 10000;

// Answers the colour and font dialogs from queues and keeps what they were preset
// with. An empty queue answers Cancel.
class TScriptedChoosers : public TChooserDialogs {
 public:
  std::deque<std::optional<platform::TColor>> Colors;
  std::deque<std::optional<TFontChoice>> Fonts;
  std::vector<platform::TColor> ColorPresets;
  std::vector<TFontChoice> FontPresets;

  std::optional<platform::TColor> ChooseColor(QWidget*, platform::TColor preset) override {
    ColorPresets.push_back(preset);
    if (Colors.empty()) return std::nullopt;
    auto answer = Colors.front();
    Colors.pop_front();
    return answer;
  }
  bool ChooseFont(QWidget*, TFontChoice& font) override {
    FontPresets.push_back(font);
    if (Fonts.empty() || !Fonts.front()) {
      if (!Fonts.empty()) Fonts.pop_front();
      return false;
    }
    font = *Fonts.front();
    Fonts.pop_front();
    return true;
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    static const bool quiet = [] {
      Previous = qInstallMessageHandler(Quiet);
      return true;
    }();
    (void)quiet;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = std::filesystem::temp_directory_path() /
             ("toldan-dialogs-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder / "System" / "languages");
    std::filesystem::create_directories(Folder / "Images");
    std::ofstream(Folder / "System" / "languages" / "Orvellianth_English.cap") << "# built-in captions\n";
    platform::SetProgramFolder(Folder.string());
    Box = std::make_unique<platform::ScopedMessageBoxHandler>(&Script);
    PreviousChoosers = SetChooserDialogs(&Choosers);
  }
  void TearDown() override {
    SetChooserDialogs(PreviousChoosers);
    Box.reset();
    platform::SetProgramFolder("");
    std::filesystem::remove_all(Folder);
  }
  // Writes the caption table of a language.
  void WriteCaptions(const std::string& language, const std::string& lines) {
    std::ofstream(Folder / "System" / "languages" / ("Orvellianth_" + language + ".cap")) << lines;
  }
  // Copies the build's pictures into the test's program folder.
  void CopyBuildImages() {
    std::filesystem::copy(std::filesystem::path(SUITE_PROGRAM_DIR) / "Images", Folder / "Images",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& request : Script.Asked()) texts.push_back(request.Text);
    return texts;
  }

  // Shows the dialog offscreen, as exec() would, and gives it the focus.
  static void Show(QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
  }
  // Types into an edit as a user does: select all, then the text.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
  }
  // Changes every control of the form as a user would: each edit box gets
  // `typed`, each enabled list its next item, each checkbox the other state and
  // each colour panel a new colour through the colour dialog.
  void EditEverything(QDialog& dialog, const QString& typed = QStringLiteral("7")) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->parent() != nullptr && qobject_cast<QComboBox*>(edit->parent()) != nullptr) continue;
      if (edit->isEnabled() && !edit->isReadOnly()) Type(edit, typed);
    }
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
      if (!list->isEnabled() || list->count() == 0) continue;
      list->setCurrentIndex((list->currentIndex() + 1) % list->count());
      if (list->isEditable()) list->setEditText(typed);
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (box->isEnabled()) box->click();
    for (TColorPanel* panel : Panels(dialog)) {
      Choosers.Colors.push_back(0x00ABCDEFu ^ panel->StoredColor());
      QTest::mouseClick(panel, Qt::LeftButton);
    }
  }
  // The colour panels of a form (a plain frame to the toolkit's own lookup).
  static std::vector<TColorPanel*> Panels(QDialog& dialog) {
    std::vector<TColorPanel*> panels;
    for (QFrame* frame : dialog.findChildren<QFrame*>())
      if (auto* panel = dynamic_cast<TColorPanel*>(frame)) panels.push_back(panel);
    return panels;
  }
  // Enter in a control of the form.
  static void Enter(QWidget* control) {
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
  }

  std::filesystem::path Folder;
  platform::ScriptedMessageBox Script;
  std::unique_ptr<platform::ScopedMessageBoxHandler> Box;
  TScriptedChoosers Choosers;
  TChooserDialogs* PreviousChoosers = nullptr;

 private:
  static inline QtMessageHandler Previous = nullptr;
  static void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("propagateSizeHints"))) return;
    if (Previous != nullptr) Previous(type, context, message);
  }
};

}  // namespace schematic::testing
