/*
 * Loads installed symbol libraries from disk and keeps a numbered list of them in step with a
 * settings file. The list's constructor reads the paths stored under its mode and its destructor
 * writes the current ones back, so changes made in between reach the file only then or on an
 * explicit WriteToSettings. AddFile, Assign and the settings reader all end in AddCopy, which
 * loads a library and decides whether it joins the list. Order is carried by the entry numbers, so
 * code that depends on it counts from 1 and looks each number up.
 */
#include "schematic/editor/shell/EFotrelStack.h"

#include <filesystem>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/CodePage936.h"
#include "platform/NumberedList.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/SysConf.h"
#include "platform/SysConfLibraries.h"
#include "platform/Texts.h"
#include "schematic/editor/shell/PluginBinding.h"

namespace schematic {

namespace {
namespace installed {

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The empty test is repeated because the program folder may itself be empty; back() on an empty
// string is undefined, and the result is then "/".
std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The settings file's element of a mode; empty for mode 0 (and any other).
std::string_view ElementOfMode(std::uint8_t mode) {
  if (mode == TEFotrelStack::kSchematicSettings) return "toldan";
  if (mode == TEFotrelStack::kSymbolSettings) return "symvar";
  return {};
}

// The settings file of the folder, written with the defaults when missing.
std::string SettingsFile(const std::string& programFolder) {
  // Both reading and writing come through here, so merely constructing a list with a mode can
  // create the file.
  const std::string path = platform::SysConfPathIn(programFolder);
  if (!FileExists(path)) platform::WriteDefaultSysConf(programFolder);
  return path;
}

}  // namespace installed
}  // namespace

TEFotrel::TEFotrel() : Contents(std::make_unique<symvar::TBaseSymvarDataBase>()) {}

// Defined here because the header only forward-declares the database, and unique_ptr needs the
// complete type to delete it.
TEFotrel::~TEFotrel() = default;

std::int32_t TEFotrel::GetComponentCount() const { return Contents->GetComponentCount(); }

TSchComponent* TEFotrel::FindComponent(std::int32_t id, std::int32_t partNo) const {
  return Contents->FindComponent(id, partNo);
}

void TEFotrel::LoadContents() { ReadSymvarFile(Folder, FileName, Contents.get()); }

void TEFotrel::Load() {
  if (platform::SameText(Extension, kSymbolLibraryExtension)) LoadContents();
}

bool TEFotrel::Reload() {
  if (!platform::SameText(Extension, kSymbolLibraryExtension)) return true;
  // Tested before Clear, so an entry whose file is gone still holds its old contents when false is
  // returned.
  if (!installed::FileExists(GetPath())) return false;
  Contents->Clear();
  LoadContents();
  return true;
}

void TEFotrel::WriteBody(platform::RecordWriter& writer) const {
  // Converted first because the counts are bytes of the stored form: a common Chinese character
  // takes three bytes in UTF-8 but two in code page 936.
  const std::string texts[] = {platform::Utf8ToCp936(FileName), platform::Utf8ToCp936(Folder),
                               platform::Utf8ToCp936(Extension)};
  writer.BeginRecord();
  for (const std::string& text : texts) writer.U32(static_cast<std::uint32_t>(text.size()));
  for (const std::string& text : texts)
    writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  writer.EndBody();
}

bool TEFotrel::ReadBody(platform::RecordReader& reader) {
  if (!reader.OpenRecord("installed library")) return false;
  std::uint32_t counts[3] = {};
  for (std::uint32_t& count : counts) count = reader.U32();
  std::string texts[3];
  for (int i = 0; i < 3 && !reader.Failed(); ++i) {
    // Each text lies within the record's own bytes.
    if (counts[i] > reader.BytesLeft()) {
      reader.Fail("a text longer than its record");
      break;
    }
    const std::vector<std::uint8_t> bytes = reader.Bytes(counts[i]);
    texts[i] = platform::Cp936ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  reader.CloseRecord();
  // The members are assigned only past this point, so a record that fails halfway cannot leave a
  // mix of old and new texts.
  if (reader.Failed()) return false;
  FileName = std::move(texts[0]);
  Folder = std::move(texts[1]);
  Extension = std::move(texts[2]);
  return true;
}

TEFotrelStack::TEFotrelStack(std::uint8_t mode, std::string programFolder)
    : Mode(mode), ProgramFolder(installed::WithSeparator(std::move(programFolder))) {
  // ProgramFolder must already be set, since the settings path is built from it.
  ReadFromSettings(Mode);
}

TEFotrelStack::~TEFotrelStack() {
  // Must come before Clear, or an empty list would be written.
  WriteToSettings(Mode);
  Clear();
}

TEFotrel* TEFotrelStack::GetEntry(std::int32_t index) const {
  return index >= 0 && index < GetCount() ? Entries[static_cast<std::size_t>(index)].get() : nullptr;
}

TEFotrel* TEFotrelStack::FindByNumber(std::int32_t number) const { return platform::FindByNumber(Entries, number); }

void TEFotrelStack::Clear() {
  while (!Entries.empty()) Entries.pop_back();
}

void TEFotrelStack::AddCopy(const TEFotrel& entry) {
  auto added = std::make_unique<TEFotrel>();
  // With three entries the candidate gets number 4; if it holds no components it is freed on
  // return and 4 goes to the next one.
  added->SetNumber(GetCount() + 1);
  added->SetFileName(entry.GetFileName());
  added->SetFolder(entry.GetFolder());
  added->SetExtension(entry.GetExtension());
  added->Load();
  if (added->GetComponentCount() > 0) Entries.push_back(std::move(added));
}

void TEFotrelStack::AddFile(std::string_view folder, std::string_view name) {
  TEFotrel entry;
  entry.SetFolder(folder);
  entry.SetFileName(name);
  // extension() keeps the dot, which the comparison in Load needs; a name without an extension
  // gives an empty one and is not read.
  entry.SetExtension(std::filesystem::path(name).extension().string());
  AddCopy(entry);
}

void TEFotrelStack::Assign(const TEFotrelStack& other) {
  // Without this test Clear would destroy the entries about to be copied.
  if (&other == this) return;
  Clear();
  // Each library is loaded from disk again, and the new list positions follow other's numbers.
  // When AddCopy drops one, the rest close up: of 1, 2, 3 without 2, the old 3 becomes 2.
  for (std::int32_t number = 1; number <= other.GetCount(); ++number)
    if (const TEFotrel* entry = other.FindByNumber(number)) AddCopy(*entry);
}

void TEFotrelStack::RemoveByNumber(std::int32_t number) { platform::RemoveByNumber(Entries, number); }

void TEFotrelStack::MoveUp(std::int32_t number) { platform::SwapNumbers(Entries, number, number - 1); }

void TEFotrelStack::MoveDown(std::int32_t number) { platform::SwapNumbers(Entries, number, number + 1); }

void TEFotrelStack::Refresh() {
  // Walking backwards keeps erase from shifting entries not yet visited. Unlike AddCopy, this
  // keeps a library that now has no components.
  for (std::size_t i = Entries.size(); i-- > 0;)
    if (!Entries[i]->Reload()) Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
  // Erasing leaves gaps: with 1 and 3 left, a walk up to the count of 2 would never reach 3.
  platform::RenumberInListOrder(Entries);
}

void TEFotrelStack::ReadFromSettings(std::uint8_t mode) {
  const std::string_view element = installed::ElementOfMode(mode);
  if (element.empty()) return;
  // Entries are added to those already held; a caller wanting a fresh list clears it first.
  for (const std::string& path : platform::ReadLibraryRefs(installed::SettingsFile(ProgramFolder), element)) {
    if (!installed::FileExists(path)) continue;
    const platform::LibraryRef ref = platform::SplitLibraryRef(path);
    TEFotrel entry;
    // Set whatever the path ends in, so that Load does read the file.
    entry.SetExtension(kSymbolLibraryExtension);
    entry.SetFolder(ref.Folder);
    entry.SetFileName(ref.FileName);
    AddCopy(entry);
  }
}

void TEFotrelStack::WriteToSettings(std::uint8_t mode) const {
  const std::string_view element = installed::ElementOfMode(mode);
  if (element.empty()) return;
  std::vector<std::string> paths;
  // Paths are handed over in number order, so an order made by MoveUp or MoveDown is the one
  // stored.
  for (std::int32_t number = 1; number <= GetCount(); ++number)
    if (const TEFotrel* entry = FindByNumber(number)) paths.push_back(entry->GetPath());
  platform::WriteLibraryRefs(installed::SettingsFile(ProgramFolder), element, paths, false);
}

}  // namespace schematic
