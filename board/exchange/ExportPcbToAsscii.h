#pragma once
// The Protel/Altium PCB ASCII writer: one open board written as a text file of
// record lines, each a series of "|KEY=value" fields (a rule's "DXPRule" form
// starts with "RECORD=DXPRule" and no bar). The writer only reads the board.
//
// Lines are built whole as growing texts (TAsciiRecordLine) and handed to the
// output (TAsciiOutput), which converts them to code page 936, ends them and
// either keeps them (tests) or streams them into a temporary file that is renamed
// over the chosen name only when every line has been written.
//
// Sixteen sections in a fixed order (WriteSections): board, classes, nets,
// components, connections, polygons, dimensions, rules, embedded dimensions, arcs,
// pads, vias, tracks, texts, fills, regions. Each section lives in its own source.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"
#include "platform/AtomicFileWriter.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;

class TLayer;
class TPCBArc;
class TPCBCircle;
class TSingleNet;
class TNetClass;
class TPCBComponent;
class TSmartCopper;
class TSigFly;
class TPCBSplitMixPlane;
class TPCBBoardOutLine;
class TRuteObject;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
struct TExportIndex;
struct TPadsExportNames;

// One record line under construction. Every field is appended as "|", the key,
// "=" and the value, unchanged. The format has no escape: a value holding "|" (which
// ends a field) or a line break (which ends the record) cannot be carried, nor a
// character that code page 936 lacks; the line keeps why (GetRefusal), the output
// refuses such a line and the export fails with that message.
class TAsciiRecordLine {
 public:
  // Sets the line to the RECORD field of the kind ("|RECORD=Board").
  void Start(std::string_view kind);
  // Sets the line to "RECORD=DXPRule", the one form without the leading bar.
  void StartDXPRule();
  void Add(std::string_view key, std::string_view value);
  void AddInt(std::string_view key, std::int64_t value);
  // The value of the board units in mils (IntegerToStr with the divisor 10000).
  void AddMils(std::string_view key, std::int32_t value);
  // Appends text without a bar (a key built from pieces, or a ready piece).
  void Append(std::string_view text) { Text.append(text); }

  const std::string& GetText() const { return Text; }
  // Why the line cannot be written, naming the first value the format cannot carry;
  // empty when it can.
  const std::string& GetRefusal() const { return Refusal; }
  void Clear() {
    Text.clear();
    Refusal.clear();
  }

 private:
  // The kind the line's RECORD field names (a refusal names it).
  std::string RecordKind() const;

  std::string Text;
  std::string Refusal;
};

// Where the record lines go. A line is converted to code page 936 and ended with
// CR LF (board-section lines with CR CR LF); an empty line is not written. Without
// a file the lines are kept in memory (GetText); with one they are kept until a
// buffer fills, then written to a platform::AtomicFileWriter, which puts the file
// in place only when CloseFile succeeds. The first write failure is kept and
// every later line is dropped.
class TAsciiOutput {
 public:
  TAsciiOutput() = default;
  TAsciiOutput(const TAsciiOutput&) = delete;
  TAsciiOutput& operator=(const TAsciiOutput&) = delete;

  // A line that cannot be written (TAsciiRecordLine::GetRefusal) fails the output.
  void WriteLine(const TAsciiRecordLine& line) { WriteRecord(line, false); }
  void WriteBoardLine(const TAsciiRecordLine& line) { WriteRecord(line, true); }
  void WriteLine(std::string_view text, bool boardSection);

  // The written bytes kept in memory (everything when no file is open).
  const std::string& GetText() const { return Buffer; }

  // Starts the file (a temporary one beside `path`); false with the reason.
  bool OpenFile(const std::string& path, std::string& reason);
  // Writes what is kept and puts the file in place of any old one; false with the
  // reason of the first failure of any write, of the close or of the rename, the
  // old file then left as it was.
  bool CloseFile(std::string& reason);
  // Drops the file begun; an old file stays as it was.
  void DiscardFile();
  bool Failed() const { return !Error.empty(); }

 private:
  void WriteRecord(const TAsciiRecordLine& line, bool boardSection);
  void Flush();

  std::string Buffer;
  platform::AtomicFileWriter File;
  std::string Error;
};

// The moment written as DATE and TIME of the board record, "yyyy-mm-dd" and
// "hh:mm:ss". Tests pass a fixed one; the export takes the local time.
struct TExportMoment {
  std::int32_t Year = 2000;
  std::int32_t Month = 1;
  std::int32_t Day = 1;
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t Second = 0;

  static TExportMoment Now();
  std::string DateText() const;
  std::string TimeText() const;
};

class TExportPcbToAsscii {
 public:
  // The board is read, never changed, and must outlive the writer.
  explicit TExportPcbToAsscii(const TBrevanDatabase* database);
  ~TExportPcbToAsscii();
  TExportPcbToAsscii(const TExportPcbToAsscii&) = delete;
  TExportPcbToAsscii& operator=(const TExportPcbToAsscii&) = delete;

