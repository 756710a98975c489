// The machine the scenario sets up around the program: the registry key of the account,
// the settings file next to the executable, and the store as the driver prints it.
// Scenario texts are UTF-8, so those with Chinese in them are written as u8 literals.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/text.h"
#include "tests/tools/scenario_run.h"
#include "tools/sim/temp_folder.h"
#include "tests/support/case_name.h"

namespace {

TEST(Store, IsEmptyOnAFreshMachine) {
  const ScenarioRun run = RunScenarioText("store\n");
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0], R"({"event":"store","registry":null,"ini":null})");
  EXPECT_EQ(run.code, 0);
}

TEST(Store, ShowsTheAccountKeyAndTheSettingsFile) {
  const ScenarioRun run = RunScenarioText(
      "registry set UserId 10001\nregistry set Password  \nregistry setdword AutoRun 1\n" +
      U8(u8"ini [ACCOUNT]\\nUserId=张三\nstore\nregistry clear\nstore\n"));
  const auto stores = run.Events("store");
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0],
            TranscriptEvent(U8(u8R"({"event":"store","registry":{"UserId":"10001","Password":" ","AutoRun":1},)"
                               u8R"("ini":"[ACCOUNT]\nUserId=张三"})")));
  EXPECT_TRUE(stores[1].Value("registry").is_null());
}

TEST(Registry, DeniedSendsTheProgramsAccountToTheSettingsFile) {
  const ScenarioRun run = RunScenarioText(
      "registry deny\npage client_get_param 1.00|http://example.org/update|60\nstart\nlatency 60000\n"
      "type sEdit1 10001\ntype sEdit2 pw\ncheck sCheckBox1 on\nclick sBitBtn1\nstore\n");
  const auto stores = run.Events("store");
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_TRUE(stores[0].Value("registry").is_null());
  EXPECT_NE(stores[0].Text("ini").find("UserId=10001"), std::string::npos) << stores[0];
}

TEST(Ini, WritesTheSettingsFileInTheProgramsCodePageIntoTheExecutableFolder) {
  const TempFolder folder;
  const ScenarioRun run = RunScenarioText("exe " + folder.Path() + U8(u8"\nini [ACCOUNT]\\nUserId=张三\n"));
  ASSERT_EQ(run.code, 0);
  std::ifstream file(folder.Path() + "config.ini", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str(), "[ACCOUNT]\nUserId=张三");  // narrow literals are code-page-936 bytes here
}

TEST(Exe, AFolderWithChineseInItsNameIsWhereTheProgramWritesItsSettings) {
  const TempFolder base;
  const std::string folder = base.Path() + U8(u8"翔羚 设置");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const ScenarioRun run = RunScenarioText(
      "registry deny\nexe " + folder + "\npage client_get_param 1.00|http://example.org/update|60\nstart\n"
      "latency 60000\ntype sEdit1 10001\ntype sEdit2 pw\ncheck sCheckBox1 on\nclick sBitBtn1\nstore\n");
  ASSERT_TRUE(run.Events("script_error").empty()) << run.Events("script_error").front();
  std::ifstream file(folder + "/config.ini", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  EXPECT_NE(bytes.str().find("UserId=10001"), std::string::npos) << bytes.str();
  EXPECT_EQ(run.Count("store", {Within("ini", "UserId=10001")}), 1);
  // Nothing landed in a folder of another name beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.Path()), std::filesystem::directory_iterator()), 1);
}

// Opens the FIFO's other end after a while, should the driver wait on it, so that a driver
// that does cannot hold the test for ever; the test then fails on what the run printed.
class FifoRelease final {
 public:
  explicit FifoRelease(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; })) return;
      released_ = open(path_.c_str(), O_RDWR | O_NONBLOCK);
    });
  }
  ~FifoRelease() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
    if (released_ >= 0) close(released_);
  }
  FifoRelease(const FifoRelease&) = delete;
  FifoRelease& operator=(const FifoRelease&) = delete;

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  int released_ = -1;
  std::thread thread_;
};

struct OddSettingsFileCase {
  const char* name;
  const char* command;
  bool fifo;  // otherwise a folder
};

void PrintTo(const OddSettingsFileCase& c, std::ostream* out) { *out << c.name; }

class OddSettingsFile : public ::testing::TestWithParam<OddSettingsFileCase> {};

TEST_P(OddSettingsFile, IsAScriptErrorAndNeverAWait) {
  const OddSettingsFileCase& c = GetParam();
  const TempFolder folder;
  const std::string path = folder.Path() + "config.ini";
  ASSERT_EQ(c.fifo ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700), 0);
  const FifoRelease release(c.fifo ? path : std::string("/nonexistent"));
  const ScenarioRun run = RunScenarioText("exe " + folder.Path() + "\n" + c.command + "\n");
  EXPECT_EQ(run.code, kScriptErrorCode);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.Count("script_error", {{"line", 2}, Within("message", path + " is not a regular file")}), 1)
      << run.lines.back();
}

INSTANTIATE_TEST_SUITE_P(Cases, OddSettingsFile,
                         ::testing::Values(OddSettingsFileCase{"StoreOfAFifo", "store", true},
                                           OddSettingsFileCase{"IniIntoAFifo", "ini [ACCOUNT]", true},
                                           OddSettingsFileCase{"StoreOfAFolder", "store", false},
                                           OddSettingsFileCase{"IniIntoAFolder", "ini [ACCOUNT]", false}),
                         ByCaseName());

}  // namespace
