#pragma once
// Rule scopes and clearance rules linked to nets, shared by the check tests.

#include <memory>
#include <string>
#include <vector>

#include "board/model/nets/SingleNet.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/RuteObject.h"

namespace board {
namespace {

// A scope of the kind naming the identifier (as net, class or component).
TRuteObject Scope(std::uint8_t kind, std::int32_t id = 0) {
  TRuteObject s;
  s.SetKind(kind);
  s.SetNetId(id);
  s.SetNetClassId(id);
  s.SetComponentId(id);
  s.SetCompClassId(id);
  return s;
}

// Clearance rules the test keeps, each linked to a net as the binding would.
struct ClearanceRules {
  std::vector<std::unique_ptr<TClearance>> List;

  void Link(TSingleNet* net, const TRuteObject& first, const TRuteObject& second, std::int32_t gap,
            std::uint8_t enabled = 1) {
    List.push_back(std::make_unique<TClearance>());
    TClearance* r = List.back().get();
    r->SetName("Clearance" + std::to_string(List.size()));
    r->GetFirstScope()->Assign(&first);
    r->GetSecondScope()->Assign(&second);
    r->SetGap(gap);
    r->SetEnabled(enabled);
    net->AddClearance(r);
  }
};

}  // namespace
}  // namespace board
