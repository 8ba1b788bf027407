#pragma once
// The footprint editor's side of the footprint round trip, for the tests where
// the link layer's peer program stands in for the editor: the "saved" flag it
// sets in the shared block, and its answer sent to the board editor's main
// window, which takes it from its event loop meanwhile.

#include <QCoreApplication>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/MainForm.h"
#include "platform/SharedBlock.h"
#include "platform/tests/PeerProcess.h"

namespace board::testing {

// False when the block cannot be opened.
inline bool SetFotrelFlag(std::uint8_t value) {
  std::optional<platform::SharedBlock> flag = platform::SharedBlock::Open(kFotrelFlagBlock, 1);
  if (!flag) return false;
  flag->Bytes()[0] = value;
  return true;
}

// The peer's reply line ("sent 0" when the window took the message), or
// "no answer" after five seconds.
inline std::string SendFotrelAnswer(testing_links::PeerProcess& editor) {
  using namespace std::chrono_literals;
  editor.Line(std::string("send\t") + kMainFormClass + "\t" + kProgramName + kVersionText + "\t" +
              std::to_string(kFotrelAnswerMessage) + "\t0\t0\t4000");
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (auto line = editor.ReadLine(10ms)) return *line;
  }
  return "no answer";
}

}  // namespace board::testing
