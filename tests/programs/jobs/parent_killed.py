#!/usr/bin/env python3
"""Kills a test program run with --jobs by SIGKILL while its workers run
cases, and checks that every worker ends by itself within a few seconds."""
import os
import signal
import subprocess
import sys
import time
import uuid


def workers_of(mark):
    found = []
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if mark in f.read():
                        found.append(int(pid))
            except OSError:
                pass
    return found


def main():
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    marker = os.path.join(work, "waiting")
    if os.path.exists(marker):
        os.remove(marker)
    mark = uuid.uuid4().hex
    env = {k: v for k, v in os.environ.items() if not k.startswith("ORVEX_") and k != "GITHUB_ACTIONS"}
    env["ORVEX_JOBS_TEST_MARK"] = mark
    process = subprocess.Popen([program, "--jobs=2"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 30
    while not os.path.exists(marker):
        if process.poll() is not None or time.time() > deadline:
            print("FAILED: the program did not reach the waiting case")
            return 1
        time.sleep(0.02)
    running = [pid for pid in workers_of(mark.encode()) if pid != process.pid]
    if not running:
        print("FAILED: no worker process seen")
        return 1
    process.send_signal(signal.SIGKILL)
    process.wait()
    deadline = time.time() + 10
    while workers_of(mark.encode()):
        if time.time() > deadline:
            print("FAILED: workers left behind: %s" % workers_of(mark.encode()))
            for pid in workers_of(mark.encode()):
                os.kill(pid, signal.SIGKILL)
            return 1
        time.sleep(0.05)
    print("%d workers ended with the program" % len(running))
    return 0


if __name__ == "__main__":
    sys.exit(main())
