/*
 * Writes components to the binary stream as nested records (a component holds parts, a part holds
 * pins and graphics) and reads them back in the same nesting. The save types for parts, pins and
 * parameters are filled from a model object through Assign and then write their fields. Each open
 * type fills itself field by field, and what it read is then copied into its owner. No field
 * carries a name or number, so the write order is the format and both sides must change together.
 * A failed read stays in the reader, where it is tested before a part or pin is added.
 */
#include "schematic/files/ComponentRecords.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "schematic/files/GraphicRecords.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"

namespace schematic::files {

void TSave_Pin::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagPin);
  out.U8(Hidden);
  WritePoint(out, Location);
  out.U8(OrientationCode(Orientation));
  out.I32(Length);
  out.U32(Color);
  out.U8(ElectricalType);
  out.U8(InsideSymbol);
  out.U8(InsideEdgeSymbol);
  out.U8(OutsideEdgeSymbol);
  out.U8(OutsideSymbol);
  WriteShortText(out, Description);
  WriteEmbeddedText(out, NameText);
  WriteEmbeddedText(out, DesignatorText);
  // The two connect-to fields exist only when the flag is exactly 1. The loader makes the same
  // test on the flag it read first, so differing conditions would shift everything after the pin.
  if (Hidden == 1) {
    WriteShortText(out, ConnectTo);
    out.U8(ConnectToUsed);
  }
  stream.EndRecord(body, "pin", kClose(kTagPin));
}

void TOpen_Pin::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("pin")) return;
  SetHidden(in.U8());
  SetLocation(ReadPoint(in));
  SetOrientation(CodeOrientation(in.U8()));
  SetLength(in.I32());
  SetColor(in.U32());
  SetElectricalType(in.U8());
  SetInsideSymbol(in.U8());
  SetInsideEdgeSymbol(in.U8());
  SetOutsideEdgeSymbol(in.U8());
  SetOutsideSymbol(in.U8());
  std::string text;
  // When no text is read the setter is skipped and the pin keeps the description it was
  // constructed with. The same test matters more for the connect-to net below, where the variable
  // may still hold the description.
  if (ReadShortText(in, text)) SetDescription(text);
  ReadEmbeddedText(in, NameText);
  ReadEmbeddedText(in, DesignatorText);
  if (Hidden == 1) {
    if (ReadShortText(in, text)) SetConnectTo(text);
    SetConnectToUsed(in.U8());
  }
  in.CloseRecord(kClose(kTagPin));
}

// Fixed fields take 23 bytes (2 + 8 + 1 + 1 + 4 + 1, then six flag bytes), so each of the two
// texts costs two bytes beyond its characters. The component writer puts the size in front.
void TSave_ParameterText::WriteBody(platform::RecordWriter& out) const {
  out.I16(FontId);
  WritePoint(out, Location);
  out.U8(Mirror);
  out.U8(NameVisible);
  out.U32(Color);
  out.U8(OrientationCode(Orientation));
  WriteShortText(out, Value);
  out.U8(ValueVisible);
  out.U8(NameLocked);
  out.U8(ValueLocked);
  out.U8(AllowDataBaseSync);
  out.U8(AllowLibrarySync);
  out.U8(ParameterType);
  WriteShortText(out, Name);
}

void TOpen_ParameterText::ReadBody(platform::RecordReader& in) {
  SetFontId(in.I16());
  SetLocation(ReadPoint(in));
  SetMirror(in.U8());
  SetNameVisible(in.U8());
  SetColor(in.U32());
  SetOrientation(CodeOrientation(in.U8()));
  std::string text;
  if (ReadShortText(in, text)) SetValue(text);
  SetValueVisible(in.U8());
  SetNameLocked(in.U8());
  SetValueLocked(in.U8());
  SetAllowDataBaseSync(in.U8());
  SetAllowLibrarySync(in.U8());
  SetParameterType(in.U8());
  if (ReadShortText(in, text)) SetName(text);
}

namespace {

struct TBodyBuffer {
  std::mutex Lock;
  // The parentheses give kComponentBodyBuffer zero bytes; braces around the number would make a
  // vector of one element.
  std::vector<std::uint8_t> Bytes = std::vector<std::uint8_t>(kComponentBodyBuffer);
};

TBodyBuffer& SharedBodyBuffer() {
  static TBodyBuffer buffer;
  return buffer;
}

// Passing a field's current value as the fallback leaves that field unchanged when no text is
// read.
std::string ReadShortTextOr(platform::RecordReader& in, const std::string& fallback) {
  std::string text;
  return ReadShortText(in, text) ? text : fallback;
}

}  // namespace

