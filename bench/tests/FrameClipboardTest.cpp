// Copy, cut and paste through the board frame on the kept 1,000-part synthetic
// board: a block of components copied with its connections into a second board
// keeps every object and every joined pad pair (checked here by a union-find of
// our own over the tracks' end pads), plain pastes make designators unique and
// record one undo group, paste arrays are one group that Undo and Redo take
// whole, and the snap-grid dialog sets both steps.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/NetlistDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"
#include "platform/qt/tests/QtTestApp.h"

namespace bench {
namespace {

using board::TImgBrevanFrame;

class FrameClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    Settings = std::make_unique<board::TFilesystem>(board::fsmBoardEditor, Folder.Folder());
    std::string error;
    ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", Description, error)) << error;
    Source = MakeFrame("a");
    bench::BuildSynthBoard(Description, *Source->Database);
    Source->Database->GetNetSystem().ApplyTopologies();
    // The routed copper joined into the connections it carries.
    board::TLogicalPBDataBase(Source->Database.get()).Process(nullptr, 1);
    Target = MakeFrame("b");
  }

  std::unique_ptr<TImgBrevanFrame> MakeFrame(const std::string& name) {
    auto frame = std::make_unique<TImgBrevanFrame>();
    frame->FotrelPanelResize(400, 300);
    frame->BindSettings(Settings.get());
    frame->Database->SetDocumentName(name + ".Brevan");
    return frame;
  }

  board::TPCBComponentClass& All(TImgBrevanFrame& f) { return *f.Database->GetComponentSystem().AllComponents(); }

  // The first `count` components (id above 0) of the frame's board, selected.
  std::vector<board::TPCBComponent*> SelectComponents(TImgBrevanFrame& f, std::int32_t count, std::int32_t from = 0) {
    std::vector<board::TPCBComponent*> list;
    board::TPCBComponentClass& all = All(f);
    for (std::int32_t i = 0; i < all.GetComponentCount() && static_cast<std::int32_t>(list.size()) < count; ++i) {
      board::TPCBComponent* c = all.GetComponent(i);
      if (c->GetID() == 0 || i <= from) continue;
      c->SetSelected(1);
      f.SelectDatabase->AddSelectedComponent(c);
      list.push_back(c);
    }
    return list;
  }

  // Every command of the last group carries the group's size.
  static void ExpectLastGroup(const TImgBrevanFrame& f, std::int32_t size) {
    const std::int32_t n = f.UndoLog->GetCommandCount();
    ASSERT_GE(n, size);
    for (std::int32_t i = n - size; i < n; ++i) EXPECT_EQ(f.UndoLog->GetCommand(i)->GetActionSize(), size) << i;
  }

  board::testing::TTempFolder Folder;
  TSynthDescription Description;
  std::unique_ptr<board::TFilesystem> Settings;
  std::unique_ptr<TImgBrevanFrame> Source;
  std::unique_ptr<TImgBrevanFrame> Target;
};

// Pad pairs joined through tracks, by a union-find over (designator, pad id).
class TJoins {
 public:
  void Join(const std::string& a, const std::string& b) { Parent[Find(a)] = Find(b); }
  std::string Find(const std::string& key) {
    auto it = Parent.find(key);
    if (it == Parent.end()) return Parent[key] = key;
    if (it->second == key) return key;
    return it->second = Find(it->second);
  }

 private:
  std::unordered_map<std::string, std::string> Parent;
};

std::string PadName(const board::TPCBComponentClass& all, const board::TElecPad* pad) {
  const board::TPCBComponent* c = all.FindComponentByID(pad->GetComponentID());
  return (c != nullptr ? c->GetDesignator().GetText() : std::string("?")) + "." + std::to_string(pad->GetPadID());
}

