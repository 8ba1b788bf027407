/*
 * Copies a list of parsed stack lines into a pad or via stack through one template shared by both
 * public overloads. The list is first compared shape by shape to choose a stack mode, and that
 * mode decides whether lines are matched to pans by position or by level. The overloads differ
 * only in which line feeds the bottom pan and in the call that adds an inner-layer pan.
 */
#include "board/exchange/PadsStackShapes.h"

#include <algorithm>
#include <type_traits>

#include "board/exchange/PadsIntake.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Via.h"

namespace board {

namespace {

// A target keeps its own layer; only the kind and the sizes are taken.
void Take(TPan* target, const TBasePan& source) {
  if (target == nullptr) return;
  target->SetShape(source.GetShape());
  target->SetXSize(source.GetXSize());
  target->SetYSize(source.GetYSize());
}

template <class Stack>
void Apply(const TPadsIntake& intake, const std::vector<TPadsStackShape>& shapes, Stack& stack,
           std::size_t bottomLine) {
  if (shapes.empty()) return;
  const bool allSame = std::all_of(shapes.begin(), shapes.end(), [&](const TPadsStackShape& s) {
    return TBasePan::IsSameShape(&s.Pan, &shapes.front().Pan);
  });
  const std::uint8_t mode = allSame ? kStackSimple : shapes.size() < 4 ? kStackTopMiddleBottom : kStackFull;
  stack.SetStackMode(mode);
  if (mode == kStackSimple) {
    Take(stack.GetPan(0), shapes[0].Pan);
    return;
  }
  if (mode == kStackTopMiddleBottom) {
    // Pan 1 is the top, pan 0 the middle and pan 2 the bottom, so the indexes do not follow the
    // line order.
    Take(stack.GetPan(1), shapes[0].Pan);
    Take(stack.GetPan(0), shapes[1].Pan);
    // Unequal shapes mean at least two lines, and the clamp covers exactly two: a pad's bottomLine
    // of 2 becomes 1.
    Take(stack.GetPan(2), shapes[std::min(bottomLine, shapes.size() - 1)].Pan);
    return;
  }
  const TLayerStack& layers = intake.GetLayerStack();
  for (const TPadsStackShape& s : shapes) {
    if (s.Level == -2) {
      Take(stack.GetPan(1), s.Pan);
    } else if (s.Level == 0) {
      Take(stack.GetPan(2), s.Pan);
    } else if (s.Level == -1) {
      for (std::int32_t code = 2; code <= 47; ++code) {
        const TLayer* layer = layers.GetLayer(code);
        if (layer == nullptr || layer->GetEnabled() == 0) continue;
        // The two stack types name this call differently, and if constexpr compiles only the one
        // that Stack has.
        if constexpr (std::is_same_v<Stack, TVia>) {
          stack.AddPanCopyAtLayer(&s.Pan, code);
        } else {
          stack.AddPanForLayer(&s.Pan, code);
        }
      }
    } else if (s.Level > 0) {
      std::int32_t code = 0;
      if (!intake.PadsLevelToLayer(s.Level, code)) continue;
      // Only a pan already on the stack is changed, so a level whose layer has none is dropped.
      // The search starts at 1, leaving pan 0 alone.
      for (std::int32_t p = 1; p < stack.GetPanCount(); ++p) {
        if (stack.GetPan(p)->GetLayer() == code) {
          Take(stack.GetPan(p), s.Pan);
          break;
        }
      }
    }
  }
}

}  // namespace

void ApplyPadsStackShapes(const TPadsIntake& intake, const std::vector<TPadsStackShape>& shapes, TPadModule& stack) {
  Apply(intake, shapes, stack, 2);
}

void ApplyPadsStackShapes(const TPadsIntake& intake, const std::vector<TPadsStackShape>& shapes, TVia& via) {
  Apply(intake, shapes, via, 1);
}

}  // namespace board
