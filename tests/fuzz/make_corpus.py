#!/usr/bin/env python3
"""Writes seed files for the fuzz targets: a few tiny pictures of each kind, and settings lines
whose paths need the quoted form or cannot be stored at all."""
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))


def dib(width, height, bits, compression, palette, pixels):
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, len(pixels),
                         3780, 3780, len(palette), 0)
    return header + b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette) + pixels


def bmp(packed, bits_offset):
    return b'BM' + struct.pack('<IHHI', 14 + len(packed), 0, 0, 14 + bits_offset) + packed


def palette_bmp():
    palette = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
    rows = bytes([0, 1, 2, 3, 0, 0, 0, 0]) * 2
    return bmp(dib(5, 2, 8, 0, palette, rows), 40 + 16)


def rle8_bmp():
    palette = [(255, 0, 0), (0, 255, 0)]
    data = bytes([4, 0, 0, 0, 0, 3, 1, 0, 1, 0, 0, 0, 0, 1])
    return bmp(dib(4, 2, 8, 1, palette, data), 40 + 8)


def rgb565_bmp():
    masks = struct.pack('<III', 0xF800, 0x07E0, 0x001F)
    pixels = struct.pack('<HHHH', 0xF800, 0x07E0, 0x001F, 0xFFFF)
    packed = dib(2, -2, 16, 3, [], pixels)
    return bmp(packed[:40] + masks + packed[40:], 52)


def ico():
    image = dib(2, 4, 32, 0, [], b'\x00\x00\xff\xff' * 4 + b'\x00' * 8)
    entry = struct.pack('<BBBBHHII', 2, 2, 0, 0, 1, 32, len(image), 22)
    return struct.pack('<HHH', 0, 1, 1) + entry + image


