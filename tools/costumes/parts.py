"""The costumes' pictures: torsos, sleeves, legs, headgear, what hangs at the back and what the hand holds.

Every part is drawn in its bone's space with y down, its origin at the bone's pivot, in the outline and palette of
the characters: ink outlines of 5 pixels, flat fills with one shade.
"""

INK = "#1e1b33"
SKIN = "#ffd2a6"
SKIN_SHADE = "#f2b184"


def svg(width, height, left, top, body, pivot=None):
    """A sprite whose pivot is the point (0, 0) of its drawing."""
    px, py = (-left, -top) if pivot is None else pivot
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{left} {top} {width} {height}" data-pivot="{px} {py}">\n'
            f'<g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">\n'
            f'{body}\n</g>\n</svg>\n')


def p(d, fill="none", **extra):
    attrs = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in extra.items())
    return f'<path d="{d}" fill="{fill}"{attrs}/>'


def c(x, y, r, fill, **extra):
    attrs = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in extra.items())
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"{attrs}/>'


def e(x, y, rx, ry, fill, **extra):
    attrs = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in extra.items())
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}"{attrs}/>'


# Torsos ------------------------------------------------------------------------------------------------------------

MAN_TORSO = "M-24-52q24-10 48 0l5 54q-29 10-58 0z"
MAN_SHADE = "M10-50q12 1 14 2l5 50q-10 4-22 4z"
WOMAN_TORSO = "M-18-52q18-8 36 0l6 22q14 20 16 36q-38 12-76 0q2-16 16-36z"
WOMAN_SHADE = "M14-40l6 10q12 18 14 34q-10 4-20 5z"
WOMAN_TUTU = "M-44 0q44 18 88 0q-8-14-26-18q-18 6-36 0q-18 4-26 18z"


def torso(rig, coat, shade, marks, skirt=None):
    """The body's outline filled with the coat, its shade on the far side, then the costume's marks clipped inside."""
    outline, shade_path = (MAN_TORSO, MAN_SHADE) if rig == "man" else (WOMAN_TORSO, WOMAN_SHADE)
    body = [p(outline, coat), p(shade_path, shade, stroke="none")]
    body += [TORSO_MARKS[name](rig, *args) for name, *args in marks]
    body.append(p(outline))
    if skirt:
        body.append(p(WOMAN_TUTU, skirt))
        body.append(p("M-30-6q14 8 30 0M0-6q16 8 30 0", stroke="#ffffff", stroke_width=3, stroke_opacity=".6"))
    return svg(96, 90, -48, -70, "\n".join(body))


def m_neck(rig, skin=SKIN):
    return p("M-8-54l8 10 8-10z" if rig == "man" else "M-6-54q6 8 12 0", skin, stroke_width=3)


def m_shirt(rig, colour="#ffffff"):
    return p("M-8-54l11 36 11-36z", colour, stroke_width=3)


def m_tie(rig, colour):
    return p("M3-44l-5 6 5 24 5-24z", colour, stroke_width=3)


def m_bow(rig, colour):
    return p("M3-44l-10-6v12zl10-6v12z", colour, stroke_width=3)


def m_buttons(rig, colour, rows=1):
    xs = [3] if rows == 1 else [-7, 13]
    return "".join(c(x, y, 3.5, colour, stroke_width=2) for x in xs for y in (-36, -22, -8))


def m_belt(rig, colour, buckle="#ffc83d", y=-10):
    w = 28 if rig == "man" else 24
    return p(f"M-{w}{y}h{2 * w + 4}v10h-{2 * w + 4}z", colour, stroke_width=3) + \
        p(f"M-4{y - 1}h14v12h-14z", buckle, stroke_width=3)


def m_stripes(rig, colour, ys=(-40, -24, -8), width=9):
    return "".join(p(f"M-34{y}h70", stroke=colour, stroke_width=width) for y in ys)


def m_vstripe(rig, colour, x=3, width=10):
    return p(f"M{x}-56v64", stroke=colour, stroke_width=width)


def m_lapels(rig, colour):
    return p("M-8-54l-8 22 19 14 19-14-8-22", colour, stroke_width=3)


def m_collar(rig, colour):
    return p("M-22-54q25 14 50 0l-4 10q-21 10-42 0z", colour, stroke_width=3)


def m_apron(rig, colour):
    return p("M-14-40h34v44q-17 6-34 0z", colour, stroke_width=3) + p("M-14-40q-8-10-4-16M20-40q8-10 4-16",
                                                                     stroke_width=3)


def m_dots(rig, colour):
    spots = [(-12, -40), (14, -44), (0, -24), (-16, -12), (18, -16), (6, -4)]
    return "".join(c(x, y, 5, colour, stroke="none") for x, y in spots)


def m_diamonds(rig, a, b):
    out = []
    for row, y in enumerate((-44, -26, -8)):
        for col, x in enumerate((-18, 0, 18)):
            colour = a if (row + col) % 2 else b
            out.append(p(f"M{x} {y - 9}l9 9-9 9-9-9z", colour, stroke="none"))
    return "".join(out)


def m_sash(rig, colour):
    return p("M-22-50l44 46v10l-50-50z", colour, stroke_width=3)


def m_overalls(rig, colour):
    return p("M-14-30h34v36q-17 6-34 0z", colour, stroke_width=3) + \
        p("M-14-30l-6-22M20-30l6-22", stroke=colour, stroke_width=6) + c(-12, -28, 3, "#ffc83d", stroke_width=2) + \
        c(18, -28, 3, "#ffc83d", stroke_width=2)


