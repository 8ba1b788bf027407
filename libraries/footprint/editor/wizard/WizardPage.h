#pragma once
// One page of the footprint wizard: a modal dialog built from its entry of the
// page table (WizardPageTable.h). It shows a picture panel, the labels, the
// value controls, a separator and the Back, Next (Finish) and Cancel buttons;
// it fills its controls from the wizard input when the step machine calls
// InitPage, and stores them back when Next (and, on most pages, Back) is
// pressed. Every button closes the page; the close box and the Finish button
// close it with CancelOnClose still set, which cancels the run (the step
// machine tests Finished first).
//
// Each page keeps its form class name: TComponentDualPackageForm and the others
// below are the shared page made for their step.

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libraries/footprint/editor/wizard/WizardPageTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace fotrel {

class TWizardComp;
class TWizardCompParameter;

class TWizardPage : public QDialog {
 public:
  explicit TWizardPage(const wizard_pages::TWizardPageEntry& entry, QWidget* parent = nullptr);
  ~TWizardPage() override;

  const wizard_pages::TWizardPageEntry& Entry() const { return Page; }

  // What the step machine calls before it shows the page: the captions, the
  // references to the run's step and flags, the unit factor, and every control
  // filled from its field. `wizard` is nil on the welcome page and the finish pages.
  void InitPage(std::int32_t& step, std::uint8_t& cancelled, std::uint8_t& finished, TWizardComp* wizard,
                const std::string& language);
  // The captions from the board programs' caption table of the language: the
  // form's, the labels' and the three buttons'. A missing table is reported and
  // the built-in captions stay.
  void LoadCaptions(const std::string& language);
  // Stores the controls into their fields, each by its rule.
  void ApplyValues();

  // ---- handlers ----
  void FormCreate();
  void FormClose();
  void NextButtonClick();
  // An odd count on a dual row's count page: its message, and true.
  bool RefuseOddCount();
  void BackButtonClick();
  void CancelButtonClick();
  // The DIP pad count's edit: an integer shows again without leading zeros and
  // both side boxes show half of it.
  void PadCountEditChange();
  // The SOP pin count's edit: the side boxes show half of an integer typed.
  void PinEditChange();
  // The resistor mounting box: a chosen item is stored at once.
  void ResistorsComboBoxChange();
  // The capacitor outline page's style and geometry boxes.
  void ChooseStyleComboBoxChange();
  void ChooseGeometryComboBoxChange();

  std::uint8_t GetCancelOnClose() const { return CancelOnClose; }
  // Whether the page was closed by one of its buttons, its close box or Escape.
  bool WasClosed() const { return Closed; }
  // Escape: as the close box.
  void reject() override;
  std::int32_t GetUnitFactor() const { return UnitFactor; }

  // Every page has this one size, so that the wizard keeps its size from page to
  // page; the step machine shows each page where the one before stood.
  static QSize PageSize();
  // Where the page stood when it was last on screen; nothing when it never showed.
  std::optional<QPoint> PlaceShown() const { return ShownAt; }

  // ---- the controls, by object name (nil when the page has none of that name) ----
  QLineEdit* Edit(const std::string& name) const;
  QComboBox* Box(const std::string& name) const;
  QRadioButton* Radio(const std::string& name) const;
  QLabel* Label(const std::string& name) const;
  QWidget* Picture(const std::string& name) const;
  QListWidget* KindList() const { return KindListBox; }
  QPushButton* BackButton() const { return Back; }
  QPushButton* NextButton() const { return Next; }
  QPushButton* CancelButton() const { return Cancel; }

  // The text a length shows: the value in the page's unit and the unit's text.
  static std::string LengthText(std::int32_t value, std::int32_t unitFactor);
  // Reads a typed length: true and the value when the text is taken; false (the
  // field keeps its value) for an empty text, "0", a text that is no number,
  // and a length that leaves the 32-bit range.
  static bool ReadLength(const std::string& text, std::int32_t unitFactor, std::int32_t& value);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Build();
  void Close(int result);
  void ApplyControl(const wizard_pages::TControlEntry& control);
  void FillControl(const wizard_pages::TControlEntry& control);
  void StoreKindPage();
  void ShowPictures(const wizard_pages::TControlEntry& control, const std::string& text);
  std::int32_t NextStep() const;
  TWizardCompParameter& Record() const;

  const wizard_pages::TWizardPageEntry& Page;
  std::int32_t* Step = nullptr;
  std::uint8_t* Cancelled = nullptr;
  std::uint8_t* Finished = nullptr;
  TWizardComp* Wizard = nullptr;
  std::uint8_t CancelOnClose = 0;
  std::int32_t UnitFactor = 10000;
  bool Filling = false;
  bool Closed = false;
  std::optional<QPoint> ShownAt;

  QLabel* Image1 = nullptr;
  std::vector<QLabel*> Labels;
  QListWidget* KindListBox = nullptr;
  QComboBox* UnitBox = nullptr;
  QPushButton* Back = nullptr;
  QPushButton* Next = nullptr;
  QPushButton* Cancel = nullptr;
};

// The welcome page: its buttons keep their own handler names.
class TComponentWizardForm : public TWizardPage {
 public:
  explicit TComponentWizardForm(QWidget* parent = nullptr);
  void NextBitBtnClick() { NextButtonClick(); }
  void CancelBitBtnClick() { CancelButtonClick(); }
};

// The page of one step.
template <std::int32_t PageStep>
class TWizardPageOf : public TWizardPage {
 public:
  explicit TWizardPageOf(QWidget* parent = nullptr) : TWizardPage(*wizard_pages::WizardPageEntry(PageStep), parent) {}
};

// The page of a step, of its own form class (nil outside 1..107).
std::unique_ptr<TWizardPage> CreateWizardPage(std::int32_t step, QWidget* parent = nullptr);

using TNextComponentWizardForm = TWizardPageOf<2>;
// DIP
using TComponentDualPackageForm = TWizardPageOf<3>;
using TComponentWizadPadPlacingForm = TWizardPageOf<4>;
using TComponentWizardOutlineWidthForm = TWizardPageOf<5>;
using TComponentDualPackagePadsNumberForm = TWizardPageOf<6>;
using TComponentNameForm = TWizardPageOf<7>;
using TComponentDualInLineFinishForm = TWizardPageOf<8>;
// BGA
using TComponentBallGridArraysForm = TWizardPageOf<9>;
using TComponentBallPositionnedForm = TWizardPageOf<10>;
using TComponentWizardBallOutlineForm = TWizardPageOf<11>;
using TComponentWizardBallPadNameForm = TWizardPageOf<12>;
using TComponentBallFootPrintForm = TWizardPageOf<13>;
using TComponentNameHaveForm = TWizardPageOf<14>;
using TComponentBGAFinishForm = TWizardPageOf<15>;
// SBGA
using TComponentWizardTemplateForm = TWizardPageOf<16>;
using TTemplatePadsPositionedForm = TWizardPageOf<17>;
using TComponentTemplateOutlineForm = TWizardPageOf<18>;
using TComponentWizardTemplatePadNameForm = TWizardPageOf<19>;
using TComponenTemplateFootPrintForm = TWizardPageOf<20>;
using TComponentNameCallForm = TWizardPageOf<21>;
using TComponentTemplateFinishForm = TWizardPageOf<22>;
// diodes
using TComponentDiodesForm = TWizardPageOf<23>;
using TComponentDiodesPadsForm = TWizardPageOf<24>;
using TComponentDiodesPlacementPadsForm = TWizardPageOf<25>;
using TComponentDiodesOutlineForm = TWizardPageOf<26>;
using TComponentDiodesCallForm = TWizardPageOf<27>;
using TComponentDiodesSurfaceMountPadsForm = TWizardPageOf<28>;
using TComponentDiodesSurfaceMountPlacementPadsForm = TWizardPageOf<29>;
using TComponentDiodesSurfaceMountOutlineForm = TWizardPageOf<30>;
using TComponentDiodesSurfaceMountCallForm = TWizardPageOf<31>;
using TComponentDiodesSurfaceMountFinishForm = TWizardPageOf<32>;
using TComponentDiodesHoleFinishForm = TWizardPageOf<107>;
// capacitors
using TComponentCapacitorsForm = TWizardPageOf<33>;
using TComponentCapacitorsPadsForm = TWizardPageOf<34>;
using TComponentCapacitorsPadsPlacingForm = TWizardPageOf<35>;
using TComponentCapacitorsOutlineForm = TWizardPageOf<36>;
using TComponentDiodesWHOutlineForm = TWizardPageOf<37>;
using TComponentCapacitorsCallForm = TWizardPageOf<38>;
using TComponentCapacitorsAxialFinishForm = TWizardPageOf<39>;
using TComponentCapacitorsCircleOutlineForm = TWizardPageOf<40>;
using TComponentCapacitorsCircleCallForm = TWizardPageOf<41>;
using TComponentCapacitorsCircleFinishForm = TWizardPageOf<42>;
using TComponentCapacitorsOvalOutlineForm = TWizardPageOf<43>;
using TComponentCapacitorsOvalCallForm = TWizardPageOf<44>;
using TComponentCapacitorsOvalFinishForm = TWizardPageOf<45>;
using TComponentCapacitorsRectangleOutlineForm = TWizardPageOf<46>;
using TComponentCapacitorsRectangleCallForm = TWizardPageOf<47>;
using TComponentCapacitorsRectangleFinishForm = TWizardPageOf<48>;
using TComponentCapacitorsSurfaceMountPadsForm = TWizardPageOf<49>;
using TComponentCapacitorsSurfaceMountPlacementPadsForm = TWizardPageOf<50>;
using TComponentCapacitorsSurfaceForm = TWizardPageOf<51>;
using TComponentDiodesSurfaceWHOutlineForm = TWizardPageOf<52>;
using TComponentSurfaceMountCallForm = TWizardPageOf<53>;
using TComponentCapacitorsSurfacelFinishForm = TWizardPageOf<54>;
// quad packs
using TComponentQuadacksForm = TWizardPageOf<55>;
using TComponentQuadPacksForm = TWizardPageOf<56>;
using TComponentQuadPacksWidthOutlineForm = TWizardPageOf<57>;
using TComponentQuadPackPadsPositionneedForm = TWizardPageOf<58>;
using TComponentQuadPacksPadsNameForm = TWizardPageOf<59>;
using TComponentQuadPacksPadsValuesForm = TWizardPageOf<60>;
using TComponentQuadPacksCallForm = TWizardPageOf<61>;
using TComponentCapacitorsQuadPackslFinishForm = TWizardPageOf<62>;
// PGA
using TComponentPinGridArraysForm = TWizardPageOf<63>;
using TComponentPinGridArraysPadsPositionnedForm = TWizardPageOf<64>;
using TComponentPinGridArraysOutlineForm = TWizardPageOf<65>;
using TComponentPinGridArraysNameForm = TWizardPageOf<66>;
using TComponenPinGridArraysFootPrintForm = TWizardPageOf<67>;
using TComponentPinGridArraysCallNameForm = TWizardPageOf<68>;
using TComponentPinGridArraysFinishForm = TWizardPageOf<69>;
// SPGA
using TComponenSPGAPadsForm = TWizardPageOf<70>;
using TComponenSPGAPositionnedForm = TWizardPageOf<71>;
using TComponentSPGAOutlineForm = TWizardPageOf<72>;
using TComponentSPGAPadsNamedForm = TWizardPageOf<73>;
using TComponenSPGAFootPrintForm = TWizardPageOf<74>;
using TComponentSPACallForm = TWizardPageOf<75>;
using TComponentSPGAFinishForm = TWizardPageOf<76>;
// LCC
using TComponentLCCForm = TWizardPageOf<77>;
using TComponentLCCShapePadsForm = TWizardPageOf<78>;
using TComponentLCCWidthOutlineForm = TWizardPageOf<79>;
using TComponentLCCPadsPositionneedForm = TWizardPageOf<80>;
using TComponentLCCPadsNameForm = TWizardPageOf<81>;
using TComponentLCCPadsValuesForm = TWizardPageOf<82>;
using TComponentLCCCallForm = TWizardPageOf<83>;
using TComponentLCCFinishForm = TWizardPageOf<84>;
// SOP
using TComponenSOPPadsForm = TWizardPageOf<85>;
using TComponenSOPPadsPositionnedForm = TWizardPageOf<86>;
using TComponenSOPOutlineWidthForm = TWizardPageOf<87>;
using TComponenSOPPinForm = TWizardPageOf<88>;
using TComponentSOPCallForm = TWizardPageOf<89>;
using TComponentSOPFinishForm = TWizardPageOf<90>;
// resistors
using TComponentResistorsForm = TWizardPageOf<91>;
using TComponentResistorsThroughHolePadsForm = TWizardPageOf<92>;
using TComponentThroughHolePlacementPadsForm = TWizardPageOf<93>;
using TComponentResistorsThroughOutlineForm = TWizardPageOf<94>;
using TComponentResistorsCallForm = TWizardPageOf<95>;
using TComponentResistorsFinishForm = TWizardPageOf<96>;
using TComponentResistorsSurfaceMountPadsForm = TWizardPageOf<97>;
using TComponentResistorsSurfaceMountPlacementPadsForm = TWizardPageOf<98>;
using TComponentResistorsSurfaceOutlineForm = TWizardPageOf<99>;
using TComponentResistorsSurfaceCallForm = TWizardPageOf<100>;
using TComponentSurfaceFinishForm = TWizardPageOf<101>;
// edge connectors
using TComponentEdgeConnectorsPadsForm = TWizardPageOf<102>;
using TComponentEdgeConnectorsPlacementPadsForm = TWizardPageOf<103>;
using TComponentEdgeConnectorsPadsOrderForm = TWizardPageOf<104>;
using TComponentEdgeConnectorsCallForm = TWizardPageOf<105>;
using TComponentEdgeConnetorsFinishForm = TWizardPageOf<106>;

}  // namespace fotrel
