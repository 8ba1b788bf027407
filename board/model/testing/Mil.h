#pragma once
// The tests' unit, one for every fixture: a mil in board units.

#include <cstdint>

namespace board {
namespace {

constexpr std::int32_t kMil = 10000;

}  // namespace
}  // namespace board
