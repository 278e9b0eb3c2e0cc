#!/usr/bin/env python3
"""Runs a test program serially and with --jobs, and compares what each run
writes: stdout, stderr, the exit code and, with --junit, the JUnit file,
after replacing the times (and only the times) by <TIME>. With --repeat N
the --jobs=auto run is made N times and every one must be the same. After
every run no process may be left that carries the run's mark in its
environment (a worker left behind).

Exit status 0 when every run agrees, 1 with the first difference.
"""
import argparse
import difflib
import os
import re
import subprocess
import sys
import uuid


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


TIMES = [
    (re.compile(rb"; testing time: [0-9]+(mks|ms|s)"), b"; testing time: <TIME>"),
    (re.compile(rb"<TestingTime>[0-9]+</TestingTime>"), b"<TestingTime><TIME></TestingTime>"),
    (re.compile(rb' time="[0-9]+\.[0-9]+"'), b' time="<TIME>"'),
    (re.compile(rb' timestamp="[0-9T:-]+"'), b' timestamp="<TIMESTAMP>"'),
    (re.compile(rb' hostname="[^"]*"'), b' hostname="<HOST>"'),
]


# A case that took no measurable processor time shows none at all.
NO_TIME = re.compile(rb'^(Leaving test case "[^\n]*")$', re.M)


def normalise(data):
    for pattern, replacement in TIMES:
        data = pattern.sub(replacement, data)
    return NO_TIME.sub(rb"\1; testing time: <TIME>", data)


def left_behind(mark):
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if mark in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


def run(args, extra, name):
    work = os.path.join(args.work, name)
    os.makedirs(work, exist_ok=True)
    junit = os.path.join(work, "junit.xml")
    if os.path.exists(junit):
        os.remove(junit)
    env = {k: v for k, v in os.environ.items() if not k.startswith("ORVEX_") and k != "GITHUB_ACTIONS"}
    env.pop("XML_OUTPUT_FILE", None)
    env.pop("TEST_PREMATURE_EXIT_FILE", None)
    mark = "ORVEX_JOBS_TEST_MARK=" + uuid.uuid4().hex
    env[mark.split("=")[0]] = mark.split("=")[1]
    for item in args.env:
        key, _, value = item.partition("=")
        env[key] = value
    command = args.wrapper.split() + [os.path.abspath(args.program)] + extra + args.args
    if args.junit:
        command.append("--junit_file=" + junit)
    r = subprocess.run(command, cwd=work, stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=120)
    stray = left_behind(mark.encode())
    if stray:
        fail("%s: processes left behind: %s" % (name, stray))
    outputs = {"exit code": str(r.returncode).encode() + b"\n", "stdout": normalise(r.stdout),
               "stderr": normalise(r.stderr)}
    if args.junit:
        if not os.path.exists(junit):
            fail("%s: no JUnit file" % name)
        with open(junit, "rb") as f:
            outputs["JUnit file"] = normalise(f.read())
    for key, value in outputs.items():
        with open(os.path.join(work, key.replace(" ", "_")), "wb") as f:
            f.write(value)
    return outputs


def compare(reference, ref_name, other, name):
    for key in reference:
        if reference[key] != other[key]:
            diff = difflib.unified_diff(reference[key].decode("utf-8", "replace").splitlines(True),
                                        other[key].decode("utf-8", "replace").splitlines(True), ref_name, name)
            fail("%s of %s differs from %s:\n%s" % (key, name, ref_name, "".join(list(diff)[:200])))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", default="1,4,auto", help="the --jobs values compared with the serial run")
    parser.add_argument("--serial-jobs", help="instead of a serial run, the reference is this --jobs value")
    parser.add_argument("--repeat", type=int, default=0)
    parser.add_argument("--junit", action="store_true")
    parser.add_argument("--exit", help="the exit code every run must have")
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--wrapper", default="", help="a command the program runs under (valgrind ...)")
    parser.add_argument("args", nargs="*")
    args = parser.parse_args()

    if args.serial_jobs:
        ref_name = "jobs_" + args.serial_jobs
        reference = run(args, ["--jobs=" + args.serial_jobs], ref_name)
    else:
        ref_name = "serial"
        reference = run(args, [], ref_name)
    if args.exit is not None and reference["exit code"] != args.exit.encode() + b"\n":
        fail("%s exited with %s, expected %s\nstderr:\n%s" % (ref_name, reference["exit code"].decode().strip(),
                                                            args.exit, reference["stderr"].decode()[-3000:]))
    for jobs in [j for j in args.jobs.split(",") if j]:
        compare(reference, ref_name, run(args, ["--jobs=" + jobs], "jobs_" + jobs), "jobs_" + jobs)
    first = None
    for i in range(args.repeat):
        outputs = run(args, ["--jobs=auto"], "repeat_%d" % i)
        if first is None:
            first = outputs
        else:
            compare(first, "repeat_0", outputs, "repeat_%d" % i)
    print("every run agrees with the %s run" % ref_name)


if __name__ == "__main__":
    main()
