#pragma once
// A component: a library symbol placed on a sheet, or held in a symbol library. It
// holds every part of the symbol and shows the current one, with a designator and a
// comment text, parameters, footprint models for the board and its library identity.
// Turning or mirroring it turns every part together and places the designator and the
// comment beside the current part again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;

class TBaseSchComponent : public TBaseShape {
 public:
  TBaseSchComponent();
  TBaseSchComponent(const TBaseSchComponent&) = delete;
  TBaseSchComponent& operator=(const TBaseSchComponent&) = delete;
  ~TBaseSchComponent();

  // No parts counted, current part 0, "Component_1" of no library, description "100",
  // at (0, 0), orientation 0, both texts of size 500000 in black "Times New Roman",
  // no footprints. Parts, parameters and the flags set only at creation are kept.
  void Init();

  const std::string& GetDescription() const { return Description; }
  void SetDescription(std::string_view value) { Description = UpToNul(value); }
  std::uint8_t GetLocked() const { return Locked; }
  void SetLocked(std::uint8_t value) { Locked = value; }
  const std::string& GetLibrary() const { return Library; }
  void SetLibrary(std::string_view value) { Library = UpToNul(value); }
  const std::string& GetLibraryRef() const { return LibraryRef; }
  void SetLibraryRef(std::string_view value) { LibraryRef = UpToNul(value); }
  std::uint8_t GetLocalColors() const { return LocalColors; }
  void SetLocalColors(std::uint8_t value) { LocalColors = value; }
  TPoint GetLocation() const { return Location; }
  std::uint8_t GetLockPins() const { return LockPins; }
  void SetLockPins(std::uint8_t value) { LockPins = value; }
  std::uint8_t GetMirrored() const { return Mirrored; }
  // The flag only; nothing is mirrored.
  void SetMirrored(std::uint8_t value) { Mirrored = value; }
  std::int32_t GetOrientation() const { return Orientation; }
  std::int32_t GetPartCount() const { return PartCount; }
  void SetPartCount(std::int32_t value) { PartCount = value; }
  std::int32_t GetCurrentPartNo() const { return CurrentPartNo; }
  TPart* GetCurrentPart() const { return CurrentPart; }
  std::uint8_t GetShowAllPins() const { return ShowAllPins; }
  // Given to every part's show-hidden flag.
  void SetShowAllPins(std::uint8_t value);
  TText& GetCommentText() { return Comment; }
  const TText& GetCommentText() const { return Comment; }
  TText& GetDesignatorText() { return Designator; }
  const TText& GetDesignatorText() const { return Designator; }
  std::int32_t GetPartListCount() const { return static_cast<std::int32_t>(Parts.size()); }
  std::int32_t GetLastPartId() const { return LastPartId; }

  // The component's id and its texts' owner id.
  void SetId(std::int32_t id);
  // The number, and the part of that id as the current one (nil when none has it).
  void SetCurrentPart(std::int32_t number);
  // Nil for a negative id or one that no part has.
  TPart* FindPart(std::int32_t id) const;
  // 0-based; nil outside.
  TPart* GetPart(std::int32_t index) const;
  // A copy numbered count + 1.
  void AddPartCopy(const TBasePart* part);
  // A new empty part numbered part count + 1, counted and made current.
  void AddNewPart();
  // Frees the first part of the number, closes the gap in the numbers, counts one part
  // less and makes part 1 current; answers the number of parts left.
  std::int32_t DeletePart(std::int32_t number);
  // Mode 1 numbers the parts above id one lower; mode 0 those from id up one higher.
  void RenumberParts(std::int32_t id, std::uint8_t mode);
  // Parts, footprints and parameters.
  void ClearParts();

  std::int32_t GetParameterCount() const { return static_cast<std::int32_t>(Parameters.size()); }
  TParameterText* GetParameter(std::int32_t index) const;
  TParameterText* GetLastAddedParameter() const { return LastAddedParameter; }
  void AddParameterCopy(const TParameterText* parameter);
  void ClearParameters();

  std::uint8_t GetFootprintCount() const { return static_cast<std::uint8_t>(FootprintNames.size()); }
  std::uint8_t GetCurrentFootprint() const { return CurrentFootprint; }
  // Appends unless an equal pair (letter case ignored) exists or 255 are held.
  void AddFootprint(std::string_view name, std::string_view second);
  // 1-based; empty for 0 or past the count.
  std::string GetFootprint(std::int32_t index) const;
  std::string GetFootprintSecond(std::int32_t index) const;
  std::string GetCurrentFootprintName() const { return GetFootprint(CurrentFootprint); }
  void SetFootprint(std::int32_t index, std::string_view name);
  // Only an index in 1..count.
  void SetCurrentFootprint(std::uint8_t index);
  void ClearFootprints();

