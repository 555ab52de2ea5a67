"""Generates data/scenes/02-repair.json and tests/play/scripts/repair.txt.

Run through tools/make_stage_scenes.py (make(S), S being that module).

The stage moves the hook, the tables and the camera to the scene's points (in
their local space), all written here; this file puts everything else round them:
- the hook hangs from the rig "Crane" at CRANE, so that where it waits
  (HOOK_REST) it lies just under the arrow that prompts for it;
- each bike waits exactly as high above its table's top as the hook lowers it
  (the pick-up height less the set-down height), so it lands on the table, and
  carries a lifting eye where the hook's tip takes it;
- the tables wait low, where their arrows point, and rise into place, each on
  a piston that stays behind it."""

CRANE = (-5.02, -2.69)
RAIL_Y = 2.78                         # the runway's middle
HOOK_REST = (3.734386, 3.383264)
HOOK_TIP = -0.2                       # below the hook's pivot (art layout bayHook)
TABLE_UP_Y = -2.238925                # where the stage raises every table
TABLE_WAIT_Y = -2.55
TABLE_TOP = 0.28                      # the table's mat above its pivot
TABLES = [1.303875, 6.2, 11.13]
# the damaged bikes the truck brought; their wheels touch the picture's bottom edge
BIKE_SPRITE = "truck/Damaged%s"
BIKE_SCALE = 1.4
# bike, colour, x where it waits, hook place (local) that picks it up and sets it down, sorting order
BIKES = [
    ("Bike3", "Red", -3.0, (2.419701, 2.416052), 1.99, 10),
    ("Bike2", "Green", -2.35, (2.264779, 2.486231), 2.12, 12),
    ("Bike1", "Blue", -2.85, (2.264779, 2.486231), 2.190842, 14),
]
NEXT_WAIT = (18.0, -1.49251)
NEXT_REST = (12.88, NEXT_WAIT[1])     # in view once the camera is over the third table
BAY_CENTRE_X = 5.3335
REST_ARROW = (-1.331103, 1.717881)    # over the hook at rest
TABLE_ARROW_Y = -1.695856
# per round (bike of BIKES, table of TABLES): where the hook lifts the bike to,
# carries it to (and in how many seconds the stage takes it), the arrows over the
# table and the hook, the camera's view (x) while over the table, and where the
# hook goes back to
ROUNDS = [
    dict(lift=(3.915911, 3.057285), carry=(6.54, 3.057285), table_arrow_x=1.197473,
         hook_arrow=(1.515311, 1.455882), view=0, down_x=6.54, back=HOOK_REST),
    dict(lift=(3.679364, 3.4276), carry=(10.98699, 3.192406), table_arrow_x=6.29,
         hook_arrow=(5.975294, 1.557579), view=4.58, down_x=10.98699, back=HOOK_REST),
    dict(lift=(3.679364, 3.4276), carry=(16.02564, 3.440521), table_arrow_x=11.14,
         hook_arrow=(11.01741, 1.705387), view=9.52, down_x=16.04487, back=(16.02564, 3.440521)),
]


def points():
    p = {"RestArrow": REST_ARROW, "NextRest": NEXT_REST}
    for n, (r, bike, table_x) in enumerate(zip(ROUNDS, BIKES, TABLES), 1):
        p["Pick%d" % n] = bike[3]
        p["Lift%d" % n] = r["lift"]
        p["Carry%d" % n] = r["carry"]
        p["Down%d" % n] = (r["down_x"], bike[4])
        p["Back%d" % n] = r["back"]
        p["TableUp%d" % n] = (table_x, TABLE_UP_Y)
        p["TableArrow%d" % n] = (r["table_arrow_x"], TABLE_ARROW_Y)
        p["HookArrow%d" % n] = r["hook_arrow"]
        p["View%d" % n] = (r["view"], 0)
    return p


