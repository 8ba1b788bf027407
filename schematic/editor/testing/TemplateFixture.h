#pragma once
// Template files (".Toldot") written byte for byte from the sheet format's
// records: the header, one font, the sheet options with a size style and an
// orientation, and one template text (a title-block placeholder such as
// "=Title") at a point. Test support for the template commands.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "schematic/files/tests/ByteFixture.h"

namespace schematic::testing {

inline bool WriteTemplateBytes(const std::string& path, std::uint8_t style, std::uint8_t orientation,
                               const TPoint& textAt, std::string_view text) {
  using files::testing::Bytes;
  Bytes file;
  file.raw("TLD.");
  for (int i = 0; i < 17; ++i) file.u8(0);
  file.raw("No--1.0.0 File Structure Is Designed By Kelmir").u8(0x0A);
  file.record(0xC8, Bytes().u8(0).u8(1).i32(500000).u8(50).i32(0).u8(0).text("Times New Roman"));
  // Border colour, custom height, margin, custom width, zones across and down,
  // imperial and metric switches, sheet colour, sheet number spaces, border,
  // zones, template graphics, title block, custom switch, system font; the
  // electrical, visible and snap grids; the two units, orientation, style, title
  // style and the template's own name.
  const Bytes options = Bytes()
                            .i32(0).i32(6000000).i32(200000).i32(35000000).i32(6).i32(4).u8(1).u8(0)
                            .i32(0xFFFFFF).i32(4).u8(1).u8(1).u8(1).u8(1).u8(0).u16(2)
                            .u8(1).i32(1000000).u8(1).i32(1000000).u8(1).i32(100000)
                            .u8(0).u8(0).u8(orientation).u8(style).u8(0)
                            .text("");
  file.u8(0x62).u16(static_cast<int>(options.v.size())).raw(options.v).u8(0xDC).u16(0).u8(0xDD).u8(0x63);
  // A template text: font 1, the point, orientation, justification and mirror
  // bytes, its colour, the string.
  file.record(0xCC, Bytes().u16(1).pt(textAt.X, textAt.Y).u8(0).u8(1).u8(0).i32(0).text(text));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.v.data()), static_cast<std::streamsize>(file.v.size()));
  return out.good();
}

}  // namespace schematic::testing
