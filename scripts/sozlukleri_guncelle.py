#!/usr/bin/env python3
"""Refreshes every dictionary in app/diller/ from the program's own texts.

Qt's lupdate finds every text the sources pass to C() or mark with M(), and every counted
text they pass to Cn() or mark with Mn(). For each language:
  - a text that is new gets an empty value (the fill ratio drops until it is translated);
  - a counted text's value is an object of the language's plural categories (CLDR, whole
    numbers) to forms: a category missing is added empty, one the language lacks is dropped;
  - a text no longer used moves to _KULLANILMAYAN_BOLUMU (a text used again comes back
    with its translation);
  - every translation already made is kept;
  - _surum becomes the program version.
Keys are the texts trimmed of surrounding blanks: C() looks up the trimmed text and puts the
blanks back, so "  Yenile" and "Yenile" share one entry.

    python3 scripts/sozlukleri_guncelle.py            refresh every dictionary
    python3 scripts/sozlukleri_guncelle.py --metinler print the extracted texts, one JSON
                                                      string a line (the suite compares them)
    python3 scripts/sozlukleri_guncelle.py --cogullar the counted texts only, the same way
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

KOK = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOZLUK_KLASORU = os.path.join(KOK, "app", "diller")
# Every language of the program but Turkish, the source language.
DILLER = ["en", "bg", "bs", "hr", "sr", "mk", "sq", "ro", "pl", "de", "ar"]
KULLANILMAYAN = "_KULLANILMAYAN_BOLUMU"
# The plural categories a whole number takes in each language (CLDR), in CLDR order; the
# program picks among them by the same rules (ceviri::cogul_kategorisi).
COGUL_KATEGORILERI = {
    "en": ["one", "other"], "de": ["one", "other"], "bg": ["one", "other"],
    "sq": ["one", "other"], "mk": ["one", "other"],
    "ro": ["one", "few", "other"],
    "bs": ["one", "few", "other"], "hr": ["one", "few", "other"], "sr": ["one", "few", "other"],
    "pl": ["one", "few", "many"],
    "ar": ["zero", "one", "two", "few", "many", "other"],
}


def lupdate_yolu():
    aday = os.environ.get("LUPDATE") or shutil.which("lupdate")
    if aday:
        return aday
    for yol in ("/usr/lib/qt6/bin/lupdate", "/usr/lib/qt6/libexec/lupdate"):
        if os.path.exists(yol):
            return yol
    sys.exit("lupdate not found: install qt6-l10n-tools (scripts/kurulum.sh does)")


def program_surumu():
    with open(os.path.join(KOK, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"project\(\s*Tarvelo\s+VERSION\s+([0-9.]+)", f.read())
    if not m:
        sys.exit("no version in CMakeLists.txt")
    return m.group(1)


def lupdate_kimlikleri(takma_adlar):
    """The ids of the calls named by `takma_adlar` (lupdate's -tr-function-alias), trimmed."""
    with tempfile.TemporaryDirectory() as gecici:
        ts = os.path.join(gecici, "metinler.ts")
        komut = [lupdate_yolu(), "-locations", "none", "-tr-function-alias", takma_adlar,
                 "-extensions", "cpp,h", "-recursive", os.path.join(KOK, "app"), os.path.join(KOK, "main"),
                 "-ts", ts]
        # lupdate warns that the ids have no source text; that is how id-based entries are.
        sonuc = subprocess.run(komut, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if sonuc.returncode != 0 or not os.path.exists(ts):
            sys.stderr.write(sonuc.stdout)
            sys.exit("lupdate failed")
        with open(ts, encoding="utf-8") as f:
            icerik = f.read()
        cerceve = re.compile(r'\n    <message id="(.*?)"(?: numerus="yes")?>\n        <source></source>\n', re.S)
        return {m.group(1).strip() for m in cerceve.finditer(icerik) if m.group(1).strip()}


def metinleri_cikar():
    """The texts the sources pass to C() or mark with M(), and the counted texts of Cn() and
    Mn(), trimmed, as lupdate reads them: (all texts, counted texts).

    C() and M() are declared to lupdate as Qt's id-based qtTrId() and QT_TRID_NOOP(): read as
    tr() a call would only be taken where a class gives it a context, while an id-based call is
    taken wherever it stands (free functions, tables at file level), with or without the
    placeholders filled in the call. lupdate writes such an id into the .ts file as it is,
    unescaped, so the entries are read by their fixed frame rather than as XML.

    lupdate marks a call with a second argument as counted, whether that is a number or the
    placeholders, so the counted texts come from a run of their own: Cn() and Mn() only, in
    place of Qt's names (nothing calls qtTrId itself).
    """
    duz = lupdate_kimlikleri("qtTrId=C,QT_TRID_NOOP=M")
    cogul = lupdate_kimlikleri("qtTrId=Cn,QT_TRID_NOOP=Mn")
    iki_anlam = duz & cogul
    if iki_anlam:
        sys.exit("counted and plain at once (give one of them a key of its own): " + " | ".join(sorted(iki_anlam)))
    return duz | cogul, cogul


def oku(kod):
    yol = os.path.join(SOZLUK_KLASORU, f"{kod}.json")
    if not os.path.exists(yol):
        return {}
    with open(yol, encoding="utf-8") as f:
        return json.load(f)


def yaz(kod, sozluk):
    yol = os.path.join(SOZLUK_KLASORU, f"{kod}.json")
    gecici = yol + ".yeni"
    with open(gecici, "w", encoding="utf-8") as f:
        json.dump(sozluk, f, ensure_ascii=False, indent=2)
        f.write("\n")
    os.replace(gecici, yol)


def cogul_deger(kod, deger):
    """A counted text's value: the language's categories in order, each form kept (a plain
    text found for it becomes its last form, "other" or Polish "many", for the translator to
    split)."""
    kategoriler = COGUL_KATEGORILERI[kod]
    formlar = deger if isinstance(deger, dict) else {kategoriler[-1]: deger} if isinstance(deger, str) else {}
    return {k: formlar.get(k) if isinstance(formlar.get(k), str) else "" for k in kategoriler}


def duz_deger(deger):
    if isinstance(deger, dict):   # a counted text that counts no more
        return deger.get("other") if isinstance(deger.get("other"), str) else ""
    return deger if isinstance(deger, str) else ""


def dolu_mu(deger):
    if isinstance(deger, dict):
        return bool(deger) and all(isinstance(v, str) and v.strip() for v in deger.values())
    return bool(deger.strip())


def guncelle(kod, metinler, cogullar, surum):
    eski = oku(kod)
    kullanilmayan = dict(eski.get(KULLANILMAYAN) or {})
    girdiler = {}
    for anahtar, deger in eski.items():
        if anahtar.startswith("_"):
            continue
        girdiler[anahtar.strip()] = deger if isinstance(deger, (str, dict)) else ""
    yeni = {"_surum": surum}
    # Other meta keys of the file are kept as they are.
    for anahtar, deger in eski.items():
        if anahtar.startswith("_") and anahtar not in ("_surum", KULLANILMAYAN):
            yeni[anahtar] = deger
    eklenen = 0
    for metin in sorted(metinler):
        if metin in girdiler:
            deger = girdiler.pop(metin)
        elif metin in kullanilmayan:
            deger = kullanilmayan.pop(metin)
        else:
            deger = ""
            eklenen += 1
        yeni[metin] = cogul_deger(kod, deger) if metin in cogullar else duz_deger(deger)
    tasinan = 0
    for metin, deger in girdiler.items():
        if deger:
            kullanilmayan[metin] = deger
            tasinan += 1
    if kullanilmayan:
        yeni[KULLANILMAYAN] = dict(sorted(kullanilmayan.items()))
    yaz(kod, yeni)
    dolu = sum(1 for m in metinler if dolu_mu(yeni[m]))
    print(f"{kod}: {dolu}/{len(metinler)} translated ({100.0 * dolu / max(1, len(metinler)):.1f} %), "
          f"{eklenen} new, {tasinan} moved to {KULLANILMAYAN}")


def main():
    metinler, cogullar = metinleri_cikar()
    for secenek, liste in (("--metinler", metinler), ("--cogullar", cogullar)):
        if secenek in sys.argv[1:]:
            for m in sorted(liste):
                print(json.dumps(m, ensure_ascii=False))
            return 0
    surum = program_surumu()
    os.makedirs(SOZLUK_KLASORU, exist_ok=True)
    for kod in DILLER:
        guncelle(kod, metinler, cogullar, surum)
    return 0


if __name__ == "__main__":
    sys.exit(main())
