#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// What a temporary file's name adds to the name of the file it will replace, before the
// six characters that make it unique. It says what the file is to whoever finds one, and
// it is distinct enough that no file of the user's is taken for a leftover.
constexpr std::string_view kTemporaryInfix = ".saving-";
constexpr std::size_t kUniqueLength = 6;

// The kernel gives up on a path after this many links as well.
constexpr int kMostLinks = 40;

// The stores hold one account of a few hundred bytes. A file thousands of times larger is
// not one the program wrote, and reading it whole would hold the window up and take its
// size in memory; it is taken as a file that cannot be read.
constexpr off_t kMostBytes = 1 << 20;

struct Place {
  std::string folder;
  std::string name;
};

Place PlaceOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file that the path names once its symbolic links are followed (it need not exist
// yet: a link may point at a file still to be made). None when the links go round.
std::optional<std::string> FinalTarget(std::string path) {
  for (int link = 0; link < kMostLinks; ++link) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(status.st_size) + 256);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
    const std::string text(target.data(), static_cast<std::size_t>(length));
    path = text.starts_with('/') ? text : PlaceOf(path).folder + "/" + text;
  }
  return std::nullopt;
}

// The folder held exclusively while a replacement runs in it. Every replacement in the
// folder takes the lock, so a temporary file found while holding it belongs to a process
// that died; the lock itself goes with the process that held it.
class FolderLock final {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    int result = 0;
    do {
      result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    held_ = result == 0;
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  [[nodiscard]] bool Held() const { return held_; }
  // Makes a rename in the folder durable. A failure here is not reported: the new file is
  // already in place and complete, only its survival of a power cut is less certain.
  void Sync() const {
    if (fd_ >= 0) ::fsync(fd_);
  }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// Removes what replacements of this file left behind when their process was killed: each
// holds a whole or partial copy of a store, which may carry a password digest. A file of
// another user's that happens to bear such a name is not ours to remove.
void RemoveLeftovers(const Place& place) {
  const std::string prefix = place.name + std::string(kTemporaryInfix);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(place.folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() != prefix.size() + kUniqueLength || !name.starts_with(prefix)) continue;
    struct stat status {};
    const std::string path = entry->path().string();
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
      ::unlink(path.c_str());
    }
  }
}

// Whether the file may be replaced: it does not exist yet, or it is a regular file of the
// user's own. Another user's file keeps its owner and its permissions: the replacement
// would be ours and readable by us only, taking the file from its owner.
bool MayReplace(const std::string& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Not blocking on the open keeps a pipe in the file's place from stalling the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::string();
    return std::nullopt;
  }
  // The size is judged on the open file, so that no file put in its place after a check
  // by name is read instead.
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMostBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() > static_cast<std::size_t>(kMostBytes)) {
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  // Renaming over a link would put a plain file in its place and leave the file it points
  // at as it was, still holding the old digest, so the replacement happens where the link
  // leads, and the person who made the link keeps it.
  const std::optional<std::string> target = FinalTarget(path);
  if (!target) return false;
  const Place place = PlaceOf(*target);
  const FolderLock lock(place.folder);
  if (lock.Held()) RemoveLeftovers(place);
  if (!MayReplace(*target)) return false;

  std::string temp = place.folder + "/" + place.name + std::string(kTemporaryInfix) + std::string(kUniqueLength, 'X');
  // The temporary file is made anew (never through a link of that name) and readable by
  // its owner only, whatever the umask, and it keeps that mode when it takes the old file's
  // place: the file holds a password digest, which is all a login needs, whatever mode the
  // old file had.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  lock.Sync();
  return true;
}
