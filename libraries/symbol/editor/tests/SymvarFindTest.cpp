// The find and replace commands' walk over the open libraries, without windows: a
// host of three documents that records what the commands ask of the windows and the
// frames, and answers the dialogs and the replace questions from a script.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "libraries/symbol/editor/SymvarFind.h"

namespace {

using namespace symvar;

// Runs the find, replace and find-next commands of TSymvarFind against a fake host and judges them
// by the calls they make back. The host stands in for the open libraries, the dialogs and the
// replace questions; a test sets the dialog answers, queues the question answers and then gives
// one command. Meanwhile the host notes what it is asked to do in a trace and edits its own texts
// where a replace goes through. The trace is compared as one string, so the order of calls is
// tested too. Match lists belong to the test, are filled by the host and are later read back by
// index.
struct FakeText {
  std::int32_t component;
  std::string text;
};

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for a negative char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Documents are addressed by position, which shifts when a window closes, while keys name a window
// for as long as it lives. The two vectors must therefore change together.
class FakeHost : public TSymvarFindHost {
 public:
  // Three libraries: the second holds no "R".
  std::vector<std::vector<FakeText>> documents = {
      {{1, "R1"}, {1, "VCC"}, {2, "R2"}}, {{1, "U1"}}, {{3, "R3"}, {3, "RR"}}};
  std::vector<std::uintptr_t> keys = {100, 101, 102};
  // Starts on the library without an "R", so a search over the open documents has to bring
  // document 0 to the front before it can show its first match.
  std::int32_t active = 1;
  std::vector<std::string> trace;
  std::deque<std::int16_t> answers;
  // Balance of the switch-off and switch-on calls for the arrow keys. Zero after a command means
  // that each switch-off was matched; one call too many in either direction leaves it non-zero.
  std::int32_t keysOff = 0;
  // What the dialogs answer next.
  bool dialogOk = true;
  std::string dialogText, dialogWith = "Q", dialogScope;
  std::uint8_t dialogWhole = 0, dialogAll = 0;

  std::int32_t DocumentCount() override { return static_cast<std::int32_t>(documents.size()); }
  std::int32_t ActiveDocument() override { return active; }
  // Uses at(), so a stale document number throws and fails the test instead of reading past the
  // vector.
  std::uintptr_t DocumentKey(std::int32_t document) override { return keys.at(static_cast<std::size_t>(document)); }
  // The window of a document closed: the later ones move up a place.
  void Close(std::int32_t document) {
    documents.erase(documents.begin() + document);
    keys.erase(keys.begin() + document);
    // Some window has to be active after a close, and the host settles on the first. A search that
    // now starts in document 0 therefore needs no "front" line.
    active = 0;
  }
  // A new window after the others.
  void Open() {
    documents.push_back({{4, "R4"}});
    // New keys start above 200 and cannot meet the initial 100 to 102: with three windows open the
    // next one gets 203. A reused key would make a new window pass for a closed one.
    keys.push_back(200 + keys.size());
  }
  void ActivateDocument(std::int32_t document) override {
    active = document;
    Note("front " + std::to_string(document));
  }
  void RefillComponentList() override { Note("list"); }
  void SetArrowKeysEnabled(std::uint8_t on) override { keysOff += on == 0 ? 1 : -1; }

