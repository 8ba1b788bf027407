/*
 * Builds a four-page form for program settings and moves values between its controls and a
 * TPCBiniData. Editing happens on a private working copy: Init copies the caller's settings into
 * it and SettingsToControls shows them, while ControlsToSettings reads the form back and
 * ApplySettings hands the result to the caller. Defaults and a loaded profile therefore change the
 * copy and the controls, and reach the caller with the next apply. The form has to be built before
 * any other method runs, because those methods use the control pointers unchecked. Tables tie
 * caption ids, object names and draw modes together, so names and row orders matter.
 */
#include "board/editor/dialogs/PreferencesDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/LayersAndColorsDialog.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/document/PCBiniData.h"
#include "platform/CaptionTable.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The object name is what the caption table and findChild use to reach the box later. The box
// starts without a parent and gets one when it is added to the layout of its group box.
QCheckBox* Check(const char* name, const char* text, bool enabled = true) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(text)), name);
  box->setEnabled(enabled);
  return box;
}

// A radio group: a group box of radio buttons named <name>0, <name>1, ...
QButtonGroup* RadioGroup(QWidget* owner, QGroupBox* box, const char* name, std::initializer_list<const char*> items) {
  // The button group is not a widget and takes no part in a layout, so the dialog is made its
  // parent and deletes it. The radio buttons belong to the box, through its layout.
  auto* group = new QButtonGroup(owner);
  auto* layout = new QVBoxLayout(box);
  int index = 0;
  for (const char* item : items) {
    auto* radio = new QRadioButton(QString::fromUtf8(item));
    radio->setObjectName(QString::fromLatin1(name) + QString::number(index));
    // The id counts up from 0 in list order and is stored unchanged as the setting. Reordering the
    // texts passed in would change the meaning of saved values.
    group->addButton(radio, index++);
    layout->addWidget(radio);
  }
  return group;
}