def record(function, *words, extra=b''):
    params = struct.pack('<%dh' % len(words), *words) + extra
    if len(params) % 2:
        params += b'\x00'
    return struct.pack('<IH', 3 + len(params) // 2, function) + params


def wmf(records, placeable):
    body = b''.join(records) + record(0)
    head = struct.pack('<HHHIHIH', 1, 9, 0x0300, 9 + len(body) // 2, 8, 64, 0)
    if placeable:
        head = struct.pack('<IHhhhhHIH', 0x9AC6CDD7, 0, 0, 0, 100, 100, 1440, 0, 0) + head
    return head + body


def shapes_wmf():
    red = (0x00FF, 0x0000)
    return wmf([
        record(0x0103, 8), record(0x020B, 0, 0), record(0x020C, 100, 100),
        record(0x02FA, 0, 3, 0, *red), record(0x012D, 0),
        record(0x02FC, 2, 0x00FF, 0, 4), record(0x012D, 1),
        record(0x041B, 80, 80, 20, 20), record(0x0418, 90, 90, 10, 10),
        record(0x0324, 3, 10, 90, 90, 90, 50, 10), record(0x081A, 10, 50, 50, 90, 90, 90, 10, 10),
        record(0x001E), record(0x0416, 50, 50, 0, 0), record(0x061C, 20, 20, 70, 70, 30, 30),
        record(0x0127, -1), record(0x0104, 7), record(0x0213, 90, 90),
    ], placeable=False)


def text_wmf():
    font = struct.pack('<hhhhhBBBBBBBB', -20, 0, 0, 0, 700, 0, 1, 0, 0, 0, 0, 0, 0) + b'Sans\x00'
    return wmf([
        record(0x02FB, extra=font), record(0x012D, 0), record(0x012E, 24),
        record(0x0209, 0x00FF, 0), record(0x0521, 2, extra=b'Hi' + struct.pack('<hh', 50, 10)),
        record(0x0A32, 80, 10, 3, 2, 0, 0, 100, 20, extra=b'abc\x00' + struct.pack('<hhh', 9, 9, 9)),
    ], placeable=True)


def dib_wmf():
    image = dib(2, 2, 24, 0, [], b'\x00\x00\xff\x00\xff\x00\x00\x00\xff\x00\x00\xff\xff\xff\x00\x00')
    return wmf([
        record(0x0F43, 0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0, extra=image),
        record(0x0940, 0x0020, 0x00CC, 0, 0, 2, 2, 5, 5, extra=image),
        record(0x0142, 5, 0, extra=image), record(0x012D, 0), record(0x061D, 0x0021, 0x00F0, 50, 50, 0, 0),
    ], placeable=True)


def chosen_paths(bitmap_base, text_file, values):
    """Input as the capture writer's target takes it apart: two paths, each ended by a lone
    backslash, then eight 16-bit values taken from the end, each as its offset from -32768."""
    def field(path):
        return path.replace(b'\\', b'\\\\') + b'\\ '
    offsets = [v + 32768 for v in reversed(values)]
    return field(bitmap_base) + field(text_file) + struct.pack('<8H', *offsets)


CAPTURE_SETTINGS = [
    ('quoted_paths', b'"/home/me/shots, 2026/screen"\r\n" /notes.txt\t"\r\n0,1,0,0,1,1,1,1\r\n'),
    ('quote_inside', b'/home/me/"best"/screen\r\n"/a,b.txt" tail, 7\r\n1,0,0,1,1,0,0,0,5\r\n'),
    ('chosen_comma_blank', chosen_paths(b'/home/me/shots, 2026/screen', b' /notes.txt\t',
                                        [0, 1, 0, 0, 1, 1, 1, 1])),
    ('chosen_unstorable', chosen_paths(b'/a, "b"/screen', b'"c"/d\ne,f',
                                       [1, -1, 0, 32767, -32768, 0, 1, 0])),
]

VIEWER_SETTINGS = [
    ('blank_folder', b'2.5,14,0," /pics, old\t",1\r\n'),
    ('quote_in_folder', b'1e-45,15,-1,/pl"ain ,0,junk\r\n'),
    ('several_lines', b'2.5,9,\r\n0\r\n\r\n"/pics, old",\n1\r\n'),
]

PATH_FILE = [
    ('blank_edges', b'  " /opt/paint --new, now\t" rest\r\n'),
    ('quote_inside', b'/opt/paint "a b"\r\n'),
    ('quotes_typed', b'""/tmp/my paint/fake paint""\r\n'),
]

COMMAND_LINE = [
    ('blanks', b'/tmp/my paint/fake paint'),
    ('blanks_arguments', b'/tmp/my paint/fake paint --new "a b.bmp"'),
    ('quoted', b'"/tmp/my paint/fake paint" --new'),
    ('quote_in_name', b'/tmp/it\'s "odd"/paint'),
]

# As FuzzedDataProvider takes them apart: the record up to a lone backslash (the character after
# it goes too), then the file's content; from the end, the kind (0 regular, 1 FIFO, 2 folder, 3 a
# link to a FIFO, 4 a link to a regular file, 5 missing) and two bytes of the cap.
def file_input(record, content, kind):
    return record + b'\\ ' + content + b'\x10\x00' + bytes([kind])


FILE_READER = [
    ('regular_cut_record', file_input(b'R3:next run\r\n', b'R1\r\nR2:half-writ', 0)),
    ('regular_over_cap', file_input(b'R\r\n', b'x' * 5000, 0)),
    ('fifo', file_input(b'R\r\n', b'', 1)),
    ('folder', file_input(b'R\r\n', b'', 2)),
    ('link_to_fifo', file_input(b'R\r\n', b'', 3)),
    ('link_to_regular', file_input(b'R\r\n', b'settings\r\n', 4)),
    ('missing', file_input(b'R1\r\n', b'', 5)),
]


def write(target, name, data):
    folder = os.path.join(here, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as out:
        out.write(data)


def main():
    for name, data in [('palette.bmp', palette_bmp()), ('rle8.bmp', rle8_bmp()),
                       ('rgb565.bmp', rgb565_bmp()), ('icon.ico', ico()),
                       ('shapes.wmf', shapes_wmf())]:
        write('fuzz_picture_reader', name, data)
    for name, data in [('shapes.wmf', shapes_wmf()), ('text.wmf', text_wmf()),
                       ('dib.wmf', dib_wmf())]:
        write('fuzz_wmf_reader', name, data)
    for target, seeds in [('fuzz_capture_settings', CAPTURE_SETTINGS),
                          ('fuzz_viewer_settings', VIEWER_SETTINGS), ('fuzz_path_file', PATH_FILE),
                          ('fuzz_command_line', COMMAND_LINE), ('fuzz_file_reader', FILE_READER)]:
        for name, data in seeds:
            write(target, name, data)
    for name in ['GRABBIT.hlp', 'LUMORA.hlp']:
        with open(os.path.join(here, '..', '..', 'help', name), 'rb') as help_file:
            write('fuzz_help_file', name, b'contents\\ ' + help_file.read())
    return 0


if __name__ == '__main__':
    sys.exit(main())
