"""Headgear, what hangs at the back, and what the hand holds, in the characters' style.

Headgear is drawn in the head's space (the head is a round of 92 pixels with its chin at the origin, facing right);
a back piece in the torso's (its pivot at the hip, the shoulders 52 pixels up); a held thing in the arm's, whose
hand is at (3, 41).
"""

from parts import INK, SKIN, c, e, p, svg


def head_svg(body):
    return svg(220, 290, -110, -200, body)


# Headgear ----------------------------------------------------------------------------------------------------------

def tricorn(hat, trim):
    return (p("M-64-74q64-44 128 0q-14 16-34 8q-30-12-60 0q-20 8-34-8z", hat) +
            p("M-40-82q40-30 80 0", stroke=trim, stroke_width=5) + c(2, -86, 8, "#fff8ea", stroke_width=3) +
            p("M-2-86h8", stroke_width=2.5) +
            p("M10-54h30v8q-4 8-14 8h-16z", INK, stroke_width=3) + p("M-42-62l60 10", stroke_width=3))


def toque(cloth, band):
    return (p("M-40-84h80v-20h-80z", band) + c(-28, -116, 22, cloth) + c(28, -116, 22, cloth) +
            c(0, -130, 28, cloth) + p("M-40-104h80v-10h-80z", cloth, stroke="none") +
            p("M-26-106q0-10 6-14M6-112q0-12 8-16", stroke="#dcd6c8", stroke_width=4))


def stetson(hat, band):
    return (e(0, -80, 86, 14, hat) + p("M-40-86q-4-40 20-44q20 8 40 0q24 4 20 44z", hat) +
            p("M-40-90q40 10 80 0v-10q-40 10-80 0z", band, stroke_width=3) + p("M0-126v16", stroke_width=3))


def hood(colour, belly, ears=None, spikes=None, fin=None, teeth=False, tentacles=False):
    out = []
    if ears:
        out += [c(-40, -92, 18, ears), c(38, -96, 18, ears)]
    if spikes:
        out.append(p("M-52-74l-10-18 18 2 0-20 16 10 8-20 12 18 14-14 2 20 18-4-6 18", spikes))
    if fin:
        out.append(p("M-10-96q10-40 40-52q-6 24 2 48z", fin))
    out.append(p("M-56-46q-2-62 56-62t56 62v26q-6 8-14 4q-2-58-42-58t-44 54q-6 8-12 0z", colour))
    out.append(p("M-38-86q30-16 66-4", stroke="#ffffff", stroke_opacity=".35", stroke_width=5))
    if teeth:
        out.append(p("M-10-50l6 10 6-10 6 10 6-10 6 10 6-10 6 10 6-10", "#ffffff", stroke_width=3))
    if belly:
        out.append(e(-44, -30, 8, 18, belly, stroke_width=3))
    if tentacles:
        out.append(p("M-50-24q-10 20 4 34M-36-20q-8 24 10 30M40-24q12 22-2 34", stroke=colour, stroke_width=10))
    return "".join(out)


def ninja_hood(cloth, eyes):
    return (p("M-54-46q-2-62 54-62t54 62v16q0 36-54 36t-54-36z", cloth) +
            p("M-2-58h52v22h-52z", SKIN, stroke_width=3) +
            p("M8-46q6-6 12 0M30-46q6-6 12 0", stroke=eyes, stroke_width=5) +
            p("M-54-40q-20 6-30 24M-54-32q-16 12-20 30", stroke=cloth, stroke_width=9) +
            p("M-40-88q30-16 70-6", stroke="#ffffff", stroke_opacity=".2", stroke_width=5))


def bubble(rim, glass, tint, brass=False):
    out = [c(0, -48, 66, glass, fill_opacity=".32")]
    if brass:
        out.append(c(0, -48, 66, "none", stroke=rim, stroke_width=22))
        out.append(c(0, -48, 66, "none"))
        out.append(c(0, -48, 44, "none"))
        out += [c(x, y, 5, "#ffe9a8", stroke_width=2) for x, y in ((-52, -88), (52, -88), (-66, -48), (62, -20))]
    else:
        out.append(p("M-30-96q30-18 60 0", stroke="#ffffff", stroke_opacity=".7", stroke_width=7))
        out.append(p("M-64-20q64 36 128 0v14q-64 36-128 0z", rim))
    out.append(p("M24-88q18 10 22 28", stroke=tint, stroke_opacity=".8", stroke_width=6))
    return "".join(out)


