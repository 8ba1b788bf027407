// The file commands on real library files through the plug-ins, as a user reaches
// them: saving and the close questions, Import Combine, the command line's
// component and part, zooming about the pointer.
#include <gtest/gtest.h>

#include <QCursor>
#include <QKeySequence>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/RecordReader.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace symvar::testing {
namespace {

using platform::MsgResult;

const std::string kFileSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

std::vector<std::string> References(const TSymvarDataBase& library) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < library.GetComponentCount(); ++i) names.push_back(library.GetComponent(i)->GetLibraryRef());
  return names;
}

std::filesystem::file_time_type Stamp(const std::string& path) { return std::filesystem::last_write_time(path); }

// Yes at the close of a changed library asks "Sava changes to " before it writes;
// an unchanged library is not written and its window closes.
TEST(SymvarFileCommands, CloseQuestionsOfAStoredLibrary) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  std::filesystem::last_write_time(s.LibraryPath(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto before = Stamp(s.LibraryPath());
  s.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Form().DocumentCount(), 0);
  EXPECT_EQ(Stamp(s.LibraryPath()), before) << "nothing changed, nothing written";
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);

  s.Files().Push(s.LibraryPath());
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_TRUE(s.Trigger("Tools", "New Part"));
  EXPECT_EQ(s.Library()->GetModified(), 1);
  // The second question answered No: the close goes on, nothing written.
  s.Boxes().Push(MsgResult::Yes);
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Boxes().Asked().size(), 3u);
  EXPECT_EQ(s.Boxes().Asked()[2].Text, "Sava changes to Sample.Symvar");
  EXPECT_EQ(Stamp(s.LibraryPath()), before);
  EXPECT_EQ(s.Form().DocumentCount(), 0);

  s.Files().Push(s.LibraryPath());
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_TRUE(s.Trigger("Tools", "New Part"));
  s.Boxes().Push(MsgResult::Yes);
  s.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_NE(Stamp(s.LibraryPath()), before) << "written after both Yes";
  EXPECT_EQ(s.Form().DocumentCount(), 0);
  EXPECT_EQ(s.Form().GetClosingPrompt(), 0);
}

// File > Open of a file that holds no library (empty, or cut inside a record)
// opens no window, so nothing asks to be saved at the close, and says so,
// naming the file.
TEST(SymvarFileCommands, AFileThatIsNoLibraryIsRefusedWithAMessageNamingIt) {
  TSymvarScenario s;
  std::ifstream sample(kFileSample, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 400u);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  for (const TCase& c : {TCase{"Empty.Symvar", ""}, TCase{"Cut.Symvar", whole.substr(0, whole.size() / 2)}}) {
    SCOPED_TRACE(c.Name);
    const std::string path = s.FilesFolder() + c.Name;
    std::ofstream(path, std::ios::binary) << c.Bytes;
    s.Boxes().Clear();
    s.Files().Push(path);
    ASSERT_TRUE(s.Trigger("File", "Open"));
    EXPECT_EQ(s.Form().DocumentCount(), 0) << "a window was opened for it";
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "refused without a word";
    EXPECT_EQ(s.Boxes().Asked()[0].Text, "Stream read error: " + path);
  }
}

