// The footprint swap of a placed component and the update from libraries.

#include "board/editor/connectivity/FootprintReplace.h"

#include <algorithm>
#include <filesystem>

#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

using TOldPads = std::vector<std::unique_ptr<TElecPad>>;

// Where several pads carry the number, the first one in the footprint's order is returned; null
// when there is none.
TPad* FootprintPadOfNumber(const TFootprint& footprint, std::int32_t number) {
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i)
    if (footprint.GetPad(i)->GetNumber() == number) return footprint.GetPad(i);
  return nullptr;
}

// The footprint pad that stands for a placed pad: the pad of its number, or for
// a pad without number (0) the pad of its name.
const TPad* FootprintPadFor(const TFootprint& footprint, const TElecPad& pad) {
  // A numbered pad is looked up by number alone: if that fails, it has no counterpart even when a
  // pad of its name exists.
  if (pad.GetPadNumber() != 0) return FootprintPadOfNumber(footprint, pad.GetPadNumber());
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i)
    if (platform::SameText(footprint.GetPad(i)->GetDesignator(), pad.GetName())) return footprint.GetPad(i);
  return nullptr;
}

// Turns the component about its position until its rotation is `target`; the
// component rotation counts the other way round on the bottom side.
void RotateTo(TPCBComponent& component, std::int32_t target) {
  // Rotations are whole numbers of 1/10000 degree, and the difference is taken in 64 bits so that
  // it cannot overflow. From 900000 to 0 the delta is -900000: on side 0 the component turns by
  // +90.0 degrees, on side 1 by -90.0.
  const std::int64_t delta = static_cast<std::int64_t>(target) - component.GetRotation();
  if (delta == 0) return;
  const double degrees = static_cast<double>(component.GetSide() == 1 ? delta : -delta) / 10000.0;
  component.Rotate(0, 0, 1, degrees);
}

// The component takes a copy of the footprint, at top side and rotation 0, and is
// put back on its side and rotation. Its old pads leave their nets and come back
// to the caller, which relinks the tracks that still refer to them.
TOldPads SwapFootprint(TPCBComponent& component, TBrevanDatabase& database, const TFootprint& footprint) {
  // Side and rotation are read before anything moves, because the component is brought to side 0
  // and rotation 0 further down and these two values are what puts it back.
  const std::int32_t rotation = component.GetRotation();
  const std::uint8_t side = component.GetSide();
  TFotrelDatabase& library = database.GetFootprintLibrary();
  library.AddFootprint(const_cast<TFootprint*>(&footprint), 0);
  TFootprint* copy = library.GetFootprint(library.GetFootprintCount() - 1);
  TNetClass* nets = database.GetNetSystem().AllNets();
  TOldPads old;
  // Pads are taken from the last to the first, so that a deletion does not shift the indices still
  // to come. Each goes in at the front of `old`, so old[i] ends up as the pad that had index i,
  // which is how ApplyFootprint pairs it with targets[i].
  for (std::int32_t i = component.GetPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = component.GetPad(i);
    if (TSingleNet* net = nets != nullptr ? nets->FindNetByID(pad->GetNetID()) : nullptr) {
      const std::int32_t netID = pad->GetNetID();
      net->RemovePad(pad);
      pad->SetNetID(netID);  // kept for the mapping; the pad is on no list now
    }
    old.insert(old.begin(), component.DeletePad(i));
  }
  // The component must lie as the fresh copy does before it takes it, so it is flipped and turned
  // back first.
  if (side == 1) component.SetSide(0);
  RotateTo(component, 0);
  copy->UpdateBoundingBox(0);
  component.SetFootprintID(copy->GetId());
  component.UpdateOutlines();
  // The side is restored before the rotation, since RotateTo reads the side to choose its
  // direction and measures from the rotation the component has at that moment.
  component.SetSide(side);
  RotateTo(component, rotation);
  return old;
}

// Track ends that still refer to an old pad after the relinking lose it, so that no
// track keeps a pad that is freed.
void ForgetOldPads(TBrevanDatabase& database, const TOldPads& old) {
  // Every net is walked, not just the nets of the old pads, because a track can refer to a pad of
  // another net and ApplyFootprint relinks only tracks on the pad's own net. Only addresses are
  // compared, and the caller still owns the old pads here.
  const TNetClass* nets = database.GetNetSystem().AllNets();
  if (nets == nullptr) return;
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    TSingleNet* net = nets->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      TTrack* track = net->GetTrack(t);
      for (const auto& pad : old) {
        if (track->GetStartPad() == pad.get()) track->SetStartPad(nullptr);
        if (track->GetEndPad() == pad.get()) track->SetEndPad(nullptr);
      }
    }
  }
}

