// Find Text, Replace Text and Find Next of the main window over the open libraries.
#include "libraries/symbol/editor/MainForm.h"

namespace symvar {

void TfrmMain::FindTextClick() {}
void TfrmMain::ReplaceTextClick() {}
void TfrmMain::FindNextClick() {}

}  // namespace symvar
