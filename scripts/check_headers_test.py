#!/usr/bin/env python3
"""The header check on a small made-up library: sound headers pass, a header that uses a name it
does not include fails even where its neighbours' precompiled prefix holds that name, a header
without include guard fails, and a standard header named only under #if is not taken as read."""
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_headers  # noqa: E402

COMPILER = shutil.which("g++") or shutil.which("c++")

# Enough sound headers reading <map>, <string> and <vector> that those get a precompiled prefix.
SOUND_FILES = {
    "lib/Names.h": "#pragma once\n#include <map>\n#include <string>\n#include <vector>\n"
                   "using Names = std::map<std::string, std::vector<int>>;\n",
    **{"lib/User%d.h" % n: '#pragma once\n#include "lib/Names.h"\n'
                           "inline int Count%d(const Names& names) { return int(names.size()); }\n" % n
       for n in range(6)},
    "lib/Source.cpp": '#include "lib/Names.h"\n',
}

# (what is wrong, the header, the text the fault names)
FAULTS = [
    ("a name from a standard header it does not include",
     {"lib/Missing.h": "#pragma once\n#include <vector>\n"
                       "inline std::map<int, int> Table() { return {}; }\n"},
     "lib/Missing.h"),
    ("a name from a project header it does not include",
     {"lib/NoNames.h": "#pragma once\n#include <map>\n#include <string>\n#include <vector>\n"
                       "inline Names Empty() { return {}; }\n"},
     "lib/NoNames.h"),
    ("a standard header named only where a definition is set",
     {"lib/Conditional.h": '#pragma once\n#include "lib/Names.h"\n#if defined(GYB_NOT_SET)\n'
                           "#include <set>\n#endif\ninline std::set<int> Marks() { return {}; }\n"},
     "lib/Conditional.h"),
    ("no include guard",
     {"lib/NoGuard.h": "#include <string>\nstruct Twice { std::string text; };\n"},
     "lib/NoGuard.h"),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        build = os.path.join(root, "build")
        os.makedirs(build)
        layers_file = os.path.join(build, "gyb_layers.txt")
        with open(layers_file, "w", encoding="utf-8") as out:
            out.write("library lib_one lib : \n")
        source = os.path.join(root, "lib", "Source.cpp")
        commands_file = os.path.join(build, "compile_commands.json")
        with open(commands_file, "w", encoding="utf-8") as out:
            json.dump([{"directory": build, "file": source,
                        "command": "%s -I%s -std=c++20 -Wall -Werror -O1 -g1 -o "
                                   "CMakeFiles/lib_one.dir/lib/Source.cpp.o -c %s"
                                   % (COMPILER, root, source)}], out)
        return check_headers.run(layers_file, commands_file, root, os.path.join(build, "headers"), 2)


@unittest.skipIf(COMPILER is None, "no C++ compiler")
class CheckHeadersTest(unittest.TestCase):
    def test_sound_headers_pass_after_a_prefix(self):
        headers, failures, compiled, prefixed = run_check(SOUND_FILES)
        self.assertEqual(failures, [])
        self.assertEqual(compiled, len(headers))
        self.assertGreater(prefixed, 0)

    def test_each_fault_fails(self):
        faulty = {path: text for _, files, _ in FAULTS for path, text in files.items()}
        _, failures, _, prefixed = run_check({**SOUND_FILES, **faulty})
        failed = {failure.split(":\n", 1)[0] for failure in failures}
        self.assertEqual(failed, {expected for _, _, expected in FAULTS}, failures)
        self.assertGreater(prefixed, 0)

    def test_standard_headers_read_for_certain(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**SOUND_FILES, **FAULTS[2][1]}.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            scanner = check_headers.IncludeScanner(root)
            self.assertEqual(scanner.standard_closure("lib/Conditional.h"),
                             {"map", "string", "vector"})


if __name__ == "__main__":
    unittest.main()
