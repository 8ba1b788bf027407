/*
 * Keeps one process-wide service pointer in an atomic and routes pointer moves through it; the
 * recording service appends each point it is given to a list and remembers the last.
 */
#include "platform/CursorService.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<CursorService*> g_service{nullptr};

}  // namespace

CursorService* SetCursorService(CursorService* service) { return g_service.exchange(service); }

CursorService* CurrentCursorService() { return g_service.load(); }

void SetCursorPos(std::int32_t x, std::int32_t y) {
  if (CursorService* service = g_service.load()) service->SetPos(x, y);
}

void RecordedCursorService::SetPos(std::int32_t x, std::int32_t y) {
  pos_ = {x, y};
  moves_.push_back(pos_);
}

void RecordedCursorService::Clear() {
  pos_ = {0, 0};
  moves_.clear();
}

}  // namespace platform
