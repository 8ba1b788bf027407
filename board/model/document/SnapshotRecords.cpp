/*
 * Reads and writes the tagged blocks that store outlines, pours, split planes, via styles,
 * components, component classes and dimensions, between a record stream and the plain snapshot
 * objects. A writer puts out the opening tag itself, while its reader starts just after that tag,
 * which the caller has already consumed to choose the reader. Bodies carry no field names, so each
 * reader must take the fields in exactly the order and width its writer gives them, and the two
 * have to change together. Component and pad identifiers are not stored but come from position,
 * which makes the order of blocks part of the data. A reader that returns false may leave its
 * object partly filled.
 */
#include "board/model/document/SnapshotRecords.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "board/model/display/StoredTextField.h"
#include "board/model/document/BoardRecordTags.h"
#include "board/model/document/BoardRecords.h"
#include "board/model/document/DimensionRecords.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/Open_Pan.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/Save_PCBText.h"
#include "board/model/footprints/Save_PadModule.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// Contours of fewer elements are left to the ordinary heap: a board has thousands of
// small poured pieces and only a few hundred large ones, which hold nearly all of the
// elements.
constexpr std::size_t kBlockElements = 1024;

// Reads 0x95 elements up to one of `closingTags`, handing each to `add` (false: a
// fault). Returns the closing tag found, 0 on a fault.
template <class Add>
std::uint8_t ReadElementRecords(platform::RecordReader& reader, std::span<const std::uint8_t> closingTags, Add add) {
  // Slot 0 holds the element tag and the closing tags follow, so a caller may pass at most three
  // of them; a fourth would run past the array.
  std::array<std::uint8_t, 4> expected{tags::kElementOpen};
  std::size_t count = 1;
  for (std::uint8_t tag : closingTags) expected[count++] = tag;
  const std::span<const std::uint8_t> wanted(expected.data(), count);
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(wanted);
    if (tag == 0) return 0;
    if (tag != tags::kElementOpen) {
      // The closing tag ends the record that the caller opened, so ReadContour and the split plane
      // reader do not close it themselves. A fault noticed while closing turns the result into 0,
      // which callers test as failure.
      reader.CloseRecord();
      return reader.Failed() ? 0 : tag;
    }
    TOpen_BasicLine element;
    // The test stops at the first failure, so an element that was not read whole never reaches
    // `add`.
    if (!element.ReadFromStream(reader) || !add(element)) return 0;
  }
}

// Reads 0x95 elements into `contour` up to one of `closingTags`; the record's body
// has been read. Returns the closing tag found, 0 on a fault. A large contour without
// elements yet, given a chain, gets its elements made in place as live ones.
std::uint8_t ReadElements(platform::RecordReader& reader, TPurePCBBoardOutLine& contour,
                          std::span<const std::uint8_t> closingTags, TLineStoreChain* chain = nullptr) {
  // The elements come after the record's body, so the body has to be ended before the records
  // ahead can be counted or read.
  reader.EndBody();
  // Room for the elements that follow, so that a large contour is not moved as it
  // grows.
  const std::size_t ahead = reader.CountRecordsAhead(tags::kElementOpen, tags::kElementClose);
  // The ordinary way is taken without a chain, for a short contour, or when the contour already
  // has elements, since a block is only ever filled from its first element. With a chain and an
  // empty contour, 1023 elements ahead are still added as copies and 1024 go into a block.
  if (chain == nullptr || ahead < kBlockElements || contour.GetLineCount() > 0) {
    contour.ReserveLines(static_cast<std::size_t>(contour.GetLineCount()) + ahead);
    return ReadElementRecords(reader, closingTags, [&contour](const TDataBasicLine& element) {
      contour.AddLineCopy(&element);
      return true;
    });
  }
  // Elements made here as live ones are later handed over whole by MovePoursFromSnapshot, through
  // HasLineBlock and TakeLineBlock, instead of being copied once more into the board.
  TLineBlock block = chain->Take(ahead);
  std::size_t filled = 0;
  bool apart = false;  // more elements came than were counted: the rest are added as copies
  const std::uint8_t close = ReadElementRecords(reader, closingTags, [&](const TDataBasicLine& element) {
    // `apart` is tested first because the block has been moved away once it is set, and its size
    // must not be relied on after that.
    if (!apart && filled < block.Size()) {
      TBasicLine& line = block.Data()[filled++];
      line.AssignData(&element);
      // `filled` was already raised when the element was picked, so numbers run from 1: the
      // element at index 0 gets number 1.
      line.SetNumber(static_cast<std::int32_t>(filled));
      return true;
    }
    // The full block goes into the contour before the first extra element, which keeps the file's
    // order. If 1100 were counted and 1102 arrive, the first 1100 fill the block and the last two
    // are added after it as copies; the block is handed over once, at element 1101.
    if (!apart) contour.SetLineBlock(std::move(block));
    apart = true;
    contour.AddLineCopy(&element);
    return true;
  });
  if (!apart) {
    // Fewer elements may arrive than were counted, for instance when a fault stops the reading.
    // The block is cut to those filled, so that no untouched element shows up as a line of the
    // contour. This also runs on a fault, and the contour then keeps what was read although 0 is
    // returned.
    block.Shrink(filled);
    contour.SetLineBlock(std::move(block));
  }
  return close;
}

