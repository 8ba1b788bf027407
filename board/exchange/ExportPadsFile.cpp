// The PADS PowerPCB V2007.0 ASCII export of TExportPcbToAsscii: the entry, the
// line writer, the units and levels, the names the file gives the free-pad
// component and the footprints, and the sections without part data (header,
// *PCB*, *LINES* with the board outline, *VIA*, the *ROUTE* frame, *POUR*,
// *MISC*, *END*). The part sections lie in ExportPadsParts.cpp, the signals of
// *ROUTE* in PadsExportTrack.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <numbers>
#include <span>
#include <unordered_set>

#include "board/exchange/ExportIndex.h"
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/PadsExportShared.h"
#include "board/exchange/PadsExportTrack.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/NumberText.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Builds a PADS ASCII file as one string in memory and saves it in a single step. WritePadsFile
// calls WritePadsSections, which first prepares the names (PadsNames) and the level list
// (PadsLayers, with PadsLevels as its reverse) and then appends the sections in file order. The
// preparation has to come first, because the sections take their levels and names from it and must
// agree with the LAYER DATA written near the end. The section writers only append to the string,
// mostly through WritePadsLine or a shape writer.
constexpr std::int32_t kLastCopperCode = 48;
// Codes 65 to 73 follow the copper levels and are listed whether enabled or not; PadsLayerType
// gives their types.
constexpr std::int32_t kFirstExtraCode = 65;
constexpr std::int32_t kLastExtraCode = 73;
// Copper is filled up to this many levels with disabled layers. Boards with 2 or 12 enabled copper
// layers therefore both have their first extra layer at level 22, provided the stack holds enough
// copper layers.
constexpr std::int32_t kLeastCopperLevels = 21;

std::string Int(std::int64_t value) { return platform::IntToStr(value); }

// "<base><n>" for the smallest n = 0, 1, ... that `taken` does not hold.
std::string FirstFreeName(const std::string& base, const std::unordered_set<std::string>& taken) {
  // Ends because the set is finite. The set must hold folded names, as the candidate is folded
  // before the test; the name returned keeps its case. If Component0 is in use, the result is
  // Component1.
  for (std::int64_t n = 0;; ++n) {
    std::string name = base + Int(n);
    if (taken.count(platform::FoldedText(name)) == 0) return name;
  }
}

}  // namespace

// Chooses the names the file gives to the free-pad component, its footprint and every footprint in
// use. The result is built in a local object and replaces PadsNames only at the end, so a throw on
// the way leaves the former names in place.
void TExportPcbToAsscii::PreparePadsNames() {
  auto names = std::make_unique<TPadsExportNames>();
  const TPCBComponentClass* components = Database != nullptr ? AllComponentsOf(*Database) : nullptr;
  const TPCBComponent* free = components != nullptr ? components->FindComponentByID(0) : nullptr;
  const TFotrelDatabase* library = Database != nullptr ? &Database->GetFootprintLibrary() : nullptr;
  if (free != nullptr) {
    names->HasFreeComponent = true;
    if (const TFootprint* own = free->GetFootprint(); own != nullptr && library != nullptr) {
      std::unordered_set<std::string> taken;
      for (std::int32_t i = 0; i < library->GetFootprintCount(); ++i) {
        const TFootprint* other = library->GetFootprint(i);
        // The free component's own footprint is left out of the set, so that its present name does
        // not block a candidate. All other library footprints count, used or not.
        if (other != nullptr && other->GetId() != own->GetId()) taken.insert(platform::FoldedText(other->GetName()));
      }
      names->FreeFootprintID = own->GetId();
      names->FreeFootprintName = FirstFreeName("FootPrint", taken);
    }
    std::unordered_set<std::string> taken;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* other = components->GetComponent(i);
      // The placeholder's own designator is not collected either; only the other components'
      // designators restrict the choice.
      if (other != nullptr && other->GetID() != free->GetID())
        taken.insert(platform::FoldedText(other->GetDesignator().GetText()));
    }
    names->FreeDesignator = FirstFreeName("Component", taken);
    for (std::int32_t i = 0; i < free->GetPadCount(); ++i) {
      const TElecPad* pad = free->GetPad(i);
      // Keyed by the object that GetPad() returns, so if two pads share one, the later position
      // replaces the earlier.
      if (pad != nullptr && pad->GetPad() != nullptr) names->FreePadPlaces[pad->GetPad()] = pad->GetPosition();
    }
  }

  // One name per footprint that a component uses, in identifier order: without
  // spaces, and made unique (ignoring case) by a suffix where two would meet.
  if (components != nullptr && library != nullptr) {
    // Gathers the identifiers in use first, so that unused library footprints neither get a name
    // nor force a suffix on one that is used.
    std::unordered_set<std::int32_t> used;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      if (component != nullptr && component->GetFootprint() != nullptr) used.insert(component->GetFootprint()->GetId());
    }
    std::vector<const TFootprint*> footprints;
    for (std::int32_t i = 0; i < library->GetFootprintCount(); ++i) {
      const TFootprint* footprint = library->GetFootprint(i);
      if (footprint != nullptr && used.count(footprint->GetId()) != 0) footprints.push_back(footprint);
    }
    // Identifier order makes the suffixes independent of the library's order. The sort is stable,
    // so among equal identifiers the first in the library comes first and is the one that gets the
    // name.
    std::stable_sort(footprints.begin(), footprints.end(),
                     [](const TFootprint* a, const TFootprint* b) { return a->GetId() < b->GetId(); });
    std::unordered_set<std::string> taken;
    for (const TFootprint* footprint : footprints) {
      if (names->FootprintNames.count(footprint->GetId()) != 0) continue;
      // The free component's footprint keeps the name chosen above; the others lose their spaces,
      // which can make two different names equal.
      std::string base = footprint->GetId() == names->FreeFootprintID ? names->FreeFootprintName
                                                                       : StripSpaces(footprint->GetName());
      // A name that was empty or held nothing but spaces would leave no text to refer to.
      if (base.empty()) base = "FootPrint";
      std::string name = base;
      // With "SOT 23" as identifier 4 and "SOT23" as identifier 9, the first becomes SOT23 and the
      // second SOT23_2. The suffixed name is tested as well, so if SOT23_2 is taken the search
      // goes on to SOT23_3.
      for (std::int64_t n = 2; taken.count(platform::FoldedText(name)) != 0; ++n) name = base + "_" + Int(n);
      taken.insert(platform::FoldedText(name));
      names->FootprintNames.emplace(footprint->GetId(), name);
    }
  }
  PadsNames = std::move(names);
}

