"""The idle hint's hand (hint/Hand): a white cartoon glove pointing up with its
index finger, on a sky-blue cuff, with a soft shadow so it reads on white bikes
too.  Read by tools/make_art.py (make(A)).

The fingertip is where the hand presses, so the game pins the sprite there:
IdleHint::kTipX/kTipY (0.36, 0.94 from the left and the bottom) must stay the
tip's place in the picture; LAYOUTS["hand"] records it.  Drawn on a 100 x 110
grid and written at SCALE (1.4 x 1.54 world units)."""

W, H = 100, 110
SCALE = 1.4
TIP = (36, 6.6)   # grid units, y down


def make(A):
    glove, shade, cuff = A.WHITE, A.GREY.light, A.SKY
    s = ""
    # the shadow: the whole hand's shapes, a little down and right
    shadow = [A.capsule(28, 74, 13, 60, 9), A.rrect(22, 50, 62, 52, 18), A.circle(53, 56, 10),
              A.circle(67, 58, 10), A.circle(79, 63, 8.5), A.capsule(TIP[0], TIP[1] + 10, TIP[0], 62, 10)]
    s += A.group("".join(A.fill_(p, A.OUT, 0.18) for p in shadow), 4, 5)
    # thumb, behind the palm
    thumb = A.capsule(28, 74, 13, 60, 9)
    s += A.solid(thumb, glove, A.SW_DET)
    # palm, with its lower band in shade
    palm = A.rrect(22, 50, 62, 52, 18)
    s += A.fill_(palm, glove)
    low = A.band(palm, below_y=84)
    if low is not None:
        s += A.fill_(low, shade)
    s += A.stroke_(palm, A.SW_BIG)
    # the three curled fingers on top of the palm
    for cx, cy, r in ((53, 56, 10), (67, 58, 10), (79, 63, 8.5)):
        knuckle = A.circle(cx, cy, r)
        s += A.solid(knuckle, glove, A.SW_DET)
    # the pointing finger, its tip at TIP
    finger = A.capsule(TIP[0], TIP[1] + 10, TIP[0], 62, 10)
    s += A.solid(finger, glove, A.SW_BIG)
    s += A.fill_(A.ellipse(32, 22, 3, 7), shade)
    # the cuff
    band = A.rrect(28, 96, 54, 13, 6)
    s += A.solid(band, cuff.base, A.SW_DET)
    s += A.fill_(A.rrect(32, 98, 20, 4, 2), cuff.light)
    A.write_sprite("hint/Hand", W * SCALE, H * SCALE, A.group(s, 0, 0, SCALE), W * SCALE / 2.0, H * SCALE / 2.0)
    A.LAYOUTS["hand"] = {"tipX": round(TIP[0] / W, 3), "tipY": round(1 - TIP[1] / H, 3)}
