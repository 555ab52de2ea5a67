"""Art of the home scene (collection "home") and of the grown-ups' gate
(collection "gate"): the three logo words and the hat animation, the title and
the menu's buttons, the consent and privacy panels, the exit dialog, the
parents' corner, and the scrolling background layers.

Run through tools/make_art.py (make(A), A being that module). The pictures
carry no words: the texts of the panels and the buttons' labels are text
objects of the scene, drawn in the run's language, and the layouts "texts" and
"labels" say where (world units from the card's or the button's middle, with
the box and the letters' size). Panels for grown-ups use short plain sentences
in capitals at a cap height of at least 22 SVG units (26 px at 720 p), the notes
under the corner's headings at 19; buttons say what they do.
"""
import math

PX_MIN = 22        # smallest cap height of any sentence (SVG units; 100 = one world unit)


def make(A):
    add_glyphs(A)
    logo(A)
    menu_buttons(A)
    consent_panels(A)
    exit_dialog(A)
    parents_corner(A)
    gate(A)
    garage(A)
    backgrounds(A)


# --------------------------------------------------------------------------
def add_glyphs(A):
    # punctuation the panels' sentences need, in the stroke font's 10-high box
    A.GLYPHS.setdefault(",", (1.4, "M1 9.4L1 10Q1 11.6 0 12.4"))
    A.GLYPHS.setdefault("'", (1, "M0.5 0L0.5 3"))
    A.GLYPHS.setdefault(":", (1, "M0.5 3.4L0.5 3.5M0.5 9.9L0.5 10"))


def card(A, w, h, pal, head_h=90):
    """A cream card with a coloured head band, its shadow and a thick outline."""
    x, y = -w / 2.0, -h / 2.0
    body = A.rrect(x, y, w, h, 40)
    s = A.fill_(A.rrect(x, y + 12, w, h, 40), A.OUT, 0.18)
    s += A.fill_(body, A.CREAM)
    s += A.fill_(A.band(body, above_y=y + head_h), pal.base)
    s += A.fill_(A.band(A.rrect(x, y, w, h, 40), above_y=y + head_h * 0.45), pal.light, 0.35)
    s += A.line_([(x + 3, y + head_h), (x + w - 3, y + head_h)], A.SW_DET)
    s += A.stroke_(body, A.SW_BIG)
    return s


def label_button(A, key, w, h, pal):
    """A pill button whose label is a text object of the scene (in the run's
    language): the face is left plain, and the layout "labels" says where the
    label goes on it (world units: the face's middle, the room across it, the
    letters' size)."""
    A.button(key, w, h, pal, lambda cx, cy, s: [], shape="pill")
    m = A.SW_BIG / 2.0 + 1
    fw, fh = w * 100 - 2 * m, h * 100 - 2 * m - A.RIM
    A.LAYOUTS.setdefault("labels", {})[key.split("/")[1]] = {
        "y": round(A.RIM / 200.0, 3), "w": round((fw - 0.45 * fh) / 100.0, 3),
        "h": round(fh / 100.0, 3), "size": round(min(0.4, 0.46 * fh / 100.0 / 0.781), 3)}


# --------------------------------------------------------------------------
# Logo: three words that grow in, and a hat that jumps, spins and lands
# --------------------------------------------------------------------------
WORDS = [("Tovi", "TOVI", "BLUE"), ("Zep", "ZEP", "YELLOW"), ("Brannik", "BRANNIK", "PINK")]
HAT_FRAMES = 12


def word_sprite(A, key, label, pal):
    size = 66.0
    w = A.text_width(label, size) + 60
    h = size + 60
    d = A.text_d(label, 0, 0, size)
    sw = size * 0.24
    s = A.dline(d, sw + 2 * A.SW_BIG + 10, A.OUT)          # outline
    s += A.dline(d, sw + 10, pal.dark)                      # rim
    s += A.group(A.dline(d, sw, pal.base), 0, -5)           # face, lifted
    s += A.group(A.dline(d, sw * 0.25, pal.light, 0.8), -3, -10)
    A.write_sprite("home/" + key, w, h, s)


