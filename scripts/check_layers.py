#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder that its library does not link.

Reads the list CMake writes (one line per library or program: kind, name, the folders or files
it is built from, and what it links) and checks every C++ file below the source root. A library
may include its own folders and those of the libraries it links itself; a program (a test
program, a benchmark, a main) may include everything it links, directly or not. A source file
that lies in no declared folder fails too, so a new folder is checked once it is declared.
Build trees (folders holding a CMakeCache.txt) and hidden folders are passed over.

Usage: check_layers.py <gyb_layers.txt> <source root>
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_FOLDERS = {"tests/fixtures"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_layers(path):
    units = []
    for line in open(path, encoding="utf-8"):
        if not line.strip():
            continue
        head, _, links = line.partition(" : ")
        kind, name, places = head.split()
        units.append({"kind": kind, "name": name, "places": places.split(","),
                      "links": links.split()})
    return units


def owner(path, units):
    """The unit whose folder or file holds path (the longest match)."""
    best, best_len = None, -1
    for unit in units:
        for place in unit["places"]:
            if (path == place or path.startswith(place + "/")) and len(place) > best_len:
                best, best_len = unit, len(place)
    return best


def allowed_places(unit, libraries):
    if unit["kind"] == "library":
        names = [n for n in unit["links"] if n in libraries]
    else:
        names, pending = [], [n for n in unit["links"] if n in libraries]
        while pending:
            name = pending.pop()
            if name not in names:
                names.append(name)
                pending += [n for n in libraries[name]["links"] if n in libraries]
    places = set(unit["places"])
    for name in names:
        places.update(libraries[name]["places"])
    return places


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        subfolders[:] = [s for s in subfolders if not s.startswith(".")
                         and not os.path.exists(os.path.join(folder, s, "CMakeCache.txt"))
                         and (relative + "/" + s).lstrip("./") not in SKIPPED_FOLDERS]
        for name in files:
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.normpath(os.path.join(relative, name)).replace(os.sep, "/")


def resolve(include, including_file, root):
    """The included file relative to root as the compiler finds it, or None for a system header."""
    for base in (os.path.dirname(including_file), ""):
        candidate = os.path.normpath(os.path.join(base, include)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    layers_file, root = sys.argv[1], sys.argv[2]
    units = read_layers(layers_file)
    libraries = {u["name"]: u for u in units if u["kind"] == "library"}
    library_units = list(libraries.values())
    faults = []
    checked = 0
    for path in sorted(source_files(root)):
        unit = owner(path, units)
        if unit is None:
            faults.append(f"{path}: lies in no folder of a library or program in CMakeLists.txt")
            continue
        checked += 1
        allowed = allowed_places(unit, libraries)
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        for match in INCLUDE.finditer(text):
            target = resolve(match.group(1), path, root)
            target_unit = owner(target, library_units) if target else None
            if target_unit is None:
                continue
            place = next(p for p in target_unit["places"]
                         if target == p or target.startswith(p + "/"))
            if place not in allowed:
                line = text.count("\n", 0, match.start()) + 1
                faults.append(f"{path}:{line}: includes {match.group(1)}, but {unit['name']} "
                              f"does not link {target_unit['name']}")
    for fault in faults:
        print(fault)
    print(f"layers: {checked} files checked, {len(faults)} wrong includes or unowned files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
