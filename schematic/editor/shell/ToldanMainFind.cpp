// Edit > Find Text, Replace Text and Find Next, and Tools > Replace FootPrint Text:
// which sheets are searched in which order, the results shown one after another
// and the replace questions walked. Each sheet's frame searches and replaces.

#include <QMessageBox>
#include <QPushButton>

#include <set>

#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {

namespace {

// The scope strings are compared by value. ScopeDocuments falls back to the active document for a
// string it doesn't know, while the menu handlers activate a result's window for every string
// other than this one, so a new scope needs a branch in ScopeDocuments.
constexpr std::string_view kCurrentDocument = "Current Document";
constexpr std::string_view kOpenDocuments = "Open Documents";
constexpr std::string_view kProjectDocuments = "Project Documents";

void ShowNotFound(const std::string& text) {
  platform::ShowMessageBox("Search String \"" + text + " \"not Found", "Information",
                           platform::MsgIcon::Information, platform::MsgButtons::OK);
}

// The answer travels as a number: 6 for Yes, 7 for No, 8 for All and 2 for Cancel. AskAbout acts
// on 8 and FindText2Click stops its run on 2, so these values have to stay in step with both. A
// box closed without Yes, No or All also ends as 2.
std::uint16_t AskWithBox(QWidget* parent, const std::string& question, std::int32_t x, std::int32_t y) {
  QMessageBox box(QMessageBox::Information, QString(), QString::fromStdString(question), QMessageBox::NoButton,
                  parent);
  QPushButton* yes = box.addButton(QMessageBox::Yes);
  QPushButton* no = box.addButton(QMessageBox::No);
  QPushButton* all = box.addButton("All", QMessageBox::YesRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.move(x, y);
  box.exec();
  if (box.clickedButton() == yes) return 6;
  if (box.clickedButton() == no) return 7;
  if (box.clickedButton() == all) return 8;
  (void)cancel;
  return 2;
}

}  // namespace

namespace {

// The searched documents of a scope, in search order (slots of open windows). The
// project's closed documents are opened first.
std::vector<std::int32_t> ScopeDocuments(TfrmMain& form, std::string_view scope) {
  std::vector<std::int32_t> documents;
  if (scope == kOpenDocuments) {
    for (std::int32_t i = 0; i < form.DocumentCount(); ++i) documents.push_back(i);
  } else if (scope == kProjectDocuments) {
    TSchProject* project = form.CurrentProject;
    if (project == nullptr) return documents;
    // Opening and collecting are two separate passes, so a slot is read only once all the opening
    // is over. An entry that still has no slot within the open windows, for instance because its
    // file did not open, is left out of the search.
    for (std::int32_t i = 0; i < project->GetEntryCount(); ++i) {
      TToldanCon* entry = project->GetEntry(i);
      if (entry->GetWindowIndex() == TToldanCon::kNoWindow) form.OpenNativeFile(entry->GetFolder(), entry->GetName());
    }
    for (std::int32_t i = 0; i < project->GetEntryCount(); ++i) {
      const std::int32_t slot = project->GetEntry(i)->GetWindowIndex();
      if (slot >= 0 && slot < form.DocumentCount()) documents.push_back(slot);
    }
  } else {
    // With no active document the list stays empty, and the callers then report the text as not
    // found.
    const std::int32_t active = form.GetActiveDocumentIndex();
    if (active >= 0) documents.push_back(active);
  }
  return documents;
}

}  // namespace

void TfrmMain::FindText1Click() {
  TSchPCBFrame* active = ActiveFrame();
  if (active == nullptr) return;
  SetFrameKeyboardCursor(false);
  TFrmFindTextdialog dialog(this);
  dialog.InitInfo(SearchText, FindWholeWords, Workspace->GetLanguageName(), FindScope);
  const bool ok = RunModal(dialog) == QDialog::Accepted;
  SetFrameKeyboardCursor(true);
  // Cancelling leaves the earlier results, cursor and mode alone, so Find Next can carry on with
  // the previous search.
  if (!ok) return;
  FindResults = std::make_unique<TFindTextsys>();
  // FindActive and ReplaceActive are set as a pair, one on and the other off, because
  // FindText2Click tests both in turn and would otherwise step through two result lists on one
  // command.
  FindActive = 1;
  ReplaceActive = 0;
  FindCursor = 0;
  // All frames are handed the same result list along with their own slot. A result's index
  // therefore counts across documents, and its DocumentIndex tells which frame has to show it.
  for (std::int32_t slot : ScopeDocuments(*this, FindScope))
    if (TSchPCBFrame* frame = DocumentFrame(slot)) frame->StartFindText(SearchText, FindWholeWords, slot, FindResults.get());
  if (FindResults->GetCount() == 0) {
    ShowNotFound(SearchText);
    return;
  }
  // Item 0 may be read here only because the empty list has already returned above.
  const std::int32_t slot = FindResults->GetItem(0)->DocumentIndex;
  if (FindScope != kCurrentDocument) ActivateDocumentWindow(slot);
  if (TSchPCBFrame* frame = DocumentFrame(slot)) frame->ShowFoundText(0);
}

namespace {

// Every replace result in its own document, without asking; each sheet's
// replacements are one undo step there.
void ReplaceEverywhere(TfrmMain& form, const TFindTextsys& results) {
  // ReplaceAllFoundTexts handles a whole sheet, so each slot must be visited once however many
  // results it has. With results in slots 0, 0, 2, 0 the insert succeeds for the first 0 and for
  // 2, and the other two are skipped.
  std::set<std::int32_t> done;
  for (std::int32_t i = 0; i < results.GetCount(); ++i) {
    const std::int32_t slot = results.GetItem(i)->DocumentIndex;
    if (!done.insert(slot).second) continue;
    if (TSchPCBFrame* frame = form.DocumentFrame(slot)) frame->ReplaceAllFoundTexts(slot);
  }
}

}  // namespace

// Asks about one replace result in its document; true when the answer was All,
// which has then been carried out.
static bool AskAbout(TfrmMain& form, std::int32_t index, bool activate) {
  const TFoundText* found = form.ReplaceResults->GetItem(index);
  if (found == nullptr) return false;
  if (activate) form.ActivateDocumentWindow(found->DocumentIndex);
  // Without activation the results belong to the current document, so the active frame is used and
  // DocumentIndex is not consulted.
  TSchPCBFrame* frame = activate ? form.DocumentFrame(found->DocumentIndex) : form.ActiveFrame();
  if (frame == nullptr) return false;
  // The form's own AskReplaceQuestion takes precedence when it is set; otherwise the message box
  // asks. The hook holds the form by reference and stays on the frame after this function returns,
  // so the form has to outlive any question the frame asks later.
  frame->ReplaceQuestionHook = [&form](const std::string& question, std::int32_t x, std::int32_t y) {
    return form.AskReplaceQuestion ? form.AskReplaceQuestion(question, x, y) : AskWithBox(&form, question, x, y);
  };
  frame->ReplaceFoundText(index, 1);
  // The answer is not returned by ReplaceFoundText but read from the frame afterwards, so the hook
  // must be in place before that call.
  const std::uint16_t answer = frame->ReplaceAnswer;
  if (answer == 8) {
    ReplaceEverywhere(form, *form.ReplaceResults);
    // The cursor goes past the last result to mark the walk as finished. With 4 results it becomes
    // 4, and the next single step raises it to 5 and wraps to 0.
    form.ReplaceCursor = form.ReplaceResults->GetCount();
    return true;
  }
  return false;
}

void TfrmMain::ReplaceText1Click() {
  if (ActiveFrame() == nullptr) return;
  SetFrameKeyboardCursor(false);
  TFrmReplaceTextdialog dialog(this);
  dialog.InitInfo(SearchText, ReplacementText, Workspace->GetLanguageName(), ReplaceWholeWords, ReplaceScope,
                  ReplaceAllSwitch);
  const bool ok = RunModal(dialog) == QDialog::Accepted;
  SetFrameKeyboardCursor(true);
  if (!ok) return;
  ReplaceResults = std::make_unique<TFindTextsys>();
  ReplaceActive = 1;
  FindActive = 0;
  ReplaceCursor = 0;
  for (std::int32_t slot : ScopeDocuments(*this, ReplaceScope))
    if (TSchPCBFrame* frame = DocumentFrame(slot))
      frame->StartReplaceText(SearchText, ReplacementText, slot, ReplaceResults.get(), ReplaceWholeWords);
  if (ReplaceResults->GetCount() == 0) {
    ShowNotFound(SearchText);
    return;
  }
  // Only the first result is asked about here; FindText2Click walks the rest from ReplaceCursor.
  AskAbout(*this, ReplaceCursor, ReplaceScope != kCurrentDocument);
}

void TfrmMain::FindText2Click() {
  if (ActiveFrame() == nullptr) return;
  if (FindActive == 1 && FindResults != nullptr) {
    const std::int32_t count = FindResults->GetCount();
    // The cursor wraps after the last result: with 3 results it runs 0, 1, 2, 0. An empty list
    // also brings it back to 0, and the count tests below then keep it from being used as an
    // index.
    if (++FindCursor >= count) FindCursor = 0;
    if (FindScope == kCurrentDocument) {
      if (count >= 1) ActiveFrame()->ShowFoundText(FindCursor);
    } else if (count > 1) {
      const std::int32_t slot = FindResults->GetItem(FindCursor)->DocumentIndex;
      ActivateDocumentWindow(slot);
      if (TSchPCBFrame* frame = DocumentFrame(slot)) frame->ShowFoundText(FindCursor);
    }
  }
  if (ReplaceActive != 1 || ReplaceResults == nullptr || ReplaceResults->GetCount() < 1) return;
  const std::int32_t count = ReplaceResults->GetCount();
  const bool activate = ReplaceScope != kCurrentDocument;
  if (ReplaceAllSwitch == 1) {
    // The run starts at 1 because ReplaceText1Click has already asked about result 0. It ends
    // early when AskAbout reports All, since every document has been dealt with by then.
    for (std::int32_t e = 1; e < count; ++e) {
      ReplaceCursor = e;
      if (AskAbout(*this, e, activate)) return;
      // The frame is chosen by the same rule as in AskAbout, so the answer is read from the frame
      // that asked the question.
      TSchPCBFrame* frame = activate ? DocumentFrame(ReplaceResults->GetItem(e)->DocumentIndex) : ActiveFrame();
      if (frame != nullptr && frame->ReplaceAnswer == 2) {
        ReplaceAllSwitch = 0;
        // Cancel ends the run and turns later commands into single steps. Stepping back by one
        // makes the next command ask about the cancelled result again: cancelled at 3, the cursor
        // is 2 and the increment below returns it to 3.
        ReplaceCursor = e - 1;
        return;
      }
    }
    return;
  }
  if (++ReplaceCursor >= count) ReplaceCursor = 0;
  AskAbout(*this, ReplaceCursor, activate);
}

void TfrmMain::ReplaceFootPrintText1Click() {
  TSchPCBFrame* active = ActiveFrame();
  if (active == nullptr) return;
  TFootPrintReplaceTextDlg dialog(this);
  dialog.InitInfo(Workspace->GetLanguageName());
  if (RunModal(dialog) != QDialog::Accepted) return;
  const std::string oldName = dialog.GetFindText();
  const std::string newName = dialog.GetReplaceText();
  std::int32_t total = 0;
  switch (dialog.GetScope()) {
    case 0:
      total = active->ReplaceFootprintText(oldName, newName);
      break;
    case 1:
      // A project of free documents is not walked, so the total stays 0 and the message at the end
      // appears.
      if (CurrentProject != nullptr && !CurrentProject->IsFreeDocuments()) {
        TSchProject& project = *CurrentProject;
        for (std::int32_t i = 0; i < project.GetEntryCount(); ++i) {
          TToldanCon* entry = project.GetEntry(i);
          // The entry's document is shown before its window index is read, because the frame is
          // looked up through that index.
          ShowProjectDocument(project.GetFolder(), project.GetName(), entry->GetName(), entry->GetFolder());
          if (TSchPCBFrame* frame = DocumentFrame(entry->GetWindowIndex()))
            total += frame->ReplaceFootprintText(oldName, newName);
        }
      }
      break;
    default:
      for (std::int32_t slot = 0; slot < DocumentCount(); ++slot)
        if (TSchPCBFrame* frame = DocumentFrame(slot)) total += frame->ReplaceFootprintText(oldName, newName);
      break;
  }
  // The total is summed over all the sheets visited, so the message appears only when none of them
  // replaced anything.
  if (total == 0) platform::ShowMessage("NO object match find this footpirint");
}

}  // namespace schematic