// Elements are written in list order, and that order carries meaning: the reader numbers them by
// it, and IsSpokePiece judges a poured piece by how each element meets the next.
void WriteElements(platform::RecordWriter& writer, const TPurePCBBoardOutLine& contour) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) WriteBasicLineBlock(writer, *contour.GetLine(i));
}

// The contour record into `contour`: its width, then its elements in place of the ones it had.
bool ReadContour(platform::RecordReader& reader, TPurePCBBoardOutLine& contour,
                 std::span<const std::uint8_t> closingTags, TLineStoreChain* chain = nullptr) {
  // Emptying comes before the record is opened, so a failed open leaves no old elements behind. It
  // also brings the element count to 0, without which ReadElements would never use a block.
  contour.ClearLines();
  if (!reader.OpenRecord("contour")) return false;
  contour.SetWidth(reader.I32());
  return ReadElements(reader, contour, closingTags, chain) != 0;
}

// Whether a poured piece holds the relief spokes of pads rather than fill. The
// file keeps no flags of a piece, so the two are told apart by their shape: a
// fill piece begins with the closed boundary of its region, its elements running
// end to end from the first back to where the first starts (three straight
// elements at least). The spokes of a pad are at most four straight lines, each
// running from the pad outward or inward along its own direction: one may end
// where the next starts (an inward spoke and the outward one after it meet at
// the pad's centre), and once the pruning has taken some a later one may end
// where the first starts, but they never run on end to end back to the first.
bool IsSpokePiece(const TPurePCBBoardOutLine& piece) {
  constexpr std::int64_t kSlack = 2;  // board units of rounding between chained ends
  // Each axis is compared on its own: (100, 100) matches (102, 98) but not (103, 100). The
  // subtraction is done in 64 bits so that coordinates far apart cannot overflow it.
  const auto near = [](TPoint a, TPoint b) {
    return std::abs(std::int64_t{a.X} - b.X) <= kSlack && std::abs(std::int64_t{a.Y} - b.Y) <= kSlack;
  };
  const std::int32_t n = piece.GetLineCount();
  // An empty piece counts as fill, as does any piece of more than four elements, so large pieces
  // are settled here without looking at their geometry.
  if (n < 1 || n > 4) return false;
  for (std::int32_t i = 0; i < n; ++i)
    if (piece.GetLine(i)->GetIsArc() != 0) return false;
  const TPoint first = piece.GetLine(0)->GetStartPoint();
  // Follows the chain from the first element and answers at the first gap. A triangle A-B, B-C,
  // C-A runs on twice and at i = 2 ends at A, so it is fill. Two spokes (0,0)-(10,0) and
  // (0,0)-(0,10) already part at i = 0, so they are spokes. An inward (10,0)-(0,0) followed by an
  // outward (0,0)-(0,10) meets at the centre, but the list ends at i = 1 without closing, so these
  // are spokes too.
  for (std::int32_t i = 0; i < n; ++i) {
    const TPoint end = piece.GetLine(i)->GetEndPoint();
    // Tested before the gap below, because the last element of a closed boundary has no next one
    // to meet and would otherwise be taken for the end of a set of spokes. Starting at 2 asks for
    // at least three elements.
    if (i >= 2 && near(end, first)) return false;
    if (i + 1 == n || !near(end, piece.GetLine(i + 1)->GetStartPoint())) return true;
  }
  return true;
}

}  // namespace