  // 0: every rule in its "DXPRule" and its "Rule" form; any other value: the
  // "Rule" form only.
  void SetSkipDXPRules(std::uint8_t value);
  std::uint8_t GetSkipDXPRules() const { return SkipDXPRules; }
  void SetMoment(const TExportMoment& moment);

  // Writes the whole file. It goes to a temporary file beside the chosen one,
  // renamed into place when complete; on failure the old file, if any, stays,
  // nothing is left behind and the reason is given in `message`. A board whose
  // layers the file's numbering cannot hold (CheckLayerLimits) is refused.
  bool WriteAltiumFile(const std::string& fileName, std::string& message);

  // Empty when the board fits the file's layer numbering; else the message that
  // names the limit: at most 30 enabled mid layers and 16 enabled planes.
  std::string CheckLayerLimits() const;

  // The sixteen sections in their order.
  void WriteSections(TAsciiOutput& file);

  // ---- shared operations ----
  // Sets `piece` to "|", the key, "=" and the value.
  static void AppendKeyValue(std::string_view key, std::string_view value, std::string& piece);
  // "mm" for a metric board, "mil" for an imperial one.
  std::string GetUnitText() const;
  // The LAYER value of an object on the layer of the code; empty for none.
  std::string LayerKeyText(std::int32_t code) const;
  // The file's layer number (1..73) of a layer code.
  std::int32_t LayerNumber(std::int32_t code) const;
  // The 0-based place of an arc (or, when `arc` is null, a circle) among the arc
  // section's records: the free arcs, the free circles, then net by net its arcs,
  // its circles and the arc segments of its tracks. -1 with neither, or for one
  // that is in none of those lists.
  std::int32_t PrimitiveIndex(const TPCBArc* arc, const TPCBCircle* circle) const;
  // The value of board units in mils, as IntegerToStr gives it.
  static std::string Mils(std::int32_t value);
  // A real in general format (15 significant digits, no trailing zeros).
  static std::string FloatText(long double value);
  // The sheet rectangle of the board options as five closed vertices of eight
  // fields each (KINDi, VXi, VYi, CXi, CYi, SAi, EAi, Ri).
  void AddSheetPolygon(TAsciiRecordLine& line) const;

  const TBrevanDatabase* GetDatabase() const { return Database; }

  // ---- board section ----
  void WriteBoardSection(TAsciiOutput& file);
  void WriteBoardOptionsRecord(TAsciiOutput& file);
  // The layer-stack record of file layers first .. first + 4 (first 1, 6, .. 71).
  void WriteLayersRecord(TAsciiOutput& file, std::int32_t first);
  void WriteToggleLayersRecord(TAsciiOutput& file);
  void LayerNameFields(std::int32_t number, TAsciiRecordLine& line) const;
  void FileLayerName(std::int32_t number, std::int32_t& code, std::string& name) const;
  void PrevLayerText(std::int32_t code, std::string& text) const;
  void NextLayerText(std::int32_t code, std::string& text) const;

  // ---- classes, nets, components, connections ----
  void WriteClassRecords(TAsciiOutput& file);
  void WriteNetRecords(TAsciiOutput& file);
  void WriteComponentRecords(TAsciiOutput& file);
  void WriteConnectionRecords(TAsciiOutput& file);
  // One Connection record: the flying line's net, ends and selection.
  void WriteConnectionRecord(TAsciiOutput& file, std::int64_t counter, const TSigFly& fly);

  // ---- polygons ----
  void WritePolygons(TAsciiOutput& file);
  // One Polygon record of a pour, with record number `id`.
  void WritePourPolygonRecord(TAsciiOutput& file, std::int64_t id, TSmartCopper& pour);

  // ---- dimensions and coordinates ----
  void WriteDimensions(TAsciiOutput& file);

  // ---- rules ----
  void WriteRules(TAsciiOutput& file);

  // ---- embedded dimensions ----
  void WriteEmbeddedDimensions(TAsciiOutput& file);

  // ---- arcs and circles ----
  void WriteArcs(TAsciiOutput& file);

  // ---- pads ----
  void WritePads(TAsciiOutput& file);

  // ---- vias ----
  void WriteVias(TAsciiOutput& file);

  // ---- tracks ----
  void WriteTracks(TAsciiOutput& file);

  // ---- texts ----
  void WriteTexts(TAsciiOutput& file);

  // ---- fills and regions ----
  void WriteFills(TAsciiOutput& file);
  void WriteRegions(TAsciiOutput& file);

