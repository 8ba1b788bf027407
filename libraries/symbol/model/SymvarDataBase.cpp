/*
 * Holds a library's components as owned copies, draws its work sheet and writes its text report.
 * Every component enters through AddComponent, which copies it and numbers it from
 * ComponentCounter; Assign and AddComponentUnique go the same way. Deleting relies on
 * RenumberComponents to close the id gap, and that in turn looks components up with FindComponent.
 * On the drawing side UpdateSheetRect turns the options into the sheet rectangle: DrawSheet
 * refreshes it first, while DrawAxes uses it as it stands, so the sheet goes before the axes.
 */
#include "libraries/symbol/model/SymvarDataBase.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/TextShape.h"

namespace symvar {

using schematic::TSchComponent;

namespace {

constexpr std::size_t kShortTextLimit = 255;

}  // namespace

TBaseSymvarDataBase::TBaseSymvarDataBase() : FileName("Symvar.Symvar") {}

TBaseSymvarDataBase::~TBaseSymvarDataBase() { Clear(); }

void TBaseSymvarDataBase::SetPath(std::string_view value) { Path = platform::CutShortText(value, kShortTextLimit); }

void TBaseSymvarDataBase::SetFileName(std::string_view value) {
  FileName = platform::CutShortText(value, kShortTextLimit);
}

void TBaseSymvarDataBase::Clear() {
  while (!Components.empty()) Components.pop_back();
  ComponentCounter = 0;
}

// The self test matters because Clear would empty the source before it is copied. Mode 0 leaves
// each copy as placed. Ids follow list order, not the source's ids: a sorted source with ids 3, 1,
// 2 gives copies 1, 2, 3.
void TBaseSymvarDataBase::Assign(const TBaseSymvarDataBase* source) {
  if (source == nullptr || source == this) return;
  Clear();
  Option.Assign(&source->Option);
  for (const auto& component : source->Components) AddComponent(component.get(), 0);
  Path = source->Path;
  FileName = source->FileName;
  Stored = source->Stored;
  Modified = source->Modified;
}

TSchComponent* TBaseSymvarDataBase::GetComponent(std::int32_t index) const {
  if (index < 0 || index >= GetComponentCount()) return nullptr;
  return Components[static_cast<std::size_t>(index)].get();
}

void TBaseSymvarDataBase::AddComponent(const TSchComponent* component, std::uint8_t mode) {
  if (component == nullptr) return;
  // Raised before use, so the first component after a Clear gets id 1.
  ++ComponentCounter;
  auto copy = std::make_unique<TSchComponent>();
  copy->Assign(component);
  // Set after Assign, so the new id stands whatever Assign brought along.
  copy->SetId(ComponentCounter);
  if (mode == 1) {
    copy->SetLibraryRef(component->GetLibraryRef());
    copy->NormaliseToLibrary();
  }
  Components.push_back(std::move(copy));
}

// More than a lookup: it switches the found component to partNumber, even though the method is
// const, so a caller changes which part is showing.
TSchComponent* TBaseSymvarDataBase::FindComponent(std::int32_t id, std::int32_t partNumber) const {
  for (const auto& component : Components) {
    if (component->GetId() != id) continue;
    component->SetCurrentPart(partNumber);
    return component.get();
  }
  return nullptr;
}

// The component already in the library wins: with "res" present, adding "RES" does nothing and
// replaces nothing.
void TBaseSymvarDataBase::AddComponentUnique(const TSchComponent* component) {
  if (component == nullptr) return;
  for (const auto& existing : Components)
    if (platform::SameText(existing->GetLibraryRef(), component->GetLibraryRef())) return;
  AddComponent(component, 1);
}

void TBaseSymvarDataBase::DeleteComponent(std::int32_t id) {
  for (auto it = Components.begin(); it != Components.end(); ++it) {
    if ((*it)->GetId() != id) continue;
    Components.erase(it);
    // Runs after the erase because RenumberComponents counts the components left. Deleting id 2 of
    // 5 leaves 4, so ids 3 to 5 become 2 to 4. The return must follow, as the erase has
    // invalidated the iterator.
    RenumberComponents(id, 1);
    --ComponentCounter;
    return;
  }
}

// The direction of each loop keeps ids unique on the way, since FindComponent stops at the first
// match. Lowering goes upwards, each id moving into the one just freed; raising goes downwards
// from the highest. With 3 components and id 2, mode 0 turns 3 into 4, then 2 into 3, leaving 2
// free. ComponentCounter is left to the caller.
void TBaseSymvarDataBase::RenumberComponents(std::int32_t id, std::uint8_t mode) {
  const std::int32_t count = GetComponentCount();
  if (mode == 1) {
    for (std::int32_t k = id + 1; k <= count + 1; ++k)
      if (TSchComponent* component = FindComponent(k, 1)) component->SetId(k - 1);
  } else if (mode == 0 && count >= id) {
    for (std::int32_t k = count; k >= id; --k)
      if (TSchComponent* component = FindComponent(k, 1)) component->SetId(k + 1);
  }
}

// Only list positions change; ids travel with their components, so afterwards index + 1 need not
// be the id.
void TBaseSymvarDataBase::SortComponents() {
  std::stable_sort(Components.begin(), Components.end(), [](const auto& a, const auto& b) {
    return schematic::FoldedText(a->GetLibraryRef()) < schematic::FoldedText(b->GetLibraryRef());
  });
}

std::int32_t TBaseSymvarDataBase::GetUnitSize() const {
  std::int32_t size = 0;
  if (Option.GetUseImperial() == 1) {
    switch (Option.GetImperialUnit()) {
      case 0: size = 10000; break;
      case 1: size = 10000000; break;
      default: size = 0; break;
    }
  }
  // Comes second so that metric overrides imperial. At 10000 units to the mil, a millimetre is
  // 39.37 mils, hence 393700. An unknown metric code keeps the size found so far.
  if (Option.GetUseMetric() == 1) {
    switch (Option.GetMetricUnit()) {
      case 0: size = 393700; break;
      case 1: size = 3937000; break;
      case 2: size = 393700000; break;
      default: break;
    }
  }
  return size;
}

// Each switch flips by itself, so both on becomes both off rather than one of each.
void TBaseSymvarDataBase::ToggleUnitSystem() {
  Option.SetUseMetric(Option.GetUseMetric() == 1 ? 0 : 1);
  Option.SetUseImperial(Option.GetUseImperial() == 1 ? 0 : 1);
}

// A4 (115000000 by 76000000) in orientation 1 gives half sizes 38000000 and 57500000, so the sheet
// runs from -38000000 to 38000000 in x.
void TSymvarDataBase::UpdateSheetRect() {
  const platform::Extended w = Option.GetSheetWidth(), h = Option.GetSheetHeight();
  std::int32_t halfWidth = 0, halfHeight = 0;
  if (Option.GetSheetOrientation() == 0) {
    halfWidth = platform::RoundToInt(w / 2);
    halfHeight = platform::RoundToInt(h / 2);
  } else if (Option.GetSheetOrientation() == 1) {
    halfWidth = platform::RoundToInt(h / 2);
    halfHeight = platform::RoundToInt(w / 2);
  } else {
    return;
  }
  SheetLeft = -halfWidth;
  SheetRight = halfWidth;
  SheetBottom = -halfHeight;
  SheetTop = halfHeight;
}

void TSymvarDataBase::DrawSheet() {
  // Done before the canvas test, so GetSheetRect is current even when nothing can be drawn.
  UpdateSheetRect();
  if (Canvas == nullptr || View == nullptr) return;
  const platform::CanvasPoint lt = schematic::ScreenPoint(*View, SheetLeft, SheetTop);
  const platform::CanvasPoint rb = schematic::ScreenPoint(*View, SheetRight, SheetBottom);
  schematic::SetBrush(*Canvas, Option.GetWorkspaceColor(), platform::BrushStyle::Solid);
  Canvas->FillRect({lt.X + 1, lt.Y + 1, rb.X - 1, rb.Y - 1});
  schematic::SetPen(*Canvas, Option.GetBorderColor(), platform::PenStyle::Solid, 1);
  if (Option.GetShowBorder() != 1) return;
  const platform::CanvasPoint outline[] = {{lt.X, rb.Y}, {rb.X, rb.Y}, {rb.X, lt.Y}, {lt.X, lt.Y}, {lt.X, rb.Y}};
  Canvas->Polygon(outline);
}

void TSymvarDataBase::DrawAxes(std::uint8_t /*flag*/) {
  if (Canvas == nullptr || View == nullptr) return;
  schematic::SetPen(*Canvas, schematic::kBlack, platform::PenStyle::Solid, 1);
  const platform::CanvasPoint bottom = schematic::ScreenPoint(*View, 0, SheetBottom);
  const platform::CanvasPoint top = schematic::ScreenPoint(*View, 0, SheetTop);
  Canvas->MoveTo(bottom.X, bottom.Y);
  Canvas->LineTo(top.X, top.Y);
  const platform::CanvasPoint right = schematic::ScreenPoint(*View, SheetRight, 0);
  const platform::CanvasPoint left = schematic::ScreenPoint(*View, SheetLeft, 0);
  Canvas->MoveTo(right.X, right.Y);
  Canvas->LineTo(left.X, left.Y);
}

void TSymvarDataBase::PlaceComponentTexts() {
  for (const auto& component : Components) {
    const schematic::TPart* part = component->FindPart(1);
    if (part == nullptr) continue;
    TRect box{0, 0, 0, 0};
    // Starts from an empty box at the origin; the texts are then set from its right edge.
    part->GetGraphicsBoundRect(box);
    // The offset of 1000000 units is 100 mils. The sum is made in 64 bits and clamped, because a
    // Top near the 32-bit limit would overflow.
    component->GetDesignatorText().SetLocation(
        {box.Right, platform::ClampToInt32(static_cast<std::int64_t>(box.Top) + 1000000)});
    component->GetCommentText().SetLocation({box.Right, box.Bottom});
  }
}

std::string TSymvarDataBase::ComponentReportText() const {
  std::vector<std::string> refs;
  // Starts at 4, the length of "Name", so the header's padding fits even when every reference is
  // shorter. Widths are counted in code page 936 bytes, after conversion.
  std::size_t m = 4;
  for (const auto& component : Components) {
    refs.push_back(platform::Utf8ToCp936(component->GetLibraryRef()));
    m = std::max(m, refs.back().size());
  }
  std::string out;
  out += "CSV text has been written to file :Symvar2.txt \r\n";
  out += " \r\n";
  out += "Library Component Count :" + platform::IntToStr(GetComponentCount()) + " \r\n";
  out += " \r\n";
  // Header and rows both put the second column at byte m + 3: with "NAND2" the longest, m is 5,
  // and 4 + 4 equals 5 + 3.
  out += "Name" + std::string(m - 1, ' ') + "Description \r\n";
  out += std::string(51, '-') + "\r\n";
  for (std::size_t i = 0; i < refs.size(); ++i)
    out += refs[i] + std::string(m + 3 - refs[i].size(), ' ') +
           platform::Utf8ToCp936(Components[i]->GetDescription()) + " \r\n";
  return out;
}

// The folder is joined as given, so it must end in its separator.
bool TSymvarDataBase::WriteComponentReport(std::string_view folder, std::string* error) const {
  const std::string text = ComponentReportText();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return platform::SaveFileAtomic(std::string(folder) + "Symvar2" + ".txt", bytes, error);
}

}  // namespace symvar
