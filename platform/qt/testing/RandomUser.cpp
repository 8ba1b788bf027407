/*
 * Explores an editor by taking random steps on its real window, then records, replays and shortens
 * what it finds. RunRandomUser loops over runs: Run::Next picks a step from what the window
 * offers, Run::Take performs and checks it, and the first finding ends the run. A run is kept as a
 * script of text lines that ReplayScript can take again. ShrinkScript tries shorter scripts
 * through ChildReplay, in a process of their own, so that a crash or hang there does not end the
 * search. Each step stores the seed of its dialog answers, so it keeps that seed when the steps
 * around it are cut away.
 */
#include "platform/qt/testing/RandomUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/qt/testing/ScenarioSupport.h"

// POSIX leaves this declaration to the program; ChildReplay reads the list to build its child's
// environment.
extern char** environ;

namespace platform::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ==== the generator ====

std::uint64_t RandomUserRng::Next() {
  // The state is a counter stepped by an odd constant, so it passes through all 2^64 values before
  // it repeats, and the lines below only scramble a copy of it. Unsigned overflow wraps by
  // definition. Stored scripts depend on the exact sequence: another constant or shift would give
  // their steps different answers.
  State += 0x9e3779b97f4a7c15ull;
  std::uint64_t z = State;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// For n of zero or less the result is 0 and no number is drawn, so the sequence does not move on.
int RandomUserRng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

// Both ends are included: Between(-8, 8) takes a remainder of 17 and gives -8 to 8. An empty or
// reversed range gives `lo` without drawing.
std::int64_t RandomUserRng::Between(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<std::int64_t>(Next() % (static_cast<std::uint64_t>(hi - lo) + 1));
}

std::string RandomUserTarget::Differences(const std::string& before, const std::string& after) {
  if (before == after) return {};
  // The first lines that differ, as a reader wants them.
  std::istringstream a(before), b(after);
  std::string la, lb, out;
  int shown = 0, line = 0;
  while (shown < 12) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) break;
    ++line;
    if (ha && hb && la == lb) continue;
    out += "line " + std::to_string(line) + ": " + (ha ? la : "(none)") + "  |  " + (hb ? lb : "(none)") + "\n";
    ++shown;
  }
  // Texts that differ only in a final newline read as the same lines, so nothing was collected
  // although they are unequal. The fixed sentence keeps the result non-empty, which callers take
  // to mean "different".
  return out.empty() ? std::string("the documents differ") : out;
}

// ==== steps and scripts ====

namespace {

// Tells which words ParseStep would misread when written bare. An empty word would vanish between
// its spaces, a leading # would start the note and a leading @ the answer seed.
bool NeedsQuotes(const std::string& word) {
  if (word.empty()) return true;
  for (char c : word)
    if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\\' || c == '#' || c == '@') return true;
  return false;
}

std::string Quoted(const std::string& word) {
  if (!NeedsQuotes(word)) return word;
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      // A script is read line by line, so a raw newline inside a word would cut the step in two.
      // ParseStep turns the two characters back into one.
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// No 0x in front: ParseStep takes the hex digits straight after the @.
std::string Hex(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string Trimmed(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace

// Writes the form ParseStep reads: kind "menu" with the words File and Open and answer seed 31
// becomes `menu File Open @1f`, followed by " # " and the note when there is one. The kind is
// written unquoted, so it must be a word without blanks or special characters.
std::string StepLine(const RandomUserStep& step) {
  std::string line = step.Kind;
  for (const auto& arg : step.Args) line += " " + Quoted(arg);
  line += " @" + Hex(step.Answers);
  if (!step.Note.empty()) {
    std::string note = step.Note;
    // A newline in the note would start a new line, which ReadScript would then try to read as a
    // step of its own.
    std::replace(note.begin(), note.end(), '\n', ' ');
    line += " # " + note;
  }
  return line;
}

// The reverse of StepLine. Blank lines, comment lines and malformed steps all give nullopt, so a
// caller that must tell them apart, as ReadScript does, has to filter blanks and comments first.
std::optional<RandomUserStep> ParseStep(std::string_view line) {
  const std::string text = Trimmed(line);
  if (text.empty() || text[0] == '#') return std::nullopt;
  RandomUserStep step;
  std::vector<std::string> words;
  bool answers = false;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    // Tested only where a word could begin, so a # or @ in the middle of a bare word stays part of
    // that word.
    if (text[i] == '#') {
      step.Note = Trimmed(std::string_view(text).substr(i + 1));
      break;
    }
    if (text[i] == '@') {
      std::size_t j = i + 1;
      while (j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
      // An @ without a hex digit after it makes the whole line invalid, rather than counting as
      // seed 0.
      if (j == i + 1) return std::nullopt;
      step.Answers = std::stoull(text.substr(i + 1, j - i - 1), nullptr, 16);
      answers = true;
      i = j;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        if (c == '\\' && i < text.size()) {
          const char d = text[i++];
          word += d == 'n' ? '\n' : d;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      // The closing quote was never met, so the word's end is unknown and the line is refused.
      if (!closed) return std::nullopt;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) word += text[i++];
    }
    words.push_back(std::move(word));
  }
  // The answer seed is required: without it the step's dialogs could not be answered the same way
  // again.
  if (words.empty() || !answers) return std::nullopt;
  step.Kind = words.front();
  step.Args.assign(words.begin() + 1, words.end());
  return step;
}

namespace {

// The header lines come first, then the steps in order. The finding's text goes out behind "#|",
// which ReadScript collects again, while the answers go out behind a plain # and are skipped on
// reading, since a replay produces them anew.
std::string ScriptText(const RandomUserScript& script) {
  std::ostringstream out;
  out << "# A random user's steps: the header names the editor, the document opened and the\n"
         "# run's seed; each step is a line (kind, words, @ the seed of its answers, # what\n"
         "# lies there), the answers it gave under it as comments.\n";
  out << "editor " << script.Editor << "\n";
  out << "document " << Quoted(script.Document) << "\n";
  out << "seed " << script.Seed << "\n";
  if (!script.FindingKind.empty()) {
    out << "finding " << script.FindingKind << "\n";
    std::istringstream text(script.FindingText);
    std::string line;
    while (std::getline(text, line)) out << "#| " << line << "\n";
  }
  int n = 0;
  for (const auto& step : script.Steps) {
    out << StepLine(step) << "\n";
    for (const auto& answered : step.Answered) out << "#   " << answered << "  (step " << n + 1 << ")\n";
    ++n;
  }
  return out.str();
}

// Borrows ParseStep to undo the quoting by wrapping the text in a dummy step: `"my file"` becomes
// `x "my file" @0`, whose first argument is my file. Text that does not parse that way comes back
// unchanged.
std::string UnquotedWord(const std::string& text) {
  auto step = ParseStep("x " + text + " @0");
  return step && !step->Args.empty() ? step->Args.front() : text;
}

}  // namespace

bool WriteScript(const RandomUserScript& script, const std::string& path) {
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  // The text goes to a neighbouring file that is then renamed over the target, so a reader does
  // not meet a half-written script under the final name. The block below closes the stream before
  // the rename.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ScriptText(script);
    if (!out.flush()) return false;
  }
  fs::rename(temporary, path, ec);
  return !ec;
}

// Reads what ScriptText wrote. The four header keys are tested before ParseStep, so none of them
// can serve as a step's kind. Only the editor line is required; a missing document, seed or
// finding leaves that field as it was constructed. The first bad line ends the reading, with its
// number in `error`.
std::optional<RandomUserScript> ReadScript(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = path + ": cannot be read";
    return std::nullopt;
  }
  RandomUserScript script;
  bool haveEditor = false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = Trimmed(line);
    // This test must come before the one for comments, because "#|" starts with # as well and the
    // finding's text would be dropped.
    if (text.rfind("#|", 0) == 0) {
      script.FindingText += Trimmed(text.substr(2)) + "\n";
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    const auto space = text.find(' ');
    const std::string key = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trimmed(text.substr(space + 1));
    if (key == "editor") {
      script.Editor = rest;
      haveEditor = true;
    } else if (key == "document") {
      script.Document = UnquotedWord(rest);
    } else if (key == "seed") {
      char* end = nullptr;
      script.Seed = std::strtoull(rest.c_str(), &end, 10);
      // strtoull stops at the first character it cannot use, so anything left at `end` means that
      // the line held more than a number.
      if (rest.empty() || *end != '\0') {
        if (error != nullptr) *error = path + ":" + std::to_string(number) + ": the seed is no number";
        return std::nullopt;
      }
    } else if (key == "finding") {
      script.FindingKind = rest;
    } else if (auto step = ParseStep(text)) {
      script.Steps.push_back(std::move(*step));
    } else {
      if (error != nullptr) *error = path + ":" + std::to_string(number) + ": no step: " + text;
      return std::nullopt;
    }
  }
  if (!haveEditor) {
    if (error != nullptr) *error = path + ": no editor line";
    return std::nullopt;
  }
  return script;
}

// ==== the answers to whatever asks during a step ====

namespace {

// The length is counted in bytes and the dots come on top of it: a limit of 40 can give 43.
std::string Short(std::string text, std::size_t length = 60) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > length) text = text.substr(0, length) + "...";
  return text;
}

std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// result is added. A value outside the enum gives "?".
const char* ResultWord(MsgResult r) {
  switch (r) {
    case MsgResult::OK: return "OK";
    case MsgResult::Cancel: return "Cancel";
    case MsgResult::Abort: return "Abort";
    case MsgResult::Retry: return "Retry";
    case MsgResult::Ignore: return "Ignore";
    case MsgResult::Yes: return "Yes";
    case MsgResult::No: return "No";
    case MsgResult::All: return "All";
    case MsgResult::NoToAll: return "No to All";
    case MsgResult::YesToAll: return "Yes to All";
  }
  return "?";
}

// Matches a button by its whole caption without '&', or by its object name, ignoring case in both.
// For "OK" the names okbutton, btnok, okbtn, buttonok and ok all count, while a caption such as
// "OK to all" does not.
bool CaptionLike(const QAbstractButton* button, std::initializer_list<const char*> words) {
  QString text = button->text();
  text.remove('&');
  const QString name = button->objectName().toLower();
  for (const char* w : words) {
    const QString word = QString::fromLatin1(w);
    if (text.compare(word, Qt::CaseInsensitive) == 0) return true;
    if (name == word.toLower() + "button" || name == "btn" + word.toLower() || name == word.toLower() + "btn" ||
        name == "button" + word.toLower() || name == word.toLower())
      return true;
  }
  return false;
}

// Gives one step's answers to message boxes, file requests and Qt dialogs alike. They all draw
// from the single generator that Begin seeds from the step, so the same questions in the same
// order get the same answers on a replay. The order and number of draws are therefore part of the
// script format: one draw more or less in any method shifts the later answers of stored scripts.
class Answerer : public MessageBoxHandler, public FileDialogHandler {
 public:
  explicit Answerer(RandomUserReport& report) : Report(report) {}

