/*
 * Keeps a list of nets and passes board-wide operations on to them. Class 0 owns its nets and
 * hands out their identifiers, with LastNetID as the highest one given; the other classes only
 * refer to nets, so the calls that create or destroy nets do nothing there. Each change to the
 * list bumps the net name generation, which tells the lazily built name index that it is out of
 * date. Selection works either on whole nets or on the figures in them, as the current filter
 * says.
 */
#include "board/model/nets/NetClass.h"

#include <algorithm>
#include <unordered_map>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/nets/PickScope.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

// Maps a folded name to the first listed net that bears it. The pointers are borrowed, so the
// index may be used only while BuiltAt equals the current generation.
struct TNetNameIndex {
  std::unordered_map<std::string, TSingleNet*> First;
  std::uint64_t BuiltAt = 0;
  bool Built = false;
  // The count seen by the last lookup: a second lookup at the same count builds
  // the index, so a loop that renames or adds a net before each lookup does not
  // rebuild it every time.
  std::uint64_t LastSeen = ~std::uint64_t{0};
};

TNetClass::TNetClass() = default;
TNetClass::~TNetClass() { Clear(); }

// Setting the identifier the class already has leaves Name alone, so a name given by other means
// survives that.
void TNetClass::SetID(std::int32_t id) {
  if (id == ClassID) return;
  ClassID = id;
  Name = "Class" + platform::IntToStr(id);
}

// In class 0 the numbering starts over as well: with LastNetID at -1 the next net added gets
// identifier 0.
void TNetClass::Clear() {
  if (IsAllNets()) LastNetID = -1;
  FreeEntriesLastToFirst(Nets);
  BumpNetNameGeneration();
}

// Empties the list but frees no net, not even in class 0. Whoever calls it there must already hold
// the nets by other means.
void TNetClass::ClearNetList() {
  for (TNetEntry& e : Nets) e.Release();
  Nets.clear();
  BumpNetNameGeneration();
}

// Sets LastNetID to 0 without looking at the list, so it belongs right after the class is emptied.
// The next AddNewNet then gives identifier 1.
void TNetClass::AddNoNet() {
  if (!IsAllNets()) return;
  LastNetID = 0;
  auto* net = new TSingleNet();
  Nets.emplace_back(net, true);
  BumpNetNameGeneration();
  net->SetNetID(0);
  net->SetName(kNoNetName);
}

TSingleNet* TNetClass::GetNet(std::int32_t index) const {
  return index >= 0 && index < GetNetCount() ? Nets[static_cast<std::size_t>(index)].Get() : nullptr;
}

TSingleNet* TNetClass::FindNetByID(std::int32_t id) const {
  // Class 0 holds each identifier once, and after renumbering net i at position
  // i: look there first, so lookups on a large board do not walk the list.
  if (IsAllNets() && id >= 0 && id < GetNetCount() && Nets[static_cast<std::size_t>(id)].Get()->GetNetID() == id)
    return Nets[static_cast<std::size_t>(id)].Get();
  // Reached when position and identifier differ. With identifiers 0, 1 and 3 listed, a search for
  // 3 is beyond the last position and is found by this walk; a search for 2 meets net 3 at
  // position 2, walks and ends with nil.
  for (const TNetEntry& e : Nets)
    if (e.Get()->GetNetID() == id) return e.Get();
  return nullptr;
}

// At a given generation the first lookup walks the list, the second builds the index and later
// ones use it. Though const, the method writes to the index, so lookups must not run at the same
// time on several threads.
TSingleNet* TNetClass::FindNetByName(std::string_view name) const {
  if (!NameIndex) NameIndex = std::make_unique<TNetNameIndex>();
  TNetNameIndex& index = *NameIndex;
  const std::uint64_t now = NetNameGeneration();
  if (!(index.Built && index.BuiltAt == now) && index.LastSeen == now) {
    index.First.clear();
    index.First.reserve(Nets.size());
    // emplace keeps an entry that is already there, so among equal folded names the earliest
    // listed net wins, as in the walk below.
    for (const TNetEntry& e : Nets) index.First.emplace(platform::FoldedText(e.Get()->GetName()), e.Get());
    index.Built = true;
    index.BuiltAt = now;
  }
  // Must follow the test above; set any earlier, it would make the first lookup after each change
  // build the index.
  index.LastSeen = now;
  if (index.Built && index.BuiltAt == now) {
    auto it = index.First.find(platform::FoldedText(name));
    return it != index.First.end() ? it->second : nullptr;
  }
  for (const TNetEntry& e : Nets)
    if (platform::SameText(e.Get()->GetName(), name)) return e.Get();
  return nullptr;
}

