#!/usr/bin/env python3
"""Writes the battle animations, bullet images and city buildings of the
sample content.

Every unit, effect and bullet the battle code names is generated here from a
small description per hero, into content/velto/armature/ (the files are
committed; run this script again after changing a description):

  armature/fight/<bone>/<bone>.ExportJson        unit: stand, walk, attack,
                                                 skill_1, skill_2, skill_3,
                                                 skill_tx, be_attack, lose, win
  armature/fight/<bone>/{body,head,weapon}.png   its bones' flat-colour pictures
  armature/fight/common_glow.png                 the picture of every fight effect
  armature/fight/<bone>_tx/<bone>_tx.ExportJson  core-skill effect ("skill_tx")
  armature/fight/<bone>_att_1/...                skill-hit effects (some heroes)
  armature/fight/<bone>_attack_zd.png            bullets (ranged heroes)
  armature/fight/common_*/, underatk_*/          shared effects
  armature/dh_*/                                 HUD effects
  armature/mainCity/<name>/<name>.ExportJson     city buildings: "dj" (idle
                                                 loop) and "jh" (tap, once)

Usage: tools/fightart/make_fight_art.py [--check] [ROOT]
  ROOT     the content folder written into (default content/velto)
  --check  write nothing; exit 1 when a file under ROOT differs from what
           the descriptions give (or is missing)
"""
import argparse
import filecmp
import json
import os
import struct
import sys
import tempfile
import zlib

# --- descriptions -----------------------------------------------------------
# attack: (frames, [go frames]); skills likewise; tx_go: go frames of the
# hero's "skill_tx" pose; bullet: which actions fire a bullet image;
# hit_fx: skill-hit effects ("_att_1", "_att_2") the hero's skills show.
HEROES = {
    "yanshan":    dict(attack=(34, [20]), skill_1=(44, [24]), skill_2=(48, [28]), tx_go=[40]),
    "chiyan":     dict(attack=(30, [16]), skill_1=(42, [14, 26]), skill_2=(46, [26]), tx_go=[38],
                       hit_fx=["_att_1"]),
    "qingluan":   dict(attack=(28, [10, 18]), skill_1=(40, [22]), skill_2=(44, [24]), tx_go=[36]),
    "huangxx":    dict(attack=(36, [22]), skill_1=(44, [26]), skill_2=(48, [28]), tx_go=[42],
                       bullet=["attack"]),
    "yily":       dict(attack=(36, [22]), skill_1=(44, [26]), skill_2=(48, [28]), tx_go=[40],
                       bullet=["attack"]),
    "shuanglang": dict(attack=(32, [20]), skill_1=(42, [24]), skill_2=(46, [26]), tx_go=[38],
                       bullet=["attack", "skill_1"]),
    "leizhen":    dict(attack=(38, [24]), skill_1=(46, [28]), skill_2=(50, [30]), tx_go=[44],
                       bullet=["attack", "skill_2"], hit_fx=["_att_2"]),
    "wusc":       dict(attack=(36, [22]), skill_1=(44, [26]), skill_2=(48, [28]), tx_go=[40],
                       bullet=["attack"]),
    "heifeng":    dict(attack=(40, [26]), skill_1=(48, [30]), skill_2=(52, [32]), tx_go=[46]),
    "yingren":    dict(attack=(26, [8, 16]), skill_1=(38, [12, 24]), skill_2=(42, [24]), tx_go=[34],
                       hit_fx=["_att_1", "_att_2"]),
    "jinjia":     dict(attack=(34, [20]), skill_1=(44, [26]), skill_2=(48, [28]), tx_go=[40]),
    "sujin":      dict(attack=(32, [18]), skill_1=(42, [24]), skill_2=(46, [26]), tx_go=[30],
                       bullet=["attack"]),
    "kuandqx":    dict(attack=(36, [22]), skill_1=(44, [26]), skill_2=(48, [28]), tx_go=[40],
                       bullet=["attack"]),
    "youming":    dict(attack=(38, [24]), skill_1=(46, [28]), skill_2=(50, [30]), tx_go=[44],
                       bullet=["attack"]),
    "zxs":        dict(attack=(36, [22]), skill_1=(44, [26]), skill_2=(48, [28]), tx_go=[40],
                       bullet=["attack"]),
}

