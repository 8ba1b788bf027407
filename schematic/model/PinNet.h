#pragma once
// One pin as a member of a net of the compiled netlist: the texts it is written with,
// the sheet paths it was merged through, and the pin itself (not owned).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TPin;

// Limits of the netlist texts, in bytes of their code page 936 form.
inline constexpr std::size_t kNetlistNameLimit = 64;
inline constexpr std::size_t kNetlistPinKeyLimit = 32;
inline constexpr std::size_t kNetlistLongLimit = 255;
// A component entry's designator: the designator text and the part letter within this.
inline constexpr std::size_t kNetlistDesignatorLimit = 32;

// A list of sheet paths: appended at the end, written from the last to the first.
// Each path is cut to kNetlistLongLimit.
using TSheetPaths = std::vector<std::string>;
// The paths equal one by one, ignoring letter case.
bool SamePaths(const TSheetPaths& a, const TSheetPaths& b);
// "(" path ")" for each path from the last to the first.
std::string PathSuffix(const TSheetPaths& paths);

class TPinNet {
 public:
  // Each text is cut to its field's limit and stored only when it differs from the
  // stored text ignoring case (u1 over U1 keeps U1).
  void SetComponentDesignator(std::string_view value);
  void SetTaggedDesignator(std::string_view value);
  void SetPinKey(std::string_view value);
  void SetDocumentName(std::string_view value);
  void SetDocumentPath(std::string_view value);
  void SetPinDesignator(std::string_view value);
  const std::string& GetComponentDesignator() const { return ComponentDesignator; }
  const std::string& GetTaggedDesignator() const { return TaggedDesignator; }
  const std::string& GetPinKey() const { return PinKey; }
  const std::string& GetDocumentName() const { return DocumentName; }
  const std::string& GetDocumentPath() const { return DocumentPath; }
  const std::string& GetPinDesignator() const { return PinDesignator; }

  // Resizes the path list (new paths empty); a negative count empties it.
  void SetPathCount(std::int32_t count);
  std::int32_t GetPathCount() const { return static_cast<std::int32_t>(Paths.size()); }
  // Empty for an index outside the list.
  std::string GetPath(std::int32_t index) const;
  const TSheetPaths& GetPaths() const { return Paths; }
  void AddPath(std::string_view path);

  TPin* GetPin() const { return Pin; }
  void SetPin(TPin* pin) { Pin = pin; }

  // Every field, the path list and the pin reference; nothing for nil.
  void Assign(const TPinNet* source);

 private:
  std::string ComponentDesignator;
  std::string TaggedDesignator;
  std::string PinKey;
  std::string DocumentName;
  std::string DocumentPath;
  std::string PinDesignator;
  TSheetPaths Paths;
  TPin* Pin = nullptr;  // borrowed
};

}  // namespace schematic
