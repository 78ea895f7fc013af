"""Checks of the web page's tests against the desktop program's record of the same run.

  web_compare.py frame DUMP.json REC NNNN       the page's last frame and text mirror are
                                                the desktop's frame NNNN (text and colours)
  web_compare.py graphics SHOT.png REC/NNNN.png the canvas screenshot is the desktop's frame
                                                scaled as the window scales it
  web_compare.py cells SHOT.png REC NNNN        every character cell of the screenshot
                                                shows only the colours of its attribute
  web_compare.py lastpng DUMP.json REC/NNNN.png the page's recorded graphics frame (its own
                                                PNG writer) is the desktop's picture
  web_compare.py colours SHOT.png RRGGBB...     the screenshot holds each colour (-RRGGBB: not)
  web_compare.py contrast SHOT.png REC NNNN MIN every character cell of the screenshot that
                                                holds a letter of frame NNNN shows two
                                                colours at least MIN:1 apart (prints the
                                                lowest pair); for a graphics page REC is
                                                the page's DUMP.json and NNNN "-": the
                                                letters are those its mirror found
  web_compare.py printed PDF DUMP.json          the printed protocol: its title and name line,
                                                "Страница i из N" on every page, no block
                                                of the protocol split across pages

Only the standard library: the PNG files are decoded here.
"""
import json
import struct
import sys
import zlib

PALETTE = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
           "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