def m_plates(rig, colour, edge):
    return p("M-22-48q25-8 50 0l2 18q-27 8-54 0z", colour, stroke_width=3) + \
        p("M-24-26q27 8 54 0l2 18q-29 8-58 0z", colour, stroke_width=3) + c(3, -38, 5, edge, stroke_width=3)


def m_fur(rig, colour):
    return p("M-26-52q8-8 16 0q8-8 16 0q8-8 16 0q8-8 16 0l0 8q-32 10-64 0z", colour, stroke_width=3)


def m_badge(rig, colour, x=-12, y=-38):
    return p(f"M{x}{y - 8}l6 4 6-4v10q-6 6-12 0z", colour, stroke_width=3)


def m_star(rig, colour, x=-12, y=-38):
    pts = "l3 6 7 1-5 5 1 7-6-3-6 3 1-7-5-5 7-1z"
    return p(f"M{x}{y - 9}{pts}", colour, stroke_width=2.5)


def m_cross(rig, colour):
    return p("M-16-44h10v-5h6v5h10v6h-10v12h-6v-12h-10z", colour, stroke="none")


def m_pocket(rig, colour):
    return p("M-18-30h14v12h-14z", colour, stroke_width=3)


def m_zip(rig, colour):
    return p("M3-54v58", stroke=colour, stroke_width=4)


def m_hem(rig, colour):
    return p("M-34 0q37 10 74 0" if rig == "man" else "M-40 2q40 12 80 0", stroke=colour, stroke_width=9)


def m_frog(rig, colour):
    return "".join(p(f"M-8{y}h22", stroke=colour, stroke_width=4) for y in (-40, -28, -16))


def m_stethoscope(rig, colour):
    return p("M-12-52q-4 26 14 28q18-2 14-28", stroke=colour, stroke_width=4) + c(2, -22, 4, "#c0c8d8",
                                                                                stroke_width=2)


def m_bandolier(rig, colour):
    return p("M-24-46l48 40", stroke=colour, stroke_width=9) + "".join(
        c(x, y, 2.5, "#ffc83d", stroke="none") for x, y in ((-14, -38), (-4, -30), (6, -22), (16, -14)))


def m_heart(rig, colour):
    return p("M3-22q-14-10-8-18q5-5 8 2q3-7 8-2q6 8-8 18z", colour, stroke_width=3)


def m_snow(rig, colour):
    return c(3, -36, 4.5, colour, stroke="none") + c(3, -20, 4.5, colour, stroke="none") + \
        c(3, -4, 4.5, colour, stroke="none")


def m_scarf(rig, colour):
    return p("M-24-54q27 12 54 0v10q-27 12-54 0z", colour, stroke_width=3) + p("M14-46l4 26h10l-4-28z", colour,
                                                                               stroke_width=3)


TORSO_MARKS = {
    "neck": m_neck, "shirt": m_shirt, "tie": m_tie, "bow": m_bow, "buttons": m_buttons, "belt": m_belt,
    "stripes": m_stripes, "vstripe": m_vstripe, "lapels": m_lapels, "collar": m_collar, "apron": m_apron,
    "dots": m_dots, "diamonds": m_diamonds, "sash": m_sash, "overalls": m_overalls, "plates": m_plates,
    "fur": m_fur, "badge": m_badge, "star": m_star, "cross": m_cross, "pocket": m_pocket, "zip": m_zip,
    "hem": m_hem, "frog": m_frog, "stethoscope": m_stethoscope, "bandolier": m_bandolier, "heart": m_heart,
    "snow": m_snow, "scarf": m_scarf,
}


# Limbs -------------------------------------------------------------------------------------------------------------

def arm(sleeve, hand=SKIN, cuff=None, glove=False, bare=False):
    body = [f'<path d="M0 0q5 18 3 34" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>',
            f'<path d="M0 0q5 18 3 34" fill="none" stroke="{SKIN if bare else sleeve}" stroke-width="12" '
            f'stroke-linecap="round"/>']
    if bare and sleeve:
        body.append(f'<path d="M0 0q3 6 3 10" fill="none" stroke="{sleeve}" stroke-width="12" stroke-linecap="round"/>')
    if cuff:
        body.append(f'<path d="M-1 28l8 2" fill="none" stroke="{cuff}" stroke-width="7" stroke-linecap="round"/>')
    r = 14 if glove else 9
    body.append(f'<circle cx="3" cy="{41 + (3 if glove else 0)}" r="{r}" fill="{hand}" stroke="{INK}" '
                f'stroke-width="5"/>')
    if glove:
        body.append(f'<path d="M-4 40q6-6 12 0" fill="none" stroke="#ffffff" stroke-opacity=".5" stroke-width="3"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="44" height="80" viewBox="-20 -14 44 80" '
            f'data-pivot="20 14">\n' + "\n".join(body) + "\n</svg>\n")


def leg(rig, trousers, shoe, stripe=None, boot=False, bare=False):
    if rig == "man":
        shin = f"M-10 0h20v{26 if boot else 36}h-20z"
        foot = "M-12 34h20q14 2 14 12h-34z"
        bootleg = "M-12 22h22v14h-22z"
    else:
        shin = f"M-7 0h14v{24 if boot else 34}h-14z"
        foot = "M-10 32h16q12 2 12 12h-28z"
        bootleg = "M-9 18h17v16h-17z"
    body = [p(shin, SKIN if bare else trousers)]
    if stripe:
        body.append(p("M0 4v26", stroke=stripe, stroke_width=4))
    if boot:
        body.append(p(bootleg, shoe))
    body.append(p(foot, shoe))
    return svg(54, 64, -20, -6, "\n".join(body))
