// The main window's language: the list of caption tables, the texts of one
// language over the window's own, the help file by language and the Change command.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/MainFormCommands.h"
#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/shell/LanguageDialog.h"
#include "schematic/model/SchiniData.h"

namespace symvar {

namespace {

// Caption ids of the library panel's controls, by object name.
struct TNamedCaption {
  std::uint32_t Id;
  const char* Name;
};
constexpr TNamedCaption kPanelCaptions[] = {
    {352, "AddComponentButton"}, {1632, "ComponentDeleteButton"}, {354, "EditComponentButton"},
    {352, "AddAliasesButton"},   {1632, "PinDeleteButton"},       {354, "EditAliasesButton"},
    {47, "PartSelectAll"},       {35, "PartCopy"},                {36, "PartPaste"},
    {52, "PartDelete"},          {256, "PartProperties"},
};

// The items of the Edit pop-up whose text is not their main item's.
constexpr const char* kPopupToggleSelection[] = {"ToggleSelection1", "ToggleSelection2"};

}  // namespace

QStringList TfrmMain::SearchLanguagePacke() const {
  QStringList names;
  const QDir folder(QString::fromStdString(ProgramFolder + "System/languages/"));
  for (const QString& file : folder.entryList({"Orvellianth*.cap"}, QDir::Files, QDir::Name)) {
    // The name after "Orvellianth_", without the extension.
    const QString name = file.mid(12).section('.', 0, 0);
    if (!name.isEmpty()) names << name;
  }
  return names;
}

bool TfrmMain::SetActiVeLanguage(const std::string& language) {
  platform::CaptionTable table;
  std::string path;
  const platform::CaptionLoad load =
      platform::LoadCaptionTable(platform::CaptionFamily::Schematic, language, table, &path);
  if (load == platform::CaptionLoad::Missing || load == platform::CaptionLoad::BadName) {
    platform::ShowMessage((path.empty() ? language : path) + " Not Find");
    return false;
  }
  if (language == "English") HelpFile = "help/Sch_EngLishHelp.chm";
  if (language == "SimpleChinese" || language == "TraditionalChinese") HelpFile = "help/Sch_ChineseHelp.chm";
  if (load != platform::CaptionLoad::Loaded) return false;
  const auto text = [&](std::uint32_t id) -> std::optional<QString> {
    if (const std::string* caption = table.Find(id)) return QString::fromStdString(*caption);
    return std::nullopt;
  };
  // Menu items and their twins.
  for (const TSymvarCommand& command : MainMenuCommands()) {
    if (command.CaptionId == 0) continue;
    const auto caption = text(command.CaptionId);
    if (!caption) continue;
    if (QAction* item = MenuAction(command.Name)) item->setText(*caption);
    if (QAction* twin = PopupAction(command.Name)) twin->setText(*caption);
  }
  for (const char* name : kPopupToggleSelection)
    if (const auto caption = text(74))
      if (QAction* twin = PopupAction(name)) twin->setText(*caption);
  // Menus: the top menus of the menu bar only, the submenus with their twins.
  for (const TSymvarMenuCaption& menu : MenuCaptions()) {
    const auto caption = text(menu.CaptionId);
    if (!caption) continue;
    if (QMenu* main = TopMenu(menu.Path)) main->setTitle(*caption);
    if (QString(menu.Path).contains('/'))
      if (QMenu* twin = KeyPopup(menu.Path)) twin->setTitle(*caption);
  }
  for (const TNamedCaption& entry : kPanelCaptions) {
    const auto caption = text(entry.Id);
    if (!caption) continue;
    if (auto* button = findChild<QPushButton*>(entry.Name)) button->setText(*caption);
    if (auto* item = findChild<QAction*>(entry.Name)) item->setText(*caption);
  }
  const auto header = [&](QTreeWidget* view, std::initializer_list<std::uint32_t> ids) {
    int column = 0;
    for (std::uint32_t id : ids) {
      if (const auto caption = text(id)) view->headerItem()->setText(column, *caption);
      // a longer heading widens its column so that it shows whole
      view->setColumnWidth(column, std::max(view->columnWidth(column), view->header()->sectionSizeHint(column)));
      ++column;
    }
  };
  header(ComponentListView, {1444, 381});
  header(AliasesListView, {397, 403, 384, 1501});
  if (const auto caption = text(1440)) PanelTitleLabel->setText(*caption);
  // The toolbar hints: the language's text, then the key the button names.
  for (QToolBar* bar : {ToolbarStandard, ToolbarDraw})
    for (QAction* button : bar->actions()) {
      const auto caption = text(button->property("hintId").toUInt());
      if (caption) button->setToolTip(*caption + button->property("hintSuffix").toString());
    }
  return true;
}

void TfrmMain::Change2Click() {
  if (!LanguagesListed) {
    LanguageNames = SearchLanguagePacke();
    LanguagesListed = true;
  }
  std::string language = SchiniData->GetLanguageName();
  schematic::TLanguageDialog dialog(this);
  dialog.Setup(&language, LanguageNames);
  if (RunModal(dialog) != QDialog::Accepted) return;
  SchiniData->SetLanguageName(language);
  SetActiVeLanguage(SchiniData->GetLanguageName());
}

}  // namespace symvar
