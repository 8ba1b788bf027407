#pragma once
// The colours of a board display that are not layer colours, the switches that
// show or hide some of them, and the two fonts that can be applied to all
// component designators or comments at once. Colours are 0x00BBGGRR values; a
// high byte 0xFF names a system colour by its low byte, resolved when drawn.

#include <cstdint>

#include "board/model/display/Layer.h"
#include "platform/Canvas.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

class TPCBsystemColor {
 public:
  // Tags around the stored record.
  static constexpr std::uint8_t kOpeningTag = 0x05;
  static constexpr std::uint8_t kClosingTag = 0x06;
  // Body of the stored record: 14 colours and 7 switches, then the optional copper
  // colour (when longer than 63) and its switch (when longer than 67).
  static constexpr std::uint16_t kBodyLength = 63;

  TPCBsystemColor();

  // The defaults of every colour and switch; both fonts to size 3.
  void Reset();

  // Each stores its argument only when it differs.
  void SetSigflyColor(TColorValue value);
  void SetDRCErrorMarkersColor(TColorValue value);
  void SetSelectionColor(TColorValue value);
  void SetVisbleGrid1Color(TColorValue value);
  void SetVisbleGrid2Color(TColorValue value);
  void SetPadHoleColor(TColorValue value);
  void SetViaHoleColor(TColorValue value);
  void SetHightlightColor(TColorValue value);
  void SetBoardLineColor(TColorValue value);
  void SetBoardAreaColor(TColorValue value);
  void SetSheetLineColor(TColorValue value);
  void SetSheetAreaColor(TColorValue value);
  void SetWorkspaceStartColor(TColorValue value);
  void SetWorkspaceEndColor(TColorValue value);
  void SetCopperColor(TColorValue value);
  void SetSigflyShow(std::uint8_t value);
  void SetDRCErrorMarkersShow(std::uint8_t value);
  void SetVisbleGrid1Show(std::uint8_t value);
  void SetVisbleGrid2Show(std::uint8_t value);
  void SetPadHoleShow(std::uint8_t value);
  void SetViaHoleShow(std::uint8_t value);
  void SetDesignatorShow(std::uint8_t value);
  void SetCommentShow(std::uint8_t value);
  void SetCopperColorEnable(std::uint8_t value);
  void SetAllCommentFont(std::uint8_t value);
  void SetAllDesignatorFont(std::uint8_t value);

  TColorValue GetSigflyColor() const { return SigflyColor; }
  TColorValue GetDRCErrorMarkersColor() const { return DRCErrorMarkersColor; }
  TColorValue GetSelectionsColor() const { return SelectionsColor; }
  TColorValue GetVisbleGrid1Color() const { return VisbleGrid1Color; }
  TColorValue GetVisbleGrid2Color() const { return VisbleGrid2Color; }
  TColorValue GetPadHoleColor() const { return PadHoleColor; }
  TColorValue GetViaHoleColor() const { return ViaHoleColor; }
  TColorValue GetHightlightColor() const { return HightlightColor; }
  TColorValue GetBoardLineColor() const { return BoardLineColor; }
  TColorValue GetBoardAreaColor() const { return BoardAreaColor; }
  TColorValue GetSheetLineColor() const { return SheetLineColor; }
  TColorValue GetSheetAreaColor() const { return SheetAreaColor; }
  TColorValue GetWorkspaceStartColor() const { return WorkspaceStartColor; }
  TColorValue GetWorkspaceEndColor() const { return WorkspaceEndColor; }
  TColorValue GetCopperColor() const { return CopperColor; }
  std::uint8_t GetSigflyShow() const { return SigflyShow; }
  std::uint8_t GetDRCErrorMarkersShow() const { return DRCErrorMarkersShow; }
  std::uint8_t GetVisbleGrid1Show() const { return VisbleGrid1Show; }
  std::uint8_t GetVisbleGrid2Show() const { return VisbleGrid2Show; }
  std::uint8_t GetPadHoleShow() const { return PadHoleShow; }
  std::uint8_t GetViaHoleShow() const { return ViaHoleShow; }
  std::uint8_t GetDesignatorShow() const { return DesignatorShow; }
  std::uint8_t GetCommentShow() const { return CommentShow; }
  std::uint8_t GetCopperColorEnable() const { return CopperColorEnable; }
  std::uint8_t GetAllCommentFont() const { return AllCommentFont; }
  std::uint8_t GetAllDesignatorFont() const { return AllDesignatorFont; }

  // The owned fonts, edited in place by the layers-and-colours dialog.
  platform::CanvasFont& GetCommentFont() { return CommentFont; }
  const platform::CanvasFont& GetCommentFont() const { return CommentFont; }
  platform::CanvasFont& GetDesignatorFont() { return DesignatorFont; }
  const platform::CanvasFont& GetDesignatorFont() const { return DesignatorFont; }

  // Every colour, every switch but SigflyShow, the two font switches, and each
  // font's size, name and style. Nothing for nil.
  void Assign(const TPCBsystemColor* source);

  // One record from the length on (the caller has read the opening tag): the 14
  // colours and 7 switches, then any bytes up to the closing tag. Never touches
  // CopperColor or CopperColorEnable. On a fault of the reader nothing changes and
  // the result is false; the reader holds the message.
  bool LoadFromFile(platform::RecordReader& reader);
  // The same, and CopperColor and CopperColorEnable when the body holds them. The
  // record holds no names, so the enciphered flag is not used.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered);
  // Opening tag, the 63-byte body, closing tag; the copper colour and its switch
  // are not written.
  void SaveToFile(platform::RecordWriter& writer) const;
  // The same with the copper colour and its switch: the 68-byte body LoadFromStream reads.
  void SaveToStream(platform::RecordWriter& writer) const;

 private:
  bool Load(platform::RecordReader& reader, bool withCopper);
  void Save(platform::RecordWriter& writer, bool withCopper) const;

  TColorValue SigflyColor = 0;
  TColorValue DRCErrorMarkersColor = 0;
  TColorValue SelectionsColor = 0;
  TColorValue VisbleGrid1Color = 0;
  TColorValue VisbleGrid2Color = 0;
  TColorValue PadHoleColor = 0;
  TColorValue ViaHoleColor = 0;
  TColorValue HightlightColor = 0;
  TColorValue BoardLineColor = 0;
  TColorValue BoardAreaColor = 0;
  TColorValue SheetLineColor = 0;
  TColorValue SheetAreaColor = 0;
  TColorValue WorkspaceStartColor = 0;
  TColorValue WorkspaceEndColor = 0;
  TColorValue CopperColor = 0;
  platform::CanvasFont CommentFont;
  platform::CanvasFont DesignatorFont;
  std::uint8_t SigflyShow = 0;
  std::uint8_t DRCErrorMarkersShow = 0;
  std::uint8_t VisbleGrid1Show = 0;
  std::uint8_t VisbleGrid2Show = 0;
  std::uint8_t PadHoleShow = 0;
  std::uint8_t ViaHoleShow = 0;
  std::uint8_t DesignatorShow = 0;
  std::uint8_t CommentShow = 0;
  std::uint8_t CopperColorEnable = 0;
  std::uint8_t AllCommentFont = 0;
  std::uint8_t AllDesignatorFont = 0;
};

}  // namespace board
