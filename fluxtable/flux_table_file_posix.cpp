// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "fluxtable/errors.h"
#include "fluxtable/file_calls_posix.h"
#include "fluxtable/flux_table_format.h"

namespace vantiro {
namespace {

// The load reads the file in blocks of this size.
constexpr std::size_t kReadBlockSize = 64 * 1024;

// The new content is written to a file of this name (the X's made unique)
// beside the old one, then renamed over it.
constexpr const char* kTempNamePattern = ".vantiro-save-XXXXXX";

const FileCalls& Sys() { return CurrentFileCalls(); }

// ---------------------------------------------------------------------------
// The one error convention: a failed system call raises EInOutError with the
// code for its errno (EInOutError::CodeForErrno); the layer's own refusals
// raise the codes of errors.h.

[[noreturn]] void RaiseErrno(int errnoValue) {
  throw EInOutError(EInOutError::CodeForErrno(errnoValue));
}

// "a/b/c" -> "a/b", "c" -> ".", "/c" -> "/".
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The code for a failed open of `path` by a save. Linux says ENOENT both for
// a missing file and for a missing folder on the way to it; the folder's
// absence is "the path does not exist". A socket (ENXIO) or a device without
// a driver (ENODEV) is no regular file.
int OpenFailureCode(const std::string& path, int errnoValue) {
  if (errnoValue == ENOENT) {
    struct stat info;
    const std::string folder = DirectoryOf(path);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 3;
  }
  if (errnoValue == ENXIO || errnoValue == ENODEV) return kNotARegularFile;
  return EInOutError::CodeForErrno(errnoValue);
}

// Owns a file descriptor and closes it when a fault leaves the scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int fd() const { return fd_; }

  // Closes the descriptor now; returns the errno of a failed close, or 0.
  // Linux releases the descriptor even when close reports EINTR, and every
  // written byte has been synced before by then, so EINTR is no failure.
  int Close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return errno;
    return 0;
  }

 private:
  int fd_;
};

// Opens the table file `path` for `access` (O_RDONLY or O_WRONLY) and fills
// `info` with its status. The open never blocks (a FIFO without a writer, a
// device) and makes no terminal ours. A failed open gives an empty
// descriptor with errno set; anything but a regular file raises 222 before
// a byte is read or written.
Descriptor OpenTableFile(const std::string& path, int access, struct stat& info) {
  Descriptor file(Sys().open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
  if (file.fd() < 0) return file;
  if (::fstat(file.fd(), &info) != 0) RaiseErrno(errno);
  if (!S_ISREG(info.st_mode)) throw EInOutError(kNotARegularFile);
  const int flags = ::fcntl(file.fd(), F_GETFL);
  if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) RaiseErrno(errno);
  return file;
}

// The full path of the file that `path` names, symbolic links resolved.
std::string ResolvedPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  if (!resolved) RaiseErrno(errno);
  return resolved.get();
}

// Reads the cells from the open file, in blocks and no further than they need.
void ReadCells(int fd, FluxTable& table) {
  FluxTableReader reader(table);
  const auto block = std::make_unique_for_overwrite<char[]>(kReadBlockSize);
  for (;;) {
    const ssize_t count = Sys().read(fd, block.get(), kReadBlockSize);
    if (count < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (count == 0) {
      reader.Finish();
      return;
    }
    if (!reader.Feed({block.get(), static_cast<std::size_t>(count)})) return;
  }
}

// Writes all of `content`, going on after short writes and interruptions.
void WriteAll(int fd, const std::string& content) {
  const char* next = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t count = Sys().write(fd, next, left);
    if (count < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (count == 0) RaiseErrno(ENOSPC);  // no progress: the medium takes no more
    next += count;
    left -= static_cast<std::size_t>(count);
  }
}

// ---------------------------------------------------------------------------
// The file size limit (ulimit -f). A write that reaches it fails with EFBIG
// and also sends SIGXFSZ, whose default action ends the process. The save
// checks the limit before it makes or changes any file, so a content beyond
// it fails with 27 and leaves everything as it was; and while it writes it
// holds SIGXFSZ back in its own thread, so that a limit lowered meanwhile
// from outside fails the write too instead of ending the program.

void CheckSizeLimit(std::size_t size) {
  rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur) {
    RaiseErrno(EFBIG);
  }
}

