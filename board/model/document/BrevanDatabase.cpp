/*
 * Holds one board document and passes calls on to the subsystems that keep its free shapes,
 * dimensions, nets, components, pours, planes, rules and layers. The template has two forms, one
 * that owns its shapes and copies in what is added and one that refers to shapes kept elsewhere;
 * constraints with matching compile-time branches divide the calls between them. Net class 0 and
 * component class 0 are the full lists that searches start from, net 0 takes what has no net, and
 * component 0 holds the free pads. Grid lines, pour numbers, rule scopes and dimension targets are
 * derived values, refreshed by calls of their own after the data behind them changes.
 */
#include "board/model/document/BrevanDatabase.h"

#include "board/model/components/ClearanceLookup.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/document/DrawIndex.h"
#include "board/model/pour/SmartCopper.h"
#include "platform/Texts.h"
#include "board/model/display/FigFilter.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/RuleScopes.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/shapes/DFont.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/SetTestPoint.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Numerics.h"

#include <type_traits>

namespace board {
namespace {

// Longest document name or folder kept, in bytes; CutShort drops the rest.
constexpr std::size_t kMaxShortText = 255;
constexpr std::int32_t kBoardOptionKind = 4;
constexpr std::uint8_t kOwnLibraryMode = 1;

// Held entries that count as one: a later add of the same object is dropped.
bool SameHeld(const TSingleNet* a, const TSingleNet* b) { return a->GetNetID() == b->GetNetID(); }
bool SameHeld(const TPCBComponent* a, const TPCBComponent* b) { return a->GetID() == b->GetID(); }
// The track number alone does not decide: track 3 of net 1 and track 3 of net 2 are different
// entries.
bool SameHeld(const TTrack* a, const TTrack* b) {
  return a->GetNetID() == b->GetNetID() && a->GetTrackID() == b->GetTrackID();
}
// A segment is known by its net, its track and its sequence number together.
bool SameHeld(const TTrackSeg* a, const TTrackSeg* b) {
  return a->GetTrackID() == b->GetTrackID() && a->GetSeqNo() == b->GetSeqNo() && a->GetNetID() == b->GetNetID();
}
// Fallback for types without an overload above: no two entries match, so AddHeld appends every
// non-null object of such a type. Where both fit, the plain overloads win over this template.
template <class T>
bool SameHeld(const T*, const T*) {
  return false;
}

// Gives null for an index outside the list, so callers can probe without checking the count first.
// The test is made on the signed value, before the cast could turn -1 into a large index.
template <class T>
T* HeldAt(const std::vector<T*>& list, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

// Stores the pointer itself, not a copy. When an equal entry is already held, the list keeps the
// old one and does not take the new object, which stays with the caller. The search is linear over
// the list.
template <class T>
void AddHeld(std::vector<T*>& list, T* object) {
  if (object == nullptr) return;
  for (const T* held : list)
    if (SameHeld(held, object)) return;
  list.push_back(object);
}

// Takes the entry out without freeing the object, and ignores an index outside the list. Later
// entries move down by one, so a loop that removes several should run from the last index to the
// first.
template <class T>
void DeleteHeld(std::vector<T*>& list, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
  list.erase(list.begin() + index);
}

// Frees the entries from the last to the first and empties the list.
template <class T>
void FreeHeld(std::vector<T*>& list) {
  while (!list.empty()) {
    delete list.back();
    list.pop_back();
  }
}

// A text of 300 bytes comes back as its first 255; a shorter one comes back whole.
std::string CutShort(std::string_view text) { return std::string(text.substr(0, kMaxShortText)); }

// The first grid line at or after `edge` whose distance from `origin` is a
// whole number of steps.
std::int32_t FirstGridLine(std::int64_t edge, std::int64_t origin, std::int64_t step) {
  // Works in 64 bits, so the differences of two 32-bit coordinates cannot overflow. The step must
  // be above zero, which ComputeGridLines ensures before it calls.
  if (origin == edge) return static_cast<std::int32_t>(edge);
  // Origin beyond the edge: with edge 5, origin 23 and step 10 the distance 18 leaves 8, so the
  // line is at 13, one step before the origin.
  if (origin > edge) return platform::ClampToInt32(edge + (origin - edge) % step);
  // Origin before the edge: with edge 23, origin 5 and step 10 the remainder 8 leaves 2 to go,
  // which gives 25. The outer remainder matters when the edge is itself a line: for edge 25 the
  // inner part is 10, which has to become 0 and not push the result on to 35.
  return platform::ClampToInt32(edge + (step - (edge - origin) % step) % step);
}

// Passed as alwaysFree when a primitive is added, so texts stay among the free shapes even on a
// copper layer.
template <class T>
constexpr bool IsText = std::is_same_v<T, TPCBText>;

}  // namespace

// Shared body of the primitive adders. A shape on a copper layer goes to its net, anything else to
// the free shapes through `adder`. `lastId` is a pointer to the member function that reports the
// newest number for that kind of shape, so one body serves them all.
template <TShapeOwnership O>
template <class Source, class Adder>
void TBrevanDatabaseOf<O>::AddPrimitiveCopy(const Source* object, Adder adder, std::int32_t& lastAdded,
                                            std::int32_t (PlanarSystem::*lastId)() const, bool alwaysFree) {
  if (object == nullptr) return;
  // The text test stands first, so for texts the layer is not even asked.
  if (!alwaysFree && object->IsOnCopperLayer()) {
    AddCopperShape(object);
    // Leaves `lastAdded` alone: it names the last free shape added through here, not one that went
    // to a net.
    return;
  }
  adder(object);
  lastAdded = (Planar.get()->*lastId)();
}

// Components receives the library's raw pointer, so Library must be declared before Components in
// the class: members are built in the order of their declaration, whatever the order of this list.
// The same order, reversed, destroys the component system before the library it points to.
template <TShapeOwnership O>
TBrevanDatabaseOf<O>::TBrevanDatabaseOf()
    : LayerStack(std::make_unique<TLayerStack>()),
      SystemColor(std::make_unique<TPCBsystemColor>()),
      BoardOption(std::make_unique<TPCBBoardOption>(kBoardOptionKind)),
      ViaGroup(std::make_unique<TViaGroup>()),
      TestPoint(std::make_unique<TSetTestPoint>()),
      Planar(std::make_unique<PlanarSystem>()),
      Dimensions(std::make_unique<DimensionSystem>()),
      Rules(std::make_unique<TPCBDesignRuleSet>()),
      Library(std::make_unique<TFotrelDatabase>(kOwnLibraryMode)),
      Filter(std::make_unique<TFigFilter>()),
      Nets(std::make_unique<TNetSystem>()),
      Components(std::make_unique<TComponentSystem>(Library.get())),
      Board(std::make_unique<TBoardSystem>()),
      Planes(std::make_unique<TSplitMixPlaneSystem>()),
      Pours(std::make_unique<TSmartCopperSystem>()) {
  // Runs once the board options exist, since it reads the area and the grid steps from them and
  // fills the board rectangle and both grids.
  RefreshBoardExtents();
  Filter->SetLayerStack(LayerStack.get());
  FitRoomsToBoard();
}

// An owning database frees the objects in its held lists; a referring one empties its shape lists
// while the subsystems still exist. The subsystems themselves go afterwards with their smart
// pointers.
template <TShapeOwnership O>
TBrevanDatabaseOf<O>::~TBrevanDatabaseOf() {
  if constexpr (kOwns) {
    FreeSelectedObjects();
  } else {
    ClearLists(0);
  }
  // Covers the held lists that the branch above did not empty, and does nothing to those already
  // empty.
  ClearSelection();
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ClearSelection() {
// Expands to one clear for each list named in BOARD_DB_HELD_LISTS, so a list added there is
// covered here too. Only the pointers go; FreeSelectedObjects is the call that deletes the
// objects.
#define BOARD_DB_CLEAR_HELD(Word, Class) Held##Word.clear();
  BOARD_DB_HELD_LISTS(BOARD_DB_CLEAR_HELD)
#undef BOARD_DB_CLEAR_HELD
}

// The constraint keeps this out of reach for an owning database, and the matching test inside
// leaves the body empty there; the other constrained members are built the same way. The argument
// has no name and no effect.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ClearLists(std::uint8_t) requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
    ClearSelection();
    Planar->ClearLists();
    Dimensions->ClearLists();
    Board->ClearReferences();
  }
}

// Deletes what these seven lists hold, so in an owning database an object in them must not be
// freed by anyone else as well. Segments go before tracks.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::FreeSelectedObjects() requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    FreeHeld(HeldComponent);
    FreeHeld(HeldPad);
    FreeHeld(HeldVia);
    FreeHeld(HeldNet);
    FreeHeld(HeldTrackSeg);
    FreeHeld(HeldTrack);
    FreeHeld(HeldSigFly);
  }
}

