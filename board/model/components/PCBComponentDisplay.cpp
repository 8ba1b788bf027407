// TPCBComponent: drawing of pads, footprint graphics and texts, and selection of
// the component, its pads and its texts by box and by click.

#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/display/RouteDirection.h"
#include "board/model/nets/PickScope.h"
#include "board/model/pads/Pad.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/FigureSelection.h"
#include "geometry/AnyAngleRect.h"

namespace board {

namespace {

constexpr std::uint8_t kDesignatorCode = 39;
constexpr std::uint8_t kCommentCode = 40;

// A layer both shown and open to selection.
bool LayerOpen(const TLayerStack* stack, std::int32_t code) {
  // Without a layer stack nothing counts as open: the null test stands first and the answer is
  // false.
  return stack != nullptr && stack->IsLayerShown(code) && stack->IsLayerSelectable(code) != 0;
}

}  // namespace

// Three steps follow a view test: pads, then the footprint's shared graphics, then the component's
// own texts. Pads and graphics hang on the view test, the texts do not. currentLayerPass reaches
// the graphics and the texts, while the pads are drawn in either kind of pass.
void TPCBComponent::Draw(std::uint8_t target, std::uint8_t skipSelected, TColorValue colour, std::uint8_t useColour,
                         std::uint8_t drag, std::uint8_t currentLayerPass, std::uint8_t directText,
                         std::uint8_t force) {
  // These defaults stand when the switch below is skipped, by force or for lack of a view window:
  // the component is then drawn as if it lay wholly in view.
  std::uint8_t fullyInView = 1;
  bool inView = true;
  const TRect* window = DrawingContext.ViewEdges;
  if (force == 0 && window != nullptr) {
    // The window is A and the component's box B. With a window of 0..1000 both ways, a box of
    // 100..200 lies inside and gives fullyInView 1; one of 900..1100 crosses the edge and gives 0.
    // A box apart from the window clears inView, so pads and graphics are left out.
    switch (GetBoxRelation(*window, Box)) {
      case kBoxBInsideA: fullyInView = 1; break;
      case kBoxCrossing:
      case kBoxAInsideB: fullyInView = 0; break;
      default: inView = false; break;
    }
  }
  if (inView) {
    if (drag != 0) {
      // Dragged, the pads show as outlines: filled in, they hid the copper under
      // them (a via, a pad) until the component moved on.
      for (const auto& pad : Pads) {
        if (skipSelected == 1 && pad->GetSelected() != 0) continue;
        // The two zeros after fullyInView stand where DrawPads hands over the paste and solder
        // expansions, so a dragged pad is drawn without them; the last argument, 1 here and 0
        // there, asks for the outline form.
        pad->Draw(target, fullyInView, 0, 0, Selected, 0, 0, 1);
      }
    } else {
      DrawPads(target, skipSelected, fullyInView);
    }
    // A component with no footprint bound still shows its pads and texts, as both are its own and
    // not the library's.
    if (Library != nullptr && Footprint != nullptr) {
      TPlanarDrawArgs args;
      args.Shape.CanvasSel = target;
      args.Shape.Force = fullyInView;
      // The graphics are placed through the arguments at draw time: offset, rotation, and a flip
      // for the bottom side (Side 0). The footprint's own coordinates stay as they are, which lets
      // many components draw from the same one.
      args.Shape.DX = Position.X;
      args.Shape.DY = Position.Y;
      args.Shape.Rotation = Rotation;
      // The caller's colour goes in first and the selection colour may replace it. For a selected
      // component without a colour table, UseAlt is still 1 and the caller's colour is the one
      // used, even if useColour was 0.
      args.Shape.AltColour = colour;
      args.Shape.UseAlt = Selected != 0 ? 1 : useColour;
      if (Selected != 0 && DrawingContext.CurrentColors != nullptr)
        args.Shape.AltColour = DrawingContext.CurrentColors->GetSelectionsColor();
      args.Shape.Flip = Side == 0 ? 1 : 0;
      args.SkipSelected = skipSelected;
      args.Direct = directText;
      args.SingleLayer = currentLayerPass;
      // The footprint is the library's, shared by every component of it. A
      // direct draw leaves the canvas's font (its screen size) on each text it
      // draws: the library's texts keep their own.
      std::vector<platform::CanvasFont> fonts;
      // Fonts are saved and given back by text index, so the draw between the two loops must not
      // add, remove or reorder the footprint's texts. Without directText the list stays empty and
      // the second loop does nothing.
      if (directText != 0)
        for (std::int32_t i = 0; i < Footprint->GetTextCount(); ++i) fonts.push_back(Footprint->GetText(i)->GetFont());
      Footprint->GetPlanarSystem().Draw(args);
      for (std::size_t i = 0; i < fonts.size(); ++i)
        if (TPCBText* text = Footprint->GetText(static_cast<std::int32_t>(i))) text->SetFont(fonts[i]);
    }
  }
  // Outside the view test because a text can lie away from the component's box. It gets the
  // caller's force, not fullyInView, since the box's relation to the window says nothing about the
  // text's.
  DrawTexts(target, skipSelected, currentLayerPass, directText, force);
}

// Also called directly for the placeholder, whose free pads have no graphics or texts to go with
// them. The expansions come from the component's linked rules, so they are read once for all its
// pads.
void TPCBComponent::DrawPads(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t fullyInView) {
  const std::int32_t paste = GetPasteExpansion();
  const std::int32_t solder = GetSolderExpansion();
  for (const auto& pad : Pads) {
    // Tests the pad's own flag. The component's Selected goes to the pad as a separate argument,
    // so a pad not flagged itself still learns that its component is selected.
    if (skipSelected == 1 && pad->GetSelected() != 0) continue;
    pad->Draw(target, fullyInView, paste, solder, Selected, 0, 0, 0);
  }
}

void TPCBComponent::DrawText(TPCBText& text, std::uint8_t target, std::uint8_t directText, std::uint8_t force) {
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = force;
  // The component's selection colours the text, whatever the text's own flag says. Unlike the
  // graphics in Draw, a text gets no colour override when there is no colour table.
  if (Selected != 0 && DrawingContext.CurrentColors != nullptr) {
    args.AltColour = DrawingContext.CurrentColors->GetSelectionsColor();
    args.UseAlt = 1;
  }
  text.Draw(args, directText);
}

void TPCBComponent::DrawDesignator(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t directText,
                                   std::uint8_t force) {
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  // The board-wide switch and the component's own hidden flag can each suppress the text. With no
  // colour table the switch counts as on. DrawComment follows the same order with its own pair.
  if ((colors != nullptr && colors->GetDesignatorShow() == 0) || DesignatorHidden != 0) return;
  if (skipSelected == 1 && Designator->GetSelected() != 0) return;
  DrawText(*Designator, target, directText, force);
}

void TPCBComponent::DrawComment(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t directText,
                                std::uint8_t force) {
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  if ((colors != nullptr && colors->GetCommentShow() == 0) || CommentHidden != 0) return;
  if (skipSelected == 1 && Comment->GetSelected() != 0) return;
  DrawText(*Comment, target, directText, force);
}

void TPCBComponent::DrawTexts(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerPass,
                              std::uint8_t directText, std::uint8_t force) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const std::int32_t current = stack != nullptr ? stack->GetCurrentLayerCode() : 0;
  // The two texts carry their own layers, so each is tested apart: in a current-layer pass one may
  // be drawn and the other not. Without a layer stack the current code is 0.
  if (currentLayerPass == 0 || Designator->GetLayer() == current)
    DrawDesignator(target, skipSelected, directText, force);
  if (currentLayerPass == 0 || Comment->GetLayer() == current) DrawComment(target, skipSelected, directText, force);
}

