// Reading and replacing a store's file: what a killed replacement left behind, the
// permissions of the file, a file that is a symbolic link, and a file too large to be a store.

#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder_test.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

class WholeFile : public TempFolderTest {
 protected:
  [[nodiscard]] std::vector<std::string> Entries(const fs::path& where) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  [[nodiscard]] static unsigned Permissions(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
  }
};

// Sets the process's file-creation mask for the test's length.
class Umask final {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

// What a replacement writes, against what the file held before it.
enum class Outcome { ouChanged, ouUnchanged, ouRefused };

struct LeftoverCase {
  const char* name;
  Outcome outcome;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class Leftovers : public WholeFile, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(Leftovers, EveryReplacementRemovesWhatKilledReplacementsLeftAndNothingElse) {
  const fs::path file = folder / "config.ini";
  if (GetParam().outcome == Outcome::ouRefused) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  } else {
    WriteText(file, GetParam().outcome == Outcome::ouUnchanged ? "new" : "old");
  }
  for (const char* leftover : {"config.ini.saving-Ab3dE9", "config.ini.saving-000000"}) {
    WriteText(folder / leftover, "Password=0cc175b9c0f1b6a831c399e269772661");
  }
  // Names that only look alike, and a folder with a leftover's name, are not the writer's.
  for (const char* kept : {"config.ini.backup", "config.ini.saving-toolong", "config.ini.saving-",
                           "other.ini.saving-abcdef", "xconfig.ini.saving-abcdef"}) {
    WriteText(folder / kept, "kept");
  }
  fs::create_directory(folder / "config.ini.saving-dir123");

  EXPECT_EQ(ReplaceWholeFile(file.string(), "new"), GetParam().outcome != Outcome::ouRefused);
  if (GetParam().outcome != Outcome::ouRefused) {
    EXPECT_EQ(ReadText(file), "new");
  }
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"config.ini", "config.ini.backup", "config.ini.saving-",
                                                       "config.ini.saving-dir123", "config.ini.saving-toolong",
                                                       "other.ini.saving-abcdef", "xconfig.ini.saving-abcdef"}));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Leftovers,
                         ::testing::Values(LeftoverCase{"Changed", Outcome::ouChanged},
                                           LeftoverCase{"Unchanged", Outcome::ouUnchanged},
                                           LeftoverCase{"Refused", Outcome::ouRefused}),
                         ByCaseName());

TEST_F(WholeFile, NewFileIsForItsOwnerOnlyWhateverTheUmask) {
  const Umask open_to_all(0);
  const fs::path file = folder / "config.ini";
  ASSERT_TRUE(ReplaceWholeFile(file.string(), "Password=digest"));
  EXPECT_EQ(Permissions(file), 0600u);
}

struct LooseCase {
  const char* name;
  mode_t mode;   // of the old file
  bool linked;   // config.ini is a link to the old file
};

void PrintTo(const LooseCase& c, std::ostream* out) { *out << c.name; }

class LooseFile : public WholeFile, public ::testing::WithParamInterface<LooseCase> {};

TEST_P(LooseFile, EndsForItsOwnerOnly) {
  fs::create_directory(folder / "real");
  const fs::path old = GetParam().linked ? folder / "real" / "account.ini" : folder / "config.ini";
  WriteText(old, "Password=old digest");
  ASSERT_EQ(::chmod(old.c_str(), GetParam().mode), 0);
  if (GetParam().linked) fs::create_symlink("real/account.ini", folder / "config.ini");

  ASSERT_TRUE(ReplaceWholeFile((folder / "config.ini").string(), "Password=new digest"));
  EXPECT_EQ(ReadText(old), "Password=new digest");
  EXPECT_EQ(Permissions(old), 0600u);
  EXPECT_EQ(fs::is_symlink(folder / "config.ini"), GetParam().linked);
}

INSTANTIATE_TEST_SUITE_P(Modes, LooseFile,
                         ::testing::Values(LooseCase{"ReadableByAll", 0644, false},
                                           LooseCase{"WritableByAll", 0666, false},
                                           LooseCase{"ReadableByItsGroup", 0640, false},
                                           LooseCase{"AlreadyPrivate", 0600, false},
                                           LooseCase{"LinkToAFileReadableByAll", 0644, true},
                                           LooseCase{"LinkToAFileWritableByAll", 0666, true}),
                         ByCaseName());

// A file where the store's file should be that is not a regular file: a pipe stands for
// anything else a link may lead to (a device, a folder), which a replacement would destroy.
TEST_F(WholeFile, LinkToSomethingOtherThanAFileIsRefusedAndLeftAsItWas) {
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
  fs::create_symlink("pipe", folder / "config.ini");
  EXPECT_FALSE(ReplaceWholeFile((folder / "config.ini").string(), "new"));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
  EXPECT_EQ(Permissions(folder / "pipe"), 0644u);
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"config.ini", "pipe"}));
}

// The file's folder is moved away and a plain file takes its name, so nothing can be
// written where the file lies; once the folder is back, it holds the old file alone.
TEST_F(WholeFile, ReplacementWhereNothingCanBeWrittenLeavesTheOldFileAlone) {
  const fs::path store = folder / "store";
  fs::create_directory(store);
  const std::string path = (store / "registry.txt").string();
  ASSERT_TRUE(ReplaceWholeFile(path, "old"));
  fs::rename(store, folder / "kept");
  WriteText(store, "not a folder");
  EXPECT_FALSE(ReplaceWholeFile(path, "new"));
  fs::remove(store);
  fs::rename(folder / "kept", store);
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_EQ(Entries(store), std::vector<std::string>{"registry.txt"});
}

