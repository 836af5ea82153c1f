// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table_file.h"

#include <aclapi.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "fluxtable/errors.h"
#include "fluxtable/file_calls.h"
#include "fluxtable/file_stamp.h"
#include "fluxtable/flux_table_format.h"
#include "fluxtable/save_journal.h"
#include "fluxtable/table_file_layer.h"

namespace vantiro {
namespace {

// Every open of the table file, for reading and for writing alike, lets
// other programs read the file at the same time but not write it: so an
// open fails with 32 while another program has the file open for writing,
// and no other program can open it for writing while we have it open.
constexpr DWORD kShareMode = FILE_SHARE_READ;

// The attributes a new file takes over from the one it replaces. A
// read-only file is never replaced; compression and encryption follow the
// folder.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

const FileCalls& Sys() { return CurrentFileCalls(); }

// ---------------------------------------------------------------------------
// The one error convention: a failed call raises EInOutError with its
// GetLastError code as it is (2, 3, 4 and 5 get their own messages, every
// other "E/A-Fehler <code>"); the layer's own refusals raise the codes of
// errors.h.

[[noreturn]] void RaiseCode(DWORD code) {
  // A call that failed without saying why is a general failure.
  throw EInOutError(static_cast<int>(code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE));
}

[[noreturn]] void RaiseLastError() { RaiseCode(::GetLastError()); }

// The file name, Windows-1252 like every text of the core, as UTF-16.
std::wstring WideName(const std::string& name) {
  if (name.empty()) return {};
  const int size = static_cast<int>(name.size());
  const int length = ::MultiByteToWideChar(1252, 0, name.data(), size, nullptr, 0);
  if (length <= 0) RaiseLastError();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(1252, 0, name.data(), size, wide.data(), length);
  return wide;
}

// Owns a file handle and closes it when a fault leaves the scope.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (*this) ::CloseHandle(handle_);
  }

  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

  // Closes the handle now; returns the code of a failed close, or 0.
  DWORD Close() {
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle)) return ::GetLastError();
    return ERROR_SUCCESS;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Opens the table file `name` for `access` (GENERIC_READ or GENERIC_WRITE),
// sharing reading only, and fills `info`. A failed open gives an empty
// handle with its code in `error`. Anything but a file on a disk raises 222
// before a byte is read or written: a folder (which Windows refuses to open
// with 5), a device such as NUL, CON or COM1, a pipe.
Handle OpenTableFile(const std::wstring& name, DWORD access, BY_HANDLE_FILE_INFORMATION& info,
                     DWORD& error) {
  Handle file(Sys().createFile(name.c_str(), access, kShareMode, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw EInOutError(kNotARegularFile);
    }
    return file;
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw EInOutError(kNotARegularFile);
  if (!::GetFileInformationByHandle(file.get(), &info)) RaiseLastError();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw EInOutError(kNotARegularFile);
  return file;
}

// Reads the cells from the open file, in blocks and no further than they
// need, from where its file pointer stands; each block read goes into
// `digest`.
void ReadCells(HANDLE file, FluxTable& table, StampDigest& digest) {
  FluxTableReader reader(table);
  const auto block = std::make_unique_for_overwrite<char[]>(kReadBlockSize);
  for (;;) {
    DWORD count = 0;
    if (!Sys().readFile(file, block.get(), static_cast<DWORD>(kReadBlockSize), &count, nullptr)) {
      RaiseLastError();
    }
    if (count == 0) {
      reader.Finish();
      return;
    }
    const std::string_view bytes(block.get(), count);
    digest.Add(bytes);
    if (!reader.Feed(bytes)) return;
  }
}

// Writes all of `content`, going on after short writes.
void WriteAll(HANDLE file, std::string_view content) {
  const char* next = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const DWORD chunk = left > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(left);
    DWORD count = 0;
    if (!Sys().writeFile(file, next, chunk, &count, nullptr)) RaiseLastError();
    if (count == 0) RaiseCode(ERROR_DISK_FULL);  // no progress: the medium takes no more
    next += count;
    left -= count;
  }
}

void Flush(HANDLE file) {
  if (!Sys().flushFileBuffers(file)) RaiseLastError();
}

// The full name of the open file, links and junctions resolved
// ("\\?\C:\Users\...\rausch.txt"), or `name` where the system cannot tell.
std::wstring FinalName(HANDLE file, const std::wstring& name) {
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length == 0) return name;
    if (length < final.size()) {
      final.resize(length);
      return final;
    }
    final.resize(length);  // the size needed, terminator included
  }
}

