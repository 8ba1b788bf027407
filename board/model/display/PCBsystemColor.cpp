/*
 * Keeps the display colours, visibility switches and two fonts of a board view, and moves them to
 * and from a tagged binary record. The file and stream variants share one Load and one Save,
 * differing only in whether the copper colour and its switch take part. The record has no field
 * names, so the order of values in Save must match the order in Load. Fonts, the two font switches
 * and SigflyShow are not part of the record, and loading leaves them as they were.
 */
#include "board/model/display/PCBsystemColor.h"

#include <array>
#include <utility>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "board/model/ModelHelpers.h"

namespace board {

namespace {

constexpr std::int32_t kFontSize = 3;  // points

}  // namespace

// The member initialisers give zeros; Reset replaces them with the working defaults.
TPCBsystemColor::TPCBsystemColor() { Reset(); }

void TPCBsystemColor::Reset() {
  // Colours are packed with red in the low byte: RGB(200, 235, 235) is 0x00EBEBC8. SysColor
  // entries stay symbolic and are resolved at drawing time, so code reading these fields must not
  // assume that every value is a literal colour.
  SigflyColor = RGB(0, 128, 128);
  DRCErrorMarkersColor = RGB(0, 128, 0);
  SelectionsColor = RGB(255, 255, 255);
  VisbleGrid1Color = SysColor(4);  // COLOR_MENU
  VisbleGrid2Color = SysColor(3);  // COLOR_INACTIVECAPTION
  PadHoleColor = RGB(200, 235, 235);
  ViaHoleColor = RGB(255, 255, 176);
  HightlightColor = SysColor(8);  // COLOR_WINDOWTEXT
  BoardLineColor = RGB(128, 128, 128);
  BoardAreaColor = RGB(0, 0, 0);
  SheetLineColor = SysColor(30);  // COLOR_MENUBAR
  SheetAreaColor = SysColor(29);  // COLOR_MENUHILIGHT
  WorkspaceStartColor = RGB(128, 128, 128);
  WorkspaceEndColor = SysColor(12);  // COLOR_APPWORKSPACE
  CopperColor = RGB(255, 0, 0);
  // Only the size is reset; a font name or style set earlier survives.
  CommentFont.SetSize(kFontSize);
  DesignatorFont.SetSize(kFontSize);
  SigflyShow = 1;
  DRCErrorMarkersShow = 1;
  VisbleGrid1Show = 1;
  VisbleGrid2Show = 0;
  PadHoleShow = 1;
  ViaHoleShow = 1;
  DesignatorShow = 1;
  CommentShow = 1;
  // The copper colour has a default but starts switched off.
  CopperColorEnable = 0;
  AllCommentFont = 0;
  AllDesignatorFont = 0;
}

// Each setter changes its own field only; for instance, setting a colour does not turn on the
// matching switch.
void TPCBsystemColor::SetSigflyColor(TColorValue value) { StoreChanged(SigflyColor, value); }
void TPCBsystemColor::SetDRCErrorMarkersColor(TColorValue value) { StoreChanged(DRCErrorMarkersColor, value); }
void TPCBsystemColor::SetSelectionColor(TColorValue value) { StoreChanged(SelectionsColor, value); }
void TPCBsystemColor::SetVisbleGrid1Color(TColorValue value) { StoreChanged(VisbleGrid1Color, value); }
void TPCBsystemColor::SetVisbleGrid2Color(TColorValue value) { StoreChanged(VisbleGrid2Color, value); }
void TPCBsystemColor::SetPadHoleColor(TColorValue value) { StoreChanged(PadHoleColor, value); }
void TPCBsystemColor::SetViaHoleColor(TColorValue value) { StoreChanged(ViaHoleColor, value); }
void TPCBsystemColor::SetHightlightColor(TColorValue value) { StoreChanged(HightlightColor, value); }
void TPCBsystemColor::SetBoardLineColor(TColorValue value) { StoreChanged(BoardLineColor, value); }
void TPCBsystemColor::SetBoardAreaColor(TColorValue value) { StoreChanged(BoardAreaColor, value); }
void TPCBsystemColor::SetSheetLineColor(TColorValue value) { StoreChanged(SheetLineColor, value); }
void TPCBsystemColor::SetSheetAreaColor(TColorValue value) { StoreChanged(SheetAreaColor, value); }
void TPCBsystemColor::SetWorkspaceStartColor(TColorValue value) { StoreChanged(WorkspaceStartColor, value); }
void TPCBsystemColor::SetWorkspaceEndColor(TColorValue value) { StoreChanged(WorkspaceEndColor, value); }
void TPCBsystemColor::SetCopperColor(TColorValue value) { StoreChanged(CopperColor, value); }
void TPCBsystemColor::SetSigflyShow(std::uint8_t value) { StoreChanged(SigflyShow, value); }
void TPCBsystemColor::SetDRCErrorMarkersShow(std::uint8_t value) { StoreChanged(DRCErrorMarkersShow, value); }
void TPCBsystemColor::SetVisbleGrid1Show(std::uint8_t value) { StoreChanged(VisbleGrid1Show, value); }
void TPCBsystemColor::SetVisbleGrid2Show(std::uint8_t value) { StoreChanged(VisbleGrid2Show, value); }
void TPCBsystemColor::SetPadHoleShow(std::uint8_t value) { StoreChanged(PadHoleShow, value); }
void TPCBsystemColor::SetViaHoleShow(std::uint8_t value) { StoreChanged(ViaHoleShow, value); }
void TPCBsystemColor::SetDesignatorShow(std::uint8_t value) { StoreChanged(DesignatorShow, value); }
void TPCBsystemColor::SetCommentShow(std::uint8_t value) { StoreChanged(CommentShow, value); }
void TPCBsystemColor::SetCopperColorEnable(std::uint8_t value) { StoreChanged(CopperColorEnable, value); }
void TPCBsystemColor::SetAllCommentFont(std::uint8_t value) { StoreChanged(AllCommentFont, value); }
void TPCBsystemColor::SetAllDesignatorFont(std::uint8_t value) { StoreChanged(AllDesignatorFont, value); }

// SigflyShow keeps the target's own value, so two objects can still differ in it after a copy. A
// new field must be added here by hand, as the copy is written out member by member.
void TPCBsystemColor::Assign(const TPCBsystemColor* source) {
  if (source == nullptr) return;
  SigflyColor = source->SigflyColor;
  DRCErrorMarkersColor = source->DRCErrorMarkersColor;
  SelectionsColor = source->SelectionsColor;
  VisbleGrid1Color = source->VisbleGrid1Color;
  VisbleGrid2Color = source->VisbleGrid2Color;
  PadHoleColor = source->PadHoleColor;
  ViaHoleColor = source->ViaHoleColor;
  HightlightColor = source->HightlightColor;
  BoardLineColor = source->BoardLineColor;
  BoardAreaColor = source->BoardAreaColor;
  SheetLineColor = source->SheetLineColor;
  SheetAreaColor = source->SheetAreaColor;
  WorkspaceStartColor = source->WorkspaceStartColor;
  WorkspaceEndColor = source->WorkspaceEndColor;
  CopperColor = source->CopperColor;
  DRCErrorMarkersShow = source->DRCErrorMarkersShow;
  VisbleGrid1Show = source->VisbleGrid1Show;
  VisbleGrid2Show = source->VisbleGrid2Show;
  PadHoleShow = source->PadHoleShow;
  ViaHoleShow = source->ViaHoleShow;
  DesignatorShow = source->DesignatorShow;
  CommentShow = source->CommentShow;
  CopperColorEnable = source->CopperColorEnable;
  AllCommentFont = source->AllCommentFont;
  AllDesignatorFont = source->AllDesignatorFont;
  // The pairs hold pointers, so writing through `to` reaches this object's fonts although the pair
  // itself is copied. Size goes through its accessors, while name and style are plain fields.
  for (auto [to, from] : {std::pair{&CommentFont, &source->CommentFont},
                          std::pair{&DesignatorFont, &source->DesignatorFont}}) {
    to->SetSize(from->Size());
    to->Name = from->Name;
    to->Style = from->Style;
  }
}

// Copper bytes in the body, if present, are left unread and passed over when the record is closed.
bool TPCBsystemColor::LoadFromFile(platform::RecordReader& reader) { return Load(reader, false); }

bool TPCBsystemColor::LoadFromStream(platform::RecordReader& reader, std::uint8_t /*enciphered*/) {
  return Load(reader, true);
}

// Everything is read into locals and stored only after the reader reports no fault, so a damaged
// record cannot leave a mixture of old and new settings.
bool TPCBsystemColor::Load(platform::RecordReader& reader, bool withCopper) {
  if (!reader.OpenRecord("system colour")) return false;
  // 14 colours of 4 bytes and 7 switches of 1 byte make the 63 bytes of kBodyLength.
  std::array<TColorValue, 14> colors{};
  for (TColorValue& c : colors) c = reader.I32();
  std::array<std::uint8_t, 7> switches{};
  // Switch bytes are kept as read, not reduced to 0 or 1.
  for (std::uint8_t& s : switches) s = reader.U8();
  // The body has been read up to offset 63 here, so what is left decides the optional fields.
  const bool hasCopperColor = withCopper && reader.BytesLeft() > 0;
  const TColorValue copperColor = hasCopperColor ? reader.I32() : 0;
  // Asked again because reading the colour used up 4 bytes. A 68-byte body has 5 left, then 1, so
  // both fields are present; a 67-byte body gives the colour only; a 63-byte body gives neither.
  const bool hasCopperEnable = withCopper && reader.BytesLeft() > 0;
  const std::uint8_t copperEnable = hasCopperEnable ? reader.U8() : 0;
  reader.CloseRecord(kClosingTag);
  // One test covers all the reads above and the closing tag; it must stay ahead of the first
  // assignment to a member.
  if (reader.Failed()) return false;

  // The indexes follow the list in Save; changing one side alone would put colours into the wrong
  // fields without any reader fault.
  SigflyColor = colors[0];
  DRCErrorMarkersColor = colors[1];
  SelectionsColor = colors[2];
  VisbleGrid1Color = colors[3];
  VisbleGrid2Color = colors[4];
  PadHoleColor = colors[5];
  ViaHoleColor = colors[6];
  HightlightColor = colors[7];
  BoardLineColor = colors[8];
  BoardAreaColor = colors[9];
  SheetLineColor = colors[10];
  SheetAreaColor = colors[11];
  WorkspaceStartColor = colors[12];
  WorkspaceEndColor = colors[13];
  // The switches begin with the error markers: SigflyColor has a place in the record, but
  // SigflyShow has none.
  DRCErrorMarkersShow = switches[0];
  VisbleGrid1Show = switches[1];
  VisbleGrid2Show = switches[2];
  PadHoleShow = switches[3];
  ViaHoleShow = switches[4];
  DesignatorShow = switches[5];
  CommentShow = switches[6];
  // The zero used for an absent field is only a filler; without this test an older, shorter body
  // would overwrite the current copper settings with it.
  if (hasCopperColor) CopperColor = copperColor;
  if (hasCopperEnable) CopperColorEnable = copperEnable;
  return true;
}

void TPCBsystemColor::SaveToFile(platform::RecordWriter& writer) const { Save(writer, false); }

void TPCBsystemColor::SaveToStream(platform::RecordWriter& writer) const { Save(writer, true); }

// Writes the opening tag itself, whereas Load expects its caller to have consumed that tag
// already.
void TPCBsystemColor::Save(platform::RecordWriter& writer, bool withCopper) const {
  // Written before BeginRecord because the tag precedes the record's length and is not part of the
  // body.
  writer.U8(kOpeningTag);
  writer.BeginRecord();
  // This order is the stored format. Inserting a colour in the middle would shift every later
  // value for existing records.
  for (TColorValue c : {SigflyColor, DRCErrorMarkersColor, SelectionsColor, VisbleGrid1Color, VisbleGrid2Color,
                         PadHoleColor, ViaHoleColor, HightlightColor, BoardLineColor, BoardAreaColor, SheetLineColor,
                         SheetAreaColor, WorkspaceStartColor, WorkspaceEndColor})
    writer.I32(c);
  for (std::uint8_t s :
       {DRCErrorMarkersShow, VisbleGrid1Show, VisbleGrid2Show, PadHoleShow, ViaHoleShow, DesignatorShow, CommentShow})
    writer.U8(s);
  // These 5 bytes extend the body from 63 to 68. They must come last, since Load recognises them
  // only by the bytes left after the fixed part.
  if (withCopper) {
    writer.I32(CopperColor);
    writer.U8(CopperColorEnable);
  }
  writer.EndRecord(kClosingTag);
}

}  // namespace board