// Adds a line to the track under the given sequence number, with the track's own net and track
// ids. The number is not checked: the caller must have made it free, as RelinkTracks does by
// shifting the others or by taking the one after the last.
void AppendFlyAt(TTrack& track, std::int32_t seqNo, TPoint from, TPoint to) {
  TSigFly fly;
  fly.SetSeqNo(seqNo);
  fly.SetStartPoint(from);
  fly.SetEndPoint(to);
  fly.SetNetID(track.GetNetID());
  fly.SetTrackID(track.GetTrackID());
  track.AddFly(static_cast<const TBaseSigFly*>(&fly));
}

// The new pad an old pad of the component goes to: the pad of its target
// number (the one of the old pad's name among several of that number), or, for
// an old pad without number left without target, the pad of its name. A new pad
// goes to one old pad at most: `taken` marks them by index. The new pad's index,
// or -1 for none.
std::int32_t NewPadFor(const TPCBComponent& component, const TElecPad& old, std::int32_t target,
                       std::vector<bool>& taken) {
  // Target 0 has two meanings. For a pad without number it means a search by name; for a numbered
  // pad it means that no new pad was chosen, so the pad gets -1.
  const bool byName = target == 0 && old.GetPadNumber() == 0;
  if (target == 0 && !byName) return -1;
  std::int32_t found = -1;
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const TElecPad* pad = component.GetPad(i);
    if (taken[static_cast<std::size_t>(i)]) continue;
    const bool sameName = platform::SameText(pad->GetName(), old.GetName());
    if (byName ? !sameName : pad->GetPadNumber() != target) continue;
    // The first free pad of the target number is kept as a fallback, and one that also has the old
    // name replaces it and ends the search. With new pads 5 "A" and 5 "B", an old pad 5 "B" first
    // finds "A" and then settles on "B"; an old pad 5 "C" stays with "A".
    if (found < 0 || sameName) found = i;
    if (sameName) break;
  }
  if (found >= 0) taken[static_cast<std::size_t>(found)] = true;
  return found;
}

}  // namespace

// Returns 0 when a pad on a net has no counterpart in the footprint, 1 when no pad is on a net, 2
// when every pad on a net has one and the pad counts agree, and 3 when they all have one but the
// counts differ. `targets` is indexed by the component's pads and is only partly filled after a 0.
std::uint8_t ComparePadsForReplace(const TPCBComponent& component, const TFootprint& footprint,
                                   TPadTargets& targets) {
  targets.assign(static_cast<std::size_t>(component.GetPadCount()), 0);
  bool anyNetted = false;
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const TElecPad* pad = component.GetPad(i);
    const bool found = FootprintPadFor(footprint, *pad) != nullptr;
    // Each pad goes to the pad of its own number where there is one (a pad
    // without number goes by its name without a target).
    if (found) targets[static_cast<std::size_t>(i)] = pad->GetPadNumber();
    if (pad->GetNetID() == 0) continue;
    anyNetted = true;
    if (!found) return 0;
  }
  // This comes before the counts are compared: without nets there is nothing to carry over, so a
  // differing pad count needs no question.
  if (!anyNetted) return 1;
  if (component.GetPadCount() != footprint.GetPadCount()) {
    // The proposal is dropped so that the assignment comes from the question. A numbered pad whose
    // target stays 0 passes its net to no new pad.
    targets.assign(targets.size(), 0);
    return 3;
  }
  return 2;
}

// Explains the 0 of ComparePadsForReplace by the same test, naming the first pad on a net that has
// no counterpart. The text is empty when there is no such pad, so an empty result means that
// nothing stands in the way.
std::string ReplaceRefusal(const TPCBComponent& component, const TFootprint& footprint) {
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const TElecPad* pad = component.GetPad(i);
    if (pad->GetNetID() == 0 || FootprintPadFor(footprint, *pad) != nullptr) continue;
    const bool byNumber = pad->GetPadNumber() != 0;
    return "Component " + component.GetDesignator().GetText() + " was not changed: its pad " +
           (byNumber ? std::to_string(pad->GetPadNumber()) : "\"" + pad->GetPadName() + "\"") + " on the net " +
           pad->GetNetName() + " has no pad of that " + (byNumber ? "number" : "name") + " in the footprint " +
           footprint.GetName() + " (the footprint has " + std::to_string(footprint.GetPadCount()) +
           " pads, the component " + std::to_string(component.GetPadCount()) + ").";
  }
  return {};
}

