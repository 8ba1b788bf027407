#pragma once
// All input of one footprint wizard run: the package kind, the unit and mounting
// choices and one parameter record per package kind and mounting, each starting
// with the defaults of its kind. The wizard pages read and write the records
// through their setters; the generator of the chosen kind reads them once.
// Lengths are in 1/10000 mil whatever unit the pages show; counts are plain.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fotrel {

// The unit list's texts; only "Imperial (mil)" shows lengths in mil.
inline constexpr const char* kImperialUnits = "Imperial (mil)";
inline constexpr const char* kMetricUnits = "Metric (mm)";
inline constexpr const char* kThroughHole = "Through Hole";
inline constexpr const char* kSurfaceMount = "Surface Mount";
inline constexpr const char* kAlphaNumeric = "Alpha Numeric";
inline constexpr const char* kNumeric = "Numeric";

// The package kinds in the order of the wizard's kind list.
enum TWizardKind : std::int32_t {
  wkDIP = 0,
  wkBGA = 1,
  wkSBGA = 2,
  wkDiode = 3,
  wkCapacitor = 4,
  wkQUAD = 5,
  wkPGA = 6,
  wkSPGA = 7,
  wkLCC = 8,
  wkSOP = 9,
  wkResistor = 10,
  wkEdgeConnector = 11,
};

// The integer fields in their stored order, then the texts.
#define FOTREL_WIZARD_INT_FIELDS(X) \
  X(PadCount)                       \
  X(PadSpacingX)                    \
  X(PadSpacingY)                    \
  X(OutlineWidth)                   \
  X(HoleSize)                       \
  X(PadXSize)                       \
  X(PadYSize)                       \
  X(MidPadXSize)                    \
  X(MidPadYSize)                    \
  X(BottomPadXSize)                 \
  X(BottomPadYSize)                 \
  X(CutoutSize)                     \
  X(CenterSize)                     \
  X(CornerSize)                     \
  X(OutlineHeight)                  \
  X(OutlineRadius)                  \
  X(RowOffsetX)                     \
  X(RowOffsetY)                     \
  X(NamingOrder)                    \
  X(PadCountY)                      \
  X(PadCountX)
#define FOTREL_WIZARD_TEXT_FIELDS(X) \
  X(FootprintName)                   \
  X(PadNaming)                       \
  X(Polarity)                        \
  X(LeadStyle)                       \
  X(OutlineGeometry)                 \
  X(OutlineDesign)                   \
  X(FirstPadShape)                   \
  X(OtherPadShape)

// One kind's parameters. A kind uses only the fields its pages and generator
// touch; the others keep their values.
class TWizardCompParameter {
 public:
  // Every integer 0, every text empty.
  TWizardCompParameter() = default;

  // An integer setter stores only a different value; a text setter stores only a
  // text that differs ignoring letter case, so a change of case alone is dropped.
#define FOTREL_DECLARE_INT(Name)                          \
  std::int32_t Get##Name() const { return Name; }         \
  void Set##Name(std::int32_t value);
#define FOTREL_DECLARE_TEXT(Name)                         \
  const std::string& Get##Name() const { return Name; }   \
  void Set##Name(std::string_view value);
  FOTREL_WIZARD_INT_FIELDS(FOTREL_DECLARE_INT)
  FOTREL_WIZARD_TEXT_FIELDS(FOTREL_DECLARE_TEXT)
#undef FOTREL_DECLARE_INT
#undef FOTREL_DECLARE_TEXT

 private:
#define FOTREL_INT_MEMBER(Name) std::int32_t Name = 0;
#define FOTREL_TEXT_MEMBER(Name) std::string Name;
  FOTREL_WIZARD_INT_FIELDS(FOTREL_INT_MEMBER)
  FOTREL_WIZARD_TEXT_FIELDS(FOTREL_TEXT_MEMBER)
#undef FOTREL_INT_MEMBER
#undef FOTREL_TEXT_MEMBER
};

// The wizard input. Each run makes a new one, so each run starts from the defaults.
class TWizardComp {
 public:
  // The records, one per kind and mounting, in their stored order.
  enum TRecord : std::size_t {
    wrDIP,
    wrBGA,
    wrSBGA,
    wrDiodeThroughHole,
    wrDiodeSurfaceMount,
    wrCapacitorThroughHole,
    wrCapacitorSurfaceMount,
    wrQUAD,
    wrPGA,
    wrSPGA,
    wrLCC,
    wrSOP,
    wrResistorThroughHole,
    wrResistorSurfaceMount,
    wrEdgeConnector,
    wrCount
  };

  // Kind 0, Units "Imperial(mil)" (the kind page replaces it with an item of its
  // unit list), Mounting "Through Hole", and every record with its kind's defaults.
  TWizardComp();

  std::int32_t GetKind() const { return Kind; }
  const std::string& GetUnits() const { return Units; }
  const std::string& GetMounting() const { return Mounting; }
  // Stores a different kind; the texts as the record's text setters do.
  void SetKind(std::int32_t value);
  void SetUnits(std::string_view value);
  void SetMounting(std::string_view value);

  TWizardCompParameter& Record(TRecord record) { return Records[record]; }
  const TWizardCompParameter& Record(TRecord record) const { return Records[record]; }

#define FOTREL_RECORD_ACCESS(Name)                                               \
  TWizardCompParameter& Get##Name() { return Records[wr##Name]; }                \
  const TWizardCompParameter& Get##Name() const { return Records[wr##Name]; }
  FOTREL_RECORD_ACCESS(DIP)
  FOTREL_RECORD_ACCESS(BGA)
  FOTREL_RECORD_ACCESS(SBGA)
  FOTREL_RECORD_ACCESS(DiodeThroughHole)
  FOTREL_RECORD_ACCESS(DiodeSurfaceMount)
  FOTREL_RECORD_ACCESS(CapacitorThroughHole)
  FOTREL_RECORD_ACCESS(CapacitorSurfaceMount)
  FOTREL_RECORD_ACCESS(QUAD)
  FOTREL_RECORD_ACCESS(PGA)
  FOTREL_RECORD_ACCESS(SPGA)
  FOTREL_RECORD_ACCESS(LCC)
  FOTREL_RECORD_ACCESS(SOP)
  FOTREL_RECORD_ACCESS(ResistorThroughHole)
  FOTREL_RECORD_ACCESS(ResistorSurfaceMount)
  FOTREL_RECORD_ACCESS(EdgeConnector)
#undef FOTREL_RECORD_ACCESS

 private:
  std::int32_t Kind = wkDIP;
  std::string Units = "Imperial(mil)";
  std::string Mounting = kThroughHole;
  std::array<TWizardCompParameter, wrCount> Records;  // owned; never shared or replaced
};

}  // namespace fotrel
