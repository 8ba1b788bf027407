#pragma once
// The data-only sheet database: everything one schematic sheet stores, without display
// or editing state. Ten lists of connectivity objects, the sheet's own graphics and the
// template's graphics, the options, the sheet's folder and file name and two flags. The
// loader builds one from a file and the saver reads one; the editor's live database is
// built on it. Objects are found again by kind and id, never by reference: each kind
// has a counter whose next value the add operations give out.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/model/ShapeList.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {

class TBus;
class TBusEntry;
class TSchComponent;
class TJunction;
class TPowerPort;
class TWire;
class TNetLabel;
class TPort;
class TSheetSymbol;
class TNoERC;
class TSchPlanarSystem;
class TText;
class TArc;
class TEllipticalArc;
class TElliptical;
class TPieChart;
class TLine;
class TRectangle;
class TRoundRectangle;
class TPolygon;

// The ten connectivity kinds, in the order of the per-kind families: the kind word, its
// plural and its class.
#define TOLDAN_DATABASE_KINDS(X)             \
  X(Bus, Buses, TBus)                        \
  X(BusEntry, BusEntries, TBusEntry)         \
  X(Component, Components, TSchComponent)    \
  X(Junction, Junctions, TJunction)          \
  X(PowerPort, PowerPorts, TPowerPort)       \
  X(Wire, Wires, TWire)                      \
  X(NetLabel, NetLabels, TNetLabel)          \
  X(Port, Ports, TPort)                      \
  X(SheetSymbol, SheetSymbols, TSheetSymbol) \
  X(NoERC, NoERCs, TNoERC)

// The nine graphic kinds of the two containers: the kind word and its class.
#define TOLDAN_GRAPHIC_KINDS(X)          \
  X(Text, TText)                         \
  X(Arc, TArc)                           \
  X(EllipticalArc, TEllipticalArc)       \
  X(Elliptical, TElliptical)             \
  X(PieChart, TPieChart)                 \
  X(Line, TLine)                         \
  X(Rectangle, TRectangle)               \
  X(RoundRectangle, TRoundRectangle)     \
  X(Polygon, TPolygon)

class TBaseToldanDataBase {
 public:
  // Selector of the graphics operations: 1 the sheet's own graphics, any other value
  // the template graphics.
  static constexpr std::uint8_t kSheetGraphics = 1;
  static constexpr std::uint8_t kTemplateGraphics = 0;

  // Empty lists and containers, default options, saved 0, modified 1.
  TBaseToldanDataBase();
  ~TBaseToldanDataBase();
  TBaseToldanDataBase(const TBaseToldanDataBase&) = delete;
  TBaseToldanDataBase& operator=(const TBaseToldanDataBase&) = delete;

  // Frees every object of the ten lists (each last to first) and sets their counters to
  // 0; frees the sheet graphics' objects (their counters stay). Template graphics,
  // options, names and flags are kept.
  void Clear();
  // Makes this a copy of source, every object keeping its id; nothing for nil. Each
  // counter ends at the highest id copied of its kind, so later adds never repeat an id.
  void Assign(const TBaseToldanDataBase* source);

  TToldanOption* GetOption() { return Option.get(); }
  const TToldanOption* GetOption() const { return Option.get(); }
  TSchPlanarSystem* GetSheetGraphics() { return SheetGraphics.get(); }
  const TSchPlanarSystem* GetSheetGraphics() const { return SheetGraphics.get(); }
  TSchPlanarSystem* GetTemplateGraphics() { return TemplateGraphics.get(); }
  const TSchPlanarSystem* GetTemplateGraphics() const { return TemplateGraphics.get(); }
  // Objects of the ten lists and of the sheet graphics (not the template's).
  std::int32_t GetObjectCount() const;
  std::int32_t GetUnitFactor() const { return Option->GetUnitFactor(); }