// Needs a user who can give a file away, so it runs as root.
TEST_F(WholeFile, AnotherUsersFileKeepsItsOwnerItsModeAndItsLeftovers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user's";
  constexpr uid_t kOther = 65534;
  fs::create_directory(folder / "real");
  const fs::path theirs = folder / "real" / "account.ini";
  const fs::path their_leftover = folder / "real" / "account.ini.saving-Ab3dE9";
  for (const fs::path& file : {theirs, their_leftover}) {
    WriteText(file, "theirs");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::chown(file.c_str(), kOther, kOther), 0);
  }
  fs::create_symlink("real/account.ini", folder / "config.ini");

  EXPECT_FALSE(ReplaceWholeFile((folder / "config.ini").string(), "new"));
  for (const fs::path& file : {theirs, their_leftover}) {
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0) << file;
    EXPECT_EQ(status.st_uid, kOther) << file;
    EXPECT_EQ(status.st_mode & 07777, 0644u) << file;
    EXPECT_EQ(ReadText(file), "theirs") << file;
  }
}

struct LinkCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;  // link name, what it points at
  std::string target;                                      // the file that is written
  bool target_exists;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkedFile : public WholeFile, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, IsWrittenWhereTheLinkLeadsAndStaysALink) {
  fs::create_directory(folder / "real");
  const fs::path target = folder / GetParam().target;
  if (GetParam().target_exists) WriteText(target, "old");
  for (const auto& [link, points_at] : GetParam().links) {
    const std::string destination = points_at.starts_with("/") ? (folder / points_at.substr(1)).string() : points_at;
    fs::create_symlink(destination, folder / link);
  }

  ASSERT_TRUE(ReplaceWholeFile((folder / "config.ini").string(), "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "config.ini"));
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_EQ(ReadText(folder / "config.ini"), "new");
  // No temporary file is left beside the link or beside the target.
  for (const fs::path& where : {folder, folder / "real"}) {
    for (const std::string& name : Entries(where)) EXPECT_EQ(name.find(".saving-"), std::string::npos) << name;
  }
}

// A path beginning with "/" stands for an absolute path into the test's folder.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFile,
    ::testing::Values(LinkCase{"Relative", {{"config.ini", "real/account.ini"}}, "real/account.ini", true},
                      LinkCase{"Absolute", {{"config.ini", "/real/account.ini"}}, "real/account.ini", true},
                      LinkCase{"RelativeToTheLinksOwnFolder",
                               {{"real/next", "account.ini"}, {"config.ini", "real/next"}},
                               "real/account.ini",
                               true},
                      LinkCase{
                          "ToAFileStillToBeMade", {{"config.ini", "real/account.ini"}}, "real/account.ini", false}),
    ByCaseName());

TEST_F(WholeFile, LinksThatGoRoundAreRefusedAndLeftAsTheyWere) {
  fs::create_symlink("loop", folder / "config.ini");
  fs::create_symlink("config.ini", folder / "loop");
  EXPECT_FALSE(ReplaceWholeFile((folder / "config.ini").string(), "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "config.ini"));
  EXPECT_TRUE(fs::is_symlink(folder / "loop"));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"config.ini", "loop"}));
}

TEST_F(WholeFile, NewFileThroughALinkIsForItsOwnerOnly) {
  const Umask open_to_all(0);
  fs::create_directory(folder / "real");
  fs::create_symlink("real/account.ini", folder / "config.ini");
  ASSERT_TRUE(ReplaceWholeFile((folder / "config.ini").string(), "Password=digest"));
  EXPECT_EQ(Permissions(folder / "real" / "account.ini"), 0600u);
}

// The peak of the process's resident memory in KiB since the last ResetPeakMemory.
long PeakMemoryKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

bool ResetPeakMemory() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

struct SizeCase {
  const char* name;
  off_t size;
  bool read;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class FileSize : public WholeFile, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FileSize, FileOverAMebibyteCannotBeRead) {
  // A sparse file: as large as asked without taking the disk or the time to write it.
  const fs::path file = folder / "registry";
  WriteText(file, "");
  ASSERT_EQ(::truncate(file.c_str(), GetParam().size), 0);
  const std::optional<std::string> bytes = ReadWholeFile(file.string());
  ASSERT_EQ(bytes.has_value(), GetParam().read);
  if (bytes) {
    EXPECT_EQ(bytes->size(), static_cast<std::size_t>(GetParam().size));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileSize,
                         ::testing::Values(SizeCase{"Mebibyte", 1 << 20, true},
                                           SizeCase{"MebibyteAndAByte", (1 << 20) + 1, false},
                                           SizeCase{"HundredMegabytes", 100'000'000, false}),
                         ByCaseName());

TEST_F(WholeFile, FileOfAHundredMegabytesIsNotTakenIntoMemory) {
  const fs::path file = folder / "registry";
  WriteText(file, "");
  ASSERT_EQ(::truncate(file.c_str(), 100'000'000), 0);
  ASSERT_TRUE(ResetPeakMemory());
  const long before = PeakMemoryKiB();
  EXPECT_FALSE(ReadWholeFile(file.string()).has_value());
  // Reading the file whole would have raised the peak by its size at least.
  EXPECT_LT(PeakMemoryKiB() - before, 32 * 1024);
}

}  // namespace