// ---- lines, units, levels ----

void TExportPcbToAsscii::WritePadsLine(std::string& file, std::string_view text, bool emptyLine) {
  // A blank line has to be asked for with the flag, and the text is then ignored. Empty text
  // without the flag writes nothing at all, not even a line end.
  if (emptyLine) {
    file.append("\r\n");
    return;
  }
  if (text.empty()) return;
  file.append(text);
  file.append("\r\n");
}

// The conversion depends on the board's unit name, so all lengths of one file must go through it
// with the same setting. Without a board the value is returned unchanged.
std::int64_t TExportPcbToAsscii::ToPadsUnits(std::int64_t value) const {
  if (Database == nullptr) return value;
  return PadsBasicUnits(value, Database->GetBoardOption().GetUnitName());
}

std::int32_t TExportPcbToAsscii::PadsLevel(std::int32_t code) const {
  // A code without a level goes to level 1; the 0 that PadsLevels holds for it marks "not listed"
  // and is not passed on.
  return IsPadsListed(code) ? PadsLevels[code] : 1;
}

// The place of an enabled layer among the enabled ones, counted from 1: with codes 1, 2 and 48
// enabled, code 48 gives 3. A disabled, absent or out-of-range code gives -2. FillPadsLayers lists
// enabled copper in the same ascending order.
std::int32_t TExportPcbToAsscii::CopperLayerOrdinal(std::int32_t code) const {
  if (Database == nullptr) return -2;
  const TLayerStack& stack = Database->GetLayerStack();
  std::int32_t count = 0;
  for (std::int32_t c = 1; c <= stack.GetCount(); ++c) {
    const TLayer* layer = stack.GetLayer(c);
    const bool enabled = layer != nullptr && layer->GetEnabled() == 1;
    if (enabled) ++count;
    if (c == code) return enabled ? count : -2;
  }
  return -2;
}

// Both ends belong to the range, so first equal to last can count one layer; a reversed range
// counts none.
std::int32_t TExportPcbToAsscii::CountUsedLayersInRange(std::int32_t first, std::int32_t last) const {
  if (Database == nullptr || last < first) return 0;
  const TLayerStack& stack = Database->GetLayerStack();
  std::int32_t count = 0;
  for (std::int32_t c = first; c <= last; ++c) {
    const TLayer* layer = stack.GetLayer(c);
    if (layer != nullptr && layer->GetEnabled() == 1) ++count;
  }
  return count;
}

std::int32_t TExportPcbToAsscii::CountUsedCopperLayers() const {
  return Database == nullptr ? 0 : CountUsedLayersInRange(1, kLastCopperCode);
}

// Decides the level numbers of the whole file: a layer's level is its place in PadsLayers counted
// from 1, and PadsLevels finds it by layer code. The groups must be added in this order, since
// each one's levels start where the previous group ended.
void TExportPcbToAsscii::FillPadsLayers() {
  PadsLayers.clear();
  // Gives slots for codes 0 to 74, all 0 for "no level yet", which also clears the levels of an
  // earlier export.
  PadsLevels.assign(kLastExtraCode + 2, 0);
  if (Database == nullptr) return;
  const TLayerStack& stack = Database->GetLayerStack();
  auto add = [&](const TLayer* layer) {
    PadsLayers.push_back(layer);
    const std::int32_t code = layer->GetCode();
    // The layer was just appended, so the list's size is its level. A code met again keeps its
    // first level.
    if (code >= 0 && code < static_cast<std::int32_t>(PadsLevels.size()) && PadsLevels[code] == 0)
      PadsLevels[code] = static_cast<std::int32_t>(PadsLayers.size());
  };
  // Enabled copper comes first so that its levels run from 1 without gaps. With codes 1, 2 and 48
  // enabled, the bottom layer is level 3, and the disabled code 3 follows as level 4.
  for (std::int32_t c = 1; c <= kLastCopperCode; ++c) {
    const TLayer* layer = stack.GetLayer(c);
    if (layer != nullptr && layer->GetEnabled() == 1) add(layer);
  }
  // Stops as soon as the list holds 21 layers; a board with 21 or more enabled copper layers adds
  // no disabled one.
  for (std::int32_t c = 1; c <= kLastCopperCode && static_cast<std::int32_t>(PadsLayers.size()) < kLeastCopperLevels;
       ++c) {
    const TLayer* layer = stack.GetLayer(c);
    if (layer != nullptr && layer->GetEnabled() != 1) add(layer);
  }
  for (std::int32_t c = kFirstExtraCode; c <= kLastExtraCode; ++c) {
    if (const TLayer* layer = stack.GetLayer(c)) add(layer);
  }
  // After the fixed levels, which keep their numbers: a mechanical layer's drawing
  // (a footprint's fab or courtyard lines) needs a level of its own in readers.
  for (std::int32_t c = kFirstMechanical; c <= kLastMechanical; ++c) {
    const TLayer* layer = stack.GetLayer(c);
    if (layer != nullptr && (layer->GetEnabled() == 1 || DecalsDrawOn(c))) add(layer);
  }
}

