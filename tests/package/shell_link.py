#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a Windows shortcut (.lnk, a Shell Link file) points at.

    shell_link.py FILE.lnk

One field a line, "name=value", for the fields the file holds:

    target=C:\\users\\me\\AppData\\Local\\Programs\\Vantiro\\vantiro.exe
    working_dir=C:\\users\\me\\AppData\\Roaming\\Vantiro
    arguments=
    icon=C:\\users\\me\\AppData\\Local\\Programs\\Vantiro\\vantiro.exe
    icon_index=0
    description=...

The target is the local path of the link's LinkInfo block (base path and
suffix); the other texts are its StringData. Windows counts a string's
characters without a terminating NUL, Wine with one: trailing NULs are
dropped. Exits 1 with a message for a file that is no Shell Link.
"""
import struct
import sys

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")

HAS_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
HAS_NAME = 0x04
HAS_RELATIVE_PATH = 0x08
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80

VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


def c_string(data, offset, unicode):
    """The NUL-terminated string at offset: UTF-16LE or the ANSI code page."""
    if unicode:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("cp1252")


def read_link(data):
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data, 0)[0] != HEADER_SIZE \
            or data[4:20] != LINK_CLSID:
        raise ValueError("no Shell Link header")
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    fields = {}
    pos = HEADER_SIZE

    if flags & HAS_ID_LIST:
        size, = struct.unpack_from("<H", data, pos)
        pos += 2 + size

    if flags & HAS_LINK_INFO:
        size, header_size, info_flags, _volume, base, _network, suffix = \
            struct.unpack_from("<7I", data, pos)
        if info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            if header_size >= 0x24:
                base_w, suffix_w = struct.unpack_from("<2I", data, pos + 0x1C)
                target = c_string(data, pos + base_w, True) + c_string(data, pos + suffix_w, True)
            else:
                target = c_string(data, pos + base, False) + c_string(data, pos + suffix, False)
            fields["target"] = target
        pos += size

    unicode = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, "relative_path"),
                       (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, "icon")):
        if not flags & flag:
            continue
        count, = struct.unpack_from("<H", data, pos)
        pos += 2
        size = count * 2 if unicode else count
        raw = data[pos:pos + size]
        if len(raw) != size:
            raise ValueError("string data cut short")
        pos += size
        fields[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
    fields["icon_index"] = str(icon_index)
    return fields


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: shell_link.py FILE.lnk")
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        fields = read_link(data)
    except (ValueError, struct.error, IndexError, UnicodeDecodeError) as fault:
        sys.exit("%s: %s" % (sys.argv[1], fault))
    for name, value in fields.items():
        print("%s=%s" % (name, value))


if __name__ == "__main__":
    main()