def hat(A, t):
    """One frame of the hat: it jumps up, turns once and lands with a bounce;
    t from 0 to 1 over the clip."""
    W, H = 180.0, 180.0
    hop = math.sin(min(1.0, t / 0.75) * math.pi) * 46 if t < 0.75 else 0.0
    land = t >= 0.75
    squash = 1.0 if not land else 1.0 - 0.12 * math.sin((t - 0.75) / 0.25 * math.pi)
    turn = 360.0 * min(1.0, t / 0.7)
    cy = 120 - hop
    ang = -8 + turn
    brim = A.ellipse(0, 28, 78, 16)
    crown = A.rpoly([(-46, 26), (-38, -56), (38, -56), (46, 26)], 12)
    band = A.band(crown, above_y=26, below_y=4)
    s = A.solid(crown, A.RUBBER, A.SW_BIG)
    s += A.fill_(band, A.RED.base)
    s += A.fill_(A.ellipse(-18, -34, 9, 18, 8), A.RUBBER_L, 0.9)
    s += A.solid(brim, A.RUBBER, A.SW_BIG)
    s += A.fill_(A.ellipse(-30, 24, 24, 5, -4), A.RUBBER_L, 0.9)
    # a turn about the vertical axis reads as the hat narrowing and widening
    sx = max(0.12, abs(math.cos(math.radians(turn / 2.0))))
    g = '<g transform="translate(%s %s) rotate(%s) scale(%s %s)">%s</g>' % (
        A.f(0), A.f(cy - 20), A.f(ang * 0.05), A.f(sx), A.f(squash), s)
    out = A.fill_(A.ellipse(0, 156, 60 - hop * 0.4, 8), A.OUT, 0.15)   # its shadow on the ground
    out += g
    if land:
        k = (t - 0.75) / 0.25
        for i, a in enumerate((-150, -100, -40, 10)):
            x, y = A.polar(0, 120, 70 + k * 16, a)
            out += A.solid(A.star(x, y, 13 * (1 - 0.4 * k), 6 * (1 - 0.4 * k)), A.YELLOW.base, A.SW_TINY)
    return W, H, out


def logo(A):
    pals = {"BLUE": A.BLUE, "YELLOW": A.YELLOW, "PINK": A.PINK}
    for key, label, pal in WORDS:
        word_sprite(A, key, label, pals[pal])
    for i in range(HAT_FRAMES):
        W, H, s = hat(A, i / (HAT_FRAMES - 1.0))
        A.write_sprite("home/Hat%d" % (i + 1), W, H, s, 0, H / 2.0)
    # the logo screen: a warm backdrop with soft rays from the middle
    W, H = 1066.7, 600.0
    s = '<rect x="0" y="0" width="%s" height="%s" fill="%s"/>' % (A.f(W), A.f(H), A.CREAM)
    rays = []
    for k in range(16):
        a0 = k * 22.5
        p0 = A.polar(W / 2, H / 2, 900, a0)
        p1 = A.polar(W / 2, H / 2, 900, a0 + 11.25)
        rays.append(A.poly([(W / 2, H / 2), p0, p1]))
    s += A.fill_(rays, A.YELLOW.light, 0.7)
    s += A.fill_(A.circle(W / 2, H / 2, 260), "#fffaf0", 0.8)
    A.write_sprite("home/LogoBack", W, H, s, W / 2, H / 2)
    A.LAYOUTS["homeLogo"] = {"frames": HAT_FRAMES, "fps": 12}


# --------------------------------------------------------------------------
# Menu: the title, a big play button, the rate button, small round buttons
# --------------------------------------------------------------------------
def menu_buttons(A):
    # the title on a signboard: wide but lower than the play button
    W, H = 500.0, 112.0
    board = A.rrect(-W / 2 + 5, -H / 2 + 5, W - 10, H - 20, 30)
    s = A.fill_(A.rrect(-W / 2 + 5, -H / 2 + 15, W - 10, H - 20, 30), A.OUT, 0.2)
    s += A.solid(board, A.YELLOW.base)
    s += A.fill_(A.band(board, above_y=H / 2 - 40), A.YELLOW.dark)
    s += A.fill_(A.rrect(-W / 2 + 40, -H / 2 + 16, 160, 10, 5), A.YELLOW.light)
    s += A.stroke_(board, A.SW_BIG)
    s += A.text("MOTO GARAGE", 0, -6, 50, A.WHITE, 0.24, outline=A.OUT, ow=6)
    A.write_sprite("home/Title", W, H, s)
    # play: the biggest thing on the screen (3 x 2 world units)
    A.button("home/PlayBig", 3.0, 2.0, A.GREEN, A.g_play, shape="pill")
    A.button("home/RateBig", 1.4, 1.4, A.PINK, A.g_star)
    A.button("home/CornerBtn", 0.8, 0.8, A.PURPLE, g_lock(A))
    A.button("home/WebBtn", 0.8, 0.8, A.SKY, g_globe(A))