// Blocks SIGXFSZ in the calling thread for its lifetime; a SIGXFSZ that a
// write raised meanwhile is taken from the pending ones before the thread's
// mask is restored. The signal's disposition is never touched, and a SIGXFSZ
// that was pending before is left alone.
class SizeLimitSignalHold {
 public:
  SizeLimitSignalHold() {
    ::sigemptyset(&signal_);
    ::sigaddset(&signal_, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &signal_, &previousMask_);
    pendingBefore_ = Pending();
  }
  SizeLimitSignalHold(const SizeLimitSignalHold&) = delete;
  SizeLimitSignalHold& operator=(const SizeLimitSignalHold&) = delete;
  ~SizeLimitSignalHold() {
    if (!pendingBefore_ && Pending()) {
      const timespec now = {0, 0};
      ::sigtimedwait(&signal_, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  }

 private:
  static bool Pending() {
    sigset_t pending;
    return ::sigpending(&pending) == 0 && ::sigismember(&pending, SIGXFSZ) == 1;
  }

  sigset_t signal_;
  sigset_t previousMask_;
  bool pendingBefore_ = false;
};

// A new file beside the one it will replace. Unless it is committed, it is
// closed and removed when a fault leaves the scope.
class TempFile {
 public:
  // Check Created(): a folder that takes no new file is no fault here.
  explicit TempFile(std::string pattern) : path_(std::move(pattern)) {
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      createError_ = errno;
      committed_ = true;  // nothing to remove
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }

  bool Created() const { return createError_ == 0; }
  int CreateError() const { return createError_; }
  int fd() const { return fd_; }

  // Renames the file to `target`, replacing it in one step. Returns the
  // errno of a failed rename (the file is then removed when the scope ends).
  int CommitAs(const std::string& target) {
    if (Sys().rename(path_.c_str(), target.c_str()) != 0) return errno;
    committed_ = true;
    return 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
  int createError_ = 0;
  bool committed_ = false;
};

// ---------------------------------------------------------------------------
// The two ways of a save.

// Errors that say the folder or its mount takes no new file or no rename,
// while the file itself may well be writable: the file is then rewritten in
// place instead.
bool CannotReplace(int errnoValue) {
  return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS ||
         errnoValue == EXDEV || errnoValue == EBUSY;
}

// Makes the rename in `folder` durable. A file system that cannot sync a
// folder (EINVAL) has nothing to sync; the new content is in place by then.
void SyncFolder(const std::string& folder) {
  Descriptor dir(Sys().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.fd() < 0) return;  // a folder we may write but not list
  if (Sys().fsync(dir.fd()) != 0 && errno != EINVAL) RaiseErrno(errno);
}

// Replaces the regular file `target` in `folder` (status `old`) with
// `content`, through a new file beside it. Returns false, with nothing
// changed, when the folder takes no new file or no rename.
bool ReplaceFile(const std::string& target, const std::string& folder, const struct stat& old,
                 const std::string& content) {
  TempFile temp((folder == "/" ? std::string() : folder) + "/" + kTempNamePattern);
  if (!temp.Created()) {
    if (CannotReplace(temp.CreateError())) return false;
    RaiseErrno(temp.CreateError());
  }
  // Owner first, since a change of owner clears the set-id bits. Only root
  // may give the new file the old one's owner; for anyone else it stays
  // the saver's, with the old file's mode all the same.
  if (::fchown(temp.fd(), old.st_uid, old.st_gid) != 0) {
    // Not allowed: no fault.
  }
  if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) RaiseErrno(errno);
  WriteAll(temp.fd(), content);
  if (Sys().fsync(temp.fd()) != 0) RaiseErrno(errno);
  if (const int error = temp.CommitAs(target)) {
    if (CannotReplace(error)) return false;
    RaiseErrno(error);
  }
  SyncFolder(folder);
  return true;
}

// Rewrites an open regular file of `oldSize` bytes with `content`, where no
// new file can take its place. The space is reserved first, so that a full
// disk fails before the first byte changes (the size limit is checked before
// this runs); a crash while it writes can leave the file part old, part new.
void RewriteInPlace(int fd, off_t oldSize, const std::string& content) {
  const auto size = static_cast<off_t>(content.size());
  if (size > oldSize) {
    const int error = ::posix_fallocate(fd, 0, size);
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL) RaiseErrno(error);
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) RaiseErrno(errno);
  WriteAll(fd, content);
  if (::ftruncate(fd, size) != 0) RaiseErrno(errno);
  if (Sys().fsync(fd) != 0 && errno != EINVAL) RaiseErrno(errno);
}

}  // namespace

void LoadFluxTable(FluxTable& table, const std::string& fileName) {
  struct stat info;
  Descriptor file = OpenTableFile(fileName, O_RDONLY, info);
  // Whatever keeps the file from opening shows at the first cell, before
  // any cell has changed.
  if (file.fd() < 0) throw EInOutError(kNotOpenForReading);
  ReadCells(file.fd(), table);
  if (const int error = file.Close()) RaiseErrno(error);
}

void SaveFluxTable(const FluxTable& table, const std::string& fileName) {
  // The file must exist and be readable: a save never creates it.
  struct stat old;
  Descriptor readable = OpenTableFile(fileName, O_RDONLY, old);
  if (readable.fd() < 0) throw EInOutError(OpenFailureCode(fileName, errno));
  if (const int error = readable.Close()) RaiseErrno(error);

  // It must be writable by us, too: a read-only file keeps its content.
  // Opened without truncation, so that this check changes nothing.
  Descriptor writable = OpenTableFile(fileName, O_WRONLY, old);
  if (writable.fd() < 0) throw EInOutError(OpenFailureCode(fileName, errno));

  const std::string content = FluxTableBytes(table);
  CheckSizeLimit(content.size());
  const std::string target = ResolvedPath(fileName);
  const std::string folder = DirectoryOf(target);
  {
    const SizeLimitSignalHold hold;
    // A file with other names keeps them all only when written in place.
    if (old.st_nlink > 1 || !ReplaceFile(target, folder, old, content)) {
      RewriteInPlace(writable.fd(), old.st_size, content);
    }
  }
  if (const int error = writable.Close()) RaiseErrno(error);
}

}  // namespace vantiro
