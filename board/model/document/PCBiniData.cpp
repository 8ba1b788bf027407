/*
 * Holds the board editor's preferences in memory and moves them between two stores: the "brevan"
 * element of the XML settings file and a fixed-layout binary profile. Construction sets defaults
 * and then reads the XML; destruction writes it back unless the mode is 0. The stores overlap in
 * part: language, display and layer colours and DragScreen go through the XML, teardrop options
 * and editing switches such as SnapToCenter through the profile, the cursor type and the pad and
 * via label switches through both. Both loads take in the whole source before changing a setting,
 * so one that cannot be read leaves the settings as they were.
 */
#include "board/model/document/PCBiniData.h"

#include <filesystem>
#include <span>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/SysConf.h"
#include "platform/Texts.h"

namespace board {

namespace {

// An empty text is not "true", so a switch element without text reads as off.
bool IsTrue(const std::string& text) { return platform::SameText(text, "true"); }
// Any non-zero value is written as "true", so a switch holding 2 comes back as 1 after a save and
// a load.
const char* BoolText(std::uint8_t value) { return value != 0 ? "true" : "false"; }

// The colours and switches of the "SystemColor" element, in the order they are written.
struct TColorKey {
  const char* Name;
  // Pointers to the accessors let one table drive both directions: the writer calls Get, the
  // reader calls Set. A new colour needs one more row here and no other change in the reader or
  // the writer.
  TColorValue (TPCBsystemColor::*Get)() const;
  void (TPCBsystemColor::*Set)(TColorValue);
};
// Same scheme as the colour table, kept apart because these values travel as "true" or "false" and
// not as decimal numbers.
struct TSwitchKey {
  const char* Name;
  std::uint8_t (TPCBsystemColor::*Get)() const;
  void (TPCBsystemColor::*Set)(std::uint8_t);
};

// The names are the element names in the settings file, matched exactly by the reader. Their
// spelling, "VisbleGrid1Color" and "HightlightColor" included, is part of the format: with a
// changed name, the value in an existing file would no longer be found.
constexpr TColorKey kColorKeys[] = {
    {"SigflyColor", &TPCBsystemColor::GetSigflyColor, &TPCBsystemColor::SetSigflyColor},
    {"DRCErrorMarkersColor", &TPCBsystemColor::GetDRCErrorMarkersColor, &TPCBsystemColor::SetDRCErrorMarkersColor},
    {"SelectionsColor", &TPCBsystemColor::GetSelectionsColor, &TPCBsystemColor::SetSelectionColor},
    {"VisbleGrid1Color", &TPCBsystemColor::GetVisbleGrid1Color, &TPCBsystemColor::SetVisbleGrid1Color},
    {"VisbleGrid2Color", &TPCBsystemColor::GetVisbleGrid2Color, &TPCBsystemColor::SetVisbleGrid2Color},
    {"PadHoleColor", &TPCBsystemColor::GetPadHoleColor, &TPCBsystemColor::SetPadHoleColor},
    {"ViaHoleColor", &TPCBsystemColor::GetViaHoleColor, &TPCBsystemColor::SetViaHoleColor},
    {"HightlightColor", &TPCBsystemColor::GetHightlightColor, &TPCBsystemColor::SetHightlightColor},
    {"BoardLineColor", &TPCBsystemColor::GetBoardLineColor, &TPCBsystemColor::SetBoardLineColor},
    {"BoardAreaColor", &TPCBsystemColor::GetBoardAreaColor, &TPCBsystemColor::SetBoardAreaColor},
    {"SheetLineColor", &TPCBsystemColor::GetSheetLineColor, &TPCBsystemColor::SetSheetLineColor},
    {"SheetAreaColor", &TPCBsystemColor::GetSheetAreaColor, &TPCBsystemColor::SetSheetAreaColor},
    {"WorkspaceStartColor", &TPCBsystemColor::GetWorkspaceStartColor, &TPCBsystemColor::SetWorkspaceStartColor},
    {"WorkspaceEndColor", &TPCBsystemColor::GetWorkspaceEndColor, &TPCBsystemColor::SetWorkspaceEndColor},
    {"CopperColor", &TPCBsystemColor::GetCopperColor, &TPCBsystemColor::SetCopperColor},
};
constexpr TSwitchKey kSwitchKeys[] = {
    {"Sigflyshow", &TPCBsystemColor::GetSigflyShow, &TPCBsystemColor::SetSigflyShow},
    {"DRCerrorMarkersshow", &TPCBsystemColor::GetDRCErrorMarkersShow, &TPCBsystemColor::SetDRCErrorMarkersShow},
    {"VisbleGrid1show", &TPCBsystemColor::GetVisbleGrid1Show, &TPCBsystemColor::SetVisbleGrid1Show},
    {"VisbleGrid2show", &TPCBsystemColor::GetVisbleGrid2Show, &TPCBsystemColor::SetVisbleGrid2Show},
    {"PadHoleshow", &TPCBsystemColor::GetPadHoleShow, &TPCBsystemColor::SetPadHoleShow},
    {"ViaHoleshow", &TPCBsystemColor::GetViaHoleShow, &TPCBsystemColor::SetViaHoleShow},
    {"DesignatorShow", &TPCBsystemColor::GetDesignatorShow, &TPCBsystemColor::SetDesignatorShow},
    {"CommentShow", &TPCBsystemColor::GetCommentShow, &TPCBsystemColor::SetCommentShow},
    {"CopperColorEnable", &TPCBsystemColor::GetCopperColorEnable, &TPCBsystemColor::SetCopperColorEnable},
};

// The number in the name is one less than the index the layer stack takes: "Layer0" holds the
// colour of GetLayer(1).
std::string LayerElementName(std::int32_t k) { return "Layer" + platform::IntToStr(k); }

// Lowest byte first, whatever the byte order of the machine, so that profiles can be exchanged.
// 900000 is 0x000DBBA0 and is stored as A0 BB 0D 00.
void PutI32(std::uint8_t* at, std::int32_t value) {
  // The shifts work on the unsigned form, so a negative value keeps its bit pattern: -1 becomes
  // four bytes of FF.
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
// The inverse of PutI32; the bytes are widened to unsigned before the shift so that a high top
// byte does not shift into a sign bit.
std::int32_t GetI32(const std::uint8_t* at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

}  // namespace

TPCBiniData::TPCBiniData(std::uint8_t mode, std::string programFolder)
    : Mode(mode),
      ProgramFolder(std::move(programFolder)),
      LayerStack(std::make_unique<TLayerStack>()),
      SystemColor(std::make_unique<TPCBsystemColor>()),
      DrawMode(std::make_unique<TPCBDrawMode>()) {
  // The defaults must come before the load, because the load leaves alone most settings that the
  // file does not mention: without a "mousecusorType" element the cursor type stays at the 1 set
  // here. Both calls use the three objects made in the initializer list.
  SetDefaults();
  LoadFromSysConf();
}

TPCBiniData::~TPCBiniData() {
  // The members are still alive in the destructor's body, so the save can read the colours and
  // draw modes. Its result is dropped; a damaged or unwritable file is reported by the save
  // itself.
  if (Mode != 0) SaveToSysConf();
}

// Repeats the values of the member initializers in the class. Since the constructor calls this,
// the values here are the ones that hold after construction; a changed default belongs in both
// places.
void TPCBiniData::SetDefaults() {
  Language = plEnglish;
  LineAngleMode = 0;
  OnlineDRCMode = 3;
  SnapToCenter = 1;
  SmartComponentNudge = 0;
  RemoveDuplicates = 1;
  ProtectLockedObjects = 1;
  ClickClearsSelection = 0;
  ReservedValue1 = 300;
  // In 1/10000 degree, so 900000 is a step of 90 degrees.
  RotationStep = 900000;
  CursorType = 1;
  PlowThroughPolygons = 0;
  ReservedByte1 = 0;
  RestrictTo9045 = 0;
  RepourMode = 0;
  ReservedValue2 = 5000;
  ReservedBytes2To9 = {0, 1, 1, 1, 1, 0, 1, 1};
  SingleLayerMode = 0;
  TransparentLayer = 0;
  DragScreen = 0;
  ShowTestPoints = 1;
  ShowOriginMarker = 0;
  ShowStatusInfo = 1;
  ReservedByte10 = 2;
  ReservedValue3 = 2;
  ReservedValue4 = 4;
  DrawMode->Reset();
  LeftBackgroundColor = RGB(255, 255, 255);
  CreateImportReport = 0;
  DisplayTeardrop = 1;
  TeardropAutoAdjust = 1;
  TeardropLengthRatio = 100;
  TeardropWidthRatio = 100;
  TeardropStyle = 0;
}

void TPCBiniData::Assign(const TPCBiniData* source) {
  // Besides nil, a copy onto itself is turned away before the owned objects are asked to assign
  // from themselves.
  if (source == nullptr || source == this) return;
  // Mode and ProgramFolder are not copied: they say where and whether this instance saves. A mode
  // 0 copy therefore stays one that does not write the settings file, even after taking the values
  // of the live instance.
  Language = source->Language;
  LineAngleMode = source->LineAngleMode;
  OnlineDRCMode = source->OnlineDRCMode;
  SnapToCenter = source->SnapToCenter;
  SmartComponentNudge = source->SmartComponentNudge;
  RemoveDuplicates = source->RemoveDuplicates;
  ProtectLockedObjects = source->ProtectLockedObjects;
  ClickClearsSelection = source->ClickClearsSelection;
  ReservedValue1 = source->ReservedValue1;
  RotationStep = source->RotationStep;
  CursorType = source->CursorType;
  StretchTraces = source->StretchTraces;
  PlowThroughPolygons = source->PlowThroughPolygons;
  ReservedByte1 = source->ReservedByte1;
  RestrictTo9045 = source->RestrictTo9045;
  RepourMode = source->RepourMode;
  ReservedValue2 = source->ReservedValue2;
  ReservedBytes2To9 = source->ReservedBytes2To9;
  SingleLayerMode = source->SingleLayerMode;
  TransparentLayer = source->TransparentLayer;
  DragScreen = source->DragScreen;
  // The owned objects are copied by content, not by pointer, so each instance keeps its own and
  // editing a copy leaves the source's colours alone.
  LayerStack->Assign(source->LayerStack.get());
  SystemColor->Assign(source->SystemColor.get());
  // The colour table's assignment leaves the flying-line switch; the settings copy it.
  SystemColor->SetSigflyShow(source->SystemColor->GetSigflyShow());
  ShowTestPoints = source->ShowTestPoints;
  ShowOriginMarker = source->ShowOriginMarker;
  ShowStatusInfo = source->ShowStatusInfo;
  ReservedByte10 = source->ReservedByte10;
  DrawMode->Assign(source->DrawMode.get());
  LeftBackgroundColor = source->LeftBackgroundColor;
  CreateImportReport = source->CreateImportReport;
  DisplayTeardrop = source->DisplayTeardrop;
  TeardropAutoAdjust = source->TeardropAutoAdjust;
  TeardropLengthRatio = source->TeardropLengthRatio;
  TeardropWidthRatio = source->TeardropWidthRatio;
  TeardropStyle = source->TeardropStyle;
}

std::string TPCBiniData::SettingsPath() const {
  return ProgramFolder.empty() ? platform::SysConfPath() : platform::SysConfPathIn(ProgramFolder);
}

void TPCBiniData::LoadFromSysConf() {
  const std::string path = SettingsPath();
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined is treated like
  // a missing file, and the settings keep their present values without a message.
  if (!std::filesystem::is_regular_file(path, ec)) return;
  platform::SysConfDocument document;
  if (document.Load(path) != platform::SysConfState::Loaded) {
    platform::ShowMessage(document.Message());
    return;
  }
  ReadBoardElement(document);
}

void TPCBiniData::ReadBoardElement(const platform::SysConfDocument& document) {
  // A missing element reads as one with no text and no children.
  const pugi::xml_node brevan = document.FindElement("brevan");

  // Unlike most settings, this one is set even when its element is missing: no text reads as off,
  // replacing whatever value the draw modes had.
  DrawMode->SetLayerDefaultColor(IsTrue(platform::ElementText(brevan.child("DefaultColorEnable"))) ? 1 : 0);

  // The name look-up leaves the language alone when it does not know the name, so English is set
  // first. A missing or unknown name thus ends as English and not as the language held before.
  Language = plEnglish;
  SetLanguageName(platform::ElementText(brevan.child("Language")));

  // The walk goes over the file's children, not over the key tables: a colour or switch that is
  // absent keeps its value, an unknown name is passed over, and of two elements with the same name
  // the later one wins.
  for (pugi::xml_node child = brevan.child("SystemColor").first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    const std::string text = platform::ElementText(child);
    for (const TColorKey& key : kColorKeys) {
      std::int32_t value;
      // The name is compared first, so the text is parsed just for a matching key, and value is
      // read only after a successful parse. A text that is not a number leaves the colour as it
      // was.
      if (name == key.Name && platform::TryStrToInt(text, value)) (*SystemColor.*key.Set)(value);
    }
    for (const TSwitchKey& key : kSwitchKeys)
      if (name == key.Name) (*SystemColor.*key.Set)(IsTrue(text) ? 1 : 0);
  }

  for (pugi::xml_node child = brevan.child("pcbinidata").first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    // Worked out for each child before its name is known; the cursor type below does not use it
    // and parses the text as a number instead.
    const std::uint8_t on = IsTrue(platform::ElementText(child)) ? 1 : 0;
    if (name == "CreateImportReport") {
      CreateImportReport = on;
    } else if (name == "displayPadsNet") {
      DrawMode->SetDisplayPadsNet(on);
    } else if (name == "displayPadsNumber") {
      DrawMode->SetDisplayPadsNumber(on);
    } else if (name == "displayViasNet") {
      DrawMode->SetDisplayViasNet(on);
    } else if (name == "DragScreen") {
      DragScreen = on;
    } else if (name == "mousecusorType") {
      // Not a number (an empty text among them) counts as 0; the low byte is kept.
      std::int32_t value = 0;
      if (!platform::TryStrToInt(platform::ElementText(child), value)) value = 0;
      CursorType = static_cast<std::uint8_t>(value & 0xFF);
    }
  }

  // k runs over as many indices as the element has children, whatever their names;
  // indices from 73 on name no layer, so the count stops there (each look-up walks
  // the children, and a file may hold many).
  const pugi::xml_node layers = brevan.child("LayerStack");
  std::int32_t childCount = 0;
  for (pugi::xml_node child = layers.first_child(); child && childCount < kLayerCount; child = child.next_sibling())
    if (child.type() == pugi::node_element) ++childCount;
  // With three children the names tried are "Layer0" to "Layer2", in that order and wherever they
  // stand in the element; a child named "Layer5" would not be reached. The writer numbers its
  // children without gaps, so its own output is read back in full.
  for (std::int32_t k = 0; k < childCount; ++k) {
    const pugi::xml_node layer = layers.child(LayerElementName(k).c_str());
    std::int32_t value;
    // A missing layer element gives a null node, whose "Color" child has no text; it fails to
    // parse and the layer keeps its colour.
    if (!platform::TryStrToInt(platform::ElementText(layer.child("Color")), value)) continue;
    if (TLayer* target = LayerStack->GetLayer(k + 1)) target->SetColor(value);
  }
}

bool TPCBiniData::SaveToSysConf() const {
  const std::string path = SettingsPath();
  std::error_code ec;
  // The settings file is not created here: when it is missing the save returns false without a
  // message.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // The file is loaded again and the board element is updated inside it, because the save writes
  // the whole document: what other parts of the program keep there has to be carried along.
  platform::SysConfDocument document;
  if (document.Load(path) != platform::SysConfState::Loaded) {
    // Rewriting a damaged file would lose whatever else it holds: it stays for the user to mend.
    platform::ShowMessage(document.Message() + " The board settings were not saved.");
    return false;
  }
  WriteBoardElement(document);
  std::string error;
  if (!document.Save(path, &error)) {
    platform::ShowMessage("The settings file " + path + " cannot be written: " + error);
    return false;
  }
  return true;
}

void TPCBiniData::WriteBoardElement(platform::SysConfDocument& document) const {
  using platform::ChildElement;
  using platform::SetElementText;
  // The element is made when the document has none, so a settings file without board preferences
  // gains them on the first save.
  pugi::xml_node brevan = document.Element("brevan");
  SetElementText(ChildElement(brevan, "Language"), GetLanguageName());
  SetElementText(ChildElement(brevan, "DefaultColorEnable"), BoolText(GetDefaultColorEnable()));
  pugi::xml_node colors = ChildElement(brevan, "SystemColor");
  // Colours are written as decimal numbers, the form that the reader's TryStrToInt takes back.
  for (const TColorKey& key : kColorKeys)
    SetElementText(ChildElement(colors, key.Name), platform::IntToStr((*SystemColor.*key.Get)()));
  for (const TSwitchKey& key : kSwitchKeys)
    SetElementText(ChildElement(colors, key.Name), BoolText((*SystemColor.*key.Get)()));
  pugi::xml_node options = ChildElement(brevan, "pcbinidata");
  SetElementText(ChildElement(options, "CreateImportReport"), BoolText(CreateImportReport));
  SetElementText(ChildElement(options, "displayPadsNet"), BoolText(GetDisplayPadsNet()));
  SetElementText(ChildElement(options, "displayPadsNumber"), BoolText(GetDisplayPadsNumber()));
  SetElementText(ChildElement(options, "displayViasNet"), BoolText(GetDisplayViasNet()));
  SetElementText(ChildElement(options, "mousecusorType"), platform::IntToStr(CursorType));
  SetElementText(ChildElement(options, "DragScreen"), BoolText(DragScreen));
  pugi::xml_node layers = ChildElement(brevan, "LayerStack");
  // Each index gets an element, with no gaps in the numbering, because the reader uses the number
  // of children as its upper bound.
  for (std::int32_t k = 0; k < kLayerCount; ++k) {
    const TLayer* layer = LayerStack->GetLayer(k + 1);
    // A layer that the stack does not have is written with colour 0 so that the numbering stays
    // complete.
    SetElementText(ChildElement(ChildElement(layers, LayerElementName(k)), "Color"),
                   platform::IntToStr(layer != nullptr ? layer->GetColor() : 0));
  }
}

// Lays the settings out at fixed offsets: single bytes for switches, four bytes for numbers, the
// last byte at 57 for a length of 58. ApplyProfileRecord must use the same offsets, so the two
// change together. Language, LineAngleMode, RemoveDuplicates, StretchTraces, DragScreen,
// CreateImportReport and LeftBackgroundColor have no place here, and loading a profile leaves them
// alone.
TPCBiniData::TProfileRecord TPCBiniData::GetProfileRecord() const {
  TProfileRecord r{};
  r[0] = OnlineDRCMode;
  r[1] = SnapToCenter;
  r[2] = SmartComponentNudge;
  r[3] = ProtectLockedObjects;
  r[4] = ClickClearsSelection;
  PutI32(&r[5], ReservedValue1);
  PutI32(&r[9], RotationStep);
  r[13] = PlowThroughPolygons;
  r[14] = ReservedByte1;
  r[15] = RestrictTo9045;
  r[16] = RepourMode;
  PutI32(&r[17], ReservedValue2);
  // The eight reserved bytes are split in the record: ReservedByte2 to 5 lie at 21 to 24 and
  // ReservedByte6 to 9 at 27 to 30, with the two layer display switches between them.
  for (std::size_t i = 0; i < 4; ++i) r[21 + i] = ReservedBytes2To9[i];
  r[25] = SingleLayerMode;
  r[26] = TransparentLayer;
  for (std::size_t i = 0; i < 4; ++i) r[27 + i] = ReservedBytes2To9[4 + i];
  r[31] = GetDisplayPadsNet();
  r[32] = GetDisplayPadsNumber();
  r[33] = GetDisplayViasNet();
  r[34] = ShowTestPoints;
  r[35] = ShowOriginMarker;
  r[36] = ShowStatusInfo;
  r[37] = ReservedByte10;
  PutI32(&r[38], ReservedValue3);
  PutI32(&r[42], ReservedValue4);
  r[46] = CursorType;
  r[47] = DisplayTeardrop;
  r[48] = TeardropAutoAdjust;
  PutI32(&r[49], TeardropLengthRatio);
  PutI32(&r[53], TeardropWidthRatio);
  r[57] = TeardropStyle;
  return r;
}

// Writes straight into the fields and the live draw modes, with no way back, so it is called only
// after the whole profile has been read without failure.
void TPCBiniData::ApplyProfileRecord(const TProfileRecord& r) {
  OnlineDRCMode = r[0];
  SnapToCenter = r[1];
  SmartComponentNudge = r[2];
  ProtectLockedObjects = r[3];
  ClickClearsSelection = r[4];
  ReservedValue1 = GetI32(&r[5]);
  RotationStep = GetI32(&r[9]);
  PlowThroughPolygons = r[13];
  ReservedByte1 = r[14];
  RestrictTo9045 = r[15];
  RepourMode = r[16];
  ReservedValue2 = GetI32(&r[17]);
  for (std::size_t i = 0; i < 4; ++i) ReservedBytes2To9[i] = r[21 + i];
  SingleLayerMode = r[25];
  TransparentLayer = r[26];
  for (std::size_t i = 0; i < 4; ++i) ReservedBytes2To9[4 + i] = r[27 + i];
  // These three switches live in the draw modes and not in this class, so the draw modes must
  // already have their final content when this runs.
  DrawMode->SetDisplayPadsNet(r[31]);
  DrawMode->SetDisplayPadsNumber(r[32]);
  DrawMode->SetDisplayViasNet(r[33]);
  ShowTestPoints = r[34];
  ShowOriginMarker = r[35];
  ShowStatusInfo = r[36];
  ReservedByte10 = r[37];
  ReservedValue3 = GetI32(&r[38]);
  ReservedValue4 = GetI32(&r[42]);
  CursorType = r[46];
  DisplayTeardrop = r[47];
  TeardropAutoAdjust = r[48];
  TeardropLengthRatio = GetI32(&r[49]);
  TeardropWidthRatio = GetI32(&r[53]);
  TeardropStyle = r[57];
}

std::string TPCBiniData::ProfileBytes() const {
  platform::RecordWriter writer;
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kProfileMagic.data()), kProfileMagic.size()));
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kProfileBanner.data()), kProfileBanner.size()));
  // The magic's 4 bytes and the banner's 46 fill offsets 0 to 49; this zero is at 50 and the line
  // feed at 51, the offset where the loader looks for it. A banner of another length would make
  // the loader turn the file down.
  writer.U8(0);
  writer.U8(0x0A);
  writer.U8(kProfileSettingsTag);
  writer.BeginRecord();
  writer.Bytes(GetProfileRecord());
  writer.EndBody();
  // The draw modes follow the settings body but come before the end tag, since the loader searches
  // for their record between those two points.
  DrawMode->SaveToFile(writer);
  writer.U8(kProfileSettingsEndTag);
  const auto& data = writer.Data();
  return std::string(data.begin(), data.end());
}

