"""Art of the repair bay (scene 2): the long bay the camera pans along, the
crane rail, the hook with its cable, the three numbered lift tables with their
pistons, and the lifting eye the hook takes a bike by.

Run through tools/make_art.py (make(A), A being that module).  World layout
(tools/scenes/repair.py): the bay is two views wide, centred at x 5.333, floor
line at y -1.4; the tables stand at x 1.3, 6.2 and 11.13."""

BAY_W = 2133.4          # two views side by side
FLOOR_TOP = 440.0       # world y -1.4
TABLE_X = (1.303875, 6.2, 11.13)
TABLE_COLOURS = ("RED", "GREEN", "SKY")  # the colour of the bike each table takes


def sx(wx):
    """World x to the bay picture's x."""
    return (wx + 5.3335) * 100.0


def bay(A):
    W, H = BAY_W, 600.0
    s = A.fill_(A.rrect(0, 0, W, FLOOR_TOP, 0), "#d8f0ec")
    s += A.fill_(A.rrect(0, 0, W, 60, 0), "#bfe0da")
    # tiled lower wall
    s += A.fill_(A.rrect(0, 330, W, FLOOR_TOP - 330, 0), "#c6e6e0")
    s += A.dline(A.bricks(0, 330, W, FLOOR_TOP, 110, 36), 3, "#b2d8d1")
    s += A.line_([(0, 330), (W, 330)], A.SW_DET, A.OUT, A.BG_OP)

    # the open door on the left, where the bikes came in
    dx, dw = 40.0, 420.0
    s += A.bgs(A.rrect(dx, 100, dw, FLOOR_TOP - 100, 8), "#a9dcff")
    s += A.fill_(A.cloud(dx + 120, 190, 120, 44), A.WHITE) + A.fill_(A.cloud(dx + 310, 150, 90, 32), A.WHITE)
    hill = A.Path().M(dx, FLOOR_TOP).L(dx, 360).C(dx + 140, 310, dx + 280, 340, dx + dw, 330).L(dx + dw, FLOOR_TOP).Z()
    s += A.fill_(hill, "#9fd8ae")
    s += A.fill_(A.rrect(dx, 100, dw, 60, 0), "#c3cfdc")
    for i in range(2):
        s += A.fill_(A.rrect(dx + 10, 108 + i * 24, dw - 20, 12, 6), "#dbe3ec")
    s += A.stroke_(A.rrect(dx, 100, dw, FLOOR_TOP - 100, 8), 12, "#7d8aa3")
    s += A.stroke_(A.rrect(dx - 6, 94, dw + 12, FLOOR_TOP - 88, 10), A.SW_DET, A.OUT, A.BG_OP)
    s += A.hazard(dx - 28, 70, 18, FLOOR_TOP - 70) + A.hazard(dx + dw + 10, 70, 18, FLOOR_TOP - 70)

    # a numbered sign above each table, and a tool board beside it
    for n, x in enumerate(TABLE_X, 1):
        cx = sx(x)
        pal = getattr(A, TABLE_COLOURS[n - 1])
        s += A.bgs(A.circle(cx, 118, 38), pal.base)
        s += A.fill_(A.ellipse(cx - 14, 104, 12, 7, -30), pal.light)
        s += A.text(str(n), cx, 118, 40, A.WHITE, 0.2, A.OUT, 3)
        px = cx + 100
        s += A.pegboard(px, 150, 150, 130)
        s += A.wrench_shape(px + 24, 186, 80, 12, A.BLUE.base)
        s += A.hammer_shape(px + 110, 200, 56, A.RED.base)
        s += A.screwdriver(px + 60, 214, 56, A.GREEN.base)
    # windows between the bays
    for x in (sx(TABLE_X[0]) + 355, sx(TABLE_X[1]) + 355, sx(TABLE_X[2]) + 355):
        s += A.bgs(A.rrect(x - 90, 90, 180, 150, 18), "#cfe9ff")
        s += A.fill_(A.cloud(x - 20, 170, 90, 34), A.WHITE)
        s += A.stroke_(A.rrect(x - 80, 100, 160, 130, 10), 8, A.METAL_D)
        s += A.line_([(x, 100), (x, 230)], 8, A.METAL_D)
        s += A.stroke_(A.rrect(x - 90, 90, 180, 150, 18), A.SW_DET, A.OUT, A.BG_OP)

    s += A.floor(W, FLOOR_TOP, H, "#c4ccd8", "#b3bccb")
    # where the bikes wait, and a bay marked round each table
    s += A.hazard(sx(-4.2), FLOOR_TOP + 8, sx(-1.0) - sx(-4.2), 16)
    for x in TABLE_X:
        # inside the picture's bottom edge, so the bay's corners show
        s += A.stroke_(A.rrect(sx(x) - 190, 470, 380, 116, 16), 8, A.YELLOW.base)
    # odds and ends at the far end
    s += A.toolbox(sx(14.3), 452, 150, 120, A.PURPLE)
    s += A.tyre_stack(sx(13.55) - 60, 452, 120, 40, 3)
    for x in (sx(-0.6), sx(4.0), sx(8.9)):
        s += A.bgs(A.rpoly([(x - 26, 560), (x + 26, 560), (x + 8, 500), (x - 8, 500)], 5), "#ff9aa2")
        s += A.fill_(A.rrect(x - 16, 525, 32, 10, 3), A.WHITE)
    A.write_sprite("repair/Bay", W, H, s, W / 2, H / 2)


