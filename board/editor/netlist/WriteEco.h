#pragma once
// The ECO log of one board document: while the log is on, each change that matters
// to the schematic (components added, deleted, renamed, given another comment or
// footprint; nets added, deleted, renamed; connections between two pads added or
// removed; designator renumbering) is appended to the ECO file (EcoFile.h) as it
// happens.
//
// Records are appended only while a file exists at the ECO file path, whatever the
// mode: the mode is read by StartEcoFile alone. Each append writes the whole file anew
// through the atomic save, so the file is always the old one or the old one with the
// whole record. Nothing stays open between records.
//
// Every writer operation answers false, with the reason in `error`, when the record
// is not written: the file cannot be read or replaced, or a text holds '|' or a line
// break (which no field can hold; the file is left as it was). A missing ECO file is
// no failure: nothing is written and the answer is true.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "board/editor/netlist/EcoModifyData.h"

namespace board {

// The file name of the log in the program folder.
inline constexpr std::string_view kDefaultEcoFileName = "brevan.eco";

// Modes.
inline constexpr std::uint8_t kEcoOff = 0;
inline constexpr std::uint8_t kEcoNewFile = 1;
inline constexpr std::uint8_t kEcoAppend = 2;

class TWriteEco {
 public:
  void SetEcoFileName(std::string_view path) { EcoFileName.assign(path); }
  void SetDocumentName(std::string_view path) { DocumentName.assign(path); }
  void SetMode(std::uint8_t mode) { Mode = mode; }
  const std::string& GetEcoFileName() const { return EcoFileName; }
  const std::string& GetDocumentName() const { return DocumentName; }
  std::uint8_t GetMode() const { return Mode; }
  // The record of the last writer operation.
  const TEcoModifyData& GetRecord() const { return Record; }

  // Mode 0: nothing. Mode 1, or no file at the path: the file is made anew holding
  // the header line (today's date). Mode 2 with a file there: nothing, so records
  // follow the old ones. A document path with a line break is refused.
  bool StartEcoFile(std::string* error = nullptr);

  bool WriteComponentAdded(std::string_view designator, std::string_view comment, std::string_view footprint,
                           std::string* error = nullptr);
  bool WriteComponentDeleted(std::string_view designator, std::string_view comment, std::string_view footprint,
                             std::string* error = nullptr);
  bool WriteDesignatorChange(std::string_view oldDesignator, std::string_view newDesignator,
                             std::string* error = nullptr);
  bool WriteCommentChange(std::string_view designator, std::string_view oldComment, std::string_view newComment,
                          std::string* error = nullptr);
  bool WriteFootprintSwap(std::string_view designator, std::string_view oldFootprint, std::string_view newFootprint,
                          std::string* error = nullptr);
  bool WriteNetAdded(std::string_view netName, std::string* error = nullptr);
  bool WriteNetDeleted(std::string_view netName, std::string* error = nullptr);
  // A connection from the first pad to the second; a pad of no component has the
  // designator "COMPONENT0".
  bool WriteTrackAdded(std::string_view netName, std::string_view firstDesignator, std::string_view firstPin,
                       std::string_view secondDesignator, std::string_view secondPin, std::string* error = nullptr);
  bool WriteTrackDeleted(std::string_view netName, std::string_view firstDesignator, std::string_view firstPin,
                         std::string_view secondDesignator, std::string_view secondPin, std::string* error = nullptr);
  bool WriteNetRenamed(std::string_view oldName, std::string_view newName, std::string* error = nullptr);

  // The renumbering block. Begin opens it and each line joins it in memory; End
  // appends the whole block (start line, lines, end line, empty line) in one save, so
  // the file never holds half a block. A line outside a block, or an End without a
  // Begin, is refused: the file keeps no renumbering line outside a block. A block
  // that is never ended is not written.
  bool BeginDesignatorSort(std::string* error = nullptr);
  bool WriteDesignatorSortLine(std::string_view oldDesignator, std::string_view newDesignator,
                               std::string* error = nullptr);
  bool EndDesignatorSort(std::string* error = nullptr);

 private:
  // Clears the record and fills it with the kinds and the texts in argument-line order.
  void FillRecord(std::uint8_t objectKind, std::uint8_t changeKind, std::initializer_list<std::string_view> texts);
  bool WriteFields(std::uint8_t objectKind, std::uint8_t changeKind, std::initializer_list<std::string_view> texts,
                   std::string* error);
  bool WriteRecord(std::string* error);
  bool EcoFileExists() const;
  bool Append(const std::string& bytes, std::string* error) const;

  TEcoModifyData Record;
  std::string EcoFileName;
  std::string DocumentName;
  std::uint8_t Mode = kEcoOff;
  bool Sorting = false;
  std::string SortBlock;  // the bytes of the open renumbering block
};

}  // namespace board
