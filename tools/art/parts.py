"""Art of the parts-collection stage (scene 3): the hall with its shelves, the
conveyor belt's running frames, the hopper that collects, and nineteen spare
parts that differ in shape and colour, so a child can tell each from the rest.

Run through tools/make_art.py (make(A), A being that module).

The belt is drawn wider than the view; its four frames shift the belt's
chevrons by a quarter of their 1-unit spacing, so at 12 frames a second the
belt runs at 3 units a second, the speed the collected parts ride at."""
import math

HALL_W, HALL_H = 1066.7, 600.0
SHELF_TOPS = (1.55, 0.4, -0.75)   # world y of the three shelves' tops (scene layout reads them)
# The lowest shelf stops short of the next button's resting place (3.87, -0.78),
# which lies on its line: the button comes to rest on the bare wall beside it.
LOW_SHELF_END = 3.15              # world x
BELT_W, BELT_H = 1300.0, 44.0     # 13 x 0.44 world units
BELT_PERIOD = 100.0
BELT_FRAMES = 4


def wy(A, y):
    """World y to the hall picture's y."""
    return (3.0 - y) * 100.0


def hall(A):
    W, H = HALL_W, HALL_H
    s = A.fill_(A.rrect(0, 0, W, H, 0), "#e6eef8")
    s += A.fill_(A.rrect(0, 0, W, 46, 0), "#d4deeb")
    # wall panels, none in the top left corner, where the home button is
    for i in range(5):
        s += A.fill_(A.rrect(205 + i * 175, 60, 140, 120, 18), "#eef3fa")
    # shelves for the spare parts
    for row, top in enumerate(SHELF_TOPS):
        y = wy(A, top)
        end = W + 10 if row < 2 else (LOW_SHELF_END + W / 200.0) * 100.0
        s += A.bgs(A.rrect(-10, y, end + 10, 16, 6), A.WOOD)
        s += A.fill_(A.rrect(-10, y + 16, end + 4, 8, 0), A.WOOD_D, 0.5)
        for x in (150, 530, 910 if row < 2 else end - 70):
            s += A.bgs(A.rpoly([(x - 10, y + 16), (x + 10, y + 16), (x + 10, y + 40), (x - 10, y + 24)], 3), A.METAL_D)
    # the factory floor with the belt's frame; the belt itself is its own sprite
    belt_y = wy(A, -2.5)
    s += A.fill_(A.rrect(0, belt_y - 40, W, H - belt_y + 40, 0), "#c9d2df")
    s += A.line_([(0, belt_y - 40), (W, belt_y - 40)], A.SW_DET, A.OUT, A.BG_OP)
    for x in (90, 400, 700, 1000):
        s += A.bgs(A.rrect(x - 12, belt_y + 30, 24, 60, 6), A.METAL_D)
    A.write_sprite("parts/Hall", W, H, s, W / 2, H / 2)


def belt_frame(A, k):
    """Rubber band over rollers; chevrons on the band point the way it runs."""
    W, H = BELT_W, BELT_H
    shift = k * BELT_PERIOD / BELT_FRAMES
    s = A.solid(A.rrect(-W / 2, -H / 2, W, H, H / 2), A.RUBBER, A.SW_DET)
    s += A.fill_(A.rrect(-W / 2 + 8, -H / 2 + 4, W - 16, 8, 4), A.RUBBER_L)
    d = ""
    x = -W / 2 - BELT_PERIOD + shift
    while x < W / 2 + BELT_PERIOD:
        if -W / 2 + 20 < x < W / 2 - 20:
            d += A.line_d([(x - 10, -10), (x + 4, 0), (x - 10, 10)])
        x += BELT_PERIOD
    s += A.dline(d, 6, A.YELLOW.base)
    # rollers turn with the band: their spokes turn a little every frame
    for rx in range(int(-W / 2) + 40, int(W / 2) - 20, 120):
        s += A.solid(A.circle(rx + 30, 14, 7), A.METAL_L, 2.5)
        a = k * 90.0 / BELT_FRAMES
        p, q = A.polar(rx + 30, 14, 6, a), A.polar(rx + 30, 14, 6, a + 180)
        s += A.line_([p, q], 2, A.METAL_DD)
    s += A.stroke_(A.rrect(-W / 2, -H / 2, W, H, H / 2), A.SW_DET)
    A.write_sprite("parts/Belt%d" % (k + 1), W, H, s)


