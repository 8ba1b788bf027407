// Find and replace on the frame's sheet: the search handed to the sheet database,
// a found object zoomed to and highlighted, and the search text replaced in it with
// an undo record.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "platform/Texts.h"

namespace schematic {

namespace {

// The longest search text and replacement that are kept, and the length an object's text is cut to
// when a replacement changes it. It counts chars of the std::string.
constexpr std::size_t kTextLimit = 255;
// Net label names are cut shorter than the other texts.
constexpr std::size_t kNetNameLimit = 64;

}  // namespace

// Keeps the text, the whole-text choice and the result list for the later show and replace calls,
// then runs the search. The list belongs to the caller and is held by pointer, so it has to
// outlive those calls. Passing null drops the previous list, after which those calls do nothing.
void TSchPCBFrame::StartFindText(std::string_view text, std::uint8_t wholeText, std::int32_t documentNumber,
                                 TFindTextsys* results) {
  FoundTexts = results;
  SearchText = std::string(text.substr(0, kTextLimit));
  SearchWhole = wholeText == 1 ? 1 : 0;
  if (SheetDatabase == nullptr || results == nullptr) return;
  SheetDatabase->FindText(SearchText, wholeText, *results, documentNumber, 0);
}

// Only stores the replacement and searches. The sheet changes later, when ReplaceFoundText or
// ReplaceAllFoundTexts reads ReplaceWith.
void TSchPCBFrame::StartReplaceText(std::string_view text, std::string_view replacement,
                                    std::int32_t documentNumber, TFindTextsys* results, std::uint8_t wholeText) {
  ReplaceWith = std::string(replacement.substr(0, kTextLimit));
  StartFindText(text, wholeText, documentNumber, results);
}

namespace {

// The object's rectangle, or false when the result names nothing on the sheet.
bool FoundRect(const TToldanDataBase& sheet, const TFoundText& found, TRect& rect) {
  // The kinds here are the ones ReplaceInObject handles, so a new kind has to be added to both. A
  // result can outlive its object; the lookup by id then gives null, and `rect` stays as the
  // caller set it.
  switch (found.Kind) {
    case 16:
      if (const TText* text = sheet.GetSheetGraphics()->FindTextById(found.ObjectId)) {
        rect = text->GetBoundRect();
        return true;
      }
      return false;
    case 3:
      if (const TSchComponent* component = sheet.FindComponentById(found.ObjectId)) {
        rect = component->GetBoundRect();
        return true;
      }
      return false;
    case 41:
      if (const TPort* port = sheet.FindPortById(found.ObjectId)) {
        rect = port->GetBoundRect(0);
        return true;
      }
      return false;
    case 42:
      if (const TSheetSymbol* symbol = sheet.FindSheetSymbolById(found.ObjectId)) {
        rect = symbol->GetBoundRect();
        return true;
      }
      return false;
    case 7:
      if (const TNetLabel* label = sheet.FindNetLabelById(found.ObjectId)) {
        rect = label->GetBoundRect(0);
        return true;
      }
      return false;
    case 5:
      if (const TPowerPort* port = sheet.FindPowerPortById(found.ObjectId)) {
        rect = port->GetBoundRect(0);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

// Zooms to the result and highlights it. Without a list, a sheet, a result at the index or an
// object still on the sheet, the view stays where it was.
void TSchPCBFrame::ShowFoundText(std::int32_t index) {
  if (FoundTexts == nullptr || SheetDatabase == nullptr) return;
  const TFoundText* found = FoundTexts->GetItem(index);
  TRect rect{};
  if (found == nullptr || !FoundRect(*SheetDatabase, *found, rect)) return;
  // The object in the middle ninth of the view.
  const std::int64_t width = std::max<std::int64_t>(1, std::int64_t{rect.Right} - rect.Left);
  // At least 1, so that an object with no extent, such as an empty text, still gives a view window
  // with some size.
  const std::int64_t height = std::max<std::int64_t>(1, std::int64_t{rect.Bottom} - rect.Top);
  // Half the 32-bit range on each side, so that the distance between two clamped edges still fits:
  // from -1073741824 to 1073741823 is 2147483647, exactly INT32_MAX.
  auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
  };
  // Four object widths are added on each side. An object from 100 to 200 gives a view from -300 to
  // 600, which is 900 wide with the object in its middle 100.
  ViewLeft = clamp(rect.Left - 4 * width);
  ViewRight = clamp(rect.Right + 4 * width);
  ViewTop = clamp(rect.Top - 4 * height);
  ViewBottom = clamp(rect.Bottom + 4 * height);
  if (ViewTop > ViewBottom) std::swap(ViewTop, ViewBottom);
  ShowViewWindow();
  Redraw();
  HighlightKind = found->Kind;
  HighlightId = found->ObjectId;
}

namespace {

// The replacement applied to the result's object, recorded first with `group`:
// each text of the object that the search compares and finds, and no other, as the
// search found it. Returns false, recording nothing, when every text would stay as
// it is.
bool ReplaceInObject(TToldanDataBase& sheet, TCommandManger& log, const TFoundText& found, const TTextSearch& rule,
                     std::string_view to, std::int32_t group, bool apply) {
  // The object's texts, each with its limit (the texts are cut to it) and its
  // setter; the changed ones are set after one record of the object.
  struct TField {
    // First the text as it stands on the object, then the text it will have.
    std::string Text;
    std::size_t Limit;
    // Emptied when the text stays as it is, which makes the last loop pass over the field.
    std::function<void(const std::string&)> Set;
  };
  // Works in three steps: decide the new text of each field, record the object, then set the
  // changed fields. The record must come before the first setter, or it would hold a text already
  // replaced. One record covers the object even when two of its texts change.
  auto replace = [&](auto* object, const TTextSearch& search, std::vector<TField> fields) {
    if (object == nullptr) return false;
    bool changed = false;
    for (TField& field : fields) {
      // The match is made on the cut text and the result is cut again, since a replacement can
      // make it longer: a net name of 60 characters that grows by 10 is cut from 70 to 64. A text
      // that does not match is left whole, even beyond its limit.
      const std::string kept = field.Text.substr(0, field.Limit);
      const std::string result = search.Matches(kept) ? search.Replaced(kept, to).substr(0, field.Limit) : field.Text;
      if (result == field.Text) field.Set = nullptr;
      field.Text = result;
      changed = changed || field.Set != nullptr;
    }
    // With `apply` off this only answers whether something would change. ReplaceAllFoundTexts
    // counts that way, so both modes must come to the same decision.
    if (!changed || !apply) return changed;
    log.RecordChanged(object, group);
    for (const TField& field : fields)
      if (field.Set) field.Set(field.Text);
    return true;
  };
  // The setter holds the text by reference, so a TField may be used only while its object stays on
  // the sheet, which here is within this call.
  auto text = [](TText& t, std::size_t limit) {
    return TField{t.GetText(), limit, [&t](const std::string& value) { t.SetText(value); }};
  };
  switch (found.Kind) {
    case 16: {
      // Free texts are searched with their blanks.
      TText* shown = sheet.GetSheetGraphics()->FindTextById(found.ObjectId);
      if (shown == nullptr) return false;
      return replace(shown, TTextSearch{rule.Search, rule.Whole, false}, {text(*shown, kTextLimit)});
    }
    case 3: {
      TSchComponent* component = sheet.FindComponentById(found.ObjectId);
      if (component == nullptr) return false;
      return replace(component, rule,
                     {text(component->GetDesignatorText(), kTextLimit), text(component->GetCommentText(), kTextLimit)});
    }
    case 42: {
      TSheetSymbol* symbol = sheet.FindSheetSymbolById(found.ObjectId);
      if (symbol == nullptr) return false;
      return replace(symbol, rule,
                     {text(symbol->GetDesignatorText(), kTextLimit), text(symbol->GetFileNameText(), kTextLimit)});
    }
    case 41: {
      TPort* port = sheet.FindPortById(found.ObjectId);
      return port != nullptr && replace(port, rule, {text(port->GetNameText(), kTextLimit)});
    }
    case 5: {
      TPowerPort* port = sheet.FindPowerPortById(found.ObjectId);
      return port != nullptr && replace(port, rule, {text(port->GetNameText(), kTextLimit)});
    }
    case 7: {
      TNetLabel* label = sheet.FindNetLabelById(found.ObjectId);
      if (label == nullptr) return false;
      // A net label's name is a plain string and not a TText, so its field is built by hand, with
      // the shorter limit and the label's own setter.
      return replace(label, rule,
                     {TField{label->GetNetName(), kNetNameLimit,
                             [label](const std::string& value) { label->SetNetName(value); }}});
    }
    default:
      return false;
  }
}

}  // namespace

// Shows the result first, so that the question is asked with the object in view. With `ask` other
// than 1 the replacement goes ahead without a question.
void TSchPCBFrame::ReplaceFoundText(std::int32_t index, std::uint8_t ask) {
  if (FoundTexts == nullptr || FoundTexts->GetCount() < 1 || SheetDatabase == nullptr) return;
  const TFoundText* found = FoundTexts->GetItem(index);
  if (found == nullptr) return;
  ShowFoundText(index);
  if (ask == 1) {
    const std::string question = "Replace this occurrence " + SearchText + " ?";
    if (ReplaceQuestionHook) {
      ReplaceAnswer = ReplaceQuestionHook(question, 200, 300);
    } else {
      ReplaceAnswer = static_cast<std::uint16_t>(
          platform::ShowMessageBox(question, "", platform::MsgIcon::Information, platform::MsgButtons::YesNoCancel));
    }
    // Only the answer 6 goes on. With another one the sheet is unchanged, but the object stays
    // zoomed to and highlighted.
    if (ReplaceAnswer != 6) return;
  }
  // A copy, because kind and id are read again after the replacement and the redraw.
  const TFoundText record = *found;
  if (!ReplaceInObject(*SheetDatabase, *UndoLog, record, TTextSearch{SearchText, SearchWhole}, ReplaceWith, 1, true)) return;
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->SetModified(1);
  Redraw();
  HighlightKind = record.Kind;
  HighlightId = record.ObjectId;
}

// Runs over the results twice with the same rule: a dry pass to learn the group number, then the
// writing pass. Of five results, three on this sheet and one of those replaced by an equal text,
// two are counted, and both records carry group 2.
std::int32_t TSchPCBFrame::ReplaceAllFoundTexts(std::int32_t documentNumber) {
  if (FoundTexts == nullptr || SheetDatabase == nullptr) return 0;
  // The group of every record is the number of records this sheet receives, so
  // that one undo here takes back exactly this sheet's replacements.
  std::int32_t changing = 0;
  for (std::int32_t i = 0; i < FoundTexts->GetCount(); ++i) {
    const TFoundText& found = *FoundTexts->GetItem(i);
    if (found.DocumentIndex != documentNumber) continue;
    if (ReplaceInObject(*SheetDatabase, *UndoLog, found, TTextSearch{SearchText, SearchWhole}, ReplaceWith, 0, false)) ++changing;
  }
  // With nothing to change, the undo log, the modified mark and the screen are left alone.
  if (changing == 0) return 0;
  std::int32_t written = 0;
  for (std::int32_t i = 0; i < FoundTexts->GetCount(); ++i) {
    const TFoundText found = *FoundTexts->GetItem(i);
    if (found.DocumentIndex != documentNumber) continue;
    if (ReplaceInObject(*SheetDatabase, *UndoLog, found, TTextSearch{SearchText, SearchWhole}, ReplaceWith, changing, true)) ++written;
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->SetModified(1);
  Redraw();
  return written;
}

// Replaces whole footprint names, not parts of them. The return value counts names while the undo
// group counts components: when one component holds the name twice and another once, the result is
// 3 and the group is 2.
std::int32_t TSchPCBFrame::ReplaceFootprintText(std::string_view oldName, std::string_view newName) {
  if (SheetDatabase == nullptr) return 0;
  std::vector<TSchComponent*> changed;
  std::int32_t replaced = 0;
  for (std::int32_t i = 0; i < SheetDatabase->GetComponentCount(); ++i) {
    TSchComponent* component = SheetDatabase->GetComponent(i);
    bool any = false;
    for (std::int32_t f = 1; f <= component->GetFootprintCount(); ++f)
      if (platform::SameText(component->GetFootprint(f), oldName)) {
        any = true;
        ++replaced;
      }
    if (any) changed.push_back(component);
  }
  if (changed.empty()) return 0;
  const auto group = static_cast<std::int32_t>(changed.size());
  for (TSchComponent* component : changed) {
    // Recorded once per component and before its first name is set, so that the undo brings back
    // the old list.
    UndoLog->RecordChanged(component, group);
    for (std::int32_t f = 1; f <= component->GetFootprintCount(); ++f)
      if (platform::SameText(component->GetFootprint(f), oldName)) component->SetFootprint(f, newName);
  }
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->SetModified(1);
  Redraw();
  return replaced;
}

}  // namespace schematic
