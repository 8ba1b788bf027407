// File > CreatePDF through the user's path: the PDF dialog worked by its
// controls, the save dialog and the replace question answered by script. Every
// file written is checked by qpdf, each of its pages rendered by poppler, and the
// rendered page of the sample sheet compared with the editor's own picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SchPDFDialog.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/Text.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace {

using platform::MsgResult;
using platform::SaveFileAnswer;
using testing::TNextModal;
using testing::CheckSheet;
using testing::TScenario;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A command's standard output and its exit status.
struct TRun {
  int Status = -1;
  std::string Output;
};
TRun RunCommand(const std::string& command) {
  TRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Output.append(buffer, n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool HaveTools() { return RunCommand("which qpdf pdftoppm").Status == 0; }

// The outline's titles as qpdf lists them, each entry before its children.
void AddTitles(const QJsonArray& entries, std::vector<std::string>& titles) {
  for (const QJsonValue& entry : entries) {
    titles.push_back(entry.toObject().value("title").toString().toStdString());
    AddTitles(entry.toObject().value("kids").toArray(), titles);
  }
}
std::vector<std::string> OutlineTitles(const std::string& file) {
  const TRun run = RunCommand("qpdf --json --json-key=outlines '" + file + "'");
  std::vector<std::string> titles;
  AddTitles(QJsonDocument::fromJson(QByteArray::fromStdString(run.Output)).object().value("outlines").toArray(),
            titles);
  return titles;
}

int PageCount(const std::string& file) {
  const TRun run = RunCommand("qpdf --show-npages '" + file + "'");
  return run.Status == 0 ? std::atoi(run.Output.c_str()) : -1;
}

// qpdf's structure check passes and poppler renders every page at one pixel per
// point; the pictures, in page order.
std::vector<QImage> CheckAndRender(const std::string& file, const std::string& folder) {
  const TRun check = RunCommand("qpdf --check '" + file + "'");
  EXPECT_EQ(check.Status, 0) << check.Output;
  const int count = PageCount(file);
  std::vector<QImage> images;
  if (count <= 0) return images;
  const std::string prefix = folder + "page";
  const TRun render = RunCommand("pdftoppm -r 72 -png '" + file + "' '" + prefix + "'");
  EXPECT_EQ(render.Status, 0) << render.Output;
  for (int p = 1; p <= count; ++p) {
    // pdftoppm numbers the pictures with as many digits as the last page needs.
    QImage image(QString::fromStdString(prefix + "-" + std::to_string(p) + ".png"));
    EXPECT_FALSE(image.isNull()) << "page " << p << " not rendered";
    images.push_back(image);
  }
  return images;
}

struct TPdfWindow {
  TScenario S{""};
  std::string Folder = S.ProgramFolder() + "sheets/";
  // What the PDF dialog showed when it opened.
  QString ScopeShown;
  QString TitleShown;

  TPdfWindow() { std::filesystem::create_directories(Folder); }

  // A sample sheet with components of the designators.
  void Write(const std::string& name, const std::vector<std::string>& designators) {
    TBaseToldanDataBase sheet;
    testing::FillSampleSheet(sheet);
    std::int32_t x = 5000000;
    for (const std::string& designator : designators) {
      auto component = schtest::MakeComponent({{x, 5000000}});
      component->GetDesignatorText().SetText(designator);
      component->GetDesignatorText().SetLocation({x, 6000000});
      sheet.AddComponent(component.get());
      x += 5000000;
    }
    ASSERT_TRUE(testing::SaveSheetFile(sheet, Folder, name));
  }
  bool Open(const std::string& name) {
    S.Files().Push(Folder + name);
    return S.Trigger("File", "Open");
  }

  // File > CreatePDF: the dialog filled and saved with the scope (-1 leaves the
  // dialog's own), or cancelled; then the save dialog answers with `typed`.
  bool Export(int scope, std::optional<std::string> typed, bool save = true) {
    TNextModal<TTSchPDFDlg> dialog{[&](TTSchPDFDlg& d) {
      ScopeShown = d.ScopeCom->currentText();
      TitleShown = d.windowTitle();
      QTest::keyClicks(d.edtTitle, "Wiring");
      QTest::keyClicks(d.edtAuthor, "Mira");
      QTest::keyClicks(d.edtKeyWordEdit, "ladder");
      if (scope >= 0) d.ScopeCom->setCurrentIndex(scope);
      QTest::mouseClick(save ? d.OKBtn : d.CancelBtn, Qt::LeftButton);
    }};
    dialog.Arm();
    if (save) S.Files().PushSave(typed ? std::optional(SaveFileAnswer{*typed, 1}) : std::nullopt);
    const bool triggered = S.Trigger("File", "CreatePDF");
    EXPECT_TRUE(dialog.Seen);
    return triggered;
  }
};

TEST(PdfScenario, AllOpenSheetsGiveOnePageEachInTabOrder) {
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  TPdfWindow w;
  w.Write("A.TOLDAN", {"U1"});
  w.Write("B.TOLDAN", {"R1", "R2"});
  w.Write("C.TOLDAN", {"C9"});
  for (const char* name : {"A.TOLDAN", "B.TOLDAN", "C.TOLDAN"}) ASSERT_TRUE(w.Open(name));
  // The middle one active and zoomed in: the export fits each view.
  w.S.Form().ActivateDocumentWindow(1);
  ASSERT_TRUE(w.S.Trigger("View", "Zoom In"));
  const std::string target = w.Folder + "all.pdf";
  ASSERT_TRUE(w.Export(2, w.Folder + "all"));
  EXPECT_EQ(w.ScopeShown, "Current Sheet");
  EXPECT_EQ(w.TitleShown, "CreatePDF");
  EXPECT_TRUE(w.S.Boxes().Asked().empty());
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(w.Folder + "all"));

  const std::vector<QImage> pages = CheckAndRender(target, w.Folder);
  ASSERT_EQ(pages.size(), 3u);
  // Each page is its window's client area, one pixel per point.
  const QSize canvas = w.S.Canvas().size();
  for (const QImage& page : pages) EXPECT_EQ(page.size(), canvas);
  EXPECT_EQ(OutlineTitles(target),
            (std::vector<std::string>{"A", "Components", "U1", "1", "B", "Components", "R1", "1", "R2", "1", "C",
                                      "Components", "C9", "1"}));
  const std::string bytes = ReadBytes(target);
  EXPECT_NE(bytes.find("/Author (Mira)"), std::string::npos);
  EXPECT_NE(bytes.find("/Title (Wiring)"), std::string::npos);
  EXPECT_NE(bytes.find("/Keywords (ladder)"), std::string::npos);
  // Every page has fonts of its own.
  std::size_t fonts = 0;
  for (std::size_t at = 0; (at = bytes.find("/Font <<", at)) != std::string::npos; ++at) ++fonts;
  EXPECT_EQ(fonts, 3u);

  // The last sheet is in front, fitted as Fit Document shows it.
  EXPECT_EQ(w.S.Form().GetActiveDocumentIndex(), 2);
  for (int slot = 0; slot < 3; ++slot) {
    w.S.Form().ActivateDocumentWindow(slot);
    const TSchPCBView after = w.S.Frame().GetView();
    ASSERT_TRUE(w.S.Trigger("View", "Fit Document"));
    EXPECT_EQ(after.Left, w.S.Frame().GetView().Left) << slot;
    EXPECT_EQ(after.Top, w.S.Frame().GetView().Top) << slot;
    EXPECT_EQ(after.ScaleX, w.S.Frame().GetView().ScaleX) << slot;
    EXPECT_TRUE(CheckSheet(w.S.Sheet()).Clean());
  }
}

// The file written is the typed name with ".pdf", and the replace question is
// about that file: an existing "X.pdf" is never overwritten without it.
TEST(PdfScenario, ReplaceQuestionNamesTheFileWritten) {
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  TPdfWindow w;
  w.Write("A.TOLDAN", {"U1"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  const std::string typed = w.Folder + "X";
  std::ofstream(typed + ".pdf") << "old";
  std::ofstream(typed) << "typed";

  w.S.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(w.Export(-1, typed));
  ASSERT_EQ(w.S.Boxes().Asked().size(), 1u);
  EXPECT_EQ(w.S.Boxes().Asked()[0].Text, "X.pdf already exist. \r\rDo you want to replace them?");
  EXPECT_EQ(ReadBytes(typed + ".pdf"), "old");

  w.S.Boxes().Push(MsgResult::Yes);
  ASSERT_TRUE(w.Export(-1, typed));
  ASSERT_EQ(w.S.Boxes().Asked().size(), 2u);
  EXPECT_EQ(ReadBytes(typed + ".pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(ReadBytes(typed), "typed");
  EXPECT_EQ(CheckAndRender(typed + ".pdf", w.Folder).size(), 1u);
  EXPECT_EQ(OutlineTitles(typed + ".pdf"), (std::vector<std::string>{"A", "Components", "U1", "1"}));
  EXPECT_TRUE(CheckSheet(w.S.Sheet()).Clean());
}

TEST(PdfScenario, CancelAtEachStepWritesNothing) {
  TPdfWindow w;
  w.Write("A.TOLDAN", {"U1"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  const std::string target = w.Folder + "none.pdf";
  // Cancel in the PDF dialog: no save dialog.
  ASSERT_TRUE(w.Export(0, w.Folder + "none", false));
  EXPECT_TRUE(w.S.Files().SaveAsked().empty());
  // Cancel in the save dialog.
  ASSERT_TRUE(w.Export(0, std::nullopt));
  ASSERT_EQ(w.S.Files().SaveAsked().size(), 1u);
  EXPECT_EQ(w.S.Files().SaveAsked()[0].Filter, "PDF(*.PDF)|*.PDF|");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(w.S.Boxes().Asked().empty());
  // A file that cannot be created: the error in a box, nothing written.
  ASSERT_TRUE(w.Export(0, w.Folder + "missing/none"));
  ASSERT_EQ(w.S.Boxes().Asked().size(), 1u);
  EXPECT_TRUE(w.S.Boxes().Asked()[0].Text.starts_with("Cannot create file")) << w.S.Boxes().Asked()[0].Text;
  EXPECT_FALSE(std::filesystem::exists(w.Folder + "missing"));
  // No document at all: the command does nothing.
  w.S.Boxes().Clear();
  w.S.Boxes().Push(MsgResult::No);
  ASSERT_TRUE(w.S.Trigger("File", "Close"));
  ASSERT_EQ(w.S.Form().DocumentCount(), 0);
  TNextModal<TTSchPDFDlg> none{[](TTSchPDFDlg&) {}};
  none.Arm();
  ASSERT_TRUE(w.S.Trigger("File", "CreatePDF"));
  EXPECT_FALSE(none.Seen);
  for (const auto& entry : std::filesystem::directory_iterator(w.Folder))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

TEST(PdfScenario, CurrentProjectOpensItsClosedSheet) {
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  TPdfWindow w;
  w.Write("A.TOLDAN", {"U1"});
  w.Write("B.TOLDAN", {"R7"});
  // A project of two sheets, the first open and the second closed.
  TfrmMain& form = w.S.Form();
  TSchProject* project = form.GetWorkspace().NewProject();
  for (const char* name : {"A.TOLDAN", "B.TOLDAN"}) {
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(name);
    entry->SetFolder(w.Folder);
    entry->LoadFromFile(w.Folder, name);
    project->AddEntry(std::move(entry));
  }
  form.ShowProjectDocument(project->GetFolder(), project->GetName(), "A.TOLDAN", w.Folder);
  ASSERT_EQ(form.DocumentCount(), 1);
  ASSERT_TRUE(w.Export(1, w.Folder + "project.pdf"));
  EXPECT_EQ(form.DocumentCount(), 2);
  EXPECT_EQ(CheckAndRender(w.Folder + "project.pdf", w.Folder).size(), 2u);
  EXPECT_EQ(OutlineTitles(w.Folder + "project.pdf"),
            (std::vector<std::string>{"A", "Components", "U1", "1", "B", "Components", "R7", "1"}));
  EXPECT_TRUE(CheckSheet(w.S.Sheet()).Clean());

}

// The free documents are no project: a document without pages.
TEST(PdfScenario, FreeDocumentsGiveNoPages) {
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  TPdfWindow w;
  w.Write("F.TOLDAN", {"Q1"});
  ASSERT_TRUE(w.Open("F.TOLDAN"));
  ASSERT_NE(w.S.Form().CurrentProject, nullptr);
  ASSERT_TRUE(w.S.Form().CurrentProject->IsFreeDocuments());
  ASSERT_TRUE(w.Export(1, w.Folder + "free.pdf"));
  const TRun check = RunCommand("qpdf --check '" + w.Folder + "free.pdf'");
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_EQ(PageCount(w.Folder + "free.pdf"), 0);
}

// The words of a page as poppler places them: text and box in points, y down.
struct TPdfWord {
  std::string Text;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
std::vector<TPdfWord> PdfWords(const std::string& file) {
  const TRun run = RunCommand("pdftotext -bbox '" + file + "' -");
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::vector<TPdfWord> words;
  const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator it(run.Output.begin(), run.Output.end(), word), end; it != end; ++it)
    words.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                     std::stod((*it)[4].str())});
  return words;
}

// A free text and a net label come out as tall as the sheet window shows them
// after the export's fit (one pixel one point): the title stays inside its frame.
TEST(PdfScenario, TextsHaveTheSizeTheSheetShows) {
  if (!HaveTools() || RunCommand("which pdftotext").Status != 0) GTEST_SKIP() << "poppler-utils are not installed";
  TPdfWindow w;
  constexpr std::int32_t kSize = 1000000;
  {
    TBaseToldanDataBase sheet;
    testing::FillSampleSheet(sheet);  // the title "Toldan sample sheet" in a frame 15000000..60000000 across
    for (TText* text : sheet.GetSheetGraphics()->GetTextTexts()) text->SetSize(kSize);
    TNetLabel label;
    label.SetNetName("CLOCK");
    label.SetLocation({41000000, 44000000});
    label.SetSize(kSize);
    sheet.AddNetLabel(&label);
    ASSERT_TRUE(testing::SaveSheetFile(sheet, w.Folder, "Texts.TOLDAN"));
  }
  ASSERT_TRUE(w.Open("Texts.TOLDAN"));
  ASSERT_TRUE(w.Export(0, w.Folder + "texts"));
  const TSchPCBView& view = w.S.Frame().GetView();
  const double shown = view.ToScreenLengthReal(kSize) * platform::CanvasFont().PixelsPerInch / 72.0;
  ASSERT_GT(shown, 4.0);
  const std::vector<TPdfWord> words = PdfWords(w.Folder + "texts.pdf");
  std::map<std::string, TPdfWord> found;
  for (const TPdfWord& word : words) found[word.Text] = word;
  for (const char* text : {"Toldan", "sheet", "CLOCK"}) {
    ASSERT_TRUE(found.count(text)) << text;
    const double height = found[text].Bottom - found[text].Top;
    EXPECT_GT(height, 0.8 * shown) << text;
    EXPECT_LT(height, 1.5 * shown) << text;
  }
  EXPECT_LT(found["sheet"].Right, view.ToScreenXReal(60000000));
}

// The rendered page of the sample sheet against the editor's own picture of it
// at the same size: the pixels that carry ink in one picture and have none
// within two pixels in the other stay a small share of all ink.
TEST(PdfScenario, RenderedPageMatchesTheCanvas) {
  if (!HaveTools()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  TPdfWindow w;
  w.Write("Sample.TOLDAN", {});
  ASSERT_TRUE(w.Open("Sample.TOLDAN"));
  TToldanDataBase& sheet = w.S.Sheet();
  sheet.GetOption()->GetGridGroup()->SetVisibleEnabled(0);
  // The canvas sets its texts in the faces the offscreen platform has, at sizes
  // of their own: the comparison is of the figures.
  for (TText* text : sheet.GetSheetGraphics()->GetTextTexts()) text->SetVisible(0);
  ASSERT_TRUE(w.Export(0, w.Folder + "sample"));
  const std::vector<QImage> pages = CheckAndRender(w.Folder + "sample.pdf", w.Folder);
  ASSERT_EQ(pages.size(), 1u);
  const QImage page = pages[0].convertToFormat(QImage::Format_RGB32);
  const QImage canvas = w.S.CanvasImage();
  ASSERT_EQ(page.size(), canvas.size());
  // Ink: a pixel darker than light grey and unlike the sheet's own colour.
  const QRgb sheetColor = sheet.GetOption()->GetSheetColor();
  const QRgb paper = qRgb(qBlue(sheetColor), qGreen(sheetColor), qRed(sheetColor));
  auto ink = [paper](const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return qGray(c) < 200 && c != paper;
  };
  auto near = [&ink](const QImage& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && ink(image, px, py)) return true;
      }
    return false;
  };
  std::int64_t inked = 0, unmatched = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const bool a = ink(page, x, y), b = ink(canvas, x, y);
      inked += (a || b) ? 1 : 0;
      if ((a && !near(canvas, x, y)) || (b && !near(page, x, y))) ++unmatched;
    }
  ASSERT_GT(inked, 1000);
  EXPECT_LT(static_cast<double>(unmatched) / static_cast<double>(inked), 0.05)
      << unmatched << " of " << inked << " ink pixels unmatched";
}

}  // namespace
}  // namespace schematic
