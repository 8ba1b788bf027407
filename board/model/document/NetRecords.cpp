/*
 * Converts net classes, nets and tracks between model objects and tagged binary records. On
 * reading, ReadNetClass drives TOpen_SingleNet, which drives TOpen_Track; each reads its fixed
 * fields, then dispatches on nested opening tags until its closing tag, and a failure at one level
 * makes the levels above return false. Writing mirrors this: the caller writes a class header,
 * then net blocks or net references, then the closing tag. Reader and writer must keep the same
 * field order, because the fixed fields carry no tags of their own.
 */
#include "board/model/document/NetRecords.h"

#include <array>
#include <memory>
#include <string>

#include "board/model/display/StoredTextField.h"
#include "board/model/document/BoardRecordTags.h"
#include "board/model/document/BoardRecords.h"
#include "board/model/footprints/Open_PCBArc.h"
#include "board/model/footprints/Open_PCBCircle.h"
#include "board/model/footprints/Open_PCBLine.h"
#include "board/model/footprints/Open_PCBPolygon.h"
#include "board/model/footprints/Open_PCBRectangle.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/Save_PCBPlanarSystem.h"
#include "board/model/tracks/DataTrack.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// End-shape references of a track, by the shape kind numbered 1 line .. 5 polygon.
struct TEndShapeTag {
  std::uint8_t Kind;
  std::uint8_t Open;
  std::uint8_t Close;
};
// Used in both directions: the reader looks an entry up by its opening tag, the writer by its
// kind.
constexpr std::array<TEndShapeTag, 5> kEndShapeTags{{{1, tags::kLineRefOpen, tags::kLineReference},
                                                     {2, tags::kArcRefOpen, tags::kArcReference},
                                                     {3, tags::kCircleRefOpen, tags::kCircleReference},
                                                     {4, tags::kRectangleRefOpen, tags::kRectangleReference},
                                                     {5, tags::kPolygonRefOpen, tags::kPolygonReference}}};

const TEndShapeTag* EndShapeOfOpenTag(std::uint8_t tag) {
  for (const TEndShapeTag& entry : kEndShapeTags)
    if (entry.Open == tag) return &entry;
  return nullptr;
}

// Reads one figure, gives it the track's identifier and net, and adds a plain copy.
template <class Reader, class Stored>
bool AddFigure(platform::RecordReader& reader, TPureTrack& track, void (TPureTrack::*add)(const Stored*)) {
  // The figure is a local that dies on return, so the track has to keep a copy. The identifiers
  // are set before the add because that copy is what remains.
  Reader figure;
  if (!figure.ReadFromStream(reader)) return false;
  figure.SetTrackID(track.GetTrackID());
  figure.SetNetID(track.GetNetID());
  (track.*add)(&figure);
  return true;
}

// Same pattern for a net's own shapes: the member pointer selects the list, and a shape that fails
// to load is not added.
template <class Reader, class Shape>
bool AddCopper(platform::RecordReader& reader, std::uint8_t textMode, TPureSingleNet& net,
               void (TPureSingleNet::*add)(const Shape*)) {
  Reader shape;
  if (!shape.LoadFromStream(reader, textMode)) return false;
  (net.*add)(&shape);
  return true;
}

}  // namespace

// The lambda takes indexes from 0, while the result counts from 1. With line identifiers 4, 9 and
// 12, identifier 9 gives 2; identifier 7, held by no line, gives 7.
std::int32_t NetShapePosition(const TPureSingleNet& net, std::uint8_t kind, std::int32_t id) {
  return ShapePositionOf(net.GetPrimitiveCount(kind), id, [&net, kind](std::int32_t i) {
    switch (kind) {
      case 1: return net.GetLine(i)->GetId();
      case 2: return net.GetArc(i)->GetId();
      case 3: return net.GetCircle(i)->GetId();
      case 4: return net.GetRectangle(i)->GetId();
      // Reached for kind 5; the writer takes its kinds from kEndShapeTags, which ends there.
      default: return net.GetPolygon(i)->GetId();
    }
  });
}

