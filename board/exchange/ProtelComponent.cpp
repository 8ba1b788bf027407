// The Protel Component and Class records. Class members are only noted here:
// they may come later in the file, so the finishing pass binds them.
#include <cmath>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

bool IsFalse(const std::string& value) { return platform::SameText(value, "FALSE"); }

// A component's rotation in 1/10000 degree, kept in 0..3599999 whatever angle
// the file gives, so that the bottom-side turn stays in range too.
std::int32_t RotationInOneTurn(double degrees) {
  constexpr std::int32_t kTurn = 3600000;
  // Reducing to one turn before the integer conversion keeps large angles within 32 bits: 450
  // degrees is 4500000 and leaves 900000. An infinite or NaN angle gives NaN here and ends as 0.
  const platform::Extended product = std::fmod(static_cast<platform::Extended>(degrees) * 10000, kTurn);
  if (!std::isfinite(product)) return 0;
  // The second modulo catches rounding up to a full turn: 3599999.6 rounds to 3600000 and becomes
  // 0. A negative remainder is then lifted by one turn, so -90 degrees gives 2700000.
  const std::int32_t rotation = static_cast<std::int32_t>(platform::Round(product) % kTurn);
  return rotation < 0 ? rotation + kTurn : rotation;
}

}  // namespace

// True for a capital M followed by nothing but an integer, such as M0 or M12.
bool TReadPCBStream::IsMemberKey(std::string_view key) {
  if (key.size() < 2 || key[0] != 'M') return false;
  std::int32_t number = 0;
  return ParseInteger(key.substr(1), number);
}

// Side 0 is the bottom and gets a half turn; other sides pass unchanged. Subtracting from 1800000
// upwards keeps the result within one turn: 900000 becomes 2700000, and 2700000 becomes 900000.
std::int32_t TReadPCBStream::TurnBottomRotation(std::int32_t rotation, std::uint8_t side) {
  if (side != 0) return rotation;
  return rotation >= 1800000 && rotation <= 3600000 ? rotation - 1800000 : rotation + 1800000;
}

// The component and its footprint are created first and filled field by field. A failed X, Y,
// HEIGHT, ROTATION or auto-position value ends the reading, but the component stays, with the turn
// and the move below still applied to what was read.
void TReadPCBStream::ReadComponentRecord() {
  TPCBComponentClass* all = Db.GetComponentSystem().AllComponents();
  TPCBComponent* component = all != nullptr ? all->AddComponentWithNewFootprint() : nullptr;
  if (component == nullptr) return;
  TFootprint* footprint = component->GetFootprint();
  if (footprint == nullptr) return;
  // A record without X or Y keeps the component's own coordinate for it.
  TPoint position = component->GetPosition();
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    bool ok = true;
    if (platform::SameText(key, "ID")) {
      // IDs are stored one higher than in the file, so 0 becomes 1. A bad ID is passed over
      // without ending the record.
      if (ParseInteger(value, number)) component->SetID(number + 1);
    } else if (platform::SameText(key, "X")) {
      ok = ReadBoardLength(value, position.X);
    } else if (platform::SameText(key, "Y")) {
      ok = ReadBoardLength(value, position.Y);
    } else if (platform::SameText(key, "SELECTION")) {
      component->SetSelected(IsFalse(value) ? 0 : 1);
    } else if (platform::SameText(key, "LAYER")) {
      // Any other layer name leaves the side as it was.
      if (value == "TOP") component->SetSide(1);
      if (value == "BOTTOM") component->SetSide(0);
    } else if (platform::SameText(key, "LOCKED")) {
      component->SetLocked(IsFalse(value) ? 0 : 1);
    } else if (platform::SameText(key, "HEIGHT")) {
      if ((ok = ParseBoardLength(value, number))) footprint->SetHeight(number);
    } else if (platform::SameText(key, "PATTERN")) {
      footprint->SetName(value);
    } else if (platform::SameText(key, "FOOTPRINTDESCRIPTION")) {
      footprint->SetDescription(value);
    } else if (platform::SameText(key, "SOURCEFOOTPRINTLIBRARY")) {
      footprint->SetLibrary(value);
    } else if (platform::SameText(key, "NAMEON")) {
      component->SetDesignatorHidden(IsFalse(value) ? 1 : 0);
    } else if (platform::SameText(key, "COMMENTON")) {
      component->SetCommentHidden(IsFalse(value) ? 1 : 0);
    } else if (platform::SameText(key, "ROTATION")) {
      double degrees = 0;
      if ((ok = ParseReal(value, degrees))) component->SetRotation(RotationInOneTurn(degrees));
    } else if (platform::SameText(key, "NAMEAUTOPOSITION")) {
      // The file's value is stored one lower: 3 becomes 2.
      if ((ok = ParseInteger(value, number))) component->SetDesignatorAutoPosition(static_cast<std::uint8_t>(number - 1));
    } else if (platform::SameText(key, "COMMENTAUTOPOSITION")) {
      if ((ok = ParseInteger(value, number))) component->SetCommentAutoPosition(static_cast<std::uint8_t>(number - 1));
    }
    if (!ok) break;
  }
  // Waits until all fields are read, because LAYER may follow ROTATION and the turn depends on the
  // side.
  component->SetRotation(TurnBottomRotation(component->GetRotation(), component->GetSide()));
  component->MoveTo(position);
}

