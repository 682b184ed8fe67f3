#!/usr/bin/env python3
"""Uses the settings dialog as a person would, with the mouse and the keyboard of the X display, in the staged
corvel-config.exe, and checks what it stores and how corvel-host.exe then plays a hybrid file.

usage: by_hand.py STAGE_FOLDER FOLDER

The programs and modules of STAGE_FOLDER are copied into FOLDER, which becomes their installation folder, so that
its settings.ini is theirs alone. Needs DISPLAY, xdotool, ImageMagick's import, and Wine placing its windows itself (scripts/with-desktop),
so that the dialog's frame is Wine's and its close box is where Wine draws it.
"""

import os
import shutil
import subprocess
import sys
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import make_fixtures as fx  # noqa: E402

TITLE = "WavPack Configuration"
SECTION = "Plugins\\Input\\CV"
KEY = "Use Correction Files"
STAGED = ["corvel-config.exe", "corvel-host.exe", "in_corvel.dll", "VTTools.dll", "VTImage.dll", "VTReader.dll",
          "Portable.dat"]
PATIENCE = 60

# The dialog's layout at scale 1, in pixels from the client area's corners.
CLIENT_WIDTH = 416
MARGIN = 8
BUTTON = (75, 23)
# From the client area's bottom to the check box's: the bar, the line and their gaps, and the room left above them.
BOX_BOTTOM_FROM_CLIENT_BOTTOM = MARGIN + BUTTON[1] + MARGIN + 2 + 2 * MARGIN

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what, file=sys.stderr if not condition else sys.stdout)
    if not condition:
        failures.append(what)


def wait_for(condition, what, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        answer = condition()
        if answer:
            return answer
        time.sleep(0.1)
    raise RuntimeError("gave up waiting for " + what)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout


class Settings:
    def __init__(self, folder):
        self.path = os.path.join(folder, "settings.ini")

    def lines(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path, "rb") as file:
            data = file.read()
        text = data.decode("utf-16") if data.startswith((b"\xff\xfe", b"\xfe\xff")) else data.decode("latin-1")
        return text.splitlines()

    def stored(self):
        """The value of the setting as the file holds it, or None."""
        section = None
        for line in self.lines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif section is not None and section.lower() == SECTION.lower() and "=" in line:
                name, value = line.split("=", 1)
                if name.strip().lower() == KEY.lower():
                    return value.strip()
        return None

    def store(self, value):
        with open(self.path, "w", newline="\r\n") as file:
            file.write(f"[{SECTION}]\n{KEY}={value}\n")


def describe_screen(folder):
    """The titles of the visible windows, with a screenshot beside them, for a failure that must explain itself."""
    titles = [xdotool("getwindowname", window).strip() for window in xdotool("search", "--onlyvisible", "--name", "").split()]
    picture = os.path.join(folder, "screen.png")
    subprocess.run(["import", "-window", "root", picture], capture_output=True)
    return f"visible windows: {titles or 'none'}; the screen is in {picture}"


class Dialog:
    """One run of corvel-config.exe, with the window it shows."""

    def __init__(self, folder):
        self.process = subprocess.Popen(["wine", "corvel-config.exe"], cwd=folder)

        def shown():
            if self.process.poll() is not None:
                raise RuntimeError(f"corvel-config.exe ended with {self.process.returncode} before its dialog showed")
            return xdotool("search", "--onlyvisible", "--name", TITLE).split()

        try:
            self.window = wait_for(shown, "the dialog")[0]
        except RuntimeError as error:
            raise RuntimeError(f"{error}; {describe_screen(folder)}") from None
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.window).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The frame is as thick on the left, right and bottom; the caption lies on top of it.
        self.border = (self.width - CLIENT_WIDTH) // 2
        self.client_right = self.x + self.width - self.border
        self.client_bottom = self.y + self.height - self.border
        # The check box takes clicks only once it has been painted.
        wait_for(lambda: self.box_state() is not None, "the check box to be painted")

    def click(self, x, y):
        xdotool("mousemove", "--sync", str(x), str(y))
        xdotool("click", "1")
        time.sleep(0.3)

    def click_button(self, from_right):
        """`from_right` 0 is the rightmost button of the bar."""
        right = self.client_right - MARGIN - from_right * (BUTTON[0] + MARGIN)
        self.click(right - BUTTON[0] // 2, self.client_bottom - MARGIN - BUTTON[1] // 2)

    def click_checkbox(self):
        self.click(self.x + self.border + MARGIN + 40, self.client_bottom - BOX_BOTTOM_FROM_CLIENT_BOTTOM - 8)

    def box_state(self):
        """Read off the screen: "ticked" when the box is filled with the accent colour, "empty" when it is nearly
        white, and None before it has been painted."""
        x = self.x + self.border + MARGIN + 5
        y = self.client_bottom - BOX_BOTTOM_FROM_CLIENT_BOTTOM - 13
        pixel = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                               capture_output=True, check=True).stdout
        red, green, blue = pixel[:3]
        if blue - red > 64:
            return "ticked"
        return "empty" if min(red, green, blue) >= 225 else None

    def box_shows(self, state):
        """Whether the box comes to show `state`, once the fade of a change has ended."""
        try:
            return wait_for(lambda: self.box_state() == state, "the box to be " + state, patience=10)
        except RuntimeError:
            return False

    def click_close_box(self):
        self.click(self.x + self.width - self.border - 10, self.y + self.border + 9)

    def keys(self, *names):
        for name in names:
            xdotool("key", name)
            time.sleep(0.3)

    def finish(self):
        """The exit code once it has ended by itself."""
        try:
            return self.process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


