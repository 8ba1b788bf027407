#include "libraries/symbol/model/SchfigParameter.h"

namespace symvar {

namespace {

// A fresh object of a kind with the defaults a prototype starts with: the kinds whose
// constructors leave them blank are given their Init here.
template <class T>
void ApplyDefaults(T&) {}
void ApplyDefaults(schematic::TBusEntry& entry) { entry.Init(); }
void ApplyDefaults(schematic::TJunction& junction) { junction.Init(); }

// In place, because the prototypes are handed out: the data of a fresh object.
template <class T>
void ResetInPlace(T& prototype) {
  T fresh;
  ApplyDefaults(fresh);
  prototype.Assign(&fresh);
  prototype.SetSelected(0);
}

// A component copied from an empty one would gain an empty part; a prototype has none.
void ResetInPlace(schematic::TSchComponent& prototype) {
  const schematic::TSchComponent fresh;
  prototype.ClearParts();
  prototype.Init();
  prototype.SetLocalColors(0);
  prototype.SetLockPins(0);
  prototype.SetMirrored(0);
  prototype.SetLocked(0);
  prototype.SetVisible(1);
  prototype.SetSelected(0);
  prototype.GetCommentText().Assign(&fresh.GetCommentText());
  prototype.GetDesignatorText().Assign(&fresh.GetDesignatorText());
}

template <class T>
std::unique_ptr<T> MakePrototype() {
  auto prototype = std::make_unique<T>();
  ApplyDefaults(*prototype);
  return prototype;
}

}  // namespace

TSchfigParameter::TSchfigParameter() {
#define SYMVAR_CREATE(Name, Type, Code, Access) Name = MakePrototype<Type>();
  SYMVAR_PROTOTYPES(SYMVAR_CREATE)
#undef SYMVAR_CREATE
}

TSchfigParameter::~TSchfigParameter() = default;

void TSchfigParameter::Assign(const TSchfigParameter* source) {
  if (source == nullptr || source == this) return;
#define SYMVAR_ASSIGN(Name, Type, Code, Access) Name->Assign(source->Name.get());
  SYMVAR_PROTOTYPES(SYMVAR_ASSIGN)
#undef SYMVAR_ASSIGN
}

void TSchfigParameter::Reset(std::uint8_t code) {
#define SYMVAR_RESET(Name, Type, Code, Access) \
  if (code == (Code) || code == kResetAll) ResetInPlace(*Name);
  SYMVAR_PROTOTYPES(SYMVAR_RESET)
#undef SYMVAR_RESET
}

}  // namespace symvar
