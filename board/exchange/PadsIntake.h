#pragma once
// The PADS PowerPCB ASCII side of the foreign board reader: the per-section state
// kept across lines, the line buffers of each section, the section ends, the file
// header's unit word, the tokenizer and unit conversion every PADS section reader
// uses, and the layer block with its mapping onto the board's 73-layer stack.
// Lengths come out in board units (1/10000 mil). No Qt.
//
// The whole file is buffered section by section and converted only when the layer
// block closes, because every object needs the layer mapping.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TLayer;
class TLayerStack;
class TPADSPartType;
class TPadsRuleObject;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;

// The sections the intake follows, in the order the dispatch hands a line to
// their readers; kPcb is flagged but never buffered.
enum TPadsSection : std::uint8_t {
  psText = 0,
  psLayerData,
  psVia,
  psPartDecal,
  psPartType,
  psPart,
  psRoute,
  psLines,
  psPour,
  psMisc,
  psPcb,
  kPadsSectionCount
};

class TPadsIntake {
 public:
  // The database receives the import; it must outlive the intake.
  explicit TPadsIntake(TBrevanDatabase& database);
  ~TPadsIntake();
  TPadsIntake(const TPadsIntake&) = delete;
  TPadsIntake& operator=(const TPadsIntake&) = delete;

  // One line of the file, in file order, without its terminator (length 0 for an
  // empty line). "*REMARK*" lines are the caller's to skip.
  void ParsePadsLine(const char* bytes, std::size_t length);
  // Once after the last line of a non-empty file: moves the board so its content
  // box starts at 5000000 or more in x and y.
  void FinishPadsRead();

  // 1-based position of the first non-blank character; 0 for an empty or blank line.
  static std::int32_t FirstTokenPos(std::string_view line);
  // The characters from `position` up to the next blank; `position` moves past
  // the blanks that follow (the line length plus one at its end). Beyond the line
  // the token is empty and `position` stays. Only the space separates.
  static void NextToken(std::string_view line, std::int32_t& position, std::string& token);
  static std::int32_t CountTokens(std::string_view line);
  // Every token of the line in order; none for an empty or blank line.
  static std::vector<std::string> LineTokens(std::string_view line);
  // A length in the file's units to board units, rounded; 0 for a text that is no
  // number or an unknown unit word. `decal` 1 for part decals and pad stacks,
  // which metric and inch files write in mils.
  std::int32_t PadsToBoardUnits(std::string_view text, std::uint8_t decal) const;
  // The code of the first enabled layer, in stack order, that carries the PADS
  // level; false for a level of 0 or less or one no layer carries.
  bool PadsLevelToLayer(std::int32_t level, std::int32_t& code) const;
  // The decal name at that index of the first part type of the name (any case);
  // empty when there is none.
  std::string FindDecalOfPartType(std::string_view partType, std::int32_t index) const;
  std::int32_t GetPartTypeCount() const { return static_cast<std::int32_t>(PadsPartTypes.size()); }
  const TPADSPartType* GetPartType(std::int32_t index) const { return PadsPartTypes[static_cast<std::size_t>(index)].get(); }
  // An angle taken down by whole turns while above one turn, and up while below 0
  // (with `raise`), in one step however far it lies; a value that is no finite
  // number gives 0.
  static long double ReduceAngle(long double value, long double turn, bool raise);
  // The whole line, in any case, is "RULE_SET (" an integer ")".
  static bool IsRuleSetStart(std::string_view line);
  // Rule sets of the buffered *MISC* lines. The index of the first rule-set start
  // at or after `from`; -1 when there is none or `from` lies outside.
  std::int32_t FindNextRuleSet(std::int32_t from) const;
  // Reads the rule set starting at `index` into the record; `index` moves to its
  // closing line, or to the line after the start when its braces never balance.
  void ReadRuleSet(std::int32_t& index, TPadsRuleObject& record) const;
  // Applies the records in list order to the board's design rules.
  void ApplyPadsRuleSets(const std::vector<std::unique_ptr<TPadsRuleObject>>& records);
  // Frees the records, last first; the list stays with the caller.
  static void ClearPadsRuleSets(std::vector<std::unique_ptr<TPadsRuleObject>>& records);
  // Net classes, then rule sets, of the buffered *MISC* lines.
  void ReadPadsMiscBlock();