# Shared effects: name -> [(movement, frames, loop, go frames)]
EFFECTS = {
    "fight/underatk_phy_cool": [("cool", 14, False, [])],
    "fight/underatk_phy_warm": [("warm", 14, False, [])],
    "fight/underatk_magic_cool": [("cool", 18, False, [])],
    "fight/underatk_magic_warm": [("warm", 18, False, [])],
    "fight/common_revert": [("revert", 30, False, [])],
    "fight/common_silent": [("silent", 40, True, [])],
    "fight/common_swim": [("swim", 36, True, [])],
    "fight/common_sleep": [("sleep", 48, True, [])],
    "fight/common_atk_self": [("atk_self", 40, True, [])],
    "fight/common_pre_core": [("pre_core", 30, False, [])],
    "dh_jnsfts": [("dh_jnsfts_1", 40, True, [])],
    "dh_jnsfax": [("dh_jnsfax", 20, False, [])],
    "dh_jntdh": [("dh_jntdh", 30, True, [])],
}

# City buildings (armature/mainCity/): the idle loop "dj" and the tap
# animation "jh", whose completion opens the building's screen.
BUILDINGS = ["zhanyi", "shiguang", "shangdian", "shilian", "jingji", "qianghua", "paihangbang", "shenmi",
             "youjian", "choujiang", "yuanzheng"]

# --- writers ----------------------------------------------------------------


# Bone pictures (width, height), drawn centred on their bone: the body stands
# on the unit's feet inside its collision box, the head on top, the weapon
# in front.
PARTS = {"body": (60, 110), "head": (40, 40), "weapon": (56, 8)}
GLOW = "armature/fight/common_glow.png"


def unit_bones(bone):
    part = lambda name: f"armature/fight/{bone}/{name}.png"
    return [
        {"name": "root"},
        {"name": "body", "parent": "root", "x": 0, "y": 60, "display": part("body"),
         "colliders": [{"vertices": [[-35, -60], [35, -60], [35, 70], [-35, 70]]}]},
        {"name": "head", "parent": "body", "x": 0, "y": 80, "display": part("head"), "zOrder": 1},
        {"name": "weapon", "parent": "body", "x": 30, "y": 10, "rotation": -30, "display": part("weapon"),
         "zOrder": 2},
    ]


def colour_of(name):
    """A mid-bright colour of its own for each hero (FNV-1a of the name)."""
    h = 2166136261
    for c in name.encode():
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F), 255)


def part_colours(bone):
    r, g, b, a = colour_of(bone)
    return {"body": (r, g, b, a), "head": (min(255, r + 60), min(255, g + 60), min(255, b + 60), a),
            "weapon": (200, 200, 210, 255)}


def swing(frames, hits):
    """Weapon key frames: wind up, strike at each hit frame, recover."""
    keys = [{"frame": 0, "rotation": -30}]
    for h in hits:
        keys.append({"frame": max(1, h - 4), "rotation": -80})
        keys.append({"frame": h, "rotation": 60})
    keys.append({"frame": frames, "rotation": -30})
    keys.sort(key=lambda k: k["frame"])
    out = []
    for k in keys:  # key frames must increase
        if out and out[-1]["frame"] >= k["frame"]:
            continue
        out.append(k)
    return out


def movement(name, frames, loop, gos, bones, transition=4, event_bone="weapon"):
    m = {"name": name, "duration": frames, "loop": loop, "durationTo": transition}
    if gos:
        m["events"] = [{"frame": g, "name": "go", "bone": event_bone} for g in gos]
    if bones:
        m["bones"] = bones
    return m


def unit_file(bone, d):
    breathe = {"body": [{"frame": 0, "y": 60}, {"frame": 20, "y": 63}, {"frame": 40, "y": 60}]}
    step = {"body": [{"frame": 0, "y": 60}, {"frame": 8, "y": 66}, {"frame": 16, "y": 60},
                     {"frame": 24, "y": 66}, {"frame": 32, "y": 60}]}
    movements = [
        movement("stand", 40, True, [], breathe),
        movement("walk", 32, True, [], step),
    ]
    for action in ("attack", "skill_1", "skill_2"):
        frames, gos = d[action]
        movements.append(movement(action, frames, False, gos, {"weapon": swing(frames, gos)}, 2))
    movements.append(movement("skill_3", 40, False, [], {"weapon": swing(40, [20])}, 2))
    tx = 70
    movements.append(movement("skill_tx", tx, False, d["tx_go"],
                              {"body": [{"frame": 0, "y": 60}, {"frame": 20, "y": 90}, {"frame": tx, "y": 60}],
                               "weapon": swing(tx, d["tx_go"])}, 2))
    movements.append(movement("be_attack", 18, False, [],
                              {"body": [{"frame": 0, "x": 0}, {"frame": 6, "x": -12}, {"frame": 18, "x": 0}]}, 1))
    movements.append(movement("lose", 36, False, [],
                              {"body": [{"frame": 0, "rotation": 0}, {"frame": 36, "rotation": 90, "y": 20}]}, 2))
    movements.append(movement("win", 48, True, [],
                              {"body": [{"frame": 0, "y": 60}, {"frame": 24, "y": 80}, {"frame": 48, "y": 60}]}))
    return {"version": 1, "armature": {"name": bone, "bones": unit_bones(bone)},
            "animation": {"frameRate": 60, "movements": movements}}