  // Appends the matches of one document to the shared list, so result indexes run on across
  // documents. Searching "R" gives 0 and 1 in document 0, nothing in document 1, and 2 and 3 in
  // document 2; that is why the traces say "2:2" for the first match of the third library.
  void Collect(std::int32_t document, const std::string& text, std::uint8_t whole, schematic::TFindTextsys& results) {
    const std::vector<FakeText>& texts = documents.at(static_cast<std::size_t>(document));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string have = Lower(texts[i].text), want = Lower(text);
      // Both sides are in lower case, so "r" finds "R1". With whole set to 1 the complete text
      // must be equal: "rr" matches "RR", but "R" does not.
      if (whole == 1 ? have != want : have.find(want) == std::string::npos) continue;
      schematic::TFoundText hit;
      hit.Kind = 16;
      // The object id is the position of the text inside its document, not the result index. "R2"
      // is result 1 but object 2, because "VCC" lies between; ShowReplaceMatch needs this id to
      // find the text again.
      hit.ObjectId = static_cast<std::int32_t>(i);
      hit.SecondaryNo = 1;
      hit.DocumentIndex = document;
      hit.ComponentNo = texts[i].component;
      results.Add(&hit);
    }
    // Remembers the list for ShowReplaceMatch, which gets only an index. The list is not owned
    // here and must outlive the replace calls.
    found = &results;
  }
  void CollectFindMatches(std::int32_t document, const std::string& text, std::uint8_t whole,
                          schematic::TFindTextsys& results) override {
    Collect(document, text, whole, results);
  }
  void ShowFindMatch(std::int32_t document, std::int32_t index) override {
    Note("show " + std::to_string(document) + ":" + std::to_string(index));
  }
  void CollectReplaceMatches(std::int32_t document, const std::string& text, const std::string& with,
                             schematic::TFindTextsys& results, std::uint8_t whole) override {
    search = text;
    replacement = with;
    Collect(document, text, whole, results);
  }
  // Asks when ask is 1 and replaces on Yes; with ask 0 it replaces at once and returns 0. An
  // answer of All changes nothing here: the command has to call again with ask 0, which gives the
  // trace "ask 0:0 all; replace 0:0". CollectReplaceMatches must have run before, since it sets
  // the list and both strings.
  std::int16_t ShowReplaceMatch(std::int32_t document, std::int32_t index, std::uint8_t ask) override {
    const std::string at = std::to_string(document) + ":" + std::to_string(index);
    std::int16_t answer = 0;
    if (ask == 1) {
      // With the queue empty the answer is No, so an unexpected question changes no text but still
      // shows up in the trace.
      answer = answers.empty() ? kAnswerNo : answers.front();
      if (!answers.empty()) answers.pop_front();
      Note("ask " + at + (answer == kAnswerYes ? " yes" : answer == kAnswerNo ? " no" : answer == kAnswerAll ? " all" : " cancel"));
    } else {
      Note("replace " + at);
    }
    if (ask == 0 || answer == kAnswerYes) {
      const schematic::TFoundText* hit = found->GetItem(index);
      std::string& text = documents.at(static_cast<std::size_t>(hit->DocumentIndex))
                              .at(static_cast<std::size_t>(hit->ObjectId))
                              .text;
      // Continues behind the inserted text, so a replacement that contains the search string is
      // not replaced again. "RR" with "R" to "Q" becomes "QQ" in two rounds. Unlike the
      // collecting, this comparison respects letter case.
      for (std::size_t p = text.find(search); p != std::string::npos; p = text.find(search, p + replacement.size()))
        text.replace(p, search.size(), replacement);
    }
    return answer;
  }
  bool RunFindDialog(std::string& text, std::uint8_t& whole, std::string& scope) override {
    Note(dialogOk ? "find dialog" : "find dialog cancelled");
    // Returns before writing the output arguments, so a cancelled dialog hands nothing over to the
    // command.
    if (!dialogOk) return false;
    text = dialogText;
    whole = dialogWhole;
    scope = dialogScope;
    return true;
  }
  bool RunReplaceDialog(std::string& text, std::string& with, std::uint8_t& whole, std::string& scope,
                        std::uint8_t& replaceAll) override {
    Note(dialogOk ? "replace dialog" : "replace dialog cancelled");
    if (!dialogOk) return false;
    text = dialogText;
    with = dialogWith;
    whole = dialogWhole;
    scope = dialogScope;
    replaceAll = dialogAll;
    return true;
  }
  void ShowInformation(const std::string& message) override { Note("info " + message); }

  std::string Texts() const {
    std::string out;
    for (const auto& document : documents) {
      for (const FakeText& text : document) out += text.text + " ";
      out += "| ";
    }
    return out;
  }
  // Empties the trace as it returns it, so the next comparison sees only what the next command
  // did.
  std::string TakeTrace() {
    std::string out;
    for (const std::string& line : trace) out += (out.empty() ? "" : "; ") + line;
    trace.clear();
    return out;
  }

