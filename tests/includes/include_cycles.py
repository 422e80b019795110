#!/usr/bin/env python3
"""include_cycles.py ROOT: fails when the files of one folder include each other in a cycle.

A .h file and the .cc file of the same name are one unit; unit A uses unit B when a file of A
has `#include "folder/b.h"` for a B of A's own folder. Within every folder of the tree under
ROOT (build trees and hidden folders left out) the units must form no cycle: each cycle found
is printed with the include lines that make it, and the exit status is 1.
"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SUFFIXES = ('.h', '.cc', '.cc.in')


def unit_of(path):
    for suffix in SUFFIXES:
        if path.endswith(suffix):
            return path[: -len(suffix)]
    return None


def read_uses(root):
    """unit -> {used unit: (file, line number)} for the includes inside each folder."""
    uses = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith('.') and not d.startswith('build'))
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), root)
            unit = unit_of(path)
            if unit is None:
                continue
            edges = uses.setdefault(unit, {})
            with open(os.path.join(root, path), errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    used = unit_of(match.group(1))
                    if used and used != unit and os.path.dirname(used) == os.path.dirname(unit):
                        edges.setdefault(used, (path, number))
    return uses


def cycles(uses):
    """The strongly connected groups of more than one unit (Tarjan), each as a sorted list."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(start):
        # Iterative, so a long chain of includes cannot reach the recursion limit.
        work = [(start, iter(sorted(uses.get(start, {}))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, rest = work[-1]
            advanced = False
            for used in rest:
                if used not in index:
                    index[used] = low[used] = len(index)
                    stack.append(used)
                    on_stack.add(used)
                    work.append((used, iter(sorted(uses.get(used, {})))))
                    advanced = True
                    break
                if used in on_stack:
                    low[unit] = min(low[unit], index[used])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for unit in sorted(uses):
        if unit not in index:
            visit(unit)
    return sorted(groups)


def path_within(uses, group):
    """One cycle through the group's first unit, as the list of units along it."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    while queue:
        unit = queue.pop(0)
        for used in sorted(uses.get(unit, {})):
            if used == start:
                path = [unit]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if used in members and used not in previous:
                previous[used] = unit
                queue.append(used)
    return group + [start]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    uses = read_uses(sys.argv[1])
    found = cycles(uses)
    for group in found:
        print('include cycle: ' + ' -> '.join(path_within(uses, group)))
        print(f'  the {len(group)} units of the cycle use each other by these includes:')
        for unit in group:
            for used in sorted(set(uses[unit]) & set(group)):
                file, number = uses[unit][used]
                print(f'  {file}:{number} includes {used}.h')
    if found:
        sys.exit(1)
    print(f'no include cycle among {len(uses)} units')


if __name__ == '__main__':
    main()
