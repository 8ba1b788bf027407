#pragma once
// The footprint wizard's pages as data: one entry per step of the wizard, with
// the page's form class, its caption and caption ids, its labels, its controls
// (what each shows and which parameter field it fills, by which rule), its Next
// and Back steps and its quirks. The Qt pages (WizardPage.h) are built from this
// table, and the step machine follows it; the table itself needs no Qt.

#include <cstdint>
#include <string_view>
#include <vector>

#include "libraries/footprint/wizards/WizardComp.h"

namespace fotrel::wizard_pages {

// A field a control fills: one of the parameter record's fields, or the wizard
// input's mounting text.
enum class TField : std::uint8_t {
#define FOTREL_FIELD_ENUM(Name) Name,
  FOTREL_WIZARD_INT_FIELDS(FOTREL_FIELD_ENUM) FOTREL_WIZARD_TEXT_FIELDS(FOTREL_FIELD_ENUM)
#undef FOTREL_FIELD_ENUM
      Mounting,
  None,
};
bool IsTextField(TField field);
std::int32_t GetIntField(const TWizardCompParameter& record, TField field);
void SetIntField(TWizardCompParameter& record, TField field, std::int32_t value);
const std::string& GetTextField(const TWizardComp& wizard, const TWizardCompParameter& record, TField field);
void SetTextField(TWizardComp& wizard, TWizardCompParameter& record, TField field, std::string_view value);

enum class TControlKind : std::uint8_t {
  Length,    // an edit of a length in the page's unit
  Count,     // an edit of a whole number
  Name,      // an edit of a text
  Choice,    // a combo box of fixed items
  Order,     // eight radio buttons: the number (1..8) of the checked one
  Side,      // a read-only, disabled box showing the pads of one side
  KindList,  // the kind page's list of the twelve kinds
  UnitBox,   // the kind page's unit list
};

// How a control's text becomes its field.
enum class TRule : std::uint8_t {
  None,
  Length,           // the length reading of every page
  Trimmed,          // trailing blanks dropped; an empty text is ignored
  AsTyped,          // stored as it stands, an empty text included
  ItemIndex,        // the chosen item's index
  DipPadCount,      // integer or 0; 1 or less: message, then 2
  SopPinCount,      // integer or 0; below 1: message, then 2
  EdgeCount,        // integer or 0; no limit
  GridRows,         // integer or 0; exactly 0: message, then 1
  GridLimit,        // integer (at most PadCount) or 0
  StaggeredRows,    // odd integer (an even one less one) or 0; 0 or less: message, then 1
  StaggeredCutout,  // integer (at most PadCount) or 0
  StaggeredLimit,   // integer (at most the limit the cut-out gives) or 0
  QuadCount,        // integer or 0; below 1: message, then 1
};

// Pictures that follow a choice box: `Equal` shows when the box's text is
// exactly `Key`, `Other` for any other text; the one not chosen hides.
struct TPictureRule {
  const char* Key = nullptr;
  const char* Equal = nullptr;
  const char* Other = nullptr;
};

struct TControlEntry {
  TControlKind Kind;
  const char* Name;  // the control's object name
  TField Field = TField::None;
  TField Field2 = TField::None;  // a second field set to the same value
  TRule Rule = TRule::None;
  std::vector<const char*> Items;  // choice items, or the radio buttons' names
  int DefaultItem = 0;             // the item the form selects (-1 none)
  bool Editable = false;           // a choice box the user may type into
  TPictureRule Pictures;
  bool PicturesFollowInit = false;  // the pictures follow the field when the page opens
  // What names the control beside it: one of the page's labels (by name), or,
  // when the page has none for it, a caption of its own.
  const char* CaptionLabel = nullptr;
  const char* Caption = nullptr;
  // A label of the page that asks for this control, on its own row just above it.
  const char* LeadLabel = nullptr;
};

// The caption a value control shows beside it when no label of the page names it:
// the control's own, else the one of its field; empty for controls that need
// none (the choices, the naming order and the kind page's lists).
std::string_view OwnCaption(const TControlEntry& control);

struct TLabelEntry {
  const char* Name;
  const char* Text;
  std::uint32_t Id;
};

// How a page decides its Next step when the table gives none.
enum class TBranch : std::uint8_t {
  None,
  KindList,          // the first step of the chosen kind
  MountingBox,       // the box reads exactly "Through Hole": NextA, else NextB
  CapacitorOutline,  // "Axial" 37; "Radial" with "Circle" 40, "Oval" 43, "Rectangle" 46; else 36
  ResistorMounting,  // Mounting, before Next stores the box, is "Through Hole" ignoring case
};

enum class TPageKind : std::uint8_t { Welcome, Kind, Parameter, Finish };

struct TWizardPageEntry {
  std::int32_t Step = 0;
  const char* FormClass = "";
  TPageKind Kind = TPageKind::Parameter;
  TWizardComp::TRecord Record = TWizardComp::wrDIP;
  const char* Caption = "";
  std::uint32_t CaptionId = 0;
  std::vector<TLabelEntry> Labels;
  std::vector<TControlEntry> Controls;
  std::int32_t Next = 0;  // 0: Finish
  std::int32_t NextB = 0;  // the other step of a mounting branch
  std::int32_t Back = 0;   // 0: no Back (disabled)
  TBranch Branch = TBranch::None;
  bool BackApplies = true;   // Back stores the page's values
  bool CloseHandler = true;  // the page has a close handler (the close box cancels)
  // Named pictures of the page and whether each shows when it opens.
  std::vector<std::pair<const char*, bool>> Pictures;
  const char* BackText = "< &Back";
  const char* NextText = "&Next >";
  const char* CancelText = "Cancel";
  const char* BackName = "BackButton";
  const char* NextName = "NextButton";
  const char* CancelName = "CancelButton";
  std::uint32_t BackId = 2242;
  std::uint32_t NextId = 2257;  // 2243 on finish pages
  std::uint32_t CancelId = 502;

  // Every caption id in the order the page reads them: the form, the labels,
  // then Back, Next (Finish) and Cancel.
  std::vector<std::uint32_t> CaptionIds() const;
};

inline constexpr std::int32_t kFirstStep = 1;
inline constexpr std::int32_t kLastStep = 107;
// The quad pack finish page: it has no close handler, so its close box shows it again.
inline constexpr std::int32_t kQuadFinishStep = 62;

// The page of a step (1..107); nullptr outside.
const TWizardPageEntry* WizardPageEntry(std::int32_t step);
// The first step of each kind, in the order of the kind list.
std::int32_t FirstStepOfKind(std::int32_t kind);

// The kind list's texts and the unit list's texts, in their order.
const std::vector<const char*>& KindListItems();
const std::vector<const char*>& UnitItems();

// The messages of the count rules.
inline constexpr const char* kLessThanTwoMessage = "The number is less one.Change it to two.";
inline constexpr const char* kSopLessThanOneMessage = "The number is less one.Change it to two";
inline constexpr const char* kGridZeroMessage = "The number is zero.Change it to one.";
inline constexpr const char* kQuadZeroMessage = "The number is zero.Change number to one";

}  // namespace fotrel::wizard_pages
