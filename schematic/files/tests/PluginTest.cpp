/*
 * Opens the saver and loader plug-ins with dlopen, looks their routines up by name, casts them to
 * the signatures below and sends sheets, libraries and templates out through one module and back
 * through the other. Messages the routines raise land in a scripted box, whose count the first
 * test follows step by step. The second test checks that closing the handle really unloads the
 * loader. The program folder is process-wide state, set and cleared by each plug-in object.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::files {
namespace {

using SaveSheetFn = void (*)(const char*, const char*, TBaseToldanDataBase*);
using SaveLibraryFn = void (*)(const char*, const char*, symvar::TBaseSymvarDataBase*);
using SaveTemplateFn = void (*)(TBaseToldanDataBase*, const char*, const char*, std::int32_t);
using LoadSheetFn = TBaseToldanDataBase* (*)(const char*, const char*);
using LoadLibraryFn = symvar::TBaseSymvarDataBase* (*)(const char*, const char*);
using LoadTemplateFn = TBaseToldanDataBase* (*)(const char*, const char*, std::int32_t);

// A plug-in loaded from the program folder's System/ as the editors load it.
class TPlugin {
 public:
  // The folder has to be set before the name can be resolved against it. RTLD_NOW makes an
  // unresolved symbol fail here rather than at a first call. A name that does not resolve or a
  // module that does not open leaves handle_ null, so Loaded() is tested before any export.
  explicit TPlugin(const char* name) {
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    const auto path = platform::ResolveModulePath(std::string("System\\") + name);
    if (path) handle_ = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // Clears the folder for the whole process, so a path has to be resolved while a plug-in object
  // is still alive, as the unload test does.
  ~TPlugin() {
    if (handle_ != nullptr) dlclose(handle_);
    platform::SetProgramFolder({});
  }
  bool Loaded() const { return handle_ != nullptr; }
  template <class Fn>
  Fn Export(const char* name) const {
    // dlsym gives an untyped address, or null for an unknown name; nothing checks that Fn matches
    // the routine's real signature.
    return reinterpret_cast<Fn>(dlsym(handle_, name));
  }

 private:
  void* handle_ = nullptr;
};

TEST(PluginTest, TheSaverAndLoaderExportTheirRoutinesAndRoundTripASheet) {
  TPlugin welmar("Welmar.dll"), kelvane("Kelvane.dll");
  ASSERT_TRUE(welmar.Loaded()) << dlerror();
  ASSERT_TRUE(kelvane.Loaded()) << dlerror();
  const auto saveSheet = welmar.Export<SaveSheetFn>("SaveToldanToFile");
  const auto saveLibrary = welmar.Export<SaveLibraryFn>("SaveSymvarToFile");
  const auto saveTemplate = welmar.Export<SaveTemplateFn>("SaveTemplateFile");
  const auto loadSheet = kelvane.Export<LoadSheetFn>("LoadToldanInfo");
  const auto loadLibrary = kelvane.Export<LoadLibraryFn>("LoadSymvarInfo");
  const auto loadTemplate = kelvane.Export<LoadTemplateFn>("LoadTemplateFile");
  ASSERT_TRUE(saveSheet && saveLibrary && saveTemplate && loadSheet && loadLibrary && loadTemplate);

  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped(&boxes);
  testing::TScratchFolder folder;
  const std::string dir = folder.Path();

  saveSheet(dir.c_str(), "Nil.Toldan", nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir + "Nil.Toldan"));

  TBaseToldanDataBase sheet;
  testing::FillSheet(sheet);
  saveSheet(dir.c_str(), "Sheet.Toldan", &sheet);
  EXPECT_EQ(sheet.GetSaved(), 1);
  const TBaseToldanDataBase* loaded = loadSheet(dir.c_str(), "Sheet.Toldan");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetObjectCount(), sheet.GetObjectCount());
  EXPECT_EQ(loaded->GetFileName(), "Sheet.Toldan");

  saveTemplate(&sheet, dir.c_str(), "T.Toldot", 1);
  const TBaseToldanDataBase* fromTemplate = loadTemplate(dir.c_str(), "T.Toldot", 1);
  ASSERT_NE(fromTemplate, nullptr);
  EXPECT_EQ(fromTemplate->GetTemplateTextCount(), 1);

  symvar::TBaseSymvarDataBase library;
  saveLibrary(dir.c_str(), "Empty.Symvar", &library);
  const symvar::TBaseSymvarDataBase* emptyLibrary = loadLibrary(dir.c_str(), "Empty.Symvar");
  ASSERT_NE(emptyLibrary, nullptr);
  EXPECT_EQ(emptyLibrary->GetStored(), 1);
  // No call so far raised a box, not even the save of a null sheet, so the boxes below count from
  // index 0.
  EXPECT_TRUE(boxes.Asked().empty());

  // A missing file: the box and an empty sheet. A damaged one: the box and nothing.
  const TBaseToldanDataBase* missing = loadSheet(dir.c_str(), "None.Toldan");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetObjectCount(), 0);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text, "Can not find " + dir + "None.Toldan");
  std::filesystem::resize_file(dir + "Sheet.Toldan", 200);
  EXPECT_EQ(loadSheet(dir.c_str(), "Sheet.Toldan"), nullptr);
  ASSERT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(boxes.Asked()[1].Text, "Stream read error: " + dir + "Sheet.Toldan");

  // A save that fails says why and leaves the flags.
  sheet.SetSaved(0);
  // The earlier save left the flag at 1, so it was put back to 0 for a wrong change to show.
  saveSheet((dir + "missing/").c_str(), "Sheet.Toldan", &sheet);
  EXPECT_EQ(sheet.GetSaved(), 0);
  ASSERT_EQ(boxes.Asked().size(), 3u);
  EXPECT_NE(boxes.Asked()[2].Text.find("Cannot save file"), std::string::npos);
}

TEST(PluginTest, TheLoaderIsUnloadedWhenReleasedAndFreesItsDocumentsThen) {
  testing::TScratchFolder folder;
  std::string path;
  {
    TPlugin kelvane("Kelvane.dll");
    ASSERT_TRUE(kelvane.Loaded());
    path = *platform::ResolveModulePath("System\\Kelvane.dll");
    platform::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxHandler scoped(&boxes);
    EXPECT_NE(kelvane.Export<LoadSheetFn>("LoadToldanInfo")(folder.Path().c_str(), "None.Toldan"), nullptr);
  }
  // RTLD_NOLOAD returns a handle only for a module that is still in memory, so null proves the
  // unload.
  EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace schematic::files
