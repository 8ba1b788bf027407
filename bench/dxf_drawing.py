#!/usr/bin/env python3
"""Writes a DXF drawing of COUNT entities with ezdxf for the import benchmark.

Usage: dxf_drawing.py OUTPUT COUNT
Lines, circles, arcs, polylines with bulges, texts and inserts of one block, in turn,
on a few layers, within a 10 x 10 inch field (R2000, measurement 0).
"""
import sys

import ezdxf


def main():
    out, count = sys.argv[1], int(sys.argv[2])
    doc = ezdxf.new("R2000")
    doc.header["$MEASUREMENT"] = 0
    for name in ("TOP", "BOTTOM", "SILK"):
        doc.layers.add(name)
    block = doc.blocks.new(name="PAD")
    block.add_line((0, 0), (0.05, 0))
    block.add_circle((0, 0), 0.02)
    msp = doc.modelspace()
    layers = ("TOP", "BOTTOM", "SILK")
    for i in range(count):
        x = (i % 1000) * 0.01
        y = (i // 1000) * 0.01
        a = {"layer": layers[i % 3]}
        kind = i % 6
        if kind == 0:
            msp.add_line((x, y), (x + 0.005, y + 0.005), dxfattribs=a)
        elif kind == 1:
            msp.add_circle((x, y), 0.003, dxfattribs=a)
        elif kind == 2:
            msp.add_arc((x, y), 0.004, 10, 200, dxfattribs=a)
        elif kind == 3:
            msp.add_lwpolyline([(x, y, 0, 0, 0.5), (x + 0.004, y, 0, 0, 0), (x + 0.004, y + 0.004, 0, 0, 0)],
                               format="xyseb", dxfattribs=a)
        elif kind == 4:
            msp.add_text("T%d" % i, dxfattribs={"insert": (x, y), "height": 0.002, "rotation": 30, **a})
        else:
            msp.add_blockref("PAD", (x, y), dxfattribs={"rotation": 90})
    doc.saveas(out)


if __name__ == "__main__":
    main()
