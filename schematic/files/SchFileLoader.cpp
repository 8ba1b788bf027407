#include "schematic/files/SchFileLoader.h"

#include <sys/stat.h>

#include <vector>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/RecordReader.h"
#include "schematic/files/ComponentRecords.h"
#include "schematic/files/GraphicRecords.h"
#include "schematic/files/OptionRecords.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/TDFont.h"
#include "schematic/files/WiringRecords.h"
#include "schematic/model/BaseToldanDataBase.h"

namespace schematic::files {

namespace {

bool FileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The file's bytes, or the message when it is missing or cannot be read. `missing` is
// set for a file that does not exist.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& message, bool& missing) {
  missing = !FileExists(path);
  if (missing) {
    message = "Can not find " + path;
    return false;
  }
  std::string why;
  if (platform::ReadFileBytes(path, bytes, &why)) return true;
  message = "Cannot open file \"" + path + "\". " + why;
  return false;
}

// The reader's record copied into the editor object of its kind; complete(editor,
// reader) rebuilds what the file does not hold (marks, hidden junctions), and the
// database's add stores a copy under the next id of the kind.
template <class Editor, class Base, class Reader>
void CopyToEditor(const Reader& reader, Editor& editor) {
  static_cast<Base&>(editor).Assign(&reader);
}

template <class Reader, class Editor, class Base, class Complete, class Add>
void ReadObject(platform::RecordReader& in, Complete complete, Add add) {
  Reader reader;
  reader.LoadFromStream(in);
  if (in.Failed()) return;
  Editor editor;
  // Kinds whose constructor leaves the defaults to Init (bus entries: their hidden
  // nodes) get them first; the others are already set up.
  if constexpr (requires { editor.Init(); }) editor.Init();
  CopyToEditor<Editor, Base>(reader, editor);
  complete(editor, reader);
  add(&editor);
}

void ReadFont(platform::RecordReader& in, TOpenFontSystem& fonts) {
  TOpen_DFont font;
  font.LoadFromStream(in);
  if (!in.Failed()) fonts.Add(font);
}

void ReadSheetOptions(platform::RecordReader& in, TBaseToldanDataBase& sheet) {
  TOpen_ToldanOption option(sheet.GetTemplateGraphics());
  option.LoadFromStream(in);
  if (in.Failed()) return;
  TToldanOption& target = *sheet.GetOption();
  target.Assign(&option);
  // Assign recomputes the size only for a changed style; the stored custom size counts too.
  target.UpdateSheetSize();
}

// One record of the ten connectivity kinds; false for any other tag.
bool ReadSheetObject(platform::RecordReader& in, std::uint8_t tag, TBaseToldanDataBase& sheet) {
  const auto none = [](auto&, const auto&) {};
  // The mark and the hidden junction go to the location.
  const auto atLocation = [](auto& object, const auto& reader) { object.SetLocation(reader.GetLocation()); };
  switch (tag) {
    case kTagBus:
      ReadObject<TOpen_Bus, TBus, TSegmentedLine>(in, none, [&](const TBus* o) { sheet.AddBus(o); });
      return true;
    case kTagWire:
      ReadObject<TOpen_Wire, TWire, TSegmentedLine>(in, none, [&](const TWire* o) { sheet.AddWire(o); });
      return true;
    case kTagBusEntry:
      ReadObject<TOpen_BusEntry, TBusEntry, TBaseBusEntry>(
          in,
          [](TBusEntry& entry, const TOpen_BusEntry& reader) {
            entry.SetStartPoint(reader.GetStartPoint());  // the marks and nodes go to the ends
            entry.SetEndPoint(reader.GetEndPoint());
            entry.UpdateOffset();
          },
          [&](const TBusEntry* o) { sheet.AddBusEntry(o); });
      return true;
    case kTagJunction:
      ReadObject<TOpen_Junction, TJunction, TBaseJunction>(
          in,
          // Sets the drawn diameter too.
          [](TJunction& junction, const TOpen_Junction& reader) { junction.SetSizeIndex(reader.GetSizeIndex()); },
          [&](const TJunction* o) { sheet.AddJunction(o); });
      return true;
    case kTagPowerPort:
      ReadObject<TOpen_PowerPort, TPowerPort, TBasePowerPort>(
          in, atLocation, [&](const TPowerPort* o) { sheet.AddPowerPort(o); });
      return true;
    case kTagNetLabel:
      ReadObject<TOpen_NetLabel, TNetLabel, TBaseNetLabel>(
          in, atLocation, [&](const TNetLabel* o) { sheet.AddNetLabel(o); });
      return true;
    case kTagSheetSymbol:
      ReadObject<TOpen_SheetSymbol, TSheetSymbol, TBaseSheetSymbol>(
          in, none, [&](const TSheetSymbol* o) { sheet.AddSheetSymbol(o); });
      return true;
    case kTagNoERC:
      ReadObject<TOpen_NoERC, TNoERC, TBaseNoERC>(
          in, atLocation, [&](const TNoERC* o) { sheet.AddNoERC(o); });
      return true;
    case kTagPort:
      ReadObject<TOpen_Port, TPort, TBasePort>(
          in,
          [](TPort& port, const TOpen_Port& reader) {
            port.SetFontId(reader.GetFontId());
            port.SetLocation(reader.GetLocation());
            port.UpdateOutline();
          },
          [&](const TPort* o) { sheet.AddPort(o); });
      return true;
    case kTagComponent:
      ReadObject<TOpen_SchComponent, TSchComponent, TBaseSchComponent>(
          in, none, [&](const TSchComponent* o) { sheet.AddComponent(o); });
      return true;
    default:
      return false;
  }
}

// Reads top-level bytes to the end of the data; `record` reads the record of a known
// open tag and returns false for a byte it does not know, which is skipped.
template <class Record>
void ReadTopLevel(platform::RecordReader& in, Record record) {
  while (!in.Failed() && in.BytesLeft() > 0) record(in.U8());
}

template <class Document>
TLoaded<Document> Refused(const std::string& path) {
  return {nullptr, FormatErrorOf(path)};
}

}  // namespace