bool TPCBiniData::SaveProfile(const std::string& path) const {
  const std::string bytes = ProfileBytes();
  std::string error;
  if (!platform::SaveFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                &error)) {
    platform::ShowMessage("The file " + path + " cannot be written: " + error);
    return false;
  }
  return true;
}

bool TPCBiniData::LoadProfile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileBytes(path, bytes, &error)) {
    platform::ShowMessage("The file " + path + " cannot be read: " + error);
    return false;
  }
  // The view borrows the bytes of the local vector, which outlives the call; the path goes along
  // to name the file in messages.
  return LoadProfileBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

bool TPCBiniData::LoadProfileBytes(std::string_view bytes, const std::string& source) {
  const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // Checked before the reader is set up, so a file that is too short for the magic, an empty one
  // included, gets the format message as well.
  if (!bytes.starts_with(kProfileMagic)) {
    platform::ShowMessage(kProfileFormatError);
    return false;
  }
  platform::RecordReader reader(data, std::string(kProfileFormatError), source);
  reader.Skip(kProfileLineFeedOffset);
  const std::uint8_t lineFeed = reader.U8();
  // Tested before the byte is judged: a file that ends before offset 51 is reported, while one
  // with another byte there is turned down silently below.
  if (reader.Failed()) {
    platform::ShowMessage(reader.Error());
    return false;
  }
  if (lineFeed != 0x0A) return false;

  // Read whole before anything is applied: the last settings record and the last
  // draw-mode record of the file are what a load leaves.
  TProfileRecord record{};
  bool haveRecord = false;
  // Starts as a copy of the live draw modes, so that whatever the file does not set keeps its
  // present value when the copy is assigned back.
  TPCBDrawMode modes;
  modes.Assign(DrawMode.get());
  bool haveModes = false;
  while (!reader.Failed() && reader.Peek()) {
    // A byte that is not the settings tag is stepped over one at a time. A file with the right
    // header but no settings record therefore ends the loop without a failure; nothing is applied
    // and the result is true.
    if (reader.U8() != kProfileSettingsTag) continue;
    if (!reader.OpenRecord("profile settings")) break;
    reader.Bytes(record);
    haveRecord = true;
    reader.EndBody();
    while (!reader.Failed()) {
      // A settings section may hold several draw-mode records; the search goes from one to the
      // next until the end tag or a failure stops it.
      const std::uint8_t tag = reader.SkipToTag(std::array{TPCBDrawMode::kOpenTag, kProfileSettingsEndTag});
      if (tag == TPCBDrawMode::kOpenTag) {
        // The load stands on the left of the || so that it runs for each record; the other way
        // round, one success would skip the later loads and leave their bytes unread.
        haveModes = modes.LoadFromFile(reader) || haveModes;
      } else {
        break;
      }
    }
    reader.CloseRecord();
  }
  // Leaving here drops the local record and the local draw modes, so a failure late in the file
  // does not leave half a profile applied.
  if (reader.Failed()) {
    platform::ShowMessage(reader.Error());
    return false;
  }
  // The copy differs from the live draw modes only in the kinds' modes that the file set.
  if (haveModes) DrawMode->Assign(&modes);
  // Must follow the assignment of the draw modes: the copy still carries the old pad and via label
  // switches, and assigning it afterwards could undo the ones taken from the record.
  if (haveRecord) ApplyProfileRecord(record);
  return true;
}

