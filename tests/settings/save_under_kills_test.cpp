// A save is one record even when the process dies in the middle of it: a child process
// saves two accounts by turns and is killed at a random point of a save; after every kill
// the store holds one whole save, what the killed one left behind is readable by its owner
// only, even when the store was open to others, and the next save clears it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "desktops/linux/file_hive.h"
#include "tests/settings/account_scenario.h"
#include "tests/support/case_name.h"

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

// The child tells the parent through a pipe where it is, a byte at a time. Once it is
// dead, the last byte it sent says whether the kill fell inside a save.
constexpr char kSaveBegins = 'b';
constexpr char kSaveEnds = 'e';

// The kills stop once this many fell inside a save. A kill waits until its child is saving,
// however long the child takes to get there, so only the rare kill between two saves misses,
// and the limit on all kills is there only so that a broken child cannot keep the test going.
constexpr int kKillsInsideASave = 100;
constexpr int kMostKills = 5 * kKillsInsideASave;

struct SavingChild {
  pid_t pid = -1;
  int signals = -1;          // the read end of the child's pipe
  std::int64_t startUs = 0;  // from its fork to the beginning of its second save
};

// <chrono> cannot be taken into a build for code page 936, so the clock is the system's.
std::int64_t MonotonicUs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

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

  // Starts a child that saves the two accounts by turns for ever, each save between a
  // kSaveBegins and a kSaveEnds, and returns once its second save has begun; none when the
  // child failed.
  std::optional<SavingChild> StartSaving() {
    std::array<int, 2> pipe_ends{};
    if (::pipe(pipe_ends.data()) != 0) return std::nullopt;
    const int signals = pipe_ends[0];
    const int signalling = pipe_ends[1];
    const std::int64_t forked_at = MonotonicUs();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(signals);
      const auto tell = [signalling](char signal) {
        if (::write(signalling, &signal, 1) != 1) ::_exit(1);
      };
      try {
        for (;;) {
          for (const Account* account : {&kSecond, &kFirst}) {
            tell(kSaveBegins);
            Save(*account);
            tell(kSaveEnds);
          }
        }
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(signalling);
    if (pid < 0) {
      ::close(signals);
      return std::nullopt;
    }
    SavingChild child{pid, signals};
    // A child that fails closes the pipe, so no read here waits for long.
    const bool started =
        NextSignal(signals) == kSaveBegins && NextSignal(signals) == kSaveEnds && NextSignal(signals) == kSaveBegins;
    child.startUs = MonotonicUs() - forked_at;
    if (started) return child;
    StopSaving(child);
    return std::nullopt;
  }

  // Kills the child and reaps it; true when the kill fell inside a save.
  static bool StopSaving(const SavingChild& child) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(child.pid, &status, 0) == child.pid;
    EXPECT_TRUE(reaped && WIFSIGNALED(status)) << "the child stopped by itself with status " << status;
    // The last byte read before is the beginning of a save.
    char last = kSaveBegins;
    for (char signal = NextSignal(child.signals); signal != 0; signal = NextSignal(child.signals)) last = signal;
    ::close(child.signals);
    return last == kSaveBegins;
  }

  // The next byte from the child, or 0 once its pipe is closed.
  static char NextSignal(int signals) {
    char signal = 0;
    ssize_t got = 0;
    do {
      got = ::read(signals, &signal, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? signal : 0;
  }

  [[nodiscard]] std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
  [[nodiscard]] static mode_t ModeOf(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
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
  int kills = 0;
  int inside = 0;
  int leftovers = 0;
  while (inside < kKillsInsideASave && kills < kMostKills) {
    // A store left open to others by hand: no copy of it that a save makes may be.
    ASSERT_EQ(::chmod(stored_.c_str(), 0644), 0);
    const std::optional<SavingChild> child = StartSaving();
    ASSERT_TRUE(child) << "the saving child did not get through its first save";
    // The child's start took at least one whole save, and the later saves are quicker than
    // the first (no more pages to copy from the parent), so a wait up to that long lands
    // anywhere in a save, in the one just begun or in one of the next, however slow the machine.
    std::uniform_int_distribution<std::int64_t> wait_us(0, child->startUs);
    ::usleep(static_cast<useconds_t>(wait_us(random)));
    if (StopSaving(*child)) ++inside;
    ++kills;

    const std::string bytes = StoredBytes();
    ASSERT_TRUE(bytes == first || bytes == second) << "after kill " << kills << " the store holds:\n" << bytes;
    bool left = false;
    for (const std::string& name : FolderEntries()) {
      if (name == stored_.filename().string()) continue;
      left = true;
      EXPECT_EQ(ModeOf(folder_ / name), 0600u) << name << " after kill " << kills;
    }
    if (left) ++leftovers;
  }
  RecordProperty("kills", kills);
  RecordProperty("kills_inside_a_save", inside);
  RecordProperty("kills_leaving_leftovers", leftovers);
  ASSERT_EQ(inside, kKillsInsideASave) << "only " << inside << " of " << kills << " kills fell inside a save";
  // Without leftovers the save below would clear nothing.
  EXPECT_GT(leftovers, 0);

  Save(kSecond);
  EXPECT_EQ(StoredBytes(), second);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{stored_.filename().string()});
  EXPECT_EQ(ModeOf(stored_), 0600u);
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveUnderKills,
                         ::testing::Values(StoreCase{"SettingsFile", Store::stSettingsFile},
                                           StoreCase{"RegistryFile", Store::stRegistryFile}),
                         ByCaseName());

}  // namespace
