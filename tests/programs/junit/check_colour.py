#!/usr/bin/env python3
"""Runs the colour test program on a real pseudo-terminal made by script(1)
and compares what the terminal received with expected text: coloured by
default (TERM set, not dumb), plain with NO_COLOR, TERM=dumb or
--color_output=no. The terminal's line ends (CR LF) read as LF, and times as <TIME>.

Exit status 0: all good; 77: script(1) is missing; else a failure.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", default="")
    parser.add_argument("--program", required=True)
    parser.add_argument("--expected", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if not args.script or not os.path.exists(args.script):
        print("SKIPPED: script(1) (bsdutils) is not installed")
        return 77
    os.makedirs(args.work, exist_ok=True)

    base = {k: v for k, v in os.environ.items() if not k.startswith("ORVEX_") and k not in ("NO_COLOR", "GITHUB_ACTIONS")}
    base["TERM"] = "xterm"
    # (name, extra environment, arguments, expected file)
    runs = [
        ("auto", {}, ["--log_level=all"], "colour_terminal.out"),
        ("no_color", {"NO_COLOR": "1"}, ["--log_level=all"], "colour_terminal_plain.out"),
        ("dumb", {"TERM": "dumb"}, ["--log_level=all"], "colour_terminal_plain.out"),
        ("unset_term", {"TERM": None}, ["--log_level=all"], "colour_terminal_plain.out"),
        ("no", {}, ["--log_level=all", "--color_output=no"], "colour_terminal_plain.out"),
        ("no_by_environment", {"ORVEX_TEST_COLOR_OUTPUT": "no"}, ["--log_level=all"], "colour_terminal_plain.out"),
        ("argument_wins", {"ORVEX_TEST_COLOR_OUTPUT": "no"}, ["--log_level=all", "--color_output=auto"],
         "colour_terminal.out"),
        ("xml_log", {}, ["--log_level=all", "--log_format=XML"], "colour_terminal_xml.out"),
        ("detailed_report", {}, ["--report_level=detailed"], "colour_terminal_detailed.out"),
        # A sink in a file is not the terminal: the log there has no colour.
        ("log_in_file", {}, ["--log_sink=log.txt"], "colour_report_coloured.out"),
    ]
    failed = False
    for name, extra, program_args, expected_name in runs:
        env = dict(base)
        for k, v in extra.items():
            if v is None:
                env.pop(k, None)
            else:
                env[k] = v
        command = " ".join(shlex.quote(a) for a in [args.program] + program_args)
        # script runs the command on a new pseudo-terminal; its own
        # transcript goes to /dev/null, the terminal's output to stdout.
        r = subprocess.run([args.script, "-q", "-e", "-c", command, "/dev/null"], env=env,
                           stdin=subprocess.DEVNULL, capture_output=True, cwd=args.work, timeout=60)
        actual = r.stdout.replace(b"\r\n", b"\n")
        # A case too short to measure shows no time; it reads as if it had one.
        actual = re.sub(rb'(Leaving test case "[^"\n]*")(; testing time: [0-9]+(ms|mks))?', rb"\1; testing time: <TIME>",
                        actual)
        actual = re.sub(rb"<TestingTime>[0-9]+</TestingTime>", b"<TestingTime><TIME></TestingTime>", actual)
        actual = re.sub(rb"(libs/[A-Za-z0-9_./+-]+)\(([0-9]+)\)", rb"\1(<LINE>)", actual)
        actual = re.sub(rb"file=\"(libs/[^\"]*)\" line=\"[0-9]+\"", rb'file="\1" line="<LINE>"', actual)
        with open(os.path.join(args.expected, expected_name), "rb") as f:
            expected = f.read()
        with open(os.path.join(args.work, name + ".out"), "wb") as f:
            f.write(actual)
        if r.returncode != 201:
            print("FAILED %s: exit status %d, expected 201" % (name, r.returncode))
            failed = True
        if actual != expected:
            print("FAILED %s: the terminal received\n%r\nexpected (%s)\n%r" % (name, actual, expected_name, expected))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
