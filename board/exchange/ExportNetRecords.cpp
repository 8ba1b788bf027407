// The class, net, component and connection records of the Protel/Altium writer.
// Nets and components are numbered by identifier - 1; the free-pad component
// (identifier 0) and the "No Net" net (identifier 0) have no record.
#include "board/exchange/ExportIndex.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Writes the Class, Net, Component and Connection records, each gathered in a TAsciiRecordLine and
// handed to the output as one line. Net and component records are looked up by identifier through
// the export index and numbered from the identifier itself, so that a reference can be formed
// elsewhere by subtracting 1 without a table. Class and connection records have no such identity
// and take running counters instead.
const char* Bool(bool value) { return value ? "TRUE" : "FALSE"; }

std::string MemberKey(std::int32_t index) { return "M" + platform::IntToStr(index); }

}  // namespace

void TExportPcbToAsscii::WriteClassRecords(TAsciiOutput& file) {
  if (Database == nullptr) return;
  // One counter serves both loops: if two component classes take 0 and 1, the first net class gets
  // 2.
  std::int64_t counter = 0;
  const TComponentSystem& components = Database->GetComponentSystem();
  // With fewer than two classes there is nothing beside the class of identifier 0, which the loop
  // would skip anyway.
  if (components.GetClassCount() >= 2) {
    for (std::int32_t i = 0; i < components.GetClassCount(); ++i) {
      const TPCBComponentClass* cls = components.GetClass(i);
      if (cls == nullptr || cls->GetID() == 0) continue;
      TAsciiRecordLine line;
      line.Start("Class");
      line.AddInt("INDEXFORSAVE", counter);
      line.Add("NAME", cls->GetName());
      line.Add("KIND", "1");
      for (std::int32_t m = 0; m < cls->GetComponentCount(); ++m) {
        const TPCBComponent* component = cls->GetComponent(m);
        // A null member keeps its key with an empty value, so the M numbers run without a gap up
        // to the member count.
        line.Add(MemberKey(m), component != nullptr ? component->GetDesignator().GetText() : std::string());
      }
      file.WriteLine(line);
      ++counter;
    }
  }
  const TNetSystem& nets = Database->GetNetSystem();
  if (nets.GetClassCount() >= 2) {
    for (std::int32_t i = 0; i < nets.GetClassCount(); ++i) {
      const TNetClass* cls = nets.GetClass(i);
      if (cls == nullptr || cls->GetID() == 0) continue;
      TAsciiRecordLine line;
      line.Start("Class");
      line.AddInt("INDEXFORSAVE", counter);
      line.Add("SELECTION", "FALSE");
      line.Add("LOCKED", Bool(cls->GetLocked() == 1));
      line.Add("NAME", cls->GetName());
      // KIND tells the two sorts of class apart: 0 for classes of nets, 1 for classes of
      // components.
      line.Add("KIND", "0");
      for (std::int32_t m = 0; m < cls->GetNetCount(); ++m) {
        const TSingleNet* net = cls->GetNet(m);
        line.Add(MemberKey(m), net != nullptr ? net->GetName() : std::string());
      }
      file.WriteLine(line);
      ++counter;
    }
  }
}

void TExportPcbToAsscii::WriteNetRecords(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const TNetClass* all = Database->GetNetSystem().AllNets();
  // The list counts the "No Net" net too, so a count below two means there is no net to write.
  if (all == nullptr || all->GetNetCount() < 2) return;
  const TExportIndex& index = Index();
  // Walks identifiers rather than list positions, so the records come out in identifier order
  // whatever the order of the list.
  for (std::int32_t n = 1; n <= all->GetNetCount(); ++n) {
    const TSingleNet* net = index.NetByID(static_cast<std::uint32_t>(n));
    if (net == nullptr) continue;
    TAsciiRecordLine line;
    line.Start("Net");
    // Identifier 1 becomes 0. A missing identifier leaves a hole in the IDs instead of moving
    // later nets up, which keeps the NET fields of pads and connections pointing at the right
    // record.
    line.AddInt("ID", n - 1);
    line.AddInt("INDEXFORSAVE", n - 1);
    line.Add("SELECTION", Bool(net->GetSelected() == 1));
    line.Add("LOCKED", Bool(net->GetLocked() == 1));
    line.Add("NAME", net->GetName());
    line.Add("VISIBLE", Bool(net->GetVisible() == 1));
    line.AddInt("COLOR", net->GetColor());
    file.WriteLine(line);
  }
}

