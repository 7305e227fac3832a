#!/usr/bin/env python3
"""The metainfo's newest release is the project's version, and its launchable is the
desktop file that is installed.

usage: metainfo_check.py METAINFO VERSION DESKTOP-FILE
"""
import os
import sys
import xml.etree.ElementTree as ET


def version_key(version):
    return tuple(int(part) for part in version.split("."))


def main():
    metainfo, version, desktop_file = sys.argv[1:4]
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
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