// No chain is passed, so a contour read this way always holds plain copies, whatever its size.
bool TOpen_PCBBoardOutLine::ReadFromStream(platform::RecordReader& reader, std::span<const std::uint8_t> closingTags) {
  return ReadContour(reader, *this, closingTags);
}

// The body holds the width alone; the elements follow it as blocks of their own, up to `closeTag`.
// ReadContour is the counterpart and expects the opening tag to be consumed already.
void WriteContourBlock(platform::RecordWriter& writer, const TPurePCBBoardOutLine& contour, std::uint8_t openTag,
                       std::uint8_t closeTag) {
  writer.U8(openTag);
  writer.BeginRecord();
  writer.I32(contour.GetWidth());
  writer.EndBody();
  WriteElements(writer, contour);
  writer.U8(closeTag);
}

// Takes the main outline and the cuts in whatever order they come, until the system's closing tag.
// The block is a bare pair of tags without a record of its own, which is why nothing is opened or
// closed here for the system itself.
bool TOpen_BoardSystem::ReadFromStream(platform::RecordReader& reader) {
  Clear();
  constexpr std::array<std::uint8_t, 3> kExpected{tags::kMainOutlineOpen, tags::kOutlineCutOpen,
                                                  tags::kBoardSystemClose};
  constexpr std::array<std::uint8_t, 2> kContourClose{tags::kMainOutlineClose, tags::kOutlineCutClose};
  // One contour serves every outline in turn: reading empties it first, and its content is copied
  // out before the next round.
  TOpen_PCBBoardOutLine contour;
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(kExpected);
    if (tag == 0) return false;
    if (tag == tags::kBoardSystemClose) return true;
    if (!contour.ReadFromStream(reader, kContourClose)) return false;
    if (tag == tags::kMainOutlineOpen) {
      GetBoardOutLine().Assign(&contour);
    } else {
      AddCutCopy(&contour);
    }
  }
}

void WriteBoardSystemBlock(platform::RecordWriter& writer, const TPureBoardSystem& system) {
  writer.U8(tags::kBoardSystemOpen);
  WriteContourBlock(writer, system.GetBoardOutLine(), tags::kMainOutlineOpen, tags::kMainOutlineClose);
  for (std::int32_t i = 0; i < system.GetCutCount(); ++i)
    WriteContourBlock(writer, *system.GetCut(i), tags::kOutlineCutOpen, tags::kOutlineCutClose);
  writer.U8(tags::kBoardSystemClose);
}

bool TOpen_SmartCopper::ReadFromStream(platform::RecordReader& reader) {
  TOpen_PCBBoardOutLine scratch;
  return ReadFromStream(reader, scratch);
}

// Pieces are added to those the pour already has, so it should be given a pour without any. The
// caller can lend one `scratch` to many pours to reuse its room. `pieceElements` reaches the
// poured pieces only; the two outlines are always read as plain copies.
bool TOpen_SmartCopper::ReadFromStream(platform::RecordReader& reader, TOpen_PCBBoardOutLine& scratch,
                                       TLineStoreChain* pieceElements) {
  if (!reader.OpenRecord("copper pour")) return false;
  Layer = reader.I32();
  NetId = reader.I32();
  TrackWidth = reader.I32();
  GridSize = reader.I32();
  MinimumArea = reader.F64();
  AreaOption = reader.U8();
  DeadCopperOption = reader.U8();
  HatchMode = reader.U8();
  SameNetOption = reader.U8();
  reader.EndBody();
  constexpr std::array<std::uint8_t, 4> kExpected{tags::kPourOutlineOpen, tags::kPourFillOutlineOpen,
                                                  tags::kPourPieceOpen, tags::kPourClose};
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(kExpected);
    if (tag == 0) return false;
    if (tag == tags::kPourClose) break;
    // Each closing tag is taken to be its opening tag plus one. The tags of the pour outline, the
    // fill outline and the piece must stay numbered in such pairs, or the reading would run past
    // the end of the contour.
    const std::uint8_t close = static_cast<std::uint8_t>(tag + 1);
    if (tag == tags::kPourPieceOpen) {
      // A poured piece, of which a large board has many, is read in place, its
      // elements sized by the records ahead.
      auto piece = std::make_unique<TPureSmallCopper>();
      if (!ReadContour(reader, *piece, std::span(&close, 1), pieceElements)) return false;
      // The connection value is worked out anew from the geometry on every read, as the block
      // stores only the piece's width and elements. It has to wait until the whole contour is in.
      piece->SetConnection(IsSpokePiece(*piece) ? 1 : 0);
      AddPiece(std::move(piece));
      continue;
    }
    if (!scratch.ReadFromStream(reader, std::span(&close, 1))) return false;
    // Copied out at its size; the scratch contour keeps its room for the next one.
    if (tag == tags::kPourOutlineOpen) {
      GetOutLine().Assign(&scratch);
    } else {
      GetPourOutLine().Assign(&scratch);
    }
  }
  reader.CloseRecord();
  return !reader.Failed();
}

