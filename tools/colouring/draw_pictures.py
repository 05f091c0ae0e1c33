#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the colouring book's pictures: one flat SVG per area (white, cut to its own box), one
outline SVG per picture, one SVG per brush, and a scene template per picture whose areas carry
the same polygons as their hit shapes, so that a tap takes the area drawn under the finger.

Run by hand after changing a picture; the outputs are kept in the tree:
    python3 tools/colouring/draw_pictures.py
Every area's colour is its digit's colour in assets/art/palette.json.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "assets", "art", "colouring")
TEMPLATES = os.path.join(ROOT, "assets", "scenes", "templates")
PALETTE = json.load(open(os.path.join(ROOT, "assets", "art", "palette.json")))["digits"]
W, H = 800, 600          # every picture's drawing box, in SVG units
UNIT = 100.0             # SVG units per world unit: a picture is 8 x 6 world units
LINE = "#3B3650"         # the outline's ink
LABEL_HEIGHT = 0.42      # world units


def ellipse(cx, cy, rx, ry, rot=0.0, n=36, a0=0.0, a1=360.0):
    r = math.radians(rot)
    pts = []
    for i in range(n + (0 if a1 - a0 >= 360 else 1)):
        a = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * math.cos(r) - y * math.sin(r), cy + x * math.sin(r) + y * math.cos(r)))
    return pts


def circle(cx, cy, r, n=32):
    return ellipse(cx, cy, r, r, n=n)


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def star(cx, cy, R, r, n=5):
    return [(cx + (R if i % 2 == 0 else r) * math.sin(math.pi * i / n),
             cy - (R if i % 2 == 0 else r) * math.cos(math.pi * i / n)) for i in range(2 * n)]


def centroid(pts):
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))


# One picture: a name, its areas in drawing order (later on top) and lines drawn only in the
# outline (eyes, whiskers, a mast). An area: name, digit, polygon, optional label place, and
# optional linked parts: (name, polygon, label place) coloured with it, taking no taps of their
# own (the area's hit shape covers them).
def A(name, digit, pts, label=None, links=()):
    return {"name": name, "digit": digit, "pts": pts, "label": label, "links": list(links)}


def fish_band(x0, x1, cx=380, cy=300, rx=210, ry=130, n=8):
    top = [(x, cy - ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))) for x in
           [x0 + (x1 - x0) * i / n for i in range(n + 1)]]
    bottom = [(x, 2 * cy - y) for x, y in reversed(top)]
    return top + bottom


def fin(a0, a1, apex, cx=380, cy=300, rx=210, ry=130):
    return ellipse(cx, cy, rx, ry, n=10, a0=a0, a1=a1) + [apex]


