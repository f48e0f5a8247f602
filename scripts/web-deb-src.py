#!/usr/bin/env python3
"""Prints the deb-src twins of the system's apt entries, as one deb822 .sources text.

Reads /etc/apt/sources.list and the *.list and *.sources files of sources.list.d; never
writes there. scripts/build-web points an apt configuration of its own at the result.
"""
import pathlib
import sys


def one_line_entries(path):
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].split()
        if not line or line[0] != "deb":
            continue
        words = line[1:]
        options = {}
        if words and words[0].startswith("["):
            text = []
            while words:
                w = words.pop(0)
                text.append(w)
                if w.endswith("]"):
                    break
            for opt in " ".join(text).strip("[]").split():
                key, _, value = opt.partition("=")
                options[key] = value
        if len(words) < 2:
            continue
        entry = {"URIs": words[0], "Suites": words[1], "Components": " ".join(words[2:])}
        if "signed-by" in options:
            entry["Signed-By"] = options["signed-by"]
        yield entry


def deb822_entries(path):
    for stanza in path.read_text().split("\n\n"):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, _, value = line.partition(":")
            fields[key.strip()] = value.strip()
        if "deb" in fields.get("Types", "").split() and fields.get("Enabled", "yes") != "no":
            yield {k: v for k, v in fields.items() if k in ("URIs", "Suites", "Components", "Signed-By")}


def main():
    entries = []
    for arg in sys.argv[1:]:
        p = pathlib.Path(arg)
        files = [p] if p.is_file() else sorted(p.glob("*")) if p.is_dir() else []
        for f in files:
            if f.suffix == ".list" or f.name == "sources.list":
                entries += one_line_entries(f)
            elif f.suffix == ".sources":
                entries += deb822_entries(f)
    for e in entries:
        print("Types: deb-src")
        for key in ("URIs", "Suites", "Components", "Signed-By"):
            if e.get(key):
                print(f"{key}: {e[key]}")
        print()


main()
