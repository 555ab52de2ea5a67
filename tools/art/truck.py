"""Art of the truck-loading stage (collection "truck"): the crane's rail,
carriage, cable and hook, three damaged bikes, the truck with its wheels and
fittings, and the four direction buttons.  Run by tools/make_art.py.

Sizes and attach points the scene needs go to the manifest's layout "truckYard":
where the hook's bowl catches (from the hook's centre), where the cable leaves
the hook, the lifting points of the bikes, the truck's deck and wheels.
"""
import math

DAMAGED = [("Blue", 0), ("Green", 1), ("Red", 2)]  # bike 1, 2, 3
BIKE_SCALE = 0.5        # the bike template (320 x 200) drawn at half size
BIKE_W, BIKE_H = 210, 110


def make(A):
    U = A.U
    layout = {}

    # ---------------------------------------------------------------- rail
    # A yellow girder across the top of the view, the carriage runs beneath it.
    W, H = 1090.0, 60.0
    s = A.solid(A.rrect(-W / 2, -H / 2, W, H, 8), A.YELLOW.base)
    s += A.fill_(A.rrect(-W / 2 + 4, H / 2 - 16, W - 8, 12, 4), A.YELLOW.dark)
    d = ""
    x = -W / 2 + 14
    i = 0
    while x + 36 < W / 2 - 10:
        d += A.line_d([(x, -H / 2 + 12), (x + 36, H / 2 - 18)] if i % 2 == 0 else [(x, H / 2 - 18), (x + 36, -H / 2 + 12)])
        x += 36
        i += 1
    s += A.dline(d, A.SW_DET, A.YELLOW.dark)
    s += A.fill_(A.rrect(-W / 2 + 10, -H / 2 + 5, W - 20, 5, 2.5), A.YELLOW.light)
    s += A.stroke_(A.rrect(-W / 2, -H / 2, W, H, 8), A.SW_BIG)
    A.write_sprite("truck/Rail", W + 8, H + 8, s)

    # ---------------------------------------------------------------- carriage
    # Two wheels up in the rail, a yellow body, the cable drum at the bottom.
    s = A.solid([A.circle(-30, -18, 11), A.circle(30, -18, 11)], A.RUBBER, A.SW_DET)
    body = A.rrect(-50, -10, 100, 36, 10)
    s += A.solid(body, A.YELLOW.base)
    s += A.fill_(A.band(body, below_y=14), A.YELLOW.dark)
    s += A.stroke_(body, A.SW_BIG)
    s += A.solid(A.rrect(-22, 20, 44, 16, 6), A.METAL_D, A.SW_DET)
    s += A.dline(A.line_d([(-12, 24), (-12, 32)]) + A.line_d([(0, 24), (0, 32)]) + A.line_d([(12, 24), (12, 32)]),
                 3, A.METAL_DD)
    s += A.fill_(A.capsule(-38, -2, -10, -2, 3), A.YELLOW.light)
    A.write_sprite("truck/Carriage", 110, 62, s, 0, 5)

    # ---------------------------------------------------------------- cable
    # Longer than the hook ever hangs: its top end hides behind the carriage and
    # the rail, so the cable always joins the two as the hook moves.
    L = 380.0
    s = A.fill_(A.rrect(-3, -L / 2, 6, L, 3), A.METAL_DD)
    s += A.dline("".join(A.line_d([(-3, y), (3, y + 6)]) for y in range(int(-L / 2), int(L / 2) - 6, 12)), 1.5,
                 A.METAL)
    A.write_sprite("truck/Cable", 8, L, s)

    # ---------------------------------------------------------------- hook
    # A pulley block with the cable eye on top, and a fat steel hook below whose
    # bowl catches the bike.
    s = A.solid(A.circle(0, -34, 7), A.METAL_L, A.SW_DET)
    block = A.rrect(-20, -30, 40, 30, 9)
    s += A.solid(block, A.YELLOW.base)
    s += A.fill_(A.band(block, below_y=-10), A.YELLOW.dark)
    s += A.stroke_(block, A.SW_BIG)
    s += A.fill_(A.circle(0, -15, 5), A.METAL_DD)
    hook = A.Path().M(-5, 0).L(5, 0).L(5, 12)
    hook.C(5, 24, 18, 26, 20, 14).L(18, 9).L(27, 6).L(28, 18)
    hook.C(28, 40, -5, 42, -5, 14).Z()
    s += A.solid(hook, A.METAL)
    s += A.fill_(A.band(hook, below_y=26), A.METAL_D)
    s += A.stroke_(hook, A.SW_BIG)
    s += A.fill_(A.capsule(-1, 4, -1, 14, 1.5), A.METAL_L)
    A.write_sprite("truck/Hook", 70, 90, s, 5, 0)
    # the hook's ghost: where the hook goes to take the bike that waits
    A.write_sprite("truck/HookGhost", 70, 90, A.ghost([block, hook]), 5, 0)
    # the hook's picture spans y -45 .. 45 around (5, 0) in its own units
    layout["hookCatchY"] = A.wu(-24)             # the bowl's inside, below the centre
    layout["hookEyeY"] = A.wu(41)                # the cable's end, above the centre

    # ---------------------------------------------------------------- bikes
    for name, idx in DAMAGED:
        pal = dict(A.BIKE_PALETTES)[name]
        s = damaged_bike(A, pal, idx)
        # bike 2 faces the other way
        if idx == 1:
            s = '<g transform="scale(-1 1)">%s</g>' % s
        A.write_sprite("truck/Damaged%s" % name, BIKE_W, BIKE_H, s)
    k = BIKE_SCALE
    layout["bikeWheelBottom"] = A.wu(-(A.WHEEL_Y + A.WHEEL_R) * k)
    # lifting points, from the bike's centre: the tank of bike 1, the seats of 2 and 3
    layout["bikeLift"] = [{"x": 0.0, "top": A.wu(70 * k)}, {"x": A.wu(102 * k), "top": A.wu(54 * k)},
                          {"x": A.wu(-102 * k), "top": A.wu(54 * k)}]

    # ---------------------------------------------------------------- truck
    truck(A, layout)

    # ---------------------------------------------------------------- buttons
    for key, pal, ang in [("BtnUp", A.SKY, -90), ("BtnDown", A.SKY, 90), ("BtnLeft", A.PURPLE, 180),
                          ("BtnRight", A.PURPLE, 0)]:
        A.button("truck/" + key, 0.8, 0.8, pal, arrow_glyph(A, ang))

    A.LAYOUTS["truckYard"] = layout


