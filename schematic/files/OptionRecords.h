#pragma once
// The sheet options record (tags 0x62 / 0x63, body 63 + n) with the document
// parameters record (0xDC / 0xDD) as its only child, and the symbol library options
// record under the same tags.

#include "platform/RecordReader.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "schematic/model/ToldanOption.h"

namespace schematic::files {

class TSchFileWriter;

// The parameters in list order, each name, value and from-template flag; an empty
// list is an empty body, and the record is written all the same.
class TSave_RemarkInfo : public TRemarkInfo {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_RemarkInfo : public TRemarkInfo {
 public:
  // After the open tag. Entries are read until a name count byte of 0 (the zero-filled
  // buffer gives one after the last entry).
  void LoadFromStream(platform::RecordReader& in);
};

class TSave_ToldanOption : public TToldanOption {
 public:
  // The body, then the document parameters record, then the close tag. The font
  // itself is not stored: only its id in the font table.
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_ToldanOption : public TToldanOption {
 public:
  explicit TOpen_ToldanOption(TSchPlanarSystem* templateGraphics) : TToldanOption(templateGraphics) {}
  // After the open tag: every field through its setter, in body order; a document
  // parameters record before the close tag replaces the parameter list.
  void LoadFromStream(platform::RecordReader& in);
};

// The symbol library options (tags 0x62 / 0x63, body 38 + n), with no child.
class TSave_SymvarOption : public symvar::TSymvarOption {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_SymvarOption : public symvar::TSymvarOption {
 public:
  // Every field through its setter: the size index takes the table's size, and the
  // custom width and height then replace it while the custom switch is 1.
  void LoadFromStream(platform::RecordReader& in);
};

}  // namespace schematic::files
