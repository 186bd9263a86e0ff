#!/usr/bin/env bash
# Generates the search benchmarks' tree: COUNT files in COUNT/100 folders
# (two levels, 50 folders each), text-like content of log-normal sizes (about
# 7.5 KB each on average), the text "Quokka needle" in 1 % of the files, and
# modification times spread one file per 10 minutes back from 2024-01-01.
#   bench/lib/generate_tree.sh ROOT COUNT
# (in lib/ so that scripts/bench.sh, which runs every bench/*.sh, does not run it alone)
set -euo pipefail
python3 - "${1:?usage: $0 ROOT COUNT}" "${2:?usage: $0 ROOT COUNT}" <<'PY'
import os, random, sys
root, count = sys.argv[1], int(sys.argv[2])
random.seed(7)
letters = "etaoinshrdlucmfwypvbgk"
words = ["".join(random.choice(letters) for _ in range(random.randint(2, 9))) for _ in range(3000)]
corpus = []
size = 0
while size < 8 << 20:
    line = " ".join(random.choices(words, k=random.randint(4, 14))) + random.choice([".\n", ",\n", ";\n", "\n"])
    corpus.append(line)
    size += len(line)
corpus = "".join(corpus).encode()
folders = max(1, count // 100)
for f in range(folders):
    os.makedirs(f"{root}/d{f // 50:02d}/f{f:04d}", exist_ok=True)
newest = 1704067200  # 2024-01-01 00:00:00 UTC
for i in range(count):
    length = min(int(random.lognormvariate(8.4, 0.9)), 400_000)
    start = random.randrange(0, len(corpus) - length)
    data = corpus[start:start + length]
    if i % 100 == 37:  # the text sought, in 1 % of the files
        at = random.randrange(0, len(data) + 1)
        data = data[:at] + b" Quokka needle " + data[at:]
    f = i % folders
    path = f"{root}/d{f // 50:02d}/f{f:04d}/file{i:06d}.txt"
    with open(path, "wb") as out:
        out.write(data)
    when = newest - 600 * i
    os.utime(path, (when, when))
PY
