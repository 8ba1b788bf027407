/*
 * Turns the bytes of a board file into a snapshot and a snapshot back into bytes. Reading checks
 * the fixed header, empties the snapshot's lists, then loops over tagged records, each handled by
 * its own reader, until the data runs out or one fails. Writing first notes the place of every
 * net, component, pad, via style and footprint, then emits the records in a fixed order with
 * identifiers replaced by those places. Reader and writer must therefore agree on list order as
 * well as on record layout. Only the file-loading entry point shows messages; the stream functions
 * report through their result and detail text.
 */
#include "board/model/document/BoardFile.h"

#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "board/model/document/BoardRecordTags.h"
#include "board/model/document/BoardRecords.h"
#include "board/model/document/DimensionRecords.h"
#include "board/model/document/NetRecords.h"
#include "board/model/document/SnapshotRecords.h"
#include "board/model/footprints/Open_Footprint.h"
#include "board/model/footprints/Open_PCBPlanarSystem.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/footprints/Save_PCBPlanarSystem.h"
#include "outside/Carrow/Carrow.h"
#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// The header takes 11 + 46 + 1 = 58 bytes, so the first record tag is at offset 58. kBannerSize
// has to stay equal to the length of kBoardBanner, because the writer takes exactly that many
// characters from it.
constexpr std::size_t kBoardMagicSize = 11;
constexpr std::size_t kBannerSize = 46;
constexpr std::uint8_t kBannerEnd = 10;

// Reads the file-level records up to the end of the data; false on a fault.
bool ReadRecords(platform::RecordReader& reader, TPureBrevanDatabase& snapshot, std::uint8_t textMode) {
  // A font arrives in two steps: one record fills this variable and a separate tag adds it to the
  // snapshot. haveFont ties them together, so an add tag without a freshly read font does nothing,
  // and a font never followed by an add tag is dropped.
  TDFont font;
  bool haveFont = false;
  TOpen_PCBBoardOutLine pourScratch;  // every pour's contours are read into it first
  // The large poured pieces' elements, most of a large board's bytes, made where the
  // live board keeps them: a few large stores for them all, so that filling them does
  // not fault in one small page at a time, and the open does not copy them again.
  TLineStoreChain pieceElements(reader.BytesLeft());
  while (reader.BytesLeft() > 0) {
    bool ok = true;
    switch (reader.U8()) {
      case tags::kLayerOpen: {
        TLayer layer;
        ok = layer.LoadFromStream(reader, textMode);
        if (ok) {
          // A layer whose code has no place in the snapshot's stack is read and dropped without
          // refusing the file.
          if (TLayer* target = snapshot.GetLayerStack().GetLayer(layer.GetCode())) target->Assign(&layer);
        }
        break;
      }
      case tags::kBoardOptionOpen:
        ok = snapshot.GetBoardOption().LoadFromFile(reader);
        break;
      case tags::kColorsOpen:
        ok = snapshot.GetSystemColor().LoadFromStream(reader, textMode);
        break;
      case tags::kFontOpen:
        // Reset first, so that no setting of the previous font can carry over into this one.
        font = TDFont();
        ok = font.LoadFromStream(reader, textMode);
        haveFont = ok;
        break;
      case tags::kFontAdd:
        if (haveFont) snapshot.GetFontSystem().AddCopy(&font);
        haveFont = false;
        break;
      case tags::kOriginOpen: {
        TPoint origin = snapshot.GetOrigin();
        ok = ReadOriginRecord(reader, origin);
        snapshot.SetOrigin(origin);
        break;
      }
      case tags::kBoardSystemOpen: {
        TOpen_BoardSystem system;
        ok = system.ReadFromStream(reader);
        if (ok) snapshot.GetBoardSystem().Assign(&system);
        break;
      }
      case tags::kFootprintOpen: {
        auto footprint = std::make_unique<TPureFootprint>();
        ok = ReadFootprintFromStream(*footprint, reader, textMode);
        // The footprint joins the library only once it was read whole; its place there is the
        // number that component records refer to.
        if (ok) snapshot.GetFootprintLibrary().AddFootprint(std::move(footprint));
        break;
      }
      case tags::kComponentClassOpen:
        ok = ReadComponentClass(reader, snapshot.GetComponentSystem(), textMode);
        break;
      case tags::kViaStyleOpen: {
        TOpen_PCBVia style;
        ok = style.ReadFromStream(reader, textMode);
        if (ok) snapshot.GetViaGroup().AddViaCopy(&style);
        break;
      }
      case tags::kNetClassOpen:
        ok = ReadNetClass(reader, snapshot.GetNetSystem(), textMode);
        break;
      case tags::kTagSet1.SectionOpen:
        // Read straight into the snapshot's container: the same as assigning a container read apart.
        ok = ReadPlanarSection(snapshot.GetPlanarSystem(), reader, textMode, 1);
        break;
      case tags::kDimensionsOpen: {
        TOpen_PCBDimensionSystem dimensions;
        ok = dimensions.ReadFromStream(reader, textMode);
        if (ok) snapshot.GetDimensionSystem().Assign(&dimensions);
        break;
      }
      case tags::kDesignRulesOpen:
        ok = snapshot.GetDesignRuleSet().LoadFromStream(reader, textMode);
        break;
      case tags::kPourOpen: {
        TOpen_SmartCopper pour;
        ok = pour.ReadFromStream(reader, pourScratch, &pieceElements);
        if (ok) {
          // Handed over whole: a filled pour holds most of a large board's elements.
          auto taken = std::make_unique<TPureSmartCopper>();
          taken->TakeFrom(pour);
          snapshot.GetSmartCopperSystem().AdoptPour(std::move(taken));
        }
        break;
      }
      case tags::kPlaneOpen: {
        TOpen_PCBSplitMixPlane plane;
        ok = plane.ReadFromStream(reader);
        if (ok) snapshot.GetSplitMixPlaneSystem().AddPlaneCopy(&plane);
        break;
      }
      default:
        // An unknown tag leaves ok true, so just that one byte is passed over and the next byte is
        // tried as a tag.
        break;
    }
    // Both signs of trouble are checked, since a record reader may return false without marking
    // the stream as failed. In that case a general reason is recorded here, so that the caller has
    // a detail to report.
    if (!ok || reader.Failed()) {
      if (!reader.Failed()) reader.Fail("a record could not be read");
      return false;
    }
  }
  return !reader.Failed();
}

