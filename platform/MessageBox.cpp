/*
 * Turns each message call into one MessageRequest and passes it to the handler held in a
 * process-wide atomic pointer. The showing functions differ only in the request fields they fill;
 * the file-local Ask then picks the handler or the standard error fallback. DefaultAnswer and
 * Offers hold the button rules that the fallback and the scripted handler share, so a new button
 * set needs a case in both.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace platform {

namespace {

std::atomic<MessageBoxHandler*> g_handler{nullptr};

}  // namespace

MsgResult DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgResult::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::YesNoToAllYesToAll:
    case MsgButtons::YesNoCancelAll: return MsgResult::Yes;
  }
  return MsgResult::OK;
}

MsgResult DefaultAnswer(const MessageRequest& request) {
  // A requested default counts only if the box has that button: No on an OKCancel box is ignored
  // and the answer is OK.
  if (request.Default && Offers(request.Buttons, *request.Default)) return *request.Default;
  return DefaultAnswer(request.Buttons);
}

bool Offers(MsgButtons buttons, MsgResult answer) {
  switch (buttons) {
    case MsgButtons::OK: return answer == MsgResult::OK;
    case MsgButtons::OKCancel: return answer == MsgResult::OK || answer == MsgResult::Cancel;
    case MsgButtons::YesNo: return answer == MsgResult::Yes || answer == MsgResult::No;
    case MsgButtons::YesNoCancel:
      return answer == MsgResult::Yes || answer == MsgResult::No || answer == MsgResult::Cancel;
    case MsgButtons::RetryCancel: return answer == MsgResult::Retry || answer == MsgResult::Cancel;
    case MsgButtons::AbortRetryIgnore:
      return answer == MsgResult::Abort || answer == MsgResult::Retry || answer == MsgResult::Ignore;
    case MsgButtons::YesNoToAllYesToAll:
      // Plain No is not in this set, so a default or scripted No falls back to Yes.
      return answer == MsgResult::Yes || answer == MsgResult::NoToAll || answer == MsgResult::YesToAll;
    case MsgButtons::YesNoCancelAll:
      return answer == MsgResult::Yes || answer == MsgResult::No || answer == MsgResult::Cancel ||
             answer == MsgResult::All;
  }
  return false;
}

// The swap is one atomic step, so the caller gets exactly the handler it replaced and can put it
// back later.
MessageBoxHandler* SetMessageBoxHandler(MessageBoxHandler* handler) { return g_handler.exchange(handler); }

MessageBoxHandler* CurrentMessageBoxHandler() { return g_handler.load(); }

namespace {

MsgResult Ask(const MessageRequest& request) {
  // Loaded once, so the null test and the call use the same pointer even if another thread swaps
  // the handler in between.
  if (MessageBoxHandler* handler = g_handler.load()) return handler->Ask(request);
  std::fprintf(stderr, "%s%s%s\n", request.Caption.c_str(), request.Caption.empty() ? "" : ": ",
               request.Text.c_str());
  return DefaultAnswer(request);
}

}  // namespace

MsgResult ShowMessageBox(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) {
  return Ask({std::string(text), std::string(caption), icon, buttons});
}

MsgResult ShowMessageBox(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                         MsgResult defaultButton) {
  MessageRequest request{std::string(text), std::string(caption), icon, buttons};
  request.Default = defaultButton;
  return Ask(request);
}

MsgResult ShowMessageBoxAt(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                           std::int32_t left, std::int32_t top) {
  // The values follow the field order of MessageRequest; true is Placed.
  return Ask({std::string(text), std::string(caption), icon, buttons, true, left, top});
}

void ShowMessage(std::string_view text) { ShowMessageBox(text, {}, MsgIcon::None, MsgButtons::OK); }

MsgResult ConfirmYesNo(std::string_view text) {
  return ShowMessageBox(text, "Confirm", MsgIcon::Question, MsgButtons::YesNo);
}

MsgResult ScriptedMessageBox::Ask(const MessageRequest& request) {
  asked_.push_back(request);
  if (answers_.empty()) return DefaultAnswer(request);
  const MsgResult answer = answers_.front();
  answers_.pop_front();
  // The answer has already left the queue, so a mismatch uses it up and the later answers stay in
  // step with their boxes.
  if (Offers(request.Buttons, answer)) return answer;
  ++mismatches_;
  return DefaultAnswer(request);
}

void ScriptedMessageBox::Clear() {
  answers_.clear();
  asked_.clear();
  mismatches_ = 0;
}

}  // namespace platform
