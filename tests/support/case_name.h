#pragma once
// Names for the cases of parameterised suites, so that a listing reads as a table and
// `ctest -R` can pick one case; without them GoogleTest numbers the cases and prints each
// value as a dump of its bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A table whose rows carry their own name.
struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

// A name made of a case's own text: letters and digits are kept and every run of other
// bytes becomes one underscore, so "1.00 U 60" reads 1_00_U_60; an empty text is Empty.
// Texts of thousands of bytes are cut, as a name is for reading.
[[nodiscard]] inline std::string ReadableName(std::string_view text) {
  std::string name;
  for (const char c : text.substr(0, 40)) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept) name += c;
    else if (name.empty() || name.back() != '_') name += '_';
  }
  return name.empty() ? "Empty" : name;
}

// A table whose rows are named by one text of theirs.
template <auto Field>
struct ByText {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return ReadableName(info.param.*Field);
  }
};

// A suite whose parameter is the text itself.
struct ByValue {
  template <class Text>
  std::string operator()(const ::testing::TestParamInfo<Text>& info) const {
    return ReadableName(info.param);
  }
};

// A table whose texts alone would give two rows one name: the row's position goes first.
template <auto Field>
struct ByPositionAndText {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::to_string(info.index) + "_" + ReadableName(info.param.*Field);
  }
};
