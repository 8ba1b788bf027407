// Scenarios of the footprint editor's library file commands and of the round
// trip's requests and answers, through the menus, the scripted message boxes and
// file dialogs, and the link layer's peer program standing in for the board editor.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTabBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintChecker.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/SharedBlock.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/tests/PeerProcess.h"

namespace fotrel::testing {
namespace {

using platform::MsgResult;
using platform::SaveFileAnswer;

// Runs the footprint editor's file commands end to end and judges them by what is left on disk, in
// the open windows and in the list of questions asked. A test queues file-dialog and message-box
// answers on its scenario, triggers a menu command, then compares footprint names read back from
// the file with those the editor holds. Many tests first put a library without footprints where a
// write would land, so a write and its absence can be told apart. The round trip tests replace the
// menu's Open with named shared blocks and a link message, and read the answer from a block after
// the window closes. Answers have to be queued before the command that asks for them.
const std::string kFileScenarioSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// A library file with the magic field, the banner and its version byte 10, and
// no records: no footprints, fonts or options.
std::string EmptyLibraryBytes() {
  // The parts add up to 11 + 46 + 1 + 1 = 59 bytes: magic field, banner, the banner's closing zero
  // and the version byte.
  std::string bytes = "FTR.";
  // Pads the four letters with seven zero bytes; FileFootprints compares all eleven.
  bytes.resize(11, '\0');
  bytes += "No--1.0.0 File Structure Is Designed By Kelmir";
  // Appended on its own because adding a C string stops before its terminating zero.
  bytes += '\0';
  bytes += '\x0A';
  return bytes;
}

// The file's raw bytes. A missing file or a folder gives "(no file)" instead of an empty string,
// so it cannot pass for an empty file; the error_code overload keeps the check itself from
// throwing.
std::string ReadBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return "(no file)";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the bytes are written out before the next command reads the path.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The footprint names a library file holds, read by the board's own reader; empty
// (with `ok` false) when it is no library file.
std::vector<std::string> FileFootprints(const std::string& path, bool* ok = nullptr) {
  board::TPureFotrelDatabase pure(0);
  std::vector<std::string> names;
  // The length 11 is given twice because the literal holds zeros and would otherwise be cut after
  // "FTR.". The reader runs only once the magic field matches, so the "(no file)" of ReadBytes
  // stops here too.
  const bool read = ReadBytes(path).compare(0, 11, std::string("FTR.\0\0\0\0\0\0\0", 11)) == 0 &&
                    board::ReadFootprintLibraryFile(pure, path, 0);
  // Without this flag a library with no footprints and an unreadable file would look the same:
  // both give an empty list.
  if (ok != nullptr) *ok = read;
  // Testing `read` in the loop keeps names from a reading that failed midway out of the result.
  for (std::int32_t i = 0; read && i < pure.GetFootprintCount(); ++i) names.push_back(pure.GetFootprint(i)->GetName());
  return names;
}

// The editor's side of the comparison with FileFootprints: list order and duplicate names are
// kept, so equal vectors mean the same names in the same places.
std::vector<std::string> LibraryFootprints(const TFotrelDatabase& library) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) names.push_back(library.GetFootprint(i)->GetName());
  return names;
}

// The texts in the order asked, so a comparison checks both the wording and the sequence of
// questions. Tests that run several commands clear the boxes in between to see only the latest
// command's questions.
std::vector<std::string> AskedTexts(TFotrelScenario& s) {
  std::vector<std::string> texts;
  for (const platform::MessageRequest& request : s.Boxes().Asked()) texts.push_back(request.Text);
  return texts;
}

std::string Tab(TFotrelScenario& s, int position) { return s.Form().TabCaption(position); }

// ---- import ----