bool PassesFilter(const TBaseParameterText& parameter, TParameterFilter filter) {
  return (filter == TParameterFilter::Sheet ? parameter.GetAllowDataBaseSync() : parameter.GetAllowLibrarySync()) == 1;
}

void TSave_Part::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagPart);
  out.U8(GetPartFlagB());
  WritePoint(out, GetLocation());
  out.U8(GetPartFlagC());
  out.U8(GetPartFlagA());
  out.U8(OrientationCode(GetOrientation()));
  out.U8(GetShowHiddenPins());
  // Only the fixed fields belong to the measured body. Pins and graphics follow as records of
  // their own, which is why the close tag is written separately at the end.
  stream.EndBody(body, "part");
  TSave_Pin pin;
  for (const TPin* source : GetPins()) {
    pin.Assign(source);
    pin.SaveToStream(stream);
  }
  TSave_SchPlanarSystem(GetPlanarSystem()).SaveToStream(stream, kSetP);
  out.U8(kClose(kTagPart));
}

void TOpen_Part::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("part")) return;
  SetPartFlagB(in.U8());
  SetLocation(ReadPoint(in));
  SetPartFlagC(in.U8());
  SetPartFlagA(in.U8());
  SetOrientation(CodeOrientation(in.U8()));
  SetShowHiddenPins(in.U8());
  // The tags accepted inside a part: the pin tag in slot 0, then set P's tag for each graphic
  // kind. Sets count from 1 while the table's columns count from 0, hence the minus one.
  std::uint8_t children[1 + kGraphicKindCount] = {kTagPin};
  for (int i = 0; i < kGraphicKindCount; ++i) children[1 + i] = kGraphicTags[i][kSetP - 1];
  ReadChildren(in, kClose(kTagPart), children, [&](std::uint8_t tag) {
    TGraphicKind kind;
    if (GraphicKindOfTag(tag, kSetP, kind)) {
      ReadGraphicRecord(in, kind, *this);
      return;
    }
    TOpen_Pin reader;
    reader.LoadFromStream(in);
    if (in.Failed()) return;
    TPin pin;
    // The reader is a TBasePin but not a TPin, so the cast selects the base class's Assign.
    static_cast<TBasePin&>(pin).Assign(&reader);
    // The stored data leave the pin's connection node and mark where a new pin has
    // them; they belong at its connection end.
    pin.SetLocation(pin.GetLocation());
    AddCopyPin(&pin);
  });
}

void TSave_SchComponent::SaveToStream(TSchFileWriter& stream, TParameterFilter filter) const {
  // The body is collected apart from the stream because its size precedes it, and so that a
  // component that is too large puts nothing into the output.
  platform::RecordWriter body;
  WriteShortText(body, GetDescription());
  body.U8(GetLocked());
  WriteShortText(body, GetLibrary());
  WriteShortText(body, GetLibraryRef());
  body.U8(GetLocalColors());
  WritePoint(body, GetLocation());
  body.U8(GetLockPins());
  body.U8(GetMirrored());
  body.I32(GetOrientation());
  body.I32(GetPartCount());
  body.I32(GetCurrentPartNo());
  body.U8(GetShowAllPins());
  WriteEmbeddedText(body, GetCommentText());
  WriteEmbeddedText(body, GetDesignatorText());
  body.I32(0);  // reserved
  // Footprints are numbered from 1, and all names come before all second strings: two footprints
  // give name 1, name 2, second 1, second 2. The 32-bit counters matter at 255 footprints, where a
  // one-byte counter would wrap to 0 and never end the loop.
  const std::uint8_t footprints = GetFootprintCount();
  body.U8(footprints);
  for (std::int32_t i = 1; i <= footprints; ++i) WriteShortText(body, GetFootprint(i));
  for (std::int32_t i = 1; i <= footprints; ++i) WriteShortText(body, GetFootprintSecond(i));
  // Gathered first because the count written ahead of the parameters must include only those that
  // pass the filter.
  std::vector<const TParameterText*> parameters;
  for (std::int32_t i = 0; i < GetParameterCount(); ++i)
    if (PassesFilter(*GetParameter(i), filter)) parameters.push_back(GetParameter(i));
  body.I32(static_cast<std::int32_t>(parameters.size()));
  TSave_ParameterText writer;
  platform::RecordWriter parameterBody;
  for (const TParameterText* parameter : parameters) {
    writer.Assign(parameter);
    // A fresh writer for each parameter keeps earlier ones out of its size and bytes. Texts of 4
    // and 6 characters give a size of 37.
    parameterBody = platform::RecordWriter();
    writer.WriteBody(parameterBody);
    body.I32(static_cast<std::int32_t>(parameterBody.Size()));
    body.Bytes(parameterBody.Data());
  }

  // The size is stored in 16 bits, so a body of 65536 bytes would be written as size 0 and the
  // reader would take its fields for child records.
  if (body.Size() > kMaxComponentBody) {
    stream.Fail("the component " + GetDesignatorText().GetText() + " needs " + std::to_string(body.Size()) +
                " bytes, more than " + std::to_string(kMaxComponentBody));
    return;
  }
  platform::RecordWriter& out = stream.Out;
  out.U8(kTagComponent);
  out.U16(static_cast<std::uint16_t>(body.Size()));
  out.Bytes(body.Data());
  TSave_Part part;
  // No part number is stored; the order written here is what gives the parts their numbers on
  // loading.
  for (std::int32_t i = 0; i < GetPartListCount(); ++i) {
    part.Assign(GetPart(i));
    part.SaveToStream(stream);
  }
  out.U8(kClose(kTagComponent));
}