// Swaps the footprint, pairs old pads with new ones, then moves nets and tracks across. `targets`
// is indexed by the component's pads as they were before the swap; entries missing at its end
// count as 0. The old pads stay alive in `old` until the function returns, since the tracks still
// point to them up to the last step.
void ApplyFootprint(TPCBComponent& component, TBrevanDatabase& database, const TFootprint& footprint,
                    const TPadTargets& targets) {
  TOldPads old = SwapFootprint(component, database, footprint);
  TNetClass* nets = database.GetNetSystem().AllNets();
  // The old pad each new pad stands for, by new pad index (-1: none).
  std::vector<bool> taken(static_cast<std::size_t>(component.GetPadCount()), false);
  std::vector<std::int32_t> from(taken.size(), -1);
  // Old pads choose in their former order, so when two want the same new pad, the one with the
  // lower index gets it.
  for (std::size_t i = 0; i < old.size(); ++i) {
    const std::int32_t index = NewPadFor(component, *old[i], i < targets.size() ? targets[i] : 0, taken);
    if (index >= 0) from[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(i);
  }
  // In pad order, each new pad takes the net of its old pad ("No Net" without
  // one), and the tracks linked to the old pad are linked to it.
  for (std::int32_t k = 0; nets != nullptr && k < component.GetPadCount(); ++k) {
    TElecPad* fresh = component.GetPad(k);
    const std::int32_t i = from[static_cast<std::size_t>(k)];
    const TElecPad* previous = i >= 0 ? old[static_cast<std::size_t>(i)].get() : nullptr;
    // This lookup works because SwapFootprint put the net id back on the old pad after taking it
    // off its net.
    TSingleNet* net = previous != nullptr ? nets->FindNetByID(previous->GetNetID()) : nullptr;
    if (net == nullptr) net = nets->FindNetByID(0);
    if (net == nullptr) continue;
    net->AddPad(fresh);
    // After the fall back to net 0 the tracks of the old net are left alone here; ForgetOldPads
    // later clears their references to the old pad.
    if (previous == nullptr || net->GetNetID() != previous->GetNetID()) continue;
    // The tracks are found by the address of the old pad, so they are collected before
    // RelinkTracks begins to change those references.
    TTrackRefs tracks;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      TTrack* track = net->GetTrack(t);
      if (track->GetStartPad() == previous || track->GetEndPad() == previous) tracks.push_back(track);
    }
    RelinkTracks(tracks, *previous, *fresh);
  }
  // Must stay last: relinking recognises a track by its old pad, and the old pads are freed on
  // return.
  ForgetOldPads(database, old);
}

// Returns 1 when the footprint was swapped and 0 when nothing was changed. The nets are compared
// before the component is touched, so a refusal leaves it as it was.
std::uint8_t ReplaceComponentFootprint(TPCBComponent* component, TBrevanDatabase* database,
                                       const TFootprint* footprint, TWriteEco* eco, std::uint8_t report,
                                       const TSetPadNetQuestion& askPadNets) {
  if (component == nullptr || database == nullptr || footprint == nullptr || component->GetFootprint() == nullptr)
    return 0;
  TPadTargets targets;
  switch (ComparePadsForReplace(*component, *footprint, targets)) {
    case 0: return 0;
    case 3:
      // With differing pad counts the swap depends on the caller's question, which receives
      // `targets` to fill in. Without a question, or when it is declined, nothing happens.
      if (!askPadNets || !askPadNets(*component, *footprint, targets)) return 0;
      break;
    default: break;
  }
  // Taken as a copy before the swap, since afterwards the component refers to another footprint.
  const std::string oldName = component->GetFootprint()->GetName();
  ApplyFootprint(*component, *database, *footprint, targets);
  // A swap is written only when the footprint name changes; a new version under the same name
  // leaves no entry.
  if (report == 1 && eco != nullptr && !platform::SameText(oldName, footprint->GetName()))
    eco->WriteFootprintSwap(component->GetDesignator().GetText(), oldName, footprint->GetName());
  return 1;
}

