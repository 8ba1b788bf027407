#include <gtest/gtest.h>

#include "libraries/footprint/editor/FootprintFilter.h"

namespace fotrel {
namespace {

const std::vector<TFootprintRow> kRows = {
    {"ABC123", "8", "12", "1"}, {"xab-cd", "14", "20", "2"}, {"abXYcd", "3", "5", "3"},
    {"SOP8", "8", "10", "4"},   {"DIP14", "14", "18", "5"},  {"R0805", "2", "4", "6"},
};

std::vector<std::string> Listed(std::string_view pattern) {
  std::vector<std::string> names;
  for (const std::size_t i : FilterFootprintRows(pattern, kRows)) names.push_back(kRows[i].Name);
  return names;
}

TEST(FootprintFilter, PatternsListTheRowsInLibraryOrder) {
  using V = std::vector<std::string>;
  const V all = {"ABC123", "xab-cd", "abXYcd", "SOP8", "DIP14", "R0805"};
  const struct {
    const char* pattern;
    V listed;
  } cases[] = {
      {"", all},
      {"*", all},
      {"**", all},
      // Begins with, any letter case; the end of the text is free.
      {"ab", {"ABC123", "abXYcd"}},
      // A star first: contains.
      {"*AB", {"ABC123", "xab-cd", "abXYcd"}},
      // Begins with AB and holds CD after it.
      {"AB*CD", {"abXYcd"}},
      {"*ab*cd", {"xab-cd", "abXYcd"}},
      // Digits match the pad count when the name does not begin with them.
      {"1", {"xab-cd", "DIP14"}},
      {"8", {"ABC123", "SOP8"}},
      {"*0*5", {"R0805"}},
      {"zz", {}},
      // A later piece must follow the first one's occurrence.
      {"cd*ab", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Listed(c.pattern), c.listed) << "pattern \"" << c.pattern << "\"";
}

TEST(FootprintFilter, CutMatchedPartGivesTheRestAfterTheFirstOccurrence) {
  EXPECT_EQ(CutMatchedPart("ab", "xxABcdab"), "cdab");
  EXPECT_EQ(CutMatchedPart("cd", "abcd"), "");
  EXPECT_EQ(CutMatchedPart("q", "abcd"), "*");
  EXPECT_EQ(CutMatchedPart("", "abcd"), "abcd");
}

}  // namespace
}  // namespace fotrel
