#!/usr/bin/env python3
"""Runs a test program that writes a JUnit file and judges the file with the
tools that consume such files: xmllint against the three JUnit schemas, and
two real readers, Debian's python3-junitparser and the npm package
junit2json. Counts are compared with what the test expects and, optionally,
with the program's own XML report; the whole file can be compared with an
expected file written by hand (times, timestamp and host name replaced by
<TIME>, <TIMESTAMP>, <HOST>).

Exit status 0: all good; 77: a tool or the schemas are missing (the checks
that could run did, and passed); anything else: a failure.
"""
import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

SKIP = 77


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def default_signal_actions():
    # A shell that runs the tests in the background ignores SIGINT and
    # SIGQUIT for them; the program gets the actions a CI runner gives it.
    for sig in (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM):
        signal.signal(sig, signal.SIG_DFL)


def run_program(args, extra_args, work, junit_name):
    env = {k: v for k, v in os.environ.items() if not k.startswith("ORVEX_") and k != "GITHUB_ACTIONS"}
    env.pop("XML_OUTPUT_FILE", None)
    env.pop("TEST_PREMATURE_EXIT_FILE", None)
    for item in args.env:
        key, _, value = item.partition("=")
        env[key] = value.replace("@WORK@", work)
    command = [os.path.abspath(args.program)]
    if args.by_environment:
        env["ORVEX_TEST_JUNIT_FILE"] = junit_name
    elif args.gtest_output == "file":
        command.append("--gtest_output=xml:" + junit_name)
    elif args.gtest_output == "dir":
        command.append("--gtest_output=xml:" + os.path.dirname(junit_name) + "/")
    elif not args.bazel:
        command.append("--junit_file=" + junit_name)
    command += extra_args + [a.replace("@WORK@", work) for a in args.args]
    with open(os.path.join(work, "stdout.txt"), "wb") as out, open(os.path.join(work, "stderr.txt"), "wb") as err:
        process = subprocess.Popen(command, cwd=work, stdout=out, stderr=err, stdin=subprocess.DEVNULL, env=env,
                                   preexec_fn=default_signal_actions)
        if args.kill_when:
            marker, _, sig = args.kill_when.partition(":")
            deadline = time.time() + 30
            while not os.path.exists(os.path.join(work, marker)):
                if process.poll() is not None or time.time() > deadline:
                    fail("the program did not reach the point where it is killed")
                time.sleep(0.02)
            process.send_signal(int(sig))
        try:
            rc = process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            process.kill()
            fail("the program did not end")
    got = "signal:%d" % -rc if rc < 0 else str(rc)
    if got != args.exit:
        fail("exit status %s, expected %s\nstderr:\n%s" % (got, args.exit, read(os.path.join(work, "stderr.txt"))))


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "replace")


def xmllint(xmllint_path, schema, path):
    r = subprocess.run([xmllint_path, "--noout", "--schema", schema, path], capture_output=True, text=True)
    if r.returncode != 0:
        fail("%s is not valid against %s:\n%s" % (path, os.path.basename(schema), r.stderr[-4000:]))


# Surefire's schema describes one testsuite and forbids what the Ant schema
# requires of every testsuite in a testsuites file (hostname, package, id,
# system-out, system-err): those are taken off, and nothing else.
ANT_ONLY_ATTRIBUTES = ("hostname", "package", "id")
ANT_ONLY_ELEMENTS = ("system-out", "system-err")


def validate_surefire(args, root, work):
    for index, suite in enumerate(root.findall("testsuite")):
        copy = ET.fromstring(ET.tostring(suite))
        for attribute in ANT_ONLY_ATTRIBUTES:
            copy.attrib.pop(attribute, None)
        for name in ANT_ONLY_ELEMENTS:
            for element in copy.findall(name):
                if len(element) or (element.text or "").strip():
                    fail("testsuite %d has a non-empty %s" % (index, name))
                copy.remove(element)
        path = os.path.join(work, "surefire-%d.xml" % index)
        ET.ElementTree(copy).write(path, encoding="UTF-8", xml_declaration=True)
        xmllint(args.xmllint, os.path.join(args.schemas, "surefire-test-report.xsd"), path)