// `netId` is written in place of the pour's own net identifier, so the caller decides which
// numbering the file uses. The pour's number, colour, net name and obstacles are not written, nor
// are the flags of its pieces.
void WriteSmartCopperBlock(platform::RecordWriter& writer, const TPureSmartCopper& pour, std::int32_t netId) {
  writer.U8(tags::kPourOpen);
  writer.BeginRecord();
  writer.I32(pour.GetLayer());
  writer.I32(netId);
  writer.I32(pour.GetTrackWidth());
  writer.I32(pour.GetGridSize());
  writer.F64(pour.GetMinimumArea());
  writer.U8(pour.GetAreaOption());
  writer.U8(pour.GetDeadCopperOption());
  writer.U8(pour.GetHatchMode());
  writer.U8(pour.GetSameNetOption());
  writer.EndBody();
  WriteContourBlock(writer, pour.GetOutLine(), tags::kPourOutlineOpen, tags::kPourOutlineClose);
  WriteContourBlock(writer, pour.GetPourOutLine(), tags::kPourFillOutlineOpen, tags::kPourFillOutlineClose);
  for (std::int32_t i = 0; i < pour.GetPieceCount(); ++i)
    WriteContourBlock(writer, *pour.GetPiece(i), tags::kPourPieceOpen, tags::kPourPieceClose);
  writer.U8(tags::kPourClose);
}

bool TOpen_PCBSplitMixPlane::ReadFromStream(platform::RecordReader& reader) {
  ClearLines();
  if (!reader.OpenRecord("split plane")) return false;
  NetId = reader.I32();
  Layer = reader.I32();
  // The body holds the net and the layer but no width, so the elements are read directly rather
  // than through ReadContour, which would take the next number as a width.
  return ReadElements(reader, *this, std::span(&tags::kPlaneClose, 1)) != 0;
}

void WriteSplitMixPlaneBlock(platform::RecordWriter& writer, const TPurePCBSplitMixPlane& plane, std::int32_t netId) {
  writer.U8(tags::kPlaneOpen);
  writer.BeginRecord();
  writer.I32(netId);
  writer.I32(plane.GetLayer());
  writer.EndBody();
  WriteElements(writer, plane);
  writer.U8(tags::kPlaneClose);
}

bool TOpen_PCBVia::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("via style")) return false;
  ReadViaStyleBody(reader, *this, textMode);
  // Shapes the style already had are dropped before the stored ones are added, so that reading
  // into a used style does not mix the two.
  ClearPans();
  reader.EndBody();
  constexpr std::array<std::uint8_t, 2> kExpected{tags::kPanOtherOpen, tags::kViaStyleClose};
  // The loop ends on the closing tag and on 0 alike, so it is the reader's failed state, asked
  // after closing the record, that decides the result. The component and component class readers
  // below work the same way.
  while (reader.SkipToTag(kExpected) == tags::kPanOtherOpen) {
    TOpen_Pan shape;
    if (!shape.LoadFromStream(reader, textMode)) return false;
    AddPanCopy(&shape);
  }
  reader.CloseRecord();
  return !reader.Failed();
}

