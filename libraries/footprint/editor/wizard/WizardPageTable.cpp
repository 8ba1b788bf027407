// The wizard's 107 pages, one entry per step, with their default captions.

#include "libraries/footprint/editor/wizard/WizardPageTable.h"

#include <array>

namespace fotrel::wizard_pages {

// Tells a caller which pair of accessors a field needs: GetTextField and SetTextField when this is
// true, GetIntField and SetIntField for the integer fields. TField::None is neither, so false
// alone doesn't prove that an integer is stored behind the field.
bool IsTextField(TField field) {
  switch (field) {
#define FOTREL_TEXT_CASE(Name) case TField::Name:
    // The X-macro turns each name of the text field list into a case label that falls through to
    // the return below, so a field added to the list is picked up here and in both text accessors
    // at once.
    FOTREL_WIZARD_TEXT_FIELDS(FOTREL_TEXT_CASE)
#undef FOTREL_TEXT_CASE
    case TField::Mounting:
      // Mounting has its own case because it isn't in the list: its text belongs to the wizard as
      // a whole and not to one record, as GetTextField and SetTextField show.
      return true;
    default:
      return false;
  }
}

// Reads an integer field of a record by its enumerator. A text field, Mounting or None gives 0,
// which looks the same as a stored 0, so the caller has to know the field's type beforehand.
std::int32_t GetIntField(const TWizardCompParameter& record, TField field) {
  switch (field) {
#define FOTREL_GET_CASE(Name) \
  case TField::Name:          \
    return record.Get##Name();
    // Each name in the integer list becomes a case that calls the getter of the same name,
    // PadCount for instance calling GetPadCount. The enumerator, the getter and the setter must
    // therefore keep matching names, or the expansion won't compile.
    FOTREL_WIZARD_INT_FIELDS(FOTREL_GET_CASE)
#undef FOTREL_GET_CASE
    default:
      return 0;
  }
}

// The writing half of GetIntField, expanded from the same list so that both cover the same fields.
// The value goes to the record's setter as it is; range and parity rules are not applied here, so
// they have to be dealt with before the call.
void SetIntField(TWizardCompParameter& record, TField field, std::int32_t value) {
  switch (field) {
#define FOTREL_SET_CASE(Name) \
  case TField::Name:          \
    record.Set##Name(value);  \
    return;
    FOTREL_WIZARD_INT_FIELDS(FOTREL_SET_CASE)
#undef FOTREL_SET_CASE
    default:
      // A field outside the integer list is dropped silently: no record field changes and the
      // caller gets no sign of it.
      return;
  }
}

// Reads a text field through one call, although the texts have two owners: the listed ones come
// from the record, Mounting from the wizard. The result is a reference and not a copy, so take a
// copy if the old text is still needed after a SetTextField on the same field.
const std::string& GetTextField(const TWizardComp& wizard, const TWizardCompParameter& record, TField field) {
  switch (field) {
#define FOTREL_GET_TEXT_CASE(Name) \
  case TField::Name:               \
    return record.Get##Name();
    FOTREL_WIZARD_TEXT_FIELDS(FOTREL_GET_TEXT_CASE)
#undef FOTREL_GET_TEXT_CASE
    default:
      // The default branch serves Mounting, but it also catches integer fields and None, which
      // would then read as the mounting text. Test with IsTextField first when the field isn't
      // known to be a text.
      return wizard.GetMounting();
  }
}

// Writes a text field to whichever object owns it, the record or, for Mounting, the wizard. Unlike
// GetTextField, where an unlisted field reads as the mounting text, an unlisted field here changes
// nothing, so the two are not mirror images for a wrong field.
void SetTextField(TWizardComp& wizard, TWizardCompParameter& record, TField field, std::string_view value) {
  switch (field) {
#define FOTREL_SET_TEXT_CASE(Name) \
  case TField::Name:               \
    record.Set##Name(value);       \
    return;
    FOTREL_WIZARD_TEXT_FIELDS(FOTREL_SET_TEXT_CASE)
#undef FOTREL_SET_TEXT_CASE
    case TField::Mounting:
      // The mounting text is shared by the run and not kept per record, so choosing it on a page
      // made for the through-hole record also holds for the surface mount one.
      wizard.SetMounting(value);
      return;
    default:
      return;
  }
}

// Gives the caption a control carries by itself, separate from the page's labels. A caption set in
// the table wins; otherwise lengths and counts get a default worked out from their field. An empty
// result means there is nothing to show, as for the grid sizes, which point to a page label
// through NamedBy instead.
std::string_view OwnCaption(const TControlEntry& control) {
  // The null test has to come first, since a string_view must not be built from a null pointer.
  if (control.Caption != nullptr) return control.Caption;
  // Choices, names, side boxes, order buttons and the kind page's controls have no default
  // caption. Without this test a control of another kind could pick up a length's caption through
  // its field.
  if (control.Kind != TControlKind::Length && control.Kind != TControlKind::Count) return {};
  switch (control.Field) {
    case TField::HoleSize: return "Hole Size";
    // One edit may set both sizes, and the caption then must not speak of X alone. The BGA pad
    // edit has PadYSize as its second field and reads "Pad Size"; the surface mount diode's edit
    // has no second field and reads "Pad X Size". The middle and bottom pads follow the same
    // pattern.
    case TField::PadXSize: return control.Field2 == TField::PadYSize ? "Pad Size" : "Pad X Size";
    case TField::PadYSize: return "Pad Y Size";
    case TField::MidPadXSize: return control.Field2 == TField::MidPadYSize ? "Middle Pad Size" : "Middle X Size";
    case TField::MidPadYSize: return "Middle Y Size";
    case TField::BottomPadXSize:
      return control.Field2 == TField::BottomPadYSize ? "Bottom Pad Size" : "Bottom X Size";
    case TField::BottomPadYSize: return "Bottom Y Size";
    case TField::PadSpacingX: return "Pad Spacing X";
    case TField::PadSpacingY: return "Pad Spacing Y";
    case TField::OutlineWidth: return "Outline Width";
    case TField::OutlineHeight: return "Outline Height";
    case TField::OutlineRadius: return "Outline Radius";
    case TField::RowOffsetX: return "Row Offset X";
    case TField::RowOffsetY: return "Row Offset Y";
    case TField::PadCount: return "Number of Pads";
    case TField::PadCountX: return "Pads in X";
    case TField::PadCountY: return "Pads in Y";
    default: return {};
  }
}

// Collects the caption ids in a fixed order: the form, the labels as listed, then Back, Next and
// Cancel. A page with n labels yields n + 4 ids; step 3, with one label, gives 2258, 2259 and the
// three button ids. Code that pairs ids with captions by position depends on this order.
std::vector<std::uint32_t> TWizardPageEntry::CaptionIds() const {
  std::vector<std::uint32_t> ids{CaptionId};
  for (const TLabelEntry& label : Labels) ids.push_back(label.Id);
  ids.insert(ids.end(), {BackId, NextId, CancelId});
  return ids;
}

namespace {

using F = TField;
using R = TWizardComp::TRecord;
using TLabels = std::vector<TLabelEntry>;
using TControls = std::vector<TControlEntry>;

// Base of the control builders below. The entry starts value-initialised, so whatever a builder
// doesn't set keeps its default. A control left at F::None is bound to no field, as are the side
// boxes, the kind list and the unit box.
TControlEntry Control(TControlKind kind, const char* name, TField field = F::None, TField both = F::None,
                     TRule rule = TRule::None) {
  TControlEntry control{};
  control.Kind = kind;
  control.Name = name;
  control.Field = field;
  control.Field2 = both;
  control.Rule = rule;
  return control;
}
// An edit for a length. With `both` given, the one typed value is meant for two fields, which is
// how a single edit describes a pad with equal X and Y sizes.
TControlEntry Length(const char* name, TField field, TField both = TField::None) {
  return Control(TControlKind::Length, name, field, both, TRule::Length);
}
// An edit for a whole number. The rule has no default here because what counts as acceptable
// differs from page to page: DIP pads, SOP pins, grid rows and edge connector pads each pass their
// own.
TControlEntry Count(const char* name, TField field, TRule rule) {
  return Control(TControlKind::Count, name, field, F::None, rule);
}
// The footprint name is the one field behind every name edit; pages differ only in the edit's
// object name and in whether the text is stored trimmed or as typed.
TControlEntry Name(const char* name, TRule rule) {
  return Control(TControlKind::Name, name, F::FootprintName, F::None, rule);
}
// A disabled box showing the pads of one side.
TControlEntry Side(const char* name, const char* caption) {
  // Neither field nor rule is set, so the box has nothing to store: it only mirrors a value worked
  // out from the count edit of the same page.
  TControlEntry control = Control(TControlKind::Side, name);
  control.Caption = caption;
  return control;
}
// The control with a caption of its own beside it.
TControlEntry Captioned(TControlEntry control, const char* caption) {
  // Replaces the default that OwnCaption would derive from the field. The pointer itself is kept,
  // so pass a string literal or other text that lives as long as the table. The wrappers take and
  // return the entry by value and can therefore be nested.
  control.Caption = caption;
  return control;
}
// The control with the page's label of that name beside it.
TControlEntry NamedBy(TControlEntry control, const char* labelName) {
  // The name must equal the first member of one of the page's label entries, character for
  // character, odd spellings included. Nothing here checks it, so rename a label together with the
  // controls that refer to it.
  control.CaptionLabel = labelName;
  return control;
}
// The control with the page's label of that name on the row above it.
TControlEntry AskedBy(TControlEntry control, const char* labelName) {
  // Sets LeadLabel where NamedBy sets CaptionLabel, so one control can have both. The unit box
  // uses the pair: the question on the row above and "Select a Unit" beside it.
  control.LeadLabel = labelName;
  return control;
}
// The distance between the two pads of a two-pad part, or the pitch of a row.
TControlEntry Spacing() { return Captioned(Length("WidthEdit", F::PadSpacingX), "Pad Spacing"); }
// Describes a drop-down box. `defaultItem` is an index into `items` and must be kept in step with
// their order, while `pictures` compares by item text and survives reordering. The items are held
// as pointers, so they have to be literals or equally long-lived.
TControlEntry Choice(const char* name, TField field, TRule rule, std::vector<const char*> items, int defaultItem,
                    bool editable, TPictureRule pictures = {}, bool followInit = false) {
  TControlEntry control = Control(TControlKind::Choice, name, field, F::None, rule);
  control.Items = std::move(items);
  control.DefaultItem = defaultItem;
  control.Editable = editable;
  control.Pictures = pictures;
  control.PicturesFollowInit = followInit;
  return control;
}
// A group of radio buttons treated as one control. The items are the buttons' object names, and
// with the ItemIndex rule the position in this list is what NamingOrder holds, so reordering the
// names changes the meaning of stored values.
TControlEntry Order(std::vector<const char*> buttons) {
  TControlEntry control = Control(TControlKind::Order, "NamingOrder", F::NamingOrder, F::None, TRule::ItemIndex);
  control.Items = std::move(buttons);
  return control;
}

// Fills the part of an entry that every page needs and leaves the rest at the type's defaults;
// Finish and the wrappers below then change single members. Note the order of the last two
// arguments: the step after this one comes first, the step before it second.
TWizardPageEntry Page(std::int32_t step, const char* formClass, R record, const char* caption, std::uint32_t id,
                     TLabels labels, TControls controls, std::int32_t next, std::int32_t back) {
  TWizardPageEntry page;
  page.Step = step;
  page.FormClass = formClass;
  page.Record = record;
  page.Caption = caption;
  page.CaptionId = id;
  page.Labels = std::move(labels);
  page.Controls = std::move(controls);
  page.Next = next;
  page.Back = back;
  return page;
}

// The closing text that Finish takes by default. All pages using it share the ids 2547 to 2549, so
// a change to one of these captions shows on all of them.
const TLabels kFinishLabels = {{"ThewizardLabel1", "The wizard now has enough information to", 2547},
                               {"completeLabel1", "complete the task.", 2548},
                               {"ClickonLabel1", "Click on the finish button to complete the task.", 2549}};

// A page that ends a chain: no controls, and a next step of 0, which is no valid step. The button
// in the Next position gets the finish text and caption id 2243. `back` has to name the last page
// of the same chain, since several chains end in pages that look alike.
TWizardPageEntry Finish(std::int32_t step, const char* formClass, R record, const char* caption, std::uint32_t id,
                       std::int32_t back, const char* finishText = "&Finish", TLabels labels = kFinishLabels) {
  TWizardPageEntry page = Page(step, formClass, record, caption, id, std::move(labels), {}, 0, back);
  page.Kind = TPageKind::Finish;
  page.NextText = finishText;
  page.NextId = 2243;
  return page;
}

// Marks a page whose controls are not stored when Back is pressed, so values typed there are lost
// on the way back. Pages without this mark keep what was typed.
TWizardPageEntry DropsOnBack(TWizardPageEntry page) {
  page.BackApplies = false;
  return page;
}

// Each pair is a picture's object name and whether it is visible at first. The names must match
// those in the page's picture rules, and the visible ones should agree with the default items, or
// picture and box disagree when the page opens.
TWizardPageEntry WithPictures(TWizardPageEntry page, std::vector<std::pair<const char*, bool>> pictures) {
  page.Pictures = std::move(pictures);
  return page;
}

// Gives a page more than one way forward. The page's own Next is the first target and `nextB` the
// second. The capacitor outline page leaves `nextB` at 0, as it has more than two continuations.
TWizardPageEntry Branching(TWizardPageEntry page, TBranch branch, std::int32_t nextB = 0) {
  page.Branch = branch;
  page.NextB = nextB;
  return page;
}

// The texts several kinds share.
constexpr const char* kPadsHave = "What dimensions should the pads have?";
constexpr const char* kPadsValues = "Type in the values for the pads dimensions.";
constexpr const char* kRelatively = "How should the pads be relatively positionned?";
constexpr const char* kHowWide = "How wide should the outline be?";
constexpr const char* kNamingStyle = "Select a naming style from the list below.";
constexpr const char* kPadsHava = "What t dimensions should the pads hava?";
constexpr const char* kPlacement = "What  should be the relative placement of the pads?";
constexpr const char* kHeightWidth = "What  is the height and width of the outline?";
constexpr const char* kHeightWidthValues = "Type in the values for outline height and width.";
constexpr const char* kCallCapacitor = "What  do you want to call this capacitor?";
constexpr const char* kTechnology = "Choose the board technology from the list below.";
constexpr const char* kSpacingsOffsets = "Type in the value of of pads spacings and row offsets.";
constexpr const char* kHowManyPads = "How may pads in the X and Y directions should this Quad have?";
constexpr const char* kXYNumbers = "Select the values for the X and Y numbers of pads.";

// Labels of the four grid layout pages. Their caption ids run consecutively from `first`: 2284
// gives 2284 to 2288. The block of five must be free of other captions; 2289 is already the form
// caption of step 12. GridLayout looks these labels up by name, so both functions have to change
// together.
TLabels Layout(const char* define, std::uint32_t first) {
  return {{"DefineLabel", define, first},
          {"CutoutLabel", "Cutout", first + 1},
          {"CornerLabel", "Corner", first + 2},
          {"CenterLabel", "Center", first + 3},
          {"RiwsandColumnsLabel", "Roiws and columns", first + 4}};
}
// The four edits of a grid array page. The cutout edit's name is a parameter because the plain
// arrays call it CutoutEdit and the staggered ones CutOutEdit. The cutout also has a rule apart
// from the corner and centre: staggered arrays pass StaggeredCutout there, while plain arrays pass
// GridLimit for all three.
TControls GridLayout(const char* cutoutName, TRule rows, TRule cutout, TRule limit) {
  return {NamedBy(Count("RowsandColumnsEdit", F::PadCount, rows), "RiwsandColumnsLabel"),
          NamedBy(Count(cutoutName, F::CutoutSize, cutout), "CutoutLabel"),
          NamedBy(Count("CornerEdit", F::CornerSize, limit), "CornerLabel"),
          NamedBy(Count("CenterEdit", F::CenterSize, limit), "CenterLabel")};
}
// Three pad shapes, each edit setting a shape's X and Y size, and the hole.
TControls ThroughHolePads(const char* hole, const char* top) {
  // The hole and top edits take their object names from the caller, as the capacitor page names
  // them differently from the diode and resistor pages. The top pad needs its own caption, because
  // PadXSize with PadYSize would read just "Pad Size" next to "Middle Pad Size" and "Bottom Pad
  // Size".
  return {Length(hole, F::HoleSize), Captioned(Length(top, F::PadXSize, F::PadYSize), "Top Pad Size"),
          Length("LeftMidEdit", F::MidPadXSize, F::MidPadYSize),
          Length("LeftBottomEdit", F::BottomPadXSize, F::BottomPadYSize)};
}
// The object names stay WidthEdit and HeightEdit whatever the fields are. Step 40 binds HeightEdit
// to the outline radius and step 64 binds both to pad spacings, so go by the field and not by the
// edit's name.
TControls WidthHeight(TField width, TField height) { return {Length("WidthEdit", width), Length("HeightEdit", height)}; }
// Spacings and offsets alternate around the picture: the right and bottom edits hold the pad
// spacings in X and Y, the left and top edits the row offsets in X and Y. The object names are
// lookup keys and must keep their spelling.
TControls PadRingSpacings() {
  return {Length("RightWidthEdit", F::PadSpacingX), Length("LeftWidthEdit", F::RowOffsetX),
          Length("TopHeightEdit", F::RowOffsetY), Length("bottomHeihghEdit", F::PadSpacingY)};
}
// The second box takes its items and default from the caller because the two users list the shapes
// in opposite order. Quad packs pass Rounded, Rectangular with default 1 and LCC passes
// Rectangular, Rounded with default 0; both therefore start with rectangular pads after a rounded
// first pad.
TControls PadShapes(std::vector<const char*> otherItems, int otherDefault) {
  return {NamedBy(Choice("FirstPadComboBox", F::FirstPadShape, TRule::Trimmed, {"Rounded", "Rectangular"}, 0, false,
                         {"Rounded", "FirstRoundImage", "FirstRectangularImage"}),
                  "FirstPadLabel"),
          NamedBy(Choice("OtherPadComboBox", F::OtherPadShape, TRule::Trimmed, std::move(otherItems), otherDefault,
                         false, {"Rectangular", "OtherRectangularImage", "OtherRoundImage"}),
                  "OtherPadLabel")};
}
// Start state that matches the defaults in PadShapes: first pad rounded, other pads rectangular.
// Change a default there and the flags here have to follow.
const std::vector<std::pair<const char*, bool>> kShapePictures = {{"FirstRoundImage", true},
                                                                  {"FirstRectangularImage", false},
                                                                  {"OtherRectangularImage", true},
                                                                  {"OtherRoundImage", false}};
// A function in spite of its constant-like name. Exactly one of the two pictures is visible,
// chosen by the argument, so the pair can't start with both or neither shown.
const std::vector<std::pair<const char*, bool>> kNamingPictures(bool alphaShown) {
  return {{"AlphaNumericImage", alphaShown}, {"NumericImage", !alphaShown}};
}
// The text to compare with, then the picture for a match and the picture for everything else. It
// tests the text and not the index, so it fits both the pages that list alphanumeric first and
// those that list numeric first.
const TPictureRule kNamingRule{kAlphaNumeric, "AlphaNumericImage", "NumericImage"};

// Builds the table in step order. WizardPageEntry finds a page by position alone and never looks
// at its Step member, so each entry must be added at exactly its place: step 1 first, step 107
// last, with no gap. Inserting a page shifts all later ones, and their Next, Back and branch
// targets would have to be renumbered.
std::vector<TWizardPageEntry> BuildPages() {
  std::vector<TWizardPageEntry> pages;
  auto add = [&](TWizardPageEntry page) { pages.push_back(std::move(page)); };

  // ---- welcome and kind ----
  {
    // The record argument is only there because Page asks for one; this page has no controls that
    // could read or write it. Its previous step of 0 means there is no page to go back to.
    TWizardPageEntry welcome =
        Page(1, "TComponentWizardForm", R::wrDIP, "Component Wizard", 2348,
             {{"WelcomeLabel1", "Welcome To PCB Component Wizard", 2349},
              {"ThisLabel1", "This wizard will help you create PCB component", 2350},
              {"footprintsLabel1", "footprints.", 2351},
              {"ItLabel1", "It will lead you through some simple steps to", 2352},
              {"defineLabel1", "define layout.", 2353}},
             {}, 2, 0);
    welcome.Kind = TPageKind::Welcome;
    welcome.BackText = "< Back";
    welcome.NextText = "Next >";
    // This page's buttons have object names of their own, so anything that looks them up by name
    // must use these and not the names used on the other pages.
    welcome.BackName = "BackBitBtn";
    welcome.NextName = "NextBitBtn";
    welcome.CancelName = "CancelBitBtn";
    add(welcome);
    // Next is 0 since the list decides where to go: FirstStepOfKind turns the chosen row into a
    // step, row 4 (Capacitors) into step 33 for example. The wrDIP record is again just a filler,
    // as no kind has been chosen when the page opens.
    TWizardPageEntry kind = Page(
        2, "TNextComponentWizardForm", R::wrDIP, "Component Wizard", 2411,
        {{"SelectComponentLabel", "Select from the list the  pattern of the component you wish to create:", 2412},
         {"WhatunitLabel", "What unit would you like to use to describe this component?", 2413},
         {"SelectUnitLabel", "Select a Unit", 2414}},
        {Control(TControlKind::KindList, "ComponentListBox"), AskedBy(NamedBy(Control(TControlKind::UnitBox, "SecletUnitComboBox"), "SelectUnitLabel"), "WhatunitLabel")}, 0, 1);
    kind.Kind = TPageKind::Kind;
    kind.Branch = TBranch::KindList;
    kind.BackText = "< Back";
    kind.NextText = "Next >";
    add(kind);
  }

  // ---- DIP ----
  const char* dip = "Component Wizard Dual in_line Package (DIP)";
  // DIP pads have separate X and Y sizes at all three levels, with the left edits holding Y and
  // the right ones X. The top pair is captioned by hand because the defaults "Pad Y Size" and "Pad
  // X Size" wouldn't say which level is meant.
  add(Page(3, "TComponentDualPackageForm", R::wrDIP, "Component wizard Dual in_line Package(DIP)", 2258,
           {{"Label1", "Specify The Pad Dimension", 2259}},
           {Length("HoleSizeEdit", F::HoleSize), Captioned(Length("LeftTopEdit", F::PadYSize), "Top Y Size"),
            Captioned(Length("RightTopEdit", F::PadXSize), "Top X Size"), Length("LeftMidEdit", F::MidPadYSize),
            Length("RightMidEdit", F::MidPadXSize), Length("LeftBottomEdit", F::BottomPadYSize),
            Length("RightBottomEdit", F::BottomPadXSize)},
           4, 2));
  // X is the distance between the two rows and Y the pitch along a row, which is why both captions
  // replace the defaults "Pad Spacing X" and "Pad Spacing Y".
  add(Page(4, "TComponentWizadPadPlacingForm", R::wrDIP, dip, 2267,
           {{"WhatPadLabel", "What is the relative positioning of the pad?", 2268},
            {"TypeValueLabel", "Type the pad spacing values.", 2269}},
           {Captioned(Length("TopEdit", F::PadSpacingX), "Row Spacing"),
            Captioned(Length("LeftEdit", F::PadSpacingY), "Pad Pitch")},
           5, 3));
  add(Page(5, "TComponentWizardOutlineWidthForm", R::wrDIP, dip, 2261,
           {{"SpecifyWidthLabel", "Specify the outline width", 2262},
            {"TypeValueLabel", "Type in the outline width value.", 2263}},
           {Length("HeightEdit", F::OutlineWidth)}, 6, 4));
  // The total is what gets stored; the two side boxes only display half of it each. A total of 14
  // shows 7 and 7, and since the rows are equal the page's rule is one for even counts.
  add(Page(6, "TComponentDualPackagePadsNumberForm", R::wrDIP, "Component Wizard Dual  in_line Package (DIP)", 2264,
           {{"SpecifyComponentLabel", "Specify the number of pads of the component", 2265},
            {"SelectLabel1", "Select a value for the total number fo pads.", 2266}},
           {Count("PadCountEdit", F::PadCount, TRule::DipPadCount), Side("LeftEdit", "Left Side"), Side("RightEdit", "Right Side")}, 7, 5));
  add(Page(7, "TComponentNameForm", R::wrDIP, dip, 2255,
           {{"ComponentNameLabel", "What is the name of this component?", 2256}},
           {Name("ComponentNameEdit", TRule::Trimmed)}, 8, 6));
  add(Finish(8, "TComponentDualInLineFinishForm", R::wrDIP, dip, 2260, 7));

  // ---- BGA ----
  const char* bga = "Component Wizard Ball Grid Arrays (BGA)";
  add(Page(9, "TComponentBallGridArraysForm", R::wrBGA, bga, 2276,
           {{"WhatpadsLabel", kPadsHave, 2277}, {"TypePadsLabel", kPadsValues, 2278}},
           {Length("HeightEdit", F::PadXSize, F::PadYSize)}, 10, 2));
  add(Page(10, "TComponentBallPositionnedForm", R::wrBGA, bga, 2292,
           {{"HowPositionnedLabel", kRelatively, 2293}, {"TypeSpacingLabel", "Type in the values of pads spacing.", 2294}},
           {Length("WidithEdit", F::PadSpacingX), Length("HeightEdit", F::PadSpacingY)}, 11, 9));
  add(Page(11, "TComponentWizardBallOutlineForm", R::wrBGA, bga, 2280,
           {{"HowOutlineLabel", kHowWide, 2281}, {"TypeWidthLabel", "Type in the value of outline width.", 2282}},
           {Length("WidthEdit", F::OutlineWidth)}, 12, 10));
  // Item 0 is alphanumeric, so the alphanumeric picture is the one to start with. The text is
  // stored trimmed, and the box offers a fixed list without free typing.
  add(WithPictures(
      Page(12, "TComponentWizardBallPadNameForm", R::wrBGA, "Component Wizard Ball Grid Arrayw (BGA)", 2289,
           {{"HowNameLabel", "How would you like the pads to be named?", 2290}, {"SelectStyleLabel", kNamingStyle, 2291}},
           {Choice("NameComboBox", F::PadNaming, TRule::Trimmed, {kAlphaNumeric, kNumeric}, 0, false, kNamingRule)},
           13, 11),
      kNamingPictures(true)));
  add(Page(13, "TComponentBallFootPrintForm", R::wrBGA, bga, 2283,
           Layout("Define the layout ot the BGA footprint by selecting the proper values.", 2284),
           GridLayout("CutoutEdit", TRule::GridRows, TRule::GridLimit, TRule::GridLimit), 14, 12));
  add(Page(14, "TComponentNameHaveForm", R::wrBGA, bga, 2274,
           {{"WhatNameLabel", "What name should this BGA hava?", 2275}}, {Name("NameHavaEdit", TRule::AsTyped)}, 15,
           13));
  add(Finish(15, "TComponentBGAFinishForm", R::wrBGA, bga, 2279, 14));

  // ---- SBGA ----
  const char* sbga = "Component Wizard -SBGA";
  add(Page(16, "TComponentWizardTemplateForm", R::wrSBGA, "Component Wizard  SBGA", 2529,
           {{"WhatpadsLabel", kPadsHave, 2530}, {"TypePadsLabel", kPadsValues, 2531}},
           {Length("HeightEdit", F::PadXSize, F::PadYSize)}, 17, 2));
  add(Page(17, "TTemplatePadsPositionedForm", R::wrSBGA, sbga, 2544,
           {{"HowPositionnedLabel", kRelatively, 2545}, {"TypeSpacingLabel", "Type in the values of pads spacing.", 2546}},
           {Length("WidithEdit", F::PadSpacingX), Length("HeightEdit", F::PadSpacingY)}, 18, 16));
  add(Page(18, "TComponentTemplateOutlineForm", R::wrSBGA, sbga, 2535,
           {{"HowOutlineLabel", kHowWide, 2536}, {"TypeWidthLabel", "Type in the value of outline width.", 2537}},
           {Length("WidthEdit", F::OutlineWidth)}, 19, 17));
  // Same two items as on step 12, but the default is item 1, numeric, so the pictures start the
  // other way round. The final `true` makes the pictures follow the value the box is filled with
  // and not only later changes.
  add(WithPictures(
      Page(19, "TComponentWizardTemplatePadNameForm", R::wrSBGA, sbga, 2532,
           {{"HowNameLabel", "How would you like the pads to be named?", 2533}, {"SelectStyleLabel", kNamingStyle, 2534}},
           {Choice("NameComboBox", F::PadNaming, TRule::AsTyped, {kAlphaNumeric, kNumeric}, 1, false, kNamingRule,
                   true)},
           20, 18),
      kNamingPictures(false)));
  add(Page(20, "TComponenTemplateFootPrintForm", R::wrSBGA, sbga, 2538,
           Layout("Define the layout ot the BGA footprint by selecting the proper values.", 2539),
           GridLayout("CutOutEdit", TRule::StaggeredRows, TRule::StaggeredCutout, TRule::StaggeredLimit), 21, 19));
  add(Page(21, "TComponentNameCallForm", R::wrSBGA, sbga, 2527,
           {{"WhatNameLabel", "What name should this stagered BGA hava?", 2528}},
           {Name("NameHavaEdit", TRule::AsTyped)}, 22, 20));
  add(Finish(22, "TComponentTemplateFinishForm", R::wrSBGA, "Component Wizard - SBGA", 2273, 21));

  // ---- diodes ----
  const char* diodes = "Component Wizard -Diodes";
  // Start of two chains: through-hole goes on at step 24, surface mount at step 28. Default item 1
  // is through-hole, which agrees with the picture shown first, with Next and with the record
  // given here. The box is editable, so its text is not guaranteed to be one of the two items.
  add(WithPictures(
      Branching(Page(23, "TComponentDiodesForm", R::wrDiodeThroughHole, diodes, 2356,
                     {{"WhatpadsLabel", "What type of diode would you like to design?", 2357},
                      {"TypePadsLabel", kTechnology, 2358}},
                     {Choice("DiodesComboBox", F::Mounting, TRule::AsTyped, {kSurfaceMount, kThroughHole}, 1, true,
                             {kThroughHole, "ThroughHoleImage", "SurfaceMountImage"})},
                     24, 2),
                TBranch::MountingBox, 28),
      {{"ThroughHoleImage", true}, {"SurfaceMountImage", false}}));
  add(DropsOnBack(Page(24, "TComponentDiodesPadsForm", R::wrDiodeThroughHole, diodes, 2362,
                       {{"WhatpadsLabel", kPadsHava, 2363}}, ThroughHolePads("TopEdit", "LeftTopEdit"), 25, 23)));
  add(Page(25, "TComponentDiodesPlacementPadsForm", R::wrDiodeThroughHole, diodes, 2364,
           {{"WhatpadsLabel", kPlacement, 2365}}, {Spacing()}, 26, 24));
  add(Page(26, "TComponentDiodesOutlineForm", R::wrDiodeThroughHole, diodes, 2359,
           {{"WhatpadsLabel", kHeightWidth, 2360}, {"Label1", kHeightWidthValues, 2361}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 27, 25));
  // Leads to 107 and not to 28, because the through-hole finish page sits at the end of the table
  // while 28 already starts the surface mount chain.
  add(Page(27, "TComponentDiodesCallForm", R::wrDiodeThroughHole, diodes, 2354,
           {{"WhatpadsLabel", "What  do you want to call this diode?", 2355}}, {Name("CallEdit", TRule::Trimmed)}, 107,
           26));
  // Back returns to the branching page 23, not to step 27, which is the end of the other chain.
  // Every second chain below does the same.
  add(Page(28, "TComponentDiodesSurfaceMountPadsForm", R::wrDiodeSurfaceMount, diodes, 2371,
           {{"WhatpadsLabel", kPadsHava, 2372}}, WidthHeight(F::PadXSize, F::PadYSize), 29, 23));
  add(Page(29, "TComponentDiodesSurfaceMountPlacementPadsForm", R::wrDiodeSurfaceMount, diodes, 2373,
           {{"WhatpadsLabel", kPlacement, 2374}}, {Spacing()}, 30, 28));
  add(Page(30, "TComponentDiodesSurfaceMountOutlineForm", R::wrDiodeSurfaceMount, diodes, 2368,
           {{"WhatpadsLabel", kHeightWidth, 2369}, {"Label1", kHeightWidthValues, 2370}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 31, 29));
  add(DropsOnBack(Page(31, "TComponentDiodesSurfaceMountCallForm", R::wrDiodeSurfaceMount, diodes, 2366,
                       {{"WhatpadsLabel", "What  do you want to call this diode?", 2367}},
                       {Name("CallEdit", TRule::AsTyped)}, 32, 30)));
  add(Finish(32, "TComponentDiodesSurfaceMountFinishForm", R::wrDiodeSurfaceMount, diodes, 2253, 31));

  // ---- capacitors ----
  const char* capacitors = "Component Wizard -Capacitors";
  const R th = R::wrCapacitorThroughHole;
  // Like the diode page, with 34 as the through-hole target and 49 as the surface mount one. The
  // pictures have other object names here, so the rule and the start list repeat them.
  add(WithPictures(
      Branching(Page(33, "TComponentCapacitorsForm", th, capacitors, 2302,
                     {{"WhatpadsLabel", "What type of Capacitors would you like to design?", 2303},
                      {"TypePadsLabel", kTechnology, 2304}},
                     {Choice("CapacitorsComboBox", F::Mounting, TRule::AsTyped, {kSurfaceMount, kThroughHole}, 1, true,
                             {kThroughHole, "ThroughImage", "SurfaceImage"})},
                     34, 2),
                TBranch::MountingBox, 49),
      {{"ThroughImage", true}, {"SurfaceImage", false}}));
  add(Page(34, "TComponentCapacitorsPadsForm", th, capacitors, 2318, {{"WhatpadsLabel", kPadsHava, 2319}},
           ThroughHolePads("HoleEdit", "TopXYEdit"), 35, 33));
  add(Page(35, "TComponentCapacitorsPadsPlacingForm", th, capacitors, 2320, {{"WhatpadsLabel", kPlacement, 2321}},
           {Spacing()}, 36, 34));
  // The point where the through-hole capacitors split again: the outline pages 37, 40, 43 and 46
  // all name this page as their Back. Polarity and lead style each switch a pair of pictures by
  // rule. Geometry has three pictures, more than a two-way rule can express, so its box has none
  // and all three start hidden.
  add(WithPictures(
      Branching(Page(36, "TComponentCapacitorsOutlineForm", th, capacitors, 2308,
                     {{"CapacitorOutlineLabel", "Capacitor Outline Definition.", 2309},
                      {"ChoosePolarityLabel", "Choose the capacitor's polarity", 2310},
                      {"ChooseStyleLabel", "Choose the capacitor's mounting style", 2311},
                      {"ChoosegeometryLabel", "Choose the capacitor's geometry", 2312}},
                     {NamedBy(Choice("ChoosePolarityComboBox", F::Polarity, TRule::AsTyped,
                                     {"No Polarised", "Polarised"}, 0, true,
                                     {"Polarised", "PolarisedImage", "NoPolarisedImage"}),
                              "ChoosePolarityLabel"),
                      NamedBy(Choice("ChooseStyleComboBox", F::LeadStyle, TRule::AsTyped, {"Axial", "Radial"}, 0, true,
                                     {"Axial", "AxialImage", "RadialImage"}),
                              "ChooseStyleLabel"),
                      NamedBy(Choice("ChooseGeometryComboBox", F::OutlineGeometry, TRule::AsTyped,
                                     {"Circle", "Oval", "Rectangle"}, 0, true),
                              "ChoosegeometryLabel")},
                     37, 35),
                TBranch::CapacitorOutline),
      {{"NoPolarisedImage", true},
       {"PolarisedImage", false},
       {"AxialImage", true},
       {"RadialImage", false},
       {"CircleImage", false},
       {"OvalImage", false},
       {"RectangleImage", false}}));
  add(Page(37, "TComponentDiodesWHOutlineForm", th, capacitors, 2345,
           {{"WhatpadsLabel", kHeightWidth, 2346}, {"Label1", kHeightWidthValues, 2347}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 38, 36));
  add(Page(38, "TComponentCapacitorsCallForm", th, capacitors, 2295, {{"WhatpadsLabel", kCallCapacitor, 2296}},
           {Name("CallEdit", TRule::AsTyped)}, 39, 37));
  add(Finish(39, "TComponentCapacitorsAxialFinishForm", th, capacitors, 2241, 38, "&Finish "));
  // The second edit sets the outline radius here, not the height, so its caption reads "Outline
  // Radius" even though the page uses the shared height and width texts.
  add(Page(40, "TComponentCapacitorsCircleOutlineForm", th, capacitors, 2299,
           {{"WhatpadsLabel", kHeightWidth, 2300}, {"Label1", kHeightWidthValues, 2301}},
           WidthHeight(F::OutlineWidth, F::OutlineRadius), 41, 36));
  add(Page(41, "TComponentCapacitorsCircleCallForm", th, capacitors, 2297, {{"WhatpadsLabel", kCallCapacitor, 2298}},
           {Name("CallEdit", TRule::AsTyped)}, 42, 40));
  add(Finish(42, "TComponentCapacitorsCircleFinishForm", th, capacitors, 2297, 41));
  add(Page(43, "TComponentCapacitorsOvalOutlineForm", th, capacitors, 2315,
           {{"WhatpadsLabel", kHeightWidth, 2316}, {"Label1", kHeightWidthValues, 2317}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 44, 36));
  add(Page(44, "TComponentCapacitorsOvalCallForm", th, capacitors, 2313, {{"WhatpadsLabel", kCallCapacitor, 2314}},
           {Name("CallEdit", TRule::AsTyped)}, 45, 43));
  // The empty list replaces the shared closing text, so this finish page shows no labels and
  // CaptionIds returns just four ids: the form and the three buttons.
  add(Finish(45, "TComponentCapacitorsOvalFinishForm", th, capacitors, 2313, 44, "&Finish", {}));
  add(Page(46, "TComponentCapacitorsRectangleOutlineForm", th, capacitors, 2329,
           {{"WhatpadsLabel", kHeightWidth, 2330}, {"Label1", kHeightWidthValues, 2331}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 47, 36));
  add(Page(47, "TComponentCapacitorsRectangleCallForm", th, capacitors, 2327,
           {{"WhatpadsLabel", kCallCapacitor, 2328}}, {Name("CallEdit", TRule::Trimmed)}, 48, 46));
  add(Finish(48, "TComponentCapacitorsRectangleFinishForm", th, capacitors, 2327, 47, "&Finish >"));
  const R sm = R::wrCapacitorSurfaceMount;
  add(Page(49, "TComponentCapacitorsSurfaceMountPadsForm", sm, capacitors, 2336, {{"WhatpadsLabel", kPadsHava, 2337}},
           WidthHeight(F::PadXSize, F::PadYSize), 50, 33));
  add(Page(50, "TComponentCapacitorsSurfaceMountPlacementPadsForm", sm, capacitors, 2336,
           {{"WhatpadsLabel", kPlacement, 2338}}, {Spacing()}, 51, 49));
  // The design chosen here changes the stored text and the picture but not the path: both outlines
  // continue at step 52, so no branch is needed.
  add(WithPictures(
      Page(51, "TComponentCapacitorsSurfaceForm", sm, capacitors, 2332,
           {{"WhatpadsLabel", "Surface Mount Outline Definition", 2333}},
           {Choice("CapacitorsDesignComboBox", F::OutlineDesign, TRule::AsTyped,
                   {"Non polarised outline", "Polarised outline"}, 0, true,
                   {"Non polarised outline", "NonPolarisedOutlinemage", "PolarisedOutlineImage"})},
           52, 50),
      {{"NonPolarisedOutlinemage", true}, {"PolarisedOutlineImage", false}}));
  add(Page(52, "TComponentDiodesSurfaceWHOutlineForm", sm, capacitors, 2339,
           {{"WhatpadsLabel", kHeightWidth, 2340}, {"Label1", kHeightWidthValues, 2341}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 53, 51));
  add(Page(53, "TComponentSurfaceMountCallForm", sm, capacitors, 2334, {{"WhatpadsLabel", kCallCapacitor, 2335}},
           {Name("CallEdit", TRule::AsTyped)}, 54, 52));
  add(Finish(54, "TComponentCapacitorsSurfacelFinishForm", sm, capacitors, 2251, 53));

  // ---- quad packs ----
  const char* quad = "Component Wizard -Quad Packs (QUAD)";
  // The quad chain has a single way through, steps 55 to 62, and its pads have no hole, so width
  // and height of the pad are the first things asked.
  add(Page(55, "TComponentQuadacksForm", R::wrQUAD, "Component Wizard - Quad Packs (QUAD)", 2438,
           {{"WhatpadsLabel", kPadsHave, 2439}, {"TypePadsLabel", kPadsValues, 2440}},
           WidthHeight(F::PadXSize, F::PadYSize), 56, 2));
  add(WithPictures(Page(56, "TComponentQuadPacksForm", R::wrQUAD, "Component Wizard - Quad Packs (QUAD)", 2451,
                        {{"WhatpadsLabel", "What shapes should the pads have?", 2452},
                         {"SelectLabel", "Select the pads shapes from the lists below.", 2453},
                         {"FirstPadLabel", "For the first pad:", 2454},
                         {"OtherPadLabel", "For the other pad:", 2455}},
                        PadShapes({"Rounded", "Rectangular"}, 1), 57, 55),
                   kShapePictures));
  add(Page(57, "TComponentQuadPacksWidthOutlineForm", R::wrQUAD, quad, 2456,
           {{"HowWidthLabel", "How wide would you like the outline to be?", 2457},
            {"Label1", "Type in the value of outline width.", 2458}},
           {Length("WidthEdit", F::OutlineWidth)}, 58, 56));
  add(Page(58, "TComponentQuadPackPadsPositionneedForm", R::wrQUAD, quad, 2445,
           {{"HowWidthLabel", kRelatively, 2446}, {"Label1", kSpacingsOffsets, 2447}}, PadRingSpacings(), 59, 57));
  // The eight positions stand for the values 0 to 7 of NamingOrder. The third button's object name
  // differs from the one on the LCC page, so the two lists can't simply be shared.
  add(Page(59, "TComponentQuadPacksPadsNameForm", R::wrQUAD, quad, 2441,
           {{"HowWidthLabel", "How would you like the pads to be named?", 2442},
            {"ChooseLabel1", "Choose the first pad location,and the naming dy", 2443},
            {"directionLabel2", "direction by clicking on it:", 2444}},
           {Order({"FirstRadioButton", "SecondRadioButton", "TreeRadioButton", "FourthRadioButton", "FifthRadioButton",
                   "SixthRadioButton", "SeventhRadioButton", "EighthRadioButton"})},
           60, 58));
  add(Page(60, "TComponentQuadPacksPadsValuesForm", R::wrQUAD, quad, 2448,
           {{"HowWidthLabel", kHowManyPads, 2449}, {"selectLabel1", kXYNumbers, 2450}},
           {Count("WidthEdit", F::PadCountX, TRule::QuadCount), Count("HeightEdit", F::PadCountY, TRule::QuadCount)},
           61, 59));
  add(Page(61, "TComponentQuadPacksCallForm", R::wrQUAD, quad, 2436,
           {{"WhatpadsLabel", "What name should this Quad have?", 2437}}, {Name("CallEdit", TRule::AsTyped)}, 62, 60));
  {
    // The step is a named constant, yet it has to stay 62: step 61 leads to 62, and the entry is
    // the 62nd one added. Changing the constant alone would separate the entry's Step from its
    // position.
    TWizardPageEntry finish = Finish(kQuadFinishStep, "TComponentCapacitorsQuadPackslFinishForm", R::wrQUAD, quad,
                                    2449, 61, "&Finish ");
    // Switches the close handler off for this one page; every other entry keeps the default of its
    // type.
    finish.CloseHandler = false;
    add(finish);
  }

  // ---- PGA ----
  const char* pga = "Component Wizard - Pin Grid Arrays \uFF08PGA\uFF09";
  // Pin grid pads have a hole but a single pad size, so one edit sets X and Y together and the
  // middle and bottom sizes are not asked for.
  add(Page(63, "TComponentPinGridArraysForm", R::wrPGA, pga, 2418,
           {{"WhatpadsLabel", kPadsHava, 2419}, {"TypeLabel1", kPadsValues, 2420}},
           {Length("TopEdit", F::HoleSize), Length("LeftMidEdit", F::PadXSize, F::PadYSize)}, 64, 2));
  add(Page(64, "TComponentPinGridArraysPadsPositionnedForm", R::wrPGA, pga, 2433,
           {{"WhatpadsLabel", kRelatively, 2434}, {"Label1", "Type in the values of pads spacings.", 2435}},
           WidthHeight(F::PadSpacingX, F::PadSpacingY), 65, 63));
  add(Page(65, "TComponentPinGridArraysOutlineForm", R::wrPGA, pga, 2430,
           {{"WhatpadsLabel", kHowWide, 2431}, {"Label1", "Type in the value of outline widt.", 2432}},
           {Length("WidthEdit", F::OutlineWidth)}, 66, 64));
  // Here numeric is listed first and the default is -1, which is no index of the list, so the
  // table names no default item. The alphanumeric picture is nevertheless the visible one at the
  // start, until the rule is applied to a text.
  add(WithPictures(
      Page(66, "TComponentPinGridArraysNameForm", R::wrPGA, pga, 2427,
           {{"WhatpadsLabel", "How would you like the pads to named?", 2428}, {"Label1", kNamingStyle, 2429}},
           {Choice("NamedComboBox", F::PadNaming, TRule::AsTyped, {kNumeric, kAlphaNumeric}, -1, false, kNamingRule,
                   true)},
           67, 65),
      kNamingPictures(true)));
  add(Page(67, "TComponenPinGridArraysFootPrintForm", R::wrPGA, "Component Wizard -Pin Grid Arrays (PGA)", 2421,
           Layout("Define the layout ot the PGA footprint by selecting the proper values.", 2422),
           GridLayout("CutoutEdit", TRule::GridRows, TRule::GridLimit, TRule::GridLimit), 68, 66));
  add(Page(68, "TComponentPinGridArraysCallNameForm", R::wrPGA, pga, 2416,
           {{"WhatpadsLabel", "What name should this PGA have?", 2417}}, {Name("NameEdit", TRule::AsTyped)}, 69, 67));
  add(Finish(69, "TComponentPinGridArraysFinishForm", R::wrPGA, pga, 2415, 68));

  // ---- SPGA ----
  const char* spga = "Component Wizard -Staggered Pin Grid Array (SPGA)";
  const char* spga2 = "Component Wizard - Staggered Pin Grid Array (SPGA)";
  // Asks for the same two lengths as step 63 but lists the pad before the hole, and what was typed
  // is not stored when Back is pressed.
  add(DropsOnBack(Page(70, "TComponenSPGAPadsForm", R::wrSPGA, spga, 2508,
                       {{"HowWidthLabel", kPadsHave, 2509}, {"Label1", "Type in the value of of pads and hole sizes:", 2510}},
                       {Length("HeihghEdit", F::PadXSize, F::PadYSize), Length("WidthEdit", F::HoleSize)}, 71, 2)));
  {
    TWizardPageEntry spacing = Page(71, "TComponenSPGAPositionnedForm", R::wrSPGA, spga, 2520,
                                   {{"HowWidthLabel", "How should the pads be telatively positionned?", 2521},
                                    {"Label1", "Type in the value of of pads  spacings.", 2522}},
                                   {Length("WidthEdit", F::PadSpacingX), Length("HeihghEdit", F::PadSpacingY)}, 72, 70);
    // These texts replace the entry's defaults, which is why the page is built as a local first
    // instead of being passed straight to `add`.
    spacing.NextText = "&Next";
    spacing.BackText = "&Back";
    add(spacing);
  }
  add(Page(72, "TComponentSPGAOutlineForm", R::wrSPGA, spga, 2505,
           {{"WhatpadsLabel", kHowWide, 2506}, {"Label1", "Type in the value of width value.", 2507}},
           {Length("WidthEdit", F::OutlineWidth)}, 73, 71));
  // Item 1 is alphanumeric in this list, so default 1 and the picture shown first agree. Compare
  // step 19, where item 1 is numeric: the index alone says nothing without the item order.
  add(WithPictures(
      Page(73, "TComponentSPGAPadsNamedForm", R::wrSPGA, spga2, 2517,
           {{"WhatpadsLabel", "How would you like the pads to named?", 2518}, {"Label1", kNamingStyle, 2519}},
           {Choice("NamedComboBox", F::PadNaming, TRule::Trimmed, {kNumeric, kAlphaNumeric}, 1, true, kNamingRule,
                   true)},
           74, 72),
      kNamingPictures(true)));
  add(Page(74, "TComponenSPGAFootPrintForm", R::wrSPGA, spga2, 2511,
           Layout("Define the layout ot the BGA footprint by selecting the proper values.", 2512),
           GridLayout("CutOutEdit", TRule::StaggeredRows, TRule::StaggeredCutout, TRule::StaggeredLimit), 75, 73));
  add(Page(75, "TComponentSPACallForm", R::wrSPGA, spga2, 2505,
           {{"WhatpadsLabel", "What  name should this staggered PGA hava ?", 2506}}, {Name("CallEdit", TRule::AsTyped)},
           76, 74));
  add(Finish(76, "TComponentSPGAFinishForm", R::wrSPGA, spga, 2504, 75));

  // ---- LCC ----
  const char* lcc = "Component Wizard - Leadless Chip Carrier (LCC)";
  add(Page(77, "TComponentLCCForm", R::wrLCC, lcc, 2389,
           {{"WhatpadsLabel", kPadsHave, 2390}, {"TypePadsLabel", kPadsValues, 2391}},
           WidthHeight(F::PadXSize, F::PadYSize), 78, 2));
  // Rectangular comes first in the second box, so its default is 0 where the quad pack page needs
  // 1. The result is the same start state, and both pages can share kShapePictures.
  add(WithPictures(Page(78, "TComponentLCCShapePadsForm", R::wrLCC, lcc, 2403,
                        {{"WhatpadsLabel", "What shapes should the pads have?", 2404},
                         {"SelectLabel", "Select the pads shapes from the lists below.", 2405},
                         {"FirstPadLabel", "For the first pad:", 2406},
                         {"OtherPadLabel", "For the other pad:", 2407}},
                        PadShapes({"Rectangular", "Rounded"}, 0), 79, 77),
                   kShapePictures));
  add(Page(79, "TComponentLCCWidthOutlineForm", R::wrLCC, lcc, 2408,
           {{"HowWidthLabel", "Specify the outline width", 2409}, {"Label1", "Type in the value of  width.", 2410}},
           {Length("WidthEdit", F::OutlineWidth)}, 80, 78));
  add(Page(80, "TComponentLCCPadsPositionneedForm", R::wrLCC, lcc, 2397,
           {{"HowWidthLabel", kRelatively, 2398}, {"Label1", kSpacingsOffsets, 2399}}, PadRingSpacings(), 81, 79));
  add(Page(81, "TComponentLCCPadsNameForm", R::wrLCC, lcc, 2393,
           {{"HowWidthLabel", "How would you like the pads to be named?", 2394},
            {"chooseLabel2", "Choose the first pad location,and the naming d", 2395},
            {"irectionLabel1", "irection by clicking on it:", 2396}},
           {Order({"FirstRadioButton", "SecondRadioButton", "ThirdRadioButton", "FourthRadioButton", "FifthRadioButton",
                   "SixthRadioButton", "SeventhRadioButton", "EighthRadioButton"})},
           82, 80));
  // Pads are counted per direction with the quad rule, as on step 60. The values go to PadCountX
  // and PadCountY and leave PadCount, the total used by the two-row packages, alone.
  add(Page(82, "TComponentLCCPadsValuesForm", R::wrLCC, lcc, 2400,
           {{"HowWidthLabel", kHowManyPads, 2401}, {"Label1", kXYNumbers, 2402}},
           {Count("WidthEdit", F::PadCountX, TRule::QuadCount), Count("HeightEdit", F::PadCountY, TRule::QuadCount)},
           83, 81));
  add(Page(83, "TComponentLCCCallForm", R::wrLCC, lcc, 2387,
           {{"WhatpadsLabel", "What  name should this LCC have ?", 2388}}, {Name("CallEdit", TRule::AsTyped)}, 84, 82));
  add(Finish(84, "TComponentLCCFinishForm", R::wrLCC, lcc, 2392, 83));

  // ---- SOP ----
  const char* sop = "Component Wizard -Small Outline package (SOP)";
  add(Page(85, "TComponenSOPPadsForm", R::wrSOP, sop, 2496,
           {{"HowWidthLabel", "Specify the pad dimensions?", 2497}, {"Label1", "Type in the pad dimension values.", 2498}},
           {Length("WidthEdit", F::PadXSize), Length("HeihghEdit", F::PadYSize)}, 86, 2));
  add(Page(86, "TComponenSOPPadsPositionnedForm", R::wrSOP, sop, 2499,
           {{"HowWidthLabel", kRelatively, 2500}, {"Label1", "Type in the pad spacing values.", 2501}},
           {Length("WidthEdit", F::PadSpacingX), Length("HeihghEdit", F::PadSpacingY)}, 87, 85));
  add(Page(87, "TComponenSOPOutlineWidthForm", R::wrSOP, sop, 2493,
           {{"HowWidthLabel", "Specify the outline width:", 2494}, {"Label1", "Type in the outline width values.", 2495}},
           {Length("HeihghEdit", F::OutlineWidth)}, 88, 86));
  // Works like the DIP count page with a rule of its own: the total is stored in PadCount and the
  // side boxes only show half of it. The edit takes its caption from PinLabel1, so that label must
  // keep its name.
  add(Page(88, "TComponenSOPPinForm", R::wrSOP, sop, 2489,
           {{"HowWidthLabel", "Specify the number of pins:", 2490},
            {"Label2", "Seliect the total number of pins.", 2491},
            {"PinLabel1", "Pin  Count", 2492}},
           {NamedBy(Count("PinEdit", F::PadCount, TRule::SopPinCount), "PinLabel1"), Side("LeftHeihghEdit", "Left Side"),
            Side("RightHeightEdit", "Right Side")}, 89,
           87));
  add(Page(89, "TComponentSOPCallForm", R::wrSOP, sop, 2487,
           {{"WhatpadsLabel", "What  is the name of this component ?", 2488}}, {Name("CallEdit", TRule::AsTyped)}, 90,
           88));
  add(Finish(90, "TComponentSOPFinishForm", R::wrSOP, sop, 2272, 89));

  // ---- resistors ----
  const char* resistors = "Component Wizard -Resistors";
  const char* risistors = "Component Wizard -Risistors";
  const R rth = R::wrResistorThroughHole;
  const R rsm = R::wrResistorSurfaceMount;
  // Uses a branch type of its own in place of MountingBox, although the targets follow the same
  // pattern: 92 for through-hole, 97 for surface mount. Through-hole is listed first here, hence
  // default 0, and there are no pictures to switch.
  add(Branching(Page(91, "TComponentResistorsForm", rth, resistors, 2461,
                     {{"WhatpadsLabel", "What type of resistor would you like to design?", 2462},
                      {"Label1", "Choose a resistor type from the list below.", 2463}},
                     {Choice("ResistorsComboBox", F::Mounting, TRule::AsTyped, {kThroughHole, kSurfaceMount}, 0, true)},
                     92, 2),
                TBranch::ResistorMounting, 97));
  add(Page(92, "TComponentResistorsThroughHolePadsForm", rth, resistors, 2481,
           {{"WhatpadsLabel", kPadsHava, 2482}, {"Label1", "Type in the pad dimension values.", 2483}},
           ThroughHolePads("TopEdit", "LeftTopEdit"), 93, 91));
  add(Page(93, "TComponentThroughHolePlacementPadsForm", rth, resistors, 2478,
           {{"WhatpadsLabel", kPlacement, 2479}, {"Label1", "Type in the pad spacing value.", 2480}},
           {Spacing()}, 94, 92));
  add(Page(94, "TComponentResistorsThroughOutlineForm", rth, risistors, 2475,
           {{"WhatpadsLabel", kHeightWidth, 2476}, {"Label1", kHeightWidthValues, 2477}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 95, 93));
  add(Page(95, "TComponentResistorsCallForm", rth, risistors, 2459,
           {{"WhatpadsLabel", "What do you want to call this resistor ?", 2460}}, {Name("CallEdit", TRule::AsTyped)}, 96,
           94));
  add(Finish(96, "TComponentResistorsFinishForm", rth, risistors, 2271, 95));
  // Second resistor chain, stored in the surface mount record; Back goes to the branching page 91.
  add(Page(97, "TComponentResistorsSurfaceMountPadsForm", rsm, resistors, 2469,
           {{"WhatpadsLabel", kPadsHava, 2470}, {"Label1", "Type in the pad dimension values.", 2471}},
           WidthHeight(F::PadXSize, F::PadYSize), 98, 91));
  add(Page(98, "TComponentResistorsSurfaceMountPlacementPadsForm", rsm, resistors, 2472,
           {{"WhatpadsLabel", kPlacement, 2473}, {"Label1", "Type in the pad spacing value.", 2474}},
           {Spacing()}, 99, 97));
  add(Page(99, "TComponentResistorsSurfaceOutlineForm", rsm, risistors, 2466,
           {{"WhatpadsLabel", kHeightWidth, 2467}, {"Label1", kHeightWidthValues, 2468}},
           WidthHeight(F::OutlineWidth, F::OutlineHeight), 100, 98));
  add(Page(100, "TComponentResistorsSurfaceCallForm", rsm, risistors, 2464,
           {{"WhatpadsLabel", "What do you want to call this resistor ?", 2465}}, {Name("CallEdit", TRule::AsTyped)},
           101, 99));
  add(Finish(101, "TComponentSurfaceFinishForm", rsm, risistors, 2526, 100));

  // ---- edge connectors ----
  const char* edge = "Component Wizard -Edge Connectors";
  const R ec = R::wrEdgeConnector;
  add(Page(102, "TComponentEdgeConnectorsPadsForm", ec, edge, 2377,
           {{"WhatpadsLabel", "What  dimensions should the pads have?", 2378},
            {"Label1", "Type in the  value of the pad width and height:", 2379}},
           WidthHeight(F::PadXSize, F::PadYSize), 103, 2));
  add(Page(103, "TComponentEdgeConnectorsPlacementPadsForm", ec, edge, 2384,
           {{"WhatpadsLabel", kPlacement, 2385}, {"Label1", "Type in the pad spacing value.", 2386}},
           {Spacing()}, 104, 102));
  // The direction is stored as an index, 0 for right to left and 1 for left to right, in the same
  // NamingOrder field that the quad packs fill with 0 to 7. The value only has a meaning together
  // with its record. The wrappers set different members, so their nesting order doesn't matter.
  add(WithPictures(
      DropsOnBack(Page(104, "TComponentEdgeConnectorsPadsOrderForm", ec, edge, 2380,
                       {{"WhatpadsLabel", "Select the number of pads and the naming order.", 2381},
                        {"PadLabel2", "Pad Of Number", 2382},
                        {"ClickLabel1", "Click on arrow to change the naming order.", 2383}},
                       {Choice("SortComboBox", F::NamingOrder, TRule::ItemIndex,
                               {"From Right To Left", "From Left To Right"}, 0, false,
                               {"From Right To Left", "FromRightToLeft", "FromLeftToRight"}, true),
                        NamedBy(Count("CountEdit", F::PadCount, TRule::EdgeCount), "PadLabel2")},
                       105, 103)),
      {{"FromRightToLeft", true}, {"FromLeftToRight", false}}));
  add(Page(105, "TComponentEdgeConnectorsCallForm", ec, edge, 2375,
           {{"WhatpadsLabel", "What  nameshould this edge connector have ?", 2376}}, {Name("CallEdit", TRule::AsTyped)},
           106, 104));
  add(Finish(106, "TComponentEdgeConnetorsFinishForm", ec, edge, 2270, 105));

  // Closes the through-hole diode chain, hence Back to step 27. It stands after the edge
  // connectors because position has to equal step number, and 107 is the last one.
  add(Finish(107, "TComponentDiodesHoleFinishForm", R::wrDiodeThroughHole, "Component Wizard - Diodes", 2252, 27));
  return pages;
}

}  // namespace

// The single way into the table. The result is null for a step outside the range and otherwise
// points into a table that is never changed or rebuilt, so a page may hold on to its entry for the
// whole run. TWizardPageOf dereferences the result unchecked and so must be given a valid step.
const TWizardPageEntry* WizardPageEntry(std::int32_t step) {
  // Built on the first call and only once, even with several threads calling. BuildPages reads
  // this file's global label and picture lists, so that first call must not come from the
  // constructor of a global object elsewhere, which might run before those lists exist.
  static const std::vector<TWizardPageEntry> pages = BuildPages();
  if (step < kFirstStep || step > kLastStep) return nullptr;
  // Step 1 is element 0 and step 107 element 106. This holds only as long as BuildPages adds its
  // entries without a gap.
  return &pages[static_cast<std::size_t>(step - kFirstStep)];
}

// Turns a row of the kind list into the first page of that kind: row 0 gives 3, row 5 gives 55.
// Any other row, including the -1 Qt uses for no selection, gives 0, which is not a step, so the
// caller has to test for it before moving on.
std::int32_t FirstStepOfKind(std::int32_t kind) {
  // The order has to match KindListItems entry by entry, and each step listed is a page whose Back
  // is 2. A new kind needs its place in both lists and a larger array size here.
  static constexpr std::array<std::int32_t, 12> kFirst = {3, 9, 16, 23, 33, 55, 63, 70, 77, 85, 91, 102};
  if (kind < 0 || kind >= static_cast<std::int32_t>(kFirst.size())) return 0;
  return kFirst[static_cast<std::size_t>(kind)];
}

// The row number is what identifies a kind, not the text: FirstStepOfKind is indexed by it. Texts
// can be reworded freely, but sorting or moving them would start the wrong chain.
const std::vector<const char*>& KindListItems() {
  static const std::vector<const char*> items = {"Dual in_line Package (DIP)",
                                                 "Ball Grid Arrays (BGA)",
                                                 "Staggered Ball Grid Array (SBGA)",
                                                 "Diodes",
                                                 "Capacitors",
                                                 "Quad Packs (QUAD)",
                                                 "Pin Grid Arrays(PGA)",
                                                 "Staggered Pin Grid Array (SPGA)",
                                                 "Leadless Chip Carrier (LCC)",
                                                 "Small Outline Package (SOP)",
                                                 "Resistors",
                                                 "Edge Connectors"};
  return items;
}

// Imperial is item 0 and metric item 1. The texts come from shared constants, so code that
// compares the box's text with them keeps working when the wording changes.
const std::vector<const char*>& UnitItems() {
  static const std::vector<const char*> items = {kImperialUnits, kMetricUnits};
  return items;
}

}  // namespace fotrel::wizard_pages
