// File > Save As, Open and Save of a never-saved library through the program's
// own Qt file dialog (not a scripted answer): the filter entry picked in the
// dialog's file type box and the name typed, as a user does; each file written is
// then read by the library reader, apart from the editor, and compared whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/qt/testing/FileDialogUser.h"
#include "schematic/editor/shell/PluginBinding.h"

namespace symvar::testing {
namespace {

// The library as the library writer puts it down, byte for byte: two libraries
// that give the same bytes hold the same components, parts, pins and graphics.
// Each component's note of the library file it came from is left out.
std::string SymvarWrittenBytes(const TBaseSymvarDataBase& library, const std::string& scratch) {
  std::filesystem::create_directories(scratch);
  std::filesystem::remove(scratch + "whole.Symvar");
  TBaseSymvarDataBase copy;
  copy.Assign(&library);
  for (std::int32_t i = 0; i < copy.GetComponentCount(); ++i) copy.GetComponent(i)->SetLibrary("");
  schematic::WriteSymvarFile(scratch, "whole.Symvar", &copy);
  std::ifstream in(scratch + "whole.Symvar", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The library file read by the library reader, as its bytes; empty when it holds
// no component.
std::string SymvarFileRead(const std::string& folder, const std::string& name, const std::string& scratch) {
  TBaseSymvarDataBase library;
  if (!std::filesystem::exists(folder + name)) return {};
  schematic::ReadSymvarFile(folder, name, &library);
  return library.GetComponentCount() == 0 ? std::string() : SymvarWrittenBytes(library, scratch);
}

// The library references of a library, in order.
std::vector<std::string> SymvarReferences(const TBaseSymvarDataBase& library) {
  std::vector<std::string> references;
  for (std::int32_t i = 0; i < library.GetComponentCount(); ++i)
    references.push_back(library.GetComponent(i)->GetLibraryRef());
  return references;
}
std::vector<std::string> SymvarFileReferences(const std::string& folder, const std::string& name) {
  TBaseSymvarDataBase library;
  if (std::filesystem::exists(folder + name)) schematic::ReadSymvarFile(folder, name, &library);
  return SymvarReferences(library);
}

TEST(SymvarFileDialogScenario, SaveAsOpenAndSaveOfANewLibraryWriteWhatTheUserChoseInTheQtDialog) {
  TSymvarScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar");
  ASSERT_TRUE(s.Open());
  const std::string folder = s.FilesFolder();
  const std::string scratch = s.ProgramFolder() + "scratch/";
  const std::vector<std::string> sample = SymvarFileReferences(folder, "Sample.Symvar");
  ASSERT_GE(sample.size(), 2u);
  platform::testing::FileDialogUser user(&s.Form(), [&s](auto handler) { s.OnDialog(std::move(handler)); });

  // Save As, the name typed without its extension: every component of the library.
  user.Answer(1, folder + "saved-as");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_EQ(SymvarFileReferences(folder, "saved-as.Symvar"), sample) << "Save As wrote another library or none";
  const std::string saved = SymvarFileRead(folder, "saved-as.Symvar", scratch);

  // Open, in the "All Files" entry, of a copy of that file, and Save As again:
  // the same library, whole, byte for byte as the reader takes it.
  ASSERT_TRUE(std::filesystem::copy_file(folder + "saved-as.Symvar", folder + "opened.Symvar"));
  user.Answer(2, folder + "opened.Symvar");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_NE(s.Library(), nullptr);
  EXPECT_EQ(s.Library()->GetFileName(), "opened.Symvar") << "Open opened nothing";
  EXPECT_EQ(SymvarReferences(*s.Library()), sample);
  user.Answer(1, folder + "again.Symvar");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_EQ(SymvarFileRead(folder, "again.Symvar", scratch), saved);

  // Save of a new library asks where, and writes there what the window holds.
  ASSERT_TRUE(s.Trigger("File", "New"));
  const std::vector<std::string> fresh = SymvarReferences(*s.Library());
  ASSERT_FALSE(fresh.empty());
  user.Answer(1, folder + "fresh");
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_EQ(SymvarFileReferences(folder, "fresh.Symvar"), fresh) << "Save of a new library wrote another or none";

  ASSERT_EQ(user.Shown.size(), 4u);
  EXPECT_EQ(user.Shown[1].size(), 2);
  EXPECT_TRUE(user.Empty());
  EXPECT_TRUE(s.Boxes().Asked().empty());
}

}  // namespace
}  // namespace symvar::testing
