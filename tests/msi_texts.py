"""The installer's French texts read back as written in its source, as
Windows reads them: the summary information's in the code page it declares,
the tables' in the database's code page, which must not be neutral (0, read
in each machine's own ANSI code page). Every attribute of the .wxs with a
letter outside ASCII is looked for: those of the Package element in the
summary, the others among the tables' texts.
Usage: msi_texts.py MSI WXS
"""
import pathlib
import struct
import sys
import xml.etree.ElementTree as ElementTree

import olefile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "app" / "windows"))
from msi_streams import (PID_CODEPAGE, SUMMARY, VT_I2, VT_LPSTR,  # noqa: E402
                         summary_properties, table_stream)

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"


def summary_texts(msi):
    """The summary's texts, decoded in the code page it declares."""
    data = msi.openstream(SUMMARY).read()
    codepage, raw = None, []
    for pid, kind, value in summary_properties(data):
        if pid == PID_CODEPAGE and kind == VT_I2:
            codepage, = struct.unpack_from("<h", data, value)
        elif kind == VT_LPSTR:
            length, = struct.unpack_from("<I", data, value)
            raw.append(data[value + 4:value + 4 + length].split(b"\0")[0])
    if not codepage:
        sys.exit("the summary information declares no code page")
    return codepage, [text.decode(f"cp{codepage}") for text in raw]


def table_texts(msi):
    """The tables' texts, decoded in the database's code page."""
    pool = msi.openstream(table_stream("_StringPool")).read()
    data = msi.openstream(table_stream("_StringData")).read()
    codepage, = struct.unpack_from("<H", pool, 0)
    if codepage == 0:
        sys.exit("the database's code page is neutral: each machine would read it in its own")
    words = struct.unpack_from(f"<{len(pool) // 2}H", pool)
    texts, offset, i = [], 0, 2
    while i + 1 < len(words):
        if words[i] == 0 and words[i + 1] == 0:
            i += 2
            continue
        if words[i] == 0:  # a long string: its length is the next entry
            length = (words[i + 3] << 16) + words[i + 2]
            i += 4
        else:
            length = words[i]
            i += 2
        texts.append(data[offset:offset + length].decode(f"cp{codepage}"))
        offset += length
    return codepage, texts


def main():
    msi_path, wxs_path = sys.argv[1], sys.argv[2]
    with olefile.OleFileIO(msi_path) as msi:
        summary_codepage, summary = summary_texts(msi)
        database_codepage, tables = table_texts(msi)
    if summary_codepage != database_codepage:
        sys.exit(f"the summary is in code page {summary_codepage}, "
                 f"the database in {database_codepage}")
    checked = 0
    for element in ElementTree.parse(wxs_path).iter():
        for name, text in element.attrib.items():
            if text.isascii():
                continue
            found = summary if element.tag == WIX + "Package" else tables
            if text not in found:
                sys.exit(f"{element.tag.removeprefix(WIX)} {name} does not read back as "
                         f"{text!r}: {found}")
            checked += 1
    if checked == 0:
        sys.exit(f"no French text found in {wxs_path}")
    print(f"{checked} French texts read back as written, in code page {database_codepage}")


if __name__ == "__main__":
    main()