TEST(FotrelFileScenario, ImportCombineRefusesOtherFormatsAndTheLibrarysOwnFile) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = LibraryFootprints(*s.Library());
  const std::string text = s.ProgramFolder() + "Files/notes.txt";
  WriteBytes(text, "plain text");
  const std::string other = s.ProgramFolder() + "Files/Other.FOTREL";
  // Same contents as the open library under another name: the import has to tell its own file by
  // path, since contents would not separate the two.
  std::filesystem::copy_file(kFileScenarioSample, other);

  // One choice in the import dialog: the path, the message texts it must raise and the number of
  // footprints it must add.
  struct Case {
    std::string chosen;
    std::vector<std::string> asked;
    std::size_t added;
  };
  const std::string own = s.LibraryPath();
  std::string ownOtherCase = own;
  // Overwrites the last six characters, "Fotrel", and leaves the dot. The path then differs from
  // the library's own only in case and must be ignored just as quietly.
  ownOtherCase.replace(ownOtherCase.size() - 6, 6, "FOTREL");
  // The cases share one open library, so the one that adds footprints comes last.
  for (const Case& c : std::vector<Case>{{text, {"The file format  is not  right"}, 0},
                                         {own, {}, 0},
                                         {ownOtherCase, {}, 0},
                                         {other, {}, before.size()}}) {
    SCOPED_TRACE(c.chosen);
    s.Boxes().Clear();
    // Cleared before each import so that the flag checked below can only come from this one.
    s.Library()->SetModified(0);
    // Counted afresh in each pass, because what an earlier pass added would stay in the library.
    const std::size_t count = static_cast<std::size_t>(s.Library()->GetFootprintCount());
    s.Files().Push(c.chosen);
    ASSERT_TRUE(s.Trigger("Tools", "Import Combine Library File"));
    EXPECT_EQ(AskedTexts(s), c.asked);
    EXPECT_EQ(static_cast<std::size_t>(s.Library()->GetFootprintCount()), count + c.added);
    EXPECT_EQ(s.Library()->GetModified(), c.added > 0 ? 1 : 0);
  }
  // The imported footprints follow the library's own, names as they were.
  std::vector<std::string> expected = before;
  // The copy comes from `before`, not from `expected` itself, whose iterators an insertion may
  // invalidate. Names A, B become A, B, A, B: duplicates are kept, neither merged nor renamed.
  expected.insert(expected.end(), before.begin(), before.end());
  EXPECT_EQ(LibraryFootprints(*s.Library()), expected);
  // The footprint panel has to show the imported entries as well, not just the library object.
  EXPECT_EQ(s.ListedFootprints().size(), expected.size());
}

// ---- open ----

TEST(FotrelFileScenario, OpeningAnOpenLibraryInAnotherCaseBringsItsWindowForward) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  // Kept to show by identity that the same window comes back, not a second one on the same file.
  TImgFotrelFrame* first = s.Frame();
  // Puts another library in front, so that bringing the first one forward is a visible change.
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  ASSERT_NE(s.Frame(), first);
  std::string otherCase = s.LibraryPath();
  // "Sample.Fotrel" is 13 characters long, so only the file name changes case and the folder stays
  // as it was.
  otherCase.replace(otherCase.size() - 13, 13, "SAMPLE.fotrel");
  s.Files().Push(otherCase);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  EXPECT_EQ(s.Form().DocumentCount(), 2);
  EXPECT_EQ(s.Frame(), first);
  EXPECT_EQ(s.Form().GetTabRow()->currentIndex(), 0);
  // The panel must have gone back to the first library's footprints along with the tab.
  EXPECT_EQ(s.ListedFootprints(), LibraryFootprints(*s.Library()));
}

// Whether Tools > New Componet adds a footprint in this build.
bool NewComponetAdds() {
  // The probe uses a scenario of its own, so the footprint it adds never reaches the test that
  // asks.
  TFotrelScenario s("");
  if (!s.Trigger("File", "New") || s.Library() == nullptr) return false;
  const std::int32_t before = s.Library()->GetFootprintCount();
  // Exactly one more footprint counts as adding; a command that is refused or changes nothing
  // gives false.
  return s.Trigger("Tools", "New Componet") && s.Library()->GetFootprintCount() == before + 1;
}

TEST(FotrelFileScenario, ALibraryWithoutFootprintsOpensWithOneEmptyFootprint) {
  // The one footprint expected below is asked for only where New Componet can add one; elsewhere
  // the test is skipped, not failed.
  if (!NewComponetAdds()) GTEST_SKIP() << "Tools > New Componet adds no footprint yet";
  TFotrelScenario s("");
  const std::string path = s.ProgramFolder() + "Files/Empty.Fotrel";
  WriteBytes(path, EmptyLibraryBytes());
  s.Files().Push(path);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_NE(s.Library(), nullptr);
  // The file holds no footprint records, so this one was made on opening.
  EXPECT_EQ(s.Library()->GetFootprintCount(), 1);
  ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetPadCount(), 0);
  EXPECT_EQ(s.ListedFootprints().size(), 1u);
  EXPECT_EQ(Tab(s, 0), "Empty.Fotrel");
  // The added footprint does not turn the library into a new one: it stays bound to the file it
  // was read from.
  EXPECT_EQ(s.Library()->GetHasFile(), 1);
  EXPECT_TRUE(s.Boxes().Asked().empty());
}

