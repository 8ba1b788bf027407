/*
 * Keeps a board's components in class 0, which owns them, and in user classes whose entries only
 * refer to the same objects. The system creates class 0 first, with a placeholder of identifier 0
 * at its front, and passes board-wide work to it, so each component is reached once. New
 * components take the next identifier after LastComponentID, and renumbering makes identifier and
 * position equal again. References in user classes have to be dropped before class 0 deletes a
 * component. Rules are bound by clearing the old links, walking the rule scopes in one fixed order
 * and linking each rule to the components its scope reaches.
 */
#include "board/model/components/ComponentSystem.h"

#include <algorithm>
#include <cctype>

#include "board/model/display/DrawingLayer.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/tracks/TrackGeometry.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

// ---- component class ----

TPCBComponentClass::~TPCBComponentClass() { Clear(); }

// The name is overwritten too (5 gives "$$$5"), so a caller that wants its own name sets it after
// the identifier.
void TPCBComponentClass::SetID(std::int32_t id) {
  ID = id;
  Name = "$$$" + platform::IntToStr(id);
}

void TPCBComponentClass::SetLibDatabase(TFotrelDatabase* library) {
  Library = library;
  for (const TComponentEntry& e : Members) e.Get()->SetLibDatabase(library);
}

void TPCBComponentClass::Clear() {
  // An empty class returns before the reset below, so its LastComponentID stays as it was.
  if (Members.empty()) return;
  if (IsAllComponents()) LastComponentID = -1;
  FreeEntriesLastToFirst(Members);
}

void TPCBComponentClass::ForgetMembers() {
  // Entries are released first, so that clearing the list does not delete the components that
  // owning entries hold.
  for (TComponentEntry& e : Members) e.Release();
  Members.clear();
}

TPCBComponent* TPCBComponentClass::GetComponent(std::int32_t index) const {
  return index >= 0 && index < GetComponentCount() ? Members[static_cast<std::size_t>(index)].Get() : nullptr;
}

TPCBComponent* TPCBComponentClass::FindComponentByID(std::int32_t id) const {
  // Class 0 holds each identifier once, and after renumbering component i at
  // position i: look there first.
  if (IsAllComponents() && id >= 0 && id < GetComponentCount() &&
      Members[static_cast<std::size_t>(id)].Get()->GetID() == id)
    return Members[static_cast<std::size_t>(id)].Get();
  // This walk serves user classes and class 0 with gaps: with identifiers 0, 1 and 3, a search for
  // 3 fails the count check above and ends here at position 2.
  for (const TComponentEntry& e : Members)
    if (e.Get()->GetID() == id) return e.Get();
  return nullptr;
}

// The first match in member order wins, and the stored text is compared untrimmed. The placeholder
// takes part too.
TPCBComponent* TPCBComponentClass::FindComponentByDesignator(std::string_view designator) const {
  for (const TComponentEntry& e : Members)
    if (platform::SameText(e.Get()->GetDesignator().GetText(), designator)) return e.Get();
  return nullptr;
}

void TPCBComponentClass::GetDesignators(std::vector<std::string>& list) const {
  list.clear();
  for (const TComponentEntry& e : Members)
    if (e.Get()->GetID() != 0) list.push_back(e.Get()->GetDesignator().GetText());
}

void TPCBComponentClass::AddMember(TPCBComponent* component) {
  // The false marks an entry that does not own its component. Nothing stops a component from being
  // added twice; rule binding then counts each reference.
  if (component != nullptr) Members.emplace_back(component, false);
}

void TPCBComponentClass::InsertMember(TPCBComponent* component, std::int32_t index) {
  if (component == nullptr) return;
  // A negative index inserts at the front and one past the end appends.
  const auto at = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(Members.size()));
  Members.emplace(Members.begin() + static_cast<std::ptrdiff_t>(at), component, false);
}

// Empty entries are stepped over. With several matches the first position is returned.
std::int32_t TPCBComponentClass::IndexOfID(std::int32_t id) const {
  for (std::size_t i = 0; i < Members.size(); ++i)
    if (Members[i].Get() != nullptr && Members[i].Get()->GetID() == id) return static_cast<std::int32_t>(i);
  return -1;
}

