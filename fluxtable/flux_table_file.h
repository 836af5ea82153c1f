// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loading and saving the table file "rausch.txt": 90 lines, one cell per
// line, row by row, every line ended by CR LF, bytes kept as they are. The
// bytes and the cells they stand for are the business of
// flux_table_format.h; this is the file layer around it, one for each
// system (flux_table_file_posix.cpp here).

#include <string>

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
// and it is closed on every way out. A load that succeeds removes what
// killed saves left beside the file (see SaveFluxTable).
//   "a\r\nb\rc\r\r\nd"  -> "a", "b", "c", "", "d", then empty cells
//   "a\nb\n"           -> cell (0, 0) "a\nb\n", the others empty
//   "a\r\nb\x1A" "c\r\n" -> "a", "b", then empty cells ("c" is never read)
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
// attribute. A full disk and a size limit fail before any byte changes (the
// space is reserved first), but the bytes are then overwritten in place:
// a crash, a kill, a power loss or a device fault while they are written
// (a few milliseconds) can leave the file part new, part old, or cut short.
//
// A file size limit (ulimit -f) smaller than the content fails with 27
// "E/A-Fehler 27" before any file is made or changed. The program is not
// ended by SIGXFSZ: while the save writes, the signal is held back in the
// calling thread (its disposition is left alone), so that a limit lowered
// meanwhile fails the write with 27 as well.
void SaveFluxTable(const FluxTable& table, const std::string& fileName);

}  // namespace vantiro
