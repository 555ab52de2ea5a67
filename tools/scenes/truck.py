"""Generated scene: writes data/scenes/09-truck.json (truck loading) and its play
script tests/play/scripts/truck.txt.  Run by tools/make_stage_scenes.py.

The controller's moves go to the scene's points (points() below); the rest of
the geometry follows from them:

* The crane, the control buttons, the home and next buttons, the loading panel
  and the reward bursts are children of the camera, so they stay in view while
  the camera follows the truck.  Children of the camera sit at local z 10
  (world z 0).
* The carriage "Lift2" rides at local y 2.836755 in "Crane"; the hook hangs from
  "HookMount" on the carriage and travels its local y between -2.126755 (its
  bottom: the bowl then sits exactly on a waiting bike's lifting point) and 0.67.
  A lift centres the carriage at x -3.44 and a set-down at x -0.3308325, so a
  bike is always picked up and set down at the same places in the view; each
  bike waits with its own lifting point under the first, so the three land side
  by side on the deck.
* The camera stops at 6.16 and 2.51 and the truck drives off to 11.41; the
  truck's first three places follow from where each bike is to stand on the
  deck (three slots side by side, see deck_slots), so that slot is under the
  hook at the set-down. Its first place and the camera's also follow from
  where bike 1 waits (under its arrow, x 6.437078).
* Each waiting bike has its own "HookTarget<n>": the hook's ghost where the
  hook takes it, shown by the stage while that bike waits to be fetched.
* A waiting bike's collider is a thin strip along its top, so the hook touches
  it only at the bottom of its travel and the bike hangs the same way each time.
"""

import os

TRUCK_Y = -0.9465871
CARRIAGE_Y = 2.836755
HOOK_BOTTOM, HOOK_TOP, HOOK_CARRY, HOOK_SET = -2.126755, 0.67, 0.46, -0.4
CARRIAGE_OVER_BIKE, CARRIAGE_OVER_TRUCK = -3.44, -0.3308325
CAMERA_AT = [6.16, 2.51]            # the camera's two stops
TRUCK_OFF = 11.41                   # the truck's last stop, off the view
BIKE1_ARROW = (6.437078, -0.9178604)
BIKE23_ARROW_Y = -0.6625744
BIKE_ARROWS = [BIKE1_ARROW, (3.116592, BIKE23_ARROW_Y), (-0.31, BIKE23_ARROW_Y)]  # once the camera is there
TRUCK_ARROWS = [(10.31237, 0.4939567), (6.5, 0.5093616), (3.179514, 0.3265663)]  # the deck, bike n on the hook
CARRIAGE_RIGHT, CARRIAGE_LEFT = -0.21, -3.79   # the carriage's travel under the buttons
CONTROL_AWAY = (10, -2.12)          # the buttons out of view as the truck leaves

CRANE_X, CRANE_Y = 0.507, -0.35     # "Crane" in the camera
HEADBOARD = 0.12                    # the deck's front taken by the headboard
BIKE_SCALE = 0.64                   # the bikes drawn for the repair bay, smaller here: three fit the deck
BUTTON_Y = -2.6
HOME_AT = (-4.55, 2.35)



def deck_slots(L):
    """Each bike's centre on the deck (truck's x), side by side from the deck's
    rear: bike 2, bike 1, bike 3. In that order every slot comes under the hook
    with the truck's rear clear of the bike waiting on the road."""
    w, gap = L["bikeWidth"], 0.05
    rear = L["truckDeckLeft"] + 0.02 + w / 2.0
    at = {2: rear, 1: rear + w + gap, 3: rear + 2 * (w + gap)}
    assert at[3] + w / 2.0 <= L["truckDeckRight"] - HEADBOARD, "the bikes do not fit the deck"
    return [round(at[n], 4) for n in (1, 2, 3)]


