// The entry's document read from its file through the plug-in binding.
#include <filesystem>

#include "platform/Texts.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

bool TToldanCon::LoadFromFile(const std::string& folder, const std::string& name) {
  const std::string extension = std::filesystem::path(name).extension().string();
  bool read = true;
  if (platform::SameText(extension, ".Toldan")) {
    read = ReadToldanFile(Sheet.get(), folder, name);
    if (read) PostProcess();
  } else if (platform::SameText(extension, ".Toldot")) {
    read = ReadTemplateFile(Sheet.get(), folder, name, 0);
  }
  // As read, the document holds no changes of its own.
  Sheet->SetModified(0);
  SetWindowIndex(kNoWindow);
  return read;
}

}  // namespace schematic