// Empties the held lists, the free shapes and the dimensions. Nets, components, pours, planes and
// rules stay as they are.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::FreeObjects() requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    FreeSelectedObjects();
    Planar->FreeObjects();
    Dimensions->FreeObjects();
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SetDocumentName(std::string_view name) {
  // The text is cut before it is compared, so a name that differs from the stored one only after
  // byte 255 counts as unchanged. SetDocumentFolder works the same way.
  std::string text = CutShort(name);
  if (text != DocumentName) DocumentName = std::move(text);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SetDocumentFolder(std::string_view folder) {
  std::string text = CutShort(folder);
  if (text != DocumentFolder) DocumentFolder = std::move(text);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetCopperLayerCount() const {
  return LayerStack->GetUsedCopperCount();
}

// Defines the count, get, add and delete members of one held list. The work is in the templates
// above, where the element type picks the SameHeld overload and with it the rule for duplicates.
// Deleting here means dropping the entry, not freeing the object.
#define BOARD_DB_DEFINE_HELD(Word, Class)                                                      \
  template <TShapeOwnership O>                                                                 \
  std::int32_t TBrevanDatabaseOf<O>::GetSelected##Word##Count() const {                        \
    return static_cast<std::int32_t>(Held##Word.size());                                       \
  }                                                                                            \
  template <TShapeOwnership O>                                                                 \
  Class* TBrevanDatabaseOf<O>::GetSelected##Word(std::int32_t index) const {                   \
    return HeldAt(Held##Word, index);                                                          \
  }                                                                                            \
  template <TShapeOwnership O>                                                                 \
  void TBrevanDatabaseOf<O>::AddSelected##Word(Class* object) {                                \
    AddHeld(Held##Word, object);                                                               \
  }                                                                                            \
  template <TShapeOwnership O>                                                                 \
  void TBrevanDatabaseOf<O>::DeleteSelected##Word(std::int32_t index) {                        \
    DeleteHeld(Held##Word, index);                                                             \
  }
BOARD_DB_HELD_LISTS(BOARD_DB_DEFINE_HELD)
#undef BOARD_DB_DEFINE_HELD

#define BOARD_DB_DEFINE_CLEAR(Word) \
  template <TShapeOwnership O>      \
  void TBrevanDatabaseOf<O>::ClearSelected##Word##s() {                                        \
    Held##Word.clear();                                                                        \
  }
BOARD_DB_CLEARABLE_LISTS(BOARD_DB_DEFINE_CLEAR)
#undef BOARD_DB_DEFINE_CLEAR

#define BOARD_DB_DEFINE_PRIMITIVE(Word, Class, DataClass)                                                    \
  template <TShapeOwnership O>                                                                               \
  std::int32_t TBrevanDatabaseOf<O>::Get##Word##Count() const {                                              \
    return Planar->Get##Word##Count();                                                                       \
  }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  Class* TBrevanDatabaseOf<O>::Get##Word(std::int32_t index) const {                                         \
    return Planar->Get##Word(index);                                                                         \
  }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  Class* TBrevanDatabaseOf<O>::Find##Word##ById(std::int32_t id) const {                                     \
    return Planar->Find##Word##ById(id);                                                                     \
  }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  void TBrevanDatabaseOf<O>::Delete##Word##ById(std::int32_t id) requires(kOwnsShapes<O>) { if constexpr (kOwnsShapes<O>) {                          \
    Planar->Delete##Word##ById(id);                                                                          \
  } }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  typename TBrevanDatabaseOf<O>::PlanarSystem::template Entry<Class> TBrevanDatabaseOf<O>::Remove##Word##At( \
      std::int32_t index) {                                                                                  \
    return Planar->Remove##Word##At(index);                                                                  \
  }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  void TBrevanDatabaseOf<O>::Add##Word##Ref(Class* object) requires(!kOwnsShapes<O>) { if constexpr (!kOwnsShapes<O>) {                               \
    Planar->Attach##Word(object);                                                                            \
  } }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  void TBrevanDatabaseOf<O>::Add##Word(const Class* object) requires(kOwnsShapes<O>) { if constexpr (kOwnsShapes<O>) {                               \
    AddPrimitiveCopy(object, [this](const Class* o) { Planar->Add##Word(o, 0); }, LastAdded##Word##Id,      \
                     &PlanarSystem::GetLast##Word##Id, IsText<Class>);                                       \
  } }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  void TBrevanDatabaseOf<O>::Add##Word(const DataClass* object) requires(kOwnsShapes<O>) { if constexpr (kOwnsShapes<O>) {                           \
    AddPrimitiveCopy(object, [this](const DataClass* o) { Planar->Add##Word(o, 0); }, LastAdded##Word##Id,  \
                     &PlanarSystem::GetLast##Word##Id, IsText<Class>);                                       \
  } }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  void TBrevanDatabaseOf<O>::Update##Word(const Class* object) {                                             \
    if (object == nullptr) return;                                                                           \
    if (Class* stored = Planar->Find##Word##ById(object->GetId()); stored != nullptr && stored != object)    \
      stored->Assign(object);                                                                                \
  }                                                                                                          \
  template <TShapeOwnership O>                                                                               \
  void TBrevanDatabaseOf<O>::MoveRotate##Word##ById(std::int32_t id, std::int32_t dx, std::int32_t dy,       \
                                                    TPoint centre, double angle, std::uint8_t undo) {        \
    Planar->MoveRotate##Word(id, dx, dy, centre, angle, undo);                                               \
  }
