// The property pages of the design rule dialog: the controls every page has (name,
// comment, scopes), the value controls of each kind, and their handlers.
//
// Signals: a line edit's change is textChanged, which also fires when the page
// sets the text from code, as the pages expect (the kind's current rule is nil
// while a page loads, so those changes store nothing); the width edits act on
// editingFinished, when the edit is left. Drop-down lists of values react to
// currentIndexChanged and check boxes to toggled, again from code too. A scope
// combo box reacts to activated (a choice from its list) or to
// currentTextChanged (typed text as well), as the kinds' table says.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/rules/DesignRuleDialog.h"
#include "board/editor/rules/RuleKindTable.h"
#include "board/editor/rules/RuleRadioGroup.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// The length is passed along because a string_view need not end in a zero byte. The text is taken
// as UTF-8, as toStdString gives it on the way back.
QString PageQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string PageStdString(const QString& text) { return text.toStdString(); }

// The cast is unchecked, so the rule must really be of kind K. This holds because LoadRulePage
// picks the page by the rule's own kind number, and a page's controls are built for that one
// number.
template <class K>
K& As(TRuleFrame& rule) {
  return static_cast<K&>(rule);
}

// A length field of a kind: how it is read from and stored into a rule.
struct TLengthField {
  // Both functions get the rule at each call and keep none, so one field serves every rule that is
  // loaded into the page in turn.
  std::function<std::int32_t(TRuleFrame&)> Get;
  std::function<void(TRuleFrame&, std::int32_t)> Set;
};
// The field name is pasted onto Get and Set: RULE_LENGTH(TRouteCorner, MinSetback) calls
// GetMinSetback and SetMinSetback. A kind whose accessors are not named as such a pair needs a
// TLengthField written out by hand, as the widths of kind 1 and the corners of kind 17 have.
#define RULE_LENGTH(Kind, Field) \
  TLengthField { \
    [](TRuleFrame& r) { return As<Kind>(r).Get##Field(); }, \
    [](TRuleFrame& r, std::int32_t v) { As<Kind>(r).Set##Field(v); } \
  }

// A byte flag or choice of a kind.
struct TByteField {
  std::function<std::uint8_t(TRuleFrame&)> Get;
  std::function<void(TRuleFrame&, std::uint8_t)> Set;
};
// Unlike RULE_LENGTH, this takes both accessor names in full and pastes nothing together.
#define RULE_BYTE(Kind, Getter, Setter) \
  TByteField { \
    [](TRuleFrame& r) { return As<Kind>(r).Getter(); }, \
    [](TRuleFrame& r, std::uint8_t v) { As<Kind>(r).Setter(v); } \
  }

QStringList Items(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromLatin1(text);
  return list;
}

// The position of an entry is its meaning: LoadScope and ScopeRadioClick convert between the item
// index and the scope kind by arithmetic, so the entries must stay in the order of the scope
// kinds.
const QStringList& NetItems() {
  static const QStringList items = Items({"1.All Nets", "2.Net", "3.Net Class"});
  return items;
}
const QStringList& ComponentItems() {
  static const QStringList items = Items({"1.All Components", "2.Component", "3.Component Class"});
  return items;
}

// A framed text label stands for the picture. The visible argument sets the state before any rule
// is loaded; afterwards the page's own handlers switch it.
QLabel* Picture(QWidget* parent, const char* name, const char* text, bool visible) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumSize(96, 56);
  label->setVisible(visible);
  return label;
}

// Checks exactly the one widget visible.
void ShowOnly(std::initializer_list<QWidget*> widgets, QWidget* shown) {
  // Passing nullptr as the shown widget hides them all, which the plane connection page uses for
  // the styles without a relief.
  for (QWidget* widget : widgets) widget->setVisible(widget == shown);
}

// The index of a list of fixed items as a combo box shows it.
void SelectIndex(QComboBox* combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); }

}  // namespace

// Builds the controls from the kind's table row and connects them. The handlers capture the page
// by reference, so the TKindPage must keep its address for as long as the widgets live.
void TDesignRuleDialog::BuildPropertyPage(TKindPage& page, QWidget* widget) {
  const TRuleKindDesc& desc = *page.Desc;
  // The page's object name is derived from that of the kind's list view, by putting ProTabSheet in
  // place of ListView.
  widget->setObjectName(PageQString(desc.ListViewName).replace(QStringLiteral("ListView"), QStringLiteral("ProTabSheet")));
  auto* layout = new QVBoxLayout(widget);
  auto* head = new QGridLayout;
  layout->addLayout(head);
  // Adds one row of label and line edit to the head grid and returns the edit, so that the caller
  // can keep it in the page and connect it.
  const auto labelled = [widget, head](int row, const std::string& labelName, const char* text,
                                       std::string_view editName) {
    auto* label = new QLabel(QString::fromLatin1(text), widget);
    label->setObjectName(PageQString(labelName));
    auto* edit = new QLineEdit(widget);
    edit->setObjectName(PageQString(editName));
    head->addWidget(label, row, 0);
    head->addWidget(edit, row, 1);
    return edit;
  };
  page.NameEdit = labelled(0, std::string(desc.NameEditName) + "Label", "Name", desc.NameEditName);
  page.CommentEdit = labelled(1, std::string(desc.CommentEditName) + "Label", "Comment", desc.CommentEditName);
  connect(page.NameEdit, &QLineEdit::textChanged, this, [this, &page] { NameEditChange(page); });
  connect(page.CommentEdit, &QLineEdit::textChanged, this, [this, &page] { CommentEditChange(page); });

  auto* scopes = new QHBoxLayout;
  layout->addLayout(scopes);
  // A kind has as many scope boxes as its table row says. The slot number then ties together the
  // radio group, the combo box and the rule's own scope at that position.
  for (int slot = 0; slot < desc.ScopeCount; ++slot) {
    const TScopeSlot& scope = desc.Scopes[slot];
    QStringList items;
    int columns = 1;
    // The choice decides which scope kinds the radio group offers. LoadScope and ScopeRadioClick
    // switch on the same choice to convert between items and kinds, so a new choice has to be
    // handled in all three places.
    switch (scope.Choice) {
      case TScopeChoice::Nets:
        items = NetItems();
        break;
      case TScopeChoice::Components:
        items = ComponentItems();
        break;
      case TScopeChoice::Both:
        // The six entries run on from the nets to the components, so here the item index is the
        // scope kind itself: item 4, "5.Component", is stored as kind 4. Two columns keep the
        // group as tall as one of three entries.
        items = NetItems() + Items({"4.All Components", "5.Component", "6.Component Class"});
        columns = 2;
        break;
      case TScopeChoice::OneNet:
        // The single entry is item 0 but stands for kScopeNet, so this choice needs its own
        // conversion in both directions.
        items = Items({"Net"});
        break;
    }
    const char* caption = slot == 0 ? "Where the First object matches" : "Where the Second object matches";
    auto* box = new QWidget(widget);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* radio = new TRuleRadioGroup(QString::fromLatin1(caption), items, columns, box);
    radio->setObjectName(PageQString(desc.RadioGroupName[slot]));
    auto* combo = new QComboBox(box);
    combo->setObjectName(PageQString(desc.ComboBoxName[slot]));
    // Typing is allowed so that a name can be entered directly. NoInsert keeps typed text from
    // being added to the list, which holds just the names found on the board.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Disabled until a rule is loaded or a radio item is clicked that needs a name from the list.
    combo->setEnabled(false);
    boxLayout->addWidget(radio);
    boxLayout->addWidget(combo);
    scopes->addWidget(box);
    page.Radio[slot] = radio;
    page.Combo[slot] = combo;
    // The slot is captured by value, since the loop variable is gone by the time the handler runs.
    radio->SetOnItemChecked([this, &page, slot](int item) { ScopeRadioClick(page, slot, item); });
    // With Choice, the lookup runs once an entry is picked. Otherwise it runs at every change of
    // the text, also one made from code, which is why the code that fills the list blocks the
    // combo's signals.
    if (scope.Trigger == TComboTrigger::Choice) {
      connect(combo, &QComboBox::activated, this, [this, &page, slot] { ScopeComboChange(page, slot); });
    } else {
      connect(combo, &QComboBox::currentTextChanged, this, [this, &page, slot] { ScopeComboChange(page, slot); });
    }
  }

  auto* constraints = new QGroupBox(QStringLiteral("Constraints"), widget);
  constraints->setObjectName(PageQString(std::string(desc.NameEditName) + "Constraints"));
  if (desc.Number == 9) constraints->setTitle(QStringLiteral("Constaints"));
  layout->addWidget(constraints, 1);
  BuildValueControls(page, constraints);
}

