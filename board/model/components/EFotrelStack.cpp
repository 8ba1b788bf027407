/*
 * Keeps a numbered list of library files and the contents loaded from each. A path enters through
 * AddFile or ReadFromSettings as a small TEFotrel holding folder, file name and extension; Add
 * builds a fresh entry from these texts, and LoadContents picks the reader by the extension. The
 * list's kind decides whether the constructor reads the settings file and what the destructor does
 * with it through SaveOnClose. Numbers and list positions are separate: lookups go by number,
 * while saving and reloading go by position.
 */
#include "board/model/components/EFotrelStack.h"

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/NumberedList.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/SysConf.h"
#include "platform/SysConfLibraries.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The error_code form does not throw: a path that cannot be examined counts as no file, as a
// folder does.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool IsFootprintLibrary(const TEFotrel& entry) {
  return platform::SameText(entry.GetExtension(), kFootprintLibraryExtension);
}

}  // namespace

TEFotrel::TEFotrel()
    : SymbolLibrary(std::make_unique<TSymvarDataBase>()), FootprintLibrary(std::make_unique<TFotrelDatabase>(0)) {}

TEFotrel::~TEFotrel() = default;

void TEFotrel::LoadContents() {
  if (platform::SameText(Extension, kSymbolLibraryExtension)) {
    SymbolLibrary->LoadFromFile(GetPath());
  } else if (IsFootprintLibrary(*this)) {
    FootprintLibrary->OpenFile(Folder, FileName);
    FootprintLibrary->RemoveEmptyFootprints();
  }
}

// Writes the record into a scratch writer and takes its size, so the result follows WriteRecord
// when fields change.
std::int32_t TEFotrel::GetRecordSize() const {
  platform::RecordWriter writer;
  WriteRecord(writer);
  return static_cast<std::int32_t>(writer.Size());
}

void TEFotrel::WriteRecord(platform::RecordWriter& writer) const {
  writer.BeginRecord();
  writer.ShortText(FileName);
  writer.ShortText(Folder);
  writer.ShortText(Extension);
  writer.I32(Number);
  writer.EndBody();
}

// Reads in the order WriteRecord writes. The values wait in locals until the reader reports no
// failure, so a record cut short cannot leave the entry half changed.
bool TEFotrel::ReadRecord(platform::RecordReader& reader) {
  if (!reader.OpenRecord("installed library")) return false;
  std::string fileName = reader.ShortText();
  std::string folder = reader.ShortText();
  std::string extension = reader.ShortText();
  const std::int32_t number = reader.I32();
  reader.CloseRecord();
  if (reader.Failed()) return false;
  FileName = std::move(fileName);
  Folder = std::move(folder);
  Extension = std::move(extension);
  Number = number;
  return true;
}

TEFotrelStack::TEFotrelStack(std::uint8_t kind, std::string programFolder)
    : Kind(kind), ProgramFolder(std::move(programFolder)) {
  if (Kind == efkEditor) ReadFromSettings(ProgramFolder);
}

// Saving must come before Clear, because WriteToSettings writes nothing for an empty list.
TEFotrelStack::~TEFotrelStack() {
  SaveOnClose(Kind);
  Clear();
}

void TEFotrelStack::Clear() { FreeEntriesLastToFirst(Entries); }

TEFotrel* TEFotrelStack::GetLib(std::int32_t index) const {
  return index >= 0 && index < GetLibCount() ? Entries[static_cast<std::size_t>(index)].get() : nullptr;
}

TEFotrel* TEFotrelStack::FindLibByNumber(std::int32_t number) const { return platform::FindByNumber(Entries, number); }

// Takes over the texts only: the given entry's number is ignored and its contents are read anew
// from the file. The number is set before the entry joins the list, so with three entries the new
// one gets 4.
void TEFotrelStack::Add(const TEFotrel& entry) {
  auto added = std::make_unique<TEFotrel>();
  added->SetNumber(GetLibCount() + 1);
  added->SetFileName(entry.GetFileName());
  added->SetFolder(entry.GetFolder());
  added->SetExtension(entry.GetExtension());
  added->LoadContents();
  Entries.push_back(std::move(added));
}

void TEFotrelStack::AddFile(std::string_view folder, std::string_view fileName) {
  TEFotrel entry;
  entry.SetFolder(folder);
  entry.SetFileName(fileName);
  // The last dot counts and stays in the extension: "a.b.Fotrel" gives ".Fotrel". Without a dot
  // the extension is empty and LoadContents reads nothing.
  const std::size_t dot = fileName.rfind('.');
  entry.SetExtension(dot == std::string_view::npos ? std::string_view() : fileName.substr(dot));
  Add(entry);
}

// Goes by number, not position, so an order made with MoveUp or MoveDown becomes the list order
// here. Clear runs first, so `other` must be a different list.
void TEFotrelStack::AssignFrom(const TEFotrelStack& other) {
  Clear();
  for (std::int32_t number = 1; number <= other.GetLibCount(); ++number)
    if (const TEFotrel* entry = other.FindLibByNumber(number)) Add(*entry);
}

void TEFotrelStack::DeleteByNumber(std::int32_t number) { platform::RemoveByNumber(Entries, number); }

void TEFotrelStack::MoveUp(std::int32_t number) { platform::SwapNumbers(Entries, number, number - 1); }

void TEFotrelStack::MoveDown(std::int32_t number) { platform::SwapNumbers(Entries, number, number + 1); }

void TEFotrelStack::ReloadLibraries() {
  // Runs backward so that erasing an entry does not shift those still to be visited. Entries that
  // are not footprint libraries stay untouched.
  for (std::size_t i = Entries.size(); i-- > 0;) {
    TEFotrel& entry = *Entries[i];
    if (!IsFootprintLibrary(entry)) continue;
    if (FileExists(entry.GetPath())) {
      entry.GetFootprintLibrary().DeleteAll();
      entry.LoadContents();
    } else {
      Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  platform::RenumberInListOrder(Entries);
}

std::string TEFotrelStack::SettingsPath(const std::string& programFolder) {
  return platform::SysConfPathIn(programFolder);
}

// Appends to the list without clearing it. Paths whose file is gone are skipped and take no
// number.
void TEFotrelStack::ReadFromSettings(const std::string& programFolder) {
  for (const std::string& full : platform::ReadLibraryRefs(SettingsPath(programFolder), "brevan")) {
    if (!FileExists(full)) continue;
    const platform::LibraryRef ref = platform::SplitLibraryRef(full);
    TEFotrel entry;
    entry.SetFolder(ref.Folder);
    entry.SetFileName(ref.FileName);
    // Installed as a footprint library whatever the path's own extension.
    entry.SetExtension(kFootprintLibraryExtension);
    Add(entry);
  }
}

// Does not create the settings file, and leaves it as it is when the list is empty. Paths go out
// in list order.
void TEFotrelStack::WriteToSettings(const std::string& programFolder) const {
  const std::string path = SettingsPath(programFolder);
  if (!FileExists(path) || Entries.empty()) return;
  std::vector<std::string> paths;
  for (const auto& entry : Entries)
    if (IsFootprintLibrary(*entry)) paths.push_back(entry->GetPath());
  platform::WriteLibraryRefs(path, "brevan", paths, true);
}

void TEFotrelStack::SaveOnClose(std::uint8_t kind) const {
  if (kind == efkScratch) return;
  // The default file has to exist first, since WriteToSettings returns at once without it.
  if (!FileExists(SettingsPath(ProgramFolder))) platform::WriteDefaultSysConf(ProgramFolder);
  if (kind == efkEditor) WriteToSettings(ProgramFolder);
}

}  // namespace board
