#pragma once
// The schematic user settings as the programs hold them: the settings data of the
// object model, the default property values of newly placed primitives, and the
// settings file. An owner reads its element of "SysConf.xml" when it is created and
// writes it back when it is destroyed: the schematic editor's workspace holds one
// with ssmToldan, the symbol library editor one with ssmSymvar, and the preferences
// dialog works on a copy made with ssmCopy, which touches no file.

#include <cstdint>
#include <memory>

#include "schematic/editor/shell/SchSettingsFile.h"
#include "schematic/model/SchiniData.h"

namespace symvar {
class TSchfigParameter;
}  // namespace symvar

namespace schematic {

class TSchUserSettings : public TSchiniData {
 public:
  // Every page at its defaults, then the mode's element of the settings file.
  explicit TSchUserSettings(std::uint8_t mode);
  // Writes the mode's element back.
  ~TSchUserSettings() override;

  std::uint8_t GetMode() const { return Mode; }
  symvar::TSchfigParameter* GetPrimitiveDefaults() const { return PrimitiveDefaults.get(); }

  // The model's pages; page 4 (and 0) also reset the default primitive values.
  void SetToDefaults(std::uint8_t page) override;
  // The model's fields; the default primitive values too when the source has them.
  void Assign(const TSchiniData* source) override;

 private:
  std::uint8_t Mode;
  std::unique_ptr<symvar::TSchfigParameter> PrimitiveDefaults;
};

}  // namespace schematic
