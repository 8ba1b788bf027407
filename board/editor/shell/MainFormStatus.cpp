/*
 * Keeps two sets of layout state. The pane setters all pass through StoreIfChanged into the public
 * fields of TMainFormStatus. TDockPanelStatus maps slot numbers that count from 1 onto an array
 * that counts from 0, with the range checked before each access.
 */
#include "board/editor/shell/MainFormStatus.h"

namespace board {

namespace {
// Field and value share one T, so a setter's parameter must have exactly its field's type or the
// call does not compile.
template <typename T>
void StoreIfChanged(T& field, T value) {
  if (field != value) field = value;
}
}  // namespace

void TMainFormStatus::SetLibTop(std::int32_t value) { StoreIfChanged(LibTop, value); }
void TMainFormStatus::SetLibLeft(std::int32_t value) { StoreIfChanged(LibLeft, value); }
void TMainFormStatus::SetLibWidth(std::int32_t value) { StoreIfChanged(LibWidth, value); }
void TMainFormStatus::SetLibHeight(std::int32_t value) { StoreIfChanged(LibHeight, value); }
void TMainFormStatus::SetLibVisible(std::uint8_t value) { StoreIfChanged(LibVisible, value); }
void TMainFormStatus::SetMessageTop(std::int32_t value) { StoreIfChanged(MessageTop, value); }
void TMainFormStatus::SetMessageLeft(std::int32_t value) { StoreIfChanged(MessageLeft, value); }
void TMainFormStatus::SetMessageWidth(std::int32_t value) { StoreIfChanged(MessageWidth, value); }
void TMainFormStatus::SetMessageHeight(std::int32_t value) { StoreIfChanged(MessageHeight, value); }
void TMainFormStatus::SetMessageVisible(std::uint8_t value) { StoreIfChanged(MessageVisible, value); }
void TMainFormStatus::SetPcbTop(std::int32_t value) { StoreIfChanged(PcbTop, value); }
void TMainFormStatus::SetPcbLeft(std::int32_t value) { StoreIfChanged(PcbLeft, value); }
void TMainFormStatus::SetPcbWidth(std::int32_t value) { StoreIfChanged(PcbWidth, value); }
void TMainFormStatus::SetPcbHeight(std::int32_t value) { StoreIfChanged(PcbHeight, value); }
void TMainFormStatus::SetPcbVisible(std::uint8_t value) { StoreIfChanged(PcbVisible, value); }

TDockPanelStatus::TDockPanelStatus() = default;

std::uint8_t TDockPanelStatus::GetVisible(int slot) const {
  // Without the check, slot 0 would turn into index -1, which as std::size_t lies far past the
  // four entries. TPaneDocking::Slot gives 0 for a pane it does not know.
  if (slot < 1 || slot > static_cast<int>(Slots.size())) return 0;
  return Slots[static_cast<std::size_t>(slot - 1)].Visible;
}

void TDockPanelStatus::SetVisible(int slot, std::uint8_t value) {
  // The same range as GetVisible, so a write that is dropped here also reads back as 0.
  if (slot < 1 || slot > static_cast<int>(Slots.size())) return;
  Slots[static_cast<std::size_t>(slot - 1)].Visible = value;
}

}  // namespace board
