#!/usr/bin/env python3
"""Writes a synthetic board as the two foreign ASCII formats that the board import reads.

Runs the shared generator (synth_board.py) for N parts, reads its neutral description
(format "synth-board 1", millimetres, y growing downwards) and writes:
  OUT.PcbDoc  a Protel/Altium PCB ASCII board, one "|"-separated record a line, in mils
              with y turned upwards: Board outline, Net, Component, designator Text,
              Pad, component Track (silkscreen), net Track, Via, Polygon (the pours,
              unfilled) and a few DXPRule records from the description's rules;
  OUT.asc     a PADS PowerPCB ASCII board in mils: *PCB* parameters, *VIA* (one via
              style), *PARTDECAL* (one decal a footprint, one pad stack), *PARTTYPE*,
              *PART*, *ROUTE* (every net as a signal: each routed two-pin net as one
              pin pair with its corners, the other nets as unrouted pin pairs) and the
              layer block that makes the reader convert the board.

Standard library only. Usage: foreign_board.py SYNTH_SCRIPT N OUT
"""
import subprocess
import sys
import tempfile

MM_PER_MIL = 0.0254


def mil(mm):
    return mm / MM_PER_MIL


def read_description(path):
    board = dict(footprints={}, nets=[], parts=[], pins=[], segs=[], vias=[], pours=[], outline=None, rules={})
    current = None
    with open(path) as f:
        for line in f:
            t = line.split()
            if not t:
                continue
            k = t[0]
            if current is not None:
                if k == "end":
                    current = None
                elif k == "pad":
                    current["pads"].append((t[1], float(t[2]), float(t[3]), t[4], float(t[5]), float(t[6]),
                                            float(t[8])))
                elif k == "line":
                    current["lines"].append((t[1], float(t[2]), float(t[3]), float(t[4]), float(t[5]), float(t[6])))
                continue
            if k == "outline":
                board["outline"] = tuple(float(v) for v in t[1:5])
            elif k == "rules":
                board["rules"] = {t[i]: t[i + 1:i + 3] for i in range(1, len(t)) if not t[i][0].isdigit()}
            elif k == "footprint":
                current = dict(name=t[1], pads=[], lines=[])
                board["footprints"][t[1]] = current
            elif k == "net":
                board["nets"].append(t[1])
            elif k == "part":
                board["parts"].append((t[1], t[2], float(t[3]), float(t[4])))
            elif k == "pin":
                board["pins"].append((t[1], t[2], t[3]))
            elif k == "seg":
                board["segs"].append((float(t[1]), float(t[2]), float(t[3]), float(t[4]), t[5], float(t[6]), t[7]))
            elif k == "via":
                board["vias"].append((float(t[1]), float(t[2]), float(t[3]), float(t[4]), t[5]))
            elif k == "pour":
                board["pours"].append((t[1], t[2], float(t[3]), float(t[4]), float(t[5]), float(t[6])))
    return board


class Geometry:
    """Board-wide positions in mils, y upwards."""

    def __init__(self, board):
        x0, y0, x1, y1 = board["outline"]
        self.flip = y0 + y1

    def x(self, mm):
        return "%.4fmil" % mil(mm)

    def y(self, mm):
        return "%.4fmil" % mil(self.flip - mm)

    def px(self, mm):
        return "%.4f" % mil(mm)

    def py(self, mm):
        return "%.4f" % mil(self.flip - mm)


def pin_nets(board):
    nets = {}
    for ref, pin, net in board["pins"]:
        nets[(ref, pin)] = net
    return nets


