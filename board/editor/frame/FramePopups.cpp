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
}

}  // namespace board