def g_lock(A):
    def fn(cx, cy, s):
        body = A.rrect_c(cx, cy + 0.1 * s, 0.42 * s, 0.32 * s, 0.06 * s)
        r = 0.13 * s
        pts = [(cx - r, cy + 0.02 * s)] + A.arc_pts(cx, cy - 0.08 * s, r, 180, 360, 16) + [(cx + r, cy + 0.02 * s)]
        return [("s", A.line_d(pts), 0.08 * s), ("f", body)]
    return fn


def g_globe(A):
    def fn(cx, cy, s):
        r = 0.24 * s
        ring = A.circle(cx, cy, r)
        meridian = A.ellipse(cx, cy, r * 0.45, r)
        return [("f", ring), ("cut", meridian),
                ("s", A.line_d([(cx - r, cy), (cx + r, cy)]), 0.05 * s)]
    return fn


# --------------------------------------------------------------------------
# Consent and privacy panels: for parents, short and plain
# --------------------------------------------------------------------------
def shade(A):
    W, H = 1066.7, 600.0
    return '<rect x="0" y="0" width="%s" height="%s" fill="%s" fill-opacity="0.55"/>' % (A.f(W), A.f(H), A.OUT)


CAP = 0.781   # the font's capital height, a share of its size (em)


def words(key, x, y, w, cap, colour, outline=None, align="centre"):
    """A text object's place on a card, in world units from the card's middle
    (SVG x and y given, y down): its key, its box and its letters' size, from
    the capital height the picture used to carry."""
    size = round(cap / 100.0 / CAP, 3)
    row = {"key": key, "x": round(x / 100.0, 3), "y": round(-y / 100.0, 3), "w": round(w / 100.0, 3),
           "h": round(size * 1.2, 3), "size": size, "colour": colour}
    if outline:
        row["outline"] = outline
    if align != "centre":
        row["align"] = align
        row["x"] = round((x + w / 2.0) / 100.0, 3)  # the box's middle; the text starts at its left
    return row


def title(A, key, y, w, cap=36):
    return words(key, 0, y, w, cap, A.WHITE, A.OUT)


def lines(A, keys, y0, gap, w, cap=25):
    """Sentences centred on the card, one under another from y0 (SVG units, y down)."""
    assert cap >= PX_MIN
    return [words(k, 0, y0 + i * gap, w, cap, A.OUT) for i, k in enumerate(keys)]


def consent_panels(A):
    W, H = 1066.7, 600.0
    cw, ch = 860.0, 520.0
    s = shade(A) + A.group(card(A, cw, ch, A.BLUE), W / 2, H / 2)
    A.write_sprite("home/ConsentPanel", W, H, s, W / 2, H / 2)
    A.LAYOUTS.setdefault("texts", {})["ConsentPanel"] = [title(A, "consent.title", -ch / 2 + 46, cw - 120)] + lines(
        A, ["consent.line%d" % i for i in range(1, 5)], -130, 52, cw - 70)
    label_button(A, "home/OkBtn", 1.8, 1.0, A.GREEN)
    label_button(A, "home/NoBtn", 1.8, 1.0, A.RED)
    label_button(A, "home/PrivacyBtn", 3.0, 0.7, A.SKY)
    A.LAYOUTS["consent"] = {"ok": {"x": -1.4, "y": -1.55}, "no": {"x": 1.4, "y": -1.55},
                            "privacy": {"x": 0.0, "y": -1.55}}

    s = A.group(card(A, 820.0, 480.0, A.SKY), 0, 0)
    A.write_sprite("home/PrivacyPanel", 830.0, 500.0, s)
    A.LAYOUTS["texts"]["PrivacyPanel"] = [title(A, "privacy.title", -240 + 46, 700)] + lines(
        A, ["privacy.line%d" % i for i in range(1, 5)], -120, 52, 760)
    label_button(A, "home/PrivacyOk", 1.8, 1.0, A.GREEN)


