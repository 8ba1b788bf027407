// The stored parts of segments and vias.
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "platform/Texts.h"

namespace board {

void TDataTrackSeg::Assign(const TDataTrackSeg* source) {
  if (source == nullptr) return;
  TBaseAloneRuteFig::Assign(source);
  ArcCenter = source->ArcCenter;
  IsArc = source->IsArc;
  Radius = source->Radius;
  ArcDirection = source->ArcDirection;
  Layer = source->Layer;
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
  Width = source->Width;
  TearDropAtEnd = source->TearDropAtEnd;
  TearDropAtStart = source->TearDropAtStart;
  Locked = source->Locked;
  // Each teardrop record is copied by content through its own Assign, so pointers handed out
  // earlier by GetTearDrop still lead to this segment's records.
  StartTearDrop.Assign(source->StartTearDrop);
  EndTearDrop.Assign(source->EndTearDrop);
}

void TDataElecVia::SetNetName(std::string_view name) {
  // The exact comparison comes first and spares the usual case the letter folding. Storing "GND"
  // over "gnd" keeps "gnd", and a name once set cannot be cleared here.
  if (name.empty() || name == NetName || platform::SameText(name, NetName)) return;
  NetName = name;
}

std::uint8_t TDataElecVia::HasPlaneConnection() const { return PlaneConnectionOf(PlaneFlags); }

void TDataElecVia::Assign(const TDataElecVia* source) {
  if (source == nullptr) return;
  TBaseAloneRuteFig::Assign(source);
  SpareID = source->SpareID;
  Position = source->Position;
  Locked = source->Locked;
  ViaStyleID = source->ViaStyleID;
  RouteMark = source->RouteMark;
  // Copied directly, not through SetNetName, so an empty name or one in other letter case arrives
  // exactly as the source has it.
  NetName = source->NetName;
  TestPointTop = source->TestPointTop;
  TestPointBottom = source->TestPointBottom;
  PlaneFlags = source->PlaneFlags;
}

}  // namespace board