BOARD_DB_PRIMITIVES(BOARD_DB_DEFINE_PRIMITIVE)
#undef BOARD_DB_DEFINE_PRIMITIVE

template <TShapeOwnership O>
template <class Shape>
void TBrevanDatabaseOf<O>::AddCopperShape(const Shape* shape) {
  // The net number carried by the shape decides where it goes. When the board has no such net, the
  // shape is not added.
  TSingleNet* net = FindNetById(shape->GetNetID());
  if (net == nullptr) return;
  // The branch is chosen at compile time from the shape's type. Each test accepts both the board
  // class and its data class, and is_base_of also holds for a class with itself. A type that fits
  // no branch compiles to nothing, so a new kind of copper shape needs a branch of its own.
  if constexpr (std::is_base_of_v<TPCBLine, Shape> || std::is_base_of_v<TDataPCBLine, Shape>) {
    net->AddLine(shape, 0);
  } else if constexpr (std::is_base_of_v<TPCBArc, Shape> || std::is_base_of_v<TDataPCBArc, Shape>) {
    net->AddArc(shape, 0);
  } else if constexpr (std::is_base_of_v<TPCBCircle, Shape> || std::is_base_of_v<TDataPCBCircle, Shape>) {
    net->AddCircle(shape, 0);
  } else if constexpr (std::is_base_of_v<TPCBRectangle, Shape> || std::is_base_of_v<TDataPCBRectangle, Shape>) {
    net->AddRectangle(shape, 0);
  } else if constexpr (std::is_base_of_v<TPCBPolygon, Shape> || std::is_base_of_v<TDataPCBPolygon, Shape>) {
    net->AddPolygon(shape, 0);
  }
}

// Net class 0 lists the board's nets, and the user classes are not searched. Gives null when that
// class or the net is missing, so callers have to test the result, even for net 0.
template <TShapeOwnership O>
TSingleNet* TBrevanDatabaseOf<O>::FindNetById(std::int32_t id) const {
  const TNetClass* all = Nets->FindClassByID(0);
  return all != nullptr ? all->FindNetByID(id) : nullptr;
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DeleteNet(TSingleNet* net) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    Nets->DeleteNet(net);
  }
}

// Stores a copy in component class 0 and returns what the class gives back, not the argument,
// which stays with the caller. A null component or a missing class 0 gives null.
template <TShapeOwnership O>
TPCBComponent* TBrevanDatabaseOf<O>::AddComponent(const TPCBComponent* component) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    TPCBComponentClass* all = Components->FindClassByID(0);
    return component != nullptr && all != nullptr ? all->AddCopy(component, 1) : nullptr;
  } else { return {
}; } }

template <TShapeOwnership O>
TPCBComponent* TBrevanDatabaseOf<O>::AddNewComponent() requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    TPCBComponentClass* all = Components->FindClassByID(0);
    return all != nullptr ? all->AddComponentWithNewFootprint() : nullptr;
  } else { return {
}; } }