std::uint8_t UpdateComponentFootprint(TPCBComponent* component, TBrevanDatabase* database,
                                      const TFootprint* footprint, const TSetPadNetQuestion& askPadNets) {
  // Passes no change list and report 0, so an update from a library is never written as a
  // footprint swap.
  if (ReplaceComponentFootprint(component, database, footprint, nullptr, 0, askPadNets) == 0) return 0;
  // The copy the component took carries the footprint's graphics already.
  if (TFootprint* own = component->GetFootprint()) own->UpdateBoundingBox(1);
  component->UpdateOutlines();
  return 1;
}

namespace {

bool Ask(const std::string& question) {
  return platform::ShowMessageBox(question, "", platform::MsgIcon::Information, platform::MsgButtons::YesNo) ==
         platform::MsgResult::Yes;
}

// Only the part with the old name is cut to the limit of 77. The closing bracket and the new name
// are added afterwards and so stay whole.
std::string ReplaceAllQuestion(const std::string& from, const std::string& to) {
  return platform::CutShortText(" Do you Replace All Component From FootPrint(" + from, 77) + ")" +
         " to FootPrint(" + to + ")";
}

// Any held object of the set but its components.
bool HoldsOtherObjects(const TBrevanSelection& set) {
  std::int32_t others = 0;
#define BOARD_COUNT_HELD(Word, Class) others += set.GetSelected##Word##Count();
  BOARD_DB_HELD_LISTS(BOARD_COUNT_HELD)
#undef BOARD_COUNT_HELD
#define BOARD_COUNT_FREE(Word, Class, Data) others += set.Get##Word##Count();
  BOARD_DB_PRIMITIVES(BOARD_COUNT_FREE)
#undef BOARD_COUNT_FREE
  others += set.GetDimensionCount();
  // The sum includes the selected components themselves, so it equals their count exactly when
  // nothing else is held. Three components and two tracks give 5 against 3, hence true; three
  // components alone give 3 against 3, hence false.
  return others != set.GetSelectedComponentCount();
}

// A component that cannot be changed does not stop the others; the result is 1 as soon as one of
// them was changed. Each component is compared on its own, so the pad question can come up several
// times.
std::uint8_t ReplaceAll(TBrevanDatabase& database, TBrevanSelection& selection, const TFootprint& footprint,
                        TWriteEco* eco, const TSetPadNetQuestion& askPadNets) {
  std::uint8_t any = 0;
  for (std::int32_t i = 0; i < selection.GetSelectedComponentCount(); ++i) {
    TPCBComponent* c = selection.GetSelectedComponent(i);
    if (ReplaceComponentFootprint(c, &database, &footprint, eco, 1, askPadNets) == 1) any = 1;
    // Set whether or not the swap went through, so the whole selection stays marked.
    c->SetSelected(1);
  }
  return any;
}

}  // namespace

// With one component selected, two questions follow: whether to replace it, and whether to replace
// all that use the same footprint. With several selected there is a single question for all of
// them. An empty selection, or one holding anything but components, returns 0 without asking.
std::uint8_t AskReplaceSelected(TBrevanDatabase* database, TBrevanSelection* selection, const TFootprint* footprint,
                                TWriteEco* eco, const TSetPadNetQuestion& askPadNets) {
  if (database == nullptr || selection == nullptr || footprint == nullptr) return 0;
  const std::int32_t count = selection->GetSelectedComponentCount();
  if (count == 0 || HoldsOtherObjects(*selection)) return 0;
  TPCBComponent* first = selection->GetSelectedComponent(0);
  if (first == nullptr || first->GetFootprint() == nullptr) return 0;
  const TFootprint& own = *first->GetFootprint();
  const std::string fromName = first->GetFootprintName();
  if (count == 1) {
    if (!Ask(" Do you Replace  Component(" + first->GetDesignator().GetText() + ")" + " From FootPrint(" +
             fromName + ")" + " to FootPrint(" + footprint->GetName() + ")"))
      return 0;
    // Declining here still replaces the one component, which the first question has already
    // settled.
    if (!Ask(ReplaceAllQuestion(fromName, footprint->GetName())))
      return ReplaceComponentFootprint(first, database, footprint, eco, 1, askPadNets);
    const TPCBComponentClass* all = database->GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
      TPCBComponent* c = all->GetComponent(i);
      const TFootprint* f = c->GetFootprint();
      // The first component is in the selection already; adding it again would process it twice.
      if (c == first || c->GetID() == 0 || f == nullptr) continue;
      // All three texts must agree, so footprints of the same name from different libraries are
      // not mixed.
      if (platform::SameText(f->GetName(), own.GetName()) && platform::SameText(f->GetExtraText(), own.GetExtraText()) &&
          platform::SameText(f->GetLibraryPath(), own.GetLibraryPath()))
        selection->AddSelectedComponent(c);
    }
    return ReplaceAll(*database, *selection, *footprint, eco, askPadNets);
  }
  // One footprint: the same identifier, name and extra text.
  if (selection->SelectedComponentsShareFootprint() == 0) return 0;
  // In this branch 1 says that the question was put: it is returned after a No as well, and
  // whatever ReplaceAll reports.
  if (!Ask(ReplaceAllQuestion(fromName, footprint->GetName()))) return 1;
  ReplaceAll(*database, *selection, *footprint, eco, askPadNets);
  return 1;
}

