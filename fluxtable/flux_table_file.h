// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loading and saving the table file "rausch.txt": 90 lines, one cell per
// line, row by row, every line ended by CR LF, bytes kept as they are. The
// bytes and the cells they stand for are the business of
// flux_table_format.h; this is the file layer around it, one for each
// system (flux_table_file_posix.cpp, flux_table_file_windows.cpp). The
// contracts below are told in POSIX terms; "On Windows" at the end says
// where Windows differs.

#include <string>

#include "fluxtable/file_stamp.h"
#include "fluxtable/flux_table.h"

namespace vantiro {

inline constexpr const char* kFluxTableFileName = "rausch.txt";

// Sets every cell from the file, by the line rules of FluxTableReader: a
// cell's text runs up to the next CR or Ctrl-Z or the end of the file; a CR
// is consumed with a LF right after it (a LF alone is an ordinary
// character); a Ctrl-Z ends the cell and leaves every later cell empty; past
// the end every cell is empty. The file is read in blocks, and no further
// than the 90th line's end or a Ctrl-Z.
//
// A file that cannot be opened (missing, folder missing, access denied, a
// socket) raises EInOutError 104, "E/A-Fehler 104", before any cell
// changes. Anything but a regular file (a folder, a FIFO, a device, a link
// to one) is opened without blocking and refused with 222 "Keine reguläre
// Datei" before any byte is read or any cell changes. A failed read raises
// the system's code, and cells holding more than kMaxTableTextBytes (1 MiB)
// of text together raise 223 "Datei zu groß" as the read crosses it, with
// the cells before the failing one new and the others old; so a load reads
// at most a little over 1 MiB of any file. A load never changes the file,
// and it is closed on every way out, but for one thing: a load that finds
// the journal of an in-place rewrite beside the file first finishes that
// rewrite (see SaveFluxTable), and raises the system's code, no cell
// changed, when it cannot write the file now. A load that succeeds removes
// what killed saves left beside the file, and gives in `seen` the stamp of
// the file as it read it (file_stamp.h).
//   "a\r\nb\rc\r\r\nd"  -> "a", "b", "c", "", "d", then empty cells
//   "a\nb\n"           -> cell (0, 0) "a\nb\n", the others empty
//   "a\r\nb\x1A" "c\r\n" -> "a", "b", then empty cells ("c" is never read)
void LoadFluxTable(FluxTable& table, const std::string& fileName, FluxTableFileStamp& seen);
void LoadFluxTable(FluxTable& table, const std::string& fileName);

// Writes the 90 cells, each followed by CR LF.
//
// The file must exist and be readable, else EInOutError and nothing is
// created: 2 "Datei nicht gefunden" for a missing file, 3 "Ungültiger
// Dateiname" for a missing folder on its path or a file used as a folder,
// 5 "Dateizugriff verweigert" when reading is denied. It must be a regular
// file, else 222 "Keine reguläre Datei" (opened without blocking, never
// written into). It must be writable by us, else 5 and it stays unchanged.
// A table holding more than kMaxTableTextBytes of text raises 223 and is
// not written.
//
// The usual way: a new file replaces the old one. The lines go to a new
// file in the folder of the old one (of the target of a symbolic link,
// which stays a link). Where the file system allows, it has no name until
// it is complete (O_TMPFILE); else it is named ".vantiro-save-" and six
// letters or digits from the start. It gets the old file's group (and
// owner, where allowed: root gives both), extended attributes, among them
// the ACL, and permission bits; it is synced and renamed over the old one,
// and the folder synced after. A save that fails at any step before the
// rename raises EInOutError with the system's code (e.g. 28 "E/A-Fehler 28"
// for a full disk) and leaves the old file byte for byte as it was, with no
// stray file beside it; a failure to sync the folder after the rename is
// raised with the new file in place. A crash or a kill at any moment leaves
// the old file or the new one whole; a named new file it leaves beside them
// is removed by the next load or save (only such files of ours that no
// running save holds locked).
//
// The other way: in place. A file with other hard links, a file in a folder
// we may not write or on a mount of its own, and a file whose group or
// extended attributes a new file could not get (the saver is no member of
// its group) are rewritten where they are, which keeps every name and
// attribute. Its promise: a crash at any moment of an in-place rewrite
// leaves, after the next load or save, the old table or the new one, never
// a mix, wherever the folder takes a journal. The journal
// (save_journal.h), ".vantiro-journal-rausch.txt" beside the table, holds
// the whole new content and the file's identity; it is written and synced
// before anything of the table changes (one sync more than the rewrite
// took without it; its name is made durable by that sync on ext4, XFS and
// btrfs, not by a sync of the folder). Then the rewrite claims its room:
// the part of the new content beyond the old size is written at the old
// end and synced, so that a full disk, a quota or a size limit fails there
// (or already at the journal), the file cut back to its old bytes and the
// journal removed; only then are the old bytes
// overwritten, the file cut to the new size and synced, and the journal
// removed. A load or a save that finds a complete journal of this file
// writes its content over the table before anything else, which finishes
// the rewrite; one cut short (the crash came before the table was touched)
// or one of a file since replaced is removed. A failure while the old bytes
// are overwritten raises the system's code and leaves the journal for the
// next load to finish. In a folder that takes no new file (we may not
// write it, a read-only mount with a writable bind-mounted file) there is no
// journal: a crash while the old bytes are written (a few milliseconds) can
// leave the file part new, part old there.
//
// A file size limit (ulimit -f) smaller than the content fails with 27
// "E/A-Fehler 27" before any file is made or changed. The program is not
// ended by SIGXFSZ: while the save writes, the signal is held back in the
// calling thread (its disposition is left alone), so that a limit lowered
// meanwhile fails the write with 27 as well.
void SaveFluxTable(const FluxTable& table, const std::string& fileName);

// SaveFluxTable that keeps another program's change: when the file on the
// disk is no longer the one of `last` (the stamp of the last load or save,
// file_stamp.h) because another program edited it, appended to it or put
// another file in its place, all its bytes are first kept in a new file
// beside the name `fileName` (OtherVersionName: "rausch.txt" ->
// "rausch-andere-Fassung-20261218-114830.txt", synced), then the table is
// saved as usual. Returns that file's path as `fileName` is given ("" when
// the file was as last seen), and sets `last` to the stamp of what it
// wrote. Faults as SaveFluxTable; a failure to keep the other version
// raises the system's code with the table file unchanged. On POSIX, where
// nothing keeps another program from writing the file meanwhile, the save
// looks again just before the rename or the first rewritten byte and keeps
// the file's bytes then too if its size or time changed (the name returned
// is the last one kept); a write in the moment after that look is lost. On
// Windows no other program can write the file while the save has it open,
// up to the moment of the rename.
std::string SaveFluxTable(const FluxTable& table, const std::string& fileName,
                          FluxTableFileStamp& last);

// What a save checks of the file before it writes anything: that it
// exists, that we may read it and that it is a regular file. Raises what
// SaveFluxTable raises for these (2, 3, 5, 222) and changes nothing, so
// that a save refused for another reason still reports a missing file as
// a save would.
void CheckFluxTableFile(const std::string& fileName);

// On Windows the same rules hold, with Windows means, and the codes are the
// GetLastError values as they are:
//   - The name is Windows-1252 text and is opened as UTF-16 (CreateFileW).
//   - Every open, for the load and the save alike, shares reading only: it
//     fails while another program has the file open for writing, and keeps
//     other programs from opening it for writing. So a table that another
//     program writes loads as 104 and saves as 32 "E/A-Fehler 32"; one that
//     another program only reads, sharing nothing but reading, loads but
//     saves as 32; either way the file stays as it was. (POSIX has no share
//     modes: there another program's open keeps nothing out.)
//   - A save fails with 2 for a missing file, 3 for a missing folder on the
//     path, 5 for denied access and for a read-only file (the attribute),
//     112 for a full disk; a folder, a device (NUL, CON, COM1, ...) or a pipe
//     is refused with 222 by load and save before a byte moves.
//   - The new file beside the old one is named ".vantiro-save-XXXXXX" from
//     the start and kept open until the save ends, sharing nothing but
//     deletion; it takes the old one's attributes (hidden, system, archive,
//     not content indexed) and access list, is flushed (FlushFileBuffers) and
//     renamed over the old one in one step (MoveFileExW with
//     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). The name is first
//     resolved to the file's final one, so a symbolic link stays a link.
//     ReplaceFileW, which keeps the same and more, is not used: it renames
//     twice, and when the second rename fails it leaves the old file gone
//     (without a backup name) or under another name. What a killed save
//     left is removed by the next load or save, as on POSIX; the file of a
//     running save cannot be opened for removal, as it is open. While a save
//     runs, the table is open for writing, so a load meanwhile gives 104.
//   - Where the folder takes no new file (5), or the old file cannot be
//     renamed over because another program has it open while letting others
//     write it (5 or 32), and for a file with other hard links, the file is
//     rewritten in place, as on POSIX, with the same journal, flushed
//     (FlushFileBuffers) before the table changes: it claims its room by
//     writing past the old end first (flushed), never by a reservation of
//     space, which FAT32, network shares and Wine refuse or ignore.
//   - There is no file size limit (27).

}  // namespace vantiro
