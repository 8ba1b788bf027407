#pragma once
// The progress bar a DXF import advances while it reads: the caller's widget (a Qt
// progress bar in the editors, a recorder in tests) behind three operations. The
// import borrows it and never frees it.

#include <cstdint>

namespace dxfimport {

class TDXFProgress {
 public:
  virtual ~TDXFProgress() = default;
  virtual void SetMaximum(std::int64_t maximum) = 0;
  virtual std::int64_t GetStep() const = 0;
  virtual void SetStep(std::int64_t step) = 0;
  // Advances the bar by one step.
  virtual void StepIt() = 0;
};

}  // namespace dxfimport
