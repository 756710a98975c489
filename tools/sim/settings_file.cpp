#include "tools/sim/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/sim/script_error.h"

namespace {

// Closes the descriptor however the function that opened it is left.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
};

[[noreturn]] void NotARegularFile(const std::string& path) {
  throw ScriptError(path + " is not a regular file");
}

bool IsRegular(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::optional<std::string> ReadSettingsFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
  const OpenFile file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return std::nullopt;
  if (!IsRegular(file.fd)) NotARegularFile(path);
  std::string bytes;
  char chunk[4096];
  for (ssize_t got; (got = read(file.fd, chunk, sizeof chunk)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ScriptError("cannot read " + path);
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

void WriteSettingsFile(const std::string& path, const std::string& bytes) {
  // Opening a FIFO with no reader fails at once with O_NONBLOCK instead of waiting; one
  // with a reader opens, and is refused before anything is written into it.
  // Truncating waits until the file is known to be a regular one.
  const OpenFile file{open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666)};
  if (file.fd < 0 && (errno == ENXIO || errno == EISDIR)) NotARegularFile(path);
  if (file.fd < 0) throw ScriptError("cannot write " + path);
  if (!IsRegular(file.fd)) NotARegularFile(path);
  if (ftruncate(file.fd, 0) != 0) throw ScriptError("cannot write " + path);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = write(file.fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw ScriptError("cannot write " + path);
    written += static_cast<std::size_t>(put);
  }
}