TEST_F(FrameClipboardTest, BlockWithConnectionsCopiedIntoSecondBoardKeepsObjectsAndJoins) {
  const std::vector<board::TPCBComponent*> block = SelectComponents(*Source, 120, 30);
  ASSERT_EQ(block.size(), 120u);
  std::set<std::int32_t> ids;
  for (const board::TPCBComponent* c : block) ids.insert(c->GetID());
  // The joins the block has in the source: tracks with both end pads in it.
  TJoins sourceJoins;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::int32_t tracks = 0;
  std::int32_t figures = 0;
  const board::TNetClass& nets = *Source->Database->GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) {
      const board::TTrack* track = nets.GetNet(n)->GetTrack(t);
      if (track->GetStartPad() == nullptr || track->GetEndPad() == nullptr) continue;
      if (ids.count(track->GetStartPad()->GetComponentID()) == 0 || ids.count(track->GetEndPad()->GetComponentID()) == 0)
        continue;
      ++tracks;
      figures += track->GetSegCount() + track->GetViaCount();
      pairs.emplace_back(PadName(All(*Source), track->GetStartPad()), PadName(All(*Source), track->GetEndPad()));
      sourceJoins.Join(pairs.back().first, pairs.back().second);
    }
  ASSERT_GT(tracks, 20);

  Source->CopySelection(1);
  ASSERT_EQ(Settings->GetClipboardDatabase().GetSelectedComponentCount(), 120);
  EXPECT_EQ(Settings->GetClipboardDatabase().GetSelectedTrackCount(), tracks);
  Source.reset();  // the clipboard outlives the board it was copied from

  const std::int32_t footprintsBefore = Target->Database->GetFootprintLibrary().GetFootprintCount();
  Target->PasteCommand(&Settings->GetClipboardDatabase());
  EXPECT_EQ(Target->EditTool, board::PasteFloating);
  Target->DropPaste();
  // The footprints the second board's library lacked come with the paste.
  const std::int32_t footprintsAdded = Target->Database->GetFootprintLibrary().GetFootprintCount() - footprintsBefore;

  board::TPCBComponentClass& all = All(*Target);
  EXPECT_EQ(all.GetComponentCount(), 121);
  TJoins copyJoins;
  std::int32_t copied = 0;
  std::int32_t copiedFigures = 0;
  const board::TNetClass& copyNets = *Target->Database->GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < copyNets.GetNetCount(); ++n) {
    const board::TSingleNet* net = copyNets.GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const board::TTrack* track = net->GetTrack(t);
      ASSERT_NE(track->GetStartPad(), nullptr);
      ASSERT_NE(track->GetEndPad(), nullptr);
      EXPECT_EQ(track->GetStartPad()->GetNetID(), net->GetNetID());
      EXPECT_EQ(track->GetEndPad()->GetNetID(), net->GetNetID());
      copyJoins.Join(PadName(all, track->GetStartPad()), PadName(all, track->GetEndPad()));
      ++copied;
      copiedFigures += track->GetSegCount() + track->GetViaCount();
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        EXPECT_EQ(track->GetVia(v)->GetViaGroup(), &Target->Database->GetViaGroup());
        EXPECT_NE(Target->Database->GetViaGroup().FindViaByID(track->GetVia(v)->GetStyleID()), nullptr);
      }
    }
  }
  EXPECT_EQ(copied, tracks);
  EXPECT_EQ(copiedFigures, figures);
  EXPECT_GT(figures, tracks);  // routed copper, not only flying lines
  for (const auto& [a, b] : pairs) EXPECT_EQ(copyJoins.Find(a), copyJoins.Find(b)) << a << " " << b;

  // One undo group: the footprints added to the library, the components, the nets
  // and their tracks.
  const std::int32_t group = Target->UndoLog->GetCommandCount();
  ExpectLastGroup(*Target, group);
  EXPECT_EQ(group, footprintsAdded + 120 + copyNets.GetNetCount() - 1 + tracks);
  Target->EditTool = board::EditNone;  // Undo waits for the paste tool's end
  Target->Undo();
  EXPECT_EQ(All(*Target).GetComponentCount(), 1);
  EXPECT_EQ(Target->Database->GetFootprintLibrary().GetFootprintCount(), footprintsBefore);
  Target->Redo();
  EXPECT_EQ(All(*Target).GetComponentCount(), 121);
  EXPECT_EQ(Target->Database->GetFootprintLibrary().GetFootprintCount(), footprintsBefore + footprintsAdded);
}