def hopper(A):
    """The collector: a big green funnel sitting on the belt, a star on its front."""
    body = A.rpoly([(-92, -34), (92, -34), (62, 38), (-62, 38)], 12)
    s = A.solid(A.rrect(-100, -44, 200, 22, 10), A.GREEN.dark, A.SW_BIG)
    s += A.solid(body, A.GREEN.base)
    s += A.fill_(A.band(body, below_y=16), A.GREEN.dark)
    s += A.fill_(A.capsule(-70, -22, -20, -22, 4), A.GREEN.light)
    s += A.stroke_(body, A.SW_BIG)
    s += A.solid(A.rrect(-96, -48, 192, 16, 8), A.GREEN.light, A.SW_DET)
    s += A.solid(A.star(0, 4, 20, 9), A.WHITE, A.SW_DET)
    A.write_sprite("parts/Hopper", 212, 100, s, 0, -5)


# --------------------------------------------------------------------------
# The nineteen spares, each centred on its middle.
# --------------------------------------------------------------------------
def hexagon(A, cx, cy, r, rot=0.0, hole=False):
    return A.rpoly([A.polar(cx, cy, r, rot + 60 * k) for k in range(6)], r * 0.12, hole)


def bolt(A):
    s = A.solid(A.rrect(-9, -6, 18, 40, 4), A.METAL_L, A.SW_DET)
    s += A.dline("".join(A.line_d([(-9, y), (9, y - 5)]) for y in (6, 14, 22, 30)), 3, A.METAL_DD)
    s += A.solid(A.rrect(-26, -30, 52, 24, 5), A.METAL, A.SW_DET)
    s += A.line_([(-9, -30), (-9, -6)], 3, A.METAL_D) + A.line_([(9, -30), (9, -6)], 3, A.METAL_D)
    s += A.fill_(A.capsule(-20, -24, -13, -24, 2), A.WHITE)
    return s, 60, 76


def nut(A):
    s = A.solid([hexagon(A, 0, 0, 30, 30), A.circle(0, 0, 12, hole=True)], A.YELLOW.dark, A.SW_DET)
    s += A.stroke_(A.circle(0, 0, 18), 3, A.YELLOW.light)
    return s, 70, 64


def gear(A):
    s = A.solid([A.gear(0, 0, 28, 36, 10, r=3), A.circle(0, 0, 11, hole=True)], A.PURPLE.base, A.SW_DET)
    s += A.fill_(A.arc_tube(0, 0, 20, 200, 260, 3), A.PURPLE.light)
    return s, 82, 82


def mirror(A):
    s = A.solid(A.capsule(0, 10, 14, 40, 5), A.METAL_D, A.SW_DET)
    s += A.solid(A.ellipse(-4, -8, 34, 24, -12), A.RED.base, A.SW_DET)
    s += A.solid(A.ellipse(-4, -8, 26, 17, -12), A.SKY.light, 3)
    s += A.fill_(A.ellipse(-14, -14, 8, 3.5, -30), A.WHITE)
    return s, 84, 90


def horn(A):
    cone = A.rpoly([(-30, -8), (14, -28), (14, 28), (-30, 8)], 4)
    s = A.solid(A.circle(-32, 0, 16), A.RUBBER, A.SW_DET)
    s += A.solid(cone, A.RED.base, A.SW_DET)
    s += A.solid(A.ellipse(16, 0, 10, 30), A.RED.dark, A.SW_DET)
    s += A.fill_(A.ellipse(16, 0, 5, 20), A.OUT, 0.6)
    s += A.fill_(A.capsule(-20, -6, 4, -16, 2.5), A.RED.light)
    return s, 100, 70


def chain(A):
    s = ""
    for i in range(5):
        x = -44 + i * 22
        y = -6 if i % 2 == 0 else 6
        s += A.solid([A.rrect(x - 15, y - 9, 30, 18, 9), A.rrect(x - 8, y - 3, 16, 6, 3, hole=True)],
                     A.METAL_DD if i % 2 == 0 else A.METAL_D, 3.5)
    return s, 124, 46