// "C:\a\b.txt" -> "C:\a\"; "b.txt" -> "".
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// The access list (DACL) of an open file, to be given to the file that
// replaces it. Empty where the file system keeps none.
class AccessList {
 public:
  AccessList() = default;
  explicit AccessList(HANDLE file) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl_,
                          nullptr, &descriptor) != ERROR_SUCCESS) {
      return;
    }
    descriptor_.reset(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (::GetSecurityDescriptorControl(descriptor, &control, &revision)) {
      protected_ = (control & SE_DACL_PROTECTED) != 0;
    }
  }

  // Gives `file` (opened with WRITE_DAC) this access list: its own entries,
  // and the folder's inherited ones unless the list is protected from them.
  void ApplyTo(HANDLE file) const {
    if (!descriptor_) return;
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        (protected_ ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD error =
        ::SetSecurityInfo(file, SE_FILE_OBJECT, what, nullptr, nullptr, dacl_, nullptr);
    if (error != ERROR_SUCCESS && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION) {
      RaiseCode(error);
    }
  }

 private:
  struct LocalFreer {
    void operator()(void* memory) const { ::LocalFree(memory); }
  };
  std::unique_ptr<void, LocalFreer> descriptor_;
  PACL dacl_ = nullptr;  // within descriptor_; null for a list that grants everything
  bool protected_ = false;
};

// How often a save tries another name when the one it chose is taken.
constexpr int kNameTries = 100;

// A name that is ASCII as a narrow string; others give the empty string.
std::string AsciiName(const wchar_t* name) {
  std::string ascii;
  for (; *name != L'\0'; ++name) {
    if (*name >= 0x80) return {};
    ascii += static_cast<char>(*name);
  }
  return ascii;
}

// The new file of a save, in the folder of the file it will replace, with
// that one's attributes, named ".vantiro-save-XXXXXX". It stays open until
// the scope ends, sharing nothing but deletion (which the rename needs):
// that tells the file of a running save from one that a killed save left
// behind. Unless it has replaced the target, it is removed when the scope
// ends.
class NewFile {
 public:
  // Check Created(): a folder that takes no new file is no fault here.
  NewFile(const std::wstring& folder, DWORD attributes) {
    const DWORD kept = attributes & kKeptAttributes;
    std::random_device random;
    for (int tries = 0; tries < kNameTries; ++tries) {
      unsigned char bytes[kSaveFileSuffixLength];
      for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
      const std::string name = SaveFileName(bytes);
      path_ = folder + std::wstring(name.begin(), name.end());
      file_ = Handle(Sys().createFile(path_.c_str(), GENERIC_WRITE | WRITE_DAC, FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
      if (file_) return;
      createError_ = ::GetLastError();
      if (createError_ != ERROR_FILE_EXISTS && createError_ != ERROR_ALREADY_EXISTS) break;
    }
    if (createError_ == ERROR_SUCCESS) createError_ = ERROR_GEN_FAILURE;
    committed_ = true;  // nothing to remove
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!committed_) ::DeleteFileW(path_.c_str());
    file_.Close();
  }

  bool Created() const { return static_cast<bool>(file_); }
  DWORD CreateError() const { return createError_; }
  HANDLE get() const { return file_.get(); }

  // Renames the file to `target`, replacing it in one step. Returns the
  // code of a failed rename (the file is then removed when the scope ends).
  DWORD Replace(const std::wstring& target) {
    if (!Sys().moveFileEx(path_.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return ::GetLastError();
    }
    committed_ = true;
    return ERROR_SUCCESS;
  }

 private:
  std::wstring path_;
  Handle file_;
  DWORD createError_ = ERROR_SUCCESS;
  bool committed_ = false;
};

// Removes the files that saves killed before their end left in `folder`
// (with its separator at the end; empty for the working folder): those
// named ".vantiro-save-" and six letters or digits that are files with no
// other name and that no running save holds open. Does nothing where it
// cannot; never fails.
void RemoveStaleSaveFiles(const std::wstring& folder) {
  const std::wstring pattern =
      folder + std::wstring(kSaveFilePrefix.begin(), kSaveFilePrefix.end()) + L"*";
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!IsSaveFileName(AsciiName(found.cFileName))) continue;
    // Opened sharing nothing: a running save's file, open for writing, fails here.
    const std::wstring path = folder + found.cFileName;
    const Handle file(::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !::GetFileInformationByHandle(file.get(), &info) || info.nNumberOfLinks != 1 ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    FILE_DISPOSITION_INFO removal = {TRUE};
    ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &removal, sizeof removal);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// ---------------------------------------------------------------------------
// The two ways of a save.

// Codes that say the folder takes no new file, or that the old file cannot
// be replaced while another program has it open (with leave to write it),
// while the file itself may well be writable: the file is then rewritten in
// place instead.
bool CannotReplace(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_NOT_SAME_DEVICE;
}

// The old file, as far as the save needs it: its size, number of names and
// attributes, the name it has in the end (links resolved) and its access
// list, which a new file takes over with the attributes.
struct OldFile {
  BY_HANDLE_FILE_INFORMATION info;
  std::wstring finalName;
  AccessList accessList;
};

// Replaces the file `old.finalName` with `content`, through a new file
// beside it, and closes `writable` (our own open of the old file) just
// before the rename, which it would keep from replacing the file. Returns
// false, with the old file unchanged, when the folder takes no new file or
// the old file cannot be replaced; `writable` may be closed by then.
bool ReplaceFile(const OldFile& old, const std::string& content, Handle& writable) {
  NewFile file(FolderOf(old.finalName), old.info.dwFileAttributes);
  if (!file.Created()) {
    if (CannotReplace(file.CreateError())) return false;
    RaiseCode(file.CreateError());
  }
  old.accessList.ApplyTo(file.get());
  WriteAll(file.get(), content);
  Flush(file.get());
  if (const DWORD error = writable.Close()) RaiseCode(error);
  if (const DWORD error = file.Replace(old.finalName)) {
    if (CannotReplace(error)) return false;
    RaiseCode(error);
  }
  return true;
}

// Moves the file pointer of `file` to `offset` from its start.
void Seek(HANDLE file, ULONGLONG offset) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) RaiseLastError();
}

