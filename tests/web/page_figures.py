#!/usr/bin/python3
"""The page's figures, measured in headless Chromium (a benchmark, not a
test): the time from navigation to the start screen drawn, cold and from the
service worker's keep, and how long a frame (one clock tick and the drawing)
takes on the play field at zoom 4.

  page_figures.py BUILD-WEB/web
"""

import functools
import http.server
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from browser_test import CHROMIUM_FLAGS, QuietHandler  # noqa: E402


def main():
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    profile = tempfile.TemporaryDirectory(prefix="turnip-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile.name]:
        options.add_argument(flag)
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        def ready_at():
            browser.get(url)
            while not browser.execute_script("return window.turnipTrek && window.turnipTrek.readyAt"):
                time.sleep(0.02)
            return browser.execute_script("return window.turnipTrek.readyAt")

        # Cold: nothing of the page kept from before, neither in the
        # browser's cache nor by its service worker.
        origin = url.rsplit("/", 1)[0]
        cold = []
        for _ in range(5):
            browser.execute_cdp_cmd("Network.clearBrowserCache", {})
            browser.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
            cold.append(ready_at())
        # Warm: the service worker serves what it keeps.
        ready_at()
        warm = [ready_at() for _ in range(5)]
        browser.execute_script("localStorage.setItem('turnip-trek', JSON.stringify({zoom: 4}))")
        browser.get(url)
        while not browser.execute_script("return document.body.dataset.ready"):
            time.sleep(0.02)
        browser.find_element("css selector", "[data-form=Main] button[data-name=Command1]").click()
        frames = browser.execute_script("""
            const times = [];
            for (let i = 0; i < 100; i++) window.turnipTrek.frame(1);  // the level start
            for (let i = 0; i < 2000; i++) {
              const start = performance.now();
              window.turnipTrek.frame(1);
              times.push(performance.now() - start);
            }
            return times;""")
        frames.sort()
        for name, starts in (("cold", cold), ("warm, from the service worker", warm)):
            print("navigation to start screen drawn, %s: median %.0f ms, worst %.0f ms (5 loads)"
                  % (name, statistics.median(starts), max(starts)))
        print("one frame at zoom 4 (tick and drawing, 2000 frames after the first 100): median %.3f ms, p99 %.3f ms"
              % (statistics.median(frames), frames[int(len(frames) * 0.99)]))
    finally:
        browser.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
