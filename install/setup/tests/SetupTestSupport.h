#pragma once
// What the installer's wizard tests share: a fixture with a setup folder of its
// own (the program folder, holding "SetUp.Ini" and the read-me files), a home
// whose XDG folders lie inside it, a scripted message box and an English locale.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace setup::testing {

// Sets environment variables for a scope and puts the old values back.
class TScopedEnvironment {
 public:
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!Saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      Saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  ~TScopedEnvironment() {
    for (const auto& [name, value] : Saved) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> Saved;
};

class SetupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    Root = std::filesystem::temp_directory_path() /
           ("setup_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Root);
    Media = Root / "media";
    Home = Root / "home";
    std::filesystem::create_directories(Media);
    std::filesystem::create_directories(Home);
    Environment.Set("HOME", Home.string());
    Environment.Set("XDG_DATA_HOME", (Home / "data").string());
    Environment.Set("XDG_CONFIG_HOME", (Home / "config").string());
    Environment.Set("LC_ALL", "en_US.UTF-8");
    Environment.Set("LC_MESSAGES", std::nullopt);
    Environment.Set("LANG", std::nullopt);
    platform::SetProgramFolder(Media.string());
    // A "SetUp.Ini" naming no package: the copy page copies nothing.
    Write(Media / "SetUp.Ini", "[File]\r\n");
  }
  void TearDown() override {
    platform::SetProgramFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The texts of the message boxes asked so far.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const platform::MessageRequest& request : Boxes.Asked()) texts.push_back(request.Text);
    return texts;
  }

  std::filesystem::path Root;
  std::filesystem::path Media;
  std::filesystem::path Home;
  TScopedEnvironment Environment;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
};

}  // namespace setup::testing
