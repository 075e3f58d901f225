"""The settings screen's rows, shared by the menu scene and the level HUD:
look and pad settings, the mix, the display, and the key and pad bindings,
with the rebinding prompt and "reset to defaults". Each row carries the
component that stands for its setting (SettingRow, KeyBindingRow); the
caller places the rows under its own panel and passes that panel's path."""
from ui_json import image, label, node, rect, text

ROW_H = 46
TOP = -120  # first row's centre below the panel's top edge
CAPTION = (1, 1, 1)
DIM = (0.2, 0.22, 0.26, 1)
BLUE = (0.2, 0.4, 0.7, 1)
GREY = (0.32, 0.34, 0.37, 1)
GREEN = (0.3, 0.8, 0.35, 1)
GOLD = (0.95, 0.78, 0.2, 1)

# (row name, caption, setting) for the sliders.
LOOK_SLIDERS = [("MouseSensitivity", "Mouse sensitivity", "mouseSensitivity"),
                ("FieldOfView", "Field of view", "fieldOfView"),
                ("PadSensitivity", "Pad look speed", "padLookSensitivity"),
                ("PadDeadZone", "Pad dead zone", "padDeadZone")]
# Named buttons a player rebinds, as the bindings file names them. Walking
# on a pad is the left stick's, not a button's.
REBINDABLE = ["Fire", "Zoom", "Jump", "Crouch", "Reload", "Use", "Sprint", "Lean Left", "Lean Right",
              "Forward", "Back", "Left", "Right", "Pause"]
STICK_WALKS = {"Forward", "Back", "Left", "Right"}


def ev(target, op, arg=None):
    e = {"target": target, "op": op}
    if arg is not None:
        e["arg"] = arg
    return e


def _row(name, x, i, width, components=(), children=()):
    return node(name, rect((0, 1), (x, TOP - i * ROW_H), (width, ROW_H - 6)), image(DIM), *components,
                children=list(children))


def _caption(value, width):
    return node("Caption", rect((0, 0.5), (14 + width / 2, 0), (width, 36)), text(value, 20, CAPTION, align=0))


def slider_row(base, name, caption, setting, x, i, width=400):
    path = f"{base}/{name}"
    slider = node("Slider", rect((0, 0.5), (width - 140, 0), (110, 14)), image((0.1, 0.1, 0.12, 1)),
                  {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                   "onValueChanged": [ev(path, "Changed")], "fill": path + "/Slider/Fill"},
                  children=[node("Fill", rect(stretch=True), image(GOLD, fillMethod=1, fillAmount=0.5,
                                                                   raycastTarget=False))])
    value = node("Value", rect((1, 0.5), (-38, 0), (70, 36)), text("", 20, GOLD[:3], align=2, bold=True))
    return _row(name, x + width / 2, i, width,
                [{"type": "SettingRow", "setting": setting, "slider": path + "/Slider", "valueText": path + "/Value"}],
                [_caption(caption, width - 210), slider, value])


def switch_row(base, name, caption, x, i, events, setting=None, width=400):
    """A switch: the row is the button, its tick shows while it is on."""
    path = f"{base}/{name}"
    comps = [{"type": "Button", "onClick": events}]
    if setting:
        comps.append({"type": "SettingRow", "setting": setting, "tick": path + "/Tick"})
    tick = node("Tick", rect((1, 0.5), (-30, 0), (28, 28)), image(GREEN, shape=2))
    return _row(name, x + width / 2, i, width, comps, [_caption(caption, width - 80), tick])


def choice_row(base, name, caption, setting, x, i, width=370):
    path = f"{base}/{name}"
    return _row(name, x + width / 2, i, width,
                [{"type": "Button", "onClick": [ev(path, "Cycle")]},
                 {"type": "SettingRow", "setting": setting, "valueText": path + "/Value"}],
                [_caption(caption, 160), node("Value", rect((1, 0.5), (-85, 0), (150, 36)),
                                              text("", 20, GOLD[:3], align=2, bold=True))])


