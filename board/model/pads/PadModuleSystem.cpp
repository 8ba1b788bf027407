#include "board/model/pads/PadModuleSystem.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/model/display/LayerStack.h"
#include "board/model/pads/PurePadModuleSystem.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr std::size_t kNameLookupSize = 64;
constexpr std::int32_t kHalfTurn = 1800000;

// Equal, or exactly half a turn apart: the figures of pads and holes look the same.
bool SameTurn(std::int32_t a, std::int32_t b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return d == 0 || d == kHalfTurn || d == -kHalfTurn;
}

// The shape a pad stack uses on a layer code (not flipped) when every mid layer is
// in use, so that shapes of mid layers the current board leaves unused still count.
const TPan* StackPanForLayer(const TPadModule& stack, std::int32_t code) {
  if (stack.GetPanCount() == 0) return nullptr;
  const std::uint8_t mode = stack.GetStackMode();
  if (stack.GetIsSMD() == 1) return (code == 0 || code == kTopLayer) ? stack.GetPan(0) : nullptr;
  const bool layered = mode == kStackTopMiddleBottom || mode == kStackFull;
  if (code == 0) return stack.GetPan(0);
  if (code == kTopLayer) return mode == kStackSimple ? stack.GetPan(0) : layered ? stack.GetPan(1) : nullptr;
  if (code == kBottomLayer) return mode == kStackSimple ? stack.GetPan(0) : layered ? stack.GetPan(2) : nullptr;
  if (code < kFirstMidLayer || code > kLastMidLayer) return nullptr;
  if (mode == kStackSimple || mode == kStackTopMiddleBottom) return stack.GetPan(0);
  if (mode != kStackFull) return nullptr;
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i) {
    if (stack.GetPan(i)->GetLayer() == code) return stack.GetPan(i);
  }
  return stack.GetPan(0);
}

// The shapes of a stack that no layer 0..48 takes through StackPanForLayer: a
// surface-mount stack's beyond the first, shapes of other layers in Full Stack.
std::vector<const TPan*> ShapesBesideTheLayers(const TPadModule& stack) {
  std::vector<const TPan*> taken;
  for (std::int32_t code = 0; code <= kBottomLayer; ++code) taken.push_back(StackPanForLayer(stack, code));
  std::vector<const TPan*> rest;
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i)
    if (std::find(taken.begin(), taken.end(), stack.GetPan(i)) == taken.end()) rest.push_back(stack.GetPan(i));
  return rest;
}

// Both lists hold the same shapes (layer, kind and sizes), each as often, in any order.
bool SameShapesBeside(const TPadModule& a, const TPadModule& b) {
  std::vector<const TPan*> left = ShapesBesideTheLayers(a);
  std::vector<const TPan*> right = ShapesBesideTheLayers(b);
  if (left.size() != right.size()) return false;
  for (const TPan* shape : left) {
    const auto match = std::find_if(right.begin(), right.end(), [shape](const TPan* other) {
      return other->GetLayer() == shape->GetLayer() && TBasePan::IsSameShape(other, shape);
    });
    if (match == right.end()) return false;
    right.erase(match);
  }
  return true;
}

}  // namespace

void TPadModuleSystem::Clear() {
  while (!Modules.empty()) Modules.pop_back();
}

TPadModule* TPadModuleSystem::GetByIndex(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Modules[static_cast<std::size_t>(index)].get();
}

TPadModule* TPadModuleSystem::FindById(std::int32_t id) const {
  if (id < 0) return nullptr;
  for (const auto& module : Modules) {
    if (module->GetId() == id) return module.get();
  }
  return nullptr;
}

bool TPadModuleSystem::NameExists(std::string_view name) const {
  const std::string cut = platform::CutShortText(name, kNameLookupSize);
  for (const auto& module : Modules) {
    if (platform::SameText(module->GetName(), cut)) return true;
  }
  return false;
}

TPadModule* TPadModuleSystem::FindByName(std::string_view name) const {
  for (const auto& module : Modules) {
    if (platform::SameText(module->GetName(), name)) return module.get();
  }
  return nullptr;
}

std::int32_t TPadModuleSystem::AddNew() {
  auto module = std::make_unique<TPadModule>();
  const std::int32_t id = GetCount() + 1;
  module->SetId(id);
  // Tries "Standard", "Standard1", "Standard", "Standard2", ...: the bare name is
  // tested case-sensitively, the table's names without regard to case.
  std::string candidate = platform::CutShortText(module->GetName(), kNameLookupSize);
  std::int32_t counter = 1;
  while (NameExists(candidate)) {
    if (candidate == "Standard") {
      candidate = "Standard" + std::to_string(counter);
      ++counter;
    } else {
      candidate = "Standard";
    }
  }
  module->SetName(candidate);
  Modules.push_back(std::move(module));
  return id;
}

void TPadModuleSystem::AddCopyFromPure(const TPurePadModule* padStack) {
  if (padStack == nullptr) return;
  auto copy = std::make_unique<TPadModule>();
  copy->AssignFromPure(padStack);
  copy->SetId(GetCount() + 1);
  Modules.push_back(std::move(copy));
}

