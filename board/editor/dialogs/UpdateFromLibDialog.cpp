// "Update from libraries".

#include "board/editor/dialogs/UpdateFromLibDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/FotrelDatabase.h"

namespace board {

namespace {

// Captions: the four column titles go to the list's header, then the buttons.
constexpr TCaptionTarget kUpdateCaptions[] = {
    {514, "List", 0},
    {3715, "List", 1},
    {697, "List", 2},
    {3716, "List", 3},
    {3710, "AllSelectButton"},
    {3711, "AllUnSelectButton"},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"},
};

// A missing table is named in a plain message; the built-in captions stay.
constexpr platform::CaptionFailureTexts kUpdateCaptionFailures{" Not Find", false, {}};

}  // namespace

// Rows are flat, one per component group, so the tree's root decoration is switched off. The
// list's object name and its four columns are what the caption table above refers to, with columns
// counted from 0.
TUpdateFromLibDlg::TUpdateFromLibDlg(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Update from libraries"));
  auto* layout = new QVBoxLayout(this);
  List = new QTreeWidget(this);
  List->setObjectName(QStringLiteral("List"));
  List->setColumnCount(4);
  List->setHeaderLabels({QStringLiteral("Designator "), QStringLiteral("FootPrintName"), QStringLiteral("Library"),
                         QStringLiteral("Count")});
  List->setRootIsDecorated(false);
  layout->addWidget(List);
  auto* selection = new QHBoxLayout;
  AllSelectButton = new QPushButton(QStringLiteral("All Select"), this);
  AllSelectButton->setObjectName(QStringLiteral("AllSelectButton"));
  AllUnSelectButton = new QPushButton(QStringLiteral("All UnSelect"), this);
  AllUnSelectButton->setObjectName(QStringLiteral("AllUnSelectButton"));
  selection->addWidget(AllSelectButton);
  selection->addWidget(AllUnSelectButton);
  selection->addStretch();
  layout->addLayout(selection);
  AddOkCancelRow(*this, layout, OkButton, "OkButton", "OK", CancelButton, "CancelButton");
  OkButton->setDefault(true);
  connect(AllSelectButton, &QPushButton::clicked, this, [this] { SelectAll(true); });
  connect(AllUnSelectButton, &QPushButton::clicked, this, [this] { SelectAll(false); });
  // The update runs before accept, so the board is already changed when exec returns to the
  // caller. Cancel leaves the board untouched.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    UpdateChecked();
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

TUpdateFromLibDlg::~TUpdateFromLibDlg() = default;

// To be called before the dialog is shown. FillList comes last because it reads Groups; clearing
// Groups first gives an empty list when there is no database.
void TUpdateFromLibDlg::Prepare(TBrevanDatabase* database, const std::vector<std::string>& libraryPaths,
                                std::string_view languageName) {
  Database = database;
  ApplyDialogCaptions(*this, languageName, kUpdateCaptions, kUpdateCaptionFailures);
  LoadInstalledLibraries(libraryPaths);
  Groups.clear();
  if (Database != nullptr) Groups = GroupComponents(*Database);
  FillList();
}

// A path whose library can't be loaded is passed over without a message, and the remaining ones
// are still tried. The loaded libraries are owned by the dialog, so they stay available to
// UpdateGroup until it is destroyed.
void TUpdateFromLibDlg::LoadInstalledLibraries(const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (std::unique_ptr<TFotrelDatabase> library = LoadFootprintLibrary(path)) Installed.push_back(std::move(library));
}

void TUpdateFromLibDlg::FillList() {
  List->clear();
  for (std::size_t g = 0; g < Groups.size(); ++g) {
    const TFootPrintRecord& group = Groups[g];
    // The designators are joined by commas with none in front: components R1, R2 and R5 give
    // "R1,R2,R5" and a count of 3.
    std::string designators;
    for (const TPCBComponent* c : group.Components)
      designators += (designators.empty() ? "" : ",") + c->GetDesignator().GetText();
    auto* row = new QTreeWidgetItem(List);
    row->setText(0, Q(designators));
    row->setText(1, Q(group.FootprintName));
    row->setText(2, Q(group.StoredLibrary));
    row->setText(3, QString::number(group.Components.size()));
    // Setting a check state is what gives the row its check box. All rows start unticked, so OK
    // straight away updates nothing.
    row->setCheckState(0, Qt::Unchecked);
    // The row carries its index into Groups, which UpdateChecked uses to find the group again. Any
    // change to the order or size of Groups therefore needs another FillList before OK.
    row->setData(0, Qt::UserRole, static_cast<int>(g));
  }
}

void TUpdateFromLibDlg::SelectAll(bool checked) {
  for (int i = 0; i < List->topLevelItemCount(); ++i)
    List->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Only ticked rows are handled, each on its own in list order. The group is taken through the
// stored index and not the row's position, so the lookup doesn't depend on how the rows are
// ordered in the tree.
void TUpdateFromLibDlg::UpdateChecked() {
  if (Database == nullptr) return;
  for (int i = 0; i < List->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = List->topLevelItem(i);
    if (row->checkState(0) != Qt::Checked) continue;
    UpdateGroup(Groups[static_cast<std::size_t>(row->data(0, Qt::UserRole).toInt())], Installed, *Database);
  }
}

}  // namespace board