def fire_helmet(shell, badge):
    return (p("M-62-60q10 8 24 6q-2-52 40-54q44 2 44 50q10 2 20-2q-6 14-28 14h-84q-20-2-16-14z", shell) +
            p("M-8-104v40M-30-96q-4 14 0 32M14-100q6 16 2 34", stroke="#ffffff", stroke_opacity=".3",
              stroke_width=4) + p("M14-88l14 8v18q-8 8-14 8t-14-8v-18z", badge, stroke_width=3))


def knight_helmet(steel, plume):
    return (p("M-20-106q-30-30 -10-54q10 22 40 24q-22 14-30 30", plume) +
            p("M-54-40q-4-64 54-66t56 62v28h-20v-22h-72v28h-18z", steel) +
            p("M-4-60h60", stroke_width=4) + p("M-40-92q30-14 70-2", stroke="#ffffff", stroke_opacity=".5",
                                                stroke_width=5) +
            p("M-54-40h14v30h-14z", steel, stroke_width=4))


def deerstalker(cloth, check):
    return (p("M-50-70q-4-44 50-44t52 44z", cloth) + p("M40-74q26 0 34 10q-16 8-38 2z", cloth) +
            p("M-46-72q-26-2-32 10q18 6 36 0z", cloth) +
            p("M-30-108v36M-8-114v42M16-112v40M36-100v28M-48-92h96M-50-80h100", stroke=check, stroke_width=3,
              stroke_opacity=".7") + p("M-50-70q-8 20 0 34q10-4 12-22z", cloth) + p("M-2-116q0-8 6-10",
                                                                                  stroke_width=4))


def horned(steel, horn, beard=None):
    out = [p("M-40-84q-30-6-38-40q18 18 38 20z", horn), p("M40-84q30-6 38-40q-18 18-38 20z", horn),
           p("M-50-66q-4-46 50-46t50 46q-50 12-100 0z", steel),
           p("M-50-66q50 14 100 0v8q-50 14-100 0z", "#b08a4a", stroke_width=4),
           p("M0-110v40", stroke_width=4)]
    out += [c(x, -62, 3, "#ffe9a8", stroke="none") for x in (-36, -16, 16, 36)]
    if beard:
        out.append(p("M-30-12q-8 26 10 44q14 14 30 0q18 18 34 0q14-18 4-44q-16 16-38 14q-24 2-40-14z", beard))
        out.append(p("M0-8q12 8 24 0", stroke_width=4))
    return "".join(out)


def head_mirror(band, mirror):
    return (p("M-50-74q50-22 100 0", stroke=INK, stroke_width=14) + p("M-50-74q50-22 100 0", stroke=band,
                                                                     stroke_width=6) +
            c(24, -84, 16, mirror) + c(24, -84, 7, "#ffffff", stroke="none") + c(28, -88, 3, "#8fe8ff",
                                                                                stroke="none"))


def mohawk(hair, tips):
    spikes = "M-50-60l-22-30 28 4-8-36 26 22 6-40 20 34 18-36 6 40 24-20-4 34 28-8-20 30z"
    return p(spikes, hair) + p("M-36-86l-4-20M-8-96l2-26M22-94l10-24", stroke=tips, stroke_width=6)


def hard_hat(shell, brim):
    return (p("M-48-66q-2-44 48-46q50 2 48 46z", shell) + p("M-62-66h124q4 10-4 12h-116q-8-2-4-12z", brim) +
            p("M-6-112h12v46h-12z", brim, stroke_width=3) + p("M-30-100q-6 12-6 28", stroke="#ffffff",
                                                              stroke_opacity=".5", stroke_width=5))


def wizard_hat(hat, star, beard=None):
    out = [p("M-18-86q10-60 60-96q-18 40-6 96z", hat), e(0, -78, 82, 14, hat),
           p("M-40-84q40 10 80 0", stroke=star, stroke_width=5),
           p("M10-140l3 6 7 1-5 5 1 7-6-3-6 3 1-7-5-5 7-1z", star, stroke_width=2),
           c(-6, -104, 4, star, stroke="none"), c(28, -118, 3, star, stroke="none")]
    if beard:
        out.append(p("M-34-18q-6 60 30 84q24-8 30-30q14-20 8-56q-20 16-36 12q-20 0-32-10z", beard))
        out.append(p("M-6-6q14 8 26 0", stroke_width=4))
    return "".join(out)