void WriteViaStyleBlock(platform::RecordWriter& writer, const TPureVia& style) {
  writer.U8(tags::kViaStyleOpen);
  WriteViaStyleRecord(writer, style);
  for (std::int32_t i = 0; i < style.GetPanCount(); ++i) WritePadShapeBlock(*style.GetPan(i), writer, 2);
  writer.U8(tags::kViaStyleClose);
}

// The component's identifier must be set before this is called: it is not in the record, and each
// pad is stamped with it as the pad is read.
bool TOpen_PCBComponent::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("component")) return false;
  SetSide(reader.U8());
  SetRotation(reader.I32());
  const std::int32_t x = reader.I32();
  SetPosition({x, reader.I32()});
  SetLocked(reader.U8());
  SetDesignatorHidden(reader.U8());
  SetDesignatorAutoPosition(reader.U8());
  SetCommentHidden(reader.U8());
  SetCommentAutoPosition(reader.U8());
  // Only flags 1 to 3 are in the record. The snapshot component also has a flag 4, which
  // WriteComponentBlock leaves out as well; reading a fourth byte here would shift every field
  // after it.
  for (std::int32_t flag = 1; flag <= 3; ++flag) SetFlag(flag, reader.U8());
  SetFootprintId(reader.I32());
  TOpen_PCBText designator;
  TOpen_PCBText comment;
  // Both texts' fields come first and both extensions after them, in the same order: designator,
  // comment, designator, comment. An extension may change the short text read before it, so the
  // strings are set back into the texts before these are copied into the component.
  designator.ReadAt(reader, textMode);
  comment.ReadAt(reader, textMode);
  std::string designatorText = designator.GetText();
  std::string commentText = comment.GetText();
  ReadOptionalExtension(reader, textMode, designatorText);
  ReadOptionalExtension(reader, textMode, commentText);
  designator.SetText(designatorText);
  comment.SetText(commentText);
  GetDesignator().AssignData(&designator);
  GetComment().AssignData(&comment);
  reader.EndBody();

  constexpr std::array<std::uint8_t, 2> kExpected{tags::kElecPadOpen, tags::kComponentClose};
  std::int32_t padNumber = 0;
  while (reader.SkipToTag(kExpected) == tags::kElecPadOpen) {
    TOpen_ElecPad pad;
    if (!pad.ReadFromStream(reader, textMode)) return false;
    pad.SetComponentID(GetId());
    // Pads are numbered from 1 in the order of their blocks, so the third pad block becomes pad 3.
    // Tracks name pads by these numbers, which means that writing the pads in another order would
    // attach tracks to the wrong ones.
    pad.SetPadID(++padNumber);
    AddPadCopy(&pad);
  }
  reader.CloseRecord();
  return !reader.Failed();
}

// Nets are written as positions looked up in `netPositions`, and the footprint as the number the
// caller passes, not as the component's own identifiers. The component's identifier is left out
// because the reader derives it from the block's position.
void WriteComponentBlock(platform::RecordWriter& writer, const TPurePCBComponent& component,
                         const TIdPositions& netPositions, std::int32_t footprintId) {
  writer.U8(tags::kComponentOpen);
  writer.BeginRecord();
  writer.U8(component.GetSide());
  writer.I32(component.GetRotation());
  writer.I32(component.GetPosition().X);
  writer.I32(component.GetPosition().Y);
  writer.U8(component.GetLocked());
  writer.U8(component.GetDesignatorHidden());
  writer.U8(component.GetDesignatorAutoPosition());
  writer.U8(component.GetCommentHidden());
  writer.U8(component.GetCommentAutoPosition());
  for (std::int32_t flag = 1; flag <= 3; ++flag) writer.U8(component.GetFlag(flag));
  writer.I32(footprintId);
  WritePCBTextFields(writer, component.GetDesignator());
  WritePCBTextFields(writer, component.GetComment());
  WriteExtension(writer, TStoredText(component.GetDesignator().GetText()));
  WriteExtension(writer, TStoredText(component.GetComment().GetText()));
  writer.EndBody();
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const TDataElecPad& pad = *component.GetPad(i);
    WriteElecPadBlock(writer, pad, netPositions.Of(pad.GetNetID()));
  }
  writer.U8(tags::kComponentClose);
}

