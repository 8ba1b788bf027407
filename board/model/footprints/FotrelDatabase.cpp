/*
 * Keeps a library's footprints in an owning list and converts the library to and from a plain
 * snapshot, the form in which library files are read. New footprints go through
 * AddFootprintObject, which numbers them from LastFootprintId; taking one out closes the gap, so
 * ids held elsewhere may then name a different footprint. Position and id are separate: SortByName
 * reorders the list without renumbering. OpenFile reads a snapshot and passes it to
 * LoadFromSnapshot, which rebuilds the list through the converters at the end; SaveToSnapshot goes
 * the other way in id order.
 */
#include "board/model/footprints/FotrelDatabase.h"

#include <algorithm>
#include <cstdint>

#include "board/model/shapes/DFont.h"
#include "board/model/shapes/PurePCBPlanarSystem.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "platform/Texts.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Names are compared by the first 32 characters of a short name.
constexpr std::size_t kShortNameSize = 32;

// Changes a to z alone, so the order does not depend on the locale and other bytes stay as they
// are.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Names in the order of their upper-cased ASCII letters, byte by byte.
bool NameBefore(const std::string& a, const std::string& b) {
  // Comparing as unsigned puts bytes above 127 after the ASCII ones whether or not char is signed.
  // Digits are compared as characters, so "R1" comes before "R10" and "R10" before "R2".
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
  });
}

}  // namespace

// In mode 1 the list starts with an empty footprint of id 0, so the next one added gets id 1.
TFotrelDatabase::TFotrelDatabase(std::uint8_t mode) : Mode(mode) {
  if (mode == 1) {
    LastFootprintId = -1;
    AddEmptyFootprint();
  }
  UpdateWorkArea();
  // The filter is given the address of this object's own layer stack. Loading assigns into that
  // same member, so the address stays good.
  Filter.SetLayerStack(&LayerStack);
}

TFotrelDatabase::~TFotrelDatabase() { DeleteAll(); }

void TFotrelDatabase::SetFileName(std::string_view value) {
  if (FileName != value) FileName = value;
}
void TFotrelDatabase::SetFolder(std::string_view value) {
  if (Folder != value) Folder = value;
}
void TFotrelDatabase::SetIsLoaded(std::uint8_t flag) {
  if (IsLoaded != flag) IsLoaded = flag;
}
void TFotrelDatabase::SetIsNew(std::uint8_t flag) {
  if (IsNew != flag) IsNew = flag;
}
void TFotrelDatabase::SetReferencePoint(const TPoint& point) {
  if (!(ReferencePoint == point)) ReferencePoint = point;
}

// Derives the rectangle from the board option's corner and size, with Top the larger y. The sums
// are made in 64 bits and clamped: y 2147483000 with height 1000 gives 2147483647 instead of
// wrapping.
void TFotrelDatabase::UpdateWorkArea() {
  const std::int32_t x = BoardOption.GetAreaX();
  const std::int32_t y = BoardOption.GetAreaY();
  WorkArea = {x, platform::ClampToInt32(std::int64_t{y} + BoardOption.GetAreaHeight()),
              platform::ClampToInt32(std::int64_t{x} + BoardOption.GetAreaWidth()), y};
}

// Returns a borrowed pointer, or nil for an index out of range; RemoveEmptyFootprints relies on
// the nil.
TFootprint* TFotrelDatabase::GetFootprint(std::int32_t index) const {
  if (index < 0 || index >= GetFootprintCount()) return nullptr;
  return Footprints[static_cast<std::size_t>(index)].get();
}

TFootprint* TFotrelDatabase::FindFootprintByID(std::int32_t id) const {
  // Identifiers are handed out in increasing order and never twice, and a
  // footprint just made is asked for at once (each component an import adds
  // makes one): the last one is looked at first, so that binding n new
  // footprints is not a quadratic walk.
  if (!Footprints.empty() && id != 0 && Footprints.back()->GetId() == id) return Footprints.back().get();
  // Id 0 skips the shortcut above and is looked up here, so if several footprints have it the
  // first in the list is returned.
  for (const auto& footprint : Footprints)
    if (footprint->GetId() == id) return footprint.get();
  return nullptr;
}

