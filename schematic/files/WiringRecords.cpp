/*
 * Writes and reads the records of a sheet's wiring objects. Each TSave_ class writes its own
 * fields in a fixed order and the matching TOpen_ class takes them back in the same order; nothing
 * in a record names a field, so the two must be changed together. Objects with children end their
 * fixed part first, then hold the child records, then the close tag. Font ids are stored as
 * numbers and put into the texts on reading, for the font table's pass to resolve afterwards.
 */
#include "schematic/files/WiringRecords.h"

#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"

namespace schematic::files {

// The pattern of the simple records: BeginRecord gives the body's position, the fields follow, and
// EndRecord takes that position back and finishes with the close tag.
void TSave_Junction::SaveToStream(TSchFileWriter& stream) const {
  const std::size_t body = stream.BeginRecord(kTagJunction);
  WritePoint(stream.Out, Location);
  stream.Out.U32(Color);
  stream.Out.U8(SizeIndex);
  stream.EndRecord(body, "junction", kClose(kTagJunction));
}

void TOpen_Junction::LoadFromStream(platform::RecordReader& in) {
  // A record that does not open leaves the object at the values it was constructed with.
  if (!in.OpenRecord("junction")) return;
  SetLocation(ReadPoint(in));
  SetColor(in.U32());
  SetSizeIndex(in.U8());
  // The setters have run by now even if the data ended early, so whoever keeps the object must
  // first ask the reader whether it failed.
  in.CloseRecord(kClose(kTagJunction));
}

namespace {

// Bus and wire segments have the same body, two points; the tag and its close tag are all that
// differ.
void WriteSegment(TSchFileWriter& stream, std::uint8_t tag, const TBaseSeg& segment) {
  const std::size_t body = stream.BeginRecord(tag);
  WritePoint(stream.Out, segment.GetStartPoint());
  WritePoint(stream.Out, segment.GetEndPoint());
  stream.EndRecord(body, "segment", kClose(tag));
}

void ReadSegment(platform::RecordReader& in, std::uint8_t tag, TBaseSeg& segment) {
  if (!in.OpenRecord("segment")) return;
  segment.SetStartPoint(ReadPoint(in));
  segment.SetEndPoint(ReadPoint(in));
  in.CloseRecord(kClose(tag));
}

// A bus or a wire: colour, width, then one segment record per segment.
void WriteSegmented(TSchFileWriter& stream, std::uint8_t tag, std::uint8_t segmentTag, const TSegmentedLine& line,
                    const char* kind) {
  // Shared by buses and wires, which differ in their tags and in the name used for messages.
  const std::size_t body = stream.BeginRecord(tag);
  stream.Out.U32(line.GetColor());
  stream.Out.U8(line.GetWidth());
  // The body ends here and not after the segments: they are records of their own, nested between
  // the body and the close tag written last.
  stream.EndBody(body, kind);
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) WriteSegment(stream, segmentTag, *line.GetSegment(i));
  stream.Out.U8(kClose(tag));
}

// The Segment type decides which class is filled, and it must fit segmentTag, as both come from
// the caller.
template <class Segment>
void ReadSegmented(platform::RecordReader& in, std::uint8_t tag, std::uint8_t segmentTag, TSegmentedLine& line,
                   const char* kind) {
  if (!in.OpenRecord(kind)) return;
  line.SetColor(in.U32());
  line.SetWidth(in.U8());
  // One child tag is listed, so the callback can ignore the tag it is given.
  const std::uint8_t children[] = {segmentTag};
  ReadChildren(in, kClose(tag), children, [&](std::uint8_t) {
    // A new segment for each record keeps the points of one from carrying over into the next.
    Segment segment;
    ReadSegment(in, segmentTag, segment);
    // A segment cut off by a failure is not added. The object is local to the callback, so the
    // line must take a copy and not keep the pointer.
    if (!in.Failed()) line.AppendSegmentCopy(&segment);
  });
}

}  // namespace

