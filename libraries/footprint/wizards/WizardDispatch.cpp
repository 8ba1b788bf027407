// The generator of the chosen package kind, and the tidying of the footprint a
// finished wizard run leaves in the library.

#include <array>

#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/NumberText.h"

namespace fotrel {

namespace {

using TGenerator = void (*)(board::TFootprint*, const TWizardComp&);

// In the order of the kind list.
constexpr std::array<TGenerator, 12> kGenerators = {
    GenerateDIP, GenerateBGA,  GenerateSBGA, GenerateDiode, GenerateCapacitor, GenerateQUAD,
    GeneratePGA, GenerateSPGA, GenerateLCC,  GenerateSOP,   GenerateResistor,  GenerateEdgeConnector,
};

// The layer of the outline: "Top Overlay".
constexpr std::int32_t kTopOverlay = 69;

}  // namespace

void GenerateWizardFootprint(board::TFootprint* footprint, const TWizardComp& wizard) {
  const std::int32_t kind = wizard.GetKind();
  if (kind < 0 || kind >= static_cast<std::int32_t>(kGenerators.size())) return;
  kGenerators[static_cast<std::size_t>(kind)](footprint, wizard);
}

void FinishWizardFootprint(TFotrelDatabase& library, board::TFootprint* footprint) {
  if (footprint == nullptr) return;
  for (std::int32_t i = 0; i < footprint->GetLineCount(); ++i) {
    footprint->GetLine(i)->SetLayer(kTopOverlay);
    footprint->GetLine(i)->SetId(i + 1);
  }
  for (std::int32_t i = 0; i < footprint->GetArcCount(); ++i) {
    footprint->GetArc(i)->SetLayer(kTopOverlay);
    footprint->GetArc(i)->SetId(i + 1);
  }
  for (std::int32_t i = 0; i < footprint->GetCircleCount(); ++i) {
    footprint->GetCircle(i)->SetKeepout(1);
    footprint->GetCircle(i)->SetLayer(kTopOverlay);
    footprint->GetCircle(i)->SetId(i + 1);
  }
  for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i) footprint->GetPad(i)->SetId(i + 1);
  // The new name is not tested again.
  if (library.IsNameUsedBeforeLast(footprint->GetName())) {
    footprint->SetName(footprint->GetName() + "_" + platform::IntToStr(library.GetFootprintCount()));
  }
}

void CompleteWizardRun(TFotrelDatabase& library, board::TFootprint* footprint, const TWizardComp& wizard,
                       bool finished) {
  if (finished) {
    GenerateWizardFootprint(footprint, wizard);
    FinishWizardFootprint(library, footprint);
  } else if (footprint != nullptr) {
    library.DeleteFootprintById(footprint->GetId());
  }
  library.SetModified(1);
}

}  // namespace fotrel