 private:
  void Note(std::string line) { trace.push_back(std::move(line)); }
  schematic::TFindTextsys* found = nullptr;
  std::string search, replacement;
};

// One command of a row: 'F' Find Text, 'R' Replace Text, 'N' Find Next, 'W' the user
// makes document `document` active, 'C' the window of document `document` closed,
// 'O' a library opened in a new window, 'Z' no document active. For F and R the dialog answers with the text, scope, whole-words
// flag and "Replace All Text" given (ok false: cancelled).
struct Command {
  // The trailing fields are positional: "true, 1" sets whole words, "true, 0, 1" sets Replace All
  // Text, and "true, 0, 0, 2" names document 2 for W or C.
  char op;
  std::string text;
  std::string scope;
  std::string expected;  // the host's trace
  bool ok = true;
  std::uint8_t whole = 0;
  std::uint8_t all = 0;
  std::int32_t document = 0;
};

struct FindCase {
  const char* name;
  std::vector<Command> commands;
  // Answers for the whole row, used up in order across its commands, not per command.
  std::deque<std::int16_t> answers;
  // An empty string skips the comparison, which the row that opens and closes windows needs
  // because its set of documents changes. Rows that give kUnchanged do have it checked.
  std::string texts;  // the libraries' texts at the end; empty: unchanged
};

const std::string kCurrent = kScopeCurrentDocument;
const std::string kOpen = kScopeOpenDocuments;
const std::string kProject = kScopeProjectDocuments;
const std::string kUnchanged = "R1 VCC R2 | U1 | R3 RR | ";

