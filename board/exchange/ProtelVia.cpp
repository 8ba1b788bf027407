// The Protel Via record: a via of a net in the net's routing track, bound to a
// via style of the board that equal vias share; a through via without a net
// is kept as a free pad.
#include <memory>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Turns a via record into either a via in its net's track or a free pad. A first pass looks only
// for the net, and the cursor is then rewound so that the fields can be read in full. A via with a
// net gets a new style of its own, fills it in, and only then merges it with an equal one. A via
// without a net is kept only if it runs between layers 1 and 48, and becomes a pad of component 0.
// In both cases the outline is updated after the merge.
constexpr std::int32_t kDefaultViaDiameter = 620000;

}  // namespace

void TReadPCBStream::ReadVia() {
  const std::int32_t saved = Cursor;
  std::int32_t netID = 0;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    std::int32_t number = 0;
    // Net IDs run one above the file's numbers, so NET=4 looks for net 5. If that net is not
    // found, netID stays 0 and the via is handled as one without a net.
    if (field.Key == "NET" && ParseInteger(field.Value, number) && FindFileNet(number + 1) != nullptr) {
      netID = number + 1;
    }
  }
  Cursor = saved;
  TSingleNet* net = FindFileNet(netID);
  // This also covers ID 0: a via without a net goes on to ReadFreeVia only if net 0 exists.
  if (net == nullptr) return;
  if (netID == 0) return ReadFreeVia();
  TTrack* track = net->FindTrackByID(0);
  if (track == nullptr) return;

  TViaGroup& styles = Db.GetViaGroup();
  auto made = std::make_unique<TElecVia>();
  TElecVia& via = *made;
  via.SetViaGroup(&styles);
  // The via starts with a fresh style so that filling in its sizes cannot change a style other
  // vias already use. MergeEqualStyle removes the duplication at the end.
  const std::int32_t styleID = styles.AddNew();
  via.SetViaStyleID(styleID);
  styles.MakeNameUnique(styleID);
  via.SetNetID(net->GetNetID());
  via.SetTrackID(track->GetTrackID());
  // The number is taken before the count is raised: with 4 figures stored the via gets 5 and the
  // count becomes 5. In the other order it would get 6 and leave a gap.
  via.SetSeqNo(track->GetStoredFigCount() + 1);
  track->SetFigCount(track->GetStoredFigCount() + 1);

  TPoint position{0, 0};
  std::int32_t diameter = kDefaultViaDiameter;
  std::int32_t startLayer = 0;
  std::int32_t endLayer = 0;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "SELECTION")) {
      via.SetSelected(platform::SameText(value, "false") ? 0 : 1);
    } else if (platform::SameText(key, "LOCKED")) {
      via.SetLocked(platform::SameText(value, "false") ? 0 : 1);
    } else if (platform::SameText(key, "TESTPOINT_TOP")) {
      via.SetTestPointTop(platform::SameText(value, "true") ? 1 : 0);
    } else if (platform::SameText(key, "TESTPOINT_BOTTOM")) {
      via.SetTestPointBottom(platform::SameText(value, "true") ? 1 : 0);
    } else if (platform::SameText(key, "X")) {
      ReadBoardLength(value, position.X);
    } else if (platform::SameText(key, "Y")) {
      ReadBoardLength(value, position.Y);
    } else if (platform::SameText(key, "HOLESIZE")) {
      if (ParseBoardLength(value, number)) via.SetHoleSize(number);
    } else if (platform::SameText(key, "DIAMETER")) {
      ReadBoardLength(value, diameter);
    } else if (platform::SameText(key, "TENTINGTOP")) {
      via.SetTentingTop(platform::SameText(value, "true") ? 1 : 0);
    } else if (platform::SameText(key, "TENTINGBOTTOM")) {
      via.SetTentingBottom(platform::SameText(value, "true") ? 1 : 0);
    } else if (platform::SameText(key, "CSE")) {
      if (ParseBoardLength(value, number)) via.SetSolderExpansion(number);
    } else if (platform::SameText(key, "STARTLAYER")) {
      startLayer = LayerNameToCode(value);
    } else if (platform::SameText(key, "ENDLAYER")) {
      endLayer = LayerNameToCode(value);
    }
  }
  // The file may name the layers in either order; 48 to 1 is stored as 1 to 48.
  if (endLayer < startLayer) std::swap(startLayer, endLayer);
  via.SetStartLayer(startLayer);
  via.SetEndLayer(endLayer);
  // One diameter serves both axes, so the shape is as wide as it is high. Without a DIAMETER field
  // it is 620000.
  if (TPan* shape = via.GetLayerPan(0)) {
    shape->SetXSize(diameter);
    shape->SetYSize(diameter);
  }
  via.SetPosition(position);
  // Must wait until the sizes and layers are set, since a style compared half filled could be
  // matched with the wrong one.
  via.MergeEqualStyle();
  // The outline and box from the style the via keeps: drawing, picking and the
  // pours' clearances all go by them.
  via.UpdateOutline();
  // Ownership passes to the track here, so the via reference is used only above this call.
  track->AddViaObject(std::move(made));
}