// An index without a button leaves the selection as it was. With three radios, a stored 7 finds no
// button(7), so the earlier choice, or no choice at all, remains.
void Select(QButtonGroup* group, int index) {
  if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

// checkedId is -1 while no radio is checked. That is read as 0, the first item, instead of
// wrapping to 255 in the cast to a byte.
std::uint8_t Index(const QButtonGroup* group) {
  return static_cast<std::uint8_t>(group->checkedId() < 0 ? 0 : group->checkedId());
}

// Settings hold switches as 0 or 1. SettingsToControls ticks a box for exactly 1, so a stored 2
// shows as unticked and is written back as 0.
std::uint8_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// The twelve object kinds: group name, caption, the caption ids of the group and its
// three items, and the draw mode they show.
struct TKindGroup {
  // Serves twice: as the object name of the group box and as the prefix of its radios, so
  // "PadsRadioGroup1" is the Draft button of the pads group.
  const char* Name;
  const char* Caption;
  // The group title comes first, then the radios in the order Final, Draft, Hidden. The numbers do
  // not run in sequence, so they cannot be worked out from the first one.
  std::uint32_t Ids[4];
  // Member function pointers let one loop read or write the mode of every kind. They are called as
  // (modes->*Get)() on a draw mode object.
  std::uint8_t (TPCBDrawMode::*Get)() const;
  void (TPCBDrawMode::*Set)(std::uint8_t);
};
// The row number is also the index into ModeGroups, the cell on the Show / Hide page and the base
// of the caption arithmetic in SetActiveLanguage. Adding a kind means raising kKindCount as well,
// and the page's button row sits directly below the twelve boxes.
const TKindGroup kKinds[TFrmPreferencesDialog::kKindCount] = {
    {"ArcsRadioGroup", "Arcs", {1215, 1216, 1261, 1217}, &TPCBDrawMode::GetArcsMode, &TPCBDrawMode::SetArcsMode},
    {"FillsRadioGroup", "Fills", {1218, 1219, 1262, 1220}, &TPCBDrawMode::GetFillsMode, &TPCBDrawMode::SetFillsMode},
    {"PadsRadioGroup", "Pads", {1221, 1222, 1263, 1223}, &TPCBDrawMode::GetPadsMode, &TPCBDrawMode::SetPadsMode},
    {"PolygonsRadioGroup", "Polygons", {1224, 1225, 1264, 1226}, &TPCBDrawMode::GetPolygonsMode,
     &TPCBDrawMode::SetPolygonsMode},
    {"DimensionsRadioGroup", "Dimensions", {1227, 1228, 1265, 1229}, &TPCBDrawMode::GetDimensionsMode,
     &TPCBDrawMode::SetDimensionsMode},
    {"CoordinatesRadioGroup", "Coordinates", {1239, 1240, 1269, 1241}, &TPCBDrawMode::GetCoordinatesMode,
     &TPCBDrawMode::SetCoordinatesMode},
    {"StringsRadioGroup", "Strings", {1230, 1231, 1266, 1232}, &TPCBDrawMode::GetStringsMode,
     &TPCBDrawMode::SetStringsMode},
    {"TracksRadioGroup", "Tracks", {1233, 1234, 1267, 1235}, &TPCBDrawMode::GetTracksMode,
     &TPCBDrawMode::SetTracksMode},
    {"ViasRadioGroup", "Vias", {1236, 1237, 1268, 1238}, &TPCBDrawMode::GetViasMode, &TPCBDrawMode::SetViasMode},
    {"RoomsRadioGroup", "Rooms", {1242, 1243, 1270, 1244}, &TPCBDrawMode::GetRoomsMode, &TPCBDrawMode::SetRoomsMode},
    {"SmartCopperRadioGroup", "Smart Copper", {1245, 1246, 1271, 1247}, &TPCBDrawMode::GetSmartCopperMode,
     &TPCBDrawMode::SetSmartCopperMode},
    {"LinesRadioGroup", "Lines", {1272, 1273, 1274, 1275}, &TPCBDrawMode::GetLinesMode, &TPCBDrawMode::SetLinesMode},
};

// Pairs a caption id with the object name of a control, so a control renamed in a Build method
// must be renamed here too. The tab titles and the twelve object kinds are not listed, because
// SetActiveLanguage handles them by position.
constexpr TCaptionTarget kPreferencesCaptions[] = {
    {1171, ""},
    {1173, "EditingGroupBox"},
    {1174, "OnlineDRCGroupBox"},
    {2891, "OnlineDRCRadioGroup0"},
    {2892, "OnlineDRCRadioGroup1"},
    {2896, "OnlineDRCRadioGroup2"},
    {2893, "OnlineDRCRadioGroup3"},
    {1277, "LineAngleGroupBox"},
    {1278, "LineAngleRadioGroup0"},
    {1279, "LineAngleRadioGroup1"},
    {1280, "LineAngleRadioGroup2"},
    {1175, "SnapToCenterCheckBox"},
    {1177, "GenralDoubleCheckBox"},
    {1178, "GenralProtectCheckBox"},
    {1179, "GenralClickCheckBox"},
    {1180, "GenralShiftCheckBox"},
    {1182, "OtherGroupBox"},
    {1184, "RotationStepLabel"},
    {1185, "CursorTypeLabel"},
    {1187, "AutopanGroupBox"},
    {1188, "StyleLabel"},
    {1189, "SpeedLabel"},
    {1190, "PixelsSecRadioButton"},
    {1191, "MilsSecRadioButton"},
    {1192, "InteractiveGroupBox"},
    {2894, "StretchTracesCheckBox"},
    {2895, "SmartComponentNudgeCheckBox"},
    {1194, "PlowThroughPolygonsCheckBox"},
    {1196, "RestrictCheckBox"},
    {1197, "RepourGroupBox"},
    {1198, "RepourLabel"},
    {1199, "SetToDefaultsButton"},
    {1200, "SaveButton"},
    {1201, "LoadButton"},
    {1202, "ApplyButton"},
    {1204, "DisplayOptionsGroupBox"},
    {1205, "DisplaySingleCheckBox"},
    {1206, "DisplayTransparentCheckBox"},
    {1207, "ShowGroupBox"},
    {1208, "ShowPadNetsCheckBox"},
    {1209, "ShowPadNumbersCheckBox"},
    {1210, "ShowViaNetsCheckBox"},
    {1211, "ShowTestPointsCheckBox"},
    {1212, "ShowOriginMarkerCheckBox"},
    {1213, "ShowStatusCheckBox"},
    {1248, "AllFinalButton"},
    {1276, "AllDraftButton"},
    {1249, "AllHiddenButton"},
    {3092, "ParametersGroupBox"},
    {3093, "DisplayTeardrop"},
    {3094, "AutoAdjust"},
    {3095, "ShapeGroupBox"},
    {3096, "DefaultPanel"},
    {3097, "LinePanel"},
    {3098, "CurvedPanel"},
    {3099, "LengthRatioLabel"},
    {3100, "WidthRatioLabel"},
    {3101, "PreviewGroupBox"},
    {2897, "DegreesLabel"},
    {3383, "DragScreenDisplayCheckBox"},
    {3384, "ShowAllPinsCheckBox"},
    {3385, "LayerDefaultColorCheckBox"},
    {3387, "LeftBGColorLabel"},
    {3388, "CreateImportReportCheckBox"},
    {3386, "SystemPanel"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// The row is the teardrop style number as stored in the settings: 0, 1 or 2. Each row gives the
// button that picks the shape and the label that previews it.
constexpr const char* kShapeNames[3][2] = {
    {"DefaultPanel", "DefaultImage"}, {"LinePanel", "LineImage"}, {"CurvedPanel", "CurvedImage"}};
constexpr const char* kShapeTexts[3] = {"Default", "Line", "Curved"};

// A small preview of a teardrop: a round pad, a track and the two flanks,
// straight or curved.
QPixmap TeardropPicture(int shape) {
  // The pad is centred at (30, 35) with radius 20, and the track is 10 high, from y 30 to 40. The
  // flanks start at y 17 and 53, 18 from the centre line and so inside the pad, and narrow to the
  // track's edges at x 80. Shapes 0 and 1 both get straight flanks.
  QPixmap picture(120, 70);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 0, 0));
  painter.drawRect(QRectF(30, 30, 90, 10));
  QPainterPath flanks;
  flanks.moveTo(30, 17);
  // The control point lies at the height of the track's edge, like the end point, so the curve
  // runs into the edge without a corner. The lower flank mirrors this at y 40.
  if (shape == 2) flanks.quadTo(50, 30, 80, 30);
  else flanks.lineTo(80, 30);
  flanks.lineTo(80, 40);
  if (shape == 2) flanks.quadTo(50, 40, 30, 53);
  else flanks.lineTo(30, 53);
  flanks.closeSubpath();
  painter.drawPath(flanks);
  // The pad is painted last so that it covers the inner ends of the track and the flanks.
  painter.setBrush(QColor(192, 192, 192));
  painter.drawEllipse(QPointF(30, 35), 20, 20);
  return picture;
}

}  // namespace

// The working copy and the form exist as soon as the constructor returns, but the controls show no
// settings until Init is called. The two choosers are stored as callables, so the handlers can run
// with another chooser put in their place.
TFrmPreferencesDialog::TFrmPreferencesDialog(QWidget* owner) : QDialog(owner) {
  // Mode 0: the working copy never writes the user settings file.
  WorkingCopy = std::make_unique<TPCBiniData>(0);
  BuildForm();
  SaveFileChooser = [this]() -> std::optional<std::string> {
    // Qt's own overwrite question is turned off because the extension is added after this dialog
    // closes, so the name picked here may not be the file that is written. SaveButtonClick asks
    // about the final path instead.
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), QString(), QStringLiteral("PCB Preference Files(*.PCBProf);;All Files Format(*.*)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return platform::AddMissingExtension(S(path), ".PCBProf");
  };
  ChooseColor = [this](std::int32_t& color) {
    // Colours are stored with red in the lowest byte, then green, then blue. The value 255 is pure
    // red, and 0xFF0000 is pure blue.
    const QColor start(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, this);
    // A cancelled colour dialog returns an invalid colour. The caller's value is then left
    // untouched and false is returned.
    if (!chosen.isValid()) return false;
    color = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    return true;
  };
}