def head_guard(pad, trim):
    return (p("M-56-40q-4-66 56-66t56 60v20h-14q-4-50-42-50q-36 0-42 46v18h-14z", pad) +
            p("M-20-100q24-8 46 0", stroke=trim, stroke_width=6) + e(-44, -30, 12, 22, pad) +
            p("M-40-90q30-14 72-2", stroke="#ffffff", stroke_opacity=".35", stroke_width=5))


def straw_hat(straw, band):
    return (e(0, -78, 90, 16, straw) + p("M-38-84q-2-36 38-36t38 36z", straw) +
            p("M-38-86q38 10 76 0v-10q-38 10-76 0z", band, stroke_width=3) +
            p("M-80-80q10 4 20 4M60-74q12 0 22-6M-30-110q10 4 20 2", stroke="#c8a040", stroke_width=3))


def nemes(cloth, stripe, cobra):
    out = [p("M-56-60q-2-50 56-50t56 50l8 80q-12 10-24 0l-6-66h-68l-10 76q-14 8-24-4z", cloth)]
    for y in (-96, -84, -72):
        out.append(p(f"M-52{y + 4}q52-16 104 0", stroke=stripe, stroke_width=6))
    out += [p("M-58-10h22M-60 6h22M38-10h22M40 6h22", stroke=stripe, stroke_width=6),
            p("M-50-62q50-12 100 0v10q-50-12-100 0z", stripe, stroke_width=3),
            p("M10-64q-4-26 8-34q12 4 6 20l-6 14z", cobra, stroke_width=3),
            p("M18-10l2 24h8l0-24z", "#2b2d5c", stroke_width=3)]
    return "".join(out)


def clown_wig(colours, nose):
    a, b, d = colours
    return (c(-52, -64, 20, a) + c(-58, -38, 18, b) + c(-44, -90, 18, d) + c(52, -66, 18, b) + c(54, -88, 16, a) +
            p("M-20-92h40l-4-26h-32z", d) + e(0, -92, 28, 6, a, stroke_width=4) + c(46, -32, 10, nose))


def antennae(band, ball):
    return (p("M-50-70q50-30 100 0", stroke=INK, stroke_width=14) + p("M-50-70q50-30 100 0", stroke=band,
                                                                     stroke_width=6) +
            p("M-14-90q-10-30-28-40M16-92q6-30 26-42", stroke_width=5) + c(-42, -130, 10, ball) +
            c(42, -134, 10, ball))


def slick_hair(hair):
    return (p("M-50-44q-8-62 50-64q56 2 50 60q-16-18-30-26l-20 22-20-22q-16 8-30 30z", hair) +
            p("M-34-88q24-12 54-6", stroke="#6a6aa0", stroke_width=4))


def pith_helmet(shell, band):
    return (e(0, -70, 76, 14, shell) + p("M-50-76q-2-50 50-52t50 52z", shell) +
            p("M-50-78q50 10 100 0v-10q-50 10-100 0z", band, stroke_width=3) + c(0, -128, 6, shell,
                                                                                 stroke_width=4))


def beret(cloth):
    return (p("M-56-78q-10-30 30-40q50-8 80 10q10 14-10 30q-50 10-100 0z", cloth) + p("M8-116l2-12", stroke_width=5) +
            p("M-40-92q30-12 70-6", stroke="#ffffff", stroke_opacity=".3", stroke_width=5))


def top_hat(hat, band, nose=None):
    out = [e(0, -82, 64, 11, hat), p("M-36-86v-62h72v62z", hat), p("M-36-96h72v-12h-72z", band, stroke_width=3),
           p("M-28-140v40", stroke="#ffffff", stroke_opacity=".25", stroke_width=6)]
    if nose:
        out.append(p("M40-34l34 6-34 8z", nose, stroke_width=3))
    return "".join(out)


def headband(cloth, tails=True):
    out = [p("M-50-76q50-22 100 0", stroke=INK, stroke_width=18), p("M-50-76q50-22 100 0", stroke=cloth,
                                                                    stroke_width=10)]
    if tails:
        out.append(p("M-50-74q-24-4-40 12l10 4q14-8 30-8zM-50-70q-20 8-26 30l10 0q4-16 16-22z", cloth,
                     stroke_width=4))
    return "".join(out)


