#!/usr/bin/env python3
"""Writes room files as complete Tiled maps: every key Tiled itself writes, layer and
object ids, typed property lists, so Tiled opens each room and saves it back unchanged in
meaning. Safe to run again on files it already wrote.

    tools/tiled_rooms.py data/rooms/*.json      (room_order.json is left alone)
"""
import json
import re
import sys

TILED_VERSION = "1.8.2"
FORMAT_VERSION = "1.8"


def colour(v):
    """Tiled writes colour properties as #AARRGGBB."""
    if isinstance(v, str) and re.fullmatch(r"#[0-9a-fA-F]{6}", v):
        return "#ff" + v[1:].lower()
    return v.lower() if isinstance(v, str) else v


def prop(p):
    out = {"name": p["name"], "type": p.get("type", "string"), "value": p.get("value")}
    if out["type"] == "color":
        out["value"] = colour(out["value"])
    if out["type"] == "string" and not isinstance(out["value"], str):
        out["type"] = "bool" if isinstance(out["value"], bool) else "float"
    return out


def props(node):
    return sorted((prop(p) for p in node.get("properties", [])), key=lambda p: p["name"])


def obj(o, next_id):
    oid = o.get("id") or next_id()
    out = {
        "height": o.get("height", 0),
        "id": oid,
        "name": o.get("name", ""),
        "rotation": o.get("rotation", 0),
        "type": o.get("type", o.get("class", "")),
        "visible": o.get("visible", True),
        "width": o.get("width", 0),
        "x": o.get("x", 0),
        "y": o.get("y", 0),
    }
    for k in ("gid", "template", "point", "ellipse", "polygon", "polyline", "text"):
        if k in o:
            out[k] = o[k]
    ps = props(o)
    if ps:
        out["properties"] = ps
    return out


def layer(l, next_layer, next_obj):
    out = {k: v for k, v in l.items() if k not in ("properties", "objects", "layers")}
    out["id"] = l.get("id") or next_layer()
    out.setdefault("name", "")
    out.setdefault("opacity", 1)
    out.setdefault("visible", True)
    out.setdefault("x", 0)
    out.setdefault("y", 0)
    if l["type"] == "objectgroup":
        out.setdefault("draworder", "topdown")
        out["objects"] = [obj(o, next_obj) for o in l.get("objects", [])]
    if l["type"] == "group":
        out["layers"] = [layer(c, next_layer, next_obj) for c in l.get("layers", [])]
    ps = props(l)
    if ps:
        out["properties"] = ps
    return out


def convert(m):
    used_layers, used_objs = set(), set()

    def walk(ls):
        for l in ls:
            if l.get("id"):
                used_layers.add(l["id"])
            for o in l.get("objects", []):
                if o.get("id"):
                    used_objs.add(o["id"])
            walk(l.get("layers", []))

    walk(m.get("layers", []))
    counters = {"layer": max(used_layers, default=0), "obj": max(used_objs, default=0)}

    def next_layer():
        counters["layer"] += 1
        return counters["layer"]

    def next_obj():
        counters["obj"] += 1
        return counters["obj"]

    layers = [layer(l, next_layer, next_obj) for l in m.get("layers", [])]
    out = {
        "backgroundcolor": m.get("backgroundcolor", "#000000"),
        "compressionlevel": m.get("compressionlevel", -1),
        "height": m["height"],
        "infinite": m.get("infinite", False),
        "layers": layers,
        "nextlayerid": max(m.get("nextlayerid", 0), counters["layer"] + 1),
        "nextobjectid": max(m.get("nextobjectid", 0), counters["obj"] + 1),
        "orientation": m.get("orientation", "orthogonal"),
        "renderorder": m.get("renderorder", "right-down"),
        "tiledversion": m.get("tiledversion", TILED_VERSION),
        "tileheight": m.get("tileheight", 1),
        "tilesets": m.get("tilesets", []),
        "tilewidth": m.get("tilewidth", 1),
        "type": "map",
        "version": m.get("version", FORMAT_VERSION),
        "width": m["width"],
    }
    ps = props(m)
    if ps:
        out["properties"] = ps
    return out


def main(paths):
    for path in paths:
        if path.endswith("room_order.json"):
            continue
        with open(path) as f:
            m = json.load(f)
        with open(path, "w") as f:
            json.dump(convert(m), f, indent=1, sort_keys=True)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