// List order decides, not the kind of match: a footprint found by an alternative name wins over a
// later one whose own name is equal.
TFootprint* TFotrelDatabase::FindFootprintByName(std::string_view name) const {
  for (const auto& footprint : Footprints)
    if (footprint->HasAlternativeName(name) || platform::SameText(footprint->GetName(), name)) return footprint.get();
  return nullptr;
}

TFootprint* TFotrelDatabase::FindFootprintByShortName(std::string_view name) const {
  // The sought text is cut, so a 40-character text finds a footprint named by its first 32
  // characters. Alternative names are not consulted here.
  const std::string shortName = platform::CutShortText(name, kShortNameSize);
  for (const auto& footprint : Footprints)
    if (platform::SameText(footprint->GetName(), shortName)) return footprint.get();
  return nullptr;
}

std::int32_t TFotrelDatabase::NewFootprint() {
  AddFootprintObject(std::make_unique<TFootprint>());
  return LastFootprintId;
}

// Bypasses AddFootprintObject so that the footprint keeps id 0. Call it on an empty list: it sets
// the counter back to 0, and ids already given would be handed out again.
void TFotrelDatabase::AddEmptyFootprint() {
  Footprints.push_back(std::make_unique<TFootprint>());
  LastFootprintId = 0;
}

// The list gets its own copy and the caller keeps the source. With uniqueName 1, a footprint whose
// name is already present, ignoring case, is dropped without notice.
void TFotrelDatabase::AddFootprint(TFootprint* footprint, std::uint8_t uniqueName) {
  if (footprint == nullptr) return;
  if (uniqueName == 1) {
    for (const auto& existing : Footprints)
      if (platform::SameText(existing->GetName(), footprint->GetName())) return;
  }
  auto copy = std::make_unique<TFootprint>();
  copy->Assign(footprint);
  AddFootprintObject(std::move(copy));
}

// Takes ownership and overwrites whatever id the footprint had with the next one. The counter is
// raised first, so afterwards LastFootprintId is the id just given.
void TFotrelDatabase::AddFootprintObject(std::unique_ptr<TFootprint> footprint) {
  if (footprint == nullptr) return;
  ++LastFootprintId;
  footprint->SetId(LastFootprintId);
  Footprints.push_back(std::move(footprint));
}

std::int32_t TFotrelDatabase::AddOrFindFootprint(const TFootprint* footprint) {
  if (footprint == nullptr) return 0;
  // A result of 0 stands for no match, in which case a copy is added below.
  if (const std::int32_t same = FindSameFootprint(footprint); same != 0) return same;
  auto copy = std::make_unique<TFootprint>();
  // With 0 the primitives of the copy are numbered anew instead of keeping the source's ids.
  copy->CopyWithIds(*footprint, 0);
  copy->SetName(footprint->GetName());
  AddFootprintObject(std::move(copy));
  return LastFootprintId;
}

std::int32_t TFotrelDatabase::FindSameFootprint(const TFootprint* footprint) const {
  for (const auto& existing : Footprints)
    if (IsSameFootprint(existing.get(), footprint)) return existing->GetId();
  return 0;
}

// Looks for another footprint equal to the one of the given id and, if there is one, replaces id
// with the lowest such id. With ids 0 to 4 where 4 equals 2, a call with 4 returns true and sets
// id to 2. Otherwise id is left as it was. An unknown id gives a nil target, which equals nothing.
bool TFotrelDatabase::FindDuplicateOf(std::int32_t& id) const {
  const std::int32_t count = GetFootprintCount();
  if (count < 2) return false;
  // The first footprint of each id 0 .. count-1, found in one pass.
  std::vector<const TFootprint*> byId(static_cast<std::size_t>(count), nullptr);
  for (const auto& footprint : Footprints) {
    const std::int32_t fid = footprint->GetId();
    if (fid >= 0 && fid < count && byId[static_cast<std::size_t>(fid)] == nullptr)
      byId[static_cast<std::size_t>(fid)] = footprint.get();
  }
  const TFootprint* target = FindFootprintByID(id);
  // Starting at 1 keeps id 0, the empty footprint of mode 1, from being offered as a duplicate.
  for (std::int32_t other = 1; other < count; ++other) {
    const TFootprint* candidate = byId[static_cast<std::size_t>(other)];
    if (candidate == nullptr || other == id) continue;
    if (IsSameFootprint(candidate, target)) {
      id = other;
      return true;
    }
  }
  return false;
}