TEST_F(FrameClipboardTest, PlainPasteTwiceMakesDesignatorsUniqueAsOneGroupEach) {
  std::vector<board::TPCBComponent*> picked = SelectComponents(*Source, 3);
  const std::string first = picked.front()->GetDesignator().GetText();
  const std::int32_t before = All(*Source).GetComponentCount();
  Source->CopySelection(0);
  EXPECT_EQ(Source->EditTool, board::PickCopyReference);
  Source->EditTool = board::EditNone;
  for (int round = 0; round < 2; ++round) {
    Source->PasteCommand(&Settings->GetClipboardDatabase());
    Source->DropPaste();
    ExpectLastGroup(*Source, 3);
  }
  board::TPCBComponentClass& all = All(*Source);
  ASSERT_EQ(all.GetComponentCount(), before + 6);
  std::set<std::string> designators;
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) designators.insert(all.GetComponent(i)->GetDesignator().GetText());
  EXPECT_EQ(static_cast<std::int32_t>(designators.size()), all.GetComponentCount());
  // The pasted copies have no net.
  for (std::int32_t i = before; i < all.GetComponentCount(); ++i)
    for (std::int32_t p = 0; p < all.GetComponent(i)->GetPadCount(); ++p)
      EXPECT_EQ(all.GetComponent(i)->GetPad(p)->GetNetID(), 0);
  EXPECT_NE(all.GetComponent(before)->GetDesignator().GetText(), first);

  // Into the second board: same designators, since that board has none.
  Target->PasteCommand(&Settings->GetClipboardDatabase());
  Target->DropPaste();
  EXPECT_EQ(All(*Target).GetComponentCount(), 4);
  Source->EditTool = board::EditNone;
  Source->Undo();
  EXPECT_EQ(All(*Source).GetComponentCount(), before + 3);
}

TEST_F(FrameClipboardTest, CopyOfTracksOnlyLeavesNothingToPaste) {
  const board::TNetClass& nets = *Source->Database->GetNetSystem().AllNets();
  board::TTrack* track = nets.GetNet(1)->GetTrack(0);
  ASSERT_NE(track, nullptr);
  Source->SelectDatabase->AddSelectedTrack(track);
  Source->CopySelection(0);
  EXPECT_EQ(Settings->GetClipboardDatabase().GetObjectCount(), 0);
  // Copy with connections of a selection that is not components only copies nothing.
  SelectComponents(*Source, 2);
  Source->SelectDatabase->AddSelectedTrack(track);
  Source->CopySelection(1);
  EXPECT_EQ(Settings->GetClipboardDatabase().GetObjectCount(), 0);
  const std::int32_t before = Target->UndoLog->GetCommandCount();
  Target->PasteCommand(&Settings->GetClipboardDatabase());
  EXPECT_EQ(Target->EditTool, board::EditNone);
  EXPECT_EQ(Target->UndoLog->GetCommandCount(), before);
}

TEST_F(FrameClipboardTest, LinearPasteArrayIsOneGroupUndoneAndRedone) {
  SelectComponents(*Source, 2);
  Source->CopySelection(0);
  Source->EditTool = board::EditNone;
  SelectComponents(*Source, 2);
  const std::int32_t before = All(*Source).GetComponentCount();
  const TPoint origin = All(*Source).GetComponent(1)->GetPosition();
  Source->ExecDialog = [](QDialog& d) {
    auto& dialog = dynamic_cast<board::TPasteArrayDialog&>(d);
    dialog.LinearRadio->click();
    dialog.HorizontalCountEdit->setText("3");
    dialog.VerticalCountEdit->setText("2");
    dialog.HorizontalIncrementEdit->setText("100");
    dialog.VerticalIncrementEdit->setText("50");
    dialog.Okbtn->click();
    return dialog.result();
  };
  Source->Database->GetBoardOption();
  Source->PasteArray();
  board::TPCBComponentClass& all = All(*Source);
  ASSERT_EQ(all.GetComponentCount(), before + 10);
  ExpectLastGroup(*Source, 10);
  // The copies of the first source fill the rows: (100, 0), (200, 0), (0, 50) ...
  const std::int32_t unit = Source->Database->GetUnitScale();
  const TPoint second = all.GetComponent(before)->GetPosition();
  EXPECT_EQ(second.X - origin.X, 100 * unit);
  EXPECT_EQ(second.Y, origin.Y);
  const TPoint third = all.GetComponent(before + 2)->GetPosition();
  EXPECT_EQ(third.X, origin.X);
  EXPECT_EQ(third.Y - origin.Y, 50 * unit);
  Source->Undo();
  EXPECT_EQ(All(*Source).GetComponentCount(), before);
  Source->Redo();
  EXPECT_EQ(All(*Source).GetComponentCount(), before + 10);
}

