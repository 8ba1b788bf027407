#pragma once
// The schematic print preview ("Print PreView"): the shared preview window on one
// sheet, its extent the sheet rectangle and its drawing the sheet's print drawing
// with the part-suffix style byte.

#include <cstdint>
#include <string_view>

#include "output/qt/PrePrintForm.h"

namespace schematic {

struct TPrintParameter;
class TToldanDataBase;

class TToldanPrePrintForm : public output::TPrePrintForm {
 public:
  explicit TToldanPrePrintForm(QWidget* parent = nullptr);

  // Sets the preview up; false, with nothing to show, for nil settings or a nil
  // sheet (no message) or without a usable printer (with the printer's message).
  bool InitInfo(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter);
  // The same with the captions of the language's table first (a missing table
  // named by its path and " Not Find", the built-in captions kept).
  bool InitInfo(TPrintParameter* settings, TToldanDataBase* sheet, std::string_view language, std::uint8_t letter);
  // The window's captions from the schematic caption table of the language.
  void SetActiVeLanguage(std::string_view language);
  // Prints without showing the window: the printer check, the print dialog, one job
  // per chosen page. Nil settings or a nil sheet print nothing.
  void PrintDirect(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter);

 private:
  void SetSheet(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter);
};

}  // namespace schematic