// ---- update from libraries ----

namespace {

// Swaps another extension for .fotrel or adds a missing one: "parts.old" and "parts" both become
// "parts.fotrel". A path that already has it is kept as it stands.
std::string FotrelPath(const std::string& path) {
  std::filesystem::path p(path);
  if (!platform::SameText(p.extension().string(), ".fotrel")) p.replace_extension(".fotrel");
  return p.string();
}

}  // namespace

// Groups the components by footprint name and stored library path, in the order in which each pair
// first appears. The groups refer to the components without owning them, so they must be used
// before components are deleted. A board with fewer than two components yields no groups.
std::vector<TFootPrintRecord> GroupComponents(const TBrevanDatabase& database) {
  std::vector<TFootPrintRecord> groups;
  const TPCBComponentClass* all = database.GetComponentSystem().AllComponents();
  if (all == nullptr || all->GetComponentCount() <= 1) return groups;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c->GetID() == 0 || c->GetFootprint() == nullptr) continue;
    const std::string& name = c->GetFootprint()->GetName();
    const std::string& library = c->GetFootprint()->GetLibraryPath();
    auto it = std::find_if(groups.begin(), groups.end(), [&](const TFootPrintRecord& g) {
      return platform::SameText(g.FootprintName, name) && platform::SameText(g.StoredLibrary, library);
    });
    if (it == groups.end()) {
      // The path is kept twice: with the extension for loading the file, and as stored, because
      // later components are compared with the stored form.
      groups.push_back({{}, name, FotrelPath(library), library});
      // Adding to the vector can move its storage and invalidate `it`, so it is set again.
      it = groups.end() - 1;
    }
    it->Components.push_back(c);
  }
  return groups;
}

// Decides for the whole group: a single pad on a net without counterpart in any component rules
// the footprint out. Pads without net do not count, as they have no connection to lose.
bool FootprintFits(const TFootprint& footprint, const TFootPrintRecord& group) {
  for (const TPCBComponent* c : group.Components)
    for (std::int32_t i = 0; i < c->GetPadCount(); ++i) {
      const TElecPad* pad = c->GetPad(i);
      if (pad->GetNetID() != 0 && FootprintPadFor(footprint, *pad) == nullptr) return false;
    }
  return true;
}