// Defined here, where the full settings type is known, because deleting the working copy needs it.
TFrmPreferencesDialog::~TFrmPreferencesDialog() = default;

// The page is returned without a parent and the tab widget takes it over in BuildForm. Item order
// in the radio groups and combo boxes is part of the settings format, since positions are stored
// as numbers.
QWidget* TFrmPreferencesDialog::BuildGeneralPage() {
  auto* page = Named(new QWidget, "GenralPage");
  auto* grid = new QGridLayout(page);

  auto* editing = Named(new QGroupBox(QStringLiteral("&Editing Options")), "EditingGroupBox");
  auto* editingLayout = new QVBoxLayout(editing);
  SnapToCenterCheckBox = Check("SnapToCenterCheckBox", "Snap To Center");
  // Greyed out for the user, yet still filled by SettingsToControls and read by
  // ControlsToSettings, so a stored 0 or 1 survives an apply. The same holds for the other
  // disabled controls kept in members, such as RepourComboBox.
  GenralProtectCheckBox = Check("GenralProtectCheckBox", "Protect Locked Objects", false);
  GenralClickCheckBox = Check("GenralClickCheckBox", "Click Clears Selection", false);
  RmDup = Check("RmDup", "Remove Duplicates");
  for (QWidget* w : std::initializer_list<QWidget*>{
           SnapToCenterCheckBox, Check("GenralDoubleCheckBox", "Double Click Runs Inspector", false),
           GenralProtectCheckBox, GenralClickCheckBox, Check("GenralShiftCheckBox", "Shift Click To Select", false),
           RmDup})
    editingLayout->addWidget(w);
  // Spans two rows, so the box stands beside both the DRC group and the angle group in column 1.
  grid->addWidget(editing, 0, 0, 2, 1);

  auto* drc = Named(new QGroupBox(QStringLiteral("OnLine DRC")), "OnlineDRCGroupBox");
  // The order gives the stored mode: 0 prevents, 1 warns, 2 ignores and 3 is off. The caption ids
  // for these radios are out of sequence in the table above, so match them by name and not by
  // number.
  OnlineDRCRadioGroup =
      RadioGroup(this, drc, "OnlineDRCRadioGroup", {"Prevent Errors", "Warn Errors", "Ignore Errors", "Off"});
  grid->addWidget(drc, 0, 1);
  auto* angle = Named(new QGroupBox(QStringLiteral("Track/Line Angle")), "LineAngleGroupBox");
  LineAngleRadioGroup = RadioGroup(this, angle, "LineAngleRadioGroup", {"Diagonal", "Orthogonal", "Any Angle"});
  grid->addWidget(angle, 1, 1);

  auto* other = Named(new QGroupBox(QStringLiteral("O&ther")), "OtherGroupBox");
  auto* otherLayout = new QGridLayout(other);
  CursorTypeComboBox = Named(new QComboBox, "CursorTypeComboBox");
  // The list position is stored as the cursor type, so new entries belong at the end.
  CursorTypeComboBox->addItems({QStringLiteral("Large90"), QStringLiteral("Small 90"), QStringLiteral("Small45")});
  RotationStepEdit = Named(new QLineEdit, "RotationStepEdit");
  otherLayout->addWidget(NamedLabel("RotationStepLabel", "Rotation Step"), 0, 0);
  otherLayout->addWidget(RotationStepEdit, 0, 1);
  otherLayout->addWidget(NamedLabel("DegreesLabel", "degrees"), 0, 2);
  QLabel* cursorLabel = NamedLabel("CursorTypeLabel", "C&ursor Type");
  // A label cannot take the focus itself; with a buddy set, its Alt shortcut moves the focus to
  // the combo box.
  cursorLabel->setBuddy(CursorTypeComboBox);
  otherLayout->addWidget(cursorLabel, 1, 0);
  otherLayout->addWidget(CursorTypeComboBox, 1, 1, 1, 2);
  grid->addWidget(other, 2, 0);

  auto* interactive = Named(new QGroupBox(QStringLiteral("&Interactive Layout")), "InteractiveGroupBox");
  auto* interactiveLayout = new QVBoxLayout(interactive);
  PlowThroughPolygonsCheckBox = Check("PlowThroughPolygonsCheckBox", "Plow Through Polygons", false);
  RestrictCheckBox = Check("RestrictCheckBox", "Restrict To 90/45", false);
  SmartComponentNudgeCheckBox = Check("SmartComponentNudgeCheckBox", "Smart Component Nudge");
  StretchTracesCheckBox = Check("StretchTracesCheckBox", "Stretch Traces During Move");
  for (QWidget* w : std::initializer_list<QWidget*>{PlowThroughPolygonsCheckBox, RestrictCheckBox,
                                                     SmartComponentNudgeCheckBox, StretchTracesCheckBox})
    interactiveLayout->addWidget(w);
  grid->addWidget(interactive, 2, 1);

  auto* repour = Named(new QGroupBox(QStringLiteral("&Polygon Repour")), "RepourGroupBox");
  auto* repourLayout = new QHBoxLayout(repour);
  RepourComboBox = Named(new QComboBox, "RepourComboBox");
  RepourComboBox->addItems({QStringLiteral("Never"), QStringLiteral("Threshold"), QStringLiteral("Always")});
  RepourComboBox->setEnabled(false);
  repourLayout->addWidget(NamedLabel("RepourLabel", "Repour"));
  repourLayout->addWidget(RepourComboBox);
  grid->addWidget(repour, 3, 0);

  auto* autopan = Named(new QGroupBox(QStringLiteral("&Autopan Options")), "AutopanGroupBox");
  auto* autopanLayout = new QGridLayout(autopan);
  auto* style = Named(new QComboBox, "StyleComboBox");
  style->addItems({QStringLiteral("Disable"), QStringLiteral("Re-Center"), QStringLiteral("Fixed Size Jump"),
                   QStringLiteral("Shift Accelarate"), QStringLiteral("Shift Deceleate"), QStringLiteral("Ballistic"),
                   QStringLiteral("Adaptic")});
  auto* speed = Named(new QLineEdit, "SpeedEdit");
  auto* pixels = Named(new QRadioButton(QStringLiteral("Pixels/Sec")), "PixelsSecRadioButton");
  auto* mils = Named(new QRadioButton(QStringLiteral("Mils/Sec")), "MilsSecRadioButton");
  autopanLayout->addWidget(NamedLabel("StyleLabel", "Style"), 0, 0);
  autopanLayout->addWidget(style, 0, 1);
  autopanLayout->addWidget(NamedLabel("SpeedLabel", "Speed"), 1, 0);
  autopanLayout->addWidget(speed, 1, 1);
  autopanLayout->addWidget(pixels, 2, 0);
  autopanLayout->addWidget(mils, 2, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{style, speed, pixels, mils}) w->setEnabled(false);
  grid->addWidget(autopan, 3, 1);
  return page;
}

