#pragma once
// What the symbol editor's benchmarks share: a library file written once through
// the saver plug-in, and the main window as the program shows it.
#include <unistd.h>

#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"

namespace bench {

// A library that `fill` makes, saved as `name` in a folder of this process under
// the temporary folder; the path of the file.
inline std::string SaveSymvarLibrary(const std::string& folderName, const std::string& name,
                                     const std::function<void(symvar::TSymvarDataBase&)>& fill) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  symvar::TImgSymvarFrame frame;
  frame.NewDocument(nullptr, nullptr);
  fill(*frame.GetLibrary());
  const std::string file = (folder / name).string();
  if (!frame.SaveLibrary(file)) std::abort();
  return file;
}

// The symbol editor's main window at 1600 by 1000, shown, its questions answered
// by a script.
struct TSymvarWindow {
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  std::unique_ptr<symvar::TfrmMain> Form;
  TSymvarWindow() {
    Form = std::make_unique<symvar::TfrmMain>(QStringList{}, false, std::string(SUITE_PROGRAM_DIR) + "/");
    Form->resize(1600, 1000);
    Form->show();
  }
};

}  // namespace bench