PICTURES = [
    ("dom", "a house in the sun", [
        A("area1", 1, circle(110, 110, 58)),
        A("area8", 8, [(466, 150), (530, 150), (530, 240.5), (466, 186.1)], label=(498, 180)),
        A("area0", 0, [(200, 300), (400, 130), (600, 300)], label=(400, 240)),
        A("area2", 2, rect(230, 300, 570, 530), label=(300, 470)),
        A("area5", 5, rect(360, 400, 440, 530)),
        A("area4", 4, rect(255, 335, 335, 405), links=[("area4b", rect(465, 335, 545, 405), None)]),
        A("area3", 3, rect(120, 530, 680, 592), label=(600, 561)),
    ], [[(390, 470), (392, 470)]]),
    ("ryba", "a fish with bubbles", [
        A("area1", 1, [(590, 300), (710, 190), (680, 300), (710, 410)], label=(665, 300)),
        A("area5", 5, fin(235, 290, (360, 95)), label=(360, 145),
          links=[("area5b", fin(70, 110, (380, 500)), (380, 455))]),
        A("area4", 4, ellipse(380, 300, 210, 130), label=(330, 330)),
        A("area7", 7, fish_band(414, 480), label=(447, 300)),
        A("area9", 9, circle(255, 270, 32)),
        A("area2", 2, circle(140, 170, 34), links=[("area2b", circle(95, 85, 31), None)]),
    ], [[(200, 350), (230, 365), (260, 355)]]),
    ("mashina", "a little car", [
        A("area5", 5, rect(50, 488, 750, 550), label=(690, 519)),
        A("area6", 6, [(230, 300), (290, 140), (540, 140), (610, 300)], label=(410, 175)),
        A("area0", 0, [(110, 300), (690, 300), (700, 330), (700, 420), (100, 420), (100, 330)], label=(400, 360)),
        A("area4", 4, [(262, 290), (312, 210), (400, 210), (400, 290)], label=(355, 255),
          links=[("area4b", [(420, 290), (420, 210), (520, 210), (575, 290)], (480, 255))]),
        A("area2", 2, rect(636, 320, 698, 383)),
        A("area8", 8, circle(250, 435, 55), links=[("area8b", circle(560, 435, 55), None)]),
    ], [circle(250, 435, 18), circle(560, 435, 18)]),
    ("babochka", "a butterfly", [
        A("area7", 7, ellipse(265, 205, 120, 88, rot=-20), label=(245, 175),
          links=[("area7b", ellipse(535, 205, 120, 88, rot=20), (555, 175))]),
        A("area6", 6, ellipse(300, 400, 88, 70, rot=25), label=(290, 415),
          links=[("area6b", ellipse(500, 400, 88, 70, rot=-25), (510, 415))]),
        A("area2", 2, circle(250, 225, 36), links=[("area2b", circle(550, 225, 36), None)]),
        A("area9", 9, circle(330, 370, 31), links=[("area9b", circle(470, 370, 31), None)]),
        A("area8", 8, ellipse(400, 320, 31, 150), label=(400, 330)),
        A("area5", 5, circle(400, 150, 34)),
    ], [[(390, 120), (360, 60), (340, 50)], [(410, 120), (440, 60), (460, 50)]]),
    ("cvetok", "a flower in a pot", [
        A("area3", 3, rect(369, 280, 431, 500), label=(400, 470),
          links=[]),
        A("area3b", 3, ellipse(312, 400, 62, 31, rot=-25), label=(310, 402)),
        A("area7", 7, ellipse(400 + 110 * math.sin(0), 220 - 110 * math.cos(0), 40, 55)),
        A("area7b", 7, ellipse(400 + 110 * math.sin(math.radians(72)), 220 - 110 * math.cos(math.radians(72)),
                               55, 40, rot=-18)),
        A("area7c", 7, ellipse(400 + 110 * math.sin(math.radians(144)), 220 - 110 * math.cos(math.radians(144)),
                               55, 40, rot=54)),
        A("area7d", 7, ellipse(400 + 110 * math.sin(math.radians(216)), 220 - 110 * math.cos(math.radians(216)),
                               55, 40, rot=-54)),
        A("area7e", 7, ellipse(400 + 110 * math.sin(math.radians(288)), 220 - 110 * math.cos(math.radians(288)),
                               55, 40, rot=18)),
        A("area2", 2, circle(400, 220, 55)),
        A("area8", 8, [(310, 500), (490, 500), (465, 585), (335, 585)], label=(400, 545)),
    ], []),
    ("raketa", "a rocket among the stars", [
        A("area6", 6, star(160, 150, 62, 27), label=(160, 155),
          links=[("area6b", star(650, 330, 50, 22), (650, 335))]),
        A("area5", 5, [(340, 360), (245, 505), (340, 475)], label=(315, 455),
          links=[("area5b", [(460, 360), (555, 505), (460, 475)], (485, 455))]),
        A("area9", 9, rect(340, 200, 460, 480), label=(400, 420)),
        A("area0", 0, [(340, 200), (400, 80), (460, 200)], label=(400, 165)),
        A("area4", 4, circle(400, 290, 40)),
        A("area1", 1, [(328, 480), (400, 480), (364, 596)], label=(364, 508)),
        A("area2", 2, [(400, 480), (472, 480), (436, 596)], label=(436, 540)),
    ], []),
    ("koshka", "a cat with a ball of yarn", [
        A("area3", 3, ellipse(400, 567, 300, 31), label=(230, 567)),
        A("area8", 8, [(512, 470), (590, 430), (630, 350), (610, 290), (640, 280), (672, 350), (630, 455),
                       (491, 510)], label=(632, 400)),
        A("area1", 1, ellipse(400, 425, 120, 115), label=(400, 450)),
        A("area1b", 1, circle(400, 210, 95), label=(400, 255)),
        A("area7", 7, ellipse(400, 210, 95, 95, n=6, a0=192, a1=252) + [(305, 60)], label=(328, 122),
          links=[("area7b", ellipse(400, 210, 95, 95, n=6, a0=288, a1=348) + [(495, 60)], (472, 122))]),
        A("area4", 4, circle(665, 495, 52)),
    ], [circle(365, 195, 12), circle(435, 195, 12), [(385, 235), (400, 245), (415, 235)],
        [(330, 230), (270, 220)], [(330, 245), (270, 250)], [(470, 230), (530, 220)], [(470, 245), (530, 250)]]),
    ("korablik", "a sailing ship on the sea", [
        A("area4", 4, [(40, 500), (140, 485), (240, 500), (340, 485), (440, 500), (540, 485), (640, 500),
                       (760, 485), (760, 590), (40, 590)], label=(120, 545)),
        A("area8", 8, [(150, 380), (650, 380), (580, 482), (220, 482)], label=(620, 400)),
        A("area2", 2, [(392, 120), (392, 360), (235, 360)], label=(340, 320)),
        A("area7", 7, [(408, 150), (408, 360), (560, 360)], label=(450, 320)),
        A("area0", 0, [(408, 45), (505, 80), (408, 115)], label=(440, 80)),
        A("area9", 9, circle(300, 431, 31), links=[("area9b", circle(400, 431, 31), None),
                                                    ("area9c", circle(500, 431, 31), None)]),
    ], [rect(392, 55, 408, 380)]),
]


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def poly_svg(pts):
    return " ".join(fmt(x) + "," + fmt(y) for x, y in pts)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def area_svg(pts, about):
    x0, y0 = min(p[0] for p in pts), min(p[1] for p in pts)
    x1, y1 = max(p[0] for p in pts), max(p[1] for p in pts)
    w, h = x1 - x0, y1 - y0
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s %s %s %s" width="%s" height="%s">\n'
            '  <!-- %s: white until coloured; the tint gives it its colour. -->\n'
            '  <polygon points="%s" fill="#FFFFFF"/>\n</svg>\n'
            % (fmt(x0), fmt(y0), fmt(w), fmt(h), fmt(w), fmt(h), about, poly_svg(pts))), (x0, y0, x1, y1)