// Moves track ends from the old pad to the new one. A connected end also has its geometry
// adjusted, by stretching its line or adding one from the former position p to the new position q;
// existing segments stay where they are. Both ends are looked at, since a track can start and
// finish on the same pad.
void RelinkTracks(const std::vector<TTrack*>& tracks, const TElecPad& oldPad, TElecPad& newPad) {
  const TPoint p = oldPad.GetPosition();
  const TPoint q = newPad.GetPosition();
  for (TTrack* track : tracks) {
    for (std::uint8_t end : {std::uint8_t{1}, std::uint8_t{2}}) {
      const TElecPad* at = end == 1 ? track->GetStartPad() : track->GetEndPad();
      if (at != &oldPad) continue;
      const auto setPad = [&] {
        if (end == 1) {
          track->SetStartPad(&newPad);
        } else {
          track->SetEndPad(&newPad);
        }
      };
      // Judged with the old pad still in place.
      if (!track->IsEndConnected(end)) {
        // An end that did not reach the old pad has only its reference changed; its end point
        // stays in place.
        setPad();
        continue;
      }
      // The start end is figure 1 and the finish end is the last one. The count is read anew for
      // each end, because handling the start may have added a line.
      const std::int32_t n = end == 1 ? 1 : track->GetStoredFigCount();
      const TTrackSeg* seg = track->FindSegBySeqNo(n);
      TSigFly* fly = track->FindFlyBySeqNo(n);
      const auto movePoint = [&] {
        if (end == 1)
          track->SetStartPoint(q);
        else
          track->SetEndPoint(q);
      };
      // Nothing to draw: the pad is in the same place and has copper on the layer of the end
      // segment, or there is no segment there.
      if (q == p && (seg == nullptr || newPad.HasShapeOn(seg->GetLayer()))) {
      } else if (q != p && fly != nullptr) {
        // The end figure is already a line, so its outer point is moved rather than a second line
        // added.
        if (end == 1)
          fly->SetStartPoint(q);
        else
          fly->SetEndPoint(q);
      } else if (end == 1) {
        track->ShiftSeqNos(1, 1);
        AppendFlyAt(*track, 1, q, p);
      } else {
        // At the finish no shift is needed: after three figures the line gets number 4 and runs
        // from p to q. If q equals p but the pad has no shape on the segment's layer, the line has
        // zero length.
        AppendFlyAt(*track, n + 1, p, q);
      }
      setPad();
      movePoint();
    }
  }
}

// Gives each pad its own number as target without comparing or asking. The caller must have
// checked the footprint with FootprintFits, or a pad on a net could find no counterpart and its
// net would not be carried over.
void ReplaceFootprint(TPCBComponent& component, TBrevanDatabase& database, const TFootprint& footprint) {
  TPadTargets targets(static_cast<std::size_t>(component.GetPadCount()), 0);
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i)
    targets[static_cast<std::size_t>(i)] = component.GetPad(i)->GetPadNumber();
  ApplyFootprint(component, database, footprint, targets);
}

// Returns null when the path is not a regular file, has another extension or cannot be read. The
// error code keeps a failed file check from throwing. The caller owns the library returned.
std::unique_ptr<TFotrelDatabase> LoadFootprintLibrary(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) ||
      !platform::SameText(std::filesystem::path(path).extension().string(), ".fotrel"))
    return nullptr;
  TPureFotrelDatabase snapshot(0);
  if (!ReadFootprintLibraryFile(snapshot, path, 0)) return nullptr;
  auto library = std::make_unique<TFotrelDatabase>(0);
  library->LoadFromSnapshot(snapshot);
  return library;
}

bool UpdateFromLibrary(const TFootPrintRecord& group, const TFotrelDatabase& library, TBrevanDatabase& database) {
  if (group.Components.empty() || library.GetFootprintCount() == 0) return false;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const TFootprint* footprint = library.GetFootprint(i);
    // A footprint of the right name that does not fit is passed over and the search goes on, so a
    // later one of the same name can still serve. The fit is checked for the whole group before
    // the first component is changed.
    if (!platform::SameText(footprint->GetName(), group.FootprintName) || !FootprintFits(*footprint, group)) continue;
    for (TPCBComponent* component : group.Components) ReplaceFootprint(*component, database, *footprint);
    return true;
  }
  return false;
}

// The library is loaded for this one call and freed on return, so a file shared by several groups
// is read again for each.
bool UpdateFromOwnLibrary(const TFootPrintRecord& group, TBrevanDatabase& database) {
  const std::unique_ptr<TFotrelDatabase> own = LoadFootprintLibrary(group.LibraryFile);
  return own != nullptr && UpdateFromLibrary(group, *own, database);
}

// Libraries are tried in the order given and the first that can serve the whole group ends the
// search; null entries are skipped.
bool UpdateFromInstalledLibraries(const TFootPrintRecord& group,
                                  const std::vector<std::unique_ptr<TFotrelDatabase>>& installed,
                                  TBrevanDatabase& database) {
  for (const auto& library : installed)
    if (library != nullptr && UpdateFromLibrary(group, *library, database)) return true;
  return false;
}

bool UpdateGroup(const TFootPrintRecord& group, const std::vector<std::unique_ptr<TFotrelDatabase>>& installed,
                 TBrevanDatabase& database) {
  // The installed libraries are consulted only when the group's own library file is unavailable or
  // holds no fitting footprint.
  return UpdateFromOwnLibrary(group, database) || UpdateFromInstalledLibraries(group, installed, database);
}

}  // namespace board