RAIL_W = 2240.0          # the whole runway
RAIL_PIECES = 4          # beams of RAIL_W / RAIL_PIECES, joined by splice plates


def rail(A):
    """The crane runway along the ceiling: yellow beams with bolts laid end to
    end, a splice plate over every join and a hanger on each plate that runs up
    past the view's top edge into the ceiling.  Short beams, because a picture
    wider than a texture column is drawn in columns whose edges can show as a
    thin line; the plates hide the joins.  Beam: 0.42 tall, its top 0.12 above
    the object's middle."""
    W, H = RAIL_W / RAIL_PIECES, 76.0
    beam_top, beam_h = -H / 2 + 26, 42
    beam = A.rrect(-W / 2 - 2, beam_top, W + 4, beam_h, 0)
    s = A.fill_(beam, A.YELLOW.base)
    s += A.fill_(A.rrect(-W / 2 - 2, beam_top + beam_h - 12, W + 4, 12, 0), A.YELLOW.dark)
    s += A.fill_(A.rrect(-W / 2 - 2, beam_top + 6, W + 4, 5, 0), A.YELLOW.light)
    bolts = [A.circle(x, beam_top + 20, 4.5) for x in range(int(-W / 2) + 40, int(W / 2), 80)]
    s += A.solid(bolts, A.METAL_L, 2)
    s += A.line_([(-W / 2 - 2, beam_top), (W / 2 + 2, beam_top)], A.SW_DET)
    s += A.line_([(-W / 2 - 2, beam_top + beam_h), (W / 2 + 2, beam_top + beam_h)], A.SW_DET)
    A.write_sprite("repair/RailBeam", W, H, s)
    # the splice plate and its hanger; also the runway's two end caps
    s = A.solid(A.rrect(-9, -H / 2 - 10, 18, 40, 3), A.METAL_D, A.SW_DET)
    plate = A.rrect(-22, beam_top - 4, 44, beam_h + 8, 6)
    s += A.solid(plate, A.METAL, A.SW_DET)
    s += A.solid([A.circle(-11, beam_top + 10, 3.5), A.circle(11, beam_top + 10, 3.5),
                  A.circle(-11, beam_top + beam_h - 10, 3.5), A.circle(11, beam_top + beam_h - 10, 3.5)],
                 A.METAL_L, 2)
    A.write_sprite("repair/RailJoint", 52, H, s)
    A.LAYOUTS["bayRail"] = {"length": A.wu(RAIL_W), "pieces": RAIL_PIECES}


def hook(A):
    """Pulley block on top, the hook below; the hook's tip is 0.2 below the
    pivot, where it takes the lifting eye."""
    s = A.solid(A.rrect(-28, -34, 56, 30, 10), A.YELLOW.base, A.SW_DET)
    s += A.fill_(A.band(A.rrect(-28, -34, 56, 30, 10), below_y=-14), A.YELLOW.dark)
    s += A.stroke_(A.rrect(-28, -34, 56, 30, 10), A.SW_DET)
    s += A.solid(A.circle(0, -19, 9), A.METAL_L, 3) + A.fill_(A.circle(0, -19, 3), A.METAL_DD)
    shank = A.rrect(-5, -6, 10, 14, 3)
    s += A.solid(shank, A.METAL_D, 3)
    h = A.Path().M(-6, 6).L(6, 6).L(6, 14)
    h.C(6, 26, 20, 28, 22, 16).L(20, 12).L(30, 8).L(31, 18)
    h.C(30, 36, -6, 40, -6, 16).Z()
    s += A.solid(h, A.METAL, A.SW_DET) + A.fill_(A.capsule(-1, 10, -1, 20, 1.6), A.METAL_L)
    A.write_sprite("repair/BayHook", 70, 80, s, 0, 0)
    A.LAYOUTS["bayHook"] = {"tip": {"x": 0.0, "y": -0.2}, "top": 0.34}


