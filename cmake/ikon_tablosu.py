#!/usr/bin/env python3
"""Writes the glyph-name table of the icon font: every name and alias of the icons whose
free styles include the solid one, with its code point, sorted by name for a binary search.

    ikon_tablosu.py <metadata/icon-families.json> <output .inc>
"""
import json
import os
import re
import sys


def main():
    kaynak, hedef = sys.argv[1], sys.argv[2]
    with open(kaynak, encoding="utf-8") as f:
        aileler = json.load(f)
    tablo = {}
    for ad, ikon in aileler.items():
        ucretsiz = (ikon.get("familyStylesByLicense") or {}).get("free") or []
        if not any(s.get("style") == "solid" for s in ucretsiz):
            continue
        kod = int(ikon["unicode"], 16)
        adlar = [ad] + list(((ikon.get("aliases") or {}).get("names")) or [])
        for a in adlar:
            if not re.fullmatch(r"[a-z0-9-]+", a):
                continue
            # A name of its own wins over another icon's alias of the same spelling.
            if a not in tablo or a == ad:
                tablo[a] = kod
    if len(tablo) < 1000:
        sys.exit("ikon_tablosu: only %d solid glyph names found in %s" % (len(tablo), kaynak))
    satirlar = ["// Generated at build time from Font Awesome's icon-families.json; do not edit.",
                "// %d names." % len(tablo)]
    for a in sorted(tablo):
        satirlar.append('{"%s", 0x%x},' % (a, tablo[a]))
    metin = "\n".join(satirlar) + "\n"
    gecici = hedef + ".tmp"
    with open(gecici, "w", encoding="utf-8") as f:
        f.write(metin)
    os.replace(gecici, hedef)


if __name__ == "__main__":
    main()
