// The dimension section of the Protel/Altium writer: one "Dimension" record per
// plain dimension, then one "Coordinate" record per coordinate marker, each kind
// numbered from 0.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"

namespace board {

namespace {

// The counter comes in by reference and moves on after the line is written, so an empty slot
// leaves no gap: with dimensions in slots 0 and 2 and null in slot 1, the records are numbered 0
// and 1.
void WriteDimensionRecord(const TExportPcbToAsscii& writer, TAsciiOutput& file, std::int32_t& counter,
                          const TDimension* dimension) {
  if (dimension == nullptr) return;
  // Looked up once because the same key goes out under both LAYER and DIMENSIONLAYER, which have
  // to agree.
  const std::string layer = writer.LayerKeyText(dimension->GetLayer());
  const TPCBText* text = dimension->GetText();
  TAsciiRecordLine line;
  line.Start("Dimension");
  line.AddInt("INDEXFORSAVE", counter);
  line.Add("SELECTION", UpperFlagText(dimension->GetSelected()));
  line.Add("LAYER", layer);
  line.Add("LOCKED", UpperFlagText(dimension->GetLocked()));
  line.Add("POLYGONOUTLINE", "FALSE");
  line.Add("DIMENSIONLAYER", layer);
  line.AddMils("X1", dimension->GetStart().X);
  line.AddMils("Y1", dimension->GetStart().Y);
  line.AddMils("X2", dimension->GetEnd().X);
  line.AddMils("Y2", dimension->GetEnd().Y);
  line.AddMils("TEXTX", text->GetLocationX());
  line.AddMils("TEXTY", text->GetLocationY());
  line.AddMils("HEIGHT", dimension->GetHeight());
  line.AddMils("LINEWIDTH", dimension->GetLineWidth());
  line.Add("TEXTHEIGHT", DimensionTextHeight(text));
  line.Add("FONT", DimensionFontText(text));
  const std::uint8_t style = dimension->GetStyle();
  // A style other than 1 or 2, 0 included, falls through to "None".
  line.Add("STYLE", style == 1 ? "Normal" : style == 2 ? "Brackets" : "None");
  file.WriteLine(line);
  ++counter;
}

// The style word of 1 is spelled "Nomal" in this record.
void WriteCoordinateRecord(const TExportPcbToAsscii& writer, TAsciiOutput& file, std::int32_t& counter,
                           const TCoordinate* coordinate) {
  if (coordinate == nullptr) return;
  // The text supplies just the height and font here; unlike the dimension record, this one has no
  // TEXTX or TEXTY keys.
  const TPCBText* text = coordinate->GetText();
  TAsciiRecordLine line;
  line.Start("Coordinate");
  line.AddInt("INDEXFORSAVE", counter);
  line.Add("SELECTION", UpperFlagText(coordinate->GetSelected()));
  line.Add("LAYER", writer.LayerKeyText(coordinate->GetLayer()));
  line.Add("LOCKED", UpperFlagText(coordinate->GetLocked()));
  line.Add("POLYGONOUTLINE", "FALSE");
  line.Add("USERROUTED", "TRUE");
  line.AddMils("X", coordinate->GetLocation().X);
  line.AddMils("Y", coordinate->GetLocation().Y);
  line.AddMils("SIZE", coordinate->GetSize());
  line.AddMils("LINEWIDTH", coordinate->GetLineWidth());
  line.Add("TEXTHEIGHT", DimensionTextHeight(text));
  line.Add("FONT", DimensionFontText(text));
  const std::uint8_t style = coordinate->GetStyle();
  line.Add("STYLE", style == 1 ? "Nomal" : style == 2 ? "Brackets" : "None");
  file.WriteLine(line);
  ++counter;
}

}  // namespace

// Without a database the section stays empty. Otherwise both lists are walked in index order, and
// the two record writers share one counter variable, which they advance themselves; the loops must
// not add to it.
void TExportPcbToAsscii::WriteDimensions(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const auto& dimensions = Database->GetDimensionSystem();
  std::int32_t counter = 0;
  for (std::int32_t i = 0; i < dimensions.GetDimensionCount(); ++i) {
    WriteDimensionRecord(*this, file, counter, dimensions.GetDimension(i));
  }
  // Coordinates have their own numbering. Without this reset, the first coordinate after three
  // dimensions would be saved as 3 instead of 0.
  counter = 0;
  for (std::int32_t i = 0; i < dimensions.GetCoordinateCount(); ++i) {
    WriteCoordinateRecord(*this, file, counter, dimensions.GetCoordinate(i));
  }
}

}  // namespace board
