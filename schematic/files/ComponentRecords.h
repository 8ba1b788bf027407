#pragma once
// The component records: the component (0x78 / 0x79) with its embedded texts,
// footprint models and parameters, its parts (0x7A / 0x7B) and, inside each part,
// its pins (0x7C / 0x7D) and its graphics in set P.

#include <cstdint>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Pin.h"

namespace schematic::files {

class TSchFileWriter;

// Hidden flag, location, orientation code, length, colour, electrical type, the four
// symbol codes, description, name and designator texts embedded, and for a hidden pin
// its connect-to net and marker byte.
class TSave_Pin : public TBasePin {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_Pin : public TBasePin {
 public:
  // After the open tag. Each embedded text is read into its own text, so one whose
  // string has count byte 0 keeps a new pin's string.
  void LoadFromStream(platform::RecordReader& in);
};

// A parameter inside a component body, without tags (27 + n1 + n2 bytes).
class TSave_ParameterText : public TBaseParameterText {
 public:
  void WriteBody(platform::RecordWriter& out) const;
};

class TOpen_ParameterText : public TBaseParameterText {
 public:
  void ReadBody(platform::RecordReader& in);
};

}  // namespace schematic::files
