// The board editor's netlist comparison: two netlist files, binary or text, loaded
// into nodes and compared. The input holds both files, the second after the first
// line "=====" of its own (without one, the second file is the first's bytes again).
// Whatever the bytes: a file compared with its own copy is the same netlist; the
// pairs are made alike from either side, so the two files compared either way give
// as many differences; the same-netlist message comes without a report, and a
// difference writes the report beside the first file, as the comparison gives it,
// and hands it to the opener.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/netlist/CompareNetList.h"
#include "fuzz/InputFile.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::string_view kSeparator = "\n=====\n";

struct TRun {
  board::TCompareResult Result = board::TCompareResult::Refused;
  std::size_t Differences = 0;
};

TRun Compare(const std::string& firstPath, const std::string& secondPath) {
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  std::vector<std::string> opened;
  board::TPCBCompareNetList comparison([&opened](const std::string& path) { opened.push_back(path); });
  const std::string report = board::CompareReportPath(firstPath);
  std::error_code ignored;
  std::filesystem::remove(report, ignored);
  TRun run{comparison.Compare(firstPath, secondPath), comparison.Errors().size()};
  const bool written = std::filesystem::exists(report, ignored);
  switch (run.Result) {
    case board::TCompareResult::Refused:
      fuzz::Check(!written && opened.empty() && boxes.Asked().size() == 1 && !comparison.LastMessage().empty(),
                  "a refused netlist without its one message, or with a report");
      break;
    case board::TCompareResult::Same:
      fuzz::Check(run.Differences == 0 && !written && opened.empty() && boxes.Asked().size() == 1,
                  "the same netlists with a difference or a report, or without their message");
      break;
    case board::TCompareResult::Differ: {
      fuzz::Check(run.Differences > 0 && boxes.Asked().empty(), "differing netlists without a difference");
      fuzz::Check(opened == std::vector<std::string>{report}, "the report was not handed to the opener once");
      const std::string text = comparison.ReportText();
      fuzz::Check(fuzz::WrittenFileBytes(report, "the report cannot be read") == fuzz::Bytes(text.begin(), text.end()),
                  "the report file holds other than the comparison's report");
      break;
    }
    case board::TCompareResult::Failed:
      fuzz::Broken("the report beside the first file could not be written");
  }
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = bytes.find(kSeparator);
  const std::string_view firstBytes = bytes.substr(0, cut);
  const std::string_view secondBytes = cut == std::string_view::npos ? bytes : bytes.substr(cut + kSeparator.size());
  const auto span = [](std::string_view text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  };
  const std::string first = fuzz::WriteInputFile(span(firstBytes), "First.net");
  const std::string copy = fuzz::WriteInputFile(span(firstBytes), "Copy.net");
  const std::string second = fuzz::WriteInputFile(span(secondBytes), "Second.net");

  const TRun self = Compare(first, copy);
  fuzz::Check(self.Result == board::TCompareResult::Refused || self.Result == board::TCompareResult::Same,
              "a netlist differs from its own copy");
  const TRun forth = Compare(first, second);
  const TRun back = Compare(second, first);
  const bool refused = forth.Result == board::TCompareResult::Refused;
  fuzz::Check(refused == (back.Result == board::TCompareResult::Refused),
              "a file refused in one order and loaded in the other");
  if (self.Result == board::TCompareResult::Refused) fuzz::Check(refused, "a refused file was compared");
  fuzz::Check(forth.Differences == back.Differences, "the two files differ otherwise taken the other way round");
  return 0;
}