namespace {

// Without a table the model's own identifier is stored unchanged.
std::int32_t Mapped(const TIdPositions* positions, std::int32_t id) {
  return positions != nullptr ? positions->Of(id) : id;
}

// Pads are looked up by component and pad together, as a pad identifier need not be unique across
// components. Component 2, pad 5 gives the key 2 * 2^32 + 5 = 8589934597. Without a table or an
// entry, the pad's own identifier is stored.
std::int32_t PadPosition(const TNetWriteContext& context, std::int32_t componentId, std::int32_t padId) {
  if (context.PadPositions == nullptr) return padId;
  const auto it = context.PadPositions->find(TNetWriteContext::PadKey(componentId, padId));
  return it == context.PadPositions->end() ? padId : it->second;
}

}  // namespace

void WriteTrackBlock(platform::RecordWriter& writer, const TPureSingleNet& net, const TPureTrack& track,
                     const TNetWriteContext& context) {
  writer.U8(tags::kTrackOpen);
  writer.BeginRecord();
  writer.U8(track.GetHasStartPad());
  // The identifiers follow only a flag of exactly 1, the same test TOpen_Track makes. If the two
  // tests differed, every later field would be read from the wrong place.
  if (track.GetHasStartPad() == 1) {
    writer.I32(Mapped(context.Components, track.GetStartComponentID()));
    // The pad lookup takes the component's model identifier, not the mapped position written just
    // before it.
    writer.I32(PadPosition(context, track.GetStartComponentID(), track.GetStartPadID()));
  }
  writer.U8(track.GetHasEndPad());
  if (track.GetHasEndPad() == 1) {
    writer.I32(Mapped(context.Components, track.GetEndComponentID()));
    writer.I32(PadPosition(context, track.GetEndComponentID(), track.GetEndPadID()));
  }
  writer.U8(track.GetLocked());
  writer.I32(track.GetStartPoint().X);
  writer.I32(track.GetStartPoint().Y);
  writer.I32(track.GetEndPoint().X);
  writer.I32(track.GetEndPoint().Y);
  writer.EndBody();
  // Nested blocks come after the body has ended. The reader picks them by tag, so it does not
  // depend on segments, vias and flying lines coming in this order.
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) WriteTrackSegBlock(writer, *track.GetSeg(i));
  for (std::int32_t i = 0; i < track.GetViaCount(); ++i) {
    const TDataElecVia& stored = *track.GetVia(i);
    WriteElecViaBlock(writer, stored, Mapped(context.ViaStyles, stored.GetViaStyleID()));
  }
  for (std::int32_t i = 0; i < track.GetFlyCount(); ++i) WriteSigFlyBlock(writer, *track.GetFly(i));
  // An end pad takes precedence over an end shape. A shape kind missing from the table, such as 0,
  // matches no entry and writes no reference. The reference is a bare number between its two tags,
  // with no record around it.
  if (track.GetHasEndPad() != 1) {
    for (const TEndShapeTag& entry : kEndShapeTags) {
      if (entry.Kind != track.GetEndShapeKind()) continue;
      writer.U8(entry.Open);
      writer.I32(NetShapePosition(net, entry.Kind, static_cast<std::int32_t>(track.GetEndShapeID())));
      writer.U8(entry.Close);
    }
  }
  writer.U8(tags::kTrackClose);
}