def spark_plug(A):
    s = A.solid(A.rrect(-4, 26, 8, 12, 2), A.METAL_DD, 3)
    s += A.solid(A.rrect(-12, 10, 24, 18, 3), A.METAL_L, A.SW_DET)
    s += A.solid(hexagon(A, 0, 2, 17, 0), A.METAL, A.SW_DET)
    s += A.solid(A.rrect(-9, -32, 18, 28, 8), A.CREAM, A.SW_DET)
    s += A.dline("".join(A.line_d([(-9, y), (9, y)]) for y in (-22, -14)), 3, A.GREY.base)
    s += A.solid(A.rrect(-5, -42, 10, 12, 4), A.RED.base, 3)
    return s, 44, 90


def headlight(A):
    s = A.solid(A.rrect(-8, 26, 16, 14, 4), A.METAL_D, A.SW_DET)
    s += A.solid(A.circle(0, 0, 32), A.BLUE.base, A.SW_DET)
    s += A.solid(A.circle(0, 0, 22), A.YELLOW.light, A.SW_DET)
    s += A.fill_(A.circle(0, 0, 10), A.WHITE)
    s += A.fill_(A.ellipse(-8, -9, 6, 3, -35), A.WHITE)
    return s, 76, 86


def seat(A):
    body = A.Path().M(-48, 4).C(-50, -12, -36, -20, -18, -20).L(30, -14).C(46, -12, 52, 0, 46, 12)
    body.L(-40, 16).C(-46, 16, -48, 10, -48, 4).Z()
    s = A.solid(body, A.RUBBER)
    s += A.fill_(A.capsule(-34, -10, 26, -6, 3), A.RUBBER_L)
    s += A.line_([(-44, 8), (44, 6)], 4, A.RED.base)
    s += A.solid(A.rrect(-30, 16, 60, 8, 4), A.METAL_D, 3)
    return s, 112, 56


def pedal(A):
    s = A.solid(A.capsule(-30, -22, 6, 0, 5), A.METAL, A.SW_DET)
    s += A.solid(A.circle(-30, -22, 8), A.METAL_L, 3)
    pad = A.rrect(0, -14, 38, 30, 6)
    s += A.solid(pad, A.GREEN.base, A.SW_DET)
    s += A.dline("".join(A.line_d([(8, y), (30, y)]) for y in (-6, 2, 10)), 3, A.GREEN.dark)
    return s, 90, 64


def spanner(A):
    s = A.solid(A.capsule(-34, 20, 26, -14, 7), A.BLUE.base, A.SW_DET)
    jaw = A.Path().arc(30, -18, 16, 0, 360).Z()
    s += A.solid([jaw, A.rrect(30, -26, 16, 12, 3, hole=True)], A.BLUE.base, A.SW_DET)
    s += A.solid([A.circle(-36, 22, 12), A.circle(-36, 22, 5, hole=True)], A.BLUE.base, A.SW_DET)
    s += A.fill_(A.capsule(-20, 8, 12, -10, 2), A.BLUE.light)
    return s, 104, 80


def spring(A):
    pts = [(-18, -34)]
    for i in range(9):
        pts.append((18 if i % 2 == 0 else -18, -28 + i * 7))
    pts.append((18, 34))
    return A.tubeline(A.line_d(pts), 6, A.PINK.base, 3), 52, 84


def piston(A):
    s = A.solid(A.capsule(0, 4, 0, 38, 6), A.METAL_D, A.SW_DET)
    s += A.solid(A.circle(0, 38, 8), A.METAL_L, 3)
    head = A.rrect(-24, -34, 48, 40, 8)
    s += A.solid(head, A.METAL, A.SW_DET)
    s += A.dline("".join(A.line_d([(-24, y), (24, y)]) for y in (-26, -18)), 4, A.METAL_DD)
    s += A.fill_(A.capsule(-16, -8, -4, -8, 2.5), A.METAL_L)
    s += A.stroke_(head, A.SW_DET)
    return s, 62, 96


def battery(A):
    box = A.rrect(-36, -18, 72, 46, 8)
    s = A.solid(A.rrect(-26, -28, 12, 12, 3), A.RED.base, 3) + A.solid(A.rrect(14, -28, 12, 12, 3), A.RUBBER, 3)
    s += A.solid(box, A.SKY.base, A.SW_DET)
    s += A.fill_(A.band(box, below_y=14), A.SKY.dark)
    s += A.stroke_(box, A.SW_DET)
    s += A.line_([(-26, 4), (-14, 4)], 5, A.WHITE) + A.line_([(-20, -2), (-20, 10)], 5, A.WHITE)
    s += A.line_([(14, 4), (26, 4)], 5, A.WHITE)
    return s, 84, 70