def key_row(base, button, x, i, width=400):
    name = button.replace(" ", "")
    path = f"{base}/Keys/{name}"

    def slot(which, pad, at, size):
        return node(which, rect((0, 0.5), (at, 0), (size, ROW_H - 12)), image(BLUE),
                    {"type": "Button", "onClick": [ev(f"{path}/{which}", "Rebind")]},
                    {"type": "KeyBindingRow", "button": button, "pad": pad, "label": f"{path}/{which}/Label"},
                    children=[label("Label", "-", 18)])
    pad = (node("Pad", rect((0, 0.5), (345, 0), (100, ROW_H - 12)), text("L stick", 18, (0.7, 0.7, 0.7)))
           if button in STICK_WALKS else slot("Pad", True, 345, 100))
    return node(name, rect((0, 1), (x + width / 2, TOP + 40 - i * (ROW_H - 10)), (width, ROW_H - 14)),
                image((0.14, 0.16, 0.19, 1)),
                children=[_caption(button, 140), slot("Key", False, 220, 124), pad])


def rows(base, part_switches, close_events):
    """Every row of the screen under the panel at `base`. `part_switches`
    are the game's own on/off switches as (name, caption, events) placed
    first in the sound column, each followed by its volume slider when it
    is "Music" or "Sound"."""
    left, middle, right = 30, 445, 830
    out = [node("Title", rect((0.5, 1), (0, -50), (600, 60)), text("SETTINGS", 40, bold=True))]
    # Look and pad.
    invert = switch_row(base, "InvertY", "Invert Y", left, 0, [ev(f"{base}/InvertY", "Toggle")], "invertY")
    invert["components"][2]["defaultFocus"] = True  # the screen opens on its first row
    out.append(invert)
    for i, (name, caption, setting) in enumerate(LOOK_SLIDERS):
        out.append(slider_row(base, name, caption, setting, left, i + 1))
    out.append(switch_row(base, "Rumble", "Pad rumble", left, 5, [ev(f"{base}/Rumble", "Toggle")], "rumble"))
    # Sound and display.
    i = 0
    for name, caption, events in part_switches:
        out.append(switch_row(base, name, caption, middle, i, events, width=370))
        i += 1
        if name in ("Music", "Sound"):
            out.append(slider_row(base, name + "Volume", caption + " volume", name.lower() + "Volume", middle, i,
                                  width=370))
            i += 1
    out.append(switch_row(base, "Fullscreen", "Fullscreen", middle, i, [ev(f"{base}/Fullscreen", "Toggle")],
                          "fullscreen", width=370))
    out.append(choice_row(base, "Resolution", "Window", "resolution", middle, i + 1))
    out.append(switch_row(base, "Vsync", "Vsync", middle, i + 2, [ev(f"{base}/Vsync", "Toggle")], "vsync",
                          width=370))
    out.append(choice_row(base, "Quality", "Graphics", "quality", middle, i + 3))
    # Keys and pad.
    keys = [node("Header", rect((0, 1), (right + 200, TOP + 70), (400, 30)),
                 text("Keys and pad (press to change)", 18, (0.8, 0.8, 0.8)))]
    keys += [key_row(base, b, right, n) for n, b in enumerate(REBINDABLE)]
    out.append(node("Keys", rect(stretch=True), children=keys))
    # Bottom line.
    out.append(node("Status", rect((0.5, 0), (0, 125), (900, 34)), text("", 22, GOLD[:3])))
    out.append(node("Reset", rect((0.5, 0), (-150, 70), (260, 60)), image(GREY),
                    {"type": "Button", "onClick": [ev(base, "ResetDefaults")]},
                    children=[label("Label", "Reset to defaults", 22)]))
    out.append(node("Close", rect((0.5, 0), (150, 70), (220, 60)), image(GREY),
                    {"type": "Button", "onClick": close_events, "cancel": True},
                    children=[label("Label", "Close", 24)]))
    prompt = node("RebindPrompt", rect(stretch=True), image((0, 0, 0, 0.75), shape=0), children=[
        node("Window", rect((0.5, 0.5), (0, 0), (640, 200)), image((0.1, 0.13, 0.16, 1)), children=[
            node("Message", rect((0.5, 0.5), (0, 30), (600, 50)), text("", 30, bold=True)),
            node("Hint", rect((0.5, 0.5), (0, -40), (600, 40)),
                 text("Escape, or Back on the pad, leaves it as it was", 22, (0.8, 0.8, 0.8))),
        ])], active=False)
    out.append(prompt)
    return out


def components(base):
    """What the panel at `base` itself carries."""
    return [{"type": "SettingsScreen", "status": base + "/Status"},
            {"type": "RebindPrompt", "panel": base + "/RebindPrompt", "message": base + "/RebindPrompt/Window/Message",
             "status": base + "/Status"}]
