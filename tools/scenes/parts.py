"""Generates data/scenes/03-parts.json and tests/play/scripts/parts.txt.

Run through tools/make_stage_scenes.py (make(S), S being that module).

The nineteen spares rest on three shelves above the belt, clear of the home
button and of the next button's resting place; the collector (a hopper with a
3D trigger) sits on the belt just under the point the guide arrow shows while a
part is held.  "P" lies so that its local line y -2.178977 is the belt's top and
its local x 6.47 is past the right edge of the view: the belt carries every
collected part out of sight."""

ARROW = (-0.3562417, -1.507039)
COLLECTOR = (-0.36, -2.1)
BELT_Y = -2.7
P_AT = (-0.5, -0.021)
NEXT_WAIT = (7.0, -0.78)
NEXT_REST = (3.87, NEXT_WAIT[1])
MIN_TOUCH = 0.7   # a part is at least this easy to take, however thin it is drawn
# the shelves, left to right; neighbours differ in colour and shape
SHELVES = [
    ([-3.3, -1.95, -0.6, 0.75, 2.1, 3.45, 4.75],
     ["Gear", "SparkPlug", "Horn", "Battery", "Spring", "Headlight", "Bolt"]),
    ([-4.55, -3.05, -1.55, -0.05, 1.45, 2.95, 4.45],
     ["Spanner", "Bell", "Chain", "Mirror", "OilCan", "Seat", "Nut"]),
    ([-4.5, -3.05, -1.6, 0.9, 2.4],
     ["Piston", "Pedal", "Tyre", "BrakeLever", "Handlebar"]),
]


def make(S):
    tops = S.LAYOUTS["spares"]["shelfTops"]
    spares = []
    for row, (xs, names) in enumerate(SHELVES):
        for x, name in zip(xs, names):
            w, h = S.size("spares/%s" % name)
            spares.append(S.obj(name, (x, tops[row] + h / 2.0), "spares/%s" % name, 20 + len(spares), tag="Parts",
                                collider={"type": "box3d", "size": [max(w, MIN_TOUCH), max(h, MIN_TOUCH), 0.2]}))
    assert len(spares) == 19, len(spares)

    fps = S.LAYOUTS["spares"]["beltFps"]
    frames = ["Belt%d" % (k + 1) for k in range(S.LAYOUTS["spares"]["beltFrames"])]
    objects = [
        S.camera(),
        S.obj("Background", (0, 0, 5), "parts/Hall", -100),
        S.obj("PartsCollect", behaviours=[{"type": "PartsCollect"}]),
        S.obj("Belt", (0, BELT_Y), "parts/Belt1", 8, animator={"frames": frames, "fps": fps, "loop": True}),
        S.obj("P", P_AT),
        S.obj("Collector", COLLECTOR, "parts/Hopper", 60,
              collider={"type": "box3d", "size": [1.9, 0.9, 1.0], "trigger": True},
              behaviours=[{"type": "CollisionScript"}]),
    ] + spares + [
        S.obj("Arrow", ARROW, "common/Arrow", 70, alpha=0),
        S.button("NextBtn", NEXT_WAIT, "common/NextBtn", "PartsCollect", "NextScene"),
        S.button("HomeBtn", S.HOME_AT, "common/HomeBtn", "PartsCollect", "home"),
    ] + S.rewards((COLLECTOR[0], COLLECTOR[1] + 0.9))
    S.write(3, "parts", "parts collection", objects, {"CollectorArrow": ARROW, "NextRest": NEXT_REST})

    script = ["seconds 1.1"]
    for o in spares:
        script.append("drag %s %s %s 12" % (o["name"], COLLECTOR[0], COLLECTOR[1] + 0.1))
    script += ["seconds 2.6", "dump done.json", "tap NextBtn", "frames 20"]
    S.write_script("parts.txt", script)
