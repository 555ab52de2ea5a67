#!/usr/bin/env python3
"""Writes the scene files of the bike selection, the final showcase and the tyre
and engine stages (data/scenes/01, 04, 05, 06 and 07) from the art manifest,
and the driver scripts that play each of them (tests/play/scripts/), so that a
new layout moves the scripts' drag targets along with the outlines.

    python3 tools/make_stage_scenes.py      # stdlib only; deterministic

The layouts come from data/art/manifest.json: outlines sit at the assembly
centre plus the part's layout offset, and every object's pivot is the middle of
what it draws, so its world position is where a child touches it.  View: the
camera "VornCamera" at (0, 0, -10), half-height 3, 10.667 x 6 world units.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "data", "scenes")
SCRIPTS = os.path.join(ROOT, "tests", "play", "scripts")
MANIFEST = json.load(open(os.path.join(ROOT, "data", "art", "manifest.json"), encoding="utf-8"))
SIZES = MANIFEST["sprites"]
LAYOUTS = MANIFEST["layouts"]

NEXT_REST = (3.540993, -1.49251)  # where the stages' next buttons come to rest
NEXT_WAIT = (7.0, -1.49251)       # off screen, to the right of the view
HOME_AT = (-4.55, 2.35)           # top left
BUTTON_SOUNDS = {"buttonDownSound": "ButtonDown", "buttonPressedSound": "ButtonClick",
                 "buttonUpSound": "ButtonUp"}
PARTICLE_SPRITES = ["common/Confetti1", "common/Confetti2", "common/Confetti3", "common/Confetti4",
                    "common/Spark", "common/Star"]


def r(v):
    v = round(float(v), 6)
    return 0 if v == 0 else v


def pos(x, y, z=0.0):
    return [r(x), r(y), r(z)]


def size(key):
    s = SIZES[key]
    return s["w"], s["h"]


def obj(name, at=None, sprite=None, order=0, alpha=None, scale=None, active=None, collider=None,
        behaviours=None, children=None, draw_size=None, pivot=None, **extra):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if at is not None:
        o["position"] = pos(*at)
    if scale is not None:
        o["scale"] = [r(scale), r(scale), 1]
    if sprite is not None:
        coll, spr = sprite.split("/")
        s = {"collection": coll, "sprite": spr, "order": order}
        if alpha is not None:
            s["alpha"] = alpha
        if draw_size is not None:
            s["size"] = list(draw_size)
        if pivot is not None:
            s["pivot"] = list(pivot)
        o["sprite"] = s
    if collider is not None:
        o["collider"] = collider
    o.update(extra)
    if behaviours:
        o["behaviours"] = behaviours
    if children:
        o["children"] = children
    return o


def button(name, at, sprite, target, touch_up, order=20, number=0, active=None, z=0.0, box3d=False):
    w, h = size(sprite)
    b = {"type": "VornButton", "TouchUp": touch_up, "targetObject": target}
    if number:
        b["ObjectNumber"] = number
    b.update(BUTTON_SOUNDS)
    col = {"type": "box3d", "size": [w, h, 0.2]} if box3d else {"type": "box2d", "size": [w, h]}
    return obj(name, (at[0], at[1], z), sprite, order, active=active, collider=col, behaviours=[b])


def camera():
    return obj("VornCamera", (0, 0, -10), camera={"halfHeight": 3})


def background(sprite, x=0.0):
    return obj("Background", (x, 0, 5), sprite, -100)


# The stages after the workshop: their panels show the bike as the child built it.
AFTER_WORKSHOP = {"DamagePart", "Final"}


def loading_panel(controller, chosen_bike=True):
    """The loading gate's panel: it lies in front of the stage (z -1) with a collider
    over the whole view, so presses never reach what is beneath it; its next button
    is its own child, further in front, and hidden until the bar is full. The bike
    on its card shows the colour the child chose (chosen_bike), or, before the
    choice, the first bike of the selection strip; after the workshop, the bike
    as built."""
    bar = LAYOUTS["panel"]["barFrame"]
    bx, by = bar["x"], bar["y"]
    pb = LAYOUTS["panel"]["bike"]
    nb = LAYOUTS["panel"]["next"]
    w, h = size("common/Panel")
    return obj("LoadingPanel", (0, 0, -1), "common/Panel", 100,
               collider={"type": "box3d", "size": [w, h, 0.2]},
               children=[
                   obj("PanelBike", (pb["x"], pb["y"]),
                       ("built" if controller in AFTER_WORKSHOP else "bikes") + "/BlueBike", 101, scale=pb["scale"],
                       behaviours=[{"type": "ChosenBike"}] if chosen_bike else None),
                   obj("BarFrame", (bx, by), "common/BarFrame", 101),
                   # drawn at the size the gate sets; it starts 0 wide and grows
                   # to the right from the frame's inner left edge
                   obj("Bar", (bx + LAYOUTS["bar"]["leftEdge"], by), "common/Bar", 102, draw_size=(0, 0.25),
                       pivot=(0, 0.5)),
                   # Online: an advert will follow. Offline: just a turning wheel.
                   obj("LoadingAd", (bx, by - 0.45), active=False,
                       text={"key": "loading.advert", "box": [4.6, 0.34], "size": 0.26, "order": 102,
                             "colour": "#2b2d42"}),
                   obj("Loading", (bx - 2.55, by), "bikes/Wheel", 102, scale=0.75, active=False,
                       behaviours=[{"type": "LoopRotate"}]),
                   button("GateNextBtn", (nb["x"], nb["y"]), "common/NextBtn", controller, "nextbtn", order=103,
                          active=False, z=-0.5, box3d=True),
               ])


def gate_fields():
    return {"Obj": "LoadingPanel", "bar": "Bar", "loadingad": "LoadingAd", "loading": "Loading",
            "nextBtn": "GateNextBtn"}


def rewards(centre):
    """The reward burst's objects: 13 particle systems around the assembly, then the
    voice clips Front 1 to 7 and the sounds Task 1 to 5."""
    out = []
    cx, cy = centre
    for i in range(1, 14):
        # a ring of bursts around the assembly's middle
        a = math.radians(i * 360.0 / 13)
        out.append(obj("TaskP%d" % i, (cx + 0.9 * math.cos(a), cy + 0.7 * math.sin(a)),
                       particles={"sprite": PARTICLE_SPRITES[(i - 1) % len(PARTICLE_SPRITES)], "order": 60}))
    for i in range(1, 8):
        out.append(obj("Front%d" % i, audio={"clip": "Front%d" % i}))
    for i in range(1, 6):
        out.append(obj("Task%d" % i, audio={"clip": "Task%d" % i}))
    return out


def hint_hand():
    """The idle hand (IdleHint): it draws and places itself, and shows what the
    scene's stage offers as its hint; a scene whose stage offers none keeps it
    hidden. Every scene written here gets one."""
    return obj("Hint", behaviours=[{"type": "IdleHint"}])


def write(index, role, name, objects, points=None):
    """points: the named places the scene's stage moves things to (see
    docs/scene-points.md), {name: (x, y)}; written in name order."""
    if not any(o.get("name") == "Hint" for o in objects):
        objects = objects + [hint_hand()]
    doc = {"name": name, "objects": objects}
    if points:
        doc["points"] = {k: list(points[k]) for k in sorted(points)}
    path = os.path.join(SCENES, "%02d-%s.json" % (index, role))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def write_script(name, lines):
    os.makedirs(SCRIPTS, exist_ok=True)
    with open(os.path.join(SCRIPTS, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by tools/make_stage_scenes.py; run from the folder the dumps go to.\n")
        f.write("\n".join(lines) + "\n")


# The gate at 60 frames a second: full on frame 227, its button pressed after.
GATE_SCRIPT = [
    "frames 226",
    "dump gate_filling.json",
    "frames 1",
    "dump gate_full.json",
    "tap GateNextBtn",
    "frames 20",
]


# --------------------------------------------------------------------------
# 1: bike selection
# --------------------------------------------------------------------------
def selection():
    bike_scale = 1.25
    w, h = size("bikes/BlueBike")
    top = LAYOUTS["selection"]["podiumTopY"]
    strip_y = top + h * bike_scale / 2  # the bikes stand on the podium
    bikes = []
    for i, colour in enumerate(["Blue", "Green", "Pink", "Red"]):
        b = button("Bike%d" % (i + 1), (10.0 * i, 0), "bikes/%sBike" % colour, "SelectionS", "BikeSelect",
                   order=10, number=i + 1)
        b["scale"] = [bike_scale, bike_scale, 1]
        bikes.append(b)
    objects = [
        camera(),
        background("bg/Selection"),
        obj("SelectionS", behaviours=[dict({"type": "SelectionS"}, **gate_fields())]),
        obj("Bikes", (LAYOUTS["selection"]["podiumX"], strip_y), tag="Bikes", children=bikes),
        # In front of the strip: a bike sliding past under an arrow must not take its press.
        button("Next", (4.4, strip_y), "common/ArrowNext", "SelectionS", "NextMover", order=30, z=-0.5, box3d=True),
        button("Back", (-4.4, strip_y), "common/ArrowBack", "SelectionS", "BackMover", order=30, z=-0.5, box3d=True),
        obj("Arrow", (0, strip_y + h * bike_scale / 2 + 0.75), "common/Arrow", 30,
            behaviours=[{"type": "DownArrowEffect"}]),
        loading_panel("SelectionS", chosen_bike=False),
    ]
    write(1, "selection", "selection", objects)
    write_script("selection.txt", [
        "# The panel is up: presses on the bikes and arrows below it do nothing.",
        "tap Bike1",
        "tap Next",
        "frames 10",
        "dump under_panel.json",
    ] + ["frames %d" % (226 - 14)] + GATE_SCRIPT[1:] + [
        "# To the red bike, back and forth with a press mid-slide, and back to the green one.",
        "tap Next",
        "seconds 0.7",
        "tap Next",
        "seconds 0.7",
        "tap Next",
        "seconds 0.7",
        "tap Back",
        "frames 8",
        "tap Next",
        "seconds 0.7",
        "tap Back",
        "seconds 0.7",
        "tap Back",
        "seconds 0.7",
        "dump green.json",
        "tap Bike2",
        "frames 20",
    ])


# --------------------------------------------------------------------------
# 4: final showcase
# --------------------------------------------------------------------------
# The showcase turns its own wheels, so it wants bodies without painted wheels
# under the four names the controller sets; until the art has such a collection
# the wheels are laid over the complete bikes' own.
FINAL_BIKES = "showcase" if "showcase/PinkBike" in SIZES else "bikes"


def final():
    fb = LAYOUTS["finalBike"]
    road_y = -0.9497737
    objects = [
        camera(),
        background("bg/Road", 4.7),
        obj("Final", behaviours=[dict({"type": "Final", "iconad": "IconAd"}, **gate_fields())]),
        obj("Bike", (-8.0, road_y), FINAL_BIKES + "/PinkBike", 10, children=[
            # the wheels the child built in the tyre stages
            obj("Tyre1", (fb["backWheel"]["x"], fb["backWheel"]["y"]), "bikes/BackWheel", 11),
            obj("Tyre2", (fb["frontWheel"]["x"], fb["frontWheel"]["y"]), "bikes/FrontWheel", 11),
        ]),
        # They wait to the right of the view's last place (camera x 9.39).
        button("HomeBtn", (16.5, 0.638176), "common/HomeBtn", "Final", "Home"),
        button("ReplayBtn", (16.5, -0.68), "common/ReplayBtn", "Final", "Replay"),
        # The last picture, beside home and replay: a cup for the finished bike.
        obj("IconAd", (5.3, 2.0), "common/Cup", 20, active=False),
        loading_panel("Final"),
    ]
    write(4, "final", "final showcase", objects)
    write_script("final.txt", GATE_SCRIPT + [
        "seconds 1.5",
        "dump rolling.json",
        "seconds 6",
        "dump showcase_end.json",
        "frames 60",
        "dump buttons_in.json",
        "tap ReplayBtn",
        "frames 20",
    ])


# --------------------------------------------------------------------------
# 5, 6: tyres; 7: engine
# --------------------------------------------------------------------------
def assembly_scene(index, role, name, controller, coll, layout_key, ghost, parts, outline_prefix, parent,
                   centre, gated=False, bg="bg/Garage", extra=()):
    """parts: (name, rest x, rest y, rest scale) in placing order; extra: more
    objects of the stage's own."""
    layout = LAYOUTS[layout_key]
    cx, cy = centre
    by_area = sorted(parts, key=lambda p: -size("%s/%s" % (coll, p[0]))[0] * size("%s/%s" % (coll, p[0]))[1])
    outline_order = {p[0]: 2 + by_area.index(p) for p in parts}
    objs = [camera(), background(bg)]
    ctrl = {"type": controller}
    if gated:
        ctrl.update(gate_fields())
    objs.append(obj(controller, behaviours=[ctrl]))
    g = layout[ghost]
    objs.append(obj(ghost, (cx + g["x"], cy + g["y"]), "%s/%s" % (coll, ghost), 1))
    for i, (part, _, _, _) in enumerate(parts, 1):
        off = layout[part]
        objs.append(obj("%s%d" % (outline_prefix, i), (cx + off["x"], cy + off["y"]), "%s/%s" % (coll, part),
                        outline_order[part]))
    if parent:
        objs.append(obj(parent, (cx, cy)))
    for i, (part, x, y, s) in enumerate(parts, 1):
        w, h = size("%s/%s" % (coll, part))
        objs.append(obj(part, (x, y), "%s/%s" % (coll, part), 20 + i, scale=s if s != 1 else None,
                        collider={"type": "box2d", "size": [w, h]}))
    objs.append(button("NextBtn", NEXT_WAIT, "common/NextBtn", controller, "NextScene"))
    objs.append(button("HomeBtn", HOME_AT, "common/HomeBtn", controller, "home"))
    objs += rewards(centre)
    objs += list(extra)
    if gated:
        objs.append(loading_panel(controller))
    write(index, role, name, objs, {"NextRest": NEXT_REST})
    script = list(GATE_SCRIPT) if gated else ["seconds 0.6"]
    for i, (part, _, _, _) in enumerate(parts, 1):
        off = layout[part]
        script.append("drag %s %s %s" % (part, r(cx + off["x"]), r(cy + off["y"])))
    script += ["seconds 2", "dump done.json", "tap NextBtn", "frames 20"]
    write_script(role + ".txt", script)


