#pragma once
// Message boxes: a fixed text with a caption, an icon and a set of buttons, answered
// by the button pressed. Model code asks through the free functions below; the
// process's current handler shows the box: a QMessageBox in the programs
// (platform/qt/QtMessageBox.h), a scripted answer in tests (ScriptedMessageBox).

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class MsgIcon : std::uint8_t { None, Information, Warning, Error, Question };

// The buttons, in the order the box shows them; the first is the default button.
enum class MsgButtons : std::uint8_t { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, YesNoToAllYesToAll, YesNoCancelAll };

// The button pressed, with the Windows IDOK.. values.
enum class MsgResult : std::uint8_t { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, All = 8, NoToAll = 9, YesToAll = 10 };

struct MessageRequest {
  std::string Text;
  std::string Caption;
  MsgIcon Icon = MsgIcon::None;
  MsgButtons Buttons = MsgButtons::OK;
  // A box placed by its caller: its top-left corner at (Left, Top) on the screen.
  bool Placed = false;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  // The button that Enter presses, when not the first: a question whose Yes
  // destroys work for good names No.
  std::optional<MsgResult> Default;
  bool operator==(const MessageRequest&) const = default;
};

// The answer of a box whose default button is pressed: the first button, or the
// request's own default where the box offers it.
MsgResult DefaultAnswer(MsgButtons buttons);
MsgResult DefaultAnswer(const MessageRequest& request);
// Whether the box offers the answer.
bool Offers(MsgButtons buttons, MsgResult answer);

class MessageBoxHandler {
 public:
  virtual ~MessageBoxHandler() = default;
  // Shows the box and waits for a button; returns one of the box's buttons.
  virtual MsgResult Ask(const MessageRequest& request) = 0;
};

// Makes the handler current for the whole process (nullptr: none) and returns the
// previous one. The caller keeps ownership and keeps the handler alive while current.
MessageBoxHandler* SetMessageBoxHandler(MessageBoxHandler* handler);
MessageBoxHandler* CurrentMessageBoxHandler();

// Asks the current handler. Without one, the text goes to standard error and the
// answer is the default button's.
MsgResult ShowMessageBox(std::string_view text, std::string_view caption, MsgIcon icon = MsgIcon::None,
                         MsgButtons buttons = MsgButtons::OK);
// As ShowMessageBox, with `defaultButton` the button that Enter presses.
MsgResult ShowMessageBox(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                         MsgResult defaultButton);
// As ShowMessageBox, with the box's top-left corner at (left, top) on the screen.
MsgResult ShowMessageBoxAt(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                           std::int32_t left, std::int32_t top);
// A message with an OK button, no icon and an empty caption (the program's title).
void ShowMessage(std::string_view text);
// A confirmation: the question icon, the caption "Confirm", Yes and No.
MsgResult ConfirmYesNo(std::string_view text);

// Makes a handler current for a scope and puts the previous one back.
class ScopedMessageBoxHandler {
 public:
  explicit ScopedMessageBoxHandler(MessageBoxHandler* handler) : previous_(SetMessageBoxHandler(handler)) {}
  ~ScopedMessageBoxHandler() { SetMessageBoxHandler(previous_); }
  ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
  ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

 private:
  MessageBoxHandler* previous_;
};

// For tests: answers from a queue and keeps every request. With the queue empty, or
// with a queued answer that the box does not offer, it answers the default button
// (and counts the latter in Mismatches).
class ScriptedMessageBox : public MessageBoxHandler {
 public:
  void Push(MsgResult answer) { answers_.push_back(answer); }
  MsgResult Ask(const MessageRequest& request) override;

  const std::vector<MessageRequest>& Asked() const { return asked_; }
  std::size_t Pending() const { return answers_.size(); }
  int Mismatches() const { return mismatches_; }
  void Clear();

 private:
  std::deque<MsgResult> answers_;
  std::vector<MessageRequest> asked_;
  int mismatches_ = 0;
};

}  // namespace platform