void TSave_BusSeg::SaveToStream(TSchFileWriter& stream) const { WriteSegment(stream, kTagBusSeg, *this); }
void TOpen_BusSeg::LoadFromStream(platform::RecordReader& in) { ReadSegment(in, kTagBusSeg, *this); }
void TSave_WireSeg::SaveToStream(TSchFileWriter& stream) const { WriteSegment(stream, kTagWireSeg, *this); }
void TOpen_WireSeg::LoadFromStream(platform::RecordReader& in) { ReadSegment(in, kTagWireSeg, *this); }

// The bus passes its own segment tag; writer and reader must name the same pair of tags, or the
// segments would not be found again.
void TSave_Bus::SaveToStream(TSchFileWriter& stream) const {
  WriteSegmented(stream, kTagBus, kTagBusSeg, *this, "bus");
}
void TOpen_Bus::LoadFromStream(platform::RecordReader& in) {
  ReadSegmented<TOpen_BusSeg>(in, kTagBus, kTagBusSeg, *this, "bus");
}
void TSave_Wire::SaveToStream(TSchFileWriter& stream) const {
  WriteSegmented(stream, kTagWire, kTagWireSeg, *this, "wire");
}
void TOpen_Wire::LoadFromStream(platform::RecordReader& in) {
  ReadSegmented<TOpen_WireSeg>(in, kTagWire, kTagWireSeg, *this, "wire");
}

// Here the points come before the colour and width, the reverse of a bus, so the code for one
// cannot serve the other.
void TSave_BusEntry::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagBusEntry);
  WritePoint(out, GetStartPoint());
  WritePoint(out, GetEndPoint());
  out.U32(GetColor());
  out.U8(GetLineWidth());
  stream.EndRecord(body, "bus entry", kClose(kTagBusEntry));
}

void TOpen_BusEntry::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("bus entry")) return;
  SetStartPoint(ReadPoint(in));
  SetEndPoint(ReadPoint(in));
  SetColor(in.U32());
  SetLineWidth(in.U8());
  in.CloseRecord(kClose(kTagBusEntry));
}

void TSave_PowerPort::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagPowerPort);
  out.U32(GetColor());
  WritePoint(out, GetLocation());
  // The angle is stored as a one-byte code, which the reader turns back into an angle with
  // CodeOrientation.
  out.U8(OrientationCode(GetOrientation()));
  out.U8(GetStyle());
  // This is the port's own id, which AddSheet copied from the name text before the records were
  // written.
  out.I16(GetFontId());
  WriteShortText(out, GetNameText().GetText());
  stream.EndRecord(body, "power port", kClose(kTagPowerPort));
}

void TOpen_PowerPort::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("power port")) return;
  SetColor(in.U32());
  SetLocation(ReadPoint(in));
  SetOrientation(CodeOrientation(in.U8()));
  SetStyle(in.U8());
  SetFontId(in.I16());
  // ApplyToSheet looks up the name text's id, so without this copy the name would not get its font
  // from the table.
  GetNameText().SetFontId(GetFontId());
  std::string name;
  // The name is replaced when the text was read; otherwise the old one stays and the reader holds
  // the failure.
  if (ReadShortText(in, name)) GetNameText().SetText(name);
  in.CloseRecord(kClose(kTagPowerPort));
}

// The font id stands before the location here, while a power port has it after the style.
void TSave_NetLabel::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagNetLabel);
  out.U32(GetColor());
  out.I16(GetFontId());
  WritePoint(out, GetLocation());
  out.U8(OrientationCode(GetOrientation()));
  WriteShortText(out, GetNetName());
  stream.EndRecord(body, "net label", kClose(kTagNetLabel));
}