// Equality rests on the name and the pads; free primitives, texts other than the name, and height
// are not compared.
bool TFotrelDatabase::IsSameFootprint(const TFootprint* a, const TFootprint* b) {
  if (a == nullptr || b == nullptr) return false;
  if (!platform::SameText(a->GetName(), b->GetName())) return false;
  // Footprints without pads are not considered the same even when their names agree, so
  // AddOrFindFootprint adds such a footprint each time.
  if (a->GetPadCount() == 0 || a->GetPadCount() != b->GetPadCount()) return false;
  for (std::int32_t i = 0; i < a->GetPadCount(); ++i) {
    const TPad* pad = a->GetPad(i);
    // Pads are paired by designator, so their order in the two lists does not matter.
    const TPad* match = b->FindPadByDesignator(pad->GetDesignator());
    if (match == nullptr || !pad->IsSamePad(match)) return false;
  }
  return true;
}

// The footprint taken out is destroyed at once, because the returned owner is discarded.
void TFotrelDatabase::DeleteFootprint(std::int32_t id) { (void)TakeFootprint(id); }

// Hands the footprint to the caller, still carrying its old id, or returns nil when no footprint
// has the id. Those with higher ids move down by one to keep the numbering free of gaps: taking 2
// from 1, 2, 3, 4 leaves 1, 2, 3 and a counter of 3.
std::unique_ptr<TFootprint> TFotrelDatabase::TakeFootprint(std::int32_t id) {
  const auto it = std::find_if(Footprints.begin(), Footprints.end(),
                               [id](const std::unique_ptr<TFootprint>& footprint) { return footprint->GetId() == id; });
  if (it == Footprints.end()) return nullptr;
  std::unique_ptr<TFootprint> taken = std::move(*it);
  Footprints.erase(it);
  for (const auto& footprint : Footprints)
    if (footprint->GetId() > id) footprint->SetId(footprint->GetId() - 1);
  --LastFootprintId;
  return taken;
}

void TFotrelDatabase::DeleteAll() {
  while (!Footprints.empty()) Footprints.pop_back();
  // The next footprint added gets id 0 in mode 1 and id 1 otherwise. The empty footprint made by
  // the constructor is not put back.
  LastFootprintId = Mode == 1 ? -1 : 0;
}

std::vector<std::unique_ptr<TFootprint>> TFotrelDatabase::ClearListOnly() {
  std::vector<std::unique_ptr<TFootprint>> handed;
  // The list is left empty and ownership passes to the caller, but LastFootprintId is kept, so
  // numbering continues from there.
  handed.swap(Footprints);
  return handed;
}

void TFotrelDatabase::RemoveEmptyFootprints() {
  // Going from the end, a removal shifts footprints that were already visited. Empty means no pads
  // and no primitives, whatever the name, so the id 0 footprint of mode 1 goes too and the others
  // move down by one.
  for (std::int32_t i = GetFootprintCount() - 1; i >= 0; --i) {
    // A deletion further up the list can leave i past the end.
    const TFootprint* footprint = GetFootprint(i);
    if (footprint != nullptr && footprint->GetElementCount() == 0) DeleteFootprint(footprint->GetId());
  }
}

void TFotrelDatabase::CopyFrom(const TFotrelDatabase& other) {
  // Copying from itself has to be refused, since DeleteAll would empty the source before it is
  // read.
  if (Mode != 1 || &other == this) return;
  DeleteAll();
  // With uniqueName 0, footprints that share a name are all copied. Numbering restarts at 0 here,
  // so the first one copied takes the place of id 0.
  for (std::int32_t i = 0; i < other.GetFootprintCount(); ++i) AddFootprint(other.GetFootprint(i), 0);
}

void TFotrelDatabase::SortByName() {
  // A stable sort keeps footprints whose names differ only in letter case in their former order.
  // Ids are not changed, so lookups by id still find the same footprints.
  std::stable_sort(Footprints.begin(), Footprints.end(),
                   [](const std::unique_ptr<TFootprint>& a, const std::unique_ptr<TFootprint>& b) {
                     return NameBefore(a->GetName(), b->GetName());
                   });
}

void TFotrelDatabase::UpdateBoundingBoxes(std::uint8_t flag) {
  for (const auto& footprint : Footprints) footprint->UpdateBoundingBox(flag);
}

void TFotrelDatabase::RegisterFonts(TDFontSystem& fonts) {
  for (const auto& footprint : Footprints) footprint->RegisterFonts(fonts);
}