def crown(gold, jewel):
    return (p("M-40-84l-6-44 24 24 22-34 22 34 24-24-6 44z", gold) + p("M-40-84h80v12h-80z", gold) +
            c(0, -100, 7, jewel, stroke_width=3) + c(-24, -94, 5, "#3fa9f5", stroke_width=2.5) +
            c(24, -94, 5, "#5bd25b", stroke_width=2.5) + c(-46, -128, 5, gold, stroke_width=3) +
            c(0, -138, 5, gold, stroke_width=3) + c(46, -128, 5, gold, stroke_width=3))


def fedora(hat, band):
    return (p("M-70-74q70-20 140 0q-10 10-30 8h-80q-20 2-30-8z", hat) + p("M-40-76q-8-44 16-48q24 10 48 0q24 4 16 48z", hat) +
            p("M-40-84q40 8 80 0v-10q-40 8-80 0z", band, stroke_width=3) + p("M0-120l-4 20", stroke_width=3))


def peaked_cap(cloth, badge, peak=INK):
    return (p("M-52-78q-6-34 52-36q58 2 56 34z", cloth) + p("M-52-78h108v10h-108z", INK, stroke_width=3) +
            p("M20-70q30-2 44 10q-24 6-46 0z", peak) + p("M4-102l8 6v10q-4 4-8 4t-8-4v-10z", badge,
                                                         stroke_width=3))


def frilly(cloth, ribbon):
    return (p("M-50-76q50-26 100 0", stroke=INK, stroke_width=16) + p("M-50-76q50-26 100 0", stroke=ribbon,
                                                                     stroke_width=8) +
            p("M-44-84q-4-14 10-14q4-14 18-8q8-12 22-4q14-8 22 6q16-2 14 16q-40-16-86 4z", cloth, stroke_width=4))


def jester(a, b, bell):
    return (p("M-46-72q-40-10-62-50q34 6 50-4q10 30 30 34z", a) + p("M46-72q40-10 58-54q-32 8-48 0q-8 30-30 34z", b) +
            p("M-48-66q0-50 48-50t48 50z", a) + p("M0-116q0 30 48 50h-48z", b) +
            p("M-50-70q50 16 100 0v10q-50 16-100 0z", bell, stroke_width=3) + c(-108, -122, 9, bell) +
            c(104, -126, 9, bell))


def mortarboard(cap, tassel):
    return (p("M-44-78q-2-24 44-26t44 26z", cap) + p("M-74-100l74-24 74 24-74 24z", cap) +
            p("M0-100l40 20v26", stroke=tassel, stroke_width=5) + c(40, -48, 6, tassel))


def witch_hat(hat, band, tip):
    return (e(0, -78, 88, 15, hat) + p("M-36-84q4-46 30-70q20-16 44-10q-20 6-30 30q-8 20-8 50z", hat) +
            p("M-36-88q34 8 70 0v-12q-36 8-70 0z", band, stroke_width=3) + p("M-2-120l12 6", stroke=tip,
                                                                             stroke_width=5) +
            p("M40-154l6-10 4 12z", tip, stroke_width=3))


def towel(cloth, stripe):
    return (p("M-54-60q-8-56 50-60q62 0 58 56q-10-18-50-16q-40-2-58 20z", cloth) +
            p("M-14-118q28-14 50 6q10 10 0 22q-20-16-52-12z", cloth) +
            p("M-46-86q46-20 96-6", stroke=stripe, stroke_width=6) + p("M-30-104q20-10 40-6", stroke="#ffffff",
                                                                       stroke_opacity=".6", stroke_width=4))


def buns(hair, ribbon, flower):
    return (c(-44, -96, 22, hair) + c(44, -96, 22, hair) + p("M-60-110q16 4 30-6M28-114q16 10 32 4",
                                                              stroke=ribbon, stroke_width=7) +
            p("M-52-44q-4-60 52-60t52 60q-30-10-52-34q-22 24-52 34z", hair) + c(30, -96, 8, flower) +
            c(30, -96, 3, "#ffc83d", stroke="none"))


