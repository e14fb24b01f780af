#!/usr/bin/env python3
"""Compiles every header of the code folders on its own, twice in a row, as the only lines of a
source file: a header that uses a name it neither includes nor declares, or that has no include
guard, fails here, where the batched builds (several sources as one unit) hide it. Only the
compiler's syntax and type checks run (-fsyntax-only), with the include paths and definitions
of the header's own library, as many at a time as the processors this check may run on; a header
that passed is compiled again only when a file it read or its flags changed (the work folder keeps
what each one read).

Most of a header's compile is the standard library under it. Standard headers that a header brings
in for certain (named by an unconditional include of the header itself or of a project header it
includes unconditionally, followed through quoted includes) are read from a precompiled prefix
made once for many headers: such a prefix holds only standard headers that the header under check
would have read anyway, so it hides no missing include. The prefixes are chosen among the headers'
own sets of standard headers so that each prefix pays for its own compile.

Usage: check_headers.py <layers file> <compile_commands.json> <source root> <work folder> [jobs]
  layers file: the build's table of libraries and their folders (lines "library NAME DIRS : ...")
  jobs: compiles at a time; by default the processors this process may run on
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

# Flags of a compile command that name its input and outputs, or only make code or depfiles:
# the check compiles a source of its own and writes nothing.
DROPPED_WITH_VALUE = {"-o", "-c", "-MT", "-MF", "-MQ"}
DROPPED_PREFIXES = ("-MD", "-MMD", "-O", "-g", "-fsanitize")

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')
CONDITION_OPEN = re.compile(r"\s*#\s*if")
CONDITION_CLOSE = re.compile(r"\s*#\s*endif")
# A standard library header: a bare lower-case name (<vector>, <string_view>), no file extension.
STANDARD_NAME = re.compile(r"[a-z_]+")
# A prefix is worth making when the standard headers it spares add up to this many times its own
# (its compile writes the precompiled state besides reading them).
PREFIX_PAYBACK = 3


def libraries(layers_file):
    """{library name: [folders below the source root]} of the code libraries."""
    found = {}
    with open(layers_file, encoding="utf-8") as text:
        lines = text.readlines()
    for line in lines:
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
    with open(depfile, encoding="utf-8") as rule:
        text = rule.read().replace("\\\n", " ")
    return text.split(":", 1)[1].split()


class IncludeScanner:
    """The includes a file makes whatever the definitions: those outside every #if block
    (a header's guard is #pragma once)."""

    def __init__(self, root):
        self.root = root
        self.scanned = {}

    def includes(self, header):
        """(standard header names, project headers below the root) the header includes for
        certain; a quoted include is looked up beside the header, then from the root."""
        if header not in self.scanned:
            standard, project, depth = set(), set(), 0
            with open(os.path.join(self.root, header), encoding="utf-8") as text:
                lines = text.readlines()
            for line in lines:
                if CONDITION_OPEN.match(line):
                    depth += 1
                elif CONDITION_CLOSE.match(line):
                    depth -= 1
                elif depth == 0 and (match := INCLUDE.match(line)):
                    kind, name = match.groups()
                    if kind == "<" and STANDARD_NAME.fullmatch(name):
                        standard.add(name)
                    elif kind == '"':
                        found = self.project_file(header, name)
                        if found:
                            project.add(found)
            self.scanned[header] = (standard, project)
        return self.scanned[header]

    def project_file(self, header, name):
        for candidate in (os.path.join(os.path.dirname(header), name), name):
            path = os.path.normpath(candidate)
            if os.path.isfile(os.path.join(self.root, path)):
                return path
        return None

    def standard_closure(self, header):
        """The standard headers the header reads for certain, through its project includes."""
        seen, pending, standard = set(), [header], set()
        while pending:
            current = pending.pop()
            if current in seen:
                continue
            seen.add(current)
            names, project = self.includes(current)
            standard |= names
            pending.extend(project)
        return frozenset(standard)


def chosen_prefixes(closures):
    """Sets of standard headers to precompile, each a subset of many headers' closures: among the
    closures and their pairwise common parts, the set that spares most header reads is taken
    while it spares PREFIX_PAYBACK times its own size."""
    distinct = set(closures)
    candidates = {a & b for a in distinct for b in distinct if a & b}
    chosen, spared = [], {closure: 0 for closure in distinct}
    counts = {closure: closures.count(closure) for closure in distinct}

    def gain(prefix):
        return sum(counts[c] * (len(prefix) - spared[c]) for c in distinct
                   if prefix <= c and len(prefix) > spared[c])

    while candidates:
        best = max(candidates, key=lambda prefix: (gain(prefix), sorted(prefix)))
        if gain(best) < PREFIX_PAYBACK * len(best):
            break
        chosen.append(best)
        candidates.discard(best)
        for closure in distinct:
            if best <= closure:
                spared[closure] = max(spared[closure], len(best))
    return chosen


def best_prefix(prefixes, closure):
    """The largest chosen prefix within the closure, or None."""
    fitting = [prefix for prefix in prefixes if prefix <= closure]
    return max(fitting, key=len) if fitting else None


def make_prefix(work, compiler, flags, names, number):
    """Writes the prefix header and precompiles it beside itself; the header's path, with which a
    compile that cannot use the precompiled state reads the same text instead."""
    header = os.path.join(work, "prefix-%d.h" % number)
    with open(header, "w", encoding="utf-8") as out:
        out.writelines("#include <%s>\n" % name for name in sorted(names))
    subprocess.run([compiler, *flags, "-x", "c++-header", header, "-o", header + ".gch"],
                   capture_output=True, check=False)
    return header


def check(root, work, compiler, flags, header, prefix):
    """(header, the compiler's complaints or None, what it read with their times), the prefix's
    files left out: those are standard headers the header reads itself."""
    key = " ".join([compiler, *flags])
    source = os.path.join(work, header.replace("/", "_") + ".cpp")
    depfile = source[:-len(".cpp")] + ".d"
    with open(source, "w", encoding="utf-8") as out:
        out.write('#include "%s"\n#include "%s"\n' % (header, header))
    prefix_flags = ["-include", prefix] if prefix else []
    result = subprocess.run([compiler, *flags, *prefix_flags, "-fsyntax-only", "-MD", "-MF", depfile,
                             source], cwd=root, capture_output=True, text=True)
    if result.returncode != 0:
        return header, header + ":\n" + result.stdout + result.stderr, None
    read = [f for f in dependencies(depfile) if not os.path.abspath(f).startswith(work + os.sep)]
    return header, None, {"flags": key, "files": stamps(root, read)}


def unchanged(root, passed, compiler, flags, header):
    """Whether the header passed with the same flags and none of the files it read changed."""
    earlier = passed.get(header)
    return (earlier is not None and earlier["flags"] == " ".join([compiler, *flags])
            and stamps(root, earlier["files"]) == earlier["files"])


def run(layers_file, commands_file, root, work, jobs):
    """(the headers, the compiler's complaints of each that failed, how many were compiled this
    time, how many of those after a precompiled prefix)."""
    work = os.path.abspath(work)
    with open(commands_file, encoding="utf-8") as text:
        commands = json.load(text)
    os.makedirs(work, exist_ok=True)
    passed_file = os.path.join(work, "passed.json")
    passed = {}
    if os.path.exists(passed_file):
        with open(passed_file, encoding="utf-8") as text:
            passed = json.load(text)
    headers, due = [], []
    for name, folders in sorted(libraries(layers_file).items()):
        compiler, flags = compile_flags(commands, name)
        for folder in folders:
            for file in sorted(os.listdir(os.path.join(root, folder))):
                if file.endswith(".h"):
                    header = folder + "/" + file
                    headers.append(header)
                    if not unchanged(root, passed, compiler, flags, header):
                        due.append((compiler, flags, header))
    scanner = IncludeScanner(root)
    closures = [scanner.standard_closure(header) for _, _, header in due]
    prefixes = chosen_prefixes(closures)
    uses = [best_prefix(prefixes, closure) for closure in closures]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        # A prefix is made with the flags of the first header to use it; a compile whose flags
        # the precompiled state does not fit reads the prefix's text, to the same effect.
        makers = {}
        for (compiler, flags, _), prefix in zip(due, uses):
            if prefix is not None and prefix not in makers:
                makers[prefix] = pool.submit(make_prefix, work, compiler, flags, prefix, len(makers))
        prefix_files = {prefix: maker.result() for prefix, maker in makers.items()}
        results = list(pool.map(lambda entry: check(root, work, *entry[0], prefix_files.get(entry[1])),
                                zip(due, uses)))
    # The precompiled states are tens of megabytes each and serve this run only.
    for header in prefix_files.values():
        for path in (header, header + ".gch"):
            if os.path.exists(path):
                os.remove(path)
    kept = {header: passed[header] for header in headers
            if header not in {entry[2] for entry in due}}
    kept.update({header: read for header, _, read in results if read})
    with open(passed_file, "w", encoding="utf-8") as out:
        json.dump(kept, out)
    failures = [failure for _, failure, _ in results if failure]
    return headers, failures, len(due), sum(1 for prefix in uses if prefix)


def main():
    layers_file, commands_file, root, work = sys.argv[1:5]
    jobs = int(sys.argv[5]) if len(sys.argv) > 5 else len(os.sched_getaffinity(0))
    headers, failures, compiled, prefixed = run(layers_file, commands_file, root, work, jobs)
    for failure in failures:
        print(failure)
    print("%d headers compiled on their own (%d this time, %d of them after a precompiled prefix of "
          "standard headers), %d failed" % (len(headers), compiled, prefixed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