void TPCBComponent::RefreshScreenArea(std::int32_t clientHeight) {
  TRect box;
  // The box is valid only when GetOutlineBox returns true, hence the test. The texts refresh their
  // own areas, as they may lie outside the outline.
  if (GetOutlineBox(0, box)) RefreshShapeArea(box, clientHeight, 0, 0, 0, 0);
  Designator->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Comment->RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

void TPCBComponent::RedrawBody(std::uint8_t target) {
  // Force 1 draws the body even where the view test would drop it. For the back buffer the copy
  // must come after the drawing, or the window would show the old picture; target 0 is the window
  // itself and needs no copy.
  Draw(target, 0, 0xFFFFFF, 0, 0, 0, 0, 1);
  if (target == 1) RefreshScreenArea(GetCurrentClientHeight());
}

namespace {

// The text's outline was built (and has moved with it since): it is drawn within
// its box. One never laid out has an empty box, and the drawing culls it away.
bool LaidOut(const TPCBText& text) { return text.GetOutline().GetPointCount() >= 4; }

// A click can take the text at all: strings are drawn, its layer is open and it
// has a box.
// Whether `hit` holds for a member the click may reach: every member but the
// placeholder (place 0, no texts nor body), or those of the scope.
template <class Hit>
bool AnyMemberInScope(const std::vector<TComponentEntry>& members, const TPickScope* scope, Hit hit) {
  // A single member can only be the placeholder, so there is nothing to test.
  if (members.size() < 2) return false;
  if (scope == nullptr) {
    for (std::size_t i = 1; i < members.size(); ++i)
      if (hit(members[i].Get())) return true;
    return false;
  }
  // Scope entries are places in the member list, not component identifiers. With 5 members, places
  // 1 to 4 are tested and -1, 0 and 5 are passed over; the lower bound is checked before the cast,
  // so a negative place cannot turn into a huge index. An empty scope gives false, whereas a null
  // one means every member but the placeholder.
  for (std::int32_t place : scope->Components)
    if (place >= 1 && static_cast<std::size_t>(place) < members.size() &&
        hit(members[static_cast<std::size_t>(place)].Get()))
      return true;
  return false;
}

bool TextClickable(const TPCBText& text) {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  // With no draw mode set, strings count as drawn; with no layer stack, the next test refuses the
  // text.
  if (mode != nullptr && mode->GetStringsMode() >= 2) return false;
  if (!LayerOpen(DrawingContext.CurrentLayerStack, text.GetLayer())) return false;
  return text.GetBoxWidth() > 0 && text.GetBoxHeight() > 0;
}

}  // namespace

void TPCBComponent::SelectByBox(std::vector<TPCBComponent*>& components, std::vector<TElecPad*>& pads,
                                std::uint8_t select, std::uint8_t inside, const TRect& box,
                                std::vector<TPCBText*>& comments, std::vector<TPCBText*>& designators) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  // No filter means no change at all: earlier selections stay as they are.
  if (filter == nullptr) return;
  // Hidden texts and the show switches make no difference to the rubber band.
  // A text is caught by the box it is drawn within: one never laid out is not
  // drawn, and no sweep catches it.
  const auto sweep = [&](TPCBText& text, std::vector<TPCBText*>& list) {
    // A text never laid out cannot be caught, but if it still carries a selection flag it is
    // deselected here, whatever select asks for.
    if (LaidOut(text))
      SelectShapeInRect(text, list, text.GetBox(), box, inside, select, 0);
    else if (text.GetSelected() != 0)
      DeselectShape(text, 0);
  };
  if (filter->GetDesignatorEn() == 1) sweep(*Designator, designators);
  if (filter->GetCommentEn() == 1) sweep(*Comment, comments);
  if (filter->GetPadEn() == 1)
    for (auto& pad : Pads) pad->SelectInBox(pads, box, inside, select);
  TRect body;
  // A component without outline points has had its texts and pads swept by now and adds no body.
  // GetOutlineBox fills the body box that the next call reads.
  if (Outline.GetPointCount() == 0 || filter->GetComponentEn() != 1 || !GetOutlineBox(0, body)) return;
  SelectFigureInBox(*this, components, body, box, inside, select, [this] { RedrawBody(1); });
}