void TExportPcbToAsscii::WriteComponentRecords(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  if (all == nullptr || all->GetComponentCount() < 2) return;
  const TPCBsystemColor& display = Database->GetSystemColor();
  const TExportIndex& index = Index();
  // Identifiers again, from 1, so the placeholder component with identifier 0 is passed over; pads
  // refer to the remaining ones by the same identifier less 1.
  for (std::int32_t c = 1; c <= all->GetComponentCount(); ++c) {
    const TPCBComponent* component = index.ComponentByID(static_cast<std::uint32_t>(c));
    if (component == nullptr) continue;
    const bool top = component->GetSide() == 1;
    // A full turn is 3600000, that is 10000 to the degree. A component that is not on the top side
    // has its angle measured the other way round: 900000 (90 degrees) becomes 2700000 (270
    // degrees).
    const std::int64_t r = top ? component->GetRotation() : 3600000 - std::int64_t{component->GetRotation()};
    // Rounds to a thousandth of a degree before the text is made: 455006 becomes 45500.6, then
    // 45501, and is written from 45.501.
    const std::int64_t thousandths = platform::Round(static_cast<platform::Extended>(r) / 10);
    TAsciiRecordLine line;
    line.Start("Component");
    line.AddInt("ID", c - 1);
    line.AddInt("INDEXFORSAVE", c - 1);
    line.Add("SELECTION", Bool(component->GetSelected() != 0));
    line.Add("LAYER", top ? "TOP" : "BOTTOM");
    line.Add("LOCKED", Bool(component->GetLocked() == 1));
    line.AddMils("X", component->GetPosition().X);
    line.AddMils("Y", component->GetPosition().Y);
    line.Add("PATTERN", component->GetFootprintName());
    // The board-wide switch and the component's own flag must both allow the designator; the
    // comment below follows the same rule.
    line.Add("NAMEON", Bool(display.GetDesignatorShow() != 0 && component->GetDesignatorHidden() == 0));
    line.Add("COMMENTON", Bool(display.GetCommentShow() != 0 && component->GetCommentHidden() == 0));
    line.Add("ROTATION", FloatText(static_cast<platform::Extended>(thousandths) / 1000));
    // The file's values start one higher than the stored ones, so a stored 0 is written as 1.
    line.AddInt("NAMEAUTOPOSITION", component->GetDesignatorAutoPosition() + 1);
    line.AddInt("COMMENTAUTOPOSITION", component->GetCommentAutoPosition() + 1);
    file.WriteLine(line);
  }
}

void TExportPcbToAsscii::WriteConnectionRecords(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const TNetClass* all = Database->GetNetSystem().AllNets();
  if (all == nullptr) return;
  std::int64_t counter = 0;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    // Connections follow list order, not identifier order; the "No Net" net is left out because it
    // has no Net record to refer to.
    if (net == nullptr || net->GetNetID() == 0) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (track == nullptr) continue;
      for (std::int32_t f = 0; f < track->GetFlyCount(); ++f) {
        const TSigFly* fly = track->GetFly(f);
        // Hidden connections and those already joined through a plane are left out. The counter
        // moves only after a record is written, so INDEXFORSAVE has no gaps.
        if (fly == nullptr || fly->GetVisible() == 0 || fly->GetPlaneConnected() != 0) continue;
        WriteConnectionRecord(file, counter, *fly);
        ++counter;
      }
    }
  }
}

void TExportPcbToAsscii::WriteConnectionRecord(TAsciiOutput& file, std::int64_t counter, const TSigFly& fly) {
  TAsciiRecordLine line;
  line.Start("Connection");
  // The net comes from the connection itself, not from the net being walked. Identifier 0 writes
  // no NET field, as 0 less 1 would name no record.
  if (fly.GetNetID() != 0) line.AddInt("NET", std::int64_t{fly.GetNetID()} - 1);
  line.AddInt("INDEXFORSAVE", counter);
  line.Add("SELECTION", Bool(fly.GetSelected() == 1));
  line.Add("LOCKED", "FALSE");
  line.AddMils("X1", fly.GetStartPoint().X);
  line.AddMils("Y1", fly.GetStartPoint().Y);
  line.AddMils("X2", fly.GetEndPoint().X);
  line.AddMils("Y2", fly.GetEndPoint().Y);
  file.WriteLine(line);
}

}  // namespace board
