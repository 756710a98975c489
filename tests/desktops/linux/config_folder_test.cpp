// The folder of the user's account: made private when the program makes it, and left as the
// user arranged it otherwise.

#include "desktops/linux/config_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/whole_file.h"
#include "tests/support/temp_folder_test.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class ConfigFolderModes : public TempFolderTest {};

TEST_F(ConfigFolderModes, FolderTheProgramMakesIsForItsOwnerOnlyWithItsParents) {
  ASSERT_TRUE(PrepareConfigFolder((folder / "home" / ".config" / "vor").string() + "/"));
  EXPECT_EQ(ModeOf(folder / "home"), 0700u);
  EXPECT_EQ(ModeOf(folder / "home" / ".config" / "vor"), 0700u);
}

// The account itself is kept private by its file, so a folder open to others is still used.
TEST_F(ConfigFolderModes, ExistingFolderKeepsItsModeAndTakesAPrivateStore) {
  const fs::path own = folder / "vor";
  fs::create_directory(own);
  ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
  ASSERT_TRUE(PrepareConfigFolder(own.string() + "/"));
  EXPECT_EQ(ModeOf(own), 0755u);
  ASSERT_TRUE(ReplaceWholeFile((own / "registry").string(), "digest"));
  EXPECT_EQ(ModeOf(own / "registry"), 0600u);
}

TEST_F(ConfigFolderModes, FolderThatIsALinkKeepsItsTargetsMode) {
  const fs::path target = folder / "synced";
  fs::create_directory(target);
  ASSERT_EQ(::chmod(target.c_str(), 0755), 0);
  fs::create_directory_symlink("synced", folder / "vor");
  ASSERT_TRUE(PrepareConfigFolder((folder / "vor").string() + "/"));
  EXPECT_EQ(ModeOf(target), 0755u);
  EXPECT_TRUE(fs::is_symlink(folder / "vor"));
}

TEST_F(ConfigFolderModes, FileInTheFoldersPlaceIsNoFolder) {
  WriteText(folder / "vor", "not a folder");
  EXPECT_FALSE(PrepareConfigFolder((folder / "vor").string() + "/"));
}

}  // namespace