def arrow_glyph(A, angle):
    """A chunky white arrow turned to any of the four directions."""
    def fn(cx, cy, s):
        pts = [(-0.27, -0.09), (0.0, -0.09), (0.0, -0.25), (0.28, 0.0), (0.0, 0.25), (0.0, 0.09), (-0.27, 0.09)]
        a = math.radians(angle)
        c, n = math.cos(a), math.sin(a)
        return [("f", A.rpoly([(cx + (x * c - y * n) * s, cy + (x * n + y * c) * s) for x, y in pts], s * 0.04))]
    return fn


def dent(A, x, y, r, pal):
    """A dent: a dark hollow in the paint with a crumpled crease across it."""
    s = A.fill_(A.ellipse(x, y, r, r * 0.62, -20), pal.dark)
    s += A.fill_(A.ellipse(x + r * 0.3, y - r * 0.2, r * 0.5, r * 0.25, -20), pal.light, 0.8)
    s += A.line_([(x - r * 0.9, y + r * 0.1), (x - r * 0.35, y - r * 0.35), (x + r * 0.05, y + r * 0.25),
                  (x + r * 0.45, y - r * 0.3), (x + r * 0.9, y + r * 0.15)], 4)
    return s


def rust(A, x, y, r):
    return A.fill_([A.ellipse(x, y, r, r * 0.7, 15), A.circle(x + r * 1.1, y + r * 0.4, r * 0.4)], A.WOOD_D, 0.9)


def wobble_marks(A, x, y, side):
    """Three short strokes beside a wheel that hangs loose."""
    d = ""
    for i, (dx, dy) in enumerate([(0, -22), (6, 0), (0, 22)]):
        d += A.line_d([(x + side * dx, y + dy - 7), (x + side * (dx + 12), y + dy), (x + side * dx, y + dy + 7)])
    return A.dline(d, 5, A.OUT)