  // Note appends to `step` until End is called, so the step must stay at its address until then.
  // `folder` must end in a slash, because file names are appended to it.
  void Begin(RandomUserStep* step, const std::string& folder, const std::string& extension) {
    Step = step;
    Rng = RandomUserRng(step->Answers);
    Folder = folder;
    Ext = extension;
  }
  // Questions that arrive between steps are still answered and counted, but their words are not
  // recorded.
  void End() { Step = nullptr; }

  MsgResult Ask(const MessageRequest& request) override {
    std::vector<MsgResult> offered;
    // The loop takes the results to be numbered 1 to 10. A result added outside that range would
    // not be picked here.
    for (int r = 1; r <= 10; ++r)
      if (Offers(request.Buttons, static_cast<MsgResult>(r))) offered.push_back(static_cast<MsgResult>(r));
    MsgResult answer = DefaultAnswer(request);
    // Leaning towards the default answer keeps many commands going, while the random pick reaches
    // the other buttons. The pick may land on the default too. When nothing is offered, the
    // default stands and nothing is drawn.
    if (!offered.empty() && !Rng.Chance(40)) answer = Rng.Pick(offered);
    Count("box " + Short(request.Caption.empty() ? request.Text : request.Caption, 40));
    Note("box \"" + Short(request.Text) + "\": " + ResultWord(answer));
    return answer;
  }

  std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override {
    Count("file open");
    std::vector<std::string> pool;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder, ec))
      if (entry.is_regular_file()) pool.push_back(entry.path().string());
    // The order in which a directory lists its files is unspecified; without the sort the same
    // draw could name another file on a replay. The pool can hold the files of MakeDamagedFiles,
    // and the name added next is there to try a path that may not exist.
    std::sort(pool.begin(), pool.end());
    pool.push_back(Folder + "missing" + Ext);
    if (Rng.Chance(12) || pool.empty()) {
      Note("open \"" + request.Title + "\": Cancel");
      return std::nullopt;
    }
    const std::string chosen = Rng.Pick(pool);
    Note("open \"" + request.Title + "\": " + fs::path(chosen).filename().string());
    return chosen;
  }

  std::optional<SaveFileAnswer> ChooseSaveFile(const SaveFileRequest& request) override {
    Count("file save");
    // Of the ten values, 0 cancels, 1 to 4 give a name with the extension, 5 and 6 one without it,
    // and 7 to 9 the name the request proposes.
    const int choice = Rng.Below(10);
    SaveFileAnswer answer;
    answer.FilterIndex = request.FilterIndex;
    // With only 50 names, later saves can meet the files of earlier ones and so reach the
    // overwrite path. The name is drawn before the cancel test, so both outcomes use the same
    // number of draws.
    const std::string name = "ru" + std::to_string(Rng.Below(50));
    if (choice == 0) {
      Note("save \"" + request.Title + "\": Cancel");
      return std::nullopt;
    } else if (choice <= 4) {
      answer.Path = Folder + name + Ext;
    } else if (choice <= 6) {
      answer.Path = Folder + name;
    } else {
      // An existing file: the one proposed, else the first document of the folder.
      answer.Path = !request.FileName.empty()
                        ? (fs::path(request.FileName).is_absolute() ? request.FileName
                                                                     : (request.Folder.empty() ? Folder : request.Folder + "/") + request.FileName)
                        : Folder + name + Ext;
    }
    Note("save \"" + request.Title + "\": " + fs::path(answer.Path).filename().string());
    return answer;
  }

  bool OpenInTextEditor(const std::string& path) override {
    Count("file shown");
    Note("shown in an editor: " + fs::path(path).filename().string());
    // Reports success without starting any program; the request is only noted.
    return true;
  }

  int AnswerDialog(QDialog& dialog) {
    // A button clicked in one dialog can open another, which comes back in here before the first
    // call has returned. Depths 0, 1 and 2 are worked; a fourth nested dialog is rejected, so the
    // recursion ends.
    if (Depth >= 3) {
      Note("dialog \"" + dialog.windowTitle().toStdString() + "\" inside three others: Cancel");
      return QDialog::Rejected;
    }
    ++Depth;
    const int result = AnswerDialogAt(dialog);
    --Depth;
    return result;
  }

 private:
  void Note(const std::string& words) {
    if (Step != nullptr) Step->Answered.push_back(words);
  }
  void Count(const std::string& what) { ++Report.Reached[what]; }

  // A value a user might type over `current`: in range, at the edges, out of range.
  std::string TypedValue(const QString& current) {
    // Number or not decides three of the cases. Over "10" they give 20, 5 and 11; over "R1", which
    // is no number, they give "R11", "x" and "R1" unchanged. The remaining seven ignore what the
    // field held.
    bool number = false;
    const double value = current.trimmed().toDouble(&number);
    switch (Rng.Below(10)) {
      case 0: return "0";
      case 1: return "-1";
      case 2: return "-250";
      case 3: return "999999999";
      case 4: return "abc";
      case 5: return "";
      case 6: return number ? QString::number(value * 2).toStdString() : current.toStdString() + "1";
      case 7: return number ? QString::number(value / 2).toStdString() : "x";
      case 8: return number ? QString::number(value + 1).toStdString() : current.toStdString();
      default: return "12.5";
    }
  }

  // Works one dialog by its type: a message box gets one of its buttons pressed, a Qt file dialog
  // is rejected, and any other has some of its fields changed and is then left through its own
  // buttons. Going through the buttons matters, because the checks a dialog makes on OK run only
  // that way.
  int AnswerDialogAt(QDialog& dialog) {
    const std::string title = dialog.windowTitle().toStdString();
    const std::string name = dialog.objectName().isEmpty() ? dialog.metaObject()->className() : dialog.objectName().toStdString();
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      Count("box " + Short(title.empty() ? box->text().toStdString() : title, 40));
      const auto buttons = box->buttons();
      if (buttons.isEmpty()) return QDialog::Rejected;
      QAbstractButton* pressed = buttons.at(Rng.Below(static_cast<int>(buttons.size())));
      Note("box \"" + Short(box->text().toStdString()) + "\": " + pressed->text().remove('&').toStdString());
      pressed->click();
      // For a standard button the box's result is that button's own code, not Accepted or
      // Rejected, so it is passed on as it is.
      return box->result();
    }
    if (qobject_cast<QFileDialog*>(&dialog) != nullptr) {
      Count("dialog QFileDialog");
      Note("Qt file dialog \"" + title + "\": Cancel");
      return QDialog::Rejected;
    }
    Count("dialog " + name);
    std::string words = "dialog \"" + title + "\" (" + name + "):";
    // Drawn once per dialog, so that its fields change together: the higher odds in the loops
    // below fill many of them, the lower ones often leave the dialog as it opened.
    const bool heavy = Rng.Chance(50);  // sometimes many fields, sometimes none
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      // isVisibleTo asks whether the field would show once the dialog does, so it works before the
      // dialog is on screen and still leaves out fields on hidden pages.
      if (!edit->isVisibleTo(&dialog) || !edit->isEnabled() || edit->isReadOnly()) continue;
      // A spin box holds a line edit of its own. It is left to the loops below, which set the
      // value through the spin box.
      if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) != nullptr) continue;
      if (qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr && Rng.Chance(70)) continue;
      if (!Rng.Chance(heavy ? 35 : 8)) continue;
      const std::string typed = TypedValue(edit->text());
      edit->selectAll();
      edit->clear();
      // Key clicks go through the field's validator and input mask as typing does, so the field
      // may end up with less than `typed`. The note records what was typed, not what was accepted.
      if (!typed.empty()) QTest::keyClicks(edit, QString::fromStdString(typed));
      words += " " + (edit->objectName().isEmpty() ? std::string("box") : edit->objectName().toStdString()) + "=\"" + typed + "\"";
    }
    for (QSpinBox* spin : dialog.findChildren<QSpinBox*>()) {
      if (!spin->isVisibleTo(&dialog) || !spin->isEnabled() || !Rng.Chance(heavy ? 30 : 5)) continue;
      // Three outcomes: the lowest value, the highest, or one between them with both ends
      // included.
      const int v = Rng.Chance(50) ? (Rng.Chance(50) ? spin->minimum() : spin->maximum())
                                   : static_cast<int>(Rng.Between(spin->minimum(), spin->maximum()));
      spin->setValue(v);
      words += " " + spin->objectName().toStdString() + "=" + std::to_string(v);
    }
    for (QDoubleSpinBox* spin : dialog.findChildren<QDoubleSpinBox*>()) {
      if (!spin->isVisibleTo(&dialog) || !spin->isEnabled() || !Rng.Chance(heavy ? 30 : 5)) continue;
      const double v = Rng.Chance(50) ? spin->minimum() : spin->maximum();
      spin->setValue(v);
      words += " " + spin->objectName().toStdString() + "=" + QString::number(v).toStdString();
    }
    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
      if (!combo->isVisibleTo(&dialog) || !combo->isEnabled() || combo->count() == 0 || !Rng.Chance(heavy ? 25 : 5))
        continue;
      const int index = Rng.Below(combo->count());
      // Setting the index by code emits currentIndexChanged but not activated, which Qt keeps for
      // choices made by the user.
      combo->setCurrentIndex(index);
      words += " " + combo->objectName().toStdString() + "=#" + std::to_string(index);
    }
    for (QAbstractButton* check : dialog.findChildren<QAbstractButton*>()) {
      const bool toggle = qobject_cast<QCheckBox*>(check) != nullptr || qobject_cast<QRadioButton*>(check) != nullptr;
      if (!toggle || !check->isVisibleTo(&dialog) || !check->isEnabled() || !Rng.Chance(heavy ? 20 : 3)) continue;
      check->click();
      words += " " + (check->objectName().isEmpty() ? check->text().remove('&').toStdString() : check->objectName().toStdString()) +
               " clicked";
    }
    // Then OK (most often) or Cancel, as the dialog's own buttons.
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    // Button boxes are asked first, since their roles hold whatever the captions say. The loop
    // after this one fills in by caption or object name whichever of the two is still missing.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
      for (QAbstractButton* b : buttons->buttons()) {
        const auto role = buttons->buttonRole(b);
        if (ok == nullptr && (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)) ok = b;
        if (cancel == nullptr && (role == QDialogButtonBox::RejectRole || role == QDialogButtonBox::NoRole)) cancel = b;
      }
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(&dialog) || !b->isEnabled() || qobject_cast<QPushButton*>(b) == nullptr) continue;
      if (ok == nullptr && CaptionLike(b, {"OK", "Ok", "Yes", "Close", "Finish", "Done"})) ok = b;
      // "Close" stands in both lists, so a dialog whose only button is Close has it as `ok` and as
      // `cancel`.
      if (cancel == nullptr && CaptionLike(b, {"Cancel", "No", "Close"})) cancel = b;
    }
    // With only an OK button there is no choice, and nothing is drawn for it.
    const bool takeOk = ok != nullptr && (cancel == nullptr || Rng.Chance(70));
    // Clears whatever result the dialog carried, so that Accepted below can come only from the
    // clicks that follow.
    dialog.setResult(QDialog::Rejected);
    if (takeOk) {
      ok->click();
      if (dialog.result() == QDialog::Accepted) {
        Note(words + " OK");
        return QDialog::Accepted;
      }
      // The dialog did not accept, for instance because it refused a typed value. It is then left
      // through its cancel button, so that it does not stay open with a bad value in it.
      words += " OK refused,";
    }
    if (cancel != nullptr && dialog.result() != QDialog::Accepted) cancel->click();
    Note(words + (cancel != nullptr ? " Cancel" : " closed"));
    return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
  }

  RandomUserReport& Report;
  RandomUserStep* Step = nullptr;
  RandomUserRng Rng{0};
  std::string Folder;
  std::string Ext;
  int Depth = 0;
};