// ---- entry ----

bool TExportPcbToAsscii::WritePadsFile(const std::string& fileName, std::string& message) {
  // Reports failure through the return value and the message; the message is cleared first, so
  // after success it is empty.
  message.clear();
  if (Database == nullptr) {
    message = "There is no board to export.";
    return false;
  }
  std::string file;
  try {
    // All text is made before the disk is touched, so an exception here leaves an existing file as
    // it was. Only the last part of the path is passed on, as the job name.
    WritePadsSections(file, std::filesystem::path(fileName).filename().string());
  } catch (const std::exception& error) {
    message = "Cannot write " + fileName + ": " + error.what();
    return false;
  }
  std::string reason;
  // Points into the string's own buffer, so the string must not change until the save has
  // finished.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  if (!platform::SaveFileAtomic(fileName, std::span<const std::uint8_t>(bytes, file.size()), &reason)) {
    message = "Cannot write " + fileName + ": " + reason;
    return false;
  }
  return true;
}

void TExportPcbToAsscii::WritePadsSections(std::string& file, std::string_view jobName) {
  // Dropped before and after the export, so that no lookup from an earlier state of the board is
  // used and none remains. If a section throws, the reset at the end is not reached, but the next
  // export starts with this one.
  Lookups.reset();
  // Names and levels must be ready before the first section: *LINES* already asks for levels, and
  // *ROUTE* is handed both the names and the layer list.
  PreparePadsNames();
  FillPadsLayers();
  WritePadsHeader(file);
  WritePadsPcb(file, jobName);
  WritePadsLines(file);
  WritePadsVias(file);
  WritePadsPartDecals(file);
  WritePadsPartTypes(file);
  WritePadsParts(file);
  WritePadsRoute(file);
  WritePadsPours(file);
  WritePadsMisc(file);
  WritePadsEnd(file);
  Lookups.reset();
}

// ---- sections without part data ----

void TExportPcbToAsscii::WritePadsHeader(std::string& file) {
  WritePadsLine(file, "!PADS-POWERPCB-V2007.0-BASIC! DESIGN DATABASE ASCII FILE 1.0");
}

void TExportPcbToAsscii::WritePadsPcb(std::string& file, std::string_view jobName) {
  if (Database == nullptr) return;
  const TPCBBoardOption& option = Database->GetBoardOption();
  const TPoint origin = Database->GetOrigin();
  auto line = [&](std::string_view text) { WritePadsLine(file, text); };
  line("*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN");
  // The blank line needs the flag; the short helper above would write nothing for an empty text.
  WritePadsLine(file, "", true);
  // Only the unit name "mm" selects metric; every other name is written as 0, mils.
  line(std::string("UNITS        ") + (option.GetUnitName() == "mm" ? "1" : "0") +
       "              2=Inches 1=Metric 0=Mils");
  line("USERGRID     " + Int(option.GetSnapX()) + " " + Int(option.GetSnapY()) + "  Space between USER grid points");
  // Counts enabled copper layers only. The disabled ones that FillPadsLayers adds to fill up the
  // levels do not raise this number.
  line("MAXIMUMLAYER " + Int(CountUsedCopperLayers()) + "              Maximum routing layer ");
  line("WORKLEVEL    1              Level items will be created on");
  line("DISPLAYLEVEL 1              toggle for displaying working level last");
  line("LAYERPAIR    1      2       Layer pair used to route connection");
  line("VIAMODE      A              Type of via to use when routing between layers");
  line("LINEWIDTH    381000         Width items will be created with");
  line("TEXTSIZE     3810000 381000  Height and LineWidth text will be created with");
  line("JOBTIME      29             Amount of time spent on this PCB design");
  line("DOTGRID      " + Int(option.GetVisibleGrid2()) + " " + Int(option.GetVisibleGrid1()) +
       "  Space between graphic dots");
  line("SCALE        13.409          Scale of window expansion");
  line("ORIGIN       " + Int(origin.X) + " " + Int(origin.Y) + "  User defined origin location");
  line("WINDOWCENTER 296483545 453910527  Point defining the center of the window");
  line("BACKUPTIME   20             Number of minutes between database backups");
  line("ALLSIGONOFF  1              All signal nets displayed on/off");
  line("REFNAMESIZE  3810000 381000  Height and LineWidth used by part ref. names");
  line("HIGHLIGHT    0              Highlight nets flag");
  line("JOBNAME      " + std::string(jobName));
  line("CONCOL 1");
  line("FBGCOL 1 0");
  // These lines do not depend on the board and are written as they stand. The fixed text is split
  // into two lists because FANOUTGRID, which takes board values, lies between them.
  static const char* const kFixed[] = {
      "HATCHGRID    381000         Copper pour hatching grid",
      "TEARDROP     2713690        Teardrop tracks",
      "THERLINEWID  571500         Copper pour thermal line width",
      "PSVIAGRID    952500 952500  Push & Shove Via Grid",
      "PADFILLWID   381000         CAM finger pad fill width",
      "THERSMDWID   381000         Copper pour thermal line width for SMD",
      "MINHATAREA   0              Minimum hatch area",
      "MINHATAREA   0              Minimum hatch area",
      "HATCHMODE    0              Hatch generation mode",
      "HATCHDISP    0              Hatch display flag",
      "DRILLHOLE    228600         Drill hole checking spacing",
      "MITRERADII   0.5 1.0 1.5 2.0 2.5 3.0 3.5",
      "MITRETYPE    1              Mitring type",
      "HATCHRAD     0.500000       Hatch outline smoothing radius",
      "MITREANG     180 180 180 180 180 180 90",
      "HATCHANG     0              Hatch angle",
      "THERFLAGS    0              Copper pour thermal line flags",
      "DRLOVERSIZE  114300         Drill oversize for plated holes",
      "PLANERAD     0.000000       Plane outline smoothing radius",
      "PLANEFLAGS   OUTLINE THERMALS Y Y Y N N Y Y Y N N Y Y N Y Y N N N   Plane and Test Points flags",
      "COMPHEIGHT   0              Board Top Component Height Restriction",
      "KPTHATCHGRID 3810000        Copper pour hatching grid",
      "BOTCMPHEIGHT 0              Board Bottom Component Height Restriction",
  };
  for (const char* text : kFixed) line(text);
  line("FANOUTGRID   " + Int(option.GetComponentX()) + " " + Int(option.GetComponentY()) + "  Fanout grid");
  static const char* const kTail[] = {
      "FANOUTLENGTH 9525000        Maximum fanout length",
      "ROUTERFLAGS  83879441       Autorouter specific flags",
      "VERIFYFLAGS  1861           Verify Design flags",
      "FABCHKFLAGS  3967           Fabrication checks flags",
      "ATMAXSIZE    114300         Acid Traps Maximum Size",
      "ATMAXANGLE   161999820      Acid Traps Maximum Angle",
      "SLMINCOPPER  114300         Slivers Minimum Copper",
      "SLMINMASK    114300         Slivers Minimum Mask",
      "STMINCLEAR   5              Starved Thermal Minimum Clearance",
      "STMINSPOKES  4              Starved Thermal Minimum Spokes",
      "TPMINWIDTH   114300         Minimum Trace Width",
      "TPMINSIZE    114300         Mimimum Pad Size",
      "SSMINGAP     114300         Silk Screen Over Pads Minimum Gap",
      "SBMINGAP     114300         Solder Bridges Minimum Gap",
      "SBLAYER      1              Solder Bridges Layer",
      "ARPTOM       114300         Pad To Mask Annular Ring",
      "ARPTOMLAYER  1              Pad To Mask Annular Ring Layer",
      "ARDTOM       114300         Drill To Mask Annular Ring",
      "ARDTOMLAYER  1              Drill To Mask Annular Ring Layer",
      "ARDTOP       114300         Drill To Pad Annular Ring",
      "ARDTOPLAYER  0              Drill To Pad Annular Ring Layer",
      "VIAPSPACING  3810000        Via patterns via spacing",
      "VIAPSHAPE    228600         Via patterns via to shape spacing",
      "VIAPTOTRACE  -1             Via patterns via to edge spacing",
      "VIAPFILL     1              Via patterns fill type",
      "VIAPSHSIG    NONE",
      "VIAPSHVIA    NONE",
      "VIAPFLAG     4              Via patterns flags",
      "PLNSEPGAP    228600         Plane separation gap",
      "IDFSHAPELAY  0              IDF shapes layer",
  };
  for (const char* text : kTail) line(text);
  WritePadsLine(file, "", true);
  line("TEARDROPDATA     90     90 ");
}

