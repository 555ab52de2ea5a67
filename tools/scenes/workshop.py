"""Generates data/scenes/08-workshop.json and the workshop's play scripts
(tests/play/scripts/workshop_<colour>.txt); run by tools/make_stage_scenes.py as
make(S).  The places come from the art manifest's layout "workshop", so a new
drawing of the bike moves the outlines, the spots and the scripts' holds along.

The hoist: "Stand" (the carriage) at the root, where its local and world places
agree; under it "HookRig", a plain node that sets how far below the carriage the
hook's travel lies; under that "Hook", moved along its local y, with the cable
as its child reaching up behind the carriage and the rail, which hide its top.
Every part hangs from the hook's tip where the hook holds it while the carriage
is parked at x 6.57, off the right of the view.
"""

import os

STAND_Y = 1.971599
PARK_X, WORK_X = 6.57, 3.09
HOOK_TOP, HOOK_BOTTOM = 0.743654, -2.25
HOOK_TOP_WORLD = 1.2          # the hook's middle at its upper limit
LEFT_LIMIT = -3.25
TUCK = 0.26                   # a part's top tucks under the curve of the hook
CONTROL_OUT = (7.02, -2.129095)
CONTROL_IN = (3.671432, -2.129095)
TOOL_BUTTON_OUT = (-6.13, 0.14)
SPEED = 55.0 / 60.0           # units per second of a hold at 60 frames a second

# Sorting orders, back to front
ORDER = {"base": 1, "ghost": 2, "engine": 3, "cable": 26, "rail": 27, "stand": 28, "hook": 43,
         "panel": 44, "spot": 29, "tool": 46, "toolbtn": 47, "button": 55, "arrow": 60}
# The body parts' drawing order on the bike (part numbers, back to front)
LAYERS = [2, 1, 3, 7, 6, 4, 5, 9, 10, 8, 12, 11, 13]

# The tools' working places of each step, for the spots: the lock places, and
# for the hammer the face of its head at rotation 0 (from the art's layout).
WRANCH_LOCKS = {"Wranch1": (-1.962492, -1.765133)}
DRILL_LOCKS = {"Drill1": (-1.108412, -1.644451), "Drill2": (-0.7316076, -1.491445),
               "Drill3": (0.5823953, -0.4446824)}
HAMMER_LOCKS = {"Hammer1": (0.7817783, -1.743556), "Hammer2": (-0.7471974, -0.8266326),
                "Hammer3": (1.532625, -1.592874), "Hammer4": (0.9291375, -0.9009395),
                "Hammer5": (2.388646, -1.139513)}
HAMMER_FACE = (-1.14, 0.77)
# Each tool's working end in its own space: the point the zone test looks at.
TOOL_ENDS = {"Wranch": (0, 0), "Drill": (0, 0), "Hammer": HAMMER_FACE}
# The hammer also locks when its face comes within this of its spot on each
# axis (a child brings it head first); every tool locks, as well, when its own
# position comes into its step's zone.
REACH = 0.5
BY_END = ("Hammer",)
HAMMER_RAISED = -48.84        # the hammer's turn as it leaves a step

# Where the arrow points while a tool is held for each step: the spot on the bike.
GRABS = {"Wranch1": (-2.045356, -1.021552), "Drill1": (-1.123544, -0.687562), "Drill2": (-0.7067592, -0.5388556),
         "Hammer1": (-0.4123481, -0.4953923), "Hammer2": (-1.734657, 0.4580499), "Hammer3": (0.3755958, -0.1360987),
         "Hammer4": (-0.2390405, 0.3760983), "Hammer5": (1.174623, 0.4375623), "Drill3": (0.551283, 0.2861797)}

