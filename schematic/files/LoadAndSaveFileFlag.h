#pragma once
// The one table of tag bytes that the schematic saver and loader share. A record opens
// with its tag and closes with the tag one higher (kClose). The graphic kinds have
// three sets: A for a sheet's own graphics, P for a component part's, T for a sheet's
// template graphics and for the graphics of a template file.

#include <cstdint>

namespace schematic::files {

constexpr std::uint8_t kClose(std::uint8_t openTag) { return static_cast<std::uint8_t>(openTag + 1); }

constexpr std::uint8_t kTagFont = 0xC8;
constexpr std::uint8_t kTagOption = 0x62;  // sheet options, or symbol library options
constexpr std::uint8_t kTagRemarkInfo = 0xDC;  // document parameters, inside the sheet options
constexpr std::uint8_t kTagComponent = 0x78;
constexpr std::uint8_t kTagPart = 0x7A;
constexpr std::uint8_t kTagPin = 0x7C;
constexpr std::uint8_t kTagBus = 0x96;
constexpr std::uint8_t kTagBusSeg = 0x98;
constexpr std::uint8_t kTagWire = 0x9A;
constexpr std::uint8_t kTagWireSeg = 0x9C;
constexpr std::uint8_t kTagBusEntry = 0x9E;
constexpr std::uint8_t kTagJunction = 0xA0;
constexpr std::uint8_t kTagPowerPort = 0xA2;
constexpr std::uint8_t kTagNetLabel = 0xA4;
constexpr std::uint8_t kTagSheetSymbol = 0xA6;
constexpr std::uint8_t kTagSheetEntry = 0xA8;
constexpr std::uint8_t kTagNoERC = 0xAA;
constexpr std::uint8_t kTagPort = 0xAC;

// The bytes of the preferences file.
constexpr std::uint8_t kTagBannerEnd = 0x0A;
constexpr std::uint8_t kTagGridTable = 0x20;
constexpr std::uint8_t kTagGridGroup = 0x21;

// Tag sets of the graphic kinds; any other number writes a body without tags.
enum TTagSet : std::uint8_t { kSetNone = 0, kSetA = 1, kSetP = 2, kSetT = 3 };

// The nine graphic kinds, in the order of the table below.
enum class TGraphicKind : std::uint8_t {
  Line, Text, Arc, Elliptical, EllipticalArc, PieChart, Polygon, Rectangle, RoundRectangle
};
constexpr int kGraphicKindCount = 9;

// Open tags of each graphic kind in sets A, P and T.
constexpr std::uint8_t kGraphicTags[kGraphicKindCount][3] = {
    {0x65, 0x83, 0xCA},  // line
    {0x67, 0x85, 0xCC},  // text
    {0x69, 0x87, 0xCE},  // arc
    {0x6B, 0x89, 0xD0},  // ellipse
    {0x6D, 0x8B, 0xD2},  // elliptical arc
    {0x6F, 0x8D, 0xD4},  // pie
    {0x71, 0x8F, 0xD6},  // polygon
    {0x73, 0x91, 0xD8},  // rectangle
    {0x75, 0x93, 0xDA},  // round rectangle
};

constexpr std::uint8_t GraphicTag(TGraphicKind kind, std::uint8_t tagSet) {
  return kGraphicTags[static_cast<int>(kind)][tagSet - 1];
}

}  // namespace schematic::files
