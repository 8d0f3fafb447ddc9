#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters it can show.

The Latin and Cyrillic faces keep whole blocks (Latin-1, Latin Extended-A,
Cyrillic, common punctuation), so numbers, names and new texts in those
scripts draw without a rebuild. The CJK faces keep only the characters of
the translation table and the scene files: a full CJK font is tens of
megabytes, the subset a few hundred kilobytes, the same on a phone.

usage: subset_fonts.py OUT_DIR TEXT_FILE... -- NAME=SOURCE[#INDEX]:KIND...
KIND is "latin" or "cjk". Runs fontTools' subsetter with the Python that
runs this script.
"""
import os
import subprocess
import sys
import tempfile

LATIN_BLOCKS = "U+0020-007E,U+00A0-017F,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212"


def used_characters(paths):
    chars = set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            chars.update(f.read())
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset(source, index, out, text_file, unicodes):
    args = [sys.executable, "-m", "fontTools.subset", source, "--font-number=%d" % index,
            "--text-file=" + text_file, "--output-file=" + out,
            # stb_truetype reads no hinting and of OpenType layout only kerning.
            "--no-hinting", "--layout-features=kern", "--drop-tables+=DSIG,FFTM",
            "--name-IDs=*", "--notdef-outline"]
    if unicodes:
        args.append("--unicodes=" + unicodes)
    subprocess.run(args, check=True)


def main(argv):
    if "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    out_dir, texts, fonts = argv[1], argv[2:split], argv[split + 1:]
    os.makedirs(out_dir, exist_ok=True)
    # The character list is scratch, not shipped with the fonts.
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(used_characters(texts))
        text_file = f.name
    try:
        subset_all(fonts, out_dir, text_file)
    finally:
        os.unlink(text_file)


def subset_all(fonts, out_dir, text_file):
    for entry in fonts:
        name, rest = entry.split("=", 1)
        source, kind = rest.rsplit(":", 1)
        index = 0
        if "#" in source:
            source, number = source.rsplit("#", 1)
            index = int(number)
        if not os.path.exists(source):
            sys.exit("fonts: %s not found (install the font packages: scripts/setup)" % source)
        subset(source, index, os.path.join(out_dir, name), text_file,
               LATIN_BLOCKS if kind == "latin" else "")


if __name__ == "__main__":
    main(sys.argv)