def effect_file(name, movements, display=None):
    glow = {"name": "glow", "parent": "root", "y": 40}
    if display:
        glow["display"] = display
    bones = [{"name": "root"}, glow]
    out = []
    for (mv, frames, loop, gos) in movements:
        out.append(movement(mv, frames, loop, gos,
                            {"glow": [{"frame": 0, "scaleX": 0.2, "scaleY": 0.2},
                                      {"frame": frames, "scaleX": 1.2, "scaleY": 1.2}]}, 0, "glow"))
    return {"version": 1, "armature": {"name": name, "bones": bones},
            "animation": {"frameRate": 60, "movements": out}}


def building_file(name):
    bones = [{"name": "root"},
             {"name": "body", "parent": "root", "x": 90, "y": 80, "display": f"mainCity/{name}.png"}]
    idle = {"body": [{"frame": 0, "y": 80}, {"frame": 30, "y": 84}, {"frame": 60, "y": 80}]}
    tap = {"body": [{"frame": 0, "scaleX": 1, "scaleY": 1}, {"frame": 8, "scaleX": 1.12, "scaleY": 0.9},
                    {"frame": 16, "scaleX": 0.95, "scaleY": 1.08}, {"frame": 24, "scaleX": 1, "scaleY": 1}]}
    return {"version": 1, "armature": {"name": name, "bones": bones},
            "animation": {"frameRate": 60, "movements": [movement("dj", 60, True, [], idle, 0),
                                                         movement("jh", 24, False, [], tap, 2)]}}


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(root, rel, width, height, rgba, written):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(width, height, rgba))
    written.append(path)


def write_json(root, rel, doc, written):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    written.append(path)


def generate(root):
    """Writes every file of the descriptions under root; returns their paths below it."""
    arm = os.path.join(root, "armature")
    written = []
    write_png(root, GLOW, 60, 60, (255, 230, 120, 140), written)
    for bone, d in HEROES.items():
        write_json(arm, f"fight/{bone}/{bone}.ExportJson", unit_file(bone, d), written)
        for part, colour in part_colours(bone).items():
            write_png(arm, f"fight/{bone}/{part}.png", *PARTS[part], colour, written)
        tx = f"{bone}_tx"
        write_json(arm, f"fight/{tx}/{tx}.ExportJson", effect_file(tx, [("skill_tx", 50, False, [24])], GLOW),
                   written)
        for suffix in d.get("hit_fx", []):
            name = bone + suffix
            write_json(arm, f"fight/{name}/{name}.ExportJson", effect_file(name, [(name, 24, False, [])], GLOW),
                       written)
        for action in d.get("bullet", []):
            write_png(arm, f"fight/{bone}_{action}_zd.png", 24, 8, (255, 220, 80, 255), written)
    for rel, movements in EFFECTS.items():
        name = rel.split("/")[-1]
        write_json(arm, f"{rel}/{name}.ExportJson",
                   effect_file(name, movements, GLOW if rel.startswith("fight/") else None), written)
    for name in BUILDINGS:
        write_json(arm, f"mainCity/{name}/{name}.ExportJson", building_file(name), written)
    return [os.path.relpath(path, root) for path in written]


def check(root):
    """The files under root that differ from what generate() writes."""
    with tempfile.TemporaryDirectory() as fresh:
        stale = []
        for rel in generate(fresh):
            theirs = os.path.join(root, rel)
            if not os.path.isfile(theirs) or not filecmp.cmp(os.path.join(fresh, rel), theirs, shallow=False):
                stale.append(rel)
        return stale


def main(argv=None):
    default_root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                 "content", "velto"))
    parser = argparse.ArgumentParser(
        prog="make_fight_art.py",
        description="Writes the battle animations, bullet images and city buildings of the sample "
                    "content into ROOT/armature from the descriptions in this script.")
    parser.add_argument("root", nargs="?", default=default_root, metavar="ROOT",
                        help="content folder to write into (default: %(default)s)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a file under ROOT differs from the descriptions")
    args = parser.parse_args(argv)
    if args.check:
        if not os.path.isdir(args.root):
            parser.error(f"no content folder {args.root}")
        stale = check(args.root)
        for rel in stale:
            print(f"make_fight_art.py: {os.path.join(args.root, rel)} differs from its description")
        if stale:
            print(f"make_fight_art.py: {len(stale)} file(s) out of date; run tools/fightart/make_fight_art.py")
            return 1
        return 0
    if os.path.exists(args.root) and not os.path.isdir(args.root):
        parser.error(f"{args.root} is not a folder")
    written = generate(args.root)
    print(f"make_fight_art.py: {len(written)} files written under {args.root}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
