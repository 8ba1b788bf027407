#pragma once
// Category 7, "High Speed": the eight long-text kinds that constrain the routed
// geometry of groups of nets. Lengths in board units (1/10000 mil).

#include <string>

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

// "Adjacent Layers" for 1, "Same Layer" for 0 and any other value.
void LayerCheckingText(std::uint8_t value, std::string& text);

class TPCBParallelSegMent : public TLongTextRule {
  BOARD_RULE_KIND(TPCBParallelSegMent)
  std::uint8_t GetLayerChecking() const { return LayerChecking; }
  std::int32_t GetGap() const { return Gap; }
  std::int32_t GetParallelLimit() const { return ParallelLimit; }
  void SetLayerChecking(std::uint8_t value) { StoreChanged(LayerChecking, value); }
  void SetGap(std::int32_t value) { StoreChanged(Gap, value); }
  void SetParallelLimit(std::int32_t value) { StoreChanged(ParallelLimit, value); }
  void GetLayerCheckingText(std::string& text) const { LayerCheckingText(LayerChecking, text); }

 protected:
  std::uint8_t LayerChecking = 0;  // 0 same layer, 1 adjacent layers
  std::int32_t Gap = 100000;
  std::int32_t ParallelLimit = 10000000;
};

class TPcbRuleLength : public TLongTextRule {
  BOARD_RULE_KIND(TPcbRuleLength)
  std::int32_t GetMinLength() const { return MinLength; }
  std::int32_t GetMaxLength() const { return MaxLength; }
  void SetMinLength(std::int32_t value) { StoreChanged(MinLength, value); }
  void SetMaxLength(std::int32_t value) { StoreChanged(MaxLength, value); }

 protected:
  std::int32_t MinLength = 0;
  std::int32_t MaxLength = 10000000;
};

class TPCBMatchedLengths : public TLongTextRule {
  BOARD_RULE_KIND(TPCBMatchedLengths)
  std::int32_t GetAmplitude() const { return Amplitude; }
  std::int32_t GetGap() const { return Gap; }
  std::int32_t GetTolerance() const { return Tolerance; }
  std::uint8_t GetStyle() const { return Style; }
  void SetAmplitude(std::int32_t value) { StoreChanged(Amplitude, value); }
  void SetGap(std::int32_t value) { StoreChanged(Gap, value); }
  void SetTolerance(std::int32_t value) { StoreChanged(Tolerance, value); }
  void SetStyle(std::uint8_t value) { StoreChanged(Style, value); }
  // "45 Degrees" for 1, "Rounded" for 2, "90 Degrees" for any other value.
  void GetStyleText(std::string& text) const;

 protected:
  std::int32_t Amplitude = 1000000;
  std::int32_t Gap = 200000;
  std::int32_t Tolerance = 10000000;
  std::uint8_t Style = 0;  // the shape of the meanders
};

class TPcbStubLength : public TLongTextRule {
  BOARD_RULE_KIND(TPcbStubLength)
  std::int32_t GetMaxStubLength() const { return MaxStubLength; }
  void SetMaxStubLength(std::int32_t value) { StoreChanged(MaxStubLength, value); }

 protected:
  std::int32_t MaxStubLength = 10000000;
};

// Created with the scope All Components, but bound to nets: the net binder takes
// its net scopes, and the import's promotion looks for All Nets.
class TPcbViasUnderSmd : public TLongTextRule {
  BOARD_RULE_KIND(TPcbViasUnderSmd)
  std::uint8_t ViasAllowed = 0;  // set directly; no setter
};

class TPcbMaximumViaCount : public TLongTextRule {
  BOARD_RULE_KIND(TPcbMaximumViaCount)
  std::int32_t GetMaxViaCount() const { return MaxViaCount; }
  void SetMaxViaCount(std::int32_t value) { StoreChanged(MaxViaCount, value); }

 protected:
  std::int32_t MaxViaCount = 1000;
};

// The shielded nets (first scope) and the one shielding net (second scope, kind
// Net). Name and comment setters ignore a change of letter case.
class TRuleShield : public TLongTextRule {
  BOARD_RULE_KIND(TRuleShield)
  std::int32_t GetGap() const { return Gap; }
  void SetGap(std::int32_t value) { StoreChanged(Gap, value); }

 protected:
  std::int32_t Gap = 100000;
};

// Name and comment setters ignore a change of letter case.
class TDifferentialPairs : public TLongTextRule {
  BOARD_RULE_KIND(TDifferentialPairs)
  std::int32_t GetDistance() const { return Distance; }
  std::uint8_t GetLayerChecking() const { return LayerChecking; }
  void SetDistance(std::int32_t value) { StoreChanged(Distance, value); }
  void SetLayerChecking(std::uint8_t value) { StoreChanged(LayerChecking, value); }
  void GetLayerCheckingText(std::string& text) const { LayerCheckingText(LayerChecking, text); }

 protected:
  std::int32_t Distance = 1010000;  // 101 mil
  std::uint8_t LayerChecking = 0;
};

}  // namespace board