# Zone centres of the tool steps, the scripts' drag targets; in the order of play.
STEPS = [  # (after part, tool, button, zone x0, y0, x1, y1)
    (3, "Wranch", "Tool3Btn", -3.041, -2.626, -1.3, -0.69),
    (4, "Drill", "Tool2Btn", -2.296, -2.527, -0.643, -1.008),
    (6, "Drill", "Tool2Btn", -1.51, -2.07, 0.16, -0.58),
    (7, "Hammer", "Tool1Btn", -1.07, -2.18, 0.45, -0.54),
    (8, "Hammer", "Tool1Btn", -2.939, -1.062, -0.832, 0.349),
    (9, "Hammer", "Tool1Btn", -0.06, -1.96, 2.05, 0.11),
    (10, "Hammer", "Tool1Btn", -0.99, -1.14, 0.96, 0.7),
    (11, "Hammer", "Tool1Btn", 0.24, -1.35, 2.09, 0.49),
    (12, "Drill", "Tool2Btn", -0.02, -0.87, 1.77, 0.54),
]
# From the lock-in to the hand-back (nextTool): wrench 3 + 0.5 + 1 s, drill 3.8 + 1 s,
# hammer four swings of 0.3 s and two short delays + 1 s.
WORK_SECONDS = {"Wranch": 4.5, "Drill": 4.8, "Hammer": 2.22}
TOOLS = {  # where each tool waits before its first step, and its sound at work: the
    # wrench's ratchet and the drill's whine run until their work is stopped, the
    # hammer knocks once a fall
    "Wranch": ((6.6, -0.800182), {"clip": "Wranch", "loop": True}),
    "Drill": ((10.61837, -1.287652), {"clip": "Drill", "loop": True}),
    "Hammer": ((-6.34, 0.0), {"clip": "HammerKnock"}),
}
TOOL_BUTTON_IN = (-3.82, TOOL_BUTTON_OUT[1])
# where each tool comes to work, the arrow then, and where it goes when done
TOOL_PLACES = {
    # the wrench leaves to where it waited: any nearer, its ring would stay in view
    "Wranch": ((3.32, 0.2591062), (3.752761, 1.066412), TOOLS["Wranch"][0]),
    # the drill's arrow over its body, which stands up and right of its tip
    "Drill": ((4.188374, 0.08543143), (4.398, 1.825), TOOLS["Drill"][0]),
    "Hammer": ((3.738153, -0.8317275), (3.721452, 1.147536), TOOLS["Hammer"][0]),
}
TOOL_BUTTONS = [("Tool1Btn", "HammerBtn", "Hammer1Btn"), ("Tool2Btn", "DrillBtn", "Drill1Btn"),
                ("Tool3Btn", "WranchBtn", "Wranch1Btn")]
COLOURS = ["Blue", "Green", "Pink", "Red"]


def points(S):
    p = {"HookTop": (0, HOOK_TOP), "HookBottom": (0, HOOK_BOTTOM),
         "CarriageRight": (WORK_X, STAND_Y), "CarriageLeft": (LEFT_LIMIT, STAND_Y),
         "StandWork": (WORK_X, STAND_Y), "StandPark": (PARK_X, STAND_Y),
         "ControlIn": CONTROL_IN, "ControlOut": CONTROL_OUT,
         "ToolButtonIn": TOOL_BUTTON_IN, "ToolButtonOut": TOOL_BUTTON_OUT, "NextRest": S.NEXT_REST}
    for tool, (rest, arrow, leave) in TOOL_PLACES.items():
        p[tool + "Rest"], p[tool + "Arrow"], p[tool + "Leave"] = rest, arrow, leave
    # the hammer rests level for its first step (it leaves every step raised):
    # the arrow then over its head
    p["Hammer1Arrow"] = (2.71, 0.9)
    locks = dict(WRANCH_LOCKS, **DRILL_LOCKS, **HAMMER_LOCKS)
    for tool, end in TOOL_ENDS.items():
        p[tool + "End"] = end
    for step, (x0, y0, x1, y1) in zones().items():
        p[step + "Grab"] = GRABS[step]
        p[step + "ZoneMin"], p[step + "ZoneMax"] = (x0, y0), (x1, y1)
        p[step + "Lock"] = locks[step]
    for step, (x0, y0, x1, y1) in end_zones().items():
        p[step + "EndMin"], p[step + "EndMax"] = (x0, y0), (x1, y1)
    return p


def spots():
    """Where each step's working end goes: the lock place plus the tool's end."""
    locks = dict(WRANCH_LOCKS, **DRILL_LOCKS, **HAMMER_LOCKS)
    out = {}
    for step, (x, y) in locks.items():
        ex, ey = TOOL_ENDS[step.rstrip("0123456789")]
        out[step] = (round(x + ex, 7), round(y + ey, 7))
    return out


def zones():
    """Each step's zone for the tool's own position, in the order of play."""
    count, out = {}, {}
    for _, tool, _, x0, y0, x1, y1 in STEPS:
        count[tool] = count.get(tool, 0) + 1
        out["%s%d" % (tool, count[tool])] = (x0, y0, x1, y1)
    return out


def end_zones():
    """For the tools that also lock by their working end: the square round each
    step's spot."""
    return {step: (round(sx - REACH, 7), round(sy - REACH, 7), round(sx + REACH, 7), round(sy + REACH, 7))
            for step, (sx, sy) in spots().items() if step.rstrip("0123456789") in BY_END}