// Deletes by number and returns the places the component had in the user classes, so a caller can
// tell where it was. An unknown number gives an empty list. Pads are dropped here from net 0
// alone, while DeleteComponent goes through the nets of all the component's pads.
template <TShapeOwnership O>
std::vector<std::int32_t> TBrevanDatabaseOf<O>::DeleteComponentById(std::int32_t id) requires(kOwnsShapes<O>) {
  std::vector<std::int32_t> classes;
  if constexpr (kOwnsShapes<O>) {
    if (TSingleNet* noNet = FindNetById(0)) {
      // Runs from the last pad to the first, because deleting one shifts those behind it.
      for (std::int32_t i = noNet->GetPadCount() - 1; i >= 0; --i)
        if (const TElecPad* pad = noNet->GetPad(i); pad != nullptr && pad->GetComponentID() == id) noNet->DeletePad(i);
    }
    TPCBComponentClass* all = Components->FindClassByID(0);
    // The user classes only refer to the component: they let go before it is freed.
    if (all != nullptr && all->FindComponentByID(id) != nullptr) {
      // The places must be collected before the next line takes the component out of the classes,
      // or there would be none left to find.
      classes = Components->PlacesOf(id);
      Components->RemoveFromUserClasses(id);
    }
    if (all != nullptr) all->DeleteComponentByID(id);
  }
  return classes;
}

// Deletes the board's own component object, together with its pads' entries and tracks in their
// nets. The order counts: user classes first, then the nets, and the component last, since its
// pads are still read in between.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DeleteComponent(TPCBComponent* component) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    TPCBComponentClass* all = Components->FindClassByID(0);
    if (component == nullptr || all == nullptr) return;
    // Kept in a local, so the later steps do not need the object for it.
    const std::int32_t id = component->GetID();
    // A copy or a stranger carrying a board id must not free the board's own.
    if (all->FindComponentByID(id) != component) return;
    Components->RemoveFromUserClasses(id);
    for (std::int32_t i = 0; i < component->GetPadCount(); ++i) {
      TElecPad* pad = component->GetPad(i);
      // A null pad, or a pad whose net is not on the board, is passed over.
      if (TSingleNet* net = pad != nullptr ? FindNetById(pad->GetNetID()) : nullptr) net->RemovePadAndTracks(pad);
    }
    all->DeleteComponentByID(id);
  }
}

template <TShapeOwnership O>
TPCBComponent* TBrevanDatabaseOf<O>::FindSelectedComponentById(std::int32_t id) const {
  // Searches the held components only; the board's full list is in component class 0. The first
  // match in the order of adding is returned, or null.
  for (TPCBComponent* component : HeldComponent)
    if (component->GetID() == id) return component;
  return nullptr;
}

template <TShapeOwnership O>
TPCBComponent* TBrevanDatabaseOf<O>::FindSelectedComponentByDesignator(std::string_view designator) const {
  for (TPCBComponent* component : HeldComponent)
    if (platform::SameText(component->GetDesignator().GetText(), designator)) return component;
  return nullptr;
}

// Brings pours in line with the nets by number: the net id is trusted and the name follows it.
// RefreshPourNetIds goes the other way and trusts the name. Which one fits depends on what has
// changed, a net's name or its number.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RefreshPourNetNames() {
  const TSingleNet* noNet = FindNetById(0);
  for (std::int32_t i = 0; i < Pours->GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = Pours->GetSmartCopper(i);
    if (const TSingleNet* net = FindNetById(pour->GetNetId())) {
      pour->SetNetName(net->GetName());
    } else if (noNet != nullptr) {
      // The pour's net is gone, so it moves to net 0 and takes that net's name. If net 0 is
      // missing too, the pour keeps its id and name.
      pour->SetNetId(0);
      pour->SetNetName(noNet->GetName());
    }
    // Pours are numbered from 1 by their place in the list, so the first becomes 1 and removing
    // one shifts the numbers behind it at the next refresh.
    pour->SetId(i + 1);
  }
}

// Finds each pour's net by name and stores the number that net has now, which suits a board whose
// nets were renumbered. A name that matches no net sends the pour to net 0.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RefreshPourNetIds() {
  const TNetClass* all = Nets->FindClassByID(0);
  const TSingleNet* noNet = FindNetById(0);
  // Without the full net list or net 0 nothing is touched, not even the pour numbers;
  // RefreshPourNetNames still numbers them in that case.
  if (all == nullptr || noNet == nullptr) return;
  for (std::int32_t i = 0; i < Pours->GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = Pours->GetSmartCopper(i);
    if (const TSingleNet* net = all->FindNetByName(pour->GetNetName())) {
      pour->SetNetId(net->GetNetID());
    } else {
      pour->SetNetId(0);
      pour->SetNetName(noNet->GetName());
    }
    pour->SetId(i + 1);
  }
}