// Most boxes here are read from the settings object directly, but the pad net, pad number, via
// net, all pins and layer colour switches are written through its draw mode object in
// ControlsToSettings.
QWidget* TFrmPreferencesDialog::BuildDisplayPage() {
  auto* page = Named(new QWidget, "DisplayPage");
  auto* layout = new QHBoxLayout(page);
  auto* show = Named(new QGroupBox(QStringLiteral("Show")), "ShowGroupBox");
  auto* showLayout = new QVBoxLayout(show);
  ShowTestPointsCheckBox = Check("ShowTestPointsCheckBox", "Test Points");
  ShowOriginMarkerCheckBox = Check("ShowOriginMarkerCheckBox", "Origin Marker");
  ShowStatusCheckBox = Check("ShowStatusCheckBox", "Status Info");
  for (QWidget* w : std::initializer_list<QWidget*>{ShowTestPointsCheckBox, ShowOriginMarkerCheckBox,
                                                     ShowStatusCheckBox, Check("PadNumbersCheckBox", "Pad Numbers")})
    showLayout->addWidget(w);
  auto* inner = Named(new QGroupBox, "ShowInnerGroupBox");
  auto* innerLayout = new QVBoxLayout(inner);
  ShowPadNetsCheckBox = Check("ShowPadNetsCheckBox", "Pad Nets");
  ShowPadNumbersCheckBox = Check("ShowPadNumbersCheckBox", "Pad Numbers");
  ShowViaNetsCheckBox = Check("ShowViaNetsCheckBox", "Via Nets");
  innerLayout->addWidget(ShowPadNetsCheckBox);
  innerLayout->addWidget(ShowPadNumbersCheckBox);
  innerLayout->addWidget(ShowViaNetsCheckBox);
  showLayout->addWidget(inner);
  showLayout->addStretch();
  layout->addWidget(show);

  auto* options = Named(new QGroupBox(QStringLiteral("Display Options")), "DisplayOptionsGroupBox");
  auto* optionsLayout = new QGridLayout(options);
  DisplaySingleCheckBox = Check("DisplaySingleCheckBox", "Single Layer Mode");
  DisplayTransparentCheckBox = Check("DisplayTransparentCheckBox", "Transparent Layer");
  DragScreenDisplayCheckBox = Check("DragScreenDisplayCheckBox", "Drag-Screen Display");
  ShowAllPinsCheckBox = Check("ShowAllPinsCheckBox", "ShowAllPins");
  LayerDefaultColorCheckBox = Check("LayerDefaultColorCheckBox", "Layer Default Color");
  CreateImportReportCheckBox = Check("CreateImportReportCheckBox", "Create Import  Assic Report");
  // One counter places the whole column. The seven boxes take rows 0 to 6, which leaves row 7 for
  // the colour line and row 8 for the button.
  int row = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{DisplaySingleCheckBox, DisplayTransparentCheckBox,
                                                     Check("DisplayConvertCheckBox", "Convert Special Strigns"),
                                                     DragScreenDisplayCheckBox, ShowAllPinsCheckBox,
                                                     LayerDefaultColorCheckBox, CreateImportReportCheckBox})
    optionsLayout->addWidget(w, row++, 0, 1, 2);
  LeftBGColorPanel = new TColorPanel(nullptr);
  LeftBGColorPanel->setObjectName(QStringLiteral("LeftBGColorPanel"));
  // The counter is not advanced here, so that the label and its colour panel share a row; the next
  // line moves it on.
  optionsLayout->addWidget(NamedLabel("LeftBGColorLabel", "Left FootPrint  BG Color "), row, 0);
  optionsLayout->addWidget(LeftBGColorPanel, row++, 1);
  SystemPanel = Named(new QPushButton(QStringLiteral("System Layer Color")), "SystemPanel");
  optionsLayout->addWidget(SystemPanel, row++, 0, 1, 2);
  layout->addWidget(options);
  connect(LeftBGColorPanel, &QPushButton::clicked, this, [this] { LeftBGColorPanelClick(); });
  connect(SystemPanel, &QPushButton::clicked, this, [this] { SystemPanelClick(); });
  return page;
}

// Each row of kKinds becomes a group of three radios, whose positions 0, 1 and 2 are the stored
// modes Final, Draft and Hidden.
QWidget* TFrmPreferencesDialog::BuildShowHidePage() {
  auto* page = Named(new QWidget, "ShowHidePage");
  auto* layout = new QGridLayout(page);
  for (int k = 0; k < kKindCount; ++k) {
    auto* box = Named(new QGroupBox(QString::fromUtf8(kKinds[k].Caption)), kKinds[k].Name);
    ModeGroups[static_cast<std::size_t>(k)] = RadioGroup(this, box, kKinds[k].Name, {"Final", "Draft", "Hidden"});
    // Four boxes to a row: kind 6, Strings, goes to row 1, column 2. Twelve kinds fill rows 0 to
    // 2, and so the buttons below go to row 3.
    layout->addWidget(box, k / 4, k % 4);
  }
  auto* buttons = new QHBoxLayout;
  const char* names[3][2] = {{"AllFinalButton", "All Final"}, {"AllDraftButton", "All Draft"},
                             {"AllHiddenButton", "All Hidden"}};
  for (int mode = 0; mode < 3; ++mode) {
    auto* button = Named(new QPushButton(QString::fromLatin1(names[mode][1])), names[mode][0]);
    // The mode is captured by value because the loop variable is gone by the time the button is
    // clicked.
    connect(button, &QPushButton::clicked, this, [this, mode] { AllModesClick(mode); });
    buttons->addWidget(button);
  }
  buttons->addStretch();
  layout->addLayout(buttons, 3, 0, 1, 4);
  return page;
}

