#!/usr/bin/env python3
"""The layers check on small made-up trees: a sound tree passes, and each way of going against
the layer order is reported."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

SOUND_LINES = [
    "library platform_rtl platform/rtl : Threads::Threads",
    "library platform_installer platform/installer : platform_rtl",
    "library gyb_core core : platform_rtl",
    "library gyb_data data : platform_rtl gyb_core",
    "library gyb_shell shell,dialogs,exchange : gyb_data",
    "library installer_ui installer/ui : platform_installer",
    "library test_support tests/support : platform_rtl GTest::gtest",
    "program gyb_data_tests tests/data : gyb_data test_support GTest::gmock_main",
    "program gybeline apps/gybeline.cpp : gyb_shell",
]
SOUND_FILES = {
    "platform/rtl/Types.h": "",
    "platform/installer/Tools.h": '#include "platform/rtl/Types.h"\n',
    "core/CTTypes.h": '#include "platform/rtl/Types.h"\n',
    "data/CTData.h": '#include "core/CTTypes.h"\n#include <vector>\n',
    "shell/CForm.h": '#include "data/CTData.h"\n',
    "dialogs/CFormA.h": '#include "shell/CForm.h"\n',
    "exchange/CFormB.h": '#include "shell/CForm.h"\n',
    "installer/ui/Ui.cpp": '#include "platform/installer/Tools.h"\n',
    "tests/support/TestSupport.h": "",
    "tests/data/CTDataTest.cpp": '#include "core/CTTypes.h"\n#include "tests/support/TestSupport.h"\n',
    "apps/gybeline.cpp": '#include "dialogs/CFormA.h"\n',
}


def replaced(lines, name, line):
    return [line if entry.split()[1] == name else entry for entry in lines]


# (what is wrong, layer lines, extra or changed files, the text the fault names)
CASES = [
    ("an upward link", replaced(SOUND_LINES, "gyb_core", "library gyb_core core : platform_rtl gyb_data"),
     {}, "gyb_core links gyb_data"),
    ("a link within one layer",
     SOUND_LINES + ["library gyb_dialogs2 exchange : gyb_shell"], {},
     "gyb_dialogs2 links gyb_shell"),
    ("Gybeline linking Bootpack",
     replaced(SOUND_LINES, "gyb_data", "library gyb_data data : gyb_core installer_ui"), {},
     "gyb_data links installer_ui"),
    ("Bootpack linking Gybeline",
     replaced(SOUND_LINES, "installer_ui", "library installer_ui installer/ui : platform_installer gyb_core"), {},
     "installer_ui links gyb_core"),
    ("the platform linking Gybeline",
     replaced(SOUND_LINES, "platform_installer",
              "library platform_installer platform/installer : platform_rtl gyb_core"), {},
     "platform_installer links gyb_core"),
    ("a library on the test support",
     replaced(SOUND_LINES, "gyb_core", "library gyb_core core : platform_rtl test_support"), {},
     "gyb_core links test_support"),
    ("a test program linking above its folder",
     replaced(SOUND_LINES, "gyb_data_tests",
              "program gyb_data_tests tests/data : gyb_shell test_support"), {},
     "gyb_data_tests links gyb_shell"),
    ("a library in no layer", SOUND_LINES + ["library gyb_extra extra : gyb_core"], {},
     "gyb_extra: its folders extra lie in no one layer"),
    ("an include of a folder not linked", SOUND_LINES,
     {"data/CTOther.cpp": '#include "platform/installer/Tools.h"\n'},
     "includes platform/installer/Tools.h, but gyb_data does not link platform_installer"),
    ("an include from a lower folder", SOUND_LINES, {"core/CTUp.cpp": '#include "shell/CForm.h"\n'},
     "but gyb_core does not link gyb_shell"),
    ("an exchange dialog on a dialog", SOUND_LINES,
     {"exchange/CFormC.cpp": '#include "dialogs/CFormA.h"\n'},
     "but exchange and dialogs stand apart"),
    ("a dialog on an exchange dialog", SOUND_LINES,
     {"dialogs/CFormD.cpp": '#include "exchange/CFormB.h"\n'},
     "but dialogs and exchange stand apart"),
    ("a file in no declared folder", SOUND_LINES, {"stray/CTStray.cpp": ""},
     "stray/CTStray.cpp: lies in no folder"),
]


def run_check(lines, files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        layers_file = os.path.join(root, "build", "gyb_layers.txt")
        os.makedirs(os.path.dirname(layers_file))
        open(os.path.join(root, "build", "CMakeCache.txt"), "w").close()
        with open(layers_file, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return check_layers.check(layers_file, root)


class CheckLayersTest(unittest.TestCase):
    def test_sound_tree_passes(self):
        faults, checked = run_check(SOUND_LINES, SOUND_FILES)
        self.assertEqual(faults, [])
        self.assertEqual(checked, len(SOUND_FILES))

    def test_each_fault_is_reported(self):
        for what, lines, files, expected in CASES:
            with self.subTest(what):
                faults, _ = run_check(lines, {**SOUND_FILES, **files})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_build_trees_are_passed_over(self):
        """A build tree is no source, also while CMake still configures it (no CMakeCache.txt
        yet, its compiler probe already written)."""
        probe = "CMakeFiles/3.25.1/CompilerIdCXX/CMakeCXXCompilerId.cpp"
        faults, checked = run_check(SOUND_LINES, {**SOUND_FILES, "build-tsan/" + probe: "int main() {}\n"})
        self.assertEqual(faults, [])
        self.assertEqual(checked, len(SOUND_FILES))


if __name__ == "__main__":
    unittest.main()
