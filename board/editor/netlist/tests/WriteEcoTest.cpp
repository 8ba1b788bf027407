#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "board/editor/netlist/EcoFile.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/editor/netlist/tests/EcoTestFolder.h"
#include "board/model/check/ErrorSystem.h"

namespace board {
namespace {

using testing::EcoTestFolder;
using testing::ReadWhole;
using testing::WriteWhole;

class WriteEcoTest : public ::testing::Test {
 protected:
  WriteEcoTest() {
    eco.SetEcoFileName(folder.Path("brevan.eco"));
    eco.SetDocumentName("/home/ann/boards/amp.Brevan");
  }
  std::string Header() const {
    return "ECOHEAD=Zentrio Eco File|FileName=/home/ann/boards/amp.Brevan|DateTime=" + CurrentDateText() + "|\r\n";
  }
  bool Exists() const {
    struct stat info {};
    return ::stat(eco.GetEcoFileName().c_str(), &info) == 0;
  }

  EcoTestFolder folder;
  TWriteEco eco;
};

struct WriteRow {
  const char* name;
  std::function<bool(TWriteEco&, std::string*)> write;
  std::string bytes;  // what the operation appends, from the file layout
};

// Every kind of record, each appended to a started file; the bytes are the layout's,
// written out by hand.
const std::vector<WriteRow>& WriteRows() {
  static const std::vector<WriteRow> rows = {
      {"component added",
       [](TWriteEco& e, std::string* err) { return e.WriteComponentAdded("U1", "10k", "R0805", err); },
       "ADDCOMPONENT\r\nU1|10k|R0805\r\n\r\n"},
      {"component deleted",
       [](TWriteEco& e, std::string* err) { return e.WriteComponentDeleted("U1", "10k", "R0805", err); },
       "DELETECOMPONENT\r\nU1|10k|R0805\r\n\r\n"},
      {"component without comment",
       [](TWriteEco& e, std::string* err) { return e.WriteComponentDeleted("U2", "", "SO8", err); },
       "DELETECOMPONENT\r\nU2||SO8\r\n\r\n"},
      {"designator", [](TWriteEco& e, std::string* err) { return e.WriteDesignatorChange("R1", "R10", err); },
       "MODIFYCOMPONENTDESIGNATOR\r\nR1|R10\r\n\r\n"},
      {"comment", [](TWriteEco& e, std::string* err) { return e.WriteCommentChange("R10", "10k", "4k7", err); },
       "MODIFYCOMPONENTCOMMENT\r\nR10|10k|4k7\r\n\r\n"},
      {"footprint", [](TWriteEco& e, std::string* err) { return e.WriteFootprintSwap("R10", "R0805", "R0603", err); },
       "SWAPFOOTPRINT\r\nR10|R0805|R0603\r\n\r\n"},
      {"net added", [](TWriteEco& e, std::string* err) { return e.WriteNetAdded("VCC", err); },
       "ADDNET\r\nVCC\r\n\r\n"},
      {"net deleted", [](TWriteEco& e, std::string* err) { return e.WriteNetDeleted("NetR1_2", err); },
       "DELETENET\r\nNetR1_2\r\n\r\n"},
      {"track added from a free pad",
       [](TWriteEco& e, std::string* err) { return e.WriteTrackAdded("GND", "COMPONENT0", "1", "R1", "2", err); },
       "ADDTRACK\r\nGND|COMPONENT0|1|R1|2\r\n\r\n"},
      {"track deleted",
       [](TWriteEco& e, std::string* err) { return e.WriteTrackDeleted("SDA", "U1", "5", "R7", "1", err); },
       "DELETETRACK\r\nSDA|U1|5|R7|1\r\n\r\n"},
      {"net renamed", [](TWriteEco& e, std::string* err) { return e.WriteNetRenamed("N1", "SDA", err); },
       "MODIFYNETNAME\r\nN1|SDA\r\n\r\n"},
      {"renumbering block",
       [](TWriteEco& e, std::string* err) {
         return e.BeginDesignatorSort(err) && e.WriteDesignatorSortLine("R3", "R1", err) &&
                e.WriteDesignatorSortLine("R1", "R3", err) && e.EndDesignatorSort(err);
       },
       "STARTSORTCOMPONENTDESIGNATOR\r\nR3|R1\r\nR1|R3\r\nENDSORTCOMPONENTDESIGNATOR\r\n\r\n"},
      {"renumbering block without lines",
       [](TWriteEco& e, std::string* err) { return e.BeginDesignatorSort(err) && e.EndDesignatorSort(err); },
       "STARTSORTCOMPONENTDESIGNATOR\r\nENDSORTCOMPONENTDESIGNATOR\r\n\r\n"},
      // Texts are stored in code page 936: U+7535 U+963B is B5E7 D7E8.
      {"comment in code page 936",
       [](TWriteEco& e, std::string* err) { return e.WriteComponentAdded("C1", "\u7535\u963B", "C0603", err); },
       "ADDCOMPONENT\r\nC1|\xB5\xE7\xD7\xE8|C0603\r\n\r\n"},
      // U+4E85 is 817C: its second byte is '|', and it is still one field.
      {"character with '|' as second byte",
       [](TWriteEco& e, std::string* err) { return e.WriteNetRenamed("A\u4E85", "B", err); },
       "MODIFYNETNAME\r\nA\x81\x7C|B\r\n\r\n"},
  };
  return rows;
}

TEST_F(WriteEcoTest, EveryRecordKindAppendsItsBytesAndReadsBack) {
  eco.SetMode(kEcoNewFile);
  ASSERT_TRUE(eco.StartEcoFile());
  std::string expected = Header();
  ASSERT_EQ(ReadWhole(eco.GetEcoFileName()), expected);
  for (const auto& row : WriteRows()) {
    SCOPED_TRACE(row.name);
    std::string error;
    ASSERT_TRUE(row.write(eco, &error)) << error;
    expected += row.bytes;
    ASSERT_EQ(ReadWhole(eco.GetEcoFileName()), expected);
  }

  TEcoFile file;
  std::string error;
  ASSERT_TRUE(ReadEcoFile(eco.GetEcoFileName(), file, &error)) << error;
  EXPECT_EQ(file.DocumentPath, "/home/ann/boards/amp.Brevan");
  EXPECT_EQ(file.DateTime, CurrentDateText());
  ASSERT_EQ(file.Entries.size(), WriteRows().size());
  // Each row, written alone after a header, reads back as the one entry of the file.
  for (std::size_t i = 0; i < WriteRows().size(); ++i) {
    SCOPED_TRACE(WriteRows()[i].name);
    TEcoFile one;
    ASSERT_TRUE(ParseEcoFile(Header() + WriteRows()[i].bytes, one, &error)) << error;
    ASSERT_EQ(one.Entries.size(), 1u);
    EXPECT_EQ(one.Entries[0], file.Entries[i]);
  }
  EXPECT_EQ(EcoFileBytes(file), expected);

  const TEcoModifyData& track = file.Entries[8].Record;
  EXPECT_EQ(track.GetKeyword(), "ADDTRACK");
  EXPECT_EQ(track.GetNetName(), "GND");
  EXPECT_EQ(track.GetDesignator(), "COMPONENT0");
  EXPECT_EQ(track.GetFirstPin(), "1");
  EXPECT_EQ(track.GetSecondDesignator(), "R1");
  EXPECT_EQ(track.GetSecondPin(), "2");
  EXPECT_EQ(file.Entries[4].Record.GetComment(), "10k");
  EXPECT_EQ(file.Entries[4].Record.GetNewComment(), "4k7");
  EXPECT_EQ(file.Entries[5].Record.GetFootprint(), "R0805");
  EXPECT_EQ(file.Entries[5].Record.GetNewFootprint(), "R0603");
  ASSERT_TRUE(file.Entries[11].IsSortBlock);
  ASSERT_EQ(file.Entries[11].SortLines.size(), 2u);
  EXPECT_EQ(file.Entries[11].SortLines[1].GetDesignator(), "R1");
  EXPECT_EQ(file.Entries[11].SortLines[1].GetSecondDesignator(), "R3");
  EXPECT_EQ(file.Entries[13].Record.GetComment(), "\u7535\u963B");
  EXPECT_EQ(file.Entries[14].Record.GetNetName(), "A\u4E85");
}

TEST_F(WriteEcoTest, StartFollowsTheModeAndRecordsFollowTheFile) {
  // Mode 0 and no file: nothing is made, and edits write nothing.
  ASSERT_TRUE(eco.StartEcoFile());
  EXPECT_FALSE(Exists());
  EXPECT_TRUE(eco.WriteNetAdded("VCC"));
  EXPECT_FALSE(Exists());

  // Mode 2 and no file: the file is made with its header.
  eco.SetMode(kEcoAppend);
  ASSERT_TRUE(eco.StartEcoFile());
  ASSERT_TRUE(eco.WriteNetAdded("VCC"));
  const std::string withRecord = Header() + "ADDNET\r\nVCC\r\n\r\n";
  EXPECT_EQ(ReadWhole(eco.GetEcoFileName()), withRecord);
  // Mode 2 and a file: starting again writes nothing.
  ASSERT_TRUE(eco.StartEcoFile());
  EXPECT_EQ(ReadWhole(eco.GetEcoFileName()), withRecord);
  // Mode 0 and a file left from earlier: records are still appended.
  eco.SetMode(kEcoOff);
  ASSERT_TRUE(eco.StartEcoFile());
  ASSERT_TRUE(eco.WriteNetDeleted("VCC"));
  EXPECT_EQ(ReadWhole(eco.GetEcoFileName()), withRecord + "DELETENET\r\nVCC\r\n\r\n");
  // Mode 1: the file is emptied and holds a fresh header.
  eco.SetMode(kEcoNewFile);
  ASSERT_TRUE(eco.StartEcoFile());
  EXPECT_EQ(ReadWhole(eco.GetEcoFileName()), Header());

  // Two documents' logs on one file append in the order of their edits.
  TWriteEco other;
  other.SetEcoFileName(eco.GetEcoFileName());
  ASSERT_TRUE(eco.WriteNetAdded("A"));
  ASSERT_TRUE(other.WriteNetAdded("B"));
  ASSERT_TRUE(eco.WriteNetAdded("C"));
  EXPECT_EQ(ReadWhole(eco.GetEcoFileName()), Header() + "ADDNET\r\nA\r\n\r\nADDNET\r\nB\r\n\r\nADDNET\r\nC\r\n\r\n");
}

TEST_F(WriteEcoTest, TextsThatWouldBreakTheLayoutAreRefusedAndTheFileKept) {
  eco.SetMode(kEcoNewFile);
  ASSERT_TRUE(eco.StartEcoFile());
  const std::string before = ReadWhole(eco.GetEcoFileName());
  const std::vector<std::pair<const char*, std::function<bool(std::string*)>>> rows = {
      {"bar in a designator", [&](std::string* e) { return eco.WriteComponentAdded("U|1", "10k", "R0805", e); }},
      {"line feed in a net name", [&](std::string* e) { return eco.WriteNetAdded("A\nADDNET", e); }},
      {"carriage return in a pin", [&](std::string* e) { return eco.WriteTrackAdded("G", "R1", "1\r", "R2", "2", e); }},
      {"bar in a new net name", [&](std::string* e) { return eco.WriteNetRenamed("A", "B|C", e); }},
      {"bar in a renumbering line",
       [&](std::string* e) {
         EXPECT_TRUE(eco.BeginDesignatorSort());
         const bool ok = eco.WriteDesignatorSortLine("R|1", "R2", e);
         EXPECT_TRUE(eco.EndDesignatorSort());  // the block is written without that line
         return ok;
       }},
      {"renumbering line outside a block", [&](std::string* e) { return eco.WriteDesignatorSortLine("R1", "R2", e); }},
      {"end of a block never begun", [&](std::string* e) { return eco.EndDesignatorSort(e); }},
  };
  std::string expected = before;
  for (const auto& [name, write] : rows) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(write(&error));
    EXPECT_NE(error.find("The ECO record is not written"), std::string::npos) << error;
    if (std::string(name) == "bar in a renumbering line") {
      expected += "STARTSORTCOMPONENTDESIGNATOR\r\nENDSORTCOMPONENTDESIGNATOR\r\n\r\n";
    }
    EXPECT_EQ(ReadWhole(eco.GetEcoFileName()), expected);
  }
  TEcoFile file;
  EXPECT_TRUE(ReadEcoFile(eco.GetEcoFileName(), file));

