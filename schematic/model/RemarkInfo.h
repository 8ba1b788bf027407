#pragma once
// The document parameters of a sheet: name and value pairs that fill the placeholders
// of the sheet template's title block. A placeholder is a template text whose string
// is "=" followed by a parameter name. A parameter bound to its placeholder text shows
// its value there; before a save the placeholders are put back.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TText;
class TSchPlanarSystem;

class TRemarkText {
 public:
  ~TRemarkText() { BoundText = nullptr; }  // the text belongs to the template graphics

  const std::string& GetName() const { return Name; }
  // Stored up to the first NUL, only when it differs without regard to letter case.
  void SetName(std::string_view value);
  const std::string& GetValue() const { return Value; }
  void SetValue(std::string_view value);
  std::uint8_t GetFromTemplate() const { return FromTemplate; }
  void SetFromTemplate(std::uint8_t value) { FromTemplate = value; }
  TText* GetBoundText() const { return BoundText; }
  void SetBoundText(TText* text) { BoundText = text; }

 private:
  TText* BoundText = nullptr;  // the placeholder showing the value; not owned
  std::string Name;
  std::string Value = "*";
  std::uint8_t FromTemplate = 0;  // 1: found as a placeholder of the template
};

class TRemarkInfo {
 public:
  TRemarkInfo() = default;
  ~TRemarkInfo() { Clear(); }
  TRemarkInfo(const TRemarkInfo&) = delete;
  TRemarkInfo& operator=(const TRemarkInfo&) = delete;

  // Frees every parameter, last to first.
  void Clear();
  // Nil is ignored.
  void SetTemplateGraphics(TSchPlanarSystem* container) {
    if (container != nullptr) TemplateGraphics = container;
  }
  TSchPlanarSystem* GetTemplateGraphics() const { return TemplateGraphics; }

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Items.size()); }
  TRemarkText* GetItem(std::int32_t index) const;
  // The first parameter of the name, without regard to letter case; nil when none.
  TRemarkText* FindByName(std::string_view name) const;
  // Appends a parameter with the name, value and from-template flag (not the binding).
  TRemarkText* AddCopy(const TRemarkText& parameter);
  // Clear, then a copy of every parameter of source in order; nil leaves the list empty.
  void Assign(const TRemarkInfo* source);
  // From the last parameter back, removes the first of the name that the user added:
  // a bound placeholder gets "=" and the name back. Parameters from the template stay.
  void RemoveByName(std::string_view name);

  // The first template text "=" + name (letter case ignored); nil without one.
  TText* FindTemplateText(std::string_view name) const;
  // A parameter (value "*", from template) for every placeholder of the template.
  void CollectTemplateParameters();
  // Binds every parameter to its placeholder, which shows the value; with collect 1
  // the placeholders become parameters first, and date and time are filled in.
  void Rebind(std::uint8_t collect);
  // Bound texts show their values; unbound parameters are bound first where possible.
  void ShowValues();
  // Every bound text shows "=" + its parameter's name again.
  void RestorePlaceholders();
  void UnbindAll();
  // "Date" takes today's date in the system's short date format, "Time" the time as
  // hh:nn:ss; their bound texts show them.
  void UpdateDateTime();

 private:
  std::vector<std::unique_ptr<TRemarkText>> Items;
  TSchPlanarSystem* TemplateGraphics = nullptr;  // not owned
};

}  // namespace schematic