// Takes the lowest free number: with NewNet0 and NewNet2 in use the answer is NewNet1. Nothing is
// reserved, so a second call gives the same name until a net bears it.
std::string TNetClass::MakeUniqueNetName() const {
  for (std::int32_t n = 0;; ++n) {
    std::string name = "NewNet" + platform::IntToStr(n);
    if (!HasNetNamed(name)) return name;
  }
}

// Adds a reference the class will not free. There is no check for duplicates, so a net added twice
// is listed twice.
void TNetClass::AddNetRef(TSingleNet* net) {
  if (net != nullptr) Nets.emplace_back(net, false);
  BumpNetNameGeneration();
}

void TNetClass::AddNetRefsFrom(const TNetClass& other) {
  for (const TNetEntry& e : other.Nets) AddNetRef(e.Get());
}

// Release comes before erase because erasing an owning entry would delete the net. The net
// therefore lives on, and on class 0 the caller becomes responsible for it.
void TNetClass::DeleteAt(std::int32_t index) {
  if (index < 0 || index >= GetNetCount()) return;
  Nets[static_cast<std::size_t>(index)].Release();
  Nets.erase(Nets.begin() + index);
  BumpNetNameGeneration();
}

bool TNetClass::RemoveNetRefByID(std::int32_t id) {
  if (IsAllNets()) return false;
  for (std::size_t i = 0; i < Nets.size(); ++i) {
    if (Nets[i].Get()->GetNetID() != id) continue;
    DeleteAt(static_cast<std::int32_t>(i));
    return true;
  }
  return false;
}

// Numbers continue from LastNetID, not from the count, so the identifier of a deleted net is not
// given out again before RenumberNets closes the gaps.
TSingleNet* TNetClass::AddNewNet() {
  if (!IsAllNets()) return nullptr;
  ++LastNetID;
  auto* net = new TSingleNet();
  Nets.emplace_back(net, true);
  BumpNetNameGeneration();
  net->SetNetID(LastNetID);
  net->SetName("$$$" + platform::IntToStr(LastNetID));
  return net;
}

// Inserts before the first net with a greater identifier, which keeps a rising list rising. With
// 0, 1 and 4 listed, net 2 goes to position 2 and LastNetID stays 4; net 7 goes to the end and
// raises LastNetID to 7. A negative or used identifier gives nil.
TSingleNet* TNetClass::AddNetWithID(std::int32_t id) {
  if (!IsAllNets() || id < 0 || HasNetID(id)) return nullptr;
  auto at = std::find_if(Nets.begin(), Nets.end(), [id](const TNetEntry& e) { return e.Get()->GetNetID() > id; });
  auto* net = new TSingleNet();
  Nets.emplace(at, net, true);
  BumpNetNameGeneration();
  net->SetNetID(id);
  net->SetName("$$$" + platform::IntToStr(id));
  if (id > LastNetID) LastNetID = id;
  return net;
}

TSingleNet* TNetClass::AddNetCopy(const TSingleNet* source) {
  if (!IsAllNets() || source == nullptr) return nullptr;
  auto* net = new TSingleNet();
  Nets.emplace_back(net, true);
  BumpNetNameGeneration();
  // The new identifier is set after Assign, so it holds whatever Assign brings over from the
  // source.
  net->Assign(source);
  ++LastNetID;
  net->SetNetID(LastNetID);
  return net;
}

// The copy bears the source's name. If the source is in this list too, a lookup by that name does
// not reach the copy, because the source comes earlier.
TSingleNet* TNetClass::AddNetCopyWithFigures(const TSingleNet* source) {
  if (!IsAllNets() || source == nullptr) return nullptr;
  ++LastNetID;
  auto* net = new TSingleNet();
  Nets.emplace_back(net, true);
  BumpNetNameGeneration();
  net->SetNetID(LastNetID);
  net->SetColor(source->GetColor());
  net->SetVisible(source->GetVisible());
  net->SetName(source->GetName());
  net->SetSelected(source->GetSelected());
  for (TElecPad* pad : source->GetPadList()) net->AddPad(pad);
  for (std::int32_t i = 0; i < source->GetTrackCount(); ++i) net->AddTrackCopy(source->GetTrack(i), 1);
  return net;
}