// Each control gets two halves: a function in page.Loads, which shows the rule's value, and a
// handler, which stores an edit into page.Current. The loads run in the order in which they were
// added, and some kinds depend on that order.
void TDesignRuleDialog::BuildValueControls(TKindPage& page, QGroupBox* constraints) {
  auto* form = new QFormLayout(constraints);
  const std::int32_t kind = page.Desc->Number;
  // The helpers below capture this function by reference, which is sound because they are called
  // only while this method runs. The handlers that outlive it copy what they need, apart from the
  // page.
  const auto label = [constraints](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), constraints);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };

  // A length edit: shown in the display unit; a non-empty text without its trailing
  // blanks is read with the current value as fall-back and stored when `accept`
  // lets it, else the stored value is shown again.
  const auto length = [this, &page, form, &label](const char* labelName, const char* labelText, const char* name,
                                                   TLengthField field, bool signedValue = false,
                                                   std::function<bool(TRuleFrame&, std::int32_t)> accept = {},
                                                   bool onExit = false) {
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(label(labelName, labelText), edit);
    // The unit is read from the dialog at each load, not when the page is built, so a page loaded
    // after a change of unit shows its lengths in the new one.
    page.Loads.push_back([this, edit, field](TRuleFrame& rule) { edit->setText(PageQString(LengthText(field.Get(rule), Unit))); });
    const auto handler = [this, &page, edit, field, signedValue, accept] {
      // While a page loads there is no current rule, so text set by the load is not read back and
      // stored in rounded form.
      if (page.Current == nullptr) return;
      TRuleFrame& rule = *page.Current;
      const std::string text = TrimTrailingBlanks(PageStdString(edit->text()));
      // An emptied edit keeps the stored value, so a user can clear the field and type a new
      // number without a zero being stored in between.
      if (text.empty()) return;
      // The value now in the rule goes in as the fall-back, so the rule must be read before it is
      // set.
      const std::int32_t value = ReadTypedLength(text, Unit.Factor, field.Get(rule), signedValue);
      if (!accept || accept(rule, value)) {
        field.Set(rule, value);
        return;
      }
      // Without the blocker, putting the stored text back would raise textChanged and run this
      // handler again from within itself.
      const QSignalBlocker blocker(edit);
      edit->setText(PageQString(LengthText(field.Get(rule), Unit)));
    };
    // On exit the number is judged as a whole. Judged at each key, typing 25 as a maximum above a
    // minimum of 10 would first meet a 2, which is refused, and the edit would jump back to the
    // old text.
    if (onExit) {
      connect(edit, &QLineEdit::editingFinished, this, handler);
    } else {
      connect(edit, &QLineEdit::textChanged, this, handler);
    }
    // Returned for the pages that show or hide the edit together with its label.
    return edit;
  };
  // A drop-down list whose index is a byte of the rule; `after` shows what goes with it.
  const auto choice = [this, &page, form, &label](const char* labelName, const char* labelText, const char* name,
                                                   const QStringList& items, TByteField field,
                                                   std::function<void(TRuleFrame&)> after = {}) {
    auto* combo = new QComboBox(form->parentWidget());
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    form->addRow(label(labelName, labelText), combo);
    // The load calls `after` itself: the index handler stops while there is no current rule, and
    // no signal comes at all when the new rule has the same index as the one before.
    page.Loads.push_back([combo, field, after](TRuleFrame& rule) {
      SelectIndex(combo, field.Get(rule));
      if (after) after(rule);
    });
    connect(combo, &QComboBox::currentIndexChanged, this, [&page, combo, field, after] {
      // Index -1 means that nothing is selected, as after SelectIndex met a byte out of range.
      // Cast to a byte it would be stored as 255.
      if (page.Current == nullptr || combo->currentIndex() < 0) return;
      field.Set(*page.Current, static_cast<std::uint8_t>(combo->currentIndex()));
      // Runs after the byte is stored, because `after` reads the new state from the rule and not
      // from the list.
      if (after) after(*page.Current);
    });
    return combo;
  };
  // A check box whose state is a byte flag of the rule.
  const auto check = [this, &page](QWidget* parent, const char* name, const char* text, TByteField field) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    // A byte other than 0 shows as checked, while the handler stores just 0 or 1.
    page.Loads.push_back([box, field](TRuleFrame& rule) { box->setChecked(field.Get(rule) != 0); });
    connect(box, &QCheckBox::toggled, this, [&page, field](bool checked) {
      if (page.Current != nullptr) field.Set(*page.Current, checked ? 1 : 0);
    });
    return box;
  };

  switch (kind) {
    case 1: {
      // The three widths lie in a range object of the rule, not in the rule itself, so RULE_LENGTH
      // does not fit and the fields are written out.
      const TLengthField minimum{[](TRuleFrame& r) { return As<TRouteWidth>(r).GetWidthRange()->GetMinimum(); },
                                 [](TRuleFrame& r, std::int32_t v) { As<TRouteWidth>(r).GetWidthRange()->SetMinimum(v); }};
      const TLengthField preferred{
          [](TRuleFrame& r) { return As<TRouteWidth>(r).GetWidthRange()->GetPreferred(); },
          [](TRuleFrame& r, std::int32_t v) { As<TRouteWidth>(r).GetWidthRange()->SetPreferred(v); }};
      const TLengthField maximum{[](TRuleFrame& r) { return As<TRouteWidth>(r).GetWidthRange()->GetMaximum(); },
                                 [](TRuleFrame& r, std::int32_t v) { As<TRouteWidth>(r).GetWidthRange()->SetMaximum(v); }};
      const auto range = [](TRuleFrame& r) { return As<TRouteWidth>(r).GetWidthRange(); };
      // Each of the three checks compares the new value with the other two, so a range that starts
      // as minimum <= preferred <= maximum stays so. With 10, 20 and 30, a minimum of 25 is
      // refused because it exceeds the preferred 20, and the edit shows 10 again.
      length("MinWidthLabel", "Min Width", "MinEdit", minimum, false,
             [range](TRuleFrame& r, std::int32_t c) { return c <= range(r)->GetPreferred() && c <= range(r)->GetMaximum(); },
             true);
      length("PreferredWidth", "Preferred Width", "PrefeEdit", preferred, false,
             [range](TRuleFrame& r, std::int32_t c) { return c >= range(r)->GetMinimum() && c <= range(r)->GetMaximum(); },
             true);
      length("MaxWidth", "Max Width", "MaxEdit", maximum, false,
             [range](TRuleFrame& r, std::int32_t c) { return c >= range(r)->GetMinimum() && c >= range(r)->GetPreferred(); },
             true);
      break;
    }
    case 2: {
      auto* pictures = new QWidget(constraints);
      auto* row = new QHBoxLayout(pictures);
      // The order of the names and texts is the order of the topology codes and of the drop-down
      // list below: showPicture uses the code as an index into the pictures.
      const char* names[] = {"SImage", "Himage", "VImage", "DSImage", "DMImage", "DBImage", "StartImage"};
      const char* texts[] = {"Shortest", "Horizontal", "Vertical", "Daisy Simple", "Daisy MidDriven", "Daisy Balanced",
                             "Starburst"};
      std::vector<QWidget*> images;
      for (int i = 0; i < 7; ++i) {
        images.push_back(Picture(pictures, names[i], texts[i], i == 5));
        row->addWidget(images.back());
      }
      // The vector of pictures is copied into the function, which lives on in the list's handler
      // and load after this method has returned. The layout's parent widget owns the pictures
      // themselves.
      const auto showPicture = [images](TRuleFrame& r) {
        const std::uint8_t code = As<TRouteTopology>(r).GetTopology();
        // The list has eight entries but there are seven pictures. The blank last entry, code 7,
        // leaves the picture that is showing in place.
        if (code >= images.size()) return;
        for (std::size_t i = 0; i < images.size(); ++i) images[i]->setVisible(i == code);
      };
      choice("Label47", "Topology", "TopologyComboBox",
             Items({"Shortest", "Horizontal", "Vertical", "Daisy_Simple", "Daisy_MidDriven", "Daisy_Balanced",
                    "Starburst", ""}),
             RULE_BYTE(TRouteTopology, GetTopology, SetTopology), showPicture);
      form->addRow(pictures);
      break;
    }
    case 3: {
      auto* edit = new QLineEdit(constraints);
      edit->setObjectName(QStringLiteral("PriorityEdit"));
      form->addRow(label("PriorityLabel", "Priority:"), edit);
      page.Loads.push_back([edit](TRuleFrame& r) {
        edit->setText(PageQString(platform::IntToStr(As<TRoutePriority>(r).GetRoutingPriority())));
      });
      connect(edit, &QLineEdit::textChanged, this, [&page, edit] {
        std::int32_t value = 0;
        // Text that is no whole number, or a negative one, is passed over without resetting the
        // edit, so the rule keeps its last good priority while the user goes on typing.
        if (page.Current == nullptr || !platform::TryStrToInt(PageStdString(edit->text()), value) || value < 0) return;
        As<TRoutePriority>(*page.Current).SetRoutingPriority(value);
      });
      break;
    }
    case 4: {
      auto* group = new QGroupBox(QStringLiteral("Enabled Layer"), constraints);
      group->setObjectName(QStringLiteral("GroupBox38"));
      auto* groupLayout = new QVBoxLayout(group);
      auto* layers = new QTreeWidget(group);
      layers->setObjectName(QStringLiteral("RouteLayerShowEnabledListView"));
      layers->setColumnCount(2);
      layers->setHeaderLabels(Items({"Allow Routing", "Layer"}));
      layers->setRootIsDecorated(false);
      groupLayout->addWidget(layers);
      form->addRow(group);
      // The rows are made anew at each load from the board's layer stack, so they follow layers
      // that were enabled, disabled or renamed since. Without a database the list stays empty.
      page.Loads.push_back([this, layers](TRuleFrame& r) {
        // Setting flags, check marks and texts of a row raises itemChanged each time, and the
        // handler below would then run on a half-filled list.
        const QSignalBlocker blocker(layers);
        layers->clear();
        if (Database == nullptr) return;
        const TLayerStack& stack = Database->GetLayerStack();
        for (std::int32_t code = 1; code <= 48; ++code) {
          const TLayer* layer = stack.GetLayer(code);
          // A code without a layer and a layer that is not enabled get no row. The row number is
          // therefore not the layer code.
          if (layer == nullptr || layer->GetEnabled() == 0) continue;
          auto* item = new QTreeWidgetItem(layers);
          item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
          item->setCheckState(0, As<TRouteLayer>(r).HasLayer(static_cast<std::uint32_t>(code)) ? Qt::Checked
                                                                                                : Qt::Unchecked);
          item->setText(1, PageQString(layer->GetName()));
        }
      });
      // The rule's list is rebuilt in row order at every change of a check mark.
      connect(layers, &QTreeWidget::itemChanged, this, [this, &page, layers] {
        if (page.Current == nullptr || Database == nullptr) return;
        auto& rule = As<TRouteLayer>(*page.Current);
        // The rule's list is emptied and filled again from the rows, so afterwards it holds just
        // the checked layers that have a row.
        rule.ClearLayers();
        for (int i = 0; i < layers->topLevelItemCount(); ++i) {
          const QTreeWidgetItem* item = layers->topLevelItem(i);
          if (item->checkState(0) != Qt::Checked) continue;
          // A row keeps only the layer's name, so the code is looked up again by that name. A
          // result of 0 or less counts as not found and adds nothing.
          const std::int32_t code = Database->GetLayerStack().FindCodeByName(PageStdString(item->text(1)));
          if (code > 0) rule.AddLayer(static_cast<std::uint32_t>(code));
        }
      });
      break;
    }
    case 5: {
      auto* pictures = new QWidget(constraints);
      auto* row = new QHBoxLayout(pictures);
      QWidget* corner90 = Picture(pictures, "RouteCorner90Image", "90 Degrees", true);
      QWidget* corner45 = Picture(pictures, "RouteCorner45Image", "45 Degrees", false);
      QWidget* round = Picture(pictures, "RouteCornerRoundImage", "Rounded", false);
      for (QWidget* w : {corner90, corner45, round}) row->addWidget(w);
      const auto showPicture = [corner90, corner45, round](TRuleFrame& r) {
        const std::uint8_t style = As<TRouteCorner>(r).GetCornerStyle();
        // Style 0 shows the 90 degree corner and 1 the 45 degree one; any other value falls to the
        // rounded picture.
        ShowOnly({corner90, corner45, round}, style == 0 ? corner90 : style == 1 ? corner45 : round);
      };
      choice("Label48", "Style:  ", "StyleComboBox", Items({"90 Degrees", "45 Degrees", "Rounded"}),
             RULE_BYTE(TRouteCorner, GetCornerStyle, SetCornerStyle), showPicture);
      form->addRow(pictures);
      // The two setbacks are stored independently, as neither edit is given an `accept` check
      // against the other.
      length("setback", "Set back", "RouteCornerBackEdit", RULE_LENGTH(TRouteCorner, MinSetback));
      length("toLabel23", "to", "RouteCornerToEdit", RULE_LENGTH(TRouteCorner, MaxSetback));
      break;
    }
    case 6: {
      auto* area = new QWidget(constraints);
      auto* grid = new QGridLayout(area);
      auto* left = new QListWidget(area);
      left->setObjectName(QStringLiteral("RouteViaSeledListView"));
      auto* right = new QListWidget(area);
      right->setObjectName(QStringLiteral("RouteViaAaviableListView"));
      auto* add = new QPushButton(QStringLiteral("Add>>"), area);
      add->setObjectName(QStringLiteral("RouteViaAddBitBtn"));
      // In a dialog a push button is an auto-default button, which the Enter key can press.
      // Switching that off keeps Enter in a line edit from changing the via lists.
      add->setAutoDefault(false);
      auto* remove = new QPushButton(QStringLiteral("<<Remove"), area);
      remove->setObjectName(QStringLiteral("RouteViaRemoveBitBtn"));
      remove->setAutoDefault(false);
      auto* middle = new QVBoxLayout;
      middle->addStretch(1);
      middle->addWidget(add);
      middle->addWidget(remove);
      middle->addStretch(1);
      grid->addWidget(label("Label7", "Selected:"), 0, 0);
      grid->addWidget(label("Label11", "Available:"), 0, 2);
      grid->addWidget(left, 1, 0);
      grid->addLayout(middle, 1, 1);
      grid->addWidget(right, 1, 2);
      form->addRow(area);
      // An item's text is the style's name, its data the identifier in decimal.
      const auto addItem = [](QListWidget* list, const QString& name, const QString& id) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, id);
      };
      // The left list gets every via style of the board, the right list the ones that the rule
      // names, in the rule's order.
      page.Loads.push_back([this, left, right, addItem](TRuleFrame& r) {
        left->clear();
        right->clear();
        if (Database == nullptr) return;
        const TViaGroup& styles = Database->GetViaGroup();
        for (std::int32_t i = 0; i < styles.GetCount(); ++i) {
          const TVia* via = styles.GetVia(i);
          addItem(left, PageQString(via->GetName()), QString::number(via->GetID()));
        }
        const auto& rule = As<TRouteVia>(r);
        for (std::int32_t i = 0; i < rule.GetViaStyleCount(); ++i) {
          // The rule holds identifiers only. One that no longer matches a via style gets no row,
          // and since storing rebuilds the rule from the rows, it goes from the rule at the next
          // add or remove.
          if (const TVia* via = styles.FindViaByID(rule.GetViaStyle(i))) {
            addItem(right, PageQString(via->GetName()), QString::number(via->GetID()));
          }
        }
      });
      // Writes the right list back as a whole, in row order. Add and remove both change the list
      // first and then call this, so the rule and the list agree after each click.
      const auto store = [right](TRuleFrame& r) {
        auto& rule = As<TRouteVia>(r);
        rule.ClearViaStyles();
        for (int i = 0; i < right->count(); ++i) rule.AddViaStyle(right->item(i)->data(Qt::UserRole).toInt());
        // The first style of the list becomes the current one, and 0 stands for an empty list.
        // With styles 7 and 3 the current style is 7; removing 7 makes it 3.
        rule.SetCurrentViaStyle(static_cast<std::int16_t>(rule.GetViaStyleCount() > 0 ? rule.GetViaStyle(0) : 0));
      };
      connect(add, &QPushButton::clicked, this, [&page, left, right, addItem, store] {
        if (page.Current == nullptr || left->selectedItems().isEmpty()) return;
        const QListWidgetItem* chosen = left->selectedItems().first();
        const QString id = chosen->data(Qt::UserRole).toString();
        // Duplicates are told apart by identifier and not by name, so two styles with the same
        // name can both be added.
        for (int i = 0; i < right->count(); ++i) {
          if (right->item(i)->data(Qt::UserRole).toString() == id) return;
        }
        addItem(right, chosen->text(), id);
        store(*page.Current);
      });
      connect(remove, &QPushButton::clicked, this, [&page, right, store] {
        if (page.Current == nullptr || right->selectedItems().isEmpty()) return;
        // Deleting a QListWidgetItem also takes it out of its list widget, so the store that
        // follows no longer sees it.
        delete right->selectedItems().first();
        store(*page.Current);
      });
      break;
    }
    case 7: {
      // Two groups in place of one of constraints.
      constraints->setTitle(QString());
      auto* options = new QGroupBox(QStringLiteral("FanOut Options"), constraints);
      options->setObjectName(QStringLiteral("GroupBox21"));
      auto* bga = new QGroupBox(QStringLiteral("BGA Options"), constraints);
      bga->setObjectName(QStringLiteral("GroupBox22"));
      auto* optionsForm = new QFormLayout(options);
      auto* bgaForm = new QFormLayout(bga);
      form->addRow(options);
      form->addRow(bga);
      // Works like `choice`, but puts the row into the form of the group it is given and has
      // nothing to show afterwards.
      const auto fanoutChoice = [this, &page, &label](QFormLayout* into, const char* labelName, const char* labelText,
                                                       const char* name, const QStringList& items, TByteField field) {
        auto* combo = new QComboBox(into->parentWidget());
        combo->setObjectName(QString::fromLatin1(name));
        combo->addItems(items);
        // The label is created as a child of the constraints group; adding the row makes it a
        // child of the group that owns this form.
        into->addRow(label(labelName, labelText), combo);
        page.Loads.push_back([combo, field](TRuleFrame& rule) { SelectIndex(combo, field.Get(rule)); });
        connect(combo, &QComboBox::currentIndexChanged, this, [&page, combo, field] {
          if (page.Current != nullptr && combo->currentIndex() >= 0) {
            field.Set(*page.Current, static_cast<std::uint8_t>(combo->currentIndex()));
          }
        });
      };
      // The entries of these four lists are stored by position, so reordering or inserting one
      // changes the meaning of the bytes in existing rules.
      fanoutChoice(optionsForm, "Label40", "Fan out Style", "FanoutStyleComboBox",
                   Items({"Auto", "Inline Rows", "Staggered Rows", "BGA", "Under Pads"}),
                   RULE_BYTE(TFanout, GetStyle, SetStyle));
      fanoutChoice(optionsForm, "Label41", "Fan out Direction ", "FanoutDirectionComboBox",
                   Items({"Disable", "In Only", "Out Only", "In Then Out", "Out Then In", "All"}),
                   RULE_BYTE(TFanout, GetDirection, SetDirection));
      fanoutChoice(bgaForm, "Label42", "Direction Form Pad", "FanoutFormpadComboBox",
                   Items({"Away From Center", "North-East", "South-Eath", "South-West", "North-West", "Towards-Center"}),
                   RULE_BYTE(TFanout, GetBgaDirection, SetBgaDirection));
      fanoutChoice(bgaForm, "Label43", "Via Placeance Mode", "FanoutModeComboBox",
                   Items({"Close to Pads", "Centered between pads"}), RULE_BYTE(TFanout, GetBgaViaMode, SetBgaViaMode));
      break;
    }
    case 8: {
      auto* conductors = new TRuleRadioGroup(QStringLiteral("Conductor"), Items({"2", "4"}), 2, constraints);
      conductors->setObjectName(QStringLiteral("PlaneConnectConductorRadioGroup"));
      auto* pictures = new QWidget(constraints);
      auto* row = new QHBoxLayout(pictures);
      QWidget* two = Picture(pictures, "PlaneConnect2Image", "2 conductors", false);
      QWidget* four = Picture(pictures, "PlaneConnect4Image", "4 conductors", true);
      row->addWidget(two);
      row->addWidget(four);
      QLineEdit* width = nullptr;
      QLineEdit* gap = nullptr;
      QLineEdit* expansion = nullptr;
      // Relief shows its spokes' controls and the picture of the conductor item.
      auto relief = std::make_shared<std::vector<QWidget*>>();
      // Styles other than 0 hide the conductor group, the three edits with their labels, and both
      // pictures.
      const auto applyStyle = [relief, conductors, two, four](std::uint8_t style) {
        for (QWidget* w : *relief) w->setVisible(style == 0);
        conductors->setVisible(style == 0);
        if (style == 0) {
          ShowOnly({two, four}, conductors->ItemIndex() == 0 ? two : four);
        } else {
          ShowOnly({two, four}, nullptr);
        }
      };
      // The style's `after` reads the byte back from the rule, so it works alike for a load and
      // for a choice by the user.
      choice("Label34", "Connect Style  ", "PlaneConnectConnectStyleComboBox",
             Items({"Relief Connect", "Direct Connect", "No Connect"}),
             RULE_BYTE(TPlaneConnect, GetConnectStyle, SetConnectStyle),
             [applyStyle](TRuleFrame& r) { applyStyle(As<TPlaneConnect>(r).GetConnectStyle()); });
      form->addRow(conductors);
      width = length("Label31", "Conductor Width", "PlaneConnectConWidthEdit", RULE_LENGTH(TPlaneConnect, ConductorWidth));
      gap = length("Label32", "Air---Gap", "PlaneConnectGapEdit", RULE_LENGTH(TPlaneConnect, AirGap));
      expansion = length("Label33", "Expansion ", "PlaneConnectExoansionEdit", RULE_LENGTH(TPlaneConnect, Expansion));
      for (QLineEdit* edit : {width, gap, expansion}) {
        relief->push_back(edit);
        // The form made the label of each row, so it is fetched from there. Without it the label
        // would stay on screen beside a hidden edit.
        relief->push_back(form->labelForField(edit));
      }
      form->addRow(pictures);
      // The conductor item is set before the style so the style shows its picture.
      page.Loads.insert(page.Loads.begin(), [conductors](TRuleFrame& r) {
        // Only a count of 2 selects the first item. Any other count shows as 4 and is left in the
        // rule as it is until an item is clicked.
        conductors->SetItemIndex(As<TPlaneConnect>(r).GetConductorCount() == 2 ? 0 : 1);
      });
      conductors->SetOnItemChecked([&page, two, four](int item) {
        if (page.Current == nullptr) return;
        As<TPlaneConnect>(*page.Current).SetConductorCount(item == 0 ? 2 : 4);
        // The picture can be switched without asking for the style, since the group can be clicked
        // only while the relief controls are visible.
        ShowOnly({two, four}, item == 0 ? two : four);
      });
      break;
    }
    case 9:
      length("Label35", "Clearance", "PlaneClearanceClearancedit", RULE_LENGTH(TPlaneClearance, MinClearance));
      break;
    case 10: {
      auto* conductors = new TRuleRadioGroup(QStringLiteral("Conductor"), Items({"2", "4"}), 2, constraints);
      conductors->setObjectName(QStringLiteral("PolygonConnectConductorRadioGroup"));
      auto* pictures = new QWidget(constraints);
      auto* row = new QHBoxLayout(pictures);
      // By angle (0: 45 degrees, 1: 90) and conductor item (0: two, 1: four).
      std::array<QWidget*, 4> images{Picture(pictures, "PolygonConnect45_2Image", "45, 2 conductors", false),
                                     Picture(pictures, "PolygonConnect45_4Image", "45, 4 conductors", false),
                                     Picture(pictures, "PolygonConnect90_2Image", "90, 2 conductors", false),
                                     Picture(pictures, "PolygonConnect90_4Image", "90, 4 conductors", true)};
      for (QWidget* image : images) row->addWidget(image);
      // Filled once the angle list and the width edit exist, and shared for the same reason as on
      // the plane connection page.
      auto reliefControls = std::make_shared<std::vector<QWidget*>>();
      // Takes its whole state from the rule and not from the controls, so it gives the same result
      // whichever handler calls it, provided the rule was changed first.
      const auto show = [images, reliefControls](TRuleFrame& r) {
        const auto& rule = As<TPolygonConnect>(r);
        const bool relief = rule.GetConnectStyle() == 0;
        for (QWidget* w : *reliefControls) w->setVisible(relief);
        // The angle counts 2 and the conductors 1: 90 degrees with two conductors gives 2 + 0 = 2,
        // the "90, 2 conductors" picture, and 45 degrees with four gives 0 + 1 = 1.
        const std::size_t shown = (rule.GetReliefAngle() == 0 ? 0 : 2) + (rule.GetConductorCount() == 2 ? 0 : 1);
        for (std::size_t i = 0; i < images.size(); ++i) images[i]->setVisible(relief && i == shown);
      };
      choice("Label36", "Connect Style  ", "PolygonConnectConnectStyleComboBox",
             Items({"Relief Connect", "Direct Connect", "No Connect"}),
             RULE_BYTE(TPolygonConnect, GetConnectStyle, SetConnectStyle), show);
      form->addRow(conductors);
      // The angle also gets `show`, because the picture depends on the angle as well as on the
      // style and the conductor count.
      QComboBox* angle = choice("PolygonConnectAngleLabel", "", "PolygonConnectAngleComboBox",
                                Items({"45 Angle", "90 Angle"}), RULE_BYTE(TPolygonConnect, GetReliefAngle, SetReliefAngle),
                                show);
      QLineEdit* width =
          length("CondWidth", "Constraint Width ", "PolygonConnectConWidthEdit", RULE_LENGTH(TPolygonConnect, ConductorWidth));
      form->addRow(pictures);
      *reliefControls = {conductors, angle, width, form->labelForField(width)};
      page.Loads.insert(page.Loads.begin(), [conductors](TRuleFrame& r) {
        conductors->SetItemIndex(As<TPolygonConnect>(r).GetConductorCount() == 2 ? 0 : 1);
      });
      conductors->SetOnItemChecked([&page, show](int item) {
        // The group has two items, and an index above 1 would otherwise be stored as four
        // conductors.
        if (page.Current == nullptr || item > 1) return;
        // Stored before `show` is called, which reads the count from the rule to pick the picture.
        As<TPolygonConnect>(*page.Current).SetConductorCount(item == 0 ? 2 : 4);
        show(*page.Current);
      });
      // Loading ends with the style, which shows the controls and the one picture.
      page.Loads.push_back(show);
      break;
    }
    case 11:
      length("Label8", "Distance", "SMDCornerProDistanceEdit", RULE_LENGTH(TSMDtoCorner, Distance));
      break;
    case 12:
      length("Label12", "Distance", "SMDtoPlaneDistanceEdit", RULE_LENGTH(TSMDtoPlane, Distance));
      break;
    case 13: {
      auto* edit = new QLineEdit(constraints);
      edit->setObjectName(QStringLiteral("SMDNeckDownNeckDownEdit"));
      auto* row = new QHBoxLayout;
      row->addWidget(edit);
      row->addWidget(label("PercentLabel", "%"));
      form->addRow(label("Label16", "Neck-down"), row);
      page.Loads.push_back([edit](TRuleFrame& r) {
        // The rule holds a fraction and the edit shows a percentage: 0.5 is shown as 50.
        edit->setText(PageQString(platform::FloatToStr(As<TSMDNeckDown>(r).GetNeckDown() * 100.0L)));
      });
      connect(edit, &QLineEdit::textChanged, this, [&page, edit] {
        if (page.Current == nullptr) return;
        const std::string text = TrimTrailingBlanks(PageStdString(edit->text()));
        platform::Extended value = 0;
        // 100 and above is refused, so the stored fraction stays below 1. Refused text stays in
        // the edit and the rule keeps its former value, which shows again at the next load.
        if (text.empty() || !platform::TryStrToFloat(text, value) || value >= 100) return;
        As<TSMDNeckDown>(*page.Current).SetNeckDown(static_cast<double>(value / 100));
      });
      break;
    }
    case 14:
      length("Label24", "Expansion", "SolderMaskExpExpansionEdit", RULE_LENGTH(TSolderMaskExp, Expansion));
      break;
    case 15:
      // The one length that is read with signedValue set; the other length edits leave it false.
      length("Label20", "Expansion", "PasteMaskExpExpansionEdit", RULE_LENGTH(TPasteMaskExp, Expansion), true);
      break;
    case 16:
      length("MinimumClearance", "Minimum Clearance", "ClearanceMinEdit", RULE_LENGTH(TClearance, Gap));
      break;
    case 17: {
      // The box has no text of its own, as the form's label names it.
      form->addRow(label("Label68", "Room Locked"),
                   check(constraints, "RoomLockedCheckBox", "", RULE_BYTE(TRoomDefinition, GetRoomLocked, SetRoomLocked)));
      form->addRow(label("Label69", "Components Locked"),
                   check(constraints, "RoomCompLockedCheckBox", "",
                         RULE_BYTE(TRoomDefinition, GetComponentsLocked, SetComponentsLocked)));
      // Makes the field for one coordinate of one corner: corner(true, false) is X of the second
      // corner, which is X2.
      const auto corner = [](bool second, bool y) {
        return TLengthField{[second, y](TRuleFrame& r) {
                              const TPoint p = second ? As<TRoomDefinition>(r).GetSecondCorner()
                                                      : As<TRoomDefinition>(r).GetFirstCorner();
                              return y ? p.Y : p.X;
                            },
                            [second, y](TRuleFrame& r, std::int32_t v) {
                              auto& room = As<TRoomDefinition>(r);
                              // The rule takes a corner only as a whole point, so the point is
                              // read, one coordinate is replaced, and the point is written back.
                              // The other coordinate therefore comes from the rule and not from
                              // its edit.
                              TPoint p = second ? room.GetSecondCorner() : room.GetFirstCorner();
                              (y ? p.Y : p.X) = v;
                              second ? room.SetSecondCorner(p) : room.SetFirstCorner(p);
                            }};
      };
      length("Label70", "X1", "RoomX1Edit", corner(false, false));
      length("Label71", "Y1", "RoomY1Edit", corner(false, true));
      length("Label72", "X2", "RoomX2Edit", corner(true, false));
      length("Label73", "Y2", "RoomY2Edit", corner(true, true));
      length("Label74", "Gap", "RoomClearanceEdit", RULE_LENGTH(TRoomDefinition, RoomClearance));
      break;
    }
    case 18:
      length("Label75", "Minimum Gap", "CompMinClearanceEdit", RULE_LENGTH(TCompClearance, Gap));
      break;
    case 19:
      length("MinimumClearance2", "Minimum Clearance", "ClearanceToOutLineProMinEdit",
             RULE_LENGTH(TClearanceToOutLine, MinClearance));
      break;
    case 20:
      length("MinimumClearance3", "Minimum Clearance", "CompClearanceToOutLineProMinEdit",
             RULE_LENGTH(TCompClearanceToOutLine, MinClearance));
      break;
    case 21:
      choice("ParallelSegmentLayerCheckingLabel", "Layer   Checking", "ParallelSegmentLayerChecingComboBox",
             Items({"Same Layer", "Adjacent Layers"}), RULE_BYTE(TPCBParallelSegMent, GetLayerChecking, SetLayerChecking));
      length("ParallelSegmentGapLabel", "For a Gap Parallel of ", "ParallelSegmentGapEdit",
             RULE_LENGTH(TPCBParallelSegMent, Gap));
      length("Label79", "The parallel limit is ", "ParallelSegmentLimitEdit",
             RULE_LENGTH(TPCBParallelSegMent, ParallelLimit));
      break;
    case 22:
      // Every non-empty text is read, in millimetres as in mils.
      length("LengthMinimumLabel", "Minimum ", "LengthMinimumEdit", RULE_LENGTH(TPcbRuleLength, MinLength), false,
             [](TRuleFrame& r, std::int32_t c) { return c <= As<TPcbRuleLength>(r).GetMaxLength(); });
      length("LengthMaximumLabel", "Maximum", "LengthMaximumEdit", RULE_LENGTH(TPcbRuleLength, MaxLength), false,
             [](TRuleFrame& r, std::int32_t c) { return c >= As<TPcbRuleLength>(r).GetMinLength(); });
      break;
    case 23:
      choice("MatchedLengthsStyleLabel", "Style ", "MatchedLengthsStyleComboBox",
             Items({"90 Degrees", "45 Degrees", "Rounded"}), RULE_BYTE(TPCBMatchedLengths, GetStyle, SetStyle));
      length("MatchedLengthsAmplituedLabel", "Amplitude ", "MatchedLengthsAmplitudeEdit",
             RULE_LENGTH(TPCBMatchedLengths, Amplitude));
      length("MatchedLengthsToleranceLabel", "Tolerance ", "MatchedLengthsToleranceEdit",
             RULE_LENGTH(TPCBMatchedLengths, Tolerance));
      length("MatchedLengthsGapLabel", "Gap ", "MatchedLengthsGapEdit", RULE_LENGTH(TPCBMatchedLengths, Gap));
      break;
    case 24:
      length("StubLengthMaximumLabel", "Maximum Stub Length ", "StubLengthMaximumLengthEdit",
             RULE_LENGTH(TPcbStubLength, MaxStubLength));
      break;
    case 25:
      // The rule offers this flag as a plain member without accessors, so the field is written out
      // where the other flags use RULE_BYTE.
      form->addRow(check(constraints, "ViasUnderSMDAllowedPadsCheckBox", "ViasUnderSMDAllowedPadsCheckBox",
                         TByteField{[](TRuleFrame& r) { return As<TPcbViasUnderSmd>(r).ViasAllowed; },
                                    [](TRuleFrame& r, std::uint8_t v) { As<TPcbViasUnderSmd>(r).ViasAllowed = v; }}));
      break;
    case 26: {
      auto* edit = new QLineEdit(constraints);
      edit->setObjectName(QStringLiteral("MaximumViaCountEdit"));
      form->addRow(label("MaximumViaCountLabel", "Maximum  Via Count  "), edit);
      page.Loads.push_back([edit](TRuleFrame& r) {
        edit->setText(PageQString(platform::IntToStr(As<TPcbMaximumViaCount>(r).GetMaxViaCount())));
      });
      connect(edit, &QLineEdit::textChanged, this, [&page, edit] {
        std::int32_t value = 0;
        // Text that does not convert leaves the stored count as it was, and the edit is not reset,
        // so a half-typed number does not disturb the user.
        if (page.Current != nullptr && platform::TryStrToInt(PageStdString(edit->text()), value)) {
          As<TPcbMaximumViaCount>(*page.Current).SetMaxViaCount(value);
        }
      });
      break;
    }
    case 27:
      length("RuleShieldGapLabel", "Gap", "RuleShieldGapEdit", RULE_LENGTH(TRuleShield, Gap));
      break;
    case 28:
      choice("differentialPairsLayerCheckingLabel", "Layer   Checking", "differentialPairsLayerCheckingComboBox",
             Items({"Same Layer", "Adjacent Layers"}), RULE_BYTE(TDifferentialPairs, GetLayerChecking, SetLayerChecking));
      length("differentialPairsdistanceLabel", "Distance", "differentialPairsDistanceEdit",
             RULE_LENGTH(TDifferentialPairs, Distance));
      break;
    case 29:
      form->addRow(label("PermittedLayersLabel", "Permitted Layers"),
                   check(constraints, "TopCheckBox", "Top Layer", RULE_BYTE(TPermittedLayers, GetTopAllowed, SetTopAllowed)));
      form->addRow(QString(), check(constraints, "BottomCheckBox", "Bottom Layer",
                                    RULE_BYTE(TPermittedLayers, GetBottomAllowed, SetBottomAllowed)));
      break;
    case 30: {
      auto* grid = new QGridLayout;
      // This array and the array of fields are matched by position: box i gets field i. An entry
      // added or moved in one must be added or moved in the other.
      const std::pair<const char*, const char*> boxes[] = {
          {"Degree0CheckBox", "0 Degree"},     {"Degree90CheckBox", "90 Degree"},   {"Degree180CheckBox", "180 Degree"},
          {"Degree270CheckBox", "270 Degree"}, {"Degree45CheckBox", "45 Degree"},   {"Degree135CheckBox", "135 Degree"},
          {"Degree225CheckBox", "225 Degree"}, {"Degree315CheckBox", "315 Degree"}, {"DegreeAnyCheckBox", "Any Degree"}};
      const TByteField fields[] = {
          RULE_BYTE(TCompOrientations, GetAllow0, SetAllow0),     RULE_BYTE(TCompOrientations, GetAllow90, SetAllow90),
          RULE_BYTE(TCompOrientations, GetAllow180, SetAllow180), RULE_BYTE(TCompOrientations, GetAllow270, SetAllow270),
          RULE_BYTE(TCompOrientations, GetAllow45, SetAllow45),   RULE_BYTE(TCompOrientations, GetAllow135, SetAllow135),
          RULE_BYTE(TCompOrientations, GetAllow225, SetAllow225), RULE_BYTE(TCompOrientations, GetAllow315, SetAllow315),
          RULE_BYTE(TCompOrientations, GetAllowAny, SetAllowAny)};
      // Fills the grid by columns of four: the right angles are boxes 0 to 3 in column 0, the 45
      // degree steps boxes 4 to 7 in column 1, and box 8, any angle, goes to row 0 of column 2.
      for (int i = 0; i < 9; ++i) grid->addWidget(check(constraints, boxes[i].first, boxes[i].second, fields[i]), i % 4, i / 4);
      form->addRow(label("AllowedOrientationsLabel", "Allowed Orientations"), grid);
      break;
    }
    // A kind without a case gets an empty constraints group; its name, comment and scopes still
    // work.
    default:
      break;
  }
}

