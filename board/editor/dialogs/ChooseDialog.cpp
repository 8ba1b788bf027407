/*
 * Shows the objects of a selection as a frameless list and narrows the selection to the one the
 * user picks. Init writes the lines and remembers the object behind each row; a click goes through
 * SelectedListBoxClick to ChooseEntry, which empties the selection and puts that object back. A
 * short timer then closes the dialog with Accepted. Closing with Rejected empties the selection,
 * unless a click is still waiting for the timer. The rows hold plain pointers, so the listed
 * objects and the board have to outlive the dialog, and Init has to succeed before the text
 * helpers are used.
 */
#include "board/editor/dialogs/ChooseDialog.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// The dimension kinds in the order they are listed, with their words.
#define BOARD_CHOOSE_DIMENSIONS(X)                                                                         \
  X(Leader, "Leader") X(Datum, "Datum") X(Baseline, "BaseLine") X(Linear, "Linear") X(Angular, "Angular") \
  X(Radial, "Radial") X(Dimension, "Dimension") X(Coordinate, "Coordinate") X(Center, "Center")          \
  X(LinearDiameter, "LinearDiamter") X(RadialDiameter, "RadialDiameter")

// Turns a measured length into an integer for FormatValue. Infinity and NaN become 0, and the
// clamp to 9.0e18 stays inside the 64-bit range, where the cast is defined; 1e19 gives 9.0e18. In
// the default rounding mode halves go to the even neighbour, so 2.5 gives 2.
std::int64_t WholeUnits(double length) {
  const double rounded = std::nearbyint(length);
  if (!std::isfinite(rounded)) return 0;
  return static_cast<std::int64_t>(std::clamp(rounded, -9.0e18, 9.0e18));
}

}  // namespace

// The list is created without a parent and gets one from the layout. Label1 stays hidden and
// outside the layout, as it just lends its font to Init for measuring the width.
TFormChooseDialog::TFormChooseDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FormChooseDialog"));
  setModal(true);
  SelectedListBox = Named(new QListWidget, "SelectedListBox");
  Label1 = Named(new QLabel(this), "Label1");
  Label1->setVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SelectedListBox);
  TimerofExitClick = new QTimer(this);
  TimerofExitClick->setObjectName(QStringLiteral("TimerofExitClick"));
  // The dialog closes 100 ms after the last click. start() on a running timer begins the wait
  // again, so a click followed by an activation of the same line still leads to a single close.
  TimerofExitClick->setInterval(100);
  TimerofExitClick->setSingleShot(true);
  connect(TimerofExitClick, &QTimer::timeout, this, [this] { TimerofExitClickTimer(); });
  connect(SelectedListBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SelectedListBoxClick(SelectedListBox->row(item)); });
  // Enter on the current line, and a double click (its first click took the
  // line already).
  connect(SelectedListBox, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SelectedListBoxClick(SelectedListBox->row(item)); });
  InstallDialogKeys(*this, "ESC1", "", nullptr);
  resize(400, 160);
}

// Lets the shortcuts of the given commands close this modal dialog, which otherwise keeps them
// from the windows behind it. The command is noted in Asked for the caller to read; it is not
// triggered here. Shortcuts are copied at the time of the call, so later changes to a command are
// not followed. Passing the same command twice would make its keys ambiguous, and Qt would then
// not emit triggered.
void TFormChooseDialog::CloseOnKeysOf(std::initializer_list<QAction*> commands) {
  for (QAction* command : commands) {
    if (command == nullptr || command->shortcuts().isEmpty()) continue;
    // An action of the dialog's own carries the keys, so pressing them does not fire the original
    // command while the list is open. The lambda keeps the original's pointer, which must stay
    // valid as long as the dialog.
    auto* keys = new QAction(this);
    keys->setObjectName(command->objectName() + QStringLiteral("Keys"));
    keys->setShortcuts(command->shortcuts());
    // Makes the keys work whichever child of the dialog has the focus.
    keys->setShortcutContext(Qt::WindowShortcut);
    connect(keys, &QAction::triggered, this, [this, command] {
      Asked = command;
      done(QDialog::Rejected);
    });
    addAction(keys);
  }
}

