#pragma once
// The object filter: which kinds of board objects selection may pick. Each
// switch is a byte, 1 = objects of that kind may be picked; the per-layer
// Selectable flags of the bound layer stack complete the filter.

#include <cstdint>

namespace board {

class TLayerStack;

// One switch per graphic primitive kind.
class TPlanarFilter {
 public:
  TPlanarFilter();

  // Each stores only a different value.
  void SetText(std::uint8_t value);
  void SetArc(std::uint8_t value);
  void SetCircle(std::uint8_t value);
  void SetLine(std::uint8_t value);
  void SetRectangle(std::uint8_t value);
  void SetPolygon(std::uint8_t value);

  std::uint8_t GetText() const { return Text; }
  std::uint8_t GetArc() const { return Arc; }
  std::uint8_t GetCircle() const { return Circle; }
  std::uint8_t GetLine() const { return Line; }
  std::uint8_t GetRectangle() const { return Rectangle; }
  std::uint8_t GetPolygon() const { return Polygon; }

  // All six to 1, or all six to 0.
  void EnableAll();
  void DisableAll();

 protected:
  std::uint8_t Text = 1;
  std::uint8_t Arc = 1;
  std::uint8_t Circle = 1;
  std::uint8_t Line = 1;
  std::uint8_t Rectangle = 1;
  std::uint8_t Polygon = 1;
};

// Adds the switches of the other object kinds and the layer stack, which it
// refers to and never frees.
class TFigFilter : public TPlanarFilter {
 public:
  TFigFilter();

  // Everything 1 but NetEn and ConnectionEn, which are 0; the primitive switches are kept.
  void SetDefaults();

  // Each stores only a different value.
  void SetDesignatorEn(std::uint8_t value);
  void SetCommentEn(std::uint8_t value);
  void SetPadEn(std::uint8_t value);
  void SetViaEn(std::uint8_t value);
  void SetComponentEn(std::uint8_t value);
  void SetTraceEn(std::uint8_t value);
  void SetCopperEn(std::uint8_t value);
  void SetSigFlyEn(std::uint8_t value);
  void SetNetEn(std::uint8_t value);
  void SetConnectionEn(std::uint8_t value);
  void SetDimensionEn(std::uint8_t value);
  void SetKeepoutEn(std::uint8_t value);
  void SetShapeEn(std::uint8_t value);

  std::uint8_t GetDesignatorEn() const { return DesignatorEn; }
  std::uint8_t GetCommentEn() const { return CommentEn; }
  std::uint8_t GetPadEn() const { return PadEn; }
  std::uint8_t GetViaEn() const { return ViaEn; }
  std::uint8_t GetComponentEn() const { return ComponentEn; }
  std::uint8_t GetTraceEn() const { return TraceEn; }
  std::uint8_t GetCopperEn() const { return CopperEn; }
  std::uint8_t GetSigFlyEn() const { return SigFlyEn; }
  std::uint8_t GetNetEn() const { return NetEn; }
  std::uint8_t GetConnectionEn() const { return ConnectionEn; }
  std::uint8_t GetDimensionEn() const { return DimensionEn; }
  std::uint8_t GetKeepoutEn() const { return KeepoutEn; }
  std::uint8_t GetShapeEn() const { return ShapeEn; }

  // A nil stack is ignored: the filter keeps the one it had.
  void SetLayerStack(TLayerStack* stack);
  TLayerStack* GetLayerStack() const { return LayerStack; }

  // Every switch 1 except NetEn and ConnectionEn (0); the six primitives 1.
  void SelectAnything();
  // All thirteen switches and the six primitives 0.
  void SelectNothing();
  // PadEn, ViaEn, TraceEn, SigFlyEn, ConnectionEn and NetEn 1; the rest kept.
  void EnableRouting();

  // All switches; the layer stack is not copied. Nothing for nil.
  void Assign(const TFigFilter* source);

 private:
  std::uint8_t DesignatorEn = 1;
  std::uint8_t CommentEn = 1;
  std::uint8_t PadEn = 1;
  std::uint8_t ViaEn = 1;
  std::uint8_t ComponentEn = 1;
  std::uint8_t TraceEn = 1;
  std::uint8_t CopperEn = 1;
  std::uint8_t SigFlyEn = 1;
  std::uint8_t NetEn = 0;
  std::uint8_t ConnectionEn = 0;
  std::uint8_t DimensionEn = 1;
  std::uint8_t KeepoutEn = 1;
  std::uint8_t ShapeEn = 1;
  TLayerStack* LayerStack = nullptr;  // not owned
};

}  // namespace board
