#!/usr/bin/python3
"""The page in a real browser: Debian's Chromium, headless, driven through
Selenium and chromedriver, playing the game as a player would.

  * the page loads with no console error and shows the start screen;
  * a player picks a character, presses GO!, walks, jumps, pulls and
    throws, changes the speed in the settings window and says a line;
  * the session recorded by the page replays in the native driver to exit 0,
    so the state the page reached is the state the native game reaches with
    the same input at the same ticks;
  * the play field's canvas equals the native `screenshot` of that state,
    pixel for pixel, outside the labels that show text;
  * the page replays its own recording and says the state matched;
  * a session the desktop's windows recorded replays in the page to a match;
  * with touch emulated, the on-screen pad appears and moves the hero;
  * a game controller chooses a character, presses GO! and walks;
  * the moments of play reach the page's sound, and M turns it off for good;
  * the manifest names icons a home screen can use, and after one visit the
    page plays without a network; opened as a file, it says it must be served;
  * the clock gives one tick a clock period at 60, 120 and 144 Hz frames;
  * a replayed file only plays whatever its first line, a line over 1 MiB
    is refused, and text of over a million characters reaches the core
    without breaking it; a text box holds 32,767 characters;
  * typing is recorded once it settles, not once a key;
  * the page's folder holds the page alone.

  browser_test.py --page BUILD-WEB/web --native BUILD/turnip-trek [--shots DIR]
"""