// Net 0 can't be deleted, as it takes in the pads of the others. The pads have to move first,
// since erasing the entry frees the net. User classes that refer to the net must drop it
// beforehand through RemoveNetRefByID, or they keep a pointer to a freed net.
void TNetClass::DeleteNetByID(std::int32_t id) {
  if (!IsAllNets() || id < 1) return;
  for (std::size_t i = 0; i < Nets.size(); ++i) {
    if (Nets[i].Get()->GetNetID() != id) continue;
    MovePadsToNoNet(Nets[i].Get());
    Nets.erase(Nets.begin() + static_cast<std::ptrdiff_t>(i));
    BumpNetNameGeneration();
    return;
  }
}

void TNetClass::MovePadsToNoNet(TSingleNet* net) {
  TSingleNet* noNet = FindNetByID(0);
  if (noNet == nullptr || net == nullptr || noNet == net) return;
  noNet->TakePadsFrom(net);
}

// Makes each identifier equal to its list position, which lets FindNetByID answer without a walk:
// 0, 1, 4, 7 become 0, 1, 2, 3 and LastNetID becomes 3. The loop starts at 1 because net 0 is
// expected at the front.
void TNetClass::RenumberNets() {
  if (!IsAllNets()) return;
  for (std::size_t i = 1; i < Nets.size(); ++i) {
    TSingleNet* net = Nets[i].Get();
    net->SetNetID(static_cast<std::int32_t>(i));
    net->Renumber(0);
  }
  if (TSingleNet* noNet = FindNetByID(0)) noNet->Renumber(1);
  LastNetID = GetNetCount() - 1;
}

// Copies in order of identifier and closes gaps, as AddNetCopy numbers from -1 upwards after
// Clear: nets 0, 1 and 3 of the other class arrive as 0, 1 and 2. Identifiers noted from the other
// class may therefore name different nets here.
void TNetClass::CopyNetsFrom(const TNetClass& other) {
  if (!IsAllNets() || &other == this) return;
  Clear();
  for (std::int32_t id = 0; id <= other.LastNetID; ++id)
    if (const TSingleNet* net = other.FindNetByID(id)) AddNetCopy(net);
}

void TNetClass::RenumberLayer(std::int32_t from, std::int32_t to) {
  ForEachNet([=](TSingleNet& n) { n.RenumberLayer(from, to); });
}

void TNetClass::SetLayerRenumberedMarks(std::uint8_t flag) {
  ForEachNet([=](TSingleNet& n) { n.SetLayerRenumberedMarks(flag); });
}

void TNetClass::ApplyViaStyles(TViaGroup* table) {
  if (IsAllNets()) ForEachNet([=](TSingleNet& n) { n.ApplyViaStyles(table); });
}

void TNetClass::UpdateCopperOutlines() {
  ForEachNet([](TSingleNet& n) { n.UpdateCopperOutlines(); });
}

void TNetClass::ClearCheckedMarks() {
  ForEachNet([](TSingleNet& n) { n.SetCheckedMark(0); });
}

void TNetClass::ClearRuleLinks() {
  ForEachNet([](TSingleNet& n) { n.ClearRuleLinks(); });
}

void TNetClass::MoveTracksBy(std::int32_t dx, std::int32_t dy) {
  ForEachNet([=](TSingleNet& n) { n.MoveTracksBy(dx, dy); });
}

void TNetClass::SetErrorMarks(std::uint8_t flag) {
  ForEachNet([=](TSingleNet& n) { n.SetErrorMarks(flag); });
}

// Leaves out net 0. A list of fewer than two entries is passed over entirely, which in class 0
// covers a board with nothing but net 0; the test counts entries, so it also applies to a user
// class of one net.
template <class Pass>
void TNetClass::ForEachTearDropNet(const Pass& pass) const {
  if (Nets.size() < 2) return;
  ForEachNet([&](TSingleNet& n) {
    if (n.GetNetID() != 0) pass(n);
  });
}

void TNetClass::SetTearDropFlags(std::uint8_t flag) {
  ForEachTearDropNet([=](TSingleNet& n) { n.SetTearDropFlags(flag); });
}

void TNetClass::SetTearDropValidFlags(std::uint8_t flag) {
  ForEachTearDropNet([=](TSingleNet& n) { n.SetTearDropValidFlags(flag); });
}

