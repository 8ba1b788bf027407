/*
 * Turns a document into the bytes of a file and puts them on disk. Each Build function starts a
 * stream with the header, lets a font pass set the font ids in the document, writes the font table
 * and then copies the document's objects into writer objects that emit the records. A failure is
 * kept in the stream and turned into a result by Finish, so the steps between need no error
 * returns. The Save functions wrap a Build function and SaveBytes, and change the document's state
 * after the write has succeeded.
 */
#include "schematic/files/SchFileSaver.h"

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/RecordWriter.h"
#include "schematic/files/ComponentRecords.h"
#include "schematic/files/GraphicRecords.h"
#include "schematic/files/OptionRecords.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/TDFont.h"
#include "schematic/files/WiringRecords.h"
#include "schematic/model/BaseToldanDataBase.h"

namespace schematic::files {

namespace {

// One writer for the kind; each object is copied into it and written, in list order.
template <class Writer, class Get>
void WriteObjects(TSchFileWriter& stream, std::int32_t count, Get get) {
  // An empty list returns before a writer is constructed and adds nothing to the stream.
  if (count == 0) return;
  Writer writer;
  // The loop stops at the first record that fails; the reason stays in the stream for Finish to
  // report.
  for (std::int32_t i = 0; i < count && !stream.Failed(); ++i) {
    // The same writer serves the whole list, so Assign has to replace each field that is saved, or
    // a value of the previous object would end up in the next record.
    writer.Assign(get(i));
    writer.SaveToStream(stream);
  }
}

// Like WriteObjects, but the filter goes along to each component. It must be the one the font pass
// used (AddComponent with 1 for Sheet, 0 for Library); otherwise a parameter could be written
// whose font id this save never set.
void WriteComponents(TSchFileWriter& stream, std::int32_t count, auto get, TParameterFilter filter) {
  TSave_SchComponent writer;
  for (std::int32_t i = 0; i < count && !stream.Failed(); ++i) {
    writer.Assign(get(i));
    writer.SaveToStream(stream, filter);
  }
}

// The font table first: entering the texts sets their ids before any record is written.
bool WriteFontTable(TSchFileWriter& stream, const TSaveFontSystem& fonts) {
  // The font pass runs to its end even when the table is full, handing out id 0 for fonts that
  // found no place. This check stops the save before a record with such an id is written.
  if (fonts.Overflowed()) {
    stream.Fail("the document uses more than " + std::to_string(TSaveFontSystem::kMaxEntries) + " fonts");
    return false;
  }
  fonts.SaveToStream(stream);
  return true;
}

// In a sheet save the font pass has already put the system font id into the options, so the copy
// must be taken after that pass.
void WriteOptions(TSchFileWriter& stream, const TToldanOption& option) {
  TSave_ToldanOption writer;
  writer.Assign(&option);
  writer.SaveToStream(stream);
}

// The caller's bytes are replaced on success alone; after a failure they are left as they were,
// and the reason is passed on if the caller gave a place for it.
bool Finish(TSchFileWriter& stream, std::vector<std::uint8_t>& bytes, std::string* reason) {
  if (stream.Failed()) {
    if (reason) *reason = stream.Reason();
    return false;
  }
  bytes = stream.Out.Data();
  return true;
}

// When the build failed, the short-circuit skips the disk write and the message ends with the
// build's reason. When it succeeded, the reason comes in empty and the write is handed the string
// to fill. A null error pointer drops the message but not the false result.
bool SaveBytes(const std::string& path, bool built, const std::vector<std::uint8_t>& bytes,
               const std::string& reason, std::string* error) {
  std::string why = reason;
  if (built && platform::SaveFileAtomic(path, bytes, &why)) return true;
  if (error) *error = "Cannot save file \"" + path + "\". " + why;
  return false;
}

}  // namespace

// The sheet is not const because the font pass writes ids into its texts. That also happens when
// the build or the later write fails.
bool BuildSheetFile(TBaseToldanDataBase& sheet, std::vector<std::uint8_t>& bytes, std::string* reason) {
  TSchFileWriter stream;
  WriteHeader(stream.Out);
  TSaveFontSystem fonts;
  fonts.AddSheet(sheet);
  // A full font table skips all the records, yet Finish still runs and returns false with the
  // reason.
  if (WriteFontTable(stream, fonts)) {
    WriteOptions(stream, *sheet.GetOption());
    WriteObjects<TSave_Bus>(stream, sheet.GetBusCount(), [&](std::int32_t i) { return sheet.GetBus(i); });
    WriteObjects<TSave_Wire>(stream, sheet.GetWireCount(), [&](std::int32_t i) { return sheet.GetWire(i); });
    WriteObjects<TSave_BusEntry>(stream, sheet.GetBusEntryCount(), [&](std::int32_t i) { return sheet.GetBusEntry(i); });
    WriteObjects<TSave_Junction>(stream, sheet.GetJunctionCount(), [&](std::int32_t i) { return sheet.GetJunction(i); });
    WriteObjects<TSave_PowerPort>(stream, sheet.GetPowerPortCount(),
                                  [&](std::int32_t i) { return sheet.GetPowerPort(i); });
    WriteObjects<TSave_NetLabel>(stream, sheet.GetNetLabelCount(), [&](std::int32_t i) { return sheet.GetNetLabel(i); });
    WriteObjects<TSave_SheetSymbol>(stream, sheet.GetSheetSymbolCount(),
                                    [&](std::int32_t i) { return sheet.GetSheetSymbol(i); });
    WriteObjects<TSave_NoERC>(stream, sheet.GetNoERCCount(), [&](std::int32_t i) { return sheet.GetNoERC(i); });
    WriteObjects<TSave_Port>(stream, sheet.GetPortCount(), [&](std::int32_t i) { return sheet.GetPort(i); });
    WriteComponents(stream, sheet.GetComponentCount(), [&](std::int32_t i) { return sheet.GetComponent(i); },
                    TParameterFilter::Sheet);
    // The two graphics differ in the file by their tag set, so swapping the sets would swap the
    // sheet's own graphics with the template's.
    TSave_SchPlanarSystem(*sheet.GetSheetGraphics()).SaveToStream(stream, kSetA);
    TSave_SchPlanarSystem(*sheet.GetTemplateGraphics()).SaveToStream(stream, kSetT);
  }
  return Finish(stream, bytes, reason);
}

// A library has no wiring or sheet graphics here: after the fonts come its option record and its
// components, with the filter that matches AddLibrary.
bool BuildLibraryFile(symvar::TBaseSymvarDataBase& library, std::vector<std::uint8_t>& bytes, std::string* reason) {
  TSchFileWriter stream;
  WriteHeader(stream.Out);
  TSaveFontSystem fonts;
  fonts.AddLibrary(library);
  if (WriteFontTable(stream, fonts)) {
    TSave_SymvarOption option;
    option.Assign(&library.GetOption());
    option.SaveToStream(stream);
    WriteComponents(stream, library.GetComponentCount(), [&](std::int32_t i) { return library.GetComponent(i); },
                    TParameterFilter::Library);
  }
  return Finish(stream, bytes, reason);
}

bool BuildTemplateFile(TBaseToldanDataBase& sheet, std::int32_t templateFlag, std::vector<std::uint8_t>& bytes,
                       std::string* reason) {
  // Any value but 0 picks the template graphics, not just 1. The reference makes the font pass and
  // the writer below work on the same object.
  TSchPlanarSystem& graphics = templateFlag != 0 ? *sheet.GetTemplateGraphics() : *sheet.GetSheetGraphics();
  TSchFileWriter stream;
  WriteHeader(stream.Out);
  TSaveFontSystem fonts;
  fonts.AddContainer(graphics);
  if (WriteFontTable(stream, fonts)) {
    // The options' font is not entered here: the record keeps the id the options hold.
    WriteOptions(stream, *sheet.GetOption());
    TSave_SchPlanarSystem(graphics).SaveToStream(stream, kSetT);
  }
  return Finish(stream, bytes, reason);
}

// Folder and name are joined as they stand, so the folder must end with its separator: "/work/"
// and "a" give "/work/a", while "/work" and "a" give "/worka".
bool SaveSheet(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name, std::string* error) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  const bool built = BuildSheetFile(sheet, bytes, &reason);
  if (!SaveBytes(folder + name, built, bytes, reason, error)) return false;
  sheet.SetSaved(1);
  sheet.SetModified(0);
  return true;
}

bool SaveLibrary(symvar::TBaseSymvarDataBase& library, const std::string& folder, const std::string& name,
                 std::string* error) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  const bool built = BuildLibraryFile(library, bytes, &reason);
  if (!SaveBytes(folder + name, built, bytes, reason, error)) return false;
  // A library remembers where it was saved, which SaveSheet does not do for a sheet. These calls
  // stay below the failure return so that a failed save keeps the old name and folder.
  library.SetFileName(name);
  library.SetPath(folder);
  library.SetStored(1);
  library.SetModified(0);
  return true;
}

// The sheet's saved and modified flags are left alone even on success, since writing a template
// does not save the sheet itself.
bool SaveTemplate(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name,
                  std::int32_t templateFlag, std::string* error) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  const bool built = BuildTemplateFile(sheet, templateFlag, bytes, &reason);
  return SaveBytes(folder + name, built, bytes, reason, error);
}

}  // namespace schematic::files
