/*
 * Runs the Protel/Altium ASCII export from the Save As entry to the finished file.
 * ExportProtelAscii sets up a writer, whose WriteAltiumFile checks the board, opens the output and
 * lets WriteSections call the section writers in order. Records are built in a TAsciiRecordLine
 * and pass to TAsciiOutput, which encodes, buffers and writes them. A value the format cannot
 * carry does not stop the sections: it is kept as a refusal, becomes the output's error and makes
 * CloseFile discard the file. PrepareBoardForExport changes the board and has to run before the
 * export, which takes the board as const.
 */
#include "board/exchange/ExportPcbToAsscii.h"

#include <cstring>
#include <ctime>
#include <exception>

#include "board/exchange/ExportIndex.h"
#include "board/exchange/PadsExportShared.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "outside/Wordane/Wordane.h"
#include "platform/CodePage936.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// Written lines are kept up to this size before they go to the file.
constexpr std::size_t kFlushSize = 1 << 20;

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string TwoDigits(std::int32_t value) {
  std::string text = platform::IntToStr(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// ---- record line ----

void TAsciiRecordLine::Start(std::string_view kind) {
  // Clearing also drops an earlier refusal, so one line object can serve many records.
  Clear();
  Add("RECORD", kind);
}

void TAsciiRecordLine::StartDXPRule() {
  Clear();
  Text.assign("RECORD=DXPRule");
}

void TAsciiRecordLine::Add(std::string_view key, std::string_view value) {
  // Only the first refusal is kept. The field is still appended below, since the line is rejected
  // as a whole when it is written.
  if (Refusal.empty() && value.find_first_of("|\r\n") != std::string_view::npos) {
    // RecordKind reads the kind back from the text built so far, so the line must have been
    // started before its fields are added.
    Refusal = "the " + std::string(key) + " \"" + std::string(value) + "\" of a " + RecordKind() +
              " record holds \"|\" or a line break, which the Protel/Altium ASCII format cannot carry (it has no "
              "escape for them); rename it and export again";
  } else if (Refusal.empty() && !IsAscii(value) && platform::Cp936ToUtf8(platform::Utf8ToCp936(value)) != value) {
    Refusal = "the " + std::string(key) + " \"" + std::string(value) + "\" of a " + RecordKind() +
              " record holds a character that code page 936, the file's code page, cannot carry; rename it and "
              "export again";
  }
  Text.reserve(Text.size() + key.size() + value.size() + 2);
  Text.push_back('|');
  Text.append(key);
  Text.push_back('=');
  Text.append(value);
}

std::string TAsciiRecordLine::RecordKind() const {
  const std::size_t at = Text.find("RECORD=");
  // The 7 is the length of "RECORD=". In "|RECORD=Net|ID=3" the match is at 1, the kind starts at
  // 8 and the next bar at 11, which gives "Net". With no later bar, substr stops at the end of the
  // text; with no RECORD field the result is empty.
  const std::size_t from = at == std::string::npos ? Text.size() : at + 7;
  return Text.substr(from, Text.find('|', from) - from);
}

void TAsciiRecordLine::AddInt(std::string_view key, std::int64_t value) { Add(key, platform::IntToStr(value)); }

void TAsciiRecordLine::AddMils(std::string_view key, std::int32_t value) {
  char text[kWordaneCountedTextSize];
  IntegerToStr(value, 10000, text, sizeof text);
  Add(key, text);
}

// ---- output ----

void TAsciiOutput::WriteLine(std::string_view text, bool boardSection) {
  if (text.empty() || Failed()) return;
  // ASCII bytes are the same in UTF-8 and code page 936, so such lines are copied unconverted.
  if (IsAscii(text))
    Buffer.append(text);
  else
    Buffer.append(platform::Utf8ToCp936(text));
  Buffer.append(boardSection ? "\r\r\n" : "\r\n");
  // The size is checked after a whole line is appended, so the buffer may pass 1048576 bytes by
  // part of a line. With no file open it just grows and GetText returns all of it.
  if (File.IsOpen() && Buffer.size() >= kFlushSize) Flush();
}

void TAsciiOutput::WriteRecord(const TAsciiRecordLine& line, bool boardSection) {
  if (Failed()) return;
  // The refusal becomes the output's error, which makes Failed true: later lines are dropped and
  // CloseFile does not commit.
  if (!line.GetRefusal().empty()) {
    Error = line.GetRefusal();
    return;
  }
  WriteLine(line.GetText(), boardSection);
}

void TAsciiOutput::Flush() {
  if (!File.IsOpen() || Buffer.empty() || Failed()) return;
  if (!File.Write(Buffer)) Error = std::strerror(File.ErrorCode());
  // The buffer is emptied after a failed write as well; by then Error is set, so nothing tries to
  // write again.
  Buffer.clear();
}

bool TAsciiOutput::OpenFile(const std::string& path, std::string& reason) {
  // Text and error of an earlier run are dropped, so they cannot leak into the new file.
  Buffer.clear();
  Error.clear();
  if (!File.Open(path)) {
    reason = std::strerror(File.ErrorCode());
    return false;
  }
  return true;
}

bool TAsciiOutput::CloseFile(std::string& reason) {
  if (!File.IsOpen()) return !Failed();
  // The last part must be flushed before the failure test, because this write can fail like any
  // other.
  Flush();
  if (Failed()) {
    File.Discard();
  } else if (!File.Commit()) {
    Error = std::strerror(File.ErrorCode());
  }
  // On success Error is empty, and so is the reason.
  reason = Error;
  return !Failed();
}

void TAsciiOutput::DiscardFile() { File.Discard(); }

// ---- moment ----

TExportMoment TExportMoment::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  TExportMoment moment;
  // The C library counts years from 1900 and months from 0, so 100 and 0 mean January 2000.
  moment.Year = local.tm_year + 1900;
  moment.Month = local.tm_mon + 1;
  moment.Day = local.tm_mday;
  moment.Hour = local.tm_hour;
  moment.Minute = local.tm_min;
  moment.Second = local.tm_sec;
  return moment;
}

std::string TExportMoment::DateText() const {
  return platform::IntToStr(Year) + "-" + TwoDigits(Month) + "-" + TwoDigits(Day);
}

std::string TExportMoment::TimeText() const {
  return TwoDigits(Hour) + ":" + TwoDigits(Minute) + ":" + TwoDigits(Second);
}

// ---- writer ----

TExportPcbToAsscii::TExportPcbToAsscii(const TBrevanDatabase* database) : Database(database) {}

// Defined in this source because the unique_ptr members need complete types to delete, while the
// class header only declares them.
TExportPcbToAsscii::~TExportPcbToAsscii() { Database = nullptr; }

void TExportPcbToAsscii::SetSkipDXPRules(std::uint8_t value) {
  if (SkipDXPRules != value) SkipDXPRules = value;
}

void TExportPcbToAsscii::SetMoment(const TExportMoment& moment) {
  Moment = moment;
  // Keeps WriteAltiumFile from replacing the given moment with the clock's.
  MomentGiven = true;
}

TExportIndex& TExportPcbToAsscii::Index() const {
  // Built on the first call and then shared, even by const methods, as the member is mutable. The
  // reference returned is valid only until WriteSections resets the lookups.
  if (Lookups == nullptr) Lookups = std::make_unique<TExportIndex>(Database);
  return *Lookups;
}

void TExportPcbToAsscii::AppendKeyValue(std::string_view key, std::string_view value, std::string& piece) {
  // Replaces whatever the piece held, despite the method's name.
  piece.clear();
  piece.reserve(key.size() + value.size() + 2);
  piece.push_back('|');
  piece.append(key);
  piece.push_back('=');
  piece.append(value);
}

std::string TExportPcbToAsscii::Mils(std::int32_t value) {
  char text[kWordaneCountedTextSize];
  IntegerToStr(value, 10000, text, sizeof text);
  return text;
}

std::string TExportPcbToAsscii::FloatText(long double value) { return platform::FloatToStr(value); }

std::string TExportPcbToAsscii::GetUnitText() const {
  // Without a board, or with a unit other than 0 and 1, the answer stays "mil".
  std::string text = "mil";
  if (Database != nullptr) {
    const std::uint8_t unit = Database->GetBoardOption().GetUnit();
    if (unit == 0) text = "mm";
    if (unit == 1) text = "mil";
  }
  return text;
}

std::string TExportPcbToAsscii::CheckLayerLimits() const {
  if (Database == nullptr) return std::string();
  const TLayerStack& stack = Database->GetLayerStack();
  std::int32_t mids = 0;
  std::int32_t planes = 0;
  for (std::int32_t code = kFirstMidLayer; code <= kLastMidLayer; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    // Missing and disabled layers take no place in the file. Of the rest, type 2 counts as a mid
    // layer and types 3 and 4 as planes; other types count as neither.
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    if (layer->GetLayerType() == 2) ++mids;
    if (layer->GetLayerType() == 3 || layer->GetLayerType() == 4) ++planes;
  }
  // Exactly 30 mid layers still pass and 31 are refused. When both limits are exceeded, only this
  // message is given.
  if (mids > 30)
    return "The board has " + platform::IntToStr(mids) +
           " enabled mid layers; a Protel/Altium ASCII file holds at most 30.";
  if (planes > 16)
    return "The board has " + platform::IntToStr(planes) +
           " enabled internal planes; a Protel/Altium ASCII file holds at most 16.";
  return std::string();
}

void TExportPcbToAsscii::WriteSections(TAsciiOutput& file) {
  // Lookups left by a section called on its own, or by a run that ended in an exception, could
  // describe an older state of the board.
  Lookups.reset();
  Layers.reset();
  // The table is filled as a local and only then moved into the member, so Layers is null during
  // the fill and a half-filled table is never reachable through it.
  auto table = std::make_unique<TLayerTable>();
  for (std::int32_t code = 0; code < TLayerTable::kCodes; ++code) {
    table->Keys[code] = LayerKeyText(code);
    table->Numbers[code] = LayerNumber(code);
  }
  Layers = std::move(table);
  WriteBoardSection(file);
  WriteClassRecords(file);
  WriteNetRecords(file);
  WriteComponentRecords(file);
  WriteConnectionRecords(file);
  WritePolygons(file);
  WriteDimensions(file);
  WriteRules(file);
  WriteEmbeddedDimensions(file);
  WriteArcs(file);
  WritePads(file);
  WriteVias(file);
  WriteTracks(file);
  WriteTexts(file);
  WriteFills(file);
  WriteRegions(file);
  Lookups.reset();
  Layers.reset();
}

bool TExportPcbToAsscii::WriteAltiumFile(const std::string& fileName, std::string& message) {
  message.clear();
  if (Database == nullptr) {
    message = "There is no board to export.";
    return false;
  }
  // Checked before any file is opened, so a refused board leaves the disk untouched.
  message = CheckLayerLimits();
  if (!message.empty()) return false;
  // Without a given moment each export takes the current time anew.
  if (!MomentGiven) Moment = TExportMoment::Now();

  // The lines go to a temporary file in the same folder, put in place of the
  // chosen name only when complete: a failed export leaves the old file as it was.
  TAsciiOutput file;
  std::string reason;
  if (!file.OpenFile(fileName, reason)) {
    message = "Cannot create " + fileName + ": " + reason;
    return false;
  }
  try {
    WriteSections(file);
  } catch (const std::exception& error) {
    file.DiscardFile();
    message = "Cannot write " + fileName + ": " + error.what();
    return false;
  }
  // Refused values and failed writes raise no exception in the output; they surface here, with the
  // first one as the reason.
  if (!file.CloseFile(reason)) {
    message = "Cannot write " + fileName + ": " + reason;
    return false;
  }
  return true;
}

// ---- Save As entries ----

std::string ProtelExportExtension(std::int32_t entry) {
  if (entry == 2 || entry == 3) return ".Brevan";
  if (entry == 4) return ".Pcb";
  return std::string();
}

std::string ProtelReplaceQuestion(std::string_view fileName) {
  return std::string(fileName) + " already exist. \r\rDo you want to replace them?";
}

void PrepareBoardForExport(TBrevanDatabase& database, TCommandManger& undoLog) {
  undoLog.Clear();
  // Renumbering comes before the net ids of pours and split planes are refreshed, since it gives
  // the nets new ids; in the other order they would keep the old ones.
  database.Renumber();
  database.RefreshPourNetIds();
  database.GetSplitMixPlaneSystem().UpdateNetIdsByName(database.GetNetSystem().AllNets());
  database.RebindDimensionTargets();
}

bool ExportProtelAscii(const TBrevanDatabase& database, std::int32_t entry, const std::string& fileName,
                       std::string& message) {
  // An empty extension marks an unknown entry, so the set of valid entries is kept in one place.
  if (ProtelExportExtension(entry).empty()) {
    message = "No Protel/Altium ASCII export for this entry.";
    return false;
  }
  TExportPcbToAsscii writer(&database);
  // Entry 4 writes rules in the "Rule" form only; entries 2 and 3 write both forms and do not
  // differ from each other here.
  writer.SetSkipDXPRules(entry == 4 ? 1 : 0);
  return writer.WriteAltiumFile(fileName, message);
}

}  // namespace board