std::string TPCBiniData::GetLanguageName() const { return platform::LanguageName(Language); }

void TPCBiniData::SetLanguageName(std::string_view name) { platform::FindLanguage(name, Language); }

TPCBDrawMode* TPCBiniData::GetDrawMode(TPCBDrawMode* fallback) const { return DrawMode ? DrawMode.get() : fallback; }

std::uint8_t TPCBiniData::GetReservedByte(int index) const {
  // Index 2 is element 0 of the array and index 9 is element 7.
  return index >= 2 && index <= 9 ? ReservedBytes2To9[static_cast<std::size_t>(index - 2)] : 0;
}

std::uint8_t TPCBiniData::GetDisplayPadsNet() const { return DrawMode ? DrawMode->GetDisplayPadsNet() : 0; }
std::uint8_t TPCBiniData::GetDisplayViasNet() const { return DrawMode ? DrawMode->GetDisplayViasNet() : 0; }
std::uint8_t TPCBiniData::GetDisplayPadsNumber() const { return DrawMode ? DrawMode->GetDisplayPadsNumber() : 0; }
std::uint8_t TPCBiniData::GetShowAllPins() const { return DrawMode ? DrawMode->GetShowAllPins() : 0; }
std::uint8_t TPCBiniData::GetDefaultColorEnable() const { return DrawMode ? DrawMode->GetLayerDefaultColor() : 0; }