  const std::string& GetUnitsMode() const { return UnitsMode; }
  // The version word of the file header, "V9.4" in "!PADS-POWERPCB-V9.4-BASIC!";
  // empty when the header holds fewer than three dashes.
  const std::string& GetFileVersion() const { return FileVersion; }
  // Files of version 9 and later give a drawn piece a line style ahead of its
  // level: PIECETYPE CORNERS WIDTH LINESTYLE LEVEL; earlier ones have no style.
  bool PiecesHaveLineStyle() const;
  std::uint8_t GetSectionActive(TPadsSection section) const { return SectionActive[section]; }
  // The buffered lines of a section; kPcb has none.
  const std::vector<std::string>& GetSectionLines(TPadsSection section) const { return SectionLines[section]; }
  const TLayerStack& GetLayerStack() const;
  std::uint8_t GetPourItemState() const { return PourItemState; }
  // How many layer blocks closed, each converting what was buffered before it.
  std::int32_t GetLayerBlocksRead() const { return LayerBlocksRead; }
  std::int32_t GetPadsLayerCount() const { return static_cast<std::int32_t>(PadsLayers.size()); }
  const TLayer* GetPadsLayer(std::int32_t index) const { return PadsLayers[static_cast<std::size_t>(index)].get(); }

 private:
  void DispatchPadsLine();
  void ParsePadsHeader(const std::string& line);
  void ReadSectionLine(TPadsSection section, const std::string& line);
  void ReadPourLine(const std::string& line);
  bool SectionEnds(TPadsSection section) const;
  bool BracesBalance(TPadsSection section) const;
  // Empties the section's buffer and its brace counts.
  void ClearSection(TPadsSection section);
  void OpenSections(const std::string& line);
  void EndLayerBlock();
  void EndMiscBlock();
  void BuildPadsLayers();
  void MapPadsLayers();
  void ReadPadsDecals();
  std::int32_t DecalToBoardUnits(std::string_view text) const;
  void AddDecalArc(TFootprint& footprint, const std::vector<std::string>& corner, bool closed, std::int32_t width) const;
  void ReadDecalPadStack(TFootprint& footprint, const std::string& pin, const std::vector<std::string>& lines,
                         std::size_t first, std::size_t last) const;
  void ReadPadsPartTypes();
  void ReadPadsParts();
  void ReadPadsVias();
  void ReadPadsRoutes();
  void ReadPadsLines();
  void ReadPadsPours();
  void ReadPadsTexts();
  void ReadPadsNetClasses();
  void ApplyPadsRuleSet(const TPadsRuleObject& record);
  void ApplyPadsClearanceRule(const TPadsRuleObject& record);
  void ApplyPadsRouteRule(const TPadsRuleObject& record);
  void ApplyPadsHighSpeedRule(const TPadsRuleObject& record);
  void TakePadsLayer(const TLayer& record, std::int32_t code, std::uint8_t kind);

  TBrevanDatabase& Database;
  std::string UnitsMode = "BASIC";
  std::string FileVersion;
  std::uint8_t HeaderParsed = 0;
  std::string LineBytes;
  std::uint8_t SectionActive[kPadsSectionCount] = {};
  std::vector<std::string> SectionLines[kPadsSectionCount];
  std::size_t OpenBraces[kPadsSectionCount] = {};   // lines of the buffer that are exactly "{"
  std::size_t CloseBraces[kPadsSectionCount] = {};  // and exactly "}"
  std::int32_t LayerBlocksRead = 0;
  std::string DecalUnit;  // the unit letter of the decal being read
  std::uint8_t PourItemState = 0;  // 0 between items, 1 in a pour outline item, 2 in a dropped item
  std::vector<std::unique_ptr<TLayer>> PadsLayers;
  std::vector<std::unique_ptr<TPADSPartType>> PadsPartTypes;
};

}  // namespace board
