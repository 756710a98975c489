// What the browser control needs of a page engine, shown against both engines: the
// built-in one over HTTP and the real desktop's web engine, on pages served on loopback.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/exceptions.h"
#include "tests/net/closed_port.h"
#include "tests/desktops/qt/engine_harness.h"
#include "tests/desktops/qt/page_server.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct PageCase {
  const char* name;
  std::string path;                      // empty: a loopback port where nothing listens
  std::string shown_before;              // a page shown before this one, if any
  std::vector<std::string> frame_paths;  // the frames that complete, in any order
  std::optional<std::string> body_text;  // nothing: a document without a body
  Fields fields;                         // the INPUT fields, in document order
  bool is_page = true;                   // false: a reply for a viewer, not a page
};

struct ContractCase {
  EngineKind engine;
  PageCase page;
};


void PrintTo(const ContractCase& c, std::ostream* out) { *out << EngineName(c.engine) << c.page.name; }

const PageCase kPages[] = {
    {"PageWithFieldsInItsUndeclaredCharset", "/fields", "", {}, "Hello \u4F60\u597D",
     {{"client_new_msg", "3"}, {"client_exit", "0"}}},
    {"FramesCompleteBeforeThePage", "/frames", "", {"/frame/a", "/frame/b"}, "Top", {}},
    {"RefusedConnectionShowsAnEmptyPageNotThePreviousOne", "", "/fields", {}, "", {}},
    {"ReplyThatIsNoPageShowsAViewer", "/picture", "", {}, std::nullopt, {}, false},
};

class EngineContract : public ::testing::TestWithParam<ContractCase> {
 protected:
  std::string Url(const std::string& path) {
    return path.empty() ? "http://127.0.0.1:" + std::to_string(closed.Port()) + "/fields" : server.Url(path);
  }

  PageServer server;
  ClosedPort closed;
  LoopDesktop desktop;
  EngineHarness harness{GetParam().engine, desktop, std::chrono::milliseconds(2000)};
};

TEST_P(EngineContract, CompletesFramesFirstAndShowsThePageAsTheProgramReadsIt) {
  const PageCase& page = GetParam().page;
  BrowserEngine& engine = harness.Engine();
  EXPECT_EQ(engine.Document(), nullptr) << "no page has completed yet";
  if (!page.shown_before.empty()) {
    ASSERT_TRUE(harness.Load(server.Url(page.shown_before)));
    harness.ForgetCompletions();
  }

  const std::string url = Url(page.path);
  engine.Navigate(url);
  EXPECT_TRUE(engine.Busy());
  ASSERT_TRUE(desktop.RunUntil([&] { return !engine.Busy(); }, 20'000)) << "the page never completed";
  // Late reports of the same load would show up here.
  desktop.RunFor(200);

  const std::vector<Completion>& heard = harness.Completions();
  ASSERT_EQ(heard.size(), page.frame_paths.size() + 1);
  EXPECT_TRUE(heard.back().top);
  EXPECT_EQ(heard.back().url, url);
  EXPECT_FALSE(heard.back().busy) << "the load is over before the listener hears of it";
  std::multiset<std::string> frame_urls;
  std::set<IDispatch*> frame_objects;
  for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
    EXPECT_FALSE(heard[i].top) << "the page completed before its frame " << i;
    EXPECT_TRUE(heard[i].busy);
    EXPECT_NE(heard[i].frame, nullptr);
    EXPECT_NE(heard[i].frame, engine.Document());
    frame_urls.insert(heard[i].url);
    frame_objects.insert(heard[i].frame);
  }
  std::multiset<std::string> expected_frames;
  for (const std::string& path : page.frame_paths) expected_frames.insert(server.Url(path));
  EXPECT_EQ(frame_urls, expected_frames) << "each frame completes once";
  EXPECT_EQ(frame_objects.size(), page.frame_paths.size()) << "each frame has its own object";

  IDispatch* document = engine.Document();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(BodyText(document), page.body_text);
  if (!page.is_page) {
    EXPECT_THROW((void)Variant(document).OlePropertyGet("all"), EOleException);
    EXPECT_THROW((void)Variant(document).OlePropertyGet("body"), EOleException);
    return;
  }
  EXPECT_EQ(InputFields(document), page.fields);
  if (page.fields.empty()) return;
  // The program resets a raised field, and the next walk reads it at rest.
  const FieldPass pass = AccessField(document, u"client_new_msg", u"0");
  EXPECT_EQ(pass.read, "3");
  EXPECT_EQ(pass.after, "0");
  EXPECT_EQ(AccessField(document, u"client_new_msg", u"0").read, "0");
}

std::vector<ContractCase> AllCases() {
  std::vector<ContractCase> cases;
  for (const EngineKind engine : {EngineKind::ekBuiltIn, EngineKind::ekQt}) {
    for (const PageCase& page : kPages) cases.push_back({engine, page});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, EngineContract, ::testing::ValuesIn(AllCases()), [](const auto& param_info) {
  return std::string(EngineName(param_info.param.engine)) + param_info.param.page.name;
});

class EngineNavigation : public ::testing::TestWithParam<EngineKind> {
 protected:
  PageServer server;
  LoopDesktop desktop;
  EngineHarness harness{GetParam(), desktop, std::chrono::milliseconds(2000)};
};

TEST_P(EngineNavigation, ANewNavigationMakesTheLoadUnderWayStale) {
  BrowserEngine& engine = harness.Engine();
  engine.Navigate(server.Url("/held"));
  desktop.RunFor(100);
  ASSERT_TRUE(harness.Load(server.Url("/fields")));
  server.Release();
  desktop.RunFor(500);
  ASSERT_EQ(harness.Completions().size(), 1u);
  EXPECT_EQ(harness.Completions()[0].url, server.Url("/fields"));
  EXPECT_FALSE(engine.Busy());
  EXPECT_EQ(InputFields(engine.Document()), (Fields{{"client_new_msg", "3"}, {"client_exit", "0"}}));
}

TEST_P(EngineNavigation, ARoutedHostIsServedFromLoopbackUnderItsOwnName) {
  harness.Route("sms.example.com", "127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(harness.Load("http://sms.example.com/fields"));
  EXPECT_EQ(harness.Completions().back().url, "http://sms.example.com/fields");
  EXPECT_EQ(InputFields(harness.Engine().Document()), (Fields{{"client_new_msg", "3"}, {"client_exit", "0"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineNavigation, ::testing::Values(EngineKind::ekBuiltIn, EngineKind::ekQt),
                         [](const auto& param_info) { return std::string(EngineName(param_info.param)); });

}  // namespace
