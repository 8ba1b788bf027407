#include "schematic/editor/dialogs/LibraryDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/dialogs/AvailableDialog.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/Text.h"

namespace schematic {

namespace {

// Column titles by id from the caption table.
void ApplyColumnCaptions(std::string_view language, QTreeWidget* list, std::initializer_list<std::uint32_t> ids) {
  const std::vector<std::uint32_t> all(ids);
  ApplyDialogCaptions(language, all, [&](std::size_t index, const std::string& caption) {
    list->headerItem()->setText(static_cast<int>(index), QString::fromStdString(caption));
  });
}

QTreeWidget* NewListView(QWidget* parent, const char* name, const QStringList& columns) {
  auto* list = Named(new QTreeWidget(parent), name);
  list->setColumnCount(columns.size());
  list->setHeaderLabels(columns);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  return list;
}

// Folder (with its separator) and file name of a path.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace

// ---- the mask ----------------------------------------------------------------------

bool MaskListsAll(std::string_view mask) { return mask.empty() || mask == "*"; }

bool TextMatchesMask(std::string_view text, std::string_view mask) {
  const std::string folded = platform::FoldedText(text);
  const std::string pattern = platform::FoldedText(mask);
  std::size_t at = 0;
  bool first = true;
  std::size_t start = 0;
  while (start <= pattern.size()) {
    std::size_t star = pattern.find('*', start);
    if (star == std::string::npos) star = pattern.size();
    const std::string_view piece = std::string_view(pattern).substr(start, star - start);
    start = star + 1;
    if (piece.empty()) continue;
    if (first && pattern.front() != '*') {
      if (folded.compare(0, piece.size(), piece) != 0) return false;
      at = piece.size();
    } else {
      const std::size_t found = folded.find(piece, at);
      if (found == std::string::npos) return false;
      at = found + piece.size();
    }
    first = false;
  }
  return true;
}

// ---- the preview -------------------------------------------------------------------

void DrawComponentPreview(QImage& image, TSchComponent& component, std::uint8_t letter) {
  image.fill(Qt::white);
  if (component.GetCurrentPart() == nullptr || image.isNull()) return;
  const TRect box = component.GetBoundRect();
  TSchPCBView view;
  view.Init(image.width(), image.height());
  view.SetClientSize(image.width(), image.height());
  view.SetViewArea(box.Left, box.Top, box.Right, box.Bottom);
  view.SetClientSize(image.width(), image.height());
  const TDrawAreaRefs saved = GetDrawAreaRefs();
  TRect before{};
  const bool hadArea = GetDrawArea(before);
  SetDrawArea(box.Left, box.Right, box.Top, box.Bottom);
  {
    platform::QtCanvas canvas(image);
    component.SetCanvas(&canvas, &view);
    component.Draw(0, letter, 0);
    canvas.Flush();
    component.SetCanvas(nullptr, nullptr);
  }
  if (hadArea) SetDrawArea(before.Left, before.Right, before.Top, before.Bottom);
  SetDrawAreaRefs(saved);
}

// ---- "Borwse Libraries" --------------------------------------------------------------

TBrowseLibDlg::TBrowseLibDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Borwse Libraries");
  auto* libLabel = NewLabel(this, "Label1", "Librarise:  ");
  LibComboBox = Named(new QComboBox(this), "LibComboBox");
  Button1 = NewButton(this, "Button1", "Find");
  auto* maskLabel = NewLabel(this, "Label2", "Mask   :");
  MaskEdit = NewEdit(this, "MaskEdit");
  ListView1 = NewListView(this, "ListView1", {"Name", "Description"});
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setFixedSize(200, 160);
  Button2 = NewButton(this, "Button2", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  picture_ = QImage(200, 160, QImage::Format_RGB32);
  picture_.fill(Qt::white);

  auto* grid = new QGridLayout(this);
  grid->addWidget(libLabel, 0, 0);
  grid->addWidget(LibComboBox, 0, 1);
  grid->addWidget(Button1, 0, 2);
  grid->addWidget(maskLabel, 1, 0);
  grid->addWidget(MaskEdit, 1, 1, 1, 2);
  grid->addWidget(ListView1, 2, 0, 1, 3);
  grid->addWidget(Image1, 0, 3, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 3, 0, 1, 4);
  SetButtons(Button2, CancelButton);

  connect(LibComboBox, &QComboBox::activated, this, [this] { LibComboBoxChange(); });
  connect(MaskEdit, &QLineEdit::textEdited, this, [this] { MaskEditChange(); });
  connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });
  connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { ListView1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TBrowseLibDlg::Setup(TEFotrelStack* libraries, TSchComponent* componentRef, std::string_view language) {
  const TCaptionTarget targets[] = {{1061, nullptr},
                                    {1062, findChild<QLabel*>("Label1")},
                                    {1063, Button1},
                                    {1064, findChild<QLabel*>("Label2")}};
  ApplyCaptions(language, targets);
  ApplyColumnCaptions(language, ListView1, {1065, 646});
  target_ = componentRef;
  shown_ = componentRef;
  libraries_ = libraries;
  if (target_ != nullptr && target_->GetCurrentPart() != nullptr) Preview(target_);
}

void TBrowseLibDlg::FillLibraryBox() {
  LibComboBox->clear();
  if (libraries_ == nullptr) return;
  for (std::int32_t n = 1; n <= libraries_->GetCount(); ++n)
    if (const TEFotrel* entry = libraries_->FindByNumber(n))
      LibComboBox->addItem(QString::fromStdString(entry->GetFileName()));
}

void TBrowseLibDlg::FormShow() {
  FillLibraryBox();
  if (LibComboBox->count() > 0) {
    LibComboBox->setCurrentIndex(0);
    ListLibrary(1);
  }
}

void TBrowseLibDlg::ListLibrary(std::int32_t number) {
  ListView1->clear();
  names_.clear();
  descriptions_.clear();
  ids_.clear();
  const TEFotrel* entry = libraries_ != nullptr ? libraries_->FindByNumber(number) : nullptr;
  shownLibrary_ = entry != nullptr ? number : 0;
  if (entry == nullptr) return;
  for (std::int32_t id = 1; id <= entry->GetComponentCount(); ++id) {
    TSchComponent* component = entry->FindComponent(id, 1);
    if (component == nullptr) continue;
    names_.push_back(component->GetLibraryRef());
    descriptions_.push_back(component->GetDescription());
    ids_.push_back(id);
    auto* row = new QTreeWidgetItem(ListView1, {Q(component->GetLibraryRef()), Q(component->GetDescription())});
    row->setData(0, Qt::UserRole, id);
  }
}

void TBrowseLibDlg::LibComboBoxChange() { ListLibrary(LibComboBox->currentIndex() + 1); }

void TBrowseLibDlg::MaskEditChange() {
  const std::string mask = S(MaskEdit->text());
  const TEFotrel* entry = libraries_ != nullptr ? libraries_->FindByNumber(shownLibrary_) : nullptr;
  ListView1->clear();
  if (entry == nullptr) return;
  const bool all = MaskListsAll(mask);
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (!all && !TextMatchesMask(names_[i], mask) && !TextMatchesMask(descriptions_[i], mask)) continue;
    auto* row = new QTreeWidgetItem(ListView1, {Q(names_[i]), Q(descriptions_[i])});
    row->setData(0, Qt::UserRole, ids_[i]);
  }
  // An empty result leaves the preview as it was.
  if (QTreeWidgetItem* first = ListView1->topLevelItem(0))
    if (TSchComponent* component = entry->FindComponent(first->data(0, Qt::UserRole).toInt(), 1))
      Preview(component);
}

void TBrowseLibDlg::ListView1Click() {
  const QTreeWidgetItem* row = ListView1->currentItem();
  const TEFotrel* entry = libraries_ != nullptr ? libraries_->FindByNumber(shownLibrary_) : nullptr;
  if (row == nullptr || entry == nullptr) return;
  if (TSchComponent* component = entry->FindComponent(row->data(0, Qt::UserRole).toInt(), 1)) Preview(component);
}

void TBrowseLibDlg::Preview(TSchComponent* component) {
  shown_ = component;
  DrawComponentPreview(picture_, *component, 0);
  Image1->setPixmap(QPixmap::fromImage(picture_));
}

void TBrowseLibDlg::Button1Click() {
  if (libraries_ == nullptr) return;
  platform::OpenFileRequest request;
  request.Filter = "*.Symvar|*.Symvar|*.*|*.*";
  const std::optional<std::string> chosen = platform::ChooseOpenFile(request);
  if (!chosen) return;
  const auto [folder, name] = SplitPath(*chosen);
  for (std::int32_t n = 1; n <= libraries_->GetCount(); ++n) {
    const TEFotrel* entry = libraries_->FindByNumber(n);
    if (entry == nullptr || !platform::SameText(entry->GetFileName(), name)) continue;
    if (platform::ShowMessageBox(kLibraryJoinedQuestion, {}, platform::MsgIcon::Information,
                                 platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
      return;
    libraries_->RemoveByNumber(n);
    break;
  }
  TEFotrel added;
  added.SetFileName(name);
  added.SetFolder(folder);
  const std::string extension = std::filesystem::path(name).extension().string();
  if (platform::SameText(extension, ".Symvar") || platform::SameText(extension, ".Fotrel"))
    added.SetExtension(extension);
  libraries_->AddCopy(added);
  const std::int32_t last = libraries_->GetCount();
  ListLibrary(last);
  if (const TEFotrel* entry = libraries_->FindByNumber(last))
    if (TSchComponent* component = entry->FindComponent(entry->GetComponentCount(), 1)) Preview(component);
  FillLibraryBox();
  LibComboBox->setCurrentIndex(shownLibrary_ - 1);
}

void TBrowseLibDlg::ModifyInfo() {
  if (target_ != nullptr && shown_ != nullptr && shown_ != target_) target_->Assign(shown_);
}

// ---- "Place Part" --------------------------------------------------------------------

TSchPlacePartForm::TSchPlacePartForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Place Part");
  LibRefEdit = NewEdit(this, "LibRefEdit");
  HistoryButton = NewButton(this, "HistoryButton", "Hostory...");
  HistoryButton->setVisible(false);
  HistoryButton->setEnabled(false);
  SpeedButton1 = NewButton(this, "SpeedButton1", "...");
  DesignatorEdit = NewEdit(this, "DesignatorEdit");
  CommentEdit = NewEdit(this, "CommentEdit");
  FootPrintComboBox = Named(new QComboBox(this), "FootPrintComboBox");
  LibPathEdit = NewEdit(this, "LibPathEdit");
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  auto* libRow = new QWidget(this);
  auto* row = new QHBoxLayout(libRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(LibRefEdit);
  row->addWidget(SpeedButton1);
  LayOutForm(*this, nullptr,
             {{NewLabel(this, "Label1", "&Lib Ref"), libRow},
              {NewLabel(this, "Label2", "&Designator"), DesignatorEdit},
              {NewLabel(this, "Label3", "&Comment"), CommentEdit},
              {NewLabel(this, "Label4", "&Foot Print"), FootPrintComboBox},
              {NewLabel(this, "Label5", "Lib Path"), LibPathEdit}},
             OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TSchPlacePartForm::Setup(TEFotrelStack* libraries, TSchComponent* componentRef, std::string_view language) {
  const TCaptionTarget targets[] = {{415, nullptr},
                                    {407, findChild<QLabel*>("Label1")},
                                    {408, HistoryButton},
                                    {409, findChild<QLabel*>("Label2")},
                                    {410, findChild<QLabel*>("Label3")},
                                    {411, findChild<QLabel*>("Label4")},
                                    {412, findChild<QLabel*>("Label5")}};
  ApplyCaptions(language, targets);
  language_ = language;
  target_ = componentRef;
  libraries_ = libraries;
  if (target_ != nullptr && libraries_ != nullptr)
    if (const TEFotrel* first = libraries_->FindByNumber(1))
      if (first->GetComponentCount() > 0)
        if (TSchComponent* component = first->FindComponent(1, 1)) target_->Assign(component);
  if (target_ == nullptr) return;
  LibRefEdit->setText(Q(target_->GetLibraryRef()));
  DesignatorEdit->setText(Q(target_->GetDesignatorText().GetText()));
  CommentEdit->setText(Q(target_->GetCommentText().GetText()));
  LibPathEdit->setText(Q(target_->GetLibrary()));
}

void TSchPlacePartForm::ShowTarget() {
  DesignatorEdit->setText(Q(target_->GetDesignatorText().GetText()));
  CommentEdit->setText(Q(target_->GetCommentText().GetText()));
  FootPrintComboBox->clear();
  for (std::int32_t i = 1; i <= target_->GetFootprintCount(); ++i)
    FootPrintComboBox->addItem(Q(target_->GetFootprint(i)));
  if (FootPrintComboBox->count() > 0) FootPrintComboBox->setCurrentIndex(0);
  LibPathEdit->setText(Q(target_->GetLibrary()));
  LibRefEdit->setText(Q(target_->GetLibraryRef()));
}

void TSchPlacePartForm::SpeedButton1Click() {
  FootPrintComboBox->clear();
  if (target_ == nullptr) return;
  {
    TBrowseLibDlg browser(this);
    browser_ = &browser;
    browser.Setup(libraries_, target_, language_);
    if (RunBrowser) {
      browser.FormShow();
      RunBrowser(browser);
    } else {
      browser.ShowModal();
    }
    browser_ = nullptr;
  }
  ShowTarget();
}

void TSchPlacePartForm::ModifyInfo() {
  if (target_ == nullptr) return;
  const auto field = [](const QLineEdit* edit) { return Q(platform::CutShortText(S(edit->text()), 255)); };
  std::string value;
  if (ReadName(field(LibRefEdit), value)) target_->SetLibraryRef(value);
  if (ReadName(field(DesignatorEdit), value)) target_->GetDesignatorText().SetText(value);
  if (ReadName(field(CommentEdit), value)) target_->GetCommentText().SetText(value);
  if (ReadName(field(LibPathEdit), value)) target_->SetLibrary(value);
}

// ---- "Browse Libraries" --------------------------------------------------------------

TBrowseLibrariesForm::TBrowseLibrariesForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Browse Libraries");
  LibrariesComboBox = Named(new QComboBox(this), "LibrariesComboBox");
  UpperList = NewListView(this, "UpperList", {"", "", ""});
  LowerList = NewListView(this, "LowerList", {"", "", ""});
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr,
             {{NewLabel(this, "Label1", "Libraries"), LibrariesComboBox},
              {NewLabel(this, "Label2", "Mask"), nullptr},
              {nullptr, UpperList},
              {NewLabel(this, "Label3", "components"), nullptr},
              {nullptr, LowerList}},
             OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
}

void TBrowseLibrariesForm::Setup(TSchComponent* /*part*/, TEFotrelStack* libraries, std::string_view language) {
  const TCaptionTarget targets[] = {{1031, nullptr},
                                    {1032, findChild<QLabel*>("Label1")},
                                    {1034, findChild<QLabel*>("Label2")},
                                    {1038, findChild<QLabel*>("Label3")}};
  ApplyCaptions(language, targets);
  ApplyColumnCaptions(language, UpperList, {1035, 1036, 1037});
  ApplyColumnCaptions(language, LowerList, {1039, 1040, 1041});
  LibrariesComboBox->clear();
  if (libraries != nullptr)
    if (const TEFotrel* first = libraries->FindByNumber(1))
      LibrariesComboBox->addItem(QString::fromStdString(first->GetFileName()));
}

// ---- "Update from libraries" --------------------------------------------------------

TUpdateFromLibDlg::TUpdateFromLibDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Update from libraries");
  ListView1 = NewListView(this, "ListView1", {"", "Liberary Referece", "Library", "Count"});
  SelectAllBox = NewCheck(this, "SelectAllBox", "Select All");
  SelectNoneBox = NewCheck(this, "SelectNoneBox", "Select None");
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  auto* column = new QVBoxLayout(this);
  column->addWidget(ListView1);
  auto* row = new QHBoxLayout;
  row->addWidget(SelectAllBox);
  row->addWidget(SelectNoneBox);
  row->addStretch();
  row->addWidget(OKButton);
  row->addWidget(CancelButton);
  column->addLayout(row);
  SetButtons(OKButton, CancelButton);
  connect(SelectAllBox, &QCheckBox::clicked, this, [this] { SelectAllClick(); });
  connect(SelectNoneBox, &QCheckBox::clicked, this, [this] { SelectNoneClick(); });
  connect(ListView1, &QTreeWidget::itemChanged, this, [this] { RowChanged(); });
}

TUpdateFromLibDlg::~TUpdateFromLibDlg() = default;

std::unique_ptr<symvar::TBaseSymvarDataBase> TUpdateFromLibDlg::LoadLibraryFile(const std::string& path) {
  auto library = std::make_unique<symvar::TBaseSymvarDataBase>();
  const auto [folder, name] = SplitPath(path);
  ReadSymvarFile(folder, name, library.get());
  return library;
}

void TUpdateFromLibDlg::Setup(const std::vector<TSchComponent*>& components,
                              const std::vector<std::string>& libraryPaths, std::string_view language) {
  const TCaptionTarget targets[] = {{1303, SelectAllBox}, {1304, SelectNoneBox}};
  ApplyCaptions(language, targets);
  {
    const std::vector<std::uint32_t> ids = {1300, 1301, 1302};
    ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
      ListView1->headerItem()->setText(static_cast<int>(index) + 1, QString::fromStdString(caption));
    });
  }
  groups_.clear();
  loaded_.clear();
  for (const std::string& path : libraryPaths) loaded_.push_back(LoadLibraryFile(path));
  for (TSchComponent* component : components) {
    if (component == nullptr) continue;
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const TFootPrintRecord& record) {
      return platform::SameText(record.LibraryRef, component->GetLibraryRef()) &&
             platform::SameText(record.LibraryPath, component->GetLibrary());
    });
    if (group == groups_.end()) {
      groups_.push_back({{}, component->GetLibraryRef(), component->GetLibrary()});
      group = groups_.end() - 1;
    }
    group->Components.push_back(component);
  }
  settingChecks_ = true;
  ListView1->clear();
  for (const TFootPrintRecord& group : groups_) {
    std::string designators;
    for (const TSchComponent* component : group.Components) {
      if (!designators.empty()) designators += " , ";
      designators += component->GetDesignatorText().GetText();
    }
    auto* row = new QTreeWidgetItem(ListView1, {Q(designators), Q(group.LibraryRef), Q(group.LibraryPath),
                                                QString::number(group.Components.size())});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
  }
  settingChecks_ = false;
}

