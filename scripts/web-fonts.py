#!/usr/bin/python3
"""Cuts the game's two fonts down to the characters it can show, for the browser build.

Usage: web-fonts.py ROOT OUT. The characters are every one in the authored content (the
localization table above all) and in the sources' string literals, plus printable ASCII,
Latin-1 and common punctuation. OUT receives the fonts under the paths the game opens
(OUT/usr/share/fonts/...), so the page's file system answers where the desktop's does. Runs
pyftsubset (Debian package fonttools) once per face; the CJK faces the game picks by family
name are gathered again into one collection.
"""
import pathlib
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTCollection, TTFont

LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_FAMILIES = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK TC"}
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x3000, 0x303F), (0xFF01, 0xFF5E)]


def characters(root):
    chars = set()
    for first, last in RANGES:
        chars.update(chr(c) for c in range(first, last + 1))
    files = [p for p in (root / "content").rglob("*") if p.is_file()]
    for folder in ("src", "app"):
        files += [p for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h")]
    for path in files:
        chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset(font, number, text_file, out):
    subprocess.run(["pyftsubset", font, f"--font-number={number}", f"--text-file={text_file}",
                    "--layout-features=*", "--name-IDs=*", "--notdef-outline",
                    f"--output-file={out}"], check=True)


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        text_file = pathlib.Path(tmp) / "chars.txt"
        text_file.write_text(characters(root), encoding="utf-8")
        latin_out = out / LATIN.lstrip("/")
        latin_out.parent.mkdir(parents=True, exist_ok=True)
        subset(LATIN, 0, text_file, latin_out)

        faces = []
        for number, face in enumerate(TTCollection(CJK).fonts):
            family = face["name"].getDebugName(1)
            if family in CJK_FAMILIES:
                part = pathlib.Path(tmp) / f"cjk{number}.otf"
                subset(CJK, number, text_file, part)
                faces.append(TTFont(part))
        collection = TTCollection()
        collection.fonts = faces
        cjk_out = out / CJK.lstrip("/")
        cjk_out.parent.mkdir(parents=True, exist_ok=True)
        collection.save(cjk_out, shareTables=True)


main()