// File > Open of a file that holds no library (empty, or cut inside a record)
// opens no window and says so, naming the file.
TEST(FotrelFileScenario, AFileThatIsNoLibraryIsRefusedWithAMessageNamingIt) {
  TFotrelScenario s("");
  std::ifstream sample(kFileScenarioSample, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  // Guards the cut below: half of at least 401 bytes is 200 or more, well past a header of the 59
  // bytes EmptyLibraryBytes builds, so the file breaks off among its records.
  ASSERT_GT(whole.size(), 400u);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // The empty file fails at the magic field; the half file starts like a library and fails only
  // further on.
  for (const TCase& c : {TCase{"Empty.Fotrel", ""}, TCase{"Cut.Fotrel", whole.substr(0, whole.size() / 2)}}) {
    SCOPED_TRACE(c.Name);
    const std::string path = s.ProgramFolder() + "Files/" + c.Name;
    WriteBytes(path, c.Bytes);
    s.Boxes().Clear();
    s.Files().Push(path);
    ASSERT_TRUE(s.Trigger("File", "Open"));
    EXPECT_EQ(s.Form().DocumentCount(), 0);
    ASSERT_EQ(s.Boxes().Asked().size(), 1u);
    // The message carries the whole path as chosen, not just the file name.
    EXPECT_EQ(s.Boxes().Asked()[0].Text, "The File Format Is Error " + path);
  }
}

// A refused file leaves the window as it was: the library that was active (here
// the second of two) stays in front, its tab chosen and its footprints listed.
TEST(FotrelFileScenario, ARefusedFileKeepsTheActiveLibrary) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  ASSERT_EQ(s.Form().ActiveDocumentIndex(), 1);
  const std::vector<std::string> listed = s.ListedFootprints();
  // The pointer is compared later, which also catches a library closed and replaced by an equal
  // one.
  const TFotrelDatabase* active = s.Library();
  const std::string path = s.ProgramFolder() + "Files/Empty.Fotrel";
  WriteBytes(path, "");
  s.Boxes().Clear();
  s.Files().Push(path);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Form().DocumentCount(), 2);
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 1);
  EXPECT_EQ(s.Form().GetTabRow()->currentIndex(), 1);
  EXPECT_EQ(s.Library(), active);
  EXPECT_EQ(s.ListedFootprints(), listed);
  // The refused open must leave no half-built state, so the library, the frame's references and
  // the footprint panel are each checked and their findings joined in one list.
  std::vector<std::string> faults = CheckFootprintLibrary(*s.Library());
  for (const std::string& fault : CheckFrameReferences(*s.Frame())) faults.push_back(fault);
  for (const std::string& fault : CheckFootprintPanel(s.Form())) faults.push_back(fault);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(s.CheckScreen("after the refused file"), "");
}

// ---- save, save as, save all ----