def to_local(p, box):
    # SVG point -> the area object's local units (its centre is the box's centre, y up).
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    return [round((p[0] - cx) / UNIT, 3), round((cy - p[1]) / UNIT, 3)]


def box_center_world(box):
    return [round(((box[0] + box[2]) / 2 - W / 2) / UNIT, 3), round((H / 2 - (box[1] + box[3]) / 2) / UNIT, 3)]


def area_object(pic, name, digit, pts, label, order, hit_outlines=None, links=()):
    svg, box = area_svg(pts, "%s, %s (digit %d)" % (pic, name, digit))
    write(os.path.join(ART, pic, name + ".svg"), svg)
    size = [round((box[2] - box[0]) / UNIT, 3), round((box[3] - box[1]) / UNIT, 3)]
    lp = to_local(label or centroid(pts), box)
    components = [
        {"type": "SpriteRenderer", "sprite": "art/colouring/%s/%s.svg" % (pic, name), "size": size,
         "sortingOrder": order},
    ]
    if hit_outlines is not None:
        # The area's own outline and those of its linked parts, in the area's units.
        outlines = []
        for outline in hit_outlines:
            outlines.append([to_local(p, box) for p in outline])
        # First, so that a scripted tap (on the first hit shape's centre) lands inside the area.
        components.insert(0, {"type": "HitPolygon", "outlines": outlines, "center": lp, "order": order})
    components.append({"type": "RaskrasMenya", "moyaCifra": digit, "moyCvet": PALETTE[digit],
                       "svyazKartinki": ["#" + l for l in links]})
    return {"id": name, "name": name, "position": box_center_world(box) + [0],
            "components": components,
            "children": [{"name": "cifra", "position": lp + [-0.01],
                          "components": [{"type": "SpriteRenderer", "sprite": "art/digits/%d.svg" % digit,
                                          "size": [0, LABEL_HEIGHT], "sortingOrder": 40}]}]}


