// The Protel Track record: its class from the line's fields, free lines and
// lines of components; net segments, pour outlines and teardrops are read with
// the other net pieces.
#include "board/exchange/ReadPCBStream.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/Texts.h"

namespace board {

// Scans the record once to choose its reader, then rewinds so that the reader sees the same fields
// from the start. Net segments, pour outlines and teardrops go to readers of their own, and kind 5
// without a teardrop is dropped. Kinds 1 and 2 are read into a local line, which goes to the
// board's database or to a component. The passes share Cursor, and without the rewind the second
// would find no fields left.
TTrackClass TReadPCBStream::ClassifyTrack() {
  const std::int32_t saved = Cursor;
  TTrackClass result;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (platform::SameText(field.Key, "COMPONENT")) {
      // The kind is overwritten as fields arrive, so the last match decides: COMPONENT after NET
      // gives 2, NET after COMPONENT gives 3.
      result.Kind = 2;
    } else if (platform::SameText(field.Key, "NET")) {
      result.Kind = 3;
    } else if (platform::SameText(field.Key, "POLYGON")) {
      result.Kind = field.Value == "-2" ? 5 : 4;
    } else if (platform::SameText(field.Key, "LAYER")) {
      const std::string_view value = field.Value;
      std::int32_t plane = 0;
      // PLANE1 to PLANE16 match. A bare PLANE fails the size test and PLANE17 the range test, and
      // both leave the kind as it was.
      if (value.size() > 5 && platform::SameText(value.substr(0, 5), "PLANE") &&
          ParseInteger(value.substr(5), plane) && plane >= 1 && plane <= 16) {
        result.Kind = 5;
      }
    } else if (platform::SameText(field.Key, "TEARDROP")) {
      if (platform::SameText(field.Value, "True")) result.Teardrop = true;
    }
  }
  Cursor = saved;
  return result;
}

void TReadPCBStream::ReadTrackRecord() {
  const TTrackClass kind = ClassifyTrack();
  // A teardrop of a net falls through to the third test. Kind 4 goes to the pour reader whatever
  // the teardrop flag says.
  if (kind.Kind == 3 && !kind.Teardrop) return ReadNetTrackSeg();
  if (kind.Kind == 4) return ReadPourTrack();
  if ((kind.Kind == 3 || kind.Kind == 5) && kind.Teardrop) return ReadTearDropTrack();
  if (kind.Kind != 1 && kind.Kind != 2) return;
  std::int32_t componentID = 0;
  TPCBLine line;
  TPoint start{0, 0};
  TPoint end{0, 0};
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    bool ok = true;
    if (platform::SameText(key, "LOCKED")) {
      line.SetLocked(value == "FALSE" ? 0 : 1);
    } else if (platform::SameText(key, "LAYER")) {
      line.SetLayer(LayerNameToCode(value));
    } else if (platform::SameText(key, "COMPONENT")) {
      if ((ok = ParseInteger(value, number))) componentID = number + 1;
    } else if (platform::SameText(key, "SELECTION")) {
      line.SetSelected(value == "FALSE" ? 0 : 1);
    } else if (platform::SameText(key, "X1")) {
      ok = ReadBoardLength(value, start.X);
    } else if (platform::SameText(key, "Y1")) {
      ok = ReadBoardLength(value, start.Y);
    } else if (platform::SameText(key, "X2")) {
      ok = ReadBoardLength(value, end.X);
    } else if (platform::SameText(key, "Y2")) {
      ok = ReadBoardLength(value, end.Y);
    } else if (platform::SameText(key, "WIDTH")) {
      if ((ok = ParseBoardLength(value, number))) line.SetWidth(number);
    }
    // The line is still local, so one number that fails to parse drops the record without a trace
    // on the board.
    if (!ok) return;
  }
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  // Kind 2 implies a COMPONENT field, and a failed parse has already returned, so the ID comes
  // from the record.
  if (kind.Kind == 2) return PlaceComponentLine(line, componentID);
  // A free line has no net: on copper it joins "No Net", elsewhere it is a
  // free line of the board.
  line.SetNetID(0);
  Db.AddLine(&line);
}

}  // namespace board
