#pragma once
// The foreign board reader: turns one Protel/Altium PCB ASCII or PADS PowerPCB
// ASCII file into the contents of a board document database. One reader serves
// one import; the import sequences that feed it lie in ImportSequence.h.
//
// The line being read is held in LineBytes, with LastIndex the index of its last
// byte and Cursor the index of the next byte to read. Both formats read their
// fields from there; the Protel field and value operations are below, the PADS
// reader keeps its own state in TPadsReadState, which its sources define.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;

class TImportPcbAssciiReport;
class TElecPad;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TSingleNet;
class TSmallCopper;
class TSmartCopper;
class TTrack;
class TTrackSeg;
class TPCBComponent;
struct TPadsReadState;

// A component or net Class record: the class name and its member names, bound
// to the classes after the last line.
struct TComponentClassNode {
  std::string Name;
  std::vector<std::string> Members;
};
struct TNetClassNode {
  std::string Name;
  std::vector<std::string> Members;
};

// The save index of an arc read from the file and the shape made for it, so
// that dimensions can be bound to it after the last line. Not owned.
class TArcExtend {
 public:
  std::int32_t SaveIndex = 0;
  bool Circle = false;  // the shape is a TPCBCircle (a filled full turn), else a TPCBArc
  void* GetShape() const { return Shape; }
  void SetShape(void* shape) {
    if (shape != nullptr) Shape = shape;
  }

 private:
  void* Shape = nullptr;
};

// The class of a Track record: 1 free line, 2 component line, 3 net segment,
// 4 pour outline element, 5 plane or pour-cut line; and its teardrop flag.
struct TTrackClass {
  std::int32_t Kind = 1;
  bool Teardrop = false;
};

// The key and value of one "KEY=value" field.
struct TKeyValue {
  std::string Key;
  std::string Value;
};

class TReadPCBStream {
 public:
  explicit TReadPCBStream(TBrevanDatabase& database);
  ~TReadPCBStream();
  TReadPCBStream(const TReadPCBStream&) = delete;
  TReadPCBStream& operator=(const TReadPCBStream&) = delete;

  // The line intake: puts one line into LineBytes and sets LastIndex; Cursor
  // becomes 1 when the first byte is "|" (Protel) or as the caller gives.
  void SetLine(const std::uint8_t* bytes, std::int32_t length, std::int32_t cursor);
  void SetProtelLine(std::string_view line);

  // Protel/Altium: one buffered line, then the finishing pass after the last.
  void ReadProtelLine();
  void FinishProtelImport();
  // Writes the pad designator report when it has a row; false only when it had
  // rows and the file could not be written.
  bool WriteImportReport(const std::string& fileName);

  // PADS: one line and the finishing step (defined with the PADS reader).
  void ParsePadsLine(const std::uint8_t* bytes, std::int32_t length);
  void FinishPadsRead();

  // Protel fields and values.
  std::string ReadNextField();
  static TKeyValue SplitKeyValue(std::string_view field);
  static bool ParseLength(std::string_view value, double& result);
  static bool ParseReal(std::string_view value, double& result);
  static bool ParseInteger(std::string_view value, std::int32_t& result);
  static bool IsOverlongNumber(std::string_view value);
  // Board length in 1/10000 mil from a length text; angle in 1/10000 degree.
  static bool ParseBoardLength(std::string_view value, std::int32_t& result);
  static bool ParseAngle(std::string_view value, std::int32_t& result);
  // ParseBoardLength that leaves the target as it was when the value does not
  // convert.
  static bool ReadBoardLength(std::string_view value, std::int32_t& target);
  // The slot of a vertex list for an index read from a key, the list grown
  // with zeros up to it; nil for an index below 0 or beyond the line's own
  // length, which no honest record has (each vertex takes a field of its own).
  std::int32_t* VertexSlot(std::vector<std::int32_t>& list, std::int32_t index) const;
  static std::int32_t LayerNameToCode(std::string_view name);
  std::int32_t LayerNumberToCode(std::int32_t number);
  // A dimension's layer: a mechanical layer is kept, any other becomes
  // Mechanical1; the layer is switched on and shown.
  void FixDimensionLayer(std::uint16_t& layer);
  static std::int32_t LayerKeyNumber(std::string_view key);
  static std::int32_t IndexFromKey3(std::string_view key);
  static std::int32_t IndexFromKey2(std::string_view key);
  static bool IsMemberKey(std::string_view key);
  // The class of the Track record on the line; Cursor is put back.
  TTrackClass ClassifyTrack();
  // The rotation of a bottom-side component read from the file.
  static std::int32_t TurnBottomRotation(std::int32_t rotation, std::uint8_t side);
  // The pad stack mode of the Pad record on the line; Cursor is put back.
  std::uint8_t PeekPadStackMode();
  // The pad side operations, shared with the Via record.
  static void MirrorBottomPadLocation(TElecPad& pad, const TPCBComponent& component, TPoint& point);
  static void ClearUnusedPadSides(TElecPad& pad, TPCBComponent& component, std::string_view layerName);
  static void SplitStackedPadPair(bool newOnTop, std::uint8_t side, TElecPad& newPad, TElecPad& earlier);
  // The pad at the location read from the file: mirrored, stored in the
  // footprint and put on the component's side with its shapes.
  void PlacePadInComponent(TElecPad& pad, TPCBComponent& component, TPoint location);

