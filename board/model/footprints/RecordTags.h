#pragma once
// Tag bytes of the stored object records shared by the board file and the
// footprint library file. A block is its opening tag, the record (2-byte length and
// body, nested blocks after the body for container records) and its closing tag.

#include <array>
#include <cstdint>

namespace board::tags {

constexpr std::uint8_t kLayerOpen = 0x01;
constexpr std::uint8_t kLayerClose = 0x02;
constexpr std::uint8_t kBoardOptionOpen = 0x03;
constexpr std::uint8_t kBoardOptionClose = 0x04;
constexpr std::uint8_t kColorsOpen = 0x05;
constexpr std::uint8_t kColorsClose = 0x06;
constexpr std::uint8_t kFootprintOpen = 0x39;
constexpr std::uint8_t kFootprintClose = 0x3A;
constexpr std::uint8_t kPadOpen = 0x3B;
constexpr std::uint8_t kPadClose = 0x3C;
constexpr std::uint8_t kPadStackOpen = 0x3D;
constexpr std::uint8_t kPadStackClose = 0x3E;
// Pad shapes have two kinds; the writers use the first, readers accept either closing tag.
constexpr std::uint8_t kPanOpen = 0x3F;
constexpr std::uint8_t kPanClose = 0x40;
constexpr std::uint8_t kPanOtherOpen = 0x51;
constexpr std::uint8_t kPanOtherClose = 0x52;
// Footprint library file only: a font record (no closing tag of its own), then the
// byte that adds the font read last to the font table.
constexpr std::uint8_t kFontOpen = 0xC8;
constexpr std::uint8_t kFontAdd = 0xC9;

// The six primitive kinds of a planar section.
enum class TPrimitiveKind : std::uint8_t { Text, Arc, Circle, Line, Rectangle, Polygon };
constexpr std::size_t kPrimitiveKindCount = 6;

// One tag set of a planar section: the section's begin and end tags and the opening
// tag of each primitive kind; a primitive closes with its opening tag plus one.
// Set 1 holds a board's free primitives, set 2 a footprint's; set 3 is a third form.
struct TPrimitiveTagSet {
  std::uint8_t SectionOpen;
  std::uint8_t SectionClose;
  std::array<std::uint8_t, kPrimitiveKindCount> Open;  // indexed by TPrimitiveKind

  constexpr std::uint8_t OpenOf(TPrimitiveKind kind) const { return Open[static_cast<std::size_t>(kind)]; }
  constexpr std::uint8_t CloseOf(TPrimitiveKind kind) const { return OpenOf(kind) + 1; }
};

//                                       section      text  arc   circle line  rect  polygon
constexpr TPrimitiveTagSet kTagSet1{0x57, 0x58, {0x59, 0x5B, 0x5D, 0x5F, 0x61, 0x63}};
constexpr TPrimitiveTagSet kTagSet2{0x41, 0x42, {0x43, 0x45, 0x47, 0x49, 0x4B, 0x4D}};
constexpr TPrimitiveTagSet kTagSet3{0x11, 0x12, {0x1D, 0x1B, 0x19, 0x17, 0x15, 0x13}};

// The tag set numbered 1, 2 or 3; nil for any other number.
constexpr const TPrimitiveTagSet* TagSet(std::int32_t set) {
  return set == 1 ? &kTagSet1 : set == 2 ? &kTagSet2 : set == 3 ? &kTagSet3 : nullptr;
}

// The closing tags of one kind in all three sets: every primitive reader accepts each.
constexpr std::array<std::uint8_t, 3> ClosingTagsOf(TPrimitiveKind kind) {
  return {kTagSet1.CloseOf(kind), kTagSet2.CloseOf(kind), kTagSet3.CloseOf(kind)};
}

// Reference records of the board file end with the kind's reference tag.
constexpr std::uint8_t kLineReference = 0xA4;
constexpr std::uint8_t kPolygonReference = 0xA2;
constexpr std::uint8_t kArcReference = 0xA6;
constexpr std::uint8_t kCircleReference = 0xA8;
constexpr std::uint8_t kRectangleReference = 0xAA;

}  // namespace board::tags