TFormChooseDialog::~TFormChooseDialog() = default;

// Limits the value to 32 bits before formatting, so a total length of 5000000000 is shown as the
// text for 2147483647 instead of wrapping round.
std::string TFormChooseDialog::FormatValue(std::int64_t value) const {
  const std::int32_t clamped = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return LengthText(clamped, Unit);
}

// Shows the angle divided by 10000 with at most three decimals. For 123456 the first step rounds
// 12345.6 to 12346, and the second gives 12.346.
std::string TFormChooseDialog::FormatAngle(std::int32_t angle) {
  const std::int32_t thousandths = platform::RoundToInt(static_cast<platform::Extended>(angle) / 10);
  return platform::FloatToStr(static_cast<platform::Extended>(thousandths) / 1000);
}

// Gives an empty text for a code without a layer.
std::string TFormChooseDialog::LayerName(std::int32_t code) const {
  const TLayer* layer = Board->GetLayerStack().GetLayer(code);
  return layer != nullptr ? layer->GetName() : std::string();
}

// The flag separates a missing net from a net whose name is empty, as both return an empty text.
std::string TFormChooseDialog::NetName(std::int32_t id, bool& found) const {
  const TNetClass* all = Board->GetNetSystem().AllNets();
  const TSingleNet* net = all != nullptr ? all->FindNetByID(id) : nullptr;
  found = net != nullptr;
  return found ? net->GetName() : std::string();
}

// Fills the three parts shared by the shape lines. An unknown layer leaves all three empty; a
// known layer with an unknown net gives the layer name alone, so an arc without a net is listed
// without its radius.
void TFormChooseDialog::FormatLayerNetValue(std::int32_t layer, std::int32_t netId, const std::string& value,
                                            std::string& layerText, std::string& netText,
                                            std::string& valueText) const {
  // The caller reuses the same strings for line after line, so without clearing, an early return
  // would show the texts of the previous object. For the same reason value must not be the string
  // passed as valueText.
  layerText.clear();
  netText.clear();
  valueText.clear();
  if (Board->GetLayerStack().GetLayer(layer) == nullptr) return;
  layerText = LayerName(layer);
  bool found = false;
  netText = NetName(netId, found);
  if (found) valueText = value;
}

// The object has to be a TElecPad pointer, since the cast from void cannot check it. The result
// has the form "U1.3"; a pad whose component is not found gives ".3".
std::string TFormChooseDialog::PadText(const void* object) const {
  const auto* pad = static_cast<const TElecPad*>(object);
  const TPCBComponent* component = Board->GetComponentSystem().FindComponentByID(pad->GetComponentID());
  const std::string designator = component != nullptr ? component->GetDesignator().GetText() : std::string();
  return designator + "." + pad->GetPadName();
}

// Describes a track by its net, its start pad if there is one, and the first end object that is
// set. The end is tested in the order pad, line, arc, circle, rectangle, polygon, and a track with
// none of them ends after the start pad.
std::string TFormChooseDialog::DescribeConnection(const TTrack& track) const {
  bool found = false;
  std::string text = "Name: " + NetName(track.GetNetID(), found) + "  Connection";
  if (track.GetStartPad() != nullptr) text += "  Pad " + PadText(track.GetStartPad());
  // Coordinates go through FormatValue, so they appear in the same unit as the lengths.
  const auto point = [this](TPoint p) { return "(" + FormatValue(p.X) + "," + FormatValue(p.Y) + ")"; };
  if (track.GetEndPad() != nullptr) {
    text += "  Pad " + PadText(track.GetEndPad());
  } else if (const TPCBLine* line = track.GetEndLine()) {
    text += " Line    StartPoint:    " + point(line->GetStartPoint()) + "    EndPoint:    " + point(line->GetEndPoint());
  } else if (const TPCBArc* arc = track.GetEndArc()) {
    text += " Arc     PointStart" + point(arc->GetStartPoint()) + "     PointEnd" + point(arc->GetEndPoint());
  } else if (const TPCBCircle* circle = track.GetEndCircle()) {
    text += " Circle     Location" + point(circle->GetCenter());
  } else if (const TPCBRectangle* rectangle = track.GetEndRectangle()) {
    text += " Rectangle     Location1" + point(rectangle->GetCorner1()) + ",     Location2" +
            point(rectangle->GetCorner3());
  } else if (const TPCBPolygon* polygon = track.GetEndPolygon()) {
    text += " Polygon    PointNumber" + std::to_string(polygon->GetPointCount());
  }
  return text;
}

