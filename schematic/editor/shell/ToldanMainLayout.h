#pragma once
// The main window's state for its captions, dock panes, full screen, help and
// window arrangement.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "schematic/editor/shell/DockPanes.h"
#include "schematic/editor/shell/HelpBinding.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/shell/WindowArrangement.h"

class QAction;

namespace schematic {

struct TfrmMain::TLayoutState {
  TSchPaneDocking Docking;
  TMainFormStatus Saved;
  // The titles of the panes while docked (they follow the language) and floating.
  std::array<QString, kPaneCount> DockedTitles{"Sch Library Dialog", "Navigator  Dialog", "Project  Dialog",
                                               "Message  Dialog"};
  std::array<QString, kPaneCount> FloatingTitles{"Sch Library", "Navigator", "Project", "Message"};
  // View > Toolbars items of the panes, ticked while the pane is shown.
  std::array<QAction*, kPaneCount> PaneItems{};
  // The captions of View > Full Screen in the normal layout and in full screen.
  QString NormalScreenCaption = "Full Screen";
  QString FullScreenCaption = "Exit Full Screen";
  // The language list, built at the first Change and kept.
  std::optional<QStringList> Languages;
  THelpBinding Help;
  // The menu item highlighted when context help was asked for.
  QPointer<QAction> LastHighlighted;
  std::int32_t ArrangeTop = 0;
  std::int32_t ArrangeLeft = 0;
  // Set while the window applies the pane rules, so that the docks' own signals
  // are not taken for the user's.
  bool Applying = false;

  // Which kind of arrangement, for the Windows menu's commands.
  void Arrange(TfrmMain& form, TArrangeKind kind);
};

// The main window's own help context number, and the property of a menu action
// that holds its item's number.
inline constexpr std::uint32_t kMainFormHelpContext = 212;
inline constexpr const char* kHelpContextProperty = "HelpContext";

}  // namespace schematic
