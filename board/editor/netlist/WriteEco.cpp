/*
 * Adds change records to an ECO file. Each single-change method passes its kinds and texts through
 * WriteFields, which fills the shared Record, checks it and appends its bytes to the file. A
 * renumbering takes another path: its lines gather in SortBlock between BeginDesignatorSort and
 * EndDesignatorSort and reach the file in one piece. StartEcoFile has to have created the file, or
 * one must already exist, since without a file the records are dropped and success is returned.
 */
#include "board/editor/netlist/WriteEco.h"

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "board/editor/netlist/EcoFile.h"
#include "board/model/check/ErrorSystem.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// The span borrows the string's memory. A temporary passed in lasts until the end of the full
// expression, long enough for a call that takes the span directly.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Returns false so that a caller can report and leave in one statement.
bool Refuse(std::string_view reason, std::string* error) {
  if (error) *error = "The ECO record is not written: " + std::string(reason);
  return false;
}

}  // namespace

bool TWriteEco::EcoFileExists() const {
  struct stat info {};
  // An empty name counts as no file; otherwise whatever stat finds under the name counts, a
  // directory included.
  return !EcoFileName.empty() && ::stat(EcoFileName.c_str(), &info) == 0;
}

bool TWriteEco::Append(const std::string& bytes, std::string* error) const {
  // The file is read whole, extended in memory and saved atomically, so a failed save leaves the
  // earlier records in place. The cost of one record therefore grows with the size of the file.
  std::vector<std::uint8_t> content;
  std::string why;
  if (!platform::ReadFileBytes(EcoFileName, content, &why)) {
    if (error) *error = EcoFileName + ": " + why;
    return false;
  }
  content.insert(content.end(), bytes.begin(), bytes.end());
  if (!platform::SaveFileAtomic(EcoFileName, content, &why)) {
    if (error) *error = EcoFileName + ": " + why;
    return false;
  }
  return true;
}

bool TWriteEco::StartEcoFile(std::string* error) {
  if (Mode == kEcoOff) return true;
  // Outside kEcoNewFile an existing file is kept and later records go to its end; kEcoNewFile
  // replaces it with a fresh header.
  if (Mode != kEcoNewFile && EcoFileExists()) return true;
  // The path goes into the header text, where a line break would split it.
  if (DocumentName.find_first_of("\r\n") != std::string::npos) {
    if (error) *error = "The ECO file is not started: the document path holds a line break";
    return false;
  }
  std::string why;
  if (!platform::SaveFileAtomic(EcoFileName, AsBytes(EcoHeaderBytes(DocumentName, CurrentDateText())), &why)) {
    if (error) *error = EcoFileName + ": " + why;
    return false;
  }
  return true;
}

bool TWriteEco::WriteRecord(std::string* error) {
  // True here does not mean that something was written. The file's existence decides, not Mode,
  // and it is tested before the record is checked, so without a file even an unacceptable record
  // passes.
  if (Record.GetObjectKind() == kEcoNoObject || !EcoFileExists()) return true;
  std::string why;
  if (!CheckEcoRecord(Record, &why)) return Refuse(why, error);
  return Append(EcoRecordBytes(Record), error);
}

bool TWriteEco::WriteFields(std::uint8_t objectKind, std::uint8_t changeKind,
                            std::initializer_list<std::string_view> texts, std::string* error) {
  FillRecord(objectKind, changeKind, texts);
  return WriteRecord(error);
}

void TWriteEco::FillRecord(std::uint8_t objectKind, std::uint8_t changeKind,
                           std::initializer_list<std::string_view> texts) {
  // Record is reused from one change to the next, so it is cleared before the new kinds and texts
  // go in.
  Record.ClearRecord();
  Record.SetObjectKind(objectKind);
  Record.SetChangeKind(changeKind);
  // Every operation takes its texts in the order of its argument line.
  const TEcoRecordLayout* layout = FindEcoLayout(objectKind, changeKind);
  std::size_t i = 0;
  // The layout is used without a null test, so the pair of kinds must have one, with at least as
  // many fields as there are texts. For a comment change of "R1" from "10k" to "22k", the three
  // texts go to Fields[0], Fields[1] and Fields[2] of that layout.
  for (std::string_view text : texts) Record.SetField(layout->Fields[i++], text);
}

