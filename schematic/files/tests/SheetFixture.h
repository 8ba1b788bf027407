#pragma once
// Documents with every kind of object for the whole-file tests and the benchmark, and
// a scratch folder that is removed with the fixture.

#include <cstdint>
#include <string>

namespace schematic {
class TBaseToldanDataBase;
class TSchComponent;
}
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic::files::testing {

// A component with two parts, pins (one hidden), graphics of every kind in its parts,
// two footprints and parameters (one kept out of sheets, one out of libraries).
void FillComponent(TSchComponent& component, const std::string& reference, std::int32_t x);
// A sheet with objects of every kind, document parameters and template graphics.
void FillSheet(TBaseToldanDataBase& sheet);
// `components` placed components and `wires` two-segment wires, for the benchmark.
void FillLargeSheet(TBaseToldanDataBase& sheet, std::int32_t components, std::int32_t wires);

class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  // The folder with its trailing separator.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace schematic::files::testing