// ---- loading a rule ----

void TDesignRuleDialog::LoadRulePage(TRuleFrame* rule) {
  // Without a rule the page is left as it is, including its current rule.
  if (rule == nullptr) return;
  TKindPage& page = Page(rule->Info().Number);
  // Nil while the controls are filled: the changes that filling raises store nothing.
  page.Current = nullptr;
  page.NameEdit->setText(PageQString(rule->GetName()));
  page.CommentEdit->setText(PageQString(rule->GetComment()));
  // Scopes and values are loaded while Current is still nil. The rule becomes current on the last
  // line, after the last control is filled; setting it sooner would let a list that has just been
  // cleared or an edit half loaded write into the rule.
  for (int slot = 0; slot < page.Desc->ScopeCount; ++slot) LoadScope(page, slot, *rule);
  // The order of this list matters for the connection pages, where the conductor item has to be
  // set before the style picks a picture.
  for (const auto& load : page.Loads) load(*rule);
  page.Current = rule;
}

void TDesignRuleDialog::LoadScope(TKindPage& page, std::int32_t slot, const TRuleFrame& rule) {
  const TScopeSlot& desc = page.Desc->Scopes[slot];
  const TRuteObject* scope = rule.GetScopeAt(slot);
  TRuleRadioGroup* radio = page.Radio[slot];
  QComboBox* combo = page.Combo[slot];
  const bool editable = rule.GetAddedRule() != 0;
  // For a kind with this flag the rule's editability governs the combo boxes of all its slots, and
  // the radio groups are left alone. For the others it governs the radio group, and the combo
  // depends on the scope kind further down.
  if (page.Desc->ScopeEditableEnablesCombos) {
    for (int i = 0; i < page.Desc->ScopeCount; ++i) page.Combo[i]->setEnabled(editable);
  } else {
    radio->setEnabled(editable);
  }
  if (scope == nullptr) return;
  const std::uint8_t kind = scope->GetKind();
  // Stays -1 when the rule's scope kind is not among those this slot offers.
  int item = -1;
  switch (desc.Choice) {
    case TScopeChoice::Nets:
      item = kind <= kScopeNetClass ? kind : -1;
      break;
    case TScopeChoice::Components:
      // Shifts the component kinds down to start at item 0, the reverse of the addition in
      // ScopeRadioClick.
      item = kind >= kScopeAllComponents && kind <= kScopeComponentClass ? kind - kScopeAllComponents : -1;
      break;
    case TScopeChoice::Both:
      item = kind <= kScopeComponentClass ? kind : -1;
      break;
    case TScopeChoice::OneNet:
      item = kind == kScopeNet ? 0 : -1;
      break;
  }
  // A kind that the slot does not offer leaves the radio group and the list untouched, and the
  // rule's scope is not altered either.
  if (item < 0) return;
  radio->SetItemIndex(item);
  const bool shieldCombos = page.Desc->ScopeEditableEnablesCombos;
  switch (kind) {
    case kScopeAllNets:
    case kScopeAllComponents:
      combo->clear();
      // A scope of all nets or all components needs no name, so the list is emptied and switched
      // off, unless the rule's editability already decides that for the kind.
      if (!shieldCombos) combo->setEnabled(false);
      return;
    default:
      // The load and the radio click have separate settings for whether the list shows all nets:
      // LoadList here, ClickList in ScopeRadioClick.
      FillScopeCombo(combo, kind, desc.LoadList);
      break;
  }
  if (!shieldCombos) combo->setEnabled(true);
  // Must come after the fill, which clears the text. As the combo is editable, a name that is not
  // in the list is shown too, so a scope that points to a net since removed still displays its
  // stored name.
  combo->setCurrentText(PageQString(scope->GetName()));
}

