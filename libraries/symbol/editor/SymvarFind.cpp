/*
 * Runs the symbol editor's text searches through the host: a dialog fills the settings, the host
 * collects matches into a shared result list, and the first result is shown or asked about.
 * FindActive and ReplaceActive record which search Find Next continues, and starting one switches
 * the other off. Results are addressed by their place in the list and carry the index of their
 * document, so the document keys noted at the start are compared before Find Next goes on.
 */
#include "libraries/symbol/editor/SymvarFind.h"

namespace symvar {

namespace {

// Holds the arrow-key cursor moves off while a command may show a dialog.
class TArrowKeysOff {
 public:
  explicit TArrowKeysOff(TSymvarFindHost& host) : host_(host) { host_.SetArrowKeysEnabled(0); }
  // Runs on every way out of a command, early returns included. It enables the keys outright
  // instead of restoring an earlier state, so nested holders would switch them on too early.
  ~TArrowKeysOff() { host_.SetArrowKeysEnabled(1); }
  TArrowKeysOff(const TArrowKeysOff&) = delete;
  TArrowKeysOff& operator=(const TArrowKeysOff&) = delete;

 private:
  TSymvarFindHost& host_;
};

// Gives -1 for a missing item or a document index outside 0..documents-1, so callers test for a
// negative value before handing the index to the host.
std::int32_t DocumentOf(const schematic::TFindTextsys& results, std::int32_t index, std::int32_t documents) {
  const schematic::TFoundText* item = results.GetItem(index);
  if (item == nullptr || item->DocumentIndex < 0 || item->DocumentIndex >= documents) return -1;
  return item->DocumentIndex;
}

// The result's document made the active one (window in front, tab chosen).
void BringForward(TSymvarFindHost& host, std::int32_t document) {
  if (host.ActiveDocument() != document) host.ActivateDocument(document);
}

}  // namespace

std::string NotFoundMessage(const std::string& text) { return "Search String \"" + text + " \"not Found"; }

std::string ReplaceOccurrences(const std::string& text, const std::string& find, const std::string& with) {
  // An empty pattern is found at position 0 again and again, so the loop below would never
  // advance. The cut to 255 bytes still applies.
  if (find.empty()) return text.substr(0, 255);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out += with;
    // Goes on behind the match in the source text, so inserted text is not searched again: "aaa"
    // with "aa" replaced by "a" gives "aa".
    from = at + find.size();
  }
  out.append(text, from, std::string::npos);
  return out.substr(0, 255);
}

void TSymvarFind::FindText(TSymvarFindHost& host) {
  if (host.ActiveDocument() < 0) return;
  TArrowKeysOff keys(host);
  RunFindText(host);
}

void TSymvarFind::ReplaceText(TSymvarFindHost& host) {
  if (host.ActiveDocument() < 0) return;
  TArrowKeysOff keys(host);
  RunReplaceText(host);
}

void TSymvarFind::FindNext(TSymvarFindHost& host) {
  if (host.ActiveDocument() < 0) return;
  TArrowKeysOff keys(host);
  // Must come before either list is used. ForgetResults clears both active flags, so neither
  // branch below runs after it.
  if (DocumentsMoved(host)) ForgetResults();
  if (FindActive == 1) FindNextFind(host);
  if (ReplaceActive == 1) FindNextReplace(host);
}

void TSymvarFind::NoteDocuments(TSymvarFindHost& host) {
  SearchedDocuments.clear();
  for (std::int32_t d = 0; d < host.DocumentCount(); ++d) SearchedDocuments.push_back(host.DocumentKey(d));
}

bool TSymvarFind::DocumentsMoved(TSymvarFindHost& host) const {
  const std::int32_t count = host.DocumentCount();
  // Only the noted places are compared, so a document added at the end does not end the search.
  // With A, B, C noted and B closed, place 1 now holds C and the answer is true.
  for (std::size_t d = 0; d < SearchedDocuments.size(); ++d) {
    const auto index = static_cast<std::int32_t>(d);
    if (index >= count || host.DocumentKey(index) != SearchedDocuments[d]) return true;
  }
  return false;
}

void TSymvarFind::ForgetResults() {
  FindResults.Clear();
  ReplaceResults.Clear();
  FindIndex = 0;
  ReplaceIndex = 0;
  FindActive = 0;
  ReplaceActive = 0;
  Replaced.clear();
}

// A cancelled dialog leaves the last search, its results and its place as they were.
void TSymvarFind::RunFindText(TSymvarFindHost& host) {
  if (!host.RunFindDialog(FindString, FindWholeWords, FindScope)) return;
  FindIndex = 0;
  FindResults.Clear();
  // Set before anything is collected, so a search without results is active too; FindNextFind
  // copes with the empty list.
  FindActive = 1;
  ReplaceActive = 0;
  NoteDocuments(host);
  const std::int32_t active = host.ActiveDocument();
  if (FindScope == kScopeCurrentDocument) {
    host.CollectFindMatches(active, FindString, FindWholeWords, FindResults);
  } else if (FindScope == kScopeOpenDocuments) {
    for (std::int32_t d = 0; d < host.DocumentCount(); ++d)
      host.CollectFindMatches(d, FindString, FindWholeWords, FindResults);
  } else {
    return;
  }
  const std::int32_t first = DocumentOf(FindResults, 0, host.DocumentCount());
  if (first < 0) {
    host.ShowInformation(NotFoundMessage(FindString));
    return;
  }
  BringForward(host, first);
  host.ShowFindMatch(first, 0);
}