// ==== the live menus, toolbars and keys ====

struct MenuItem {
  std::string Menu;
  std::string Item;
};

// Walks submenus depth first and builds paths such as "View/Grids", the form in which menu steps
// name their menu. A hidden or disabled submenu is left out together with all it holds, as a user
// could not open it.
void CollectMenu(const QMenu* menu, const std::string& path, std::vector<MenuItem>& items) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
    const std::string caption = CleanMenuCaption(a->text());
    if (caption.empty()) continue;
    if (a->menu() != nullptr) {
      CollectMenu(a->menu(), path + "/" + caption, items);
      continue;
    }
    items.push_back({path, caption});
  }
}

std::vector<MenuItem> EnabledMenuItems(QMainWindow& window) {
  std::vector<MenuItem> items;
  QMenuBar* bar = window.menuBar();
  if (bar == nullptr) return items;
  for (QAction* top : bar->actions()) {
    if (top->menu() == nullptr || !top->isVisible() || !top->isEnabled()) continue;
    const std::string caption = CleanMenuCaption(top->text());
    if (!caption.empty()) CollectMenu(top->menu(), caption, items);
  }
  return items;
}

// Why the item is never chosen: File > Exit in every editor (it ends the program
// the run drives), then the target's own rules.
std::string ExcludedItem(const RandomUserTarget& target, const std::string& menu, const std::string& item) {
  if (menu == "File" && item == "Exit") return "ends the program the run drives";
  return target.Excluded(menu, item);
}

// A missing item counts as disabled, so the undo and redo loops of Checkpoint end when the item
// goes away as well as when it greys out.
bool MenuItemEnabled(QMainWindow& window, const std::pair<std::string, std::string>& item) {
  const QAction* action = MenuItemOfCaptionPath(window.menuBar(), item.first, item.second, true);
  return action != nullptr && action->isEnabled() && action->isVisible();
}

// The pointers serve a click made right away; a script keeps only the two names. The list is built
// anew for each use, because a step may change which buttons exist or are enabled.
struct ToolbarButton {
  QToolBar* Bar;
  QAction* Action;
  std::string BarName;
  std::string Text;
};

std::string ActionText(const QAction* a) {
  std::string text = CleanMenuCaption(a->text());
  // A button that shows only a picture may have no text, so its hint names it instead.
  if (text.empty()) text = a->toolTip().toStdString();
  return text;
}

std::vector<ToolbarButton> EnabledToolbarButtons(QMainWindow& window) {
  std::vector<ToolbarButton> buttons;
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* a : bar->actions()) {
      if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
      QWidget* w = bar->widgetForAction(a);
      // A toolbar can also hold other widgets, such as combo boxes. Only real tool buttons are
      // listed, since a toolbar step is a single click.
      if (w == nullptr || !w->isVisible() || qobject_cast<QToolButton*>(w) == nullptr) continue;
      const std::string text = ActionText(a);
      if (!text.empty()) buttons.push_back({bar, a, bar->objectName().toStdString(), text});
    }
  }
  return buttons;
}

// The names are in the portable form that ParseKey reads. To the fixed keys come Alt and the
// letter of each top menu, so "&File" adds Alt+F, and then the target's own. A doubled '&' is a
// literal ampersand and adds nothing.
std::vector<std::string> CommonKeys(QMainWindow& window, const RandomUserTarget& target) {
  std::vector<std::string> keys = {"Space", "X", "Y", "Tab", "Del", "Esc", "Left", "Right", "Up", "Down",
                                   "PgUp", "PgDown", "Ctrl+Z", "Ctrl+Y", "Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+S", "Ctrl+A"};
  if (QMenuBar* bar = window.menuBar())
    for (QAction* top : bar->actions()) {
      const QString text = top->text();
      const int amp = static_cast<int>(text.indexOf('&'));
      if (amp >= 0 && amp + 1 < text.size() && text[amp + 1] != '&')
        keys.push_back("Alt+" + QString(text[amp + 1].toUpper()).toStdString());
    }
  for (const auto& k : target.ExtraKeys()) keys.push_back(k);
  return keys;
}

// Knows Shift and Ctrl only, written as "shift", "ctrl", "shift+ctrl" or "none"; other modifiers
// would be lost in the script.
std::string ModifierWord(Qt::KeyboardModifiers m) {
  std::string w;
  if (m & Qt::ShiftModifier) w += "shift";
  if (m & Qt::ControlModifier) w += w.empty() ? "ctrl" : "+ctrl";
  return w.empty() ? "none" : w;
}

// Looks for the words anywhere in the text, so their order and the sign between them do not
// matter, and "none" matches neither.
Qt::KeyboardModifiers ParseModifiers(const std::string& w) {
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if (w.find("shift") != std::string::npos) m |= Qt::ShiftModifier;
  if (w.find("ctrl") != std::string::npos) m |= Qt::ControlModifier;
  return m;
}

// Only the first chord of a sequence counts: "Ctrl+Z" gives the key Z with Ctrl held. An empty or
// unknown name gives false, which the caller notes as an answer rather than a finding.
bool ParseKey(const std::string& text, int& key, Qt::KeyboardModifiers& modifiers) {
  const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
  if (sequence.isEmpty()) return false;
  const QKeyCombination combination = sequence[0];
  key = combination.key();
  modifiers = combination.keyboardModifiers();
  return key != 0 && key != Qt::Key_unknown;
}

// The whole text must be a number within 32 bits. `value` is written only on success, so a
// caller's preset survives a bad word; the drag and wheel steps rely on that. strtoll saturates on
// overflow, and the range test then refuses the result.
bool ParseInt(const std::string& text, std::int32_t& value) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// Take needs this to read a greyed Undo correctly: after an undo step it can simply mean that the
// start was reached, while after another step it means that the history was emptied. Toolbar
// captions are searched for "Undo", so "Undo Move" counts as well.
bool IsUndoStep(const RandomUserStep& step, const std::pair<std::string, std::string>& undo) {
  if (step.Kind == "key") return !step.Args.empty() && step.Args[0] == "Ctrl+Z";
  if (step.Kind == "menu") return step.Args.size() == 2 && step.Args[0] == undo.first && step.Args[1] == undo.second;
  if (step.Kind == "toolbar") return step.Args.size() == 2 && step.Args[1].find("Undo") != std::string::npos;
  return false;
}

