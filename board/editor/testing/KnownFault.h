#pragma once
// A scenario that a known fault of the editor makes fail today stays in the
// tests, marked with the fault's words:
//
//   TEST(RouteScenario, ThreeCornersManualPrevent) {
//     SCENARIO_KNOWN_FAULT("a route cannot go on past a corner", [&] { RouteThreeCorners(...); });
//   }
//
// The body (a lambda, so that a fatal assertion leaves only the body) runs
// with its failures caught: while it fails, the test passes and notes the
// fault; once it passes, the test fails and asks for the marker to be taken off
// (the fault is mended). A body that crashes cannot be caught this way: such a
// scenario runs as a death test or is skipped with the fault's words.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace board::testing {

// Runs `body` with its failures held back; the first failure's text, or empty
// when the body passed.
template <class Body>
std::string RunCatchingFailures(const Body& body) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    body();
  }
  for (int i = 0; i < results.size(); ++i)
    if (results.GetTestPartResult(i).failed()) {
      const std::string text = results.GetTestPartResult(i).message();
      return text.empty() ? std::string("(a failure without a message)") : text;
    }
  return {};
}

}  // namespace board::testing

#define SCENARIO_KNOWN_FAULT(words, body)                                                                   \
  do {                                                                                                      \
    const std::string scenario_failure_ = ::board::testing::RunCatchingFailures(body);                      \
    if (scenario_failure_.empty())                                                                          \
      ADD_FAILURE() << "the known fault \"" << (words) << "\" no longer shows: take the marker off";        \
    else                                                                                                    \
      std::cout << "[ KNOWN FAULT ] " << (words) << "\n    first failure: "                                 \
                << scenario_failure_.substr(0, scenario_failure_.find('\n')) << "\n";                       \
  } while (0)