TPCBText* TPCBComponent::ClickSelectText(std::uint8_t force, TPoint point, std::int32_t /*tolerance*/,
                                         std::uint8_t code, std::uint8_t single) {
  TPCBText* text = code == kDesignatorCode ? Designator.get() : code == kCommentCode ? Comment.get() : nullptr;
  if (text == nullptr || !TextClickable(*text)) return nullptr;
  // Hit where it is drawn: by its laid-out outline. A text never laid out is not
  // drawn (its box is empty) and not hit, only deselected when flagged.
  const bool laidOut = LaidOut(*text);
  // A local list tells whether the text was selected or kept: SelectFigureAtPoint fills it, and an
  // empty list becomes nil. The caller decides which of its own lists the text joins.
  std::vector<TPCBText*> listed;
  SelectFigureAtPoint(
      *text, listed, force, single, 1, [&] { return laidOut && text->HitTest(point, 0); },
      [&] { DrawText(*text, 0, 0, 1); },
      [&] {
        DrawText(*text, 1, 0, 1);
        text->RefreshScreenArea(GetCurrentClientHeight(), 0, 0, 0, 0);
      });
  return listed.empty() ? nullptr : text;
}

void TPCBComponent::ClickSelect(std::uint8_t force, TPoint point, std::int32_t tolerance,
                                std::vector<TPCBText*>* designators, std::vector<TPCBText*>* comments,
                                std::vector<TPCBComponent*>* components, std::uint8_t single) {
  // The placeholder is passed over whole, so free pads are not picked by this method.
  if (ID == 0) return;
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  if (filter == nullptr) return;
  const bool designatorShown = colors == nullptr || colors->GetDesignatorShow() != 0;
  const bool commentShown = colors == nullptr || colors->GetCommentShow() != 0;
  // A null list switches its kind off: a caller that wants bodies only passes null for both text
  // lists. Texts are tried before the body, and a text hit does not stop the body test.
  if (filter->GetDesignatorEn() == 1 && designatorShown && DesignatorHidden == 0 && designators != nullptr)
    if (TPCBText* t = ClickSelectText(force, point, tolerance, kDesignatorCode, single)) designators->push_back(t);
  if (filter->GetCommentEn() == 1 && commentShown && CommentHidden == 0 && comments != nullptr)
    if (TPCBText* t = ClickSelectText(force, point, tolerance, kCommentCode, single)) comments->push_back(t);
  if (filter->GetComponentEn() != 1 || !IsSelectable() || components == nullptr) return;
  // Both redraws run a current-layer pass and then a full one. On the back buffer the full pass
  // goes through RedrawBody, whose copy to the window comes last and so shows the result of both.
  SelectFigureAtPoint(
      *this, *components, force, single, 1, [&] { return HitTestBody(point, 0, tolerance); },
      [this] {
        Draw(0, 0, 0xFFFFFF, 0, 0, 1, 0, 1);
        Draw(0, 0, 0xFFFFFF, 0, 0, 0, 0, 1);
      },
      [this] {
        Draw(1, 0, 0xFFFFFF, 0, 0, 1, 0, 1);
        RedrawBody(1);
      });
}

