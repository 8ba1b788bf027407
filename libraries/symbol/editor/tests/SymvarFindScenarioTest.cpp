// Find Text, Replace Text and Find Next through the main window's menus over three
// open libraries, the dialogs filled as a user fills them and the questions
// answered by script; each case ends in a look at every library's texts.

#include <gtest/gtest.h>

#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarFind.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace symvar::testing {
namespace {

// A component: its name, per part its graphic texts, and pin names on part 1.
struct TComponentTexts {
  std::string name;
  std::vector<std::vector<std::string>> parts;
  std::vector<std::string> pins;
};

void WriteLibrary(const std::string& folder, const std::string& name, const std::vector<TComponentTexts>& components) {
  TBaseSymvarDataBase library;
  for (const TComponentTexts& wanted : components) {
    schematic::TSchComponent component;
    component.SetLibraryRef(wanted.name);
    for (std::size_t p = 0; p < wanted.parts.size(); ++p) {
      schematic::TPart part;
      std::int32_t y = 0;
      for (const std::string& text : wanted.parts[p]) {
        schematic::TText shape;
        shape.SetText(text);
        shape.SetLocation({1000000, y += 1000000});
        part.AddCopyText(&shape);
      }
      if (p == 0)
        for (const std::string& pinName : wanted.pins) {
          schematic::TPin pin;
          pin.GetNameText().SetText(pinName);
          pin.GetDesignatorText().SetText("9");
          pin.SetLocation({0, y += 1000000});
          part.AddCopyPin(&pin);
        }
      component.AddPartCopy(&part);
    }
    component.SetPartCount(static_cast<std::int32_t>(wanted.parts.size()));
    library.AddComponent(&component, 0);
  }
  std::string error;
  ASSERT_TRUE(schematic::files::SaveLibrary(library, folder, name, &error)) << error;
}

// Every graphic text of a library, component by component and part by part.
std::string TextsOf(const TSymvarDataBase& library) {
  std::string out;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    out += component->GetLibraryRef() + "[";
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p) {
      for (const schematic::TText* text : component->GetPart(p)->GetPlanarSystem().GetTextTexts())
        out += text->GetText() + " ";
      for (const schematic::TPin* pin : component->GetPart(p)->GetPins()) out += "pin:" + pin->GetNameText().GetText() + " ";
    }
    out += "] ";
  }
  return out;
}

class TThreeLibraries {
 public:
  TThreeLibraries() : S(First()) {
    std::filesystem::remove_all(FirstFolder());  // the scenario works on its own copy
    WriteLibrary(S.FilesFolder(), "B.Symvar", {{"U1", {{"GATE"}}, {}}});
    WriteLibrary(S.FilesFolder(), "C.Symvar", {{"RES", {{"R2"}, {"RR"}}, {}}});
    for (const char* name : {"B.Symvar", "C.Symvar"}) {
      S.Files().Push(S.FilesFolder() + name);
      EXPECT_TRUE(S.Trigger("File", "Open"));
    }
  }

  static std::filesystem::path FirstFolder() {
    return std::filesystem::temp_directory_path() / ("symvar-find-" + std::to_string(::getpid()));
  }
  static std::string First() {
    const auto folder = FirstFolder();
    std::filesystem::create_directories(folder);
    WriteLibrary(folder.string() + "/", "A.Symvar",
                 {{"R10", {{"R_TOP"}}, {"RX"}}, {"CAP", {{"C1"}}, {"P"}}});
    return (folder / "A.Symvar").string();
  }

  // Edit > Find Text with the text, the scope's place in its list and whole words.
  void Find(const std::string& text, int scope, bool whole = false, bool ok = true) {
    S.OnDialog([&](QDialog& dialog) {
      auto* d = dynamic_cast<schematic::TFrmFindTextdialog*>(&dialog);
      if (d == nullptr) return int(QDialog::Rejected);
      d->TextTofindComboBox->setEditText(QString::fromStdString(text));
      d->SheetScopeComboBox->setCurrentIndex(scope);
      (whole ? d->WholeRadioButton : d->NotWholeRadioButton)->setChecked(true);
      (ok ? d->OKButton : d->CancelButton)->click();
      return d->result();
    });
    EXPECT_TRUE(S.Trigger("Edit", "Find Text"));
  }
  void Replace(const std::string& text, const std::string& with, int scope, bool all) {
    S.OnDialog([&](QDialog& dialog) {
      auto* d = dynamic_cast<schematic::TFrmReplaceTextdialog*>(&dialog);
      if (d == nullptr) return int(QDialog::Rejected);
      d->FindComboBox->setEditText(QString::fromStdString(text));
      d->ReplaceComboBox->setEditText(QString::fromStdString(with));
      d->SheetScopeComboBox->setCurrentIndex(scope);
      d->ReplaceAllCheckBox->setChecked(all);
      d->WholeCheckBox->setChecked(false);
      d->OKButton->click();
      return d->result();
    });
    EXPECT_TRUE(S.Trigger("Edit", "Replace Text"));
  }
  void Next() { EXPECT_TRUE(S.Trigger("Edit", "Find Next")); }
  // What a user does by choosing the component's row of that library.
  void ShowComponent(std::int32_t document, const std::string& name) {
    TImgSymvarFrame& frame = S.Form().Document(document)->Frame();
    for (std::int32_t c = 0; c < frame.GetLibrary()->GetComponentCount(); ++c)
      if (frame.GetLibrary()->GetComponent(c)->GetLibraryRef() == name)
        frame.ShowComponent(frame.GetLibrary()->GetComponent(c)->GetId(), 1);
  }