// The libraries the program folder ships, opened and saved with no edit: the file
// written is the file shipped, byte for byte, but for the note of the file each
// component was read from (the full path of the opened copy in place of the
// shipped empty note, and each component record's length grown by as much); a
// second save writes the same bytes again.
TEST(SymvarFileCommands, SavingAShippedLibraryUneditedKeepsItsBytes) {
  for (const std::string& shipped :
       {kFileSample, std::string(SUITE_PROGRAM_DIR) + "/Library/Miscellaneous Devices.Symvar"}) {
    SCOPED_TRACE(shipped);
    std::vector<std::uint8_t> original;
    ASSERT_TRUE(platform::ReadFileBytes(shipped, original));
    TSymvarScenario s(shipped);
    ASSERT_TRUE(s.Open());
    // A short text is its length plus one, its length and its bytes.
    const std::string& path = s.LibraryPath();
    ASSERT_LT(path.size(), 254u);
    std::vector<std::uint8_t> note{static_cast<std::uint8_t>(path.size() + 1), static_cast<std::uint8_t>(path.size())};
    note.insert(note.end(), path.begin(), path.end());
    for (int save = 1; save <= 2; ++save) {
      SCOPED_TRACE("save " + std::to_string(save));
      ASSERT_TRUE(s.Trigger("File", "Save"));
      std::vector<std::uint8_t> written;
      ASSERT_TRUE(platform::ReadFileBytes(path, written));
      int notes = 0;
      for (auto at = std::search(written.begin(), written.end(), note.begin(), note.end()); at != written.end();
           at = std::search(at, written.end(), note.begin(), note.end())) {
        at = written.insert(written.erase(at, at + static_cast<std::ptrdiff_t>(note.size())), {1, 0}) + 2;
        ++notes;
      }
      EXPECT_EQ(notes, 3);
      ASSERT_EQ(written.size(), original.size());
      int lengths = 0;
      for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == original[i]) continue;
        // The low byte of a record length (two bytes, low first) that grew by the path.
        const auto value = [&](const std::vector<std::uint8_t>& bytes) {
          return i + 1 < bytes.size() ? bytes[i] + 256 * bytes[i + 1] : -1;
        };
        if (value(written) - value(original) == static_cast<int>(path.size())) {
          ++lengths;
          ++i;
          continue;
        }
        ADD_FAILURE() << "byte " << i << ": " << int(written[i]) << " written, " << int(original[i]) << " shipped";
        break;
      }
      EXPECT_EQ(lengths, notes);
    }
  }
}

// Save As writes the library under the chosen name, ".Symvar" added, and names the tab.
TEST(SymvarFileCommands, SaveAsNamesTheTab) {
  TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Files().PushSave(platform::SaveFileAnswer{s.FilesFolder() + "Mine", 1});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(std::filesystem::is_regular_file(s.FilesFolder() + "Mine.Symvar"));
  EXPECT_EQ(s.Tabs()[0], "Mine");
  EXPECT_EQ(s.Library()->GetStored(), 1);
  EXPECT_EQ(s.Library()->GetModified(), 0);
}

// Import Combine adds the references the library lacks, letter case ignored; the
// library's own file and another extension add nothing.
TEST(SymvarFileCommands, ImportCombine) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> sample = References(*s.Library());
  ASSERT_EQ(sample, (std::vector<std::string>{"NAND2", "RES", "U74"}));
  // A library of "res" and "Comp1" by Save As of a new one.
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Library()->GetComponent(0)->SetLibraryRef("res");
  ASSERT_TRUE(s.Trigger("Tools", "New Component"));
  s.Files().PushSave(platform::SaveFileAnswer{s.FilesFolder() + "Other.Symvar", 1});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  s.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Form().DocumentCount(), 1);

  s.Files().Push(s.LibraryPath());
  ASSERT_TRUE(s.Trigger("Tools", "Import Combine Library File"));
  EXPECT_EQ(References(*s.Library()), sample) << "its own file adds nothing";
  std::filesystem::copy_file(s.FilesFolder() + "Other.Symvar", s.FilesFolder() + "Other.txt");
  s.Files().Push(s.FilesFolder() + "Other.txt");
  ASSERT_TRUE(s.Trigger("Tools", "Import Combine Library File"));
  EXPECT_EQ(s.Boxes().Asked().back().Text, "The file format  is not  right");
  s.Files().Push(s.FilesFolder() + "Other.Symvar");
  ASSERT_TRUE(s.Trigger("Tools", "Import Combine Library File"));
  EXPECT_EQ(References(*s.Library()), (std::vector<std::string>{"NAND2", "RES", "U74", "Comp2"}));
  EXPECT_EQ(s.ListedComponents().front(), "NAND2");
  EXPECT_EQ(s.ListedComponents().size(), 7u);
}