// Plays each row as one session on a fresh host, so later commands depend on the search and
// position left by the earlier ones.
TEST(SymvarFind, CommandsOverThreeLibraries) {
  // In the traces a find over open documents notes "front" at each step, and its Find Next adds
  // "list", while a replace notes "front" only when the document changes. For Replace All Text,
  // Find Next starts again at result 1: after "ask 0:1 no; ask 2:2 cancel" the walk is over, and
  // the following Find Next asks just once, at 2:2, the result after the last one passed.
  const std::vector<FindCase> cases = {
      {"open documents: the first library's results first, Find Next walks them and wraps",
       {{'F', "r", kOpen, "find dialog; front 0; show 0:0"},
        {'N', "", "", "front 0; show 0:1; list"},
        {'N', "", "", "front 2; show 2:2; list"},
        {'N', "", "", "front 2; show 2:3; list"},
        {'N', "", "", "front 0; show 0:0; list"}},
       {},
       ""},
      {"current document: only the active library; Find Next wraps in it",
       {{'W', "", "", "front 2", true, 0, 0, 2},
        {'F', "R", kCurrent, "find dialog; show 2:0"},
        {'N', "", "", "show 2:1"},
        {'N', "", "", "show 2:0"}},
       {},
       ""},
      {"one result: Find Next shows it again in the current document, nothing in open documents",
       {{'F', "u1", kCurrent, "find dialog; show 1:0"},
        {'N', "", "", "show 1:0"},
        {'F', "vcc", kOpen, "find dialog; front 0; show 0:0"},
        {'N', "", "", ""}},
       {},
       ""},
      {"whole words: \"R\" alone matches no text, and the message names the text",
       {{'F', "R", kOpen, "find dialog; info Search String \"R \"not Found", true, 1},
        {'N', "", "", ""},
        {'F', "rr", kOpen, "find dialog; front 2; show 2:0", true, 1}},
       {},
       ""},
      {"not found in the current document: the message; Find Next then does nothing",
       {{'F', "VCC", kCurrent, "find dialog; info Search String \"VCC \"not Found"}, {'N', "", "", ""}},
       {},
       ""},
      {"project documents search nothing and say nothing",
       {{'F', "R", kProject, "find dialog"},
        {'N', "", "", ""},
        {'R', "R", kProject, "replace dialog"},
        {'N', "", "", ""}},
       {},
       kUnchanged},
      {"a cancelled dialog leaves the last search and its place",
       {{'F', "R", kOpen, "find dialog; front 0; show 0:0"},
        {'N', "", "", "front 0; show 0:1; list"},
        {'F', "U", kCurrent, "find dialog cancelled", false},
        {'N', "", "", "front 2; show 2:2; list"},
        {'R', "R", kOpen, "replace dialog cancelled", false},
        {'N', "", "", "front 2; show 2:3; list"}},
       {},
       kUnchanged},
      {"a result is shown in its own library when another window became active",
       {{'W', "", "", "front 0", true, 0, 0, 0},
        {'F', "R", kCurrent, "find dialog; show 0:0"},
        {'W', "", "", "front 2", true, 0, 0, 2},
        {'N', "", "", "front 0; show 0:1"}},
       {},
       ""},
      {"replace answered All replaces every result of every library without asking again",
       {{'R', "R", kOpen, "replace dialog; front 0; ask 0:0 all; replace 0:0; replace 0:1; replace 2:2; replace 2:3"},
        {'N', "", "", "ask 0:0 no"}},
       {kAnswerAll},
       "Q1 VCC Q2 | U1 | Q3 QQ | "},
      {"replace one by one: Yes, No, Yes, then Find Next wraps to the first",
       {{'R', "R", kOpen, "replace dialog; front 0; ask 0:0 yes"},
        {'N', "", "", "ask 0:1 no"},
        {'N', "", "", "front 2; ask 2:2 yes"},
        {'N', "", "", "ask 2:3 cancel"},
        {'N', "", "", "front 0; ask 0:0 no"}},
       {kAnswerYes, kAnswerNo, kAnswerYes, kAnswerCancel, kAnswerNo},
       "Q1 VCC R2 | U1 | Q3 RR | "},
      {"Replace All Text: each Find Next walks from the second result; Cancel stops the walk",
       {{'R', "R", kOpen, "replace dialog; front 0; ask 0:0 no", true, 0, 1},
        {'N', "", "", "ask 0:1 yes; front 2; ask 2:2 no; ask 2:3 yes"},
        {'N', "", "", "front 0; ask 0:1 no; front 2; ask 2:2 cancel"},
        {'N', "", "", "ask 2:2 no"}},
       {kAnswerNo, kAnswerYes, kAnswerNo, kAnswerYes, kAnswerNo, kAnswerCancel, kAnswerNo},
       "R1 VCC Q2 | U1 | R3 QQ | "},
      {"Replace All Text answered All on the walk replaces the rest",
       {{'R', "R", kOpen, "replace dialog; front 0; ask 0:0 yes", true, 0, 1},
        // the result replaced by the Yes is not replaced again
        {'N', "", "", "ask 0:1 all; replace 0:1; replace 2:2; replace 2:3"}},
       {kAnswerYes, kAnswerAll},
       "Q1 VCC Q2 | U1 | Q3 QQ | "},
      {"replace in the current document only; not found names the text to find",
       {{'W', "", "", "front 2", true, 0, 0, 2},
        {'R', "R", kCurrent, "replace dialog; ask 2:0 all; replace 2:0; replace 2:1"},
        {'R', "VCC", kCurrent, "replace dialog; info Search String \"VCC \"not Found"},
        {'N', "", "", ""}},
       {kAnswerAll},
       "R1 VCC R2 | U1 | Q3 QQ | "},
      {"a window opened after the search leaves it; a closed one ends it; without a document nothing runs",
       {{'F', "R", kOpen, "find dialog; front 0; show 0:0"},
        {'O', "", "", ""},
        {'N', "", "", "front 0; show 0:1; list"},
        {'C', "", "", "", true, 0, 0, 1},
        {'N', "", "", ""},
        {'R', "R", kOpen, "replace dialog; ask 0:0 no"},
        {'C', "", "", "", true, 0, 0, 0},
        {'N', "", "", ""},
        {'Z', "", "", ""},
        {'F', "R", kOpen, ""},
        {'R', "R", kOpen, ""},
        {'N', "", "", ""}},
       {},
       ""},
  };

  for (const FindCase& row : cases) {
    SCOPED_TRACE(row.name);
    FakeHost host;
    host.answers = row.answers;
    // Declared before the find object, so both lists are still alive when it is destroyed.
    schematic::TFindTextsys findResults, replaceResults;
    TSymvarFind find(findResults, replaceResults);
    for (std::size_t i = 0; i < row.commands.size(); ++i) {
      const Command& command = row.commands[i];
      SCOPED_TRACE("command " + std::to_string(i) + " '" + std::string(1, command.op) + "'");
      // The dialog answers are loaded before the command runs, because the command asks for them
      // while it runs. Find Next opens no dialog and leaves them unread.
      host.dialogOk = command.ok;
      host.dialogText = command.text;
      host.dialogScope = command.scope;
      host.dialogWhole = command.whole;
      host.dialogAll = command.all;
      switch (command.op) {
        case 'F': find.FindText(host); break;
        case 'R': find.ReplaceText(host); break;
        case 'N': find.FindNext(host); break;
        // The user's own window change goes through the same host method as the command's, so a W
        // row expects a "front" line too.
        case 'W': host.ActivateDocument(command.document); break;
        case 'C': host.Close(command.document); break;
        case 'O': host.Open(); break;
        case 'Z': host.active = -1; break;
      }
      EXPECT_EQ(host.TakeTrace(), command.expected);
      EXPECT_EQ(host.keysOff, 0) << "the arrow keys are on again after every command";
    }
    // Leftover answers mean that fewer questions were asked than the row scripted; too many
    // questions show in the trace instead.
    EXPECT_TRUE(host.answers.empty()) << "every scripted answer was asked for";
    if (!row.texts.empty()) EXPECT_EQ(host.Texts(), row.texts);
  }
}

