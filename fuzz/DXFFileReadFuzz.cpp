// The DXF group reader: every input ends in "0"/"EOF" within as many reads as it
// has lines, and the progress bar never runs ahead of the file.
#include <cstdint>
#include <span>

#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"
#include "plugins/import/dxf/DXFFileRead.h"

namespace {

class TCountingProgress : public dxfimport::TDXFProgress {
 public:
  void SetMaximum(std::int64_t maximum) override { Maximum = maximum; }
  std::int64_t GetStep() const override { return Step; }
  void SetStep(std::int64_t step) override { Step = step; }
  void StepIt() override { ++Steps; }
  std::int64_t Maximum = 0, Step = 1, Steps = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile(std::span(data, size), "drawing.dxf");
  TCountingProgress progress;
  dxfimport::TDXF_FileRead reader(path, &progress, 20);
  fuzz::Check(progress.Maximum == static_cast<std::int64_t>(size), "the bar's maximum is not the size");
  std::size_t reads = 0;
  while (!reader.AtEnd()) {
    reader.ReadPair();
    fuzz::Check(++reads <= size + 1, "the reader never reached the end");
  }
  fuzz::Check(reader.Is("0", "EOF"), "the end is not 0/EOF");
  reader.ReadPair();
  fuzz::Check(reader.Is("0", "EOF"), "a read after the end left 0/EOF");
  fuzz::Check(progress.Steps * progress.Step <= progress.Maximum, "the bar ran ahead of the file");
  return 0;
}