void TFotrelDatabase::ApplyFonts(const TDFontSystem& fonts) {
  for (const auto& footprint : Footprints) {
    for (std::int32_t i = 0; i < footprint->GetTextCount(); ++i) {
      TPCBText* text = footprint->GetText(i);
      // A text whose font id is not in the table keeps its present font settings.
      if (const TDFont* font = fonts.FindByID(text->GetFontID())) font->ApplyToText(text);
    }
  }
}

// Replaces the footprints, the settings and the reference point with the snapshot's. The snapshot
// is copied from, not taken over, and can be discarded afterwards.
void TFotrelDatabase::LoadFromSnapshot(TPureFotrelDatabase& snapshot) {
  DeleteAll();
  SetReferencePoint(snapshot.GetOrigin());
  LayerStack.Assign(&snapshot.GetLayerStack());
  Colors.Assign(&snapshot.GetSystemColor());
  BoardOption.Assign(&snapshot.GetBoardOption());
  Footprints.reserve(static_cast<std::size_t>(snapshot.GetFootprintCount()));
  for (std::int32_t i = 0; i < snapshot.GetFootprintCount(); ++i) {
    auto footprint = std::make_unique<TFootprint>();
    ConvertFootprintFromPure(footprint.get(), snapshot.GetFootprint(i));
    // This replaces the id that the conversion copied from the snapshot, so ids follow the
    // snapshot's order.
    AddFootprintObject(std::move(footprint));
  }
  ApplyFonts(snapshot.GetFontTable());
  // Sorting comes after numbering, so the list is in name order while the ids still reflect the
  // order in the snapshot.
  SortByName();
  SetIsLoaded(1);
  SetIsNew(0);
}

// Writes the footprints in id order, so an earlier SortByName does not affect the result. If
// given, snapshotIds is indexed by the id here and holds the id in the snapshot, or -1 where no
// footprint has that id; with ids 1 and 2 its entry 0 is -1. It is left empty when LastFootprintId
// is negative.
void TFotrelDatabase::SaveToSnapshot(TPureFotrelDatabase& snapshot, std::vector<std::int32_t>* snapshotIds) const {
  snapshot.SetOrigin(ReferencePoint);
  snapshot.GetLayerStack().Assign(&LayerStack);
  snapshot.GetSystemColor().Assign(&Colors);
  snapshot.GetBoardOption().Assign(&BoardOption);
  if (snapshotIds != nullptr) snapshotIds->clear();
  // The first footprint of each id 0 .. LastFootprintId, found in one pass.
  if (LastFootprintId < 0) return;
  std::vector<const TFootprint*> byId(static_cast<std::size_t>(LastFootprintId) + 1, nullptr);
  for (const auto& footprint : Footprints) {
    const std::int32_t id = footprint->GetId();
    if (id >= 0 && id <= LastFootprintId && byId[static_cast<std::size_t>(id)] == nullptr)
      byId[static_cast<std::size_t>(id)] = footprint.get();
  }
  if (snapshotIds != nullptr) snapshotIds->assign(byId.size(), -1);
  for (std::size_t id = 0; id < byId.size(); ++id) {
    if (byId[id] == nullptr) continue;
    auto pure = std::make_unique<TPureFootprint>();
    ConvertFootprintToPure(byId[id], pure.get());
    // The plain pointer is kept because pure is empty after the move, while the id is read once
    // the footprint is in the snapshot.
    TPureFootprint* added = pure.get();
    snapshot.AddFootprint(std::move(pure));
    if (snapshotIds != nullptr) (*snapshotIds)[id] = added->GetId();
  }
}

bool TFotrelDatabase::OpenFile(std::string_view folder, std::string_view fileName) {
  TPureFotrelDatabase snapshot(0);
  // The two parts are joined as they are, so folder must end with its separator: "lib" and "a"
  // would give "liba".
  const std::string path = std::string(folder) + std::string(fileName);
  // Reading goes into a local snapshot, so a failed read leaves this database as it was.
  if (!ReadFootprintLibraryFile(snapshot, path, 1)) return false;
  SetFolder(folder);
  SetFileName(fileName);
  SetIsLoaded(1);
  LoadFromSnapshot(snapshot);
  return true;
}

void TFotrelDatabase::MarkLoaded() {
  SetIsLoaded(1);
  SetIsNew(0);
}

