#pragma once
// A sheet symbol: a filled rectangle on a parent sheet that stands for a sub-sheet
// file, with a designator, a file-name text and the entries on its edges that join
// the parent's nets to the sub-sheet's ports. Its entries take ids from the symbol's
// own counter, which only grows while the symbol lives.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/CloseShape.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;

class TBaseSheetSymbol : public TCloseShape {
 public:
  TBaseSheetSymbol() { Init(); }
  TBaseSheetSymbol(const TBaseSheetSymbol&) = delete;
  TBaseSheetSymbol& operator=(const TBaseSheetSymbol&) = delete;

  // Shape flags; light green fill, maroon border of width index 0, drawn solid; top-left
  // (0, 0), width and height 5000000 (the bottom-right corner is kept); hidden shown;
  // the two texts; the entry counter 0.
  void Init();

  TPoint GetLocation() const { return TopLeft; }
  TPoint GetBottomRight() const { return BottomRight; }
  std::int32_t GetWidth() const { return Width; }
  std::int32_t GetHeight() const { return Height; }
  std::uint8_t GetShowHidden() const { return ShowHidden; }
  void SetShowHidden(std::uint8_t value) { ShowHidden = value; }
  TText& GetDesignatorText() { return Designator; }
  const TText& GetDesignatorText() const { return Designator; }
  TText& GetFileNameText() { return FileName; }
  const TText& GetFileNameText() const { return FileName; }
  std::int32_t GetEntryIdCounter() const { return EntryIdCounter; }
  std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(Entries.size()); }
  // 0-based; nil outside.
  TSheetEntry* GetEntry(std::int32_t index) const;
  std::int16_t GetDesignatorFontId() const { return DesignatorFontId; }
  void SetDesignatorFontId(std::int16_t value) { DesignatorFontId = value; }
  std::int16_t GetFileNameFontId() const { return FileNameFontId; }
  void SetFileNameFontId(std::int16_t value) { FileNameFontId = value; }

  // The top-left corner only.
  void SetLocation(const TPoint& point);
  // Width and height follow (either may become negative).
  void SetBottomRight(const TPoint& point);
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  // The symbol's id, the texts' owner id and every entry's owner id.
  void SetId(std::int32_t id);
  // The symbol's flag and both texts' (not the entries').
  void SetSelected(std::uint8_t value);

  // A copy of the entry with the next counter value as id.
  void AddEntryCopy(const TSheetEntry* entry);
  TSheetEntry* FindEntry(std::int32_t id) const;
  // By name, letter case ignored.
  TSheetEntry* FindEntryByName(std::string_view name) const;
  // Frees the first entry with the id; the counter stays.
  void DeleteEntry(std::int32_t id);
  void ClearEntries();

  // The figure, corners, sizes and texts; the entries copied with ids 1..n.
  void Assign(const TBaseSheetSymbol* source);

 protected:
  std::vector<std::unique_ptr<TSheetEntry>> Entries;
  std::int32_t EntryIdCounter = 0;
  std::uint8_t ShowHidden = 1;
  TPoint TopLeft{0, 0};
  TPoint BottomRight{0, 0};
  std::int32_t Width = 0;   // right x - left x
  std::int32_t Height = 0;  // top y - bottom y
  std::int16_t DesignatorFontId = 0;
  std::int16_t FileNameFontId = 0;
  TText Designator;
  TText FileName;
};

class TSheetSymbol : public TBaseSheetSymbol {
 public:
  std::uint8_t GetFlagged() const { return Flagged; }
  void SetFlagged(std::uint8_t value) { Flagged = value; }
  const std::string& GetCompileName() const { return CompileName; }
  void SetCompileName(std::string_view value) { CompileName = UpToNul(value); }
  void SetCompileName2(std::string_view value) { CompileName2 = UpToNul(value); }

  // Shape flags and the texts' strings only.
  void ResetTexts();
  // Flag 0; every entry's net name, name-fixed, visited and flagged marks cleared.
  void ResetCheckState();
  void FlagAllEntries();
  // Entries on the old net (letter case ignored; names cut to 63 characters) take the new one.
  void SetEntryNetName(std::string_view oldName, std::string_view newName, std::uint8_t fixed);

  // The corners normalised, widened when of zero size.
  TRect GetBoundRect() const;
  // The corners normalised, with the visible non-empty texts' boxes.
  TRect GetFullBoundRect() const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
            std::uint8_t showSelected, std::uint8_t textFlag);
  void DrawEntries(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection,
                   std::uint8_t textFlag);
  // Never for a net label; within the box widened by the distance, the first entry that captures.
  bool Snap(TPoint& point, std::int32_t& entryId, std::uint8_t kind, std::int32_t distance,
            std::uint8_t snapFlag) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MoveEntriesBy(std::int32_t dx, std::int32_t dy);
  // Corners through RotatePoint; the entries turned with their sides remapped for 90,
  // 180 and 270; the texts turned.
  void Rotate(const TPoint& center, std::int32_t angle);
  void RotateEntries(const TPoint& center, std::int32_t angle);

  void Assign(const TSheetSymbol* source);
  void Exchange(TSheetSymbol& other) { ExchangeShapes(*this, other); }

 private:
  void LinkTexts();

  std::uint8_t Reserved = 0;  // copied only
  std::uint8_t Flagged = 0;
  std::string CompileName;
  std::string CompileName2;  // copied only
};

}  // namespace schematic