# The tyre stages share the engine's workbench: the wheel is put together on it
# and its parts lie round it, left and right, below the bench's back edge. The
# tyre, rim, spokes and sprocket or disc rest in the same four places in both; the
# fifth part (the hub, the mudguard) lies front and centre.
TYRE_RESTS = [(-3.95, -1.2, 0.8), (3.7, -1.05, 1), (-2.1, -1.75, 1), (2.0, -1.85, 1)]


def tyre_stage(index, role, name, controller, prefix, ghost, layout_key, outline_prefix, parent, fifth):
    rests = TYRE_RESTS + [fifth]
    parts = [("%s%d" % (prefix, i), x, y, sc) for i, (x, y, sc) in enumerate(rests, 1)]
    assembly_scene(index, role, name, controller, "tyre", layout_key, ghost, parts, outline_prefix, parent,
                   (0, 0.3), bg="bg/GarageBench")


def back_tyre():
    tyre_stage(5, "backtyre", "back tyre", "BackTyre", "TBPart", "BackWheelGhost", "backTyre", "TyreBPart", "TF1",
               (0.0, -1.85, 1.3))


def front_tyre():
    tyre_stage(6, "fronttyre", "front tyre", "FrontTyre", "TFPart", "FrontWheelGhost", "frontTyre", "TyreFPart",
               "TB1", (0.0, -2.0, 0.8))


