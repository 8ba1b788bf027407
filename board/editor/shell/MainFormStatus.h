#pragma once
// The main window's remembered layout: where its three panes and the window were
// before full screen (TMainFormStatus), and which panes the pane rules show
// (TDockPanelStatus). Neither is written to a file; both live as long as the
// main window. Sizes are pixels.
#include <array>
#include <cstdint>

namespace board {

class TMainFormStatus {
 public:
  // Each pane setter writes only when the value differs.
  void SetLibTop(std::int32_t value);
  void SetLibLeft(std::int32_t value);
  void SetLibWidth(std::int32_t value);
  void SetLibHeight(std::int32_t value);
  void SetLibVisible(std::uint8_t value);
  void SetMessageTop(std::int32_t value);
  void SetMessageLeft(std::int32_t value);
  void SetMessageWidth(std::int32_t value);
  void SetMessageHeight(std::int32_t value);
  void SetMessageVisible(std::uint8_t value);
  void SetPcbTop(std::int32_t value);
  void SetPcbLeft(std::int32_t value);
  void SetPcbWidth(std::int32_t value);
  void SetPcbHeight(std::int32_t value);
  void SetPcbVisible(std::uint8_t value);
  // A pane's place and whether it shows: what the five setters above store.
  void SetLibPlace(std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height, std::uint8_t visible) {
    LibTop = top; LibLeft = left; LibWidth = width; LibHeight = height; LibVisible = visible;
  }
  void SetMessagePlace(std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height,
                       std::uint8_t visible) {
    MessageTop = top; MessageLeft = left; MessageWidth = width; MessageHeight = height; MessageVisible = visible;
  }
  void SetPcbPlace(std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height, std::uint8_t visible) {
    PcbTop = top; PcbLeft = left; PcbWidth = width; PcbHeight = height; PcbVisible = visible;
  }
  // The window's rectangle and the two toolbars' visibility, as the caller measured them.
  void SetFormPlace(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    FormLeft = left; FormTop = top; FormWidth = width; FormHeight = height;
  }
  void SetToolbarsVisible(bool init, bool draw) {
    InitToolbarVisible = init ? 1 : 0;
    DrawToolbarVisible = draw ? 1 : 0;
  }

  std::int32_t LibTop = 0, LibLeft = 0, LibWidth = 0, LibHeight = 0;
  std::uint8_t LibVisible = 0;
  std::int32_t MessageTop = 0, MessageLeft = 0, MessageWidth = 0, MessageHeight = 0;
  std::uint8_t MessageVisible = 0;
  std::int32_t PcbTop = 0, PcbLeft = 0, PcbWidth = 0, PcbHeight = 0;
  std::uint8_t PcbVisible = 0;
  // The window and toolbar fields are written directly.
  std::int32_t FormLeft = 0, FormTop = 0, FormWidth = 0, FormHeight = 0;
  std::uint8_t InitToolbarVisible = 0;
  std::uint8_t DrawToolbarVisible = 0;
};

// Slot 2 is the message pane, slot 3 the board browser pane, slot 4 the library
// pane; slot 1 and the first flag of each slot are kept but never read.
class TDockPanelStatus {
 public:
  static constexpr int kMessageSlot = 2;
  static constexpr int kBoardSlot = 3;
  static constexpr int kLibrarySlot = 4;

  TDockPanelStatus();
  // `slot` counts from 1; a slot outside 1..4 reads 0 and ignores writes.
  std::uint8_t GetVisible(int slot) const;
  void SetVisible(int slot, std::uint8_t value);

 private:
  struct TSlot {
    std::uint8_t First = 0;
    std::uint8_t Visible = 1;
  };
  std::array<TSlot, 4> Slots{};
};

}  // namespace board