// Gives a suffix such as " (Layer: TOP , Net: GND)". An id without a pour gives " ()". The net is
// looked up independently of the layer here, unlike in FormatLayerNetValue.
std::string TFormChooseDialog::DescribePour(std::int32_t pourId) const {
  std::string text = " (";
  if (const TSmartCopper* pour = Board->GetSmartCopperSystem().FindSmartCopperById(pourId)) {
    if (Board->GetLayerStack().GetLayer(pour->GetLayer()) != nullptr) text += "Layer: " + LayerName(pour->GetLayer());
    bool found = false;
    const std::string net = NetName(pour->GetNetId(), found);
    if (found) text += " , Net: " + net;
  }
  return text + ")";
}

// Adds to the list box and to Lines together, which keeps row i and Lines[i] the same object. The
// pointer loses its type here, so the kind has to match the type that ChooseEntry casts back to.
void TFormChooseDialog::AddLine(const std::string& text, TKind kind, void* object) {
  SelectedListBox->addItem(Q(text));
  Lines.push_back({kind, object});
}

// Rebuilds the whole dialog for a new set of candidates and can be called again. A null argument
// returns before anything changes, so an earlier list would remain. The order of the blocks below
// is the order of the rows, and the size is measured last because it depends on all of them.
void TFormChooseDialog::Init(TBrevanSelection* candidates, TBrevanDatabase* board, bool withAllAndCancel,
                             std::int32_t unitScale) {
  if (candidates == nullptr || board == nullptr) return;
  Candidates = candidates;
  Board = board;
  std::string unitText;
  std::int32_t rounding = 1000;
  TBrevanDatabase::GetUnitNameAndRounding(unitScale, rounding, unitText);
  // A zero or negative scale falls back to mils, so the factor is a usable positive one.
  Unit.Factor = unitScale > 0 ? unitScale : kUnitScaleMil;
  Unit.Precision = rounding;
  Unit.Unit = unitText;
  SelectedListBox->clear();
  Lines.clear();
  // Cleared with the rows, because ClearCandidates takes a non-empty list as the sign that the
  // board outline was listed.
  OutlineElements.clear();

  TBrevanSelection& c = *candidates;
  auto& dimensions = c.GetDimensionSystem();
// Expands to one loop per dimension kind; for Leader it uses GetLeaderCount, GetLeader and
// TKind::Leader. The same kind list drives the cases in ChooseEntry, so a new entry there also
// needs a TKind value and an Attach method.
#define BOARD_CHOOSE_LIST_DIMENSION(Word, Text)                              \
  for (std::int32_t i = 0; i < dimensions.Get##Word##Count(); ++i)           \
    AddLine(Text, TKind::Word, dimensions.Get##Word(i));
  BOARD_CHOOSE_DIMENSIONS(BOARD_CHOOSE_LIST_DIMENSION)
#undef BOARD_CHOOSE_LIST_DIMENSION

  std::string layer, net, value;
  // Writes into the shared layer, net and value strings, so each AddLine below has to follow the
  // call for its own object.
  const auto layerNetValue = [&](std::int32_t l, std::int32_t n, const std::string& v) {
    FormatLayerNetValue(l, n, v, layer, net, value);
  };
  auto& planar = c.GetPlanarSystem();
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
    TPCBArc* arc = planar.GetArc(i);
    // The third argument changes with the shape: a radius here and for circles, a rotation for
    // rectangles and texts, a point count for polygons and a width for lines.
    layerNetValue(arc->GetLayer(), arc->GetNetID(), FormatValue(arc->GetRadius()));
    AddLine("Arc     Layer: " + layer + ",  Net  " + net + ",  Radius  " + value, TKind::Arc, arc);
  }
  for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
    TPCBCircle* circle = planar.GetCircle(i);
    layerNetValue(circle->GetLayer(), circle->GetNetID(), FormatValue(circle->GetRadius()));
    AddLine("Circle     Layer: " + layer + ",  Net  " + net + ",  Radius  " + value, TKind::Circle, circle);
  }
  for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
    TPCBRectangle* rectangle = planar.GetRectangle(i);
    layerNetValue(rectangle->GetLayer(), rectangle->GetNetID(), FormatAngle(rectangle->GetRotation()));
    AddLine("Rectangle     Layer: " + layer + ",  Net  " + net + ",  Rotation  " + value, TKind::Rectangle,
            rectangle);
  }
  for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
    TPCBPolygon* polygon = planar.GetPolygon(i);
    layerNetValue(polygon->GetLayer(), polygon->GetNetID(), std::to_string(polygon->GetPointCount()));
    AddLine("Polygon     Layer: " + layer + ",  Net  " + net + "    Point Number " + value, TKind::Polygon, polygon);
  }
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) {
    TPCBText* text = planar.GetText(i);
    layerNetValue(text->GetLayer(), text->GetNetID(), FormatAngle(text->GetRotation()));
    AddLine("Text      Name: " + text->GetText() + "     Layer: " + layer + ",  Net  " + net + ",  Rotation  " + value,
            TKind::Text, text);
  }
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
    TPCBLine* line = planar.GetLine(i);
    layerNetValue(line->GetLayer(), line->GetNetID(), FormatValue(line->GetWidth()));
    AddLine("Line     Layer: " + layer + ",  Net  " + net + ",  Width  " + value, TKind::Line, line);
  }
  // NetName needs the flag, but the lines using it do not read it: an unknown net just leaves the
  // name empty.
  bool found = false;
  for (std::int32_t i = 0; i < c.GetSelectedPadCount(); ++i) {
    TElecPad* pad = c.GetSelectedPad(i);
    AddLine("Pad(" + PadText(pad) + ")" + ",  Net  " + NetName(pad->GetNetID(), found), TKind::Pad, pad);
  }
  for (std::int32_t i = 0; i < c.GetSelectedComponentCount(); ++i) {
    TPCBComponent* component = c.GetSelectedComponent(i);
    // Side 1 is listed as the top layer and any other value as the bottom layer.
    AddLine("Component: (" + component->GetDesignator().GetText() + ")" + "     Layer: " +
                LayerName(component->GetSide() == 1 ? kTopLayer : kBottomLayer) + ",  Rotation  " +
                FormatAngle(component->GetRotation()),
            TKind::Component, component);
  }
  for (std::int32_t i = 0; i < c.GetSelectedViaCount(); ++i) {
    TElecVia* via = c.GetSelectedVia(i);
    const TVia* style = via->GetVia();
    // A via without a style gets an empty name and the Blind/Buried text, since Through needs a
    // style whose flag is 1.
    AddLine("Via      Name: " + (style != nullptr ? style->GetName() : std::string()) + "     Kind: " +
                (style != nullptr && style->GetThrough() == 1 ? "Through" : "Blind/Buried") + ",  Net  " +
                NetName(via->GetNetID(), found),
            TKind::Via, via);
  }
  for (std::int32_t i = 0; i < c.GetSelectedSigFlyCount(); ++i) {
    TSigFly* fly = c.GetSelectedSigFly(i);
    AddLine("SigFly ,  Net  " + NetName(fly->GetNetID(), found), TKind::SigFly, fly);
  }
  for (std::int32_t i = 0; i < c.GetSelectedTrackCount(); ++i) {
    TTrack* track = c.GetSelectedTrack(i);
    // The track length is a floating-point number, so it is rounded to whole units before it can
    // be formatted.
    AddLine(DescribeConnection(*track) + ",  Length  " + FormatValue(WholeUnits(track->GetLength())), TKind::Track,
            track);
  }
  for (std::int32_t i = 0; i < c.GetSelectedTrackSegCount(); ++i) {
    TTrackSeg* segment = c.GetSelectedTrackSeg(i);
    layerNetValue(segment->GetLayer(), segment->GetNetID(), FormatValue(segment->GetWidth()));
    // An empty value means that the layer or the net was not found; the length is then left blank
    // as well, to match the width.
    const std::string length = value.empty() ? std::string() : FormatValue(WholeUnits(segment->GetLength()));
    AddLine("TrackSeg     Layer: " + layer + ",  Net  " + net + ",  Width  " + value + ",  Length  " + length,
            TKind::TrackSeg, segment);
  }
  const auto location = [this](const TPCBText& text) {
    return "(" + FormatValue(text.GetLocationX()) + "," + FormatValue(text.GetLocationY()) + ")";
  };
  // Designators and comments are both TPCBText objects. Their separate kinds are what lets
  // ChooseEntry put a text back into the list it came from.
  for (std::int32_t i = 0; i < c.GetSelectedDesignatorCount(); ++i) {
    TPCBText* text = c.GetSelectedDesignator(i);
    AddLine("Designator    Location:    " + location(*text), TKind::Designator, text);
  }
  for (std::int32_t i = 0; i < c.GetSelectedCommentCount(); ++i) {
    TPCBText* text = c.GetSelectedComment(i);
    AddLine("Comment    Location:    " + location(*text), TKind::Comment, text);
  }
  for (std::int32_t i = 0; i < c.GetSelectedNetCount(); ++i) {
    TSingleNet* n = c.GetSelectedNet(i);
    AddLine("Net: " + n->GetName() + ",  Length  " + FormatValue(WholeUnits(n->GetRoutedLength())), TKind::Net, n);
  }
  TPCBBoardOutLine* outline = c.GetBoardSystem().GetBoardOutLine();
  if (outline->GetLineCount() > 0) {
    // The whole outline is one row, so no single object can stand for it. Its lines are remembered
    // here because ChooseEntry has to add them again after the selection has been emptied.
    for (std::int32_t i = 0; i < outline->GetLineCount(); ++i) OutlineElements.push_back(outline->GetLine(i));
    AddLine("BoardOutLine", TKind::BoardOutline, nullptr);
  }
  // The number in the text is the position within the selection, counted from 0, and not an id of
  // the object.
  for (std::int32_t i = 0; i < c.GetBoardSystem().GetOutLineCutCount(); ++i)
    AddLine("BoardOutLineCut" + std::to_string(i), TKind::OutlineCut, c.GetBoardSystem().GetOutLineCut(i));
  for (std::int32_t i = 0; i < c.GetSelectedSplitPlaneCount(); ++i)
    AddLine("SplitMixPlane" + std::to_string(i), TKind::SplitPlane, c.GetSelectedSplitPlane(i));
  for (std::int32_t i = 0; i < c.GetSelectedPourOutlineCount(); ++i) {
    TPCBBoardOutLine* pourOutline = c.GetSelectedPourOutline(i);
    // The outline's owner id is the id of its pour, which supplies the layer and net in brackets.
    AddLine("Polygon" + std::to_string(i) + DescribePour(pourOutline->GetOwnerId()), TKind::PourOutline, pourOutline);
  }
  for (std::int32_t i = 0; i < c.GetSelectedPourPieceCount(); ++i) {
    TSmallCopper* piece = c.GetSelectedPourPiece(i);
    AddLine("SmartSmallCopper" + std::to_string(i) + DescribePour(piece->GetOwnerId()), TKind::PourPiece, piece);
  }
  // Neither row has an object. All leaves the candidates as they are, and Cancel empties them.
  if (withAllAndCancel) {
    AddLine("All", TKind::All, nullptr);
    AddLine("Cancel", TKind::Cancel, nullptr);
  }

  // The window fits its lines, with or without the two extra ones (a fixed
  // size shows blank rows under a short list and hides the end of a long one):
  // their heights and the longest line (by its character count, "Cancel" at
  // least) measured on the hidden label.
  int height = 10;
  QString longest = QStringLiteral("Cancel");
  for (int row = 0; row < SelectedListBox->count(); ++row) {
    // Adds the real height of each row to the starting 10 pixels; three rows of 17 give 61.
    height += SelectedListBox->sizeHintForRow(row);
    const QString text = SelectedListBox->item(row)->text();
    // Of several lines with the same character count the first is kept.
    if (text.size() > longest.size()) longest = text;
  }
  Label1->setText(longest);
  // The extra 50 pixels leave room beside the text for what the list draws around it.
  const int width = Label1->fontMetrics().horizontalAdvance(longest) + 50;
  SelectedListBox->setFixedSize(width, height);
  // Replaces the provisional 400 by 160 of the constructor and stops the user from resizing the
  // window.
  setFixedSize(width, height);
  // Enter takes the current line: the first, until the arrow keys move on.
  if (SelectedListBox->count() > 0) SelectedListBox->setCurrentRow(0);
}

