#!/usr/bin/env python3
"""The build's header check (cmake/GybHeaderCheck.cmake) on small made-up libraries: sound headers
build, and each faulty header fails the build naming the header: a name from a standard or a
project header it does not include, a standard header included only under #if, no include guard.

Usage: check_headers_test.py <cmake> <generator> <make program> <c++ compiler>

The made-up projects are built with the generator and make program of the build that runs the
test, whichever CMake was told to use there (Ninja, or its default, Unix Makefiles).
"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CMAKE, GENERATOR, MAKE_PROGRAM, COMPILER = (sys.argv[1:5] + [None] * 4)[:4]
del sys.argv[1:5]
# Each generator's build tool goes on past a failed object at its own option.
KEEP_GOING = {"Ninja": ["-k", "0"], "Ninja Multi-Config": ["-k", "0"]}

SOUND_FILES = {
    "lib/Names.h": "#pragma once\n#include <map>\n#include <string>\n#include <vector>\n"
                   "using Names = std::map<std::string, std::vector<int>>;\n",
    "lib/User.h": '#pragma once\n#include "lib/Names.h"\n'
                  "inline int Count(const Names& names) { return int(names.size()); }\n",
    "lib/Source.cpp": '#include "lib/Names.h"\n',
}

# (what is wrong, the faulty header, its text)
FAULTS = [
    ("a name from a standard header it does not include", "lib/Missing.h",
     "#pragma once\n#include <vector>\ninline std::map<int, int> Table() { return {}; }\n"),
    ("a name from a project header it does not include", "lib/NoNames.h",
     "#pragma once\n#include <map>\n#include <string>\n#include <vector>\n"
     "inline Names Empty() { return {}; }\n"),
    ("a standard header named only where a definition is set", "lib/Conditional.h",
     '#pragma once\n#include "lib/Names.h"\n#if defined(GYB_NOT_SET)\n#include <set>\n#endif\n'
     "inline std::set<int> Marks() { return {}; }\n"),
    ("no include guard", "lib/NoGuard.h", "#include <string>\nstruct Twice { std::string text; };\n"),
]

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(HeaderCheckTest LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include(%s/cmake/GybHeaderCheck.cmake)
add_library(lib_one STATIC lib/Source.cpp)
target_include_directories(lib_one PUBLIC ${CMAKE_SOURCE_DIR})
file(GLOB headers ${CMAKE_SOURCE_DIR}/lib/*.h)
gyb_header_check(lib_one ${headers})
""" % ROOT


def build(files):
    """(whether the build passed, what it printed, the headers whose check object is missing) of
    a project of the given files."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**files, "CMakeLists.txt": PROJECT}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        tree = os.path.join(root, "build")
        configure = subprocess.run([CMAKE, "-S", root, "-B", tree, "-G", GENERATOR,
                                    "-DCMAKE_MAKE_PROGRAM=" + MAKE_PROGRAM,
                                    "-DCMAKE_CXX_COMPILER=" + COMPILER],
                                   capture_output=True, text=True)
        if configure.returncode != 0:
            raise AssertionError("configure failed:\n" + configure.stdout + configure.stderr)
        # Kept going: every header that fails is named, not only the first.
        result = subprocess.run([CMAKE, "--build", tree, "--", *KEEP_GOING.get(GENERATOR, ["-k"])],
                                capture_output=True, text=True)
        objects = os.path.join(tree, "CMakeFiles", "lib_one_headers.dir", "header-check")
        missing = {path for path in files if path.endswith(".h")
                   and not os.path.exists(os.path.join(objects, path + ".cpp.o"))}
        return result.returncode == 0, result.stdout + result.stderr, missing


@unittest.skipIf(COMPILER is None, "no compiler given")
class HeaderCheckTest(unittest.TestCase):
    def test_sound_headers_build(self):
        passed, output, missing = build(SOUND_FILES)
        self.assertTrue(passed, output)
        self.assertEqual(missing, set(), output)

    def test_each_fault_fails_the_build_naming_its_header(self):
        passed, output, missing = build({**SOUND_FILES, **{path: text for _, path, text in FAULTS}})
        self.assertFalse(passed)
        faulty = {path for _, path, _ in FAULTS}
        self.assertEqual(missing, faulty, output)
        for path in faulty:
            self.assertIn(path, output)

if __name__ == "__main__":
    unittest.main()
