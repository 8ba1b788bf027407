#include "board/exchange/ImportSequence.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "board/exchange/ImportPcbAssciiReport.h"
#include "board/exchange/PCBFileStream.h"
#include "platform/CodePage936.h"

namespace board {

TImportResult ReadProtelStream(TPCBFileStream& stream, TReadPCBStream& reader) {
  stream.Seek(0);
  std::vector<std::uint8_t> line;
  std::uint8_t byte = 0;
  while (!stream.AtEnd()) {
    const bool lineEnd = stream.ReadChar(byte);
    if (!lineEnd) {
      line.push_back(byte);
      continue;
    }
    // A line end ends a line only after more than five bytes: empty lines, the
    // LF of a CR LF pair and very short lines never reach the reader.
    if (line.size() <= 5) continue;
    // The file is in code page 936 and the board holds UTF-8: a line with other than
    // ASCII is decoded whole before its fields are cut, since a trail byte of a
    // double-byte character may be "|".
    if (std::any_of(line.begin(), line.end(), [](std::uint8_t b) { return b >= 0x80; })) {
      const std::string text = platform::Cp936ToUtf8(std::string_view(reinterpret_cast<const char*>(line.data()), line.size()));
      line.assign(text.begin(), text.end());
    }
    reader.SetLine(line.data(), static_cast<std::int32_t>(line.size()), line[0] == '|' ? 1 : 0);
    reader.ReadProtelLine();
    line.clear();
  }
  reader.FinishProtelImport();
  return {true, {}};
}

}  // namespace board

#include <algorithm>
#include <filesystem>

#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"

namespace board {

void PrepareProtelImport(TBrevanDatabase& database) {
  TViaGroup& vias = database.GetViaGroup();
  vias.Clear();
  vias.AddNew();
  TPCBDesignRuleSet& rules = database.GetDesignRuleSet();
  rules.ClearAll();
  rules.MakeDefaultRules();
  if (TPCBComponentClass* all = database.GetComponentSystem().AllComponents()) {
    all->Clear();
    all->CreatePlaceholder();
  }
  if (TNetClass* all = database.GetNetSystem().AllNets()) {
    all->Clear();
    all->AddNoNet();
  }
}

std::unique_ptr<TBrevanDatabase> ImportProtelFile(const std::string& fileName, bool createReport,
                                                  std::string& message) {
  message.clear();
  TPCBFileStream stream;
  if (!stream.Open(fileName)) {
    message = stream.Error();
    return nullptr;
  }
  // A text board file holds no zero byte; a file that does is no Protel ASCII
  // board (a binary board, or a damaged one) and is refused before anything is
  // made of it.
  std::uint8_t byte = 0;
  while (!stream.AtEnd()) {
    stream.ReadChar(byte);
    if (byte == 0) {
      message = "The file " + fileName + " is not a Protel/Altium ASCII board: it holds binary bytes.";
      return nullptr;
    }
  }
  auto database = std::make_unique<TBrevanDatabase>();
  PrepareProtelImport(*database);
  {
    TReadPCBStream reader(*database);
    ReadProtelStream(stream, reader);
    // Every placed component takes its outlines from its footprint as read.
    database->GetComponentSystem().UpdateAllOutlines();
    if (createReport) {
      const std::string report = std::filesystem::path(fileName).replace_extension(".txt").string();
      if (!reader.WriteImportReport(report)) {
        message = "The import report " + report + " could not be written: " + reader.Report().Error();
      }
    }
  }
  return database;
}

}  // namespace board