void TNetClass::AddTearDrops(const TTearDropOptions& options) {
  ForEachTearDropNet([&](TSingleNet& n) { n.AddTearDrops(options); });
}

void TNetClass::DrawNets(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerOnly,
                         std::uint8_t viaFlag) const {
  ForEachNet([=](TSingleNet& n) { n.Draw(target, skipSelected, n.GetNetID() == 0 ? 1 : 0, currentLayerOnly, viaFlag); });
}

// Net 0 is drawn without regard to the area; only the other nets are limited to it.
void TNetClass::DrawNetsInArea(const TRect& area, std::uint8_t target) const {
  ForEachNet([&](TSingleNet& n) {
    if (n.GetNetID() == 0)
      n.Draw(target, 0, 1, 0, 0);
    else
      n.DrawInArea(area, target);
  });
}

bool TNetClass::IsViaStyleUsed(std::int32_t styleID) const {
  return std::any_of(Nets.begin(), Nets.end(), [styleID](const TNetEntry& e) { return e.Get()->UsesViaStyle(styleID); });
}

// Closes the gap in the style numbers: after style 3 is deleted, vias of style 4 become 3 and
// those of 5 become 4. A via still on style 3 keeps that number, which then means the following
// style, so ask IsViaStyleUsed first. Run it once per deletion, as a second pass over the same
// nets would lower them again.
void TNetClass::FollowViaStyleDelete(std::int32_t deletedID) {
  ForEachNet([deletedID](TSingleNet& n) {
    for (std::int32_t t = 0; t < n.GetTrackCount(); ++t) {
      const TTrack* track = n.GetTrack(t);
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        TElecVia* via = track->GetVia(v);
        if (via->GetViaStyleID() > deletedID) via->SetViaStyleID(via->GetViaStyleID() - 1);
      }
    }
  });
}

// Each pad leads to its net through its own net identifier, so pads of several nets may be mixed;
// nil pads and pads of an unknown net are skipped.
void TNetClass::CollectTracksAtPads(TTrackRefs* tracks, const TPadRefs& pads) const {
  if (!IsAllNets()) return;
  for (const TElecPad* pad : pads)
    if (pad != nullptr)
      if (const TSingleNet* net = FindNetByID(pad->GetNetID())) net->MarkTracksAtPad(tracks, pad);
}

void TNetClass::LinkRule(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority) {
  ForEachNet([=](TSingleNet& n) { n.LinkRule(rules, code, priority); });
}

// Writes one AddCopper method for each shape kind in the list. The shape goes to the net its own
// identifier names; a nil shape or an unknown net adds nothing.
#define BOARD_NET_CLASS_DEFINE_ADD_COPPER(Word, Live, Data, Code)            \
  void TNetClass::AddCopper##Word(const Live* shape) {                       \
    if (shape == nullptr) return;                                            \
    if (TSingleNet* net = FindNetByID(shape->GetNetID())) net->Add##Word(shape, 1); \
  }
BOARD_NET_SHAPE_KINDS(BOARD_NET_CLASS_DEFINE_ADD_COPPER)
#undef BOARD_NET_CLASS_DEFINE_ADD_COPPER

// ---- selection ----

namespace {

// Without a current filter the selection works on single figures.
bool WholeNets() {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  return filter != nullptr && filter->GetNetEn() == 1;
}

// Call it after changing the selected state, so that the net is drawn in its new state.
void RedrawNet(TSingleNet& net) {
  net.Draw(1, 0, 1, 0, 0);
  net.RepaintFromBuffer(GetCurrentClientHeight());
}

}  // namespace

// The result lists are emptied first, except when the class has no nets: then they keep what they
// held. In whole-net mode only nets is filled.
void TNetClass::SelectInBox(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies,
                            std::vector<TTrackSeg*>& segs, TTrackRefs& tracks, std::vector<TSingleNet*>& nets,
                            std::uint8_t select, std::uint8_t inside, const TRect& box,
                            TPCBPlanarSelection* selection) {
  if (Nets.empty()) return;
  vias.clear();
  flies.clear();
  segs.clear();
  tracks.clear();
  nets.clear();
  const bool whole = WholeNets();
  for (const TNetEntry& e : Nets) {
    if (whole)
      SelectNetByBox(nets, *e.Get(), select, inside, box);
    else
      e.Get()->SelectInArea(vias, flies, segs, tracks, selection, box, inside, select);
  }
}