def question_card(A, key, w, h, pal, keys, title_cap, rows_y, cap, gap, yes, no):
    """A card asking a yes-or-no question, with its two buttons ((key, palette) each)."""
    A.write_sprite(key, w + 10, h + 20, card(A, w, h, pal))
    A.LAYOUTS.setdefault("texts", {})[key.split("/")[1]] = [title(A, keys[0], -h / 2 + 46, w - 80, title_cap)] + lines(
        A, keys[1:], rows_y, gap, w - 60, cap)
    label_button(A, yes[0], 1.8, 1.0, yes[1])
    label_button(A, no[0], 1.8, 1.0, no[1])


def exit_dialog(A):
    question_card(A, "home/ExitCard", 600.0, 400.0, A.BLUE, ["exit.title", "exit.line1", "exit.line2"], 34,
                  -50, 28, 50, ("home/YesBtn", A.GREEN), ("home/NoExit", A.RED))


def parents_corner(A):
    W, H = 1066.7, 600.0
    cw, ch = 840.0, 590.0
    s = shade(A) + A.group(card(A, cw, ch, A.PURPLE), W / 2, H / 2)
    A.write_sprite("home/CornerPanel", W, H, s, W / 2, H / 2)
    x0 = -cw / 2 + 60
    # Each row's words end well left of its switch (the widest, the garage's and
    # the language's buttons, are 2 wide about x 2.9, so they start at 1.9): a
    # quarter of a unit of clear card between. Rows are further apart than a
    # switch is high.
    right, gap = 165.0, 70.0
    rows = (("sound", "corner.sound", "corner.soundNote"),
            ("help", "corner.help", "corner.helpNote"),
            ("tap", "corner.tap", "corner.tapNote"),
            ("garage", "corner.garage", "corner.garageNote"),
            ("language", "corner.language", "corner.languageNote"))
    layout, texts = {}, [title(A, "corner.title", -ch / 2 + 46, cw - 160)]
    for i, (name, head, note) in enumerate(rows):
        y = -ch / 2 + 120 + gap * i
        texts.append(words(head, x0, y, right - x0, 24, A.OUT, align="left"))
        texts.append(words(note, x0, y + 27, right - x0, 19, A.METAL_DD, align="left"))
        layout[name] = {"x": 2.9, "y": round(-(y + 12) / 100.0, 3)}
    # Where a switch that could not be kept says so, between the rows and the
    # done button.
    texts.append(words("corner.notKept", 0, -ch / 2 + 120 + gap * 5 - 8, cw - 100, 18, A.RED.base))
    A.LAYOUTS.setdefault("texts", {})["ParentsPanel"] = texts
    label_button(A, "home/CornerDone", 1.8, 1.0, A.GREEN)
    label_button(A, "home/GarageEmptyBtn", 2.0, 0.64, A.RED)
    label_button(A, "home/LanguageBtn", 2.0, 0.64, A.SKY)
    for on in (True, False):
        key = "home/Switch" + ("On" if on else "Off")
        w, h = 130.0, 64.0
        track = A.rrect(-w / 2 + 4, -h / 2 + 4, w - 8, h - 8, (h - 8) / 2)
        s = A.solid(track, A.GREEN.base if on else A.GREY.base)
        s += A.fill_(A.rrect(-w / 2 + 18, -h / 2 + 10, w - 60, 7, 3.5), A.GREEN.light if on else A.GREY.light, 0.9)
        kx = w / 2 - 32 if on else -w / 2 + 32
        s += A.solid(A.circle(kx, 0, 22), A.WHITE)
        A.write_sprite(key, w, h, s)
    # The word on a switch sits beside its knob: left of it when on, right when off.
    layout["switchWord"] = {"on": -0.2, "off": 0.2, "w": 0.56, "size": 0.23}
    layout["done"] = {"x": 0.0, "y": round(-(ch / 2 - 60) / 100.0, 3)}
    A.LAYOUTS["corner"] = layout

    # Emptying the garage asks first.
    question_card(A, "home/GarageConfirm", 620.0, 340.0, A.RED, ["garage.title", "garage.line1", "garage.line2"], 32,
                  -25, 26, 46, ("home/ConfirmYes", A.RED), ("home/ConfirmNo", A.GREEN))


