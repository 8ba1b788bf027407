#include "schematic/files/ComponentRecords.h"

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
  if (ReadShortText(in, text)) SetDescription(text);
  ReadEmbeddedText(in, NameText);
  ReadEmbeddedText(in, DesignatorText);
  if (Hidden == 1) {
    if (ReadShortText(in, text)) SetConnectTo(text);
    SetConnectToUsed(in.U8());
  }
  in.CloseRecord(kClose(kTagPin));
}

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

}  // namespace schematic::files