// Adds to whatever pure already holds; ConvertFootprintToPure clears its target beforehand.
// Nothing happens if either side is nil.
void ConvertPlanarToPure(const TPCBPlanarSystem* live, TPurePCBPlanarSystem* pure) {
  if (live == nullptr || pure == nullptr) return;
  for (std::int32_t i = 0; i < live->GetArcCount(); ++i) pure->AddArc(live->GetArc(i));
  for (std::int32_t i = 0; i < live->GetLineCount(); ++i) pure->AddLine(live->GetLine(i));
  for (std::int32_t i = 0; i < live->GetTextCount(); ++i) pure->AddText(live->GetText(i));
  for (std::int32_t i = 0; i < live->GetCircleCount(); ++i) pure->AddCircle(live->GetCircle(i));
  for (std::int32_t i = 0; i < live->GetRectangleCount(); ++i) pure->AddRectangle(live->GetRectangle(i));
  for (std::int32_t i = 0; i < live->GetPolygonCount(); ++i) pure->AddPolygon(live->GetPolygon(i));
}

void ConvertPlanarFromPure(TPCBPlanarSystem* live, const TPurePCBPlanarSystem* pure) {
  if (live == nullptr || pure == nullptr) return;
  // The 0 asks for new ids: the copies get the next id of their kind in the live system, in list
  // order.
  for (std::int32_t i = 0; i < pure->GetArcCount(); ++i) live->AddArc(pure->GetArc(i), 0);
  for (std::int32_t i = 0; i < pure->GetLineCount(); ++i) live->AddLine(pure->GetLine(i), 0);
  for (std::int32_t i = 0; i < pure->GetTextCount(); ++i) live->AddText(pure->GetText(i), 0);
  for (std::int32_t i = 0; i < pure->GetCircleCount(); ++i) live->AddCircle(pure->GetCircle(i), 0);
  for (std::int32_t i = 0; i < pure->GetRectangleCount(); ++i) live->AddRectangle(pure->GetRectangle(i), 0);
  for (std::int32_t i = 0; i < pure->GetPolygonCount(); ++i) live->AddPolygon(pure->GetPolygon(i), 0);
}

// Overwrites pure with the live footprint. Alternative names, the stored box and the id counters
// are not passed on here.
void ConvertFootprintToPure(const TFootprint* live, TPureFootprint* pure) {
  if (live == nullptr || pure == nullptr) return;
  pure->Clear();
  pure->SetId(live->GetId());
  pure->SetName(live->GetName());
  pure->SetLibrary(live->GetLibrary());
  pure->SetDescription(live->GetDescription());
  pure->SetDefaultName(live->GetDefaultName());
  pure->SetHeight(live->GetHeight());
  ConvertTableToPure(&live->GetPadModuleSystem(), &pure->GetPadModuleSystem());
  for (std::int32_t i = 0; i < live->GetPadCount(); ++i) {
    const TPad* pad = live->GetPad(i);
    // The stored id may be stale after the table was renumbered: take the bound pad stack's.
    TBasePad stored;
    stored.Assign(pad);
    // A pad bound to no pad stack keeps the stored id that Assign copied.
    if (pad->GetPadModule() != nullptr) stored.StorePadModuleID(pad->GetPadStackId());
    pure->AddPad(&stored);
  }
  ConvertPlanarToPure(&live->GetPlanarSystem(), &pure->GetPlanarSystem());
}

void ConvertFootprintFromPure(TFootprint* live, const TPureFootprint* pure) {
  if (live == nullptr || pure == nullptr) return;
  live->Clear();
  live->SetId(pure->GetId());
  live->SetName(pure->GetName());
  live->SetLibrary(pure->GetLibrary());
  live->SetDescription(pure->GetDescription());
  live->SetDefaultName(pure->GetDefaultName());
  live->SetHeight(pure->GetHeight());
  // The table has to be filled before the pads: AddPad looks up each pad's stored id in it and
  // falls back to the table's last id when that is absent, which would bind pads to the wrong
  // stack.
  ConvertTableFromPure(&live->GetPadModuleSystem(), &pure->GetPadModuleSystem());
  for (std::int32_t i = 0; i < pure->GetPadCount(); ++i) live->AddPad(pure->GetPad(i));
  ConvertPlanarFromPure(&live->GetPlanarSystem(), &pure->GetPlanarSystem());
}

}  // namespace board