// Repeats the filter, show, hidden and hit conditions of ClickSelect and ClickSelectText. A change
// to one side must be made on the other, or this answer and the actual click will disagree.
bool TPCBComponent::TextAt(TPoint point) const {
  if (ID == 0) return false;
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  if (filter == nullptr) return false;
  const auto hit = [&](const TPCBText& text) {
    return TextClickable(text) && LaidOut(text) && text.HitTest(point, 0);
  };
  const bool designatorShown = colors == nullptr || colors->GetDesignatorShow() != 0;
  const bool commentShown = colors == nullptr || colors->GetCommentShow() != 0;
  if (filter->GetDesignatorEn() == 1 && designatorShown && DesignatorHidden == 0 && hit(*Designator)) return true;
  return filter->GetCommentEn() == 1 && commentShown && CommentHidden == 0 && hit(*Comment);
}

bool TPCBComponent::HitTestBody(TPoint point, std::uint8_t closedOnly, std::int32_t tolerance) const {
  // The outline's Show byte is its closed flag.
  if (closedOnly == 1 && Outline.GetShow() != 1) return false;
  // The corner array has room for exactly four points, so an outline with any other count is never
  // hit.
  if (Outline.GetPointCount() != 4) return false;
  std::array<TPoint, 4> corners;
  // Outline points are numbered from 1, the array from 0. The corners are copied, so growing them
  // by the tolerance leaves the stored outline alone.
  for (std::int32_t i = 0; i < 4; ++i) Outline.GetPoint(i + 1, corners[static_cast<std::size_t>(i)]);
  PolygonExtendDistance(corners.data(), 3, tolerance);
  return CheckPointAndPolygonRelation(point.X, point.Y, corners.data(), 3, 0) != 0;
}

bool TPCBComponent::IsSelectable() const {
  // Without pads the answer rests on the overlay of the component's own side; without a layer
  // stack it rests on the pads.
  if (LayerOpen(DrawingContext.CurrentLayerStack, Side == 1 ? kTopOverlay : kBottomOverlay)) return true;
  for (const auto& pad : Pads)
    if (pad->HasVisibleShape()) return true;
  return false;
}

// ---- class and system ----

void TPCBComponentClass::Draw(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerPass,
                              std::uint8_t directText, std::uint8_t force) {
  for (const TComponentEntry& e : Members) {
    TPCBComponent* c = e.Get();
    // The placeholder has its pads drawn with force standing in for fullyInView. Any other
    // component that is selected is left out whole when skipSelected is 1; an unselected one still
    // receives the flag, so its individually selected pads and texts are left out.
    if (c->GetID() == 0) {
      c->DrawPads(target, skipSelected, force);
    } else if (skipSelected != 1 || c->GetSelected() == 0) {
      c->Draw(target, skipSelected, 0xFFFFFF, 0, 0, currentLayerPass, directText, force);
    }
  }
}

void TPCBComponentClass::DrawInArea(const TRect& area, std::uint8_t target) {
  for (const TComponentEntry& e : Members) {
    TPCBComponent* c = e.Get();
    if (c->GetID() == 0)
      c->DrawPads(target, 0, 0);
    else if (pour::BoxesTouch(c->GetBox(), area))
      c->Draw(target, 0, 0xFFFFFF, 0, 0, 0, 0, 0);
    else if (pour::BoxesTouch(c->GetDesignator().GetBox(), area) || pour::BoxesTouch(c->GetComment().GetBox(), area))
      c->DrawTexts(target, 0, 0, 0, 0);
  }
}