def engine():
    # Every part lies on the workbench the engine is built on, the only things on
    # it, below the bench's back edge. The crankcase, the part that can be moved
    # first, lies front and centre right under its outline; the others lie left
    # and right of the assembly, one to a place.
    assembly_scene(7, "engine", "engine", "Engine", "engine", "engine", "EngineGhost", [
        ("Engine1", 0.0, -1.95, 1),
        ("Engine2", -2.65, -2.1, 1),
        ("Engine3", -4.35, -2.2, 1),
        ("Engine4", -4.35, -1.35, 1),
        ("Engine5", -2.65, -1.2, 1),
        ("Engine6", -4.35, -0.35, 1),
        ("Engine7", 4.3, -0.5, 0.55),
        ("Engine8", 2.65, -0.45, 1.5),
        ("Engine9", 2.65, -1.5, 1),
        ("Engine10", 4.3, -1.85, 1),
    ], "EngineP", None, (0, 0.35), gated=True, bg="bg/GarageBench",
        # the soft answer to a touch on a part whose turn has not come
        extra=[obj("NotYet", audio={"clip": "NotYet"})])


def make_scene_modules():
    """Runs the other scenes' own generators, tools/scenes/<scene>.py, in name
    order. Each defines make(S), where S is this module, and builds its scene and
    its play scripts with S's helpers (obj, button, camera, write, write_script)."""
    import plugins
    plugins.run("scenes", sys.modules[__name__])

def main():
    selection()
    final()
    back_tyre()
    front_tyre()
    engine()
    make_scene_modules()


if __name__ == "__main__":
    main()