bool ReadComponentClass(platform::RecordReader& reader, TPureComponentSystem& system, std::uint8_t textMode) {
  // The class is added before its record is opened, so a failed read leaves it in the system,
  // possibly empty. Its identifier, given on adding, decides below which of two layouts its
  // members have.
  TPurePCBComponentClass* target = system.NewClass();
  if (!reader.OpenRecord("component class")) return false;
  std::string name = target->GetName();
  ReadShortField(reader, textMode, name);
  ReadOptionalExtension(reader, textMode, name);
  target->SetName(name);
  reader.EndBody();

  const bool owning = target->GetId() == 0;
  TPurePCBComponentClass* first = system.GetClass(0);
  constexpr std::array<std::uint8_t, 2> kExpected{tags::kComponentOpen, tags::kComponentClassClose};
  // One opening tag serves both layouts: a full component record in the class with identifier 0,
  // and a bare identifier followed by the closing tag in every other class. The owning class
  // therefore has to be read first, or the references find nothing to point to.
  while (reader.SkipToTag(kExpected) == tags::kComponentOpen) {
    if (owning) {
      TOpen_PCBComponent component;
      // The count before adding is the identifier, so components are numbered 0, 1, 2 in file
      // order. It is set ahead of the read because the pads take it over.
      component.SetId(target->GetComponentCount());
      if (!component.ReadFromStream(reader, textMode)) return false;
      auto taken = std::make_unique<TPurePCBComponent>();
      // The reading type is used only while parsing; its content passes to a plain component,
      // which is what the class then owns.
      taken->TakeFrom(component);
      target->AdoptComponent(std::move(taken));
    } else {
      const std::int32_t id = reader.I32();
      if (reader.SkipToTag(tags::kComponentClose) == 0) return false;
      if (first != nullptr) target->AddComponentRef(first->FindComponentById(id));
    }
  }
  reader.CloseRecord();
  return !reader.Failed();
}

// `componentId` has to be the component's position from 0 among the blocks of the owning class,
// since that is the number ReadComponentClass gives it. A reference to the third component is
// written as 2.
void WriteComponentRefBlock(platform::RecordWriter& writer, std::int32_t componentId) {
  writer.U8(tags::kComponentOpen);
  writer.I32(componentId);
  writer.U8(tags::kComponentClose);
}

// Writes only the opening tag and the name. The caller adds the members and the closing tag, which
// is why no closing tag is passed.
void WriteClassHeader(platform::RecordWriter& writer, std::uint8_t openTag, const std::string& name) {
  const TStoredText stored(name);
  writer.U8(openTag);
  writer.BeginRecord();
  WriteShortField(writer, stored);
  WriteExtension(writer, stored);
  writer.EndBody();
}

namespace {

// Reads one dimension with `Reader` and hands it to the system through `add`, which fixes the
// stored kind. `Reader` must derive from `Class`, as its address is passed as one. Nothing is
// added when the read fails.
template <class Reader, class Class>
bool ReadDimension(platform::RecordReader& reader, std::uint8_t textMode, TPurePCBDimensionSystem& system,
                   Class* (TPurePCBDimensionSystem::*add)(const Class*)) {
  Reader dimension;
  if (!dimension.ReadFromStream(reader, textMode)) return false;
  (system.*add)(&dimension);
  return true;
}

}  // namespace