// The setters change memory alone; the values reach the settings file or a profile when one of the
// save methods or the destructor runs.
void TPCBiniData::SetLanguage(std::uint8_t value) { StoreChanged(Language, value); }
void TPCBiniData::SetLineAngleMode(std::uint8_t value) { StoreChanged(LineAngleMode, value); }
void TPCBiniData::SetOnlineDRCMode(std::uint8_t value) { StoreChanged(OnlineDRCMode, value); }
void TPCBiniData::SetSnapToCenter(std::uint8_t value) { StoreChanged(SnapToCenter, value); }
void TPCBiniData::SetSmartComponentNudge(std::uint8_t value) { StoreChanged(SmartComponentNudge, value); }
void TPCBiniData::SetRemoveDuplicates(std::uint8_t value) { StoreChanged(RemoveDuplicates, value); }
void TPCBiniData::SetProtectLockedObjects(std::uint8_t value) { StoreChanged(ProtectLockedObjects, value); }
void TPCBiniData::SetClickClearsSelection(std::uint8_t value) { StoreChanged(ClickClearsSelection, value); }
void TPCBiniData::SetReservedValue1(std::int32_t value) { StoreChanged(ReservedValue1, value); }
void TPCBiniData::SetRotationStep(std::int32_t value) { StoreChanged(RotationStep, value); }
void TPCBiniData::SetCursorType(std::uint8_t value) { StoreChanged(CursorType, value); }
void TPCBiniData::SetStretchTraces(std::uint8_t value) { StoreChanged(StretchTraces, value); }
void TPCBiniData::SetPlowThroughPolygons(std::uint8_t value) { StoreChanged(PlowThroughPolygons, value); }
void TPCBiniData::SetReservedByte1(std::uint8_t value) { StoreChanged(ReservedByte1, value); }
void TPCBiniData::SetRestrictTo9045(std::uint8_t value) { StoreChanged(RestrictTo9045, value); }
void TPCBiniData::SetRepourMode(std::uint8_t value) { StoreChanged(RepourMode, value); }
void TPCBiniData::SetReservedValue2(std::int32_t value) { StoreChanged(ReservedValue2, value); }
void TPCBiniData::SetReservedByte(int index, std::uint8_t value) {
  // Takes the same range as GetReservedByte; an index outside 2 to 9 is ignored.
  if (index >= 2 && index <= 9) StoreChanged(ReservedBytes2To9[static_cast<std::size_t>(index - 2)], value);
}
void TPCBiniData::SetSingleLayerMode(std::uint8_t value) { StoreChanged(SingleLayerMode, value); }
void TPCBiniData::SetTransparentLayer(std::uint8_t value) { StoreChanged(TransparentLayer, value); }
void TPCBiniData::SetDragScreen(std::uint8_t value) { StoreChanged(DragScreen, value); }
void TPCBiniData::SetShowTestPoints(std::uint8_t value) { StoreChanged(ShowTestPoints, value); }
void TPCBiniData::SetShowOriginMarker(std::uint8_t value) { StoreChanged(ShowOriginMarker, value); }
void TPCBiniData::SetShowStatusInfo(std::uint8_t value) { StoreChanged(ShowStatusInfo, value); }
void TPCBiniData::SetReservedByte10(std::uint8_t value) { StoreChanged(ReservedByte10, value); }
void TPCBiniData::SetReservedValue3(std::int32_t value) { StoreChanged(ReservedValue3, value); }
void TPCBiniData::SetReservedValue4(std::int32_t value) { StoreChanged(ReservedValue4, value); }
void TPCBiniData::SetLeftBackgroundColor(TColorValue value) { StoreChanged(LeftBackgroundColor, value); }
void TPCBiniData::SetCreateImportReport(std::uint8_t value) { StoreChanged(CreateImportReport, value); }
void TPCBiniData::SetDisplayTeardrop(std::uint8_t value) { StoreChanged(DisplayTeardrop, value); }
void TPCBiniData::SetTeardropAutoAdjust(std::uint8_t value) { StoreChanged(TeardropAutoAdjust, value); }
void TPCBiniData::SetTeardropLengthRatio(std::int32_t value) { StoreChanged(TeardropLengthRatio, value); }
void TPCBiniData::SetTeardropWidthRatio(std::int32_t value) { StoreChanged(TeardropWidthRatio, value); }
void TPCBiniData::SetTeardropStyle(std::uint8_t value) { StoreChanged(TeardropStyle, value); }
void TPCBiniData::SetDisplayPadsNet(std::uint8_t value) {
  // This switch and the four after it are stored in the draw modes, so the change is also seen by
  // code that holds the pointer from GetDrawMode.
  if (DrawMode) DrawMode->SetDisplayPadsNet(value);
}
void TPCBiniData::SetDisplayViasNet(std::uint8_t value) {
  if (DrawMode) DrawMode->SetDisplayViasNet(value);
}
void TPCBiniData::SetDisplayPadsNumber(std::uint8_t value) {
  if (DrawMode) DrawMode->SetDisplayPadsNumber(value);
}
void TPCBiniData::SetShowAllPins(std::uint8_t value) {
  if (DrawMode) DrawMode->SetShowAllPins(value);
}
void TPCBiniData::SetDefaultColorEnable(std::uint8_t value) {
  if (DrawMode) DrawMode->SetLayerDefaultColor(value);
}

}  // namespace board