  TBrevanDatabase& Database() { return Db; }
  TImportPcbAssciiReport& Report() { return *ImportReport; }
  const std::string& Version() const { return VersionText; }
  bool LayerNumberFlag() const { return LayerNumberWasProtel; }
  bool ComponentRecordFlag() const { return ComponentRecord; }

  // The line being read.
  std::vector<std::uint8_t> LineBytes;
  std::int32_t LastIndex = -1;
  std::int32_t Cursor = 0;

 private:
  void DispatchRecord(const std::string& key, const std::string& value);
  // One reader per Protel record kind; each reads the rest of the line.
  void ReadBoardRecord();
  void ReadLayerStackField(const TKeyValue& field);
  void ReadNet();
  void ReadComponentRecord();
  void ReadTextRecord();
  void ReadTrackRecord();
  void ReadPadRecord();
  void ReadArcRecord();
  void ReadVia();
  // Regions, pours, split planes and fills.
  void ReadRegionRecord();
  void ReadRegionVertex(const TKeyValue& field, TPoint& point, TPCBPolygon& polygon);
  static void FillPolygon(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys,
                          TPCBPolygon& polygon);
  void ReadPolygonRecord();
  void ReadSplitPlanePolygon();
  void ReadPourPolygon();
  void ReadFillRecord();
  void PlaceComponentFill(TPCBRectangle& fill, std::int32_t componentID);
  void PlaceComponentRegion(TPCBPolygon& region, std::int32_t componentID);
  void ReadFreeVia();
  bool IsThroughVia();
  // Net pieces: segments, teardrops, arc placement and flying lines.
  bool FindOwnerNumber(std::string_view ownerKey, std::int32_t& number);
  TSingleNet* FindFileNet(std::int32_t netID) const;
  void AddTrackSeg(TTrack& track, std::unique_ptr<TTrackSeg> segment);
  void ReadNetTrackSeg();
  void ReadTearDropTrack();
  TSmallCopper* FindPourPiece(std::int32_t pourID, TSmartCopper** pour) const;
  void ReadPourTrack();
  void ReadConnection();
  void PlaceArc(TPCBArc& arc, std::int32_t saveIndex);
  // A full turn whose width reaches its centre is a filled circle of the outer radius.
  void PlaceCircle(TPCBCircle& circle, std::int32_t saveIndex);
  void AddPourArc(TPCBArc& arc, std::int32_t pourID);
  // Component-owned shapes into the component's footprint.
  TFootprint* FindComponentFootprint(std::int32_t componentID, TPCBComponent*& component);
  static TPoint MirrorAboutComponent(TPoint point, const TPCBComponent& component);
  void PlaceComponentLine(TPCBLine& line, std::int32_t componentID);
  void PlaceComponentArc(TPCBArc& arc, std::int32_t componentID);
  void PlaceComponentCircle(TPCBCircle& circle, std::int32_t componentID);
  void ReadClassRecord();
  // Design rules: the value of the line's "RULEKIND" field (Cursor is left
  // after it), and the two record forms.
  std::string FindRuleKind();
  void ReadDXPRuleRecord();
  void ReadRuleRecord();
  // Dimensions: the Dimension and Coordinate records, and the Embedded record
  // whose DIMENSIONKIND (read ahead, Cursor put back) picks one of nine kinds.
  void ReadDimensionRecord();
  void ReadCoordinateRecord();
  void ReadEmbeddedRecord();
  std::int32_t GetDimensionKind();
  std::int32_t PeekClassKind();
  template <class Node>
  void ReadClassNode(std::vector<Node>& nodes, std::string_view allName, bool netClass);
  // Finishing steps of a Protel import.
  void FixDuplicatePadDesignators();
  void TurnBottomComponents();
  void ApplyComponentClassMembers();
  void ApplyNetClassMembers();
  void FillDefaultViaRule();
  void RenameDefaultRules();
  void RenumberOldPriorities();
  void BindDimensionReferences();
  // The arc read under that save index; nil when there is none.
  TPCBArc* FindReferencedShape(std::int32_t saveIndex) const;
  TPCBCircle* FindReferencedCircle(std::int32_t saveIndex) const;

  // Counts of lines handed to each record reader, in DispatchRecord's order.
 public:
  std::int32_t RecordsRead = 0;

 private:

  TBrevanDatabase& Db;
  std::vector<TComponentClassNode> ComponentClassNodes;
  std::vector<TNetClassNode> NetClassNodes;
  std::vector<TArcExtend> ArcReferences;
  bool ComponentRecord = false;
  bool LayerNumberWasProtel = false;
  std::string VersionText = "5.00";
  std::unique_ptr<TImportPcbAssciiReport> ImportReport;

 public:
  // The PADS reader's state, created by its first line and released with the
  // reader through PadsStateRelease (set by whoever creates it).
  TPadsReadState* PadsState = nullptr;
  void (*PadsStateRelease)(TPadsReadState*) = nullptr;
};

}  // namespace board
