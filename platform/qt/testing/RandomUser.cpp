#include "platform/qt/testing/RandomUser.h"

namespace platform::testing {

std::uint64_t RandomUserRng::Next() {
  State += 0x9e3779b97f4a7c15ull;
  std::uint64_t z = State;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int RandomUserRng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

std::int64_t RandomUserRng::Between(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

std::string RandomUserTarget::Differences(const std::string& before, const std::string& after) {
  return before == after ? std::string() : std::string("the documents differ");
}

std::string StepLine(const RandomUserStep&) { return {}; }
std::optional<RandomUserStep> ParseStep(std::string_view) { return std::nullopt; }
bool WriteScript(const RandomUserScript&, const std::string&) { return false; }
std::optional<RandomUserScript> ReadScript(const std::string&, std::string*) { return std::nullopt; }
std::string RandomUserReport::Table() const { return {}; }
RandomUserReport RunRandomUser(RandomUserTarget&, const RandomUserOptions&) { return {}; }
std::optional<RandomUserFinding> ReplayScript(RandomUserTarget&, const RandomUserScript&) { return std::nullopt; }
RandomUserScript ShrinkScript(const RandomUserScript& script, const std::function<std::string(const RandomUserScript&)>&) {
  return script;
}
std::function<std::string(const RandomUserScript&)> ChildReplay(const std::string&, const std::string&) {
  return [](const RandomUserScript&) { return std::string(); };
}
void RandomUserFixedSeeds(const std::function<std::unique_ptr<RandomUserTarget>()>&, const std::vector<std::uint64_t>&, int) {}
void RandomUserRegressions(const std::function<std::unique_ptr<RandomUserTarget>()>&, const std::string&) {}
void RandomUserReplayFromEnvironment(const std::function<std::unique_ptr<RandomUserTarget>()>&) {}
void RandomUserExploreFromEnvironment(const std::function<std::unique_ptr<RandomUserTarget>()>&, const std::string&) {}

}  // namespace platform::testing
