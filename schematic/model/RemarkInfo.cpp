/*
 * Keeps a sheet's parameters and swaps their values with the "=name" placeholders in the
 * template's texts. Rebind links each parameter to a text by searching for its placeholder and
 * then overwrites that text with the value. From then on the stored pointer is the only link,
 * since the text can no longer be found by name. RestorePlaceholders writes the placeholders back
 * and keeps the links, so ShowValues can show the values again.
 */
#include "schematic/model/RemarkInfo.h"

#include <locale.h>
#include <time.h>

#include "platform/Texts.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Text.h"

namespace schematic {

namespace {

// Searching and restoring both use this form, and CollectTemplateParameters strips the same "=",
// so the three must change together.
std::string Placeholder(std::string_view name) { return "=" + std::string(name); }

// Local time in a strftime format; the date in the locale the user's environment
// names for times (the system's short date), the C locale when it names none.
std::string LocalTimeText(const char* format) {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // Zero-filled, so the result is an empty text if neither locale can be created.
  char buffer[64] = {};
  locale_t locale = newlocale(LC_TIME_MASK, "", nullptr);
  if (locale == nullptr) locale = newlocale(LC_TIME_MASK, "C", nullptr);
  if (locale != nullptr) {
    strftime_l(buffer, sizeof buffer, format, &local, locale);
    freelocale(locale);
  }
  return buffer;
}

}  // namespace

void TRemarkText::SetName(std::string_view value) {
  const std::string text = UpToNul(value);
  // With "Date" stored, "DATE" changes nothing; lookups ignore letter case, so the parameter is
  // found either way.
  if (!platform::SameText(text, Name)) Name = text;
}

void TRemarkText::SetValue(std::string_view value) {
  const std::string text = UpToNul(value);
  if (!platform::SameText(text, Value)) Value = text;
}

// Bound texts are not touched and go on showing the values. Call RestorePlaceholders first if the
// placeholders are wanted back.
void TRemarkInfo::Clear() {
  while (!Items.empty()) Items.pop_back();
}

TRemarkText* TRemarkInfo::GetItem(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Items[static_cast<std::size_t>(index)].get();
}

TRemarkText* TRemarkInfo::FindByName(std::string_view name) const {
  for (const auto& item : Items)
    if (platform::SameText(item->GetName(), name)) return item.get();
  return nullptr;
}

// The list holds pointers to separately allocated parameters, so the returned pointer stays valid
// while the list grows, until this parameter is removed or the list cleared. The copy starts
// unbound.
TRemarkText* TRemarkInfo::AddCopy(const TRemarkText& parameter) {
  auto copy = std::make_unique<TRemarkText>();
  copy->SetName(parameter.GetName());
  copy->SetValue(parameter.GetValue());
  copy->SetFromTemplate(parameter.GetFromTemplate());
  Items.push_back(std::move(copy));
  return Items.back().get();
}

// source must be a different list, because Clear runs before the copying. The template pointer is
// not copied and the copies are unbound, so Rebind has to follow.
void TRemarkInfo::Assign(const TRemarkInfo* source) {
  Clear();
  if (source == nullptr) return;
  for (const auto& item : source->Items) AddCopy(*item);
}

void TRemarkInfo::RemoveByName(std::string_view name) {
  for (std::size_t i = Items.size(); i-- > 0;) {
    TRemarkText& item = *Items[i];
    if (!platform::SameText(item.GetName(), name) || item.GetFromTemplate() != 0) continue;
    // The placeholder is written before the erase, which destroys the parameter along with its
    // name and its link.
    if (item.GetBoundText() != nullptr) item.GetBoundText()->SetText(Placeholder(item.GetName()));
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

TText* TRemarkInfo::FindTemplateText(std::string_view name) const {
  if (TemplateGraphics == nullptr) return nullptr;
  const std::string placeholder = Placeholder(name);
  for (std::int32_t i = 0; i < TemplateGraphics->GetTextCount(); ++i) {
    TText* text = TemplateGraphics->GetText(i);
    if (platform::SameText(text->GetText(), placeholder)) return text;
  }
  return nullptr;
}

void TRemarkInfo::CollectTemplateParameters() {
  if (TemplateGraphics == nullptr) return;
  for (std::int32_t i = 0; i < TemplateGraphics->GetTextCount(); ++i) {
    const std::string& string = TemplateGraphics->GetText(i)->GetText();
    // A lone "=" names no parameter. "=Title" yields "Title"; names already in the list are not
    // checked, so two equal placeholders give two parameters.
    if (string.size() < 2 || string[0] != '=') continue;
    TRemarkText parameter;
    parameter.SetName(std::string_view(string).substr(1));
    parameter.SetFromTemplate(1);
    AddCopy(parameter);
  }
}

void TRemarkInfo::Rebind(std::uint8_t collect) {
  if (TemplateGraphics == nullptr) return;
  if (collect == 1) CollectTemplateParameters();
  for (const auto& item : Items) {
    // Each text is filled as soon as it is bound. With two "=Title" texts and two such parameters,
    // the first text then shows its value, so the second parameter finds the second text. The
    // template must show its placeholders when this loop starts, or the search finds nothing and
    // the link is lost.
    item->SetBoundText(FindTemplateText(item->GetName()));
    if (item->GetBoundText() != nullptr) item->GetBoundText()->SetText(item->GetValue());
  }
  // Runs after the binding, so that the date and time also reach their texts.
  if (collect == 1 && !Items.empty()) UpdateDateTime();
}

void TRemarkInfo::ShowValues() {
  if (TemplateGraphics == nullptr) return;
  for (const auto& item : Items) {
    // An existing link is kept, because a text already showing a value would not be found again.
    if (item->GetBoundText() == nullptr) item->SetBoundText(FindTemplateText(item->GetName()));
    if (item->GetBoundText() != nullptr) item->GetBoundText()->SetText(item->GetValue());
  }
}

void TRemarkInfo::RestorePlaceholders() {
  for (const auto& item : Items)
    if (item->GetBoundText() != nullptr) item->GetBoundText()->SetText(Placeholder(item->GetName()));
}

// Only the links are dropped; the texts keep what they show. The texts are not owned, so a link
// must not be used once its text is gone.
void TRemarkInfo::UnbindAll() {
  for (const auto& item : Items) item->SetBoundText(nullptr);
}

void TRemarkInfo::UpdateDateTime() {
  const struct {
    const char* Name;
    const char* Format;
  } fields[] = {{"Date", "%x"}, {"Time", "%H:%M:%S"}};
  for (const auto& field : fields) {
    TRemarkText* item = FindByName(field.Name);
    // A sheet without this parameter is left as it is; none is added.
    if (item == nullptr) continue;
    item->SetValue(LocalTimeText(field.Format));
    if (item->GetBoundText() != nullptr) item->GetBoundText()->SetText(item->GetValue());
  }
}

}  // namespace schematic
