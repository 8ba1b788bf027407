// The main window's language: the list of caption tables, the texts of one
// language over the window's own, the help file by language and the Change
// command.
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Texts.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/LanguageDialog.h"
#include "schematic/editor/shell/ToldanMainLayout.h"

namespace schematic {

namespace {

// The ids of the main window's menus and menu items, by the object name of the
// action or menu that shows the text. A twin in a shortcut menu shares its
// main-menu item's action and so its text.
struct TNamedCaption {
  // An id may stand in more than one entry: 58 serves both Edit_Align and Align1, and each of them
  // is written separately.
  std::uint32_t Id;
  const char* Name;
};

// clang-format off
constexpr TNamedCaption kMenuCaptions[] = {
    // File
    {1, "File"}, {2, "New1"}, {3, "menuOpen"}, {4, "Close1"}, {6, "menuSave"}, {7, "menuSaveAs"},
    {8, "MenuSaveAll"}, {9, "Export1"}, {11, "Import1"}, {13, "File_Project"}, {14, "PrjNew1"}, {15, "PrjOpen1"},
    {16, "PrjSave1"}, {17, "PrjSaveAs1"}, {18, "PrjClose1"}, {19, "File_Language"}, {20, "LanguageChange1"},
    {21, "PageSetup1"}, {22, "PrintPreview1"}, {23, "Print1"}, {24, "menuExit"}, {2030, "CreatePDF1"},
    // Edit
    {31, "Edit"}, {32, "Undo1"}, {33, "Redo1"}, {34, "Cut1"}, {35, "Copy1"}, {36, "Paste1"}, {37, "PasteArray1"},
    {39, "Clear1"}, {40, "BreakWireBus1"}, {41, "FindText1"}, {42, "ReplaceText1"}, {43, "FindNext1"},
    {44, "Edit_Select"}, {45, "InsideArea1"}, {46, "OutsideArea1"}, {47, "SelectAll1"}, {48, "Edit_Deselect"},
    {49, "DeselectInsideArea1"}, {50, "DeselectOutsideArea1"}, {51, "DeselectAll1"}, {52, "Delete1"},
    {53, "Change1"}, {54, "Edit_Move"}, {55, "Move1"}, {56, "MoveSelected1"}, {57, "Drag1"}, {58, "Edit_Align"},
    {58, "Align1"}, {59, "AlignDialog1"}, {60, "AlignLeft1"}, {61, "AlignRight1"}, {62, "AlignHorizontalCenter1"},
    {63, "AlignTop1"}, {64, "AlignBottom1"}, {65, "AlignVerticalCenters1"}, {66, "AlignToGrid1"},
    {67, "Edit_Jump"}, {68, "Origin1"}, {69, "NewLocation1"}, {72, "CopyImg1"}, {73, "FindCompInPcb1"},
    // View
    {81, "View"}, {82, "FitDocument1"}, {83, "FitAllObjects1"}, {84, "ZoomArea1"}, {85, "SelectedObjects1"},
    {86, "ZoomIn1"}, {87, "ZoomOut1"}, {88, "Refresh1"}, {90, "View_Toolbars"}, {91, "Standard1"},
    {92, "DrawTools1"}, {93, "Utilities1"}, {95, "SchLibrary1"}, {96, "ProjectPane1"}, {97, "NavigatorPane1"},
    {98, "MessagePane1"}, {99, "MessageWindow1"}, {100, "StatusBar1"}, {101, "View_Grids"},
    {102, "ToggleSnapGrid1"}, {103, "ToggleVisibleGrid1"}, {104, "SetSnap1"}, {105, "ToggleUnits1"},
    // Place
    {121, "Place"}, {122, "PlaceBus1"}, {123, "PlaceBusEntry1"}, {124, "PlacePart1"}, {125, "ManualJunction1"},
    {126, "PowerPort1"}, {127, "PlaceWire1"}, {128, "PlaceNetLabel1"}, {129, "PlacePort1"}, {130, "SheetSymbol1"},
    {131, "AddSheetEntry1"}, {132, "Place_Directives"}, {133, "NoERC1"}, {134, "TextString1"},
    {135, "Place_DrawingTools"}, {136, "Arc1"}, {137, "EllipticalArc1"}, {138, "Elliptical1"}, {139, "PieChart1"},
    {140, "Line1"}, {141, "Rectangle1"}, {142, "RoundRectangle1"}, {143, "Polygon1"},
    // Design
    {151, "Design"}, {152, "BrowseLibrary1"}, {153, "AddRemoveLibrary1"}, {154, "MakeCurrentDocumentLibrary1"},
    {155, "MakeProjectLibrary1"}, {156, "Design_Template"}, {157, "SetTemplateFileName1"},
    {158, "SaveAsTemplateFile1"}, {159, "RemoveCurrentTemplate1"}, {160, "NetListForProject1"},
    {161, "NetListOfDocument1"}, {162, "CreateSheetFromSymbol1"}, {163, "CreateSheetSymbolFromSheet1"},
    {164, "DocumentOptions1"}, {165, "ProjectOption1"}, {166, "ReadECOFile1"},
    // Tools
    {171, "Tools"}, {173, "FindComponent1"}, {174, "UpDownHierarchy1"}, {176, "SystemPreferences1"},
    {177, "SchematicPreferences1"}, {178, "Annotate1"}, {179, "UpdateFromLibraries1"}, {190, "ReAnnotate1"},
    {2000, "ReplaceFootPrintText1"},
    // Reports
    {191, "Reports"}, {192, "BillMaterial1"}, {193, "SimpleBOM1"}, {196, "ComplieReport1"},
    // Windows
    {201, "Windows"}, {202, "Tile1"}, {203, "TileHorizontally1"}, {204, "TileVertically1"},
    {205, "ArrangAllHorizontally1"}, {206, "ArrangAllWindowsVertically1"},
    // Help
    {221, "Help"}, {222, "Contents1"}, {223, "Search1"}, {224, "SmartSearch1"},
};
// clang-format on

// The toolbar hints by button order; the standard toolbar's key texts follow
// their hints. The Language button (the last) keeps its hint.
struct TToolbarHints {
  const char* Toolbar;
  std::vector<std::uint32_t> Ids;
  // Matched to Ids by index. It may be shorter or empty, and a button past its end then shows the
  // bare hint.
  std::vector<const char*> Keys;
};

// The ids follow the buttons' places on the bar and not their own order: index 8 takes 1410 and
// index 11 takes 1408. An id put in the middle needs a key text, or an empty one, at the same
// index in Keys, or the later keys move to the wrong buttons.
const TToolbarHints& StandardHints() {
  static const TToolbarHints hints{
      "ToolbarStandard",
      {1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1410, 1411, 1412, 1408, 1409},
      {"(Ctrl+N)", "(Ctrl+O)", "(Ctrl+S)", "(PgUp)", "(PgDn)", "(Ctrl+X)", "(Ctrl+C)", "(Ctrl+V)", "", "", "", "",
       ""}};
  return hints;
}

const TToolbarHints& DrawHints() {
  static const TToolbarHints hints{"ToolbarDraw", {1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420}, {}};
  return hints;
}

const TToolbarHints& WiringHints() {
  static const TToolbarHints hints{"ToolbarToldanFig",
                                   {1421, 1422, 1423, 1424, 1425, 1426, 1427, 1428, 1429, 1430, 1431, 1432, 1433,
                                    1434, 1435, 1436, 1437},
                                   {}};
  return hints;
}

// The pane bodies' buttons and list columns, by object name.
struct TPaneCaption {
  std::uint32_t Id;
  const char* Name;
  int Column;  // -1 a button's text, otherwise a list's column title
};

// One id can title two columns, as 1534 does for column 3 of NavigatorComponents and column 1 of
// NavigatorNets. The fifth column of ComponentList has no entry, so it keeps the heading it was
// built with.
constexpr TPaneCaption kPaneBodyCaptions[] = {
    {1441, "LibrariesButton", -1}, {1442, "SearchButton", -1},       {1443, "PlaceButton", -1},
    {1444, "ComponentList", 0},    {1445, "ComponentList", 1},        {1446, "ComponentList", 2},
    {1447, "ComponentList", 3},    {1448, "PinList", 0},              {1449, "PinList", 1},
    {1500, "PinList", 2},          {1501, "PinList", 3},              {1531, "NavigatorComponents", 0},
    {1532, "NavigatorComponents", 1}, {1533, "NavigatorComponents", 2}, {1534, "NavigatorComponents", 3},
    {1535, "NavigatorNets", 0},    {1534, "NavigatorNets", 1},
};

// The pane title and its tab, by pane.
constexpr std::uint32_t kPaneTitleIds[kPaneCount] = {1440, 1530, 1930, 1560};

// Both ids belong to the one item FullScreen1, and the window's state decides which text it shows.
// That is why they stand apart from kMenuCaptions.
constexpr std::uint32_t kNormalScreenId = 89;
constexpr std::uint32_t kFullScreenId = 112;

// Ties a caption id to the write that shows its text. The writes capture plain widget pointers, so
// a list of them is good only while those widgets live; ApplyLanguage builds a new one at each
// call.
struct TCaptionSetter {
  std::uint32_t Id;
  std::function<void(const QString&)> Set;
};

}  // namespace

// Finds the languages by the names of the table files, without opening them. The list is empty if
// the caption folder cannot be resolved, and it keeps the order in which the directory gives the
// files.
QStringList TfrmMain::ListLanguages() const {
  static const QString kPrefix = QStringLiteral("Orvellianth_");
  QStringList names;
  const std::optional<std::string> folder = platform::ResolvePath(platform::kCaptionFolder);
  if (!folder) return names;
  const QDir languages(QString::fromStdString(*folder));
  for (const QString& file : languages.entryList({"Orvellianth*.cap"}, QDir::Files | QDir::Hidden | QDir::System,
                                                 QDir::Unsorted)) {
    // The prefix is cut off by its length of 12 characters: "Orvellianth_English.cap" loses its
    // ending at the last dot, then the prefix, and leaves "English".
    const int dot = file.lastIndexOf('.');
    const QString name = file.left(dot).mid(kPrefix.size());
    // Only a name that forms a table's path can be applied.
    if (platform::IsPlainLanguageName(name.toStdString())) names << name;
  }
  return names;
}

// Works in three steps: a trial load that decides whether to go on, a list of targets for the
// widgets that exist now, and one call that hands each caption to its target by index. Widgets
// built after this call keep their built-in texts until the language is applied again, so the
// panes have to be built first.
void TfrmMain::ApplyLanguage(const std::string& language) {
  // Without a table of that language nothing changes, the help file included.
  std::string path;
  // Loaded just for its result and its path; the texts themselves come through ApplyDialogCaptions
  // further down.
  platform::CaptionTable probe;
  const platform::CaptionLoad found =
      platform::LoadCaptionTable(platform::CaptionFamily::Schematic, language, probe, &path);
  // A missing table is reported with the path that was tried. Any other failure ends the call
  // below, with no message from this method.
  if (found == platform::CaptionLoad::Missing) {
    platform::ShowMessage(path + std::string(kSchematicCaptionFailures.MissingSuffix));
    return;
  }
  if (found != platform::CaptionLoad::Loaded) return;
  // A language other than these three still gets its captions, while the help file stays the one
  // set before.
  if (language == "English")
    SetHelpFile("help\\Sch_EngLishHelp.chm");
  else if (language == "SimpleChinese" || language == "TraditionalChinese")
    SetHelpFile("help\\Sch_ChineseHelp.chm");

  std::vector<TCaptionSetter> targets;
  for (const TNamedCaption& entry : kMenuCaptions) {
    const QString name = QString::fromLatin1(entry.Name);
    // A menu is looked for first because its text is a title; otherwise the entry is an action,
    // sought through MenuAction and then by object name. A name that matches nothing adds no
    // target, so its id is not asked for.
    if (QMenu* menu = findChild<QMenu*>(name))
      targets.push_back({entry.Id, [menu](const QString& text) { menu->setTitle(text); }});
    else if (QAction* action = MenuAction(entry.Name) ? MenuAction(entry.Name) : findChild<QAction*>(name))
      targets.push_back({entry.Id, [action](const QString& text) { action->setText(text); }});
  }
  TLayoutState& layout = Layout();
  // Both captions are stored whatever the state, so that the one not on show is ready for the next
  // switch. The menu item gets just the one that fits the present state.
  targets.push_back({kNormalScreenId, [this, &layout](const QString& text) {
                       layout.NormalScreenCaption = text;
                       if (GetFullScreen() == 0)
                         if (QAction* item = MenuAction("FullScreen1")) item->setText(text);
                     }});
  targets.push_back({kFullScreenId, [this, &layout](const QString& text) {
                       layout.FullScreenCaption = text;
                       if (GetFullScreen() != 0)
                         if (QAction* item = MenuAction("FullScreen1")) item->setText(text);
                     }});
  for (const TToolbarHints* hints : {&StandardHints(), &DrawHints(), &WiringHints()}) {
    const auto* bar = findChild<QToolBar*>(hints->Toolbar);
    if (bar == nullptr) continue;
    const QList<QAction*> buttons = bar->actions();
    // Buttons and ids pair up by position, and the loop stops at the shorter of the two. A
    // separator counts as an action too, so the ids have to follow the bar's whole action list.
    for (std::size_t i = 0; i < hints->Ids.size() && i < static_cast<std::size_t>(buttons.size()); ++i) {
      QAction* button = buttons[static_cast<int>(i)];
      // The key text does not depend on the language and is added behind the translated hint: the
      // first standard button shows its hint followed by "(Ctrl+N)".
      const QString key = i < hints->Keys.size() ? QString::fromLatin1(hints->Keys[i]) : QString();
      targets.push_back({hints->Ids[i], [button, key](const QString& text) { button->setToolTip(text + key); }});
    }
  }
  for (int pane = 0; pane < kPaneCount; ++pane)
    targets.push_back({kPaneTitleIds[pane], [this, &layout, pane](const QString& text) {
                         // The docked title is kept even while the pane floats, since it is needed
                         // again when the pane docks.
                         layout.DockedTitles[static_cast<std::size_t>(pane)] = text;
                         // The tab index is the pane number, so the tabs, kPaneTitleIds and
                         // TSchPane must share one order.
                         GetPaneTabs()->setTabText(pane, text);
                         QDockWidget* dock = Pane(static_cast<TSchPane>(pane));
                         // A floating pane has its own title, which must not be overwritten with
                         // the docked one.
                         if (!dock->isFloating()) dock->setWindowTitle(text);
                       }});
  for (const TPaneCaption& entry : kPaneBodyCaptions) {
    const QString name = QString::fromLatin1(entry.Name);
    if (entry.Column < 0) {
      if (auto* button = findChild<QPushButton*>(name))
        targets.push_back({entry.Id, [button](const QString& text) { button->setText(text); }});
    } else if (auto* list = findChild<QTreeWidget*>(name)) {
      // Copied so that the setter holds the plain number and not a reference into the loop's
      // entry.
      const int column = entry.Column;
      targets.push_back({entry.Id, [list, column](const QString& text) { list->headerItem()->setText(column, text); }});
    }
  }

  // Built in the order of targets with nothing left out or merged. The callback below gets an
  // index into this list and uses it on targets, so the two must stay level.
  std::vector<std::uint32_t> ids;
  ids.reserve(targets.size());
  for (const TCaptionSetter& target : targets) ids.push_back(target.Id);
  const platform::CaptionLoad loaded =
      ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
        targets[index].Set(QString::fromStdString(caption));
      });
  // Needed after each change of captions: the titles just written can bring their own marked
  // letters, including marks that an earlier call had removed.
  ReleaseTakenMenuLetters();
  if (loaded != platform::CaptionLoad::Loaded) return;

  // Two captions the tables do not carry in the Chinese languages; their twins
  // in the design shortcut menu keep the table's texts.
  const char* documentLibrary = nullptr;
  // Set together with documentLibrary or not at all, so the one null check below covers both.
  const char* projectLibrary = nullptr;
  if (platform::SameText(language, "SimpleChinese")) {
    documentLibrary = "产生当前文件的元器件库";
    projectLibrary = "产生当前项目的元器件库";
  } else if (platform::SameText(language, "TraditionalChinese")) {
    documentLibrary = "産生當前文件的元器件庫";
    projectLibrary = "産生當前項目的元器件庫";
  }
  // Has to come after the table's texts, because ids 154 and 155 have already written these same
  // two items and would otherwise win.
  if (documentLibrary != nullptr) {
    if (QAction* item = MenuAction("MakeCurrentDocumentLibrary1")) item->setText(QString::fromUtf8(documentLibrary));
    if (QAction* item = MenuAction("MakeProjectLibrary1")) item->setText(QString::fromUtf8(projectLibrary));
  }
}