void TPadModuleSystem::AddCopy(const TPadModule* padStack) {
  if (padStack == nullptr) return;
  auto copy = std::make_unique<TPadModule>();
  copy->Assign(padStack);
  copy->SetId(GetCount() + 1);
  Modules.push_back(std::move(copy));
}

void TPadModuleSystem::AssignTable(const TPadModuleSystem* source) {
  if (source == nullptr || source == this) return;
  Clear();
  for (std::int32_t id = 1; id <= source->GetCount(); ++id) AddCopy(source->FindById(id));
}

bool TPadModuleSystem::IsSameStack(const TPadModule* a, const TPadModule* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a->GetStackMode() != b->GetStackMode() || a->GetHoleSize() != b->GetHoleSize() ||
      a->GetTestpointTop() != b->GetTestpointTop() || a->GetTestpointBottom() != b->GetTestpointBottom() ||
      a->GetPlated() != b->GetPlated() || a->GetPasteMaskExpansion() != b->GetPasteMaskExpansion() ||
      a->GetSolderMaskExpansion() != b->GetSolderMaskExpansion() || a->GetTentingTop() != b->GetTentingTop() ||
      a->GetTentingBottom() != b->GetTentingBottom() || a->GetOffsetX() != b->GetOffsetX() ||
      a->GetOffsetY() != b->GetOffsetY()) {
    return false;
  }
  // The rest of the hole: merging two stacks must not change a drill.
  if (a->GetHoleYSize() != b->GetHoleYSize() || a->GetHoleShape() != b->GetHoleShape() ||
      !SameTurn(a->GetHoleRotation(), b->GetHoleRotation())) {
    return false;
  }
  for (std::int32_t code = 0; code <= kBottomLayer; ++code) {
    const TPan* pa = StackPanForLayer(*a, code);
    const TPan* pb = StackPanForLayer(*b, code);
    if (pa == nullptr && pb == nullptr) continue;
    if (!TBasePan::IsSameShape(pa, pb)) return false;
  }
  // The layers above answer for the copper only (a surface-mount stack for its top
  // layer alone): a stack shared by two pads must also hold every other shape of
  // both, or one pad would lose its shape or take on the other's.
  if (!SameShapesBeside(*a, *b)) return false;
  return SameTurn(a->GetRotation(), b->GetRotation());
}

TPadModule* TPadModuleSystem::FindSame(const TPadModule* padStack) const {
  if (padStack == nullptr) return nullptr;
  for (const auto& module : Modules) {
    if (IsSameStack(module.get(), padStack)) return module.get();
  }
  return nullptr;
}

std::unique_ptr<TPadModule> TPadModuleSystem::RemoveAt(std::int32_t index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  auto it = Modules.begin() + index;
  std::unique_ptr<TPadModule> removed = std::move(*it);
  Modules.erase(it);
  return removed;
}

void TPadModuleSystem::DeleteById(std::int32_t id, std::uint8_t renumber) {
  for (auto it = Modules.begin(); it != Modules.end(); ++it) {
    if ((*it)->GetId() == id) {
      Modules.erase(it);
      break;
    }
  }
  if (renumber != 1) return;
  for (const auto& module : Modules) {
    if (module->GetId() > id) module->SetId(module->GetId() - 1);
  }
}

void TPadModuleSystem::MergeDuplicate(std::int32_t& id, std::uint8_t renumber) {
  const TPadModule* given = FindById(id);
  if (given == nullptr || GetCount() <= 1) return;
  for (std::int32_t i = GetCount() - 1; i >= 0; --i) {
    const TPadModule* other = GetByIndex(i);
    if (other->GetId() == id || !IsSameStack(other, given)) continue;
    DeleteById(id, renumber);
    id = other->GetId();
    return;
  }
}

std::int32_t TPadModuleSystem::FindOrAdd(const TPadModule* padStack) {
  if (GetCount() > 0) {
    if (const TPadModule* same = FindSame(padStack)) return same->GetId();
  }
  const std::int32_t id = AddNew();
  Modules.back()->CopyFrom(padStack);
  return id;
}

void ConvertTableToPure(const TPadModuleSystem* live, TPurePadModuleSystem* pure) {
  if (live == nullptr || pure == nullptr) return;
  pure->Clear();
  for (std::int32_t i = 0; i < live->GetCount(); ++i) {
    auto copy = std::make_unique<TPurePadModule>();
    live->GetByIndex(i)->ConvertToPure(copy.get());
    pure->AddObject(std::move(copy));
  }
}

void ConvertTableFromPure(TPadModuleSystem* live, const TPurePadModuleSystem* pure) {
  if (live == nullptr || pure == nullptr) return;
  live->Clear();
  for (std::int32_t i = 0; i < pure->GetCount(); ++i) live->AddCopyFromPure(pure->GetByIndex(i));
}

}  // namespace board