def samples(path):
    with wave.open(path, "rb") as file:
        return file.getparams()[:3], file.readframes(file.getnframes())


def main():
    stage, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in STAGED:
        shutil.copy(os.path.join(stage, name), folder)
    settings = Settings(folder)

    # A hybrid file with its correction file, and what each way of playing it gives.
    fx.pcm(folder, "hybrid", fx.RATE, 2, 2, 16, options=("-b3", "-c"))
    alone = os.path.join(folder, "alone")
    os.makedirs(alone)
    shutil.copy(os.path.join(folder, "hybrid.wv"), alone)
    fx.run("wvunpack", "-q", "-y", os.path.join(alone, "hybrid.wv"), "-o", os.path.join(alone, "lossy.wav"))
    fx.run("wvunpack", "-q", "-y", os.path.join(folder, "hybrid.wv"), "-o", os.path.join(alone, "lossless.wav"))
    lossy, lossless = samples(os.path.join(alone, "lossy.wav")), samples(os.path.join(alone, "lossless.wav"))
    check(lossy != lossless, "the correction file changes what the file plays")

    def played():
        out = os.path.join(folder, "played.wav")
        if os.path.exists(out):
            os.remove(out)
        subprocess.run(["wine", "corvel-host.exe", "decode", "hybrid.wv", "played.wav"], cwd=folder, check=True,
                       capture_output=True, timeout=300)
        return samples(out)

    settings.store(1)
    check(played() == lossless, "with the setting on, the host plays the file with its correction file")

    # Untick with the mouse, and OK.
    dialog = Dialog(folder)
    check(dialog.box_shows("ticked"), "the box shows the stored 1")
    dialog.click_checkbox()
    check(dialog.box_shows("empty"), "a click unticks the box")
    check(settings.stored() == "1", "nothing is stored while the dialog is open")
    dialog.click_button(from_right=1)
    check(dialog.finish() == 0, "the program ends with 0 once OK has closed the dialog")
    check(settings.stored() == "0", "untick and OK store 0")
    check(played() == lossy, "the next input source plays the hybrid file without its correction file")

    # Tick again with the mouse and OK, for the ways of closing that must store nothing.
    dialog = Dialog(folder)
    check(dialog.box_shows("empty"), "the box shows the stored 0")
    dialog.click_checkbox()
    dialog.click_button(from_right=1)
    check(dialog.finish() == 0 and settings.stored() == "1", "tick and OK store 1")

    for way, close in [("Cancel", lambda d: d.click_button(from_right=0)), ("Esc", lambda d: d.keys("Escape")),
                       ("the close box", Dialog.click_close_box)]:
        dialog = Dialog(folder)
        dialog.click_checkbox()
        check(dialog.box_shows("empty"), f"the box is unticked before {way}")
        close(dialog)
        check(dialog.finish() == 0, f"{way} closes the dialog and the program ends with 0")
        check(settings.stored() == "1", f"{way} after unticking stores nothing")

    # The keyboard alone: from OK by Cancel to the box, untick, back to OK, and Enter.
    dialog = Dialog(folder)
    dialog.keys("Tab", "Tab", "space")
    check(dialog.box_shows("empty"), "Tab, Tab and Space untick the box")
    dialog.keys("Tab", "Return")
    check(dialog.finish() == 0, "Tab, Space and Enter close the dialog")
    check(settings.stored() == "0", "Tab, Space and Enter alone untick and store 0")

    # Space on the focused OK ticks nothing and closes as OK.
    dialog = Dialog(folder)
    dialog.keys("space")
    check(dialog.finish() == 0 and settings.stored() == "0", "Space on OK stores the value as it stands")

    if failures:
        sys.exit(f"{len(failures)} failed")
    print("all passed")


if __name__ == "__main__":
    main()
