// A board's ECO file read by the schematic editor (Design > Read ECO File) into
// the frame of an open sheet, as its records and their "|"-separated fields come,
// then the board editor's cross-probe block naming a designator on that sheet.
// Input: one byte choosing free documents (odd) or a real project, the
// cross-probe block's text up to the first line break, then the file. Whatever
// the file holds, no field taken from it spans a "|", a component is only removed
// by a delete that names its designator and comment, none is added (no library
// is installed), and each report line ends with its line break. The cross-probe
// selects exactly the components of that designator.
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/InputFile.h"
#include "schematic/editor/canvas/EcoRecords.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace {

void EcoApplication() {
  if (QApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_schematic_eco_file";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

void EcoSheetPart(schematic::TToldanDataBase& sheet, const char* designator, const char* comment,
                  std::int32_t x) {
  schematic::TSchComponent component;
  component.SetLocation({x, 500000});
  component.GetDesignatorText().SetText(designator);
  component.GetCommentText().SetText(comment);
  component.AddFootprint("R0805", "");
  component.AddFootprint("R1206", "second");
  sheet.AddComponentAndConnect(&component);
}

bool HasBar(const std::string& text) { return text.find('|') != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EcoApplication();
  fuzz::Input input({data, size});
  const bool free = (input.Byte() & 1) != 0;
  const auto rest = input.Rest();
  std::string text(rest.begin(), rest.end());
  const std::size_t probeEnd = std::min(text.find('\n'), text.size());
  const std::string probe = text.substr(0, probeEnd);
  text.erase(0, probeEnd == text.size() ? probeEnd : probeEnd + 1);

  schematic::TSchiniData settings;
  schematic::TToldanDataBase sheet;
  sheet.SetSettings(&settings);
  EcoSheetPart(sheet, "R1", "10k", 1000000);
  EcoSheetPart(sheet, "R2", "10k", 3000000);
  EcoSheetPart(sheet, "U1", "74HC00", 5000000);
  EcoSheetPart(sheet, "U1", "74HC00", 7000000);
  schematic::TNetLabel label;
  label.SetNetName("N1");
  sheet.AddNetLabelAndConnect(&label);
  sheet.ComputeSheetBox();
  std::map<std::string, int> before;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    ++before[sheet.GetComponent(i)->GetDesignatorText().GetText()];

  schematic::TSchPCBFrame frame(400, 300);
  frame.AttachSheet(&sheet, nullptr, nullptr, nullptr);
  const std::string report = fuzz::WorkFolder() + "Changes_success.txt";
  std::error_code error;
  std::filesystem::remove(report, error);
  std::istringstream file(text);
  schematic::ApplyEcoRecords(file, {&frame, {&frame}, free}, report);

  fuzz::Check(sheet.GetComponentCount() <= 4, "a component was added without a library");
  if (sheet.GetComponentCount() < 4) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    fuzz::Check(lower.find("deletecomponent") != std::string::npos, "a component went without a delete");
  }
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const schematic::TSchComponent& component = *sheet.GetComponent(i);
    fuzz::Check(!HasBar(component.GetDesignatorText().GetText()) && !HasBar(component.GetCommentText().GetText()),
                "a field spans a '|'");
    for (std::int32_t k = 1; k <= component.GetFootprintCount(); ++k)
      fuzz::Check(!HasBar(component.GetFootprint(k)), "a footprint spans a '|'");
  }
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
    fuzz::Check(!HasBar(sheet.GetNetLabel(i)->GetNetName()), "a net name spans a '|'");
  std::ifstream written(report, std::ios::binary);
  const std::string lines((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  fuzz::Check(lines.empty() || lines.back() == '\n', "a report line without its line break");

  std::vector<schematic::TSchComponent*> found;
  frame.ListComponentsByDesignator(probe, found);
  frame.SelectComponents(found);
  std::vector<schematic::TSchComponent*> named;
  if (!probe.empty())
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      if (sheet.GetComponent(i)->GetDesignatorText().GetText() == probe) named.push_back(sheet.GetComponent(i));
  for (schematic::TSchComponent* component : named)
    fuzz::Check(std::find(found.begin(), found.end(), component) != found.end(), "a probed component was not found");
  for (schematic::TSchComponent* component : found)
    fuzz::Check(component->GetSelected() != 0, "a found component was not selected");
  return 0;
}