  // A document path with a line break would make a second header line: no file is made.
  eco.SetEcoFileName(folder.Path("other.eco"));
  eco.SetDocumentName("/boards/a\nADDNET.Brevan");
  std::string error;
  EXPECT_FALSE(eco.StartEcoFile(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Exists());
  // A '|' in the document path stays in the header, which reads back whole.
  eco.SetDocumentName("/boards/a|b.Brevan");
  ASSERT_TRUE(eco.StartEcoFile());
  ASSERT_TRUE(ReadEcoFile(eco.GetEcoFileName(), file));
  EXPECT_EQ(file.DocumentPath, "/boards/a|b.Brevan");
}

TEST_F(WriteEcoTest, FailuresToWriteAreReported) {
  // The ECO file path names a folder: it exists, and cannot be appended to.
  eco.SetEcoFileName(folder.Path(""));
  std::string error;
  EXPECT_FALSE(eco.WriteNetAdded("VCC", &error));
  EXPECT_FALSE(error.empty());
  // A folder that does not exist: the file cannot be started.
  eco.SetEcoFileName(folder.Path("missing/brevan.eco"));
  eco.SetMode(kEcoNewFile);
  error.clear();
  EXPECT_FALSE(eco.StartEcoFile(&error));
  EXPECT_NE(error.find("missing/brevan.eco"), std::string::npos) << error;
}

// Annotating a large board writes its whole renumbering block in one save.
TEST_F(WriteEcoTest, LargeRenumberingBlockIsOneSave) {
  eco.SetMode(kEcoNewFile);
  ASSERT_TRUE(eco.StartEcoFile());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(eco.BeginDesignatorSort());
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(eco.WriteDesignatorSortLine("R" + std::to_string(i), "R" + std::to_string(i + 1)));
  }
  ASSERT_TRUE(eco.EndDesignatorSort());
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 2.0);
  TEcoFile file;
  ASSERT_TRUE(ReadEcoFile(eco.GetEcoFileName(), file));
  ASSERT_EQ(file.Entries.size(), 1u);
  EXPECT_EQ(file.Entries[0].SortLines.size(), 20000u);
}

}  // namespace
}  // namespace board
