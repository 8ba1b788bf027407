#pragma once
// Tag bytes of the board file's own records (the records it shares with the
// footprint library file are in footprints/RecordTags.h). A record closes with its
// opening tag plus one unless a constant here says otherwise.

#include <cstdint>

namespace board::tags {

constexpr std::uint8_t kNetOpen = 0x07;
constexpr std::uint8_t kNetClose = 0x08;
constexpr std::uint8_t kTrackOpen = 0x09;
constexpr std::uint8_t kTrackClose = 0x0A;
constexpr std::uint8_t kViaOpen = 0x0B;
constexpr std::uint8_t kViaClose = 0x0C;
constexpr std::uint8_t kSegOpen = 0x0D;
constexpr std::uint8_t kSegClose = 0x0E;
constexpr std::uint8_t kFlyOpen = 0x0F;
constexpr std::uint8_t kFlyClose = 0x10;
// A net's copper primitives.
constexpr std::uint8_t kNetPolygonOpen = 0x13;
constexpr std::uint8_t kNetRectangleOpen = 0x15;
constexpr std::uint8_t kNetLineOpen = 0x17;
constexpr std::uint8_t kNetCircleOpen = 0x19;
constexpr std::uint8_t kNetArcOpen = 0x1B;

constexpr std::uint8_t kDimensionsOpen = 0x37;
constexpr std::uint8_t kDimensionsClose = 0x38;
constexpr std::uint8_t kViaStyleOpen = 0x4F;
constexpr std::uint8_t kViaStyleClose = 0x50;
constexpr std::uint8_t kComponentOpen = 0x53;
constexpr std::uint8_t kComponentClose = 0x54;
constexpr std::uint8_t kElecPadOpen = 0x55;
constexpr std::uint8_t kElecPadClose = 0x56;
constexpr std::uint8_t kDesignRulesOpen = 0x65;
constexpr std::uint8_t kDesignRulesClose = 0x66;

constexpr std::uint8_t kBoardSystemOpen = 0x8F;
constexpr std::uint8_t kBoardSystemClose = 0x90;
// Board outline contours close with either of 0x92 and 0x94.
constexpr std::uint8_t kMainOutlineOpen = 0x91;
constexpr std::uint8_t kMainOutlineClose = 0x92;
constexpr std::uint8_t kOutlineCutOpen = 0x93;
constexpr std::uint8_t kOutlineCutClose = 0x94;
constexpr std::uint8_t kElementOpen = 0x95;
constexpr std::uint8_t kElementClose = 0x96;
constexpr std::uint8_t kComponentClassOpen = 0x9D;
constexpr std::uint8_t kComponentClassClose = 0x9E;
constexpr std::uint8_t kNetClassOpen = 0x9F;
constexpr std::uint8_t kNetClassClose = 0xA0;
// End-shape references inside a track: the kind's tag, an identifier, the closing tag.
constexpr std::uint8_t kPolygonRefOpen = 0xA1;
constexpr std::uint8_t kLineRefOpen = 0xA3;
constexpr std::uint8_t kArcRefOpen = 0xA5;
constexpr std::uint8_t kCircleRefOpen = 0xA7;
constexpr std::uint8_t kRectangleRefOpen = 0xA9;
constexpr std::uint8_t kPourOpen = 0xAF;
constexpr std::uint8_t kPourClose = 0xB0;
constexpr std::uint8_t kPourOutlineOpen = 0xB1;
constexpr std::uint8_t kPourOutlineClose = 0xB2;
constexpr std::uint8_t kPourPieceOpen = 0xB5;
constexpr std::uint8_t kPourPieceClose = 0xB6;
constexpr std::uint8_t kPourFillOutlineOpen = 0xB7;
constexpr std::uint8_t kPourFillOutlineClose = 0xB8;
constexpr std::uint8_t kPlaneOpen = 0xB9;
constexpr std::uint8_t kPlaneClose = 0xBA;
constexpr std::uint8_t kOriginOpen = 0xCE;
constexpr std::uint8_t kOriginClose = 0xCF;

}  // namespace board::tags