void TOpen_SchComponent::LoadFromStream(platform::RecordReader& in) {
  const std::size_t length = in.U16();
  std::vector<std::uint8_t> stored = in.Bytes(length);
  if (in.Failed()) return;
  // The body's zero-filled buffer: reads past a short body give zeros, as the stored
  // format expects; one beyond the buffer fails. One buffer serves every read (the
  // library search reads on its own thread, hence the lock); the body's bytes are
  // zeroed again after use.
  TBodyBuffer& shared = SharedBodyBuffer();
  std::lock_guard<std::mutex> guard(shared.Lock);
  std::vector<std::uint8_t>& buffer = shared.Bytes;
  // A 16-bit length is at most 65535, so the stored bytes always fit the buffer.
  std::copy(stored.begin(), stored.end(), buffer.begin());
  // Clears the buffer on every way out, including early returns. Being declared after the lock
  // guard, it is destroyed first, so the next thread finds only zeros. The lock stays held while
  // the parts are read as well, so nothing called from here may load another component.
  struct Restore {
    std::vector<std::uint8_t>& Buffer;
    std::size_t Length;
    ~Restore() { std::fill_n(Buffer.begin(), Length, 0); }
  } restore{buffer, length};
  platform::RecordReader body(buffer, kFormatError, "component");

  SetDescription(ReadShortTextOr(body, GetDescription()));
  SetLocked(body.U8());
  SetLibrary(ReadShortTextOr(body, GetLibrary()));
  SetLibraryRef(ReadShortTextOr(body, GetLibraryRef()));
  SetLocalColors(body.U8());
  // Location and orientation are the component's own fields here: its parts, read
  // after the body, carry their own places, so nothing is moved or turned.
  Location = ReadPoint(body);
  SetLockPins(body.U8());
  SetMirrored(body.U8());
  Orientation = body.I32();
  SetPartCount(body.I32());
  // Kept aside until the parts have been added, since selecting one needs them in place.
  const std::int32_t currentPart = body.I32();
  SetShowAllPins(body.U8());
  ReadEmbeddedText(body, GetCommentText());
  ReadEmbeddedText(body, GetDesignatorText());
  body.Skip(4);  // reserved
  const std::uint8_t footprints = body.U8();
  std::vector<std::string> names(footprints), seconds(footprints);
  for (std::string& name : names) ReadShortText(body, name);
  for (std::string& second : seconds) ReadShortText(body, second);
  for (std::size_t i = 0; i < names.size(); ++i) AddFootprint(names[i], seconds[i]);
  // Compared with the stored length, not the buffer's size, so the zero filling is not taken for a
  // parameter list.
  if (body.Position() < length) {
    const std::int32_t count = body.I32();
    if (body.CheckCount(count, 4, "parameters")) {
      for (std::int32_t i = 0; i < count && !body.Failed(); ++i) {
        // The size is not used to find the next parameter; that depends on ReadBody consuming
        // exactly what WriteBody wrote.
        body.Skip(4);  // the parameter's size
        TOpen_ParameterText reader;
        reader.ReadBody(body);
        TParameterText parameter;
        static_cast<TBaseParameterText&>(parameter).Assign(&reader);
        AddParameterCopy(&parameter);
      }
    }
  }
  // The body has its own reader, so its error must be handed to the stream's reader, the one the
  // caller passed in. No parts are read after that.
  if (body.Failed()) {
    in.Fail(body.ErrorDetail());
    return;
  }

  const std::uint8_t children[] = {kTagPart};
  ReadChildRecords(in, kClose(kTagComponent), children, [&](std::uint8_t) {
    TOpen_Part part;
    part.LoadFromStream(in);
    if (!in.Failed()) AddPartCopy(&part);
  });
  SetCurrentPart(currentPart);
}

}  // namespace schematic::files