// What the report counts a step as: the menu item, the button, the key, or the step's kind.
std::string StepWhat(const RandomUserStep& step) {
  // The "menu " prefix is relied on elsewhere: Next looks up items not reached yet by it, and
  // Table uses it to set menu items apart from the rest.
  if (step.Kind == "menu" && step.Args.size() == 2) return "menu " + step.Args[0] + "/" + step.Args[1];
  if (step.Kind == "toolbar" && step.Args.size() == 2) return "toolbar " + step.Args[1];
  if (step.Kind == "key" && !step.Args.empty()) return "key " + step.Args[0];
  return step.Kind;
}

// Steps that only change the view: they leave the document and its history as they were.
bool IsViewStep(const RandomUserStep& step) {
  // Take uses this to keep its base snapshot: a greyed Undo after such a step says nothing new
  // about the history.
  if (step.Kind == "wheel" || step.Kind == "move") return true;
  if (step.Kind == "menu") return !step.Args.empty() && step.Args[0].rfind("View", 0) == 0;
  if (step.Kind == "key") return !step.Args.empty() && (step.Args[0] == "PgUp" || step.Args[0] == "PgDown");
  return false;
}

// ==== a step that never ends ====

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}


// Ends the process when one step runs longer than RANDOM_USER_STEP_SECONDS (600 by
// default): a frozen window is a finding too. The step's line is said on stderr,
// and a replay writes "hang" as its result.
class StepWatchdog {
 public:
  // A limit of zero, or text that atof reads as zero, starts no thread and so turns the watch off.
  // The thread starts in the body, when the members that Watch uses are already built.
  StepWatchdog() : Limit(std::atof(EnvOr("RANDOM_USER_STEP_SECONDS", "600").c_str())) {
    if (Limit > 0) Thread = std::thread([this] { Watch(); });
  }
  ~StepWatchdog() {
    {
      // Watch reads the flag under the same lock. The notify that follows spares the destructor a
      // wait of up to five seconds for the next look.
      std::lock_guard<std::mutex> lock(Mutex);
      Stopping = true;
    }
    Wake.notify_all();
    if (Thread.joinable()) Thread.join();
  }
  // The line is copied, because the watching thread may print it long after the caller's string is
  // gone.
  void Begin(const std::string& line) {
    std::lock_guard<std::mutex> lock(Mutex);
    Line = line;
    Started = Clock::now();
    Running = true;
  }
  void End() {
    std::lock_guard<std::mutex> lock(Mutex);
    Running = false;
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(Mutex);
    while (!Stopping) {
      // The wait wakes about every five seconds, so a hang is noticed up to about that long after
      // the limit. Waking early does no harm, as the flags and the time are tested again.
      Wake.wait_for(lock, std::chrono::seconds(5));
      if (Stopping || !Running) continue;
      const double seconds = std::chrono::duration<double>(Clock::now() - Started).count();
      if (seconds < Limit) continue;
      std::fprintf(stderr, "random user: the step ran for more than %.0f s: %s\n", Limit, Line.c_str());
      const std::string result = EnvOr("RANDOM_USER_RESULT", "");
      if (!result.empty()) {
        std::ofstream out(result, std::ios::trunc);
        // ChildReplay reads this word as the finding's kind, which is how a hang can be shrunk
        // like any other finding.
        out << "hang\n";
      }
      std::fflush(stderr);
      // Ends without destructors or exit handlers: the stuck thread may hold locks they would wait
      // for. The stream above is closed by then, and stderr is flushed.
      std::_Exit(3);
    }
  }

  const double Limit;
  std::mutex Mutex;
  std::condition_variable Wake;
  std::thread Thread;
  std::string Line;
  Clock::time_point Started;
  bool Running = false;
  bool Stopping = false;
};

// ==== one run ====

class Run {
 public:
  Run(RandomUserTarget& target, RandomUserReport& report, std::string liveScript)
      : Target(target), Report(report), Answers(report), LivePath(std::move(liveScript)) {}
  ~Run() { Finish(); }

  bool Start(const std::string& document, std::uint64_t seed, RandomUserFinding& failed) {
    Script = {};
    Script.Editor = Target.Editor();
    Script.Document = document;
    Script.Seed = seed;
    // Dialogs that come up while the document opens are answered from the run's own seed, so a
    // replay with the same seed answers them alike. This step is local and does not enter the
    // script.
    RandomUserStep opening{"open", {document}, seed, {}, {}};
    Answers.Begin(&opening, "/tmp/", "");
    // The handler captures this object, so the target must be stopped before the run is gone; the
    // destructor sees to it through Finish.
    const bool opened = Target.Start(document, [this](QDialog& d) { return Answers.AnswerDialog(d); });
    Answers.End();
    if (!opened) {
      failed = {"open", "the document \"" + document + "\" did not open"};
      return false;
    }
    Started = true;
    // Installed only once the target has started, so that these handlers come after any that its
    // start put in place. Finish takes them off in the reverse order, before it stops the target.
    MessageScope = std::make_unique<ScopedMessageBoxHandler>(&Answers);
    FileScope = std::make_unique<ScopedFileDialogHandler>(&Answers);
    MakeDamagedFiles(seed);
    Base = Target.Snapshot();
    BaseStale = false;
    // Writes the header now; from here on Take appends to the file line by line.
    if (!LivePath.empty()) WriteScript(Script, LivePath);
    return true;
  }