// ---------------------------------------------------------------------------
// The journal of an in-place rewrite (save_journal.h).

// "C:.txt" -> "b.txt".
std::wstring NameOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The journal's name beside the table `finalName`.
std::wstring JournalPath(const std::wstring& finalName) {
  const std::string prefix(kJournalPrefix);
  return FolderOf(finalName) + std::wstring(prefix.begin(), prefix.end()) + NameOf(finalName);
}

TableIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {.volume = info.dwVolumeSerialNumber,
          .file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Writes `content` over the open file from its start, cuts it to that size
// and flushes it.
void OverwriteWhole(HANDLE file, std::string_view content) {
  Seek(file, 0);
  WriteAll(file, content);
  if (!::SetEndOfFile(file)) RaiseLastError();
  Flush(file);
}

// The journal of the rewrite of `finalName`, written and flushed before the
// rewrite changes a byte. Where the folder takes no new file there is none:
// Active() is false, and the rewrite goes on without. The scope's end
// removes it unless Keep() was called.
class Journal {
 public:
  Journal(const std::wstring& finalName, const TableIdentity& identity, std::string_view content)
      : path_(JournalPath(finalName)) {
    Handle file(Sys().createFile(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return;
      RaiseCode(error);
    }
    try {
      WriteAll(file.get(), JournalBytes(identity, content));
      Flush(file.get());
      if (const DWORD error = file.Close()) RaiseCode(error);
    } catch (...) {
      file.Close();
      ::DeleteFileW(path_.c_str());
      throw;
    }
    active_ = true;
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal() {
    if (active_ && !kept_) ::DeleteFileW(path_.c_str());
  }

  bool Active() const { return active_; }
  // Leaves the journal for the next load or save to finish the rewrite.
  void Keep() { kept_ = true; }
  // Removes the journal: the table is whole.
  void Remove() {
    if (active_) ::DeleteFileW(path_.c_str());
    active_ = false;
  }

 private:
  std::wstring path_;
  bool active_ = false;
  bool kept_ = false;
};

// Whether a journal lies beside the table `finalName`.
bool HasJournal(const std::wstring& finalName) {
  return ::GetFileAttributesW(JournalPath(finalName).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Finishes what a rewrite of `finalName` that was killed left, as on POSIX:
// a complete journal of this very file is written over the table, which is
// flushed, and removed; one cut short or of another file is removed; one we
// cannot read, or that is too large to be ours, is left alone. Raises the
// system's code when the table cannot be written now.
void FinishInterruptedRewrite(const std::wstring& finalName) {
  const std::wstring path = JournalPath(finalName);
  Handle journal(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!journal || !::GetFileInformationByHandle(journal.get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      info.nFileSizeHigh != 0 || info.nFileSizeLow > MaxJournalBytes()) {
    return;
  }
  std::string bytes(info.nFileSizeLow, '\0');
  DWORD count = 0;
  const bool read =
      ::ReadFile(journal.get(), bytes.data(), info.nFileSizeLow, &count, nullptr) != 0;
  journal.Close();
  TableIdentity identity;
  std::string content;
  if (read && count == info.nFileSizeLow && ParseJournal(bytes, identity, content)) {
    BY_HANDLE_FILE_INFORMATION table;
    DWORD error = ERROR_SUCCESS;
    Handle file = OpenTableFile(finalName, GENERIC_WRITE, table, error);
    if (!file && error != ERROR_FILE_NOT_FOUND) RaiseCode(error);
    if (file && IdentityOf(table) == identity) {
      OverwriteWhole(file.get(), content);
      if (const DWORD closeError = file.Close()) RaiseCode(closeError);
    }
  }
  ::DeleteFileW(path.c_str());
}

// Rewrites the open file `old.finalName` with `content`, where no new file
// can take its place, as on POSIX: the journal first, then the room past
// the old end (flushed), then the old bytes, the end and a flush, then the
// journal goes. (A reservation of space cannot claim the room: FAT32,
// network shares and Wine refuse or ignore it.)
void RewriteInPlace(HANDLE file, const OldFile& old, const std::string& content) {
  const ULONGLONG oldSize =
      (ULONGLONG{old.info.nFileSizeHigh} << 32) | ULONGLONG{old.info.nFileSizeLow};
  const std::string_view bytes = content;
  const ULONGLONG size = bytes.size();
  Journal journal(old.finalName, IdentityOf(old.info), content);
  if (size > oldSize) {
    // Room first: what lies beyond the old end is written there and flushed
    // before any old byte changes. A full disk or a quota fails here, and
    // the file is cut back to the old bytes, which it never lost.
    try {
      Seek(file, oldSize);
      WriteAll(file, bytes.substr(static_cast<std::size_t>(oldSize)));
      Flush(file);
    } catch (...) {
      // Should even this fail, the old bytes still stand, new ones after them.
      LARGE_INTEGER end;
      end.QuadPart = static_cast<LONGLONG>(oldSize);
      if (::SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
      throw;
    }
  }
  // From here on the file may be part old, part new until it is flushed: a
  // failure leaves the journal for the next load to finish the rewrite.
  journal.Keep();
  Seek(file, 0);
  WriteAll(file, bytes.substr(0, static_cast<std::size_t>(size < oldSize ? size : oldSize)));
  if (size < oldSize && !::SetEndOfFile(file)) RaiseLastError();
  Flush(file);
  journal.Remove();
}

// ---------------------------------------------------------------------------
// Another program's version of the table.

// The stamp of the open file as a load would take it.
FluxTableFileStamp StampOfFile(HANDLE file) {
  Seek(file, 0);
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info)) RaiseLastError();
  FluxTable scratch;
  StampDigest digest;
  try {
    ReadCells(file, scratch, digest);
  } catch (const EInOutError& failure) {
    if (failure.ErrorCode() != kFileTooLarge) throw;  // it stops reading there
  }
  return {.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
          .digest = digest.Value()};
}

// Keeps all bytes of the open table file in a new file beside the name
// `fileName` (as given, Windows-1252), named by OtherVersionName and
// flushed; returns its name as `fileName` is given. Raises the system's
// code when it cannot, with nothing made.
std::string KeepOtherVersion(const std::string& fileName, HANDLE table) {
  const std::size_t separator = fileName.find_last_of("\\/");
  const std::string folder =
      separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
  const std::string name =
      separator == std::string::npos ? fileName : fileName.substr(separator + 1);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_s(&local, &now);
  for (int attempt = 0;; ++attempt) {
    const std::string path = folder + OtherVersionName(name, local, attempt);
    const std::wstring wide = WideName(path);
    Handle copy(Sys().createFile(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy) {
      const DWORD error = ::GetLastError();
      if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && attempt < kNameTries) {
        continue;
      }
      RaiseCode(error);
    }
    try {
      Seek(table, 0);
      const auto block = std::make_unique_for_overwrite<char[]>(kReadBlockSize);
      for (;;) {
        DWORD count = 0;
        if (!Sys().readFile(table, block.get(), static_cast<DWORD>(kReadBlockSize), &count,
                            nullptr)) {
          RaiseLastError();
        }
        if (count == 0) break;
        WriteAll(copy.get(), {block.get(), count});
      }
      Flush(copy.get());
      if (const DWORD error = copy.Close()) RaiseCode(error);
    } catch (...) {
      copy.Close();
      ::DeleteFileW(wide.c_str());
      throw;
    }
    return path;
  }
}

}  // namespace

void LoadFluxTable(FluxTable& table, const std::string& fileName, FluxTableFileStamp& seen) {
  BY_HANDLE_FILE_INFORMATION info;
  DWORD error = ERROR_SUCCESS;
  const std::wstring name = WideName(fileName);
  Handle file = OpenTableFile(name, GENERIC_READ, info, error);
  // Whatever keeps the file from opening (missing, access denied, another
  // program writing it) shows at the first cell, before any cell has changed.
  if (!file) throw EInOutError(kNotOpenForReading);
  const std::wstring finalName = FinalName(file.get(), name);
  if (HasJournal(finalName)) {
    // A rewrite that a crash cut short is finished before the table is read.
    file.Close();
    FinishInterruptedRewrite(finalName);
    file = OpenTableFile(name, GENERIC_READ, info, error);
    if (!file) throw EInOutError(kNotOpenForReading);
  }
  StampDigest digest;
  ReadCells(file.get(), table, digest);
  if (const DWORD closeError = file.Close()) RaiseCode(closeError);
  seen = {.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
          .digest = digest.Value()};
  // What killed saves left beside the table goes at the next start.
  RemoveStaleSaveFiles(FolderOf(finalName));
}

void LoadFluxTable(FluxTable& table, const std::string& fileName) {
  FluxTableFileStamp seen;
  LoadFluxTable(table, fileName, seen);
}

void CheckFluxTableFile(const std::string& fileName) {
  BY_HANDLE_FILE_INFORMATION info;
  DWORD error = ERROR_SUCCESS;
  const Handle readable = OpenTableFile(WideName(fileName), GENERIC_READ, info, error);
  if (!readable) RaiseCode(error);
}

namespace {

// SaveFluxTable, checking the file against `last` where it is given.
std::string SaveTable(const FluxTable& table, const std::string& fileName,
                      FluxTableFileStamp* last) {
  const std::wstring name = WideName(fileName);
  DWORD error = ERROR_SUCCESS;

  // The file must exist and be readable: a save never creates it.
  OldFile old{};
  {
    Handle readable = OpenTableFile(name, GENERIC_READ, old.info, error);
    if (!readable) RaiseCode(error);
    old.finalName = FinalName(readable.get(), name);
    old.accessList = AccessList(readable.get());
    if (const DWORD closeError = readable.Close()) RaiseCode(closeError);
  }

  // It must be writable by us, too: a read-only file keeps its content.
  // Windows refuses to open it for writing; the attribute is checked here
  // as well, because Wine lets an administrator (root) open it.
  if ((old.info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) RaiseCode(ERROR_ACCESS_DENIED);
  FinishInterruptedRewrite(old.finalName);
  // Opened for reading too, to see whether another program has changed it.
  Handle writable = OpenTableFile(name, GENERIC_READ | GENERIC_WRITE, old.info, error);
  if (!writable) RaiseCode(error);

  const std::string content = FluxTableBytes(table);
  std::string kept;
  if (last != nullptr && StampOfFile(writable.get()) != *last) {
    kept = KeepOtherVersion(fileName, writable.get());
  }
  RemoveStaleSaveFiles(FolderOf(old.finalName));
  // A file with other names keeps them all only when written in place.
  if (old.info.nNumberOfLinks > 1 || !ReplaceFile(old, content, writable)) {
    if (!writable) {
      writable = OpenTableFile(name, GENERIC_WRITE, old.info, error);
      if (!writable) RaiseCode(error);
    }
    RewriteInPlace(writable.get(), old, content);
  }
  if (const DWORD closeError = writable.Close()) RaiseCode(closeError);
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