// Component and pad identifiers keep their previous values when their flag is not 1. A false
// result can leave the track partly filled; TOpen_SingleNet then drops it.
bool TOpen_Track::ReadFromStream(platform::RecordReader& reader) {
  if (!reader.OpenRecord("track")) return false;
  HasStartPad = reader.U8();
  if (HasStartPad == 1) {
    StartComponentID = reader.I32();
    StartPadID = reader.I32();
  }
  HasEndPad = reader.U8();
  if (HasEndPad == 1) {
    EndComponentID = reader.I32();
    EndPadID = reader.I32();
  }
  Locked = reader.U8();
  StartPoint.X = reader.I32();
  StartPoint.Y = reader.I32();
  EndPoint.X = reader.I32();
  EndPoint.Y = reader.I32();
  reader.EndBody();

  constexpr std::array<std::uint8_t, 9> kExpected{tags::kViaOpen,       tags::kSegOpen,       tags::kFlyOpen,
                                                  tags::kLineRefOpen,   tags::kArcRefOpen,    tags::kCircleRefOpen,
                                                  tags::kRectangleRefOpen, tags::kPolygonRefOpen, tags::kTrackClose};
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(kExpected);
    bool ok = true;
    if (tag == 0) return false;
    if (tag == tags::kTrackClose) break;
    if (tag == tags::kViaOpen) {
      ok = AddFigure<TOpen_ElecVia>(reader, *this, &TPureTrack::AddVia);
    } else if (tag == tags::kSegOpen) {
      ok = AddFigure<TOpen_TrackSeg>(reader, *this, &TPureTrack::AddSeg);
    } else if (tag == tags::kFlyOpen) {
      ok = AddFigure<TOpen_SigFly>(reader, *this, &TPureTrack::AddFly);
    } else {
      // The pointer is dereferenced unchecked because kExpected adds only the five reference tags
      // to those handled above. A new tag in kExpected needs its own branch before this one.
      const TEndShapeTag& entry = *EndShapeOfOpenTag(tag);
      const std::int32_t id = reader.I32();
      // The closing tag must be found before the reference is stored, so a cut-off one does not
      // replace an earlier reference.
      if (reader.SkipToTag(entry.Close) == 0) return false;
      EndShapeKind = entry.Kind;
      EndShapeID = static_cast<std::uint32_t>(id);
    }
    if (!ok) return false;
  }
  reader.CloseRecord();
  // The single field reads above return values without a status, so their failures are caught
  // here.
  return !reader.Failed();
}

// NetID has to be read before the nested blocks, since the tracks take it as their net.
bool TOpen_SingleNet::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("net")) return false;
  Color = reader.I32();
  Visible = reader.U8();
  UseOwnColor = reader.U8();
  SetLocked(reader.U8());
  NetID = reader.I32();
  ReadShortField(reader, textMode, Name);
  ReadOptionalExtension(reader, textMode, Name);
  reader.EndBody();

  constexpr std::array<std::uint8_t, 7> kExpected{tags::kNetLineOpen,      tags::kNetArcOpen,     tags::kNetCircleOpen,
                                                  tags::kNetRectangleOpen, tags::kNetPolygonOpen, tags::kTrackOpen,
                                                  tags::kNetClose};
  std::int32_t tracksRead = 0;
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(kExpected);
    bool ok = true;
    switch (tag) {
      case 0: return false;
      case tags::kNetClose:
        reader.CloseRecord();
        return !reader.Failed();
      case tags::kNetLineOpen:
        ok = AddCopper<TOpen_PCBLine>(reader, textMode, *this, &TPureSingleNet::AddLineCopy);
        break;
      case tags::kNetArcOpen:
        ok = AddCopper<TOpen_PCBArc>(reader, textMode, *this, &TPureSingleNet::AddArcCopy);
        break;
      case tags::kNetCircleOpen:
        ok = AddCopper<TOpen_PCBCircle>(reader, textMode, *this, &TPureSingleNet::AddCircleCopy);
        break;
      case tags::kNetRectangleOpen:
        ok = AddCopper<TOpen_PCBRectangle>(reader, textMode, *this, &TPureSingleNet::AddRectangleCopy);
        break;
      case tags::kNetPolygonOpen:
        ok = AddCopper<TOpen_PCBPolygon>(reader, textMode, *this, &TPureSingleNet::AddPolygonCopy);
        break;
      default: {
        TOpen_Track track;
        track.SetNetID(NetID);
        // Set before the track is read, because AddFigure copies the track's identifier and net
        // into each via, segment and flying line as it goes.
        track.SetTrackID(NetID != 0 ? ++tracksRead : 0);
        ok = track.ReadFromStream(reader);
        if (ok) {
          // The contents move into a plain TPureTrack, whose ownership then passes to the net; the
          // local reader object is discarded.
          auto taken = std::make_unique<TPureTrack>();
          taken->TakeFrom(track);
          AdoptTrack(std::move(taken));
        }
        break;
      }
    }
    if (!ok) return false;
  }
}