def damaged_bike(A, pal, idx):
    """The bike template at half size, knocked about: dents and rust in the paint,
    a wheel hanging loose off its axle (bikes 1 and 3) or a flat tyre (bike 2), a
    bent handlebar, a cracked headlight and a sticking plaster."""
    k = BIKE_SCALE
    wx, wy, wr = A.WHEEL_X, A.WHEEL_Y, A.WHEEL_R
    back = A.wheel_icon(-wx, wy, wr)
    front = A.wheel_icon(wx, wy, wr)
    marks = ""
    if idx == 0:      # front wheel off its fork, tipped out and forward
        front = '<g transform="translate(%s %s) rotate(24)">%s</g>' % (A.f(wx + 26), A.f(wy + 3), A.wheel_icon(0, 0, wr))
        marks = wobble_marks(A, wx + 78, wy, 1)
    elif idx == 2:    # back wheel slipped back off the swingarm
        back = '<g transform="translate(%s %s) rotate(-20)">%s</g>' % (A.f(-wx - 26), A.f(wy + 3), A.wheel_icon(0, 0, wr))
        marks = wobble_marks(A, -wx - 78, wy, -1)
    else:             # a flat back tyre, squashed on the ground
        back = A.wheel_icon(-wx, wy + 6, wr - 6)
        back += A.solid(A.rrect(-wx - wr - 4, wy + wr - 16, 2 * wr + 8, 16, 8), A.RUBBER, A.SW_DET)
    s = back + front
    s += A.bike_art(pal, wheels=False, engine=True)
    s += dent(A, -72, -18, 22, pal) + dent(A, 24, -50, 17, pal)
    s += rust(A, -110, -4, 7) + rust(A, 44, -34, 5)
    s += A.line_([(-120, -26), (-92, -32)], 3.5, A.WHITE, 0.9) + A.line_([(-44, -14), (-20, -22)], 3.5, A.WHITE, 0.9)
    # cracked headlight glass
    s += A.line_([(70, -50), (78, -40), (74, -33), (84, -26)], 4)
    # the handlebar bent upwards
    s += A.solid(A.capsule(30, -84, 10, -106, 7), A.RUBBER, A.SW_DET)
    plaster = A.rrect(-160, -48, 40, 18, 6)
    s += '<g transform="rotate(-25 -140 -39)">%s%s</g>' % (
        A.solid(plaster, "#f6d7b0", A.SW_DET), A.fill_([A.circle(-146, -39, 2.5), A.circle(-134, -39, 2.5)], "#d9a877"))
    s += marks
    # the lifting strap round the frame at the lifting point, its ring on top for
    # the hook's bowl (bike 2 is drawn mirrored, so its point is mirrored here)
    lx, top = (0.0, -70.0) if idx == 0 else (-102.0, -54.0)
    s += A.tubeline(A.line_d([(lx, top - 4), (lx, top + 34)]), 9, A.YELLOW.base)
    ring = A.ellipse(lx, top - 13, 8, 9).d()
    s += A.dline(ring, 5 + 2 * A.SW_DET, A.OUT) + A.dline(ring, 5, A.YELLOW.dark)
    return A.group(s, 0, -2, k)