// The command line's "path?component,part" shows that component and part; a
// component the library lacks leaves the first shown.
TEST(SymvarFileCommands, CommandLineShowsTheComponentAndPart) {
  const struct {
    const char* suffix;
    std::int32_t component, part;
  } cases[] = {{"?U74,2", 3, 2}, {"?res,1", 2, 1}, {"?NONE,2", 1, 1}, {"", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("symvar-args-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string library = (folder / "A.Symvar").string();
    std::filesystem::copy_file(kFileSample, library, std::filesystem::copy_options::overwrite_existing);
    TSymvarScenarioOptions options;
    options.Arguments = {library + c.suffix};
    TSymvarScenario s({}, options);
    ASSERT_EQ(s.Form().DocumentCount(), 1);
    EXPECT_EQ(s.Frame()->GetCurrentComponentNo(), c.component);
    EXPECT_EQ(s.Frame()->GetCurrentPartNo(), c.part);
    std::filesystem::remove_all(folder);
  }
}

// The Tools menu's component commands refill the list: Remove Component keeps the
// only component; the draw toolbar's "Creat Component".
TEST(SymvarFileCommands, ComponentCommandsRefillTheList) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  s.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
  EXPECT_EQ(References(*s.Library()), (std::vector<std::string>{"NAND2", "U74"}));
  EXPECT_EQ(s.ListedComponents().front(), "NAND2");
  EXPECT_EQ(s.ListedComponents().size(), 5u);
  ASSERT_TRUE(s.ToolbarClick("Creat Component"));
  EXPECT_EQ(References(*s.Library()), (std::vector<std::string>{"NAND2", "U74", "Comp3"}));
  EXPECT_EQ(s.ListedComponents().back(), "Comp3");
  const QTreeWidget& list = *s.Form().GetComponentListView();
  EXPECT_EQ(list.topLevelItem(list.topLevelItemCount() - 1)->text(1).toStdString(), "") << "a new component's description";
  EXPECT_EQ(s.Library()->FindComponent(3, 1)->GetDescription(), "");

  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Form().GetComponentListView()->topLevelItem(0)->setSelected(true);
  ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
  EXPECT_EQ(References(*s.Library()), std::vector<std::string>{"Comp1"}) << "the only component stays";
}

// The Delete button under the component list and Tools > Remove Component ask
// first, naming the component: No keeps it, Yes removes it. Edit > Undo, which
// cannot bring a removed component back, is offered only while the log holds an
// edit to take back.
TEST(SymvarFileCommands, DeletingAComponentAsksFirstAndUndoIsOfferedOnlyWithAnEditToUndo) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "offered with nothing to undo";
  const std::vector<std::string> before = References(*s.Library());
  for (const bool button : {true, false}) {
    SCOPED_TRACE(button ? "Delete button" : "Remove Component");
    ASSERT_TRUE(s.ClickComponentRow("RES"));
    s.Boxes().Clear();
    s.Boxes().Push(MsgResult::No);
    ASSERT_TRUE(button ? s.ClickButton("ComponentDeleteButton") : s.Trigger("Tools", "Remove Component"));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "removed without a question";
    EXPECT_NE(s.Boxes().Asked()[0].Text.find("RES"), std::string::npos) << s.Boxes().Asked()[0].Text;
    EXPECT_EQ(References(*s.Library()), before);
  }
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  s.Boxes().Clear();
  s.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(s.ClickButton("ComponentDeleteButton"));
  EXPECT_EQ(References(*s.Library()), (std::vector<std::string>{"NAND2", "U74"}));
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "offered though the removal cannot be undone";

  // A pin deleted from the pin list is in the log: Undo is offered and brings it back.
  const std::vector<std::string> pins = s.ListedPins();
  ASSERT_FALSE(pins.empty());
  QTreeWidget& list = *s.Form().GetAliasesListView();
  list.setCurrentItem(list.topLevelItem(0));
  list.topLevelItem(0)->setSelected(true);
  ASSERT_TRUE(s.ClickButton("PinDeleteButton"));
  EXPECT_EQ(s.ListedPins().size(), pins.size() - 1);
  EXPECT_TRUE(s.Enabled("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.ListedPins(), pins);
  EXPECT_FALSE(s.Enabled("Edit", "Undo"));
  EXPECT_TRUE(s.Enabled("Edit", "Redo"));
}

// The questions whose Yes cannot be taken back, asked in the program's own boxes
// and answered with Enter as a hasty user answers: Enter presses No, the
// component stays and the existing file keeps its bytes.
TEST(SymvarFileCommands, EnterOnAQuestionThatWouldDestroyWorkAnswersNo) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  std::vector<std::string> asked;
  s.OnDialog(platform::testing::EnterOnMessageBoxes(asked));
  const std::string existing = s.FilesFolder() + "Kept.Symvar";
  { std::ofstream(existing) << "kept"; }
  const std::vector<std::string> before = References(*s.Library());
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  ASSERT_TRUE(s.ClickButton("ComponentDeleteButton"));
  ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
  s.Files().PushSave(platform::SaveFileAnswer{existing, 1});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  const std::string remove = "Do you want to delete the component RES? The deletion cannot be undone.";
  EXPECT_EQ(asked, (std::vector<std::string>{remove, remove,
                                             existing + " already exist. \r\rDo you want to replace them?"}));
  EXPECT_EQ(References(*s.Library()), before) << "Enter deleted the component";
  std::ifstream in(existing);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "kept") << "Enter replaced the file";
}

