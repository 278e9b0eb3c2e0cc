#!/usr/bin/env python3
"""Runs control_names.cpp's program with the XML log, the XML report and the
JUnit file in files, and reads the names back with an XML parser: tab,
newline and carriage return come back as they are, the other control
characters (which XML cannot carry) as the text \\xHH. The human-readable
log shows every control character as \\xHH, so no name starts a line.
Usage: read_back_names.py PROGRAM WORK"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def every_control(start):
    return start + "".join(chr(c) for c in range(1, 0x20)) + "\x7f" + '\nLeaving section "forged"'


def in_xml(name):
    return "".join(c if c in "\t\n\r" or ord(c) >= 0x20 else "\\x%02X" % ord(c) for c in name)


def in_text_log(name):
    return "".join(c if ord(c) >= 0x20 and ord(c) != 0x7f else "\\x%02X" % ord(c) for c in name)


def run(program, work, args):
    r = subprocess.run([program] + args, cwd=work, stdin=subprocess.DEVNULL, capture_output=True)
    if r.returncode != 201:
        fail("%s: exit code %d, expected 201\n%s" % (args, r.returncode, r.stderr.decode("utf-8", "replace")))
    return r


def main():
    program, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    suite, case, section = every_control("suite"), every_control("case"), every_control("section")

    run(program, work, ["--log_format=XML", "--log_level=all", "--log_sink=log.xml", "--report_format=XML",
                        "--report_level=detailed", "--report_sink=report.xml", "--junit_file=junit.xml"])
    log = ET.parse(os.path.join(work, "log.xml")).getroot()
    names = {(e.tag, e.get("name")) for e in log.iter() if e.get("name") is not None}
    for tag, name in (("TestSuite", suite), ("TestCase", case), ("Section", section)):
        if (tag, in_xml(name)) not in names:
            fail("the XML log has no %s named %r; it has %r" % (tag, in_xml(name), sorted(names)))

    report = ET.parse(os.path.join(work, "report.xml")).getroot()
    names = {(e.tag, e.get("name")) for e in report.iter() if e.get("name") is not None}
    for tag, name in (("TestSuite", suite), ("TestCase", case)):
        if (tag, in_xml(name)) not in names:
            fail("the XML report has no %s named %r; it has %r" % (tag, in_xml(name), sorted(names)))

    junit = ET.parse(os.path.join(work, "junit.xml")).getroot()
    cases = [(c.get("classname"), c.get("name")) for c in junit.iter("testcase")]
    program_name = os.path.basename(program)
    if (program_name + "/" + in_xml(suite), in_xml(case)) not in cases:
        fail("the JUnit file has no testcase %r; it has %r" % (in_xml(case), cases))

    text = run(program, work, ["--log_level=all", "--report_level=no"]).stdout.decode("utf-8")
    for line in text.split("\n"):
        if line.startswith('Leaving section "forged"'):
            fail("a name forged a line of the log: %r" % line)
    for expected in ('Entering section "%s"' % in_text_log(section), 'Leaving section "%s"' % in_text_log(section),
                     "(section: %s)" % in_text_log(section)):
        if expected not in text:
            fail("the log does not hold %r:\n%s" % (expected, text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