  // Runs the step and checks after it; the first finding, nullopt when all is well.
  std::optional<RandomUserFinding> Take(RandomUserStep& step, const std::string& document) {
    // The base is the document between commands: nothing in hand, nothing armed.
    if (BaseStale && !MenuItemEnabled(Target.Window(), Target.UndoItem()) && step.Kind != "checkpoint" &&
        Target.HalfArmed().empty()) {
      // With Undo disabled the history is empty, so the document as it stands is where undoing
      // everything will end. A checkpoint does not retake the base, because it is about to judge
      // against it.
      Base = Target.Snapshot();
      BaseStale = false;
    }
    // The step enters the script before it is performed and the stored copy is the one worked on,
    // so the answers land in the script. With a live file its line is on disk as well, so a crash
    // still leaves the step that caused it.
    Script.Steps.push_back(step);
    AppendLive(StepLine(step));
    const std::uint64_t history = Target.HistoryMark();
    std::vector<RandomUserFinding> found;
    const auto started = Clock::now();
    Watchdog.Begin(StepLine(step));
    {
      ::testing::TestPartResultArray failures;
      ::testing::ScopedFakeTestPartResultReporter intercept(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
      // The pointer into the vector holds until End, since nothing is added to Steps while the
      // step runs.
      Answers.Begin(&Script.Steps.back(), Target.DocumentFolder(), Target.Extension());
      try {
        Perform(Script.Steps.back(), found);
      } catch (const std::exception& e) {
        // An exception becomes a finding of this step, so the checks and notes below still run and
        // the script keeps its steps up to here.
        found.push_back({"exception", e.what()});
      }
      Answers.End();
      // The time is taken before the target's checks, so the table shows what a user would wait
      // for and not what the testing costs.
      const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
      Time(seconds, document, Script.Steps.back());
      for (auto& f : Target.Check(Script.Steps.back())) found.push_back(std::move(f));
      // The reporter above caught the gtest failures raised during the step, on any thread. They
      // become findings here instead of failing the running test, which lets a shrink provoke them
      // again and again.
      for (int i = 0; i < failures.size(); ++i) {
        const auto& r = failures.GetTestPartResult(i);
        if (r.failed())
          found.push_back({"scenario", std::string(r.file_name() ? r.file_name() : "") + ":" +
                                            std::to_string(r.line_number()) + ": " + r.message()});
      }
    }
    Watchdog.End();
    for (const auto& a : Script.Steps.back().Answered) AppendLive("#   " + a);
    // A modal window left behind would take the input meant for the steps after this one, so it
    // ends the run here, where its cause is known.
    if (QWidget* modal = QApplication::activeModalWidget())
      found.push_back({"modal", "a modal window is left open: \"" + modal->windowTitle().toStdString() + "\" (" +
                                    modal->metaObject()->className() + ")"});
    ++Report.StepsTaken;
    // A greyed Undo after a step that neither undid nor only changed the view means that the
    // history began anew, as after another document was opened. The old base no longer matches,
    // and the next call of Take may retake it. A changed history mark says the same even while
    // Undo stays enabled.
    const bool undoEnabled = MenuItemEnabled(Target.Window(), Target.UndoItem());
    if (!undoEnabled && !IsUndoStep(Script.Steps.back(), Target.UndoItem()) && !IsViewStep(Script.Steps.back()))
      BaseStale = true;
    if (Target.HistoryMark() != history) BaseStale = true;
    if (found.empty()) return std::nullopt;
    // The first finding gives the kind, which shrinking and the known/ scripts compare. Up to
    // three more are added to its text only. The order of collection thus matters: the step
    // itself, the target's checks, gtest failures, then an open modal window.
    RandomUserFinding first = found.front();
    for (std::size_t i = 1; i < found.size() && i < 4; ++i) first.Text += "\n" + found[i].Kind + ": " + found[i].Text;
    return first;
  }

  // The next step, chosen from what the window offers now.
  RandomUserStep Next(RandomUserRng& rng, int index, int checkpointEvery) {
    RandomUserStep step;
    // Drawn first for every kind of step, so each one carries its own seed, a checkpoint included.
    step.Answers = rng.Next();
    if (checkpointEvery > 0 && index > 0 && index % checkpointEvery == 0) {
      step.Kind = "checkpoint";
      // Every third checkpoint saves and reopens. With checkpointEvery at 50, steps 50 and 100
      // undo and redo, and step 150 saves and reopens. Step 0 is none, as nothing has been edited
      // yet.
      step.Args = {(index / checkpointEvery) % 3 == 0 ? "save-reopen" : "undo-redo"};
      return step;
    }
    // One roll chooses the kind: below 24 a menu item, below 30 a toolbar button, below 40 a step
    // of the target's own, below 55 a key, the rest the mouse. A kind with nothing to offer falls
    // through to the next test: a roll of 10 with no menu item left goes on to the toolbar.
    const int roll = rng.Below(100);
    if (roll < 24) {
      auto items = EnabledMenuItems(Target.Window());
      // Counted before the excluded items are taken out, so those too show up in the table, among
      // the items never reached.
      for (const auto& i : items) ++Report.SeenEnabled[i.Menu + "/" + i.Item];
      items.erase(std::remove_if(items.begin(), items.end(),
                                 [&](const MenuItem& i) { return !ExcludedItem(Target, i.Menu, i.Item).empty(); }),
                  items.end());
      if (!items.empty()) {
        // Items not reached yet come first now and then, so that an hour reaches them all.
        std::vector<MenuItem> fresh;
        for (const auto& i : items)
          if (Report.Reached.count("menu " + i.Menu + "/" + i.Item) == 0) fresh.push_back(i);
        const MenuItem& item = !fresh.empty() && rng.Chance(50) ? rng.Pick(fresh) : rng.Pick(items);
        step.Kind = "menu";
        step.Args = {item.Menu, item.Item};
        return step;
      }
    }
    if (roll < 30) {
      const auto buttons = EnabledToolbarButtons(Target.Window());
      if (!buttons.empty()) {
        const auto& b = rng.Pick(buttons);
        step.Kind = "toolbar";
        step.Args = {b.BarName, b.Text};
        return step;
      }
    }
    if (roll < 40) {
      if (auto own = Target.Propose(rng)) {
        // The seed drawn above replaces the target's, so the answers to its own steps come from
        // the run's sequence too.
        own->Answers = step.Answers;
        return *own;
      }
    }
    if (roll < 55) {
      const auto keys = CommonKeys(Target.Window(), Target);
      step.Kind = rng.Chance(8) ? "escape" : "key";
      if (step.Kind == "key") step.Args = {rng.Pick(keys)};
      return step;
    }
    // The mouse, at points on, near and between the document's objects and in the margin.
    const auto points = Target.Points();
    const auto box = Target.ViewBox();
    // At least 1, so that the offsets around a point do not collapse to nothing when the target
    // gives 0.
    const std::int32_t upp = std::max<std::int32_t>(1, Target.UnitsPerPixel());
    // Chooses a point and says in `what` where it lies: 40 in 100 on an object's point, 32 near
    // one, 13 halfway between two, the rest anywhere in the view box. Without points they all go
    // to the box; with a single point the halfway share does.
    auto pick = [&](std::string& what) {
      const int how = rng.Below(100);
      if (!points.empty() && how < 40) {
        const auto& p = rng.Pick(points);
        what = p.What;
        return p.At;
      }
      if (!points.empty() && how < 72) {
        const auto& p = rng.Pick(points);
        what = "near " + p.What;
        // The offset is up to 8 screen pixels each way, turned into document units: at 100 units a
        // pixel an offset of 3 moves the point by 300. The sum is made in 64 bits and clamped,
        // since a point at the edge of the range would overflow 32.
        return TPoint{static_cast<std::int32_t>(std::clamp<std::int64_t>(p.At.X + rng.Between(-8, 8) * upp, INT32_MIN, INT32_MAX)),
                      static_cast<std::int32_t>(std::clamp<std::int64_t>(p.At.Y + rng.Between(-8, 8) * upp, INT32_MIN, INT32_MAX))};
      }
      if (points.size() >= 2 && how < 85) {
        const auto& a = rng.Pick(points);
        const auto& b = rng.Pick(points);
        what = "between " + a.What + " and " + b.What;
        // The sum of two 32-bit coordinates may not fit in 32 bits, so it is halved in 64. Both
        // picks can name the same point.
        return TPoint{static_cast<std::int32_t>((static_cast<std::int64_t>(a.At.X) + b.At.X) / 2),
                      static_cast<std::int32_t>((static_cast<std::int64_t>(a.At.Y) + b.At.Y) / 2)};
      }
      what = "in the margin";
      return TPoint{static_cast<std::int32_t>(rng.Between(box.first.X, box.second.X)),
                    static_cast<std::int32_t>(rng.Between(box.first.Y, box.second.Y))};
    };
    // Of 100 rolls 70 hold no key, 15 Shift, 10 Ctrl and 5 both.
    const int m = rng.Below(100);
    const Qt::KeyboardModifiers mods = m < 70 ? Qt::NoModifier
                                       : m < 85 ? Qt::ShiftModifier
                                       : m < 95 ? Qt::ControlModifier
                                                : (Qt::ShiftModifier | Qt::ControlModifier);
    std::string what;
    const TPoint at = pick(what);
    const int kind = rng.Below(100);
    if (kind < 45) {
      step.Kind = "click";
    } else if (kind < 55) {
      step.Kind = "double";
    } else if (kind < 80) {
      std::string to;
      const TPoint end = pick(to);
      step.Kind = "drag";
      // Perform reads these by position: start, end, number of moves and modifiers. A change of
      // order here would also change the meaning of stored scripts.
      step.Args = {std::to_string(at.X), std::to_string(at.Y), std::to_string(end.X), std::to_string(end.Y),
                   std::to_string(rng.Between(3, 20)), ModifierWord(mods)};
      step.Note = "from " + what + " to " + to;
      return step;
    } else if (kind < 90) {
      step.Kind = "wheel";
      step.Args = {std::to_string(at.X), std::to_string(at.Y), rng.Chance(50) ? "120" : "-120", ModifierWord(mods)};
      step.Note = what;
      return step;
    } else {
      step.Kind = "move";
    }
    step.Args = {std::to_string(at.X), std::to_string(at.Y), ModifierWord(mods)};
    step.Note = what;
    return step;
  }

  const RandomUserScript& Steps() const { return Script; }

  void Finish() {
    // Started makes a second call harmless: RunRandomUser calls Finish itself and the destructor
    // calls it again. A run whose Start failed has nothing to take down here.
    if (!Started) return;
    FileScope.reset();
    MessageScope.reset();
    Target.Stop();
    Started = false;
  }

 private:
  void AppendLive(const std::string& line) {
    if (LivePath.empty()) return;
    // The file is opened, flushed and closed for each line, so the lines written so far survive
    // the end of the process.
    std::ofstream out(LivePath, std::ios::app | std::ios::binary);
    out << line << "\n";
    out.flush();
  }

  void Time(double seconds, const std::string& document, const RandomUserStep& step) {
    Report.Times[fs::path(document).filename().string() + "  " + StepWhat(step)].push_back(seconds);
    // A checkpoint is the checks' own work (undo all, redo all, save and reopen), no step of the user's.
    if (step.Kind == "checkpoint") return;
    auto& slowest = Report.Slowest;
    // The list is kept sorted with the slowest first and holds at most 30, so once it is full,
    // comparing with the last entry is enough to turn a quicker step away.
    if (slowest.size() >= 30 && seconds <= slowest.back().Seconds) return;
    slowest.push_back({seconds, document, StepLine(step)});
    std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.Seconds > b.Seconds; });
    if (slowest.size() > 30) slowest.resize(30);
  }

  // Damaged copies of the opened document beside it, for File > Open to be given:
  // cut in half, random bytes, empty, and a text file with the right extension.
  void MakeDamagedFiles(std::uint64_t seed) {
    const std::string folder = Target.DocumentFolder();
    const std::string ext = Target.Extension();
    std::error_code ec;
    std::string source;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file() && LowerExtension(entry.path()) == LowerExtension(fs::path("x" + ext))) {
        // The first file with the document's extension, ignoring case, serves as the source. When
        // there is none, the cut copy comes out empty and the random one still gets its 64 bytes.
        source = entry.path().string();
        break;
      }
    std::string bytes;
    if (!source.empty()) {
      std::ifstream in(source, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The same seed also starts the generator that chooses the steps. The XOR gives the noise
    // another sequence that is just as repeatable.
    RandomUserRng rng(seed ^ 0x5a5a5a5aull);
    auto write = [&](const std::string& name, const std::string& content) {
      std::ofstream out(folder + name + ext, std::ios::binary | std::ios::trunc);
      out << content;
    };
    write("damaged-cut", bytes.substr(0, bytes.size() / 2));
    // Between 64 and 4096 bytes: a source of 100 bytes gives 100, a large one 4096, an empty one
    // 64.
    std::string noise(std::max<std::size_t>(64, std::min<std::size_t>(bytes.size(), 4096)), '\0');
    for (char& c : noise) c = static_cast<char>(rng.Below(256));
    write("damaged-random", noise);
    write("damaged-empty", "");
    write("damaged-text", "This is a text file, not a document.\r\nIt has the document's extension.\r\n");
  }

  // Reads the two words at `first` and the one after it as a point. On failure X may already have
  // been written, so `at` counts only when the result is true.
  bool PointArgs(const RandomUserStep& step, std::size_t first, TPoint& at) {
    return step.Args.size() > first + 1 && ParseInt(step.Args[first], at.X) && ParseInt(step.Args[first + 1], at.Y);
  }

  // Performs a step by kind, from its words alone, so it works the same for a fresh step and one
  // read from a script. What no longer applies, such as a disabled item, is noted as an answer and
  // not as a finding. Shrinking needs that: cutting earlier steps often leaves later ones without
  // their object. A kind or form not known here goes to the target.
  void Perform(RandomUserStep& step, std::vector<RandomUserFinding>& found) {
    ++Report.Reached[StepWhat(step)];
    TPoint at{}, to{};
    if (step.Kind == "menu" && step.Args.size() == 2) {
      if (!Target.Trigger(step.Args[0], step.Args[1])) step.Answered.push_back("(the item was not there or disabled)");
    } else if (step.Kind == "toolbar" && step.Args.size() == 2) {
      bool clicked = false;
      for (const auto& b : EnabledToolbarButtons(Target.Window()))
        if (b.BarName == step.Args[0] && b.Text == step.Args[1]) {
          // The button is found again by its names, because the script may come from another
          // process. The first enabled match is clicked.
          QTest::mouseClick(b.Bar->widgetForAction(b.Action), Qt::LeftButton);
          clicked = true;
          break;
        }
      if (!clicked) step.Answered.push_back("(no enabled button shows it)");
      QApplication::processEvents();
    } else if (step.Kind == "key" && !step.Args.empty()) {
      int key = 0;
      Qt::KeyboardModifiers mods;
      if (!ParseKey(step.Args[0], key, mods)) {
        step.Answered.push_back("(no such key)");
        return;
      }
      Target.Key(key, mods);
      // A menu opened by its letter: a letter of one of its items, or Escape.
      if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // Seeded from the step but apart from the Answerer's sequence, so the choice of letter
        // repeats on a replay without shifting the answers to dialogs.
        RandomUserRng rng(step.Answers ^ 0x77);
        std::vector<QChar> letters;
        const QAction* opened = popup->menuAction();
        const std::string menu = opened != nullptr ? CleanMenuCaption(opened->text()) : std::string();
        for (QAction* a : popup->actions()) {
          const QString t = a->text();
          const int amp = static_cast<int>(t.indexOf('&'));
          // An item without a letter cannot be reached by typing one, and a disabled or hidden one
          // would not react.
          if (!a->isEnabled() || !a->isVisible() || amp < 0 || amp + 1 >= t.size()) continue;
          // The letter of an item never chosen from the menus is not typed either.
          if (a->menu() == nullptr && !ExcludedItem(Target, menu, CleanMenuCaption(t)).empty()) continue;
          letters.push_back(t[amp + 1].toUpper());
        }
        if (!letters.empty() && rng.Chance(50)) {
          const QChar letter = rng.Pick(letters);
          step.Answered.push_back(std::string("menu letter ") + letter.toLatin1());
          QTest::keyClick(popup, letter.toLatin1());
        } else {
          step.Answered.push_back("menu closed by Escape");
          QTest::keyClick(popup, Qt::Key_Escape);
        }
        QApplication::processEvents();
        // The letter may have opened a submenu, so up to three more Escapes close what still
        // shows. The bound keeps a popup that ignores Escape from holding the run here.
        for (int i = 0; i < 3; ++i)
          if (QWidget* still = QApplication::activePopupWidget()) {
            QTest::keyClick(still, Qt::Key_Escape);
            QApplication::processEvents();
          }
        // A menu closed by Escape leaves the bar in its key mode, where the next
        // Escape would go: the user's second Escape leaves it.
        if (QMenuBar* bar = Target.Window().menuBar(); bar != nullptr && bar->hasFocus()) {
          QTest::keyClick(bar, Qt::Key_Escape);
          QApplication::processEvents();
        }
      }
    } else if (step.Kind == "escape") {
      Target.Key(Qt::Key_Escape, Qt::NoModifier);
      Target.Key(Qt::Key_Escape, Qt::NoModifier);
      const std::string armed = Target.HalfArmed();
      // Two Escapes should leave nothing in hand, so whatever the target still calls half armed is
      // a finding.
      if (!armed.empty()) found.push_back({"armed", "after Escape twice: " + armed});
    } else if ((step.Kind == "click" || step.Kind == "double" || step.Kind == "move") && PointArgs(step, 0, at)) {
      const auto mods = ParseModifiers(step.Args.size() > 2 ? step.Args[2] : "none");
      if (step.Kind == "move") {
        Target.MoveTo(at, mods);
      } else if (step.Kind == "double") {
        Target.DoubleClick(at, mods);
      } else {
        // A click is made of a move, a press and a release at the same point, so the editor sees
        // the pointer arrive before the button goes down.
        Target.MoveTo(at, mods);
        Target.Press(at, Qt::LeftButton, mods);
        Target.Release(at, Qt::LeftButton, mods);
      }
    } else if (step.Kind == "drag" && PointArgs(step, 0, at) && PointArgs(step, 2, to)) {
      std::int32_t steps = 8;
      if (step.Args.size() > 4) ParseInt(step.Args[4], steps);
      // A script can be edited by hand: 0 would divide by zero in the loop, and a huge count would
      // take very long.
      steps = std::clamp(steps, 1, 60);
      const auto mods = ParseModifiers(step.Args.size() > 5 ? step.Args[5] : "none");
      Target.MoveTo(at, mods);
      Target.Press(at, Qt::LeftButton, mods);
      for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, in 64 bits, so rounding does not add up and the
        // last one is exactly `to`. From 0 to 10 in 4 moves gives 2, 5, 7 and 10.
        const TPoint p{static_cast<std::int32_t>(at.X + (static_cast<std::int64_t>(to.X) - at.X) * i / steps),
                       static_cast<std::int32_t>(at.Y + (static_cast<std::int64_t>(to.Y) - at.Y) * i / steps)};
        Target.DragTo(p, Qt::LeftButton, mods);
      }
      Target.Release(to, Qt::LeftButton, mods);
    } else if (step.Kind == "wheel" && PointArgs(step, 0, at) && step.Args.size() > 2) {
      std::int32_t delta = 120;
      ParseInt(step.Args[2], delta);
      Target.Wheel(at, delta, ParseModifiers(step.Args.size() > 3 ? step.Args[3] : "none"));
    } else if (step.Kind == "checkpoint" && !step.Args.empty()) {
      Checkpoint(step, found);
    } else if (!Target.Perform(step)) {
      step.Answered.push_back("(a step this editor does not know)");
    }
  }

  // Undo back to the start must give the document as it was opened or last saved,
  // Redo forward the document as it was; save and reopen must give the same document.
  void Checkpoint(RandomUserStep& step, std::vector<RandomUserFinding>& found) {
    // Leaves a command that is still in hand first, so that the snapshot shows a document at rest
    // and the undo item can act on it.
    Target.Key(Qt::Key_Escape, Qt::NoModifier);
    Target.Key(Qt::Key_Escape, Qt::NoModifier);
    const auto undo = Target.UndoItem();
    const auto redo = Target.RedoItem();
    if (step.Args[0] == "undo-redo") {
      const std::string edited = Target.Snapshot();
      // The loop below counts the undos that really fired, and its limit of 2000 ends it should
      // the item never grey out.
      int undos = 0, redos = 0;
      while (undos < 2000 && MenuItemEnabled(Target.Window(), undo) && Target.Trigger(undo.first, undo.second)) ++undos;
      // A stale base says nothing about where the undos should end, so only the way back is judged
      // then. The redo comparison further down needs no base, as it uses the snapshot taken above.
      if (!BaseStale) {
        const std::string back = Target.Differences(Base, Target.Snapshot());
        if (!back.empty())
          found.push_back({"undo", std::to_string(undos) + " undos do not give the document back as it was opened or "
                                   "last saved:\n" + back});
      }
      // As many redos as undos: a redo beyond them would take back an Undo of the user's own.
      while (redos < undos && MenuItemEnabled(Target.Window(), redo) && Target.Trigger(redo.first, redo.second)) ++redos;
      const std::string forward = Target.Differences(edited, Target.Snapshot());
      if (!forward.empty())
        found.push_back({"redo", std::to_string(redos) + " redos after " + std::to_string(undos) +
                                     " undos do not give the document back as it was edited:\n" + forward});
      step.Answered.push_back(std::to_string(undos) + " undos, " + std::to_string(redos) + " redos");
    } else if (step.Args[0] == "save-reopen") {
      const auto differences = Target.SaveAndReopen();
      // nullopt means that the target did not save, which is no finding. An empty text means that
      // the document came back the same.
      if (!differences) {
        step.Answered.push_back("not saved");
      } else {
        step.Answered.push_back("saved and opened again");
        if (!differences->empty()) found.push_back({"reopen", "the saved document opened again differs:\n" + *differences});
        // The reopened document is the new starting point, so later undos are measured against it
        // even when it differed from the one before.
        Base = Target.Snapshot();
        BaseStale = false;
      }
    }
  }

  RandomUserTarget& Target;
  RandomUserReport& Report;
  Answerer Answers;
  std::string LivePath;
  RandomUserScript Script;
  bool Started = false;
  std::string Base;
  // True until Start has taken the first snapshot.
  bool BaseStale = true;
  std::unique_ptr<ScopedMessageBoxHandler> MessageScope;
  std::unique_ptr<ScopedFileDialogHandler> FileScope;
  // Each run has a watchdog of its own, and its thread ends with the run.
  StepWatchdog Watchdog;
};

}  // namespace

