#pragma once
// Board fonts. A stored board or footprint library gathers the fonts of its texts
// into a table of distinct fonts with one-byte ids; each text keeps only the id.
// TDFont is a platform font with that id and a text height in board units;
// TDFontSystem is the table, which owns its fonts.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Canvas.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

class TBasePCBText;

class TDFont : public platform::CanvasFont {
 public:
  std::uint8_t GetDFontID() const { return DFontID; }
  std::int32_t GetDFontSize() const { return DFontSize; }
  // Both store only a different value.
  void SetDFontID(std::uint8_t value);
  void SetDFontSize(std::int32_t value);

  // A font record from its length on, without a closing tag (the file reader
  // consumes that). Names are deciphered when `enciphered` is 1. On a fault of the
  // reader the font is unchanged and the result is false.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered);
  // The body of a record the caller has opened, with plain names; as above on a fault.
  bool ReadRecordPlain(platform::RecordReader& reader);
  // Length and body of the record the readers parse: the name in a short text field
  // (its first 126 bytes; "Ms Sans Serif" for a font without a name) and its
  // extension, which holds the whole name and a zero byte when the field cut it.
  void WriteRecord(platform::RecordWriter& writer) const;

  // DFontSize := the text's height, DFontID := 1, and the text font's name,
  // character set, colour, pitch, style, size, pixels per inch and height.
  void AssignFromText(std::int32_t textHeight, const platform::CanvasFont& textFont);
  // The text's height := DFontSize, its font id := DFontID, and its font takes this
  // font's name, character set, colour, pitch, style, size, pixels per inch and
  // height. Nothing for nil.
  void ApplyToText(TBasePCBText* text) const;

  // Equal DFontSize, name (without regard to case), character set, colour, pitch,
  // style and size; the id is not compared.
  bool SameFont(const TDFont& other) const;

 private:
  bool ReadRecord(platform::RecordReader& reader, std::uint8_t enciphered);

  std::uint8_t DFontID = 0;    // id in its table; texts refer to the font by it
  std::int32_t DFontSize = 0;  // text height in board units (1000000 = 100 mil)
};

// DFontID 1, DFontSize 1000000, black "Times New Roman", character set 50, default pitch.
std::unique_ptr<TDFont> CreateDefaultFont();

class TDFontSystem {
 public:
  TDFontSystem() = default;
  TDFontSystem(const TDFontSystem&) = delete;
  TDFontSystem& operator=(const TDFontSystem&) = delete;
  ~TDFontSystem() { Clear(); }

  // Frees the fonts from the last to the first.
  void Clear();
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Fonts.size()); }
  // The font at a list position; nil outside 0..count-1.
  TDFont* GetFont(std::int32_t index) const;
  // Appends a copy of the font's id, size, name, character set, colour, pitch,
  // style, pixels per inch and height. Nothing for nil.
  void AddCopy(const TDFont* font);
  // The first font of the id, else nil.
  TDFont* FindByID(std::uint8_t id) const;

 private:
  std::vector<std::unique_ptr<TDFont>> Fonts;  // owned
};

}  // namespace board