TEST_F(FrameClipboardTest, CircularPasteArrayNumbersDesignatorsAsOneGroup) {
  SelectComponents(*Source, 2);
  Source->CopySelection(0);
  Source->EditTool = board::PasteArrayPick;
  Source->ArraySetup->ItemCount = 4;
  Source->ArraySetup->Spacing = 900000;
  Source->ArraySetup->TextIncrement = 1;
  const std::int32_t before = All(*Source).GetComponentCount();
  const std::int32_t lastId = All(*Source).GetLastComponentID();
  Source->LegStart = TPoint{100000000, 100000000};
  Source->PlaceCircularArray(TPoint{110000000, 100000000});
  board::TPCBComponentClass& all = All(*Source);
  ASSERT_EQ(all.GetComponentCount(), before + 8);
  ExpectLastGroup(*Source, 8);
  std::set<std::string> designators;
  for (std::int32_t i = before; i < all.GetComponentCount(); ++i)
    designators.insert(all.GetComponent(i)->GetDesignator().GetText());
  EXPECT_EQ(designators.size(), 8u);
  const std::string d = all.GetComponent(before)->GetDesignator().GetText();
  EXPECT_EQ(d.substr(d.find_first_of("0123456789")), std::to_string(lastId + 1));
  EXPECT_EQ(Source->ArraySetup->CounterFlag, 0);
  Source->EditTool = board::EditNone;
  Source->Undo();
  EXPECT_EQ(All(*Source).GetComponentCount(), before);
  Source->Redo();
  EXPECT_EQ(All(*Source).GetComponentCount(), before + 8);
  // A second point equal to the first places nothing.
  Source->PlaceCircularArray(Source->LegStart);
  EXPECT_EQ(All(*Source).GetComponentCount(), before + 8);
}