// The caption of the list's current row while it is highlighted; empty otherwise.
std::string HighlightedRow(const QTreeWidget& list) {
  const QTreeWidgetItem* row = list.currentItem();
  return row != nullptr && row->isSelected() ? row->text(0).toStdString() : std::string();
}

// Right after Add the new component is on the canvas and its row is the highlighted
// one; the Delete button and Tools > Remove Component ask about it by name and
// remove it, each time.
TEST(SymvarFileCommands, DeleteRightAfterAddRemovesTheNewComponent) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = References(*s.Library());
  const QTreeWidget& list = *s.Form().GetComponentListView();
  for (const bool button : {true, false}) {
    SCOPED_TRACE(button ? "Delete button" : "Remove Component");
    ASSERT_TRUE(s.ClickButton("AddComponentButton"));
    const std::string added = References(*s.Library()).back();
    ASSERT_EQ(s.Frame()->GetCurrentComponent()->GetLibraryRef(), added);
    EXPECT_EQ(HighlightedRow(list), added);
    s.Boxes().Clear();
    s.Boxes().Push(MsgResult::Yes);
    ASSERT_TRUE(button ? s.ClickButton("ComponentDeleteButton") : s.Trigger("Tools", "Remove Component"));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "nothing asked, nothing removed";
    EXPECT_NE(s.Boxes().Asked()[0].Text.find(added), std::string::npos) << s.Boxes().Asked()[0].Text;
    EXPECT_EQ(References(*s.Library()), before);
    EXPECT_EQ(s.ListedComponents().front(), "NAND2");
  }
}

// Opening a library, from the command line or through File > Open, shows its first
// component as a click on its row does: its row highlighted, its objects filling
// the view; the fit follows the window's size until the view is changed.
TEST(SymvarFileCommands, OpeningShowsTheFirstComponentFitted) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("symvar-fit-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string library = (folder / "A.Symvar").string();
  std::filesystem::copy_file(kFileSample, library, std::filesystem::copy_options::overwrite_existing);
  for (const bool commandLine : {true, false}) {
    SCOPED_TRACE(commandLine ? "command line" : "File > Open");
    TSymvarScenarioOptions options;
    if (commandLine) options.Arguments = {library};
    TSymvarScenario s(commandLine ? std::string() : library, options);
    ASSERT_EQ(s.Form().DocumentCount(), 1);
    const QTreeWidget& list = *s.Form().GetComponentListView();
    EXPECT_EQ(HighlightedRow(list), "NAND2");
    const TRect opened = s.Frame()->GetViewWindow();
    ASSERT_TRUE(s.ClickComponentRow("RES"));
    ASSERT_TRUE(s.ClickComponentRow("NAND2"));
    EXPECT_TRUE(s.Frame()->GetViewWindow() == opened) << "the first component not fitted at the open";

    // A narrower window: the fit is made again for the new canvas, as a click makes it.
    s.Form().resize(800, 900);
    s.ProcessEvents();
    const TRect resized = s.Frame()->GetViewWindow();
    EXPECT_FALSE(resized == opened);
    ASSERT_TRUE(s.ClickComponentRow("RES"));
    ASSERT_TRUE(s.ClickComponentRow("NAND2"));
    EXPECT_TRUE(s.Frame()->GetViewWindow() == resized) << "the fit kept at the old size";
    // Once zoomed, a new size keeps what the user chose to see.
    ASSERT_TRUE(s.Trigger("View", "Zoom In"));
    const TRect zoomed = s.Frame()->GetViewWindow();
    s.Form().resize(1280, 900);
    s.ProcessEvents();
    const TRect after = s.Frame()->GetViewWindow();
    ASSERT_TRUE(s.ClickComponentRow("NAND2"));
    EXPECT_FALSE(s.Frame()->GetViewWindow() == after) << "the zoom undone by the new size";
    EXPECT_FALSE(zoomed == resized);
  }
  std::filesystem::remove_all(folder);
}

