"""Art of the workshop (scene 8), run by tools/make_art.py as make(A).

The bike stands on a lift in the middle of the view, its wheels and engine from
the earlier stages already on; its body is thirteen parts that hang in turn from
a hoist (rail, carriage, cable, hook) and are steered with four big buttons on a
panel.  Between parts three tools fasten it: the wrench turns the rear axle nut,
the drill screws three spots, the hammer strikes five.

Everything is drawn in the bike's own coordinates: the drawing of the other
bikes (320 x 200 around the body's middle, wheels at +-105, 55) scaled by K, so
that the axle nut sits where the wrench locks and the spots of the drill and the
hammer land on the parts they fasten.  The manifest's layout "workshop" gives
the world place of every part, of the engine, of each tool's spots, and the
pivots of the tools, whose positions are their working ends.
"""
import math

K = 1.8686                # bike coordinates -> SVG units of the workshop
ORIGIN = (0.0, -0.737)    # where the bike's (0, 0) lies in the world
WHEEL_X, WHEEL_Y, WHEEL_R = 105, 55, 42


def make(A):
    W = _Workshop(A)
    W.bike()
    W.hoist()
    W.panel()
    W.tools()
    W.built_bikes()


def world(x, y):
    """A point of the bike's drawing (y down) in world units (y up)."""
    return (round(x * K / 100.0 + ORIGIN[0], 4), round(-y * K / 100.0 + ORIGIN[1], 4))


def S(x, y):
    return (x * K, y * K)


