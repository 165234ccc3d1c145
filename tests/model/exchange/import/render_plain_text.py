#!/usr/bin/python3
"""Writes screenplays as plain text the way other programs lay them out, for the import tests.

    render_plain_text.py screenplay OUTDIR   a generated screenplay of about 120 pages: its rows
                                             (OUTDIR/rows.tsv: element, tab, scene number, tab,
                                             text) and every rendering of it (OUTDIR/NAME.txt)
    render_plain_text.py render ROWS OUT KIND ENDING ENCODING
                                             the rows of the file ROWS rendered into OUT

KIND is "layout" (indented, wrapped, scene numbers at both ends of the headings, page numbers at
the page breaks, between "(CONTINUED)" and "CONTINUED:") or "flush" (every paragraph on one line at
the left margin). ENDING is "lf",
"crlf" or "cr"; ENCODING is "utf-8", "utf-8-sig", "cp1252" or "utf-16-bom" (little endian).
Elements: SH scene heading, A action, C character, P parenthetical, D dialogue, T transition.
"""
import random
import sys
import textwrap

# Left indentation and width, in characters, of the layout's elements.
LAYOUT = {"SH": (0, 60), "A": (0, 60), "C": (22, 38), "P": (16, 25), "D": (10, 35), "T": (45, 15)}
BLANK_BEFORE = {"SH": 2, "A": 1, "C": 1, "P": 0, "D": 0, "T": 1}
PAGE_LINES = 54
ENDINGS = {"lf": "\n", "crlf": "\r\n", "cr": "\r"}


def render_lines(rows, kind):
    lines = []
    page_line = 0
    page = 1
    for index, (element, number, text) in enumerate(rows):
        if kind == "flush":
            if index > 0 and BLANK_BEFORE[element] > 0:
                lines.append("")
            lines.append(text)
            continue
        indent, width = LAYOUT[element]
        body = textwrap.wrap(text, width) or [""]
        if element == "SH" and number:
            body = ["%s %s %s" % (number, body[0], number)] + body[1:]
        blank = BLANK_BEFORE[element] if index > 0 else 0
        if element in ("SH", "A", "C", "T") and page_line + blank + len(body) > PAGE_LINES:
            # A page break between paragraphs, with the furniture of a page: the continuation
            # marks around it and the next page's number on a line of its own.
            page += 1
            lines += ["", " " * 50 + "(CONTINUED)", "", " " * 56 + "%d." % page, "CONTINUED:", ""]
            page_line = 0
            blank = 0
        lines += [""] * blank
        lines += [" " * indent + line for line in body]
        page_line += blank + len(body)
    return lines


def encode(text, encoding):
    if encoding == "utf-16-bom":
        return b"\xff\xfe" + text.encode("utf-16-le")
    return text.encode(encoding)


def render(rows, kind, ending, encoding):
    return encode(ENDINGS[ending].join(render_lines(rows, kind)) + ENDINGS[ending], encoding)


NAMES = ["ANNA", "BEN", "DR. COLE", "MARGOT", "THE CAPTAIN", "LÉA"]
PLACES = ["KITCHEN", "HARBOUR OFFICE", "BACK ROAD", "LIGHTHOUSE", "CAFÉ", "TRAIN STATION"]
WORDS = ("the lamp flickers over a table of maps while rain drums on the roof and somebody "
         "far off calls a name twice then stops a door swings open the wind carries salt "
         "and paper across the floor naïve hopes déjà vu “quiet” — nothing moves").split()


def sentence(rng, low, high):
    words = [rng.choice(WORDS) for _ in range(rng.randint(low, high))]
    return " ".join(words).capitalize() + rng.choice([".", ".", "!", "?"])


def screenplay():
    rng = random.Random(120)
    rows = []
    scene = 0
    while len(rows) < 2700:
        scene += 1
        place = "%s. %s - %s" % (rng.choice(["INT", "EXT"]), rng.choice(PLACES), rng.choice(["DAY", "NIGHT"]))
        rows.append(("SH", str(scene), place))
        rows.append(("A", "", " ".join(sentence(rng, 6, 14) for _ in range(rng.randint(1, 4)))))
        if scene == 3:
            # An action longer than 1024 bytes: one line of flush-left text.
            rows.append(("A", "", " ".join(sentence(rng, 12, 14) for _ in range(16))))
        for _ in range(rng.randint(3, 7)):
            name = rng.choice(NAMES)
            rows.append(("C", "", name + (" (V.O.)" if rng.random() < 0.1 else "")))
            if rng.random() < 0.3:
                rows.append(("P", "", "(" + " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3))) + ")"))
            rows.append(("D", "", " ".join(sentence(rng, 3, 10) for _ in range(rng.randint(1, 3)))))
            if rng.random() < 0.35:
                rows.append(("A", "", sentence(rng, 5, 16)))
        if rng.random() < 0.3:
            rows.append(("T", "", rng.choice(["CUT TO:", "DISSOLVE TO:"])))
    rows.append(("T", "", "FADE OUT."))
    return rows


def main():
    if sys.argv[1] == "screenplay":
        out = sys.argv[2]
        rows = screenplay()
        with open(out + "/rows.tsv", "wb") as f:
            f.write("".join("%s\t%s\t%s\n" % row for row in rows).encode("utf-8"))
        for kind in ("layout", "flush"):
            for ending in ENDINGS:
                for encoding in ("utf-8", "utf-8-sig", "cp1252", "utf-16-bom"):
                    with open("%s/%s-%s-%s.txt" % (out, kind, ending, encoding), "wb") as f:
                        f.write(render(rows, kind, ending, encoding))
        return
    _, _, path, out, kind, ending, encoding = sys.argv
    with open(path, "rb") as f:
        rows = [tuple(line.split("\t", 2)) for line in f.read().decode("utf-8").splitlines()]
    with open(out, "wb") as f:
        f.write(render(rows, kind, ending, encoding))


if __name__ == "__main__":
    main()
