#pragma once
// The Excellon NC drill files and the drill report of a board. The holes of every
// pad and via of the net class are gathered into tools, the tools sorted into
// sections (round through holes, slots, square holes, one section per blind or
// buried layer pair) and numbered, then the report and one file per section are
// formed in memory and written through temporary files. A hole whose position
// does not fit the chosen number format refuses the whole output with a message
// naming the hole, before any file is written. The board is only read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/outputs/NCDrillSetUp.h"
#include "geometry/GeoTypes.h"

namespace board {

class TFixedDigits;
class TLayerStack;
class TNetClass;
class TPCBComponentClass;

struct TDrillSection {
  std::vector<THoleGroup*> Tools;  // not owned
  const char* Word = "Round";      // "Round", "Slot" or "Square"
};

struct TDrillFileText {
  std::string Name;   // file name without folder
  std::string Bytes;  // lines ended by CR LF
};

class TWriteNCDrillFiles {
 public:
  // Collects the holes, forms the report and the drill files and writes them into
  // `outputFolder` (created, one level, when missing). Nothing is written without
  // a net class, a set-up or a drilled hole (true then). False with `error` when a
  // hole lies outside the format (nothing written) or a file cannot be written.
  bool WriteFiles(const TNetClass* nets, const TPCBComponentClass* components, TPoint origin,
                  std::string_view documentName, const std::string& outputFolder, const TLayerStack* layers,
                  const TNCDrillSetUp* setUp, std::string* error);

  // The steps of WriteFiles, for callers that form the texts without writing them.
  void Begin(const TNetClass* nets, const TPCBComponentClass* components, TPoint origin, std::string_view documentName, const TLayerStack* layers,
             const TNCDrillSetUp* setUp);
  void CollectHoles();
  // Sections in numbering order, the tools numbered.
  const std::vector<TDrillSection>& FormSections();
  // The report (stamped with `dateTime`) then the drill files in writing order;
  // false with `error` for a hole outside the format.
  bool FormTexts(std::string_view dateTime, std::vector<TDrillFileText>& files, std::string* error);

  const std::vector<std::unique_ptr<THoleGroup>>& GetTools() const { return Tools; }

  // "X" or "Y" with the digits of a coordinate; false when its integer part has
  // more digits than the format allows.
  bool CoordinateText(char axis, std::int32_t value, std::string& text) const;
  std::string ReportText(std::string_view dateTime) const;
  bool DrillFileText(const TDrillSection& section, std::string& text, std::string* error) const;
  std::string DrillFileName(const TDrillSection& section) const;

 private:
  void AddPadHole(const class TElecPad& pad);
  void AddViaHole(const class TElecVia& via);
  THoleGroup& ToolFor(const THoleStyle& style);
  TPoint Placed(TPoint p) const;
  // The digits of the chosen unit, format and zero suppression.
  TFixedDigits CoordinateDigits() const;
  std::string SizeText(std::int32_t size) const;
  // Names the pad (designator and pad name) or via drilled at a written position.
  std::string DescribeHole(TPoint at) const;

  const TNetClass* Nets = nullptr;
  const TPCBComponentClass* Components = nullptr;  // only to name a refused hole
  const TLayerStack* Layers = nullptr;
  TNCDrillSetUp SetUp;
  bool HaveSetUp = false;
  TPoint Origin{0, 0};
  std::string DocumentName;
  std::vector<std::unique_ptr<THoleGroup>> Tools;
  std::vector<TDrillSection> Sections;
};

}  // namespace board