def truck(A, layout):
    """A long-nosed lorry seen from the side, cab at the front (right), a flat
    deck behind it.  Wheels are separate sprites (they turn); the picture is
    7.12 x 2.1 units with its middle where the scene puts the truck."""
    W, H = 712.0, 210.7
    top, bottom = -H / 2, H / 2
    deck_top = -42.4          # the bikes stand here: 0.424 above the middle
    deck_l, deck_r = -352.0, 40.0
    s = ""
    # chassis under everything
    s += A.solid(A.rrect(deck_l + 10, deck_top + 22, 690, 26, 10), A.METAL_DD)
    # deck: a wooden floor with a red edge board
    deck = A.rrect(deck_l, deck_top, deck_r - deck_l, 24, 8)
    s += A.solid(deck, A.WOOD)
    s += A.dline("".join(A.line_d([(x, deck_top + 4), (x, deck_top + 20)]) for x in range(int(deck_l) + 30, int(deck_r), 40)),
                 3, A.WOOD_D)
    s += A.solid(A.rrect(deck_l, deck_top + 20, deck_r - deck_l, 16, 6), A.RED.base, A.SW_DET)
    s += A.fill_(A.capsule(deck_l + 10, deck_top + 25, deck_r - 14, deck_top + 25, 2), A.RED.light)
    # headboard behind the cab
    s += A.solid(A.rrect(deck_r - 10, deck_top - 70, 18, 92, 6), A.METAL_D, A.SW_DET)
    # cab
    cab = A.rpoly([(deck_r + 8, deck_top + 50), (deck_r + 8, top + 3), (deck_r + 120, top + 3), (deck_r + 150, -40),
                   (deck_r + 150, deck_top + 50)], 16)
    s += A.solid(cab, A.SKY.base)
    s += A.fill_(A.band(cab, below_y=0), A.SKY.dark)
    s += A.stroke_(cab, A.SW_BIG)
    s += A.solid(A.rpoly([(deck_r + 40, top + 18), (deck_r + 112, top + 18), (deck_r + 134, -42), (deck_r + 40, -42)], 8),
                 "#e7f5ff", A.SW_DET)
    s += A.fill_(A.capsule(deck_r + 52, top + 28, deck_r + 86, top + 28, 3.5), A.WHITE)
    s += A.solid(A.rrect(deck_r + 46, -20, 26, 8, 4), A.METAL_D, A.SW_DET)       # door handle
    # bonnet and bumper
    bonnet = A.rpoly([(deck_r + 140, -40), (deck_r + 290, -32), (deck_r + 306, 0), (deck_r + 306, deck_top + 50),
                      (deck_r + 140, deck_top + 50)], 14)
    s += A.solid(bonnet, A.SKY.base)
    s += A.fill_(A.band(bonnet, below_y=-12), A.SKY.dark)
    s += A.stroke_(bonnet, A.SW_BIG)
    s += A.dline("".join(A.line_d([(deck_r + 296, y), (deck_r + 296, y + 6)]) for y in range(-20, 6, 10)), 4, A.SKY.dark)
    s += A.fill_(A.capsule(deck_r + 160, -30, deck_r + 250, -26, 3.5), A.SKY.light)
    s += A.solid(A.rrect(deck_r + 286, deck_top + 40, 26, 26, 8), A.METAL_L, A.SW_DET)
    s += A.solid(A.circle(deck_r + 300, -14, 10), A.YELLOW.light, A.SW_DET)       # headlight
    # wheel arches (dark holes the wheels sit in)
    rear_x, front_x, wheel_y, wheel_r = -220.0, 260.0, bottom - 42.0, 42.0
    for x in (rear_x, front_x):
        s += A.solid(A.arc_tube(x, wheel_y, wheel_r + 8, 180, 360, 6), A.METAL_DD, A.SW_DET)
    A.write_sprite("truck/Truck", W, H, s)
    A.write_sprite("truck/TruckWheel", 2 * wheel_r + 8, 2 * wheel_r + 8, truck_wheel(A, wheel_r))

    # fittings: a beacon on the cab roof, an exhaust stack, a mirror
    s = A.solid(A.rrect(-14, -2, 28, 10, 4), A.METAL_D, A.SW_DET)
    s += A.solid(A.Path().M(-10, -2).C(-10, -18, 10, -18, 10, -2).Z(), A.YELLOW.base, A.SW_DET)
    s += A.fill_(A.ellipse(-3, -9, 3, 2), A.WHITE)
    A.write_sprite("truck/Beacon", 36, 30, s, 0, -4)
    s = A.solid(A.rrect(-7, -50, 14, 100, 6), A.METAL, A.SW_DET)
    s += A.solid(A.rrect(-9, -54, 18, 10, 4), A.METAL_DD, A.SW_DET)
    s += A.fill_(A.capsule(-2, -40, -2, 40, 2), A.METAL_L)
    A.write_sprite("truck/Exhaust", 26, 112, s)
    s = A.line_([(-10, 12), (4, 0)], 4, A.OUT) + A.solid(A.rrect(0, -14, 12, 26, 5), A.METAL_D, A.SW_DET)
    A.write_sprite("truck/Mirror", 30, 34, s, 1, 0)

    layout["truckDeckTop"] = A.wu(-deck_top)
    layout["truckDeckLeft"] = A.wu(deck_l)
    layout["truckDeckRight"] = A.wu(deck_r)
    layout["truckBottom"] = A.wu(-bottom)
    layout["truckWheels"] = [{"x": A.wu(rear_x), "y": A.wu(-wheel_y)}, {"x": A.wu(front_x), "y": A.wu(-wheel_y)}]
    layout["truckCab"] = {"x": A.wu(deck_r + 80), "top": A.wu(-top)}
    layout["truckBonnetX"] = A.wu(deck_r + 230)
    layout["truckWheelRadius"] = A.wu(wheel_r)


def truck_wheel(A, r):
    """A big tyre and a yellow hub with three spokes and a red bolt: it reads as
    turning from across the room."""
    s = A.solid(A.circle(0, 0, r), A.RUBBER, A.SW_BIG)
    s += A.fill_(A.arc_tube(0, 0, r * 0.86, 195, 250, r * 0.05), A.RUBBER_L)
    s += A.solid(A.circle(0, 0, r * 0.62), A.METAL_L, A.SW_DET)
    spokes = ""
    for a in (-90, 30, 150):
        x, y = A.polar(0, 0, r * 0.55, a)
        spokes += A.solid(A.capsule(0, 0, x, y, r * 0.12), A.YELLOW.base, A.SW_DET)
    s += spokes
    s += A.solid(A.circle(0, 0, r * 0.2), A.YELLOW.dark, A.SW_DET)
    x, y = A.polar(0, 0, r * 0.5, -90)
    s += A.solid(A.circle(x, y, r * 0.1), A.RED.base, A.SW_DET)
    return s
