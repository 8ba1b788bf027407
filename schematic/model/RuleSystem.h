#pragma once
// The report levels of a schematic project's electrical rules: six groups of named
// rules and the triangular connection matrix between seventeen kinds of connection
// point. A level is 0 "No Report", 1 "Warning", 2 "Error" or 3 "Fatal Error"; 0
// suppresses the finding. Setters store any integer.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace schematic {

// A group of named levels; fields are numbered from 1 as the options dialog lists them.
template <std::size_t N>
class TRuleGroup {
 public:
  static constexpr std::int32_t kFieldCount = static_cast<std::int32_t>(N);
  // 0 outside 1..N.
  std::int32_t GetLevel(std::int32_t field) const {
    return field >= 1 && field <= kFieldCount ? Levels[field - 1] : 0;
  }
  // Nothing outside 1..N.
  void SetLevel(std::int32_t field, std::int32_t level) {
    if (field >= 1 && field <= kFieldCount) Levels[field - 1] = level;
  }

 protected:
  std::array<std::int32_t, N> Levels{};
};

class TComponentsRule : public TRuleGroup<7> {
 public:
  enum : std::int32_t {
    kDuplicateSubParts = 1, kDuplicatePins, kDuplicateEntries, kDuplicateFootprint, kDuplicateDesignators,
    kDesignatorWithSheetSymbol, kMismatchedHiddenPins
  };
  static std::string_view RuleName(std::int32_t field);
  void SetDefaults();
};

class TBusesRule : public TRuleGroup<7> {
 public:
  enum : std::int32_t {
    kIndicesOutOfRange = 1, kRangeSyntax, kIllegalDefinitions, kMismatchedLabelOrdering, kMismatchedBusWire,
    kMismatchedElectricalTypes, kMissingLabeling
  };
  static std::string_view RuleName(std::int32_t field);
  void SetDefaults();
};

class TDocumentsRule : public TRuleGroup<6> {
 public:
  enum : std::int32_t {
    kDuplicateSheetNumbers = 1, kMissingChildSheet, kDuplicateSheetSymbolNames, kMultipleTopLevel,
    kEntryNotLinked, kUniqueIdentifiers
  };
  static std::string_view RuleName(std::int32_t field);
  void SetDefaults();
};

class TNetsRule : public TRuleGroup<18> {
 public:
  enum : std::int32_t {
    kHiddenNetToSheet = 1, kHiddenNetItems, kDuplicateNets, kFloatingNetLabels, kFloatingErrors,
    kFloatingPowerObjects, kFloatingInputPins, kMultipleSimilarObjects, kMultipleNames, kNoDrivingSource,
    kOnlyOnePin, kUnconnectedWires, kUnconnectedPin, kUnconnectedSheetEntry, kBusLabelOnPin,
    kPowerPortWithBusName, kBusLabelOnWire, kFloatingPorts
  };
  static std::string_view RuleName(std::int32_t field);
  void SetDefaults();
};

class TParametersRule : public TRuleGroup<2> {
 public:
  static std::string_view RuleName(std::int32_t field);
};

class TOthersRule : public TRuleGroup<2> {
 public:
  static std::string_view RuleName(std::int32_t field);
};

// One row of the matrix: the kind of point of its index r and its r + 1 levels, stored
// from the diagonal outwards (field 0 is column r, the last field column 0).
class TConnectionRow {
 public:
  explicit TConnectionRow(std::int32_t index);
  std::int32_t GetIndex() const { return Index; }
  std::int32_t GetFieldCount() const { return static_cast<std::int32_t>(Fields.size()); }
  // By stored field; 0 / nothing outside.
  std::int32_t GetField(std::int32_t field) const;
  void SetField(std::int32_t field, std::int32_t level);
  // By column 0..r; 0 / nothing outside.
  std::int32_t GetLevel(std::int32_t column) const { return GetField(Index - column); }
  void SetLevel(std::int32_t column, std::int32_t level) { SetField(Index - column, level); }
  // The row's default levels.
  void SetDefaults();
  // "Unconnected", "Unspecified sheet entry", ... "Input pin".
  static std::string_view KindName(std::int32_t index);

 private:
  std::int32_t Index;
  std::vector<std::int32_t> Fields;
};

class TConnectionMatrixRule {
 public:
  static constexpr std::int32_t kKinds = 17;
  enum : std::int32_t {
    kUnconnected = 0, kUnspecifiedSheetEntry, kBidirectionalSheetEntry, kOutputSheetEntry, kInputSheetEntry,
    kUnspecifiedPort, kBidirectionalPort, kOutputPort, kInputPort, kPowerPin, kOpenEmitterPin, kHizPin,
    kPassivePin, kOpenCollectorPin, kOutputPin, kIOPin, kInputPin
  };
  // Every row with its defaults.
  TConnectionMatrixRule();
  // The cell of two kinds, found in the row of the higher index; 0 / nothing outside.
  std::int32_t GetLevel(std::int32_t a, std::int32_t b) const;
  void SetLevel(std::int32_t a, std::int32_t b, std::int32_t level);
  // The row of a kind index; nil outside.
  TConnectionRow* GetRow(std::int32_t index);
  const TConnectionRow* GetRow(std::int32_t index) const;
  // The rows in the order the matrix object holds them (Input pin, Unconnected, ...).
  const TConnectionRow* GetStoredRow(std::int32_t position) const;

 private:
  std::vector<TConnectionRow> Rows;  // by kind index
};

class TRuleSystem {
 public:
  // Every group and the matrix, then SetDefaults.
  TRuleSystem();
  // The buses, components, nets and documents groups to their defaults; the
  // parameters and others groups and the matrix keep what they hold.
  void SetDefaults();

  TComponentsRule& Components() { return ComponentsRule; }
  const TComponentsRule& Components() const { return ComponentsRule; }
  TBusesRule& Buses() { return BusesRule; }
  const TBusesRule& Buses() const { return BusesRule; }
  TDocumentsRule& Documents() { return DocumentsRule; }
  const TDocumentsRule& Documents() const { return DocumentsRule; }
  TNetsRule& Nets() { return NetsRule; }
  const TNetsRule& Nets() const { return NetsRule; }
  TParametersRule& Parameters() { return ParametersRule; }
  const TParametersRule& Parameters() const { return ParametersRule; }
  TOthersRule& Others() { return OthersRule; }
  const TOthersRule& Others() const { return OthersRule; }
  TConnectionMatrixRule& Matrix() { return MatrixRule; }
  const TConnectionMatrixRule& Matrix() const { return MatrixRule; }

  // The levels the project file stores, in its order: components 1..7, buses 1..7,
  // documents 1..5, nets 4, 5, 6, 9 and nets 13..18.
  static constexpr std::int32_t kProjectFileLevels = 29;
  std::vector<std::int32_t> GetProjectFileLevels() const;
  // Takes the levels in the same order; false, changing nothing, for a count other
  // than kProjectFileLevels.
  bool SetProjectFileLevels(const std::vector<std::int32_t>& levels);

 private:
  TComponentsRule ComponentsRule;
  TBusesRule BusesRule;
  TDocumentsRule DocumentsRule;
  TNetsRule NetsRule;
  TParametersRule ParametersRule;
  TOthersRule OthersRule;
  TConnectionMatrixRule MatrixRule;
};

}  // namespace schematic
