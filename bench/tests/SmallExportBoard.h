#pragma once
// The start of the small board the export tests write and read back: outline
// 30 by 20 mm, footprints R0603 and DISC (two through-hole pads), nets SIG and
// GND, R1 at (5 5) and C1 at (15 5). Each test goes on with its own parts, pins,
// tracks and pours.
inline constexpr const char* kSmallExportBoardHead = R"(synth-board 1
outline 0 0 30 20
rules clearance 0.2 track 0.25 via 0.6 0.3 pour-clearance 0.25 thermal-gap 0.3 spoke 0.35 min-width 0.2
footprint R0603
  pad 1 -0.825 0 roundrect 0.8 0.95 0.25 0
  pad 2 0.825 0 roundrect 0.8 0.95 0.25 0
  line silk -0.2 -0.5 0.2 -0.5 0.12
  text reference 0 -1.75 0.5 0.08
  text value 0 1.75 0.5 0.08
end
footprint DISC
  pad 1 -1.25 0 circle 1.6 1.6 0 0.8
  pad 2 1.25 0 circle 1.6 1.6 0 0.8
end
net SIG
net GND
part R1 R0603 5 5
part C1 DISC 15 5
)";