// New Component ("Comp") and Paste Component ("<name>_") number the new one by the
// library's count + 1; after a removal that name may be taken, and the next free
// number is used.
TEST(SymvarFileCommands, NewAndPastedComponentsTakeANameNoOtherHas) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(References(*s.Library()), (std::vector<std::string>{"NAND2", "RES", "U74"}));
  const auto remove = [&](const char* row) {
    ASSERT_TRUE(s.ClickComponentRow(row));
    s.Boxes().Clear();
    s.Boxes().Push(MsgResult::Yes);
    ASSERT_TRUE(s.ClickButton("ComponentDeleteButton"));
  };
  ASSERT_TRUE(s.Trigger("Tools", "New Component"));
  ASSERT_TRUE(s.Trigger("Tools", "New Component"));
  remove("RES");
  ASSERT_TRUE(s.Trigger("Tools", "New Component"));
  ASSERT_TRUE(s.ClickComponentRow("U74"));
  ASSERT_TRUE(s.Trigger("Tools", "Copy Component"));
  ASSERT_TRUE(s.Trigger("Tools", "Paste Component"));
  ASSERT_TRUE(s.Trigger("Tools", "Paste Component"));
  remove("Comp4");
  ASSERT_TRUE(s.Trigger("Tools", "Paste Component"));
  const std::vector<std::string> names = References(*s.Library());
  EXPECT_EQ(names, (std::vector<std::string>{"NAND2", "U74", "Comp5", "Comp6", "U74_7", "U74_8", "U74_9"}));
  const TSymvarLibraryPicture whole = PictureOfLibrary(*s.Library());
  EXPECT_EQ(whole.DuplicateIds, 0);
  // the pasted copies hold U74's objects, each under its own name
  const auto objectsOf = [&](const std::string& name) {
    std::vector<std::string> objects;
    for (const std::string& line : whole.Objects)
      if (line.rfind(name + "/", 0) == 0) objects.push_back(line.substr(name.size()));
    return objects;
  };
  ASSERT_FALSE(objectsOf("U74").empty());
  for (const char* copy : {"U74_7", "U74_8", "U74_9"}) EXPECT_EQ(objectsOf(copy), objectsOf("U74")) << copy;
}

// The component list's own keys (End, Home, the page keys, a typed letter) show the
// component of the row they move to, as a click and Up and Down do.
TEST(SymvarFileCommands, TheListsOwnKeysShowTheRowTheyMoveTo) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  const TSymvarLibraryPicture opened = PictureOfLibrary(*s.Library());
  const QTreeWidget& list = *s.Form().GetComponentListView();
  const auto shownIsHighlighted = [&] {
    const QTreeWidgetItem* row = list.currentItem();
    return row != nullptr && row->isSelected() &&
           TfrmMain::RowComponentId(*row) == s.Frame()->GetCurrentComponentNo() &&
           s.Form().RowPartNumber(*row) == std::max(s.Frame()->GetCurrentPartNo(), 1);
  };
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  for (const int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_U}) {
    const QTreeWidgetItem* before = list.currentItem();
    s.Key(key);
    EXPECT_NE(list.currentItem(), before) << QKeySequence(key).toString().toStdString() << " did not move the row";
    EXPECT_TRUE(shownIsHighlighted()) << QKeySequence(key).toString().toStdString() << " left another component shown";
  }
  EXPECT_EQ(PictureOfLibrary(*s.Library()).Objects, opened.Objects);
}

