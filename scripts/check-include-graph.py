#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds the CMake link graph against the include graph of src/.

Every folder under src/ is one library target, and its direct links to our own
targets must equal the targets its files include: a file may include only
headers of its own target or of a target its target links directly, and every
direct link must be used by at least one of its files. Qt, Eigen and the
standard library are left out: only "folder/Header.h" includes are ours.

Every target sees all of src/ as its include root, so the compiler would take
an include of a header whose target is not linked; this check is what stops
it. It therefore also refuses our headers included in any other form (in angle
brackets or by a relative path) and includes it cannot read at all (a macro
that names the header), which it could not attribute to a target. An include
inside a block comment or a branch of #if that is not compiled still counts: the
check errs on the side of a finding.

Usage: check-include-graph.py [SOURCE_DIR]   (exit status 1 on any finding)
       check-include-graph.py --self-test    (the check on a small tree made for it)
"""

import pathlib
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^>"]+)[>"]', re.M)
COMPUTED_INCLUDE = re.compile(r'^\s*#\s*include\s+([^\s<"][^\n]*)', re.M)
ADD_LIB = re.compile(r"add_library\(\s*(rc_\w+)")
LINKS = re.compile(r"target_link_libraries\(\s*(rc_\w+)([^)]*)\)", re.S)


def target_of_header(include, src):
    """The target that owns an include path rooted at src/, or None for a foreign one."""
    parts = include.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "extlib":
        return "rc_extlib_headers" if len(parts) == 2 else "rc_" + parts[1]
    if (src / parts[0]).is_dir():
        return "rc_" + parts[0]
    return None


def read_targets(src):
    """Maps each target to (folder, direct links to our own targets)."""
    targets = {}
    for cml in sorted(src.rglob("CMakeLists.txt")):
        text = re.sub(r"#[^\n]*", "", cml.read_text())
        for name in ADD_LIB.findall(text):
            targets.setdefault(name, [cml.parent, set()])
        for name, rest in LINKS.findall(text):
            links = {w for w in rest.split() if w.startswith("rc_")}
            if name in targets:
                targets[name][1] |= links
    return targets


def files_of(folder, targets):
    """Source files of a folder, without the subfolders that are targets of their own."""
    own_dirs = {t[0] for t in targets.values()}
    for path in folder.rglob("*"):
        if path.suffix not in (".h", ".cpp"):
            continue
        if any(d != folder and d in path.parents and folder in d.parents for d in own_dirs):
            continue
        yield path


def findings_for(root):
    """The targets and every finding of the check on the tree at root."""
    src = root / "src"
    targets = read_targets(src)
    findings = []
    for name, (folder, links) in sorted(targets.items()):
        used = set()
        for path in files_of(folder, targets):
            text = path.read_text(errors="replace")
            where = path.relative_to(root)
            for what in COMPUTED_INCLUDE.findall(text):
                findings.append(f"{where} includes {what.strip()}: name the header itself, as \"folder/Header.h\"")
            quoted = set(INCLUDE.findall(text))
            for inc in ANY_INCLUDE.findall(text):
                if inc in quoted and not inc.startswith("."):
                    continue
                if inc.startswith(".") or target_of_header(inc.lstrip("./"), src) is not None:
                    findings.append(f"{where} includes {inc}: write our headers as \"folder/Header.h\"")
            for inc in INCLUDE.findall(text):
                owner = target_of_header(inc, src)
                if owner is None or owner == name:
                    continue
                used.add(owner)
                if owner not in links:
                    findings.append(f"{where} includes {inc}, but {name} does not link {owner}")
        for dep in sorted(links - used):
            findings.append(f"{name} links {dep}, but none of its files includes a header of it")
    return targets, findings


def self_test():
    """The check on a tree made for it: a sound one passes, each kind of fault is found."""
    files = {
        "src/a/CMakeLists.txt": "add_library(rc_a STATIC A.cpp)\ntarget_link_libraries(rc_a PUBLIC rc_b)\n",
        "src/a/A.cpp": '#include "a/A.h"\n#include <vector>\n#include "b/B.h"\n',
        "src/a/A.h": "#pragma once\n",
        "src/b/CMakeLists.txt": "add_library(rc_b INTERFACE)  # target_link_libraries(rc_b INTERFACE rc_c)\n",
        "src/b/B.h": "#pragma once\n",
        "src/c/CMakeLists.txt": "add_library(rc_c INTERFACE)\n",
        "src/c/C.h": "#pragma once\n",
    }
    faults = {
        # a header of a target that is not linked, also where it is not compiled
        "src/a/Unlinked.cpp": ('#if 0\n#include "c/C.h"\n#endif\n', "src/a/Unlinked.cpp includes c/C.h, but rc_a does not link rc_c"),
        # forms the check cannot attribute
        "src/a/Angled.cpp": ("#include <b/B.h>\n", "src/a/Angled.cpp includes b/B.h: write our headers"),
        "src/a/Relative.cpp": ('#include "../b/B.h"\n', "src/a/Relative.cpp includes ../b/B.h: write our headers"),
        "src/a/Computed.cpp": ("#define HEADER \"c/C.h\"\n#include HEADER\n", "src/a/Computed.cpp includes HEADER: name"),
    }
    failed = []
    with tempfile.TemporaryDirectory() as top:
        root = pathlib.Path(top)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        _, found = findings_for(root)
        if found:
            failed.append(f"a sound tree gave {found}")
        for name, (text, expected) in faults.items():
            (root / name).write_text(text)
            _, found = findings_for(root)
            if not any(line.startswith(expected) for line in found):
                failed.append(f"{name}: expected a finding starting with {expected!r}, got {found}")
            (root / name).unlink()
        # a link no file uses
        (root / "src/a/A.cpp").write_text('#include "a/A.h"\n')
        _, found = findings_for(root)
        if "rc_a links rc_b, but none of its files includes a header of it" not in found:
            failed.append(f"an unused link was not found: {found}")
    for line in failed:
        print(line)
    print(f"include graph self-test: {len(failed)} failures")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    targets, findings = findings_for(root)
    for line in findings:
        print(line)
    print(f"include graph: {len(targets)} targets, {len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
