#!/usr/bin/env python3
"""The metainfo's newest release and the package's changelog are the project's version,
and the metainfo's launchable is the desktop file that is installed.

usage: metainfo_check.py METAINFO VERSION DESKTOP-FILE CHANGELOG
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def version_key(version):
    return tuple(int(part) for part in version.split("."))


def main():
    metainfo, version, desktop_file, changelog = sys.argv[1:5]
    root = ET.parse(metainfo).getroot()
    faults = []
    releases = [r.get("version") for r in root.iter("release")]
    if not releases:
        faults.append("no release in the metainfo")
    elif max(releases, key=version_key) != version:
        faults.append(f"newest release {max(releases, key=version_key)}, project {version}")
    launchables = [l.text for l in root.iter("launchable") if l.get("type") == "desktop-id"]
    if launchables != [os.path.basename(desktop_file)]:
        faults.append(f"launchable {launchables}, installed {os.path.basename(desktop_file)}")
    with open(changelog, encoding="utf-8") as f:
        top = re.match(r"corvella \(([^)]+)\)", f.readline())
    if not top or top.group(1) != version:
        faults.append(f"changelog's first entry {top and top.group(1)}, project {version}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
