"""Generates data/scenes/00-home.json and the home scene's play scripts
(tests/play/scripts/home_*.txt). Run through tools/make_stage_scenes.py
(make(S), S being that module).

The scene, from back to front: the background layers (the sky, clouds that
scroll through their material, hills that slide and jump back one period, the
ground in front); the menu panel "MainMenu", waiting one screen above the view
and carrying the logo screen one screen below itself (so the logo fills the
view), the title and the two big buttons; the small round buttons; the consent
panel (z -1, in front of the menu, swallowing its presses until answered);
the privacy panel; the exit dialog waiting at x 10; the parents' corner.
When the hat has landed the panel moves down into place: the logo slides out
below and the menu comes in from above.
"""
import math

VIEW_W, VIEW_H = 10.667, 6.0
MENU_WAIT = (0, 6.0)          # the menu panel, one screen above the view
TITLE_REST = (0, 1.22)        # where the entrance brings them
PLAY_REST = (-0.3008382, -0.4878074)
RATE_REST = (2.07, -1.52)
EXIT_WAIT = (10.0, 0.0)
GARAGE_DOOR = (-3.433, -0.925)  # over the door of the front layer's garage
# The garage's three rows of eight bikes, standing on the inside's shelves.
GARAGE_ROWS_Y = (1.48, 0.18, -1.12)
GARAGE_FIRST_X, GARAGE_GAP_X = -3.85, 1.1
GARAGE_BIKE_SCALE = 0.3
STORE_URL = "https://play.google.com/store/apps/details?id=com.motogarage.kids"
WEBSITE_URL = "https://www.motogarage.example/"


def text_obj(name, row, order, key=None):
    """A text object of the art's layout "texts" (or a label's place): its key
    in the language files, its box and its letters' size."""
    t = {"key": key or row["key"], "box": [row["w"], row["h"]], "size": row["size"], "order": order}
    for k in ("colour", "outline", "align"):
        if k in row:
            t[k] = row[k]
    return {"name": name, "position": [row.get("x", 0.0), row["y"], 0], "text": t}