def ranger_hat(hat, band):
    return (e(0, -80, 84, 13, hat) + p("M-36-84q-4-30 8-40l14 8 14-12 14 12 14-8q12 10 8 40z", hat) +
            p("M-36-88q36 8 72 0v-10q-36 8-72 0z", band, stroke_width=3))


def santa_hat(red, white):
    return (p("M-48-76q4-52 56-52q36 4 50 40q4 14-6 22q-4-22-18-30q-10 12-20 20z", red) +
            p("M-52-72q52-20 104 0v14q-52-18-104 0z", white) + c(62, -50, 12, white))


def tiara(gold, gem, hair):
    return (c(0, -110, 20, hair) + p("M-34-92q34-22 68 0l-8-20-12 10-14-22-14 22-12-10z", gold) +
            c(0, -104, 5, gem, stroke_width=2.5))


def gala_hat(hat, feather):
    return (p("M-20-110q-40-40-10-70q4 36 30 56", feather) +
            e(-4, -88, 76, 16, hat, transform="rotate(-12 0 -88)") +
            p("M-40-96q-4-34 36-38q40 2 40 30z", hat) + p("M-40-98q40 2 76-8", stroke="#1e1b33",
                                                           stroke_width=7))


def pony_band(band, hair):
    return (p("M-40-90q-30-10-50 20q-10 30 0 56q14-30 16-50q8-16 34-18z", hair) +
            p("M-50-72q50-24 100 0", stroke=INK, stroke_width=16) + p("M-50-72q50-24 100 0", stroke=band,
                                                                     stroke_width=8))


HEADGEAR = {
    "tricorn": tricorn, "toque": toque, "stetson": stetson, "hood": hood, "ninja": ninja_hood, "bubble": bubble,
    "fire": fire_helmet, "knight": knight_helmet, "deerstalker": deerstalker, "horned": horned,
    "mirror": head_mirror, "mohawk": mohawk, "hardhat": hard_hat, "wizard": wizard_hat, "guard": head_guard,
    "straw": straw_hat, "nemes": nemes, "clown": clown_wig, "antennae": antennae, "slick": slick_hair,
    "pith": pith_helmet, "beret": beret, "tophat": top_hat, "headband": headband, "crown": crown,
    "fedora": fedora, "cap": peaked_cap, "frilly": frilly, "jester": jester, "mortarboard": mortarboard,
    "witch": witch_hat, "towel": towel, "buns": buns, "ranger": ranger_hat, "santa": santa_hat,
    "tiara": tiara, "gala": gala_hat, "pony": pony_band,
}


# Back pieces -------------------------------------------------------------------------------------------------------

def back_svg(body):
    return svg(240, 230, -140, -120, body)


def tail(skin, spikes=None):
    out = []
    if spikes:
        out.append(p("M-38-14l-14-16 2 18-22-8 10 16-20 0 16 10", spikes))
    out.append(p("M-20-20q-40 0-70 30q-20 20-44 20q30 10 60-4q30-14 58-18z", skin))
    return "".join(out)


def cape(cloth, lining, collar=None):
    out = [p("M-26-54q-24 40-40 110h120q-16-70-40-110z", cloth), p("M-18-48q-14 40-22 100", stroke=lining,
                                                                   stroke_width=8)]
    if collar:
        out.append(p("M-34-50q-12-26 4-34l20 28M38-50q12-26-4-34l-20 28", collar, stroke_width=4))
    return "".join(out)


def wings(film):
    return (p("M-16-44q-50-60-76-30q-8 30 40 40z", film, fill_opacity=".75") +
            p("M-14-34q-50-10-60 20q14 20 46-4z", film, fill_opacity=".75"))


def tank(metal, hose):
    return (p("M-50-56h26v58h-26z", metal) + p("M-50-56q13-12 26 0", metal) +
            p("M-30-50q10-20 34-16", stroke=hose, stroke_width=6))


def shield(face, rim):
    return c(-34, -26, 30, face) + c(-34, -26, 30, "none", stroke=rim, stroke_width=7) + c(-34, -26, 30, "none") + \
        c(-34, -26, 8, rim, stroke_width=3)


def katana(sheath, grip):
    return p("M-40 0l64-70", stroke=INK, stroke_width=14) + p("M-40 0l64-70", stroke=sheath, stroke_width=6) + \
        p("M18-64l16-18", stroke=grip, stroke_width=9) + p("M12-62l10 8", stroke_width=5)


