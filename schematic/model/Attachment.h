#pragma once
// What the sheet's snap query found under an electrical point when the object was
// placed: the attach code (47 wire segment, 48 bus segment, 2 bus entry end,
// 4 junction, 5 power port, 41 port, 46 pin or sheet entry), the sub id (segment id,
// end number, pin or entry id, or the object's own id) and the owner id (0 for an
// object that stands alone); all 0 when nothing was found.

#include <cstdint>

namespace schematic {

struct TAttachment {
  std::uint8_t Kind = 0;
  std::int32_t SubId = 0;
  std::int32_t OwnerId = 0;
};

// The one attachment of a net label, port or power port, with its accessors.
class TAttached {
 public:
  std::uint8_t GetAttachKind() const { return Attach.Kind; }
  std::int32_t GetAttachSubId() const { return Attach.SubId; }
  std::int32_t GetAttachOwnerId() const { return Attach.OwnerId; }
  void SetAttachKind(std::uint8_t value) { Attach.Kind = value; }
  void SetAttachSubId(std::int32_t value) { Attach.SubId = value; }
  void SetAttachOwnerId(std::int32_t value) { Attach.OwnerId = value; }

 protected:
  TAttachment Attach;
};

}  // namespace schematic
