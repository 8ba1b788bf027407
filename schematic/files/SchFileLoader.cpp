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

// The reader's record copied into the editor object of its kind, which the database
// then copies under the next id of the kind.
template <class Editor, class Base, class Reader>
void CopyToEditor(const Reader& reader, Editor& editor) {
  static_cast<Base&>(editor).Assign(&reader);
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
  switch (tag) {
    case kTagBus: {
      TOpen_Bus reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TBus bus;
      bus.Assign(&reader);
      sheet.AddBus(&bus);
      return true;
    }
    case kTagWire: {
      TOpen_Wire reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TWire wire;
      wire.Assign(&reader);
      sheet.AddWire(&wire);
      return true;
    }
    case kTagBusEntry: {
      TOpen_BusEntry reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TBusEntry entry;
      entry.Init();
      CopyToEditor<TBusEntry, TBaseBusEntry>(reader, entry);
      entry.SetStartPoint(reader.GetStartPoint());  // the marks and nodes go to the ends
      entry.SetEndPoint(reader.GetEndPoint());
      entry.UpdateOffset();
      sheet.AddBusEntry(&entry);
      return true;
    }
    case kTagJunction: {
      TOpen_Junction reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TJunction junction;
      junction.Init();
      CopyToEditor<TJunction, TBaseJunction>(reader, junction);
      junction.SetSizeIndex(reader.GetSizeIndex());  // sets the drawn diameter too
      sheet.AddJunction(&junction);
      return true;
    }
    case kTagPowerPort: {
      TOpen_PowerPort reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TPowerPort port;
      CopyToEditor<TPowerPort, TBasePowerPort>(reader, port);
      port.SetLocation(reader.GetLocation());
      sheet.AddPowerPort(&port);
      return true;
    }
    case kTagNetLabel: {
      TOpen_NetLabel reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TNetLabel label;
      CopyToEditor<TNetLabel, TBaseNetLabel>(reader, label);
      label.SetLocation(reader.GetLocation());
      sheet.AddNetLabel(&label);
      return true;
    }
    case kTagSheetSymbol: {
      TOpen_SheetSymbol reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TSheetSymbol symbol;
      CopyToEditor<TSheetSymbol, TBaseSheetSymbol>(reader, symbol);
      sheet.AddSheetSymbol(&symbol);
      return true;
    }
    case kTagNoERC: {
      TOpen_NoERC reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TNoERC mark;
      CopyToEditor<TNoERC, TBaseNoERC>(reader, mark);
      mark.SetLocation(reader.GetLocation());
      sheet.AddNoERC(&mark);
      return true;
    }
    case kTagPort: {
      TOpen_Port reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TPort port;
      CopyToEditor<TPort, TBasePort>(reader, port);
      port.SetFontId(reader.GetFontId());
      port.SetLocation(reader.GetLocation());
      port.UpdateOutline();
      sheet.AddPort(&port);
      return true;
    }
    case kTagComponent: {
      TOpen_SchComponent reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return true;
      TSchComponent component;
      CopyToEditor<TSchComponent, TBaseSchComponent>(reader, component);
      sheet.AddComponent(&component);
      return true;
    }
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
TLoaded<Document> Refused(const platform::RecordReader& in) {
  return {nullptr, in.Error()};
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
  if (!ReadHeader(in)) return result;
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
  if (in.Failed()) return Refused<TBaseToldanDataBase>(in);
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
      TOpen_SchComponent reader;
      reader.LoadFromStream(in);
      if (in.Failed()) return;
      TSchComponent component;
      CopyToEditor<TSchComponent, TBaseSchComponent>(reader, component);
      component.SetLibrary(path);
      library.AddComponent(&component, 0);
    }
  });
  if (in.Failed()) return Refused<symvar::TBaseSymvarDataBase>(in);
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
  if (!ReadHeader(in)) return result;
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
  if (in.Failed()) return Refused<TBaseToldanDataBase>(in);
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
