// The footprint editor's property dialogs through their own APIs, and the
// frame's pad properties with "change all" through a scripted dialog object.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "libraries/footprint/editor/FotrelChooseDialog.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/FotrelFootprintForm.h"
#include "libraries/footprint/editor/FotrelPadDialog.h"
#include "libraries/footprint/editor/FotrelPrimitiveDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/tests/FrameTestBase.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/UndoReplay.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace fotrel {
namespace dialog_tests {

// Stored coordinates and sizes are integers, and this factor turns a text in mils into them:
// "-12.5" in an edit box becomes -125000.
constexpr std::int32_t kMil = 10000;
// The same stored unit counted per millimetre, 39.37 mil to 1 mm, so "-2" typed in millimetres
// becomes -787400.
constexpr std::int32_t kMm = 393700;

// A frame over a main window's settings holder with one new footprint.
class DialogFixture : public frame_tests::TFrameTestBase {
 protected:
  // The order matters: the caption tables have to lie in the folder, and the folder has to be the
  // program folder, before the form, the frame or a dialog is built. copy_file creates no
  // directories, so MakeFolder must already have made System/languages.
  void SetUp() override {
    MakeFolder("fotrel_dialogs_");
    // The dialogs read their captions from the program folder's tables.
    for (const char* table : {"Tessaravonk_English.cap", "Orvellianth_English.cap"})
      std::filesystem::copy_file(std::filesystem::path(SUITE_PROGRAM_DIR) / "System" / "languages" / table,
                                 folder_ / "System" / "languages" / table,
                                 std::filesystem::copy_options::overwrite_existing);
    platform::SetProgramFolder(folder_.string() + "/");
    form_ = std::make_unique<TMainForm>(QStringList{}, false, folder_.string() + "/");
    MakeFrame(400, 300, nullptr);
    frame_->NewFootprint();
    fp_ = frame_->GetOperateFootPrint();
    ASSERT_NE(fp_, nullptr);
  }
  // The base teardown runs while the program folder is still set. The folder is state outside the
  // fixture, so it is reset last to keep it from reaching the next test.
  void TearDown() override {
    TFrameTestBase::TearDown();
    platform::SetProgramFolder("");
  }
  // A reference to the library's own layers, not a copy: hiding a layer through it changes what
  // the dialogs set up with it will list.
  board::TLayerStack& Layers() { return frame_->GetLibrary().GetLayerStack(); }

  // Pads 1..4 sharing the first one's pad stack, pad 5 with one of its own; pad k
  // at (k * 100 mil, 0), numbered k, named "Pk". The shared pad stack: hole 25 mil,
  // one shape of 62 by 62 mil.
  void MakeSharedPads() {
    // Needs an empty footprint: the code below and the tests find pad k at index k - 1. A caller
    // that runs this more than once clears the footprint first.
    for (int k = 1; k <= 5; ++k) {
      board::TPad* pad = fp_->AddNewPad();
      pad->SetLocation({k * 100 * kMil, 0});
      pad->SetNumber(k);
      pad->SetDesignator("P" + std::to_string(k));
    }
    // Binds pads 2 to 4 to the pad stack of pad 1, so that four pads count as its users. Pad 5 is
    // left out and keeps the pad stack it was created with.
    for (int k = 2; k <= 4; ++k) fp_->GetPad(k - 1)->SetPadStackId(fp_->GetPad(0)->GetPadStackId());
    // Pad 5's own pad stack differs from the shared one.
    fp_->GetPad(4)->GetPadModule()->SetHoleSize(300000);
  }