def sack(cloth, tie):
    return p("M-34-50q-30 6-34 40q2 30 30 32q26-4 24-40z", cloth) + p("M-34-50q-6-10 4-14", stroke=tie,
                                                                      stroke_width=6)


def pack(cloth, strap):
    return p("M-50-50h28v50h-28z", cloth) + p("M-50-36h28", stroke=strap, stroke_width=5) + \
        p("M-54-10h36v14h-36z", strap, stroke_width=4)


def fin_tail(skin):
    return p("M-24-14q-40 0-56-16l-8-24q-6 24 0 40q-14 10-20 30q24-6 34-18q26 8 50 0z", skin)


def squid_back(skin):
    return p("M-26-30q-30 10-40 40q-4 14 8 18M-20-16q-20 20-16 44M-28-44q-30-4-48 14", stroke=INK,
             stroke_width=18) + p("M-26-30q-30 10-40 40q-4 14 8 18M-20-16q-20 20-16 44M-28-44q-30-4-48 14",
                                  stroke=skin, stroke_width=9)


BACKS = {"tail": tail, "cape": cape, "wings": wings, "tank": tank, "shield": shield, "katana": katana,
         "sack": sack, "pack": pack, "fin": fin_tail, "squid": squid_back}


# Held things -------------------------------------------------------------------------------------------------------

def prop_svg(body):
    return svg(240, 270, -120, -100, body)


def grip():
    return c(3, 41, 9, "none")


