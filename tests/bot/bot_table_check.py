#!/usr/bin/env python3
"""Runs tools/bot-table on one cell (level 1, modes 1 and 3, seed 1) with the
given game binary and checks what it writes: a CSV row per cell with its
wins and causes, and a PNG heat map of the right size."""
import csv
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import heat_map  # noqa: E402


def main(fieldops):
    with tempfile.TemporaryDirectory() as out:
        done = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "bot-table"), "--fieldops", fieldops,
                               "--levels", "1", "--modes", "1,3", "--seeds", "1", "-j", "2", "--out", out],
                              capture_output=True, text=True)
        print(done.stdout)
        assert done.returncode == 0, "bot-table exited %d: %s" % (done.returncode, done.stderr)
        with open(os.path.join(out, "bot-table.csv")) as f:
            rows = list(csv.DictReader(f))
        assert [(r["level"], r["mode"], r["runs"], r["wins"]) for r in rows] == [("1", "1", "1", "1"),
                                                                               ("1", "3", "1", "1")], rows
        assert all(r["stuck_enemies"] == "0" and r["slow"] == "0" for r in rows), rows
        with open(os.path.join(out, "bot-table.png"), "rb") as f:
            png = f.read()
        assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
        w, h = struct.unpack(">II", png[16:24])
        panel_w = 7 * (heat_map.CELL_W + heat_map.GAP) - heat_map.GAP
        assert w == 2 * heat_map.MARGIN + 2 * panel_w + heat_map.PANEL_GAP, w
        assert "2 of 2 runs won" in done.stdout, done.stdout
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
