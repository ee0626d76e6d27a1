"""Checks the order of the floors over the #include lines of src/: a folder includes only
itself and the folders below it, never one above.

    include_floors.py SRC

The floors, from the ground: base; platform (the interface headers); tariff and settings;
state; dial; log; meter; budget; program; replay; cli and ui; app. The backends under platform/
(posix, headless, sim, linux) use base and the platform interfaces only, and stand, for
whoever includes them, beside replay: the core (up to program) knows none of them. tariff
includes base alone.
"""
import os
import re
import sys

FLOORS = {
    "base": 0, "platform": 1, "tariff": 2, "settings": 2, "state": 3, "dial": 4, "log": 5,
    "meter": 6, "budget": 7, "program": 8, "backends": 9, "replay": 9, "cli": 10, "ui": 10,
    "app": 11,
}
BACKENDS = ("posix", "headless", "sim", "linux")
# What a folder may include besides itself, where the floors alone allow more.
ONLY = {"tariff": {"base"}, "backends": {"base", "platform", "backends"}}


def place(path):
    """The floor name of a path below src/ ("platform/sim/x.h" is a backend)."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2 and parts[1] in BACKENDS:
        return "backends"
    return parts[0]


def main():
    src = sys.argv[1]
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            here = place(path)
            if here not in FLOORS:
                continue
            with open(os.path.join(root, name), encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    found = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not found or "/" not in found.group(1):
                        continue
                    there = place(found.group(1))
                    if there not in FLOORS or there == here:
                        continue
                    allowed = ONLY.get(here)
                    if FLOORS[there] > FLOORS[here] or (allowed and there not in allowed):
                        faults.append(f"{path}:{number}: {here} includes {found.group(1)} ({there})")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(f"{len(faults)} Includes gegen die Ordnung der Stockwerke")
    print("ok   every include goes to the same floor or one below")


main()
