// The teardrop command on a small board: the options dialog, teardrops added and
// removed as the options and the settings say, and the fitting run after an
// addition when "Auto Adjust" asks for it.

#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "board/editor/dialogs/TeardropCommand.h"
#include "board/editor/dialogs/TeardropOptionsDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Runs `act` on the options dialog that the next step opens.
void WhenOptionsShown(std::function<void(TFrmTeardropOptionsDialog&)> act) {
  // The command opens its dialog modally and does not return until it closes, so the action has to
  // be queued before the command is called. A zero timer fires only once an event loop runs, which
  // here is the dialog's own. The action must close the dialog, by StoreOptions or reject, or the
  // test hangs; it is skipped when the active modal widget is some other dialog.
  QTimer::singleShot(0, [act] {
    if (auto* dialog = dynamic_cast<TFrmTeardropOptionsDialog*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

// Net 1: a 10 mil segment on the top layer from a via of the standard style (62
// mil, round) at the origin; net 2: a segment beside it at `neighbourY`.
class TeardropCommandTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The base SetUp comes first because Folder is used here. The caption file is left empty and
    // is in place before Settings is built on the same folder.
    std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_English.cap") << "";
    Settings = std::make_unique<TFilesystem>(fsmBoardEditor, Folder->Path.string() + "/");
  }
  void TearDown() override {
    // Settings was built on a path inside the fixture's folder, so it goes before the base class
    // tears down.
    Settings.reset();
    DialogTest::TearDown();
  }
  // Builds a track with one segment that shares its ends. The outline and box are updated last,
  // after the ends and width they depend on are set.
  TTrackSeg* Seg(TSingleNet* net, TPoint from, TPoint to) {
    TTrack* track = net->AddNewTrack();
    track->SetStartPoint(from);
    track->SetEndPoint(to);
    TTrackSeg* seg = track->AppendNewSeg();
    seg->SetStartPoint(from);
    seg->SetEndPoint(to);
    seg->SetWidth(100000);
    seg->SetLayer(1);
    seg->SetSeqNo(1);
    seg->UpdateOutline();
    seg->UpdateBox();
    return seg;
  }
  // Returns net 1's segment, whose start lies on the via and whose end is bare. The neighbour runs
  // from -300 to 300 mil, past both sides of the via. At neighbourY 400000 the centre lines are 40
  // mil apart: the via reaches 31 mil up and the neighbour 5 mil down, which leaves a gap of 4
  // mil.
  TTrackSeg* Board(TBrevanDatabase& db, std::int32_t neighbourY) {
    TSingleNet* a = db.GetNetSystem().AddNewNet();
    TSingleNet* b = db.GetNetSystem().AddNewNet();
    TTrackSeg* seg = Seg(a, {0, 0}, {3000000, 0});
    auto via = std::make_unique<TElecVia>();
    via->SetViaGroup(&db.GetViaGroup());
    via->SetPosition({0, 0});
    via->SetNetID(a->GetNetID());
    a->GetTrack(0)->AddViaObject(std::move(via));
    Seg(b, {-3000000, neighbourY}, {3000000, neighbourY});
    db.BindRuleScopes();
    db.ApplyRules();
    return seg;
  }
  std::unique_ptr<TFilesystem> Settings;
};

TEST_F(TeardropCommandTest, OptionsDialogExcludesSelectedOnlyAndStoresOnOk) {
  std::uint8_t pads = 1, vias = 1, add = 1, selected = 0;
  TFrmTeardropOptionsDialog dialog;
  dialog.Init(pads, vias, "English", add, selected);
  EXPECT_TRUE(dialog.AddRadioButton->isChecked());
  // click() acts as the user does and emits clicked, whereas setChecked would only emit the toggle
  // signals.
  dialog.SelectedOnlyCheckBox->click();
  EXPECT_FALSE(dialog.AllPadsCheckBox->isChecked());
  EXPECT_FALSE(dialog.AllViasCheckBox->isChecked());
  dialog.AllViasCheckBox->click();
  EXPECT_FALSE(dialog.SelectedOnlyCheckBox->isChecked());
  dialog.RemoveRadioButton->setChecked(true);
  EXPECT_EQ(pads + vias + add, 3) << "nothing stored before OK";
  // StoreOptions writes the four variables given to Init and accepts the dialog. Pads comes out 0
  // because "selected only" cleared it and only the vias box was ticked again.
  dialog.StoreOptions();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(pads, 0);
  EXPECT_EQ(vias, 1);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(add, 0);
}

TEST_F(TeardropCommandTest, AddedAndRemovedAsTheOptionsAndSettingsSay) {
  struct Case {
    const char* name;
    std::int32_t neighbourY;
    std::uint8_t autoAdjust;
    std::uint8_t style;
    std::uint8_t expected;
  } cases[] = {
      {"far neighbour, fitted", 3000000, 1, 1, 1},
      {"near neighbour, fitted away", 400000, 1, 1, 0},
      {"near neighbour, no fitting", 400000, 0, 1, 1},
      {"arcs", 3000000, 1, 2, 1},
      {"range of sizes, far neighbour", 3000000, 1, 0, 1},
  };
  // The database is new for each case but Settings is shared, so each case sets both teardrop
  // settings itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBrevanDatabase db;
    TErrorSystem errors;
    TTrackSeg* seg = Board(db, c.neighbourY);
    TPCBiniData& ini = Settings->GetPCBiniData();
    ini.SetTeardropAutoAdjust(c.autoAdjust);
    ini.SetTeardropStyle(c.style);
    // The dialog is accepted as it opens and has to mean "add" every time, even though the case
    // before ended with a removal.
    WhenOptionsShown([](TFrmTeardropOptionsDialog& d) { d.StoreOptions(); });
    ASSERT_TRUE(RunTeardropCommand(*Settings, db, errors));
    EXPECT_EQ(seg->GetTearDropAtStart(), c.expected);
    EXPECT_EQ(seg->GetTearDropAtEnd(), 0) << "no pad or via at the far end";
    // Index 1 is the teardrop at the start. Style 2 gives kind 2; styles 0 and 1 both give kind 1.
    if (c.expected == 1) EXPECT_EQ(seg->GetTearDrop(1)->GetKind(), c.style == 2 ? 2 : 1);

    WhenOptionsShown([](TFrmTeardropOptionsDialog& d) {
      d.RemoveRadioButton->setChecked(true);
      d.StoreOptions();
    });
    ASSERT_TRUE(RunTeardropCommand(*Settings, db, errors));
    EXPECT_EQ(seg->GetTearDropAtStart(), 0) << "removed";
  }
}

TEST_F(TeardropCommandTest, CancelChangesNothingAndViasOffLeaveViaEnds) {
  TBrevanDatabase db;
  TErrorSystem errors;
  TTrackSeg* seg = Board(db, 3000000);
  WhenOptionsShown([](TFrmTeardropOptionsDialog& d) { d.reject(); });
  EXPECT_FALSE(RunTeardropCommand(*Settings, db, errors));
  EXPECT_EQ(seg->GetTearDropAtStart(), 0);
  // The command still returns true, since the dialog was accepted, but the segment's only end on a
  // pad or via is the one on the via, so no teardrop appears.
  WhenOptionsShown([](TFrmTeardropOptionsDialog& d) {
    d.AllViasCheckBox->setChecked(false);
    d.StoreOptions();
  });
  EXPECT_TRUE(RunTeardropCommand(*Settings, db, errors));
  EXPECT_EQ(seg->GetTearDropAtStart(), 0);
}

}  // namespace
}  // namespace board
