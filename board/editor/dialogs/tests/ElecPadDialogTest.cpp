// The placed pad dialog: a free pad's position and net, a component pad's locked
// fields, and a new pad stack given to all pads or this pad, in the shared
// footprint or in a copy for this component.

#include <QComboBox>
#include <QLineEdit>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/ElecPadDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/PadModuleSystem.h"

namespace board {
namespace {

// Footprint "DIP" with two pads on pad stack 1 and a second pad stack "Big";
// three components placed from it; nets N1, N2, N3 with N2 deleted again.
class ElecPadDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    TFotrelDatabase& library = Db.GetFootprintLibrary();
    FootprintId = library.NewFootprint();
    TFootprint* footprint = library.FindFootprintByID(FootprintId);
    footprint->SetName("DIP");
    footprint->AddNewPad();
    footprint->AddNewPad();
    footprint->GetPadModuleSystem().AddNew();
    footprint->GetPadModuleSystem().GetByIndex(1)->SetName("Big");
    for (int i = 0; i < 3; ++i) {
      TPCBComponent* c = Db.GetComponentSystem().FindClassByID(0)->AddNewComponent();
      c->SetFootprintID(FootprintId);
      Components.push_back(c);
    }
    for (const char* name : {"N1", "N2", "N3"}) Db.GetNetSystem().AddNewNet()->SetName(name);
    Db.GetNetSystem().AllNets()->DeleteNetByID(2);
  }
  TFootprint* Footprint() { return Db.GetFootprintLibrary().FindFootprintByID(FootprintId); }
  void Run(TElecPad* pad, TPCBComponent* component, const std::function<void(TElecPadDialog&)>& edit) {
    TElecPadDialog dialog;
    dialog.InitDialog(pad, component, "Test", {0, 0}, kMilScale, &Layers, &Db.GetNetSystem(),
                      &Db.GetFootprintLibrary());
    edit(dialog);
    dialog.OKButtonClick();
  }
  TBrevanDatabase Db;
  TLayerStack Layers;
  std::int32_t FootprintId = 0;
  std::vector<TPCBComponent*> Components;
};

TEST_F(ElecPadDialogTest, ComponentPadFieldsAndNetChoice) {
  TElecPad* pad = Components[0]->GetPad(0);
  ASSERT_NE(pad, nullptr);
  const TPoint before = pad->GetPosition();
  Run(pad, Components[0], [](TElecPadDialog& d) {
    EXPECT_FALSE(d.LocationXEdit->isEnabled());
    EXPECT_FALSE(d.NumberEdit->isEnabled());
    EXPECT_EQ(S(d.FootPrintNameEdit->text()), "DIP");
    EXPECT_EQ(S(d.ModuleKindComboBox->currentText()), "Standard");
    const int n3 = d.NetComboBox->findText("N3");
    EXPECT_EQ(d.NetComboBox->findText("N2"), -1);
    d.NetComboBox->setCurrentIndex(n3);  // after the gap in the identifiers
    d.LocationXEdit->setText("500");
    d.ElectricalTypeComboBox->setCurrentIndex(2);
  });
  EXPECT_EQ(pad->GetNetID(), 3);
  EXPECT_EQ(pad->GetElectricalType(), 3);
  EXPECT_EQ(pad->GetPosition(), before) << "a component pad never moves";
}

TEST_F(ElecPadDialogTest, NewPadStackForAllComponentsOrACopy) {
  TElecPad* pad = Components[0]->GetPad(0);
  // Cancel at the first question: the pad stack stays, the other changes are kept.
  Script.Push(platform::MsgResult::Cancel);
  Run(pad, Components[0], [](TElecPadDialog& d) {
    d.ModuleKindComboBox->setCurrentIndex(1);
    d.ElectricalTypeComboBox->setCurrentIndex(1);
  });
  EXPECT_EQ(Footprint()->GetPad(0)->GetPadStackId(), 1);
  EXPECT_EQ(pad->GetElectricalType(), 2);

  // Yes, Yes: every pad of pad stack 1 in the shared footprint.
  Script.Push(platform::MsgResult::Yes);
  Script.Push(platform::MsgResult::Yes);
  Run(pad, Components[0], [](TElecPadDialog& d) { d.ModuleKindComboBox->setCurrentIndex(1); });
  EXPECT_EQ(Footprint()->GetPad(0)->GetPadStackId(), 2);
  EXPECT_EQ(Footprint()->GetPad(1)->GetPadStackId(), 2);
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[1], "Do you want to apply the changes to all with Big or just the selected Pad ? ");
  EXPECT_EQ(Texts()[2], "Do you want to apply the changes to all with DIP or just the selected component ? ");

  // No, No: this pad only, in a copy for the second component.
  const std::int32_t next = Db.GetFootprintLibrary().GetLastFootprintId() + 1;
  Script.Push(platform::MsgResult::No);
  Script.Push(platform::MsgResult::No);
  Run(Components[1]->GetPad(1), Components[1], [](TElecPadDialog& d) { d.ModuleKindComboBox->setCurrentIndex(0); });
  EXPECT_EQ(Components[1]->GetFootprintID(), next);
  const TFootprint* copy = Db.GetFootprintLibrary().FindFootprintByID(next);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "New FootPrint" + std::to_string(next));
  EXPECT_EQ(copy->GetPad(1)->GetPadStackId(), 1);
  EXPECT_EQ(copy->GetPad(0)->GetPadStackId(), 2);
  EXPECT_EQ(Footprint()->GetPad(1)->GetPadStackId(), 2) << "the shared footprint is untouched";
  EXPECT_EQ(Components[2]->GetFootprintID(), FootprintId);
}

}  // namespace
}  // namespace board
