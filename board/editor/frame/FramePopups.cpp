#include "board/editor/frame/ImgBrevanFrame.h"

#include <QMenu>

namespace board {

// The three canvas popups with the items of their tables (FramePopupChoice.cpp).
void TImgBrevanFrame::BuildPopupMenus() {
  TrackMenu = std::make_unique<QMenu>();
  TrackMenu->setObjectName("TrackMenu");
  Fig2OprateMenu = std::make_unique<QMenu>();
  Fig2OprateMenu->setObjectName("Fig2OprateMenu");
  SelFilterMenu = std::make_unique<QMenu>();
  SelFilterMenu->setObjectName("SelFilterMenu");
  SyncPopupMenus();
  ConnectSelFilterMenu();
  ConnectObjectPopup();
  ConnectTrackMenu();
  // Each popup takes the captions of the interface language as it opens.
  QObject::connect(TrackMenu.get(), &QMenu::aboutToShow, TrackMenu.get(), [this] { TrackMenuPopup(); });
  QObject::connect(Fig2OprateMenu.get(), &QMenu::aboutToShow, Fig2OprateMenu.get(),
                   [this] { Fig2OprateMenuPopup(); });
  QObject::connect(SelFilterMenu.get(), &QMenu::aboutToShow, SelFilterMenu.get(), [this] { SelFilterMenuPopup(); });
}

}  // namespace board