// Serves a mouse click as well as Enter, so it may run twice for one double click. The second run
// picks the same entry again, which works because Lines still holds every object after the
// selection has been narrowed.
void TFormChooseDialog::SelectedListBoxClick(int row) {
  if (row < 0 || row >= static_cast<int>(Lines.size())) return;
  // Started before the kind is looked at, so All and Cancel close the dialog too. Both end with
  // Accepted: after Cancel the caller can tell by the empty selection, not by the result.
  TimerofExitClick->start();
  const TEntry entry = Lines[static_cast<std::size_t>(row)];
  if (entry.Kind == TKind::All) return;
  ChooseEntry(entry);
}

// Closes with Accepted, which done passes straight on, so the selection stays as the click left
// it.
void TFormChooseDialog::TimerofExitClickTimer() {
  TimerofExitClick->stop();
  done(QDialog::Accepted);
}

// Sees the dialog's closes by timer, key or reject. A reject that arrives while the timer runs is
// turned into Accepted: with a click on an arc and Escape 40 ms later, the arc stays chosen.
// Without a pending click, rejecting empties the selection.
void TFormChooseDialog::done(int result) {
  if (result == QDialog::Rejected) {
    if (TimerofExitClick->isActive()) {
      // Stopped here so that it cannot close the dialog a second time.
      TimerofExitClick->stop();
      result = QDialog::Accepted;
    } else {
      ClearCandidates();
    }
  }
  QDialog::done(result);
}