// The whole file from `reader`, as ReadBoardStream reads it.
bool ReadBoard(TPureBrevanDatabase& snapshot, platform::RecordReader& reader, const std::string& folder,
               std::uint8_t textMode, const std::string& fileName, std::string* detail) {
  // Yields false every time, so each check can refuse and return in one statement, whether or not
  // the caller asked for a reason.
  const auto refuse = [detail](std::string why) {
    if (detail != nullptr) *detail = std::move(why);
    return false;
  };
  if (reader.BytesLeft() == 0) return refuse(fileName + ": the file is empty");
  // Stays 0 until the last record was read, so a snapshot abandoned halfway is not marked as kept.
  snapshot.SetKeptFlag(0);
  // The extra zero byte ends the string even if all 11 bytes read are nonzero. The comparison
  // stops at the first zero, so the file needs the four characters and a zero after them; the
  // remaining six bytes of the field are not looked at.
  std::array<char, kBoardMagicSize + 1> magic{};
  reader.Bytes(std::span(reinterpret_cast<std::uint8_t*>(magic.data()), kBoardMagicSize));
  if (reader.Failed() || std::strcmp(magic.data(), kBoardMagic) != 0)
    return refuse(fileName + ": the file does not begin with \".BRV\"");
  // The banner text is not compared. Only the byte behind it decides, so a file with other wording
  // there is still accepted.
  reader.Skip(kBannerSize);
  const std::uint8_t bannerEnd = reader.U8();
  if (reader.Failed() || bannerEnd != kBannerEnd) return refuse(fileName + ": the file's version byte is not 10");

  // References in the file are positions in these lists, so anything left in them would shift
  // every number. Clearing waits until the header has passed, which leaves the lists alone when
  // the file is refused before that.
  snapshot.GetDesignRuleSet().ClearAll();
  snapshot.GetNetSystem().Clear();
  snapshot.GetComponentSystem().Clear();
  snapshot.GetFootprintLibrary().ClearFootprints();
  snapshot.GetViaGroup().Clear();
  if (!ReadRecords(reader, snapshot, textMode)) return refuse(reader.ErrorDetail());

  snapshot.SetDocumentName(fileName);
  snapshot.SetDocumentFolder(folder);
  snapshot.SetSaved(1);
  snapshot.SetModified(0);
  snapshot.SetKeptFlag(1);
  return true;
}

}  // namespace

