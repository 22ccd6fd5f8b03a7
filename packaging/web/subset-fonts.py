#!/usr/bin/python3
"""Cuts fonts down to the characters the game can show: printable ASCII (every text the code
makes: numbers, "lvl", "Max") and every character of the designer data's JSON files.

    subset-fonts.py DATA_DIR OUT_DIR FONT...

Each FONT is written to OUT_DIR under its own name, with its hinting kept, so that text is drawn
as the desktop draws it.
"""
import pathlib
import sys

from fontTools import subset


def characters(data_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(data_dir).rglob("*.json")):
        chars.update(c for c in path.read_text(encoding="utf-8") if c >= " ")
    return "".join(sorted(chars))


def main(argv):
    if len(argv) < 4:
        sys.exit("usage: subset-fonts.py DATA_DIR OUT_DIR FONT...")
    data_dir, out_dir, fonts = argv[1], pathlib.Path(argv[2]), argv[3:]
    out_dir.mkdir(parents=True, exist_ok=True)
    text = characters(data_dir)
    for font in fonts:
        options = subset.Options()
        options.hinting = True
        options.name_IDs = ["*"]  # the licence and the names stay with the font
        options.notdef_outline = True
        options.drop_tables += ["FFTM"]  # a font tool's timestamps, which nothing reads
        loaded = subset.load_font(font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(loaded)
        subset.save_font(loaded, str(out_dir / pathlib.Path(font).name), options)


if __name__ == "__main__":
    main(sys.argv)