// The shape buttons and preview labels are kept in arrays indexed by the style number, so
// TeardropShapeClick can update both in one loop.
QWidget* TFrmPreferencesDialog::BuildTeardropPage() {
  auto* page = Named(new QWidget, "TeardropsPage");
  auto* layout = new QGridLayout(page);
  auto* parameters = Named(new QGroupBox(QStringLiteral("Parameters")), "ParametersGroupBox");
  auto* parametersLayout = new QVBoxLayout(parameters);
  DisplayTeardrop = Check("DisplayTeardrop", "Display Teardrop");
  AutoAdjust = Check("AutoAdjust", "Auto Adjust");
  parametersLayout->addWidget(DisplayTeardrop);
  parametersLayout->addWidget(AutoAdjust);
  parametersLayout->addStretch();
  layout->addWidget(parameters, 0, 0);

  auto* shape = Named(new QGroupBox(QStringLiteral("Shape")), "ShapeGroupBox");
  auto* shapeLayout = new QGridLayout(shape);
  for (int s = 0; s < 3; ++s) {
    auto* panel = Named(new QPushButton(QString::fromLatin1(kShapeTexts[s])), kShapeNames[s][0]);
    panel->setFlat(true);
    panel->setCheckable(true);
    // Makes the three buttons act like radios. Qt applies this among buttons with the same parent,
    // which holds once the layout has placed them in the shape box.
    panel->setAutoExclusive(true);
    connect(panel, &QPushButton::clicked, this, [this, s] { TeardropShapeClick(s); });
    ShapePanels[static_cast<std::size_t>(s)] = panel;
    shapeLayout->addWidget(panel, 0, s);
  }
  LengthRatioEdit = Named(new QLineEdit, "LengthRatioEdit");
  WidthRatioEdit = Named(new QLineEdit, "WidthRatioEdit");
  shapeLayout->addWidget(NamedLabel("LengthRatioLabel", "Length Ratio"), 1, 0);
  shapeLayout->addWidget(LengthRatioEdit, 1, 1);
  shapeLayout->addWidget(NamedLabel("LengthPercentLabel", "%"), 1, 2);
  shapeLayout->addWidget(NamedLabel("WidthRatioLabel", "Width Ratio"), 2, 0);
  shapeLayout->addWidget(WidthRatioEdit, 2, 1);
  shapeLayout->addWidget(NamedLabel("WidthPercentLabel", "%"), 2, 2);
  // Builds the up and down buttons for one ratio field and stores them in the members passed by
  // reference. The row must be that of the field, and column 3 lies just after the percent sign.
  const auto arrows = [this, shapeLayout](int row, QLineEdit* edit, const char* upName, const char* downName,
                                          bool floorZero, QToolButton*& up, QToolButton*& down) {
    up = Named(new QToolButton, upName);
    up->setArrowType(Qt::UpArrow);
    down = Named(new QToolButton, downName);
    down->setArrowType(Qt::DownArrow);
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(up);
    pair->addWidget(down);
    shapeLayout->addLayout(pair, row, 3);
    // The field and the floor flag are captured by value, since the parameters of this lambda no
    // longer exist when a click arrives.
    connect(up, &QToolButton::clicked, this, [this, edit, floorZero] { RatioArrowClick(edit, 1, floorZero); });
    connect(down, &QToolButton::clicked, this, [this, edit, floorZero] { RatioArrowClick(edit, -1, floorZero); });
    // The form leaves both arrows disabled; their handlers stand ready.
    up->setEnabled(false);
    down->setEnabled(false);
  };
  // The length ratio is given the floor at zero and the width ratio is not; RatioArrowClick
  // applies it.
  arrows(1, LengthRatioEdit, "LengthRatioUpButton", "LengthRatioDownButton", true, LengthRatioUpButton,
         LengthRatioDownButton);
  arrows(2, WidthRatioEdit, "WidthRatioUpButton", "WidthRatioDownButton", false, WidthRatioUpButton,
         WidthRatioDownButton);
  layout->addWidget(shape, 0, 1);

  auto* preview = Named(new QGroupBox(QStringLiteral("Preview")), "PreviewGroupBox");
  auto* previewLayout = new QHBoxLayout(preview);
  // Each picture is drawn once, here. Choosing a shape later only shows or hides the labels.
  for (int s = 0; s < 3; ++s) {
    auto* image = Named(new QLabel, kShapeNames[s][1]);
    image->setPixmap(TeardropPicture(s));
    ShapeImages[static_cast<std::size_t>(s)] = image;
    previewLayout->addWidget(image);
  }
  layout->addWidget(preview, 1, 0, 1, 2);
  // The empty third row takes the spare height, so the groups above keep their size when the
  // dialog grows.
  layout->setRowStretch(2, 1);
  return page;
}

