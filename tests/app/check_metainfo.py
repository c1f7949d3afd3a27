#!/usr/bin/python3
"""The AppStream metainfo as software centres read it: appstreamcli validate
(pedantic hints shown, any other issue fails; --no-net, since the screenshots'
URLs cannot be fetched where the tests run), its release the program's
version, its component the desktop entry's, and every screenshot a committed
picture of the size the file states.

    check_metainfo.py METAINFO VERSION SCREENSHOT_FOLDER

Exits 77 (skipped) when appstreamcli is not installed, or 1 when
RUNQLX_REQUIRE_REAL_TOOLS is set (scripts/test.sh wants every real tool).
"""
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    metainfo, version, shots = sys.argv[1:4]
    problems = []
    root = ET.parse(metainfo).getroot()
    if root.findtext("id") != "org.runqlx.runqlx":
        problems.append(f"id is {root.findtext('id')}")
    if root.findtext("launchable") != "runqlx.desktop":
        problems.append("the launchable is not runqlx.desktop")
    releases = [r.get("version") for r in root.iter("release")]
    if not releases or releases[0] != version:
        problems.append(f"the latest release is {releases[:1]}, the program's version {version}")
    images = list(root.iter("image"))
    if len(images) < 3:
        problems.append(f"{len(images)} screenshots")
    for image in images:
        name = image.text.rsplit("/", 1)[-1]
        path = os.path.join(shots, name)
        if not os.path.isfile(path):
            problems.append(f"{name} is not in {shots}")
            continue
        stated = (int(image.get("width")), int(image.get("height")))
        if png_size(path) != stated:
            problems.append(f"{name} is {png_size(path)}, the metainfo says {stated}")

    tool = shutil.which("appstreamcli")
    if not tool:
        for p in problems:
            print(p)
        if os.environ.get("RUNQLX_REQUIRE_REAL_TOOLS"):
            print("appstreamcli (Debian's appstream) is not installed")
            return 1
        print("SKIPPED: appstreamcli (Debian's appstream) is not installed")
        return 1 if problems else 77
    run = subprocess.run([tool, "validate", "--no-net", "--pedantic", "--strict", metainfo],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout, end="")
    if run.returncode != 0:
        problems.append(f"appstreamcli validate exited {run.returncode}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