// Matched paste onto the board the block came from: two components joined by a
// routed connection are copied with it; one of them is then moved away and its
// connection stripped to a flying line. The paste, with each copy paired to its
// own component, puts the component back where it was copied and the routing
// back on the connection, as one undo group that Undo takes back.
TEST_F(FrameClipboardTest, MatchedPasteRestoresPlacementAndRoutingAsOneGroup) {
  const board::TNetClass& nets = *Source->Database->GetNetSystem().AllNets();
  board::TTrack* routed = nullptr;
  for (std::int32_t n = 1; n < nets.GetNetCount() && routed == nullptr; ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) {
      board::TTrack* track = nets.GetNet(n)->GetTrack(t);
      if (track->GetStartPad() != nullptr && track->GetEndPad() != nullptr && track->GetSegCount() > 0 &&
          track->GetStartPad()->GetComponentID() != track->GetEndPad()->GetComponentID()) {
        routed = track;
        break;
      }
    }
  ASSERT_NE(routed, nullptr);
  board::TPCBComponentClass& all = All(*Source);
  board::TPCBComponent* a = all.FindComponentByID(routed->GetStartPad()->GetComponentID());
  board::TPCBComponent* b = all.FindComponentByID(routed->GetEndPad()->GetComponentID());
  const std::int32_t segments = routed->GetSegCount();
  const TPoint home = a->GetPosition();
  for (board::TPCBComponent* c : {a, b}) {
    c->SetSelected(1);
    Source->SelectDatabase->AddSelectedComponent(c);
  }
  Source->CopySelection(1);
  board::TBrevanDatabase& clip = Settings->GetClipboardDatabase();
  ASSERT_EQ(clip.GetSelectedComponentCount(), 2);
  ASSERT_GE(clip.GetSelectedTrackCount(), 1);
  Source->SelectDatabase->SetSelectionState(0, nullptr);
  Source->SelectDatabase->ClearLists(1);

  a->MoveBy(2000000, 0);
  routed->ClearFigures();
  routed->SetFigCount(0);
  Source->UndoLog->Clear();

  // The dialog's Cancel changes nothing.
  Source->ExecDialog = [](QDialog& d) {
    dynamic_cast<board::TMatchCompForm&>(d).CancelButton->click();
    return d.result();
  };
  Source->PasteDatabase(&clip);
  EXPECT_EQ(a->GetPosition().X, home.X + 2000000);
  EXPECT_EQ(Source->UndoLog->GetCommandCount(), 0);

  Source->ExecDialog = [&](QDialog& d) {
    for (std::int32_t i = 0; i < clip.GetSelectedComponentCount(); ++i) {
      board::TPCBComponent* copy = clip.GetSelectedComponent(i);
      copy->SetMatchedID(copy->GetID());
      all.FindComponentByID(copy->GetID())->SetMatchedID(copy->GetID());
    }
    dynamic_cast<board::TMatchCompForm&>(d).OkClick();
    return d.result();
  };
  Source->PasteDatabase(&clip);
  EXPECT_EQ(a->GetPosition(), home);
  EXPECT_EQ(routed->GetSegCount(), segments);
  const std::int32_t group = Source->UndoLog->GetCommandCount();
  ASSERT_GT(group, 2);
  ExpectLastGroup(*Source, group);
  EXPECT_EQ(Source->PendingLog->GetCommandCount(), 0);
  Source->Undo();
  EXPECT_EQ(a->GetPosition().X, home.X + 2000000);
}

// Cut of a selection with a locked component: No leaves the clipboard, the
// selection and the board as they were; Yes copies, then deletes.
TEST_F(FrameClipboardTest, CutAsksForLockedObjectsThenCopiesAndDeletes) {
  SelectComponents(*Source, 1);
  Source->CopySelection(0);
  Source->EditTool = board::EditNone;
  board::TBrevanDatabase& clip = Settings->GetClipboardDatabase();
  const std::string kept = clip.GetSelectedComponent(0)->GetDesignator().GetText();
  Source->SelectDatabase->SetSelectionState(0, nullptr);
  Source->SelectDatabase->ClearLists(1);
  std::vector<board::TPCBComponent*> picked = SelectComponents(*Source, 2, 100);
  picked[0]->SetLocked(1);
  const std::int32_t before = All(*Source).GetComponentCount();
  platform::ScriptedMessageBox answers;
  platform::ScopedMessageBoxHandler box{&answers};
  answers.Push(platform::MsgResult::No);
  Source->CutSelection();
  EXPECT_EQ(All(*Source).GetComponentCount(), before);
  EXPECT_EQ(Source->SelectDatabase->GetSelectedComponentCount(), 2);
  ASSERT_EQ(clip.GetSelectedComponentCount(), 1);
  EXPECT_EQ(clip.GetSelectedComponent(0)->GetDesignator().GetText(), kept);
  answers.Push(platform::MsgResult::Yes);
  Source->CutSelection();
  EXPECT_EQ(All(*Source).GetComponentCount(), before - 2);
  EXPECT_EQ(clip.GetSelectedComponentCount(), 2);
}

