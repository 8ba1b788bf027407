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
#include "libraries/footprint/editor/FotrelChooseDialog.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/FotrelFootprintForm.h"
#include "libraries/footprint/editor/FotrelPadDialog.h"
#include "libraries/footprint/editor/FotrelPrimitiveDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/UndoReplay.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"

namespace fotrel {
namespace dialog_tests {

constexpr std::int32_t kMil = 10000;
constexpr std::int32_t kMm = 393700;

void EnsureDialogTestApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "fotrel_editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// A frame over a main window's settings holder with one new footprint.
class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureDialogTestApp();
    folder_ = std::filesystem::temp_directory_path() /
              ("fotrel_dialogs_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "System" / "languages");
    form_ = std::make_unique<TMainForm>(QStringList{}, false, folder_.string() + "/");
    frame_ = std::make_unique<TImgFotrelFrame>();
    padList_ = std::make_unique<QTreeWidget>();
    frame_->SetPadList(padList_.get());
    frame_->FotrelPanelResize(400, 300);
    frame_->InitLibrary(form_->GetFilesystem());
    frame_->BindDrawGlobals();
    frame_->NewFootprint();
    fp_ = frame_->GetOperateFootPrint();
    ASSERT_NE(fp_, nullptr);
  }
  void TearDown() override {
    frame_.reset();
    form_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  board::TLayerStack& Layers() { return frame_->GetLibrary().GetLayerStack(); }

  // Pads 1..4 sharing the first one's pad stack, pad 5 with one of its own; pad k
  // at (k * 100 mil, 0), numbered k, named "Pk". The shared pad stack: hole 25 mil,
  // one shape of 62 by 62 mil.
  void MakeSharedPads() {
    for (int k = 1; k <= 5; ++k) {
      board::TPad* pad = fp_->AddNewPad();
      pad->SetLocation({k * 100 * kMil, 0});
      pad->SetNumber(k);
      pad->SetDesignator("P" + std::to_string(k));
    }
    for (int k = 2; k <= 4; ++k) fp_->GetPad(k - 1)->SetPadStackId(fp_->GetPad(0)->GetPadStackId());
    // Pad 5's own pad stack differs from the shared one.
    fp_->GetPad(4)->GetPadModule()->SetHoleSize(300000);
  }

  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler boxScope_{&boxes_};
  platform::RecordedCursorService pointer_;
  platform::ScopedCursorService pointerScope_{&pointer_};
  std::filesystem::path folder_;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<QTreeWidget> padList_;
  std::unique_ptr<TImgFotrelFrame> frame_;
  board::TFootprint* fp_ = nullptr;
};

// ---- the pad dialog's OK ----

struct PadCase {
  const char* Name;
  std::int32_t Unit;
  int PadIndex;                               // the edited pad
  std::map<std::string, QString> Edits;       // edit box name -> text
  std::function<void(TFrmPadDialog&)> Click;  // clicks before OK
  std::vector<platform::MsgResult> Answers;
  int Accepted;                               // the dialog's result
  std::int32_t Result;
  std::vector<std::string> Messages;          // texts of the boxes shown
  bool OwnStack;                              // the copy bound to another pad stack
  std::function<void(const board::TPad&, const board::TPadModule&)> Check;
};

TEST_F(DialogFixture, PadDialogOkDecidesHowFarTheEditReaches) {
  const std::string share = TFrmPadDialog::kChangeAllText;
  const std::string noShape = TFrmPadDialog::kNoShapeText;
  using R = platform::MsgResult;
  const std::vector<PadCase> cases = {
      {"designator only", kMil, 0, {{"DesignatorEdit", "A1"}}, nullptr, {}, QDialog::Accepted, 1, {}, false,
       [](const board::TPad& p, const board::TPadModule&) { EXPECT_EQ(p.GetDesignator(), "A1"); }},
      {"nothing changed", kMil, 0, {}, nullptr, {}, QDialog::Rejected, 0, {}, false, nullptr},
      // The shown millimetres are rounded: untouched boxes must not move the pad.
      {"nothing changed in mm", kMm, 0, {}, nullptr, {}, QDialog::Rejected, 0, {}, false, nullptr},
      {"number and location", kMil, 4, {{"NumberEdit", "9"}, {"LocationXEdit", "-12.5"}}, nullptr, {},
       QDialog::Accepted, 1, {}, false,
       [](const board::TPad& p, const board::TPadModule&) {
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
         d.SMDCheckBox->click();
         EXPECT_TRUE(d.SimpleRadioButton->isChecked());
         EXPECT_FALSE(d.TopMiddleBottomRadioButton->isEnabled());
         EXPECT_FALSE(d.FullStackRadioButton->isEnabled());
       },
       {}, QDialog::Accepted, 1, {}, true,
       [](const board::TPad&, const board::TPadModule& s) {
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
      {"no shape and no hole", kMil, 4, {{"TopXSizeEdit", "0"}, {"HoleSizeEdit", "0"}}, nullptr, {},
       QDialog::Rejected, 0, {noShape}, false, nullptr},
      {"no shape and no hole, designator kept", kMil, 4,
       {{"TopXSizeEdit", "0"}, {"HoleSizeEdit", "0"}, {"DesignatorEdit", "Q"}}, nullptr, {}, QDialog::Accepted, 1,
       {noShape}, false,
       [](const board::TPad& p, const board::TPadModule&) { EXPECT_EQ(p.GetDesignator(), "Q"); }},
  };
  MakeSharedPads();
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.Clear();
    for (R answer : c.Answers) boxes_.Push(answer);
    const board::TPad* real = fp_->GetPad(c.PadIndex);
    const std::int32_t stacksBefore = fp_->GetPadModuleSystem().GetCount();
    board::TPad copy(&fp_->GetPadModuleSystem());
    copy.TBasePad::Assign(real);
    copy.SetPadStackId(real->GetPadStackId());
    {
      TFrmPadDialog dialog;
      dialog.Setup(&copy, c.Unit, "English", fp_, &Layers());
      for (const auto& [name, text] : c.Edits) {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromStdString(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
      }
      if (c.Click) c.Click(dialog);
      dialog.OkButton->click();
      EXPECT_EQ(dialog.result(), c.Accepted);
      EXPECT_EQ(dialog.Result(), c.Result);
    }
    std::vector<std::string> shown;
    for (const auto& request : boxes_.Asked()) shown.push_back(request.Text);
    EXPECT_EQ(shown, c.Messages);
    EXPECT_EQ(boxes_.Pending(), 0u);
    EXPECT_EQ(copy.GetPadStackId() != real->GetPadStackId(), c.OwnStack);
    if (!c.OwnStack) EXPECT_EQ(fp_->GetPadModuleSystem().GetCount(), stacksBefore);
    // The real pad and its pad stack are never touched by the dialog.
    EXPECT_EQ(real->GetDesignator(), "P" + std::to_string(c.PadIndex + 1));
    if (c.Check) c.Check(copy, *copy.GetPadModule());
  }
  // The shared pad stack itself was never written.
  const board::TPadModule* shared = fp_->GetPad(0)->GetPadModule();
  EXPECT_EQ(shared->GetHoleSize(), 250000);
  EXPECT_EQ(shared->GetOffsetX(), 0);
  EXPECT_EQ(fp_->CountPadsOfPadModule(shared->GetId()), 4);
}

TEST_F(DialogFixture, PadDialogModesShowTheirRows) {
  MakeSharedPads();
  board::TPad copy(&fp_->GetPadModuleSystem());
  copy.TBasePad::Assign(fp_->GetPad(0));
  copy.SetPadStackId(fp_->GetPad(0)->GetPadStackId());
  TFrmPadDialog dialog;
  dialog.Setup(&copy, kMil, "English", fp_, &Layers());
  dialog.show();
  EXPECT_TRUE(dialog.XSizeLabel->isVisible());
  EXPECT_FALSE(dialog.TopLabel->isVisible());
  EXPECT_FALSE(dialog.EditFullPadLayerDefinitionButton->isEnabled());
  dialog.TopMiddleBottomRadioButton->click();
  EXPECT_TRUE(dialog.TopLabel->isVisible());
  EXPECT_TRUE(dialog.BottonXEdit->isVisible());
  dialog.FullStackRadioButton->click();
  EXPECT_FALSE(dialog.XSizeLabel->isVisible());
  EXPECT_TRUE(dialog.EditFullPadLayerDefinitionButton->isEnabled());
  dialog.SimpleRadioButton->click();
  EXPECT_TRUE(dialog.XSizeLabel->isVisible());
  EXPECT_TRUE(dialog.TopXSizeEdit->isVisible());
  EXPECT_FALSE(dialog.MiddleXSizeEdit->isVisible());
  // Unchecking SMD gives the other modes back.
  dialog.SMDCheckBox->click();
  dialog.SMDCheckBox->click();
  EXPECT_TRUE(dialog.TopMiddleBottomRadioButton->isEnabled());
  EXPECT_TRUE(dialog.FullStackRadioButton->isEnabled());
  // Cancel writes nothing.
  dialog.CancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(copy.GetPadStackId(), fp_->GetPad(0)->GetPadStackId());
}

// ---- the frame's pad properties ----

// Answers the pad dialog with a script; the other dialogs stay the real ones.
class ScriptedPadDialogs : public TFotrelDialogs {
 public:
  using TFotrelDialogs::TFotrelDialogs;
  std::function<std::int32_t(board::TPad&, board::TFootprint&)> Pad;
  std::int32_t EditPad(board::TPad& pad, board::TFootprint& footprint, std::int32_t unitFactor,
                       const board::TLayerStack& layers, std::string_view language) override {
    return Pad ? Pad(pad, footprint) : TFotrelDialogs::EditPad(pad, footprint, unitFactor, layers, language);
  }
};

// What the frame does with the dialog's answer: the pad found by its identifier
// even when the dialog renamed it onto another pad's number and designator; the
// group value is the number of records written, whatever the answer claimed.
TEST_F(DialogFixture, PadPropertiesWriteThePadByItsIdentifier) {
  struct Case {
    const char* Name;
    std::int32_t Answer;
    bool NewStack;
    std::int32_t Records;  // also the group value
  };
  const Case cases[] = {
      {"change all, renamed onto pad 5", 4, true, 4},
      {"change all, an answer above the count", 9, true, 4},
      {"this pad only", 1, true, 1},
      {"renamed only", 1, false, 1},
      {"cancelled", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fp_->Clear();
    frame_->SelectFootprintByID(fp_->GetId());
    MakeSharedPads();
    frame_->GetLibrary().SetModified(0);
    const std::int32_t shared = fp_->GetPad(1)->GetPadStackId();
    const std::int32_t fifthStack = fp_->GetPad(4)->GetPadStackId();
    std::int32_t newStack = shared;
    auto dialogs = std::make_shared<ScriptedPadDialogs>(*frame_);
    dialogs->Pad = [&](board::TPad& pad, board::TFootprint& footprint) {
      // The dialog names pad 2 as pad 5 is named, and gives it a bigger hole.
      pad.SetNumber(5);
      pad.SetDesignator("P5");
      pad.SetLocation({0, 50 * kMil});
      if (c.NewStack) {
        board::TPadModule stack;
        stack.Assign(pad.GetPadModule());
        stack.SetHoleSize(400000);
        newStack = footprint.GetPadModuleId(&stack);
        pad.SetPadStackId(newStack);
      }
      return c.Answer;
    };
    frame_->SetDialogs(dialogs);
    const std::int32_t padId = fp_->GetPad(1)->GetId();
    TCommandManger& log = frame_->GetUndoLog();
    log.Clear();
    EXPECT_EQ(frame_->EditPad(padId), c.Records);
    ASSERT_EQ(log.GetCommandCount(), c.Records);
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
      EXPECT_EQ(log.GetCommand(i)->Code, CommandCode(ctModified, ckPad));
      EXPECT_EQ(log.GetCommand(i)->Group, c.Records);
    }
    EXPECT_EQ(frame_->GetLibrary().GetModified(), c.Records > 0 ? 1 : 0);
    const board::TPad* edited = fp_->FindPadById(padId);
    const board::TPad* fifth = fp_->GetPad(4);
    // Pad 5 keeps its own fields and pad stack whatever pad 2 was renamed to.
    EXPECT_EQ(fifth->GetDesignator(), "P5");
    EXPECT_EQ(fifth->GetLocation(), (TPoint{500 * kMil, 0}));
    EXPECT_EQ(fifth->GetPadStackId(), fifthStack);
    if (c.Records == 0) {
      EXPECT_EQ(edited->GetDesignator(), "P2");
      EXPECT_EQ(edited->GetPadStackId(), shared);
      continue;
    }
    EXPECT_EQ(edited->GetDesignator(), "P5");
    EXPECT_EQ(edited->GetLocation(), (TPoint{0, 50 * kMil}));
    EXPECT_EQ(edited->GetPadStackId(), newStack);
    for (int k : {0, 2, 3}) {
      const board::TPad* other = fp_->GetPad(k);
      EXPECT_EQ(other->GetDesignator(), "P" + std::to_string(k + 1));
      EXPECT_EQ(other->GetPadStackId(), c.Records > 1 ? newStack : shared) << k;
    }
    // One undo gives every pad back as it was, one redo the edit again.
    EXPECT_EQ(UndoGroup(*fp_, log).Replayed, c.Records);
    for (int k = 0; k < 4; ++k) {
      const board::TPad* pad = fp_->GetPad(k);
      EXPECT_EQ(pad->GetDesignator(), "P" + std::to_string(k + 1));
      EXPECT_EQ(pad->GetNumber(), k + 1);
      EXPECT_EQ(pad->GetLocation(), (TPoint{(k + 1) * 100 * kMil, 0}));
      EXPECT_EQ(pad->GetPadStackId(), shared) << k;
    }
    EXPECT_EQ(fifth->GetPadStackId(), fifthStack);
    EXPECT_EQ(RedoGroup(*fp_, log).Replayed, c.Records);
    EXPECT_EQ(edited->GetDesignator(), "P5");
    EXPECT_EQ(edited->GetPadStackId(), newStack);
  }
}

}  // namespace dialog_tests
}  // namespace fotrel
