#!/usr/bin/env python3
"""Writes content/templates/level_hud.json: the in-level controller with its
HUD counters, kill and pickup banners, level-number intro, the complete, fail
and pause panels (the complete panel with its five reward lines), settings
with music, sound and auto-fire ticks, the loading panel and the level's
sounds. A level scene instances it and supplies, through "set", the
environment objects and the control groups that live elsewhere."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_json import button, image, label, node, panel, rect, text  # noqa: E402
import settings_panel  # noqa: E402

ROOT = "."
STORE_PAGE = "https://fieldops.example/store/details?id=org.fieldops.game"


def sound(name, clip, loop=False, play=False, volume=1.0, music=False):
    return node(name, {"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": play,
                       "volume": volume, "spatialBlend": 0, "music": music})


def popper(name, state, clip, face, triggers=()):
    """A banner that an animator state pops: its clip shows the face, then hides it."""
    animator = {"type": "Animator", "defaultState": "Idle",
                "states": [{"name": "Idle"}, {"name": state, "clip": clip, "loop": False}],
                "parameters": [{"name": t, "type": "trigger"} for t in triggers],
                "transitions": [{"from": "*", "to": state, "trigger": t} for t in triggers]
                + [{"from": state, "to": "Idle", "exitTime": 1.0}]}
    face["active"] = False
    return node(name, rect(stretch=True), {"type": "Visibility"}, animator, children=[face])


def counters():
    def counter(name, caption, y):
        # A narrow column under the player's mini map, whose bottom edge is at
        # 0.67 of the window's height: the top centre (health, pause) stays
        # clear on narrow windows, and the run button (left, middle) on short ones.
        return node(name + "Row", rect((0, 0.67), (69, y), (130, 38)), image((0, 0, 0, 0.45)),
                    children=[node("Caption", rect((0, 0.5), (44, 0), (80, 36)), text(caption, 17, align=0)),
                              node(name, rect((1, 0.5), (-24, 0), (44, 36)), text("0", 22, bold=True))])
    return node("Counters", rect(stretch=True), children=[
        counter("EnemiesLeft", "Enemies", -28), counter("Placed", "Total", -70), counter("Score", "Score", -112)])


def reward_lines():
    rows = [("Kills", "Enemies"), ("HeadShots", "Head shots"), ("BodyShots", "Body shots"),
            ("LevelBonus", "Level bonus"), ("Total", "Total reward")]
    out = []
    for i, (name, caption) in enumerate(rows):
        y = 90 - i * 44
        out.append(node(name, rect((0.5, 0.5), (0, y), (460, 40)),
                        children=[node("Caption", rect((0, 0.5), (120, 0), (240, 40)), text(caption, 24, align=0)),
                                  node("Value", rect((1, 0.5), (-80, 0), (160, 40)),
                                       text("0", 26, (1, 0.85, 0.3), align=2, bold=True))]))
    return node("Lines", rect(stretch=True), children=out)


def end_panel(name, title, title_color, buttons, extra=()):
    return panel(name, [node("Title", rect((0.5, 1), (0, -90), (700, 70)), text(title, 48, title_color, bold=True)),
                        *extra, *buttons])


def hud():
    row = lambda i, n: (i - (n - 1) / 2) * 240  # noqa: E731
    complete_buttons = [button(n, c, ROOT, op, (0.5, 0), (row(i, 5), 90), (220, 64), arg=arg, focus=n == "Next")
                        for i, (n, c, op, arg) in enumerate([
                            ("Next", "NEXT", "nextlevel", None), ("Restart", "RESTART", "restart", None),
                            ("Guns", "GUNS", "GunsPanelActive", None), ("Home", "HOME", "home", None),
                            ("Rate", "RATE", "RateUs", STORE_PAGE)])]
    fail_buttons = [button(n, c, ROOT, op, (0.5, 0), (row(i, 3), 120), focus=n == "Restart")
                    for i, (n, c, op) in enumerate([("Restart", "RESTART", "restart"),
                                                    ("Guns", "GUNS", "GunsPanelActive"), ("Home", "HOME", "home")])]
    pause_buttons = [button(n, c, ROOT, op, (0.5, 0.5), (0, 120 - i * 84), (300, 68), arg=arg, focus=n == "Resume",
                            cancel=n == "Resume")
                     for i, (n, c, op, arg) in enumerate([
                         ("Resume", "RESUME", "resume", None), ("Restart", "RESTART", "restart", None),
                         ("Settings", "SETTINGS", "SettingPanel", True), ("Home", "HOME", "home", None)])]
    base = "HUDCanvas/Settings"
    switches = [(n, c, [{"target": ROOT, "op": op}]) for n, c, op in [
        ("Music", "Music", "EnableAndDisableMusic"), ("Sound", "Sound", "EnableAndDisableSound"),
        ("AutoFire", "Auto fire", "IsAutoFireFunction")]]
    settings = panel("Settings", settings_panel.rows(base, switches, [{"target": ROOT, "op": "SettingPanel", "arg": False}]),
                     color=(0.04, 0.05, 0.08, 0.96))
    settings["components"] += settings_panel.components(base)
    loading = panel("Loading", [
        node("Caption", rect((0.5, 0.5), (0, 40), (600, 60)), text("LOADING...", 40, bold=True)),
        node("Bar", rect((0.5, 0.5), (0, -30), (500, 24)), image((0.2, 0.2, 0.25, 1)),
             children=[node("Fill", rect(stretch=True),
                            image((0.95, 0.7, 0.2, 1), fillMethod=1, fillAmount=1.0))])],
        color=(0, 0, 0, 1))
    kill = popper("KillBanner", "Pop", "ui_pop",
                  node("Face", rect((0.5, 0.65), (0, 0), (420, 70)), image((0.7, 0.1, 0.1, 0.85), raycastTarget=False),
                       children=[label("Caption", "ENEMY DOWN", 34)]), triggers=("isDie", "die02"))
    pickup = popper("PickupBanner", "PickUpAnimation", "ui_pop",
                    node("Face", rect((0.5, 0.25), (0, 0), (480, 80)), image((0.1, 0.3, 0.15, 0.85), raycastTarget=False),
                         children=[node("Picture", rect((0, 0.5), (45, 0), (60, 60)),
                                        image((1, 0.85, 0.2, 1), shape=2, raycastTarget=False)),
                                   node("Message", rect((0.5, 0.5), (30, 0), (380, 60)), text("", 28, bold=True))]))
    intro = popper("LevelIntro", "PickUpAnimation", "ui_intro",
                   node("Box", rect((0.5, 0.45), (0, 0), (420, 160)), image((0, 0, 0, 0.6), raycastTarget=False),
                        children=[node("Back", rect(stretch=True), image((1, 1, 1, 0.08), raycastTarget=False)),
                                  node("Caption", rect((0.5, 1), (0, -26), (300, 36)), text("LEVEL", 26)),
                                  node("Number", rect((0.5, 0.5), (0, 8), (300, 60)), text("1", 52, bold=True)),
                                  node("Goal", rect((0.5, 0), (0, 26), (400, 36)), text("", 26, (1, 0.85, 0.3)),
                                       {"type": "LevelGoal", "text": "HUDCanvas/LevelIntro/Box/Goal"})]))
    # A desktop or pad player's first level: his keys, until he puts them away.
    hints = [("Move", "Forward"), ("Fire", "Fire"), ("Aim", "Zoom"), ("Reload", "Reload"), ("Jump", "Jump"),
             ("Crouch", "Crouch"), ("Pause", "Pause")]
    hint_rows = [node(f"Row{i}", rect((0, 1), (160, -62 - i * 32), (290, 30)), text("", 20, align=0))
                 for i in range(len(hints))]
    key_hints = node("KeyHints", rect(stretch=True), {
        "type": "KeyHints", "panel": "HUDCanvas/KeyHints/Panel", "captions": [c for c, _ in hints],
        "buttons": [b for _, b in hints], "rows": [f"HUDCanvas/KeyHints/Panel/Row{i}" for i in range(len(hints))]},
        children=[node("Panel", rect((1, 0.5), (-175, 40), (320, 330)), image((0, 0, 0, 0.6)), children=[
            node("Title", rect((0.5, 1), (0, -28), (300, 34)), text("CONTROLS", 24, bold=True)),
            *hint_rows,
            node("GotIt", rect((0.5, 0), (0, 34), (160, 46)), image((0.2, 0.45, 0.75, 1)),
                 {"type": "Button", "onClick": [{"target": "HUDCanvas/KeyHints", "op": "Dismiss"}],
                  "defaultFocus": True, "cancel": True},
                 children=[label("Label", "Got it", 22)]),
        ], active=False)])
    # Beside the player's pause and layout buttons (top centre).
    autofire = node("AutoFire", rect((0.5, 1), (180, -105), (110, 60)), image((0.15, 0.15, 0.2, 0.7)),
                    {"type": "Button", "onClick": [{"target": ROOT, "op": "IsAutoFireFunction"}]},
                    children=[node("Caption", rect((0.5, 0.5), (-10, 0), (80, 50)), text("AUTO", 22, bold=True)),
                              node("Tick", rect((1, 0.5), (-16, 0), (20, 20)), image((0.3, 0.9, 0.3, 1), shape=2))])
    # Above the player's touch controls, so the end panels cover them.
    return node("HUDCanvas", {"type": "Canvas", "sortOrder": 20, "referenceWidth": 1280, "referenceHeight": 720},
                children=[counters(), autofire, kill, pickup, intro, key_hints,
                          end_panel("Complete", "LEVEL COMPLETE", (0.4, 1, 0.4), complete_buttons, [reward_lines()]),
                          end_panel("Fail", "MISSION FAILED", (1, 0.35, 0.3), fail_buttons),
                          end_panel("Pause", "PAUSED", (1, 1, 1), pause_buttons),
                          settings, loading])


def controller():
    c = "HUDCanvas/"
    lines = c + "Complete/Lines/"
    return {
        "type": "gamecontroller",
        "main_menu": [c + "Complete", c + "Fail", c + "Pause"],
        "totalcount": c + "Counters/PlacedRow/Placed",
        "score": c + "Counters/ScoreRow/Score",
        "countenemies": c + "Counters/EnemiesLeftRow/EnemiesLeft",
        "bonus": c + "KillBanner",
        "loadingPanel": c + "Loading",
        "buttonSource": "Audio/ButtonSource",
        "buttonSound": "Audio/ButtonSound",
        "musicSource": "Audio/Music",
        "settings": c + "Settings",
        "musicTick": c + "Settings/Music/Tick",
        "soundTick": c + "Settings/Sound/Tick",
        "autoFireTick": c + "Settings/AutoFire/Tick",
        "autoFireTickGamePlay": c + "AutoFire/Tick",
        "totalEnemyKilledText": lines + "Kills/Value",
        "headShotText": lines + "HeadShots/Value",
        "bodyShotText": lines + "BodyShots/Value",
        "levelBonusText": lines + "LevelBonus/Value",
        "totalRewardText": lines + "Total/Value",
        "pickUpText": c + "PickupBanner/Face/Message",
        "pickUpImageArray": ["gold", "cash", "gun", "health", "ammo"],
        "pickUpReplaedImage": c + "PickupBanner/Face/Picture",
        "animPickUp": c + "PickupBanner",
        "winAudio": "Audio/WinAudio",
        "winAudio1": "Audio/WinAudio1",
        "loseAudio1": "Audio/LoseAudio1",
        "loseAudio2": "Audio/LoseAudio2",
        "animForLevelNumber": c + "LevelIntro",
    }


def main():
    audio = node("Audio", children=[
        sound("ButtonSource", "ui_click"), sound("ButtonSound", "ui_click", volume=0.6),
        sound("Music", "music_loop", loop=True, play=True, volume=0.9, music=True),
        sound("WinAudio", "win_jingle"), sound("WinAudio1", "win_jingle", volume=0.8),
        sound("LoseAudio1", "lose_jingle"), sound("LoseAudio2", "lose_jingle", volume=0.8)])
    hud_template = node("LevelHUD", controller(), children=[audio, hud()])
    out = os.path.join(os.path.dirname(__file__), "..", "content", "templates", "level_hud.json")
    with open(out, "w") as f:
        json.dump(hud_template, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
