#!/usr/bin/env python3
"""Prints the graph of the tree's folders and fails when it has a circle.

A folder is a directory holding a CMakeLists.txt (ui, playback, platform/qt,
libs/Pashti, tests/ui, ...). Folder A leads to folder B when a file of A
includes a header ("name.h") that lives in B, or when a target made in A is
linked with a target made in B. Headers are found by their file name, as the
build finds them through the linked targets' include folders.

Usage: python3 scripts/include_graph.py [--edges]
Exit status 1 when the graph has a circle (the folders of each are printed).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"build", ".git", ".ci"}
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c", ".in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ADD_TARGET = re.compile(r"\badd_(?:library|executable)\s*\(\s*([A-Za-z0-9_:.-]+)", re.I)
LINK = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.I | re.S)
LINK_WORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def folders():
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIP and not d.startswith("build"))
        if "CMakeLists.txt" in filenames and dirpath != ROOT:
            yield os.path.relpath(dirpath, ROOT)


def folder_of(path, known):
    d = os.path.dirname(os.path.relpath(path, ROOT))
    while d and d not in known:
        d = os.path.dirname(d)
    return d or "."


def main():
    known = set(folders())
    headers = {}  # file name -> folders holding it
    sources = []
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if d not in SKIP and not d.startswith("build")]
        for name in filenames:
            path = os.path.join(dirpath, name)
            if name.endswith(SOURCE):
                sources.append(path)
            if name.endswith((".h", ".hpp", ".h.in")):
                headers.setdefault(name.removesuffix(".in"), set()).add(folder_of(path, known))

    edges = {}  # (from, to) -> every reason

    def add(a, b, why):
        if a != b:
            edges.setdefault((a, b), []).append(why)

    for path in sources:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        here = folder_of(path, known)
        for inc in INCLUDE.findall(text):
            name = os.path.basename(inc)
            owners = headers.get(name, set())
            if here in owners:
                continue  # its own folder's header
            for owner in owners:
                add(here, owner, f"{os.path.relpath(path, ROOT)} includes {name}")

    targets = {}  # target -> folder
    links = []
    for folder in sorted(known) + ["."]:
        with open(os.path.join(ROOT, folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for t in ADD_TARGET.findall(text):
            targets.setdefault(t, folder)
        for body in LINK.findall(text):
            words = body.split()
            if words:
                links.append((folder, words[0], [w for w in words[1:] if w not in LINK_WORDS]))
    for folder, target, linked in links:
        for lib in linked:
            if lib in targets:
                add(targets.get(target, folder), targets[lib], f"{target} links {lib}")

    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())

    # Tarjan's strongly connected components: any with two folders or more is a circle.
    index, low, stack, on, circles = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                circles.append(sorted(part))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)

    if "--edges" in sys.argv:
        for (a, b), why in sorted(edges.items()):
            print(f"{a} -> {b}    ({why[0]}{f' and {len(why) - 1} more' if len(why) > 1 else ''})")
    code = sorted(v for v in graph if not v.startswith(("tests", "bench", "fuzz")))
    print("folders and what they lead to (tests, bench, fuzz left out):")
    for v in code:
        print(f"  {v} -> {', '.join(sorted(graph[v])) or '-'}")
    for part in circles:
        print("CIRCLE: " + " <-> ".join(part))
        for (a, b), why in sorted(edges.items()):
            if a in part and b in part:
                for reason in why:
                    print(f"  {a} -> {b}    ({reason})")
    if circles:
        return 1
    print("no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