// Empties the selection but has to leave the objects themselves alive, because ChooseEntry
// attaches one of them right afterwards. The marks are reset first, while the lists still lead to
// the objects.
void TFormChooseDialog::ClearCandidates() {
  if (Candidates == nullptr || Board == nullptr) return;
  // Every candidate goes back to its normal look; the listed board outline is
  // the board's own.
  Candidates->SetSelectionState(0, Board->GetNetSystem().AllNets());
  // The board's outline is touched just when Init listed it, so an outline that was not a
  // candidate keeps its state.
  if (!OutlineElements.empty()) Board->GetBoardSystem().GetBoardOutLine()->SetSelected(0);
  // Runs from the last index down, so a removal does not shift the entries still to be visited;
  // the tracks below go the same way.
  for (std::int32_t i = Candidates->GetSelectedNetCount() - 1; i >= 0; --i) Candidates->DeleteSelectedNet(i);
  for (std::int32_t i = Candidates->GetSelectedTrackCount() - 1; i >= 0; --i) Candidates->DeleteSelectedTrack(i);
  Candidates->ClearLists(0);
}

// Empties the selection, puts the entry's object back by its kind and marks it selected. All
// returns before the clearing, so that the full selection survives.
void TFormChooseDialog::ChooseEntry(const TEntry& entry) {
  if (Candidates == nullptr || Board == nullptr || entry.Kind == TKind::All) return;
  // Has to come before the switch; otherwise the object would join the other candidates instead of
  // replacing them.
  ClearCandidates();
  TBrevanSelection& c = *Candidates;
  auto& dimensions = c.GetDimensionSystem();
  auto& planar = c.GetPlanarSystem();
  switch (entry.Kind) {
// For Leader this becomes the case TKind::Leader, calling AttachLeader with a TLeader pointer, the
// counterpart of the loop in Init.
#define BOARD_CHOOSE_ATTACH_DIMENSION(Word, Text)                      \
  case TKind::Word:                                                    \
    dimensions.Attach##Word(static_cast<T##Word*>(entry.Object));      \
    break;
    BOARD_CHOOSE_DIMENSIONS(BOARD_CHOOSE_ATTACH_DIMENSION)
#undef BOARD_CHOOSE_ATTACH_DIMENSION
    case TKind::Arc: planar.AttachArc(static_cast<TPCBArc*>(entry.Object)); break;
    case TKind::Circle: planar.AttachCircle(static_cast<TPCBCircle*>(entry.Object)); break;
    case TKind::Rectangle: planar.AttachRectangle(static_cast<TPCBRectangle*>(entry.Object)); break;
    case TKind::Polygon: planar.AttachPolygon(static_cast<TPCBPolygon*>(entry.Object)); break;
    case TKind::Text: planar.AttachText(static_cast<TPCBText*>(entry.Object)); break;
    case TKind::Line: planar.AttachLine(static_cast<TPCBLine*>(entry.Object)); break;
    // From here on most kinds go into the selection's own lists, while the shapes above went into
    // its planar system.
    case TKind::Pad: c.AddSelectedPad(static_cast<TElecPad*>(entry.Object)); break;
    case TKind::Component: c.AddSelectedComponent(static_cast<TPCBComponent*>(entry.Object)); break;
    case TKind::Via: c.AddSelectedVia(static_cast<TElecVia*>(entry.Object)); break;
    case TKind::SigFly: c.AddSelectedSigFly(static_cast<TSigFly*>(entry.Object)); break;
    case TKind::Track: c.AddSelectedTrack(static_cast<TTrack*>(entry.Object)); break;
    case TKind::TrackSeg: c.AddSelectedTrackSeg(static_cast<TTrackSeg*>(entry.Object)); break;
    case TKind::Designator: c.AddSelectedDesignator(static_cast<TPCBText*>(entry.Object)); break;
    case TKind::Comment: c.AddSelectedComment(static_cast<TPCBText*>(entry.Object)); break;
    case TKind::Net: c.AddSelectedNet(static_cast<TSingleNet*>(entry.Object)); break;
    case TKind::BoardOutline: {
      TPCBBoardOutLine* outline = c.GetBoardSystem().GetBoardOutLine();
      // Uses the lines saved by Init, as this entry's object is null; they are added from last to
      // first.
      for (auto it = OutlineElements.rbegin(); it != OutlineElements.rend(); ++it) outline->AddLineRef(*it);
      // Marks the board's own outline as well, the counterpart of the reset in ClearCandidates.
      Board->GetBoardSystem().GetBoardOutLine()->SetSelected(1);
      break;
    }
    case TKind::OutlineCut: c.GetBoardSystem().AddCutRef(static_cast<TPCBBoardOutLine*>(entry.Object)); break;
    case TKind::SplitPlane: c.AddSelectedSplitPlane(static_cast<TPCBSplitMixPlane*>(entry.Object)); break;
    case TKind::PourOutline: {
      auto* outline = static_cast<TPCBBoardOutLine*>(entry.Object);
      // The pour is looked up again on the board by its id. If it is not found nothing is added,
      // and the selection stays empty.
      if (TSmartCopper* pour = Board->GetSmartCopperSystem().FindSmartCopperById(outline->GetOwnerId())) {
        pour->GetOutLine()->SetSelected(1);
        c.AddSelectedPourOutline(outline);
      }
      break;
    }
    case TKind::PourPiece: c.AddSelectedPourPiece(static_cast<TSmallCopper*>(entry.Object)); break;
    case TKind::All:
    // Cancel leaves after the clearing and before the marking below, so the selection ends up
    // empty.
    case TKind::Cancel: return;
  }
  // The chosen object is marked selected and drawn highlighted.
  c.SetSelectionState(1, Board->GetNetSystem().AllNets());
}

}  // namespace board
