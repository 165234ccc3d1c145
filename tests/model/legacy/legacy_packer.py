#!/usr/bin/env python3
"""Packs the objects of the older binary document format, written from the format's field
tables alone, so that the tests check the program's reader against a packer that shares nothing
with its own.

Usage: legacy_packer.py SPEC.json  -- prints "name hex" for each object of the spec.
The spec is a list of {"name": ..., "class": ..., "fields": {...}}; byte strings (names, texts,
nested documents) are given in hexadecimal. An "array" entry packs {"class", "elements": [...]}.
"""
import json
import sys


class Packer:
    """One packed run: kind bytes with hexadecimal text, byte blocks and the end marker."""

    def __init__(self):
        self.out = bytearray()
        self.last_kind = 0
        self.last_value = 0
        self.same_byte = None  # the same-as-previous byte of the run being counted
        self.same_count = 0

    def _flush_same(self):
        count = self.same_count
        while count > 0:
            chunk = min(count, 127)
            if chunk >= 3:
                self.out += bytes([self.same_byte | 0x40, chunk])
            else:
                self.out += bytes([self.same_byte] * chunk)
            count -= chunk
        self.same_byte = None
        self.same_count = 0

    def number(self, kind, value):
        value = value & 0xFFFFFFFF
        if value >= 0x80000000:
            value -= 0x100000000
        if kind == 1:
            value = value & 0xFFFF
            if value >= 0x8000:
                value -= 0x10000
        if self.last_kind != 0 and value == self.last_value:
            same = kind | 0x80
            if self.same_byte is not None and self.same_byte != same:
                self._flush_same()
            self.same_byte = same
            self.same_count += 1
        else:
            self._flush_same()
            text = ('-' if value < 0 else '') + format(abs(value), 'X')
            self.out += bytes([kind]) + text.encode('ascii')
        self.last_kind = kind
        self.last_value = value

    def n16(self, value):
        self.number(1, value)

    def n32(self, value):
        self.number(2, value)

    def block(self, data):
        if not data:
            return
        self._flush_same()
        self.out += b'\x00' + format(len(data), 'X').encode('ascii') + b',' + bytes(data)

    def pascal(self, data, capacity=256):
        data = bytes(data)[:min(255, capacity - 1)]
        self.block(bytes([len(data)]) + data)

    def color(self, rgb):
        for part in list(rgb) + [0]:
            self.n16(part)

    def rect(self, r):
        top, left, bottom, right = r
        for part in (top, left, bottom, right):
            self.n32(part)

    def end(self):
        self._flush_same()
        self.out += b'\x03'
        return bytes(self.out)


def h(text):
    return bytes.fromhex(text or '')


def pack_font(p, f):
    p.pascal(h(f.get('fontName')))
    p.pascal(b'')
    p.n16(f.get('size', 0))
    p.n32(f.get('style', 0))
    p.color(f.get('color', [0, 0, 0]))
    p.n16(f.get('alignment', 0))
    p.n16(0)


def nested(p, packer_of, fields):
    inner = Packer()
    packer_of(inner, fields)
    p.block(inner.end())


def pack_name(p, f):
    p.pascal(h(f.get('name')))


def pack_element(p, f):
    nested(p, pack_font, f.get('font', {}))
    p.pascal(h(f.get('name')))
    p.pascal(h(f.get('next')))
    for key in ('styleID', 'paragraphStyleID', 'leftIndent', 'rightIndent', 'spaceBefore', 'shortcutKey',
                'newPage'):
        p.n16(f.get(key, 0))
    p.n32(f.get('spacing', 0))
    p.n16(0)
    p.n16(f.get('paginateAs', 0))


def pack_pardata(p, f):
    p.n32(f.get('first', 0))
    p.n32(f.get('last', 0))
    p.pascal(h(f.get('number')))
    p.pascal(h(f.get('label')))
    if 'bookmark' in f:
        p.pascal(h(f.get('bookmark')))
    p.n32(f.get('value', 0))


def pack_macro(p, f):
    p.pascal(h(f.get('name')))
    strings = f.get('strings', [])
    for text in strings:
        p.pascal(h(text))
    if 'value' in f:
        p.n32(f['value'])


def pack_note_marker(p, f):
    p.pascal(h(f.get('name')))
    p.n16(f.get('marker', 0))
    p.n32(f.get('id', 0))
    p.n16(f.get('extra', 0))


def pack_revision(p, f):
    p.pascal(h(f.get('name')))
    p.color(f.get('color', [0, 0, 0]))
    p.n16(f.get('unused', 0))
    p.n16(f.get('id', 0))
    p.n32(f.get('style', 0))


