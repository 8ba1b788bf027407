#pragma once
// The choice among overlapping objects: a borderless list, one line per object
// that a click picked into the frame's candidate set, and optionally "All" and
// "Cancel". A line narrows the candidate set to its object, "All" keeps every
// candidate, "Cancel" empties the set; Escape chooses nothing: it empties the
// set as "Cancel" does (a window that kept every candidate would leave them all
// selected, and a pick tool would act on them all) and the window closes
// rejected, so that the caller can give back the selection the click replaced.
// The outcome is the content of the candidate set; the objects stay on the
// board.
//
// Each line remembers the kind it was listed under and acts by that kind, so a
// name such as "All" or "Line" in the board's texts never changes what a line
// does.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/shapes/ShapeOwnership.h"

class QAction;
class QLabel;
class QListWidget;
class QTimer;

namespace board {

template <TShapeOwnership>
class TBrevanDatabaseOf;
class TBasicLine;
class TPCBBoardOutLine;
class TTrack;

class TFormChooseDialog : public QDialog {
 public:
  // What a line was listed under.
  enum class TKind : std::uint8_t {
    Leader, Datum, Baseline, Linear, Angular, Radial, Dimension, Coordinate, Center, LinearDiameter,
    RadialDiameter, Arc, Circle, Rectangle, Polygon, Text, Line, Pad, Component, Via, SigFly, Track, TrackSeg,
    Designator, Comment, Net, BoardOutline, OutlineCut, SplitPlane, PourOutline, PourPiece, All, Cancel,
  };
  struct TEntry {
    TKind Kind;
    void* Object;  // the candidate (a reference), nil for the outline, "All" and "Cancel"
  };

  explicit TFormChooseDialog(QWidget* owner = nullptr);
  ~TFormChooseDialog() override;

  // Lists the candidates kind by kind, with `withAllAndCancel` the two extra
  // lines, and sizes the window to the lines. Nothing for a nil set or board.
  void Init(TBrevanDatabaseOf<TShapeOwnership::Refers>* candidates, TBrevanDatabaseOf<TShapeOwnership::Owns>* board,
            bool withAllAndCancel, std::int32_t unitScale);
  // A click on a line, a double click, or Enter on the current line (the
  // first when the list comes up): its choice is made at once and the window
  // closes 100 ms later.
  void SelectedListBoxClick(int row);
  void ChooseEntry(const TEntry& entry);
  // Every candidate unselected and redrawn, then the set emptied.
  void ClearCandidates();
  void TimerofExitClickTimer();
  // Closing rejected (Escape, the window's close) lets every candidate go,
  // unless a line was taken and the window waits to close.
  void done(int result) override;

  // A length, radius, width or coordinate in the board's unit; an angle in
  // 1/10000 degree in degrees.
  std::string FormatValue(std::int64_t value) const;
  static std::string FormatAngle(std::int32_t angle);
  // Layer name, net name and value text; empty texts for a missing layer (all
  // three) or a missing net (net and value).
  void FormatLayerNetValue(std::int32_t layer, std::int32_t netId, const std::string& value, std::string& layerText,
                           std::string& netText, std::string& valueText) const;
  std::string DescribeConnection(const TTrack& track) const;
  std::string DescribePour(std::int32_t pourId) const;

  const std::vector<TEntry>& Entries() const { return Lines; }
  // The list is modal: the keys of these commands (the board window's Undo
  // and Redo), which that window would take, close it as Escape does, and the
  // caller runs the command once the list is gone.
  void CloseOnKeysOf(std::initializer_list<QAction*> commands);
  // The command whose keys closed the list; nil when none did.
  QAction* CommandAsked() const { return Asked; }

  QListWidget* SelectedListBox = nullptr;
  QLabel* Label1 = nullptr;
  QTimer* TimerofExitClick = nullptr;

 private:
  void AddLine(const std::string& text, TKind kind, void* object);
  std::string LayerName(std::int32_t code) const;
  std::string NetName(std::int32_t id, bool& found) const;
  std::string PadText(const void* pad) const;

  TBrevanDatabaseOf<TShapeOwnership::Refers>* Candidates = nullptr;  // not owned
  TBrevanDatabaseOf<TShapeOwnership::Owns>* Board = nullptr;         // not owned
  TDisplayUnit Unit;
  std::vector<TEntry> Lines;
  // The outline elements that were listed, to rebuild the outline candidate.
  std::vector<TBasicLine*> OutlineElements;
  QAction* Asked = nullptr;  // not owned
};

}  // namespace board
