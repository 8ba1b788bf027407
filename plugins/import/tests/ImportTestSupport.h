#pragma once
// What the import tests share: a progress bar that records, the plug-ins loaded
// from System/ as the editors load them, scratch files, and the DXF drawings that
// ezdxf writes at test time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/PluginLibrary.h"
#include "plugins/import/dxf/DXFProgress.h"

namespace importtest {

class TRecordingProgress : public dxfimport::TDXFProgress {
 public:
  void SetMaximum(std::int64_t maximum) override { Maximum = maximum; }
  std::int64_t GetStep() const override { return Step; }
  void SetStep(std::int64_t step) override { Step = step; }
  void StepIt() override { ++Steps; }
  std::int64_t Maximum = 100;
  std::int64_t Step = 10;
  std::int32_t Steps = 0;
};

// A plug-in from System/ of the build's program folder ("Duvessa.dll").
std::optional<platform::PluginLibrary> LoadPlugin(const char* name);

// A fresh folder under the temporary folder, removed with its files at exit.
std::string ScratchFolder();
// Writes the bytes as a file in the scratch folder and gives its path.
std::string WriteScratch(const std::string& name, const std::string& bytes);
std::string ReadWhole(const std::string& path);

// The folder of the ezdxf drawings (make_dxf.py), written once per test run; empty
// when the generator could not run.
const std::string& EzdxfFolder();

// A hand-written DXF: the code and value lines given, each pair as "code\nvalue\n".
std::string Dxf(const std::vector<std::string>& codesAndValues);

}  // namespace importtest
