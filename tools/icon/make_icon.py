#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's icon, drawn from its own art: the digits 1, 2 and 3 of assets/art/digits on a
rounded sky-blue tile. Writes the scalable icon (assets/art/icon.svg, also the window's icon) and,
with --png-dir, the PNG sizes of the hicolor theme through rsvg-convert.

    tools/icon/make_icon.py [--svg FILE] [--png-dir DIR] [--rsvg rsvg-convert]

The SVG is kept in the repository (the game reads it at run time); the PNGs are made by the build.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DIGITS = os.path.join(ROOT, "assets", "art", "digits")
SIZES = (48, 64, 128, 256, 512)
# (digit, x, y, scale, turn in degrees): three digits leaning together like blocks in a pile.
LAYOUT = ((1, 8, 66, 0.52, -8), (2, 70, 44, 0.52, 4), (3, 132, 68, 0.52, 10))


def digit_body(digit):
    """The drawing of one digit file: its <g> element, comments dropped."""
    with open(os.path.join(DIGITS, f"{digit}.svg"), encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    match = re.search(r"<g\b.*</g>", text, flags=re.S)
    if not match:
        sys.exit(f"make_icon: {digit}.svg has no <g> drawing")
    return match.group(0)


def icon_svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">',
        "  <!-- Made by tools/icon/make_icon.py from assets/art/digits; edit the script, not this file. -->",
        '  <rect x="8" y="8" width="240" height="240" rx="52" fill="#8FD3FF" stroke="#1B2238" stroke-width="8"/>',
        '  <rect x="20" y="168" width="216" height="68" rx="34" fill="#7CC66B"/>',
    ]
    for digit, x, y, scale, turn in LAYOUT:
        parts.append(
            f'  <g transform="translate({x},{y}) rotate({turn} 67 84) scale({scale})">'
            + digit_body(digit)
            + "</g>"
        )
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--svg", default=os.path.join(ROOT, "assets", "art", "icon.svg"))
    ap.add_argument("--png-dir")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    text = icon_svg()
    old = open(args.svg, encoding="utf-8").read() if os.path.exists(args.svg) else None
    if old != text:
        with open(args.svg, "w", encoding="utf-8") as f:
            f.write(text)
    if args.png_dir:
        for size in SIZES:
            folder = os.path.join(args.png_dir, f"{size}x{size}", "apps")
            os.makedirs(folder, exist_ok=True)
            out = os.path.join(folder, "io.github.zentik.Zentik.png")
            subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), "-o", out, args.svg], check=True)


if __name__ == "__main__":
    main()