// ---- edits of the controls every page has ----

void TDesignRuleDialog::NameEditChange(TKindPage& page) {
  // Runs at every key, so each intermediate text that passes the checks becomes the rule's name
  // for a moment.
  if (page.Current == nullptr) return;
  const std::int32_t kind = page.Desc->Number;
  std::string name = PageStdString(page.NameEdit->text());
  // Kinds with trimmed entry ignore trailing blanks and refuse an empty name. The other kinds hand
  // the text to the uniqueness check as typed.
  if (page.Desc->NameEntry == TNameEntry::Trimmed) {
    name = TrimTrailingBlanks(name);
    if (name.empty()) return;
  }
  // The check runs against the working rule set and within this kind only. A name that is taken
  // leaves the rule with its last free name while the edit keeps what was typed.
  if (!IsRuleNameFree(*Working, kind, name, page.Desc->NameEntry == TNameEntry::RawCaseless)) return;
  page.Current->SetName(name);
  RebuildRuleTree();
  // Done after the rebuild so that the node of the kind being edited ends up open.
  ExpandKindNode(kind);
}

void TDesignRuleDialog::CommentEditChange(TKindPage& page) {
  if (page.Current == nullptr) return;
  std::string comment = PageStdString(page.CommentEdit->text());
  // For a trimmed kind an emptied edit keeps the former comment, so a comment cannot be erased
  // there. The other kinds store the text as it stands, empty or not.
  if (page.Desc->CommentEntry == TCommentEntry::Trimmed) {
    comment = TrimTrailingBlanks(comment);
    if (comment.empty()) return;
  }
  page.Current->SetComment(comment);
}

