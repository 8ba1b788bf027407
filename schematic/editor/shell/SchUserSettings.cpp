/*
 * Binds the life of a settings object to the settings file: construction loads, destruction saves,
 * and the mode picks the element, with ssmCopy touching no file.
 */
#include "schematic/editor/shell/SchUserSettings.h"

#include "libraries/symbol/model/SchfigParameter.h"

namespace schematic {

TSchUserSettings::TSchUserSettings(std::uint8_t mode)
    : Mode(mode), PrimitiveDefaults(std::make_unique<symvar::TSchfigParameter>()) {
  LoadSysConf(*this, Mode);
}

TSchUserSettings::~TSchUserSettings() { SaveSysConf(*this, Mode); }

void TSchUserSettings::SetToDefaults(std::uint8_t page) {
  TSchiniData::SetToDefaults(page);
  if ((page == kAllPages || page == kDefaultPrimitivesPage) && PrimitiveDefaults)
    PrimitiveDefaults->Reset(symvar::TSchfigParameter::kResetAll);
}

// Mode is not copied, so a working copy still writes nothing after taking over an editor's
// settings.
void TSchUserSettings::Assign(const TSchiniData* source) {
  if (source == nullptr || source == this) return;
  TSchiniData::Assign(source);
  if (const auto* settings = dynamic_cast<const TSchUserSettings*>(source))
    PrimitiveDefaults->Assign(settings->PrimitiveDefaults.get());
}

}  // namespace schematic