// Called once, from the constructor. The pages must exist before any handler can run, since the
// handlers reach straight for controls that the page builders create.
void TFrmPreferencesDialog::BuildForm() {
  setWindowTitle(QStringLiteral("Preferences"));
  auto* root = new QVBoxLayout(this);
  PageControl = Named(new QTabWidget, "PageControl");
  // The order of the tabs is fixed by SetActiveLanguage, which gives its first four captions to
  // tabs 0 to 3.
  PageControl->addTab(BuildGeneralPage(), QStringLiteral("Genral"));
  PageControl->addTab(BuildDisplayPage(), QStringLiteral("Display"));
  PageControl->addTab(BuildShowHidePage(), QStringLiteral("Show / Hide"));
  PageControl->addTab(BuildTeardropPage(), QStringLiteral("Teardrops"));
  root->addWidget(PageControl);
  auto* buttons = new QHBoxLayout;
  SetToDefaultsButton = Named(new QPushButton(QStringLiteral("Set To Defaults")), "SetToDefaultsButton");
  SaveButton = Named(new QPushButton(QStringLiteral("Save...")), "SaveButton");
  LoadButton = Named(new QPushButton(QStringLiteral("Load...")), "LoadButton");
  ApplyButton = Named(new QPushButton(QStringLiteral("Apply")), "ApplyButton");
  OKButton = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  for (QPushButton* b : {SetToDefaultsButton, SaveButton, LoadButton}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {ApplyButton, OKButton, CancelButton}) buttons->addWidget(b);
  root->addLayout(buttons);
  connect(SetToDefaultsButton, &QPushButton::clicked, this, [this] { SetToDefaultsButtonClick(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
  connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplySettings(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  // Closes without reading the controls. Settings already passed on by Apply or Save stay with the
  // caller.
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // The OK action is also handed over as the dialog's key action, so it follows the same path as
  // the button.
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { OKButtonClick(); });
}

// Works in three layers: captions from the table by object name, captions by position for the tabs
// and object kinds, then a few fixed texts. The fixed texts come last because they replace
// captions set before them.
void TFrmPreferencesDialog::SetActiveLanguage(std::string_view language) {
  ApplyDialogCaptions(*this, language, kPreferencesCaptions);
  // The tab ids come first, followed by four ids per kind in kKinds order. The callback relies on
  // this layout to tell from the index alone what a caption belongs to.
  std::vector<std::uint32_t> ids = {1172, 1203, 1214, 3091};
  for (const TKindGroup& kind : kKinds) ids.insert(ids.end(), std::begin(kind.Ids), std::end(kind.Ids));
  platform::ApplyCaptions(platform::CaptionFamily::Board, language, ids,
                          [this](std::size_t index, const std::string& caption) {
                            if (index < 4) {
                              PageControl->setTabText(static_cast<int>(index), Q(caption));
                              return;
                            }
                            // Takes off the four tabs and then splits by four. Index 14 gives kind
                            // 10 / 4 = 2, Pads, and item 10 % 4 = 2, which is the radio
                            // "PadsRadioGroup1", Draft.
                            const TKindGroup& kind = kKinds[(index - 4) / 4];
                            const std::size_t item = (index - 4) % 4;
                            const QString name = QString::fromLatin1(kind.Name);
                            if (item == 0) {
                              // Used without a null check, because BuildShowHidePage creates a box
                              // for every row of kKinds under this same name.
                              findChild<QGroupBox*>(name)->setTitle(Q(caption));
                            } else if (auto* radio = findChild<QRadioButton*>(name + QString::number(item - 1))) {
                              radio->setText(Q(caption));
                            }
                          });
  platform::CaptionTable captions;
  // The table is loaded here just to learn whether this language has one. If it does not load, the
  // fixed texts below are skipped, so the form does not end up with a few translated texts among
  // untranslated ones.
  if (platform::LoadCaptionTable(platform::CaptionFamily::Board, language, captions) !=
      platform::CaptionLoad::Loaded)
    return;
  const bool simple = platform::SameText(language, "SimpleChinese");
  if (simple || platform::SameText(language, "TraditionalChinese")) {
    findChild<QGroupBox*>(QStringLiteral("PolygonsRadioGroup"))
        ->setTitle(simple ? QStringLiteral("多边形") : QStringLiteral("多邊形"));
    findChild<QGroupBox*>(QStringLiteral("SmartCopperRadioGroup"))
        ->setTitle(simple ? QStringLiteral("智能覆铜") : QStringLiteral("智能覆銅"));
    RmDup->setText(simple ? QStringLiteral("删除环路重复布线") : QStringLiteral("刪除環路重複布線"));
    StretchTracesCheckBox->setText(simple ? QStringLiteral("在移动的时候伸展布线")
                                          : QStringLiteral("在移動的時候伸展布線"));
  } else if (platform::SameText(language, "English")) {
    StretchTracesCheckBox->setText(QStringLiteral("Stretch Traces During Move"));
  }
}

// May be called with null settings: the working copy then keeps its present values and
// ApplySettings has no one to hand them to. The two pointers are kept and not copied, so the
// settings and the flag must outlive their use by the dialog.
void TFrmPreferencesDialog::Init(TPCBiniData* settings, std::uint8_t* changedFlag, std::string_view language) {
  // Kept as an own string because a view may refer to text that is gone by the time
  // SystemPanelClick needs the language.
  Language = std::string(language);
  ChangedFlag = changedFlag;
  SetActiveLanguage(language);
  Target = settings;
  if (settings != nullptr) WorkingCopy->Assign(settings);
  // Must follow the copy above, as the controls are filled from the working copy and not from the
  // caller's object.
  SettingsToControls(*WorkingCopy);
}

// Overwrites what the user has entered, so unsaved edits in the controls are lost when defaults or
// a profile are shown. ControlsToSettings is its counterpart, and a new setting needs a line in
// both.
void TFrmPreferencesDialog::SettingsToControls(const TPCBiniData& s) {
  CursorTypeComboBox->setCurrentIndex(s.GetCursorType());
  RotationStepEdit->setText(AngleQ(s.GetRotationStep()));
  PlowThroughPolygonsCheckBox->setChecked(s.GetPlowThroughPolygons() == 1);
  RestrictCheckBox->setChecked(s.GetRestrictTo9045() == 1);
  SmartComponentNudgeCheckBox->setChecked(s.GetSmartComponentNudge() == 1);
  StretchTracesCheckBox->setChecked(s.GetStretchTraces() == 1);
  RepourComboBox->setCurrentIndex(s.GetRepourMode());
  SnapToCenterCheckBox->setChecked(s.GetSnapToCenter() == 1);
  GenralProtectCheckBox->setChecked(s.GetProtectLockedObjects() == 1);
  GenralClickCheckBox->setChecked(s.GetClickClearsSelection() == 1);
  // Relies on Select ignoring unknown modes: an out-of-range value in the settings leaves the
  // group's present choice in place.
  Select(OnlineDRCRadioGroup, s.GetOnlineDRCMode());
  Select(LineAngleRadioGroup, s.GetLineAngleMode());
  RmDup->setChecked(s.GetRemoveDuplicates() == 1);
  ShowTestPointsCheckBox->setChecked(s.GetShowTestPoints() == 1);
  ShowOriginMarkerCheckBox->setChecked(s.GetShowOriginMarker() == 1);
  ShowStatusCheckBox->setChecked(s.GetShowStatusInfo() == 1);
  ShowPadNetsCheckBox->setChecked(s.GetDisplayPadsNet() == 1);
  ShowPadNumbersCheckBox->setChecked(s.GetDisplayPadsNumber() == 1);
  ShowViaNetsCheckBox->setChecked(s.GetDisplayViasNet() == 1);
  DisplaySingleCheckBox->setChecked(s.GetSingleLayerMode() == 1);
  DisplayTransparentCheckBox->setChecked(s.GetTransparentLayer() == 1);
  DragScreenDisplayCheckBox->setChecked(s.GetDragScreen() == 1);
  ShowAllPinsCheckBox->setChecked(s.GetShowAllPins() == 1);
  LayerDefaultColorCheckBox->setChecked(s.GetDefaultColorEnable() == 1);
  LeftBGColorPanel->SetColor(s.GetLeftBackgroundColor());
  CreateImportReportCheckBox->setChecked(s.GetCreateImportReport() == 1);
  // Without a draw mode object the twelve groups keep what they show.
  if (const TPCBDrawMode* modes = s.GetDrawMode())
    for (int k = 0; k < kKindCount; ++k) Select(ModeGroups[static_cast<std::size_t>(k)], (modes->*kKinds[k].Get)());
  DisplayTeardrop->setChecked(s.GetDisplayTeardrop() == 1);
  AutoAdjust->setChecked(s.GetTeardropAutoAdjust() == 1);
  // Goes through the click handler so that the button, the preview and TeardropShape change
  // together. A style above 2 has no button and becomes 0: a stored 5 shows Default and is written
  // as 0 on the next apply.
  TeardropShapeClick(s.GetTeardropStyle() <= 2 ? s.GetTeardropStyle() : 0);
  LengthRatioEdit->setText(QString::number(s.GetTeardropLengthRatio()));
  WidthRatioEdit->setText(QString::number(s.GetTeardropWidthRatio()));
}

// Input that cannot be used leaves the earlier value of that setting in place and raises no
// message, so one bad field does not stop the others from being taken.
void TFrmPreferencesDialog::ControlsToSettings(TPCBiniData& s) {
  // With nothing selected the index is -1, which would become 255 as a byte. The stored type is
  // kept instead.
  if (CursorTypeComboBox->currentIndex() >= 0)
    s.SetCursorType(static_cast<std::uint8_t>(CursorTypeComboBox->currentIndex()));
  std::int32_t step = 0;
  // The step is taken over only if the text reads as an angle; otherwise the 0 set above never
  // reaches the settings.
  if (ReadAngle(RotationStepEdit->text(), step)) s.SetRotationStep(step);
  s.SetPlowThroughPolygons(Flag(PlowThroughPolygonsCheckBox));
  s.SetRestrictTo9045(Flag(RestrictCheckBox));
  s.SetSmartComponentNudge(Flag(SmartComponentNudgeCheckBox));
  s.SetStretchTraces(Flag(StretchTracesCheckBox));
  if (RepourComboBox->currentIndex() >= 0) s.SetRepourMode(static_cast<std::uint8_t>(RepourComboBox->currentIndex()));
  s.SetSnapToCenter(Flag(SnapToCenterCheckBox));
  s.SetProtectLockedObjects(Flag(GenralProtectCheckBox));
  s.SetClickClearsSelection(Flag(GenralClickCheckBox));
  s.SetOnlineDRCMode(Index(OnlineDRCRadioGroup));
  s.SetLineAngleMode(Index(LineAngleRadioGroup));
  s.SetRemoveDuplicates(Flag(RmDup));
  s.SetShowTestPoints(Flag(ShowTestPointsCheckBox));
  s.SetShowOriginMarker(Flag(ShowOriginMarkerCheckBox));
  s.SetShowStatusInfo(Flag(ShowStatusCheckBox));
  s.SetSingleLayerMode(Flag(DisplaySingleCheckBox));
  s.SetTransparentLayer(Flag(DisplayTransparentCheckBox));
  s.SetDragScreen(Flag(DragScreenDisplayCheckBox));
  s.SetLeftBackgroundColor(LeftBGColorPanel->Color());
  s.SetCreateImportReport(Flag(CreateImportReportCheckBox));
  // These switches live in the draw mode object, so none of them is written when there is none.
  // SettingsToControls reads the first five through the settings object.
  if (TPCBDrawMode* modes = s.GetDrawMode()) {
    modes->SetDisplayPadsNet(Flag(ShowPadNetsCheckBox));
    modes->SetDisplayPadsNumber(Flag(ShowPadNumbersCheckBox));
    modes->SetDisplayViasNet(Flag(ShowViaNetsCheckBox));
    modes->SetShowAllPins(Flag(ShowAllPinsCheckBox));
    modes->SetLayerDefaultColor(Flag(LayerDefaultColorCheckBox));
    for (int k = 0; k < kKindCount; ++k) (modes->*kKinds[k].Set)(Index(ModeGroups[static_cast<std::size_t>(k)]));
  }
  s.SetDisplayTeardrop(Flag(DisplayTeardrop));
  s.SetTeardropAutoAdjust(Flag(AutoAdjust));
  // Not read from the buttons: TeardropShape holds the number last given to TeardropShapeClick,
  // and that is between 0 and 2 for both of its callers.
  s.SetTeardropStyle(static_cast<std::uint8_t>(TeardropShape));
  // Returns the typed number if it is whole and from 1 to high, and the current setting otherwise.
  // The text "150" is taken as a length ratio, limit 1000, but leaves the width ratio unchanged,
  // limit 100.
  const auto ratio = [](const QLineEdit* edit, std::int32_t high, std::int32_t current) {
    QString text = edit->text();
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    if (!IsWholeText(text)) return current;
    // A number too long for 64 bits converts to 0, which the lower limit of 1 then turns down.
    const long long value = text.trimmed().toLongLong();
    return value >= 1 && value <= high ? static_cast<std::int32_t>(value) : current;
  };
  s.SetTeardropLengthRatio(ratio(LengthRatioEdit, 1000, s.GetTeardropLengthRatio()));
  s.SetTeardropWidthRatio(ratio(WidthRatioEdit, 100, s.GetTeardropWidthRatio()));
}

// Used by Apply, OK and Save. The controls must be read first, because the caller receives a copy
// of the whole working copy and not of single fields.
void TFrmPreferencesDialog::ApplySettings() {
  ControlsToSettings(*WorkingCopy);
  if (Target != nullptr) Target->Assign(WorkingCopy.get());
  // Set on every apply, without comparing old and new values. It is never cleared here, so the
  // caller has to reset it before relying on it.
  if (ChangedFlag != nullptr) *ChangedFlag = 1;
}

void TFrmPreferencesDialog::OKButtonClick() {
  ApplySettings();
  done(QDialog::Accepted);
}

// The caller's settings stay as they are until Apply, OK or Save, so Cancel still drops the
// defaults.
void TFrmPreferencesDialog::SetToDefaultsButtonClick() {
  WorkingCopy->SetDefaults();
  SettingsToControls(*WorkingCopy);
}

// Changes the radios alone; the draw modes follow when ControlsToSettings reads the groups.
void TFrmPreferencesDialog::AllModesClick(int mode) {
  for (QButtonGroup* group : ModeGroups) Select(group, mode);
}

// Steps the number in the field by one and leaves the settings alone. Text that is not a whole
// number, or is too long to convert, stays as typed.
void TFrmPreferencesDialog::RatioArrowClick(QLineEdit* edit, int step, bool floorZero) {
  QString text = edit->text();
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  if (!IsWholeText(text)) return;
  bool ok = false;
  const long long value = text.trimmed().toLongLong(&ok);
  if (!ok) return;
  // Stops the down arrow at zero when a floor is asked for: "1" becomes "0", and a further click
  // does nothing. Stepping up from a negative number is still allowed.
  if (floorZero && step < 0 && value <= 0) return;
  const long long next = value + step;
  // The ratios are 32-bit settings: a step past that range is not taken.
  if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min()) return;
  // The narrower limits of each ratio are not checked here but in ControlsToSettings, so the field
  // can show a 0 that will not be stored.
  edit->setText(QString::number(next));
}

// Serves both the shape buttons and SettingsToControls, which keeps the stored number, the marked
// button and the visible preview in step.
void TFrmPreferencesDialog::TeardropShapeClick(int shape) {
  TeardropShape = shape;
  for (int s = 0; s < 3; ++s) {
    QPushButton* panel = ShapePanels[static_cast<std::size_t>(s)];
    // Qt does not let the checked button of an exclusive set be unchecked directly. Going from
    // shape 0 to 2, panel 0 stays checked in the first round and is released when panel 2 is
    // checked in the last.
    panel->setChecked(s == shape);
    panel->setStyleSheet(s == shape ? QStringLiteral("border: 1px solid black;") : QStringLiteral("border: none;"));
    ShapeImages[static_cast<std::size_t>(s)]->setVisible(s == shape);
  }
}

// Starts the chooser from the working copy's colour and puts the result on the panel only.
// ControlsToSettings takes it from the panel, so the working copy changes at the next apply.
void TFrmPreferencesDialog::LeftBGColorPanelClick() {
  std::int32_t color = WorkingCopy->GetLeftBackgroundColor();
  // With no chooser installed, the panel is simply given the working copy's colour.
  if (ChooseColor) ChooseColor(color);
  LeftBGColorPanel->SetColor(color);
}

// The form is given the layer stack and system colour of the working copy, not those of Target. It
// runs modally on the stack, so the working copy outlives it.
void TFrmPreferencesDialog::SystemPanelClick() {
  TLayerandColorForm form(this);
  form.InitDialog(WorkingCopy->GetLayerStack(), WorkingCopy->GetSystemColor(), Language);
  form.exec();
}

// Applies before asking for a file, so the caller's settings and the changed flag are updated even
// if the user then cancels the chooser. This also makes the profile hold what the controls show.
void TFrmPreferencesDialog::SaveButtonClick() {
  while (true) {
    ApplySettings();
    if (!SaveFileChooser) return;
    const std::optional<std::string> path = SaveFileChooser();
    if (!path) return;
    // Tests the path with its extension already added, which is the file about to be written. A
    // new file is saved without a question.
    if (std::filesystem::exists(*path)) {
      const std::string name = std::filesystem::path(*path).filename().string();
      // Any answer but Yes starts the loop again, so the user can pick another name; cancelling
      // the chooser is the way out.
      if (platform::ConfirmYesNo(name + " already exist. \r\rDo you want to replace them?") != platform::MsgResult::Yes)
        continue;
    }
    WorkingCopy->SaveProfile(*path);
    return;
  }
}

// Separate from the button handler, so a profile can be loaded from a known path without a file
// dialog. The result tells whether the load succeeded.
bool TFrmPreferencesDialog::LoadPreferenceFile(const std::string& path) {
  const bool loaded = WorkingCopy->LoadProfile(path);
  // Runs after a failed load as well, so the controls match whatever the working copy holds at
  // that point.
  SettingsToControls(*WorkingCopy);
  return loaded;
}

void TFrmPreferencesDialog::LoadButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = "PCB Preference Files(*.PCBProf)|*PCBProf|All Files Format(*.*)|*.*";
  const std::optional<std::string> path = platform::ChooseOpenFile(request);
  // No path means the user cancelled, and both the working copy and the controls stay as they are.
  if (path) LoadPreferenceFile(*path);
}

}  // namespace board