def truck_stops(L, cams):
    """Where the truck stands for bike n's set-down (n 1 to 3): its slot under the
    hook with the camera at cams[n - 1]; then the drive off."""
    slots = deck_slots(L)
    drop_x = CRANE_X + CARRIAGE_OVER_TRUCK
    at = [round(cams[n] + drop_x - L["bikeLift"][n]["x"] - slots[n], 4) for n in range(3)]
    # the truck's rear stays right of the bike waiting at the pick-up place
    pick_x = CRANE_X + CARRIAGE_OVER_BIKE
    for n in range(3):
        assert at[n] - cams[n] + L["truckDeckLeft"] > pick_x + L["bikeWidth"] / 2.0, "truck over a waiting bike"
    return at + [TRUCK_OFF]


def points(S, L, cams):
    stops = truck_stops(L, cams)
    deck = L["truckDeckTop"]
    p = {"HookTop": (0, HOOK_TOP), "HookBottom": (0, HOOK_BOTTOM),
         "CarriageRight": (CARRIAGE_RIGHT, CARRIAGE_Y), "CarriageLeft": (CARRIAGE_LEFT, CARRIAGE_Y),
         "CarriageOverBike": (CARRIAGE_OVER_BIKE, CARRIAGE_Y), "CarriageOverTruck": (CARRIAGE_OVER_TRUCK, CARRIAGE_Y),
         "HookCarry": (0, HOOK_CARRY), "HookSetDown": (0, HOOK_SET), "ControlAway": CONTROL_AWAY,
         "NextRest": S.NEXT_REST}
    for n in range(1, 4):
        p["TruckStop%d" % n] = (stops[n], TRUCK_Y)
        p["BikeArrow%d" % n] = BIKE_ARROWS[n - 1]
        p["TruckArrow%d" % n] = TRUCK_ARROWS[n - 1]
    for n in range(1, 3):
        p["View%d" % n] = (CAMERA_AT[n - 1], 0)
    # the truck's ends, in its own space: over them the hook goes no lower than
    # where it sets a bike down
    p["TruckRear"], p["TruckFront"] = (L["truckDeckLeft"], deck), (L["truckBonnetX"] + 0.9, deck)
    return p

def bike_layout(S):
    """The art's bike measures at the size the bikes have in this scene."""
    L = dict(S.LAYOUTS["truckYard"])
    # the drawn bike, wheel to wheel, is about four fifths of its picture
    L["bikeWidth"] = round(0.8 * S.size("truck/DamagedBlue")[0] * BIKE_SCALE, 4)
    L["bikeWheelBottom"] = L["bikeWheelBottom"] * BIKE_SCALE
    L["bikeLift"] = [{"x": b["x"] * BIKE_SCALE, "top": b["top"] * BIKE_SCALE} for b in L["bikeLift"]]
    return L