def make(S):
    size = S.size
    L = S.LAYOUTS

    def texts(panel, order):
        """The card's words, each an object named after the card and its key."""
        out = [text_obj(panel + "." + row["key"].split(".")[1], row, order) for row in L["texts"][panel]]
        for o in out:
            if o["text"]["key"] == "corner.notKept":
                o["active"] = False  # until a switch could not be kept
        return out

    def labelled(button, key):
        """The button's label as its child, on the middle of its face."""
        sprite = button["sprite"]["sprite"]
        row = dict(L["labels"][sprite], colour="#ffffff", outline="#2b2d42")
        button.setdefault("children", []).append(
            text_obj(button["name"] + "Label", row, button["sprite"]["order"] + 1, key))
        return button

    def box3d(sprite):
        w, h = size(sprite)
        return {"type": "box3d", "size": [w, h, 0.2]}

    def local_of(world):
        return (world[0] - MENU_WAIT[0], world[1] - MENU_WAIT[1])

    period = L["homeBackground"]["hillsPeriod"]
    background = [
        S.obj("HomeSky", (0, 0, 5), "home/Sky", -110),
        S.obj("HomeClouds", (0, 1.75, 4.9), "home/Clouds", -108,
              behaviours=[{"type": "bgScrollling", "speed": 0.015}]),
        # two periods wide, its left edge on the view's: sliding one period left
        # keeps the view covered, and the jump back lands on the same picture
        S.obj("HomeHills", (L["homeBackground"]["hillsWidth"] / 2 - VIEW_W / 2, -0.25, 4.8), "home/Hills", -106,
              behaviours=[{"type": "Done_BGScroller", "scrollSpeed": 0.3, "tileSizeZ": period}]),
        # flies in from the left at a gentle speed and is gone after half a minute
        S.obj("HomePlane", (-6.2, 2.3, 4.85), "home/Plane", -107,
              behaviours=[{"type": "ScrollScript", "speed": [0.4, 0, 0], "direction": [1, 0, 0]}]),
        S.obj("HomeFront", (0, 0, 4.7), "home/Front", -104),
        S.obj("collision", (-3.6, -0.2, 0), particles={"sprite": "common/Confetti2", "order": 40, "count": 18}),
        S.obj("partical1", (3.9, 0.4, 0), particles={"sprite": "common/Spark", "order": 40, "count": 18}),
    ]
    # the material is named in the sprite, so every user scrolls together
    background[1]["sprite"]["material"] = "HomeClouds"

    # the three words in a row, centred, their pictures a little apart
    names = ["Tovi", "Zep", "Brannik"]
    widths = [size("home/" + n)[0] for n in names]
    gap = -0.1
    x = -(sum(widths) + gap * (len(names) - 1)) / 2
    words = []
    for n, w in zip(names, widths):
        words.append((n, x + w / 2))
        x += w + gap
    hat_frames = ["Hat%d" % i for i in range(1, L["homeLogo"]["frames"] + 1)]
    logo_screen = S.obj(
        "LogoScreen", (0, -MENU_WAIT[1], -3), "home/LogoBack", 500, collider=box3d("home/LogoBack"),
        children=[S.obj(name, (x, -0.55, -0.1), "home/" + name, 510, scale=0) for name, x in words] + [
            S.obj("HatAnim", (0, 1.2, -0.1), "home/Hat1", 511,
                  animator={"frames": hat_frames, "fps": L["homeLogo"]["fps"], "loop": False})])

    def menu_button(name, local, sprite, action, order=220):
        b = S.button(name, local, sprite, "MenuObj", action, order=order)
        return b

    # off screen until the entrance: the title above, the buttons left and right
    main_menu = S.obj("MainMenu", (MENU_WAIT[0], MENU_WAIT[1], 0), children=[
        logo_screen,
        S.obj("Title", (0, 4.6), "home/Title", 215),
        menu_button("Play", (-8.0, PLAY_REST[1]), "home/PlayBig", "Play", 230),
        menu_button("rate", (8.0, RATE_REST[1]), "home/RateBig", "rate", 225),
    ])

    small = [
        S.button("privacybtn", (4.72, 2.42), "common/PrivacyBtn", "MenuObj", "privacyBtn", order=220),
        S.button("webBtn", (3.8, 2.42), "home/WebBtn", "MenuObj", "weblink", order=220),
        S.button("CornerBtn", (-4.72, 2.42), "home/CornerBtn", "CornerObj", "OpenCorner", order=220),
        # the door of the garage drawn in the front layer
        S.button("GarageBtn", (GARAGE_DOOR[0], GARAGE_DOOR[1], 4.6), "home/GarageDoor", "GarageObj", "OpenGarage",
                 order=-103),
    ]

    controllers = [
        S.obj("Logo", behaviours=[{"type": "Logo", "playAtLaunch": True}]),
        S.obj("MenuObj", behaviours=[
            {"type": "MainMenu", "privacyBtnCheck": "ConsentPanel", "storeUrl": STORE_URL,
             "websiteUrl": WEBSITE_URL},
            {"type": "ConcentAndPolicy", "consentPanel": "ConsentPanel", "privacyPanel": "PrivacyPanel"}]),
        S.obj("CornerObj", behaviours=[{"type": "ParentsCorner", "panel": "ParentsPanel"}]),
        S.obj("GarageObj", behaviours=[{"type": "Garage", "panel": "GaragePanel"}]),
        S.obj("BgSound", audio={"clip": "Music", "loop": True, "volume": 0.8},
              behaviours=[{"type": "BgSoundController"}]),
        S.obj("Ads", behaviours=[{
            "type": "MobAdsNetwork", "BannerID": "test-banner", "RewardedVideoId": "test-rewarded",
            "InterstitialIds": ["test-interstitial-1", "test-interstitial-2", "test-interstitial-3"],
            "PackageName": "com.motogarage.kids", "bannerUsed": True, "intersitialUsed": True,
            "rewardedAdUsed": True}]),
    ]

    c = L["consent"]
    consent = S.obj("ConsentPanel", (0, 0, -1), "home/ConsentPanel", 300, collider=box3d("home/ConsentPanel"),
                    children=texts("ConsentPanel", 305) + [
                        labelled(S.button("OkBtn", (c["ok"]["x"] - 1.2, c["ok"]["y"]), "home/OkBtn", "MenuObj",
                                          "okBtn", order=310, z=-0.5, box3d=True), "button.ok"),
                        labelled(S.button("PrivacyInfo", (c["privacy"]["x"], c["privacy"]["y"]), "home/PrivacyBtn",
                                          "MenuObj", "ShowPrivacy", order=310, z=-0.5, box3d=True), "button.privacy"),
                        labelled(S.button("NoBtn", (c["no"]["x"] + 1.2, c["no"]["y"]), "home/NoBtn", "MenuObj",
                                          "Decline", order=310, z=-0.5, box3d=True), "button.no"),
                    ])
    privacy = S.obj("PrivacyPanel", (0, 0, -2), "home/PrivacyPanel", 350, active=False,
                    collider=box3d("home/PrivacyPanel"), children=texts("PrivacyPanel", 355) + [
                        labelled(S.button("PrivacyOk", (0, -1.62), "home/PrivacyOk", "MenuObj", "PrivacyOkay",
                                          order=360, z=-0.5, box3d=True), "button.ok")])
    exit_dialog = S.obj("ExitDialog", (EXIT_WAIT[0], EXIT_WAIT[1], 0), behaviours=[{"type": "ExitDialog"}],
                        children=[
                            S.obj("ExitCard", (0, 0, -0.3), "home/ExitCard", 700, collider=box3d("home/ExitCard"),
                                  children=texts("ExitCard", 705)),
                            labelled(S.button("YesBtn", (-1.4, -1.0), "home/YesBtn", "ExitDialog", "BtnYes",
                                              order=710, z=-0.6, box3d=True), "button.yes"),
                            labelled(S.button("NoExit", (1.4, -1.0), "home/NoExit", "ExitDialog", "BtnNo",
                                              order=710, z=-0.6, box3d=True), "button.no"),
                        ])
    k = L["corner"]

    def switch(name, row, toggle, on):
        """A switch of the corner with its word (on or off) beside the knob."""
        sw = S.button(name, (k[row]["x"], k[row]["y"]), "home/Switch" + ("On" if on else "Off"), "CornerObj",
                      toggle, order=610, z=-0.5, box3d=True)
        word = k["switchWord"]
        sw["children"] = []
        for state in ("on", "off"):
            t = text_obj(name + state.capitalize(), {"x": word[state], "y": 0.0, "w": word["w"],
                                                     "h": round(word["size"] * 1.2, 3), "size": word["size"],
                                                     "colour": "#ffffff", "outline": "#2b2d42"}, 611, "switch." + state)
            t["active"] = (state == "on") == on
            sw["children"].append(t)
        return sw
    corner = S.obj("ParentsPanel", (0, 0, -2.5), "home/CornerPanel", 600, active=False,
                   collider=box3d("home/CornerPanel"), children=texts("ParentsPanel", 605) + [
                       switch("SoundSwitch", "sound", "SoundToggle", True),
                       switch("HelpSwitch", "help", "HelpToggle", False),
                       switch("TapSwitch", "tap", "TapToggle", False),
                       labelled(S.button("GarageEmptyBtn", (k["garage"]["x"], k["garage"]["y"]), "home/GarageEmptyBtn",
                                         "CornerObj", "AskEmptyGarage", order=610, z=-0.5, box3d=True), "button.empty"),
                       labelled(S.button("LanguageSwitch", (k["language"]["x"], k["language"]["y"]),
                                         "home/LanguageBtn", "CornerObj", "LanguageToggle", order=610, z=-0.5,
                                         box3d=True), "language.name"),
                       labelled(S.button("CornerDone", (k["done"]["x"], k["done"]["y"]), "home/CornerDone",
                                         "CornerObj", "CloseCorner", order=610, z=-0.5, box3d=True), "button.done"),
                   ])
    # The question before the garage is emptied, over the whole corner.
    confirm = S.obj("GarageConfirm", (0, 0, -3.2), "home/GarageConfirm", 650, active=False,
                    collider=box3d("home/GarageConfirm"), children=[
                        S.obj("GarageConfirmShade", (0, 0, 0.1), "gate/Shade", 645,
                              collider={"type": "box3d", "size": [40, 20, 0.2]})] + texts("GarageConfirm", 655) + [
                        labelled(S.button("ConfirmYes", (-1.4, -0.95), "home/ConfirmYes", "CornerObj", "EmptyGarage",
                                          order=660, z=-0.5, box3d=True), "button.yes"),
                        labelled(S.button("ConfirmNo", (1.4, -0.95), "home/ConfirmNo", "CornerObj", "KeepGarage",
                                          order=660, z=-0.5, box3d=True), "button.no"),
                    ])

    # The child's garage: in front of the menu, its shutter in front of all of it.
    bikes = []
    for i in range(24):
        row, col = divmod(i, 8)
        b = S.button("GarageBike%d" % (i + 1), (GARAGE_FIRST_X + GARAGE_GAP_X * col, GARAGE_ROWS_Y[row]),
                     "built/PinkBike", "GarageObj", "RideBike", order=570, number=i + 1, z=-0.3)
        b["scale"] = [GARAGE_BIKE_SCALE, GARAGE_BIKE_SCALE, 1]
        b["audio"] = {"clip": "Engine"}
        bikes.append(b)
    garage_panel = S.obj("GaragePanel", (0, 0, -2.2), "home/GarageInside", 560, active=False,
                         collider=box3d("home/GarageInside"), children=bikes + [
                             S.obj("GarageGhost", (0, 0.18, -0.2), "bikes/FrameBlue", 565, alpha=0.5, scale=0.5),
                             S.button("GarageClose", (4.75, 2.45), "home/GarageClose", "GarageObj", "CloseGarage",
                                      order=590, z=-0.6, box3d=True),
                             S.obj("GarageShutter", (0, 0, -0.8), "home/GarageShutter", 580,
                                   collider=box3d("home/GarageShutter"), audio={"clip": "Shutter"}),
                             S.obj("GarageVoice", audio={}),
                         ])

    objects = [S.camera()] + background + controllers + [main_menu] + small + [consent, privacy, exit_dialog,
                                                                               corner, confirm, garage_panel]
    S.write(0, "home", "home", objects)
    scripts(S)