bool ReadBoardStream(TPureBrevanDatabase& snapshot, std::span<const std::uint8_t> stream, const std::string& folder,
                     std::uint8_t textMode, const std::string& fileName, std::string* detail) {
  platform::RecordReader reader(stream, kBoardFormatError, fileName);
  return ReadBoard(snapshot, reader, folder, textMode, fileName, detail);
}

std::unique_ptr<TPureBrevanDatabase> LoadBoardFile(const std::string& folder, const std::string& fileName) {
  TMemoryStream stream;
  // Starts as a failure, so the load counts as good only if the call sets it to 0.
  std::uint8_t result = 1;
  LoadFileStream(&stream, (folder + fileName).c_str(), &result);
  // Either message names the file, so that the user knows which one was refused.
  const std::string named = " " + folder + fileName;
  if (result != 0) {
    platform::ShowMessage(kBoardFileWrong + named);
    return nullptr;
  }
  auto snapshot = std::make_unique<TPureBrevanDatabase>();
  // The reader draws on the stream's file while parsing, so the stream has to live as long as the
  // reader does.
  platform::RecordReader reader(*stream.File, kBoardFormatError, fileName);
  if (!ReadBoard(*snapshot, reader, folder, 0, fileName, nullptr)) {
    // A file whose bytes could not all be read is one that cannot be taken in.
    platform::ShowMessage(stream.File->Failed() ? kBoardFileWrong + named : kBoardFormatError + (folder + fileName));
    // The partly filled snapshot is freed on this return and never reaches the caller.
    return nullptr;
  }
  return snapshot;
}

namespace {

// The numbers the reader will give what the snapshot holds, by identifier.
struct TWritePositions {
  // Nets, components and footprints are numbered from 0, via styles and pads from 1. Changing one
  // of these bases would make the saved references point at a neighbour.
  TIdPositions Nets;
  TIdPositions Components;
  TIdPositions ViaStyles;
  TIdPositions Footprints;
  std::unordered_map<std::int64_t, std::int32_t> Pads;
};

void CollectPositions(const TPureBrevanDatabase& snapshot, TWritePositions& positions) {
  // Class 0 alone is walked, here and for components, because the other classes only refer to its
  // members. Without a class 0 the table stays empty.
  if (const TPureNetClass* nets = snapshot.GetNetSystem().GetClass(0)) {
    positions.Nets.Reserve(static_cast<std::size_t>(nets->GetNetCount()));
    for (std::int32_t i = nets->GetNetCount() - 1; i >= 0; --i) positions.Nets.Set(nets->GetNet(i)->GetNetID(), i);
  }
  if (const TPurePCBComponentClass* components = snapshot.GetComponentSystem().GetClass(0)) {
    positions.Components.Reserve(static_cast<std::size_t>(components->GetComponentCount()));
    for (std::int32_t i = components->GetComponentCount() - 1; i >= 0; --i) {
      const TPurePCBComponent& component = *components->GetComponent(i);
      positions.Components.Set(component.GetId(), i);
      // Pads are found by component and pad identifier together. Counting down lets the first of
      // two pads with the same key win, because its number is stored last: for pads 4, 8, 4 the
      // key of 4 gets 3 and then 1.
      for (std::int32_t p = component.GetPadCount() - 1; p >= 0; --p)
        positions.Pads[TNetWriteContext::PadKey(component.GetId(), component.GetPad(p)->GetPadID())] = p + 1;
    }
  }
  const TPureViaGroup& vias = snapshot.GetViaGroup();
  for (std::int32_t i = vias.GetViaCount() - 1; i >= 0; --i) positions.ViaStyles.Set(vias.GetVia(i)->GetID(), i + 1);
  const TPureFotrelDatabase& library = snapshot.GetFootprintLibrary();
  // The library of a board numbers its footprints from 0.
  for (std::int32_t i = library.GetFootprintCount() - 1; i >= 0; --i)
    positions.Footprints.Set(library.GetFootprint(i)->GetId(), i);
}

// A dimension's attached shape as the reader will number it: a free arc or circle
// by its place among the board's free shapes of the kind, a copper one by its place
// among its net's, and that net by its place in class 0.
class TAttachedPositions final : public TAttachedShapeNumbers {
 public:
  // Holds references to the snapshot and the net table and copies neither, so it must not outlive
  // them. The writer creates it just for the duration of one call.
  TAttachedPositions(const TPureBrevanDatabase& snapshot, const TIdPositions& nets)
      : Free(snapshot.GetPlanarSystem()), Nets(snapshot.GetNetSystem().GetClass(0)), NetPositions(nets) {}