namespace {

// Trimmed so that a blank typed after a name does not make the lookup fail.
std::string ComboText(const QComboBox* combo) { return TrimTrailingBlanks(PageStdString(combo->currentText())); }

}  // namespace

// The nets argument matters only for single nets. The kinds for all nets and all components have
// no list, so the combo is not touched for them and the callers clear it themselves.
void TDesignRuleDialog::FillScopeCombo(QComboBox* combo, std::uint8_t scopeKind, TNetList nets) const {
  switch (scopeKind) {
    case kScopeNet:
      FillNetCombo(combo, nets == TNetList::AllNets);
      break;
    case kScopeNetClass:
      FillNetClassCombo(combo);
      break;
    case kScopeComponent:
      FillComponentCombo(combo);
      break;
    case kScopeComponentClass:
      FillComponentClassCombo(combo);
      break;
    default:
      break;
  }
}

void TDesignRuleDialog::FillNetCombo(QComboBox* combo, bool withNoNet) const {
  // Clearing the list and adding its first entry both change the current text. With a rule loaded,
  // currentTextChanged would then run the scope lookup on a list still being filled.
  const QSignalBlocker blocker(combo);
  combo->clear();
  const TNetClass* all = Nets ? Nets->AllNets() : nullptr;
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    // The net with identifier 0 is listed only when the slot asks for all nets; FindNetByComboText
    // leaves out the same net when the text is looked up.
    if (withNoNet || net->GetNetID() != 0) combo->addItem(PageQString(net->GetName()));
  }
}