def write_protel(board, path):
    g = Geometry(board)
    net_index = {name: i for i, name in enumerate(board["nets"])}
    nets = pin_nets(board)
    x0, y0, x1, y1 = board["outline"]
    out = []
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)]
    board_line = "|RECORD=Board|VERSION=5.00"
    for i, (cx, cy) in enumerate(corners):
        board_line += "|VX%d=%s|VY%d=%s" % (i, g.x(cx), i, g.y(cy))
    out.append(board_line)
    for i, name in enumerate(board["nets"]):
        out.append("|RECORD=Net|ID=%d|NAME=%s" % (i, name))
    rules = board["rules"]
    if "clearance" in rules:
        out.append("|RECORD=DXPRule|RULEKIND=Clearance|NAME=Clearance|ENABLED=TRUE|PRIORITY=1|GAP=%.4fmil"
                   % mil(float(rules["clearance"][0])))
    if "track" in rules:
        w = mil(float(rules["track"][0]))
        out.append("|RECORD=DXPRule|RULEKIND=Width|NAME=Width|ENABLED=TRUE|PRIORITY=1|MINLIMIT=%.4fmil"
                   "|MAXLIMIT=%.4fmil|PREFEREDWIDTH=%.4fmil" % (w, w, w))
    if "pour-clearance" in rules:
        out.append("|RECORD=DXPRule|RULEKIND=PlaneClearance|NAME=PlaneClearance|ENABLED=TRUE|CLEARANCE=%.4fmil"
                   % mil(float(rules["pour-clearance"][0])))
    for index, (ref, fp_name, px, py) in enumerate(board["parts"]):
        fp = board["footprints"][fp_name]
        out.append("|RECORD=Component|ID=%d|X=%s|Y=%s|LAYER=TOP|PATTERN=%s|ROTATION=0.000|NAMEON=TRUE"
                   % (index, g.x(px), g.y(py), fp_name))
        out.append("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|LAYER=TOPOVERLAY|X=%s|Y=%s|HEIGHT=40mil|TEXT=%s"
                   % (index, g.x(px - 1.0), g.y(py - 1.6), ref))
        for pin, dx, dy, shape, sx, sy, drill in fp["pads"]:
            net = nets.get((ref, pin))
            net_field = "|NET=%d" % net_index[net] if net is not None else ""
            layer = "MULTILAYER|HOLESIZE=%.4fmil" % mil(drill) if drill > 0 else "TOP"
            kind = "ROUND" if shape == "circle" else "RECTANGLE"
            out.append("|RECORD=Pad|COMPONENT=%d%s|NAME=%s|X=%s|Y=%s|XSIZE=%.4fmil|YSIZE=%.4fmil|SHAPE=%s|LAYER=%s"
                       % (index, net_field, pin, g.x(px + dx), g.y(py + dy), mil(sx), mil(sy), kind, layer))
        for layer, lx1, ly1, lx2, ly2, width in fp["lines"]:
            if layer != "silk":
                continue
            out.append("|RECORD=Track|COMPONENT=%d|LAYER=TOPOVERLAY|X1=%s|Y1=%s|X2=%s|Y2=%s|WIDTH=%.4fmil"
                       % (index, g.x(px + lx1), g.y(py + ly1), g.x(px + lx2), g.y(py + ly2), mil(width)))
    for sx1, sy1, sx2, sy2, layer, width, net in board["segs"]:
        out.append("|RECORD=Track|NET=%d|LAYER=%s|X1=%s|Y1=%s|X2=%s|Y2=%s|WIDTH=%.4fmil"
                   % (net_index[net], "TOP" if layer == "top" else "BOTTOM", g.x(sx1), g.y(sy1), g.x(sx2), g.y(sy2),
                      mil(width)))
    for vx, vy, diameter, drill, net in board["vias"]:
        out.append("|RECORD=Via|NET=%d|X=%s|Y=%s|DIAMETER=%.4fmil|HOLESIZE=%.4fmil|STARTLAYER=TOP|ENDLAYER=BOTTOM"
                   % (net_index[net], g.x(vx), g.y(vy), mil(diameter), mil(drill)))
    for index, (layer, net, px0, py0, px1, py1) in enumerate(board["pours"]):
        vertices = [(px0, py0), (px1, py0), (px1, py1), (px0, py1), (px0, py0)]
        line = "|RECORD=Polygon|ID=%d|LAYER=%s|NET=%d|TRACKWIDTH=10mil|GRIDSIZE=10mil|POUROVER=TRUE" % (
            index, "TOP" if layer == "top" else "BOTTOM", net_index[net])
        for i, (vx, vy) in enumerate(vertices):
            line += "|VX%d=%s|VY%d=%s" % (i, g.x(vx), i, g.y(vy))
        out.append(line)
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


def route_corners(board, segs, vias, start, end):
    """The corners of a two-pin route from the start pin's point to the end pin's, or None
    when the segments do not form one path between them."""
    def key(x, y):
        # Positions are written to 0.1 micrometre; sums of part and pad offsets
        # are compared at that grain.
        return (round(x * 10000), round(y * 10000))
    links = {}
    point_of = {key(*start): start, key(*end): end}
    for s in segs:
        a, b = key(s[0], s[1]), key(s[2], s[3])
        point_of.setdefault(a, (s[0], s[1]))
        point_of.setdefault(b, (s[2], s[3]))
        links.setdefault(a, []).append((b, s))
        links.setdefault(b, []).append((a, s))
    via_points = {key(v[0], v[1]) for v in vias}
    here, goal = key(*start), key(*end)
    used = set()
    corners = []
    while here != goal:
        step = [(p, s) for p, s in links.get(here, []) if id(s) not in used]
        if len(step) != 1:
            return None
        nxt, s = step[0]
        used.add(id(s))
        corners.append((point_of[here], s[4], s[5], here in via_points))
        here = nxt
    if len(used) != len(segs):
        return None
    corners.append((point_of[goal], corners[-1][1] if corners else "top", corners[-1][2] if corners else 0.25, False))
    return corners