// Looks ahead for both layer fields, stopping once it has them, and puts the cursor back so the
// caller can still read the whole record. Layers 1 and 48 count in either order; 1 to 16 does not,
// nor does a record lacking one of the fields, whose layer stays 0.
bool TReadPCBStream::IsThroughVia() {
  const std::int32_t saved = Cursor;
  std::int32_t start = 0;
  std::int32_t end = 0;
  bool seenStart = false;
  bool seenEnd = false;
  while (Cursor <= LastIndex && !(seenStart && seenEnd)) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (platform::SameText(field.Key, "STARTLAYER")) {
      start = LayerNameToCode(field.Value);
      seenStart = true;
    } else if (platform::SameText(field.Key, "ENDLAYER")) {
      end = LayerNameToCode(field.Value);
      seenEnd = true;
    }
  }
  Cursor = saved;
  return (start == 1 && end == 48) || (start == 48 && end == 1);
}

void TReadPCBStream::ReadFreeVia() {
  TPCBComponentClass* all = Db.GetComponentSystem().AllComponents();
  TPCBComponent* component = all != nullptr ? all->FindComponentByID(0) : nullptr;
  // Tested before the pad is made, because AddNewFreePad works on the component directly and a
  // rejected via must not leave a pad behind.
  if (component == nullptr || !IsThroughVia()) return;
  TElecPad* pad = component->AddNewFreePad();
  if (pad == nullptr) return;
  pad->SetNetID(0);
  TPoint location{0, 0};
  std::int32_t diameter = kDefaultViaDiameter;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "SELECTION")) {
      pad->SetSelected(platform::SameText(value, "false") ? 0 : 1);
    } else if (platform::SameText(key, "TESTPOINT_TOP")) {
      if (platform::SameText(value, "true")) pad->SetTestPointTop(1);
    } else if (platform::SameText(key, "TESTPOINT_BOTTOM")) {
      if (platform::SameText(value, "true")) pad->SetTestPointBottom(1);
    } else if (platform::SameText(key, "X")) {
      ReadBoardLength(value, location.X);
    } else if (platform::SameText(key, "Y")) {
      ReadBoardLength(value, location.Y);
    } else if (platform::SameText(key, "HOLESIZE")) {
      if (ParseBoardLength(value, number)) {
        // The pad holds its hole size per axis; the file's single value goes to both to keep the
        // hole round.
        pad->SetHoleSize(number);
        pad->SetHoleYSize(number);
      }
    } else if (platform::SameText(key, "CSE")) {
      if (ParseBoardLength(value, number)) pad->SetSolderMaskExpansion(number);
    } else if (platform::SameText(key, "DIAMETER")) {
      ReadBoardLength(value, diameter);
    }
  }
  // The shape is reached through the pad and its module, either of which may be null; the diameter
  // is then not applied.
  if (TPan* shape = pad->GetPad() != nullptr && pad->GetPad()->GetPadModule() != nullptr
                        ? pad->GetPad()->GetPadModule()->GetPan(0)
                        : nullptr) {
    shape->SetXSize(diameter);
    shape->SetYSize(diameter);
  }
  pad->SetSurfaceMount(0);
  PlacePadInComponent(*pad, *component, location);
  // The name is one below the number: a pad count of 5 gives number 5 and name "4".
  pad->SetPadNumber(component->GetPadCount());
  pad->SetPadName(std::to_string(component->GetPadCount() - 1));
  // Runs after the diameter and hole are set, so that the stack is compared with its final sizes.
  if (pad->GetPad() != nullptr) pad->GetPad()->MergeDuplicateStack(0);
  pad->UpdateOutline();
}

}  // namespace board
