// The frame's side of Replace Text: the graphic texts of the current component
// collected, and one result shown, asked about and replaced.

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/SymvarFind.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace symvar {

void TImgSymvarFrame::CollectReplaceMatches(const std::string& search, const std::string& replacement,
                                            std::int32_t documentIndex, schematic::TFindTextsys* results,
                                            std::uint8_t whole) {
  // Kept for ShowReplaceMatch, which replaces with the texts of the latest call. They are stored
  // ahead of the checks, so they change even when nothing can be collected.
  ReplaceSearchText = search.substr(0, 255);
  ReplaceText = replacement.substr(0, 255);
  ReplaceResults = results;
  if (Library == nullptr || results == nullptr || CurrentComponent == nullptr) return;
  for (std::int32_t p = 0; p < CurrentComponent->GetPartListCount(); ++p) {
    const schematic::TPart* part = CurrentComponent->GetPart(p);
    if (part == nullptr) continue;
    // Each part fills a list of its own, so that the component's id can be put on the copies
    // before they join the shared list.
    schematic::TFindTextsys found;
    part->FindGraphicTexts(ReplaceSearchText, whole, part->GetId(), documentIndex, found);
    for (std::int32_t k = 0; k < found.GetCount(); ++k) {
      schematic::TFoundText hit = *found.GetItem(k);
      hit.ComponentNo = CurrentComponent->GetId();
      results->Add(&hit);
    }
  }
}

void TImgSymvarFrame::ShowReplaceMatch(std::int32_t index, std::uint8_t ask) {
  // The answer leaves through this field; it stays 0 on each return before the question.
  ReplaceAnswer = 0;
  if (ReplaceResults == nullptr || index < 0 || index >= ReplaceResults->GetCount()) return;
  const schematic::TFoundText& hit = *ReplaceResults->GetItem(index);
  // Shown as a find result is: its component and part current, the view around it.
  schematic::TFindTextsys* findResults = FindResults;
  FindResults = ReplaceResults;
  ShowFindMatch(index);
  // Put back ahead of the returns below, which would otherwise leave the frame's find list
  // pointing at the replace results.
  FindResults = findResults;
  // The text is looked up by id in the current part, so the component on display must be the one
  // the hit came from.
  if (CurrentPart == nullptr || CurrentComponent == nullptr || CurrentComponent->GetId() != hit.ComponentNo) return;
  schematic::TText* text = CurrentPart->FindText(hit.ObjectId);
  if (text == nullptr) return;
  if (ask == 1) {
    const TRect box = text->GetBoundRect();
    const platform::CanvasPoint at = WorldToDesktop(TPoint{box.Right, box.Bottom});
    // Without a question handler the answer is Cancel, which leaves the text alone and stops a
    // Find Next walk.
    ReplaceAnswer = AskReplaceQuestion ? AskReplaceQuestion("Replace this occurrence " + ReplaceSearchText + " ?", at)
                                       : kAnswerCancel;
    if (ReplaceAnswer != kAnswerYes) return;
  }
  const std::string replaced = ReplaceOccurrences(text->GetText(), ReplaceSearchText, ReplaceText);
  // An unchanged text gets no undo step, modified mark or redraw, for instance when search text
  // and replacement are equal.
  if (replaced == text->GetText()) return;
  // Has to precede SetText, as the undo step needs the text's old state.
  UndoLog->RecordBefore(text, 1);
  text->SetText(replaced);
  Library->SetModified(1);
  Refresh();
}

}  // namespace symvar