namespace {

// Packs four name searches into callbacks for the scope resolvers. They capture the database by
// reference and two class pointers by value, so a lookup must not outlive the database or the two
// full lists. The callers here build one for a single call and do not keep it.
template <class Database>
TScopeLookup LookupOf(const Database& db) {
  TScopeLookup lookup;
  const TNetClass* nets = db.GetNetSystem().FindClassByID(0);
  const TPCBComponentClass* components = db.GetComponentSystem().FindClassByID(0);
  // Each callback writes `id` only on a hit and tells by its result whether there was one, so on a
  // miss the caller's value stays. A missing full list counts as a miss.
  lookup.FindNet = [nets](std::string_view name, std::int32_t& id) {
    const TSingleNet* net = nets != nullptr ? nets->FindNetByName(name) : nullptr;
    if (net != nullptr) id = net->GetNetID();
    return net != nullptr;
  };
  // Classes are searched in the whole system, while single nets are searched in the full list,
  // class 0.
  lookup.FindNetClass = [&db](std::string_view name, std::int32_t& id) {
    const TNetClass* c = db.GetNetSystem().FindClassByName(name);
    if (c != nullptr) id = c->GetID();
    return c != nullptr;
  };
  lookup.FindComponent = [components](std::string_view name, std::int32_t& id) {
    const TPCBComponent* c = components != nullptr ? components->FindComponentByDesignator(name) : nullptr;
    if (c != nullptr) id = c->GetID();
    return c != nullptr;
  };
  lookup.FindComponentClass = [&db](std::string_view name, std::int32_t& id) {
    const TPCBComponentClass* c = db.GetComponentSystem().FindClassByName(name);
    if (c != nullptr) id = c->GetID();
    return c != nullptr;
  };
  return lookup;
}

}  // namespace

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::BindNetScope(TRuteObject* scope) const {
  ResolveNetScope(scope, LookupOf(*this));
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::BindComponentScope(TRuteObject* scope) const {
  ResolveComponentScope(scope, LookupOf(*this));
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::BindRuleScopes() {
  ResolveRuleScopes(Rules.get(), LookupOf(*this));
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::BindGoneRuleScopes() {
  ResolveRuleScopes(Rules.get(), LookupOf(*this), true);
}

// Renumbers the board and repairs what depends on the numbers. Pours are not among it:
// RefreshPourNetIds matches them to the new net numbers by name.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::Renumber() requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    // Components and nets come first, because BindRuleScopes looks names up and stores the numbers
    // it finds. Run earlier, it would store the old ones. ApplyRules then hands the rules with
    // their new scopes to both systems.
    Components->Renumber();
    Nets->RenumberNets();
    BindRuleScopes();
    ApplyRules();
    Planar->Renumber();
    RefreshBoardExtents();
  }
}

// Hands the rule set to the components and the nets. Bind the scopes first when names or numbers
// have changed.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ApplyRules() {
  Components->BindRules(Rules.get());
  Nets->BindDesignRules(Rules.get());
  // Set on every call, so Renumber also leaves the document marked as modified.
  Modified = 1;
}

template <TShapeOwnership O>
const TRuteObject* TBrevanDatabaseOf<O>::GetCounterpartScope(const TRuteObject* a, const TRuteObject* b,
                                                             std::int32_t id) const {
  return MatchScopePair(TScopeSystems{Nets.get(), Components.get()}, a, b, id);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetNetPairClearance(const TSingleNet* net, const TSingleNet* other) const {
  return GetNetClearance(TScopeSystems{Nets.get(), Components.get()}, net, other);
}

// Defines the members for one kind of dimension. Adding is simpler than for the other primitives:
// there is no copper branch, so any non-null object goes to the dimension system. The last id is
// read straight after the add, before another add can change it.
#define BOARD_DB_DEFINE_DIMENSION(Word, Class, DataClass)                                                     \
  template <TShapeOwnership O>                                                                                \
  Class* TBrevanDatabaseOf<O>::Get##Word(std::int32_t index) const {                                          \
    return Dimensions->Get##Word(index);                                                                      \
  }                                                                                                           \
  template <TShapeOwnership O>                                                                                \
  Class* TBrevanDatabaseOf<O>::Find##Word##ById(std::int32_t id) const {                                      \
    return Dimensions->Find##Word##ById(id);                                                                  \
  }                                                                                                           \
  template <TShapeOwnership O>                                                                                \
  void TBrevanDatabaseOf<O>::Delete##Word##ById(std::int32_t id) requires(kOwnsShapes<O>) { if constexpr (kOwnsShapes<O>) {                           \
    Dimensions->Delete##Word##ById(id);                                                                       \
  } }                                                                                                           \
  template <TShapeOwnership O>                                                                                \
  typename TBrevanDatabaseOf<O>::DimensionSystem::template Entry<Class> TBrevanDatabaseOf<O>::Remove##Word##At( \
      std::int32_t index) {                                                                                   \
    return Dimensions->Remove##Word##At(index);                                                               \
  }                                                                                                           \
  template <TShapeOwnership O>                                                                                \
  void TBrevanDatabaseOf<O>::Add##Word(const Class* object) requires(kOwnsShapes<O>) { if constexpr (kOwnsShapes<O>) {                                \
    if (object == nullptr) return;                                                                            \
    Dimensions->Add##Word(object);                                                                            \
    LastAdded##Word##Id = Dimensions->GetLast##Word##Id();                                                    \
  } }                                                                                                           \
  template <TShapeOwnership O>                                                                                \
  void TBrevanDatabaseOf<O>::Add##Word(const DataClass* object) requires(kOwnsShapes<O>) { if constexpr (kOwnsShapes<O>) {                            \
    if (object == nullptr) return;                                                                            \
    Dimensions->Add##Word(object);                                                                            \
    LastAdded##Word##Id = Dimensions->GetLast##Word##Id();                                                    \
  } }
BOARD_DB_DIMENSIONS(BOARD_DB_DEFINE_DIMENSION)
#undef BOARD_DB_DEFINE_DIMENSION

#define BOARD_DB_DEFINE_DIMENSION_COUNT(Word)                    \
  template <TShapeOwnership O>                                   \
  std::int32_t TBrevanDatabaseOf<O>::Get##Word##Count() const {  \
    return Dimensions->Get##Word##Count();                       \
  }
BOARD_DB_COUNTED_DIMENSIONS(BOARD_DB_DEFINE_DIMENSION_COUNT)
#undef BOARD_DB_DEFINE_DIMENSION_COUNT

#define BOARD_DB_DEFINE_UPDATE(Word, Class)                                                                \
  template <TShapeOwnership O>                                                                             \
  void TBrevanDatabaseOf<O>::Update##Word(const Class* object) {                                           \
    if (object == nullptr) return;                                                                         \
    if (Class* stored = Dimensions->Find##Word##ById(object->GetId()); stored != nullptr && stored != object) \
      stored->AssignAll(object);                                                                           \
  }
