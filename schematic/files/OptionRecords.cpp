/*
 * Stores and restores the sheet options, the document parameters nested in them, and the symbol
 * library options. Writers and readers derive from the model classes, so saving uses the getters
 * and loading passes every value through the setters. The fields are untagged, which makes the
 * call order in each pair the file format itself. The parameters record sits between the body of
 * the sheet options and their close tag, so it must be written and read there.
 */
#include "schematic/files/OptionRecords.h"

#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"

namespace schematic::files {

void TSave_RemarkInfo::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagRemarkInfo);
  for (std::int32_t i = 0; i < GetCount(); ++i) {
    const TRemarkText& parameter = *GetItem(i);
    WriteShortText(out, parameter.GetName());
    WriteShortText(out, parameter.GetValue());
    out.U8(parameter.GetFromTemplate());
  }
  stream.EndRecord(body, "document parameters", kClose(kTagRemarkInfo));
}

// The entries carry no count in front; the loop ends at the first name that ReadShortText reports
// as absent.
void TOpen_RemarkInfo::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("document parameters")) return;
  for (;;) {
    // Created anew on each pass, so an entry without a value can't inherit the one before it.
    TRemarkText parameter;
    std::string text;
    if (!ReadShortText(in, text)) break;
    parameter.SetName(text);
    if (ReadShortText(in, text)) parameter.SetValue(text);
    parameter.SetFromTemplate(in.U8());
    // Tested before AddCopy, so an entry cut off in the middle is dropped while the complete ones
    // before it stay.
    if (in.Failed()) break;
    AddCopy(parameter);
  }
  in.CloseRecord(kClose(kTagRemarkInfo));
}

void TSave_ToldanOption::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const TGridGroup& grid = *GetGridGroup();
  const std::size_t body = stream.BeginRecord(kTagOption);
  out.U32(GetBorderColor());
  out.I32(GetCustomHeight());
  out.I32(GetMarginWidth());
  out.I32(GetCustomWidth());
  out.I32(GetXRegionCount());
  out.I32(GetYRegionCount());
  out.U8(GetUseImperial());
  out.U8(GetUseMetric());
  out.U32(GetSheetColor());
  out.I32(GetSheetNumberSpaces());
  out.U8(GetShowBorder());
  out.U8(GetShowReferenceZones());
  out.U8(GetShowTemplateGraphics());
  out.U8(GetTitleBlock());
  out.U8(GetUseCustomStyle());
  out.I16(GetSystemFontId());
  out.U8(grid.GetElectricalEnabled());
  out.I32(grid.GetElectricalGridRange());
  out.U8(grid.GetVisibleEnabled());
  out.I32(grid.GetVisibleGrid());
  out.U8(grid.GetSnapEnabled());
  out.I32(grid.GetSnapGrid());
  out.U8(GetImperialUnit());
  out.U8(GetMetricUnit());
  out.U8(GetOrientation());
  out.U8(GetStandardStyle());
  out.U8(GetTitleStyle());
  WriteShortText(out, GetTemplateFile());
  // EndBody is used instead of EndRecord because the close tag can't follow yet: the child record
  // comes first. The fixed fields take 61 bytes and the template name follows them.
  stream.EndBody(body, "sheet options");
  // The list is copied into a writer object because SaveToStream belongs to that class, not to the
  // model's own list.
  TSave_RemarkInfo parameters;
  parameters.Assign(GetRemarkInfo());
  parameters.SaveToStream(stream);
  out.U8(kClose(kTagOption));
}

void TOpen_ToldanOption::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("sheet options")) return;
  // The grid values live in a separate group object owned by the options, so they are set through
  // this reference in the middle of the body.
  TGridGroup& grid = *GetGridGroup();
  SetBorderColor(in.U32());
  SetCustomHeight(in.I32());
  SetMarginWidth(in.I32());
  SetCustomWidth(in.I32());
  SetXRegionCount(in.I32());
  SetYRegionCount(in.I32());
  SetUseImperial(in.U8());
  SetUseMetric(in.U8());
  SetSheetColor(in.U32());
  SetSheetNumberSpaces(in.I32());
  SetShowBorder(in.U8());
  SetShowReferenceZones(in.U8());
  SetShowTemplateGraphics(in.U8());
  SetTitleBlock(in.U8());
  SetUseCustomStyle(in.U8());
  SetSystemFontId(in.I16());
  grid.SetElectricalEnabled(in.U8());
  grid.SetElectricalGridRange(in.I32());
  grid.SetVisibleEnabled(in.U8());
  grid.SetVisibleGrid(in.I32());
  grid.SetSnapEnabled(in.U8());
  grid.SetSnapGrid(in.I32());
  SetImperialUnit(in.U8());
  SetMetricUnit(in.U8());
  SetOrientation(in.U8());
  SetStandardStyle(in.U8());
  SetTitleStyle(in.U8());
  std::string templateFile;
  // When no name is read, the template file keeps its present value.
  if (ReadShortText(in, templateFile)) SetTemplateFile(templateFile);
  // The parameters record is the sole child accepted, so the callback can ignore the tag it is
  // given.
  const std::uint8_t children[] = {kTagRemarkInfo};
  ReadChildren(in, kClose(kTagOption), children, [&](std::uint8_t) {
    TOpen_RemarkInfo parameters;
    parameters.LoadFromStream(in);
    // Replaces the whole list. Without a child record this never runs and the list stays as it
    // was.
    GetRemarkInfo()->Assign(&parameters);
  });
}

void TSave_SymvarOption::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagOption);
  out.U8(GetSheetOrientation());
  out.U8(GetTitleStyle());
  out.U8(GetShowBorder());
  out.U8(GetShowHiddenPins());
  out.U8(GetUseCustomSize());
  out.U32(GetBorderColor());
  out.U32(GetWorkspaceColor());
  out.U8(GetSnapOn());
  out.I32(GetSnapGrid());
  out.U8(GetVisibleGridOn());
  out.I32(GetVisibleGrid());
  out.U8(GetSheetSize());
  out.I32(GetCustomWidth());
  out.I32(GetCustomHeight());
  out.U8(GetUseImperial());
  // Each unit follows its own switch here, unlike the sheet options, which store both switches
  // early and both units near the end.
  out.U8(GetImperialUnit());
  out.U8(GetUseMetric());
  out.U8(GetMetricUnit());
  WriteShortText(out, GetDescription());
  // With no child record to fit in, body and close tag are finished in one call.
  stream.EndRecord(body, "library options", kClose(kTagOption));
}

void TOpen_SymvarOption::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("library options")) return;
  SetSheetOrientation(in.U8());
  SetTitleStyle(in.U8());
  SetShowBorder(in.U8());
  SetShowHiddenPins(in.U8());
  // Has to be set before the sizes below, since the custom width and height take effect only while
  // this switch is 1.
  SetUseCustomSize(in.U8());
  SetBorderColor(in.U32());
  SetWorkspaceColor(in.U32());
  SetSnapOn(in.U8());
  SetSnapGrid(in.I32());
  SetVisibleGridOn(in.U8());
  SetVisibleGrid(in.I32());
  // The size index must precede the custom dimensions: it takes the size from the table, which
  // would overwrite them if it were set last.
  SetSheetSize(in.U8());
  SetCustomWidth(in.I32());
  SetCustomHeight(in.I32());
  SetUseImperial(in.U8());
  SetImperialUnit(in.U8());
  SetUseMetric(in.U8());
  SetMetricUnit(in.U8());
  std::string description;
  if (ReadShortText(in, description)) SetDescription(description);
  in.CloseRecord(kClose(kTagOption));
}

}  // namespace schematic::files