  // ---- PADS PowerPCB V2007.0 ASCII ----
  // The file text is built in memory (bytes as the board holds them, CR LF line
  // ends) and saved atomically: on failure the old file, if any, stays and the
  // reason is given in `message`. The board is only read: the names the free-pad
  // component and its footprint carry in the file, and that footprint's pad
  // places, are worked out for the file alone.
  bool WritePadsFile(const std::string& fileName, std::string& message);
  // Every section in its order; `jobName` is the file name without folder.
  void WritePadsSections(std::string& file, std::string_view jobName);
  // One line and CR LF; an empty text writes nothing unless `emptyLine`, which
  // writes one empty line. A line is written whole, however long.
  static void WritePadsLine(std::string& file, std::string_view text, bool emptyLine = false);
  // Internal units to PADS basic units by the board's unit name: mil 38100 and
  // mm 1500000 per unit, rounded to the nearest integer with halves to even; any
  // other unit name (or no board) leaves the value as it is.
  std::int64_t ToPadsUnits(std::int64_t value) const;
  // The 1-based place of the layer in PadsLayers; 1 for a layer not there.
  std::int32_t PadsLevel(std::int32_t code) const;
  // Whether FillPadsLayers gave the layer a level of its own.
  bool IsPadsListed(std::int32_t code) const {
    return code >= 0 && code < static_cast<std::int32_t>(PadsLevels.size()) && PadsLevels[code] > 0;
  }
  // The count of enabled layers among codes 1..code when that layer is enabled,
  // else -2.
  std::int32_t CopperLayerOrdinal(std::int32_t code) const;
  // Enabled layers among codes first..last (0 when last < first).
  std::int32_t CountUsedLayersInRange(std::int32_t first, std::int32_t last) const;
  // Enabled layers among codes 1..48.
  std::int32_t CountUsedCopperLayers() const;
  // The enabled layers of codes 1..48, then disabled ones of those codes up to 21
  // in all, then codes 65..73, then the mechanical layers that are enabled or that
  // a component's footprint draws on (their levels follow the fixed ones).
  void FillPadsLayers();
  const std::vector<const TLayer*>& GetPadsLayers() const { return PadsLayers; }
  // The names the file gives the free-pad component and the footprints (one name
  // per footprint, unique in the file), from the board as it is now.
  void PreparePadsNames();

  void WritePadsHeader(std::string& file);
  void WritePadsPcb(std::string& file, std::string_view jobName);
  void WritePadsLines(std::string& file);
  void WritePadsVias(std::string& file);
  void WritePadsPartDecals(std::string& file);
  // One decal: header, pieces, labels, terminals and pad stacks of the footprint.
  void WritePartDecal(std::string& file, const TFootprint& footprint);
  void WritePadsPartTypes(std::string& file);
  void WritePadsParts(std::string& file);
  void WritePadsRoute(std::string& file);
  void WritePadsPours(std::string& file);
  void WritePadsMisc(std::string& file);
  // The "LAYER DATA" block of *MISC*: name, type, plane type, visibility and
  // selectability of every level.
  void WritePadsLayerData(std::string& file);
  void WritePadsEnd(std::string& file);

  // The text without its space characters.
  static std::string StripSpaces(std::string_view text);
  // The number of pad-stack entries the footprint's decal writes: the first pad's
  // stack, then each later pad whose stack differs from it, counting only stacks
  // of a mode that writes an entry; 0 for no footprint or no pads.
  static std::int32_t CountDecalStacks(const TFootprint* footprint);
  // Whether a line, arc, circle, rectangle or polygon of a footprint that a
  // component uses lies on the layer.
  bool DecalsDrawOn(std::int32_t code) const;

 private:
  // The lookups that the section walks repeat (nets and components by
  // identifier, the arc places of PrimitiveIndex), built on first use and dropped
  // at the start and end of WriteSections: a section called on its own sees the
  // board as it was at its writer's first lookup.
  TExportIndex& Index() const;

  const TBrevanDatabase* Database = nullptr;
  std::uint8_t SkipDXPRules = 0;
  TExportMoment Moment;
  bool MomentGiven = false;
  mutable std::unique_ptr<TExportIndex> Lookups;
  // The layer keys and file layer numbers of codes 0..74, held while
  // WriteSections runs (every object record asks for its layer).
  struct TLayerTable;
  std::unique_ptr<TLayerTable> Layers;
  // The PADS levels: filled by FillPadsLayers, read by PadsLevel.
  std::vector<const TLayer*> PadsLayers;
  std::vector<std::int32_t> PadsLevels;  // by layer code; 0 for a layer not listed
  std::unique_ptr<TPadsExportNames> PadsNames;
};

class TCommandManger;

// ---- the board editor's Save As entries ----
// Entry 2 "Altium Design Ascii File(*.Brevan)", 3 "Protel 2004 Ascii File(*.Brevan)"
// and 4 "Protel 99SE Ascii File(*.Pcb)".

// The extension the entry gives the chosen name: ".Brevan" for 2 and 3, ".Pcb" for
// 4; empty for any other entry.
std::string ProtelExportExtension(std::int32_t entry);
// The question asked when the file exists (Yes replaces, No ends the command).
std::string ProtelReplaceQuestion(std::string_view fileName);
// The frame's steps before an export, which the writer's identifiers rely on: the
// frame's first undo log cleared; the nets, the components and the free
// primitives numbered consecutively in list order and the rule scopes bound again
// by name; the pours and split planes tied again to their nets by name; the
// dimensions bound again to the arcs and circles they measure.
void PrepareBoardForExport(TBrevanDatabase& database, TCommandManger& undoLog);
// One export as the entry runs it: the writer on the board, the rule forms of the
// entry, the whole file. False with the reason (shown by the caller).
bool ExportProtelAscii(const TBrevanDatabase& database, std::int32_t entry, const std::string& fileName,
                       std::string& message);

}  // namespace board
