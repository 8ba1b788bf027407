#pragma once
// A label whose text marks a key with "&" ("&Designator") shows the letter
// underlined and moves the focus to its control only when it has a buddy;
// without one Qt draws the "&" itself. Dialogs lay their labels out beside
// their controls, so the buddy is the widget to the label's right in its grid
// (or the field of its form row).

class QObject;
class QString;
class QWidget;

namespace platform {

// True when the text holds a mnemonic: "&" followed by a character other than
// "&" or a blank ("&&" is a plain "&", "Errors & Warnings" has none).
bool HasMnemonic(const QString& text);

// Gives every label under the window that shows a mnemonic and has no buddy
// the control beside it, when its layout has one there.
void BindLabelMnemonics(QWidget& window);

// Binds the labels of every window as it is shown, for the whole program.
void InstallLabelMnemonicBinder(QObject& application);

}  // namespace platform