void TPCBComponentClass::SelectByBox(std::vector<TPCBComponent*>& components, std::vector<TElecPad*>& pads,
                                     std::uint8_t select, std::uint8_t inside, const TRect& box,
                                     std::vector<TPCBText*>& comments, std::vector<TPCBText*>& designators) {
  const TFigFilter* f = DrawingContext.CurrentFilter;
  // With all four kinds switched off the members are not visited, so nothing is selected or
  // deselected.
  if (f == nullptr ||
      (f->GetComponentEn() != 1 && f->GetPadEn() != 1 && f->GetDesignatorEn() != 1 && f->GetCommentEn() != 1))
    return;
  // The placeholder takes part: its pads are the free pads.
  for (const TComponentEntry& e : Members)
    e.Get()->SelectByBox(components, pads, select, inside, box, comments, designators);
}

void TPCBComponentClass::ClickSelect(std::uint8_t force, TPoint point, std::int32_t tolerance,
                                     std::vector<TPCBText*>* designators, std::vector<TPCBText*>* comments,
                                     std::vector<TPCBComponent*>* components, std::uint8_t single,
                                     const TPickScope* scope) {
  if (Members.size() < 2) return;
  // A null scope reaches all members after the placeholder; an empty one reaches none. No hit ends
  // the walk, so overlapping components can each add to the lists.
  if (scope == nullptr) {
    for (std::size_t i = 1; i < Members.size(); ++i)
      Members[i].Get()->ClickSelect(force, point, tolerance, designators, comments, components, single);
    return;
  }
  // The placeholder (place 0) holds no texts nor body.
  for (std::int32_t place : scope->Components)
    if (place >= 1 && static_cast<std::size_t>(place) < Members.size())
      Members[static_cast<std::size_t>(place)].Get()->ClickSelect(force, point, tolerance, designators, comments,
                                                                  components, single);
}

bool TPCBComponentClass::BodyAt(TPoint point, std::int32_t tolerance, const TPickScope* scope) const {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  if (filter == nullptr || filter->GetComponentEn() != 1) return false;
  // The same conditions as the body part of ClickSelect, without flagging or redrawing, and ending
  // at the first hit. The layer and pad test precedes the geometry.
  return AnyMemberInScope(Members, scope, [&](const TPCBComponent* c) {
    return c->GetID() != 0 && c->IsSelectable() && c->HitTestBody(point, 0, tolerance);
  });
}

bool TPCBComponentClass::TextAt(TPoint point, const TPickScope* scope) const {
  // The filter is not tested here because each component's own TextAt does so.
  return AnyMemberInScope(Members, scope, [&](const TPCBComponent* c) { return c->TextAt(point); });
}

void TComponentSystem::Draw(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerPass,
                            std::uint8_t directText, std::uint8_t force) {
  if (TPCBComponentClass* all = AllComponents()) all->Draw(target, skipSelected, currentLayerPass, directText, force);
}

void TComponentSystem::SelectByBox(std::vector<TPCBComponent*>& components, std::vector<TElecPad*>& pads,
                                   std::uint8_t select, std::uint8_t inside, const TRect& box,
                                   std::vector<TPCBText*>& comments, std::vector<TPCBText*>& designators) {
  if (TPCBComponentClass* all = AllComponents())
    all->SelectByBox(components, pads, select, inside, box, comments, designators);
}

void TComponentSystem::ClickSelect(std::uint8_t force, TPoint point, std::int32_t tolerance,
                                   std::vector<TPCBText*>* designators, std::vector<TPCBText*>* comments,
                                   std::vector<TPCBComponent*>* components, std::uint8_t single,
                                   const TPickScope* scope) {
  if (TPCBComponentClass* all = AllComponents())
    all->ClickSelect(force, point, tolerance, designators, comments, components, single, scope);
}

bool TComponentSystem::BodyAt(TPoint point, std::int32_t tolerance, const TPickScope* scope) const {
  const TPCBComponentClass* all = AllComponents();
  // Without the class of all components the answer is false, and the short circuit keeps the null
  // pointer from being used.
  return all != nullptr && all->BodyAt(point, tolerance, scope);
}

bool TComponentSystem::TextAt(TPoint point, const TPickScope* scope) const {
  const TPCBComponentClass* all = AllComponents();
  return all != nullptr && all->TextAt(point, scope);
}

}  // namespace board
