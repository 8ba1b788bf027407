#!/usr/bin/env python3
"""Checks that every include of the suite's sources runs down the levels.

The levels and the exceptions are read from docs/architecture.md, section
"Include levels": one table gives each level's folders (a folder is matched by
the longest prefix; a tests/ folder counts as the folder it lies in), another
the includes allowed to run up a level, each with its reason. Every source and
header under a listed folder is read; an include of a file of the checkout (by
its path from the root, or beside the including file) whose folder lies on a
higher level than the including file's is reported, unless an exception names
it. A source or header outside every listed folder is reported too, so that no
new folder escapes the check. The folders of one level may use each other, but
never in a circle: a circle among the listed folders is reported as well.

Exit status 0 when nothing is reported. --list prints every include up a level
and every circle, exceptions included, and the counts.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_DIRS = {".git", "build", "corpus", "regressions", "findings", "generated"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TICKED = re.compile(r"`([^`]+)`")


def read_tables(doc_path):
    """Returns ([(level number, [folder, ...])], [(from, to, reason)]) from the document."""
    levels, exceptions = [], []
    section = None
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("#"):
                title = line.strip("# \n").lower()
                if title == "include levels":
                    section = "levels"
                elif title == "includes up a level" and section is not None:
                    section = "exceptions"
                else:
                    section = None
                continue
            if section is None or not line.startswith("|"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if section == "levels" and len(cells) >= 2 and cells[0].split(" ")[0].isdigit():
                levels.append((int(cells[0].split(" ")[0]), TICKED.findall(cells[1])))
            elif section == "exceptions" and len(cells) >= 3:
                source, target = TICKED.findall(cells[0]), TICKED.findall(cells[1])
                if source and target:
                    exceptions.append((source[0], target[0], cells[2]))
    return levels, exceptions


def folder_of(path, folders):
    """The longest listed folder (or file) that holds path, or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder if folder.endswith("/") else folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def sources(root):
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def includes_of(root, path):
    """The files of the checkout that path includes, by their path from the root."""
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
            if os.path.isfile(os.path.join(root, name)):
                found.append((number, name))
            elif os.path.isfile(os.path.join(root, beside)):
                found.append((number, beside))
    return found


def circles(edges):
    """The strongly connected groups of more than one folder (Tarjan, iterative)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return groups


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--doc", default=None, help="the architecture document (docs/architecture.md)")
    parser.add_argument("--list", action="store_true", help="print every include up a level, excepted or not")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    levels, exceptions = read_tables(args.doc or os.path.join(root, "docs", "architecture.md"))
    if not levels:
        print("include_levels: no level table under 'Include levels' in the architecture document")
        return 1
    level_of = {}
    for number, folders in levels:
        for folder in folders:
            if folder in level_of:
                print(f"include_levels: {folder} is listed on two levels")
                return 1
            level_of[folder] = number

    faults, excepted, unlisted = [], [], []
    used_exceptions = set()
    edges = {}
    for path in sources(root):
        source_folder = folder_of(path, level_of)
        if source_folder is None:
            unlisted.append(path)
            continue
        for number, target in includes_of(root, path):
            target_folder = folder_of(target, level_of)
            if target_folder is None or target_folder == source_folder:
                continue
            if level_of[target_folder] == level_of[source_folder]:
                edges.setdefault(source_folder, set()).add(target_folder)
            if level_of[target_folder] <= level_of[source_folder]:
                continue
            line = f"{path}:{number}: {source_folder} (level {level_of[source_folder]}) includes {target}" \
                   f" of {target_folder} (level {level_of[target_folder]})"
            allowed = [e for e in exceptions if folder_of(path, [e[0]]) and folder_of(target, [e[1]])]
            if allowed:
                used_exceptions.update((e[0], e[1]) for e in allowed)
                excepted.append(f"{line} -- {allowed[0][2]}")
            else:
                faults.append(line)

    groups = circles(edges)
    stale = [e for e in exceptions if (e[0], e[1]) not in used_exceptions]
    for path in unlisted:
        print(f"{path}: in no folder of the level table")
    for line in faults:
        print(line)
    for group in groups:
        print("circle among the folders of one level: " + ", ".join(group))
    for source, target, _ in stale:
        print(f"exception {source} -> {target}: no include uses it any more")
    if args.list:
        for line in excepted:
            print("excepted: " + line)
    print(f"include_levels: {len(faults)} includes up a level, {len(excepted)} excepted, "
          f"{len(groups)} circles, {len(unlisted)} sources outside the levels, {len(stale)} stale exceptions")
    return 1 if faults or groups or unlisted or stale else 0


if __name__ == "__main__":
    sys.exit(main())