  // Both numbers are changed in place. The net number is touched for the copper kinds only, and a
  // kind not listed leaves both as they are.
  void Renumber(std::int32_t& id, std::uint8_t kind, std::int32_t& netId) const override {
    switch (kind) {
      case kMeasuredArc:
        id = ShapePositionOf(Free.GetArcCount(), id, [this](std::int32_t i) { return Free.GetArc(i)->GetId(); });
        break;
      case kMeasuredCircle:
        id = ShapePositionOf(Free.GetCircleCount(), id,
                             [this](std::int32_t i) { return Free.GetCircle(i)->GetId(); });
        break;
      case kMeasuredCopperArc:
      case kMeasuredCopperCircle: {
        const std::int32_t position = NetPositions.Of(netId);
        const TPureSingleNet* net = Nets != nullptr ? Nets->GetNet(position) : nullptr;
        // Confirms that the net at this position really has the wanted identifier before its
        // shapes are searched. For an identifier missing from the table, the shape number is left
        // unchanged instead of being looked up in another net.
        if (net != nullptr && net->GetNetID() == netId)
          id = NetShapePosition(*net, kind == kMeasuredCopperArc ? 2 : 3, id);
        // Replaced last, because the check above still needs the original identifier.
        netId = position;
        break;
      }
      default: break;
    }
  }

 private:
  const TPurePCBPlanarSystem& Free;
  const TPureNetClass* Nets;
  const TIdPositions& NetPositions;
};

void WriteComponentClasses(platform::RecordWriter& writer, const TPureBrevanDatabase& snapshot,
                           const TWritePositions& positions) {
  const TPureComponentSystem& system = snapshot.GetComponentSystem();
  for (std::int32_t c = 0; c < system.GetClassCount(); ++c) {
    const TPurePCBComponentClass& componentClass = *system.GetClass(c);
    WriteClassHeader(writer, tags::kComponentClassOpen, componentClass.GetName());
    for (std::int32_t i = 0; i < componentClass.GetComponentCount(); ++i) {
      const TPurePCBComponent& component = *componentClass.GetComponent(i);
      // A component is stored in full once, under class 0. A further class names it by its place
      // there, so the third component of class 0 is written as 2.
      if (c == 0) {
        WriteComponentBlock(writer, component, positions.Nets, positions.Footprints.Of(component.GetFootprintId()));
      } else {
        WriteComponentRefBlock(writer, positions.Components.Of(component.GetId()));
      }
    }
    writer.U8(tags::kComponentClassClose);
  }
}

void WriteNetClasses(platform::RecordWriter& writer, const TPureBrevanDatabase& snapshot,
                     const TWritePositions& positions) {
  // The context only points at the position tables, which stay owned by the caller and must not
  // change while nets are written.
  TNetWriteContext context;
  context.Components = &positions.Components;
  context.ViaStyles = &positions.ViaStyles;
  context.PadPositions = &positions.Pads;
  const TPureNetSystem& system = snapshot.GetNetSystem();
  for (std::int32_t c = 0; c < system.GetClassCount(); ++c) {
    const TPureNetClass& netClass = *system.GetClass(c);
    WriteNetClassHeader(writer, netClass, c);
    for (std::int32_t i = 0; i < netClass.GetNetCount(); ++i) {
      const TPureSingleNet& net = *netClass.GetNet(i);
      if (c == 0) {
        // The loop index is passed as the net's number, the same count from 0 that
        // CollectPositions used for class 0.
        WriteNetBlock(writer, net, i, context);
      } else {
        WriteNetRefBlock(writer, positions.Nets.Of(net.GetNetID()));
      }
    }
    writer.U8(tags::kNetClassClose);
  }
}

}  // namespace