  // The active library's tab, component and part: "B.Symvar U1/1".
  std::string Shown() const {
    const std::int32_t index = S.Form().ActiveDocumentIndex();
    const TImgSymvarFrame* frame = S.Form().ActiveFrame();
    if (frame == nullptr || frame->GetCurrentComponent() == nullptr) return "none";
    return std::to_string(index) + " " + frame->GetCurrentComponent()->GetLibraryRef() + "/" +
           std::to_string(frame->GetCurrentPartNo());
  }
  std::string Texts() const {
    std::string out;
    for (std::int32_t i = 0; i < S.Form().DocumentCount(); ++i)
      out += TextsOf(*S.Form().Document(i)->Frame().GetLibrary()) + "| ";
    return out;
  }

  // The answers to the next replace questions.
  void Answer(std::initializer_list<platform::MsgResult> answers) {
    for (platform::MsgResult answer : answers) S.Boxes().Push(answer);
  }
  // The replace questions asked so far.
  std::vector<std::string> Questions() {
    std::vector<std::string> asked;
    for (const platform::MessageRequest& request : S.Boxes().Asked())
      if (request.Buttons == platform::MsgButtons::YesNoCancelAll) asked.push_back(request.Text);
    return asked;
  }

  TSymvarScenario S;
};

constexpr int kCurrent = 0;
constexpr int kProject = 2;
constexpr int kOpen = 1;

TEST(SymvarFindScenario, FindOverOpenLibrariesWalksInOrderEachInItsOwnComponent) {
  TThreeLibraries w;
  ASSERT_EQ(w.S.Form().DocumentCount(), 3);
  ASSERT_TRUE(w.S.Form().Document(0) != nullptr);
  w.ShowComponent(0, "CAP");

  const std::vector<std::pair<const char*, std::string>> steps = {
      {"Find Text", "0 R10/1"},  // the text of R10, in R10 although CAP was shown
      {"Find Next", "0 R10/1"},  // its pin name
      {"Find Next", "2 RES/1"},  // the third library; the second holds no R
      {"Find Next", "2 RES/2"},
      {"Find Next", "0 R10/1"},  // back to the first
  };
  for (const auto& [command, shown] : steps) {
    SCOPED_TRACE(command);
    if (std::string(command) == "Find Text")
      w.Find("r", kOpen);
    else
      w.Next();
    EXPECT_EQ(w.Shown(), shown);
    EXPECT_EQ(w.S.Form().GetTabRow()->currentIndex(), w.S.Form().ActiveDocumentIndex());
  }
  EXPECT_TRUE(w.S.Boxes().Asked().empty());
}

TEST(SymvarFindScenario, MessagesScopesAndCancel) {
  TThreeLibraries w;
  w.Find("zzz", kOpen);
  ASSERT_EQ(w.S.Boxes().Asked().size(), 1u);
  EXPECT_EQ(w.S.Boxes().Asked()[0].Text, "Search String \"zzz \"not Found");
  w.Find("R", kProject);
  w.Find("R", kCurrent, true);  // C holds "R2" and "RR", no text that is "R" alone
  ASSERT_EQ(w.S.Boxes().Asked().size(), 2u);
  EXPECT_EQ(w.S.Boxes().Asked()[1].Text, "Search String \"R \"not Found");
  w.Find("rr", kCurrent, true);
  EXPECT_EQ(w.Shown(), "2 RES/2");
  w.Find("GATE", kOpen, false, false);  // cancelled: the last search goes on
  w.Next();
  EXPECT_EQ(w.Shown(), "2 RES/2");
  EXPECT_EQ(w.S.Boxes().Asked().size(), 2u);
}

TEST(SymvarFindScenario, ReplaceAllOverOpenLibrariesLeavesPinsAndMarksModified) {
  TThreeLibraries w;
  w.ShowComponent(0, "R10");
  for (std::int32_t i = 0; i < 3; ++i) w.S.Form().Document(i)->Frame().GetLibrary()->SetModified(0);
  w.Answer({platform::MsgResult::All});
  w.Replace("R", "Q", kOpen, false);
  EXPECT_EQ(w.Questions(), std::vector<std::string>{"Replace this occurrence R ?"});
  // Only the current component of each library: R10 in A (pin names stay), RES in C.
  EXPECT_EQ(w.Texts(), "CAP[C1 pin:P ] R10[Q_TOP pin:RX ] | U1[GATE ] | RES[Q2 QQ ] | ");
  EXPECT_EQ(w.S.Form().Document(0)->Frame().GetLibrary()->GetModified(), 1);
  EXPECT_EQ(w.S.Form().Document(1)->Frame().GetLibrary()->GetModified(), 0);
  EXPECT_EQ(w.S.Form().Document(2)->Frame().GetLibrary()->GetModified(), 1);
}

TEST(SymvarFindScenario, ReplaceAllTextWalksFromTheSecondResultUntilCancel) {
  TThreeLibraries w;
  w.ShowComponent(0, "R10");
  w.Answer({platform::MsgResult::No, platform::MsgResult::Yes, platform::MsgResult::Cancel});
  w.Replace("R", "Q", kOpen, true);  // asks at the first: No
  w.Next();                          // the second: Yes; the third: Cancel
  EXPECT_EQ(w.Questions().size(), 3u);
  EXPECT_EQ(w.Texts(), "CAP[C1 pin:P ] R10[R_TOP pin:RX ] | U1[GATE ] | RES[Q2 RR ] | ");
  EXPECT_EQ(w.Shown(), "2 RES/2");
  w.Answer({platform::MsgResult::Yes});
  w.Next();  // the walk is over: one step, to the result after the one before Cancel
  EXPECT_EQ(w.Texts(), "CAP[C1 pin:P ] R10[R_TOP pin:RX ] | U1[GATE ] | RES[Q2 QQ ] | ");
}

}  // namespace
}  // namespace symvar::testing
