// The main window's interface language: the installed caption tables, the
// language chooser and the captions of the menus, toolbars and library panel.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "board/editor/shell/LanguageDialog.h"
#include "board/model/document/Filesystem.h"
#include "libraries/footprint/editor/MainForm.h"
#include "platform/CaptionTable.h"
#include "platform/ProgramFolder.h"

namespace fotrel {

namespace {

// A caption and what it sets.
struct TCaptionTarget {
  std::uint32_t Id;
  std::function<void(const QString&)> Set;
};

}  // namespace

QString TMainForm::ItemCaption(const QString& caption) {
  QString text;
  for (int i = 0; i < caption.size(); ++i) {
    text += caption[i];
    if (caption[i] != u'&') continue;
    if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      text += caption[++i];
    } else if (i + 1 == caption.size() || caption[i + 1].isSpace()) {
      text += u'&';
    }
  }
  return text;
}

QStringList TMainForm::ListLanguages() const {
  // The table names are the family's prefix, the language and the extension;
  // the list shows the language part: the name without its first 12 characters
  // and without its extension.
  const std::string sample = platform::CaptionTableName(platform::CaptionFamily::Board, "X");
  const QString prefix = QString::fromStdString(sample.substr(0, sample.rfind('_')));
  const QString extension = QString::fromStdString(sample.substr(sample.rfind('.')));
  constexpr int kPrefixLength = 12;
  const QDir folder(QString::fromStdString(platform::InProgramFolder(platform::kCaptionFolder)));
  QStringList names;
  for (const QString& file :
       folder.entryList({prefix + "*" + extension}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive,
                        QDir::Unsorted)) {
    const QString rest = file.mid(kPrefixLength);
    const QString name = rest.left(rest.size() - static_cast<int>(extension.size()));
    if (!name.isEmpty()) names << name;
  }
  return names;
}

bool TMainForm::ApplyLanguage(const std::string& language) {
  std::vector<TCaptionTarget> targets;
  for (const auto& [item, id] : CaptionIds)
    targets.push_back({id, [item = item](const QString& t) { item->setText(ItemCaption(t)); }});
  for (QToolBar* bar : {ToolbarInit, ToolbarDraw})
    for (QAction* button : bar->actions()) {
      const QVariant id = button->property(kHintIdProperty);
      if (id.isValid()) targets.push_back({id.toUInt(), [button](const QString& t) { button->setToolTip(t); }});
    }
  targets.push_back({31, [this](const QString& t) {
                       if (DockPanel->isFloating()) DockPanel->setWindowTitle(t);
                     }});
  const auto column = [&](QTreeWidget* list, int index, std::uint32_t id) {
    targets.push_back({id, [list, index](const QString& t) { list->headerItem()->setText(index, t); }});
  };
  const std::uint32_t kFootprintColumns[] = {3590, 3591, 3592, 3593};
  const std::uint32_t kPrimitiveColumns[] = {3594, 3590, 3595, 3596, 3597, 3593};
  for (int i = 0; i < ComponentsListView->columnCount() && i < 4; ++i)
    column(ComponentsListView, i, kFootprintColumns[i]);
  for (int i = 0; i < CompPrimitivesListView->columnCount() && i < 6; ++i)
    column(CompPrimitivesListView, i, kPrimitiveColumns[i]);

  std::vector<std::uint32_t> ids;
  ids.reserve(targets.size());
  for (const TCaptionTarget& target : targets) ids.push_back(target.Id);
  const platform::CaptionLoad loaded = platform::ApplyCaptions(
      platform::CaptionFamily::Board, language, ids,
      [&](std::size_t index, const std::string& caption) { targets[index].Set(QString::fromStdString(caption)); },
      platform::CaptionFailureTexts{" Not Find! The Dialog will use the default language", true,
                                    "Load Language dll Fail !"});
  return loaded == platform::CaptionLoad::Loaded;
}

void TMainForm::ChangeLanguageClick() {
  SetCursorKeysEnabled(0);
  const QStringList names = ListLanguages();
  std::string language = Filesystem->GetLanguageName();
  int result = QDialog::Rejected;
  {
    board::TLanguageDialog dialog(this);
    dialog.Init(&language, names);
    // Enter confirms even when the choice is no change: the language in use is
    // then applied again.
    if (auto* enter = dialog.findChild<QAction*>(QStringLiteral("OkEnter"))) {
      QObject::disconnect(enter, &QAction::triggered, nullptr, nullptr);
      QObject::connect(enter, &QAction::triggered, &dialog, [&dialog, &language] {
        const QString chosen = dialog.LanguageComboBox->currentText();
        if (dialog.LanguageComboBox->currentIndex() > 0 && chosen.toStdString() != language)
          language = chosen.toStdString();
        dialog.done(QDialog::Accepted);
      });
    }
    result = RunModal(dialog);
  }
  if (result == QDialog::Accepted) {
    // The settings keep only the languages they know; another name applies the
    // language in use again.
    Filesystem->SetLanguageName(language);
    ApplyLanguage(Filesystem->GetLanguageName());
  }
  SetCursorKeysEnabled(1);
}

}  // namespace fotrel