def write_pads(board, path):
    g = Geometry(board)
    nets = pin_nets(board)
    lines = ["!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0",
             "*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN", "",
             "UNITS             0              2=Inches 1=Metric 0=Mils",
             "MAXIMUMLAYER      2              Maximum routing layer",
             "LINEWIDTH    10                 Width items will be created with", "",
             "*VIA*  ITEMS", ""]
    diameter, drill = 0.6, 0.3
    if board["vias"]:
        diameter, drill = board["vias"][0][2], board["vias"][0][3]
    lines += ["STANDARDVIA     %.4f 3" % mil(drill), "-2 %.4f R" % mil(diameter), "-1 %.4f R" % mil(diameter),
              "0 %.4f R" % mil(diameter), "", ""]
    lines += ["*PARTDECAL*  ITEMS", "", ""]
    for name, fp in board["footprints"].items():
        silk = [l for l in fp["lines"] if l[0] == "silk"]
        # The unit letter "I": the decal's lengths are mils, as the file's are.
        lines.append("%s I 0 0 %d %d 1 0 0" % (name, len(silk), len(fp["pads"])))
        for layer, lx1, ly1, lx2, ly2, width in silk:
            lines += ["OPEN 2 %.4f 1" % mil(width), "%.4f %.4f" % (mil(lx1), -mil(ly1)),
                      "%.4f %.4f" % (mil(lx2), -mil(ly2))]
        for pin, dx, dy, shape, sx, sy, pdrill in fp["pads"]:
            lines.append("T%.4f %.4f %.4f %.4f %s" % (mil(dx), -mil(dy), mil(dx), -mil(dy), pin))
        pin, dx, dy, shape, sx, sy, pdrill = fp["pads"][0]
        if pdrill > 0:
            lines += ["PAD 0 3", "-2 %.4f R %.4f" % (mil(sx), mil(pdrill)), "-1 %.4f R" % mil(sx),
                      "0 %.4f R" % mil(sx)]
        else:
            # A finger pad on the top copper alone: the inner and bottom lines have no size.
            lines += ["PAD 0 3", "-2 %.4f RF 0 %.4f 0" % (mil(sy), mil(sx)), "-1 0 R", "0 0 R"]
        lines.append("")
    lines += ["", "*PARTTYPE*   ITEMS", ""]
    for name in board["footprints"]:
        lines += ["%s %s UND 0 0 0 0 Y" % (name, name), ""]
    lines += ["", "*PART*       ITEMS", "", ""]
    positions = {}
    for ref, fp_name, px, py in board["parts"]:
        positions[ref] = (px, py, board["footprints"][fp_name])
        lines.append("%-15s %s %s %s 0.000 U N 0 -1 0 -1 1" % (ref, fp_name, g.px(px), g.py(py)))
    lines += ["", "", "*ROUTE*", "", ""]
    pins_of = {}
    for ref, pin, net in board["pins"]:
        pins_of.setdefault(net, []).append((ref, pin))
    segs_of, vias_of = {}, {}
    for s in board["segs"]:
        segs_of.setdefault(s[6], []).append(s)
    for v in board["vias"]:
        vias_of.setdefault(v[4], []).append(v)

    def pin_point(ref, pin):
        px, py, fp = positions[ref]
        for p in fp["pads"]:
            if p[0] == pin:
                return (px + p[1], py + p[2])
        return (px, py)

    for net in board["nets"]:
        members = pins_of.get(net, [])
        if len(members) < 2:
            continue
        lines.append("*SIGNAL* %s 0 -2" % net)
        corners = None
        if len(members) == 2 and net in segs_of:
            a, b = members
            corners = route_corners(board, segs_of[net], vias_of.get(net, []), pin_point(*a), pin_point(*b))
        if corners:
            a, b = members
            lines.append("%s.%s %s.%s" % (a[0], a[1], b[0], b[1]))
            for (x, y), layer, width, via in corners:
                level = 1 if layer == "top" else 2
                lines.append("%s %s %d %.4f 0%s" % (g.px(x), g.py(y), level, mil(width), " STANDARDVIA" if via else ""))
        else:
            # Unrouted: a chain of pin pairs, each with its two corners on no layer.
            for (ra, pa), (rb, pb) in zip(members, members[1:]):
                lines.append("%s.%s %s.%s" % (ra, pa, rb, pb))
                for ref, pin in ((ra, pa), (rb, pb)):
                    x, y = pin_point(ref, pin)
                    lines.append("%s %s 0 10 0" % (g.px(x), g.py(y)))
        lines.append("")
    lines += ["", "*MISC*      MISCELLANEOUS PARAMETERS", "", "LAYER DATA", "{"]
    # The bottom routing layer is the last routing record that a record of
    # another type follows: the two overlays come after it.
    for level, name, kind in ((1, "Top", "ROUTING"), (2, "Bottom", "ROUTING"), (26, "TopSilk", "SILK_SCREEN"),
                              (29, "BottomSilk", "SILK_SCREEN")):
        lines += ["LAYER %d" % level, "{", "LAYER_NAME %s" % name, "LAYER_TYPE %s" % kind, "PLANE NONE",
                  "ENABLED Y", "VISIBLE Y", "}"]
    lines += ["}", "", "*END*     OF ASCII OUTPUT FILE"]
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: foreign_board.py SYNTH_SCRIPT N OUT")
    script, count, out = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.NamedTemporaryFile(suffix=".txt") as description:
        subprocess.run([sys.executable, script, count, description.name], check=True)
        board = read_description(description.name)
    write_protel(board, out + ".PcbDoc")
    write_pads(board, out + ".asc")


if __name__ == "__main__":
    main()
