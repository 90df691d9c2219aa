#!/usr/bin/env python3
"""Prints the shop's balance over the shipped levels as a Markdown table (docs/shop-balance.md):
for each chapter of ten levels, the coins on its boards, those a careful player takes (the
checker's planner, the median of its won games in each level), the running total, and what
that total buys against content/Shop.json.

    tools/shop_balance.py [BINARY]      (default build/release/tagalong)
"""
import json
import os
import subprocess
import sys

CHAPTER = 10  # levels, in name order
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "tagalong")
    report = json.loads(subprocess.run([binary, "--check-levels", "--json"], check=True, capture_output=True,
                                       text=True).stdout)
    with open(os.path.join(ROOT, "content", "Shop.json")) as f:
        shop = json.load(f)
    looks = sorted((s["price"], s["name"]) for s in shop["skins"] if s["price"] > 0)
    print(f"Prices: looks {', '.join(f'{n} {p}' for p, n in looks)}; hint {shop['hintPrice']}, "
          f"undo {shop['undoPrice']}, +{shop['continueMoves']} moves {shop['continuePrice']}.\n")
    print("| chapter | levels | coins on the boards | a careful player takes | total so far | the total pays for |")
    print("| --- | --- | --- | --- | --- | --- |")
    levels = report["levels"]
    total = 0
    for start in range(0, len(levels), CHAPTER):
        part = levels[start:start + CHAPTER]
        board = sum(len(l["coins"]) if isinstance(l["coins"], list) else l["coins"] for l in part)
        taken = sum((l["autoplay"] or {}).get("coins", 0) for l in part)
        total += taken
        hints = total // shop["hintPrice"]
        affordable = [n for p, n in looks if p <= total]
        buys = f"the {affordable[-1]} ({max(p for p, n in looks if p <= total)})" if affordable else \
            f"{hints} hints"
        print(f"| {start // CHAPTER + 1} | {start + 1}-{start + len(part)} | {board} | {taken} | {total} | {buys} |")


if __name__ == "__main__":
    main()
