"""Small builders for UI objects in scene and template JSON.

Anchors and positions follow the UI module: (0, 0) is the bottom-left corner
of the parent, y grows upwards, sizes are in reference pixels (1280 x 720).
"""


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), stretch=False):
    if stretch:
        return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "size": list(size)}


def node(name, *components, children=None, active=True, tag=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def text(value, size=24, color=(1, 1, 1), align=1, bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "align": align, "bold": bold}


def image(color, shape=1, **extra):
    c = {"type": "Image", "color": list(color), "shape": shape}
    c.update(extra)
    return c


def label(name, value, size=24, bold=True, color=(1, 1, 1)):
    return node(name, rect(stretch=True), text(value, size, color=color, bold=bold))


def focus_flags(component, focus=False, cancel=False):
    """Marks a Button for keys and pads: the screen's first focus, and the
    button Escape / B presses."""
    if focus:
        component["defaultFocus"] = True
    if cancel:
        component["cancel"] = True
    return component


def button(name, caption, target, op, anchor=(0.5, 0.5), pos=(0, 0), size=(220, 64),
           color=(0.85, 0.35, 0.15), arg=None, text_size=26, focus=False, cancel=False):
    event = {"target": target, "op": op}
    if arg is not None:
        event["arg"] = arg
    return node(name, rect(anchor, pos, size), image(color + (1,) if len(color) == 3 else color),
                focus_flags({"type": "Button", "onClick": [event]}, focus, cancel),
                children=[label("Label", caption, text_size)])


def panel(name, children, color=(0.05, 0.07, 0.1, 0.85), active=False, size=None):
    r = rect(stretch=True) if size is None else rect((0.5, 0.5), (0, 0), size)
    return node(name, r, image(color, shape=1 if size else 0), children=children, active=active)