  // Borrowed from the frame's library. A test that adds another footprint must fetch it again,
  // since the frame then edits the new one.
  board::TFootprint* fp_ = nullptr;
};

// ---- the pad dialog's OK ----

struct PadCase {
  const char* Name;
  // Factor between the text of the boxes and the stored integers, kMil or kMm.
  std::int32_t Unit;
  int PadIndex;                               // the edited pad
  std::map<std::string, QString> Edits;       // edit box name -> text
  // Runs while the dialog is still open, after the texts are set, so it can also check the state
  // of the controls. Null when the case needs no clicks.
  std::function<void(TFrmPadDialog&)> Click;  // clicks before OK
  // Queued before the dialog is built. The test expects the queue to be empty afterwards, so an
  // answer that no box asked for fails the case.
  std::vector<platform::MsgResult> Answers;
  int Accepted;                               // the dialog's result
  // How many pads the edit is meant for: 0 when nothing is taken, 1 for this pad only, 4 when
  // "change all" is answered with Yes on the shared pad stack.
  std::int32_t Result;
  std::vector<std::string> Messages;          // texts of the boxes shown
  // Compared by pad stack identifier after OK. Where it is false, the number of pad stacks in the
  // footprint must not have grown either.
  bool OwnStack;                              // the copy bound to another pad stack
  // Gets the edited copy and the pad stack it is bound to after OK, not the pad in the footprint.
  // Null when there is nothing more to check.
  std::function<void(const board::TPad&, const board::TPadModule&)> Check;
};

// Each case edits a fresh copy of a pad, so its pad fields cannot leak into the next case. Pad
// stacks added to the footprint by an accepted edit can remain, which is why their number is read
// anew for every case.
TEST_F(DialogFixture, PadDialogOkDecidesHowFarTheEditReaches) {
  const std::string share = TFrmPadDialog::kChangeAllText;
  const std::string zeroSize = "X-Size: \"0\" is not a length of more than 0";
  using R = platform::MsgResult;
  // Pads 1 to 4 share a pad stack, so changing the hole of pad 1 from 25 to 30 mil raises the
  // question: Yes gives 4, No gives 1. Pad 5 is the only user of its pad stack, so no question
  // comes and the result is 1, yet its copy still moves to another pad stack. An offset of 18.5001
  // mil is 185001 units, one above the limit of 185000, and is turned down without a message.
  const std::vector<PadCase> cases = {
      {"designator only", kMil, 0, {{"DesignatorEdit", "A1"}}, nullptr, {}, QDialog::Accepted, 1, {}, false,
       [](const board::TPad& p, const board::TPadModule&) { EXPECT_EQ(p.GetDesignator(), "A1"); }},
      {"nothing changed", kMil, 0, {}, nullptr, {}, QDialog::Rejected, 0, {}, false, nullptr},
      // The shown millimetres are rounded: untouched boxes must not move the pad.
      {"nothing changed in mm", kMm, 0, {}, nullptr, {}, QDialog::Rejected, 0, {}, false, nullptr},
      {"number and location", kMil, 4, {{"NumberEdit", "9"}, {"LocationXEdit", "-12.5"}}, nullptr, {},
       QDialog::Accepted, 1, {}, false,
       [](const board::TPad& p, const board::TPadModule&) {
         // Both boxes are taken in one OK: the number becomes 9, and X goes from 5000000 to -12.5
         // * 10000 = -125000 while the untouched Y stays 0.
         EXPECT_EQ(p.GetNumber(), 9);
         EXPECT_EQ(p.GetLocation(), (TPoint{-125000, 0}));
       }},
      {"number 0 ignored", kMil, 4, {{"NumberEdit", "0"}}, nullptr, {}, QDialog::Rejected, 0, {}, false, nullptr},
      {"shared by 4, Yes", kMil, 0, {{"HoleSizeEdit", "30"}}, nullptr, {R::Yes}, QDialog::Accepted, 4, {share}, true,
       [](const board::TPad&, const board::TPadModule& s) { EXPECT_EQ(s.GetHoleSize(), 300000); }},
      {"shared by 4, No", kMil, 1, {{"HoleSizeEdit", "20"}}, nullptr, {R::No}, QDialog::Accepted, 1, {share}, true,
       [](const board::TPad&, const board::TPadModule& s) { EXPECT_EQ(s.GetHoleSize(), 200000); }},
      {"own pad stack", kMil, 4, {{"RotationLabelEdit", "90"}}, nullptr, {}, QDialog::Accepted, 1, {}, true,
       [](const board::TPad&, const board::TPadModule& s) { EXPECT_EQ(s.GetRotation(), 900000); }},
      {"rotation over 360 ignored", kMil, 4, {{"RotationLabelEdit", "360.5"}}, nullptr, {}, QDialog::Rejected, 0, {},
       false, nullptr},
      {"SMD forces Simple and no hole", kMil, 4, {},
       [](TFrmPadDialog& d) {
         // The checks after this click run before OK, so they show that the tick itself selects
         // Simple and disables the other two modes.
         d.SMDCheckBox->click();
         EXPECT_TRUE(d.SimpleRadioButton->isChecked());
         EXPECT_FALSE(d.TopMiddleBottomRadioButton->isEnabled());
         EXPECT_FALSE(d.FullStackRadioButton->isEnabled());
       },
       {}, QDialog::Accepted, 1, {}, true,
       [](const board::TPad&, const board::TPadModule& s) {
         // Pad 5 came in with a hole of 300000, so the zero sizes below are the work of the tick
         // and not values that were there before.
         EXPECT_EQ(s.GetIsSMD(), 1);
         EXPECT_EQ(s.GetStackMode(), 1);
         EXPECT_EQ(s.GetHoleSize(), 0);
         EXPECT_EQ(s.GetHoleYSize(), 0);
       }},
      // Room for the offset: round(620000 / 2) - round(250000 / 2) = 185000.
      {"offset X at the limit", kMil, 0, {{"OfferXEdit", "-18.5"}}, nullptr, {R::Yes}, QDialog::Accepted, 4, {share},
       true, [](const board::TPad&, const board::TPadModule& s) { EXPECT_EQ(s.GetOffsetX(), -185000); }},
      {"offset X one unit over", kMil, 0, {{"OfferXEdit", "18.5001"}}, nullptr, {}, QDialog::Rejected, 0, {}, false,
       nullptr},
      {"offset Y at the limit", kMil, 0, {{"OfferEditY", "18.5"}}, nullptr, {R::No}, QDialog::Accepted, 1, {share},
       true, [](const board::TPad&, const board::TPadModule& s) { EXPECT_EQ(s.GetOffsetY(), 185000); }},
      // A shape's size of 0 is refused before anything is stored, the designator too.
      {"no shape and no hole", kMil, 4, {{"TopXSizeEdit", "0"}, {"HoleSizeEdit", "0"}}, nullptr, {},
       QDialog::Rejected, 0, {zeroSize}, false, nullptr},
      {"no shape and no hole, designator not taken", kMil, 4,
       {{"TopXSizeEdit", "0"}, {"HoleSizeEdit", "0"}, {"DesignatorEdit", "Q"}}, nullptr, {}, QDialog::Rejected, 0,
       {zeroSize}, false,
       [](const board::TPad& p, const board::TPadModule&) { EXPECT_EQ(p.GetDesignator(), "P5"); }},
      {"no hole beside a shape", kMil, 4, {{"HoleSizeEdit", "0"}}, nullptr, {}, QDialog::Accepted, 1, {}, true,
       [](const board::TPad&, const board::TPadModule& s) { EXPECT_EQ(s.GetHoleSize(), 0); }},
  };
  // Built once for all cases. The checks after the loop rely on this, because they look at the
  // shared pad stack after every edit has been tried on it.
  MakeSharedPads();
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the boxes recorded by the case before, since the texts shown are compared as a whole
    // list.
    boxes_.Clear();
    for (R answer : c.Answers) boxes_.Push(answer);
    const board::TPad* real = fp_->GetPad(c.PadIndex);
    // Baseline for the cases in which no new pad stack may appear.
    const std::int32_t stacksBefore = fp_->GetPadModuleSystem().GetCount();
    // The copy is not a pad of the footprint but uses the footprint's pad stacks, so an identifier
    // means the same for both. The base fields are assigned first and the pad stack is bound in a
    // step of its own; the comparison of identifiers below needs both pads to start on the same
    // one.
    board::TPad copy(&fp_->GetPadModuleSystem());
    copy.TBasePad::Assign(real);
    copy.SetPadStackId(real->GetPadStackId());
    {
      // The inner scope ends the dialog before the copy is examined, so both of its results have
      // to be read inside.
      TFrmPadDialog dialog;
      // Setup comes before the edits, because it fills the boxes from the pad and would replace
      // any text set earlier.
      dialog.Setup(&copy, c.Unit, "English", fp_, &Layers());
      for (const auto& [name, text] : c.Edits) {
        // The keys of Edits are Qt object names. A misspelt one stops the test here instead of
        // leaving a case that edits nothing.
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromStdString(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
      }
      if (c.Click) c.Click(dialog);
      // The click runs the whole OK handling before it returns, without the dialog being shown or
      // executed, so the results can be read on the next lines.
      dialog.OkButton->click();
      EXPECT_EQ(dialog.result(), c.Accepted);
      // Result() is the dialog's own count of pads to change; result() above is Qt's accepted or
      // rejected code.
      EXPECT_EQ(dialog.Result(), c.Result);
    }
    std::vector<std::string> shown;
    for (const auto& request : boxes_.Asked()) shown.push_back(request.Text);
    // Compares text and order, so a missing box and an extra one both fail.
    EXPECT_EQ(shown, c.Messages);
    EXPECT_EQ(boxes_.Pending(), 0u);
    EXPECT_EQ(copy.GetPadStackId() != real->GetPadStackId(), c.OwnStack);
    // Checked only here because an edit that binds the copy to another pad stack may add one to
    // the footprint.
    if (!c.OwnStack) EXPECT_EQ(fp_->GetPadModuleSystem().GetCount(), stacksBefore);
    // The real pad and its pad stack are never touched by the dialog.
    EXPECT_EQ(real->GetDesignator(), "P" + std::to_string(c.PadIndex + 1));
    if (c.Check) c.Check(copy, *copy.GetPadModule());
  }
  // The shared pad stack itself was never written.
  const board::TPadModule* shared = fp_->GetPad(0)->GetPadModule();
  // The cases asked for holes of 30 and 20 mil on this pad stack, and it still holds the 25 mil it
  // started with.
  EXPECT_EQ(shared->GetHoleSize(), 250000);
  EXPECT_EQ(shared->GetOffsetX(), 0);
  // Still four users, even after the cases answered with Yes: the dialog only reports that all
  // four are meant, and rebinding the other pads is left to the frame's EditPad.
  EXPECT_EQ(fp_->CountPadsOfPadModule(shared->GetId()), 4);
}

// Follows one dialog through its three modes in turn, so each group of checks depends on the
// clicks before it.
TEST_F(DialogFixture, PadDialogModesShowTheirRows) {
  MakeSharedPads();
  board::TPad copy(&fp_->GetPadModuleSystem());
  copy.TBasePad::Assign(fp_->GetPad(0));
  copy.SetPadStackId(fp_->GetPad(0)->GetPadStackId());
  TFrmPadDialog dialog;
  dialog.Setup(&copy, kMil, "English", fp_, &Layers());
  // Needed for the checks below: Qt reports a child widget as not visible as long as its window
  // has not been shown.
  dialog.show();
  EXPECT_TRUE(dialog.XSizeLabel->isVisible());
  EXPECT_FALSE(dialog.TopLabel->isVisible());
  // The layer definition button is enabled only once Full Stack is chosen; the dialog opens here
  // in Simple mode.
  EXPECT_FALSE(dialog.EditFullPadLayerDefinitionButton->isEnabled());
  dialog.TopMiddleBottomRadioButton->click();
  EXPECT_TRUE(dialog.TopLabel->isVisible());
  EXPECT_TRUE(dialog.BottonXEdit->isVisible());
  dialog.FullStackRadioButton->click();
  // In full stack mode the size rows give way to the button, since sizes are then set per layer.
  EXPECT_FALSE(dialog.XSizeLabel->isVisible());
  EXPECT_TRUE(dialog.EditFullPadLayerDefinitionButton->isEnabled());
  dialog.SimpleRadioButton->click();
  EXPECT_TRUE(dialog.XSizeLabel->isVisible());
  EXPECT_TRUE(dialog.TopXSizeEdit->isVisible());
  EXPECT_FALSE(dialog.MiddleXSizeEdit->isVisible());
  // Unchecking SMD gives the other modes back.
  dialog.SMDCheckBox->click();
  // The second click takes the tick off again. The first one disabled both modes, as the OK cases
  // above check.
  dialog.SMDCheckBox->click();
  EXPECT_TRUE(dialog.TopMiddleBottomRadioButton->isEnabled());
  EXPECT_TRUE(dialog.FullStackRadioButton->isEnabled());
  // Cancel writes nothing.
  dialog.CancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The modes were switched several times before Cancel, yet the copy is still bound to the pad
  // stack it came with.
  EXPECT_EQ(copy.GetPadStackId(), fp_->GetPad(0)->GetPadStackId());
}

// ---- the frame's pad properties ----

// Answers the pad dialog with a script; the other dialogs stay the real ones.
class ScriptedPadDialogs : public TFotrelDialogs {
 public:
  using TFotrelDialogs::TFotrelDialogs;
  // Plays the user: it may change the pad it is given and returns the number of pads meant, with 0
  // for cancel. While it is empty, the real pad dialog is used.
  std::function<std::int32_t(board::TPad&, board::TFootprint&)> Pad;
  // Only the pad and the footprint are handed to the script; unit, layers and language matter just
  // for the fall back to the real dialog.
  std::int32_t EditPad(board::TPad& pad, board::TFootprint& footprint, std::int32_t unitFactor,
                       const board::TLayerStack& layers, std::string_view language) override {
    return Pad ? Pad(pad, footprint) : TFotrelDialogs::EditPad(pad, footprint, unitFactor, layers, language);
  }
};

// What the frame does with the dialog's answer: the pad found by its identifier
// even when the dialog renamed it onto another pad's number and designator; the
// group value is the number of records written, whatever the answer claimed.
TEST_F(DialogFixture, PadPropertiesWriteThePadByItsIdentifier) {
  // Pad 2 is edited in every case and renamed onto pad 5, so a frame that looked the pad up by
  // number or designator could write the wrong one.
  struct Case {
    const char* Name;
    // What the script returns, which may exceed the number of pads that share the pad stack.
    std::int32_t Answer;
    // Whether the script also binds its pad to a new pad stack with a hole of 40 mil.
    bool NewStack;
    std::int32_t Records;  // also the group value
  };
  // With four users of the pad stack, an answer of 9 still gives 4 records. In the cancelled case
  // the script changes its pad and adds a pad stack, and none of that may reach the edited pad.
  const Case cases[] = {
      {"change all, renamed onto pad 5", 4, true, 4},
      {"change all, an answer above the count", 9, true, 4},
      {"this pad only", 1, true, 1},
      {"renamed only", 1, false, 1},
      {"cancelled", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts again from an empty footprint, as MakeSharedPads finds its pads by index
    // from 0.
    fp_->Clear();
    frame_->SelectFootprintByID(fp_->GetId());
    MakeSharedPads();
    // Cleared after the pads are built, so that the flag read further down tells about EditPad
    // alone.
    frame_->GetLibrary().SetModified(0);
    const std::int32_t shared = fp_->GetPad(1)->GetPadStackId();
    const std::int32_t fifthStack = fp_->GetPad(4)->GetPadStackId();
    // Starts as the shared pad stack, so in the case that only renames, the later checks expect
    // the pad stack to be unchanged.
    std::int32_t newStack = shared;
    auto dialogs = std::make_shared<ScriptedPadDialogs>(*frame_);
    // Captures locals of this turn of the loop by reference, so it is valid only until the turn
    // ends; the next turn installs a new object before calling EditPad.
    dialogs->Pad = [&](board::TPad& pad, board::TFootprint& footprint) {
      // The dialog names pad 2 as pad 5 is named, and gives it a bigger hole.
      pad.SetNumber(5);
      pad.SetDesignator("P5");
      pad.SetLocation({0, 50 * kMil});
      if (c.NewStack) {
        // A local working copy with a bigger hole. GetPadModuleId turns it into an identifier
        // within the footprint, and that identifier is what the pad is bound to.
        board::TPadModule stack;
        stack.Assign(pad.GetPadModule());
        stack.SetHoleSize(400000);
        newStack = footprint.GetPadModuleId(&stack);
        pad.SetPadStackId(newStack);
      }
      return c.Answer;
    };
    frame_->SetDialogs(dialogs);
    // Taken before the edit: once pad 2 carries the name of pad 5, the identifier is the only one
    // of its names that still tells the two apart.
    const std::int32_t padId = fp_->GetPad(1)->GetId();
    TCommandManger& log = frame_->GetUndoLog();
    // Drops earlier records, so the count and the indexes from 0 below cover this edit only.
    log.Clear();
    // EditPad returns the number of records it wrote, not the answer of the dialog: 4 for the
    // answer 9.
    EXPECT_EQ(frame_->EditPad(padId), c.Records);
    ASSERT_EQ(log.GetCommandCount(), c.Records);
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
      EXPECT_EQ(log.GetCommand(i)->Code, CommandCode(ctModified, ckPad));
      // Each record carries the size of its group, which lets one undo step take back all the pads
      // changed together.
      EXPECT_EQ(log.GetCommand(i)->Group, c.Records);
    }
    EXPECT_EQ(frame_->GetLibrary().GetModified(), c.Records > 0 ? 1 : 0);
    // Looked up by identifier again, since two pads may now both be called P5.
    const board::TPad* edited = fp_->FindPadById(padId);
    const board::TPad* fifth = fp_->GetPad(4);
    // Pad 5 keeps its own fields and pad stack whatever pad 2 was renamed to.
    EXPECT_EQ(fifth->GetDesignator(), "P5");
    EXPECT_EQ(fifth->GetLocation(), (TPoint{500 * kMil, 0}));
    EXPECT_EQ(fifth->GetPadStackId(), fifthStack);
    // A cancelled edit leaves no group to undo, so the replay checks are skipped for it.
    if (c.Records == 0) {
      EXPECT_EQ(edited->GetDesignator(), "P2");
      EXPECT_EQ(edited->GetPadStackId(), shared);
      continue;
    }
    EXPECT_EQ(edited->GetDesignator(), "P5");
    EXPECT_EQ(edited->GetLocation(), (TPoint{0, 50 * kMil}));
    EXPECT_EQ(edited->GetPadStackId(), newStack);
    // Indexes of pads 1, 3 and 4, the other users of the shared pad stack. They keep their
    // designators; only the pad stack follows, and only when more than one record was written.
    for (int k : {0, 2, 3}) {
      const board::TPad* other = fp_->GetPad(k);
      EXPECT_EQ(other->GetDesignator(), "P" + std::to_string(k + 1));
      EXPECT_EQ(other->GetPadStackId(), c.Records > 1 ? newStack : shared) << k;
    }
    // One undo gives every pad back as it was, one redo the edit again.
    EXPECT_EQ(UndoGroup(*fp_, log).Replayed, c.Records);
    // Undo must restore the renamed pad in full: index 1 is again P2 with number 2 at (2000000,
    // 0), on the shared pad stack like its three neighbours.
    for (int k = 0; k < 4; ++k) {
      const board::TPad* pad = fp_->GetPad(k);
      EXPECT_EQ(pad->GetDesignator(), "P" + std::to_string(k + 1));
      EXPECT_EQ(pad->GetNumber(), k + 1);
      EXPECT_EQ(pad->GetLocation(), (TPoint{(k + 1) * 100 * kMil, 0}));
      EXPECT_EQ(pad->GetPadStackId(), shared) << k;
    }
    EXPECT_EQ(fifth->GetPadStackId(), fifthStack);
    EXPECT_EQ(RedoGroup(*fp_, log).Replayed, c.Records);
    // The pointer was taken before undo and redo, so this relies on the replay changing the pads
    // in place rather than replacing them.
    EXPECT_EQ(edited->GetDesignator(), "P5");
    EXPECT_EQ(edited->GetPadStackId(), newStack);
  }
}


// Through the default dialog object and RunDialog, on 300 pads of one pad stack:
// "change all" reaches all of them (an answer held in a byte would have wrapped
// to 44), in one group of 300 records that one undo replays.
TEST_F(DialogFixture, ChangeAllReachesMoreThanAByteOfPads) {
  // Chosen above 255, the largest value a byte holds.
  constexpr int kPads = 300;
  for (int k = 0; k < kPads; ++k) {
    board::TPad* pad = fp_->AddNewPad();
    pad->SetLocation({k * 100 * kMil, 0});
    // The first pad keeps the pad stack it was created with, and each later one is bound to that.
    if (k > 0) pad->SetPadStackId(fp_->GetPad(0)->GetPadStackId());
  }
  const std::int32_t shared = fp_->GetPad(0)->GetPadStackId();
  // Makes sure of the starting point: without 300 users of one pad stack, the counts below would
  // prove nothing.
  ASSERT_EQ(fp_->CountPadsOfPadModule(shared), kPads);
  int shown = 0;
  // Stands in for the user at the point where the frame would run the dialog: it gets the real
  // dialog, already set up, fills it in and returns its result code. Both returns have to be of
  // type int, as the lambda's return type is deduced from them.
  frame_->RunDialog = [&](QDialog& dialog) {
    ++shown;
    auto* pad = dynamic_cast<TFrmPadDialog*>(&dialog);
    EXPECT_NE(pad, nullptr);
    if (pad == nullptr) return static_cast<int>(QDialog::Rejected);
    pad->HoleSizeEdit->setText("31");
    // Queued before the click, because the "change all" question is asked while OK is being
    // handled.
    boxes_.Push(platform::MsgResult::Yes);
    pad->OkButton->click();
    return pad->result();
  };
  TCommandManger& log = frame_->GetUndoLog();
  log.Clear();
  // The edit starts from the eighth pad, so the other 299 lie on both sides of it.
  EXPECT_EQ(frame_->EditPad(fp_->GetPad(7)->GetId()), kPads);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(log.GetCommandCount(), kPads);
  EXPECT_EQ(log.GetCommand(0)->Group, kPads);
  // Read from the first pad, which was not the one edited, to show that the change reached the
  // others.
  const std::int32_t changed = fp_->GetPad(0)->GetPadStackId();
  EXPECT_NE(changed, shared);
  EXPECT_EQ(fp_->CountPadsOfPadModule(changed), kPads);
  // "31" in mils is stored as 31 * 10000 = 310000.
  EXPECT_EQ(fp_->GetPad(0)->GetPadModule()->GetHoleSize(), 310000);
  EXPECT_EQ(UndoGroup(*fp_, log).Replayed, kPads);
  // All 300 pads are counted under the old identifier again, so the old pad stack has to outlast
  // the time in which no pad used it.
  EXPECT_EQ(fp_->CountPadsOfPadModule(shared), kPads);
}

// ---- line, full circle and polygon ----

// The fields a dialog may change, in one list per kind: line x1 y1 x2 y2 width
// layer; circle cx cy radius layer; polygon layer.
using Fields = std::vector<std::int32_t>;

struct ShapeCase {
  const char* Name;
  // Selects the dialog to build and the layout of Fields, and with it what an index in Changed
  // means.
  char Kind;  // 'L' line, 'C' circle, 'P' polygon
  std::int32_t Unit;
  bool Hidden;                             // the object lies on a layer not shown
  std::map<std::string, QString> Edits;
  // Row 0 is layer A, where a shape that is not hidden already lies, so 0 can stand for leaving
  // the list alone.
  int PickLayer;                           // 0 none, else the list's row of the layer B
  // True presses OK, false presses Cancel.
  bool Ok;
  // Fields not listed here must come out exactly as they went in.
  std::map<int, std::int32_t> Changed;     // index in Fields -> the value after
};

// Covers what OK leaves alone as much as what it writes: blank boxes, untouched boxes and a layer
// that the list cannot show all have to keep the stored value.
TEST_F(DialogFixture, ShapeDialogsKeepWhatIsLeftEmpty) {
  // A and B: two layers in use and shown; H: one in use that is hidden here.
  std::vector<std::int32_t> shown;
  // Layer codes run from 1 up to and including the count.
  for (std::int32_t code = 1; code <= Layers().GetCount(); ++code)
    if (Layers().IsLayerShown(code)) shown.push_back(code);
  ASSERT_GE(shown.size(), 3u);
  const std::int32_t a = shown[0], b = shown[1], h = shown[2];
  // Hidden only after the shown layers were collected, so the dialogs' list is one shorter than
  // that collection.
  Layers().GetLayer(h)->SetVisible(0);
  const std::string nameB = Layers().GetLayer(b)->GetName();
  // In "line start X, end Y, width" the texts -10, 20 and 1.5 give -100000 at index 0, 200000 at
  // index 3 and 15000 at index 4, while indexes 1, 2 and 5 keep their values. The cancelled line
  // has both a new start X and layer B picked, and neither is taken.
  const std::vector<ShapeCase> cases = {
      {"line untouched", 'L', kMil, false, {}, 0, true, {}},
      {"line untouched in mm", 'L', kMm, false, {}, 0, true, {}},
      {"line with empty edits", 'L', kMm, false,
       {{"StartxEdit", ""}, {"StartYEdit", "  "}, {"EndXEdit", ""}, {"EndYEdit", ""}, {"WidthEdit", " "}}, 0, true, {}},
      {"line start X, end Y, width", 'L', kMil, false,
       {{"StartxEdit", "-10"}, {"EndYEdit", "20"}, {"WidthEdit", "1.5"}}, 0, true,
       {{0, -100000}, {3, 200000}, {4, 15000}}},
      {"line to layer B", 'L', kMil, false, {}, 1, true, {{5, b}}},
      {"line on a hidden layer keeps it", 'L', kMil, true, {}, 0, true, {}},
      {"line cancelled", 'L', kMil, false, {{"StartxEdit", "-10"}}, 1, false, {}},
      {"circle radius only", 'C', kMil, false, {{"RadiusEdit", "5"}, {"LocationXEdit", ""}}, 0, true, {{2, 50000}}},
      {"circle centre in mm", 'C', kMm, false, {{"LocationXEdit", "1"}, {"LocationYEdit", "-2"}}, 0, true,
       {{0, 393700}, {1, -787400}}},
      {"circle untouched in mm", 'C', kMm, false, {}, 0, true, {}},
      {"circle on a hidden layer keeps it", 'C', kMil, true, {}, 0, true, {}},
      {"polygon to layer B", 'P', kMil, false, {}, 1, true, {{0, b}}},
      {"polygon on a hidden layer keeps it", 'P', kMil, true, {}, 0, true, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    board::TPCBLine line;
    // Uneven values on purpose: 123457 units is no short number of millimetres, so a dialog that
    // read rounded text back from an untouched box would shift the point.
    line.SetStartPoint({123457, -98765});
    line.SetEndPoint({-33333, 77777});
    line.SetWidth(12345);
    board::TPCBCircle circle;
    circle.SetCenter({55555, -44444});
    circle.SetRadius(77779);
    board::TPCBPolygon polygon;
    const std::int32_t layer = c.Hidden ? h : a;
    line.SetLayer(layer);
    circle.SetLayer(layer);
    polygon.SetLayer(layer);
    // Reads the shape afresh at each call, so the same lambda gives the state before the dialog
    // and after it.
    const auto fields = [&]() -> Fields {
      if (c.Kind == 'L')
        return {line.GetStartPoint().X, line.GetStartPoint().Y, line.GetEndPoint().X, line.GetEndPoint().Y,
                line.GetWidth(), line.GetLayer()};
      if (c.Kind == 'C') return {circle.GetCenterX(), circle.GetCenterY(), circle.GetRadius(), circle.GetLayer()};
      return {polygon.GetLayer()};
    };
    // Taken before the dialog is built, then overlaid with the changes. Comparing the whole list
    // later also catches a field that changed without being asked to.
    Fields expected = fields();
    for (const auto& [index, value] : c.Changed) expected[static_cast<std::size_t>(index)] = value;

    // The three Setup calls take different arguments, so each dialog is set up under its own type
    // and only then held through the common base for the shared steps.
    std::unique_ptr<TFotrelShapeDialog> dialog;
    if (c.Kind == 'L') {
      auto d = std::make_unique<TFrmLineDialog>();
      d->Setup(&Layers(), &line, "English", c.Unit);
      dialog = std::move(d);
    } else if (c.Kind == 'C') {
      auto d = std::make_unique<TFrmFullCircleDialog>();
      d->Setup(&Layers(), &circle, "English", c.Unit);
      dialog = std::move(d);
    } else {
      auto d = std::make_unique<TFrmPolygonDialog>();
      // No unit is passed, as the layer is the only thing this dialog edits.
      d->Setup(&Layers(), &polygon, "English");
      dialog = std::move(d);
    }
    // The list offers only shown layers; a hidden one leaves it without a selection.
    EXPECT_EQ(dialog->LayerComboBox->count(), static_cast<int>(shown.size()) - 1);
    // Row 0 is layer A. With -1 nothing is selected, and an OK in that state has to keep the
    // hidden layer, as the last check of the case confirms.
    EXPECT_EQ(dialog->LayerComboBox->currentIndex(), c.Hidden ? -1 : 0);
    for (const auto& [name, text] : c.Edits) {
      auto* edit = dialog->findChild<QLineEdit*>(QString::fromStdString(name));
      ASSERT_NE(edit, nullptr) << name;
      edit->setText(text);
    }
    if (c.PickLayer > 0) {
      dialog->LayerComboBox->setCurrentIndex(c.PickLayer);
      // Guards the table itself: row 1 really has to be layer B, or the expected layer code would
      // be wrong.
      EXPECT_EQ(dialog->LayerComboBox->currentText().toStdString(), nameB);
    }
    (c.Ok ? dialog->OkButton : dialog->CancelButton)->click();
    EXPECT_EQ(dialog->result(), c.Ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(fields(), expected);
  }
  // Empty and blank boxes count as no change, so none of the cases may bring up a message.
  EXPECT_TRUE(boxes_.Asked().empty());
}

// ---- the choose dialog ----

TEST_F(DialogFixture, ChooseDialogListsAndNarrowsTheSet) {
  // One footprint with two pads, a line, a polygon and a circle serves all cases; only the set of
  // selected objects is built anew each time.
  board::TPad* first = fp_->AddNewPad();
  first->SetLocation({100000, 200000});
  board::TPad* second = fp_->AddNewPad();
  second->SetLocation({-393700, 12345});
  board::TPCBLine line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({15000, -2500});
  fp_->AddLine(&line);
  board::TPCBPolygon polygon;
  polygon.SetPointCount(6);
  fp_->AddPolygon(&polygon);
  board::TPCBCircle circle;
  circle.SetCenter({787400, 0});
  circle.SetRadius(10000);
  fp_->AddCircle(&circle);

  struct Case {
    const char* Name;
    std::uint8_t Unit;  // the board option's unit: 1 mil, 0 metric
    std::uint8_t WithAll;
    // Counts from 0. With the two extra rows shown, the five objects take 0 to 4, All is 5 and
    // Cancel is 6.
    int Row;            // -1: Esc in the list
    std::vector<std::string> Rows;
    std::vector<std::string> Left;  // the set afterwards, by row text's first word and index
  };
  // The list goes by kind, circle first and pads last, although the set is filled the other way
  // round; within the pads the order of the set is kept.
  const std::vector<std::string> milRows = {
      "Circle     Location(78.74mils,0mils)",
      "Polygon    PointNumber6)",
      "Line    StartPoint:    (0mils,0mils)    EndPoint:    (1.5mils,-0.25mils)",
      "Pad    Location:    (10mils,20mils)",
      "Pad    Location:    (-39.37mils,1.234mils)",  // 1234.5 thousandths, a half to even
  };
  std::vector<std::string> milAll = milRows;
  milAll.push_back("All");
  milAll.push_back("Cancel");
  // Millimetres come with at most four decimals: -2500 units / 393700 = -0.00635 is listed as
  // -0.0064, and 12345 units as 0.0314.
  std::vector<std::string> mmAll = {
      "Circle     Location(2mm,0mm)",
      "Polygon    PointNumber6)",
      "Line    StartPoint:    (0mm,0mm)    EndPoint:    (0.0381mm,-0.0064mm)",
      "Pad    Location:    (0.254mm,0.508mm)",
      "Pad    Location:    (-1mm,0.0314mm)",
      "All",
      "Cancel",
  };
  // Picking an object leaves only that object in the set, All leaves the set as it was, and both
  // Cancel and Esc leave it empty.
  const Case cases[] = {
      {"second pad without All", 1, 0, 4, milRows, {"pad 2"}},
      {"the line", 1, 1, 2, milAll, {"line"}},
      {"All keeps the set", 0, 1, 5, mmAll, {"pad 1", "pad 2", "line", "polygon", "circle"}},
      {"Cancel empties it", 0, 1, 6, mmAll, {}},
      {"Esc empties it", 1, 1, -1, milAll, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    board::TFootprintSelection set;
    // The case before may have taken the marks off, so the footprint is marked selected again
    // before the set is filled.
    fp_->SetSelected(1);
    set.AppendPad(first);
    set.AppendPad(second);
    set.AppendLine(fp_->GetLine(0));
    set.AppendPolygon(fp_->GetPolygon(0));
    set.AppendCircle(fp_->GetCircle(0));
    board::TPCBBoardOption option{board::TPCBBoardOption::kLibraryKind};
    option.SetUnit(c.Unit);
    TFormChooseDialog dialog;
    dialog.Setup(&set, option, c.WithAll);
    EXPECT_EQ(dialog.RowTexts(), c.Rows);
    // The height follows the number of rows, with 10 pixels added once: 5 rows without All, 7 with
    // it.
    EXPECT_EQ(dialog.SelectedListBox->height(), static_cast<int>(c.Rows.size()) * TFormChooseDialog::kItemHeight + 10);
    if (c.Row >= 0) {
      dialog.SelectedListBoxClick(c.Row);
    } else {
      // Sent straight to the list, where the key is handled, and processed before sendEvent
      // returns.
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(dialog.SelectedListBox, &esc);
    }
    std::vector<std::string> left;
    // Pads are told apart by address, so the set must hold the footprint's own objects and not
    // copies of them.
    for (std::int32_t i = 0; i < set.GetPadCount(); ++i) left.push_back(set.GetPad(i) == first ? "pad 1" : "pad 2");
    if (set.GetLineCount() > 0) left.push_back("line");
    if (set.GetPolygonCount() > 0) left.push_back("polygon");
    if (set.GetCircleCount() > 0) left.push_back("circle");
    EXPECT_EQ(left, c.Left);
    // What left the set is no longer marked selected; what stays is.
    EXPECT_EQ(first->GetSelected() == 1, std::count(c.Left.begin(), c.Left.end(), "pad 1") == 1);
    EXPECT_EQ(second->GetSelected() == 1, std::count(c.Left.begin(), c.Left.end(), "pad 2") == 1);
    EXPECT_EQ(fp_->GetLine(0)->GetSelected() == 1, std::count(c.Left.begin(), c.Left.end(), "line") == 1);
    // The set only refers to objects of the footprint. It is emptied before it goes out of scope,
    // and the counts after the loop confirm that the footprint still has its objects for each
    // case.
    set.ForgetAll();
  }
  // Nothing of the footprint was freed or lost.
  EXPECT_EQ(fp_->GetPadCount(), 2);
  // Two pads, a line, a polygon and a circle.
  EXPECT_EQ(fp_->GetObjectCount(), 5);
}

// ---- the footprint form ----

TEST_F(DialogFixture, FootprintFormWritesNameHeightAndDescription) {
  frame_->NewFootprint();  // a second footprint, now the edited one
  // Index 0 is the footprint made in SetUp. It stays in the library to lend its name to the first
  // case.
  board::TFootprint* other = frame_->GetLibrary().GetFootprint(0);
  fp_ = frame_->GetOperateFootPrint();
  ASSERT_NE(fp_, other);
  struct Case {
    const char* Name;
    QString Text[3];  // name, height, description
    bool Enter;       // Enter in place of Ok
    // The value the test sets beforehand, so it survives only if the form did not close.
    int Result;       // -1 still open
    std::string Expected[3];
    bool Message;
  };
  const std::string otherName = other->GetName();
  // A name already in use and an empty name are both accepted. With "12a" the name has been stored
  // by the time the height fails, the height reads 0 and the description is not reached; Ok closes
  // the form even so, while Enter leaves it open.
  const Case cases[] = {
      {"another footprint's name", {QString::fromStdString(otherName), "125", "pins"}, false, QDialog::Accepted,
       {otherName, "125", "pins"}, false},
      {"an empty name", {"", "-7", ""}, true, QDialog::Accepted, {"", "-7", ""}, false},
      {"a height that is no integer, Ok", {"N1", "12a", "d1"}, false, QDialog::Accepted, {"N1", "0", ""}, true},
      {"a height that is no integer, Enter", {"N2", "1.5", "d2"}, true, -1, {"N2", "0", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.Clear();
    // All three fields are reset, so that a value left by the case before cannot pass for one
    // written by this form.
    fp_->SetName("Start");
    fp_->SetHeight(0);
    fp_->SetDescription("");
    TFotrelComponentForm form;
    form.Setup(fp_, "English");
    EXPECT_EQ(form.NameEdit->text(), "Start");
    EXPECT_EQ(form.HeightEdit->text(), "0");
    form.NameEdit->setText(c.Text[0]);
    form.HeightEdit->setText(c.Text[1]);
    form.DescriptionEdit->setText(c.Text[2]);
    // A new QDialog has the result 0, the same as Rejected. Starting from -1 makes a form that is
    // still open differ from one that was rejected.
    form.setResult(-1);
    if (c.Enter)
      form.OkEnterClick();
    else
      form.OkButton->click();
    EXPECT_EQ(form.result(), c.Result);
    EXPECT_EQ(fp_->GetName(), c.Expected[0]);
    EXPECT_EQ(std::to_string(fp_->GetHeight()), c.Expected[1]);
    EXPECT_EQ(fp_->GetDescription(), c.Expected[2]);
    // An ASSERT, because the text of the first box is read right after it and must exist.
    ASSERT_EQ(boxes_.Asked().size(), c.Message ? 1u : 0u);
    if (c.Message)
      EXPECT_EQ(boxes_.Asked()[0].Text, TFotrelComponentForm::NotIntegerText(c.Text[1].toStdString()));
  }
  // Giving the edited footprint the same name must not rename or otherwise touch the name of the
  // first one.
  EXPECT_EQ(other->GetName(), otherName);
}

// The frame's command opens the real form through RunDialog; cancelled, the
// footprint stays and the library still counts as modified.
TEST_F(DialogFixture, ComponentPropertiesMarkTheLibraryModifiedEvenWhenCancelled) {
  int shown = 0;
  // Types a name and then reports a cancel without pressing a button, so the name stays in the
  // form and must not reach the footprint.
  frame_->RunDialog = [&](QDialog& dialog) {
    ++shown;
    auto* form = dynamic_cast<TFotrelComponentForm*>(&dialog);
    EXPECT_NE(form, nullptr);
    if (form != nullptr) form->NameEdit->setText("Never");
    // The frame's cursor keys are off while the dialog runs; the last check of the test sees them
    // switched on again after the cancel.
    EXPECT_EQ(frame_->GetCursorKeysEnabled(), 0);
    return static_cast<int>(QDialog::Rejected);
  };
  const std::string name = fp_->GetName();
  // Cleared first, so that the 1 found afterwards comes from the command itself.
  frame_->GetLibrary().SetModified(0);
  EXPECT_TRUE(frame_->ComponentPropertiesClick());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(fp_->GetName(), name);
  EXPECT_EQ(frame_->GetLibrary().GetModified(), 1);
  EXPECT_EQ(frame_->GetCursorKeysEnabled(), 1);
}

}  // namespace dialog_tests
}  // namespace fotrel
