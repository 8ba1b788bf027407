// The via section of the Protel/Altium writer: one "Via" record per via of the
// nets' tracks, numbered across the nets by one counter.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Defaults of a via that is bound to no via style.
constexpr std::int32_t kDefaultViaHole = 300000;
constexpr std::int32_t kDefaultViaStart = 1;
constexpr std::int32_t kDefaultViaEnd = 48;

void WriteViaRecord(TAsciiOutput& file, std::int32_t& counter, const TElecVia* via) {
  if (via == nullptr) return;
  const TVia* style = via->GetVia();
  TAsciiRecordLine line;
  line.Start("Via");
  if (via->GetNetID() >= 1) line.AddInt("NET", static_cast<std::int64_t>(via->GetNetID()) - 1);
  line.AddInt("INDEXFORSAVE", counter);
  line.Add("SELECTION", UpperFlagText(via->GetSelected()));
  line.Add("LAYER", "MULTILAYER");
  line.Add("LOCKED", UpperFlagText(via->GetLocked()));
  line.AddMils("X", via->GetPosition().X);
  line.AddMils("Y", via->GetPosition().Y);
  // A via bound to no style has no shape to give a diameter; it is written with
  // the hole and span of a new style.
  if (const TPan* shape = via->GetLayerPan(0)) line.AddMils("DIAMETER", shape->GetXSize());
  line.AddMils("HOLESIZE", style != nullptr ? style->GetHoleSize() : kDefaultViaHole);
  const std::int32_t start = style != nullptr ? style->GetStartLayer() : kDefaultViaStart;
  const std::int32_t end = style != nullptr ? style->GetEndLayer() : kDefaultViaEnd;
  line.Add("STARTLAYER", start == 1 ? "TOP" : "BOTTOM");
  line.Add("ENDLAYER", end == 1 ? "TOP" : "BOTTOM");
  line.AddMils("CSE", style != nullptr ? style->GetSolderMaskExpansion() : 0);
  file.WriteLine(line);
  ++counter;
}

}  // namespace

void TExportPcbToAsscii::WriteVias(TAsciiOutput& file) {
  if (Database == nullptr) return;
  std::int32_t counter = 0;
  const TNetClass* nets = AllNetsOf(*Database);
  if (nets == nullptr) return;
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    if (net == nullptr) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (track == nullptr) continue;
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) WriteViaRecord(file, counter, track->GetVia(v));
    }
  }
}

}  // namespace board