// ==== running and replaying ====

RandomUserReport RunRandomUser(RandomUserTarget& target, const RandomUserOptions& options) {
  RandomUserReport report;
  const auto begun = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - begun).count() / 60.0; };
  const auto documents = target.Documents();
  std::string out = options.OutFolder;
  if (!out.empty() && out.back() != '/') out += '/';
  if (!out.empty()) fs::create_directories(out);
  auto lastProgress = Clock::now();
  std::set<std::string> signatures;
  std::uint64_t seed = options.Seed;
  do {
    const std::string document =
        !options.Document.empty() ? options.Document : documents.empty() ? std::string() : documents[report.Runs % documents.size()];
    ++report.Runs;
    // One live file per editor, started afresh by each run that opens its document, so after a
    // crash it holds the steps of the run that was going on.
    Run run(target, report, out.empty() ? std::string() : out + "live-" + target.Editor() + ".script");
    RandomUserFinding failed;
    std::optional<RandomUserFinding> finding;
    if (!run.Start(document, seed, failed)) {
      finding = failed;
    } else {
      RandomUserRng rng(seed);
      for (int i = 0; i < options.Steps; ++i) {
        // Looked at between steps only; a run cut off here ends without a finding.
        if (options.Minutes > 0 && elapsed() >= options.Minutes) break;
        // An exception out of the target ends the run as a finding with the
        // steps so far (Take makes one of an exception out of a step), not the
        // whole exploration.
        std::optional<RandomUserStep> step;
        try {
          step = run.Next(rng, i, options.CheckpointEvery);
        } catch (const std::exception& e) {
          finding = RandomUserFinding{"exception", "proposing step " + std::to_string(i + 1) + ": " + e.what()};
          break;
        }
        finding = run.Take(*step, document);
        if (finding) break;
        if (options.Progress && Clock::now() - lastProgress > std::chrono::seconds(60)) {
          lastProgress = Clock::now();
          if (!out.empty()) {
            std::ofstream table(out + "report-" + target.Editor() + ".txt", std::ios::trunc);
            table << report.Table();
          }
          std::fprintf(stderr, "[random user %s] %.1f min, run %d (%s, seed %llu), %d steps, %zu findings, slowest %.2f s\n",
                       target.Editor().c_str(), elapsed(), report.Runs, document.c_str(),
                       static_cast<unsigned long long>(seed), report.StepsTaken, report.Findings.size(),
                       report.Slowest.empty() ? 0.0 : report.Slowest.front().Seconds);
        }
      }
    }
    // Copied before the finish, then the target is stopped, so its window is gone before a shrink
    // starts to replay candidates in child processes.
    RandomUserScript script = run.Steps();
    run.Finish();
    if (finding) {
      script.FindingKind = finding->Kind;
      script.FindingText = finding->Text;
      const std::string base = out + "finding-" + target.Editor() + "-" + std::to_string(seed);
      if (!out.empty()) WriteScript(script, base + ".script");
      // A finding met before (the same kind and first line, numbers aside) is
      // kept but not cut down again.
      std::string signature = finding->Kind + ":" + finding->Text.substr(0, finding->Text.find('\n'));
      // With the digits gone, "12 undos do not give the document back" and "7 undos do not give
      // the document back" count as the same finding, so the time for shrinking goes to new ones.
      signature.erase(std::remove_if(signature.begin(), signature.end(), [](unsigned char c) { return std::isdigit(c); }),
                      signature.end());
      const bool seenBefore = !signatures.insert(signature).second;
      if (options.Shrink && !out.empty() && !seenBefore) {
        // The shortened script takes the place of the full one in the report. The full one stays
        // on disk under the name without .min.
        script = ShrinkScript(script, ChildReplay(options.ReplayTest, out + "shrink/"));
        WriteScript(script, base + ".min.script");
      }
      report.Findings.push_back(script);
    }
    ++seed;
  } while (options.Minutes > 0 && elapsed() < options.Minutes);
  return report;
}