  const std::string& GetFilePath() const { return FilePath; }
  // Stored up to the first NUL, only when it differs without regard to letter case.
  void SetFilePath(std::string_view value);
  const std::string& GetFileName() const { return FileName; }
  void SetFileName(std::string_view value);
  std::uint8_t GetSaved() const { return Saved; }
  void SetSaved(std::uint8_t value) { Saved = value; }
  std::uint8_t GetModified() const { return Modified; }
  void SetModified(std::uint8_t value) { Modified = value; }

#define TOLDAN_DECLARE_KIND(Word, Plural, Class)   \
  void Add##Word(const Class* object);             \
  void Attach##Word(Class* object);                \
  Class* Find##Word##ById(std::int32_t id) const;  \
  Class* Get##Word(std::int32_t index) const;      \
  std::int32_t Get##Word##Count() const;           \
  std::int32_t GetLast##Word##Id() const;          \
  void Delete##Word##ById(std::int32_t id);        \
  void Delete##Word##ByIds(const std::vector<std::int32_t>& ids); \
  void Detach##Word##At(std::int32_t index);       \
  void MoveLast##Word##To(std::int32_t position);  \
  void DetachAll##Plural();                        \
  void Exchange##Word(Class* object);
  TOLDAN_DATABASE_KINDS(TOLDAN_DECLARE_KIND)
#undef TOLDAN_DECLARE_KIND

#define TOLDAN_DECLARE_GRAPHIC(Word, Class)                                 \
  void Add##Word(std::uint8_t selector, const Class* object);              \
  void Attach##Word(std::uint8_t selector, Class* object);                 \
  Class* Find##Word##ById(std::uint8_t selector, std::int32_t id) const;   \
  Class* GetGraphic##Word(std::uint8_t selector, std::int32_t index) const; \
  std::int32_t GetSheet##Word##Count() const;                              \
  std::int32_t GetSheetLast##Word##Id() const;                             \
  void Delete##Word##ById(std::uint8_t selector, std::int32_t id);         \
  void Detach##Word##At(std::uint8_t selector, std::int32_t index);        \
  void MoveLast##Word##To(std::uint8_t selector, std::int32_t position);   \
  void Exchange##Word(std::uint8_t selector, Class* object);
  TOLDAN_GRAPHIC_KINDS(TOLDAN_DECLARE_GRAPHIC)
#undef TOLDAN_DECLARE_GRAPHIC
  std::int32_t GetTemplateTextCount() const;

  // Inserts the wire itself at 0 .. count; nothing elsewhere.
  void InsertWire(std::int32_t position, TWire* wire);
  // Removes and frees the entry of a sheet symbol; nothing when either is missing.
  void DeleteSheetEntryById(std::int32_t sheetSymbolId, std::int32_t entryId);
  // Swaps the data of the stored entry with the given one (found by the owner id the
  // entry records and its own id).
  void ExchangeSheetEntry(class TSheetEntry* entry);
  // Empties every list of the database and of both containers without freeing.
  void DetachAll();
  // The first sheet symbol whose file-name text equals the name, letter case ignored.
  TSheetSymbol* FindSheetSymbolByFileName(std::string_view name) const;

 private:
  TSchPlanarSystem* Graphics(std::uint8_t selector) const;

  std::unique_ptr<TSchPlanarSystem> TemplateGraphics;
  std::unique_ptr<TSchPlanarSystem> SheetGraphics;
#define TOLDAN_DECLARE_LIST(Word, Plural, Class) TShapeList<Class> Plural;
  TOLDAN_DATABASE_KINDS(TOLDAN_DECLARE_LIST)
#undef TOLDAN_DECLARE_LIST
  std::string FilePath;  // the sheet's folder, normally ending with a separator
  std::string FileName;
  std::uint8_t Saved = 0;     // 1 once written or read under a name
  std::uint8_t Modified = 1;  // 1 with changes not yet saved
  std::unique_ptr<TToldanOption> Option;
};

}  // namespace schematic