// A menu-bar letter that a command's own key takes (Alt+V fits the document, the
// "&View" menu's letter is V) would make the key ambiguous in both, so that neither
// works: the command keeps the key, and the menu's title shows without its mark.
void TfrmMain::ReleaseTakenMenuLetters() {
  // The first shortcut of each action in the window, without the menu bar's own titles, as those
  // are the ones to be tested against this list.
  std::vector<QKeySequence> taken;
  for (const QAction* action : findChildren<QAction*>())
    if (!action->shortcut().isEmpty() && menuBar()->actions().indexOf(const_cast<QAction*>(action)) < 0)
      taken.push_back(action->shortcut());
  for (QAction* title : menuBar()->actions()) {
    // "&View" gives Alt+V, while a title without a mark gives an empty sequence and is passed
    // over.
    const QKeySequence letter = QKeySequence::mnemonic(title->text());
    if (letter.isEmpty() || std::find(taken.begin(), taken.end(), letter) == taken.end()) continue;
    QString text = title->text();
    // Removes the first single mark and steps over doubled ones: in "R&&D &View" the pair at 1 and
    // 2 is skipped, the mark at 5 goes, and "R&&D View" is left.
    for (int i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      if (text[i + 1] == '&') {
        ++i;  // a written ampersand
        continue;
      }
      text.remove(i, 1);
      break;
    }
    title->setText(text);
  }
}

// The dialog works on a copy of the language name, so a cancelled dialog leaves both the workspace
// and the captions as they were.
void TfrmMain::ChangeLanguageClick() {
  TLayoutState& layout = Layout();
  // An empty list counts as built too. The folder is not read again while this layout state lives,
  // so a table added meanwhile is not offered.
  if (!layout.Languages) layout.Languages = ListLanguages();
  std::string language = GetWorkspace().GetLanguageName();
  bool chosen = false;
  {
    // The block ends the dialog before the language is applied. It is a child of this window, and
    // the searches by object name in ApplyLanguage would otherwise go through its widgets as well.
    TLanguageDialog dialog(this);
    dialog.Setup(&language, *layout.Languages);
    chosen = RunModal(dialog) == QDialog::Accepted;
  }
  if (!chosen) return;
  GetWorkspace().SetLanguageName(language);
  ApplyLanguage(GetWorkspace().GetLanguageName());
}

}  // namespace schematic
