// The finishing pass of a Protel import, run once after the last line.
#include <string>

#include "board/exchange/ImportPcbAssciiReport.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

// Corrects the imported board in place, working on Db with the references, version text and report
// held by the reader. It makes pad names unique, turns components, applies class members, then
// adjusts rules and ties dimensions to the arcs or circles they measure. Pad names come first, so
// the report gives pad positions as they stand before any component is turned. The pass must not
// be repeated: with unchanged counters, a second run would turn old priorities back again.
void TReadPCBStream::FinishProtelImport() {
  FixDuplicatePadDesignators();
  TurnBottomComponents();
  ApplyComponentClassMembers();
  ApplyNetClassMembers();
  FillDefaultViaRule();
  RenameDefaultRules();
  RenumberOldPriorities();
  BindDimensionReferences();
}

TPCBArc* TReadPCBStream::FindReferencedShape(std::int32_t saveIndex) const {
  // The list mixes arcs and circles, and the Circle flag decides which cast of GetShape is valid.
  // The first entry with the index settles the answer, so nullptr means either that the index is
  // absent or that it belongs to a circle. FindReferencedCircle is the mirror image, which is why
  // the binding tries both.
  for (const TArcExtend& reference : ArcReferences) {
    if (reference.SaveIndex == saveIndex) return reference.Circle ? nullptr : static_cast<TPCBArc*>(reference.GetShape());
  }
  return nullptr;
}

TPCBCircle* TReadPCBStream::FindReferencedCircle(std::int32_t saveIndex) const {
  for (const TArcExtend& reference : ArcReferences) {
    if (reference.SaveIndex == saveIndex) return reference.Circle ? static_cast<TPCBCircle*>(reference.GetShape()) : nullptr;
  }
  return nullptr;
}

void TReadPCBStream::BindDimensionReferences() {
  // With no references at all nothing is touched, so even a dimension with a negative index keeps
  // its arc here.
  if (ArcReferences.empty()) return;
  // A dimension that names no arc (a negative index) measures nothing; one
  // whose arc is not in the file keeps what it has.
  const auto bind = [this](auto* dimension) {
    // One generic body serves all three dimension types, which need only offer GetReference,
    // SetArc and SetCircle.
    if (dimension == nullptr) return;
    const std::int32_t index = dimension->GetReference();
    if (index < 0) {
      dimension->SetArc(nullptr);
    } else if (TPCBArc* arc = FindReferencedShape(index)) {
      dimension->SetArc(arc);
    } else if (TPCBCircle* circle = FindReferencedCircle(index)) {
      dimension->SetCircle(circle);
    }
  };
  const auto& dimensions = Db.GetDimensionSystem();
  for (std::int32_t i = 0; i < dimensions.GetRadialDiameterCount(); ++i) bind(dimensions.GetRadialDiameter(i));
  for (std::int32_t i = 0; i < dimensions.GetLinearDiameterCount(); ++i) bind(dimensions.GetLinearDiameter(i));
  for (std::int32_t i = 0; i < dimensions.GetRadialCount(); ++i) bind(dimensions.GetRadial(i));
}

void TReadPCBStream::RenameDefaultRules() {
  // The kinds in the order their default rules are renamed.
  static constexpr std::int32_t kKinds[] = {16, 1, 2, 3, 4, 5, 7, 13, 11, 12, 15, 14,
                                            9, 10, 8, 18, 17, 21, 22, 23, 24, 25, 26};
  TPCBDesignRuleSet& rules = Db.GetDesignRuleSet();
  for (const std::int32_t kind : kKinds) {
    TRuleFrame* standard = rules.GetDefaultRule(kind);
    // With a single rule of the kind there is no second name to clash with.
    if (standard == nullptr || rules.GetRuleCount(kind) <= 1) continue;
    // A rule read from the file keeps its name; the built-in one steps aside.
    for (bool clash = true; clash;) {
      // Each added star starts the scan again, because the longer name may be taken too: if the
      // file brought "Width" and "Width*", a default called "Width" ends as "Width**". The loop
      // relies on the default rule not being marked as added itself, or it would clash with its
      // own name forever.
      clash = false;
      for (std::int32_t i = 0; i < rules.GetRuleCount(kind) && !clash; ++i) {
        const TRuleFrame* rule = rules.GetRule(kind, i);
        clash = rule != nullptr && rule->GetAddedRule() == 1 && platform::SameText(rule->GetName(), standard->GetName());
      }
      if (clash) standard->SetName(standard->GetName() + "*");
    }
  }
}