# --------------------------------------------------------------------------
# Play scripts (60 frames a second). The logo takes 1.5 s of words, 1 s of hat
# and 1 s of slide; the entrance that follows puts the title down after 1.5 s
# and the buttons in place after 1.3 s more. A tap's message follows the
# button's own press feedback, some six frames later.
# --------------------------------------------------------------------------
MENU_READY = 6.6           # the second entrance has brought the buttons in


def scripts(S):
    S.write_script("home_first_run.txt", [
        "# A first launch: the logo, then the menu under the consent panel.",
        "seconds 0.75",
        "dump logo_words.json",
        "seconds 2.85",
        "dump logo_done.json",
        "seconds 1",
        "dump menu_coming.json",
        "# The back key does nothing while the panel waits for an answer.",
        "back",
        "seconds 1",
        "dump back_ignored.json",
        "# OK is a grown-up's answer: the gate comes first, and the back key closes it.",
        "tap OkBtn",
        "frames 10",
        "dump gate_open.json",
        "back",
        "frames 2",
        "dump gate_closed.json",
        "# NO is the safe answer, taken at once.",
        "tap NoBtn",
        "frames 10",
        "dump answered.json",
        "seconds 2.5",
        "back",
        "seconds 0.5",
        "dump exit_open.json",
        "tap NoExit",
        "seconds 0.5",
        "dump exit_closed.json",
        "back",
        "seconds 0.5",
        "tap YesBtn",
        "# The game quits here: the lines below never run.",
        "frames 600",
        "dump never.json",
    ])
    S.write_script("home_second_run.txt", [
        "# The same settings file again: no consent panel, the menu and the back key at once.",
        "seconds %s" % MENU_READY,
        "dump menu.json",
        "back",
        "seconds 0.5",
        "dump exit_open.json",
    ])
    S.write_script("home_quick_play.txt", [
        "# NO, and Play at once: the answer is kept although the banner never came.",
        "seconds %s" % MENU_READY,
        "tap NoBtn",
        "frames 10",
        "tap Play",
        "frames 12",
        "dump left.json",
    ])
    S.write_script("home_decline.txt", [
        "# No: answered without personalised adverts; home again, the 0 stays.",
        "seconds %s" % MENU_READY,
        "tap NoBtn",
        "seconds 2",
        "dump declined.json",
        "tap Play",
        "seconds 4",
        "tap GateNextBtn",
        "frames 20",
        "tap Next",
        "seconds 0.7",
        "tap Bike2",
        "frames 30",
        "# the back tyre's home button",
        "tap HomeBtn",
        "seconds 3",
        "dump home_again.json",
    ])
