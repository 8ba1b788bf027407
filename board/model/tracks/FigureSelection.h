#pragma once
// The selection protocol the routing figures share (segments, vias, flying lines,
// placed pads). A figure gives its Selected flag through GetSelected/SetSelected;
// `show` draws it selected at once on the window, `hide` redraws it through the
// back buffer after a deselection.

#include <cstdint>

#include "geometry/Geomira.h"

namespace board {

// Box selection. The figure is caught when `box` contains its box (edges
// included) for inside 1, and when it does not for any other value. select 1: a
// caught figure is selected (and redrawn when it was not) and listed, any other
// deselected; select not 1: a caught figure is deselected.
template <class Figure, class List, class Redraw>
void SelectFigureInBox(Figure& figure, List& list, const TRect& figureBox, const TRect& box, std::uint8_t inside,
                       std::uint8_t select, Redraw redraw) {
  const bool within = IsBoxIncludeAnotherBox(box.Left, box.Top, box.Right, box.Bottom, figureBox.Left, figureBox.Top,
                                             figureBox.Right, figureBox.Bottom, 1) != 0;
  const bool caught = inside == 1 ? within : !within;
  if (caught && select == 1) {
    if (figure.GetSelected() == 0) {
      figure.SetSelected(1);
      redraw();
    }
    list.push_back(&figure);
  } else if (figure.GetSelected() != 0 && (caught || select == 1)) {
    figure.SetSelected(0);
    redraw();
  }
}

// Click selection.
//   all 1, single 1: a selected figure is deselected.
//   all 1, single 0: listed; an unselected figure is selected and shown.
//   otherwise a hit deselects a selected figure when single is 0, else selects
//   it (only when redraw is 1), lists it and shows it; a miss deselects a
//   selected figure when single is 1, else lists it again.
// Drawing happens only when redraw is 1. The hit test is asked only when all is not 1.
template <class Figure, class List, class Hit, class Show, class Hide>
void SelectFigureAtPoint(Figure& figure, List& list, std::uint8_t all, std::uint8_t single, std::uint8_t redraw,
                         Hit hit, Show show, Hide hide) {
  auto deselect = [&] {
    figure.SetSelected(0);
    if (redraw == 1) hide();
  };
  const bool selected = figure.GetSelected() != 0;
  if (all == 1) {
    if (single == 1) {
      if (selected) deselect();
    } else {
      list.push_back(&figure);
      if (!selected) {
        figure.SetSelected(1);
        if (redraw == 1) show();
      }
    }
    return;
  }
  if (hit()) {
    if (single == 0 && selected) {
      deselect();
    } else {
      if (redraw == 1) figure.SetSelected(1);
      list.push_back(&figure);
      if (redraw == 1) show();
    }
  } else if (selected) {
    if (single == 1) {
      deselect();
    } else {
      list.push_back(&figure);
    }
  }
}

}  // namespace board