void TDesignRuleDialog::FillNetClassCombo(QComboBox* combo) const {
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (Nets == nullptr) return;
  for (std::int32_t i = 0; i < Nets->GetClassCount(); ++i) {
    const TNetClass* netClass = Nets->GetClass(i);
    // Class 0 is the one that ScopeRadioClick uses for the scope of all nets. That scope has a
    // radio item of its own, so the class is left out here.
    if (netClass->GetID() != 0) combo->addItem(PageQString(netClass->GetName()));
  }
}

void TDesignRuleDialog::FillComponentCombo(QComboBox* combo) const {
  const QSignalBlocker blocker(combo);
  combo->clear();
  const TPCBComponentClass* all = Components ? Components->AllComponents() : nullptr;
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent* component = all->GetComponent(i);
    // Components are listed by the text of their designator, which is also what
    // FindComponentByComboText searches for.
    if (component->GetID() != 0) combo->addItem(PageQString(component->GetDesignator().GetText()));
  }
}

void TDesignRuleDialog::FillComponentClassCombo(QComboBox* combo) const {
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (Components == nullptr) return;
  for (std::int32_t i = 0; i < Components->GetClassCount(); ++i) {
    const TPCBComponentClass* componentClass = Components->GetClass(i);
    // As with the net classes, class 0 stands for all components and has its own radio item, so it
    // is not offered as a single class.
    if (componentClass->GetID() != 0) combo->addItem(PageQString(componentClass->GetName()));
  }
}