def make(S):
    L = bike_layout(S)
    # the waiting bikes stand where the truck's wheels touch the road
    BIKE_GROUND = round(TRUCK_Y + L["truckWheels"][0]["y"] - L["truckWheelRadius"], 4)
    hook_mount = BIKE_GROUND - L["bikeWheelBottom"] + L["bikeLift"][2]["top"] - L["hookCatchY"] \
        - (CRANE_Y + CARRIAGE_Y + HOOK_BOTTOM)
    # Where the hook's x lies in the view when a lift or a set-down starts.
    pick_x = CRANE_X + CARRIAGE_OVER_BIKE
    drop_x = CRANE_X + CARRIAGE_OVER_TRUCK
    bike_y = BIKE_GROUND - L["bikeWheelBottom"]

    # Each bike waits so that its lifting point is under the hook's pick-up place
    # with the camera where it will be then; bike 1 under its arrow fixes the
    # camera's first place.
    lift = [L["bikeLift"][i]["x"] for i in range(3)]
    cam0 = BIKE1_ARROW[0] - (pick_x - lift[0])
    cams = [cam0] + CAMERA_AT
    bikes_x = [cams[i] + pick_x - lift[i] for i in range(3)]
    # Bike n lands at drop_x - lift[n] in the view; the truck then stands where
    # that is its place on the deck. Bikes 2 and 3 land with the truck at its
    # first and second stop, bike 1 fixes where the truck starts.
    truck0 = truck_stops(L, cams)[0]

    def cam_child(o, x, y):
        o["position"] = S.pos(x, y, 10)
        return o

    def direction(name, x, sprite, down, up):
        b = S.button(name, (x, BUTTON_Y), "truck/" + sprite, "DamagePart", up, order=50, box3d=True)
        b["behaviours"][0]["TouchDown"] = down
        b["behaviours"][0]["buttonDownSound"] = "Crane"
        return cam_child(b, x, BUTTON_Y)

    w, h = S.size("truck/Hook")
    hook = S.obj("Hook", (0, HOOK_CARRY), "truck/Hook", 46,
                 collider={"type": "box2d", "size": [0.34, 0.26], "centre": [0, round(L["hookCatchY"] + 0.06, 3)],
                           "trigger": True},
                 behaviours=[{"type": "CraneColl"}],
                 children=[S.obj("Cable", (0, L["hookEyeY"] + S.size("truck/Cable")[1] / 2), "truck/Cable", 41)])
    crane = S.obj("Crane", children=[
        S.obj("Lift2", (-1.8, CARRIAGE_Y), "truck/Carriage", 44, children=[
            S.obj("HookMount", (0, hook_mount), children=[hook]),
        ]),
    ])
    cam_child(crane, CRANE_X, CRANE_Y)
    rail = cam_child(S.obj("CraneRail", None, "truck/Rail", 43), 0, 2.72)

    deck = L["truckDeckTop"]
    dl, dr = L["truckDeckLeft"], L["truckDeckRight"]
    wheels = L["truckWheels"]
    # The hook touches the truck above its deck, from just behind a waiting
    # bike's reach to the headboard, up to the carrying height and more.
    col_l, col_r, col_top = dl + 1.08, dr - 0.05, 2.85
    truck = S.obj("Truck", (truck0, TRUCK_Y), "truck/Truck", 20,
                  collider={"type": "box2d", "size": [round(col_r - col_l, 3), round(col_top - deck, 3)],
                            "centre": [round((col_l + col_r) / 2, 3), round((col_top + deck) / 2, 3)]},
                  audio={"clip": "Truck"},
                  children=[
                      S.obj("Tyre1", (wheels[0]["x"], wheels[0]["y"]), "truck/TruckWheel", 22),
                      S.obj("Tyre2", (wheels[1]["x"], wheels[1]["y"]), "truck/TruckWheel", 22),
                      S.obj("Beacon", (L["truckCab"]["x"], L["truckCab"]["top"] + 0.1), "truck/Beacon", 19),
                      S.obj("Exhaust", (dr + 0.02, deck + 0.55), "truck/Exhaust", 18),
                      S.obj("Mirror", (L["truckCab"]["x"] + 0.8, deck + 0.1), "truck/Mirror", 21),
                  ])

    objects = [S.camera(), S.obj("Background", (6.0, 0, 5), "bg/Yard", -100)]
    objects[0]["position"] = S.pos(cam0, 0, -10)
    objects[0]["children"] = [
        crane, rail,
        cam_child(S.obj("Control", children=[
            direction("Left", -4.75, "BtnLeft", "Left", "Stop2s"),
            direction("Right", -3.85, "BtnRight", "Right", "Stop2s"),
            direction("Down", 3.85, "BtnDown", "Down", "Stop1s"),
            direction("Up", 4.75, "BtnUp", "Up", "Stop1s"),
        ]), 0, 0),
        cam_child(S.button("HomeBtn", HOME_AT, "common/HomeBtn", "DamagePart", "home", order=50), *HOME_AT),
        cam_child(S.button("NextBtn", S.NEXT_WAIT, "common/NextBtn", "DamagePart", "NextScene", order=50),
                  *S.NEXT_WAIT),
    ]
    for o in S.rewards((drop_x, 0.3)):
        if "particles" in o:
            cam_child(o, o["position"][0], o["position"][1])
        objects[0]["children"].append(o)
    panel = S.loading_panel("DamagePart")
    panel["position"] = S.pos(0, 0, 9)
    objects[0]["children"].append(panel)

    objects.append(S.obj("DamagePart", behaviours=[dict({"type": "DamageBike"}, **S.gate_fields())]))
    objects.append(truck)
    colours = ["Blue", "Green", "Red"]
    for i in range(3):
        lp = L["bikeLift"][i]
        # the strip the hook's bowl meets: the bike's top, a little either side of
        # its lifting point
        # (in the bike's own, unscaled space)
        strip = {"type": "box2d", "size": [1.1, 0.1],
                 "centre": [round(lp["x"] * 0.4 / BIKE_SCALE, 3), round((lp["top"] - 0.04) / BIKE_SCALE, 3)]}
        # the hook's ghost where the hook's bowl takes the bike
        # (under a holder that undoes the bike's scale, so the ghost is the hook's size)
        ghost = S.obj("HookTargetAt%d" % (i + 1), (round(lp["x"] / BIKE_SCALE, 4),
                                                    round((lp["top"] - L["hookCatchY"]) / BIKE_SCALE, 4)),
                      scale=round(1 / BIKE_SCALE, 4), children=[
                          S.obj("HookTarget%d" % (i + 1), (0, 0), "truck/HookGhost", 45, alpha=0,
                                behaviours=[{"type": "ScaleBtnEffect"}])])
        objects.append(S.obj("DamagedBike%d" % (i + 1), (bikes_x[i], bike_y), "truck/Damaged" + colours[i], 30 - i,
                             scale=BIKE_SCALE, collider=strip, tag="Bikes", children=[ghost]))
    objects.append(S.obj("Arrow", BIKE1_ARROW, "common/Arrow", 60, alpha=0))
    S.write(9, "truck", "truck loading", objects, points(S, L, cams))

    # The play script: through the gate, then each bike: over it, down onto it,
    # over the truck once the lift is done, and wait for the departure.  The
    # buttons are held by pressing where they are in the view.
    press = {n: (x, BUTTON_Y) for n, x in [("Left", -4.75), ("Right", -3.85), ("Down", 3.85), ("Up", 4.75)]}
    lines = list(S.GATE_SCRIPT)
    carriage_x = -1.8
    speed = 55.0 / 60.0                                     # units per second at 60 fps
    for n in range(3):
        cam = cams[n]

        def hold(name, seconds, cam=cam):
            x, y = press[name]
            return ["# hold %s" % name, "down %s %s" % (S.r(cam + x), S.r(y)),
                    "seconds %s" % S.r(seconds), "up", "frames 2"]
        # to the pick-up place, a little past it so the hook is over the bike
        target = CARRIAGE_OVER_BIKE + 0.05
        lines += hold("Left", abs(carriage_x - target) / speed + 0.1)
        lines += hold("Down", (HOOK_CARRY - HOOK_BOTTOM) / speed + 0.3)
        lines += ["seconds 3.3", "dump lifted%d.json" % (n + 1)]
        lines += hold("Right", abs(CARRIAGE_OVER_BIKE - CARRIAGE_OVER_TRUCK) / speed + 0.1)
        lines += ["seconds 2.4", "dump landed%d.json" % (n + 1), "seconds 3.4"]
        carriage_x = CARRIAGE_OVER_TRUCK
    lines += ["seconds 1.5", "dump done.json"]
    S.write_script("truck.txt", lines + ["tap NextBtn", "frames 20"])

    # The README's screenshot: the first bike on its way to the truck.
    shot = lines[:lines.index("dump lifted1.json")]
    shot = [l for l in shot if not l.startswith("dump ")]
    right = ["down %s %s" % (S.r(cam0 + press["Right"][0]), S.r(BUTTON_Y)), "seconds 0.9", "up", "frames 2"]
    with open(os.path.join(S.ROOT, "docs", "screenshots", "09.script"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by tools/scenes/truck.py: through the gate, the first bike lifted and carried.\n")
        f.write("\n".join(shot + right) + "\n")
    return {"camera": cams, "bikes": bikes_x, "truck0": truck0, "hookMount": hook_mount}