// The replacing itself, without a host. The last row puts 300 letters in place of one and expects
// 255, the length at which the result is cut.
TEST(SymvarFind, ReplaceOccurrences) {
  struct Row {
    std::string text, find, with, expected;
  };
  const std::vector<Row> rows = {
      {"R1", "R", "Q", "Q1"},
      {"RRR", "RR", "X", "XR"},             // left to right, no overlap
      {"aAa", "a", "b", "bAb"},             // letter case counts
      {"ABAB", "AB", "ABAB", "ABABABAB"},   // the replacement is not searched again
      {"VCC", "", "X", "VCC"},              // nothing to find changes nothing
      {"VCC", "C", "", "V"},
      {"N", "N", std::string(300, 'x'), std::string(255, 'x')},
  };
  for (const Row& row : rows) EXPECT_EQ(ReplaceOccurrences(row.text, row.find, row.with), row.expected) << row.text;
}

TEST(SymvarFind, StateAfterSearches) {
  FakeHost host;
  schematic::TFindTextsys findResults, replaceResults;
  TSymvarFind find(findResults, replaceResults);
  host.dialogText = "R";
  host.dialogScope = kOpen;
  find.FindText(host);
  EXPECT_EQ(find.FindActive, 1);
  EXPECT_EQ(find.ReplaceActive, 0);
  ASSERT_EQ(find.FindResults.GetCount(), 4);
  // Pairs of document and component for the matches R1, R2, R3 and RR. The last two share
  // component 3 of document 2, and document 1 has no entry.
  const std::vector<std::pair<std::int32_t, std::int32_t>> owners = {{0, 1}, {0, 2}, {2, 3}, {2, 3}};
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(find.FindResults.GetItem(i)->DocumentIndex, owners[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(find.FindResults.GetItem(i)->ComponentNo, owners[static_cast<std::size_t>(i)].second) << i;
  }
  find.FindNext(host);
  EXPECT_EQ(find.FindIndex, 1);
  host.answers = {kAnswerNo};
  find.ReplaceText(host);
  // A replace takes over from the find: only one of the two is active, and that decides what Find
  // Next continues.
  EXPECT_EQ(find.FindActive, 0);
  EXPECT_EQ(find.ReplaceActive, 1);
  EXPECT_EQ(find.ReplaceIndex, 0);
  EXPECT_EQ(find.ReplaceWithString, "Q");
  host.answers = {kAnswerAll};
  find.FindNext(host);
  // All at result 1 runs through to the end and leaves the index at 4, the number of matches, one
  // past the last.
  EXPECT_EQ(find.ReplaceIndex, 4);
}

}  // namespace