// Looks ahead for the first KIND that parses and puts Cursor back, so the record can then be read
// from its start. The kind is needed first because it selects the node list to fill. Returns -1
// when there is none.
std::int32_t TReadPCBStream::PeekClassKind() {
  const std::int32_t saved = Cursor;
  std::int32_t kind = -1;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    std::int32_t number = 0;
    if (platform::SameText(field.Key, "KIND") && ParseInteger(field.Value, number)) {
      kind = number;
      break;
    }
  }
  Cursor = saved;
  return kind;
}

// Collects name and members in a node, creates the empty class at once and keeps the node for the
// member pass. The class that holds everything, allName, is neither created nor noted, since the
// database has its own.
template <class Node>
void TReadPCBStream::ReadClassNode(std::vector<Node>& nodes, std::string_view allName, bool netClass) {
  Node node;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (platform::SameText(field.Key, "NAME")) {
      // A later NAME replaces an earlier one unless SameText already finds them equal.
      if (!platform::SameText(node.Name, field.Value)) node.Name = field.Value;
      // Stops at once, leaving the remaining fields unread, as the node is discarded below.
      if (platform::SameText(field.Value, allName)) break;
    } else if (IsMemberKey(field.Key)) {
      node.Members.push_back(platform::CutShortText(field.Value, 255));
    }
  }
  if (platform::SameText(node.Name, allName)) return;
  if (netClass) {
    if (TNetClass* added = Db.GetNetSystem().AddNewClass()) added->SetName(node.Name);
  } else {
    if (TPCBComponentClass* added = Db.GetComponentSystem().AddClass()) added->SetName(node.Name);
  }
  nodes.push_back(std::move(node));
}

void TReadPCBStream::ReadClassRecord() {
  const std::int32_t kind = PeekClassKind();
  // Kind 0 is a net class and kind 1 a component class; a record of another kind, or without one,
  // adds nothing.
  if (kind == 0) ReadClassNode(NetClassNodes, "All Nets", true);
  if (kind == 1) ReadClassNode(ComponentClassNodes, kAllComponentsClassName, false);
}

// Must run after all Component records are read, since designators are looked up among all
// components. Classes and members that are not found are skipped.
void TReadPCBStream::ApplyComponentClassMembers() {
  TComponentSystem& system = Db.GetComponentSystem();
  TPCBComponentClass* all = system.AllComponents();
  if (all == nullptr) return;
  for (const TComponentClassNode& node : ComponentClassNodes) {
    TPCBComponentClass* target = system.FindClassByName(node.Name);
    if (target == nullptr) continue;
    for (const std::string& member : node.Members) {
      if (TPCBComponent* component = all->FindComponentByDesignator(member)) target->AddMember(component);
    }
  }
}

// The same binding for nets: each noted name is looked up in the class of all nets, so the nets
// must exist by then. Unknown names are skipped.
void TReadPCBStream::ApplyNetClassMembers() {
  TNetSystem& system = Db.GetNetSystem();
  TNetClass* all = system.AllNets();
  if (all == nullptr) return;
  for (const TNetClassNode& node : NetClassNodes) {
    TNetClass* target = system.FindClassByName(node.Name);
    if (target == nullptr) continue;
    for (const std::string& member : node.Members) {
      if (TSingleNet* net = all->FindNetByName(member)) target->AddNetRef(net);
    }
  }
}

}  // namespace board