void TOpen_NetLabel::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("net label")) return;
  SetColor(in.U32());
  // The id stays on the label itself, since the font pass asks the label and not a separate text.
  SetFontId(in.I16());
  SetLocation(ReadPoint(in));
  SetOrientation(CodeOrientation(in.U8()));
  std::string name;
  if (ReadShortText(in, name)) SetNetName(name);
  in.CloseRecord(kClose(kTagNetLabel));
}

// Written as a child of a sheet symbol, between that symbol's body and its close tag.
void TSave_SheetEntry::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagSheetEntry);
  WritePoint(out, GetLocation());
  out.U8(GetSide());
  out.U8(GetIOType());
  out.U32(GetBorderColor());
  out.U32(GetFillColor());
  out.U32(GetTextColor());
  out.I32(GetPosition());
  out.I16(GetFontId());
  WriteShortText(out, GetNameText().GetText());
  stream.EndRecord(body, "sheet entry", kClose(kTagSheetEntry));
}

void TOpen_SheetEntry::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("sheet entry")) return;
  SetLocation(ReadPoint(in));
  SetSide(in.U8());
  SetIOType(in.U8());
  SetBorderColor(in.U32());
  SetFillColor(in.U32());
  SetTextColor(in.U32());
  SetPosition(in.I32());
  SetFontId(in.I16());
  // As with a power port, the id goes to the name text too, where the font pass looks for it.
  GetNameText().SetFontId(GetFontId());
  std::string name;
  if (ReadShortText(in, name)) GetNameText().SetText(name);
  in.CloseRecord(kClose(kTagSheetEntry));
}

// The record takes both font ids from the symbol, not from its two texts, so they are set
// explicitly after the base copy. A null source leaves the writer as it was, with the values of
// the object before it.
void TSave_SheetSymbol::Assign(const TBaseSheetSymbol* source) {
  if (source == nullptr) return;
  TBaseSheetSymbol::Assign(source);
  SetDesignatorFontId(source->GetDesignatorFontId());
  SetFileNameFontId(source->GetFileNameFontId());
}

void TSave_SheetSymbol::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagSheetSymbol);
  out.U32(GetBorderColor());
  out.U8(GetLineWidth());
  out.U8(GetDrawSolid());
  out.U32(GetFillColor());
  WritePoint(out, GetLocation());
  WritePoint(out, GetBottomRight());
  // The size is stored beside both corners, although the corners imply one; the reader uses all of
  // them to restore a symbol whose corner was never set.
  out.I32(GetWidth());
  out.I32(GetHeight());
  out.U8(GetShowHidden());
  out.I16(GetDesignatorFontId());
  WritePoint(out, GetDesignatorText().GetLocation());
  out.I16(GetFileNameFontId());
  WritePoint(out, GetFileNameText().GetLocation());
  WriteShortText(out, GetDesignatorText().GetText());
  WriteShortText(out, GetFileNameText().GetText());
  // Ends the fixed part before the entries, which follow as records of their own.
  stream.EndBody(body, "sheet symbol");
  TSave_SheetEntry writer;
  // One writer serves all the entries, in list order; that order is the one in which the reader
  // adds them again.
  for (std::int32_t i = 0; i < GetEntryCount(); ++i) {
    writer.Assign(GetEntry(i));
    writer.SaveToStream(stream);
  }
  out.U8(kClose(kTagSheetSymbol));
}

