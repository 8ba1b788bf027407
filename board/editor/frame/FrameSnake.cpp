#include "board/editor/frame/ImgBrevanFrame.h"
