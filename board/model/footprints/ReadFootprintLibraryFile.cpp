/*
 * Loads a footprint library in three stages, so that a damaged file leaves the library untouched.
 * The magic field and version byte are checked first, then the tagged sections are read into a
 * staging object, and only a complete read is applied to the library. The tag loop hands one
 * reader to the loader of each section, so each loader must leave it just after what it consumed.
 * Any refusal before the last stage leaves through the same helper, which may show a message.
 */
#include "board/model/footprints/ReadFootprintLibraryFile.h"

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/model/shapes/DFont.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Open_Footprint.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "platform/MessageBox.h"
#include "platform/RecordReader.h"

namespace board {

namespace {

constexpr std::size_t kMagicSize = 11;
constexpr const char* kMagic = "FTR.";
// The writer puts an 11-byte magic field, 46 characters of banner and a zero byte first, so the
// version byte sits at 11 + 46 + 1 = 58.
constexpr std::size_t kVersionOffset = 58;
constexpr std::uint8_t kVersion = 10;

// What a file holds, read in full before anything reaches the library.
struct TStagedLibrary {
  std::vector<TDFont> Fonts;
  std::optional<TPCBBoardOption> BoardOption;
  std::optional<TPCBsystemColor> Colors;
  std::vector<TLayer> Layers;
  std::vector<std::unique_ptr<TPureFootprint>> Footprints;
};

bool ReadSections(platform::RecordReader& reader, TPureFotrelDatabase& library, const std::string& fileName,
                  TStagedLibrary& staged) {
  // Lives across loop turns because a font arrives in two steps: the open tag loads it here and a
  // later add tag stages a copy. Declared inside the loop, it would be lost between the two.
  TDFont workFont;
  TLayer workLayer;
  while (reader.BytesLeft() > 0) {
    switch (reader.U8()) {
      case tags::kFontOpen:
        if (!workFont.LoadFromStream(reader, 0)) return false;
        break;
      case tags::kFontAdd:
        staged.Fonts.push_back(workFont);
        break;
      case tags::kBoardOptionOpen:
        // The copy starts from the library's present values, so a setting the loader leaves alone
        // keeps its value when the copy is assigned back. A second section of the kind loads over
        // the first.
        if (!staged.BoardOption) staged.BoardOption.emplace(library.GetBoardOption());
        if (!staged.BoardOption->LoadFromFile(reader)) return false;
        break;
      case tags::kColorsOpen:
        if (!staged.Colors) staged.Colors.emplace(library.GetSystemColor());
        if (!staged.Colors->LoadFromFile(reader)) return false;
        break;
      case tags::kLayerOpen:
        if (!workLayer.LoadFromFile(reader)) return false;
        staged.Layers.push_back(workLayer);
        break;
      case tags::kFootprintOpen: {
        auto footprint = std::make_unique<TPureFootprint>();
        if (!ReadFootprintFromFile(*footprint, reader)) return false;
        // Set after loading, because the record carries a library name of its own, which this
        // replaces.
        footprint->SetLibrary(fileName);
        staged.Footprints.push_back(std::move(footprint));
        break;
      }
      default:
        break;
    }
  }
  // Catches a read failure that no loader reported through its result.
  return !reader.Failed();
}

void Apply(TStagedLibrary& staged, TPureFotrelDatabase& library) {
  // Staged objects die when the caller returns, so the library must not keep these pointers.
  for (const TDFont& font : staged.Fonts) library.GetFontTable().AddCopy(&font);
  if (staged.BoardOption) library.GetBoardOption().Assign(&*staged.BoardOption);
  if (staged.Colors) library.GetSystemColor().Assign(&*staged.Colors);
  for (const TLayer& layer : staged.Layers) {
    // The library's layer takes the settings and keeps its own code; an unknown code changes nothing.
    if (TLayer* target = library.GetLayerStack().GetLayer(layer.GetCode())) target->Assign(&layer);
  }
  for (const auto& footprint : staged.Footprints) library.AddFootprintCopy(footprint.get());
}

bool Refuse(std::uint8_t showErrors, const std::string& fileName) {
  if (showErrors == 1) platform::ShowMessage(FootprintLibraryFormatErrorOf(fileName));
  return false;
}

}  // namespace

bool ReadFootprintLibraryFile(TPureFotrelDatabase& library, const std::string& fileName, std::uint8_t showErrors) {
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadFileBytes(fileName, bytes)) return Refuse(showErrors, fileName);
  platform::RecordReader reader(bytes, kFootprintLibraryFormatError, fileName);

  // The spare twelfth byte stays zero, so strcmp stops inside the array even when all 11 bytes
  // read are non-zero.
  std::array<std::uint8_t, kMagicSize + 1> magic{};
  reader.Bytes(std::span(magic).first(kMagicSize));
  if (reader.Failed() || std::strcmp(reinterpret_cast<const char*>(magic.data()), kMagic) != 0) {
    return Refuse(showErrors, fileName);
  }
  reader.Seek(kVersionOffset);
  // The read leaves the reader at offset 59, where the sections begin.
  if (reader.U8() != kVersion || reader.Failed()) return Refuse(showErrors, fileName);

  TStagedLibrary staged;
  if (!ReadSections(reader, library, fileName, staged)) return Refuse(showErrors, fileName);
  Apply(staged, library);
  return true;
}

}  // namespace board
