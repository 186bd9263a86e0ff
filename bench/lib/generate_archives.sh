#!/usr/bin/env bash
# Writes the archive benchmarks' inputs: tree.zip and tree.tar.gz with COUNT
# small members (20 to 400 bytes of text) in COUNT/100 folders two levels
# deep, and small.zip with the same first folder only (to show that entering a
# folder does not depend on the archive's size).
#   bench/lib/generate_archives.sh FOLDER COUNT
set -euo pipefail
python3 - "${1:?usage: $0 FOLDER COUNT}" "${2:?usage: $0 FOLDER COUNT}" <<'PY'
import random, sys, tarfile, io, zipfile
folder, count = sys.argv[1], int(sys.argv[2])
random.seed(11)
folders = max(1, count // 100)
members = []
for i in range(count):
    f = i % folders
    name = f"d{f // 50:02d}/f{f:04d}/member-{i:06d}.txt"
    members.append((name, (f"line {i} " * random.randint(3, 50)).encode()))
stamp = (2024, 1, 1, 0, 0, 0)
with zipfile.ZipFile(f"{folder}/tree.zip", "w", zipfile.ZIP_DEFLATED) as zf:
    for name, data in members:
        zf.writestr(zipfile.ZipInfo(name, stamp), data)
with zipfile.ZipFile(f"{folder}/small.zip", "w", zipfile.ZIP_DEFLATED) as zf:
    for name, data in members:
        if name.startswith("d00/f0000/"):
            zf.writestr(zipfile.ZipInfo(name, stamp), data)
with tarfile.open(f"{folder}/tree.tar.gz", "w:gz") as tf:
    for name, data in members:
        info = tarfile.TarInfo(name)
        info.size, info.mtime, info.mode = len(data), 1704067200, 0o644
        tf.addfile(info, io.BytesIO(data))
PY
