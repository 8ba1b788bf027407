#pragma once
// The small board of NetListFixtures.h as a live board: R1 (10K, AXIAL0.4) at the
// origin with pads 1 and 2 at x 0 and 1000000, C3 (中, RAD0.1) at y 3000000 with its
// pads likewise; with nets, GND joins R1 pad 2 and C3 pad 1 and VCC holds R1 pad 1,
// in this order; without nets every pad lies in "No Net".

#include <memory>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"

namespace board::testing {

// Pads made by SetFootprintID take their outlines and boxes only once they move: a
// component left at the origin needs them built.
inline void UpdatePadOutlines(TPCBComponent& component) {
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) component.GetPad(i)->UpdateOutline();
}

inline TPCBComponent* PlaceComponent(TBrevanDatabase& db, const std::string& footprintName,
                                     const std::string& designator, const std::string& comment, TPoint at) {
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t id = library.NewFootprint();
  TFootprint* footprint = library.FindFootprintByID(id);
  footprint->SetName(footprintName);
  for (int i = 0; i < 2; ++i) {
    TPad* pad = footprint->AddNewPad();
    pad->SetDesignator(std::to_string(i + 1));
    pad->SetLocation({i * 1000000, 0});
  }
  TPCBComponent* component = db.GetComponentSystem().AllComponents()->AddNewComponent();
  component->SetFootprintID(id);
  component->MoveTo(at);
  UpdatePadOutlines(*component);
  component->GetDesignator().SetText(designator);
  component->GetComment().SetText(comment);
  return component;
}

inline TElecPad* PadOf(TBrevanDatabase& db, const std::string& designator, const std::string& pad) {
  return db.GetComponentSystem().AllComponents()->FindComponentByDesignator(designator)->FindPadByName(pad);
}

inline std::unique_ptr<TBrevanDatabase> SmallBoard(bool withNets) {
  auto db = std::make_unique<TBrevanDatabase>();
  PlaceComponent(*db, "AXIAL0.4", "R1", "10K", {0, 0});
  PlaceComponent(*db, "RAD0.1", "C3", "\xE4\xB8\xAD", {0, 3000000});
  TNetClass& nets = *db->GetNetSystem().AllNets();
  if (withNets) {
    TSingleNet& gnd = *nets.AddNewNet();
    gnd.SetName("GND");
    gnd.AddPad(PadOf(*db, "R1", "2"));
    gnd.AddPad(PadOf(*db, "C3", "1"));
    TSingleNet& vcc = *nets.AddNewNet();
    vcc.SetName("VCC");
    vcc.AddPad(PadOf(*db, "R1", "1"));
  } else {
    TSingleNet& noNet = *db->GetNetSystem().FindNetByID(0);
    for (const auto& [designator, pad] : {std::pair{"R1", "1"}, {"R1", "2"}, {"C3", "1"}, {"C3", "2"}})
      noNet.AddPad(PadOf(*db, designator, pad));
  }
  return db;
}

}  // namespace board::testing
