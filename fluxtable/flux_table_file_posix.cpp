// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extended/std_gaps.h"
#include "fluxtable/errors.h"
#include "fluxtable/file_calls.h"
#include "fluxtable/file_stamp.h"
#include "fluxtable/flux_table_format.h"
#include "fluxtable/save_journal.h"
#include "fluxtable/table_file_layer.h"

#if defined(__EMSCRIPTEN__)
// WebAssembly's C library (emscripten) declares these calls without having
// them. Its files have no extended attributes: a save finds none to keep,
// as on a file system without them. Its randomness comes from getentropy.
extern "C" {
ssize_t flistxattr(int, char*, size_t) {
  errno = ENOTSUP;
  return -1;
}
ssize_t fgetxattr(int, const char*, void*, size_t) {
  errno = ENOTSUP;
  return -1;
}
int fsetxattr(int, const char*, const void*, size_t, int) {
  errno = ENOTSUP;
  return -1;
}
int fremovexattr(int, const char*) {
  errno = ENOTSUP;
  return -1;
}
ssize_t getrandom(void* buffer, size_t size, unsigned) {
  return ::getentropy(buffer, size) == 0 ? static_cast<ssize_t>(size) : -1;
}
}
#endif

namespace vantiro {
namespace {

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

// open and fsync, taken up again when a signal interrupts them (as a slow or
// network file system may report); every other failure is theirs, errno set.
int OpenUninterrupted(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = Sys().open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FsyncUninterrupted(int fd) {
  int result;
  do {
    result = Sys().fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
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
  Descriptor file(OpenUninterrupted(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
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

// "a/b/c" -> "c".
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `folder` + "/" + `name`, or just `name` in the working folder ".".
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder == ".") return name;
  return (folder == "/" ? std::string() : folder) + "/" + name;
}

// Reads the open file from where its offset stands, block by block, going
// on after interruptions: each block goes to `take`, which answers whether
// to read on. Returns true at the end of the file, false when `take` stopped.
template <typename Take>
bool ReadBlocks(int fd, Take&& take) {
  const auto block = std::make_unique_for_overwrite<char[]>(kReadBlockSize);
  for (;;) {
    const ssize_t count = Sys().read(fd, block.get(), kReadBlockSize);
    if (count < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (count == 0) return true;
    if (!take(std::string_view(block.get(), static_cast<std::size_t>(count)))) return false;
  }
}

// Reads the cells from the open file, no further than they need, from where
// the file's offset stands; each block read goes into `digest`.
void ReadCells(int fd, FluxTable& table, StampDigest& digest) {
  FluxTableReader reader(table);
  const bool atEnd = ReadBlocks(fd, [&](std::string_view bytes) {
    digest.Add(bytes);
    return reader.Feed(bytes);
  });
  if (atEnd) reader.Finish();
}

// Reads all of the open file from its start.
std::string ReadWhole(int fd) {
  if (::lseek(fd, 0, SEEK_SET) != 0) RaiseErrno(errno);
  std::string bytes;
  ReadBlocks(fd, [&](std::string_view block) {
    bytes.append(block);
    return true;
  });
  return bytes;
}

// Writes all of `content`, going on after short writes and interruptions.
void WriteAll(int fd, std::string_view content) {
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

// ---------------------------------------------------------------------------
// The save's new file and what is left of killed saves.

// `folder` + "/.vantiro-save-" + six random letters or digits.
std::string NewSaveFilePath(const std::string& folder) {
  unsigned char random[kSaveFileSuffixLength];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    // No randomness yet (early at boot): the clock will do, as a name
    // already taken is simply tried again.
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::uint64_t bits = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ULL;
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(bits >>= 8);
  }
  return (folder == "/" ? std::string() : folder) + "/" + SaveFileName(random);
}

// How often a save tries another name when the one it chose is taken.
constexpr int kNameTries = 100;

// The new file of a save, in the folder of the file it will replace. Where
// the file system can, it has no name until it is complete (O_TMPFILE) and
// gets one only for the moment before the rename; elsewhere it is named
// ".vantiro-save-XXXXXX" from the start. It holds an exclusive lock for as
// long as it is open, which tells the file of a running save from one that
// a killed save left behind. Unless it has replaced the target, it is gone
// when the scope ends.
class NewFile {
 public:
  // Check Created(): a folder that takes no new file is no fault here.
  explicit NewFile(std::string folder) : folder_(std::move(folder)) {
    // An unnamed file is named through /proc/self/fd, which only a mounted
    // /proc has.
    if (::access("/proc/self/fd", X_OK) == 0) {
      fd_ = OpenUninterrupted(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        createError_ = errno;
        return;
      }
    }
    if (fd_ < 0) CreateNamed();
    if (fd_ < 0) {
      createError_ = errno;
      return;
    }
    // An unnamed file is locked before it has a name. A named one could be
    // found unlocked by another program's cleanup in the moment before this:
    // it would be removed, and this save fail at the rename, the old file
    // intact. Where the file system has no locks, no cleanup removes it.
    ::flock(fd_, LOCK_EX | LOCK_NB);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }

  bool Created() const { return createError_ == 0; }
  int CreateError() const { return createError_; }
  int fd() const { return fd_; }

  // Puts the complete file in the place of `target` in one step. Returns
  // the errno of a failed step, or 0; after a failure the scope's end
  // removes the file.
  int Replace(const std::string& target) {
    if (path_.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      for (int tries = 0; path_.empty(); ++tries) {
        std::string path = NewSaveFilePath(folder_);
        if (Sys().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          path_ = std::move(path);
        } else if (errno != EEXIST || tries == kNameTries) {
          return errno;
        }
      }
    }
    if (Sys().rename(path_.c_str(), target.c_str()) != 0) return errno;
    committed_ = true;
    return 0;
  }

 private:
  void CreateNamed() {
    for (int tries = 0; tries < kNameTries; ++tries) {
      std::string path = NewSaveFilePath(folder_);
      fd_ = OpenUninterrupted(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (fd_ >= 0) {
        path_ = std::move(path);
        return;
      }
      if (errno != EEXIST) return;
    }
  }

  std::string folder_;
  std::string path_;  // empty while the file has no name
  int fd_ = -1;
  int createError_ = 0;
  bool committed_ = false;
};

// Removes the files that saves killed before their end left in `folder`:
// those named ".vantiro-save-" and six letters or digits that are regular
// files with no other link, belong to us (to anyone, when we are root) and
// are locked by no running save. Does nothing where it cannot; never fails.
void RemoveStaleSaveFiles(const std::string& folder) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  const std::unique_ptr<DIR, CloseDir> dir(::fdopendir(folderFd));
  if (!dir) {
    ::close(folderFd);
    return;
  }
  const uid_t us = ::geteuid();
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsSaveFileName(entry->d_name)) continue;
    const Descriptor file(::openat(folderFd, entry->d_name,
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_nlink != 1 || (info.st_uid != us && us != 0)) {
      continue;
    }
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) continue;  // a running save's
    struct stat named;
    if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == info.st_dev && named.st_ino == info.st_ino) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
  }
}

// ---------------------------------------------------------------------------
// What the new file keeps of the old one.

// Gives the new file the old one's owner and group where we may: root may
// give both, anyone the group if a member of it. True when at least the
// group is the old one's.
bool KeepOwnerAndGroup(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return true;
  return ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// The names of the extended attributes of `fd`; false when they cannot be
// listed. A file system without them has none.
bool AttributeNames(int fd, std::vector<std::string>& names) {
  std::string list;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return false;  // grew meanwhile: again
  }
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end - at));
    at = end == std::string::npos ? list.size() : end + 1;
  }
  return true;
}

