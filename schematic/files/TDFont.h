#pragma once
// The font table of a schematic file. The saver gathers the distinct fonts of the
// document's texts into entries numbered from 1, writes them first, and gives every
// text the number of its entry; the loader reads the entries and gives each text the
// font its number names once all records are read.

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"
#include "platform/RecordReader.h"

namespace schematic {
class TTextShape;
class TBaseSchPlanarSystem;
class TBaseSchComponent;
class TBaseToldanDataBase;
}
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic::files {

class TSchFileWriter;

// A font entry: the font object (name, style, character set, colour, pitch, point
// size) with its number, its text size in world units (1000000 is 10 points) and the
// orientation code of its texts, which tells entries apart but is not stored.
class TDFont {
 public:
  platform::CanvasFont Font;
  std::uint8_t DFontID = 0;
  std::int32_t DFontSize = 0;
  std::uint8_t byteOrientation = 0;

  // Equal size, name without regard to letter case, character set, colour, pitch,
  // style and orientation. The point size is not compared: the file does not keep it.
  bool SameAs(const TDFont& other) const;
};

// The font record: style, id, size, character set, colour, pitch, name (14 + n bytes).
class TSave_DFont : public TDFont {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_DFont : public TDFont {
 public:
  // After the open tag: body and close tag. An empty name keeps the font's default.
  void LoadFromStream(platform::RecordReader& in);
};

// The entry every table starts with: "Times New Roman", character set 50, default
// pitch, black, no style, id 1, size 500000. The library pass adds it again at 1000000.
TDFont DefaultFontEntry(std::int32_t size);

class TSaveFontSystem {
 public:
  static constexpr std::size_t kMaxEntries = 255;  // the id is a byte

  TSaveFontSystem();

  // The entry equal to the candidate, appended (numbered by the new count) when there
  // is none. 0 when a new entry would pass kMaxEntries: the save cannot go on.
  std::uint8_t Enter(const TDFont& candidate);
  // A text's entry: its size, font and orientation; its font id is set in place.
  void AddText(TTextShape& text);
  // A candidate from a font object, a text size and an angle in degrees.
  std::uint8_t AddFont(const platform::CanvasFont& font, std::int32_t size, std::int32_t orientation);
  // The second default entry of a symbol library.
  void AddLibraryDefault() { Enter(DefaultFontEntry(1000000)); }

  // The passes that give every text of a document its entry, before anything is
  // written. Sheet: components (pins' texts, part graphics, designator, comment, the
  // parameters that a sheet writes), the options' font, net labels, power ports, ports,
  // sheet symbols with their entries, then the sheet's and the template's graphics.
  void AddSheet(TBaseToldanDataBase& sheet);
  // The second default entry, then every component with the library's parameters.
  void AddLibrary(symvar::TBaseSymvarDataBase& library);
  void AddContainer(TBaseSchPlanarSystem& container);
  // sheetFilter 1 enters the parameters a sheet writes, 0 those a library writes.
  void AddComponent(TBaseSchComponent& component, std::uint8_t sheetFilter);

  bool Overflowed() const { return overflowed_; }
  const std::vector<TDFont>& Entries() const { return entries_; }
  // One font record per entry, in order.
  void SaveToStream(TSchFileWriter& stream) const;

 private:
  std::vector<TDFont> entries_;
  bool overflowed_ = false;
};

class TOpenFontSystem {
 public:
  void Add(const TDFont& font) { entries_.push_back(font); }
  // The first entry with the id, or nil.
  const TDFont* Find(std::int32_t id) const;
  std::size_t Count() const { return entries_.size(); }

  // A text whose id names an entry takes its size, id and font; else it is left alone.
  void ApplyToText(TTextShape& text) const;
  // The name, character set, colour, pitch and style of entry `id` into a font object
  // (not the size); false, with the font untouched, when there is no such entry.
  bool ApplyFontOnly(std::int32_t id, platform::CanvasFont& font) const;

  // The loader's passes, once every record is read: each text takes the entry its id
  // names (a net label its font and size, the options only their font's face).
  void ApplyToSheet(TBaseToldanDataBase& sheet) const;
  void ApplyToLibrary(symvar::TBaseSymvarDataBase& library) const;
  void ApplyToContainer(TBaseSchPlanarSystem& container) const;
  void ApplyToComponent(TBaseSchComponent& component) const;

 private:
  std::vector<TDFont> entries_;
};

}  // namespace schematic::files
