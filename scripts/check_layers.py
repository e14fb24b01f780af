#!/usr/bin/env python3
"""Fails when a link or an include goes against the layer order.

Reads the list CMake writes (one line per library or program: kind, name, the folders or files
it is built from, and what it links) and checks:
- every library links only libraries of lower layers (LAYERS below): Gybeline's folders and
  Bootpack's each stack on the platform, and neither links the other;
- a test program of a folder links nothing above that folder's library, besides the test support;
- every C++ file below the source root includes only headers of what its library links: a library
  its own folders and those of the libraries it links itself, a program (a test program, a
  benchmark, a main) everything it links, directly or not;
- folders of one library that stand apart (APART below) include nothing of each other;
- every library lies in a layer, and every source file in a declared folder.
Build trees (folders holding a CMakeCache.txt, or a CMakeFiles folder while CMake still
configures them, as a build started beside the tests does) and hidden folders are passed over.

Usage: check_layers.py <gyb_layers.txt> <source root>
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_FOLDERS = {"tests/fixtures"}
# What CMake writes first into a build tree it configures, and what it writes last.
BUILD_TREE_MARKS = ("CMakeFiles", "CMakeCache.txt")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
PLATFORM = "platform"
# Each family's folders, lowest layer first; folders of one layer may not link each other. Every
# other family stands on the platform and may link it.
LAYERS = {
    PLATFORM: [["platform/rtl"], ["platform/fmx", "platform/cloud", "platform/installer"],
               ["platform/grid", "platform/display"]],
    "gybeline": [["core"], ["data"], ["chart"], ["sources"], ["measurements"], ["routing"],
                 ["cloud"], ["shell", "dialogs", "exchange"]],
    "bootpack": [["installer/ui"], ["installer/engine"]],
    "test support": [["tests/support"]],
}
# Folders of one library that stand side by side on its other folders and include nothing of each
# other: the dialogs and the exchange dialogs both stand on the shell.
APART = [{"dialogs", "exchange"}]
TEST_SUPPORT = "test support"
TESTS_FOLDER = "tests/"


def read_layers(path):
    units = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines:
        if not line.strip():
            continue
        head, _, links = line.partition(" : ")
        kind, name, places = head.split()
        units.append({"kind": kind, "name": name, "places": places.split(","),
                      "links": links.split()})
    return units


def layer_of(unit):
    """(family, height) of the layer holding all of a library's folders, or None."""
    found = set()
    for place in unit["places"]:
        for family, layers in LAYERS.items():
            for height, folders in enumerate(layers):
                if place in folders:
                    found.add((family, height))
    return found.pop() if len(found) == 1 and len(unit["places"]) > 0 else None


def may_link(upper, lower):
    """Whether a library of layer upper may link one of layer lower."""
    if lower[0] == upper[0]:
        return lower[1] < upper[1]
    return lower[0] == PLATFORM


def owner(path, units):
    """The unit whose folder or file holds path (the longest match)."""
    best, best_len = None, -1
    for unit in units:
        for place in unit["places"]:
            if (path == place or path.startswith(place + "/")) and len(place) > best_len:
                best, best_len = unit, len(place)
    return best


def link_faults(units, libraries):
    faults = []
    layers = {name: layer_of(unit) for name, unit in libraries.items()}
    for name, layer in layers.items():
        if layer is None:
            faults.append(f"{name}: its folders {','.join(libraries[name]['places'])} lie in no "
                          f"one layer of scripts/check_layers.py")
    for unit in units:
        if unit["kind"] == "library":
            bound = layers[unit["name"]]
        else:
            tested = [owner(place[len(TESTS_FOLDER):], list(libraries.values()))
                      for place in unit["places"] if place.startswith(TESTS_FOLDER)]
            tested = [t for t in tested if t is not None]
            if not tested:
                continue
            # A test program may link its folder's library itself as well as what lies below it.
            bound = layers[tested[0]["name"]]
            bound = bound and (bound[0], bound[1] + 1)
        if bound is None:
            continue
        for link in unit["links"]:
            lower = layers.get(link)
            if lower is None or (unit["kind"] != "library" and lower[0] == TEST_SUPPORT):
                continue
            if not may_link(bound, lower):
                faults.append(f"{unit['name']} links {link}, which is not below it in the "
                              f"layer order")
    return faults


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


def place_of(path, unit):
    """The folder or file of unit that holds path."""
    return next(p for p in unit["places"] if path == p or path.startswith(p + "/"))


def is_build_tree(folder):
    return any(os.path.exists(os.path.join(folder, mark)) for mark in BUILD_TREE_MARKS)


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        subfolders[:] = [s for s in subfolders if not s.startswith(".")
                         and not is_build_tree(os.path.join(folder, s))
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


def include_faults(units, libraries, root):
    """The wrong includes and unowned files, and how many files were checked."""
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
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for match in INCLUDE.finditer(text):
            target = resolve(match.group(1), path, root)
            target_unit = owner(target, library_units) if target else None
            if target_unit is None:
                continue
            place = place_of(target, target_unit)
            line = text.count("\n", 0, match.start()) + 1
            if place not in allowed:
                faults.append(f"{path}:{line}: includes {match.group(1)}, but {unit['name']} "
                              f"does not link {target_unit['name']}")
            elif {place_of(path, unit), place} in APART:
                faults.append(f"{path}:{line}: includes {match.group(1)}, but "
                              f"{place_of(path, unit)} and {place} stand apart")
    return faults, checked


def check(layers_file, root):
    """Every fault found, and how many files were checked."""
    units = read_layers(layers_file)
    libraries = {u["name"]: u for u in units if u["kind"] == "library"}
    faults, checked = include_faults(units, libraries, root)
    return link_faults(units, libraries) + faults, checked


def main():
    faults, checked = check(sys.argv[1], sys.argv[2])
    for fault in faults:
        print(fault)
    print(f"layers: {checked} files checked, {len(faults)} links against the layer order, wrong "
          f"includes or unowned files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