namespace {

// The angle of `p` about `centre`, tenths of a degree in [0, 3600).
std::int64_t TenthsAbout(TPoint centre, TPoint p) {
  // The coordinates are subtracted as doubles, so a large distance cannot overflow an integer.
  const double angle = std::atan2(static_cast<double>(p.Y) - centre.Y, static_cast<double>(p.X) - centre.X);
  std::int64_t tenths = std::llround(angle * 1800.0 / std::numbers::pi);
  // atan2 gives -180 to 180 degrees, so the lower half needs a turn added: a point straight below
  // the centre gives -900 and becomes 2700.
  if (tenths < 0) tenths += 3600;
  return tenths % 3600;
}

// Begin angle and signed sweep (positive counter-clockwise) of an arc element, in
// tenths of a degree; an arc that ends where it starts is a whole turn.
void ElementAngles(const TBasicLine& element, std::int64_t& begin, std::int64_t& sweep) {
  const TPoint centre = element.GetCenterPoint();
  begin = TenthsAbout(centre, element.GetStartPoint());
  const std::int64_t end = TenthsAbout(centre, element.GetEndPoint());
  const bool counter = element.GetArcDirection() == TBasicLine::kCounterClockwise;
  // The sweep is measured in the direction of travel. From 3000 to 600, counter-clockwise gives
  // -2400, which wraps to 1200; clockwise gives 2400, returned as -2400.
  std::int64_t turn = counter ? end - begin : begin - end;
  // The remainder of a negative number is negative in C++, so a turn is added before the second
  // remainder to land in 0 to 3599.
  turn = ((turn % 3600) + 3600) % 3600;
  // Ends that round to the same tenth of a degree look alike here, so they too count as a whole
  // turn.
  if (turn == 0) turn = 3600;
  sweep = counter ? turn : -turn;
}

// The corner lines of a contour, closed by its last element's end. In *LINES* an
// arc's corner is its start point with begin angle, sweep and the box of its
// circle, the arc running to the next corner; in *POUR* the arc is a line of its
// centre with begin angle and sweep between the corners of its two ends.
struct TContourCorners {
  // Holds corner and arc lines mixed, in writing order. The piece heads need the two counts
  // separately, so the size of this list must not be used as the number of corners.
  std::vector<std::string> Lines;
  std::int32_t Corners = 0;
  std::int32_t Arcs = 0;
};

// Every element contributes its start point, and the last one also its end. A square of four lines
// thus gives 5 corners, the fifth repeating the first. The elements must follow one another, since
// an element's end is written only as the start of the next.
TContourCorners ContourCorners(const TPCBBoardOutLine& contour, const TPadsShapeWriter& shapes, bool pour) {
  TContourCorners result;
  const std::int32_t count = contour.GetLineCount();
  for (std::int32_t k = 0; k < count; ++k) {
    const TBasicLine* element = contour.GetLine(k);
    if (element == nullptr) continue;
    std::string corner = shapes.XY(element->GetStartPoint());
    std::string arc;
    if (element->GetIsArc() == 1) {
      std::int64_t begin = 0, sweep = 0;
      ElementAngles(*element, begin, sweep);
      const TPoint c = element->GetCenterPoint();
      const std::int64_t r = element->GetRadius();
      if (pour) {
        // The arc gets a line of its own and leaves the corner line plain, so it is counted in
        // Arcs and not in Corners.
        arc = shapes.XY(c) + " " + Int(begin) + " " + Int(sweep);
      } else {
        // The box is the centre less and plus the radius: centre (100, 50) with radius 20 spans
        // 80, 30 to 120, 70 before conversion. Arcs stays 0 in this form.
        corner += " " + Int(begin) + " " + Int(sweep) + " " + shapes.U(c.X - r) + " " + shapes.U(c.Y - r) + " " +
                  shapes.U(c.X + r) + " " + shapes.U(c.Y + r);
      }
    }
    result.Lines.push_back(corner);
    ++result.Corners;
    // The arc line must come after its start corner and before the next element's corner, because
    // it is read as lying between the two.
    if (!arc.empty()) {
      result.Lines.push_back(arc);
      ++result.Arcs;
    }
  }
  // Searches backwards, since the last slots may be null; the closing corner comes from the last
  // element that exists. A contour without any element gets no corner.
  for (std::int32_t k = count - 1; k >= 0; --k) {
    if (const TBasicLine* last = contour.GetLine(k)) {
      result.Lines.push_back(shapes.XY(last->GetEndPoint()));
      ++result.Corners;
      break;
    }
  }
  return result;
}

// Writes the copper items and the board item of *LINES*. One object must serve the whole section,
// because its counter gives each item its own DRW name across nets, free shapes and the board. It
// keeps a reference to the exporter and must not outlive it.
class TLinesSection {
 public:
  TLinesSection(const TExportPcbToAsscii& writer, std::string& file) : Writer(writer), Shapes(writer, file) {}