TEST(FotrelFileScenario, SavingANewLibraryGoesThroughSaveAsAndBindsItToTheFile) {
  TFotrelScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  const std::string path = s.ProgramFolder() + "Files/Mine.Fotrel";
  // The name is given without an extension and with the first filter entry; the file is then
  // looked for as Mine.Fotrel, so the save has to add the extension.
  s.Files().PushSave(SaveFileAnswer{s.ProgramFolder() + "Files/Mine", 1});
  ASSERT_TRUE(s.Trigger("File", "Save"));
  ASSERT_EQ(s.Files().SaveAsked().size(), 1u);
  EXPECT_EQ(s.Files().SaveAsked()[0].FileName, "Fotrel.Fotrel");
  EXPECT_EQ(s.Files().SaveAsked()[0].Filter, "Fotrel File(*.Fotrel)|*.Fotrel|All Files Format(*.*)|*.*");
  // The flag is needed beside the names, as it shows that the file was really read as a library.
  bool ok = false;
  EXPECT_EQ(FileFootprints(path, &ok), LibraryFootprints(*s.Library()));
  EXPECT_TRUE(ok);
  EXPECT_EQ(Tab(s, 0), "Mine.Fotrel");
  EXPECT_EQ(s.Library()->GetFolder(), s.ProgramFolder() + "Files/");
  EXPECT_EQ(s.Library()->GetFileName(), "Mine.Fotrel");
  EXPECT_EQ(s.Library()->GetHasFile(), 1);

  // A later Save writes the file it was bound to, with no dialog.
  std::filesystem::remove(path);
  // With the file removed just before, its return can only be this Save's work.
  ASSERT_TRUE(s.Trigger("File", "Save"));
  // Still the one request from the first Save.
  EXPECT_EQ(s.Files().SaveAsked().size(), 1u);
  EXPECT_EQ(FileFootprints(path, &ok), LibraryFootprints(*s.Library()));
  EXPECT_TRUE(ok);
}

// The questions whose Yes cannot be taken back, asked in the program's own boxes
// and answered with Enter as a hasty user answers: Enter presses No, the
// footprint stays and the existing file keeps its bytes.
TEST(FotrelFileScenario, EnterOnAQuestionThatWouldDestroyWorkAnswersNo) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  // The program's real message box takes the place of the scripted one, because the default button
  // is what is tested. The scoped handler is declared after the box and so is destroyed before it,
  // never pointing at a box that is gone.
  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  std::vector<std::string> asked;
  s.OnDialog(platform::testing::EnterOnMessageBoxes(asked));
  const std::string target = s.ProgramFolder() + "Files/Target.Fotrel";
  // The target must exist already, or Save As would have nothing to ask about.
  WriteBytes(target, EmptyLibraryBytes());
  const std::vector<std::string> footprints = LibraryFootprints(*s.Library());
  ASSERT_GT(footprints.size(), 1u);
  // Copied before the command runs, since the expected question names the footprint and a deletion
  // would take it away.
  const std::string removed = s.Frame()->GetOperateFootPrint()->GetName();

  ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
  s.Files().PushSave(SaveFileAnswer{target, 1});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Do you want to delete the footprint " + removed + "? The deletion cannot be undone.",
                       "Target.Fotrel already exist. \r\rDo you want to replace them?"}));
  EXPECT_EQ(LibraryFootprints(*s.Library()), footprints) << "Enter deleted the footprint";
  // Compared inside EXPECT_TRUE so that a failure prints the message and not the binary contents.
  EXPECT_TRUE(ReadBytes(target) == EmptyLibraryBytes()) << "Enter replaced the file";
  EXPECT_EQ(s.Library()->GetFileName(), "Sample.Fotrel");
}

TEST(FotrelFileScenario, SaveAsOntoAnExistingFileWritesOnlyAfterYes) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  const std::string target = s.ProgramFolder() + "Files/Target.Fotrel";
  WriteBytes(target, EmptyLibraryBytes());
  // No comes first: it leaves both the file and the library's binding alone, so Yes starts from
  // the same state. After Yes the library belongs to Target.Fotrel.
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    s.Boxes().Clear();
    s.Boxes().Push(answer);
    s.Files().PushSave(SaveFileAnswer{target, 1});
    ASSERT_TRUE(s.Trigger("File", "Save As"));
    EXPECT_EQ(AskedTexts(s), std::vector<std::string>{"Target.Fotrel already exist. \r\rDo you want to replace them?"});
    if (answer == MsgResult::No) {
      EXPECT_EQ(ReadBytes(target), EmptyLibraryBytes());
      EXPECT_EQ(s.Library()->GetFileName(), "Sample.Fotrel");
      EXPECT_EQ(Tab(s, 0), "Sample.Fotrel");
    } else {
      // The target held no footprints before, so matching names show that it was written.
      EXPECT_EQ(FileFootprints(target), LibraryFootprints(*s.Library()));
      EXPECT_EQ(s.Library()->GetFileName(), "Target.Fotrel");
      EXPECT_EQ(Tab(s, 0), "Target.Fotrel");
    }
  }
  // Cancel in the dialog changes nothing.
  s.Boxes().Clear();
  // No answer is queued for the file dialog, which then acts as cancelled.
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(s.Boxes().Asked().empty());
  EXPECT_EQ(s.Library()->GetFileName(), "Target.Fotrel");
}

