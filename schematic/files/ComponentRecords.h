#pragma once
// The component records: the component (0x78 / 0x79) with its embedded texts,
// footprint models and parameters, its parts (0x7A / 0x7B) and, inside each part,
// its pins (0x7C / 0x7D) and its graphics in set P.

#include <cstdint>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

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

// Which parameters a save writes (and enters in the font table): a sheet those whose
// database synchronisation flag is 1, a symbol library those whose library one is.
enum class TParameterFilter : std::uint8_t { Sheet, Library };
bool PassesFilter(const TBaseParameterText& parameter, TParameterFilter filter);

// Flag B, location, flag C, flag A, orientation code, show-hidden-pins (13 bytes), then
// the pins and the graphics in set P.
class TSave_Part : public TBasePart {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_Part : public TBasePart {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// The component's fields, comment and designator embedded, four reserved bytes (zero),
// the footprint names and their second strings, the parameters that pass the filter;
// then a part record per part. The body may hold up to 65535 bytes.
class TSave_SchComponent : public TBaseSchComponent {
 public:
  void SaveToStream(TSchFileWriter& stream, TParameterFilter filter) const;
};

class TOpen_SchComponent : public TBaseSchComponent {
 public:
  // After the open tag. The body is read into its own zero-filled buffer of 102401
  // bytes; the parameters only while body bytes remain after the footprints. Parts
  // are numbered 1, 2, 3 in the order read.
  void LoadFromStream(platform::RecordReader& in);
};

}  // namespace schematic::files