// Opens the script's document with its seed and takes the steps in order until the first finding.
// The same seed also brings back the answers given while opening and the same random bytes in the
// damaged file.
std::optional<RandomUserFinding> ReplayScript(RandomUserTarget& target, const RandomUserScript& script) {
  RandomUserReport report;
  Run run(target, report, {});
  RandomUserFinding failed;
  if (!run.Start(script.Document, script.Seed, failed)) return failed;
  for (RandomUserStep step : script.Steps) {
    // The loop works on a copy. Answers recorded earlier are dropped, because Take fills them in
    // again.
    step.Answered.clear();
    if (auto finding = run.Take(step, script.Document)) return finding;
  }
  return std::nullopt;
}

RandomUserScript ShrinkScript(const RandomUserScript& script,
                              const std::function<std::string(const RandomUserScript&)>& replays) {
  RandomUserScript best = script;
  const std::string kind = script.FindingKind;
  if (kind.empty() || best.Steps.empty()) return best;
  const auto begun = Clock::now();
  // The limit is looked at between replays, so the one under way still finishes. With 0 only the
  // first replay is made and the script comes back whole.
  const double limitMinutes = std::atof(EnvOr("RANDOM_USER_SHRINK_MINUTES", "10").c_str());
  auto inTime = [&] { return std::chrono::duration<double>(Clock::now() - begun).count() / 60.0 < limitMinutes; };
  // Only the very same kind counts. A shorter script that fails in another way is a different
  // finding, and following it would lose the one being cut.
  auto fails = [&](const RandomUserScript& candidate) { return replays(candidate) == kind; };
  // The whole script must fail as found, else there is nothing to cut.
  if (!fails(best)) return best;
  // Most faults need only the last few steps: the shortest tail that still fails
  // first (1, 2, 4, ... steps), then chunks of what is left.
  for (std::size_t tail = 1; tail < best.Steps.size() && inTime(); tail *= 2) {
    RandomUserScript candidate = best;
    // Keeps the last `tail` steps. With ten steps it tries the last 1, 2, 4 and 8, each cut from
    // the full script, since `best` changes only on success and the loop then ends.
    candidate.Steps.erase(candidate.Steps.begin(), candidate.Steps.end() - static_cast<std::ptrdiff_t>(tail));
    if (fails(candidate)) {
      best = std::move(candidate);
      break;
    }
  }
  std::size_t chunks = 2;
  while (best.Steps.size() >= 2 && inTime()) {
    const std::size_t size = best.Steps.size();
    // With no more chunks than steps, each chunk holds at least one step, so each candidate is
    // really shorter.
    chunks = std::min(chunks, size);
    bool cut = false;
    for (std::size_t c = 0; c < chunks && inTime(); ++c) {
      // The bounds are worked out in proportion, so the chunks cover all steps without gap or
      // overlap: five steps in two chunks are 0 to 2 and 2 to 5, the end not included.
      const std::size_t from = size * c / chunks, to = size * (c + 1) / chunks;
      RandomUserScript candidate = best;
      candidate.Steps.erase(candidate.Steps.begin() + static_cast<std::ptrdiff_t>(from),
                            candidate.Steps.begin() + static_cast<std::ptrdiff_t>(to));
      if (fails(candidate)) {
        best = std::move(candidate);
        // One chunk is gone, so one fewer keeps the chunks at about their size. The search then
        // starts again from the first chunk of the shorter script.
        chunks = std::max<std::size_t>(chunks - 1, 2);
        cut = true;
        break;
      }
    }
    if (!cut) {
      // Here each chunk was a single step and none could be left out, so the cutting ends.
      // Otherwise the chunks are halved in size and tried again.
      if (chunks >= size) break;
      chunks = std::min(size, chunks * 2);
    }
  }
  return best;
}

// Makes a function that replays a script in a child process and gives the kind of its finding:
// empty when there was none or the replay could not be started, "crash" when the child ended
// without writing its result, "hang" when its watchdog did. The strings are captured by value,
// because the function may outlive the arguments.
std::function<std::string(const RandomUserScript&)> ChildReplay(const std::string& replayTest, const std::string& folder) {
  return [replayTest, folder](const RandomUserScript& script) -> std::string {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = folder + "candidate.script";
    const std::string result = folder + "candidate.result";
    // A missing result is the sign of a crash, so the one of the previous candidate must not be
    // left lying here.
    fs::remove(result, ec);
    if (!WriteScript(script, path)) return {};
    std::string test = replayTest;
    if (test.empty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      // Without a given test the child runs the one called Replay in the suite now running;
      // outside a test, any suite's.
      test = info != nullptr ? std::string(info->test_suite_name()) + ".Replay" : "*.Replay";
    }
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + test, "--gtest_brief=1"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      // Variables meant for this process would send the child exploring or shrinking itself, or
      // choose other tests for it. RANDOM_USER_STEP_SECONDS goes with them, so a child's step has
      // the default limit of 600 seconds.
      if (entry.rfind("RANDOM_USER_", 0) == 0 || entry.rfind("GTEST_", 0) == 0) continue;
      env.push_back(entry);
    }
    env.push_back("RANDOM_USER_REPLAY=" + path);
    env.push_back("RANDOM_USER_RESULT=" + result);
    // These arrays point into the strings of `args` and `env`, so neither may change until the
    // child has been started. Both must end in a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = folder + "candidate.log";
    // Standard output is opened on the log first and standard error is then made a copy of it; in
    // the other order the errors would go to the parent's output.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    // Waits for the child to end, but leaves its exit status aside: the result file alone decides.
    waitpid(pid, &status, 0);
    std::ifstream in(result);
    if (!in) return "crash";
    std::string kind;
    std::getline(in, kind);
    return kind;
  };
}