BOARD_DB_UPDATABLE_DIMENSIONS(BOARD_DB_DEFINE_UPDATE)
#undef BOARD_DB_DEFINE_UPDATE

template <TShapeOwnership O>
TOriginal* TBrevanDatabaseOf<O>::GetOriginal(std::int32_t index) const {
  return Dimensions->GetOriginal(index);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetDimensionCount() const {
  return Dimensions->GetObjectCount();
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::AddPad(const TElecPad* pad, std::uint8_t toDocument) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    if (pad == nullptr) return;
    if (toDocument == 1) {
      TPCBComponent* holder = Components->FindComponentByID(0);
      // If component 0 is missing, or gives no pad back, nothing more is done. The component
      // number is set to 0 because DeleteFreePad recognises free pads by it.
      if (TElecPad* added = holder != nullptr ? holder->AddPadCopy(pad) : nullptr) added->SetComponentID(0);
      return;
    }
    // The smart pointer frees the copy if the assignment throws. After release() the held list is
    // responsible for it, and FreeSelectedObjects deletes it.
    auto copy = std::make_unique<TElecPad>();
    copy->Assign(pad);
    // A held copy belongs to no net until it is placed.
    copy->SetNetID(0);
    HeldPad.push_back(copy.release());
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::AddVia(const TElecVia* via, std::uint8_t toDocument) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    if (via == nullptr) return;
    auto copy = std::make_unique<TElecVia>();
    copy->SetViaGroup(ViaGroup.get());
    copy->Assign(via);
    // Set again after Assign, so the copy ends with this database's via group whatever Assign did
    // to it. The style number is set after that, when the right group is in place.
    copy->SetViaGroup(ViaGroup.get());
    copy->SetViaStyleID(via->GetStyleID());
    // Clears the numbers taken from the source, which would otherwise tie the copy to that via's
    // net and track.
    copy->SetSeqNo(0);
    copy->SetNetID(0);
    copy->SetTrackID(0);
    if (toDocument != 1) {
      HeldVia.push_back(copy.release());
      return;
    }
    // Free vias live in the track 0 of "No Net", made the first time one comes.
    TSingleNet* noNet = FindNetById(0);
    // Without net 0 there is no place for a free via; the smart pointer then frees the copy.
    if (noNet == nullptr) return;
    TTrack* track = noNet->FindTrackByID(0);
    if (track == nullptr) {
      // The new track is given number 0 explicitly, so that the search above finds it for the next
      // free via and no second one is made.
      track = noNet->AddNewTrack();
      track->SetTrackID(0);
      track->SetNetID(0);
    }
    // The number is one past the stored count, which is raised after the via is added: with 3
    // figures in the track the via becomes number 4 and the count 4.
    copy->SetSeqNo(track->GetStoredFigCount() + 1);
    copy->UpdateOutline();
    track->AddViaObject(std::move(copy));
    track->SetFigCount(track->GetStoredFigCount() + 1);
  }
}

// Takes a free pad out of net 0 and out of component 0. The net is handled first, because its loop
// reads pads that must still exist.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DeleteFreePad(std::int32_t padID) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    if (TSingleNet* noNet = FindNetById(0)) {
      for (std::int32_t i = noNet->GetPadCount() - 1; i >= 0; --i) {
        const TElecPad* pad = noNet->GetPad(i);
        // Both numbers are compared, since a placed component's pad in net 0 can carry the same
        // pad number. The loop runs backwards because a deletion shifts the later entries.
        if (pad != nullptr && pad->GetComponentID() == 0 && pad->GetPadID() == padID) noNet->DeletePad(i);
      }
    }
    if (TPCBComponent* holder = Components->FindComponentByID(0)) holder->RemovePadByID(padID);
  }
}

// Recomputes the board rectangle from the options' area and then both grids from that rectangle.
// The grids must come last: ComputeGridLines reads BoardRect and Origin as they stand at that
// moment.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RefreshBoardExtents() {
  TPCBBoardOption& options = *BoardOption;
  // Held in 64 bits so that adding the size cannot overflow. An x of 2000000000 with a width of
  // 1000000000 gives 3000000000, which is clamped to 2147483647.
  const std::int64_t x = options.GetAreaX();
  const std::int64_t y = options.GetAreaY();
  BoardRect.Left = static_cast<std::int32_t>(x);
  BoardRect.Bottom = static_cast<std::int32_t>(y);
  BoardRect.Right = platform::ClampToInt32(x + options.GetAreaWidth());
  BoardRect.Top = platform::ClampToInt32(y + options.GetAreaHeight());
  // A step of 0 is replaced in the options themselves, so the default is what later readers see. A
  // negative step is left, and ComputeGridLines treats it as no grid.
  if (options.GetVisibleGrid1() == 0) options.SetVisibleGrid1(1000000);
  if (options.GetVisibleGrid2() == 0) options.SetVisibleGrid2(100000);
  Grid2 = ComputeGridLines(options.GetVisibleGrid2());
  Grid1 = ComputeGridLines(options.GetVisibleGrid1());
}

template <TShapeOwnership O>
TGridLines TBrevanDatabaseOf<O>::ComputeGridLines(std::int32_t step) const {
  TGridLines lines;
  if (step <= 0) {  // no grid: both ends on the board's edges
    lines.FirstX = lines.LastX = BoardRect.Left;
    lines.FirstY = lines.LastY = BoardRect.Bottom;
    return lines;
  }
  // Lines are counted from the origin, not from the board's edge, so moving the origin shifts the
  // grid.
  lines.FirstX = FirstGridLine(BoardRect.Left, Origin.X, step);
  lines.FirstY = FirstGridLine(BoardRect.Bottom, Origin.Y, step);
  const std::int64_t s = step;
  lines.LastX = platform::ClampToInt32(lines.FirstX + s * ((std::int64_t{BoardRect.Right} - lines.FirstX) / s));
  lines.LastY = platform::ClampToInt32(lines.FirstY + s * ((std::int64_t{BoardRect.Top} - lines.FirstY) / s));
  return lines;
}

