#!/usr/bin/env python3
"""The files a run's outputs name, each case in a folder of its own under
WORK: the same file named twice (refused before any test runs), a FIFO
with a reader and without one, device nodes made here with mknod (never a
system one), symbolic links, a directory. The JUnit file is read back with
an XML parser wherever it is written.

Usage: check_paths.py --program P --colour-program C --one-file EXPECTED --work WORK
Exit status 0: all good; 77: device nodes cannot be made here (every other
case passed); anything else: a failure."""
import argparse
import os
import shutil
import stat
import subprocess
import sys
import threading
import xml.etree.ElementTree as ET

SKIP = 77
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(args, folder, program):
    env = {k: v for k, v in os.environ.items() if not k.startswith("ORVEX_") and k != "GITHUB_ACTIONS"}
    env.pop("XML_OUTPUT_FILE", None)
    env.pop("TEST_PREMATURE_EXIT_FILE", None)
    r = subprocess.run([program] + args, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, env=env,
                       timeout=60)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def folder_for(work, name):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def is_junit(text):
    try:
        return ET.fromstring(text).tag == "testsuites"
    except ET.ParseError:
        return False


def refused(name, work, program, args, message):
    folder = folder_for(work, name)
    code, out, err = run(args, folder, program)
    check(code == 200, "%s: exit code %d, expected 200" % (name, code))
    check(out == "", "%s: a test ran before the refusal:\n%s" % (name, out))
    check(err == "Orvex.Test internal framework error: " + message + "\n", "%s: stderr is %r" % (name, err))
    return folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--colour-program", required=True)
    parser.add_argument("--one-file", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    work = args.work
    os.makedirs(work, exist_ok=True)

    # The same file twice, spelled otherwise or through a link: refused, and
    # nothing is created or truncated.
    folder = refused("same_log", work, program, ["--junit_file=out.xml", "--log_sink=./out.xml"],
                     'the JUnit file "out.xml" and the log sink "./out.xml" are the same file: '
                     "the JUnit file would replace the log")
    check(not os.path.exists(os.path.join(folder, "out.xml")), "same_log: out.xml was created")
    folder = folder_for(work, "same_report_link")
    with open(os.path.join(folder, "report.txt"), "w") as f:
        f.write("kept\n")
    os.symlink("report.txt", os.path.join(folder, "junit.xml"))
    os.makedirs(os.path.join(folder, "sub"))
    code, out, err = run(["--junit_file=junit.xml", "--report_sink=sub/../report.txt"], folder, program)
    check(code == 200 and out == "" and err == "Orvex.Test internal framework error: the JUnit file \"junit.xml\" "
          "and the report sink \"sub/../report.txt\" are the same file: the JUnit file would replace the report\n",
          "same_report_link: exit %d, stdout %r, stderr %r" % (code, out, err))
    with open(os.path.join(folder, "report.txt")) as f:
        check(f.read() == "kept\n", "same_report_link: the report file changed")

    # The log and the report on one file spelled two ways: the log, then the
    # report, as with one spelling.
    folder = folder_for(work, "log_and_report")
    code, out, err = run(["--log_sink=both.txt", "--report_sink=./both.txt", "--report_level=short"], folder,
                         os.path.abspath(args.colour_program))
    with open(os.path.join(folder, "both.txt")) as f, open(args.one_file) as g:
        check(code == 201 and f.read() == g.read(), "log_and_report: exit %d, or both.txt differs" % code)

    # A FIFO with a reader: the reader gets the whole file; the FIFO stays.
    folder = folder_for(work, "fifo")
    fifo = os.path.join(folder, "junit.fifo")
    os.mkfifo(fifo)
    got = []
    reader = threading.Thread(target=lambda: got.append(open(fifo, "rb").read()), daemon=True)
    reader.start()
    code, out, err = run(["--junit_file=junit.fifo"], folder, program)
    reader.join(30)
    check(code == 201, "fifo: exit code %d, stderr %r" % (code, err))
    check(got and is_junit(got[0].decode("utf-8")), "fifo: the reader did not get a JUnit file: %r" % got[:1])
    check(stat.S_ISFIFO(os.lstat(fifo).st_mode), "fifo: the FIFO was replaced")
    # Without a reader: an error at the end, never a wait.
    folder = folder_for(work, "fifo_no_reader")
    os.mkfifo(os.path.join(folder, "junit.fifo"))
    code, out, err = run(["--junit_file=junit.fifo"], folder, program)
    check(code == 200 and "cannot write the JUnit file" in err and "No such device or address" in err,
          "fifo_no_reader: exit %d, stderr %r" % (code, err))
    check(stat.S_ISFIFO(os.lstat(os.path.join(folder, "junit.fifo")).st_mode), "fifo_no_reader: the FIFO was replaced")

    # A symbolic link: its target is written, the link stays; a link to a
    # file not there yet creates the file.
    folder = folder_for(work, "symlink")
    with open(os.path.join(folder, "target.xml"), "w") as f:
        f.write("old\n")
    os.symlink("target.xml", os.path.join(folder, "link.xml"))
    os.symlink("new_target.xml", os.path.join(folder, "dangling.xml"))
    for link, target in (("link.xml", "target.xml"), ("dangling.xml", "new_target.xml")):
        code, out, err = run(["--junit_file=" + link], folder, program)
        check(code == 201, "symlink %s: exit code %d, stderr %r" % (link, code, err))
        check(os.path.islink(os.path.join(folder, link)), "symlink %s: the link was replaced" % link)
        path = os.path.join(folder, target)
        check(os.path.isfile(path) and is_junit(open(path).read()), "symlink %s: %s holds no JUnit file" % (link, target))
    check(sorted(os.listdir(folder)) == ["dangling.xml", "link.xml", "new_target.xml", "target.xml"],
          "symlink: files left: %s" % sorted(os.listdir(folder)))

    # A directory: refused before any test runs.
    folder = folder_for(work, "directory")
    os.makedirs(os.path.join(folder, "d"))
    code, out, err = run(["--junit_file=d"], folder, program)
    check(code == 200 and out == "" and err == "Orvex.Test internal framework error: cannot write the JUnit file "
          "\"d\": it is a directory\n", "directory: exit %d, stdout %r, stderr %r" % (code, out, err))

    # Device nodes made here: written in place, never replaced.
    skipped = None
    folder = folder_for(work, "devices")
    try:
        os.mknod(os.path.join(folder, "null"), stat.S_IFCHR | 0o666, os.makedev(1, 3))
        os.mknod(os.path.join(folder, "full"), stat.S_IFCHR | 0o666, os.makedev(1, 7))
    except (PermissionError, OSError) as e:
        skipped = "device nodes cannot be made here (%s)" % e
    if not skipped:
        code, out, err = run(["--junit_file=null"], folder, program)
        check(code == 201, "device null: exit code %d, stderr %r" % (code, err))
        code, out, err = run(["--junit_file=full"], folder, program)
        check(code == 200 and "cannot write the JUnit file" in err and "No space left on device" in err,
              "device full: exit %d, stderr %r" % (code, err))
        for name in ("null", "full"):
            check(stat.S_ISCHR(os.lstat(os.path.join(folder, name)).st_mode), "device %s was replaced" % name)
        check(sorted(os.listdir(folder)) == ["full", "null"], "devices: files left: %s" % sorted(os.listdir(folder)))

    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    if skipped:
        print("SKIPPED: %s (every other case passed)" % skipped)
        return SKIP
    return 0


if __name__ == "__main__":
    sys.exit(main())
