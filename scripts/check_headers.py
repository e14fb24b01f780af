#!/usr/bin/env python3
"""Compiles every header of the code folders on its own, twice in a row, as the only line of a
source file: a header that uses a name it neither includes nor declares, or that has no include
guard, fails here, where the batched builds (several sources as one unit) hide it. Only the
compiler's syntax and type checks run (-fsyntax-only), with the include paths and definitions
of the header's own library, several headers at a time; a header that passed is compiled again
only when a file it read or its flags changed (the work folder keeps what each one read).

Usage: check_headers.py <layers file> <compile_commands.json> <source root> <work folder> [jobs]
  layers file: the build's table of libraries and their folders (lines "library NAME DIRS : ...")
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

# Flags of a compile command that name its input and outputs, or only make code or depfiles:
# the check compiles a source of its own and writes nothing.
DROPPED_WITH_VALUE = {"-o", "-c", "-MT", "-MF", "-MQ"}
DROPPED_PREFIXES = ("-MD", "-MMD", "-O", "-g", "-fsanitize")


def libraries(layers_file):
    """{library name: [folders below the source root]} of the code libraries."""
    found = {}
    for line in open(layers_file, encoding="utf-8"):
        words = line.split()
        if len(words) >= 3 and words[0] == "library" and not words[2].startswith("tests/"):
            found[words[1]] = words[2].split(",")
    return found


def compile_flags(commands, name):
    """The compiler and the flags the library's sources are compiled with, less what names the
    input and the outputs."""
    marker = "CMakeFiles/%s.dir/" % name
    for entry in commands:
        if marker not in entry["command"]:
            continue
        words = shlex.split(entry["command"])
        if os.path.basename(words[0]) == "ccache":
            words = words[1:]
        flags, skip = [], False
        for word in words[1:]:
            if skip:
                skip = False
            elif word in DROPPED_WITH_VALUE:
                skip = True
            elif not word.startswith(DROPPED_PREFIXES) and word != entry["file"]:
                flags.append(word)
        return words[0], flags
    raise SystemExit("no compile command of the library %s in the compile commands" % name)


def stamps(root, files):
    """{file: modification time} of the files, None for one that is gone."""
    found = {}
    for file in files:
        try:
            found[file] = os.stat(os.path.join(root, file)).st_mtime_ns
        except OSError:
            found[file] = None
    return found


def dependencies(depfile):
    """The files a compile read, from its dependency file (make rule)."""
    text = open(depfile, encoding="utf-8").read().replace("\\\n", " ")
    return text.split(":", 1)[1].split()


def check(root, work, passed, compiler, flags, header):
    """(header, the compiler's complaints or None, what it read with their times). A header that
    passed with the same flags, none of whose files changed since, is not compiled again."""
    key = " ".join([compiler, *flags])
    earlier = passed.get(header)
    if earlier and earlier["flags"] == key and stamps(root, earlier["files"]) == earlier["files"]:
        return header, None, earlier
    source = os.path.join(work, header.replace("/", "_") + ".cpp")
    depfile = source[:-len(".cpp")] + ".d"
    with open(source, "w", encoding="utf-8") as out:
        out.write('#include "%s"\n#include "%s"\n' % (header, header))
    result = subprocess.run([compiler, *flags, "-fsyntax-only", "-MD", "-MF", depfile, source],
                            cwd=root, capture_output=True, text=True)
    if result.returncode != 0:
        return header, header + ":\n" + result.stdout + result.stderr, None
    read = [f for f in dependencies(depfile) if f != source]
    return header, None, {"flags": key, "files": stamps(root, read)}


def main():
    layers_file, commands_file, root, work = sys.argv[1:5]
    jobs = int(sys.argv[5]) if len(sys.argv) > 5 else min(4, os.cpu_count() or 1)
    commands = json.load(open(commands_file, encoding="utf-8"))
    os.makedirs(work, exist_ok=True)
    passed_file = os.path.join(work, "passed.json")
    passed = json.load(open(passed_file, encoding="utf-8")) if os.path.exists(passed_file) else {}
    checks = []
    for name, folders in sorted(libraries(layers_file).items()):
        compiler, flags = compile_flags(commands, name)
        for folder in folders:
            for file in sorted(os.listdir(os.path.join(root, folder))):
                if file.endswith(".h"):
                    checks.append((compiler, flags, folder + "/" + file))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda c: check(root, work, passed, *c), checks))
    failures = [failure for _, failure, _ in results if failure]
    with open(passed_file, "w", encoding="utf-8") as out:
        json.dump({header: read for header, _, read in results if read}, out)
    for failure in failures:
        print(failure)
    print("%d headers compiled on their own, %d failed" % (len(checks), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