// A component copied into a new library is shown whole at the paste, as a click on
// its row shows it.
TEST(SymvarFileCommands, APastedComponentIsShownWhole) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("U74"));
  ASSERT_TRUE(s.Trigger("Tools", "Copy Component"));
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("Tools", "Paste Component"));
  ASSERT_EQ(s.Library()->GetComponentCount(), 2);
  const std::string pasted = References(*s.Library()).back();
  EXPECT_EQ(HighlightedRow(*s.Form().GetComponentListView()), pasted);
  const TRect shown = s.Frame()->GetViewWindow();
  ASSERT_TRUE(s.ClickComponentRow(pasted));
  EXPECT_TRUE(s.Frame()->GetViewWindow() == shown) << "the pasted component not fitted";
}

// A click on a row fits the component with room around it: no edge of its objects'
// box lies on the canvas's border, where its line would be cut in half.
TEST(SymvarFileCommands, AComponentIsFittedWithAMargin) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  for (const char* row : {"NAND2", "RES", "U74"}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(s.ClickComponentRow(row));
    TRect box{};
    s.Frame()->GetCurrentPart()->GetBoundRect(box);
    const TRect view = s.Frame()->GetViewWindow();
    const std::int64_t width = std::int64_t{view.Right} - view.Left, height = std::int64_t{view.Top} - view.Bottom;
    EXPECT_GE(std::int64_t{box.Left} - view.Left, width / 50);
    EXPECT_GE(std::int64_t{view.Right} - box.Right, width / 50);
    EXPECT_GE(std::int64_t{view.Top} - box.Top, height / 50);
    EXPECT_GE(std::int64_t{box.Bottom} - view.Bottom, height / 50);
  }
}

// Zoom In about the pointer inside the document keeps the point under it; with
// the pointer outside (over the menu bar) it zooms about the centre.
TEST(SymvarFileCommands, ZoomAboutThePointerOrTheCentre) {
  TSymvarScenario s(kFileSample);
  ASSERT_TRUE(s.Open());
  TImgSymvarFrame& frame = *s.Frame();
  const TRect start = frame.GetViewWindow();
  const auto centre = [](const TRect& r) {
    return TPoint{static_cast<std::int32_t>((static_cast<std::int64_t>(r.Left) + r.Right) / 2),
                  static_cast<std::int32_t>((static_cast<std::int64_t>(r.Top) + r.Bottom) / 2)};
  };
  QCursor::setPos(s.Form().mapToGlobal(QPoint(300, 5)));
  s.ProcessEvents();
  ASSERT_EQ(QCursor::pos(), s.Form().mapToGlobal(QPoint(300, 5)));
  ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const TRect zoomed = frame.GetViewWindow();
  EXPECT_LT(zoomed.Right - zoomed.Left, start.Right - start.Left);
  const std::int32_t slack = (start.Right - start.Left) / 50;
  EXPECT_NEAR(centre(zoomed).X, centre(start).X, slack);
  EXPECT_NEAR(centre(zoomed).Y, centre(start).Y, slack);

  // Inside, near the canvas's top-left corner: the view moves toward it.
  const QPoint near = s.Canvas().mapToGlobal(QPoint(40, 40));
  QCursor::setPos(near);
  s.ProcessEvents();
  ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const TRect again = frame.GetViewWindow();
  EXPECT_LT(centre(again).X, centre(zoomed).X);
  EXPECT_GT(centre(again).Y, centre(zoomed).Y);
  // Zoom Out brings the size back.
  ASSERT_TRUE(s.Trigger("View", "Zoom Out"));
  ASSERT_TRUE(s.Trigger("View", "Zoom Out"));
  EXPECT_NEAR(frame.GetViewWindow().Right - frame.GetViewWindow().Left, start.Right - start.Left,
              (start.Right - start.Left) / 50);
}

}  // namespace
}  // namespace symvar::testing