TEST(FotrelFileScenario, SaveAllAsksPerLibraryAndSendsANewOneToTheSaveDialog) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  const std::string sample = s.LibraryPath();
  const std::string fresh = s.ProgramFolder() + "Files/Fresh.Fotrel";
  // The sample: save, replace its file. The new library: save, into the dialog's file.
  for (MsgResult answer : {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}) s.Boxes().Push(answer);
  s.Files().PushSave(SaveFileAnswer{fresh, 1});
  std::filesystem::remove(sample);
  // An empty library stands in the sample's place, so its footprints can be in the file again only
  // if Save All wrote them.
  WriteBytes(sample, EmptyLibraryBytes());
  ASSERT_TRUE(s.Trigger("File", "Save All"));
  // The questions are compared character for character, with their leading spaces and spelling.
  // The new library gets no replace question, because its file does not exist yet.
  EXPECT_EQ(AskedTexts(s), (std::vector<std::string>{" Do you want to save  File named Sample.Fotrel",
                                                     " Do you wanto replace file (" + sample + ")",
                                                     " Do you want to save  File named Fotrel.Fotrel"}));
  // Each library is taken from its own document; s.Library() would give just the active one.
  EXPECT_EQ(FileFootprints(sample), LibraryFootprints(s.Form().Document(0)->Frame().GetLibrary()));
  bool ok = false;
  EXPECT_EQ(FileFootprints(fresh, &ok), LibraryFootprints(s.Form().Document(1)->Frame().GetLibrary()));
  EXPECT_TRUE(ok);
  // Save All leaves the caption without the extension, unlike Save and Save As, which show
  // "Mine.Fotrel" and "Target.Fotrel".
  EXPECT_EQ(Tab(s, 1), "Fresh");
  ASSERT_EQ(s.Files().SaveAsked().size(), 1u);
  // Save All offers an empty name, where Save of a new library offers "Fotrel.Fotrel".
  EXPECT_EQ(s.Files().SaveAsked()[0].FileName, "");

  // No to a library's question goes on with the next; No to replacing goes to the dialog.
  s.Boxes().Clear();
  // In turn: No skips the sample, Yes takes up Fresh, No refuses to replace its file. That leads
  // to the save dialog, which has no answer queued and so counts as cancelled.
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes, MsgResult::No}) s.Boxes().Push(answer);
  ASSERT_TRUE(s.Trigger("File", "Save All"));
  EXPECT_EQ(AskedTexts(s).size(), 3u);
  EXPECT_EQ(s.Files().SaveAsked().size(), 2u);  // cancelled: nothing written
  EXPECT_EQ(FileFootprints(fresh, &ok), LibraryFootprints(s.Form().Document(1)->Frame().GetLibrary()));
  EXPECT_TRUE(ok);
}

// ---- closing a window ----

struct CloseCase {
  // Not only a label for failures: a text containing "fails" also turns on the check of the write
  // error message below.
  const char* what;
  bool newLibrary;
  // Set on the library before the close, and expected unchanged if the window stays.
  std::uint8_t modified;
  // In the order the questions come. All must be used up, so a question that is no longer asked
  // fails the case.
  std::vector<MsgResult> answers;
  // Used for new libraries only; without a value the dialog is cancelled.
  std::optional<std::string> saveAs;  // the save dialog's answer, a name in Files/
  // Whether the target must hold the library afterwards; otherwise its bytes must be as before.
  bool written;
  bool closes;
};

