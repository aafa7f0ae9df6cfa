#!/usr/bin/env python3
"""Reads `ctest --show-only=json-v1` on standard input, names every test that
carries no label, and fails when there is one: `ctest -L` subsets would
silently leave such a test out."""
import json
import sys


def labels(test):
    for prop in test.get("properties", []):
        if prop.get("name") == "LABELS":
            return prop.get("value") or []
    return []


tests = json.load(sys.stdin).get("tests", [])
unlabelled = [test["name"] for test in tests if not labels(test)]
for name in unlabelled:
    print(f"test without a label: {name}", file=sys.stderr)
sys.exit(1 if unlabelled else 0)