std::string RandomUserReport::Table() const {
  std::ostringstream out;
  out << "runs " << Runs << ", steps " << StepsTaken << ", findings " << Findings.size() << "\n\n";
  out << "== menu items seen enabled: times reached / times seen enabled ==\n";
  int never = 0;
  for (const auto& [item, seen] : SeenEnabled) {
    // SeenEnabled holds bare names such as "File/Open", while Reached puts "menu " before them.
    const auto reached = Reached.find("menu " + item);
    const int times = reached == Reached.end() ? 0 : reached->second;
    if (times == 0) ++never;
    out << (times == 0 ? "NEVER " : "      ") << item << ": " << times << " / " << seen << "\n";
  }
  out << never << " of " << SeenEnabled.size() << " items seen enabled were never reached\n\n";
  out << "== everything else reached ==\n";
  for (const auto& [what, times] : Reached)
    if (what.rfind("menu ", 0) != 0) out << "      " << what << ": " << times << "\n";
  out << "\n== the slowest steps ==\n";
  char line[64];
  for (const auto& t : Slowest) {
    // Only the fixed-width numbers go through the small buffer; text of unknown length is streamed
    // after it.
    std::snprintf(line, sizeof line, "%8.3f s  ", t.Seconds);
    out << line << t.Document << "  " << t.Line << "\n";
  }
  // A kind of step's median says what a user waits for each time; the slowest
  // single steps above may be one-offs of a loaded machine.
  std::vector<std::tuple<double, double, std::size_t, std::string>> kinds;
  for (const auto& [what, times] : Times) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // For an even count it is the mean of the two middle values: 1, 2, 3 and 4 seconds give 2.5.
    // The list is not empty, because an entry in Times is made by adding a time to it.
    const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    // The slowest time decides whether a kind is listed, the median only where it stands.
    if (sorted.back() >= 0.1) kinds.emplace_back(median, sorted.back(), n, what);
  }
  std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
  out << "\n== the kinds of step that took 0.1 s or more at least once: median, slowest, times taken ==\n";
  for (const auto& [median, slowest, n, what] : kinds) {
    std::snprintf(line, sizeof line, "%8.3f s %8.3f s %6zu  ", median, slowest, n);
    out << line << what << "\n";
  }
  out << "\n== findings ==\n";
  for (const auto& f : Findings)
    out << f.FindingKind << " (seed " << f.Seed << ", " << f.Document << ", " << f.Steps.size() << " steps): "
        << Short(f.FindingText, 200) << "\n";
  return out.str();
}

// ==== the gtest cases ====

void RandomUserFixedSeeds(const std::function<std::unique_ptr<RandomUserTarget>()>& make,
                          const std::vector<std::uint64_t>& seeds, int steps) {
  const std::string out = EnvOr("RANDOM_USER_OUT", fs::current_path().string() + "/random-user");
  for (const std::uint64_t seed : seeds) {
    // A new target for each seed, so nothing an earlier seed left in the editor object can colour
    // the next.
    auto target = make();
    RandomUserOptions options;
    options.Seed = seed;
    options.Steps = steps;
    options.OutFolder = out;
    // A regular test run reports the full script only; cutting it down would cost many child
    // processes.
    options.Shrink = false;
    const auto started = Clock::now();
    const RandomUserReport report = RunRandomUser(*target, options);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("[random user %s] seed %llu: %d steps in %.1f s\n", target->Editor().c_str(),
                static_cast<unsigned long long>(seed), report.StepsTaken, seconds);
    for (const auto& f : report.Findings)
      ADD_FAILURE() << "the random user found a fault (" << f.FindingKind << ", seed " << f.Seed << ", step "
                    << f.Steps.size() << ", script " << out << "/finding-" << target->Editor() << "-" << f.Seed
                    << ".script):\n"
                    << f.FindingText << "\n"
                    << (f.Steps.empty() ? std::string() : "the failing step: " + StepLine(f.Steps.back()));
  }
}

namespace {

// Looks at the folder itself and not below it, so the scripts in known/ do not turn up among the
// others. A missing folder gives an empty list, and the sorting gives a fixed order.
std::vector<std::string> ScriptsIn(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> scripts;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".script") scripts.push_back(entry.path().string());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

}  // namespace

void RandomUserRegressions(const std::function<std::unique_ptr<RandomUserTarget>()>& make,
                           const std::string& regressionFolder) {
  // Each script replayed on a new target of its own editor: the finding, nullopt
  // when none; `replayed` false (and the failure said) when it could not be.
  auto replay = [&](const std::string& path, RandomUserScript& script,
                    bool& replayed) -> std::optional<RandomUserFinding> {
    // Stays false until the script has been read and its editor matched. The caller needs it
    // because nullopt alone would also mean a replay without a finding.
    replayed = false;
    std::string error;
    auto read = ReadScript(path, &error);
    if (!read) {
      ADD_FAILURE() << error;
      return std::nullopt;
    }
    script = std::move(*read);
    auto target = make();
    if (script.Editor != target->Editor()) {
      ADD_FAILURE() << path << ": a script of the " << script.Editor << " editor";
      return std::nullopt;
    }
    replayed = true;
    return ReplayScript(*target, script);
  };
  // known/: faults found and not mended yet; each must still fail as it was
  // found, and one that replays clean is mended and belongs with the others.
  for (const auto& path : ScriptsIn((fs::path(regressionFolder) / "known").string())) {
    RandomUserScript script;
    bool replayed = false;
    const auto finding = replay(path, script, replayed);
    // The failure has been reported already; going on would take the empty finding for a mended
    // fault.
    if (!replayed) continue;
    if (!finding)
      ADD_FAILURE() << path << " replays clean: the fault is mended, move the script out of known/";
    else
      EXPECT_EQ(finding->Kind, script.FindingKind) << path << " fails otherwise than it was found:\n" << finding->Text;
  }
  for (const auto& path : ScriptsIn(regressionFolder)) {
    RandomUserScript script;
    bool replayed = false;
    const auto finding = replay(path, script, replayed);
    if (replayed)
      EXPECT_FALSE(finding.has_value()) << path << " fails again (" << finding->Kind << "):\n" << finding->Text;
  }
}

void RandomUserReplayFromEnvironment(const std::function<std::unique_ptr<RandomUserTarget>()>& make) {
  const std::string path = EnvOr("RANDOM_USER_REPLAY", "");
  // GTEST_SKIP returns from this function, so nothing below runs without a script.
  if (path.empty()) GTEST_SKIP() << "RANDOM_USER_REPLAY names no script";
  std::string error;
  const auto script = ReadScript(path, &error);
  ASSERT_TRUE(script.has_value()) << error;
  auto target = make();
  const auto finding = ReplayScript(*target, *script);
  const std::string result = EnvOr("RANDOM_USER_RESULT", "");
  if (!result.empty()) {
    std::ofstream out(result, std::ios::trunc);
    // Without a finding an empty line is written all the same: ChildReplay takes a missing file
    // for a crash. The finding is printed rather than raised as a test failure, since the file
    // carries the outcome.
    out << (finding ? finding->Kind : std::string()) << "\n";
  }
  if (finding) std::printf("%s: %s\n%s\n", path.c_str(), finding->Kind.c_str(), finding->Text.c_str());
  else std::printf("%s: replays clean\n", path.c_str());
}

void RandomUserExploreFromEnvironment(const std::function<std::unique_ptr<RandomUserTarget>()>& make,
                                      const std::string& replayTest) {
  const std::string out = EnvOr("RANDOM_USER_OUT", fs::current_path().string() + "/random-user");
  const std::string shrink = EnvOr("RANDOM_USER_SHRINK", "");
  // A script to shorten takes precedence over exploring, and the function returns once that is
  // done.
  if (!shrink.empty()) {
    std::string error;
    const auto script = ReadScript(shrink, &error);
    ASSERT_TRUE(script.has_value()) << error;
    RandomUserScript found = *script;
    // A live script left by a process that died has no finding line, so the kind has to come from
    // outside, and a crash is assumed. Without a kind ShrinkScript would return at once.
    if (found.FindingKind.empty()) found.FindingKind = EnvOr("RANDOM_USER_KIND", "crash");
    const auto shortest = ShrinkScript(found, ChildReplay(replayTest, out + "/shrink/"));
    std::string target = shrink;
    // The ending is taken off so that "a.script" gives "a.min.script"; a name without it just gets
    // the new ending added.
    if (target.size() > 7 && target.substr(target.size() - 7) == ".script") target.resize(target.size() - 7);
    WriteScript(shortest, target + ".min.script");
    std::printf("%zu steps cut down to %zu: %s.min.script\n", found.Steps.size(), shortest.Steps.size(), target.c_str());
    return;
  }
  const std::string minutes = EnvOr("RANDOM_USER_MINUTES", "");
  if (minutes.empty()) GTEST_SKIP() << "RANDOM_USER_MINUTES sets no time";
  auto target = make();
  RandomUserOptions options;
  options.Minutes = std::atof(minutes.c_str());
  options.Seed = std::strtoull(EnvOr("RANDOM_USER_SEED", "1").c_str(), nullptr, 10);
  options.Steps = std::atoi(EnvOr("RANDOM_USER_STEPS", "400").c_str());
  options.Document = EnvOr("RANDOM_USER_DOCUMENT", "");
  options.OutFolder = out;
  options.Progress = true;
  options.Shrink = EnvOr("RANDOM_USER_NO_SHRINK", "").empty();
  options.ReplayTest = replayTest;
  const RandomUserReport report = RunRandomUser(*target, options);
  // Written once more at the end, over the table of the last progress note, so that the file holds
  // the whole exploration.
  std::ofstream table(out + "/report-" + target->Editor() + ".txt", std::ios::trunc);
  table << report.Table();
  std::printf("%s", report.Table().c_str());
}

}  // namespace platform::testing