// Changes the kind of the scope, refills the list for that kind and selects its first entry, so
// that the scope names an object at once without a further choice by the user.
void TDesignRuleDialog::ScopeRadioClick(TKindPage& page, std::int32_t slot, std::int32_t item) {
  if (page.Current == nullptr) return;
  TRuteObject* scope = page.Current->GetScopeAt(slot);
  if (scope == nullptr) return;
  const TScopeSlot& desc = page.Desc->Scopes[slot];
  QComboBox* combo = page.Combo[slot];
  std::int32_t kind = item;
  // Items 0 to 2 become the three component kinds: item 1, "2.Component", is stored as
  // kScopeAllComponents + 1.
  if (desc.Choice == TScopeChoice::Components) kind = item + kScopeAllComponents;
  if (desc.Choice == TScopeChoice::OneNet) {
    if (item != 0) return;
    kind = kScopeNet;
  }
  // Stored before the lookups, because ScopeComboChange decides by the scope's kind, not by the
  // radio item, which object to search for.
  scope->SetKind(static_cast<std::uint8_t>(kind));
  // The lookups run once the list is filled and its first entry selected.
  const auto selectFirst = [combo] {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    combo->setEnabled(true);
  };
  switch (kind) {
    case kScopeAllNets:
    case kScopeAllComponents: {
      {
        // Clearing changes the text; blocked, it does not start a lookup for a scope that no
        // longer takes a name from the list.
        const QSignalBlocker blocker(combo);
        combo->clear();
      }
      combo->setEnabled(false);
      if (kind == kScopeAllNets) {
        // The name comes from class 0. If that class is not found the scope keeps its former name,
        // while its class identifier is still set to 0.
        if (const TNetClass* all = Nets ? Nets->FindClassByID(0) : nullptr) scope->SetName(all->GetName());
        scope->SetNetClassId(0);
      } else {
        if (const TPCBComponentClass* all = Components ? Components->FindClassByID(0) : nullptr) {
          scope->SetName(all->GetName());
        }
        scope->SetCompClassId(0);
      }
      return;
    }
    default:
      if (kind > kScopeComponentClass) return;
      FillScopeCombo(combo, static_cast<std::uint8_t>(kind), desc.ClickList);
      break;
  }
  selectFirst();
  // A net is looked up here and not through ScopeComboChange, because the list was filled by
  // ClickList while that method searches by ComboFind. The search has to cover what the list
  // offers, or a first entry with identifier 0 would not be found.
  if (kind == kScopeNet) {
    const TSingleNet* net =
        desc.ClickList == TNetList::AllNets ? FindAnyNetByComboText(combo) : FindNetByComboText(combo);
    if (net != nullptr) {
      scope->SetName(net->GetName());
      scope->SetNetId(net->GetNetID());
    }
  } else {
    ScopeComboChange(page, slot);
  }
}

