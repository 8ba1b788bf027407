#pragma once
// The snapshot's dimensions: one list and one counter per stored kind, in the order
// plain dimension, coordinate marker, linear, angular, radial, leader, datum,
// baseline, centre mark, linear diameter, radial diameter. The live origin marker has
// no place here. Each kind has an add-copy (the copy gets the kind's incremented
// counter as identifier), a find by identifier, a get by index (nil outside) and a
// count, named after the kind (AddLinearCopy, FindLinearById, GetLinear,
// GetLinearCount, ...).

#include <cstdint>
#include <memory>

#include "board/model/document/DimensionRecords.h"
#include "board/model/document/PureBoardParts.h"

namespace board {

// The stored kinds in snapshot order: the name used in the operations and the data class.
#define BOARD_PURE_DIMENSION_KINDS(X) \
  X(Dimension, TDataDimension)        \
  X(Coordinate, TDataCoordinate)      \
  X(Linear, TDataLinear)              \
  X(Angular, TDataAngular)            \
  X(Radial, TDataRadial)              \
  X(Leader, TDataLeader)              \
  X(Datum, TDataDatum)                \
  X(Baseline, TDataBaseline)          \
  X(Center, TDataCenter)              \
  X(LinearDiameter, TDataLinearDiameter) \
  X(RadialDiameter, TDataRadialDiameter)

// One kind's list and counter.
template <class T>
class TPureDimensionList {
 public:
  T* AddCopy(const T* source) {
    if (source == nullptr) return nullptr;
    auto copy = std::make_unique<T>();
    copy->Assign(source);
    copy->SetId(++Counter);
    return List.Add(std::move(copy));
  }
  T* FindById(std::int32_t id) const {
    for (std::int32_t i = 0; i < List.Count(); ++i)
      if (List.At(i)->GetId() == id) return List.At(i);
    return nullptr;
  }
  T* Get(std::int32_t index) const { return List.At(index); }
  std::int32_t Count() const { return List.Count(); }
  void Clear() {
    List.Clear();
    Counter = 0;
  }

 private:
  TOwnedList<T> List;
  std::int32_t Counter = 0;
};

class TPurePCBDimensionSystem {
 public:
  TPurePCBDimensionSystem() = default;
  TPurePCBDimensionSystem(const TPurePCBDimensionSystem&) = delete;
  TPurePCBDimensionSystem& operator=(const TPurePCBDimensionSystem&) = delete;

  // Frees every dimension of every kind; the counters start again.
  void Clear();
  // Clear, then each kind in table order: every dimension of the other added by its
  // add-copy and given the source's identifier again. Nothing for nil.
  void Assign(const TPurePCBDimensionSystem* other);

#define BOARD_PURE_DIMENSION_OPERATIONS(Name, Class)                                        \
  Class* Add##Name##Copy(const Class* source) { return Name##List.AddCopy(source); }         \
  Class* Find##Name##ById(std::int32_t id) const { return Name##List.FindById(id); }        \
  Class* Get##Name(std::int32_t index) const { return Name##List.Get(index); }              \
  std::int32_t Get##Name##Count() const { return Name##List.Count(); }
  BOARD_PURE_DIMENSION_KINDS(BOARD_PURE_DIMENSION_OPERATIONS)
#undef BOARD_PURE_DIMENSION_OPERATIONS

 private:
#define BOARD_PURE_DIMENSION_LIST(Name, Class) TPureDimensionList<Class> Name##List;
  BOARD_PURE_DIMENSION_KINDS(BOARD_PURE_DIMENSION_LIST)
#undef BOARD_PURE_DIMENSION_LIST
};

}  // namespace board