void TOpen_SheetSymbol::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("sheet symbol")) return;
  SetBorderColor(in.U32());
  SetLineWidth(in.U8());
  SetDrawSolid(in.U8());
  SetFillColor(in.U32());
  SetLocation(ReadPoint(in));
  // The corner and the size are read into locals first, because how they are applied depends on
  // the corner, while the bytes have to be taken in file order either way.
  const TPoint corner = ReadPoint(in);
  const std::int32_t width = in.I32();
  const std::int32_t height = in.I32();
  if (corner == BottomRight) {
    // The corner of a symbol never resized, (0, 0), as a new one holds it: its setter
    // skips it, and the size setters would move one coordinate of it and not the
    // other, so that the symbol read back from its saved record would differ. It is
    // kept as stored, with the stored size.
    Width = width;
    Height = height;
  } else {
    // The corner goes in before the size, as the size setters can move it.
    SetBottomRight(corner);
    SetWidth(width);
    SetHeight(height);
  }
  SetShowHidden(in.U8());
  SetDesignatorFontId(in.I16());
  // The designator and the file name each have an id of their own, and each must reach its text
  // for the font pass.
  GetDesignatorText().SetFontId(GetDesignatorFontId());
  GetDesignatorText().SetLocation(ReadPoint(in));
  SetFileNameFontId(in.I16());
  GetFileNameText().SetFontId(GetFileNameFontId());
  GetFileNameText().SetLocation(ReadPoint(in));
  // One string serves both reads; each text is set when its own read succeeds, so a failed second
  // read cannot give the file name the designator's text.
  std::string text;
  if (ReadShortText(in, text)) GetDesignatorText().SetText(text);
  if (ReadShortText(in, text)) GetFileNameText().SetText(text);
  const std::uint8_t children[] = {kTagSheetEntry};
  // The close tag is handed to ReadChildren, so there is no CloseRecord call at the end as in the
  // simple records.
  ReadChildren(in, kClose(kTagSheetSymbol), children, [&](std::uint8_t) {
    TOpen_SheetEntry entry;
    entry.LoadFromStream(in);
    // An entry that failed part way is left out; the local object ends with the callback, so the
    // symbol has to take a copy.
    if (!in.Failed()) AddEntryCopy(&entry);
  });
}

void TSave_NoERC::SaveToStream(TSchFileWriter& stream) const {
  const std::size_t body = stream.BeginRecord(kTagNoERC);
  stream.Out.U32(GetColor());
  WritePoint(stream.Out, GetLocation());
  stream.EndRecord(body, "no-ERC mark", kClose(kTagNoERC));
}

void TOpen_NoERC::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("no-ERC mark")) return;
  SetColor(in.U32());
  SetLocation(ReadPoint(in));
  in.CloseRecord(kClose(kTagNoERC));
}

// As for a sheet symbol, the port's own font id is what the record stores, so it is set after the
// base copy; a null source changes nothing.
void TSave_Port::Assign(const TBasePort* source) {
  if (source == nullptr) return;
  TBasePort::Assign(source);
  SetFontId(source->GetFontId());
}

void TSave_Port::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagPort);
  out.I32(GetLength());
  WritePoint(out, GetLocation());
  out.U8(OrientationCode(GetOrientation()));
  out.U32(GetBorderColor());
  out.U32(GetFillColor());
  out.U8(GetIOType());
  out.U8(GetAlignment());
  // The text colour comes from the name text, while the font id beside it comes from the port.
  out.U32(GetNameText().GetColor());
  out.I16(GetFontId());
  out.U8(GetStyle());
  WriteShortText(out, GetNameText().GetText());
  stream.EndRecord(body, "port", kClose(kTagPort));
}

void TOpen_Port::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("port")) return;
  // The length is the first field of the record but is applied after the location and orientation,
  // so it is held here until the port is placed and turned.
  const std::int32_t length = in.I32();
  SetLocation(ReadPoint(in));
  SetOrientation(CodeOrientation(in.U8()));
  SetLength(length);
  SetBorderColor(in.U32());
  SetFillColor(in.U32());
  SetIOType(in.U8());
  SetAlignment(in.U8());
  GetNameText().SetColor(in.U32());
  SetFontId(in.I16());
  // The id is kept in both places: the port's own is what a later save writes, and the name text's
  // is what the font pass looks up.
  GetNameText().SetFontId(GetFontId());
  SetStyle(in.U8());
  std::string name;
  if (ReadShortText(in, name)) GetNameText().SetText(name);
  in.CloseRecord(kClose(kTagPort));
}

}  // namespace schematic::files