def counts_of_elements(root):
    tests = failures = errors = skipped = 0
    pairs = set()
    for suite in root.findall("testsuite"):
        s = [0, 0, 0, 0]
        for case in suite.findall("testcase"):
            key = (case.get("classname"), case.get("name"))
            if key in pairs:
                fail("two testcases are %r" % (key,))
            pairs.add(key)
            kinds = [child.tag for child in case]
            if len(kinds) > 1:
                fail("testcase %r has %s" % (key, kinds))
            s[0] += 1
            s[1] += kinds == ["failure"]
            s[2] += kinds == ["error"]
            s[3] += kinds == ["skipped"]
        attributes = [int(suite.get(a)) for a in ("tests", "failures", "errors", "skipped")]
        if attributes != s:
            fail("testsuite %s says %s, its testcases are %s" % (suite.get("name"), attributes, s))
        tests, failures, errors, skipped = tests + s[0], failures + s[1], errors + s[2], skipped + s[3]
    return [tests, failures, errors, skipped]


def counts_by_junitparser(path):
    try:
        import junitparser
    except ImportError:
        return None
    xml = junitparser.JUnitXml.fromfile(path)
    tests = failures = errors = skipped = 0
    for suite in xml:
        for case in suite:
            tests += 1
            results = case.result
            failures += any(isinstance(r, junitparser.Failure) for r in results)
            errors += any(isinstance(r, junitparser.Error) for r in results)
            skipped += any(isinstance(r, junitparser.Skipped) for r in results)
        if [suite.tests, suite.failures, suite.errors, suite.skipped] != [
                len(list(suite)), sum(1 for c in suite if any(isinstance(r, junitparser.Failure) for r in c.result)),
                sum(1 for c in suite if any(isinstance(r, junitparser.Error) for r in c.result)),
                sum(1 for c in suite if any(isinstance(r, junitparser.Skipped) for r in c.result))]:
            fail("junitparser: the counts of testsuite %s do not add up" % suite.name)
    return [tests, failures, errors, skipped]


def counts_by_junit2json(tool, path):
    if not tool or not os.path.exists(tool):
        return None
    r = subprocess.run([tool, path], capture_output=True, text=True)
    if r.returncode != 0:
        fail("junit2json could not read the file:\n" + r.stderr)
    data = json.loads(r.stdout)
    tests = failures = errors = skipped = 0
    for suite in data.get("testsuite", []):
        cases = suite.get("testcase", [])
        tests += len(cases)
        failures += sum(1 for c in cases if "failure" in c)
        errors += sum(1 for c in cases if "error" in c)
        skipped += sum(1 for c in cases if "skipped" in c)
        if suite.get("tests") != len(cases):
            fail("junit2json: testsuite %s says %s tests, holds %d" % (suite.get("name"), suite.get("tests"), len(cases)))
    return [tests, failures, errors, skipped]


def counts_by_report(path):
    root = ET.parse(path).getroot()
    master = root.find("TestSuite")
    passed, failed, skipped = (int(master.get(a)) for a in ("test_cases_passed", "test_cases_failed", "test_cases_skipped"))
    return passed + failed + skipped, failed, skipped


# What hostile_endings.cpp's case "ending" reported, as a reader gets it
# back: the markup whole, the bytes XML cannot carry as \xHH, the tab kept.
HOSTILE_LINE = re.compile(r"hostile_endings\.cpp\(\d+\): error: hostile <&\"'> \]\]> \\x01\\x1B tab\there$")
HOSTILE_CHECKPOINT = re.compile(r"hostile_endings\.cpp\(\d+\): last checkpoint: checkpoint <&\"'> \]\]>$")
FLOOD_LINE = re.compile(r"hostile_endings\.cpp\(\d+\): error: flood \d+ <&\"'> \]\]>$")
ENDING_LINE = re.compile(r"(killed by signal \d+|the program exited) while the case ran$")