  template <class Source>
  void WriteItems(const Source& source, const std::string& netName, bool arcsFirst) {
    // Arcs stand before the lines for free shapes and after them for a net; the flag changes only
    // this order, not what is written.
    if (arcsFirst) Arcs(source, netName);
    for (std::int32_t i = 0; i < Count(source, 1); ++i) {
      const TPCBLine* line = source.GetLine(i);
      if (line == nullptr) continue;
      Head(netName);
      // An open piece with two corners, the ends of the line. The width is converted by the shape
      // writer, as the coordinates are.
      Shapes.Line("COPOPN 2   " + Shapes.U(line->GetWidth()) + "  " + Level(line->GetLayer()));
      Shapes.LineCorners(*line);
      End();
    }
    if (!arcsFirst) Arcs(source, netName);
    for (std::int32_t i = 0; i < Count(source, 3); ++i) {
      const TPCBCircle* circle = source.GetCircle(i);
      if (circle == nullptr) continue;
      Head(netName);
      Shapes.Line("COPCIR 2   10  " + Level(circle->GetLayer()));
      Shapes.CircleCorners(circle->GetCenterX(), circle->GetCenterY(), circle->GetRadius());
      End();
    }
    for (std::int32_t i = 0; i < Count(source, 4); ++i) {
      const TPCBRectangle* rectangle = source.GetRectangle(i);
      if (rectangle == nullptr) continue;
      Head(netName);
      // Five corners for four sides: the first corner is repeated to close the shape.
      Shapes.Line("COPCLS 5   10 " + Level(rectangle->GetLayer()));
      Shapes.RectangleCorners(*rectangle);
      End();
    }
    for (std::int32_t i = 0; i < Count(source, 5); ++i) {
      const TPCBPolygon* polygon = source.GetPolygon(i);
      if (polygon == nullptr) continue;
      Head(netName);
      // One more than the number of points, for the closing corner: a triangle is announced with 4
      // corners. The count must match what PolygonCorners writes, or a reader would lose its
      // place.
      Shapes.Line("COPCLS " + Int(static_cast<std::int64_t>(polygon->GetPoints().size()) + 1) + "   10 " +
                  Level(polygon->GetLayer()));
      Shapes.PolygonCorners(*polygon);
      End();
    }
  }

  // The board outline ("CLOSED") and its cuts ("BRDCLS") as the pieces of one
  // board item, on level 0: the outline belongs to no layer.
  void WriteBoard(TBoardSystem& board) {
    std::vector<std::pair<std::string, const TPCBBoardOutLine*>> pieces;
    const TPCBBoardOutLine* outline = board.GetBoardOutLine();
    // Contours without elements are left out here, so the piece count in the item's head equals
    // the number of pieces that follow.
    if (outline->GetLineCount() > 0) pieces.emplace_back("CLOSED", outline);
    for (std::int32_t i = 0; i < board.GetOutLineCutCount(); ++i) {
      const TPCBBoardOutLine* cut = board.GetOutLineCut(i);
      if (cut != nullptr && cut->GetLineCount() > 0) pieces.emplace_back("BRDCLS", cut);
    }
    if (pieces.empty()) return;
    // Raised only after the test for an empty board, so a board without contours uses up no
    // number.
    ++Counter;
    Shapes.Line("DRW" + Int(Counter) + "      BOARD    0  0  " + Int(static_cast<std::int64_t>(pieces.size())) +
                "   0");
    for (const auto& [word, contour] : pieces) {
      const TContourCorners corners = ContourCorners(*contour, Shapes, false);
      // The corners are collected before this line is written, because the piece head must state
      // their number ahead of them.
      Shapes.Line(word + " " + Int(corners.Corners) + "   " + Shapes.U(contour->GetLineWidth()) + "  0");
      for (const std::string& line : corners.Lines) Shapes.Line(line);
    }
    End();
  }