def rail(S):
    """The ceiling runway: its beams end to end, a joint over every join and at
    both ends (the beams' ends lie under them)."""
    L = S.LAYOUTS["bayRail"]
    n, length = L["pieces"], L["length"]
    piece = length / n
    left = BAY_CENTRE_X - length / 2.0
    kids = [S.obj("RailBeam%d" % (i + 1), (left + piece * (i + 0.5) - BAY_CENTRE_X, 0), "repair/RailBeam", 22)
            for i in range(n)]
    kids += [S.obj("RailJoint%d" % (i + 1), (left + piece * i - BAY_CENTRE_X, 0), "repair/RailJoint", 23)
             for i in range(n + 1)]
    return S.obj("Rail", (BAY_CENTRE_X, RAIL_Y), children=kids)


def make(S):
    table_top = TABLE_UP_Y + TABLE_TOP
    bikes = []
    for name, colour, x, pick, down, order in BIKES:
        half_h = S.size(BIKE_SPRITE % colour)[1] * BIKE_SCALE / 2.0
        y = table_top + (pick[1] - down) + half_h
        tip = (CRANE[0] + pick[0], CRANE[1] + pick[1] + HOOK_TIP)
        eye = ((tip[0] - x) / BIKE_SCALE, (tip[1] - y) / BIKE_SCALE)
        bike = S.obj(name, (x, y), BIKE_SPRITE % colour, order, scale=BIKE_SCALE,
                     children=[S.obj("LiftEye", eye, "repair/LiftEye", order + 1)])
        bikes.append(bike)

    hook = S.obj("Hook", HOOK_REST, "repair/BayHook", 20,
                 collider={"type": "box2d", "size": [1.0, 1.0]},
                 # no press scale: a bike taken while the hook were scaled up would keep the
                 # smaller size when it is back to normal
                 behaviours=[dict({"type": "VornButton", "TouchDown": "Hook1Pick", "targetObject": "Repair",
                                   "targetScale": 1.0}, **S.BUTTON_SOUNDS)],
                 children=[S.obj("Cable", (0, 0.34 + 2.0), "repair/Cable", 18)])

    tables, lifts = [], []
    for n, x in enumerate(TABLES, 1):
        w, h = S.size("repair/Table%d" % n)
        tables.append(S.obj("Table%d" % n, (x, TABLE_WAIT_Y), "repair/Table%d" % n, 5,
                            collider={"type": "box2d", "size": [3.0, 0.9]},
                            behaviours=[dict({"type": "VornButton", "TouchDown": "Table%dM" % n,
                                              "targetObject": "Repair"}, **S.BUTTON_SOUNDS)]))
        # its base plate on the floor just inside the view's bottom edge
        lifts.append(S.obj("Lift%d" % n, (x, -2.57), "repair/Lift", 3))

    # What stays in view while the camera pans rides on the camera: the home
    # button and the reward bursts (the camera sits at z -10, they at z 0).
    home = S.button("HomeBtn", S.HOME_AT, "common/HomeBtn", "Repair", "home", order=30)
    rewards = S.rewards((0, 0.2))
    for o in [home] + rewards:
        if "position" in o:
            o["position"][2] = 10
        else:
            o["position"] = [0, 0, 10]
    cam = S.camera()
    cam["children"] = [home] + rewards

    objects = [
        cam,
        S.obj("Background", (BAY_CENTRE_X, 0, 5), "repair/Bay", -100),
        S.obj("Repair", behaviours=[{"type": "Repair"}]),
        rail(S),
        S.obj("Crane", CRANE, children=[hook]),
        S.obj("Repairing"),
    ] + lifts + tables + bikes + [
        S.obj("Arrow", REST_ARROW, "common/Arrow", 40, alpha=0),
        S.button("NextBtn", NEXT_WAIT, "common/NextBtn", "Repair", "NextScene"),
    ]
    S.write(2, "repair", "repair bay", objects, points())

    # Each press, then the moves it starts until the next prompt, and a little;
    # the state is dumped at each of the nine places the chain waits for a press.
    script = ["seconds 0.6"]
    steps = [("Hook", 4.3), ("Table1", 2.3), ("Hook", 2.3), ("Hook", 4.3), ("Table2", 2.3),
             ("Hook", 2.3), ("Hook", 3.3), ("Table3", 2.3), ("Hook", 3.5)]
    for n, (target, wait) in enumerate(steps, 1):
        script += ["dump wait%d.json" % n, "tap %s" % target, "seconds %s" % wait]
    script += ["dump done.json", "tap NextBtn", "frames 20"]
    S.write_script("repair.txt", script)