// A paste into the board copied from starts at the picked reference point; a
// paste into another board at the centre of the clipboard's box. A turn of the
// floating paste turns the clipboard itself.
TEST_F(FrameClipboardTest, PasteStartsAtReferenceInSameBoardAndAtCentreElsewhere) {
  SelectComponents(*Source, 2);
  Source->CopySelection(0);
  const TPoint picked{123450000, 234560000};
  Source->ClipboardReference = picked;  // the reference click
  Source->EditTool = board::EditNone;
  Source->PasteCommand(&Settings->GetClipboardDatabase());
  EXPECT_TRUE(Source->IsClipboardFromThisDocument());
  EXPECT_EQ(Source->PasteDropPoint, picked);
  Source->EditTool = board::EditNone;
  Target->PasteCommand(&Settings->GetClipboardDatabase());
  EXPECT_FALSE(Target->IsClipboardFromThisDocument());
  TPoint centre{0, 0};
  Target->GetDatabaseCentre(Settings->GetClipboardDatabase(), centre);
  EXPECT_EQ(Target->PasteDropPoint, centre);
  EXPECT_EQ(Target->ClipboardReference, centre);
  const std::int32_t rotation = Settings->GetClipboardDatabase().GetSelectedComponent(0)->GetRotation();
  Target->SpinClipboardStep();
  EXPECT_NE(Settings->GetClipboardDatabase().GetSelectedComponent(0)->GetRotation(), rotation);
  Target->DropPaste();
  EXPECT_EQ(All(*Target).GetComponent(1)->GetRotation(),
            Settings->GetClipboardDatabase().GetSelectedComponent(0)->GetRotation());
}

// The align dialog: left and top in one go move each component once, merged
// into one move record per component, as one undo group.
TEST_F(FrameClipboardTest, AlignDialogMergesTheTwoStepsOfEachComponent) {
  Source->PCBiniData->SetOnlineDRCMode(board::kOnlineOff);
  std::vector<board::TPCBComponent*> picked = SelectComponents(*Source, 2, 40);
  board::TPCBComponent* a = picked[0];
  board::TPCBComponent* b = picked[1];
  b->MoveBy(3000000, -4000000);
  a->UpdateBox();
  b->UpdateBox();
  const TPoint homeA = a->GetPosition();
  const TPoint homeB = b->GetPosition();
  Source->AskAlignChoices = [](std::int32_t& h, std::int32_t& v) {
    h = 1;
    v = 1;
    return true;
  };
  Source->UndoLog->Clear();
  Source->AlignObjectsDialog();
  EXPECT_EQ(a->GetBox().Left, b->GetBox().Left);
  EXPECT_EQ(a->GetBox().Top, b->GetBox().Top);
  std::set<std::int32_t> moved;
  std::int32_t moves = 0;
  for (std::int32_t i = 0; i < Source->UndoLog->GetCommandCount(); ++i) {
    const board::TR_Command* c = Source->UndoLog->GetCommand(i);
    if (c->GetOperationCode() != 52) continue;
    ++moves;
    moved.insert(c->GetCodeStore()->GetObjectID());
  }
  EXPECT_EQ(moves, static_cast<std::int32_t>(moved.size()));
  EXPECT_GE(moves, 1);
  ExpectLastGroup(*Source, Source->UndoLog->GetCommandCount());
  Source->Undo();
  EXPECT_EQ(a->GetPosition(), homeA);
  EXPECT_EQ(b->GetPosition(), homeB);
}

TEST_F(FrameClipboardTest, SnapGridDialogSetsBothStepsAndCancelKeepsThem) {
  board::TPCBBoardOption& option = Target->Database->GetBoardOption();
  const std::int32_t old = option.GetSnapX();
  Target->ExecDialog = [](QDialog& d) {
    auto& dialog = dynamic_cast<board::TFormSetGridDialog&>(d);
    dialog.CancelButton->click();
    return dialog.result();
  };
  Target->SetSnapGridCommand();
  EXPECT_EQ(option.GetSnapX(), old);
  Target->ExecDialog = [](QDialog& d) {
    auto& dialog = dynamic_cast<board::TFormSetGridDialog&>(d);
    dialog.GridEdit->setText("25");
    dialog.OKButton->click();
    return dialog.result();
  };
  Target->SetSnapGridCommand();
  EXPECT_EQ(option.GetSnapY(), option.GetSnapX());
  EXPECT_NE(option.GetSnapX(), old);
}

}  // namespace
}  // namespace bench