 private:
  // The two overloads let WriteItems and Arcs serve a net and the free shapes alike. Nets are
  // asked by kind number, while the template maps the same numbers to separate calls: 1 line, 2
  // arc, 3 circle, 4 rectangle, 5 polygon.
  static std::int32_t Count(const TSingleNet& net, std::uint8_t kind) { return net.GetShapeCount(kind); }
  template <class Planar>
  static std::int32_t Count(const Planar& planar, std::uint8_t kind) {
    switch (kind) {
      case 1: return planar.GetLineCount();
      case 2: return planar.GetArcCount();
      case 3: return planar.GetCircleCount();
      case 4: return planar.GetRectangleCount();
      default: return planar.GetPolygonCount();
    }
  }

  template <class Source>
  void Arcs(const Source& source, const std::string& netName) {
    for (std::int32_t i = 0; i < Count(source, 2); ++i) {
      const TPCBArc* arc = source.GetArc(i);
      if (arc == nullptr) continue;
      Head(netName);
      Shapes.Line("COPOPN 2   " + Shapes.U(arc->GetWidth()) + "  " + Level(arc->GetLayer()));
      std::int64_t begin = 0, delta = 0;
      PadsArcAngles(*arc, begin, delta);
      Shapes.ArcCorners(*arc, begin, delta);
      End();
    }
  }

  std::string Level(std::int32_t code) const { return Int(Writer.PadsLevel(code)); }

  // Opens an item of one piece. The signal name is the last field and is left off, separator
  // included, for copper without a net.
  void Head(const std::string& netName) {
    ++Counter;
    std::string text = "DRW" + Int(Counter) + "      COPPER   0  0  1   0";
    if (!netName.empty()) text += " " + netName;
    Shapes.Line(text);
  }
  void End() { Shapes.Empty(); }

  const TExportPcbToAsscii& Writer;
  TPadsShapeWriter Shapes;
  // Head raises the counter before it uses it, so the first item is DRW2.
  std::int64_t Counter = 1;
};

}  // namespace

void TExportPcbToAsscii::WritePadsLines(std::string& file) {
  WritePadsLine(file, "*LINES*      LINES ITEMS");
  WritePadsLine(file, "", true);
  for (const char* remark : {"*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR", "*REMARK* .REUSE. INSTANCE RSIGNAL",
                             "*REMARK* PIECETYPE CORNERS WIDTHHGHT LEVEL RESTRICTIONS",
                             "*REMARK* XLOC YLOC BEGINANGLE DELTAANGLE",
                             "*REMARK* XLOC YLOC ORI LEVEL HEIGHT WIDTH MIRRORED HJUST VJUST"})
    WritePadsLine(file, remark);
  WritePadsLine(file, "", true);
  if (Database != nullptr) {
    TLinesSection section(*this, file);
    if (const TNetClass* nets = AllNetsOf(*Database)) {
      // Walks identifiers from 0, so copper of the "No Net" net comes first and, unlike in
      // *ROUTE*, is not skipped; it is written without a signal name.
      for (std::int32_t id = 0; id < nets->GetNetCount(); ++id) {
        const TSingleNet* net = Index().NetByID(static_cast<std::uint32_t>(id));
        if (net == nullptr) continue;
        section.WriteItems(*net, net->GetNetID() != 0 ? net->GetName() : std::string(), false);
      }
    }
    // Shapes outside any net come after those of the nets, and the board item comes last.
    const auto& planar = Database->GetPlanarSystem();
    if (planar.GetObjectCount() > 0) section.WriteItems(planar, std::string(), true);
    section.WriteBoard(Database->GetBoardSystem());
  }
  WritePadsLine(file, "", true);
}

void TExportPcbToAsscii::WritePadsVias(std::string& file) {
  WritePadsLine(file, "*VIA*  ITEMS");
  WritePadsLine(file, "", true);
  WritePadsLine(file, "*REMARK* NAME  DRILL STACKLINES [DRILL START] [DRILL END]");
  WritePadsLine(file, "*REMARK* LEVEL SIZE SHAPE [INNER DIAMETER]");
  WritePadsLine(file, "", true);
  if (Database != nullptr) {
    const TViaGroup& styles = Database->GetViaGroup();
    // A missing shape is written with size 0, so the three fixed stack lines below are present for
    // every style.
    auto size = [&](const TPan* shape) { return Int(ToPadsUnits(shape != nullptr ? shape->GetXSize() : 0)); };
    for (std::int32_t i = 0; i < styles.GetCount(); ++i) {
      const TVia* style = styles.GetVia(i);
      if (style == nullptr) continue;
      const bool through = style->GetThrough() == 1;
      // A style may name its layers in either order; the range count and the loop below need the
      // lower code first.
      const std::int32_t low = std::min(style->GetStartLayer(), style->GetEndLayer());
      const std::int32_t high = std::max(style->GetStartLayer(), style->GetEndLayer());
      std::string head = style->GetName() + "     " + Int(ToPadsUnits(style->GetHoleSize())) + " ";
      // A through via has just the three stack lines -2, -1 and 0. Any other adds one for each
      // enabled layer in its range and names its drill's ends: from the first to the third of
      // three enabled layers this gives 6, then 1 and 3.
      if (through)
        head += "3";
      else
        head += Int(3 + CountUsedLayersInRange(low, high)) + " " + Int(CopperLayerOrdinal(low)) + " " +
                Int(CopperLayerOrdinal(high));
      WritePadsLine(file, head);
      // A through via takes its top, inner and bottom shapes from layers 1, 0 and 48; any other
      // style uses its shape 0 for all three and details its own layers afterwards.
      const TPan* top = through ? style->GetLayerPan(1) : style->GetPan(0);
      const TPan* inner = through ? style->GetLayerPan(0) : style->GetPan(0);
      const TPan* bottom = through ? style->GetLayerPan(48) : style->GetPan(0);
      WritePadsLine(file, "-2 " + size(top) + " R");
      WritePadsLine(file, "-1 " + size(inner) + " R");
      WritePadsLine(file, "0 " + size(bottom) + " R");
      if (!through) {
        for (std::int32_t code = low; code <= high; ++code) {
          if (const TPan* shape = style->GetLayerPan(static_cast<std::uint32_t>(code)))
            WritePadsLine(file, Int(CopperLayerOrdinal(code)) + " " + size(shape) + " R");
        }
      }
      WritePadsLine(file, "", true);
    }
  }
  WritePadsLine(file, "", true);
}

