// The service's request log stays bounded however it is flooded.

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/service/request_log.h"
#include "tests/support/case_name.h"

namespace {

TEST(RequestLog, LongTextsAreCutAndSayHowLongTheyWere) {
  RequestLog log;
  LoggedRequest entry;
  entry.path = "/p";
  entry.raw_query = std::string(600, 'r');
  entry.query = {{"k", std::string(RequestLog::kMaxText, 'v')}};
  log.Add(entry);
  const LoggedRequest& kept = log.Entries().back();
  EXPECT_EQ(kept.raw_query, std::string(RequestLog::kMaxText, 'r') + "...(600 bytes)");
  EXPECT_EQ(kept.query.at(0).second, std::string(RequestLog::kMaxText, 'v'));
}

TEST(RequestLog, TheOldestEntriesGiveWay) {
  RequestLog log;
  for (std::size_t i = 0; i <= RequestLog::kCapacity; ++i) {
    LoggedRequest entry;
    entry.path = "/" + std::to_string(i);
    log.Add(entry);
  }
  EXPECT_EQ(log.Entries().size(), RequestLog::kCapacity);
  EXPECT_EQ(log.Entries().front().path, "/1");
}

TEST(RequestLog, ParametersBeyondTheFirstFewAreOnlyCounted) {
  RequestLog log;
  LoggedRequest entry;
  for (int i = 0; i < 2000; ++i) entry.query.emplace_back("k" + std::to_string(i), "v");
  log.Add(entry);
  const auto& kept = log.Entries().back().query;
  ASSERT_EQ(kept.size(), RequestLog::kMaxParams + 1);
  EXPECT_EQ(kept[RequestLog::kMaxParams - 1].first, "k" + std::to_string(RequestLog::kMaxParams - 1));
  EXPECT_EQ(kept.back(), (std::pair<std::string, std::string>{"...", std::to_string(2000 - RequestLog::kMaxParams) +
                                                                          " more"}));
}

struct FloodCase {
  const char* name;
  char filler;  // control bytes take six times their size in a JSON line
};

void PrintTo(const FloodCase& c, std::ostream* out) { *out << c.name; }

class RequestLogFlood : public ::testing::TestWithParam<FloodCase> {};

// The largest requests the server lets through, thousands of them: the log's lines stay
// within its size, and the newest request is always among them.
TEST_P(RequestLogFlood, KeepsTheNewestRequestsWithinItsSize) {
  RequestLog log;
  const std::string text(8192, GetParam().filler);
  std::size_t largest_line = 0;
  for (int i = 0; i < 2500; ++i) {
    LoggedRequest entry;
    entry.path = "/" + std::to_string(i) + text;
    entry.raw_query = text;
    for (int k = 0; k < 100; ++k) entry.query.emplace_back(text, text);
    entry.answer = text;
    largest_line = std::max(largest_line, log.Add(std::move(entry)).size());
  }
  const std::string lines = log.Lines();
  EXPECT_LE(lines.size(), RequestLog::kMaxBytes);
  EXPECT_LT(largest_line * 4, RequestLog::kMaxBytes);  // several of the largest entries fit
  ASSERT_GE(log.Entries().size(), 4u);
  EXPECT_TRUE(log.Entries().back().path.starts_with("/2499")) << log.Entries().back().path.substr(0, 10);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), static_cast<std::ptrdiff_t>(log.Entries().size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestLogFlood,
                         ::testing::Values(FloodCase{"PlainText", 'x'}, FloodCase{"ControlBytes", '\x01'}),
                         ByCaseName());

TEST(RequestLog, EachEntryIsOneJsonLine) {
  LoggedRequest entry;
  entry.path = "/x";
  entry.raw_query = "a=%0A";
  entry.query = {{"a", "\n"}};
  entry.status = 500;
  entry.answer = "FALSE|\"";
  entry.fault = "status500";
  EXPECT_EQ(LogLine(entry), R"({"event":"request","path":"/x","raw":"a=%0A","query":{"a":"\n"},"status":500,)"
                            R"("answer":"FALSE|\"","fault":"status500"})");
}

}  // namespace