template <TShapeOwnership O>
std::string TBrevanDatabaseOf<O>::GetUnitText() const {
  return BoardOption->GetUnit() == 0 ? "mm" : "mil";
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ToggleUnit() {
  // Any unit other than 0 turns into 0, so the setting ends as 0 or 1.
  BoardOption->SetUnit(BoardOption->GetUnit() == 0 ? 1 : 0);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetUnitScale() const {
  return BoardOption->GetUnit() == 0 ? kUnitScaleMm : kUnitScaleMil;
}

// Sets both outputs for the two known scales and leaves them untouched for any other, so callers
// should fill them beforehand. The name here is "mils", while GetUnitText gives "mil".
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::GetUnitNameAndRounding(std::int32_t scale, std::int32_t& rounding, std::string& name) {
  if (scale == kUnitScaleMil) {
    name = "mils";
    rounding = 1000;
  } else if (scale == kUnitScaleMm) {
    name = "mm";
    rounding = 10000;
  }
}

// Stretches every room definition over the whole board area, whatever corners it had.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::FitRoomsToBoard() {
  const TPCBBoardOption& options = *BoardOption;
  // Taken from the options and not from BoardRect, so the result does not depend on
  // RefreshBoardExtents having run. The far corner is added in 64 bits and clamped in the same
  // way.
  const TPoint first{options.GetAreaX(), options.GetAreaY()};
  const TPoint second{platform::ClampToInt32(std::int64_t{options.GetAreaX()} + options.GetAreaWidth()),
                      platform::ClampToInt32(std::int64_t{options.GetAreaY()} + options.GetAreaHeight())};
  for (std::int32_t i = 0; i < Rules->GetRoomDefinitionCount(); ++i) {
    TRoomDefinition* room = Rules->GetRoomDefinition(i);
    room->SetFirstCorner(first);
    room->SetSecondCorner(second);
  }
}

// Clears the layer marks in the same five places that MoveLayer changes: nets, free shapes, rules,
// pours and planes. A new holder of layer numbers has to be added to both methods.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ResetLayerMoveMarks() {
  if (const TNetClass* all = Nets->FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) all->GetNet(i)->SetLayerMarks(0);
  Planar->SetLayerMarks(0);
  Rules->SetLayerRenumberedMarks(0);
  Pours->SetRemapMarks(0);
  Planes->SetRemapMarks(0);
}

// Carries a layer change to everything here that stores layer numbers, reaching the nets through
// class 0. The layer stack itself, the components and the dimensions are not changed by this call.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::MoveLayer(std::int32_t from, std::int32_t to) {
  if (const TNetClass* all = Nets->FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) all->GetNet(i)->ChangeLayer(from, to);
  Pours->RemapLayer(from, to);
  Planes->RemapLayer(from, to);
  Planar->ChangeLayer(from, to);
  Rules->RenumberLayer(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::NormalizeRules() {
  Rules->ConvertImportedPriorities();
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ArrangeComponents(std::int32_t kind, std::int32_t first, std::int32_t second) {
  Components->Arrange(kind, first, second);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SetErrorMarks(std::uint8_t value) {
  Nets->SetErrorMarks(value);
  Components->SetViolationFlags(value);
}

// Walks nets, tracks and vias. Free vias are included, since they lie in a track of net 0. Test
// points of pads are left alone.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ClearViaTestPoints() {
  const TNetClass* all = Nets->FindClassByID(0);
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        track->GetVia(v)->SetTestPointTop(0);
        track->GetVia(v)->SetTestPointBottom(0);
      }
    }
  }
}

// Stores the value passed, whatever the name suggests, so the flags are cleared only by passing 0.
// With fewer than two nets nothing happens; SetTeardropAttribute has the same limit.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ClearTeardropFlags(std::uint8_t value) {
  if (Nets->GetNetCount() >= 2) Nets->SetTearDropFlags(value);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SetTeardropAttribute(std::uint8_t value) {
  if (Nets->GetNetCount() >= 2) Nets->SetTearDropValidFlags(value);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::OptimizeNetConnections() {
  const TNetClass* all = Nets->FindClassByID(0);
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    TSingleNet* net = all->GetNet(i);
    // Net 0 collects what has no net, so its members are not to be connected with each other.
    if (net == nullptr || net->GetNetID() == 0) continue;
    // A new object for each net, so no working state carries over from one net to the next.
    TLengthMin_Net().ApplyTopologyOf(*net);
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::MakeTeardrops(const TTearDropOptions& options) {
  Nets->AddTearDrops(options);
}

// Removes names from the layers' net lists when no net of that name exists, when the name is empty
// or when it names net 0. If the full net list is missing, no name can be found and all of them
// go.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DropUnknownPlaneNets() {
  // Covers the layers between 1 and 48, leaving out both ends. Of these, only types 3 and 4 have
  // their lists checked.
  for (std::int32_t code = 2; code <= 47; ++code) {
    TLayer* layer = LayerStack->GetLayer(code);
    if (layer == nullptr || (layer->GetLayerType() != 3 && layer->GetLayerType() != 4)) continue;
    const TNetClass* all = Nets->FindClassByID(0);
    // Backwards, because deleting a name moves the later ones down.
    for (std::int32_t i = layer->GetNetCount() - 1; i >= 0; --i) {
      std::string name;
      layer->GetNetName(i, name);
      const TSingleNet* net = all != nullptr && !name.empty() ? all->FindNetByName(name) : nullptr;
      if (net == nullptr || net->GetNetID() == 0) layer->DeleteNetName(i);
    }
  }
}

// Kinds 1 and 2 are a free arc and a free circle; 3 and 4 are an arc and a circle in the copper of
// net `netID`. Both outputs are cleared first, so at most one is set on return, and neither is for
// an unknown kind, a missing net or a missing shape.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::FindDimensionTarget(TPCBArc*& arc, TPCBCircle*& circle, std::int32_t kind,
                                               std::int32_t id, std::int32_t netID) const {
  arc = nullptr;
  circle = nullptr;
  // The net is looked up for the copper kinds only; for free shapes `netID` plays no part.
  const TSingleNet* net = kind >= 3 ? FindNetById(netID) : nullptr;
  switch (kind) {
    case 1:
      arc = Planar->FindArcById(id);
      break;
    case 2:
      circle = Planar->FindCircleById(id);
      break;
    case 3:
      arc = net != nullptr ? net->FindArcById(id) : nullptr;
      break;
    case 4:
      circle = net != nullptr ? net->FindCircleById(id) : nullptr;
      break;
    default:
      break;
  }
}

