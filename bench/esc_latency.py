#!/usr/bin/env python3
"""How fast Esc leaves a chart, and how many frames the way back to the menu sends.

    bench/esc_latency.py BUILD_DIR [ROUNDS]

Runs the real programs in a pseudo-terminal of 80 x 25 (QV_GRAPHICS=blocks) on a copy of the demo
data and, ROUNDS times each (default 10):
- the pictograph of SURVEY's AGEGRP (QV21CROS), whose wait loop pauses 2 ticks between polls:
  the time from Esc to the text screen's "P(I)e Chart:";
- the box plot of STUDY (QV21AOV1): the time from Esc to "Choose (P)rint results", then from
  the Enter that skips printing to the menu's box, and how many bursts of output (writes more
  than 5 ms apart) that return takes.
Esc is sent at a random moment of the wait loop. Prints the median and the largest of each.
"""
import os
import pty
import random
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import fcntl
import time


class Program:
    def __init__(self, path, folder):
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", QV_GRAPHICS="blocks")
        env.pop("TMUX", None)
        env.pop("NO_COLOR", None)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            os.execve(path, [os.path.basename(path)], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def read(self, timeout):
        """The (time, bytes) chunks that come within `timeout` seconds of each other."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return None
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            raise SystemExit("the program ended")
        now = time.monotonic()
        return now, data

    def wait_for(self, text, timeout=10.0):
        """Reads until `text` has come; the moment it came."""
        text = text.encode()
        came = b""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            chunk = self.read(0.05)
            if chunk:
                came += chunk[1]
                if text in came:
                    return chunk[0]
        raise SystemExit(f"waited in vain for {text!r}: {came[-1500:]!r}")

    def send(self, keys):
        os.write(self.fd, keys.encode())
        return time.monotonic()

    def quiet(self, seconds):
        """Reads until nothing came for `seconds`; the chunks read."""
        chunks = []
        while True:
            chunk = self.read(seconds)
            if chunk is None:
                return chunks
            chunks.append(chunk)

    def end(self):
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def bursts(chunks, gap=0.005):
    count, last = 0, None
    for moment, _ in chunks:
        if last is None or moment - last > gap:
            count += 1
        last = moment
    return count


def pictograph(build, folder, rounds):
    times = []
    p = Program(os.path.join(build, "apps", "QV21CROS"), folder)
    p.wait_for("Enter dBase III file to use")
    p.send("survey\r")
    p.wait_for("Press Enter")
    p.send("\r")
    p.wait_for("QUIT:End the program")
    p.send("b")
    p.wait_for("Enter ONE field")
    p.send("3\r")
    p.wait_for("P(I)e Chart:")
    for _ in range(rounds):
        p.quiet(0.3)
        p.send("d\r")
        for answer in ("\r", "y\r", "4\r", "\r"):  # the title, a picture, 4 cases a picture, its file
            time.sleep(0.3)
            p.send(answer)
        p.wait_for("Redo")
        time.sleep(1.0 + random.random() * 0.2)
        p.quiet(0.05)
        sent = p.send("\x1b")
        times.append(p.wait_for("P(I)e Chart:") - sent)
    p.end()
    return times


def box_plot(build, folder, rounds):
    leave, back, frames = [], [], []
    p = Program(os.path.join(build, "apps", "QV21AOV1"), folder)
    p.wait_for("Enter database to use")
    p.send("STUDY\r")
    p.wait_for("Please press enter")
    p.quiet(0.3)
    p.send("\r")
    p.wait_for("QUIT:End the program")
    for _ in range(rounds):
        p.quiet(0.3)
        p.send("B")
        p.wait_for("GROUP")
        p.quiet(0.2)
        p.send("2\r")
        p.quiet(0.2)
        p.send("6\r")
        p.wait_for("ultiple comparison")
        p.quiet(0.2)
        p.send("\r")
        p.wait_for("raphical comparison")
        p.quiet(0.2)
        p.send("G\r")
        p.wait_for("Continue")
        time.sleep(1.0 + random.random() * 0.2)
        p.quiet(0.05)
        sent = p.send("\x1b")
        leave.append(p.wait_for("Choose (P)rint results") - sent)
        p.quiet(0.3)
        sent = p.send("\r")
        chunks = p.quiet(0.3)
        boxes = [moment for moment, data in chunks if "QUIT:End the program".encode() in data]
        if boxes:
            back.append(boxes[0] - sent)
        frames.append(bursts(chunks))
    p.end()
    return leave, back, frames


def report(name, values, unit="ms", scale=1000.0):
    shown = [v * scale for v in values]
    print(f"{name}: median {statistics.median(shown):.0f} {unit}, largest {max(shown):.0f} {unit} ({len(shown)} runs)")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    with tempfile.TemporaryDirectory() as folder:
        for name in os.listdir(source):
            shutil.copy(os.path.join(source, name), folder)
        report("pictograph: Esc to the text screen", pictograph(build, folder, rounds))
        leave, back, frames = box_plot(build, folder, rounds)
        report("box plot: Esc to the text screen", leave)
        report("box plot: Enter to the menu", back)
        print(f"box plot: bursts of output on the way to the menu: {sorted(frames)}")


if __name__ == "__main__":
    main()
