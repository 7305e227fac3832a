#!/usr/bin/env python3
"""The bash completion of corvella-cli, sourced into bash: commands, each command's
options as its usage line names them, and employee names from the -C or current folder.

usage: completion_check.py CORVELLA-CLI COMPLETION-FILE
"""
import os
import re
import subprocess
import sys
import tempfile

OPTION = re.compile(r"(?<![\w-])--[a-z0-9][a-z0-9-]*")


def complete(script, words, cwd=None):
    # What the completion offers for the command line `words`, the last word being typed.
    driver = (
        'source "$1" || exit 3\n'
        'complete -p corvella-cli >/dev/null || exit 4\n'
        'COMP_WORDS=("${@:2}"); COMP_CWORD=$(($# - 2)); COMPREPLY=()\n'
        "_corvella_cli\n"
        'printf "%s\\n" "${COMPREPLY[@]}"\n'
    )
    run = subprocess.run(["bash", "--norc", "-c", driver, "bash", script, *words],
                         capture_output=True, text=True, cwd=cwd)
    if run.returncode != 0:
        raise SystemExit(f"bash failed ({run.returncode}) on {words}: {run.stderr}")
    return set(line for line in run.stdout.splitlines() if line)


def usage_entries(usage):
    # {command: options on its usage lines}; an entry runs to the next corvella-cli line.
    entries, command = {}, None
    for line in usage.splitlines():
        words = line.replace("usage:", "", 1).split()
        if words and words[0] == "corvella-cli":
            words = words[1:]
            if words[:2] == ["[-C", "DIR]"]:
                words = words[2:]
            command = words[0] if words and not words[0].startswith("-") else None
            if command:
                entries[command] = set()
        if command:
            entries[command] |= set(OPTION.findall(line))
    return entries


def main():
    cli, script = sys.argv[1], os.path.abspath(sys.argv[2])
    usage = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    entries = usage_entries(usage)
    faults = []

    def expect(words, wanted, cwd=None):
        got = complete(script, words, cwd)
        if got != wanted:
            faults.append(f"{' '.join(words)!r}: offered {sorted(got)}, expected {sorted(wanted)}")

    # Commands: all of the usage's at the start, and by their first letters.
    expect(["corvella-cli", ""], set(entries) | {"-C", "--help", "--version"})
    expect(["corvella-cli", "period-"], {"period-save", "period-get"})
    expect(["corvella-cli", "-C", "/tmp", "ca"], {"calc"})
    # Each command's options, exactly those of its usage line.
    for command, options in sorted(entries.items()):
        expect(["corvella-cli", command, "--"], options)
    expect(["corvella-cli", "-C", "/tmp", "ach", "--row", "3", "--p"], {"--prenote"})
    expect(["corvella-cli", "w4", "Smith", "--status", "m"], {"married"})

    with tempfile.TemporaryDirectory() as folder:
        for name in ("Smith.use", "Smith.sta", "Sample.use", "Jones Ann.use", "notes.txt"):
            open(os.path.join(folder, name), "w").close()
        # Employees of the -C folder, and of the current folder without -C.
        expect(["corvella-cli", "-C", folder, "calc", "Sm"], {"Smith"})
        expect(["corvella-cli", "-C", folder, "ledger", ""], {"Smith", "Sample", "Jones\\ Ann"})
        expect(["corvella-cli", "post", "S"], {"Smith", "Sample"}, cwd=folder)
        # No names where none belong: a second operand, a command without one.
        expect(["corvella-cli", "-C", folder, "calc", "Smith", "S"], set())
        expect(["corvella-cli", "-C", folder, "words", "S"], set())

    for fault in faults:
        print(fault)
    if not faults:
        print(f"completion matches the usage of {len(entries)} commands")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
