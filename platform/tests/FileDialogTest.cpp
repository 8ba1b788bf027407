/*
 * Checks the two text helpers of the file dialogs, splitting a filter and completing a file name,
 * and then the dialog calls themselves. Those calls go to the handler put in scope, here a
 * scripted one that hands out pushed answers in order and records the requests. With no handler or
 * no answer left, choosing a file gives nullopt, the same as a pushed cancel.
 */
#include "platform/FileDialog.h"

#include <gtest/gtest.h>

namespace {

using platform::FileFilterEntry;

// Parts go in pairs, name then pattern. A name without a pattern is dropped, so "A|*.a|B" gives
// one entry; "*.txt;*.log" stays one pattern.
TEST(FileDialog, FiltersSplitIntoChoices) {
  const struct {
    const char* filter;
    std::vector<FileFilterEntry> entries;
  } rows[] = {
      {"Net Binary  File(*.net)|*.net|Net Protel Ascii   File(*.net)|*.net",
       {{"Net Binary  File(*.net)", "*.net"}, {"Net Protel Ascii   File(*.net)", "*.net"}}},
      {"Texts|*.txt;*.log", {{"Texts", "*.txt;*.log"}}},
      {"A|*.a|B", {{"A", "*.a"}}},
      {"", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(platform::SplitFileFilter(row.filter), row.entries) << row.filter;
}

// An extension already there is kept whatever it is: neither .pcf nor .v2 gets .PCF added.
TEST(FileDialog, AMissingExtensionIsAddedToTheFileNameOnly) {
  const struct {
    const char* path;
    const char* written;
  } rows[] = {
      {"/home/u/Amplifier", "/home/u/Amplifier.PCF"},
      {"/home/u/Amplifier.pcf", "/home/u/Amplifier.pcf"},
      {"/home/u/Amp.v2", "/home/u/Amp.v2"},
      {"/home/u/v1.0/Amplifier", "/home/u/v1.0/Amplifier.PCF"},  // a dot in the folder is no extension
      {"/home/u/.PCF", "/home/u/.PCF.PCF"},                        // nor is a leading dot
      {"Amplifier", "Amplifier.PCF"},
      {"/home/u/", "/home/u/"},  // no name: nothing to add to
  };
  for (const auto& row : rows) EXPECT_EQ(platform::AddMissingExtension(row.path, ".PCF"), row.written) << row.path;
}

TEST(FileDialog, ScriptedAnswersAndNoHandler) {
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "A|*.a"}), std::nullopt) << "without a handler nothing is chosen";

  platform::ScriptedFileDialog dialogs;
  platform::ScopedFileDialogHandler scope(&dialogs);
  dialogs.Push("/a/b.net");
  dialogs.Push(std::nullopt);
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "A|*.a"}), "/a/b.net");
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "A|*.a"}), std::nullopt);
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "A|*.a"}), std::nullopt) << "an empty script cancels";
  // Requests are recorded even when the answer is nullopt; the call made before the handler was in
  // scope is not among the three.
  ASSERT_EQ(dialogs.Asked().size(), 3u);
  EXPECT_EQ(dialogs.Asked()[0], (platform::OpenFileRequest{"Open", "A|*.a"}));
  EXPECT_TRUE(platform::OpenInTextEditor("/a/log.txt"));
  EXPECT_EQ(dialogs.Opened(), std::vector<std::string>{"/a/log.txt"});
}

TEST(FileDialog, SaveDialogsAnswerFromTheirOwnQueue) {
  const platform::SaveFileRequest request{"", "A|*.a|B|*.b|", 2, "/f/", "name"};
  EXPECT_EQ(platform::ChooseSaveFile(request), std::nullopt) << "without a handler nothing is chosen";

  platform::ScriptedFileDialog dialogs;
  platform::ScopedFileDialogHandler scope(&dialogs);
  // Open and save answers queue separately, so this one must not satisfy ChooseSaveFile.
  dialogs.Push("/open/only");
  dialogs.PushSave(platform::SaveFileAnswer{"/f/x", 2});
  EXPECT_EQ(platform::ChooseSaveFile(request), (platform::SaveFileAnswer{"/f/x", 2}));
  EXPECT_EQ(platform::ChooseSaveFile(request), std::nullopt) << "an empty script cancels";
  EXPECT_EQ(dialogs.SaveAsked(), (std::vector<platform::SaveFileRequest>{request, request}));
  EXPECT_EQ(dialogs.Pending(), 1u) << "the open dialog's answer is left";
}

}  // namespace
