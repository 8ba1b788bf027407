/*
 * Drives the message box functions through a scripted handler instead of a user. A scope object
 * installs the handler, the calls under test take their answers from its queue, and the test then
 * reads back the requests it recorded. Answers have to be pushed before the box that takes them is
 * shown. The current handler outlives a single call, so every scope must end inside its own test;
 * one test relies on finding no handler at its start.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

TEST(MessageBox, ScriptedAnswersInOrderAndKeepsTheRequests) {
  // The script is declared before the scope, so it is destroyed after it and the installed pointer
  // stays valid for as long as it is installed.
  platform::ScriptedMessageBox script;
  platform::ScopedMessageBoxHandler scope(&script);
  script.Push(MsgResult::No);
  script.Push(MsgResult::Cancel);

  EXPECT_EQ(platform::ShowMessageBox("Replace?", "Confirm", MsgIcon::Question, MsgButtons::YesNoCancel),
            MsgResult::No);
  EXPECT_EQ(platform::ShowMessageBox("Go on?", "", MsgIcon::Warning, MsgButtons::OKCancel), MsgResult::Cancel);
  // The queue is empty: the default button.
  EXPECT_EQ(platform::ShowMessageBox("Again?", "", MsgIcon::None, MsgButtons::YesNo), MsgResult::Yes);
  // ShowMessage is recorded like a full request with an empty caption, no icon and only OK; the
  // blank at the end of the text is kept.
  platform::ShowMessage("The File Format Is Error ");

  const std::vector<platform::MessageRequest> expected = {
      {"Replace?", "Confirm", MsgIcon::Question, MsgButtons::YesNoCancel},
      {"Go on?", "", MsgIcon::Warning, MsgButtons::OKCancel},
      {"Again?", "", MsgIcon::None, MsgButtons::YesNo},
      {"The File Format Is Error ", "", MsgIcon::None, MsgButtons::OK},
  };
  EXPECT_EQ(script.Asked(), expected);
  // Falling back to the default on an empty queue does not count as a mismatch.
  EXPECT_EQ(script.Mismatches(), 0);
}

TEST(MessageBox, AnAnswerTheBoxDoesNotOfferIsCountedAndReplacedByTheDefault) {
  platform::ScriptedMessageBox script;
  platform::ScopedMessageBoxHandler scope(&script);
  script.Push(MsgResult::Cancel);
  script.Push(MsgResult::Ignore);
  // Cancel is taken from the queue, YesNo has no such button, so Yes comes back. Ignore is not
  // tried in its place and stays pending.
  EXPECT_EQ(platform::ShowMessageBox("x", "", MsgIcon::None, MsgButtons::YesNo), MsgResult::Yes);
  EXPECT_EQ(script.Mismatches(), 1);
  EXPECT_EQ(script.Pending(), 1u) << "the wrong answer is used up";
}

TEST(MessageBox, ScopeRestoresThePreviousHandlerAndNoHandlerGivesTheDefault) {
  ASSERT_EQ(platform::CurrentMessageBoxHandler(), nullptr);
  platform::ScriptedMessageBox outer, inner;
  {
    platform::ScopedMessageBoxHandler a(&outer);
    {
      platform::ScopedMessageBoxHandler b(&inner);
      platform::ShowMessage("inner");
    }
    EXPECT_EQ(platform::CurrentMessageBoxHandler(), &outer);
    platform::ShowMessage("outer");
  }
  EXPECT_EQ(platform::CurrentMessageBoxHandler(), nullptr);
  EXPECT_EQ(inner.Asked().size(), 1u);
  EXPECT_EQ(outer.Asked().size(), 1u);
  EXPECT_EQ(platform::ShowMessageBox("no handler", "", MsgIcon::Error, MsgButtons::RetryCancel), MsgResult::Retry);
}

TEST(MessageBox, ButtonSets) {
  struct Row {
    MsgButtons buttons;
    MsgResult defaultAnswer;
    std::vector<MsgResult> offered;
  };
  // In each row the default is also the first button offered. The last set has no plain No, only
  // NoToAll.
  const Row rows[] = {
      {MsgButtons::OK, MsgResult::OK, {MsgResult::OK}},
      {MsgButtons::OKCancel, MsgResult::OK, {MsgResult::OK, MsgResult::Cancel}},
      {MsgButtons::YesNo, MsgResult::Yes, {MsgResult::Yes, MsgResult::No}},
      {MsgButtons::YesNoCancel, MsgResult::Yes, {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}},
      {MsgButtons::RetryCancel, MsgResult::Retry, {MsgResult::Retry, MsgResult::Cancel}},
      {MsgButtons::AbortRetryIgnore, MsgResult::Abort, {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore}},
      {MsgButtons::YesNoToAllYesToAll, MsgResult::Yes, {MsgResult::Yes, MsgResult::NoToAll, MsgResult::YesToAll}},
  };
  for (const Row& row : rows) {
    const int n = static_cast<int>(row.buttons);
    EXPECT_EQ(platform::DefaultAnswer(row.buttons), row.defaultAnswer) << n;
    // Walking the raw values 1 to 10, not just the listed answers, also proves that the answers
    // missing from a row are refused.
    for (int a = 1; a <= 10; ++a) {
      const auto answer = static_cast<MsgResult>(a);
      const bool offered = std::find(row.offered.begin(), row.offered.end(), answer) != row.offered.end();
      EXPECT_EQ(platform::Offers(row.buttons, answer), offered) << n << " answer " << a;
    }
  }
}

}  // namespace
