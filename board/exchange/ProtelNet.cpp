// The Protel Net record: one net of "All Nets" with its empty routing track 0,
// where the net's tracks, arcs, vias and connections are put later.
#include "board/exchange/ReadPCBStream.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "platform/Texts.h"

namespace board {

void TReadPCBStream::ReadNet() {
  TSingleNet* net = Db.GetNetSystem().AddNewNet();
  if (net == nullptr) return;
  TTrack* track = net->AddNewTrack();
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    std::int32_t number = 0;
    if (platform::SameText(field.Key, "ID")) {
      if (!ParseInteger(field.Value, number)) break;
      net->SetNetID(number + 1);
    } else if (platform::SameText(field.Key, "SELECTION")) {
      net->SetSelected(platform::SameText(field.Value, "FALSE") ? 0 : 1);
    } else if (platform::SameText(field.Key, "LOCKED")) {
      net->SetLocked(platform::SameText(field.Value, "FALSE") ? 0 : 1);
    } else if (platform::SameText(field.Key, "NAME")) {
      net->SetName(field.Value);
    } else if (platform::SameText(field.Key, "VISIBLE")) {
      // Every imported net ends visible.
    } else if (platform::SameText(field.Key, "COLOR")) {
      if (!ParseInteger(field.Value, number)) break;
      net->SetColor(number);
    }
  }
  net->SetVisible(1);
  if (track != nullptr) {
    track->SetTrackID(0);
    track->SetNetID(net->GetNetID());
  }
}

}  // namespace board