def check_hostile(root):
    cases = [c for s in root.findall("testsuite") for c in s.findall("testcase") if c.get("name") == "ending"]
    if len(cases) != 1 or len(cases[0]) != 1:
        fail("no single problem element for the case \"ending\"")
    lines = (cases[0][0].text or "").split("\n")
    if lines[-1] != "":
        fail("the body does not end with a line break: %r" % lines[-1][-200:])
    lines = lines[:-1]
    if not lines or not HOSTILE_LINE.match(lines[0]):
        fail("the first body line is %r" % (lines[:1],))
    for line in lines[1:]:
        if not (HOSTILE_CHECKPOINT.match(line) or FLOOD_LINE.match(line) or ENDING_LINE.match(line)):
            fail("a body line is cut or garbled: %r" % line[:300])


def normalise(text):
    text = re.sub(r' time="[0-9]+\.[0-9]{3}"', ' time="<TIME>"', text)
    text = re.sub(r' timestamp="[0-9T:-]+"', ' timestamp="<TIMESTAMP>"', text)
    text = re.sub(r' hostname="[^"]*"', ' hostname="<HOST>"', text)
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--xmllint", required=True)
    parser.add_argument("--schemas", required=True)
    parser.add_argument("--junit2json", default="")
    parser.add_argument("--exit", required=True)
    parser.add_argument("--counts", help="tests,failures,errors,skipped")
    parser.add_argument("--expected")
    parser.add_argument("--compare-report", action="store_true")
    parser.add_argument("--xml-log", action="store_true", help="an XML log to a file sink, which must parse")
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--kill-when", help="FILE:SIGNAL")
    parser.add_argument("--previous", help="a file that is the JUnit file before the run")
    parser.add_argument("--no-file", action="store_true", help="the run leaves no new JUnit file")
    parser.add_argument("--bazel", action="store_true", help="name the file in XML_OUTPUT_FILE")
    parser.add_argument("--by-environment", action="store_true", help="name the file in ORVEX_TEST_JUNIT_FILE")
    parser.add_argument("--premature-file", choices=["absent", "present"],
                        help="whether WORK/premature exists after the run")
    parser.add_argument("--junit-name", default="junit.xml", help="the file's name in WORK (its folder is made)")
    parser.add_argument("--gtest-output", choices=["file", "dir"],
                        help="name the file as --gtest_output=xml:FILE, or its folder as xml:FOLDER/ (the file is "
                             "then the program's name with .xml there)")
    parser.add_argument("--stderr-contains", action="append", default=[],
                        help="a text the program's standard error must hold")
    parser.add_argument("--stdout-contains", action="append", default=[],
                        help="a text the program's standard output (a file) must hold")
    parser.add_argument("--hostile", action="store_true",
                        help="the case \"ending\" of hostile_endings.cpp: its texts read back whole")
    parser.add_argument("args", nargs="*")
    args = parser.parse_args()

    # Without the schemas every other check still runs; only the schemas'
    # verdict is missing, and the test reports itself skipped for it.
    have_schemas = os.path.isdir(args.schemas)

    work = args.work
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    junit_name = args.junit_name
    if args.gtest_output == "dir":
        junit_name = os.path.join(os.path.dirname(junit_name) or "out", os.path.basename(args.program) + ".xml")
    junit = os.path.join(work, junit_name)
    os.makedirs(os.path.dirname(junit), exist_ok=True)
    if args.previous:
        shutil.copy(args.previous, junit)
    if args.bazel:
        args.env.append("XML_OUTPUT_FILE=" + junit)

    extra = []
    if args.compare_report:
        extra += ["--report_format=XML", "--report_level=detailed", "--report_sink=report.xml"]
    if args.xml_log:
        extra += ["--log_format=XML", "--log_level=all", "--log_sink=log.xml"]
    run_program(args, extra, work, junit_name)

    stdout = read(os.path.join(work, "stdout.txt"))
    for text in args.stdout_contains:
        if text not in stdout:
            fail("the standard output does not hold %r:\n%s" % (text, stdout[-2000:]))
    stderr = read(os.path.join(work, "stderr.txt"))
    for text in args.stderr_contains:
        text = text.replace("@WORK@", work)
        if text not in stderr:
            fail("the standard error does not hold %r:\n%s" % (text, stderr[-2000:]))

    if args.premature_file:
        exists = os.path.exists(os.path.join(work, "premature"))
        if exists != (args.premature_file == "present"):
            fail("the premature exit file is %s after the run" % ("there" if exists else "not there"))

    folder = os.path.dirname(junit)
    leftovers = [f for f in os.listdir(folder) if f.endswith(".tmp")] if os.path.isdir(folder) else []
    if leftovers:
        fail("temporary files left: %s" % leftovers)

    if args.no_file or args.previous:
        if args.previous:
            if read(junit) != read(args.previous):
                fail("the JUnit file changed")
        elif os.path.exists(junit):
            fail("a JUnit file was written")
        return 0

    if not os.path.exists(junit):
        fail("no JUnit file\nstderr:\n" + read(os.path.join(work, "stderr.txt")))
    if args.xml_log:
        r = subprocess.run([args.xmllint, "--noout", os.path.join(work, "log.xml")], capture_output=True, text=True)
        if r.returncode != 0:
            fail("the XML log does not parse:\n" + r.stderr)

    r = subprocess.run([args.xmllint, "--noout", junit], capture_output=True, text=True)
    if r.returncode != 0:
        fail("the JUnit file does not parse:\n" + r.stderr[-4000:])
    root = ET.parse(junit).getroot()
    if have_schemas:
        xmllint(args.xmllint, os.path.join(args.schemas, "xunit-plugin-junit-10.xsd"), junit)
        xmllint(args.xmllint, os.path.join(args.schemas, "windyroad-JUnit.xsd"), junit)
        validate_surefire(args, root, work)
    if args.hostile:
        check_hostile(root)

    counts = counts_of_elements(root)
    if args.counts and counts != [int(n) for n in args.counts.split(",")]:
        fail("tests, failures, errors, skipped are %s, expected %s" % (counts, args.counts))
    if args.compare_report:
        tests, failed, skipped = counts_by_report(os.path.join(work, "report.xml"))
        if [tests, failed, skipped] != [counts[0], counts[1] + counts[2], counts[3]]:
            fail("the report has %d cases, %d failed, %d skipped; the JUnit file %s" % (tests, failed, skipped, counts))

    missing = [] if have_schemas else ["the JUnit schemas (not at %s)" % args.schemas]
    by_parser = counts_by_junitparser(junit)
    if by_parser is None:
        missing.append("python3-junitparser")
    elif by_parser != counts:
        fail("junitparser reads %s, the file holds %s" % (by_parser, counts))
    by_json = counts_by_junit2json(args.junit2json, junit)
    if by_json is None:
        missing.append("junit2json (npm)")
    elif by_json != counts:
        fail("junit2json reads %s, the file holds %s" % (by_json, counts))

    if args.expected:
        actual = normalise(read(junit))
        expected = read(args.expected)
        if actual != expected:
            with open(os.path.join(work, "junit.normalised.xml"), "w") as f:
                f.write(actual)
            import difflib
            diff = difflib.unified_diff(expected.splitlines(True), actual.splitlines(True), "expected", "actual")
            fail("the JUnit file differs from %s:\n%s" % (args.expected, "".join(list(diff)[:200])))

    if missing:
        print("SKIPPED: missing: %s (every other check passed)" % ", ".join(missing))
        return SKIP
    return 0


if __name__ == "__main__":
    sys.exit(main())
