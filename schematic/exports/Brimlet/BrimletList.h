#pragma once
// The quick component list of a sheet: one row per component in the sheet's list
// order (designator, comment, footprint, library reference, description), shown in a
// plain modal window with a Close button. The list is built without widgets; the
// window needs a running QApplication.

#include <memory>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace schematic {
class TSchComponent;
}

namespace brimlet {

struct TBrimletRow {
  std::string Designator;
  std::string Comment;
  std::string Footprint;  // the current one
  std::string LibraryRef;
  std::string Description;
};

// The column captions, in row order.
inline constexpr const char* kBrimletColumns[] = {"Designator", "Comment", "Footprint", "Library Reference",
                                                  "Description"};

// One row per component, nil entries passed over.
std::vector<TBrimletRow> BrimletRows(const std::vector<schematic::TSchComponent*>& components);

// The window: its caption "Components of " + the sheet's folder and name, a list named
// "ComponentList" with the rows and a button "CloseButton". Owned by the caller.
std::unique_ptr<QDialog> MakeBrimletWindow(QWidget* owner, const std::vector<TBrimletRow>& rows,
                                           const std::string& folder, const std::string& name);

}  // namespace brimlet
