#pragma once
// A PADS part type: its name and the decals (footprints) its parts may use, in
// the file's order. The part reader takes a part's decal from here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TPADSPartType {
 public:
  const std::string& GetName() const { return Name; }
  // Stored only when it differs without regard to case.
  void SetName(std::string_view value);
  // Empty names are not added.
  void AddDecalName(std::string_view value);
  std::int32_t GetDecalCount() const { return static_cast<std::int32_t>(DecalNames.size()); }
  // Empty for an index outside the list.
  std::string GetDecalName(std::int32_t index) const;

 private:
  std::string Name;
  std::vector<std::string> DecalNames;
};

}  // namespace board
