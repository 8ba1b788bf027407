/*
 * Serialises a footprint library into one in-memory writer and then saves that buffer as a file.
 * The header goes first because the reader looks for the magic and version at fixed offsets, and
 * tagged sections follow. Footprints nest further blocks: pad stacks, pads and planar shapes, each
 * written by its own writer class that first takes over the source object's fields. Pad stacks and
 * pads are put in id order, since their ids are implied by position and not stored.
 */
#include "board/model/footprints/SaveFotrelLibrary.h"

#include <array>
#include <cstring>
#include <vector>

#include "board/model/shapes/DFont.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/Save_PCBPlanarSystem.h"
#include "board/model/footprints/Save_Pad.h"
#include "board/model/footprints/Save_PadModule.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

constexpr std::size_t kSavedLibraryMagicSize = 11;
constexpr const char* kSavedLibraryMagic = "FTR.";
constexpr const char* kBanner = "No--1.0.0 File Structure Is Designed By Kelmir";
constexpr std::uint8_t kSavedLibraryVersion = 10;

// The first object of each id 1..count, found in one pass; index 0 stays empty.
template <class Object, class GetAt>
std::vector<const Object*> IndexById(std::int32_t count, GetAt getAt) {
  // With count 3 and ids 2, 5, 2 in list order, only slot 2 is filled, with the first object: 5 is
  // out of range and the second 2 finds its slot taken. A count of 0 leaves just the empty slot 0,
  // so callers that loop from 1 do nothing.
  std::vector<const Object*> byId(static_cast<std::size_t>(count) + 1, nullptr);
  for (std::int32_t i = 0; i < count; ++i) {
    const Object* object = getAt(i);
    const std::int32_t id = object->GetId();
    if (id >= 1 && id <= count && byId[static_cast<std::size_t>(id)] == nullptr)
      byId[static_cast<std::size_t>(id)] = object;
  }
  return byId;
}

}  // namespace

void WriteLibraryHeader(platform::RecordWriter& writer) {
  std::array<std::uint8_t, kSavedLibraryMagicSize> magic{};
  // Copies the four characters without their terminator; the array is already zeroed, which
  // supplies the seven padding bytes.
  std::memcpy(magic.data(), kSavedLibraryMagic, std::strlen(kSavedLibraryMagic));
  writer.Bytes(magic);
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kBanner), std::strlen(kBanner)));
  writer.U8(0);
  writer.U8(kSavedLibraryVersion);
}

void WriteLibraryFonts(platform::RecordWriter& writer, const TPureFotrelDatabase& library) {
  // The list is handed over as an owning pointer, so it must be held here for as long as its fonts
  // are used.
  const std::unique_ptr<TDFontSystem> fonts = library.GetFontList();
  for (std::int32_t i = 0; i < fonts->GetCount(); ++i) {
    writer.U8(tags::kFontOpen);
    fonts->GetFont(i)->WriteRecord(writer);
    // Without this byte the reader would load the font but never stage it.
    writer.U8(tags::kFontAdd);
  }
}

void WritePadStackBlocks(platform::RecordWriter& writer, const TPurePadModuleSystem& table) {
  const auto byId =
      IndexById<TPurePadModule>(table.GetCount(), [&table](std::int32_t i) { return table.GetByIndex(i); });
  // A reader numbers the stacks by their order in the file, while pads store a PadStackId. The two
  // agree when ids run 1..count without gaps: were id 2 empty, the stack of id 3 would be read
  // back as the second.
  for (std::size_t id = 1; id < byId.size(); ++id) {
    if (byId[id] == nullptr) continue;
    // A fresh writer each time: AssignPure keeps the writer's name when the source has none.
    TSave_PadModule padStack;
    padStack.AssignPure(byId[id]);
    padStack.WriteBlock(writer);
  }
}

void WriteFootprintBlock(platform::RecordWriter& writer, const TPureFootprint& footprint) {
  // Each text is prepared once and used in both loops below, so its short field and its extension
  // come from the same value and keep the same order.
  const std::array<TStoredText, 4> texts{TStoredText(footprint.GetName()), TStoredText(footprint.GetLibrary()),
                                         TStoredText(footprint.GetDefaultName()),
                                         TStoredText(footprint.GetDescription())};
  writer.U8(tags::kFootprintOpen);
  writer.BeginRecord();
  for (const TStoredText& text : texts) WriteShortField(writer, text);
  for (const TStoredText& text : texts) WriteExtension(writer, text);
  // Closes the length-prefixed body, which holds the four texts only. The nested blocks must come
  // after it, or they would be counted in the footprint record's 2-byte length.
  writer.EndBody();

  WritePadStackBlocks(writer, footprint.GetPadModuleSystem());
  const auto pads =
      IndexById<TBasePad>(footprint.GetPadCount(), [&footprint](std::int32_t i) { return footprint.GetPad(i); });
  TSave_Pad pad;
  for (std::size_t id = 1; id < pads.size(); ++id) {
    if (pads[id] == nullptr) continue;
    // One writer serves all pads, so Assign has to replace every stored field, or a value of the
    // previous pad would be written again.
    pad.Assign(pads[id]);
    pad.WriteBlock(writer);
  }
  TSave_PCBPlanarSystem::WriteBlockOf(footprint.GetPlanarSystem(), writer, 2);
  writer.U8(tags::kFootprintClose);
}

bool IsBoardPlaceholder(const TPureFootprint& footprint) {
  // Both tests are needed: a named footprint may also have id 0 and must still be saved.
  return footprint.GetId() == 0 && footprint.GetName().empty();
}

void WriteLibraryFootprints(platform::RecordWriter& writer, const TPureFotrelDatabase& library) {
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const TPureFootprint* footprint = library.GetFootprint(i);
    if (!IsBoardPlaceholder(*footprint)) WriteFootprintBlock(writer, *footprint);
  }
}

void WriteLibraryFile(platform::RecordWriter& writer, TPureFotrelDatabase& library) {
  WriteLibraryHeader(writer);
  WriteLibraryFonts(writer, library);
  library.GetBoardOption().WriteRecord(writer);
  library.GetSystemColor().SaveToFile(writer);
  library.GetLayerStack().SaveToFile(writer);
  WriteLibraryFootprints(writer, library);
}

bool SaveFotrelLibrary(TPureFotrelDatabase& library, std::string_view folder, std::string_view fileName,
                       std::string* error) {
  platform::RecordWriter writer;
  WriteLibraryFile(writer, library);
  // The write steps return nothing, so a record that could not be built shows up only in the
  // result of this call.
  return writer.SaveToFile(std::string(folder) + std::string(fileName), error);
}

}  // namespace board