void TUpdateFromLibDlg::FormShow() {
  TSchPropertyDialog::FormShow();
  SelectNoneBox->setChecked(true);
}

void TUpdateFromLibDlg::SelectAllClick() {
  settingChecks_ = true;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
  settingChecks_ = false;
  RowChanged();
}

void TUpdateFromLibDlg::SelectNoneClick() {
  settingChecks_ = true;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  settingChecks_ = false;
  RowChanged();
}

void TUpdateFromLibDlg::RowChanged() {
  if (settingChecks_) return;
  int checked = 0;
  const int count = ListView1->topLevelItemCount();
  for (int i = 0; i < count; ++i)
    if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) ++checked;
  SelectAllBox->setChecked(checked == count);
  SelectNoneBox->setChecked(checked == 0);
}

bool TUpdateFromLibDlg::UpdateGroup(TFootPrintRecord& group, const symvar::TBaseSymvarDataBase& library) {
  const TSchComponent* source = nullptr;
  for (std::int32_t i = 0; i < library.GetComponentCount() && source == nullptr; ++i)
    if (const TSchComponent* candidate = library.GetComponent(i))
      if (platform::SameText(candidate->GetLibraryRef(), group.LibraryRef)) source = candidate;
  if (source == nullptr) return false;
  for (TSchComponent* component : group.Components) {
    const TPoint location = component->GetLocation();
    const std::int32_t orientation = component->GetOrientation();
    const std::uint8_t mirrored = component->GetMirrored();
    const std::int32_t part = component->GetCurrentPartNo();
    TText designator, comment;
    designator.Assign(&component->GetDesignatorText());
    comment.Assign(&component->GetCommentText());
    component->Assign(source);
    component->SetCurrentPart(part);
    component->SetOrientation(orientation);
    component->SetLocation(location);
    component->SetMirrored(mirrored);
    component->GetDesignatorText().Assign(&designator);
    component->GetCommentText().Assign(&comment);
  }
  return true;
}

void TUpdateFromLibDlg::ModifyInfo() {
  updated_ = 0;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) updated_ = 1;
  for (int i = 0; i < ListView1->topLevelItemCount() && i < static_cast<int>(groups_.size()); ++i) {
    if (ListView1->topLevelItem(i)->checkState(0) != Qt::Checked) continue;
    TFootPrintRecord& group = groups_[static_cast<std::size_t>(i)];
    bool done = false;
    // Its own library file first, then the installed ones in order.
    const std::string& own = group.LibraryPath;
    std::error_code error;
    if (platform::SameText(std::filesystem::path(own).extension().string(), ".Symvar") &&
        std::filesystem::is_regular_file(own, error)) {
      const std::unique_ptr<symvar::TBaseSymvarDataBase> library = LoadLibraryFile(own);
      done = UpdateGroup(group, *library);
    }
    for (std::size_t k = 0; !done && k < loaded_.size(); ++k) done = UpdateGroup(group, *loaded_[k]);
  }
}

}  // namespace schematic
