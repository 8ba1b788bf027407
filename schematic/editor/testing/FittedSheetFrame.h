#pragma once
// The frame the frame tests drive: over a sheet of the test's own, without a
// main window. Test support, not a feature of the editor.
#include <functional>
#include <memory>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic::testing {

// The sheet on `settings` (orientation 0, standard style 0, snap off), filled by
// `fill`, its box worked out and left unmodified; then a 1000 x 800 frame over it
// that calls `host`, fitted to the whole sheet.
inline std::unique_ptr<TSchPCBFrame> FitFrameOnSheet(TSchiniData& settings, TToldanDataBase& sheet,
                                                     const std::function<void(TToldanDataBase&)>& fill,
                                                     TSchFrameHost* host) {
  EnsureApplication();
  sheet.GetOption()->SetOrientation(0);
  sheet.GetOption()->SetStandardStyle(0);
  sheet.SetSettings(&settings);
  sheet.GetOption()->GetGridGroup()->SetSnapEnabled(0);
  fill(sheet);
  sheet.ComputeSheetBox();
  sheet.SetModified(0);
  auto frame = std::make_unique<TSchPCBFrame>(1000, 800);
  frame->SetHost(host);
  frame->AttachSheet(&sheet, nullptr, nullptr, nullptr);
  frame->FitDocument();
  return frame;
}

}  // namespace schematic::testing