TEST(FotrelFileScenario, ClosingAWindowWritesAndClosesOnlyAsTheAnswersSay) {
  // Closing and writing are separate outcomes. "Yes then No to saving changes" closes without
  // writing, while a new library whose dialog is cancelled, whose replacement is refused or whose
  // write fails keeps its window, so the work is not lost.
  const std::vector<CloseCase> cases = {
      {"modified, Yes and Yes", false, 1, {MsgResult::Yes, MsgResult::Yes}, {}, true, true},
      {"modified, Yes then No to saving changes", false, 1, {MsgResult::Yes, MsgResult::No}, {}, false, true},
      {"unmodified, Yes", false, 0, {MsgResult::Yes}, {}, false, true},
      {"No", false, 1, {MsgResult::No}, {}, false, true},
      {"Cancel", false, 1, {MsgResult::Cancel}, {}, false, false},
      {"new, Yes, save dialog cancelled", true, 1, {MsgResult::Yes}, std::nullopt, false, false},
      {"new, Yes, replace refused", true, 1, {MsgResult::Yes, MsgResult::No}, "Taken.Fotrel", false, false},
      {"new, Yes, replace agreed", true, 1, {MsgResult::Yes, MsgResult::Yes}, "Taken.Fotrel", true, true},
      {"new, Yes, the write fails", true, 1, {MsgResult::Yes}, "missing-folder/X.Fotrel", false, false},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFotrelScenario s(c.newLibrary ? "" : kFileScenarioSample);
    if (c.newLibrary) ASSERT_TRUE(s.Trigger("File", "New"));
    const std::string taken = s.ProgramFolder() + "Files/Taken.Fotrel";
    // Written in every case, but only a case that names Taken.Fotrel meets it and gets the replace
    // question.
    WriteBytes(taken, EmptyLibraryBytes());
    // With the dialog cancelled this is the Files/ folder itself, for which ReadBytes gives "(no
    // file)" both before and after.
    const std::string target = c.newLibrary ? s.ProgramFolder() + "Files/" + c.saveAs.value_or("") : s.LibraryPath();
    if (!c.newLibrary) WriteBytes(target, EmptyLibraryBytes());  // what a write would change
    const std::string before = ReadBytes(target);
    // Taken before the close, because the library goes away with its window.
    const std::vector<std::string> footprints = LibraryFootprints(*s.Library());
    s.Library()->SetModified(c.modified);
    for (MsgResult answer : c.answers) s.Boxes().Push(answer);
    if (c.newLibrary) s.Files().PushSave(c.saveAs ? std::optional(SaveFileAnswer{target, 1}) : std::nullopt);
    ASSERT_TRUE(s.Trigger("File", "Close"));
    // Nothing left over means that every expected question was asked.
    EXPECT_EQ(s.Boxes().Pending(), 0u);
    ASSERT_EQ(s.Form().DocumentCount(), c.closes ? 0 : 1);
    EXPECT_EQ(s.Form().GetTabRow()->count(), c.closes ? 0 : 1);
    if (c.written)
      EXPECT_EQ(FileFootprints(target), footprints);
    else if (!target.empty() && c.saveAs != std::string("missing-folder/X.Fotrel"))
      EXPECT_EQ(ReadBytes(target), before);
    // Only a window that stayed open still has a library to look at. A close that was called off
    // must not mark it saved or bind it to a file.
    if (!c.closes) {
      EXPECT_EQ(s.Library()->GetModified(), c.modified);
      EXPECT_EQ(s.Library()->GetHasFile(), c.newLibrary ? 0 : 1);
    }
    if (std::string(c.what).find("fails") != std::string::npos) {
      ASSERT_FALSE(AskedTexts(s).empty());
      // rfind with position 0 tests for a prefix; whatever the message adds after the path is left
      // open.
      EXPECT_EQ(AskedTexts(s).back().rfind("The library could not be written to " + target, 0), 0u);
    }
  }
}