# --------------------------------------------------------------------------
# The grown-ups' gate
# --------------------------------------------------------------------------
def gate(A):
    """A card for grown-ups: four digits written as words (text objects the gate
    makes), four slots that fill as they are typed, a keypad of ten big keys,
    and the digits and colon of the wait's countdown."""
    W, H = 1066.7, 600.0
    A.write_sprite("gate/Shade", W, H, shade(A), W / 2, H / 2)
    cw, ch = 840.0, 550.0
    A.write_sprite("gate/Card", cw + 10, ch + 20, card(A, cw, ch, A.YELLOW))
    slot = A.rrect(-32, -26, 64, 52, 14)
    A.write_sprite("gate/Slot", 74, 62, A.fill_(slot, A.WHITE) + A.stroke_(slot, A.SW_DET))
    A.write_sprite("gate/SlotFull", 74, 62, A.fill_(slot, A.WHITE) + A.stroke_(slot, A.SW_DET) +
                   A.solid(A.circle(0, 0, 12), A.PURPLE.base))
    for digit in range(10):
        def glyph(cx, cy, s, digit=digit):
            k = 0.5 * s
            return [("s", A.text_d(str(digit), cx, cy, k), k * 0.2)]
        A.button("gate/Key%d" % digit, 1.0, 1.0, A.SKY, glyph)
    A.button("gate/Close", 0.8, 0.8, A.RED, A.g_cross)
    for digit in range(10):
        d = A.text_d(str(digit), 0, 0, 60)
        A.write_sprite("gate/Digit%d" % digit, 50, 80, A.dline(d, 21, A.OUT) + A.dline(d, 12, A.PURPLE.base))
    d = A.text_d(":", 0, 0, 60)
    A.write_sprite("gate/Colon", 30, 80, A.dline(d, 21, A.OUT) + A.dline(d, 12, A.PURPLE.base))


