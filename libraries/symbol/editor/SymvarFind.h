#pragma once
// Edit > Find Text, Replace Text and Find Next of the symbol editor: which open
// libraries are searched in which order, which result is shown next, and the walk of
// the replace questions. The searching, showing and replacing in one library are its
// editing frame's; the dialogs, the message and the windows are the main window's.
// Both reach this code through TSymvarFindHost, so that it runs without a window.
//
// Every result names the document it was found in, and a result is always shown or
// replaced in that document, whichever window is active when Find Next runs.

#include <cstdint>
#include <string>
#include <vector>

#include "schematic/model/FoundText.h"

namespace symvar {

inline constexpr const char* kScopeCurrentDocument = "Current Document";
inline constexpr const char* kScopeOpenDocuments = "Open Documents";
inline constexpr const char* kScopeProjectDocuments = "Project Documents";

// The answers of the replace question.
inline constexpr std::int16_t kAnswerYes = 6;
inline constexpr std::int16_t kAnswerNo = 7;
inline constexpr std::int16_t kAnswerCancel = 2;
inline constexpr std::int16_t kAnswerAll = 8;

// "Search String "text "not Found".
std::string NotFoundMessage(const std::string& text);
// Every occurrence of `find` in `text` replaced by `with`, letter case counting, left
// to right without overlaps, the result cut to 255 bytes; an empty `find` changes
// nothing.
std::string ReplaceOccurrences(const std::string& text, const std::string& find, const std::string& with);

class TSymvarFindHost {
 public:
  virtual ~TSymvarFindHost() = default;

  // Documents are numbered 0..count-1 in the main window's list; -1 no active one.
  virtual std::int32_t DocumentCount() = 0;
  virtual std::int32_t ActiveDocument() = 0;
  // What tells one document window from another while it is open (its address).
  virtual std::uintptr_t DocumentKey(std::int32_t document) = 0;
  // Its window to the front and its tab active.
  virtual void ActivateDocument(std::int32_t document) = 0;
  // The component list filled anew for the active document.
  virtual void RefillComponentList() = 0;
  virtual void SetArrowKeysEnabled(std::uint8_t on) = 0;

  // The frame of a document: every text of the library, tagged with the document.
  virtual void CollectFindMatches(std::int32_t document, const std::string& text, std::uint8_t whole,
                                  schematic::TFindTextsys& results) = 0;
  virtual void ShowFindMatch(std::int32_t document, std::int32_t index) = 0;
  // The graphic texts of the document's current component.
  virtual void CollectReplaceMatches(std::int32_t document, const std::string& text, const std::string& with,
                                     schematic::TFindTextsys& results, std::uint8_t whole) = 0;
  // Shows result `index` there, asks (ask 1) and replaces on Yes, or replaces without
  // asking; the answer (kAnswer...), 0 when nothing was asked.
  virtual std::int16_t ShowReplaceMatch(std::int32_t document, std::int32_t index, std::uint8_t ask) = 0;
  // Around the replacements made without asking: what one part of one document
  // receives between the two becomes one undo step there.
  virtual void BeginReplaceAll() {}
  virtual void EndReplaceAll() {}

  // The dialogs write the references on OK only; false when cancelled.
  virtual bool RunFindDialog(std::string& text, std::uint8_t& whole, std::string& scope) = 0;
  virtual bool RunReplaceDialog(std::string& text, std::string& with, std::uint8_t& whole, std::string& scope,
                                std::uint8_t& replaceAll) = 0;
  virtual void ShowInformation(const std::string& message) = 0;
};

// The two result lists are the main window's, handed to every frame for its life:
// a new search empties its list rather than replacing it.
class TSymvarFind {
 public:
  TSymvarFind(schematic::TFindTextsys& findResults, schematic::TFindTextsys& replaceResults)
      : FindResults(findResults), ReplaceResults(replaceResults) {}
  TSymvarFind(const TSymvarFind&) = delete;
  TSymvarFind& operator=(const TSymvarFind&) = delete;

  void FindText(TSymvarFindHost& host);
  void ReplaceText(TSymvarFindHost& host);
  void FindNext(TSymvarFindHost& host);
  // Ends the last search: Find Next does nothing until the next one.
  void ForgetResults();

  std::string FindString;
  std::uint8_t FindWholeWords = 0;
  std::string FindScope = kScopeCurrentDocument;
  schematic::TFindTextsys& FindResults;
  std::int32_t FindIndex = 0;
  std::uint8_t FindActive = 0;

  std::string ReplaceFindString;
  std::string ReplaceWithString;
  std::uint8_t ReplaceWholeWords = 0;
  std::uint8_t ReplaceAllText = 0;
  std::string ReplaceScope = kScopeCurrentDocument;
  schematic::TFindTextsys& ReplaceResults;
  std::int32_t ReplaceIndex = 0;
  std::uint8_t ReplaceActive = 0;

 private:
  std::vector<std::uintptr_t> SearchedDocuments;
  // 1 for each replace result already replaced by a Yes: replacing everything
  // passes it by, so that no text is replaced twice.
  std::vector<std::uint8_t> Replaced;
  // Results name documents by their place in the main window's list; when a window
  // searched has closed since, the places have moved and the search ends.
  void NoteDocuments(TSymvarFindHost& host);
  bool DocumentsMoved(TSymvarFindHost& host) const;
  void RunFindText(TSymvarFindHost& host);
  void RunReplaceText(TSymvarFindHost& host);
  void FindNextFind(TSymvarFindHost& host);
  void FindNextReplace(TSymvarFindHost& host);
  // Result e's document brought forward, ReplaceIndex e, the question there.
  std::int16_t AskAt(TSymvarFindHost& host, std::int32_t e);
  // Every replace result in its own document without asking; ReplaceIndex the count.
  void ReplaceEverything(TSymvarFindHost& host);
  std::int32_t ReplaceDocument(std::int32_t index, std::int32_t documents) const;
};

}  // namespace symvar