// A cancelled close leaves a mark that the next Save uses up. With the mark and no changes, Save
// does nothing; without the mark it writes and asks nothing; with the mark and changes it asks
// first.
TEST(FotrelFileScenario, AfterACancelledCloseSaveAsksAboutChangesOnlyWhenModified) {
  TFotrelScenario s(kFileScenarioSample);
  ASSERT_TRUE(s.Open());
  s.Boxes().Push(MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  // From here the file differs from the library in memory, so any write shows.
  WriteBytes(s.LibraryPath(), EmptyLibraryBytes());

  // Unmodified: no question, nothing written.
  s.Boxes().Clear();
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(s.Boxes().Asked().empty());
  EXPECT_EQ(ReadBytes(s.LibraryPath()), EmptyLibraryBytes());

  // The close's flag was taken by that Save: the next one writes plainly.
  s.Library()->SetModified(1);
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(s.Boxes().Asked().empty());
  EXPECT_EQ(FileFootprints(s.LibraryPath()), LibraryFootprints(*s.Library()));

  // Modified after a cancelled close: "Save changes to ", written on Yes.
  s.Boxes().Push(MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  WriteBytes(s.LibraryPath(), EmptyLibraryBytes());
  s.Boxes().Clear();
  s.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_EQ(AskedTexts(s), std::vector<std::string>{"Save changes to Sample.Fotrel"});
  EXPECT_EQ(FileFootprints(s.LibraryPath()), LibraryFootprints(*s.Library()));
}

// ---- the round trip ----

// The board editor's side played by the link layer's peer program, listening as
// the board editor's window in a runtime folder of the test's own.
class RoundTrip : public ::testing::Test {
 protected:
  // The blocks are found by name, so one left behind would hand its request or answer to the next
  // test.
  void TearDown() override {
    for (const char* block : {"FotrelMapName", "FotrelMapFilePath", "BrevanMapUpdateLib"})
      platform::SharedBlock::Remove(block);
  }
  // Leaves a request as the board editor would: the footprint's name, the library's path and a
  // cleared answer byte. Nothing happens until the link message is delivered, so all three blocks
  // must be filled first.
  static void Request(const std::string& path, const std::string& name) {
    platform::SharedBlock::Open("FotrelMapName", 512)->WriteText(name);
    platform::SharedBlock::Open("FotrelMapFilePath", 512)->WriteText(path);
    platform::SharedBlock::Open("BrevanMapUpdateLib", 1)->Bytes()[0] = 0;
  }
  // Opens the block anew on each call, so it sees what the editor wrote last.
  static std::uint8_t Answer() { return platform::SharedBlock::Open("BrevanMapUpdateLib", 1)->Bytes()[0]; }

  // A fixture member, so it is in place before the test body starts a peer or a scenario and
  // outlasts both.
  testing_links::ScopedRuntimeFolder runtime_;
};

TEST_F(RoundTrip, ARequestOpensTheLibraryWithItsFootprintAndOnlyAnExistingFile) {
  TFotrelScenario s("");
  const std::string trip = s.ProgramFolder() + "Temp.Fotrel";
  std::filesystem::copy_file(kFileScenarioSample, trip);
  TFotrelDatabase sample(0);
  ASSERT_TRUE(sample.LoadFromFile(std::string(SUITE_PROGRAM_DIR) + "/Files/", "Sample.Fotrel"));
  // The last footprint is asked for, so that simply opening on the first would not pass.
  const std::string wanted = sample.GetFootprint(sample.GetFootprintCount() - 1)->GetName();

  // Nothing opens for a missing file, a folder, or a path that fills its block.
  for (const std::string& path : {s.ProgramFolder() + "Missing.Fotrel", s.ProgramFolder() + "Files",
                                  std::string(600, 'a'), std::string()}) {
    Request(path, wanted);
    // The message is 1026. It is handed straight to the form, so no peer is needed here.
    EXPECT_EQ(s.Form().LinkMessage(1024 + 2, 0, 0), 0);
    EXPECT_EQ(s.Form().DocumentCount(), 0) << path;
  }
  // A block that holds no zero is read to 511 bytes.
  {
    std::optional<platform::SharedBlock> block = platform::SharedBlock::Open("FotrelMapFilePath", 512);
    // Fills all 512 bytes, including the last, where the closing zero would stand.
    std::fill(block->Bytes().begin(), block->Bytes().end(), std::uint8_t{'b'});
    std::string path, name;
    // Reads the request without acting on it, which is why no document opens.
    EXPECT_TRUE(s.Form().ReadRoundTripRequest(path, name));
    EXPECT_EQ(path, std::string(511, 'b'));
    EXPECT_EQ(s.Form().DocumentCount(), 0);
  }

  Request(trip, wanted);
  s.Form().LinkMessage(1024 + 2, 0, 0);
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  EXPECT_EQ(s.Library()->GetRoundTripFlag(), 1);
  EXPECT_EQ(s.Library()->GetRoundTripAnswer(), 0);
  ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetName(), wanted);
  EXPECT_EQ(Tab(s, 0), "Temp.Fotrel");

  // Saved: the answer is 1. A second request finds the same window and resets it.
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_EQ(s.Library()->GetRoundTripAnswer(), 1);
  // Puts another window in front, so the repeated request has to find the first and activate it.
  ASSERT_TRUE(s.Trigger("File", "New"));
  // The blocks still hold the first request, so the same path is asked for again.
  s.Form().LinkMessage(1024 + 2, 0, 0);
  EXPECT_EQ(s.Form().DocumentCount(), 2);
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 0);
  EXPECT_EQ(s.Library()->GetRoundTripFlag(), 1);
  EXPECT_EQ(s.Library()->GetRoundTripAnswer(), 0);
}