void TPCBComponentClass::MoveMemberTo(std::int32_t id, std::int32_t index) {
  const std::int32_t from = IndexOfID(id);
  if (from < 0) return;
  // A member was found, so the class is not empty and the upper bound is at least 0, as std::clamp
  // needs.
  const std::int32_t to = std::clamp(index, 0, GetComponentCount() - 1);
  const auto first = Members.begin();
  // Rotations swap the entries: each keeps whether it owns its member.
  if (to < from)
    std::rotate(first + to, first + from, first + from + 1);
  else if (to > from)
    std::rotate(first + from, first + from + 1, first + to + 1);
}

// Takes out a reference and leaves the component alive, which is why class 0, the owner, refuses.
// At most one match is removed, the last one; empty entries met on the way to it are erased as
// well.
bool TPCBComponentClass::RemoveMemberByID(std::int32_t id) {
  if (IsAllComponents()) return false;
  // Walking from the back keeps the positions still to be visited unchanged when an entry is
  // erased.
  for (std::size_t i = Members.size(); i-- > 0;) {
    if (Members[i].Get() == nullptr) {
      Members.erase(Members.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (Members[i].Get()->GetID() != id) continue;
    Members[i].Release();
    Members.erase(Members.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

// The entry is erased without a release, so an owning entry takes its component with it. User
// classes must have dropped their references before that. LastComponentID is not lowered, so the
// identifier stays unused until a Renumber or Clear.
void TPCBComponentClass::DeleteComponentByID(std::int32_t id) {
  auto it = std::find_if(Members.begin(), Members.end(), [id](const TComponentEntry& e) { return e.Get()->GetID() == id; });
  if (it != Members.end()) Members.erase(it);
}

// Only class 0 creates components; other classes return null. After the placeholder has set
// LastComponentID to 0, the first component gets identifier 1.
TPCBComponent* TPCBComponentClass::AddNewComponent() {
  if (!IsAllComponents()) return nullptr;
  ++LastComponentID;
  auto* component = new TPCBComponent();
  // The true makes class 0 the owner; the pointer returned is only a reference for the caller.
  Members.emplace_back(component, true);
  component->SetLibDatabase(Library);
  component->SetID(LastComponentID);
  return component;
}

TPCBComponent* TPCBComponentClass::AddComponentWithNewFootprint() {
  TPCBComponent* component = AddNewComponent();
  // Without a library the component is still added, but no footprint is made for it.
  if (component != nullptr && Library != nullptr) component->SetFootprintID(Library->NewFootprint());
  return component;
}

// Meant for an empty class 0: the placeholder is appended, and Renumber relies on finding it at
// position 0, where it starts counting from 1.
void TPCBComponentClass::CreatePlaceholder() {
  if (!IsAllComponents()) return;
  auto* component = new TPCBComponent();
  Members.emplace_back(component, true);
  component->SetLibDatabase(Library);
  component->SetID(0);
  component->SetFootprintID(0);
  LastComponentID = 0;
}

// With keepFootprint 1 no footprint is looked up. Any other value finds or adds the footprint in
// this class's library and gives the copy the resulting identifier, or 0 without a library.
TPCBComponent* TPCBComponentClass::AddCopy(const TPCBComponent* component, std::uint8_t keepFootprint) {
  if (!IsAllComponents() || component == nullptr) return nullptr;
  ++LastComponentID;
  auto* copy = new TPCBComponent();
  Members.emplace_back(copy, true);
  copy->SetLibDatabase(Library);
  if (keepFootprint == 1) {
    copy->Assign(component, 1, 0);
  } else {
    const std::int32_t id = Library != nullptr ? Library->AddOrFindFootprint(component->GetFootprint()) : 0;
    copy->Assign(component, 0, id);
  }
  // Set after Assign, so that the copy ends with its own identifier whatever Assign carries over.
  copy->SetID(LastComponentID);
  return copy;
}

void TPCBComponentClass::AssignAllComponents(const TPCBComponentClass& other) {
  if (!IsAllComponents() || &other == this) return;
  Clear();
  // Repeated here because Clear leaves the value alone when the class is already empty.
  LastComponentID = -1;
  // The walk goes by identifier, not by position, and AddCopy gives new identifiers without gaps:
  // source components 0, 2 and 5, all with footprints, become 0, 1 and 2. References by identifier
  // therefore do not carry over from the source.
  for (std::int32_t id = 0; id <= other.LastComponentID; ++id) {
    const TPCBComponent* component = other.FindComponentByID(id);
    if (component != nullptr && component->GetFootprint() != nullptr) AddCopy(component, 1);
  }
}

// The new entries refer to the other class's components and do not own them.
void TPCBComponentClass::AssignMembers(const TPCBComponentClass& other) {
  Clear();
  for (const TComponentEntry& e : other.Members) AddMember(e.Get());
}

void TPCBComponentClass::MoveAllBy(std::int32_t dx, std::int32_t dy) {
  for (const TComponentEntry& e : Members) e.Get()->MoveBy(dx, dy);
}

void TPCBComponentClass::UpdateAllOutlines() {
  // The texts are measured on the back buffer as each component's outlines are
  // updated; a large board's designators, each new to the canvas, are measured
  // ahead there first, face by face, many at once.
  const TDrawingContext& dc = DrawingContext;
  // Without a buffer canvas or a view the measuring ahead is left out; the outlines are updated
  // all the same.
  if (dc.BufferCanvas != nullptr && dc.CurrentView != nullptr) {
    platform::Canvas& canvas = *dc.BufferCanvas;
    std::vector<std::pair<platform::CanvasFont, std::vector<std::string_view>>> faces;
    for (const TComponentEntry& e : Members)
      for (const TPCBText* text : {&e.Get()->GetDesignator(), &e.Get()->GetComment()}) {
        platform::CanvasFont font = text->MeasureFont(canvas);
        auto face = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.first == font; });
        if (face == faces.end()) face = faces.insert(faces.end(), {std::move(font), {}});
        // Only views are stored, so the texts must stay unchanged until they have been measured
        // below.
        face->second.push_back(text->GetText());
      }
    // The canvas is shared with other drawing, so its font is kept and put back after the faces
    // have been tried.
    const platform::CanvasFont was = canvas.GetFont();
    for (const auto& [font, texts] : faces) {
      canvas.SetFont(font);
      canvas.MeasureTextsAhead(texts);
    }
    canvas.SetFont(was);
  }
  for (const TComponentEntry& e : Members) e.Get()->UpdateOutlines();
}

// Lays the components out in rows, one row for each footprint identifier, starting from the point
// x, y. The kind picks the corner the rows grow from: 0 right and up, 1 right and down, 2 left and
// up, 3 left and down. The placeholder is not moved, and fewer than two other components leave
// everything in place.
void TPCBComponentClass::Arrange(std::int32_t kind, std::int32_t x, std::int32_t y) {
  constexpr std::int64_t kGap = 1000000;  // 100 mil between boxes and between rows
  if (!IsAllComponents() || kind < 0 || kind > 3) return;
  std::vector<TPCBComponent*> left;
  for (const TComponentEntry& e : Members)
    if (e.Get()->GetID() != 0) left.push_back(e.Get());
  if (left.size() < 2) return;
  const std::int64_t stepX = kind <= 1 ? 1 : -1;  // rows run right (kinds 0, 1) or left
  const std::int64_t stepY = kind % 2 == 0 ? 1 : -1;  // rows stack upward (kinds 0, 2) or downward
  std::int64_t rowY = y;
  while (!left.empty()) {
    // The highest component leads its row; of equal ones the earlier.
    std::size_t lead = 0;
    for (std::size_t i = 1; i < left.size(); ++i)
      if (left[i]->GetPosition().Y > left[lead]->GetPosition().Y) lead = i;
    std::vector<TPCBComponent*> row{left[lead]};
    const std::int32_t footprint = left[lead]->GetFootprintID();
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(lead));
    // Collected from the back, so that erasing does not shift the entries still to be checked.
    for (std::size_t i = left.size(); i-- > 0;) {
      if (left[i]->GetFootprintID() != footprint) continue;
      row.push_back(left[i]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::int64_t atX = x;
    std::int64_t tallest = 0;
    // Reading the row backwards restores member order for all but the lead, which is laid last: A,
    // B, C, D with lead C are collected as C, D, B, A and placed as A, B, D, C.
    for (std::size_t i = row.size(); i-- > 0;) {
      TRect box{};
      // A component without an outline box is not moved and takes no room in the row.
      if (!row[i]->GetOutlineBox(0, box)) continue;
      const std::int64_t width = static_cast<std::int64_t>(box.Right) - box.Left;
      const std::int64_t height = static_cast<std::int64_t>(box.Top) - box.Bottom;
      // The corner nearest the row's start is put on the current point, so the box and not the
      // component's position lines up.
      const std::int64_t cornerX = stepX > 0 ? box.Left : box.Right;
      const std::int64_t cornerY = stepY > 0 ? box.Bottom : box.Top;
      row[i]->MoveBy(platform::ClampToInt32(atX - cornerX), platform::ClampToInt32(rowY - cornerY));
      row[i]->UpdateOutlines();
      // With kind 0, x = 0 and a first box 3000000 wide, the next box starts at 4000000; with kind
      // 2 it starts at -4000000 and extends left.
      atX += stepX * (width + kGap);
      tallest = std::max(tallest, height);
    }
    // The tallest box sets the distance to the next row, so boxes of neighbouring rows do not
    // overlap.
    rowY += stepY * (tallest + kGap);
  }
}

// Makes each identifier equal to its position: 0, 1, 3 becomes 0, 1, 2, and the next new component
// gets 3. Identifiers noted earlier may then name another component. Position 0 keeps its
// identifier, as the loop starts at 1.
void TPCBComponentClass::Renumber() {
  if (!IsAllComponents() || Members.empty()) return;
  if (TPCBComponent* placeholder = FindComponentByID(0)) placeholder->RenumberPads();
  for (std::size_t i = 1; i < Members.size(); ++i) Members[i].Get()->SetID(static_cast<std::int32_t>(i));
  LastComponentID = GetComponentCount() - 1;
}

std::string TPCBComponentClass::MakeUniqueDesignator(std::string_view text) const {
  // One walk of the designators; a run of copies keeps the walker instead.
  return TUniqueDesignators(*this).Make(text);
}

namespace {

// The length of a designator's stem: all but its trailing digits.
std::size_t StemLength(std::string_view text) {
  // "R12" gives 1 and "LED" gives 3; a text of digits alone gives 0, which is an empty stem.
  std::size_t cut = text.size();
  while (cut > 0 && std::isdigit(static_cast<unsigned char>(text[cut - 1]))) --cut;
  return cut;
}

}  // namespace

// Records the designators as they stand now. One added or changed later counts only after a call
// of Take.
TUniqueDesignators::TUniqueDesignators(const TPCBComponentClass& members) : AllComponents(members.IsAllComponents()) {
  for (std::int32_t i = 0; i < members.GetComponentCount(); ++i)
    Take(members.GetComponent(i)->GetDesignator().GetText());
}

void TUniqueDesignators::Take(std::string_view designator) {
  if (designator.empty()) return;
  Taken.insert(platform::FoldedText(designator));
  // The number it names after its stem, read as MakeUniqueDesignator reads it.
  const std::size_t cut = StemLength(designator);
  const std::string_view digits = designator.substr(cut);
  // Longer numbers and those with a leading zero are kept only as whole texts: "R07" does not
  // block "R7". Ten digits also fit well within what std::stoll reads.
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return;
  // The stem is folded, so "r5" and "R5" use up the same number.
  Numbers[platform::FoldedText(designator.substr(0, cut))].Used.insert(std::stoll(std::string(digits)));
}

// A free text comes back unchanged, as does any text for a class other than class 0. A taken one
// loses its trailing digits and gets the stem's least unused number: with R1 and R3 in use and
// Least at 1, "R3" becomes "R2". The result is not recorded, so a run of copies has to pass each
// one to Take before asking for the next.
std::string TUniqueDesignators::Make(std::string_view text) {
  if (!AllComponents || text.empty() || Taken.count(platform::FoldedText(text)) == 0) return std::string(text);
  const std::string_view stem = text.substr(0, StemLength(text));
  // Least only moves up. Used numbers are never given back, so the lower ones need no second look.
  TStem& numbers = Numbers[platform::FoldedText(stem)];
  while (numbers.Used.count(numbers.Least) != 0) ++numbers.Least;
  // The stem keeps the spelling of the given text; folding serves only the lookup.
  return std::string(stem) + platform::IntToStr(numbers.Least);
}

// Works in two steps: footprints are first collected once per identifier, since several components
// can share one, and then renamed where names clash, ignoring case.
void TPCBComponentClass::MakeFootprintNamesUnique() {
  std::vector<TFootprint*> footprints;
  for (const TComponentEntry& e : Members) {
    TFootprint* f = e.Get()->GetFootprint();
    if (e.Get()->GetID() == 0 || f == nullptr) continue;
    if (std::none_of(footprints.begin(), footprints.end(), [f](const TFootprint* o) { return o->GetId() == f->GetId(); }))
      footprints.push_back(f);
  }
  std::vector<const TFootprint*> walked;
  // From last to first, so the last footprint keeps its name. Three called "DIP" become, from
  // first to last, "DIP2", "DIP1" and "DIP". The number is added to the full old name, so a "DIP1"
  // walked later that clashes becomes "DIP11".
  for (auto it = footprints.rbegin(); it != footprints.rend(); ++it) {
    const std::string first = (*it)->GetName();
    std::string candidate = first;
    std::int32_t counter = 1;
    const auto taken = [&walked](const std::string& name) {
      return std::any_of(walked.begin(), walked.end(),
                         [&name](const TFootprint* f) { return platform::SameText(f->GetName(), name); });
    };
    while (taken(candidate)) candidate = first + platform::IntToStr(counter++);
    (*it)->SetName(candidate);
    walked.push_back(*it);
  }
}

void TPCBComponentClass::MergeEqualFootprints() {
  // The placeholder is left out, so its footprint is not replaced through this call.
  for (std::size_t i = Members.size(); i-- > 0;)
    if (Members[i].Get()->GetID() != 0) Members[i].Get()->MergeEqualFootprint();
}

// Links once per entry: a component listed twice is linked twice, and class 0 passes the rule to
// its placeholder too.
void TPCBComponentClass::BindRuleToMembers(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority) {
  for (const TComponentEntry& e : Members) e.Get()->LinkRule(rules, code, priority);
}

void TPCBComponentClass::ClearRuleLinks() {
  for (const TComponentEntry& e : Members) e.Get()->ClearRuleLinks();
}

void TPCBComponentClass::ClearTestedFlags() {
  for (const TComponentEntry& e : Members) e.Get()->SetTested(0);
}

// Marks each component and all its pads with the same value. Only class 0 does this, so a user
// class leaves the flags as they are.
void TPCBComponentClass::SetViolationFlags(std::uint8_t value) {
  if (!IsAllComponents()) return;
  for (const TComponentEntry& e : Members) {
    e.Get()->SetViolation(value);
    for (std::int32_t i = 0; i < e.Get()->GetPadCount(); ++i) e.Get()->GetPad(i)->SetErrorMark(value);
  }
}

// ---- component system ----

TComponentSystem::TComponentSystem(TFotrelDatabase* library) : Library(library) {
  LastClassID = 0;
  auto all = std::make_unique<TPCBComponentClass>(library);
  // The identifier must come first: SetID also writes the name, which SetName then replaces, and
  // CreatePlaceholder does nothing unless this is class 0.
  all->SetID(0);
  all->SetName(kAllComponentsClassName);
  all->CreatePlaceholder();
  Classes.push_back(std::move(all));
}

TComponentSystem::~TComponentSystem() { Clear(); }

void TComponentSystem::Clear() {
  // Class 0 stands at the front and so goes last, after the user classes that refer to its
  // components. From here AllComponents returns null and the methods that forward to it do
  // nothing.
  FreeEntriesLastToFirst(Classes);
  LastClassID = -1;
}

// Lets go of the components without deleting them. User classes are removed, while class 0 stays
// as an empty class, without its placeholder.
void TComponentSystem::ForgetAll() {
  for (std::size_t i = Classes.size(); i-- > 0;) {
    Classes[i]->ForgetMembers();
    if (!Classes[i]->IsAllComponents()) Classes.erase(Classes.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

TPCBComponentClass* TComponentSystem::AddClass() {
  // The counter only rises here, so deleting a class does not free its identifier for the next
  // one.
  ++LastClassID;
  auto added = std::make_unique<TPCBComponentClass>(Library);
  added->SetID(LastClassID);
  added->SetName("New Class" + platform::IntToStr(LastClassID));
  Classes.push_back(std::move(added));
  return Classes.back().get();
}

TPCBComponentClass* TComponentSystem::GetClass(std::int32_t index) const {
  return index >= 0 && index < GetClassCount() ? Classes[static_cast<std::size_t>(index)].get() : nullptr;
}

TPCBComponentClass* TComponentSystem::FindClassByID(std::int32_t id) const {
  for (const auto& c : Classes)
    if (c->GetID() == id) return c.get();
  return nullptr;
}

TPCBComponentClass* TComponentSystem::FindClassByName(std::string_view name) const {
  for (const auto& c : Classes)
    if (platform::SameText(c->GetName(), name)) return c.get();
  return nullptr;
}

// Relies on class 0 being at the front, where the constructor puts it; new classes are appended
// behind it.
TPCBComponentClass* TComponentSystem::AllComponents() const { return Classes.empty() ? nullptr : Classes.front().get(); }

void TComponentSystem::DeleteClassAt(std::int32_t index) {
  if (index >= 0 && index < GetClassCount()) Classes.erase(Classes.begin() + index);
}

void TComponentSystem::DeleteClassByName(std::string_view name) {
  auto it = std::find_if(Classes.begin(), Classes.end(),
                         [name](const auto& c) { return platform::SameText(c->GetName(), name); });
  if (it != Classes.end()) Classes.erase(it);
}

void TComponentSystem::SetLibDatabase(TFotrelDatabase* library) {
  // A null library is ignored, and the present one stays in use.
  if (library == nullptr) return;
  Library = library;
  if (TPCBComponentClass* all = AllComponents()) all->SetLibDatabase(library);
}

// Class 0 is copied before the user classes, because their members are then looked up among the
// new copies. The lookup goes by designator, as the copies can have other identifiers than their
// sources.
void TComponentSystem::Assign(const TComponentSystem* other) {
  if (other == nullptr || other == this) return;
  TPCBComponentClass* own = AllComponents();
  const TPCBComponentClass* theirs = other->AllComponents();
  if (own != nullptr && theirs != nullptr) own->AssignAllComponents(*theirs);
  for (std::int32_t i = 1; i < other->GetClassCount(); ++i) {
    const TPCBComponentClass* source = other->GetClass(i);
    TPCBComponentClass* added = AddClass();
    added->SetName(source->GetName());
    // Without a class 0 here the classes are still added by name, but stay empty.
    if (own == nullptr) continue;
    for (std::int32_t m = 0; m < source->GetComponentCount(); ++m)
      if (TPCBComponent* c = own->FindComponentByDesignator(source->GetComponent(m)->GetDesignator().GetText()))
        added->AddMember(c);
  }
}

bool TComponentSystem::IsInAnyClass(std::int32_t componentID) const {
  return std::any_of(Classes.begin(), Classes.end(), [componentID](const auto& c) { return c->HasComponentID(componentID); });
}

// Returns the identifiers of the user classes that held the component, in class order. It has to
// run before the component is deleted from class 0, or those classes would keep pointers to a
// deleted object.
std::vector<std::int32_t> TComponentSystem::RemoveFromUserClasses(std::int32_t componentID) {
  std::vector<std::int32_t> held;
  for (const auto& c : Classes)
    if (!c->IsAllComponents() && c->RemoveMemberByID(componentID)) held.push_back(c->GetID());
  return held;
}

// Gives a flat list of pairs, class identifier and then position: a component at 4 in class 0 and
// at 2 in class 3 gives 0, 4, 3, 2. It has to be taken before the references are removed, as the
// positions are lost with them.
std::vector<std::int32_t> TComponentSystem::PlacesOf(std::int32_t componentID) const {
  std::vector<std::int32_t> places;
  for (const auto& c : Classes)
    if (const std::int32_t index = c->IndexOfID(componentID); index >= 0) {
      places.push_back(c->GetID());
      places.push_back(index);
    }
  return places;
}

// Undoes a removal from the pairs PlacesOf gives. The component must already be back in class 0,
// which only moves it to its old position; user classes get a new reference unless they already
// hold that identifier. Classes that no longer exist are passed over.
void TComponentSystem::PutBackAtPlaces(TPCBComponent* component, const std::vector<std::int32_t>& places) {
  if (component == nullptr) return;
  for (std::size_t i = 0; i + 1 < places.size(); i += 2) {
    TPCBComponentClass* c = FindClassByID(places[i]);
    const std::int32_t index = places[i + 1];
    if (c == nullptr) continue;
    if (c->IsAllComponents()) {
      // The pointer is compared as well, so that another component now bearing the same identifier
      // is not moved.
      if (c->FindComponentByID(component->GetID()) == component) c->MoveMemberTo(component->GetID(), index);
    } else if (c->FindComponentByID(component->GetID()) == nullptr) {
      c->InsertMember(component, index);
    }
  }
}

TPCBComponent* TComponentSystem::FindComponentByID(std::int32_t id) const {
  const TPCBComponentClass* all = AllComponents();
  return all != nullptr ? all->FindComponentByID(id) : nullptr;
}

TPCBComponent* TComponentSystem::FindComponentByDesignator(std::string_view designator) const {
  const TPCBComponentClass* all = AllComponents();
  return all != nullptr ? all->FindComponentByDesignator(designator) : nullptr;
}

TPCBComponent* TComponentSystem::AddComponentCopy(const TPCBComponent* component) {
  TPCBComponentClass* all = AllComponents();
  // The 1 asks for a copy that keeps its footprint, without a search in the library.
  return all != nullptr ? all->AddCopy(component, 1) : nullptr;
}

TPCBComponent* TComponentSystem::AddComponentWithNewFootprint() {
  TPCBComponentClass* all = AllComponents();
  return all != nullptr ? all->AddComponentWithNewFootprint() : nullptr;
}

void TComponentSystem::MoveAllBy(std::int32_t dx, std::int32_t dy) {
  if (TPCBComponentClass* all = AllComponents()) all->MoveAllBy(dx, dy);
}

void TComponentSystem::UpdateAllOutlines() {
  if (TPCBComponentClass* all = AllComponents()) all->UpdateAllOutlines();
}

void TComponentSystem::Renumber() {
  if (TPCBComponentClass* all = AllComponents()) all->Renumber();
}

void TComponentSystem::Arrange(std::int32_t kind, std::int32_t x, std::int32_t y) {
  if (TPCBComponentClass* all = AllComponents()) all->Arrange(kind, x, y);
}

void TComponentSystem::MakeFootprintNamesUnique() {
  if (TPCBComponentClass* all = AllComponents()) all->MakeFootprintNamesUnique();
}

void TComponentSystem::MergeEqualFootprints() {
  if (TPCBComponentClass* all = AllComponents()) all->MergeEqualFootprints();
}

void TComponentSystem::Annotate(std::int32_t order, std::int32_t startNumber, std::int32_t tolerance) {
  if (TPCBComponentClass* all = AllComponents()) all->Annotate(order, startNumber, tolerance);
}

// Returns false and a zero box when nothing counts. Ordinary components count with their texts,
// the placeholder only by its outline box and only while it has pads.
bool TComponentSystem::GetComponentsBox(TRect& box) const {
  box = TRect{0, 0, 0, 0};
  const TPCBComponentClass* all = AllComponents();
  if (all == nullptr) return false;
  bool any = false;
  const auto take = [&](const TRect& b) {
    // The first box replaces the zero box; uniting with it would always draw the origin into the
    // result.
    box = any ? UniteBoxes(box, b) : b;
    any = true;
  };
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent* c = all->GetComponent(i);
    if (c->GetID() == 0) {
      TRect outline;
      if (c->GetPadCount() > 0 && c->GetOutlineBox(0, outline)) take(outline);
      continue;
    }
    TRect withTexts;
    c->GetBoxWithTexts(withTexts);
    take(withTexts);
  }
  if (!any) box = TRect{0, 0, 0, 0};
  return any;
}

// Null scopes and scope kinds not handled here bind nothing. A class scope naming class 0 is
// refused, as is a component scope naming the placeholder; only the scope for all components goes
// through class 0.
void TComponentSystem::BindRule(const TRuteObject* scope, const TPCBDesignRuleSet* rules, std::int32_t priority,
                                std::uint8_t code) {
  if (scope == nullptr) return;
  switch (scope->GetKind()) {
    case kScopeAllComponents:
      if (TPCBComponentClass* all = AllComponents()) all->BindRuleToMembers(rules, code, priority);
      break;
    case kScopeComponentClass:
      if (TPCBComponentClass* c = FindClassByID(scope->GetCompClassId()); c != nullptr && c->GetID() != 0)
        c->BindRuleToMembers(rules, code, priority);
      break;
    case kScopeComponent:
      if (TPCBComponent* c = FindComponentByID(scope->GetComponentId()); c != nullptr && c->GetID() != 0)
        c->LinkRule(rules, code, priority);
      break;
    default:
      break;
  }
}

// Differs from BindRule in the fixed code 1 and in accepting class 0 as a class scope.
void TComponentSystem::BindClearanceRule(const TRuteObject* scope, const TPCBDesignRuleSet* rules,
                                         std::int32_t priority) {
  if (scope == nullptr) return;
  switch (scope->GetKind()) {
    case kScopeAllComponents:
      if (TPCBComponentClass* all = AllComponents()) all->BindRuleToMembers(rules, 1, priority);
      break;
    case kScopeComponentClass:
      // A clearance naming class 0 reaches every component.
      if (TPCBComponentClass* c = FindClassByID(scope->GetCompClassId())) c->BindRuleToMembers(rules, 1, priority);
      break;
    case kScopeComponent:
      if (scope->GetComponentId() != 0)
        if (TPCBComponent* c = FindComponentByID(scope->GetComponentId())) c->LinkRule(rules, 1, priority);
      break;
    default:
      break;
  }
}

namespace {

// The scopes of the component rules in the order they are bound: bind(scope,
// priority, code) for each, a clearance's first scope before its second. Every
// rule takes part, whatever its Enabled and AddedRule bytes.
template <class Bind>
void ForEachComponentRuleScope(const TPCBDesignRuleSet* rules, Bind&& bind) {
  // BindRules and BindRulesOf both walk this order, so a component bound alone gets its links in
  // the same sequence as in a full binding.
  static constexpr std::uint8_t kOrder[] = {1, 11, 10, 14, 16, 12, 9, 8, 20, 21, 22};
  for (std::uint8_t code : kOrder) {
    const std::int32_t count = rules->GetRuleCount(RuleSetKindOfLink(code));
    // Priorities count from 1 up to and including the rule count; one without a rule is skipped.
    for (std::int32_t p = 1; p <= count; ++p) {
      const TRuleFrame* rule = TRuleLinks::Lookup(rules, code, p);
      if (rule == nullptr) continue;
      // A clearance has two scopes, and a component reached by both is linked twice.
      if (code == 1) {
        bind(rule->GetFirstScope(), p, code);
        bind(rule->GetSecondScope(), p, code);
      } else {
        bind(rule->GetScope(), p, code);
      }
    }
  }
}

}  // namespace

void TComponentSystem::BindRules(const TPCBDesignRuleSet* rules) {
  // Cleared first, so that links do not pile up over repeated calls; with null rules the
  // components are left without links.
  ClearRuleLinks();
  if (rules == nullptr) return;
  ForEachComponentRuleScope(rules, [&](const TRuteObject* scope, std::int32_t p, std::uint8_t code) {
    if (code == 1) {
      BindClearanceRule(scope, rules, p);
    } else {
      BindRule(scope, rules, p, code);
    }
  });
}

// Rebinds one component and leaves the others alone, giving it the links a full BindRules would.
// Any change to how BindRule or BindClearanceRule treats a scope has to be made here too.
void TComponentSystem::BindRulesOf(TPCBComponent& component, const TPCBDesignRuleSet* rules) const {
  component.ClearRuleLinks();
  if (rules == nullptr) return;
  const std::int32_t id = component.GetID();
  ForEachComponentRuleScope(rules, [&](const TRuteObject* scope, std::int32_t p, std::uint8_t code) {
    if (scope == nullptr) return;
    switch (scope->GetKind()) {
      case kScopeAllComponents:
        component.LinkRule(rules, code, p);
        break;
      case kScopeComponentClass: {
        // Class 0 reaches the component only through a clearance (as BindRule
        // and BindClearanceRule bind); a user class once per reference it holds.
        const TPCBComponentClass* c = FindClassByID(scope->GetCompClassId());
        if (c == nullptr || (c->IsAllComponents() && code != 1)) break;
        // Class 0 holds each component once, so one link is enough and its members need no walk.
        if (c->IsAllComponents()) {
          component.LinkRule(rules, code, p);
          break;
        }
        // Members are compared by address, not by identifier, and the loop runs on after a match
        // so that every reference adds its link.
        for (std::int32_t i = 0; i < c->GetComponentCount(); ++i)
          if (c->GetComponent(i) == &component) component.LinkRule(rules, code, p);
        break;
      }
      case kScopeComponent:
        // The placeholder's identifier 0 never matches a component scope, as in the two binding
        // methods above.
        if (id != 0 && scope->GetComponentId() == id) component.LinkRule(rules, code, p);
        break;
      default:
        break;
    }
  });
}

void TComponentSystem::ClearRuleLinks() {
  // Class 0 alone is enough, because user classes refer to the same component objects.
  if (TPCBComponentClass* all = AllComponents()) all->ClearRuleLinks();
}

void TComponentSystem::ClearTestedFlags() {
  if (TPCBComponentClass* all = AllComponents()) all->ClearTestedFlags();
}

void TComponentSystem::SetViolationFlags(std::uint8_t value) {
  if (TPCBComponentClass* all = AllComponents()) all->SetViolationFlags(value);
}

}  // namespace board