namespace {

// The found object is attached after both are detached, so that a reference
// the stored target does not name (one taken over from another board by a
// copy) cannot outlive the rebind.
template <class Database, class Dimension>
void RebindToTarget(const Database& db, Dimension* dimension) {
  if (dimension == nullptr) return;
  TPCBArc* arc = nullptr;
  TPCBCircle* circle = nullptr;
  // The stored kind and numbers are read before the setters below run, so the search does not
  // depend on what detaching does to them.
  db.FindDimensionTarget(arc, circle, dimension->GetMeasuredKind(), dimension->GetMeasuredId(),
                         dimension->GetMeasuredNetId());
  dimension->SetCircle(nullptr);
  // A null arc detaches the old one, so this line serves both cases.
  dimension->SetArc(arc);
  // The circle is set only when no arc was found, so that a null circle is not put over the arc
  // just attached.
  if (arc == nullptr) dimension->SetCircle(circle);
  dimension->Update();
}

// Works from the shapes the dimension already points to and does no search, so those pointers must
// still be valid. RebindToTarget instead finds the shape again by its numbers. An arc counts only
// when the kind says that something is measured; otherwise a held circle is taken, and with
// neither both are detached.
template <class Dimension>
void RefreshHeldTarget(Dimension& dimension) {
  if (dimension.GetMeasuredKind() != kMeasuredNothing && dimension.GetMeasuredArc() != nullptr) {
    dimension.SetArc(dimension.GetMeasuredArc());
  } else if (dimension.GetMeasuredCircle() != nullptr) {
    dimension.SetCircle(dimension.GetMeasuredCircle());
  } else {
    dimension.SetArc(nullptr);
    dimension.SetCircle(nullptr);
  }
}

}  // namespace

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RebindRadial(TRadial* dimension) const {
  RebindToTarget(*this, dimension);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RebindLinearDiameter(TLinearDiameter* dimension) const {
  RebindToTarget(*this, dimension);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RebindRadialDiameter(TRadialDiameter* dimension) const {
  RebindToTarget(*this, dimension);
}

// Run this once the free shapes and the nets are in place: a dimension whose target is not found
// is left detached.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RebindDimensionTargets() {
  for (std::int32_t i = 0; i < GetRadialCount(); ++i) RebindRadial(GetRadial(i));
  for (std::int32_t i = 0; i < GetLinearDiameterCount(); ++i) RebindLinearDiameter(GetLinearDiameter(i));
  for (std::int32_t i = 0; i < GetRadialDiameterCount(); ++i) RebindRadialDiameter(GetRadialDiameter(i));
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RefreshDimensionTargets() {
  // The dimension lists hold no empty entries, so none is removed here.
  for (std::int32_t i = GetRadialCount() - 1; i >= 0; --i) RefreshHeldTarget(*GetRadial(i));
  for (std::int32_t i = GetLinearDiameterCount() - 1; i >= 0; --i) RefreshHeldTarget(*GetLinearDiameter(i));
  for (std::int32_t i = GetRadialDiameterCount() - 1; i >= 0; --i) RefreshHeldTarget(*GetRadialDiameter(i));
}

// Refreshes the stored outlines in all the drawing parts. Dimensions come last, after the free
// shapes and the nets whose arcs and circles they can measure.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::UpdateOutlines(platform::Canvas* canvas, const TSchPCBView* view) {
  Library->UpdateBoundingBoxes(1);
  Components->UpdateAllOutlines();
  Planar->UpdateOutlines(canvas, view);
  if (const TNetClass* nets = Nets->FindClassByID(0))
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) nets->GetNet(i)->UpdateOutlines();
  Dimensions->UpdateOutlines(canvas, view);
}

// Builds a new font list on each call and hands it to the caller. It gathers from the components,
// the footprint library, the free shapes and the dimensions; a new holder of text has to be added
// here, or its fonts will be missing from the list.
template <TShapeOwnership O>
std::unique_ptr<TDFontSystem> TBrevanDatabaseOf<O>::CollectFonts() {
  auto fonts = std::make_unique<TDFontSystem>();
  // The default font goes in first, so the list has it even on a board without texts. The
  // temporary lives to the end of this statement, long enough to be copied.
  fonts->AddCopy(CreateDefaultFont().get());
  if (const TPCBComponentClass* all = Components->FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) all->GetComponent(i)->RegisterTextFonts(*fonts);
  Library->RegisterFonts(*fonts);
  Planar->RegisterFonts(*fonts);
  Dimensions->RegisterFonts(*fonts);
  return fonts;
}

// The member bodies are in this source file, so both forms have to be instantiated here for other
// files to link. The member templates AddPrimitiveCopy and AddCopperShape are not covered by these
// lines; they exist only for the types used above.
template class TBrevanDatabaseOf<TShapeOwnership::Owns>;
template class TBrevanDatabaseOf<TShapeOwnership::Refers>;

}  // namespace board
