#pragma once
// A small board for the report tests: R1, R2 and R3 on 0805 and C1 on 0603 in
// that class order, and the nets GND, clk and VCC with routed tracks.

#include <memory>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/TrackSeg.h"

namespace reports::testing {

struct ReportBoard {
  std::unique_ptr<board::TBrevanDatabase> Db = std::make_unique<board::TBrevanDatabase>();

  board::TFootprint& Footprint(const std::string& name) {
    board::TFotrelDatabase& library = Db->GetFootprintLibrary();
    board::TFootprint& footprint = *library.FindFootprintByID(library.NewFootprint());
    footprint.SetName(name);
    return footprint;
  }

  board::TPCBComponent& Part(const std::string& designator, const board::TFootprint* footprint, TPoint at = {0, 0},
                             const std::string& comment = "") {
    board::TPCBComponent& part = *Db->GetComponentSystem().AllComponents()->AddNewComponent();
    if (footprint) part.SetFootprintID(footprint->GetId());
    part.MoveTo(at);
    part.GetDesignator().SetText(designator);
    part.GetComment().SetText(comment);
    return part;
  }

  // A net with one straight track of `length` internal units.
  board::TSingleNet& Net(const std::string& name, std::int32_t length) {
    board::TSingleNet& net = *Db->GetNetSystem().AllNets()->AddNewNet();
    net.SetName(name);
    board::TTrack* track = net.AddNewTrack();
    board::TTrackSeg* seg = track->AppendNewSeg();
    seg->SetLayer(1);
    seg->SetWidth(10000);
    seg->SetStartPoint({0, 0});
    seg->SetEndPoint({length, 0});
    return net;
  }

  // The parts and nets of the component list and net report.
  void Populate() {
    board::TFootprint& r0805 = Footprint("0805");
    board::TFootprint& c0603 = Footprint("0603");
    Part("R1", &r0805, {0, 0}, "10k");
    Part("R2", &r0805, {0, 0}, "10k");
    Part("R3", &r0805, {0, 0}, "4k7");
    Part("C1", &c0603, {0, 0}, "100n");
    Net("GND", 1000000);
    Net("clk", 12345678);
    Net("VCC", 393700);
  }
};

}  // namespace reports::testing