# --------------------------------------------------------------------------
# The child's garage: the door on the home screen, the inside with its rows,
# the roller shutter that covers the view, and the outline of a bike to come.
# --------------------------------------------------------------------------
def shutter_slats(A, w, h, r=10):
    s = A.bgs(A.rrect(-w / 2, -h / 2, w, h, r), "#d9e2ec")
    n = max(3, int(h // 34))
    for i in range(n):
        y = -h / 2 + 12 + i * (h - 20) / n
        s += A.fill_(A.rrect(-w / 2 + 10, y, w - 20, (h - 20) / n - 10, 6), "#c3cfdc")
    return s


def garage(A):
    W, H = 1066.7, 600.0
    # the door of the garage drawn in the home screen's front layer (210 x 147)
    s = shutter_slats(A, 210, 147)
    s += A.solid(A.rrect(-22, 52, 44, 12, 6), A.METAL_D, A.SW_DET)
    A.write_sprite("home/GarageDoor", 220, 157, s)

    # inside: a warm back wall, three long shelves, a floor
    s = A.fill_(A.rrect(0, 0, W, H, 0), "#f6e7c9")
    s += A.fill_(A.rrect(0, 0, W, 60, 0), "#e9d3a8")
    for y in (190, 320, 450):
        s += A.solid(A.rrect(30, y, W - 60, 16, 8), "#b98a5a", A.SW_DET)
    s += A.fill_(A.rrect(0, 500, W, 100, 0), "#9aa6b8")
    s += A.fill_(A.rrect(0, 500, W, 8, 0), "#7f8aa0")
    for x in (120, 940):
        s += A.solid(A.circle(x, 30, 18), A.YELLOW.light, A.SW_DET)
    A.write_sprite("home/GarageInside", W, H, s, W / 2, H / 2)

    # the roller shutter over the whole view, its handle at the bottom
    s = shutter_slats(A, W + 20, H + 20, 0)
    s += A.solid(A.rrect(-70, H / 2 - 34, 140, 20, 10), A.METAL_D, A.SW_DET)
    A.write_sprite("home/GarageShutter", W + 20, H + 20, s)
    A.button("home/GarageClose", 0.9, 0.9, A.RED, A.g_cross)


# --------------------------------------------------------------------------
# Background layers.  The clouds repeat across their own width (the picture
# scrolls through its material), the hills across 10.667 units (the layer is
# two periods wide and jumps back by one).
# --------------------------------------------------------------------------
def backgrounds(A):
    W, H = 1066.7, 600.0
    sky, defs = A.sky_rect(W, H, "homesky")
    s = sky + A.sun(790, 100, 44)
    A.write_sprite("home/Sky", W, H, s, W / 2, H / 2, defs)

    # clouds: each drawn at x and x - W, so whatever leaves one edge enters the other
    ch = 240.0
    s = ""
    for (x, y, w, h) in [(120, 80, 190, 70), (470, 50, 140, 50), (760, 120, 160, 56), (1010, 70, 150, 52)]:
        for dx in (0, -W, W):
            s += A.bgs(A.cloud(x + dx, y, w, h), A.WHITE)
    A.write_sprite("home/Clouds", W, ch, s, W / 2, ch / 2)

    # a little plane that crosses the sky once per visit (it drifts, it does not wrap)
    body = A.rpoly([(-52, -6), (30, -10), (52, 0), (30, 10), (-52, 8)], 8)
    tail = A.rpoly([(-52, -6), (-62, -26), (-44, -24), (-34, -6)], 4)
    wing = A.rpoly([(-8, 0), (14, 0), (4, 22), (-12, 22)], 4)
    s = A.solid(tail, A.RED.dark, A.SW_DET) + A.solid(body, A.RED.base, A.SW_DET)
    s += A.fill_(A.rrect(-30, -6, 46, 4, 2), A.RED.light, 0.9)
    s += A.solid(wing, A.RED.dark, A.SW_DET)
    s += A.solid(A.circle(20, -2, 5), A.SKY.light, 3)
    s += A.solid(A.rrect(52, -16, 5, 32, 2.5), A.METAL_DD, 3)
    A.write_sprite("home/Plane", 140.0, 70.0, s, 0, 0)

    # hills: a line built from sines whose period divides W, two periods wide
    hh = 300.0
    w2 = 2 * W

    def hill_layer(amp, base, phase, fill, trees):
        pts = []
        n = 96
        for k in range(n + 1):
            x = w2 * k / n
            a = 2 * math.pi * x / W
            y = base - amp * (0.6 * math.sin(a + phase) + 0.4 * math.sin(2 * a + 2 * phase + 1.0))
            pts.append((x, y))
        p = A.Path().M(0, hh).L(*pts[0])
        for q in pts[1:]:
            p.L(*q)
        p.L(w2, hh).Z()
        out = A.bgs(p, fill)
        for tx, th, kind in trees:
            for dx in (0, W):
                x = tx + dx
                a = 2 * math.pi * x / W
                gy = base - amp * (0.6 * math.sin(a + phase) + 0.4 * math.sin(2 * a + 2 * phase + 1.0))
                out += A.tree(x, gy + 6, th, kind)
        return out

    s = hill_layer(40, 150, 0.0, "#bfe6c8", [])
    s += hill_layer(30, 215, 1.7, "#95d5a6", [(140, 90, 1), (520, 110, 0), (830, 80, 1)])
    A.write_sprite("home/Hills", w2, hh, s, W, hh / 2)

    # the ground in front: grass, the garage and the road (still)
    s = A.fill_(A.rrect(0, 430, W, 40, 0), "#7cc48c")
    gx, gy, gw, gh = 40, 250, 300, 215
    s += A.bgs(A.rrect(gx, gy, gw, gh, 10), "#fde9c8")
    s += A.awning(gx - 10, gy - 6, gw + 20, 44, [A.BLUE.base, A.WHITE])
    # the door itself is the garage's button (home/GarageDoor), drawn over this
    s += A.fill_(A.rrect(gx + 45, gy + 70, gw - 90, gh - 68, 10), "#5d6a82")
    s += A.tree(930, 470, 170, 0) + A.tree(1020, 470, 140, 1)
    s += A.fill_(A.rrect(0, 462, W, 10, 0), "#6ab87b")
    s += A.road(0, W, 480, H, 545)
    A.write_sprite("home/Front", W, H, s, W / 2, H / 2)
    A.LAYOUTS["homeBackground"] = {"hillsPeriod": round(W / 100.0, 3), "hillsWidth": round(w2 / 100.0, 3)}