bool WriteBoardStream(const TPureBrevanDatabase& snapshot, platform::RecordWriter& writer, std::string* detail) {
  TWritePositions positions;
  // Has to run before any record is written, since some references point forward: component blocks
  // name nets by position, yet the nets follow later in the file.
  CollectPositions(snapshot, positions);

  std::array<std::uint8_t, kBoardMagicSize> magic{};
  // Copies the four characters; the other seven bytes of the field stay zero from the
  // initialisation.
  std::memcpy(magic.data(), kBoardMagic, std::strlen(kBoardMagic));
  writer.Bytes(magic);
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kBoardBanner), kBannerSize));
  writer.U8(kBannerEnd);

  const TLayerStack& stack = snapshot.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) stack.GetLayerByIndex(i)->SaveToFile(writer);
  snapshot.GetBoardOption().WriteRecord(writer);
  snapshot.GetSystemColor().SaveToStream(writer);
  const TDFontSystem& fonts = snapshot.GetFontSystem();
  for (std::int32_t i = 0; i < fonts.GetCount(); ++i) {
    writer.U8(tags::kFontOpen);
    fonts.GetFont(i)->WriteRecord(writer);
    // The reader keeps a font only when it meets this tag, so leaving it out would lose the font
    // without an error.
    writer.U8(tags::kFontAdd);
  }
  WriteOriginBlock(writer, snapshot.GetOrigin());
  WriteBoardSystemBlock(writer, snapshot.GetBoardSystem());
  const TPureViaGroup& vias = snapshot.GetViaGroup();
  // Via styles, and the footprints below, must go out in list order, because CollectPositions
  // numbered them by their index.
  for (std::int32_t i = 0; i < vias.GetViaCount(); ++i) WriteViaStyleBlock(writer, *vias.GetVia(i));
  const TPureFotrelDatabase& library = snapshot.GetFootprintLibrary();
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) WriteFootprintBlock(writer, *library.GetFootprint(i));
  // Class 0 of each system comes first: the references of the others name its members.
  WriteComponentClasses(writer, snapshot, positions);
  WriteNetClasses(writer, snapshot, positions);
  // The closing argument is the same 1 that ReadRecords passes when it reads this section.
  TSave_PCBPlanarSystem::WriteBlockOf(snapshot.GetPlanarSystem(), writer, 1);
  WriteDimensionSystemBlock(writer, snapshot.GetDimensionSystem(), TAttachedPositions(snapshot, positions.Nets));
  std::string rulesDetail;
  // The rule set reports failure through its own result, so it is checked at once. On this return
  // the writer already holds the earlier records, and the caller must not use its contents.
  if (!snapshot.GetDesignRuleSet().SaveToStream(writer, &rulesDetail)) {
    if (detail != nullptr) *detail = rulesDetail;
    return false;
  }
  const TPureSmartCopperSystem& pours = snapshot.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetPourCount(); ++i) {
    const TPureSmartCopper& pour = *pours.GetPour(i);
    WriteSmartCopperBlock(writer, pour, positions.Nets.Of(pour.GetNetId()));
  }
  const TPureSplitMixPlaneSystem& planes = snapshot.GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
    const TPurePCBSplitMixPlane& plane = *planes.GetPlane(i);
    WriteSplitMixPlaneBlock(writer, plane, positions.Nets.Of(plane.GetNetId()));
  }
  // One check covers the blocks written above: a fault in any of them stays recorded in the writer
  // until here.
  if (writer.Failed()) {
    if (detail != nullptr) *detail = writer.ErrorDetail();
    return false;
  }
  return true;
}

bool SaveBoardFile(const TPureBrevanDatabase& snapshot, const std::string& path, std::string* error) {
  platform::RecordWriter writer;
  // The complete file is built in the writer before the path is touched, so a snapshot that cannot
  // be stored leaves the file on disk alone.
  if (!WriteBoardStream(snapshot, writer, error)) return false;
  return writer.SaveToFile(path, error);
}

}  // namespace board