bool TWriteEco::WriteComponentAdded(std::string_view designator, std::string_view comment, std::string_view footprint,
                                    std::string* error) {
  return WriteFields(kEcoComponent, kEcoComponentAdded, {designator, comment, footprint}, error);
}

bool TWriteEco::WriteComponentDeleted(std::string_view designator, std::string_view comment, std::string_view footprint,
                                      std::string* error) {
  return WriteFields(kEcoComponent, kEcoComponentDeleted, {designator, comment, footprint}, error);
}

bool TWriteEco::WriteDesignatorChange(std::string_view oldDesignator, std::string_view newDesignator,
                                      std::string* error) {
  return WriteFields(kEcoComponent, kEcoDesignatorChanged, {oldDesignator, newDesignator}, error);
}

bool TWriteEco::WriteCommentChange(std::string_view designator, std::string_view oldComment,
                                   std::string_view newComment, std::string* error) {
  return WriteFields(kEcoComponent, kEcoCommentChanged, {designator, oldComment, newComment}, error);
}

bool TWriteEco::WriteFootprintSwap(std::string_view designator, std::string_view oldFootprint,
                                   std::string_view newFootprint, std::string* error) {
  return WriteFields(kEcoComponent, kEcoFootprintSwapped, {designator, oldFootprint, newFootprint}, error);
}

bool TWriteEco::WriteNetAdded(std::string_view netName, std::string* error) {
  return WriteFields(kEcoNet, kEcoNetAdded, {netName}, error);
}

bool TWriteEco::WriteNetDeleted(std::string_view netName, std::string* error) {
  return WriteFields(kEcoNet, kEcoNetDeleted, {netName}, error);
}

bool TWriteEco::WriteTrackAdded(std::string_view netName, std::string_view firstDesignator, std::string_view firstPin,
                                std::string_view secondDesignator, std::string_view secondPin, std::string* error) {
  // Five texts in layout order: the net, then designator and pin of each end. Swapping arguments
  // here would put them into the wrong fields without an error from FillRecord.
  return WriteFields(kEcoNet, kEcoTrackAdded, {netName, firstDesignator, firstPin, secondDesignator, secondPin}, error);
}

bool TWriteEco::WriteTrackDeleted(std::string_view netName, std::string_view firstDesignator, std::string_view firstPin,
                                  std::string_view secondDesignator, std::string_view secondPin, std::string* error) {
  return WriteFields(kEcoNet, kEcoTrackDeleted, {netName, firstDesignator, firstPin, secondDesignator, secondPin},
                     error);
}

bool TWriteEco::WriteNetRenamed(std::string_view oldName, std::string_view newName, std::string* error) {
  return WriteFields(kEcoNet, kEcoNetRenamed, {oldName, newName}, error);
}

bool TWriteEco::BeginDesignatorSort(std::string*) {
  Sorting = true;
  // Nothing is written yet. A record written through WriteRecord before the block ends goes to the
  // file at once and so stands ahead of the block. Beginning again starts the block over and drops
  // the lines gathered so far.
  SortBlock = EcoSortStartBytes();
  return true;
}

bool TWriteEco::WriteDesignatorSortLine(std::string_view oldDesignator, std::string_view newDesignator,
                                        std::string* error) {
  FillRecord(kEcoComponent, kEcoDesignatorSortLine, {oldDesignator, newDesignator});
  if (!Sorting) return Refuse("a renumbering line outside a renumbering block", error);
  std::string why;
  // A refused line leaves the block open and unchanged, so further lines can follow. Unlike
  // WriteRecord, the check runs even when there is no file.
  if (!CheckEcoRecord(Record, &why)) return Refuse(why, error);
  SortBlock += EcoRecordBytes(Record);
  return true;
}

bool TWriteEco::EndDesignatorSort(std::string* error) {
  if (!Sorting) return Refuse("the end of a renumbering block that was not begun", error);
  // Cleared before the append, so a failed write also ends the renumbering, and its lines are
  // gone.
  Sorting = false;
  std::string block = std::move(SortBlock) + EcoSortEndBytes();
  // A moved-from string has unspecified content, so it is emptied explicitly.
  SortBlock.clear();
  if (!EcoFileExists()) return true;
  return Append(block, error);
}

}  // namespace board
