// The board file reader on the input, and the open of a file taken into a live
// board as the editor opens it (the copy and the passes after it). Loaded from disk
// (read as it is parsed) a file is taken or refused as its bytes are. A refused file
// gives its reason, and opened from disk it gives no board (nothing is bound to the
// file) and shows one message. A file taken carries the file's name, folder and
// flags; written back it reads back and writes the same bytes; and the live board
// made from it, saved through its snapshot, gives a file that is taken and opens and
// saves once more to the same bytes.
#include <memory>
#include <string>

#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* kInputName = "Input.Brevan";

std::unique_ptr<board::TPureBrevanDatabase> Read(std::span<const std::uint8_t> bytes, std::string& detail) {
  auto snapshot = std::make_unique<board::TPureBrevanDatabase>();
  if (!board::ReadBoardStream(*snapshot, bytes, fuzz::WorkFolder(), 0, kInputName, &detail)) return nullptr;
  return snapshot;
}

fuzz::Bytes FileOf(const board::TPureBrevanDatabase& snapshot, std::string_view what) {
  platform::RecordWriter writer;
  std::string detail;
  fuzz::Check(board::WriteBoardStream(snapshot, writer, &detail), std::string(what) + " cannot be written: " + detail);
  return writer.Data();
}

// The file of a board read from `file` (which must be taken).
std::unique_ptr<board::TPureBrevanDatabase> ReadWritten(const fuzz::Bytes& file, std::string_view what) {
  std::string detail;
  auto snapshot = Read(file, detail);
  fuzz::Check(snapshot != nullptr, std::string(what) + " was refused: " + detail);
  return snapshot;
}

// The snapshot opened into a new live board, which is saved again: the saved file.
fuzz::Bytes OpenedAndSaved(board::TPureBrevanDatabase& snapshot) {
  board::TBrevanDatabase live;
  board::CopySnapshotToDatabase(&live, &snapshot);
  board::PrepareOpenedDatabase(live);
  board::TPureBrevanDatabase saved;
  board::CopyDatabaseToSnapshot(&live, &saved);
  return FileOf(saved, "a board opened into a live board");
}

// A linear dimension's value text stored unmeasured (a zero box) is laid out at size
// 0 on the first open and keeps the default size it is then given: such a board
// settles one open later.
bool HasUnmeasuredLinearText(const board::TPureBrevanDatabase& snapshot) {
  const auto& dimensions = snapshot.GetDimensionSystem();
  for (std::int32_t i = 0; i < dimensions.GetLinearCount(); ++i) {
    const auto* linear = dimensions.GetLinear(i);
    if (linear->GetTextBoxWidth() == 0 || linear->GetTextBoxHeight() == 0) return true;
  }
  return false;
}

void CheckRefusedFileIsNotBound(std::span<const std::uint8_t> data) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  fuzz::WriteInputFile(data, kInputName);
  fuzz::Check(board::LoadBoardFile(fuzz::WorkFolder(), kInputName) == nullptr, "a refused file gave a board");
  // The message names the file after its fixed words.
  const auto namedRefusal = [](const std::string& text) {
    return text.starts_with(board::kBoardFormatError) || text.starts_with(board::kBoardFileWrong);
  };
  fuzz::Check(messages.Asked().size() == 1 && namedRefusal(messages.Asked()[0].Text),
              "a refused file without its one message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string detail;
  const auto snapshot = Read({data, size}, detail);
  if (snapshot == nullptr) {
    fuzz::Check(!detail.empty(), "a file refused without its reason");
    CheckRefusedFileIsNotBound({data, size});
    return 0;
  }
  fuzz::Check(snapshot->GetDocumentName() == kInputName && snapshot->GetDocumentFolder() == fuzz::WorkFolder() &&
                  snapshot->GetSaved() == 1 && snapshot->GetModified() == 0 && snapshot->GetKeptFlag() == 1,
              "a file taken without its name, folder and flags");

  const fuzz::Bytes written = FileOf(*snapshot, "a board read");
  // Read from disk as it is parsed, a file gives what its whole bytes give.
  fuzz::WriteInputFile({data, size}, kInputName);
  const auto loaded = board::LoadBoardFile(fuzz::WorkFolder(), kInputName);
  fuzz::Check(loaded != nullptr && FileOf(*loaded, "a board loaded") == written,
              "a board loaded from disk differs from its bytes read whole");
  fuzz::Check(FileOf(*ReadWritten(written, "a written board file"), "a written board read back") == written,
              "a written board file reads back to other bytes");

  fuzz::Bytes saved = OpenedAndSaved(*snapshot);
  if (HasUnmeasuredLinearText(*snapshot)) saved = OpenedAndSaved(*ReadWritten(saved, "the file of an opened board"));
  const fuzz::Bytes savedAgain = OpenedAndSaved(*ReadWritten(saved, "the file of an opened board"));
  fuzz::Check(savedAgain == saved, "an opened board saves to other bytes after one more open");
  return 0;
}