import argparse
import base64
import functools
import http.server
import io
import pathlib
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from PIL import Image, ImageChops, ImageDraw
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ARGS = None
# The title face is smoothed, by the desktop's rasteriser there and by the
# browser's here: in its box, a pixel may differ by this much in each colour
# channel, and this share of the box's pixels by more (a letter a pixel out
# of place is four times as many).
SMOOTH_TEXT_TOLERANCE = 48
SMOOTH_TEXT_SHARE = 0.05
HERE = pathlib.Path(__file__).resolve().parent
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--window-size=1400,1000"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def wait_for(condition, seconds=20, what="the page"):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for %s" % what)


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=str(ARGS.page))
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = "http://127.0.0.1:%d/index.html" % cls.server.server_address[1]
        cls.profile = tempfile.TemporaryDirectory(prefix="turnip-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + cls.profile.name]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.work = tempfile.TemporaryDirectory(prefix="turnip-browser-")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        cls.profile.cleanup()
        cls.work.cleanup()

    def load(self):
        self.browser.get(self.url)
        wait_for(lambda: self.browser.execute_script("return document.body.dataset.ready"))

    def page(self, script):
        return self.browser.execute_script("return window.turnipTrek." + script)

    def form(self, name):
        return next(f for f in self.page("scene()")["forms"] if f["name"] == name)

    def form_shown(self, name):
        return any(f["name"] == name for f in self.page("scene()")["forms"])

    def hold(self, key, seconds):
        ActionChains(self.browser).key_down(key).perform()
        end = time.time() + seconds
        while time.time() < end:  # the key repeats while held, as on the desktop
            ActionChains(self.browser).key_down(key).perform()
            time.sleep(0.03)
        ActionChains(self.browser).key_up(key).perform()

    def native(self, script_text, name, zoom=1):
        script = pathlib.Path(self.work.name) / name
        script.write_text(script_text)
        return subprocess.run([str(ARGS.native), "--headless", "--zoom", str(zoom), str(script)],
                              capture_output=True, text=True, timeout=300)

    def test_a_session_plays_as_natively(self):
        self.browser.get_log("browser")  # what other tests' pages said
        self.load()
        # A plain web host has no rooms: the page asks whether /rooms is
        # there, and the browser logs the host's 404 as an error.
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"
                  and "/rooms - Failed to load resource: the server responded with a status of 404"
                  not in entry["message"]]
        self.assertEqual(errors, [], "the console has errors")
        main = self.form("Main")
        self.assertTrue(any(o["name"] == "Command1" for o in main["objects"]))

        # The start screen by keys alone: Right to Rook, Enter for GO!.
        chosen = lambda: next(o for o in self.form("Main")["objects"] if o["name"] == "Character")["caption"]
        for _ in range(6):
            if chosen() == "Rook":
                break
            ActionChains(self.browser).send_keys(Keys.ARROW_RIGHT).perform()
        self.assertEqual(chosen(), "Rook")
        ActionChains(self.browser).send_keys(Keys.ENTER).perform()
        wait_for(lambda: self.form_shown("Play"), what="the play field")
        hero = lambda: next(o for o in self.form("Play")["objects"] if o["name"] == "You")["picture"]
        self.assertIn("Rook", wait_for(hero, what="the hero's picture"))
        time.sleep(0.5)
        self.hold(Keys.ARROW_RIGHT, 0.8)
        ActionChains(self.browser).send_keys("z").perform()
        time.sleep(0.4)
        self.hold(Keys.ARROW_LEFT, 0.3)
        for _ in range(2):  # pull and throw, or whatever Space does where the hero stands
            ActionChains(self.browser).send_keys(" ").perform()
            time.sleep(0.6)

        # The settings window, modal: the speed bar moved, then OK.
        ActionChains(self.browser).send_keys(Keys.F1).perform()
        wait_for(lambda: self.form_shown("Settings"), what="the settings window")
        bar = self.browser.find_element("css selector", "[data-form=Settings] input[type=range]")
        bar.click()
        bar.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        time.sleep(0.2)
        self.browser.find_element("css selector", "[data-form=Settings] button[data-name=cmdOK]").click()
        wait_for(lambda: not self.form_shown("Settings"), what="the settings window to close")

        # A line said in the say window.
        box = self.browser.find_element("css selector", "[data-form=Say] input[type=text]")
        box.click()
        box.send_keys("Hello from the browser")
        self.browser.find_element("css selector", "[data-form=Say] button[data-name=cmdSay]").click()
        time.sleep(0.3)
        # The keys are the play field's again after SAY.
        self.hold(Keys.ARROW_RIGHT, 0.3)
        ActionChains(self.browser).send_keys("p").perform()  # the pause holds the state still
        time.sleep(0.2)

        recording = self.page("recording()")
        for line in ("click Main.Command1", "key Play 39", "key Play 90", "key Play 32",
                     "click Play.mnuSettings", "scroll Settings.SpeedBar", "click Settings.cmdOK",
                     "type Say.txtSend Hello from the browser", "click Say.cmdSay"):
            self.assertIn(line, recording)
        # The text is written when it settles, before the click that says it;
        # a check of the state may fall between the two on a slow machine.
        self.assertLess(recording.index("type Say.txtSend Hello from the browser"),
                        recording.index("click Say.cmdSay"))
        # Written once it settled, not once a key: an earlier line only where
        # a check of the state (once a second) came while it was typed.
        lines = recording.splitlines()
        typed = [i for i, line in enumerate(lines) if line.startswith("type Say.txtSend")]
        self.assertEqual(lines[typed[-1]], "type Say.txtSend Hello from the browser", recording)
        for i in typed[:-1]:
            self.assertTrue(lines[i + 1].startswith("expect "), recording)
        self.assertIn("key Play 39", recording[recording.index("click Say.cmdSay"):])
        ran = self.native(recording, "page.script")
        self.assertEqual(ran.returncode, 0, "the page's recording does not replay natively:\n"
                         + ran.stderr + recording[-2000:])
        self.assertEqual(recording.strip().splitlines()[-1], self.page("state()"))

        # A recording may only play, so the screenshot goes into a plain
        # script of the same lines, without the recording's header comments.
        shot = pathlib.Path(self.work.name) / "native.png"
        script = "".join(line + "\n" for line in recording.splitlines() if not line.startswith("#"))
        script += "screenshot Play %s\n" % shot
        page = self.canvas_picture("Play")
        ran = self.native(script, "shot.script", zoom=page.size[0] // self.form("Play")["width"])
        self.assertEqual(ran.returncode, 0, ran.stderr)
        if ARGS.shots:
            self.browser.save_screenshot(str(ARGS.shots / "page.png"))
        count, where = self.differing_pixels("Play", page, Image.open(shot).convert("RGB"))
        self.assertEqual(count, 0, "pixels of the play field differ from the native screenshot in %s" % (where,))

        self.browser.execute_script("window.turnipTrek.replay(arguments[0])", recording)
        result = wait_for(lambda: self.page("replayResult"), seconds=60, what="the replay")
        self.assertEqual(result, "matched")

    def canvas_picture(self, form, script=""):
        data = self.browser.execute_script(
            script + "return document.querySelector('[data-form=' + arguments[0] + '] canvas')"
            ".toDataURL('image/png')", form)
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")

    def replayed_picture(self, played, form):
        """The form's canvas once the page has replayed `played`, taken before
        the page's clock goes on."""
        self.load()
        self.browser.execute_script("window.turnipTrek.held = arguments[0]", played)
        return self.canvas_picture(form, "window.turnipTrek.replay(window.turnipTrek.held);"
                                   "window.turnipTrek.frame(1000000);")

    def differing_pixels(self, form, page, native):
        """How many pixels of the form's canvas differ from the native
        screenshot at the same zoom, outside the controls (HTML elements,
        not drawn in the canvas), and the box that holds them: none may, but
        in the smoothed title face's boxes, by the SMOOTH_TEXT tolerances."""
        self.assertEqual(page.size, native.size)
        if ARGS.shots:
            page.save(ARGS.shots / ("page-%s.png" % form))
            native.save(ARGS.shots / ("native-%s.png" % form))
        zoom = page.size[0] // self.form(form)["width"]
        objects = [o for o in self.form(form)["objects"] if o["visible"]]

        def mask(kept):
            drawn = Image.new("1", page.size, 0)
            for o in filter(kept, objects):
                ImageDraw.Draw(drawn).rectangle([o["left"] * zoom, o["top"] * zoom,
                                                 (o["left"] + o["width"]) * zoom - 1,
                                                 (o["top"] + o["height"]) * zoom - 1], fill=255)
            return drawn
        controls = mask(lambda o: o["kind"] in ("button", "textbox", "scrollbar"))
        smooth = ImageChops.logical_and(ImageChops.invert(controls), mask(
            lambda o: o["kind"] == "label" and o["caption"] and o["font"]["face"] == "Curlz MT"))
        plain = ImageChops.logical_and(ImageChops.invert(controls), ImageChops.invert(smooth))
        channels = ImageChops.difference(page, native).split()
        apart = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
        differ = ImageChops.logical_and(apart.point(lambda v: 255 if v else 0, "1"), plain)
        smoothed = ImageChops.logical_and(apart.point(lambda v: 255 if v > SMOOTH_TEXT_TOLERANCE else 0, "1"), smooth)
        count = differ.histogram()[-1]
        if smoothed.histogram()[-1] > SMOOTH_TEXT_SHARE * smooth.histogram()[-1]:
            differ = ImageChops.logical_or(differ, smoothed)
            count = differ.histogram()[-1]
        return count, differ.getbbox()

    def test_text_is_drawn_as_the_desktop_draws_it(self):
        start = "clock 16\nclick Main.Image4\ntick 3\n"
        say = start + "click Main.Command1\ntick 40\ntype Say.txtSend Hello, Rook! A longer line, wrapped.\n" \
            "click Say.cmdSay\ntick 5\n"
        cases = [("Main", start), ("Play", say), ("Say", say), ("Settings", say + "click Play.mnuSettings\ntick 3\n")]
        for form, played in cases:
            with self.subTest(form=form):
                shot = pathlib.Path(self.work.name) / ("text-%s.png" % form)
                page = self.replayed_picture(played, form)
                zoom = page.size[0] // self.form(form)["width"]
                ran = self.native(played + "screenshot %s %s\n" % (form, shot), "text.script", zoom)
                self.assertEqual(ran.returncode, 0, ran.stderr)
                count, where = self.differing_pixels(form, page, Image.open(shot).convert("RGB"))
                self.assertEqual(count, 0, "pixels differ from the desktop's at zoom %d in %s" % (zoom, where))

    def test_every_window_is_in_view_at_any_screen_size(self):
        rect = "const r = document.querySelector(arguments[0]).getBoundingClientRect();" \
               "return [r.left, r.top, r.right, r.bottom];"
        view = "const e = document.documentElement;" \
               "return [e.scrollWidth, e.scrollHeight, e.clientWidth, innerHeight, devicePixelRatio];"
        # width, height, device pixel ratio, touch
        for width, height, ratio, touch in ((1920, 1080, 1, False), (1366, 768, 1, False), (390, 844, 3, True),
                                            (360, 640, 2, True), (3840, 2160, 1, False)):
            with self.subTest(viewport="%dx%d" % (width, height)):
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
                self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch})
                try:
                    self.load()
                    self.assert_in_view(view, rect, ["[data-form=Main]"])
                    self.browser.find_element("css selector", "[data-form=Main] button[data-name=Command1]").click()
                    wait_for(lambda: self.form_shown("Play"), what="the play field")
                    if touch:
                        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
                            "type": "touchStart", "touchPoints": [{"x": 5, "y": 5}]})
                        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
                            "type": "touchEnd", "touchPoints": []})
                    ActionChains(self.browser).send_keys(Keys.F1).perform()
                    wait_for(lambda: self.form_shown("Settings"), what="the settings window")
                    time.sleep(0.1)
                    self.assert_in_view(view, rect, ["[data-form=Play]", "[data-form=Say]", "[data-form=Settings]"])
                    # A game pixel is a whole number of device pixels.
                    field = self.browser.execute_script(rect, "[data-form=Play] canvas")
                    pixels = round((field[2] - field[0]) * ratio)
                    self.assertEqual(pixels % self.form("Play")["width"], 0, pixels)
                    if touch:  # a device pixel more a game pixel and the field would not fit the phone
                        wider = (pixels + self.form("Play")["width"]) / ratio
                        self.assertGreater(wider + 2 * 8 + 8, width)
                    if ARGS.shots:
                        self.browser.save_screenshot(str(ARGS.shots / ("page-%dx%d.png" % (width, height))))
                finally:
                    self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
                    self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def assert_in_view(self, view, rect, selectors):
        wide, high, width, height, _ = self.browser.execute_script(view)
        self.assertLessEqual(wide, width, "a horizontal scroll bar")
        self.assertLessEqual(high, height, "a vertical scroll bar")
        for selector in selectors:
            left, top, right, bottom = self.browser.execute_script(rect, selector)
            self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                            "%s is at %s, out of a %dx%d window" % (selector, (left, top, right, bottom),
                                                                    width, height))

    def test_a_replay_shows_its_band_and_takes_the_watchers_keys(self):
        self.load()
        self.browser.execute_script("window.turnipTrek.replay(arguments[0])",
                                    (HERE / "desktop_session.script").read_text())
        wait_for(lambda: self.form_shown("Play"), what="the play field")
        band = self.browser.find_element("css selector", "[data-form=Play] .band")
        wait_for(band.is_displayed, what="the band")
        self.assertRegex(band.text, r"^Replay  \d:\d\d played, \d:\d\d left, 1×$")
        ActionChains(self.browser).send_keys("=").perform()
        wait_for(lambda: band.text.endswith("2×"), what="twice the speed")
        ActionChains(self.browser).send_keys(" ").perform()
        wait_for(lambda: band.text.startswith("Replay paused"), what="the pause")
        if ARGS.shots:
            self.browser.save_screenshot(str(ARGS.shots / "page-replay.png"))
        now = lambda: self.page("scene()")["now"]
        before = now()
        time.sleep(0.2)
        self.assertEqual(now(), before, "the paused replay went on")
        ActionChains(self.browser).send_keys(Keys.ARROW_RIGHT).perform()
        self.assertGreater(now(), before, "a step while paused")
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        wait_for(lambda: not band.is_displayed(), what="the band to go")
        self.assertTrue(self.page("replayResult"))

    def test_a_rebound_jump_key_jumps_and_is_kept(self):
        self.load()
        ActionChains(self.browser).send_keys(Keys.F2).perform()
        panel = self.browser.find_element("id", "controls")
        wait_for(panel.is_displayed, what="the Controls panel")
        jump = panel.find_element("xpath", ".//tr[th='Jump']/td[1]/button")
        self.assertEqual(jump.text, "Z")
        jump.click()
        ActionChains(self.browser).send_keys("j").perform()
        status = panel.find_element("class name", "status")
        self.assertEqual(status.text, "J is for jump now.")
        if ARGS.shots:
            self.browser.save_screenshot(str(ARGS.shots / "page-controls.png"))
        # A key kept for something else is refused, and the row keeps its key.
        panel.find_element("xpath", ".//tr[th='Jump']/td[2]/button").click()
        ActionChains(self.browser).send_keys("m").perform()
        self.assertIn("M turns the sound on and off", status.text)
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(status.text, "Nothing changed.")
        try:
            self.load()  # kept over a reload
            jump = self.browser.find_element("xpath", "//section[@id='controls']//tr[th='Jump']/td[1]/button")
            self.assertEqual(jump.get_attribute("textContent"), "J")
            ActionChains(self.browser).send_keys(Keys.ENTER).perform()
            wait_for(lambda: self.form_shown("Play"), what="the play field")
            ActionChains(self.browser).send_keys("j").perform()
            ActionChains(self.browser).send_keys("z").perform()  # Z is no longer the game's jump
            time.sleep(0.2)
            recording = self.page("recording()")
            self.assertEqual(recording.count("key Play 90"), 1, recording)
        finally:
            self.browser.execute_script("localStorage.clear()")

    def test_a_screenshot_is_the_field_as_it_is_shown(self):
        self.load()
        self.browser.find_element("css selector", "[data-form=Main] button[data-name=Command1]").click()
        wait_for(lambda: self.form_shown("Play"), what="the play field")
        self.browser.execute_script("""
            window.saved = null;
            HTMLAnchorElement.prototype.click = () => {};  // no download in the test
            URL.createObjectURL = (blob) => { createImageBitmap(blob).then((b) => { saved = [b.width, b.height]; });
                                              return "blob:kept"; };""")
        ActionChains(self.browser).send_keys(Keys.F9).perform()
        saved = wait_for(lambda: self.browser.execute_script("return saved"), what="the screenshot")
        shown = self.browser.execute_script(
            "const r = document.querySelector('[data-form=Play] canvas').getBoundingClientRect();"
            "return [Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)]")
        self.assertEqual(saved, shown)
        self.assertGreater(saved[0], self.form("Play")["width"])

    def test_the_touch_pad_appears_and_moves_the_hero(self):
        self.load()
        self.browser.find_element("css selector", "[data-form=Main] button[data-name=Command1]").click()
        wait_for(lambda: self.form_shown("Play"), what="the play field")
        pad = self.browser.find_element("id", "touchpad")
        self.assertFalse(pad.is_displayed())
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})

        def touch(kind, element=None):
            points = []
            if element is not None:
                box = self.browser.execute_script(
                    "const r = arguments[0].getBoundingClientRect();"
                    "return [r.left + r.width / 2, r.top + r.height / 2];", element)
                points = [{"x": box[0], "y": box[1]}]
            self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

        touch("touchStart", self.browser.find_element("tag name", "body"))
        touch("touchEnd")
        wait_for(pad.is_displayed, what="the touch pad")
        before = self.form("Play")
        right = self.browser.find_element("css selector", "#touchpad [data-control=right]")
        touch("touchStart", right)
        time.sleep(0.8)
        touch("touchEnd")
        time.sleep(0.2)
        self.assertIn("key Play 39", self.page("recording()"))
        hero = lambda form: next(o for o in form["objects"] if o["name"] == "You")["left"]
        self.assertGreater(hero(self.form("Play")), hero(before))

    def test_a_desktop_recording_replays_in_the_page(self):
        # Recorded in the desktop's windows: a character chosen, GO!, a walk,
        # the speed changed, a line said, the play field closed and GO! again.
        recording = (HERE / "desktop_session.script").read_text()
        ran = self.native(recording, "desktop.script")
        self.assertEqual(ran.returncode, 0, "the desktop's recording no longer replays natively:\n" + ran.stderr)
        for name, text in (("LF", recording), ("CRLF", recording.replace("\n", "\r\n"))):
            with self.subTest(line_ends=name):
                self.load()
                # Replayed at once rather than at the game's pace.
                self.browser.execute_script(
                    "window.turnipTrek.replay(arguments[0]); window.turnipTrek.frame(1000000)", text)
                self.assertEqual(self.page("replayResult"), "matched")
                self.assertIn("expected", self.browser.find_element("id", "status").text)

    def test_a_controller_chooses_a_character_and_presses_go(self):
        self.load()
        # Chromium has no controller of its own: the page is given one whose
        # buttons the test holds, in the standard mapping.
        self.browser.execute_script("""
            const pad = { mapping: "standard", axes: [0, 0, 0, 0],
                          buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
            window.testPad = pad;
            navigator.getGamepads = () => [pad];""")

        def press(button):
            for held in ("true", "false"):
                self.browser.execute_script("testPad.buttons[arguments[0]].pressed = " + held, button)
                time.sleep(0.15)

        chosen = lambda: next(o for o in self.form("Main")["objects"] if o["name"] == "Character")["caption"]
        first = chosen()
        press(14)  # the D-pad's left: the first character has none before it
        self.assertEqual(chosen(), first)
        press(15)
        press(15)
        press(14)  # right, right, left: the second character
        second = chosen()
        self.assertNotEqual(second, first)
        lines = self.page("recording()").splitlines()
        self.assertEqual([line for line in lines if line.startswith("click")],
                         ["click Main.Image1", "click Main.Image3", "click Main.Image1"])
        press(0)  # south: GO!
        wait_for(lambda: self.form_shown("Play"), what="the play field")
        press(15)
        self.assertIn("key Play 39", self.page("recording()"))

    def test_the_moments_of_play_are_heard_and_m_turns_the_sound_off(self):
        self.load()
        self.browser.execute_script("""
            window.heard = [];
            const sound = window.turnipTrek.sound, play = sound.play.bind(sound);
            sound.play = (names) => { if (names) heard.push(names); play(names); };""")
        self.assertFalse(self.browser.execute_script("return window.turnipTrek.sound.context !== null"),
                         "the audio started before the player did anything")
        self.browser.find_element("css selector", "[data-form=Main] button[data-name=Command1]").click()
        wait_for(lambda: "go" in self.browser.execute_script("return heard"), what="GO!'s sound")
        sounds = {line.split()[0] for line in (ARGS.page / "sounds" / "sounds.txt").read_text().splitlines()
                  if line.strip() and not line.startswith("#")}
        loaded = wait_for(lambda: self.browser.execute_script(
            "const s = window.turnipTrek.sound.sounds; return s.size && [...s.keys()]"), what="the sounds")
        self.assertEqual(set(loaded), sounds)

        self.browser.find_element("css selector", "[data-form=Play] canvas").click()
        ActionChains(self.browser).send_keys("m").perform()
        self.assertEqual(self.browser.find_element("id", "status").text, "Sound off (M)")
        self.load()
        self.assertFalse(self.page("sound.on"), "the sound came back on after a reload")
        self.browser.execute_script("localStorage.clear()")

    def test_unreadable_preferences_cost_a_notice_not_the_game(self):
        for kept in ("{not json", "[1, 2]", '{"zoom": 99}', '{"zoom": "large"}'):
            with self.subTest(kept=kept):
                self.load()
                self.browser.execute_script("localStorage.setItem('turnip-trek', arguments[0])", kept)
                self.load()
                self.assertTrue(self.form_shown("Main"))
                zoom = self.browser.execute_script(
                    "const c = document.querySelector('[data-form=Main] canvas');"
                    "return c.getBoundingClientRect().width * devicePixelRatio"
                    " / window.turnipTrek.scene().forms[0].width")
                self.assertIn(zoom, range(1, 7))
        self.browser.execute_script("localStorage.clear()")

    def test_the_page_installs_and_plays_offline(self):
        self.load()
        manifest = self.browser.execute_async_script("""
            const done = arguments[0];
            fetch("manifest.webmanifest").then((r) => r.json()).then(async (manifest) => {
              const icons = [];
              for (const icon of manifest.icons) {
                const picture = new Image();
                picture.src = icon.src;
                await picture.decode();
                icons.push([icon.sizes, `${picture.naturalWidth}x${picture.naturalHeight}`]);
              }
              done(icons);
            });""")
        for size in ("192x192", "512x512"):
            self.assertIn([size, size], manifest)
        wait_for(lambda: self.browser.execute_script("return navigator.serviceWorker.controller !== null"),
                 what="the service worker")
        kept = wait_for(lambda: self.browser.execute_async_script("""
            const done = arguments[0];
            caches.open("turnip-trek-page").then((keep) => keep.keys())
              .then((requests) => done(requests.map((r) => new URL(r.url).pathname)));"""),
            what="the kept files")
        for path in ("/game.wasm", "/sounds/go.wav", "/pictures/MainIcon.gif", "/icons/icon-512.png"):
            self.assertIn(path, kept)
        self.browser.execute_cdp_cmd("Network.enable", {})
        self.browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            self.load()
            self.assertTrue(self.form_shown("Main"))
        finally:
            self.browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def test_a_page_opened_as_a_file_says_it_must_be_served(self):
        self.browser.get((ARGS.page / "index.html").resolve().as_uri())
        status = wait_for(lambda: self.browser.find_element("id", "status").text, what="the notice")
        self.assertIn("must be served", status)

    def test_one_tick_a_clock_period_at_any_frame_rate(self):
        self.load()
        cases = [(60, 2000, 125), (120, 2000, 125), (144, 2000, 125), (120, 1000, 62)]
        for hertz, milliseconds, ticks in cases:
            with self.subTest(hertz=hertz):
                counted = self.browser.execute_async_script("""
                    const [hertz, ms, done] = arguments;
                    import('./clock.js').then(({ FrameClock }) => {
                      let ticks = 0;
                      const clock = new FrameClock((n) => { ticks += n; });
                      clock.periodMs = 16;
                      const frames = Math.round(ms * hertz / 1000);
                      for (let i = 0; i <= frames; i++) clock.step(1000 + i * 1000 / hertz);
                      done(ticks);
                    });""", hertz, milliseconds)
                self.assertEqual(counted, ticks)

    def replayed(self, text):
        self.load()
        self.browser.execute_script(
            "window.turnipTrek.replay(arguments[0]); window.turnipTrek.frame(1000000)", text)
        return self.page("replayResult")

    def test_a_replayed_file_only_plays_whatever_its_first_line(self):
        for first in ("", "# Turnip Trek 2 0.1.0, clock period 16 ms\n", "\n# turnip-trek recording 2\n"):
            with self.subTest(first=first):
                lines = first.count("\n")
                self.assertEqual(self.replayed(first + "clock 16\nset Energy 9\nexpect Energy=9\n"),
                                 "recording:%d: a recording may not hold 'set'" % (lines + 2))
                self.assertEqual(self.replayed(first + "print Energy\n"),
                                 "recording:%d: a recording may not hold 'print'" % (lines + 1))

    def test_long_text_reaches_the_core_through_the_heap(self):
        played = "clock 16\nclick Main.Image4\ntick 3\nexpect Main.Character.Caption=Clover\n"
        self.assertEqual(self.replayed("# " + "x" * 900_000 + "\n" + played), "matched")
        # A line as long as the reader would refuse, then the core still answers.
        self.assertEqual(self.replayed("# " + "x" * 1_310_000 + "\n" + played),
                         "recording:1: line is longer than 1 MiB")
        self.assertTrue(self.page("state()").startswith("expect "))
        self.load()
        long_text = self.browser.execute_script(
            "const core = window.turnipTrek.core; const text = 'w'.repeat(1310000);"
            "core.type(0, 0, text); return core.scene().forms[0].objects"
            ".filter((o) => o.kind === 'textbox')[0].text.length")
        self.assertEqual(long_text, 1_310_000)
        self.assertTrue(self.page("state()").startswith("expect "))
        box = self.browser.find_element("css selector", "[data-form=Main] input[type=text]")
        self.assertEqual(box.get_property("maxLength"), 32767)

    def test_the_page_folder_holds_only_the_page(self):
        page_scripts = {path.name for path in (HERE.parent.parent / "web" / "page").glob("*.js")}
        self.assertEqual({path.name for path in ARGS.page.rglob("*.js")},
                         page_scripts | {"game.js"})


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--native", type=pathlib.Path, required=True)
    parser.add_argument("--shots", type=pathlib.Path, help="keep the pictures compared here")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
