#!/usr/bin/env python3
"""corvella-cli.1 against `corvella-cli --help`: every command and option the usage names
is documented, and the page documents no command the program lacks.

usage: man_page_check.py CORVELLA-CLI PAGE
"""
import re
import subprocess
import sys


def plain(roff_line):
    # The page as its words: font changes and roff escapes dropped, \- read as -.
    line = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", roff_line)
    line = line.replace("\\-", "-").replace("\\~", " ").replace("\\&", "")
    return line


def usage_commands(usage):
    commands = set()
    for line in usage.splitlines():
        words = line.replace("usage:", "", 1).split()
        if not words or words[0] != "corvella-cli":
            continue
        words = words[1:]
        if words[:2] == ["[-C", "DIR]"]:
            words = words[2:]
        if words and not words[0].startswith("-"):
            commands.add(words[0])
    return commands


def page_commands(lines):
    # A command is the first word of a tag (the line after .TP) under COMMANDS.
    commands, section = set(), None
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        elif section == "COMMANDS" and line.strip() == ".TP" and i + 1 < len(lines):
            words = plain(lines[i + 1]).split()
            if words:
                commands.add(words[0])
    return commands


def main():
    cli, page_file = sys.argv[1], sys.argv[2]
    usage = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    with open(page_file, encoding="utf-8") as f:
        lines = f.read().splitlines()
    page_text = "\n".join(plain(line) for line in lines)

    faults = []
    help_commands = usage_commands(usage)
    if len(help_commands) < 2:
        faults.append(f"no commands found in the usage:\n{usage}")
    documented = page_commands(lines)
    for command in sorted(help_commands - documented):
        faults.append(f"command {command} of the usage is not under COMMANDS in {page_file}")
    for command in sorted(documented - help_commands):
        faults.append(f"{page_file} documents command {command}, which the usage does not name")
    page_options = set(re.findall(r"(?<![\w-])--[a-z0-9][a-z0-9-]*", page_text))
    for option in sorted(set(re.findall(r"(?<![\w-])--[a-z0-9][a-z0-9-]*", usage))):
        if option not in page_options:
            faults.append(f"option {option} of the usage is not in {page_file}")
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(help_commands)} commands and their options documented")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