void TNetClass::SelectNetByBox(std::vector<TSingleNet*>& nets, TSingleNet& net, std::uint8_t select,
                               std::uint8_t inside, const TRect& box) {
  TRect netBox;
  net.GetBox(netBox);
  const bool within = IsBoxIncludeAnotherBox(box.Left, box.Top, box.Right, box.Bottom, netBox.Left, netBox.Top,
                                             netBox.Right, netBox.Bottom, 1) != 0;
  // With inside at 1 a net matches when its box lies within the selection box; otherwise it
  // matches when it does not, which includes nets that straddle the edge.
  const bool matching = inside == 1 ? within : !within;
  if (matching && select == 1) {
    if (net.GetSelected() == 0) {
      net.SetSelected(1);
      RedrawNet(net);
    }
    // When select is 1 the matching nets replace the selection: they are selected and listed, the
    // rest deselected. With any other value matching nets are deselected, the others stay as they
    // are and nothing is listed.
    nets.push_back(&net);
  } else if (net.GetSelected() != 0 && (matching || select == 1)) {
    net.SetSelected(0);
    RedrawNet(net);
  }
}

// Unlike SelectInBox, this does not empty the result lists, so the caller clears them. A scope
// limits the search to the list positions it names, and positions out of range are skipped.
void TNetClass::SelectAtPoint(std::uint8_t select, TPoint point, std::int32_t tolerance, TTrackRefs& tracks,
                              std::vector<TTrackSeg*>& segs, std::vector<TElecVia*>& vias,
                              std::vector<TSigFly*>& flies, TPadRefs& pads, TPCBPlanarSelection* selection,
                              std::vector<TSingleNet*>& nets, std::uint8_t exclusive, const TPickScope* scope) {
  if (WholeNets()) {
    SelectNetsAtPoint(select, point, tolerance, nets, exclusive, scope);
    return;
  }
  if (scope == nullptr) {
    for (const TNetEntry& e : Nets)
      e.Get()->SelectAtPoint(select, point, exclusive, tracks, segs, vias, flies, pads, selection, tolerance);
    return;
  }
  for (std::int32_t place : scope->Nets)
    if (place >= 0 && place < GetNetCount())
      GetNet(place)->SelectAtPoint(select, point, exclusive, tracks, segs, vias, flies, pads, selection, tolerance,
                                   scope);
}

void TNetClass::SelectNetsAtPoint(std::uint8_t select, TPoint point, std::int32_t tolerance,
                                  std::vector<TSingleNet*>& nets, std::uint8_t exclusive, const TPickScope* scope) {
  const std::size_t count = scope != nullptr ? scope->Nets.size() : Nets.size();
  for (std::size_t k = 0; k < count; ++k) {
    // A negative place turns into a huge unsigned value, so the single comparison below rejects it
    // too.
    const std::size_t place = scope != nullptr ? static_cast<std::size_t>(scope->Nets[k]) : k;
    if (place >= Nets.size()) continue;
    TSingleNet& net = *Nets[place].Get();
    const bool selected = net.GetSelected() != 0;
    const auto deselect = [&] {
      net.SetSelected(0);
      RedrawNet(net);
    };
    // Here the point plays no part: the nets visited are all deselected when exclusive is 1, and
    // otherwise all selected and listed.
    if (select == 1) {
      if (exclusive == 1) {
        if (selected) deselect();
      } else {
        nets.push_back(&net);
        if (!selected) {
          net.SetSelected(1);
          RedrawNet(net);
        }
      }
      continue;
    }
    // With exclusive at 0 a click toggles: a selected net that is hit goes off, and selected nets
    // that are missed stay and are listed again. With exclusive at 1 a hit net stays or becomes
    // selected and the missed ones go off. Either way nets gains just the visited nets that end up
    // selected; a selected net outside the scope is neither deselected nor listed.
    if (net.HitTestAt(point, tolerance)) {
      if (exclusive == 0 && selected) {
        deselect();
      } else {
        net.SetSelected(1);
        nets.push_back(&net);
        RedrawNet(net);
      }
    } else if (selected) {
      if (exclusive == 1) {
        deselect();
      } else {
        nets.push_back(&net);
        RedrawNet(net);
      }
    }
  }
}

}  // namespace board