// The value of the attribute `name` of `fd`; false when it has none or it
// cannot be read.
bool AttributeValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// Gives the new file `to` the extended attributes of the old file `from`,
// the access ACL (system.posix_acl_access) among them: each of the old
// one's is set, unless the new file has it with the same value already, and
// any the new file got that the old one lacks (an ACL from the folder's
// default ACL, say) is removed. False when that cannot be done in full.
bool KeepExtendedAttributes(int from, int to) {
  std::vector<std::string> oldNames;
  std::vector<std::string> newNames;
  if (!AttributeNames(from, oldNames) || !AttributeNames(to, newNames)) return false;
  std::string value;
  std::string present;
  for (const std::string& name : oldNames) {
    if (!AttributeValue(from, name, value)) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    if (AttributeValue(to, name, present) && present == value) continue;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  for (const std::string& name : newNames) {
    if (std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  return true;
}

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
  Descriptor dir(OpenUninterrupted(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.fd() < 0) return;  // a folder we may write but not list
  if (FsyncUninterrupted(dir.fd()) != 0 && errno != EINVAL) RaiseErrno(errno);
}

// Replaces the regular file `target` in `folder` (open as `oldFd`, status
// `old`) by a new file with `content` that keeps the old one's group (and
// owner, where allowed), extended attributes and mode. Returns false, with
// nothing changed, where the new file could not take the old one's place
// keeping all that: the folder takes no new file or no rename, or the group
// or an extended attribute cannot be given to the new file. `lastLook`
// runs just before the rename.
bool ReplaceFile(const std::string& target, const std::string& folder, int oldFd,
                 const struct stat& old, const std::string& content,
                 const std::function<void()>& lastLook) {
  NewFile file(folder);
  if (!file.Created()) {
    if (CannotReplace(file.CreateError())) return false;
    RaiseErrno(file.CreateError());
  }
  // Owner first, since a change of owner clears the set-id bits; the mode
  // last, since it also sets the mask entry of an ACL.
  if (!KeepOwnerAndGroup(file.fd(), old) || !KeepExtendedAttributes(oldFd, file.fd())) {
    return false;
  }
  if (::fchmod(file.fd(), old.st_mode & 07777) != 0) RaiseErrno(errno);
  WriteAll(file.fd(), content);
  if (FsyncUninterrupted(file.fd()) != 0) RaiseErrno(errno);
  lastLook();
  if (const int error = file.Replace(target)) {
    if (CannotReplace(error)) return false;
    RaiseErrno(error);
  }
  SyncFolder(folder);
  return true;
}

// ---------------------------------------------------------------------------
// The journal of an in-place rewrite (save_journal.h).

// Copies all of the open file `from`, from its start, to `to`.
void CopyWhole(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0) RaiseErrno(errno);
  const auto block = std::make_unique_for_overwrite<char[]>(kReadBlockSize);
  for (;;) {
    const ssize_t count = Sys().read(from, block.get(), kReadBlockSize);
    if (count < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (count == 0) return;
    WriteAll(to, {block.get(), static_cast<std::size_t>(count)});
  }
}

// Writes `content` over the open file from its start, cuts it to that size
// and syncs it.
void OverwriteWhole(int fd, std::string_view content) {
  if (::lseek(fd, 0, SEEK_SET) != 0) RaiseErrno(errno);
  WriteAll(fd, content);
  if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) RaiseErrno(errno);
  if (FsyncUninterrupted(fd) != 0 && errno != EINVAL) RaiseErrno(errno);
}

TableIdentity IdentityOf(const struct stat& info) {
  return {.volume = static_cast<std::uint64_t>(info.st_dev),
          .file = static_cast<std::uint64_t>(info.st_ino)};
}

// The journal of the rewrite of `target` (a resolved path), written and
// synced before the rewrite changes a byte. Where
// the folder takes no new file (a folder we may not write, a read-only
// mount) there is none: Active() is false, and the rewrite goes on without.
// The scope's end removes it unless Keep() was called.
class Journal {
 public:
  Journal(const std::string& target, const TableIdentity& identity, std::string_view content)
      : folder_(DirectoryOf(target)), path_(InFolder(folder_, JournalName(NameOf(target)))) {
    Descriptor file(OpenUninterrupted(
        path_.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (file.fd() < 0) {
      if (CannotReplace(errno)) return;
      RaiseErrno(errno);
    }
    try {
      WriteAll(file.fd(), JournalBytes(identity, content));
      // The one sync the journal costs. Its name is not synced apart: on
      // Linux's journalling file systems (ext4, XFS, btrfs) the sync of a
      // new file makes its name durable with it, and a crash or a kill,
      // which leave the page cache, never lose it anyway.
      if (FsyncUninterrupted(file.fd()) != 0 && errno != EINVAL) RaiseErrno(errno);
      if (const int error = file.Close()) RaiseErrno(error);
    } catch (...) {
      ::unlink(path_.c_str());
      throw;
    }
    active_ = true;
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal() {
    if (active_ && !kept_) ::unlink(path_.c_str());
  }

  bool Active() const { return active_; }
  // Leaves the journal for the next load or save to finish the rewrite.
  void Keep() { kept_ = true; }

 private:
  static bool CannotReplace(int errnoValue) {
    return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
  }

  std::string folder_;
  std::string path_;
  bool active_ = false;
  bool kept_ = false;
};

// Finishes what a rewrite of `target` (a resolved path) that was killed
// left: with a complete journal of this very file beside it, the journal's
// content is written over the table, which is synced, and the journal
// removed. A journal cut short (the rewrite had not begun) or one of
// another file (the table was replaced since) is removed. A journal we
// cannot read, or that is no file of ours, is left alone. Raises the
// system's code when the table cannot be written now; the journal then
// stays for a later try.
void FinishInterruptedRewrite(const std::string& target) {
  const std::string path = InFolder(DirectoryOf(target), JournalName(NameOf(target)));
  Descriptor journal(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info;
  if (journal.fd() < 0 || ::fstat(journal.fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_nlink != 1 || static_cast<std::uint64_t>(info.st_size) > MaxJournalBytes()) {
    return;
  }
  TableIdentity identity;
  std::string content;
  const bool complete = ParseJournal(ReadWhole(journal.fd()), identity, content);
  journal.Close();
  if (complete) {
    struct stat table;
    Descriptor file = OpenTableFile(target, O_WRONLY, table);
    if (file.fd() < 0 && errno != ENOENT) RaiseErrno(errno);
    if (file.fd() >= 0 && IdentityOf(table) == identity) {
      OverwriteWhole(file.fd(), content);
      if (const int error = file.Close()) RaiseErrno(error);
    }
  }
  ::unlink(path.c_str());
}

// Rewrites the open regular file `target` (`fd`, status `old`) with
// `content`, where no new file can take its place. No old byte changes
// before the journal of the rewrite is on the disk beside the table and the
// room for the new content is claimed (the size limit is checked before
// this runs). A crash from then on leaves the journal, from which the next
// load or save finishes the rewrite; without a journal (a folder that takes
// no new file) a crash while the old bytes are overwritten can leave the
// file part old, part new.
// `lastLook` runs before anything is written.
void RewriteInPlace(const std::string& target, int fd, const struct stat& old,
                    const std::string& content, const std::function<void()>& lastLook) {
  const off_t oldSize = old.st_size;
  const std::string_view bytes = content;
  const auto size = static_cast<off_t>(bytes.size());
  const auto writeAt = [fd](off_t offset, std::string_view part) {
    if (::lseek(fd, offset, SEEK_SET) != offset) RaiseErrno(errno);
    WriteAll(fd, part);
  };
  const auto sync = [fd] {
    if (FsyncUninterrupted(fd) != 0 && errno != EINVAL) RaiseErrno(errno);
  };
  lastLook();
  Journal journal(target, IdentityOf(old), content);
  if (size > oldSize) {
    // Room first: what lies beyond the old end is written there and synced
    // before any old byte changes. A full disk or a quota fails here, and
    // the file is cut back to the old bytes, which it never lost.
    try {
      writeAt(oldSize, bytes.substr(static_cast<std::size_t>(oldSize)));
      sync();
    } catch (...) {
      // Should even this fail, the old bytes still stand, new ones after them.
      if (::ftruncate(fd, oldSize) != 0) {
      }
      throw;
    }
  }
  // From here on the file may be part old, part new until it is synced: a
  // failure leaves the journal for the next load to finish the rewrite.
  if (journal.Active()) journal.Keep();
  writeAt(0, bytes.substr(0, static_cast<std::size_t>(std::min(size, oldSize))));
  if (size < oldSize && ::ftruncate(fd, size) != 0) RaiseErrno(errno);
  sync();
  if (journal.Active()) {
    const std::string path = InFolder(DirectoryOf(target), JournalName(NameOf(target)));
    ::unlink(path.c_str());
  }
}

// ---------------------------------------------------------------------------
// Another program's version of the table.

// The stamp of the open file as a load would take it: its size and the
// digest of the blocks the load reads, from the file's start.
FluxTableFileStamp StampOfFile(int fd) {
  if (::lseek(fd, 0, SEEK_SET) != 0) RaiseErrno(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0) RaiseErrno(errno);
  FluxTable scratch;
  StampDigest digest;
  try {
    ReadCells(fd, scratch, digest);
  } catch (const EInOutError& failure) {
    if (failure.ErrorCode() != kFileTooLarge) throw;  // it stops reading there
  }
  return {.size = static_cast<std::uint64_t>(info.st_size), .digest = digest.Value()};
}

// Keeps all bytes of the open table file `fd` in a new file beside the name
// `fileName`, named by OtherVersionName, synced, with the table's
// permission bits; returns its path as `fileName` is given ("rausch.txt" ->
// "rausch-andere-Fassung-20261218-114830.txt"). Raises the system's code
// when it cannot, with nothing made.
std::string KeepOtherVersion(const std::string& fileName, int fd, const struct stat& old) {
  const std::string folder = DirectoryOf(fileName);
  const time_t now = ::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  for (int attempt = 0;; ++attempt) {
    const std::string path = InFolder(folder, OtherVersionName(NameOf(fileName), local, attempt));
    Descriptor copy(OpenUninterrupted(
        path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOCTTY | O_CLOEXEC, old.st_mode & 0666));
    if (copy.fd() < 0) {
      if (errno == EEXIST && attempt < kNameTries) continue;
      RaiseErrno(errno);
    }
    try {
      CopyWhole(fd, copy.fd());
      if (FsyncUninterrupted(copy.fd()) != 0 && errno != EINVAL) RaiseErrno(errno);
      if (const int error = copy.Close()) RaiseErrno(error);
      SyncFolder(folder);
    } catch (...) {
      ::unlink(path.c_str());
      throw;
    }
    return path;
  }
}

}  // namespace

void LoadFluxTable(FluxTable& table, const std::string& fileName, FluxTableFileStamp& seen) {
  // A rewrite that a crash cut short is finished before the table is read.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fileName.c_str(), nullptr),
                                                       &std::free);
  if (resolved) FinishInterruptedRewrite(resolved.get());
  struct stat info;
  Descriptor file = OpenTableFile(fileName, O_RDONLY, info);
  // Whatever keeps the file from opening shows at the first cell, before
  // any cell has changed.
  if (file.fd() < 0) throw EInOutError(kNotOpenForReading);
  StampDigest digest;
  ReadCells(file.fd(), table, digest);
  if (const int error = file.Close()) RaiseErrno(error);
  seen = {.size = static_cast<std::uint64_t>(info.st_size), .digest = digest.Value()};
  // What killed saves left beside the table goes at the next start.
  if (resolved) RemoveStaleSaveFiles(DirectoryOf(resolved.get()));
}

void LoadFluxTable(FluxTable& table, const std::string& fileName) {
  FluxTableFileStamp seen;
  LoadFluxTable(table, fileName, seen);
}

void CheckFluxTableFile(const std::string& fileName) {
  struct stat info;
  Descriptor readable = OpenTableFile(fileName, O_RDONLY, info);
  if (readable.fd() < 0) throw EInOutError(OpenFailureCode(fileName, errno));
}

namespace {

// SaveFluxTable, checking the file against `last` where it is given.
std::string SaveTable(const FluxTable& table, const std::string& fileName,
                      FluxTableFileStamp* last) {
  // The file must exist and be readable: a save never creates it.
  struct stat old;
  Descriptor readable = OpenTableFile(fileName, O_RDONLY, old);
  if (readable.fd() < 0) throw EInOutError(OpenFailureCode(fileName, errno));
  if (const int error = readable.Close()) RaiseErrno(error);
  const std::string target = ResolvedPath(fileName);
  FinishInterruptedRewrite(target);

  // It must be writable by us, too: a read-only file keeps its content.
  // Opened without truncation, so that this check changes nothing; and for
  // reading, to see whether another program has changed it.
  Descriptor writable = OpenTableFile(fileName, O_RDWR, old);
  if (writable.fd() < 0) throw EInOutError(OpenFailureCode(fileName, errno));

  const std::string content = FluxTableBytes(table);
  CheckSizeLimit(content.size());
  std::string kept;
  if (last != nullptr && StampOfFile(writable.fd()) != *last) {
    kept = KeepOtherVersion(fileName, writable.fd(), old);
  }
  // Another program may write the file while this save runs: a last look
  // just before the file is replaced or its first byte rewritten keeps its
  // version too, should it have changed since the check.
  struct stat checked;
  if (::fstat(writable.fd(), &checked) != 0) RaiseErrno(errno);
  const auto lastLook = [&] {
    if (last == nullptr) return;
    struct stat now;
    if (::fstat(writable.fd(), &now) != 0) RaiseErrno(errno);
    if (now.st_size == checked.st_size && now.st_mtim.tv_sec == checked.st_mtim.tv_sec &&
        now.st_mtim.tv_nsec == checked.st_mtim.tv_nsec) {
      return;
    }
    kept = KeepOtherVersion(fileName, writable.fd(), now);
    checked = now;
  };
  const std::string folder = DirectoryOf(target);
  RemoveStaleSaveFiles(folder);
  {
    const SizeLimitSignalHold hold;
    // A file with other names keeps them all only when written in place.
    if (old.st_nlink > 1 || !ReplaceFile(target, folder, writable.fd(), old, content, lastLook)) {
      RewriteInPlace(target, writable.fd(), old, content, lastLook);
    }
  }
  if (const int error = writable.Close()) RaiseErrno(error);
  if (last != nullptr) *last = StampOfContent(content);
  return kept;
}

}  // namespace

std::string SaveFluxTable(const FluxTable& table, const std::string& fileName,
                          FluxTableFileStamp& last) {
  return SaveTable(table, fileName, &last);
}

void SaveFluxTable(const FluxTable& table, const std::string& fileName) {
  SaveTable(table, fileName, nullptr);
}

}  // namespace vantiro