class _Workshop:
    def __init__(self, A):
        self.A = A
        self.layout = {}
        A.LAYOUTS["workshop"] = self.layout

    # ------------------------------------------------------------------
    # shapes in bike coordinates
    def cap(self, x1, y1, x2, y2, r):
        return self.A.capsule(x1 * K, y1 * K, x2 * K, y2 * K, r * K)

    def tube(self, pts, r):
        return self.A.tube([S(x, y) for x, y in pts], r * K)

    def rp(self, pts, r):
        return self.A.rpoly([S(x, y) for x, y in pts], r * K)

    def circ(self, x, y, r):
        return self.A.circle(x * K, y * K, r * K)

    def write_part(self, key, part):
        """A sprite cut to the part's own box; its world centre goes to the layout."""
        A = self.A
        # the box holds what is drawn beyond the body (a handlebar), so nothing is cut
        x0, y0, x1, y1 = A.bbox(part.body + list(getattr(part, "extent", [])))
        m = 6
        w, h = math.ceil(x1 - x0 + 2 * m), math.ceil(y1 - y0 + 2 * m)
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        A.write_sprite(key, w, h, part.art(), cx, cy)
        return {"x": round(cx / A.U + ORIGIN[0], 4), "y": round(-cy / A.U + ORIGIN[1], 4)}

    # ------------------------------------------------------------------
    def body_parts(self, pal):
        """The thirteen parts in number order; pal colours parts 8 to 11 and 13."""
        A = self.A
        P = A.Part
        parts = {}
        # 1 frame: down tube, cradle under the engine, backbone and seat stay
        tubes = [self.tube([(62, -44), (58, 0), (50, 50)], 6),
                 self.tube([(50, 50), (0, 60), (-40, 54), (-46, 22), (-36, -10)], 6),
                 self.tube([(64, -46), (10, -42), (-40, -36), (-122, -32)], 6),
                 self.tube([(-36, -10), (-80, -20), (-122, -32)], 5)]
        det = A.fill_(self.tube([(54, -48), (10, -45), (-40, -39)], 1.6), A.WHITE, 0.5)
        det += A.solid(self.circ(62, -44, 8), A.METAL_L, A.SW_DET)
        parts[1] = P(tubes, A.RUBBER_L, det)
        # 2 swingarm, from its pivot to the rear axle
        arm = self.cap(-WHEEL_X, WHEEL_Y, -20, 30, 8.5)
        det = A.fill_(self.cap(-96, 48, -30, 29, 2.2), A.METAL_L)
        det += A.solid(self.circ(-20, 30, 5.5), A.METAL_L, A.SW_DET)
        parts[2] = P(arm, A.METAL_D, det)
        # 3 rear shock: a yellow spring over a damper
        shock = self.cap(-84, 36, -58, -24, 6)
        det = "".join(A.dline(A.line_d([S(-84 + 26 * t - 7, 36 - 60 * t + 1), S(-84 + 26 * t + 7, 36 - 60 * t - 3)]),
                              A.SW_DET, A.YELLOW.dark) for t in [i / 7.0 for i in range(1, 7)])
        det += A.solid(self.circ(-84, 36, 3.5), A.METAL_L, 3) + A.solid(self.circ(-58, -24, 3.5), A.METAL_L, 3)
        parts[3] = P(shock, A.YELLOW.base, det)
        # 4 footpeg on its bracket, bolted at the bracket's lower end (the first drill spot)
        bracket = self.rp([(-68, 28), (-40, 26), (-36, 40), (-52, 56), (-66, 54)], 4)
        peg = self.cap(-66, 34, -36, 34, 5)
        det = A.solid(peg, A.RUBBER, A.SW_DET)
        det += A.fill_(self.cap(-62, 32, -42, 32, 1.4), A.RUBBER_L)
        det += A.solid(self.circ(-59.3, 48.5, 3.2), A.METAL_DD, 3)
        parts[4] = P(bracket, A.METAL, det)
        # 5 fork with the handlebar
        legs = [self.cap(58, -50, 100, 44, 7), self.cap(84, 10, WHEEL_X, WHEEL_Y, 9.5)]
        bar = self.cap(58, -52, 46, -82, 5)
        det = A.fill_(self.cap(64, -38, 92, 26, 2.0), A.WHITE, 0.8)
        grip = self.cap(46, -82, 26, -86, 7)
        det += A.solid(bar, A.METAL_D, A.SW_DET)
        det += A.solid(grip, A.RUBBER, A.SW_DET)
        parts[5] = P(legs, A.METAL, det)
        parts[5].extent = [bar, grip]   # the handlebar stands above the legs' box
        # 6 chain guard over the swingarm (screwed at its front: the second drill spot)
        guard = self.rp([(-100, 40), (-30, 30), (-26, 44), (-96, 54)], 7)
        det = A.fill_(self.cap(-90, 42, -36, 35, 1.8), A.METAL_L)
        det += A.solid(self.circ(-39.2, 40.4, 3.2), A.METAL_DD, 3)
        parts[6] = P(guard, A.METAL_DD, det)
        # 7 battery box under the seat (struck once: the first hammer spot)
        box = self.rp([(-40, -4), (0, -4), (2, 30), (-38, 30)], 5)
        det = A.fill_(A.band(box, below_y=22 * K) or A.Path(), A.RUBBER)
        det += A.solid([self.circ(-30, -6, 4), self.circ(-8, -6, 4)], A.YELLOW.base, 3)
        det += A.solid(self.circ(-19.3, 12.5, 3.4), A.METAL_L, 3)
        parts[7] = P(box, A.RUBBER_L, det)
        # 8 tail with the number plate and the tail light
        tail = A.Path().M(*S(-156, -14)).C(*S(-150, -30), *S(-134, -38), *S(-114, -38)).L(*S(-34, -38))
        tail.L(*S(-34, -4)).C(*S(-60, -4), *S(-90, 2), *S(-118, 6)).C(*S(-138, 9), *S(-154, 4), *S(-156, -14)).Z()
        det = A.fill_(A.band(tail, below_y=-14 * K) or A.Path(), pal.dark)
        det += A.fill_(self.tube([(-140, -27), (-110, -33), (-70, -33)], 3), pal.light)
        det += A.solid(self.circ(-82, -18, 12), A.WHITE, A.SW_DET) + A.fill_(A.star(*S(-82, -17), 8 * K, 3.8 * K), pal.base)
        det += A.solid(A.ellipse(*S(-147, -24), 6 * K, 4.5 * K, -40), "#ff6b6b", A.SW_DET)
        parts[8] = P(tail, pal.base, det)
        # 9 side cover under the front of the tank
        cover = self.rp([(-6, -8), (44, -8), (62, -28), (62, -12), (46, 16), (-2, 16)], 6)
        det = A.fill_(A.band(cover, below_y=6 * K) or A.Path(), pal.dark)
        det += A.fill_(self.cap(2, -2, 36, -2, 2.0), pal.light)
        det += A.dline(A.line_d([S(14, 2), S(40, 2)]) + A.line_d([S(14, 9), S(36, 9)]), A.SW_DET, pal.dark)
        parts[9] = P(cover, pal.base, det)
        # 10 tank
        tank = A.Path().M(*S(-34, -38)).C(*S(-28, -62), *S(-4, -76), *S(26, -74))
        tank.C(*S(52, -72), *S(68, -58), *S(66, -40)).C(*S(64, -22), *S(52, -6), *S(30, -4)).L(*S(-34, -4)).Z()
        det = A.fill_(A.band(tank, below_y=-22 * K) or A.Path(), pal.dark)
        det += A.fill_(self.tube([(-12, -58), (6, -66), (26, -67)], 4.5), A.WHITE, 0.85)
        det += A.solid(self.circ(22, -40, 10), A.WHITE, A.SW_DET) + A.fill_(A.star(*S(22, -39.5), 6.5 * K, 3 * K), pal.base)
        parts[10] = P(tank, pal.base, det)
        # 11 front cowl with the headlight
        cowl = self.rp([(56, -60), (82, -66), (100, -46), (96, -22), (70, -14), (56, -26)], 9)
        det = A.fill_(A.band(cowl, below_y=-28 * K) or A.Path(), pal.dark)
        det += A.solid(self.circ(80, -40, 14), A.METAL, A.SW_DET)
        det += A.solid(self.circ(82, -40, 9), A.YELLOW.light, A.SW_DET) + A.fill_(self.circ(79, -43, 3.2), A.WHITE)
        parts[11] = P(cowl, pal.base, det)
        # 12 seat
        seat = A.Path().M(*S(-126, -36)).C(*S(-126, -50), *S(-112, -56), *S(-100, -56)).L(*S(-44, -56))
        seat.C(*S(-34, -56), *S(-28, -46), *S(-28, -36)).Z()
        det = A.fill_(self.cap(-110, -49, -54, -49, 2.6), A.RUBBER_L)
        parts[12] = P(seat, A.RUBBER, det)
        # 13 front mudguard
        guard = A.arc_tube(WHEEL_X * K, WHEEL_Y * K, 54 * K, -152, -28, 6.5 * K)
        det = A.fill_(A.arc_tube(WHEEL_X * K, WHEEL_Y * K, 56 * K, -140, -96, 1.8 * K), pal.light)
        parts[13] = P(guard, pal.base, det)
        return parts

    def bike(self):
        A = self.A
        # the coloured parts: BluePart1 .. RedPart5; part 10 is sprite 1, 13 is 2, 8 is 3, 11 is 4, 9 is 5
        sprite_of = {10: 1, 13: 2, 8: 3, 11: 4, 9: 5}
        places = {}
        for name, pal in A.BIKE_PALETTES:
            parts = self.body_parts(pal)
            for part, k in sprite_of.items():
                places[part] = self.write_part("workshop/%sPart%d" % (name, k), parts[part])
        parts = self.body_parts(A.PINK)
        for i in range(1, 14):
            if i not in sprite_of:
                places[i] = self.write_part("workshop/Part%d" % i, parts[i])
        self.layout["parts"] = {str(i): places[i] for i in range(1, 14)}
        self.layout["partSprites"] = {str(p): k for p, k in sprite_of.items()}
        # the silhouette of the whole body, drawn behind it as the plan of the build
        ghost_paths = []
        for i in range(1, 14):
            ghost_paths += parts[i].body
        x0, y0, x1, y1 = A.bbox(ghost_paths)
        w, h = math.ceil(x1 - x0 + 12), math.ceil(y1 - y0 + 12)
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        A.write_sprite("workshop/BodyGhost", w, h, A.ghost(ghost_paths, 0.8), cx, cy)
        self.layout["ghost"] = {"x": round(cx / A.U + ORIGIN[0], 4), "y": round(-cy / A.U + ORIGIN[1], 4)}

        # wheels on the lift; the engine is laid over them by the scene
        r = WHEEL_R * K
        # the wheels as the child built them in the tyre stages
        s = A.built_wheel(False, -WHEEL_X * K, WHEEL_Y * K, r) + A.built_wheel(True, WHEEL_X * K, WHEEL_Y * K, r)
        s += A.solid(A.circle(-WHEEL_X * K, WHEEL_Y * K, 7 * K), A.METAL_L, A.SW_DET)
        s += A.solid(A.circle(WHEEL_X * K, WHEEL_Y * K, 7 * K), A.METAL_L, A.SW_DET)
        # the lift: a pad under the frame, a scissor, a foot on the floor
        top, foot = 64 * K, 102 * K
        s += A.solid(A.rrect(-70 * K, foot - 10, 140 * K, 22, 10), A.METAL_DD)
        d = A.line_d([(-50 * K, top + 14), (50 * K, foot - 6)]) + A.line_d([(50 * K, top + 14), (-50 * K, foot - 6)])
        s += A.tubeline(d, 12, A.YELLOW.base)
        s += A.solid(A.circle(0, (top + foot) / 2.0 + 4, 9), A.METAL_L, A.SW_DET)
        s += A.solid(A.rrect(-62 * K, top, 124 * K, 20, 9), A.YELLOW.base)
        s += A.fill_(A.rrect(-56 * K, top + 4, 60 * K, 5, 2.5), A.YELLOW.light)
        x0, x1 = -(WHEEL_X + WHEEL_R) * K - 8, (WHEEL_X + WHEEL_R) * K + 8
        y0, y1 = (WHEEL_Y - WHEEL_R) * K - 8, foot + 20
        A.write_sprite("workshop/BikeBase", math.ceil(x1 - x0), math.ceil(y1 - y0), s, (x0 + x1) / 2.0, (y0 + y1) / 2.0)
        bx, by = world((x0 + x1) / 2.0 / K, (y0 + y1) / 2.0 / K)
        self.layout["base"] = {"x": bx, "y": by}
        # the engine assembly fitted to the bay in front of the frame
        ex, ey = world(4, 20)
        self.layout["engine"] = {"x": ex, "y": ey, "scale": 0.6}

        # a spot where a tool goes: a bright ring round a bolt head
        s = A.fill_(A.circle(0, 0, 22), A.WHITE, 0.6)
        s += A.solid([A.circle(0, 0, 22), A.circle(0, 0, 13, hole=True)], A.PURPLE.base, A.SW_DET)
        s += A.solid(A.gear(0, 0, 6, 7.5, 6, r=1), A.METAL_L, 3)
        A.write_sprite("workshop/Spot", 52, 52, s)

    # ------------------------------------------------------------------
    def hoist(self):
        A = self.A
        # the rail: an I-beam along the ceiling, hung from it, 9.4 units long
        w, h = 940, 60
        s = A.solid(A.rrect(-470, -30, 940, 14, 5), A.METAL_D, A.SW_DET)
        s += A.solid(A.rrect(-470, 10, 940, 16, 5), A.METAL, A.SW_DET)
        s += A.solid(A.rrect(-462, -18, 924, 30, 0), A.METAL_DD, A.SW_DET)
        s += A.fill_(A.rrect(-460, 13, 300, 4, 2), A.METAL_L)
        for x in range(-420, 470, 120):
            s += A.solid(A.circle(x, -2, 4), A.METAL_L, 3)
        A.write_sprite("workshop/Rail", w + 8, h + 8, s)
        # the carriage: wheels riding on the rail's lower flange, a yellow motor box,
        # the cable drum below
        s = A.solid(A.rrect(-40, -46, 80, 20, 6), A.METAL_DD, A.SW_DET)
        s += A.solid([A.circle(-26, -44, 12), A.circle(26, -44, 12)], A.RUBBER, A.SW_DET)
        s += A.solid([A.circle(-26, -44, 4), A.circle(26, -44, 4)], A.METAL_L, 3)
        box = A.rrect(-46, -26, 92, 50, 12)
        s += A.fill_(box, A.YELLOW.base) + A.fill_(A.band(box, below_y=10) or A.Path(), A.YELLOW.dark)
        s += A.fill_(A.ellipse(-26, -15, 12, 4, -8), A.YELLOW.light) + A.stroke_(box, A.SW_BIG)
        s += A.solid(A.rrect(-16, 24, 32, 18, 6), A.METAL_D, A.SW_DET)
        A.write_sprite("workshop/Trolley", 100, 112, s, 0, -8)
        # the hook: a swivel eye, a pulley block, and the hook itself
        s = A.solid(A.rrect(-18, -44, 36, 26, 8), A.METAL_D, A.SW_DET)
        s += A.fill_(A.rrect(-12, -40, 14, 4, 2), A.METAL_L)
        hook = A.Path().M(-6, -20).L(6, -20).L(6, 10)
        hook.C(6, 26, 22, 26, 22, 12).L(18, 8).L(29, 2).L(31, 16)
        hook.C(31, 40, -6, 42, -6, 12).Z()
        s += A.solid(hook, A.YELLOW.base) + A.fill_(A.capsule(-1, -14, -1, 8, 1.6), A.YELLOW.light)
        A.write_sprite("workshop/HoistHook", 70, 90, s, 6, 0)
        # the cable: a steel rope hanging above the hook; the carriage and the rail hide its top
        ln = 340
        s = A.solid(A.rrect(-4, -ln / 2.0, 8, ln, 3), A.METAL_D, 3)
        s += A.dline("".join(A.line_d([(-3, y), (3, y - 5)]) for y in range(-165, 170, 12)), 2, A.METAL_L)
        A.write_sprite("workshop/Cable", 12, ln + 4, s)
        self.layout["hook"] = {"height": 0.9, "cable": ln / 100.0}

    # ------------------------------------------------------------------
    def panel(self):
        A = self.A
        # The card sits right of the panel's middle (the panel's place is the
        # stage's), so that it keeps clear of the bike's front wheel; the picture
        # is wide enough to hold it either side of the middle.
        x0, cw, h = -78.0, 240.0, 160
        w = 2 * max(-x0, x0 + cw) + 8
        card = A.rrect(x0 + 4, -h / 2.0 + 4, cw - 8, h - 8, 30)
        s = A.fill_(A.rrect(x0 + 4, -h / 2.0 + 10, cw - 8, h - 10, 30), A.OUT, 0.2)
        s += A.fill_(card, A.GREY.base) + A.fill_(A.band(card, below_y=50) or A.Path(), A.GREY.dark)
        s += A.stroke_(card, A.SW_BIG)
        for x, y in ((x0 + 14, -62), (x0 + cw - 14, -62), (x0 + 14, 62), (x0 + cw - 14, 62)):
            s += A.solid(A.circle(x, y * 0.9, 5), A.METAL_L, 3)
        A.write_sprite("workshop/Control", w, h, s)

        def arrow(dx, dy, k=1.0):
            def g(cx, cy, sz):
                sz *= k
                pts = [(-0.27, -0.09), (0.0, -0.09), (0.0, -0.25), (0.28, 0.0), (0.0, 0.25), (0.0, 0.09), (-0.27, 0.09)]
                out = [(cx + (x * dx - y * dy) * sz, cy + (x * dy + y * dx) * sz) for x, y in pts]
                return [("f", A.rpoly(out, sz * 0.04))]
            return g

        # two tall buttons at the sides, two flat ones stacked between them
        # (the side buttons' arrows sized to their width)
        A.button("workshop/LeftBtn", 0.76, 1.24, A.BLUE, arrow(-1, 0, 0.62), shape="rrect")
        A.button("workshop/RightBtn", 0.76, 1.24, A.BLUE, arrow(1, 0, 0.62), shape="rrect")
        A.button("workshop/UpBtn", 0.8, 0.64, A.GREEN, arrow(0, -1), shape="rrect")
        A.button("workshop/DownBtn", 0.8, 0.64, A.GREEN, arrow(0, 1), shape="rrect")
        mid = (x0 + cw / 2.0) / 100.0
        self.layout["control"] = {"Left": {"x": round(mid - 0.8, 3), "y": 0.02}, "Right": {"x": round(mid + 0.8, 3), "y": 0.02},
                                  "Up": {"x": mid, "y": 0.32}, "Down": {"x": mid, "y": -0.32}}

    # ------------------------------------------------------------------
    def tools(self):
        A = self.A
        steel, steel_d = A.METAL, A.METAL_D

        # wrench: its ring sits on the nut (the pivot); the handle points up and right
        ang = -20.0
        c, sn = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        L = 104
        hx, hy = c * L, sn * L
        body = [A.capsule(0, 0, hx, hy, 11), A.circle(0, 0, 23), A.circle(hx, hy, 19)]
        det = A.fill_(A.capsule(c * 30 - sn * 4, sn * 30 + c * 4 - 8, c * 84, sn * 84 - 6, 2.5), A.METAL_L)
        ring = A.solid(A.gear(0, 0, 9, 11, 6, r=1.5), A.RUBBER_L, 3)
        jaw = A.rpoly([(hx + c * 4 - sn * 8, hy + sn * 4 + c * 8), (hx + c * 24 - sn * 10, hy + sn * 24 + c * 10),
                       (hx + c * 24 + sn * 10, hy + sn * 24 - c * 10), (hx + c * 4 + sn * 8, hy + sn * 4 - c * 8)], 3)
        part = A.Part(body, steel, det)
        s = part.art() + ring + A.solid(jaw, "#f6d7b0", 3)
        self.write_tool("Wranch", s, body)

        # drill: the bit's tip is the pivot, the drill stands on it, pointing down
        body = A.rpoly([(-34, -116), (40, -116), (46, -82), (-34, -82)], 12)
        grip = A.rpoly([(6, -86), (30, -86), (38, -40), (12, -40)], 6)
        battery = A.rrect(4, -44, 44, 16, 5)
        chuck = A.rpoly([(-26, -84), (-2, -84), (-6, -62), (-22, -62)], 4)
        bit = A.rpoly([(-16, -64), (-12, -64), (-12, -10), (-14, 0), (-16, -10)], 1)
        s = A.solid(battery, A.RUBBER, A.SW_DET) + A.solid(grip, A.RUBBER_L, A.SW_DET)
        s += A.fill_(body, A.RED.base) + A.fill_(A.band(body, below_y=-94) or A.Path(), A.RED.dark)
        s += A.fill_(A.ellipse(-12, -108, 16, 3.5, -4), A.RED.light) + A.stroke_(body, A.SW_BIG)
        s += A.solid(A.rrect(14, -80, 10, 8, 3), A.YELLOW.base, 3)
        s += A.solid(chuck, A.METAL_D, A.SW_DET)
        s += A.solid(bit, A.METAL_L, 3)
        s += A.dline("".join(A.line_d([(-15.5, y), (-12.5, y - 5)]) for y in range(-56, -10, 8)), 2, A.METAL_D)
        self.write_tool("Drill", s, [body, grip, battery, chuck, bit], tip=(-14, 0))

        # hammer: held at the grip (the pivot); the head strikes at (-114, -77) from it
        face = (-114.0, -77.0)
        n = (-0.559, 0.829)                 # the striking face's outward normal (SVG, y down)
        t = (n[1], -n[0])
        hc = (face[0] - n[0] * 20, face[1] - n[1] * 20)
        def at(u, v):
            return (hc[0] + n[0] * u + t[0] * v, hc[1] + n[1] * u + t[1] * v)
        head = A.rpoly([at(-22, -38), at(20, -38), at(20, 38), at(-22, 38)], 10)
        handle = A.capsule(0, 0, hc[0] * 0.92, hc[1] * 0.92, 9)
        grip = A.capsule(0, 0, hc[0] * 0.35, hc[1] * 0.35, 12)
        s = A.solid(handle, A.WOOD, A.SW_DET)
        s += A.fill_(A.capsule(hc[0] * 0.4 - 3, hc[1] * 0.4 - 3, hc[0] * 0.85 - 3, hc[1] * 0.85 - 3, 2.2), A.WOOD_L)
        s += A.solid(grip, A.RUBBER, A.SW_DET)
        s += A.fill_(head, steel) + A.fill_(A.poly([at(-22, 8), at(20, 8), at(20, 38), at(-22, 38)]), steel_d)
        s += A.fill_(A.capsule(*at(-12, -28), *at(-12, -6), 3), A.METAL_L) + A.stroke_(head, A.SW_BIG)
        s += A.solid(A.rpoly([at(14, -30), at(22, -30), at(22, 30), at(14, 30)], 3), A.METAL_DD, 3)
        self.write_tool("Hammer", s, [head, handle, grip])
        self.tool_buttons()

    def tool_buttons(self):
        """Round buttons with the tool as a white glyph: hammer, drill, wrench."""
        A = self.A

        def hammer(cx, cy, sz):
            k = sz / 100.0
            handle = A.capsule(cx + 18 * k, cy + 26 * k, cx - 8 * k, cy - 10 * k, 6 * k)
            head = A.rpoly([(cx - 30 * k, cy - 8 * k), (cx - 4 * k, cy - 30 * k), (cx + 6 * k, cy - 18 * k),
                            (cx - 20 * k, cy + 4 * k)], 4 * k)
            return [("f", [handle, head])]

        def drill(cx, cy, sz):
            k = sz / 100.0
            body = A.rrect(cx - 24 * k, cy - 22 * k, 40 * k, 20 * k, 7 * k)
            grip = A.rpoly([(cx + 0 * k, cy - 4 * k), (cx + 14 * k, cy - 4 * k), (cx + 18 * k, cy + 24 * k),
                            (cx + 4 * k, cy + 24 * k)], 3 * k)
            bit = A.rrect(cx + 14 * k, cy - 15 * k, 20 * k, 6 * k, 3 * k)
            return [("f", [body, grip, bit])]

        def wrench(cx, cy, sz):
            k = sz / 100.0
            shaft = A.capsule(cx - 18 * k, cy + 18 * k, cx + 12 * k, cy - 12 * k, 6 * k)
            ring = A.circle(cx + 16 * k, cy - 16 * k, 13 * k)
            end = A.circle(cx - 20 * k, cy + 20 * k, 8 * k)
            nut = A.gear(cx + 16 * k, cy - 16 * k, 5 * k, 6 * k, 6, r=1)
            return [("f", [shaft, ring, end]), ("cut", nut)]

        A.button("workshop/HammerBtn", 1.2, 1.2, A.YELLOW, hammer)
        A.button("workshop/DrillBtn", 1.2, 1.2, A.PURPLE, drill)
        A.button("workshop/WranchBtn", 1.2, 1.2, A.SKY, wrench)

    def write_tool(self, name, content, paths, tip=(0.0, 0.0)):
        """A tool whose position is its working end (or grip): the sprite's pivot
        and the collider's centre go to the layout, in world units."""
        A = self.A
        x0, y0, x1, y1 = A.bbox(paths)
        x0, y0, x1, y1 = x0 - 8, y0 - 8, x1 + 8, y1 + 8
        w, h = math.ceil(x1 - x0), math.ceil(y1 - y0)
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        A.write_sprite("workshop/" + name, w, h, content, cx, cy)
        px, py = tip
        self.layout[name] = {
            "pivot": [round((px - (cx - w / 2.0)) / w, 4), round(((cy + h / 2.0) - py) / h, 4)],
            "centre": [round((cx - px) / A.U, 3), round(-(cy - py) / A.U, 3)],
            "size": [round(w / A.U, 3), round(h / A.U, 3)],
        }

    # ------------------------------------------------------------------
    # The bike as the child leaves the workshop, for the stages after it
    BUILT_LAYERS = [2, 1, 3, 7, 6, 4, 5, 9, 10, 8, 12, 11, 13]  # the scene's drawing order of the parts

    def built_bike(self, pal, wheels):
        """The finished bike in the bikes' own coordinates (320 x 200 around the
        body's middle): the wheels of the tyre stages, the engine of the engine
        stage where the workshop fits it, the thirteen parts in pal."""
        A = self.A
        # drawn in the workshop's units (the bike's scaled by K), then brought back
        s = ""
        if wheels:
            r = WHEEL_R * K
            s += A.built_wheel(False, -WHEEL_X * K, WHEEL_Y * K, r) + A.built_wheel(True, WHEEL_X * K, WHEEL_Y * K, r)
            s += A.solid(A.circle(-WHEEL_X * K, WHEEL_Y * K, 7 * K), A.METAL_L, A.SW_DET)
            s += A.solid(A.circle(WHEEL_X * K, WHEEL_Y * K, 7 * K), A.METAL_L, A.SW_DET)
        eng = self.layout["engine"]
        ex, ey = (eng["x"] - ORIGIN[0]) * 100.0, -(eng["y"] - ORIGIN[1]) * 100.0
        s += A.group(A.engine_assembly(), ex, ey, eng["scale"])
        parts = self.body_parts(pal)
        s += "".join(parts[i].art() for i in self.BUILT_LAYERS)
        return A.group(s, 0, 0, 1.0 / K)

    def built_bikes(self):
        A = self.A
        for name, pal in A.BIKE_PALETTES:
            A.write_sprite("built/%sBike" % name, 340, 220, self.built_bike(pal, True))
            # the showcase turns its own wheels
            A.write_sprite("showcase/%sBike" % name, 340, 220, self.built_bike(pal, False))