// The class is made before its record is read, and a false result does not undo what has been
// added to the system.
bool ReadNetClass(platform::RecordReader& reader, TPureNetSystem& system, std::uint8_t textMode) {
  TPureNetClass* target = system.NewClass();
  if (!reader.OpenRecord("net class")) return false;
  std::string name = target->GetName();
  ReadShortField(reader, textMode, name);
  target->SetName(name);
  target->SetClassValue(reader.I32());
  target->SetFirstFlag(reader.U8());
  const std::int32_t id = reader.I32();
  target->SetSecondFlag(reader.U8());
  // Checked before SetId, so an identifier from a failed read is not applied.
  if (reader.Failed()) return false;
  target->SetId(id);
  // The name is fetched again because SetId can rename the class; the extension must work on the
  // current name.
  name = target->GetName();
  ReadOptionalExtension(reader, textMode, name);
  target->SetName(name);
  reader.EndBody();

  // The first class read holds the net records; every later one refers to its nets,
  // also when the file gives it the identifier 0.
  TPureNetClass* first = system.GetClass(0);
  const bool owning = target == first;
  constexpr std::array<std::uint8_t, 2> kExpected{tags::kNetOpen, tags::kNetClassClose};
  while (reader.SkipToTag(kExpected) == tags::kNetOpen) {
    if (owning) {
      TOpen_SingleNet net;
      // Taken before the net is adopted, so it equals the net's position in the class: 0 for the
      // first net, 1 for the second.
      net.SetDataNetID(target->GetNetCount());
      if (!net.ReadFromStream(reader, textMode)) return false;
      // Handed over whole: a large net's tracks are not copied again.
      auto taken = std::make_unique<TPureSingleNet>();
      taken->TakeFrom(net);
      target->AdoptNet(std::move(taken));
    } else {
      const std::int32_t netId = reader.I32();
      if (reader.SkipToTag(tags::kNetClose) == 0) return false;
      // The lookup happens at once, so the nets of the first class must already have been read
      // when a later class refers to them.
      if (first != nullptr) target->AddNetRef(first->FindNetById(netId));
    }
  }
  reader.CloseRecord();
  return !reader.Failed();
}

void WriteNetBlock(platform::RecordWriter& writer, const TPureSingleNet& net, std::int32_t storedId,
                   const TNetWriteContext& context) {
  const TStoredText name(net.GetName());
  writer.U8(tags::kNetOpen);
  writer.BeginRecord();
  writer.I32(net.GetColor());
  writer.U8(net.GetVisible());
  writer.U8(net.GetUseOwnColor());
  writer.U8(net.GetLocked());
  writer.I32(storedId);
  WriteShortField(writer, name);
  WriteExtension(writer, name);
  writer.EndBody();
  // End-shape references count shapes by position within their kind, so the copper must be stored
  // in the order that NetShapePosition counts.
  TSave_PCBPlanarSystem::WriteRecordsOf(net.GetCopper(), writer, 3);
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) WriteTrackBlock(writer, net, *net.GetTrack(i), context);
  writer.U8(tags::kNetClose);
}

// netId must be the storedId the net was written with, since the reader looks the net up by its
// stored identifier.
void WriteNetRefBlock(platform::RecordWriter& writer, std::int32_t netId) {
  writer.U8(tags::kNetOpen);
  writer.I32(netId);
  writer.U8(tags::kNetClose);
}

// Unlike in a net record, the name's extension comes after the value, flags and identifier, not
// directly after the short name; ReadNetClass relies on that order.
void WriteNetClassHeader(platform::RecordWriter& writer, const TPureNetClass& netClass, std::int32_t storedId) {
  const TStoredText name(netClass.GetName());
  writer.U8(tags::kNetClassOpen);
  writer.BeginRecord();
  WriteShortField(writer, name);
  writer.I32(netClass.GetClassValue());
  writer.U8(netClass.GetFirstFlag());
  writer.I32(storedId);
  writer.U8(netClass.GetSecondFlag());
  WriteExtension(writer, name);
  writer.EndBody();
}

}  // namespace board