def cable(A):
    """A steel rope, four units long; its bottom end meets the hook's block."""
    H = 400.0
    s = A.fill_(A.rrect(-4, -H / 2, 8, H, 4), A.METAL_D)
    d = "".join(A.line_d([(-4, y), (4, y - 6)]) for y in range(int(-H / 2) + 8, int(H / 2), 10))
    s += A.dline(d, 2, A.METAL_DD)
    s += A.stroke_(A.rrect(-4, -H / 2, 8, H, 4), 2.5)
    A.write_sprite("repair/Cable", 12, H, s)


def table(A, n, pal):
    """A lift table: a rubber mat on a steel top, the number on its front."""
    s = A.solid(A.rrect(-146, -28, 292, 16, 8), A.RUBBER, A.SW_DET)
    front = A.rrect(-150, -14, 300, 40, 10)
    s += A.solid(front, pal.base, A.SW_BIG)
    s += A.fill_(A.band(front, below_y=12), pal.dark)
    s += A.fill_(A.capsule(-130, -6, -40, -6, 3), pal.light)
    s += A.stroke_(front, A.SW_BIG)
    s += A.solid(A.circle(0, 6, 16), A.WHITE, 3)
    s += A.text(str(n), 0, 6, 20, pal.dark, 0.22)
    for x in (-110, 110):
        s += A.solid(A.circle(x, 6, 5), A.METAL_L, 3)
    A.write_sprite("repair/Table%d" % n, 310, 60, s)


def lift(A):
    """The table's piston and base plate; it stands behind the table, its plate
    on the floor inside the view, its top hidden behind the table wherever the
    table is."""
    s = A.solid(A.rrect(-16, -26, 32, 56, 6), A.METAL_L, A.SW_DET)
    s += A.fill_(A.rrect(-8, -20, 5, 44, 2.5), A.WHITE)
    s += A.solid(A.rrect(-34, 22, 68, 16, 6), A.METAL_DD, A.SW_DET)
    A.write_sprite("repair/Lift", 70, 80, s)


def lift_eye(A):
    """A lifting eye bolted to a bike: a ring on a small plate."""
    s = A.solid(A.rrect(-10, 4, 20, 10, 4), A.METAL_D, 3)
    s += A.solid([A.circle(0, -4, 10), A.circle(0, -4, 5, hole=True)], A.YELLOW.base, 3)
    A.write_sprite("repair/LiftEye", 26, 32, s, 0, 0)


def mended_bike(A, pal, mirrored, strap):
    """A bike as it leaves its table: the damaged bike's picture (same size,
    scale and lifting strap, so it does not jump) with both wheels true on their
    axles, the paint smooth, the headlight whole, and a shine on it."""
    k = 0.5  # the damaged bikes' scale of the bike template
    wx, wy, wr = A.WHEEL_X, A.WHEEL_Y, A.WHEEL_R
    s = A.wheel_icon(-wx, wy, wr) + A.wheel_icon(wx, wy, wr)
    s += A.bike_art(pal, wheels=False, engine=True)
    lx, top = strap
    s += A.tubeline(A.line_d([(lx, top - 4), (lx, top + 34)]), 9, A.YELLOW.base)
    ring = A.ellipse(lx, top - 13, 8, 9).d()
    s += A.dline(ring, 5 + 2 * A.SW_DET, A.OUT) + A.dline(ring, 5, A.YELLOW.dark)
    # sparkles: the bike is as good as new
    for x, y, r in ((-20, -92, 13), (96, -70, 10), (-128, -66, 9)):
        s += A.solid(A.star(x, y, r, r * 0.38, n=4, rot=0), A.WHITE, 3)
    s = A.group(s, 0, -2, k)
    if mirrored:
        s = '<g transform="scale(-1 1)">%s</g>' % s
    return s


def make(A):
    # the damaged bikes' own collection and frame (tools/art/truck.py): Bike1 is
    # blue, Bike2 green and drawn facing the other way, Bike3 red
    # blue, Bike2 green and drawn facing the other way, Bike3 red; the strap is
    # round the tank of the first, the seats of the others
    for name, mirrored, strap in (("Blue", False, (0.0, -70.0)), ("Green", True, (-102.0, -54.0)),
                                  ("Red", False, (-102.0, -54.0))):
        pal = dict(A.BIKE_PALETTES)[name]
        A.write_sprite("truck/Repaired%s" % name, 210, 110, mended_bike(A, pal, mirrored, strap))
    bay(A)
    rail(A)
    hook(A)
    cable(A)
    for n, name in enumerate(TABLE_COLOURS, 1):
        table(A, n, getattr(A, name))
    lift(A)
    lift_eye(A)
