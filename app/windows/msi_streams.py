"""What an installer's compound file holds, as the installer's tools and
its checks read it: the stream a table is stored under, and the properties
of its summary information."""
import struct

SUMMARY = "\x05SummaryInformation"
VT_I2, VT_LPSTR, VT_FILETIME = 2, 30, 64
PID_CODEPAGE = 1
PID_TEMPLATE = 7  # the platform and the languages, "x64;1036"
PID_REVNUMBER = 9  # the package code, as Windows Installer names it


def table_stream(name):
    """The stream name Windows Installer stores table `name` under: two
    characters of the name packed in one, after a table's mark."""
    alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz._"
    encoded, i = "\u4840", 0
    while i < len(name):
        first = alphabet.find(name[i])
        second = alphabet.find(name[i + 1]) if i + 1 < len(name) else -1
        if first >= 0 and second >= 0:
            encoded += chr(0x3800 + first + (second << 6))
            i += 2
        else:
            encoded += chr(0x4800 + first) if first >= 0 else name[i]
            i += 1
    return encoded


def summary_properties(data):
    """Yields each property of the summary stream `data` as its id, its type
    and the offset of its value, just after the type."""
    section, = struct.unpack_from("<I", data, 44)
    _, count = struct.unpack_from("<II", data, section)
    for index in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * index)
        kind, = struct.unpack_from("<I", data, section + offset)
        yield pid, kind, section + offset + 4