def make(S):
    L = S.LAYOUTS["workshop"]
    parts = {int(k): (v["x"], v["y"]) for k, v in L["parts"].items()}
    coloured = {int(k): v for k, v in L["partSprites"].items()}
    hook_h = L["hook"]["height"]

    def sprite_of(i, colour="Pink"):
        return "workshop/%sPart%d" % (colour, coloured[i]) if i in coloured else "workshop/Part%d" % i

    def hang_drop(i):
        """How far below the hook's middle part i hangs."""
        return hook_h / 2.0 + S.size(sprite_of(i))[1] / 2.0 - TUCK

    layer = {p: k for k, p in enumerate(LAYERS)}
    objs = [S.camera(), S.background("bg/Workshop")]

    # the bike on its lift: the controller's object; fitted parts become its children
    biker = ["BikeP%d" % i for i in range(1, 14)]
    objs.append(S.obj("Bike", (L["base"]["x"], L["base"]["y"]), "workshop/BikeBase", ORDER["base"],
                      behaviours=[{"type": "Bike", "Biker": biker}]))
    objs.append(S.obj("BodyGhost", (L["ghost"]["x"], L["ghost"]["y"]), "workshop/BodyGhost", ORDER["ghost"]))
    eng = L["engine"]
    engine_parts = []
    for k in range(1, 11):
        off = S.LAYOUTS["engine"]["Engine%d" % k]
        engine_parts.append(S.obj("EngineBlock%d" % k, (off["x"], off["y"]), "engine/Engine%d" % k,
                                  ORDER["engine"] + k - 1))
    objs.append(S.obj("BikeEngine", (eng["x"], eng["y"]), scale=eng["scale"], children=engine_parts))
    # each part's place on the bike: the part itself, hidden until it is steered there
    for i in range(1, 14):
        objs.append(S.obj("BikeP%d" % i, parts[i], sprite_of(i), 13 + layer[i], alpha=0))

    # spots where the tools go, shown while their step waits for the tool
    for step, at in spots().items():
        objs.append(S.obj("Spot" + step, at, "workshop/Spot", ORDER["spot"], alpha=0,
                          behaviours=[{"type": "ToolSpot", "step": step}, {"type": "ScaleBtnEffect"}]))

    # the hoist
    objs.append(S.obj("Rail", (0.72, 2.71), "workshop/Rail", ORDER["rail"]))
    rig_y = HOOK_TOP_WORLD - STAND_Y - HOOK_TOP
    cable_h = S.size("workshop/Cable")[1]
    hook = S.obj("Hook", (0, HOOK_TOP), "workshop/HoistHook", ORDER["hook"], children=[
        S.obj("Cable", (0, hook_h / 2.0 - 0.1 + cable_h / 2.0), "workshop/Cable", ORDER["cable"]),
    ])
    objs.append(S.obj("Stand", (PARK_X, STAND_Y), "workshop/Trolley", ORDER["stand"], children=[
        S.obj("HookRig", (0, rig_y), children=[hook]),
    ]))
    for i in range(1, 14):
        objs.append(S.obj("Part%d" % i, (PARK_X, HOOK_TOP_WORLD - hang_drop(i)), sprite_of(i), 30 + layer[i]))

    # the control panel with the four direction buttons
    buttons = []
    for name, glyph, up in (("Left", "LeftBtn", "Stop2s"), ("Right", "RightBtn", "Stop2s"),
                            ("Up", "UpBtn", "Stop1s"), ("Down", "DownBtn", "Stop1s")):
        at = L["control"][name]
        b = S.button(name, (at["x"], at["y"]), "workshop/" + glyph, "Bike", up, order=ORDER["panel"] + 1)
        b["behaviours"][0]["TouchDown"] = name
        buttons.append(b)
    objs.append(S.obj("Control", CONTROL_OUT, "workshop/Control", ORDER["panel"], children=buttons))

    # tool buttons, waiting off the left of the view, switched off until they have slid in
    for name, glyph, up in TOOL_BUTTONS:
        b = S.button(name, TOOL_BUTTON_OUT, "workshop/" + glyph, "Bike", up, order=ORDER["toolbtn"])
        b["behaviours"][0]["enabled"] = False
        objs.append(b)
    # the tools: each one's position is its working end (the hammer's: its grip)
    for tool, (at, audio) in TOOLS.items():
        t = L[tool]
        objs.append(S.obj(tool, at, "workshop/" + tool, ORDER["tool"], pivot=t["pivot"],
                          collider={"type": "box2d", "size": t["size"], "centre": [t["centre"][0], t["centre"][1], 0]},
                          audio=audio))

    objs.append(S.obj("Arrow", (0, 0), "common/Arrow", ORDER["arrow"], alpha=0))
    objs.append(S.button("NextBtn", S.NEXT_WAIT, "common/NextBtn", "Bike", "NextScene", order=ORDER["button"]))
    objs.append(S.button("HomeBtn", S.HOME_AT, "common/HomeBtn", "Bike", "home", order=ORDER["button"]))
    objs += S.rewards((0.0, -0.7))
    S.write(8, "workshop", "workshop", objs, points(S))

    # The README's picture: from the stage's start, seven parts and four tool
    # steps on, part 8 lowered on the hook above the half-built bike.
    lines = workshop_lines(parts, hang_drop, L["control"], last=7)
    down, left = [l for l in workshop_lines(parts, hang_drop, L["control"], first=8, last=8) if l.startswith("down")]
    lines += [down, "frames 12", "up", "frames 6", left, "frames 110", "up", "frames 4"]
    with open(os.path.join(S.ROOT, "docs", "screenshots", "08.script"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by tools/scenes/workshop.py: the workshop in mid-play.\n" + "\n".join(lines) + "\n")

    for k, colour in enumerate(COLOURS, 1):
        S.write_script("workshop_%s.txt" % colour.lower(),
                       selection_lines(k) + earlier_stages(S) + workshop_lines(parts, hang_drop, L["control"]))


def selection_lines(k):
    """Through the selection's gate to bike k and into the back-tyre stage."""
    lines = ["# The bike selection: the gate, then bike %d of the carousel." % k,
             "frames 227", "tap GateNextBtn", "frames 20"]
    for _ in range(k - 1):
        lines += ["tap Next", "seconds 0.7"]
    return lines + ["tap Bike%d" % k, "frames 20"]


def earlier_stages(S):
    """The tyre and engine stages as their own scripts play them, without their dumps."""
    import os
    lines = []
    for name in ("backtyre.txt", "fronttyre.txt", "engine.txt"):
        lines.append("# " + name[:-4])
        with open(os.path.join(S.SCRIPTS, name), encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith("#") and not line.startswith("dump"):
                    lines.append(line)
    return lines


def end_offset(tool, step):
    """The tool's working end from its position when it arrives for its step-th
    time: the hammer leaves each step raised, so from its second on it comes
    back turned."""
    import math
    ex, ey = TOOL_ENDS[tool]
    a = math.radians(HAMMER_RAISED if tool == "Hammer" and step > 1 else 0.0)
    return ex * math.cos(a) - ey * math.sin(a), ex * math.sin(a) + ey * math.cos(a)


def frames_for(distance):
    return max(0, int(round(distance / SPEED * 60)))


def workshop_lines(parts, hang_drop, control, first=1, last=13):
    """Holds the direction buttons to bring each part onto its place (down first,
    then left: the part fits the moment it is within reach on both axes), taps
    each tool button and drags the tool onto its zone, with waits long enough for
    every automatic move in between."""
    def at(name):
        return "%s %s" % (round(CONTROL_IN[0] + control[name]["x"], 4), round(CONTROL_IN[1] + control[name]["y"], 4))

    lines = ["# The workshop: panel in, carriage in, buttons on.", "seconds 2.8"]
    steps = {s[0]: s for s in STEPS}
    zone = dict(zones(), **end_zones())
    count = {}
    for i in range(first, last + 1):
        tx, ty = parts[i]
        start_y = HOOK_TOP_WORLD - hang_drop(i)
        lines.append("# part %d" % i)
        down = frames_for(start_y - ty)
        if down > 0:
            lines += ["down " + at("Down"), "frames %d" % down, "up", "frames 6"]
        left = frames_for(WORK_X - tx) + 6
        lines += ["down " + at("Left"), "frames %d" % left, "up", "frames 6"]
        if i in steps:
            _, tool, button = steps[i][:3]
            count[tool] = count.get(tool, 0) + 1
            x0, y0, x1, y1 = zone["%s%d" % (tool, count[tool])]
            # the hammer is brought head first: its face into the square round its
            # spot; the others by their position into their zone
            ex, ey = end_offset(tool, count[tool]) if tool in BY_END else (0.0, 0.0)
            # hook up 1 s, park 1 s, button in 1 s
            lines += ["seconds 3.2", "tap " + button, "seconds 1.2",
                      "drag %s %s %s 24" % (tool, round((x0 + x1) / 2.0 - ex, 4), round((y0 + y1) / 2.0 - ey, 4)),
                      # the work, then the carriage in twice
                      "seconds %s" % round(WORK_SECONDS[tool] + 2.3, 2)]
        elif i < 13:
            lines.append("seconds 4.3")
    if last == 13:
        lines += ["seconds 4.5", "dump done.json", "tap NextBtn", "frames 20"]
    return lines