  // MoveBy the difference.
  void SetLocation(const TPoint& point);
  // The location, every part, both texts (linked to the new location) and the parameters.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MoveParametersBy(std::int32_t dx, std::int32_t dy);
  // Every part by 90, 180 or 270 (about its own origin when aboutOwn is 1); location
  // and orientation from the last part; the texts placed beside the current part.
  void Rotate(const TPoint& center, std::int32_t angle, std::uint8_t aboutOwn);
  // Every part mirrored (axis 0 left to right, 1 top to bottom); the location from the
  // last part; the texts placed. The mirrored flag is the caller's.
  void Flip(const TPoint& center, std::uint8_t aboutOwn, std::uint8_t axis);
  // Turns about the own origin by the difference, taken as a quarter turn 90, 180 or 270.
  void SetOrientation(std::int32_t orientation);
  // Parts at (0, 0), texts and parameters moved with them, orientation turned back to 0.
  void NormaliseToLibrary();
  // Where the designator and the comment stand: a turn lays them out anew, so an
  // undone turn puts back the places they had.
  struct TTextPlaces {
    TPoint DesignatorAt{0, 0};
    TPoint CommentAt{0, 0};
  };
  TTextPlaces GetTextPlaces() const { return {Designator.GetLocation(), Comment.GetLocation()}; }
  void SetTextPlaces(const TTextPlaces& places);
  // A whole copy; parts numbered 1..n, a source without parts gives one empty part 1.
  // The id stays.
  void Assign(const TBaseSchComponent* source);

 protected:
  // Designator and comment beside the current part by the orientation, linked to the location.
  void PlaceTexts();

  std::string Description;
  std::vector<std::unique_ptr<TParameterText>> Parameters;
  TParameterText* LastAddedParameter = nullptr;
  std::uint8_t Locked = 0;
  std::string Library;
  std::string LibraryRef;
  std::uint8_t LocalColors = 0;
  TPoint Location{0, 0};
  std::uint8_t LockPins = 0;
  std::uint8_t Mirrored = 0;
  std::int32_t Orientation = 0;
  std::int32_t PartCount = 0;
  std::int32_t CurrentPartNo = 0;
  std::uint8_t ShowAllPins = 0;
  TText Comment;
  TText Designator;
  std::vector<std::string> FootprintNames;    // at most 255
  std::vector<std::string> FootprintSeconds;  // one per name
  std::vector<std::unique_ptr<TPart>> Parts;  // ids 1..n
  TPart* CurrentPart = nullptr;
  std::int32_t LastPartId = 0;
  std::uint8_t CurrentFootprint = 0;  // 1-based; 0 none
};

class TSchComponent : public TBaseSchComponent {
 public:
  // Stores both and hands them to the current part.
  void SetCanvas(platform::Canvas* canvas, const TSchPCBView* view);
  // The component, its texts, every part and every pin.
  void SetSelected(std::uint8_t value);
  std::uint8_t GetHandled() const { return Handled; }
  void SetHandled(std::uint8_t value) { Handled = value; }
  void ResetCheckState();
  void FlagAllPins();
  // Pins of the current part on the old net (letter case ignored; names cut to 63
  // characters) join the new one with the flag.
  void SetPinNetName(std::string_view oldName, std::string_view newName, std::uint8_t flag);

  // The current part's box, with the comment's and the designator's while they are
  // visible and not empty.
  TRect GetBoundRect() const;
  bool Snap(TPoint& point, std::int32_t& pinId, std::int32_t distance, std::uint8_t snapFlag,
            std::uint8_t kind) const;
  // The designator as drawn: with the part's letter (letter 1) or ":n" when the
  // component has more than one part.
  std::string DesignatorShown(std::uint8_t letter) const;
  void Draw(std::uint8_t mode, std::uint8_t letter, std::uint8_t pinFlag);
  void DrawFull(std::uint8_t mode, std::uint8_t showSelected, std::uint8_t showHidden, std::uint8_t override,
                std::uint8_t letter, std::uint8_t textFlag);
  void DrawParameters(std::uint8_t mode, std::uint8_t textFlag);

  void Assign(const TSchComponent* source);
  void Exchange(TSchComponent& other) { ExchangeShapes(*this, other); }

 private:
  void DrawDesignator(std::uint8_t mode, std::uint8_t letter, std::uint8_t textFlag);

  platform::Canvas* Canvas = nullptr;  // borrowed
  const TSchPCBView* View = nullptr;   // borrowed
  std::uint8_t DrawMode = 0;
  std::uint8_t Handled = 0;  // the compiler's and the annotation's mark
};

}  // namespace schematic