// The base of both net lookups: it searches all nets by name and may return the one with
// identifier 0.
const TSingleNet* TDesignRuleDialog::FindAnyNetByComboText(const QComboBox* combo) const {
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  return all != nullptr ? all->FindNetByName(ComboText(combo)) : nullptr;
}

const TSingleNet* TDesignRuleDialog::FindNetByComboText(const QComboBox* combo) const {
  const TSingleNet* net = FindAnyNetByComboText(combo);
  // Takes the net with identifier 0 as not found, so such a scope keeps the net it had.
  return net != nullptr && net->GetNetID() != 0 ? net : nullptr;
}

const TNetClass* TDesignRuleDialog::FindNetClassByComboText(const QComboBox* combo) const {
  const TNetClass* netClass = Nets != nullptr ? Nets->FindClassByName(ComboText(combo)) : nullptr;
  return netClass != nullptr && netClass->GetID() != 0 ? netClass : nullptr;
}

const TPCBComponent* TDesignRuleDialog::FindComponentByComboText(const QComboBox* combo) const {
  const std::string text = ComboText(combo);
  const TPCBComponentClass* all = Components != nullptr ? Components->AllComponents() : nullptr;
  // An empty text is not searched for, so an emptied combo cannot match a component whose
  // designator is blank.
  const TPCBComponent* component = all != nullptr && !text.empty() ? all->FindComponentByDesignator(text) : nullptr;
  return component != nullptr && component->GetID() != 0 ? component : nullptr;
}

const TPCBComponentClass* TDesignRuleDialog::FindComponentClassByComboText(const QComboBox* combo) const {
  const std::string text = ComboText(combo);
  const TPCBComponentClass* componentClass =
      Components != nullptr && !text.empty() ? Components->FindClassByName(text) : nullptr;
  return componentClass != nullptr && componentClass->GetID() != 0 ? componentClass : nullptr;
}

// Turns the combo's text into a name and identifier in the scope. It runs for the user's choice or
// typing and is called by ScopeRadioClick after a new list is filled. The scope's kind must
// already be set.
void TDesignRuleDialog::ScopeComboChange(TKindPage& page, std::int32_t slot) {
  if (page.Current == nullptr) return;
  TRuteObject* scope = page.Current->GetScopeAt(slot);
  if (scope == nullptr) return;
  const QComboBox* combo = page.Combo[slot];
  switch (scope->GetKind()) {
    case kScopeNet: {
      const TSingleNet* net = page.Desc->Scopes[slot].ComboFind == TNetList::Nets ? FindNetByComboText(combo)
                                                                                   : FindAnyNetByComboText(combo);
      // Typed text that matches nothing yet changes nothing: on the way to GND, G and GN are
      // passed over unless nets of those names exist, and the scope keeps its last found net.
      if (net == nullptr) return;
      // The name is taken from the net found and not from the combo, so the stored name and
      // identifier belong to the same object.
      scope->SetName(net->GetName());
      scope->SetNetId(net->GetNetID());
      return;
    }
    case kScopeNetClass: {
      const TNetClass* netClass = FindNetClassByComboText(combo);
      if (netClass == nullptr) return;
      scope->SetName(netClass->GetName());
      scope->SetNetClassId(netClass->GetID());
      return;
    }
    case kScopeComponent: {
      const TPCBComponent* component = FindComponentByComboText(combo);
      if (component == nullptr) return;
      // For a component the scope's name is the designator text, the same text that LoadScope puts
      // back into the combo.
      scope->SetName(component->GetDesignator().GetText());
      scope->SetComponentId(component->GetID());
      return;
    }
    case kScopeComponentClass: {
      const TPCBComponentClass* componentClass = FindComponentClassByComboText(combo);
      if (componentClass == nullptr) return;
      scope->SetName(componentClass->GetName());
      scope->SetCompClassId(componentClass->GetID());
      return;
    }
    // The scopes of all nets and all components take no name from the combo; ScopeRadioClick has
    // set theirs already.
    default:
      return;
  }
}

}  // namespace board
