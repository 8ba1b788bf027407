/*
 * Keeps the list of rule violations and turns it into message-list rows and a text report.
 * AddNumbered marks the objects a record names, passes the record to AddViolation and then numbers
 * it; lookup and deletion go by that number, GetViolation by position. Each change to the list
 * here also updates ViolationCount, so the two must stay in step. WriteReport derives the file
 * name, has BuildReport compose the text, saves it and only then calls the opener.
 */
#include "board/model/check/ErrorSystem.h"

#include <ctime>

#include "board/model/check/PushRecords.h"
#include "board/model/check/TrackRepair.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Both formats used here fit the 32-byte buffer: the date takes 10 characters and the time 8, plus
// the terminator.
std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Index of the first character after the last slash of either kind: 3 for "/a/b.pcb", 0 without a
// folder.
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string CurrentDateText() { return LocalTimeText("%Y-%m-%d"); }

std::string CurrentTimeText() { return LocalTimeText("%H:%M:%S"); }

std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  const std::size_t dot = path.find_last_of('.');
  // A dot before the file name belongs to a folder: in "/v1.2/board" the dot is at 3 and the name
  // starts at 6, so ".txt" is appended and nothing is cut.
  if (dot == std::string::npos || dot < NameStart(path)) return path + extension;
  return path.substr(0, dot) + extension;
}

TErrorSystem::TErrorSystem()
    : NearNets(std::make_unique<TBrevanSelection>()),
      HitSet(std::make_unique<TBrevanSelection>()),
      TrackRepair(std::make_unique<TFigLoopSys>()) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
TErrorSystem::~TErrorSystem() {
  // The two sets only refer to the document's objects: emptying them frees nothing.
  AttachedTracks.clear();
  TrackRepair.reset();
  ClearViolations();
}

void TErrorSystem::AddViolation(std::unique_ptr<TErrorInfo> record) {
  if (record == nullptr) return;
  Violations.push_back(std::move(record));
  ViolationCount = static_cast<std::int32_t>(Violations.size());
}

TErrorInfo* TErrorSystem::AddNumbered(std::unique_ptr<TErrorInfo> record) {
  if (record == nullptr) return nullptr;
  // The plain pointer stays valid after the move, since the list takes over the same heap object.
  TErrorInfo* added = record.get();
  added->MarkObjects();
  AddViolation(std::move(record));
  // Must follow the append: the count then includes this record, so the first one gets number 1.
  added->SetSequenceNumber(GetViolationCount());
  return added;
}

TErrorInfo* TErrorSystem::GetViolation(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(Violations.size())) return nullptr;
  return Violations[static_cast<std::size_t>(index)].get();
}

TErrorInfo* TErrorSystem::FindViolation(std::int32_t number) const {
  if (number < 0) return nullptr;
  for (const auto& v : Violations)
    if (v->GetSequenceNumber() == number) return v.get();
  return nullptr;
}

void TErrorSystem::DeleteViolation(std::int32_t number) {
  for (auto it = Violations.begin(); it != Violations.end(); ++it) {
    if ((*it)->GetSequenceNumber() != number) continue;
    Violations.erase(it);
    ViolationCount = static_cast<std::int32_t>(Violations.size());
    // The erase invalidates the iterator, so the loop must not go on.
    return;
  }
}

void TErrorSystem::ClearViolations() {
  while (!Violations.empty()) Violations.pop_back();
  ViolationCount = 0;
}

void TErrorSystem::FillViolationView(std::vector<TViolationViewItem>& view) const {
  FillViolationView(view, CurrentTimeText(), CurrentDateText());
}

void TErrorSystem::FillViolationView(std::vector<TViolationViewItem>& view, const std::string& time,
                                     const std::string& date) const {
  view.clear();
  for (const auto& v : Violations) {
    TViolationViewItem item;
    // Borrowed pointer: the row must not be used after its record is deleted.
    item.Data = v.get();
    item.Caption = v->GetSeverity();
    item.SubItems = {v->GetFileName(),
                     "Compiler",
                     v->GetMessage(),
                     time,
                     date,
                     platform::CutShortText(platform::IntToStr(v->GetSequenceNumber()), 32),
                     v->GetFolder(),
                     std::string()};
    view.push_back(std::move(item));
  }
}

std::string TErrorSystem::BuildReport(const std::string& reportName, const std::string& date) const {
  const std::string eol = "\r\n";
  std::string text;
  text += "           Check Route Report Information    " + eol + eol;
  text += "      Date=" + date + "     Name=" + reportName + eol + eol;
  text += "       ErrorType                        ErrorMessage       " + eol + eol;
  std::int32_t n = 0;
  for (const auto& v : Violations) {
    // Counts report lines from 1, independently of the records' sequence numbers.
    ++n;
    text += platform::IntToStr(n) + ":    Type=" + v->GetSeverity() + std::string(26, ' ') +
            "Description=" + v->GetMessage() + eol;
  }
  // Converted once as a whole, so every piece added above has to be UTF-8.
  return platform::Utf8ToCp936(text);
}

bool TErrorSystem::WriteReport(const std::string& path, const TReportOpener& opener, std::string* error) const {
  const std::string reportName = ChangeFileExt(path, ".txt");
  const std::string text = BuildReport(reportName, CurrentDateText());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!platform::SaveFileAtomic(reportName, std::span<const std::uint8_t>(bytes, text.size()), error)) return false;
  if (opener) {
    // The folder part keeps its trailing slash: "/a/b.txt" is passed on as "/a/" and "b.txt".
    const std::size_t start = NameStart(reportName);
    opener(reportName.substr(0, start), reportName.substr(start));
  }
  return true;
}

}  // namespace board
