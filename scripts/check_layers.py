#!/usr/bin/env python3
"""The layers of src/, checked from the includes before anything is built.

A folder includes only folders of its own rank or lower ones, the front ends of the
platform never include one another, and no two units (a .hpp with its .cpp) reach each
other through their includes, nor two folders of one rank. Every include that breaks the
table is named with its file and line; the status is 1 when there is one, else 0.

    scripts/check_layers.py [SRC]      (SRC defaults to the src/ beside this script)
"""

import os
import re
import sys

# From the ground up; DESIGN.md draws the same table.
RANKS = {
    "platform": 0,
    "dialogue": 1, "data": 1,
    "graphics": 2, "printer": 2, "group": 2,
    "bodies": 3, "reactions": 3, "equations": 3, "solution": 3,
    "practice": 4,
    "mainflow": 5, "teacher": 5,
    "app": 6,
}
# The platform's front ends: each stands on the platform and on platform/render, never
# on a sibling.
FRONT_ENDS = {"terminal", "window", "web"}

# Both forms: the build puts src/ on the include path, so <data/run.hpp> finds our own
# header as "data/run.hpp" does.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = (".hpp", ".cpp", ".h", ".cc", ".hh", ".hxx", ".cxx", ".inc", ".ipp", ".tpp")


def room(path):
    """The folder a file under src/ belongs to, and its front end if it is in one."""
    parts = path.split("/")
    top = parts[0]
    in_front_end = top == "platform" and len(parts) > 2 and parts[1] in FRONT_ENDS
    front_end = parts[1] if in_front_end else None
    return top, front_end


def unit(path):
    return os.path.splitext(path)[0]


def read_includes(src):
    """(file, line number, included path) for every include of a file under src."""
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = INCLUDE.match(text)
                    if m:
                        found.append((rel, number, m.group(1) or m.group(2)))
    return found


def strongly_connected(graph):
    """The groups of two or more nodes that reach one another (Tarjan, iterative)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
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


def check(src):
    problems = []
    includes = read_includes(src)
    known = set()
    for folder, _, files in os.walk(src):
        for name in files:
            known.add(os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/"))

    units, folders = {}, {}
    where = {}  # (from, to) -> the first file:line that makes the edge
    for path, number, target in includes:
        # "a/../b.hpp" is b.hpp: no spelling of a path may hide where it leads.
        from_src = os.path.normpath(target).replace(os.sep, "/")
        beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
        beside = beside.replace(os.sep, "/")
        if from_src in known:
            target = from_src
        elif beside in known:
            target = beside  # written relative to the including file
        else:
            continue  # a system or generated header
        here, here_fe = room(path)
        there, there_fe = room(target)
        place = f"{path}:{number}"
        if here not in RANKS:
            problems.append(f"src/{place}: folder {here}/ has no rank in the table")
            continue
        if there not in RANKS:
            problems.append(f"src/{place}: includes {target}, whose folder has no rank")
            continue
        if RANKS[there] > RANKS[here]:
            problems.append(f"src/{place}: {here}/ (rank {RANKS[here]}) includes {target} "
                            f"from {there}/ (rank {RANKS[there]}), a higher layer")
        if there_fe and there_fe != here_fe and here == "platform":
            problems.append(f"src/{place}: {'platform/' + here_fe if here_fe else 'platform'} "
                            f"includes {target} of the {there_fe} front end")
        a, b = unit(path), unit(target)
        if a != b:
            units.setdefault(a, set()).add(b)
            where.setdefault((a, b), place)
        if here != there and RANKS[here] == RANKS[there]:
            folders.setdefault(here, set()).add(there)
            where.setdefault((here, there), place)

    for group in strongly_connected(folders):
        edges = [where[(a, b)] for a in group for b in folders.get(a, ()) if b in group]
        problems.append("folders " + ", ".join(g + "/" for g in group) +
                        " include one another: " + ", ".join("src/" + e for e in sorted(edges)))
    for group in strongly_connected(units):
        edges = [where[(a, b)] for a in group for b in units.get(a, ()) if b in group]
        problems.append("a circle of units " + " ".join(group) + ": " +
                        ", ".join("src/" + e for e in sorted(edges)))
    return problems


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                     "..", "src")
    if not os.path.isdir(src):
        print(f"check_layers: {src} is not a folder", file=sys.stderr)
        return 2
    problems = check(src)
    for p in problems:
        print(f"check_layers: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
