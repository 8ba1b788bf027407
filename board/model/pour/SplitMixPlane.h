#pragma once
// Split and mixed plane regions: closed contours on a layer, each tied to one net,
// and the board's list of them. The pour treats the planes as obstacles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoTypes.h"

namespace board {

class TNetClass;

class TPCBSplitMixPlane : public TPCBBoardOutLine {
 public:
  TPCBSplitMixPlane() = default;

  // The contour, net id, layer, net name and remap mark. Nothing for nil.
  void Assign(const TPCBSplitMixPlane* source);

  std::int32_t GetNetId() const { return NetId; }
  std::int32_t GetLayer() const { return Layer; }
  const std::string& GetNetName() const { return NetName; }
  std::uint8_t GetRemapMark() const { return RemapMark; }
  void SetNetId(std::int32_t value);
  void SetLayer(std::int32_t value);
  // Stores the name only when it differs without regard to letter case.
  void SetNetName(const std::string& value);
  void SetRemapMark(std::uint8_t value);

  // Draws the contour when its layer exists, is in use and is shown.
  void Draw(std::uint8_t mode, std::uint8_t skipSelected) const;
  // Hit inside its polygon, else within tolerance plus its width of its elements;
  // the pour's click rule decides.
  void SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance, std::vector<TPCBBoardOutLine*>& list,
                std::uint8_t toggle);

 private:
  std::int32_t NetId = 0;
  std::int32_t Layer = 0;
  std::string NetName;
  std::uint8_t RemapMark = 0;  // set while planes move between layers: each moves once
};

class TSplitMixPlaneSystem {
 public:
  TSplitMixPlaneSystem() = default;
  TSplitMixPlaneSystem(const TSplitMixPlaneSystem&) = delete;
  TSplitMixPlaneSystem& operator=(const TSplitMixPlaneSystem&) = delete;
  ~TSplitMixPlaneSystem();

  // Appends a copy numbered with the incremented counter. Nothing for nil.
  void AddPlane(const TPCBSplitMixPlane* plane);
  void DeletePlane(std::int32_t number);
  // Removes the plane at the index without freeing it; the caller owns it afterwards.
  std::unique_ptr<TPCBSplitMixPlane> RemovePlaneAt(std::int32_t index);
  TPCBSplitMixPlane* FindPlane(std::int32_t number) const;
  TPCBSplitMixPlane* GetPlane(std::int32_t index) const;
  std::int32_t GetPlaneCount() const { return static_cast<std::int32_t>(Planes.size()); }
  std::int32_t GetCounter() const { return Counter; }
  // Empties the list and adds every plane of the net id (every plane with `all` 1).
  void CollectByNet(std::vector<TPCBSplitMixPlane*>& list, std::int32_t netId, std::uint8_t all) const;
  // Planes on `from` not yet marked move to `to` and are marked.
  void RemapLayer(std::int32_t from, std::int32_t to);
  void SetRemapMarks(std::uint8_t value);
  void DrawAll(std::uint8_t mode, std::uint8_t skipSelected) const;
  // The planes on the current layer (none for a current layer code below 0).
  void DrawOnCurrentLayer(std::uint8_t mode, std::uint8_t skipSelected) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance, std::vector<TPCBBoardOutLine*>& list,
                std::uint8_t toggle);
  // Re-ties the planes to the nets of "All Nets" by name: a plane whose net is missing
  // (or is the no-net) takes the no-net's id and name. Nothing when the class has no
  // no-net (id 0). The planes are numbered 1..n and the counter becomes n.
  void UpdateNetIdsByName(const TNetClass* allNets);
  // The same by id: a plane takes the name of its net, or, when that is missing (or
  // is the no-net), the no-net's id and name if the class has it.
  void UpdateNetNamesById(const TNetClass* allNets);

 private:
  // Numbers the planes 1..n in list order; the counter becomes n.
  void Renumber();

  std::int32_t Counter = 0;  // the last number a plane was given
  std::vector<std::unique_ptr<TPCBSplitMixPlane>> Planes;
};

}  // namespace board