RGB = [bytes.fromhex(c) for c in PALETTE]
# A pixel is 10000/4500 times as tall as it is wide.
SHOWN_HEIGHT = 200 * 10000 / 4500


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def read_png(path):
    """(width, height, rows of RGB bytes)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is no PNG")
    at, idat, plte = 8, b"", None
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        at += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            plte = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    if interlace:
        fail(path + ": interlaced")
    raw = zlib.decompress(idat)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bpp = max(1, channels * depth // 8)
    stride = (w * channels * depth + 7) // 8
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if ctype == 3:
            if depth == 4:
                idx = [v for byte in line for v in (byte >> 4, byte & 15)][:w]
            else:
                idx = list(line[:w])
            rows.append(b"".join(plte[i] for i in idx))
        elif ctype == 2 and depth == 8:
            rows.append(bytes(line))
        elif ctype == 6 and depth == 8:
            rows.append(bytes(b for i in range(0, len(line), 4) for b in line[i:i + 3]))
        else:
            fail(path + ": colour type %d depth %d not handled" % (ctype, depth))
    return w, h, rows


def place(w, h):
    """Where the picture lies in a canvas of w x h device pixels (as the window puts it)."""
    h_for_w = round(w * SHOWN_HEIGHT / 640)
    if h_for_w <= h + 1:
        ph = min(h_for_w, h)
        return 0, (h - ph) // 2, w, ph
    pw = round(h * 640 / SHOWN_HEIGHT)
    return (w - pw) // 2, 0, pw, h


def frame(dump, rec, name):
    d = json.load(open(dump))
    text = open("%s/%s.txt" % (rec, name), encoding="utf-8").read()
    attrs = open("%s/%s.attr" % (rec, name)).read()
    last = d["lastFrame"]
    if last["name"] != name + ".txt":
        fail("the page's last frame is %r, the desktop's %s.txt" % (last["name"], name))
    if last["text"] != text:
        fail("frame %s: the page's text differs from the desktop's" % name)
    if last["attrs"] != attrs:
        fail("frame %s: the page's colours differ from the desktop's" % name)
    rows = [r.rstrip() for r in text.split("\n")[:25]]
    mirror = [r.rstrip() for r in d["mirror"]]
    if mirror != rows:
        fail("frame %s: the text mirror differs:\n%s\n--- desktop:\n%s"
             % (name, "\n".join(mirror), "\n".join(rows)))
    if d["mirrorAttrs"] != attrs.split("\n")[:25]:
        fail("frame %s: the mirror's attributes differ" % name)


def graphics(shot, frame_png):
    w, h, got = read_png(shot)
    fw, fh, src = read_png(frame_png)
    x0, y0, pw, ph = place(w, h)
    bad = 0
    for y in range(h):
        for x in range(w):
            if x0 <= x < x0 + pw and y0 <= y < y0 + ph:
                sx, sy = (x - x0) * 640 // pw, (y - y0) * 200 // ph
                want = src[sy][3 * sx:3 * sx + 3]
            else:
                want = b"\0\0\0"
            if got[y][3 * x:3 * x + 3] != want:
                bad += 1
                if bad <= 3:
                    print("  pixel %d,%d: %s, expected %s"
                          % (x, y, got[y][3 * x:3 * x + 3].hex(), want.hex()))
    if bad:
        fail("%s: %d of %d pixels differ from %s scaled to %dx%d at %d,%d"
             % (shot, bad, w * h, frame_png, pw, ph, x0, y0))


def cells(shot, rec, name):
    w, h, got = read_png(shot)
    attrs = open("%s/%s.attr" % (rec, name)).read().split("\n")
    text = open("%s/%s.txt" % (rec, name), encoding="utf-8").read().split("\n")
    x0, y0, pw, ph = place(w, h)
    for row in range(25):
        for col in range(80):
            a = int(attrs[row][2 * col:2 * col + 2], 16)
            fg, bg = RGB[a & 15], RGB[(a >> 4) & 7]
            seen = set()
            for y in range(y0 + (row * 8 * ph + 199) // 200, y0 + ((row + 1) * 8 * ph) // 200):
                for x in range(x0 + (col * 8 * pw + 639) // 640, x0 + ((col + 1) * 8 * pw) // 640):
                    seen.add(got[y][3 * x:3 * x + 3])
            # The typing cursor may stand in a cell in the text colour: both are allowed.
            if not seen <= {fg, bg}:
                fail("cell %d,%d (attribute %02x): colours %s" % (col + 1, row + 1, a,
                                                                  sorted(s.hex() for s in seen)))
            if text[row][col] == " " and bg not in seen:
                fail("blank cell %d,%d shows no background %s" % (col + 1, row + 1, bg.hex()))


def lastpng(dump, frame_png):
    import base64
    import os
    import tempfile
    last = json.load(open(dump))["lastFrame"]
    if last["name"] != os.path.basename(frame_png):
        fail("the page's last frame is %r, not %s" % (last["name"], os.path.basename(frame_png)))
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(base64.b64decode(last["text"]))
        f.flush()
        page = read_png(f.name)
    if page != read_png(frame_png):
        fail("the page's %s is not the desktop's picture" % last["name"])


def colours(shot, wanted):
    _, _, got = read_png(shot)
    present = set()
    for r in got:
        present.update(r[i:i + 3] for i in range(0, len(r), 3))
    for c in wanted:
        absent = c.startswith("-")
        if (bytes.fromhex(c.lstrip("-")) in present) == absent:
            fail("%s: colour %s %s" % (shot, c.lstrip("-"), "present" if absent else "missing"))


def luminance(rgb):
    def channel(v):
        c = v / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def contrast(shot, rec, name, least):
    w, h, got = read_png(shot)
    if rec.endswith(".json"):
        text = [r.ljust(80) for r in json.load(open(rec))["mirror"][1:26]]
    else:
        text = open("%s/%s.txt" % (rec, name), encoding="utf-8").read().split("\n")
    x0, y0, pw, ph = place(w, h)
    worst = None
    for row in range(25):
        for col in range(80):
            if text[row][col] in " \u2591\u2592\u2593\u2588":
                continue
            seen = set()
            for y in range(y0 + (row * 8 * ph + 199) // 200, y0 + ((row + 1) * 8 * ph) // 200):
                for x in range(x0 + (col * 8 * pw + 639) // 640, x0 + ((col + 1) * 8 * pw) // 640):
                    seen.add(got[y][3 * x:3 * x + 3])
            if len(seen) != 2:
                continue  # a letter the scaling left in one colour, or the cursor
            a, b = sorted(seen)
            r = ratio(a, b)
            if worst is None or r < worst[0]:
                worst = (r, col + 1, row + 1, a.hex(), b.hex())
    if worst is None:
        fail("%s: no letter found" % shot)
    print("%.2f:1 at %d,%d (%s on %s)" % worst)
    if worst[0] < float(least):
        fail("%s: %.2f:1 at cell %d,%d (%s, %s) is below %s:1" % ((shot,) + worst + (least,)))


def printed(pdf, dump):
    import subprocess
    def page_text(n):
        return subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), pdf, "-"],
                              capture_output=True, text=True, check=True).stdout
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    count = int(next(l.split()[-1] for l in info.splitlines() if l.startswith("Pages:")))
    pages = [page_text(n) for n in range(1, count + 1)]
    if "Протокол работы с программой «Q - 4»" not in pages[0] or "Студент:" not in pages[0]:
        fail("the first printed page has no title and name line:\n" + pages[0][:400])
    for n, text in enumerate(pages, 1):
        if "Страница %d из %d" % (n, count) not in text:
            fail("printed page %d has no number 'Страница %d из %d'" % (n, n, count))
        if "Высокий контраст" in text or "Сохранить протокол" in text:
            fail("printed page %d shows the page's controls" % n)
    flat = [" ".join(p.split()) for p in pages]
    for block in json.load(open(dump))["printBlocks"]:
        lines = [" ".join(l.split()) for l in block.split("\n") if l.strip()]
        if len(lines) < 2:
            continue
        first, last = lines[0], lines[-1]
        holding = [p for p in flat if first in p]
        if not holding:
            fail("the block starting %r is not printed" % first)
        if not any(last in p[p.index(first):] for p in holding):
            fail("the block starting %r is split across pages (its end %r is elsewhere)"
                 % (first, last))
    print("%d pages" % count)


if __name__ == "__main__":
    what, args = sys.argv[1], sys.argv[2:]
    {"frame": frame, "graphics": graphics, "cells": cells, "lastpng": lastpng,
     "contrast": contrast, "printed": printed}.get(
        what, lambda *a: colours(a[0], a[1:]))(*args)
