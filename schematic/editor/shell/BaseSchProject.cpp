/*
 * Holds a project's documents as an ordered list of owned entries, plus a plain pointer to the
 * current one that must point into that list or be null. Adding makes the new entry current, while
 * erasing or detaching falls back to the first one left, so the pointer does not outlive its
 * entry. These changes also set the modified mark; the name and folder setters leave it alone.
 */
#include "schematic/editor/shell/BaseSchProject.h"

#include "platform/Texts.h"
#include "schematic/editor/shell/ToldanCon.h"

namespace schematic {

TBaseSchProject::TBaseSchProject() = default;

TBaseSchProject::~TBaseSchProject() { ClearEntries(); }

void TBaseSchProject::SetName(std::string_view name) {
  if (Name != name) Name = name;
}

void TBaseSchProject::SetFolder(std::string_view folder) {
  if (Folder != folder) Folder = folder;
}

bool TBaseSchProject::IsFreeDocuments() const { return Folder.empty() && platform::SameText(Name, kFreeDocuments); }

TToldanCon* TBaseSchProject::GetEntry(std::int32_t index) const {
  return index >= 0 && index < GetEntryCount() ? Entries[static_cast<std::size_t>(index)].get() : nullptr;
}

void TBaseSchProject::AddEntry(std::unique_ptr<TToldanCon> entry) {
  if (entry == nullptr) return;
  // Read before the move below, which leaves the parameter null.
  Current = entry.get();
  Entries.push_back(std::move(entry));
  Modified = 1;
}

TToldanCon* TBaseSchProject::FindEntry(std::string_view name, std::string_view folder) const {
  for (const auto& entry : Entries)
    if (platform::SameText(entry->GetName(), name) &&
        (folder.empty() || platform::SameText(entry->GetFolder(), folder)))
      return entry.get();
  return nullptr;
}

// An empty folder here matches only entries whose folder is empty, whereas FindEntry takes it as
// any folder.
std::int32_t TBaseSchProject::IndexOf(std::string_view name, std::string_view folder) const {
  for (std::size_t i = 0; i < Entries.size(); ++i)
    if (platform::SameText(Entries[i]->GetName(), name) && platform::SameText(Entries[i]->GetFolder(), folder))
      return static_cast<std::int32_t>(i);
  return -1;
}

// The index is not checked, so callers must pass one that is in range.
void TBaseSchProject::EraseEntry(std::int32_t index) {
  // Taken out of the list before it is freed, so that no entry listed is ever freed.
  std::unique_ptr<TToldanCon> erased = std::move(Entries[static_cast<std::size_t>(index)]);
  Entries.erase(Entries.begin() + index);
  erased.reset();
  ResetCurrent();
}

// The match is by name and folder, not by address, and the pointer passed in may be the very entry
// freed.
void TBaseSchProject::DeleteEntry(const TToldanCon* entry) {
  if (entry != nullptr) {
    const std::int32_t index = IndexOf(entry->GetName(), entry->GetFolder());
    if (index >= 0) EraseEntry(index);
  }
  Modified = 1;
}

std::unique_ptr<TToldanCon> TBaseSchProject::DetachEntry(const TToldanCon* entry) {
  std::unique_ptr<TToldanCon> detached;
  if (entry != nullptr) {
    const std::string path = entry->GetFolder() + entry->GetName();
    for (auto it = Entries.begin(); it != Entries.end(); ++it) {
      if (!platform::SameText((*it)->GetFolder() + (*it)->GetName(), path)) continue;
      detached = std::move(*it);
      Entries.erase(it);
      ResetCurrent();
      // Erasing invalidated the iterator, so the loop must end here.
      break;
    }
  }
  Modified = 1;
  return detached;
}

void TBaseSchProject::ResetCurrent() {
  Current = Entries.empty() ? nullptr : Entries.front().get();
  Modified = 1;
}

void TBaseSchProject::ClearEntries() {
  Current = nullptr;
  while (!Entries.empty()) {
    std::unique_ptr<TToldanCon> last = std::move(Entries.back());
    Entries.pop_back();
  }
}

}  // namespace schematic