PROPS = {
    "cutlass": lambda: p("M3 41l10 70q-24-20-20-70", "#dce3f7") + p("M-10 38h26", stroke_width=7) +
    p("M-6 38q8 14 18 0", stroke="#ffc83d", stroke_width=4),
    "ladle": lambda: p("M3 41l4 54", stroke="#c0c8d8", stroke_width=7) + e(8, 104, 16, 10, "#c0c8d8"),
    "lasso": lambda: p("M3 41q30 30 10 70", stroke="#c89050", stroke_width=5) + e(10, 120, 30, 14, "none",
                                                                                   stroke="#c89050",
                                                                                   stroke_width=6),
    "axe": lambda: p("M3 30l2 80", stroke="#8a5c44", stroke_width=8) + p("M4 94q26-6 30 22q-20-2-30-10z", "#dce3f7"),
    "sword": lambda: p("M3 41l0 90l-8-10 0-80", "#dce3f7", stroke_width=4) + p("M-14 44h34", stroke="#ffc83d",
                                                                               stroke_width=7),
    "magnifier": lambda: p("M3 41l4 30", stroke="#8a5c44", stroke_width=7) + c(10, 90, 18, "#8fe8ff",
                                                                               fill_opacity=".6"),
    "clipboard": lambda: p("M-14 46h36v48h-36z", "#c89050") + p("M-8 54h24v34h-24z", "#ffffff", stroke_width=3) +
    p("M-4 64h16M-4 74h12", stroke_width=2.5),
    "guitar": lambda: p("M3 20l10 60", stroke="#5a3a2e", stroke_width=8) + p(
        "M6 76q-26 4-24 30q4 24 26 20q10 14 24 4q14-12 2-28q4-26-28-26z", "#ff5a5f") + c(10, 104, 6, INK),
    "hammer": lambda: p("M3 30l2 70", stroke="#c89050", stroke_width=8) + p("M-12 94h34v16h-34z", "#8e9bc4"),
    "staff": lambda: p("M3 -20l2 140", stroke="#8a5c44", stroke_width=8) + c(3, -30, 14, "#8fe8ff") +
    c(3, -30, 5, "#ffffff", stroke="none"),
    "pitchfork": lambda: p("M3 10l2 110", stroke="#c89050", stroke_width=7) + p(
        "M-12 124v24M5 124v26M22 124v24M-12 124h34", stroke="#8e9bc4", stroke_width=5),
    "crook": lambda: p("M3 -10l2 120", stroke="#ffc83d", stroke_width=8) + p("M3-10q0-24 20-24t18 20",
                                                                               stroke="#3fa9f5", stroke_width=8),
    "balloon": lambda: p("M3 41q-10-40 6-90", stroke_width=3) + e(8, -72, 22, 28, "#ff5a5f") +
    p("M2-78q2-10 10-12", stroke="#ffffff", stroke_width=4),
    "brush": lambda: p("M3 30l4 60", stroke="#c89050", stroke_width=7) + p("M0 88h14l2 20q-9 8-18 0z", "#a66bff"),
    "broom": lambda: p("M3 -30l2 120", stroke="#8a5c44", stroke_width=7) + p("M-14 88h38l10 40h-58z", "#ffc83d") +
    p("M-10 100l-4 26M6 100v28M20 100l6 26", stroke_width=3),
    "scepter": lambda: p("M3 0l2 100", stroke="#ffc83d", stroke_width=8) + c(3, -6, 12, "#ff5a5f"),
    "torch": lambda: p("M3 30l2 60", stroke="#8a5c44", stroke_width=9) + p(
        "M4 30q-20-20-4-44q2 14 10 14q8-16 2-30q24 24 6 60z", "#ffc83d"),
    "duster": lambda: p("M3 30l2 50", stroke="#5a3a2e", stroke_width=7) + p(
        "M-14 80q20-8 40 0q8 20-20 30q-28-10-20-30z", "#ff8fc8"),
    "duck": lambda: e(8, 64, 22, 16, "#ffc83d") + c(20, 44, 11, "#ffc83d") + p("M30 42l12 4-12 4z", "#ff8c2e",
                                                                               stroke_width=3),
    "lantern": lambda: p("M3 41v20", stroke_width=4) + e(6, 84, 20, 24, "#ff5a5f") + p("M-8 62h28M-8 106h28",
                                                                                       stroke="#ffc83d",
                                                                                       stroke_width=6),
    "cane": lambda: p("M3 41l2 70", stroke="#ffffff", stroke_width=9) + p("M3 41q0-20 16-20t14 16",
                                                                         stroke="#ffffff", stroke_width=9) +
    p("M3 50l4 8M4 70l4 8M4 90l4 8", stroke="#ff5a5f", stroke_width=5),
    "diploma": lambda: p("M-14 40l40 14-8 20-40-14z", "#fff8ea") + p("M4 50l-4 12", stroke="#ff5a5f", stroke_width=5),
    "ball": lambda: c(18, 90, 16, "#3fa9f5") + c(-8, 108, 12, "#ffc83d") + c(30, 120, 10, "#ff5a5f"),
    "fan": lambda: p("M3 41l-30 36q30 22 60 0z", "#ff5a5f") + p("M3 41l-16 40M3 41l0 44M3 41l16 40",
                                                                  stroke="#ffc83d", stroke_width=3),
    "whistle": lambda: p("M0 48h20v14h-20z", "#c0c8d8") + c(-2, 55, 8, "#c0c8d8"),
    "binoculars": lambda: p("M-12 44h14v24h-14zM8 44h14v24h-14z", INK) + c(-5, 70, 7, "#8fe8ff") +
    c(15, 70, 7, "#8fe8ff"),
    "mat": lambda: p("M-20 40h46v14h-46z", "#5bd25b"),
    "gloves": lambda: "",
    "carrot": lambda: p("M3 41l30 40-8 4z", "#ff8c2e", stroke_width=3) + p("M3 41l-6-10M3 41l-10-4",
                                                                           stroke="#5bd25b", stroke_width=4),
    "bone": lambda: p("M3 41l30 30", stroke="#fff8ea", stroke_width=10) + c(34, 74, 7, "#fff8ea") +
    c(30, 80, 7, "#fff8ea"),
    "baton": lambda: p("M3 41l4 60", stroke=INK, stroke_width=12) + p("M3 41l4 60", stroke="#46489a",
                                                                        stroke_width=6),
    "nunchaku": lambda: p("M3 41l6 40", stroke="#8a5c44", stroke_width=8) + p("M9 81q10 10 24 4", stroke_width=3) +
    p("M33 85l30-20", stroke="#8a5c44", stroke_width=8),
    "shuriken": lambda: p("M20 70l6 14 14 6-14 6-6 14-6-14-14-6 14-6z", "#c0c8d8", stroke_width=3),
    "flag": lambda: p("M3 0l2 100", stroke="#8a5c44", stroke_width=6) + p("M5 0h44l-10 16 10 16h-44z", "#ff5a5f"),
    "ice": lambda: p("M3 41l16 40h-32z", "#ffc83d", stroke_width=3) + c(3, 36, 14, "#ff8fc8"),
}
