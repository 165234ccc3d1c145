#!/usr/bin/python3
"""Reads the program's exports back with readers of their own, for the export tests.

    readers.py html FILE    the HTML page through html5lib: "scripts=N", then the <pre> text
    readers.py rtf FILE     the RTF through unrtf --html and html5lib: one line per paragraph,
                            "^" before a centred one, bold text in *...*, italic text in _..._
    readers.py csv FILE     the tab-delimited records through csv (excel-tab): one line per
                            record, its column count, ":", the columns joined by "|"
    readers.py sched FILE   the scheduling packets: one line per packet

Everything is written to standard output as UTF-8; a reader that fails exits with status 1.
"""
import csv
import re
import struct
import subprocess
import sys

import html5lib


def out(text):
    sys.stdout.buffer.write(text.encode("utf-8"))


def read_html(path):
    with open(path, "rb") as f:
        document = html5lib.parse(f.read(), namespaceHTMLElements=False)
    pres = document.findall(".//pre")
    if len(pres) != 1:
        raise SystemExit("expected one <pre>, found %d" % len(pres))
    out("scripts=%d\n" % len(document.findall(".//script")))
    out("".join(pres[0].itertext()))


def pair_surrogates(html):
    def join(match):
        high, low = int(match.group(1)), int(match.group(2))
        return "&#%d;" % (0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00))
    return re.sub(r"&#(5[5-6]\d{3});&#(5[6-7]\d{3});", join, html)


def read_rtf(path):
    html = subprocess.run(["unrtf", "--html", path], check=True, capture_output=True).stdout.decode("utf-8")
    document = html5lib.parse(pair_surrogates(html), namespaceHTMLElements=False)
    body = document.find(".//body")
    paragraphs = [[False, ""]]

    def walk(element, bold, italic, centred):
        tag = element.tag
        bold = bold or tag == "b"
        italic = italic or tag == "i"
        centred = centred or tag == "center"
        if tag == "br":
            paragraphs.append([False, ""])
        for text, is_tail in ((element.text, False),):
            if text:
                add(text, bold, italic, centred)
        for child in element:
            walk(child, bold, italic, centred)
            if child.tail:
                add(child.tail, bold, italic, centred)

    def add(text, bold, italic, centred):
        text = text.replace("\n", "")
        if not text:
            return
        if bold:
            text = "*" + text + "*"
        if italic:
            text = "_" + text + "_"
        paragraphs[-1][0] = paragraphs[-1][0] or centred
        paragraphs[-1][1] += text

    walk(body, False, False, False)
    if paragraphs and not paragraphs[-1][1]:
        paragraphs.pop()
    for centred, text in paragraphs:
        out(("^" if centred else "") + text.replace("**", "").replace("__", "") + "\n")


def read_csv(path):
    with open(path, newline="", encoding="utf-8", errors="strict") as f:
        for record in csv.reader(f, dialect="excel-tab"):
            out("%d:%s\n" % (len(record), "|".join(record)))


def read_sched(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"SSI*":
        raise SystemExit("no signature")
    at = 4
    while at < len(data):
        if len(data) - at < 8 or data[at:at + 2] != b"\x00\x23":
            raise SystemExit("bad packet header at %d" % at)
        length, kind = struct.unpack(">IH", data[at + 2:at + 8])
        body = data[at + 8:at + 6 + length]
        if length < 2 or len(body) != length - 2:
            raise SystemExit("bad packet length at %d" % at)
        at += 6 + length
        if kind == 0:
            if body and not body.endswith(b"\x00"):
                raise SystemExit("unterminated category")
            names = body[:-1].decode("utf-8").split("\x00") if body else []
            out("categories " + "|".join(names) + "\n")
        elif kind == 1:
            scene = struct.unpack(">H", body[:2])[0]
            if not body.endswith(b"\x00"):
                raise SystemExit("unterminated scene header")
            page, number, heading = body[2:-1].decode("utf-8").split("\t")
            out("scene %d page=%s number=%s heading=%s\n" % (scene, page, number, heading))
        elif kind == 3:
            scene, whole, eighths = struct.unpack(">HHH", body)
            out("length %d %d %d/8\n" % (scene, whole, eighths))
        elif kind == 2:
            scene, category = struct.unpack(">Hh", body[:4])
            out("element %d %d %s\n" % (scene, category, body[4:].decode("utf-8")))
        else:
            raise SystemExit("unknown packet kind %d" % kind)


READERS = {"html": read_html, "rtf": read_rtf, "csv": read_csv, "sched": read_sched}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in READERS:
        raise SystemExit(__doc__)
    READERS[sys.argv[1]](sys.argv[2])