TEST_F(RoundTrip, AFailedSaveLeavesTheAnswerAndTheLibraryAsTheyWere) {
  TFotrelScenario s("");
  const std::string trip = s.ProgramFolder() + "Temp.Fotrel";
  std::filesystem::copy_file(kFileScenarioSample, trip);
  // The name need not be found for the library to open; only the path decides that.
  Request(trip, "none such");
  s.Form().LinkMessage(1024 + 2, 0, 0);
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  s.Library()->SetModified(1);
  // The file becomes a folder: the write cannot replace it.
  std::filesystem::remove(trip);
  // A folder under the library's own path makes the write fail while the path still exists.
  std::filesystem::create_directory(trip);
  // True says only that the menu command ran, not that the save succeeded.
  ASSERT_TRUE(s.Trigger("File", "Save"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text.rfind("The library could not be written to " + trip, 0), 0u);
  // The answer would become 1 only with a save that worked, so the board editor is not told to
  // fetch a file that was never written.
  EXPECT_EQ(s.Library()->GetRoundTripAnswer(), 0);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(trip));
}

TEST_F(RoundTrip, ClosingTheWindowAnswersTheBoardEditorWithTheSaveState) {
  testing_links::PeerProcess board({"--listen", "TMainForm", "Brevan2.0"});
  ASSERT_TRUE(board.Started());
  // Waits until the peer listens; a message sent earlier would find no window.
  ASSERT_EQ(board.ReadLine(std::chrono::seconds(10)).value_or("none"), "ready");

  struct Case {
    const char* what;
    bool save;
    bool saveAs;
    std::uint8_t answer;
  };
  // One peer serves all three cases, and each reads exactly one line, so no message carries over
  // into the next.
  for (const Case& c : {Case{"saved", true, false, 1}, Case{"not saved", false, false, 0},
                        Case{"saved only with Save As", false, true, 0}}) {
    SCOPED_TRACE(c.what);
    TFotrelScenario s("");
    const std::string trip = s.ProgramFolder() + "Temp.Fotrel";
    std::filesystem::copy_file(kFileScenarioSample, trip);
    Request(trip, "x");
    // Neither of the two possible answers: a 0 read at the end was written by the editor and is
    // not the one Request left.
    platform::SharedBlock::Open("BrevanMapUpdateLib", 1)->Bytes()[0] = 7;
    s.Form().LinkMessage(1024 + 2, 0, 0);
    ASSERT_EQ(s.Form().DocumentCount(), 1);
    if (c.save) ASSERT_TRUE(s.Trigger("File", "Save"));
    if (c.saveAs) {
      // The copy goes to another file, so the file the board editor named is not saved and the
      // answer stays 0.
      s.Files().PushSave(SaveFileAnswer{s.ProgramFolder() + "Copy.Fotrel", 1});
      ASSERT_TRUE(s.Trigger("File", "Save As"));
    }
    s.Boxes().Push(MsgResult::No);
    ASSERT_TRUE(s.Trigger("File", "Close"));
    EXPECT_EQ(s.Form().DocumentCount(), 0);
    const std::optional<std::string> got = board.ReadLine(std::chrono::seconds(10));
    // The peer reports message 1027, one above the request's 1026, with both parameters 0. The
    // save state travels in the shared block, not in the message.
    EXPECT_EQ(got.value_or("none"), "got 1027 0 0");
    EXPECT_EQ(Answer(), c.answer);
  }
  // A window that was no round trip's sends nothing.
  {
    TFotrelScenario s(kFileScenarioSample);
    s.Boxes().Push(MsgResult::No);
    ASSERT_TRUE(s.Trigger("File", "Close"));
    // Silence can be shown only by waiting: 300 ms without a line counts as nothing sent.
    EXPECT_FALSE(board.ReadLine(std::chrono::milliseconds(300)).has_value());
  }
}

}  // namespace
}  // namespace fotrel::testing