bool TOpen_PCBDimensionSystem::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  Clear();
  // Eleven kinds and the closing tag. The kinds may come in any order and mixed; each goes to its
  // own list, so only the order within a kind is kept.
  constexpr std::array<std::uint8_t, 12> kExpected{
      tags::kLinearOpen, tags::kAngularOpen,   tags::kRadialOpen,     tags::kLeaderOpen,
      tags::kDatumOpen,  tags::kBaselineOpen,  tags::kCenterOpen,     tags::kCoordinateOpen,
      tags::kDimensionOpen, tags::kLinearDiameterOpen, tags::kRadialDiameterOpen, tags::kDimensionsClose};
  using S = TPurePCBDimensionSystem;
  for (;;) {
    bool ok = true;
    switch (reader.SkipToTag(kExpected)) {
      case 0: return false;
      case tags::kDimensionsClose: return true;
      case tags::kLinearOpen: ok = ReadDimension<TOpen_Linear>(reader, textMode, *this, &S::AddLinearCopy); break;
      case tags::kAngularOpen: ok = ReadDimension<TOpen_Angular>(reader, textMode, *this, &S::AddAngularCopy); break;
      case tags::kRadialOpen: ok = ReadDimension<TOpen_Radial>(reader, textMode, *this, &S::AddRadialCopy); break;
      case tags::kLeaderOpen: ok = ReadDimension<TOpen_Leader>(reader, textMode, *this, &S::AddLeaderCopy); break;
      case tags::kDatumOpen: ok = ReadDimension<TOpen_Datum>(reader, textMode, *this, &S::AddDatumCopy); break;
      case tags::kBaselineOpen:
        ok = ReadDimension<TOpen_Baseline>(reader, textMode, *this, &S::AddBaselineCopy);
        break;
      case tags::kCenterOpen: ok = ReadDimension<TOpen_Center>(reader, textMode, *this, &S::AddCenterCopy); break;
      case tags::kCoordinateOpen:
        ok = ReadDimension<TOpen_Coordinate>(reader, textMode, *this, &S::AddCoordinateCopy);
        break;
      case tags::kDimensionOpen:
        ok = ReadDimension<TOpen_Dimension>(reader, textMode, *this, &S::AddDimensionCopy);
        break;
      case tags::kLinearDiameterOpen:
        ok = ReadDimension<TOpen_LinearDiameter>(reader, textMode, *this, &S::AddLinearDiameterCopy);
        break;
      // Stands for the radial diameter, the one expected tag without a case of its own. A new kind
      // added to the expected tags needs its own case, or its block would be parsed as a radial
      // diameter.
      default:
        ok = ReadDimension<TOpen_RadialDiameter>(reader, textMode, *this, &S::AddRadialDiameterCopy);
        break;
    }
    if (!ok) return false;
  }
}

// Writes the kinds one after the other, each in list order, between two bare tags. `numbers` goes
// only to the radial, linear diameter and radial diameter blocks.
void WriteDimensionSystemBlock(platform::RecordWriter& writer, const TPurePCBDimensionSystem& system,
                               const TAttachedShapeNumbers& numbers) {
  writer.U8(tags::kDimensionsOpen);
  for (std::int32_t i = 0; i < system.GetDimensionCount(); ++i) WriteDimensionBlock(writer, *system.GetDimension(i));
  for (std::int32_t i = 0; i < system.GetCoordinateCount(); ++i)
    WriteCoordinateBlock(writer, *system.GetCoordinate(i));
  for (std::int32_t i = 0; i < system.GetLinearCount(); ++i) WriteLinearBlock(writer, *system.GetLinear(i));
  for (std::int32_t i = 0; i < system.GetAngularCount(); ++i) WriteAngularBlock(writer, *system.GetAngular(i));
  for (std::int32_t i = 0; i < system.GetRadialCount(); ++i) WriteRadialBlock(writer, *system.GetRadial(i), numbers);
  for (std::int32_t i = 0; i < system.GetLeaderCount(); ++i) WriteLeaderBlock(writer, *system.GetLeader(i));
  for (std::int32_t i = 0; i < system.GetDatumCount(); ++i) WriteDatumBlock(writer, *system.GetDatum(i));
  for (std::int32_t i = 0; i < system.GetBaselineCount(); ++i) WriteBaselineBlock(writer, *system.GetBaseline(i));
  for (std::int32_t i = 0; i < system.GetCenterCount(); ++i) WriteCenterBlock(writer, *system.GetCenter(i));
  for (std::int32_t i = 0; i < system.GetLinearDiameterCount(); ++i)
    WriteLinearDiameterBlock(writer, *system.GetLinearDiameter(i), numbers);
  for (std::int32_t i = 0; i < system.GetRadialDiameterCount(); ++i)
    WriteRadialDiameterBlock(writer, *system.GetRadialDiameter(i), numbers);
  writer.U8(tags::kDimensionsClose);
}

}  // namespace board