def handlebar(A):
    bar = A.tube([(-46, 6), (-30, -6), (0, -2), (30, -6), (46, 6)], 5)
    s = A.solid(A.rrect(-6, -2, 12, 24, 4), A.METAL_D, A.SW_DET)
    s += A.solid(bar, A.METAL, A.SW_DET)
    s += A.solid(A.capsule(-50, 10, -38, 0, 8), A.YELLOW.base, A.SW_DET)
    s += A.solid(A.capsule(38, 0, 50, 10, 8), A.YELLOW.base, A.SW_DET)
    return s, 118, 52


def tyre(A):
    s = A.solid([A.circle(0, 0, 34), A.circle(0, 0, 18, hole=True)], A.RUBBER, A.SW_DET)
    knobs = [A.rrect_c(*A.polar(0, 0, 27, a), 7, 7, 2) for a in range(0, 360, 30)]
    s += A.fill_(knobs, A.RUBBER_L)
    s += A.solid(A.circle(0, 0, 18), A.METAL_L, 3) + A.solid(A.circle(0, 0, 6), A.METAL_DD, 3)
    return s, 76, 76


def oil_can(A):
    can = A.rpoly([(-26, 30), (26, 30), (20, -14), (-20, -14)], 8)
    s = A.solid(A.tube([(14, -10), (34, -30), (46, -36)], 4, smooth=False), A.METAL_D, A.SW_DET)
    s += A.solid(A.rrect(-14, -28, 24, 16, 6), A.GREEN.dark, A.SW_DET)
    s += A.solid(can, A.GREEN.base, A.SW_DET)
    s += A.fill_(A.band(can, below_y=16), A.GREEN.dark)
    s += A.stroke_(can, A.SW_DET)
    s += A.solid(A.ellipse(0, 8, 8, 11), A.WHITE, 3)
    return s, 104, 76


def brake_lever(A):
    s = A.solid(A.rrect(-40, -14, 26, 26, 8), A.METAL_D, A.SW_DET)
    s += A.solid(A.tube([(-18, -4), (10, 2), (44, 14)], 6), A.PURPLE.base, A.SW_DET)
    s += A.solid(A.circle(-27, -1, 6), A.METAL_L, 3)
    return s, 98, 46


def bell(A):
    dome = A.Path().M(-30, 18).C(-30, -10, -18, -28, 0, -28).C(18, -28, 30, -10, 30, 18).Z()
    s = A.solid(A.rrect(-6, -40, 12, 14, 4), A.METAL_D, 3)
    s += A.solid(dome, A.YELLOW.base, A.SW_DET)
    s += A.fill_(A.band(dome, below_y=6), A.YELLOW.dark)
    s += A.stroke_(dome, A.SW_DET)
    s += A.solid(A.rrect(-36, 16, 72, 10, 5), A.YELLOW.dark, A.SW_DET)
    s += A.fill_(A.capsule(-16, -14, -6, -20, 3), A.YELLOW.light)
    return s, 82, 76


SPARES = [
    ("Bolt", bolt), ("Nut", nut), ("Gear", gear), ("Mirror", mirror), ("Horn", horn), ("Chain", chain),
    ("SparkPlug", spark_plug), ("Headlight", headlight), ("Seat", seat), ("Pedal", pedal),
    ("Spanner", spanner), ("Spring", spring), ("Piston", piston), ("Battery", battery),
    ("Handlebar", handlebar), ("Tyre", tyre), ("OilCan", oil_can), ("BrakeLever", brake_lever), ("Bell", bell),
]


def make(A):
    hall(A)
    for k in range(BELT_FRAMES):
        belt_frame(A, k)
    hopper(A)
    for name, draw in SPARES:
        s, w, h = draw(A)
        A.write_sprite("spares/%s" % name, w, h, s)
    A.LAYOUTS["spares"] = {"names": [n for n, _ in SPARES], "shelfTops": list(SHELF_TOPS),
                           "beltTop": -2.5, "beltFps": 12, "beltFrames": BELT_FRAMES}