def picture(pic, about, areas, lines):
    objects, counted, order = [], 0, 5
    outline_polys = []
    for a in areas:
        linked = a["links"]
        link_objects = []
        for (lname, lpts, llabel) in linked:
            order += 1
            link_objects.append(area_object(pic, lname, a["digit"], lpts, llabel, order))
            outline_polys.append(lpts)
        order += 1
        # The partner's hit outlines are relative to its own box: convert the linked parts
        # through the same box by listing their SVG points.
        svg, box = area_svg(a["pts"], "")
        obj = area_object(pic, a["name"], a["digit"], a["pts"], a["label"], order,
                          hit_outlines=[a["pts"]] + [l[1] for l in linked], links=[l[0] for l in linked])
        objects.append(obj)
        objects.extend(link_objects)
        outline_polys.append(a["pts"])
        counted += 1
    # The outline: every area's edge and the drawn-only lines, in ink, above the colours.
    body = "".join('  <polygon points="%s"/>\n' % poly_svg(p) for p in outline_polys)
    body += "".join('  <polyline points="%s"/>\n' % poly_svg(l) for l in lines)
    write(os.path.join(ART, pic, "outline.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n'
          '  <!-- %s: the lines drawn above the coloured areas. -->\n'
          '  <g fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">\n'
          '%s  </g>\n</svg>\n' % (W, H, W, H, about, LINE, body.replace("  <", "    <")))
    objects.append({"name": "outline", "position": [0, 0, -0.1],
                    "components": [{"type": "SpriteRenderer", "sprite": "art/colouring/%s/outline.svg" % pic,
                                    "size": [W / UNIT, H / UNIT], "sortingOrder": 30}]})
    tmpl = {"template": "kartinka_" + pic,
            "comment": "Made by tools/colouring/draw_pictures.py (%s): change the picture there." % about,
            "object": {"name": pic, "components": [
                {"type": "Kartinka", "kolichestvoElementov": counted, "ujeRaskrasheno": 0}],
                "children": objects}}
    write(os.path.join(TEMPLATES, "kartinka_%s.json" % pic), json.dumps(tmpl, indent=1, ensure_ascii=False) + "\n")


def brush(d):
    c = PALETTE[d]
    write(os.path.join(ART, "kist_%d.svg" % d),
          '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">\n'
          '  <!-- The paint pot of the digit %d, in its colour, with a white place for the digit. -->\n'
          '  <ellipse cx="100" cy="182" rx="78" ry="12" fill="#000000" fill-opacity="0.15"/>\n'
          '  <path d="M30,70 L170,70 L158,178 L42,178 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
          '  <ellipse cx="100" cy="70" rx="72" ry="20" fill="%s" stroke="%s" stroke-width="6"/>\n'
          '  <ellipse cx="100" cy="70" rx="60" ry="13" fill="#FFFFFF" fill-opacity="0.35"/>\n'
          '  <path d="M60,76 C60,100 74,104 74,90 C74,104 92,110 92,84" fill="%s"/>\n'
          '  <circle cx="100" cy="128" r="40" fill="#FFFFFF" stroke="%s" stroke-width="4"/>\n'
          '</svg>\n' % (d, c, LINE, c, LINE, c, LINE))


if __name__ == "__main__":
    for pic, about, areas, lines in PICTURES:
        picture(pic, about, areas, lines)
    for d in range(10):
        brush(d)
    print("drew %d pictures and 10 brushes" % len(PICTURES))
