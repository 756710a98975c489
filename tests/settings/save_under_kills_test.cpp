// A save is one record even when the process dies in the middle of it: a child process
// saves two accounts by turns and is killed at random moments; after every kill the store
// holds one whole save, and the next save clears what the killed one left behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/file_hive.h"
#include "tests/settings/account_scenario.h"

namespace {

namespace fs = std::filesystem;

struct Account {
  const char* userId;
  const char* password;
  const char* autoRun;
};

// Two saves that differ in every item, so that any mix of them shows.
constexpr Account kFirst{"13900001111", "0cc175b9c0f1b6a831c399e269772661", "1"};
constexpr Account kSecond{"13922223333", "", "0"};

constexpr int kKills = 300;
// The longest a child runs before it is killed. Long enough for many saves, so the kills
// fall at every point of one.
constexpr useconds_t kLongestRunUs = 3000;

enum class Store { stSettingsFile, stRegistryFile };

struct StoreCase {
  const char* name;
  Store store;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class SaveUnderKills : public AccountScenario, public ::testing::WithParamInterface<StoreCase> {
 protected:
  void SetUp() override {
    AccountScenario::SetUp();
    if (GetParam().store == Store::stSettingsFile) {
      desktop.Hive().SetDenied(true);
      stored_ = ConfigFile();
    } else {
      stored_ = folder_ / "registry.txt";
      hive_ = std::make_unique<FileHive>(stored_.string());
      desktop.SetRegistry(hive_.get());
    }
    StartCurrent();
  }
  void TearDown() override {
    AccountScenario::TearDown();
    desktop.SetRegistry(nullptr);
  }

  void Save(const Account& account) { Inspect().SaveAccount(account.userId, account.password, account.autoRun); }

  // Starts a child that saves the two accounts by turns for ever, and returns once it runs.
  pid_t StartSaving() {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      const char started = 1;
      if (::write(ready[1], &started, 1) != 1) ::_exit(1);
      try {
        for (;;) {
          Save(kSecond);
          Save(kFirst);
        }
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(ready[1]);
    char started = 0;
    // A child that fails before it starts closes the pipe, so this never waits for long.
    if (child > 0 && ::read(ready[0], &started, 1) != 1) started = 0;
    ::close(ready[0]);
    return started == 1 ? child : -1;
  }

  [[nodiscard]] std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
  [[nodiscard]] std::string StoredBytes() const {
    std::ifstream in(stored_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path stored_;
  std::unique_ptr<FileHive> hive_;
};

TEST_P(SaveUnderKills, EveryKillLeavesOneWholeSaveAndTheNextSaveClearsItsLeftovers) {
  // The store's bytes after each of the two saves; the second save comes last, so the
  // store starts out holding the first.
  Save(kSecond);
  const std::string second = StoredBytes();
  Save(kFirst);
  const std::string first = StoredBytes();
  ASSERT_NE(first, second);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<useconds_t> run_for(0, kLongestRunUs);
  int interrupted = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = StartSaving();
    ASSERT_GT(child, 0) << "the saving child did not start";
    ::usleep(run_for(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;

    const std::string bytes = StoredBytes();
    ASSERT_TRUE(bytes == first || bytes == second) << "after kill " << kill << " the store holds:\n" << bytes;
    if (FolderEntries().size() > 1) ++interrupted;
  }
  // Without kills inside a save the test would show nothing.
  EXPECT_GT(interrupted, 0);
  RecordProperty("kills_inside_a_save", interrupted);

  Save(kSecond);
  EXPECT_EQ(StoredBytes(), second);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{stored_.filename().string()});
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveUnderKills,
                         ::testing::Values(StoreCase{"SettingsFile", Store::stSettingsFile},
                                           StoreCase{"RegistryFile", Store::stRegistryFile}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
