#!/usr/bin/env python3
"""lumorra-cli --play on a terminal (a pseudo-terminal here), as a user runs it.

It must show the frames that --frames writes, again and again, in one place
with the cursor hidden; Ctrl+C (SIGINT) must end it with status 0, the
colours reset, the cursor shown again below the text.

usage: play-check.py LUMORRA_CLI
"""
import os
import pty
import signal
import subprocess
import sys
import tempfile
import time

cli = sys.argv[1]
failures = 0


def check(what, ok):
    global failures
    if not ok:
        failures += 1
        print("FAIL:", what)


with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as text:
    text.write("Two lines\nof text")
arguments = ["--play", "--frames", "4", "--motion", "bounce", "--interval", "20", text.name]
frames = subprocess.run([cli, *arguments], capture_output=True, check=True).stdout.decode()
# Not on a terminal: the four frames, each ending in a newline.
check("a pipe gets the frames", frames.count("\x1b[0m\n") == 4)
wanted = [f + "\x1b[0m" for f in frames.split("\x1b[0m\n")[:-1]]

pid, fd = pty.fork()
if pid == 0:
    os.execv(cli, [cli, *arguments])
shown = b""
deadline = time.monotonic() + 0.5
while time.monotonic() < deadline:
    try:
        shown += os.read(fd, 65536)
    except OSError:
        break
os.kill(pid, signal.SIGINT)
while True:
    try:
        chunk = os.read(fd, 65536)
    except OSError:
        break
    if not chunk:
        break
    shown += chunk
_, status = os.waitpid(pid, 0)
os.unlink(text.name)
out = shown.decode(errors="replace").replace("\r\n", "\n")
check("Ctrl+C ends it with status 0 (got %r)" % status, os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0)
check("the cursor is hidden and lines are not wrapped first", out.startswith("\x1b[?25l\x1b[?7l"))
# Each frame goes back up over its one line break to the start.
for k, frame in enumerate(wanted):
    check("frame %d shown as written" % (k + 1), frame + "\r\x1b[1A" in out)
check("the loop starts again", out.count(wanted[0] + "\r\x1b[1A") >= 2)
check("colours, wrapping and the cursor restored below the text",
      out.endswith("\x1b[0m\x1b[1B\n\x1b[?7h\x1b[?25h"))

env = dict(os.environ, NO_COLOR="1")
bare = subprocess.run([cli, "--play"], input=b"no colour", capture_output=True, env=env)
check("NO_COLOR: the text once, bare", bare.stdout == b"no colour" and bare.returncode == 0)
if failures == 0:
    print("--play plays on a terminal, writes frames to a pipe and honours NO_COLOR")
sys.exit(1 if failures else 0)
