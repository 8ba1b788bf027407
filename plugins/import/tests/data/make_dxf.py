#!/usr/bin/env python3
"""Writes the DXF drawings of the import tests with ezdxf, a real DXF writer.

Usage: make_dxf.py OUTPUT_FOLDER
Each drawing NAME.dxf comes with NAME.txt, the model-space entities as ezdxf reads
them back from the saved file, one per line: the kind and its values.
"""
import math
import os
import sys

import ezdxf


def listing(path):
    doc = ezdxf.readfile(path)
    rows = ["LAYERS " + " ".join(layer.dxf.name for layer in doc.layers)]
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            rows.append(f"LINE {s.x!r} {s.y!r} {t.x!r} {t.y!r} {e.dxf.layer}")
        elif kind == "CIRCLE":
            c = e.dxf.center
            rows.append(f"CIRCLE {c.x!r} {c.y!r} {e.dxf.radius!r} {e.dxf.layer}")
        elif kind == "ARC":
            c = e.dxf.center
            rows.append(f"ARC {c.x!r} {c.y!r} {e.dxf.radius!r} {e.dxf.start_angle!r} {e.dxf.end_angle!r} {e.dxf.layer}")
        elif kind == "TEXT":
            p = e.dxf.insert
            rows.append(f"TEXT {p.x!r} {p.y!r} {e.dxf.height!r} {e.dxf.rotation!r} {e.dxf.layer}")
        else:
            rows.append(kind)
    with open(path[:-4] + ".txt", "w") as out:
        out.write("\n".join(rows) + "\n")


def every_kind(version, folder, name, measurement=None):
    doc = ezdxf.new(version)
    if measurement is not None:
        doc.header["$MEASUREMENT"] = measurement
    doc.layers.add("COPPER")
    doc.layers.add("SILK")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 2), dxfattribs={"layer": "COPPER"})
    msp.add_line((0.5, 0.25), (-1.5, 3), dxfattribs={"layer": "nowhere", "color": 1})
    msp.add_line((0, 0), (0, 1), dxfattribs={"layer": "silk", "color": 256})
    msp.add_circle((1, 1), 0.5, dxfattribs={"layer": "SILK"})
    msp.add_arc((2, 3), 1.25, 30, 120.5, dxfattribs={"layer": "COPPER"})
    msp.add_text("R45", dxfattribs={"insert": (1, 1), "height": 0.1, "rotation": 45.6})
    msp.add_text("R90", dxfattribs={"insert": (2, 2), "height": 0.2, "rotation": 90})
    msp.add_text("MIR", dxfattribs={"insert": (3, 3), "height": 0.1, "text_generation_flag": 2})
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"layer": "SILK"})
    # Polylines: closed square, open square, two equal vertices, a two-vertex
    # full circle, and an open polyline with one bulge.
    square = [(0, 0), (1, 0), (1, 1), (0, 1)]
    if version != "R12":
        msp.add_lwpolyline(square, format="xy", close=True)
        msp.add_lwpolyline(square, format="xy", close=False)
        msp.add_lwpolyline([(5, 5), (5, 5)], format="xy")
        msp.add_lwpolyline([(0, 0, 0, 0, 1), (2, 0, 0, 0, 1)], format="xyseb")
        msp.add_lwpolyline([(0, 0, 0.005, 0.005, 0), (1, 0, 0.005, 0.005, 1), (1, 1, 0.005, 0.005, 0)],
                           format="xyseb", dxfattribs={"const_width": 0.005})
        msp.add_ellipse((4, 4), major_axis=(0, 2), ratio=0.5)
        msp.add_ellipse((4, 4), major_axis=(2, 0), ratio=0.5, start_param=0, end_param=math.pi)
    msp.add_polyline2d([(0, 0, 0, 0, 1), (2, 0, 0, 0, 0), (2, 2, 0, 0, 0)], format="xyseb")
    msp.add_polyline2d(square, close=True)
    block = doc.blocks.new(name="PART")
    block.add_line((1, 0), (2, 0))
    block.add_circle((1, 0), 0.25)
    msp.add_blockref("part", (10, 10), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    msp.add_blockref("PART", (0, 0))
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    listing(path)


def plain_lines(version, folder, name, points, measurement=None):
    doc = ezdxf.new(version)
    if measurement is not None:
        doc.header["$MEASUREMENT"] = measurement
    msp = doc.modelspace()
    for a, b in points:
        msp.add_line(a, b)
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    listing(path)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    # ezdxf makes new drawings metric: measurement 0 is set where inches are meant.
    # Its R12 drawings keep the unset extents (+-1e20) and no measurement: an old
    # drawing that wide is a millimetre drawing.
    every_kind("R12", folder, "every_R12")
    every_kind("R2000", folder, "every_R2000", measurement=0)
    every_kind("R2004", folder, "every_R2004", measurement=0)
    plain_lines("R2000", folder, "metric", [((0, 0), (25.4, 50.8))], measurement=1)
    plain_lines("R2000", folder, "large", [((0, 0), (300, -300))], measurement=0)
    plain_lines("R2000", folder, "large_negative", [((-300, 0), (0, 1))], measurement=0)
    plain_lines("R2000", folder, "too_large", [((0, 0), (1e6, 0))], measurement=0)
    plain_lines("R2007", folder, "refused_R2007", [((0, 0), (1, 2))], measurement=0)


if __name__ == "__main__":
    main()