void TReadPCBStream::RenumberOldPriorities() {
  if (!platform::SameText(VersionText, "3.00")) return;
  // Files of that version count priorities the other way round.
  static constexpr std::int32_t kFromTwo[] = {17, 18, 16, 15, 14, 13, 12, 5, 10, 9, 4, 1, 21};
  static constexpr std::int32_t kFromZero[] = {22, 23, 24, 25, 26};
  TPCBDesignRuleSet& rules = Db.GetDesignRuleSet();
  const auto renumber = [&rules](std::int32_t kind, std::int32_t offset) {
    // Read once before the loop, so that all rules of the kind are mirrored about the same number.
    const std::int32_t counter = rules.GetRuleCounter(kind);
    for (std::int32_t i = 0; i < rules.GetRuleCount(kind); ++i) {
      TRuleFrame* rule = rules.GetRule(kind, i);
      // With a counter of 3, priorities 1, 2, 3 become 4, 3, 2 for offset 2, leaving 1 unused, and
      // 2, 1, 0 for offset 0. Rules not marked as added keep their priority, as do kinds in
      // neither list.
      if (rule != nullptr && rule->GetAddedRule() == 1) rule->SetPriority(counter - rule->GetPriority() + offset);
    }
  };
  for (const std::int32_t kind : kFromTwo) renumber(kind, 2);
  for (const std::int32_t kind : kFromZero) renumber(kind, 0);
}

void TReadPCBStream::FillDefaultViaRule() {
  constexpr std::int32_t kRouteViaKind = 6;
  // The cast relies on rules of this kind being TRouteVia. The rule's styles are cleared before
  // the loop, so an empty via group leaves it with none.
  auto* rule = static_cast<TRouteVia*>(Db.GetDesignRuleSet().GetRuleByPriority(kRouteViaKind, 1));
  if (rule == nullptr) return;
  // The board's default via rule allows every via style the file brought.
  rule->ClearViaStyles();
  const TViaGroup& styles = Db.GetViaGroup();
  for (std::int32_t i = 0; i < styles.GetCount(); ++i) {
    if (const TVia* style = styles.GetVia(i)) rule->AddViaStyle(style->GetID());
  }
}

void TReadPCBStream::FixDuplicatePadDesignators() {
  TPCBComponentClass* all = Db.GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    TPCBComponent* component = all->GetComponent(c);
    if (component == nullptr || component->GetPadCount() < 2) continue;
    const std::int32_t count = component->GetPadCount();
    // Starts at the second pad, since a name counts as repeated only against earlier pads: the
    // first bearer keeps it and later ones are renumbered. New names are set at once, so later
    // pads are compared with them.
    for (std::int32_t i = 1; i < count; ++i) {
      TElecPad* pad = component->GetPad(i);
      // A copy, because the report needs the old name after the pad has been renamed.
      const std::string old = pad->GetPadName();
      bool repeated = false;
      for (std::int32_t j = 0; j < i && !repeated; ++j) repeated = platform::SameText(component->GetPad(j)->GetPadName(), old);
      if (!repeated) continue;
      TPadReportDesignator& row = ImportReport->AddRow();
      // The smallest positive number that no other pad of the component bears.
      std::int32_t number = 1;
      // Every rise of the number restarts the scan, since a pad already passed may bear the new
      // one. For pads "2", "1", "1" the last tries 1, then 2, and gets 3.
      for (std::int32_t k = 0; k < count;) {
        const TElecPad* other = component->GetPad(k);
        // Pads with the same ID as this one do not block a number.
        if (other != pad && other->GetPadID() != pad->GetPadID() &&
            platform::SameText(other->GetPadName(), std::to_string(number))) {
          ++number;
          k = 0;
          continue;
        }
        ++k;
      }
      pad->SetPadName(std::to_string(number));
      const TPoint at = pad->GetPosition();
      row.SetComponent(component->GetID() == 0 ? std::string("\" \"")
                                               : "\"" + component->GetDesignator().GetText() + "\"");
      // Board units are divided by 10000 and rounded to whole numbers: old name "1" at X 1234000,
      // Y 456000 is reported as 1(123,46).
      row.SetOldDesignator("\" " + old + "(" + std::to_string(platform::Round(at.X / 10000.0L)) + "," +
                           std::to_string(platform::Round(at.Y / 10000.0L)) + ") \"");
      row.SetNewDesignator("\"" + std::to_string(number) + "\"");
    }
  }
}

void TReadPCBStream::TurnBottomComponents() {
  TPCBComponentClass* all = Db.GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    TPCBComponent* component = all->GetComponent(c);
    // Only components on side 0 are turned; the one with ID 0 is left alone, as it also gets a
    // blank name in the pad report.
    if (component == nullptr || component->GetID() == 0 || component->GetSide() != 0) continue;
    // The designator and comment stay as the file placed them: they are put
    // back whole (rotation, place, outline and box) after the turn.
    TPCBText& designator = component->GetDesignator();
    TPCBText& comment = component->GetComment();
    // Full copies are needed here, because designator and comment are references into the
    // component and would follow any change the turn makes.
    const TPCBText savedDesignator = designator;
    const TPCBText savedComment = comment;
    // The angle is twice the component's own rotation, scaled down from ten-thousandths: 900000
    // gives 180.
    const double angle = static_cast<double>(static_cast<platform::Extended>(component->GetRotation()) * 2 / 10000);
    component->Rotate(0, 0, 1, angle);
    designator = savedDesignator;
    comment = savedComment;
  }
}

}  // namespace board