void TExportPcbToAsscii::WritePadsRoute(std::string& file) {
  WritePadsLine(file, "*ROUTE*");
  WritePadsLine(file, "", true);
  WritePadsLine(file, "*REMARK* *SIGNAL* SIGNAME SIGFLAG COLOR");
  WritePadsLine(file, "*REMARK* REFNM.PIN .REUSE. INSTANCE RSIG REFNM.PIN .REUSE. INSTANCE RSIG");
  WritePadsLine(file,
                "*REMARK* XLOC YLOC LAYER SEGMENTWIDTH FLAGS [ARCDIR/VIANAME] [TEARDROP [P WID LEN [FLAGS]] [N WID "
                "LEN [FLAGS]]] [JMPNM JMPFLAG] REUSE INST RSIG");
  WritePadsLine(file, "", true);
  WritePadsLine(file, "", true);
  if (Database == nullptr) return;
  const TNetClass* nets = AllNetsOf(*Database);
  // A single net can only be the list's "No Net" entry, so the section stays a bare frame.
  if (nets == nullptr || nets->GetNetCount() <= 1) return;
  // WritePadsSections has prepared the names already; this covers a call of the section on its
  // own.
  if (PadsNames == nullptr) PreparePadsNames();
  // Kept in a local variable because each track writer is given its address; it has to live until
  // the loop ends.
  const std::string unitName = Database->GetBoardOption().GetUnitName();
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    const TSingleNet* net = nets->GetNet(i);
    if (net == nullptr || net->GetNetID() == 0) continue;
    // A new object for each net, so nothing gathered for one signal carries over to the next.
    TPADSExportTrack track;
    track.Setup(AllComponentsOf(*Database), &PadsLayers, &unitName);
    track.SetNames(PadsNames.get());
    track.WriteNet(*net, file);
  }
}

// Each copper pour, then each split or mixed plane, as a pour outline item of one
// piece on its level: name, its own name as owner, the net, the hatch grid and
// smoothing radius, and the priority, 0 for the first poured, in pour order.
void TExportPcbToAsscii::WritePadsPours(std::string& file) {
  WritePadsLine(file, "*POUR*       POUR ITEMS");
  WritePadsLine(file, "", true);
  WritePadsLine(file, "*REMARK* NAME TYPE XLOC YLOC PIECES FLAGS [OWNERNAME SIGNAME [HATCHGRID HATCHRAD [PRIORITY]]]");
  WritePadsLine(file, "*REMARK* PIECETYPE  CORNERS  ARCS  WIDTH  LEVEL");
  WritePadsLine(file, "*REMARK* XLOC YLOC BEGINANGLE DELTAANGLE");
  WritePadsLine(file, "", true);
  if (Database != nullptr) {
    const TPadsShapeWriter shapes(*this, file);
    // Numbers both the priority and the name: the first contour written is POUR1 with priority 0,
    // the second POUR2 with priority 1.
    std::int64_t priority = 0;
    const auto write = [&](const TPCBBoardOutLine& contour, const std::string& netName, std::int32_t layer,
                           std::int64_t width, std::int64_t grid) {
      // An empty contour returns before the number is raised, so names and priorities have no
      // gaps.
      if (contour.GetLineCount() == 0) return;
      const std::string name = "POUR" + Int(priority + 1);
      // An item without a net is given the signal $NONE$, since the fields after the name are told
      // apart by position and the name cannot simply be left out.
      WritePadsLine(file, name + "      POUROUT  0  0  1  0  " + name + " " + (netName.empty() ? "$NONE$" : netName) +
                              " " + Int(ToPadsUnits(grid)) + " 0.500000 " + Int(priority));
      const TContourCorners corners = ContourCorners(contour, shapes, true);
      // States corners and arcs apart; together they make the number of lines that follow.
      WritePadsLine(file, "POLY " + Int(corners.Corners) + " " + Int(corners.Arcs) + " " + Int(ToPadsUnits(width)) +
                              " " + Int(PadsLevel(layer)));
      for (const std::string& line : corners.Lines) WritePadsLine(file, line);
      WritePadsLine(file, "", true);
      ++priority;
    };
    TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
    // Pours are written before planes and share the counter, so every plane gets a higher priority
    // number than every pour.
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour != nullptr)
        write(*pour->GetOutLine(), pour->GetNetName(), pour->GetLayer(), pour->GetTrackWidth(), pour->GetGridSize());
    }
    const TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
    for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
      const TPCBSplitMixPlane* plane = planes.GetPlane(i);
      // The plane is itself the contour. It has no hatch grid to pass, so 0 is written for it.
      if (plane != nullptr) write(*plane, plane->GetNetName(), plane->GetLayer(), plane->GetLineWidth(), 0);
    }
  }
  WritePadsLine(file, "", true);
}