TLoaded<TBaseToldanDataBase> LoadSheet(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  TLoaded<TBaseToldanDataBase> result{std::make_unique<TBaseToldanDataBase>(), {}};
  std::vector<std::uint8_t> bytes;
  bool missing = false;
  if (!ReadWholeFile(path, bytes, result.Message, missing)) {
    if (!missing) result.Document.reset();
    return result;
  }
  platform::RecordReader in(bytes, kFormatError, path);
  // Bytes that are no sheet (an empty file among them) are refused like a damaged one:
  // an empty sheet under the file's name would be saved over what the file holds.
  if (!ReadHeader(in)) return Refused<TBaseToldanDataBase>(path);
  TBaseToldanDataBase& sheet = *result.Document;
  TOpenFontSystem fonts;
  ReadTopLevel(in, [&](std::uint8_t tag) {
    TGraphicKind kind;
    if (tag == kTagFont) {
      ReadFont(in, fonts);
    } else if (tag == kTagOption) {
      ReadSheetOptions(in, sheet);
    } else if (GraphicKindOfTag(tag, kSetA, kind)) {
      ReadGraphicRecord(in, kind, *sheet.GetSheetGraphics());
    } else if (GraphicKindOfTag(tag, kSetT, kind)) {
      ReadGraphicRecord(in, kind, *sheet.GetTemplateGraphics());
    } else {
      ReadSheetObject(in, tag, sheet);
    }
  });
  if (in.Failed()) return Refused<TBaseToldanDataBase>(path);
  fonts.ApplyToSheet(sheet);
  sheet.SetFilePath(folder);
  sheet.SetFileName(name);
  sheet.SetSaved(1);
  sheet.SetModified(0);
  return result;
}

TLoaded<symvar::TBaseSymvarDataBase> LoadLibrary(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  TLoaded<symvar::TBaseSymvarDataBase> result{std::make_unique<symvar::TBaseSymvarDataBase>(), {}};
  std::vector<std::uint8_t> bytes;
  bool missing = false;
  if (!ReadWholeFile(path, bytes, result.Message, missing)) {
    if (!missing) result.Document.reset();
    return result;
  }
  platform::RecordReader in(bytes, kFormatError, path);
  if (!ReadHeader(in)) return result;
  symvar::TBaseSymvarDataBase& library = *result.Document;
  TOpenFontSystem fonts;
  ReadTopLevel(in, [&](std::uint8_t tag) {
    if (tag == kTagFont) {
      ReadFont(in, fonts);
    } else if (tag == kTagOption) {
      TOpen_SymvarOption option;
      option.LoadFromStream(in);
      if (!in.Failed()) library.GetOption().Assign(&option);
    } else if (tag == kTagComponent) {
      ReadObject<TOpen_SchComponent, TSchComponent, TBaseSchComponent>(
          in, [&](TSchComponent& component, const auto&) { component.SetLibrary(path); },
          [&](const TSchComponent* o) { library.AddComponent(o, 0); });
    }
  });
  if (in.Failed()) return Refused<symvar::TBaseSymvarDataBase>(path);
  fonts.ApplyToLibrary(library);
  library.SetFileName(name);
  library.SetPath(folder);
  library.SetStored(1);
  library.SetModified(0);
  library.SortComponents();
  return result;
}

TLoaded<TBaseToldanDataBase> LoadTemplate(const std::string& folder, const std::string& name,
                                          std::int32_t templateFlag) {
  const std::string path = folder + name;
  TLoaded<TBaseToldanDataBase> result{std::make_unique<TBaseToldanDataBase>(), {}};
  TBaseToldanDataBase& sheet = *result.Document;
  TSchPlanarSystem& graphics = templateFlag != 0 ? *sheet.GetTemplateGraphics() : *sheet.GetSheetGraphics();
  // The template's own path is kept even when the file turns out to hold nothing.
  if (templateFlag != 0) sheet.GetOption()->SetTemplateFile(path);
  std::vector<std::uint8_t> bytes;
  bool missing = false;
  if (!ReadWholeFile(path, bytes, result.Message, missing)) {
    if (!missing) result.Document.reset();
    return result;
  }
  platform::RecordReader in(bytes, kFormatError, path);
  // An empty file is an empty template; bytes that are no document are refused, so
  // no sheet names a template that cannot be read.
  if (!ReadHeader(in)) return bytes.empty() ? std::move(result) : Refused<TBaseToldanDataBase>(path);
  TOpenFontSystem fonts;
  ReadTopLevel(in, [&](std::uint8_t tag) {
    TGraphicKind kind;
    if (tag == kTagFont) {
      ReadFont(in, fonts);
    } else if (tag == kTagOption) {
      ReadSheetOptions(in, sheet);
    } else if (GraphicKindOfTag(tag, kSetT, kind)) {
      ReadGraphicRecord(in, kind, graphics);
    }
  });
  if (in.Failed()) return Refused<TBaseToldanDataBase>(path);
  fonts.ApplyToContainer(graphics);
  if (templateFlag != 0) {
    sheet.GetOption()->SetTemplateFile(path);
  } else {
    sheet.SetFilePath(folder);
    sheet.SetFileName(name);
    sheet.SetSaved(1);
    sheet.SetModified(0);
  }
  return result;
}

}  // namespace schematic::files
