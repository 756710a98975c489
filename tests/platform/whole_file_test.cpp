// Replacing a store's file: what a killed replacement left behind, the permissions of the
// file, and a file that is a symbolic link.

#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder_test.h"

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

TEST_F(WholeFile, ReplacementRemovesWhatKilledReplacementsLeftAndNothingElse) {
  const fs::path file = folder / "config.ini";
  WriteText(file, "old");
  for (const char* leftover : {"config.ini.saving-Ab3dE9", "config.ini.saving-000000"}) {
    WriteText(folder / leftover, "Password=0cc175b9c0f1b6a831c399e269772661");
  }
  // Names that only look alike, and a folder with a leftover's name, are not the writer's.
  for (const char* kept : {"config.ini.backup", "config.ini.saving-toolong", "config.ini.saving-",
                           "other.ini.saving-abcdef", "xconfig.ini.saving-abcdef"}) {
    WriteText(folder / kept, "kept");
  }
  fs::create_directory(folder / "config.ini.saving-dir123");

  ASSERT_TRUE(ReplaceWholeFile(file.string(), "new"));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"config.ini", "config.ini.backup", "config.ini.saving-",
                                                       "config.ini.saving-dir123", "config.ini.saving-toolong",
                                                       "other.ini.saving-abcdef", "xconfig.ini.saving-abcdef"}));
}

TEST_F(WholeFile, NewFileIsForItsOwnerOnlyWhateverTheUmask) {
  const Umask open_to_all(0);
  const fs::path file = folder / "config.ini";
  ASSERT_TRUE(ReplaceWholeFile(file.string(), "Password=digest"));
  EXPECT_EQ(Permissions(file), 0600u);
}

TEST_F(WholeFile, ExistingFileKeepsItsPermissions) {
  const fs::path file = folder / "config.ini";
  WriteText(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(ReplaceWholeFile(file.string(), "new"));
  EXPECT_EQ(Permissions(file), 0640u);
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
    [](const auto& param_info) { return std::string(param_info.param.name); });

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

}  // namespace