void TExportPcbToAsscii::WritePadsMisc(std::string& file) {
  WritePadsLine(file, "*MISC*      MISCELLANEOUS PARAMETERS");
  WritePadsLine(file, "", true);
  WritePadsLine(file, "ATTRIBUTES DICTIONARY");
  WritePadsLine(file, "{");
  // Both attributes get the same definition, and the value block that follows is left empty: the
  // names are declared here without values.
  for (const char* name : {"Value", "Tolerance"}) {
    WritePadsLine(file, std::string("ATTRIBUTE ") + name);
    for (const char* text : {"{", "TYPE FREETEXT N", "INHERITANCE PART PARTTYPE", "ECO_REGISTRATION Y", "READONLY N",
                             "SYSTEM Y", "HIDDEN N", "}"})
      WritePadsLine(file, text);
  }
  WritePadsLine(file, "}");
  WritePadsLine(file, "ATTRIBUTE VALUES");
  WritePadsLine(file, "{");
  WritePadsLine(file, "}");
  WritePadsLayerData(file);
  WritePadsLine(file, "", true);
}

namespace {

// The PADS layer type of a level: copper in use routes; paste, solder mask, overlay
// and drill drawing by their codes; a mechanical layer is a drawing layer of its own,
// an assembly one; copper not in use and the other layers are unassigned (readers
// take the last routing layer before them as the bottom).
const char* PadsLayerType(const TLayer& layer) {
  const std::int32_t code = layer.GetCode();
  if (code >= 1 && code <= kLastCopperCode) return layer.GetEnabled() == 1 ? "ROUTING" : "UNASSIGNED";
  if (code >= kFirstMechanical && code <= kLastMechanical) return "ASSEMBLY";
  switch (code) {
    case 65:
    case 66: return "PASTE_MASK";
    case 67:
    case 68: return "SOLDER_MASK";
    case 69:
    case 70: return "SILK_SCREEN";
    case 72: return "DRILL";
    default: return "UNASSIGNED";
  }
}

// Inner planes and split or mixed planes keep their kind; every other layer has none.
const char* PadsPlaneType(const TLayer& layer) {
  // Tested before the layer type, so a disabled plane gets NONE, in line with the UNASSIGNED type
  // that PadsLayerType gives it.
  if (layer.GetEnabled() != 1 || layer.GetCode() < 1 || layer.GetCode() > kLastCopperCode) return "NONE";
  switch (layer.GetLayerType()) {
    case 3: return "CAM";
    case 4: return "MIXED";
    default: return "NONE";
  }
}

}  // namespace

// One record per level of PadsLayers, in level order: without it a reader can place
// nothing on a layer (and ours converts no section at all).
void TExportPcbToAsscii::WritePadsLayerData(std::string& file) {
  // A layer without a usable name is called after its level: index 4 becomes Layer_5. Spaces are
  // removed because they separate the fields of the file.
  const auto nameAt = [this](std::size_t i) {
    const std::string name = StripSpaces(PadsLayers[i]->GetName());
    return name.empty() ? "Layer_" + Int(static_cast<std::int64_t>(i) + 1) : name;
  };
  // Goes through nameAt, so an association repeats exactly the text of the other layer's
  // LAYER_NAME line, made-up names included. A code that is not in the list gives an empty text.
  const auto nameOf = [&](std::int32_t code) {
    for (std::size_t i = 0; i < PadsLayers.size(); ++i)
      if (PadsLayers[i]->GetCode() == code) return nameAt(i);
    return std::string();
  };
  WritePadsLine(file, "LAYER DATA");
  WritePadsLine(file, "{");
  for (std::size_t i = 0; i < PadsLayers.size(); ++i) {
    const TLayer& layer = *PadsLayers[i];
    // The place in the list counted from 1, the number that PadsLevel returns for this layer in
    // the other sections.
    const std::string level = Int(static_cast<std::int64_t>(i) + 1);
    WritePadsLine(file, "LAYER " + level);
    WritePadsLine(file, "{");
    WritePadsLine(file, "LAYER_NAME " + nameAt(i));
    WritePadsLine(file, std::string("LAYER_TYPE ") + PadsLayerType(layer));
    // The outer copper names its side's overlay, paste and solder mask: a decal's
    // drawing on level 1 or 2 goes on that side's overlay.
    if (layer.GetCode() == kTopLayer || layer.GetCode() == kBottomLayer) {
      const bool top = layer.GetCode() == kTopLayer;
      for (const auto& [key, code] : {std::pair{"ASSOCIATED_SILK_SCREEN ", top ? kTopOverlay : kBottomOverlay},
                                      std::pair{"ASSOCIATED_PASTE_MASK ", top ? kTopPaste : kBottomPaste},
                                      std::pair{"ASSOCIATED_SOLDER_MASK ", top ? kTopSolder : kBottomSolder}}) {
        const std::string name = nameOf(code);
        // An association whose layer is not in the list is left out instead of being written
        // without a name.
        if (!name.empty()) WritePadsLine(file, key + name);
      }
    }
    WritePadsLine(file, std::string("PLANE ") + PadsPlaneType(layer));
    WritePadsLine(file, std::string("VISIBLE ") + (layer.GetVisible() == 1 ? "Y" : "N"));
    WritePadsLine(file, std::string("SELECTABLE ") + (layer.GetSelectable() == 1 ? "Y" : "N"));
    WritePadsLine(file, "}");
  }
  WritePadsLine(file, "}");
}

void TExportPcbToAsscii::WritePadsEnd(std::string& file) { WritePadsLine(file, "*END*     OF ASCII OUTPUT FILE"); }

std::string TExportPcbToAsscii::StripSpaces(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  // Removes the space character only; tabs and other white space stay in the name.
  for (char c : text)
    if (c != ' ') result.push_back(c);
  return result;
}

}  // namespace board