def pack_title_page(p, f):
    nested(p, pack_font, f.get('font', {}))
    p.pascal(h(f.get('text')))
    p.rect(f.get('rect', [0, 0, 0, 0]))


def pack_page_layout(p, f):
    nested(p, pack_font, f.get('font', {}))
    for value in f.get('values', [0] * 14):
        p.n16(value)


def pack_more_continued(p, f):
    nested(p, pack_font, f.get('font', {}))
    for flag in f.get('flags', [0, 0, 0, 0]):
        p.n16(flag)
    for text in f.get('texts', ['', '', '', '']):
        p.pascal(h(text), 32)
    p.n16(f.get('continuedNumber', 0))


def pack_navigator(p, f):
    nested(p, pack_font, f.get('font', {}))
    values = f.get('values', [0, 0, 0, 0])
    for value in values[:3]:
        p.n16(value)
    p.rect(f.get('rect', [0, 0, 0, 0]))
    p.n16(values[3])


def pack_document_pref(p, f):
    for value in f.get('values', [0] * 11):
        p.n16(value)
    if 'navigator' in f:
        nested(p, pack_navigator, f['navigator'])
        p.n16(f.get('last', 0))


def pack_locked(p, f):
    p.n32(f.get('position', 0))
    p.n16(f.get('levelIndex', 0))
    p.n16(f.get('lockLevel', 0))


def pack_deletion(p, f):
    p.n32(f.get('position', 0))
    p.n16(f.get('revisionID', 0))


def pack_dual(p, f):
    p.n32(f.get('position', 0))


def pack_header_text(p, f):
    p.block(h(f.get('text')))


def pack_scrivora_data(p, f):
    p.color(f.get('textColor', [0, 0, 0]))
    p.color(f.get('backgroundColor', [0, 0, 0]))
    p.rect(f.get('rect', [0, 0, 0, 0]))
    p.n16(f.get('value16', 0))
    p.n32(f.get('value32', 0))


def pack_embedded(p, f):
    p.n16(f.get('kind', 0))


def pack_note(p, f):
    p.n16(1)
    text = h(f.get('text'))
    p.n32(f.get('length', len(text)))
    p.block(text)
    p.n32(f.get('flag', 0))
    p.n32(f.get('definitionID', 0))
    p.n32(f.get('spare', 0))
    p.rect(f.get('rect', [0, 0, 0, 0]))
    p.block(bytes(44))


def pack_header_field(p, f):
    p.n16(f.get('kind', 0))
    p.pascal(h(f.get('text')), 38)
    p.block(bytes(44))


PACKERS = {
    'S4NameObject': pack_name,
    'S4FontPackObject': pack_font,
    'S4Element': pack_element,
    'S4ParDataObject': pack_pardata,
    'S4MacroName': pack_macro,
    'S4NoteMarker': pack_note_marker,
    'S4RevisionObject': pack_revision,
    'S4TitlePageObject': pack_title_page,
    'S4PageLayout': pack_page_layout,
    'S4MoreContinued': pack_more_continued,
    'S4NavigatorPrefPack': pack_navigator,
    'S4DocumentPref': pack_document_pref,
    'S4LockedDataObject': pack_locked,
    'S4DeletionDataObject': pack_deletion,
    'S4DualDialogObject': pack_dual,
    'S4HeaderText': pack_header_text,
    'S4ScrivoraData': pack_scrivora_data,
    'S4EmbeddedRef': pack_embedded,
    'S4ScriptNoteEmbeddedRef': pack_note,
    'S4HeaderEmbeddedRef': pack_header_field,
}


def pack_entry(entry):
    p = Packer()
    if entry['class'] == 'array':
        elements = entry['elements']
        p.n16(entry.get('count', len(elements)))
        for element in elements:
            nested(p, PACKERS[element['class']], element.get('fields', {}))
    else:
        PACKERS[entry['class']](p, entry.get('fields', {}))
    return p.end()


def golden():
    """The four hand-checked items: a repeated number, a repeat count, a negative number, a string."""
    items = []
    p = Packer(); p.n16(7); p.n16(7); items.append(('repeat', p.end()))
    p = Packer(); p.n32(0x1A); [p.n32(0x1A) for _ in range(4)]; items.append(('count', p.end()))
    p = Packer(); p.n32(-4660); items.append(('negative', p.end()))
    p = Packer(); p.pascal(b'INT.'); items.append(('pascal', p.end()))
    for name, data in items:
        print(name, data.hex().upper())


def main():
    if sys.argv[1] == '--golden':
        golden()
        return
    with open(sys.argv[1], encoding='utf-8') as spec:
        entries = json.load(spec)
    for entry in entries:
        print(entry['name'], pack_entry(entry).hex().upper())


if __name__ == '__main__':
    main()