void TSymvarFind::RunReplaceText(TSymvarFindHost& host) {
  if (!host.RunReplaceDialog(ReplaceFindString, ReplaceWithString, ReplaceWholeWords, ReplaceScope, ReplaceAllText))
    return;
  ReplaceResults.Clear();
  ReplaceActive = 1;
  FindActive = 0;
  ReplaceIndex = 0;
  NoteDocuments(host);
  const std::int32_t active = host.ActiveDocument();
  if (ReplaceScope == kScopeCurrentDocument) {
    host.CollectReplaceMatches(active, ReplaceFindString, ReplaceWithString, ReplaceResults, ReplaceWholeWords);
  } else if (ReplaceScope == kScopeOpenDocuments) {
    for (std::int32_t d = 0; d < host.DocumentCount(); ++d)
      host.CollectReplaceMatches(d, ReplaceFindString, ReplaceWithString, ReplaceResults, ReplaceWholeWords);
  } else {
    return;
  }
  // Sized before the first question, because AskAt records a Yes only within the bounds of
  // Replaced.
  Replaced.assign(static_cast<std::size_t>(ReplaceResults.GetCount()), 0);
  if (ReplaceResults.GetCount() == 0) {
    host.ShowInformation(NotFoundMessage(ReplaceFindString));
    return;
  }
  // The first result is asked about even when ReplaceAllText is set; that flag only changes how
  // Find Next walks.
  if (AskAt(host, 0) == kAnswerAll) ReplaceEverything(host);
}

void TSymvarFind::FindNextFind(TSymvarFindHost& host) {
  const std::int32_t count = FindResults.GetCount();
  // With three results the index runs 0, 1, 2, 0. With none it goes back to 0 before the return
  // below.
  if (++FindIndex >= count) FindIndex = 0;
  if (count == 0) return;
  const std::int32_t document = DocumentOf(FindResults, FindIndex, host.DocumentCount());
  if (document < 0) return;
  if (FindScope == kScopeCurrentDocument) {
    BringForward(host, document);
    host.ShowFindMatch(document, FindIndex);
  } else if (FindScope == kScopeOpenDocuments && count > 1) {
    host.ActivateDocument(document);
    host.ShowFindMatch(document, FindIndex);
    host.RefillComponentList();
  }
}

void TSymvarFind::FindNextReplace(TSymvarFindHost& host) {
  const std::int32_t count = ReplaceResults.GetCount();
  if (count == 0) return;
  if (ReplaceScope != kScopeCurrentDocument && ReplaceScope != kScopeOpenDocuments) return;
  if (ReplaceAllText == 1) {
    // Each Find Next walks from the second result to the last.
    for (std::int32_t e = 1; e < count; ++e) {
      const std::int16_t answer = AskAt(host, e);
      if (answer == kAnswerCancel) {
        // Cancel turns the walk into single steps. A Cancel at e = 3 stores 2, which the increment
        // at the end of this method makes 3 again, so the next Find Next repeats the cancelled
        // question.
        ReplaceAllText = 0;
        ReplaceIndex = e - 1;
        return;
      }
      if (answer == kAnswerAll) {
        ReplaceEverything(host);
        return;
      }
    }
    return;
  }
  if (++ReplaceIndex >= count) ReplaceIndex = 0;
  if (AskAt(host, ReplaceIndex) == kAnswerAll) ReplaceEverything(host);
}

std::int16_t TSymvarFind::AskAt(TSymvarFindHost& host, std::int32_t e) {
  ReplaceIndex = e;
  const std::int32_t document = ReplaceDocument(e, host.DocumentCount());
  // 0 matches none of the kAnswer values, so a walk simply passes on to the next result.
  if (document < 0) return 0;
  BringForward(host, document);
  const std::int16_t answer = host.ShowReplaceMatch(document, e, 1);
  if (answer == kAnswerYes && static_cast<std::size_t>(e) < Replaced.size()) Replaced[static_cast<std::size_t>(e)] = 1;
  return answer;
}

// Starts at 0 and not at ReplaceIndex: results answered with No earlier are replaced as well,
// since only a Yes or an earlier run of this method sets Replaced.
void TSymvarFind::ReplaceEverything(TSymvarFindHost& host) {
  const std::int32_t count = ReplaceResults.GetCount();
  Replaced.resize(static_cast<std::size_t>(count), 0);
  host.BeginReplaceAll();
  for (std::int32_t j = 0; j < count; ++j) {
    const std::int32_t document = ReplaceDocument(j, host.DocumentCount());
    if (document < 0 || Replaced[static_cast<std::size_t>(j)] == 1) continue;
    host.ShowReplaceMatch(document, j, 0);
    Replaced[static_cast<std::size_t>(j)] = 1;
  }
  host.EndReplaceAll();
  // One past the last result, so the next single step wraps to 0.
  ReplaceIndex = count;
}

std::int32_t TSymvarFind::ReplaceDocument(std::int32_t index, std::int32_t documents) const {
  return DocumentOf(ReplaceResults, index, documents);
}

}  // namespace symvar
